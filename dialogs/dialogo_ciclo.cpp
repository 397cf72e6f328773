/* Dialog life cycle: build hidden, open, close request, finish, close, window
 * events, the mouse and key block and the saved placements.
 *
 * Rules a reader needs before the code:
 *   - a modal dialog's native abrir runs the message loop; anything the loop
 *     calls back (events, timers, close requests, other dialogs) may close or
 *     destroy the dialog. After every call that can run application code
 *     (event dispatch, monitor, native abrir, validators) the record is read
 *     again only when its component is still in the core's live set;
 *   - closing calls the native cerrar, which only ends the loop; the windows
 *     are destroyed here by comp_cerrar;
 *   - placements come from a settings file shared between applications: a
 *     record with absurd values is ignored, sizes are clamped to (minimum,
 *     desktop), and every position sum is done in 64-bit signed arithmetic
 *     and saturated to 32 bits. */
#define VST_LUGAR "dialogo (VESTROL.DLL)"
#include "dialogs/dialogo_int.h"
#include "menus/menu_int.h"
#include "core/vestrol_foco.h"
#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <vestrol/dispbord.h>
#include <vestrol/evtvent.h>
#include <vestrol/listarcp.h>
#include <vestrol/rcpvent.h>
#include <vestrol/sespanel.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol_foco.h>
#include <companions/arr.h>

#include <algorithm>
#include <cstdint>

// Called from dialogo_abrir when a modal dialog has been shown and its opened event sent, just
// before the native loop starts. NULL means no monitor.
static dialogo_funcion_monitor_t s_funcion_monitor = NULL;
// A nesting count, not a flag: the block lasts while it is above zero, so nested blockers do not
// release each other.
static ubulong s_bloquea_eventos_raton_y_tecla = 0;
// CIERTO just while i_construyeOculto places and initialises a dialog that starts maximised. It
// goes back to FALSO before that function returns.
static UBBOOL s_bloqueado_scrolls = FALSO;
// Handle of the current main window. dialogo_abrir swaps it for the dialog's own handle while the
// component is being shown, then puts the previous value back.
static void *s_ventana_principal = NULL;

/* Limits of a saved placement taken as sound; beyond them the record is damaged. */
static const int64_t i_COORDENADA_MAXIMA = 1 << 20;
// 1048576, inclusive: a saved side of exactly this size is accepted and one unit more rejects the
// whole record.
static const ubulong i_DIMENSION_MAXIMA = 1u << 20;
/* The saved window configuration keeps positions and sizes below this magnitude. */
static const int64_t i_LIMITE_GUARDADO = 10000;

// Brings a 64-bit position sum back to the 32-bit range the component calls take. For instance
// 3000000000 becomes 2147483647 instead of wrapping to a negative coordinate.
static ublong i_satura(int64_t valor)
{
    if (valor > INT32_MAX)
        return (ublong)INT32_MAX;
    if (valor < INT32_MIN)
        return (ublong)INT32_MIN;
    return (ublong)valor;
}

// Returns the parent when it is a dialog with a component of its own. A fictitious parent stands
// for a foreign window, so callers that read padre->comp must go through this filter or test
// ficticio themselves.
static Dialogo_t *i_padre_real(const Dialogo_t *dialogo)
{
    Dialogo_t *padre = dialogo->dialogoPadre;
    return padre != NULL && padre->ficticio == FALSO ? padre : NULL;
}

// Gives the native function table, or NULL while the component's windows are not created. Callers
// must handle NULL or have checked creado first.
dialogoimpl_t *dialogo_getImpl(const Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    if (dialogo->comp == NULL || dialogo->comp->creado == FALSO)
        return NULL;
    return (dialogoimpl_t *)comp_getDatosImpl(dialogo->comp);
}

dialogo_funcion_monitor_t dialogo_dame_funcion_monitor(void)
{
    return s_funcion_monitor;
}

void dialogo_set_funcion_monitor(dialogo_funcion_monitor_t funcion)
{
    s_funcion_monitor = funcion;
}

void *dialogo_dame_ventana_principal(void)
{
    return s_ventana_principal;
}

void dialogo_pon_ventana_principal(void *ventana)
{
    s_ventana_principal = ventana;
}

// Fictitious dialogs answer with the foreign handle they wrap, and that test comes first, so it
// holds even in an invisible session. For the others NULL means no native window can be given yet.
void *dialogo_obtenerHandleDeVentana(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    if (dialogo->ficticio == CIERTO)
        return dialogo->handlePadre != NULL ? handle_getHwnd(dialogo->handlePadre) : NULL;
    /* An invisible replay shows no window of its dialogs. */
    if (sespanel_sesion_invisible() == CIERTO)
        return NULL;
    // Tests impl rather than creado, unlike dialogo_getImpl, so a handle can be asked for without
    // the created flag being set.
    if (dialogo->comp == NULL || dialogo->comp->impl == NULL)
        return NULL;
    dialogoimpl_t *impl = (dialogoimpl_t *)comp_getDatosImpl(dialogo->comp);
    if (impl == NULL || impl->getHandleVentana == NULL)
        return NULL;
    return impl->getHandleVentana(dialogo);
}

