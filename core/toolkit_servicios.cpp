#define VST_LUGAR "toolkit (VESTROL.DLL)"
#include "core/toolkit_int.h"
#include "core/vstassert.h"

#include <companions/fichmem.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <windows.h>

/* Every service runs only with a current toolkit, also one that asks nothing of it. */
static void i_exige_toolkit(void)
{
    tk_dameToolkit();
}

/* ---------------------------------------------------------------------------
 * Graphics devices, images and OpenGL
 * ------------------------------------------------------------------------- */

DatosGraficos_t *tk_creaDatosGraficos(Componente_t *comp)
{
    return tk_dameToolkit()->creaDatosGraficos(comp);
}

DatosGraficos_t *tk_creaDatosGraficosTemporal(ubulong ancho, ubulong alto)
{
    return tk_dameToolkit()->creaDatosGraficosTemporal(ancho, alto);
}

DatosGraficos_t *tk_creaDatosGraficosTemporalCanalAlfa(ubulong ancho, ubulong alto)
{
    toolkit_t *toolkit = tk_dameToolkit();
    vst_assert_no_null(toolkit->creaDatosGraficosTemporalCanalAlfa);
    return toolkit->creaDatosGraficosTemporalCanalAlfa(ancho, alto);
}

DatosGraficos_t *tk_creaDatosGraficosOverlayGDI(void *ventana)
{
    return tk_dameToolkit()->creaDatosGraficosOverlayGDI(ventana);
}

ImagenImpl_t *tk_getImplementacionImagen(void)
{
    return tk_dameToolkit()->implementacionImagen;
}

void *toolkit_abre_salida_opengl(void *a, void *b, void *c)
{
    return tk_dameToolkit()->abreSalidaOpengl(a, b, c);
}

/* ---------------------------------------------------------------------------
 * Screen, monitors and components under the pointer
 * ------------------------------------------------------------------------- */

void toolkit_get_coordenadas_escritorio(ublong *x, ublong *y, ubulong *ancho, ubulong *alto)
{
    tk_dameToolkit()->func_get_coordenadas_monitor_principal(NULL, CIERTO, x, y, ancho, alto);
}

void toolkit_get_coordenadas_escritorio_actual(Componente_t *comp, ublong *x, ublong *y, ubulong *ancho, ubulong *alto)
{
    tk_dameToolkit()->func_get_coordenadas_monitor_principal(comp, CIERTO, x, y, ancho, alto);
}

void toolkit_get_coordenadas_pantalla(ublong *x, ublong *y, ubulong *ancho, ubulong *alto)
{
    tk_dameToolkit()->func_get_coordenadas_monitor_principal(NULL, FALSO, x, y, ancho, alto);
}

void toolkit_get_coordenadas_pantalla_actual(Componente_t *comp, ublong *x, ublong *y, ubulong *ancho, ubulong *alto)
{
    tk_dameToolkit()->func_get_coordenadas_monitor_principal(comp, FALSO, x, y, ancho, alto);
}

void toolkit_get_coordenadas_escritorio_en_rect(ublong x, ublong y, ubulong ancho, ubulong alto, ublong *xMonitor,
                                                ublong *yMonitor, ubulong *anchoMonitor, ubulong *altoMonitor)
{
    tk_dameToolkit()->func_get_coordenadas_monitor_en_rect(x, y, ancho, alto, CIERTO, xMonitor, yMonitor,
                                                           anchoMonitor, altoMonitor);
}

void tk_corrigeCoordenadasRectangulo(Dialogo_t *contexto, ublong *x, ublong *y, ubulong ancho, ubulong alto)
{
    tk_dameToolkit()->func_corrige_coordenadas_rectangulo(contexto, x, y, ancho, alto);
}

void toolkit_resolucion_de_pantalla(ubulong *horizontal, ubulong *vertical)
{
    tk_dameToolkit()->resolucion_de_pantalla(horizontal, vertical);
}

void toolkit_tamanyoAreaTrabajo(ubulong *ancho, ubulong *alto)
{
    i_exige_toolkit();
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    *ancho = (ubulong)GetSystemMetrics(SM_CXVIRTUALSCREEN);
    *alto = (ubulong)GetSystemMetrics(SM_CYVIRTUALSCREEN);
}

