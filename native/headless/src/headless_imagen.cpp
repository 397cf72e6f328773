// The headless layer's image implementation: native images in memory, 32-bit
// pixels (blue, green, red, alpha) top row first, with the file bytes they
// were built from.
//
// Image files are outside input: a damaged or oversized file gives no image
// (slot 6 answers NULL), never an assertion. Dimensions are checked against
// HEADLESS_IMAGEN_MAX_LADO and HEADLESS_IMAGEN_MAX_PIXELS before any pixel
// buffer is allocated, so width x height x 4 cannot overflow.
//
// PNG is decoded and encoded with libpng where the build has it
// (HEADLESS_CON_PNG); elsewhere PNG bytes give no image.
#include "headless_int.h"

#include <vestrol/imagen.h>

#include <companions/fichmem.h>
#include <companions/ubixspy.h>

#include <cstring>

#ifdef HEADLESS_CON_PNG
#include <png.h>
#endif

#define HEADLESS_FIRMA_IMAGEN 0x48494d47u

// Bounds on decoded images.
#define HEADLESS_IMAGEN_MAX_LADO 32768u
#define HEADLESS_IMAGEN_MAX_PIXELS (64u * 1024u * 1024u)

#define i_RESOLUCION_POR_DEFECTO 96u

struct ImagenNativa_t {
    ubulong firma;
    ubulong tipo;
    ubulong ancho, alto;
    ubulong resolucionX, resolucionY;
    unsigned char *pixels;  // ancho * alto * 4 bytes
    fichmem_t *fichero;     // may be NULL
};

static void i_comprueba(const ImagenNativa_t *nat)
{
    headless_assert(nat != NULL && nat->firma == HEADLESS_FIRMA_IMAGEN);
}

static bool i_dimensiones_validas(uint64_t ancho, uint64_t alto)
{
    return ancho <= HEADLESS_IMAGEN_MAX_LADO && alto <= HEADLESS_IMAGEN_MAX_LADO
        && ancho * alto <= HEADLESS_IMAGEN_MAX_PIXELS;
}

static size_t i_bytes_pixels(ubulong ancho, ubulong alto)
{
    return (size_t)ancho * (size_t)alto * 4u;
}

// Pixels zeroed; the dimensions must be valid.
static ImagenNativa_t *i_crea(ubulong tipo, ubulong ancho, ubulong alto, ubulong resolucionX, ubulong resolucionY)
{
    headless_assert(i_dimensiones_validas(ancho, alto));
    ImagenNativa_t *nat = UBIXSPY_CALLOC(1, ImagenNativa_t);
    nat->firma = HEADLESS_FIRMA_IMAGEN;
    nat->tipo = tipo;
    nat->ancho = ancho;
    nat->alto = alto;
    nat->resolucionX = resolucionX;
    nat->resolucionY = resolucionY;
    nat->pixels = (unsigned char *)ubixspy_nousar_calloc(i_bytes_pixels(ancho, alto), 1);
    nat->fichero = NULL;
    return nat;
}

static void i_destruye(ImagenNativa_t **nat)
{
    headless_assert(nat != NULL);
    i_comprueba(*nat);
    spy_free((*nat)->pixels);
    fichmem_destruye(&(*nat)->fichero);
    (*nat)->firma = 0;
    UBIXSPY_FREE(nat, ImagenNativa_t);
}

// ---- PNG ----

#ifdef HEADLESS_CON_PNG

