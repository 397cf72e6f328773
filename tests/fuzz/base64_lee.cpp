// Base64 decoding of outside text. The decoder must refuse or give bytes whose
// encoding is the text itself (the accepted form is unique), leaving nothing
// behind; and any bytes must encode to a text that decodes back to them.
#include "fuzz_comun.h"

#include <companions/base64.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamanyo)
{
    size_t antes = vstfuzz::bloques();
    // The text ends at the first zero byte, as a C text does.
    std::string texto(reinterpret_cast<const char *>(datos), tamanyo);
    texto = texto.c_str();
    size_t n = 99;
    void *bytes = ubixstrhex_nousar_cadena_Base64_a_buffer(texto.c_str(), &n);
    if (bytes == nullptr) {
        VSTFUZZ_CHECK(n == 0, "refused with a count");
    } else {
        char *otra = ubixstrhex_nousar_buffer_a_cadena_Base64(bytes, n);
        VSTFUZZ_CHECK(std::string(otra) == texto, "accepted " << texto << " but encodes as " << otra);
        ubixstr_destruye(&otra);
        spy_free(bytes);
    }
    char *codificado = ubixstrhex_nousar_buffer_a_cadena_Base64(datos, tamanyo);
    void *vuelta = ubixstrhex_nousar_cadena_Base64_a_buffer(codificado, &n);
    VSTFUZZ_CHECK(vuelta != nullptr && n == tamanyo && std::string(static_cast<char *>(vuelta), n)
                      == std::string(reinterpret_cast<const char *>(datos), tamanyo),
                  "round trip of " << vstfuzz::hex(datos, tamanyo));
    spy_free(vuelta);
    ubixstr_destruye(&codificado);
    VSTFUZZ_CHECK(vstfuzz::bloques() == antes, "memory blocks left");
    return 0;
}
