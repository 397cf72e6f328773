/* Sliders.
 *
 * The record is the whole state; the native table is reached only while
 * the window exists (creado), so without a window every operation changes
 * the record alone. The limits never change after creation, which keeps the
 * invariant valorMinimo <= valor <= valorMaximo with only trackbar_setValor
 * to check. */
#define VST_LUGAR "trackbar (VESTROL.DLL)"
#include <vestrol/trackbar.h>
#include "core/vstassert.h"

#include <vestrol/vestrol.h>
#include <vestrol/vestrol_foco.h>

#include <companions/ubixspy.h>

#include <math.h>

/* The slider's own tolerance of acceptance. */
static const double i_TOLERANCIA = 1e-7;

// The window's side of a slider: each slot mirrors one setter's change into the native control. A
// slot is tested for NULL only when its setter runs with a window present.
struct trackbarimpl_t {
    trackbar_setValor_t func_set_valor;
    trackbar_setIncremento_t func_set_incremento;
    trackbar_setTooltip_t func_set_tooltip;
};

// Stores the three functions as given. A NULL is accepted here and only fails an assertion later,
// in the setter that needs that slot.
trackbarimpl_t *trackbar_creaImpl(trackbar_setValor_t func_set_valor, trackbar_setIncremento_t func_set_incremento,
                                  trackbar_setTooltip_t func_set_tooltip)
{
    trackbarimpl_t *impl = UBIXSPY_MALLOC(trackbarimpl_t);
    impl->func_set_valor = func_set_valor;
    impl->func_set_incremento = func_set_incremento;
    impl->func_set_tooltip = func_set_tooltip;
    return impl;
}

// Gives the native table, or NULL while the component has no window; the setters take NULL to mean
// that changing the record is enough. The test is against CIERTO itself, so any other value of
// creado counts as no window.
static const trackbarimpl_t *i_getImpl(const TrackBar_t *trackbar)
{
    vst_assert_no_null(trackbar->comp);
    if (trackbar->comp->creado != CIERTO)
        return NULL;
    return (const trackbarimpl_t *)comp_getDatosImpl(trackbar->comp);
}

// Handed to comp_crea as the destructor of the item. It frees the record alone: neither the
// component nor the caller's variable bound in i_crea is touched.
static void i_destruye(void **item)
{
    vst_assert_no_null(item);
    vst_assert_no_null(*item);
    UBIXSPY_FREE(item, TrackBar_t);
}

static UBBOOL i_dentro(const TrackBar_t *trackbar, double valor)
{
    return valor >= trackbar->valorMinimo && valor <= trackbar->valorMaximo ? CIERTO : FALSO;
}

// Carries the slider's value into the variable bound at creation and returns CIERTO only when that
// variable was changed.
static UBBOOL i_gestionDato(void *datos, Componente_t *comp, UBBOOL paraCerrar)
{
    (void)paraCerrar;
    vst_assert_no_null(datos);
    double *variable = (double *)datos;
    double valor = trackbar_getValor(trackbar_getTrackBar(comp));
    // The tolerance is absolute. With 0.5 in the variable and 0.50000001 in the slider the
    // difference is about 1e-8, under 1e-7, so the variable keeps 0.5 and no change is reported.
    if (fabs(valor - *variable) < i_TOLERANCIA)
        return FALSO;
    *variable = valor;
    return CIERTO;
}

// Common body of both constructors, which differ only in the vertical flag. The initial value is
// read from the caller's variable, and the same pointer is registered for i_gestionDato to write
// through, so the variable must outlive that use.
static Componente_t *i_crea(const char *id, double *valor, double minimo, double maximo, double incremento,
                            UBBOOL vertical)
{
    vst_assert_no_null(valor);
    // Equal limits are allowed and give a slider with a single possible value. A NaN limit fails,
    // since comparisons with NaN are false.
    vst_assert(minimo <= maximo);
    vst_assert(incremento > 0.);
    vst_assert(*valor >= minimo && *valor <= maximo);
    TrackBar_t *trackbar = UBIXSPY_MALLOC(TrackBar_t);
    // The record is passed as the component's item and the component is stored in the record, so
    // each leads to the other; the setters need this link to reach the window.
    trackbar->comp = comp_crea(IT_TRACKBAR, trackbar, L"TrackBar", id, NULL, i_destruye);
    comp_nousar_setGestionDato(trackbar->comp, i_gestionDato, valor);
    trackbar->valor = *valor;
    trackbar->valorMinimo = minimo;
    trackbar->valorMaximo = maximo;
    trackbar->incremento = incremento;
    trackbar->vertical = vertical;
    comp_setTabStop(trackbar->comp, CIERTO);
    return trackbar->comp;
}

