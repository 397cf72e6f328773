/* Editing of list cells: what the user types reaches the list through
 * lista_setTexto (one cell) or lista_setTextoMultipleFilas (the selected
 * rows), is normalised, validated by cell kind and storage kind, and then
 * either stored (cell text first, then the row's item) with the change
 * notices, or refused with a message while the previous text comes back.
 *
 * Rules a reader should know:
 * - valorTemporal is replaced at the start of every edit and stays until the
 *   next one; restoring puts it back into the cell and into the item, so a
 *   refused edit leaves both as they were and sends no notice.
 * - Text the user types never reaches an assertion: every refusal carries a
 *   message (a host validator refusing without one gets message 115712),
 *   numbers out of range are refused, never clamped.
 * - A message box runs a modal loop whose receivers may destroy the list:
 *   after each box the component's liveness is checked before the record is
 *   touched again.
 * - The reference check and the fresh references look at every row: they
 *   suspend the visible-row filter and put its state back however they end. */
#define VST_LUGAR "lista (VESTROL.DLL)"
#include "lists/lista_edicion.h"
#include "lists/lista_celdas.h"

#include "core/convers.h"
#include "core/vstassert.h"
#include "core/vestrol_int.h"

#include <vestrol/dialogo.h>
#include <vestrol/dlgavis.h>
#include <vestrol/evtaccion.h>
#include <vestrol/lista_msg.h>
#include <vestrol/toolkit_numeros.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_foco.h>

#include <companions/msidioma.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>
#include <companions/utm.h>

#include <cfloat>
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

