/* Movable bars: the bar's record, its look, the tracking line of a drag and
 * the panel functions that add bars and reach a percentage layout's fractions.
 *
 * A drag is the record's dragging flag with its device: both are set together
 * by pnlmovil_iniciaArrastre and released together by
 * pnlmovil_terminaArrastre, whichever handler ends the drag (the layout's
 * release, or the move handler when a move arrives that does not belong to
 * the drag), so no device or mouse capture outlives its drag. The tracking
 * line is drawn in exclusive-or: drawing it at the last position removes it;
 * -10 marks that no line is shown. Positions are signed 32-bit values in the
 * coordinates of the bar's parent. */
#define VST_LUGAR "pnlmovil (VESTROL.DLL)"
#include "layout/pnlmovil.h"
#include <vestrol/datgraf.h>
#include <vestrol/dispcaja.h>
#include <vestrol/dispmgr.h>
#include <vestrol/evtdibujo.h>
#include <vestrol/evtraton.h>
#include <vestrol/evtcomp.h>
#include <vestrol/panel.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/rcpdibujo.h>
#include <vestrol/rcpraton.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include "core/compimpl_int.h"
#include "core/vestrol_int.h"
#include "core/vstassert.h"
#include "layout/dispbord.h"
#include "layout/dispporc.h"

#include <companions/ubixspy.h>

#include <cstdint>

/* Marks that no tracking line is shown. */
#define i_SIN_LINEA (-10)
/* Tracking device: background while it is made, pen width and colour. */
#define i_FONDO_ARRASTRE 0xC0C0C0u
#define i_ANCHO_LINEA 5
#define i_COLOR_LINEA 8u
#define i_MODO_XOR 1u

static const char *i_NOMBRE_DATO = "struct pnlmovil_t *";

/* Datum of a painter: the bar and its orientation. */
struct i_pintor_t {
    Componente_t *barra;
    UBBOOL orientacion;
};

// Brings a 64-bit result back to a 32-bit coordinate by stopping at the ends of the range:
// 2147483647 + 10 gives 2147483647, where a plain conversion would turn it negative.
static ublong i_satura(int64_t valor)
{
    if (valor > INT32_MAX)
        return INT32_MAX;
    if (valor < INT32_MIN)
        return INT32_MIN;
    return (ublong)valor;
}

/* ---------------------------------------------------------------------------
 * Record
 * ------------------------------------------------------------------------- */

static void i_destruye_registro(void **dato)
{
    vst_assert_no_null(dato);
    pnlmovil_t **pnlmovil = (pnlmovil_t **)dato;
    // Runs as the destructor of the bar's datum, so the bar is already on its way out: only the
    // device is released here, with no line erased and no call on the bar.
    vst_assert_no_null(*pnlmovil);
    /* A bar destroyed during its drag takes its device with it. */
    if ((*pnlmovil)->graf != NULL)
        datgraf_destruye(&(*pnlmovil)->graf);
    UBIXSPY_FREE(pnlmovil, pnlmovil_t);
}

/* ---------------------------------------------------------------------------
 * Painters
 * ------------------------------------------------------------------------- */

/* The bar's background colour found up the tree, else the theme's panel
 * background. */
static ubulong i_color_fondo(const Componente_t *comp)
{
    ubulong color;
    if (comp_getColorFondoRecursivamente(comp, &color, NULL) == CIERTO)
        return color;
    return pnpaleta_color_rgbe_tema_fondo_panel();
}

// First step of both painters: fills the whole area and hands back the colour and the limits, so
// that the marks drawn on top use the same values as the fill.
static void i_pinta_fondo(DatosGraficos_t *graf, const Componente_t *barra, ubulong *color,
                          ublong *x, ublong *y, ublong *ancho, ublong *alto)
{
    *color = i_color_fondo(barra);
    datgraf_getLimites(graf, x, y, ancho, alto);
    datgraf_dibujaRectanguloRelleno(graf, *color, *x, *y, i_satura((int64_t)*x + *ancho),
                                    i_satura((int64_t)*y + *alto));
}

