// Wraps a borrowed graphics-data pointer in an event record: creation insists that it is not null,
// the getter hands the same pointer back, and destruction leaves the graphics data to its owner.
#define VST_LUGAR "evtdibujo (VESTROL.DLL)"
#include <vestrol/evtdibujo.h>
#include "core/vstassert.h"

#include <companions/ubixspy.h>

struct EventoDibujo_t {
    DatosGraficos_t *datosGraficos;
};

EventoDibujo_t *evtdibujo_crea(DatosGraficos_t *datosGraficos)
{
    vst_assert_no_null(datosGraficos);
    EventoDibujo_t *evt = UBIXSPY_MALLOC(EventoDibujo_t);
    evt->datosGraficos = datosGraficos;
    return evt;
}

void evtdibujo_destruye(EventoDibujo_t **evt)
{
    vst_assert_no_null(evt);
    vst_assert_no_null(*evt);
    UBIXSPY_FREE(evt, EventoDibujo_t);
}

DatosGraficos_t *evtdibujo_getDatosGraficos(const EventoDibujo_t *evt)
{
    vst_assert_no_null(evt);
    return evt->datosGraficos;
}
