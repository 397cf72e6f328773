/* Image areas and background images.
 *
 * The image is the component's icon; the settings of how it is drawn travel
 * in the datum of the paint receiver installed here, which replaces the
 * component's paint receiver and goes with it. The painter reads the icon at
 * each paint, so a new icon shows at the next redraw. */
#define VST_LUGAR "areaimg (VESTROL.DLL)"
#include <vestrol/areaimg.h>
#include "core/vstassert.h"
#include "graphics/imagen.h"

#include <vestrol/areadib.h>
#include <vestrol/datgraf.h>
#include <vestrol/evtdibujo.h>
#include <vestrol/imagen.h>
#include <vestrol/panel.h>
#include <vestrol/rcpdibujo.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>

#include <companions/ubixspy.h>

#include <algorithm>
#include <climits>
#include <cstdint>

/* The paint receiver's datum. */
struct i_ajustes_t {
    // Borrowed, not owned: this is the component the receiver is installed on, and i_dibuja asks
    // it for both the icon and the children.
    Componente_t *comp;
    // Read only on the path that fits the icon in a box; with rellenar set it has no effect.
    unsigned short escalar;
    unsigned short proporciones;
    // Chooses the painting path in i_dibuja: FALSO fits the icon in the device's limits, another
    // value covers the larger of those limits and the children's box.
    unsigned short rellenar;
    // arriba and derecha reach the device only when rellenar is set.
    unsigned short arriba;
    unsigned short derecha;
};

// Clamps only the top end. The values passed in are maxima that include a ublong, so they cannot
// lie below what the type holds.
static ublong i_coordenada(int64_t valor)
{
    return valor > (int64_t)UB_LONG_MAX ? UB_LONG_MAX : (ublong)valor;
}

/* The box the children reach: the smallest left and top to the largest
 * right and bottom (0 x 0 without children). */
static void i_extension_hijos(const Componente_t *comp, int64_t *ancho, int64_t *alto)
{
    // The limits start inverted so that the first child replaces all four. minx left at INT64_MAX
    // doubles as the mark that no child was counted.
    int64_t minx = INT64_MAX, miny = INT64_MAX, maxx = INT64_MIN, maxy = INT64_MIN;
    ubulong num = comp->hijos != NULL ? comp_getNumHijos(comp) : 0;
    for (ubulong i = 0; i < num; i++) {
        const Componente_t *hijo = comp_getHijo(comp, i);
        if (hijo == NULL)
            continue;
        ublong x, y;
        ubulong w, h;
        comp_getCoordenadas(hijo, &x, &y, &w, &h);
        minx = std::min<int64_t>(minx, x);
        miny = std::min<int64_t>(miny, y);
        // Widened before adding, since position plus size may not fit a ublong. Children at x 10
        // with width 100 and x 50 with width 200 give minx 10 and maxx 250, so a width of 240.
        maxx = std::max<int64_t>(maxx, (int64_t)x + w);
        maxy = std::max<int64_t>(maxy, (int64_t)y + h);
    }
    // Also reached when the list holds nothing but null children.
    if (minx == INT64_MAX) {
        *ancho = 0;
        *alto = 0;
        return;
    }
    int64_t maxx_loc = maxx, minx_loc = minx, maxy_loc = maxy, miny_loc = miny;
    vst_assert(maxx_loc >= minx_loc);
    vst_assert(maxy_loc >= miny_loc);
    *ancho = maxx_loc - minx_loc;
    *alto = maxy_loc - miny_loc;
}

// Paint callback. It takes the device's limits, then either fits the icon in that box or lays it
// from 0, 0 over an area that may be larger than the box.
static void i_dibuja(EventoDibujo_t *evt, void *dato)
{
    const i_ajustes_t *ajustes = static_cast<const i_ajustes_t *>(dato);
    vst_assert_no_null(ajustes);
    Imagen_t *icono = comp_getIcono(ajustes->comp);
    // A normal state, not an error: areaimg_crea_con_borrado_de_fondo installs this painter with
    // no image, and nothing is drawn until one is set.
    if (icono == NULL)
        return;
    DatosGraficos_t *graf = evtdibujo_getDatosGraficos(evt);
    ublong x, y, ancho, alto;
    datgraf_getLimites(graf, &x, &y, &ancho, &alto);
    if (ajustes->rellenar == FALSO) {
        datgraf_dibujaImagenenEnCuadro(graf, icono, x, y, ancho, alto, ajustes->escalar, ajustes->proporciones, 1);
        return;
    }
    int64_t anchoHijos, altoHijos;
    i_extension_hijos(ajustes->comp, &anchoHijos, &altoHijos);
    // Width and height are chosen separately: limits of 300 x 200 with a children's box of 240 x
    // 500 give 300 x 500. The origin is 0, 0 and not the x, y of the limits.
    datgraf_dibujaImagenLlenaCuadro_conAlineacion(graf, icono, 0, 0, i_coordenada(std::max<int64_t>(ancho, anchoHijos)),
                                                   i_coordenada(std::max<int64_t>(alto, altoHijos)),
                                                   ajustes->proporciones, FALSO, ajustes->arriba, ajustes->derecha);
}

