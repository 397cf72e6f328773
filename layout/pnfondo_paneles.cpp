/* Drawing panels: a picture, a replaceable icon, a bold text, a separator
 * line and a tab-page background.
 *
 * Each is an ordinary panel with a required minimum size, a transparent
 * background and a painter. The picture and bold-text panels draw the
 * caller's image and text by reference: the caller keeps them alive. The
 * icon panel's record is a named datum of its component and owns its image
 * only when told so; replacing an owned image by that very image keeps it,
 * so the record never holds a released image. */
#define VST_LUGAR "pnfondo (VESTROL.DLL)"
#include <vestrol/pnfondo.h>
#include "layout/pnfondo_int.h"
#include "core/vstassert.h"

#include <vestrol/datgraf.h>
#include <vestrol/dispbord.h>
#include <vestrol/dispcaja.h>
#include <vestrol/evtdibujo.h>
#include <vestrol/imagen.h>
#include <vestrol/panel.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/rcpdibujo.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <climits>
#include <cstdint>
#include <cmath>

// Builds small panels whose content comes from a painter callback. A creation function works out a
// size, makes the panel and fills a heap record that the draw receiver later hands to the painter.
// The painter reads the component's current size each time, so placement follows a resize without
// touching the record. Image, icon and text panels share the checked minimum size of i_minimo, and
// the first two also share i_posicion. Lines and tab backgrounds install their painters through
// pnfondo_instala_pintor and get their size from margins, frames or content. Only the icon's
// record is given to the caller, who can swap its image afterwards.
static const char *i_NOMBRE_DATOS_IMAGEN = "struct pnfondo_datos_imagen_t *";

/* Size of an icon panel without an image. */
#define i_LADO_SIN_IMAGEN 16u

/* ---------------------------------------------------------------------------
 * Picture panel
 * ------------------------------------------------------------------------- */

struct i_imagen_t {
    Componente_t *comp;
    Imagen_t *imagen;
    // Size to draw after any scaling, without the margin. The painter ignores it when escalada is
    // CIERTO.
    ubulong ancho, alto;
    // CIERTO stretches the image over the whole component, whatever size the layout gives it.
    UBBOOL escalada;
    // CIERTO limits the top offset to margenSuperiorMaximo instead of leaving the image centred
    // vertically.
    UBBOOL arriba;
    ublong margenSuperiorMaximo;
};

/* The factor that brings a drawing of ancho by alto inside the box; pictures
 * are reduced to fit, never enlarged. */
static double i_factor_para_caber(ubulong ancho, ubulong alto, ubulong anchoMaximo, ubulong altoMaximo)
{
    // Starting at 1 is what prevents enlargement: each side can only lower the factor. A 200 by
    // 100 image in a 50 by 50 box gets 0.25 from the width; the height's 0.5 is not smaller, so
    // 0.25 stays and the result is 50 by 25.
    double factor = 1.;
    // The test for zero keeps an empty side from dividing by zero; such a side does not affect the
    // factor.
    if (ancho > 0 && (double)anchoMaximo / ancho < factor)
        factor = (double)anchoMaximo / ancho;
    if (alto > 0 && (double)altoMaximo / alto < factor)
        factor = (double)altoMaximo / alto;
    return factor;
}

/* value times factor, truncated; the small allowance keeps a product that
 * should be whole (a box's side) from falling one pixel short. */
static ubulong i_escala(ubulong valor, double factor)
{
    // For example, a side of 49 reduced to a box of 1 has the factor 1/49, and 49 times that can
    // come out just under 1 in a double. Without the allowance, floor would turn it into 0.
    double resultado = std::floor((double)valor * factor + 1e-9);
    if (resultado <= 0.)
        return 0;
    // Converting a double beyond the integer's range is undefined in C++, so the result saturates
    // before the cast.
    if (resultado >= (double)UB_ULONG_MAX)
        return UB_ULONG_MAX;
    return (ubulong)resultado;
}

/* A sum for a 16-bit size: beyond 32 bits it saturates, so the range check
 * refuses it. */
