/* Item-selection receivers (also the focus receivers of components). */
#ifndef VESTROL_RCPITSEL_H
#define VESTROL_RCPITSEL_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef void (*rcpitsel_manejador_t)(EventoItSel_t *evt, void *dato);

/* At least one handler is required. The receiver owns dato (NULL or a block
 * of the memory companion). */
VESTROL_API ReceptorSeleccion_t *rcpitsel_creaConDato(rcpitsel_manejador_t deseleccion,
                                                      rcpitsel_manejador_t seleccion, void *dato);
/* Frees the receiver with its datum and clears the pointer. */
VESTROL_API void rcpitsel_destruye(ReceptorSeleccion_t **rcp);

/* FALSO when the event's chain was stopped. Otherwise a selected event calls
 * seleccion, a deselected one deseleccion (each when set), and the answer is
 * CIERTO even when the handler of that state is NULL. */
VESTROL_API UBBOOL rcpitsel_lanza(ReceptorSeleccion_t *rcp, EventoItSel_t *evt);

UB_END_C

#endif
