// Memory with live-block counting: a header before each block keeps its size.
#include <companions/ubixspy.h>

#include <companions/ubassert.h>

#include <atomic>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

// Hands out heap blocks that carry a hidden header just before the address the caller sees, so
// release and resize can step back to it, check its signature and find the size. Allocation,
// resize and release also keep two atomic counters in step with the blocks still in use. A block
// from here has to come back through these functions, because its address lies inside the real
// allocation and plain free would not accept it. On top of this, ubixspy_parametro packs a list of
// values into one such block and ubixspy_parametro_lee copies one of them out by index.
#define UBCOMP_LUGAR "ubixspy.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

namespace {

const uint64_t i_FIRMA_VIVO = 0x5B1D5B1D0B10C0DEull;
const uint64_t i_FIRMA_LIBRE = 0xDEADB10CDEADB10Cull;
const uint32_t i_FIRMA_PARAMETRO = 0x9A2A3E70u;

// Keeps the user's area aligned for any type.
struct alignas(alignof(std::max_align_t)) i_cabecera_t {
    // Bytes the caller asked for, without this header; the byte counter uses the same measure.
    size_t size;
    uint64_t firma;
};

// Start of a packed block: the count and the sizes of the values follow.
struct i_cabecera_parametro_t {
    uint32_t firma;
    uint32_t cuantos;
};

const size_t i_ALINEACION = alignof(std::max_align_t);

// The two counters are updated one after the other, so a reader on another thread can see a block
// counted before its bytes are.
std::atomic<size_t> s_bloques_vivos{0};
std::atomic<size_t> s_bytes_vivos{0};

i_cabecera_t *i_cabecera(void *bloque)
{
    i_cabecera_t *cabecera = static_cast<i_cabecera_t *>(bloque) - 1;
    ubcomp_assert(cabecera->firma == i_FIRMA_VIVO);
    return cabecera;
}

void i_libera(void *bloque)
{
    if (bloque == nullptr)
        return;
    i_cabecera_t *cabecera = i_cabecera(bloque);
    // Changed before the memory goes back, so the header no longer reads as a live block.
    cabecera->firma = i_FIRMA_LIBRE;
    s_bloques_vivos.fetch_sub(1);
    s_bytes_vivos.fetch_sub(cabecera->size);
    std::free(cabecera);
}

// Rounds up to a multiple of the alignment. With an alignment of 16, 17 gives 32, while 16 and 0
// stay as they are.
size_t i_alinea(size_t n)
{
    return (n + i_ALINEACION - 1) / i_ALINEACION * i_ALINEACION;
}

size_t i_inicio_valores(uint32_t cuantos)
{
    // With an 8-byte size_t and an alignment of 16, two values need 8 + 16 = 24 bytes, so the
    // first value starts at 32.
    return i_alinea(sizeof(i_cabecera_parametro_t) + cuantos * sizeof(size_t));
}

} // namespace

void *ubixspy_nousar_malloc(size_t size)
{
    // Keeps the sum with the header from wrapping to a small allocation.
    ubcomp_assert(size <= SIZE_MAX - sizeof(i_cabecera_t));
    i_cabecera_t *cabecera = static_cast<i_cabecera_t *>(std::malloc(sizeof(i_cabecera_t) + size));
    ubcomp_assert(cabecera != NULL);
    cabecera->size = size;
    cabecera->firma = i_FIRMA_VIVO;
    s_bloques_vivos.fetch_add(1);
    s_bytes_vivos.fetch_add(size);
    return cabecera + 1;
}

void *ubixspy_nousar_calloc(size_t n, size_t size)
{
    // The zero test comes first because it guards the division.
    ubcomp_assert(size == 0 || n <= SIZE_MAX / size);
    void *bloque = ubixspy_nousar_malloc(n * size);
    std::memset(bloque, 0, n * size);
    return bloque;
}

void *ubixspy_nousar_realloc(void *bloque, size_t size)
{
    if (bloque == nullptr)
        return ubixspy_nousar_malloc(size);
    // A size of zero releases the block, so the caller must not use the old pointer after a null
    // result.
    if (size == 0) {
        i_libera(bloque);
        return nullptr;
    }
    i_cabecera_t *cabecera = i_cabecera(bloque);
    // Read before realloc, which may free the old header. The signature needs no rewriting, as it
    // moves with the contents.
    size_t anterior = cabecera->size;
    ubcomp_assert(size <= SIZE_MAX - sizeof(i_cabecera_t));
    i_cabecera_t *nueva = static_cast<i_cabecera_t *>(std::realloc(cabecera, sizeof(i_cabecera_t) + size));
    ubcomp_assert(nueva != NULL);
    nueva->size = size;
    // Added before subtracting so that the unsigned total never dips below zero in between. The
    // number of blocks does not change.
    s_bytes_vivos.fetch_add(size);
    s_bytes_vivos.fetch_sub(anterior);
    return nueva + 1;
}