static uint32_t i_lee32be(const unsigned char *p)
{
    return ((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) | (uint32_t)p[3];
}

// The resolution of the pHYs chunk (dots per inch), when it is in metres and
// comes before the image data.
static void i_resolucion_png(const unsigned char *bytes, size_t tamanyo, ubulong *x, ubulong *y)
{
    *x = i_RESOLUCION_POR_DEFECTO;
    *y = i_RESOLUCION_POR_DEFECTO;
    size_t pos = 8;
    while (tamanyo >= 12 && pos <= tamanyo - 12) {
        uint32_t longitud = i_lee32be(bytes + pos);
        const unsigned char *tipo = bytes + pos + 4;
        if (longitud > tamanyo - 12 - pos)
            return;
        if (std::memcmp(tipo, "IDAT", 4) == 0)
            return;
        if (std::memcmp(tipo, "pHYs", 4) == 0 && longitud == 9) {
            const unsigned char *datos = bytes + pos + 8;
            if (datos[8] == 1) {
                // Pixels per metre to dots per inch, rounded.
                *x = (ubulong)(((uint64_t)i_lee32be(datos) * 254u + 5000u) / 10000u);
                *y = (ubulong)(((uint64_t)i_lee32be(datos + 4) * 254u + 5000u) / 10000u);
            }
            return;
        }
        pos += 12u + longitud;
    }
}

static ImagenNativa_t *i_decodifica_png(const unsigned char *bytes, size_t tamanyo)
{
    png_image imagen;
    std::memset(&imagen, 0, sizeof(imagen));
    imagen.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&imagen, bytes, tamanyo) == 0)
        return NULL;
    if (imagen.width == 0 || imagen.height == 0 || i_dimensiones_validas(imagen.width, imagen.height) == false) {
        png_image_free(&imagen);
        return NULL;
    }
    imagen.format = PNG_FORMAT_BGRA;
    ubulong resolucionX, resolucionY;
    i_resolucion_png(bytes, tamanyo, &resolucionX, &resolucionY);
    ImagenNativa_t *nat = i_crea(IMAGEN_PNG, imagen.width, imagen.height, resolucionX, resolucionY);
    if (png_image_finish_read(&imagen, NULL, nat->pixels, 0, NULL) == 0) {
        png_image_free(&imagen);
        i_destruye(&nat);
        return NULL;
    }
    nat->fichero = fichmem_crea_con_datos(bytes, tamanyo);
    return nat;
}

// The PNG file of the pixels; NULL when libpng refuses.
static fichmem_t *i_codifica_png(const ImagenNativa_t *nat)
{
    png_image imagen;
    std::memset(&imagen, 0, sizeof(imagen));
    imagen.version = PNG_IMAGE_VERSION;
    imagen.width = nat->ancho;
    imagen.height = nat->alto;
    imagen.format = PNG_FORMAT_BGRA;
    png_alloc_size_t tamanyo = 0;
    if (png_image_write_to_memory(&imagen, NULL, &tamanyo, 0, nat->pixels, 0, NULL) == 0)
        return NULL;
    unsigned char *bytes = (unsigned char *)ubixspy_nousar_malloc(tamanyo);
    fichmem_t *fichero = NULL;
    if (png_image_write_to_memory(&imagen, bytes, &tamanyo, 0, nat->pixels, 0, NULL) != 0)
        fichero = fichmem_crea_con_datos(bytes, tamanyo);
    spy_free(bytes);
    return fichero;
}

#endif

// ---- The operations ----

static void i_getDimension(const ImagenNativa_t *nat, ubulong *ancho, ubulong *alto)
{
    i_comprueba(nat);
    if (ancho != NULL)
        *ancho = nat->ancho;
    if (alto != NULL)
        *alto = nat->alto;
}

static void i_getResolucionOriginal(const ImagenNativa_t *nat, ubulong *x, ubulong *y)
{
    i_comprueba(nat);
    if (x != NULL)
        *x = nat->resolucionX;
    if (y != NULL)
        *y = nat->resolucionY;
}

static ImagenNativa_t *i_copia(const ImagenNativa_t *nat)
{
    i_comprueba(nat);
    ImagenNativa_t *copia = i_crea(nat->tipo, nat->ancho, nat->alto, nat->resolucionX, nat->resolucionY);
    std::memcpy(copia->pixels, nat->pixels, i_bytes_pixels(nat->ancho, nat->alto));
    if (nat->fichero != NULL)
        copia->fichero = fichmem_copia(nat->fichero);
    return copia;
}

static ImagenNativa_t *i_creaDeRecurso(const RecursoImagen_t *recurso, ubulong tamanyo)
{
    headless_assert(recurso != NULL && recurso->datos != NULL);
    const DatosRecurso_t *datos = recurso->datos;
    if (datos->bytes == NULL || datos->tamanyo == 0)
        return NULL;
    switch (recurso->tipoImagen) {
#ifdef HEADLESS_CON_PNG
    case IMAGEN_PNG:
        return i_decodifica_png(datos->bytes, datos->tamanyo);
#endif
    default:
        return NULL;
    }
}