namespace {

/* A wide text owned here, freed however the scope ends. */
class i_Texto {
public:
    // Takes ownership of the pointer it is given, so the caller must not free that text
    // afterwards.
    explicit i_Texto(wchar_t *texto = nullptr) : texto_(texto) {}
    ~i_Texto() { widestr_destruye(&texto_); }
    // Copying is forbidden because two holders of the same pointer would both free it at the end
    // of their scopes.
    i_Texto(const i_Texto &) = delete;
    i_Texto &operator=(const i_Texto &) = delete;
    wchar_t *get() const { return texto_; }
    // Gives the address to functions that write a new text through it. Nothing already held is
    // freed first, so the holder must be empty at that point; otherwise the old text leaks.
    wchar_t **dir() { return &texto_; }
    wchar_t *suelta()
    {
        wchar_t *t = texto_;
        texto_ = nullptr;
        return t;
    }

private:
    wchar_t *texto_;
};

/* The cell whose change notices are running (the reference check serves it). */
struct i_celda_t {
    // Compared by address in the reference check, so that a notice running for one list is not
    // taken for a notice of another.
    const Lista_t *lista;
    ubulong fila;
    ubulong columna;
};
// Points at a local of the running i_notifica_columna call, and is NULL when no column notice is
// in progress. Notices can nest, so i_CeldaNotificada changes it and puts it back like a stack.
const i_celda_t *s_celda_notificada = nullptr;

// Takes the component, not the list record, because the record may already be gone when the
// question is asked. Callers therefore copy lista->comp into a local before running a message box
// or any receiver.
bool i_vivo(const Componente_t *comp)
{
    return vestrol_esta_vivo(comp) == CIERTO;
}

// An empty text counts as blank too, since the loop finds nothing to object to. Only space, tab,
// carriage return and line feed are skipped; a non-breaking space makes the text non-blank.
bool i_en_blanco(const wchar_t *texto)
{
    for (const wchar_t *c = texto; *c != L'\0'; c++)
        if (*c != L' ' && *c != L'\t' && *c != L'\r' && *c != L'\n')
            return false;
    return true;
}

const wchar_t *i_texto_celda(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    return lista_getTexto(lista, fila, nColumna);
}

// Changes the text of the cell and leaves the row's item alone; i_actualizaDatoCelda has to follow
// when the item must agree. Text changes in this file go through here so that the totals and
// reference bookkeeping is told about each one.
void i_pon_texto(Lista_t *lista, ubulong fila, ubulong nColumna, const wchar_t *texto)
{
    vst_assert(nColumna < lista->num_columnas);
    lista_fila_t *registro = i_lista_fila(lista, fila);
    // The two "antes" calls must run while the record still holds the old text, and the two "tras"
    // calls once it holds the new one. Moving the text change out of the middle would show the
    // bookkeeping the same text twice.
    i_lista_totales_antes_celda(lista, registro, fila, nColumna);
    i_lista_referencias_antes_texto(lista, registro, nColumna);
    i_fila_pon_texto(registro, nColumna, texto);
    i_lista_referencias_tras_texto(lista, registro, nColumna);
    i_lista_totales_tras_celda(lista, registro, fila, nColumna);
}

// The old value is freed before the new one is copied, so texto must not be lista->valorTemporal
// itself. Call it before the cell is overwritten, or the value to restore is lost.
void i_guarda_valor_temporal(Lista_t *lista, const wchar_t *texto)
{
    widestr_destruye(&lista->valorTemporal);
    lista->valorTemporal = widestr_copia(texto);
}

/* Message 115712 formatted with the text and the column's title. */
wchar_t *i_mensaje_dato_no_valido(const wchar_t *texto, const Columna_t *columna)
{
    // The format text is freed on return, while the formatted message belongs to the caller. A
    // column without a title contributes an empty text instead of a null pointer to the
    // formatting.
    i_Texto formato(nousar_msglocal_original_u(lista_msg_dato_no_valido_columna));
    return copiaforu_nousar_formatea(formato.get(), texto, columna->titulo != nullptr ? columna->titulo : L"");
}

/* A host's message: the wide text itself, or the 8-bit one converted; none
 * gives message 115712. */
wchar_t *i_mensaje_de_host(wchar_t **mensaje, const wchar_t *texto, const Columna_t *columna)
{
    // An empty message counts as no message. The host's text is consumed whichever way this goes:
    // it is copied and freed here, or just freed, so the caller gets one text to own and nothing
    // else to release.
    if (mensaje != nullptr && *mensaje != nullptr && (*mensaje)[0] != L'\0') {
        wchar_t *copia = widestr_copia(*mensaje);
        widestr_destruye(mensaje);
        return copia;
    }
    if (mensaje != nullptr)
        widestr_destruye(mensaje);
    return i_mensaje_dato_no_valido(texto, columna);
}

// Same contract for the validators that answer in 8-bit text. The type of the caller's message
// variable picks the overload, and the result is wide in both cases.
wchar_t *i_mensaje_de_host(char **mensaje, const wchar_t *texto, const Columna_t *columna)
{
    if (mensaje != nullptr && *mensaje != nullptr && (*mensaje)[0] != '\0') {
        wchar_t *ancho = unicode_convierte_ANSI_a_UNICODE(*mensaje);
        ubixstr_destruye(mensaje);
        return ancho;
    }
    if (mensaje != nullptr)
        ubixstr_destruye(mensaje);
    return i_mensaje_dato_no_valido(texto, columna);
}

bool i_es_opcion(const ArrCadenaU *opciones, const wchar_t *texto)
{
    return i_posicion_opcion(opciones, texto) != UB_ULONG_MAX;
}

// When the column has no id-to-position table but has dameOpciones, the options depend on the
// row's item: they are built for this question and destroyed here. Otherwise the column's fixed
// options are used and stay with the column.
bool i_textoEsOpcion(Lista_t *lista, ubulong fila, const Columna_t *columna, const wchar_t *texto)
{
    if (columna->correspondencia_id_a_ind_popup_no_correlativo == nullptr && columna->dameOpciones != nullptr) {
        ArrCadenaU *opciones = columna->dameOpciones(i_lista_fila(lista, fila)->item);
        bool es = i_es_opcion(opciones, texto);
        if (opciones != nullptr)
            arr_DestruyeCadenaU(&opciones);
        return es;
    }
    return i_es_opcion(columna->opciones, texto);
}

// Produces the text a number cell ends up with, so what the user typed is rewritten with the
// column's precision, thousands separators and units.
wchar_t *i_numero_mostrado(const Columna_t *columna, double mostrado)
{
    return toolkit_numero_a_cadena_con_precision(mostrado, columna->precision, columna->conSeparadorMiles,
                                                 columna->unidades);
}

/* The value a check text stands for: "1" or "0", NULL when it is none. */
const wchar_t *i_texto_booleano(const wchar_t *texto)
{
    // Clearing a check cell means unchecked, so the empty text is a valid "0".
    if (texto[0] == L'\0')
        return L"0";
    // Just single characters are understood: "x" gives "1" and a space gives "0", but "10" or "xx"
    // is none of them and yields NULL.
    if (texto[1] != L'\0')
        return nullptr;
    switch (texto[0]) {
    case L'X':
    case L'x':
    case L'1':
        return L"1";
    case L' ':
    case L'0':
        return L"0";
    default:
        return nullptr;
    }
}


// Drops the decimals and limits the value to what an unsigned 32-bit number holds: 3.9 gives 3,
// -2.5 gives 0 and 5000000000 gives UB_ULONG_MAX. The result is used as the argument of the host's
// validator; the cell text is built from the unconverted number.
ubulong i_a_ulong(double valor)
{
    double t = std::trunc(valor);
    // Written as a negated comparison so that NaN, which fails every comparison, also ends here.
    // Converting a NaN or an out-of-range double to an integer is undefined behaviour in C++.
    if (!(t > 0.))
        return 0;
    if (t > 4294967295.0)
        return UB_ULONG_MAX;
    return static_cast<ubulong>(t);
}

ublong i_a_long(double valor)
{
    double t = std::trunc(valor);
    // The negated test catches NaN and everything at or below the minimum. The result is spelt
    // -2147483647 - 1 because the literal 2147483648 does not fit in a signed 32-bit integer.
    if (!(t > -2147483648.0))
        return static_cast<ublong>(-2147483647 - 1);
    if (t > 2147483647.0)
        return UB_LONG_MAX;
    return static_cast<ublong>(t);
}

/* The host's validator of a generic number column, on the internal value. */
UBBOOL i_valida_numero_host(const Columna_t *columna, double interno, const wchar_t *texto, wchar_t **mensaje)
{
    // Storage kinds without a host validator fall to the default and are accepted. *mensaje is
    // written on refusal alone, and then it belongs to the caller.
    switch (columna->tipoDato) {
    case COLUMNA_GENERICA_DOUBLE: {
        const columna_generica_double_t *g = columna->datosColumnaGenericaDouble;
        vst_assert_no_null(g);
        if (g->genValidaDato == nullptr)
            return CIERTO;
        wchar_t *m = nullptr;
        if (g->genValidaDato(interno, g->dato, &m) == CIERTO) {
            // A host may leave a message even when it accepts; it is dropped here so that
            // acceptance never comes with a text.
            widestr_destruye(&m);
            return CIERTO;
        }
        *mensaje = i_mensaje_de_host(&m, texto, columna);
        return FALSO;
    }
    case COLUMNA_GENERICA_ULONG: {
        const columna_generica_ulong_t *g = columna->datosColumnaGenericaULong;
        vst_assert_no_null(g);
        if (g->genValidaDato == nullptr)
            return CIERTO;
        char *m = nullptr;
        // The host judges the truncated number: if the column lets 2.7 through, the validator is
        // asked about 2.
        if (g->genValidaDato(i_a_ulong(interno), g->dato, &m) == CIERTO) {
            ubixstr_destruye(&m);
            return CIERTO;
        }
        *mensaje = i_mensaje_de_host(&m, texto, columna);
        return FALSO;
    }
    case COLUMNA_GENERICA_LONG: {
        const columna_generica_long_t *g = columna->datosColumnaGenericaLong;
        vst_assert_no_null(g);
        if (g->genValidaDato == nullptr)
            return CIERTO;
        char *m = nullptr;
        if (g->genValidaDato(i_a_long(interno), g->dato, &m) == CIERTO) {
            ubixstr_destruye(&m);
            return CIERTO;
        }
        *mensaje = i_mensaje_de_host(&m, texto, columna);
        return FALSO;
    }
    default:
        return CIERTO;
    }
}

/* The text validator of a generic text column: the 8-bit one when set, else
 * the wide one, else none (accepts). */
UBBOOL i_valida_texto_host(const Columna_t *columna, const wchar_t *texto, wchar_t **mensaje)
{
    const columna_generica_cadena_t *g = columna->datosColumnaGenericaCadena;
    vst_assert_no_null(g);
    if (g->genValidaDatoCadena != nullptr) {
        // The 8-bit copy lives just for the duration of the validator call and is freed before the
        // answer is looked at, which covers both outcomes.
        char *ansi = unicode_UNICODE_a_ANSI(texto);
        char *m = nullptr;
        UBBOOL aceptado = g->genValidaDatoCadena(ansi, g->dato, &m);
        ubixstr_destruye(&ansi);
        if (aceptado == CIERTO) {
            ubixstr_destruye(&m);
            return CIERTO;
        }
        *mensaje = i_mensaje_de_host(&m, texto, columna);
        return FALSO;
    }
    if (g->genValidaDatoCadena_u != nullptr) {
        wchar_t *m = nullptr;
        if (g->genValidaDatoCadena_u(texto, g->dato, &m) == CIERTO) {
            widestr_destruye(&m);
            return CIERTO;
        }
        *mensaje = i_mensaje_de_host(&m, texto, columna);
        return FALSO;
    }
    return CIERTO;
}

/* A generic boolean or date column's host validator, asked before an
 * accepted text is stored. */
bool i_acepta_al_guardar(const Columna_t *columna, const wchar_t *texto)
{
    // A column without an offset is accepted before its generic data is looked at, as
    // lista_celdaEsEditable also does.
    if (columna->offset == i_SIN_OFFSET)
        return true;
    if (columna->tipoDato == COLUMNA_GENERICA_BOOL) {
        const columna_generica_bool_t *g = columna->datosColumnaGenericaBool;
        vst_assert_no_null(g);
        if (g->genValidaDato == nullptr)
            return true;
        char *m = nullptr;
        // Exactly "1" means true and any other text means false, so the text must already be
        // normalised by i_texto_booleano; a raw "X" would be put to the host as false.
        UBBOOL aceptado = g->genValidaDato(std::wcscmp(texto, L"1") == 0 ? CIERTO : FALSO, g->dato, &m);
        // The host's wording is discarded: this function answers yes or no, and its callers build
        // message 115712 for the refusal.
        ubixstr_destruye(&m);
        return aceptado == CIERTO;
    }
    if (columna->tipoDato == COLUMNA_GENERICA_TM) {
        const columna_generica_tm_t *g = columna->datosColumnaGenericaTM;
        vst_assert_no_null(g);
        if (g->genValidaDato == nullptr)
            return true;
        // A text that cannot be read as a date gives the host nothing to judge and passes. For
        // cells other than option and ribbon ones, i_validaTextoCelda has already refused such a
        // text in an edit.
        struct tm *fecha = utm_convierte_cadena_a_tm_u(texto);
        if (fecha == nullptr)
            return true;
        char *m = nullptr;
        UBBOOL aceptado = g->genValidaDato(fecha, g->dato, &m);
        ubixstr_destruye(&m);
        utm_libera_tm_arr(&fecha);
        return aceptado == CIERTO;
    }
    return true;
}

/* Keeps the cell being notified for the reference check while the column's
 * receivers run, and puts the previous one back however they end. */
class i_CeldaNotificada {
public:
    // Stores the pointer, not a copy, so the cell must outlive this object. Remembering the
    // previous pointer lets a receiver that edits another cell start its own notice without losing
    // the outer one.
    explicit i_CeldaNotificada(const i_celda_t *celda) : anterior_(s_celda_notificada) { s_celda_notificada = celda; }
    ~i_CeldaNotificada() { s_celda_notificada = anterior_; }
    i_CeldaNotificada(const i_CeldaNotificada &) = delete;
    i_CeldaNotificada &operator=(const i_CeldaNotificada &) = delete;

private:
    const i_celda_t *anterior_;
};

/* Step 1 of the change notices: the reference check of a reference column,
 * then (unless it refused) the column's change receivers. */
void i_notifica_columna(Lista_t *lista, ubulong fila, ubulong nColumna)
{
    // Kept in a local because the reference check and the receivers may destroy the list, after
    // which lista->comp cannot be read.
    Componente_t *comp = lista->comp;
    Columna_t *columna = i_columna_de_celda(lista, fila, nColumna);
    // Declared before the guard on purpose: locals are destroyed in reverse order, so the static
    // pointer is put back before the cell it points at disappears.
    i_celda_t celda = {lista, fila, nColumna};
    i_CeldaNotificada notificada(&celda);
    if (columna->esReferencia == CIERTO) {
        // The check is written as an action receiver, so it gets an event made for the purpose and
        // answers through it: a refusal clears the continue flag. The flag must be read before the
        // event is destroyed.
        EventoAccion_t *evt = evtaccion_crea(comp, CIERTO);
        lista_verifica_referencias_columna(evt, columna);
        UBBOOL seguir = evtaccion_continuaEncadenamiento(evt);
        evtaccion_destruye(&evt);
        // After a refusal the cell already holds its previous text again, so the column's
        // receivers have no change to hear about.
        if (seguir == FALSO || !i_vivo(comp))
            return;
    }
    comp_nousar_procesaAccionEnLista(comp, columna->receptoresColumna, 1, FALSO);
}


} // namespace