static ubulong i_suma(ubulong tamano, ubulong margen)
{
    // The margin counts once on each side: a size of 20 with margin 5 gives 30. The sum is made in
    // 64 bits because in 32 bits UB_ULONG_MAX with margin 1 would wrap to 1 and pass the range
    // check.
    uint64_t suma = (uint64_t)tamano + 2 * (uint64_t)margen;
    return suma > UB_ULONG_MAX ? UB_ULONG_MAX : (ubulong)suma;
}

/* The minimum size of a drawing with its margins, range-checked before the
 * panel is made so that a refused size leaves nothing behind. */
struct i_minimo_t {
    unsigned short ancho, alto;
};

static i_minimo_t i_minimo(ubulong ancho, ubulong alto, ubulong margenHorizontal, ubulong margenVertical)
{
    i_minimo_t minimo;
    minimo.ancho = pnfondo_a_unsigned_short(i_suma(ancho, margenHorizontal));
    minimo.alto = pnfondo_a_unsigned_short(i_suma(alto, margenVertical));
    return minimo;
}

/* Where a drawing of the size goes in the panel: centred, and with the top
 * limit no lower than its offset. */
static void i_posicion(ubulong anchoPanel, ubulong altoPanel, ubulong ancho, ubulong alto, UBBOOL limiteSuperior,
                       ublong margenSuperiorMaximo, ublong *x, ublong *y)
{
    *x = (ublong)(((int64_t)anchoPanel - (int64_t)ancho) / 2);
    *y = (ublong)(((int64_t)altoPanel - (int64_t)alto) / 2);
    // The centring above uses signed arithmetic, so a drawing larger than the panel gets a
    // negative offset and overflows evenly: 40 in a panel of 30 starts at -5. The limit only moves
    // a drawing up: with a limit of 10, an offset of 30 becomes 10 and -5 stays as it is.
    if (limiteSuperior == CIERTO && *y > margenSuperiorMaximo)
        *y = margenSuperiorMaximo;
}

static void i_pinta_imagen(EventoDibujo_t *evt, void *dato)
{
    const i_imagen_t *imagen = (const i_imagen_t *)dato;
    vst_assert_no_null(imagen);
    ublong x, y;
    ubulong w, h;
    // Only the width and height matter here; x and y are overwritten by i_posicion, since drawing
    // uses the panel's own coordinates.
    comp_getCoordenadas(imagen->comp, &x, &y, &w, &h);
    // A scaled image takes the component's full size, so i_posicion then yields (0, 0).
    ubulong ancho = imagen->escalada == CIERTO ? w : imagen->ancho;
    ubulong alto = imagen->escalada == CIERTO ? h : imagen->alto;
    i_posicion(w, h, ancho, alto, imagen->arriba, imagen->margenSuperiorMaximo, &x, &y);
    datgraf_dibujaImagenenEnCuadro(evtdibujo_getDatosGraficos(evt), imagen->imagen, x, y, (ublong)ancho,
                                   (ublong)alto, CIERTO, FALSO, 1);
}

// Common builder of the three picture panels. The factor is applied first and the maximum box then
// limits the already scaled size; the margin is added last and counts only towards the minimum
// size.
static Panel_t *i_panel_imagen(Imagen_t *imagen, UBBOOL escalar, double factor, UBBOOL conMaximo,
                               ubulong anchoMaximo, ubulong altoMaximo, unsigned short margen, UBBOOL arriba)
{
    vst_assert_no_null(imagen);
    ubulong ancho, alto;
    imagen_getDimension(imagen, &ancho, &alto);
    // A factor within 0.0001 of 1 leaves the dimensions untouched, so they go through no rounding.
    if (escalar == CIERTO && std::fabs(factor - 1.) > 0.0001) {
        ancho = i_escala(ancho, factor);
        alto = i_escala(alto, factor);
    }
    if (conMaximo == CIERTO) {
        double f = i_factor_para_caber(ancho, alto, anchoMaximo, altoMaximo);
        ancho = i_escala(ancho, f);
        alto = i_escala(alto, f);
    }
    // This must stay ahead of panel_crea: the range check can refuse the size, and at this point
    // there is nothing to release.
    i_minimo_t minimo = i_minimo(ancho, alto, margen, margen);
    Panel_t *panel = panel_crea("img");
    Componente_t *comp = panel_getComp(panel);
    comp_setDimMinimaExigida(comp, minimo.ancho, minimo.alto);
    comp_setColorFondoTransparente(comp);
    i_imagen_t *dato = UBIXSPY_MALLOC(i_imagen_t);
    dato->comp = comp;
    dato->imagen = imagen;
    dato->ancho = ancho;
    dato->alto = alto;
    dato->escalada = escalar;
    dato->arriba = arriba;
    // With arriba set, a limit of 0 turns any positive vertical offset into 0, which puts the
    // image against the top edge.
    dato->margenSuperiorMaximo = 0;
    comp_setReceptorDibujo(comp, rcpdibujo_creaConDato(i_pinta_imagen, dato, FALSO));
    return panel;
}

