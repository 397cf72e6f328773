/* Wizards over the layers of a layer-layout panel, built on the layout step
 * of the OK/Cancel dialogs (dlgokcan.cpp) without its closing step: closing
 * the window ends the wizard without finishing.
 *
 * Rules a reader needs before the code:
 *   - the wizard's state hangs on the Previous/Next box's component as a
 *     property and is freed with it. Every receiver (the two buttons, the
 *     pages panel's data-change receiver) holds the box's component and
 *     reaches the state only while that component is alive and still carries
 *     it, so a receiver that outlives the box does nothing;
 *   - a move runs validators and acceptance receivers of the application,
 *     which may destroy the dialog or enable and disable pages: after each
 *     step the box's liveness is tested, and the target page is chosen only
 *     after acceptance. When no enabled page is left in the direction of the
 *     move, nothing moves and the buttons are refreshed;
 *   - the default button can only be chosen before the windows exist: the
 *     first show marks it, later shows move only the focus. */
#define VST_LUGAR "dlgasist (VESTROL.DLL)"
#include "dialogs/dlgokcan_int.h"
#include "dialogs/dialogo_int.h"
#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <vestrol/boton.h>
#include <vestrol/dialogo.h>
#include <vestrol/dispbord.h>
#include <vestrol/dispcaja.h>
#include <vestrol/dispcapa.h>
#include <vestrol/dlgasist.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/evtcomp.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_foco.h>
#include <vestrol/vestrol_textos.h>
#include <vestrol/botones_msg.h>

#include <companions/callback.h>
#include <companions/msidioma.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

// Written before the close is processed: CIERTO by i_finaliza, FALSO by i_salir when enabled pages
// remain ahead.
#define i_FLAG_ACEPTADO "dlgokcan_aceptado"
// Key shared by comp_setProp in i_panelAnteriorSiguiente and comp_getProp in i_asistente; if the
// two differed, every receiver would find no state and do nothing.
#define i_PROP_ASISTENTE "dlgokcan_asistente"
#define i_NOMBRE_PANEL_COMUN "dlgokcan_panel_asis_y_comun"

// State of one wizard. The panels and buttons are only pointed to: i_destruyeAsistente frees the
// callback and the title, and leaves the components to their own owners.
struct i_asistente_t {
    Panel_t *paginas;
    Panel_t *lateral;        /* or NULL */
    Componente_t *anterior;
    Componente_t *siguiente;
    Componente_t *terminar;  /* or NULL */
    // When FALSO, a backward move skips the page's validators and its accepted notification, but
    // the data of the whole tree is still accepted.
    UBBOOL validarAlRetroceder;
    // "Final" is the last enabled page, not the last index: with pages 0 to 3 and page 3 disabled,
    // Finish is enabled on page 2.
    UBBOOL terminarSoloAlFinal;
    callback_t *callback;    /* owned, or NULL */
    wchar_t *titulo;         /* owned, or NULL: no title handling */
    UBBOOL focoTerminarAlMostrar; /* Finish has its show receiver */
};

/* Datum of the receivers that reach the state. */
struct i_ref_t {
    // May point to a component already destroyed, so it must go through i_asistente and not be
    // used directly.
    Componente_t *caja;
    UBBOOL adelante;
};

/* Datum of the Exit button. */
struct i_salir_t {
    // Holds the pages panel and not the box, because i_filaAsistente creates the Exit button
    // before the box exists.
    Panel_t *paginas;
};

/* Pages around the shown one (UB_ULONG_MAX where there is none). */
struct i_paginas_t {
    ubulong actual, anterior, siguiente;
};

// Destructor registered with the property. It takes the address of the stored pointer, accepts a
// NULL state and leaves the pointer NULL.
static void i_destruyeAsistente(void **dato)
{
    vst_assert_no_null(dato);
    i_asistente_t *asistente = static_cast<i_asistente_t *>(*dato);
    if (asistente == NULL)
        return;
    callback_nousar_destruye(&asistente->callback);
    if (asistente->titulo != NULL)
        widestr_destruye(&asistente->titulo);
    UBIXSPY_FREE(&asistente, i_asistente_t);
    *dato = NULL;
}

