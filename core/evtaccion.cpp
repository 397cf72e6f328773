// Builds, copies, queries and stores the record of an action on a component, optionally tied to a
// menu item. Both public constructors, the copy and the reader go through i_crea, the one place
// that allocates. A new event starts with chaining allowed, and
// evtaccion_noContinuarEncadenamiento may withdraw that once. The component and menu item are
// borrowed, so destroying an event releases just the record. The file holds no more than a version
// byte, which is why the reader takes the component from its caller.
#define VST_LUGAR "evtaccion (VESTROL.DLL)"
#include <vestrol/evtaccion.h>
#include "core/vstassert.h"

#include <companions/ubixspy.h>

struct EventoAccion_t {
    Componente_t *comp;
    // NULL for events made by evtaccion_crea or evtaccion_lee; evtaccion_getArbMenu asserts that
    // it is set.
    ArbolMenu_t *menuItem;
    UBBOOL continuarEncadenamiento;
    UBBOOL porCodigo;
};

static const unsigned char i_VERSION_FICHERO = 0;

static EventoAccion_t *i_crea(Componente_t *comp, ArbolMenu_t *menuItem, UBBOOL continuarEncadenamiento,
                              UBBOOL porCodigo)
{
    vst_assert_no_null(comp);
    EventoAccion_t *evt = UBIXSPY_MALLOC(EventoAccion_t);
    evt->comp = comp;
    evt->menuItem = menuItem;
    evt->continuarEncadenamiento = continuarEncadenamiento;
    evt->porCodigo = porCodigo;
    return evt;
}

static void i_integridad(const EventoAccion_t *evt)
{
    vst_assert_no_null(evt);
    vst_assert_no_null(evt->comp);
}

EventoAccion_t *evtaccion_crea(Componente_t *comp, UBBOOL porCodigo)
{
    return i_crea(comp, NULL, CIERTO, porCodigo);
}

EventoAccion_t *evtaccion_creaConMenu(Componente_t *comp, ArbolMenu_t *menuItem, UBBOOL porCodigo)
{
    return i_crea(comp, menuItem, CIERTO, porCodigo);
}

EventoAccion_t *evtaccion_copia(const EventoAccion_t *evt)
{
    i_integridad(evt);
    return i_crea(evt->comp, evt->menuItem, evt->continuarEncadenamiento, evt->porCodigo);
}

void evtaccion_destruye(EventoAccion_t **evt)
{
    vst_assert_no_null(evt);
    vst_assert_no_null(*evt);
    UBIXSPY_FREE(evt, EventoAccion_t);
}

Componente_t *evtaccion_getComponente(const EventoAccion_t *evt)
{
    i_integridad(evt);
    return evt->comp;
}

ArbolMenu_t *evtaccion_getArbMenu(const EventoAccion_t *evt)
{
    i_integridad(evt);
    vst_assert_no_null(evt->menuItem);
    return evt->menuItem;
}

UBBOOL evtaccion_continuaEncadenamiento(const EventoAccion_t *evt)
{
    i_integridad(evt);
    return evt->continuarEncadenamiento;
}

UBBOOL evtaccion_getCodigo(const EventoAccion_t *evt)
{
    i_integridad(evt);
    return evt->porCodigo;
}

void evtaccion_noContinuarEncadenamiento(EventoAccion_t *evt)
{
    i_integridad(evt);
    // The permission can be withdrawn once per event. A copy taken afterwards carries FALSO too
    // and would also trip this.
    vst_assert(evt->continuarEncadenamiento == CIERTO);
    evt->continuarEncadenamiento = FALSO;
}

void evtaccion_graba(const EventoAccion_t *evt, ubixsave_t *fichero)
{
    i_integridad(evt);
    vst_assert_no_null(fichero);
    ubixsave_graba_uchar(i_VERSION_FICHERO, fichero);
}

EventoAccion_t *evtaccion_lee(Componente_t *comp, ubixsave_t *fichero)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(fichero);

    unsigned char version = ubixsave_lee_uchar(fichero);
    if (ubixsave_hay_error(fichero) == CIERTO || version > i_VERSION_FICHERO)
        return NULL;
    // Neither menu item nor flags are stored, so the event returns without a menu, with chaining
    // on and porCodigo set, whatever the saved one held.
    return i_crea(comp, NULL, CIERTO, CIERTO);
}
