/* Derived images: bitmaps, grey, superposed, rebased and rotated images drawn
 * on temporary GDI devices; JPEG and PNG versions, compact forms, web-ready
 * images, RTF text in enhanced metafiles, the content checksum and the colour
 * filter.
 *
 * Invariants:
 * - Each operation answers a new handle the caller owns; the source is not
 *   changed, except the colour filter (which changes it on purpose) and the
 *   background-colour conversion (which puts the source's drawing flags back
 *   before it returns).
 * - No temporary device is ever 0 pixels wide or high: a side that comes to
 *   0 is 1 pixel. A side beyond i_MAX_LADO (or an area beyond i_MAX_PIXELS)
 *   is never allocated: the drawing answers no image, and the operations
 *   that answer the error image for an empty source answer it then too.
 * - A handle's kept file bytes always show its pixels: an operation that
 *   changes the pixels of a handle in place (web preparation of a PNG, the
 *   colour filter) renews or drops the kept bytes, so copies and stored forms
 *   show the change. */
#define VST_LUGAR "imagen_derivadas (VESTROL.DLL)"
#include "graphics/imagen.h"
#include "graphics/jpglib.h"
#include "graphics/textortf.h"
#include "core/vstassert.h"

#include <vestrol/datgraf.h>
#include <vestrol/dgrafwin.h>
#include <vestrol/toolkit.h>

#include <companions/ubixspy.h>
#include <companions/ubnum.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// Limits for each side and for the whole area. 8192 x 8192 is exactly the permitted 67108864
// pixels; 32767 x 2048 still fits, while 32767 x 2049 exceeds the area although both sides are
// allowed.
const uint64_t i_MAX_LADO = 32767u;
const uint64_t i_MAX_PIXELS = 64u * 1024u * 1024u;
const ubulong i_RESOLUCION_PANTALLA = 96;
const ubulong i_BLANCO = 0xFFFFFF;

// The caller passes its own line for the report. Null can still come back after the report, so the
// operations test the result before using a slot.
const ImagenImpl_t *i_implementacion(int linea)
{
    const ImagenImpl_t *implementacion = tk_getImplementacionImagen();
    if (implementacion == NULL)
        error_interno("(implementacion) != NULL", VST_LUGAR, linea, 0);
    return implementacion;
}

/* A side of a device: 0 becomes 1. */
uint64_t i_lado(uint64_t lado)
{
    return lado == 0 ? 1 : lado;
}

// The sides are tested first, so the product is formed only from values up to 32767 and cannot
// overflow.
bool i_tamanyo_admitido(uint64_t ancho, uint64_t alto)
{
    return ancho <= i_MAX_LADO && alto <= i_MAX_LADO && ancho * alto <= i_MAX_PIXELS;
}

// Values too large for the signed type are held at its maximum; a bare cast could turn them into
// negative coordinates.
ublong i_a_long(uint64_t valor)
{
    return valor > (uint64_t)UB_LONG_MAX ? UB_LONG_MAX : (ublong)valor;
}

/* A temporary device without alpha; NULL when the size is not admitted. */
DatosGraficos_t *i_crea_dispositivo(uint64_t ancho, uint64_t alto, UBBOOL espejo_x, UBBOOL espejo_y)
{
    // The sides are raised to 1 before the limit is tested. A caller that gets a device must
    // release it with dgrafwin_destruyeConDC after taking the image.
    ancho = i_lado(ancho);
    alto = i_lado(alto);
    if (i_tamanyo_admitido(ancho, alto) == false)
        return NULL;
    return dgrafwin_crea_temporal_ex((ubulong)ancho, (ubulong)alto, espejo_x, espejo_y, FALSO);
}

// The rectangle runs one unit past each side, so the last row and column are covered even if the
// end coordinate is left out. A 100 x 50 device is filled up to 101 and 51, and a side of 0 counts
// as 1, as it does for the device.
void i_rellena(DatosGraficos_t *graf, uint64_t ancho, uint64_t alto, ubulong color)
{
    datgraf_dibujaRectanguloRelleno(graf, color, 0, 0, i_a_long(i_lado(ancho) + 1), i_a_long(i_lado(alto) + 1));
}

/* The device's bitmap as an image, as its pixels lie: a mirrored device's
 * context is set back to plain pixel units first, so that a reader that
 * copies the bitmap through the context does not mirror it back. */
Imagen_t *i_toma_imagen(DatosGraficos_t *graf, ubulong resolucion)
{
    HDC hdc = (HDC)dgrafwin_HDC(graf);
    // This has to come after the last drawing on a mirrored device, since anything drawn
    // afterwards would no longer be mirrored. imagen_crea_imagen_cambiando_tamano_base_ex does
    // draw again after taking an image, but its device is not mirrored.
    if (hdc != NULL && GetMapMode(hdc) != MM_TEXT) {
        SetMapMode(hdc, MM_TEXT);
        SetWindowOrgEx(hdc, 0, 0, NULL);
        SetViewportOrgEx(hdc, 0, 0, NULL);
    }
    return datgraf_dame_imagen_de_datos_graficos(graf, resolucion);
}

/* The core of the conversions: the image scaled, without keeping its
 * proportions, into the box w x h of a bitmap W x H. */
Imagen_t *i_dibuja_en_bitmap(const Imagen_t *imagen, uint64_t W, uint64_t H, uint64_t w, uint64_t h,
                             UBBOOL rellena, ubulong color, ubulong resolucion, UBBOOL espejo_x, UBBOOL espejo_y,
                             ubulong modo)
{
    // Null at this point means that the size was refused or that no device could be made; nothing
    // has been allocated yet.
    DatosGraficos_t *graf = i_crea_dispositivo(W, H, espejo_x, espejo_y);
    if (graf == NULL)
        return NULL;
    // Without the fill, color is ignored. With it, the background shows wherever the box is
    // smaller than the bitmap and through the transparent parts of the image.
    if (rellena == CIERTO)
        i_rellena(graf, W, H, color);
    // The cast is needed because the drawing function takes a non-const handle. The box starts at
    // 0, 0, so spare room ends up on the right and below.
    datgraf_dibujaImagenenEnCuadro(graf, const_cast<Imagen_t *>(imagen), 0, 0, i_a_long(w), i_a_long(h), CIERTO,
                                   FALSO, modo);
    // The image must be taken while the device still exists; the device is released even if no
    // image came out.
    Imagen_t *resultado = i_toma_imagen(graf, resolucion);
    dgrafwin_destruyeConDC(&graf);
    return resultado;
}

