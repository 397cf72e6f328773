/* Drag handles for dialogs and application panels.
 *
 * Rules a reader needs before the code:
 *   - the record hangs on the handle as a named datum and dies with it; the
 *     four mouse receivers carry a block holding only the record's address,
 *     so they never free it;
 *   - a drag step is not re-entrant: a step that arrives while one is being
 *     processed (a callback that pumps messages, a move raised from inside a
 *     callback) is ignored, and the one under way finishes normally;
 *   - the two drag indicators exist only while a drag runs. Every road out of
 *     a drag (release, consumed step, destruction of the handle) goes through
 *     i_oculta_indicadores, and the record is freed only after it;
 *   - snap zones: left and top halves end at the middle pixel (w/2 - 1), right
 *     and bottom halves start on the next one, so the halves never share a
 *     pixel;
 *   - an MDI child's zones are in its frame's coordinates (that is how the
 *     child is placed); its preview, a dialog of its own, is shown at the
 *     same rectangle moved to the screen by the frame's origin. */
#define VST_LUGAR "rbnpnmovil (VESTROL.DLL)"
#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <vestrol/dialogo.h>
#include <vestrol/dispbord.h>
#include <vestrol/dispcaja.h>
#include <vestrol/evtraton.h>
#include <vestrol/inputevt.h>
#include <vestrol/panel.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/rbnpnmovil.h>
#include <vestrol/rcpraton.h>
#include <vestrol/sttext.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>

#include <companions/callback.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

// Turns a component into a handle that drags its dialog, or that reports the drag of a panel to
// callbacks. i_asocia creates the record and attaches the receivers; i_pulsado marks the press,
// i_movido starts the drag past a small threshold and then feeds i_paso, and i_soltado asks for a
// last step before i_termina clears the state. i_paso_dialogo moves or docks the dialog itself,
// while i_paso_panel leaves the moving to callbacks. A callback may destroy the handle and with it
// the record, so the record is not touched after a callback until the handle is known to be alive.
#define i_TIPO_DATO "struct rbnpnmovil_t *"
#define i_UMBRAL_ARRASTRE 2
#define i_MARGEN_AREA 5
#define i_MARGEN_ZONA 12
#define i_BOTON_1 1u

#define i_ID_CAJA "rbnpnmovil_dlg_caja_moviendose"
#define i_ID_PREVISUALIZACION "rbnpnmovil_dlg_previsualiz_captura"
#define i_COLOR_TEXTO_CAJA 138u
#define i_COLOR_FONDO_CAJA 148u
#define i_COLOR_FONDO_PREVISUALIZACION 153u
#define i_TRANSPARENCIA_CAJA 25u
#define i_TRANSPARENCIA_PREVISUALIZACION 40u
#define i_FACTOR_MARCO -0.2

namespace {

// Origins are signed, as an area can start left of or above the screen origin; sizes are unsigned
// and are cast when mixed with coordinates.
struct i_rect_t {
    ublong x, y;
    ubulong ancho, alto;
};

} // namespace

/* ---------------------------------------------------------------------------
 * Work area and zones
 * ------------------------------------------------------------------------- */

/* The nearest dialog holding the handle: for an MDI child that is the child,
 * not the dialog around its frame. */
static Dialogo_t *i_dialogo(const rbnpnmovil_t *movil)
{
    Componente_t *comp = comp_getComponenteDialogoPadre(movil->comp);
    Dialogo_t *dialogo = comp->tipo == IT_DIALOGO ? dialogo_getDialogo(comp) : NULL;
    // Callers use the result unchecked, so a handle whose container is not a dialog has to stop
    // here.
    vst_assert_no_null(dialogo);
    return dialogo;
}

static UBBOOL i_es_mdi(Dialogo_t *dialogo)
{
    if (dialogo_getTipo(dialogo) != DIALOGO_TIPO_MDI)
        return FALSO;
    Componente_t *comp_dialogo = dialogo_getComponente(dialogo);
    // i_area_frame reads the parent without a test of its own and relies on this check.
    vst_assert(comp_dialogo->padre != NULL && comp_dialogo->padre->tipo == IT_MDIFRAME);
    return CIERTO;
}

/* The screen rectangle of an MDI child's frame. */
static i_rect_t i_area_frame(Dialogo_t *dialogo)
{
    Componente_t *frame = dialogo_getComponente(dialogo)->padre;
    i_rect_t area = {0, 0, frame->ancho, frame->alto};
    comp_coordenadasComponenteAPantalla(frame, &area.x, &area.y);
    return area;
}