/* ---------------------------------------------------------------------------
 * Inside the library
 * ------------------------------------------------------------------------- */

Dialogo_t *i_lista_dialogo(const Lista_t *lista)
{
    vst_assert_no_null(lista);
    Componente_t *raiz = comp_getComponenteRaiz(lista->comp);
    // A list whose root component is not a dialog, or whose dialog is not there yet, yields NULL,
    // and the message boxes are then opened with no parent dialog.
    if (dialogo_esDialogo(raiz) == FALSO || dialogo_getDialogo(raiz) == nullptr)
        return nullptr;
    return dialogo_getDialogoPadre(lista->comp);
}

// Reads a typed number in the column's units and checks it against limits kept in internal units.
// The three outputs may each be NULL; the two numbers are written on success only, and the
// message, owned by the caller, on refusal only.
UBBOOL i_validaNumero(const wchar_t *texto, const Columna_t *columna, double *mostrado, double *interno,
                      wchar_t **mensaje)
{
    vst_assert_no_null(columna);
    vst_assert_no_null(texto);
    if (mensaje != nullptr)
        *mensaje = nullptr;
    double valor = 0.;
    // The order matters: valor is examined for infinity or NaN after the reading has succeeded,
    // and a blank text is refused before it is read at all, so it never passes as zero.
    if (i_en_blanco(texto) ||
        toolkit_leeNumeroConDecimales(texto, &valor, columna->conSeparadorMiles, columna->unidades) == FALSO ||
        !std::isfinite(valor)) {
        if (mensaje != nullptr)
            *mensaje = nousar_msglocal_original_u(lista_msg_no_es_numero);
        return FALSO;
    }
    // Rounding comes before the range check, so the number checked is the number that will be
    // shown. With two decimals, a maximum of 10 and units that do not alter the value, 10.004
    // becomes 10.00 and is accepted, while 10.006 becomes 10.01 and is refused.
    valor = toolkit_redondeaAPrecision(valor, columna->precision, columna->unidades);
    double enInterno = cnv_convierte(CNV_A_INTERNO, columna->unidades, valor);
    // The small margin at both ends keeps a value typed exactly at a limit from being refused
    // because of rounding error in the unit conversion.
    if (enInterno < columna->rangoMinimo - i_PRECISION_LISTAS_DOUBLE ||
        enInterno > columna->rangoMaximo + i_PRECISION_LISTAS_DOUBLE) {
        if (mensaje != nullptr)
            *mensaje = toolkit_textoRangoParaError(columna->titulo, columna->rangoMinimo, columna->rangoMaximo,
                                                   columna->precision, columna->unidades);
        return FALSO;
    }
    if (interno != nullptr)
        *interno = enInterno;
    // Converted back from the internal value, so the text built from it agrees with what the item
    // will hold.
    if (mostrado != nullptr)
        *mostrado = cnv_convierte(CNV_A_PANTALLA, columna->unidades, enInterno);
    return CIERTO;
}

