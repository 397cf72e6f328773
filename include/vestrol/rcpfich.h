/* File-drop receivers. */
#ifndef VESTROL_RCPFICH_H
#define VESTROL_RCPFICH_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef void (*rcpfich_manejador_t)(EventoFichero_t *evt, void *dato);

/* The handler may be NULL. The receiver owns dato (NULL or a block of the
 * memory companion). */
VESTROL_API ReceptorFichero_t *rcpfich_creaConDato(rcpfich_manejador_t manejador, void *dato);
/* Frees the receiver with its datum and clears the pointer. */
VESTROL_API void rcpfich_destruye(ReceptorFichero_t **rcp);

/* FALSO without a handler; otherwise calls it and answers CIERTO. */
VESTROL_API UBBOOL rcpfich_lanza(ReceptorFichero_t *rcp, EventoFichero_t *evt);

UB_END_C

#endif
