/* Paint receivers. */
#ifndef VESTROL_RCPDIBUJO_H
#define VESTROL_RCPDIBUJO_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef void (*rcpdibujo_dibujar_t)(EventoDibujo_t *evt, void *dato);

/* func_dibujar draws through the event's device; rellenaTodoElFondo tells
 * that it paints the whole background. The receiver owns dato (NULL or a
 * block of the memory companion). */
VESTROL_API ReceptorDibujo_t *rcpdibujo_creaConDato(rcpdibujo_dibujar_t func_dibujar, void *dato,
                                                    UBBOOL rellenaTodoElFondo);
/* Frees the receiver with its datum and clears the pointer. */
VESTROL_API void rcpdibujo_destruye(ReceptorDibujo_t **rcp);

/* Calls the painter and answers CIERTO. */
VESTROL_API UBBOOL rcpdibujo_lanza(ReceptorDibujo_t *rcp, EventoDibujo_t *evt);

/* CIERTO when some paint receiver of the (existing) list paints the whole
 * background, so the native layer may leave the background unerased. */
VESTROL_API UBBOOL rcpdibujo_existe_algun_dibujo_rellena_todo_el_fondo(const ListaReceptores_t *lista);

UB_END_C

#endif
