// Named mutexes between applications.
#include <companions/ubmutex.h>

#include <companions/fichconf.h>
#include <companions/ubassert.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include "ubixio_interno.h"

#include <cstring>
#include <new>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#endif

#define UBCOMP_LUGAR "ubmutex.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

namespace {

// Accepts ASCII letters, digits, '_', '-' and '.', and refuses an empty name. With no slash or
// backslash, a name cannot add a directory to the lock file or a namespace to the Windows object.
bool i_nombre_valido(const char *nombre)
{
    if (nombre[0] == '\0')
        return false;
    for (const char *c = nombre; *c != '\0'; c++) {
        bool valido = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') ||
                      *c == '_' || *c == '-' || *c == '.';
        if (!valido)
            return false;
    }
    return true;
}

} // namespace

#ifdef _WIN32

struct ubmutex_t {
    HANDLE mutex;
    // Entries made through this handle and not yet left.
    unsigned entradas;
};

ubmutex_t *ubmutex_crea_entre_aplicaciones(const char *nombre)
{
    ubcomp_assert(nombre != NULL);
    ubcomp_assert(i_nombre_valido(nombre));
    // The Local prefix puts the mutex in the namespace of the session, so applications of one
    // session that give the same name share it.
    std::string completo = std::string("Local\\") + nombre;
    // Opens the existing mutex when the name is already in use. FALSE leaves a new one without an
    // owner, so creating does not count as entering.
    HANDLE h = CreateMutexA(NULL, FALSE, completo.c_str());
    ubcomp_assert(h != NULL);
    ubmutex_t *mutex = static_cast<ubmutex_t *>(ubixspy_nousar_malloc(sizeof(ubmutex_t)));
    mutex->mutex = h;
    mutex->entradas = 0;
    return mutex;
}

void ubmutex_entra(ubmutex_t *mutex)
{
    ubcomp_assert(mutex != NULL);
    DWORD res = WaitForSingleObject(mutex->mutex, INFINITE);
    // An abandoned mutex (its holder ended) is ours all the same.
    ubcomp_assert(res == WAIT_OBJECT_0 || res == WAIT_ABANDONED);
    // Counted after the wait, so the thread that adds the entry already holds the mutex.
    mutex->entradas++;
}

void ubmutex_sal(ubmutex_t *mutex)
{
    ubcomp_assert(mutex != NULL);
    ubcomp_assert(mutex->entradas > 0);
    BOOL liberado = ReleaseMutex(mutex->mutex);
    ubcomp_assert(liberado);
    mutex->entradas--;
}

void ubmutex_destruye(ubmutex_t **mutex)
{
    ubcomp_assert(mutex != NULL);
    ubmutex_t *m = *mutex;
    *mutex = nullptr;
    if (m == nullptr)
        return;
    // Closing a handle does not release the mutex, so pending entries are released first.
    // ReleaseMutex fails in a thread that is not the owner, which ends the loop.
    while (m->entradas > 0 && ReleaseMutex(m->mutex))
        m->entradas--;
    CloseHandle(m->mutex);
    spy_free(m);
}

#else

namespace {

// The state of one name in this process: which thread holds it and how many
// times, and the lock file whose flock excludes the other processes.
struct i_Nombre {
    // Guards duenyo and cuenta, while handles is guarded by s_mutex_nombres. The count is needed
    // besides the flock because the threads share one descriptor, and flock does not exclude users
    // of the same open file from each other.
    std::mutex m;
    std::condition_variable libre;
    std::thread::id duenyo;
    unsigned cuenta = 0;
    // Stays -1 when there is no lock file; the name then excludes only the threads of this
    // process.
    int fd = -1;
    unsigned handles = 0;
    pid_t proceso = 0;
};

std::mutex s_mutex_nombres;
// Keyed by the lock file's path (or the bare name when there is no lock file).
std::map<std::string, i_Nombre *> s_nombres;

std::string i_ruta_bloqueo(const char *nombre)
{
    std::string fichero = std::string(nombre) + ".lock";
    wchar_t *ancho = unicode_convierte_ANSI_a_UNICODE(fichero.c_str());
    wchar_t *ruta = fichconf_ruta_fichero_en_dir_temporal(ancho);
    widestr_destruye(&ancho);
    std::string res = ruta != nullptr ? ubixio_interno_ruta_nativa(ruta) : std::string();
    widestr_destruye(&ruta);
    return res;
}

void i_flock(int fd, int operacion)
{
    if (fd < 0)
        return;
    // A signal can interrupt the wait, which is then started again.
    while (flock(fd, operacion) != 0 && errno == EINTR) {
    }
}

} // namespace

