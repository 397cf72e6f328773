// Base64 encoder and strict decoder.
#include <companions/base64.h>
#include <companions/ubassert.h>
#include <companions/ubixspy.h>

#include <cstring>

#define UBCOMP_LUGAR "base64.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

// Indexed by a 6-bit value from 0 to 63; i_valor is its inverse, and the two must agree.
static const char i_ALFABETO[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of a character of the alphabet, -1 for any other.
static int i_valor(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

char *ubixstrhex_nousar_buffer_a_cadena_Base64(const void *datos, size_t num_bytes)
{
    ubcomp_assert(datos != NULL || num_bytes == 0);
    // Keeps the length computed below, with its terminator, from overflowing size_t.
    ubcomp_assert(num_bytes / 3 < (SIZE_MAX - 8) / 4);
    const unsigned char *b = static_cast<const unsigned char *>(datos);
    // Every group of up to three bytes takes four characters: 3 bytes give 4, and 4 bytes give 8.
    size_t longitud = (num_bytes + 2) / 3 * 4;
    char *texto = static_cast<char *>(ubixspy_nousar_malloc(longitud + 1));
    size_t j = 0;
    size_t i = 0;
    for (; i + 3 <= num_bytes; i += 3) {
        // Three bytes form 24 bits, read as four 6-bit indices: "Man" is 0x4D616E, that is 19, 22,
        // 5 and 46, written "TWFu".
        unsigned long v = (unsigned long)b[i] << 16 | (unsigned long)b[i + 1] << 8 | b[i + 2];
        texto[j++] = i_ALFABETO[(v >> 18) & 63];
        texto[j++] = i_ALFABETO[(v >> 12) & 63];
        texto[j++] = i_ALFABETO[(v >> 6) & 63];
        texto[j++] = i_ALFABETO[v & 63];
    }
    size_t resto = num_bytes - i;
    // Missing bytes count as zero bits and "=" fills the group: "M" gives "TQ==" and "Ma" gives
    // "TWE=".
    if (resto > 0) {
        unsigned long v = (unsigned long)b[i] << 16;
        if (resto == 2)
            v |= (unsigned long)b[i + 1] << 8;
        texto[j++] = i_ALFABETO[(v >> 18) & 63];
        texto[j++] = i_ALFABETO[(v >> 12) & 63];
        texto[j++] = resto == 2 ? i_ALFABETO[(v >> 6) & 63] : '=';
        texto[j++] = '=';
    }
    texto[j] = '\0';
    return texto;
}

void *ubixstrhex_nousar_cadena_Base64_a_buffer(const char *texto, size_t *num_bytes)
{
    ubcomp_assert(texto != NULL);
    ubcomp_assert(num_bytes != NULL);
    *num_bytes = 0;
    size_t longitud = std::strlen(texto);
    // Unpadded text is refused. *num_bytes is already 0, so every failure leaves it so.
    if (longitud % 4 != 0)
        return NULL;
    size_t relleno = 0;
    if (longitud > 0 && texto[longitud - 1] == '=')
        relleno = (longitud > 1 && texto[longitud - 2] == '=') ? 2 : 1;
    // Each "=" stands for one byte less: "TQ==" gives 4 / 4 * 3 - 2 = 1.
    size_t total = longitud / 4 * 3 - relleno;
    unsigned char *bytes = static_cast<unsigned char *>(ubixspy_nousar_malloc(total));
    size_t j = 0;
    for (size_t i = 0; i < longitud; i += 4) {
        bool ultimo = i + 4 == longitud;
        // Only the closing padding is exempt from the alphabet check; "=" anywhere else gets -1
        // from i_valor and fails.
        size_t validos = ultimo ? 4 - relleno : 4;
        unsigned long v = 0;
        for (size_t k = 0; k < 4; k++) {
            int d = 0;
            if (k < validos) {
                d = i_valor(static_cast<unsigned char>(texto[i + k]));
                if (d < 0) {
                    spy_free(bytes);
                    return NULL;
                }
            }
            v = v << 6 | static_cast<unsigned long>(d);
        }
        // Bits beyond the last byte must be zero.
        if ((relleno == 1 && ultimo && (v & 0xFF) != 0) || (relleno == 2 && ultimo && (v & 0xFFFF) != 0)) {
            // For example, "TR==" gives 0x4D1000, whose low 16 bits aren't zero, so it is refused
            // and "TQ==" stays the only spelling of "M".
            spy_free(bytes);
            return NULL;
        }
        bytes[j++] = static_cast<unsigned char>(v >> 16);
        // Two, three or four valid characters yield one, two or three bytes.
        if (validos > 2)
            bytes[j++] = static_cast<unsigned char>(v >> 8);
        if (validos > 3)
            bytes[j++] = static_cast<unsigned char>(v);
    }
    ubcomp_assert(j == total);
    *num_bytes = total;
    return bytes;
}