void toolkit_tamanyoScroll(ubulong *ancho, ubulong *alto)
{
    i_exige_toolkit();
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    *ancho = (ubulong)GetSystemMetrics(SM_CXVSCROLL);
    *alto = (ubulong)GetSystemMetrics(SM_CYHSCROLL);
}

Componente_t *toolkit_get_componente_debajo_de_raton(void)
{
    toolkit_t *toolkit = tk_dameToolkit();
    POINT punto;
    if (GetCursorPos(&punto) == FALSE)
        return NULL;
    return toolkit->func_get_componente_debajo_de_punto((ublong)punto.x, (ublong)punto.y);
}

Componente_t *toolkit_get_componente_tiene_el_foco(void)
{
    toolkit_t *toolkit = tk_dameToolkit();
    vst_assert_no_null(toolkit->func_get_componente_tiene_el_foco);
    return toolkit->func_get_componente_tiene_el_foco();
}

/* ---------------------------------------------------------------------------
 * Fonts and text measures
 * ------------------------------------------------------------------------- */

void toolkit_getDimensionChar(ubulong tamanyo, ubulong *cxChar, ubulong *cyChar)
{
    tk_dameToolkit()->getDimensionChar(tamanyo, cxChar, cyChar);
}

void toolkit_getDimensionTexto(const wchar_t *texto, ubulong tamanyo, ubulong *ancho, ubulong *alto)
{
    ubulong anchoTexto = 0, altoTexto = 0;
    tk_dameToolkit()->getDimensionTexto(texto, tamanyo, &anchoTexto, &altoTexto);
    if (ancho != NULL)
        *ancho = anchoTexto;
    if (alto != NULL)
        *alto = altoTexto;
}

ubulong toolkit_calculaTamanyoRelativoAFuente(ubulong n)
{
    return tk_dameToolkit()->calculaTamanyoRelativoAFuente(n);
}

ArrCadenaU *toolkit_tipos_de_letra(void)
{
    toolkit_t *toolkit = tk_dameToolkit();
    vst_assert_no_null(toolkit->tipos_de_letra);
    return toolkit->tipos_de_letra();
}

ArrCadenaU *toolkit_tipos_de_letra_truetype(void)
{
    toolkit_t *toolkit = tk_dameToolkit();
    vst_assert_no_null(toolkit->tipos_de_letra_truetype);
    return toolkit->tipos_de_letra_truetype();
}

ArrULong *toolkit_tamanyos_letra(const wchar_t *tipoLetra)
{
    toolkit_t *toolkit = tk_dameToolkit();
    vst_assert_no_null(toolkit->tamanyos_letra);
    return toolkit->tamanyos_letra(tipoLetra);
}

unsigned short toolkit_getAltoBotonPequenyo(void)
{
    ubulong cxChar = 0, cyChar = 0;
    tk_dameToolkit()->getDimensionChar(0, &cxChar, &cyChar);
    return (unsigned short)(cyChar + 2);
}

void toolkit_getCaracteresParaTamanyo(ubulong *columnas, ubulong *filas, ubulong tamanyo, ubulong ancho, ubulong alto)
{
    vst_assert(ancho > 0);
    vst_assert(alto > 0);
    ubulong cxChar = 0, cyChar = 0;
    tk_dameToolkit()->getDimensionChar(tamanyo, &cxChar, &cyChar);
    vst_assert(cxChar > 0);
    vst_assert(cyChar > 0);
    if (columnas != NULL)
        *columnas = ancho / cxChar;
    if (filas != NULL)
        *filas = alto / cyChar;
}

void toolkit_getCaracteresEscritorio(ubulong *columnas, ubulong *filas, ubulong tamanyo)
{
    ubulong ancho = 0, alto = 0;
    toolkit_get_coordenadas_escritorio(NULL, NULL, &ancho, &alto);
    toolkit_getCaracteresParaTamanyo(columnas, filas, tamanyo, ancho, alto);
}

