// One stored record read the ways every record reader of the serialisation
// companion must agree on: from a memory handle, from a memory handle with
// trapped reads on, and from a binary or text file. The target supplies the
// reading of its record as a description ("NULL" when refused).
#pragma once

#include <companions/ubixsave.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace vstfuzz {

// Reads one record from h and describes it; with con_ida_y_vuelta it also
// checks that what its writer stores reads back the same.
typedef std::string (*LeeRegistro)(ubixsave_t *h, bool con_ida_y_vuelta);

struct Lectura {
    std::string resultado; // "NULL" when refused
    bool error = false;    // the handle's sticky error afterwards
};

// What the record's writer stores (graba writes the record read before)
// reads back as esperado, with nothing left over, from a memory handle and
// from both text styles.
void compara_ida_y_vuelta(const std::function<void(ubixsave_t *)> &graba, const std::string &esperado,
                          LeeRegistro lee);

// From a memory handle, with the write-and-read-back check.
Lectura lee_registro_de_memoria(const uint8_t *datos, size_t tamanyo, LeeRegistro lee);
// From a memory handle with trapped reads on: the trapped failure comes
// exactly when the plain read failed and leaves nothing behind; otherwise the
// record reads as it did.
void compara_registro_trapado(const uint8_t *datos, size_t tamanyo, const Lectura &sin_trampa, LeeRegistro lee);
// From the start of a binary or text file (the text read checks the round trip too).
Lectura lee_registro_de_fichero(FILE *f, bool texto, LeeRegistro lee);

// The whole check of one input: read from memory (with the round trip),
// under trapped reads, and from a binary and a text file of the same bytes,
// which agree; no memory block is left behind. que names the record in
// messages ("a step"). Answers the memory reading; *ruta, when given,
// receives the file holding the bytes.
Lectura prueba_registro(const uint8_t *datos, size_t tamanyo, LeeRegistro lee, const char *que,
                        std::string *ruta = nullptr);

} // namespace vstfuzz
