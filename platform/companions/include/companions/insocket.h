/* TCP sockets for live sessions between two copies of an application: a
 * client, a server that accepts one client, bounded sends and reads with a
 * time limit, and a mutual proof of a shared secret.
 *
 * Servers listen on the loopback interface unless the host asks for every
 * interface (insocket_escuchar_en_todas_las_interfaces). Every read waits at
 * most the socket's time limit; a peer that closes, stalls or sends less
 * than asked makes the read answer FALSO. */
#ifndef COMPANIONS_INSOCKET_H
#define COMPANIONS_INSOCKET_H

#include <companions/ubbase.h>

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
 * *escuchando tells whether it listens. The name is the historic one: the
 * interfaces are the host setting's. */
UBCOMP_API insocket_t *insocket_crea_servidor_en_todas_las_ips_con_conexion_continua(unsigned short puerto,
                                                                                    ubulong timeout_ms,
                                                                                    UBBOOL *escuchando);
/* The first client's connection, waiting at most the server's time limit;
 * NULL with *conectado FALSO when none came. */
UBCOMP_API insocket_t *insocket_espera_conexion_de_cliente(insocket_t *servidor, UBBOOL *conectado);
/* Closes and frees the socket; clears the pointer (NULL is ignored). */
UBCOMP_API void insocket_destruye(insocket_t **socket);

UBCOMP_API unsigned short insocket_puerto_local(const insocket_t *socket);
UBCOMP_API ubulong insocket_timeout(const insocket_t *socket);
UBCOMP_API void insocket_establece_timeout(insocket_t *socket, ubulong timeout_ms);

/* Sends all n bytes; FALSO when the connection fails. */
UBCOMP_API UBBOOL insocket_envia(insocket_t *socket, const void *datos, size_t n);
/* Reads exactly n bytes within the time limit; FALSO on time-out, close or error. */
UBCOMP_API UBBOOL insocket_recibe(insocket_t *socket, void *datos, size_t n);
/* Whether a byte can be read without waiting (or the peer closed). */
UBCOMP_API UBBOOL insocket_hay_datos(insocket_t *socket);

/* Both ends prove they hold the same secret (challenge and response over
 * HMAC-SHA-256, fresh random challenges each way); the secret itself never
 * travels. servidor tells which end speaks first. FALSO when the peer fails
 * the proof, stalls or disconnects. An empty secret is refused. */
UBCOMP_API UBBOOL insocket_autentica(insocket_t *socket, const char *secreto, UBBOOL servidor);

/* Makes sockets usable (Windows: the socket library's start-up); FALSO, with
 * a logged notice, when they are not. */
UBCOMP_API UBBOOL ubsocwin_comprueba_sockets_con_error(void);
/* This machine's first IPv4 address as new text (free it with
 * ubixstr_destruye); "127.0.0.1" when it has no other. */
UBCOMP_API char *ubsocwin_dame_primera_ip_maquina(void);

UB_END_C

#endif
