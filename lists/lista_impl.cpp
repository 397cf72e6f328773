/* The list kind's native table, the calls into it and the notifications
 * that come back from the native part.
 *
 * Every call goes through i_lista_getImpl, which answers NULL while the
 * list's native part does not exist. Change notices are then skipped (the
 * native part reads the record when it is made); a change notice whose slot
 * is empty is an internal error naming the slot, never a call through an
 * empty pointer. Questions whose answer the caller needs assert the native
 * part itself. */
#define VST_LUGAR "lista (VESTROL.DLL)"
#include "lists/lista_int.h"
#include "lists/lista_edicion.h"
#include "lists/lista_filtro.h"
#include "core/vstassert.h"
#include "core/vestrol_int.h"
#include "core/vivos.h"

#include <vestrol/dialogo.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/evtitsel.h>
#include <vestrol/listarcp.h>
#include <vestrol/lista_msg.h>
#include <vestrol/listaimpl.h>
#include <vestrol/lstbusq.h>
#include <vestrol/panel.h>
#include <vestrol/pnlcolor.h>
#include <vestrol/pnlrgb.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/vestrol.h>

#include <companions/callback.h>
#include <companions/msidioma.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

// Builds the table by copying the arguments one for one into a new record, which the caller
// receives. Empty slots are accepted here and found out only when a call needs them. Several
// arguments share a type (insertaFila, quitaItem, func_redibuja_fila, setIconoItem and
// ensureVisible are all listaimpl_fila_t), so two of them passed in the wrong order still compile
// and the wrong operation runs. A slot added to listaimpl needs its own assignment here.
listaimpl *lista_creaImpl(listaimpl_fila_t insertaFila, listaimpl_fila_t quitaItem, listaimpl_lista_t vaciaLista,
                          listaimpl_lista_t func_redibuja_lista, listaimpl_fila_t func_redibuja_fila,
                          listaimpl_lista_t seleccionarTodo, listaimpl_insertaColumna_t insertaColumna,
                          listaimpl_setTituloColumna_t setTituloColumna, listaimpl_columna_t quitaColumna,
                          listaimpl_setIndiceSeleccionado_t setIndiceSeleccionado, listaimpl_fila_t setIconoItem,
                          listaimpl_lista_t organizaColumnas, listaimpl_getPosicionCelda_t getPosicionCelda,
                          listaimpl_getPosicionCabecera_t getPosicionCabecera,
                          listaimpl_numeroElementos_t numeroElementosQueSeVenEnLista,
                          listaimpl_fila_t ensureVisible,
                          listaimpl_filaColumnaEnPunto_t dame_fila_columna_y_posicion_raton_relativa,
                          listaimpl_puntoDeCelda_t dame_posicion_raton_de_posicion_relativa_a_celda,
                          listaimpl_tamanyoCabacera_t tamanyoCabacera, listaimpl_lista_t actualizaTotales,
                          listaimpl_filasSeleccionadas_t filasSeleccionadas,
                          listaimpl_columna_t localizar_texto_en_columna,
                          listaimpl_setColumnaVisible_t setColumnaVisible,
                          listaimpl_setFormatoCabeceraColumna_t setFormatoCabeceraColumna)
{
    listaimpl *impl = UBIXSPY_MALLOC(listaimpl);
    impl->insertaFila = insertaFila;
    impl->quitaItem = quitaItem;
    impl->vaciaLista = vaciaLista;
    impl->func_redibuja_lista = func_redibuja_lista;
    impl->func_redibuja_fila = func_redibuja_fila;
    impl->seleccionarTodo = seleccionarTodo;
    impl->insertaColumna = insertaColumna;
    impl->setTituloColumna = setTituloColumna;
    impl->quitaColumna = quitaColumna;
    impl->setIndiceSeleccionado = setIndiceSeleccionado;
    impl->setIconoItem = setIconoItem;
    impl->organizaColumnas = organizaColumnas;
    impl->getPosicionCelda = getPosicionCelda;
    impl->getPosicionCabecera = getPosicionCabecera;
    impl->numeroElementosQueSeVenEnLista = numeroElementosQueSeVenEnLista;
    impl->ensureVisible = ensureVisible;
    impl->dame_fila_columna_y_posicion_raton_relativa = dame_fila_columna_y_posicion_raton_relativa;
    impl->dame_posicion_raton_de_posicion_relativa_a_celda = dame_posicion_raton_de_posicion_relativa_a_celda;
    impl->tamanyoCabacera = tamanyoCabacera;
    impl->actualizaTotales = actualizaTotales;
    impl->filasSeleccionadas = filasSeleccionadas;
    impl->localizar_texto_en_columna = localizar_texto_en_columna;
    impl->setColumnaVisible = setColumnaVisible;
    impl->setFormatoCabeceraColumna = setFormatoCabeceraColumna;
    return impl;
}

