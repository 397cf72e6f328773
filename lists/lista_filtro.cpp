/* Column filters, the visible-row filter and the scan of every row.
 *
 * While the visible-row filter is in force (con_filtro_filas_visibles CIERTO
 * and filtro_suspendido FALSO) the rows in use are filas_activas, else filas;
 * both arrays hold the same records, and ind_fila_seleccionada counts the
 * rows in use. Applying or lifting the filter keeps the current row on its
 * record whenever that record is still in use, so the index is worked out
 * again from the record, never carried over as a number. A scan that must see
 * every row suspends the filter for its duration (i_FiltroSuspendido) and
 * compares records, not indices, because the current row's index means
 * another row while the filter is suspended. */
#define VST_LUGAR "lista (VESTROL.DLL)"
#include "lists/lista_filtro.h"
#include "core/vstassert.h"
#include "core/vestrol_int.h"

#include <vestrol/vestrol.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

namespace {

lista_fila_t *i_fila_de_todas(const Lista_t *lista, ubulong fila)
{
    vst_assert_no_null(lista);
    if (!(fila < arr_NumElemsPuntero(lista->filas)))
        error_interno("fila < arr_NumElemsPuntero(lista->filas)", VST_LUGAR, __LINE__, 0);
    return arr_GetPunteroST(lista->filas, fila, lista_fila_t);
}

} // namespace

/* ---------------------------------------------------------------------------
 * Column filters
 * ------------------------------------------------------------------------- */

filtro_columna *filtro_columna_crea_con_callback(callback_t **callback)
{
    filtro_columna *filtro = UBIXSPY_MALLOC(filtro_columna);
    filtro->callback = NULL;
    if (callback != NULL) {
        filtro->callback = *callback;
        *callback = NULL;
    }
    filtro->resultado = FALSO;
    return filtro;
}

void filtro_columna_destruye(filtro_columna **filtro)
{
    vst_assert_no_null(filtro);
    vst_assert_no_null(*filtro);
    callback_nousar_destruye(&(*filtro)->callback);
    UBIXSPY_FREE(filtro, filtro_columna);
}

void lista_establece_filtro_columna(Columna_t *columna, filtro_columna *filtro)
{
    vst_assert_no_null(columna);
    vst_assert_no_null(filtro);
    if (columna->filtro_columna != NULL)
        error_interno("columna->filtro_columna == NULL", VST_LUGAR, __LINE__, 0);
    columna->filtro_columna = filtro;
}

/* Runs the callback with the list and keeps its truth. The callback may
 * change the filter's column (never destroy it while the list lives): the
 * answer goes to the record it was asked of. */
void filtro_columna_lanza(filtro_columna *filtro, Lista_t *lista)
{
    vst_assert_no_null(filtro);
    if (filtro->callback == NULL)
        return;
    filtro->resultado = callback_nousar_lanza_ubbool_dato(filtro->callback, lista) != FALSO ? CIERTO : FALSO;
}

/* Whether a callback is set; its last result through the optional output. */
UBBOOL filtro_columna_tiene_filtro(const filtro_columna *filtro, UBBOOL *resultado)
{
    vst_assert_no_null(filtro);
    if (resultado != NULL)
        *resultado = filtro->callback != NULL ? filtro->resultado : FALSO;
    return filtro->callback != NULL ? CIERTO : FALSO;
}

void lista_lanza_receptor_filtro_columna(Lista_t *lista, ubulong nColumna)
{
    vst_assert_no_null(lista);
    vst_assert(nColumna < lista->num_columnas);
    Columna_t *columna = arr_GetPunteroST(lista->columnas, nColumna, Columna_t);
    filtro_columna *filtro = columna->filtro_columna;
    if (filtro == NULL || filtro->callback == NULL)
        return;
    filtro_columna_lanza(filtro, lista);
}

UBBOOL lista_tiene_filtro_columna(const Columna_t *columna, UBBOOL *activo)
{
    vst_assert_no_null(columna);
    const filtro_columna *filtro = columna->filtro_columna;
    if (filtro == NULL) {
        if (activo != NULL)
            *activo = FALSO;
        return FALSO;
    }
    return filtro_columna_tiene_filtro(filtro, activo);
}

/* ---------------------------------------------------------------------------
 * Visible-row filter
 * ------------------------------------------------------------------------- */