void i_dimension(const Imagen_t *imagen, uint64_t *ancho, uint64_t *alto)
{
    // Preset to 0 because imagen_getDimension leaves them untouched when a check fails. The
    // results are widened to 64 bits so that the scaling products below do not overflow.
    ubulong w = 0, h = 0;
    imagen_getDimension(imagen, &w, &h);
    *ancho = w;
    *alto = h;
}

// Bitmap and box have the same size here, so the picture is converted without scaling.
Imagen_t *i_a_bitmap_de_su_tamanyo(const Imagen_t *imagen, UBBOOL rellena, ubulong color, ubulong resolucion,
                                   UBBOOL espejo_x, UBBOOL espejo_y, ubulong modo)
{
    uint64_t w, h;
    i_dimension(imagen, &w, &h);
    return i_dibuja_en_bitmap(imagen, w, h, w, h, rellena, color, resolucion, espejo_x, espejo_y, modo);
}

/* The error image when the drawing gave none. */
Imagen_t *i_o_erronea(Imagen_t *imagen)
{
    // Passes a real result through untouched, so it can wrap a drawing call directly.
    return imagen != NULL ? imagen : imagen_dame_imagen_erronea();
}

/* Results drawn over a background: resolution 96, transparent in white when
 * asked. */
Imagen_t *i_toma_marcada(DatosGraficos_t *graf, UBBOOL transparente)
{
    Imagen_t *resultado = i_toma_imagen(graf, i_RESOLUCION_PANTALLA);
    // White is stored as the transparent colour in either case; the flag decides whether it takes
    // effect. A null result is passed on for the caller to deal with.
    if (resultado != NULL)
        imagen_setTransparente(resultado, transparente, i_BLANCO);
    return resultado;
}

/* Renews the kept file bytes from the native image's (slot 21), or drops
 * them when it has none. */
void i_renueva_fichero(Imagen_t *imagen, const ImagenImpl_t *implementacion)
{
    // The native file stays the property of the native image, so the handle gets its own
    // duplicate. It is made before the old bytes are released, which keeps the source valid
    // whatever the two share.
    const fichmem_t *nativo =
        implementacion->getFicheroMemoria != NULL ? implementacion->getFicheroMemoria(imagen->imagen) : NULL;
    fichmem_t *nuevo = nativo != NULL ? fichmem_copia(nativo) : NULL;
    if (imagen->fichero != NULL)
        fichmem_destruye(&imagen->fichero);
    imagen->fichero = nuevo;
}

/* Puts the native image and the kept bytes of otra into imagen (its holders,
 * flags, creator and name stay) and destroys otra with imagen's old ones. */
void i_toma_contenido(Imagen_t *imagen, Imagen_t **otra)
{
    // After the swap otra holds the old contents, so destroying it releases them by the normal
    // route. otra must have a single holder; with more, the old contents would live on in it.
    std::swap(imagen->imagen, (*otra)->imagen);
    std::swap(imagen->fichero, (*otra)->fichero);
    imagen_destruye(otra);
}

// The report may return, and the unexpected value is still handed back. Callers therefore compare
// with IMAGEN_PNG again and give up.
ubulong i_tipo(const Imagen_t *imagen)
{
    ubulong tipo = imagen_get_tipo(imagen);
    if (tipo > IMAGEN_PNG)
        error_interno("tipo_imagen <= IMAGEN_PNG", VST_LUGAR, __LINE__, 0);
    return tipo;
}

/* MulDiv: a × b / c rounded half away from zero; -1 when c is 0 or the
 * result is out of range. */
int64_t i_muldiv(int64_t a, int64_t b, int64_t c)
{
    // -1 can serve as the error mark because the callers pass sizes, whose true result is not
    // negative.
    if (c == 0)
        return -1;
    int64_t p = a * b;
    bool negativo = (p < 0) != (c < 0);
    // Half the divisor is added to the magnitudes and the sign is put back afterwards, which makes
    // halves round away from zero. For 100 x 5 / 200 that is (500 + 100) / 200 = 3, where plain
    // division would give 2.
    int64_t q = (std::llabs(p) + std::llabs(c) / 2) / std::llabs(c);
    q = negativo ? -q : q;
    return q > INT32_MAX || q < INT32_MIN ? -1 : q;
}

} // namespace

/* ---- Bitmaps ---- */

Imagen_t *imagen_convierte_a_bitmap(const Imagen_t *imagen, UBBOOL rellena, ubulong color, ubulong resolucion)
{
    // Keeps the size of the image. A refused size gives null here, not the error image that the
    // scaled variants answer.
    vst_assert_no_null(imagen);
    if (imagen == NULL)
        return NULL;
    return i_a_bitmap_de_su_tamanyo(imagen, rellena, color, resolucion, FALSO, FALSO, IMAGEN_MODO_NORMAL);
}

// Replaces the background by drawing: the image's own background colour is made transparent for a
// moment and the picture is drawn over a bitmap filled with color.
Imagen_t *imagen_convierte_a_bitmap_cambiando_color_de_fondo(Imagen_t *imagen, ubulong color, ubulong resolucion)
{
    vst_assert_no_null(imagen);
    if (imagen == NULL)
        return NULL;
    // The current flags are saved before they are overwritten. There is no return between the
    // change and the restoring lines, and any early exit added there would have to restore them
    // too.
    ubulong fondo = imagen_dame_color_fondo_rgb(imagen);
    UBBOOL transparente = imagen->dibujaTranparente;
    ubulong colorTransparente = imagen->colorTransparente;
    imagen->dibujaTranparente = CIERTO;
    imagen->colorTransparente = fondo;
    Imagen_t *resultado = i_a_bitmap_de_su_tamanyo(imagen, CIERTO, color, resolucion, FALSO, FALSO,
                                                   IMAGEN_MODO_NORMAL);
    imagen->dibujaTranparente = transparente;
    imagen->colorTransparente = colorTransparente;
    return resultado;
}

