// Typed dynamic arrays over std::vector; records and element storage come from
// the memory companion so that leaks show in its balance.
#include <companions/arr.h>
#include <companions/ubassert.h>
#include <companions/ubixspy.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>
#include <vector>

#define UBCOMP_LUGAR "arr (UBCOMP)"
#include "ubcompassert.h"

namespace {

// Routes the vectors' storage through the memory companion. It holds no state, so one instance can
// free what another allocated.
template <class T>
struct i_AsignadorSpy
{
    using value_type = T;

    i_AsignadorSpy() noexcept = default;
    // Containers may rebind their allocator to another element type, and this conversion lets
    // them; there is nothing to carry over.
    template <class U>
    i_AsignadorSpy(const i_AsignadorSpy<U> &) noexcept {}

    T *allocate(size_t n)
    {
        return static_cast<T *>(ubixspy_nousar_malloc(n * sizeof(T)));
    }

    void deallocate(T *p, size_t) noexcept { spy_free(p); }

    template <class U>
    bool operator==(const i_AsignadorSpy<U> &) const noexcept { return true; }
};

template <class T>
using i_Vector = std::vector<T, i_AsignadorSpy<T>>;

} // namespace

// The array holds the pointers but doesn't own what they point to; only
// arr_nousar_DestruyeEstructuras destroys the elements.
struct ArrPuntero { i_Vector<void *> elems; };
struct ArrULong { i_Vector<ubulong> elems; };
struct ArrLong { i_Vector<ublong> elems; };
struct ArrUShort { i_Vector<unsigned short> elems; };
struct ArrDouble { i_Vector<double> elems; };
struct ArrBool { i_Vector<UBBOOL> elems; };
// The two text arrays own their texts: each non-null element is a separate block, freed when it is
// replaced, removed or the array is destroyed.
struct ArrCadena { i_Vector<char *> elems; };
struct ArrCadenaU { i_Vector<wchar_t *> elems; };

// The abort keeps the noreturn promise even if error_interno comes back, so code after a failed
// check can rely on the condition.
[[noreturn]] static void i_falla(const char *expresion, int linea)
{
    error_interno(expresion, UBCOMP_LUGAR, linea, 0);
    std::abort();
}

#define i_ASSERT_ARR(arr) ubcomp_assert_texto((arr) != nullptr, "arr != NULL")

// ---- Generic operations, with the expression texts of the caller's type ----

template <class A>
static A *i_crea(ubulong num_elems)
{
    // UB_ULONG_MAX is what the searches answer for "not found", so no valid index may ever equal
    // it.
    ubcomp_assert_texto(num_elems < UB_ULONG_MAX, "num_elems < UB_ULONG_MAX");
    void *memoria = ubixspy_nousar_malloc(sizeof(A));
    A *arr = new (memoria) A();
    // New elements are value-initialised: zero for numbers and null for pointers and texts.
    arr->elems.resize(num_elems);
    return arr;
}

// Undoes i_crea: the destructor gives back the vector's storage, then the record itself is freed.
// Anything the elements point to must have been dealt with before.
template <class A>
static void i_libera(A *arr)
{
    arr->~A();
    spy_free(arr);
}

// Takes the array from its owner and clears the owner's pointer before anything is released. linea
// comes from the public function, so that the error points there and not at this shared helper.
template <class A>
static A *i_quita_de_propietario(A **arr, int linea)
{
    if (arr == nullptr)
        i_falla("arr != NULL", linea);
    if (*arr == nullptr)
        i_falla("*arr != NULL", linea);
    A *a = *arr;
    *arr = nullptr;
    return a;
}

template <class A>
static ubulong i_num_elems(const A *arr, int linea)
{
    if (arr == nullptr)
        i_falla("arr != NULL", linea);
    return static_cast<ubulong>(arr->elems.size());
}

// expresion carries the check written with the public function's name, since the template can't
// know which array type the caller used.
template <class A>
static void i_verifica_indice(const A *arr, ubulong indice, const char *expresion, int linea)
{
    if (arr == nullptr)
        i_falla("arr != NULL", linea);
    if (indice >= arr->elems.size())
        i_falla(expresion, linea);
}

