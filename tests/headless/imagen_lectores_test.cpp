// The image readers of the headless layer (bitmaps, icons, cursors, PCX and,
// where the build has libjpeg, JPEG) fed with files made here byte by byte:
// what each reads (size, pixels, hot spot, resolution), and a table of damaged
// files per reader that must give no image and leave no memory behind.
#include "toolkit/vst_test_toolkit.h"
#include "base/vst_muestras_imagen.h"
#include "imagen_prueba.h"

#include <vestrol/iconos_comun.h>
#include <vestrol/imagen.h>
#include <vestrol/recursos.h>

#include <companions/fichmem.h>
#include <companions/ubixsave.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with this macro, while Clang is asked through __has_feature. That
// question sits in an #if of its own, since a preprocessor without __has_feature could not parse
// it on the same line as the defined() test.
#define VST_MIDE_BLOQUES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VST_MIDE_BLOQUES 1
#endif
#endif

#ifdef VST_MIDE_BLOQUES
// The sanitizer runtime's allocation hooks (its allocator interface).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*reserva)(const volatile void *, size_t),
                                                        void (*libera)(const volatile void *));
#endif

namespace {

using Bytes = std::vector<unsigned char>;

// Little-endian, as bitmap, icon and PCX files store their numbers; the higher bits of v are
// dropped.
void pon16(Bytes &b, uint32_t v)
{
    b.push_back((unsigned char)v);
    b.push_back((unsigned char)(v >> 8));
}

void pon32(Bytes &b, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        b.push_back((unsigned char)(v >> (8 * i)));
}

// Overwrites four bytes in place and does not grow the vector: pos + 4 must not exceed its size.
void pon32_en(Bytes &b, size_t pos, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        b[pos + i] = (unsigned char)(v >> (8 * i));
}

// ---- Bitmap files ----

struct Bmp {
    // Size written in the header, which also picks the layout: 12 gives the short core header,
    // other values the 40-byte fields, followed by zeros up to the stated size.
    uint32_t cabecera = 40;
    // A negative height means that the rows are stored top first.
    int32_t ancho = 2, alto = 2;
    uint16_t planos = 1, bits = 24;
    // Values of the format: 0 plain, 1 run-length at 8 bits, 2 run-length at 4 bits, 3 bit fields.
    uint32_t compresion = 0;
    uint32_t colores = 0;               // colours used (0: all)
    std::vector<uint32_t> paleta;        // 0x00RRGGBB each
    std::vector<uint32_t> mascaras;      // after a 40-byte header, or inside a longer one
    Bytes datos;                         // pixel rows as stored
    int64_t desplazamiento = -1;         // -1: right after the palette
    // Pixels per metre, written for both axes; 3780 * 0.0254 is about 96 per inch.
    uint32_t ppm = 3780;
};

// Header, masks and palette without the file header or the pixels. Icon entries use it as it is,
// because their bitmaps have no file header. Values are written unchecked, so that damaged files
// can be made with the same code.
Bytes info_bmp(const Bmp &m)
{
    Bytes b;
    pon32(b, m.cabecera);
    // The core header has 16-bit sizes, no compression, resolution or colour count, and palette
    // entries of three bytes (blue, green, red), so it returns before the longer layout.
    if (m.cabecera == 12) {
        pon16(b, (uint16_t)m.ancho);
        pon16(b, (uint16_t)m.alto);
        pon16(b, m.planos);
        pon16(b, m.bits);
        for (uint32_t c : m.paleta) {
            b.push_back((unsigned char)c);
            b.push_back((unsigned char)(c >> 8));
            b.push_back((unsigned char)(c >> 16));
        }
        return b;
    }
    pon32(b, (uint32_t)m.ancho);
    pon32(b, (uint32_t)m.alto);
    pon16(b, m.planos);
    pon16(b, m.bits);
    pon32(b, m.compresion);
    pon32(b, (uint32_t)m.datos.size());
    pon32(b, m.ppm);
    pon32(b, m.ppm);
    pon32(b, m.colores);
    pon32(b, 0);
    // Bytes a longer header has beyond the first 40: 84 for a size of 124. For a declared size of
    // 39 the full 40 bytes are still written, so that just the size field is wrong.
    size_t resto = m.cabecera >= 40 ? m.cabecera - 40 : 0;
    size_t inicio = b.size();
    b.resize(b.size() + resto, 0);
    // In a longer header the masks start at byte 40 of the header; the second condition keeps them
    // within the space reserved for it.
    if (m.cabecera > 40)
        for (size_t i = 0; i < m.mascaras.size() && 4 * i + 4 <= resto; i++)
            pon32_en(b, inicio + 4 * i, m.mascaras[i]);
    // After a plain 40-byte header the masks stand between header and palette and are not counted
    // in the header size.
    if (m.cabecera == 40)
        for (uint32_t v : m.mascaras)
            pon32(b, v);
    for (uint32_t c : m.paleta)
        pon32(b, c);
    return b;
}

Bytes bmp(const Bmp &m)
{
    Bytes info = info_bmp(m);
    Bytes b = {'B', 'M'};
    // Total file size. For bmp24() it is 14 + 40 + 16 = 70.
    pon32(b, (uint32_t)(14 + info.size() + m.datos.size()));
    pon32(b, 0);
    // Where the pixels start, counted from the beginning of the file: 54 for bmp24(). A test that
    // gives its own value has to put matching padding in datos if the file is to stay readable.
    pon32(b, m.desplazamiento < 0 ? (uint32_t)(14 + info.size()) : (uint32_t)m.desplazamiento);
    b.insert(b.end(), info.begin(), info.end());
    b.insert(b.end(), m.datos.begin(), m.datos.end());
    return b;
}

// 2 x 2 at 24 bits, bottom row first: blue, green / red, white.
Bmp bmp24()
{
    Bmp m;
    // Each pixel is blue, green, red; the 6 bytes of a row are padded with two zeros to a multiple
    // of 4.
    m.datos = {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0};
    return m;
}

// Works on a copy, so the starting description stays intact. The change is a plain function
// pointer, which accepts a lambda as long as it captures nothing.
Bmp con(Bmp m, void (*cambia)(Bmp &))
{
    cambia(m);
    return m;
}

// ---- Icon and cursor files ----

struct Entrada {
    // Size as the directory states it, in one byte per side, where 0 means 256. It is independent
    // of the size inside datos, so a test can make the two disagree.
    uint8_t ancho, alto;
    // Written for cursors alone; ico() ignores it for icons.
    uint16_t caliente_x = 0, caliente_y = 0;
    Bytes datos;
};

Bytes ico(const std::vector<Entrada> &entradas, uint16_t tipo = 1)
{
    Bytes b;
    pon16(b, 0);
    pon16(b, tipo);
    pon16(b, (uint16_t)entradas.size());
    // The data starts after the 6-byte header and one 16-byte record per entry: at 38 for two
    // entries. Each record takes the current position, which then moves on by the length of its
    // data.
    size_t pos = 6 + 16 * entradas.size();
    for (const Entrada &e : entradas) {
        b.push_back(e.ancho);
        b.push_back(e.alto);
        b.push_back(0);
        b.push_back(0);
        // The same two fields hold planes and bits per pixel in an icon and the hot spot in a
        // cursor.
        pon16(b, tipo == 2 ? e.caliente_x : 1);
        pon16(b, tipo == 2 ? e.caliente_y : 32);
        pon32(b, (uint32_t)e.datos.size());
        pon32(b, (uint32_t)pos);
        pos += e.datos.size();
    }
    // The blocks must follow in the same order as the records, or the offsets written above would
    // point at the wrong ones.
    for (const Entrada &e : entradas)
        b.insert(b.end(), e.datos.begin(), e.datos.end());
    return b;
}

// The bitmap of an icon entry: w x h pixels of the colour (0xAARRGGBB) at 32
// bits, or at 24 bits when alfa is false, and an AND mask that leaves out the
// pixels whose bit the mask row has set (the same bits on every row).
Bytes dib_icono(int32_t w, int32_t h, uint32_t color, bool alfa, uint32_t bitsMascara = 0)
{
    Bmp m;
    m.ancho = w;
    // The header of an icon bitmap counts the rows of the picture and of the mask together.
    m.alto = 2 * h;
    m.bits = alfa ? 32 : 24;
    // Row length rounded up to 4 bytes: 2 pixels of 24 bits are 48 bits, (48 + 31) / 32 = 2 words,
    // 8 bytes.
    size_t fila = ((size_t)w * m.bits + 31) / 32 * 4;
    for (int32_t y = 0; y < h; y++) {
        Bytes f(fila, 0);
        for (int32_t x = 0; x < w; x++) {
            size_t p = (size_t)x * (m.bits / 8);
            f[p] = (unsigned char)color;
            f[p + 1] = (unsigned char)(color >> 8);
            f[p + 2] = (unsigned char)(color >> 16);
            if (alfa)
                f[p + 3] = (unsigned char)(color >> 24);
        }
        m.datos.insert(m.datos.end(), f.begin(), f.end());
    }
    // The mask has one bit per pixel, its rows padded in the same way: 4 bytes for widths up to
    // 32.
    size_t filaMascara = ((size_t)w + 31) / 32 * 4;
    for (int32_t y = 0; y < h; y++) {
        Bytes f(filaMascara, 0);
        // The highest bit of bitsMascara is the leftmost pixel, so its highest byte goes first.
        // Pixels past the 32nd get 0 and stay visible.
        for (size_t i = 0; i < 4 && i < filaMascara; i++)
            f[i] = (unsigned char)(bitsMascara >> (24 - 8 * i));
        m.datos.insert(m.datos.end(), f.begin(), f.end());
    }
    // Built once the pixels and the mask are complete, because the header records the length of
    // datos.
    Bytes b = info_bmp(m);
    b.insert(b.end(), m.datos.begin(), m.datos.end());
    return b;
}

// ---- PCX files ----

struct Pcx {
    uint8_t fabricante = 0x0A, codificacion = 1, bits = 8, planos = 1;
    // The edges are inclusive: xmin 0 to xmax 1 and ymin 0 to ymax 0 give 2 x 1 pixels.
    uint16_t xmin = 0, ymin = 0, xmax = 1, ymax = 0;
    // Bytes of one line in one plane; a line of the image takes this many for each plane.
    uint16_t porLinea = 2;
    uint16_t ppp = 72;
    // Parentheses matter here: braces would make a vector of the two bytes 48 and 0, and pcx()
    // copies 48 bytes from it.
    Bytes paleta16 = Bytes(48, 0);
    Bytes datos;                  // encoded scan lines
    bool paleta256 = true;        // appended with its marker
    Bytes colores256 = Bytes(768, 0);
};

Bytes pcx(const Pcx &m)
{
    // The header is always 128 bytes, and the fields not set below stay 0.
    Bytes b(128, 0);
    b[0] = m.fabricante;
    b[1] = 5;
    b[2] = m.codificacion;
    b[3] = m.bits;
    auto p16 = [&](size_t pos, uint16_t v) {
        b[pos] = (unsigned char)v;
        b[pos + 1] = (unsigned char)(v >> 8);
    };
    p16(4, m.xmin);
    p16(6, m.ymin);
    p16(8, m.xmax);
    p16(10, m.ymax);
    p16(12, m.ppp);
    p16(14, m.ppp);
    std::memcpy(b.data() + 16, m.paleta16.data(), 48);
    b[65] = m.planos;
    p16(66, m.porLinea);
    b.insert(b.end(), m.datos.begin(), m.datos.end());
    // The marker byte 12 and 256 colours of three bytes make up the last 769 bytes of the file,
    // which is where a reader has to look for them.
    if (m.paleta256) {
        b.push_back(12);
        b.insert(b.end(), m.colores256.begin(), m.colores256.end());
    }
    return b;
}

// 2 x 1 at 8 bits: a run of two pixels of index 1 (red).
Pcx pcx8()
{
    Pcx m;
    // In a run byte the two top bits are set and the lower six hold the count: 0xC2 means 2 times
    // the next byte. Index 1 has its red component at 1 * 3 = 3 in the palette.
    m.datos = {0xC2, 0x01};
    m.colores256[3] = 0xFF;
    return m;
}

Pcx con(Pcx m, void (*cambia)(Pcx &))
{
    cambia(m);
    return m;
}

// ---- JPEG ----

Bytes jpeg16x8()
{
    // Copies the sample into a vector, so that tests can cut or spoil it without touching the
    // original.
    return Bytes(VST_JPEG_16X8, VST_JPEG_16X8 + sizeof(VST_JPEG_16X8));
}


// ---- Reading ----

Imagen_t *lee(ubulong tipo, const Bytes &bytes)
{
    return vsttest::lee_imagen(tipo, bytes.data(), bytes.size());
}

using vsttest::pixel;


// ---- The largest block asked for while a file is read ----

// Under AddressSanitizer every allocation of the process (libpng's and the
// C library's included) passes through a hook; elsewhere nothing is measured.
std::atomic<bool> g_midiendo{false};
// Both variables are atomic because the hook runs on whichever thread allocates.
std::atomic<size_t> g_mayor_bloque{0};

#ifdef VST_MIDE_BLOQUES
// Runs inside the allocator, so it must not allocate memory itself; it touches nothing but the two
// atomics.
void i_al_reservar(const volatile void *, size_t tamanyo)
{
    if (!g_midiendo.load(std::memory_order_relaxed))
        return;
    size_t antes = g_mayor_bloque.load(std::memory_order_relaxed);
    // Raises the maximum without a lock. A failed exchange reloads antes with the current value,
    // so the loop ends once the size is stored or another thread has recorded one at least as
    // large.
    while (tamanyo > antes && !g_mayor_bloque.compare_exchange_weak(antes, tamanyo))
        ;
}

// Hooks are installed in pairs, so there has to be one for freeing, though it has nothing to do.
void i_al_liberar(const volatile void *) {}
#endif

// The largest single block reserved while lee(tipo, bytes) runs; 0 where it
// cannot be measured. *imagen gets what lee answered.
size_t mayor_bloque_al_leer(ubulong tipo, const Bytes &bytes, Imagen_t **imagen)
{
#ifdef VST_MIDE_BLOQUES
    // A local static, so the hooks are installed on the first call and not added again on later
    // ones. They stay in place, and g_midiendo decides whether they record.
    static const int instalado = __sanitizer_install_malloc_and_free_hooks(i_al_reservar, i_al_liberar);
    (void)instalado;
#endif
    // Reset before measuring begins, so a block from an earlier case is not carried over.
    g_mayor_bloque = 0;
    g_midiendo = true;
    *imagen = lee(tipo, bytes);
    g_midiendo = false;
    return g_mayor_bloque;
}

// Colours here are 0xAARRGGBB, alpha included, so transparency is checked along with the colour.
struct Punto {
    ubulong x, y;
    uint32_t argb;
};

struct CasoValido {
    const char *nombre;
    ubulong tipo;
    Bytes bytes;
    ubulong ancho, alto;
    std::vector<Punto> puntos;
    ubulong tolerancia = 0; // per channel
};

// Compares alpha, red, green and blue one by one. The channels become int first, since an unsigned
// difference below zero would wrap to a huge value.
bool cerca(uint32_t a, uint32_t b, ubulong tolerancia)
{
    for (int c = 0; c < 4; c++) {
        int da = (int)((a >> (8 * c)) & 0xFF), db = (int)((b >> (8 * c)) & 0xFF);
        if ((ubulong)std::abs(da - db) > tolerancia)
            return false;
    }
    return true;
}

void comprueba_validos(const std::vector<CasoValido> &casos)
{
    for (const CasoValido &c : casos) {
        SCOPED_TRACE(c.nombre);
        Imagen_t *imagen = lee(c.tipo, c.bytes);
        // A failed ASSERT leaves this helper and not the test: the remaining cases of this table
        // are skipped, and the caller goes on after the call.
        ASSERT_NE(imagen, nullptr);
        EXPECT_EQ(imagen_get_tipo(imagen), c.tipo);
        ubulong ancho = 0, alto = 0;
        imagen_getDimension(imagen, &ancho, &alto);
        EXPECT_EQ(ancho, c.ancho);
        EXPECT_EQ(alto, c.alto);
        for (const Punto &p : c.puntos)
            EXPECT_TRUE(cerca(pixel(imagen, p.x, p.y), p.argb, c.tolerancia))
                << "(" << p.x << ", " << p.y << ") is " << std::hex << pixel(imagen, p.x, p.y) << ", expected "
                << p.argb;
        imagen_destruye(&imagen);
    }
}

struct CasoDanyado {
    const char *nombre;
    Bytes bytes;
};

// Uses EXPECT throughout, so one damaged file that is accepted does not keep the others from being
// tried.
void comprueba_rechazados(ubulong tipo, const std::vector<CasoDanyado> &casos)
{
    for (const CasoDanyado &c : casos) {
        SCOPED_TRACE(c.nombre);
        Imagen_t *imagen = lee(tipo, c.bytes);
        EXPECT_EQ(imagen, nullptr);
        // Accepts the null pointer expected here, and frees the image when a reader gave one after
        // all.
        imagen_destruye_opcional(&imagen);
    }
}

Bytes corta(Bytes b, size_t n)
{
    // The smaller of the two lengths, because resize would otherwise lengthen the file with zeros.
    b.resize(std::min(n, b.size()));
    return b;
}

// Takes its own copy of the file, so calls can be nested to change several fields. The position
// must lie inside the file.
Bytes cambia32(Bytes b, size_t pos, uint32_t v)
{
    pon32_en(b, pos, v);
    return b;
}

Bytes cambia16(Bytes b, size_t pos, uint16_t v)
{
    b[pos] = (unsigned char)v;
    b[pos + 1] = (unsigned char)(v >> 8);
    return b;
}

constexpr uint32_t ROJO = 0xFFFF0000u, VERDE = 0xFF00FF00u, AZUL = 0xFF0000FFu, BLANCO = 0xFFFFFFFFu;

using ImagenLectoresTest = VstTestToolkit;

} // namespace