UBBOOL i_validaTextoCelda(const wchar_t *texto, wchar_t **nuevoTexto, Lista_t *lista, ubulong fila,
                          ubulong nColumna, wchar_t **mensaje)
{
    // The two outputs exclude each other: acceptance leaves a new text and no message, refusal a
    // message and no new text. Both belong to the caller, and lista_setTextoMultipleFilas asserts
    // this contract.
    vst_assert_no_null(texto);
    vst_assert_no_null(nuevoTexto);
    vst_assert_no_null(mensaje);
    *nuevoTexto = nullptr;
    *mensaje = nullptr;
    const Columna_t *columna = i_columna_de_celda(lista, fila, nColumna);
    // The cell kind is looked at first. Option and ribbon cells are settled here and never reach
    // the storage switch; the other known kinds leave it to the storage kind to decide.
    switch (columna->tipoItemCelda) {
    case LISTA_COL_TIPO_TEXTO:
    case LISTA_COL_TIPO_CHECK:
    case LISTA_COL_TIPO_BOTON:
    case LISTA_COL_TIPO_ICONO:
    case LISTA_COL_TIPO_FECHA:
    /* Colour cells hold the number their item keeps: a text must be one,
     * within the column's range, before it is stored. */
    case LISTA_COL_TIPO_COLORES:
    case LISTA_COL_TIPO_COLORES_RGB:
        break;
    case LISTA_COL_TIPO_CAJASEL:
        if (i_textoEsOpcion(lista, fila, columna, texto)) {
            *nuevoTexto = widestr_copia(texto);
            return CIERTO;
        }
        *mensaje = i_mensaje_dato_no_valido(texto, columna);
        return FALSO;
    case LISTA_COL_TIPO_CELDA_RIBBON:
        *nuevoTexto = widestr_copia(texto);
        return CIERTO;
    default:
        vst_default_error();
    }
    switch (columna->tipoDato) {
    case COLUMNA_GENERICA:
    case COLUMNA_GENERICA_CADENA:
    case COLUMNA_GENERICA_CADENA_UNICODE:
    case COLUMNA_GENERICA_UNICODE:
        if (i_valida_texto_host(columna, texto, mensaje) == FALSO)
            return FALSO;
        *nuevoTexto = widestr_copia(texto);
        return CIERTO;
    case COLUMNA_GENERICA_DOUBLE:
    case COLUMNA_GENERICA_ULONG:
    case COLUMNA_GENERICA_LONG:
    case COLUMNA_CODIFICADA:
    case COLUMNA_USHORT:
    case COLUMNA_ULONG:
    case COLUMNA_LONG:
    case COLUMNA_DOUBLE: {
        // The two forms serve different readers: the internal value goes to the host's validator,
        // the shown one becomes the cell text.
        double mostrado, interno;
        if (i_validaNumero(texto, columna, &mostrado, &interno, mensaje) == FALSO)
            return FALSO;
        if (i_valida_numero_host(columna, interno, texto, mensaje) == FALSO)
            return FALSO;
        *nuevoTexto = i_numero_mostrado(columna, mostrado);
        return CIERTO;
    }
    case COLUMNA_GENERICA_BOOL:
    case COLUMNA_BOOL: {
        // What is stored is the canonical form: "x" becomes "1" and an empty text becomes "0",
        // which is what i_acepta_al_guardar compares with later.
        const wchar_t *booleano = i_texto_booleano(texto);
        if (booleano == nullptr) {
            *mensaje = i_mensaje_dato_no_valido(texto, columna);
            return FALSO;
        }
        *nuevoTexto = widestr_copia(booleano);
        return CIERTO;
    }
    case COLUMNA_GENERICA_TM: {
        // The date is parsed as a test and thrown away. The cell keeps the text as given, without
        // reformatting.
        struct tm *fecha = utm_convierte_cadena_a_tm_u(texto);
        if (fecha == nullptr) {
            *mensaje = i_mensaje_dato_no_valido(texto, columna);
            return FALSO;
        }
        utm_libera_tm_arr(&fecha);
        *nuevoTexto = widestr_copia(texto);
        return CIERTO;
    }
    case COLUMNA_CADENA:
    case COLUMNA_CADENA_UNICODE:
        *nuevoTexto = widestr_copia(texto);
        return CIERTO;
    default:
        vst_default_error();
    }
}