/* ---------------------------------------------------------------------------
 * Window events
 * ------------------------------------------------------------------------- */

void dialogo_lanzaEventoVentana(Dialogo_t *dialogo, ubulong tipo, UBBOOL flag, UBBOOL provocado, UBBOOL *atendido)
{
    // The event is created, sent and destroyed here, and it is not built at all when nobody
    // listens. In that case atendido receives FALSO, which dialogo_procesaCierreInterno takes as
    // permission to close.
    vst_assert_no_null(dialogo);
    UBBOOL atendidoEvt = FALSO;
    if (dialogo->comp != NULL && listarcp_hayReceptores2(dialogo->receptoresVentana) == CIERTO) {
        EventoVentana_t *evt = evtvent_creaSimple(dialogo, tipo, flag, provocado);
        listarcp_enviaEvento(dialogo->comp, dialogo->receptoresVentana, evt, rcpvent_lanza, &atendidoEvt,
                             ReceptorVentana_t, EventoVentana_t);
        // After the dispatch just locals are touched. A receiver may have destroyed the dialog, so
        // reading dialogo from here on would be a use of freed memory.
        evtvent_destruye(&evt);
    }
    if (atendido != NULL)
        *atendido = atendidoEvt;
}

void dialogo_procesaEventoVentana(Dialogo_t *dialogo, ubulong tipo, UBBOOL flag)
{
    dialogo_lanzaEventoVentana(dialogo, tipo, flag, FALSO, NULL);
}

// Takes ownership of the event: it is destroyed even when the dialog has no component and nothing
// was sent. The caller must not use *evt afterwards.
void dialogo_envia_evento_ventana(Dialogo_t *dialogo, EventoVentana_t **evt)
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(evt);
    vst_assert_no_null(*evt);
    if (dialogo->comp != NULL)
        listarcp_enviaEvento(dialogo->comp, dialogo->receptoresVentana, *evt, rcpvent_lanza, NULL,
                             ReceptorVentana_t, EventoVentana_t);
    evtvent_destruye(evt);
}

void dialogo_anadeReceptorVentana(Dialogo_t *dialogo, ReceptorVentana_t *rcp)
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(rcp);
    // The list is passed by address so that the call can change the dialog's own list pointer.
    listarcp_anadeReceptor(&dialogo->receptoresVentana, rcp, ReceptorVentana_t);
}

void dialogo_quitaReceptorVentana(Dialogo_t *dialogo, ReceptorVentana_t *rcp)
{
    vst_assert_no_null(dialogo);
    listarcp_quitaReceptor(&dialogo->receptoresVentana, rcp, ReceptorVentana_t);
}

/* ---------------------------------------------------------------------------
 * Process-wide blocks
 * ------------------------------------------------------------------------- */

void dialogo_bloquea_eventos_raton_y_tecla(UBBOOL bloquear)
{
    // Calls must be paired. Two blocks followed by one release leave the count at 1 and events
    // still blocked; a release without a block trips the assertion, as the unsigned count would
    // otherwise wrap.
    if (bloquear == CIERTO) {
        s_bloquea_eventos_raton_y_tecla++;
    } else {
        vst_assert(s_bloquea_eventos_raton_y_tecla > 0);
        s_bloquea_eventos_raton_y_tecla--;
    }
}

UBBOOL dialogo_estan_bloqueados_eventos_raton_y_tecla(void)
{
    return s_bloquea_eventos_raton_y_tecla > 0 ? CIERTO : FALSO;
}

UBBOOL dialogo_bloqueado_scrolls(void)
{
    return s_bloqueado_scrolls;
}

/* ---------------------------------------------------------------------------
 * Geometry
 * ------------------------------------------------------------------------- */

/* The scroll-room rule: a side clamped to its limit gives the other side the
 * room of a scroll bar, then both are clamped again. */
static void i_limitaConScroll(ubulong *ancho, ubulong *alto, ubulong anchoMaximo, ubulong altoMaximo)
{
    // With limits 800 x 600 and scroll bars 17 thick, 1000 x 400 becomes 800 x 417. 1000 x 590
    // first becomes 800 x 607, then the height is cut to 600 and the width grows to 817, which the
    // last clamp brings back to 800. The additions saturate instead of wrapping.
    ubulong anchoScroll, altoScroll;
    toolkit_tamanyoScroll(&anchoScroll, &altoScroll);
    if (*ancho > anchoMaximo) {
        *ancho = anchoMaximo;
        *alto = *alto > UB_ULONG_MAX - altoScroll ? UB_ULONG_MAX : *alto + altoScroll;
    }
    if (*alto > altoMaximo) {
        *alto = altoMaximo;
        *ancho = *ancho > UB_ULONG_MAX - anchoScroll ? UB_ULONG_MAX : *ancho + anchoScroll;
    }
    *ancho = std::min(*ancho, anchoMaximo);
    *alto = std::min(*alto, altoMaximo);
}

