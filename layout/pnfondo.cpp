/* Panel looks: flat bands, frames, curved and two-tone borders, a gradient
 * with a frame, a background image.
 *
 * A look keeps no record of its own: its values live in the panel (margins)
 * and its component (background colour), and the painter's datum holds the
 * panel's component and the look's parameters by value, freed with the
 * receiver. A look redraws its panel when the panel's size is set, since
 * what it draws depends on that size. */
#define VST_LUGAR "pnfondo (VESTROL.DLL)"
#include <vestrol/pnfondo.h>
#include "layout/pnfondo_int.h"
#include "core/vstassert.h"

#include <vestrol/datgraf.h>
#include <vestrol/evtcomp.h>
#include <vestrol/evtdibujo.h>
#include <vestrol/imagen.h>
#include <vestrol/panel.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/rcpdibujo.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>

#include <companions/ubixspy.h>

#include <cstdint>

/* Border painter styles. */
#define i_ESTILO_REDONDEADO 0u
// The painter's switch in i_pinta_borde knows this value and 0; any other style is an internal
// error there.
#define i_ESTILO_DOS_TONOS 2u

/* ---------------------------------------------------------------------------
 * Shared drawing steps
 * ------------------------------------------------------------------------- */

void pnfondo_rectangulo(const Componente_t *comp, ublong *x1, ublong *y1, ublong *x2, ublong *y2)
{
    // The position is read only because the getter delivers it together with the size. The
    // rectangle is relative to the component, so it starts at 0,0 and its far corner is the last
    // pixel inside: a size of 20 by 10 gives x2 = 19 and y2 = 9, and a size of zero gives -1.
    ublong x, y;
    ubulong ancho, alto;
    comp_getCoordenadas(comp, &x, &y, &ancho, &alto);
    /* x2 + 1 is drawn to: keep it a 32-bit signed value. */
    if (ancho > (ubulong)INT32_MAX)
        ancho = (ubulong)INT32_MAX;
    // With the limit applied, the largest y2 is INT32_MAX - 1, so the y2 + 1 used by the drawing
    // steps still fits.
    if (alto > (ubulong)INT32_MAX)
        alto = (ubulong)INT32_MAX;
    *x1 = 0;
    *y1 = 0;
    *x2 = (ublong)ancho - 1;
    *y2 = (ublong)alto - 1;
}

// Both corners are inside the outline. One is added to the far corner because the drawing call
// takes the end as the first pixel outside: x2 = 19 is passed as 20.
void pnfondo_dibuja_contorno(DatosGraficos_t *graf, ublong x1, ublong y1, ublong x2, ublong y2, ubulong color)
{
    datgraf_setTintaRGB(graf, color);
    datgraf_setFondoRGB(graf, color);
    datgraf_dibujaMarcoRectangulo(graf, x1, y1, x2 + 1, y2 + 1);
}

// Takes an inclusive far corner, as pnfondo_dibuja_contorno does, so the two can be called with
// the same rectangle.
void pnfondo_dibuja_relleno(DatosGraficos_t *graf, ubulong color, ublong x1, ublong y1, ublong x2, ublong y2)
{
    datgraf_dibujaRectanguloRelleno(graf, color, x1, y1, x2 + 1, y2 + 1);
}

// Unlike the two steps above, it passes the end point on unchanged. A caller that wants the last
// pixel drawn must pass x2 + 1 or y2 + 1 itself.
static void i_linea(DatosGraficos_t *graf, ubulong color, ublong x1, ublong y1, ublong x2, ublong y2)
{
    datgraf_setTintaRGB(graf, color);
    datgraf_dibujaLinea(graf, x1, y1, x2, y2);
}

