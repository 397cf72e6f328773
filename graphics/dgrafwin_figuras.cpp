/* GDI device. Figures: points, lines, arcs, ellipses, rectangles, polygons, regions and gradients. */
#include "graphics/datgraf_int.h"
#include "graphics/dgrafwin_int.h"

void dgrafwin_instala_figuras(DatosGraficos_t *graf)
{
    (void)graf;
}
