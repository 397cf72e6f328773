/* Menu bars (kind IT_MENU): the view of a menu tree that a dialog shows as
 * its native menu bar.
 *
 * Every node a native menu can show (submenus, options, separators, titles)
 * gets one item record, Menu_t, whose component (kind IT_MENU) hangs in an
 * item tree that mirrors the nodes. Each item component is linked to its
 * node, so later changes of the node (text, icon, tooltip, help, visible,
 * enabled, pressed) reach the item without a rebuild. The native layer builds
 * the menu bar from the items and reports what the user does through the
 * menu_notifica* entry points. Item records live as long as their
 * components (the dialog's component tree owns them). */
#ifndef VESTROL_MENU_H
#define VESTROL_MENU_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef struct Menu_t Menu_t;
typedef struct menuimpl_t menuimpl_t;

/* The native menu table: seven operations, each receiving the item first.
 * Slot 0 is not used by the library (it may be NULL). */
typedef void (*menuimpl_func0_t)(Menu_t *menu);
/* 1: a child item leaves the native menu. */
typedef void (*menuimpl_quitaHijo_t)(Menu_t *menu, Menu_t *hijo);
/* 2 and 3: unfold and fold the item's submenu. */
typedef void (*menuimpl_despliega_t)(Menu_t *menu);
typedef void (*menuimpl_pliega_t)(Menu_t *menu);
/* 4: a screen position to a position relative to the item. */
typedef void (*menuimpl_posicionRelativa_t)(Menu_t *menu, ublong x, ublong y, ublong *xRelativa, ublong *yRelativa);
/* 5: a position relative to the item to a screen position. */
typedef void (*menuimpl_posicionPantalla_t)(Menu_t *menu, ublong xRelativa, ublong yRelativa, ublong *x, ublong *y);
/* 6: whether a screen point lies on the item. */
typedef UBBOOL (*menuimpl_estaSobre_t)(Menu_t *menu, ublong x, ublong y);

/* Built by the native layer; slots 1 to 6 are required. */
VESTROL_API menuimpl_t *menu_creaImpl(menuimpl_func0_t func0, menuimpl_quitaHijo_t quitaHijo,
                                      menuimpl_despliega_t despliega, menuimpl_pliega_t pliega,
                                      menuimpl_posicionRelativa_t posicionRelativa,
                                      menuimpl_posicionPantalla_t posicionPantalla, menuimpl_estaSobre_t estaSobre);

/* ---- Queries ---- */
/* The item of a component of kind IT_MENU. */
VESTROL_API Menu_t *menu_getMenu(const Componente_t *comp);
VESTROL_API Componente_t *menu_getComp(const Menu_t *menu);
VESTROL_API ArbolMenu_t *menu_getArbolMenu(const Menu_t *menu);
/* 0 for the root item, one more for each submenu level. */
VESTROL_API ubulong menu_getNivel(const Menu_t *menu);
/* The node's kind when the item was built: 0 submenu, 1 option, 2 separator,
 * 6 title (the other kinds have no item). */
VESTROL_API ubulong menu_getTipo(const Menu_t *menu);
/* A submenu entry that also acts as an option (the node was a mouse-receiving button). */
VESTROL_API UBBOOL menu_conOpcion(const Menu_t *menu);
/* A new 8-bit text of the item's hot key ("Ctrl+S"), or NULL without one;
 * free it with ubixstr_destruye. */
VESTROL_API char *menu_textoTeclaRapida(const Menu_t *menu);
/* The item under menu (menu included) whose component's unique id is id:
 * CIERTO with *encontrado set, or FALSO with *encontrado NULL. */
VESTROL_API UBBOOL menu_getMenuItemPorID(const Menu_t *menu, const char *id, Menu_t **encontrado);
/* Whether the item stands under a title of its submenu: a title precedes it
 * with only options, submenus and integrated panels in between. */
VESTROL_API UBBOOL menu_esElemntoBajoTitulo(const Menu_t *menu);

/* ---- Notifications from the native layer ---- */
/* An option was chosen: an action event of that code on the item (0 the user's). */
VESTROL_API void menu_notificaAccionMenu(Menu_t *menu, unsigned short codigo);
/* A submenu was unfolded: a selection event with the flag as its last word. */
VESTROL_API void menu_notificaMenuDesplegado(Menu_t *menu, UBBOOL flag);
/* A submenu was folded: a deselection event; a receiver's refusal cannot
 * keep a folded menu open and is ignored. */
VESTROL_API void menu_notificaMenuPlegado(Menu_t *menu, UBBOOL flag);
/* The menu was shown: the shown or hidden events over the item's subtree. */
VESTROL_API void menu_notificaMenuMostrado(Menu_t *menu);
/* Help was asked on an option or submenu item: its node's help is shown. */
VESTROL_API void menu_notificaAyuda(Menu_t *menu);

UB_END_C

#endif
