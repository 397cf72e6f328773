/* The current cell, the selected rows and the list's receivers.
 *
 * The library owns the current cell (ind_fila_seleccionada,
 * ind_columna_seleccionada); the native part owns the set of selected rows
 * and hands out its live array, which the library only copies or refills.
 * A change of the current cell runs in a fixed order: the deselection of the
 * old cell (a selection receiver may refuse it, unless the new cell is none),
 * the native part, the fields, the current-row receivers, the selection of
 * the new cell. Receivers may destroy the list while they run: after each
 * dispatch the component's liveness is checked before the record is read. */
#define VST_LUGAR "lista (VESTROL.DLL)"
#include "lists/lista_int.h"
#include "core/vstassert.h"
#include "core/vestrol_int.h"

#include <vestrol/evtitsel.h>
#include <vestrol/listarcp.h>
#include <vestrol/vestrol.h>

#include <vector>

namespace {

// Takes the component pointer saved before a dispatch: reaching it through lista->comp afterwards
// would read a record that may already be gone.
bool i_vivo(const Componente_t *comp)
{
    return vestrol_esta_vivo(comp) == CIERTO;
}

/* The column-selection receivers of the column of a cell hear origin (c0, c0)
 * and destination (c, c), by program. */
void i_seleccion_columna(Lista_t *lista, ubulong fila, ubulong columna, ubulong estado, ubulong c0, ubulong c)
{
    // Either end of a move may have no column. The old column index was read before the
    // deselection dispatch, so it is measured again against the present column count.
    if (columna == LISTA_NINGUNA || columna >= lista->num_columnas)
        return;
    Columna_t *col = i_columna_de_celda(lista, fila, columna);
    comp_procesaEventoSeleccionSinCambioDatos(lista->comp, col->receptoresSeleccionColumna, estado, 0, c0, c0, c, c,
                                              NULL, CIERTO);
}

/* A cell the list may make current: an existing row or none, an existing
 * column or none. */
void i_chequea_celda(const Lista_t *lista, ubulong fila, ubulong columna)
{
    // Row and column are tested independently: with 3 rows and 2 columns, (2, none) and (none, 1)
    // pass, while (3, 0) fails the row test.
    if (!(fila < i_get_num_filas(lista) || fila == LISTA_NINGUNA))
        error_interno("fila < i_get_num_filas(lista) || fila == ULONG_MAX", VST_LUGAR, __LINE__, 0);
    if (!(columna < lista->num_columnas || columna == LISTA_NINGUNA))
        error_interno("columna < lista->num_columnas || columna == ULONG_MAX", VST_LUGAR, __LINE__, 0);
}

} // namespace

// A user move from (2, 1) to (5, 1) runs every step, row receivers included, since 5 differs from
// 2. The same move by program skips the row receivers unless forzarReceptoresFila is CIERTO.
void i_lista_cambiaSeleccion(Lista_t *lista, ubulong fila, ubulong columna, UBBOOL porCodigo, UBBOOL borrando,
                             UBBOOL aceptando, UBBOOL forzarReceptoresFila)
{
    vst_assert_no_null(lista);
    Componente_t *comp = lista->comp;
    // Kept in locals because the fields are overwritten midway, while the row comparison and the
    // selection events still need the old cell.
    ubulong f0 = lista->ind_fila_seleccionada;
    ubulong c0 = lista->ind_columna_seleccionada;
    if (f0 != LISTA_NINGUNA) {
        // Deleting wins over accepting: with both CIERTO the flag is 1.
        ubulong flag = borrando == CIERTO ? 1 : aceptando == CIERTO ? 2 : 0;
        UBBOOL aceptado = comp_procesaDeseleccion(comp, f0, c0, fila, columna, flag, porCodigo);
        if (!i_vivo(comp))
            return;
        // Only the row is looked at, so a move to no row goes ahead whatever the receivers
        // answered, even if a column is given.
        if (fila == LISTA_NINGUNA)
            aceptado = CIERTO;
        // Runs before a refusal is acted on, so the old column's receivers hear the deselection in
        // both cases.
        i_seleccion_columna(lista, f0, c0, ITSEL_DESELECCIONADO, c0, columna);
        if (!i_vivo(comp))
            return;
        if (aceptado == FALSO) {
            // The fields still hold the old cell at this point, so only the native part has to be
            // told it again.
            i_lista_impl_setIndiceSeleccionado(lista, f0, c0, porCodigo);
            return;
        }
    }
    // Checked after the deselection receivers have run, so the new cell is measured against the
    // rows and columns they leave behind.
    i_chequea_celda(lista, fila, columna);
    i_lista_impl_setIndiceSeleccionado(lista, fila, columna, porCodigo);
    lista->ind_fila_seleccionada = fila;
    lista->ind_columna_seleccionada = columna;
    // This exit comes before the forced row receivers too: without a row nothing more is
    // dispatched unless the list asks for it.
    if (fila == LISTA_NINGUNA && lista->lanzar_receptor_seleccion_sin_filas == FALSO)
        return;
    // Moving between columns of one row does not count as a row change; forcing overrides both the
    // row comparison and porCodigo.
    if ((fila != f0 && porCodigo == FALSO) || forzarReceptoresFila == CIERTO) {
        comp_nousar_procesaAccionEnLista(comp, lista->receptoresFilaSeleccionada, 1, FALSO);
        if (!i_vivo(comp))
            return;
    }
    // A change by program takes the variant without data change even when the list has this option
    // on.
    if (lista->evento_cambio_datos_al_cambiar_seleccion == CIERTO && porCodigo == FALSO)
        comp_procesaSeleccion(comp, f0, c0, fila, columna, 0, porCodigo);
    else
        comp_procesaSeleccionSinCambioDatos(comp, f0, c0, fila, columna, 0, porCodigo);
    if (!i_vivo(comp))
        return;
    i_seleccion_columna(lista, fila, columna, ITSEL_SELECCIONADO, c0, columna);
}

