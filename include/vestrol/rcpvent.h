/* Window-event receivers of dialogs. The record is the component-event
 * receiver's (ReceptorVentana_t is ReceptorComp_t) holding a window kind. */
#ifndef VESTROL_RCPVENT_H
#define VESTROL_RCPVENT_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef void (*rcpvent_manejador_t)(EventoVentana_t *evt, void *dato);

/* tipo: the EVTVENT_* kind it answers; the handler may be NULL. The receiver
 * owns dato (NULL or a block of the memory companion). */
VESTROL_API ReceptorVentana_t *rcpvent_creaConDato(ubulong tipo, rcpvent_manejador_t manejador, void *dato);
/* Frees the receiver with its datum and clears the pointer. */
VESTROL_API void rcpvent_destruye(ReceptorVentana_t **rcp);

/* FALSO when the event's chain was stopped, when the kinds differ or when
 * there is no handler; otherwise calls it and answers CIERTO. */
VESTROL_API UBBOOL rcpvent_lanza(ReceptorVentana_t *rcp, EventoVentana_t *evt);

/* CIERTO for a receiver of EVTVENT_AYUDA. */
VESTROL_API UBBOOL rcpvent_esReceptorAyuda(const ReceptorVentana_t *rcp);

UB_END_C

#endif