// The flag creado is read before the implementation data, so a list whose component is not created
// yet gives NULL without asking for its table. The cast is not checked: the data kept for a list's
// component has to be a listaimpl.
const listaimpl *i_lista_getImpl(const Lista_t *lista)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(lista->comp);
    if (lista->comp->creado == FALSO)
        return NULL;
    return (const listaimpl *)comp_getDatosImpl(lista->comp);
}

/* ---------------------------------------------------------------------------
 * Change notices
 * ------------------------------------------------------------------------- */

void i_lista_impl_insertaFila(Lista_t *lista, ubulong fila)
{
    // The row index goes to the native part as it came, with no range check at this level, so the
    // caller answers for it. The same holds for the other notices that carry a row or a column.
    const listaimpl *impl = i_lista_getImpl(lista);
    if (impl == NULL)
        return;
    vst_assert_no_null(impl->insertaFila);
    impl->insertaFila(lista, fila);
}

void i_lista_impl_quitaItem(Lista_t *lista, ubulong fila)
{
    const listaimpl *impl = i_lista_getImpl(lista);
    if (impl == NULL)
        return;
    vst_assert_no_null(impl->quitaItem);
    impl->quitaItem(lista, fila);
}

void i_lista_impl_vaciaLista(Lista_t *lista)
{
    const listaimpl *impl = i_lista_getImpl(lista);
    if (impl == NULL)
        return;
    vst_assert_no_null(impl->vaciaLista);
    impl->vaciaLista(lista);
}

// The native part receives just the list, not what changed. The rows in use must therefore be in
// their final state before this call, as lista_ffv_aplica_filtro_filas_visibles does by rebuilding
// filas_activas and setting filtro_suspendido first.
void i_lista_impl_redibujaLista(Lista_t *lista)
{
    const listaimpl *impl = i_lista_getImpl(lista);
    if (impl == NULL)
        return;
    vst_assert_no_null(impl->func_redibuja_lista);
    impl->func_redibuja_lista(lista);
}

void lista_redibuja_fila(Lista_t *lista, ubulong fila)
{
    const listaimpl *impl = i_lista_getImpl(lista);
    if (impl == NULL)
        return;
    vst_assert_no_null(impl->func_redibuja_fila);
    impl->func_redibuja_fila(lista, fila);
}

void i_lista_impl_insertaColumna(Lista_t *lista, Columna_t *columna, ubulong posicion)
{
    const listaimpl *impl = i_lista_getImpl(lista);
    if (impl == NULL)
        return;
    vst_assert_no_null(impl->insertaColumna);
    impl->insertaColumna(lista, columna, posicion);
}

/* Called without asserting the slot, as the column operations expect, but
 * never through an empty one. */
void i_lista_impl_setTituloColumna(Lista_t *lista, const wchar_t *titulo, ubulong columna)
{
    const listaimpl *impl = i_lista_getImpl(lista);
    if (impl == NULL || impl->setTituloColumna == NULL)
        return;
    impl->setTituloColumna(lista, titulo, columna);
}

void i_lista_impl_quitaColumna(Lista_t *lista, ubulong columna)
{
    const listaimpl *impl = i_lista_getImpl(lista);
    if (impl == NULL)
        return;
    vst_assert_no_null(impl->quitaColumna);
    impl->quitaColumna(lista, columna);
}

