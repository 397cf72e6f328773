/* Sealed frames: what travels on a connection after both ends proved the
 * shared secret (insocket_autentica). The layout is the same on every target:
 *
 *   length    4 bytes, little-endian: bytes of data sealed (at most
 *             INSELLO_MAX_DATOS; 0 is a keep-alive)
 *   sequence  8 bytes, little-endian: 0 for the first frame of a direction,
 *             one more for each next frame
 *   data      length bytes, AES-256-GCM under the direction's key
 *   tag       16 bytes
 *
 * The nonce is four zero bytes and the sequence (little-endian); the length
 * and the sequence are the additional data. Each direction has its own key,
 * so a nonce never repeats under one key. A reader takes a frame only with the
 * sequence it expects next: a replayed, reordered, cut, forged or altered
 * frame, or one sealed under another key, is refused and nothing of it is
 * handed on. */
#ifndef COMPANIONS_INSELLO_H
#define COMPANIONS_INSELLO_H

#include <companions/ubbase.h>
#include <companions/ubcripto.h>

#include <stddef.h>
#include <stdint.h>

UB_BEGIN_C

#define INSELLO_CABECERA 12
#define INSELLO_ETIQUETA UBCRIPTO_GCM_ETIQUETA
#define INSELLO_MAX_DATOS 65536
/* The bytes of a frame that seals n bytes. */
#define INSELLO_TRAMA(n) (INSELLO_CABECERA + (n) + INSELLO_ETIQUETA)

/* One direction of a connection: its key and the sequence of its next frame. */
typedef struct insello_sentido_t {
    unsigned char clave[UBCRIPTO_GCM_CLAVE];
    uint64_t secuencia;
} insello_sentido_t;

/* Seals n bytes (at most INSELLO_MAX_DATOS) into trama, INSELLO_TRAMA(n)
 * bytes, and moves to the next sequence; FALSO when the library fails. */
UBCOMP_API UBBOOL insello_sella(insello_sentido_t *sentido, const void *datos, size_t n, unsigned char *trama);

/* The length of data that a frame beginning with cabecera seals, when the
 * header is acceptable: the expected sequence and a length up to the limit. */
UBCOMP_API UBBOOL insello_lee_cabecera(const insello_sentido_t *sentido, const unsigned char cabecera[INSELLO_CABECERA],
                                       size_t *n);
/* Opens a whole frame (its header accepted, n its length) into datos (n
 * bytes) and moves to the next sequence; FALSO, with the sequence kept and
 * datos to be dropped, when the frame is not what the peer sealed. */
UBCOMP_API UBBOOL insello_abre(insello_sentido_t *sentido, const unsigned char *trama, size_t n, unsigned char *datos);

UB_END_C

#endif
