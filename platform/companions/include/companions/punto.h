/* 2D points: a point record (x at offset 0, y at offset 8) and an array of
 * point values. */
#ifndef COMPANIONS_PUNTO_H
#define COMPANIONS_PUNTO_H

#include <companions/ubbase.h>

UB_BEGIN_C

typedef struct punto_t {
    double x;
    double y;
} punto_t;

UBCOMP_API punto_t *creapunto(double x, double y);
UBCOMP_API punto_t *p_copia(const punto_t *p);
/* Frees the point and clears the pointer. */
UBCOMP_API void p_libera(punto_t **p);
UBCOMP_API double p_x(const punto_t *p);
UBCOMP_API double p_y(const punto_t *p);

typedef struct ArrPunto2D ArrPunto2D;

/* num_elems points (0, 0). */
UBCOMP_API ArrPunto2D *arr_CreaPunto2D(ubulong num_elems);
UBCOMP_API void arr_DestruyePunto2D(ArrPunto2D **arr);
UBCOMP_API ubulong arr_NumElemsPunto2D(const ArrPunto2D *arr);
UBCOMP_API void arr_AppendPunto2D(ArrPunto2D *arr, double x, double y);
UBCOMP_API void arr_GetPunto2D(const ArrPunto2D *arr, ubulong indice, double *x, double *y);
UBCOMP_API void arr_SetPunto2D(ArrPunto2D *arr, ubulong indice, double x, double y);
UBCOMP_API void arr_VaciaPunto2D(ArrPunto2D *arr);

UB_END_C

#endif