// Tells the native part which cell is current but does not write ind_fila_seleccionada or
// ind_columna_seleccionada; keeping those in step is up to the caller. Both indices can be
// LISTA_NINGUNA, for instance when a filter leaves no row in use or the list has no columns.
void i_lista_impl_setIndiceSeleccionado(Lista_t *lista, ubulong fila, ubulong columna, UBBOOL porCodigo)
{
    const listaimpl *impl = i_lista_getImpl(lista);
    if (impl == NULL)
        return;
    vst_assert_no_null(impl->setIndiceSeleccionado);
    impl->setIndiceSeleccionado(lista, fila, columna, porCodigo);
}

void i_lista_impl_setIconoItem(Lista_t *lista, ubulong fila)
{
    const listaimpl *impl = i_lista_getImpl(lista);
    if (impl == NULL)
        return;
    vst_assert_no_null(impl->setIconoItem);
    impl->setIconoItem(lista, fila);
}

void i_lista_impl_setColumnaVisible(Lista_t *lista, ubulong columna, UBBOOL visible)
{
    const listaimpl *impl = i_lista_getImpl(lista);
    if (impl == NULL)
        return;
    vst_assert_no_null(impl->setColumnaVisible);
    impl->setColumnaVisible(lista, columna, visible);
}

void i_lista_impl_setFormatoCabeceraColumna(Lista_t *lista, ubulong columna, ubulong alineacion, UBBOOL ordenada,
                                            UBBOOL ascendente)
{
    const listaimpl *impl = i_lista_getImpl(lista);
    if (impl == NULL)
        return;
    vst_assert_no_null(impl->setFormatoCabeceraColumna);
    impl->setFormatoCabeceraColumna(lista, columna, alineacion, ordenada, ascendente);
}

void i_lista_impl_seleccionarTodo(Lista_t *lista)
{
    const listaimpl *impl = i_lista_getImpl(lista);
    if (impl == NULL)
        return;
    vst_assert_no_null(impl->seleccionarTodo);
    impl->seleccionarTodo(lista);
}

void i_lista_impl_localizarTextoEnColumna(Lista_t *lista, ubulong columna)
{
    const listaimpl *impl = i_lista_getImpl(lista);
    if (impl == NULL)
        return;
    vst_assert_no_null(impl->localizar_texto_en_columna);
    impl->localizar_texto_en_columna(lista, columna);
}

// The totals row is asked about before the native table is looked at, so a native part that leaves
// actualizaTotales empty is accepted as long as its lists show no totals row. With a totals row
// and a native part, the empty slot is an error.
void i_lista_actualizaTotales(Lista_t *lista)
{
    vst_assert_no_null(lista);
    if (lista_hay_fila_de_totales(lista) == FALSO)
        return;
    const listaimpl *impl = i_lista_getImpl(lista);
    if (impl == NULL)
        return;
    vst_assert_no_null(impl->actualizaTotales);
    impl->actualizaTotales(lista);
}

/* ---------------------------------------------------------------------------
 * Questions asked from outside (session recording and replay)
 * ------------------------------------------------------------------------- */

void lista_dame_fila_columna_y_posicion_raton_relativa(Lista_t *lista, ublong x, ublong y, ubulong *fila,
                                                        ubulong *columna, ublong *xRelativa, ublong *yRelativa)
{
    // Without a native part the function returns with the four outputs untouched, and nothing
    // tells the caller so. A caller that may run that early has to give them values beforehand.
    const listaimpl *impl = i_lista_getImpl(lista);
    if (impl == NULL)
        return;
    vst_assert_no_null(impl->dame_fila_columna_y_posicion_raton_relativa);
    impl->dame_fila_columna_y_posicion_raton_relativa(lista, x, y, fila, columna, xRelativa, yRelativa);
}

void lista_dame_posicion_raton_de_posicion_relativa_a_celda(Lista_t *lista, ubulong fila, ubulong columna,
                                                             ublong xRelativa, ublong yRelativa, ublong *x,
                                                             ublong *y)
{
    // As with the opposite conversion above, *x and *y keep whatever they held when the list has
    // no native part.
    const listaimpl *impl = i_lista_getImpl(lista);
    if (impl == NULL)
        return;
    vst_assert_no_null(impl->dame_posicion_raton_de_posicion_relativa_a_celda);
    impl->dame_posicion_raton_de_posicion_relativa_a_celda(lista, fila, columna, xRelativa, yRelativa, x, y);
}