Panel_t *pnfondo_panel_imagen(Imagen_t *imagen, unsigned short margen)
{
    return i_panel_imagen(imagen, FALSO, 1., FALSO, 0, 0, margen, FALSO);
}

// The factor only decides the minimum size. Once laid out, the image is stretched to the
// component's actual size, so its proportions follow the panel's.
Panel_t *pnfondo_panel_imagen_escalada(Imagen_t *imagen, double factor)
{
    vst_assert(factor > 0.);
    return i_panel_imagen(imagen, CIERTO, factor, FALSO, 0, 0, 0, FALSO);
}

// The reduced size is also the painted size, because escalar is FALSO: a 400 by 200 image in a 100
// by 100 box is drawn at 100 by 50 even if the panel grows. Extra room goes around it, or only
// below and at the sides when arriba is CIERTO.
Panel_t *pnfondo_panel_imagen_tamanyo_maximo(Imagen_t *imagen, ubulong anchoMaximo, ubulong altoMaximo, UBBOOL arriba)
{
    return i_panel_imagen(imagen, FALSO, 1., CIERTO, anchoMaximo, altoMaximo, 0, arriba);
}

/* ---------------------------------------------------------------------------
 * Icon panel
 * ------------------------------------------------------------------------- */

static void i_destruye_datos_imagen(void **dato)
{
    vst_assert_no_null(dato);
    pnfondo_datos_imagen_t **datos = (pnfondo_datos_imagen_t **)dato;
    vst_assert_no_null(*datos);
    // A borrowed image is left alone; only the record itself is freed then.
    if ((*datos)->imagen != NULL && (*datos)->esPropietario == CIERTO)
        imagen_destruye(&(*datos)->imagen);
    UBIXSPY_FREE(datos, pnfondo_datos_imagen_t);
}

// The two highest values, UB_ULONG_MAX and UB_ULONG_MAX - 1, mean that no background is painted.
// Any lower value is taken as a colour.
static UBBOOL i_con_fondo(ubulong colorFondo)
{
    return colorFondo < UB_ULONG_MAX - 1 ? CIERTO : FALSO;
}

static void i_pinta_icono(EventoDibujo_t *evt, void *dato)
{
    const pnfondo_datos_imagen_t *datos_imagen = (const pnfondo_datos_imagen_t *)dato;
    vst_assert_no_null(datos_imagen);
    if (datos_imagen->imagen == NULL)
        return;
    DatosGraficos_t *graf = evtdibujo_getDatosGraficos(evt);
    ublong x, y;
    ubulong w, h;
    comp_getCoordenadas(datos_imagen->comp, &x, &y, &w, &h);
    // The fill covers the whole component, so it has to come before the image or it would hide it.
    if (i_con_fondo(datos_imagen->colorFondo) == CIERTO) {
        ublong x1, y1, x2, y2;
        pnfondo_rectangulo(datos_imagen->comp, &x1, &y1, &x2, &y2);
        pnfondo_dibuja_relleno(graf, datos_imagen->colorFondo, x1, y1, x2, y2);
    }
    // The size comes from the record and not from the current image, so a replacement is drawn
    // into the rectangle fixed at creation.
    i_posicion(w, h, datos_imagen->ancho, datos_imagen->alto, datos_imagen->conLimiteSuperior,
               datos_imagen->margenSuperiorMaximo, &x, &y);
    datgraf_dibujaImagenenEnCuadro(graf, datos_imagen->imagen, x, y, (ublong)datos_imagen->ancho,
                                   (ublong)datos_imagen->alto, FALSO, FALSO, 1);
}

