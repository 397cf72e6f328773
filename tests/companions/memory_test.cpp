// Memory with live-block counting and packed call data.
#include "base/vst_test_base.h"

#include <companions/ubixspy.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Exercises an allocator that counts live blocks and their bytes, and the packing of several
// values into one such block. The counters are shared by the whole process, so the tests that
// check them note their values first and compare differences, ending back at the starting figures.
// Blocks from one call are resized, taken over, copied or released by others, which works because
// the allocator itself remembers each size.
class MemoryTest : public VstTestBase {};

// Tests for the strictest ordinary alignment: where that is 16, address 0x1010 passes and 0x1018
// does not.
bool i_alineado(const void *p)
{
    return reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t) == 0;
}

TEST_F(MemoryTest, BlocksAndBytesAreCountedUntilFreed)
{
    // Size 0 is included because it must still give a distinct, countable block; it adds one to
    // the blocks and nothing to the bytes.
    const size_t sizes[] = {0, 1, 7, 16, 100, 4096};
    size_t bloques = ubixspy_bloques_vivos();
    size_t bytes = ubixspy_bytes_vivos();
    std::vector<void *> vivos;
    size_t total = 0;
    for (size_t size : sizes) {
        void *p = ubixspy_nousar_malloc(size);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(i_alineado(p)) << size;
        // Writes every byte asked for, so a block shorter than its size, or a size record
        // overlapped by it, can show up when it is freed.
        std::memset(p, 0xAB, size);
        vivos.push_back(p);
        total += size;
        EXPECT_EQ(ubixspy_bloques_vivos(), bloques + vivos.size());
        EXPECT_EQ(ubixspy_bytes_vivos(), bytes + total);
    }
    // Freeing needs no size: the informative one may be anything.
    ubixspy_nousar_free_pp(&vivos[0], 1);
    EXPECT_EQ(vivos[0], nullptr);
    // Takes the pointer by value, so vivos[1] keeps a stale address; the forms that take an
    // address set the caller's pointer to null.
    spy_free(vivos[1]);
    spy_free_double_puntero(&vivos[2]);
    EXPECT_EQ(vivos[2], nullptr);
    ubixspy_nousar_destruye_puntero_opcional(&vivos[3]);
    EXPECT_EQ(vivos[3], nullptr);
    UBIXSPY_FREE(&vivos[4], char);
    ubixspy_nousar_free_pp(&vivos[5], 0);
    // The sizes passed above, 1 and 0, were not the real ones, yet the byte count must come back
    // exactly.
    EXPECT_EQ(ubixspy_bloques_vivos(), bloques);
    EXPECT_EQ(ubixspy_bytes_vivos(), bytes);

    // Empty pointers are ignored.
    void *vacio = nullptr;
    ubixspy_nousar_free_pp(&vacio, 8);
    spy_free(nullptr);
    spy_free_double_puntero(&vacio);
    ubixspy_nousar_destruye_puntero_opcional(&vacio);
    EXPECT_EQ(ubixspy_bloques_vivos(), bloques);
}

TEST_F(MemoryTest, CallocZeroesAndRefusesOverflow)
{
    struct Registro {
        double d;
        int n[5];
    };
    size_t bytes = ubixspy_bytes_vivos();
    Registro *r = UBIXSPY_CALLOC(3, Registro);
    // Padding counts: with 4-byte int and 8-byte alignment a record has 28 bytes of members but
    // takes 32, so three add 96.
    EXPECT_EQ(ubixspy_bytes_vivos(), bytes + 3 * sizeof(Registro));
    const unsigned char *b = reinterpret_cast<const unsigned char *>(r);
    for (size_t i = 0; i < 3 * sizeof(Registro); i++)
        ASSERT_EQ(b[i], 0) << i;
    UBIXSPY_FREE(&r, Registro);
    EXPECT_EQ(r, nullptr);

    // The product does not fit in size_t and would wrap to a value below SIZE_MAX / 2, giving a
    // block far smaller than asked for.
    EXPECT_ERROR_INTERNO_CONTIENE(ubixspy_nousar_calloc(SIZE_MAX / 2, 3), "SIZE_MAX");
    Registro *m = UBIXSPY_MALLOC(Registro);
    m->d = 1.5;
    UBIXSPY_FREE(&m, Registro);
}

TEST_F(MemoryTest, ReallocKeepsContentsAndCounts)
{
    size_t bloques = ubixspy_bloques_vivos();
    size_t bytes = ubixspy_bytes_vivos();
    // A null pointer makes this a plain allocation.
    char *p = static_cast<char *>(ubixspy_nousar_realloc(nullptr, 4));
    std::memcpy(p, "abc", 4);
    EXPECT_EQ(ubixspy_bloques_vivos(), bloques + 1);
    p = static_cast<char *>(ubixspy_nousar_realloc(p, 1000));
    EXPECT_STREQ(p, "abc");
    EXPECT_EQ(ubixspy_bytes_vivos(), bytes + 1000);
    p = static_cast<char *>(ubixspy_nousar_realloc(p, 2));
    // Only two bytes remain, with no terminator, so a string comparison would read past the block.
    EXPECT_EQ(std::memcmp(p, "ab", 2), 0);
    EXPECT_EQ(ubixspy_bytes_vivos(), bytes + 2);
    EXPECT_EQ(ubixspy_bloques_vivos(), bloques + 1);
    // Size 0 frees the block and returns null, unlike allocating 0 bytes, which gives a block.
    EXPECT_EQ(ubixspy_nousar_realloc(p, 0), nullptr);
    EXPECT_EQ(ubixspy_bloques_vivos(), bloques);
    EXPECT_EQ(ubixspy_bytes_vivos(), bytes);
}