// The plain store: it neither validates, nor saves valorTemporal, nor marks the data as changed,
// nor notifies, which is why restoring a value uses it. The cell text goes first because
// i_actualizaDatoCelda is not given the text. When restoring, pass a copy of valorTemporal.
void i_setTextoYDato(Lista_t *lista, ubulong fila, ubulong nColumna, const wchar_t *texto)
{
    vst_assert_no_null(texto);
    i_pon_texto(lista, fila, nColumna, texto);
    i_actualizaDatoCelda(lista, fila, nColumna);
    lista_redibuja_fila(lista, fila);
}

// Validates and stores one cell without showing anything. On FALSO the refused text is still in
// the cell while the item is untouched, so the caller must put valorTemporal back, as
// lista_setTexto does after its message.
UBBOOL i_setTextoCelda(Lista_t *lista, ubulong fila, ubulong nColumna, const wchar_t *texto, UBBOOL porCodigo,
                       wchar_t **mensaje)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(texto);
    vst_assert_no_null(mensaje);
    *mensaje = nullptr;
    const Columna_t *columna = i_columna_de_celda(lista, fila, nColumna);
    i_Texto normalizado(i_normalizaTexto(columna, texto));
    // Must come before the next line, which overwrites the text being saved.
    i_guarda_valor_temporal(lista, i_texto_celda(lista, fila, nColumna));
    // The typed text is placed in the cell before it is validated, so a refused one stays visible
    // behind the message box until the previous text returns.
    i_pon_texto(lista, fila, nColumna, normalizado.get());
    lista_redibuja_fila(lista, fila);
    i_Texto nuevo;
    if (i_validaTextoCelda(normalizado.get(), nuevo.dir(), lista, fila, nColumna, mensaje) == FALSO) {
        vst_assert_no_null(*mensaje);
        return FALSO;
    }
    vst_assert_no_null(nuevo.get());
    if (!i_acepta_al_guardar(columna, nuevo.get())) {
        *mensaje = i_mensaje_dato_no_valido(nuevo.get(), columna);
        return FALSO;
    }
    // Second write of the cell: the normalised typing gives way to the form the validator
    // returned, for example "1" in place of "x".
    i_pon_texto(lista, fila, nColumna, nuevo.get());
    i_actualizaDatoCelda(lista, fila, nColumna);
    lista->datosCambiados = CIERTO;
    lista_redibuja_fila(lista, fila);
    // Comes last because a receiver may destroy the list; nothing after it touches the record. The
    // result is CIERTO even when the reference check inside the notice puts the previous text
    // back.
    i_notificaCambioCelda(lista, fila, nColumna, porCodigo);
    return CIERTO;
}

void i_notificaCambioCelda(Lista_t *lista, ubulong fila, ubulong nColumna, UBBOOL porCodigo)
{
    vst_assert_no_null(lista);
    Componente_t *comp = lista->comp;
    // The column is told first, then the totals are refreshed, then the list's own action runs, so
    // the list's receivers find the totals up to date. The list may die in the first step, hence
    // the check in between.
    i_notifica_columna(lista, fila, nColumna);
    if (!i_vivo(comp))
        return;
    i_lista_actualizaTotales(lista);
    comp_procesaAccion(comp, porCodigo == CIERTO ? 1 : 0);
}