// Each band is drawn as parallel one-pixel lines from its edge inwards; a width of 0 draws
// nothing. The order decides who owns the corners: the side bands cover the ends of the bottom
// band, and the top band, drawn last, covers the upper ends of the side bands. The context's line
// style and ink are left changed, so the painters save and restore it around this call.
void pnfondo_dibuja_bandas(DatosGraficos_t *graf, ublong x1, ublong y1, ublong x2, ublong y2,
                           unsigned short anchoIzquierda, ubulong colorIzquierda,
                           unsigned short anchoDerecha, ubulong colorDerecha,
                           unsigned short anchoSuperior, ubulong colorSuperior,
                           unsigned short anchoInferior, ubulong colorInferior)
{
    datgraf_setEstiloLinea(graf, 0, NULL);
    if (anchoInferior > 0) {
        datgraf_setTintaRGB(graf, colorInferior);
        // With y2 = 19 and a width of 3, the rows drawn are 19, 18 and 17.
        for (ublong i = 0; i < anchoInferior; i++)
            datgraf_dibujaLinea(graf, x1, y2 - i, x2 + 1, y2 - i);
    }
    if (anchoDerecha > 0) {
        datgraf_setTintaRGB(graf, colorDerecha);
        for (ublong i = 0; i < anchoDerecha; i++)
            datgraf_dibujaLinea(graf, x2 - i, y1, x2 - i, y2 + 1);
    }
    if (anchoIzquierda > 0) {
        datgraf_setTintaRGB(graf, colorIzquierda);
        for (ublong i = 0; i < anchoIzquierda; i++)
            datgraf_dibujaLinea(graf, x1 + i, y1, x1 + i, y2 + 1);
    }
    if (anchoSuperior > 0) {
        datgraf_setTintaRGB(graf, colorSuperior);
        for (ublong i = 0; i < anchoSuperior; i++)
            datgraf_dibujaLinea(graf, x1, y1 + i, x2 + 1, y1 + i);
    }
}

/* One-pixel bands: light on the left and top, dark on the right and bottom. */
static void i_bandas_simples(DatosGraficos_t *graf, ublong x1, ublong y1, ublong x2, ublong y2, ubulong claro,
                             ubulong oscuro)
{
    pnfondo_dibuja_bandas(graf, x1, y1, x2, y2, 1, claro, 1, oscuro, 1, claro, 1, oscuro);
}

// Pixels a frame kind takes on each side. It must be kept in step with pnfondo_dibuja_marco: the
// kinds that draw a second ring one pixel further in (3, 4 and 10) need 2, and the other drawn
// kinds need 1, even those that draw only one or two sides. Both functions accept 0 to 10.
static ubulong i_ancho_marco(ubulong tipoMarco)
{
    switch (tipoMarco) {
    case 0:
        return 0;
    case 1:
    case 2:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        return 1;
    case 3:
    case 4:
    case 10:
        return 2;
    default:
        vst_default_error();
        return 0;
    }
}

// Draws over whatever is already in the rectangle, touching only its edges. Colours are asked of
// the palette at every call, so they are not stored with the look.
void pnfondo_dibuja_marco(DatosGraficos_t *graf, ubulong tipoMarco, ublong x1, ublong y1, ublong x2, ublong y2)
{
    const ubulong gris = pnpaleta_color_rgbc_tema_borde(0x939393);
    const ubulong blanco = pnpaleta_color_rgbc_tema_borde(0xF0F0F0);
    switch (tipoMarco) {
    case 0:
        break;
    case 1:
        pnfondo_dibuja_contorno(graf, x1, y1, x2, y2, pnpaleta_color_rgbe_tema_borde(17));
        break;
    case 2:
        pnfondo_dibuja_contorno(graf, x1, y1, x2, y2, pnpaleta_color_rgbe_tema_borde(4));
        break;
    case 3:
        pnfondo_dibuja_contorno(graf, x1, y1, x2, y2, pnpaleta_color_rgbe_tema_borde(4));
        // The inner ring is the same rectangle shrunk by one pixel on each side, which is why
        // i_ancho_marco gives 2 for this kind.
        pnfondo_dibuja_contorno(graf, x1 + 1, y1 + 1, x2 - 1, y2 - 1, pnpaleta_color_rgbe_tema_borde(144));
        break;
    case 4:
        pnfondo_dibuja_contorno(graf, x1, y1, x2, y2, pnpaleta_color_rgbe_tema_borde(5));
        pnfondo_dibuja_contorno(graf, x1 + 1, y1 + 1, x2 - 1, y2 - 1,
                                pnpaleta_color_rgbc_tema_lighten(pnpaleta_color_rgbe_tema_fondo_panel(), 0.1));
        break;
    case 5:
        i_bandas_simples(graf, x1, y1, x2, y2, blanco, gris);
        break;
    case 6:
        // Only the bottom edge is drawn.
        i_linea(graf, gris, x1, y2, x2 + 1, y2);
        break;
    case 7:
        i_linea(graf, gris, x2, y1, x2, y2 + 1);
        i_linea(graf, gris, x1, y2, x2 + 1, y2);
        break;
    case 8:
        // The right edge is a darker grey than the bottom one. The bottom line is drawn second and
        // reaches x2, so the shared corner pixel takes the plain grey.
        i_linea(graf, pnpaleta_color_rgbc_tema_lighten(gris, -0.2), x2, y1, x2, y2 + 1);
        i_linea(graf, gris, x1, y2, x2 + 1, y2);
        break;
    case 9:
        i_bandas_simples(graf, x1, y1, x2, y2, gris, blanco);
        break;
    case 10:
        // The outer ring has gris on the left and top and blanco on the right and bottom; the
        // inner ring swaps them, so on each side the two colours lie next to each other.
        i_bandas_simples(graf, x1, y1, x2, y2, gris, blanco);
        i_bandas_simples(graf, x1 + 1, y1 + 1, x2 - 1, y2 - 1, blanco, gris);
        break;
    default:
        vst_default_error();
    }
}

