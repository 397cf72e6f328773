// Typed dynamic arrays: empty places, ordering and searching, scalar and text
// arrays, internal errors on misuse.
#include "base/vst_test_base.h"

#include <companions/arr.h>
#include <companions/ubixspy.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Test record: clave is the sort key and orden tells records with equal keys apart, so a test can
// check which of several equal ones ended up where.
struct Registro_t
{
    int clave;
    int orden;
};

// Orders by clave alone and returns 0 for equal keys, which leaves their relative order to the
// array code under test. The arguments are the stored record pointers themselves, not addresses of
// array slots as with the C library qsort. Comparing instead of subtracting avoids integer
// overflow on extreme keys.
int i_compara_registros(const void *e1, const void *e2)
{
    const Registro_t *r1 = static_cast<const Registro_t *>(e1);
    const Registro_t *r2 = static_cast<const Registro_t *>(e2);
    return r1->clave < r2->clave ? -1 : r1->clave > r2->clave ? 1 : 0;
}

// Comparison for the bisection: the stored record comes first and a bare int key second, so the
// two arguments cannot be swapped. A negative result means the record lies before the key.
int i_compara_con_clave(const void *elem, const void *clave)
{
    int c = static_cast<const Registro_t *>(elem)->clave;
    int k = *static_cast<const int *>(clave);
    return c < k ? -1 : c > k ? 1 : 0;
}

// Snapshots the array in index order through its public accessors, keeping empty places as nullptr
// so that a test can compare length, order and gaps in one assertion.
std::vector<void *> i_contenido(const ArrPuntero *arr)
{
    std::vector<void *> v;
    for (ubulong i = 0; i < arr_NumElemsPuntero(arr); i++)
        v.push_back(arr_GetPuntero(arr, i));
    return v;
}

// Claves and orden of the records of a pointer array.
std::vector<std::pair<int, int>> i_claves(const ArrPuntero *arr)
{
    std::vector<std::pair<int, int>> v;
    for (ubulong i = 0; i < arr_NumElemsPuntero(arr); i++)
    {
        // The record is dereferenced without a null check, so this helper suits only arrays that
        // have no empty places.
        const Registro_t *r = arr_GetPunteroConTipo(arr, i, const Registro_t);
        v.emplace_back(r->clave, r->orden);
    }
    return v;
}

using ArrPunteroTest = VstTestBase;

TEST_F(ArrPunteroTest, EmptyPlacesSurviveCreateSetGrowInsertAndCopy)
{
    int a = 1, b = 2;
    // The argument is an element count, not a capacity: the new array already has three places,
    // all null.
    ArrPuntero *arr = arr_CreaPuntero(3);
    EXPECT_EQ(i_contenido(arr), (std::vector<void *>{ nullptr, nullptr, nullptr }));

    // Trace, with - for an empty place: setting gives - a -, growing to 5 gives - a - - -,
    // inserting at 0 gives - - a - - -. Index 6 then equals the count, so that insertion lands at
    // the end, and the append adds a last empty place, eight in all.
    arr_SetPuntero(arr, 1, &a);
    arr_RedimensionaPuntero(arr, 5);
    arr_InsertaPuntero(arr, 0, nullptr);
    arr_InsertaPuntero(arr, 6, &b);
    arr_AppendPuntero(arr, nullptr);
    EXPECT_EQ(i_contenido(arr), (std::vector<void *>{ nullptr, nullptr, &a, nullptr, nullptr, nullptr, &b, nullptr }));

    // A search compares addresses and returns the first match. Null is a legitimate value to look
    // for, found here at 0, and an address that was never stored gives UB_ULONG_MAX.
    EXPECT_EQ(arr_BuscarPuntero(arr, &a), 2u);
    EXPECT_EQ(arr_BuscarPuntero(arr, nullptr), 0u);
    EXPECT_EQ(arr_BuscarPuntero(arr, &arr), UB_ULONG_MAX);

    // The copy is taken before the original loses elements, so the two later comparisons prove
    // that their element storage is separate.
    ArrPuntero *copia = arr_CopiaPuntero(arr);
    arr_BorrarPuntero(arr, 2);
    arr_RedimensionaPuntero(arr, 2);
    EXPECT_EQ(i_contenido(arr), (std::vector<void *>{ nullptr, nullptr }));
    EXPECT_EQ(i_contenido(copia), (std::vector<void *>{ nullptr, nullptr, &a, nullptr, nullptr, nullptr, &b, nullptr }));

    // Destroying takes the address of the variable and resets it to null. The elements a and b
    // live on the stack, so this form of destruction must leave the pointed-to objects alone.
    arr_DestruyePuntero(&arr);
    arr_DestruyePuntero(&copia);
    EXPECT_EQ(arr, nullptr);
    EXPECT_EQ(copia, nullptr);
}

