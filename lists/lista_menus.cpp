/* The context menu of a list's cells, the menu of its column titles, the
 * pop-up of buttons of a check column's title and the marking of all the
 * checks of a column.
 *
 * A menu tree lives for one request: built, shown and released inside the
 * entry point. Every entry's action receiver owns a packed block with the
 * list and, where needed, the column of the click; it runs while the menu is
 * shown, and the entry point touches the list no more once the menu has been
 * shown (an action may have destroyed it). */
#define VST_LUGAR "lista_menus (VESTROL.DLL)"
#include "core/vstassert.h"
#include "core/vivos.h"

#include "lists/lista_copiafilas.h"
#include "lists/lista_edicion.h"
#include "lists/lista_menus.h"
#include "lists/lista_orden.h"
#include "lists/listaclip.h"

#include <vestrol/arbmenu.h>
#include <vestrol/boton.h>
#include <vestrol/columna.h>
#include <vestrol/dialogo.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/evtaccion.h>
#include <vestrol/iconos_comun.h>
#include <vestrol/imagen.h>
#include <vestrol/lista.h>
#include <vestrol/lista_msg.h>
#include <vestrol/listarcp.h>
#include <vestrol/listaimpl.h>
#include <vestrol/lstord.h>
#include <vestrol/mnucontex.h>
#include <vestrol/opcomun.h>
#include <vestrol/panel.h>
#include <vestrol/pnlcolor.h>
#include <vestrol/pnlrgb.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcolum.h>
#include <vestrol/rcpvent.h>
#include <vestrol/evtvent.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_textos.h>

#include <companions/callback.h>
#include <companions/msidioma.h>
#include <companions/portapapeles.h>
#include <companions/teclarap.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <vector>

/* ---------------------------------------------------------------------------
 * Packed data of the entries
 * ------------------------------------------------------------------------- */

static ReceptorAccion_t *i_receptor(rcpaccion_accionRealizada_t accion, Lista_t *lista, ubulong columna)
{
    // The block's field order is a contract with i_lee: the list pointer is field 0 and the column
    // index field 1, each preceded here by its size. A receiver whose data is laid out otherwise
    // cannot use i_lee.
    void *bloque = ubixspy_parametro(2, sizeof(Lista_t *), &lista, sizeof(ubulong), &columna);
    return rcpaccion_creaConDato(accion, bloque);
}

// Unpacks what i_receptor packed into the caller's two variables. Both are read even by actions
// that need just the list, so such actions still declare a column. A null block or a null list in
// it stops at an assertion.
static void i_lee(void *dato, Lista_t **lista, ubulong *columna)
{
    vst_assert_no_null(dato);
    ubixspy_parametro_lee(dato, 0, lista, sizeof(Lista_t *));
    ubixspy_parametro_lee(dato, 1, columna, sizeof(ubulong));
    vst_assert_no_null(*lista);
}

// Common path of the copy actions. The flags say which cells go: rows are the natively selected
// ones unless todas_las_filas, and the clicked column counts just when por_columna is CIERTO,
// otherwise LISTA_NINGUNA is passed on. For example, (FALSO, FALSO, CIERTO, FALSO) is the clicked
// column over the selected rows without titles. Without a native part nothing is copied.
static void i_copia(void *dato, UBBOOL todas_las_filas, UBBOOL todas_las_columnas, UBBOOL por_columna,
                    UBBOOL con_titulos)
{
    Lista_t *lista;
    ubulong columna;
    i_lee(dato, &lista, &columna);
    if (i_lista_getImpl(lista) == NULL)
        return;
    listaclip_copia_celdas(lista, i_lista_filas_seleccionadas_nativas(lista), todas_las_filas, todas_las_columnas,
                           por_columna == CIERTO ? columna : LISTA_NINGUNA, con_titulos);
}

// A NULL array of selected rows counts as 0, so callers can use the result without a test of their
// own.
static ubulong i_num_seleccionadas_nativas(Lista_t *lista)
{
    const ArrULong *filas = i_lista_filas_seleccionadas_nativas(lista);
    return filas != NULL ? arr_NumElemsULong(filas) : 0;
}

// The one cell action in fact follows the selection: with three rows selected, the clicked
// column's cells of those three rows are handed over.
static void i_copia_celda(EventoAccion_t *evt, void *dato)
{
    (void)evt;
    i_copia(dato, FALSO, FALSO, CIERTO, FALSO);
}

// With exactly one row selected, the column is copied over all the rows, since a single selected
// row would give the same as the cell entry. With any other number, the copy keeps to the selected
// rows: 1 selected gives todas CIERTO, 4 selected give FALSO and four cells.
static void i_copia_columna_menu_celda(EventoAccion_t *evt, void *dato)
{
    (void)evt;
    Lista_t *lista;
    ubulong columna;
    i_lee(dato, &lista, &columna);
    UBBOOL todas = i_num_seleccionadas_nativas(lista) == 1 ? CIERTO : FALSO;
    i_copia(dato, todas, FALSO, CIERTO, FALSO);
}

// Whole table whatever the selection, without titles; the entry of the title menu differs in
// asking for them.
static void i_copia_tabla_menu_celda(EventoAccion_t *evt, void *dato)
{
    (void)evt;
    i_copia(dato, CIERTO, CIERTO, FALSO, FALSO);
}

// From the title menu the column is copied over all the rows, with no regard to how many are
// selected, and with its title.
static void i_copia_columna_cabecera(EventoAccion_t *evt, void *dato)
{
    (void)evt;
    i_copia(dato, CIERTO, FALSO, CIERTO, CIERTO);
}

