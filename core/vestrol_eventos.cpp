// Wraps native input, selections, focus and actions in event objects and sends them through the
// receiver lists hanging from each component. Mouse events climb the parents until one handles
// them, keys follow a wider routing that can reach a whole tree and a parent dialog, and paint and
// dropped-file events stay with one component. Actions and accepted selections may end in a
// data-change notice, which goes from one listening container to the next one above it. The first
// listener for that notice is looked up before the handlers run, because afterwards the component
// where the search starts may be gone.
#define VST_LUGAR "vestrol (VESTROL.DLL)"
#include "core/vestrol_int.h"
#include "core/vstassert.h"
#include "dialogs/dialogo.h"
#include <vestrol/dispcapa.h>

#include <vestrol/compimpl.h>
#include <vestrol/dispmgr.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtcomp.h>
#include <vestrol/evtdibujo.h>
#include <vestrol/evtfich.h>
#include <vestrol/evtitsel.h>
#include <vestrol/evtraton.h>
#include <vestrol/evttecla.h>
#include <vestrol/inputevt.h>
#include <vestrol/listarcp.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/rcpdibujo.h>
#include <vestrol/rcpfich.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/rcpraton.h>
#include <vestrol/rcptecla.h>
#include <vestrol/sespanel.h>
#include <vestrol/toolkit.h>

#include <companions/ubixspy.h>

#include <unordered_set>

/* Event entry points and dispatch.
 *
 * Any handler called from here may add or remove receivers, unlink
 * components and destroy the component being served or any of its
 * ancestors. Hence:
 *
 * - a component's fields are read only while it is alive (vestrol_esta_vivo,
 *   a look-up in the live set that never reads the record): every upward
 *   walk tests the component it just served before it reads its parent, and
 *   tests the parent before it serves it;
 * - each event is owned here from entry to the end of its dispatch and is
 *   destroyed here, whatever the handlers did to the components it names;
 * - the receiver lists protect themselves during a dispatch (listarcp.cpp);
 *   the component handed to listarcp_enviaEvento is the one whose death ends
 *   that dispatch;
 * - a key is delivered at most once to each component: one routing keeps the
 *   set of components already served, across the drawing area under the
 *   pointer, the walk up, the walk over the whole tree and the routing again
 *   from a parent dialog (which also ends a chain of dialogs leading back to
 *   one already served). A consumed key reaches no further handler (the key
 *   launcher refuses it) but the walk goes on.
 *
 * The dialog functions are reached only from a root of kind IT_DIALOGO. */

/* ---------------------------------------------------------------------------
 * Receivers of the component's lists
 * ------------------------------------------------------------------------- */

void comp_anadeReceptorComp(Componente_t *comp, ReceptorComp_t *receptor)
{
    vst_assert_no_null(comp);
    // The address of the field is passed, not its value: a component without receivers can have a
    // NULL list here, and the list code must then be able to set the field. The other add
    // functions below depend on the same thing.
    listarcp_anadeReceptor2(&comp->receptoresComp, receptor);
}

void comp_quitaReceptorComp(Componente_t *comp, ReceptorComp_t *receptor)
{
    vst_assert_no_null(comp);
    listarcp_quitaReceptor2(&comp->receptoresComp, receptor);
}

void comp_anadeReceptorTecla(Componente_t *comp, ReceptorTecla_t *receptor)
{
    vst_assert_no_null(comp);
    listarcp_anadeReceptor2(&comp->receptoresTecla, receptor);
}

void comp_quitaReceptorTecla(Componente_t *comp, ReceptorTecla_t *receptor)
{
    vst_assert_no_null(comp);
    listarcp_quitaReceptor2(&comp->receptoresTecla, receptor);
}

void comp_anadeReceptorRaton(Componente_t *comp, ReceptorRaton_t *receptor)
{
    vst_assert_no_null(comp);
    listarcp_anadeReceptor2(&comp->receptoresRaton, receptor);
}

void comp_anadeReceptorAccion(Componente_t *comp, ReceptorAccion_t *receptor)
{
    vst_assert_no_null(comp);
    listarcp_anadeReceptor2(&comp->receptoresAccion, receptor);
}

// Adds at the head of the list, the place from which vestrol_sustituye_primer_receptor_accion
// removes entry 0. A receiver added here is therefore the one that such a replacement destroys,
// unless another has been put in front of it since.
void comp_anadeReceptorAccionAlPrincipio(Componente_t *comp, ReceptorAccion_t *receptor)
{
    vst_assert_no_null(comp);
    listarcp_nousar_anadeReceptorAlPrincipio(&comp->receptoresAccion, receptor);
}

void comp_anadeReceptorSeleccion(Componente_t *comp, ReceptorSeleccion_t *receptor)
{
    vst_assert_no_null(comp);
    listarcp_anadeReceptor2(&comp->receptoresSeleccion, receptor);
}

