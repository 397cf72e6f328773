// The shared built-in icons: each an icon file of the listed length and
// images, reached through its descriptor and fill functions.
#include "base/vst_test_base.h"

#include <vestrol/iconos_comun.h>
#include <vestrol/recursos.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using IconosTest = VstTestBase;

// One image as the tables expect it. It is compared by position with an ImagenLeida, so a list
// must keep the order of the entries in the icon's directory.
struct ImagenEsperada {
    unsigned lado;
    unsigned bits;
};

struct Icono {
    const char *nombre;
    void (*rellena)(RecursoImagen_t *);
    const DatosRecurso_t *(*datos)(void);
    // Expected file length; NoTwoIconsShareTheirBytes also uses it to choose which pairs to
    // compare.
    size_t bytes;
    std::vector<ImagenEsperada> imagenes;
};

// ICONO(ok) expands to "ok", recurso_ok, recurso_datos_ok: the first three members of Icono in
// their declared order, so the struct and the macro must change together.
#define ICONO(n) #n, recurso_##n, recurso_datos_##n

// Defined before ICONOS because that table copies it, and objects of one source file are
// constructed from top to bottom.
const std::vector<ImagenEsperada> DE_16_A_4 = {{16, 4}};
const std::vector<ImagenEsperada> CINCO_A_32 = {{16, 32}, {24, 32}, {32, 32}, {48, 32}, {64, 32}};

// The lengths follow from the images. One 16 x 16 image at 4 bits takes 6 + 16 bytes of directory,
// 40 of header, 64 of palette and 16 rows of 8 + 4 bytes: 318. The 14 x 14 one at 8 bits takes 22
// + 40 + 1024 and 14 rows of 16 + 4 bytes: 1366.
const Icono ICONOS[] = {
    {ICONO(buscar), 318, DE_16_A_4},
    {ICONO(cancel), 318, DE_16_A_4},
    {ICONO(checkoff), 1150, {{16, 32}}},
    {ICONO(checkon), 1150, {{16, 32}}},
    {ICONO(comprobeluels), 1406, {{16, 8}}},
    {ICONO(copiarpp), 318, DE_16_A_4},
    {ICONO(ubixico), 18902, {{16, 8}, {32, 8}, {48, 8}, {16, 24}, {32, 24}, {48, 24}}},
    {ICONO(f_abajo), 318, DE_16_A_4},
    {ICONO(f_arriba), 318, DE_16_A_4},
    {ICONO(imgfoco), 1366, {{14, 8}}},
    {ICONO(info2), 34494, CINCO_A_32},
    {ICONO(interrog), 34494, CINCO_A_32},
    {ICONO(libroab), 318, DE_16_A_4},
    {ICONO(ok), 318, DE_16_A_4},
    {ICONO(pegarpp), 318, DE_16_A_4},
    {ICONO(proceso), 1406, {{16, 8}}},
    {ICONO(vacio), 1078, {{16, 4}, {32, 4}}},
};

// Little-endian, put together byte by byte so that the host's byte order and the alignment of p do
// not matter: 0x3E, 0x01 gives 0x013E.
unsigned lee16(const unsigned char *p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }
uint32_t lee32(const unsigned char *p) { return uint32_t(lee16(p)) | uint32_t(lee16(p + 2)) << 16; }

// An image as its file's directory and bitmap header describe it.
struct ImagenLeida {
    unsigned lado = 0;
    unsigned bits = 0;
    size_t opacos = 0; // pixels the mask leaves visible
};