static void i_copia_tabla_cabecera(EventoAccion_t *evt, void *dato)
{
    (void)evt;
    i_copia(dato, CIERTO, CIERTO, FALSO, CIERTO);
}

// The selection alone decides what is copied; the clicked column is unpacked because i_lee reads
// both fields, and is then left unused.
static void i_copiar_seleccion(EventoAccion_t *evt, void *dato)
{
    (void)evt;
    Lista_t *lista;
    ubulong columna;
    i_lee(dato, &lista, &columna);
    lista_copia_seleccion(lista, FALSO);
}

// The entry is added when the clipboard holds Unicode text at the time the menu is built. The
// clipboard can change while the menu is open, so the data is looked at again when this runs.
static void i_pegar(EventoAccion_t *evt, void *dato)
{
    (void)evt;
    Lista_t *lista;
    ubulong columna;
    i_lee(dato, &lista, &columna);
    lista_rellena_lista_con_portapapeles_si_tiene_datos(lista);
}

static void i_selecciona_todo(EventoAccion_t *evt, void *dato)
{
    (void)evt;
    Lista_t *lista;
    ubulong columna;
    i_lee(dato, &lista, &columna);
    i_lista_impl_seleccionarTodo(lista);
}

// Drops the extra rows of a multiple selection by telling the native part to select just the
// current cell. The notice goes straight to the native part, not through i_lista_cambiaSeleccion,
// so this path runs no deselection veto and leaves the list's current-cell fields as they are.
static void i_cancela_seleccion(EventoAccion_t *evt, void *dato)
{
    (void)evt;
    Lista_t *lista;
    ubulong columna;
    i_lee(dato, &lista, &columna);
    if (i_lista_getImpl(lista) == NULL)
        return;
    // The current cell is taken from the list, not from the click: the clicked column in the block
    // plays no part.
    ubulong fila, columna_actual;
    lista_getSeleccion(lista, &fila, &columna_actual);
    i_lista_impl_setIndiceSeleccionado(lista, fila, columna_actual, CIERTO);
}

static void i_buscar_en_columna(EventoAccion_t *evt, void *dato)
{
    (void)evt;
    Lista_t *lista;
    ubulong columna;
    i_lee(dato, &lista, &columna);
    i_lista_impl_localizarTextoEnColumna(lista, columna);
}

// Action of a host button's menu entry. Its block has a single field, the component, so it is read
// directly: i_lee would ask for a second field that this block does not have. The work is left to
// the button's own receivers through a simulated click.
static void i_click_boton(EventoAccion_t *evt, void *dato)
{
    (void)evt;
    vst_assert_no_null(dato);
    Componente_t *comp = NULL;
    ubixspy_parametro_lee(dato, 0, &comp, sizeof(Componente_t *));
    vst_assert_no_null(comp);
    comp_provocaClickSimulado(comp);
}

/* ---------------------------------------------------------------------------
 * Column-order dialog
 * ------------------------------------------------------------------------- */

static UBBOOL i_todas_las_columnas_con_id(const Lista_t *lista)
{
    // A list without columns passes the test, as the loop then finds nothing to reject.
    ubulong num = arr_NumElemsPuntero(lista->columnas);
    for (ubulong i = 0; i < num; i++) {
        const Columna_t *columna = arr_GetPunteroST(lista->columnas, i, const Columna_t);
        // One column with a NULL or empty id is enough to fail, and the title menu then leaves out
        // the entry that organises the columns.
        if (columna->id == NULL || columna->id[0] == '\0')
            return FALSO;
    }
    return CIERTO;
}

// Opens the column-order dialog at a column title and, if it is accepted, brings the native part
// in line with the records the dialog was given: first visibility, then titles, then a refresh and
// a reorganisation. The dialog works on the list's own columnas and orden_columnas, so nothing is
// copied back here.
static void i_ordena_columnas(EventoAccion_t *evt, void *dato)
{
    (void)evt;
    Lista_t *lista;
    ubulong columna;
    i_lee(dato, &lista, &columna);
    const listaimpl *impl = i_lista_getImpl(lista);
    vst_assert_no_null(impl);
    vst_assert_no_null(impl->getPosicionCabecera);
    vst_assert_no_null(impl->insertaColumna);
    // The component's unique id is handed to the dialog; without one the action ends with no
    // dialog and no message.
    const char *idUnico = comp_idUnico(lista->comp);
    if (idUnico == NULL)
        return;
    /* The title of the current column; the clicked one when no cell is current. */
    ubulong columna_titulo = lista->ind_columna_seleccionada;
    if (columna_titulo >= lista->num_columnas)
        columna_titulo = columna;
    // The title's position becomes the dialog's position.
    ublong x = 0, y = 0;
    impl->getPosicionCabecera(lista, columna_titulo, &x, &y);

    // The visibility flags are saved before the dialog, which receives the column records
    // themselves; afterwards the old values could not be recovered from the list.
    std::vector<UBBOOL> visibles;
    for (ubulong i = 0; i < lista->num_columnas; i++)
        visibles.push_back(lista_getColumna(lista, i)->esVisible);
    // The component pointer is kept apart so that, after the dialog, vivos_contiene can tell
    // whether the list is still there without reading through lista.
    Componente_t *comp = lista->comp;
    UBBOOL aceptado =
            lstord_organiza_columnas(lista_getDialogo(lista), idUnico, x, y, lista->columnas, lista->orden_columnas);
    // The list may have been destroyed while the dialog was open, so both tests come before any
    // further use of lista.
    if (aceptado == FALSO || vivos_contiene(comp) == FALSO)
        return;
    // Just the columns whose flag changed are told to the native part. With flags 1, 1, 0 before
    // and 1, 0, 0 after, one notice goes out, for column 1. The index is the same on both sides
    // because columnas stays in insertion order and the display order is held in orden_columnas.
    for (ubulong i = 0; i < lista->num_columnas; i++) {
        Columna_t *c = lista_getColumna(lista, i);
        if (c->esVisible != visibles[i])
            i_lista_impl_setColumnaVisible(lista, i, c->esVisible);
    }
    // Titles go out after the visibility notices, so that a column shown a moment ago also gets
    // its title. Hidden columns are passed over.
    for (ubulong i = 0; i < lista->num_columnas; i++) {
        Columna_t *c = lista_getColumna(lista, i);
        if (c->esVisible == CIERTO)
            i_lista_impl_setTituloColumna(lista, c->titulo, i);
    }
    lista_actualizarLista(lista);
    lista_reorganizaColumnas(lista);
}

