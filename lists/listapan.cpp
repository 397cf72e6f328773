/* A component beside the edit panel of its selected item.
 *
 * The state record lives on the component (the list), whose receivers use it
 * most; the receivers of the returned panel and the caller's rebuild callback
 * reach it through a block naming the component and use it only while that
 * component is alive. The panel "listapan" is reached only while it is
 * alive too, so destroying either side first never leaves a receiver with a
 * freed record.
 *
 * reconstruir_panel carries the decision of the deselection (or the start of
 * an action) to the selection that follows: CIERTO builds a new panel for
 * the new item, FALSO keeps the panel shown. The factory is called once for
 * each panel built: a panel too large for the screen is moved, as it is,
 * into a scrolling panel. */
#define VST_LUGAR "listapan (VESTROL.DLL)"
#include "core/vstassert.h"
#include "core/vestrol_int.h"

#include "lists/lista_int.h"

#include <vestrol/dispbord.h>
#include <vestrol/dispcaja.h>
#include <vestrol/dispcapa.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtcomp.h>
#include <vestrol/evtitsel.h>
#include <vestrol/iconos_listapan.h>
#include <vestrol/imagen.h>
#include <vestrol/lista.h>
#include <vestrol/listapan.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/tbboton.h>
#include <vestrol/toolbar.h>
#include <vestrol/vestrol.h>

#include <companions/callback.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

// Property names under which the component stores the record and the panel callback. i_registro
// looks the record up by this exact string, so the setter in i_crea and the getter must use the
// same one.
#define i_NOMBRE_REGISTRO "struct listapan_t *"
#define i_NOMBRE_CALLBACK_ITEM "struct CallbackSTDatoST(Panel_t, listapan_item_t) *"
#define i_NOMBRE_CALLBACK_COMP "struct CallbackSTDatoST(Panel_t, Componente_t) *"

typedef listapan_item_t *(*i_func_dato_seleccionado_t)(Componente_t *componente, const char *tipo);

// The component frees this record through i_destruye_registro, which releases tipo and the block
// itself. The component, panel, callback and extra pointers in it are not freed there.
struct listapan_t {
    UBBOOL reconstruir_panel;

    // One of the LISTAPAN_ modes. It decides which factory field i_crea_panel_item calls and
    // whether that factory receives the selected item or the component.
    ubulong modo;
    Componente_t *comp;
    // The record's own copy of the type name, an empty string when the caller gave NULL.
    char *tipo;
    i_func_dato_seleccionado_t func_dato_seleccionado_en_componente;
    listapan_func_panel_t func_panel;
    callback_t *callback_panel;  /* modes 1, 4 and 5; owned by the component */
    listapan_func_panel_con_1_extra_t func_panel_con_1_extra;
    listapan_func_panel_componente_con_1_extra_t func_panel_componente_con_1_extra;
    listapan_func_hay_que_cambiar_panel_t func_hay_que_cambiar_panel;
    // Handed unchanged to the factories with one extra and to func_hay_que_cambiar_panel.
    void *extra;

    Panel_t *capas;              /* "listapan" */
    Componente_t *comp_capas;
    // When the factory's panel had to be wrapped, this is the scrolling panel around it, so
    // accepting, closing and liveness checks act on the wrapper.
    Componente_t *panel_item;    /* the edit panel shown (layer 0), or NULL */
    // Both stay NULL when the panel is built without buttons; i_activa_botones allows for that.
    Componente_t *boton_ok, *boton_cancelar;
};

namespace {

/* What the receivers hold: the component that owns the record. */
struct i_enlace_t {
    Componente_t *comp;
};

} // namespace

// Allocates a new block on every call, so no two receivers share one and each can be released on
// its own.
static void *i_enlace(const listapan_t *lp)
{
    i_enlace_t *enlace = UBIXSPY_MALLOC(i_enlace_t);
    enlace->comp = lp->comp;
    return enlace;
}

/* The record, or NULL once its component is gone. */
static listapan_t *i_registro(void *dato)
{
    const i_enlace_t *enlace = static_cast<const i_enlace_t *>(dato);
    vst_assert_no_null(enlace);
    // The liveness test must come before comp_getProp: reading a property of a destroyed component
    // would touch freed memory.
    if (enlace->comp == NULL || vestrol_esta_vivo(enlace->comp) == FALSO)
        return NULL;
    listapan_t *lp = static_cast<listapan_t *>(comp_getProp(enlace->comp, i_NOMBRE_REGISTRO));
    // A living component is expected to have the record, because i_crea sets the property before
    // it attaches a receiver.
    vst_assert_no_null(lp);
    return lp;
}

// The layers can be destroyed before the component whose receivers use them, so code reached from
// the component's events checks here before it touches capas.
static bool i_capas_vivas(const listapan_t *lp)
{
    return lp->comp_capas != NULL && vestrol_esta_vivo(lp->comp_capas) == CIERTO;
}

