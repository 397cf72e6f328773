/* Number texts: rounding a value to its precision, the decimals a precision
 * shows, numbers written and read with the library's thousands and decimal
 * separators, and the range and sign texts of messages and tooltips.
 *
 * A precision is a step above 0 (by more than 5e-10); a unit is the
 * identifier of a unit of measure, passed through to the unit conversions.
 * The separators are process-wide: "," for thousands and "." for decimals
 * until changed. Every text returned is new (widestr_destruye). */
#ifndef VESTROL_TOOLKIT_NUMEROS_H
#define VESTROL_TOOLKIT_NUMEROS_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

/* floor(valor / precision + 0.5 + 5e-10) x precision; a length in imperial
 * units comes back unchanged unless REDONDEA_UNIDADES_IMPERIALES is set. */
VESTROL_API double toolkit_redondeaAPrecision(double valor, double precision, ubulong unidad);
/* Decimals needed to show every multiple of the precision: 0 for 1, 5 or 10,
 * 1 for 0.1 or 0.5, 2 for 0.01 or 0.25, 3 for 0.125. */
VESTROL_API unsigned short toolkit_decimalesDePrecision(double precision);
/* Characters needed to show any value of the range (minimum not above the
 * maximum) in the unit's display scale. */
VESTROL_API unsigned short toolkit_numDigitos(double rangoMinimo, double rangoMaximo, double precision,
                                              ubulong unidad);
/* The value rounded to the precision, with its decimals, the decimal
 * separator and, when conSeparadorMiles is CIERTO, the thousands separator. */
VESTROL_API wchar_t *toolkit_numero_a_cadena_con_precision(double valor, double precision, UBBOOL conSeparadorMiles,
                                                           ubulong unidad);
/* As above with no thousands separator and always "." for decimals (the text
 * given for editing). */
VESTROL_API wchar_t *toolkit_numeroConUnidades(double valor, double precision, ubulong unidad);
/* CIERTO when the text is a number with the library's separators, or else
 * with the system's decimal separator; *valor then receives it. */
VESTROL_API UBBOOL toolkit_leeNumeroConDecimales(const wchar_t *texto, double *valor, UBBOOL conSeparadorMiles,
                                                 ubulong unidad);
/* Two different characters, neither 0 (in the narrow encoding). */
VESTROL_API void toolkit_setSeparadoresMillaresYDecimales(char miles, char decimales);
/* Both addresses required. */
VESTROL_API void toolkit_getSeparadoresMillaresYDecimales(wchar_t *miles, wchar_t *decimales);

/* "The value of '<nombre>' must be between <minimo> and <maximo>." and
 * "Must be between <minimo> and <maximo>.", the limits written with their
 * unit and the precision's decimals. */
VESTROL_API wchar_t *toolkit_textoRangoParaError(const wchar_t *nombre, double minimo, double maximo,
                                                 double precision, ubulong unidad);
VESTROL_API wchar_t *toolkit_textoRangoParaTooltip(double minimo, double maximo, double precision, ubulong unidad);
VESTROL_API wchar_t *toolkit_TextoRango_ParaMsgError(const wchar_t *nombre, const wchar_t *textoMinimo,
                                                     const wchar_t *textoMaximo);
VESTROL_API wchar_t *toolkit_TextoRango_ParaTooltipRango(const wchar_t *textoMinimo, const wchar_t *textoMaximo);
VESTROL_API wchar_t *toolkit_TextoDistintoCero_ParaMsgError(const wchar_t *nombre);
VESTROL_API wchar_t *toolkit_TextoDistintoCero_ParaTooltipRango(void);
VESTROL_API wchar_t *toolkit_TextoMayorIgualQueCero_ParaMsgError(const wchar_t *nombre);
VESTROL_API wchar_t *toolkit_TextoMayorIgualQueCero_ParaTooltipRango(void);
VESTROL_API wchar_t *toolkit_TextoMayorQueCero_ParaMsgError(const wchar_t *nombre);
VESTROL_API wchar_t *toolkit_TextoMayorQueCero_ParaTooltipRango(void);

/* Shows over padre the notice that a value below the minimum (porDebajo
 * CIERTO) or above the maximum is stored as that limit; the values are in
 * internal units. */
VESTROL_API void toolkit_avisaValorFueraDeRango(double valor, double minimo, double maximo, double precision,
                                                ubulong unidad, UBBOOL porDebajo, const wchar_t *nombre,
                                                Dialogo_t *padre);

UB_END_C

#endif