// The focus list holds selection receivers because vestrol_notifica_foco reports focus as an item
// event: selected means gained, deselected means lost.
void comp_anadeReceptorFoco(Componente_t *comp, ReceptorSeleccion_t *receptor)
{
    vst_assert_no_null(comp);
    listarcp_anadeReceptor2(&comp->receptoresFoco, receptor);
}

// Adds to the list like the functions around it, so a second call does not take out the receiver
// set by the first.
void comp_setReceptorDibujo(Componente_t *comp, ReceptorDibujo_t *receptor)
{
    vst_assert_no_null(comp);
    listarcp_anadeReceptor2(&comp->receptoresDibujo, receptor);
}

void comp_anadeReceptorFichero(Componente_t *comp, ReceptorFichero_t *receptor)
{
    vst_assert_no_null(comp);
    listarcp_anadeReceptor2(&comp->receptoresFichero, receptor);
}

// Replaces the first action receiver and keeps the rest in order: a list A, B given N becomes N,
// B. The old receiver is destroyed through rcpaccion_destruye, so nobody may go on holding it. The
// list must exist and have at least one receiver.
void vestrol_sustituye_primer_receptor_accion(Componente_t *comp, ReceptorAccion_t *receptor)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(comp->receptoresAccion);
    vst_assert(listarcp_hayReceptores(comp->receptoresAccion, ReceptorAccion_t) == CIERTO);
    // Entry 0 has to go before the new receiver is put at the head. In the opposite order the
    // deletion would hit the receiver just added.
    listarcp_borraReceptor(comp->receptoresAccion, 0, rcpaccion_destruye, ReceptorAccion_t);
    listarcp_anadeReceptorAlPrincipio(&comp->receptoresAccion, receptor, ReceptorAccion_t);
}

/* ---------------------------------------------------------------------------
 * Who may receive input
 * ------------------------------------------------------------------------- */

UBBOOL vestrol_puede_recibir_eventos(Componente_t *comp)
{
    // Looks at the component's own flags and at one level of parent only. A hidden or disabled
    // ancestor further up does not change the answer, so walks that care about ancestors ask again
    // at each level.
    vst_assert_no_null(comp);
    if (comp->visible == FALSO || comp->activo == FALSO)
        return FALSO;
    Componente_t *padre = comp->padre;
    // Only a parent whose layout manager is a layer manager restricts its children. Without a
    // parent, without a manager or with another kind of manager, being visible and active is
    // enough.
    if (padre == NULL || padre->dispMgr == NULL || dispmgr_esCapa(padre->dispMgr) == FALSO)
        return CIERTO;
    ubulong capa = dispcapa_capaActiva(padre);
    // UB_ULONG_MAX is treated as having no active layer, and an index past the last child is
    // refused before it is used: with 3 children, a value of 3 gives FALSO for each of them.
    if (capa == UB_ULONG_MAX || capa >= comp_getNumHijos(padre))
        return FALSO;
    return comp_getHijo(padre, capa) == comp ? CIERTO : FALSO;
}

/* The parent dialog of the modeless dialog at the root of comp's tree, or NULL. */
static Dialogo_t *i_dialogo_padre(Componente_t *comp)
{
    Componente_t *raiz = comp_getComponenteRaiz(comp);
    if (raiz->tipo != IT_DIALOGO)
        return NULL;
    Dialogo_t *dialogo = dialogo_getDialogo(raiz);
    // A dialog that is not modeless yields NULL, which keeps keys and key queries from going
    // beyond it to its parent dialog.
    if (dialogo == NULL || dialogo_esModeless(dialogo) == FALSO)
        return NULL;
    return dialogo_dameDialogoPadre(dialogo);
}

/* ---------------------------------------------------------------------------
 * Component events
 * ------------------------------------------------------------------------- */

void vestrol_envia_evento_comp(Componente_t *comp, ubulong tipo, void *dato)
{
    // A handler may destroy comp during this call. Callers that go on using the component
    // afterwards have to ask vestrol_esta_vivo first.
    vst_assert_no_null(comp);
    vst_assert(comp->firma == COMP_FIRMA);
    // With nobody listening no event is created, so notices sent over a whole tree cost little for
    // silent components.
    if (listarcp_hayReceptores2(comp->receptoresComp) == FALSO)
        return;
    EventoComp_t *evt = evtcomp_crea(comp, tipo, dato);
    listarcp_enviaEvento(comp, comp->receptoresComp, evt, rcpcomp_lanza, NULL, ReceptorComp_t, EventoComp_t);
    evtcomp_destruye(&evt);
}

static UBBOOL i_envia_evento_abajo(Componente_t *comp, void *dato)
{
    ubulong tipo = *static_cast<const ubulong *>(dato);
    vestrol_envia_evento_comp(comp, tipo, NULL);
    // The tooltip is set after the handlers have run, so that what they changed in the component
    // is taken into account. They may also have destroyed it, hence the live test comes before
    // creado is read; a component not yet created has no native item to update.
    if (tipo == EVTCOMP_ACTUALIZA_TOOLTIP && vestrol_esta_vivo(comp) == CIERTO && comp->creado == CIERTO)
        compimpl_setToolTip(comp->impl, comp, comp->item);
    return CIERTO;
}

