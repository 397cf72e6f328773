/* Component events: the state changes of a component, sent by the core only. */
#ifndef VESTROL_EVTCOMP_H
#define VESTROL_EVTCOMP_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef ubulong TipoEventoComp_t;

enum {
    EVTCOMP_ACEPTAR_DATOS = 0,
    EVTCOMP_FINALIZAR_ACEPTANDO = 1,
    EVTCOMP_FINALIZAR_CANCELANDO = 2,
    EVTCOMP_ANTES_DE_CREAR = 3,
    EVTCOMP_MOSTRADO = 4,
    EVTCOMP_OCULTADO = 5,
    EVTCOMP_DIMENSION = 6,
    EVTCOMP_HIJO_COLOCADO = 7,
    EVTCOMP_POSICION = 8,
    EVTCOMP_ACTUALIZA_TOOLTIP = 9,
    EVTCOMP_ABIERTO = 10,
    EVTCOMP_CERRADO = 11,
    EVTCOMP_DESTRUCCION = 12,
    EVTCOMP_HIJO_ANADIDO = 13,
    EVTCOMP_HIJO_QUITADO = 14,
    EVTCOMP_ACTIVADO = 15,
    EVTCOMP_DESACTIVADO = 16,
    EVTCOMP_MARCADO = 17,
    EVTCOMP_DESMARCADO = 18,
    EVTCOMP_CAMBIO_TEXTO = 19,
    EVTCOMP_CAMBIO_DATOS = 20,
    EVTCOMP_FOCO = 21,
    EVTCOMP_AYUDA = 22
};

/* dato (not owned): the child for EVTCOMP_HIJO_ANADIDO and
 * EVTCOMP_HIJO_QUITADO, NULL otherwise. */
VESTROL_API EventoComp_t *evtcomp_crea(Componente_t *comp, TipoEventoComp_t tipo, void *dato);
VESTROL_API void evtcomp_destruye(EventoComp_t **evt);

VESTROL_API Componente_t *evtcomp_getComponente(const EventoComp_t *evt);
VESTROL_API TipoEventoComp_t evtcomp_getTipo(const EventoComp_t *evt);

UB_END_C

#endif
