// Keeps a list's columns and turns row items into cell texts and back. To fill a cell, the column
// serving it is resolved, the value read from the item, clamped into the column's range, put into
// display units and stored as the row's text. The getters later read numbers back from that text,
// not from the item. Setters used by calculation functions take visible positions, write the text
// first and then bring the item into step with it. Inserting or removing a column must change the
// column array, the display order, each row's cells and the native layer together. Totals and
// references are told around a single text change, or expired once before a bulk one.
#define VST_LUGAR "lista (VESTROL.DLL)"
#include "lists/lista_int.h"
#include "lists/lista_celdas.h"
#include "lists/lista_filtro.h"

#include "core/convers.h"
#include "core/vstassert.h"

#include <vestrol/listarcp.h>
#include <vestrol/rbncelda.h>
#include <vestrol/rcpcolum.h>
#include <vestrol/toolkit_numeros.h>

#include <companions/ubixstr.h>
#include <companions/utm.h>

#include <cfloat>
#include <cmath>

/* Three numberings of a list's columns meet here:
 * - the column index: the place in `columnas` (insertion order); every row
 *   keeps one text per column index, hidden or not;
 * - the display position: the place in `orden_columnas`, which holds column
 *   indices in the order the header shows them;
 * - the visible position: the number of visible columns before a column in
 *   the display order (what calculation functions are given).
 * After every operation `num_columnas` equals the length of `columnas` and
 * `orden_columnas` is a permutation of 0..num_columnas-1. A new column is
 * inserted at a display position; it is the column told to the native layer
 * and filled, whether or not hidden columns stand before that position. */

