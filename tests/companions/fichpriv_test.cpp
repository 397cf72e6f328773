// Private files: opened without following links, checked after the opening,
// created owner-only, never truncated on opening, and locked while open when
// asked.
#include "base/vst_test_base.h"
#include "rutas_prueba.h"

#include <companions/fichpriv.h>
#include <companions/ubixio.h>

#include <cstdio>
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

using vsttest::ancho;
using vsttest::escribe_bytes;
using vsttest::lee_bytes;

// These tests check how private files are opened: which things at a path are accepted, with what
// permissions files are made, and how long a lock lasts. The openings go through abre, which
// returns the stream and leaves the reason in error_, so each check of error_ must come before the
// next call. Permissions are verified through the mode bits on POSIX systems and through the
// access list on Windows. The tests on links, special files and foreign owners are built for POSIX
// only.
class FichprivTest : public VstTestBase {
protected:
    // Opens ruta; the reason is in error_.
    FILE *abre(const std::filesystem::path &ruta, unsigned modo)
    {
        // Reset before each call, so that a reason left by an earlier opening cannot pass for the
        // result of this one.
        error_ = -1;
        return fichpriv_abre_u(ancho(ruta).c_str(), modo, &error_);
    }
    int error_ = -1;
};

#ifndef _WIN32
// Gives the permission bits, or 0xFFFF if the file cannot be examined. That value lies outside the
// 07777 mask, so it equals no real mode and a missing file fails the comparison.
unsigned modo_de(const std::filesystem::path &ruta)
{
    struct stat st;
    return stat(ruta.c_str(), &st) == 0 ? (unsigned)(st.st_mode & 07777) : 0xFFFFu;
}
#else
// Whether the file's access list gives access to this process's user only
// (and to the system itself, which Wine adds to every file's list).
bool solo_del_usuario(const std::filesystem::path &ruta)
{
    // The first call passes no buffer and only obtains the length needed; the second one fills a
    // buffer of that size.
    DWORD n = 0;
    GetFileSecurityW(ruta.wstring().c_str(), DACL_SECURITY_INFORMATION, NULL, 0, &n);
    std::string sd(n > 0 ? n : 1, '\0');
    if (n == 0 || !GetFileSecurityW(ruta.wstring().c_str(), DACL_SECURITY_INFORMATION, &sd[0], n, &n))
        return false;
    // A missing or null list has to count as failure, because Windows then grants access to
    // everybody.
    BOOL presente = FALSE, defecto = FALSE;
    PACL lista = NULL;
    ACL_SIZE_INFORMATION tamanyo = {};
    if (!GetSecurityDescriptorDacl(&sd[0], &presente, &lista, &defecto) || !presente || lista == NULL
        || !GetAclInformation(lista, &tamanyo, sizeof(tamanyo), AclSizeInformation))
        return false;
    HANDLE testigo = NULL;
    // The buffer receives the TOKEN_USER structure and, behind it, the identifier that its Sid
    // pointer refers to, so it must stay alive until the comparisons in the loop are done.
    char usuario[256];
    DWORD m = 0;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &testigo))
        return false;
    bool leido = GetTokenInformation(testigo, TokenUser, usuario, sizeof(usuario), &m) != 0;
    CloseHandle(testigo);
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID sistema = NULL;
    if (!leido || !AllocateAndInitializeSid(&nt, 1, SECURITY_LOCAL_SYSTEM_RID, 0, 0, 0, 0, 0, 0, 0, &sistema))
        return false;
    bool del_usuario = false, ajena = false;
    // One entry for the user is required, and one allowing entry for anybody other than the user
    // or the system spoils the result. A list with the system's entry alone therefore gives false.
    for (DWORD i = 0; i < tamanyo.AceCount; i++) {
        void *entrada = NULL;
        if (!GetAce(lista, i, &entrada))
            return false;
        ACCESS_ALLOWED_ACE *ace = static_cast<ACCESS_ALLOWED_ACE *>(entrada);
        // Only entries that allow access matter here; a denying entry gives nobody anything.
        if (ace->Header.AceType != ACCESS_ALLOWED_ACE_TYPE)
            continue;
        // SidStart is just the first part of an identifier of variable length stored inside the
        // entry, so its address is what serves as the PSID.
        PSID sid = &ace->SidStart;
        if (EqualSid(sid, reinterpret_cast<TOKEN_USER *>(usuario)->User.Sid))
            del_usuario = true;
        else if (!EqualSid(sid, sistema))
            ajena = true;
    }
    FreeSid(sistema);
    return del_usuario && !ajena;
}
#endif

