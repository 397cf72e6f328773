// Files opened with the caller's location, trapped reads and directories.
#include "base/vst_test_base.h"
#include "rutas_prueba.h"

#include <companions/ubixio.h>
#include <companions/ubixsave.h>

#include <cstring>
#include <thread>

namespace {

using vsttest::ancho;
using vsttest::entradas;
using vsttest::escribe_bytes;
using vsttest::lee_bytes;

// These tests cover the wrappers around stdio files, the state of trapped reads and the directory
// helpers. While a thread has trapped reads set, the files it opens are remembered, so that one
// cleanup call can close them after an interrupted operation. Sets and resets nest and must
// balance, and the cleanup has to run before the last reset, which turns files still open into
// ordinary ones. The directory tests compare the answers with what std::filesystem finds on disk.
class FilesTest : public VstTestBase {
protected:
    // An ASSERT that fails returns from the test at once and may skip its resets. The loop undoes
    // every set still pending, so that the next test on this thread starts untrapped.
    void TearDown() override
    {
        while (ubixio_lecturas_trapables())
            ubixio_reset_lecturas_trapables();
        VstTestBase::TearDown();
    }
};

TEST_F(FilesTest, WidePathsWithNonAsciiNamesOpenWriteAndRead)
{
    // The names go from plain ASCII to accented letters with the euro sign and then Japanese. The
    // escapes keep them independent of the encoding of this source.
    const wchar_t *nombres[] = {L"plain.bin", L"a\u00f1o \u00e9t\u00e9 \u20ac.bin", L"\u65e5\u672c.bin"};
    for (const wchar_t *nombre : nombres) {
        std::wstring ruta = ancho(carpeta()) + L"/" + nombre;
        FILE *f = f_lc_fopen_u(ruta.c_str(), "wb", "files_test", __LINE__);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(fwrite("hello", 1, 5, f), 5u);
        lc_fclose_al_final(&f);
        EXPECT_EQ(f, nullptr);

        // The file has its own name on disk.
        EXPECT_EQ(lee_bytes(vsttest::ruta(ruta.c_str())), "hello");

        f = f_lc_fopen_u(ruta.c_str(), "rb", "files_test", __LINE__);
        ASSERT_NE(f, nullptr);
        char buf[8] = {0};
        EXPECT_EQ(f_lc_fread(buf, 1, 2, f), 2u);
        // The size leaves the position where it was.
        EXPECT_EQ(lc_tamanyo_fichero(f), 5u);
        // Six bytes are asked for but three remain of the five, so a short count is the right
        // answer at the end of the file. The zeros in buf end the string.
        EXPECT_EQ(f_lc_fread(buf + 2, 1, 6, f), 3u);
        EXPECT_STREQ(buf, "hello");
        lc_fclose(&f);
    }
}

TEST_F(FilesTest, EightBitPathsAndMissingFiles)
{
    std::string ruta = (carpeta() / "ocho.txt").string();
    FILE *f = f_lc_fopen(ruta.c_str(), "wt", "files_test", __LINE__);
    ASSERT_NE(f, nullptr);
    fputs("uno\ndos\n", f);
    lc_fclose(&f);

    f = f_lc_fopen(ruta.c_str(), "rt", "files_test", __LINE__);
    ASSERT_NE(f, nullptr);
    char linea[16];
    ASSERT_NE(fgets(linea, sizeof(linea), f), nullptr);
    EXPECT_STREQ(linea, "uno\n");
    lc_fclose(&f);

    EXPECT_EQ(f_lc_fopen((carpeta() / "none.txt").string().c_str(), "rb", "files_test", __LINE__), nullptr);
    // Here the folder itself is missing, and opening for reading must not create it.
    EXPECT_EQ(f_lc_fopen_u((ancho(carpeta()) + L"/none/x.txt").c_str(), "rb", "files_test", __LINE__), nullptr);

    // Closing an empty pointer does nothing.
    FILE *vacio = nullptr;
    lc_fclose(&vacio);
    lc_fclose_al_final(&vacio);
    EXPECT_ERROR_INTERNO(lc_fclose(nullptr), "fichero != NULL");
}

TEST_F(FilesTest, TrappedReadsCountNestedSetsPerThread)
{
    EXPECT_EQ(ubixio_lecturas_trapables(), FALSO);
    ubixio_set_lecturas_trapables();
    ubixio_set_lecturas_trapables();
    // Two sets and one reset leave one pending, so reads must still be trapped; a plain flag would
    // already be off.
    ubixio_reset_lecturas_trapables();
    EXPECT_EQ(ubixio_lecturas_trapables(), CIERTO);

    // Starts as CIERTO so that the check passes only if the thread really stored FALSO.
    UBBOOL en_otro_hilo = CIERTO;
    std::thread hilo([&] { en_otro_hilo = ubixio_lecturas_trapables(); });
    // The join must come before the check, which reads the variable written by the other thread.
    hilo.join();
    EXPECT_EQ(en_otro_hilo, FALSO);

    ubixio_reset_lecturas_trapables();
    EXPECT_EQ(ubixio_lecturas_trapables(), FALSO);
    // One reset too many is harmless.
    ubixio_reset_lecturas_trapables();
    EXPECT_EQ(ubixio_lecturas_trapables(), FALSO);
}

TEST_F(FilesTest, TrappedCleanupClosesOnlyWhatWasOpenedWhileTrapped)
{
    std::filesystem::path antes = carpeta() / "antes.txt";
    std::filesystem::path durante = carpeta() / "durante.txt";
    // Opened before the set, so the cleanup must leave it alone.
    FILE *f_antes = f_lc_fopen_u(ancho(antes).c_str(), "wb", "files_test", __LINE__);
    ASSERT_NE(f_antes, nullptr);

    ubixio_set_lecturas_trapables();
    FILE *f_durante = f_lc_fopen_u(ancho(durante).c_str(), "wb", "files_test", __LINE__);
    ASSERT_NE(f_durante, nullptr);
    fputs("durante", f_durante);
    // Both texts are short enough to stay in the stream buffers. Reading the files later therefore
    // tells which stream was closed, as closing is what writes the text out.
    fputs("antes", f_antes);
    // A serialisation handle made while trapped is released by the cleanup.
    ubixsave_t *h = ubixsave_registra_bin(f_durante);
    (void)h;
    // Must run before the reset, which would make f_durante an ordinary file. Afterwards that
    // stream is closed and its pointer must not be used again.
    ubixio_cierra_ficheros_abierto_en_contexto_trapable();
    ubixio_reset_lecturas_trapables();

    // The trapped file was closed (its data reached the disk); the other one
    // is still open and buffered.
    EXPECT_EQ(lee_bytes(durante), "durante");
    // The file exists since its opening, but its text is still in the buffer.
    EXPECT_EQ(lee_bytes(antes), "");
    lc_fclose(&f_antes);
    EXPECT_EQ(lee_bytes(antes), "antes");
}

// The reset ends the trapped block with the file open. It must also forget the file, or the
// cleanup of a later block would close a stream that its owner still uses.
TEST_F(FilesTest, FilesStillOpenWhenTrappedReadsEndBecomeOrdinary)
{
    std::filesystem::path ruta = carpeta() / "sigue.txt";
    ubixio_set_lecturas_trapables();
    FILE *f = f_lc_fopen_u(ancho(ruta).c_str(), "wb", "files_test", __LINE__);
    ASSERT_NE(f, nullptr);
    ubixio_reset_lecturas_trapables();

    // A later trapped block does not close it.
    ubixio_set_lecturas_trapables();
    ubixio_cierra_ficheros_abierto_en_contexto_trapable();
    ubixio_reset_lecturas_trapables();
    EXPECT_GE(fputs("abc", f), 0);
    lc_fclose(&f);
    EXPECT_EQ(lee_bytes(ruta), "abc");
}

TEST_F(FilesTest, DirectoriesAreCreatedAndRecognised)
{
    std::filesystem::path fichero = carpeta() / "f.txt";
    escribe_bytes(fichero, "x");
    // None of the three levels exists yet, so one call has to create them all.
    std::filesystem::path anidado = carpeta() / "a" / "b" / "c";

    EXPECT_EQ(udir_existe_fichero_UNICODE(ancho(fichero).c_str()), CIERTO);
    // A directory exists at this path but does not count as a file.
    EXPECT_EQ(udir_existe_fichero_UNICODE(ancho(carpeta()).c_str()), FALSO);
    EXPECT_EQ(udir_existe_fichero_UNICODE(ancho(carpeta() / "none").c_str()), FALSO);

    EXPECT_EQ(udir_crea_directorios_UNICODE(ancho(anidado).c_str()), CIERTO);
    EXPECT_TRUE(std::filesystem::is_directory(anidado));
    // Existing already, and with a trailing separator.
    EXPECT_EQ(udir_crea_directorios_UNICODE((ancho(anidado) + L"/").c_str()), CIERTO);
    // A file stands in the way.
    EXPECT_EQ(udir_crea_directorios_UNICODE(ancho(fichero / "sub").c_str()), FALSO);

    std::filesystem::path en_carpeta_nueva = carpeta() / "x" / "y" / "datos.cfg";
    // Only the folders above the last component are made; datos.cfg itself must not appear.
    EXPECT_EQ(udir_crea_directorios_fichero_si_es_posible_UNICODE(ancho(en_carpeta_nueva).c_str()), CIERTO);
    EXPECT_TRUE(std::filesystem::is_directory(carpeta() / "x" / "y"));
    EXPECT_FALSE(std::filesystem::exists(en_carpeta_nueva));
    // The parent folder would have to be created below an ordinary file, which is impossible.
    EXPECT_EQ(udir_crea_directorios_fichero_si_es_posible_UNICODE(ancho(fichero / "sub" / "g.cfg").c_str()), FALSO);

    EXPECT_ERROR_INTERNO(udir_existe_fichero_UNICODE(nullptr), "fichero != NULL");
}

TEST_F(FilesTest, WritabilityIsProbedWithoutLeavingAnything)
{
    std::filesystem::path existente = carpeta() / "e.cfg";
    escribe_bytes(existente, "old");
    // The snapshot is compared after all cases, so a probe that creates nuevo.cfg to test it must
    // also remove it.
    std::set<std::string> antes = entradas(carpeta());

    struct Caso {
        std::filesystem::path ruta;
        UBBOOL esperado;
    };
    // A file that does not exist yet counts as writable if its folder exists, while a path that
    // names a folder does not.
    const Caso casos[] = {
        {carpeta() / "nuevo.cfg", CIERTO},
        {existente, CIERTO},
        {carpeta() / "none" / "x.cfg", FALSO},
        {carpeta() / "config", FALSO},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.ruta.string());
        EXPECT_EQ(udir_se_puede_escribir_UNICODE(ancho(caso.ruta).c_str()), caso.esperado);
    }
    EXPECT_EQ(entradas(carpeta()), antes);
    // The probe of an existing file must not truncate it.
    EXPECT_EQ(lee_bytes(existente), "old");
}

} // namespace