TEST_F(MemoryTest, TakeOverAndOptionalCopies)
{
    int *p = UBIXSPY_MALLOC(int);
    *p = 7;
    void *dueno = p;
    // Ownership moves: the result is the same block and the source becomes null. On a null source
    // this form raises an error, while the one without no_null returns null.
    void *tomado = ubixspy_nousar_asigna_doble_puntero_no_null(&dueno);
    EXPECT_EQ(tomado, p);
    EXPECT_EQ(dueno, nullptr);
    EXPECT_ERROR_INTERNO(ubixspy_nousar_asigna_doble_puntero_no_null(&dueno), "*pp != NULL");
    EXPECT_EQ(ubixspy_nousar_asigna_doble_puntero(&dueno), nullptr);

    void *copia = ubixspy_nousar_copia_puntero_opcional(tomado, sizeof(int));
    ASSERT_NE(copia, nullptr);
    EXPECT_NE(copia, tomado);
    EXPECT_EQ(*static_cast<int *>(copia), 7);
    EXPECT_EQ(ubixspy_nousar_copia_puntero_opcional(nullptr, 16), nullptr);
    // The copy is a block of its own, so both have to be released.
    spy_free(copia);
    spy_free(tomado);
}

TEST_F(MemoryTest, PackedValuesReadBackInOrder)
{
    // Three bytes between larger values leave the next one at an odd offset unless the packing
    // handles alignment.
    struct Tres {
        unsigned char a, b, c;
    };
    char c = 'x';
    double d = -2.75;
    const wchar_t *texto = L"hola";
    Tres t = {1, 2, 3};
    ubulong ul = 0xFFFFFFFEu;
    long double ld = 1.25L;
    UBBOOL b = CIERTO;
    size_t bloques = ubixspy_bloques_vivos();
    void *bloque = ubixspy_parametro(7, sizeof(c), &c, sizeof(d), &d, sizeof(texto), &texto, sizeof(t), &t, sizeof(ul), &ul,
                                     sizeof(ld), &ld, sizeof(b), &b);
    EXPECT_EQ(ubixspy_bloques_vivos(), bloques + 1);
    // The values are copies: changing the originals changes nothing.
    c = 'y';
    d = 0;
    char c2;
    double d2;
    const wchar_t *texto2;
    Tres t2;
    ubulong ul2;
    long double ld2;
    UBBOOL b2;
    // The last value is read first: each read finds its value by index and does not depend on
    // earlier ones.
    ubixspy_parametro_lee(bloque, 6, &b2, sizeof(b2));
    ubixspy_parametro_lee(bloque, 0, &c2, sizeof(c2));
    ubixspy_parametro_lee(bloque, 1, &d2, sizeof(d2));
    ubixspy_parametro_lee(bloque, 2, &texto2, sizeof(texto2));
    ubixspy_parametro_lee(bloque, 3, &t2, sizeof(t2));
    ubixspy_parametro_lee(bloque, 4, &ul2, sizeof(ul2));
    ubixspy_parametro_lee(bloque, 5, &ld2, sizeof(ld2));
    EXPECT_EQ(c2, 'x');
    EXPECT_EQ(d2, -2.75);
    // The pointer was packed, not the text, so the address must match and the text must outlive
    // the block.
    EXPECT_EQ(texto2, texto);
    EXPECT_EQ(t2.a, 1);
    EXPECT_EQ(t2.c, 3);
    EXPECT_EQ(ul2, 0xFFFFFFFEu);
    EXPECT_EQ(ld2, 1.25L);
    EXPECT_EQ(b2, CIERTO);

    // Seven values have indexes 0 to 6, so 7 is the first one refused.
    EXPECT_ERROR_INTERNO(ubixspy_parametro_lee(bloque, 7, &b2, sizeof(b2)), "indice < cabecera.cuantos");
    EXPECT_ERROR_INTERNO(ubixspy_parametro_lee(bloque, 1, &ul2, sizeof(ul2)), "size == guardado");
    ubixspy_nousar_free_pp(&bloque, 1);
    EXPECT_EQ(ubixspy_bloques_vivos(), bloques);

    // Packing nothing still gives a block to free, with no valid index.
    void *vacio = ubixspy_parametro(0);
    EXPECT_ERROR_INTERNO(ubixspy_parametro_lee(vacio, 0, &c2, 1), "indice < cabecera.cuantos");
    spy_free(vacio);
}

TEST_F(MemoryTest, CountersStayExactAcrossThreads)
{
    size_t bloques = ubixspy_bloques_vivos();
    size_t bytes = ubixspy_bytes_vivos();
    std::vector<std::thread> hilos;
    for (int h = 0; h < 4; h++) {
        hilos.emplace_back([h] {
            for (int i = 0; i < 2000; i++) {
                // Sizes run from 0 to 66, while the resize below asks for 1 to 32: a 0 there would
                // free the block and return null.
                void *p = ubixspy_nousar_malloc((size_t)(i % 64 + h));
                p = ubixspy_nousar_realloc(p, (size_t)(i % 32 + 1));
                spy_free(p);
            }
        });
    }
    // All threads must finish before the counters are compared, or blocks in use would still be
    // counted.
    for (std::thread &hilo : hilos)
        hilo.join();
    EXPECT_EQ(ubixspy_bloques_vivos(), bloques);
    EXPECT_EQ(ubixspy_bytes_vivos(), bytes);
}

} // namespace
