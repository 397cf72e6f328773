/* Action events: a button pressed, a menu option chosen, a timer tick, a value
 * committed. */
#ifndef VESTROL_EVTACCION_H
#define VESTROL_EVTACCION_H

#include <vestrol/vstbase.h>
#include <companions/ubixsave.h>

UB_BEGIN_C

/* The chain flag starts CIERTO; porCodigo tells that the program (not the
 * user) raised the action. The component is required. */
VESTROL_API EventoAccion_t *evtaccion_crea(Componente_t *comp, UBBOOL porCodigo);
/* An action fired by a menu node (not owned). */
VESTROL_API EventoAccion_t *evtaccion_creaConMenu(Componente_t *comp, ArbolMenu_t *menuItem, UBBOOL porCodigo);
VESTROL_API EventoAccion_t *evtaccion_copia(const EventoAccion_t *evt);
VESTROL_API void evtaccion_destruye(EventoAccion_t **evt);

VESTROL_API Componente_t *evtaccion_getComponente(const EventoAccion_t *evt);
/* The menu node; asserts that there is one. */
VESTROL_API ArbolMenu_t *evtaccion_getArbMenu(const EventoAccion_t *evt);
VESTROL_API UBBOOL evtaccion_continuaEncadenamiento(const EventoAccion_t *evt);
/* The porCodigo flag. */
VESTROL_API UBBOOL evtaccion_getCodigo(const EventoAccion_t *evt);
/* Stops the chain: later receivers of the same dispatch ignore the event.
 * Only once per event. */
VESTROL_API void evtaccion_noContinuarEncadenamiento(EventoAccion_t *evt);

/* Stored form: the version alone (the component is not stored). */
VESTROL_API void evtaccion_graba(const EventoAccion_t *evt, ubixsave_t *fichero);
/* A new action of comp (found by the caller) with porCodigo CIERTO. Stored
 * records come from outside: a newer version or a failed read gives NULL and
 * leaves nothing allocated. */
VESTROL_API EventoAccion_t *evtaccion_lee(Componente_t *comp, ubixsave_t *fichero);

UB_END_C

#endif