Imagen_t *imagen_convierte_a_bitmap_escalada_alto(const Imagen_t *imagen, ubulong alto, UBBOOL rellena, ubulong color,
                                                  ubulong resolucion)
{
    vst_assert_no_null(imagen);
    if (imagen == NULL)
        return NULL;
    uint64_t w, h;
    i_dimension(imagen, &w, &h);
    // An empty image has no proportions to keep, and its sides are divisors further down.
    if (w == 0 || h == 0)
        return imagen_dame_imagen_erronea();
    // The width follows the proportions and is truncated: a 200 x 300 image at height 100 gives
    // 100 * 200 / 300 = 66. A very narrow image could come to 0 and is raised to 1. The product is
    // formed in 64 bits.
    uint64_t ancho = i_lado((uint64_t)alto * w / h), a = i_lado(alto);
    return i_o_erronea(i_dibuja_en_bitmap(imagen, ancho, a, ancho, a, rellena, color, resolucion, FALSO, FALSO,
                                          IMAGEN_MODO_NORMAL));
}

Imagen_t *imagen_convierte_a_bitmap_escalada_ancho_ex(const Imagen_t *imagen, ubulong ancho, UBBOOL rellena,
                                                      ubulong color, ubulong resolucion, ubulong modo)
{
    vst_assert_no_null(imagen);
    if (imagen == NULL)
        return NULL;
    uint64_t w, h;
    i_dimension(imagen, &w, &h);
    if (w == 0 || h == 0)
        return imagen_dame_imagen_erronea();
    // The mirror case of the height variant: a 200 x 300 image at width 50 gives 50 * 300 / 200 =
    // 75. Bitmap and box get the same raised sides, so no background margin appears.
    uint64_t alto = i_lado((uint64_t)ancho * h / w), a = i_lado(ancho);
    return i_o_erronea(i_dibuja_en_bitmap(imagen, a, alto, a, alto, rellena, color, resolucion, FALSO, FALSO, modo));
}

Imagen_t *imagen_convierte_a_bitmap_escalada_ancho(const Imagen_t *imagen, ubulong ancho, UBBOOL rellena,
                                                   ubulong color, ubulong resolucion)
{
    return imagen_convierte_a_bitmap_escalada_ancho_ex(imagen, ancho, rellena, color, resolucion,
                                                       IMAGEN_MODO_NORMAL);
}

Imagen_t *imagen_convierte_a_bitmap_volteada(const Imagen_t *imagen, UBBOOL rellena, ubulong color,
                                             ubulong resolucion, UBBOOL volteaVertical, UBBOOL volteaHorizontal)
{
    vst_assert_no_null(imagen);
    if (imagen == NULL)
        return NULL;
    // The two flags change places on the way: a horizontal flip mirrors the x axis and a vertical
    // one the y axis, while the helper takes x first. Passing both turns the picture by 180
    // degrees.
    return i_a_bitmap_de_su_tamanyo(imagen, rellena, color, resolucion, volteaHorizontal, volteaVertical,
                                    IMAGEN_MODO_NORMAL);
}

/* ---- Images drawn over a background ---- */

Imagen_t *imagen_crea_imagen_gris(const Imagen_t *imagen, UBBOOL transparente, ubulong color)
{
    vst_assert_no_null(imagen);
    if (imagen == NULL)
        return NULL;
    uint64_t w, h;
    i_dimension(imagen, &w, &h);
    // The result has the size of the source. Null is answered when the device is refused.
    DatosGraficos_t *graf = i_crea_dispositivo(w, h, FALSO, FALSO);
    if (graf == NULL)
        return NULL;
    i_rellena(graf, w, h, color);
    // The grey comes from the drawing mode alone. The fill is done beforehand and keeps color as
    // given, so a white fill is what matches the white transparent mark set on the result.
    datgraf_dibujaImagen(graf, const_cast<Imagen_t *>(imagen), 0, 0, i_a_long(w), i_a_long(h), IMAGEN_MODO_GRIS);
    Imagen_t *resultado = i_toma_marcada(graf, transparente);
    dgrafwin_destruyeConDC(&graf);
    return resultado;
}

Imagen_t *imagen_crea_imagen_superpuesta(const Imagen_t *base, const Imagen_t *sobre, ublong x, ublong y,
                                         UBBOOL transparente, ubulong color)
{
    vst_assert_no_null(base);
    vst_assert_no_null(sobre);
    if (base == NULL || sobre == NULL)
        return NULL;
    uint64_t w, h, ws, hs;
    i_dimension(base, &w, &h);
    i_dimension(sobre, &ws, &hs);
    // The base alone fixes the size; whatever part of sobre falls outside it is cut off.
    DatosGraficos_t *graf = i_crea_dispositivo(w, h, FALSO, FALSO);
    if (graf == NULL)
        return NULL;
    i_rellena(graf, w, h, color);
    // Drawing order is stacking order: the fill, then the base, then sobre at its own size with
    // its corner at x, y.
    datgraf_dibujaImagen(graf, const_cast<Imagen_t *>(base), 0, 0, i_a_long(w), i_a_long(h), IMAGEN_MODO_NORMAL);
    datgraf_dibujaImagen(graf, const_cast<Imagen_t *>(sobre), x, y, i_a_long(ws), i_a_long(hs), IMAGEN_MODO_NORMAL);
    Imagen_t *resultado = i_toma_marcada(graf, transparente);
    dgrafwin_destruyeConDC(&graf);
    return resultado;
}