// True when an edit panel is shown and can be used. The empty area counts as no panel, because
// panel_item is NULL then.
static bool i_hay_panel(const listapan_t *lp)
{
    return lp->panel_item != NULL && i_capas_vivas(lp) && vestrol_esta_vivo(lp->panel_item) == CIERTO;
}

// Destructor of the record's property. It leaves callback_panel alone: that pointer belongs to a
// second property with its own destructor, and freeing it here would free it twice.
static void i_destruye_registro(void **dato)
{
    vst_assert_no_null(dato);
    listapan_t *lp = static_cast<listapan_t *>(*dato);
    vst_assert_no_null(lp);
    ubixstr_destruye(&lp->tipo);
    UBIXSPY_FREE(&lp, listapan_t);
    *dato = NULL;
}

static void i_destruye_callback(void **dato)
{
    vst_assert_no_null(dato);
    callback_t *callback = static_cast<callback_t *>(*dato);
    callback_nousar_destruye(&callback);
    *dato = NULL;
}

/* ---------------------------------------------------------------------------
 * The item and its panel
 * ------------------------------------------------------------------------- */

listapan_item_t *listapan_item_seleccionado_en_lista(Componente_t *componente, const char *tipo)
{
    Lista_t *lista = lista_getLista(componente);
    vst_assert_no_null(lista);
    ubulong fila = lista_getIndiceSeleccionado(lista);
    // An index past the last row counts as no selection: with 3 rows, index 3 gives NULL just as
    // LISTA_NINGUNA does.
    if (fila == LISTA_NINGUNA || fila >= lista_getNumFilas(lista))
        return NULL;
    return lista_filaObtener2(lista, fila, tipo);
}

// The modes whose factory takes the selected item. In the others it takes the component, and a
// missing selection does not stop a panel from being built.
static bool i_es_modo_lista(ubulong modo)
{
    return modo == LISTAPAN_LISTA || modo == LISTAPAN_LISTA_CALLBACK || modo == LISTAPAN_LISTA_1_EXTRA;
}

/* A new edit panel, or NULL when a list has no selected item. */
static Panel_t *i_crea_panel_item(const listapan_t *lp)
{
    listapan_item_t *item = NULL;
    if (i_es_modo_lista(lp->modo)) {
        vst_assert_no_null(lp->func_dato_seleccionado_en_componente);
        item = lp->func_dato_seleccionado_en_componente(lp->comp, lp->tipo);
        if (item == NULL)
            return NULL;
    }
    switch (lp->modo) {
    case LISTAPAN_LISTA:
        vst_assert_no_null(lp->func_panel);
        return lp->func_panel(item);
    case LISTAPAN_LISTA_CALLBACK:
        vst_assert_no_null(lp->callback_panel);
        // The same callback field serves two signatures: here it receives the item, in the
        // component modes below the component itself. i_crea picks the property name to match.
        return static_cast<Panel_t *>(callback_nousar_lanza_puntero_dato(lp->callback_panel, item));
    case LISTAPAN_LISTA_1_EXTRA:
        vst_assert_no_null(lp->func_panel_con_1_extra);
        return lp->func_panel_con_1_extra(item, lp->extra);
    case LISTAPAN_COMPONENTE_1_EXTRA:
        vst_assert_no_null(lp->func_panel_componente_con_1_extra);
        return lp->func_panel_componente_con_1_extra(lp->comp, lp->extra);
    case LISTAPAN_COMPONENTE_CALLBACK:
    case LISTAPAN_COMPONENTE_SELECCION_CALLBACK:
        vst_assert_no_null(lp->callback_panel);
        return static_cast<Panel_t *>(callback_nousar_lanza_puntero_dato(lp->callback_panel, lp->comp));
    default:
        vst_default_error();
        return NULL;
    }
}

/* Adds the panel as a new layer of "listapan"; one too large for the screen
 * goes, as it is, inside a scrolling panel. */
static void i_pon_panel_item(listapan_t *lp, Panel_t *panel)
{
    vst_assert_no_null(panel);
    Componente_t *hijo = panel_getComp(panel);
    UBBOOL cabeAncho = FALSO, cabeAlto = FALSO;
    comp_anadeHijoEx(lp->comp_capas, hijo, COMP_ENLACE_ANADE, 0, 0, 0, 0, 0, NULL, &cabeAncho, &cabeAlto);
    if (cabeAncho == CIERTO && cabeAlto == CIERTO) {
        // A panel built while the area is disabled must come up disabled too, so the new layer
        // copies the state of its parent.
        comp_setActivo(hijo, comp_estaActivo(lp->comp_capas));
        lp->panel_item = hijo;
        return;
    }
    /* A child that does not fit comes back unlinked and unopened. */
    if (hijo->padre != NULL)
        hijo = comp_desenlazaHijo(hijo->padre, hijo);
    // The child may have been created before it was found not to fit; it is closed before it gets
    // a new parent.
    if (hijo->creado == CIERTO)
        comp_cerrar(hijo);
    Panel_t *scroll = panel_creaConDisposicionConScroll("listapan_scroll", dispborde_creaDisposicionEnBordes(), 0, 0);
    panel_anadeEnBorde(scroll, hijo, BORDE_CENTRO);
    Componente_t *comp_scroll = panel_getComp(scroll);
    // The two flags are reused: from here on they tell whether the scrolling panel fits.
    comp_anadeHijoEx(lp->comp_capas, comp_scroll, COMP_ENLACE_ANADE, 0, 0, 0, 0, 0, NULL, &cabeAncho, &cabeAlto);
    if (cabeAncho == FALSO || cabeAlto == FALSO) {
        /* Not even scrolled does it fit (a scrolling panel asks for its
         * content's minimum size): it is shown as it is rather than lost. */
        if (comp_scroll->padre != NULL)
            comp_scroll = comp_desenlazaHijo(comp_scroll->padre, comp_scroll);
        comp_anadeHijo(lp->comp_capas, comp_scroll);
    }
    comp_setActivo(comp_scroll, comp_estaActivo(lp->comp_capas));
    lp->panel_item = comp_scroll;
}