void toolkit_dimensiones_texto_con_saltos_linea(const wchar_t *texto, ubulong tamanyo, ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(texto);
    ubulong altoLinea = 0;
    toolkit_getDimensionTexto(L"A", tamanyo, NULL, &altoLinea);
    ArrCadenaU *lineas = cad_obten_lista_lineas_u(texto);
    ubulong numLineas = arr_NumElemsCadenaU(lineas);
    ubulong anchoMaximo = 0;
    for (ubulong i = 0; i < numLineas; i++) {
        const wchar_t *linea = arr_GetCadenaU(lineas, i);
        if (linea[0] == L'\0')
            continue;
        ubulong anchoLinea = 0;
        toolkit_getDimensionTexto(linea, tamanyo, &anchoLinea, NULL);
        if (anchoLinea > anchoMaximo)
            anchoMaximo = anchoLinea;
    }
    arr_DestruyeCadenaU(&lineas);
    if (numLineas == 0)
        numLineas = 1;
    if (ancho != NULL)
        *ancho = anchoMaximo;
    if (alto != NULL)
        *alto = altoLinea * numLineas;
}

/* Two balanced lines.
 *
 * The rule: the words joined by spaces (the base line) are weighed whole and
 * then split into two lines at each space between words, from the split with
 * one word below to the one with one word above. A split replaces the current
 * choice when it is not wider and either the choice is wider than the
 * preferred width or the split has fewer lines. While the choice is wider than
 * the maximum and two words remain, the last two become the second-to-last
 * followed by "..." and the choice is made again.
 *
 * Every line of every text weighed is a piece of the base line, which is what
 * keeps the work down:
 * - after words are dropped the list is the original one cut after a word,
 *   with "..." after that last word, so a piece is a range of the original
 *   base line, maybe followed by "...";
 * - a piece that ends before the cut never changes: the first part of a split
 *   and the lines closed by a line feed of the text keep their widths for the
 *   whole call; only the pieces that reach the cut are new after a drop;
 * - every width is also kept by content, so no text (not even the "A" of the
 *   line height) is asked of the native layer twice in one call.
 * The choice is made as the rule says, but a split is measured only as far as
 * it can still replace the current choice (its number of lines first, then
 * its lines one by one). While no text weighed is within the maximum, neither
 * is the choice, and words are dropped without making it. */

typedef std::vector<std::wstring> i_palabras_t;

static i_palabras_t i_separa_palabras(const wchar_t *texto)
{
    i_palabras_t palabras;
    const wchar_t *inicio = texto;
    for (const wchar_t *p = texto;; p++) {
        if (*p == L' ' || *p == L'\0') {
            palabras.emplace_back(inicio, p);
            if (*p == L'\0')
                break;
            inicio = p + 1;
        }
    }
    if (palabras.size() == 1) {
        /* A long path breaks after a slash while the remainder exceeds 15 characters. */
        const std::wstring palabra = palabras[0];
        palabras.clear();
        size_t desde = 0;
        for (;;) {
            size_t barra = palabra.find(L'/', desde);
            if (palabra.size() - desde <= 15 || barra == std::wstring::npos) {
                palabras.push_back(palabra.substr(desde));
                break;
            }
            palabras.push_back(palabra.substr(desde, barra + 1 - desde));
            desde = barra + 1;
        }
    }
    return palabras;
}

static const wchar_t i_PUNTOS[] = L"...";
static const size_t i_NUM_PUNTOS = 3;
static const long long i_DESCONOCIDO = -1;

/* A native measure of one call: its text, kept as a range of a text that
 * outlives the call, maybe followed by "...". */
struct i_medida_t {
    const wchar_t *fuente;
    size_t desde, hasta;
    bool puntos;
    ubulong ancho, alto;
};

/* The native measures of one call, by the hash of their texts. */
struct i_medidas_t {
    ubulong tamanyo;
    std::wstring texto; /* the text being looked up */
    std::unordered_multimap<size_t, i_medida_t> medidas;
};

static bool i_es_texto_de(const std::wstring &texto, const i_medida_t &medida)
{
    size_t longitud = medida.hasta - medida.desde;
    return texto.size() == longitud + (medida.puntos ? i_NUM_PUNTOS : 0)
           && texto.compare(0, longitud, medida.fuente + medida.desde, longitud) == 0
           && (!medida.puntos || texto.compare(longitud, i_NUM_PUNTOS, i_PUNTOS) == 0);
}

