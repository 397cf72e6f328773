/* Named mutexes between applications.
 *
 * Every handle of one name, in this process or in another, excludes the
 * others: on Linux through flock on "<name>.lock" in the temporary directory,
 * on Windows through the kernel mutex of that name (local to the session).
 * A thread that holds a name may enter it again (through any handle of it);
 * it leaves it after as many ubmutex_sal. When the temporary directory is
 * refused, a handle still excludes the other threads of its process. */
#ifndef COMPANIONS_UBMUTEX_H
#define COMPANIONS_UBMUTEX_H

#include <companions/ubbase.h>

typedef struct ubmutex_t ubmutex_t;

UB_BEGIN_C

/* nombre: letters, digits and "_-." only (anything else is an internal error). */
UBCOMP_API ubmutex_t *ubmutex_crea_entre_aplicaciones(const char *nombre);
/* Waits until the name is free (or already held by this thread). */
UBCOMP_API void ubmutex_entra(ubmutex_t *mutex);
/* Leaves one entry; the thread must hold the name through this handle. */
UBCOMP_API void ubmutex_sal(ubmutex_t *mutex);
/* Leaves the entries still held through it, releases *mutex and clears it. */
UBCOMP_API void ubmutex_destruye(ubmutex_t **mutex);

UB_END_C

#endif
