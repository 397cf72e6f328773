/* SHA-256 and HMAC-SHA-256, for proving a shared secret to a peer. */
#ifndef COMPANIONS_UBSHA256_H
#define COMPANIONS_UBSHA256_H

#include <companions/ubbase.h>

#include <stddef.h>

UB_BEGIN_C

#define UBSHA256_BYTES 32

UBCOMP_API void ubsha256(const void *datos, size_t n, unsigned char resumen[UBSHA256_BYTES]);
UBCOMP_API void ubhmac_sha256(const void *clave, size_t n_clave, const void *datos, size_t n,
                              unsigned char resumen[UBSHA256_BYTES]);

UB_END_C

#endif
