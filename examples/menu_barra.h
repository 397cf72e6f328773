// What the example's scripts look up in a dialog: a menu bar's item and a
// component by its id.
#ifndef VESTROL_EXAMPLE_MENU_BARRA_H
#define VESTROL_EXAMPLE_MENU_BARRA_H

#include <vestrol/menu.h>

// The menu bar's item for the node with that id among comp and its
// descendants, or NULL.
Menu_t *menu_barra_item(Componente_t *comp, const char *id);

// The component with that id (its own, without the kind prefix) among comp
// and its descendants, or NULL.
Componente_t *ejemplo_busca(Componente_t *comp, const char *id);

#endif
