/* Numbers: range-checked conversions, rounding, comparisons with a tolerance
 * and conversions between points and pixels. A value out of range is an
 * internal error. */
#ifndef COMPANIONS_UBNUM_H
#define COMPANIONS_UBNUM_H

#include <companions/ubbase.h>
#include <math.h>

UB_BEGIN_C

/* A new 8-bit text of valor with decimales decimals (at most 15) written
 * with punto as the decimal point and, when agrupar, separador between groups
 * of three digits; "" for a value that is no finite number. Free it with
 * ubixstr_destruye. */
UBCOMP_API char *num_double_a_string(double valor, char punto, char separador, UBBOOL agrupar, ubulong decimales);
UBCOMP_API unsigned short cambtipo_unsigned_long_a_unsigned_short(ubulong valor);
UBCOMP_API unsigned short cambtipo_long_a_ushort(ublong valor);
UBCOMP_API unsigned short cambtipo_int_a_ushort(int valor);
UBCOMP_API unsigned short cambtipo_size_t_a_ushort(size_t valor);
UBCOMP_API unsigned char cambtipo_ulong_a_uchar(ubulong valor);
UBCOMP_API unsigned char cambtipo_int_a_uchar(int valor);
UBCOMP_API ubulong cambtipo_size_t_a_ulong(size_t valor);
UBCOMP_API ubulong cambtipo_long_a_unsigned_long(ublong valor);
UBCOMP_API ubulong cambtipo_int_a_unsigned_long(int valor);
UBCOMP_API ublong cambtipo_unsigned_long_a_long(ubulong valor);
UBCOMP_API ublong cambtipo_size_t_a_long(size_t valor);
UBCOMP_API int cambtipo_ulong_a_int(ubulong valor);
UBCOMP_API int cambtipo_size_t_a_int(size_t valor);

/* Round half away from zero. roundtul of a negative value, a result out of
 * the target's range, or NaN is an internal error. */
UBCOMP_API ubulong roundtul(double valor);
UBCOMP_API unsigned short roundus(double valor);
UBCOMP_API ublong roundtol(double valor);
UBCOMP_API double defmath_round(double valor);

/* points x resolution / 72, rounded. */
UBCOMP_API ubulong cnvresol_convierte_puntos_a_pixels(ubulong puntos, ubulong resolucion);
/* pixels x 72 / resolution (resolution not 0). */
UBCOMP_API double cnvresol_convierte_pixels_a_puntos(ubulong pixels, ubulong resolucion);

UB_END_C

/* Comparisons of doubles with a tolerance. */
#define PRECISION_UB 5e-10
#define SON_IGUALES_PREC(a, b) (fabs((double)(a) - (double)(b)) < PRECISION_UB)
#define ES_MENOR_PREC(a, b) ((double)(a) < (double)(b) - PRECISION_UB)
#define ES_MAYOR_PREC(a, b) ((double)(a) > (double)(b) + PRECISION_UB)
#define ES_MENOR_O_IGUAL_PREC(a, b) (!ES_MAYOR_PREC((a), (b)))
#define ES_MAYOR_O_IGUAL_PREC(a, b) (!ES_MENOR_PREC((a), (b)))
#define ES_CERO_PREC(a) (fabs((double)(a)) < PRECISION_UB)
#define ES_MAYOR_CERO_PREC(a) ((double)(a) > PRECISION_UB)
#define ES_MENOR_CERO_PREC(a) ((double)(a) < -PRECISION_UB)
/* floor and ceil that forgive a value a tolerance short of an integer. */
#define FLOOR(a) floor((double)(a) + PRECISION_UB)
#define CEIL(a) ceil((double)(a) - PRECISION_UB)

#endif
