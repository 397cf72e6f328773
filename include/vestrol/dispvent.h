/* Window layout (DISP_VENT), the layout of an MDI frame's component: it
 * wants the desktop work area, accepts 50 by 50, and gives the client area
 * only to children that have no size yet (the MDI child windows keep their
 * geometry). */
#ifndef VESTROL_DISPVENT_H
#define VESTROL_DISPVENT_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

VESTROL_API DispMgr_t *dispvent_crea(void);

UB_END_C

#endif
