#define VST_LUGAR "vestrol (VESTROL.DLL)"
#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <vestrol/evtcomp.h>
#include <vestrol/listarcp.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/rcpdibujo.h>
#include <vestrol/rcpfich.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/rcpraton.h>
#include <vestrol/rcptecla.h>

/* ---------------------------------------------------------------------------
 * Receivers of the component's lists
 * ------------------------------------------------------------------------- */

void comp_anadeReceptorComp(Componente_t *comp, ReceptorComp_t *receptor)
{
    vst_assert_no_null(comp);
    listarcp_anadeReceptor2(&comp->receptoresComp, receptor);
}

void comp_quitaReceptorComp(Componente_t *comp, ReceptorComp_t *receptor)
{
    vst_assert_no_null(comp);
    listarcp_quitaReceptor2(&comp->receptoresComp, receptor);
}

void comp_anadeReceptorTecla(Componente_t *comp, ReceptorTecla_t *receptor)
{
    vst_assert_no_null(comp);
    listarcp_anadeReceptor2(&comp->receptoresTecla, receptor);
}

void comp_quitaReceptorTecla(Componente_t *comp, ReceptorTecla_t *receptor)
{
    vst_assert_no_null(comp);
    listarcp_quitaReceptor2(&comp->receptoresTecla, receptor);
}

void comp_anadeReceptorRaton(Componente_t *comp, ReceptorRaton_t *receptor)
{
    vst_assert_no_null(comp);
    listarcp_anadeReceptor2(&comp->receptoresRaton, receptor);
}

void comp_anadeReceptorAccion(Componente_t *comp, ReceptorAccion_t *receptor)
{
    vst_assert_no_null(comp);
    listarcp_anadeReceptor2(&comp->receptoresAccion, receptor);
}

void comp_anadeReceptorAccionAlPrincipio(Componente_t *comp, ReceptorAccion_t *receptor)
{
    vst_assert_no_null(comp);
    listarcp_nousar_anadeReceptorAlPrincipio(&comp->receptoresAccion, receptor);
}

void comp_anadeReceptorSeleccion(Componente_t *comp, ReceptorSeleccion_t *receptor)
{
    vst_assert_no_null(comp);
    listarcp_anadeReceptor2(&comp->receptoresSeleccion, receptor);
}

void comp_anadeReceptorFoco(Componente_t *comp, ReceptorSeleccion_t *receptor)
{
    vst_assert_no_null(comp);
    listarcp_anadeReceptor2(&comp->receptoresFoco, receptor);
}

void comp_setReceptorDibujo(Componente_t *comp, ReceptorDibujo_t *receptor)
{
    vst_assert_no_null(comp);
    listarcp_anadeReceptor2(&comp->receptoresDibujo, receptor);
}

void comp_anadeReceptorFichero(Componente_t *comp, ReceptorFichero_t *receptor)
{
    vst_assert_no_null(comp);
    listarcp_anadeReceptor2(&comp->receptoresFichero, receptor);
}

void vestrol_envia_evento_comp(Componente_t *comp, ubulong tipo, void *dato)
{
    vst_assert_no_null(comp);
    vst_assert(comp->firma == COMP_FIRMA);
    if (listarcp_hayReceptores2(comp->receptoresComp) == FALSO)
        return;
    EventoComp_t *evt = evtcomp_crea(comp, tipo, dato);
    listarcp_enviaEvento(comp, comp->receptoresComp, evt, rcpcomp_lanza, NULL, ReceptorComp_t, EventoComp_t);
    evtcomp_destruye(&evt);
}

static void (*s_funcionNotificaAccion)(void) = NULL;
static void (*s_funcionNotificaBim)(void) = NULL;

void vestrol_establece_funcion_notifica_accion(void (*funcion)(void))
{
    s_funcionNotificaAccion = funcion;
}

void vestrol_establece_funcion_notifica_bim(void (*funcion)(void))
{
    s_funcionNotificaBim = funcion;
}

void vestrol_notifica_accion(void)
{
    if (s_funcionNotificaAccion != NULL)
        s_funcionNotificaAccion();
    if (s_funcionNotificaBim != NULL)
        s_funcionNotificaBim();
}