/* ---------------------------------------------------------------------------
 * Notifications
 * ------------------------------------------------------------------------- */

static Columna_t *i_columna(const Lista_t *lista, ubulong columna)
{
    // The index counts all the list's columns, hidden or not, and is asserted before the array is
    // read. Callers that can receive LISTA_NINGUNA or a stale index have to turn it away first, as
    // lista_notificaAccion does.
    vst_assert(columna < lista->num_columnas);
    Columna_t *col = arr_GetPunteroST(lista->columnas, columna, Columna_t);
    vst_assert_no_null(col);
    return col;
}

/* The cell action: the column's action receivers, the totals row, then the
 * list's own action receivers with the data change. */
static void i_accion_celda(Lista_t *lista, ubulong fila, ubulong columna)
{
    // The receivers that run belong to the column that really serves the cell: an alternative
    // column if the row has one, else the column in place. A row index outside the rows in use
    // skips the lookup and keeps the column in place.
    Columna_t *col = i_columna(lista, columna);
    if (fila < i_get_num_filas(lista))
        col = i_listalt_columna_de_celda(lista, fila, col);
    // Taken before any receiver runs, because lista cannot be read afterwards until the component
    // is known to be alive.
    Componente_t *comp = lista->comp;
    comp_nousar_procesaAccionEnLista(comp, col->receptoresColumna, 1, FALSO);
    /* A receiver may have destroyed the list: only the component is asked. */
    if (vestrol_esta_vivo(comp) == FALSO)
        return;
    // The totals are brought up to date between the two groups of receivers, so values changed by
    // the column's receivers are already taken in when the list's own receivers run.
    i_lista_actualizaTotales(lista);
    comp_procesaAccion(comp, 0);
}

// Entry for selection changes made by the user in the native part; a change made by code trips the
// assertion. Selections made by the program take another way, such as
// i_lista_seleccionaPorProgramaEx in the text search below.
void lista_notificaCambioSeleccion(Lista_t *lista, ubulong fila, ubulong columna, UBBOOL porCodigo)
{
    vst_assert_no_null(lista);
    vst_assert(porCodigo == FALSO);
    i_lista_cambiaSeleccion(lista, fila, columna, FALSO, FALSO, FALSO, FALSO);
}

// Runs the action on the current cell, and does nothing when there is no current row or column.
// The test against num_columnas keeps a stale column from reaching the assertion in i_columna:
// with 3 columns, index 3 returns here. The row is not tested against the count, since
// i_accion_celda copes with one out of range.
void lista_notificaAccion(Lista_t *lista)
{
    vst_assert_no_null(lista);
    if (lista->ind_fila_seleccionada == LISTA_NINGUNA || lista->ind_columna_seleccionada == LISTA_NINGUNA ||
        lista->ind_columna_seleccionada >= lista->num_columnas)
        return;
    i_accion_celda(lista, lista->ind_fila_seleccionada, lista->ind_columna_seleccionada);
}

void lista_notificaCambiaCheckBox(Lista_t *lista, ubulong fila, ubulong columna)
{
    vst_assert_no_null(lista);
    vst_assert(fila < i_get_num_filas(lista));
    // Called for its range assertion alone; the column it returns is not needed, as i_accion_celda
    // finds the serving column again.
    i_columna(lista, columna);
    /* A click on a cell that may not be edited changes nothing. */
    if (i_lista_conmuta_check(lista, fila, columna) == FALSO)
        return;
    // Runs after the toggle, so receivers that read the cell find its new state.
    i_accion_celda(lista, fila, columna);
}