// Refreshes a row and runs its receiver; LISTA_NINGUNA stands for the selected row. It does
// nothing when the component is not a list, so the callers need not look at the mode.
static void i_actualiza_fila(const listapan_t *lp, ubulong fila)
{
    if (lp->comp->tipo != IT_LISTA)
        return;
    Lista_t *lista = lista_getLista(lp->comp);
    vst_assert_no_null(lista);
    if (fila == LISTA_NINGUNA)
        fila = lista_getIndiceSeleccionado(lista);
    // Checked after the substitution above, since the selection may be empty and the row given may
    // no longer exist.
    if (fila != LISTA_NINGUNA && fila < lista_getNumFilas(lista))
        lista_filaActualizarYLanzarReceptorDeFila(lista, fila);
}

// The buttons may sit in a panel supplied by the caller, with a life of its own, so each is tested
// separately before use.
static void i_activa_botones(const listapan_t *lp, UBBOOL activo)
{
    if (lp->boton_ok != NULL && vestrol_esta_vivo(lp->boton_ok) == CIERTO)
        comp_setActivo(lp->boton_ok, activo);
    if (lp->boton_cancelar != NULL && vestrol_esta_vivo(lp->boton_cancelar) == CIERTO)
        comp_setActivo(lp->boton_cancelar, activo);
}

/* Replaces the panel shown (or the empty area) by a new one for the item. */
static void i_reemplaza_panel(listapan_t *lp)
{
    // The factory runs while the old panel is still in place; the old layer is closed at the end,
    // once its replacement has been added.
    Panel_t *nuevo = i_crea_panel_item(lp);
    // Counted before the new layer is added. With 1 layer, the old one is 0 and the new one
    // becomes 1: layer 1 is shown, layer 0 is closed, and the new panel ends up as layer 0. With 0
    // layers there is nothing to close.
    ubulong capas = dispcapa_numeroDeCapas(lp->capas);
    if (nuevo == NULL) {
        if (capas > 0 && lp->panel_item == NULL)
            return; /* the empty area stays */
        // With no item to edit, an empty panel takes the place of the old one and panel_item
        // becomes NULL, which i_hay_panel reads as no panel.
        Panel_t *vacio = panel_crea_vacio();
        (void)panel_anadePanelDinamico(lp->capas, &vacio);
        lp->panel_item = NULL;
    } else
        i_pon_panel_item(lp, nuevo);
    if (capas > 0) {
        dispcapa_muestraCapa(lp->capas, 1);
        // The old panel was already asked in i_antes_de_cambiar or i_accion, or was replaced by an
        // empty one, so a refusal at this point is treated as a programming error.
        UBBOOL sePudoCerrar = dispcapa_cerrar(lp->capas, 0, FALSO);
        vst_assert(sePudoCerrar == CIERTO);
    }
}

/* ---------------------------------------------------------------------------
 * Selection changes and actions
 * ------------------------------------------------------------------------- */

static UBBOOL i_acepta_panel(const listapan_t *lp)
{
    // FALSO means that the panel refuses its current data, and the callers then veto the change.
    // They must check i_hay_panel first, since panel_item may be NULL or destroyed.
    return comp_seAceptaDatosComponente(lp->panel_item);
}

// After a vetoed change a list with multiple selection may have several rows marked while the
// panel still edits one. With fila 2 and rows 2 and 5 marked, only row 2 stays marked. With one
// row or none marked, the list is left as it is.
static void i_deja_solo_fila(const listapan_t *lp, ubulong fila)
{
    if (lp->comp->tipo != IT_LISTA || fila == LISTA_NINGUNA)
        return;
    Lista_t *lista = lista_getLista(lp->comp);
    ArrULong *seleccionadas = lista_filasSeleccionadas(lista);
    ubulong num = seleccionadas != NULL ? arr_NumElemsULong(seleccionadas) : 0;
    if (seleccionadas != NULL)
        arr_DestruyeULong(&seleccionadas);
    if (num <= 1)
        return;
    ArrULong *sola = arr_CreaULong(0);
    arr_AppendULong(sola, fila);
    lista_marcaFilasSeleccionadas(lista, sola);
    arr_DestruyeULong(&sola);
    lista_actualizarLista(lista);
}

