/* Menu bars: the item record and the operations the library's own modules use
 * (the dialog builds its menu bars; session replay drives the native menu). */
#ifndef VESTROL_MENUS_MENU_INT_H
#define VESTROL_MENUS_MENU_INT_H

#include <vestrol/menu.h>
#include <companions/teclarap.h>

struct Menu_t {
    ArbolMenu_t *menuitem;   /* not owned */
    Componente_t *comp;      /* kind IT_MENU; its kind record is this item */
    UBBOOL conOpcion;
    ubulong tipo;
    ubulong nivel;
    teclarap_t *tecla;       /* owned copy, or NULL */
};

UB_BEGIN_C
/* Exported for the tests of the shared library; not part of the public headers. */

/* The item tree of a whole menu tree, from level 0; the root cannot be a
 * separator, virtual separator, empty space, extender, title or integrated panel. */
Menu_t *menu_crea_desde_arbmenu(ArbolMenu_t *arbmenu);
/* Unlinks the child item from its parent item (telling the native menu when
 * the parent has its window) and destroys it: nobody else holds it. */
void menu_quita_hijo(Menu_t *padre, Menu_t *hijo);
void menu_valida(const Menu_t *menu);

/* The native menu, only while the item has its window (otherwise nothing). */
void menu_despliega(Menu_t *menu);
void menu_pliega(Menu_t *menu);
void menu_dame_posicion_raton_relativa(Menu_t *menu, ublong x, ublong y, ublong *xRelativa,
                                                   ublong *yRelativa);
void menu_posicion_raton_de_posicion_relativa(Menu_t *menu, ublong xRelativa, ublong yRelativa,
                                                          ublong *x, ublong *y);
/* The item must have its window. */
UBBOOL menu_raton_esta_sobre_menu(Menu_t *menu, ublong x, ublong y);
UB_END_C

#endif
