/* Accepting the list's data: the may-finish check the dialog asks before it
 * finishes, and the data-management function that takes the rows over into
 * the host's array.
 *
 * Over copies the rows hold the list's own copies and the host's array
 * changes only here: a changed row's copy replaces, in place, the host's item
 * at the same position (the old one destroyed), surplus items are destroyed,
 * new rows get copies appended. Afterwards the host's array holds copies
 * equal to the rows' own, so accepting again without edits changes nothing.
 * Over originals every edit reached the host's items when it was made; the
 * list reports a change when the user changed anything since the last
 * acceptance (datosCambiados: every stored edit, insertion, deletion and move
 * sets it).
 *
 * Both functions look at every row: the visible-row filter is suspended for
 * their own duration and its state put back however they end. */
#define VST_LUGAR "lista (VESTROL.DLL)"
#include "lists/lista_edicion.h"
#include "lists/lista_celdas.h"

#include "core/vstassert.h"
#include "core/vestrol_int.h"

#include <vestrol/dialogo.h>
#include <vestrol/dlgavis.h>
#include <vestrol/lista_msg.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_foco.h>

#include <companions/msidioma.h>
#include <companions/ubixstr.h>
#include <companions/utm.h>

#include <cmath>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

// Asked after calls that can run host code or show a window. The component pointer is kept in a
// local beforehand, because the list record is gone when the answer is no.
bool i_vivo(const Componente_t *comp)
{
    return vestrol_esta_vivo(comp) == CIERTO;
}

// Values read back from a cell may have lost digits, so a difference below the tolerance is no
// change. The comparison is strict, and a NaN on either side is never equal.
bool i_iguales_double(double a, double b)
{
    return std::fabs(a - b) < i_PRECISION_LISTAS_DOUBLE;
}

// Takes over the text it is given and releases it together with the converted one. NULL becomes an
// empty string, so a missing text and an empty one compare equal.
std::wstring i_ancho(char *texto)
{
    if (texto == nullptr)
        return std::wstring();
    wchar_t *ancho = unicode_convierte_ANSI_a_UNICODE(texto);
    std::wstring s = ancho != nullptr ? ancho : L"";
    widestr_destruye(&ancho);
    ubixstr_destruye(&texto);
    return s;
}

// The wide counterpart of i_ancho: it also takes over its argument, so it must not be given a text
// that somebody else still owns.
std::wstring i_propio(wchar_t *texto)
{
    std::wstring s = texto != nullptr ? texto : L"";
    widestr_destruye(&texto);
    return s;
}

/* The text a generic text column's getter gives for an item. */
std::wstring i_texto_generico(Columna_t *columna, void *item)
{
    const columna_generica_cadena_t *g = columna->datosColumnaGenericaCadena;
    vst_assert_no_null(g);
    void *valor = columna_valor_generico(columna, item);
    // These two column types have an ANSI getter and the other two a wide one; calling through the
    // wrong field would meet a getter that was not set.
    if (columna->tipoDato == COLUMNA_GENERICA || columna->tipoDato == COLUMNA_GENERICA_CADENA) {
        vst_assert_no_null(g->genGetDatoCadena);
        return i_ancho(g->genGetDatoCadena(valor, g->dato));
    }
    vst_assert_no_null(g->genGetDatoCadena_u);
    return i_propio(g->genGetDatoCadena_u(valor, g->dato));
}

/* The date a generic date column's getter gives for an item (may be NULL). */
struct tm *i_fecha_generica(Columna_t *columna, void *item)
{
    // The date passes to the caller, and i_fechas_iguales is what releases it.
    const columna_generica_tm_t *g = columna->datosColumnaGenericaTM;
    vst_assert_no_null(g);
    return g->genGetDatoTM(columna_valor_generico(columna, item), g->dato);
}

// Two missing dates are equal and a missing one differs from any real date. Both arguments are
// released here, so neither may be used after the call.
bool i_fechas_iguales(struct tm *a, struct tm *b)
{
    bool iguales = a == nullptr || b == nullptr ? a == b : utm_compara_fechas_mayor_menor(a, b) == 0;
    utm_libera_tm_arr(&a);
    utm_libera_tm_arr(&b);
    return iguales;
}

std::wstring i_texto_u(const wchar_t *texto)
{
    return texto != nullptr ? texto : L"";
}

std::string i_texto_8(const char *texto)
{
    return texto != nullptr ? texto : "";
}

/* Whether two items hold the same value in the column (hidden columns, whose
 * texts are not kept up to date, are compared on the items). */