void i_notificaCambioVariasFilas(Lista_t *lista, ubulong nColumna, const ArrULong *filas, UBBOOL porCodigo,
                                 UBBOOL forzarCambioDatos)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(filas);
    // Forcing the data-change processing is reserved for changes made by program; asking for it
    // with a user edit is a caller error.
    if (forzarCambioDatos == CIERTO)
        vst_assert(porCodigo == CIERTO);
    Componente_t *comp = lista->comp;
    // The column is asked for without a row, since these callbacks surround the whole batch and
    // run once each, not once per row.
    const Columna_t *cabecera = i_columna_de_celda(lista, LISTA_NINGUNA, nColumna);
    // The selection is moved from row to row below and put back at the end. The early returns skip
    // that because by then the list no longer exists.
    ubulong filaPrevia = lista->ind_fila_seleccionada;
    ubulong columnaPrevia = lista->ind_columna_seleccionada;
    if (cabecera->callback_notifica_antes_procesar_varias_filas_evt_btn_cabecera != nullptr)
        callback_nousar_lanza_void(cabecera->callback_notifica_antes_procesar_varias_filas_evt_btn_cabecera);
    if (!i_vivo(comp))
        return;
    ubulong num = arr_NumElemsULong(filas);
    for (ubulong i = 0; i < num; i++) {
        ubulong fila = arr_GetULong(filas, i);
        // Tested again for each row because the receivers of an earlier row may have removed rows
        // or changed what is editable.
        if (fila >= i_get_num_filas(lista) || lista_celdaEsEditable(lista, fila, nColumna) == FALSO)
            continue;
        // Receivers that read the selected cell find the one they are being told about.
        lista->ind_fila_seleccionada = fila;
        lista->ind_columna_seleccionada = nColumna;
        i_notifica_columna(lista, fila, nColumna);
        if (!i_vivo(comp))
            return;
        i_lista_actualizaTotales(lista);
    }
    if (cabecera->callback_notifica_tras_procesar_varias_filas_evt_btn_cabecera != nullptr)
        callback_nousar_lanza_void(cabecera->callback_notifica_tras_procesar_varias_filas_evt_btn_cabecera);
    if (!i_vivo(comp))
        return;
    // One action for the whole batch: three changed rows give three column notices and a single
    // list action. The selection still stands on the last notified row while it runs.
    comp_procesaAccion(comp, porCodigo == CIERTO ? 1 : 0);
    if (!i_vivo(comp))
        return;
    lista->ind_fila_seleccionada = filaPrevia;
    lista->ind_columna_seleccionada = columnaPrevia;
    if (forzarCambioDatos == CIERTO)
        vestrol_procesa_cambio_datos(comp);
}

// Gives the row added last its own references. With a single row there is no other row to start
// from, so its texts stay as they are.
void i_asignaNuevasReferencias(Lista_t *lista, ubulong fila)
{
    vst_assert_no_null(lista);
    ubulong n = i_get_num_filas(lista);
    if (n <= 1)
        return;
    lista_fila_t *nueva = lista->ultimaFilaAnadida;
    vst_assert_no_null(nueva);
    const ArrPuntero *enUso = i_lista_filas_en_uso(lista);
    // fila is just a hint: it is used when that position really holds the new row, and otherwise
    // the row is looked up by its pointer.
    ubulong p = fila < n && arr_GetPuntero(enUso, fila) == nueva ? fila : arr_BuscarPuntero(enUso, nueva);
    vst_assert(p != LISTA_NINGUNA);
    // Chooses a neighbour whose references serve as the starting point, never the new row itself.
    // With five rows, a new row at 4 starts from row 3, one at 0 from row 1, and one at 2 from the
    // last, row 4.
    i_ponReferenciasNuevas(lista, p, p == n - 1 ? n - 2 : p == 0 ? 1 : n - 1);
}

void i_ponReferenciasNuevas(Lista_t *lista, ubulong fila, ubulong base)
{
    vst_assert_no_null(lista);
    for (ubulong c = 0; c < lista->num_columnas; c++) {
        if (i_columna_de_celda(lista, fila, c)->esReferencia == FALSO)
            continue;
        /* Every counted row's text counts, the new row's too. No free
         * reference found: the cell keeps the text its item gave. */
        i_Texto libre(nullptr);
        // The text of the base row in the same column is the starting point of the search. The
        // result is stored without validation or change notices.
        if (i_lista_referencias_libre(lista, c, i_texto_celda(lista, base, c), libre.dir()) == CIERTO)
            i_setTextoYDato(lista, fila, c, libre.get());
    }
}

// Flips a check cell and stores it without sending notices; CIERTO tells the caller that there is
// a change to announce. The value before the click is kept in valorTemporal even if the host then
// refuses.
UBBOOL i_lista_conmuta_check(Lista_t *lista, ubulong fila, ubulong nColumna)
{
    vst_assert_no_null(lista);
    if (lista_celdaEsEditable(lista, fila, nColumna) == FALSO)
        return FALSO;
    i_guarda_valor_temporal(lista, i_texto_celda(lista, fila, nColumna));
    const wchar_t *nuevo = lista_celdaGetBool(lista, fila, nColumna) == CIERTO ? L"0" : L"1";
    /* A value the host refuses to keep changes nothing, and the user is told. */
    if (!i_acepta_al_guardar(i_columna_de_celda(lista, fila, nColumna), nuevo)) {
        i_lista_rechazo_al_guardar(lista, fila, nColumna, nuevo);
        return FALSO;
    }
    i_setTextoYDato(lista, fila, nColumna, nuevo);
    lista->datosCambiados = CIERTO;
    return CIERTO;
}

void i_lista_rechazo_al_guardar(Lista_t *lista, ubulong fila, ubulong nColumna, const wchar_t *texto)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(texto);
    const Columna_t *columna = i_columna_de_celda(lista, fila, nColumna);
    // Built before the cell is rewritten, so texto may point at the cell's own text.
    i_Texto mensaje(i_mensaje_dato_no_valido(texto, columna));
    i_actualizaTextoCelda(lista, i_lista_fila(lista, fila), fila, nColumna);
    lista_redibuja_fila(lista, fila);
    // The box comes last: the list may be gone when it closes, and nothing here uses it
    // afterwards.
    dlgavis_aviso_u(i_lista_dialogo(lista), mensaje.get());
}

/* ---------------------------------------------------------------------------
 * Exported
 * ------------------------------------------------------------------------- */