// Draws four square dots of 2 by 2 pixels in the middle of the bar, in a row along its length:
// side by side when orientacion is CIERTO, one above the other otherwise.
static void i_pinta_agarre(EventoDibujo_t *evt, void *dato)
{
    const i_pintor_t *pintor = (const i_pintor_t *)dato;
    vst_assert_no_null(pintor);
    DatosGraficos_t *graf = evtdibujo_getDatosGraficos(evt);
    ubulong color;
    ublong x, y, ancho, alto;
    i_pinta_fondo(graf, pintor->barra, &color, &x, &y, &ancho, &alto);
    // The ink is derived from the background just painted, so the dots follow a bar with a colour
    // of its own as well as the theme.
    datgraf_setTintaRGB(graf, pnpaleta_color_rgbc_tema_lighten(color, -0.5));
    int64_t xm = (int64_t)x + ancho / 2;
    int64_t ym = (int64_t)y + alto / 2;
    for (int i = 0; i < 4; i++) {
        // Gives -7, -3, 1 and 5. Each dot is two pixels wide, so the group covers -7 to 6, 14
        // pixels evenly split around the middle. With x 0 and a width of 100 the dots start at 43,
        // 47, 51 and 55.
        int64_t desplazamiento = -7 + 4 * i;
        int64_t xc, yc;
        if (pintor->orientacion == CIERTO) {
            xc = xm + desplazamiento;
            yc = ym - 1;
        } else {
            xc = xm - 1;
            yc = ym + desplazamiento;
        }
        datgraf_dibujaPunto(graf, i_satura(xc), i_satura(yc));
        datgraf_dibujaPunto(graf, i_satura(xc + 1), i_satura(yc));
        datgraf_dibujaPunto(graf, i_satura(xc), i_satura(yc + 1));
        datgraf_dibujaPunto(graf, i_satura(xc + 1), i_satura(yc + 1));
    }
}

// The colours passed in are nominal; each goes through the theme before it becomes the ink. The
// ends may exceed 32 bits and are clamped here, so callers add without checking.
static void i_linea(DatosGraficos_t *graf, ubulong rgb, int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    datgraf_setTintaRGB(graf, pnpaleta_color_rgbc_tema_texto(rgb));
    datgraf_dibujaLinea(graf, i_satura(x1), i_satura(y1), i_satura(x2), i_satura(y2));
}

// Gives the bar a raised look: a light line on its first edge, a grey and a black one on the last
// two. With y 0 and a height of 6 they fall on rows 0, 4 and 5.
static void i_pinta_relieve(EventoDibujo_t *evt, void *dato)
{
    const i_pintor_t *pintor = (const i_pintor_t *)dato;
    vst_assert_no_null(pintor);
    DatosGraficos_t *graf = evtdibujo_getDatosGraficos(evt);
    ubulong color;
    ublong x, y, ancho, alto;
    i_pinta_fondo(graf, pintor->barra, &color, &x, &y, &ancho, &alto);
    // CIERTO means a bar that lies across, with its edges at the top and bottom; otherwise the
    // same three lines run down its left and right sides.
    if (pintor->orientacion == CIERTO) {
        int64_t x2 = (int64_t)x + ancho;
        int64_t yb = (int64_t)y + alto - 1;
        i_linea(graf, 0xFFFFFFu, x, y, x2, y);
        i_linea(graf, 0x808080u, x, yb - 1, x2, yb - 1);
        i_linea(graf, 0x000000u, x, yb, x2, yb);
    } else {
        int64_t xr = (int64_t)x + ancho - 1;
        int64_t y2 = (int64_t)y + alto;
        i_linea(graf, 0xFFFFFFu, x, y, x, y2);
        i_linea(graf, 0x808080u, xr - 1, y, xr - 1, y2);
        i_linea(graf, 0x000000u, xr, y, xr, y2);
    }
}

