#include <vestrol/sesiones.h>

/* No session is recorded or replayed yet. */
ubulong sesiones_EstadoSesion(void)
{
    return SIN_SESION;
}

/* No replay draws a cursor yet: nothing to hide or show. */
void sesiones_oculta_cursor_virtual(void)
{
}

void sesiones_muestra_cursor_virtual(void)
{
}
