/* Release of process-wide objects at process exit. */
#ifndef COMPANIONS_UBATEXIT_H
#define COMPANIONS_UBATEXIT_H

#include <companions/ubbase.h>

UB_BEGIN_C

/* Registers destruye to run at process exit, the last registered first.
 * fichero and linea name the caller. */
UBCOMP_API void nousar_atexit_anade(void (*destruye)(void), const char *fichero, int linea);

/* Runs every registration now (last first) and forgets them; for tests. */
UBCOMP_API void ubatexit_ejecuta_ahora(void);

UB_END_C

#endif
