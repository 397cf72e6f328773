// The process-wide colour scale of isovalue drawings.
#include <companions/esccolor.h>

namespace {

// Keeps one palette number and colour count for the whole process, stored as given; the getter
// skips null outputs, and these values hold until the first set.
ublong s_paleta = 5;
unsigned short s_num_colores = 15;

} // namespace

void esccolor_establece_paleta_de_colores(ublong paleta, unsigned short num_colores)
{
    s_paleta = paleta;
    s_num_colores = num_colores;
}

void esccolor_dame_paleta_de_colores(ublong *paleta, unsigned short *num_colores)
{
    if (paleta != NULL)
        *paleta = s_paleta;
    if (num_colores != NULL)
        *num_colores = s_num_colores;
}
