/* Button menus: a menu tree shown inside a dialog as groups of small push
 * buttons instead of a native menu. Each child of the root is a group (a
 * column of buttons, titles and separator lines); one group is shown at a
 * time, chosen with a mini tab strip above the groups; a right click on the
 * groups moves to the next group, wrapping to the first.
 *
 * Each button is linked to its option node: the node's later changes reach
 * the button and a click fires the node. The menu is built once, from the
 * tree as it is then: nodes added later do not appear, and submenu titles
 * and title lines are plain texts that do not follow later changes. An empty
 * submenu gives an empty group. */
#ifndef VESTROL_MNUBOTONES_H
#define VESTROL_MNUBOTONES_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef struct MenuBotones_t MenuBotones_t;

/* The record lives with the panel of groups inside the returned menu's
 * panel; the tree is not owned and must outlive the menu's buttons' use. */
VESTROL_API MenuBotones_t *menuboton_crea(ArbolMenu_t *arbmenu);
/* The outer panel, the one the application places. */
VESTROL_API Panel_t *menuboton_getPanel(const MenuBotones_t *menu);

UB_END_C

#endif
