/* GDI device. Paths, clipping paths, path blocks and world transforms. */
#include "graphics/datgraf_int.h"
#include "graphics/dgrafwin_int.h"

void dgrafwin_instala_trayectos(DatosGraficos_t *graf)
{
    (void)graf;
}
