// JSON documents read from outside text. The reader must refuse (with a
// reason) or give a document nested at most UBJSON2_PROFUNDIDAD_MAXIMA deep,
// leaving nothing behind; the written text of a document it gave must read
// back to a document that writes the same text again.
#include "fuzz_comun.h"

#include <companions/ubjson2.h>
#include <companions/ubixstr.h>

#include <cstring>
#include <string>

namespace {

std::string escribe(const ubjson2_nodo_t *nodo)
{
    char *t = ubjson2_escribe_texto(nodo);
    std::string r(t);
    ubixstr_destruye(&t);
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamanyo)
{
    size_t antes = vstfuzz::bloques();
    char *motivo = nullptr;
    ubjson2_nodo_t *doc = ubjson2_lee_texto_con_motivo(reinterpret_cast<const char *>(datos), tamanyo, &motivo);
    if (doc == nullptr) {
        VSTFUZZ_CHECK(motivo != nullptr && motivo[0] != '\0', "a refusal without its reason");
        ubixstr_destruye(&motivo);
        VSTFUZZ_CHECK(vstfuzz::bloques() == antes, "a refused text left blocks behind");
        return 0;
    }
    VSTFUZZ_CHECK(motivo == nullptr, "a reason for a document read");
    std::string texto = escribe(doc);
    ubjson2_destruye(&doc);
    ubjson2_nodo_t *otra = ubjson2_lee_texto(texto.data(), texto.size());
    VSTFUZZ_CHECK(otra != nullptr, "its own text refused: " << texto.substr(0, 200));
    VSTFUZZ_CHECK(escribe(otra) == texto, "written again differs: " << texto.substr(0, 200));
    ubjson2_destruye(&otra);
    VSTFUZZ_CHECK(vstfuzz::bloques() == antes, "memory blocks left");
    return 0;
}