static const i_medida_t &i_mide(i_medidas_t *medidas, const wchar_t *fuente, size_t desde, size_t hasta, bool puntos)
{
    medidas->texto.assign(fuente + desde, hasta - desde);
    if (puntos)
        medidas->texto += i_PUNTOS;
    size_t clave = std::hash<std::wstring>()(medidas->texto);
    auto iguales = medidas->medidas.equal_range(clave);
    for (auto it = iguales.first; it != iguales.second; ++it)
        if (i_es_texto_de(medidas->texto, it->second))
            return it->second;
    i_medida_t medida = {fuente, desde, hasta, puntos, 0, 0};
    toolkit_getDimensionTexto(medidas->texto.c_str(), medidas->tamanyo, &medida.ancho, &medida.alto);
    return medidas->medidas.emplace(clave, medida)->second;
}

/* The width of a line; an empty line is not measured. */
static ubulong i_ancho_linea(i_medidas_t *medidas, const wchar_t *fuente, size_t desde, size_t hasta, bool puntos)
{
    if (desde == hasta && !puntos)
        return 0;
    return i_mide(medidas, fuente, desde, hasta, puntos).ancho;
}

static ubulong i_alto_linea(i_medidas_t *medidas)
{
    static const wchar_t i_LINEA[] = L"A";
    return i_mide(medidas, i_LINEA, 0, 1, false).alto;
}

/* The words and the widths known of one call. A split is named by the word
 * that starts its second line (1 to the number of words kept - 1). */
struct i_equilibrio_t {
    i_medidas_t medidas;
    std::wstring base;
    std::vector<size_t> inicio, fin;    /* of each word in the base line */
    std::vector<size_t> saltos;         /* line feeds of the base line */
    std::vector<size_t> lineaDelCorte;  /* line of the base line holding each split's space */
    ubulong altoLinea;

    /* Widths of pieces that end before any cut, by split or by line. */
    std::vector<long long> primeraParte, segundaParteCerrada, lineaCerrada;
    /* Widths of second parts that reach the cut, with the words kept when measured. */
    std::vector<long long> segundaParte;
    std::vector<size_t> palabrasSegundaParte;

    size_t numPalabras;
    bool conPuntos;
    /* The text on one line: its line feeds before the end of the kept words,
     * the widths of its lines, the widest before and after each, and whether
     * its last line is empty. */
    size_t numSaltos;
    std::vector<ubulong> anchoLineas, maximoAntes, maximoDespues;
    bool ultimaVacia;
    ubulong anchoUnaLinea, numLineasUnaLinea;
};

/* End of the kept words in the base line; "..." follows when words were dropped. */
static size_t i_fin_texto(const i_equilibrio_t *equilibrio)
{
    return equilibrio->fin[equilibrio->numPalabras - 1];
}

/* The space a split turns into a line feed. */
static size_t i_espacio(const i_equilibrio_t *equilibrio, size_t corte)
{
    return equilibrio->inicio[corte] - 1;
}

static size_t i_inicio_linea(const i_equilibrio_t *equilibrio, size_t linea)
{
    return linea == 0 ? 0 : equilibrio->saltos[linea - 1] + 1;
}

/* End of a line followed by a line feed: its carriage return is not part of it. */
static size_t i_sin_retorno(const i_equilibrio_t *equilibrio, size_t desde, size_t hasta)
{
    return hasta > desde && equilibrio->base[hasta - 1] == L'\r' ? hasta - 1 : hasta;
}

static ubulong i_ancho(i_equilibrio_t *equilibrio, size_t desde, size_t hasta, bool puntos)
{
    return i_ancho_linea(&equilibrio->medidas, equilibrio->base.c_str(), desde, hasta, puntos);
}

static ubulong i_ancho_fijo(i_equilibrio_t *equilibrio, std::vector<long long> *anchos, size_t indice, size_t desde,
                            size_t hasta)
{
    long long &ancho = (*anchos)[indice];
    if (ancho == i_DESCONOCIDO)
        ancho = i_ancho(equilibrio, desde, hasta, false);
    return (ubulong)ancho;
}