// Changes the canvas and not the picture: the image keeps its own size and is placed at x, y on a
// canvas of ancho x alto. A larger canvas adds background, a smaller one crops.
Imagen_t *imagen_crea_imagen_cambiando_tamano_base_ex(const Imagen_t *imagen, ubulong ancho, ubulong alto, ublong x,
                                                      ublong y, UBBOOL transparente, ubulong color, ubulong modo)
{
    vst_assert_no_null(imagen);
    if (imagen == NULL)
        return NULL;
    uint64_t w, h;
    i_dimension(imagen, &w, &h);
    DatosGraficos_t *graf = i_crea_dispositivo(ancho, alto, FALSO, FALSO);
    if (graf == NULL)
        return NULL;
    uint64_t W = i_lado(ancho), H = i_lado(alto);
    i_rellena(graf, W, H, color);
    datgraf_dibujaImagen(graf, const_cast<Imagen_t *>(imagen), x, y, i_a_long(w), i_a_long(h), modo);
    // First of two passes. The canvas is taken as an image that is transparent in white if asked,
    // then drawn once more over a fresh fill, so that its white areas can take on color.
    Imagen_t *intermedia = i_toma_marcada(graf, transparente);
    Imagen_t *resultado = NULL;
    if (intermedia != NULL) {
        i_rellena(graf, W, H, color);
        datgraf_dibujaImagen(graf, intermedia, 0, 0, i_a_long(W), i_a_long(H), modo);
        // The intermediate is no longer needed once it has been drawn, and the final image is then
        // taken from the same device. If there was no intermediate, the result stays null and the
        // device is still released below.
        imagen_destruye(&intermedia);
        resultado = i_toma_marcada(graf, transparente);
    }
    dgrafwin_destruyeConDC(&graf);
    return resultado;
}

Imagen_t *imagen_crea_imagen_cambiando_tamano_base(const Imagen_t *imagen, ubulong ancho, ubulong alto, ublong x,
                                                   ublong y, UBBOOL transparente, ubulong color)
{
    return imagen_crea_imagen_cambiando_tamano_base_ex(imagen, ancho, alto, x, y, transparente, color,
                                                       IMAGEN_MODO_NORMAL);
}

// Rotates the four corners about the origin, sizes the device to their bounding box and lets the
// three-point drawing place the picture. The angle is in degrees.
Imagen_t *imagen_crea_imagen_girada(const Imagen_t *imagen, double angulo, UBBOOL transparente, ubulong color)
{
    vst_assert_no_null(imagen);
    if (imagen == NULL)
        return NULL;
    uint64_t w64, h64;
    i_dimension(imagen, &w64, &h64);
    double w = (double)w64, h = (double)h64;
    double radian = angulo * std::numbers::pi / 180.0;
    double c = std::cos(radian), s = std::sin(radian);
    // A NaN or infinite angle ends here, before it can reach the conversions to integers, which
    // are undefined for such values.
    if (std::isfinite(c) == false || std::isfinite(s) == false)
        return imagen_dame_imagen_erronea();
    /* The corners (w, 0), (0, h) and (w, h) rotated about the origin. */
    double xs[4] = {0.0, w * c, -h * s, w * c - h * s};
    // Index 0 is the origin, 1 is (w, 0), 2 is (0, h) and 3 is (w, h); px and py below use the
    // same numbering.
    double ys[4] = {0.0, w * s, h * c, w * s + h * c};
    // The box is the spread of the corners. A 100 x 50 image turned by 90 degrees has x from -50
    // to 0 and y from 0 to 100, giving a device of 50 x 100.
    double mx = *std::min_element(xs, xs + 4), maxx = *std::max_element(xs, xs + 4);
    double my = *std::min_element(ys, ys + 4), maxy = *std::max_element(ys, ys + 4);
    uint64_t W = (uint64_t)std::trunc(maxx - mx), H = (uint64_t)std::trunc(maxy - my);
    // Mirrored in y because the corners are worked out with y growing upwards. i_toma_imagen sets
    // the context back before the image is read.
    DatosGraficos_t *graf = i_crea_dispositivo(W, H, FALSO, CIERTO);
    if (graf == NULL)
        return imagen_dame_imagen_erronea();
    i_rellena(graf, W, H, color);
    // Subtracting the minimum moves the box to 0, 0, as rotated corners can have negative
    // coordinates. In the 90-degree example a corner at x = -50 lands on 0.
    auto px = [&](int i) { return (ublong)std::trunc(xs[i] - mx); };
    auto py = [&](int i) { return (ublong)std::trunc(ys[i] - my); };
    // The three points are the rotated (0, h), (w, h) and (0, 0): with y upwards, the picture's
    // upper left, upper right and lower left corners. The order defines the orientation, so
    // exchanging two points would mirror or turn the result.
    datgraf_dibujaImagenRotadaDado3Puntos(graf, const_cast<Imagen_t *>(imagen), px(2), py(2), px(3), py(3), px(0),
                                          py(0));
    Imagen_t *resultado = i_toma_marcada(graf, transparente);
    dgrafwin_destruyeConDC(&graf);
    return i_o_erronea(resultado);
}

/* ---- JPEG, PNG and compact forms ---- */

