/* Action receivers. */
#ifndef VESTROL_RCPACCION_H
#define VESTROL_RCPACCION_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef void (*rcpaccion_accionRealizada_t)(EventoAccion_t *evt, void *dato);

/* The handler is required. The receiver owns dato: NULL or a block of the
 * memory companion (as a rule a packed ubixspy_parametro block), freed with
 * the receiver. The caller owns the receiver until it adds it to a list. */
VESTROL_API ReceptorAccion_t *rcpaccion_creaConDato(rcpaccion_accionRealizada_t accionRealizada, void *dato);
/* Frees the receiver with its datum and clears the pointer. */
VESTROL_API void rcpaccion_destruye(ReceptorAccion_t **rcp);

/* FALSO when the event's chain was stopped; otherwise runs the core's action
 * hooks (vestrol_notifica_accion), then the handler, and answers CIERTO. */
VESTROL_API UBBOOL rcpaccion_lanza(ReceptorAccion_t *rcp, EventoAccion_t *evt);

UB_END_C

#endif