static void i_prepara_una_linea(i_equilibrio_t *equilibrio)
{
    size_t fin = i_fin_texto(equilibrio);
    size_t numSaltos = (size_t)(std::lower_bound(equilibrio->saltos.begin(), equilibrio->saltos.end(), fin)
                                - equilibrio->saltos.begin());
    std::vector<ubulong> &anchos = equilibrio->anchoLineas;
    anchos.resize(numSaltos + 1);
    for (size_t linea = 0; linea < numSaltos; linea++) {
        size_t desde = i_inicio_linea(equilibrio, linea);
        anchos[linea] = i_ancho_fijo(equilibrio, &equilibrio->lineaCerrada, linea, desde,
                                     i_sin_retorno(equilibrio, desde, equilibrio->saltos[linea]));
    }
    size_t inicioUltima = i_inicio_linea(equilibrio, numSaltos);
    anchos[numSaltos] = i_ancho(equilibrio, inicioUltima, fin, equilibrio->conPuntos);

    equilibrio->maximoAntes.assign(numSaltos + 1, 0);
    for (size_t linea = 1; linea <= numSaltos; linea++)
        equilibrio->maximoAntes[linea] = std::max(equilibrio->maximoAntes[linea - 1], anchos[linea - 1]);
    equilibrio->maximoDespues.assign(numSaltos + 1, 0);
    for (size_t linea = numSaltos; linea-- > 0;)
        equilibrio->maximoDespues[linea] = std::max(equilibrio->maximoDespues[linea + 1], anchos[linea + 1]);

    equilibrio->numSaltos = numSaltos;
    equilibrio->ultimaVacia = inicioUltima == fin && !equilibrio->conPuntos;
    equilibrio->anchoUnaLinea = std::max(equilibrio->maximoAntes[numSaltos], anchos[numSaltos]);
    equilibrio->numLineasUnaLinea = (ubulong)(numSaltos + (equilibrio->ultimaVacia ? 0 : 1));
    if (equilibrio->numLineasUnaLinea == 0)
        equilibrio->numLineasUnaLinea = 1;
}

static void i_inicia_equilibrio(i_equilibrio_t *equilibrio, const i_palabras_t &palabras, ubulong tamanyo)
{
    size_t num = palabras.size();
    equilibrio->medidas.tamanyo = tamanyo;
    for (size_t i = 0; i < num; i++) {
        if (i > 0)
            equilibrio->base += L' ';
        equilibrio->inicio.push_back(equilibrio->base.size());
        equilibrio->base += palabras[i];
        equilibrio->fin.push_back(equilibrio->base.size());
    }
    for (size_t pos = 0; pos < equilibrio->base.size(); pos++)
        if (equilibrio->base[pos] == L'\n')
            equilibrio->saltos.push_back(pos);
    equilibrio->lineaDelCorte.assign(num, 0);
    for (size_t corte = 1, linea = 0; corte < num; corte++) {
        while (linea < equilibrio->saltos.size() && equilibrio->saltos[linea] < i_espacio(equilibrio, corte))
            linea++;
        equilibrio->lineaDelCorte[corte] = linea;
    }
    equilibrio->altoLinea = i_alto_linea(&equilibrio->medidas);
    equilibrio->primeraParte.assign(num, i_DESCONOCIDO);
    equilibrio->segundaParteCerrada.assign(num, i_DESCONOCIDO);
    equilibrio->lineaCerrada.assign(equilibrio->saltos.size(), i_DESCONOCIDO);
    equilibrio->segundaParte.assign(num, i_DESCONOCIDO);
    equilibrio->palabrasSegundaParte.assign(num, 0);
    equilibrio->numPalabras = num;
    equilibrio->conPuntos = false;
    i_prepara_una_linea(equilibrio);
}

/* The last two words become the second-to-last followed by "...". */
static void i_quita_palabra(i_equilibrio_t *equilibrio)
{
    equilibrio->numPalabras--;
    equilibrio->conPuntos = true;
    i_prepara_una_linea(equilibrio);
}

/* Lines of a split: one more than on one line, but an empty last line is not counted. */
static ubulong i_num_lineas(const i_equilibrio_t *equilibrio, size_t corte)
{
    bool ultimaVacia = equilibrio->ultimaVacia;
    if (equilibrio->lineaDelCorte[corte] == equilibrio->numSaltos)
        ultimaVacia = i_espacio(equilibrio, corte) + 1 == i_fin_texto(equilibrio) && !equilibrio->conPuntos;
    return (ubulong)(equilibrio->numSaltos + (ultimaVacia ? 1 : 2));
}

