// Pairs an action handler with its data and calls it for an action event, unless the event's chain
// has been stopped.
#define VST_LUGAR "rcpaccion (VESTROL.DLL)"
#include <vestrol/rcpaccion.h>
#include <vestrol/evtaccion.h>
#include <vestrol/vestrol.h>
#include "core/vstassert.h"

#include <companions/ubixspy.h>

struct ReceptorAccion_t {
    rcpaccion_accionRealizada_t accionRealizada;
    void *dato;
};

ReceptorAccion_t *rcpaccion_creaConDato(rcpaccion_accionRealizada_t accionRealizada, void *dato)
{
    vst_assert_no_null(accionRealizada);
    ReceptorAccion_t *rcp = UBIXSPY_MALLOC(ReceptorAccion_t);
    rcp->accionRealizada = accionRealizada;
    rcp->dato = dato;
    return rcp;
}

void rcpaccion_destruye(ReceptorAccion_t **rcp)
{
    vst_assert_no_null(rcp);
    vst_assert_no_null(*rcp);
    // This comes before the record is freed because the address passed lies inside it.
    ubixspy_nousar_free_pp(&(*rcp)->dato, 1);
    UBIXSPY_FREE(rcp, ReceptorAccion_t);
}

// The action notification goes out before the handler is looked at, so it happens even when the
// result is FALSO for lack of a handler; a stopped chain prevents both.
UBBOOL rcpaccion_lanza(ReceptorAccion_t *rcp, EventoAccion_t *evt)
{
    vst_assert_no_null(rcp);
    vst_assert_no_null(evt);
    if (evtaccion_continuaEncadenamiento(evt) == FALSO)
        return FALSO;
    vestrol_notifica_accion();
    if (rcp->accionRealizada == NULL)
        return FALSO;
    rcp->accionRealizada(evt, rcp->dato);
    return CIERTO;
}