/* The painter's datum is a view of the record that the component owns: the
 * receiver must not free it. */
struct i_icono_t {
    pnfondo_datos_imagen_t *datos_imagen;
};

// Reaches the record through the view at each painting, so an image swapped by i_cambia_imagen
// appears the next time the component is drawn.
static void i_pinta_icono_por_registro(EventoDibujo_t *evt, void *dato)
{
    const i_icono_t *icono = (const i_icono_t *)dato;
    vst_assert_no_null(icono);
    i_pinta_icono(evt, icono->datos_imagen);
}

Panel_t *pnfondo_panel_icono_cambiable_ex(const char *id, Imagen_t *imagen, UBBOOL esPropietario, ubulong ancho,
                                          unsigned short margenHorizontal, unsigned short margenVertical,
                                          UBBOOL conLimiteSuperior, unsigned short margenSuperiorMaximo,
                                          ubulong colorFondo, pnfondo_datos_imagen_t **datos_imagen)
{
    ubulong anchoImagen = i_LADO_SIN_IMAGEN, altoImagen = i_LADO_SIN_IMAGEN;
    if (imagen != NULL)
        imagen_getDimension(imagen, &anchoImagen, &altoImagen);
    // Any ancho below UB_ULONG_MAX replaces the width alone; the height is still the image's, or
    // 16 without one. A 32 by 32 image with ancho 48 is therefore drawn 48 by 32.
    if (ancho < UB_ULONG_MAX)
        anchoImagen = ancho;
    i_minimo_t minimo = i_minimo(anchoImagen, altoImagen, margenHorizontal, margenVertical);

    pnfondo_datos_imagen_t *datos = UBIXSPY_MALLOC(pnfondo_datos_imagen_t);
    datos->imagen = imagen;
    datos->esPropietario = esPropietario;
    // Set once here. Replacing the image later changes neither these values nor the panel's
    // minimum size, so a panel created without an image keeps a 16-pixel height for whatever it
    // shows afterwards.
    datos->ancho = anchoImagen;
    datos->alto = altoImagen;
    datos->colorFondo = colorFondo;
    datos->conLimiteSuperior = conLimiteSuperior;
    datos->margenSuperiorMaximo = margenSuperiorMaximo;
    datos->comp = NULL;

    Panel_t *panel = panel_crea(id);
    Componente_t *comp = panel_getComp(panel);
    datos->comp = comp;
    comp_setDimMinimaExigida(comp, minimo.ancho, minimo.alto);
    comp_setColorFondoTransparente(comp);
    i_icono_t *icono = UBIXSPY_MALLOC(i_icono_t);
    icono->datos_imagen = datos;
    // The receiver gets the small view, not the record, because the component releases the record
    // separately. The last argument depends on whether a background colour was given.
    comp_setReceptorDibujo(comp, rcpdibujo_creaConDato(i_pinta_icono_por_registro, icono, i_con_fondo(colorFondo)));
    // Ties the record's life to the component, with i_destruye_datos_imagen as its destructor. The
    // pointer handed out below is therefore borrowed: the caller must not free it, nor use it once
    // the component is gone.
    comp_destruyeDato(comp, i_NOMBRE_DATOS_IMAGEN, datos, i_destruye_datos_imagen);
    if (datos_imagen != NULL)
        *datos_imagen = datos;
    return panel;
}

