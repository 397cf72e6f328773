/* Whether the process runs as a service: a program started by the system with
 * no user to see its windows, whose messages go to a log instead. */
#ifndef COMPANIONS_SERVICIO_H
#define COMPANIONS_SERVICIO_H

#include <companions/ubbase.h>

UB_BEGIN_C

/* CIERTO when the process's window station is not visible to any user (a
 * Windows service). Elsewhere a process always has its user's desktop: FALSO. */
UBCOMP_API UBBOOL servicio_esta_como_servicio(void);

UB_END_C

#endif
