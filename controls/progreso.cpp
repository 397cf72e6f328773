/* Progress bars.
 *
 * The position lives on the fixed scale 0..PROGRES_ESCALA; the caller's limits
 * only decide how a value maps onto it. The native layer is told (and the
 * action receivers fire) only when the position changes, or when new limits
 * put the bar back at 0; without a window only the record changes. The
 * mapping is computed in double precision over 64-bit differences, so no
 * limit pair can overflow. */
#define VST_LUGAR "progreso (VESTROL.DLL)"
#include <vestrol/progreso.h>
#include "core/vstassert.h"

#include <vestrol/compimpl.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_foco.h>

#include <companions/ubixspy.h>
#include <companions/ubnum.h>

#include <math.h>
#include <stdint.h>
#include <stdio.h>

struct progres_impl_t {
    progres_notificaCambio_t func_notifica_cambio;
};

progres_impl_t *progres_creaImpl(progres_notificaCambio_t func_notifica_cambio)
{
    vst_assert_no_null(func_notifica_cambio);
    progres_impl_t *impl = UBIXSPY_MALLOC(progres_impl_t);
    impl->func_notifica_cambio = func_notifica_cambio;
    return impl;
}

static void i_destruyeProgreso(void **item)
{
    vst_assert_no_null(item);
    vst_assert_no_null(*item);
    UBIXSPY_FREE(item, Progreso_t);
}

Componente_t *progres_crea(const char *id, ubulong ancho, ubulong alto)
{
    Progreso_t *progres = UBIXSPY_CALLOC(1, Progreso_t);
    progres->comp = comp_crea(IT_PROGRESO, progres, L"", id, NULL, i_destruyeProgreso);
    progres->ancho = ancho;
    progres->alto = alto;
    progres->valorMinimo = 0;
    progres->valorMaximo = PROGRES_ESCALA;
    progres->minimoBarra = 0;
    progres->maximoBarra = PROGRES_ESCALA;
    progres->posicion = 0;
    comp_setTabStop(progres->comp, FALSO);
    return progres->comp;
}

Progreso_t *progres_getProgres(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert(comp->tipo == IT_PROGRESO);
    vst_assert_no_null(comp->item);
    return (Progreso_t *)comp->item;
}

Componente_t *progres_getComp(const Progreso_t *progres)
{
    vst_assert_no_null(progres);
    return progres->comp;
}

/* The kind's table while the window exists, else none. */
static const progres_impl_t *i_getImpl(const Progreso_t *progres)
{
    const Componente_t *comp = progres->comp;
    if (comp->creado == FALSO || comp->impl == NULL)
        return NULL;
    return (const progres_impl_t *)compimpl_getDatos(comp->impl);
}

static void i_setPosicion(Progreso_t *progres, ublong posicion)
{
    progres->posicion = posicion;
    const progres_impl_t *impl = i_getImpl(progres);
    if (impl != NULL) {
        vst_assert_no_null(impl->func_notifica_cambio);
        impl->func_notifica_cambio(progres);
        comp_provocaAccionCodigo(progres->comp);
    }
}

void progres_setValorLimites(Progreso_t *progres, ubulong minimo, ubulong maximo)
{
    vst_assert_no_null(progres);
    ublong minimoLong = cambtipo_unsigned_long_a_long(minimo);
    ublong maximoLong = cambtipo_unsigned_long_a_long(maximo);
    vst_assert(minimoLong <= maximoLong);
    progres->valorMinimo = minimoLong;
    progres->valorMaximo = maximoLong;
    i_setPosicion(progres, 0);
}

static ublong i_posicionDeValor(const Progreso_t *progres, ublong valor)
{
    int64_t rango = (int64_t)progres->valorMaximo - (int64_t)progres->valorMinimo;
    if (rango < 1)
        return 0;
    double posicion = FLOOR((double)((int64_t)valor - (int64_t)progres->valorMinimo) * PROGRES_ESCALA / (double)rango);
    if (posicion < 0.)
        return 0;
    if (posicion > (double)PROGRES_ESCALA)
        return PROGRES_ESCALA;
    return (ublong)posicion;
}

void progres_setValor(Progreso_t *progres, ubulong valor)
{
    vst_assert_no_null(progres);
    ublong conversion_long = cambtipo_unsigned_long_a_long(valor);
    if (conversion_long < progres->valorMinimo)
        error_interno_no_fatal("conversion_long >= progres->valorMinimo", VST_LUGAR, __LINE__);
    if (conversion_long > progres->valorMaximo)
        error_interno_no_fatal("conversion_long <= progres->valorMaximo", VST_LUGAR, __LINE__);
    ublong posicion = i_posicionDeValor(progres, conversion_long);
    if (posicion != progres->posicion)
        i_setPosicion(progres, posicion);
}
