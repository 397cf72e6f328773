// TCP sockets with time limits over the system's sockets (Winsock on
// Windows, POSIX elsewhere), and the mutual proof of a shared secret.
#include <companions/insocket.h>

#include <companions/msgaviso.h>
#include <companions/ubassert.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>
#include <companions/ubsha256.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>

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

struct insocket_t {
    i_sock_t s;
    ubulong timeout_ms;
    bool servidor;
};

namespace {

#define i_ASSERT(cond) \
    do { \
        if (!(cond)) \
            error_interno(#cond, "insocket.cpp (UBCOMP.DLL)", __LINE__, 0); \
    } while (0)

bool s_todas_las_interfaces = false;

insocket_t *i_nuevo(i_sock_t s, ubulong timeout_ms, bool servidor)
{
    insocket_t *r = UBIXSPY_MALLOC(insocket_t);
    r->s = s;
    r->timeout_ms = timeout_ms;
    r->servidor = servidor;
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

// Waits for the socket to become readable (leer) or writable; false on time-out.
bool i_espera(i_sock_t s, bool leer, long long ms)
{
    if (ms < 0)
        ms = 0;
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

} // namespace

void insocket_escuchar_en_todas_las_interfaces(UBBOOL todas)
{
    s_todas_las_interfaces = todas == CIERTO;
}

insocket_t *insocket_crea_cliente_con_conexion_continua(unsigned short puerto, const char *ip, ubulong timeout_ms,
                                                         UBBOOL *conectado)
{
    i_ASSERT(conectado != NULL);
    i_ASSERT(ip != NULL);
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
    i_ASSERT(escuchando != NULL);
    *escuchando = FALSO;
    i_sock_t s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    insocket_t *r = i_nuevo(s, timeout_ms, true);
    if (s == i_SIN_SOCKET)
        return r;
    int uno = 1;
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char *>(&uno), sizeof uno);
    sockaddr_in dir;
    std::memset(&dir, 0, sizeof dir);
    dir.sin_family = AF_INET;
    dir.sin_port = htons(puerto);
    dir.sin_addr.s_addr = htonl(s_todas_las_interfaces ? INADDR_ANY : INADDR_LOOPBACK);
    if (bind(s, reinterpret_cast<sockaddr *>(&dir), sizeof dir) == 0 && listen(s, 1) == 0)
        *escuchando = CIERTO;
    return r;
}

insocket_t *insocket_espera_conexion_de_cliente(insocket_t *servidor, UBBOOL *conectado)
{
    i_ASSERT(servidor != NULL);
    i_ASSERT(conectado != NULL);
    i_ASSERT(servidor->servidor);
    *conectado = FALSO;
    if (servidor->s == i_SIN_SOCKET || !i_espera(servidor->s, true, (long long)servidor->timeout_ms))
        return NULL;
    i_sock_t c = accept(servidor->s, NULL, NULL);
    if (c == i_SIN_SOCKET)
        return NULL;
    int uno = 1;
    setsockopt(c, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char *>(&uno), sizeof uno);
    *conectado = CIERTO;
    return i_nuevo(c, servidor->timeout_ms, false);
}

void insocket_destruye(insocket_t **socket)
{
    i_ASSERT(socket != NULL);
    if (*socket == NULL)
        return;
    if ((*socket)->s != i_SIN_SOCKET)
        i_cierra((*socket)->s);
    UBIXSPY_FREE(socket, insocket_t);
}

unsigned short insocket_puerto_local(const insocket_t *socket)
{
    i_ASSERT(socket != NULL);
    sockaddr_in dir;
    socklen_t largo = sizeof dir;
    if (socket->s == i_SIN_SOCKET || getsockname(socket->s, reinterpret_cast<sockaddr *>(&dir), &largo) != 0)
        return 0;
    return ntohs(dir.sin_port);
}

ubulong insocket_timeout(const insocket_t *socket)
{
    i_ASSERT(socket != NULL);
    return socket->timeout_ms;
}

void insocket_establece_timeout(insocket_t *socket, ubulong timeout_ms)
{
    i_ASSERT(socket != NULL);
    socket->timeout_ms = timeout_ms;
}

UBBOOL insocket_envia(insocket_t *socket, const void *datos, size_t n)
{
    i_ASSERT(socket != NULL);
    i_ASSERT(datos != NULL || n == 0);
    const char *p = static_cast<const char *>(datos);
    long long limite = i_ahora_ms() + (long long)socket->timeout_ms;
    while (n > 0) {
        if (!i_espera(socket->s, false, limite - i_ahora_ms()))
            return FALSO;
#ifdef _WIN32
        int r = send(socket->s, p, (int)(n > 65536 ? 65536 : n), 0);
#else
        ssize_t r = send(socket->s, p, n, MSG_NOSIGNAL);
        if (r < 0 && errno == EINTR)
            continue;
#endif
        if (r <= 0)
            return FALSO;
        p += r;
        n -= (size_t)r;
    }
    return CIERTO;
}

UBBOOL insocket_recibe(insocket_t *socket, void *datos, size_t n)
{
    i_ASSERT(socket != NULL);
    i_ASSERT(datos != NULL || n == 0);
    char *p = static_cast<char *>(datos);
    long long limite = i_ahora_ms() + (long long)socket->timeout_ms;
    while (n > 0) {
        if (!i_espera(socket->s, true, limite - i_ahora_ms()))
            return FALSO;
#ifdef _WIN32
        int r = recv(socket->s, p, (int)(n > 65536 ? 65536 : n), 0);
#else
        ssize_t r = recv(socket->s, p, n, 0);
        if (r < 0 && errno == EINTR)
            continue;
#endif
        if (r <= 0)
            return FALSO;
        p += r;
        n -= (size_t)r;
    }
    return CIERTO;
}

UBBOOL insocket_hay_datos(insocket_t *socket)
{
    i_ASSERT(socket != NULL);
    return socket->s != i_SIN_SOCKET && i_espera(socket->s, true, 0) ? CIERTO : FALSO;
}

/* ---- The proof of the shared secret ---- */

namespace {

const size_t i_RETO = 16;

void i_reto(unsigned char reto[i_RETO])
{
    std::random_device azar;
    for (size_t i = 0; i < i_RETO; i++)
        reto[i] = (unsigned char)(azar() & 0xFF);
}

// The answer to a challenge: HMAC of the challenge and the side that answers.
void i_respuesta(const char *secreto, const unsigned char reto[i_RETO], char lado,
                 unsigned char respuesta[UBSHA256_BYTES])
{
    unsigned char mensaje[i_RETO + 1];
    std::memcpy(mensaje, reto, i_RETO);
    mensaje[i_RETO] = (unsigned char)lado;
    ubhmac_sha256(secreto, std::strlen(secreto), mensaje, sizeof mensaje, respuesta);
}

bool i_iguales(const unsigned char *a, const unsigned char *b, size_t n)
{
    unsigned char diferencia = 0; // constant time
    for (size_t i = 0; i < n; i++)
        diferencia |= (unsigned char)(a[i] ^ b[i]);
    return diferencia == 0;
}

// Asks the peer to answer a fresh challenge as side lado.
bool i_pide_prueba(insocket_t *s, const char *secreto, char lado)
{
    unsigned char reto[i_RETO], esperada[UBSHA256_BYTES], recibida[UBSHA256_BYTES];
    i_reto(reto);
    if (insocket_envia(s, reto, i_RETO) == FALSO || insocket_recibe(s, recibida, sizeof recibida) == FALSO)
        return false;
    i_respuesta(secreto, reto, lado, esperada);
    return i_iguales(esperada, recibida, sizeof esperada);
}

bool i_da_prueba(insocket_t *s, const char *secreto, char lado)
{
    unsigned char reto[i_RETO], respuesta[UBSHA256_BYTES];
    if (insocket_recibe(s, reto, i_RETO) == FALSO)
        return false;
    i_respuesta(secreto, reto, lado, respuesta);
    return insocket_envia(s, respuesta, sizeof respuesta) == CIERTO;
}

// One byte after each proof: whether the asking side accepted it.
bool i_veredicto(insocket_t *s, bool aceptado)
{
    unsigned char b = aceptado ? 1 : 0;
    return insocket_envia(s, &b, 1) == CIERTO && aceptado;
}

bool i_lee_veredicto(insocket_t *s)
{
    unsigned char b = 0;
    return insocket_recibe(s, &b, 1) == CIERTO && b == 1;
}

} // namespace

UBBOOL insocket_autentica(insocket_t *socket, const char *secreto, UBBOOL servidor)
{
    i_ASSERT(socket != NULL);
    if (secreto == NULL || secreto[0] == '\0')
        return FALSO;
    bool ok;
    if (servidor == CIERTO) {
        ok = i_veredicto(socket, i_pide_prueba(socket, secreto, 'c'));
        ok = ok && i_da_prueba(socket, secreto, 's') && i_lee_veredicto(socket);
    } else {
        ok = i_da_prueba(socket, secreto, 'c') && i_lee_veredicto(socket);
        ok = ok && i_veredicto(socket, i_pide_prueba(socket, secreto, 's'));
    }
    return ok ? CIERTO : FALSO;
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
