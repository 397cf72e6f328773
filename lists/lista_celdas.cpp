#define VST_LUGAR "lista (VESTROL.DLL)"
#include "lists/lista_celdas.h"
#include "lists/lista_edicion.h"

#include "core/convers.h"
#include "core/rcpcomp_int.h"
#include "core/vstassert.h"

#include <vestrol/rbncelda.h>
#include <vestrol/dialogo.h>
#include <vestrol/imagen.h>
#include <vestrol/listarcp.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/toolkit_numeros.h>
#include <vestrol/vestrol.h>

#include <companions/callback.h>
#include <companions/idcolor.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>
#include <companions/utm.h>

#include <cfloat>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cwchar>

/* While a list is open its cell texts are the working copy of the data:
 * every typed value here is read back from a cell's text, never from the
 * item.
 *
 * Range notices: a shown number beyond its column's range is clamped and the
 * user is told once the list is shown. Each (list, column, row) has at most
 * one notice receiver on the list's component, found again by its datum: a
 * clamp while its notice is pending only updates the value, a clamp after
 * it was shown re-arms the same receiver, so refreshing rows never multiplies
 * receivers or boxes. A receiver stays with the component (it is served
 * inside dispatches, which must not free it) and is released with it. A
 * notice whose column has left the list is dropped when it comes due. */

namespace {

struct i_aviso_t {
    Lista_t *lista;
    const Columna_t *columna;
    ubulong fila;
    double valor;
    UBBOOL porDebajo;
    UBBOOL pendiente;
};

void i_muestra_aviso(EventoComp_t *evt, void *dato)
{
    (void)evt;
    i_aviso_t *aviso = static_cast<i_aviso_t *>(dato);
    if (aviso->pendiente == FALSO)
        return;
    aviso->pendiente = FALSO;
    if (lista_busca_columna(aviso->lista, aviso->columna) == UB_ULONG_MAX)
        return;
    const Columna_t *columna = aviso->columna;
    Componente_t *raiz = comp_getComponenteRaiz(aviso->lista->comp);
    Dialogo_t *dialogo = dialogo_esDialogo(raiz) == CIERTO ? dialogo_getDialogo(raiz) : nullptr;
    toolkit_avisaValorFueraDeRango(aviso->valor, columna->rangoMinimo, columna->rangoMaximo, columna->precision,
                                   columna->unidades, aviso->porDebajo, columna->titulo, dialogo);
}

/* The receiver of a key, searched through the receiver list's own walk (one
 * interface thread: the key and the answer live here during the search). */
const i_aviso_t *s_clave = nullptr;
i_aviso_t *s_encontrado = nullptr;

UBBOOL i_es_aviso_de_clave(const void *receptor)
{
    const ReceptorComp_t *rcp = static_cast<const ReceptorComp_t *>(receptor);
    if (rcp->deVentana == CIERTO || rcp->tipo != EVTCOMP_MOSTRADO || rcp->manejador.comp != i_muestra_aviso)
        return FALSO;
    i_aviso_t *aviso = static_cast<i_aviso_t *>(rcp->dato);
    if (aviso->lista != s_clave->lista || aviso->columna != s_clave->columna || aviso->fila != s_clave->fila)
        return FALSO;
    s_encontrado = aviso;
    return CIERTO;
}

void i_registra_aviso(Lista_t *lista, const Columna_t *columna, ubulong fila, double valor, UBBOOL porDebajo)
{
    i_aviso_t clave = {lista, columna, fila, valor, porDebajo, CIERTO};
    s_clave = &clave;
    s_encontrado = nullptr;
    UBBOOL hay = listarcp_nousar_hayReceptorTipo(lista->comp->receptoresComp, i_es_aviso_de_clave);
    i_aviso_t *aviso = s_encontrado;
    s_clave = nullptr;
    s_encontrado = nullptr;
    if (hay == CIERTO) {
        *aviso = clave;
        return;
    }
    aviso = UBIXSPY_MALLOC(i_aviso_t);
    *aviso = clave;
    comp_anadeReceptorComp(lista->comp, rcpcomp_creaConDato(EVTCOMP_MOSTRADO, i_muestra_aviso, aviso));
}

bool i_es_celda_numerica(const Columna_t *columna)
{
    switch (columna->tipoItemCelda) {
    case LISTA_COL_TIPO_TEXTO:
    case LISTA_COL_TIPO_CHECK:
    case LISTA_COL_TIPO_BOTON:
    case LISTA_COL_TIPO_COLORES:
    case LISTA_COL_TIPO_ICONO:
    case LISTA_COL_TIPO_COLORES_RGB:
        return true;
    case LISTA_COL_TIPO_CAJASEL:
    case LISTA_COL_TIPO_FECHA:
    case LISTA_COL_TIPO_CELDA_RIBBON:
        return false;
    default:
        vst_default_error();
    }
}

bool i_es_cero(double valor) { return std::fabs(valor) < i_PRECISION_LISTAS_DOUBLE; }

const wchar_t *i_texto(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    vst_assert_no_null(lista);
    vst_assert(nColumna < lista->num_columnas);
    const lista_fila_t *datos = i_lista_fila(lista, fila);
    return i_fila_texto(datos, nColumna);
}

bool i_vacio(const wchar_t *texto)
{
    for (const wchar_t *c = texto; *c != L'\0'; c++)
        if (*c != L' ')
            return false;
    return true;
}

} // namespace