static UBBOOL i_sonIguales(const ImagenNativa_t *nat1, const ImagenNativa_t *nat2)
{
    i_comprueba(nat1);
    i_comprueba(nat2);
    if (nat1->ancho != nat2->ancho || nat1->alto != nat2->alto)
        return FALSO;
    return std::memcmp(nat1->pixels, nat2->pixels, i_bytes_pixels(nat1->ancho, nat1->alto)) == 0 ? CIERTO : FALSO;
}

static UBBOOL i_esValida(const ImagenNativa_t *nat)
{
    i_comprueba(nat);
    return nat->ancho > 0 && nat->alto > 0 ? CIERTO : FALSO;
}

static void i_getBits(ImagenNativa_t *nat, ubulong *bitsPorPixel, ubulong *longitud, unsigned char **pixels,
                      unsigned char **paleta, ubulong *coloresPaleta, ubulong *ancho, ubulong *alto,
                      UBBOOL decodifica)
{
    i_comprueba(nat);
    if (bitsPorPixel != NULL)
        *bitsPorPixel = 32;
    if (longitud != NULL)
        *longitud = (ubulong)i_bytes_pixels(nat->ancho, nat->alto);
    if (pixels != NULL)
        *pixels = nat->pixels;
    if (paleta != NULL)
        *paleta = NULL;
    if (coloresPaleta != NULL)
        *coloresPaleta = 0;
    i_getDimension(nat, ancho, alto);
}

static ubulong i_getTipo(const ImagenNativa_t *nat)
{
    i_comprueba(nat);
    return nat->tipo;
}

static const fichmem_t *i_getFicheroMemoria(const ImagenNativa_t *nat)
{
    i_comprueba(nat);
    return nat->fichero;
}

// 32-bit pixels of the given length, or none (a zeroed image of the size).
static Imagen_t *i_creaDeBits(ubulong bitsPorPixel, ubulong ancho, ubulong alto, const unsigned char *pixels,
                              ubulong longitud, const unsigned char *paleta, ubulong coloresPaleta, ubulong resolucion)
{
    if (bitsPorPixel != 32 || i_dimensiones_validas(ancho, alto) == false)
        return NULL;
    if (pixels != NULL && longitud != i_bytes_pixels(ancho, alto))
        return NULL;
    ImagenNativa_t *nat = i_crea(IMAGEN_BMP, ancho, alto, resolucion, resolucion);
    if (pixels != NULL)
        std::memcpy(nat->pixels, pixels, longitud);
    return imagen_crea_interna(&nat);
}

static Imagen_t *i_convierte_bitmap_a_png(const ImagenNativa_t *nat, UBBOOL esBmp)
{
    i_comprueba(nat);
#ifdef HEADLESS_CON_PNG
    fichmem_t *fichero = i_codifica_png(nat);
    if (fichero == NULL)
        return NULL;
    ImagenNativa_t *png = i_crea(IMAGEN_PNG, nat->ancho, nat->alto, nat->resolucionX, nat->resolucionY);
    std::memcpy(png->pixels, nat->pixels, i_bytes_pixels(nat->ancho, nat->alto));
    png->fichero = fichmem_copia(fichero);
    return imagen_construye_interna(&png, &fichero);
#else
    return NULL;
#endif
}

ImagenImpl_t *headless_crea_implementacion_imagen(void)
{
    return imagen_creaImpl(
        i_getDimension, i_getResolucionOriginal, NULL, i_copia, i_destruye, NULL, i_creaDeRecurso, NULL,
        i_sonIguales, i_esValida, NULL, NULL, i_getBits, NULL, i_getTipo, NULL, NULL, NULL, NULL, NULL, NULL,
        i_getFicheroMemoria, NULL, NULL, NULL, NULL, NULL, i_creaDeBits, NULL, i_convierte_bitmap_a_png);
}