UBBOOL lista_notificaDobleClick(Lista_t *lista, ubulong fila, ubulong columna, UBBOOL porCodigo)
{
    vst_assert_no_null(lista);
    // The clicked cell becomes the current one before any receiver runs, so receivers asking the
    // list for its current cell get this one. It is stored even when fila is LISTA_NINGUNA: a
    // double click outside the rows leaves the list with no current row and is answered FALSO
    // without running receivers.
    lista->ind_fila_seleccionada = fila;
    lista->ind_columna_seleccionada = columna;
    if (fila == LISTA_NINGUNA)
        return FALSO;
    // Starts as FALSO and is filled in through its address, so FALSO is also the answer when no
    // receiver handles the click. Being a local, it can be returned without reading the list after
    // the receivers have run.
    UBBOOL manejado = FALSO;
    // Both branches run the same receivers with the same cell; porCodigo decides whether the event
    // goes through the variant without data change.
    if (porCodigo == FALSO)
        comp_procesaEventoSeleccion(lista->comp, lista->receptoresDobleClick, ITSEL_SELECCIONADO, 0, fila, columna,
                                    fila, columna, &manejado, porCodigo);
    else
        comp_procesaEventoSeleccionSinCambioDatos(lista->comp, lista->receptoresDobleClick, ITSEL_SELECCIONADO, 0,
                                                  fila, columna, fila, columna, &manejado, porCodigo);
    return manejado;
}

static UBBOOL i_es_tecla_de_busqueda(unsigned short tecla)
{
    // Plain character ranges, independent of the locale: unaccented letters, digits and four
    // signs. An accented letter or 'ñ' (0xF1) falls outside them and does not start a search, and
    // neither does '-' or a control key.
    return (tecla >= 'a' && tecla <= 'z') || (tecla >= 'A' && tecla <= 'Z') || (tecla >= '0' && tecla <= '9') ||
                   tecla == ' ' || tecla == '.' || tecla == ',' || tecla == '='
               ? CIERTO
               : FALSO;
}

// Scrolls so that the row has others below it instead of sitting on the bottom edge, by asking for
// a row three quarters of a page further down to be visible, and then makes the row current in the
// native part. It is also the function handed to the text search, which uses it to move to a
// match. It needs a native part, and the row must be in use.
void lista_nousar_irAFila(Lista_t *lista, ubulong fila)
{
    vst_assert_no_null(lista);
    ubulong numFilas = i_get_num_filas(lista);
    vst_assert(fila < numFilas);
    const listaimpl *impl = i_lista_getImpl(lista);
    vst_assert_no_null(impl);
    vst_assert_no_null(impl->numeroElementosQueSeVenEnLista);
    vst_assert_no_null(impl->ensureVisible);
    // Widened before multiplying, so neither the product nor fila + margen can wrap. The division
    // drops the remainder: 20 visible rows give a margin of 15, 10 give 7 and 1 gives 0.
    uint64_t margen = (uint64_t)impl->numeroElementosQueSeVenEnLista(lista) * 3 / 4;
    // Cannot wrap below zero, because fila < numFilas means there is at least one row.
    uint64_t ultima = numFilas - 1;
    // Keeps the target inside the list. With 100 rows and a margin of 15, row 50 asks for row 65;
    // row 95 would ask for 110, past the last row 99, so the margin becomes 4.
    if (fila + margen > ultima)
        margen = ultima - fila;
    impl->ensureVisible(lista, (ubulong)(fila + margen));
    i_lista_impl_setIndiceSeleccionado(lista, fila, lista->ind_columna_seleccionada, CIERTO);
}