// Checked before an append: a size already at UB_ULONG_MAX could not grow and still be counted in
// a ubulong.
template <class A>
static void i_verifica_hueco(const A *arr, const char *expresion, int linea)
{
    if (arr == nullptr)
        i_falla("arr != NULL", linea);
    if (arr->elems.size() >= UB_ULONG_MAX)
        i_falla(expresion, linea);
}

// indice may equal the size, which appends; inserting at 1 in a two-element array moves the second
// element to 2.
template <class A, class T>
static void i_inserta(A *arr, ubulong indice, T valor, const char *expresion, int linea)
{
    if (arr == nullptr)
        i_falla("arr != NULL", linea);
    if (indice > arr->elems.size())
        i_falla(expresion, linea);
    if (arr->elems.size() >= UB_ULONG_MAX)
        i_falla("arr_NumElems(arr) < UB_ULONG_MAX", linea);
    arr->elems.insert(arr->elems.begin() + static_cast<ptrdiff_t>(indice), valor);
}

// Linear search for the first equal element. Pointers are compared by address, not by what they
// point to.
template <class A, class T>
static ubulong i_busca(const A *arr, T valor, int linea)
{
    if (arr == nullptr)
        i_falla("arr != NULL", linea);
    for (size_t i = 0; i < arr->elems.size(); i++)
        if (arr->elems[i] == valor)
            return static_cast<ubulong>(i);
    return UB_ULONG_MAX;
}

// Copies the elements as they are, so two pointer arrays end up sharing their objects. Text arrays
// must use i_copia_textos instead, or both copies would free the same texts.
template <class A>
static A *i_copia(const A *arr, int linea)
{
    if (arr == nullptr)
        i_falla("arr != NULL", linea);
    void *memoria = ubixspy_nousar_malloc(sizeof(A));
    A *copia = new (memoria) A();
    copia->elems = arr->elems;
    return copia;
}

// ---- Pointers ----

ArrPuntero *arr_CreaPuntero(ubulong num_elems)
{
    return i_crea<ArrPuntero>(num_elems);
}

void arr_DestruyePuntero(ArrPuntero **arr)
{
    i_libera(i_quita_de_propietario(arr, __LINE__));
}

void arr_nousar_DestruyeEstructuras(ArrPuntero **arr, void (*destruye)(void **))
{
    ubcomp_assert_texto(destruye != nullptr, "destruye != NULL");
    ArrPuntero *a = i_quita_de_propietario(arr, __LINE__);

    // A destroyer may still reach the array through another owner (to remove
    // its element, say): the array stays alive until every element has been
    // destroyed, and the elements are walked over a copy.
    std::vector<void *> elems(a->elems.begin(), a->elems.end());
    for (void *elem : elems)
    {
        // Null elements are skipped. The destroyer receives the address of the loop's own
        // variable, so clearing it changes neither the array nor the copy being walked.
        if (elem != nullptr)
            destruye(&elem);
    }
    i_libera(a);
}

ubulong arr_NumElemsPuntero(const ArrPuntero *arr)
{
    return i_num_elems(arr, __LINE__);
}

void *arr_GetPuntero(const ArrPuntero *arr, ubulong indice)
{
    i_verifica_indice(arr, indice, "indice < arr_NumElemsPuntero(arr)", __LINE__);
    return arr->elems[indice];
}

void arr_SetPuntero(ArrPuntero *arr, ubulong indice, void *elem)
{
    i_verifica_indice(arr, indice, "indice < arr_NumElemsPuntero(arr)", __LINE__);
    arr->elems[indice] = elem;
}

void arr_AppendPuntero(ArrPuntero *arr, void *elem)
{
    i_verifica_hueco(arr, "arr_NumElemsPuntero(arr) < UB_ULONG_MAX", __LINE__);
    arr->elems.push_back(elem);
}

void arr_InsertaPuntero(ArrPuntero *arr, ubulong indice, void *elem)
{
    i_inserta(arr, indice, elem, "indice <= arr_NumElemsPuntero(arr)", __LINE__);
}