// A change of size moves the middle where the dots go and the far edge of the relief, so the whole
// bar is painted again, not just the part uncovered.
static void i_redibuja_al_cambiar_dimension(EventoComp_t *evt, void *dato)
{
    vst_assert(dato == NULL);
    comp_dibuja(evtcomp_getComponente(evt));
}

// The datum carries the bar because the painters look up the background colour starting from it.
static void i_pon_pintor(Componente_t *barra, rcpdibujo_dibujar_t pintor, UBBOOL orientacion)
{
    i_pintor_t *dato = UBIXSPY_MALLOC(i_pintor_t);
    dato->barra = barra;
    dato->orientacion = orientacion;
    comp_setReceptorDibujo(barra, rcpdibujo_creaConDato(pintor, dato, CIERTO));
    /* Transparent: the painter fills the whole background itself. */
    comp_setColorFondoTransparente(barra);
    comp_anadeReceptorComp(barra, rcpcomp_creaConDato(EVTCOMP_DIMENSION, i_redibuja_al_cambiar_dimension, NULL));
}

/* ---------------------------------------------------------------------------
 * Tracking line
 * ------------------------------------------------------------------------- */

static void i_dibuja_linea_seguimiento(const pnlmovil_t *pnlmovil, const Componente_t *barra, ublong posicion)
{
    // Without a device there is no drag under way and nothing to draw on.
    if (pnlmovil->graf == NULL)
        return;
    // A bar that moves up and down (direccion CIERTO) is tracked by a horizontal line as long as
    // the bar is wide; the other by a vertical one. The bar's own x and y serve directly, because
    // the device was made on its parent.
    if (pnlmovil->direccion == CIERTO) {
        int64_t x0 = barra->x;
        int64_t x1 = x0 + (int64_t)barra->ancho;
        datgraf_dibujaLinea(pnlmovil->graf, i_satura(x0), posicion, i_satura(x1), posicion);
    } else {
        int64_t y0 = barra->y;
        int64_t y1 = y0 + (int64_t)barra->alto;
        datgraf_dibujaLinea(pnlmovil->graf, posicion, i_satura(y0), posicion, i_satura(y1));
    }
}

// Resets the mark after drawing, so a second call draws nothing; drawing twice at one position
// would bring the line back. The bar must still have the place and size it had when the line was
// drawn.
static void i_borra_linea(pnlmovil_t *pnlmovil, const Componente_t *barra)
{
    if (pnlmovil->ultimaPosicion != i_SIN_LINEA)
        i_dibuja_linea_seguimiento(pnlmovil, barra, pnlmovil->ultimaPosicion);
    pnlmovil->ultimaPosicion = i_SIN_LINEA;
}

// Follows the drag with the line alone; neither the bar nor the layout is moved here.
static void i_mueve(EventoRaton_t *evt, void *dato)
{
    pnlmovil_arrastre_t *arrastre = (pnlmovil_arrastre_t *)dato;
    vst_assert_no_null(arrastre);
    pnlmovil_t *pnlmovil = arrastre->pnlmovil;
    Componente_t *barra = arrastre->barra;
    // A move belongs to the drag only with button 1 held, the flag set and the bar itself as
    // source. Any other move ends the drag, which costs nothing when there is none because
    // pnlmovil_terminaArrastre returns at once.
    if (evtraton_getBoton(evt) == 1 && pnlmovil->arrastrando == CIERTO && evtraton_getComponente(evt) == barra) {
        ublong x, y;
        pnlmovil_calculaPosicion(evt, pnlmovil, barra, &x, &y);
        ublong posicion = pnlmovil->direccion == CIERTO ? y : x;
        // The old line goes first, while ultimaPosicion still holds its place. Moving from 120 to
        // 135 draws at 120, which removes it, then at 135, and stores 135 for the next move.
        i_borra_linea(pnlmovil, barra);
        i_dibuja_linea_seguimiento(pnlmovil, barra, posicion);
        pnlmovil->ultimaPosicion = posicion;
    } else {
        pnlmovil_terminaArrastre(pnlmovil, barra);
    }
}

