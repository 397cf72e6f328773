/* Item-selection events: an item of a list, tree, combo box or similar
 * selected or deselected; focus gained (selected) or lost (deselected). */
#ifndef VESTROL_EVTITSEL_H
#define VESTROL_EVTITSEL_H

#include <vestrol/vstbase.h>
#include <companions/ubixsave.h>

UB_BEGIN_C

enum {
    ITSEL_SELECCIONADO = 0,
    ITSEL_DESELECCIONADO = 1
};

/* estado: ITSEL_SELECCIONADO or ITSEL_DESELECCIONADO; borrandoItem, the flag
 * word: 1 when the item is being deleted, 2 when the selection is taken away
 * and given back around the acceptance of a list's data, 0 otherwise (any
 * other value of either is an internal error); porCodigo: raised by the
 * program. The chain flag starts CIERTO. */
VESTROL_API EventoItSel_t *evtitsel_crea(Componente_t *comp,
                                         ubulong indiceOrigen, ubulong subindiceOrigen,
                                         ubulong indiceDestino, ubulong subindiceDestino,
                                         ubulong estado, ubulong borrandoItem, UBBOOL porCodigo);
VESTROL_API EventoItSel_t *evtitsel_copia(const EventoItSel_t *evt);
VESTROL_API void evtitsel_destruye(EventoItSel_t **evt);

VESTROL_API Componente_t *evtitsel_getComponente(const EventoItSel_t *evt);
VESTROL_API ubulong evtitsel_getEstado(const EventoItSel_t *evt);
/* The item the event designates: the destination when selected, the origin
 * when deselected. */
VESTROL_API ubulong evtitsel_getIndice(const EventoItSel_t *evt);
VESTROL_API ubulong evtitsel_getSubindice(const EventoItSel_t *evt);
VESTROL_API ubulong evtitsel_getIndiceOrigenDeLaSeleccion(const EventoItSel_t *evt);
VESTROL_API ubulong evtitsel_getIndiceDestinoDeLaSeleccion(const EventoItSel_t *evt);
/* Each output may be NULL. */
VESTROL_API void evtitsel_getSeleccion(const EventoItSel_t *evt,
                                       ubulong *indiceOrigen, ubulong *subindiceOrigen,
                                       ubulong *indiceDestino, ubulong *subindiceDestino);
/* CIERTO when borrandoItem is 1. */
VESTROL_API UBBOOL evtitsel_borrandoItem(const EventoItSel_t *evt);
/* The borrandoItem word. */
VESTROL_API ubulong evtitsel_getFlag(const EventoItSel_t *evt);
VESTROL_API UBBOOL evtitsel_continuaEncadenamiento(const EventoItSel_t *evt);
/* The porCodigo flag. */
VESTROL_API UBBOOL evtitsel_getFlag2(const EventoItSel_t *evt);
/* Stops the chain (only once per event). */
VESTROL_API void evtitsel_noContinuarEncadenamiento(EventoItSel_t *evt);
/* "ITSEL_SELECCIONADO" or "ITSEL_DESELECCIONADO". */
VESTROL_API const char *evtitsel_nombreEstado(const EventoItSel_t *evt);

/* Stored form (version 2): the four indices, the state, borrandoItem. */
VESTROL_API void evtitsel_graba(const EventoItSel_t *evt, ubixsave_t *fichero);
/* A new event of comp (found by the caller) with porCodigo CIERTO; reads
 * versions 0 to 2. Stored records come from outside: a newer version, a state
 * other than 0/1, a borrandoItem other than 0/1/2 or a failed read gives NULL
 * and leaves nothing allocated. */
VESTROL_API EventoItSel_t *evtitsel_lee(Componente_t *comp, ubixsave_t *fichero);

UB_END_C

#endif