Imagen_t *imagen_convierte_imagen_a_JPG(const Imagen_t *imagen, ubulong color, ubulong calidad)
{
    // Goes through a BMP: the picture is drawn over color, the file bytes of that bitmap are
    // encoded, and the JPEG bytes are loaded into a new handle that keeps them.
    vst_assert_no_null(imagen);
    if (i_implementacion(__LINE__) == NULL || imagen == NULL)
        return NULL;
    ubulong tipo = i_tipo(imagen);
    if (tipo > IMAGEN_PNG)
        return NULL;
    // Already a JPEG, so it is copied without being encoded again; color and calidad have no
    // effect.
    if (tipo == IMAGEN_JPG)
        return imagen_copia(imagen);
    ubulong resolucion = 0, resolucionY = 0;
    imagen_getResolucionOriginal(imagen, &resolucion, &resolucionY);
    // The fill is always on because JPEG has no transparency: color shows through wherever the
    // source is transparent. The horizontal resolution is used for the bitmap.
    Imagen_t *bitmap = i_a_bitmap_de_su_tamanyo(imagen, CIERTO, color, resolucion, FALSO, FALSO, IMAGEN_MODO_NORMAL);
    if (bitmap == NULL)
        return NULL;
    // The encoder reads bytes that belong to the bitmap, so the bitmap may be destroyed only after
    // this call.
    fichmem_t *jpeg = jpglib_transforma_BMP_en_JPG(imagen_dameFichMem(bitmap), calidad);
    imagen_destruye(&bitmap);
    if (jpeg == NULL)
        return NULL;
    // imagen_construye takes over the JPEG bytes and also destroys them if they cannot be loaded.
    return imagen_construye(&jpeg, IMAGEN_JPG);
}

Imagen_t *imagen_convierte_imagen_a_PNG(const Imagen_t *imagen, ubulong color)
{
    vst_assert_no_null(imagen);
    const ImagenImpl_t *implementacion = i_implementacion(__LINE__);
    if (implementacion == NULL || imagen == NULL)
        return NULL;
    // Checked ahead of the type, so a missing converter is reported even for a PNG that would
    // merely be copied.
    if (implementacion->func_convierte_bitmap_a_imagen_png == NULL) {
        error_interno("(implementacion->func_convierte_bitmap_a_imagen_png) != NULL", VST_LUGAR, __LINE__, 0);
        return NULL;
    }
    ubulong tipo = i_tipo(imagen);
    if (tipo > IMAGEN_PNG)
        return NULL;
    // A BMP goes to the converter directly, without being drawn, so color is not used. Other types
    // are first turned into a bitmap over color.
    if (tipo == IMAGEN_BMP)
        return implementacion->func_convierte_bitmap_a_imagen_png(imagen->imagen, CIERTO);
    if (tipo == IMAGEN_PNG)
        return imagen_copia(imagen);
    ubulong resolucion = 0, resolucionY = 0;
    imagen_getResolucionOriginal(imagen, &resolucion, &resolucionY);
    Imagen_t *imagen_bmp =
        i_a_bitmap_de_su_tamanyo(imagen, CIERTO, color, resolucion, FALSO, FALSO, IMAGEN_MODO_NORMAL);
    vst_assert_no_null(imagen_bmp);
    if (imagen_bmp == NULL)
        return NULL;
    Imagen_t *png = implementacion->func_convierte_bitmap_a_imagen_png(imagen_bmp->imagen, FALSO);
    // The temporary bitmap is released whether or not the converter gave an image; its null is
    // passed on.
    imagen_destruye(&imagen_bmp);
    return png;
}

// Null has two sources: a missing slot, which is reported, and an implementation that produced no
// compact form. Callers treat both as no result.
static Imagen_t *i_comprime(const Imagen_t *imagen, UBBOOL flag1, UBBOOL flag2)
{
    const ImagenImpl_t *implementacion = i_implementacion(__LINE__);
    if (implementacion == NULL)
        return NULL;
    if (implementacion->comprime == NULL) {
        error_interno("(implementacion->comprime) != NULL", VST_LUGAR, __LINE__, 0);
        return NULL;
    }
    return implementacion->comprime(imagen->imagen, flag1, flag2);
}

Imagen_t *imagen_comprimeImagen(const Imagen_t *imagen)
{
    vst_assert_no_null(imagen);
    if (imagen == NULL)
        return NULL;
    // The first flag is CIERTO here and FALSO in imagen_comprimeImagenSiSePuede. This variant also
    // expects a result: null fails the assertion below.
    Imagen_t *comprimida = i_comprime(imagen, CIERTO, FALSO);
    UBBOOL se_ha_comprimido_imagen = comprimida != NULL ? CIERTO : FALSO;
    vst_assert(se_ha_comprimido_imagen == CIERTO);
    return comprimida;
}

// Here the lack of a compact form is a normal outcome, answered with FALSO and a null output. The
// source remains the caller's in either case.
UBBOOL imagen_comprimeImagenSiSePuede(const Imagen_t *imagen, Imagen_t **imagen_comprimida)
{
    vst_assert_no_null(imagen_comprimida);
    vst_assert_no_null(imagen);
    if (imagen == NULL || imagen_comprimida == NULL)
        return FALSO;
    *imagen_comprimida = i_comprime(imagen, FALSO, FALSO);
    return *imagen_comprimida != NULL ? CIERTO : FALSO;
}

/* ---- Web images ---- */