// Receiver shared by the size and child-placed events. It needs no datum of its own because the
// event says which component to draw, and it insists on being registered with NULL.
static void i_redibuja(EventoComp_t *evt, void *dato)
{
    vst_assert(dato == NULL);
    comp_dibuja(evtcomp_getComponente(evt));
}

// Kept apart from pnfondo_instala_pintor so that a look that sets its own drawing receiver, as the
// background image does, can still ask for the redraw.
void pnfondo_anade_redibujo_al_cambiar_dimension(Componente_t *comp)
{
    comp_anadeReceptorComp(comp, rcpcomp_creaConDato(EVTCOMP_DIMENSION, i_redibuja, NULL));
}

// The receiver takes over dato and hands it to the painter at each paint. It must therefore be a
// heap record made for this look, never a local variable or a record shared between components.
void pnfondo_instala_pintor(Componente_t *comp, rcpdibujo_dibujar_t pintor, void *dato, UBBOOL rellenaTodoElFondo)
{
    comp_setReceptorDibujo(comp, rcpdibujo_creaConDato(pintor, dato, rellenaTodoElFondo));
    pnfondo_anade_redibujo_al_cambiar_dimension(comp);
}

// The range is checked before narrowing, because the cast alone would silently drop the high bits:
// 65537 would become 1.
unsigned short pnfondo_a_unsigned_short(ubulong valor)
{
    vst_assert(valor <= UB_USHRT_MAX);
    return (unsigned short)valor;
}

/* ---------------------------------------------------------------------------
 * Flat look
 * ------------------------------------------------------------------------- */

struct i_bandas_t {
    // Not owned. The painter needs it to ask for the current size at each paint.
    Componente_t *comp;
    unsigned short anchoIzquierda, anchoDerecha, anchoSuperior, anchoInferior;
    ubulong colorIzquierda, colorDerecha, colorSuperior, colorInferior;
};

// The rectangle is worked out anew at each paint, so the bands follow the panel's size without the
// record being updated.
static void i_pinta_bandas(EventoDibujo_t *evt, void *dato)
{
    const i_bandas_t *bandas = (const i_bandas_t *)dato;
    vst_assert_no_null(bandas);
    DatosGraficos_t *graf = evtdibujo_getDatosGraficos(evt);
    ublong x1, y1, x2, y2;
    pnfondo_rectangulo(bandas->comp, &x1, &y1, &x2, &y2);
    datgraf_guardar(graf);
    pnfondo_dibuja_bandas(graf, x1, y1, x2, y2, bandas->anchoIzquierda, bandas->colorIzquierda,
                          bandas->anchoDerecha, bandas->colorDerecha, bandas->anchoSuperior, bandas->colorSuperior,
                          bandas->anchoInferior, bandas->colorInferior);
    datgraf_reponer(graf);
}

