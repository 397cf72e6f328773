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

/* While a session is replayed: take the drawn replay cursor off the screen
 * before a drawing area scrolls its content, and draw it again after. They do
 * nothing otherwise. */
VESTROL_API void sesiones_oculta_cursor_virtual(void);
VESTROL_API void sesiones_muestra_cursor_virtual(void);

UB_END_C

#endif
