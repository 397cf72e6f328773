// Text files of settings: what the readers make of each kind of line (and
// where they leave the file), the text the writers produce, and the safe
// write that keeps the old file when a write failed.
#include "base/vst_test_base.h"
#include "rutas_prueba.h"

#include <companions/ubixio.h>
#include <companions/utxt.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

namespace {

using vsttest::ancho;
using vsttest::entradas;
using vsttest::escribe_bytes;
using vsttest::lee_bytes;

#ifdef _WIN32
// Files are compared byte for byte, so the expected text carries the line ending the writers use
// on each platform.
const std::string FIN = "\r\n";
#else
const std::string FIN = "\n";
#endif

class UtxtTest : public VstTestBase {
protected:
    // One path serves every test, so a helper that writes to it replaces whatever the same test
    // left there before.
    std::filesystem::path ruta() const { return carpeta() / "valores.txt"; }

    // The file holding bytes, opened for reading as the readers take it.
    FILE *abre(const std::string &bytes)
    {
        // The bytes go to disk raw and are read back in "rb" mode, so a carriage return in a case
        // reaches the reader itself instead of being translated by the C library on Windows.
        escribe_bytes(ruta(), bytes);
        FILE *f = f_lc_fopen_u(ancho(ruta()).c_str(), "rb", "utxt_test", __LINE__);
        // An EXPECT is used because ASSERT_NE returns without a value, which does not compile in a
        // function that returns a FILE pointer.
        EXPECT_NE(f, nullptr);
        return f;
    }

    // What is left to read.
    static std::string resto(FILE *f)
    {
        // Reads to the end of the file, so it also shows where a reader stopped. The variable c is
        // an int because EOF must stay distinct from a byte of value 255.
        std::string s;
        for (int c = getc(f); c != EOF; c = getc(f))
            s += (char)c;
        return s;
    }
};

// Each case writes one small file, reads one number from it and then looks at three things: the
// result, the variable and the text left in the stream.
TEST_F(UtxtTest, NumberReaderTakesOneNumberAndSkipsTheRestOfItsLine)
{
    struct Caso {
        const char *nombre;
        std::string bytes;
        bool leido;
        unsigned short valor;
        std::string resto; // after a successful read
    } casos[] = {
        {"number and comment", "0 // version\nX", true, 0, "X"},
        {"windows line ending", "12 // version\r\nX", true, 12, "X"},
        {"blanks around", " \t65535\t \nX", true, 65535, "X"},
        {"last line without ending", "7", true, 7, ""},
        {"leading zeros", "00042\n", true, 42, ""},
        {"any comment", "3 anything at all\nX\n", true, 3, "X\n"},
        {"past 65535", "65536\n", false, 0, ""},
        {"far past 65535", "99999999999999999999\n", false, 0, ""},
        {"negative", "-1\n", false, 0, ""},
        {"letters glued to it", "12abc\n", false, 0, ""},
        {"lone carriage return", "12\rX\n", false, 0, ""},
        {"empty line", "\n1\n", false, 0, ""},
        {"empty file", "", false, 0, ""},
        {"text", "version 0\n", false, 0, ""},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        FILE *f = abre(caso.bytes);
        // No case holds 999, so finding it after a refused read proves that the reader left the
        // variable alone. With "65536" the result is FALSO and valor is still 999, not a wrapped
        // 0.
        unsigned short valor = 999;
        EXPECT_EQ(utxt_lee_ushrt_y_salta(f, &valor), caso.leido ? CIERTO : FALSO);
        EXPECT_EQ(valor, caso.leido ? caso.valor : 999);
        // The position is checked only after a successful read; where a refused line leaves the
        // stream is not fixed by this test.
        if (caso.leido)
            EXPECT_EQ(resto(f), caso.resto);
        lc_fclose(&f);
    }
}

// Works like the number test, with a narrower rule: "10" is refused although it starts with a
// valid digit, and so is the word "CIERTO".
TEST_F(UtxtTest, BooleanReaderTakesOnlyOneOrZero)
{
    struct Caso {
        const char *nombre;
        std::string bytes;
        bool leido;
        UBBOOL valor;
        std::string resto;
    } casos[] = {
        {"one", "1\nX", true, CIERTO, "X"},
        {"zero", "0\r\nX", true, FALSO, "X"},
        {"blanks and a comment", "  0 // off\nX", true, FALSO, "X"},
        {"last line without ending", "1", true, CIERTO, ""},
        {"two", "2\n", false, 0, ""},
        {"ten", "10\n", false, 0, ""},
        {"word", "CIERTO\n", false, 0, ""},
        {"empty line", "\n1\n", false, 0, ""},
        {"empty file", "", false, 0, ""},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        FILE *f = abre(caso.bytes);
        // 7 is neither CIERTO nor FALSO, so a refused read that still wrote to the variable would
        // show.
        UBBOOL valor = 7;
        EXPECT_EQ(utxt_leer_BOOL(f, &valor), caso.leido ? CIERTO : FALSO);
        EXPECT_EQ(valor, caso.leido ? caso.valor : 7);
        if (caso.leido)
            EXPECT_EQ(resto(f), caso.resto);
        lc_fclose(&f);
    }
}

// Writes a number with its comment and then a boolean, compares the raw bytes, and reads both back
// with the matching readers.
TEST_F(UtxtTest, WrittenLinesReadBackInTheirOrder)
{
    struct Caso {
        unsigned short numero;
        UBBOOL booleano;
        std::string texto;
    } casos[] = {
        {0, FALSO, "0 // version" + FIN + "0" + FIN},
        {65535, CIERTO, "65535 // version" + FIN + "1" + FIN},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.texto);
        FILE *f = utxt_abre_escritura_segura_u(ancho(ruta()).c_str(), "utxt_test", __LINE__);
        ASSERT_NE(f, nullptr);
        // The number does not end its line: the comment writer adds " // version" and the line
        // ending after it. The boolean ends its own line, so swapping these calls would change the
        // file's shape.
        utxt_escr_ushrt(f, caso.numero);
        utxt_escr_comentario_y_salta(f, "version");
        utxt_escr_BOOL(f, caso.booleano);
        // The close takes the address of the pointer and sets it to null, besides reporting
        // success.
        EXPECT_EQ(utxt_cierra_escritura_segura(&f), CIERTO);
        EXPECT_EQ(f, nullptr);
        EXPECT_EQ(lee_bytes(ruta()), caso.texto);
        EXPECT_EQ(entradas(carpeta()).count("valores.txt"), 1u);

        FILE *lector = f_lc_fopen_u(ancho(ruta()).c_str(), "rb", "utxt_test", __LINE__);
        // Both starting values differ from what either case expects, so a reader that reports
        // success without storing anything fails below.
        unsigned short numero = 1;
        UBBOOL booleano = 7;
        // The first read skips the comment up to the end of the line, which leaves the stream at
        // the boolean's line.
        EXPECT_EQ(utxt_lee_ushrt_y_salta(lector, &numero), CIERTO);
        EXPECT_EQ(utxt_leer_BOOL(lector, &booleano), CIERTO);
        EXPECT_EQ(numero, caso.numero);
        EXPECT_EQ(booleano, caso.booleano);
        lc_fclose(&lector);
    }
}

