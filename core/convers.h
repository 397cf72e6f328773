/* Units of measure and the writing and reading of numbers that the number
 * texts rely on: a unit is an unsigned 32-bit identifier; values are held in
 * the unit's internal scale (lengths in metres) and shown in its display
 * scale. An unknown unit is a plain number with no abbreviation.
 *
 * Nothing here depends on the C locale: separators are always given. */
#ifndef VESTROL_CORE_CONVERS_H
#define VESTROL_CORE_CONVERS_H

#include <vestrol/vstbase.h>

enum {
    CNV_SIN_UNIDAD = 0,
    CNV_METROS = 1,
    CNV_CENTIMETROS = 2,
    CNV_MILIMETROS = 3,
    CNV_PULGADAS = 4,
    CNV_PIES = 5,
    CNV_GRADOS = 6,
    CNV_PORCENTAJE = 7
};

/* Directions of cnv_convierte. */
enum {
    CNV_A_INTERNO = 0,
    CNV_A_PANTALLA = 1
};

UB_BEGIN_C

/* The value in the other scale of the unit (direction CNV_A_INTERNO or
 * CNV_A_PANTALLA). */
double cnv_convierte(ubulong sentido, ubulong unidad, double valor);
/* The unit's abbreviation ("" for none); constant text. */
const wchar_t *cnv_strextunids(ubulong unidad);
UBBOOL convers_es_longitud_en_sistema_imperial(ubulong unidad);
/* Largest denominator of the fractions of an inch the unit is typed with
 * (1: decimals only), and the unit's input format (0: decimal). */
ubulong convers_divisor_maximo_pulgadas(ubulong unidad);
ubulong convers_formato_entrada(ubulong unidad);

/* New text of valor with `decimales` decimals, the given decimal separator
 * and, when separadorMiles is not 0, thousands grouped with it. A value that
 * shows as zero carries no sign. */
wchar_t *convers_double_a_cadena_u(double valor, wchar_t separadorMiles, wchar_t separadorDecimal,
                                   unsigned short decimales, ubulong unidad);
/* New text of valor with `decimales` decimals (a point as separator), followed
 * by a space and the unit's abbreviation when it has one. */
wchar_t *convers_texto_con_unidades_n_decimales(double valor, ubulong unidad, unsigned short decimales);
/* Reads a number: spaces around it, an optional sign, digits (grouped by
 * three with separadorMiles when it is not 0 and differs from the decimal
 * separator),
 * optionally the decimal separator and more digits, optionally the unit's
 * abbreviation. CIERTO and *valor set when the whole text is such a number;
 * otherwise FALSO and *valor untouched. */
UBBOOL convers_dameNumeroDeCadenaConDecimales_u(const wchar_t *texto, double *valor, wchar_t separadorMiles,
                                                wchar_t separadorDecimal, ubulong unidad);

/* The system's decimal separator (new text, possibly empty). Exported for the
 * tests of the shared library; not part of the public headers. */
wchar_t *sysdata_separador_decimal(void);

/* Characters needed to show any value of [minimo, maximo] at the precision:
 * sign, integer digits, decimal separator and decimals. */
unsigned short ubixnum_numero_digitos(double minimo, double maximo, double precision, double divisorPulgadas,
                                      ubulong formato);

UB_END_C

#endif
