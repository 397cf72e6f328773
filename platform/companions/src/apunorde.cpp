// Ordered pointer arrays and the indexed caches built on them.
#include <companions/apunorde.h>
#include <companions/cind.h>

#include <companions/ubassert.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <algorithm>
#include <new>
#include <vector>

#define UBCOMP_LUGAR "apunorde.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

namespace {

// The array looks only at clave; valor and elem travel with it, and elem may be null.
struct i_entrada_t {
    ubulong clave;
    ubulong valor;
    void *elem;
};

} // namespace

// entradas stays sorted by ascending clave with no key repeated, which the binary search relies
// on. A null destruye means that the array never releases its elems.
struct apunorde_t {
    std::vector<i_entrada_t> entradas;
    apunorde_destruye_elem_t destruye;
};

// Gives the first entry whose clave is not below the one asked for, or the end. With keys 2, 5 and
// 9, asking for 5 gives position 1, 6 gives position 2 and 10 gives the end, so callers must still
// compare the key found.
static std::vector<i_entrada_t>::const_iterator i_busca(const apunorde_t *apunorde, ubulong clave)
{
    return std::lower_bound(apunorde->entradas.begin(), apunorde->entradas.end(), clave,
                            [](const i_entrada_t &e, ubulong c) { return e.clave < c; });
}

static void i_libera(const apunorde_t *apunorde, void *elem)
{
    if (elem != nullptr && apunorde->destruye != nullptr)
        apunorde->destruye(elem);
}

apunorde_t *apunorde_nousar_crea(apunorde_destruye_elem_t destruye)
{
    // The record is built in place inside a block from the memory companion, so it can't be
    // released with delete: the destructor is called by hand before the block is freed.
    void *bloque = ubixspy_nousar_malloc(sizeof(apunorde_t));
    apunorde_t *apunorde = new (bloque) apunorde_t();
    apunorde->destruye = destruye;
    return apunorde;
}

void apunorde_nousar_vacia(apunorde_t *apunorde)
{
    ubcomp_assert_no_null(apunorde);
    // The entries are moved out before any elem is destroyed, so a destroyer that reaches this
    // array again finds it empty instead of changing the vector being walked.
    std::vector<i_entrada_t> entradas;
    entradas.swap(apunorde->entradas);
    for (const i_entrada_t &e : entradas)
        i_libera(apunorde, e.elem);
}

void apunorde_nousar_destruye(apunorde_t **apunorde)
{
    ubcomp_assert_no_null(apunorde);
    ubcomp_assert_no_null(*apunorde);
    apunorde_nousar_vacia(*apunorde);
    (*apunorde)->~apunorde_t();
    UBIXSPY_FREE(apunorde, apunorde_t);
}

// Leaves both outputs as they were when the key is absent. Either may be null if not wanted; elem
// receives the stored pointer itself, so it remains the array's when there is a destroyer.
UBBOOL apunorde_nousar_busca(const apunorde_t *apunorde, ubulong clave, ubulong *valor, void **elem)
{
    ubcomp_assert_no_null(apunorde);
    auto it = i_busca(apunorde, clave);
    if (it == apunorde->entradas.end() || it->clave != clave)
        return FALSO;
    if (valor != nullptr)
        *valor = it->valor;
    if (elem != nullptr)
        *elem = it->elem;
    return CIERTO;
}

void apunorde_nousar_pon(apunorde_t *apunorde, ubulong clave, ubulong valor, void *elem)
{
    ubcomp_assert_no_null(apunorde);
    // i_busca answers a const iterator; its offset is turned into a mutable one, used both to
    // overwrite and to insert.
    auto pos = apunorde->entradas.begin() + (i_busca(apunorde, clave) - apunorde->entradas.cbegin());
    if (pos != apunorde->entradas.end() && pos->clave == clave) {
        // The new values are in place before the old elem is released. Putting the same pointer
        // again must not release it, or the entry would keep a dangling pointer.
        void *anterior = pos->elem;
        pos->valor = valor;
        pos->elem = elem;
        if (anterior != elem)
            i_libera(apunorde, anterior);
        return;
    }
    // pos is the first larger key, so inserting there keeps the order; the entries behind it shift
    // by one.
    apunorde->entradas.insert(pos, i_entrada_t{ clave, valor, elem });
}

// ---- Indexed caches ----

