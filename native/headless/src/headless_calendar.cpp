// The date picker's table in the headless layer, and the user's choice of a date.
#include "headless_int.h"

#include <headless/headless_calendar.h>
#include <vestrol/calendar.h>
#include <vestrol/vestrol.h>

#include <cstdio>

// Journals the date the library shows, and passes a date chosen by the user back to the library,
// both written in the same text form.
void *headless_crea_tabla_calendar(void);

namespace {

std::string i_texto_fecha(const struct tm *fecha)
{
    if (fecha == NULL)
        return "NULL";
    char texto[64];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as 2024-01.
    snprintf(texto, sizeof(texto), "%04d-%02d-%02d %02d:%02d:%02d", fecha->tm_year + 1900, fecha->tm_mon + 1,
             fecha->tm_mday, fecha->tm_hour, fecha->tm_min, fecha->tm_sec);
    return texto;
}

void i_muestraFecha(Calendar_t *calendar, const struct tm *fecha)
{
    headless_assert(calendar != NULL);
    headless_diario_anota("calendar_muestraFecha", calendar_get_comp(calendar), i_texto_fecha(fecha));
}

} // namespace

void *headless_crea_tabla_calendar(void)
{
    return calendar_creaImpl(i_muestraFecha);
}

void headless_calendar_elige(Componente_t *comp, const struct tm *fecha)
{
    headless_assert(fecha != NULL);
    Calendar_t *calendar = calendar_get_calendar(comp);
    // Journaled before the notice, so entries made while the notice runs follow this one.
    headless_diario_anota("calendar_elige", comp, i_texto_fecha(fecha));
    calendar_notifica_cambio_fecha(calendar, fecha, 0);
}
