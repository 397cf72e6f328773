// Configuration, temporary and product directories.
#include "base/vst_test_base.h"
#include "rutas_prueba.h"

#include <companions/fichconf.h>
#include <companions/ubenv.h>
#include <companions/ubixstr.h>

#include <cwchar>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using vsttest::ancho;

class FichconfTest : public VstTestBase {
protected:
    void pon(const char *nombre, const std::filesystem::path &valor) { env_establece(nombre, valor.string().c_str()); }
};

// The path answered, or "<NULL>".
std::filesystem::path ruta_de(wchar_t *texto)
{
    std::filesystem::path res = texto != nullptr ? vsttest::ruta(texto) : std::filesystem::path("<NULL>");
    widestr_destruye(&texto);
    return res;
}

TEST_F(FichconfTest, OverridesGiveTheFilesPlaces)
{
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
    EXPECT_EQ(st.st_mode & 0777, 0700u);
#endif
}

TEST_F(FichconfTest, ProductDirectoryDefaultsToTheConfigurationDirectory)
{
    env_establece("VESTROL_PRODUCT_DIR", nullptr);
    EXPECT_EQ(ruta_de(fichconf_dame_ruta_fichero_en_directorio_trelvar(L"entorno_cfg.json")),
              carpeta() / "config" / "entorno_cfg.json");
    pon("VESTROL_PRODUCT_DIR", carpeta() / "producto");
    EXPECT_EQ(ruta_de(fichconf_dame_ruta_fichero_en_directorio_trelvar(L"entorno_cfg.json")),
              carpeta() / "producto" / "entorno_cfg.json");
}

TEST_F(FichconfTest, OnlyPlainFileNamesAreAccepted)
{
    const wchar_t *nombres[] = {L"", L".", L"..", L"a/b.cfg", L"listas\\id_x.cfg", L"../x.cfg", L"/etc/passwd"};
    for (const wchar_t *nombre : nombres) {
        SCOPED_TRACE(std::string(nombre, nombre + std::wcslen(nombre)));
        EXPECT_EQ(ruta_de(fichconf_ruta_fichero_en_dir_temporal(nombre)), "<NULL>");
        EXPECT_EQ(ruta_de(fichconf_dame_ruta_fichero_en_directorio_configuracion(nombre)), "<NULL>");
        EXPECT_EQ(ruta_de(fichconf_dame_ruta_fichero_en_directorio_trelvar(nombre)), "<NULL>");
    }
    // Dots inside a name are fine, and so are non-ASCII letters.
    EXPECT_EQ(ruta_de(fichconf_ruta_fichero_en_dir_temporal(L"a..b.cfg")), carpeta() / "temp" / "a..b.cfg");
    EXPECT_EQ(ruta_de(fichconf_ruta_fichero_en_dir_temporal(L"a\u00f1o.cfg")),
              vsttest::ruta((ancho(carpeta() / "temp") + L"/a\u00f1o.cfg").c_str()));
    EXPECT_ERROR_INTERNO(fichconf_ruta_fichero_en_dir_temporal(nullptr), "nombre != NULL");
}

#ifndef _WIN32

TEST_F(FichconfTest, LinuxDefaultsFollowTheXdgVariables)
{
    env_establece("VESTROL_CONFIG_DIR", nullptr);
    env_establece("VESTROL_TEMP_DIR", nullptr);
    std::filesystem::create_directories(carpeta() / "run");
    std::filesystem::create_directories(carpeta() / "tmp");
    std::filesystem::create_directories(carpeta() / "home");

    pon("XDG_CONFIG_HOME", carpeta() / "xdg");
    pon("XDG_RUNTIME_DIR", carpeta() / "run");
    EXPECT_EQ(ruta_de(fichconf_dame_ruta_fichero_en_directorio_configuracion(L"c.cfg")),
              carpeta() / "xdg" / "vestrol" / "c.cfg");
    EXPECT_EQ(ruta_de(fichconf_ruta_fichero_en_dir_temporal(L"t.cfg")), carpeta() / "run" / "vestrol" / "t.cfg");
    struct stat st;
    ASSERT_EQ(stat((carpeta() / "run" / "vestrol").string().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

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
    EXPECT_EQ(ruta_de(fichconf_ruta_fichero_en_dir_temporal(L"t.cfg")), carpeta() / "tmp" / propio / "t.cfg");
    ASSERT_EQ(stat((carpeta() / "tmp" / propio).string().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(FichconfTest, SymlinkedTemporaryDirectoryIsRefused)
{
    std::filesystem::create_directories(carpeta() / "run");
    std::filesystem::create_directories(carpeta() / "elsewhere");
    std::filesystem::create_directory_symlink(carpeta() / "elsewhere", carpeta() / "run" / "vestrol");
    env_establece("VESTROL_TEMP_DIR", nullptr);
    pon("XDG_RUNTIME_DIR", carpeta() / "run");
    EXPECT_EQ(ruta_de(fichconf_ruta_fichero_en_dir_temporal(L"t.cfg")), "<NULL>");

    // The override is held to the same rule.
    pon("VESTROL_TEMP_DIR", carpeta() / "run" / "vestrol");
    EXPECT_EQ(ruta_de(fichconf_ruta_fichero_en_dir_temporal(L"t.cfg")), "<NULL>");
}

TEST_F(FichconfTest, TemporaryDirectoryOfAnotherUserIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give a folder to another user";
    std::filesystem::path ajeno = carpeta() / "run" / "vestrol";
    std::filesystem::create_directories(ajeno);
    ASSERT_EQ(chown(ajeno.string().c_str(), 65534, 65534), 0);
    env_establece("VESTROL_TEMP_DIR", nullptr);
    pon("XDG_RUNTIME_DIR", carpeta() / "run");
    EXPECT_EQ(ruta_de(fichconf_ruta_fichero_en_dir_temporal(L"t.cfg")), "<NULL>");
    pon("VESTROL_TEMP_DIR", ajeno);
    EXPECT_EQ(ruta_de(fichconf_ruta_fichero_en_dir_temporal(L"t.cfg")), "<NULL>");
}

#endif

} // namespace