TEST_F(ImagenLectoresTest, BitmapsReadEveryDepthAndLayout)
{
    comprueba_validos({
        {"24 bits, bottom row first", IMAGEN_BMP, bmp(bmp24()), 2, 2, {{0, 0, ROJO}, {1, 0, BLANCO}, {0, 1, AZUL}, {1, 1, VERDE}}},
        {"24 bits, top row first", IMAGEN_BMP, bmp(con(bmp24(), [](Bmp &m) { m.alto = -2; })), 2, 2,
         {{0, 0, AZUL}, {1, 0, VERDE}, {0, 1, ROJO}, {1, 1, BLANCO}}},
        {"1 bit", IMAGEN_BMP, bmp(con(Bmp{}, [](Bmp &m) {
             // One bit per pixel, highest first: 0xA0 is 1010 0000, so the indices are 1, 0, 1.
             // The other three bytes pad the row to 4.
             m.ancho = 3; m.alto = 1; m.bits = 1; m.paleta = {0x00FF00, 0xFF0000}; m.datos = {0xA0, 0, 0, 0};
         })), 3, 1, {{0, 0, ROJO}, {1, 0, VERDE}, {2, 0, ROJO}}},
        {"4 bits, 4 colours used", IMAGEN_BMP, bmp(con(Bmp{}, [](Bmp &m) {
             // A count of 4 shortens the palette from the 16 entries this depth would have. A
             // reader that ignored it would take pixel bytes for colours.
             m.ancho = 3; m.alto = 1; m.bits = 4; m.colores = 4; m.paleta = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
             m.datos = {0x12, 0x30, 0, 0};
         })), 3, 1, {{0, 0, ROJO}, {1, 0, VERDE}, {2, 0, AZUL}}},
        {"8 bits, 2 colours used", IMAGEN_BMP, bmp(con(Bmp{}, [](Bmp &m) {
             m.ancho = 2; m.alto = 1; m.bits = 8; m.colores = 2; m.paleta = {0x0000FF, 0xFFFFFF}; m.datos = {1, 0, 0, 0};
         })), 2, 1, {{0, 0, BLANCO}, {1, 0, AZUL}}},
        {"32 bits with alpha", IMAGEN_BMP, bmp(con(Bmp{}, [](Bmp &m) {
             // One fourth byte other than 0 is enough for that byte to count as alpha in the whole
             // image, so the second pixel is truly transparent, unlike in the next case.
             m.ancho = 2; m.alto = 1; m.bits = 32; m.datos = {0x33, 0x22, 0x11, 0x80, 0x66, 0x55, 0x44, 0x00};
         })), 2, 1, {{0, 0, 0x80112233u}, {1, 0, 0x00445566u}}},
        {"32 bits, fourth byte all 0: opaque", IMAGEN_BMP, bmp(con(Bmp{}, [](Bmp &m) {
             m.ancho = 1; m.alto = 1; m.bits = 32; m.datos = {0x33, 0x22, 0x11, 0x00};
         })), 1, 1, {{0, 0, 0xFF112233u}}},
        {"16 bits 5-6-5 bit fields", IMAGEN_BMP, bmp(con(Bmp{}, [](Bmp &m) {
             // The masks give red 5, green 6 and blue 5 bits. 0xF800 sets all the red bits, and 31
             // out of 31 has to widen to 255, not to 248.
             m.ancho = 2; m.alto = 1; m.bits = 16; m.compresion = 3; m.mascaras = {0xF800, 0x07E0, 0x001F};
             m.datos = {0x00, 0xF8, 0x1F, 0x00};
         })), 2, 1, {{0, 0, ROJO}, {1, 0, AZUL}}},
        {"16 bits 5-5-5", IMAGEN_BMP, bmp(con(Bmp{}, [](Bmp &m) {
             // Without bit fields, 16 bits mean 5-5-5 with the top bit unused: 0x7C00 is full red
             // and 0x03E0 full green.
             m.ancho = 2; m.alto = 1; m.bits = 16; m.datos = {0x00, 0x7C, 0xE0, 0x03};
         })), 2, 1, {{0, 0, ROJO}, {1, 0, VERDE}}},
        {"32-bit bit fields with alpha in a 124-byte header", IMAGEN_BMP, bmp(con(Bmp{}, [](Bmp &m) {
             // The masks are deliberately out of the usual order. The pixel reads as 0x33221140;
             // red comes from the second byte (0x11), green from the third (0x22), blue from the
             // fourth (0x33) and alpha from the lowest (0x40).
             m.cabecera = 124; m.ancho = 1; m.alto = 1; m.bits = 32; m.compresion = 3;
             m.mascaras = {0x0000FF00u, 0x00FF0000u, 0xFF000000u, 0x000000FFu}; m.datos = {0x40, 0x11, 0x22, 0x33};
         })), 1, 1, {{0, 0, 0x40112233u}}},
        {"8-bit RLE: runs, end of line, absolute run", IMAGEN_BMP, bmp(con(Bmp{}, [](Bmp &m) {
             m.ancho = 4; m.alto = 2; m.bits = 8; m.compresion = 1; m.colores = 3;
             m.paleta = {0x0000FF, 0xFF0000, 0x00FF00};
             // 4, 1 is a run of four of index 1; 0, 0 ends the line; 0, 3 announces three literal
             // indices 2, 0, 2 with a zero to make their number even; 1, 2 is one more of index 2,
             // and 0, 1 ends the bitmap. The first line decoded is the bottom one.
             m.datos = {4, 1, 0, 0, 0, 3, 2, 0, 2, 0, 1, 2, 0, 1};
         })), 4, 2, {{0, 0, VERDE}, {1, 0, AZUL}, {2, 0, VERDE}, {3, 0, VERDE}, {0, 1, ROJO}, {3, 1, ROJO}}},
        {"8-bit RLE: pixels a delta skips are transparent", IMAGEN_BMP, bmp(con(Bmp{}, [](Bmp &m) {
             m.ancho = 3; m.alto = 1; m.bits = 8; m.compresion = 1; m.colores = 2; m.paleta = {0x0000FF, 0xFF0000};
             // 0, 2 is a delta: move 2 right and 0 up. The single run then paints column 2, and
             // the two columns skipped were never given a colour.
             m.datos = {0, 2, 2, 0, 1, 1, 0, 1};
         })), 3, 1, {{0, 0, 0}, {1, 0, 0}, {2, 0, ROJO}}},
        {"4-bit RLE", IMAGEN_BMP, bmp(con(Bmp{}, [](Bmp &m) {
             m.ancho = 4; m.alto = 1; m.bits = 4; m.compresion = 2; m.colores = 3;
             // At 4 bits a run alternates the two halves of its byte: four pixels of 0x12 are 1,
             // 2, 1, 2.
             m.paleta = {0x0000FF, 0xFF0000, 0x00FF00}; m.datos = {4, 0x12, 0, 1};
         })), 4, 1, {{0, 0, ROJO}, {1, 0, VERDE}, {2, 0, ROJO}, {3, 0, VERDE}}},
        {"12-byte core header, 3-byte palette", IMAGEN_BMP, bmp(con(Bmp{}, [](Bmp &m) {
             m.cabecera = 12; m.ancho = 2; m.alto = 1; m.bits = 1; m.paleta = {0x0000FF, 0x00FF00};
             m.datos = {0x40, 0, 0, 0};
         })), 2, 1, {{0, 0, AZUL}, {1, 0, VERDE}}},
        {"pixels at the file header's offset", IMAGEN_BMP, [] {
             Bmp m = bmp24();
             // Six filler bytes before the pixels, with the offset moved from 54 to 60. A reader
             // that went straight on after the header would show 0xEE values.
             m.datos.insert(m.datos.begin(), 6, 0xEE);
             m.desplazamiento = 14 + 40 + 6;
             Bytes b = bmp(m);
             return b;
         }(), 2, 2, {{0, 0, ROJO}, {0, 1, AZUL}}},
    });
}