/* The position of a text among options (ULONG_MAX when absent). */
ubulong i_posicion_opcion(const ArrCadenaU *opciones, const wchar_t *texto)
{
    if (opciones == nullptr)
        return UB_ULONG_MAX;
    ubulong num = arr_NumElemsCadenaU(opciones);
    for (ubulong i = 0; i < num; i++) {
        const wchar_t *opcion = arr_GetCadenaU(opciones, i);
        if (opcion != nullptr && std::wcscmp(opcion, texto) == 0)
            return i;
    }
    return UB_ULONG_MAX;
}

namespace {

double i_valor_opcion(const Lista_t *lista, ubulong fila, const Columna_t *columna, const wchar_t *texto)
{
    const ArrULong *codigos = columna->correspondencia_id_a_ind_popup_no_correlativo;
    if (codigos != nullptr) {
        ubulong posicion = i_posicion_opcion(columna->opciones, texto);
        if (posicion == UB_ULONG_MAX || posicion >= arr_NumElemsULong(codigos))
            return 4294967295.0;
        return arr_GetULong(codigos, posicion);
    }
    ubulong posicion;
    if (columna->dameOpciones != nullptr) {
        ArrCadenaU *opciones = columna->dameOpciones(i_lista_fila(lista, fila)->item);
        posicion = i_posicion_opcion(opciones, texto);
        arr_DestruyeCadenaU(&opciones);
    } else
        posicion = i_posicion_opcion(columna->opciones, texto);
    return posicion;
}

/* The getters' common part: the column must be of one of the two kinds. */
double i_valor_tipado(const Lista_t *lista, ubulong fila, ubulong nColumna, ubulong tipo1, ubulong tipo2,
                      const char *condicion)
{
    const Columna_t *columna = i_columna_de_celda(lista, fila, nColumna);
    if (columna->tipoDato != tipo1 && columna->tipoDato != tipo2)
        error_interno(condicion, VST_LUGAR, __LINE__, 0);
    return i_lista_valor_de_celda(lista, fila, nColumna);
}

ublong i_trunca_long(double valor)
{
    double t = std::trunc(valor);
    if (!(t > -2147483648.0))
        return static_cast<ublong>(-2147483647 - 1);
    if (t > 2147483647.0)
        return UB_LONG_MAX;
    return static_cast<ublong>(t);
}

ubulong i_trunca_ulong(double valor)
{
    double t = std::trunc(valor);
    if (!(t > 0.))
        return 0;
    if (t > 4294967295.0)
        return UB_ULONG_MAX;
    return static_cast<ubulong>(t);
}

wchar_t *i_numero_impreso(const char *formato, long long valor)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, formato, valor);
    wchar_t wbuf[32];
    size_t i = 0;
    for (; buf[i] != '\0'; i++)
        wbuf[i] = static_cast<wchar_t>(buf[i]);
    wbuf[i] = L'\0';
    return widestr_copia(wbuf);
}

} // namespace

/* ---- Inside the library ---- */

double i_lista_recorta_a_rango(Lista_t *lista, const Columna_t *columna, ubulong fila, double valor)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(columna);
    /* Icon cells hold the host's picture choice: 65535 (no picture) or an
     * index beyond the pictures shows none, and is never rewritten. */
    if (i_es_celda_numerica(columna) == false || columna->tipoItemCelda == LISTA_COL_TIPO_ICONO)
        return valor;
    if (valor == -DBL_MAX || (columna->mostrarValoresCero == FALSO && i_es_cero(valor)))
        return valor;
    /* Both notices carry the value in internal units, as handed in. */
    if (columna->rangoMinimo != -DBL_MAX && columna->rangoMinimo > valor &&
        columna->rangoMinimo - valor > columna->precision + i_PRECISION_LISTAS_DOUBLE) {
        i_registra_aviso(lista, columna, fila, valor, CIERTO);
        return columna->rangoMinimo;
    }
    if (columna->rangoMaximo != DBL_MAX && valor > columna->rangoMaximo &&
        valor - columna->rangoMaximo > columna->precision + i_PRECISION_LISTAS_DOUBLE) {
        i_registra_aviso(lista, columna, fila, valor, FALSO);
        return columna->rangoMaximo;
    }
    return valor;
}