/* The widest of the lines a split leaves whole. */
static ubulong i_otras_lineas(const i_equilibrio_t *equilibrio, size_t corte)
{
    size_t linea = equilibrio->lineaDelCorte[corte];
    return std::max(equilibrio->maximoAntes[linea], equilibrio->maximoDespues[linea]);
}

/* From the start of the split line to the space, now a line feed. */
static ubulong i_primera_parte(i_equilibrio_t *equilibrio, size_t corte)
{
    size_t desde = i_inicio_linea(equilibrio, equilibrio->lineaDelCorte[corte]);
    return i_ancho_fijo(equilibrio, &equilibrio->primeraParte, corte, desde,
                        i_sin_retorno(equilibrio, desde, i_espacio(equilibrio, corte)));
}

/* From the space to the end of the split line: fixed when a line feed of the
 * text closes it, otherwise new after every drop. */
static ubulong i_segunda_parte(i_equilibrio_t *equilibrio, size_t corte)
{
    size_t linea = equilibrio->lineaDelCorte[corte];
    size_t desde = i_espacio(equilibrio, corte) + 1;
    if (linea < equilibrio->numSaltos)
        return i_ancho_fijo(equilibrio, &equilibrio->segundaParteCerrada, corte, desde,
                            i_sin_retorno(equilibrio, desde, equilibrio->saltos[linea]));
    if (equilibrio->palabrasSegundaParte[corte] != equilibrio->numPalabras) {
        equilibrio->segundaParte[corte] = i_ancho(equilibrio, desde, i_fin_texto(equilibrio), equilibrio->conPuntos);
        equilibrio->palabrasSegundaParte[corte] = equilibrio->numPalabras;
    }
    return (ubulong)equilibrio->segundaParte[corte];
}

/* Whether no text weighed is within ancho: then neither is the choice. */
static bool i_ninguno_cabe(i_equilibrio_t *equilibrio, ubulong ancho)
{
    if (equilibrio->anchoUnaLinea <= ancho)
        return false;
    for (size_t corte = 1; corte < equilibrio->numPalabras; corte++)
        if (i_otras_lineas(equilibrio, corte) <= ancho && i_primera_parte(equilibrio, corte) <= ancho
            && i_segunda_parte(equilibrio, corte) <= ancho)
            return false;
    return true;
}

struct i_eleccion_t {
    size_t corte; /* 0 for the text on one line */
    ubulong ancho, alto;
};

static i_eleccion_t i_elige(i_equilibrio_t *equilibrio, ubulong anchoPreferido)
{
    i_eleccion_t eleccion = {0, equilibrio->anchoUnaLinea, equilibrio->altoLinea * equilibrio->numLineasUnaLinea};
    for (size_t corte = equilibrio->numPalabras - 1; corte >= 1; corte--) {
        ubulong alto = equilibrio->altoLinea * i_num_lineas(equilibrio, corte);
        if (eleccion.ancho <= anchoPreferido && alto >= eleccion.alto)
            continue;
        ubulong otras = i_otras_lineas(equilibrio, corte);
        if (otras > eleccion.ancho)
            continue;
        ubulong primera = i_primera_parte(equilibrio, corte);
        if (primera > eleccion.ancho)
            continue;
        ubulong segunda = i_segunda_parte(equilibrio, corte);
        if (segunda > eleccion.ancho)
            continue;
        eleccion.corte = corte;
        eleccion.ancho = std::max(otras, std::max(primera, segunda));
        eleccion.alto = alto;
    }
    return eleccion;
}

static std::wstring i_texto_elegido(const i_equilibrio_t *equilibrio, const i_eleccion_t &eleccion)
{
    std::wstring texto = equilibrio->base.substr(0, i_fin_texto(equilibrio));
    if (eleccion.corte > 0)
        texto[i_espacio(equilibrio, eleccion.corte)] = L'\n';
    if (equilibrio->conPuntos)
        texto += i_PUNTOS;
    return texto;
}

