#define VST_LUGAR "vestrol (VESTROL.DLL)"
#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <vestrol/dispmgr.h>
#include <vestrol/evtcomp.h>
#include <vestrol/listarcp.h>

/* ---------------------------------------------------------------------------
 * Children (appending; the rest of the tree operations build on it)
 * ------------------------------------------------------------------------- */

void comp_nousar_creaHijos(Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert(comp->hijos == NULL);
    vst_assert(comp->dispMgr == NULL);
    comp->hijos = arr_CreaPunteroConTipo(0, Componente_t);
}

static void i_hacer_transparentes_sin_color(Componente_t *comp)
{
    if (comp->colorFondo == -1 && comp_puedeSerTransparente(comp) == CIERTO)
        comp->colorFondo = -2;
    ubulong num = comp->hijos != NULL ? arr_NumElemsPuntero(comp->hijos) : 0;
    for (ubulong i = 0; i < num; i++) {
        Componente_t *hijo = arr_GetPunteroConTipo(comp->hijos, i, Componente_t);
        if (hijo != NULL)
            i_hacer_transparentes_sin_color(hijo);
    }
}

void comp_anadeHijo(Componente_t *padre, Componente_t *hijo)
{
    vst_assert_no_null(padre);
    vst_assert_no_null(hijo);
    vst_assert(hijo->padre == NULL);
    for (const Componente_t *p = padre; p != NULL; p = p->padre)
        vst_assert(p != hijo);
    vst_assert(padre->hijos != NULL);
    arr_AppendPunteroConTipo(padre->hijos, hijo, Componente_t);
    hijo->padre = padre;
    comp_olvidaTamanosHaciaArriba(padre);
    if (padre->dispMgr != NULL && padre->dispMgr->anadeHijo != NULL) {
        callback_t *cb = NULL;
        padre->dispMgr->anadeHijo(hijo, &cb);
    }
    vestrol_envia_evento_comp(padre, EVTCOMP_HIJO_ANADIDO, hijo);
    if (listarcp_hayReceptores2(padre->receptoresDibujo) == CIERTO)
        i_hacer_transparentes_sin_color(hijo);
    /* Opening a child inside an open parent comes with the component life cycle. */
    if (padre->creado == CIERTO)
        error_interno_msg("padre->creado == FALSO", "comp_abreHijoEnPadre", VST_LUGAR, __LINE__);
}

Componente_t *comp_getPadre(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    return comp->padre;
}

ubulong comp_getNumHijos(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    return comp->hijos != NULL ? arr_NumElemsPuntero(comp->hijos) : 0;
}

Componente_t *comp_getHijo(const Componente_t *comp, ubulong indice)
{
    vst_assert_no_null(comp);
    vst_assert(comp->hijos != NULL);
    return arr_GetPunteroConTipo(comp->hijos, indice, Componente_t);
}
