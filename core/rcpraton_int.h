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

/* rcpraton_lanza, with its commonest case inline: an event not consumed, of a
 * kind from 2 to 10. Every other case (a press, which runs the action hooks
 * first; kind 0; an unknown kind; a consumed event; a missing argument) is
 * rcpraton_lanza's. */
static inline UBBOOL rcpraton_nousar_lanza_en_linea(ReceptorRaton_t *rcp, EventoRaton_t *evt)
{
    if (rcp != NULL && evt != NULL && evtraton_nousar_consumido(evt) == FALSO) {
        ubulong tipo = evtraton_nousar_tipo(evt);
        if (tipo > RCPRATON_PULSADO && tipo <= RCPRATON_NUM_TIPOS) {
            rcpraton_manejador_t manejador = rcp->porTipo[tipo - 1];
            if (manejador == NULL)
                return FALSO;
            manejador(evt, rcp->dato);
            return CIERTO;
        }
    }
    return rcpraton_lanza(rcp, evt);
}

#endif