Componente_t *trackbar_creaHorizontal(const char *id, double *valor, double minimo, double maximo, double incremento)
{
    return i_crea(id, valor, minimo, maximo, incremento, FALSO);
}

Componente_t *trackbar_creaVertical(const char *id, double *valor, double minimo, double maximo, double incremento)
{
    return i_crea(id, valor, minimo, maximo, incremento, CIERTO);
}

// The item is an untyped pointer, so the kind is checked before the cast.
TrackBar_t *trackbar_getTrackBar(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert(comp->tipo == IT_TRACKBAR);
    vst_assert_no_null(comp->item);
    return (TrackBar_t *)comp->item;
}

Componente_t *trackbar_getComponente(const TrackBar_t *trackbar)
{
    vst_assert_no_null(trackbar);
    return trackbar->comp;
}

double trackbar_getValor(const TrackBar_t *trackbar)
{
    vst_assert_no_null(trackbar);
    vst_assert(i_dentro(trackbar, trackbar->valor) == CIERTO);
    return trackbar->valor;
}

// A value outside the limits fails the assertion and is not clamped: with limits 0 and 10, 10 is
// accepted and 10.5 is not. The record changes before the native call, so a native function that
// reads the slider back already finds the new value.
void trackbar_setValor(TrackBar_t *trackbar, double valor)
{
    vst_assert_no_null(trackbar);
    vst_assert(i_dentro(trackbar, valor) == CIERTO);
    trackbar->valor = valor;
    const trackbarimpl_t *impl = i_getImpl(trackbar);
    if (impl != NULL) {
        vst_assert_no_null(impl->func_set_valor);
        impl->func_set_valor(trackbar, valor);
    }
}

double trackbar_getIncremento(const TrackBar_t *trackbar)
{
    vst_assert_no_null(trackbar);
    return trackbar->incremento;
}

void trackbar_setIncremento(TrackBar_t *trackbar, double incremento)
{
    vst_assert_no_null(trackbar);
    // Zero and negative steps are refused, but the step is not compared with the range: 50 is
    // accepted on a slider from 0 to 10.
    vst_assert(incremento > 0.);
    trackbar->incremento = incremento;
    const trackbarimpl_t *impl = i_getImpl(trackbar);
    if (impl != NULL) {
        vst_assert_no_null(impl->func_set_incremento);
        impl->func_set_incremento(trackbar, incremento);
    }
}

void trackbar_getRango(const TrackBar_t *trackbar, double *minimo, double *maximo)
{
    vst_assert_no_null(trackbar);
    vst_assert_no_null(minimo);
    vst_assert_no_null(maximo);
    *minimo = trackbar->valorMinimo;
    *maximo = trackbar->valorMaximo;
}

// The text is not stored here, so without a window the call has no effect. It is passed on
// untested, NULL included.
void trackbar_setTooltip(TrackBar_t *trackbar, const wchar_t *texto)
{
    vst_assert_no_null(trackbar);
    const trackbarimpl_t *impl = i_getImpl(trackbar);
    if (impl != NULL) {
        vst_assert_no_null(impl->func_set_tooltip);
        impl->func_set_tooltip(trackbar, texto);
    }
}

UBBOOL trackbar_esVertical(const TrackBar_t *trackbar)
{
    vst_assert_no_null(trackbar);
    return trackbar->vertical;
}

UBBOOL trackbar_esVisible(const TrackBar_t *trackbar)
{
    vst_assert_no_null(trackbar);
    return comp_esVisibleCompSinMirarPadres(trackbar->comp);
}