// The liveness test must come before comp_getProp, which works on the component. A pointer
// returned from here is good only until the next call that can run application code; after one,
// callers fetch it again.
static i_asistente_t *i_asistente(Componente_t *caja)
{
    if (vestrol_esta_vivo(caja) == FALSO)
        return NULL;
    return static_cast<i_asistente_t *>(comp_getProp(caja, i_PROP_ASISTENTE));
}

/* ---------------------------------------------------------------------------
 * Pages and button states
 * ------------------------------------------------------------------------- */

static Componente_t *i_pagina(Panel_t *paginas, ubulong indice)
{
    // Takes the index of a layer as the index of the child component. An index past the last
    // child, UB_ULONG_MAX included, gives NULL.
    Componente_t *comp = panel_getComp(paginas);
    if (indice >= comp_getNumHijos(comp))
        return NULL;
    return comp_getHijo(comp, indice);
}

// A page that does not exist counts as not available, so callers may pass an index they have not
// checked.
static UBBOOL i_disponible(Panel_t *paginas, ubulong indice)
{
    Componente_t *pagina = i_pagina(paginas, indice);
    return pagina != NULL && comp_estaActivo(pagina) == CIERTO ? CIERTO : FALSO;
}

// Searches outwards from the shown page and stops at the first enabled one on each side. With
// pages 0 to 4, page 2 shown and 1 and 3 disabled, the result is anterior 0 and siguiente 4. The
// shown page itself must exist and be enabled, or the asserts fail.
static i_paginas_t i_buscaPaginas(Panel_t *paginas)
{
    i_paginas_t resultado = {dispcapa_getCapa(paginas), UB_ULONG_MAX, UB_ULONG_MAX};
    Componente_t *actual = i_pagina(paginas, resultado.actual);
    vst_assert_no_null(actual);
    UBBOOL esta_activo = comp_estaActivo(actual);
    vst_assert(esta_activo == CIERTO);
    // The index is unsigned, so the loop counts with i and tests i - 1: with page 0 shown it does
    // not run at all, instead of wrapping round.
    for (ubulong i = resultado.actual; i > 0; i--) {
        if (i_disponible(paginas, i - 1) == CIERTO) {
            resultado.anterior = i - 1;
            break;
        }
    }
    ubulong num = dispcapa_numeroDeCapas(paginas);
    for (ubulong i = resultado.actual + 1; i < num; i++) {
        if (i_disponible(paginas, i) == CIERTO) {
            resultado.siguiente = i;
            break;
        }
    }
    return resultado;
}

// Takes the focus when Finish is shown. It needs no datum, since the component comes from the
// event.
static void i_focoAlMostrar(EventoComp_t *evt, void *dato)
{
    vst_assert(dato == NULL);
    comp_setFoco(evtcomp_getComponente(evt));
}

// Does nothing once the button has been created, so callers need not know which stage the dialog
// is in.
static void i_marcaDefecto(Componente_t *boton)
{
    if (boton->creado == FALSO)
        boton_setBotonDefecto(boton);
}

