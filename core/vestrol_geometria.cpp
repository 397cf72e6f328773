#define VST_LUGAR "vestrol (VESTROL.DLL)"
#include "core/vestrol_int.h"
#include "core/vstassert.h"
#include "core/compimpl_int.h"

/* ---------------------------------------------------------------------------
 * Geometry read-outs and the kind table
 * ------------------------------------------------------------------------- */

void comp_getPosicion(const Componente_t *comp, ublong *x, ublong *y)
{
    comp_getCoordenadas(comp, x, y, NULL, NULL);
}

void comp_getDimension(const Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    comp_getCoordenadas(comp, NULL, NULL, ancho, alto);
}

void comp_getCoordenadas(const Componente_t *comp, ublong *x, ublong *y, ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(comp);
    if (x != NULL)
        *x = comp->x;
    if (y != NULL)
        *y = comp->y;
    if (ancho != NULL)
        *ancho = comp->ancho;
    if (alto != NULL)
        *alto = comp->alto;
}

void comp_coordenadasComponenteAPantalla(Componente_t *comp, ublong *x, ublong *y)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(x);
    vst_assert_no_null(y);
    if (comp->creado == CIERTO)
        compimpl_coordenadasAPantalla(comp->impl, comp, comp->item, *x, *y, x, y);
}

Componente_t *comp_getComponenteEnPosicion(Componente_t *comp, ublong x, ublong y)
{
    vst_assert_no_null(comp);
    return compimpl_getComponenteEnPosicion(comp->impl, comp, comp->item, x, y);
}

void comp_olvidaTamanos(Componente_t *comp)
{
    vst_assert_no_null(comp);
    comp->anchoPreferido = UB_INT_MAX;
    comp->altoPreferido = UB_INT_MAX;
    comp->anchoMinimo = UB_INT_MAX;
    comp->altoMinimo = UB_INT_MAX;
    comp->preferidaCalculada = FALSO;
}

void comp_olvidaTamanosHaciaArriba(Componente_t *comp)
{
    for (Componente_t *c = comp; c != NULL; c = c->padre)
        comp_olvidaTamanos(c);
}

void comp_getDimPreferida(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    error_interno_msg("", "comp_getDimPreferida", VST_LUGAR, __LINE__);
}

void comp_getDimMinima(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    error_interno_msg("", "comp_getDimMinima", VST_LUGAR, __LINE__);
}
