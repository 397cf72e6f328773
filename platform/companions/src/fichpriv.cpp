// Private files.
//
// The name is examined first (lstat on Linux, the attributes on Windows), then
// opened without following a link and without truncating, and the open file
// is checked again through its handle, so a link or another file planted
// between the two steps is refused instead of written. A missing file is
// created exclusively (O_EXCL, CREATE_NEW): whoever planted one in between
// makes the opening fail rather than have it used.
#include <companions/fichpriv.h>

#include "ubixio_interno.h"

#include <companions/ubassert.h>
#include <companions/ubixstr.h>

#include <string>

#ifdef _WIN32
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <mutex>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// Opens a file for reading, writing or appending as a FILE, and gives a reason code when it
// refuses. fichpriv_abre_u validates the mode and passes it to i_abre, which has one body for
// Windows and one for POSIX. Both go through the same stages: look at the name, open, check the
// open handle, lock if asked, and wrap the handle in a stream. Opening never empties the file; a
// caller that wants to replace the contents calls fichpriv_vacia afterwards, when any lock is
// already held.
#define UBCOMP_LUGAR "fichpriv.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

namespace {

// Masks the part of modo that selects the kind of access; FICHPRIV_EXCLUSIVO is tested separately
// as a flag.
const unsigned i_TIPO = 0x0fu;

// The stream mode has to agree with the access the descriptor was opened with. "r+b" reads and
// writes from the start and keeps the existing contents.
const char *i_modo_c(unsigned tipo)
{
    switch (tipo) {
    case FICHPRIV_LECTURA:
        return "rb";
    case FICHPRIV_ESCRITURA:
        return "r+b";
    default:
        return "ab";
    }
}

// Lets a failing branch record its reason and return null in one statement; error may be null when
// the caller does not want the reason.
FILE *i_falla(int *error, int motivo)
{
    if (error != nullptr)
        *error = motivo;
    return nullptr;
}

#ifdef _WIN32

typedef BOOL(WINAPI *i_OpenProcessToken_t)(HANDLE, DWORD, PHANDLE);
typedef BOOL(WINAPI *i_GetTokenInformation_t)(HANDLE, TOKEN_INFORMATION_CLASS, LPVOID, DWORD, PDWORD);
typedef BOOL(WINAPI *i_ConvertSidToStringSidW_t)(PSID, LPWSTR *);
typedef BOOL(WINAPI *i_ConvertSdW_t)(LPCWSTR, DWORD, PSECURITY_DESCRIPTOR *, PULONG);

// Gives null when the module lacks the function, so the result must be tested before it is called.
template <typename T> T i_funcion(HMODULE modulo, const char *nombre)
{
    return reinterpret_cast<T>(reinterpret_cast<void *>(GetProcAddress(modulo, nombre)));
}

// A descriptor whose only entry gives this process's user full access and
// that inherits nothing from the folder; NULL when the system cannot make one
// (the file then gets the folder's inherited access). Made once, kept for the
// life of the process. The library links to kernel32 only: advapi32 is
// reached at run time.
PSECURITY_DESCRIPTOR i_descriptor_propio()
{
    static std::once_flag una_vez;
    static PSECURITY_DESCRIPTOR descriptor = NULL;
    // Threads arriving together wait for a single attempt. A failed attempt is kept too: later
    // calls return NULL without trying again.
    std::call_once(una_vez, []() {
        HMODULE advapi = LoadLibraryW(L"advapi32.dll");
        if (advapi == NULL)
            return;
        auto abre_testigo = i_funcion<i_OpenProcessToken_t>(advapi, "OpenProcessToken");
        auto info_testigo = i_funcion<i_GetTokenInformation_t>(advapi, "GetTokenInformation");
        auto sid_a_texto = i_funcion<i_ConvertSidToStringSidW_t>(advapi, "ConvertSidToStringSidW");
        auto texto_a_sd = i_funcion<i_ConvertSdW_t>(advapi, "ConvertStringSecurityDescriptorToSecurityDescriptorW");
        HANDLE testigo = NULL;
        if (abre_testigo == nullptr || info_testigo == nullptr || sid_a_texto == nullptr || texto_a_sd == nullptr
            || !abre_testigo(GetCurrentProcess(), TOKEN_QUERY, &testigo))
            return;
        // This first call has no buffer and is expected to fail; it only stores the size needed in
        // n.
        DWORD n = 0;
        (void)info_testigo(testigo, TokenUser, NULL, 0, &n);
        std::string datos(n > 0 ? n : 1, '\0');
        LPWSTR sid = NULL;
        // The Sid pointer inside TOKEN_USER points into this same buffer, so datos must stay alive
        // until the SID has been turned into text.
        if (n > 0 && info_testigo(testigo, TokenUser, &datos[0], n, &n)
            && sid_a_texto(reinterpret_cast<TOKEN_USER *>(&datos[0])->User.Sid, &sid)) {
            // D:P is an access list protected from inheritance, and A with FA allows full file
            // access. For the SID S-1-5-18 the text is D:P(A;;FA;;;S-1-5-18).
            std::wstring sddl = std::wstring(L"D:P(A;;FA;;;") + sid + L")";
            const DWORD i_SDDL_REVISION_1 = 1;
            if (!texto_a_sd(sddl.c_str(), i_SDDL_REVISION_1, &descriptor, NULL))
                descriptor = NULL;
            LocalFree(sid);
        }
        CloseHandle(testigo);
    });
    return descriptor;
}

FILE *i_abre(const wchar_t *ruta, unsigned modo, int *error)
{
    unsigned tipo = modo & i_TIPO;
    DWORD atributos = GetFileAttributesW(ruta);
    bool existia = atributos != INVALID_FILE_ATTRIBUTES;
    if (existia && (atributos & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return i_falla(error, FICHPRIV_ENLACE);
    if (existia && (atributos & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0)
        return i_falla(error, FICHPRIV_NO_REGULAR);
    if (!existia && tipo == FICHPRIV_LECTURA)
        return i_falla(error, FICHPRIV_NO_EXISTE);

    // Append access leaves out the general right to write data, so writes can only go to the end.
    // FILE_READ_ATTRIBUTES is there for the GetFileInformationByHandle check below.
    DWORD acceso = tipo == FICHPRIV_LECTURA     ? GENERIC_READ
                   : tipo == FICHPRIV_ESCRITURA ? GENERIC_READ | GENERIC_WRITE
                                                : FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE;
    SECURITY_ATTRIBUTES seguridad = {};
    seguridad.nLength = sizeof(seguridad);
    // A security descriptor only takes effect on creation; an existing file keeps the access list
    // it has.
    seguridad.lpSecurityDescriptor = existia ? NULL : i_descriptor_propio();
    seguridad.bInheritHandle = FALSE;
    // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself and not its target, which lets the
    // attribute check below recognise it. Sharing is fully open because exclusion is left to
    // LockFileEx.
    HANDLE h = CreateFileW(ruta, acceso, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &seguridad,
                           existia ? OPEN_EXISTING : CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                           NULL);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD e = GetLastError();
        // Either the name was absent and now exists, or it existed and is now gone: both mean it
        // changed since the attributes were read.
        if (e == ERROR_FILE_EXISTS || e == ERROR_ALREADY_EXISTS || (existia && e == ERROR_FILE_NOT_FOUND))
            return i_falla(error, FICHPRIV_CAMBIADO);
        if (e == ERROR_SHARING_VIOLATION || e == ERROR_LOCK_VIOLATION)
            return i_falla(error, FICHPRIV_EN_USO);
        return i_falla(error, FICHPRIV_ERROR);
    }
    // The first check that fails sets motivo and the later ones are skipped, so the handle is
    // closed in one place.
    int motivo = FICHPRIV_ABIERTO;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(h) != FILE_TYPE_DISK)
        motivo = FICHPRIV_NO_REGULAR;
    else if (!GetFileInformationByHandle(h, &info))
        motivo = FICHPRIV_ERROR;
    else if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        motivo = FICHPRIV_ENLACE;
    else if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        motivo = FICHPRIV_NO_REGULAR;
    else if (tipo != FICHPRIV_LECTURA && info.nNumberOfLinks > 1)
        motivo = FICHPRIV_VARIOS_NOMBRES;
    // The range starts at offset zero with both halves of its length at the maximum, covering the
    // whole file. A lock held elsewhere fails at once instead of waiting.
    if (motivo == FICHPRIV_ABIERTO && (modo & FICHPRIV_EXCLUSIVO) != 0) {
        OVERLAPPED zona = {};
        if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &zona))
            motivo = FICHPRIV_EN_USO;
    }
    if (motivo != FICHPRIV_ABIERTO) {
        CloseHandle(h);
        return i_falla(error, motivo);
    }
    int banderas = _O_BINARY
                   | (tipo == FICHPRIV_LECTURA ? _O_RDONLY : tipo == FICHPRIV_ESCRITURA ? _O_RDWR : _O_WRONLY | _O_APPEND);
    // On success the descriptor owns the handle, so from here on failure calls _close and not
    // CloseHandle as well.
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), banderas);
    if (fd < 0) {
        CloseHandle(h);
        return i_falla(error, FICHPRIV_ERROR);
    }
    FILE *fichero = _fdopen(fd, i_modo_c(tipo));
    if (fichero == nullptr) {
        _close(fd);
        return i_falla(error, FICHPRIV_ERROR);
    }
    return fichero;
}