// Brings the buttons into line with the enabled pages. marcarDefecto wins over darFoco: when both
// are CIERTO the default is marked and no focus is requested. With both FALSO the enabled states
// are recalculated and the focus stays where the user has it.
static void i_actualizaBotones(i_asistente_t *asistente, UBBOOL marcarDefecto, UBBOOL darFoco)
{
    i_paginas_t paginas = i_buscaPaginas(asistente->paginas);
    UBBOOL hayAnterior = paginas.anterior != UB_ULONG_MAX ? CIERTO : FALSO;
    UBBOOL haySiguiente = paginas.siguiente != UB_ULONG_MAX ? CIERTO : FALSO;
    comp_setActivo(asistente->anterior, hayAnterior);
    comp_setActivo(asistente->siguiente, haySiguiente);
    // Finish is disabled only when both conditions hold: it is limited to the end and an enabled
    // page is still ahead. Without the limit it is enabled on every page.
    if (asistente->terminar != NULL)
        comp_setActivo(asistente->terminar,
                       asistente->terminarSoloAlFinal == CIERTO && haySiguiente == CIERTO ? FALSO : CIERTO);
    // Next is preferred while there is somewhere to go. At the end Finish takes its place; in a
    // wizard without Finish neither default nor focus changes there.
    if (haySiguiente == CIERTO) {
        if (marcarDefecto == CIERTO)
            i_marcaDefecto(asistente->siguiente);
        else if (darFoco == CIERTO)
            comp_setFoco(asistente->siguiente);
    } else if (asistente->terminar != NULL) {
        // The flag keeps the receiver from being added again each time the wizard comes back to
        // its last page or its buttons are refreshed there.
        if (asistente->focoTerminarAlMostrar == FALSO) {
            comp_anadeReceptorComp(asistente->terminar,
                                   rcpcomp_creaConDato(EVTCOMP_MOSTRADO, i_focoAlMostrar, NULL));
            asistente->focoTerminarAlMostrar = CIERTO;
        }
        if (marcarDefecto == CIERTO)
            i_marcaDefecto(asistente->terminar);
        else if (darFoco == CIERTO)
            comp_setFoco(asistente->terminar);
    }
}

// NULL, the empty string and texts made only of spaces, tabs and line ends are blank. Any other
// character, such as a non-breaking space, counts as text.
static UBBOOL i_enBlanco(const wchar_t *texto)
{
    if (texto == NULL)
        return CIERTO;
    for (; *texto != L'\0'; texto++)
        if (*texto != L' ' && *texto != L'\t' && *texto != L'\r' && *texto != L'\n')
            return FALSO;
    return CIERTO;
}

static void i_muestraPagina(Componente_t *caja, Dialogo_t *dialogo, ubulong indice, UBBOOL marcarDefecto)
{
    // The state must exist on entry; callers have checked it or have just built the box.
    // Afterwards it is fetched again after each call that shows a layer.
    i_asistente_t *asistente = i_asistente(caja);
    vst_assert_no_null(asistente);
    dispcapa_muestraCapa(asistente->paginas, indice);
    /* Showing a page opens it, which may run the application's receivers. */
    if ((asistente = i_asistente(caja)) == NULL)
        return;
    Panel_t *lateral = asistente->lateral;
    // The side panel follows the pages only if it has layers too and one with this index. With 3
    // side layers and page 4 shown, it stays on the layer it had.
    if (lateral != NULL && dispcapa_esDisposicionEnCapas(lateral) == CIERTO &&
        indice < dispcapa_numeroDeCapas(lateral)) {
        dispcapa_muestraCapa(lateral, indice);
        if ((asistente = i_asistente(caja)) == NULL)
            return;
    }
    // The page's own text becomes the dialog title, and the wizard's title stands in when that
    // text is blank. A box built without a title, or a move outside a dialog, leaves titles alone.
    if (asistente->titulo != NULL && dialogo != NULL) {
        const wchar_t *texto = comp_getTexto_u(i_pagina(asistente->paginas, indice));
        dialogo_setTitulo_u(dialogo, i_enBlanco(texto) == CIERTO ? asistente->titulo : texto);
    }
    i_actualizaBotones(asistente, marcarDefecto, CIERTO);
}

/* ---------------------------------------------------------------------------
 * Moves
 * ------------------------------------------------------------------------- */

