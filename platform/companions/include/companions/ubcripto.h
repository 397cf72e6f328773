/* Cryptography from the platform's library (libcrypto on Linux, BCrypt on
 * Windows): random bytes from the system's generator, HMAC-SHA-256,
 * HKDF-SHA-256 (RFC 5869) and AES-256-GCM with a 96-bit nonce and a 128-bit
 * tag. Every function answers FALSO when the library fails; nothing is
 * computed by code of our own. */
#ifndef COMPANIONS_UBCRIPTO_H
#define COMPANIONS_UBCRIPTO_H

#include <companions/ubbase.h>

#include <stddef.h>

UB_BEGIN_C

#define UBCRIPTO_SHA256_BYTES 32
#define UBCRIPTO_GCM_CLAVE 32
#define UBCRIPTO_GCM_NONCE 12
#define UBCRIPTO_GCM_ETIQUETA 16

/* n bytes from the system's random generator. */
UBCOMP_API UBBOOL ubcripto_azar(void *bytes, size_t n);

UBCOMP_API UBBOOL ubcripto_hmac_sha256(const void *clave, size_t n_clave, const void *datos, size_t n,
                                      unsigned char resumen[UBCRIPTO_SHA256_BYTES]);

/* n_salida (at most 255 * 32) bytes of key material from clave (the input
 * key), sal (may be empty) and info. */
UBCOMP_API UBBOOL ubcripto_hkdf_sha256(const void *clave, size_t n_clave, const void *sal, size_t n_sal,
                                      const void *info, size_t n_info, unsigned char *salida, size_t n_salida);

/* Seals n bytes of claro into cifrado (n bytes) and etiqueta, over the
 * additional data adicional (not encrypted, authenticated). A nonce is used
 * once per key. */
UBCOMP_API UBBOOL ubcripto_gcm_sella(const unsigned char clave[UBCRIPTO_GCM_CLAVE],
                                    const unsigned char nonce[UBCRIPTO_GCM_NONCE], const void *adicional,
                                    size_t n_adicional, const void *claro, size_t n, unsigned char *cifrado,
                                    unsigned char etiqueta[UBCRIPTO_GCM_ETIQUETA]);
/* Opens what ubcripto_gcm_sella sealed: FALSO, with claro left undefined, when
 * the key, nonce, additional data, bytes or tag differ from the sealing. */
UBCOMP_API UBBOOL ubcripto_gcm_abre(const unsigned char clave[UBCRIPTO_GCM_CLAVE],
                                   const unsigned char nonce[UBCRIPTO_GCM_NONCE], const void *adicional,
                                   size_t n_adicional, const unsigned char *cifrado, size_t n,
                                   const unsigned char etiqueta[UBCRIPTO_GCM_ETIQUETA], unsigned char *claro);

/* Compares n bytes in a time that does not depend on where they differ. */
UBCOMP_API UBBOOL ubcripto_iguales(const void *a, const void *b, size_t n);

UB_END_C

#endif