// Keys in the order the destroy callback saw them. It sits at namespace scope because the callback
// receives nothing but the element, and the test clears it before use.
std::vector<int> s_destruidos;

// The key has to be saved before the record is freed. The callback dereferences its element
// unconditionally, so calling it for an empty place would crash.
void i_destruye_registro(Registro_t **registro)
{
    s_destruidos.push_back((*registro)->clave);
    UBIXSPY_FREE(registro, Registro_t);
}

TEST_F(ArrPunteroTest, DestroyingStructuresFreesEveryElementOnceAndSkipsEmptyPlaces)
{
    s_destruidos.clear();
    ArrPuntero *arr = arr_CreaPunteroConTipo(0, Registro_t);
    // Each record is followed by a null, so the records occupy indexes 0, 2 and 4 and the empty
    // places 1, 3 and 5. That is why the second record is fetched from index 2.
    for (int clave : { 10, 20, 30 })
    {
        Registro_t *r = UBIXSPY_MALLOC(Registro_t);
        r->clave = clave;
        r->orden = 0;
        arr_AppendPunteroConTipo(arr, r, Registro_t);
        arr_AppendPunteroConTipo(arr, nullptr, Registro_t);
    }
    Registro_t *segundo = arr_GetPunteroConTipo(arr, 2, Registro_t);
    EXPECT_EQ(segundo->clave, 20);
    EXPECT_EQ(arr_BuscarPunteroConTipo(arr, segundo, Registro_t), 2u);

    // Frees the elements as well as the array. The exact list 10, 20, 30 shows one call per
    // record, in index order, and none for the nulls.
    arr_DestruyeEstructurasConTipo(&arr, i_destruye_registro, Registro_t);
    EXPECT_EQ(arr, nullptr);
    EXPECT_EQ(s_destruidos, (std::vector<int>{ 10, 20, 30 }));
}

TEST_F(ArrPunteroTest, SortIsAscendingAndKeepsTheOrderOfEqualKeys)
{
    // Keys in a scrambled order with many repeats.
    std::vector<Registro_t> registros;
    // 7919 leaves remainder 2 when divided by 13, so the keys run 0, 2, 4, ... 12, 1, 3 and so on.
    // With 500 records over 13 keys, each key occurs 38 or 39 times, which gives an unstable sort
    // ample chance to reorder equal ones.
    for (int i = 0; i < 500; i++)
        registros.push_back({ (i * 7919) % 13, i });

    ArrPuntero *arr = arr_CreaPuntero(0);
    // The array stores addresses of vector elements, so the vector must be completely filled
    // first: a later push_back could reallocate it and leave the pointers dangling.
    for (Registro_t &r : registros)
        arr_AppendPuntero(arr, &r);
    arr_QSortPuntero(arr, i_compara_registros);

    // The reference result comes from std::stable_sort on key and orden pairs. Only the key is
    // compared, so a match on orden as well proves that the array sort is stable.
    std::vector<std::pair<int, int>> esperado;
    for (const Registro_t &r : registros)
        esperado.emplace_back(r.clave, r.orden);
    std::stable_sort(esperado.begin(), esperado.end(),
                     [](const auto &x, const auto &y) { return x.first < y.first; });
    EXPECT_EQ(i_claves(arr), esperado);
    arr_DestruyePuntero(&arr);
}

TEST_F(ArrPunteroTest, SortSurvivesAnInconsistentComparison)
{
    std::vector<Registro_t> registros(200);
    ArrPuntero *arr = arr_CreaPuntero(0);
    for (Registro_t &r : registros)
        arr_AppendPuntero(arr, &r);
    // This comparison claims that a comes before b and also that b comes before a. No order is
    // correct under it, so the test asks only that the sort ends and neither loses nor duplicates
    // an element.
    arr_QSortPuntero(arr, [](const void *, const void *) { return -1; });

    std::vector<void *> contenido = i_contenido(arr);
    // Both address lists are sorted because the order left behind by such a comparison is
    // arbitrary; equality then means the same set of pointers.
    std::sort(contenido.begin(), contenido.end());
    std::vector<void *> originales;
    for (Registro_t &r : registros)
        originales.push_back(&r);
    std::sort(originales.begin(), originales.end());
    EXPECT_EQ(contenido, originales);
    arr_DestruyePuntero(&arr);
}