// The panel owns the image given here. UB_ULONG_MAX as the width keeps the image's natural width,
// with no margins and no top limit.
Panel_t *pnfondo_panel_icono_cambiable_simple(const char *id, Imagen_t *imagen, ubulong colorFondo,
                                             pnfondo_datos_imagen_t **datos_imagen)
{
    return pnfondo_panel_icono_cambiable_ex(id, imagen, CIERTO, UB_ULONG_MAX, 0, 0, FALSO, 0, colorFondo,
                                            datos_imagen);
}

static void i_cambia_imagen(pnfondo_datos_imagen_t *datos_imagen, Imagen_t *imagen, UBBOOL esPropietario,
                            UBBOOL redibujar)
{
    vst_assert_no_null(datos_imagen);
    // Handing in the image already in use must not reach the release below, which would destroy it
    // and then store the dead pointer. A NULL image goes to the other branch.
    if (imagen != NULL && imagen == datos_imagen->imagen) {
        /* The image in use stays; an owned one stays owned. */
        if (esPropietario == CIERTO)
            datos_imagen->esPropietario = CIERTO;
    } else {
        // Releases the previous image before its pointer is overwritten. With a NULL image this
        // empties the panel, and the painter then draws nothing.
        if (datos_imagen->imagen != NULL && datos_imagen->esPropietario == CIERTO)
            imagen_destruye(&datos_imagen->imagen);
        datos_imagen->imagen = imagen;
        datos_imagen->esPropietario = esPropietario;
    }
    if (redibujar == CIERTO)
        comp_dibuja(datos_imagen->comp);
}

// The record takes over the image and the component is redrawn at once. The caller must not
// destroy the image afterwards.
void pnfondo_cambia_datos_imagen(pnfondo_datos_imagen_t *datos_imagen, Imagen_t *imagen)
{
    i_cambia_imagen(datos_imagen, imagen, CIERTO, CIERTO);
}

// The image stays the caller's and has to live until it is replaced or the panel is destroyed.
// Passing the image already owned by the record does not give it back.
void pnfondo_cambia_datos_imagen_const(pnfondo_datos_imagen_t *datos_imagen, Imagen_t *imagen)
{
    i_cambia_imagen(datos_imagen, imagen, FALSO, CIERTO);
}

// Takes over the image like pnfondo_cambia_datos_imagen but leaves the drawing to a later repaint.
// An owned previous image is still released immediately.
void pnfondo_cambia_datos_imagen_sin_redibujar(pnfondo_datos_imagen_t *datos_imagen, Imagen_t *imagen)
{
    i_cambia_imagen(datos_imagen, imagen, CIERTO, FALSO);
}

// The pointer is borrowed, may be NULL, and goes stale when an owned image is replaced or the
// component is destroyed.
Imagen_t *pnfondo_get_imagen_datos_imagen(const pnfondo_datos_imagen_t *datos_imagen)
{
    vst_assert_no_null(datos_imagen);
    return datos_imagen->imagen;
}

Componente_t *pnfondo_get_comp_datos_imagen(const pnfondo_datos_imagen_t *datos_imagen)
{
    vst_assert_no_null(datos_imagen);
    return datos_imagen->comp;
}

/* ---------------------------------------------------------------------------
 * Bold text
 * ------------------------------------------------------------------------- */

struct i_texto_t {
    Componente_t *comp;
    const wchar_t *texto;
    ubulong color;
};

/* Whether no character of the text has a capital form of its own (the
 * letters a to z and the Latin-1 small letters). */
static UBBOOL i_todo_mayusculas(const wchar_t *texto)
{
    for (const wchar_t *p = texto; *p != 0; p++) {
        // 0xF7, the division sign, sits among the Latin-1 small letters and is excluded. Digits,
        // signs and characters outside both ranges do not count as small, so "ABC-12" gives
        // CIERTO.
        if ((*p >= L'a' && *p <= L'z') || (*p >= 0xE0 && *p <= 0xFE && *p != 0xF7))
            return FALSO;
    }
    return CIERTO;
}

