// TCP sockets with time limits over the system's sockets (Winsock on
// Windows, POSIX elsewhere), the mutual proof of a shared secret and the
// sealed channel that follows it.
//
// Rules kept here:
// - A sealed socket (after insocket_autentica or insocket_sella) never hands
//   on a byte that did not open under the peer's key with the expected
//   sequence; once a frame fails, or a frame was cut by a time-out or a
//   close, the socket is broken and every later read and send fails.
// - A sealed socket's sends and its keep-alive thread share one lock, which
//   also guards the sending direction and the "last use was a send" mark;
//   reads happen on the owner's thread only and touch the lock just to clear
//   that mark.
// - insocket_destruye stops the keep-alive thread (it waits at most one
//   send's time limit) before the socket is closed.
#include <companions/insocket.h>

#include <companions/insello.h>
#include <companions/msgaviso.h>
#include <companions/ubassert.h>
#include <companions/ubcripto.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
typedef SOCKET i_sock_t;
#define i_SIN_SOCKET INVALID_SOCKET
#define i_cierra closesocket
#else
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
typedef int i_sock_t;
#define i_SIN_SOCKET (-1)
#define i_cierra ::close
#endif

namespace {

// The sealed channel of a socket.
struct i_canal {
    insello_sentido_t envio{};
    insello_sentido_t recepcion{};
    std::mutex cerrojo;
    std::condition_variable aviso;
    std::thread latido;
    bool fin = false;
    bool enviando = false;        // the last use was a send: keep-alives go while idle
    long long ultimo_envio = 0;   // ms of the last frame sent
    std::atomic<bool> roto{false};
    std::atomic<bool> rechazada{false};
    bool sin_limite = false;
    std::vector<unsigned char> claro; // the last frame opened, from leido on not yet read
    size_t leido = 0;
};

} // namespace

struct insocket_t {
    i_sock_t s;
    ubulong timeout_ms;
    bool servidor;
    bool aceptado;
    i_canal *canal;
};

namespace {

#define UBCOMP_LUGAR "insocket.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

bool s_todas_las_interfaces = false;

// A wait of i_espera without a time limit.
const long long i_SIN_LIMITE = -1;

insocket_t *i_nuevo(i_sock_t s, ubulong timeout_ms, bool servidor)
{
    insocket_t *r = UBIXSPY_MALLOC(insocket_t);
    r->s = s;
    r->timeout_ms = timeout_ms;
    r->servidor = servidor;
    r->aceptado = false;
    r->canal = NULL;
    return r;
}

void i_no_bloqueante(i_sock_t s, bool si)
{
#ifdef _WIN32
    u_long modo = si ? 1 : 0;
    ioctlsocket(s, FIONBIO, &modo);
#else
    int f = fcntl(s, F_GETFL, 0);
    fcntl(s, F_SETFL, si ? (f | O_NONBLOCK) : (f & ~O_NONBLOCK));
#endif
}

// Waits for the socket to become readable (leer) or writable; false on
// time-out. ms i_SIN_LIMITE waits as long as it takes.
bool i_espera(i_sock_t s, bool leer, long long ms)
{
    if (ms < 0 && ms != i_SIN_LIMITE)
        ms = 0;
    if (ms > 0x7FFFFFFF)
        ms = 0x7FFFFFFF;
#ifdef _WIN32
    WSAPOLLFD p = {s, (SHORT)(leer ? POLLRDNORM : POLLWRNORM), 0};
    return WSAPoll(&p, 1, (INT)ms) > 0;
#else
    pollfd p = {s, (short)(leer ? POLLIN : POLLOUT), 0};
    int r;
    do
        r = poll(&p, 1, (int)ms);
    while (r < 0 && errno == EINTR);
    return r > 0;
#endif
}

long long i_ahora_ms()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool i_direccion(const char *ip, unsigned short puerto, sockaddr_in *dir)
{
    std::memset(dir, 0, sizeof *dir);
    dir->sin_family = AF_INET;
    dir->sin_port = htons(puerto);
    const char *numerica = std::strcmp(ip, "localhost") == 0 ? "127.0.0.1" : ip;
    return inet_pton(AF_INET, numerica, &dir->sin_addr) == 1;
}

bool i_error_pendiente(i_sock_t s)
{
    int error = 0;
    socklen_t largo = sizeof error;
    getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char *>(&error), &largo);
    return error != 0;
}