// Only drops the pointer and closes the gap; the object it pointed to isn't destroyed, and later
// indices go down by one.
void arr_BorrarPuntero(ArrPuntero *arr, ubulong indice)
{
    i_verifica_indice(arr, indice, "indice < arr_NumElemsPuntero(arr)", __LINE__);
    arr->elems.erase(arr->elems.begin() + static_cast<ptrdiff_t>(indice));
}

ubulong arr_BuscarPuntero(const ArrPuntero *arr, const void *elem)
{
    return i_busca(arr, const_cast<void *>(elem), __LINE__);
}

void arr_RedimensionaPuntero(ArrPuntero *arr, ubulong num_elems)
{
    i_ASSERT_ARR(arr);
    ubcomp_assert_texto(num_elems < UB_ULONG_MAX, "num_elems < UB_ULONG_MAX");
    // Growing fills with null; shrinking forgets the pointers at the end without destroying their
    // objects.
    arr->elems.resize(num_elems, nullptr);
}

ArrPuntero *arr_CopiaPuntero(const ArrPuntero *arr)
{
    return i_copia(arr, __LINE__);
}

// Bottom-up merge sort: stable, and bounded whatever the comparison answers.
void arr_QSortPuntero(ArrPuntero *arr, int (*compara)(const void *e1, const void *e2))
{
    // compara receives the stored pointers themselves, not the addresses of array slots as the C
    // library's qsort would pass.
    i_ASSERT_ARR(arr);
    ubcomp_assert_texto(compara != nullptr, "compara != NULL");

    size_t n = arr->elems.size();
    if (n < 2)
        return;

    i_Vector<void *> auxiliar(n);
    void **origen = arr->elems.data();
    void **destino = auxiliar.data();

    // Each pass merges neighbouring sorted runs of ancho elements from origen into destino. With 5
    // elements the widths are 1, 2 and 4, so there are three passes.
    for (size_t ancho = 1; ancho < n; ancho *= 2)
    {
        for (size_t inicio = 0; inicio < n; inicio += 2 * ancho)
        {
            // Both limits are cut at n, so the last run may be short or empty. With n 5, ancho 2
            // and inicio 4, medio and fin are both 5 and the lone element is just copied.
            size_t medio = inicio + ancho < n ? inicio + ancho : n;
            size_t fin = inicio + 2 * ancho < n ? inicio + 2 * ancho : n;
            size_t i = inicio, j = medio, k = inicio;

            while (i < medio && j < fin)
            {
                // The right-hand element goes first only when strictly smaller; on a tie the left
                // one wins, which is what makes the sort stable.
                if (compara(origen[j], origen[i]) < 0)
                    destino[k++] = origen[j++];
                else
                    destino[k++] = origen[i++];
            }
            while (i < medio)
                destino[k++] = origen[i++];
            while (j < fin)
                destino[k++] = origen[j++];
        }
        // The buffer just written becomes the source of the next pass, which saves copying back
        // each time.
        void **t = origen;
        origen = destino;
        destino = t;
    }

    // After an odd number of passes the sorted result lies in auxiliar and must be copied back;
    // after an even number it is already in the array.
    if (origen != arr->elems.data())
        std::memcpy(arr->elems.data(), origen, n * sizeof(void *));
}

// First position in [0, n) where the comparison against clave is above limite
// (limite -1 gives the first element not below clave, 0 the first above it).
static size_t i_primera_posicion_por_encima(
        const ArrPuntero *arr,
        const void *clave,
        int (*compara)(const void *elem, const void *clave),
        int limite)
{
    // The array must already be sorted consistently with compara. Elements before bajo are known
    // not to be above limite and those from alto on are known to be above it, so both meet at the
    // answer, which is n when none is above.
    size_t bajo = 0, alto = arr->elems.size();
    while (bajo < alto)
    {
        // Written this way so that the sum of the two bounds can't overflow.
        size_t medio = bajo + (alto - bajo) / 2;
        if (compara(arr->elems[medio], clave) > limite)
            alto = medio;
        else
            bajo = medio + 1;
    }
    return bajo;
}

