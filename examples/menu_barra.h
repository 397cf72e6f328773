// What the example's scripts ask of a dialog's menu bar.
#ifndef VESTROL_EXAMPLE_MENU_BARRA_H
#define VESTROL_EXAMPLE_MENU_BARRA_H

#include <vestrol/menu.h>

// The menu bar's item for the node with that id among comp and its
// descendants, or NULL.
Menu_t *menu_barra_item(Componente_t *comp, const char *id);

#endif
