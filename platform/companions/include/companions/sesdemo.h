/* The local controller of a remote demonstration: on the control connection
 * a controlling program sends one byte 'T' each time the roles of recorder
 * and player are to swap. Without a control socket the roles never swap. */
#ifndef COMPANIONS_SESDEMO_H
#define COMPANIONS_SESDEMO_H

#include <companions/insocket.h>

UB_BEGIN_C

typedef struct sesdemo_t sesdemo_t;

#define SESDEMO_TOMAR_CONTROL 'T'

/* Takes the control socket over (*control may be NULL); clears the pointer. */
UBCOMP_API sesdemo_t *sesdemo_crea(insocket_t **control);
/* 1 when a swap was asked and not yet answered, 0 otherwise; never waits.
 * Any other byte on the control connection is dropped. */
UBCOMP_API ubulong sesdemo_dame_hay_que_cambiar_el_modo(sesdemo_t *sesdemo);
/* Frees the controller with its control socket; clears the pointer. */
UBCOMP_API void sesdemo_destruye(sesdemo_t **sesdemo);

UB_END_C

#endif