// Takes a margin of 12 off a desktop side. The sides are unsigned, so a value of 12 or less gives
// 0 rather than a huge number.
static ubulong i_menos12(ubulong valor)
{
    return valor > 12 ? valor - 12 : 0;
}

// Cuts a size in place to the desktop less the margin, with the same scroll-room rule used for
// dialogs that open at their preferred size.
void dialogo_ajusta_a_escritorio(ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    ubulong anchoEscritorio, altoEscritorio;
    toolkit_get_coordenadas_escritorio(NULL, NULL, &anchoEscritorio, &altoEscritorio);
    i_limitaConScroll(ancho, alto, i_menos12(anchoEscritorio), i_menos12(altoEscritorio));
}

// Works out the opening rectangle in three steps: size, then position, then a clamp to the work
// area. The size must come first, because both centring and the clamp depend on it.
static void i_calculaGeometria(Dialogo_t *dialogo, ublong *x, ublong *y, ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(x);
    vst_assert_no_null(y);
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    Componente_t *comp = dialogo->comp;
    ublong x0, y0;
    ubulong anchoEscritorio, altoEscritorio;
    toolkit_get_coordenadas_escritorio(&x0, &y0, &anchoEscritorio, &altoEscritorio);

    // UB_LONG_MAX marks an initial size nobody has set: the dialog takes its preferred size,
    // limited by the desktop.
    if (dialogo->anchoInicial == UB_LONG_MAX) {
        // A fixed-size dialog at its preferred size cannot start maximised, so its state drops to
        // 0. State 2 is kept as it is.
        if (dialogo->redimensionable == FALSO && dialogo->estadoVentana != 2)
            dialogo->estadoVentana = 0;
        comp_getDimPreferida(comp, ancho, alto);
        i_limitaConScroll(ancho, alto, i_menos12(anchoEscritorio), i_menos12(altoEscritorio));
    } else {
        vst_assert(dialogo->anchoInicial < UB_LONG_MAX);
        vst_assert(dialogo->altoInicial < UB_LONG_MAX);
        // A negative initial size counts as 0 before the minimum is applied: -5 with a client
        // minimum of 200 gives 200. The component may then adjust the result.
        ubulong anchoMinimo, altoMinimo;
        comp_getDimMinimaCliente(comp, &anchoMinimo, &altoMinimo);
        *ancho = std::max((ubulong)std::max(dialogo->anchoInicial, (ublong)0), anchoMinimo);
        *alto = std::max((ubulong)std::max(dialogo->altoInicial, (ublong)0), altoMinimo);
        comp_ajustaDimension(comp, ancho, alto);
        // Unless the dialog may exceed its maximum size, the preferred size is the ceiling, so a
        // large saved size does not leave empty space around the contents.
        if (dialogo->puedeSobrepasarTamanoMaximo == FALSO) {
            ubulong anchoPreferido, altoPreferido;
            comp_getDimPreferida(comp, &anchoPreferido, &altoPreferido);
            i_limitaConScroll(ancho, alto, anchoPreferido, altoPreferido);
        }
    }

    // Positions are kept in 64 bits up to the end of the function, where i_satura narrows them.
    int64_t px, py;
    // A subdialog is placed at the origin and takes no part in the centring or the clamp below.
    if (dialogo->tipo_dialogo == DIALOGO_TIPO_SUBDIALOGO) {
        px = 0;
        py = 0;
    } else if (dialogo->coordenadaXInicial != UB_LONG_MAX) {
        vst_assert(dialogo->coordenadaYInicial != UB_LONG_MAX);
        ublong cx = dialogo->coordenadaXInicial, cy = dialogo->coordenadaYInicial;
        Dialogo_t *padre = i_padre_real(dialogo);
        // The parent serves as context for the correction when it has a window handle. A parent
        // still without windows gives NULL instead.
        Dialogo_t *contexto = padre != NULL && dialogo_obtenerHandleDeVentana(padre) != NULL ? padre : NULL;
        tk_corrigeCoordenadasRectangulo(contexto, &cx, &cy, *ancho, *alto);
        px = cx;
        py = cy;
    } else {
        // No position was set, so the dialog is centred on its real parent, else on the
        // component's parent, else on the desktop.
        ublong rx = x0, ry = y0;
        ubulong rancho = anchoEscritorio, ralto = altoEscritorio;
        Dialogo_t *padre = i_padre_real(dialogo);
        if (padre != NULL)
            comp_getCoordenadas(padre->comp, &rx, &ry, &rancho, &ralto);
        else if (comp->padre != NULL)
            comp_getCoordenadas(comp->padre, &rx, &ry, &rancho, &ralto);
        // A dialog 300 wide over a parent at 100 and 800 wide lands at 100 + 250 = 350. One wider
        // than its parent gets a negative offset and sticks out equally on both sides.
        px = (int64_t)rx + ((int64_t)rancho - (int64_t)*ancho) / 2;
        py = (int64_t)ry + ((int64_t)ralto - (int64_t)*alto) / 2;
    }

    ubulong tipo = dialogo->tipo_dialogo;
    // MDI dialogs, subdialogs and maximised ones (state 1) skip this clamp and keep the position
    // found above.
    if ((tipo == DIALOGO_TIPO_NORMAL || tipo == DIALOGO_TIPO_DESPLEGABLE || tipo == DIALOGO_TIPO_TOOLTIP) &&
        dialogo->estadoVentana != 1) {
        ubulong vw, vh;
        toolkit_tamanyoAreaTrabajo(&vw, &vh);
        int64_t xMax, yMax;
        if (dialogo->conBarraTitulo == FALSO || dialogo->barraTituloFina == CIERTO ||
            dialogo->anchoInicial == UB_LONG_MAX) {
            // Keeps the whole dialog inside the work area: 1920 wide with a 300 wide dialog gives
            // 1620 as the last valid x.
            xMax = (int64_t)x0 + vw - *ancho;
            yMax = (int64_t)y0 + vh - *alto;
        } else {
            // A dialog with a normal title bar and a set size may hang below the work area, as
            // long as its top edge stays 45 units above the bottom. With a height of 1040 the last
            // y is 995.
            xMax = (int64_t)x0 + vw - *ancho - 5;
            yMax = (int64_t)y0 + vh - 45;
        }
        // The lower bound is applied last so that it wins. If the dialog is wider than the work
        // area, xMax falls to the left of x0 and the dialog still starts at x0, with its left edge
        // in view.
        px = std::max(std::min(px, xMax), (int64_t)x0);
        py = std::max(std::min(py, yMax), (int64_t)y0);
    }
    *x = i_satura(px);
    *y = i_satura(py);
}

