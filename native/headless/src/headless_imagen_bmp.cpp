// Windows bitmaps: files ("BM", file header, info header, palette, pixels) and
// the header-less bitmaps inside icons and cursors.
//
// Read: info headers of 12 (core), 40, 52, 56, 108 and 124 bytes; 1, 4 and 8
// bits with a palette, 16, 24 and 32 bits; BI_RGB, BI_BITFIELDS and the RLE
// forms of 4 and 8 bits; rows bottom-up or (files only) top-down. A 32-bit
// BI_RGB bitmap keeps its fourth byte as alpha when any pixel has one that is
// not 0, and is opaque otherwise; an alpha mask of bit fields is taken as it
// is. Pixels an RLE stream skips stay transparent.
//
// Every count and offset is checked against the bytes present before the
// pixel buffer is allocated.
#include "headless_imagen_int.h"

#include <companions/ubixspy.h>

#include <cstring>
#include <vector>

#define i_BI_RGB 0u
#define i_BI_RLE8 1u
#define i_BI_RLE4 2u
#define i_BI_BITFIELDS 3u

namespace {

struct i_mascara_t {
    uint32_t mascara;
    unsigned desplazamiento;
    unsigned bits;
};

i_mascara_t i_mascara(uint32_t m)
{
    i_mascara_t r = {m, 0, 0};
    if (m == 0)
        return r;
    while (((m >> r.desplazamiento) & 1u) == 0)
        r.desplazamiento++;
    while (r.desplazamiento + r.bits < 32 && ((m >> (r.desplazamiento + r.bits)) & 1u) != 0)
        r.bits++;
    return r;
}

// A channel scaled to 8 bits; def when the mask is empty.
unsigned char i_canal(uint32_t valor, const i_mascara_t &m, unsigned char def)
{
    if (m.bits == 0)
        return def;
    uint32_t v = (valor & m.mascara) >> m.desplazamiento;
    uint32_t max = m.bits >= 32 ? 0xFFFFFFFFu : ((1u << m.bits) - 1u);
    return (unsigned char)(((uint64_t)v * 255u + max / 2u) / max);
}

struct i_cabecera_t {
    uint32_t tamanyo;
    int64_t ancho, alto;
    unsigned bits;
    uint32_t compresion;
    uint32_t colores;
    uint32_t ppmX, ppmY;
    bool conMascaras;
    uint32_t mascaras[4]; // red, green, blue, alpha
};

// The info header at dib; false when damaged or of a form not read.
bool i_lee_cabecera(const unsigned char *dib, size_t tamanyo, i_cabecera_t *c)
{
    std::memset(c, 0, sizeof(*c));
    if (tamanyo < 4)
        return false;
    c->tamanyo = headless_lee32(dib);
    if (c->tamanyo == 12) {
        if (tamanyo < 12)
            return false;
        c->ancho = headless_lee16(dib + 4);
        c->alto = (int16_t)headless_lee16(dib + 6);
        if (headless_lee16(dib + 8) != 1)
            return false;
        c->bits = headless_lee16(dib + 10);
        c->compresion = i_BI_RGB;
        return true;
    }
    if (c->tamanyo < 40 || c->tamanyo > tamanyo || c->tamanyo > 1024)
        return false;
    c->ancho = (int32_t)headless_lee32(dib + 4);
    c->alto = (int32_t)headless_lee32(dib + 8);
    if (headless_lee16(dib + 12) != 1)
        return false;
    c->bits = headless_lee16(dib + 14);
    c->compresion = headless_lee32(dib + 16);
    c->ppmX = headless_lee32(dib + 24);
    c->ppmY = headless_lee32(dib + 28);
    c->colores = headless_lee32(dib + 32);
    if (c->tamanyo >= 52) {
        c->conMascaras = true;
        for (int i = 0; i < 3; i++)
            c->mascaras[i] = headless_lee32(dib + 40 + 4 * i);
        if (c->tamanyo >= 56)
            c->mascaras[3] = headless_lee32(dib + 52);
    }
    return true;
}

bool i_bits_validos(const i_cabecera_t &c)
{
    switch (c.compresion) {
    case i_BI_RGB:
        return c.bits == 1 || c.bits == 4 || c.bits == 8 || c.bits == 16 || c.bits == 24 || c.bits == 32;
    case i_BI_RLE8:
        return c.bits == 8;
    case i_BI_RLE4:
        return c.bits == 4;
    case i_BI_BITFIELDS:
        return c.bits == 16 || c.bits == 32;
    default:
        return false;
    }
}

// Decodes an RLE stream straight into the pixels (rows bottom first as
// stored); what it does not reach stays as it is (transparent). The work is
// bounded by the stream, not by the image. False when the stream leaves its
// bytes. With no pixels (salida NULL) the stream is only checked, so that a
// damaged one is refused before the image's buffer exists.
bool i_rle(const unsigned char *p, size_t n, unsigned bits, ubulong ancho, ubulong alto, const uint32_t *paleta,
           uint32_t colores, unsigned char *salida)
{
    size_t pos = 0;
    uint64_t x = 0, y = 0;
    auto pon = [&](unsigned indice) {
        if (salida != NULL && x < ancho && y < alto && indice < colores)
            std::memcpy(salida + ((size_t)(alto - 1 - y) * ancho + (size_t)x) * 4u, &paleta[indice], 4);
        x++;
    };
    while (y < alto) {
        if (pos + 2 > n)
            return false;
        unsigned cuenta = p[pos], valor = p[pos + 1];
        pos += 2;
        if (cuenta > 0) {
            for (unsigned i = 0; i < cuenta && x < ancho; i++)
                pon(bits == 8 ? valor : ((i & 1u) == 0 ? valor >> 4 : valor & 0x0Fu));
            continue;
        }
        if (valor == 0) { // end of line
            x = 0;
            y++;
        } else if (valor == 1) { // end of bitmap
            return true;
        } else if (valor == 2) { // delta
            if (pos + 2 > n)
                return false;
            x += p[pos];
            y += p[pos + 1];
            pos += 2;
        } else { // absolute run, padded to 16 bits
            size_t bytes = bits == 8 ? valor : (valor + 1u) / 2u;
            if (pos + bytes > n)
                return false;
            for (unsigned i = 0; i < valor; i++)
                pon(bits == 8 ? p[pos + i] : ((i & 1u) == 0 ? p[pos + i / 2] >> 4 : p[pos + i / 2] & 0x0Fu));
            pos += bytes + (bytes & 1u);
        }
    }
    return true;
}

// The bitmap at dib (info header first); pixels at dib + desplazamiento when
// it is not 0, otherwise right after the palette. For icons the height is
// twice the image's and the AND mask follows the colour rows.
ImagenNativa_t *i_decodifica(const unsigned char *dib, size_t tamanyo, uint64_t desplazamiento, bool icono)
{
    i_cabecera_t c;
    if (i_lee_cabecera(dib, tamanyo, &c) == false || i_bits_validos(c) == false)
        return NULL;
    bool arribaAbajo = c.alto < 0;
    uint64_t ancho = (uint64_t)c.ancho;
    uint64_t alto = (uint64_t)(c.alto < 0 ? -c.alto : c.alto);
    if (c.ancho <= 0 || alto == 0)
        return NULL;
    if (icono) {
        if (arribaAbajo || c.compresion == i_BI_RLE4 || c.compresion == i_BI_RLE8)
            return NULL;
        alto /= 2;
        if (alto == 0)
            return NULL;
    }
    if (arribaAbajo && (c.compresion == i_BI_RLE4 || c.compresion == i_BI_RLE8))
        return NULL;
    if (headless_imagen_dimensiones_validas(ancho, alto) == false)
        return NULL;

    // Masks of BI_BITFIELDS after a 40-byte header.
    uint64_t pos = c.tamanyo;
    if (c.compresion == i_BI_BITFIELDS && c.conMascaras == false) {
        if (pos + 12 > tamanyo)
            return NULL;
        for (int i = 0; i < 3; i++)
            c.mascaras[i] = headless_lee32(dib + pos + 4 * i);
        pos += 12;
    }
    if (c.compresion != i_BI_BITFIELDS) {
        if (c.bits == 16) {
            c.mascaras[0] = 0x7C00u;
            c.mascaras[1] = 0x03E0u;
            c.mascaras[2] = 0x001Fu;
            c.mascaras[3] = 0;
        } else if (c.bits == 32) {
            c.mascaras[0] = 0x00FF0000u;
            c.mascaras[1] = 0x0000FF00u;
            c.mascaras[2] = 0x000000FFu;
            c.mascaras[3] = 0xFF000000u;
        }
    }

    // Palette.
    uint32_t paleta[256] = {};
    uint32_t colores = 0;
    if (c.bits <= 8) {
        uint32_t maximo = 1u << c.bits;
        colores = c.colores == 0 ? maximo : c.colores;
        if (colores > maximo)
            return NULL;
        unsigned entrada = c.tamanyo == 12 ? 3u : 4u;
        if (pos + (uint64_t)colores * entrada > tamanyo)
            return NULL;
        for (uint32_t i = 0; i < colores; i++) {
            const unsigned char *e = dib + pos + (uint64_t)i * entrada;
            paleta[i] = (uint32_t)e[0] | ((uint32_t)e[1] << 8) | ((uint32_t)e[2] << 16) | 0xFF000000u;
        }
        pos += (uint64_t)colores * entrada;
    } else if (c.colores != 0 && c.colores <= 256 && c.tamanyo != 12) {
        // A colour table beside true-colour pixels is only skipped.
        pos += (uint64_t)c.colores * 4u;
    }
    if (desplazamiento != 0)
        pos = desplazamiento;
    if (pos > tamanyo)
        return NULL;

    uint64_t fila = ((ancho * c.bits + 31u) / 32u) * 4u;
    bool rle = c.compresion == i_BI_RLE4 || c.compresion == i_BI_RLE8;
    uint64_t mascaraFila = ((ancho + 31u) / 32u) * 4u;
    if (rle == false) {
        uint64_t necesarios = fila * alto + (icono ? mascaraFila * alto : 0u);
        if (necesarios > tamanyo - pos)
            return NULL;
    }

    if (rle && i_rle(dib + pos, (size_t)(tamanyo - pos), c.bits, (ubulong)ancho, (ubulong)alto, paleta, colores, NULL)
                   == false)
        return NULL;

    ImagenNativa_t *nat = headless_imagen_crea(IMAGEN_BMP, (ubulong)ancho, (ubulong)alto,
                                               headless_imagen_ppm_a_ppp(c.ppmX), headless_imagen_ppm_a_ppp(c.ppmY));
    unsigned char *salida = nat->pixels;
    const unsigned char *datos = dib + pos;

    if (rle) {
        if (i_rle(datos, (size_t)(tamanyo - pos), c.bits, (ubulong)ancho, (ubulong)alto, paleta, colores, salida)
            == false) {
            headless_imagen_destruye(&nat);
            return NULL;
        }
        return nat;
    }

    i_mascara_t m[4] = {i_mascara(c.mascaras[0]), i_mascara(c.mascaras[1]), i_mascara(c.mascaras[2]),
                        i_mascara(c.mascaras[3])};
    bool conAlfa = false;
    // 32 bits whose masks are the bytes of the pixel's own layout (blue,
    // green, red, alpha): the rows are the pixels as they are.
    bool bytesPropios = c.bits == 32 && c.mascaras[0] == 0x00FF0000u && c.mascaras[1] == 0x0000FF00u
        && c.mascaras[2] == 0x000000FFu && (c.mascaras[3] == 0xFF000000u || c.mascaras[3] == 0);
    for (uint64_t y = 0; bytesPropios && y < alto; y++) {
        const unsigned char *origen = datos + (size_t)(y * fila);
        uint64_t yDestino = arribaAbajo ? y : alto - 1 - y;
        unsigned char *destino = salida + (size_t)(yDestino * ancho * 4u);
        std::memcpy(destino, origen, (size_t)ancho * 4u);
        if (m[3].bits == 0)
            for (uint64_t x = 0; x < ancho; x++)
                destino[x * 4u + 3] = 255;
        else if (conAlfa == false)
            for (uint64_t x = 0; x < ancho && conAlfa == false; x++)
                conAlfa = destino[x * 4u + 3] != 0;
    }
    for (uint64_t y = 0; bytesPropios == false && y < alto; y++) {
        const unsigned char *origen = datos + (size_t)(y * fila);
        uint64_t yDestino = arribaAbajo ? y : alto - 1 - y;
        unsigned char *destino = salida + (size_t)(yDestino * ancho * 4u);
        for (uint64_t x = 0; x < ancho; x++) {
            unsigned char *d = destino + x * 4u;
            if (c.bits <= 8) {
                unsigned porByte = 8u / c.bits;
                unsigned byte = origen[x / porByte];
                unsigned desplaza = (unsigned)(8u - c.bits * (x % porByte + 1u));
                unsigned indice = (byte >> desplaza) & ((1u << c.bits) - 1u);
                uint32_t v = indice < colores ? paleta[indice] : 0xFF000000u;
                std::memcpy(d, &v, 4);
            } else if (c.bits == 24) {
                d[0] = origen[x * 3];
                d[1] = origen[x * 3 + 1];
                d[2] = origen[x * 3 + 2];
                d[3] = 255;
            } else {
                uint32_t v = c.bits == 16 ? headless_lee16(origen + x * 2) : headless_lee32(origen + x * 4);
                d[0] = i_canal(v, m[2], 0);
                d[1] = i_canal(v, m[1], 0);
                d[2] = i_canal(v, m[0], 0);
                d[3] = i_canal(v, m[3], 255);
                if (m[3].bits != 0 && d[3] != 0)
                    conAlfa = true;
            }
        }
    }
    // Without any alpha the fourth byte of BI_RGB is padding: opaque.
    bool alfaDeclarada = c.compresion == i_BI_BITFIELDS && m[3].bits != 0;
    if (m[3].bits != 0 && conAlfa == false && alfaDeclarada == false)
        for (size_t i = 0; i < (size_t)(ancho * alto); i++)
            salida[i * 4 + 3] = 255;

    // The AND mask of an icon: a set bit is transparent. An image with an
    // alpha channel of its own ignores it.
    if (icono && conAlfa == false && alfaDeclarada == false) {
        const unsigned char *mascara = datos + (size_t)(fila * alto);
        for (uint64_t y = 0; y < alto; y++) {
            const unsigned char *origen = mascara + (size_t)(y * mascaraFila);
            unsigned char *destino = salida + (size_t)((alto - 1 - y) * ancho * 4u);
            for (uint64_t x = 0; x < ancho; x++)
                if (((origen[x / 8] >> (7u - x % 8u)) & 1u) != 0)
                    std::memset(destino + x * 4u, 0, 4);
        }
    }
    return nat;
}

} // namespace