// First half of a selection change: it decides whether the shown panel lets go of its item and
// leaves the answer in reconstruir_panel for i_tras_cambiar. With no panel shown there is nothing
// to ask and the flag keeps its value.
static void i_antes_de_cambiar(EventoItSel_t *evt, void *dato)
{
    listapan_t *lp = i_registro(dato);
    if (lp == NULL || !i_hay_panel(lp))
        return;
    // The caller's function can say that the new selection needs no other panel. The shown one
    // then stays without being asked to accept, and the change goes on.
    if (lp->modo == LISTAPAN_COMPONENTE_1_EXTRA && lp->func_hay_que_cambiar_panel != NULL &&
        lp->func_hay_que_cambiar_panel(lp->comp, lp->extra) == FALSO) {
        lp->reconstruir_panel = FALSO;
        return;
    }
    ubulong origen, subOrigen, destino, subDestino;
    evtitsel_getSeleccion(evt, &origen, &subOrigen, &destino, &subDestino);
    switch (evtitsel_getFlag(evt)) {
    case 0: {
        // The selection stays on the same item, so the panel is neither asked nor rebuilt and
        // unsaved edits survive.
        if (origen == destino) {
            lp->reconstruir_panel = FALSO;
            return;
        }
        UBBOOL aceptado = i_acepta_panel(lp);
        if (aceptado == FALSO) {
            // On refusal the chain is stopped, so the item being edited stays selected. The
            // deselection receiver of the buttons may already have disabled them; enabling them
            // again keeps OK and Cancel usable on the panel that refused.
            evtitsel_noContinuarEncadenamiento(evt);
            i_activa_botones(lp, CIERTO);
            i_deja_solo_fila(lp, origen);
        }
        lp->reconstruir_panel = aceptado;
        break;
    }
    case 1: {
        // Here the panel is dropped without being asked. The empty layer goes in first as layer 1,
        // so the area still has something to show when layer 0 is closed; the selection that
        // follows then replaces the empty layer.
        Panel_t *vacio = panel_crea_vacio();
        (void)panel_anadePanelDinamico(lp->capas, &vacio);
        dispcapa_muestraCapa(lp->capas, 1);
        dispcapa_cerrarSinAceptar(lp->capas, 0);
        lp->panel_item = NULL;
        lp->reconstruir_panel = CIERTO;
        break;
    }
    case 2: {
        // The panel must accept here too, and a refusal stops the chain, but in both cases the
        // same panel stays and nothing is rebuilt.
        if (i_acepta_panel(lp) == FALSO)
            evtitsel_noContinuarEncadenamiento(evt);
        lp->reconstruir_panel = FALSO;
        break;
    }
    default: vst_default_error();
    }
}

// Second half, shared by selections and actions. origen is the row that was left, or LISTA_NINGUNA
// to refresh the selected row.
static void i_tras_cambiar_fila(listapan_t *lp, ubulong origen)
{
    if (!i_capas_vivas(lp))
        return;
    if (lp->reconstruir_panel == CIERTO) {
        // Cleared before the rebuild, so that one decision yields one panel even if the factory or
        // a receiver leads back here.
        lp->reconstruir_panel = FALSO;
        i_reemplaza_panel(lp);
        // The row that was left is refreshed after the swap, when its item already holds what the
        // old panel accepted.
        i_actualiza_fila(lp, origen);
    } else if (lp->panel_item == NULL && dispcapa_numeroDeCapas(lp->capas) == 0) {
        // The area has no layer yet, or a cancel removed it, so a panel is added without closing
        // another. If a list still has no selected item, the area stays without layers and the
        // next change tries again.
        Panel_t *nuevo = i_crea_panel_item(lp);
        if (nuevo != NULL)
            i_pon_panel_item(lp, nuevo);
    }
}

static void i_tras_cambiar(EventoItSel_t *evt, void *dato)
{
    listapan_t *lp = i_registro(dato);
    if (lp == NULL)
        return;
    i_tras_cambiar_fila(lp, evtitsel_getIndiceOrigenDeLaSeleccion(evt));
}

// An action has no separate deselection event, so both halves run here: the shown panel is asked,
// then replaced at once. A refusal stops the chain and keeps the panel.
static void i_accion(EventoAccion_t *evt, void *dato)
{
    listapan_t *lp = i_registro(dato);
    if (lp == NULL)
        return;
    if (i_hay_panel(lp)) {
        UBBOOL aceptado = i_acepta_panel(lp);
        if (aceptado == FALSO)
            evtaccion_noContinuarEncadenamiento(evt);
        lp->reconstruir_panel = aceptado;
        if (aceptado == FALSO)
            return;
    }
    i_tras_cambiar_fila(lp, LISTA_NINGUNA);
}

