/* The mouse-event record (its modifier keys held inside it), shared by evtraton.cpp and the mouse launcher
 * (rcpraton.cpp), which reads the two fields it needs on every receiver of a
 * dispatch through the inline accessors below instead of a call each. Every
 * other module reads events through evtraton.h. */
#ifndef VESTROL_CORE_EVTRATON_INT_H
#define VESTROL_CORE_EVTRATON_INT_H

#include <vestrol/evtraton.h>
#include "core/inputevt_int.h"

struct EventoRaton_t {
    Componente_t *comp;
    ubulong tipo;
    ubulong boton;
    ublong x, y;
    ublong x_abs, y_abs;
    ublong incrementoRueda;
    InputEvt_t *InputEvt; /* &modificadores */
    InputEvt_t modificadores;
    UBBOOL consumido;
    UBBOOL porCodigo;
};

/* As evtraton_getTipo and evtraton_estaConsumido, for an event known to be
 * whole (made by a constructor of evtraton.cpp). */
static inline ubulong evtraton_nousar_tipo(const EventoRaton_t *evt)
{
    return evt->tipo;
}

static inline UBBOOL evtraton_nousar_consumido(const EventoRaton_t *evt)
{
    return evt->consumido;
}

#endif
