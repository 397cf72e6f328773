// The column order file of lists read from outside data.
//
// The input is:
//   byte 0   the number of columns of the list (0 to 255), the cap of the
//            entries read;
//   the rest the file's contents.
// The contents are read through a text handle over a file. The reader must:
// - accept exactly a file whose version reads as 1 and whose first
//   min(count, cap) entries read well, giving as many ids as visibility
//   flags, no more than the cap, every id a text;
// - refuse anything else leaving its outputs empty and no memory block behind;
// - close nothing it did not open and leave no file descriptor open;
// - read back what its writer stores of the entries it accepted.
#include "fuzz_comun.h"

#include <vestrol/lstord.h>

#include <companions/arr.h>
#include <companions/ubixio.h>
#include <companions/ubixsave.h>
#include <companions/ubixstr.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Entradas {
    std::vector<std::string> ids;
    std::vector<UBBOOL> visibles;
    bool aceptado = false;
};

Entradas lee(const std::filesystem::path &ruta, ubulong tope)
{
    Entradas e;
    FILE *f = f_lc_fopen(ruta.string().c_str(), "rb", "fuzz", __LINE__);
    VSTFUZZ_CHECK(f != nullptr, "cannot open " << ruta);
    ubixsave_t *h = ubixsave_registra_txt(f, FALSO);
    size_t antes = vstfuzz::bloques();
    ArrCadena *ids = nullptr;
    ArrBool *visibles = nullptr;
    UBBOOL aceptado = lstord_lee_entradas(h, tope, &ids, &visibles);
    if (aceptado == FALSO) {
        VSTFUZZ_CHECK(ids == nullptr && visibles == nullptr, "a refused file gave arrays");
        VSTFUZZ_CHECK(vstfuzz::bloques() == antes, "a refused file left blocks behind");
    } else {
        VSTFUZZ_CHECK(ids != nullptr && visibles != nullptr, "an accepted file without arrays");
        VSTFUZZ_CHECK(arr_NumElemsCadena(ids) == arr_NumElemsBool(visibles), "ids and flags differ in number");
        VSTFUZZ_CHECK(arr_NumElemsCadena(ids) <= tope, arr_NumElemsCadena(ids) << " entries above the cap " << tope);
        for (ubulong i = 0; i < arr_NumElemsCadena(ids); i++) {
            VSTFUZZ_CHECK(arr_GetCadena(ids, i) != nullptr, "an absent id");
            UBBOOL v = arr_GetBool(visibles, i);
            VSTFUZZ_CHECK(v == CIERTO || v == FALSO, "a flag " << v);
            e.ids.push_back(arr_GetCadena(ids, i));
            e.visibles.push_back(v);
        }
        arr_DestruyeCadena(&ids);
        arr_DestruyeBool(&visibles);
        e.aceptado = true;
    }
    ubixsave_libera(&h);
    lc_fclose(&f);
    return e;
}

void prueba(const uint8_t *datos, size_t tamanyo)
{
    if (tamanyo == 0)
        return;
    ubulong tope = datos[0];
    std::filesystem::path ruta = vstfuzz::carpeta() / "entrada.cfg";
    vstfuzz::escribe_fichero(ruta, datos + 1, tamanyo - 1);
    size_t bloques = vstfuzz::bloques();
    Entradas e = lee(ruta, tope);
    VSTFUZZ_CHECK(vstfuzz::bloques() == bloques, "the read left blocks behind");
    if (!e.aceptado)
        return;

    // What the writer stores of the entries reads back the same.
    FILE *f = f_lc_fopen(ruta.string().c_str(), "wb", "fuzz", __LINE__);
    VSTFUZZ_CHECK(f != nullptr, "cannot write " << ruta);
    ubixsave_t *w = ubixsave_registra_txt(f, FALSO);
    ubixsave_graba_ushort(LSTORD_VERSION, w);
    ubixsave_graba_ulong(static_cast<ubulong>(e.ids.size()), w);
    for (size_t i = 0; i < e.ids.size(); i++) {
        ubixsave_graba_cadena(e.ids[i].c_str(), w);
        ubixsave_graba_bool(e.visibles[i], w);
    }
    ubixsave_libera(&w);
    lc_fclose(&f);
    Entradas vuelta = lee(ruta, static_cast<ubulong>(e.ids.size()));
    VSTFUZZ_CHECK(vuelta.aceptado, "the written entries were refused");
    VSTFUZZ_CHECK(vuelta.ids == e.ids && vuelta.visibles == e.visibles, "the written entries read back otherwise");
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