/* ---------------------------------------------------------------------------
 * Saved placements
 * ------------------------------------------------------------------------- */

UBBOOL dialogo_persistePosicion(const Dialogo_t *dialogo)
{
    // A modal, fixed-size dialog without mantenerPosicion is the one case not remembered. Both the
    // saving and the restoring ask here, so they stay in agreement.
    vst_assert_no_null(dialogo);
    return dialogo->redimensionable == CIERTO || dialogo->modal == FALSO || dialogo->mantenerPosicion == CIERTO
               ? CIERTO : FALSO;
}

// Widens to 64 bits before comparing; the limits themselves are accepted.
static UBBOOL i_coordenada_sana(ublong valor)
{
    return (int64_t)valor <= i_COORDENADA_MAXIMA && (int64_t)valor >= -i_COORDENADA_MAXIMA ? CIERTO : FALSO;
}

// Turns the stored record into initial values that i_calculaGeometria uses later, so it has to run
// before the dialog is built to have effect. The early returns come before any field is written:
// without a usable record the dialog keeps its own defaults.
void dialogo_recuperaPosicion(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(dialogo->comp);
    if (dialogo_persistePosicion(dialogo) == FALSO)
        return;
    ublong x = 0, y = 0;
    ubulong ancho = 0, alto = 0;
    UBBOOL relativa = FALSO, maximizada = FALSO, conMenu = FALSO;
    if (toolkit_cfgvent_lee(comp_idUnico(dialogo->comp), &x, &y, &relativa, &ancho, &alto, &maximizada, &conMenu) ==
        FALSO)
        return;
    /* A record of another application or a damaged file: ignored. */
    if (i_coordenada_sana(x) == FALSO || i_coordenada_sana(y) == FALSO || ancho == 0 || alto == 0 ||
        ancho > i_DIMENSION_MAXIMA || alto > i_DIMENSION_MAXIMA)
        return;
    ubulong anchoEscritorio, altoEscritorio, anchoMinimo, altoMinimo;
    toolkit_get_coordenadas_escritorio(NULL, NULL, &anchoEscritorio, &altoEscritorio);
    comp_getDimMinima(dialogo->comp, &anchoMinimo, &altoMinimo);
    // The minimum beats the desktop. With a desktop of 1920, a saved 3000 becomes 1920, but a
    // minimum of 2000 gives 2000 whatever was saved.
    ancho = std::min(std::max(ancho, anchoMinimo), std::max(anchoEscritorio, anchoMinimo));
    alto = std::min(std::max(alto, altoMinimo), std::max(altoEscritorio, altoMinimo));

    dialogo->teniaMenuAlGuardar = conMenu == CIERTO ? CIERTO : FALSO;
    dialogo->posicionRecuperada = CIERTO;
    // A maximised record is honoured just for a resizable dialog. If the dialog is now of fixed
    // size, the record is read as a normal placement.
    UBBOOL cuentaMaximizada = maximizada == CIERTO && dialogo->redimensionable == CIERTO ? CIERTO : FALSO;
    dialogo->estadoVentana = cuentaMaximizada == CIERTO ? 1 : 0;

    if (cuentaMaximizada == CIERTO) {
        // The initial rectangle of a maximised dialog is its saved one shrunk by a tenth on each
        // side, which gives a smaller size to go back to. Saved x 0 and width 1000 give x 100 and,
        // below, width 1000 - 200 = 800.
        dialogo->coordenadaXInicial = i_satura((int64_t)x + (int64_t)ancho / 10);
        dialogo->coordenadaYInicial = i_satura((int64_t)y + (int64_t)alto / 10);
    } else if (relativa == CIERTO) {
        // The stored offset is added to where the parent stands now, so the dialog follows it. If
        // there is no parent, or the position of a foreign one cannot be obtained, the initial
        // coordinates stay as they were.
        Dialogo_t *padre = dialogo->dialogoPadre;
        ublong ox, oy;
        if (padre != NULL && padre->ficticio == FALSO) {
            comp_getPosicion(padre->comp, &ox, &oy);
            dialogo->coordenadaXInicial = i_satura((int64_t)x + ox);
            dialogo->coordenadaYInicial = i_satura((int64_t)y + oy);
        } else if (padre != NULL && dialogo_ganchos()->posicion_ventana_ajena != NULL &&
                   dialogo_ganchos()->posicion_ventana_ajena(padre, &ox, &oy) == CIERTO) {
            dialogo->coordenadaXInicial = i_satura((int64_t)x + ox);
            dialogo->coordenadaYInicial = i_satura((int64_t)y + oy);
        }
    } else {
        dialogo->coordenadaXInicial = x;
        dialogo->coordenadaYInicial = y;
    }

    // A fixed-size dialog takes the saved position but keeps its own size.
    if (dialogo->redimensionable == CIERTO) {
        if (cuentaMaximizada == CIERTO) {
            dialogo->anchoInicial = (ublong)(ancho - ancho / 5);
            dialogo->altoInicial = (ublong)(alto - alto / 5);
        } else {
            dialogo->anchoInicial = (ublong)ancho;
            dialogo->altoInicial = (ublong)alto;
        }
    }
}

