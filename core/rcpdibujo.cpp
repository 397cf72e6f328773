// Holds a drawing function, its data and a flag telling whether it fills the whole background.
// Launching calls the function, while the flag lets a receiver list be asked whether one of its
// drawings covers everything.
#define VST_LUGAR "rcpdibujo (VESTROL.DLL)"
#include <vestrol/rcpdibujo.h>
#include <vestrol/listarcp.h>
#include "core/vstassert.h"

#include <companions/ubixspy.h>

struct ReceptorDibujo_t {
    rcpdibujo_dibujar_t func_dibujar;
    void *dato;
    UBBOOL rellenaTodoElFondo;
};

ReceptorDibujo_t *rcpdibujo_creaConDato(rcpdibujo_dibujar_t func_dibujar, void *dato, UBBOOL rellenaTodoElFondo)
{
    // The memory is not zeroed, so each field has to be assigned here.
    ReceptorDibujo_t *rcp = UBIXSPY_MALLOC(ReceptorDibujo_t);
    rcp->func_dibujar = func_dibujar;
    rcp->dato = dato;
    rcp->rellenaTodoElFondo = rellenaTodoElFondo;
    return rcp;
}

void rcpdibujo_destruye(ReceptorDibujo_t **rcp)
{
    vst_assert_no_null(rcp);
    vst_assert_no_null(*rcp);
    ubixspy_nousar_free_pp(&(*rcp)->dato, 1);
    UBIXSPY_FREE(rcp, ReceptorDibujo_t);
}

// The handler must be set by now; its absence is an assertion, not a FALSO result.
UBBOOL rcpdibujo_lanza(ReceptorDibujo_t *rcp, EventoDibujo_t *evt)
{
    vst_assert_no_null(rcp);
    vst_assert_no_null(rcp->func_dibujar);
    rcp->func_dibujar(evt, rcp->dato);
    return CIERTO;
}

// Predicate for listarcp_hayReceptorTipo; a nonzero flag other than CIERTO also counts as CIERTO.
static UBBOOL i_rellena_todo_el_fondo(const ReceptorDibujo_t *rcp)
{
    vst_assert_no_null(rcp);
    return rcp->rellenaTodoElFondo == FALSO ? FALSO : CIERTO;
}

UBBOOL rcpdibujo_existe_algun_dibujo_rellena_todo_el_fondo(const ListaReceptores_t *lista)
{
    vst_assert_no_null(lista);
    return listarcp_hayReceptorTipo(lista, i_rellena_todo_el_fondo, ReceptorDibujo_t);
}