// Each side's margin and band are added to give the panel's margin, so the contents start inside
// the band: a margin of 8 and a band of 1 give 9. The colours arrive ready to use and are stored
// as they are. No painter is installed if the four bands are all 0 wide.
void pnfondo_set_apariencia_panel_plano_ex(
        Panel_t *panel, ubulong colorFondo,
        unsigned short margenIzquierdo, unsigned short anchoBandaIzquierda, ubulong colorBandaIzquierda,
        unsigned short margenDerecho, unsigned short anchoBandaDerecha, ubulong colorBandaDerecha,
        unsigned short margenSuperior, unsigned short anchoBandaSuperior, ubulong colorBandaSuperior,
        unsigned short margenInferior, unsigned short anchoBandaInferior, ubulong colorBandaInferior)
{
    Componente_t *comp = panel_getComp(panel);
    /* The panel refuses margins of 500 or more; the sums are checked first
     * so a refused look changes nothing. */
    vst_assert((ubulong)margenIzquierdo + anchoBandaIzquierda < PANEL_MARGEN_LIMITE);
    vst_assert((ubulong)margenDerecho + anchoBandaDerecha < PANEL_MARGEN_LIMITE);
    vst_assert((ubulong)margenSuperior + anchoBandaSuperior < PANEL_MARGEN_LIMITE);
    vst_assert((ubulong)margenInferior + anchoBandaInferior < PANEL_MARGEN_LIMITE);
    // Transparent is set first, so that a colour left by an earlier look does not survive when
    // colorFondo is UB_ULONG_MAX, the value that stands for no background colour.
    comp_setColorFondoTransparente(comp);
    if (colorFondo < UB_ULONG_MAX)
        comp_setColorFondo(comp, colorFondo);
    panel_setMargen(panel, (ubulong)margenIzquierdo + anchoBandaIzquierda, (ubulong)margenDerecho + anchoBandaDerecha);
    panel_setMargenVertical(panel, (ubulong)margenSuperior + anchoBandaSuperior,
                            (ubulong)margenInferior + anchoBandaInferior);
    // The sum is made in ubulong and each term has already been checked against the margin limit,
    // so it cannot wrap round to 0.
    if ((ubulong)anchoBandaIzquierda + anchoBandaDerecha + anchoBandaSuperior + anchoBandaInferior > 0) {
        i_bandas_t *bandas = UBIXSPY_MALLOC(i_bandas_t);
        bandas->comp = comp;
        bandas->anchoIzquierda = anchoBandaIzquierda;
        bandas->anchoDerecha = anchoBandaDerecha;
        bandas->anchoSuperior = anchoBandaSuperior;
        bandas->anchoInferior = anchoBandaInferior;
        bandas->colorIzquierda = colorBandaIzquierda;
        bandas->colorDerecha = colorBandaDerecha;
        bandas->colorSuperior = colorBandaSuperior;
        bandas->colorInferior = colorBandaInferior;
        pnfondo_instala_pintor(comp, i_pinta_bandas, bandas, CIERTO);
    }
}

// The same margin, band width and band colour on the four sides.
void pnfondo_set_apariencia_panel_plano(Panel_t *panel, unsigned short margen, unsigned short anchoBanda,
                                        ubulong colorFondo, ubulong colorBanda)
{
    pnfondo_set_apariencia_panel_plano_ex(panel, colorFondo, margen, anchoBanda, colorBanda, margen, anchoBanda,
                                          colorBanda, margen, anchoBanda, colorBanda, margen, anchoBanda, colorBanda);
}

/* A flat look on a theme background with a band 20 % darker than it. */
static void i_plano_con_fondo(Panel_t *panel, pnpaleta_color_t idFondo)
{
    // The band colour is derived from the background actually obtained from the theme, not from
    // the palette index, so the two keep their relation whatever colour the theme gives.
    const ubulong fondo = pnpaleta_color_rgbe_tema_fondo(idFondo);
    pnfondo_set_apariencia_panel_plano(panel, pnpaleta_tamano(1), 1, fondo,
                                       pnpaleta_color_rgbc_tema_lighten(pnpaleta_color_rgbc_tema_borde(fondo), -0.2));
}

// This look and the others built on i_plano_con_fondo differ only in the palette index of the
// background; margin size 1 and the one-pixel band are decided there.
void pnfondo_set_apariencia_panel_aviso(Panel_t *panel)
{
    i_plano_con_fondo(panel, 131);
}

void pnfondo_set_apariencia_panel_blanco(Panel_t *panel)
{
    i_plano_con_fondo(panel, 144);
}

void pnfondo_set_apariencia_panel_error(Panel_t *panel)
{
    i_plano_con_fondo(panel, 130);
}

void pnfondo_set_apariencia_panel_nota(Panel_t *panel)
{
    i_plano_con_fondo(panel, 132);
}

// Shares the note look entirely, so a change to that one shows here too.
void pnfondo_set_apariencia_panel_tooltip(Panel_t *panel)
{
    pnfondo_set_apariencia_panel_nota(panel);
}