// Opens the text search on the current column when a searchable key is typed, and afterwards turns
// the row it stopped at into a proper selection. Keys are ignored while busqueda_texto_activa is
// FALSO or there is no valid current column. The native part must exist, since the search is
// placed by the column header's position.
void lista_notificaTeclaEscrita(Lista_t *lista, unsigned short tecla, ArrULong **filas_seleccionadas)
{
    vst_assert_no_null(lista);
    if (lista->busqueda_texto_activa == FALSO || lista->ind_columna_seleccionada == LISTA_NINGUNA ||
        lista->ind_columna_seleccionada >= lista->num_columnas || i_es_tecla_de_busqueda(tecla) == FALSO)
        return;
    const listaimpl *impl = i_lista_getImpl(lista);
    vst_assert_no_null(impl);
    vst_assert_no_null(impl->getPosicionCabecera);
    ublong x = 0, y = 0;
    impl->getPosicionCabecera(lista, lista->ind_columna_seleccionada, &x, &y);
    // Copied before the search, which can move the current row; the row kept here is what the
    // result is compared with, and what is put back before selecting.
    ubulong fila = lista->ind_fila_seleccionada, columna = lista->ind_columna_seleccionada;
    Columna_t *col = i_columna(lista, columna);
    // The title shown is that of the column serving the current cell, which may be an alternative
    // one. With no current row, the column in place gives the title.
    if (fila != LISTA_NINGUNA && fila < i_get_num_filas(lista))
        col = i_listalt_columna_de_celda(lista, fila, col);
    Componente_t *raiz = comp_getComponenteRaiz(lista->comp);
    // The search gets a NULL dialog when the root component is missing or is not a dialog.
    Dialogo_t *dialogo = raiz != NULL && raiz->tipo == IT_DIALOGO ? dialogo_getDialogo(raiz) : NULL;
    lstbusq_localizar_texto_en_lista(dialogo, lista, col->titulo, x, y, tecla, filas_seleccionadas,
                                     lista_nousar_irAFila);
    // The search may have left the new index in the record already. The old one is put back first
    // so that the selection routine sees a real move: going from row 3 to row 10, it starts with 3
    // as the current row and 10 as the target. Without that step it would start on the row it is
    // asked to select. If the row did not change, or none is current, nothing is selected.
    if (lista->ind_fila_seleccionada != fila && lista->ind_fila_seleccionada != LISTA_NINGUNA) {
        ubulong nueva = lista->ind_fila_seleccionada;
        lista->ind_fila_seleccionada = fila;
        i_lista_seleccionaPorProgramaEx(lista, nueva, columna, FALSO, CIERTO);
    }
}

/* The chooser of a colour cell over its value: the palette grid at the
 * cell's screen position for an indexed colour, the RGB chooser in an
 * OK/Cancel dialog for an RGB colour. CIERTO with *elegido when accepted. */
static UBBOOL i_elige_color_de_celda(Lista_t *lista, ubulong fila, ubulong columna, ubulong tipoItemCelda,
                                     ubulong valor, ubulong *elegido)
{
    Dialogo_t *dialogo = lista_getDialogo(lista);
    if (tipoItemCelda == LISTA_COL_TIPO_COLORES) {
        // The palette chooser works on an unsigned char, so a larger value would lose its upper
        // bits in the cast below: 300 would turn into 44.
        vst_assert(valor <= 0xFF);
        const listaimpl *impl = i_lista_getImpl(lista);
        vst_assert_no_null(impl);
        vst_assert_no_null(impl->getPosicionCelda);
        ublong x = 0, y = 0;
        impl->getPosicionCelda(lista, fila, columna, &x, &y);
        // Carries the value both ways: the cell's colour goes in as the starting choice and the
        // chosen one comes back. *elegido is written only on acceptance, so cancelling leaves it
        // alone.
        unsigned char color = static_cast<unsigned char>(valor);
        if (pnlcolor_LanzaDialogoColores(dialogo, (short)x, (short)y, &color) == FALSO)
            return FALSO;
        *elegido = color;
        return CIERTO;
    }
    // A local copy for the panel to work on. It has to outlive the dialog, and it is read only
    // after acceptance, so a cancelled choice is dropped with it.
    ubulong rgb = valor;
    Panel_t *panel = pnlrgb_seleccionaColorRGB(&rgb);
    wchar_t *titulo = nousar_msglocal_original_u(lista_msg_seleccion_color);
    UBBOOL aceptado = dlgokcan_lanzaDialogoAceptado_u("color_rgb", dialogo, titulo, panel, FALSO);
    // Released before the answer is looked at, so that accepting and cancelling both free the
    // title.
    widestr_destruye(&titulo);
    if (aceptado == FALSO)
        return FALSO;
    *elegido = rgb;
    return CIERTO;
}

