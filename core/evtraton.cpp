// Builds, copies, queries and stores mouse events, and tells whether the cursor is over a given
// component. Creation adds the current screen position of the cursor to the caller's data. The
// modifier record is copied into the event itself, so one allocation holds everything and one free
// releases it. The integrity check run by the accessors relies on the internal pointer to that
// embedded record. The consumed flag starts as FALSO and can only be raised, by evtraton_consume.
#define VST_LUGAR "evtraton (VESTROL.DLL)"
#include "core/evtraton_int.h"
#include <vestrol/inputevt.h>
#include <vestrol/vestrol.h>
#include "core/vstassert.h"

#include <companions/ubixspy.h>
#include <companions/ubnum.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

/* Version 1 adds the wheel movement. */
static const unsigned char i_VERSION_FICHERO = 1;

// Inclusive limits for a type read from a file: evtraton_lee refuses 0 and 11.
static const ubulong i_TIPO_MINIMO = 1;
static const ubulong i_TIPO_MAXIMO = 10;

/* A stored wheel movement beyond 100 notches (120 units each) is not a wheel. */
static const ublong i_MAX_INCREMENTO_RUEDA = 120 * 100;

static EventoRaton_t *i_crea(Componente_t *comp, ubulong tipo, ubulong boton, ublong x, ublong y,
                             ublong x_abs, ublong y_abs, ublong incrementoRueda, const InputEvt_t *inputEvt,
                             UBBOOL consumido, UBBOOL porCodigo)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(inputEvt);
    EventoRaton_t *evt = UBIXSPY_MALLOC(EventoRaton_t);
    // The modifiers are copied, so the caller keeps its own record and may destroy it right
    // afterwards, as evtraton_lee does.
    inputevt_nousar_copiaEn(&evt->modificadores, inputEvt);
    evt->comp = comp;
    evt->tipo = tipo;
    evt->boton = boton;
    evt->x = x;
    evt->y = y;
    evt->x_abs = x_abs;
    evt->y_abs = y_abs;
    evt->incrementoRueda = incrementoRueda;
    // Points inside this same allocation. A plain structure assignment would leave the duplicate
    // pointing at the source's modifiers, so copies have to be made through i_crea.
    evt->InputEvt = &evt->modificadores;
    evt->consumido = consumido;
    evt->porCodigo = porCodigo;
    return evt;
}

static void i_integridad(const EventoRaton_t *evt)
{
    vst_assert_no_null(evt);
    vst_assert_no_null(evt->comp);
    // Catches an event duplicated byte by byte, whose pointer would still lead to another record.
    vst_assert(evt->InputEvt == &evt->modificadores);
}

EventoRaton_t *evtraton_crea(Componente_t *comp, ubulong tipo, ubulong boton, ublong x, ublong y,
                             ublong incrementoRueda, const InputEvt_t *inputEvt, UBBOOL porCodigo)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(inputEvt);
    POINT punto;
    ublong x_abs = 0, y_abs = 0;
    // The screen position is the cursor's at creation time and independent of x and y. If Windows
    // cannot supply it, it stays at (0, 0) and the event is still created.
    if (GetCursorPos(&punto) != FALSE) {
        x_abs = punto.x;
        y_abs = punto.y;
    }
    return i_crea(comp, tipo, boton, x, y, x_abs, y_abs, incrementoRueda, inputEvt, FALSO, porCodigo);
}

EventoRaton_t *evtraton_copia(const EventoRaton_t *evt)
{
    i_integridad(evt);
    return i_crea(evt->comp, evt->tipo, evt->boton, evt->x, evt->y, evt->x_abs, evt->y_abs,
                  evt->incrementoRueda, evt->InputEvt, evt->consumido, evt->porCodigo);
}

void evtraton_destruye(EventoRaton_t **evt)
{
    vst_assert_no_null(evt);
    i_integridad(*evt);
    // The modifiers live inside the record, so there is nothing else to release.
    UBIXSPY_FREE(evt, EventoRaton_t);
}

Componente_t *evtraton_getComponente(const EventoRaton_t *evt)
{
    i_integridad(evt);
    return evt->comp;
}

ubulong evtraton_getTipo(const EventoRaton_t *evt)
{
    i_integridad(evt);
    return evt->tipo;
}

ubulong evtraton_getBoton(const EventoRaton_t *evt)
{
    i_integridad(evt);
    return evt->boton;
}

void evtraton_getPunto(const EventoRaton_t *evt, ublong *x, ublong *y)
{
    i_integridad(evt);
    vst_assert_no_null(x);
    vst_assert_no_null(y);
    *x = evt->x;
    *y = evt->y;
}

