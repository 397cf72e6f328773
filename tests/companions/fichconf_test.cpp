// Configuration, temporary and product directories.
#include "base/vst_test_base.h"
#include "rutas_prueba.h"

#include <companions/fichconf.h>
#include <companions/ubenv.h>
#include <companions/ubixstr.h>

#include <cwchar>
#include <fstream>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using vsttest::ancho;

// Tests where the library places configuration, temporary and product files, given a plain file
// name. Each test sets or clears environment variables, asks for a path and compares it with one
// built under the fixture's own folder, through ruta_de, which also frees the answer. First come
// the override variables and the names accepted, then, outside Windows, the XDG defaults and the
// ownership and permission rules for temporary folders. A refusal is a null answer, which the
// tests see as "<NULL>".
class FichconfTest : public VstTestBase {
protected:
    // Goes through narrow text, which is why the test with non-ASCII folder names sets its
    // variables another way on Windows.
    void pon(const char *nombre, const std::filesystem::path &valor) { env_establece(nombre, valor.string().c_str()); }
};

// The path answered, or "<NULL>".
std::filesystem::path ruta_de(wchar_t *texto)
{
    // The text is copied into a path before it is freed, and null becomes a marker that cannot
    // equal a path under the test folder.
    std::filesystem::path res = texto != nullptr ? vsttest::ruta(texto) : std::filesystem::path("<NULL>");
    widestr_destruye(&texto);
    return res;
}

TEST_F(FichconfTest, OverridesGiveTheFilesPlaces)
{
    // No variable is set yet: these two places come from the directories the base fixture has
    // prepared.
    EXPECT_EQ(ruta_de(fichconf_ruta_fichero_en_dir_temporal(L"paneles3.cfg")), carpeta() / "temp" / "paneles3.cfg");
    EXPECT_EQ(ruta_de(fichconf_dame_ruta_fichero_en_directorio_configuracion(L"cfgprogfont.cfg")),
              carpeta() / "config" / "cfgprogfont.cfg");

    // Missing override directories are created.
    pon("VESTROL_CONFIG_DIR", carpeta() / "nuevo" / "conf");
    pon("VESTROL_TEMP_DIR", carpeta() / "nuevo" / "tmp");
    EXPECT_EQ(ruta_de(fichconf_dame_ruta_fichero_en_directorio_configuracion(L"a.cfg")),
              carpeta() / "nuevo" / "conf" / "a.cfg");
    EXPECT_EQ(ruta_de(fichconf_ruta_fichero_en_dir_temporal(L"b.cfg")), carpeta() / "nuevo" / "tmp" / "b.cfg");
    EXPECT_TRUE(std::filesystem::is_directory(carpeta() / "nuevo" / "conf"));
    EXPECT_TRUE(std::filesystem::is_directory(carpeta() / "nuevo" / "tmp"));
#ifndef _WIN32
    struct stat st;
    ASSERT_EQ(stat((carpeta() / "nuevo" / "tmp").string().c_str(), &st), 0);
    // The temporary directory is created for its owner alone, with no access for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
#endif
}

TEST_F(FichconfTest, ProductDirectoryDefaultsToTheConfigurationDirectory)
{
    // Unset first, so that a value from the surrounding environment cannot hide the fallback to
    // the configuration directory.
    env_establece("VESTROL_PRODUCT_DIR", nullptr);
    EXPECT_EQ(ruta_de(fichconf_dame_ruta_fichero_en_directorio_trelvar(L"entorno_cfg.json")),
              carpeta() / "config" / "entorno_cfg.json");
    pon("VESTROL_PRODUCT_DIR", carpeta() / "producto");
    EXPECT_EQ(ruta_de(fichconf_dame_ruta_fichero_en_directorio_trelvar(L"entorno_cfg.json")),
              carpeta() / "producto" / "entorno_cfg.json");
}

