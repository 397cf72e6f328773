/* Scroll bars.
 *
 * The record is the whole state; the native table is reached only while
 * the window exists (creado), so without a window every operation changes
 * the record alone. Every double is turned into hundredths by one helper
 * that checks the result against the 32-bit range before converting, and
 * every difference of limits is taken in 64 bits. */
#define VST_LUGAR "scrollp (VESTROL.DLL)"
#include <vestrol/scrollp.h>
#include "core/vstassert.h"

#include <vestrol/vestrol.h>
#include <vestrol/vestrol_foco.h>

#include <companions/ubixspy.h>
#include <companions/ubnum.h>

#include <math.h>
#include <stdint.h>

// Keeps a scroll bar's range, page and position as whole numbers and mirrors them to a native
// window through two function pointers. Both constructors meet in i_crea, the double one after
// scaling its numbers by 100, so range checks and storage are the same for both kinds and
// tipo_valor only tells which typed getters apply. Setters check the values, write the record and
// then look for the native table. A caller's variable, when given, supplies the starting position
// and is written back later by one of the two data handlers.
static const ubulong i_VALOR_ULONG = SCROLLP_VALOR_ULONG;
static const ubulong i_VALOR_DOUBLE = SCROLLP_VALOR_DOUBLE;

struct scrollpimpl_t {
    scrollp_setPosicion_t setPosicion;
    scrollp_setRango_t setRango;
};

scrollpimpl_t *scrollp_creaImpl(scrollp_setPosicion_t setPosicion, scrollp_setRango_t setRango)
{
    // Null pointers are accepted here; each one is checked only when it is about to be called.
    scrollpimpl_t *impl = UBIXSPY_MALLOC(scrollpimpl_t);
    impl->setPosicion = setPosicion;
    impl->setRango = setRango;
    return impl;
}

static const scrollpimpl_t *i_getImpl(const Scroll_t *scroll)
{
    vst_assert_no_null(scroll->comp);
    // NULL before the window exists tells the setters to stop after updating the record.
    if (scroll->comp->creado != CIERTO)
        return NULL;
    return (const scrollpimpl_t *)comp_getDatosImpl(scroll->comp);
}

static void i_destruye(void **item)
{
    vst_assert_no_null(item);
    vst_assert_no_null(*item);
    UBIXSPY_FREE(item, Scroll_t);
}

/* valor x 100 rounded to nearest; NaN or a result beyond 32 bits is refused. */
static ublong i_centesimas(double valor)
{
    // The product can fall just short of a whole number: 0.29 * 100. gives 28.999999999999996,
    // which rounding turns into 29 where truncation would give 28.
    double centesimas = valor * 100.;
    vst_assert(!isnan(centesimas));
    // The 0.4 margins admit just the values that still round to a 32-bit integer: 2147483647.4
    // rounds down to the largest one, while 2147483647.5 would round past it.
    vst_assert(centesimas >= -2147483648.4 && centesimas <= 2147483647.4);
    return roundtol(centesimas);
}

static UBBOOL i_gestionULong(void *datos, Componente_t *comp, UBBOOL paraCerrar)
{
    (void)paraCerrar;
    vst_assert_no_null(datos);
    ublong *variable = (ublong *)datos;
    // The return value says whether the caller's variable was changed, so an equal position leaves
    // it untouched and reports FALSO.
    ublong posicion = scrollp_getPosicion(scrollp_getScroll(comp));
    if (*variable == posicion)
        return FALSO;
    *variable = posicion;
    return CIERTO;
}

static UBBOOL i_gestionDouble(void *datos, Componente_t *comp, UBBOOL paraCerrar)
{
    (void)paraCerrar;
    vst_assert_no_null(datos);
    double *variable = (double *)datos;
    double valor = scrollp_getPosicionDouble(scrollp_getScroll(comp));
    // The stored value comes from hundredths divided by 100, so the comparison goes through
    // SON_IGUALES_PREC instead of an exact test on doubles.
    if (SON_IGUALES_PREC(*variable, valor))
        return FALSO;
    *variable = valor;
    return CIERTO;
}