/* ---------------------------------------------------------------------------
 * Shared with the layouts
 * ------------------------------------------------------------------------- */

static pnlmovil_arrastre_t *i_crea_dato_arrastre(pnlmovil_t *pnlmovil, Componente_t *barra)
{
    // Each receiver is given a datum of its own, though all of them point to the same record and
    // bar.
    pnlmovil_arrastre_t *dato = UBIXSPY_MALLOC(pnlmovil_arrastre_t);
    dato->pnlmovil = pnlmovil;
    dato->barra = barra;
    return dato;
}

void pnlmovil_anadeReceptoresArrastre(Componente_t *barra, pnlmovil_t *pnlmovil, pnlmovil_manejador_t pulsado,
                                      pnlmovil_manejador_t soltado)
{
    // Adds the press and the release as two receivers; the move receiver comes from pnlmovil_crea.
    // Both handlers get a pnlmovil_arrastre_t as datum, the type i_mueve reads too.
    vst_assert_no_null(barra);
    vst_assert_no_null(pnlmovil);
    comp_anadeReceptorRaton(barra, rcpraton_creaConDato(NULL, NULL, pulsado, NULL, NULL, NULL, NULL, NULL, NULL,
                                                        NULL, i_crea_dato_arrastre(pnlmovil, barra)));
    comp_anadeReceptorRaton(barra, rcpraton_creaConDato(NULL, NULL, NULL, soltado, NULL, NULL, NULL, NULL, NULL,
                                                        NULL, i_crea_dato_arrastre(pnlmovil, barra)));
}

// The bar must already hang from a parent, since the line runs over the parent's area. The limits
// are not set here: they start at 0 and 0, which would pin every position to 0, so the layout must
// fill them in before the first move.
void pnlmovil_iniciaArrastre(pnlmovil_t *pnlmovil, Componente_t *barra, UBBOOL direccion)
{
    vst_assert_no_null(pnlmovil);
    vst_assert_no_null(barra);
    Componente_t *padre = barra->padre;
    vst_assert_no_null(padre);
    /* A press while a drag is under way (a lost release) starts afresh. */
    pnlmovil_terminaArrastre(pnlmovil, barra);
    pnlmovil->direccion = direccion;
    pnlmovil->arrastrando = CIERTO;
    // No line is on the screen yet, so the first move must find nothing to erase.
    pnlmovil->ultimaPosicion = i_SIN_LINEA;
    // The parent wears the tracking background only while the device is created; its own colour is
    // put back at once so that its normal painting does not change.
    ublong fondo = padre->colorFondo;
    padre->colorFondo = (ublong)pnpaleta_color_rgbc_tema_fondo(i_FONDO_ARRASTRE);
    pnlmovil->graf = datgraf_crea(padre);
    padre->colorFondo = fondo;
    datgraf_setEstiloLinea(pnlmovil->graf, 0, NULL);
    datgraf_setAnchoPlumaPixels(pnlmovil->graf, i_ANCHO_LINEA);
    // i_borra_linea depends on this mode: in any other, drawing a line a second time would not
    // remove it.
    datgraf_setModo(pnlmovil->graf, i_MODO_XOR);
    datgraf_setTintaYFondo(pnlmovil->graf, i_COLOR_LINEA);
    // The focus goes through the native implementation, which can be used only once the bar has
    // been created.
    if (barra->creado == CIERTO)
        compimpl_setFoco(barra->impl, barra, barra->item);
    // The bar is thin and the mouse soon leaves it; the capture keeps the moves and the release
    // coming to it. pnlmovil_terminaArrastre gives it back.
    comp_capturaRaton(barra, CIERTO, pnlmovil->idCursor);
}

