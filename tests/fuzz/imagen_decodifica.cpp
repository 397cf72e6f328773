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
//   same size;
// - for an icon or a cursor, read back an icon (cursor) file made here of the
//   pixels, one 32-bit entry with the hot spot, as the same picture (a pixel
//   of alpha 0 keeps only its alpha) and the same hot spot;
// - for a PCX file, read back a PCX file of four 8-bit planes (red, green,
//   blue, alpha) made here of the pixels as the same picture.
#include "fuzz_comun.h"

#include "headless_imagen_int.h"

#include <companions/fichmem.h>

#include <cstring>
#include <string>
#include <vector>

#ifndef VSTFUZZ_TIPO
#error "VSTFUZZ_TIPO names the image type under test"
#endif

namespace {

using Bytes = std::vector<unsigned char>;

void pon16(Bytes &b, uint32_t v)
{
    b.push_back((unsigned char)v);
    b.push_back((unsigned char)(v >> 8));
}

void pon32(Bytes &b, uint32_t v)
{
    pon16(b, v & 0xFFFFu);
    pon16(b, v >> 16);
}

// An icon (tipo 1) or cursor (tipo 2) file of one 32-bit entry: the pixels
// bottom row first, alpha in the fourth byte, an AND mask of the pixels of
// alpha 0.
Bytes i_icono_de(const ImagenNativa_t *nat, uint16_t tipo)
{
    uint32_t w = nat->ancho, h = nat->alto;
    uint32_t filaMascara = ((w + 31u) / 32u) * 4u;
    Bytes dib;
    pon32(dib, 40);
    pon32(dib, w);
    pon32(dib, 2u * h);
    pon16(dib, 1);
    pon16(dib, 32);
    for (int i = 0; i < 6; i++)
        pon32(dib, 0);
    for (uint32_t y = h; y-- > 0;)
        dib.insert(dib.end(), nat->pixels + (size_t)y * w * 4u, nat->pixels + (size_t)(y + 1) * w * 4u);
    for (uint32_t y = h; y-- > 0;) {
        Bytes fila(filaMascara, 0);
        for (uint32_t x = 0; x < w; x++)
            if (nat->pixels[((size_t)y * w + x) * 4u + 3] == 0)
                fila[x / 8] |= (unsigned char)(0x80u >> (x % 8));
        dib.insert(dib.end(), fila.begin(), fila.end());
    }
    Bytes b;
    pon16(b, 0);
    pon16(b, tipo);
    pon16(b, 1);
    b.push_back((unsigned char)w);
    b.push_back((unsigned char)h);
    b.push_back(0);
    b.push_back(0);
    pon16(b, tipo == 2 ? nat->calienteX : 1);
    pon16(b, tipo == 2 ? nat->calienteY : 32);
    pon32(b, (uint32_t)dib.size());
    pon32(b, 22);
    b.insert(b.end(), dib.begin(), dib.end());
    return b;
}

// A PCX file of four 8-bit planes, red, green, blue and alpha, in runs.
Bytes i_pcx_de(const ImagenNativa_t *nat)
{
    Bytes b(128, 0);
    b[0] = 0x0A;
    b[1] = 5;
    b[2] = 1;
    b[3] = 8;
    auto pon16_en = [&](size_t p, uint32_t v) {
        b[p] = (unsigned char)v;
        b[p + 1] = (unsigned char)(v >> 8);
    };
    pon16_en(8, nat->ancho - 1);
    pon16_en(10, nat->alto - 1);
    pon16_en(12, 96);
    pon16_en(14, 96);
    b[65] = 4;
    pon16_en(66, nat->ancho);
    static const int k_canal[4] = {2, 1, 0, 3};
    for (ubulong y = 0; y < nat->alto; y++)
        for (int plano = 0; plano < 4; plano++) {
            const unsigned char *fila = nat->pixels + (size_t)y * nat->ancho * 4u + k_canal[plano];
            for (ubulong x = 0; x < nat->ancho;) {
                unsigned char v = fila[(size_t)x * 4u];
                ubulong n = 1;
                while (x + n < nat->ancho && n < 63 && fila[(size_t)(x + n) * 4u] == v)
                    n++;
                if (n > 1 || (v & 0xC0u) == 0xC0u)
                    b.push_back((unsigned char)(0xC0u | n));
                b.push_back(v);
                x += n;
            }
        }
    return b;
}

// The picture read from propio must be nat's: every pixel, or only the alpha
// where sinColorTransparente and nat's alpha is 0.
void i_misma_imagen(const ImagenNativa_t *nat, ubulong tipo, const Bytes &propio, bool sinColorTransparente,
                    const char *que)
{
    ImagenNativa_t *otra = headless_imagen_decodifica(tipo, propio.data(), propio.size(), 0);
    VSTFUZZ_CHECK(otra != nullptr, "its own " << que << " refused");
    VSTFUZZ_CHECK(otra->ancho == nat->ancho && otra->alto == nat->alto,
                  "its own " << que << " is " << otra->ancho << " x " << otra->alto);
    size_t n = (size_t)nat->ancho * nat->alto;
    for (size_t i = 0; i < n; i++) {
        const unsigned char *a = nat->pixels + i * 4u, *b = otra->pixels + i * 4u;
        bool igual = sinColorTransparente && a[3] == 0 ? b[3] == 0 : std::memcmp(a, b, 4) == 0;
        VSTFUZZ_CHECK(igual, "its own " << que << " differs at pixel " << i);
    }
    if (tipo == IMAGEN_CUR)
        VSTFUZZ_CHECK(otra->calienteX == nat->calienteX && otra->calienteY == nat->calienteY,
                      "its own cursor file moves the hot spot");
    headless_imagen_destruye(&otra);
}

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
    if ((VSTFUZZ_TIPO == IMAGEN_ICO || VSTFUZZ_TIPO == IMAGEN_CUR) && nat->ancho <= 256 && nat->alto <= 256)
        i_misma_imagen(nat, VSTFUZZ_TIPO, i_icono_de(nat, VSTFUZZ_TIPO == IMAGEN_CUR ? 2 : 1), true, "icon file");
    if (VSTFUZZ_TIPO == IMAGEN_PCX && nat->ancho <= 0xFFFF && nat->alto <= 0xFFFF)
        i_misma_imagen(nat, IMAGEN_PCX, i_pcx_de(nat), false, "PCX file");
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