/* Whether a drawing area under the image loses its own background. */
static UBBOOL i_quita_fondo(const Imagen_t *imagen, UBBOOL borrarFondo)
{
    // The explicit request is tested before the image, so it also works with a null one.
    if (borrarFondo == CIERTO)
        return CIERTO;
    if (imagen == NULL)
        return FALSO;
    switch (imagen_get_tipo(imagen)) {
    // Icons, cursors and metafiles can leave pixels unpainted, so what lies behind them may show
    // whatever their colour settings.
    case IMAGEN_ICO:
    case IMAGEN_CUR:
    case IMAGEN_WMF:
    case IMAGEN_EMF:
        return CIERTO;
    // For these formats the transparent colour alone decides.
    case IMAGEN_BMP:
    case IMAGEN_JPG:
    case IMAGEN_PCX:
    case IMAGEN_PNG:
        return imagen->colorTransparente != IMAGEN_SIN_COLOR_TRANSPARENTE ? CIERTO : FALSO;
    default:
        vst_default_error();
        return FALSO;
    }
}

// Common last step of the creators and of the background setters: it sets the icon, adjusts border
// and background, and installs the painter with its settings.
static void i_instala(Componente_t *comp, Imagen_t *imagen, UBBOOL escalar, UBBOOL proporciones, UBBOOL rellenar,
                      UBBOOL arriba, UBBOOL derecha, UBBOOL borrarFondo)
{
    vst_assert_no_null(comp);
    UBBOOL quitaFondo = i_quita_fondo(imagen, borrarFondo);
    comp_setIcono(comp, imagen);
    /* The border is read when the window is made: an open component keeps its own. */
    if (comp->creado == FALSO)
        comp_setBorde(comp, FALSO);
    // Only an IT_AREADIB is asked for its drawing area; on another kind of component quitaFondo
    // has no effect.
    if (quitaFondo == CIERTO && comp->tipo == IT_AREADIB)
        areadib_sinColorDeFondo(areadib_getAreaDibujo(comp));
    i_ajustes_t *ajustes = UBIXSPY_MALLOC(i_ajustes_t);
    ajustes->comp = comp;
    ajustes->escalar = escalar;
    ajustes->proporciones = proporciones;
    ajustes->rellenar = rellenar;
    ajustes->arriba = arriba;
    ajustes->derecha = derecha;
    // i_dibuja casts its datum back to i_ajustes_t without a check, so the callback and the type
    // allocated above must change together.
    comp_setReceptorDibujo(comp, rcpdibujo_creaConDato(i_dibuja, ajustes, FALSO));
}

// Both sides must be at least 3: a size of 2 x 50 fails the assertion.
static void i_tamanyo_dado(ubulong anchoPreferido, ubulong altoPreferido)
{
    vst_assert(anchoPreferido > 2 && altoPreferido > 2);
}

/* The area's size: the image's unless the size is given. */
static void i_tamanyo(const Imagen_t *imagen, UBBOOL dado, UBBOOL comprobar, ubulong ancho, ubulong alto,
                      ubulong *anchoArea, ubulong *altoArea)
{
    // Without an image the given size is used even when dado is FALSO. comprobar matters only for
    // a given size; the image's own is not checked.
    if (dado == FALSO && imagen != NULL) {
        imagen_getDimension(imagen, anchoArea, altoArea);
        return;
    }
    if (comprobar == CIERTO)
        i_tamanyo_dado(ancho, alto);
    *anchoArea = ancho;
    *altoArea = alto;
}

// Builds the drawing area and hands it to i_instala. The areas made here are never aligned to the
// top or right; only the panel functions ask for that.
static Componente_t *i_crea(const char *id, Imagen_t *imagen, UBBOOL redimensionable, UBBOOL conDisposicion,
                            ubulong ancho, ubulong alto, UBBOOL escalar, UBBOOL proporciones, UBBOOL rellenar,
                            UBBOOL borrarFondo)
{
    Componente_t *comp = conDisposicion == CIERTO ? areadib_creaConDisposicion(id, ancho, alto)
                                                  : areadib_crea(id, ancho, alto);
    // A resizable area may shrink below its preferred size, so it gets a floor, the same constant
    // in both arguments.
    if (redimensionable == CIERTO)
        areadib_setAnchoMinimo(areadib_getAreaDibujo(comp), AREAIMG_MINIMO_REDIMENSIONABLE,
                               AREAIMG_MINIMO_REDIMENSIONABLE);
    i_instala(comp, imagen, escalar, proporciones, rellenar, FALSO, FALSO, borrarFondo);
    return comp;
}

