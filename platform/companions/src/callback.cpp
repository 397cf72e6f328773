// Callback objects: a function bound to a memory block it owns.
#include <companions/callback.h>

#include <companions/ubassert.h>
#include <companions/ubixspy.h>

struct callback_t {
    void (*funcion)(void);
    void *bloque;
};

namespace {

#define i_ASSERT(cond) \
    do { \
        if (!(cond)) \
            error_interno(#cond, "callback.cpp (UBCOMP.DLL)", __LINE__, 0); \
    } while (0)

typedef void (*i_func_void_t)(void *bloque);
typedef void (*i_func_void_dato_t)(void *bloque, void *dato);
typedef UBBOOL (*i_func_ubbool_dato_t)(void *bloque, void *dato);
typedef ubulong (*i_func_ulong_dato_t)(void *bloque, void *dato);
typedef void *(*i_func_puntero_dato_t)(void *bloque, void *dato);

void i_comprueba(const callback_t *callback)
{
    i_ASSERT(callback != NULL);
    i_ASSERT(callback->funcion != NULL);
}

} // namespace

callback_t *callback_nousar_crea(void (*funcion)(void), void *bloque)
{
    i_ASSERT(funcion != NULL);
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

void callback_nousar_destruye(callback_t **callback)
{
    i_ASSERT(callback != NULL);
    if (*callback == nullptr)
        return;
    spy_free((*callback)->bloque);
    UBIXSPY_FREE(callback, callback_t);
}

void callback_arr_LanzaCallback_void(const ArrPuntero *callbacks)
{
    i_ASSERT(callbacks != NULL);
    for (ubulong i = 0; i < arr_NumElemsPuntero(callbacks); i++) {
        const callback_t *callback = static_cast<const callback_t *>(arr_GetPuntero(callbacks, i));
        if (callback != nullptr)
            callback_nousar_lanza_void(callback);
    }
}