bool i_items_iguales(Columna_t *columna, void *item, void *otro)
{
    // A new column type needs a case here and in i_celda_igual_a_item; the default branch is an
    // error, not a "different".
    switch (columna->tipoDato) {
    case COLUMNA_GENERICA:
    case COLUMNA_GENERICA_CADENA:
    case COLUMNA_GENERICA_CADENA_UNICODE:
    case COLUMNA_GENERICA_UNICODE:
        return i_texto_generico(columna, item) == i_texto_generico(columna, otro);
    case COLUMNA_GENERICA_DOUBLE:
    case COLUMNA_GENERICA_ULONG:
    case COLUMNA_GENERICA_LONG:
    case COLUMNA_GENERICA_BOOL:
        return i_iguales_double(i_lista_lee_generico(columna, item), i_lista_lee_generico(columna, otro));
    case COLUMNA_GENERICA_TM:
        return i_fechas_iguales(i_fecha_generica(columna, item), i_fecha_generica(columna, otro));
    case COLUMNA_CODIFICADA:
    case COLUMNA_ULONG:
        return columna_lee_ulong(columna, item) == columna_lee_ulong(columna, otro);
    case COLUMNA_USHORT:
        return columna_lee_ushort(columna, item) == columna_lee_ushort(columna, otro);
    case COLUMNA_LONG:
        return columna_lee_long(columna, item) == columna_lee_long(columna, otro);
    case COLUMNA_DOUBLE:
        return i_iguales_double(columna_lee_double(columna, item), columna_lee_double(columna, otro));
    case COLUMNA_BOOL:
        // Both sides are reduced to true or false first, so 1 and 2 count as the same value.
        return (columna_lee_bool(columna, item) != FALSO) == (columna_lee_bool(columna, otro) != FALSO);
    case COLUMNA_CADENA:
        return i_texto_8(columna_lee_cadena(columna, item)) == i_texto_8(columna_lee_cadena(columna, otro));
    case COLUMNA_CADENA_UNICODE:
        return i_texto_u(columna_lee_cadena_u(columna, item)) == i_texto_u(columna_lee_cadena_u(columna, otro));
    default:
        vst_default_error();
    }
}

/* Whether the cell (fila, nColumna) shows the value the host's item holds. */
bool i_celda_igual_a_item(Lista_t *lista, ubulong fila, ubulong nColumna, Columna_t *columna, void *item)
{
    // The other side of the comparison is the item, not another text, so each case brings the cell
    // and the item to one common type before comparing.
    const wchar_t *texto = lista_getTexto(lista, fila, nColumna);
    switch (columna->tipoDato) {
    case COLUMNA_GENERICA:
    case COLUMNA_GENERICA_CADENA:
    case COLUMNA_GENERICA_CADENA_UNICODE:
    case COLUMNA_GENERICA_UNICODE:
        return i_texto_generico(columna, item) == texto;
    case COLUMNA_GENERICA_DOUBLE:
        return i_iguales_double(i_lista_lee_generico(columna, item), lista_celdaGetDouble(lista, fila, nColumna));
    case COLUMNA_GENERICA_ULONG:
        // The generic getter's value arrives as a double and is cast back to the column's whole
        // type, so that the comparison is between integers.
        return static_cast<ubulong>(i_lista_lee_generico(columna, item)) ==
               lista_celdaGetULong(lista, fila, nColumna);
    case COLUMNA_GENERICA_LONG:
        return static_cast<ublong>(i_lista_lee_generico(columna, item)) == lista_celdaGetLong(lista, fila, nColumna);
    case COLUMNA_GENERICA_BOOL:
        return (i_lista_lee_generico(columna, item) != 0.) == (lista_celdaGetBool(lista, fila, nColumna) != FALSO);
    case COLUMNA_GENERICA_TM:
        /* An empty cell shows an item without a date. */
        return i_fechas_iguales(i_fecha_generica(columna, item),
                                texto[0] != L'\0' ? utm_convierte_cadena_a_tm_u(texto) : nullptr);
    case COLUMNA_CODIFICADA: {
        // The cell holds an option index and the item holds a code, so codifica translates the
        // index before comparing. With index 2 in the cell, codifica(2) is compared with the
        // item's number. A negative or too large value goes in as LISTA_NINGUNA.
        const columna_codificada_t *c = columna->datosColumnaCodificada;
        vst_assert_no_null(c);
        double indice = i_lista_valor_de_celda(lista, fila, nColumna);
        ubulong n = indice >= 0. && indice <= 4294967295.0 ? static_cast<ubulong>(indice) : LISTA_NINGUNA;
        return c->codifica(n, c->dato) == columna_lee_ulong(columna, item);
    }
    case COLUMNA_USHORT: {
        double valor = i_lista_valor_de_celda(lista, fila, nColumna);
        // Converting a double outside the type's range is undefined in C++, so the range is tested
        // first: 300 stays 300, while -1 and 70000 both become 0xFFFF.
        unsigned short n = valor >= 0. && valor <= 65535. ? static_cast<unsigned short>(valor) : 0xFFFFu;
        return n == columna_lee_ushort(columna, item);
    }
    case COLUMNA_ULONG:
        return columna_lee_ulong(columna, item) == lista_celdaGetULong(lista, fila, nColumna);
    case COLUMNA_LONG:
        return columna_lee_long(columna, item) == lista_celdaGetLong(lista, fila, nColumna);
    case COLUMNA_DOUBLE:
        return i_iguales_double(columna_lee_double(columna, item), lista_celdaGetDouble(lista, fila, nColumna));
    case COLUMNA_BOOL:
        return (columna_lee_bool(columna, item) != FALSO) == (lista_celdaGetBool(lista, fila, nColumna) != FALSO);
    case COLUMNA_CADENA: {
        // The cell's text is converted to the item's encoding, not the other way round, so both
        // sides have gone through the same conversion.
        char *ansi = unicode_UNICODE_a_ANSI(texto);
        bool iguales = i_texto_8(columna_lee_cadena(columna, item)) == i_texto_8(ansi);
        ubixstr_destruye(&ansi);
        return iguales;
    }
    case COLUMNA_CADENA_UNICODE:
        return i_texto_u(columna_lee_cadena_u(columna, item)) == texto;
    default:
        vst_default_error();
    }
}

