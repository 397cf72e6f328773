// Shared by the image implementation's modules: the native image record and
// the readers and writers of each file format.
//
// Every reader takes outside bytes: it checks each size against the bytes it
// has and the dimensions with headless_imagen_dimensiones_validas before it
// allocates, and answers NULL for anything damaged, never an assertion.
#pragma once

#include "headless_int.h"

#include <vestrol/imagen.h>

#include <companions/fichmem.h>

#include <cstddef>
#include <cstdint>

// Bounds on decoded images.
#define HEADLESS_IMAGEN_MAX_LADO 32768u
#define HEADLESS_IMAGEN_MAX_PIXELS (64u * 1024u * 1024u)

#define HEADLESS_RESOLUCION_POR_DEFECTO 96u

// A native image: 32-bit pixels (blue, green, red, alpha) top row first, the
// file bytes it was built from, and the hot spot of a cursor.
struct ImagenNativa_t {
    ubulong firma;
    ubulong tipo;
    ubulong ancho, alto;
    ubulong resolucionX, resolucionY;
    ubulong calienteX, calienteY;
    unsigned char *pixels; // ancho * alto * 4 bytes
    fichmem_t *fichero;    // may be NULL
    // A bitmap taken from a device gets a bitmap file on demand, kept in
    // ficheroDerivado until liberaRecursos.
    bool ficheroBajoDemanda;
    fichmem_t *ficheroDerivado;
};

bool headless_imagen_dimensiones_validas(uint64_t ancho, uint64_t alto);
size_t headless_imagen_bytes_pixels(ubulong ancho, ubulong alto);
// Pixels zeroed; the dimensions must be valid.
ImagenNativa_t *headless_imagen_crea(ubulong tipo, ubulong ancho, ubulong alto, ubulong resolucionX,
                                     ubulong resolucionY);
void headless_imagen_destruye(ImagenNativa_t **nat);

// Pixels per metre to dots per inch, rounded; 0 gives the default.
ubulong headless_imagen_ppm_a_ppp(uint64_t ppm);

// The native image of file bytes of the type (NULL when damaged or of a type
// this build does not read); tamanyo chooses the image of a multi-image icon
// (0 the first one). The bytes stay the caller's.
ImagenNativa_t *headless_imagen_decodifica(ubulong tipo, const unsigned char *bytes, size_t tamanyo_bytes,
                                           ubulong tamanyo);

// ---- Format readers (each answers NULL for damaged bytes) ----

// A bitmap file.
ImagenNativa_t *headless_bmp_decodifica(const unsigned char *bytes, size_t tamanyo);
// A bitmap without its file header as icons hold them: the height counts the
// colour rows and the AND mask.
ImagenNativa_t *headless_bmp_decodifica_de_icono(const unsigned char *bytes, size_t tamanyo);
// A bitmap file of the pixels: 32 bits with alpha, bottom row first, at the
// resolution.
fichmem_t *headless_bmp_codifica(const ImagenNativa_t *nat);

// An icon (cursor false) or cursor file; tamanyo 0 the first image, another
// value the image of that width (NULL when there is none).
ImagenNativa_t *headless_ico_decodifica(const unsigned char *bytes, size_t tamanyo_bytes, ubulong tamanyo,
                                        bool cursor);

ImagenNativa_t *headless_pcx_decodifica(const unsigned char *bytes, size_t tamanyo);

#ifdef HEADLESS_CON_PNG
ImagenNativa_t *headless_png_decodifica(const unsigned char *bytes, size_t tamanyo);
// The PNG file of the pixels; NULL when libpng refuses.
fichmem_t *headless_png_codifica(const ImagenNativa_t *nat);
#endif

#ifdef HEADLESS_CON_JPEG
ImagenNativa_t *headless_jpeg_decodifica(const unsigned char *bytes, size_t tamanyo);
// The JPEG file of the pixels at the quality (1 to 100); NULL when refused.
fichmem_t *headless_jpeg_codifica(const ImagenNativa_t *nat, int calidad);
#endif

// Little-endian reads; the caller checks the bounds.
static inline uint16_t headless_lee16(const unsigned char *p)
{
    return (uint16_t)(p[0] | (p[1] << 8));
}

static inline uint32_t headless_lee32(const unsigned char *p)
{
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}