namespace {

// Row numbers count the rows in use, which are not lista->filas while a filter applies. A number
// taken under one filter state therefore must not be used under another.
lista_fila_t *i_fila_en_uso(const Lista_t *lista, ubulong fila)
{
    ArrPuntero *filas = i_lista_filas_en_uso(lista);
    vst_assert(fila < arr_NumElemsPuntero(filas));
    return arr_GetPunteroST(filas, fila, lista_fila_t);
}

// The text still belongs to the row, so callers that return it or keep it past the next write to
// the cell make a copy first. nColumna is a column index, not a visible position.
const wchar_t *i_texto_celda(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    lista_fila_t *datos = i_fila_en_uso(lista, fila);
    return i_fila_texto(datos, nColumna);
}

/* The text of a shown number of the column: in the column's display unit
 * with its precision and separators. */
wchar_t *i_texto_de_numero(const Columna_t *columna, double valor)
{
    // Values are held in internal units. The conversion must come before the printing, because the
    // precision belongs to the display unit.
    valor = cnv_convierte(CNV_A_PANTALLA, columna->unidades, valor);
    return toolkit_numero_a_cadena_con_precision(valor, columna->precision, columna->conSeparadorMiles,
                                                 columna->unidades);
}

/* The option array of a cell: dameOpciones for the item (a new array, given
 * to *propia to free) or the column's own. */
const ArrCadenaU *i_opciones_de_item(const Columna_t *columna, const void *item, ArrCadenaU **propia)
{
    *propia = nullptr;
    // The column's own array is only lent, so *propia stays NULL and the caller frees nothing.
    // When dameOpciones is given, the answer and *propia are the same array, which must outlive
    // the last use of the answer.
    if (columna->dameOpciones == nullptr)
        return columna->opciones;
    *propia = columna->dameOpciones(item);
    return *propia;
}

/* The text of a drop-down cell for a stored value. With stored values per
 * option, the option storing it (else the undefined option, else the first);
 * otherwise the value is the option index: the undefined index (ULONG_MAX,
 * or 65535 in the low 16 bits) shows nothing, and so does an index beyond the
 * options: the item's value is the host's and never stops the list. */
wchar_t *i_texto_de_opcion(const Columna_t *columna, const void *item, double valor)
{
    // Written as a negated test so that a NaN is caught too, since it fails every comparison. A
    // value of -1 or 4294967296 shows an empty text, and only what fits in 32 bits reaches the
    // cast below.
    if (!(valor >= 0.) || valor > 4294967295.0)
        return widestr_copia(L"");
    ubulong numero = static_cast<ubulong>(valor);
    const ArrULong *correspondencia = columna->correspondencia_id_a_ind_popup_no_correlativo;
    ubulong indice;
    // With stored values {10, 20, ULONG_MAX}, the value 20 gives index 1, and the unknown 30 falls
    // back to index 2, the undefined option. With {10, 20} alone, 30 finds neither and gives index
    // 0.
    if (correspondencia != nullptr) {
        indice = arr_BuscarULong(correspondencia, numero);
        if (indice == UB_ULONG_MAX)
            indice = arr_BuscarULong(correspondencia, UB_ULONG_MAX);
        if (indice == UB_ULONG_MAX)
            indice = 0;
    } else {
        // The low half is tested as well, so 65535 and 131071 (0x1FFFF) both count as undefined
        // and show nothing, while 65534 goes on as an ordinary index.
        if (numero == UB_ULONG_MAX || (numero & 0xFFFFu) == 0xFFFFu)
            return widestr_copia(L"");
        indice = numero;
    }
    ArrCadenaU *propia = nullptr;
    const ArrCadenaU *opciones = i_opciones_de_item(columna, item, &propia);
    const wchar_t *texto = nullptr;
    if (opciones != nullptr && indice < arr_NumElemsCadenaU(opciones))
        texto = arr_GetCadenaU(opciones, indice);
    // The copy has to be made before the item's own option array is destroyed, because texto
    // points into that array.
    wchar_t *resultado = widestr_copia(texto != nullptr ? texto : L"");
    if (propia != nullptr)
        arr_DestruyeCadenaU(&propia);
    return resultado;
}

/* Whether a value of the column shows: not the undefined value, nor a zero
 * the column hides. */
UBBOOL i_valorSeMuestra(const Columna_t *columna, double valor)
{
    // -DBL_MAX is the mark of an undefined value. It is tested ahead of any unit conversion or
    // clamping, which would turn it into an ordinary looking number.
    if (valor == -DBL_MAX)
        return FALSO;
    if (columna->mostrarValoresCero == FALSO && valor == 0.)
        return FALSO;
    return CIERTO;
}

/* The text of a value of a numeric or drop-down cell of row fila; with
 * recortar a number is first clamped into the column's range (registering
 * the range notice). */
wchar_t *i_textoDeValor(Lista_t *lista, ubulong fila, const Columna_t *columna, double valor, UBBOOL recortar)
{
    if (i_valorSeMuestra(columna, valor) == FALSO)
        return widestr_copia(L"");
    // A drop-down value names an option and is no quantity, so it leaves before the clamp and the
    // unit conversion. The item is needed here because dameOpciones may give each item different
    // options.
    if (columna->tipoItemCelda == LISTA_COL_TIPO_CAJASEL)
        return i_texto_de_opcion(columna, i_fila_en_uso(lista, fila)->item, valor);
    if (recortar == CIERTO)
        valor = i_lista_recorta_a_rango(lista, columna, fila, valor);
    return i_texto_de_numero(columna, valor);
}

// Takes over a narrow text the host has just allocated: it is freed here after the conversion, and
// NULL becomes an empty text. The result is always a new wide text for the caller to free.
wchar_t *i_texto_de_ansi(char *texto)
{
    wchar_t *textoU = texto != nullptr ? unicode_convierte_ANSI_a_UNICODE(texto) : widestr_copia(L"");
    ubixstr_destruye(&texto);
    return textoU;
}

// Asks the host's getter for the text, with the address worked out by columna_valor_generico and
// the record's own datum. Each path gives the caller a new text: narrow ones are converted and
// freed, wide ones are passed on as they came, and dates are formatted and then freed. A NULL from
// the host shows as an empty cell.
wchar_t *i_texto_de_generica(Columna_t *columna, lista_item_fila_t *item)
{
    void *valor = columna_valor_generico(columna, item);
    switch (columna->tipoDato) {
    case COLUMNA_GENERICA:
    case COLUMNA_GENERICA_CADENA: {
        const columna_generica_cadena_t *datos = columna->datosColumnaGenericaCadena;
        vst_assert_no_null(datos);
        vst_assert_no_null(datos->genGetDatoCadena);
        return i_texto_de_ansi(datos->genGetDatoCadena(valor, datos->dato));
    }
    case COLUMNA_GENERICA_UNICODE:
    case COLUMNA_GENERICA_CADENA_UNICODE: {
        const columna_generica_cadena_t *datos = columna->datosColumnaGenericaCadena;
        vst_assert_no_null(datos);
        vst_assert_no_null(datos->genGetDatoCadena_u);
        wchar_t *texto = datos->genGetDatoCadena_u(valor, datos->dato);
        return texto != nullptr ? texto : widestr_copia(L"");
    }
    case COLUMNA_GENERICA_TM: {
        const columna_generica_tm_t *datos = columna->datosColumnaGenericaTM;
        vst_assert_no_null(datos);
        struct tm *fecha = datos->genGetDatoTM(valor, datos->dato);
        if (fecha == nullptr)
            return widestr_copia(L"");
        wchar_t *texto = utm_formatea_fecha_segun_modelo_u(
            fecha, datos->conHora == CIERTO ? i_LISTA_MODELO_FECHA_HORA : i_LISTA_MODELO_FECHA);
        utm_libera_tm_arr(&fecha);
        return texto;
    }
    default:
        vst_default_error();
    }
}

/* The text a cell of row fila shows for its item; NULL for a calculated
 * column whose calculation filled the cell itself. */
wchar_t *i_texto_de_item(Lista_t *lista, Columna_t *columna, lista_item_fila_t *item, ubulong fila,
                         ubulong nColumna)
{
    // Without an offset there is no field to read, so this is settled before the data kind is
    // looked at. A calculation function writes its cell through the lista_celdaSet functions.
    if (columna->offset == i_SIN_OFFSET) {
        if (columna->calcDato == nullptr && columna->calcDatoExtra == nullptr)
            return widestr_copia(L""); /* pictures and ribbon cells are drawn, not written */
        // Calculation functions know columns by visible position, as the lista_celdaSet functions
        // expect, so the index is translated here and translated back by lista_getNumeroDeColumna
        // when they write.
        ubulong nVisible = lista_getIndiceColumnaVisible(lista, nColumna);
        void *estructura = columna_estructura(columna, item);
        if (columna->calcDato != nullptr)
            columna->calcDato(lista, fila, nVisible, estructura);
        else
            columna->calcDatoExtra(lista, fila, nVisible, estructura, columna->datoExtra);
        return nullptr;
    }
    // Number kinds set this and leave the switch for the shared clamping and printing below. Text
    // and date kinds return from inside the switch and are never clamped.
    double valor;
    switch (columna->tipoDato) {
    case COLUMNA_USHORT:
        valor = columna_lee_ushort(columna, item);
        break;
    case COLUMNA_ULONG:
        valor = columna_lee_ulong(columna, item);
        break;
    case COLUMNA_LONG:
        valor = columna_lee_long(columna, item);
        break;
    case COLUMNA_DOUBLE:
        valor = columna_lee_double(columna, item);
        break;
    case COLUMNA_BOOL:
        valor = columna_lee_bool(columna, item);
        break;
    case COLUMNA_CODIFICADA: {
        const columna_codificada_t *datos = columna->datosColumnaCodificada;
        vst_assert_no_null(datos);
        // The item stores a code, and the host's function turns it into the number shown. The
        // clamp below therefore works on the decoded number.
        valor = datos->decodifica(columna_lee_ulong(columna, item), datos->dato);
        break;
    }
    case COLUMNA_CADENA: {
        const char *texto = columna_lee_cadena(columna, item);
        return texto != nullptr ? unicode_convierte_ANSI_a_UNICODE(texto) : widestr_copia(L"");
    }
    case COLUMNA_CADENA_UNICODE: {
        const wchar_t *texto = columna_lee_cadena_u(columna, item);
        return widestr_copia(texto != nullptr ? texto : L"");
    }
    case COLUMNA_GENERICA_DOUBLE:
    case COLUMNA_GENERICA_ULONG:
    case COLUMNA_GENERICA_LONG:
    case COLUMNA_GENERICA_BOOL:
        valor = i_lista_lee_generico(columna, item);
        break;
    default:
        return i_texto_de_generica(columna, item);
    }
    // Item and cell are kept in agreement: with a range of 0 to 100 and a precision of 1, a stored
    // 250 shows as 100 and 100 is offered back to the item. The final call passes FALSO so that
    // the same value does not go through the clamp twice.
    double mostrado = i_lista_recorta_a_rango(lista, columna, fila, valor);
    if (mostrado != valor)
        i_lista_guarda_recortado(columna, item, mostrado);
    return i_textoDeValor(lista, fila, columna, mostrado, FALSO); /* clamped above */
}

/* A validator's message is the host's new text: the list has nothing to
 * show it on here, and frees it. */
void i_libera_mensaje(char **mensaje) { ubixstr_destruye(mensaje); }
void i_libera_mensaje(wchar_t **mensaje) { widestr_destruye(mensaje); }

// Deduces the message type, char or wchar_t, from the validator's signature, so that one template
// serves records of both sorts. Starting from NULL leaves a defined pointer to free when the
// validator writes no message.
template <typename T, typename M>
M *i_mensaje_nulo(UBBOOL (*)(T, void *, M **))
{
    return nullptr;
}

/* Stores a value set by program into the item through a generic column's
 * record: its validator (when given) must accept it. */
template <typename R, typename T>
void i_guarda_generica(Columna_t *columna, const R *datos, void *item, T valor)
{
    vst_assert_no_null(datos);
    // The address is worked out before validating, but nothing is written until the validator
    // accepts. A refusal returns with the item untouched, even though the cell's text has already
    // been changed by the caller.
    void *lugar = columna_valor_generico(columna, item);
    if (datos->genValidaDato != nullptr) {
        auto *mensaje = i_mensaje_nulo(datos->genValidaDato);
        UBBOOL aceptado = datos->genValidaDato(valor, datos->dato, &mensaje);
        i_libera_mensaje(&mensaje);
        if (aceptado == FALSO)
            return;
    }
    datos->genSet(lugar, datos->dato, valor);
}

/* Puts a text into a cell (and redraws its row). */
void i_pon_texto(Lista_t *lista, ubulong fila, lista_fila_t *datos, ubulong nColumna, wchar_t **texto)
{
    // The two calls before the write need the old text still in the cell, and the two after it
    // need the new one. Keep all four around the write, or totals and references would be updated
    // from the wrong text. The caller's text is taken over and freed here.
    i_lista_totales_antes_celda(lista, datos, fila, nColumna);
    i_lista_referencias_antes_texto(lista, datos, nColumna);
    i_fila_pon_texto(datos, nColumna, *texto);
    i_lista_referencias_tras_texto(lista, datos, nColumna);
    i_lista_totales_tras_celda(lista, datos, fila, nColumna);
    widestr_destruye(texto);
    lista_redibuja_fila(lista, fila);
}

/* Puts the text of a value (internal units, clamped into the range) into
 * the cell; the column must be of one of the two kinds. */
void i_ponTextoNumerico(Lista_t *lista, ubulong fila, ubulong nColumna, double valor, ubulong tipo,
                        ubulong tipoGenerico, const char *condicion)
{
    const Columna_t *columna = i_columna_de_celda(lista, fila, nColumna);
    // The kind is checked before the cell is touched, so a setter used on the wrong kind of column
    // stops with the caller's own condition as the message and leaves the text as it was.
    if (columna->tipoDato != tipo && columna->tipoDato != tipoGenerico)
        error_interno(condicion, VST_LUGAR, __LINE__, 0);
    wchar_t *texto = i_textoDeValor(lista, fila, columna, valor, CIERTO);
    i_pon_texto(lista, fila, i_fila_en_uso(lista, fila), nColumna, &texto);
}

/* The value (in internal units) set into a cell by program: its text, then
 * the item's field or the generic column's setter. Calculated columns keep
 * nothing in the item. */
void i_pon_numero_en_celda(Lista_t *lista, ubulong fila, ubulong nVisible, double valor, ubulong tipo,
                           ubulong tipoGenerico, const char *condicion)
{
    vst_assert_no_null(lista);
    ubulong nColumna = lista_getNumeroDeColumna(lista, nVisible);
    // The text goes in first because the value stored in the item is read back from it further
    // down. The column is looked up again afterwards, since this function needs it writable.
    i_ponTextoNumerico(lista, fila, nColumna, valor, tipo, tipoGenerico, condicion);
    Columna_t *columna = i_columna_de_celda(lista, fila, nColumna);
    lista_fila_t *datos = i_fila_en_uso(lista, fila);
    // Calculation functions end here: their columns have no field, so the text just written is the
    // only place where the result is kept.
    if (columna->offset == i_SIN_OFFSET)
        return;
    /* The item holds what the cell shows (rounded to the precision). */
    if (valor != -DBL_MAX)
        valor = i_lista_valor_de_celda(lista, fila, nColumna);
    switch (columna->tipoDato) {
    case COLUMNA_BOOL:
        columna_escribe_bool(columna, datos->item, valor != 0. ? CIERTO : FALSO);
        break;
    case COLUMNA_ULONG:
        columna_escribe_ulong(columna, datos->item, static_cast<ubulong>(valor));
        break;
    case COLUMNA_LONG:
        columna_escribe_long(columna, datos->item, static_cast<ublong>(valor));
        break;
    case COLUMNA_DOUBLE:
        columna_escribe_double(columna, datos->item, valor);
        break;
    case COLUMNA_GENERICA_BOOL:
        i_guarda_generica(columna, columna->datosColumnaGenericaBool, datos->item,
                          static_cast<UBBOOL>(valor != 0. ? CIERTO : FALSO));
        break;
    case COLUMNA_GENERICA_ULONG:
        i_guarda_generica(columna, columna->datosColumnaGenericaULong, datos->item, static_cast<ubulong>(valor));
        break;
    case COLUMNA_GENERICA_LONG:
        i_guarda_generica(columna, columna->datosColumnaGenericaLong, datos->item, static_cast<ublong>(valor));
        break;
    case COLUMNA_GENERICA_DOUBLE:
        i_guarda_generica(columna, columna->datosColumnaGenericaDouble, datos->item, valor);
        break;
    default:
        vst_default_error();
    }
}

/* A text set by program: the cell's text, then the item (a copy at the
 * offset, or the generic column's validator and setter, after which the cell
 * shows what the host keeps, stored or refused). */
void i_pon_texto_en_celda(Lista_t *lista, ubulong fila, ubulong nVisible, const wchar_t *valor)
{
    vst_assert_no_null(lista);
    // Callers give a visible position, while the row's cells and the column array go by column
    // index. Hiding or reordering columns changes this mapping, so the index must be worked out
    // anew on each call.
    ubulong nColumna = lista_getNumeroDeColumna(lista, nVisible);
    Columna_t *columna = i_columna_de_celda(lista, fila, nColumna);
    if (columna_es_tipo_texto(columna->tipoDato) == FALSO)
        error_interno("columna_es_tipo_texto(columna->tipoDato)", VST_LUGAR, __LINE__, 0);
    const wchar_t *texto = valor != nullptr ? valor : L"";
    lista_fila_t *datos = i_fila_en_uso(lista, fila);
    // i_pon_texto frees what it is given, so it gets a copy. The original is still needed below
    // for the conversion, the validator and the setter.
    wchar_t *copia = widestr_copia(texto);
    i_pon_texto(lista, fila, datos, nColumna, &copia);
    if (columna->offset == i_SIN_OFFSET)
        return;
    switch (columna->tipoDato) {
    case COLUMNA_CADENA: {
        char *ansi = unicode_UNICODE_a_ANSI(texto);
        columna_escribe_cadena(columna, datos->item, ansi);
        ubixstr_destruye(&ansi);
        return;
    }
    case COLUMNA_CADENA_UNICODE:
        columna_escribe_cadena_u(columna, datos->item, texto);
        return;
    default:
        break;
    }
    const columna_generica_cadena_t *generica = columna->datosColumnaGenericaCadena;
    vst_assert_no_null(generica);
    void *lugar = columna_valor_generico(columna, datos->item);
    char *ansi = unicode_UNICODE_a_ANSI(texto);
    UBBOOL aceptado = CIERTO;
    // At most one validator is asked, the narrow one first if both are set. Without a validator
    // the text is accepted. A message is freed whatever the answer.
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
        if (columna->tipoDato == COLUMNA_GENERICA || columna->tipoDato == COLUMNA_GENERICA_CADENA) {
            vst_assert_no_null(generica->genSetDatoCadena);
            generica->genSetDatoCadena(lugar, generica->dato, ansi);
        } else {
            vst_assert_no_null(generica->genSetDatoCadena_u);
            generica->genSetDatoCadena_u(lugar, generica->dato, texto);
        }
    }
    ubixstr_destruye(&ansi);
    // The host may shorten, reformat or refuse the text, so the cell is filled again from the
    // item. After a refusal this puts the old text back in place of the one written above.
    wchar_t *guardado = i_texto_de_generica(columna, datos->item);
    i_pon_texto(lista, fila, datos, nColumna, &guardado);
}

