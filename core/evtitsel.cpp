// Records a change of selection in a component as an origin position, a destination position and a
// state saying whether an item was selected or deselected. The public constructor asserts its
// values, while the reader checks the same limits and answers NULL, and both then fill the record
// through i_crea. The state decides which position the short index getters report. Handlers may
// stop the chaining once. The file format has grown through three versions, all of which
// evtitsel_lee still accepts, whereas evtitsel_graba writes the newest.
#define VST_LUGAR "evtitsel (VESTROL.DLL)"
#include <vestrol/evtitsel.h>
#include "core/vstassert.h"

#include <companions/ubixspy.h>
#include <companions/ubnum.h>

struct EventoItSel_t {
    Componente_t *comp;
    ubulong indiceOrigen;
    ubulong subindiceOrigen;
    ubulong indiceDestino;
    ubulong subindiceDestino;
    // ITSEL_SELECCIONADO or ITSEL_DESELECCIONADO. Besides naming the change, it selects which
    // index pair evtitsel_getIndice and evtitsel_getSubindice return.
    ubulong estado;
    ubulong borrandoItem;
    UBBOOL continuarEncadenamiento;
    UBBOOL porCodigo;
};

/* Version 0 stores one index and sub-index, version 1 the four indices,
 * version 2 adds borrandoItem.
 *
 * borrandoItem is a flag word, not a boolean: 0 an ordinary change, 1 the item
 * is going away, 2 the selection is taken away and given back around the
 * acceptance of a list's data. Only these three can be stored and read back. */
static const unsigned char i_VERSION_FICHERO = 2;

// Applied to values coming from a file, where a bad flag must end in NULL and not in an assert. It
// has to admit the same set as evtitsel_crea.
static bool i_flag_valido(ubulong borrandoItem)
{
    return borrandoItem == 0 || borrandoItem == 1 || borrandoItem == 2;
}

static EventoItSel_t *i_crea(Componente_t *comp,
                             ubulong indiceOrigen, ubulong subindiceOrigen,
                             ubulong indiceDestino, ubulong subindiceDestino,
                             ubulong estado, ubulong borrandoItem,
                             UBBOOL continuarEncadenamiento, UBBOOL porCodigo)
{
    vst_assert_no_null(comp);
    EventoItSel_t *evt = UBIXSPY_MALLOC(EventoItSel_t);
    evt->comp = comp;
    evt->indiceOrigen = indiceOrigen;
    evt->subindiceOrigen = subindiceOrigen;
    evt->indiceDestino = indiceDestino;
    evt->subindiceDestino = subindiceDestino;
    evt->estado = estado;
    evt->borrandoItem = borrandoItem;
    evt->continuarEncadenamiento = continuarEncadenamiento;
    evt->porCodigo = porCodigo;
    return evt;
}

static void i_integridad(const EventoItSel_t *evt)
{
    vst_assert_no_null(evt);
    vst_assert_no_null(evt->comp);
}

EventoItSel_t *evtitsel_crea(Componente_t *comp,
                             ubulong indiceOrigen, ubulong subindiceOrigen,
                             ubulong indiceDestino, ubulong subindiceDestino,
                             ubulong estado, ubulong borrandoItem, UBBOOL porCodigo)
{
    // Only these values can be stored and read back (evtitsel_lee refuses the others).
    vst_assert_no_null(comp);
    vst_assert(estado == ITSEL_SELECCIONADO || estado == ITSEL_DESELECCIONADO);
    vst_assert(borrandoItem == 0 || borrandoItem == 1 || borrandoItem == 2);
    return i_crea(comp, indiceOrigen, subindiceOrigen, indiceDestino, subindiceDestino,
                  estado, borrandoItem, CIERTO, porCodigo);
}

// Goes straight to i_crea so that the chaining flag is kept: a copy of an event whose chaining was
// stopped is stopped as well, whereas evtitsel_crea would turn it on again.
EventoItSel_t *evtitsel_copia(const EventoItSel_t *evt)
{
    i_integridad(evt);
    return i_crea(evt->comp, evt->indiceOrigen, evt->subindiceOrigen, evt->indiceDestino, evt->subindiceDestino,
                  evt->estado, evt->borrandoItem, evt->continuarEncadenamiento, evt->porCodigo);
}

void evtitsel_destruye(EventoItSel_t **evt)
{
    vst_assert_no_null(evt);
    vst_assert_no_null(*evt);
    UBIXSPY_FREE(evt, EventoItSel_t);
}

Componente_t *evtitsel_getComponente(const EventoItSel_t *evt)
{
    i_integridad(evt);
    return evt->comp;
}

ubulong evtitsel_getEstado(const EventoItSel_t *evt)
{
    i_integridad(evt);
    return evt->estado;
}

// Gives the index of the item the event speaks about: the one left on deselection, the one reached
// on selection. With origin 3 and destination 7, a deselection returns 3 and a selection returns
// 7.
ubulong evtitsel_getIndice(const EventoItSel_t *evt)
{
    i_integridad(evt);
    if (evt->estado == ITSEL_DESELECCIONADO)
        return evt->indiceOrigen;
    vst_assert(evt->estado == ITSEL_SELECCIONADO);
    return evt->indiceDestino;
}

ubulong evtitsel_getSubindice(const EventoItSel_t *evt)
{
    i_integridad(evt);
    if (evt->estado == ITSEL_DESELECCIONADO)
        return evt->subindiceOrigen;
    vst_assert(evt->estado == ITSEL_SELECCIONADO);
    return evt->subindiceDestino;
}

ubulong evtitsel_getIndiceOrigenDeLaSeleccion(const EventoItSel_t *evt)
{
    i_integridad(evt);
    return evt->indiceOrigen;
}