/* ---------------------------------------------------------------------------
 * Menus
 * ------------------------------------------------------------------------- */

/* A separator after what the menu holds, or a new empty "popup" menu. */
static void i_abre_bloque(ArbolMenu_t **menu)
{
    if (*menu != NULL)
        arbmenu_anadeSeparador(*menu);
    else
        *menu = arbmenu_creaMenu_u("popup", L"");
}

// Turns the host's array of buttons into entries in array order. A NULL element stands for a
// separator, and the buttons stay the host's: the entries keep their addresses, so a button has to
// outlive the menu.
static void i_anade_botones(ArbolMenu_t *menu, const ArrPuntero *botones)
{
    ubulong num = arr_NumElemsPuntero(botones);
    for (ubulong i = 0; i < num; i++) {
        Componente_t *comp = arr_GetPunteroST(botones, i, Componente_t);
        if (comp == NULL) {
            arbmenu_anadeSeparador(menu);
            continue;
        }
        // The label is the button's text, or its tooltip when the text is missing or empty, as
        // with a button that shows just an icon. With neither, no entry is made.
        const wchar_t *texto = comp_getTexto_u(comp);
        if (texto == NULL || texto[0] == L'\0')
            texto = comp->tooltip;
        if (texto == NULL || texto[0] == L'\0')
            continue;
        // The id comes from the position in the array, separators and skipped buttons included,
        // which keeps ids distinct: a button, a NULL and a button give btn_0 and btn_2.
        char *id = nousar_formatea("btn_%lu", i);
        void *bloque = ubixspy_parametro(1, sizeof(Componente_t *), &comp);
        // The entry receives a copy of the icon, so the button's own image is not shared with a
        // menu that is destroyed right after use.
        Imagen_t *icono = imagen_copia_opcional(comp_getIcono(comp));
        arbmenu_anadeOpcionConVisibilidadEx_u(menu, id, texto, rcpaccion_creaConDato(i_click_boton, bloque), NULL,
                                              icono, L"", FALSO, NULL, NULL);
        ubixstr_destruye(&id);
    }
}

// Adds the default entries in their display order. Each entry gets a receiver with a block of its
// own, so no data is shared between them.
static void i_anade_estandar(ArbolMenu_t *menu, Lista_t *lista, ubulong columna)
{
    opcomun_anade_opcion(menu, "copia_celda", OPCOMUN_COPIAR_CELDA, i_receptor(i_copia_celda, lista, columna), NULL);
    opcomun_anade_opcion(menu, "copia_columna", OPCOMUN_COPIAR_COLUMNA,
                         i_receptor(i_copia_columna_menu_celda, lista, columna), NULL);
    opcomun_anade_opcion(menu, "copia_tabla", OPCOMUN_COPIAR_TABLA,
                         i_receptor(i_copia_tabla_menu_celda, lista, columna), NULL);
    teclarap_t *copiar = teclarap_crea_copiar();
    // With a native part the entry shows how many rows are selected; without one there is no such
    // count, and the plain entry is used. The shortcut is made before the branch and released
    // after it, whichever side ran.
    if (i_lista_getImpl(lista) != NULL)
        opcomun_anade_opcion_con_numero(menu, "copiar_seleccion", OPCOMUN_COPIAR_SELECCION,
                                        i_num_seleccionadas_nativas(lista),
                                        i_receptor(i_copiar_seleccion, lista, columna), &copiar);
    else
        opcomun_anade_opcion(menu, "copiar_seleccion", OPCOMUN_COPIAR_SELECCION,
                             i_receptor(i_copiar_seleccion, lista, columna), &copiar);
    teclarap_destruye(&copiar);
    // The test is made once per menu, so the paste entry is absent rather than disabled when there
    // is no Unicode text.
    if (portapapeles_contiene_texto_unicode() == CIERTO) {
        teclarap_t *pegar = teclarap_crea_pegar();
        opcomun_anade_opcion(menu, "pegar", OPCOMUN_PEGAR, i_receptor(i_pegar, lista, columna), &pegar);
        teclarap_destruye(&pegar);
    }
    // The toolkit adds its entries at this point, between the clipboard entries and the selection
    // ones. The last argument tells it which menu is being completed: FALSO here, CIERTO for the
    // title menu.
    tk_completaMenuContextualLista(menu, lista, FALSO);
    teclarap_t *todo = teclarap_crea_seleccionar_todo();
    // The number shown counts the rows in use, so with a visible-row filter in force the hidden
    // rows are left out.
    opcomun_anade_opcion_con_numero(menu, "selec_todo", OPCOMUN_SELECCIONAR_TODAS, lista_numFilas(lista),
                                    i_receptor(i_selecciona_todo, lista, columna), &todo);
    teclarap_destruye(&todo);
    opcomun_anade_opcion(menu, "cancela_seleccion", OPCOMUN_CANCELAR_SELECCION,
                         i_receptor(i_cancela_seleccion, lista, columna), NULL);
}