TEST_F(ImagenLectoresTest, BitmapResolutionIsTakenFromTheHeader)
{
    // 11811 pixels per metre * 0.0254 is 299.9994, so the value of 300 depends on rounding to the
    // nearest.
    Imagen_t *imagen = lee(IMAGEN_BMP, bmp(con(bmp24(), [](Bmp &m) { m.ppm = 11811; })));
    ASSERT_NE(imagen, nullptr);
    ubulong x = 0, y = 0;
    imagen_getResolucionOriginal(imagen, &x, &y);
    EXPECT_EQ(x, 300u);
    EXPECT_EQ(y, 300u);
    imagen_destruye(&imagen);
}

TEST_F(ImagenLectoresTest, DamagedBitmapsGiveNoImage)
{
    // A valid file of 70 bytes that most cases spoil in one place, so that a refusal can be put
    // down to that change. Offset 10 holds the position of the pixels and offset 14 the header
    // size. Dropping the last byte removes mere row padding, and the file must still be refused.
    Bytes bien = bmp(bmp24());
    comprueba_rechazados(IMAGEN_BMP, {
        {"empty", {}},
        {"only the signature", {'B', 'M'}},
        {"not a bitmap signature", cambia16(bien, 0, 0x4D42 ^ 0x0101)},
        {"cut inside the info header", corta(bien, 30)},
        {"cut inside the pixels", corta(bien, bien.size() - 1)},
        {"width 0", bmp(con(bmp24(), [](Bmp &m) { m.ancho = 0; }))},
        {"height 0", bmp(con(bmp24(), [](Bmp &m) { m.alto = 0; }))},
        {"negative width", bmp(con(bmp24(), [](Bmp &m) { m.ancho = -2; }))},
        {"lowest height", bmp(con(bmp24(), [](Bmp &m) { m.alto = INT32_MIN; }))},
        {"side over the bound", bmp(con(bmp24(), [](Bmp &m) { m.ancho = 40000; m.alto = 1; }))},
        {"pixels over the bound", bmp(con(bmp24(), [](Bmp &m) { m.ancho = 20000; m.alto = 20000; }))},
        {"huge size, tiny file", bmp(con(bmp24(), [](Bmp &m) { m.ancho = 0x7FFFFFFF; m.alto = 0x7FFFFFFF; }))},
        {"bits per pixel 7", bmp(con(bmp24(), [](Bmp &m) { m.bits = 7; }))},
        {"two planes", bmp(con(bmp24(), [](Bmp &m) { m.planos = 2; }))},
        {"unknown compression", bmp(con(bmp24(), [](Bmp &m) { m.compresion = 9; }))},
        {"8-bit RLE of 24-bit pixels", bmp(con(bmp24(), [](Bmp &m) { m.compresion = 1; }))},
        {"bit fields of 8-bit pixels", bmp(con(bmp24(), [](Bmp &m) { m.bits = 8; m.compresion = 3; }))},
        {"header size 39", bmp(con(bmp24(), [](Bmp &m) { m.cabecera = 39; }))},
        {"header larger than the file", cambia32(bien, 14, 5000)},
        {"more colours than the depth has", bmp(con(Bmp{}, [](Bmp &m) {
             // One bit can tell two colours apart, and the header claims three, all of them
             // present in the file.
             m.ancho = 1; m.alto = 1; m.bits = 1; m.colores = 3; m.paleta = {0, 0, 0}; m.datos = {0, 0, 0, 0};
         }))},
        {"8-bit palette of 300 colours", bmp(con(Bmp{}, [](Bmp &m) {
             m.ancho = 1; m.alto = 1; m.bits = 8; m.colores = 300; m.paleta.assign(300, 0); m.datos = {0, 0, 0, 0};
         }))},
        {"palette past the end", corta(bmp(con(Bmp{}, [](Bmp &m) {
             // The full palette would take 256 * 4 = 1024 bytes; the cut leaves 100 of them.
             m.ancho = 1; m.alto = 1; m.bits = 8; m.paleta.assign(256, 0);
         })), 14 + 40 + 100)},
        {"pixel offset past the end", cambia32(bien, 10, 100000)},
        {"pixel offset inside the file header", cambia32(bien, 10, 4)},
        {"bit fields cut off", corta(bmp(con(Bmp{}, [](Bmp &m) {
             // Keeps the first of the three masks and cuts off the other two.
             m.ancho = 1; m.alto = 1; m.bits = 16; m.compresion = 3; m.mascaras = {0xF800, 0x07E0, 0x001F};
         })), 14 + 40 + 4)},
        {"RLE that ends before its last line", bmp(con(Bmp{}, [](Bmp &m) {
             // One line of two pixels and an end of line, with nothing for the second line and no
             // end mark.
             m.ancho = 2; m.alto = 2; m.bits = 8; m.compresion = 1; m.colores = 1; m.paleta = {0}; m.datos = {2, 0, 0, 0};
         }))},
        {"RLE absolute run past the end", bmp(con(Bmp{}, [](Bmp &m) {
             // Announces 200 literal pixels with a single byte left in the file, and more than the
             // line could hold.
             m.ancho = 4; m.alto = 1; m.bits = 8; m.compresion = 1; m.colores = 1; m.paleta = {0}; m.datos = {0, 200, 0};
         }))},
        {"RLE delta without its bytes", bmp(con(Bmp{}, [](Bmp &m) {
             m.ancho = 4; m.alto = 1; m.bits = 8; m.compresion = 1; m.colores = 1; m.paleta = {0}; m.datos = {0, 2};
         }))},
        {"RLE of a top-down bitmap", bmp(con(Bmp{}, [](Bmp &m) {
             // The data is a valid end mark, so the negative height is what has to cause the
             // refusal: run-length bitmaps are stored bottom row first.
             m.ancho = 1; m.alto = -1; m.bits = 8; m.compresion = 1; m.colores = 1; m.paleta = {0}; m.datos = {0, 1};
         }))},
    });
}

