// Couples a file-event handler with its data; launching calls the handler if there is one and
// tells whether it did.
#define VST_LUGAR "rcpfich (VESTROL.DLL)"
#include <vestrol/rcpfich.h>
#include "core/vstassert.h"

#include <companions/ubixspy.h>

struct ReceptorFichero_t {
    rcpfich_manejador_t manejador;
    void *dato;
};

ReceptorFichero_t *rcpfich_creaConDato(rcpfich_manejador_t manejador, void *dato)
{
    ReceptorFichero_t *rcp = UBIXSPY_MALLOC(ReceptorFichero_t);
    rcp->manejador = manejador;
    rcp->dato = dato;
    return rcp;
}

void rcpfich_destruye(ReceptorFichero_t **rcp)
{
    vst_assert_no_null(rcp);
    vst_assert_no_null(*rcp);
    // dato is released along with the receiver, so its creator must not keep using it after this.
    ubixspy_nousar_free_pp(&(*rcp)->dato, 1);
    UBIXSPY_FREE(rcp, ReceptorFichero_t);
}

UBBOOL rcpfich_lanza(ReceptorFichero_t *rcp, EventoFichero_t *evt)
{
    vst_assert_no_null(rcp);
    if (rcp->manejador == NULL)
        return FALSO;
    rcp->manejador(evt, rcp->dato);
    return CIERTO;
}