// Visits parents before their children and prunes nothing, so hidden and disabled components get
// the event too. The type travels as the address of the parameter, which stays valid because the
// walk ends before this function returns.
void vestrol_enviaEventoDeComponente_recursivamente_hacia_abajo(Componente_t *comp, ubulong tipo)
{
    vst_assert_no_null(comp);
    comp_recorre(comp, i_envia_evento_abajo, &tipo, CIERTO, NULL, CIERTO);
}

/* ---------------------------------------------------------------------------
 * Data changes
 * ------------------------------------------------------------------------- */

Componente_t *vestrol_buscaReceptorCambioDatos(Componente_t *comp)
{
    for (Componente_t *c = comp; c != NULL; c = c->padre) {
        // The flag is tested before the receivers, so a component with the flag off hides its own
        // listeners as well as those above it. If C is inside B and B inside A, a listener on A is
        // not found from C while B has the flag off.
        if (c->propagaCambioDatos == FALSO)
            return NULL;
        if (listarcp_hayReceptorTipo(c->receptoresComp, rcpcomp_esReceptorCambioDatos, ReceptorComp_t) == CIERTO)
            return c;
    }
    return NULL;
}

// Expects a component that vestrol_buscaReceptorCambioDatos has returned: the first one is served
// without checking its flag or its receivers again.
void vestrol_propagaCambioDatos(Componente_t *receptor)
{
    Componente_t *actual = receptor;
    while (actual != NULL) {
        /* The parent is taken before the listener's handlers run: a listener
         * that destroys itself still lets the change reach the containers above. */
        Componente_t *padre = actual->padre;
        vestrol_envia_evento_comp(actual, EVTCOMP_CAMBIO_DATOS, NULL);
        // The handlers just run may have destroyed the parent too. In that case there is no live
        // chain left to climb and the notice ends here.
        if (padre == NULL || vestrol_esta_vivo(padre) == FALSO)
            return;
        // The search starts at the parent and not at the component just served, otherwise it would
        // find the same listener again and the loop would not end. A NULL result ends the loop.
        actual = vestrol_buscaReceptorCambioDatos(padre);
    }
}

// The search begins at comp itself, so a component that listens for data changes also hears its
// own.
void vestrol_procesa_cambio_datos(Componente_t *comp)
{
    vst_assert_no_null(comp);
    Componente_t *receptor = vestrol_buscaReceptorCambioDatos(comp);
    if (receptor != NULL)
        vestrol_propagaCambioDatos(receptor);
}

// Also silences the changes of components below comp, since their search upwards stops at this
// flag.
void vestrol_no_provoca_cambio_de_datos(Componente_t *comp)
{
    vst_assert_no_null(comp);
    comp->propagaCambioDatos = FALSO;
}

/* ---------------------------------------------------------------------------
 * Change notifiers of records that are not components
 * ------------------------------------------------------------------------- */

struct comp_notificadorCambio {
    // NULL until the first receiver is added. The receivers belong to the list and are destroyed
    // with it in comp_liberaOnCambio.
    ListaReceptores_t *receptores;
};

// The caller owns the record and has to give it back through comp_liberaOnCambio, which also
// destroys the receivers added to it.
comp_notificadorCambio *comp_creaOnCambio(void)
{
    comp_notificadorCambio *onCambioDatos = UBIXSPY_MALLOC(comp_notificadorCambio);
    onCambioDatos->receptores = NULL;
    return onCambioDatos;
}

void comp_anadeOnCambio(comp_notificadorCambio *onCambioDatos, ReceptorAccion_t *receptor)
{
    vst_assert_no_null(onCambioDatos);
    listarcp_anadeReceptor(&onCambioDatos->receptores, receptor, ReceptorAccion_t);
}

void comp_seHaProducidoCambio(comp_notificadorCambio *onCambioDatos, Componente_t *comp)
{
    vst_assert_no_null(onCambioDatos);
    // The list pointer is copied first and the record is not read again after the dispatch has
    // begun.
    ListaReceptores_t *receptores = onCambioDatos->receptores;
    if (listarcp_hayReceptores(receptores, ReceptorAccion_t) == FALSO)
        return;
    EventoAccion_t *evt = evtaccion_crea(comp, FALSO);
    // NULL is passed where other dispatches pass their component, so the death of comp does not
    // cut this one short. The notifier does not belong to a component, and comp only serves as the
    // source named in the event.
    listarcp_enviaEvento(NULL, receptores, evt, rcpaccion_lanza, NULL, ReceptorAccion_t, EventoAccion_t);
    evtaccion_destruye(&evt);
}

