// The environment helper and the fixture's private directories.
#include "base/vst_test_base.h"

#include <companions/ubenv.h>
#include <companions/ubixspy.h>

#include <gtest/gtest-spi.h>

#include <cstdlib>
#include <string>

namespace {

// Tests the helpers that set, read and remove environment variables, and then the base fixture
// that relies on them for its private directories. The last test runs a second fixture inside the
// first, changes variables, files and memory between its SetUp and TearDown, and checks that the
// outer state comes back.
class EnvTest : public VstTestBase {};

std::string i_valor(const char *nombre)
{
    // The value is a counted block owned by the caller, so it is copied and released here; without
    // spy_free the fixture would report it as still alive.
    char *valor = env_dame_valor(nombre);
    if (valor == nullptr)
        return "<unset>";
    std::string copia = valor;
    spy_free(valor);
    return copia;
}

TEST_F(EnvTest, SetReadAndRemove)
{
    struct Caso {
        const char *valor;
        const char *leido;
    };
    // The rows run in order on the same variable. An empty value removes it just as null does, and
    // "otra" between them makes sure that the final null has something to remove.
    const Caso casos[] = {
        {"1", "1"}, {"C:\\ruta con espacios\\x", "C:\\ruta con espacios\\x"}, {"a=b", "a=b"},
        {"", "<unset>"}, {"otra", "otra"}, {nullptr, "<unset>"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.valor != nullptr ? caso.valor : "NULL");
        env_establece("VST_PRUEBA_ENV", caso.valor);
        EXPECT_EQ(i_valor("VST_PRUEBA_ENV"), caso.leido);
        bool definido = std::string(caso.leido) != "<unset>";
        EXPECT_EQ(env_esta_definido("VST_PRUEBA_ENV"), definido ? CIERTO : FALSO);
        // The C runtime sees the same environment.
        EXPECT_EQ(std::getenv("VST_PRUEBA_ENV") != nullptr, definido);
    }
}

TEST_F(EnvTest, TestModeFollowsENPRUEBA)
{
    env_establece("ENPRUEBA", "1");
    EXPECT_EQ(env_esta_definido_ENPRUEBA(), CIERTO);
    env_establece("ENPRUEBA", "");
    EXPECT_EQ(env_esta_definido_ENPRUEBA(), FALSO);
}

TEST_F(EnvTest, BadNamesAreInternalErrors)
{
    EXPECT_ERROR_INTERNO(env_esta_definido(nullptr), "nombre != NULL");
    EXPECT_ERROR_INTERNO(env_establece("", "x"), "nombre[0] != '\\0'");
    // An equals sign separates name from value in the environment, so it is refused in a name,
    // though the value "a=b" is accepted.
    EXPECT_ERROR_INTERNO(env_dame_valor("A=B"), "std::strchr(nombre, '=') == NULL");
}

TEST_F(EnvTest, DirectoriesPointIntoTheTestFolder)
{
    ASSERT_TRUE(std::filesystem::is_directory(carpeta()));
    for (const char *nombre : {"VESTROL_CONFIG_DIR", "VESTROL_TEMP_DIR"}) {
        std::filesystem::path dir = i_valor(nombre);
        EXPECT_TRUE(std::filesystem::is_directory(dir)) << nombre;
        EXPECT_EQ(dir.parent_path(), carpeta()) << nombre;
    }
}

// A fixture run inside a test, to watch what its TearDown undoes.
class i_FixtureInterior : public VstTestBase {
public:
    using VstTestBase::carpeta;
    using VstTestBase::SetUp;
    using VstTestBase::TearDown;
    // The base class leaves TestBody pure virtual, and without a definition the fixture could not
    // be created as a plain object.
    void TestBody() override {}
};

// EXPECT_NONFATAL_FAILURE runs its statement inside a static function, where locals of the test
// are out of reach, so the inner fixture is passed through this pointer.
i_FixtureInterior *s_interior;

TEST_F(EnvTest, FixtureRestoresEnvironmentRemovesFolderAndCountsBlocks)
{
    // One variable for each way of restoring: one to be changed, one to be removed and one that
    // does not exist yet.
    env_establece("VST_CAMBIADA", "antes");
    env_establece("VST_QUITADA", "sigue");
    env_establece("VST_NUEVA", nullptr);
    const std::string config = i_valor("VESTROL_CONFIG_DIR");

    i_FixtureInterior interior;
    s_interior = &interior;
    interior.SetUp();
    const std::filesystem::path carpeta_interior = interior.carpeta();
    EXPECT_NE(carpeta_interior, carpeta());
    EXPECT_NE(i_valor("VESTROL_CONFIG_DIR"), config);
    env_establece("VST_CAMBIADA", "despues");
    env_establece("VST_QUITADA", nullptr);
    env_establece("VST_NUEVA", "1");
    std::filesystem::create_directories(carpeta_interior / "config" / "sub");
    // A deliberate leak of one 3-byte block, which the inner TearDown has to report. It is freed
    // right afterwards so that the outer fixture does not count it as well.
    void *fuga = ubixspy_nousar_malloc(3);
    EXPECT_NONFATAL_FAILURE(s_interior->TearDown(), "memory blocks still alive: 1 (3 bytes)");
    spy_free(fuga);
    // The inner TearDown put the default handler back.
    ubassert_instala_manejador_pruebas();

    EXPECT_EQ(i_valor("VST_CAMBIADA"), "antes");
    EXPECT_EQ(i_valor("VST_QUITADA"), "sigue");
    EXPECT_EQ(env_esta_definido("VST_NUEVA"), FALSO);
    EXPECT_EQ(i_valor("VESTROL_CONFIG_DIR"), config);
    EXPECT_FALSE(std::filesystem::exists(carpeta_interior));
}

} // namespace
