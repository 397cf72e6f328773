// Appearance settings file "cfgprogfont.cfg": what the reader makes of each
// kind of content (and that it never changes the file), and the safe writer.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/cfgprogfont.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

// Works on the settings file directly, with no dialog. The helpers write and read raw bytes, so
// the reader and the writer are each checked against the stored layout and not merely against each
// other.
class CfgprogfontTest : public VstTestToolkit {
protected:
    std::filesystem::path carpeta_config() const { return carpeta() / "config"; }
    std::filesystem::path ruta() const { return carpeta_config() / "cfgprogfont.cfg"; }

    void escribe(const std::string &bytes)
    {
        // The stream would not create the folder, and a case may run before any save has made it.
        std::filesystem::create_directories(carpeta_config());
        std::ofstream f(ruta(), std::ios::binary | std::ios::trunc);
        f << bytes;
    }

    // A missing file also gives an empty string, so tests that care about the difference ask
    // whether the path exists.
    std::string lee() const
    {
        std::ifstream f(ruta(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }

    // Names in the configuration folder: a save leaves no temporary file behind.
    std::vector<std::string> nombres_en_config() const
    {
        std::vector<std::string> nombres;
        for (const auto &entrada : std::filesystem::directory_iterator(carpeta_config()))
            nombres.push_back(entrada.path().filename().string());
        return nombres;
    }
};

// The three values the reader hands out, in the order of its parameters.
struct Leido {
    UBBOOL dark_mode;
    UBBOOL tamanyo_propio;
    ubulong puntos;
};

// The starting 7, 7, 0 are values the reader never gives, so an output it left unfilled fails the
// comparison.
Leido lee_configuracion()
{
    Leido leido = {7, 7, 0};
    cfgprogfont_get_configuracion(&leido.dark_mode, &leido.tamanyo_propio, &leido.puntos);
    return leido;
}

std::string bytes(std::initializer_list<unsigned char> valores)
{
    return std::string(valores.begin(), valores.end());
}

// One bad field discards the whole file: with 0 points the valid dark mode byte is dropped too,
// and all three defaults come back. Points from 1 to 72 are accepted here, a wider range than the
// dialog's 6 to 16.
TEST_F(CfgprogfontTest, ReaderGivesTheStoredValuesOrTheDefaultsAndNeverChangesTheFile)
{
    // Version 0 has no dark mode byte: {0, 1, 11, 0, 0, 0} is own size and 11 points. In {0, 0, 1,
    // 10, 0, 0, 0} the points are therefore the bytes 1, 10, 0, 0, which make 1 + 10 * 256 = 2561,
    // out of range, so the defaults apply.
    struct Caso {
        const char *nombre;
        std::optional<std::string> fichero;
        Leido esperado;
    } casos[] = {
        {"no file", std::nullopt, {FALSO, FALSO, 9}},
        {"empty", std::string(), {FALSO, FALSO, 9}},
        {"version 1", bytes({1, 1, 1, 12, 0, 0, 0}), {CIERTO, CIERTO, 12}},
        {"version 1, dark only", bytes({1, 1, 0, 9, 0, 0, 0}), {CIERTO, FALSO, 9}},
        {"version 1, trailing bytes", bytes({1, 0, 1, 16, 0, 0, 0, 0xAA}), {FALSO, CIERTO, 16}},
        {"version 0: no dark mode", bytes({0, 1, 11, 0, 0, 0}), {FALSO, CIERTO, 11}},
        {"version 0 read past its own size: points out of range", bytes({0, 0, 1, 10, 0, 0, 0}), {FALSO, FALSO, 9}},
        {"first byte 2", bytes({2, 1, 1, 12, 0, 0, 0}), {FALSO, FALSO, 9}},
        {"first byte 255", bytes({255, 1, 1, 12, 0, 0, 0}), {FALSO, FALSO, 9}},
        {"truncated", bytes({1, 1, 1, 12, 0}), {FALSO, FALSO, 9}},
        {"version only", bytes({1}), {FALSO, FALSO, 9}},
        {"not a boolean", bytes({1, 7, 1, 12, 0, 0, 0}), {FALSO, FALSO, 9}},
        {"0 points", bytes({1, 1, 1, 0, 0, 0, 0}), {FALSO, FALSO, 9}},
        {"73 points", bytes({1, 1, 1, 73, 0, 0, 0}), {FALSO, FALSO, 9}},
        {"72 points", bytes({1, 0, 1, 72, 0, 0, 0}), {FALSO, CIERTO, 72}},
        {"absurd points", bytes({1, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF}), {FALSO, FALSO, 9}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        if (caso.fichero)
            escribe(*caso.fichero);
        else
            std::filesystem::remove(ruta());
        Leido leido = lee_configuracion();
        EXPECT_EQ(leido.dark_mode, caso.esperado.dark_mode);
        EXPECT_EQ(leido.tamanyo_propio, caso.esperado.tamanyo_propio);
        EXPECT_EQ(leido.puntos, caso.esperado.puntos);
        // The content is compared again after reading: the reader must not repair a damaged file,
        // upgrade an old one or create a missing one.
        if (caso.fichero)
            EXPECT_EQ(lee(), *caso.fichero);
        else
            EXPECT_FALSE(std::filesystem::exists(ruta()));
    }
}

TEST_F(CfgprogfontTest, EachValueIsReturnedOnlyWhenAsked)
{
    // The stored values differ from the defaults, so an answer that ignored the file would be
    // noticed.
    escribe(bytes({1, 1, 1, 12, 0, 0, 0}));
    UBBOOL dark_mode = FALSO;
    cfgprogfont_get_configuracion(&dark_mode, nullptr, nullptr);
    EXPECT_EQ(dark_mode, CIERTO);
    ubulong puntos = 0;
    cfgprogfont_get_configuracion(nullptr, nullptr, &puntos);
    EXPECT_EQ(puntos, 12u);
    // With nothing asked for, the call just has to return.
    cfgprogfont_get_configuracion(nullptr, nullptr, nullptr);
}

TEST_F(CfgprogfontTest, WriterLaysOutVersionOneFieldByField)
{
    // The last entry passes 5 as dark mode: any non-zero value is stored as 1, because the reader
    // takes a byte such as 7 for damage.
    struct Caso {
        UBBOOL dark_mode, tamanyo_propio;
        ubulong puntos;
        std::string fichero;
    } casos[] = {
        {CIERTO, CIERTO, 12, bytes({1, 1, 1, 12, 0, 0, 0})},
        {FALSO, FALSO, 9, bytes({1, 0, 0, 9, 0, 0, 0})},
        {FALSO, CIERTO, 72, bytes({1, 0, 1, 72, 0, 0, 0})},
        {5, FALSO, 6, bytes({1, 1, 0, 6, 0, 0, 0})},
    };
    // The first save makes the configuration folder.
    std::filesystem::remove_all(carpeta_config());
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.puntos);
        EXPECT_EQ(cfgprogfont_nousar_graba_configuracion(caso.dark_mode, caso.tamanyo_propio, caso.puntos), CIERTO);
        EXPECT_EQ(lee(), caso.fichero);
        Leido leido = lee_configuracion();
        // Dark mode is compared after the same reduction to FALSO or CIERTO that the writer
        // applies; 5 comes back as CIERTO.
        EXPECT_EQ(leido.dark_mode, caso.dark_mode == FALSO ? FALSO : CIERTO);
        EXPECT_EQ(leido.tamanyo_propio, caso.tamanyo_propio);
        EXPECT_EQ(leido.puntos, caso.puntos);
        EXPECT_EQ(nombres_en_config(), std::vector<std::string>{"cfgprogfont.cfg"});
    }
    // Points outside 1 to 72 are a caller's error and not a failed save: the writer raises an
    // internal error. 0 and 73 are the nearest values on either side.
    EXPECT_ERROR_INTERNO(cfgprogfont_nousar_graba_configuracion(FALSO, CIERTO, 0),
                         "puntos >= i_PUNTOS_MINIMO && puntos <= i_PUNTOS_MAXIMO");
    EXPECT_ERROR_INTERNO(cfgprogfont_nousar_graba_configuracion(FALSO, CIERTO, 73),
                         "puntos >= i_PUNTOS_MINIMO && puntos <= i_PUNTOS_MAXIMO");
}

// A save is the user's choice: it replaces a version-0, newer or damaged file.
TEST_F(CfgprogfontTest, WriterReplacesAnyEarlierFileWhole)
{
    // The second entry has 15 bytes against the 7 of a version 1 file, so a writer that overwrote
    // in place without truncating would leave a tail behind.
    const std::string anteriores[] = {
        bytes({0, 1, 11, 0, 0, 0}),
        bytes({2, 1, 1, 12, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}),
        bytes({1, 9}),
    };
    for (const std::string &anterior : anteriores) {
        escribe(anterior);
        EXPECT_EQ(cfgprogfont_nousar_graba_configuracion(CIERTO, FALSO, 10), CIERTO);
        EXPECT_EQ(lee(), bytes({1, 1, 0, 10, 0, 0, 0}));
    }
}

TEST_F(CfgprogfontTest, FailedSaveAnswersFalseAndChangesNothing)
{
    // The settings path is taken by a folder: the save cannot replace it.
    std::filesystem::create_directories(ruta() / "dentro");
    // The folder at the path is not empty, so it cannot simply be removed or replaced. The writer
    // must report this through its result.
    EXPECT_EQ(cfgprogfont_nousar_graba_configuracion(CIERTO, CIERTO, 12), FALSO);
    EXPECT_TRUE(std::filesystem::is_directory(ruta() / "dentro"));
    // A failed save has to clean up as well: no temporary file may remain beside the folder.
    EXPECT_EQ(nombres_en_config(), std::vector<std::string>{"cfgprogfont.cfg"});
    // A folder at the path counts as no usable settings for the reader, which gives the defaults.
    Leido leido = lee_configuracion();
    EXPECT_EQ(leido.dark_mode, FALSO);
    EXPECT_EQ(leido.tamanyo_propio, FALSO);
    EXPECT_EQ(leido.puntos, 9u);
}

} // namespace
