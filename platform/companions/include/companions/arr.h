/* Typed dynamic arrays.
 *
 * Every array is an opaque record made by arr_CreaX and released by
 * arr_DestruyeX(&a), which clears the caller's pointer. Indices are ubulong;
 * searches answer UB_ULONG_MAX when nothing matches. Pointer and text arrays
 * may hold empty places (NULL): creating, growing, setting and inserting keep
 * them as they are. An index out of range or a NULL array is an internal
 * error. Records and texts are allocated through the memory companion. */
#ifndef COMPANIONS_ARR_H
#define COMPANIONS_ARR_H

#include <companions/ubbase.h>

typedef struct ArrPuntero ArrPuntero;
typedef struct ArrULong ArrULong;
typedef struct ArrLong ArrLong;
typedef struct ArrUShort ArrUShort;
typedef struct ArrDouble ArrDouble;
typedef struct ArrBool ArrBool;
typedef struct ArrCadena ArrCadena;
typedef struct ArrCadenaU ArrCadenaU;

UB_BEGIN_C

/* ---- Pointers (elements are not owned) ---- */

/* A new array of num_elems empty places. */
UBCOMP_API ArrPuntero *arr_CreaPuntero(ubulong num_elems);
/* Releases the array; the elements are left untouched. */
UBCOMP_API void arr_DestruyePuntero(ArrPuntero **arr);
/* Releases the array after calling destruye on each non-empty element with the
 * address of a local copy of its pointer. The caller's pointer is cleared
 * before the elements are destroyed. */
UBCOMP_API void arr_nousar_DestruyeEstructuras(ArrPuntero **arr, void (*destruye)(void **));

UBCOMP_API ubulong arr_NumElemsPuntero(const ArrPuntero *arr);
UBCOMP_API void *arr_GetPuntero(const ArrPuntero *arr, ubulong indice);
UBCOMP_API void arr_SetPuntero(ArrPuntero *arr, ubulong indice, void *elem);
UBCOMP_API void arr_AppendPuntero(ArrPuntero *arr, void *elem);
/* Inserts before indice; indice == number of elements appends. */
UBCOMP_API void arr_InsertaPuntero(ArrPuntero *arr, ubulong indice, void *elem);
/* Removes the place (later elements move down). */
UBCOMP_API void arr_BorrarPuntero(ArrPuntero *arr, ubulong indice);
/* Index of the first place holding elem, or UB_ULONG_MAX. */
UBCOMP_API ubulong arr_BuscarPuntero(const ArrPuntero *arr, const void *elem);
/* Grows with empty places or drops the last places (elements untouched). */
UBCOMP_API void arr_RedimensionaPuntero(ArrPuntero *arr, ubulong num_elems);
/* A new array holding the same pointers. */
UBCOMP_API ArrPuntero *arr_CopiaPuntero(const ArrPuntero *arr);
/* Sorts in ascending order of compara (which receives the elements
 * themselves, possibly NULL); equal elements keep their order. */
UBCOMP_API void arr_QSortPuntero(ArrPuntero *arr, int (*compara)(const void *e1, const void *e2));
/* Bisection over an array sorted by the same order as compara(elem, clave).
 * On a match answers CIERTO with the first and last matching positions;
 * otherwise FALSO with both positions set to UB_ULONG_MAX. Either position
 * pointer may be NULL. */
UBCOMP_API UBBOOL arr_BuscarBiseccionPuntero(
        const ArrPuntero *arr,
        const void *clave,
        int (*compara)(const void *elem, const void *clave),
        ubulong *pos_primero,
        ubulong *pos_ultimo);
/* Inserts elem into a sorted array after any elements equal to it and
 * answers its position. */
UBCOMP_API ubulong arr_InsertaOrdenadoPuntero(ArrPuntero *arr, void *elem, int (*compara)(const void *e1, const void *e2));

/* Typed forms: the element pointer must be a T* (or NULL). */
#define arr_CreaPunteroConTipo(num_elems, T) arr_CreaPuntero(num_elems)
#define arr_AppendPunteroConTipo(arr, elem, T) arr_AppendPuntero((arr), (void *)(1 ? (elem) : (T *)0))
#define arr_GetPunteroConTipo(arr, indice, T) ((T *)arr_GetPuntero((arr), (indice)))
#define arr_GetPunteroST(arr, indice, T) ((T *)arr_GetPuntero((arr), (indice)))
#define arr_BuscarPunteroConTipo(arr, elem, T) arr_BuscarPuntero((arr), (const void *)(1 ? (elem) : (T *)0))
#define arr_DestruyeEstructurasConTipo(parr, destruye, T) \
    arr_nousar_DestruyeEstructuras((parr), (void (*)(void **))(1 ? (destruye) : (void (*)(T **))0))

