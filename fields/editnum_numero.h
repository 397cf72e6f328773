/* Reading the numbers typed into numeric fields, and adapting an internal
 * value to the unit it is shown in: the stand-ins of the unit companion's
 * number reader and value adapter.
 *
 * Grammar of a number (the whole text must match; nothing depends on the C
 * locale):
 *     blancos? signo? mantisa exponente? (blancos? unidad)? blancos?
 *     blancos   spaces and tabs
 *     signo     "+" or "-"
 *     mantisa   digitos (decimal digitos?)? | decimal digitos
 *     digitos   "0".."9"; with a thousands separator, the integer digits may
 *               be grouped: one to three digits, then groups of exactly three
 *     decimal   "." or the configured decimal separator; "." is not a decimal
 *               point while it is the thousands separator in use
 *     exponente ("e" | "E") signo? digitos (no grouping)
 *     unidad    the abbreviation of the field's unit (cnv_strextunids)
 * A text longer than CONVERS_MAX_CARACTERES_NUMERO, a value that does not
 * fit a double (overflow, or a non-zero value too small for one) and any
 * spelling of "nan" or "inf" are not numbers. A number read is always
 * finite. */
#ifndef VESTROL_FIELDS_EDITNUM_NUMERO_H
#define VESTROL_FIELDS_EDITNUM_NUMERO_H

#include <vestrol/vstbase.h>

#define CONVERS_MAX_CARACTERES_NUMERO 128

UB_BEGIN_C

/* CIERTO and *valor set when texto is a number in the user's unit of
 * magnitud, with no thousands separator; otherwise FALSO and *valor
 * untouched. */
UBBOOL convers_dameNumeroDeCadena_u(const wchar_t *texto, double *valor, ubulong magnitud);
/* The same; when conSeparadorMiles is CIERTO the configured thousands
 * separator may group the integer digits. Exported for the tests of the
 * shared library; not part of the public headers. */
UBBOOL convers_nousar_dameNumeroDeCadenaConMiles_u(const wchar_t *texto, double *valor,
                                                               UBBOOL conSeparadorMiles, ubulong magnitud);

/* The internal value x as the user's unit of magnitud shows it, back in the
 * internal unit: converted to the user's unit and back, so that a limit or
 * a value compares with what the field prints. A non-finite value comes back
 * as it is. */
double convers_valor_adaptado_a_unidades(double x, ubulong magnitud);

UB_END_C

#endif
