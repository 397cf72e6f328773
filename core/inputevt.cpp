// Records whether Shift, Control and Alt are down, as three booleans that may hold only CIERTO or
// FALSO. Creating, copying and reading from a file all end in i_crea, which checks that rule on
// the new record, and the getters, the writer and the destroyer check it again before using one.
#define VST_LUGAR "inputevt (VESTROL.DLL)"
#include "core/inputevt_int.h"
#include "core/vstassert.h"

#include <companions/ubixspy.h>

// inputevt_lee accepts every version up to this one, so raising it means telling the older layouts
// apart there.
static const unsigned char i_VERSION_FICHERO = 0;

static void i_integridad(const InputEvt_t *evt)
{
    vst_assert_no_null(evt);
    vst_assert(evt->shift == CIERTO || evt->shift == FALSO);
    vst_assert(evt->control == CIERTO || evt->control == FALSO);
    vst_assert(evt->alt == CIERTO || evt->alt == FALSO);
}

static InputEvt_t *i_crea(UBBOOL shift, UBBOOL control, UBBOOL alt)
{
    InputEvt_t *evt = UBIXSPY_MALLOC(InputEvt_t);
    evt->shift = shift;
    evt->control = control;
    evt->alt = alt;
    i_integridad(evt);
    return evt;
}

InputEvt_t *inputevt_crea(UBBOOL shift, UBBOOL control, UBBOOL alt)
{
    // Checked here as well as in i_crea, so that a bad argument is caught before the allocation.
    vst_assert(shift == CIERTO || shift == FALSO);
    vst_assert(control == CIERTO || control == FALSO);
    vst_assert(alt == CIERTO || alt == FALSO);
    return i_crea(shift, control, alt);
}

InputEvt_t *inputevt_copia(const InputEvt_t *evt)
{
    i_integridad(evt);
    return i_crea(evt->shift, evt->control, evt->alt);
}

// Only origen is checked: destino is overwritten whole, so it may be a record not yet filled in.
void inputevt_nousar_copiaEn(InputEvt_t *destino, const InputEvt_t *origen)
{
    vst_assert_no_null(destino);
    i_integridad(origen);
    *destino = *origen;
}

void inputevt_destruye(InputEvt_t **evt)
{
    vst_assert_no_null(evt);
    i_integridad(*evt);
    UBIXSPY_FREE(evt, InputEvt_t);
}

UBBOOL inputevt_estaPulsadoShift(const InputEvt_t *evt)
{
    i_integridad(evt);
    return evt->shift;
}

UBBOOL inputevt_estaPulsadoControl(const InputEvt_t *evt)
{
    i_integridad(evt);
    return evt->control;
}

UBBOOL inputevt_estaPulsadoAlt(const InputEvt_t *evt)
{
    i_integridad(evt);
    return evt->alt;
}

void inputevt_graba(const InputEvt_t *evt, ubixsave_t *fichero)
{
    i_integridad(evt);
    vst_assert_no_null(fichero);
    ubixsave_graba_uchar(i_VERSION_FICHERO, fichero);
    // inputevt_lee takes the three values back in this order.
    ubixsave_graba_bool(evt->shift, fichero);
    ubixsave_graba_bool(evt->control, fichero);
    ubixsave_graba_bool(evt->alt, fichero);
}

static UBBOOL i_es_bool(UBBOOL valor)
{
    return (valor == CIERTO || valor == FALSO) ? CIERTO : FALSO;
}

InputEvt_t *inputevt_lee(ubixsave_t *fichero)
{
    vst_assert_no_null(fichero);

    // Every field is read before anything is allocated: a trapped read that
    // fails midway leaves nothing behind.
    unsigned char version = ubixsave_lee_uchar(fichero);
    if (ubixsave_hay_error(fichero) == CIERTO || version > i_VERSION_FICHERO)
        return NULL;

    UBBOOL shift = ubixsave_lee_bool(fichero);
    UBBOOL control = ubixsave_lee_bool(fichero);
    UBBOOL alt = ubixsave_lee_bool(fichero);
    if (ubixsave_hay_error(fichero) == CIERTO)
        return NULL;
    // Without this test a damaged value would reach i_crea and fail its assertion instead of
    // giving NULL.
    if (i_es_bool(shift) == FALSO || i_es_bool(control) == FALSO || i_es_bool(alt) == FALSO)
        return NULL;

    return i_crea(shift, control, alt);
}
