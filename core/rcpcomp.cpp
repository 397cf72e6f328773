// Creates, launches and frees receivers of component events, using the record shared with window
// events; such a receiver answers a single event type.
#define VST_LUGAR "rcpcomp (VESTROL.DLL)"
#include "core/rcpcomp_int.h"
#include "core/vstassert.h"

#include <companions/ubixspy.h>

ReceptorComp_t *rcpcomp_creaConDato(TipoEventoComp_t tipo, rcpcomp_manejador_t manejador, void *dato)
{
    // The zeroed record leaves no stray bytes in the handler union.
    ReceptorComp_t *rcp = UBIXSPY_CALLOC(1, ReceptorComp_t);
    rcp->tipo = tipo;
    rcp->deVentana = FALSO;
    rcp->manejador.comp = manejador;
    rcp->dato = dato;
    return rcp;
}

void rcpcomp_destruye(ReceptorComp_t **rcp)
{
    vst_assert_no_null(rcp);
    vst_assert_no_null(*rcp);
    ubixspy_nousar_free_pp(&(*rcp)->dato, 1);
    UBIXSPY_FREE(rcp, ReceptorComp_t);
}

UBBOOL rcpcomp_lanza(ReceptorComp_t *rcp, EventoComp_t *evt)
{
    vst_assert_no_null(rcp);
    vst_assert_no_null(evt);
    // Only the comp member of the union was set for this family, so a window receiver must not get
    // this far.
    vst_assert(rcp->deVentana == FALSO);
    if (rcp->tipo != evtcomp_getTipo(evt) || rcp->manejador.comp == NULL)
        return FALSO;
    rcp->manejador.comp(evt, rcp->dato);
    return CIERTO;
}

UBBOOL rcpcomp_esReceptorCambioDatos(const ReceptorComp_t *rcp)
{
    vst_assert_no_null(rcp);
    // Asked before the type, since window types are numbers of another family that could coincide.
    if (rcp->deVentana == CIERTO)
        return FALSO;
    return (rcp->tipo == EVTCOMP_CAMBIO_DATOS && rcp->manejador.comp != NULL) ? CIERTO : FALSO;
}
