#include <vestrol/sesiones.h>

/* No session is recorded or replayed yet. */
ubulong sesiones_EstadoSesion(void)
{
    return SIN_SESION;
}