void evtraton_getPuntoAbs(const EventoRaton_t *evt, ublong *x_abs, ublong *y_abs)
{
    i_integridad(evt);
    vst_assert_no_null(x_abs);
    vst_assert_no_null(y_abs);
    *x_abs = evt->x_abs;
    *y_abs = evt->y_abs;
}

ublong evtraton_getIncrementoRueda(const EventoRaton_t *evt)
{
    i_integridad(evt);
    return evt->incrementoRueda;
}

// The result points into the event and must not be used after evtraton_destruye.
const InputEvt_t *evtraton_getModificadores(const EventoRaton_t *evt)
{
    i_integridad(evt);
    return evt->InputEvt;
}

UBBOOL evtraton_estaConsumido(const EventoRaton_t *evt)
{
    i_integridad(evt);
    return evt->consumido;
}

void evtraton_consume(EventoRaton_t *evt)
{
    i_integridad(evt);
    evt->consumido = CIERTO;
}

UBBOOL evtraton_getFlag(const EventoRaton_t *evt)
{
    i_integridad(evt);
    return evt->porCodigo;
}

UBBOOL evtraton_raton_esta_sobre_componente(Componente_t *comp, ublong *dx, ublong *dy)
{
    vst_assert_no_null(comp);
    POINT punto;
    // On either FALSO return dx and dy are left untouched, so callers may read them only after
    // CIERTO.
    if (GetCursorPos(&punto) == FALSE)
        return FALSO;
    // The component found at the cursor must be comp itself; finding another one there counts as
    // not being over it.
    if (comp_getComponenteEnPosicion(comp, punto.x, punto.y) != comp)
        return FALSO;
    if (dx != NULL || dy != NULL) {
        ublong x, y;
        comp_getCoordenadas(comp, &x, &y, NULL, NULL);
        // The component's position has to be in screen coordinates before subtracting, because
        // punto is. With the cursor at x 130 and the component at 100, dx receives 30.
        comp_coordenadasComponenteAPantalla(comp, &x, &y);
        if (dx != NULL)
            *dx = (ublong)punto.x - x;
        if (dy != NULL)
            *dy = (ublong)punto.y - y;
    }
    return CIERTO;
}

void evtraton_graba(const EventoRaton_t *evt, ubixsave_t *fichero)
{
    i_integridad(evt);
    vst_assert_no_null(fichero);
    ubixsave_graba_uchar(i_VERSION_FICHERO, fichero);
    // Written in the order evtraton_lee expects, button before type. The screen position and both
    // flags are left out.
    ubixsave_graba_long(evt->x, fichero);
    ubixsave_graba_long(evt->y, fichero);
    ubixsave_graba_long(evt->incrementoRueda, fichero);
    ubixsave_graba_ushort(cambtipo_unsigned_long_a_unsigned_short(evt->boton), fichero);
    ubixsave_graba_ushort(cambtipo_unsigned_long_a_unsigned_short(evt->tipo), fichero);
    inputevt_graba(evt->InputEvt, fichero);
}

EventoRaton_t *evtraton_lee(Componente_t *comp, ubixsave_t *fichero)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(fichero);

    // The scalar fields are read and checked before the modifier record, the
    // first allocation: a failure anywhere leaves nothing behind.
    unsigned char version = ubixsave_lee_uchar(fichero);
    if (ubixsave_hay_error(fichero) == CIERTO || version > i_VERSION_FICHERO)
        return NULL;

    ublong x = ubixsave_lee_long(fichero);
    ublong y = ubixsave_lee_long(fichero);
    ublong incrementoRueda = 0;
    // Version 0 has no wheel field. Reading one would swallow the bytes of the button and type, so
    // the movement stays at 0.
    if (version >= 1)
        incrementoRueda = ubixsave_lee_long(fichero);
    unsigned short boton = ubixsave_lee_ushort(fichero);
    unsigned short tipo = ubixsave_lee_ushort(fichero);
    if (ubixsave_hay_error(fichero) == CIERTO)
        return NULL;
    if (tipo < i_TIPO_MINIMO || tipo > i_TIPO_MAXIMO)
        return NULL;
    // The limit is 120 * 100 = 12000 in either direction: -12000 and 12000 pass, 12001 is refused.
    if (incrementoRueda < -i_MAX_INCREMENTO_RUEDA || incrementoRueda > i_MAX_INCREMENTO_RUEDA)
        return NULL;

    InputEvt_t *inputEvt = inputevt_lee(fichero);
    if (inputEvt == NULL)
        return NULL;

    // No screen position is stored: the event's own point stands for it.
    EventoRaton_t *evt = i_crea(comp, tipo, boton, x, y, x, y, incrementoRueda, inputEvt, FALSO, CIERTO);
    // i_crea has copied the modifiers into the event, so this temporary record is no longer needed
    // and would leak if kept.
    inputevt_destruye(&inputEvt);
    return evt;
}