wchar_t *toolkit_texto_a_texto_dos_lineas_equilibradas(const wchar_t *texto, ubulong tamanyo, ubulong anchoPreferido,
                                                       ubulong anchoMaximo, ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(texto);
    i_equilibrio_t equilibrio = {};
    i_inicia_equilibrio(&equilibrio, i_separa_palabras(texto), tamanyo);
    i_eleccion_t eleccion = {0, 0, 0};
    for (;;) {
        if (equilibrio.numPalabras >= 2 && i_ninguno_cabe(&equilibrio, anchoMaximo)) {
            i_quita_palabra(&equilibrio);
            continue;
        }
        eleccion = i_elige(&equilibrio, anchoPreferido);
        if (eleccion.ancho > anchoMaximo && equilibrio.numPalabras >= 2) {
            i_quita_palabra(&equilibrio);
            continue;
        }
        break;
    }
    if (ancho != NULL)
        *ancho = eleccion.ancho;
    if (alto != NULL)
        *alto = eleccion.alto;
    return widestr_copia(i_texto_elegido(&equilibrio, eleccion).c_str());
}

/* Line n of a text: its first character and one past its last one, a line feed
 * and the carriage return before it excluded. A line past the last one starts
 * and ends at the end of the text. */
void toolkit_lineasDeTexto(const wchar_t *texto, ubulong n, ubulong *inicio, ubulong *fin)
{
    i_exige_toolkit();
    vst_assert_no_null(texto);
    vst_assert_no_null(inicio);
    vst_assert_no_null(fin);
    ubulong longitud = (ubulong)widestr_longitud(texto);
    ubulong pos = 0;
    for (ubulong i = 0; i < n && pos < longitud; i++) {
        while (pos < longitud && texto[pos] != L'\n')
            pos++;
        if (pos < longitud)
            pos++;
    }
    *inicio = pos;
    while (pos < longitud && texto[pos] != L'\n')
        pos++;
    if (pos < longitud && pos > *inicio && texto[pos - 1] == L'\r')
        pos--;
    *fin = pos;
}

/* ---------------------------------------------------------------------------
 * Wait cursor
 * ------------------------------------------------------------------------- */

/* Any value but FALSO raises the count, as a C caller's true may be any non-zero value. */
void toolkit_setReloj(UBBOOL activar)
{
    toolkit_t *toolkit = tk_dameToolkit();
    if (activar != FALSO) {
        vst_assert(toolkit->contadorWait < USHRT_MAX);
        toolkit->contadorWait++;
        toolkit->setReloj(CIERTO);
    } else if (toolkit->contadorWait > 0) {
        toolkit->contadorWait--;
    }
    if (toolkit->contadorWait == 0)
        toolkit->setReloj(FALSO);
}

UBBOOL toolkit_esReloj(void)
{
    return tk_dameToolkit()->contadorWait != 0 ? CIERTO : FALSO;
}

unsigned short toolkit_resetReloj(void)
{
    toolkit_t *toolkit = tk_dameToolkit();
    unsigned short contador = toolkit->contadorWait;
    toolkit->contadorWait = 0;
    toolkit->setReloj(FALSO);
    return contador;
}

void toolkit_restableceReloj(unsigned short n)
{
    toolkit_t *toolkit = tk_dameToolkit();
    toolkit->contadorWait = n;
    if (n != 0)
        toolkit->setReloj(CIERTO);
}

/* ---------------------------------------------------------------------------
 * Native dialogs, cursors, icons, capture and dumps
 * ------------------------------------------------------------------------- */

int tk_lanzarDialogoFicheros(void *a1, void *a2, void *a3, ArrCadenaU *resultado, void *a5,
                             const ArrCadenaU *textosFiltro, const ArrCadenaU *mascarasFiltro, ubulong indiceFiltro,
                             UBBOOL seleccionMultiple, unsigned short a8, ubulong a9, void *a10)
{
    return tk_dameToolkit()->lanzarDialogoFicheros(a1, a2, a3, resultado, a5, textosFiltro, mascarasFiltro,
                                                   indiceFiltro, seleccionMultiple, a8, a9, a10);
}

UBBOOL tk_lanza_dialogo_color_rgb(Dialogo_t *dialogo, ubulong *rgb)
{
    return tk_dameToolkit()->lanza_dialogo_color_rgb(dialogo, rgb) == CIERTO ? CIERTO : FALSO;
}