// Sends all n bytes before the instant limite (ms of i_ahora_ms).
bool i_envia_crudo(i_sock_t s, const void *datos, size_t n, long long limite)
{
    const char *p = static_cast<const char *>(datos);
    while (n > 0) {
        if (!i_espera(s, false, limite - i_ahora_ms()))
            return false;
#ifdef _WIN32
        int r = send(s, p, (int)(n > 65536 ? 65536 : n), 0);
#else
        ssize_t r = send(s, p, n, MSG_NOSIGNAL);
        if (r < 0 && errno == EINTR)
            continue;
#endif
        if (r <= 0)
            return false;
        p += r;
        n -= (size_t)r;
    }
    return true;
}

// Reads exactly n bytes before the instant limite, or with limite
// i_SIN_LIMITE as long as it takes.
bool i_recibe_crudo(i_sock_t s, void *datos, size_t n, long long limite)
{
    char *p = static_cast<char *>(datos);
    while (n > 0) {
        if (!i_espera(s, true, limite == i_SIN_LIMITE ? i_SIN_LIMITE : limite - i_ahora_ms()))
            return false;
#ifdef _WIN32
        int r = recv(s, p, (int)(n > 65536 ? 65536 : n), 0);
#else
        ssize_t r = recv(s, p, n, 0);
        if (r < 0 && errno == EINTR)
            continue;
#endif
        if (r <= 0)
            return false;
        p += r;
        n -= (size_t)r;
    }
    return true;
}

/* ---- The sealed channel ---- */

// Seals and sends one frame; the channel's lock is held.
bool i_envia_trama(insocket_t *socket, const unsigned char *datos, size_t n)
{
    i_canal *c = socket->canal;
    if (c->roto)
        return false;
    std::vector<unsigned char> trama(INSELLO_TRAMA(n));
    bool ok = insello_sella(&c->envio, datos, n, trama.data()) == CIERTO
              && i_envia_crudo(socket->s, trama.data(), trama.size(), i_ahora_ms() + (long long)socket->timeout_ms);
    if (!ok)
        c->roto = true; // a frame cut short leaves the stream out of step
    c->enviando = true;
    c->ultimo_envio = i_ahora_ms();
    return ok;
}

// The keep-alive thread: while the socket's last use was a send, a frame of
// no data follows every INSOCKET_LATIDO_MS without one, so that a player gone
// for good is noticed by a failed send even while the recorder is idle.
void i_latidos(insocket_t *socket)
{
    i_canal *c = socket->canal;
    std::unique_lock<std::mutex> cerrado(c->cerrojo);
    while (!c->fin) {
        c->aviso.wait_for(cerrado, std::chrono::milliseconds(INSOCKET_LATIDO_MS));
        if (c->fin || !c->enviando || c->roto || i_ahora_ms() - c->ultimo_envio < INSOCKET_LATIDO_MS)
            continue;
        (void)i_envia_trama(socket, NULL, 0);
    }
}

void i_instala_canal(insocket_t *socket, const insello_sentido_t *envio, const insello_sentido_t *recepcion)
{
    ubcomp_assert(socket->canal == NULL);
    i_canal *c = new (ubixspy_nousar_malloc(sizeof(i_canal))) i_canal();
    c->envio = *envio;
    c->recepcion = *recepcion;
    c->ultimo_envio = i_ahora_ms();
    socket->canal = c;
}

void i_arranca_latidos(insocket_t *socket)
{
    socket->canal->latido = std::thread(i_latidos, socket);
}

void i_destruye_canal(insocket_t *socket)
{
    i_canal *c = socket->canal;
    if (c == NULL)
        return;
    {
        std::lock_guard<std::mutex> cerrado(c->cerrojo);
        c->fin = true;
    }
    c->aviso.notify_all();
    if (c->latido.joinable())
        c->latido.join();
    std::memset(c->envio.clave, 0, sizeof c->envio.clave);
    std::memset(c->recepcion.clave, 0, sizeof c->recepcion.clave);
    c->~i_canal();
    ubixspy_nousar_free_pp(reinterpret_cast<void **>(&socket->canal), sizeof(i_canal));
}