TEST_F(FichprivTest, NewFilesAreMadeForTheOwnerAndNothingIsTruncatedOnOpening)
{
    std::filesystem::path ruta = carpeta() / "grabacion.ses";
    // Opening for reading must not create the file: the reason has to be that it does not exist.
    FILE *f = abre(ruta, FICHPRIV_LECTURA);
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(error_, FICHPRIV_NO_EXISTE);

    for (unsigned modo : {FICHPRIV_ESCRITURA, FICHPRIV_ANYADIDO}) {
        SCOPED_TRACE(modo);
        // Removed in each round so that both modes have to create the file themselves. On the
        // first round there is nothing to remove, which is no error.
        std::filesystem::remove(ruta);
        f = abre(ruta, modo);
        ASSERT_NE(f, nullptr) << fichpriv_motivo(error_);
        EXPECT_EQ(error_, FICHPRIV_ABIERTO);
        EXPECT_GE(std::fputs("uno", f), 0);
        lc_fclose(&f);
#ifndef _WIN32
        EXPECT_EQ(modo_de(ruta), 0600u);
#else
        EXPECT_TRUE(solo_del_usuario(ruta));
#endif
    }

    // Appending keeps what is there; writing starts at the beginning, and
    // only fichpriv_vacia empties the file.
#ifndef _WIN32
    ::chmod(ruta.c_str(), 0644);
#endif
    // The file holds the "uno" written in the last round of the loop.
    f = abre(ruta, FICHPRIV_ANYADIDO);
    ASSERT_NE(f, nullptr);
    std::fputs("dos", f);
    lc_fclose(&f);
    EXPECT_EQ(lee_bytes(ruta), "unodos");
#ifndef _WIN32
    EXPECT_EQ(modo_de(ruta), 0600u) << "an existing file opened for writing is narrowed";
#endif
    f = abre(ruta, FICHPRIV_ESCRITURA);
    ASSERT_NE(f, nullptr);
    char leido[4] = {};
    // The writing mode must also allow reading, and from the first byte, since this finds "uno" at
    // the start of "unodos".
    EXPECT_EQ(std::fread(leido, 1, 3, f), 3u);
    EXPECT_STREQ(leido, "uno");
    // The reading left the position at 3. For the file to end up as exactly "tres", emptying must
    // also bring the position back to the start; and without the emptying, "tres" over "unodos"
    // would leave "tresos".
    EXPECT_EQ(fichpriv_vacia(f), CIERTO);
    std::fputs("tres", f);
    lc_fclose(&f);
    EXPECT_EQ(lee_bytes(ruta), "tres");
}

#ifndef _WIN32

// What stands at the name instead of a plain file of the user's is refused,
// and whatever it points to is left as it was.
TEST_F(FichprivTest, LinksFifosFoldersAndSecondNamesAreRefused)
{
    std::filesystem::path victima = carpeta() / "victima.txt";
    std::filesystem::path ruta = carpeta() / "plantado";
    // Each case plants something at ruta and states the reason expected when reading and when
    // writing. They differ only for the hard link, which may be read but not written, as writing
    // would change the file under its other name too.
    struct Caso {
        const char *nombre;
        void (*planta)(const std::filesystem::path &victima, const std::filesystem::path &ruta);
        int lectura;
        int escritura;
    } casos[] = {
        {"symbolic link", [](const auto &v, const auto &r) { std::filesystem::create_symlink(v, r); },
         FICHPRIV_ENLACE, FICHPRIV_ENLACE},
        {"dangling link", [](const auto &v, const auto &r) { std::filesystem::create_symlink(v.string() + ".no", r); },
         FICHPRIV_ENLACE, FICHPRIV_ENLACE},
        {"hard link", [](const auto &v, const auto &r) { std::filesystem::create_hard_link(v, r); },
         FICHPRIV_ABIERTO, FICHPRIV_VARIOS_NOMBRES},
        {"FIFO", [](const auto &, const auto &r) { ASSERT_EQ(::mkfifo(r.c_str(), 0600), 0); },
         FICHPRIV_NO_REGULAR, FICHPRIV_NO_REGULAR},
        {"folder", [](const auto &, const auto &r) { std::filesystem::create_directory(r); },
         FICHPRIV_NO_REGULAR, FICHPRIV_NO_REGULAR},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Removes the link itself and not its target, and copes with the folder case as well.
        std::filesystem::remove_all(ruta);
        escribe_bytes(victima, "victim's own");
        caso.planta(victima, ruta);
        // Both writing modes share one expected result, and the exclusive flag must not change it.
        // For the FIFO the call also has to return at all: a plain blocking open for reading would
        // wait for a writer.
        for (unsigned modo : {FICHPRIV_LECTURA, FICHPRIV_ESCRITURA, FICHPRIV_ANYADIDO | FICHPRIV_EXCLUSIVO}) {
            SCOPED_TRACE(modo);
            FILE *f = abre(ruta, modo);
            EXPECT_EQ(error_, modo == FICHPRIV_LECTURA ? caso.lectura : caso.escritura);
            // A stream must come back exactly when the reason says opened.
            EXPECT_EQ(f != nullptr, error_ == FICHPRIV_ABIERTO);
            if (f != nullptr)
                lc_fclose(&f);
        }
        EXPECT_EQ(lee_bytes(victima), "victim's own");
        // Creating a file through the dangling link would have made its target appear.
        EXPECT_FALSE(std::filesystem::exists(victima.string() + ".no"));
    }
}

