/* What the component core asks of panels. */
#ifndef VESTROL_LAYOUT_PANEL_H
#define VESTROL_LAYOUT_PANEL_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

/* The panel's own component. */
Componente_t *panel_getComp(const Panel_t *panel);

/* Scroll mode of a component of kind IT_PANEL (0 to 9; 0 scrolls nothing). */
ubulong panel_getModoScroll(const Componente_t *comp);

UB_END_C

#endif
