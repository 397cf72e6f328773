// 2D points and arrays of them.
#include <companions/punto.h>

#include <companions/ubassert.h>
#include <companions/ubixspy.h>

#include <cstddef>
#include <new>
#include <vector>

#define UBCOMP_LUGAR "punto.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

// A change to the fields that moves either coordinate stops the build here.
static_assert(offsetof(punto_t, x) == 0 && offsetof(punto_t, y) == 8, "x at offset 0, y at offset 8");

// Holds a C++ vector inside a ubixspy block, so creation needs placement new and destruction an
// explicit destructor call, which frees the vector's own storage.
struct ArrPunto2D {
    std::vector<punto_t> puntos;
};

punto_t *creapunto(double x, double y)
{
    punto_t *p = UBIXSPY_MALLOC(punto_t);
    p->x = x;
    p->y = y;
    return p;
}

// Gives an independent point in its own block, to be released separately with p_libera.
punto_t *p_copia(const punto_t *p)
{
    ubcomp_assert(p != NULL);
    return creapunto(p->x, p->y);
}

void p_libera(punto_t **p)
{
    ubcomp_assert(p != NULL);
    ubcomp_assert(*p != NULL);
    UBIXSPY_FREE(p, punto_t);
}

double p_x(const punto_t *p)
{
    ubcomp_assert(p != NULL);
    return p->x;
}

double p_y(const punto_t *p)
{
    ubcomp_assert(p != NULL);
    return p->y;
}

ArrPunto2D *arr_CreaPunto2D(ubulong num_elems)
{
    ArrPunto2D *arr = new (ubixspy_nousar_malloc(sizeof(ArrPunto2D))) ArrPunto2D();
    // The array starts with num_elems real points at the origin, not just reserved room: after
    // creating 3, an append lands at index 3 and the count becomes 4.
    arr->puntos.assign(num_elems, punto_t{0., 0.});
    return arr;
}

void arr_DestruyePunto2D(ArrPunto2D **arr)
{
    ubcomp_assert(arr != NULL);
    ubcomp_assert(*arr != NULL);
    (*arr)->~ArrPunto2D();
    ubixspy_nousar_free_pp(reinterpret_cast<void **>(arr), sizeof(ArrPunto2D));
}

ubulong arr_NumElemsPunto2D(const ArrPunto2D *arr)
{
    ubcomp_assert(arr != NULL);
    return (ubulong)arr->puntos.size();
}

void arr_AppendPunto2D(ArrPunto2D *arr, double x, double y)
{
    ubcomp_assert(arr != NULL);
    arr->puntos.push_back(punto_t{x, y});
}

// Either output may be NULL when the caller wants just one coordinate.
void arr_GetPunto2D(const ArrPunto2D *arr, ubulong indice, double *x, double *y)
{
    ubcomp_assert(arr != NULL);
    // Valid indices run from 0 to the count minus one, so an empty array accepts none.
    ubcomp_assert(indice < arr->puntos.size());
    if (x != NULL)
        *x = arr->puntos[indice].x;
    if (y != NULL)
        *y = arr->puntos[indice].y;
}

void arr_SetPunto2D(ArrPunto2D *arr, ubulong indice, double x, double y)
{
    ubcomp_assert(arr != NULL);
    ubcomp_assert(indice < arr->puntos.size());
    arr->puntos[indice] = punto_t{x, y};
}

// Removes the points but keeps the array itself, which can be appended to again.
void arr_VaciaPunto2D(ArrPunto2D *arr)
{
    ubcomp_assert(arr != NULL);
    arr->puntos.clear();
}