// Shows the menu and releases it on both ways out. The caller's pointer is passed by address so
// that arbmenu_destruye works on the caller's own variable.
static void i_lanza(ArbolMenu_t **menu, ublong x, ublong y, Lista_t *lista)
{
    // The dialog is fetched before the menu is shown, because an action run from it may destroy
    // the list.
    Dialogo_t *dialogo = lista_getDialogo(lista);
    try {
        mnucontex_lanza_menu_contextual(*menu, x, y, dialogo);
    } catch (...) {
        // An exception from an action crosses this frame; the tree is released first and the
        // exception then goes on to the caller.
        arbmenu_destruye(menu);
        throw;
    }
    arbmenu_destruye(menu);
}

// Builds the menu from up to three blocks: the host's function, the host's buttons and the default
// entries. The tree is started by whichever block comes first, and later ones are set off by a
// separator. If no block gives anything, menu stays NULL and nothing is shown.
void lista_menu_contextual(Lista_t *lista, ublong x, ublong y, ubulong fila, ubulong columna)
{
    vst_assert_no_null(lista);
    ArbolMenu_t *menu = NULL;
    if (lista->funcion_creaMenuContextual != NULL) {
        // The row index matters just for the host's function, which receives the row's item.
        // Without such a function fila is not looked at, so a click outside the rows still gets
        // the other blocks.
        vst_assert(fila < lista_numFilas(lista));
        lista_item_fila_t *item = lista_filaObtener2(lista, fila, lista->tipoDatos);
        // The host may return NULL, for instance for a row with no entries of its own; the next
        // block then starts a new tree.
        menu = lista->funcion_creaMenuContextual(lista, fila, columna, item, lista->datoMenuContextual);
    }
    const ArrPuntero *botones = lista->comp_botones_para_menu_contextual_propio_de_la_lista;
    // An empty array is treated like no array: opening the block for it would leave a separator
    // with nothing under it.
    if (botones != NULL && arr_NumElemsPuntero(botones) > 0) {
        i_abre_bloque(&menu);
        i_anade_botones(menu, botones);
    }
    if (lista->con_menu_contextual_por_defecto == CIERTO) {
        i_abre_bloque(&menu);
        i_anade_estandar(menu, lista, columna);
    }
    if (menu != NULL)
        i_lanza(&menu, x, y, lista);
}

// Same scheme as the cell menu, but there is always something to show, since the two copy entries
// have no condition. The clicked column has to exist because its type is read below.
void lista_menu_contextual_cabecera(Lista_t *lista, ublong x, ublong y, ubulong columna)
{
    vst_assert_no_null(lista);
    vst_assert(columna < lista->num_columnas);
    ArbolMenu_t *menu = NULL;
    if (lista->funcion_creaMenuCabecera != NULL)
        menu = lista->funcion_creaMenuCabecera(lista, columna, lista->datoMenuCabecera);
    if (menu != NULL)
        arbmenu_anadeSeparador(menu);
    else
        menu = arbmenu_creaMenu_u("popup", L"");
    // The entry that organises the columns is offered when each column has an id.
    if (i_todas_las_columnas_con_id(lista) == CIERTO) {
        wchar_t *texto = nousar_msglocal_original_u(lista_msg_organizar_columnas);
        Imagen_t *icono = imagen_nousar_carga_recurso(recurso_comprobeluels, FALSO, VST_LUGAR, "comprobeluels");
        arbmenu_anadeOpcionConVisibilidadEx_u(menu, "ordena_columnas", texto,
                                              i_receptor(i_ordena_columnas, lista, columna), NULL, icono, L"", FALSO,
                                              NULL, NULL);
        widestr_destruye(&texto);
    }
    opcomun_anade_opcion(menu, "copia_columna", OPCOMUN_COPIAR_COLUMNA,
                         i_receptor(i_copia_columna_cabecera, lista, columna), NULL);
    opcomun_anade_opcion(menu, "copia_tabla", OPCOMUN_COPIAR_TABLA, i_receptor(i_copia_tabla_cabecera, lista, columna),
                         NULL);
    // Search is offered for text and ribbon-cell columns; for other cell types the entry is left
    // out.
    ubulong tipo = lista_getColumna(lista, columna)->tipoItemCelda;
    if (tipo == LISTA_COL_TIPO_TEXTO || tipo == LISTA_COL_TIPO_CELDA_RIBBON)
        opcomun_anade_opcion(menu, "buscar_en_columna", OPCOMUN_BUSCAR_EN_COLUMNA,
                             i_receptor(i_buscar_en_columna, lista, columna), NULL);
    tk_completaMenuContextualLista(menu, lista, CIERTO);
    i_lanza(&menu, x, y, lista);
}

// Replaces the function and its data together. A null function is refused, so this call cannot
// take a menu function away again. The previous dato is overwritten, not released: it remains the
// host's business.
void lista_nousar_setMenuContextual(Lista_t *lista, lista_funcMenuContextual_t funcion_creaMenuContextual, void *dato)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(funcion_creaMenuContextual);
    lista->funcion_creaMenuContextual = funcion_creaMenuContextual;
    lista->datoMenuContextual = dato;
}