// Reads the icon directory and checks every entry against its bitmap: the
// entries follow one another to the end of the file, each an uncompressed
// bitmap (header, palette, colour rows, mask rows) of the entry's size.
std::vector<ImagenLeida> lee_ico(const unsigned char *p, size_t n)
{
    std::vector<ImagenLeida> leidas;
    // ASSERT macros need a function returning void, so the failure is noted with EXPECT and the if
    // below leaves before reading past the end.
    EXPECT_GE(n, 6u);
    if (n < 6)
        return leidas;
    EXPECT_EQ(lee16(p), 0u);
    EXPECT_EQ(lee16(p + 2), 1u) << "icon type";
    const unsigned cuenta = lee16(p + 4);
    // Offset where the next bitmap has to start: first just after the 6-byte header and the
    // 16-byte entries (22 for one image), then advanced by each entry's size.
    size_t siguiente = 6 + 16 * size_t(cuenta);
    EXPECT_LE(siguiente, n);
    if (siguiente > n)
        return leidas;
    for (unsigned i = 0; i < cuenta; ++i) {
        SCOPED_TRACE("image " + std::to_string(i));
        const unsigned char *e = p + 6 + 16 * i;
        ImagenLeida im;
        // A side is stored in one byte, which cannot hold 256; the format writes it as 0.
        const unsigned ancho = e[0] == 0 ? 256 : e[0];
        const unsigned alto = e[1] == 0 ? 256 : e[1];
        EXPECT_EQ(ancho, alto);
        im.lado = ancho;
        im.bits = lee16(e + 6);
        EXPECT_EQ(lee16(e + 4), 1u) << "planes";
        const uint32_t tamanyo = lee32(e + 8), desplazamiento = lee32(e + 12);
        EXPECT_EQ(desplazamiento, siguiente);
        // The header and rows are read next, so an entry out of place, shorter than a header or
        // running past the end stops the reading here.
        if (desplazamiento != siguiente || tamanyo < 40 || size_t(desplazamiento) + tamanyo > n) {
            ADD_FAILURE() << "entry out of the file";
            return leidas;
        }
        siguiente += tamanyo;
        const unsigned char *b = p + desplazamiento;
        EXPECT_EQ(lee32(b), 40u) << "bitmap header size";
        EXPECT_EQ(lee32(b + 4), ancho);
        EXPECT_EQ(lee32(b + 8), 2 * alto) << "colour rows and mask rows";
        EXPECT_EQ(lee16(b + 12), 1u);
        EXPECT_EQ(lee16(b + 14), im.bits);
        EXPECT_EQ(lee32(b + 16), 0u) << "uncompressed";
        // Four bytes for each of the 2^bits colours: 64 at 4 bits, 1024 at 8. Deeper images have
        // no palette.
        const size_t paleta = im.bits <= 8 ? size_t(4) << im.bits : 0;
        // Rows are padded to whole 32-bit words: 14 pixels at 8 bits are 112 bits, rounded up to
        // 128, so 16 bytes.
        const size_t fila_color = (size_t(ancho) * im.bits + 31) / 32 * 4;
        const size_t fila_mascara = (size_t(ancho) + 31) / 32 * 4;
        EXPECT_EQ(tamanyo, 40 + paleta + (fila_color + fila_mascara) * alto);
        // The mask is located from the computed sizes, so it is read only when they add up to the
        // entry's length.
        if (tamanyo == 40 + paleta + (fila_color + fila_mascara) * alto) {
            const unsigned char *mascara = b + 40 + paleta + fila_color * alto;
            // The leftmost pixel is the highest bit and a clear bit shows the pixel: x = 9 tests
            // bit 0x40 of byte 1. Row order does not affect the count.
            for (unsigned y = 0; y < alto; ++y)
                for (unsigned x = 0; x < ancho; ++x)
                    if ((mascara[fila_mascara * y + x / 8] & (0x80 >> (x % 8))) == 0)
                        ++im.opacos;
        }
        leidas.push_back(im);
    }
    EXPECT_EQ(siguiente, n) << "the images fill the file";
    return leidas;
}

TEST_F(IconosTest, EverySharedIconIsAnIconFileOfTheListedLengthAndImages)
{
    for (const Icono &icono : ICONOS) {
        SCOPED_TRACE(icono.nombre);
        const DatosRecurso_t *datos = icono.datos();
        ASSERT_NE(datos, nullptr);
        ASSERT_NE(datos->bytes, nullptr);
        EXPECT_EQ(datos->tamanyo, icono.bytes);
        EXPECT_EQ(datos->reservado, 0u);
        std::vector<ImagenLeida> leidas = lee_ico(datos->bytes, datos->tamanyo);
        ASSERT_EQ(leidas.size(), icono.imagenes.size());
        for (size_t i = 0; i < leidas.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(leidas[i].lado, icono.imagenes[i].lado);
            EXPECT_EQ(leidas[i].bits, icono.imagenes[i].bits);
            // Every picture shows something, except the empty one.
            if (std::string(icono.nombre) == "vacio")
                EXPECT_EQ(leidas[i].opacos, 0u);
            else
                EXPECT_GT(leidas[i].opacos, 0u);
        }
    }
}

// What the image loader gets from the fill function: the icon type and the
// icon's own file, the same on every call.
TEST_F(IconosTest, TheFillFunctionGivesTheIconTypeAndTheIconsFile)
{
    for (const Icono &icono : ICONOS) {
        SCOPED_TRACE(icono.nombre);
        const DatosRecurso_t *datos = icono.datos();
        ASSERT_NE(datos, nullptr);
        // Copied before the fill function runs, so the later comparisons are with the bytes as
        // they were then.
        const std::vector<unsigned char> fichero(datos->bytes, datos->bytes + datos->tamanyo);
        for (int vez = 0; vez < 2; vez++) {
            SCOPED_TRACE(vez);
            RecursoImagen_t recurso;
            // Garbage beforehand, so a field the fill function leaves alone does not pass for a
            // filled one.
            std::memset(&recurso, 0xA5, sizeof recurso);
            icono.rellena(&recurso);
            EXPECT_EQ(recurso.tipoImagen, RECURSO_TIPO_ICONO);
            ASSERT_NE(recurso.datos, nullptr);
            ASSERT_NE(recurso.datos->bytes, nullptr);
            EXPECT_EQ(recurso.datos->reservado, 0u);
            EXPECT_EQ(std::vector<unsigned char>(recurso.datos->bytes, recurso.datos->bytes + recurso.datos->tamanyo),
                      fichero);
        }
    }
    EXPECT_ERROR_INTERNO(recurso_ok(nullptr), "(recurso) != NULL");
}

// The pictures are distinct: no icon's file is another's.
TEST_F(IconosTest, NoTwoIconsShareTheirBytes)
{
    for (const Icono &a : ICONOS)
        for (const Icono &b : ICONOS) {
            // memcmp reads a.bytes bytes from both files, which is valid only when the two lengths
            // agree.
            if (&a == &b || a.bytes != b.bytes)
                continue;
            EXPECT_NE(std::memcmp(a.datos()->bytes, b.datos()->bytes, a.bytes), 0) << a.nombre << " " << b.nombre;
        }
}

} // namespace