// Showing the component starts its action, and i_accion then builds the first panel without
// waiting for the user.
static void i_mostrado(EventoComp_t *evt, void *dato)
{
    (void)evt;
    listapan_t *lp = i_registro(dato);
    if (lp != NULL)
        comp_procesaAccion(lp->comp, 1);
}

/* Without buttons: every change inside the panel is taken into the item. */
static void i_cambio_datos(EventoComp_t *evt, void *dato)
{
    (void)evt;
    listapan_t *lp = i_registro(dato);
    if (lp == NULL || !i_capas_vivas(lp))
        return;
    // Taken without validation, because a value may still be half typed when the change is
    // notified.
    comp_aceptaDatosComponenteSinValidar(lp->comp_capas);
    if (lp->comp->tipo == IT_LISTA) {
        Lista_t *lista = lista_getLista(lp->comp);
        ubulong fila = lista_getIndiceSeleccionado(lista);
        // The row is redrawn without running its receiver, unlike in i_actualiza_fila.
        if (fila != LISTA_NINGUNA && fila < lista_getNumFilas(lista))
            lista_filaActualizar(lista, fila);
    }
}

static void i_finalizar_aceptando(EventoComp_t *evt, void *dato)
{
    (void)evt;
    listapan_t *lp = i_registro(dato);
    if (lp == NULL || !i_hay_panel(lp))
        return;
    // Kept in a local variable because accepting may run receivers that destroy the panel or the
    // record; after it, only the local pointer is used, and only once it is found alive.
    Componente_t *panel = lp->panel_item;
    (void)comp_aceptaDatosRecursivo(panel, FALSO);
    if (vestrol_esta_vivo(panel) == CIERTO)
        comp_notificaAceptadoRecursivo(panel);
}

static void i_finalizar_cancelando(EventoComp_t *evt, void *dato)
{
    (void)evt;
    listapan_t *lp = i_registro(dato);
    if (lp == NULL || !i_hay_panel(lp))
        return;
    // Edits still in the panel are discarded. With panel_item NULL and the layer gone, a later
    // selection builds a panel through the second branch of i_tras_cambiar_fila.
    dispcapa_cerrarSinAceptar(lp->capas, 0);
    lp->panel_item = NULL;
}

/* ---------------------------------------------------------------------------
 * OK, Cancel and the rebuild callback
 * ------------------------------------------------------------------------- */

static void i_acepta_desde_ok(EventoAccion_t *evt, void *dato)
{
    (void)evt;
    listapan_t *lp = i_registro(dato);
    if (lp == NULL || !i_hay_panel(lp))
        return;
    // The panel stays open on the same item; only the list row is refreshed to show the accepted
    // values.
    comp_aceptaDatosComponente(lp->panel_item);
    i_actualiza_fila(lp, LISTA_NINGUNA);
}

// Shared by Cancel and the caller's rebuild callback: closes the shown panel and builds a new one
// from the item as it is now. Unlike i_reemplaza_panel it closes first, so the new panel is again
// layer 0.
static void i_rehace_panel(listapan_t *lp)
{
    if (!i_hay_panel(lp))
        return;
    // The close may be refused. The old panel then stays, panel_item still points to it and no
    // second panel is built; the row is refreshed in both cases.
    UBBOOL cerrado = dispcapa_cerrar(lp->capas, 0, FALSO);
    if (cerrado == CIERTO)
        lp->panel_item = NULL;
    i_actualiza_fila(lp, LISTA_NINGUNA);
    if (cerrado == CIERTO) {
        Panel_t *nuevo = i_crea_panel_item(lp);
        if (nuevo != NULL)
            i_pon_panel_item(lp, nuevo);
    }
}

static void i_cancela(EventoAccion_t *evt, void *dato)
{
    (void)evt;
    listapan_t *lp = i_registro(dato);
    if (lp != NULL)
        i_rehace_panel(lp);
}

// Receives the block made by i_enlace when the callback was created. The caller may hold the
// callback longer than the component lives; i_registro then gives NULL and the call does nothing.
static void i_rehacer(void *bloque)
{
    listapan_t *lp = i_registro(bloque);
    if (lp != NULL)
        i_rehace_panel(lp);
}

// Counterpart of i_desactiva_al_deseleccionar: the buttons are off between a deselection and the
// next selection, while there may be no item to act on.
static void i_activa_al_seleccionar(EventoItSel_t *evt, void *dato)
{
    (void)evt;
    listapan_t *lp = i_registro(dato);
    if (lp != NULL)
        i_activa_botones(lp, CIERTO);
}

static void i_desactiva_al_deseleccionar(EventoItSel_t *evt, void *dato)
{
    /* A vetoed change keeps the selection: the buttons stay as they are. */
    if (evtitsel_continuaEncadenamiento(evt) == FALSO)
        return;
    listapan_t *lp = i_registro(dato);
    if (lp != NULL)
        i_activa_botones(lp, FALSO);
}