// The next frame into the channel's plain bytes. The wait for its first byte
// ends at limite (i_SIN_LIMITE: none); the rest of the frame must follow
// within the socket's time limit, or by limite when that comes first.
bool i_lee_trama(insocket_t *socket, long long limite)
{
    i_canal *c = socket->canal;
    unsigned char cabecera[INSELLO_CABECERA];
    if (!i_recibe_crudo(socket->s, cabecera, 1, limite))
        return false; // nothing of a frame yet: the stream is still in step
    long long resto = i_ahora_ms() + (long long)socket->timeout_ms;
    if (limite != i_SIN_LIMITE && limite < resto)
        resto = limite;
    size_t n = 0;
    bool ok = i_recibe_crudo(socket->s, cabecera + 1, sizeof cabecera - 1, resto);
    if (ok && insello_lee_cabecera(&c->recepcion, cabecera, &n) == FALSO) {
        c->rechazada = true;
        ok = false;
    }
    std::vector<unsigned char> trama;
    std::vector<unsigned char> claro;
    if (ok) {
        trama.resize(INSELLO_TRAMA(n));
        std::memcpy(trama.data(), cabecera, sizeof cabecera);
        claro.resize(n);
        ok = i_recibe_crudo(socket->s, trama.data() + INSELLO_CABECERA, n + INSELLO_ETIQUETA, resto);
        if (ok && insello_abre(&c->recepcion, trama.data(), n, claro.data()) == FALSO) {
            c->rechazada = true;
            ok = false;
        }
    }
    if (!ok) {
        c->roto = true;
        return false;
    }
    c->claro.swap(claro);
    c->leido = 0;
    return true;
}

UBBOOL i_recibe_sellado(insocket_t *socket, unsigned char *p, size_t n)
{
    i_canal *c = socket->canal;
    {
        std::lock_guard<std::mutex> cerrado(c->cerrojo);
        c->enviando = false;
    }
    long long limite = c->sin_limite ? i_SIN_LIMITE : i_ahora_ms() + (long long)socket->timeout_ms;
    while (n > 0) {
        size_t quedan = c->claro.size() - c->leido;
        if (quedan > 0) {
            size_t trozo = quedan < n ? quedan : n;
            std::memcpy(p, c->claro.data() + c->leido, trozo);
            c->leido += trozo;
            p += trozo;
            n -= trozo;
            continue;
        }
        if (c->roto || !i_lee_trama(socket, limite))
            return FALSO;
    }
    return CIERTO;
}

UBBOOL i_envia_sellado(insocket_t *socket, const unsigned char *p, size_t n)
{
    i_canal *c = socket->canal;
    std::lock_guard<std::mutex> cerrado(c->cerrojo);
    while (n > 0) {
        size_t trozo = n > INSELLO_MAX_DATOS ? (size_t)INSELLO_MAX_DATOS : n;
        if (!i_envia_trama(socket, p, trozo))
            return FALSO;
        p += trozo;
        n -= trozo;
    }
    return c->roto ? FALSO : CIERTO;
}

} // namespace

void insocket_escuchar_en_todas_las_interfaces(UBBOOL todas)
{
    s_todas_las_interfaces = todas == CIERTO;
}

insocket_t *insocket_crea_cliente_con_conexion_continua(unsigned short puerto, const char *ip, ubulong timeout_ms,
                                                         UBBOOL *conectado)
{
    ubcomp_assert(conectado != NULL);
    ubcomp_assert(ip != NULL);
    *conectado = FALSO;
    sockaddr_in dir;
    i_sock_t s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    insocket_t *r = i_nuevo(s, timeout_ms, false);
    if (s == i_SIN_SOCKET || puerto == 0 || i_direccion(ip, puerto, &dir) == false)
        return r;
    i_no_bloqueante(s, true);
    int res = connect(s, reinterpret_cast<sockaddr *>(&dir), sizeof dir);
    bool hecho = res == 0;
    if (!hecho && i_espera(s, false, (long long)timeout_ms) && !i_error_pendiente(s))
        hecho = true;
    i_no_bloqueante(s, false);
    if (hecho) {
        int uno = 1;
        setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char *>(&uno), sizeof uno);
        *conectado = CIERTO;
    }
    return r;
}

insocket_t *insocket_crea_servidor_en_todas_las_ips_con_conexion_continua(unsigned short puerto, ubulong timeout_ms,
                                                                         UBBOOL *escuchando)
{
    ubcomp_assert(escuchando != NULL);
    *escuchando = FALSO;
    i_sock_t s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    insocket_t *r = i_nuevo(s, timeout_ms, true);
    if (s == i_SIN_SOCKET)
        return r;
#ifdef _WIN32
    /* Nobody may bind beside this socket, whatever options they set. */
    int uno = 1;
    setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char *>(&uno), sizeof uno);
