/* The virtual cursor of replay (declared in vestrol/sesiones.h). */
#ifndef VESTROL_SESSIONS_SESCURS_H
#define VESTROL_SESSIONS_SESCURS_H

#include <vestrol/sesiones.h>

#endif