void i_lista_guarda_recortado(Columna_t *columna, void *item, double valor)
{
    vst_assert_no_null(columna);
    if (columna->offset == i_SIN_OFFSET)
        return;
    switch (columna->tipoDato) {
    case COLUMNA_USHORT:
        columna_escribe_ushort(columna, item, static_cast<unsigned short>(i_trunca_ulong(valor) & 0xFFFFu));
        break;
    case COLUMNA_ULONG:
        columna_escribe_ulong(columna, item, i_trunca_ulong(valor));
        break;
    case COLUMNA_LONG:
        columna_escribe_long(columna, item, i_trunca_long(valor));
        break;
    case COLUMNA_DOUBLE:
        columna_escribe_double(columna, item, valor);
        break;
    case COLUMNA_BOOL:
        columna_escribe_bool(columna, item, i_es_cero(valor) ? FALSO : CIERTO);
        break;
    case COLUMNA_GENERICA_DOUBLE: {
        const columna_generica_double_t *g = columna->datosColumnaGenericaDouble;
        vst_assert_no_null(g);
        g->genSet(columna_valor_generico(columna, item), g->dato, valor);
        break;
    }
    case COLUMNA_GENERICA_ULONG: {
        const columna_generica_ulong_t *g = columna->datosColumnaGenericaULong;
        vst_assert_no_null(g);
        g->genSet(columna_valor_generico(columna, item), g->dato, i_trunca_ulong(valor));
        break;
    }
    case COLUMNA_GENERICA_LONG: {
        const columna_generica_long_t *g = columna->datosColumnaGenericaLong;
        vst_assert_no_null(g);
        g->genSet(columna_valor_generico(columna, item), g->dato, i_trunca_long(valor));
        break;
    }
    case COLUMNA_GENERICA_BOOL: {
        const columna_generica_bool_t *g = columna->datosColumnaGenericaBool;
        vst_assert_no_null(g);
        g->genSet(columna_valor_generico(columna, item), g->dato, i_es_cero(valor) ? FALSO : CIERTO);
        break;
    }
    default:
        break;
    }
}

double i_lista_lee_generico(Columna_t *columna, void *item)
{
    vst_assert_no_null(columna);
    void *valor = columna_valor_generico(columna, item);
    switch (columna->tipoDato) {
    case COLUMNA_GENERICA_DOUBLE: {
        const columna_generica_double_t *g = columna->datosColumnaGenericaDouble;
        vst_assert_no_null(g);
        return g->genGet(valor, g->dato);
    }
    case COLUMNA_GENERICA_ULONG: {
        const columna_generica_ulong_t *g = columna->datosColumnaGenericaULong;
        vst_assert_no_null(g);
        return g->genGet(valor, g->dato);
    }
    case COLUMNA_GENERICA_LONG: {
        const columna_generica_long_t *g = columna->datosColumnaGenericaLong;
        vst_assert_no_null(g);
        return g->genGet(valor, g->dato);
    }
    case COLUMNA_GENERICA_BOOL: {
        const columna_generica_bool_t *g = columna->datosColumnaGenericaBool;
        vst_assert_no_null(g);
        return g->genGet(valor, g->dato) != FALSO ? 1. : 0.;
    }
    default:
        vst_default_error();
    }
}

double i_lista_valor_de_celda(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    const Columna_t *columna = i_columna_de_celda(lista, fila, nColumna);
    const wchar_t *texto = i_texto(lista, fila, nColumna);
    if (columna->tipoItemCelda == LISTA_COL_TIPO_CAJASEL)
        return i_valor_opcion(lista, fila, columna, texto);
    if (columna->tipoItemCelda == LISTA_COL_TIPO_FECHA || columna->tipoItemCelda == LISTA_COL_TIPO_CELDA_RIBBON)
        error_interno("i_es_columna_numerica_con_precision(columna)", VST_LUGAR, __LINE__, 0);
    (void)i_es_celda_numerica(columna);
    double valor = 0.;
    /* An empty cell shows an undefined value or a hidden zero: the reader
     * gives the column's empty value. */
    if (i_vacio(texto) == false &&
        toolkit_leeNumeroConDecimales(texto, &valor, columna->conSeparadorMiles, columna->unidades) == FALSO)
        error_interno("toolkit_leeNumeroConDecimales(...) == CIERTO", VST_LUGAR, __LINE__, 0);
    if (i_vacio(texto) == true)
        (void)columna_lee_numero_de_texto(columna, texto, columna->tipoDato, columna->tipoDato, &valor);
    return cnv_convierte(CNV_A_INTERNO, columna->unidades, valor);
}

