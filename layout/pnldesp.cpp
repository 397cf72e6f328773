/* Collapsible panels.
 *
 * Liveness: every handler reaches its control through a receiver's datum
 * (the anchor's mouse receiver, the floating dialog's window and mouse
 * receivers, the toggle option's action receiver). The option may outlive
 * the control in a view that holds it, and the dialog's receivers may fire
 * while the control destroys the dialog, so each handler first asks the
 * process-wide set of live controls and does nothing for a control that is
 * not in it; a control leaves the set before anything of it is destroyed.
 *
 * Re-entry: showing or hiding the floating dialog raises new mouse and window
 * events; the unfold and fold handlers each have a busy flag that keeps them
 * from running inside themselves. */
#define VST_LUGAR "pnldesp (VESTROL.DLL)"
#include <vestrol/pnldesp.h>
#include <vestrol/arbmenu.h>
#include <vestrol/dialogo.h>
#include <vestrol/evtvent.h>
#include <vestrol/imagen.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpraton.h>
#include <vestrol/rcpvent.h>
#include <vestrol/sesiones.h>
#include <vestrol/vestrol.h>
#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <unordered_set>

static const char *i_NOMBRE_DATO = "struct pnldesp_t *";

// The record lives as long as one component: i_crea hangs it on the anchor (floating dialog) or on
// the content itself (visible panel), and i_destruye runs as the destructor of that datum. Callers
// hold a borrowed pointer and must not free it.
struct pnldesp_t {
    ubulong tipo;
    ubulong lado;
    // In the floating kind this belongs to the record only until a dialog exists; from then on the
    // dialog holds it, and i_destruye destroys one or the other, not both.
    Panel_t *panel_desplegable;
    // NULL for a visible panel, so only the floating branches may touch it.
    Panel_t *panel_ancla;
    // Stays NULL until the first unfolding; afterwards the same dialog is hidden and shown again
    // instead of being rebuilt.
    Dialogo_t *dialogo;
    ArbolMenu_t *boton_desplegar;
    // Both icons belong to the record from pnldespl_get_boton_desplegar on; the option is given
    // copies.
    Imagen_t *icono_desplegado_on;
    Imagen_t *icono_desplegado_off;
    wchar_t *tooltip_desplegado_on;
    wchar_t *tooltip_desplegado_off;
    callback_t *receptor_desplegar_adicional_opcional;
    // Borrowed from the caller and NULL when there is none. When set, it is the whole state and
    // estado_interno is not read, so the variable it points to must stay valid as long as the
    // control can be used.
    UBBOOL *estado_externo;
    UBBOOL estado_interno;
    // FALSO until one call of pnldespl_set_estado_desplegado has run to its end. It lets the
    // initial state be applied although it equals the stored one.
    UBBOOL aplicado;
};

// A static inside a function is built at its first use, so the set is ready even for a control
// made while other static objects are still being initialised.
static std::unordered_set<const pnldesp_t *> &i_vivos(void)
{
    static std::unordered_set<const pnldesp_t *> vivos;
    return vivos;
}

// Looks up the address alone and never reads through it, so it can be asked about a control that
// has already been freed.
static UBBOOL i_esta_vivo(const pnldesp_t *control)
{
    return i_vivos().count(control) > 0 ? CIERTO : FALSO;
}

static UBBOOL i_estado(const pnldesp_t *control)
{
    if (control->estado_externo != NULL)
        return *control->estado_externo;
    return control->estado_interno;
}

// Writes to the place i_estado reads from; the two must choose between the caller's flag and the
// internal one by the same test.
static void i_set_estado(pnldesp_t *control, UBBOOL estado)
{
    if (control->estado_externo != NULL)
        *control->estado_externo = estado;
    else
        control->estado_interno = estado;
}

/* A packed datum of the control (and, for the anchor's mouse receiver, two
 * empty items). */
static void *i_dato(pnldesp_t *control, UBBOOL con_items)
{
    // The short form serves the readers that take item 0 only. The three-item form is for
    // i_despliega_por_raton, which also reads items 1 and 2 and asserts that they are NULL.
    if (con_items == FALSO)
        return ubixspy_parametro(1, sizeof(pnldesp_t *), &control);
    void *nulo = NULL;
    return ubixspy_parametro(3, sizeof(pnldesp_t *), &control, sizeof(void *), &nulo, sizeof(void *), &nulo);
}

