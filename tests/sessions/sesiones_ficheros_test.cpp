// The session files as private files: no link followed, owner-only modes, one
// recorder per file, names in any language, and replay of regular files only.
#include "sesiones_prueba.h"
#include "tests/companions/rutas_prueba.h"

#include <companions/ubenv.h>
#include <companions/ubixstr.h>

#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using SesionesFicherosTest = SesionesTest;

// The system's narrow form of a wide text, as a control file holds it.
std::string estrecho(const std::wstring &texto)
{
    char *bytes = unicode_UNICODE_a_ANSI(texto.c_str());
    std::string res = bytes != nullptr ? bytes : "";
    ubixstr_destruye(&bytes);
    return res;
}

using vsttest::ancho;
using vsttest::ruta;

#ifndef _WIN32
unsigned modo_de(const std::filesystem::path &ruta)
{
    struct stat st;
    return stat(ruta.c_str(), &st) == 0 ? (unsigned)(st.st_mode & 07777) : 0xFFFFu;
}

// A link or a second name planted where the recording goes: the file it
// leads to (the victim's own recording) is neither truncated nor written.
TEST_F(SesionesFicherosTest, RecordingThroughAPlantedLinkLeavesTheVictimAlone)
{
    const std::string previa = k_cabecera + "R\t1\t2\t3\nF\t";
    struct Caso {
        const char *nombre;
        bool duro;
        const char *aviso;
    } casos[] = {
        {"symbolic link", false, "the file is a link"},
        {"hard link", true, "the file has other names"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        std::filesystem::path victima = carpeta() / "victima.ses";
        escribe(victima, previa);
        std::filesystem::path sesion = control("GS");
        std::filesystem::remove(sesion);
        if (caso.duro)
            std::filesystem::create_hard_link(victima, sesion);
        else
            std::filesystem::create_symlink(victima, sesion);
        inicia();
        EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
        EXPECT_NE(avisos().find(caso.aviso), std::string::npos) << avisos();
        termina_proceso();
        EXPECT_EQ(lee(victima), previa);
        std::filesystem::remove(sesion);
    }
}

// What a user typed is kept readable by its owner only: a new recording, an
// older one rewritten, and the copy of the control file.
TEST_F(SesionesFicherosTest, RecordingAndControlCopyAreOwnerOnly)
{
    std::filesystem::path sesion = control("GS");
    inicia();
    ASSERT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_GRABANDO) << avisos();
    EXPECT_EQ(modo_de(sesion), 0600u);
    EXPECT_EQ(modo_de(temp() / "SESION.BAK"), 0600u);
    termina_proceso();

    ASSERT_EQ(::chmod(sesion.c_str(), 0644), 0);
    ASSERT_EQ(::chmod((temp() / "SESION.BAK").c_str(), 0644), 0);
    control("GS");
    inicia();
    ASSERT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_GRABANDO) << avisos();
    EXPECT_EQ(modo_de(sesion), 0600u);
    EXPECT_EQ(modo_de(temp() / "SESION.BAK"), 0600u);
    termina_proceso();
    EXPECT_EQ(lee(sesion), k_cabecera + "F\t");
}

// Replay of a FIFO would wait for a writer for ever (here one is ready, so
// the wait would not show): it is refused before it is opened.
TEST_F(SesionesFicherosTest, ReplayOfAFifoIsRefused)
{
    std::filesystem::path sesion = control("RS");
    ASSERT_EQ(::mkfifo(sesion.c_str(), 0600), 0);
    int escritor = ::open(sesion.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(escritor, 0);
    std::string bytes = k_cabecera + "F\t";
    ASSERT_EQ(::write(escritor, bytes.data(), bytes.size()), (ssize_t)bytes.size());
    inicia();
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    EXPECT_NE(avisos().find("is not replayed: the file is not a regular file"), std::string::npos) << avisos();
    ::close(escritor);
}
#endif

// The file a recording writes is held for the whole session: a second
// recorder (here, another handle of this process locking it as a recorder
// does) is refused with a notice, and while the recording runs nobody else
// gets the lock.
TEST_F(SesionesFicherosTest, SecondRecorderIntoOneFileIsRefused)
{
    std::filesystem::path sesion = control("GS");
    escribe(sesion, "");
#ifdef _WIN32
    HANDLE otro = CreateFileW(sesion.wstring().c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(otro, INVALID_HANDLE_VALUE);
    OVERLAPPED zona = {};
    auto bloquea = [&]() {
        return LockFileEx(otro, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &zona) != 0;
    };
    auto suelta = [&]() { UnlockFileEx(otro, 0, MAXDWORD, MAXDWORD, &zona); };
#else
    int otro = ::open(sesion.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(otro, 0);
    auto bloquea = [&]() { return ::flock(otro, LOCK_EX | LOCK_NB) == 0; };
    auto suelta = [&]() { ::flock(otro, LOCK_UN); };
#endif
    ASSERT_TRUE(bloquea());
    inicia();
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    EXPECT_NE(avisos().find("the file is in use"), std::string::npos) << avisos();
    termina_proceso();
    suelta();

    control("GS");
    inicia();
    ASSERT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_GRABANDO) << avisos();
    EXPECT_FALSE(bloquea()) << "the recording holds its file";
    termina_proceso();
    EXPECT_TRUE(bloquea()) << "and lets it go at its end";
    suelta();
#ifdef _WIN32
    CloseHandle(otro);
#else
    ::close(otro);
#endif
    EXPECT_EQ(lee(sesion), k_cabecera + "F\t");
}

// Letters outside ASCII in the session file's name or in the temporary
// folder's path start the session like any other.
TEST_F(SesionesFicherosTest, NamesOutsideAsciiWork)
{
    struct Caso {
        const wchar_t *temporal;
        const wchar_t *sesion;
    } casos[] = {
        {nullptr, L"\u00F1.ses"},
        {L"t\u00E9mp", L"sesion.ses"},
        {L"t\u00E9mp", L"gr\u00E1bala \u00F1.ses"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(estrecho(caso.sesion));
        std::filesystem::path temporal = temp();
        if (caso.temporal != nullptr) {
            temporal = carpeta() / ruta(caso.temporal);
            std::filesystem::create_directories(temporal);
            std::filesystem::permissions(temporal, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace);
            env_establece("VESTROL_TEMP_DIR", estrecho(ancho(temporal)).c_str());
        }
        std::filesystem::path sesion = carpeta() / ruta(caso.sesion);
        escribe(temporal / "SESION.TXT", "GS" + estrecho(ancho(sesion)) + "\n");
        inicia();
        EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_GRABANDO) << lee(temporal / "vestrol_avisos.log");
        EXPECT_FALSE(std::filesystem::exists(temporal / "SESION.TXT"));
        termina_proceso();
        EXPECT_EQ(lee(sesion), k_cabecera + "F\t");

        escribe(temporal / "SESION.TXT", "RS" + estrecho(ancho(sesion)) + "\n");
        inicia();
        EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_REPRODUCIENDO) << lee(temporal / "vestrol_avisos.log");
        termina_proceso();
        std::filesystem::remove(sesion);
    }
}

} // namespace
