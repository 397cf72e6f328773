/* File events: files dropped from the system on a component. */
#ifndef VESTROL_EVTFICH_H
#define VESTROL_EVTFICH_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>

UB_BEGIN_C

/* Takes the caller's array of file names over (clearing the caller's
 * pointer); the component and the array are required. */
VESTROL_API EventoFichero_t *evtfich_crea(Componente_t *comp, ArrCadenaU **lista_de_ficheros);
/* Frees the event with its file names. */
VESTROL_API void evtfich_destruye(EventoFichero_t **evt);

VESTROL_API Componente_t *evtfich_getComponente(const EventoFichero_t *evt);
/* The event's own array, valid while the event lives. */
VESTROL_API const ArrCadenaU *evtfich_getFicheros(const EventoFichero_t *evt);

UB_END_C

#endif
