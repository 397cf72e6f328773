/* The record shared by component-event and window-event receivers
 * (ReceptorVentana_t is ReceptorComp_t): rcpcomp.cpp and rcpvent.cpp. */
#ifndef VESTROL_CORE_RCPCOMP_INT_H
#define VESTROL_CORE_RCPCOMP_INT_H

#include <vestrol/rcpcomp.h>
#include <vestrol/rcpvent.h>

struct ReceptorComp_t {
    /* TipoEventoComp_t for component events, EVTVENT_* for window events. */
    ubulong tipo;
    /* CIERTO when made by rcpvent_creaConDato: the family decides which handler
     * is set and which launcher may serve it. */
    UBBOOL deVentana;
    union {
        rcpcomp_manejador_t comp;
        rcpvent_manejador_t vent;
    } manejador;
    void *dato;
};

#endif
