/* Null graphics device: stands in for a window that does not exist. Drawing
 * does nothing; queries answer a drawable area of 604 by 384 pixels at 96 dots
 * per inch; the path-block, transform and font operations are absent, so
 * calling them is an internal error. */
#ifndef VESTROL_DGRAFNUL_H
#define VESTROL_DGRAFNUL_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

/* A new null device (destroyed with datgraf_destruye). */
VESTROL_API DatosGraficos_t *dgrafnul_crea(void);

UB_END_C

#endif