// Builds the OK and Cancel buttons and stores them in the record. The buttons reach the record
// through their own blocks, so they may outlive the component.
static Panel_t *i_crea_botones(listapan_t *lp, ReceptorAccion_t *receptor, UBBOOL botones_sin_separacion,
                               UBBOOL vertical, const wchar_t *tooltipOk, const wchar_t *tooltipCancelar)
{
    // The flag is inverted because the toolbar is told whether to separate its buttons, while the
    // caller says whether to leave the separation out.
    Componente_t *toolbar = toolbar_creaEx("OkCan", FALSO, CIERTO, botones_sin_separacion == CIERTO ? FALSO : CIERTO);
    if (vertical == CIERTO)
        toolbar_setVertical(toolbar, CIERTO);
    Imagen_t *icono_ok = imagen_nousar_carga_recurso(recurso_listapan_ok, FALSO, VST_LUGAR, "1");
    lp->boton_ok = tbboton_creaEx_u("OK", icono_ok, L"", tooltipOk, rcpaccion_creaConDato(i_acepta_desde_ok,
                                                                                           i_enlace(lp)),
                                    FALSO);
    // The caller's receiver is added to OK beside i_acepta_desde_ok and does not replace it.
    if (receptor != NULL)
        comp_anadeReceptorAccion(lp->boton_ok, receptor);
    Imagen_t *icono_can = imagen_nousar_carga_recurso(recurso_listapan_can, FALSO, VST_LUGAR, "2");
    lp->boton_cancelar = tbboton_creaEx_u("CAN", icono_can, L"", tooltipCancelar,
                                          rcpaccion_creaConDato(i_cancela, i_enlace(lp)), FALSO);
    toolbar_anadeBoton(toolbar, lp->boton_ok);
    toolbar_anadeBoton(toolbar, lp->boton_cancelar);
    // They start disabled and are enabled by the first selection, through the pair of receivers
    // attached next.
    i_activa_botones(lp, FALSO);
    comp_anadeReceptorSeleccion(lp->comp,
                                rcpitsel_creaConDato(i_desactiva_al_deseleccionar, i_activa_al_seleccionar,
                                                     i_enlace(lp)));

    // The inner panel gives the toolbar its column layout, while the outer one aligns the whole
    // group inside the place it is put in.
    Panel_t *interior = panel_creaConDisposicion("botones", dispcaja_creaCajaHorizontal());
    panel_anade(interior, toolbar);
    panel_alinearPegado(interior, ALINEAR_COLUMNAS_REPARTIDAS);
    Panel_t *exterior = panel_creaConDisposicion("botones", dispcaja_creaCajaHorizontal());
    panel_anadePanel(exterior, interior);
    // A vertical bar is placed at the top of the border beside the panel; a horizontal one goes to
    // the left of the caller's own button panel.
    if (vertical == CIERTO) {
        panel_alinear(exterior, ALINEAR_ARRIBA);
        panel_alinear(exterior, ALINEAR_CENTRO_HORIZONTAL);
    } else {
        if (botones_sin_separacion == CIERTO)
            panel_setSeparacionFila(interior, 0, 0, 0);
        panel_alinear(exterior, ALINEAR_IZQUIERDA);
        panel_alinear(exterior, ALINEAR_CENTRO_VERTICAL);
    }
    return exterior;
}

/* ---------------------------------------------------------------------------
 * Building
 * ------------------------------------------------------------------------- */

namespace {

// The arguments of i_crea gathered in one block, so that each public constructor fills in just
// what its mode needs and the rest stays zero. The block lives for the duration of the call.
struct i_creacion_t {
    Componente_t *comp;
    const char *tipo;
    ubulong modo;
    listapan_func_panel_t func_panel;
    // Address of the caller's pointer, not the callback itself, so that i_crea can take the
    // callback over and leave the caller's pointer NULL.
    callback_t **callback_panel;
    listapan_func_panel_con_1_extra_t func_panel_con_1_extra;
    listapan_func_panel_componente_con_1_extra_t func_panel_componente_con_1_extra;
    listapan_func_hay_que_cambiar_panel_t func_hay_que_cambiar_panel;
    void *extra;
    // Passed on to the OK button, or destroyed by i_crea when there are no buttons.
    ReceptorAccion_t *receptor;
    UBBOOL conBotones;
    UBBOOL botones_sin_separacion;
    // Where the caller wants the buttons; NULL puts them at the left border of the returned panel.
    Panel_t *panelBotones;
    const wchar_t *tooltipOk, *tooltipCancelar;
    callback_t **callbackRehacer;
};

} // namespace

