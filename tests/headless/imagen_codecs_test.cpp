// The PNG and JPEG codecs of the headless layer (libpng and libjpeg on Linux,
// the system's codecs on Windows) read the same committed sample files
// (tests/headless/muestras) to the same pixels, and what they write reads
// back.
//
// PNG is lossless: every pixel, alpha included, must be exact. JPEG decoders
// may round the inverse transform and colour conversion differently; the
// sample is encoded without colour subsampling, so each 8 x 8 quadrant is a
// block of its own colour in every component, and its pixels two away from
// the quadrant's edges stay within 8 levels per channel of the colour
// encoded on both targets.
#include "toolkit/vst_test_toolkit.h"

#include "vst_muestras_ficheros.h"
#include "imagen_prueba.h"

#include "graphics/imagen.h"

#include <vestrol/imagen.h>

#include <companions/fichmem.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using vsttest::pixel;

Imagen_t *lee(ubulong tipo, const unsigned char *bytes, size_t n)
{
    return vsttest::lee_imagen(tipo, bytes, n);
}

int diferencia(uint32_t a, uint32_t b)
{
    int mayor = 0;
    for (int c = 0; c < 4; c++) {
        int d = std::abs((int)((a >> (8 * c)) & 0xFF) - (int)((b >> (8 * c)) & 0xFF));
        mayor = d > mayor ? d : mayor;
    }
    return mayor;
}

struct Muestra {
    const char *nombre;
    ubulong tipo;
    const unsigned char *bytes;
    size_t tamanyo;
    ubulong ancho, alto, ppp;
    uint32_t (*esperado)(ubulong x, ubulong y); // 0xAARRGGBB; 0 where not checked
    int tolerancia;                              // per channel
};

// Columns red, green, blue, white, black, 0x123456; rows of alpha 255, 192, 64, 0.
uint32_t png_6x4(ubulong x, ubulong y)
{
    static const uint32_t colores[6] = { 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x123456 };
    static const uint32_t alfas[4] = { 255, 192, 64, 0 };
    return (alfas[y] << 24) | colores[x];
}

// Quadrants red, green over blue, white; opaque.
uint32_t jpeg_16x16(ubulong x, ubulong y)
{
    if ((x % 8) < 2 || (x % 8) > 5 || (y % 8) < 2 || (y % 8) > 5)
        return 0;
    static const uint32_t colores[2][2] = { { 0xFFFF0000u, 0xFF00FF00u }, { 0xFF0000FFu, 0xFFFFFFFFu } };
    return colores[y / 8][x / 8];
}

const Muestra k_MUESTRAS[] = {
    { "6 x 4 PNG with alpha", IMAGEN_PNG, VST_FICHERO_MUESTRA_6X4_PNG, sizeof(VST_FICHERO_MUESTRA_6X4_PNG), 6, 4,
      96, png_6x4, 0 },
    { "16 x 16 JPEG at 72 dpi", IMAGEN_JPG, VST_FICHERO_MUESTRA_16X16_JPG, sizeof(VST_FICHERO_MUESTRA_16X16_JPG), 16,
      16, 72, jpeg_16x16, 8 },
};

using ImagenCodecsTest = VstTestToolkit;

} // namespace

TEST_F(ImagenCodecsTest, SampleFilesGiveTheirPixelsAndResolution)
{
    for (const Muestra &m : k_MUESTRAS) {
        SCOPED_TRACE(m.nombre);
        Imagen_t *imagen = lee(m.tipo, m.bytes, m.tamanyo);
        ASSERT_NE(imagen, nullptr);
        EXPECT_EQ(imagen_get_tipo(imagen), m.tipo);
        ubulong ancho = 0, alto = 0, x = 0, y = 0;
        imagen_getDimension(imagen, &ancho, &alto);
        EXPECT_EQ(ancho, m.ancho);
        EXPECT_EQ(alto, m.alto);
        imagen_getResolucionOriginal(imagen, &x, &y);
        EXPECT_EQ(x, m.ppp);
        EXPECT_EQ(y, m.ppp);
        for (ubulong py = 0; py < m.alto; py++)
            for (ubulong px = 0; px < m.ancho; px++) {
                uint32_t esperado = m.esperado(px, py);
                if (esperado == 0 && m.tolerancia > 0)
                    continue;
                EXPECT_LE(diferencia(pixel(imagen, px, py), esperado), m.tolerancia)
                    << "(" << px << ", " << py << ") is " << std::hex << pixel(imagen, px, py) << ", expected "
                    << esperado;
            }
        // The handle keeps the file's own bytes.
        ASSERT_NE(imagen_dameFichMem(imagen), nullptr);
        EXPECT_EQ(fichmem_tamanyo(imagen_dameFichMem(imagen)), m.tamanyo);
        imagen_destruye(&imagen);
    }
}

TEST_F(ImagenCodecsTest, WrittenFilesReadBack)
{
    // The PNG sample written as PNG again keeps every pixel.
    Imagen_t *png = lee(IMAGEN_PNG, VST_FICHERO_MUESTRA_6X4_PNG, sizeof(VST_FICHERO_MUESTRA_6X4_PNG));
    ASSERT_NE(png, nullptr);
    const ImagenImpl_t *tabla = tk_getImplementacionImagen();
    Imagen_t *escrita = tabla->func_convierte_bitmap_a_imagen_png(png->imagen, CIERTO);
    ASSERT_NE(escrita, nullptr);
    fichmem_t *bytes = fichmem_copia(imagen_dameFichMem(escrita));
    Imagen_t *releida = imagen_construye(&bytes, IMAGEN_PNG);
    ASSERT_NE(releida, nullptr);
    for (ubulong y = 0; y < 4; y++)
        for (ubulong x = 0; x < 6; x++)
            EXPECT_EQ(pixel(releida, x, y), png_6x4(x, y)) << x << ", " << y;

    // As JPEG: a 32 x 32 bitmap of 16 x 16 quadrants, so that the colour,
    // subsampled by two, still has a block of its own for each quadrant;
    // pixels four away from a quadrant's edges, within 16 levels.
    std::vector<unsigned char> pixels(32 * 32 * 4);
    auto cuadrante = [](ubulong x, ubulong y) { return jpeg_16x16(x / 2 / 8 * 8 + 3, y / 2 / 8 * 8 + 3); };
    for (ubulong y = 0; y < 32; y++)
        for (ubulong x = 0; x < 32; x++) {
            uint32_t c = cuadrante(x, y);
            unsigned char *p = pixels.data() + (y * 32 + x) * 4;
            p[0] = (unsigned char)c;
            p[1] = (unsigned char)(c >> 8);
            p[2] = (unsigned char)(c >> 16);
            p[3] = 255;
        }
    Imagen_t *bitmap = imagen_crea_imagen_de_Bits(32, 32, 32, pixels.data(), (ubulong)pixels.size(), nullptr, 0, 96);
    ASSERT_NE(bitmap, nullptr);
    Imagen_t *jpeg = imagen_convierte_imagen_a_JPG(bitmap, 0xFFFFFF, 95);
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(imagen_get_tipo(jpeg), IMAGEN_JPG);
    for (ubulong y = 0; y < 32; y++)
        for (ubulong x = 0; x < 32; x++)
            if (x % 16 >= 4 && x % 16 < 12 && y % 16 >= 4 && y % 16 < 12) {
                EXPECT_LE(diferencia(pixel(jpeg, x, y), cuadrante(x, y)), 16) << x << ", " << y;
            }

    for (Imagen_t *i : { png, escrita, releida, bitmap, jpeg })
        imagen_destruye(&i);
}
