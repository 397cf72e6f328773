// Icon and cursor files: a directory of images, each a header-less bitmap with
// its AND mask or a PNG file.
//
// The image is chosen by the directory's width (0 there means 256): size 0
// takes the first entry, another size the entry of that width with the most
// bits per pixel; no entry of that width gives no image. The dimensions come
// from the entry's own data, not the directory. A cursor keeps the hot spot
// of its entry, clamped to the image.
#include "headless_imagen_int.h"

#include <cstring>

#define i_ENTRADA 16u
#define i_MAX_ENTRADAS 256u

ImagenNativa_t *headless_ico_decodifica(const unsigned char *bytes, size_t tamanyo_bytes, ubulong tamanyo,
                                        bool cursor)
{
    if (bytes == NULL || tamanyo_bytes < 6)
        return NULL;
    if (headless_lee16(bytes) != 0 || headless_lee16(bytes + 2) != (cursor ? 2u : 1u))
        return NULL;
    unsigned cuenta = headless_lee16(bytes + 4);
    if (cuenta == 0 || cuenta > i_MAX_ENTRADAS || 6u + (size_t)cuenta * i_ENTRADA > tamanyo_bytes)
        return NULL;

    int elegida = -1;
    unsigned mejoresBits = 0;
    for (unsigned i = 0; i < cuenta; i++) {
        const unsigned char *e = bytes + 6 + (size_t)i * i_ENTRADA;
        ubulong ancho = e[0] == 0 ? 256u : e[0];
        unsigned bits = cursor ? 0u : headless_lee16(e + 6);
        if (tamanyo == 0) {
            elegida = 0;
            break;
        }
        if (ancho == tamanyo && (elegida < 0 || bits > mejoresBits)) {
            elegida = (int)i;
            mejoresBits = bits;
        }
    }
    if (elegida < 0)
        return NULL;

    const unsigned char *e = bytes + 6 + (size_t)elegida * i_ENTRADA;
    uint64_t longitud = headless_lee32(e + 8);
    uint64_t desplazamiento = headless_lee32(e + 12);
    if (longitud == 0 || desplazamiento > tamanyo_bytes || longitud > tamanyo_bytes - desplazamiento)
        return NULL;
    const unsigned char *datos = bytes + desplazamiento;

    ImagenNativa_t *nat = NULL;
    static const unsigned char firmaPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (longitud >= 8 && std::memcmp(datos, firmaPng, 8) == 0) {
#ifdef HEADLESS_CON_PNG
        nat = headless_png_decodifica(datos, (size_t)longitud);
        // The entry's PNG bytes are not the file's.
        if (nat != NULL)
            fichmem_destruye(&nat->fichero);
#endif
    } else {
        nat = headless_bmp_decodifica_de_icono(datos, (size_t)longitud);
    }
    if (nat == NULL)
        return NULL;
    nat->tipo = cursor ? IMAGEN_CUR : IMAGEN_ICO;
    if (cursor) {
        ubulong x = headless_lee16(e + 4), y = headless_lee16(e + 6);
        nat->calienteX = x < nat->ancho ? x : nat->ancho - 1;
        nat->calienteY = y < nat->alto ? y : nat->alto - 1;
    }
    return nat;
}