TEST_F(ArrPunteroTest, BisectionReportsFirstAndLastOfEqualKeys)
{
    // Bisection needs the elements already in ascending key order, and they are appended exactly
    // as listed.
    std::vector<Registro_t> registros = { { 1, 0 }, { 3, 1 }, { 3, 2 }, { 3, 3 }, { 5, 4 }, { 7, 5 }, { 7, 6 } };
    ArrPuntero *arr = arr_CreaPuntero(0);
    for (Registro_t &r : registros)
        arr_AppendPuntero(arr, &r);

    // One search: the key, whether it is found, and the first and last index of its run of equal
    // keys. A unique key such as 5 has both at 4, while 3 spans 1 to 3. The misses fall below,
    // between and above the stored keys.
    struct Caso { int clave; UBBOOL encontrado; ubulong primero; ubulong ultimo; };
    const Caso casos[] = {
        { 1, CIERTO, 0, 0 },
        { 3, CIERTO, 1, 3 },
        { 5, CIERTO, 4, 4 },
        { 7, CIERTO, 5, 6 },
        { 0, FALSO, UB_ULONG_MAX, UB_ULONG_MAX },
        { 4, FALSO, UB_ULONG_MAX, UB_ULONG_MAX },
        { 8, FALSO, UB_ULONG_MAX, UB_ULONG_MAX },
    };
    for (const Caso &caso : casos)
    {
        // 12345 is neither a valid index here nor UB_ULONG_MAX, so an output left unwritten would
        // fail the checks, on a miss too.
        ubulong primero = 12345, ultimo = 12345;
        EXPECT_EQ(arr_BuscarBiseccionPuntero(arr, &caso.clave, i_compara_con_clave, &primero, &ultimo), caso.encontrado)
            << "key " << caso.clave;
        EXPECT_EQ(primero, caso.primero) << "key " << caso.clave;
        EXPECT_EQ(ultimo, caso.ultimo) << "key " << caso.clave;
    }

    // Either output pointer may be null when the caller needs only one end of the run; this call
    // omits the first and the one on the empty array omits the last.
    int clave = 3;
    ubulong ultimo = 0;
    EXPECT_TRUE(arr_BuscarBiseccionPuntero(arr, &clave, i_compara_con_clave, nullptr, &ultimo));
    EXPECT_EQ(ultimo, 3u);

    ArrPuntero *vacio = arr_CreaPuntero(0);
    // Starts at 0 so that the expected UB_ULONG_MAX can only come from the search on the empty
    // array.
    ubulong primero = 0;
    EXPECT_FALSE(arr_BuscarBiseccionPuntero(vacio, &clave, i_compara_con_clave, &primero, nullptr));
    EXPECT_EQ(primero, UB_ULONG_MAX);

    arr_DestruyePuntero(&arr);
    arr_DestruyePuntero(&vacio);
}

TEST_F(ArrPunteroTest, SortedInsertionPlacesEqualKeysAfterTheExistingOnes)
{
    std::vector<Registro_t> registros = { { 5, 0 }, { 1, 1 }, { 5, 2 }, { 3, 3 }, { 1, 4 }, { 9, 5 }, { 5, 6 } };
    // Expected insertion index for each record. The keys grow as 5; 1 5; 1 5 5; 1 3 5 5; 1 1 3 5
    // 5; 1 1 3 5 5 9; and the last 5 goes to index 5, after the existing fives and before the 9.
    const ubulong posiciones[] = { 0, 0, 2, 1, 1, 5, 5 };

    ArrPuntero *arr = arr_CreaPuntero(0);
    for (size_t i = 0; i < registros.size(); i++)
        EXPECT_EQ(arr_InsertaOrdenadoPuntero(arr, &registros[i], i_compara_registros), posiciones[i]) << "record " << i;

    // Within each key the orden values rise, which confirms that equal keys keep their insertion
    // order.
    EXPECT_EQ(i_claves(arr), (std::vector<std::pair<int, int>>{ { 1, 1 }, { 1, 4 }, { 3, 3 }, { 5, 0 }, { 5, 2 }, { 5, 6 }, { 9, 5 } }));
    arr_DestruyePuntero(&arr);
}