void pnfondo_set_apariencia_panel_patrocinio(Panel_t *panel)
{
    i_plano_con_fondo(panel, 95);
}

// Does not use i_plano_con_fondo because the band has its own palette entry instead of a shade of
// the background, and the margin is size 0.
void pnfondo_set_apariencia_panel_ficha(Panel_t *panel)
{
    pnfondo_set_apariencia_panel_plano(panel, pnpaleta_tamano(0), 1, pnpaleta_color_rgbe_tema_fondo(51),
                                       pnpaleta_color_rgbe_tema_borde(52));
}

// The band width is 0, so this look amounts to a background colour and margins: the band colour
// passed is never drawn and no painter is installed.
void pnfondo_set_apariencia_panel_info_progreso(Panel_t *panel)
{
    pnfondo_set_apariencia_panel_plano(panel, pnpaleta_tamano(1), 0, pnpaleta_color_rgbe_tema_fondo(56),
                                       pnpaleta_color_rgbc_tema_borde(0x000000));
}

/* ---------------------------------------------------------------------------
 * Frame
 * ------------------------------------------------------------------------- */

struct i_marco_t {
    Componente_t *comp;
    // The kind is kept, not its colours: pnfondo_dibuja_marco looks those up at each paint.
    ubulong tipoMarco;
};

static void i_pinta_marco(EventoDibujo_t *evt, void *dato)
{
    const i_marco_t *marco = (const i_marco_t *)dato;
    vst_assert_no_null(marco);
    DatosGraficos_t *graf = evtdibujo_getDatosGraficos(evt);
    ublong x1, y1, x2, y2;
    pnfondo_rectangulo(marco->comp, &x1, &y1, &x2, &y2);
    datgraf_guardar(graf);
    pnfondo_dibuja_marco(graf, marco->tipoMarco, x1, y1, x2, y2);
    datgraf_reponer(graf);
}

// Reserves the frame's width in the panel before installing the painter, so that the contents do
// not lie under the frame.
void pnfondo_set_tipo_marco(Panel_t *panel, ubulong tipoMarco)
{
    Componente_t *comp = panel_getComp(panel);
    ubulong ancho = i_ancho_marco(tipoMarco);
    // Kind 0 leaves the panel exactly as it was, including a look set earlier; it does not remove
    // a frame.
    if (ancho == 0)
        return;
    panel_setMarco(panel, ancho);
    i_marco_t *marco = UBIXSPY_MALLOC(i_marco_t);
    marco->comp = comp;
    marco->tipoMarco = tipoMarco;
    // The painter is registered as not filling the whole background, since it draws only edges.
    // For the same reason the component is made opaque when it has no background colour of its
    // own.
    pnfondo_instala_pintor(comp, i_pinta_marco, marco, FALSO);
    if (comp_getColorFondo(comp, NULL) == FALSO)
        comp_setColorFondoOpaco(comp);
}

/* ---------------------------------------------------------------------------
 * Curved and two-tone borders
 * ------------------------------------------------------------------------- */

struct i_borde_t {
    Componente_t *comp;
    ubulong color;
    // A corner marked CIERTO is drawn curved; FALSO makes the two edges meet in a square corner.
    // i_instala_borde sets all four to CIERTO.
    UBBOOL abajoIzquierda, abajoDerecha, arribaDerecha, arribaIzquierda;
    ubulong estilo;
};

/* The corner pixel one step inward of (xc, yc), with its two neighbours on
 * the edges when three pixels are asked for. */
static void i_esquina(DatosGraficos_t *graf, ublong xc, ublong yc, ublong dx, ublong dy, UBBOOL tresPixels)
{
    // dx and dy are 1 or -1 and point towards the inside. For the bottom right corner (19, 19)
    // with -1, -1 the pixel is (18, 18), and the two neighbours are (19, 18) and (18, 19).
    datgraf_dibujaPunto(graf, xc + dx, yc + dy);
    if (tresPixels == CIERTO) {
        datgraf_dibujaPunto(graf, xc, yc + dy);
        datgraf_dibujaPunto(graf, xc + dx, yc);
    }
}