static void i_cambiaPagina(Componente_t *caja, Dialogo_t *dialogo, UBBOOL adelante)
{
    // Order of a move: validate the page, accept the data, notify the page, look for the target,
    // let the callback change it, show it. A refusal by the validators or the loss of the state
    // ends the move at that step.
    i_asistente_t *asistente = i_asistente(caja);
    if (asistente == NULL)
        return;
    // Forward moves always validate; backward ones only if the wizard was built that way.
    UBBOOL validar = adelante == CIERTO || asistente->validarAlRetroceder == CIERTO ? CIERTO : FALSO;
    Componente_t *pagina = i_pagina(asistente->paginas, dispcapa_getCapa(asistente->paginas));
    vst_assert_no_null(pagina);
    if (validar == CIERTO) {
        // Comes before any data is accepted, so a page that refuses leaves the move without effect
        // on the rest of the dialog.
        if (comp_sePuedeFinalizar(pagina, CIERTO) == FALSO)
            return;
        if (i_asistente(caja) == NULL)
            return;
    }
    // Data is accepted from the root down, not just in the shown page. The root is the dialog's
    // component, or the root above the box when the event belongs to no dialog.
    Componente_t *raiz = dialogo != NULL ? dialogo_getComponente(dialogo) : comp_getComponenteRaiz(caja);
    comp_aceptaDatosRecursivo(raiz, FALSO);
    if (i_asistente(caja) == NULL)
        return;
    // The page was fetched before the acceptance and can be destroyed while the box survives, so
    // it needs a liveness test of its own.
    if (validar == CIERTO && vestrol_esta_vivo(pagina) == CIERTO) {
        comp_notificaAceptadoRecursivo(pagina);
        if (i_asistente(caja) == NULL)
            return;
    }

    asistente = i_asistente(caja);
    i_paginas_t paginas = i_buscaPaginas(asistente->paginas);
    ubulong destino = adelante == CIERTO ? paginas.siguiente : paginas.anterior;
    if (destino == UB_ULONG_MAX) {
        /* The acceptance disabled every page that way. */
        i_actualizaBotones(asistente, FALSO, FALSO);
        return;
    }
    if (asistente->callback != NULL) {
        // The callback gets the address of a copy of the target and may overwrite it. With target
        // 3, writing 5 goes to page 5 if that page is enabled; writing -1, a disabled page or one
        // that does not exist keeps 3. The callback cannot cancel the move by the value it writes.
        ublong indice = (ublong)destino;
        callback_nousar_lanza_void_dato(asistente->callback, &indice);
        if ((asistente = i_asistente(caja)) == NULL)
            return;
        if (indice >= 0 && i_disponible(asistente->paginas, (ubulong)indice) == CIERTO)
            destino = (ubulong)indice;
    }
    i_muestraPagina(caja, dialogo, destino, FALSO);
}

// Shared by Previous and Next, told apart by the datum. The dialog is taken from the event, so the
// box does not need to know which dialog holds it.
static void i_mover(EventoAccion_t *evt, void *dato)
{
    const i_ref_t *ref = static_cast<const i_ref_t *>(dato);
    vst_assert_no_null(ref);
    i_cambiaPagina(ref->caja, dialogo_getDialogoAccion(evt), ref->adelante);
}

// Recalculates the buttons when the pages panel reports a data change. It asks for neither default
// nor focus, so a change made while the user is working in a page does not pull the focus away.
static void i_refresca(EventoComp_t *evt, void *dato)
{
    (void)evt;
    const i_ref_t *ref = static_cast<const i_ref_t *>(dato);
    vst_assert_no_null(ref);
    i_asistente_t *asistente = i_asistente(ref->caja);
    if (asistente != NULL)
        i_actualizaBotones(asistente, FALSO, FALSO);
}

/* ---------------------------------------------------------------------------
 * Finish and Exit
 * ------------------------------------------------------------------------- */

static void i_finaliza(Dialogo_t *dialogo)
{
    // Common end of Finish and of Exit on the last enabled page. If dialogo_finalizar refuses, the
    // dialog stays open and the flag is not touched.
    vst_assert_no_null(dialogo);
    // Kept beforehand because dialogo_finalizar may destroy the dialog; the component is then what
    // can be tested for life.
    Componente_t *comp = dialogo_getComponente(dialogo);
    if (dialogo_finalizar(dialogo, CIERTO, NULL) == FALSO || vestrol_esta_vivo(comp) == FALSO)
        return;
    dialogo_setFlag(dialogo, i_FLAG_ACEPTADO, CIERTO);
    // Closing is processed only if the dialog is still open after finalizing.
    if (dialogo->abierto == CIERTO)
        dialogo_procesaCierre(dialogo);
}

static void i_terminar(EventoAccion_t *evt, void *datosQQ)
{
    vst_assert_msg(datosQQ == NULL, "datosQQ==NULL");
    i_finaliza(dialogo_getDialogoAccion(evt));
}