// An MDI child works inside its frame wherever the pointer is. For other dialogs the desktop is
// asked about a one-pixel rectangle at the pointer, so the area can change during a drag.
static i_rect_t i_area_trabajo(Dialogo_t *dialogo, ublong x, ublong y)
{
    if (i_es_mdi(dialogo) == CIERTO)
        return i_area_frame(dialogo);
    i_rect_t area = {0, 0, 0, 0};
    toolkit_get_coordenadas_escritorio_en_rect(x, y, 1, 1, &area.x, &area.y, &area.ancho, &area.alto);
    return area;
}

// The lower bound is applied last and wins when the bounds cross: for an area 8 wide at 0, i_paso
// passes 5 and 3, and the result is 5.
static ublong i_limita(ublong v, ublong minimo, ublong maximo)
{
    if (v > maximo)
        v = maximo;
    if (v < minimo)
        v = minimo;
    return v;
}

static ublong i_abs(ublong v)
{
    return v < 0 ? -v : v;
}

/* Row or column of the pointer: 0 near the low edge, 2 near the high one. */
static unsigned i_banda(ublong v, ublong bajo, ublong alto)
{
    // The low edge is tested first, so where the margins overlap in a narrow area the answer is 0.
    // With edges 0 and 1919, 12 gives 0, 13 gives 1 and 1907 gives 2.
    if (v <= bajo + i_MARGEN_ZONA)
        return 0;
    if (v >= alto - i_MARGEN_ZONA)
        return 2;
    return 1;
}

/* The library's docking rectangle for the raw pointer (x, y) in the area. */
static UBBOOL i_rectangulo_zona(const i_rect_t &area, UBBOOL esMdi, ublong x, ublong y, i_rect_t *rect,
                                UBBOOL *maximizar)
{
    ublong izq = area.x, arr = area.y;
    ublong der = area.x + (ublong)area.ancho - 1, aba = area.y + (ublong)area.alto - 1;
    // For an MDI child whatever is not well inside the frame counts as near, points outside it
    // included. For other dialogs the distance is taken from the edge line both ways, so 13 pixels
    // beyond the left edge is no longer near that edge.
    UBBOOL cerca;
    if (esMdi == CIERTO)
        cerca = (x > izq + i_MARGEN_ZONA && x < der - i_MARGEN_ZONA && y > arr + i_MARGEN_ZONA &&
                 y < aba - i_MARGEN_ZONA)
                    ? FALSO
                    : CIERTO;
    else
        cerca = (i_abs(x - izq) <= i_MARGEN_ZONA || i_abs(x - der) <= i_MARGEN_ZONA ||
                 i_abs(y - arr) <= i_MARGEN_ZONA || i_abs(y - aba) <= i_MARGEN_ZONA)
                    ? CIERTO
                    : FALSO;
    *maximizar = FALSO;
    if (cerca == FALSO)
        return FALSO;
    unsigned fila = i_banda(y, arr, aba), columna = i_banda(x, izq, der);
    /* The rectangle: the area's own origin, or the frame's client origin for an MDI child. */
    ublong x0 = esMdi == CIERTO ? 0 : area.x, y0 = esMdi == CIERTO ? 0 : area.y;
    ublong r = x0 + (ublong)area.ancho - 1, b = y0 + (ublong)area.alto - 1;
    // With x0 = 0 and a width of 1001, mx is 499: the left half gets 500 pixels and the right one,
    // from 500 to 1000, gets 501.
    ublong mx = x0 + (ublong)(area.ancho / 2) - 1, my = y0 + (ublong)(area.alto / 2) - 1;
    ublong x1, y1, x2, y2;
    // The index runs row by row from the top left: fila 0 with columna 1 gives 1, the whole area
    // with the maximise flag.
    switch (fila * 3 + columna) {
    case 0: /* 7 */
        x1 = x0, y1 = y0, x2 = mx, y2 = my;
        break;
    case 1: /* 8 */
        x1 = x0, y1 = y0, x2 = r, y2 = b;
        *maximizar = CIERTO;
        break;
    case 2: /* 9 */
        x1 = mx + 1, y1 = y0, x2 = r, y2 = my;
        break;
    case 3: /* 4 */
        x1 = x0, y1 = y0, x2 = mx, y2 = b;
        break;
    case 5: /* 6 */
        x1 = mx + 1, y1 = y0, x2 = r, y2 = b;
        break;
    case 6: /* 1 */
        x1 = x0, y1 = my + 1, x2 = mx, y2 = b;
        break;
    case 8: /* 3 */
        x1 = mx + 1, y1 = my + 1, x2 = r, y2 = b;
        break;
    // The bottom middle docks nowhere. The centre cannot occur here, since a pointer near no edge
    // has already left above.
    case 4: /* 5 */
    case 7: /* 2 */
        return FALSO;
    default:
        vst_default_error();
        return FALSO;
    }
    rect->x = x1;
    rect->y = y1;
    rect->ancho = (ubulong)(x2 - x1 + 1);
    rect->alto = (ubulong)(y2 - y1 + 1);
    return CIERTO;
}

