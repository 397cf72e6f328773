/* Line layout (DISP_LINE): children in numbered lines, each at a given
 * offset from the left edge of its line and at least a given width, the
 * lines stacked with a 3-pixel gap above the first and below every line, and
 * every child centred vertically in its line. Positions do not take the
 * container's borders into account. */
#ifndef VESTROL_DISPLINE_H
#define VESTROL_DISPLINE_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

VESTROL_API DispMgr_t *displine_creaDisposicion(void);
/* Records the child's place (offset x, width at least `ancho`, line `fila`
 * from 0), then appends it to the container's children. A child removed
 * from the container takes its record with it. */
VESTROL_API void displine_anadeEnLinea(Componente_t *comp, Componente_t *hijo, ubulong x, ubulong ancho,
                                       ubulong fila);

UB_END_C

#endif