#endif
    /* No SO_REUSEADDR: a port in use by any socket, a connection another
     * program accepted on it included, is refused here. */
    sockaddr_in dir;
    std::memset(&dir, 0, sizeof dir);
    dir.sin_family = AF_INET;
    dir.sin_port = htons(puerto);
    dir.sin_addr.s_addr = htonl(s_todas_las_interfaces ? INADDR_ANY : INADDR_LOOPBACK);
    if (bind(s, reinterpret_cast<sockaddr *>(&dir), sizeof dir) == 0 && listen(s, 4) == 0)
        *escuchando = CIERTO;
    return r;
}

insocket_t *insocket_espera_conexion_de_cliente(insocket_t *servidor, UBBOOL *conectado)
{
    ubcomp_assert(servidor != NULL);
    ubcomp_assert(conectado != NULL);
    ubcomp_assert(servidor->servidor);
    *conectado = FALSO;
    if (servidor->s == i_SIN_SOCKET || !i_espera(servidor->s, true, (long long)servidor->timeout_ms))
        return NULL;
    i_sock_t c = accept(servidor->s, NULL, NULL);
    if (c == i_SIN_SOCKET)
        return NULL;
    int uno = 1;
    setsockopt(c, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char *>(&uno), sizeof uno);
    *conectado = CIERTO;
    insocket_t *r = i_nuevo(c, servidor->timeout_ms, false);
    r->aceptado = true;
    return r;
}

void insocket_destruye(insocket_t **socket)
{
    ubcomp_assert(socket != NULL);
    if (*socket == NULL)
        return;
    i_destruye_canal(*socket);
    if ((*socket)->s != i_SIN_SOCKET)
        i_cierra((*socket)->s);
    UBIXSPY_FREE(socket, insocket_t);
}

unsigned short insocket_puerto_local(const insocket_t *socket)
{
    ubcomp_assert(socket != NULL);
    sockaddr_in dir;
    socklen_t largo = sizeof dir;
    if (socket->s == i_SIN_SOCKET || getsockname(socket->s, reinterpret_cast<sockaddr *>(&dir), &largo) != 0)
        return 0;
    return ntohs(dir.sin_port);
}

ubulong insocket_timeout(const insocket_t *socket)
{
    ubcomp_assert(socket != NULL);
    return socket->timeout_ms;
}

void insocket_establece_timeout(insocket_t *socket, ubulong timeout_ms)
{
    ubcomp_assert(socket != NULL);
    if (socket->canal != NULL) {
        std::lock_guard<std::mutex> cerrado(socket->canal->cerrojo);
        socket->timeout_ms = timeout_ms;
    } else {
        socket->timeout_ms = timeout_ms;
    }
}

UBBOOL insocket_envia(insocket_t *socket, const void *datos, size_t n)
{
    ubcomp_assert(socket != NULL);
    ubcomp_assert(datos != NULL || n == 0);
    if (socket->canal != NULL)
        return i_envia_sellado(socket, static_cast<const unsigned char *>(datos), n);
    return i_envia_crudo(socket->s, datos, n, i_ahora_ms() + (long long)socket->timeout_ms) ? CIERTO : FALSO;
}

UBBOOL insocket_recibe(insocket_t *socket, void *datos, size_t n)
{
    ubcomp_assert(socket != NULL);
    ubcomp_assert(datos != NULL || n == 0);
    if (socket->canal != NULL)
        return i_recibe_sellado(socket, static_cast<unsigned char *>(datos), n);
    return i_recibe_crudo(socket->s, datos, n, i_ahora_ms() + (long long)socket->timeout_ms) ? CIERTO : FALSO;
}

UBBOOL insocket_hay_datos(insocket_t *socket)
{
    ubcomp_assert(socket != NULL);
    if (socket->canal != NULL && socket->canal->leido < socket->canal->claro.size())
        return CIERTO;
    return socket->s != i_SIN_SOCKET && i_espera(socket->s, true, 0) ? CIERTO : FALSO;
}

void insocket_establece_espera_sin_limite(insocket_t *socket, UBBOOL sin_limite)
{
    ubcomp_assert(socket != NULL);
    ubcomp_assert(socket->canal != NULL);
    socket->canal->sin_limite = sin_limite == CIERTO;
}