// Can be called at any time and more than once. The bar must be the one that took the capture.
void pnlmovil_terminaArrastre(pnlmovil_t *pnlmovil, Componente_t *barra)
{
    vst_assert_no_null(pnlmovil);
    vst_assert_no_null(barra);
    // With no drag there is neither a line to erase nor a capture to release; returning here keeps
    // a plain move over the bar from touching a capture held by someone else.
    if (pnlmovil->arrastrando == FALSO && pnlmovil->graf == NULL)
        return;
    // Must come before the device is destroyed: without it i_dibuja_linea_seguimiento draws
    // nothing, and the line would stay on the screen.
    i_borra_linea(pnlmovil, barra);
    if (pnlmovil->graf != NULL)
        datgraf_destruye(&pnlmovil->graf);
    pnlmovil->arrastrando = FALSO;
    comp_capturaRaton(barra, FALSO, pnlmovil->idCursor);
}

// Least length a child may be given along the axis of the movement: its height when vertical is
// CIERTO, its width otherwise. An empty side of the bar (NULL) counts as 0.
ubulong pnlmovil_longitudMinima(Componente_t *hijo, UBBOOL vertical)
{
    if (hijo == NULL)
        return 0;
    ubulong ancho, alto;
    comp_getDimMinima(hijo, &ancho, &alto);
    ubulong longitud = vertical == CIERTO ? alto : ancho;
    // A visible child keeps at least 2, so a minimum of 0 or 1 becomes 2 and 40 stays 40. A hidden
    // one may go down to 0.
    if (hijo->visible == CIERTO && longitud < 2)
        longitud = 2;
    return longitud;
}

/* ---------------------------------------------------------------------------
 * Interface
 * ------------------------------------------------------------------------- */

pnlmovil_t *pnlmovil_crea(UBBOOL orientacion, ubulong indiceBarra, Componente_t *barra, UBBOOL barraPropia,
                          ubulong estilo, ubulong color)
{
    vst_assert_no_null(barra);
    // Checked before the record is allocated, so an unknown style is refused even for a caller's
    // own bar, which does not go through the switch below.
    if (estilo > PNLMOVIL_ESTILO_LISO)
        vst_default_error();
    pnlmovil_t *pnlmovil = UBIXSPY_MALLOC(pnlmovil_t);
    pnlmovil->indiceBarra = indiceBarra;
    pnlmovil->direccion = orientacion;
    // The cursor shows the direction of the movement, not the shape of the bar: one that lies
    // across moves up and down.
    pnlmovil->idCursor = orientacion == CIERTO ? PNLMOVIL_CURSOR_VERTICAL : PNLMOVIL_CURSOR_HORIZONTAL;
    pnlmovil->arrastrando = FALSO;
    // Not the mark for "no line", but it is not used before pnlmovil_iniciaArrastre sets that
    // mark: until then pnlmovil_terminaArrastre returns early.
    pnlmovil->ultimaPosicion = 0;
    pnlmovil->limiteInferior = 0;
    pnlmovil->limiteSuperior = 0;
    pnlmovil->graf = NULL;
    // A bar supplied by the caller keeps its own drawing; only bars made for the purpose get a
    // painter.
    if (barraPropia == FALSO) {
        switch (estilo) {
        case PNLMOVIL_ESTILO_AGARRE:
            i_pon_pintor(barra, i_pinta_agarre, orientacion);
            break;
        case PNLMOVIL_ESTILO_RELIEVE:
            i_pon_pintor(barra, i_pinta_relieve, orientacion);
            break;
        // These two styles have no painter and show just the component's background.
        case PNLMOVIL_ESTILO_FIJO:
        case PNLMOVIL_ESTILO_LISO:
            break;
        default:
            vst_default_error();
        }
    }
    // UB_ULONG_MAX means no colour was asked for. This must follow the painter's set-up, which
    // makes the background transparent and would otherwise wipe out the colour.
    if (color != UB_ULONG_MAX)
        comp_setColorFondo(barra, color);
    // A fixed bar gets neither the move receiver nor the special cursor, so nothing invites the
    // user to drag it.
    if (estilo != PNLMOVIL_ESTILO_FIJO) {
        comp_anadeReceptorRaton(barra, rcpraton_creaConDato(NULL, NULL, NULL, NULL, NULL, i_mueve, NULL, NULL,
                                                            NULL, NULL, i_crea_dato_arrastre(pnlmovil, barra)));
        comp_setCursor(barra, pnlmovil->idCursor);
    }
    // From here the bar owns the record and destroys it with itself. The pointer returned is
    // borrowed and is good only while the bar exists.
    comp_destruyeDato(barra, i_NOMBRE_DATO, pnlmovil, i_destruye_registro);
    return pnlmovil;
}

