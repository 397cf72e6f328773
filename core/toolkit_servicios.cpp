#define VST_LUGAR "toolkit (VESTROL.DLL)"
#include "core/toolkit_int.h"
#include "core/vstassert.h"

#include <companions/fichmem.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <climits>
#include <string>
#include <vector>

#include <windows.h>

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
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    *ancho = (ubulong)GetSystemMetrics(SM_CXVIRTUALSCREEN);
    *alto = (ubulong)GetSystemMetrics(SM_CYVIRTUALSCREEN);
}

void toolkit_tamanyoScroll(ubulong *ancho, ubulong *alto)
{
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

typedef std::vector<std::wstring> i_palabras_t;

static i_palabras_t i_separa_palabras(const wchar_t *texto)
{
    i_palabras_t palabras;
    std::wstring actual;
    for (const wchar_t *p = texto; *p != L'\0'; p++) {
        if (*p == L' ') {
            palabras.push_back(actual);
            actual.clear();
        } else {
            actual.push_back(*p);
        }
    }
    palabras.push_back(actual);
    if (palabras.size() == 1) {
        /* A long path breaks after a slash while the remainder exceeds 15 characters. */
        i_palabras_t trozos;
        std::wstring resto = palabras[0];
        for (;;) {
            size_t barra = resto.find(L'/');
            if (resto.size() <= 15 || barra == std::wstring::npos) {
                trozos.push_back(resto);
                break;
            }
            trozos.push_back(resto.substr(0, barra + 1));
            resto = resto.substr(barra + 1);
        }
        palabras = trozos;
    }
    return palabras;
}

static std::wstring i_une(const i_palabras_t &palabras, size_t desde, size_t hasta)
{
    std::wstring texto;
    for (size_t i = desde; i < hasta; i++) {
        if (i > desde)
            texto += L' ';
        texto += palabras[i];
    }
    return texto;
}

struct i_candidato_t {
    std::wstring texto;
    ubulong ancho, alto;
};

static i_candidato_t i_elige(const i_palabras_t &palabras, ubulong tamanyo, ubulong anchoPreferido)
{
    size_t num = palabras.size();
    i_candidato_t eleccion;
    for (size_t k = 0; k < num; k++) {
        i_candidato_t candidato;
        candidato.texto = i_une(palabras, 0, num - k);
        if (k > 0)
            candidato.texto += L'\n' + i_une(palabras, num - k, num);
        toolkit_dimensiones_texto_con_saltos_linea(candidato.texto.c_str(), tamanyo, &candidato.ancho, &candidato.alto);
        if (k == 0 || (candidato.ancho <= eleccion.ancho
                       && (eleccion.ancho > anchoPreferido || candidato.alto < eleccion.alto)))
            eleccion = candidato;
    }
    return eleccion;
}

wchar_t *toolkit_texto_a_texto_dos_lineas_equilibradas(const wchar_t *texto, ubulong tamanyo, ubulong anchoPreferido,
                                                       ubulong anchoMaximo, ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(texto);
    i_palabras_t palabras = i_separa_palabras(texto);
    i_candidato_t eleccion = i_elige(palabras, tamanyo, anchoPreferido);
    while (eleccion.ancho > anchoMaximo && palabras.size() >= 2) {
        std::wstring penultima = palabras[palabras.size() - 2];
        palabras.pop_back();
        palabras.back() = penultima + L"...";
        eleccion = i_elige(palabras, tamanyo, anchoPreferido);
    }
    if (ancho != NULL)
        *ancho = eleccion.ancho;
    if (alto != NULL)
        *alto = eleccion.alto;
    return widestr_copia(eleccion.texto.c_str());
}

/* Line n of a text: its first character and one past its last one, a line feed
 * and the carriage return before it excluded. */
void toolkit_lineasDeTexto(const wchar_t *texto, ubulong n, ubulong *inicio, ubulong *fin)
{
    vst_assert_no_null(texto);
    vst_assert_no_null(inicio);
    vst_assert_no_null(fin);
    ubulong longitud = (ubulong)widestr_longitud(texto);
    ubulong pos = 0;
    for (ubulong i = 0; i < n; i++) {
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

void toolkit_setReloj(UBBOOL activar)
{
    toolkit_t *toolkit = tk_dameToolkit();
    if (activar == CIERTO) {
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