/* Fills the column's text of every row, all rows whatever the filter (which
 * is suspended meanwhile, so that a calculation's row numbers name all rows).
 * A hidden column keeps its texts. */
void i_calcula_celdas_columna(Lista_t *lista, ubulong nColumna)
{
    Columna_t *columna = arr_GetPunteroST(lista->columnas, nColumna, Columna_t);
    if (columna->esVisible == FALSO)
        return;
    // The destructor puts the earlier filter state back on every way out of the function,
    // including an exception from a host callback. The former value is kept rather than assuming
    // FALSO, so a call made while the filter is already suspended does not switch it on again.
    struct Filtro {
        Lista_t *lista;
        UBBOOL suspendido;
        ~Filtro() { lista->filtro_suspendido = suspendido; }
    } filtro{lista, lista->filtro_suspendido};
    lista->filtro_suspendido = CIERTO;
    // Totals and references are expired once for the whole column, which is why the loop below
    // stores its texts directly, without the calls around each cell that i_pon_texto makes.
    i_lista_totales_caducan(lista);
    i_lista_referencias_caducan(lista);
    ubulong num = arr_NumElemsPuntero(lista->filas);
    for (ubulong i = 0; i < num; i++) {
        lista_fila_t *fila = arr_GetPunteroST(lista->filas, i, lista_fila_t);
        // The column is resolved again for each row, because an alternative column may serve the
        // cell in some rows and not in others. The text is still stored under the base column's
        // index.
        wchar_t *texto = i_texto_de_item(lista, i_columna_de_celda(lista, i, nColumna), fila->item, i, nColumna);
        if (texto == nullptr)
            continue;
        i_fila_pon_texto(fila, nColumna, texto);
        widestr_destruye(&texto);
    }
}

// Hidden columns count here too, unlike in lista_hay_columnas_visibles_redimensionables. A hidden
// proportional column is therefore enough to keep lista_columnaInserta from choosing another.
bool i_hay_columna_proporcional(const Lista_t *lista)
{
    for (ubulong i = 0; i < lista->num_columnas; i++)
        if (arr_GetPunteroST(lista->columnas, i, Columna_t)->redimensionableEnProporcion == CIERTO)
            return true;
    return false;
}

// Shared by the numeric getters: the number comes from the cell's text, so it is what the user
// sees, at the column's precision, and not what the item may hold. The two kinds name the plain
// and the generic column that the calling getter accepts.
double i_valor_ext(const Lista_t *lista, ubulong fila, ubulong nColumna, ubulong tipoDato1, ubulong tipoDato2)
{
    vst_assert_no_null(lista);
    vst_assert(nColumna < lista->num_columnas);
    const Columna_t *columna = i_columna_de_celda(lista, fila, nColumna);
    double valor = 0.;
    /* A text that is no number never reaches a numeric cell through the
     * library; should one be there, it reads as 0 rather than stopping. */
    if (columna_lee_numero_de_texto(columna, i_texto_celda(lista, fila, nColumna), tipoDato1, tipoDato2, &valor) ==
        FALSO)
        valor = 0.;
    return valor;
}

// Cuts off the fraction and gives a 64-bit pattern from which the unsigned getters keep the low
// bits. A negative number goes through the signed type first, since converting it straight to
// unsigned is undefined in C++: -1 becomes all ones.
uint64_t i_trunca_64(double valor)
{
    double t = std::trunc(valor);
    // Beyond the 64-bit limits no cast is defined, so the result is 0. The upper constant rounds
    // to 2 to the 64th as a double, and the greater-or-equal test excludes that value as well.
    if (t >= 18446744073709551615.0 || t <= -9223372036854775808.0)
        return 0;
    return t < 0 ? static_cast<uint64_t>(static_cast<int64_t>(t)) : static_cast<uint64_t>(t);
}

// Holds to the nearest limit instead of wrapping as the unsigned getters do: 3000000000 gives
// 2147483647. The fraction is dropped toward zero, so -2.9 gives -2.
ublong i_trunca_32(double valor)
{
    double t = std::trunc(valor);
    if (t > 2147483647.0)
        return UB_LONG_MAX;
    if (t < -2147483648.0)
        return static_cast<ublong>(-2147483647 - 1);
    return static_cast<ublong>(t);
}

// What a title click carries through the receiver walk, whose event is an untyped pointer. It
// lives on the stack of lista_lanzaReceptorTituloColumna, so it is valid only while the walk runs.
struct i_clic_titulo_t {
    Lista_t *lista;
    ubulong nColumna;
};

// Adapter between the untyped receiver walk and column receivers: it restores both types and
// passes on the list and the column index. Its cast of evt must match what
// lista_lanzaReceptorTituloColumna sends.
UBBOOL i_lanza_receptor_titulo(void *receptor, void *evt)
{
    const i_clic_titulo_t *clic = static_cast<const i_clic_titulo_t *>(evt);
    rcpcolum_lanza(static_cast<ReceptorColumna_t *>(receptor), clic->lista, clic->nColumna);
    return CIERTO;
}

} // namespace

// Brings one cell up to date from its item, clamping included. A hidden column is left alone and
// is refilled when lista_columnaSetVisible shows it. A calculated column returns NULL after its
// function has written the cell, so there is nothing more to store. Unlike i_pon_texto, it does
// not ask for the row to be redrawn.
void i_actualizaTextoCelda(Lista_t *lista, lista_fila_t *datos, ubulong fila, ubulong nColumna)
{
    vst_assert_no_null(datos);
    Columna_t *columna = i_columna_de_celda(lista, fila, nColumna);
    if (columna->esVisible == FALSO)
        return;
    wchar_t *texto = i_texto_de_item(lista, columna, datos->item, fila, nColumna);
    if (texto == nullptr)
        return;
    i_lista_totales_antes_celda(lista, datos, fila, nColumna);
    i_lista_referencias_antes_texto(lista, datos, nColumna);
    i_fila_pon_texto(datos, nColumna, texto);
    i_lista_referencias_tras_texto(lista, datos, nColumna);
    i_lista_totales_tras_celda(lista, datos, fila, nColumna);
    widestr_destruye(&texto);
}

// Finds the column that rules one cell: the base column at this index, or the alternative chosen
// for this row. Use it for whatever depends on the row, such as kind, options or button, and
// lista_getColumna for what belongs to the whole column. The cell's text index is nColumna in both
// cases.
Columna_t *i_columna_de_celda(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    vst_assert_no_null(lista);
    vst_assert(nColumna < lista->num_columnas);
    Columna_t *columna = arr_GetPunteroST(lista->columnas, nColumna, Columna_t);
    return i_listalt_columna_de_celda(lista, fila, columna);
}