static UBBOOL i_prepara_para_web(Imagen_t *imagen, Imagen_t **resultado, ubulong anchoMax, ubulong altoMax,
                                 ubulong resolucion, ubulong color, bool relleno)
{
    // Three routes by type. A PNG is copied and prepared by the implementation, an EMF gives no
    // result, and the rest are scaled down if needed and then compacted. CIERTO always comes with
    // an image in resultado, which the caller owns.
    vst_assert_no_null(resultado);
    vst_assert_no_null(imagen);
    const ImagenImpl_t *implementacion = i_implementacion(__LINE__);
    if (resultado == NULL || imagen == NULL || implementacion == NULL)
        return FALSO;
    *resultado = NULL;
    // UB_ULONG_MAX stands for no limit on that side.
    bool sin_ancho = anchoMax == UB_ULONG_MAX, sin_alto = altoMax == UB_ULONG_MAX;
    // The filled variant makes a bitmap of exactly anchoMax x altoMax, so a limit on one side
    // alone gives it no usable size.
    if (relleno && sin_ancho != sin_alto) {
        error_interno("(anchoMax == ULONG_MAX) == (altoMax == ULONG_MAX)", VST_LUGAR, __LINE__, 0);
        return FALSO;
    }
    ubulong tipo = i_tipo(imagen);
    if (tipo > IMAGEN_PNG)
        return FALSO;

    if (tipo == IMAGEN_PNG) {
        if (implementacion->preparaParaWeb == NULL) {
            error_interno("(implementacion->preparaParaWeb) != NULL", VST_LUGAR, __LINE__, 0);
            return FALSO;
        }
        // The slot changes the image in place, so it works on a copy and the caller's image keeps
        // its pixels.
        Imagen_t *copia = imagen_copia(imagen);
        if (copia == NULL)
            return FALSO;
        implementacion->preparaParaWeb(copia->imagen, anchoMax, altoMax);
        // The copy still holds the source file's bytes; without this step imagen_copia would
        // rebuild the picture as it was before the preparation.
        i_renueva_fichero(copia, implementacion);
        *resultado = copia;
        return CIERTO;
    }

    if (tipo != IMAGEN_EMF) {
        // JPG and PCX can go to the compaction as they are if no scaling is needed; other types
        // are drawn into a bitmap first.
        bool hay_que_dibujar = tipo != IMAGEN_JPG && tipo != IMAGEN_PCX;
        uint64_t w, h;
        i_dimension(imagen, &w, &h);
        uint64_t ancho = w, alto = h;
        if (sin_ancho && sin_alto) {
            /* no limit: the image's own size */
        } else if (sin_ancho) {
            // Images are only ever reduced. With a height limit alone, 800 x 600 under 150 becomes
            // 150 * 800 / 600 = 200 wide. The test for h above 0 protects the division.
            if (altoMax < h && h > 0) {
                int64_t r = i_muldiv(altoMax, (int64_t)w, (int64_t)h);
                ancho = r < 0 ? 0 : (uint64_t)r;
                alto = altoMax;
                hay_que_dibujar = true;
            }
        } else if (anchoMax < w && w > 0) {
            // When a width limit is given it alone sets the scale: 800 x 600 under 400 becomes 400
            // * 600 / 800 = 300 high. A failed calculation counts as 0.
            int64_t r = i_muldiv(anchoMax, (int64_t)h, (int64_t)w);
            ancho = anchoMax;
            alto = r < 0 ? 0 : (uint64_t)r;
            hay_que_dibujar = true;
        }
        Imagen_t *dibujada = NULL;
        if (hay_que_dibujar) {
            // With fill, the bitmap takes the full limits and the scaled picture sits in its upper
            // left corner on color. The box sides are raised to 1 here because the device helper
            // raises only those of the bitmap.
            if (relleno && !(sin_ancho && sin_alto))
                dibujada = i_dibuja_en_bitmap(imagen, anchoMax, altoMax, i_lado(ancho), i_lado(alto), CIERTO, color,
                                              resolucion, FALSO, FALSO, IMAGEN_MODO_NORMAL);
            else
                dibujada = i_dibuja_en_bitmap(imagen, ancho, alto, ancho, alto, CIERTO, color, resolucion, FALSO,
                                              FALSO, IMAGEN_MODO_NORMAL);
        }
        // Skipped when a drawing was needed but failed, so the unscaled source is not passed off
        // as the result.
        if (hay_que_dibujar == false || dibujada != NULL) {
            // The compact form is preferred, and the drawn bitmap is then surplus. Without one the
            // drawing itself is the result; if nothing was drawn either, resultado stays null and
            // the answer is FALSO.
            Imagen_t *compacta = i_comprime(dibujada != NULL ? dibujada : imagen, FALSO, CIERTO);
            if (compacta != NULL) {
                imagen_destruye_opcional(&dibujada);
                *resultado = compacta;
            } else {
                *resultado = dibujada;
            }
        }
    }
    // Reached by every type except PNG, and only after the last read of the source. It works on
    // the caller's own image, which is why the parameter is not const.
    imagen_libera_recursos(imagen);
    return *resultado != NULL ? CIERTO : FALSO;
}

UBBOOL imagen_prepara_imagen_para_web(Imagen_t *imagen, Imagen_t **resultado, ubulong anchoMax, ubulong altoMax,
                                      ubulong resolucion, ubulong color)
{
    return i_prepara_para_web(imagen, resultado, anchoMax, altoMax, resolucion, color, false);
}

// Differs from the plain variant in the size of a drawn result: with both limits set, it measures
// exactly anchoMax x altoMax.
UBBOOL imagen_prepara_imagen_para_web_con_fondo_relleno(Imagen_t *imagen, Imagen_t **resultado, ubulong anchoMax,
                                                        ubulong altoMax, ubulong resolucion, ubulong color)
{
    return i_prepara_para_web(imagen, resultado, anchoMax, altoMax, resolucion, color, true);
}

/* ---- Checksum and colour filter ---- */

ubulong imagen_dame_CRC(Imagen_t *imagen)
{
    // Not a cyclic code but a sum of bytes weighted by their position, modulo 2^32. Stored values
    // depend on the exact formula, so step, weights and the choice of bytes must stay as they are
    // for old and new sums to compare.
    vst_assert_no_null(imagen);
    const ImagenImpl_t *implementacion = i_implementacion(__LINE__);
    if (implementacion == NULL || imagen == NULL)
        return 0;
    const unsigned char *bytes = NULL, *paleta = NULL;
    ubulong longitud = 0, colores = 0;
    ubulong tipo = imagen_get_tipo(imagen);
    // Types up to IMAGEN_JPG are summed over the bits the implementation hands out, undecoded;
    // later types over their file bytes.
    if (tipo <= IMAGEN_JPG) {
        ubulong bits = 0, ancho = 0, alto = 0;
        unsigned char *pixels = NULL, *p = NULL;
        imagen_getBitsImagenDecodeJPG(imagen, &bits, &longitud, &pixels, &p, &colores, &ancho, &alto, FALSO);
        bytes = pixels;
        paleta = p;
    } else {
        const fichmem_t *fichero = imagen_dameFichMem(imagen);
        if (fichero != NULL) {
            bytes = fichmem_datos(fichero);
            longitud = (ubulong)fichmem_tamanyo(fichero);
        }
    }
    uint32_t suma = 0;
    // Without a palette every third byte is taken, at positions 0, 3, 6 and so on. With a palette
    // each byte counts.
    uint32_t paso = 3;
    if (paleta != NULL) {
        paso = 1;
        // Entries are four bytes long and the fourth is ignored. Entry 2 with the components 10,
        // 20 and 30 adds 2 * 60 = 120; entry 0 has weight 0 and adds nothing.
        for (uint32_t i = 0; i < colores; i++)
            suma += i * ((uint32_t)paleta[4u * i] + paleta[4u * i + 1] + paleta[4u * i + 2]);
    }
    // Null bytes leave the sum at the palette's part, or at 0. A byte of 7 at position 3 adds 21.
    // The index is 64 bits wide so that adding the step cannot wrap near the largest length.
    if (bytes != NULL)
        for (uint64_t i = 0; i < longitud; i += paso)
            suma += (uint32_t)i * (uint32_t)bytes[i];
    return (ubulong)suma;
}

