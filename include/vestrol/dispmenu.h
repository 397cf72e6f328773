/* Button-strip layout (DISP_MENU): the buttons of a menu shown as a panel of
 * buttons, one above the other at the panel's full inner width. The buttons
 * are divided into consecutive groups that each fit the panel's height, and
 * one group is shown at a time; the other buttons are hidden. A tab control
 * (the owner, not owned) gets one tab per group and shows the tab of the
 * group shown.
 *
 * A button taller than the panel forms a group by itself and is laid out at
 * its minimum height. After the panel changes size, the group holding the
 * first button of the group shown before becomes the one shown. Only hidden
 * buttons may be removed. */
#ifndef VESTROL_DISPMENU_H
#define VESTROL_DISPMENU_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef struct Tab_t Tab_t;

/* A new button-strip layout; tab may be NULL for a strip without tabs. */
VESTROL_API DispMgr_t *dispmenu_crea(Tab_t *tab);
/* Shows group `grupo` of the button panel; nothing while it has no groups. */
VESTROL_API void dispmenu_muestraGrupo(Panel_t *panel, ubulong grupo);
/* Shows the group after the one shown, or group 0 after the last; nothing
 * while the panel has no groups. */
VESTROL_API void dispmenu_muestraGrupoSiguiente(Panel_t *panel);

UB_END_C

#endif