/* ---------------------------------------------------------------------------
 * Drag indicators
 * ------------------------------------------------------------------------- */

static Dialogo_t *i_padre_indicadores(const rbnpnmovil_t *movil)
{
    // A modeless dialog lends its own parent to the indicators, so they do not hang from the
    // dialog being dragged; any other dialog is their parent itself.
    Dialogo_t *dialogo = i_dialogo(movil);
    if (dialogo_esModeless(dialogo) == CIERTO)
        return dialogo_dameDialogoPadre(dialogo);
    return dialogo;
}

/* The panel "capsula" holding caja at its centre, with a 1-pixel frame. */
static Panel_t *i_capsula(Panel_t *caja, ubulong fondo)
{
    comp_setColorFondo(panel_getComp(caja), fondo);
    Panel_t *capsula = panel_creaConDisposicion("capsula", dispborde_creaDisposicionEnBordes());
    panel_setEnBorde(capsula, caja, BORDE_CENTRO);
    panel_setMarco(capsula, 1);
    comp_setColorFondo(panel_getComp(capsula), pnpaleta_color_rgbc_tema_lighten(fondo, i_FACTOR_MARCO));
    return capsula;
}

static Dialogo_t *i_abre_indicador(Dialogo_t *padre, const char *id, Panel_t *panel, ublong x, ublong y,
                                   ubulong transparencia)
{
    Dialogo_t *dialogo = dialogo_creaModelessEx_u(id, padre, L"", CIERTO, x, y, FALSO, FALSO, FALSO);
    dialogo_sinBorde(dialogo);
    dialogo_setSiempreVisible(dialogo, CIERTO);
    dialogo_set_transparencia(dialogo, transparencia);
    dialogo_setPanel(dialogo, panel);
    dialogo_abrir(dialogo);
    dialogo_set_allways_on_top(dialogo, CIERTO);
    return dialogo;
}

static void i_muestra_caja(rbnpnmovil_t *movil, ublong x, ublong y)
{
    // The box sits right of the pointer, centred on it in height: with tamano 8 and a font height
    // of 16, alto is 32 and a pointer at (100, 200) puts it at (124, 184).
    ubulong tamano = pnpaleta_tamano(0);
    ublong alto = (ublong)(pnpaleta_alto_font_px(1.0) + 2 * tamano);
    ublong xc = x + 3 * (ublong)tamano, yc = y - alto / 2;
    // An existing box is only moved, so its text and colours stay those of the first step.
    if (movil->caja != NULL) {
        dialogo_setCoordenadas(movil->caja, xc, yc);
        return;
    }
    ubulong fondo = pnpaleta_color_rgbe_tema_fondo(i_COLOR_FONDO_CAJA);
    Componente_t *texto = sttext_crea_u(movil->texto, ALINEAR_IZQUIERDA);
    sttext_setColor(sttext_getStText(texto), pnpaleta_color_rgbe_tema_texto(i_COLOR_TEXTO_CAJA));
    Panel_t *caja = panel_creaConDisposicion("caja", dispcaja_creaCajaVertical());
    panel_anade(caja, texto);
    panel_alinearPegado(caja, ALINEAR_ARRIBA);
    panel_alinearPegado(caja, ALINEAR_IZQUIERDA);
    ubulong margen = pnpaleta_ancho_font_px(1.0);
    panel_setMargen(caja, margen, margen);
    movil->caja = i_abre_indicador(i_padre_indicadores(movil), i_ID_CAJA, i_capsula(caja, fondo), xc, yc,
                                   i_TRANSPARENCIA_CAJA);
}

// Gap on each side of the preview. t is kept while both gaps together take less than half of
// either dimension: with t = 8, 40 by 100 gives 8, 32 by 100 gives 1 and 4 by 100 gives 0.
static ubulong i_inset(ubulong t, ubulong ancho, ubulong alto)
{
    if (4 * t < ancho && 4 * t < alto)
        return t;
    if (ancho > 4 && alto > 4)
        return 1;
    return 0;
}