/* ---- Looking up ---- */

Columna_t *lista_getColumna(const Lista_t *lista, ubulong nColumna)
{
    vst_assert_no_null(lista);
    vst_assert(nColumna < lista->num_columnas);
    return arr_GetPunteroST(lista->columnas, nColumna, Columna_t);
}

// Compares pointers and gives the column index, or UB_ULONG_MAX when the column is not in the
// list. An alternative column is not in this array, so it is not found either.
ubulong lista_busca_columna(const Lista_t *lista, const Columna_t *columna)
{
    vst_assert_no_null(lista);
    return arr_BuscarPunteroConTipo(lista->columnas, columna, const Columna_t);
}

ubulong lista_datoColumna(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    vst_assert_no_null(lista);
    vst_assert(nColumna < lista->num_columnas);
    return i_columna_de_celda(lista, fila, nColumna)->tipoDato;
}

/* ---- Numbering ---- */

ubulong lista_getIndiceColumnaVisible(const Lista_t *lista, ubulong nColumna)
{
    // Walks the display order up to the column and counts the visible ones. With the order {2, 0,
    // 1} and column 0 hidden, column 1 has display position 2 but visible position 1. A hidden
    // column gets the position of the next visible column after it, so the answer does not tell
    // whether the column itself shows.
    vst_assert_no_null(lista);
    ubulong posicion = arr_BuscarULong(lista->orden_columnas, nColumna);
    vst_assert(posicion != UB_ULONG_MAX);
    ubulong visibles = 0;
    for (ubulong i = 0; i < posicion; i++) {
        ubulong indice = arr_GetULong(lista->orden_columnas, i);
        if (arr_GetPunteroST(lista->columnas, indice, Columna_t)->esVisible == CIERTO)
            visibles++;
    }
    return visibles;
}

// The inverse of lista_getIndiceColumnaVisible for visible columns. With the order {2, 0, 1} and
// column 0 hidden, position 0 gives column 2 and position 1 gives column 1.
ubulong lista_getNumeroDeColumna(const Lista_t *lista, ubulong nVisible)
{
    vst_assert_no_null(lista);
    ubulong visibles = 0;
    ubulong num = arr_NumElemsULong(lista->orden_columnas);
    for (ubulong i = 0; i < num; i++) {
        ubulong indice = arr_GetULong(lista->orden_columnas, i);
        if (arr_GetPunteroST(lista->columnas, indice, Columna_t)->esVisible == CIERTO) {
            if (visibles == nVisible)
                return indice;
            visibles++;
        }
    }
    // A position at or beyond the number of visible columns names no column, and the call stops
    // here instead of returning an index.
    vst_error();
}

// Counted anew at each call rather than kept in a field, so changes to esVisible need no
// bookkeeping. Valid visible positions run from 0 to this number less one.
ubulong lista_getNumColumnasVisibles(const Lista_t *lista)
{
    vst_assert_no_null(lista);
    ubulong visibles = 0;
    for (ubulong i = 0; i < lista->num_columnas; i++)
        if (arr_GetPunteroST(lista->columnas, i, Columna_t)->esVisible == CIERTO)
            visibles++;
    return visibles;
}

/* ---- Adding and removing ---- */

void lista_columnaInserta(Lista_t *lista, Columna_t *columna, ubulong pos)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(columna);
    if (pos == UB_ULONG_MAX)
        error_interno("pos != ULONG_MAX", VST_LUGAR, __LINE__, 0);
    i_chequea_tipo_columna(lista->tipoDatos, columna);
    // These checks come before any change, so a column that is refused for its place or for being
    // in the list already leaves the list as it was. A position equal to the number of columns is
    // allowed and means the end.
    vst_assert(lista->num_columnas == arr_NumElemsPuntero(lista->columnas));
    vst_assert(arr_BuscarPunteroConTipo(lista->columnas, columna, Columna_t) == UB_ULONG_MAX);
    vst_assert(pos <= lista->num_columnas);
    /* An alternative belongs to its base column, which destroys it. */
    if (columna->es_alternativa_de_base != FALSO)
        error_interno("columna->es_alternativa_de_base == FALSO", VST_LUGAR, __LINE__, 0);
    columna->en_lista = CIERTO;

    // The new index is the old count, so existing columns keep their indices and only the display
    // order shifts. Inserting at position 1 into the order {0, 1, 2} gives {0, 3, 1, 2}.
    ubulong indice_columna = lista->num_columnas;
    arr_AppendPunteroConTipo(lista->columnas, columna, Columna_t);
    arr_InsertaULong(lista->orden_columnas, pos, indice_columna);
    lista->num_columnas++;
    i_lista_referencias_caducan(lista);
    ubulong numFilas = arr_NumElemsPuntero(lista->filas);
    // Each row gets its cell at the end, matching the index just given. This covers all rows, not
    // only those the filter shows, and must precede the fill, which writes into these cells.
    for (ubulong i = 0; i < numFilas; i++)
        {
        lista_fila_t *fila = arr_GetPunteroST(lista->filas, i, lista_fila_t);
        i_fila_inserta_celda(fila, i_fila_num_celdas(fila));
    }

    // A list that is not editable passes that on to its columns at insertion. A later
    // lista_columnaSetEditable on the column is not checked against the list.
    if (lista->esListaEditable == FALSO)
        columna->esEditable = FALSO;
    // The native column is made before the texts are worked out, because a calculation function
    // writes through the lista_celdaSet functions, which ask for rows to be redrawn.
    i_lista_impl_insertaColumna(lista, columna, indice_columna);
    i_calcula_celdas_columna(lista, indice_columna);

    // The first plain narrow-text column takes up the spare width when no other column does. Other
    // kinds, COLUMNA_CADENA_UNICODE among them, are never chosen on their own and need
    // lista_columnaOrganiza or lista_anyadeColumnaVariable.
    if (columna->tipoDato == COLUMNA_CADENA && !i_hay_columna_proporcional(lista)) {
        columna->redimensionableEnProporcion = CIERTO;
        lista_reorganizaColumnas(lista);
    }
    // The header grows to the tallest title inserted. Neither a shorter title nor removing a
    // column brings this number down here.
    ubulong lineas = columna_num_lineas_titulo(columna);
    if (lista->num_lineas_cabecera < lineas)
        lista->num_lineas_cabecera = lineas;
}

void lista_columnaAnade(Lista_t *lista, Columna_t *columna)
{
    vst_assert_no_null(lista);
    lista_columnaInserta(lista, columna, lista->num_columnas);
}

// Takes a column out of every structure and destroys it, so pointers to it are dead afterwards.
// Indices above nColumna drop by one, which callers holding such indices must allow for. Returns
// the number of columns left.
ubulong lista_columnaBorrar(Lista_t *lista, ubulong nColumna)
{
    vst_assert_no_null(lista);
    vst_assert(lista->esListaEditable == CIERTO);
    ubulong num_columnas = arr_NumElemsPuntero(lista->columnas);
    vst_assert(lista->num_columnas == num_columnas);
    vst_assert(lista->num_columnas > 0);
    vst_assert(nColumna < lista->num_columnas);

    // Totals and references are expired while the cells are still in place, as the removal shifts
    // the texts of all later columns to a lower index.
    i_lista_totales_caducan(lista);
    i_lista_referencias_caducan(lista);
    ubulong numFilas = arr_NumElemsPuntero(lista->filas);
    for (ubulong i = 0; i < numFilas; i++)
        i_fila_quita_celda(arr_GetPunteroST(lista->filas, i, lista_fila_t), nColumna);
    i_lista_impl_quitaColumna(lista, nColumna);

    // The pointer is taken out of the array before the column is destroyed, so the array does not
    // hold a dead column.
    Columna_t *columna = arr_GetPunteroST(lista->columnas, nColumna, Columna_t);
    arr_BorrarPuntero(lista->columnas, nColumna);
    i_destruye_columna(&columna);
    ubulong posicion = arr_BuscarULong(lista->orden_columnas, nColumna);
    vst_assert(posicion != UB_ULONG_MAX);
    arr_BorrarULong(lista->orden_columnas, posicion);
    ubulong numOrden = arr_NumElemsULong(lista->orden_columnas);
    // Closes the gap in the numbering so that the order stays a permutation. Removing column 0
    // from the order {2, 0, 1} leaves {2, 1}, and lowering the indices above 0 gives {1, 0}.
    for (ubulong i = 0; i < numOrden; i++) {
        ubulong indice = arr_GetULong(lista->orden_columnas, i);
        if (indice > nColumna)
            arr_SetULong(lista->orden_columnas, i, indice - 1);
    }
    /* The current cell must keep naming a column that exists. */
    if (lista->ind_columna_seleccionada != UB_ULONG_MAX) {
        // num_columnas still includes the removed column here, so more than 1 means that at least
        // one remains. Then the selection moves to index 0, otherwise to none. With column 1
        // removed, a selection on column 2 becomes 1.
        if (lista->ind_columna_seleccionada == nColumna)
            lista->ind_columna_seleccionada = lista->num_columnas > 1 ? 0 : UB_ULONG_MAX;
        else if (lista->ind_columna_seleccionada > nColumna)
            lista->ind_columna_seleccionada--;
    }
    /* The remembered sort keeps naming the same column, or none. */
    if (lista->columna_ordenada != UB_ULONG_MAX) {
        if (lista->columna_ordenada == nColumna)
            lista->columna_ordenada = UB_ULONG_MAX;
        else if (lista->columna_ordenada > nColumna)
            lista->columna_ordenada--;
    }
    // The count goes down last, because the selection rule above is written for the old number.
    lista->num_columnas--;
    return lista->num_columnas;
}

