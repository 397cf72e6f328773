// Serves item selection events with two handlers, one for selecting and one for deselecting, that
// share the same data. The event's state picks the handler, after checking that its chain still
// continues.
#define VST_LUGAR "rcpitsel (VESTROL.DLL)"
#include <vestrol/rcpitsel.h>
#include <vestrol/evtitsel.h>
#include "core/vstassert.h"

#include <companions/ubixspy.h>

struct ReceptorSeleccion_t {
    rcpitsel_manejador_t deseleccion;
    rcpitsel_manejador_t seleccion;
    void *dato;
};

ReceptorSeleccion_t *rcpitsel_creaConDato(rcpitsel_manejador_t deseleccion, rcpitsel_manejador_t seleccion,
                                          void *dato)
{
    // One of the two may be NULL, but not both.
    vst_assert(seleccion != NULL || deseleccion != NULL);
    ReceptorSeleccion_t *rcp = UBIXSPY_MALLOC(ReceptorSeleccion_t);
    rcp->deseleccion = deseleccion;
    rcp->seleccion = seleccion;
    rcp->dato = dato;
    return rcp;
}

void rcpitsel_destruye(ReceptorSeleccion_t **rcp)
{
    vst_assert_no_null(rcp);
    vst_assert_no_null(*rcp);
    ubixspy_nousar_free_pp(&(*rcp)->dato, 1);
    UBIXSPY_FREE(rcp, ReceptorSeleccion_t);
}

// The result says that the event was attended, not that a handler ran: a selected item with only a
// deselection handler still gives CIERTO. FALSO comes from a stopped chain.
UBBOOL rcpitsel_lanza(ReceptorSeleccion_t *rcp, EventoItSel_t *evt)
{
    vst_assert_no_null(rcp);
    if (evtitsel_continuaEncadenamiento(evt) == FALSO)
        return FALSO;
    switch (evtitsel_getEstado(evt)) {
    case ITSEL_SELECCIONADO:
        if (rcp->seleccion != NULL)
            rcp->seleccion(evt, rcp->dato);
        return CIERTO;
    case ITSEL_DESELECCIONADO:
        if (rcp->deseleccion != NULL)
            rcp->deseleccion(evt, rcp->dato);
        return CIERTO;
    default:
        vst_default_error();
    }
}