static void i_destruye_dialogo(Dialogo_t **dialogo)
{
    if (*dialogo != NULL)
        dialogo_destruye(dialogo);
}

static void i_muestra_previsualizacion(rbnpnmovil_t *movil, const i_rect_t &rect)
{
    // The same rectangle keeps the open preview; a changed one destroys it and builds another. The
    // stored values are those before the inset, as that is what the next call brings.
    if (movil->previsualizacion != NULL && movil->x_prev == rect.x && movil->y_prev == rect.y &&
        movil->ancho_prev == rect.ancho && movil->alto_prev == rect.alto)
        return;
    i_destruye_dialogo(&movil->previsualizacion);
    ubulong t = movil->tipo == RBNPNMOVIL_DIALOGO ? pnpaleta_tamano(0) : 1;
    ubulong inset = i_inset(t, rect.ancho, rect.alto);
    ubulong fondo = pnpaleta_color_rgbe_tema_fondo(i_COLOR_FONDO_PREVISUALIZACION);
    Panel_t *caja = panel_creaConDisposicion("caja", dispcaja_creaCajaVertical());
    Panel_t *capsula = i_capsula(caja, fondo);
    // Guards the unsigned subtraction. With inset 8, a 960 by 1080 rectangle at (0, 0) is
    // previewed as 944 by 1064 at (8, 8).
    ubulong ancho = rect.ancho > 2 * inset ? rect.ancho - 2 * inset : 0;
    ubulong alto = rect.alto > 2 * inset ? rect.alto - 2 * inset : 0;
    comp_setDimension(panel_getComp(capsula), ancho, alto);
    movil->previsualizacion = i_abre_indicador(i_padre_indicadores(movil), i_ID_PREVISUALIZACION, capsula,
                                               rect.x + (ublong)inset, rect.y + (ublong)inset,
                                               i_TRANSPARENCIA_PREVISUALIZACION);
    movil->x_prev = rect.x;
    movil->y_prev = rect.y;
    movil->ancho_prev = rect.ancho;
    movil->alto_prev = rect.alto;
}

static void i_muestra_indicadores(rbnpnmovil_t *movil, ublong x, ublong y, UBBOOL conRect, const i_rect_t &rect)
{
    if (movil->tipo == RBNPNMOVIL_PANEL && movil->texto != NULL && movil->texto[0] != L'\0')
        i_muestra_caja(movil, x, y);
    if (conRect == CIERTO) {
        i_muestra_previsualizacion(movil, rect);
    } else {
        // A panel can leave a docking place while its drag goes on, so only the preview is removed
        // and the text box stays.
        i_destruye_dialogo(&movil->previsualizacion);
        movil->x_prev = movil->y_prev = 0;
        movil->ancho_prev = movil->alto_prev = 0;
    }
    // Raised even when no preview was built: i_oculta_indicadores looks at the preview only while
    // this flag is set.
    movil->previsualizacion_mostrada = CIERTO;
}

static void i_oculta_indicadores(rbnpnmovil_t *movil)
{
    i_destruye_dialogo(&movil->caja);
    if (movil->previsualizacion_mostrada == CIERTO) {
        i_destruye_dialogo(&movil->previsualizacion);
        movil->previsualizacion_mostrada = FALSO;
        movil->x_prev = movil->y_prev = 0;
        movil->ancho_prev = movil->alto_prev = 0;
    }
}

/* ---------------------------------------------------------------------------
 * Drag steps
 * ------------------------------------------------------------------------- */

static void i_lanza(const callback_t *callback, rbnpnmovil_evento_t *evt)
{
    if (callback != NULL)
        callback_nousar_lanza_void_dato(callback, evt);
}

// x_nueva and y_nueva start as the proposed position, which a callback may overwrite. The fields
// not set here start at zero, so a missing callback, or one that sets nothing, brings no rectangle
// and consumes nothing.
static rbnpnmovil_evento_t i_evento(ublong x, ublong y, UBBOOL control, ublong x_nueva, ublong y_nueva)
{
    rbnpnmovil_evento_t evt = {};
    evt.x = x;
    evt.y = y;
    evt.control = control;
    evt.x_nueva = x_nueva;
    evt.y_nueva = y_nueva;
    return evt;
}

