// Callback objects: a function bound to a memory block it owns.
#include <companions/callback.h>

#include <companions/ubassert.h>
#include <companions/ubixspy.h>

// Stores a function pointer with its parameters erased, next to a memory block, and calls it later
// with that block as first argument. Creation takes the block over, each launcher checks the
// object and casts the pointer back to the signature it stands for, and destruction frees block
// and object together. Nothing stored records the real signature, so the caller has to pick the
// launcher that matches the function.
#define UBCOMP_LUGAR "callback.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

struct callback_t {
    // Calling through a type other than the function's own is undefined behaviour, so only a
    // launcher's cast may restore it.
    void (*funcion)(void);
    // Owned from creation on: the caller must not free it or share it with a second callback.
    void *bloque;
};

namespace {

typedef void (*i_func_void_t)(void *bloque);
typedef void (*i_func_void_dato_t)(void *bloque, void *dato);
typedef UBBOOL (*i_func_ubbool_dato_t)(void *bloque, void *dato);
typedef ubulong (*i_func_ulong_dato_t)(void *bloque, void *dato);
typedef void *(*i_func_puntero_dato_t)(void *bloque, void *dato);

void i_comprueba(const callback_t *callback)
{
    ubcomp_assert(callback != NULL);
    ubcomp_assert(callback->funcion != NULL);
}

} // namespace

callback_t *callback_nousar_crea(void (*funcion)(void), void *bloque)
{
    ubcomp_assert(funcion != NULL);
    callback_t *callback = UBIXSPY_MALLOC(callback_t);
    callback->funcion = funcion;
    callback->bloque = bloque;
    return callback;
}

void callback_nousar_lanza_void(const callback_t *callback)
{
    i_comprueba(callback);
    reinterpret_cast<i_func_void_t>(callback->funcion)(callback->bloque);
}

void callback_nousar_lanza_void_dato(const callback_t *callback, void *dato)
{
    i_comprueba(callback);
    reinterpret_cast<i_func_void_dato_t>(callback->funcion)(callback->bloque, dato);
}

void callback_nousar_lanza_void_dato_ST_dato_ST(const callback_t *callback, void *dato1, void *dato2)
{
    i_comprueba(callback);
    reinterpret_cast<void (*)(void *, void *, void *)>(callback->funcion)(callback->bloque, dato1, dato2);
}

UBBOOL callback_nousar_lanza_ubbool(const callback_t *callback)
{
    i_comprueba(callback);
    return reinterpret_cast<UBBOOL (*)(void *)>(callback->funcion)(callback->bloque);
}

UBBOOL callback_nousar_lanza_ubbool_dato(const callback_t *callback, void *dato)
{
    i_comprueba(callback);
    return reinterpret_cast<i_func_ubbool_dato_t>(callback->funcion)(callback->bloque, dato);
}

ubulong callback_nousar_lanza_ulong_dato(const callback_t *callback, void *dato)
{
    i_comprueba(callback);
    return reinterpret_cast<i_func_ulong_dato_t>(callback->funcion)(callback->bloque, dato);
}

void *callback_nousar_lanza_puntero_dato(const callback_t *callback, void *dato)
{
    i_comprueba(callback);
    return reinterpret_cast<i_func_puntero_dato_t>(callback->funcion)(callback->bloque, dato);
}

// A null *callback is accepted and nothing happens, while a null callback asserts.
void callback_nousar_destruye(callback_t **callback)
{
    ubcomp_assert(callback != NULL);
    if (*callback == nullptr)
        return;
    // The block goes first, as its address is read from the object freed next.
    spy_free((*callback)->bloque);
    UBIXSPY_FREE(callback, callback_t);
}

void callback_arr_LanzaCallback_void(const ArrPuntero *callbacks)
{
    ubcomp_assert(callbacks != NULL);
    for (ubulong i = 0; i < arr_NumElemsPuntero(callbacks); i++) {
        const callback_t *callback = static_cast<const callback_t *>(arr_GetPuntero(callbacks, i));
        // Null entries are skipped because the launcher would assert on them.
        if (callback != nullptr)
            callback_nousar_lanza_void(callback);
    }
}