Imagen_t *tk_creaCursorPredefinido(ubulong idCursor)
{
    toolkit_t *toolkit = tk_dameToolkit();
    vst_assert_no_null(toolkit->creaCursorPredefinido);
    return toolkit->creaCursorPredefinido(idCursor);
}

void toolkit_getIconoDeAplicacionSiExiste(void **iconoPequenyo, void **iconoGrande)
{
    toolkit_t *toolkit = tk_dameToolkit();
    vst_assert_no_null(toolkit->getIconoDeAplicacionSiExiste);
    toolkit->getIconoDeAplicacionSiExiste(iconoPequenyo, iconoGrande);
}

UBBOOL toolkit_cumple_requerimientos_minimos(UBBOOL flag)
{
    return tk_dameToolkit()->cumple_requerimientos_minimos(flag);
}

UBBOOL toolkit_graba_volcado_de_pantalla_de_componente(const char *nombreFichero, Componente_t *comp)
{
    vst_assert_no_null(nombreFichero);
    fichmem_t *volcado = tk_dameToolkit()->graba_volcado_de_pantalla_de_componente(comp);
    if (volcado == NULL)
        return FALSO;
    UBBOOL grabado = fichmem_graba(volcado, nombreFichero);
    fichmem_destruye(&volcado);
    return grabado;
}

void toolkit_lanzaCapturaPantalla(void *a, const char *texto)
{
    toolkit_t *toolkit = tk_dameToolkit();
    if (toolkit->lanzaCapturaPantalla == NULL)
        return;
    wchar_t *textoU = unicode_convierte_ANSI_a_UNICODE(texto);
    toolkit->lanzaCapturaPantalla(a, textoU);
    widestr_destruye(&textoU);
}

void tk_completaMenuContextualLista(ArbolMenu_t *menu, Lista_t *lista, UBBOOL cabecera)
{
    toolkit_t *toolkit = tk_dameToolkit();
    if (toolkit->completaMenuContextualLista != NULL)
        toolkit->completaMenuContextualLista(menu, lista, cabecera);
}

void toolkit_deshabilita_window_ghosting(void)
{
    i_exige_toolkit();
    typedef void(WINAPI * i_func_t)(void);
    HMODULE user32 = GetModuleHandleA("User32.dll");
    i_func_t func_disable_window_ghosting = user32 != NULL
        ? (i_func_t)(void *)GetProcAddress(user32, "DisableProcessWindowsGhosting")
        : NULL;
    vst_assert_no_null(func_disable_window_ghosting);
    func_disable_window_ghosting();
}

/* ---------------------------------------------------------------------------
 * Deferred calls and dropped files
 * ------------------------------------------------------------------------- */

void toolkit_diferir_callback(callback_t **callback)
{
    vst_assert_no_null(callback);
    vst_assert_no_null(*callback);
    toolkit_t *toolkit = tk_dameToolkit();
    vst_assert_no_null(toolkit->diferir);
    toolkit->diferir(NULL, NULL, callback);
}

void toolkit_nousar_diferir_funcion_con_datos(tk_funcion_diferida_t funcion_diferida, void *dato)
{
    vst_assert_no_null(funcion_diferida);
    toolkit_t *toolkit = tk_dameToolkit();
    vst_assert_no_null(toolkit->diferir);
    toolkit->diferir(funcion_diferida, dato, NULL);
}

void tk_registraDrop(Componente_t *comp, void *registro, void *aceptaEnPunto, void *procesaFicheros, void *datos)
{
    vst_assert_no_null(comp);
    toolkit_t *toolkit = tk_dameToolkit();
    vst_assert_no_null(toolkit->registraDestinoDropFicheros);
    toolkit->registraDestinoDropFicheros(comp, registro, aceptaEnPunto, procesaFicheros, datos);
}

void tk_habilitaDrop(UBBOOL aceptar)
{
    toolkit_t *toolkit = tk_dameToolkit();
    vst_assert_no_null(toolkit->aceptaDropFicheros);
    toolkit->aceptaDropFicheros(aceptar);
}

void tk_quitaDrop(void)
{
    toolkit_t *toolkit = tk_dameToolkit();
    vst_assert_no_null(toolkit->quitaDestinoDropFicheros);
    toolkit->quitaDestinoDropFicheros();
}