static void i_paso_dialogo(rbnpnmovil_t *movil, Dialogo_t *dialogo, const i_rect_t &area, ublong x, ublong y,
                           ublong xRaw, ublong yRaw, UBBOOL control, UBBOOL final)
{
    // Restored before measuring, so that the position and size read below are no longer the
    // maximised ones.
    if (dialogo_estaMaximizado(dialogo) == CIERTO)
        dialogo_restaura_en_coordenada_dada(dialogo, x, y, FALSO);
    ublong dx, dy;
    ubulong da, dal;
    dialogo_getDimensiones(dialogo, &dx, &dy, &da, &dal);
    // The dialog moves by the pointer's shift since the last step: at 300, with x_ultimo 500 and x
    // 510, the proposal is 310.
    rbnpnmovil_evento_t evt = i_evento(x, y, control, dx + x - movil->x_ultimo, dy + y - movil->y_ultimo);
    // Copied out because the callback may destroy the handle, after which movil cannot be read.
    Componente_t *comp = movil->comp;
    if (final == CIERTO) {
        i_lanza(movil->callback_soltado, &evt);
    } else {
        i_lanza(movil->callback_moviendo, &evt);
    }
    if (vestrol_esta_vivo(comp) == FALSO)
        return;
    // i_soltado makes a final step only if an earlier one got this far.
    if (final == FALSO)
        movil->movido = CIERTO;
    // A callback that consumes the step takes over the placing: the dialog is neither moved nor
    // docked here.
    if (evt.consumido == CIERTO) {
        i_oculta_indicadores(movil);
        return;
    }
    i_rect_t rect = {0, 0, 0, 0};
    UBBOOL conRect, maximizar = FALSO;
    UBBOOL esMdi = i_es_mdi(dialogo);
    // A rectangle from the callback takes precedence, even for a dialog that cannot be resized.
    // For an MDI child it must be in frame coordinates, since the preview adds the frame's origin.
    if (evt.con_rectangulo == CIERTO) {
        conRect = CIERTO;
        maximizar = evt.maximizar;
        rect = {evt.x_rect, evt.y_rect, evt.ancho_rect, evt.alto_rect};
    } else if (dialogo_esRedimensionable(dialogo) == FALSO) {
        conRect = FALSO;
    } else {
        // Needs the unclamped pointer: the clamped one can lie 5 pixels inside an edge, within the
        // 12-pixel margin, while the real pointer is far beyond it.
        conRect = i_rectangulo_zona(area, esMdi, xRaw, yRaw, &rect, &maximizar);
    }
    // On release the indicators go first and the dialog then takes the docking place; a rectangle
    // equal to the present one causes no call.
    if (conRect == CIERTO && final == CIERTO) {
        i_oculta_indicadores(movil);
        if (maximizar == CIERTO)
            dialogo_maximizaDialogo(dialogo);
        else if (rect.x != dx || rect.y != dy || rect.ancho != da || rect.alto != dal)
            comp_setLimites(dialogo_getComponente(dialogo), rect.x, rect.y, rect.ancho, rect.alto, CIERTO);
    } else if (conRect == CIERTO) {
        dialogo_setCoordenadas(dialogo, evt.x_nueva, evt.y_nueva);
        i_rect_t pantalla = rect;
        if (esMdi == CIERTO) {
            i_rect_t frame = i_area_frame(dialogo);
            pantalla.x += frame.x;
            pantalla.y += frame.y;
        }
        i_muestra_indicadores(movil, x, y, CIERTO, pantalla);
    } else {
        i_oculta_indicadores(movil);
        dialogo_setCoordenadas(dialogo, evt.x_nueva, evt.y_nueva);
    }
}

static void i_paso_panel(rbnpnmovil_t *movil, ublong x, ublong y, UBBOOL control, UBBOOL final)
{
    Componente_t *panel = movil->comp_panel;
    vst_assert_no_null(panel);
    ublong px = panel->x, py = panel->y;
    comp_coordenadasComponenteAPantalla(panel, &px, &py);
    // Measured from x_origen, not x_ultimo: this code never moves the panel, so the whole shift
    // since the start of the drag is still due. With x_origen 100 and x 130 the proposal is px +
    // 30.
    rbnpnmovil_evento_t evt = i_evento(x, y, control, px + x - movil->x_origen, py + y - movil->y_origen);
    if (final == CIERTO) {
        // The indicators go before the callback, because it may destroy the handle; the record is
        // not read after it.
        i_oculta_indicadores(movil);
        i_lanza(movil->callback_soltado, &evt);
        return;
    }
    Componente_t *comp = movil->comp;
    i_lanza(movil->callback_moviendo, &evt);
    if (vestrol_esta_vivo(comp) == FALSO)
        return;
    if (evt.consumido == FALSO) {
        // Only a callback can supply a rectangle for a panel. It gets no frame shift, so it has to
        // be in screen coordinates.
        i_rect_t rect = {evt.x_rect, evt.y_rect, evt.ancho_rect, evt.alto_rect};
        i_muestra_indicadores(movil, x, y, evt.con_rectangulo, rect);
    } else {
        i_oculta_indicadores(movil);
    }
    movil->movido = CIERTO;
}

