/* Component-event receivers: each answers one kind of component event. */
#ifndef VESTROL_RCPCOMP_H
#define VESTROL_RCPCOMP_H

#include <vestrol/vstbase.h>
#include <vestrol/evtcomp.h>

UB_BEGIN_C

typedef void (*rcpcomp_manejador_t)(EventoComp_t *evt, void *dato);

/* tipo: the EVTCOMP_* kind it answers; the handler may be NULL. The receiver
 * owns dato (NULL or a block of the memory companion). */
VESTROL_API ReceptorComp_t *rcpcomp_creaConDato(TipoEventoComp_t tipo, rcpcomp_manejador_t manejador, void *dato);
/* Frees the receiver with its datum and clears the pointer. */
VESTROL_API void rcpcomp_destruye(ReceptorComp_t **rcp);

/* Calls the handler and answers CIERTO when the event is of the receiver's
 * kind and there is a handler; FALSO otherwise. */
VESTROL_API UBBOOL rcpcomp_lanza(ReceptorComp_t *rcp, EventoComp_t *evt);

/* CIERTO for a receiver of EVTCOMP_CAMBIO_DATOS with a handler. */
VESTROL_API UBBOOL rcpcomp_esReceptorCambioDatos(const ReceptorComp_t *rcp);

UB_END_C

#endif