// Turns each pixel that is brighter than the threshold in at least one component into the image's
// transparent colour, directly in the image's own pixels, then brings the kept bytes into line.
void imagen_filtra_colores_mayores_como_color_fondo(Imagen_t *imagen, ubulong umbral)
{
    vst_assert_no_null(imagen);
    const ImagenImpl_t *implementacion = i_implementacion(__LINE__);
    if (implementacion == NULL || imagen == NULL)
        return;
    // The background colour is taken from the transparent colour, which means something only while
    // the flag is set.
    vst_assert(imagen->dibujaTranparente == CIERTO);
    if (imagen->dibujaTranparente != CIERTO)
        return;
    ubulong num_bits = 0, longitud = 0, colores = 0, ancho_imagen = 0, alto_imagen = 0;
    unsigned char *pixels = NULL, *paleta = NULL;
    imagen_getBitsImagen(imagen, &num_bits, &longitud, &pixels, &paleta, &colores, &ancho_imagen, &alto_imagen);
    // Other depths are left unchanged without a report.
    if (num_bits != 32 || pixels == NULL)
        return;
    ubulong bytes_componente_imagen = num_bits / 8;
    // The loop steps through four bytes at a time, so the length must match the dimensions
    // exactly. The product is formed in 64 bits to keep it from wrapping. The assertions inside
    // repeat the conditions one by one, so that the report names the one that failed.
    if (num_bits % 8 != 0 || bytes_componente_imagen < 1 || longitud % bytes_componente_imagen != 0
        || (uint64_t)longitud != (uint64_t)ancho_imagen * alto_imagen * bytes_componente_imagen) {
        vst_assert(num_bits % 8 == 0);
        vst_assert(bytes_componente_imagen >= 1);
        vst_assert(longitud % bytes_componente_imagen == 0);
        vst_assert(longitud == ancho_imagen * alto_imagen * bytes_componente_imagen);
        return;
    }
    // The colours are 0x00BBGGRR while a pixel is stored as blue, green, red and a fourth byte,
    // hence blue is taken from bits 16 to 23 and compared with p[0].
    unsigned char umbral_b = (unsigned char)(umbral >> 16), umbral_g = (unsigned char)(umbral >> 8),
                  umbral_r = (unsigned char)umbral;
    unsigned char fondo_b = (unsigned char)(imagen->colorTransparente >> 16),
                  fondo_g = (unsigned char)(imagen->colorTransparente >> 8),
                  fondo_r = (unsigned char)imagen->colorTransparente;
    bool cambiado = false;
    for (ubulong i = 0; i < longitud; i += 4) {
        unsigned char *p = pixels + i;
        // A pixel is kept only if all three components are at or below the threshold. With
        // 0xF0F0F0, a pixel of F0 F0 F0 stays, while F1 00 00 is replaced.
        if (p[0] <= umbral_b && p[1] <= umbral_g && p[2] <= umbral_r)
            continue;
        // Pixels that already have the background colour do not count as a change, so a second run
        // with the same threshold leaves the kept bytes alone. The fourth byte is not touched.
        if (p[0] != fondo_b || p[1] != fondo_g || p[2] != fondo_r) {
            p[0] = fondo_b;
            p[1] = fondo_g;
            p[2] = fondo_r;
            cambiado = true;
        }
    }
    if (cambiado == false)
        return;
    /* The file bytes must show the filtered pixels: a PNG of them where the
     * implementation writes one, else an image of the pixels without bytes. */
    Imagen_t *renovada = NULL;
    if (implementacion->func_convierte_bitmap_a_imagen_png != NULL)
        renovada = implementacion->func_convierte_bitmap_a_imagen_png(imagen->imagen, FALSO);
    if (renovada == NULL && implementacion->creaDeBits != NULL) {
        ubulong resolucion = i_RESOLUCION_PANTALLA, resolucionY = i_RESOLUCION_PANTALLA;
        if (implementacion->getResolucionOriginal != NULL)
            implementacion->getResolucionOriginal(imagen->imagen, &resolucion, &resolucionY);
        // pixels and paleta still point into the present native image, so the new one has to be
        // built before i_toma_contenido gives the old one up.
        renovada = implementacion->creaDeBits(num_bits, ancho_imagen, alto_imagen, pixels, longitud, paleta, colores,
                                              resolucion);
    }
    if (renovada != NULL)
        i_toma_contenido(imagen, &renovada);
    else
        fichmem_destruye(&imagen->fichero);
}

/* ---- RTF text in an enhanced metafile ---- */