// Files of a few bytes whose headers claim huge sizes are refused before a
// block of that size is reserved: nothing larger than a few MiB.
TEST_F(ImagenLectoresTest, SmallFilesClaimingHugeSizesAreRefusedCheaply)
{
    // The signature and header chunk of a 1 x 1 PNG file, then a chunk that
    // claims 0x7FFFFFF0 bytes of which the file holds 42.
    const Bytes cabecera_png = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89,
    };
    // PNG lengths have their highest byte first, unlike the other formats here. The file is 33
    // bytes of signature and header chunk, 8 of length and type, and zeros up to 83, which leaves
    // the 42 bytes of content.
    auto png_con = [&](const char *tipo) {
        Bytes b = cabecera_png;
        for (uint32_t v : {0x7Fu, 0xFFu, 0xFFu, 0xF0u})
            b.push_back((unsigned char)v);
        // Copies the four letters of the chunk type without the string's terminating zero.
        b.insert(b.end(), tipo, tipo + 4);
        b.resize(83, 0);
        return b;
    };
    // An 8-bit RLE bitmap of 32768 x 2048 with its palette and no data.
    Bytes rle = bmp(con(Bmp{}, [](Bmp &m) {
        // The file is 14 + 40 + 1024 = 1078 bytes. Its pixels at 4 bytes each would need 32768 *
        // 2048 * 4 = 256 MiB, far beyond the limit checked below.
        m.ancho = 32768; m.alto = 2048; m.bits = 8; m.compresion = 1; m.paleta.assign(256, 0);
    }));
    struct Caso {
        std::string nombre;
        ubulong tipo;
        Bytes bytes;
    };
    std::vector<Caso> casos = {
        {"RLE8 bitmap of 32768 x 2048 in 1078 bytes", IMAGEN_BMP, rle},
        {"RLE4 bitmap of 32768 x 2048", IMAGEN_BMP, bmp(con(Bmp{}, [](Bmp &m) {
             m.ancho = 32768; m.alto = 2048; m.bits = 4; m.compresion = 2; m.paleta.assign(16, 0);
         }))},
        {"32-bit bitmap of 16384 x 16384 with no pixels", IMAGEN_BMP, bmp(con(Bmp{}, [](Bmp &m) {
             m.ancho = 16384; m.alto = 16384; m.bits = 32;
         }))},
        {"icon whose bitmap claims 256 x 8192", IMAGEN_ICO, [] {
             Bmp m;
             // The height of 16384 counts the mask, so the picture would be 256 x 8192, or 8 MiB
             // at 32 bits, twice the limit. The file has 64 bytes of it.
             m.ancho = 256; m.alto = 16384; m.bits = 32; m.datos.assign(64, 0);
             Bytes d = info_bmp(m);
             d.insert(d.end(), m.datos.begin(), m.datos.end());
             return ico({{0, 0, 0, 0, d}});
         }()},
    };