// Counterpart for the title menu, with the same rules; the function set here is called with the
// column and dato but without a row or an item.
void lista_nousar_setMenuCabecera(Lista_t *lista, lista_funcMenuCabecera_t funcion_creaMenuCabecera, void *dato)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(funcion_creaMenuCabecera);
    lista->funcion_creaMenuCabecera = funcion_creaMenuCabecera;
    lista->datoMenuCabecera = dato;
}

/* ---------------------------------------------------------------------------
 * Marking every check of a column
 * ------------------------------------------------------------------------- */

void lista_set_callbacks_notificacion_inicio_fin_accion_varias_filas_evento_boton_cabecera(Columna_t *columna,
                                                                                          callback_t **antes,
                                                                                          callback_t **tras)
{
    // The two callbacks bracket an action over several rows and are accepted as a pair: both must
    // be given and both slots must still be empty, so a second call for the same column is refused
    // by the assertions.
    vst_assert_no_null(columna);
    vst_assert_no_null(antes);
    vst_assert_no_null(tras);
    vst_assert_no_null(*antes);
    vst_assert_no_null(*tras);
    vst_assert(columna->callback_notifica_antes_procesar_varias_filas_evt_btn_cabecera == NULL);
    vst_assert(columna->callback_notifica_tras_procesar_varias_filas_evt_btn_cabecera == NULL);
    // The column takes the callbacks over; the caller's pointers are then set to NULL so that they
    // cannot be released twice.
    columna->callback_notifica_antes_procesar_varias_filas_evt_btn_cabecera = *antes;
    columna->callback_notifica_tras_procesar_varias_filas_evt_btn_cabecera = *tras;
    *antes = NULL;
    *tras = NULL;
}

void lista_get_en_evento_marcado_chekcs_columna_lista(const Lista_t *lista, UBBOOL *invertir_todos_los_checks,
                                                      UBBOOL *marcar_todos_los_checks)
{
    // The flags are the ones i_lista_marca_todos_checks stores just before it launches the
    // column's own marking callback, which can ask here what it has to do. They are not reset
    // afterwards, so outside that callback they merely tell of the last such action. When the
    // first is CIERTO, the second carries no meaning.
    vst_assert_no_null(lista);
    vst_assert_no_null(invertir_todos_los_checks);
    vst_assert_no_null(marcar_todos_los_checks);
    *invertir_todos_los_checks = lista->invertir_todos_los_checks;
    *marcar_todos_los_checks = lista->marcar_todos_los_checks;
}

// Marks, unmarks or inverts the checks of a column over the rows in use. A column with its own
// marking callback does the whole job itself; otherwise the cells are written one by one and a
// single notice covers them all. valor counts just when invertir is FALSO.
void i_lista_marca_todos_checks(Lista_t *lista, ubulong nColumna, UBBOOL invertir, UBBOOL valor)
{
    vst_assert_no_null(lista);
    Columna_t *columna = lista_getColumna(lista, nColumna);
    if (columna->callback_marcado_checks_columna_lista_por_programa_celda_ribbon != NULL) {
        // The flags have to be in place before the launch, because the callback receives the list
        // and the column but not the action. Cell writes, the notice and the refresh below are
        // skipped on this path.
        lista->invertir_todos_los_checks = invertir;
        lista->marcar_todos_los_checks = valor;
        callback_nousar_lanza_void_dato_ST_dato_ST(columna->callback_marcado_checks_columna_lista_por_programa_celda_ribbon,
                                                   lista, &nColumna);
        return;
    }
    // The type is checked after the callback branch, so the restriction applies just to columns
    // whose cells are written here.
    if (columna->tipoItemCelda != LISTA_COL_TIPO_CHECK && columna->tipoItemCelda != LISTA_COL_TIPO_ICONO
        && columna->tipoItemCelda != LISTA_COL_TIPO_CELDA_RIBBON)
        error_interno("columna->tipoItemCelda == LISTA_COL_TIPO_CHECK || columna->tipoItemCelda == "
                      "LISTA_COL_TIPO_ICONO || columna->tipoItemCelda == LISTA_COL_TIPO_CELDA_RIBBON",
                      VST_LUGAR, __LINE__, 0);
    ubulong num = lista_numFilas(lista);
    // An empty list sends no notice at all.
    if (num == 0)
        return;
    // The setter takes the index returned here, while the editable test and the getter take
    // nColumna. The two are not interchangeable.
    ubulong visible = lista_getIndiceColumnaVisible(lista, nColumna);
    for (ubulong fila = 0; fila < num; fila++) {
        // Cells that are not editable keep their value, also when the rest are inverted.
        if (lista_celdaEsEditable(lista, fila, nColumna) == FALSO)
            continue;
        // Inverting reads each cell first, so a column with CIERTO, FALSO, CIERTO becomes FALSO,
        // CIERTO, FALSO; marking gives valor to each editable cell without looking at it.
        UBBOOL nuevo = invertir == CIERTO ? (lista_celdaGetBool(lista, fila, nColumna) == CIERTO ? FALSO : CIERTO)
                                          : valor;
        lista_celdaSetBool(lista, fila, visible, nuevo);
    }
    // The notice lists the whole range of rows, those skipped as not editable included: three rows
    // give 0, 1, 2.
    ArrULong *filas = arr_CreaULong(0);
    for (ubulong fila = 0; fila < num; fila++)
        arr_AppendULong(filas, fila);
    // Receivers of the notice may destroy the list, so its component is noted first and the
    // refresh depends on its still being alive. The array belongs to this function and is released
    // in either case.
    Componente_t *comp = lista->comp;
    i_notificaCambioVariasFilas(lista, nColumna, filas, CIERTO, CIERTO);
    arr_DestruyeULong(&filas);
    if (vivos_contiene(comp) == CIERTO)
        lista_actualizarLista(lista);
}