/* Whether a drop-down text is among the options of a non-consecutive column
 * that has no undefined option: the only texts acceptance refuses. */
bool i_dato_sin_definir(const Columna_t *columna, const wchar_t *texto)
{
    // The answer is true when the text matches none of the options. Columns without the
    // non-consecutive mapping, or with an undefined value allowed, refuse nothing.
    if (columna->correspondencia_id_a_ind_popup_no_correlativo == nullptr || columna->conValorIndefinido == CIERTO)
        return false;
    const ArrCadenaU *opciones = columna->opciones;
    // Without options the loop does not run and every text is refused. With options "Rojo" and
    // "Verde", "Verde" passes while "verde" and an empty text do not, as the comparison is exact.
    ubulong num = opciones != nullptr ? arr_NumElemsCadenaU(opciones) : 0;
    for (ubulong i = 0; i < num; i++) {
        const wchar_t *opcion = arr_GetCadenaU(opciones, i);
        if (opcion != nullptr && std::wcscmp(opcion, texto) == 0)
            return false;
    }
    return true;
}

/* The may-finish steps with every row in use; *filaFallida receives the
 * record of the row whose item check failed. */
UBBOOL i_comprueba(Lista_t *lista, const lista_fila_t **filaFallida)
{
    // Checks go from cheap to costly: the empty list, then the drop-down cells, then the host's
    // checks of items. The first failure ends the work, so the user sees one warning at a time.
    ubulong numFilas = i_get_num_filas(lista);
    if (lista->puede_quedar_vacia == FALSO && numFilas == 0) {
        dlgavis_aviso_u(i_lista_dialogo(lista), lista->txt_noPuedeEstarVacia != nullptr
                                                     ? lista->txt_noPuedeEstarVacia
                                                     : L"");
        return FALSO;
    }
    for (ubulong c = 0; c < lista->num_columnas; c++) {
        const Columna_t *columna = lista_getColumna(lista, c);
        // Only drop-down cells can hold an undefined datum. The other types are listed one by one
        // so that an unknown type reaches the error branch.
        switch (columna->tipoItemCelda) {
        case LISTA_COL_TIPO_TEXTO:
        case LISTA_COL_TIPO_CHECK:
        case LISTA_COL_TIPO_BOTON:
        case LISTA_COL_TIPO_COLORES:
        case LISTA_COL_TIPO_ICONO:
        case LISTA_COL_TIPO_FECHA:
        case LISTA_COL_TIPO_COLORES_RGB:
        case LISTA_COL_TIPO_CELDA_RIBBON:
            break;
        case LISTA_COL_TIPO_CAJASEL:
            for (ubulong f = 0; f < numFilas; f++) {
                if (!i_dato_sin_definir(columna, lista_getTexto(lista, f, c)))
                    continue;
                wchar_t *formato = nousar_msglocal_original_u(lista_msg_columna_datos_sin_definir);
                wchar_t *texto = copiaforu_nousar_formatea(formato, columna->titulo != nullptr ? columna->titulo : L"");
                widestr_destruye(&formato);
                // The warning names the column. *filaFallida stays NULL on this path, so
                // i_sePuedeFinalizarLista returns without moving the current row.
                dlgavis_aviso_u(i_lista_dialogo(lista), texto);
                widestr_destruye(&texto);
                return FALSO;
            }
            break;
        default:
            vst_default_error();
        }
    }
    if (lista->verificaUnDato == nullptr && lista->verificaDosDatos == nullptr)
        return CIERTO;
    Componente_t *comp = lista->comp;
    for (ubulong i = 0; i < numFilas; i++) {
        // The record is kept rather than its index, because the index will mean another row once
        // the filter is back.
        const lista_fila_t *filaI = i_lista_fila(lista, i);
        if (lista->verificaUnDato != nullptr && lista->verificaUnDato(lista, filaI->item) == FALSO) {
            *filaFallida = filaI;
            return FALSO;
        }
        // The host's check may have closed the window. The answer is then FALSO with no failed
        // row, so the caller does not touch the list.
        if (!i_vivo(comp))
            return FALSO;
        if (lista->verificaDosDatos == nullptr)
            continue;
        // Starting after i visits each pair once and never compares a row with itself: 4 rows give
        // 6 calls. When a pair fails, the later row is the one reported.
        for (ubulong j = i + 1; j < numFilas; j++) {
            const lista_fila_t *filaJ = i_lista_fila(lista, j);
            if (lista->verificaDosDatos(lista, filaI->item, filaJ->item, lista->datoVerificacion) == FALSO) {
                *filaFallida = filaJ;
                return FALSO;
            }
            if (!i_vivo(comp))
                return FALSO;
        }
    }
    return CIERTO;
}

} // namespace