#ifndef _WIN32
    for (const char *tipo : {"IDAT", "iCCP", "zTXt", "tEXt", "iTXt", "caBX"})
    {
        casos.push_back({std::string("PNG, chunk ") + tipo, IMAGEN_PNG, png_con(tipo)});
        // The same chunk inside an icon entry, since a PNG in an icon reaches its reader by
        // another path and needs the same restraint.
        casos.push_back({std::string("PNG inside an icon, chunk ") + tipo, IMAGEN_ICO, ico({{1, 1, 0, 0, png_con(tipo)}})});
    }
#endif
    // 4 MiB: room for the readers' ordinary working buffers, yet below the size claimed by each
    // bitmap and icon of the table.
    const size_t k_LIMITE = 4u << 20;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Imagen_t *imagen = nullptr;
        size_t mayor = mayor_bloque_al_leer(c.tipo, c.bytes, &imagen);
        EXPECT_EQ(imagen, nullptr);
        imagen_destruye_opcional(&imagen);
        // Where allocations are not measured the size is 0 and this holds trivially; the refusal
        // above is then what the case checks.
        EXPECT_LE(mayor, k_LIMITE);
    }
}

TEST_F(ImagenLectoresTest, IconsChooseTheirImageBySize)
{
    // The two sizes have different colours, so the first pixel tells which entry was taken and not
    // just what size it was given.
    Bytes dos = ico({{16, 16, 0, 0, dib_icono(16, 16, ROJO, true)}, {32, 32, 0, 0, dib_icono(32, 32, AZUL, true)}});
    fichmem_t *f = fichmem_crea_con_datos(dos.data(), dos.size());
    // The buffer is passed by address and is not destroyed by this test afterwards; the image is
    // what gets released.
    Imagen_t *icono = imagen_construye(&f, IMAGEN_ICO);
    ASSERT_NE(icono, nullptr);
    struct Caso {
        ubulong tamanyo;
        bool hay;
        uint32_t color;
    } casos[] = {{16, true, ROJO}, {32, true, AZUL}, {48, false, 0}, {0xFFFFFFFFu, false, 0}};
    ubulong ancho = 0, alto = 0;
    imagen_getDimension(icono, &ancho, &alto);
    EXPECT_EQ(ancho, 16u) << "size 0 takes the first image";
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tamanyo);
        Imagen_t *copia = imagen_copiaConTamanyo(icono, c.tamanyo);
        EXPECT_EQ(copia != nullptr, c.hay);
        if (copia == nullptr)
            continue;
        imagen_getDimension(copia, &ancho, &alto);
        EXPECT_EQ(ancho, c.tamanyo);
        EXPECT_EQ(alto, c.tamanyo);
        EXPECT_EQ(pixel(copia, 0, 0), c.color);
        // Copied again, the copy keeps its size.
        Imagen_t *otra = imagen_copia(copia);
        imagen_getDimension(otra, &ancho, &alto);
        EXPECT_EQ(ancho, c.tamanyo);
        imagen_destruye(&otra);
        imagen_destruye(&copia);
    }
    imagen_destruye(&icono);
}

