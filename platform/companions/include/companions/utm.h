/* Dates: heap copies of the C library's broken-down time record, made and
 * released through the memory companion, and their order. Only the calendar
 * fields (year, month, day of the month, hour, minute, second) take part in
 * comparisons; the derived fields (day of the week and of the year, daylight
 * saving) are carried along as they are. */
#ifndef COMPANIONS_UTM_H
#define COMPANIONS_UTM_H

#include <companions/ubbase.h>
#include <time.h>

UB_BEGIN_C

/* A new date: anyo 1 to 9999 as written (2026), mes 1 to 12, dia 1 to 31, hora 0 to
 * 23, minuto and segundo 0 to 59; a field out of range is an internal error.
 * Release it with utm_libera_tm_arr. */
UBCOMP_API struct tm *utm_crea_tm(int anyo, int mes, int dia, int hora, int minuto, int segundo);
/* A new copy of fecha (required). */
UBCOMP_API struct tm *utm_copia_tm(const struct tm *fecha);
/* Releases *fecha when set and clears it. */
UBCOMP_API void utm_libera_tm_arr(struct tm **fecha);
/* -1, 0 or 1 as fecha1 is earlier than, the same as or later than fecha2
 * (both required). */
UBCOMP_API int utm_compara_fechas_mayor_menor(const struct tm *fecha1, const struct tm *fecha2);
/* A new wide text of fecha (required) written after modelo (required): "dd"
 * the day, "mm" the month, "hh" the hour and "nn" the minute with two digits,
 * "aaaa" the year with four and "aa" with its last two; any other character
 * is copied. Fields are taken modulo their natural range, so a damaged record
 * still gives digits. */
UBCOMP_API wchar_t *utm_formatea_fecha_segun_modelo_u(const struct tm *fecha, const wchar_t *modelo);
/* Reads a date typed or shown as "dd/mm/aaaa", optionally followed by a
 * time "hh:nn" or "hh:nn:ss" after one or more spaces; day and month take
 * one or two digits, the year four, hours, minutes and seconds two; "-" or
 * "." may stand for "/" (the same one twice); blanks around the text are
 * ignored. A new date (release it with utm_libera_tm_arr), or NULL when the
 * text (required) is no date or names a day the month does not have. */
UBCOMP_API struct tm *utm_convierte_cadena_a_tm_u(const wchar_t *texto);

UB_END_C

#endif
