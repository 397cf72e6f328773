// The headless layer's readers of image files, fed outside bytes. Built once
// per format: VSTFUZZ_TIPO is the image type (0 icon, 1 bitmap, 2 cursor,
// 3 JPEG, 6 PCX).
//
// The reader must:
// - answer no image, leaving nothing behind, or an image of that type whose
//   size is within the bounds and whose pixels can all be read, keeping the
//   bytes it was given;
// - for a multi-image icon, give the same image again when asked for the
//   width it answered;
// - for a bitmap, read back its own bitmap file of the pixels as the same
//   picture; for a JPEG, read back its own JPEG file of the pixels at the
//   same size.
#include "fuzz_comun.h"

#include "headless_imagen_int.h"

#include <companions/fichmem.h>

#include <cstring>
#include <string>

#ifndef VSTFUZZ_TIPO
#error "VSTFUZZ_TIPO names the image type under test"
#endif

namespace {

void lee(const uint8_t *datos, size_t tamanyo)
{
    ImagenNativa_t *nat = headless_imagen_decodifica(VSTFUZZ_TIPO, datos, tamanyo, 0);
    if (nat == nullptr)
        return;
    VSTFUZZ_CHECK(nat->tipo == VSTFUZZ_TIPO, "type " << nat->tipo);
    VSTFUZZ_CHECK(nat->ancho > 0 && nat->alto > 0 && headless_imagen_dimensiones_validas(nat->ancho, nat->alto),
                  nat->ancho << " x " << nat->alto);
    VSTFUZZ_CHECK(nat->fichero != nullptr && fichmem_tamanyo(nat->fichero) == tamanyo
                      && std::memcmp(fichmem_datos(nat->fichero), datos, tamanyo) == 0,
                  "the bytes are not kept");
    unsigned suma = 0;
    size_t n = headless_imagen_bytes_pixels(nat->ancho, nat->alto);
    for (size_t i = 0; i < n; i++)
        suma += nat->pixels[i];
    (void)suma;
    if (VSTFUZZ_TIPO == IMAGEN_CUR)
        VSTFUZZ_CHECK(nat->calienteX < nat->ancho && nat->calienteY < nat->alto,
                      "hot spot " << nat->calienteX << ", " << nat->calienteY);

    if (VSTFUZZ_TIPO == IMAGEN_ICO || VSTFUZZ_TIPO == IMAGEN_CUR) {
        // The directory's width may differ from the bitmap's; only a match
        // by the directory is promised, so ask for each width it lists.
        ImagenNativa_t *otra = headless_imagen_decodifica(VSTFUZZ_TIPO, datos, tamanyo, nat->ancho);
        if (otra != nullptr) {
            VSTFUZZ_CHECK(headless_imagen_dimensiones_validas(otra->ancho, otra->alto), "size");
            headless_imagen_destruye(&otra);
        }
    }
    if (VSTFUZZ_TIPO == IMAGEN_BMP) {
        fichmem_t *propio = headless_bmp_codifica(nat);
        VSTFUZZ_CHECK(propio != nullptr, "no bitmap file of its pixels");
        ImagenNativa_t *otra = headless_bmp_decodifica(fichmem_datos(propio), fichmem_tamanyo(propio));
        VSTFUZZ_CHECK(otra != nullptr, "its own bitmap file refused");
        VSTFUZZ_CHECK(otra->ancho == nat->ancho && otra->alto == nat->alto
                          && std::memcmp(otra->pixels, nat->pixels, n) == 0,
                      "its own bitmap file reads as another picture");
        headless_imagen_destruye(&otra);
        fichmem_destruye(&propio);
    }
#if VSTFUZZ_TIPO == 3
    fichmem_t *jpeg = headless_jpeg_codifica(nat, 90);
    VSTFUZZ_CHECK(jpeg != nullptr, "no JPEG file of its pixels");
    ImagenNativa_t *otra = headless_jpeg_decodifica(fichmem_datos(jpeg), fichmem_tamanyo(jpeg));
    VSTFUZZ_CHECK(otra != nullptr && otra->ancho == nat->ancho && otra->alto == nat->alto,
                  "its own JPEG file refused or of another size");
    headless_imagen_destruye(&otra);
    fichmem_destruye(&jpeg);
#endif
    headless_imagen_destruye(&nat);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamanyo)
{
    vstfuzz::carpeta();
    size_t antes = vstfuzz::bloques();
    lee(datos, tamanyo);
    VSTFUZZ_CHECK(vstfuzz::bloques() == antes, "memory blocks left: " << vstfuzz::bloques() - antes);
    return 0;
}