void lista_setTexto(Lista_t *lista, ubulong fila, ubulong nColumna, const wchar_t *texto, UBBOOL porCodigo)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(texto);
    Componente_t *comp = lista->comp;
    // Owns the refusal message until the function ends, including the early return taken when the
    // list dies under the box.
    i_Texto mensaje;
    if (i_setTextoCelda(lista, fila, nColumna, texto, porCodigo, mensaje.dir()) == CIERTO)
        return;
    vst_assert_no_null(mensaje.get());
    dlgavis_aviso_u(i_lista_dialogo(lista), mensaje.get());
    // The row is checked as well as the list, since whatever runs while the box is open may also
    // have removed rows.
    if (!i_vivo(comp) || fila >= i_get_num_filas(lista))
        return;
    vst_assert_no_null(lista->valorTemporal);
    // A private copy, so the text being restored does not depend on valorTemporal staying in place
    // while it is stored.
    i_Texto previo(widestr_copia(lista->valorTemporal));
    i_setTextoYDato(lista, fila, nColumna, previo.get());
}

void lista_setTextoMultipleFilas(Lista_t *lista, const ArrULong *filas, ubulong fila, ubulong nColumna,
                                 const wchar_t *texto, UBBOOL porCodigo)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(filas);
    vst_assert_no_null(texto);
    /* A list that does not edit several rows at once takes none of it. */
    if (lista->conEdicionMultiple == FALSO)
        return;
    Componente_t *comp = lista->comp;
    // The text is normalised and validated once, against the cell at fila, and the outcome is then
    // applied to all the rows given.
    const Columna_t *columna = i_columna_de_celda(lista, fila, nColumna);
    i_Texto normalizado(i_normalizaTexto(columna, texto));
    ubulong actual = lista->ind_fila_seleccionada;
    bool hayActual = actual < i_get_num_filas(lista);
    // There is room for one previous value, so the selected row's is kept; without a selected row,
    // the one of fila.
    i_guarda_valor_temporal(lista, i_texto_celda(lista, hayActual ? actual : fila, nColumna));
    i_Texto nuevo, mensaje;
    UBBOOL aceptado = i_validaTextoCelda(normalizado.get(), nuevo.dir(), lista, fila, nColumna, mensaje.dir());
    if (aceptado == CIERTO)
        vst_assert(nuevo.get() != nullptr && mensaje.get() == nullptr);
    else
        vst_assert(nuevo.get() == nullptr && mensaje.get() != nullptr);
    /* A value the host would refuse to store is refused for every row. */
    if (aceptado == CIERTO && !i_acepta_al_guardar(columna, nuevo.get())) {
        *mensaje.dir() = i_mensaje_dato_no_valido(nuevo.get(), columna);
        aceptado = FALSO;
    }
    if (aceptado == FALSO) {
        dlgavis_aviso_u(i_lista_dialogo(lista), mensaje.get());
        // With no selected row there is nothing to put back. The other rows need no restoring
        // because, unlike in the single-cell edit, no cell is written before the text is accepted.
        if (!i_vivo(comp) || actual >= i_get_num_filas(lista))
            return;
        i_Texto previo(widestr_copia(lista->valorTemporal));
        i_setTextoYDato(lista, actual, nColumna, previo.get());
        return;
    }
    ArrULong *cambiadas = arr_CreaULong(0);
    ubulong num = arr_NumElemsULong(filas);
    // All the rows are stored before any notice is sent, so the receivers of the first row already
    // see the others changed.
    for (ubulong i = 0; i < num && i_vivo(comp); i++) {
        ubulong f = arr_GetULong(filas, i);
        // Rows that are gone, not editable or already hold the text are left out. With rows 2, 5
        // and 7 selected and 5 already holding it, 2 and 7 are written and notified.
        if (f >= i_get_num_filas(lista) || lista_celdaEsEditable(lista, f, nColumna) == FALSO ||
            std::wcscmp(i_texto_celda(lista, f, nColumna), nuevo.get()) == 0)
            continue;
        i_setTextoYDato(lista, f, nColumna, nuevo.get());
        arr_AppendULong(cambiadas, f);
    }
    /* Nothing changed, nothing to tell. */
    if (i_vivo(comp) && arr_NumElemsULong(cambiadas) > 0) {
        // Set before the notices, because the list may not survive them.
        lista->datosCambiados = CIERTO;
        i_notificaCambioVariasFilas(lista, nColumna, cambiadas, porCodigo, FALSO);
    }
    // The array belongs to this function, so it is freed even when the list was destroyed on the
    // way.
    arr_DestruyeULong(&cambiadas);
}

// Acts on the cell selected now, so the selection must still be on the cell whose edit saved the
// value. An edit must have come first, or the assertion fails. The saved value is kept, and no
// notice is sent.
void lista_celdaRestauraValor(Lista_t *lista)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(lista->valorTemporal);
    i_Texto previo(widestr_copia(lista->valorTemporal));
    i_setTextoYDato(lista, lista->ind_fila_seleccionada, lista->ind_columna_seleccionada, previo.get());
}

wchar_t *lista_celdaValorPrevio(const Lista_t *lista)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(lista->valorTemporal);
    // The caller owns this copy and frees it; the list's own value may be replaced by the next
    // edit.
    return widestr_copia(lista->valorTemporal);
}

