// Builds, copies, queries and stores events about a dialog's window, such as opening, closing or
// activation. The dialog is borrowed, and the caller must supply it again when reading, since the
// file keeps a version and a type but no reference to it. Creation, copy and reading all end in
// i_crea. New events allow chaining until evtvent_noContinuarEncadenamiento stops it, and copies
// keep whatever state the source had.
#define VST_LUGAR "evtvent (VESTROL.DLL)"
#include <vestrol/evtvent.h>
#include "core/vstassert.h"

#include <companions/ubixspy.h>
#include <companions/ubnum.h>

struct EventoVentana_t {
    Dialogo_t *dlg;
    ubulong tipo;
    UBBOOL continuarEncadenamiento;
    UBBOOL porCodigo;
    // Given by the creator and kept by copies, but not written to the file: an event read back has
    // FALSO here.
    UBBOOL provocado_por_cierre_windows;
};

static const unsigned char i_VERSION_FICHERO = 0;

static EventoVentana_t *i_crea(Dialogo_t *dlg, ubulong tipo, UBBOOL continuarEncadenamiento, UBBOOL porCodigo,
                               UBBOOL provocado_por_cierre_windows)
{
    vst_assert_no_null(dlg);
    EventoVentana_t *evt = UBIXSPY_MALLOC(EventoVentana_t);
    evt->dlg = dlg;
    evt->tipo = tipo;
    evt->continuarEncadenamiento = continuarEncadenamiento;
    evt->porCodigo = porCodigo;
    evt->provocado_por_cierre_windows = provocado_por_cierre_windows;
    return evt;
}

static void i_integridad(const EventoVentana_t *evt)
{
    vst_assert_no_null(evt);
    vst_assert_no_null(evt->dlg);
}

EventoVentana_t *evtvent_creaSimple(Dialogo_t *dlg, ubulong tipo, UBBOOL porCodigo,
                                    UBBOOL provocado_por_cierre_windows)
{
    return i_crea(dlg, tipo, CIERTO, porCodigo, provocado_por_cierre_windows);
}

EventoVentana_t *evtvent_copia(const EventoVentana_t *evt)
{
    i_integridad(evt);
    // Uses i_crea and not evtvent_creaSimple, which would turn chaining back on for an event where
    // it had been stopped.
    return i_crea(evt->dlg, evt->tipo, evt->continuarEncadenamiento, evt->porCodigo,
                  evt->provocado_por_cierre_windows);
}

void evtvent_destruye(EventoVentana_t **evt)
{
    vst_assert_no_null(evt);
    vst_assert_no_null(*evt);
    UBIXSPY_FREE(evt, EventoVentana_t);
}

Dialogo_t *evtvent_getDialogo(const EventoVentana_t *evt)
{
    i_integridad(evt);
    return evt->dlg;
}

ubulong evtvent_getTipo(const EventoVentana_t *evt)
{
    i_integridad(evt);
    return evt->tipo;
}

UBBOOL evtvent_continuaEncadenamiento(const EventoVentana_t *evt)
{
    i_integridad(evt);
    return evt->continuarEncadenamiento;
}

UBBOOL evtvent_getFlag(const EventoVentana_t *evt)
{
    i_integridad(evt);
    return evt->porCodigo;
}

UBBOOL evtvent_provocado_por_cierre_windows(const EventoVentana_t *evt)
{
    i_integridad(evt);
    return evt->provocado_por_cierre_windows;
}

void evtvent_noContinuarEncadenamiento(EventoVentana_t *evt)
{
    i_integridad(evt);
    // Chaining may be stopped once per event; a repeated call asserts.
    vst_assert(evt->continuarEncadenamiento == CIERTO);
    evt->continuarEncadenamiento = FALSO;
}

const char *evtvent_nombreTipo(const EventoVentana_t *evt)
{
    i_integridad(evt);
    // The names are string literals, so callers must not free them and may keep them after the
    // event is gone. A new type needs its case here, or it falls into the default error.
    switch (evt->tipo) {
    case EVTVENT_ABIERTA:
        return "EVTVENT_ABIERTA";
    case EVTVENT_CERRANDO:
        return "EVTVENT_CERRANDO";
    case EVTVENT_CERRADA:
        return "EVTVENT_CERRADA";
    case EVTVENT_ACTIVADA:
        return "EVTVENT_ACTIVADA";
    case EVTVENT_DESACTIVADA:
        return "EVTVENT_DESACTIVADA";
    case EVTVENT_MINIMIZADA:
        return "EVTVENT_MINIMIZADA";
    case EVTVENT_RESTAURADA:
        return "EVTVENT_RESTAURADA";
    case EVTVENT_AYUDA:
        return "EVTVENT_AYUDA";
    default:
        vst_default_error();
    }
}

void evtvent_graba(const EventoVentana_t *evt, ubixsave_t *fichero)
{
    i_integridad(evt);
    vst_assert_no_null(fichero);
    ubixsave_graba_uchar(i_VERSION_FICHERO, fichero);
    // The type is narrowed to 16 bits, the width evtvent_lee reads back.
    ubixsave_graba_ushort(cambtipo_unsigned_long_a_unsigned_short(evt->tipo), fichero);
}

EventoVentana_t *evtvent_lee(Dialogo_t *dlg, ubixsave_t *fichero)
{
    vst_assert_no_null(dlg);
    vst_assert_no_null(fichero);

    unsigned char version = ubixsave_lee_uchar(fichero);
    // Only version 0 is accepted. The error test covers a file that ends before the version byte.
    if (ubixsave_hay_error(fichero) == CIERTO || version > i_VERSION_FICHERO)
        return NULL;
    unsigned short tipo = ubixsave_lee_ushort(fichero);
    if (ubixsave_hay_error(fichero) == CIERTO)
        return NULL;
    // The type is unsigned, so an upper bound is enough. A new type numbered above EVTVENT_AYUDA
    // would be refused here until the bound is raised.
    if (tipo > EVTVENT_AYUDA)
        return NULL;
    // What the file lacks gets fixed values: chaining allowed, porCodigo set and no Windows
    // shutdown as the cause.
    return i_crea(dlg, tipo, CIERTO, CIERTO, FALSO);
}
