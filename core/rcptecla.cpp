// Holds three key handlers, for characters, key presses and key releases, with their shared data
// and an extra pointer that can be attached later. Launching skips consumed events and those of
// kind 0, then picks the handler by kind.
#define VST_LUGAR "rcptecla (VESTROL.DLL)"
#include <vestrol/rcptecla.h>
#include <vestrol/evttecla.h>
#include "core/vstassert.h"

#include <companions/ubixspy.h>

struct ReceptorTecla_t {
    rcptecla_manejador_t caracter;
    rcptecla_manejador_t pulsada;
    rcptecla_manejador_t soltada;
    void *dato;
    // Set and read through the accessors only; destroying the receiver does not release it, so it
    // stays with whoever set it.
    void *extra;
};

/* Key kinds (evttecla.h). */
enum {
    i_PULSADA = 1,
    i_SOLTADA = 2,
    i_CARACTER = 3
};

ReceptorTecla_t *rcptecla_creaConDato(rcptecla_manejador_t caracter, rcptecla_manejador_t pulsada,
                                      rcptecla_manejador_t soltada, void *dato)
{
    ReceptorTecla_t *rcp = UBIXSPY_MALLOC(ReceptorTecla_t);
    rcp->caracter = caracter;
    rcp->pulsada = pulsada;
    rcp->soltada = soltada;
    rcp->dato = dato;
    // There is no parameter for it, and the memory is not zeroed.
    rcp->extra = NULL;
    return rcp;
}

void rcptecla_destruye(ReceptorTecla_t **rcp)
{
    vst_assert_no_null(rcp);
    vst_assert_no_null(*rcp);
    ubixspy_nousar_free_pp(&(*rcp)->dato, 1);
    UBIXSPY_FREE(rcp, ReceptorTecla_t);
}

// The result may be NULL, since creation accepts missing handlers.
static rcptecla_manejador_t i_manejador(const ReceptorTecla_t *rcp, ubulong tipo)
{
    switch (tipo) {
    case i_PULSADA:
        return rcp->pulsada;
    case i_SOLTADA:
        return rcp->soltada;
    case i_CARACTER:
        return rcp->caracter;
    default:
        vst_default_error();
    }
}

UBBOOL rcptecla_lanza(ReceptorTecla_t *rcp, EventoTecla_t *evt)
{
    vst_assert_no_null(rcp);
    vst_assert_no_null(evt);
    if (evttecla_estaConsumido(evt) == CIERTO)
        return FALSO;
    ubulong tipo = evttecla_getTipo(evt);
    // Kind 0 is left out before i_manejador, which would treat it as an error.
    if (tipo == 0)
        return FALSO;
    rcptecla_manejador_t manejador = i_manejador(rcp, tipo);
    if (manejador == NULL)
        return FALSO;
    manejador(evt, rcp->dato);
    return CIERTO;
}

void *rcptecla_getExtra(const ReceptorTecla_t *rcp)
{
    vst_assert_no_null(rcp);
    return rcp->extra;
}

void rcptecla_setExtra(ReceptorTecla_t *rcp, void *extra)
{
    vst_assert_no_null(rcp);
    rcp->extra = extra;
}