// Lets the user change a colour cell by releasing the mouse on it: the chooser opens with the
// cell's value, and an accepted colour is stored and reported as a cell action. Releases outside
// the cells, on cells of another type or on cells that may not be edited do nothing.
void lista_notificaRatonSoltadoSobreLista(Lista_t *lista, ubulong fila, ubulong columna)
{
    vst_assert_no_null(lista);
    if (fila == LISTA_NINGUNA || columna == LISTA_NINGUNA || columna >= lista->num_columnas ||
        fila >= i_get_num_filas(lista))
        return;
    // The type is taken from the column serving this cell, so in one column some rows may open the
    // chooser and others not. The row has been checked against the rows in use just above.
    const Columna_t *col = i_listalt_columna_de_celda(lista, fila, i_columna(lista, columna));
    if (col->tipoItemCelda != LISTA_COL_TIPO_COLORES && col->tipoItemCelda != LISTA_COL_TIPO_COLORES_RGB)
        return;
    if (lista_celdaEsEditable(lista, fila, columna) == FALSO)
        return;
    // Kept apart from the list so that it can be looked up among the live components once the
    // chooser closes.
    Componente_t *comp = lista->comp;
    ubulong elegido = 0;
    if (i_elige_color_de_celda(lista, fila, columna, col->tipoItemCelda, lista_celdaGetULong(lista, fila, columna),
                               &elegido) == FALSO)
        return;
    /* The chooser's loop may have let the host destroy the list. */
    if (vivos_contiene(comp) == FALSO || fila >= i_get_num_filas(lista))
        return;
    lista_celdaSetULong(lista, fila, lista_getIndiceColumnaVisible(lista, columna), elegido);
    // Comes after the value is stored, so the receivers read the new colour. The serving column is
    // looked up afresh there, not carried over from before the chooser ran.
    i_accion_celda(lista, fila, columna);
}

// An item with an icon index of its own takes the image from the list's icons; one without asks
// the image callback of columna1Iconos, passing the row's item. The callback is not a fallback for
// a bad index. NULL means the row has no icon, so callers must expect it.
Imagen_t *lista_getIcono(const Lista_t *lista, ubulong fila)
{
    vst_assert_no_null(lista);
    ubulong indice = lista_getIconoItem(lista, fila);
    if (indice == LISTA_NINGUNA) {
        const columnaAux *aux = lista->columna1Iconos;
        if (aux == NULL || aux->dameImagen == NULL)
            return NULL;
        return static_cast<Imagen_t *>(
            callback_nousar_lanza_puntero_dato(aux->dameImagen, i_lista_fila(lista, fila)->item));
    }
    // An index past the end gives no icon instead of an error: index 5 in a list with 3 icons
    // answers NULL.
    if (indice >= arr_NumElemsPuntero(lista->iconos))
        return NULL;
    return arr_GetPunteroST(lista->iconos, indice, Imagen_t);
}

/* ---------------------------------------------------------------------------
 * State of the event being served
 * ------------------------------------------------------------------------- */

UBBOOL lista_es_evento_pulsado_sobre_icono_expansion_celda_ribbon(const Lista_t *lista)
{
    // Can be asked at any moment, unlike lista_es_evento_subir, which demands that its event be
    // under way.
    vst_assert_no_null(lista);
    return lista->en_evento_pulsado_icono_expansion_celda_ribbon;
}

UBBOOL lista_es_evento_pulsado_sobre_icono_texto_celda_ribbon(const Lista_t *lista)
{
    vst_assert_no_null(lista);
    return lista->en_evento_pulsado_icono_texto_celda_ribbon;
}

// Both values are stored whatever en_evento says, but the direction can be asked for only while
// en_evento_subir_bajar is CIERTO. Whoever serves the event has to set it before the receivers run
// and clear it afterwards.
void lista_set_en_de_evento_subir_bajar(Lista_t *lista, UBBOOL en_evento, UBBOOL subir)
{
    vst_assert_no_null(lista);
    lista->en_evento_subir_bajar = en_evento;
    lista->evento_subir = subir;
}

UBBOOL lista_es_evento_subir(const Lista_t *lista)
{
    vst_assert_no_null(lista);
    // Outside the event evento_subir may still hold the direction of an earlier one, so asking
    // then is treated as an error and not answered with a stale value.
    vst_assert(lista->en_evento_subir_bajar == CIERTO);
    return lista->evento_subir;
}