void lista_ffv_set_fila_visible(Lista_t *lista, ubulong fila, UBBOOL visible)
{
    i_fila_de_todas(lista, fila)->visible = visible != FALSO ? CIERTO : FALSO;
}

ubulong lista_ffv_get_num_filas_lista(const Lista_t *lista)
{
    vst_assert_no_null(lista);
    return arr_NumElemsPuntero(lista->filas);
}

lista_item_fila_t *lista_ffv_nousar_get_dato_fila_lista(const Lista_t *lista, ubulong fila, const char *tipo)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(tipo);
    i_chequea_tipo_item(lista, tipo);
    return i_fila_de_todas(lista, fila)->item;
}

const ArrPuntero *lista_ffv_get_filas_activas_const(const Lista_t *lista)
{
    return i_lista_filas_en_uso(lista);
}

ubulong lista_getNumFilas(const Lista_t *lista)
{
    return i_get_num_filas(lista);
}

void lista_ffv_aplica_filtro_filas_visibles(Lista_t *lista, UBBOOL activar)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(lista->comp);
    activar = activar != FALSO ? CIERTO : FALSO;

    const ArrPuntero *antes = i_lista_filas_en_uso(lista);
    const void *recordada = NULL;
    if (lista->ind_fila_seleccionada < arr_NumElemsPuntero(antes))
        recordada = arr_GetPuntero(antes, lista->ind_fila_seleccionada);

    lista->con_filtro_filas_visibles = activar;
    if (lista->filas_activas != NULL)
        arr_DestruyePuntero(&lista->filas_activas);
    if (activar == CIERTO) {
        lista->filas_activas = arr_CreaPuntero(0);
        ubulong num = arr_NumElemsPuntero(lista->filas);
        for (ubulong i = 0; i < num; i++) {
            lista_fila_t *fila = arr_GetPunteroST(lista->filas, i, lista_fila_t);
            if (fila->visible == CIERTO)
                arr_AppendPuntero(lista->filas_activas, fila);
        }
    }
    lista->filtro_suspendido = activar == CIERTO ? FALSO : CIERTO;
    i_lista_totales_caducan(lista);

    const ArrPuntero *ahora = i_lista_filas_en_uso(lista);
    ubulong actual = recordada != NULL ? arr_BuscarPuntero(ahora, recordada) : LISTA_NINGUNA;
    if (actual == LISTA_NINGUNA && arr_NumElemsPuntero(ahora) > 0)
        actual = 0;
    lista->ind_fila_seleccionada = actual;
    if (lista->ind_columna_seleccionada == LISTA_NINGUNA || lista->ind_columna_seleccionada >= lista->num_columnas)
        lista->ind_columna_seleccionada = lista->num_columnas > 0 ? 0 : LISTA_NINGUNA;

    if (lista->bloqueo_redibujo == 0 && i_lista_getImpl(lista) != NULL) {
        i_lista_impl_redibujaLista(lista);
        i_lista_impl_setIndiceSeleccionado(lista, lista->ind_fila_seleccionada, lista->ind_columna_seleccionada,
                                           CIERTO);
        /* The totals add the rows in use, which have just changed. */
        i_lista_actualizaTotales(lista);
    }
}

/* ---------------------------------------------------------------------------
 * Scanning every row
 * ------------------------------------------------------------------------- */

UBBOOL i_lista_hay_texto_repetido(Lista_t *lista, ubulong nColumna, const wchar_t *texto, UBBOOL sinFilaActual)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(texto);
    vst_assert(nColumna < lista->num_columnas);
    const ArrPuntero *enUso = i_lista_filas_en_uso(lista);
    const void *actual = NULL;
    if (sinFilaActual == CIERTO && lista->ind_fila_seleccionada < arr_NumElemsPuntero(enUso))
        actual = arr_GetPuntero(enUso, lista->ind_fila_seleccionada);

    i_FiltroSuspendido suspension(lista);
    ubulong num = i_get_num_filas(lista);
    for (ubulong i = 0; i < num; i++) {
        const lista_fila_t *fila = arr_GetPunteroST(lista->filas, i, lista_fila_t);
        if (fila == actual)
            continue;
        if (widestr_nousar_cadenas_iguales_may_o_min(lista_getTexto(lista, i, nColumna), texto) == CIERTO)
            return CIERTO;
    }
    return FALSO;
}