/* ---- Cell and column read-out ---- */

double lista_getValorExtDouble(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    return i_valor_ext(lista, fila, nColumna, COLUMNA_DOUBLE, COLUMNA_GENERICA_DOUBLE);
}

// Values outside the 32-bit range stop at the nearest limit, unlike in the unsigned getters, where
// they wrap.
ublong lista_getValorExtLong(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    return i_trunca_32(i_valor_ext(lista, fila, nColumna, COLUMNA_LONG, COLUMNA_GENERICA_LONG));
}

// Keeps the low 32 bits of the truncated number: 5000000000 gives 705032704 and -1 gives
// 4294967295.
ubulong lista_getValorExtULong(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    return static_cast<ubulong>(
        i_trunca_64(i_valor_ext(lista, fila, nColumna, COLUMNA_ULONG, COLUMNA_GENERICA_ULONG)) & 0xFFFFFFFFu);
}

// Keeps the low 16 bits, so 70000 gives 4464. There is no generic kind for this size, which is why
// the same kind is passed twice.
unsigned short lista_getValorExtUShort(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    return static_cast<unsigned short>(
        i_trunca_64(i_valor_ext(lista, fila, nColumna, COLUMNA_USHORT, COLUMNA_USHORT)) & 0xFFFFu);
}

UBBOOL lista_getValorExtBool(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    return static_cast<UBBOOL>(i_trunca_32(i_valor_ext(lista, fila, nColumna, COLUMNA_BOOL, COLUMNA_GENERICA_BOOL)));
}

// Gives a new narrow text converted from the wide cell text, for the caller to free. Characters
// that the ANSI code page lacks do not survive, so lista_getCadenaExt_u is the one that keeps the
// text whole.
char *lista_getCadenaExt(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    vst_assert_no_null(lista);
    vst_assert(nColumna < lista->num_columnas);
    return unicode_UNICODE_a_ANSI(i_texto_celda(lista, fila, nColumna));
}

wchar_t *lista_getCadenaExt_u(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    vst_assert_no_null(lista);
    vst_assert(nColumna < lista->num_columnas);
    return widestr_copia(i_texto_celda(lista, fila, nColumna));
}

// Gathers the texts of the rows in use, in their current order, so entry i belongs to row i only
// under the same filter and order. The array is new and is the caller's to destroy; without rows
// it is empty.
ArrCadena *lista_getCadenasColumna(const Lista_t *lista, ubulong nColumna)
{
    vst_assert_no_null(lista);
    if (!(nColumna < lista->num_columnas))
        error_interno("columna < lista->num_columnas", VST_LUGAR, __LINE__, 0);
    ubulong num = i_get_num_filas(lista);
    ArrCadena *textos = arr_CreaCadena(0);
    for (ubulong i = 0; i < num; i++) {
        char *texto = unicode_UNICODE_a_ANSI(i_texto_celda(lista, i, nColumna));
        arr_AppendCadena(textos, texto);
        ubixstr_destruye(&texto);
    }
    return textos;
}

ArrCadenaU *lista_getCadenasUColumna(const Lista_t *lista, ubulong nColumna)
{
    vst_assert_no_null(lista);
    if (!(nColumna < lista->num_columnas))
        error_interno("columna < lista->num_columnas", VST_LUGAR, __LINE__, 0);
    ubulong num = i_get_num_filas(lista);
    ArrCadenaU *textos = arr_CreaCadenaU(0);
    for (ubulong i = 0; i < num; i++)
        arr_AppendCadenaU(textos, i_texto_celda(lista, i, nColumna));
    return textos;
}

// Reads the base column, so an alternative serving some rows may have other values. Each of the
// three outputs is required.
void lista_getDatosDeColumna(const Lista_t *lista, ubulong nColumna, double *precision, ubulong *unidades,
                             UBBOOL *conSeparadorMiles)
{
    const Columna_t *columna = lista_getColumna(lista, nColumna);
    vst_assert_no_null(precision);
    vst_assert_no_null(unidades);
    vst_assert_no_null(conSeparadorMiles);
    *precision = columna->precision;
    *unidades = columna->unidades;
    *conSeparadorMiles = columna->conSeparadorMiles;
}

// Turns the column's precision back into a count of decimals, the reverse of
// lista_columnaCambiaDecimales, so 0.01 stands for two decimals. Only the two double kinds are
// accepted.
unsigned short lista_getDecimalesDeColumna(const Lista_t *lista, ubulong nColumna)
{
    const Columna_t *columna = lista_getColumna(lista, nColumna);
    vst_assert(columna->tipoDato == COLUMNA_DOUBLE || columna->tipoDato == COLUMNA_GENERICA_DOUBLE);
    return toolkit_decimalesDePrecision(columna->precision);
}

UBBOOL lista_columnaTieneTotales(const Lista_t *lista, ubulong nColumna)
{
    return lista_getColumna(lista, nColumna)->conTotales;
}

// Tells the title receivers of the base column about a click, passing the list and the column
// index. With no receivers it returns at once.
void lista_lanzaReceptorTituloColumna(Lista_t *lista, ubulong nColumna)
{
    Columna_t *columna = lista_getColumna(lista, nColumna);
    ListaReceptores_t *receptores = columna->receptoresTitulo;
    if (listarcp_hayReceptores2(receptores) == FALSO)
        return;
    /* The receiver list's own walk, so that a receiver may remove receivers
     * or destroy the list meanwhile. */
    i_clic_titulo_t clic = {lista, nColumna};
    // After this call nothing here reads the list or the column again, since a receiver may have
    // destroyed them. Any code added below must keep to that.
    listarcp_enviaEvento2(lista->comp, receptores, &clic, i_lanza_receptor_titulo, nullptr);
}

// Goes through the numeric path as 1 or 0. Only CIERTO counts as true, so another nonzero value is
// stored as 0.
void lista_celdaSetBool(Lista_t *lista, ubulong fila, ubulong nVisible, UBBOOL valor)
{
    i_pon_numero_en_celda(lista, fila, nVisible, valor == CIERTO ? 1. : 0., COLUMNA_BOOL, COLUMNA_GENERICA_BOOL,
                          "columna->tipoDato == COLUMNA_BOOL || columna->tipoDato == COLUMNA_GENERICA_BOOL");
}

void lista_celdaSetULong(Lista_t *lista, ubulong fila, ubulong nVisible, ubulong valor)
{
    i_pon_numero_en_celda(lista, fila, nVisible, valor, COLUMNA_ULONG, COLUMNA_GENERICA_ULONG,
                          "columna->tipoDato == COLUMNA_ULONG || columna->tipoDato == COLUMNA_GENERICA_ULONG");
}

void lista_celdaSetDouble(Lista_t *lista, ubulong fila, ubulong nVisible, double valor)
{
    i_pon_numero_en_celda(lista, fila, nVisible, valor, COLUMNA_DOUBLE, COLUMNA_GENERICA_DOUBLE,
                          "columna->tipoDato == COLUMNA_DOUBLE || columna->tipoDato == COLUMNA_GENERICA_DOUBLE");
}

void lista_celdaSetLong(Lista_t *lista, ubulong fila, ubulong nVisible, ublong valor)
{
    i_pon_numero_en_celda(lista, fila, nVisible, valor, COLUMNA_LONG, COLUMNA_GENERICA_LONG,
                          "columna->tipoDato == COLUMNA_LONG || columna->tipoDato == COLUMNA_GENERICA_LONG");
}

void lista_celdaSetCadenaU(Lista_t *lista, ubulong fila, ubulong nVisible, const wchar_t *valor)
{
    i_pon_texto_en_celda(lista, fila, nVisible, valor);
}

// Converts to wide and uses the common path. A NULL stays NULL through the conversion and clears
// the cell there. The local struct frees the converted text on every way out, even by an exception
// from a host callback.
void lista_celdaSetCadena(Lista_t *lista, ubulong fila, ubulong nVisible, const char *valor)
{
    struct Texto {
        wchar_t *texto;
        ~Texto() { widestr_destruye(&texto); }
    } texto{valor != nullptr ? unicode_convierte_ANSI_a_UNICODE(valor) : nullptr};
    i_pon_texto_en_celda(lista, fila, nVisible, texto.texto);
}

/* ---- Item types, first-column icons, width options ---- */

void i_chequea_tipo_item(const Lista_t *lista, const char *tipo)
{
    vst_assert_no_null(lista);
    i_chequea_tipo_item_nombre(lista->tipoDatos, tipo);
}

// Gives the list its icon column, kept apart from the ordinary ones: it takes no column index and
// no cell in the rows. It can be set once only. The item type is checked before anything is
// created, because the offset is meaningful only for that type.
UBBOOL lista_nousar_columnaIcono(Lista_t *lista, ubulong tipo, const char *tipoDatos, uint64_t offset,
                                 void *(*dameEstructura)(void *item), callback_t **dameIndice, callback_t **dameImagen)
{
    vst_assert_no_null(lista);
    if (lista->columna1Iconos != nullptr)
        error_interno("lista->columna1Iconos == NULL", VST_LUGAR, __LINE__, 0);
    i_chequea_tipo_item(lista, tipoDatos);
    lista->columna1Iconos = i_crea_columna_aux(tipo, offset, dameEstructura, dameIndice, dameImagen, FALSO);
    lista->icono_en_primera_columna = CIERTO;
    return CIERTO;
}

