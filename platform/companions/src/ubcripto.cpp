// Cryptography over the platform's library: libcrypto's EVP interface on
// Linux, BCrypt on Windows (where HKDF is built over BCrypt's HMAC as RFC 5869
// defines it).
#include <companions/ubcripto.h>

#include <companions/ubassert.h>

#include <climits>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <windows.h>
#include <bcrypt.h>
#else
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>
#endif

namespace {

#define UBCOMP_LUGAR "ubcripto.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

// A valid address for an empty input: the libraries refuse NULL in places.
const unsigned char i_VACIO[1] = {0};

// Gives the libraries a non-NULL address for empty input. Its single zero byte also serves as the
// substitute key in ubcripto_hmac_sha256.
const unsigned char *i_bytes(const void *p, size_t n)
{
    return n == 0 || p == NULL ? i_VACIO : static_cast<const unsigned char *>(p);
}

#ifdef _WIN32

bool i_bien(NTSTATUS estado)
{
    // NTSTATUS is signed: success and informational codes are not negative, warnings and errors
    // are.
    return estado >= 0;
}

// Algorithm handles are opened once and kept for the process's life.
BCRYPT_ALG_HANDLE i_algoritmo(const wchar_t *nombre, ULONG opciones, bool gcm)
{
    BCRYPT_ALG_HANDLE alg = NULL;
    if (!i_bien(BCryptOpenAlgorithmProvider(&alg, nombre, NULL, opciones)))
        return NULL;
    // The chaining mode is set on the algorithm handle, so keys generated from it work in GCM
    // without further setup.
    if (gcm && !i_bien(BCryptSetProperty(alg, BCRYPT_CHAINING_MODE, (PUCHAR)BCRYPT_CHAIN_MODE_GCM,
                                         sizeof(BCRYPT_CHAIN_MODE_GCM), 0))) {
        BCryptCloseAlgorithmProvider(alg, 0);
        return NULL;
    }
    return alg;
}

BCRYPT_ALG_HANDLE i_hmac()
{
    // Initialised once, even with several threads arriving together. A failed opening is kept too:
    // later calls see NULL and fail without trying again.
    static BCRYPT_ALG_HANDLE alg = i_algoritmo(BCRYPT_SHA256_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG, false);
    return alg;
}

BCRYPT_ALG_HANDLE i_aes_gcm()
{
    static BCRYPT_ALG_HANDLE alg = i_algoritmo(BCRYPT_AES_ALGORITHM, 0, true);
    return alg;
}

// Encrypts (sellar) or decrypts with the tag checked.
bool i_gcm(bool sellar, const unsigned char *clave, const unsigned char *nonce, const void *adicional,
           size_t n_adicional, const unsigned char *entrada, size_t n, unsigned char *salida,
           unsigned char *etiqueta)
{
    BCRYPT_ALG_HANDLE alg = i_aes_gcm();
    // BCrypt takes lengths as ULONG, so larger sizes are refused before the casts below could
    // truncate them.
    if (alg == NULL || n > ULONG_MAX || n_adicional > ULONG_MAX)
        return false;
    BCRYPT_KEY_HANDLE k = NULL;
    if (!i_bien(BCryptGenerateSymmetricKey(alg, &k, NULL, 0, (PUCHAR)clave, UBCRIPTO_GCM_CLAVE, 0)))
        return false;
    BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info;
    BCRYPT_INIT_AUTH_MODE_INFO(info);
    info.pbNonce = (PUCHAR)nonce;
    info.cbNonce = UBCRIPTO_GCM_NONCE;
    info.pbAuthData = n_adicional > 0 ? (PUCHAR)adicional : NULL;
    info.cbAuthData = (ULONG)n_adicional;
    // Written by BCryptEncrypt and read by BCryptDecrypt, which fails if it does not match.
    info.pbTag = etiqueta;
    info.cbTag = UBCRIPTO_GCM_ETIQUETA;
    // An empty message still goes through the cipher, because its tag authenticates the additional
    // data.
    unsigned char vacio[1];
    PUCHAR in = n > 0 ? (PUCHAR)entrada : NULL;
    PUCHAR out = n > 0 ? salida : vacio;
    ULONG hecho = 0;
    NTSTATUS r = sellar ? BCryptEncrypt(k, in, (ULONG)n, &info, NULL, 0, out, (ULONG)n, &hecho, 0)
                        : BCryptDecrypt(k, in, (ULONG)n, &info, NULL, 0, out, (ULONG)n, &hecho, 0);
    BCryptDestroyKey(k);
    // GCM output is exactly as long as its input, so any other count is a failure.
    return i_bien(r) && hecho == n;
}

#else

// The libcrypto counterpart with the same contract. Each step runs only if the previous ones
// succeeded, and every path after the context is created reaches the single free at the end.
bool i_gcm(bool sellar, const unsigned char *clave, const unsigned char *nonce, const void *adicional,
           size_t n_adicional, const unsigned char *entrada, size_t n, unsigned char *salida,
           unsigned char *etiqueta)
{
    // The EVP calls take int lengths.
    if (n > INT_MAX || n_adicional > INT_MAX)
        return false;
    EVP_CIPHER_CTX *c = EVP_CIPHER_CTX_new();
    if (c == NULL)
        return false;
    int largo = 0;
    bool ok = (sellar ? EVP_EncryptInit_ex(c, EVP_aes_256_gcm(), NULL, NULL, NULL)
                      : EVP_DecryptInit_ex(c, EVP_aes_256_gcm(), NULL, NULL, NULL)) == 1;
    // The nonce length has to be set between choosing the cipher and supplying the nonce, which is
    // why initialisation is split into two calls.
    ok = ok && EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_SET_IVLEN, UBCRIPTO_GCM_NONCE, NULL) == 1;
    ok = ok && (sellar ? EVP_EncryptInit_ex(c, NULL, NULL, clave, nonce)
                       : EVP_DecryptInit_ex(c, NULL, NULL, clave, nonce)) == 1;
    // A NULL output tells EVP that these bytes are authenticated but not encrypted. They must go
    // in before the message.
    if (ok && n_adicional > 0)
        ok = (sellar ? EVP_EncryptUpdate(c, NULL, &largo, i_bytes(adicional, n_adicional), (int)n_adicional)
                     : EVP_DecryptUpdate(c, NULL, &largo, i_bytes(adicional, n_adicional), (int)n_adicional)) == 1;
    int hecho = 0;
    if (ok && n > 0) {
        ok = (sellar ? EVP_EncryptUpdate(c, salida, &largo, entrada, (int)n)
                     : EVP_DecryptUpdate(c, salida, &largo, entrada, (int)n)) == 1;
        hecho = largo;
    }
    unsigned char resto[16];
    if (ok && sellar) {
        // GCM adds no padding, so the final call contributes no bytes and the total must equal n.
        // The tag can be read only after it.
        ok = EVP_EncryptFinal_ex(c, resto, &largo) == 1 && hecho + largo == (int)n;
        ok = ok && EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_GET_TAG, UBCRIPTO_GCM_ETIQUETA, etiqueta) == 1;
    } else if (ok) {
        // The expected tag must be in place before the final call, which compares it. Decrypted
        // bytes are already in salida by then, so they count only if this function returns true.
        ok = EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_SET_TAG, UBCRIPTO_GCM_ETIQUETA, etiqueta) == 1;
        ok = ok && EVP_DecryptFinal_ex(c, resto, &largo) == 1 && hecho + largo == (int)n;
    }
    EVP_CIPHER_CTX_free(c);
    return ok;
}