/* ---------------------------------------------------------------------------
 * Check-column title pop-up
 * ------------------------------------------------------------------------- */

/* The list's header pop-up holding the button of the action, read before
 * the action runs; NULL when the button is elsewhere. */
static Dialogo_t *i_popup_de_accion(EventoAccion_t *evt, const Lista_t *lista)
{
    // With no header pop-up the dialog of the event is not even asked for: both sides of the
    // comparison are NULL and so is the result.
    Dialogo_t *dialogo = lista->dialogo_popup_cabecera != NULL ? dialogo_getDialogoAccion(evt) : NULL;
    return dialogo == lista->dialogo_popup_cabecera ? dialogo : NULL;
}

/* Finishes that pop-up after its action, when the list (whose pop-up it is)
 * still lives and the pop-up is not closing already. */
static void i_finaliza_popup(Dialogo_t *dialogo, Componente_t *compLista)
{
    // The order of the tests matters: the pop-up is owned by the list, so its pointer may be used
    // just after the list has been found alive.
    if (dialogo != NULL && vivos_contiene(compLista) == CIERTO && dialogo_se_esta_cerrando(dialogo) == FALSO)
        (void)dialogo_finalizar(dialogo, FALSO, NULL);
}

// Shared body of the four pop-up buttons. Everything needed after the action, the pop-up and the
// list's component, is read before it, because sorting or marking runs receivers that may destroy
// the list. The list and dato are not used again after the switch.
static void i_accion_popup(EventoAccion_t *evt, void *dato, int accion)
{
    Lista_t *lista;
    ubulong columna;
    i_lee(dato, &lista, &columna);
    Dialogo_t *dialogo = i_popup_de_accion(evt, lista);
    Componente_t *comp = lista->comp;
    switch (accion) {
    case 0: i_lista_ordena_por_clic(lista, columna); break;
    case 1: i_lista_marca_todos_checks(lista, columna, FALSO, CIERTO); break;
    case 2: i_lista_marca_todos_checks(lista, columna, FALSO, FALSO); break;
    // On inversion the last argument is ignored by the marking; FALSO just fills the place.
    case 3: i_lista_marca_todos_checks(lista, columna, CIERTO, FALSO); break;
    default: vst_default_error();
    }
    i_finaliza_popup(dialogo, comp);
}

static void i_ordenar(EventoAccion_t *evt, void *dato) { i_accion_popup(evt, dato, 0); }
static void i_marcar(EventoAccion_t *evt, void *dato) { i_accion_popup(evt, dato, 1); }
static void i_desmarcar(EventoAccion_t *evt, void *dato) { i_accion_popup(evt, dato, 2); }
static void i_invertir(EventoAccion_t *evt, void *dato) { i_accion_popup(evt, dato, 3); }

// Makes one button of the pop-up, with the message as its label and a receiver block holding the
// list and the column. The text is released as soon as the button exists, and the shortcut key is
// derived before the button joins the panel.
static void i_anade_boton(Panel_t *panel, const char *id, void (*mensaje)(msglocal_t *),
                          rcpaccion_accionRealizada_t accion, Lista_t *lista, ubulong columna)
{
    wchar_t *texto = nousar_msglocal_original_u(mensaje);
    Componente_t *boton = boton_crea_u(id, texto, i_receptor(accion, lista, columna));
    widestr_destruye(&texto);
    boton_setTeclaRapida(boton_getBoton(boton));
    panel_anade(panel, boton);
}

// Returns the panel for a check column's title, or NULL when there is nothing to offer: the list
// does not mark through its titles, it has no rows, or the column can be neither sorted nor
// edited. The conditions are evaluated at each call, so the buttons follow the present state.
Panel_t *i_lista_panel_marcar_checks(Lista_t *lista, ubulong nColumna)
{
    vst_assert_no_null(lista);
    if (lista->marcar_todos_checks_con_cabecera == FALSO || lista_numFilas(lista) == 0)
        return NULL;
    const Columna_t *columna = lista_getColumna(lista, nColumna);
    // Sorting needs a list that allows it and a column with a way to do it: a default comparison,
    // an ordering function or an ordering callback. One of the three is enough.
    bool ordenar = lista->esOrdenable == CIERTO && lista->forzarMantenerNoOrdenable == FALSO
                   && (columna->func_compara_datos_para_ordenar_por_defecto != NULL || columna->funcOrdenar != NULL
                       || columna->callback_ordena_columna_lista_por_programa != NULL);
    bool marcar = columna->esEditable == CIERTO;
    if (!ordenar && !marcar)
        return NULL;
    Panel_t *panel = panel_crea("menu_ordenar_y_marcar_checks");
    if (ordenar)
        i_anade_boton(panel, "ordenar", lista_msg_ordenar, i_ordenar, lista, nColumna);
    if (marcar) {
        i_anade_boton(panel, "marcar", lista_msg_marcar_todos, i_marcar, lista, nColumna);
        i_anade_boton(panel, "desmarcar", lista_msg_desmarcar_todos, i_desmarcar, lista, nColumna);
        i_anade_boton(panel, "invertir", lista_msg_invertir_seleccion, i_invertir, lista, nColumna);
    }
    // The panel has one row per button: sorting and marking give 1 + 3 = 4, so the last row is 3;
    // sorting alone gives 1, and both separations then fall on row 0. The early return ensures at
    // least one button, so filas - 1 cannot wrap round.
    ubulong filas = ordenar ? 1 : 0;
    filas += marcar ? 3 : 0;
    panel_alinearPegado(panel, 4);
    panel_setSeparacionFila(panel, 0, 0, 0);
    panel_setSeparacionFila(panel, filas - 1, 0, 0);
    return panel;
}

