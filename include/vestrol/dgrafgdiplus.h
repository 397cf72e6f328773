/* What the GDI+ renderer hands outside the library: the outline polygons of
 * a text (datgraf_genera_poligonos_texto), which the caller owns and frees,
 * and the drawing context an image implementation receives to draw an image
 * rotated, whose device context it asks for. */
#ifndef VESTROL_DGRAFGDIPLUS_H
#define VESTROL_DGRAFGDIPLUS_H

#include <vestrol/vstbase.h>

#include <companions/arr.h>

UB_BEGIN_C

typedef struct dgrafgdiplus_t dgrafgdiplus_t;

/* The device context (HDC) the context draws on. */
VESTROL_API void *dgrafgdiplus_hdc(const dgrafgdiplus_t *contexto);

/* One closed contour per pair of elements of xs and ys (ArrDouble each, of
 * equal length), in the logical units of the device they were made on. */
typedef struct dgrafgdiplus_poligonos_t {
    ArrPuntero *xs;
    ArrPuntero *ys;
} dgrafgdiplus_poligonos_t;

/* Frees the polygons (NULL is left alone) and clears the caller's pointer. */
VESTROL_API void dgrafgdiplus_destruye_poligonos(dgrafgdiplus_poligonos_t **poligonos);

UB_END_C

#endif
