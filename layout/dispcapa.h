/* Layer layout: one child (the active layer) shown at a time. */
#ifndef VESTROL_LAYOUT_DISPCAPA_H
#define VESTROL_LAYOUT_DISPCAPA_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

/* Index of the active layer of a container laid out in layers (ULONG_MAX when none). */
ubulong dispcapa_getCapa(Componente_t *panel);

UB_END_C

#endif