TEST_F(ImagenLectoresTest, IconsAndCursorsReadMasksAlphaAndHotSpots)
{
    const uint32_t MASCARA_SEGUNDO = 0x40000000u; // the second pixel of each row
    comprueba_validos({
        {"24-bit entry: the AND mask leaves pixels out", IMAGEN_ICO,
         ico({{2, 1, 0, 0, dib_icono(2, 1, ROJO, false, MASCARA_SEGUNDO)}}), 2, 1, {{0, 0, ROJO}, {1, 0, 0}}},
        {"32-bit entry with alpha: the mask is ignored", IMAGEN_ICO,
         ico({{2, 1, 0, 0, dib_icono(2, 1, 0x80FF0000u, true, MASCARA_SEGUNDO)}}), 2, 1,
         {{0, 0, 0x80FF0000u}, {1, 0, 0x80FF0000u}}},
        {"32-bit entry without alpha: the mask is used", IMAGEN_ICO,
         ico({{2, 1, 0, 0, dib_icono(2, 1, 0x00FF0000u, true, MASCARA_SEGUNDO)}}), 2, 1, {{0, 0, ROJO}, {1, 0, 0}}},
        {"width 0 in the directory is 256", IMAGEN_ICO, ico({{0, 0, 0, 0, dib_icono(256, 256, AZUL, true)}}), 256,
         256, {{255, 255, AZUL}}},
        {"cursor", IMAGEN_CUR, ico({{8, 8, 3, 5, dib_icono(8, 8, VERDE, true)}}, 2), 8, 8, {{7, 7, VERDE}}},
    });

    // A hot spot outside the image is pulled back to its last row or column: (100, 9) in an 8 x 8
    // cursor becomes (7, 7). Points inside are kept, the corners included.
    struct Caliente {
        uint16_t x, y;
        ubulong esperadoX, esperadoY;
    } calientes[] = {{3, 5, 3, 5}, {0, 0, 0, 0}, {7, 7, 7, 7}, {100, 9, 7, 7}};
    for (const Caliente &c : calientes) {
        SCOPED_TRACE(c.x);
        Imagen_t *cursor = lee(IMAGEN_CUR, ico({{8, 8, c.x, c.y, dib_icono(8, 8, VERDE, true)}}, 2));
        ASSERT_NE(cursor, nullptr);
        // Starting values that no case expects, so a call that leaves them unwritten is noticed,
        // which zeros would hide in the second case.
        ubulong x = 99, y = 99;
        imagen_dame_punto_caliente(cursor, &x, &y);
        EXPECT_EQ(x, c.esperadoX);
        EXPECT_EQ(y, c.esperadoY);
        imagen_destruye(&cursor);
    }
}

TEST_F(ImagenLectoresTest, IconEntriesMayBePngFiles)
{
    // A 1 x 1 PNG file (one red pixel).
    const Bytes png = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
        0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x00, 0x05, 0x00, 0x01, 0xff,
        0x89, 0x99, 0x3d, 0x1d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
    };
    // The PNG comes second, after an ordinary bitmap, so it has to be found by its size and
    // recognised by its content.
    Bytes fichero = ico({{16, 16, 0, 0, dib_icono(16, 16, ROJO, true)}, {1, 1, 0, 0, png}});
    fichmem_t *f = fichmem_crea_con_datos(fichero.data(), fichero.size());
    Imagen_t *icono = imagen_construye(&f, IMAGEN_ICO);
    ASSERT_NE(icono, nullptr);
    Imagen_t *uno = imagen_copiaConTamanyo(icono, 1);
    ASSERT_NE(uno, nullptr);
    // The type stays that of the file the image came from, whatever the format of the entry
    // chosen.
    EXPECT_EQ(imagen_get_tipo(uno), IMAGEN_ICO);
    EXPECT_EQ(pixel(uno, 0, 0), ROJO);
    // The icon keeps the whole file's bytes, not the entry's.
    ASSERT_NE(imagen_dameFichMem(uno), nullptr);
    // The stored bytes must hold both entries, or another size could not be taken from the image
    // later.
    EXPECT_EQ(fichmem_tamanyo(imagen_dameFichMem(uno)), fichero.size());
    imagen_destruye(&uno);
    imagen_destruye(&icono);
}

TEST_F(ImagenLectoresTest, DamagedIconsAndCursorsGiveNoImage)
{
    Bytes bien = ico({{2, 1, 0, 0, dib_icono(2, 1, ROJO, true)}});
    // Offset of the first directory record. Within it the data length is at 8 and the data offset
    // at 12. The case that wraps uses 0xFFFFFFF0 + 0x20, which is 0x10 in 32 bits and would pass a
    // check made on the plain sum.
    const size_t entrada = 6;
    Bmp abajoArriba;
    abajoArriba.ancho = 2;
    // Top-down rows, which icon entries may not have. The data is long enough for two rows of
    // pixels and two of mask, so the refusal has to come from the sign of the height and not from
    // a short file.
    abajoArriba.alto = -2;
    abajoArriba.bits = 32;
    abajoArriba.datos.assign(16 + 8, 0);
    Bytes dibAbajoArriba = info_bmp(abajoArriba);
    dibAbajoArriba.insert(dibAbajoArriba.end(), abajoArriba.datos.begin(), abajoArriba.datos.end());
    comprueba_rechazados(IMAGEN_ICO, {
        {"empty", {}},
        {"cut inside the directory header", corta(bien, 5)},
        {"reserved word not 0", cambia16(bien, 0, 1)},
        {"a cursor read as an icon", cambia16(bien, 2, 2)},
        {"no entries", cambia16(corta(bien, 6), 4, 0)},
        {"more entries than the file holds", cambia16(bien, 4, 40)},
        {"entry offset past the end", cambia32(bien, entrada + 12, 100000)},
        {"entry length past the end", cambia32(bien, entrada + 8, 100000)},
        {"entry offset and length that wrap", cambia32(cambia32(bien, entrada + 12, 0xFFFFFFF0u), entrada + 8, 0x20)},
        {"entry of length 0", cambia32(bien, entrada + 8, 0)},
        {"mask cut off", corta(bien, bien.size() - 1)},
        {"entry bitmap with a file header", ico({{2, 1, 0, 0, bmp(bmp24())}})},
        {"entry bitmap top row first", ico({{2, 1, 0, 0, dibAbajoArriba}})},
        {"entry bitmap of height 1 (no room for its mask)", [] {
             Bmp m;
             // Height 1 is to be shared between picture and mask, and half of it is 0 rows.
             m.ancho = 1; m.alto = 1; m.bits = 32; m.datos.assign(8, 0);
             Bytes d = info_bmp(m);
             d.insert(d.end(), m.datos.begin(), m.datos.end());
             return ico({{1, 1, 0, 0, d}});
         }()},
        {"PNG entry that is damaged", ico({{1, 1, 0, 0, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0}}})},
    });
    comprueba_rechazados(IMAGEN_CUR, {
        {"an icon read as a cursor", bien},
        {"cut inside the directory", corta(ico({{8, 8, 1, 1, dib_icono(8, 8, VERDE, true)}}, 2), 12)},
    });
}

