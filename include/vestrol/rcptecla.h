/* Key receivers: kind 1 reaches pulsada, 2 soltada, 3 caracter. */
#ifndef VESTROL_RCPTECLA_H
#define VESTROL_RCPTECLA_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef void (*rcptecla_manejador_t)(EventoTecla_t *evt, void *dato);

/* Any handler may be NULL; the extra word starts NULL. The receiver owns dato
 * (NULL or a block of the memory companion). */
VESTROL_API ReceptorTecla_t *rcptecla_creaConDato(rcptecla_manejador_t caracter,
                                                  rcptecla_manejador_t pulsada,
                                                  rcptecla_manejador_t soltada,
                                                  void *dato);
/* Frees the receiver with its datum (not the extra word) and clears the pointer. */
VESTROL_API void rcptecla_destruye(ReceptorTecla_t **rcp);

/* FALSO for a consumed event or kind 0; the handler of the kind is called
 * when set (CIERTO); FALSO when it is NULL. */
VESTROL_API UBBOOL rcptecla_lanza(ReceptorTecla_t *rcp, EventoTecla_t *evt);

/* A word the receiver carries for its owner (not owned by the receiver). */
VESTROL_API void *rcptecla_getExtra(const ReceptorTecla_t *rcp);
VESTROL_API void rcptecla_setExtra(ReceptorTecla_t *rcp, void *extra);

UB_END_C

#endif
