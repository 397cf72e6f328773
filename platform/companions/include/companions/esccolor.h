/* The process-wide colour scale of isovalue drawings: which of the colour
 * ranges they use and with how many colours. Until set: range 5 with 15
 * colours, the colour settings' defaults. */
#ifndef COMPANIONS_ESCCOLOR_H
#define COMPANIONS_ESCCOLOR_H

#include <companions/ubbase.h>

UB_BEGIN_C

UBCOMP_API void esccolor_establece_paleta_de_colores(ublong paleta, unsigned short num_colores);
/* Either output may be NULL. */
UBCOMP_API void esccolor_dame_paleta_de_colores(ublong *paleta, unsigned short *num_colores);

UB_END_C

#endif