wchar_t *i_normalizaTexto(const Columna_t *columna, const wchar_t *texto)
{
    vst_assert_no_null(columna);
    vst_assert_no_null(texto);
    double valor;
    if (columna->tipoDato != COLUMNA_DOUBLE ||
        toolkit_leeNumeroConDecimales(texto, &valor, CIERTO, columna->unidades) == FALSO)
        return widestr_copia(texto);
    return toolkit_numero_a_cadena_con_precision(valor, columna->precision, columna->conSeparadorMiles,
                                                 columna->unidades);
}

namespace {

bool i_es_espacio_numero(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == 0x00A0;
}

bool i_es_digito_numero(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

/* Powers of ten exactly representable as doubles. */
const double i_POTENCIAS_DIEZ[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

/* The plain shape only, in the full reader's order of steps (spaces, sign,
 * digits, decimal separator, digits, spaces, the end), with at most 15
 * significant digits and 22 decimals: the digits and the power of ten are
 * then exact doubles and one division rounds correctly, as the full
 * reader's conversion does. false for anything else, which the full reader
 * then decides. */
bool i_lee_numero_simple(const wchar_t *texto, wchar_t decimal, double *valor)
{
    size_t digitos = 0, decimales = 0, significativos = 0;
    uint64_t mantisa = 0;
    const wchar_t *p = texto;
    while (i_es_espacio_numero(*p))
        p++;
    bool negativo = *p == L'-';
    if (*p == L'-' || *p == L'+')
        p++;
    for (; i_es_digito_numero(*p); p++, digitos++) {
        mantisa = mantisa * 10 + static_cast<uint64_t>(*p - L'0');
        significativos += mantisa != 0;
    }
    if (*p == decimal && decimal != 0) {
        for (p++; i_es_digito_numero(*p); p++, digitos++, decimales++) {
            mantisa = mantisa * 10 + static_cast<uint64_t>(*p - L'0');
            significativos += mantisa != 0;
        }
    }
    if (digitos == 0 || significativos > 15 || decimales > 22)
        return false;
    while (i_es_espacio_numero(*p))
        p++;
    if (*p != L'\0')
        return false;
    double leido = static_cast<double>(mantisa) / i_POTENCIAS_DIEZ[decimales];
    *valor = negativo ? -leido : leido;
    return true;
}

} // namespace

UBBOOL i_lista_lee_numero(const wchar_t *texto, double *valor, UBBOOL conSeparadorMiles, ubulong unidad)
{
    vst_assert_no_null(texto);
    vst_assert_no_null(valor);
    wchar_t miles = 0, decimal = 0;
    toolkit_getSeparadoresMillaresYDecimales(&miles, &decimal);
    (void)conSeparadorMiles;
    if (i_lee_numero_simple(texto, decimal, valor))
        return CIERTO;
    return toolkit_leeNumeroConDecimales(texto, valor, conSeparadorMiles, unidad);
}

/* ---- Texts of a cell ---- */

const wchar_t *lista_getTexto(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    return i_texto(lista, fila, nColumna);
}

wchar_t *lista_getTextoAEditar(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    const Columna_t *columna = i_columna_de_celda(lista, fila, nColumna);
    const wchar_t *texto = i_texto(lista, fila, nColumna);
    /* An empty number cell (undefined value, hidden zero) is edited empty. */
    if (columna->tipoDato != COLUMNA_DOUBLE || i_vacio(texto) == true)
        return widestr_copia(texto);
    double valor;
    if (toolkit_leeNumeroConDecimales(texto, &valor, columna->conSeparadorMiles, columna->unidades) == FALSO)
        error_interno("toolkit_leeNumeroConDecimales(...) == CIERTO", VST_LUGAR, __LINE__, 0);
    return toolkit_numeroConUnidades(valor, columna->precision, columna->unidades);
}

wchar_t *lista_dame_texto_celda(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    const Columna_t *columna = i_columna_de_celda(lista, fila, nColumna);
    const wchar_t *texto = i_texto(lista, fila, nColumna);
    if (columna->tipoItemCelda == LISTA_COL_TIPO_CELDA_RIBBON) {
        /* An empty ribbon cell filled from the row's item by the column's
         * callback: its text, or none. */
        vst_assert_no_null(columna->rellenaCeldaRibbon);
        datos_celda *celda = rbncelda_crea_vacio(fila, nColumna);
        callback_nousar_lanza_void_dato_ST_dato_ST(columna->rellenaCeldaRibbon, celda,
                                                   lista_filaObtener2(lista, fila, lista->tipoDatos));
        const wchar_t *textoCelda = rbncelda_get_texto(celda);
        wchar_t *copia = widestr_copia(textoCelda != NULL ? textoCelda : L"");
        rbncelda_destruye(&celda);
        return copia;
    }
    /* An empty number cell (undefined value, hidden zero) is empty here too,
     * never a 0 that the cell does not show. */
    if (i_es_celda_numerica(columna) && i_vacio(texto) == true && columna_es_tipo_texto(columna->tipoDato) == FALSO &&
        columna->tipoDato != COLUMNA_GENERICA_TM)
        return widestr_copia(L"");
    ubulong mostrado =
        columna->tipoItemCelda == LISTA_COL_TIPO_CAJASEL ? static_cast<ubulong>(COLUMNA_CADENA) : columna->tipoDato;
    switch (mostrado) {
    case COLUMNA_GENERICA:
    case COLUMNA_GENERICA_CADENA:
    case COLUMNA_GENERICA_TM:
    case COLUMNA_CADENA:
    case COLUMNA_CADENA_UNICODE:
    case COLUMNA_GENERICA_CADENA_UNICODE:
    case COLUMNA_GENERICA_UNICODE:
        return widestr_copia(texto);
    case COLUMNA_GENERICA_DOUBLE:
    case COLUMNA_DOUBLE:
        return toolkit_numero_a_cadena_con_precision(lista_getValorExtDouble(lista, fila, nColumna),
                                                     columna->precision, columna->conSeparadorMiles,
                                                     columna->unidades);
    case COLUMNA_GENERICA_ULONG:
    case COLUMNA_ULONG:
        return i_numero_impreso("%lld", lista_getValorExtULong(lista, fila, nColumna));
    case COLUMNA_GENERICA_LONG:
    case COLUMNA_LONG:
        return i_numero_impreso("%lld", lista_getValorExtLong(lista, fila, nColumna));
    case COLUMNA_GENERICA_BOOL:
    case COLUMNA_BOOL:
        return widestr_copia(lista_getValorExtBool(lista, fila, nColumna) == CIERTO ? L"X" : L" ");
    case COLUMNA_USHORT:
        return i_numero_impreso("%lld", lista_getValorExtUShort(lista, fila, nColumna));
    default:
        vst_default_error();
    }
}

/* ---- Typed values ---- */

UBBOOL lista_celdaGetBool(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    double valor = i_valor_tipado(lista, fila, nColumna, COLUMNA_BOOL, COLUMNA_GENERICA_BOOL,
                                  "columna->tipoDato == COLUMNA_BOOL || columna->tipoDato == COLUMNA_GENERICA_BOOL");
    return i_es_cero(valor) ? FALSO : CIERTO;
}

double lista_celdaGetDouble(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    return i_valor_tipado(lista, fila, nColumna, COLUMNA_DOUBLE, COLUMNA_GENERICA_DOUBLE,
                          "columna->tipoDato == COLUMNA_DOUBLE || columna->tipoDato == COLUMNA_GENERICA_DOUBLE");
}

ublong lista_celdaGetLong(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    return i_trunca_long(
        i_valor_tipado(lista, fila, nColumna, COLUMNA_LONG, COLUMNA_GENERICA_LONG,
                       "columna->tipoDato == COLUMNA_LONG || columna->tipoDato == COLUMNA_GENERICA_LONG"));
}

ubulong lista_celdaGetULong(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    return i_trunca_ulong(
        i_valor_tipado(lista, fila, nColumna, COLUMNA_ULONG, COLUMNA_GENERICA_ULONG,
                       "columna->tipoDato == COLUMNA_ULONG || columna->tipoDato == COLUMNA_GENERICA_ULONG"));
}

/* The private getters of the kinds that have no exported one. */

static unsigned short i_celdaGetUShort(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    double valor = i_valor_tipado(lista, fila, nColumna, COLUMNA_USHORT, COLUMNA_USHORT,
                                  "columna->tipoDato == COLUMNA_USHORT");
    return static_cast<unsigned short>(i_trunca_ulong(valor) & 0xFFFFu);
}

static ubulong i_celdaGetCodigo(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    return i_trunca_ulong(i_valor_tipado(lista, fila, nColumna, COLUMNA_CODIFICADA, COLUMNA_CODIFICADA,
                                         "columna->tipoDato == COLUMNA_CODIFICADA"));
}

static void i_comprueba_tipo(const Lista_t *lista, ubulong fila, ubulong nColumna, ubulong tipo,
                             const char *condicion)
{
    if (i_columna_de_celda(lista, fila, nColumna)->tipoDato != tipo)
        error_interno(condicion, VST_LUGAR, __LINE__, 0);
}

static char *i_celdaGetCadena(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    i_comprueba_tipo(lista, fila, nColumna, COLUMNA_CADENA, "columna->tipoDato == COLUMNA_CADENA");
    return unicode_UNICODE_a_ANSI(i_texto(lista, fila, nColumna));
}

static const wchar_t *i_celdaGetCadenaU(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    i_comprueba_tipo(lista, fila, nColumna, COLUMNA_CADENA_UNICODE, "columna->tipoDato == COLUMNA_CADENA_UNICODE");
    return i_texto(lista, fila, nColumna);
}

ubulong lista_celdaGetColorRGBCelda(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    const Columna_t *columna = i_columna_de_celda(lista, fila, nColumna);
    ubulong valor = i_trunca_ulong(i_lista_valor_de_celda(lista, fila, nColumna));
    switch (columna->tipoItemCelda) {
    case LISTA_COL_TIPO_COLORES:
        return idcolor_colorRGB(static_cast<unsigned char>(valor & 0xFFu));
    case LISTA_COL_TIPO_COLORES_RGB:
        return valor;
    default:
        vst_default_error();
    }
}

Imagen_t *lista_celdaGetIcono(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    Columna_t *columna = i_columna_de_celda(lista, fila, nColumna);
    if (columna->tipoItemCelda != LISTA_COL_TIPO_ICONO)
        error_interno("columna->tipoItemCelda == LISTA_COL_TIPO_ICONO", VST_LUGAR, __LINE__, 0);
    ubulong indice;
    if (columna->dameIndiceIcono != nullptr)
        indice = callback_nousar_lanza_ulong_dato(columna->dameIndiceIcono,
                                                  columna_estructura(columna, i_lista_fila(lista, fila)->item));
    else
        indice = i_trunca_ulong(i_lista_valor_de_celda(lista, fila, nColumna));
    indice &= 0xFFFFu;
    /* 65535 means no image; an index beyond the images shows none either. */
    if (indice == 0xFFFFu || columna->imagenes == nullptr || indice >= arr_NumElemsPuntero(columna->imagenes))
        return nullptr;
    return arr_GetPunteroST(columna->imagenes, indice, Imagen_t);
}

UBBOOL lista_getTamanoIconoColumna(const Lista_t *lista, ubulong nColumna, ubulong *ancho, ubulong *alto)
{
    const Columna_t *columna = lista_getColumna(lista, nColumna);
    vst_assert(columna->tipoItemCelda == LISTA_COL_TIPO_ICONO);
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    if (columna->imagenes == nullptr || arr_NumElemsPuntero(columna->imagenes) == 0)
        return FALSO;
    imagen_getDimension(arr_GetPunteroST(columna->imagenes, 0, Imagen_t), ancho, alto);
    return CIERTO;
}

void lista_celdaGetCoordenadasPantalla(Lista_t *lista, ubulong fila, ubulong nColumna, ublong *x, ublong *y)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(x);
    vst_assert_no_null(y);
    const listaimpl *impl = i_lista_getImpl(lista);
    vst_assert_no_null(impl);
    vst_assert_no_null(impl->getPosicionCelda);
    impl->getPosicionCelda(lista, fila, nColumna, x, y);
}

/* ---- Writing a cell's text into its item ---- */

namespace {

template <typename T, typename M>
M *i_mensaje_de(UBBOOL (*)(T, void *, M **))
{
    return nullptr;
}
void i_libera(char **mensaje) { ubixstr_destruye(mensaje); }
void i_libera(wchar_t **mensaje) { widestr_destruye(mensaje); }

/* A generic column's validator of a typed value; its message is dropped. */
template <typename R, typename T>
bool i_acepta(const R *datos, T valor)
{
    if (datos->genValidaDato == nullptr)
        return true;
    decltype(i_mensaje_de(datos->genValidaDato)) mensaje = nullptr;
    UBBOOL aceptado = datos->genValidaDato(valor, datos->dato, &mensaje);
    i_libera(&mensaje);
    return aceptado == CIERTO;
}

/* A number text that reads back (empty: the column's empty value) and lies
 * within the column's range, by more than the precision at most. */
bool i_es_numero_valido(const Lista_t *lista, ubulong fila, ubulong nColumna, const Columna_t *columna)
{
    const wchar_t *texto = i_texto(lista, fila, nColumna);
    double valor = 0.;
    if (i_vacio(texto) == false &&
        toolkit_leeNumeroConDecimales(texto, &valor, columna->conSeparadorMiles, columna->unidades) == FALSO)
        return false;
    valor = cnv_convierte(CNV_A_INTERNO, columna->unidades, valor);
    double margen = columna->precision + i_PRECISION_LISTAS_DOUBLE;
    if (columna->rangoMinimo != -DBL_MAX && columna->rangoMinimo - valor > margen)
        return false;
    if (columna->rangoMaximo != DBL_MAX && valor - columna->rangoMaximo > margen)
        return false;
    return true;
}

/* A generic boolean or date column's host refused the cell's value: the cell
 * shows the item's value again and the user is told. */
void i_rechazo_al_guardar(Lista_t *lista, ubulong fila, ubulong nColumna)
{
    wchar_t *texto = widestr_copia(i_texto(lista, fila, nColumna));
    i_lista_rechazo_al_guardar(lista, fila, nColumna, texto);
    widestr_destruye(&texto);
}

void i_guarda_texto_generico(Lista_t *lista, lista_fila_t *datos, ubulong fila, ubulong nColumna, Columna_t *columna)
{
    const columna_generica_cadena_t *generica = columna->datosColumnaGenericaCadena;
    vst_assert_no_null(generica);
    const wchar_t *texto = i_texto(lista, fila, nColumna);
    char *ansi = unicode_UNICODE_a_ANSI(texto);
    UBBOOL aceptado = CIERTO;
    if (generica->genValidaDatoCadena != nullptr) {
        char *mensaje = nullptr;
        aceptado = generica->genValidaDatoCadena(ansi, generica->dato, &mensaje);
        ubixstr_destruye(&mensaje);
    } else if (generica->genValidaDatoCadena_u != nullptr) {
        wchar_t *mensaje = nullptr;
        aceptado = generica->genValidaDatoCadena_u(texto, generica->dato, &mensaje);
        widestr_destruye(&mensaje);
    }
    if (aceptado == CIERTO) {
        void *lugar = columna_valor_generico(columna, datos->item);
        if (columna->tipoDato == COLUMNA_GENERICA || columna->tipoDato == COLUMNA_GENERICA_CADENA) {
            vst_assert_no_null(generica->genSetDatoCadena);
            generica->genSetDatoCadena(lugar, generica->dato, ansi);
        } else {
            vst_assert_no_null(generica->genSetDatoCadena_u);
            generica->genSetDatoCadena_u(lugar, generica->dato, texto);
        }
        /* The cell shows what the host keeps. */
        i_actualizaTextoCelda(lista, datos, fila, nColumna);
        lista_redibuja_fila(lista, fila);
    }
    ubixstr_destruye(&ansi);
}

} // namespace

void i_actualizaDatoCelda(Lista_t *lista, ubulong fila, ubulong nColumna)
{
    Columna_t *columna = i_columna_de_celda(lista, fila, nColumna);
    if (columna->offset == i_SIN_OFFSET)
        return;
    lista_fila_t *datos = i_lista_fila(lista, fila);
    void *item = datos->item;
    switch (columna->tipoDato) {
    case COLUMNA_GENERICA:
    case COLUMNA_GENERICA_CADENA:
    case COLUMNA_GENERICA_CADENA_UNICODE:
    case COLUMNA_GENERICA_UNICODE:
        i_guarda_texto_generico(lista, datos, fila, nColumna, columna);
        return;
    case COLUMNA_GENERICA_DOUBLE: {
        const columna_generica_double_t *g = columna->datosColumnaGenericaDouble;
        vst_assert_no_null(g);
        if (!i_es_numero_valido(lista, fila, nColumna, columna))
            return;
        double v = lista_celdaGetDouble(lista, fila, nColumna);
        if (i_acepta(g, v))
            g->genSet(columna_valor_generico(columna, item), g->dato, v);
        return;
    }
    case COLUMNA_GENERICA_ULONG:
    case COLUMNA_GENERICA_LONG: {
        bool comprueba = columna->tipoItemCelda == LISTA_COL_TIPO_TEXTO || columna->tipoItemCelda == LISTA_COL_TIPO_BOTON;
        if (comprueba && !i_es_numero_valido(lista, fila, nColumna, columna))
            return;
        if (columna->tipoDato == COLUMNA_GENERICA_ULONG) {
            const columna_generica_ulong_t *g = columna->datosColumnaGenericaULong;
            vst_assert_no_null(g);
            ubulong v = lista_celdaGetULong(lista, fila, nColumna);
            if (i_acepta(g, v))
                g->genSet(columna_valor_generico(columna, item), g->dato, v);
        } else {
            const columna_generica_long_t *g = columna->datosColumnaGenericaLong;
            vst_assert_no_null(g);
            ublong v = lista_celdaGetLong(lista, fila, nColumna);
            if (i_acepta(g, v))
                g->genSet(columna_valor_generico(columna, item), g->dato, v);
        }
        return;
    }
    case COLUMNA_GENERICA_BOOL: {
        const columna_generica_bool_t *g = columna->datosColumnaGenericaBool;
        vst_assert_no_null(g);
        UBBOOL v = lista_celdaGetBool(lista, fila, nColumna);
        if (i_acepta(g, v))
            g->genSet(columna_valor_generico(columna, item), g->dato, v);
        else
            i_rechazo_al_guardar(lista, fila, nColumna);
        return;
    }
    case COLUMNA_GENERICA_TM: {
        const columna_generica_tm_t *g = columna->datosColumnaGenericaTM;
        vst_assert_no_null(g);
        /* An empty cell shows an item without a date: nothing to store. */
        const wchar_t *texto = i_texto(lista, fila, nColumna);
        if (i_vacio(texto))
            return;
        struct tm *fecha = utm_convierte_cadena_a_tm_u(texto);
        if (fecha == nullptr)
            error_interno("utm_convierte_cadena_a_tm_u(texto) != NULL", VST_LUGAR, __LINE__, 0);
        if (i_acepta(g, static_cast<const struct tm *>(fecha)))
            g->genSetDatoTM(columna_valor_generico(columna, item), g->dato, fecha);
        else
            i_rechazo_al_guardar(lista, fila, nColumna);
        utm_libera_tm_arr(&fecha);
        return;
    }
    case COLUMNA_CODIFICADA: {
        const columna_codificada_t *c = columna->datosColumnaCodificada;
        vst_assert_no_null(c);
        columna_escribe_ulong(columna, item, c->codifica(i_celdaGetCodigo(lista, fila, nColumna), c->dato));
        return;
    }
    case COLUMNA_USHORT:
        columna_escribe_ushort(columna, item, i_celdaGetUShort(lista, fila, nColumna));
        return;
    case COLUMNA_ULONG:
        columna_escribe_ulong(columna, item, lista_celdaGetULong(lista, fila, nColumna));
        return;
    case COLUMNA_LONG:
        columna_escribe_long(columna, item, lista_celdaGetLong(lista, fila, nColumna));
        return;
    case COLUMNA_DOUBLE:
        columna_escribe_double(columna, item, lista_celdaGetDouble(lista, fila, nColumna));
        return;
    case COLUMNA_BOOL:
        columna_escribe_bool(columna, item, lista_celdaGetBool(lista, fila, nColumna));
        return;
    case COLUMNA_CADENA: {
        char *ansi = i_celdaGetCadena(lista, fila, nColumna);
        columna_escribe_cadena(columna, item, ansi);
        ubixstr_destruye(&ansi);
        return;
    }
    case COLUMNA_CADENA_UNICODE:
        columna_escribe_cadena_u(columna, item, i_celdaGetCadenaU(lista, fila, nColumna));
        return;
    default:
        vst_default_error();
    }
}

/* ---- Options of a drop-down cell ---- */

ArrCadenaU *lista_getOpcionesPopUp(Lista_t *lista, ubulong fila, ubulong nColumna, const ArrBool **opcionesActivas)
{
    vst_assert_no_null(lista);
    vst_assert(nColumna < lista->num_columnas);
    Columna_t *columna = i_columna_de_celda(lista, fila, nColumna);
    if (columna->tipoItemCelda != LISTA_COL_TIPO_CAJASEL)
        error_interno("columna->tipoItemCelda == LISTA_COL_TIPO_CAJASEL", VST_LUGAR, __LINE__, 0);
    if (opcionesActivas != nullptr) {
        if (columna->dameVisibilidad != nullptr) {
            ArrBool *nuevas =
                static_cast<ArrBool *>(callback_nousar_lanza_puntero_dato(columna->dameVisibilidad, lista));
            if (columna->opcionesActivas != nullptr)
                arr_DestruyeBool(&columna->opcionesActivas);
            columna->opcionesActivas = nuevas;
        }
        *opcionesActivas = columna->opcionesActivas;
    }
    if (columna->dameOpciones == nullptr)
        return columna->opciones != nullptr ? arr_CopiaCadenaU(columna->opciones) : arr_CreaCadenaU(0);
    if (i_get_num_filas(lista) == 0)
        return arr_CreaCadenaU(0);
    ArrCadenaU *opciones = columna->dameOpciones(i_lista_fila(lista, fila)->item);
    return opciones != nullptr ? opciones : arr_CreaCadenaU(0);
}
