/* Date pickers (kind IT_CALENDAR), bound to a date of the caller.
 *
 * Dates are heap records of the date companion (companions/utm.h). The
 * picker owns every date it holds: the current one, the one before the last
 * change and the default; it copies a date before it releases the one it
 * replaces, so a date set from the picker's own previous or current date is
 * safe. The caller's dates are never released by the picker, except the one
 * that acceptance (or keeping the program value) replaces.
 *
 * Accepting the dialog's data copies the current date into the caller's
 * date when the two differ; an unchanged date leaves the caller's record
 * as it is. A picker without year shows no time either. */
#ifndef VESTROL_CALENDAR_H
#define VESTROL_CALENDAR_H

#include <vestrol/vstbase.h>
#include <time.h>

UB_BEGIN_C

typedef struct Calendar_t Calendar_t;

/* The kind record (the component's item); read by the native layer. */
struct Calendar_t {
    Componente_t *comp;
    struct tm *fechaPrevia;
    struct tm *fecha;
    struct tm *valor_defecto;
    struct tm **valor_programa;
    UBBOOL con_hora;
    UBBOOL con_anyo;
};

/* The kind table's one operation: show fecha on the window. */
typedef void (*calendar_muestraFecha_t)(Calendar_t *calendar, const struct tm *fecha);

/* The kind table, built by the native layer: the same one-slot table as the
 * push buttons'. */
VESTROL_API void *calendar_creaImpl(calendar_muestraFecha_t muestra_fecha);

/* valor is the address of the caller's date (required, and set); the
 * default date (NULL: none) is copied; valor_programa (NULL: none) is kept. */
VESTROL_API Componente_t *calendar_creaBase(const char *id, struct tm **valor, const struct tm *valor_defecto,
                                            struct tm **valor_programa, UBBOOL con_hora, UBBOOL con_anyo);
/* A date with year, without time. */
VESTROL_API Componente_t *nousar_calendar_crea_fecha(const char *id, struct tm **valor);
/* Date and time, with year. */
VESTROL_API Componente_t *nousar_calendar_crea_fecha_y_hora(const char *id, struct tm **valor);
/* Without year and without time. */
VESTROL_API Componente_t *nousar_calendar_crea_fecha_sin_anyo(const char *id, struct tm **valor);
/* A date with year for an options dialog: restoring shows the default date
 * (fires the action by program), keeping copies the current date into
 * *valor_programa, comparing sets it against the current date. Both the
 * default and the program date's address are required. */
VESTROL_API Componente_t *nousar_calendar_creaConValorDefecto(const char *id, struct tm **valor,
                                                              const struct tm *valor_defecto,
                                                              struct tm **valor_programa);

/* A date by program (required): the current date becomes the previous one;
 * shown while the window exists; no action. */
VESTROL_API void calendar_set_fecha(Calendar_t *calendar, const struct tm *fecha);
/* The native layer: the user chose nueva_fecha; then the action receivers
 * with codigo. */
VESTROL_API void calendar_notifica_cambio_fecha(Calendar_t *calendar, const struct tm *nueva_fecha,
                                                unsigned short codigo);
/* The previous date is shown and becomes current (and stays the previous
 * one); then the action receivers by program. */
VESTROL_API void calendar_restauraFechaPrevia(Calendar_t *calendar);

/* The data-management function: valor_original is the caller's date's address. */
VESTROL_API UBBOOL calendar_gestionDato(void *valor_original, Componente_t *comp, UBBOOL paraCerrar);

VESTROL_API Calendar_t *calendar_get_calendar(const Componente_t *comp);
VESTROL_API Componente_t *calendar_get_comp(const Calendar_t *calendar);
/* The dates as stored (not copies). */
VESTROL_API const struct tm *calendar_get_fecha(const Calendar_t *calendar);
VESTROL_API const struct tm *calendar_getFechaPrevia(const Calendar_t *calendar);
VESTROL_API UBBOOL calendar_con_hora(const Calendar_t *calendar);
VESTROL_API UBBOOL calendar_con_anyo(const Calendar_t *calendar);

UB_END_C

#endif