TEST_F(FichconfTest, OnlyPlainFileNamesAreAccepted)
{
    // Empty, the two dot names, and names with a separator. The backslash counts as one on every
    // platform, and so "listas\\id_x.cfg" is refused on Linux too.
    const wchar_t *nombres[] = {L"", L".", L"..", L"a/b.cfg", L"listas\\id_x.cfg", L"../x.cfg", L"/etc/passwd"};
    for (const wchar_t *nombre : nombres) {
        // Narrows one character at a time, which is enough because the names in this list are
        // ASCII.
        SCOPED_TRACE(std::string(nombre, nombre + std::wcslen(nombre)));
        EXPECT_EQ(ruta_de(fichconf_ruta_fichero_en_dir_temporal(nombre)), "<NULL>");
        EXPECT_EQ(ruta_de(fichconf_dame_ruta_fichero_en_directorio_configuracion(nombre)), "<NULL>");
        EXPECT_EQ(ruta_de(fichconf_dame_ruta_fichero_en_directorio_trelvar(nombre)), "<NULL>");
    }
    // Dots inside a name are fine, and so are non-ASCII letters.
    EXPECT_EQ(ruta_de(fichconf_ruta_fichero_en_dir_temporal(L"a..b.cfg")), carpeta() / "temp" / "a..b.cfg");
    // The expected path is put together as wide text and then converted, so that the accented
    // letter takes the same route as in the answer.
    EXPECT_EQ(ruta_de(fichconf_ruta_fichero_en_dir_temporal(L"a\u00f1o.cfg")),
              vsttest::ruta((ancho(carpeta() / "temp") + L"/a\u00f1o.cfg").c_str()));
    EXPECT_ERROR_INTERNO(fichconf_ruta_fichero_en_dir_temporal(nullptr), "nombre != NULL");
}

// A folder name outside the ANSI code page is kept on Windows, where the
// variables are read as wide text; on Linux it is UTF-8.
TEST_F(FichconfTest, FolderNamesOutsideAsciiAreKept)
{
    // The temporary folder's name mixes a Latin letter with a Greek one, the configuration
    // folder's ends in the Greek one.
    std::wstring dir = ancho(carpeta()) + L"/d\u03A9";
    std::wstring tmp = ancho(carpeta()) + L"/t\u00EBmp\u03A9";
#ifdef _WIN32
    ASSERT_EQ(_wputenv_s(L"VESTROL_CONFIG_DIR", dir.c_str()), 0);
    ASSERT_EQ(_wputenv_s(L"VESTROL_TEMP_DIR", tmp.c_str()), 0);
#else
    pon("VESTROL_CONFIG_DIR", vsttest::ruta(dir.c_str()));
    pon("VESTROL_TEMP_DIR", vsttest::ruta(tmp.c_str()));
#endif
    EXPECT_EQ(ruta_de(fichconf_dame_ruta_fichero_en_directorio_configuracion(L"a.cfg")),
              vsttest::ruta(dir.c_str()) / "a.cfg");
    EXPECT_EQ(ruta_de(fichconf_ruta_fichero_en_dir_temporal(L"b.cfg")), vsttest::ruta(tmp.c_str()) / "b.cfg");
    EXPECT_TRUE(std::filesystem::is_directory(vsttest::ruta(dir.c_str())));
    EXPECT_TRUE(std::filesystem::is_directory(vsttest::ruta(tmp.c_str())));
}

#ifndef _WIN32