ubulong evtitsel_getIndiceDestinoDeLaSeleccion(const EventoItSel_t *evt)
{
    i_integridad(evt);
    return evt->indiceDestino;
}

// Each output pointer may be NULL when that value is not wanted. Unlike evtitsel_getIndice, the
// result does not depend on the state.
void evtitsel_getSeleccion(const EventoItSel_t *evt,
                           ubulong *indiceOrigen, ubulong *subindiceOrigen,
                           ubulong *indiceDestino, ubulong *subindiceDestino)
{
    i_integridad(evt);
    if (indiceOrigen != NULL)
        *indiceOrigen = evt->indiceOrigen;
    if (subindiceOrigen != NULL)
        *subindiceOrigen = evt->subindiceOrigen;
    if (indiceDestino != NULL)
        *indiceDestino = evt->indiceDestino;
    if (subindiceDestino != NULL)
        *subindiceDestino = evt->subindiceDestino;
}

UBBOOL evtitsel_borrandoItem(const EventoItSel_t *evt)
{
    i_integridad(evt);
    // Flag 2 answers FALSO here just like 0. A caller that must tell those two apart needs
    // evtitsel_getFlag.
    return (evt->borrandoItem == 1) ? CIERTO : FALSO;
}

ubulong evtitsel_getFlag(const EventoItSel_t *evt)
{
    i_integridad(evt);
    return evt->borrandoItem;
}

UBBOOL evtitsel_continuaEncadenamiento(const EventoItSel_t *evt)
{
    i_integridad(evt);
    return evt->continuarEncadenamiento;
}

UBBOOL evtitsel_getFlag2(const EventoItSel_t *evt)
{
    i_integridad(evt);
    return evt->porCodigo;
}

void evtitsel_noContinuarEncadenamiento(EventoItSel_t *evt)
{
    i_integridad(evt);
    // A second call on the same event asserts, since the flag is already FALSO by then.
    vst_assert(evt->continuarEncadenamiento == CIERTO);
    evt->continuarEncadenamiento = FALSO;
}

const char *evtitsel_nombreEstado(const EventoItSel_t *evt)
{
    i_integridad(evt);
    switch (evt->estado) {
    case ITSEL_SELECCIONADO:
        return "ITSEL_SELECCIONADO";
    case ITSEL_DESELECCIONADO:
        return "ITSEL_DESELECCIONADO";
    default:
        // evtitsel_crea and evtitsel_lee admit just the two states above, so reaching this means
        // the record was damaged or a new state lacks its name.
        vst_default_error();
    }
}

void evtitsel_graba(const EventoItSel_t *evt, ubixsave_t *fichero)
{
    i_integridad(evt);
    vst_assert_no_null(fichero);
    // The field order and widths below are the version 2 layout and must match evtitsel_lee. Any
    // change to them needs a higher version number and a branch in the reader.
    ubixsave_graba_uchar(i_VERSION_FICHERO, fichero);
    ubixsave_graba_ulong(evt->indiceOrigen, fichero);
    ubixsave_graba_ulong(evt->subindiceOrigen, fichero);
    ubixsave_graba_ulong(evt->indiceDestino, fichero);
    ubixsave_graba_ulong(evt->subindiceDestino, fichero);
    // State and flag take 16 bits each in the file, although they are held as ubulong in memory.
    ubixsave_graba_ushort(cambtipo_unsigned_long_a_unsigned_short(evt->estado), fichero);
    ubixsave_graba_ushort(cambtipo_unsigned_long_a_unsigned_short(evt->borrandoItem), fichero);
}

EventoItSel_t *evtitsel_lee(Componente_t *comp, ubixsave_t *fichero)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(fichero);

    unsigned char version = ubixsave_lee_uchar(fichero);
    // Versions 0 to 2 pass. A 3 is refused, because the layout that follows it would be unknown.
    if (ubixsave_hay_error(fichero) == CIERTO || version > i_VERSION_FICHERO)
        return NULL;

    ubulong indiceOrigen, subindiceOrigen, indiceDestino, subindiceDestino;
    // The single stored position serves as both origin and destination. A stored index 4 with
    // sub-index 1 becomes (4, 1) on both sides, so evtitsel_getIndice returns 4 for either state.
    if (version == 0) {
        indiceOrigen = ubixsave_lee_ulong(fichero);
        subindiceOrigen = ubixsave_lee_ulong(fichero);
        indiceDestino = indiceOrigen;
        subindiceDestino = subindiceOrigen;
    } else {
        indiceOrigen = ubixsave_lee_ulong(fichero);
        subindiceOrigen = ubixsave_lee_ulong(fichero);
        indiceDestino = ubixsave_lee_ulong(fichero);
        subindiceDestino = ubixsave_lee_ulong(fichero);
    }
    unsigned short estado = ubixsave_lee_ushort(fichero);
    // Files of versions 0 and 1 have no such field, so their events count as ordinary changes.
    unsigned short borrandoItem = 0;
    if (version >= 2)
        borrandoItem = ubixsave_lee_ushort(fichero);

    // Tested before the values are judged, since after a failed read they mean nothing.
    if (ubixsave_hay_error(fichero) == CIERTO)
        return NULL;
    if (estado != ITSEL_SELECCIONADO && estado != ITSEL_DESELECCIONADO)
        return NULL;
    if (i_flag_valido(borrandoItem) == false)
        return NULL;

    // Chaining and porCodigo are not in the file: an event read back can be chained and is marked
    // porCodigo, even if the saved one was not.
    return i_crea(comp, indiceOrigen, subindiceOrigen, indiceDestino, subindiceDestino,
                  estado, borrandoItem, CIERTO, CIERTO);
}