void comp_liberaOnCambio(comp_notificadorCambio **onCambioDatos)
{
    vst_assert_no_null(onCambioDatos);
    vst_assert_no_null(*onCambioDatos);
    // The list is destroyed before the record, because the record holds the only pointer used here
    // to reach it.
    listarcp_destruyeListaReceptores(&(*onCambioDatos)->receptores, rcpaccion_destruye, ReceptorAccion_t);
    UBIXSPY_FREE(onCambioDatos, comp_notificadorCambio);
}

/* ---------------------------------------------------------------------------
 * Actions
 * ------------------------------------------------------------------------- */

void vestrol_procesa_accion(Componente_t *comp, ListaReceptores_t *lista, UBBOOL *manejado,
                            unsigned short codigo, UBBOOL notificar)
{
    // Common path of the action functions. The order is fixed: find the listener for data changes,
    // run the action receivers, report whether the event was handled, then send the change. The
    // change is sent whether or not a receiver handled the action, and even when the list is
    // empty.
    vst_assert_no_null(comp);
    // Looked up now because the search reads comp and its parents, and the handlers below may
    // destroy them.
    Componente_t *receptorCambio = notificar == CIERTO ? vestrol_buscaReceptorCambioDatos(comp) : NULL;
    UBBOOL atendido = FALSO;
    if (listarcp_hayReceptores(lista, ReceptorAccion_t) == CIERTO) {
        // Only code 1 sets the flag in the event; any other code, 0 included, leaves it at FALSO.
        EventoAccion_t *evt = evtaccion_crea(comp, codigo == 1 ? CIERTO : FALSO);
        listarcp_enviaEvento(comp, lista, evt, rcpaccion_lanza, &atendido, ReceptorAccion_t, EventoAccion_t);
        evtaccion_destruye(&evt);
    }
    // Written on each path, so with an empty list the caller reads FALSO and not an old value. It
    // is a local copy that is reported, which stays valid if comp has died.
    if (manejado != NULL)
        *manejado = atendido;
    // The listener found earlier may itself have been destroyed by an action handler, so it is
    // tested before use.
    if (receptorCambio != NULL && vestrol_esta_vivo(receptorCambio) == CIERTO)
        vestrol_propagaCambioDatos(receptorCambio);
}

// Code 1 runs the receivers without a data-change notice and other codes send it. Code 0 gives an
// event with the flag off followed by the notice; code 1 gives an event with the flag on and no
// notice.
void comp_procesaAccion(Componente_t *comp, unsigned short codigo)
{
    vst_assert_no_null(comp);
    vestrol_procesa_accion(comp, comp->receptoresAccion, NULL, codigo, codigo != 1 ? CIERTO : FALSO);
}

void comp_procesaAccionSinCambioDatos(Componente_t *comp, unsigned short codigo)
{
    vst_assert_no_null(comp);
    vestrol_procesa_accion(comp, comp->receptoresAccion, NULL, codigo, FALSO);
}

// Has the same effect as comp_procesaAccion with code 1, as that code suppresses the notice there
// too.
void comp_provocaAccionCodigo(Componente_t *comp)
{
    comp_procesaAccionSinCambioDatos(comp, 1);
}

/* Inverting a toggle's mark sends a component event, whose handlers may
 * destroy the component: the action follows only for a live one. */
void comp_provocaClickSimulado(Componente_t *comp)
{
    vst_assert_no_null(comp);
    comp_conmuta(comp);
    // The notice is asked for explicitly here: going through comp_procesaAccion with code 1 would
    // leave it out.
    if (vestrol_esta_vivo(comp) == CIERTO)
        vestrol_procesa_accion(comp, comp->receptoresAccion, NULL, 1, CIERTO);
}

// Differs from comp_provocaClickSimulado only in sending no data-change notice. The access-key
// code uses this one for components that are not radio buttons.
void comp_conmutaYProvocaAccion(Componente_t *comp)
{
    vst_assert_no_null(comp);
    comp_conmuta(comp);
    if (vestrol_esta_vivo(comp) == CIERTO)
        vestrol_procesa_accion(comp, comp->receptoresAccion, NULL, 1, FALSO);
}

void comp_hacerClick(Componente_t *comp, UBBOOL *manejado, UBBOOL notificar)
{
    vst_assert_no_null(comp);
    comp_conmuta(comp);
    // A component that died while being toggled runs no action, and the caller's result is then
    // set to FALSO so that it is defined on both branches.
    if (vestrol_esta_vivo(comp) == CIERTO) {
        vestrol_procesa_accion(comp, comp->receptoresAccion, manejado, 0, notificar);
    } else if (manejado != NULL) {
        *manejado = FALSO;
    }
}

void comp_nousar_procesaAccionEnLista(Componente_t *comp, ListaReceptores_t *lista, unsigned short codigo,
                                      UBBOOL notificar)
{
    // The list need not be one of the component's own. The component is named as the source, its
    // death ends the dispatch, and the search for a data-change listener starts from it.
    vestrol_procesa_accion(comp, lista, NULL, codigo, notificar);
}

/* ---------------------------------------------------------------------------
 * Item selection and focus
 * ------------------------------------------------------------------------- */