static void i_pinta_texto(EventoDibujo_t *evt, void *dato)
{
    const i_texto_t *texto = (const i_texto_t *)dato;
    vst_assert_no_null(texto);
    ublong xc, yc;
    ubulong ancho_area, alto_area;
    comp_getCoordenadas(texto->comp, &xc, &yc, &ancho_area, &alto_area);
    // Both limits protect the casts to signed values below.
    vst_assert(ancho_area < INT_MAX);
    vst_assert(alto_area < INT_MAX);
    // Text without small letters is drawn 4 units taller and 2 pixels lower. In an area 20 high,
    // capitals get y = 12 and height 26, while mixed text gets y = 10 and height 22.
    const ublong k = i_todo_mayusculas(texto->texto) == CIERTO ? 4 : 0;
    const ublong x = (ublong)ancho_area / 2;
    const ublong y = (ublong)alto_area / 2 + k / 2;
    const ublong alto = (ublong)alto_area + k + 2;
    DatosGraficos_t *graf = evtdibujo_getDatosGraficos(evt);
    // Saved here and restored at the end, so that the ink colour does not leak into later drawing
    // on the same graphics data.
    datgraf_guardar(graf);
    datgraf_setTintaRGB(graf, texto->color);
    // The bold look comes from drawing the text four times, shifted by up to one pixel to the
    // right and one up, which thickens the strokes both ways.
    const ublong desplazamientos[4][2] = {{0, 0}, {1, 0}, {0, -1}, {1, -1}};
    for (const auto &d : desplazamientos)
        datgraf_dibujaTexto_u(graf, texto->texto, x + d[0], y + d[1], 5, alto, alto, 0, 0);
    datgraf_reponer(graf);
}

Panel_t *pnfondo_panel_texto_negrita(const wchar_t *texto, ubulong tamano, ubulong color)
{
    vst_assert_no_null(texto);
    size_t num_cars_texto = widestr_longitud(texto);
    // An empty text is refused, since it would give a panel of zero width.
    vst_assert(num_cars_texto > 0);
    // Reserves a square cell per character: four characters at size 16 ask for 64 by 16. The
    // product is made in 64 bits and saturated below, so a long text is refused rather than
    // wrapped to a small width.
    uint64_t ancho = (uint64_t)tamano * num_cars_texto;
    i_minimo_t minimo = i_minimo(ancho > UB_ULONG_MAX ? UB_ULONG_MAX : (ubulong)ancho, tamano, 0, 0);
    Panel_t *interior = panel_crea("texto");
    Componente_t *comp = panel_getComp(interior);
    comp_setDimMinimaExigida(comp, minimo.ancho, minimo.alto);
    comp_setColorFondoTransparente(comp);
    i_texto_t *dato = UBIXSPY_MALLOC(i_texto_t);
    dato->comp = comp;
    dato->texto = texto;
    dato->color = color;
    comp_setReceptorDibujo(comp, rcpdibujo_creaConDato(i_pinta_texto, dato, CIERTO));
    // The painted panel is wrapped in a second one that centres it both ways. The caller receives
    // the outer panel; both carry the same id.
    Panel_t *exterior = panel_crea("texto");
    panel_anadePanel(exterior, interior);
    panel_alinearPegado(exterior, ALINEAR_CENTRO_VERTICAL);
    panel_alinearPegado(exterior, ALINEAR_CENTRO_HORIZONTAL);
    return exterior;
}

/* ---------------------------------------------------------------------------
 * Separator lines
 * ------------------------------------------------------------------------- */

struct i_linea_t {
    Componente_t *comp;
    ubulong tipoLinea;
    UBBOOL horizontal;
};

// Thickness in pixels, which must match the number of colours i_pinta_linea uses for the same
// kind. If they differ, strokes fall outside the panel or leave part of it bare.
static ubulong i_grosor_linea(ubulong tipoLinea)
{
    switch (tipoLinea) {
    case 0:
    case 2:
        return 1;
    case 1:
        return 2;
    default:
        vst_default_error();
        return 1;
    }
}

