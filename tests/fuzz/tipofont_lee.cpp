// Stored font descriptions read from outside data (saved files, recordings).
//
// Every input is read through a memory handle, a memory handle with trapped
// reads on, a binary handle over a file and a text handle over the same file.
// The reader must:
// - give a description whose rotation lies in (-180, 180], whose face is not
//   empty, whose family and character set fit in a byte and whose "Symbol"
//   face has the symbol character set; or NULL, leaving no memory block behind;
// - give the same answer over memory and over a file of the same bytes;
// - under trapped reads, raise the trapped failure exactly when a read failed,
//   leaving nothing behind, and otherwise answer as without it;
// - read back what its writer stores of an accepted description, in binary and
//   in text form, consuming the whole record.
#include "fuzz_comun.h"
#include "registro_lee.h"

#include <vestrol/tipofont.h>

#include <companions/fichmem.h>
#include <companions/ubixsave.h>
#include <companions/ubixstr.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string grabado(const TipoFont_t *t)
{
    ubixsave_t *w = ubixsave_fichmem_para_escritura();
    tipofont_graba(t, w);
    VSTFUZZ_CHECK(ubixsave_hay_error(w) == FALSO, "writing to memory failed");
    fichmem_t *fm = ubixsave_cierra_fichmem_para_escritura(&w);
    std::string bytes(reinterpret_cast<const char *>(fichmem_datos(fm)), fichmem_tamanyo(fm));
    fichmem_destruye(&fm);
    return bytes;
}

ubulong ulong_en(const std::string &b, size_t p)
{
    return static_cast<ubulong>(static_cast<unsigned char>(b[p])) | static_cast<ubulong>(static_cast<unsigned char>(b[p + 1])) << 8
           | static_cast<ubulong>(static_cast<unsigned char>(b[p + 2])) << 16
           | static_cast<ubulong>(static_cast<unsigned char>(b[p + 3])) << 24;
}

bool es_symbol(const wchar_t *cara)
{
    const char *s = "symbol";
    for (; *cara != L'\0' && *s != '\0'; cara++, s++) {
        wchar_t c = (*cara >= L'A' && *cara <= L'Z') ? static_cast<wchar_t>(*cara - L'A' + L'a') : *cara;
        if (c != static_cast<wchar_t>(*s))
            return false;
    }
    return *cara == L'\0' && *s == '\0';
}

// What the reader's header promises of a description it accepted; the stored
// form of it, as text.
std::string comprueba(const TipoFont_t *t)
{
    const wchar_t *cara = tipofont_dame_nombre(t);
    VSTFUZZ_CHECK(cara != nullptr && cara[0] != L'\0', "an empty face");
    ublong giro = tipofont_giro_en_grados(t);
    VSTFUZZ_CHECK(giro > -180 && giro <= 180, "rotation " << giro);
    UBBOOL b[5] = {7, 7, 7, 7, 7};
    ubulong charset = 0;
    tipofont_dame_datos(t, nullptr, &b[0], &b[1], &b[2], &b[3], &b[4], nullptr, &charset);
    for (UBBOOL v : b)
        VSTFUZZ_CHECK(v == CIERTO || v == FALSO, "flag " << v);
    std::string bytes = grabado(t);
    VSTFUZZ_CHECK(bytes.size() >= 1 + 4 + 2 + 5 + 12 && bytes[0] == 1, "stored as " << vstfuzz::hex(bytes));
    ubulong familia = ulong_en(bytes, bytes.size() - 12);
    VSTFUZZ_CHECK(familia <= 0xFF, "family " << familia);
    VSTFUZZ_CHECK(charset <= 0xFF && ulong_en(bytes, bytes.size() - 4) == charset, "charset " << charset);
    if (es_symbol(cara))
        VSTFUZZ_CHECK(charset == 2, "a Symbol face with charset " << charset);
    return vstfuzz::hex(bytes);
}

// One record from h: its stored form as text, or "NULL" (leaving no block behind).
std::string lee_registro(ubixsave_t *h, bool con_ida_y_vuelta)
{
    size_t antes = vstfuzz::bloques();
    TipoFont_t *t = tipofont_lee(h);
    if (t == nullptr) {
        VSTFUZZ_CHECK(vstfuzz::bloques() == antes,
                      "a refused record left " << (long long)(vstfuzz::bloques() - antes) << " blocks behind");
        return "NULL";
    }
    std::string descripcion = comprueba(t);
    if (con_ida_y_vuelta)
        vstfuzz::compara_ida_y_vuelta([&](ubixsave_t *w) { tipofont_graba(t, w); }, descripcion, lee_registro);
    tipofont_destruye(&t);
    VSTFUZZ_CHECK(vstfuzz::bloques() == antes, "the description's destruction left blocks behind");
    return descripcion;
}

void prueba(const uint8_t *datos, size_t tamanyo)
{
    vstfuzz::prueba_registro(datos, tamanyo, lee_registro, "a description");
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