void ubixspy_nousar_free_pp(void **pp, size_t size)
{
    (void)size;
    ubcomp_assert(pp != NULL);
    i_libera(*pp);
    *pp = nullptr;
}

void spy_free(void *bloque)
{
    i_libera(bloque);
}

void spy_free_double_puntero(void **pp)
{
    ubcomp_assert(pp != NULL);
    i_libera(*pp);
    *pp = nullptr;
}

// Moves ownership: the source is emptied, so one pointer is left to release the block.
void *ubixspy_nousar_asigna_doble_puntero(void **pp)
{
    ubcomp_assert(pp != NULL);
    void *p = *pp;
    *pp = nullptr;
    return p;
}

void *ubixspy_nousar_asigna_doble_puntero_no_null(void **pp)
{
    ubcomp_assert(pp != NULL);
    ubcomp_assert(*pp != NULL);
    void *p = *pp;
    *pp = nullptr;
    return p;
}

void *ubixspy_nousar_copia_puntero_opcional(const void *p, size_t size)
{
    // Null stays null, while a non-null source of size zero gives a real block that must be
    // released.
    if (p == nullptr)
        return nullptr;
    void *copia = ubixspy_nousar_malloc(size);
    if (size > 0)
        std::memcpy(copia, p, size);
    return copia;
}

void ubixspy_nousar_destruye_puntero_opcional(void **pp)
{
    ubcomp_assert(pp != NULL);
    i_libera(*pp);
    *pp = nullptr;
}

// The variable arguments are pairs of a size_t and a pointer. A plain int literal as size would be
// read with the wrong type, so callers must convert it.
void *ubixspy_parametro(unsigned cuantos, ...)
{
    ubcomp_assert(cuantos <= 0xFFFFu);
    std::vector<size_t> sizes(cuantos);
    std::vector<const void *> valores(cuantos);

    va_list args;
    va_start(args, cuantos);
    size_t total = i_inicio_valores((uint32_t)cuantos);
    for (unsigned i = 0; i < cuantos; i++) {
        sizes[i] = va_arg(args, size_t);
        valores[i] = va_arg(args, const void *);
        if (sizes[i] > 0 && valores[i] == nullptr) {
            // The list is closed first, in case the failed check does not return here.
            va_end(args);
            ubcomp_assert(valores[i] != NULL);
        }
        total += i_alinea(sizes[i]);
    }
    va_end(args);

    // Zeroed memory gives the alignment gaps between values a fixed content.
    unsigned char *bloque = static_cast<unsigned char *>(ubixspy_nousar_calloc(1, total));
    i_cabecera_parametro_t cabecera = {i_FIRMA_PARAMETRO, (uint32_t)cuantos};
    std::memcpy(bloque, &cabecera, sizeof(cabecera));
    if (cuantos > 0)
        std::memcpy(bloque + sizeof(cabecera), sizes.data(), cuantos * sizeof(size_t));
    size_t pos = i_inicio_valores((uint32_t)cuantos);
    for (unsigned i = 0; i < cuantos; i++) {
        if (sizes[i] > 0)
            std::memcpy(bloque + pos, valores[i], sizes[i]);
        pos += i_alinea(sizes[i]);
    }
    return bloque;
}

void ubixspy_parametro_lee(const void *bloque, unsigned indice, void *destino, size_t size)
{
    ubcomp_assert(bloque != NULL);
    const unsigned char *datos = static_cast<const unsigned char *>(bloque);
    i_cabecera_parametro_t cabecera;
    std::memcpy(&cabecera, datos, sizeof(cabecera));
    ubcomp_assert(cabecera.firma == i_FIRMA_PARAMETRO);
    ubcomp_assert(indice < cabecera.cuantos);
    const unsigned char *sizes = datos + sizeof(cabecera);
    // The walk must add up the same rounded sizes as ubixspy_parametro, or it lands between
    // values.
    size_t pos = i_inicio_valores(cabecera.cuantos);
    for (unsigned i = 0; i < indice; i++) {
        size_t s;
        std::memcpy(&s, sizes + i * sizeof(size_t), sizeof(size_t));
        pos += i_alinea(s);
    }
    size_t guardado;
    std::memcpy(&guardado, sizes + indice * sizeof(size_t), sizeof(size_t));
    // The reader has to ask for exactly the size that was packed; a shorter read is rejected too.
    ubcomp_assert(size == guardado);
    ubcomp_assert(destino != NULL || size == 0);
    if (size > 0)
        std::memcpy(destino, datos + pos, size);
}

size_t ubixspy_bloques_vivos(void)
{
    return s_bloques_vivos.load();
}

size_t ubixspy_bytes_vivos(void)
{
    return s_bytes_vivos.load();
}