TEST_F(ArrPunteroTest, MisuseIsAnInternalError)
{
    ArrPuntero *arr = arr_CreaPuntero(2);
    ArrPuntero *nulo = nullptr;
    int x = 0;

    // The expected expression is the text of the failed check, so each case shows which
    // precondition fired and not merely that something did. std::function is needed because the
    // lambdas capture local variables.
    struct Caso { const char *nombre; std::function<void()> llamada; const char *expresion; };
    // Insertion accepts an index equal to the count, since that means the end, so its failing case
    // uses 3 on two elements where the others fail at 2. UB_ULONG_MAX would slip through a check
    // that added one to the index, because the sum wraps to 0. For destruction the address is
    // valid and the pointer stored there is null.
    const Caso casos[] = {
        { "get past the end", [&] { arr_GetPuntero(arr, 2); }, "indice < arr_NumElemsPuntero(arr)" },
        { "set past the end", [&] { arr_SetPuntero(arr, 5, &x); }, "indice < arr_NumElemsPuntero(arr)" },
        { "remove past the end", [&] { arr_BorrarPuntero(arr, 2); }, "indice < arr_NumElemsPuntero(arr)" },
        { "insert past the end", [&] { arr_InsertaPuntero(arr, 3, &x); }, "indice <= arr_NumElemsPuntero(arr)" },
        { "index UB_ULONG_MAX", [&] { arr_GetPuntero(arr, UB_ULONG_MAX); }, "indice < arr_NumElemsPuntero(arr)" },
        { "count of NULL", [&] { arr_NumElemsPuntero(nullptr); }, "arr != NULL" },
        { "append to NULL", [&] { arr_AppendPuntero(nullptr, &x); }, "arr != NULL" },
        { "copy of NULL", [&] { arr_CopiaPuntero(nullptr); }, "arr != NULL" },
        { "destroy NULL", [&] { arr_DestruyePuntero(&nulo); }, "*arr != NULL" },
        { "sort without comparison", [&] { arr_QSortPuntero(arr, nullptr); }, "compara != NULL" },
    };
    for (const Caso &caso : casos)
        EXPECT_ERROR_INTERNO(caso.llamada(), caso.expresion) << caso.nombre;

    // The array is untouched by the failed calls.
    EXPECT_EQ(i_contenido(arr), (std::vector<void *>{ nullptr, nullptr }));
    arr_DestruyePuntero(&arr);
}

// ---- Scalar arrays, one suite over every element type ----