namespace {

/* A measure of the metafile in whole units, kept within 0 to LONG_MAX (the
 * caller's scale and resolutions may give any double). */
ublong i_medida(double valor)
{
    // Written as a negated comparison so that NaN is caught as well: it fails every comparison and
    // gives 0.
    if (!(valor > 0.0))
        return 0;
    // Tested before the conversion, because casting a double that is too large for the integer
    // type is undefined.
    if (valor >= (double)UB_LONG_MAX)
        return UB_LONG_MAX;
    return (ublong)defmath_round(valor);
}

Imagen_t *i_metafile_de_texto_rtf(const char *rtf, ubulong valor1, ubulong valor2, ubulong ancho, ubulong alto,
                                  ubulong resolucionX, ubulong resolucionY, double escala, bool reserva,
                                  ubulong *ppp_x, ubulong *ppp_y)
{
    // Records into a metafile: a line to set the extent, then the text, then closing, which yields
    // the image. If the metafile cannot be opened, ppp_x and ppp_y are not written.
    DatosGraficos_t *graf = dgrafwin_abreEnhMetaFile(i_a_long(ancho), i_a_long(alto));
    if (graf == NULL)
        return NULL;
    HDC hdc = (HDC)dgrafwin_HDC(graf);
    int caps_x = GetDeviceCaps(hdc, LOGPIXELSX), caps_y = GetDeviceCaps(hdc, LOGPIXELSY);
    // A failed or negative capability becomes 0, which the divisions below guard against.
    ubulong dpi_x = caps_x > 0 ? (ubulong)caps_x : 0, dpi_y = caps_y > 0 ? (ubulong)caps_y : 0;
    // One unusable value replaces both, so the two axes never mix a given resolution with the
    // device's. The variant without resolution parameters passes UB_ULONG_MAX to get here.
    if (resolucionX == UB_ULONG_MAX || resolucionY == UB_ULONG_MAX || resolucionX == 0 || resolucionY == 0) {
        resolucionX = dpi_x;
        resolucionY = dpi_y;
    }
    // Converts from the given resolution to device units: a height of 1200 at 600 on a 96 dpi
    // device with scale 1 gives 1200 * 96 / 600 = 192. Without reserva the height is a token 5 and
    // the text determines the rest.
    ublong yr = reserva ? i_medida((double)alto * dpi_y / (resolucionY != 0 ? resolucionY : 1) * escala) : 5;
    ublong xr = i_medida((double)ancho * dpi_x / (resolucionX != 0 ? resolucionX : 1) * escala);
    /* A white line fixes the metafile's extent. */
    datgraf_setTintaRGB(graf, i_BLANCO);
    // Below 1000 units the line is a diagonal from the origin; from 1000 on it is a horizontal one
    // at the bottom. It must stay white so that it does not show on a white page.
    if (yr < 1000)
        datgraf_dibujaLinea(graf, 0, 0, xr, yr);
    else
        datgraf_dibujaLinea(graf, 0, yr, xr, yr);
    // The text box is made taller than asked, by 8000 units at resolution 600 or 1280 at 96, so
    // text running past alto still has room. The sum is formed in 64 bits and clamped when passed
    // on.
    uint64_t alto_caja = (uint64_t)alto + (uint64_t)resolucionY * 8000u / 600u;
    textortf_dibuja_texto_en_HDC(hdc, rtf, valor1, valor2, 0, 0, i_a_long(ancho), i_a_long(alto_caja), resolucionX,
                                 resolucionY, escala);
    // Closing ends the recording, so the device context must not be used after this point. The
    // resolutions handed out below were read while it was open.
    Imagen_t *imagen = dgrafwin_cierraEnhMetaFile(&graf);
    if (ppp_x != NULL)
        *ppp_x = dpi_x;
    if (ppp_y != NULL)
        *ppp_y = dpi_y;
    return imagen;
}

/* Given resolutions are required; should the check return, the device's
 * are taken. */
void i_comprueba_resoluciones(ubulong resolucionX, ubulong resolucionY)
{
    // UB_ULONG_MAX is the mark for no resolution, which these variants do not accept. A 0 is not
    // reported here; it is simply replaced by the device's value later.
    if (resolucionX == UB_ULONG_MAX)
        error_interno("resolucionX != ULONG_MAX", VST_LUGAR, __LINE__, 0);
    if (resolucionY == UB_ULONG_MAX)
        error_interno("resolucionY != ULONG_MAX", VST_LUGAR, __LINE__, 0);
}

} // namespace

// Sizes are taken in the device's own resolution and no height is reserved.
Imagen_t *imagen_construye_metafile_de_texto_rtf(const char *rtf, ubulong valor1, ubulong valor2, ubulong ancho,
                                                 ubulong alto, double escala)
{
    return i_metafile_de_texto_rtf(rtf, valor1, valor2, ancho, alto, UB_ULONG_MAX, UB_ULONG_MAX, escala, false,
                                   NULL, NULL);
}

// Reserves the full height: the extent line reaches down to alto, so the metafile is that tall
// even when the text is short.
Imagen_t *imagen_construye_metafile_de_texto_rtf_con_resolucion(const char *rtf, ubulong valor1, ubulong valor2,
                                                                ubulong ancho, ubulong alto, ubulong resolucionX,
                                                                ubulong resolucionY, double escala)
{
    i_comprueba_resoluciones(resolucionX, resolucionY);
    return i_metafile_de_texto_rtf(rtf, valor1, valor2, ancho, alto, resolucionX, resolucionY, escala, true, NULL,
                                   NULL);
}

// Reserves only the token height and reports the device's resolution, which the caller can use to
// convert the result's measures. Either output may be null.
Imagen_t *imagen_construye_metafile_de_texto_rtf_sin_reserva_espacio(const char *rtf, ubulong valor1, ubulong valor2,
                                                                     ubulong ancho, ubulong alto,
                                                                     ubulong resolucionX, ubulong resolucionY,
                                                                     double escala, ubulong *ppp_x, ubulong *ppp_y)
{
    i_comprueba_resoluciones(resolucionX, resolucionY);
    return i_metafile_de_texto_rtf(rtf, valor1, valor2, ancho, alto, resolucionX, resolucionY, escala, false, ppp_x,
                                   ppp_y);
}
