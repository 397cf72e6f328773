// The example host's own layout manager: its children one under the other,
// each as wide as the container, with a margin around them and a gap between.
#pragma once

#include <vestrol/dispmgr.h>

// A new manager; every placement it makes is printed as "  placed <id> at
// (x, y) w x h" so the example shows what the layout did.
DispMgr_t *pila_vertical_crea(ubulong margen, ubulong separacion);
