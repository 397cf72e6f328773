/* Callback objects: a function bound to a memory block of its own (as a rule
 * a packed block of ubixspy_parametro), handed to the function on every call
 * and freed with the callback. */
#ifndef COMPANIONS_CALLBACK_H
#define COMPANIONS_CALLBACK_H

#include <companions/ubbase.h>
#include <companions/arr.h>

UB_BEGIN_C

typedef struct callback_t callback_t;

/* funcion is called with the real signature the lanza_* function names:
 * void (*)(void *bloque) or R (*)(void *bloque, void *dato). The callback
 * takes bloque over (a block of the memory library, or NULL). */
UBCOMP_API callback_t *callback_nousar_crea(void (*funcion)(void), void *bloque);

UBCOMP_API void callback_nousar_lanza_void(const callback_t *callback);
UBCOMP_API void callback_nousar_lanza_void_dato(const callback_t *callback, void *dato);
/* void (*)(void *bloque, void *dato1, void *dato2). */
UBCOMP_API void callback_nousar_lanza_void_dato_ST_dato_ST(const callback_t *callback, void *dato1, void *dato2);
UBCOMP_API UBBOOL callback_nousar_lanza_ubbool(const callback_t *callback);
UBCOMP_API UBBOOL callback_nousar_lanza_ubbool_dato(const callback_t *callback, void *dato);
UBCOMP_API ubulong callback_nousar_lanza_ulong_dato(const callback_t *callback, void *dato);
UBCOMP_API void *callback_nousar_lanza_puntero_dato(const callback_t *callback, void *dato);

/* Frees the callback with its block and clears the pointer (an empty pointer
 * is ignored). */
UBCOMP_API void callback_nousar_destruye(callback_t **callback);

/* Calls each callback of the array in order with lanza_void (empty places are
 * skipped). */
UBCOMP_API void callback_arr_LanzaCallback_void(const ArrPuntero *callbacks);

UB_END_C

#endif
