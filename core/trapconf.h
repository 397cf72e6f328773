/* Access to a settings file shared by running applications: under its named
 * mutex, with the file companion's reads trapped, inside a trapped block. */
#ifndef VESTROL_CORE_TRAPCONF_H
#define VESTROL_CORE_TRAPCONF_H

#include <companions/ubbase.h>

UB_BEGIN_C

/* Runs funcion(dato) holding the mutex. CIERTO when it completed; FALSO when a
 * trapped failure was caught (reported, and every file opened inside closed),
 * so the caller takes its fallback. Any other exception is passed on after the
 * block, trapped mode and the mutex are closed. */
UBBOOL trapconf_ejecuta(const char *nombreMutex, void (*funcion)(void *dato), void *dato);

UB_END_C

#endif
