/* The glyphs of the ribbon title bar's caption buttons, as built-in icons.
 *
 * Each glyph is drawn once from a 16 x 16 picture into a Windows icon file
 * kept in a static buffer: "_b" glyphs are white (for dark title bars), "_n"
 * glyphs black. Minimize, maximize and restore are 1 bit per pixel, the others
 * 32 bits per pixel with alpha. The buffers are made on first use and live for
 * the process, so a descriptor handed to the image loader never goes away. */
#define VST_LUGAR "rbnbarratit_iconos (VESTROL.DLL)"
#include "menus/rbnbarratit.h"
#include "core/vstassert.h"

#include <vestrol/imagen.h>
#include <vestrol/recursos.h>

#include <cstring>
#include <vector>

namespace {

// Draws caption glyphs as icon files in memory and loads them by name. barratit_ribbon_carga_icono
// finds the glyph in i_GLIFOS, turns its index and the shade into a slot, and gives the image
// loader the fill function that i_RECURSOS holds for that slot. The fill function points the
// loader's record at the bytes kept by i_icono, whose first call builds the icons of every slot
// through i_fichero_icono. The order of i_GLIFOS therefore fixes the slot numbers, and a new glyph
// needs two more entries in i_RECURSOS.
struct i_glifo_t {
    const char *nombre;
    // Chooses between 1 bit per pixel with a two-colour palette and 32 bits with alpha; header,
    // palette, pixel loop and directory entry in i_fichero_icono must all agree on it.
    bool un_bit;
    // Top row first, 16 characters per row; '#' is a lit pixel and any other character a clear
    // one. i_encendido indexes without a length check, so each row must be full.
    const char *filas[16];
};

/* Index = the glyph's place in i_NOMBRES below. */
const i_glifo_t i_GLIFOS[] = {
    { "min", true,  { "................", "................", "................", "................",
                      "................", "................", "................", "................",
                      "................", "................", "....########....", "....########....",
                      "................", "................", "................", "................" } },
    { "max", true,  { "................", "................", "................", "...##########...",
                      "...##########...", "...#........#...", "...#........#...", "...#........#...",
                      "...#........#...", "...#........#...", "...#........#...", "...#........#...",
                      "...##########...", "................", "................", "................" } },
    { "res", true,  { "................", "................", "................", ".....########...",
                      ".....#......#...", "...########.#...", "...########.#...", "...#......#.#...",
                      "...#......###...", "...#......#.....", "...#......#.....", "...########.....",
                      "................", "................", "................", "................" } },
    { "asp", false, { "................", "................", "................", "...##......##...",
                      "....##....##....", ".....##..##.....", "......####......", ".......##.......",
                      "......####......", ".....##..##.....", "....##....##....", "...##......##...",
                      "................", "................", "................", "................" } },
    { "man", false, { "................", "................", "..#####..#####..", "..#....#.#...#..",
                      "..#.##.#.#.#.#..", "..#....#.#...#..", "..#.##.#.#.#.#..", "..#....#.#...#..",
                      "..#.##.#.#.#.#..", "..#....#.#...#..", "..#....#.#...#..", "..######.#####..",
                      "................", "................", "................", "................" } },
    { "ayu", false, { "................", "................", "......####......", ".....##..##.....",
                      ".....##..##.....", ".........##.....", "........##......", ".......##.......",
                      ".......##.......", ".......##.......", "................", ".......##.......",
                      ".......##.......", "................", "................", "................" } },
    { "ant", false, { "................", "................", "................", "........##......",
                      ".......##.......", "......##........", ".....##.........", "....##########..",
                      "....##########..", ".....##.........", "......##........", ".......##.......",
                      "........##......", "................", "................", "................" } },
    { "sig", false, { "................", "................", "................", "......##........",
                      ".......##.......", "........##......", ".........##.....", "..##########....",
                      "..##########....", ".........##.....", "........##......", ".......##.......",
                      "......##........", "................", "................", "................" } },
};

const size_t i_NUM_GLIFOS = sizeof(i_GLIFOS) / sizeof(i_GLIFOS[0]);

// Low byte first, as icon files require: 0x1234 is stored as 34 12.
void i_pon16(std::vector<unsigned char> &v, unsigned valor)
{
    v.push_back((unsigned char)(valor & 0xFF));
    v.push_back((unsigned char)((valor >> 8) & 0xFF));
}

void i_pon32(std::vector<unsigned char> &v, unsigned valor)
{
    i_pon16(v, valor & 0xFFFF);
    i_pon16(v, (valor >> 16) & 0xFFFF);
}

// Icon bitmaps store their bottom row first, so y 0 reads filas[15]. The bar of "min", in
// filas[10] and filas[11], comes out at y 5 and y 4.
bool i_encendido(const i_glifo_t &g, unsigned x, unsigned y_abajo_arriba)
{
    return g.filas[15 - y_abajo_arriba][x] == '#';
}

/* One 16 x 16 image in an icon file: directory, header, colour bits, mask. */
std::vector<unsigned char> i_fichero_icono(const i_glifo_t &g, bool blanco)
{
    std::vector<unsigned char> bits;
    // Start of the 40-byte bitmap header, whose first field is its own size.
    i_pon32(bits, 40);
    i_pon32(bits, 16);
    // The height is 32 for a 16-row picture because an icon's header counts the colour rows and
    // the mask rows together.
    i_pon32(bits, 32);
    i_pon16(bits, 1);
    i_pon16(bits, g.un_bit ? 1 : 32);
    // The other six header fields stay zero: no compression, and the default palette size for the
    // depth. They bring the header to its 40 bytes (16 + 6 * 4).
    for (int i = 0; i < 6; i++)
        i_pon32(bits, 0);
    if (g.un_bit) {
        i_pon32(bits, 0x00000000); /* palette 0: black */
        i_pon32(bits, 0x00FFFFFF); /* palette 1: white */
        for (unsigned y = 0; y < 16; y++) {
            // The leftmost pixel is the highest bit. Row y 4 of a white "min" has x 4 to 11 lit,
            // giving 0x0FF0. A black glyph leaves every row at palette entry 0 and gets its shape
            // from the mask alone.
            unsigned fila = 0;
            for (unsigned x = 0; x < 16; x++)
                if (i_encendido(g, x, y) && blanco)
                    fila |= 0x8000u >> x;
            bits.push_back((unsigned char)(fila >> 8));
            bits.push_back((unsigned char)(fila & 0xFF));
            // Bitmap rows are padded to a multiple of four bytes: two of pixels, two of filler.
            bits.push_back(0);
            bits.push_back(0);
        }
    } else {
        for (unsigned y = 0; y < 16; y++)
            for (unsigned x = 0; x < 16; x++) {
                bool on = i_encendido(g, x, y);
                // Bytes go out as blue, green, red, alpha. A lit black pixel (00 00 00 FF) differs
                // from a clear one (all zero) in its alpha only.
                unsigned char c = blanco ? 0xFF : 0x00;
                bits.push_back(on ? c : 0);
                bits.push_back(on ? c : 0);
                bits.push_back(on ? c : 0);
                bits.push_back(on ? 0xFF : 0);
            }
    }
    // The mask follows the colour bits at both depths. A set bit keeps the background, so it marks
    // the pixels that are not lit: 0xF00F for row y 4 of "min".
    for (unsigned y = 0; y < 16; y++) {
        unsigned mascara = 0;
        for (unsigned x = 0; x < 16; x++)
            if (!i_encendido(g, x, y))
                mascara |= 0x8000u >> x;
        bits.push_back((unsigned char)(mascara >> 8));
        bits.push_back((unsigned char)(mascara & 0xFF));
        bits.push_back(0);
        bits.push_back(0);
    }

    std::vector<unsigned char> fichero;
    // File directory: reserved word 0, type 1 for icons, one image.
    i_pon16(fichero, 0);
    i_pon16(fichero, 1);
    i_pon16(fichero, 1);
    fichero.push_back(16);
    fichero.push_back(16);
    // Number of palette colours; 0 stands for a depth without a small palette.
    fichero.push_back(g.un_bit ? 2 : 0);
    fichero.push_back(0);
    i_pon16(fichero, 1);
    i_pon16(fichero, g.un_bit ? 1 : 32);
    // Header, palette, pixels and mask: 40 + 8 + 64 + 64 = 176 bytes at 1 bit, 40 + 1024 + 64 =
    // 1128 at 32 bits.
    i_pon32(fichero, (unsigned)bits.size());
    // Offset of the image data: 6 bytes of directory plus one 16-byte entry.
    i_pon32(fichero, 22);
    fichero.insert(fichero.end(), bits.begin(), bits.end());
    return fichero;
}

// datos points into bytes, so the vector must not be changed once datos is filled.
struct i_icono_t {
    std::vector<unsigned char> bytes;
    DatosRecurso_t datos;
};

/* Slot 2 * glyph + (0 for "_b", 1 for "_n"). */
const i_icono_t &i_icono(size_t slot)
{
    static i_icono_t iconos[2 * i_NUM_GLIFOS];
    static bool hechos = false;
    if (!hechos) {
        for (size_t i = 0; i < 2 * i_NUM_GLIFOS; i++) {
            // Even slots are white, odd ones black: slot 5 is glyph 2 ("res") in black.
            iconos[i].bytes = i_fichero_icono(i_GLIFOS[i / 2], i % 2 == 0);
            iconos[i].datos.bytes = iconos[i].bytes.data();
            iconos[i].datos.tamanyo = iconos[i].bytes.size();
            iconos[i].datos.reservado = 0;
        }
        hechos = true;
    }
    return iconos[slot];
}

// The loader's callback receives just the record to fill, so the slot is built into the function
// as a template argument.
template <size_t SLOT> void i_recurso(RecursoImagen_t *recurso)
{
    vst_assert_no_null(recurso);
    recurso->tipoImagen = RECURSO_TIPO_ICONO;
    recurso->datos = &i_icono(SLOT).datos;
}

// Entry n must be i_recurso<n>; the assertion below checks the count, not the order.
const func_recursoImagen_t i_RECURSOS[] = {
    i_recurso<0>,  i_recurso<1>,  i_recurso<2>,  i_recurso<3>,  i_recurso<4>,  i_recurso<5>,
    i_recurso<6>,  i_recurso<7>,  i_recurso<8>,  i_recurso<9>,  i_recurso<10>, i_recurso<11>,
    i_recurso<12>, i_recurso<13>, i_recurso<14>, i_recurso<15>,
};
static_assert(sizeof(i_RECURSOS) / sizeof(i_RECURSOS[0]) == 2 * sizeof(i_GLIFOS) / sizeof(i_GLIFOS[0]),
              "one fill function per glyph and shade");

} // namespace

Imagen_t *barratit_ribbon_carga_icono(const char *base, UBBOOL oscuro)
{
    vst_assert_no_null(base);
    for (size_t i = 0; i < i_NUM_GLIFOS; i++) {
        if (strcmp(i_GLIFOS[i].nombre, base) != 0)
            continue;
        // One static name per slot, so the text passed to the loader outlives this call. Eight
        // bytes hold a three-letter base, the suffix and the terminator; base has already matched
        // a table name, which bounds its length.
        static char nombres[2 * sizeof(i_GLIFOS) / sizeof(i_GLIFOS[0])][8];
        // "max" is glyph 1, so it takes slot 2 when oscuro is CIERTO and slot 3 otherwise.
        size_t slot = 2 * i + (oscuro == CIERTO ? 0 : 1);
        strcpy(nombres[slot], base);
        strcat(nombres[slot], oscuro == CIERTO ? "_b" : "_n");
        return imagen_nousar_carga_recurso(i_RECURSOS[slot], FALSO, VST_LUGAR, nombres[slot]);
    }
    vst_default_error();
    return NULL;
}
