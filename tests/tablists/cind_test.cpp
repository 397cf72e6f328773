// Indexed caches over ordered pointer arrays: lookups hit exactly the keys
// inserted (in any order), a second insert replaces the answer, emptying
// forgets everything, and the caches that copy hand out copies of their own.
#include "base/vst_test_base.h"

#include <companions/cind.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <string>

namespace {

// Adds nothing to the base fixture; what the tests need from it is the memory balance check in
// TearDown, which turns a forgotten copy into a failure.
class Cind : public VstTestBase {};

TEST_F(Cind, LookupsHitExactlyTheKeysInsertedAndTheLastAnswerWins)
{
    apunorde_t *cache = cindulon_crea_vacio();
    // Unsorted on purpose, and including both ends of the range, 0 and 0xFFFFFFFF.
    const ubulong claves[] = { 7, 0, 0xFFFFFFFFu, 3, 5 };
    for (ubulong c : claves)
        cindulon_inserta(cache, c, c * 2 + 1);
    cindulon_inserta(cache, 3, 100);
    // Expected values follow clave * 2 + 1, so 7 gives 15; key 3 holds 100 from the second insert.
    // For 0xFFFFFFFF the product wraps in 32 bits and the value is 0xFFFFFFFF again. The absent
    // keys 1, 6 and 8 fall in gaps between stored ones.
    struct Caso {
        ubulong clave;
        UBBOOL existe;
        ubulong valor;
    } casos[] = {
        { 0, CIERTO, 1 }, { 3, CIERTO, 100 }, { 5, CIERTO, 11 }, { 7, CIERTO, 15 },
        { 0xFFFFFFFFu, CIERTO, 0xFFFFFFFFu * 2 + 1 }, { 1, FALSO, 555 }, { 6, FALSO, 555 }, { 8, FALSO, 555 },
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.clave);
        // Reset for each case, so a miss that wrote to the output would show up as something other
        // than 555.
        ubulong valor = 555;
        EXPECT_EQ(cindulon_existe(cache, c.clave, &valor), c.existe);
        EXPECT_EQ(valor, c.valor);
    }
    apunorde_nousar_vacia(cache);
    ubulong valor = 0;
    EXPECT_EQ(cindulon_existe(cache, 7, &valor), FALSO);
    apunorde_nousar_destruye(&cache);
    EXPECT_EQ(cache, nullptr);
}

TEST_F(Cind, BooleansTextsAndArraysAreKeptAsCopies)
{
    apunorde_t *bools = cindbool_crea_vacio();
    apunorde_t *textos = cindstri_crea_vacio();
    apunorde_t *arrays = cindacad_crea_vacio();
    apunorde_t *refs = cindcost_crea_vacio();

    cindbool_inserta(bools, 2, CIERTO);
    cindbool_inserta(bools, 4, FALSO);
    // Starts as neither answer, so a lookup that reports a hit without writing b is noticed.
    UBBOOL b = 7;
    EXPECT_EQ(cindbool_existe(bools, 2, &b), CIERTO);
    EXPECT_EQ(b, CIERTO);
    EXPECT_EQ(cindbool_existe(bools, 4, &b), CIERTO);
    EXPECT_EQ(b, FALSO);
    EXPECT_EQ(cindbool_existe(bools, 3, &b), FALSO);

    wchar_t *original = widestr_copia(L"hola");
    cindstri_inserta(textos, 1, original, 42);
    // Releasing the source before the lookup proves that the cache holds its own text.
    widestr_destruye(&original);
    cindstri_inserta(textos, 2, L"a", 1);
    cindstri_inserta(textos, 2, L"b", 2);
    wchar_t *t = nullptr;
    ubulong v = 0;
    EXPECT_EQ(cindstri_existe(textos, 1, &t, &v), CIERTO);
    EXPECT_STREQ(t, L"hola");
    EXPECT_EQ(v, 42u);
    t[0] = L'X';  // the caller's copy
    widestr_destruye(&t);
    // A second lookup returns the unmodified text, so the change above touched just the caller's
    // copy, which the caller also has to release.
    EXPECT_EQ(cindstri_existe(textos, 1, &t, nullptr), CIERTO);
    EXPECT_STREQ(t, L"hola");
    widestr_destruye(&t);
    EXPECT_EQ(cindstri_existe(textos, 2, &t, &v), CIERTO);
    EXPECT_STREQ(t, L"b");
    EXPECT_EQ(v, 2u);
    widestr_destruye(&t);

    ArrCadena *arr = arr_CreaCadena(0);
    arr_AppendCadena(arr, "x");
    cindacad_inserta(arrays, 9, arr);
    // Growing the source after the insert must not reach the cache: the copy read back still has
    // one element.
    arr_AppendCadena(arr, "y");
    ArrCadena *copia = nullptr;
    EXPECT_EQ(cindacad_existe(arrays, 9, &copia), CIERTO);
    ASSERT_EQ(arr_NumElemsCadena(copia), 1u);
    EXPECT_STREQ(arr_GetCadena(copia, 0), "x");
    arr_DestruyeCadena(&copia);
    arr_DestruyeCadena(&arr);

    int imagen = 0;
    // This cache stores the bare address and copies nothing, so a local variable will do and the
    // lookup returns that same pointer.
    cindcost_nousar_inserta(refs, 5, &imagen);
    const void *r = nullptr;
    EXPECT_EQ(cindcost_nousar_existe(refs, 5, &r), CIERTO);
    EXPECT_EQ(r, &imagen);
    EXPECT_EQ(cindcost_nousar_existe(refs, 6, &r), FALSO);

    // Releasing with owned entries still in place leaves no block behind
    // (the fixture checks the balance).
    apunorde_nousar_destruye(&bools);
    apunorde_nousar_destruye(&textos);
    apunorde_nousar_destruye(&arrays);
    apunorde_nousar_destruye(&refs);
}

} // namespace
