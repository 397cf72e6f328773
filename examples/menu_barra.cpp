// What the example's scripts ask of a dialog's menu bar.
#include "menu_barra.h"

#include <vestrol/arbmenu.h>
#include <vestrol/vestrol.h>

#include <cstring>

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