// The control is item 0 in both forms of the datum, so every handler can use this. The result may
// point to a destroyed control: check it with i_esta_vivo before reading any field.
static pnldesp_t *i_control_de_dato(const void *dato)
{
    vst_assert_no_null(dato);
    pnldesp_t *control = NULL;
    ubixspy_parametro_lee(dato, 0, &control, sizeof(pnldesp_t *));
    return control;
}

/* ---------------------------------------------------------------------------
 * Floating dialog
 * ------------------------------------------------------------------------- */

static UBBOOL s_plegando = FALSO;
// Both flags are shared by the whole process, not kept per control: while one control unfolds, the
// mouse events that would unfold another one are ignored too.
static UBBOOL s_desplegando = FALSO;

// Common end of the dialog's two receivers. Hiding the dialog can deactivate its window, which
// raises EVTVENT_DESACTIVADA and leads back here; the flag stops that second round.
static void i_plega(pnldesp_t *control)
{
    if (i_esta_vivo(control) == FALSO || s_plegando == CIERTO)
        return;
    s_plegando = CIERTO;
    try {
        pnldespl_set_estado_desplegado(control, FALSO);
    } catch (...) {
        // The flag must go down before the exception travels on; left at CIERTO, it would stop
        // every control from folding through its dialog for the rest of the process.
        s_plegando = FALSO;
        throw;
    }
    s_plegando = FALSO;
}

static void i_plega_por_ventana(EventoVentana_t *evt, void *dato)
{
    (void)evt;
    i_plega(i_control_de_dato(dato));
}

static void i_plega_por_raton(EventoRaton_t *evt, void *dato)
{
    (void)evt;
    i_plega(i_control_de_dato(dato));
}

// Leaves the dialog built but hidden; placing and showing it is the work of
// pnldespl_set_estado_desplegado. The parent may be NULL, as i_dialogo_de_ancla returns it for an
// anchor outside a dialog.
static void i_crea_dialogo(Dialogo_t *padre, pnldesp_t *control)
{
    vst_assert_no_null(control);
    vst_assert(control->dialogo == NULL);
    Dialogo_t *dialogo = dialogo_creaModelessEx("desplegable", padre, "", 0, 0, FALSO);
    vst_assert_no_null(dialogo);
    // Stored before the panel goes into the dialog: from here on i_destruye destroys the dialog
    // and leaves the panel to it.
    control->dialogo = dialogo;
    dialogo_setPanel(dialogo, control->panel_desplegable);
    dialogo_setRedimensionable(dialogo, FALSO);
    // The panel folds when its window loses activation, and also on one of the dialog's mouse
    // events. Each receiver gets a datum of its own.
    dialogo_anadeReceptorVentana(dialogo,
                                 rcpvent_creaConDato(EVTVENT_DESACTIVADA, i_plega_por_ventana, i_dato(control, FALSO)));
    comp_anadeReceptorRaton(dialogo_getComponente(dialogo),
                            rcpraton_creaConDato(NULL, NULL, NULL, NULL, NULL, NULL, i_plega_por_raton, NULL, NULL,
                                                 NULL, i_dato(control, FALSO)));
    dialogo_construir_oculto_sin_redisponer(dialogo);
}

/* The dialog of the anchor's tree; NULL while the anchor hangs in no dialog. */
static Dialogo_t *i_dialogo_de_ancla(const pnldesp_t *control)
{
    Componente_t *ancla = panel_getComp(control->panel_ancla);
    Componente_t *raiz = comp_getComponenteRaiz(ancla);
    // The root is tested first because an anchor not yet hung in a dialog has some other
    // component, perhaps itself, at the top of its tree.
    if (raiz->tipo != IT_DIALOGO || dialogo_getDialogo(raiz) == NULL)
        return NULL;
    return dialogo_getDialogoPadre(ancla);
}