#else

FILE *i_abre(const wchar_t *ruta_ancha, unsigned modo, int *error)
{
    unsigned tipo = modo & i_TIPO;
    std::string ruta = ubixio_interno_ruta_nativa(ruta_ancha);
    if (ruta.empty())
        return i_falla(error, FICHPRIV_ERROR);
    uid_t usuario = geteuid();
    struct stat antes;
    // lstat describes a link itself, not its target. Only ENOENT counts as absent; another
    // failure, such as a folder that cannot be searched, is an error.
    bool existia = lstat(ruta.c_str(), &antes) == 0;
    if (!existia && errno != ENOENT)
        return i_falla(error, FICHPRIV_ERROR);
    if (existia) {
        if (S_ISLNK(antes.st_mode))
            return i_falla(error, FICHPRIV_ENLACE);
        if (!S_ISREG(antes.st_mode))
            return i_falla(error, FICHPRIV_NO_REGULAR);
        if (antes.st_uid != usuario)
            return i_falla(error, FICHPRIV_AJENO);
        // Writing through one hard link changes what its other names show, so several names are
        // refused for writing but accepted for reading.
        if (tipo != FICHPRIV_LECTURA && antes.st_nlink > 1)
            return i_falla(error, FICHPRIV_VARIOS_NOMBRES);
    } else if (tipo == FICHPRIV_LECTURA) {
        return i_falla(error, FICHPRIV_NO_EXISTE);
    }

    // O_NONBLOCK: a FIFO put in place meanwhile is opened at once, then refused.
    int banderas = O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    banderas |= tipo == FICHPRIV_LECTURA ? O_RDONLY : tipo == FICHPRIV_ESCRITURA ? O_RDWR : O_WRONLY | O_APPEND;
    // With O_EXCL the call creates the file or fails with EEXIST; it cannot pick up one that
    // appeared after lstat.
    if (!existia)
        banderas |= O_CREAT | O_EXCL;
    // The permissions apply only when the file is created, and the umask can remove bits from
    // them; the fchmod below settles the final value.
    int fd = open(ruta.c_str(), banderas, 0600);
    if (fd < 0) {
        int e = errno;
        // O_NOFOLLOW makes open fail with ELOOP when the last part of the path is a link.
        if (e == ELOOP)
            return i_falla(error, FICHPRIV_ENLACE);
        if (e == EEXIST || (existia && e == ENOENT))
            return i_falla(error, FICHPRIV_CAMBIADO);
        // Opening a FIFO for writing without blocking gives ENXIO when nobody is reading it.
        if (e == ENXIO)
            return i_falla(error, FICHPRIV_NO_REGULAR);
        return i_falla(error, FICHPRIV_ERROR);
    }
    int motivo = FICHPRIV_ABIERTO;
    struct stat st;
    // Device and inode together identify a file, so a difference from the lstat result means the
    // name now leads elsewhere. A link count of 0 means the name was removed after the opening,
    // hence FICHPRIV_CAMBIADO.
    if (fstat(fd, &st) != 0)
        motivo = FICHPRIV_ERROR;
    else if (!S_ISREG(st.st_mode))
        motivo = FICHPRIV_NO_REGULAR;
    else if (existia && (st.st_dev != antes.st_dev || st.st_ino != antes.st_ino))
        motivo = FICHPRIV_CAMBIADO;
    else if (st.st_uid != usuario)
        motivo = FICHPRIV_AJENO;
    else if (tipo != FICHPRIV_LECTURA && st.st_nlink != 1)
        motivo = st.st_nlink == 0 ? FICHPRIV_CAMBIADO : FICHPRIV_VARIOS_NOMBRES;
    // O_NONBLOCK was needed only for the opening; the caller gets a descriptor with ordinary
    // blocking behaviour.
    if (motivo == FICHPRIV_ABIERTO) {
        int estado = fcntl(fd, F_GETFL);
        if (estado < 0 || fcntl(fd, F_SETFL, estado & ~O_NONBLOCK) != 0)
            motivo = FICHPRIV_ERROR;
    }
    // A file with mode 0644 is narrowed to 0600 before it is written. The mask 07777 also catches
    // the setuid, setgid and sticky bits. Reading leaves permissions alone.
    if (motivo == FICHPRIV_ABIERTO && tipo != FICHPRIV_LECTURA && (st.st_mode & 07777) != 0600
        && fchmod(fd, 0600) != 0)
        motivo = FICHPRIV_ERROR;
    // flock is advisory: it holds back only those who also call flock. The lock lasts until the
    // open file is closed.
    if (motivo == FICHPRIV_ABIERTO && (modo & FICHPRIV_EXCLUSIVO) != 0) {
        int r;
        do {
            r = flock(fd, LOCK_EX | LOCK_NB);
        } while (r != 0 && errno == EINTR);
        if (r != 0)
            motivo = errno == EWOULDBLOCK ? FICHPRIV_EN_USO : FICHPRIV_ERROR;
    }
    if (motivo != FICHPRIV_ABIERTO) {
        close(fd);
        return i_falla(error, motivo);
    }
    // Once fdopen succeeds the stream owns the descriptor, and fclose closes both.
    FILE *fichero = fdopen(fd, i_modo_c(tipo));
    if (fichero == nullptr) {
        close(fd);
        return i_falla(error, FICHPRIV_ERROR);
    }
    return fichero;
}