// Stores the settings without measuring or arranging anything. The limit is exclusive, so 9999 is
// the greatest width accepted.
void lista_anchoSeAjustaAContenido(Lista_t *lista, ubulong ancho_maximo, ubulong valor)
{
    vst_assert_no_null(lista);
    if (!(ancho_maximo < 10000))
        error_interno("ancho_maximo < 10000", VST_LUGAR, __LINE__, 0);
    lista->ancho_se_ajusta_a_contenido = CIERTO;
    lista->ancho_maximo = ancho_maximo;
    lista->parametro_ajuste_contenido = valor;
}

void lista_set_calcular_anchos_columnas_de_las_n_primeras_filas(Lista_t *lista, ubulong n)
{
    vst_assert_no_null(lista);
    lista->calcular_anchos_n_primeras_filas = n;
}

/* ---- Icon clicks and the list's colours ---- */

UBBOOL lista_hayCallbackPulsadoColumnaIconos(const Lista_t *lista, ubulong nColumna)
{
    const Columna_t *columna = lista_getColumna(lista, nColumna);
    // An editable column is required as well as a callback.
    // lista_lanzaCallbackPulsadoColumnaIconos checks only the callback, so a caller that must
    // respect editability asks here first.
    return columna->callback_pulsado_columna_iconos != nullptr && columna->esEditable == CIERTO ? CIERTO : FALSO;
}

void lista_lanzaCallbackPulsadoColumnaIconos(Lista_t *lista, ubulong nColumna)
{
    const Columna_t *columna = lista_getColumna(lista, nColumna);
    if (columna->callback_pulsado_columna_iconos == nullptr)
        error_interno("(columna->callback_pulsado_columna_iconos) != NULL", VST_LUGAR, __LINE__, 0);
    // The callback receives the address of this copy, so a change it makes to the number does not
    // go any further.
    ubulong n = nColumna;
    callback_nousar_lanza_void_dato_ST_dato_ST(columna->callback_pulsado_columna_iconos, lista, &n);
}

namespace {

// Takes over the caller's callback and clears the caller's pointer, which leaves a single owner.
// It can be done once per field: a second call stops instead of replacing, in contrast to
// i_toma_callback.
void i_pon_callback_color(callback_t **campo, const char *condicion, callback_t **callback)
{
    if (*campo != nullptr)
        error_interno(condicion, VST_LUGAR, __LINE__, 0);
    vst_assert_no_null(callback);
    vst_assert_no_null(*callback);
    *campo = *callback;
    *callback = nullptr;
}

} // namespace

void lista_setColorFondo(Lista_t *lista, callback_t **callback)
{
    vst_assert_no_null(lista);
    i_pon_callback_color(&lista->callback_dameColorRGB_fondo, "lista->callback_dameColorRGB_fondo == NULL", callback);
}

void lista_setColorFuente(Lista_t *lista, callback_t **callback)
{
    vst_assert_no_null(lista);
    i_pon_callback_color(&lista->callback_dameColorRGB_fuente, "lista->callback_dameColorRGB_fuente == NULL",
                         callback);
}

// The text is only lent and lasts until lista_setTextoBoton changes it. The row serves to choose
// between the base column and its alternative, not to hold a text of its own.
const wchar_t *lista_getTextoBoton(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    vst_assert_no_null(lista);
    return i_columna_de_celda(lista, fila, nColumna)->textoBoton;
}

const Imagen_t *lista_getIconoBoton(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    vst_assert_no_null(lista);
    return i_columna_de_celda(lista, fila, nColumna)->iconoBoton;
}

// The text is kept in the column, so every cell served by that same column changes, not just the
// one at this row. Nothing is redrawn here.
void lista_setTextoBoton(const wchar_t *texto, Lista_t *lista, ubulong fila, ubulong nColumna)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(texto);
    Columna_t *columna = i_columna_de_celda(lista, fila, nColumna);
    // The copy comes before the old text is freed, because the caller may pass the very pointer
    // that lista_getTextoBoton returned.
    wchar_t *nuevo = widestr_copia(texto);
    widestr_destruye(&columna->textoBoton);
    columna->textoBoton = nuevo;
}

UBBOOL lista_columna_con_color_segun_fondo(Columna_t *columna)
{
    vst_assert_no_null(columna);
    columna->colorSegunFondo = CIERTO;
    return CIERTO;
}

void lista_setIconoEnPrimeraColumna(Lista_t *lista, UBBOOL si)
{
    vst_assert_no_null(lista);
    lista->icono_en_primera_columna = si;
}

UBBOOL lista_getIconoEnPrimeraColumna(const Lista_t *lista)
{
    vst_assert_no_null(lista);
    return lista->icono_en_primera_columna;
}

/* ---- Titles, tooltips and help ---- */

void lista_columnaSetTitulo_u(Lista_t *lista, ubulong nColumna, const wchar_t *titulo)
{
    Columna_t *columna = lista_getColumna(lista, nColumna);
    vst_assert_no_null(columna->titulo);
    vst_assert_no_null(titulo);
    // Copied before freeing, since titulo may be the column's current title obtained from
    // lista_columnaGetTitulo_u. The native header is then told, or it would go on showing the old
    // title.
    wchar_t *nuevo = widestr_copia(titulo);
    widestr_destruye(&columna->titulo);
    columna->titulo = nuevo;
    i_lista_impl_setTituloColumna(lista, columna->titulo, nColumna);
}

const wchar_t *lista_columnaGetTitulo_u(const Columna_t *columna)
{
    vst_assert_no_null(columna);
    vst_assert_no_null(columna->titulo);
    return columna->titulo;
}

// NULL becomes an empty text, so after this call lista_columnaGetTooltip gives a text and not
// NULL. The help setters differ, as they keep NULL.
void lista_columnaSetTooltip_u(Columna_t *columna, const wchar_t *texto)
{
    vst_assert_no_null(columna);
    wchar_t *nuevo = widestr_copia(texto != nullptr ? texto : L"");
    widestr_destruye(&columna->textoUnidades);
    columna->textoUnidades = nuevo;
}

void lista_columnaSetTooltip(Columna_t *columna, const char *texto)
{
    vst_assert_no_null(columna);
    wchar_t *nuevo = unicode_convierte_ANSI_a_UNICODE(texto != nullptr ? texto : "");
    widestr_destruye(&columna->textoUnidades);
    columna->textoUnidades = nuevo;
}

const wchar_t *lista_columnaGetTooltip(const Lista_t *lista, ubulong nColumna)
{
    return lista_getColumna(lista, nColumna)->textoUnidades;
}

namespace {

// Takes over a callback in place of the former one, which is destroyed first, and clears the
// caller's pointer so that it is not freed twice. The pointer's address is required, but it may
// hold NULL, which leaves the column without this callback.
void i_toma_callback(callback_t **campo, callback_t **callback)
{
    vst_assert_no_null(callback);
    callback_nousar_destruye(campo);
    *campo = *callback;
    *callback = nullptr;
}

} // namespace

void lista_columnaSetTooltipParaCelda(Columna_t *columna, callback_t **callback)
{
    vst_assert_no_null(columna);
    i_toma_callback(&columna->tooltipParaCelda, callback);
}

void lista_columnaSetTooltipParaCelda_u(Columna_t *columna, callback_t **callback)
{
    vst_assert_no_null(columna);
    i_toma_callback(&columna->tooltipParaCelda_u, callback);
}

// Finds a cell's tooltip from the first source present: the wide callback, the narrow one, then
// the ribbon cell. A present callback ends the search even if it gives no text. Every path returns
// a new text for the caller to free, empty when there is none.
wchar_t *lista_columnaGetTooltipParaCelda(Lista_t *lista, ubulong fila, ubulong nColumna)
{
    vst_assert_no_null(lista);
    Columna_t *columna = i_columna_de_celda(lista, fila, nColumna);
    // The callbacks receive the row by address. They are given a local copy, so they cannot alter
    // the row used further down.
    ubulong numero = fila;
    if (columna->tooltipParaCelda_u != nullptr) {
        wchar_t *texto =
            static_cast<wchar_t *>(callback_nousar_lanza_puntero_dato(columna->tooltipParaCelda_u, &numero));
        return texto != nullptr ? texto : widestr_copia(L"");
    }
    if (columna->tooltipParaCelda != nullptr) {
        char *texto = static_cast<char *>(callback_nousar_lanza_puntero_dato(columna->tooltipParaCelda, &numero));
        return i_texto_de_ansi(texto);
    }
    if (columna->rellenaCeldaRibbon != nullptr) {
        // A temporary cell is filled by the same callback that fills the ribbon cell, just to
        // learn its tooltip. The tooltip belongs to that cell, so it is copied before the cell is
        // destroyed.
        datos_celda *celda = rbncelda_crea_vacio(fila, nColumna);
        lista_item_fila_t *item = i_fila_en_uso(lista, fila)->item;
        callback_nousar_lanza_void_dato_ST_dato_ST(columna->rellenaCeldaRibbon, celda, item);
        const wchar_t *tooltip = rbncelda_get_tooltip(celda);
        wchar_t *copia = widestr_copia(tooltip != nullptr ? tooltip : L"");
        rbncelda_destruye(&celda);
        return copia;
    }
    return widestr_copia(L"");
}