static void i_destruye_texto(void *elem)
{
    wchar_t *texto = static_cast<wchar_t *>(elem);
    widestr_destruye(&texto);
}

static void i_destruye_textos(void *elem)
{
    ArrCadena *textos = static_cast<ArrCadena *>(elem);
    arr_DestruyeCadena(&textos);
}

apunorde_t *cindulon_crea_vacio(void)
{
    return apunorde_nousar_crea(nullptr);
}

UBBOOL cindulon_existe(const apunorde_t *cache, ubulong clave, ubulong *valor)
{
    ubcomp_assert_no_null(valor);
    return apunorde_nousar_busca(cache, clave, valor, nullptr);
}

void cindulon_inserta(apunorde_t *cache, ubulong clave, ubulong valor)
{
    apunorde_nousar_pon(cache, clave, valor, nullptr);
}

apunorde_t *cindbool_crea_vacio(void)
{
    return apunorde_nousar_crea(nullptr);
}

UBBOOL cindbool_existe(const apunorde_t *cache, ubulong clave, UBBOOL *valor)
{
    ubcomp_assert_no_null(valor);
    ubulong guardado = 0;
    if (apunorde_nousar_busca(cache, clave, &guardado, nullptr) == FALSO)
        return FALSO;
    *valor = guardado != 0 ? CIERTO : FALSO;
    return CIERTO;
}

void cindbool_inserta(apunorde_t *cache, ubulong clave, UBBOOL valor)
{
    apunorde_nousar_pon(cache, clave, valor != FALSO ? 1u : 0u, nullptr);
}

apunorde_t *cindstri_crea_vacio(void)
{
    return apunorde_nousar_crea(i_destruye_texto);
}

// A key stored with a null text still answers CIERTO, with *texto null, which differs from an
// absent key, where *texto isn't touched. The stored pointer is not handed out, because the cache
// destroys it on replacement or emptying.
UBBOOL cindstri_existe(const apunorde_t *cache, ubulong clave, wchar_t **texto, ubulong *valor)
{
    ubcomp_assert_no_null(texto);
    void *elem = nullptr;
    ubulong guardado = 0;
    if (apunorde_nousar_busca(cache, clave, &guardado, &elem) == FALSO)
        return FALSO;
    *texto = elem != nullptr ? widestr_copia(static_cast<const wchar_t *>(elem)) : nullptr;
    if (valor != nullptr)
        *valor = guardado;
    return CIERTO;
}

void cindstri_inserta(apunorde_t *cache, ubulong clave, const wchar_t *texto, ubulong valor)
{
    apunorde_nousar_pon(cache, clave, valor, texto != nullptr ? widestr_copia(texto) : nullptr);
}

apunorde_t *cindacad_crea_vacio(void)
{
    return apunorde_nousar_crea(i_destruye_textos);
}

// The caller gets its own deep copy, to be released with arr_DestruyeCadena, or null when null was
// stored.
UBBOOL cindacad_existe(const apunorde_t *cache, ubulong clave, ArrCadena **textos)
{
    ubcomp_assert_no_null(textos);
    void *elem = nullptr;
    if (apunorde_nousar_busca(cache, clave, nullptr, &elem) == FALSO)
        return FALSO;
    *textos = elem != nullptr ? arr_CopiaCadena(static_cast<const ArrCadena *>(elem)) : nullptr;
    return CIERTO;
}

void cindacad_inserta(apunorde_t *cache, ubulong clave, const ArrCadena *textos)
{
    apunorde_nousar_pon(cache, clave, 0, textos != nullptr ? arr_CopiaCadena(textos) : nullptr);
}

apunorde_t *cindcost_crea_vacio(void)
{
    return apunorde_nousar_crea(nullptr);
}

// Hands out the very pointer that was inserted. This cache has no destroyer, so whoever inserts
// must keep the object alive for as long as the entry can be read.
UBBOOL cindcost_nousar_existe(const apunorde_t *cache, ubulong clave, const void **referencia)
{
    ubcomp_assert_no_null(referencia);
    void *elem = nullptr;
    if (apunorde_nousar_busca(cache, clave, nullptr, &elem) == FALSO)
        return FALSO;
    *referencia = elem;
    return CIERTO;
}

void cindcost_nousar_inserta(apunorde_t *cache, ubulong clave, const void *referencia)
{
    apunorde_nousar_pon(cache, clave, 0, const_cast<void *>(referencia));
}