// Exit has two meanings. With no enabled page ahead it finishes like Finish, with
// dialogo_finalizar included; with pages ahead it closes as not accepted and without finalizing.
static void i_salir(EventoAccion_t *evt, void *dato)
{
    const i_salir_t *salir = static_cast<const i_salir_t *>(dato);
    vst_assert_no_null(salir);
    Dialogo_t *dialogo = dialogo_getDialogoAccion(evt);
    vst_assert_no_null(dialogo);
    if (i_buscaPaginas(salir->paginas).siguiente == UB_ULONG_MAX) {
        i_finaliza(dialogo);
    } else {
        dialogo_setFlag(dialogo, i_FLAG_ACEPTADO, FALSO);
        dialogo_procesaCierre(dialogo);
    }
}

/* ---------------------------------------------------------------------------
 * Building
 * ------------------------------------------------------------------------- */

static wchar_t *i_formatea(const wchar_t *formato, void (*mensaje)(msglocal_t *))
{
    // The format must have exactly one %s: "< %s" with the text "Back" gives "< Back". The caller
    // owns the result and frees it with widestr_destruye.
    wchar_t *texto = nousar_original_u(mensaje);
    wchar_t *resultado = copiaforu_nousar_formatea(formato, texto);
    widestr_destruye(&texto);
    return resultado;
}

// receptor may be NULL: Previous and Next are created without one, since their datum needs the
// box's component, and get it later.
static Componente_t *i_boton(const char *id, void (*mensaje)(msglocal_t *), const wchar_t *formato,
                             ReceptorAccion_t *receptor, UBBOOL teclaRapida)
{
    wchar_t *texto = i_formatea(formato, mensaje);
    Componente_t *boton = boton_crea_u(id, texto, receptor);
    widestr_destruye(&texto);
    if (teclaRapida == CIERTO)
        boton_setTeclaRapida(boton_getBoton(boton));
    return boton;
}

// Preconditions common to both ways of building a wizard: the panel has a layer layout and already
// shows a layer. i_buscaPaginas further asks that this layer be enabled.
static void i_compruebaPaginas(Panel_t *panelPaginas)
{
    vst_assert_no_null(panelPaginas);
    vst_assert(dispcapa_esDisposicionEnCapas(panelPaginas) == CIERTO);
    vst_assert(dispcapa_getCapa(panelPaginas) != UB_ULONG_MAX);
}

/* The box "Ant/Sig"; the state hangs on it. */
static Panel_t *i_panelAnteriorSiguiente(Panel_t *paginas, Panel_t *lateral, Componente_t *terminar,
                                         UBBOOL validarAlRetroceder, UBBOOL terminarSoloAlFinal,
                                         callback_t *callback, const wchar_t *titulo)
{
    // Takes over callback, which is destroyed with the state, so the caller must not free it. The
    // title is copied and stays the caller's.
    Panel_t *caja = panel_creaConDisposicion("Ant/Sig", dispcaja_creaCajaHorizontal());
    Componente_t *compCaja = panel_getComp(caja);
    Componente_t *anterior = i_boton("Ant", botones_msg_anterior, L"< %s", NULL, CIERTO);
    Componente_t *siguiente = i_boton("Sig", botones_msg_siguiente, L"%s >", NULL, CIERTO);
    panel_anade(caja, anterior);
    panel_anade(caja, siguiente);

    i_asistente_t *asistente = UBIXSPY_CALLOC(1, i_asistente_t);
    asistente->paginas = paginas;
    asistente->lateral = lateral;
    asistente->anterior = anterior;
    asistente->siguiente = siguiente;
    asistente->terminar = terminar;
    asistente->validarAlRetroceder = validarAlRetroceder;
    asistente->terminarSoloAlFinal = terminarSoloAlFinal;
    asistente->callback = callback;
    asistente->titulo = titulo != NULL ? widestr_copia(titulo) : NULL;
    asistente->focoTerminarAlMostrar = FALSO;
    // From here on the component frees the state through i_destruyeAsistente, and i_asistente can
    // find it.
    comp_setProp(compCaja, i_PROP_ASISTENTE, asistente, i_destruyeAsistente);

    i_ref_t *atras = UBIXSPY_CALLOC(1, i_ref_t);
    *atras = i_ref_t{compCaja, FALSO};
    comp_anadeReceptorAccion(anterior, rcpaccion_creaConDato(i_mover, atras));
    i_ref_t *adelante = UBIXSPY_CALLOC(1, i_ref_t);
    *adelante = i_ref_t{compCaja, CIERTO};
    comp_anadeReceptorAccion(siguiente, rcpaccion_creaConDato(i_mover, adelante));
    // i_refresca does not read adelante; FALSO only fills the field.
    i_ref_t *cambios = UBIXSPY_CALLOC(1, i_ref_t);
    *cambios = i_ref_t{compCaja, FALSO};
    comp_anadeReceptorComp(panel_getComp(paginas), rcpcomp_creaConDato(EVTCOMP_CAMBIO_DATOS, i_refresca, cambios));
    return caja;
}