#define RASGOS_ESCALAR(X, tipo, v0, v1, v2, tiene, busca) \
    struct Rasgos##X \
    { \
        using Arr = Arr##X; \
        using T = tipo; \
        static constexpr const char *nombre = #X; \
        static constexpr T valores[3] = { v0, v1, v2 }; \
        static Arr *crea(ubulong n) { return arr_Crea##X(n); } \
        static void destruye(Arr **a) { arr_Destruye##X(a); } \
        static ubulong num(const Arr *a) { return arr_NumElems##X(a); } \
        static T get(const Arr *a, ubulong i) { return arr_Get##X(a, i); } \
        static void set(Arr *a, ubulong i, T v) { arr_Set##X(a, i, v); } \
        static void append(Arr *a, T v) { arr_Append##X(a, v); } \
        static void inserta(Arr *a, ubulong i, T v) { arr_Inserta##X(a, i, v); } \
        static void borra(Arr *a, ubulong i) { arr_Borrar##X(a, i); } \
        static Arr *copia(const Arr *a) { return arr_Copia##X(a); } \
        static UBBOOL iguales(const Arr *a, const Arr *b) { return arr_SonIguales##X(a, b); } \
        static constexpr bool tiene_buscar = tiene; \
        static ubulong buscar(const Arr *a, T v) { return busca(a, v); } \
    };

// Double arrays have no search by value.
template <class A, class T>
ubulong i_sin_busqueda(const A *, T)
{
    // Lets the traits of a type without a search still compile, as the macro writes a buscar for
    // every type. tiene_buscar is false there, so the suite does not call it.
    return UB_ULONG_MAX;
}

// The three values must differ from zero, because the suite tells them apart from freshly created
// places. They include range limits, and the smallest ublong is written as -UB_LONG_MAX - 1 to
// avoid an overflowing literal. UBBOOL has one such value, so all three are CIERTO and the suite
// cannot assume they are distinct.
RASGOS_ESCALAR(ULong, ubulong, 7, UB_ULONG_MAX, 1, true, arr_BuscarULong)
RASGOS_ESCALAR(Long, ublong, -5, UB_LONG_MAX, (-UB_LONG_MAX - 1), true, arr_BuscarLong)
RASGOS_ESCALAR(UShort, unsigned short, 3, UB_USHRT_MAX, 9, true, arr_BuscarUShort)
RASGOS_ESCALAR(Double, double, -2.5, 1e300, 0.125, false, i_sin_busqueda)
RASGOS_ESCALAR(Bool, UBBOOL, CIERTO, CIERTO, CIERTO, true, arr_BuscarBool)

template <class R>
class ArrEscalarTest : public VstTestBase
{
protected:
    // Reads through the traits, so one helper serves every element type.
    static std::vector<typename R::T> contenido(const typename R::Arr *a)
    {
        std::vector<typename R::T> v;
        for (ubulong i = 0; i < R::num(a); i++)
            v.push_back(R::get(a, i));
        return v;
    }
};

using TiposEscalares = ::testing::Types<RasgosULong, RasgosLong, RasgosUShort, RasgosDouble, RasgosBool>;
// Instantiates each TYPED_TEST below once per traits struct; supporting another scalar type takes
// a RASGOS_ESCALAR line and an entry in the type list.
TYPED_TEST_SUITE(ArrEscalarTest, TiposEscalares);

TYPED_TEST(ArrEscalarTest, KeepsValuesInPlaceThroughEveryOperation)
{
    using R = TypeParam;
    using T = typename R::T;
    const T *v = R::valores;
    // Value-initialised T, that is 0, 0.0 or FALSO, which is what new places are expected to hold.
    const T cero = T();

    typename R::Arr *arr = R::crea(2);
    EXPECT_EQ(this->contenido(arr), (std::vector<T>{ cero, cero }));

    // Trace from { 0, 0 }: { 0, v0 }, then { 0, v0, v1 }, then { v2, 0, v0, v1 }. Index 4 now
    // equals the count, so the last insertion acts as an append.
    R::set(arr, 1, v[0]);
    R::append(arr, v[1]);
    R::inserta(arr, 0, v[2]);
    R::inserta(arr, 4, v[0]);
    EXPECT_EQ(this->contenido(arr), (std::vector<T>{ v[2], cero, v[0], v[1], v[0] }));

    typename R::Arr *copia = R::copia(arr);
    EXPECT_TRUE(R::iguales(arr, copia));
    R::borra(arr, 1);
    EXPECT_EQ(this->contenido(arr), (std::vector<T>{ v[2], v[0], v[1], v[0] }));
    EXPECT_FALSE(R::iguales(arr, copia));
    EXPECT_EQ(this->contenido(copia), (std::vector<T>{ v[2], cero, v[0], v[1], v[0] }));

    // Putting the zero back where it was removed restores equality, so the comparison depends on
    // contents and not on how each array was built.
    R::inserta(arr, 1, cero);
    EXPECT_TRUE(R::iguales(arr, copia));
    // Same length, different last value: this covers the element comparison, while the removal
    // above covered the length.
    R::set(copia, 4, cero);
    EXPECT_FALSE(R::iguales(arr, copia));

    // A compile-time branch, so the search checks are discarded for double arrays.
    if constexpr (R::tiene_buscar)
    {
        // arr holds { v2, 0, v0, v1, v0 }: the first place of each value.
        const std::vector<T> valores = { v[2], cero, v[0], v[1], v[0] };
        // The expected index is computed rather than written down because values may repeat: for
        // ULong, v1 is at 3, but for Bool, v0, v1 and v2 are all CIERTO and the first match is 0.
        for (T buscado : { cero, v[0], v[1], v[2] })
        {
            auto primero = std::find(valores.begin(), valores.end(), buscado) - valores.begin();
            EXPECT_EQ(R::buscar(arr, buscado), static_cast<ubulong>(primero));
        }
        // The variable is reused for an empty array, so the destruction at the end is valid
        // whether or not this branch was compiled.
        R::destruye(&copia);
        copia = R::crea(0);
        EXPECT_EQ(R::buscar(copia, v[0]), UB_ULONG_MAX);
    }

    R::destruye(&arr);
    R::destruye(&copia);
    EXPECT_EQ(arr, nullptr);
}

TYPED_TEST(ArrEscalarTest, DifferentLengthsDifferAndMisuseIsAnInternalError)
{
    using R = TypeParam;
    // New places are all zero, so these two arrays differ in nothing but length.
    typename R::Arr *corto = R::crea(2);
    typename R::Arr *largo = R::crea(3);
    EXPECT_FALSE(R::iguales(corto, largo));

    // Rebuilds the text of the failed check from the type name, for example indice <
    // arr_NumElemsULong(arr).
    std::string fuera = std::string("indice < arr_NumElems") + R::nombre + "(arr)";
    std::string inserta = std::string("indice <= arr_NumElems") + R::nombre + "(arr)";
    EXPECT_ERROR_INTERNO(R::get(corto, 2), fuera.c_str());
    EXPECT_ERROR_INTERNO(R::set(corto, 2, R::valores[0]), fuera.c_str());
    EXPECT_ERROR_INTERNO(R::borra(corto, 2), fuera.c_str());
    EXPECT_ERROR_INTERNO(R::inserta(corto, 3, R::valores[0]), inserta.c_str());
    EXPECT_ERROR_INTERNO(R::num(nullptr), "arr != NULL");
    // The rejected insertion and removal must not have changed the count.
    EXPECT_EQ(R::num(corto), 2u);

    R::destruye(&corto);
    R::destruye(&largo);
}

using ArrDoubleTest = VstTestBase;

TEST_F(ArrDoubleTest, ToleranceComparison)
{
    struct Caso { std::vector<double> a, b; double tol; UBBOOL iguales; };
    // A difference of 1e-11 is inside the tolerance of 5e-10 and one of 0.001 is outside. Unequal
    // lengths differ even with a tolerance of 1.0, and zero tolerance still accepts identical
    // values.
    const Caso casos[] = {
        { { 1.0, 2.0 }, { 1.0, 2.0 }, 0.0, CIERTO },
        { { 1.0, 2.0 }, { 1.0 + 1e-11, 2.0 - 1e-11 }, 5e-10, CIERTO },
        { { 1.0, 2.0 }, { 1.0, 2.001 }, 5e-10, FALSO },
        { { 1.0, 2.0 }, { 1.0, 2.0, 3.0 }, 1.0, FALSO },
        { {}, {}, 0.0, CIERTO },
    };
    for (const Caso &caso : casos)
    {
        ArrDouble *a = arr_CreaDouble(0);
        ArrDouble *b = arr_CreaDouble(0);
        for (double x : caso.a)
            arr_AppendDouble(a, x);
        for (double x : caso.b)
            arr_AppendDouble(b, x);
        EXPECT_EQ(arr_SonIgualesDoubleConTolerancia(a, b, caso.tol), caso.iguales) << caso.a.size() << " vs " << caso.b.size();
        // Swapping the arguments must not change the answer, also when the lengths differ.
        EXPECT_EQ(arr_SonIgualesDoubleConTolerancia(b, a, caso.tol), caso.iguales);
        arr_DestruyeDouble(&a);
        arr_DestruyeDouble(&b);
    }
}

// ---- Text arrays, 8-bit and wide ----

struct RasgosCadena
{
    using Arr = ArrCadena;
    using C = char;
    // Goes into the expected error text, so it must match the suffix of the arr_NumElems function.
    static constexpr const char *nombre = "Cadena";
    static Arr *crea(ubulong n) { return arr_CreaCadena(n); }
    static void destruye(Arr **a) { arr_DestruyeCadena(a); }
    static ubulong num(const Arr *a) { return arr_NumElemsCadena(a); }
    static const C *get(const Arr *a, ubulong i) { return arr_GetCadena(a, i); }
    static void set(Arr *a, ubulong i, const C *t) { arr_SetCadena(a, i, t); }
    static void append(Arr *a, const C *t) { arr_AppendCadena(a, t); }
    static void borra(Arr *a, ubulong i) { arr_BorrarCadena(a, i); }
    static Arr *copia(const Arr *a) { return arr_CopiaCadena(a); }
};

// Same static interface as RasgosCadena over the wide functions; the two must keep matching
// signatures because one suite is compiled against both.
struct RasgosCadenaU
{
    using Arr = ArrCadenaU;
    using C = wchar_t;
    static constexpr const char *nombre = "CadenaU";
    static Arr *crea(ubulong n) { return arr_CreaCadenaU(n); }
    static void destruye(Arr **a) { arr_DestruyeCadenaU(a); }
    static ubulong num(const Arr *a) { return arr_NumElemsCadenaU(a); }
    static const C *get(const Arr *a, ubulong i) { return arr_GetCadenaU(a, i); }
    static void set(Arr *a, ubulong i, const C *t) { arr_SetCadenaU(a, i, t); }
    static void append(Arr *a, const C *t) { arr_AppendCadenaU(a, t); }
    static void borra(Arr *a, ubulong i) { arr_BorrarCadenaU(a, i); }
    static Arr *copia(const Arr *a) { return arr_CopiaCadenaU(a); }
};

// Fixture shared by both character types; Texto is std::string or std::wstring according to the
// traits.
template <class R>
class ArrTextoTest : public VstTestBase
{
protected:
    using C = typename R::C;
    using Texto = std::basic_string<C>;

    // Widens one char at a time without decoding, so it is meant for ASCII literals only.
    static Texto t(const char *ascii) { return Texto(ascii, ascii + std::strlen(ascii)); }

    // "<empty>" marks an empty place.
    static std::vector<Texto> contenido(const typename R::Arr *a)
    {
        std::vector<Texto> v;
        // Null is tested first because building a string from a null pointer is undefined
        // behaviour.
        for (ubulong i = 0; i < R::num(a); i++)
            v.push_back(R::get(a, i) != nullptr ? Texto(R::get(a, i)) : t("<empty>"));
        return v;
    }
};

using TiposTexto = ::testing::Types<RasgosCadena, RasgosCadenaU>;
TYPED_TEST_SUITE(ArrTextoTest, TiposTexto);

TYPED_TEST(ArrTextoTest, OwnsCopiesAndKeepsEmptyPlaces)
{
    using R = TypeParam;
    // The fixture is a dependent base class, so a plain t would not be found; this pointer to the
    // static function restores the short name.
    auto t = &TestFixture::t;

    typename R::Arr *arr = R::crea(2);
    EXPECT_EQ(this->contenido(arr), (std::vector{ t("<empty>"), t("<empty>") }));

    // The caller's buffer may change or go away after it has been stored.
    auto buffer = t("first");
    R::set(arr, 0, buffer.c_str());
    R::append(arr, buffer.c_str());
    // Altering and then releasing the buffer exposes an array that kept the caller's pointer
    // instead of a copy.
    buffer[0] = 'F';
    buffer.clear();
    buffer.shrink_to_fit();
    R::append(arr, nullptr);
    EXPECT_EQ(this->contenido(arr), (std::vector{ t("first"), t("<empty>"), t("first"), t("<empty>") }));

    // Storing a text in its own place, and emptying a place.
    R::set(arr, 0, R::get(arr, 0));
    // In the store just above, the source is the array's own text, so releasing the old text
    // before copying would read freed memory. With these two stores the content becomes first,
    // second, empty, empty.
    R::set(arr, 2, nullptr);
    R::set(arr, 1, t("second").c_str());

    typename R::Arr *copia = R::copia(arr);
    R::borra(arr, 0);
    EXPECT_EQ(this->contenido(arr), (std::vector{ t("second"), t("<empty>"), t("<empty>") }));
    // The original is destroyed before the copy is read, so a text shared between them would be
    // left dangling.
    R::destruye(&arr);
    EXPECT_EQ(arr, nullptr);

    // The copy owns texts of its own.
    EXPECT_EQ(this->contenido(copia), (std::vector{ t("first"), t("second"), t("<empty>"), t("<empty>") }));
    // With four elements, index 4 is the first invalid one. Storing null there fails too: the
    // index is checked even when there is no text to copy.
    std::string fuera = std::string("indice < arr_NumElems") + R::nombre + "(arr)";
    EXPECT_ERROR_INTERNO(R::get(copia, 4), fuera.c_str());
    EXPECT_ERROR_INTERNO(R::set(copia, 4, nullptr), fuera.c_str());
    EXPECT_ERROR_INTERNO(R::borra(copia, 4), fuera.c_str());
    R::destruye(&copia);
}

} // namespace