UBBOOL vestrol_procesa_item(Componente_t *comp, ListaReceptores_t *lista, ubulong estado, ubulong flag,
                            ubulong origen, ubulong subOrigen, ubulong destino, ubulong subDestino,
                            UBBOOL *aceptado, UBBOOL *manejado, UBBOOL final, UBBOOL notificar)
{
    vst_assert_no_null(comp);
    // Silence counts as acceptance: without receivers, or before the component is initialised, the
    // answer stays CIERTO.
    UBBOOL respuesta = CIERTO;
    UBBOOL atendido = FALSO;
    Componente_t *receptorCambio = NULL;
    /* A component not yet initialised hears nothing and passes no change up. */
    if (comp->inicializado == CIERTO) {
        // A data change is passed up only for a selection that is not final and only when asked
        // for. The lookup comes before the dispatch, for the same reason as in
        // vestrol_procesa_accion.
        if (final == FALSO && notificar == CIERTO && estado == ITSEL_SELECCIONADO)
            receptorCambio = vestrol_buscaReceptorCambioDatos(comp);
        if (listarcp_hayReceptores(lista, ReceptorSeleccion_t) == CIERTO) {
            EventoItSel_t *evt = evtitsel_crea(comp, origen, subOrigen, destino, subDestino, estado, flag, final);
            listarcp_enviaEvento(comp, lista, evt, rcpitsel_lanza, &atendido, ReceptorSeleccion_t, EventoItSel_t);
            // Receivers answer through the event itself, so the answer has to be read before the
            // event is destroyed.
            respuesta = evtitsel_continuaEncadenamiento(evt);
            evtitsel_destruye(&evt);
        }
    }
    if (aceptado != NULL)
        *aceptado = respuesta;
    if (manejado != NULL)
        *manejado = atendido;
    // A refused selection sends no data change, although its receivers have already run.
    if (respuesta == CIERTO && receptorCambio != NULL && vestrol_esta_vivo(receptorCambio) == CIERTO)
        vestrol_propagaCambioDatos(receptorCambio);
    return respuesta;
}

void comp_procesaSeleccion(Componente_t *comp, ubulong origen, ubulong subOrigen, ubulong destino,
                           ubulong subDestino, ubulong flag, UBBOOL final)
{
    vst_assert_no_null(comp);
    vestrol_procesa_item(comp, comp->receptoresSeleccion, ITSEL_SELECCIONADO, flag, origen, subOrigen, destino,
                         subDestino, NULL, NULL, final, CIERTO);
}

void comp_procesaSeleccionSinCambioDatos(Componente_t *comp, ubulong origen, ubulong subOrigen, ubulong destino,
                                         ubulong subDestino, ubulong flag, UBBOOL final)
{
    vst_assert_no_null(comp);
    vestrol_procesa_item(comp, comp->receptoresSeleccion, ITSEL_SELECCIONADO, flag, origen, subOrigen, destino,
                         subDestino, NULL, NULL, final, FALSO);
}

// Returns whether the receivers accepted the deselection. The last argument asks for a data
// change, but vestrol_procesa_item passes one up only for the selected state, so none results from
// here.
UBBOOL comp_procesaDeseleccion(Componente_t *comp, ubulong origen, ubulong subOrigen, ubulong destino,
                               ubulong subDestino, ubulong flag, UBBOOL final)
{
    vst_assert_no_null(comp);
    return vestrol_procesa_item(comp, comp->receptoresSeleccion, ITSEL_DESELECCIONADO, flag, origen, subOrigen,
                                destino, subDestino, NULL, NULL, final, CIERTO);
}

// The acceptance answer is dropped; the caller learns only whether the event was handled. A
// refusal still holds back the data change.
void comp_procesaEventoSeleccion(Componente_t *comp, ListaReceptores_t *lista, ubulong estado, ubulong flag,
                                 ubulong origen, ubulong subOrigen, ubulong destino, ubulong subDestino,
                                 UBBOOL *manejado, UBBOOL final)
{
    vestrol_procesa_item(comp, lista, estado, flag, origen, subOrigen, destino, subDestino, NULL, manejado, final,
                         CIERTO);
}

void comp_procesaEventoSeleccionSinCambioDatos(Componente_t *comp, ListaReceptores_t *lista, ubulong estado,
                                               ubulong flag, ubulong origen, ubulong subOrigen, ubulong destino,
                                               ubulong subDestino, UBBOOL *manejado, UBBOOL final)
{
    vestrol_procesa_item(comp, lista, estado, flag, origen, subOrigen, destino, subDestino, NULL, manejado, final,
                         FALSO);
}

// Sends an event built by the caller. Unlike vestrol_procesa_item it does not look at
// inicializado, does not read the receivers' answer and sends no data change.
void comp_procesaEventoItSel(Componente_t *comp, EventoItSel_t **evt)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(evt);
    vst_assert_no_null(*evt);
    // The caller's pointer is cleared before any handler runs, so the caller cannot use or destroy
    // the event a second time. The mouse, file and key entry points do the same.
    EventoItSel_t *evento = *evt;
    *evt = NULL;
    listarcp_enviaEvento(comp, comp->receptoresSeleccion, evento, rcpitsel_lanza, NULL, ReceptorSeleccion_t,
                         EventoItSel_t);
    evtitsel_destruye(&evento);
}