static void i_pinta_linea(EventoDibujo_t *evt, void *dato)
{
    const i_linea_t *linea = (const i_linea_t *)dato;
    vst_assert_no_null(linea);
    DatosGraficos_t *graf = evtdibujo_getDatosGraficos(evt);
    ublong x1, y1, x2, y2;
    pnfondo_rectangulo(linea->comp, &x1, &y1, &x2, &y2);
    ubulong colores[2];
    ubulong num;
    switch (linea->tipoLinea) {
    case 0:
        colores[0] = pnpaleta_color_rgbe_tema_borde(6);
        num = 1;
        break;
    case 1:
        // This kind is drawn as two adjacent strokes, each with its own theme colour.
        colores[0] = pnpaleta_color_rgbe_tema_borde(147);
        colores[1] = pnpaleta_color_rgbe_tema_borde(144);
        num = 2;
        break;
    case 2:
        colores[0] = pnpaleta_color_rgbe_tema_borde(3);
        num = 1;
        break;
    default:
        vst_default_error();
        // Leaves before the loop, because neither the colours nor num have been set.
        return;
    }
    for (ubulong i = 0; i < num; i++) {
        datgraf_setTintaRGB(graf, colores[i]);
        if (linea->horizontal == CIERTO) {
            // Strokes start at the middle and go on downwards. In a panel 2 high, y1 = 0 and y2 =
            // 1 give (0 + 1) / 2 = 0, so the strokes fall on rows 0 and 1 and fill it exactly.
            ublong y = (y1 + y2) / 2 + (ublong)i;
            datgraf_dibujaLinea(graf, x1, y, x2 + 1, y);
        } else {
            ublong x = (x1 + x2) / 2 + (ublong)i;
            datgraf_dibujaLinea(graf, x, y1, x, y2 + 1);
        }
    }
}

static Panel_t *i_panel_linea(ubulong tipoLinea, UBBOOL horizontal, unsigned short margen)
{
    // Worked out before any panel exists, so an unknown kind is reported first.
    ubulong grosor = i_grosor_linea(tipoLinea);
    Panel_t *interior = panel_crea(horizontal == CIERTO ? "pnpanel_linea_horizontal" : "pnpanel_linea_vertical");
    Componente_t *comp = panel_getComp(interior);
    comp_setColorFondoTransparente(comp);
    // The inner panel has no children, so this margin is what gives it its thickness. It is set on
    // one side only, as setting both would double it.
    if (horizontal == CIERTO)
        panel_setMargenVertical(interior, grosor, 0);
    else
        panel_setMargen(interior, grosor, 0);
    i_linea_t *dato = UBIXSPY_MALLOC(i_linea_t);
    dato->comp = comp;
    dato->tipoLinea = tipoLinea;
    dato->horizontal = horizontal;
    // The receiver takes over the record, so it is not freed here.
    pnfondo_instala_pintor(comp, i_pinta_linea, dato, CIERTO);

    Panel_t *exterior = panel_crea("pnlinea");
    panel_anade(exterior, comp);
    if (horizontal == CIERTO) {
        panel_setMargenVertical(exterior, margen, margen);
        // Spare height is shared above and below the line, which keeps it in the middle; the
        // column has no separation, so the line spans the full width. The vertical case swaps the
        // two roles.
        panel_setSeparacionFila(exterior, 0, SEPARACION_NORMAL_EXTENSIBLE, SEPARACION_NORMAL_EXTENSIBLE);
        panel_setSeparacionColumna(exterior, 0, SEPARACION_NINGUNA, SEPARACION_NINGUNA);
    } else {
        panel_setMargen(exterior, margen, margen);
        panel_setSeparacionFila(exterior, 0, SEPARACION_NINGUNA, SEPARACION_NINGUNA);
        panel_setSeparacionColumna(exterior, 0, SEPARACION_NORMAL_EXTENSIBLE, SEPARACION_NORMAL_EXTENSIBLE);
    }
    return exterior;
}

Panel_t *pnfondo_panel_linea_horizontal(ubulong tipoLinea, unsigned short margen)
{
    return i_panel_linea(tipoLinea, CIERTO, margen);
}

Panel_t *pnfondo_panel_linea_vertical(ubulong tipoLinea, unsigned short margen)
{
    return i_panel_linea(tipoLinea, FALSO, margen);
}

