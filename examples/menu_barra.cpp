// What the example's scripts look up in a dialog.
#include "menu_barra.h"

#include <vestrol/arbmenu.h>
#include <vestrol/vestrol.h>

#include <companions/ubixstr.h>

#include <cstring>

// Depth first, a component before its children, so of several matches the first in that order is
// returned. The id compared is that of the menu's tree node, not the component's own.
Menu_t *menu_barra_item(Componente_t *comp, const char *id)
{
    if (comp->tipo == IT_MENU) {
        Menu_t *menu = menu_getMenu(comp);
        if (std::strcmp(arbmenu_get_id(menu_getArbolMenu(menu)), id) == 0)
            return menu;
    }
    for (ubulong i = 0; i < comp_getNumHijos(comp); i++) {
        Componente_t *hijo = comp_getHijo(comp, i);
        Menu_t *encontrado = hijo != NULL ? menu_barra_item(hijo, id) : NULL;
        if (encontrado != NULL)
            return encontrado;
    }
    return NULL;
}

Componente_t *ejemplo_busca(Componente_t *comp, const char *id)
{
    char *propio = vestrol_dame_id_sin_prefijo(comp);
    bool es = std::strcmp(propio, id) == 0;
    // The string is released on both paths, so the comparison is stored in es first.
    ubixstr_destruye(&propio);
    if (es)
        return comp;
    for (ubulong i = 0; i < comp_getNumHijos(comp); i++) {
        // A child slot may be NULL; the test below keeps the recursion from dereferencing it.
        Componente_t *hijo = comp_getHijo(comp, i);
        Componente_t *encontrado = hijo != NULL ? ejemplo_busca(hijo, id) : NULL;
        if (encontrado != NULL)
            return encontrado;
    }
    return NULL;
}
