/* Memory with live-block counting.
 *
 * Every block carries a small header with its size, so freeing needs no size
 * (the size argument of ubixspy_nousar_free_pp is informative). The counters of
 * live blocks and live bytes let a test check that everything it made was
 * released. Blocks of this library are freed only by this library. */
#ifndef COMPANIONS_UBIXSPY_H
#define COMPANIONS_UBIXSPY_H

#include <companions/ubbase.h>

UB_BEGIN_C

/* A size of 0 still gives a distinct block. Exhaustion is an internal error. */
UBCOMP_API void *ubixspy_nousar_malloc(size_t size);
/* n blocks of size bytes, zeroed. */
UBCOMP_API void *ubixspy_nousar_calloc(size_t n, size_t size);
/* NULL gives a new block; size 0 frees the block and gives NULL. */
UBCOMP_API void *ubixspy_nousar_realloc(void *bloque, size_t size);
/* Frees *pp when set and clears it. */
UBCOMP_API void ubixspy_nousar_free_pp(void **pp, size_t size);
/* Frees a block (NULL is ignored). */
UBCOMP_API void spy_free(void *bloque);
/* Frees *pp when set and clears it. */
UBCOMP_API void spy_free_double_puntero(void **pp);

/* Take-over: return *pp and clear the caller's pointer. The _no_null form
 * asserts that *pp is set. */
UBCOMP_API void *ubixspy_nousar_asigna_doble_puntero(void **pp);
UBCOMP_API void *ubixspy_nousar_asigna_doble_puntero_no_null(void **pp);

/* NULL gives NULL; otherwise a new block holding a copy of size bytes. */
UBCOMP_API void *ubixspy_nousar_copia_puntero_opcional(const void *p, size_t size);
/* Frees *pp when set and clears it. */
UBCOMP_API void ubixspy_nousar_destruye_puntero_opcional(void **pp);

/* Packed block of values: cuantos pairs (size_t size, const void *valor), each
 * value copied in order. Free it as any other block of this library. */
UBCOMP_API void *ubixspy_parametro(unsigned cuantos, ...);
/* Copies value number indice (from 0) into destino; size must be the size it
 * was packed with. */
UBCOMP_API void ubixspy_parametro_lee(const void *bloque, unsigned indice, void *destino, size_t size);

UBCOMP_API size_t ubixspy_bloques_vivos(void);
UBCOMP_API size_t ubixspy_bytes_vivos(void);

UB_END_C

#define UBIXSPY_MALLOC(T) ((T *)ubixspy_nousar_malloc(sizeof(T)))
#define UBIXSPY_CALLOC(n, T) ((T *)ubixspy_nousar_calloc((n), sizeof(T)))
#define UBIXSPY_FREE(pp, T) ubixspy_nousar_free_pp((void **)(pp), sizeof(T))

#endif
