// Stored steps of id-order paths read from outside data (recordings).
//
// Every input is read through a memory handle, a memory handle with trapped
// reads on, a binary handle over a file and a text handle over the same file.
// The reader must:
// - give a step whose id is not empty and whose order is below 100000; or
//   NULL, leaving no memory block behind;
// - give the same answer over memory and over a file of the same bytes;
// - under trapped reads, raise the trapped failure exactly when a read failed,
//   leaving nothing behind, and otherwise answer as without it;
// - read back what its writer stores of an accepted step, in binary and in
//   text form, consuming the whole record.
#include "fuzz_comun.h"
#include "registro_lee.h"

#include <vestrol/idorden.h>

#include <companions/fichmem.h>
#include <companions/ubixsave.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string grabado(const idorden_t *paso)
{
    ubixsave_t *w = ubixsave_fichmem_para_escritura();
    idorden_graba(paso, w);
    VSTFUZZ_CHECK(ubixsave_hay_error(w) == FALSO, "writing to memory failed");
    fichmem_t *fm = ubixsave_cierra_fichmem_para_escritura(&w);
    std::string bytes(reinterpret_cast<const char *>(fichmem_datos(fm)), fichmem_tamanyo(fm));
    fichmem_destruye(&fm);
    return bytes;
}

// What the reader promises of a step it accepted; the stored form of it, as text.
std::string comprueba(const idorden_t *paso)
{
    VSTFUZZ_CHECK(paso->id != nullptr && paso->id[0] != '\0', "an empty id");
    VSTFUZZ_CHECK(paso->orden < IDORDEN_ORDEN_MAXIMO, "order " << paso->orden);
    std::string bytes = grabado(paso);
    // The id is stored as Windows text, never longer than the narrow text.
    size_t longitud = 0;
    for (size_t i = 0; i < 4 && 1 + i < bytes.size(); i++)
        longitud |= static_cast<size_t>(static_cast<unsigned char>(bytes[1 + i])) << (8 * i);
    VSTFUZZ_CHECK(bytes.size() == 1 + 4 + longitud + 4 && bytes[0] == 0 && longitud >= 1
                      && longitud <= std::strlen(paso->id),
                  "stored as " << vstfuzz::hex(bytes));
    return vstfuzz::hex(bytes);
}

// One step from h: its stored form as text, or "NULL" (leaving no block behind).
std::string lee_registro(ubixsave_t *h, bool con_ida_y_vuelta)
{
    size_t antes = vstfuzz::bloques();
    idorden_t *paso = idorden_lee(h);
    if (paso == nullptr) {
        VSTFUZZ_CHECK(vstfuzz::bloques() == antes,
                      "a refused step left " << (long long)(vstfuzz::bloques() - antes) << " blocks behind");
        return "NULL";
    }
    std::string descripcion = comprueba(paso);
    if (con_ida_y_vuelta)
        vstfuzz::compara_ida_y_vuelta([&](ubixsave_t *w) { idorden_graba(paso, w); }, descripcion, lee_registro);
    idorden_destruye(&paso);
    VSTFUZZ_CHECK(vstfuzz::bloques() == antes, "the step's destruction left blocks behind");
    return descripcion;
}

void prueba(const uint8_t *datos, size_t tamanyo)
{
    vstfuzz::prueba_registro(datos, tamanyo, lee_registro, "a step");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    vstfuzz::carpeta();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamanyo)
{
    size_t descriptores = vstfuzz::descriptores_abiertos();
    prueba(datos, tamanyo);
    VSTFUZZ_CHECK(vstfuzz::descriptores_abiertos() == descriptores, "file descriptors left open");
    return 0;
}