// Outline whose edges stop short of each curved corner, with i_esquina filling the step. colorA is
// used for the bottom and right edges, colorB for the top and left ones. The context is left with
// another line style and ink, so the caller has to save and restore it.
static void i_contorno_curvo(DatosGraficos_t *graf, ublong x1, ublong y1, ublong x2, ublong y2, ubulong colorA,
                             ubulong colorB, UBBOOL abajoIzquierda, UBBOOL abajoDerecha, UBBOOL arribaDerecha,
                             UBBOOL arribaIzquierda, UBBOOL tresPixels)
{
    datgraf_setEstiloLinea(graf, 0, NULL);

    datgraf_setTintaRGB(graf, colorA);
    // With x1 = 0, x2 = 19 and both lower corners curved, the line runs from 2 to 18 and its last
    // pixel is 17, leaving two pixels free at each end. A square corner uses x1 or x2 + 1 and so
    // reaches the edge.
    datgraf_dibujaLinea(graf, abajoIzquierda == CIERTO ? x1 + 2 : x1, y2, abajoDerecha == CIERTO ? x2 - 1 : x2 + 1, y2);
    if (abajoDerecha == CIERTO)
        i_esquina(graf, x2, y2, -1, -1, tresPixels);
    datgraf_dibujaLinea(graf, x2, arribaDerecha == CIERTO ? y1 + 2 : y1, x2, abajoDerecha == CIERTO ? y2 - 1 : y2 + 1);
    // The upper right corner is drawn before the ink changes, so it belongs to the bottom and
    // right colour.
    if (arribaDerecha == CIERTO)
        i_esquina(graf, x2, y1, -1, 1, tresPixels);

    datgraf_setTintaRGB(graf, colorB);
    datgraf_dibujaLinea(graf, arribaIzquierda == CIERTO ? x1 + 2 : x1, y1, arribaDerecha == CIERTO ? x2 - 1 : x2 + 1,
                        y1);
    if (arribaIzquierda == CIERTO)
        i_esquina(graf, x1, y1, 1, 1, tresPixels);
    datgraf_dibujaLinea(graf, x1, arribaIzquierda == CIERTO ? y1 + 2 : y1, x1,
                        abajoIzquierda == CIERTO ? y2 - 1 : y2 + 1);

    // The ink is colorB by now, and the lower left corner goes with the bottom edge, so colorA has
    // to be set again.
    datgraf_setTintaRGB(graf, colorA);
    if (abajoIzquierda == CIERTO)
        i_esquina(graf, x1, y2, 1, -1, tresPixels);
}

// Draws the fill first and the outline over it. The shades are derived from the stored colour at
// each paint; only that base colour is kept in the record.
static void i_pinta_borde(EventoDibujo_t *evt, void *dato)
{
    const i_borde_t *borde = (const i_borde_t *)dato;
    vst_assert_no_null(borde);
    DatosGraficos_t *graf = evtdibujo_getDatosGraficos(evt);
    ublong x1, y1, x2, y2;
    pnfondo_rectangulo(borde->comp, &x1, &y1, &x2, &y2);
    datgraf_guardar(graf);
    switch (borde->estilo) {
    case i_ESTILO_REDONDEADO:
        pnfondo_dibuja_relleno(graf, borde->color, x1, y1, x2, y2);
        // The gradient ends at y2 - 1, over a flat fill that covers the whole rectangle down to
        // y2.
        datgraf_dibujaRectanguloGradienteVertical(graf, x1, y1, x2, y2 - 1, borde->color, 0.35, 0.7, CIERTO, CIERTO,
                                                  10, 0.25, 0.15, CIERTO, FALSO, 10);
        i_contorno_curvo(graf, x1, y1, x2, y2, pnpaleta_color_rgbc_tema_borde(0x5A8FA0),
                         pnpaleta_color_rgbc_tema_borde(0xD7D7D7), borde->abajoIzquierda, borde->abajoDerecha,
                         borde->arribaDerecha, borde->arribaIzquierda, FALSO);
        break;
    case i_ESTILO_DOS_TONOS: {
        const ubulong claro = pnpaleta_color_rgbc_tema_lighten(borde->color, 0.03);
        const ubulong oscuro = pnpaleta_color_rgbc_tema_lighten(borde->color, -0.01);
        // y1 is 0 here, so this is the middle row. For a height of 21, y2 is 20 and ym is 10. Both
        // fills include row ym and the darker one is drawn second, so the light tone stays on rows
        // 1 to 9 and the dark one takes 10 to 19.
        const ublong ym = y1 + y2 / 2;
        pnfondo_dibuja_relleno(graf, claro, x1 + 1, y1 + 1, x2 - 1, ym);
        pnfondo_dibuja_relleno(graf, oscuro, x1 + 1, ym, x2 - 1, y2 - 1);
        const ubulong exterior = pnpaleta_color_rgbc_tema_lighten(borde->color, -0.75);
        i_contorno_curvo(graf, x1, y1, x2, y2, exterior, exterior, borde->abajoIzquierda, borde->abajoDerecha,
                         borde->arribaDerecha, borde->arribaIzquierda, FALSO);
        const ubulong interior = pnpaleta_color_rgbc_tema_borde(0xDCDCDC);
        // Three-pixel corners close the gap between the two outlines. With x1 = y1 = 0, the outer
        // corner pixel is (1, 1) and the inner top line starts at (3, 1); the neighbour (2, 1)
        // joins them, where one pixel at (2, 2) would let the fill show through.
        i_contorno_curvo(graf, x1 + 1, y1 + 1, x2 - 1, y2 - 1, interior, interior, borde->abajoIzquierda,
                         borde->abajoDerecha, borde->arribaDerecha, borde->arribaIzquierda, CIERTO);
        break;
    }
    default:
        vst_default_error();
    }
    datgraf_reponer(graf);
}

