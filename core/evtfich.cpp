// Ties a component to a list of files for the life of one event. The component is borrowed but the
// list is owned, from creation until evtfich_destruye.
#define VST_LUGAR "evtfich (VESTROL.DLL)"
#include <vestrol/evtfich.h>
#include "core/vstassert.h"

#include <companions/ubixspy.h>

struct EventoFichero_t {
    Componente_t *comp;
    ArrCadenaU *lista_de_ficheros;
};

static void i_integridad(const EventoFichero_t *evt)
{
    vst_assert_no_null(evt);
    vst_assert_no_null(evt->comp);
    vst_assert_no_null(evt->lista_de_ficheros);
}

EventoFichero_t *evtfich_crea(Componente_t *comp, ArrCadenaU **lista_de_ficheros)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(lista_de_ficheros);
    vst_assert_no_null(*lista_de_ficheros);
    EventoFichero_t *evt = UBIXSPY_MALLOC(EventoFichero_t);
    evt->comp = comp;
    // Ownership moves here: the caller's pointer is cleared next, so the list has a single owner
    // and is destroyed once.
    evt->lista_de_ficheros = *lista_de_ficheros;
    *lista_de_ficheros = NULL;
    return evt;
}

void evtfich_destruye(EventoFichero_t **evt)
{
    vst_assert_no_null(evt);
    i_integridad(*evt);
    // Must precede freeing the record, which holds the pointer to the list.
    arr_DestruyeCadenaU(&(*evt)->lista_de_ficheros);
    UBIXSPY_FREE(evt, EventoFichero_t);
}

Componente_t *evtfich_getComponente(const EventoFichero_t *evt)
{
    i_integridad(evt);
    return evt->comp;
}

// The list still belongs to the event and is valid until evtfich_destruye.
const ArrCadenaU *evtfich_getFicheros(const EventoFichero_t *evt)
{
    i_integridad(evt);
    return evt->lista_de_ficheros;
}
