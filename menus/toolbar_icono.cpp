// The built-in icon "1" of toolbar buttons made from menu nodes without an
// icon of their own: a 16 x 16 Windows icon of 16 colours (318 bytes), put
// together at compile time from the picture below.
#define VST_LUGAR "toolbar (VESTROL.DLL)"
#include "menus/toolbar_int.h"

#include "core/vstassert.h"

#include <vestrol/imagen.h>
#include <vestrol/recursos.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

// Palette indices, top row first: a grey button face with a light top-left
// edge, a dark bottom-right edge and a blue square in the middle. Index 0 is
// transparent (the mask is set where the picture has '.').
constexpr const char *i_DIBUJO[16] = {
    "................",
    ".FFFFFFFFFFFFFF.",
    ".F7777777777778.",
    ".F7777777777778.",
    ".F7774444444778.",
    ".F7774CCCCC4778.",
    ".F7774CCCCC4778.",
    ".F7774CCCCC4778.",
    ".F7774CCCCC4778.",
    ".F7774CCCCC4778.",
    ".F7774444444778.",
    ".F7777777777778.",
    ".F7777777777778.",
    ".F8888888888888.",
    ".88888888888888.",
    "................",
};

// The 16 colours of the standard Windows palette (blue, green, red, unused).
constexpr std::uint8_t i_PALETA[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0x80}, {0x00, 0x80, 0x00}, {0x00, 0x80, 0x80},
    {0x80, 0x00, 0x00}, {0x80, 0x00, 0x80}, {0x80, 0x80, 0x00}, {0xC0, 0xC0, 0xC0},
    {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
};

constexpr std::size_t i_TAMANO = 318;

constexpr std::uint8_t i_indice(char c)
{
    if (c >= '0' && c <= '9')
        return (std::uint8_t)(c - '0');
    if (c >= 'A' && c <= 'F')
        return (std::uint8_t)(c - 'A' + 10);
    return 0; // '.' and blanks: transparent
}

constexpr std::array<std::uint8_t, i_TAMANO> i_crea_icono()
{
    std::array<std::uint8_t, i_TAMANO> b{};
    std::size_t n = 0;
    auto u16 = [&](unsigned v) { b[n++] = (std::uint8_t)(v & 0xFF); b[n++] = (std::uint8_t)(v >> 8); };
    auto u32 = [&](unsigned long v) { u16((unsigned)(v & 0xFFFF)); u16((unsigned)(v >> 16)); };
    // Icon directory with one entry.
    u16(0); u16(1); u16(1);
    b[n++] = 16; b[n++] = 16; b[n++] = 16; b[n++] = 0;
    u16(1); u16(4); u32(i_TAMANO - 22); u32(22);
    // Bitmap header: the height counts the colour rows and the mask rows.
    u32(40); u32(16); u32(32); u16(1); u16(4); u32(0); u32(128 + 64); u32(0); u32(0); u32(16); u32(0);
    for (const auto &color : i_PALETA) {
        b[n++] = color[0]; b[n++] = color[1]; b[n++] = color[2]; b[n++] = 0;
    }
    // Colour rows, bottom row first, two pixels a byte.
    for (int fila = 15; fila >= 0; fila--)
        for (int x = 0; x < 16; x += 2)
            b[n++] = (std::uint8_t)((i_indice(i_DIBUJO[fila][x]) << 4) | i_indice(i_DIBUJO[fila][x + 1]));
    // Mask rows, bottom row first, each padded to 32 bits.
    for (int fila = 15; fila >= 0; fila--) {
        unsigned mascara = 0;
        for (int x = 0; x < 16; x++)
            if (i_DIBUJO[fila][x] == '.')
                mascara |= 0x8000u >> x;
        b[n++] = (std::uint8_t)(mascara >> 8); b[n++] = (std::uint8_t)(mascara & 0xFF); b[n++] = 0; b[n++] = 0;
    }
    return b;
}

constexpr std::array<std::uint8_t, i_TAMANO> i_ICONO = i_crea_icono();
static_assert(i_ICONO[0] == 0 && i_ICONO[2] == 1 && i_ICONO[22] == 40, "icon directory and bitmap header");

const DatosRecurso_t i_DATOS = {i_ICONO.data(), i_ICONO.size(), 0};

void i_recurso_1(RecursoImagen_t *recurso)
{
    recurso->tipoImagen = RECURSO_TIPO_ICONO;
    recurso->datos = &i_DATOS;
}

} // namespace

Imagen_t *toolbar_icono_defecto(void)
{
    Imagen_t *icono = imagen_nousar_carga_recurso(i_recurso_1, FALSO, VST_LUGAR, "1");
    vst_assert_no_null(icono);
    return icono;
}
