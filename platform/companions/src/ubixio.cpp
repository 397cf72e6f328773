// Files opened with the caller's location, safe writes, trapped reads and
// directories.
#include <companions/ubixio.h>

#include "ubixio_interno.h"

#include <companions/ubassert.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

// Opens and closes C files, replaces files by safe writes, and releases what a thread opened while
// its trapped reads were on. A safe write fills a temporary file beside its target;
// ubixio_interno_termina flushes, syncs, closes and renames it over the target, while
// ubixio_interno_abandona deletes it. What has to be remembered between opening and closing sits
// in s_ficheros, keyed by the FILE pointer, so a safe write must be closed through these functions
// and not with a plain fclose. Trapped reads are counted per thread, and
// ubixio_cierra_ficheros_abierto_en_contexto_trapable touches only what the calling thread opened
// or registered meanwhile.
#define UBCOMP_LUGAR "ubixio.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

namespace {

// A file this library keeps track of: opened while trapped reads were on, or
// the temporary file of a safe write.
struct i_Fichero {
    // A copy of the caller's text, so the entry does not depend on how long that pointer lives.
    std::string lugar;
    int linea = 0;
    std::thread::id hilo;
    // True while the file may be closed by the trapped clean-up; leaving the outermost trapped
    // section clears it, but the entry stays until the file is closed.
    bool trapable = false;
    // When set, temporal and destino are filled in, and closing must end in a rename or in the
    // removal of temporal.
    bool segura = false;
    ubixio_ruta_t temporal;
    ubixio_ruta_t destino;
};

// What is needed to free something other than a file during trapped reads: the thread that
// registered it and the function to call with its pointer.
struct i_Recurso {
    std::thread::id hilo;
    void (*libera)(void *recurso) = nullptr;
};

// Guards s_ficheros and s_recursos. It is not recursive, so no release function may be called and
// no file closed through this library while it is held.
std::mutex s_mutex;
std::unordered_map<FILE *, i_Fichero> s_ficheros;
std::unordered_map<void *, i_Recurso> s_recursos;
std::atomic<unsigned long> s_contador_temporales{0};

// Nesting depth of trapped reads in this thread. Being thread-local, it needs no lock, and one
// thread's trapped section does not mark another's files.
thread_local unsigned s_lecturas_trapables = 0;

const char *i_texto(const char *texto)
{
    return texto != nullptr ? texto : "";
}

bool i_es_separador(ubixio_ruta_t::value_type c)
{
#ifdef _WIN32
    return c == L'\\' || c == L'/';
#else
    return c == '/';
#endif
}

// Position of the last separator, or npos.
size_t i_ultimo_separador(const ubixio_ruta_t &ruta)
{
    // The index runs one ahead of the position examined, so the unsigned counter can stop at 0
    // without wrapping, and an empty path falls straight through to npos.
    for (size_t i = ruta.size(); i > 0; i--) {
        if (i_es_separador(ruta[i - 1]))
            return i - 1;
    }
    return ubixio_ruta_t::npos;
}

ubixio_ruta_t i_numero(unsigned long long valor)
{
    // Decimal digits are ASCII, so widening them one by one is right where the path type is wide.
    // i_lee_numero relies on this form having no leading zeros.
    std::string texto = std::to_string(valor);
    return ubixio_ruta_t(texto.begin(), texto.end());
}

ubixio_ruta_t i_literal(const char *texto)
{
    std::string s(texto);
    return ubixio_ruta_t(s.begin(), s.end());
}

unsigned long long i_id_proceso()
{
#ifdef _WIN32
    return GetCurrentProcessId();
#else
    return static_cast<unsigned long long>(getpid());
#endif
}

// Longest part of a base name kept in the name of an auxiliary file: short
// enough for the longest names a folder takes.
constexpr size_t i_MAX_BASE_AUXILIAR = 120;

// A name in the folder of ruta (folder part included, possibly empty) that
// nobody uses yet: the folder, a dot, the base name, the process, a counter.
ubixio_ruta_t i_nombre_auxiliar(const ubixio_ruta_t &carpeta, const ubixio_ruta_t &base, const char *sufijo)
{
    // The counter separates names within the process and the process id separates processes. With
    // prefix "d/", base "a.txt", process 123 and counter 4, the result for ".tmp" is
    // "d/.a.txt.123.4.tmp". A name may still exist, left by an earlier process with the same id,
    // so callers create the file exclusively and try again.
    unsigned long n = s_contador_temporales.fetch_add(1);
    ubixio_ruta_t nombre = carpeta;
    nombre += static_cast<ubixio_ruta_t::value_type>('.');
    nombre += base.substr(0, i_MAX_BASE_AUXILIAR);
    nombre += static_cast<ubixio_ruta_t::value_type>('.');
    nombre += i_numero(i_id_proceso());
    nombre += static_cast<ubixio_ruta_t::value_type>('.');
    nombre += i_numero(n);
    nombre += i_literal(sufijo);
    return nombre;
}

// ---- Temporary files left by dead processes ----
//
// A safe write of T makes ".T.<pid>.<n>.tmp" beside T and renames it over T;
// a process killed in between leaves it behind. The next safe write of T
// removes those of its folder whose process no longer runs on this machine.
// It removes only regular files (never what a symbolic link points to) whose
// name is exactly that of a temporary file of T, with both numbers written as
// i_numero writes them; it never removes one of this process or of a process
// that runs (or may run: when its state cannot be told), nor any when T's name
// is too long to be kept whole in the names (they would not tell T from
// another target sharing the kept part).

// A decimal number as i_numero writes it (digits, no leading zero, within 64
// bits), from *pos of nombre; *pos moves past it.
bool i_lee_numero(const ubixio_ruta_t &nombre, size_t *pos, unsigned long long *valor)
{
    size_t i = *pos;
    unsigned long long n = 0;
    while (i < nombre.size() && nombre[i] >= '0' && nombre[i] <= '9') {
        unsigned digito = static_cast<unsigned>(nombre[i] - '0');
        // A second digit while the value is still 0 means the first one was a zero: "0" is
        // accepted, "07" is not.
        if (i > *pos && n == 0)
            return false; // a leading zero
        // Tested before multiplying, so n * 10 + digito cannot wrap. For 18446744073709551615 the
        // last step compares 1844674407370955161 with the same limit and passes; with a final 6
        // the limit drops by one and the number is refused.
        if (n > (std::numeric_limits<unsigned long long>::max() - digito) / 10)
            return false;
        n = n * 10 + digito;
        i++;
    }
    if (i == *pos)
        return false;
    *pos = i;
    *valor = n;
    return true;
}

// Whether nombre is exactly ".<base>.<pid>.<n>.tmp", and its pid.
bool i_es_temporal_de(const ubixio_ruta_t &nombre, const ubixio_ruta_t &base, unsigned long long *pid)
{
    const ubixio_ruta_t punto(1, static_cast<ubixio_ruta_t::value_type>('.'));
    const ubixio_ruta_t inicio = punto + base + punto;
    const ubixio_ruta_t fin = i_literal(".tmp");
    // At least one character must be left between the fixed start and the fixed end, which also
    // keeps the later positions inside the name.
    if (nombre.size() <= inicio.size() + fin.size() || nombre.compare(0, inicio.size(), inicio) != 0)
        return false;
    size_t pos = inicio.size();
    unsigned long long contador = 0;
    // For base "a.txt", the name ".a.txt.123.4.tmp" yields pid 123 here, then counter 4, and
    // ".tmp" must be all that remains. A name such as ".a.txt.old.4.tmp" stops here because no
    // digit follows the base.
    if (!i_lee_numero(nombre, &pos, pid) || pos >= nombre.size() || nombre[pos] != '.')
        return false;
    pos++;
    if (!i_lee_numero(nombre, &pos, &contador))
        return false;
    return nombre.compare(pos, ubixio_ruta_t::npos, fin) == 0;
}

// Whether a process of that id may run on this machine. An id no process can
// have runs nowhere.
bool i_proceso_vivo(unsigned long long pid)
{
#ifdef _WIN32
    if (pid == 0 || pid > 0xFFFFFFFFull)
        return false;
    HANDLE proceso = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    // Only an invalid parameter says that no such process exists. Other errors, such as access
    // denied, count as running, so that its file is kept.
    if (proceso == NULL)
        return GetLastError() != ERROR_INVALID_PARAMETER;
    // A process that has ended is still found while a handle to it is open.
    bool vivo = WaitForSingleObject(proceso, 0) != WAIT_OBJECT_0;
    CloseHandle(proceso);
    return vivo;
#else
    // Zero and values that would turn negative in pid_t must not reach kill, which reads them as
    // process groups instead of one process.
    if (pid == 0 || pid > static_cast<unsigned long long>(std::numeric_limits<pid_t>::max()))
        return false;
    // Signal 0 delivers nothing and only checks the target. A refusal for lack of permission still
    // proves that the process exists, so only ESRCH means it is gone.
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
#endif
}

// Removes the temporary files of safe writes of base (in the folder prefijo,
// "" or ending in a separator) whose process no longer runs.
void i_borra_temporales_huerfanos(const ubixio_ruta_t &prefijo, const ubixio_ruta_t &base)
{
    // Such a base is cut in the temporary names, so two long targets with the same first 120
    // characters could not be told apart.
    if (base.size() > i_MAX_BASE_AUXILIAR)
        return;
    const unsigned long long yo = i_id_proceso();
    std::vector<ubixio_ruta_t> huerfanos;
#ifdef _WIN32
    // The pattern only narrows the search; i_es_temporal_de decides, since "*" would also accept
    // text that is not a process id.
    std::wstring patron = prefijo + L"." + base + L".*.tmp";
    WIN32_FIND_DATAW datos;
    HANDLE busqueda = FindFirstFileW(patron.c_str(), &datos);
    if (busqueda == INVALID_HANDLE_VALUE)
        return;
    do {
        // Leaves out directories, devices and reparse points, symbolic links among them.
        const DWORD no_fichero = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
        unsigned long long pid = 0;
        std::wstring nombre = datos.cFileName;
        if ((datos.dwFileAttributes & no_fichero) == 0 && i_es_temporal_de(nombre, base, &pid) && pid != yo
            && !i_proceso_vivo(pid))
            huerfanos.push_back(nombre);
    } while (FindNextFileW(busqueda, &datos));
    FindClose(busqueda);
    for (const std::wstring &nombre : huerfanos)
        DeleteFileW((prefijo + nombre).c_str());
#else
    int fd = open(prefijo.empty() ? "." : prefijo.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // From here the descriptor belongs to carpeta and closedir closes it. Only when fdopendir
    // fails must it be closed by hand.
    DIR *carpeta = fdopendir(fd);
    if (carpeta == nullptr) {
        close(fd);
        return;
    }
    while (struct dirent *entrada = readdir(carpeta)) {
        unsigned long long pid = 0;
        std::string nombre = entrada->d_name;
        if (!i_es_temporal_de(nombre, base, &pid) || pid == yo)
            continue;
        struct stat st;
        // The link itself is examined and not its target, so a symbolic link with a matching name
        // is not a regular file and is left alone.
        if (fstatat(fd, nombre.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        // Names are gathered first and removed after the loop, so the folder is not changed while
        // it is being read.
        if (!i_proceso_vivo(pid))
            huerfanos.push_back(nombre);
    }
    // unlinkat removes a name; it never follows a link.
    for (const std::string &nombre : huerfanos)
        (void)unlinkat(fd, nombre.c_str(), 0);
    // Comes last because the unlinkat calls above still use fd, which this closes.
    closedir(carpeta);
#endif
}

bool i_existe(const ubixio_ruta_t &ruta, bool *es_directorio)
{
#ifdef _WIN32
    // On failure es_directorio is left untouched, so callers set it beforehand and look at it only
    // when the result is true.
    DWORD atributos = GetFileAttributesW(ruta.c_str());
    if (atributos == INVALID_FILE_ATTRIBUTES)
        return false;
    *es_directorio = (atributos & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return true;
#else
    struct stat st;
    if (stat(ruta.c_str(), &st) != 0)
        return false;
    *es_directorio = S_ISDIR(st.st_mode);
    return true;
#endif
}

bool i_sincroniza(FILE *fichero)
{
#ifdef _WIN32
    // Works on the descriptor and does not see what the C library still holds in its buffer, so
    // the caller must call fflush first.
    return _commit(_fileno(fichero)) == 0;
#else
    int res;
    do {
        res = fsync(fileno(fichero));
    } while (res != 0 && errno == EINTR);
    // Some file systems (pipes, special files) cannot sync: not a failed write.
    return res == 0 || errno == EINVAL || errno == EROFS;
#endif
}

void i_sincroniza_carpeta(const ubixio_ruta_t &ruta)
{
#ifndef _WIN32
    // A rename lasts through a power cut only once the folder's own entry is on disk. For "a.txt"
    // the folder is ".", for "/a.txt" it is "/". Failures are ignored, since the new file is
    // already in place. Windows asks for write-through in the move itself.
    size_t sep = i_ultimo_separador(ruta);
    std::string carpeta = sep == std::string::npos ? std::string(".") : (sep == 0 ? std::string("/") : ruta.substr(0, sep));
    int fd = open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)fsync(fd);
        close(fd);
    }
#else
    (void)ruta;
#endif
}

bool i_renombra(const ubixio_ruta_t &origen, const ubixio_ruta_t &destino)
{
#ifdef _WIN32
    // The temporary file lies in the target's own folder, so this stays a rename within one volume
    // and needs no copy.
    return MoveFileExW(origen.c_str(), destino.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return rename(origen.c_str(), destino.c_str()) == 0;
#endif
}

void i_borra(const ubixio_ruta_t &ruta)
{
#ifdef _WIN32
    DeleteFileW(ruta.c_str());
#else
    unlink(ruta.c_str());
#endif
}

// The C library's mode for the platform: "t" dropped on Linux, where files
// are also kept from programs started later (close on exec).
#ifdef _WIN32
std::wstring i_modo(const char *modo)
{
    std::wstring res;
    for (const char *c = modo; *c != '\0'; c++)
        res += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    return res;
}
#else
std::string i_modo(const char *modo)
{
    std::string res;
    // "rt" becomes "re" and "rb" becomes "rbe"; an "e" already given is not doubled.
    for (const char *c = modo; *c != '\0'; c++) {
        if (*c != 't')
            res += *c;
    }
    if (res.find('e') == std::string::npos)
        res += 'e';
    return res;
}
#endif

void i_anota(FILE *fichero, i_Fichero &&info)
{
    std::lock_guard<std::mutex> bloqueo(s_mutex);
    // Assignment replaces an entry left under the same address, which can happen because the C
    // library may reuse a FILE address after closing.
    s_ficheros[fichero] = std::move(info);
}

FILE *i_abre(const ubixio_ruta_t &ruta, const char *modo, const char *lugar, int linea)
{
    ubcomp_assert(modo != NULL);
    if (ruta.empty())
        return nullptr;
#ifdef _WIN32
    FILE *fichero = _wfopen(ruta.c_str(), i_modo(modo).c_str());
#else
    FILE *fichero = fopen(ruta.c_str(), i_modo(modo).c_str());
#endif
    // Outside trapped reads an ordinary file gets no entry; ubixio_interno_termina then works with
    // default values, which mean not safe.
    if (fichero != nullptr && s_lecturas_trapables > 0) {
        i_Fichero info;
        info.lugar = i_texto(lugar);
        info.linea = linea;
        info.hilo = std::this_thread::get_id();
        info.trapable = true;
        i_anota(fichero, std::move(info));
    }
    return fichero;
}

bool i_crea_uno(const ubixio_ruta_t &ruta, unsigned modo)
{
#ifdef _WIN32
    (void)modo;
    return CreateDirectoryW(ruta.c_str(), NULL) != 0;
#else
    return mkdir(ruta.c_str(), static_cast<mode_t>(modo)) == 0;
#endif
}

// Length of the part of ruta that is not to be created (root, drive, share).
size_t i_longitud_raiz(const ubixio_ruta_t &ruta)
{
#ifdef _WIN32
    size_t inicio = 0;
    // With this prefix the drive is looked for after the first four characters, so "\\?\C:\x"
    // gives 7.
    if (ruta.size() >= 4 && ruta.compare(0, 4, L"\\\\?\\") == 0)
        inicio = 4; // \\?\C:\...
    else if (ruta.size() >= 2 && i_es_separador(ruta[0]) && i_es_separador(ruta[1])) {
        // \\server\share\...
        size_t i = 2;
        int partes = 0;
        // Passes over the server and the share with the separator after each: "\\srv\sh\d" gives
        // 9, the position of "d". If the path ends earlier, all of it is root.
        while (i < ruta.size() && partes < 2) {
            if (i_es_separador(ruta[i]))
                partes++;
            i++;
        }
        return i;
    }
    if (ruta.size() >= inicio + 2 && ruta[inicio + 1] == L':')
        return (ruta.size() >= inicio + 3 && i_es_separador(ruta[inicio + 2])) ? inicio + 3 : inicio + 2;
    if (inicio > 0)
        return inicio;
    return (!ruta.empty() && i_es_separador(ruta[0])) ? 1 : 0;
#else
    return (!ruta.empty() && ruta[0] == '/') ? 1 : 0;
#endif
}

// The folder of a file path ("" when it has no folder part; the root for a
// file just under it).
bool i_carpeta_de(const ubixio_ruta_t &fichero, ubixio_ruta_t *carpeta, ubixio_ruta_t *base)
{
    size_t sep = i_ultimo_separador(fichero);
    if (sep == ubixio_ruta_t::npos) {
        carpeta->clear();
        *base = fichero;
    } else {
        // The separator before the base is dropped unless it belongs to the root: "/a/b" gives
        // "/a", but "/a" gives "/". False means that no name follows the last separator.
        size_t raiz = i_longitud_raiz(fichero);
        *carpeta = fichero.substr(0, sep + 1 > raiz ? sep : raiz);
        *base = fichero.substr(sep + 1);
    }
    return !base->empty();
}

} // namespace

// ---- Shared with the other families ----

ubixio_ruta_t ubixio_interno_ruta_nativa(const wchar_t *ruta)
{
    ubcomp_assert(ruta != NULL);
#ifdef _WIN32
    return std::wstring(ruta);
#else
    // The converted text is copied into res before it is freed. If the conversion gives null, the
    // path comes out empty, which the functions that open or test files treat as a failure.
    char *utf8 = utunicode_UNICODE_a_UTF8(ruta);
    std::string res = utf8 != nullptr ? std::string(utf8) : std::string();
    ubixstr_destruye(&utf8);
    return res;
#endif
}

wchar_t *ubixio_interno_ruta_a_wide(const ubixio_ruta_t &ruta)
{
#ifdef _WIN32
    return widestr_copia(ruta.c_str());
#else
    return utunicode_UTF8_a_UNICODE(ruta.c_str());
#endif
}

bool ubixio_interno_existe_directorio(const ubixio_ruta_t &ruta)
{
    bool es_directorio = false;
    return i_existe(ruta, &es_directorio) && es_directorio;
}

bool ubixio_interno_crea_directorios(const ubixio_ruta_t &ruta_dada, unsigned modo)
{
    ubixio_ruta_t ruta = ruta_dada;
    size_t raiz = i_longitud_raiz(ruta);
    // Trailing separators go, but the root keeps its own, so "/" does not become empty.
    while (ruta.size() > raiz && i_es_separador(ruta.back()))
        ruta.pop_back();
    if (ruta.empty())
        return false;
    if (ubixio_interno_existe_directorio(ruta))
        return true;
    for (size_t i = raiz; i < ruta.size(); i++) {
        // Each level is created where a name ends, and repeated separators count once: "/a//b"
        // tries "/a" and then the whole path.
        if (i_es_separador(ruta[i]) && i > raiz && !i_es_separador(ruta[i - 1])) {
            ubixio_ruta_t parcial = ruta.substr(0, i);
            if (!ubixio_interno_existe_directorio(parcial))
                (void)i_crea_uno(parcial, modo);
        }
    }
    (void)i_crea_uno(ruta, modo);
    // Creation errors are ignored along the way because another process may have made the same
    // folder first. What counts is whether the folder exists at the end.
    return ubixio_interno_existe_directorio(ruta);
}

// Returns a stream on a new temporary file, or null if the path has no file name, names a folder,
// or the file cannot be created. The target keeps its old content until ubixio_interno_termina
// succeeds.
FILE *ubixio_interno_abre_escritura_segura(const wchar_t *ruta, const char *lugar, int linea)
{
    ubixio_ruta_t destino = ubixio_interno_ruta_nativa(ruta);
    ubixio_ruta_t carpeta, base;
    if (!i_carpeta_de(destino, &carpeta, &base))
        return nullptr;
    if (ubixio_interno_existe_directorio(destino))
        return nullptr;
    ubixio_ruta_t prefijo = carpeta;
    // The prefix stays empty for a bare file name; adding a separator there would turn a relative
    // path into one from the root.
    if (!prefijo.empty() && !i_es_separador(prefijo.back()))
        prefijo += UBIXIO_SEPARADOR;
    i_borra_temporales_huerfanos(prefijo, base);

    FILE *fichero = nullptr;
    ubixio_ruta_t temporal;
    // Exclusive creation guarantees that the file is a new one. A name already taken moves on to
    // the next counter value, up to 100 times, while another error ends the attempt at once.
    for (int intento = 0; intento < 100 && fichero == nullptr; intento++) {
        temporal = i_nombre_auxiliar(prefijo, base, ".tmp");
#ifdef _WIN32
        int fd = _wopen(temporal.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return nullptr;
        }
        fichero = _wfdopen(fd, L"wb");
        if (fichero == nullptr) {
            _close(fd);
            i_borra(temporal);
            return nullptr;
        }
#else
        int fd = open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return nullptr;
        }
        // The new file keeps the permissions of the one it replaces.
        struct stat st;
        // Set through the descriptor, so the process's umask does not trim the copied permissions.
        // When there is no earlier file, 0666 less the umask stands.
        if (stat(destino.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            (void)fchmod(fd, st.st_mode & 07777);
        fichero = fdopen(fd, "wb");
        if (fichero == nullptr) {
            close(fd);
            i_borra(temporal);
            return nullptr;
        }
#endif
    }
    if (fichero == nullptr)
        return nullptr;

    i_Fichero info;
    info.lugar = i_texto(lugar);
    info.linea = linea;
    info.hilo = std::this_thread::get_id();
    // A safe write begun during trapped reads can be dropped by the trapped clean-up; one begun
    // before them is left alone.
    info.trapable = s_lecturas_trapables > 0;
    info.segura = true;
    info.temporal = temporal;
    info.destino = destino;
    i_anota(fichero, std::move(info));
    return fichero;
}

// Closes the file, sets the caller's pointer to null and tells whether everything reached its
// place. A null file counts as success, so closing twice through the same variable does no harm.
bool ubixio_interno_termina(FILE **fichero, bool al_final)
{
    ubcomp_assert(fichero != NULL);
    FILE *f = *fichero;
    *fichero = nullptr;
    if (f == nullptr)
        return true;

    i_Fichero info;
    {
        // The entry leaves the table before fclose. Once closed, the address may be given to a
        // file opened by another thread, and a later erase could remove that file's entry.
        std::lock_guard<std::mutex> bloqueo(s_mutex);
        auto it = s_ficheros.find(f);
        if (it != s_ficheros.end()) {
            info = std::move(it->second);
            s_ficheros.erase(it);
        }
    }

    bool correcto = true;
    if (info.segura || al_final) {
        // The stream's error flag also remembers earlier failed writes, so a safe write that lost
        // data midway does not replace the target. The sync runs only if both checks pass.
        correcto = fflush(f) == 0 && ferror(f) == 0;
        correcto = correcto && i_sincroniza(f);
    } else {
        correcto = ferror(f) == 0;
    }
    // The file is closed even after a failure, and before the rename, because Windows does not
    // normally rename a file that is still open.
    if (fclose(f) != 0)
        correcto = false;
    if (info.segura) {
        if (correcto)
            correcto = i_renombra(info.temporal, info.destino);
        // The sync is tied to the rename's result: if any earlier step or the rename failed, the
        // temporary file is deleted and the target stays as it was.
        if (correcto)
            i_sincroniza_carpeta(info.destino);
        else
            i_borra(info.temporal);
    }
    return correcto;
}

void ubixio_interno_abandona(FILE **fichero)
{
    ubcomp_assert(fichero != NULL);
    FILE *f = *fichero;
    *fichero = nullptr;
    if (f == nullptr)
        return;
    i_Fichero info;
    {
        std::lock_guard<std::mutex> bloqueo(s_mutex);
        auto it = s_ficheros.find(f);
        if (it != s_ficheros.end()) {
            info = std::move(it->second);
            s_ficheros.erase(it);
        }
    }
    // The result does not matter here, as the content is being thrown away. Only a safe write
    // leaves something to delete; an ordinary file stays on disk with what it has.
    fclose(f);
    if (info.segura)
        i_borra(info.temporal);
}

void ubixio_interno_registra_recurso(void *recurso, void (*libera)(void *recurso))
{
    ubcomp_assert(recurso != NULL);
    ubcomp_assert(libera != NULL);
    // Outside trapped reads nothing is recorded, and freeing the resource remains wholly with the
    // caller.
    if (s_lecturas_trapables == 0)
        return;
    std::lock_guard<std::mutex> bloqueo(s_mutex);
    s_recursos[recurso] = i_Recurso{std::this_thread::get_id(), libera};
}

// To be called when the owner frees the resource itself, or the trapped clean-up would free it
// again. A pointer that was not registered is simply ignored.
void ubixio_interno_olvida_recurso(void *recurso)
{
    std::lock_guard<std::mutex> bloqueo(s_mutex);
    s_recursos.erase(recurso);
}

// ---- Files ----

FILE *f_lc_fopen(const char *ruta, const char *modo, const char *lugar, int linea)
{
    ubcomp_assert(ruta != NULL);
#ifdef _WIN32
    // The ANSI path is widened for the wide open call, and the temporary text is freed once the
    // stream is open. On Linux the bytes go through unchanged.
    wchar_t *ancha = unicode_convierte_ANSI_a_UNICODE(ruta);
    FILE *fichero = i_abre(std::wstring(ancha), modo, lugar, linea);
    widestr_destruye(&ancha);
    return fichero;
#else
    return i_abre(std::string(ruta), modo, lugar, linea);
#endif
}

FILE *f_lc_fopen_u(const wchar_t *ruta, const char *modo, const char *lugar, int linea)
{
    ubcomp_assert(ruta != NULL);
    return i_abre(ubixio_interno_ruta_nativa(ruta), modo, lugar, linea);
}

size_t f_lc_fread(void *destino, size_t tamanyo, size_t cuantos, FILE *fichero)
{
    ubcomp_assert(fichero != NULL);
    ubcomp_assert(destino != NULL || tamanyo == 0 || cuantos == 0);
    // A null destination is accepted when there is nothing to read, and the C library is not
    // called then.
    if (tamanyo == 0 || cuantos == 0)
        return 0;
    return fread(destino, tamanyo, cuantos, fichero);
}

// Drops the result of the close; code that must know whether a safe write replaced its target
// calls ubixio_interno_termina directly.
void lc_fclose(FILE **fichero)
{
    (void)ubixio_interno_termina(fichero, false);
}

// Differs from lc_fclose only for ordinary files, which are flushed and synced to disk before
// closing; safe writes get that in both.
void lc_fclose_al_final(FILE **fichero)
{
    (void)ubixio_interno_termina(fichero, true);
}

ubulong lc_tamanyo_fichero(FILE *fichero)
{
    ubcomp_assert(fichero != NULL);
#ifdef _WIN32
    long long posicion = _ftelli64(fichero);
    // Measures by moving to the end and back, so the caller's position is kept. A stream that
    // cannot seek, such as a pipe, gives 0, the same as an empty file.
    if (posicion < 0 || _fseeki64(fichero, 0, SEEK_END) != 0)
        return 0;
    long long fin = _ftelli64(fichero);
    _fseeki64(fichero, posicion, SEEK_SET);
#else
    off_t posicion = ftello(fichero);
    if (posicion < 0 || fseeko(fichero, 0, SEEK_END) != 0)
        return 0;
    off_t fin = ftello(fichero);
    fseeko(fichero, posicion, SEEK_SET);
#endif
    if (fin < 0)
        return 0;
    // Sizes that do not fit in 32 bits give UB_ULONG_MAX: a file of 5 GB does, and so does one of
    // exactly 0xFFFFFFFF bytes.
    if (static_cast<unsigned long long>(fin) >= 0xFFFFFFFFull)
        return UB_ULONG_MAX;
    return static_cast<ubulong>(fin);
}

// ---- Trapped reads ----

void ubixio_set_lecturas_trapables(void)
{
    s_lecturas_trapables++;
}

void ubixio_reset_lecturas_trapables(void)
{
    if (s_lecturas_trapables == 0)
        return;
    // Sections nest, so after two sets the first reset changes only the depth and the second does
    // the clean-up below. A reset without a set does nothing.
    s_lecturas_trapables--;
    if (s_lecturas_trapables > 0)
        return;
    // Out of trapped reads: what is still open is ordinary again.
    std::thread::id yo = std::this_thread::get_id();
    std::lock_guard<std::mutex> bloqueo(s_mutex);
    for (auto &par : s_ficheros) {
        if (par.second.hilo == yo)
            par.second.trapable = false;
    }
    // Resources are forgotten, not freed: from here their owner answers for them. Files keep their
    // entries, because a safe write still needs its paths when it closes.
    for (auto it = s_recursos.begin(); it != s_recursos.end();) {
        if (it->second.hilo == yo)
            it = s_recursos.erase(it);
        else
            ++it;
    }
}

UBBOOL ubixio_lecturas_trapables(void)
{
    return s_lecturas_trapables > 0 ? CIERTO : FALSO;
}

// Frees this thread's registered resources and abandons its trapable files, so an unfinished safe
// write loses its temporary file and leaves the target alone. The nesting depth does not change;
// the matching reset is still needed.
void ubixio_cierra_ficheros_abierto_en_contexto_trapable(void)
{
    std::thread::id yo = std::this_thread::get_id();
    std::vector<std::pair<void *, void (*)(void *)>> recursos;
    std::vector<FILE *> ficheros;
    {
        std::lock_guard<std::mutex> bloqueo(s_mutex);
        for (auto it = s_recursos.begin(); it != s_recursos.end();) {
            if (it->second.hilo == yo) {
                recursos.emplace_back(it->first, it->second.libera);
                // Taken out of the table before its release function runs, so it cannot be freed a
                // second time by another call.
                it = s_recursos.erase(it);
            } else {
                ++it;
            }
        }
        for (auto &par : s_ficheros) {
            if (par.second.hilo == yo && par.second.trapable)
                ficheros.push_back(par.first);
        }
    }
    // Runs without the lock, so a release function may itself call ubixio_interno_olvida_recurso
    // or close files without blocking on s_mutex.
    for (auto &recurso : recursos)
        recurso.second(recurso.first);
    for (FILE *f : ficheros)
        ubixio_interno_abandona(&f);
}

// ---- Directories ----

UBBOOL udir_existe_fichero_UNICODE(const wchar_t *fichero)
{
    ubcomp_assert(fichero != NULL);
    bool es_directorio = false;
    ubixio_ruta_t ruta = ubixio_interno_ruta_nativa(fichero);
    if (ruta.empty())
        return FALSO;
    // Whatever exists and is not a directory counts as a file, and links are followed on Linux.
    return (i_existe(ruta, &es_directorio) && !es_directorio) ? CIERTO : FALSO;
}

UBBOOL udir_crea_directorios_UNICODE(const wchar_t *directorio)
{
    ubcomp_assert(directorio != NULL);
    return ubixio_interno_crea_directorios(ubixio_interno_ruta_nativa(directorio), 0777) ? CIERTO : FALSO;
}

UBBOOL udir_crea_directorios_fichero_si_es_posible_UNICODE(const wchar_t *fichero)
{
    ubcomp_assert(fichero != NULL);
    ubixio_ruta_t carpeta, base;
    if (!i_carpeta_de(ubixio_interno_ruta_nativa(fichero), &carpeta, &base))
        return FALSO;
    // Nothing has to be created for a bare name or a file just under the root, so "a.txt" and
    // "/a.txt" both give CIERTO without looking at the disk.
    if (carpeta.empty() || carpeta.size() <= i_longitud_raiz(carpeta))
        return CIERTO;
    return ubixio_interno_crea_directorios(carpeta, 0777) ? CIERTO : FALSO;
}

// Answers by creating and removing a probe file in the same folder, which is what a safe write
// needs. On Linux the permissions of an existing file are not consulted, since replacing it by
// rename depends on the folder. Missing folders are not created and give FALSO.
UBBOOL udir_se_puede_escribir_UNICODE(const wchar_t *fichero)
{
    ubcomp_assert(fichero != NULL);
    ubixio_ruta_t ruta = ubixio_interno_ruta_nativa(fichero);
    ubixio_ruta_t carpeta, base;
    if (!i_carpeta_de(ruta, &carpeta, &base))
        return FALSO;
    bool es_directorio = false;
    bool existe = i_existe(ruta, &es_directorio);
    if (existe && es_directorio)
        return FALSO;
    ubixio_ruta_t prefijo = carpeta;
    if (prefijo.empty())
        prefijo = i_literal(".");
    if (!ubixio_interno_existe_directorio(prefijo))
        return FALSO;
    if (!i_es_separador(prefijo.back()))
        prefijo += UBIXIO_SEPARADOR;
#ifdef _WIN32
    // A read-only file cannot be replaced.
    if (existe && (GetFileAttributesW(ruta.c_str()) & FILE_ATTRIBUTE_READONLY) != 0)
        return FALSO;
    for (int intento = 0; intento < 100; intento++) {
        ubixio_ruta_t prueba = i_nombre_auxiliar(prefijo, base, ".probe");
        // The system deletes the probe when its only handle is closed, so no separate removal is
        // needed.
        HANDLE h = CreateFileW(prueba.c_str(), GENERIC_WRITE, 0, NULL, CREATE_NEW,
                               FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, NULL);
        if (h != INVALID_HANDLE_VALUE) {
            CloseHandle(h);
            return CIERTO;
        }
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            return FALSO;
    }
    return FALSO;
#else
    for (int intento = 0; intento < 100; intento++) {
        ubixio_ruta_t prueba = i_nombre_auxiliar(prefijo, base, ".probe");
        int fd = open(prueba.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            close(fd);
            unlink(prueba.c_str());
            return CIERTO;
        }
        // Only a name already in use is worth another try; errors such as a read-only file system
        // would repeat with any name.
        if (errno != EEXIST)
            return FALSO;
    }
    return FALSO;
#endif
}