/* A deactivated pop-up gets a close request. */
static void i_cierra_al_desactivar(EventoVentana_t *evt, void *dato)
{
    // The receiver is registered with NULL data, as it finds its dialog through the event.
    vst_assert(dato == NULL);
    Dialogo_t *dialogo = evtvent_getDialogo(evt);
    // Closing a window can itself deactivate it, so a dialog that is already closing gets no
    // second request.
    if (dialogo != NULL && dialogo_se_esta_cerrando(dialogo) == FALSO)
        dialogo_procesaCierre(dialogo);
}

// Opens the panel as the list's header pop-up under the column's title. The list holds one such
// pop-up at a time and needs its native part for the position. The id names the dialog; the panel
// is handed to it.
void i_lista_muestra_popup_cabecera(const char *id, Lista_t *lista, ubulong nColumna, Panel_t *panel)
{
    vst_assert_no_null(id);
    vst_assert_no_null(lista);
    vst_assert_no_null(panel);
    // An earlier pop-up is destroyed here, not when it closes, so the field can still point to a
    // closed dialog until the next title click.
    if (lista->dialogo_popup_cabecera != NULL)
        dialogo_destruye(&lista->dialogo_popup_cabecera);
    const listaimpl *impl = i_lista_getImpl(lista);
    vst_assert_no_null(impl);
    vst_assert_no_null(impl->getPosicionCabecera);
    ublong x = 0, y = 0;
    impl->getPosicionCabecera(lista, nColumna, &x, &y);
    Dialogo_t *dialogo = dialogo_creaModelessEx_u(id, lista_getDialogo(lista), L"", CIERTO, x, y, FALSO, FALSO, FALSO);
    // The field is set before the dialog opens, since i_popup_de_accion compares against it to
    // recognise a button pressed in this pop-up.
    lista->dialogo_popup_cabecera = dialogo;
    dialogo_anadeReceptorVentana(dialogo, rcpvent_creaConDato(EVTVENT_DESACTIVADA, i_cierra_al_desactivar, NULL));
    dialogo_setPanel(dialogo, panel);
    dialogo_abrir(dialogo);
}

void i_lista_muestra_popup_marcar_checks(Lista_t *lista, ubulong nColumna)
{
    vst_assert_no_null(lista);
    // A NULL panel means that there is nothing to offer, and the click on the title then has no
    // effect.
    Panel_t *panel = i_lista_panel_marcar_checks(lista, nColumna);
    if (panel != NULL)
        i_lista_muestra_popup_cabecera("menu_ordenar_y_marcar_checks", lista, nColumna, panel);
}

// The title receiver that i_lista_anade_popup_marcar_checks puts on a column. As the panel is
// worked out on the click, a change in the rows or in the column shows at the next one.
void i_lista_receptor_titulo_marcar_checks(Lista_t *lista, ubulong nColumna)
{
    i_lista_muestra_popup_marcar_checks(lista, nColumna);
}

void i_lista_anade_popup_marcar_checks(Columna_t *columna)
{
    vst_assert_no_null(columna);
    listarcp_anadeReceptor2(&columna->receptoresTitulo, rcpcolum_crea(i_lista_receptor_titulo_marcar_checks));
}

// Hands the marking of a ribbon-cell column to a callback and gives its title the marking pop-up.
// The column must be of the ribbon type and have no such callback yet. The callback passes to the
// column and the caller's pointer becomes NULL.
UBBOOL lista_set_callback_marcado_checks_columna_lista_celda_ribbon(Columna_t *columna, callback_t **callback)
{
    vst_assert_no_null(columna);
    vst_assert_no_null(callback);
    vst_assert_no_null(*callback);
    if (columna->tipoItemCelda != LISTA_COL_TIPO_CELDA_RIBBON)
        error_interno("columna->tipoItemCelda == LISTA_COL_TIPO_CELDA_RIBBON", VST_LUGAR, __LINE__, 0);
    if (columna->callback_marcado_checks_columna_lista_por_programa_celda_ribbon != NULL)
        error_interno("columna->callback_marcado_checks_columna_lista_por_programa_celda_ribbon == NULL", VST_LUGAR,
                      __LINE__, 0);
    columna->callback_marcado_checks_columna_lista_por_programa_celda_ribbon = *callback;
    *callback = NULL;
    i_lista_anade_popup_marcar_checks(columna);
    // Without this the pop-up would lack its marking buttons, as i_lista_panel_marcar_checks
    // offers them for editable columns.
    columna->esEditable = CIERTO;
    return CIERTO;
}

/* ---------------------------------------------------------------------------
 * Colour-column title pop-ups
 * ------------------------------------------------------------------------- */

/* Puts the colour into every editable cell of the column among the rows in
 * use, each stored into its item, then reports one header action over all
 * those rows and refreshes the list. */
static void i_pon_color_en_columna(Lista_t *lista, ubulong nColumna, ubulong color)
{
    ubulong num = lista_numFilas(lista);
    // As in the marking of checks, the setter gets this index and the editable test gets nColumna.
    ubulong visible = lista_getIndiceColumnaVisible(lista, nColumna);
    ArrULong *filas = arr_CreaULong(0);
    for (ubulong fila = 0; fila < num; fila++) {
        // The row is listed before the editable test, so the notice also names rows whose colour
        // stays as it was. With no rows, the notice goes out with an empty array.
        arr_AppendULong(filas, fila);
        if (lista_celdaEsEditable(lista, fila, nColumna) == CIERTO)
            lista_celdaSetULong(lista, fila, visible, color);
    }
    // Noted before the notice, whose receivers may destroy the list; the refresh is then left out.
    Componente_t *comp = lista->comp;
    i_notificaCambioVariasFilas(lista, nColumna, filas, CIERTO, CIERTO);
    arr_DestruyeULong(&filas);
    if (vivos_contiene(comp) == CIERTO)
        lista_actualizarLista(lista);
}

