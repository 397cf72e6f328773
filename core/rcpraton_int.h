/* The mouse-receiver record and the launcher's commonest case inline, shared
 * by rcpraton.cpp and the dispatch (listarcp.cpp), which serves mouse lists,
 * the busiest of all (every pointer move), without a call per receiver to the
 * launcher. */
#ifndef VESTROL_CORE_RCPRATON_INT_H
#define VESTROL_CORE_RCPRATON_INT_H

#include <vestrol/rcpraton.h>
#include "core/evtraton_int.h"

/* Mouse kinds (evtraton.h). */
enum {
    RCPRATON_PULSADO = 1,
    RCPRATON_SOLTADO = 2,
    RCPRATON_CLICK = 3,
    RCPRATON_DOBLE_CLICK = 4,
    RCPRATON_ARRASTRADO = 5,
    RCPRATON_MOVIDO = 6,
    RCPRATON_SALE = 7,
    RCPRATON_MENU_CONTEXTUAL = 8,
    RCPRATON_ENTRA = 9,
    RCPRATON_RUEDA = 10,
    RCPRATON_NUM_TIPOS = 10
};

/* The ten handlers stand in the order of the kinds they answer, so that a
 * launcher picks one by the event's kind with no search: porTipo[tipo - 1]. */
struct ReceptorRaton_t {
    rcpraton_manejador_t porTipo[RCPRATON_NUM_TIPOS];
    void *dato;
};

/* rcpraton_lanza's commonest case split in two, so that a dispatch asks once
 * per event what rcpraton_lanza asks of the event on every receiver: the
 * handler's place for an event of a kind from 2 to 10 (its kind never
 * changes), or -1 for every other case (kind 0 or 1, whose press runs the
 * action hooks first; an unknown kind; a missing event), which is
 * rcpraton_lanza's own. */
static inline int rcpraton_nousar_lugar_en_linea(const EventoRaton_t *evt)
{
    if (evt == NULL)
        return -1;
    ubulong tipo = evtraton_nousar_tipo(evt);
    if (tipo <= RCPRATON_PULSADO || tipo > RCPRATON_NUM_TIPOS)
        return -1;
    return (int)(tipo - 1);
}

/* rcpraton_lanza for an existing receiver and an event whose place the
 * function above gave; a handler may consume the event, so that is asked
 * on every receiver. */
static inline UBBOOL rcpraton_nousar_lanza_en_linea(const ReceptorRaton_t *rcp, EventoRaton_t *evt, int lugar)
{
    // Both asked before a single branch: the handler is read whether or not
    // the event is consumed.
    rcpraton_manejador_t manejador = rcp->porTipo[lugar];
    if ((manejador != NULL) & (evtraton_nousar_consumido(evt) == FALSO)) {
        manejador(evt, rcp->dato);
        return CIERTO;
    }
    return FALSO;
}

#endif