UBBOOL i_sePuedeFinalizarLista(Lista_t *lista)
{
    vst_assert_no_null(lista);
    Componente_t *comp = lista->comp;
    const lista_fila_t *filaFallida = nullptr;
    UBBOOL puede;
    {
        // The inner block ends the suspension before the search for the row below, which needs the
        // filter in its former state.
        i_FiltroSuspendido suspendido(lista);
        puede = i_comprueba(lista, &filaFallida);
    }
    // Without a failed row the answer stands as it is: the check passed, or it was refused with no
    // row to point at.
    if (filaFallida == nullptr || !i_vivo(comp))
        return puede;
    /* The offending row becomes current where it stands among the rows in
     * use once the filter is back; a row the filter hides cannot be. */
    comp_setFoco(comp);
    if (!i_vivo(comp))
        return FALSO;
    // The position is looked up again among the rows in use: a record that was at 5 among all rows
    // may be at 2 under the filter. If the filter hides it, the current cell stays where it is and
    // the answer is still FALSO.
    ubulong fila = arr_BuscarPuntero(i_lista_filas_en_uso(lista), filaFallida);
    if (fila != LISTA_NINGUNA)
        i_lista_seleccionaPorPrograma(lista, fila, lista->num_columnas > 0 ? 0 : LISTA_NINGUNA);
    return FALSO;
}

// Compares a row with the item at the same position in datos. Callers suspend the filter first;
// otherwise the index would count visible rows on one side and all items on the other.
UBBOOL i_filaHaCambiado(Lista_t *lista, ubulong fila, const ArrPuntero *datos)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(datos);
    // A row past the end of the array is new, which counts as changed.
    if (fila >= arr_NumElemsPuntero(datos))
        return CIERTO;
    lista_fila_t *registro = i_lista_fila(lista, fila);
    void *item = arr_GetPuntero(datos, fila);
    // The host's comparer, when given, decides alone, and no column is looked at.
    if (lista->func_comparaDatos != nullptr)
        return lista->func_comparaDatos(registro->item, item) == FALSO ? CIERTO : FALSO;
    vst_assert(lista->num_columnas == arr_NumElemsPuntero(lista->columnas));
    for (ubulong c = 0; c < lista->num_columnas; c++) {
        Columna_t *columna = i_columna_de_celda(lista, fila, c);
        // A column without an offset is left out of the comparison, so a difference there does not
        // mark the row as changed.
        if (columna->offset == i_SIN_OFFSET)
            continue;
        // A visible column is judged by what its cell shows, a hidden one by the two items.
        bool iguales = columna->esVisible == CIERTO ? i_celda_igual_a_item(lista, fila, c, columna, item)
                                                    : i_items_iguales(columna, registro->item, item);
        if (!iguales)
            return CIERTO;
    }
    return FALSO;
}