/* "todos" of a palette column: the palette chooser at the column's cell of
 * row 0, starting at colour 0. */
static void i_todos_color_paleta(EventoAccion_t *evt, void *dato)
{
    Lista_t *lista;
    ubulong columna;
    i_lee(dato, &lista, &columna);
    Dialogo_t *popup = i_popup_de_accion(evt, lista);
    Componente_t *comp = lista->comp;
    // The chooser is placed at a cell of row 0, so without rows there is no place for it, and the
    // action just finishes the pop-up.
    if (lista_numFilas(lista) > 0) {
        const listaimpl *impl = i_lista_getImpl(lista);
        vst_assert_no_null(impl);
        vst_assert_no_null(impl->getPosicionCelda);
        ublong x = 0, y = 0;
        impl->getPosicionCelda(lista, 0, columna, &x, &y);
        unsigned char color = 0;
        // The list is tested after the chooser returns, because it may have gone meanwhile; the
        // colour is used just when the choice was accepted.
        if (pnlcolor_LanzaDialogoColores(lista_getDialogo(lista), (short)x, (short)y, &color) == CIERTO
            && vivos_contiene(comp) == CIERTO)
            i_pon_color_en_columna(lista, columna, color);
    }
    // Runs after a cancelled choice too, so the pop-up does not stay open behind the chooser.
    i_finaliza_popup(popup, comp);
}

/* "todos" of an RGB column: the RGB chooser, starting at 0, in an OK/Cancel
 * dialog over the pop-up. */
static void i_todos_color_rgb(EventoAccion_t *evt, void *dato)
{
    Lista_t *lista;
    ubulong columna;
    i_lee(dato, &lista, &columna);
    if (lista_getColumna(lista, columna)->tipoItemCelda != LISTA_COL_TIPO_COLORES_RGB)
        error_interno("columna->tipoItemCelda == LISTA_COL_TIPO_COLORES_RGB", VST_LUGAR, __LINE__, 0);
    // Read before the dialog opens, while the list is certain to exist.
    Dialogo_t *popup = i_popup_de_accion(evt, lista);
    Componente_t *comp = lista->comp;
    // The panel is given the address of this local, which therefore has to stay in scope until the
    // dialog has returned.
    ubulong rgb = 0;
    Panel_t *panel = pnlrgb_seleccionaColorRGB(&rgb);
    wchar_t *titulo = nousar_msglocal_original_u(lista_msg_seleccion_color);
    // The parent is the header pop-up when the button was pressed there, otherwise the list's own
    // dialog.
    UBBOOL aceptado = dlgokcan_lanzaDialogoAceptado_u("color_rgb", popup != NULL ? popup : lista_getDialogo(lista),
                                                      titulo, panel, FALSO);
    widestr_destruye(&titulo);
    if (aceptado == CIERTO && vivos_contiene(comp) == CIERTO)
        i_pon_color_en_columna(lista, columna, rgb);
    i_finaliza_popup(popup, comp);
}

/* The panel "opcion_columna_color" with its one button "todos". */
static Panel_t *i_panel_color(Lista_t *lista, ubulong nColumna, rcpaccion_accionRealizada_t accion, bool teclaRapida)
{
    Panel_t *panel = panel_crea("opcion_columna_color");
    wchar_t *texto = nousar_msglocal_original_u(lista_msg_mismo_color_todos);
    Componente_t *boton = boton_crea_u("todos", texto, i_receptor(accion, lista, nColumna));
    widestr_destruye(&texto);
    if (teclaRapida)
        boton_setTeclaRapida(boton_getBoton(boton));
    panel_anade(panel, boton);
    return panel;
}

// Chooses the pop-up by the column's cell type. Nothing opens when the list does not mark through
// its titles, when the column is not editable or when its type is neither of the two colour types.
// The number of rows is not tested here, so the pop-up can open over an empty list.
void i_lista_muestra_popup_color(Lista_t *lista, ubulong nColumna)
{
    vst_assert_no_null(lista);
    const Columna_t *columna = lista_getColumna(lista, nColumna);
    if (lista->marcar_todos_checks_con_cabecera == FALSO || columna->esEditable == FALSO)
        return;
    Panel_t *panel;
    // Both types get the same panel; they differ in the chooser its button launches and in the
    // shortcut key, which just the RGB one receives.
    switch (columna->tipoItemCelda) {
    case LISTA_COL_TIPO_COLORES:
        panel = i_panel_color(lista, nColumna, i_todos_color_paleta, false);
        break;
    case LISTA_COL_TIPO_COLORES_RGB:
        panel = i_panel_color(lista, nColumna, i_todos_color_rgb, true);
        break;
    default:
        return;
    }
    i_lista_muestra_popup_cabecera("opciones_para_columna_color", lista, nColumna, panel);
}

// Adds the pop-up to the title's receivers without checking the column's type, since
// i_lista_muestra_popup_color decides that on each click.
void i_lista_anade_popup_color(Columna_t *columna)
{
    vst_assert_no_null(columna);
    listarcp_anadeReceptor2(&columna->receptoresTitulo, rcpcolum_crea(i_lista_muestra_popup_color));
}