// Turns the event's point, relative to the bar, into the parent's coordinates and keeps it within
// the limits. With the bar at x 200 and limits 50 and 400, a point at 15 gives 215 and one at -180
// gives 20, raised to 50.
void pnlmovil_calculaPosicion(const EventoRaton_t *evt, const pnlmovil_t *pnlmovil, const Componente_t *barra,
                              ublong *x, ublong *y)
{
    vst_assert_no_null(evt);
    vst_assert_no_null(pnlmovil);
    vst_assert_no_null(barra);
    ublong px, py;
    evtraton_getPunto(evt, &px, &py);
    /* Signed 32-bit throughout: a position far off the bar is clamped, never
     * wrapped. */
    ublong inferior = pnlmovil->limiteInferior;
    ublong superior = pnlmovil->limiteSuperior;
    // Crossed limits, as when there is no room to move, leave one possible position: 300 and 250
    // give 300 whatever the mouse does.
    if (superior < inferior)
        superior = inferior;
    // Either result may be left out with NULL. Both axes are held to the same pair of limits, so
    // only the one along the movement is meaningful; i_mueve chooses it by direccion.
    if (x != NULL) {
        int64_t v = (int64_t)px + barra->x;
        *x = i_satura(v < inferior ? inferior : (v > superior ? superior : v));
    }
    if (y != NULL) {
        int64_t v = (int64_t)py + barra->y;
        *y = i_satura(v < inferior ? inferior : (v > superior ? superior : v));
    }
}

/* ---------------------------------------------------------------------------
 * Bars on a panel
 * ------------------------------------------------------------------------- */

static void panel_anadePanelMovilEn(Panel_t *panel_padre, Componente_t *barra, UBBOOL barraPropia, ubulong estilo,
                                    ubulong color, ubulong lado, ubulong pos_insercion_o_ulongmax,
                                    Componente_t **barra_out)
{
    vst_assert_no_null(panel_padre);
    Componente_t *comp_panel_padre = panel_getComp(panel_padre);
    vst_assert_no_null(comp_panel_padre);
    vst_assert_no_null(comp_panel_padre->dispMgr);
    /* Checked before a bar is made, so a refused call leaves nothing behind. */
    UBBOOL enBorde = comp_panel_padre->dispMgr->tipo == DISP_BORDE ? CIERTO : FALSO;
    // A border layout places the bar by lado and has no insertion position, so a position given
    // along with it is an error of the caller.
    if (enBorde == CIERTO && pos_insercion_o_ulongmax != UB_ULONG_MAX)
        error_interno("pos_insercion_o_ulongmax == ULONG_MAX", VST_LUGAR, __LINE__, 0);
    Componente_t *comp_panel_movil = barra;
    // A caller's own bar must exist; for the others NULL asks for one to be made here.
    if (barraPropia == CIERTO) {
        vst_assert(comp_panel_movil != NULL);
    } else if (comp_panel_movil == NULL) {
        // The bar made here is an empty box, so its size comes only from the margins set below:
        // the theme's measure for the styles with a grip, a relief or a fixed bar, and 1 for the
        // plain one.
        ubulong grosor;
        switch (estilo) {
        case PNLMOVIL_ESTILO_AGARRE:
        case PNLMOVIL_ESTILO_FIJO:
        case PNLMOVIL_ESTILO_RELIEVE:
            grosor = pnpaleta_tamano(0);
            break;
        case PNLMOVIL_ESTILO_LISO:
            grosor = 1;
            break;
        default:
            vst_default_error();
            grosor = 0;
        }
        Panel_t *panel_movil = panel_creaConDisposicion("m", dispcaja_creaCajaVertical());
        panel_setMargen(panel_movil, grosor, 0);
        panel_setMargenVertical(panel_movil, grosor, 0);
        comp_panel_movil = panel_getComp(panel_movil);
    }
    // Whatever is not a border layout is taken to be a percentage one. Each receives only what it
    // understands: lado goes to the first and the position to the second.
    if (enBorde == CIERTO)
        dispborde_anadePanelMovil(comp_panel_padre, comp_panel_movil, barraPropia, estilo, color, lado);
    else
        dispporc_anadePanelMovil(comp_panel_padre, comp_panel_movil, barraPropia, estilo, color,
                                 pos_insercion_o_ulongmax);
    if (barra_out != NULL)
        *barra_out = comp_panel_movil;
}

