// Memory files.
#include "base/vst_test_base.h"
#include "rutas_prueba.h"

#include <companions/fichmem.h>

#include <cstring>
#include <string>

namespace {

using vsttest::ancho;
using vsttest::entradas;
using vsttest::escribe_bytes;
using vsttest::lee_bytes;

// These tests drive the memory file companion through its C interface, comparing contents with
// bytes_de instead of looking inside the structure. They go from creation and copying to
// comparison, then to saving and loading through real files in the folder that the base class
// provides. The last test covers refusals, which must leave that folder's entries unchanged.
// Handles are destroyed through their address, which also sets the caller's pointer to null.
class FichmemTest : public VstTestBase {};

// The string is built from pointer and size, so zero bytes inside the contents are compared too
// instead of ending the string.
std::string bytes_de(const fichmem_t *f)
{
    return std::string(reinterpret_cast<const char *>(fichmem_datos(f)), fichmem_tamanyo(f));
}

TEST_F(FichmemTest, MadeFromACopyOfTheBytes)
{
    // The array holds 8 bytes: seven written characters, one of them a zero, plus the terminator
    // that sizeof counts.
    char datos[] = "abc\0def";
    fichmem_t *f = fichmem_crea_con_datos(datos, sizeof(datos));
    // Changing the source after the creation shows that the memory file does not point to the
    // caller's array.
    datos[0] = 'X';
    EXPECT_EQ(bytes_de(f), std::string("abc\0def", 8));

    fichmem_t *copia = fichmem_copia(f);
    fichmem_destruye(&f);
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(bytes_de(copia), std::string("abc\0def", 8));
    fichmem_destruye(&copia);

    fichmem_t *vacio = fichmem_crea();
    EXPECT_EQ(fichmem_tamanyo(vacio), 0u);
    EXPECT_NE(fichmem_datos(vacio), nullptr);
    fichmem_destruye(&vacio);
    // The first destruction left a null pointer, so this one checks that destroying null is
    // accepted.
    fichmem_destruye(&vacio);
}

TEST_F(FichmemTest, EqualityIsSameSizeAndBytes)
{
    fichmem_t *abc = fichmem_crea_con_datos("abc", 3);
    fichmem_t *abc2 = fichmem_crea_con_datos("abc", 3);
    fichmem_t *abd = fichmem_crea_con_datos("abd", 3);
    fichmem_t *ab = fichmem_crea_con_datos("ab", 2);
    fichmem_t *vacio = fichmem_crea();
    // A null pointer is accepted with size 0; with size 3 it is an internal error, as the last
    // test checks.
    fichmem_t *vacio2 = fichmem_crea_con_datos(nullptr, 0);
    struct Caso {
        const fichmem_t *a, *b;
        UBBOOL iguales;
    };
    const Caso casos[] = {
        {abc, abc2, CIERTO}, {abc, abd, FALSO},   {abc, ab, FALSO},       {vacio, vacio2, CIERTO},
        {ab, vacio, FALSO},  {nullptr, nullptr, CIERTO}, {abc, nullptr, FALSO},
    };
    for (const Caso &caso : casos) {
        EXPECT_EQ(fichmem_sonIguales(caso.a, caso.b), caso.iguales);
        // The swapped order must give the same answer, also when one side is null.
        EXPECT_EQ(fichmem_sonIguales(caso.b, caso.a), caso.iguales);
    }
    for (fichmem_t **f : {&abc, &abc2, &abd, &ab, &vacio, &vacio2})
        fichmem_destruye(f);
}

TEST_F(FichmemTest, WrittenWholeAndReadBack)
{
    std::string bytes;
    // As 7 is odd, the low byte of i * 7 goes through all 256 values, zeros and line ends
    // included, so a text conversion on the way to disk would show.
    for (int i = 0; i < 70000; i++)
        bytes += static_cast<char>(i * 7);
    fichmem_t *f = fichmem_crea_con_datos(bytes.data(), bytes.size());

    std::filesystem::path ruta = carpeta() / "imagen.bin";
    // The old file is longer than the 70000 new bytes, so a save that did not cut it would leave a
    // tail.
    escribe_bytes(ruta, std::string(200000, 'o'));
    EXPECT_EQ(fichmem_graba_unicode(f, ancho(ruta).c_str()), CIERTO);
    EXPECT_EQ(lee_bytes(ruta), bytes);
    // No temporary file stays behind.
    EXPECT_EQ(entradas(carpeta()), (std::set<std::string>{"config", "temp", "imagen.bin"}));

    fichmem_t *leido = fichmem_lee_unicode(ancho(ruta).c_str());
    ASSERT_NE(leido, nullptr);
    EXPECT_EQ(fichmem_sonIguales(f, leido), CIERTO);
    fichmem_destruye(&leido);

    // The 8-bit forms.
    std::string ruta8 = (carpeta() / "ocho.bin").string();
    EXPECT_EQ(fichmem_graba(f, ruta8.c_str()), CIERTO);
    leido = fichmem_lee(ruta8.c_str());
    ASSERT_NE(leido, nullptr);
    EXPECT_EQ(bytes_de(leido), bytes);
    fichmem_destruye(&leido);
    fichmem_destruye(&f);

    // An empty memory file makes an empty file.
    fichmem_t *vacio = fichmem_crea();
    // The path still holds the 70000 bytes saved above, so reading back nothing proves that they
    // were replaced.
    EXPECT_EQ(fichmem_graba_unicode(vacio, ancho(ruta).c_str()), CIERTO);
    EXPECT_EQ(lee_bytes(ruta), "");
    fichmem_destruye(&vacio);
}

TEST_F(FichmemTest, FailuresLeaveTheDiskAsItWas)
{
    fichmem_t *f = fichmem_crea_con_datos("new", 3);
    // Taken before the failing saves, so that a temporary file left by either one shows up in the
    // later comparison.
    std::set<std::string> antes = entradas(carpeta());
    EXPECT_EQ(fichmem_graba_unicode(f, ancho(carpeta() / "none" / "x.bin").c_str()), FALSO);
    // The path of a directory is not replaced.
    EXPECT_EQ(fichmem_graba_unicode(f, ancho(carpeta() / "config").c_str()), FALSO);
    EXPECT_TRUE(std::filesystem::is_directory(carpeta() / "config"));
    EXPECT_EQ(entradas(carpeta()), antes);
    fichmem_destruye(&f);

    EXPECT_EQ(fichmem_lee_unicode(ancho(carpeta() / "none.bin").c_str()), nullptr);
    EXPECT_EQ(fichmem_lee_unicode(ancho(carpeta() / "config").c_str()), nullptr);
    EXPECT_ERROR_INTERNO(fichmem_crea_con_datos(nullptr, 3), "datos != NULL || tamanyo == 0");
}

} // namespace