// The component's own background is made transparent because the painter covers the whole area.
// Margins are not touched, so the caller chooses how far the contents stay from the border.
static void i_instala_borde(Panel_t *panel, ubulong color, ubulong estilo)
{
    Componente_t *comp = panel_getComp(panel);
    comp_setColorFondoTransparente(comp);
    i_borde_t *borde = UBIXSPY_MALLOC(i_borde_t);
    borde->comp = comp;
    borde->color = color;
    borde->abajoIzquierda = CIERTO;
    borde->abajoDerecha = CIERTO;
    borde->arribaDerecha = CIERTO;
    borde->arribaIzquierda = CIERTO;
    borde->estilo = estilo;
    pnfondo_instala_pintor(comp, i_pinta_borde, borde, CIERTO);
}

void pnfondo_set_borde_redondeado_panel(Panel_t *panel, ubulong color)
{
    i_instala_borde(panel, color, i_ESTILO_REDONDEADO);
}

void pnfondo_set_borde_dos_tonos_panel(Panel_t *panel, ubulong color)
{
    i_instala_borde(panel, color, i_ESTILO_DOS_TONOS);
}

/* ---------------------------------------------------------------------------
 * Gradient with a frame
 * ------------------------------------------------------------------------- */

struct i_cilindro_t {
    Componente_t *comp;
    // UB_ULONG_MAX means that the colour is looked up at each paint instead of being fixed here.
    ubulong color;
    // The Sup values describe the upper part of the gradient and the Inf ones below describe the
    // lower part. They are passed to the drawing call as given, with no range check here.
    double margenSup, caidaSup;
    UBBOOL cuadraticoSup, aclararSup;
    unsigned short maximoSup;
    double margenInf, caidaInf;
    UBBOOL cuadraticoInf, aclararInf;
    unsigned short maximoInf;
    ubulong tipoMarco;
};

static void i_pinta_cilindro(EventoDibujo_t *evt, void *dato)
{
    const i_cilindro_t *cilindro = (const i_cilindro_t *)dato;
    vst_assert_no_null(cilindro);
    DatosGraficos_t *graf = evtdibujo_getDatosGraficos(evt);
    ublong x1, y1, x2, y2;
    pnfondo_rectangulo(cilindro->comp, &x1, &y1, &x2, &y2);
    datgraf_guardar(graf);
    ubulong color = cilindro->color;
    // The colour found goes into a local variable and the record keeps UB_ULONG_MAX, so a
    // background changed later is picked up at the next paint. If no background colour is found,
    // the theme's panel background is used.
    if (color == UB_ULONG_MAX && comp_getColorFondoRecursivamente(cilindro->comp, &color, NULL) == FALSO)
        color = pnpaleta_color_rgbe_tema_fondo_panel();
    datgraf_dibujaRectanguloGradienteVertical(graf, x1, y1, x2, y2, color, cilindro->margenSup, cilindro->caidaSup,
                                              cilindro->cuadraticoSup, cilindro->aclararSup, cilindro->maximoSup,
                                              cilindro->margenInf, cilindro->caidaInf, cilindro->cuadraticoInf,
                                              cilindro->aclararInf, cilindro->maximoInf);
    // The frame comes after the gradient, which would otherwise cover it.
    pnfondo_dibuja_marco(graf, cilindro->tipoMarco, x1, y1, x2, y2);
    datgraf_reponer(graf);
}

