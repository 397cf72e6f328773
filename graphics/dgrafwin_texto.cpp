/* GDI device. Text: renderers, alignment, measuring and multi-line text. */
#include "graphics/datgraf_int.h"
#include "graphics/dgrafwin_int.h"

void dgrafwin_instala_texto(DatosGraficos_t *graf)
{
    (void)graf;
}