// A given temporary folder that others may enter is not used as it is: the
// library keeps its files in a private folder of its own inside it, or
// refuses one that others could empty or replace.
TEST_F(FichconfTest, LooseTemporaryFolderGetsAPrivateFolderInside)
{
    // The private folder carries the user's number, so users who share a temporary folder get
    // separate ones.
    std::string propio = "vestrol-" + std::to_string(getuid());
    // What should happen for each mode of the given folder. If only the owner may write there, the
    // private folder is made and settings already present move into it. With 01777 others may
    // write but the sticky bit stops them removing what is not theirs, so the private folder is
    // used and the settings stay behind. Writable by others without that bit, as in 0777 and 0770,
    // the folder is refused.
    struct Caso {
        unsigned modo;
        bool refusado;
        bool traslada;
    } casos[] = {
        {0755, false, true},
        {0711, false, true},
        {0750, false, true},
        {01777, false, false},
        {0777, true, false},
        {0770, true, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.modo);
        // to_string writes the mode in decimal, so 0755 gives "dado493". The name only has to
        // differ from row to row.
        std::filesystem::path dado = carpeta() / ("dado" + std::to_string(caso.modo));
        std::filesystem::create_directories(dado);
        {
            // A temporary stream closes at the end of its statement, so both files are complete
            // before the library looks at them.
            std::ofstream(dado / "paneles3.cfg") << "settings";
            std::ofstream(dado / "notas.txt") << "the user's";
        }
        // Set explicitly, as the mode given by create_directories depends on the umask, and only
        // after the files are in place.
        ASSERT_EQ(::chmod(dado.c_str(), caso.modo), 0);
        pon("VESTROL_TEMP_DIR", dado);
        testing::internal::CaptureStderr();
        std::filesystem::path ruta = ruta_de(fichconf_ruta_fichero_en_dir_temporal(L"paneles3.cfg"));
        // Ends the capture before any check. Google Test allows one capture of stderr at a time,
        // and the next row starts another.
        std::string salida = testing::internal::GetCapturedStderr();
        if (caso.refusado) {
            EXPECT_EQ(ruta, "<NULL>");
            EXPECT_NE(salida.find("is not used: other users may write it"), std::string::npos) << salida;
            // A refused folder has no private folder inside, so the checks below do not apply to
            // it.
            continue;
        }
        EXPECT_EQ(ruta, dado / propio / "paneles3.cfg");
        struct stat st;
        // lstat does not follow links, so this proves a real directory and not a link to one.
        ASSERT_EQ(lstat((dado / propio).c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(std::filesystem::exists(ruta), caso.traslada) << "settings kept there move in";
        // Settings are moved and not copied: where they now exist inside, they must be gone from
        // outside. The user's notas.txt stays put in either case.
        EXPECT_EQ(std::filesystem::exists(dado / "paneles3.cfg"), !caso.traslada);
        EXPECT_TRUE(std::filesystem::exists(dado / "notas.txt"));
        EXPECT_EQ(std::filesystem::exists(dado / propio / "notas.txt"), false);
        // The second call finds the private folder already made and must accept it.
        EXPECT_EQ(ruta_de(fichconf_ruta_fichero_en_dir_temporal(L"paneles3.cfg")), ruta) << "the same next time";
    }

    // A private folder inside that is a link is refused.
    std::filesystem::path dado = carpeta() / "dado_enlace";
    std::filesystem::create_directories(dado);
    std::filesystem::create_directories(carpeta() / "otra");
    std::filesystem::create_directory_symlink(carpeta() / "otra", dado / propio);
    // 0755 is a mode accepted in the table above, which leaves the link as the reason for the
    // refusal.
    ASSERT_EQ(::chmod(dado.c_str(), 0755), 0);
    pon("VESTROL_TEMP_DIR", dado);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ruta_de(fichconf_ruta_fichero_en_dir_temporal(L"t.cfg")), "<NULL>");
    std::string salida = testing::internal::GetCapturedStderr();
    EXPECT_NE(salida.find("its private folder inside"), std::string::npos) << salida;
}

TEST_F(FichconfTest, LinuxDefaultsFollowTheXdgVariables)
{
    // The overrides set by the fixture are removed, as otherwise the defaults would not be
    // reached.
    env_establece("VESTROL_CONFIG_DIR", nullptr);
    env_establece("VESTROL_TEMP_DIR", nullptr);
    std::filesystem::create_directories(carpeta() / "run");
    std::filesystem::create_directories(carpeta() / "tmp");
    std::filesystem::create_directories(carpeta() / "home");

    pon("XDG_CONFIG_HOME", carpeta() / "xdg");
    pon("XDG_RUNTIME_DIR", carpeta() / "run");
    EXPECT_EQ(ruta_de(fichconf_dame_ruta_fichero_en_directorio_configuracion(L"c.cfg")),
              carpeta() / "xdg" / "vestrol" / "c.cfg");
    // Inside XDG_RUNTIME_DIR the folder is plain "vestrol"; under TMPDIR, further down, the user's
    // number is added.
    EXPECT_EQ(ruta_de(fichconf_ruta_fichero_en_dir_temporal(L"t.cfg")), carpeta() / "run" / "vestrol" / "t.cfg");
    struct stat st;
    ASSERT_EQ(stat((carpeta() / "run" / "vestrol").string().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // With both XDG variables gone, the configuration falls back to .config under HOME and the
    // temporary files to TMPDIR.
    env_establece("XDG_CONFIG_HOME", nullptr);
    env_establece("XDG_RUNTIME_DIR", nullptr);
    pon("HOME", carpeta() / "home");
    pon("TMPDIR", carpeta() / "tmp");
    std::string propio = "vestrol-" + std::to_string(getuid());
    EXPECT_EQ(ruta_de(fichconf_dame_ruta_fichero_en_directorio_configuracion(L"c.cfg")),
              carpeta() / "home" / ".config" / "vestrol" / "c.cfg");
    EXPECT_EQ(ruta_de(fichconf_ruta_fichero_en_dir_temporal(L"t.cfg")), carpeta() / "tmp" / propio / "t.cfg");

    // An existing folder of this user with loose permissions is tightened.
    std::filesystem::permissions(carpeta() / "tmp" / propio, std::filesystem::perms::all);
    // The folder was opened to everyone just above. Asking for a path again must give the same
    // answer and also bring the mode back to 0700.
    EXPECT_EQ(ruta_de(fichconf_ruta_fichero_en_dir_temporal(L"t.cfg")), carpeta() / "tmp" / propio / "t.cfg");
    ASSERT_EQ(stat((carpeta() / "tmp" / propio).string().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(FichconfTest, SymlinkedTemporaryDirectoryIsRefused)
{
    std::filesystem::create_directories(carpeta() / "run");
    std::filesystem::create_directories(carpeta() / "elsewhere");
    // The link stands exactly where the default directory would be made, and points to an existing
    // folder of the same user, so neither a missing target nor a foreign owner explains the
    // refusal.
    std::filesystem::create_directory_symlink(carpeta() / "elsewhere", carpeta() / "run" / "vestrol");
    env_establece("VESTROL_TEMP_DIR", nullptr);
    pon("XDG_RUNTIME_DIR", carpeta() / "run");
    EXPECT_EQ(ruta_de(fichconf_ruta_fichero_en_dir_temporal(L"t.cfg")), "<NULL>");

    // The override is held to the same rule.
    pon("VESTROL_TEMP_DIR", carpeta() / "run" / "vestrol");
    // Now the variable names the link directly, where before the library arrived at it by adding
    // "vestrol" to the runtime directory.
    EXPECT_EQ(ruta_de(fichconf_ruta_fichero_en_dir_temporal(L"t.cfg")), "<NULL>");
}

TEST_F(FichconfTest, TemporaryDirectoryOfAnotherUserIsRefused)
{
    // Only a privileged process can give a folder away, so for an ordinary user the test is
    // skipped and not failed.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give a folder to another user";
    std::filesystem::path ajeno = carpeta() / "run" / "vestrol";
    std::filesystem::create_directories(ajeno);
    // Only the last folder changes owner; "run" above it still belongs to the user running the
    // test.
    ASSERT_EQ(chown(ajeno.string().c_str(), 65534, 65534), 0);
    env_establece("VESTROL_TEMP_DIR", nullptr);
    pon("XDG_RUNTIME_DIR", carpeta() / "run");
    EXPECT_EQ(ruta_de(fichconf_ruta_fichero_en_dir_temporal(L"t.cfg")), "<NULL>");
    // The same folder again, this time given as the override, which must not get round the check
    // on the owner.
    pon("VESTROL_TEMP_DIR", ajeno);
    EXPECT_EQ(ruta_de(fichconf_ruta_fichero_en_dir_temporal(L"t.cfg")), "<NULL>");
}

#endif

} // namespace