// Counterpart of dialogo_recuperaPosicion. It needs the component still created, which is why
// dialogo_cierraInterno calls it before comp_cerrar.
void dialogo_guarda_posicion_y_dimensiones(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    if (dialogo->comp == NULL || dialogo_persistePosicion(dialogo) == FALSO || dialogo->comp->creado == FALSO)
        return;
    Componente_t *comp = dialogo->comp;
    int64_t x = comp->x, y = comp->y;
    UBBOOL relativa = FALSO;
    Dialogo_t *padre = dialogo->dialogoPadre;
    ublong ox, oy;
    // Under a real parent the offset is stored, not the screen position: a dialog at 350 with its
    // parent at 100 is saved as 250 and relative. A maximised one is saved with its own
    // coordinates.
    if (padre != NULL && padre->ficticio == FALSO && dialogo->estadoVentana != 1) {
        comp_getPosicion(padre->comp, &ox, &oy);
        x -= ox;
        y -= oy;
        relativa = CIERTO;
    } else if (padre != NULL && padre->ficticio == CIERTO && dialogo_ganchos()->posicion_ventana_ajena != NULL &&
               dialogo_ganchos()->posicion_ventana_ajena(padre, &ox, &oy) == CIERTO) {
        x -= ox;
        y -= oy;
        relativa = CIERTO;
    }
    /* A window larger than the desktop is restored at the desktop's size
     * anyway; a record outside what the store keeps is not written, and the
     * one saved before stays. */
    ubulong anchoEscritorio, altoEscritorio;
    toolkit_get_coordenadas_escritorio(NULL, NULL, &anchoEscritorio, &altoEscritorio);
    ubulong ancho = std::min(comp->ancho, anchoEscritorio), alto = std::min(comp->alto, altoEscritorio);
    // The limits are exclusive: 9999 is written and 10000 is not. The test is on the final values,
    // after the parent offset and the cut to the desktop.
    if (x <= -i_LIMITE_GUARDADO || x >= i_LIMITE_GUARDADO || y <= -i_LIMITE_GUARDADO || y >= i_LIMITE_GUARDADO ||
        ancho >= i_LIMITE_GUARDADO || alto >= i_LIMITE_GUARDADO)
        return;
    toolkit_cfgvent_guarda(comp_idUnico(comp), (ublong)x, (ublong)y, relativa, ancho, alto,
                           dialogo->estadoVentana == 1 ? CIERTO : FALSO, dialogo->menuActivo != NULL ? CIERTO : FALSO);
}

UBBOOL dialogo_se_recupero_posicion_y_dimensiones_iniciales_dialogo_al_crear_dialogo(const Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    return dialogo->posicionRecuperada;
}

/* ---------------------------------------------------------------------------
 * Build, open, show
 * ------------------------------------------------------------------------- */