// Gives the dialog's place from the anchor's rectangle. The width is the dialog's own; the height
// is also its own below and above, but becomes the anchor's at the right and left. The dialog must
// be built already, since its size is read here.
static void i_posicion_dialogo(Componente_t *ancla, Dialogo_t *dialogo, ubulong lado, ublong *x, ublong *y,
                               ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(x);
    vst_assert_no_null(y);
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    ublong x_ancla = 0, y_ancla = 0;
    ubulong ancho_ancla = 0, alto_ancla = 0;
    comp_getCoordenadas(ancla, &x_ancla, &y_ancla, &ancho_ancla, &alto_ancla);
    Componente_t *padre = comp_getPadre(ancla);
    // The anchor's coordinates are relative to its parent, so it is the parent that converts them
    // to the screen. Without a parent they are used as they are.
    if (padre != NULL)
        comp_coordenadasComponenteAPantalla(padre, &x_ancla, &y_ancla);
    comp_getDimension(dialogo_getComponente(dialogo), ancho, alto);

    /* Sizes are far below 2^31 pixels; the sums are kept in 64 bits. */
    long long xa = x_ancla, ya = y_ancla;
    switch (lado) {
    // Lines up the right edges, so the dialog grows to the left. An anchor at x 500, 80 wide, with
    // a dialog 200 wide gives 500 + 80 - 200 = 380, and both end at 580.
    case PNLDESP_LADO_DERECHA:
        *x = (ublong)(xa + (long long)ancho_ancla - (long long)*ancho);
        *alto = alto_ancla;
        *y = y_ancla;
        break;
    // Lines up the left edges, so the dialog starts at the anchor's corner and grows to the right.
    case PNLDESP_LADO_IZQUIERDA:
        *x = x_ancla;
        *alto = alto_ancla;
        *y = y_ancla;
        break;
    // The dialog's top touches the anchor's bottom: y 50 and height 20 give 70.
    case PNLDESP_LADO_DEBAJO:
        *x = x_ancla;
        *y = (ublong)(ya + (long long)alto_ancla);
        break;
    // The dialog's bottom touches the anchor's top: y 300 and a dialog 120 high give 180. Nothing
    // here keeps the result on the screen, so a small y can turn negative.
    case PNLDESP_LADO_ENCIMA:
        *x = x_ancla;
        *y = (ublong)(ya - (long long)*alto);
        break;
    default:
        vst_default_error();
    }
}

// Sits in two slots of the anchor's mouse receiver, so one gesture may call it twice; the second
// call finds the state at CIERTO and does nothing. Its datum must come from i_dato with CIERTO.
static void i_despliega_por_raton(EventoRaton_t *evt, void *dato)
{
    vst_assert_no_null(dato);
    pnldesp_t *control = i_control_de_dato(dato);
    void *item_nulo1 = NULL, *item_nulo2 = NULL;
    ubixspy_parametro_lee(dato, 1, &item_nulo1, sizeof(void *));
    ubixspy_parametro_lee(dato, 2, &item_nulo2, sizeof(void *));
    vst_assert_no_null(control);
    vst_assert(item_nulo1 == NULL);
    vst_assert(item_nulo2 == NULL);
    if (i_esta_vivo(control) == FALSO || s_desplegando == CIERTO)
        return;
    s_desplegando = CIERTO;
    try {
        if (i_estado(control) == FALSO) {
            if (control->tipo != PNLDESP_DIALOGO_FLOTANTE)
                vst_default_error();
            // The first unfolding by mouse takes as parent the dialog in which the event happened.
            // Made here, the dialog is found ready by pnldespl_set_estado_desplegado, which would
            // otherwise look for the parent through the anchor.
            if (control->dialogo == NULL)
                i_crea_dialogo(dialogo_getDialogoRaton(evt), control);
            pnldespl_set_estado_desplegado(control, CIERTO);
        }
    } catch (...) {
        s_desplegando = FALSO;
        throw;
    }
    s_desplegando = FALSO;
}

/* ---------------------------------------------------------------------------
 * Toggle option
 * ------------------------------------------------------------------------- */

static void i_actualiza_boton(const pnldesp_t *control, UBBOOL estado)
{
    // A control has no option until pnldespl_get_boton_desplegar is called, and many state changes
    // can come before that.
    if (control->boton_desplegar == NULL)
        return;
    const Imagen_t *icono = estado == CIERTO ? control->icono_desplegado_on : control->icono_desplegado_off;
    // The option receives a copy because the record needs its own image again at the next change
    // and destroys it in i_destruye.
    arbmenu_setIcono(control->boton_desplegar, imagen_copia_opcional(icono));
    arbmenu_setToolTip_u(control->boton_desplegar,
                         estado == CIERTO ? control->tooltip_desplegado_on : control->tooltip_desplegado_off);
}

static void i_alterna(EventoAccion_t *evt, void *dato)
{
    (void)evt;
    pnldesp_t *control = i_control_de_dato(dato);
    vst_assert_no_null(control);
    if (i_esta_vivo(control) == FALSO)
        return;
    // The new state is worked out from the one in force at the click, so the option stays right
    // when the panel was folded by the mouse or by a direct call meanwhile.
    pnldespl_set_estado_desplegado(control, i_estado(control) == CIERTO ? FALSO : CIERTO);
}

/* ---------------------------------------------------------------------------
 * Life cycle
 * ------------------------------------------------------------------------- */