void panel_anadePanelMovil(Panel_t *panel)
{
    // The two UB_ULONG_MAX stand for no colour and no given position; the side 0 matters only if
    // the panel has a border layout.
    panel_anadePanelMovilEn(panel, NULL, FALSO, PNLMOVIL_ESTILO_AGARRE, UB_ULONG_MAX, 0, UB_ULONG_MAX, NULL);
}

void panel_anadePanelMovilConRelieve(Panel_t *panel)
{
    panel_anadePanelMovilEn(panel, NULL, FALSO, PNLMOVIL_ESTILO_RELIEVE, UB_ULONG_MAX, 0, UB_ULONG_MAX, NULL);
}

void panel_anadePanelMovilEnBorde(Panel_t *panel, ubulong lado)
{
    // The side has an effect only on a panel with a border layout; a percentage layout never
    // receives it.
    panel_anadePanelMovilEn(panel, NULL, FALSO, PNLMOVIL_ESTILO_AGARRE, UB_ULONG_MAX, lado, UB_ULONG_MAX, NULL);
}

void panel_anadePanelMovilEx(Panel_t *panel, ubulong estilo, ubulong color, ubulong pos, Componente_t **barra)
{
    // The position is for percentage layouts; under a border layout it must be UB_ULONG_MAX.
    panel_anadePanelMovilEn(panel, NULL, FALSO, estilo, color, 0, pos, barra);
}

void panel_anadePanelMovil_externo(Panel_t *panel, Panel_t *panel_movil)
{
    vst_assert_no_null(panel_movil);
    Componente_t *comp = panel_getComp(panel_movil);
    comp->tabStop = CIERTO;
    // The grip style is not drawn on a caller's own bar; it is passed because it is a movable
    // style, unlike the fixed one.
    panel_anadePanelMovilEn(panel, comp, CIERTO, PNLMOVIL_ESTILO_AGARRE, UB_ULONG_MAX, 0, UB_ULONG_MAX, NULL);
}

double panel_getPorcentajePanelMovil(const Panel_t *panel, ubulong numElemento)
{
    vst_assert_no_null(panel);
    vst_assert_no_null(panel->comp);
    // This function and the two below go straight to the percentage layout and check only for
    // NULL, so the panel must have been given that layout.
    return dispporc_getPorcentaje(panel->comp, numElemento);
}

void panel_cambiaPorcentajePanelMovil(Panel_t *panel, ubulong numElemento, double porcentaje, UBBOOL redisponer)
{
    vst_assert_no_null(panel);
    dispporc_setPorcentajeComprobado(panel_getComp(panel), numElemento, porcentaje, redisponer);
}

void panel_setGrabablePanelMovil(Panel_t *panel)
{
    vst_assert_no_null(panel);
    dispporc_setGrabable(panel_getComp(panel));
}