static void i_construyeOculto(Dialogo_t *dialogo, UBBOOL redisponer)
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(dialogo->comp);
    // Building twice is not allowed; callers must find the component not created yet. The hooks
    // for the help bar, icons and ribbon run before comp_creaVentanas, so that what they add gets
    // its windows along with the rest.
    vst_assert(dialogo->comp->creado == FALSO);
    Componente_t *comp = dialogo->comp;
    // The toolkit's busy state is skipped for progress dialogs and tooltips. The result is kept in
    // a local so that the setting and the clearing match.
    UBBOOL reloj = dialogo->esDeProgreso == FALSO && dialogo->tipo_dialogo != DIALOGO_TIPO_TOOLTIP ? CIERTO : FALSO;
    if (reloj == CIERTO)
        toolkit_setReloj(CIERTO);
    const dialogo_ganchos_t *ganchos = dialogo_ganchos();
    if (ganchos->anade_barra_ayudas != NULL)
        ganchos->anade_barra_ayudas(dialogo);
    if (ganchos->completa_iconos != NULL)
        ganchos->completa_iconos(dialogo);
    comp_preparaTeclasAcceso(comp);
    // The ribbon bar is attached when nothing occupies the top border yet, so an existing one is
    // not replaced.
    if (dialogo->aspectoRibbon == CIERTO && ganchos->asocia_barra_ribbon != NULL &&
        dispborde_getEnBorde(comp, BORDE_ARRIBA) == NULL)
        ganchos->asocia_barra_ribbon(dialogo);
    comp_creaVentanas(comp);
    comp_enlazaHijosNativos(comp);
    // Geometry is worked out once the windows exist, and skipped if their creation did not
    // succeed.
    if (comp->creado == CIERTO) {
        ublong x, y;
        ubulong ancho, alto;
        i_calculaGeometria(dialogo, &x, &y, &ancho, &alto);
        // Raised before comp_setLimites so that code run by the resize and by the initialisation
        // sees scrolls blocked through dialogo_bloqueado_scrolls.
        if (dialogo->estadoVentana == 1)
            s_bloqueado_scrolls = CIERTO;
        comp_setLimites(comp, x, y, ancho, alto, redisponer);
    }
    comp_inicializaArbol(comp);
    s_bloqueado_scrolls = FALSO;
    if (reloj == CIERTO)
        toolkit_setReloj(FALSO);
}

// Both variants build the same way; they differ in the flag handed to comp_setLimites, which asks
// for the contents to be laid out again or not.
void dialogo_construir_oculto_sin_redisponer(Dialogo_t *dialogo)
{
    i_construyeOculto(dialogo, FALSO);
}

void dialogo_construir_oculto_redisponiendo(Dialogo_t *dialogo)
{
    i_construyeOculto(dialogo, CIERTO);
}

void dialogo_abrir(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(dialogo->comp);
    // Kept in a local because the liveness checks below must not read the dialog, which may
    // already be gone.
    Componente_t *comp = dialogo->comp;
    switch (dialogo->tipo_dialogo) {
    case DIALOGO_TIPO_NORMAL:
    case DIALOGO_TIPO_TOOLTIP:
    case DIALOGO_TIPO_MDI:
    case DIALOGO_TIPO_SUBDIALOGO:
    case DIALOGO_TIPO_DESPLEGABLE:
        break;
    default:
        vst_default_error();
    }
    UBBOOL estabaAbierto = dialogo->abierto;
    // Counted on the first opening alone, so opening again does not add a second child.
    // dialogo_cierraInterno subtracts under the same modeless-with-parent condition; changing one
    // side unbalances the count that noCerrarConHijosModeless relies on.
    if (dialogo->abierto == FALSO && dialogo->dialogoPadre != NULL && dialogo->modal == FALSO)
        dialogo->dialogoPadre->dialogosHijosNoModales++;
    // A dialog built hidden beforehand is used as it is.
    if (comp->creado == FALSO)
        i_construyeOculto(dialogo, FALSO);
    dialogo->abierto = CIERTO;
    if (estabaAbierto == FALSO)
        sespanel_comienza_dialogo(dialogo);

    void *principal = s_ventana_principal;
    dialogo->ventanaPrincipalAlAbrir = principal;
    s_ventana_principal = dialogo_obtenerHandleDeVentana(dialogo);
    comp_setVisible(comp, CIERTO);
    // Restored before the liveness check: returning first would leave the global holding the
    // handle of a window that may be destroyed.
    s_ventana_principal = principal;
    if (vestrol_esta_vivo(comp) == FALSO)
        return;

    if (dialogo->transparencia != 0) {
        dialogoimpl_t *impl = dialogo_getImpl(dialogo);
        if (impl != NULL && impl->setTransparencia != NULL)
            impl->setTransparencia(dialogo, dialogo->transparencia);
    }
    dialogo_lanzaEventoVentana(dialogo, EVTVENT_ABIERTA, CIERTO, FALSO, NULL);
    if (vestrol_esta_vivo(comp) == FALSO)
        return;
    if (dialogo->modal == CIERTO && s_funcion_monitor != NULL) {
        s_funcion_monitor(dialogo, CIERTO);
        if (vestrol_esta_vivo(comp) == FALSO)
            return;
    }
    // The event receivers or the monitor may have closed the dialog without destroying it. Being
    // alive is therefore not enough, and entering the native loop needs it still created and open.
    if (comp->creado == CIERTO && dialogo->abierto == CIERTO) {
        dialogoimpl_t *impl = dialogo_getImpl(dialogo);
        vst_assert_no_null(impl);
        vst_assert_no_null(impl->abrir);
        impl->abrir(dialogo);
        /* The loop may have closed or destroyed the dialog: it is read again
         * only while its component lives. */
        if (vestrol_esta_vivo(comp) == CIERTO)
            sespanel_bucle_dialogo(dialogo);
    }
}