// Works on any component, not only on a panel, so it reserves no margin for the frame: the frame
// is drawn over the outer pixels of the gradient.
void pnfondo_set_apariencia_cilindro(
        Componente_t *comp, ubulong color,
        double porc_margen_difuminar_sup, double porc_caida_difuminado_sup, UBBOOL cuadratico_sup,
        UBBOOL aclarar_sup, unsigned short maximo_sup,
        double porc_margen_difuminar_inf, double porc_caida_difuminado_inf, UBBOOL cuadratico_inf,
        UBBOOL aclarar_inf, unsigned short maximo_inf, ubulong tipoMarco)
{
    vst_assert_no_null(comp);
    /* A kind out of range is refused now rather than at every paint. */
    i_ancho_marco(tipoMarco);
    comp_setColorFondoTransparente(comp);
    i_cilindro_t *cilindro = UBIXSPY_MALLOC(i_cilindro_t);
    cilindro->comp = comp;
    cilindro->color = color;
    cilindro->margenSup = porc_margen_difuminar_sup;
    cilindro->caidaSup = porc_caida_difuminado_sup;
    cilindro->cuadraticoSup = cuadratico_sup;
    cilindro->aclararSup = aclarar_sup;
    cilindro->maximoSup = maximo_sup;
    cilindro->margenInf = porc_margen_difuminar_inf;
    cilindro->caidaInf = porc_caida_difuminado_inf;
    cilindro->cuadraticoInf = cuadratico_inf;
    cilindro->aclararInf = aclarar_inf;
    cilindro->maximoInf = maximo_inf;
    cilindro->tipoMarco = tipoMarco;
    comp_setReceptorDibujo(comp, rcpdibujo_creaConDato(i_pinta_cilindro, cilindro, CIERTO));
}

/* ---------------------------------------------------------------------------
 * Background image
 * ------------------------------------------------------------------------- */

struct i_imagen_fondo_t {
    Componente_t *comp;
    // Not freed with this record. The component destroys it, as arranged in
    // pnfondo_set_imagen_de_fondo.
    Imagen_t *imagen;
};

// Asks for the size at each paint and draws the image into the whole area from 0,0. Here the width
// and height themselves are passed, not the last pixel inside.
static void i_pinta_imagen_fondo(EventoDibujo_t *evt, void *dato)
{
    const i_imagen_fondo_t *fondo = (const i_imagen_fondo_t *)dato;
    vst_assert_no_null(fondo);
    ublong x, y;
    ubulong ancho, alto;
    comp_getCoordenadas(fondo->comp, &x, &y, &ancho, &alto);
    datgraf_dibujaImagenLlenaCuadro_conAlineacion(evtdibujo_getDatosGraficos(evt), fondo->imagen, 0, 0,
                                                  (ublong)ancho, (ublong)alto, CIERTO, FALSO, CIERTO, FALSO);
}

// Gives imagen_destruye the void ** signature that comp_destruyeDato expects.
static void i_destruye_imagen(void **imagen)
{
    imagen_destruye((Imagen_t **)imagen);
}

// The panel's component takes over the image, so the caller must not destroy it or give it to a
// second panel. The image is checked before anything in the component is changed.
void pnfondo_set_imagen_de_fondo(Panel_t *panel, Imagen_t *imagen)
{
    Componente_t *comp = panel_getComp(panel);
    vst_assert_no_null(imagen);
    comp_setColorFondoTransparente(comp);
    i_imagen_fondo_t *fondo = UBIXSPY_MALLOC(i_imagen_fondo_t);
    fondo->comp = comp;
    fondo->imagen = imagen;
    comp_setReceptorDibujo(comp, rcpdibujo_creaConDato(i_pinta_imagen_fondo, fondo, CIERTO));
    // Ties the image's life to the component. The drawing record holds only a pointer to it, so
    // freeing that record alone would leave the image behind.
    comp_destruyeDato(comp, "struct Imagen_t *", imagen, i_destruye_imagen);
    pnfondo_anade_redibujo_al_cambiar_dimension(comp);
    // Besides size changes, the placing of a child also redraws the component, through the same
    // receiver function.
    comp_anadeReceptorComp(comp, rcpcomp_creaConDato(EVTCOMP_HIJO_COLOCADO, i_redibuja, NULL));
}