// Decides by the base column's cell kind, whatever its data kind. A new cell kind must be added to
// one of the two groups, as an unknown one stops the program.
UBBOOL lista_tiene_tooltip_defecto(const Lista_t *lista, ubulong nColumna)
{
    switch (lista_getColumna(lista, nColumna)->tipoItemCelda) {
    case LISTA_COL_TIPO_TEXTO:
    case LISTA_COL_TIPO_CAJASEL:
    case LISTA_COL_TIPO_CELDA_RIBBON:
        return CIERTO;
    case LISTA_COL_TIPO_CHECK:
    case LISTA_COL_TIPO_BOTON:
    case LISTA_COL_TIPO_COLORES:
    case LISTA_COL_TIPO_ICONO:
    case LISTA_COL_TIPO_FECHA:
    case LISTA_COL_TIPO_COLORES_RGB:
        return FALSO;
    default:
        vst_default_error();
    }
}

// NULL takes the help away, and an empty text is kept as given. The copy is made before the old
// help is freed, so passing the current help is harmless.
void lista_columnaSetAyuda_u(Columna_t *columna, const wchar_t *texto)
{
    vst_assert_no_null(columna);
    wchar_t *nuevo = texto != nullptr ? widestr_copia(texto) : nullptr;
    widestr_destruye(&columna->ayuda);
    columna->ayuda = nuevo;
}

void lista_columnaSetAyuda(Columna_t *columna, const char *texto)
{
    vst_assert_no_null(columna);
    wchar_t *nuevo = texto != nullptr ? unicode_convierte_ANSI_a_UNICODE(texto) : nullptr;
    widestr_destruye(&columna->ayuda);
    columna->ayuda = nuevo;
}

/* ---- Visibility and editability ---- */

void lista_columnaSetVisible(Lista_t *lista, Columna_t *columna, UBBOOL visible)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(columna);
    // Asking for the present state does nothing, so a repeated call neither refills the column nor
    // reaches the native layer.
    if (columna->esVisible == visible)
        return;
    ubulong nColumna = lista_busca_columna(lista, columna);
    vst_assert(nColumna != UB_ULONG_MAX);
    // The flag must change before the fill, because i_calcula_celdas_columna returns at once for a
    // hidden column. It also shifts the visible positions of the columns shown after this one.
    columna->esVisible = visible;
    /* A hidden column's cells were not kept up to date: shown again, they
     * show their items as they are now. */
    if (visible == CIERTO)
        i_calcula_celdas_columna(lista, nColumna);
    i_lista_impl_setColumnaVisible(lista, nColumna, visible);
}

UBBOOL lista_columnaEsVisible(const Columna_t *columna)
{
    vst_assert_no_null(columna);
    return columna->esVisible;
}

void lista_nousar_columnaFuncionCeldaVisible(Columna_t *columna, UBBOOL (*funcion)(Lista_t *lista, ubulong fila,
                                                                                   void *dato),
                                             void *dato)
{
    vst_assert_no_null(columna);
    columna->funcCeldaVisible = funcion;
    columna->datoCeldaVisible = dato;
}

namespace {

/* The visibility callback of a generic column's record, with its datum. */
lista_genEsVisible_t i_gen_es_visible(const Columna_t *columna, void **dato)
{
    // The record pointer depends on the data kind, so each kind reads its own record. NULL means
    // that there is nothing to ask, either because the kind is not generic or because the record
    // or its callback is absent, and *dato should be used only with a callback.
    switch (columna->tipoDato) {
    case COLUMNA_GENERICA:
    case COLUMNA_GENERICA_CADENA:
    case COLUMNA_GENERICA_CADENA_UNICODE:
    case COLUMNA_GENERICA_UNICODE:
        if (columna->datosColumnaGenericaCadena == nullptr)
            return nullptr;
        *dato = columna->datosColumnaGenericaCadena->dato;
        return columna->datosColumnaGenericaCadena->genEsVisible;
    case COLUMNA_GENERICA_DOUBLE:
        if (columna->datosColumnaGenericaDouble == nullptr)
            return nullptr;
        *dato = columna->datosColumnaGenericaDouble->dato;
        return columna->datosColumnaGenericaDouble->genEsVisible;
    case COLUMNA_GENERICA_ULONG:
        if (columna->datosColumnaGenericaULong == nullptr)
            return nullptr;
        *dato = columna->datosColumnaGenericaULong->dato;
        return columna->datosColumnaGenericaULong->genEsVisible;
    case COLUMNA_GENERICA_LONG:
        if (columna->datosColumnaGenericaLong == nullptr)
            return nullptr;
        *dato = columna->datosColumnaGenericaLong->dato;
        return columna->datosColumnaGenericaLong->genEsVisible;
    case COLUMNA_GENERICA_BOOL:
        if (columna->datosColumnaGenericaBool == nullptr)
            return nullptr;
        *dato = columna->datosColumnaGenericaBool->dato;
        return columna->datosColumnaGenericaBool->genEsVisible;
    case COLUMNA_GENERICA_TM:
        if (columna->datosColumnaGenericaTM == nullptr)
            return nullptr;
        *dato = columna->datosColumnaGenericaTM->dato;
        return columna->datosColumnaGenericaTM->genEsVisible;
    default:
        return nullptr;
    }
}

// Checks the row against the rows in use, so a row number beyond the filtered rows stops here even
// if the list holds that many items.
void i_chequea_fila_y_columna(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    vst_assert_no_null(lista);
    if (!(fila < i_get_num_filas(lista)))
        error_interno("nFila < i_get_num_filas(lista)", VST_LUGAR, __LINE__, 0);
    if (!(nColumna < lista->num_columnas))
        error_interno("nColumna < lista->num_columnas", VST_LUGAR, __LINE__, 0);
}

} // namespace

// Asks the host whether one cell shows, through the generic record of the column serving that row.
// Cells without such a callback count as visible. The answer does not take into account whether
// the column itself is hidden.
UBBOOL lista_celdaEsVisible(Lista_t *lista, ubulong fila, ubulong nColumna)
{
    i_chequea_fila_y_columna(lista, fila, nColumna);
    Columna_t *columna = i_columna_de_celda(lista, fila, nColumna);
    void *dato = nullptr;
    lista_genEsVisible_t esVisible = i_gen_es_visible(columna, &dato);
    if (esVisible == nullptr)
        return CIERTO;
    // The host gets the same address that its getter receives, worked out by
    // columna_valor_generico, and not the raw item.
    return esVisible(columna_valor_generico(columna, i_fila_en_uso(lista, fila)->item), dato);
}

void lista_nousar_columnaFuncionCeldaEditable(Columna_t *columna, UBBOOL (*funcion)(Lista_t *lista, ubulong fila,
                                                                                    void *dato),
                                              void *dato)
{
    vst_assert_no_null(columna);
    columna->funcCeldaEditable = funcion;
    columna->datoCeldaEditable = dato;
}

// Replaces function and datum together, since the datum is meaningful only to its own function.
// The datum is just stored, so it must stay valid as long as the function can be called.
void lista_nousar_funcionFilaEditable(Lista_t *lista, lista_funcFilaEditable_t funcion, void *dato)
{
    vst_assert_no_null(lista);
    lista->funcFilaEditable = funcion;
    lista->datoFilaEditable = dato;
}

void lista_columnaSetEditable(Columna_t *columna, UBBOOL editable)
{
    vst_assert_no_null(columna);
    columna->esEditable = editable;
}

UBBOOL lista_columnaEsEditable(const Lista_t *lista, ubulong nColumna)
{
    return lista_getColumna(lista, nColumna)->esEditable;
}

// Looks at the base columns' flags only, hidden columns included. Functions that decide by row or
// by cell are not asked.
UBBOOL lista_hay_alguna_columna_editable(const Lista_t *lista)
{
    vst_assert_no_null(lista);
    for (ubulong i = 0; i < lista->num_columnas; i++)
        if (arr_GetPunteroST(lista->columnas, i, Columna_t)->esEditable == CIERTO)
            return CIERTO;
    return FALSO;
}

// True for any column without a field in the item. That takes in pictures and ribbon cells as well
// as those with a calculation function.
UBBOOL lista_columnaEsCalculada(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    vst_assert_no_null(lista);
    vst_assert(nColumna < lista->num_columnas);
    return i_columna_de_celda(lista, fila, nColumna)->offset == i_SIN_OFFSET ? CIERTO : FALSO;
}

/* ---- Display flags of numbers ---- */

void lista_columnaConTotales(Columna_t *columna)
{
    vst_assert_no_null(columna);
    columna->conTotales = CIERTO;
}

// Sets the flag only. Texts already in the cells keep their old form until they are worked out
// again, so this is best called before the column is inserted.
void lista_columnaConSeparadorMiles(Columna_t *columna)
{
    vst_assert_no_null(columna);
    columna->conSeparadorMiles = CIERTO;
}

// With FALSO a zero shows as an empty cell and is skipped by the clamp too. As with the other
// flags, texts already written stay as they are.
void lista_columnaMostrarValoresCero(Columna_t *columna, UBBOOL mostrar)
{
    vst_assert_no_null(columna);
    columna->mostrarValoresCero = mostrar;
}