// An invalid cell is caught even when the call would otherwise do nothing. Selecting the current
// cell again raises no events unless forzar is CIERTO.
void i_lista_seleccionaPorProgramaEx(Lista_t *lista, ubulong fila, ubulong columna, UBBOOL borrando, UBBOOL forzar)
{
    vst_assert_no_null(lista);
    i_chequea_celda(lista, fila, columna);
    if (forzar == FALSO && fila == lista->ind_fila_seleccionada && columna == lista->ind_columna_seleccionada)
        return;
    i_lista_cambiaSeleccion(lista, fila, columna, CIERTO, borrando, FALSO, FALSO);
}

void i_lista_seleccionaPorPrograma(Lista_t *lista, ubulong fila, ubulong columna)
{
    i_lista_seleccionaPorProgramaEx(lista, fila, columna, FALSO, FALSO);
}

/* ---------------------------------------------------------------------------
 * The current cell
 * ------------------------------------------------------------------------- */

void lista_setSeleccion(Lista_t *lista, ubulong fila, ubulong columna)
{
    i_lista_seleccionaPorPrograma(lista, fila, columna);
}

void lista_getSeleccion(const Lista_t *lista, ubulong *fila, ubulong *columna)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(fila);
    vst_assert_no_null(columna);
    *fila = lista->ind_fila_seleccionada;
    *columna = lista->ind_columna_seleccionada;
}

ubulong lista_getIndiceSeleccionado(const Lista_t *lista)
{
    vst_assert_no_null(lista);
    return lista->ind_fila_seleccionada;
}

// Goes straight to i_lista_cambiaSeleccion because i_lista_seleccionaPorPrograma would return at
// once for an unchanged cell. The current cell is thus deselected and selected again, and its
// receivers may refuse as in any move.
void lista_actualizaSeleccion(Lista_t *lista)
{
    vst_assert_no_null(lista);
    i_lista_cambiaSeleccion(lista, lista->ind_fila_seleccionada, lista->ind_columna_seleccionada, CIERTO, FALSO,
                            FALSO, FALSO);
}

/* ---------------------------------------------------------------------------
 * The selected rows
 * ------------------------------------------------------------------------- */

