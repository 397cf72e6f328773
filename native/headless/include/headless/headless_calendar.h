/* The headless layer's date pickers: the kind's one-slot table, journaled as
 * "calendar_muestraFecha" with the date as "YYYY-MM-DD hh:mm:ss" and the
 * picker's component; and a scripted choice of the user. */
#ifndef HEADLESS_HEADLESS_CALENDAR_H
#define HEADLESS_HEADLESS_CALENDAR_H

#include <headless/headless.h>
#include <time.h>

UB_BEGIN_C

/* The user picks fecha (required) on the picker's window: the library is
 * told (calendar_notifica_cambio_fecha with code 0). Journaled as
 * "calendar_elige" with the date. */
HEADLESS_API void headless_calendar_elige(Componente_t *calendar, const struct tm *fecha);

UB_END_C

#endif