void lista_columnaCambiaDecimales(Columna_t *columna, unsigned short decimales)
{
    vst_assert_no_null(columna);
    // The test goes by cell kind, not by data kind: drop-down, date and ribbon cells stop the
    // program, while a text column is let through.
    switch (columna->tipoItemCelda) {
    case LISTA_COL_TIPO_TEXTO:
    case LISTA_COL_TIPO_CHECK:
    case LISTA_COL_TIPO_BOTON:
    case LISTA_COL_TIPO_COLORES:
    case LISTA_COL_TIPO_ICONO:
    case LISTA_COL_TIPO_COLORES_RGB:
        break;
    default:
        error_interno("i_es_columna_numerica_con_precision(columna)", VST_LUGAR, __LINE__, 0);
    }
    // Precision is the step between two shown values, so 2 decimals give 0.01 and 0 decimals give
    // 1. The cells are not printed again here.
    columna->precision = 1. / std::pow(10., static_cast<double>(decimales));
}

ubulong lista_dameNumeroDeCaracteresMaximoColumna(const Lista_t *lista, ubulong fila, ubulong nColumna)
{
    vst_assert_no_null(lista);
    vst_assert(nColumna < lista->num_columnas);
    const Columna_t *columna = i_columna_de_celda(lista, fila, nColumna);
    // Only cells with a written number get their length from the range. Drop-down and check cells
    // go straight to the final rule, whatever their data kind.
    if (columna->tipoItemCelda == LISTA_COL_TIPO_TEXTO || columna->tipoItemCelda == LISTA_COL_TIPO_BOTON) {
        switch (columna->tipoDato) {
        case COLUMNA_GENERICA_DOUBLE:
        case COLUMNA_GENERICA_ULONG:
        case COLUMNA_GENERICA_LONG:
        case COLUMNA_CODIFICADA:
        case COLUMNA_USHORT:
        case COLUMNA_ULONG:
        case COLUMNA_LONG:
        case COLUMNA_DOUBLE:
            // Worked out from both ends of the range, the precision and the display unit, so
            // widening the range or adding decimals can raise the answer.
            return toolkit_numDigitos(columna->rangoMinimo, columna->rangoMaximo, columna->precision,
                                      columna->unidades);
        case COLUMNA_GENERICA_TM:
            error_interno("columna->tipoDato != COLUMNA_GENERICA_TM", VST_LUGAR, __LINE__, 0);
        default:
            break;
        }
    }
    // For what is left, a reference column gives 50 and any other column 0.
    return columna->esReferencia == CIERTO ? 50 : 0;
}

/* ---- List-level rules ---- */

void lista_noPuedeQuedarVacia_u(Lista_t *lista, const wchar_t *texto)
{
    vst_assert_no_null(lista);
    // NULL means that no new message is given: a text set earlier stays, and the rule is still
    // switched on below.
    if (texto != nullptr) {
        wchar_t *nuevo = widestr_copia(texto);
        widestr_destruye(&lista->txt_noPuedeEstarVacia);
        lista->txt_noPuedeEstarVacia = nuevo;
    }
    lista->puede_quedar_vacia = FALSO;
}

void lista_noPuedeQuedarVacia(Lista_t *lista, const char *texto)
{
    vst_assert_no_null(lista);
    if (texto == nullptr) {
        lista_noPuedeQuedarVacia_u(lista, nullptr);
        return;
    }
    wchar_t *textoU = unicode_convierte_ANSI_a_UNICODE(texto);
    lista_noPuedeQuedarVacia_u(lista, textoU);
    widestr_destruye(&textoU);
}

// Sets the checks made on items, one at a time or in pairs. At least one function is required, and
// each call replaces both along with their datum, so the one passed as NULL is dropped. The type
// name is checked first because both functions will receive items of that type.
void lista_nousar_setFuncionSePuedeFinalizar(Lista_t *lista, const char *tipo, lista_verificaUnDato_t verificaUnDato,
                                             lista_verificaDosDatos_t verificaDosDatos, void *dato)
{
    vst_assert_no_null(lista);
    i_chequea_tipo_item(lista, tipo);
    if (verificaUnDato == nullptr && verificaDosDatos == nullptr)
        error_interno("verificaUnDato != NULL || verificaDosDatos != NULL", VST_LUGAR, __LINE__, 0);
    lista->verificaUnDato = verificaUnDato;
    lista->verificaDosDatos = verificaDosDatos;
    lista->datoVerificacion = dato;
}

// The list of receivers is passed by address, so adding may change the column's pointer. Receivers
// are kept on the column itself, and can thus be added before it is inserted into a list.
void lista_anadeReceptorTituloColumna(Columna_t *columna, ReceptorColumna_t *receptor)
{
    vst_assert_no_null(columna);
    vst_assert_no_null(receptor);
    listarcp_anadeReceptor2(&columna->receptoresTitulo, receptor);
}

ubulong lista_getNumColumnas(const Lista_t *lista)
{
    vst_assert_no_null(lista);
    return lista->num_columnas;
}

ubulong lista_tipoColumna(const Lista_t *lista, ubulong nColumna)
{
    return lista_getColumna(lista, nColumna)->tipoItemCelda;
}

/* ---- Column widths ---- */

namespace {

/* Makes a column variable: mode 0 first clears every other column, mode 1
 * keeps them. Then the columns are arranged. */
void i_columna_variable(Lista_t *lista, Columna_t *columna, ubulong modo)
{
    if (lista == nullptr)
        error_interno("(lista) != NULL", VST_LUGAR, __LINE__, 0);
    if (columna == nullptr)
        error_interno("(columna_variable) != NULL", VST_LUGAR, __LINE__, 0);
    switch (modo) {
    case 0:
        // Hidden columns are cleared too, so none of them shares the width when shown again. The
        // given column is cleared along with the rest and set again below, which keeps it as the
        // only variable one.
        for (ubulong i = 0; i < lista->num_columnas; i++)
            arr_GetPunteroST(lista->columnas, i, Columna_t)->redimensionableEnProporcion = FALSO;
        break;
    case 1:
        break;
    default:
        vst_default_error();
    }
    columna->redimensionableEnProporcion = CIERTO;
    // Arranging comes last, once the flags are final. Done earlier, the widths would be shared out
    // among the former variable columns.
    lista_reorganizaColumnas(lista);
}

} // namespace

// Makes this the only variable column of the list. lista_anyadeColumnaVariable adds one beside
// those already set.
void lista_columnaOrganiza(Lista_t *lista, Columna_t *columna)
{
    i_columna_variable(lista, columna, 0);
}

void lista_anyadeColumnaVariable(Lista_t *lista, Columna_t *columna)
{
    i_columna_variable(lista, columna, 1);
}

UBBOOL lista_esColumnaVariable(const Lista_t *lista, const Columna_t *columna)
{
    (void)lista;
    if (columna == nullptr)
        error_interno("(columna) != NULL", VST_LUGAR, __LINE__, 0);
    return columna->redimensionableEnProporcion;
}

// Both conditions must hold in the same column, since a hidden one has no width to give or take.
UBBOOL lista_hay_columnas_visibles_redimensionables(const Lista_t *lista)
{
    vst_assert_no_null(lista);
    for (ubulong i = 0; i < lista->num_columnas; i++) {
        const Columna_t *columna = arr_GetPunteroST(lista->columnas, i, Columna_t);
        if (columna->redimensionableEnProporcion == CIERTO && columna->esVisible == CIERTO)
            return CIERTO;
    }
    return FALSO;
}

void lista_setColumna_con_max_width_content(Columna_t *columna, UBBOOL valor)
{
    vst_assert_no_null(columna);
    columna->conAnchoMaximoContenido = valor;
}

// The mode is kept with a mark that it was set, so a column with mode 0 can be told from one that
// was never given a mode. The widths are not worked out again here.
void lista_modo_calculo_ancho_columna(Columna_t *columna, ubulong modo)
{
    vst_assert_no_null(columna);
    columna->modoCalculoAncho = CIERTO;
    columna->valorCalculoAncho = modo;
}

void lista_modo_calculo_ancho_columnas_lista(Lista_t *lista, ubulong modo)
{
    vst_assert_no_null(lista);
    lista->modo_calculo_ancho_columnas = modo;
}

void lista_mostrar_scroll_horizontal_si_no_caben_columnas_al_organizar(Lista_t *lista)
{
    vst_assert_no_null(lista);
    // Only switches the behaviour on, and takes effect when the columns are next arranged.
    lista->mostrar_scroll_horizontal = CIERTO;
}

void lista_mantener_ancho_columnas_redimensionadas_por_el_usuario(Lista_t *lista)
{
    vst_assert_no_null(lista);
    lista->mantener_ancho_columnas_usuario = CIERTO;
}

void lista_organizaColumnasProporcionalmente(Lista_t *lista)
{
    vst_assert_no_null(lista);
    // Arranging relies on the count and the array agreeing. They differ for a moment inside
    // insertion and removal, so this must not be called from within those steps.
    if (lista->num_columnas != arr_NumElemsPuntero(lista->columnas))
        error_interno("lista->num_columnas == arr_NumElemsPunteroST(lista->columnas, Columna_t)", VST_LUGAR, __LINE__,
                      0);
    lista_reorganizaColumnas(lista);
}