static void i_paso(rbnpnmovil_t *movil, ublong x, ublong y, UBBOOL control, UBBOOL final)
{
    /* A step raised from inside a step's own callbacks is dropped. */
    if (movil->procesando_movimiento == CIERTO)
        return;
    movil->procesando_movimiento = CIERTO;
    ublong xRaw = x, yRaw = y;
    Dialogo_t *dialogo = NULL;
    i_rect_t area = {0, 0, 0, 0};
    switch (movil->tipo) {
    case RBNPNMOVIL_DIALOGO:
        dialogo = i_dialogo(movil);
        area = i_area_trabajo(dialogo, x, y);
        // Keeps the pointer used for placing 5 pixels within the area: with origin 0 and width
        // 1920, x stays between 5 and 1915.
        x = i_limita(x, area.x + i_MARGEN_AREA, area.x + (ublong)area.ancho - i_MARGEN_AREA);
        y = i_limita(y, area.y + i_MARGEN_AREA, area.y + (ublong)area.alto - i_MARGEN_AREA);
        break;
    case RBNPNMOVIL_PANEL:
        break;
    default:
        vst_default_error();
    }
    // There is nothing to do while the pointer is both where the drag began and where the last
    // step left it. Coming back to the origin from elsewhere still differs from x_ultimo and gets
    // its step.
    if (x == movil->x_origen && y == movil->y_origen && x == movil->x_ultimo && y == movil->y_ultimo) {
        movil->procesando_movimiento = FALSO;
        return;
    }
    Componente_t *comp = movil->comp;
    if (movil->tipo == RBNPNMOVIL_DIALOGO)
        i_paso_dialogo(movil, dialogo, area, x, y, xRaw, yRaw, control, final);
    else
        i_paso_panel(movil, x, y, control, final);
    // With the handle gone the record is freed, so not even procesando_movimiento may be reset.
    if (vestrol_esta_vivo(comp) == FALSO)
        return;
    // Capture is asked for again because the step may have opened or destroyed dialogs; after a
    // final step i_termina releases it.
    comp_capturaRaton(comp, CIERTO, movil->cursor_captura);
    // For a dialog these are the clamped values, so one stopped at the limit waits until the
    // pointer comes back in. A dropped step does not update them, so the next one covers its
    // distance too.
    movil->x_ultimo = x;
    movil->y_ultimo = y;
    movil->procesando_movimiento = FALSO;
}

/* ---------------------------------------------------------------------------
 * Mouse handlers
 * ------------------------------------------------------------------------- */

static rbnpnmovil_t *i_movil(void *dato)
{
    rbnpnmovil_t **movil = static_cast<rbnpnmovil_t **>(dato);
    vst_assert_no_null(movil);
    vst_assert_no_null(*movil);
    return *movil;
}

/* The pointer of the event on the screen. */
static void i_punto_pantalla(const EventoRaton_t *evt, ublong *x, ublong *y)
{
    evtraton_getPunto(evt, x, y);
    comp_coordenadasComponenteAPantalla(evtraton_getComponente(evt), x, y);
}

static UBBOOL i_control(const EventoRaton_t *evt)
{
    const InputEvt_t *mods = evtraton_getModificadores(evt);
    return mods != NULL ? inputevt_estaPulsadoControl(mods) : FALSO;
}

/* Ends the drag without a final step: flags cleared, capture released. */
static void i_termina(rbnpnmovil_t *movil)
{
    UBBOOL moviendo = movil->moviendo;
    movil->pulsado = FALSO;
    // A press that never became a drag has taken no capture, so only pulsado needs clearing.
    if (moviendo == CIERTO) {
        movil->moviendo = FALSO;
        movil->movido = FALSO;
        comp_capturaRaton(movil->comp, FALSO, movil->cursor_captura);
    }
}