UBBOOL arr_BuscarBiseccionPuntero(
        const ArrPuntero *arr,
        const void *clave,
        int (*compara)(const void *elem, const void *clave),
        ubulong *pos_primero,
        ubulong *pos_ultimo)
{
    i_ASSERT_ARR(arr);
    ubcomp_assert_texto(compara != nullptr, "compara != NULL");

    // The two searches enclose the run of equal elements. For 10, 20, 20, 30 and clave 20, primero
    // is 1 and tras_ultimo is 3, so the positions answered are 1 and 2. For clave 25 both are 3,
    // an empty run, so nothing is found.
    size_t primero = i_primera_posicion_por_encima(arr, clave, compara, -1);
    size_t tras_ultimo = i_primera_posicion_por_encima(arr, clave, compara, 0);
    UBBOOL encontrado = primero < tras_ultimo ? CIERTO : FALSO;

    // Both outputs are optional and receive UB_ULONG_MAX when nothing matches.
    if (pos_primero != nullptr)
        *pos_primero = encontrado ? static_cast<ubulong>(primero) : UB_ULONG_MAX;
    if (pos_ultimo != nullptr)
        *pos_ultimo = encontrado ? static_cast<ubulong>(tras_ultimo - 1) : UB_ULONG_MAX;
    return encontrado;
}

ubulong arr_InsertaOrdenadoPuntero(ArrPuntero *arr, void *elem, int (*compara)(const void *e1, const void *e2))
{
    i_ASSERT_ARR(arr);
    ubcomp_assert_texto(compara != nullptr, "compara != NULL");
    ubcomp_assert_texto(arr->elems.size() < UB_ULONG_MAX, "arr_NumElemsPuntero(arr) < UB_ULONG_MAX");

    // Limit 0 places elem after any equal ones, so equal elements keep their order of insertion.
    // The array must already be sorted by compara; here compara gets a stored element first and
    // the new one second.
    size_t posicion = i_primera_posicion_por_encima(arr, elem, compara, 0);
    arr->elems.insert(arr->elems.begin() + static_cast<ptrdiff_t>(posicion), elem);
    return static_cast<ubulong>(posicion);
}

// ---- Scalars ----

template <class A>
static UBBOOL i_son_iguales(const A *arr1, const A *arr2, int linea)
{
    if (arr1 == nullptr)
        i_falla("arr1 != NULL", linea);
    if (arr2 == nullptr)
        i_falla("arr2 != NULL", linea);
    // Sizes must match, then elements by ==. For doubles this is exact: a NaN makes an array
    // differ even from its own copy, while 0.0 and -0.0 count as equal.
    return arr1->elems == arr2->elems ? CIERTO : FALSO;
}