/* ---------------------------------------------------------------------------
 * Tab-page background
 * ------------------------------------------------------------------------- */

struct i_ficha_t {
    Componente_t *comp;
    ubulong colorFondo, colorLinea;
};

static void i_pinta_ficha(EventoDibujo_t *evt, void *dato)
{
    const i_ficha_t *ficha = (const i_ficha_t *)dato;
    vst_assert_no_null(ficha);
    DatosGraficos_t *graf = evtdibujo_getDatosGraficos(evt);
    ublong x1, y1, x2, y2;
    pnfondo_rectangulo(ficha->comp, &x1, &y1, &x2, &y2);
    pnfondo_dibuja_relleno(graf, ficha->colorFondo, x1, y1, x2, y2);
    // Drawn after the fill, which covers the same rectangle and would erase the outline.
    pnfondo_dibuja_contorno(graf, x1, y1, x2, y2, ficha->colorLinea);
}

/* A panel holding the child: one column, centred both ways, for a child that
 * keeps its size; a border layout with the child at the centre otherwise. */
static Panel_t *i_panel_alrededor(Panel_t *hijo, UBBOOL redimensionable, UBBOOL centrado)
{
    Panel_t *panel;
    if (redimensionable == FALSO) {
        panel = panel_crea("ficha");
        panel_anadePanel(panel, hijo);
        // Only a child that keeps its size can be centred; in the other branch centrado has no
        // effect, as the child occupies the centre of the border layout.
        if (centrado == CIERTO) {
            panel_alinearPegado(panel, ALINEAR_CENTRO_VERTICAL);
            panel_alinearPegado(panel, ALINEAR_CENTRO_HORIZONTAL);
        }
    } else {
        panel = panel_creaConDisposicion("ficha", dispborde_creaDisposicionEnBordes());
        panel_setEnBorde(panel, hijo, BORDE_CENTRO);
    }
    return panel;
}

// Builds three layers: the content, a panel around it that paints background and outline, and an
// unpainted outer panel. The caller's panel ends up inside the result, so the returned panel is
// the one to place.
static Panel_t *i_panel_fondo_ficha(Panel_t *contenido, ubulong colorFondo, ubulong colorLinea)
{
    vst_assert_no_null(contenido);
    panel_setMarco(contenido, pnpaleta_conversion_pixels_segun_tamano_1024x768(8, CIERTO));
    comp_setColorFondo(panel_getComp(contenido), colorFondo);
    // Asked once of the content and used for both wrappers, so that they agree on whether to
    // stretch or to keep their size.
    UBBOOL redimensionable = panel_esRedimensionable(contenido);

    Panel_t *marco = i_panel_alrededor(contenido, redimensionable, FALSO);
    // The one-pixel frame keeps the content off the edge, where i_pinta_ficha draws the outline;
    // without it the content would cover the line.
    panel_setMarco(marco, 1);
    i_ficha_t *dato = UBIXSPY_MALLOC(i_ficha_t);
    dato->comp = panel_getComp(marco);
    dato->colorFondo = colorFondo;
    dato->colorLinea = colorLinea;
    pnfondo_instala_pintor(panel_getComp(marco), i_pinta_ficha, dato, CIERTO);

    // For content of fixed size this layer centres the whole card in the available space. For
    // resizable content it passes the space on.
    return i_panel_alrededor(marco, redimensionable, CIERTO);
}

// Differs from the navegador variant only in the theme colours. Both change the panel they
// receive, setting its frame and its background colour.
Panel_t *pnfondo_panel_fondo_ficha_en_asistente(Panel_t *panel)
{
    return i_panel_fondo_ficha(panel, pnpaleta_color_rgbe_tema_fondo(51), pnpaleta_color_rgbe_tema_borde(52));
}

Panel_t *pnfondo_panel_fondo_ficha_navegador(Panel_t *panel)
{
    return i_panel_fondo_ficha(panel, pnpaleta_color_rgbe_tema_fondo(34), pnpaleta_color_rgbe_tema_borde(35));
}