void vestrol_notifica_foco(Componente_t *comp, UBBOOL ganado)
{
    vst_assert_no_null(comp);
    ubulong estado = ganado == CIERTO ? ITSEL_SELECCIONADO : ITSEL_DESELECCIONADO;
    // Gaining focus uses the selected state, which could otherwise pass a data change up, so
    // notification is turned off here.
    vestrol_procesa_item(comp, comp->receptoresFoco, estado, 0, 0, 0, 0, 0, NULL, NULL, FALSO, FALSO);
    // Only a gain sends the component event; a loss is seen by the focus receivers alone. This
    // event does not depend on inicializado, so a component not yet initialised still sends it
    // while its focus receivers stay silent.
    if (ganado == CIERTO && vestrol_esta_vivo(comp) == CIERTO)
        vestrol_envia_evento_comp(comp, EVTCOMP_FOCO, NULL);
}

/* ---------------------------------------------------------------------------
 * Native entry points: mouse, paint, dropped files
 * ------------------------------------------------------------------------- */

void comp_procesaEventoDeRaton(Componente_t *comp, EventoRaton_t **evt, Componente_t *compTope)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(evt);
    vst_assert_no_null(*evt);
    EventoRaton_t *evento = *evt;
    *evt = NULL;
    Componente_t *actual = comp;
    // A component that cannot receive input ends the climb; it is not skipped. A click on a
    // disabled component therefore does not reach the mouse receivers of its container.
    while (vestrol_esta_vivo(actual) == CIERTO && vestrol_puede_recibir_eventos(actual) == CIERTO) {
        UBBOOL manejado = FALSO;
        listarcp_enviaEvento(actual, actual->receptoresRaton, evento, rcpraton_lanza, &manejado, ReceptorRaton_t,
                             EventoRaton_t);
        // The live test must come before the parent is read on the next step. A handler that
        // destroys its component ends the climb even if it did not mark the event as handled.
        if (manejado == CIERTO || vestrol_esta_vivo(actual) == FALSO)
            break;
        actual = actual->padre;
        // The limit is compared after moving up, so compTope is not served when it is reached from
        // below, but it is served when the event starts on it. With a label in a panel in a dialog
        // and the dialog as limit, label and panel get the event. NULL lets the climb go on to the
        // root.
        if (actual == NULL || actual == compTope)
            break;
    }
    evtraton_destruye(&evento);
}

// Only the component's own receivers are asked, with no climb to the parents. FALSO is returned
// both when there is no list and when the dispatch did not mark the event as handled.
UBBOOL comp_procesaEventoDibujo(Componente_t *comp, DatosGraficos_t *graf)
{
    vst_assert_no_null(comp);
    if (comp->receptoresDibujo == NULL)
        return FALSO;
    UBBOOL atendido = FALSO;
    EventoDibujo_t *evt = evtdibujo_crea(graf);
    listarcp_enviaEvento(comp, comp->receptoresDibujo, evt, rcpdibujo_lanza, &atendido, ReceptorDibujo_t,
                         EventoDibujo_t);
    evtdibujo_destruye(&evt);
    return atendido;
}

void comp_procesaEventoFichero(Componente_t *comp, EventoFichero_t **evt)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(evt);
    vst_assert_no_null(*evt);
    EventoFichero_t *evento = *evt;
    *evt = NULL;
    if (listarcp_hayReceptores(comp->receptoresFichero, ReceptorFichero_t) == CIERTO)
        listarcp_enviaEvento(comp, comp->receptoresFichero, evento, rcpfich_lanza, NULL, ReceptorFichero_t,
                             EventoFichero_t);
    // Outside the test on purpose: the event was taken from the caller and has to be destroyed
    // even if nobody listens.
    evtfich_destruye(&evento);
}

/* ---------------------------------------------------------------------------
 * Native entry point: keys
 * ------------------------------------------------------------------------- */

typedef struct i_rutaTecla_t {
    // The same event object serves the whole routing, parent dialogs included, so a consumption
    // mark set by one receiver is seen at each later step.
    EventoTecla_t *evt;
    // Addresses used only for comparison. Some may belong to components that have since died, so
    // they must not be dereferenced.
    std::unordered_set<const Componente_t *> servidos;
} i_rutaTecla_t;

typedef struct i_recorridoTecla_t {
    i_rutaTecla_t *ruta;
    // Kept to test whether the root is still alive after each delivery.
    Componente_t *raiz;
    // CIERTO limits the walk to drawing areas, as done after a climb; FALSO delivers to components
    // of any kind.
    UBBOOL soloAreas;
} i_recorridoTecla_t;