static Componente_t *i_crea(const char *id, ubulong tipo_valor, ublong minimo, ublong maximo, ubulong tamanyo_pagina,
                            ublong *variableULong, double *variableDouble, UBBOOL vertical, UBBOOL continuo,
                            Scroll_t **scroll_out)
{
    vst_assert(minimo <= maximo);
    vst_assert(tamanyo_pagina > 0);
    // At most one variable may be bound; with neither, the bar starts at its minimum and no data
    // handler is installed.
    if (variableULong != NULL)
        vst_assert(variableDouble == NULL);

    ublong posicion = minimo;
    if (variableULong != NULL) {
        posicion = *variableULong;
        // A starting value outside the range is refused, not clamped, so the caller must bring the
        // variable into range first.
        vst_assert(posicion >= minimo && posicion <= maximo);
    } else if (variableDouble != NULL) {
        posicion = i_centesimas(*variableDouble);
        vst_assert(posicion >= minimo && posicion <= maximo);
    }

    Scroll_t *scroll = UBIXSPY_MALLOC(Scroll_t);
    scroll->comp = comp_crea(IT_SCROLL, scroll, L"", id, NULL, i_destruye);
    scroll->tipo_valor = tipo_valor;
    scroll->valor_minimo = minimo;
    scroll->valor_maximo = maximo;
    scroll->posicion = posicion;
    scroll->incremento_linea = 1;
    scroll->tamanyo_pagina = tamanyo_pagina;
    // Any non-zero flag is stored as exactly CIERTO, so the getters can return the field as it is.
    scroll->vertical = vertical != FALSO ? CIERTO : FALSO;
    scroll->continuo = continuo != FALSO ? CIERTO : FALSO;
    // The handler later writes through this same pointer, so the caller's variable has to outlive
    // the component's use of it.
    if (variableULong != NULL)
        comp_nousar_setGestionDato(scroll->comp, i_gestionULong, variableULong);
    else if (variableDouble != NULL)
        comp_nousar_setGestionDato(scroll->comp, i_gestionDouble, variableDouble);
    comp_setTabStop(scroll->comp, CIERTO);
    if (scroll_out != NULL)
        *scroll_out = scroll;
    return scroll->comp;
}

Componente_t *scrollp_creaULong(const char *id, ubulong minimo, ubulong maximo, ubulong tamanyo_pagina,
                                ublong *variable, UBBOOL vertical, UBBOOL continuo, Scroll_t **scroll)
{
    return i_crea(id, i_VALOR_ULONG, (ublong)minimo, (ublong)maximo, tamanyo_pagina, variable, NULL, vertical,
                  continuo, scroll);
}

Componente_t *scrollp_creaDouble(const char *id, double minimo, double maximo, double tamanyo_pagina,
                                 double *variable, UBBOOL vertical, UBBOOL continuo, Scroll_t **scroll)
{
    ublong pagina = i_centesimas(tamanyo_pagina);
    // Checked after rounding because a small page can vanish: 0.004 becomes 0.4 hundredths and
    // rounds to 0. It also keeps a negative page from reaching the unsigned cast below.
    vst_assert(pagina > 0);
    // A range of 0.0 to 10.0 with a page of 2.5 is stored as 0 to 1000 with a page of 250.
    return i_crea(id, i_VALOR_DOUBLE, i_centesimas(minimo), i_centesimas(maximo), (ubulong)pagina, NULL, variable,
                  vertical, continuo, scroll);
}

Scroll_t *scrollp_getScroll(const Componente_t *comp_scroll)
{
    vst_assert_no_null(comp_scroll);
    vst_assert(comp_scroll->tipo == IT_SCROLL);
    vst_assert_no_null(comp_scroll->item);
    return (Scroll_t *)comp_scroll->item;
}

Componente_t *scrollp_getComponente(const Scroll_t *scroll)
{
    vst_assert_no_null(scroll);
    return scroll->comp;
}

/* ---- Position ---- */

void scrollp_setPosicion(Scroll_t *scroll, ublong posicion)
{
    vst_assert_no_null(scroll);
    // For a double bar the position is in hundredths, as are the limits it is compared with.
    vst_assert(posicion >= scroll->valor_minimo && posicion <= scroll->valor_maximo);
    // The record is written before the native call, so native code that reads it back finds the
    // new position.
    scroll->posicion = posicion;
    const scrollpimpl_t *impl = i_getImpl(scroll);
    if (impl != NULL) {
        vst_assert_no_null(impl->setPosicion);
        impl->setPosicion(scroll, posicion);
    }
}

void scrollp_setPosicionULong(Scroll_t *scroll, ubulong posicion)
{
    scrollp_setPosicion(scroll, (ublong)posicion);
}