#endif

} // namespace

// On FALSO the buffer may be partly filled, so none of it should be used.
UBBOOL ubcripto_azar(void *bytes, size_t n)
{
    ubcomp_assert(bytes != NULL || n == 0);
    unsigned char *p = static_cast<unsigned char *>(bytes);
    while (n > 0) {
        // Pieces keep the length within the int and ULONG parameters: 150000 bytes are filled as
        // 65536, 65536 and 18928.
        size_t trozo = n > 65536 ? 65536 : n;
#ifdef _WIN32
        if (!i_bien(BCryptGenRandom(NULL, p, (ULONG)trozo, BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
            return FALSO;
#else
        if (RAND_bytes(p, (int)trozo) != 1)
            return FALSO;
#endif
        p += trozo;
        n -= trozo;
    }
    return CIERTO;
}

UBBOOL ubcripto_hmac_sha256(const void *clave, size_t n_clave, const void *datos, size_t n,
                            unsigned char resumen[UBCRIPTO_SHA256_BYTES])
{
    ubcomp_assert(resumen != NULL);
    /* An empty key is the same HMAC key as one zero byte (keys are padded
     * with zeros), which both libraries accept. */
    const unsigned char *k = i_bytes(clave, n_clave);
    // Counts the substitute zero byte when the key is empty, in step with i_bytes.
    size_t nk = n_clave > 0 ? n_clave : 1;
#ifdef _WIN32
    BCRYPT_ALG_HANDLE alg = i_hmac();
    if (alg == NULL || nk > ULONG_MAX || n > ULONG_MAX)
        return FALSO;
    BCRYPT_HASH_HANDLE h = NULL;
    if (!i_bien(BCryptCreateHash(alg, &h, NULL, 0, (PUCHAR)k, (ULONG)nk, 0)))
        return FALSO;
    // With no data the hash is still finished, giving the HMAC of an empty message.
    bool ok = (n == 0 || i_bien(BCryptHashData(h, (PUCHAR)datos, (ULONG)n, 0)))
              && i_bien(BCryptFinishHash(h, resumen, UBCRIPTO_SHA256_BYTES, 0));
    BCryptDestroyHash(h);
    return ok ? CIERTO : FALSO;
#else
    // Only the key length is an int in HMAC; the data length is passed as size_t.
    if (nk > INT_MAX)
        return FALSO;
    unsigned int largo = 0;
    if (HMAC(EVP_sha256(), k, (int)nk, i_bytes(datos, n), n, resumen, &largo) == NULL
        || largo != UBCRIPTO_SHA256_BYTES)
        return FALSO;
    return CIERTO;
#endif
}

UBBOOL ubcripto_hkdf_sha256(const void *clave, size_t n_clave, const void *sal, size_t n_sal, const void *info,
                            size_t n_info, unsigned char *salida, size_t n_salida)
{
    ubcomp_assert(salida != NULL || n_salida == 0);
    // HKDF numbers its blocks with one byte starting at 1, so it can give at most 255 * 32 = 8160
    // bytes.
    if (n_salida > 255 * UBCRIPTO_SHA256_BYTES)
        return FALSO;
    if (n_salida == 0)
        return CIERTO;
#ifdef _WIN32
    // Extract: the pseudorandom key is the HMAC of the input key under the salt.
    unsigned char prk[UBCRIPTO_SHA256_BYTES];
    // The salt takes the place of the HMAC key and the input key that of the message. An empty
    // salt becomes one zero byte, equivalent to the zero-filled salt HKDF prescribes.
    if (ubcripto_hmac_sha256(sal, n_sal, clave, n_clave, prk) == FALSO)
        return FALSO;
    // Expand: T(i) = HMAC(prk, T(i-1) | info | i).
    std::string bloque;
    unsigned char t[UBCRIPTO_SHA256_BYTES];
    size_t hecho = 0;
    bool ok = true;
    // For 42 bytes, the first round copies 32 and the second the remaining 10. The previous block
    // is empty in the first round. The limit above ends the loop before a wrapped counter could be
    // used.
    for (unsigned char i = 1; ok && hecho < n_salida; i++) {
        std::string mensaje = bloque;
        mensaje.append(reinterpret_cast<const char *>(i_bytes(info, n_info)), n_info);
        mensaje += (char)i;
        ok = ubcripto_hmac_sha256(prk, sizeof prk, mensaje.data(), mensaje.size(), t) == CIERTO;
        size_t trozo = n_salida - hecho < sizeof t ? n_salida - hecho : sizeof t;
        std::memcpy(salida + hecho, t, trozo);
        hecho += trozo;
        bloque.assign(reinterpret_cast<const char *>(t), sizeof t);
    }
    // SecureZeroMemory is used because an ordinary clearing of buffers that are not read again may
    // be optimised away.
    SecureZeroMemory(prk, sizeof prk);
    SecureZeroMemory(t, sizeof t);
    return ok ? CIERTO : FALSO;
#else
    EVP_PKEY_CTX *c = EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, NULL);
    if (c == NULL)
        return FALSO;
    // Checked before the casts to int further down.
    bool ok = n_clave <= INT_MAX && n_sal <= INT_MAX && n_info <= INT_MAX;
    ok = ok && EVP_PKEY_derive_init(c) > 0;
    ok = ok && EVP_PKEY_CTX_set_hkdf_md(c, EVP_sha256()) > 0;
    // Leaving the salt out makes the library use its zero-filled default, matching the Windows
    // branch.
    if (ok && n_sal > 0)
        ok = EVP_PKEY_CTX_set1_hkdf_salt(c, i_bytes(sal, n_sal), (int)n_sal) > 0;
    ok = ok && EVP_PKEY_CTX_set1_hkdf_key(c, i_bytes(clave, n_clave), (int)n_clave) > 0;
    if (ok && n_info > 0)
        ok = EVP_PKEY_CTX_add1_hkdf_info(c, i_bytes(info, n_info), (int)n_info) > 0;
    // Goes in as the room available and comes back as the bytes written.
    size_t largo = n_salida;
    ok = ok && EVP_PKEY_derive(c, salida, &largo) > 0 && largo == n_salida;
    EVP_PKEY_CTX_free(c);
    return ok ? CIERTO : FALSO;
#endif
}

// The tag is returned apart from the encrypted text, which needs n bytes. A nonce must not be used
// twice with the same key, or GCM loses its protection; this function does not check that.
UBBOOL ubcripto_gcm_sella(const unsigned char clave[UBCRIPTO_GCM_CLAVE], const unsigned char nonce[UBCRIPTO_GCM_NONCE],
                          const void *adicional, size_t n_adicional, const void *claro, size_t n,
                          unsigned char *cifrado, unsigned char etiqueta[UBCRIPTO_GCM_ETIQUETA])
{
    ubcomp_assert(clave != NULL && nonce != NULL && etiqueta != NULL);
    ubcomp_assert((claro != NULL && cifrado != NULL) || n == 0);
    return i_gcm(true, clave, nonce, adicional, n_adicional, static_cast<const unsigned char *>(claro), n, cifrado,
                 etiqueta)
               ? CIERTO
               : FALSO;
}

// CIERTO means that the text, the additional data and the tag all agree under this key and nonce.
// On FALSO, claro must be ignored.
UBBOOL ubcripto_gcm_abre(const unsigned char clave[UBCRIPTO_GCM_CLAVE], const unsigned char nonce[UBCRIPTO_GCM_NONCE],
                         const void *adicional, size_t n_adicional, const unsigned char *cifrado, size_t n,
                         const unsigned char etiqueta[UBCRIPTO_GCM_ETIQUETA], unsigned char *claro)
{
    ubcomp_assert(clave != NULL && nonce != NULL && etiqueta != NULL);
    ubcomp_assert((claro != NULL && cifrado != NULL) || n == 0);
    // i_gcm takes a writable tag because sealing fills it in, so the caller's const tag is copied.
    unsigned char copia[UBCRIPTO_GCM_ETIQUETA];
    std::memcpy(copia, etiqueta, sizeof copia);
    return i_gcm(false, clave, nonce, adicional, n_adicional, cifrado, n, claro, copia) ? CIERTO : FALSO;
}

// Compares without stopping at the first difference, so the time taken does not reveal how many
// leading bytes match. Two empty inputs are equal, even with NULL pointers.
UBBOOL ubcripto_iguales(const void *a, const void *b, size_t n)
{
    ubcomp_assert((a != NULL && b != NULL) || n == 0);
    if (n == 0)
        return CIERTO;
#ifdef _WIN32
    const unsigned char *x = static_cast<const unsigned char *>(a);
    const unsigned char *y = static_cast<const unsigned char *>(b);
    // Gathers the differing bits of every byte and is tested once at the end. Being volatile, it
    // keeps the loop from being shortened to an early exit.
    volatile unsigned char diferencia = 0;
    for (size_t i = 0; i < n; i++)
        diferencia = (unsigned char)(diferencia | (x[i] ^ y[i]));
    return diferencia == 0 ? CIERTO : FALSO;
#else
    return CRYPTO_memcmp(a, b, n) == 0 ? CIERTO : FALSO;
#endif
}