// Common builder behind all the public constructors. The order matters: the record must be a
// property of the component before receivers are attached, and the layers must exist before the
// buttons are placed beside them.
static Panel_t *i_crea(const i_creacion_t &c)
{
    vst_assert_no_null(c.comp);
    // Relies on LISTAPAN_COMPONENTE_SELECCION_CALLBACK being the highest mode number; a mode added
    // after it would be rejected here.
    if (c.modo > LISTAPAN_COMPONENTE_SELECCION_CALLBACK)
        vst_default_error();
    listapan_t *lp = UBIXSPY_MALLOC(listapan_t);
    *lp = listapan_t{};
    lp->reconstruir_panel = FALSO;
    lp->modo = c.modo;
    lp->comp = c.comp;
    lp->tipo = cad_copia_cadena(c.tipo != NULL ? c.tipo : "");
    lp->func_dato_seleccionado_en_componente = i_es_modo_lista(c.modo) ? listapan_item_seleccionado_en_lista : NULL;
    lp->func_panel = c.func_panel;
    lp->func_panel_con_1_extra = c.func_panel_con_1_extra;
    lp->func_panel_componente_con_1_extra = c.func_panel_componente_con_1_extra;
    lp->func_hay_que_cambiar_panel = c.func_hay_que_cambiar_panel;
    lp->extra = c.extra;
    // Ownership moves from the caller to the component: the caller's pointer is cleared so that it
    // cannot free the callback as well.
    if (c.callback_panel != NULL) {
        lp->callback_panel = *c.callback_panel;
        *c.callback_panel = NULL;
    }
    // From here on the record is freed together with the component.
    comp_setProp(c.comp, i_NOMBRE_REGISTRO, lp, i_destruye_registro);
    if (lp->callback_panel != NULL)
        comp_setProp(c.comp,
                     c.modo == LISTAPAN_LISTA_CALLBACK ? i_NOMBRE_CALLBACK_ITEM : i_NOMBRE_CALLBACK_COMP,
                     lp->callback_panel, i_destruye_callback);

    lp->capas = panel_creaConDisposicion("listapan", dispcapa_creaDisposicionEnCapas());
    lp->comp_capas = panel_getComp(lp->capas);
    Panel_t *resultado = lp->capas;
    if (c.conBotones == CIERTO) {
        // Without a panel from the caller the buttons are stacked vertically, to fit the left
        // border; inside the caller's panel they form a row.
        Panel_t *botones = i_crea_botones(lp, c.receptor, c.botones_sin_separacion,
                                          c.panelBotones == NULL ? CIERTO : FALSO, c.tooltipOk, c.tooltipCancelar);
        resultado = panel_creaConDisposicion("listapan_con_botones", dispborde_creaDisposicionEnBordes());
        panel_anadeEnBorde(resultado, lp->comp_capas, BORDE_CENTRO);
        if (c.panelBotones != NULL)
            panel_anadePanel(c.panelBotones, botones);
        else
            panel_anadeEnBorde(resultado, panel_getComp(botones), BORDE_IZQUIERDA);
    } else {
        // Without an OK button nothing would hold the receiver, so it is destroyed here; the
        // caller must not use it afterwards.
        if (c.receptor != NULL) {
            ReceptorAccion_t *receptor = c.receptor;
            rcpaccion_destruye(&receptor);
        }
        // With no OK button to confirm with, each change notified by the panel is taken over at
        // once by i_cambio_datos.
        comp_anadeReceptorComp(lp->comp_capas, rcpcomp_creaConDato(EVTCOMP_CAMBIO_DATOS, i_cambio_datos, i_enlace(lp)));
    }
    if (c.callbackRehacer != NULL)
        *c.callbackRehacer = callback_nousar_crea(reinterpret_cast<void (*)(void)>(i_rehacer), i_enlace(lp));

    // This mode follows the component's actions and its being shown; all the others follow its
    // selection events.
    if (c.modo == LISTAPAN_COMPONENTE_CALLBACK) {
        comp_anadeReceptorAccion(c.comp, rcpaccion_creaConDato(i_accion, i_enlace(lp)));
        comp_anadeReceptorComp(c.comp, rcpcomp_creaConDato(EVTCOMP_MOSTRADO, i_mostrado, i_enlace(lp)));
    } else
        comp_anadeReceptorSeleccion(c.comp, rcpitsel_creaConDato(i_antes_de_cambiar, i_tras_cambiar, i_enlace(lp)));

    // Finishing with acceptance is listened for on the layers, finishing with cancellation on the
    // component itself.
    comp_anadeReceptorComp(lp->comp_capas,
                           rcpcomp_creaConDato(EVTCOMP_FINALIZAR_ACEPTANDO, i_finalizar_aceptando, i_enlace(lp)));
    comp_anadeReceptorComp(c.comp,
                           rcpcomp_creaConDato(EVTCOMP_FINALIZAR_CANCELANDO, i_finalizar_cancelando, i_enlace(lp)));
    // Either the layers themselves or, with buttons, the bordered panel that contains them.
    return resultado;
}

// Fills in what all modes share and zeroes the rest, so an option that a constructor does not set
// reaches i_crea as NULL or zero.
static i_creacion_t i_creacion(Componente_t *comp, const char *tipo, ubulong modo, ReceptorAccion_t *receptor,
                               UBBOOL conBotones)
{
    i_creacion_t c = {};
    c.comp = comp;
    c.tipo = tipo;
    c.modo = modo;
    c.receptor = receptor;
    c.conBotones = conBotones;
    return c;
}

