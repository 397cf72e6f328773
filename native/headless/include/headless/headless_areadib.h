/* The headless layer's drawing-area table.
 *
 * Every operation is journaled under its name ("areadib_imprime",
 * "areadib_scrollVentana" dx dy, "areadib_actualizaScroll" flag x y with the
 * area's position, "areadib_posicionScroll", "areadib_tamano",
 * "areadib_tamanoSinScroll") with the area's component. The window's size is
 * the component's present size; without the scroll bars it is
 * HEADLESS_ANCHO_BARRA_SCROLL pixels less on each axis (never below 0). The
 * native bars stand at the area's position. */
#ifndef HEADLESS_HEADLESS_AREADIB_H
#define HEADLESS_HEADLESS_AREADIB_H

#include <headless/headless.h>

#define HEADLESS_ANCHO_BARRA_SCROLL 17

#endif