// The area takes the image's size, so a 64 x 48 image gives a 64 x 48 area and scaling stays off.
// The image is required because the size comes from it.
Componente_t *areaimg_crea(const char *id, Imagen_t *imagen)
{
    vst_assert_no_null(imagen);
    ubulong ancho, alto;
    i_tamanyo(imagen, FALSO, FALSO, 0, 0, &ancho, &alto);
    return i_crea(id, imagen, FALSO, FALSO, ancho, alto, FALSO, CIERTO, FALSO, FALSO);
}

// A null image is accepted here: i_quita_fondo answers FALSO for it and the painter draws nothing.
Componente_t *areaimg_creaConTamanyo(const char *id, Imagen_t *imagen, ubulong ancho, ubulong alto)
{
    return i_crea(id, imagen, FALSO, FALSO, ancho, alto, CIERTO, CIERTO, FALSO, FALSO);
}

// The one creator where the caller chooses proporciones; the others pass CIERTO.
Componente_t *areaimg_creaRedimensionable(const char *id, Imagen_t *imagen, UBBOOL proporciones, ubulong ancho,
                                          ubulong alto)
{
    vst_assert_no_null(imagen);
    i_tamanyo_dado(ancho, alto);
    return i_crea(id, imagen, CIERTO, FALSO, ancho, alto, CIERTO, proporciones, FALSO, FALSO);
}

// redimensionable decides three things at once: whether ancho and alto are used or the image's
// size replaces them, whether a minimum is set, and whether the icon is scaled.
Componente_t *areaimg_creaConDisposicion(const char *id, Imagen_t *imagen, UBBOOL redimensionable, ubulong ancho,
                                         ubulong alto, UBBOOL rellenar)
{
    vst_assert_no_null(imagen);
    ubulong anchoArea, altoArea;
    i_tamanyo(imagen, redimensionable, CIERTO, ancho, alto, &anchoArea, &altoArea);
    return i_crea(id, imagen, redimensionable, CIERTO, anchoArea, altoArea, redimensionable, CIERTO, rellenar, FALSO);
}

// The size is taken from the caller even when the area is not resizable, as there is no image to
// measure. borrarFondo must be CIERTO here, because a null image alone would keep the background.
Componente_t *areaimg_crea_con_borrado_de_fondo(const char *id, UBBOOL redimensionable, ubulong ancho, ubulong alto)
{
    ubulong anchoArea, altoArea;
    i_tamanyo(NULL, CIERTO, CIERTO, ancho, alto, &anchoArea, &altoArea);
    return i_crea(id, NULL, redimensionable, FALSO, anchoArea, altoArea, redimensionable, CIERTO, FALSO, CIERTO);
}

// Fills the component, so the image grows with the children's box. An open component can be given
// one too.
void areaimg_pon_imagen_de_fondo_a_componente(Componente_t *comp, Imagen_t *imagen)
{
    vst_assert_no_null(imagen);
    i_instala(comp, imagen, CIERTO, CIERTO, CIERTO, FALSO, FALSO, FALSO);
}

static Componente_t *i_comp_panel(const Panel_t *panel)
{
    vst_assert_no_null(panel);
    return panel_getComp(panel);
}

void areaimg_pon_imagen_de_fondo_a_panel(Panel_t *panel, Imagen_t *imagen)
{
    vst_assert_no_null(imagen);
    i_instala(i_comp_panel(panel), imagen, CIERTO, CIERTO, CIERTO, FALSO, FALSO, FALSO);
}

void areaimg_imagen_de_fondo_a_panel_alineada_arriba(Panel_t *panel, Imagen_t *imagen)
{
    vst_assert_no_null(imagen);
    i_instala(i_comp_panel(panel), imagen, CIERTO, CIERTO, CIERTO, CIERTO, FALSO, FALSO);
}

// Passes both alignment flags; the function above passes only arriba.
void areaimg_imagen_de_fondo_alineada_arriba_derecha(Panel_t *panel, Imagen_t *imagen)
{
    vst_assert_no_null(imagen);
    i_instala(i_comp_panel(panel), imagen, CIERTO, CIERTO, CIERTO, CIERTO, CIERTO, FALSO);
}

// rellenar is FALSO here, so the painter uses the device's limits alone and the children's box is
// not measured.
void areaimg_pon_imagen_de_fondo_a_panel_sin_escalar(Panel_t *panel, Imagen_t *imagen)
{
    vst_assert_no_null(imagen);
    i_instala(i_comp_panel(panel), imagen, FALSO, CIERTO, FALSO, FALSO, FALSO, FALSO);
}

// Changes only the icon. The settings in the receiver stay, and so does the background choice made
// at installation, since i_quita_fondo does not run again.
void areaimg_cambiaImagen(Componente_t *areaimg, Imagen_t *imagen)
{
    vst_assert_no_null(areaimg);
    vst_assert_no_null(imagen);
    comp_setIcono(areaimg, imagen);
    comp_dibuja(areaimg);
}
