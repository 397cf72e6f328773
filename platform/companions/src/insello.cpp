// Sealed frames over AES-256-GCM.
#include <companions/insello.h>

#include <companions/ubassert.h>

#include <cstring>

namespace {

// Seals and opens numbered frames made of a header, the encrypted data and an authentication tag.
// Each direction has its own key and counter in insello_sentido_t, and both ends must process
// frames in the same order, because the counter supplies the nonce and the expected number. A
// reader first passes the header to insello_lee_cabecera to learn the length, then the whole frame
// to insello_abre.
#define UBCOMP_LUGAR "insello.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

// Lowest byte first: 258 in 4 bytes is 2, 1, 0, 0. i_toma reads it back from the last byte down.
void i_pon(unsigned char *p, uint64_t valor, int bytes)
{
    for (int i = 0; i < bytes; i++)
        p[i] = (unsigned char)(valor >> (8 * i));
}

uint64_t i_toma(const unsigned char *p, int bytes)
{
    uint64_t valor = 0;
    for (int i = bytes - 1; i >= 0; i--)
        valor = valor << 8 | p[i];
    return valor;
}

void i_nonce(uint64_t secuencia, unsigned char nonce[UBCRIPTO_GCM_NONCE])
{
    std::memset(nonce, 0, 4);
    i_pon(nonce + 4, secuencia, 8);
}

} // namespace

UBBOOL insello_sella(insello_sentido_t *sentido, const void *datos, size_t n, unsigned char *trama)
{
    ubcomp_assert(sentido != NULL && trama != NULL);
    ubcomp_assert(n <= INSELLO_MAX_DATOS);
    ubcomp_assert(datos != NULL || n == 0);
    // Stopping here keeps the counter from wrapping to 0 and repeating a nonce under the same key.
    if (sentido->secuencia == UINT64_MAX)
        return FALSO;
    i_pon(trama, n, 4);
    i_pon(trama + 4, sentido->secuencia, 8);
    unsigned char nonce[UBCRIPTO_GCM_NONCE];
    i_nonce(sentido->secuencia, nonce);
    // The header goes in as additional data: readable on the wire, but covered by the tag.
    if (ubcripto_gcm_sella(sentido->clave, nonce, trama, INSELLO_CABECERA, datos, n, trama + INSELLO_CABECERA,
                           trama + INSELLO_CABECERA + n) == FALSO)
        return FALSO;
    sentido->secuencia++;
    return CIERTO;
}

// The length is not yet authenticated at this point, so its limit is checked before a caller sizes
// a buffer with it. On failure n is left as it was.
UBBOOL insello_lee_cabecera(const insello_sentido_t *sentido, const unsigned char cabecera[INSELLO_CABECERA], size_t *n)
{
    ubcomp_assert(sentido != NULL && cabecera != NULL && n != NULL);
    uint64_t largo = i_toma(cabecera, 4);
    if (largo > INSELLO_MAX_DATOS || i_toma(cabecera + 4, 8) != sentido->secuencia)
        return FALSO;
    *n = (size_t)largo;
    return CIERTO;
}

UBBOOL insello_abre(insello_sentido_t *sentido, const unsigned char *trama, size_t n, unsigned char *datos)
{
    ubcomp_assert(sentido != NULL && trama != NULL);
    ubcomp_assert(datos != NULL || n == 0);
    size_t largo = 0;
    // A repeated, skipped or reordered frame carries the wrong number and is refused before
    // decryption.
    if (insello_lee_cabecera(sentido, trama, &largo) == FALSO || largo != n)
        return FALSO;
    unsigned char nonce[UBCRIPTO_GCM_NONCE];
    i_nonce(sentido->secuencia, nonce);
    if (ubcripto_gcm_abre(sentido->clave, nonce, trama, INSELLO_CABECERA, trama + INSELLO_CABECERA, n, trama + INSELLO_CABECERA + n,
                          datos) == FALSO)
        return FALSO;
    // The counter moves only after the tag has been accepted.
    sentido->secuencia++;
    return CIERTO;
}