void scrollp_setPosicionDouble(Scroll_t *scroll, double valor)
{
    vst_assert_no_null(scroll);
    vst_assert(scroll->tipo_valor == i_VALOR_DOUBLE);
    scrollp_setPosicion(scroll, i_centesimas(valor));
}

ublong scrollp_getPosicion(const Scroll_t *scroll)
{
    vst_assert_no_null(scroll);
    vst_assert(scroll->posicion >= scroll->valor_minimo && scroll->posicion <= scroll->valor_maximo);
    return scroll->posicion;
}

ubulong scrollp_getPosicionULong(const Scroll_t *scroll)
{
    vst_assert_no_null(scroll);
    vst_assert(scroll->tipo_valor == i_VALOR_ULONG);
    ublong posicion = scrollp_getPosicion(scroll);
    // The position is stored signed, so a negative one is refused here before it could turn into a
    // huge unsigned number.
    vst_assert(posicion >= 0);
    return (ubulong)posicion;
}

double scrollp_getPosicionDouble(const Scroll_t *scroll)
{
    vst_assert_no_null(scroll);
    vst_assert(scroll->tipo_valor == i_VALOR_DOUBLE);
    // The divisor is a double on purpose: 1234 gives 12.34, where an integer division would give
    // 12.
    return scrollp_getPosicion(scroll) / 100.;
}

/* ---- Range and steps ---- */

void scrollp_setRangoULong(Scroll_t *scroll, ubulong minimo, ubulong maximo, ubulong tamanyo_pagina,
                           ubulong posicion)
{
    vst_assert_no_null(scroll);
    vst_assert(maximo <= (ubulong)UB_LONG_MAX);
    vst_assert(posicion <= (ubulong)UB_LONG_MAX);
    ublong minimoLong = (ublong)minimo, maximoLong = (ublong)maximo, posicionLong = (ublong)posicion;
    vst_assert(minimoLong <= posicionLong && posicionLong <= maximoLong);
    vst_assert(tamanyo_pagina != 0);
    // The three fields are written together without going through scrollp_setPosicion, which would
    // test the position against the old limits: moving from 0..10 to 20..30 with position 25 would
    // fail there.
    scroll->valor_minimo = minimoLong;
    scroll->valor_maximo = maximoLong;
    scroll->posicion = posicionLong;
    // UB_ULONG_MAX is the caller's way of keeping the current page size; zero was refused above.
    if (tamanyo_pagina != UB_ULONG_MAX)
        scroll->tamanyo_pagina = tamanyo_pagina;
    const scrollpimpl_t *impl = i_getImpl(scroll);
    if (impl != NULL) {
        vst_assert_no_null(impl->setRango);
        // The page is taken from the record, so the native side gets the real size even when the
        // caller passed UB_ULONG_MAX.
        impl->setRango(scroll, minimoLong, maximoLong, posicionLong, scroll->tamanyo_pagina);
    }
}

void scrollp_getRango(const Scroll_t *scroll, ublong *minimo, ublong *maximo)
{
    vst_assert_no_null(scroll);
    if (minimo != NULL)
        *minimo = scroll->valor_minimo;
    if (maximo != NULL)
        *maximo = scroll->valor_maximo;
}

void scrollp_getIncrementos(const Scroll_t *scroll, ubulong *linea, ubulong *pagina)
{
    vst_assert_no_null(scroll);
    if (linea != NULL)
        *linea = scroll->incremento_linea;
    if (pagina != NULL) {
        // Both limits count as positions, hence the + 1. With a range of 0 to 9 and a page of 25
        // the reported page is 10. The widest range has 4294967296 positions, more than any 32-bit
        // page, so the cast back to ubulong is reached only by counts that fit.
        int64_t posiciones = (int64_t)scroll->valor_maximo - (int64_t)scroll->valor_minimo + 1;
        *pagina = (int64_t)scroll->tamanyo_pagina < posiciones ? scroll->tamanyo_pagina : (ubulong)posiciones;
    }
}

/* ---- Look ---- */

UBBOOL scrollp_es_scroll_vertical(const Scroll_t *scroll)
{
    vst_assert_no_null(scroll);
    return scroll->vertical;
}

UBBOOL scrollp_es_scroll_continuo(const Scroll_t *scroll)
{
    vst_assert_no_null(scroll);
    return scroll->continuo;
}

UBBOOL scrollp_esVisible(const Scroll_t *scroll)
{
    vst_assert_no_null(scroll);
    return comp_esVisibleCompSinMirarPadres(scroll->comp);
}