ImagenNativa_t *headless_bmp_decodifica(const unsigned char *bytes, size_t tamanyo)
{
    if (bytes == NULL || tamanyo < 14 + 12 || bytes[0] != 'B' || bytes[1] != 'M')
        return NULL;
    uint32_t desplazamiento = headless_lee32(bytes + 10);
    // An offset inside the headers is damage; 0 means right after the palette.
    if (desplazamiento != 0 && (desplazamiento < 14u + 12u || desplazamiento > tamanyo))
        return NULL;
    return i_decodifica(bytes + 14, tamanyo - 14, desplazamiento == 0 ? 0u : desplazamiento - 14u, false);
}

ImagenNativa_t *headless_bmp_decodifica_de_icono(const unsigned char *bytes, size_t tamanyo)
{
    if (bytes == NULL)
        return NULL;
    return i_decodifica(bytes, tamanyo, 0, true);
}

fichmem_t *headless_bmp_codifica(const ImagenNativa_t *nat)
{
    // 32 bits in bit fields with an alpha mask (a 108-byte header), so that
    // every alpha, all 0 included, reads back as written.
    const size_t cabecera = 108;
    size_t fila = (size_t)nat->ancho * 4u;
    size_t pixels = fila * nat->alto;
    size_t inicio = 14u + cabecera;
    size_t total = inicio + pixels;
    if (total > 0x7FFFFFFFu)
        return NULL;
    std::vector<unsigned char> b(total, 0);
    auto pon16 = [&](size_t p, uint32_t v) {
        b[p] = (unsigned char)v;
        b[p + 1] = (unsigned char)(v >> 8);
    };
    auto pon32 = [&](size_t p, uint32_t v) {
        for (int i = 0; i < 4; i++)
            b[p + i] = (unsigned char)(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    pon32(2, (uint32_t)total);
    pon32(10, (uint32_t)inicio);
    pon32(14, (uint32_t)cabecera);
    pon32(18, nat->ancho);
    pon32(22, nat->alto);
    pon16(26, 1);
    pon16(28, 32);
    pon32(30, i_BI_BITFIELDS);
    pon32(34, (uint32_t)pixels);
    pon32(38, (uint32_t)(((uint64_t)nat->resolucionX * 10000u + 127u) / 254u));
    pon32(42, (uint32_t)(((uint64_t)nat->resolucionY * 10000u + 127u) / 254u));
    pon32(54, 0x00FF0000u);
    pon32(58, 0x0000FF00u);
    pon32(62, 0x000000FFu);
    pon32(66, 0xFF000000u);
    pon32(70, 0x73524742u); // sRGB
    for (ubulong y = 0; y < nat->alto; y++)
        std::memcpy(b.data() + inicio + (size_t)(nat->alto - 1 - y) * fila, nat->pixels + (size_t)y * fila, fila);
    return fichmem_crea_con_datos(b.data(), b.size());
}
