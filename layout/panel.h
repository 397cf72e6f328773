/* What the component core asks of panels. */
#ifndef VESTROL_LAYOUT_PANEL_H
#define VESTROL_LAYOUT_PANEL_H

#include <vestrol/panel.h>

UB_BEGIN_C

/* Scroll mode of a component of kind IT_PANEL (0 to 9; 0 scrolls nothing, as
 * does a component of that kind whose record is not a panel's). */
ubulong panel_getModoScroll(const Componente_t *comp);

/* The box layout's separator kind of a separation value (0 to 3; any other
 * is an internal error). */
ublong panel_nousar_separacion_caja(ubulong separacion);

/* Frees a panel's associated-data record with the working copies it holds
 * and clears the pointer. */
void panel_nousar_destruyeDatosAsociados(panel_datos_asociados_t **datos);

UB_END_C

#endif