TEST_F(ImagenLectoresTest, PcxReadsEveryDepth)
{
    comprueba_validos({
        {"8 bits with the palette at the end", IMAGEN_PCX, pcx(pcx8()), 2, 1, {{0, 0, ROJO}, {1, 0, ROJO}}},
        {"8 bits, a literal of a high value is a run of 1", IMAGEN_PCX, pcx(con(pcx8(), [](Pcx &m) {
             // Bytes from 0xC0 up are read as run counts, so the index 0xC5 has to be written as a
             // run of one. Its blue component is at 0xC5 * 3 + 2. The 0x01 after it is below 0xC0
             // and stands for itself.
             m.datos = {0xC1, 0xC5, 0x01};
             m.colores256[0xC5 * 3 + 2] = 0xFF;
         })), 2, 1, {{0, 0, AZUL}, {1, 0, ROJO}}},
        {"a run crossing the end of a line", IMAGEN_PCX, pcx(con(pcx8(), [](Pcx &m) {
             // A run of four over two lines of two pixels: the decoder has to carry what is left
             // of a run into the next line.
             m.ymax = 1; m.datos = {0xC4, 0x01};
         })), 2, 2, {{0, 0, ROJO}, {1, 1, ROJO}}},
        {"24 bits in three planes", IMAGEN_PCX, pcx(con(Pcx{}, [](Pcx &m) {
             // Each line holds all its red bytes, then the green, then the blue, so here each
             // plane is a single byte.
             m.xmax = 0; m.porLinea = 1; m.planos = 3; m.paleta256 = false; m.datos = {0x10, 0x20, 0x30};
         })), 1, 1, {{0, 0, 0xFF102030u}}},
        {"32 bits in four planes", IMAGEN_PCX, pcx(con(Pcx{}, [](Pcx &m) {
             // The fourth plane is read as alpha: 0x40 ends up in the highest byte.
             m.xmax = 0; m.porLinea = 1; m.planos = 4; m.paleta256 = false; m.datos = {0x10, 0x20, 0x30, 0x40};
         })), 1, 1, {{0, 0, 0x40102030u}}},
        {"monochrome", IMAGEN_PCX, pcx(con(Pcx{}, [](Pcx &m) {
             // One bit per pixel, the highest being the leftmost. Bits set are white and the rest
             // black, although the palette in the header is all zeros.
             m.bits = 1; m.xmax = 7; m.porLinea = 1; m.paleta256 = false; m.datos = {0x80};
         })), 8, 1, {{0, 0, BLANCO}, {1, 0, 0xFF000000u}}},
        {"16 colours in four bit planes", IMAGEN_PCX, pcx(con(Pcx{}, [](Pcx &m) {
             m.bits = 1; m.planos = 4; m.xmax = 0; m.porLinea = 1; m.paleta256 = false;
             // Each plane gives one bit of the index, the lowest first: planes 0 and 2 are set, 1
             // + 4 = 5, and colour 5 begins at byte 15 of the palette.
             m.datos = {0x80, 0x00, 0x80, 0x00}; // index 5
             m.paleta16[15] = 0x11; m.paleta16[16] = 0x22; m.paleta16[17] = 0x33;
         })), 1, 1, {{0, 0, 0xFF112233u}}},
        {"4 bits in one plane", IMAGEN_PCX, pcx(con(Pcx{}, [](Pcx &m) {
             // The high half of the byte is the left pixel: 0x21 is index 2, then 1. Byte 7 is the
             // green of colour 2 and byte 3 the red of colour 1.
             m.bits = 4; m.xmax = 1; m.porLinea = 1; m.paleta256 = false; m.datos = {0x21};
             m.paleta16[3] = 0xFF; m.paleta16[7] = 0xFF;
         })), 2, 1, {{0, 0, VERDE}, {1, 0, ROJO}}},
        {"window not at the origin", IMAGEN_PCX, pcx(con(pcx8(), [](Pcx &m) { m.xmin = 10; m.xmax = 11; })), 2, 1,
         {{0, 0, ROJO}}},
    });
}

TEST_F(ImagenLectoresTest, DamagedPcxFilesGiveNoImage)
{
    // A valid file of 128 + 2 + 769 bytes. Cutting it to 130 leaves the header and the pixel data
    // and removes the whole palette.
    Bytes bien = pcx(pcx8());
    comprueba_rechazados(IMAGEN_PCX, {
        {"empty", {}},
        {"cut inside the header", corta(bien, 127)},
        {"not a PCX maker byte", pcx(con(pcx8(), [](Pcx &m) { m.fabricante = 0x0B; }))},
        {"not run-length encoded", pcx(con(pcx8(), [](Pcx &m) { m.codificacion = 0; }))},
        {"right edge before the left", pcx(con(pcx8(), [](Pcx &m) { m.xmin = 5; m.xmax = 4; }))},
        {"bottom edge before the top", pcx(con(pcx8(), [](Pcx &m) { m.ymin = 5; m.ymax = 4; }))},
        {"side over the bound", pcx(con(pcx8(), [](Pcx &m) { m.xmax = 65535; m.porLinea = 65535; }))},
        {"lines shorter than the width", pcx(con(pcx8(), [](Pcx &m) { m.xmax = 2; }))},
        {"3 bits per pixel", pcx(con(pcx8(), [](Pcx &m) { m.bits = 3; }))},
        {"8 bits in two planes", pcx(con(pcx8(), [](Pcx &m) { m.planos = 2; }))},
        {"256 colours without their marker", [] {
             Bytes b = pcx(pcx8());
             // The marker stands 769 bytes from the end, just before the 768 of the palette; 11 in
             // its place means that no palette follows.
             b[b.size() - 769] = 11;
             return b;
         }()},
        {"256 colours without their palette", corta(bien, 128 + 2)},
        {"data ending before the last line", pcx(con(pcx8(), [](Pcx &m) { m.datos = {0xC1, 0x01}; }))},
        {"a run without its value", pcx(con(Pcx{}, [](Pcx &m) {
             // Two of the three planes are complete and the third is a run count at the very end
             // of the file.
             m.xmax = 0; m.porLinea = 1; m.planos = 3; m.paleta256 = false; m.datos = {0x10, 0x20, 0xC1};
         }))},
        {"huge size, tiny data", pcx(con(Pcx{}, [](Pcx &m) {
             // 0xFF is the longest run, 63 pixels, against the 4000 * 4000 * 3 bytes the header
             // promises.
             m.xmax = 3999; m.ymax = 3999; m.porLinea = 4000; m.planos = 3; m.paleta256 = false; m.datos = {0xFF, 0x01};
         }))},
    });
}

TEST_F(ImagenLectoresTest, JpegIsRead)
{
    // JPEG is lossy, so each channel may be off by up to 24. The points (7, 7) and (8, 0) lie on
    // both sides of the edge between the two halves, where a column out of place would show.
    comprueba_validos({{"16 x 8, red and blue halves", IMAGEN_JPG, jpeg16x8(), 16, 8,
                        {{0, 0, ROJO}, {7, 7, ROJO}, {8, 0, AZUL}, {15, 7, AZUL}}, 24}});
    Imagen_t *imagen = lee(IMAGEN_JPG, jpeg16x8());
    ASSERT_NE(imagen, nullptr);
    ubulong x = 0, y = 0;
    imagen_getResolucionOriginal(imagen, &x, &y);
    // The two densities differ, so a reader that swapped the axes or used one for both is caught.
    EXPECT_EQ(x, 300u);
    EXPECT_EQ(y, 150u);
    imagen_destruye(&imagen);
}