TEST_F(FichprivTest, FileOfAnotherUserIsRefused)
{
    // Only root may give a file away, so the test is skipped for other users.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give a file to another user";
    std::filesystem::path ruta = carpeta() / "ajeno.ses";
    escribe_bytes(ruta, "theirs");
    ASSERT_EQ(::chown(ruta.c_str(), 65534, 65534), 0);
    for (unsigned modo : {FICHPRIV_LECTURA, FICHPRIV_ESCRITURA, FICHPRIV_ANYADIDO}) {
        FILE *f = abre(ruta, modo);
        EXPECT_EQ(f, nullptr);
        // Root could read and write this file whatever its permissions, so the refusal must come
        // from the comparison of owners.
        EXPECT_EQ(error_, FICHPRIV_AJENO);
    }
    EXPECT_EQ(lee_bytes(ruta), "theirs");
}

#endif

// A lock is held for as long as the file is open, against any other handle,
// and ends with the close.
TEST_F(FichprivTest, ExclusiveOpeningRefusesASecondOneUntilTheFirstCloses)
{
    std::filesystem::path ruta = carpeta() / "una.ses";
    FILE *primero = abre(ruta, FICHPRIV_ESCRITURA | FICHPRIV_EXCLUSIVO);
    ASSERT_NE(primero, nullptr) << fichpriv_motivo(error_);
    // The second opening comes from the same process, so the lock has to work between handles and
    // not just between processes.
    FILE *segundo = abre(ruta, FICHPRIV_ESCRITURA | FICHPRIV_EXCLUSIVO);
    EXPECT_EQ(segundo, nullptr);
    EXPECT_EQ(error_, FICHPRIV_EN_USO);

    // A lock taken by other code than this companion counts too.
#ifdef _WIN32
    HANDLE h = CreateFileW(ancho(ruta).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                           OPEN_EXISTING, 0, NULL);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    OVERLAPPED zona = {};
    // The attempt covers the whole range of the file and is told to fail at once, since waiting
    // would hang the test while primero is open.
    EXPECT_FALSE(LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &zona));
#else
    // A separate open gets its own flock ownership, so it competes with the lock of primero even
    // inside one process.
    int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
#endif
    lc_fclose(&primero);
#ifdef _WIN32
    EXPECT_TRUE(LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &zona));
#else
    // With primero closed the lock is free, and this call takes it. The test now holds it through
    // fd, which is what makes the next opening fail.
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
#endif
    segundo = abre(ruta, FICHPRIV_ESCRITURA | FICHPRIV_EXCLUSIVO);
    EXPECT_EQ(segundo, nullptr);
    EXPECT_EQ(error_, FICHPRIV_EN_USO);
#ifdef _WIN32
    CloseHandle(h);
#else
    ::close(fd);
#endif
    // Closing the outside handle dropped its lock, so the same request now succeeds.
    segundo = abre(ruta, FICHPRIV_ESCRITURA | FICHPRIV_EXCLUSIVO);
    EXPECT_NE(segundo, nullptr);
    lc_fclose(&segundo);
}

TEST_F(FichprivTest, CallersMistakesAreInternalErrors)
{
    EXPECT_ERROR_INTERNO(fichpriv_abre_u(nullptr, FICHPRIV_LECTURA, nullptr), "ruta != NULL");
    // The type bits of 7 give a value above the last valid mode, which must be caught before the
    // path is used.
    EXPECT_ERROR_INTERNO(fichpriv_abre_u(L"x", 7u, nullptr), "(modo & i_TIPO) <= FICHPRIV_ANYADIDO");
}

} // namespace