// Row of the complete wizard: Cancel or Exit, then the Previous/Next box, then Finish unless
// soloSalir. Finish has to be built before the box because the state keeps its pointer. With
// soloSalir there is no Finish, so terminarSoloAlFinal has no effect.
static Panel_t *i_filaAsistente(Dialogo_t *dialogo, Panel_t *paginas, Panel_t *lateral, UBBOOL soloSalir,
                                UBBOOL validarAlRetroceder, UBBOOL terminarSoloAlFinal, callback_t *callback,
                                const wchar_t *titulo)
{
    Componente_t *cancelar;
    Componente_t *terminar = NULL;
    if (soloSalir == CIERTO) {
        i_salir_t *salir = UBIXSPY_CALLOC(1, i_salir_t);
        salir->paginas = paginas;
        cancelar = i_boton("okcan_can", botones_msg_salir, L"%s", rcpaccion_creaConDato(i_salir, salir), CIERTO);
    } else {
        cancelar = i_boton("okcan_can", botones_msg_cancelar, L"%s", dlgokcan_creaReceptorCancelar(), FALSO);
        terminar = i_boton("okcan_ok", botones_msg_terminar, L"%s", rcpaccion_creaConDato(i_terminar, NULL), CIERTO);
    }
    Panel_t *caja =
        i_panelAnteriorSiguiente(paginas, lateral, terminar, validarAlRetroceder, terminarSoloAlFinal, callback, titulo);
    // Shows the current page again to set the side panel, the title and the button states from the
    // start. It is also the one call that passes CIERTO to mark the default, which is why it
    // belongs to the building.
    i_muestraPagina(panel_getComp(caja), dialogo, dispcapa_getCapa(paginas), CIERTO);

    ubulong numColumnas = terminar != NULL ? 3 : 2;
    Panel_t *fila = panel_creaConDisposicion("okcan", dispcaja_creaGrid(1, numColumnas));
    panel_anadeEnGrid(fila, 0, 0, cancelar);
    panel_setSeparacionColumna(fila, 0, SEPARACION_NORMAL, SEPARACION_NORMAL_EXTENSIBLE);
    panel_setEnGrid(fila, 0, 1, caja);
    panel_setSeparacionColumna(fila, 1, SEPARACION_NORMAL_EXTENSIBLE, SEPARACION_NORMAL);
    if (terminar != NULL) {
        panel_anadeEnGrid(fila, 0, 2, terminar);
        panel_setSeparacionColumna(fila, 2, SEPARACION_NORMAL, SEPARACION_NORMAL);
    }
    return fila;
}