UBBOOL insocket_trama_rechazada(const insocket_t *socket)
{
    ubcomp_assert(socket != NULL);
    return socket->canal != NULL && socket->canal->rechazada ? CIERTO : FALSO;
}

void insocket_sella(insocket_t *socket, const insello_sentido_t *envio, const insello_sentido_t *recepcion)
{
    ubcomp_assert(socket != NULL && envio != NULL && recepcion != NULL);
    i_instala_canal(socket, envio, recepcion);
    i_arranca_latidos(socket);
}

/* ---- The proof of the shared secret ----
 *
 * Each end sends its greeting: "VSD1", its role ('G': records first, 'R':
 * replays first) and 32 random bytes. From the secret and both random parts
 * (the recorder's first) HKDF-SHA-256 derives four keys, each bound to a
 * label naming its role: the key of the recorder's frames, the key of the
 * player's frames, and one proof key for each role. A proof is the HMAC of
 * both greetings (the recorder's first) under the prover's proof key. The
 * connecting end proves first; the accepting end checks that proof before it
 * gives its own, so a stranger who connects learns nothing of the secret's
 * proofs; the connecting end checks it and sends the first sealed frame (no
 * data), which the accepting end must open. A relay that passes everything
 * through learns neither the keys nor what the frames hold, and a greeting
 * sent back to its sender fails on the role or on the proof's label. */

namespace {

const char i_MAGIA[4] = {'V', 'S', 'D', '1'};
const size_t i_AZAR = 32;
const size_t i_SALUDO = sizeof i_MAGIA + 1 + i_AZAR;

struct i_claves {
    insello_sentido_t de_grabador, de_reproductor;
    unsigned char prueba_grabador[UBCRIPTO_SHA256_BYTES], prueba_reproductor[UBCRIPTO_SHA256_BYTES];
};

bool i_deriva(const std::string &secreto, const unsigned char *saludo_g, const unsigned char *saludo_r,
              i_claves *claves)
{
    unsigned char sal[2 * i_AZAR];
    std::memcpy(sal, saludo_g + sizeof i_MAGIA + 1, i_AZAR);
    std::memcpy(sal + i_AZAR, saludo_r + sizeof i_MAGIA + 1, i_AZAR);
    struct {
        const char *etiqueta;
        unsigned char *clave;
    } const salidas[] = {
        {"vestrol demo 1 frames recorder to player", claves->de_grabador.clave},
        {"vestrol demo 1 frames player to recorder", claves->de_reproductor.clave},
        {"vestrol demo 1 proof of the recorder", claves->prueba_grabador},
        {"vestrol demo 1 proof of the player", claves->prueba_reproductor},
    };
    for (const auto &s : salidas) {
        if (ubcripto_hkdf_sha256(secreto.data(), secreto.size(), sal, sizeof sal, s.etiqueta, std::strlen(s.etiqueta),
                                 s.clave, 32) == FALSO)
            return false;
    }
    claves->de_grabador.secuencia = 0;
    claves->de_reproductor.secuencia = 0;
    return true;
}

bool i_prueba(const unsigned char *clave, const unsigned char *saludo_g, const unsigned char *saludo_r,
              unsigned char prueba[UBCRIPTO_SHA256_BYTES])
{
    unsigned char ambos[2 * i_SALUDO];
    std::memcpy(ambos, saludo_g, i_SALUDO);
    std::memcpy(ambos + i_SALUDO, saludo_r, i_SALUDO);
    return ubcripto_hmac_sha256(clave, UBCRIPTO_SHA256_BYTES, ambos, sizeof ambos, prueba) == CIERTO;
}

bool i_autentica(insocket_t *socket, const std::string &secreto, bool graba)
{
    long long limite = i_ahora_ms() + (long long)socket->timeout_ms;
    unsigned char propio[i_SALUDO], ajeno[i_SALUDO];
    std::memcpy(propio, i_MAGIA, sizeof i_MAGIA);
    propio[sizeof i_MAGIA] = graba ? 'G' : 'R';
    if (ubcripto_azar(propio + sizeof i_MAGIA + 1, i_AZAR) == FALSO)
        return false;
    if (!i_envia_crudo(socket->s, propio, sizeof propio, limite) || !i_recibe_crudo(socket->s, ajeno, sizeof ajeno, limite))
        return false;
    if (std::memcmp(ajeno, i_MAGIA, sizeof i_MAGIA) != 0 || ajeno[sizeof i_MAGIA] != (graba ? 'R' : 'G')
        || std::memcmp(ajeno + sizeof i_MAGIA + 1, propio + sizeof i_MAGIA + 1, i_AZAR) == 0)
        return false;
    const unsigned char *saludo_g = graba ? propio : ajeno;
    const unsigned char *saludo_r = graba ? ajeno : propio;
    i_claves claves;
    unsigned char mia[UBCRIPTO_SHA256_BYTES], esperada[UBCRIPTO_SHA256_BYTES], recibida[UBCRIPTO_SHA256_BYTES];
    bool ok = i_deriva(secreto, saludo_g, saludo_r, &claves)
              && i_prueba(graba ? claves.prueba_grabador : claves.prueba_reproductor, saludo_g, saludo_r, mia)
              && i_prueba(graba ? claves.prueba_reproductor : claves.prueba_grabador, saludo_g, saludo_r, esperada);
    if (ok && socket->aceptado) {
        ok = i_recibe_crudo(socket->s, recibida, sizeof recibida, limite)
             && ubcripto_iguales(recibida, esperada, sizeof esperada) == CIERTO
             && i_envia_crudo(socket->s, mia, sizeof mia, limite);
    } else if (ok) {
        ok = i_envia_crudo(socket->s, mia, sizeof mia, limite)
             && i_recibe_crudo(socket->s, recibida, sizeof recibida, limite)
             && ubcripto_iguales(recibida, esperada, sizeof esperada) == CIERTO;
    }
    if (ok) {
        i_instala_canal(socket, graba ? &claves.de_grabador : &claves.de_reproductor,
                        graba ? &claves.de_reproductor : &claves.de_grabador);
        if (socket->aceptado) {
            ok = i_lee_trama(socket, limite) && socket->canal->claro.empty();
        } else {
            std::lock_guard<std::mutex> cerrado(socket->canal->cerrojo);
            ok = i_envia_trama(socket, NULL, 0);
        }
        if (!ok)
            i_destruye_canal(socket);
    }
    std::memset(&claves, 0, sizeof claves);
    return ok;
}

} // namespace

