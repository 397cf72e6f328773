/* GDI device. Images on the device, saved backgrounds, point clouds and meshes. */
#include "graphics/datgraf_int.h"
#include "graphics/dgrafwin_int.h"

void dgrafwin_instala_imagenes(DatosGraficos_t *graf)
{
    (void)graf;
}