// Also marks the list as having an edit panel, which is why the list constructors go through here
// instead of calling lista_getComp directly.
static Componente_t *i_comp_lista(Lista_t *lista)
{
    vst_assert_no_null(lista);
    lista_set_con_panel_edicion(lista);
    return lista_getComp(lista);
}

Panel_t *listapan_nousar_crea_para_lista(Lista_t *lista, const char *tipo, listapan_func_panel_t func_panel,
                                         ReceptorAccion_t *receptor, UBBOOL conBotones)
{
    vst_assert_no_null(func_panel);
    i_creacion_t c = i_creacion(i_comp_lista(lista), tipo, LISTAPAN_LISTA, receptor, conBotones);
    c.func_panel = func_panel;
    return i_crea(c);
}

// On return *callback_panel is NULL, since the list's component owns the callback from then on.
Panel_t *listapan_nousar_crea_para_lista_con_callback(Lista_t *lista, const char *tipo, callback_t **callback_panel,
                                                      ReceptorAccion_t *receptor, UBBOOL conBotones)
{
    vst_assert_no_null(callback_panel);
    vst_assert_no_null(*callback_panel);
    i_creacion_t c = i_creacion(i_comp_lista(lista), tipo, LISTAPAN_LISTA_CALLBACK, receptor, conBotones);
    c.callback_panel = callback_panel;
    return i_crea(c);
}

// extra is kept as a bare pointer and used whenever a panel is built, so it must stay valid as
// long as the list can build panels.
Panel_t *listapan_nousar_crea_para_lista_con_1_extra(Lista_t *lista, const char *tipo,
                                                     listapan_func_panel_con_1_extra_t func_panel_con_1_extra,
                                                     void *extra, ReceptorAccion_t *receptor, UBBOOL conBotones)
{
    vst_assert_no_null(func_panel_con_1_extra);
    i_creacion_t c = i_creacion(i_comp_lista(lista), tipo, LISTAPAN_LISTA_1_EXTRA, receptor, conBotones);
    c.func_panel_con_1_extra = func_panel_con_1_extra;
    c.extra = extra;
    return i_crea(c);
}

// The one constructor that lets the caller place the buttons, set their tooltips, keep the panel
// on some changes and receive a rebuild callback. Tooltips and panelBotones have no effect when
// conBotones is not CIERTO.
Panel_t *listapan_nousar_crea_para_componente_con_1_extra(
        Componente_t *componente, listapan_func_panel_componente_con_1_extra_t func_panel_componente_con_1_extra,
        listapan_func_hay_que_cambiar_panel_t func_hay_que_cambiar_panel, void *extra, ReceptorAccion_t *receptor,
        UBBOOL conBotones, UBBOOL botones_sin_separacion, Panel_t *panelBotones, const wchar_t *tooltipOk,
        const wchar_t *tooltipCancelar, callback_t **callbackRehacer)
{
    vst_assert_no_null(func_panel_componente_con_1_extra);
    i_creacion_t c = i_creacion(componente, NULL, LISTAPAN_COMPONENTE_1_EXTRA, receptor, conBotones);
    c.func_panel_componente_con_1_extra = func_panel_componente_con_1_extra;
    c.func_hay_que_cambiar_panel = func_hay_que_cambiar_panel;
    c.extra = extra;
    c.botones_sin_separacion = botones_sin_separacion;
    c.panelBotones = panelBotones;
    c.tooltipOk = tooltipOk;
    c.tooltipCancelar = tooltipCancelar;
    c.callbackRehacer = callbackRehacer;
    return i_crea(c);
}

// Builds its panel on the component's actions and when it is shown. The callback receives the
// component, and ownership passes as in the list variant.
Panel_t *listapan_nousar_crea_para_componente_con_callback(Componente_t *componente, callback_t **callback_panel,
                                                           UBBOOL conBotones)
{
    vst_assert_no_null(callback_panel);
    vst_assert_no_null(*callback_panel);
    i_creacion_t c = i_creacion(componente, NULL, LISTAPAN_COMPONENTE_CALLBACK, NULL, conBotones);
    c.callback_panel = callback_panel;
    return i_crea(c);
}

// Differs from the previous constructor in what triggers it: selection events of the component, so
// the shown panel can veto a change of selection.
Panel_t *listapan_nousar_crea_para_componente_seleccion_callback(Componente_t *componente,
                                                                 callback_t **callback_panel, UBBOOL conBotones)
{
    vst_assert_no_null(callback_panel);
    vst_assert_no_null(*callback_panel);
    i_creacion_t c = i_creacion(componente, NULL, LISTAPAN_COMPONENTE_SELECCION_CALLBACK, NULL, conBotones);
    c.callback_panel = callback_panel;
    return i_crea(c);
}