static UBBOOL i_servido(const i_rutaTecla_t *ruta, const Componente_t *comp)
{
    return ruta->servidos.count(comp) != 0 ? CIERTO : FALSO;
}

/* Delivers the key to one component and remembers it as served. */
static void vestrol_enviaTecla(Componente_t *comp, i_rutaTecla_t *ruta)
{
    ruta->servidos.insert(comp);
    // The event is shared by the deliveries, so the component it names is rewritten before each of
    // them.
    evttecla_setComponente(ruta->evt, comp);
    listarcp_enviaEvento(comp, comp->receptoresTecla, ruta->evt, rcptecla_lanza, NULL, ReceptorTecla_t,
                         EventoTecla_t);
}

// Decides whether a key may go on to the parent dialog. A component that does not consume ordinary
// keys lets them all pass; one that does keeps the plain ones and passes those pressed with Shift,
// Control or Alt. A plain A stays with it, while Control and A goes on.
static UBBOOL vestrol_teclaPasaAlDialogoPadre(const Componente_t *comp, const EventoTecla_t *evt)
{
    if (vestrol_consume_teclas_normales(comp) == FALSO)
        return CIERTO;
    const InputEvt_t *modificadores = evttecla_getModificadores(evt);
    if (inputevt_estaPulsadoShift(modificadores) == CIERTO || inputevt_estaPulsadoControl(modificadores) == CIERTO
        || inputevt_estaPulsadoAlt(modificadores) == CIERTO)
        return CIERTO;
    return FALSO;
}

/* Visitor of the whole-tree walk; the walk ends when its root dies. */
static UBBOOL i_visita_tecla(Componente_t *comp, void *dato)
{
    i_recorridoTecla_t *recorrido = static_cast<i_recorridoTecla_t *>(dato);
    // Returning CIERTO here means skip this component and continue; FALSO would end the whole
    // walk.
    if (recorrido->soloAreas == CIERTO && comp->tipo != IT_AREADIB)
        return CIERTO;
    if (i_servido(recorrido->ruta, comp) == CIERTO)
        return CIERTO;
    vestrol_enviaTecla(comp, recorrido->ruta);
    return vestrol_esta_vivo(recorrido->raiz);
}

static UBBOOL i_poda_tecla(Componente_t *comp)
{
    return vestrol_puede_recibir_eventos(comp);
}

/* Children before parents, in order, not below components that cannot
 * receive input. */
static void i_recorre_arbol_tecla(Componente_t *raiz, i_rutaTecla_t *ruta, UBBOOL soloAreas)
{
    i_recorridoTecla_t recorrido = {ruta, raiz, soloAreas};
    comp_recorre(raiz, i_visita_tecla, &recorrido, FALSO, i_poda_tecla, CIERTO);
}

static void vestrol_enrutaTecla(Componente_t *comp, i_rutaTecla_t *ruta)
{
    // The drawing area served before this call may have destroyed the component that the key was
    // meant for.
    if (vestrol_esta_vivo(comp) == FALSO)
        return;

    Componente_t *compDialogoPadre = NULL;
    // The parent dialog is chosen before any delivery because it is found through comp and its
    // root, which the handlers may destroy. Only its component is kept, to be tested again at the
    // end.
    Dialogo_t *dialogoPadre = i_dialogo_padre(comp);
    if (dialogoPadre != NULL) {
        Componente_t *c = dialogo_getComponente(dialogoPadre);
        if (c != NULL && vestrol_puede_recibir_eventos(c) == CIERTO
            && vestrol_teclaPasaAlDialogoPadre(comp, ruta->evt) == CIERTO)
            compDialogoPadre = c;
    }

    // A component with a parent gets the key first, then its ancestors up to the root, then the
    // drawing areas of the tree. A root has nothing to climb, so the key goes over its whole tree
    // instead, with the root itself last.
    if (comp->padre != NULL) {
        Componente_t *actual = comp;
        Componente_t *raiz = NULL;
        for (;;) {
            // A component served earlier, such as the area under the pointer, is passed over, but
            // the climb continues through it to its parents.
            if (i_servido(ruta, actual) == FALSO) {
                vestrol_enviaTecla(actual, ruta);
                if (vestrol_esta_vivo(actual) == FALSO)
                    break;
            }
            Componente_t *padre = actual->padre;
            if (padre == NULL) {
                // Set only when the climb reaches the top. If a component dies on the way the root
                // stays NULL and the walk over the drawing areas is left out.
                raiz = actual;
                break;
            }
            if (vestrol_esta_vivo(padre) == FALSO)
                break;
            actual = padre;
        }
        if (raiz != NULL && evttecla_estaConsumido(ruta->evt) == FALSO)
            i_recorre_arbol_tecla(raiz, ruta, CIERTO);
    } else {
        i_recorre_arbol_tecla(comp, ruta, FALSO);
    }

    // The key may have been consumed and the parent dialog destroyed or already served since it
    // was chosen. The recursive call works out the next parent dialog afresh, so the key can go up
    // several dialogs.
    if (compDialogoPadre != NULL && evttecla_estaConsumido(ruta->evt) == FALSO
        && vestrol_esta_vivo(compDialogoPadre) == CIERTO && i_servido(ruta, compDialogoPadre) == FALSO)
        vestrol_enrutaTecla(compDialogoPadre, ruta);
}

