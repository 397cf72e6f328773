/* Paint events: the device a paint receiver draws on. */
#ifndef VESTROL_EVTDIBUJO_H
#define VESTROL_EVTDIBUJO_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

/* Made by the paint dispatcher around the device it was given (not owned). */
VESTROL_API EventoDibujo_t *evtdibujo_crea(DatosGraficos_t *datosGraficos);
VESTROL_API void evtdibujo_destruye(EventoDibujo_t **evt);

VESTROL_API DatosGraficos_t *evtdibujo_getDatosGraficos(const EventoDibujo_t *evt);

UB_END_C

#endif