static void i_pulsado(EventoRaton_t *evt, void *dato)
{
    if (evtraton_getBoton(evt) != i_BOTON_1)
        return;
    rbnpnmovil_t *movil = i_movil(dato);
    evtraton_consume(evt);
    // A repeated press is consumed but does not move the starting point.
    if (movil->pulsado == CIERTO)
        return;
    movil->pulsado = CIERTO;
    // Kept in screen coordinates, because the handle itself moves along with its dialog.
    i_punto_pantalla(evt, &movil->x_pulsado, &movil->y_pulsado);
}

static void i_movido(EventoRaton_t *evt, void *dato)
{
    rbnpnmovil_t *movil = i_movil(dato);
    if (movil->pulsado == FALSO)
        return;
    evtraton_consume(evt);
    ublong x, y;
    i_punto_pantalla(evt, &x, &y);
    if (movil->moviendo == FALSO) {
        // A shift of 2 pixels is still a click; 3 on either axis starts the drag. The origin is
        // set here and not at the press, so the dialog does not jump by the threshold.
        if (i_abs(x - movil->x_pulsado) > i_UMBRAL_ARRASTRE || i_abs(y - movil->y_pulsado) > i_UMBRAL_ARRASTRE) {
            movil->moviendo = CIERTO;
            movil->x_origen = movil->x_ultimo = x;
            movil->y_origen = movil->y_ultimo = y;
            comp_capturaRaton(movil->comp, CIERTO, movil->cursor_captura);
        }
        // The event that starts the drag makes no step, so movido stays FALSO and a release right
        // after it runs no callback.
        return;
    }
    i_paso(movil, x, y, i_control(evt), FALSO);
}

static void i_soltado(EventoRaton_t *evt, void *dato)
{
    if (evtraton_getBoton(evt) != i_BOTON_1)
        return;
    rbnpnmovil_t *movil = i_movil(dato);
    if (movil->pulsado == FALSO)
        return;
    evtraton_consume(evt);
    Componente_t *comp = movil->comp;
    if (movil->moviendo == CIERTO && movil->movido == CIERTO) {
        ublong x, y;
        i_punto_pantalla(evt, &x, &y);
        i_paso(movil, x, y, i_control(evt), CIERTO);
        // If the callback destroyed the handle, i_destruye has already ended the drag through
        // i_termina.
        if (vestrol_esta_vivo(comp) == FALSO)
            return;
    }
    i_termina(movil);
}

static void i_doble_click(EventoRaton_t *evt, void *dato)
{
    if (evtraton_getBoton(evt) != i_BOTON_1)
        return;
    rbnpnmovil_t *movil = i_movil(dato);
    if (movil->moviendo == CIERTO)
        return;
    evtraton_consume(evt);
    if (movil->tipo != RBNPNMOVIL_DIALOGO || movil->callback_doble_click == NULL)
        return;
    Dialogo_t *dialogo = i_dialogo(movil);
    ublong x, y, dx, dy;
    i_punto_pantalla(evt, &x, &y);
    dialogo_getDimensiones(dialogo, &dx, &dy, NULL, NULL);
    rbnpnmovil_evento_t e = i_evento(x, y, i_control(evt), dx, dy);
    Componente_t *comp_dialogo = dialogo_getComponente(dialogo);
    callback_nousar_lanza_void_dato(movil->callback_doble_click, &e);
    // The dialog is tested rather than the handle, since only the dialog is used from here on.
    if (vestrol_esta_vivo(comp_dialogo) == FALSO)
        return;
    // The event starts with the current position, so the dialog moves only if the callback has
    // changed it.
    if (e.consumido == FALSO && (e.x_nueva != dx || e.y_nueva != dy))
        dialogo_setCoordenadas(dialogo, e.x_nueva, e.y_nueva);
}

/* ---------------------------------------------------------------------------
 * Record
 * ------------------------------------------------------------------------- */

static void i_libera_callback(callback_t **callback, UBBOOL liberar)
{
    // A callback not marked for release stays with whoever supplied it; only the reference is
    // dropped.
    if (*callback != NULL && liberar == CIERTO)
        callback_nousar_destruye(callback);
    *callback = NULL;
}