void comp_procesaEventoDeTecla(Componente_t *comp, EventoTecla_t **evt, UBBOOL *consumidoPorControl)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(evt);
    vst_assert_no_null(*evt);
    i_rutaTecla_t ruta;
    ruta.evt = *evt;
    *evt = NULL;
    /* Recorded once per key event, on the component it starts from. */
    sespanel_graba_evento_tecla(ruta.evt);

    Componente_t *area = toolkit_get_componente_debajo_de_raton();
    if (area != NULL && (vestrol_esta_vivo(area) == FALSO || area->tipo != IT_AREADIB))
        area = NULL;
    // The area under the pointer is served first, wherever it stands in relation to comp. If it
    // consumes the key, the routing from comp is left out altogether.
    if (area != NULL)
        vestrol_enviaTecla(area, &ruta);
    if (area == NULL || evttecla_estaConsumido(ruta.evt) == FALSO)
        vestrol_enrutaTecla(comp, &ruta);

    // Read from the event, so it has to come before the event is destroyed.
    if (consumidoPorControl != NULL)
        *consumidoPorControl = evttecla_getConsumidoPorControl(ruta.evt);
    evttecla_destruye(&ruta.evt);
}

/* ---------------------------------------------------------------------------
 * Queries
 * ------------------------------------------------------------------------- */

UBBOOL comp_recibeEventosDeRaton(const Componente_t *comp)
{
    // Tells whether comp or an ancestor has mouse receivers. It does not look at visibility or
    // activity, so CIERTO does not promise that comp_procesaEventoDeRaton will deliver.
    vst_assert_no_null(comp);
    for (const Componente_t *c = comp; c != NULL; c = c->padre)
        if (listarcp_hayReceptores(c->receptoresRaton, ReceptorRaton_t) == CIERTO)
            return CIERTO;
    return FALSO;
}

static UBBOOL i_recibeEventosDeTecla(Componente_t *comp, UBBOOL conRaiz)
{
    vst_assert_no_null(comp);
    for (const Componente_t *c = comp; c != NULL; c = c->padre) {
        // Leaves the loop and not the function: with the root's receivers left out, the parent
        // dialog still has to be asked.
        if (conRaiz == FALSO && c->padre == NULL)
            break;
        if (listarcp_hayReceptores(c->receptoresTecla, ReceptorTecla_t) == CIERTO)
            return CIERTO;
    }
    // Text fields answer from their own tree alone and do not count the receivers of a parent
    // dialog.
    if (comp->tipo == IT_EDITTEXT || comp->tipo == IT_RTFTEXT)
        return FALSO;
    Dialogo_t *dialogoPadre = i_dialogo_padre(comp);
    if (dialogoPadre == NULL)
        return FALSO;
    Componente_t *compDialogoPadre = dialogo_getComponente(dialogoPadre);
    if (compDialogoPadre == NULL)
        return FALSO;
    // The root of the parent dialog counts even if the first call left out its own root, so CIERTO
    // is passed on and not conRaiz.
    return i_recibeEventosDeTecla(compDialogoPadre, CIERTO);
}

UBBOOL comp_recibeEventosDeTecla(Componente_t *comp)
{
    return i_recibeEventosDeTecla(comp, CIERTO);
}

// Leaves out the receivers of the root of comp's own tree. If comp is that root, its own receivers
// are not counted either.
UBBOOL comp_recibeEventosDeTeclaExceptoPadre(Componente_t *comp)
{
    return i_recibeEventosDeTecla(comp, FALSO);
}

// Tests the pointer alone, the same test with which comp_procesaEventoDibujo decides whether to
// send anything.
UBBOOL comp_hayEventosDibujo(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    return comp->receptoresDibujo != NULL ? CIERTO : FALSO;
}

/* ---------------------------------------------------------------------------
 * Hooks run before every action handler
 * ------------------------------------------------------------------------- */

static void (*s_funcionNotificaAccion)(void) = NULL;
// Like the variable above, one hook for the whole process: setting another replaces it, and NULL
// turns it off.
static void (*s_funcionNotificaBim)(void) = NULL;

void vestrol_establece_funcion_notifica_accion(void (*funcion)(void))
{
    s_funcionNotificaAccion = funcion;
}

void vestrol_establece_funcion_notifica_bim(void (*funcion)(void))
{
    s_funcionNotificaBim = funcion;
}

// The hooks are independent and either may be missing. When both are set, the action one runs
// first.
void vestrol_notifica_accion(void)
{
    if (s_funcionNotificaAccion != NULL)
        s_funcionNotificaAccion();
    if (s_funcionNotificaBim != NULL)
        s_funcionNotificaBim();
}