// Defines the shared operations for one scalar type. Inside the macro __LINE__ is the line of its
// use, so all the functions of a type report the same line; the expression text, built from X,
// tells which type failed.
#define i_DEFINE_ESCALAR(X, tipo) \
    Arr##X *arr_Crea##X(ubulong num_elems) \
    { \
        return i_crea<Arr##X>(num_elems); \
    } \
    void arr_Destruye##X(Arr##X **arr) \
    { \
        i_libera(i_quita_de_propietario(arr, __LINE__)); \
    } \
    ubulong arr_NumElems##X(const Arr##X *arr) \
    { \
        return i_num_elems(arr, __LINE__); \
    } \
    tipo arr_Get##X(const Arr##X *arr, ubulong indice) \
    { \
        i_verifica_indice(arr, indice, "indice < arr_NumElems" #X "(arr)", __LINE__); \
        return arr->elems[indice]; \
    } \
    void arr_Set##X(Arr##X *arr, ubulong indice, tipo valor) \
    { \
        i_verifica_indice(arr, indice, "indice < arr_NumElems" #X "(arr)", __LINE__); \
        arr->elems[indice] = valor; \
    } \
    void arr_Append##X(Arr##X *arr, tipo valor) \
    { \
        i_verifica_hueco(arr, "arr_NumElems" #X "(arr) < UB_ULONG_MAX", __LINE__); \
        arr->elems.push_back(valor); \
    } \
    void arr_Inserta##X(Arr##X *arr, ubulong indice, tipo valor) \
    { \
        i_inserta(arr, indice, valor, "indice <= arr_NumElems" #X "(arr)", __LINE__); \
    } \
    void arr_Borrar##X(Arr##X *arr, ubulong indice) \
    { \
        i_verifica_indice(arr, indice, "indice < arr_NumElems" #X "(arr)", __LINE__); \
        arr->elems.erase(arr->elems.begin() + static_cast<ptrdiff_t>(indice)); \
    } \
    Arr##X *arr_Copia##X(const Arr##X *arr) \
    { \
        return i_copia(arr, __LINE__); \
    } \
    UBBOOL arr_SonIguales##X(const Arr##X *arr1, const Arr##X *arr2) \
    { \
        return i_son_iguales(arr1, arr2, __LINE__); \
    }

// The linear searches are not part of the macro; they are written out below for the types that
// have one, and doubles have none.
i_DEFINE_ESCALAR(ULong, ubulong)
i_DEFINE_ESCALAR(Long, ublong)
i_DEFINE_ESCALAR(UShort, unsigned short)
i_DEFINE_ESCALAR(Double, double)
i_DEFINE_ESCALAR(Bool, UBBOOL)

ubulong arr_BuscarULong(const ArrULong *arr, ubulong valor)
{
    return i_busca(arr, valor, __LINE__);
}

ubulong arr_BuscarLong(const ArrLong *arr, ublong valor)
{
    return i_busca(arr, valor, __LINE__);
}

ubulong arr_BuscarUShort(const ArrUShort *arr, unsigned short valor)
{
    return i_busca(arr, valor, __LINE__);
}

ubulong arr_BuscarBool(const ArrBool *arr, UBBOOL valor)
{
    return i_busca(arr, valor, __LINE__);
}

UBBOOL arr_SonIgualesDoubleConTolerancia(const ArrDouble *arr1, const ArrDouble *arr2, double tol)
{
    ubcomp_assert_texto(arr1 != nullptr, "arr1 != NULL");
    ubcomp_assert_texto(arr2 != nullptr, "arr2 != NULL");

    if (arr1->elems.size() != arr2->elems.size())
        return FALSO;
    // The negated comparison also rejects NaN, which a plain "> tol" would let through. Two equal
    // infinities are rejected too, since their difference is NaN. The limit is inclusive: 1.0 and
    // 1.5 match with tol 0.5.
    for (size_t i = 0; i < arr1->elems.size(); i++)
        if (!(std::fabs(arr1->elems[i] - arr2->elems[i]) <= tol))
            return FALSO;
    return CIERTO;
}

// ---- Texts ----

template <class C>
static size_t i_longitud(const C *texto)
{
    // Counts units of C before the terminator, neither bytes nor, in multibyte text, characters.
    size_t n = 0;
    while (texto[n] != 0)
        n++;
    return n;
}

template <class C>
static C *i_copia_texto(const C *texto)
{
    if (texto == nullptr)
        return nullptr;
    // The terminator is included: "abc" takes 4 bytes as char and 4 * sizeof(wchar_t) as wide
    // text.
    size_t bytes = (i_longitud(texto) + 1) * sizeof(C);
    C *copia = static_cast<C *>(ubixspy_nousar_malloc(bytes));
    std::memcpy(copia, texto, bytes);
    return copia;
}

template <class A>
static void i_destruye_textos(A **arr, int linea)
{
    // The texts are freed first, while the vector that lists them still exists; i_libera would
    // drop only the pointers.
    A *a = i_quita_de_propietario(arr, linea);
    for (auto texto : a->elems)
        if (texto != nullptr)
            spy_free(texto);
    i_libera(a);
}

template <class A, class C>
static void i_set_texto(A *arr, ubulong indice, const C *texto, const char *expresion, int linea)
{
    i_verifica_indice(arr, indice, expresion, linea);
    // Copy first: texto may be the element being replaced.
    C *copia = i_copia_texto(texto);
    if (arr->elems[indice] != nullptr)
        spy_free(arr->elems[indice]);
    arr->elems[indice] = copia;
}

template <class A>
static void i_borra_texto(A *arr, ubulong indice, const char *expresion, int linea)
{
    // The text has to be freed before the erase, which would otherwise lose the last pointer to
    // it.
    i_verifica_indice(arr, indice, expresion, linea);
    if (arr->elems[indice] != nullptr)
        spy_free(arr->elems[indice]);
    arr->elems.erase(arr->elems.begin() + static_cast<ptrdiff_t>(indice));
}

template <class A>
static A *i_copia_textos(const A *arr, int linea)
{
    if (arr == nullptr)
        i_falla("arr != NULL", linea);
    // Starts empty and receives a fresh copy of each text, so either array can be changed or
    // destroyed alone. Null elements stay null.
    A *copia = i_crea<A>(0);
    copia->elems.reserve(arr->elems.size());
    for (auto texto : arr->elems)
        copia->elems.push_back(i_copia_texto(texto));
    return copia;
}

ArrCadena *arr_CreaCadena(ubulong num_elems)
{
    return i_crea<ArrCadena>(num_elems);
}

void arr_DestruyeCadena(ArrCadena **arr)
{
    i_destruye_textos(arr, __LINE__);
}

ubulong arr_NumElemsCadena(const ArrCadena *arr)
{
    return i_num_elems(arr, __LINE__);
}

// The text still belongs to the array: it is valid until that element is set or removed or the
// array is destroyed. It is null for an element created by size and never set, or given as null.
const char *arr_GetCadena(const ArrCadena *arr, ubulong indice)
{
    i_verifica_indice(arr, indice, "indice < arr_NumElemsCadena(arr)", __LINE__);
    return arr->elems[indice];
}

void arr_SetCadena(ArrCadena *arr, ubulong indice, const char *texto)
{
    i_set_texto(arr, indice, texto, "indice < arr_NumElemsCadena(arr)", __LINE__);
}

void arr_AppendCadena(ArrCadena *arr, const char *texto)
{
    i_verifica_hueco(arr, "arr_NumElemsCadena(arr) < UB_ULONG_MAX", __LINE__);
    // The slot is made before the copy, so a growth that throws can't strand a fresh text. Growing
    // moves only pointers, so texto may itself be an element of this array.
    arr->elems.push_back(nullptr);
    arr->elems.back() = i_copia_texto(texto);
}

void arr_BorrarCadena(ArrCadena *arr, ubulong indice)
{
    i_borra_texto(arr, indice, "indice < arr_NumElemsCadena(arr)", __LINE__);
}

ArrCadena *arr_CopiaCadena(const ArrCadena *arr)
{
    return i_copia_textos(arr, __LINE__);
}

ArrCadenaU *arr_CreaCadenaU(ubulong num_elems)
{
    return i_crea<ArrCadenaU>(num_elems);
}

void arr_DestruyeCadenaU(ArrCadenaU **arr)
{
    i_destruye_textos(arr, __LINE__);
}

ubulong arr_NumElemsCadenaU(const ArrCadenaU *arr)
{
    return i_num_elems(arr, __LINE__);
}

const wchar_t *arr_GetCadenaU(const ArrCadenaU *arr, ubulong indice)
{
    i_verifica_indice(arr, indice, "indice < arr_NumElemsCadenaU(arr)", __LINE__);
    return arr->elems[indice];
}

void arr_SetCadenaU(ArrCadenaU *arr, ubulong indice, const wchar_t *texto)
{
    i_set_texto(arr, indice, texto, "indice < arr_NumElemsCadenaU(arr)", __LINE__);
}

void arr_AppendCadenaU(ArrCadenaU *arr, const wchar_t *texto)
{
    i_verifica_hueco(arr, "arr_NumElemsCadenaU(arr) < UB_ULONG_MAX", __LINE__);
    // Same order as in arr_AppendCadena: slot first, then the copy.
    arr->elems.push_back(nullptr);
    arr->elems.back() = i_copia_texto(texto);
}

void arr_BorrarCadenaU(ArrCadenaU *arr, ubulong indice)
{
    i_borra_texto(arr, indice, "indice < arr_NumElemsCadenaU(arr)", __LINE__);
}

ArrCadenaU *arr_CopiaCadenaU(const ArrCadenaU *arr)
{
    return i_copia_textos(arr, __LINE__);
}