static void i_destruye(void **dato)
{
    vst_assert_no_null(dato);
    vst_assert_no_null(*dato);
    pnldesp_t *control = (pnldesp_t *)*dato;
    i_vivos().erase(control);
    switch (control->tipo) {
    case PNLDESP_DIALOGO_FLOTANTE:
        if (control->dialogo != NULL) {
            // The field is emptied before the dialog is destroyed through a local, so the record
            // does not point at a dialog that is half gone.
            Dialogo_t *dialogo = control->dialogo;
            control->dialogo = NULL;
            dialogo_destruye(&dialogo);
        } else {
            // Never unfolded: the content was not put into any dialog, so nobody else would
            // destroy it.
            Componente_t *comp = panel_getComp(control->panel_desplegable);
            comp_destruye(&comp);
        }
        break;
    // Here the record hangs on the content, whose own destruction has brought control here;
    // destroying the panel again would be a double destruction.
    case PNLDESP_PANEL_VISIBLE:
        break;
    default:
        vst_default_error();
    }
    // Gives back only the reference taken in pnldespl_get_boton_desplegar. An option still held by
    // a view lives on, and i_alterna then finds its control gone.
    if (control->boton_desplegar != NULL)
        arbmenu_decrementa_numReferencias_y_destruye(&control->boton_desplegar);
    imagen_destruye_opcional(&control->icono_desplegado_on);
    imagen_destruye_opcional(&control->icono_desplegado_off);
    if (control->tooltip_desplegado_on != NULL)
        widestr_destruye(&control->tooltip_desplegado_on);
    if (control->tooltip_desplegado_off != NULL)
        widestr_destruye(&control->tooltip_desplegado_off);
    callback_nousar_destruye(&control->receptor_desplegar_adicional_opcional);
    UBIXSPY_FREE(&control, pnldesp_t);
    *dato = NULL;
}

static pnldesp_t *i_crea(Panel_t *contenido, ubulong tipo, ubulong lado, Panel_t *ancla, UBBOOL *estado_externo)
{
    vst_assert_no_null(contenido);
    // A visible panel has no anchor and its side is only stored, so neither is checked for that
    // kind.
    if (tipo == PNLDESP_DIALOGO_FLOTANTE) {
        vst_assert_no_null(ancla);
        vst_assert(lado <= PNLDESP_LADO_ENCIMA);
    }
    pnldesp_t *control = UBIXSPY_CALLOC(1, pnldesp_t);
    control->tipo = tipo;
    control->lado = lado;
    control->panel_desplegable = contenido;
    control->panel_ancla = ancla;
    control->estado_externo = estado_externo;
    control->estado_interno = FALSO;
    control->aplicado = FALSO;
    switch (tipo) {
    case PNLDESP_DIALOGO_FLOTANTE: {
        Componente_t *comp_ancla = panel_getComp(ancla);
        // With a session open the anchor does not react to the mouse; the panel can still be
        // unfolded through the option or a direct call.
        if (sesiones_EstadoSesion() == SIN_SESION)
            comp_anadeReceptorRaton(comp_ancla,
                                    rcpraton_creaConDato(NULL, NULL, NULL, NULL, i_despliega_por_raton,
                                                         i_despliega_por_raton, NULL, NULL, NULL, NULL,
                                                         i_dato(control, CIERTO)));
        comp_destruyeDato(comp_ancla, i_NOMBRE_DATO, control, i_destruye);
        break;
    }
    case PNLDESP_PANEL_VISIBLE:
        comp_destruyeDato(panel_getComp(contenido), i_NOMBRE_DATO, control, i_destruye);
        break;
    default:
        vst_default_error();
    }
    // Must come before the first change of state: pnldespl_set_estado_desplegado leaves early for
    // a control outside the set and would not mark it as applied.
    i_vivos().insert(control);
    // Brings the screen into line with the starting state. A visible panel whose flag is FALSO is
    // hidden here; a folded floating panel has no dialog yet, so nothing is shown or hidden.
    pnldespl_set_estado_desplegado(control, i_estado(control));
    return control;
}

/* ---------------------------------------------------------------------------
 * Interface
 * ------------------------------------------------------------------------- */

pnldesp_t *pnldespl_asocia_panel_desplegable_como_dialogo_flotante(Panel_t *ancla, Panel_t *contenido, ubulong lado)
{
    return i_crea(contenido, PNLDESP_DIALOGO_FLOTANTE, lado, ancla, NULL);
}