#endif

} // namespace

FILE *fichpriv_abre_u(const wchar_t *ruta, unsigned modo, int *error)
{
    ubcomp_assert(ruta != NULL);
    ubcomp_assert((modo & ~(i_TIPO | FICHPRIV_EXCLUSIVO)) == 0);
    ubcomp_assert((modo & i_TIPO) <= FICHPRIV_ANYADIDO);
    // Success is stored first; each failure path overwrites it through i_falla.
    if (error != nullptr)
        *error = FICHPRIV_ABIERTO;
    if (ruta[0] == L'\0')
        return i_falla(error, FICHPRIV_ERROR);
    return i_abre(ruta, modo, error);
}

// Flushing comes first, or buffered bytes would reach the file after it was cut. Truncating does
// not move the position, hence the seek: in "r+b", writing 5 bytes at position 100 would leave 100
// zero bytes before them.
UBBOOL fichpriv_vacia(FILE *fichero)
{
    ubcomp_assert(fichero != NULL);
    if (std::fflush(fichero) != 0)
        return FALSO;
#ifdef _WIN32
    bool vaciado = _chsize_s(_fileno(fichero), 0) == 0;
#else
    bool vaciado = ftruncate(fileno(fichero), 0) == 0;
#endif
    return vaciado && std::fseek(fichero, 0, SEEK_SET) == 0 ? CIERTO : FALSO;
}

// Each text continues a sentence whose subject is the file. They are literals, not to be freed,
// and unknown codes share the text of the default case.
const wchar_t *fichpriv_motivo(int error)
{
    switch (error) {
    case FICHPRIV_ABIERTO:
        return L"is open";
    case FICHPRIV_NO_EXISTE:
        return L"does not exist";
    case FICHPRIV_ENLACE:
        return L"is a link";
    case FICHPRIV_NO_REGULAR:
        return L"is not a regular file";
    case FICHPRIV_AJENO:
        return L"belongs to another user";
    case FICHPRIV_VARIOS_NOMBRES:
        return L"has other names (hard links)";
    case FICHPRIV_CAMBIADO:
        return L"was replaced while it was being opened";
    case FICHPRIV_EN_USO:
        return L"is in use (locked by another writer)";
    default:
        return L"cannot be opened or created";
    }
}
