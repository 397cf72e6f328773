// Window-event side of the shared receiver record: it marks its records as window ones, fills the
// window member of the handler union and launches it on a matching type while the event's chain
// continues.
#define VST_LUGAR "rcpvent (VESTROL.DLL)"
#include "core/rcpcomp_int.h"
#include "core/vstassert.h"

#include <vestrol/evtvent.h>

#include <companions/ubixspy.h>

ReceptorVentana_t *rcpvent_creaConDato(ubulong tipo, rcpvent_manejador_t manejador, void *dato)
{
    ReceptorVentana_t *rcp = UBIXSPY_CALLOC(1, ReceptorVentana_t);
    rcp->tipo = tipo;
    // The launchers assert this mark to know which union member is valid.
    rcp->deVentana = CIERTO;
    rcp->manejador.vent = manejador;
    rcp->dato = dato;
    return rcp;
}

void rcpvent_destruye(ReceptorVentana_t **rcp)
{
    vst_assert_no_null(rcp);
    vst_assert_no_null(*rcp);
    ubixspy_nousar_free_pp(&(*rcp)->dato, 1);
    UBIXSPY_FREE(rcp, ReceptorVentana_t);
}

UBBOOL rcpvent_lanza(ReceptorVentana_t *rcp, EventoVentana_t *evt)
{
    vst_assert_no_null(rcp);
    vst_assert_no_null(evt);
    vst_assert(rcp->deVentana == CIERTO);
    if (evtvent_continuaEncadenamiento(evt) != CIERTO)
        return FALSO;
    if (rcp->tipo != evtvent_getTipo(evt) || rcp->manejador.vent == NULL)
        return FALSO;
    rcp->manejador.vent(evt, rcp->dato);
    return CIERTO;
}

// Looks at the family as well as the type, because a component receiver may hold the same number;
// the handler itself is not checked and may be NULL.
UBBOOL rcpvent_esReceptorAyuda(const ReceptorVentana_t *rcp)
{
    vst_assert_no_null(rcp);
    return (rcp->deVentana == CIERTO && rcp->tipo == EVTVENT_AYUDA) ? CIERTO : FALSO;
}
