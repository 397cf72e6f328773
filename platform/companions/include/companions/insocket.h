/* TCP sockets for live sessions between two copies of an application: a
 * client, a server that accepts clients, bounded sends and reads with a time
 * limit, a mutual proof of a shared secret and the sealed channel after it.
 *
 * Servers listen on the loopback interface unless the host asks for every
 * interface (insocket_escuchar_en_todas_las_interfaces), and never share
 * their port: a port that another socket holds, a connection accepted on it
 * included, is refused. Every read waits at most the socket's time limit; a
 * peer that closes, stalls or sends less than asked makes the read answer
 * FALSO.
 *
 * Once both ends proved the secret (insocket_autentica) every byte sent is
 * carried in sealed frames (companions/insello.h) and every byte read was
 * opened from one: a frame that does not open breaks the socket (every later
 * read and send fails, insocket_trama_rechazada answers CIERTO) and nothing of
 * it is read. While the last use of a sealed socket was a send, it sends a
 * keep-alive frame every INSOCKET_LATIDO_MS without one, from a thread of its
 * own; readers skip keep-alives. */
#ifndef COMPANIONS_INSOCKET_H
#define COMPANIONS_INSOCKET_H

#include <companions/ubbase.h>
#include <companions/insello.h>

#include <stddef.h>

UB_BEGIN_C

typedef struct insocket_t insocket_t;

/* Host setting (FALSO at start): servers listen on every interface. */
UBCOMP_API void insocket_escuchar_en_todas_las_interfaces(UBBOOL todas);

/* A client connected to ip:puerto within timeout_ms; *conectado tells whether
 * it connected (the socket is returned either way and is destroyed by the
 * caller). ip is a numeric IPv4 address or "localhost". */
UBCOMP_API insocket_t *insocket_crea_cliente_con_conexion_continua(unsigned short puerto, const char *ip,
                                                                    ubulong timeout_ms, UBBOOL *conectado);
/* A listening socket at puerto (0: a free port, see insocket_puerto_local);
 * *escuchando tells whether it listens (FALSO when the port is taken). The name is the historic one: the
 * interfaces are the host setting's. */
UBCOMP_API insocket_t *insocket_crea_servidor_en_todas_las_ips_con_conexion_continua(unsigned short puerto,
                                                                                    ubulong timeout_ms,
                                                                                    UBBOOL *escuchando);
/* The next client's connection, waiting at most the server's time limit;
 * NULL with *conectado FALSO when none came. */
UBCOMP_API insocket_t *insocket_espera_conexion_de_cliente(insocket_t *servidor, UBBOOL *conectado);
/* Closes and frees the socket; clears the pointer (NULL is ignored). */
UBCOMP_API void insocket_destruye(insocket_t **socket);

UBCOMP_API unsigned short insocket_puerto_local(const insocket_t *socket);
UBCOMP_API ubulong insocket_timeout(const insocket_t *socket);
UBCOMP_API void insocket_establece_timeout(insocket_t *socket, ubulong timeout_ms);

/* Sends all n bytes; FALSO when the connection fails. */
UBCOMP_API UBBOOL insocket_envia(insocket_t *socket, const void *datos, size_t n);
/* Reads exactly n bytes within the time limit; FALSO on time-out, close or
 * error. A sealed socket told to wait without limit waits for the first byte
 * of each frame as long as it takes (the peer's close ends the wait); the rest
 * of a frame must follow within the time limit. */
UBCOMP_API UBBOOL insocket_recibe(insocket_t *socket, void *datos, size_t n);
/* Whether a byte can be read without waiting (or the peer closed). */
UBCOMP_API UBBOOL insocket_hay_datos(insocket_t *socket);

/* Secrets shorter or longer than this are refused. */
#define INSOCKET_MIN_SECRETO 16
#define INSOCKET_MAX_SECRETO 256
/* Idle time after which a sealed socket that last sent sends a keep-alive. */
#define INSOCKET_LATIDO_MS 1000

/* Both ends prove they hold the same secret, and the socket is sealed: keys
 * come from the secret and a fresh random part of each end (HKDF-SHA-256),
 * and each proof is bound to both random parts and to the prover's role, so
 * the secret never travels and a relay that passes the bytes through learns
 * nothing. graba: this end records first (its peer must not). The connecting
 * end proves first. FALSO, with the socket not sealed, when the peer fails
 * the proof, claims the same role, stalls past the time limit or
 * disconnects, and for a secret shorter than INSOCKET_MIN_SECRETO or longer
 * than INSOCKET_MAX_SECRETO bytes. */
UBCOMP_API UBBOOL insocket_autentica(insocket_t *socket, const char *secreto, UBBOOL graba);
/* Seals a connected socket with directions agreed elsewhere (both ends must
 * be given the same pair, crossed); what insocket_autentica does on success. */
UBCOMP_API void insocket_sella(insocket_t *socket, const insello_sentido_t *envio, const insello_sentido_t *recepcion);
/* A sealed socket waits for the next frame without a time limit (CIERTO) or
 * within the socket's time limit (FALSO, at start). */
UBCOMP_API void insocket_establece_espera_sin_limite(insocket_t *socket, UBBOOL sin_limite);
/* CIERTO once a frame read from the sealed socket failed to open (damaged,
 * forged, replayed, reordered or sealed under another key). */
UBCOMP_API UBBOOL insocket_trama_rechazada(const insocket_t *socket);

/* Makes sockets usable (Windows: the socket library's start-up); FALSO, with
 * a logged notice, when they are not. */
UBCOMP_API UBBOOL ubsocwin_comprueba_sockets_con_error(void);
/* This machine's first IPv4 address as new text (free it with
 * ubixstr_destruye); "127.0.0.1" when it has no other. */
UBCOMP_API char *ubsocwin_dame_primera_ip_maquina(void);

UB_END_C

#endif