// Builds the dialog without showing it; the caller shows and destroys it. The parent and the side
// panel are compulsory here, and callbackCambioPagina passes to the wizard.
Dialogo_t *dlgokcan_creaAsistenteCompleto(const char *id, Dialogo_t *dlg_padre, const wchar_t *titulo,
                                          Panel_t *panelPaginas, Panel_t *panelLateral, void *datoPanel,
                                          dlgokcan_funcionPanelAsistente_t funcionPanel, UBBOOL soloSalir,
                                          UBBOOL validarAlRetroceder, UBBOOL terminarSoloAlFinal,
                                          callback_t *callbackCambioPagina, UBBOOL redimensionable,
                                          UBBOOL escapeCancela, Imagen_t *imagen, UBBOOL ladoImagen,
                                          UBBOOL ajustarAImagen)
{
    vst_assert_no_null(dlg_padre);
    vst_assert_no_null(panelLateral);
    i_compruebaPaginas(panelPaginas);

    Dialogo_t *dialogo = dialogo_crea_u(id, dlg_padre, titulo, redimensionable);
    dlgokcan_subeReloj(dialogo);
    // With soloSalir, Escape does not cancel whatever the caller asked for: Exit is then the
    // button that leaves the wizard. The same value goes to the layout step below.
    UBBOOL escape = soloSalir == CIERTO ? FALSO : escapeCancela;
    dialogo_setEscapeCancela(dialogo, escape);

    Panel_t *contenido = panel_creaConDisposicion(id, dispborde_creaDisposicionEnBordes());
    panel_setEnBorde(contenido, panelLateral, BORDE_IZQUIERDA);
    panel_setEnBorde(contenido, panelPaginas, BORDE_CENTRO);
    // The application's function runs only if its datum is given too; a NULL datoPanel turns it
    // off. It receives the side panel and pages already joined and returns the panel to use in
    // their place, which may not be NULL.
    if (datoPanel != NULL && funcionPanel != NULL) {
        contenido = funcionPanel(i_NOMBRE_PANEL_COMUN, contenido, datoPanel);
        vst_assert_no_null(contenido);
    }

    Panel_t *fila = i_filaAsistente(dialogo, panelPaginas, panelLateral, soloSalir, validarAlRetroceder,
                                    terminarSoloAlFinal, callbackCambioPagina, titulo);
    dlgokcan_disponDialogoConImagen(dialogo, DLGOKCAN_ASISTENTE, contenido, fila, 1, FALSO, imagen, ladoImagen,
                                    ajustarAImagen, escape);
    return dialogo;
}

// Creates, shows and destroys the wizard in one call, without an image. The answer is kept in a
// variable because the dialog is gone before returning.
UBBOOL dlgokcan_lanzaAsistenteCompleto_u(const char *id, Dialogo_t *dlg_padre, const wchar_t *titulo,
                                         Panel_t *panelPaginas, Panel_t *panelLateral, void *datoPanel,
                                         dlgokcan_funcionPanelAsistente_t funcionPanel, UBBOOL soloSalir,
                                         UBBOOL validarAlRetroceder, UBBOOL terminarSoloAlFinal,
                                         callback_t *callbackCambioPagina, UBBOOL redimensionable,
                                         UBBOOL escapeCancela)
{
    Dialogo_t *dialogo = dlgokcan_creaAsistenteCompleto(
        id, dlg_padre, titulo, panelPaginas, panelLateral, datoPanel, funcionPanel, soloSalir, validarAlRetroceder,
        terminarSoloAlFinal, callbackCambioPagina, redimensionable, escapeCancela, NULL, FALSO, FALSO);
    UBBOOL aceptado = dlgokcan_mostrarAceptado(dialogo);
    dialogo_destruye(&dialogo);
    return aceptado;
}

// Only the box, for a caller that places it in a panel of its own. There is no Finish and no title
// handling, and panelLateral may be NULL. callbackCambioPagina passes to the box here too.
Panel_t *dlgokcan_panel_solo_botones_anterior_siguiente_asistente(Panel_t *panelPaginas, Panel_t *panelLateral,
                                                                  UBBOOL validarAlRetroceder,
                                                                  UBBOOL terminarSoloAlFinal,
                                                                  callback_t *callbackCambioPagina)
{
    i_compruebaPaginas(panelPaginas);
    Panel_t *caja = i_panelAnteriorSiguiente(panelPaginas, panelLateral, NULL, validarAlRetroceder,
                                             terminarSoloAlFinal, callbackCambioPagina, NULL);
    // Sets the buttons without showing the page again, so the side panel is first matched to the
    // page on the first move. It must run before the windows exist for Next to be marked as
    // default.
    i_actualizaBotones(i_asistente(panel_getComp(caja)), CIERTO, FALSO);
    return caja;
}