UBBOOL i_lista_filas_iguales(Lista_t *lista, const ArrPuntero *datos)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(datos);
    i_FiltroSuspendido suspendido(lista);
    // The counts are compared first, so the loop never meets a row or an item without its partner.
    // Order matters: the same items in another order are a difference.
    ubulong num = arr_NumElemsPuntero(lista->filas);
    if (num != arr_NumElemsPuntero(datos))
        return FALSO;
    for (ubulong i = 0; i < num; i++)
        if (i_filaHaCambiado(lista, i, datos) == CIERTO)
            return FALSO;
    return CIERTO;
}

UBBOOL i_aceptaDatosLista(Lista_t *lista, Componente_t *comp, UBBOOL paraCerrar)
{
    vst_assert_no_null(lista);
    vst_assert(lista->comp == comp);
    // Kept before the selection is removed, and counted among the rows in use, unlike the host's
    // index, which counts all rows.
    ubulong fila = lista->ind_fila_seleccionada;
    ubulong columna = lista->ind_columna_seleccionada;
    // Must come before the selection is taken away, since afterwards there would be no current row
    // to translate.
    if (lista->indiceSeleccionadoPrograma != nullptr)
        *lista->indiceSeleccionadoPrograma = i_lista_fila_en_todas(lista);
    UBBOOL cambios = FALSO;
    if (lista->quitar_y_poner_seleccion_al_aceptar == CIERTO) {
        // Leaving the current cell comes before the rows are read. It may also close the window,
        // hence the test that follows, which reports no changes when the component is gone.
        i_lista_cambiaSeleccion(lista, LISTA_NINGUNA, LISTA_NINGUNA, CIERTO, FALSO, paraCerrar, FALSO);
        if (!i_vivo(comp))
            return FALSO;
    }
    {
        i_FiltroSuspendido suspendido(lista);
        if (lista->trabajamosConOriginales == FALSO) {
            vst_assert_no_null(lista->func_destruyeDato);
            vst_assert_no_null(lista->func_copiaDato);
            ArrPuntero *originales = lista->datosOriginales;
            vst_assert_no_null(originales);
            ubulong numFilas = arr_NumElemsPuntero(lista->filas);
            // With 5 items in the host's array and 3 rows, of which row 1 was edited, this loop
            // replaces item 1 and the next one removes items 4 and 3.
            for (ubulong i = 0; i < numFilas; i++) {
                if (i_filaHaCambiado(lista, i, originales) == FALSO)
                    continue;
                cambios = CIERTO;
                // The host gets a copy of its own, so later edits of the row do not show in its
                // array until the next acceptance.
                lista_item_fila_t *copia = lista->func_copiaDato(i_lista_fila(lista, i)->item);
                if (i < arr_NumElemsPuntero(originales)) {
                    // The new copy is in the array before the old item is destroyed, so the array
                    // never points to a released item.
                    lista_item_fila_t *viejo = arr_GetPuntero(originales, i);
                    arr_SetPuntero(originales, i, copia);
                    if (viejo != nullptr)
                        lista->func_destruyeDato(&viejo);
                } else {
                    // i_filaHaCambiado reports each row past the end as changed, so none is
                    // skipped and the appended copy lands at position i.
                    arr_AppendPuntero(originales, copia);
                }
            }
            while (arr_NumElemsPuntero(originales) > numFilas) {
                // Surplus items go from the end, which moves no other item, and each leaves the
                // array before it is destroyed.
                ubulong ultimo = arr_NumElemsPuntero(originales) - 1;
                lista_item_fila_t *sobrante = arr_GetPuntero(originales, ultimo);
                arr_BorrarPuntero(originales, ultimo);
                if (sobrante != nullptr)
                    lista->func_destruyeDato(&sobrante);
                cambios = CIERTO;
            }
            vst_assert(arr_NumElemsPuntero(originales) == numFilas);
        } else {
            // Over originals there is nothing to compare with, because rows and host share the
            // items; the flag is the only trace of an edit.
            cambios = lista->datosCambiados;
        }
        // Cleared after it has been read, so the next acceptance reports only what changes from
        // now on.
        lista->datosCambiados = FALSO;
    }
    // The selection comes back only if the list stays open. This is done after the suspension
    // ends, because fila counts rows under the filter and must be checked against that same count.
    if (lista->quitar_y_poner_seleccion_al_aceptar == CIERTO && paraCerrar == FALSO && fila != LISTA_NINGUNA &&
        fila < i_get_num_filas(lista))
        i_lista_seleccionaPorPrograma(lista, fila, columna);
    return cambios;
}