void dialogo_setVisible(Dialogo_t *dialogo, UBBOOL visible)
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(dialogo->comp);
    Componente_t *comp = dialogo->comp;
    if (visible == FALSO) {
        comp_setVisible(comp, FALSO);
        return;
    }
    // The parent's component and the modal flag are read before opening, since a modal dialog may
    // be destroyed by the time dialogo_abrir returns.
    Dialogo_t *padre = i_padre_real(dialogo);
    Componente_t *compPadre = padre != NULL ? padre->comp : NULL;
    UBBOOL modal = dialogo->modal;
    if (dialogo->abierto == CIERTO)
        comp_setVisible(comp, CIERTO);
    else
        dialogo_abrir(dialogo);
    // When a modal dialog ends, its parent is made active again and, if it still has windows,
    // takes the focus. The parent may have died in the loop, hence the check.
    if (modal == CIERTO && compPadre != NULL && vestrol_esta_vivo(compPadre) == CIERTO) {
        comp_setActivo(compPadre, CIERTO);
        if (compPadre->creado == CIERTO)
            comp_setFoco(compPadre);
    }
}

void dialogo_set_visible_dialogo_e_hijos(Dialogo_t *dialogo, UBBOOL visible)
{
    vst_assert_no_null(dialogo);
    // Shows from the top down and hides from the bottom up: the parent appears before its children
    // and disappears after them.
    if (visible == CIERTO)
        dialogo_setVisible(dialogo, CIERTO);
    if (dialogo->dialogosHijos != NULL)
        for (ubulong i = 0; i < arr_NumElemsPuntero(dialogo->dialogosHijos); i++)
            dialogo_set_visible_dialogo_e_hijos(arr_GetPunteroConTipo(dialogo->dialogosHijos, i, Dialogo_t),
                                                visible);
    if (visible == FALSO)
        dialogo_setVisible(dialogo, FALSO);
}

UBBOOL dialogo_esVisible(const Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(dialogo->comp);
    return comp_esVisibleCompSinMirarPadres(dialogo->comp);
}

void dialogo_notifica_cambio_visibilidad(Dialogo_t *dialogo)
{
    /* NULL: the root is a record of kind IT_DIALOGO that is no dialog. */
    if (dialogo == NULL)
        return;
    dialogoimpl_t *impl = dialogo_getImpl(dialogo);
    if (impl != NULL && impl->notificaCambioVisibilidad != NULL)
        impl->notificaCambioVisibilidad(dialogo);
}

/* ---------------------------------------------------------------------------
 * Close request, finish, close
 * ------------------------------------------------------------------------- */

void dialogo_procesaCierreInterno(Dialogo_t *dialogo, UBBOOL provocado)
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(dialogo->comp);
    Componente_t *comp = dialogo->comp;
    UBBOOL atendido = FALSO;
    // A receiver that marks the event as attended keeps the dialog open. provocado is passed on
    // for the receivers to read.
    dialogo_lanzaEventoVentana(dialogo, EVTVENT_CERRANDO, CIERTO, provocado, &atendido);
    if (atendido == CIERTO || vestrol_esta_vivo(comp) == FALSO)
        return;
    switch (dialogo->tipo_dialogo) {
    case DIALOGO_TIPO_NORMAL:
    case DIALOGO_TIPO_DESPLEGABLE:
    case DIALOGO_TIPO_TOOLTIP:
        /* Modal or modeless, the dialog closes: its closed-window event goes
         * out once and a modeless one no longer counts as its parent's open
         * child. */
        dialogo_cierraInterno(dialogo);
        break;
    // These two kinds are not closed here; the closing event is the whole effect of the request.
    case DIALOGO_TIPO_MDI:
    case DIALOGO_TIPO_SUBDIALOGO:
        break;
    default:
        vst_default_error();
    }
}

void dialogo_procesaCierre(Dialogo_t *dialogo)
{
    dialogo_procesaCierreInterno(dialogo, FALSO);
}

// Returns FALSO when the dialog refuses to end and CIERTO once the end has begun, even if
// accepting the data destroyed it. The check is optional: NULL skips saving the default values.
static UBBOOL i_finaliza(Dialogo_t *dialogo, UBBOOL aceptar, UBBOOL *hayCambios, Componente_t *check)
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(dialogo->comp);
    if (hayCambios != NULL)
        *hayCambios = FALSO;
    // The refusal comes before the validators run, so open modeless children block both accepting
    // and cancelling.
    if (dialogo->noCerrarConHijosModeless == CIERTO && dialogo->dialogosHijosNoModales > 0)
        return FALSO;
    Componente_t *comp = dialogo->comp;
    if (comp_sePuedeFinalizar(comp, aceptar) == FALSO || vestrol_esta_vivo(comp) == FALSO)
        return FALSO;
    // Set after validation but before the data is accepted, so code run while accepting already
    // gets CIERTO from dialogo_se_esta_cerrando.
    dialogo->finalizado = CIERTO;
    UBBOOL cambios = FALSO;
    if (aceptar == CIERTO) {
        cambios = comp_aceptaDatosRecursivo(comp, CIERTO);
        if (vestrol_esta_vivo(comp) == FALSO) {
            if (hayCambios != NULL)
                *hayCambios = cambios;
            return CIERTO;
        }
        // Defaults are written when something changed, the box is ticked and the values differ
        // from the stored defaults. This has to precede the close, while the controls can still be
        // read.
        if (cambios == CIERTO && check != NULL && comp_estaMarcado(check) == CIERTO &&
            comp_sonValoresPorDefecto(comp) == FALSO)
            comp_guardaValoresPorDefecto(comp);
        comp_notificaAceptadoRecursivo(comp);
    }
    // Handed over before closing, because the close can run receivers that act on the caller's
    // data.
    if (hayCambios != NULL)
        *hayCambios = cambios;
    if (vestrol_esta_vivo(comp) == CIERTO)
        dialogo_cierraInterno(dialogo);
    return CIERTO;
}

