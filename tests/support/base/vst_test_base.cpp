/*
 * Gives a test its own folder and variables, puts the process environment back afterwards and
 * checks that no memory blocks stay alive. SetUp copies the environment before it sets its two
 * variables, so TearDown, which compares against that copy, undoes them together with whatever the
 * test changed. The block count is read last in SetUp and first in TearDown, which keeps the
 * fixture's own work out of the comparison. Separate helpers turn an expected internal error into
 * a gtest result, hold a mutex shared between processes and detect Wine.
 */
#include "base/vst_test_base.h"

#include <companions/ubassert.h>
#include <companions/ubixspy.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
extern char **environ;
#endif

namespace {

std::map<std::string, std::string> i_entorno_actual()
{
    std::map<std::string, std::string> entorno;
#ifdef _WIN32
    char **variables = _environ;
#else
    char **variables = environ;
#endif
    for (char **p = variables; p != nullptr && *p != nullptr; p++) {
        const char *igual = std::strchr(*p, '=');
        // Entries without a name ("=C:=C:\" on Windows) are not variables.
        if (igual == nullptr || igual == *p)
            continue;
        // The split is at the first '=', so "A=b=c" gives name "A" and value "b=c". If a name came
        // twice, emplace would keep the first entry.
        entorno.emplace(std::string(*p, (size_t)(igual - *p)), std::string(igual + 1));
    }
    return entorno;
}

// Exact assignment, empty values included where the target keeps them.
void i_pon_variable(const std::string &nombre, const std::string *valor)
{
#ifdef _WIN32
    // _putenv removes a variable when given "NAME=", so a null and an empty value end the same way
    // here.
    std::string asignacion = nombre + "=" + (valor != nullptr ? *valor : std::string());
    _putenv(asignacion.c_str());
#else
    if (valor != nullptr)
        setenv(nombre.c_str(), valor->c_str(), 1);
    else
        unsetenv(nombre.c_str());
#endif
}

void i_pon_variable(const std::string &nombre, const std::filesystem::path &ruta)
{
    std::string valor = ruta.string();
    i_pon_variable(nombre, &valor);
}

std::string i_nombre_carpeta()
{
    // The process id separates concurrent test programs and the counter separates folders within
    // one process.
    static std::atomic<unsigned> contador{0};
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string prueba = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "prueba";
    std::string limpio;
    for (char c : prueba) {
        // Parameterised names contain '/', which would add folder levels: "Casos/Suma.Cero/0"
        // becomes "Casos_Suma.Cero_0".
        bool valido = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
        limpio += valido ? c : '_';
    }
    // Only the test name is cut; the id and counter go in front of it, so long names stay
    // distinct.
    if (limpio.size() > 80)
        limpio.resize(80);
#ifdef _WIN32
    long pid = (long)_getpid();
#else
    long pid = (long)getpid();
#endif
    return "vst-" + std::to_string(pid) + "-" + std::to_string(contador++) + "-" + limpio;
}

void i_crea_carpeta(const std::filesystem::path &ruta)
{
    std::filesystem::create_directories(ruta);
#ifndef _WIN32
    // The mode given by create_directories depends on the umask; replacing it leaves access to the
    // owner alone.
    std::filesystem::permissions(ruta, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
#endif
}

} // namespace

void VstTestBase::SetUp()
{
    ubassert_instala_manejador_pruebas();
    aviso_interno_como_error(nullptr);
    entorno_ = i_entorno_actual();

    carpeta_ = std::filesystem::temp_directory_path() / i_nombre_carpeta();
    // Process ids are reused, so an earlier run may have left a folder of this name. The error
    // code keeps remove_all from throwing.
    std::error_code ec;
    std::filesystem::remove_all(carpeta_, ec);
    i_crea_carpeta(carpeta_);
    i_crea_carpeta(carpeta_ / "config");
    i_crea_carpeta(carpeta_ / "temp");
    i_pon_variable("VESTROL_CONFIG_DIR", carpeta_ / "config");
    i_pon_variable("VESTROL_TEMP_DIR", carpeta_ / "temp");

    bloques_al_inicio_ = ubixspy_bloques_vivos();
    bytes_al_inicio_ = ubixspy_bytes_vivos();
}

void VstTestBase::TearDown()
{
    size_t bloques = ubixspy_bloques_vivos();
    size_t bytes = ubixspy_bytes_vivos();
    // Only the block count decides the result; bytes are just reported. The signed casts let 10
    // blocks before and 8 after print as -2. EXPECT, unlike ASSERT, lets the cleanup below go on.
    EXPECT_EQ(bloques, bloques_al_inicio_)
        << "memory blocks still alive: " << (long long)bloques - (long long)bloques_al_inicio_ << " ("
        << (long long)bytes - (long long)bytes_al_inicio_ << " bytes)";

    aviso_interno_como_error(nullptr);
    ubassert_restaura_manejador();

    // Variables added are removed, changed or removed ones restored.
    std::map<std::string, std::string> actual = i_entorno_actual();
    // Walks the copy, since unsetting variables alters the live array.
    for (const auto &[nombre, valor] : actual) {
        if (entorno_.find(nombre) == entorno_.end())
            i_pon_variable(nombre, nullptr);
    }
    for (const auto &[nombre, valor] : entorno_) {
        auto it = actual.find(nombre);
        if (it == actual.end() || it->second != valor)
            i_pon_variable(nombre, &valor);
    }

    std::error_code ec;
    std::filesystem::remove_all(carpeta_, ec);
    EXPECT_FALSE(ec) << "cannot remove " << carpeta_.string() << ": " << ec.message();
}

namespace vsttest {

::testing::AssertionResult lanza_error_interno(const std::function<void()> &f, const char *texto, bool contiene)
{
    // A null text becomes an empty one, which with contiene accepts any internal error.
    std::string esperado = texto != nullptr ? texto : "";
    const char *forma = contiene ? "containing " : "";
    try {
        f();
    } catch (const ubassert::ErrorInterno &e) {
        std::string expresion = e.expresion();
        bool ok = contiene ? expresion.find(esperado) != std::string::npos : expresion == esperado;
        if (ok)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "internal error \"" << expresion << "\" (" << e.lugar() << ", line "
                                             << e.linea() << "), expected one " << forma << "\"" << esperado << "\"";
    } catch (const std::exception &e) {
        return ::testing::AssertionFailure() << "exception \"" << e.what() << "\" instead of an internal error "
                                             << forma << "\"" << esperado << "\"";
    } catch (...) {
        return ::testing::AssertionFailure() << "unknown exception instead of an internal error " << forma << "\""
                                             << esperado << "\"";
    }
    // Reached only when f returns without throwing.
    return ::testing::AssertionFailure() << "no internal error, expected one " << forma << "\"" << esperado << "\"";
}

} // namespace vsttest

#ifdef _WIN32
#include <windows.h>

vsttest::BloqueoCursor::BloqueoCursor()
{
    // Processes of the same session that use this name share one mutex. FALSE leaves it unowned at
    // creation, so ownership comes from the wait.
    HANDLE mutex = CreateMutexA(NULL, FALSE, "Local\\vestrol_pruebas_cursor");
    if (mutex != NULL)
        WaitForSingleObject(mutex, INFINITE);
    mutex_ = mutex;
}

vsttest::BloqueoCursor::~BloqueoCursor()
{
    // A mutex can be released only by the thread that owns it, so the object must be destroyed on
    // the thread that built it.
    if (mutex_ != nullptr) {
        ReleaseMutex(static_cast<HANDLE>(mutex_));
        CloseHandle(static_cast<HANDLE>(mutex_));
    }
}
#else
vsttest::BloqueoCursor::BloqueoCursor() {}
vsttest::BloqueoCursor::~BloqueoCursor() {}
#endif

bool vsttest::en_wine()
{
#ifdef _WIN32
    // ntdll is already loaded in a Windows process, and GetModuleHandleW adds no reference, so
    // nothing needs freeing. Wine's ntdll exports this extra function.
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != NULL && GetProcAddress(ntdll, "wine_get_version") != NULL;
#else
    return false;
#endif
}