TEST_F(UtxtTest, SafeWriteIsRefusedWhereNoFileCanBeMadeAndLeavesNothingBehind)
{
    std::filesystem::create_directories(carpeta() / "carpeta");
    // The file inside the folder must survive the attempt to write over the folder's own path.
    escribe_bytes(carpeta() / "carpeta" / "dentro", "viejo\n");
    // The listing is taken before any attempt, so a working file left by a refused open would
    // appear as a difference.
    const auto antes = entradas(carpeta());
    struct Caso {
        const char *nombre;
        std::filesystem::path ruta;
    } casos[] = {
        {"a folder in place of the file", carpeta() / "carpeta"},
        {"a missing folder", carpeta() / "no" / "f.txt"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EXPECT_EQ(utxt_abre_escritura_segura_u(ancho(caso.ruta).c_str(), "utxt_test", __LINE__), nullptr);
        EXPECT_EQ(entradas(carpeta()), antes);
        EXPECT_EQ(lee_bytes(carpeta() / "carpeta" / "dentro"), "viejo\n");
    }
}

TEST_F(UtxtTest, SafeWriteReplacesTheOldFileWhole)
{
    // The old text is longer than the new "0" and its line ending, so overwriting in place without
    // cutting the file would leave a visible tail.
    escribe_bytes(ruta(), "a much longer old content that must not survive in part\n");
    FILE *f = utxt_abre_escritura_segura_u(ancho(ruta()).c_str(), "utxt_test", __LINE__);
    ASSERT_NE(f, nullptr);
    utxt_escr_BOOL(f, FALSO);
    // Until the close, the old file is what others read.
    EXPECT_EQ(lee_bytes(ruta()), "a much longer old content that must not survive in part\n");
    EXPECT_EQ(utxt_cierra_escritura_segura(&f), CIERTO);
    EXPECT_EQ(lee_bytes(ruta()), "0" + FIN);
    // The whole set of names is compared, so a working file left beside the result after the close
    // would fail here.
    EXPECT_EQ(entradas(carpeta()), (std::set<std::string>{"config", "temp", "valores.txt"}));
}

TEST_F(UtxtTest, MisuseIsAnInternalError)
{
    // A single open file serves the checks below, which also shows that a refused call leaves it
    // usable up to the close.
    FILE *f = utxt_abre_escritura_segura_u(ancho(ruta()).c_str(), "utxt_test", __LINE__);
    ASSERT_NE(f, nullptr);
    EXPECT_ERROR_INTERNO(utxt_escr_comentario_y_salta(f, "two\nlines"), "*c != '\\n' && *c != '\\r'");
    EXPECT_ERROR_INTERNO(utxt_escr_BOOL(f, 2), "valor == CIERTO || valor == FALSO");
    unsigned short numero = 0;
    EXPECT_ERROR_INTERNO(utxt_lee_ushrt_y_salta(nullptr, &numero), "fichero != NULL");
    // The file pointer is valid here, so the condition that fails is the one on the destination.
    EXPECT_ERROR_INTERNO(utxt_leer_BOOL(f, nullptr), "valor != NULL");
    EXPECT_EQ(utxt_cierra_escritura_segura(&f), CIERTO);
}

} // namespace