UBBOOL dialogo_finalizar(Dialogo_t *dialogo, UBBOOL aceptar, UBBOOL *hayCambios)
{
    return i_finaliza(dialogo, aceptar, hayCambios, NULL);
}

UBBOOL dialogo_finalizarConCheckGrabarOpcionesDefecto(Dialogo_t *dialogo, UBBOOL aceptar, UBBOOL *hayCambios,
                                                      Componente_t *checkGrabarOpcionesDefecto)
{
    vst_assert_no_null(checkGrabarOpcionesDefecto);
    return i_finaliza(dialogo, aceptar, hayCambios, checkGrabarOpcionesDefecto);
}

UBBOOL dialogo_se_esta_cerrando(const Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    return dialogo->finalizado;
}

void dialogo_set_no_cerrar_con_hijos_modeless(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    dialogo->noCerrarConHijosModeless = CIERTO;
}

// Closes the children first, then this dialog. A modal dialog's loop is ended here but its native
// abrir returns later, so dialogo_abrir checks the component again when it gets control back.
void dialogo_cierraInterno(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    if (dialogo->dialogosHijos != NULL)
        for (ubulong i = 0; i < arr_NumElemsPuntero(dialogo->dialogosHijos); i++)
            dialogo_cierraInterno(arr_GetPunteroConTipo(dialogo->dialogosHijos, i, Dialogo_t));
    Componente_t *comp = dialogo->comp;
    // A dialog built hidden but not opened just gives up its windows: no closed event, no saved
    // placement and no change in the parent's count.
    if (dialogo->abierto == FALSO) {
        if (comp != NULL)
            comp_cerrar(comp);
        return;
    }
    vst_assert_no_null(comp);
    if (dialogo->sesionPanel != NULL)
        sespanel_termina_dialogo(&dialogo->sesionPanel);
    // The child's menu is taken out of the active menu while both pointers are still held, and the
    // field is cleared so that a repeated close does not remove it twice.
    if (dialogo->menuActivo != NULL && dialogo->menuHijoActivo != NULL) {
        menu_quita_hijo(dialogo->menuActivo, dialogo->menuHijoActivo);
        dialogo->menuHijoActivo = NULL;
    }
    // Whoever supplied these pointers receives the last position. Both must be given, and they
    // must still be valid when the dialog closes.
    if (dialogo->coordenadaX != NULL) {
        vst_assert_no_null(dialogo->coordenadaY);
        *dialogo->coordenadaX = comp->x;
        *dialogo->coordenadaY = comp->y;
    }
    if (comp->creado == CIERTO) {
        dialogoimpl_t *impl = dialogo_getImpl(dialogo);
        vst_assert_no_null(impl);
        vst_assert_no_null(impl->cerrar);
        impl->cerrar(dialogo);
    }
    comp_setVisible(comp, FALSO);
    if (vestrol_esta_vivo(comp) == FALSO)
        return;
    // Sent while the dialog is still marked open and before comp_cerrar, so receivers can still
    // read its controls.
    dialogo_lanzaEventoVentana(dialogo, EVTVENT_CERRADA, CIERTO, FALSO, NULL);
    // A receiver may close the dialog again from inside the event. That inner call then completes
    // the rest, and stopping here avoids saving and subtracting a second time.
    if (vestrol_esta_vivo(comp) == FALSO || dialogo->abierto == FALSO)
        return;
    // Must come before comp_cerrar, as saving gives up on a component that is no longer created.
    if (dialogo->tipo_dialogo == DIALOGO_TIPO_NORMAL || dialogo->tipo_dialogo == DIALOGO_TIPO_MDI)
        dialogo_guarda_posicion_y_dimensiones(dialogo);
    dialogo->abierto = FALSO;
    comp_cerrar(comp);
    // Undoes the increment made by dialogo_abrir. The assertion catches an unpaired close before
    // the unsigned count can wrap.
    if (dialogo->modal == FALSO && dialogo->dialogoPadre != NULL) {
        vst_assert(dialogo->dialogoPadre->dialogosHijosNoModales > 0);
        dialogo->dialogoPadre->dialogosHijosNoModales--;
    }
}