// Asks from the general to the particular: column, row, cell, the control of an option cell, and
// last the generic column's callback with the item's value. The first refusal ends it, and a
// callback that is not set does not object.
UBBOOL lista_celdaEsEditable(Lista_t *lista, ubulong nFila, ubulong nColumna)
{
    vst_assert_no_null(lista);
    // A row out of range is a caller error here, which is why the loops over several rows compare
    // with the row count before calling.
    vst_assert(nFila < i_get_num_filas(lista));
    vst_assert(nColumna < lista->num_columnas);
    Columna_t *columna = i_columna_de_celda(lista, nFila, nColumna);
    if (columna->esEditable == FALSO)
        return FALSO;
    if (lista->funcFilaEditable != nullptr && lista->funcFilaEditable(lista, nFila, lista->datoFilaEditable) == FALSO)
        return FALSO;
    if (columna->funcCeldaEditable != nullptr &&
        columna->funcCeldaEditable(lista, nFila, columna->datoCeldaEditable) == FALSO)
        return FALSO;
    if (columna->tipoItemCelda == LISTA_COL_TIPO_CAJASEL && columna->funcPonerControl != nullptr &&
        columna->funcPonerControl(lista, nFila, columna->datoPonerControl) == FALSO)
        return FALSO;
    if (columna->offset == i_SIN_OFFSET)
        return CIERTO;
    // The generic kinds share one callback type, so the switch just picks the callback and its
    // data, and a single call at the end serves them all. Kinds not listed leave it null and are
    // editable.
    lista_genEsEditable_t esEditable = nullptr;
    void *dato = nullptr;
    switch (columna->tipoDato) {
    case COLUMNA_GENERICA:
    case COLUMNA_GENERICA_CADENA:
    case COLUMNA_GENERICA_CADENA_UNICODE:
    case COLUMNA_GENERICA_UNICODE:
        // Missing generic data means no objection here, whereas the validators assert that it is
        // present.
        if (columna->datosColumnaGenericaCadena != nullptr) {
            esEditable = columna->datosColumnaGenericaCadena->genEsEditable;
            dato = columna->datosColumnaGenericaCadena->dato;
        }
        break;
    case COLUMNA_GENERICA_DOUBLE:
        if (columna->datosColumnaGenericaDouble != nullptr) {
            esEditable = columna->datosColumnaGenericaDouble->genEsEditable;
            dato = columna->datosColumnaGenericaDouble->dato;
        }
        break;
    case COLUMNA_GENERICA_ULONG:
        if (columna->datosColumnaGenericaULong != nullptr) {
            esEditable = columna->datosColumnaGenericaULong->genEsEditable;
            dato = columna->datosColumnaGenericaULong->dato;
        }
        break;
    case COLUMNA_GENERICA_LONG:
        if (columna->datosColumnaGenericaLong != nullptr) {
            esEditable = columna->datosColumnaGenericaLong->genEsEditable;
            dato = columna->datosColumnaGenericaLong->dato;
        }
        break;
    case COLUMNA_GENERICA_BOOL:
        if (columna->datosColumnaGenericaBool != nullptr) {
            esEditable = columna->datosColumnaGenericaBool->genEsEditable;
            dato = columna->datosColumnaGenericaBool->dato;
        }
        break;
    case COLUMNA_GENERICA_TM:
        if (columna->datosColumnaGenericaTM != nullptr) {
            esEditable = columna->datosColumnaGenericaTM->genEsEditable;
            dato = columna->datosColumnaGenericaTM->dato;
        }
        break;
    default:
        break;
    }
    if (esEditable == nullptr)
        return CIERTO;
    return esEditable(columna_valor_generico(columna, i_lista_fila(lista, nFila)->item), dato);
}

// Checks that a reference cell is neither blank nor repeated. It runs after the new text is
// stored, so a refusal has to undo it: it stops the event chain, tells the user and restores
// valorTemporal. dato must be the column of the cell being checked.
void lista_verifica_referencias_columna(EventoAccion_t *evt, void *dato)
{
    vst_assert_no_null(evt);
    vst_assert_no_null(dato);
    Componente_t *comp = evtaccion_getComponente(evt);
    Lista_t *lista = lista_getLista(comp);
    const Columna_t *columna = static_cast<const Columna_t *>(dato);
    ubulong fila = lista->ind_fila_seleccionada;
    ubulong nColumna = lista->ind_columna_seleccionada;
    // An edit may concern a cell that is not the selected one, so the cell under notice takes
    // precedence over the selection when it belongs to this list.
    if (s_celda_notificada != nullptr && s_celda_notificada->lista == lista) {
        fila = s_celda_notificada->fila;
        nColumna = s_celda_notificada->columna;
    }
    // The column number is tested first so that the lookup is not made with one out of range. A
    // column other than the one in dato means the wrong cell would be checked, and this is treated
    // as an internal error.
    if (!(nColumna < lista->num_columnas) || i_columna_de_celda(lista, fila, nColumna) != columna)
        error_interno("nColumna == lista->ind_columna_seleccionada", VST_LUGAR, __LINE__, 0);
    const lista_fila_t *registro = i_lista_fila(lista, fila);
    const wchar_t *texto = i_texto_celda(lista, fila, nColumna);
    // Holds the message to show, and doubles as the verdict: still null after the two tests means
    // the reference is accepted. Blank is tested first, so two blank cells are reported as blank
    // and not as repeated.
    void (*mensaje)(msglocal_t *) = nullptr;
    if (i_en_blanco(texto))
        mensaje = lista_msg_referencias_en_blanco;
    else if (i_lista_referencias_repetida(lista, registro, nColumna, texto) == CIERTO)
        mensaje = lista_msg_referencias_repetidas;
    if (mensaje == nullptr)
        return;
    // Set before the box opens, so the refusal is already recorded in the event if the list is
    // destroyed meanwhile.
    evtaccion_noContinuarEncadenamiento(evt);
    i_Texto aviso(nousar_msglocal_original_u(mensaje));
    dlgavis_aviso_u(i_lista_dialogo(lista), aviso.get());
    // valorTemporal may be NULL when the check runs without an earlier edit; there is then nothing
    // to restore and the text stays.
    if (!i_vivo(comp) || lista->valorTemporal == nullptr || fila >= i_get_num_filas(lista))
        return;
    i_Texto previo(widestr_copia(lista->valorTemporal));
    i_setTextoYDato(lista, fila, nColumna, previo.get());
}