struct ubmutex_t {
    i_Nombre *nombre;
    std::string clave;
    // Entries made through this handle and not yet left.
    unsigned entradas;
};

ubmutex_t *ubmutex_crea_entre_aplicaciones(const char *nombre)
{
    ubcomp_assert(nombre != NULL);
    ubcomp_assert(i_nombre_valido(nombre));
    std::string ruta = i_ruta_bloqueo(nombre);
    // The newline cannot occur in a valid name, so it marks a key that has no lock file.
    std::string clave = ruta.empty() ? std::string("\n") + nombre : ruta;

    i_Nombre *estado = nullptr;
    {
        // Held from the search to the handle count, so two threads that create the same name get
        // one state and ubmutex_destruye cannot delete it in between.
        std::lock_guard<std::mutex> bloqueo(s_mutex_nombres);
        auto it = s_nombres.find(clave);
        // A state inherited from the parent of a forked process is not ours.
        if (it != s_nombres.end() && it->second->proceso == getpid()) {
            estado = it->second;
        } else {
            estado = new i_Nombre();
            estado->proceso = getpid();
            // O_CLOEXEC keeps the descriptor, and with it the flock, out of programs that this
            // process executes.
            if (!ruta.empty())
                estado->fd = open(ruta.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            s_nombres[clave] = estado;
        }
        estado->handles++;
    }
    void *memoria = ubixspy_nousar_malloc(sizeof(ubmutex_t));
    // The string member needs a constructor, hence the placement new here and the explicit
    // destructor call in ubmutex_destruye.
    ubmutex_t *mutex = new (memoria) ubmutex_t();
    mutex->nombre = estado;
    mutex->clave = clave;
    mutex->entradas = 0;
    return mutex;
}

void ubmutex_entra(ubmutex_t *mutex)
{
    ubcomp_assert(mutex != NULL);
    i_Nombre *n = mutex->nombre;
    std::unique_lock<std::mutex> bloqueo(n->m);
    std::thread::id yo = std::this_thread::get_id();
    // The owner enters again without waiting or touching the file: two entries give cuenta 2, and
    // only the second exit unlocks.
    if (n->cuenta > 0 && n->duenyo == yo) {
        n->cuenta++;
        mutex->entradas++;
        return;
    }
    n->libre.wait(bloqueo, [n] { return n->cuenta == 0; });
    n->duenyo = yo;
    n->cuenta = 1;
    mutex->entradas++;
    // The other threads wait on the count; only this one waits for the file.
    bloqueo.unlock();
    i_flock(n->fd, LOCK_EX);
}

void ubmutex_sal(ubmutex_t *mutex)
{
    ubcomp_assert(mutex != NULL);
    i_Nombre *n = mutex->nombre;
    std::lock_guard<std::mutex> bloqueo(n->m);
    ubcomp_assert(mutex->entradas > 0);
    ubcomp_assert(n->cuenta > 0 && n->duenyo == std::this_thread::get_id());
    mutex->entradas--;
    n->cuenta--;
    if (n->cuenta == 0) {
        // Unlocked while m is still held and before a waiter can go on: the next thread locks
        // through the same descriptor, so a later LOCK_UN would drop its lock.
        i_flock(n->fd, LOCK_UN);
        n->duenyo = std::thread::id();
        n->libre.notify_all();
    }
}

void ubmutex_destruye(ubmutex_t **mutex)
{
    ubcomp_assert(mutex != NULL);
    ubmutex_t *m = *mutex;
    *mutex = nullptr;
    if (m == nullptr)
        return;
    i_Nombre *n = m->nombre;
    {
        std::lock_guard<std::mutex> bloqueo(n->m);
        if (m->entradas > 0 && n->cuenta > 0 && n->duenyo == std::this_thread::get_id()) {
            // Takes back only the entries of this handle and stops at zero: with cuenta 3 and
            // entradas 2, the entry made through another handle remains and the file stays locked.
            n->cuenta -= m->entradas < n->cuenta ? m->entradas : n->cuenta;
            if (n->cuenta == 0) {
                i_flock(n->fd, LOCK_UN);
                n->duenyo = std::thread::id();
                n->libre.notify_all();
            }
        }
    }
    {
        // The block above has ended, so n->m is unlocked before n can be deleted.
        std::lock_guard<std::mutex> bloqueo(s_mutex_nombres);
        n->handles--;
        if (n->handles == 0) {
            auto it = s_nombres.find(m->clave);
            // After a fork the key may already lead to a newer state of the child, which must stay
            // in the map.
            if (it != s_nombres.end() && it->second == n)
                s_nombres.erase(it);
            if (n->fd >= 0)
                close(n->fd);
            delete n;
        }
    }
    m->~ubmutex_t();
    spy_free(m);
}

#endif