/* ---- Scalars (new places are zero) ---- */

#define UB_ARR_DECLARA_ESCALAR(X, tipo) \
    UBCOMP_API Arr##X *arr_Crea##X(ubulong num_elems); \
    UBCOMP_API void arr_Destruye##X(Arr##X **arr); \
    UBCOMP_API ubulong arr_NumElems##X(const Arr##X *arr); \
    UBCOMP_API tipo arr_Get##X(const Arr##X *arr, ubulong indice); \
    UBCOMP_API void arr_Set##X(Arr##X *arr, ubulong indice, tipo valor); \
    UBCOMP_API void arr_Append##X(Arr##X *arr, tipo valor); \
    UBCOMP_API void arr_Inserta##X(Arr##X *arr, ubulong indice, tipo valor); \
    UBCOMP_API void arr_Borrar##X(Arr##X *arr, ubulong indice); \
    UBCOMP_API Arr##X *arr_Copia##X(const Arr##X *arr); \
    UBCOMP_API UBBOOL arr_SonIguales##X(const Arr##X *arr1, const Arr##X *arr2);

UB_ARR_DECLARA_ESCALAR(ULong, ubulong)
UB_ARR_DECLARA_ESCALAR(Long, ublong)
UB_ARR_DECLARA_ESCALAR(UShort, unsigned short)
UB_ARR_DECLARA_ESCALAR(Double, double)
UB_ARR_DECLARA_ESCALAR(Bool, UBBOOL)

#undef UB_ARR_DECLARA_ESCALAR

/* Index of the first place holding valor, or UB_ULONG_MAX. */
UBCOMP_API ubulong arr_BuscarULong(const ArrULong *arr, ubulong valor);
UBCOMP_API ubulong arr_BuscarLong(const ArrLong *arr, ublong valor);
UBCOMP_API ubulong arr_BuscarUShort(const ArrUShort *arr, unsigned short valor);
UBCOMP_API ubulong arr_BuscarBool(const ArrBool *arr, UBBOOL valor);

/* Same length and every pair within tol; different lengths differ. */
UBCOMP_API UBBOOL arr_SonIgualesDoubleConTolerancia(const ArrDouble *arr1, const ArrDouble *arr2, double tol);

/* ---- Texts (the array owns copies; a NULL text is an empty place) ---- */

UBCOMP_API ArrCadena *arr_CreaCadena(ubulong num_elems);
UBCOMP_API void arr_DestruyeCadena(ArrCadena **arr);
UBCOMP_API ubulong arr_NumElemsCadena(const ArrCadena *arr);
UBCOMP_API const char *arr_GetCadena(const ArrCadena *arr, ubulong indice);
UBCOMP_API void arr_SetCadena(ArrCadena *arr, ubulong indice, const char *texto);
UBCOMP_API void arr_AppendCadena(ArrCadena *arr, const char *texto);
UBCOMP_API void arr_BorrarCadena(ArrCadena *arr, ubulong indice);
UBCOMP_API ArrCadena *arr_CopiaCadena(const ArrCadena *arr);

UBCOMP_API ArrCadenaU *arr_CreaCadenaU(ubulong num_elems);
UBCOMP_API void arr_DestruyeCadenaU(ArrCadenaU **arr);
UBCOMP_API ubulong arr_NumElemsCadenaU(const ArrCadenaU *arr);
UBCOMP_API const wchar_t *arr_GetCadenaU(const ArrCadenaU *arr, ubulong indice);
UBCOMP_API void arr_SetCadenaU(ArrCadenaU *arr, ubulong indice, const wchar_t *texto);
UBCOMP_API void arr_AppendCadenaU(ArrCadenaU *arr, const wchar_t *texto);
UBCOMP_API void arr_BorrarCadenaU(ArrCadenaU *arr, ubulong indice);
UBCOMP_API ArrCadenaU *arr_CopiaCadenaU(const ArrCadenaU *arr);

UB_END_C

#endif
