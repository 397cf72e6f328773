/* Component-distribution companion: position records of elements pinned to
 * points of a world (doubles), each with an anchor and either a world size
 * of its own or a function that reports the element's size.
 *
 * A record gives back exactly what was recorded. A record made without a
 * world size reports, as its size, what its size function answers at the
 * time of the question. The records of an array are kept in order of
 * addition; distcomp_quita removes the first record of the element.
 * Interface thread only. */
#ifndef VESTROL_LAYOUT_DISTCOMP_H
#define VESTROL_LAYOUT_DISTCOMP_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>

UB_BEGIN_C

typedef struct distcomp_t distcomp_t;

/* Writes the element's size (both outputs given). */
typedef void (*distcomp_funcionDimension_t)(void *elemento, double *ancho, double *alto);

/* Appends a record of the element at (x, y) whose size the function reports. */
void distcomp_anyade(ArrPuntero *posiciones, double x, double y,
                                 distcomp_funcionDimension_t funcionDimension, void *elemento, ubulong anclaje);
/* Appends a record of the element at (x, y) with a world size. */
void distcomp_anyadeConTamanyo(ArrPuntero *posiciones, double x, double y, double ancho, double alto,
                                           void *elemento, ubulong anclaje);
/* Removes and destroys the element's record; FALSO when it has none. */
UBBOOL distcomp_quita(ArrPuntero *posiciones, const void *elemento);

void distcomp_damePosiciones(const distcomp_t *registro, double *x, double *y, ubulong *anclaje);
void distcomp_getDimPreferida(const distcomp_t *registro, double *ancho, double *alto);

void distcomp_destruye(distcomp_t **registro);
/* Destroys every record and the array; clears the pointer. */
void distcomp_destruyeArray(ArrPuntero **posiciones);

UB_END_C

#endif
