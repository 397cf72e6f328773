/* The headless layer's scroll bars: the kind's table, journaled as
 * "scroll_setPosicion" (the position) and "scroll_setRango" (minimum,
 * maximum, position, page size), with the bar's component; and a scripted
 * scroll of the user. */
#ifndef HEADLESS_HEADLESS_SCROLL_H
#define HEADLESS_HEADLESS_SCROLL_H

#include <headless/headless.h>

UB_BEGIN_C

/* The user scrolls lineas line steps and paginas page steps (negative:
 * towards the minimum); as a native bar does, the position stops at the
 * limits. When it moved the record is kept current (scrollp_setPosicion)
 * and the action receivers run with code 0. Journaled as "scroll_desplaza"
 * (lineas, paginas, the new position). Answers the position afterwards. */
HEADLESS_API ublong headless_scroll_desplaza(Componente_t *scroll, ublong lineas, ublong paginas);

UB_END_C

#endif
