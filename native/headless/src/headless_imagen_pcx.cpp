// PCX files: a 128-byte header, run-length encoded scan lines (a byte with
// its two high bits set repeats the next byte its low six bits times) and,
// for 256 colours, a palette of 768 bytes after the marker 12 at the end.
//
// Read: 1 bit in 1 or 4 planes, 2 and 4 bits in 1 plane (the header's 16
// colours), 8 bits in 1 plane (the palette at the end), 3 planes (RGB) or 4
// planes (RGBA). A run may cross the end of a scan line. The decoded size is
// bounded by what the encoded bytes can give (63 bytes each) before anything
// is allocated; data that ends before the last line is damage.
#include "headless_imagen_int.h"

#include <vector>

#define i_CABECERA 128u

ImagenNativa_t *headless_pcx_decodifica(const unsigned char *bytes, size_t tamanyo)
{
    if (bytes == NULL || tamanyo < i_CABECERA || bytes[0] != 0x0A || bytes[2] != 1)
        return NULL;
    unsigned bits = bytes[3];
    unsigned xmin = headless_lee16(bytes + 4), ymin = headless_lee16(bytes + 6);
    unsigned xmax = headless_lee16(bytes + 8), ymax = headless_lee16(bytes + 10);
    unsigned planos = bytes[65];
    uint64_t porLinea = headless_lee16(bytes + 66);
    if (xmax < xmin || ymax < ymin)
        return NULL;
    uint64_t ancho = (uint64_t)xmax - xmin + 1u, alto = (uint64_t)ymax - ymin + 1u;
    bool valido = (bits == 1 && (planos == 1 || planos == 4)) || ((bits == 2 || bits == 4) && planos == 1)
        || (bits == 8 && (planos == 1 || planos == 3 || planos == 4));
    if (valido == false || headless_imagen_dimensiones_validas(ancho, alto) == false)
        return NULL;
    if (porLinea * 8u < ancho * bits)
        return NULL;

    // The 256-colour palette, when there is one.
    const unsigned char *paleta256 = NULL;
    size_t finDatos = tamanyo;
    if (bits == 8 && planos == 1) {
        if (tamanyo < i_CABECERA + 769u || bytes[tamanyo - 769] != 12)
            return NULL;
        paleta256 = bytes + tamanyo - 768;
        finDatos = tamanyo - 769;
    }

    uint64_t linea = porLinea * planos;
    uint64_t total = linea * alto;
    if (total > (uint64_t)(finDatos - i_CABECERA) * 63u)
        return NULL;
    std::vector<unsigned char> planar((size_t)total);
    size_t pos = i_CABECERA;
    uint64_t escrito = 0;
    while (escrito < total) {
        if (pos >= finDatos)
            return NULL;
        unsigned char b = bytes[pos++];
        uint64_t cuenta = 1;
        if ((b & 0xC0u) == 0xC0u) {
            cuenta = b & 0x3Fu;
            if (pos >= finDatos)
                return NULL;
            b = bytes[pos++];
        }
        for (; cuenta > 0 && escrito < total; cuenta--)
            planar[(size_t)escrito++] = b;
    }

    ImagenNativa_t *nat = headless_imagen_crea(IMAGEN_PCX, (ubulong)ancho, (ubulong)alto, 0, 0);
    unsigned ppx = headless_lee16(bytes + 12), ppy = headless_lee16(bytes + 14);
    nat->resolucionX = ppx != 0 ? ppx : HEADLESS_RESOLUCION_POR_DEFECTO;
    nat->resolucionY = ppy != 0 ? ppy : HEADLESS_RESOLUCION_POR_DEFECTO;
    const unsigned char *paleta16 = bytes + 16;
    for (uint64_t y = 0; y < alto; y++) {
        const unsigned char *l = planar.data() + (size_t)(y * linea);
        unsigned char *d = nat->pixels + (size_t)(y * ancho * 4u);
        for (uint64_t x = 0; x < ancho; x++, d += 4) {
            if (bits == 8 && planos >= 3) {
                d[2] = l[x];
                d[1] = l[porLinea + x];
                d[0] = l[2 * porLinea + x];
                d[3] = planos == 4 ? l[3 * porLinea + x] : 255;
                continue;
            }
            const unsigned char *color;
            if (bits == 8) {
                color = paleta256 + 3u * l[x];
            } else if (bits == 1 && planos == 4) {
                unsigned indice = 0;
                for (unsigned p = 0; p < 4; p++)
                    indice |= ((l[p * porLinea + x / 8] >> (7u - x % 8u)) & 1u) << p;
                color = paleta16 + 3u * indice;
            } else if (bits == 1) {
                // Monochrome: black and white.
                static const unsigned char blancoNegro[6] = {0, 0, 0, 255, 255, 255};
                color = blancoNegro + 3u * ((l[x / 8] >> (7u - x % 8u)) & 1u);
            } else {
                unsigned porByte = 8u / bits;
                unsigned desplaza = 8u - bits * (unsigned)(x % porByte + 1u);
                color = paleta16 + 3u * ((l[x / porByte] >> desplaza) & ((1u << bits) - 1u));
            }
            d[0] = color[2];
            d[1] = color[1];
            d[2] = color[0];
            d[3] = 255;
        }
    }
    return nat;
}