/* Freed with the handle: the drag ends as on release, without a final step. */
static void i_destruye(void **dato)
{
    rbnpnmovil_t *movil = static_cast<rbnpnmovil_t *>(*dato);
    *dato = NULL;
    if (movil == NULL)
        return;
    i_oculta_indicadores(movil);
    // i_oculta_indicadores skips the preview unless previsualizacion_mostrada is set, and the
    // preview is stored before that flag is raised; these calls cover the gap.
    i_destruye_dialogo(&movil->caja);
    i_destruye_dialogo(&movil->previsualizacion);
    i_termina(movil);
    if (movil->texto != NULL)
        widestr_destruye(&movil->texto);
    i_libera_callback(&movil->callback_moviendo, movil->liberar_moviendo);
    i_libera_callback(&movil->callback_soltado, movil->liberar_soltado);
    i_libera_callback(&movil->callback_doble_click, movil->liberar_doble_click);
    UBIXSPY_FREE(&movil, rbnpnmovil_t);
}

static void i_asocia(Componente_t *comp, ubulong tipo, Componente_t *comp_panel, const wchar_t *texto,
                     callback_t *moviendo, UBBOOL liberar_moviendo, callback_t *soltado, UBBOOL liberar_soltado,
                     callback_t *doble_click, UBBOOL liberar_doble_click)
{
    vst_assert_no_null(comp);
    // Zero-filled, so no press, drag or indicator is pending at first.
    rbnpnmovil_t *movil = UBIXSPY_CALLOC(1, rbnpnmovil_t);
    movil->tipo = tipo;
    movil->comp = comp;
    movil->comp_panel = comp_panel;
    // The text is copied, but the callbacks are kept by pointer, so one that is not to be released
    // must outlive the handle.
    movil->texto = texto != NULL ? widestr_copia(texto) : NULL;
    movil->callback_moviendo = moviendo;
    movil->liberar_moviendo = liberar_moviendo;
    movil->callback_soltado = soltado;
    movil->liberar_soltado = liberar_soltado;
    movil->callback_doble_click = doble_click;
    movil->liberar_doble_click = liberar_doble_click;
    movil->cursor_captura = RBNPNMOVIL_CURSOR_CAPTURA;
    rcpraton_manejador_t manejadores[] = {i_pulsado, i_soltado, i_movido, i_doble_click};
    for (unsigned i = 0; i < 4; i++) {
        rbnpnmovil_t **dato = UBIXSPY_MALLOC(rbnpnmovil_t *);
        *dato = movil;
        rcpraton_manejador_t m = manejadores[i];
        ReceptorRaton_t *rcp;
        // i_movido fills two neighbouring slots of the receiver, the other handlers one each.
        if (m == i_pulsado)
            rcp = rcpraton_creaConDato(NULL, NULL, m, NULL, NULL, NULL, NULL, NULL, NULL, NULL, dato);
        else if (m == i_soltado)
            rcp = rcpraton_creaConDato(NULL, NULL, NULL, m, NULL, NULL, NULL, NULL, NULL, NULL, dato);
        else if (m == i_movido)
            rcp = rcpraton_creaConDato(NULL, NULL, NULL, NULL, m, m, NULL, NULL, NULL, NULL, dato);
        else
            rcp = rcpraton_creaConDato(NULL, m, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, dato);
        comp_anadeReceptorRaton(comp, rcp);
    }
    comp_destruyeDato(comp, i_TIPO_DATO, movil, i_destruye);
}

// The three callbacks are taken over and destroyed with the handle, so each argument needs an
// object of its own; NULL is allowed.
void rbnpnmovil_asocia_comp_dialogo_movil(Componente_t *comp, callback_t *callback_moviendo,
                                          callback_t *callback_soltado, callback_t *callback_doble_click)
{
    i_asocia(comp, RBNPNMOVIL_DIALOGO, NULL, NULL, callback_moviendo, CIERTO, callback_soltado, CIERTO,
             callback_doble_click, CIERTO);
}

// The caller decides for each callback whether it is released with the handle. With a null or
// empty text no box follows the pointer.
void rbnpnmovil_asocia_comp_panel_movil(Componente_t *comp, Componente_t *comp_panel, const wchar_t *texto,
                                        callback_t *callback_moviendo, UBBOOL liberar_moviendo,
                                        callback_t *callback_soltado, UBBOOL liberar_soltado,
                                        callback_t *callback_doble_click, UBBOOL liberar_doble_click)
{
    // Checked here and not in i_asocia, because the dialog variant passes NULL for the panel.
    vst_assert_no_null(comp_panel);
    i_asocia(comp, RBNPNMOVIL_PANEL, comp_panel, texto, callback_moviendo, liberar_moviendo, callback_soltado,
             liberar_soltado, callback_doble_click, liberar_doble_click);
}