void pnldespl_asocia_panel_desplegable_como_panel_visible(Panel_t *contenido, ubulong lado, UBBOOL *estado,
                                                          pnldesp_t **control)
{
    // With a NULL flag the panel starts folded, because the internal state begins at FALSO. The
    // control is made and tied to the content even when the caller does not ask for it.
    pnldesp_t *nuevo = i_crea(contenido, PNLDESP_PANEL_VISIBLE, lado, NULL, estado);
    if (control != NULL)
        *control = nuevo;
}

ArbolMenu_t *pnldespl_get_boton_desplegar(pnldesp_t *control, Imagen_t *icono_desplegado_on,
                                          Imagen_t *icono_desplegado_off, const wchar_t *tooltip_desplegado_on,
                                          const wchar_t *tooltip_desplegado_off, callback_t **callback)
{
    vst_assert_no_null(control);
    // One option per control: a second call stops at these checks instead of losing the icons,
    // texts and callback already stored.
    vst_assert(control->boton_desplegar == NULL);
    vst_assert(control->icono_desplegado_on == NULL);
    vst_assert(control->icono_desplegado_off == NULL);
    vst_assert(control->tooltip_desplegado_on == NULL);
    vst_assert(control->tooltip_desplegado_off == NULL);
    vst_assert(control->receptor_desplegar_adicional_opcional == NULL);
    // The icons are taken over and destroyed with the control, so the caller must not destroy
    // them; the tooltips are copied and stay the caller's.
    control->icono_desplegado_on = icono_desplegado_on;
    control->icono_desplegado_off = icono_desplegado_off;
    control->tooltip_desplegado_on = tooltip_desplegado_on != NULL ? widestr_copia(tooltip_desplegado_on) : NULL;
    control->tooltip_desplegado_off = tooltip_desplegado_off != NULL ? widestr_copia(tooltip_desplegado_off) : NULL;
    if (callback != NULL)
        control->receptor_desplegar_adicional_opcional = (callback_t *)ubixspy_nousar_asigna_doble_puntero(
                (void **)callback);
    control->boton_desplegar = arbmenu_creaOpcionConVisibilidad_u(
            "desplegar", L"", rcpaccion_creaConDato(i_alterna, i_dato(control, FALSO)), NULL, NULL, NULL, NULL,
            FALSO, NULL, NULL);
    (void)arbmenu_incrementa_numReferencias(control->boton_desplegar);
    i_actualiza_boton(control, i_estado(control));
    return control->boton_desplegar;
}

// Every change of state passes through here, whether it comes from the mouse, the option, the
// dialog's receivers or a caller. It stores the state, shows or hides the content, refreshes the
// option and launches the additional callback.
void pnldespl_set_estado_desplegado(pnldesp_t *control, UBBOOL estado)
{
    vst_assert_no_null(control);
    // Any nonzero value becomes CIERTO, because the tests below compare with CIERTO exactly.
    estado = estado == FALSO ? FALSO : CIERTO;
    if (estado == i_estado(control) && control->aplicado == CIERTO)
        return;
    // Stored before anything is shown or hidden, so that handlers run by the events this raises
    // already see the new state.
    i_set_estado(control, estado);
    switch (control->tipo) {
    case PNLDESP_DIALOGO_FLOTANTE:
        if (estado == CIERTO) {
            // Reached when the first unfolding does not come from the anchor's mouse, for example
            // from the option.
            if (control->dialogo == NULL)
                i_crea_dialogo(i_dialogo_de_ancla(control), control);
            ublong x = 0, y = 0;
            ubulong ancho = 0, alto = 0;
            i_posicion_dialogo(panel_getComp(control->panel_ancla), control->dialogo, control->lado, &x, &y, &ancho,
                               &alto);
            // The place is worked out again at each unfolding, since the anchor may have moved,
            // and is set while the dialog is still hidden so that it does not appear at the old
            // one.
            comp_setLimites(dialogo_getComponente(control->dialogo), x, y, ancho, alto, FALSO);
            dialogo_setVisible(control->dialogo, CIERTO);
        } else if (control->dialogo != NULL) {
            dialogo_setVisible(control->dialogo, FALSO);
        }
        break;
    case PNLDESP_PANEL_VISIBLE:
        panel_set_visible_and_resize(control->panel_desplegable, estado);
        break;
    default:
        vst_default_error();
    }
    // Showing or hiding runs other handlers, which may destroy the control. Only its address is
    // used until this test has passed.
    if (i_esta_vivo(control) == FALSO)
        return;
    i_actualiza_boton(control, estado);
    if (control->receptor_desplegar_adicional_opcional != NULL)
        callback_nousar_lanza_void(control->receptor_desplegar_adicional_opcional);
    control->aplicado = CIERTO;
}