UBBOOL insocket_autentica(insocket_t *socket, const char *secreto, UBBOOL graba)
{
    ubcomp_assert(socket != NULL);
    ubcomp_assert(socket->canal == NULL);
    if (secreto == NULL || socket->s == i_SIN_SOCKET)
        return FALSO;
    size_t n = std::strlen(secreto);
    if (n < INSOCKET_MIN_SECRETO || n > INSOCKET_MAX_SECRETO)
        return FALSO;
    if (!i_autentica(socket, std::string(secreto, n), graba == CIERTO))
        return FALSO;
    i_arranca_latidos(socket);
    return CIERTO;
}

/* ---- The system's sockets ---- */

UBBOOL ubsocwin_comprueba_sockets_con_error(void)
{
#ifdef _WIN32
    static bool iniciados = false;
    if (iniciados)
        return CIERTO;
    WSADATA datos;
    if (WSAStartup(MAKEWORD(2, 2), &datos) != 0) {
        msg_guarda_aviso_u(L"The sockets could not be started");
        return FALSO;
    }
    iniciados = true;
#endif
    return CIERTO;
}

char *ubsocwin_dame_primera_ip_maquina(void)
{
    ubsocwin_comprueba_sockets_con_error();
    char nombre[256];
    std::string ip = "127.0.0.1";
    if (gethostname(nombre, sizeof nombre) == 0) {
        nombre[sizeof nombre - 1] = '\0';
        addrinfo pista;
        std::memset(&pista, 0, sizeof pista);
        pista.ai_family = AF_INET;
        addrinfo *lista = NULL;
        if (getaddrinfo(nombre, NULL, &pista, &lista) == 0 && lista != NULL) {
            char texto[INET_ADDRSTRLEN];
            const sockaddr_in *dir = reinterpret_cast<const sockaddr_in *>(lista->ai_addr);
            if (inet_ntop(AF_INET, &dir->sin_addr, texto, sizeof texto) != NULL)
                ip = texto;
            freeaddrinfo(lista);
        }
    }
    return cad_copia_cadena(ip.c_str());
}
