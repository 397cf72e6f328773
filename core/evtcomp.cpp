// Carries a component, an event type and an untyped datum in one heap record, from evtcomp_crea
// until evtcomp_destruye, which releases the record alone.
#define VST_LUGAR "evtcomp (VESTROL.DLL)"
#include <vestrol/evtcomp.h>
#include "core/vstassert.h"

#include <companions/ubixspy.h>

struct EventoComp_t {
    Componente_t *comp;
    TipoEventoComp_t tipo;
    // Kept exactly as passed, null included. Whoever supplied it stays responsible for its
    // lifetime.
    void *dato;
};

EventoComp_t *evtcomp_crea(Componente_t *comp, TipoEventoComp_t tipo, void *dato)
{
    vst_assert_no_null(comp);
    EventoComp_t *evt = UBIXSPY_MALLOC(EventoComp_t);
    evt->comp = comp;
    evt->tipo = tipo;
    evt->dato = dato;
    return evt;
}

void evtcomp_destruye(EventoComp_t **evt)
{
    vst_assert_no_null(evt);
    vst_assert_no_null(*evt);
    UBIXSPY_FREE(evt, EventoComp_t);
}

Componente_t *evtcomp_getComponente(const EventoComp_t *evt)
{
    vst_assert_no_null(evt);
    vst_assert_no_null(evt->comp);
    return evt->comp;
}

TipoEventoComp_t evtcomp_getTipo(const EventoComp_t *evt)
{
    vst_assert_no_null(evt);
    return evt->tipo;
}
