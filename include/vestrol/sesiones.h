/* Session recording and replay: the state every subsystem asks. */
#ifndef VESTROL_SESIONES_H
#define VESTROL_SESIONES_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

enum {
    SIN_SESION = 0,
    SESION_GRABANDO = 1,
    SESION_REPRODUCIENDO = 2
};

VESTROL_API ubulong sesiones_EstadoSesion(void);

UB_END_C

#endif