TEST_F(ImagenLectoresTest, DamagedJpegFilesGiveNoImage)
{
    Bytes bien = jpeg16x8();
    Bytes basura = bien;
    // Overwrites everything from byte 200 up to the last two with a fixed pattern, so the file
    // keeps its length, its beginning and its end, and each run sees the same damage.
    for (size_t i = 200; i < basura.size() - 2; i++)
        basura[i] = (unsigned char)(i * 37);
    comprueba_rechazados(IMAGEN_JPG, {
        {"empty", {}},
        {"only the start marker", {0xFF, 0xD8}},
        {"not a JPEG", {'G', 'I', 'F', '8', '9', 'a', 0, 0}},
        {"cut inside the headers", corta(bien, 100)},
        {"cut inside the scan", corta(bien, bien.size() - 60)},
        {"a damaged scan", basura},
    });
}

TEST_F(ImagenLectoresTest, TheErrorImageHasItsPixels)
{
    // Rows of the error image: grey border, white page, red cross; palette
    // indices 8 grey, f white, 9 red, 7 silver, 0 black.
    const char *filas[16] = {
        "88888888888888", "8fffffffffff70", "8fffffffffff70", "8fffffffffff70", "8fffffffffff70",
        "8fff99ff99ff70", "8ffff9999fff70", "8fffff99ffff70", "8ffff9999fff70", "8fff99ff99ff70",
        "8fffffffffff70", "8fffffffffff70", "8fffffffffff70", "8fffffffffff70", "87777777777770",
        "00000000000000",
    };
    auto color = [](char c) -> uint32_t {
        switch (c) {
        case '8': return 0xFF808080u;
        case 'f': return 0xFFFFFFFFu;
        case '9': return 0xFFFF0000u;
        case '7': return 0xFFC0C0C0u;
        // Any character not listed, here the 0 of the last column and row, is black.
        default: return 0xFF000000u;
        }
    };
    Imagen_t *erronea = imagen_dame_imagen_erronea();
    ASSERT_NE(erronea, nullptr);
    ubulong ancho = 0, alto = 0;
    imagen_getDimension(erronea, &ancho, &alto);
    // The size is asserted because the loops below take 14 x 16 for granted, both in the image and
    // in the rows of the table.
    ASSERT_EQ(ancho, 14u);
    ASSERT_EQ(alto, 16u);
    for (ubulong y = 0; y < 16; y++)
        for (ubulong x = 0; x < 14; x++)
            EXPECT_EQ(pixel(erronea, x, y), color(filas[y][x])) << "(" << x << ", " << y << ")";
    imagen_destruye(&erronea);

    // The blank image is a single opaque white pixel; an alpha of 0 would fail the comparison as
    // well.
    Imagen_t *blanco = imagen_dame_imagen_blanco();
    ASSERT_NE(blanco, nullptr);
    imagen_getDimension(blanco, &ancho, &alto);
    EXPECT_EQ(ancho, 1u);
    EXPECT_EQ(alto, 1u);
    EXPECT_EQ(pixel(blanco, 0, 0), 0xFFFFFFFFu);
    imagen_destruye(&blanco);
}

TEST_F(ImagenLectoresTest, DamagedStoredImagesGiveTheErrorImage)
{
    // A stored record of a bitmap whose width was damaged to 0 reads back as
    // the error image.
    Imagen_t *bien = lee(IMAGEN_BMP, bmp(bmp24()));
    ASSERT_NE(bien, nullptr);
    ubixsave_t *w = ubixsave_fichmem_para_escritura();
    imagen_graba(bien, w);
    imagen_destruye(&bien);
    fichmem_t *registro = ubixsave_cierra_fichmem_para_escritura(&w);
    // The record is copied into a vector, where it can be changed, and the damaged bytes go into a
    // new buffer further down.
    Bytes b(fichmem_datos(registro), fichmem_datos(registro) + fichmem_tamanyo(registro));
    fichmem_destruye(&registro);
    size_t firma = 0;
    // Finds the bitmap inside the record by its signature, so the test does not depend on what the
    // record stores before it. When nothing is found the index ends near the end of the data, and
    // the ASSERT stops the test.
    while (firma + 1 < b.size() && !(b[firma] == 'B' && b[firma + 1] == 'M'))
        firma++;
    ASSERT_LT(firma + 22, b.size());
    // The width lies 18 bytes into a bitmap file: 14 of file header and 4 of header size. The
    // check above leaves room for its four bytes.
    pon32_en(b, firma + 18, 0);
    registro = fichmem_crea_con_datos(b.data(), b.size());
    ubixsave_t *r = ubixsave_fichmem_para_lectura(registro);
    Imagen_t *leida = imagen_lee(r);
    // The reader is closed before the buffer it reads from is destroyed.
    ubixsave_cierra_fichmem_para_lectura(&r);
    fichmem_destruye(&registro);
    // Reading a stored image answers something to show even when its bytes are damaged, where
    // loading the same file directly gives null.
    ASSERT_NE(leida, nullptr);
    const char *nombre = nullptr;
    imagen_get_nombre_ubix_file(leida, nullptr, &nombre);
    // The stored name and the size of 14 x 16 identify the result as the error image and not some
    // other replacement.
    EXPECT_STREQ(nombre, "1");
    ubulong ancho = 0, alto = 0;
    imagen_getDimension(leida, &ancho, &alto);
    EXPECT_EQ(ancho, 14u);
    EXPECT_EQ(alto, 16u);
    imagen_destruye(&leida);
}

TEST_F(ImagenLectoresTest, SharedIconsLoadAtEachOfTheirSizes)
{
    struct Icono {
        const char *nombre;
        // Function that fills in the resource; it is what the loader receives in place of the
        // data.
        void (*rellena)(RecursoImagen_t *);
        // Sides of the square images each icon has to offer. A side listed here that the icon does
        // not contain would fail the test.
        std::vector<ubulong> lados;
    } iconos[] = {
        {"buscar", recurso_buscar, {16}},          {"cancel", recurso_cancel, {16}},
        {"checkoff", recurso_checkoff, {16}},      {"checkon", recurso_checkon, {16}},
        {"comprobeluels", recurso_comprobeluels, {16}}, {"copiarpp", recurso_copiarpp, {16}},
        {"ubixico", recurso_ubixico, {16, 32, 48}}, {"f_abajo", recurso_f_abajo, {16}},
        {"f_arriba", recurso_f_arriba, {16}},      {"imgfoco", recurso_imgfoco, {14}},
        {"info2", recurso_info2, {16, 24, 32, 48, 64}}, {"interrog", recurso_interrog, {16, 24, 32, 48, 64}},
        {"libroab", recurso_libroab, {16}},        {"ok", recurso_ok, {16}},
        {"pegarpp", recurso_pegarpp, {16}},        {"proceso", recurso_proceso, {16}},
        {"vacio", recurso_vacio, {16, 32}},
    };
    for (const Icono &i : iconos)
        for (ubulong lado : i.lados) {
            SCOPED_TRACE(std::string(i.nombre) + " at " + std::to_string(lado));
            // The size asked for has to come back exactly in both dimensions, so an answer of the
            // icon's first image would fail for each of the other sides.
            Imagen_t *imagen = imagen_nousar_carga_recurso_con_tamanyo(i.rellena, lado, FALSO, "prueba", i.nombre);
            ASSERT_NE(imagen, nullptr);
            ubulong ancho = 0, alto = 0;
            imagen_getDimension(imagen, &ancho, &alto);
            EXPECT_EQ(ancho, lado);
            EXPECT_EQ(alto, lado);
            EXPECT_EQ(imagen_get_tipo(imagen), IMAGEN_ICO);
            imagen_destruye(&imagen);
        }
}