ArrULong *lista_filasSeleccionadas(const Lista_t *lista)
{
    vst_assert_no_null(lista);
    // Each path ends in a new array, so the caller owns the result and can alter it without
    // touching the native selection.
    ArrULong *filas = NULL;
    const listaimpl *impl = i_lista_getImpl(lista);
    if (impl != NULL) {
        vst_assert_no_null(impl->filasSeleccionadas);
        const ArrULong *nativas = impl->filasSeleccionadas(const_cast<Lista_t *>(lista));
        if (nativas != NULL)
            filas = arr_CopiaULong(nativas);
    }
    if (filas == NULL)
        filas = arr_CreaULong(0);
    // With an empty native set and current row 4 the result is {4}. A list with no rows gives an
    // empty array even if a current row is still recorded.
    if (arr_NumElemsULong(filas) == 0 && i_get_num_filas(lista) > 0 && lista->ind_fila_seleccionada != LISTA_NINGUNA)
        arr_AppendULong(filas, lista->ind_fila_seleccionada);
    return filas;
}

// Replaces the whole set, keeping the given order and any duplicates; the current cell stays as it
// is and no receivers are dispatched here.
void lista_marcaFilasSeleccionadas(Lista_t *lista, const ArrULong *filas)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(filas);
    ubulong num_filas = i_get_num_filas(lista);
    // Copied before the native array is emptied, since filas could be that same live array. It
    // also lets every index be checked before the old selection is lost.
    std::vector<ubulong> indices(arr_NumElemsULong(filas));
    for (ubulong i = 0; i < indices.size(); i++) {
        ubulong indice = arr_GetULong(filas, i);
        vst_assert(indice < num_filas);
        indices[i] = indice;
    }
    const listaimpl *impl = i_lista_getImpl(lista);
    vst_assert_no_null(impl);
    vst_assert_no_null(impl->filasSeleccionadas);
    ArrULong *nativas = impl->filasSeleccionadas(lista);
    vst_assert_no_null(nativas);
    // Emptied in place because the native part keeps owning this array; removing from the end
    // means no remaining element has to shift.
    while (arr_NumElemsULong(nativas) > 0)
        arr_BorrarULong(nativas, arr_NumElemsULong(nativas) - 1);
    for (ubulong indice : indices)
        arr_AppendULong(nativas, indice);
}

/* ---------------------------------------------------------------------------
 * Receivers
 * ------------------------------------------------------------------------- */

void lista_anadeReceptorDobleClick(Lista_t *lista, ReceptorSeleccion_t *rc)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(rc);
    listarcp_anadeReceptor(&lista->receptoresDobleClick, rc, ReceptorSeleccion_t);
}

UBBOOL lista_hayReceptorDobleClick(const Lista_t *lista)
{
    vst_assert_no_null(lista);
    return listarcp_hayReceptores(lista->receptoresDobleClick, ReceptorSeleccion_t);
}

void lista_anadeReceptorDeFila(Lista_t *lista, ReceptorAccion_t *rc)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(rc);
    listarcp_anadeReceptor(&lista->receptoresFila, rc, ReceptorAccion_t);
}

// These run from i_lista_cambiaSeleccion when the user changes row or the caller forces them,
// after the fields already hold the new cell.
void lista_anadeReceptorDeFilaSeleccionada(Lista_t *lista, ReceptorAccion_t *rc)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(rc);
    listarcp_anadeReceptor(&lista->receptoresFilaSeleccionada, rc, ReceptorAccion_t);
}

void lista_anadeReceptorDeColumna(Columna_t *columna, ReceptorAccion_t *rc)
{
    vst_assert_no_null(columna);
    vst_assert_no_null(rc);
    listarcp_anadeReceptor(&columna->receptoresColumna, rc, ReceptorAccion_t);
}

// One receiver hears both selection and deselection of the column, told apart by the state, and
// also for changes made by program.
void lista_anadeReceptorDeSeleccionDeColumna(Columna_t *columna, ReceptorSeleccion_t *rc)
{
    vst_assert_no_null(columna);
    vst_assert_no_null(rc);
    listarcp_anadeReceptor(&columna->receptoresSeleccionColumna, rc, ReceptorSeleccion_t);
}

void lista_anadeCallbackPulsadoColumnaIconos(Columna_t *columna, callback_t *callback)
{
    vst_assert_no_null(columna);
    vst_assert_no_null(callback);
    vst_assert(columna->tipoItemCelda == LISTA_COL_TIPO_ICONO);
    // The column has a single slot rather than a list, so a second callback is rejected instead of
    // replacing the first.
    vst_assert(columna->callback_pulsado_columna_iconos == NULL);
    columna->callback_pulsado_columna_iconos = callback;
    // Registering the callback also makes the icon column editable, whatever it was before.
    columna->esEditable = CIERTO;
}
