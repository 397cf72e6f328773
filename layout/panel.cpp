#define VST_LUGAR "panel (VESTROL.DLL)"
#include "layout/panel.h"
#include "core/vstassert.h"

#include <vestrol/vestrol.h>

/* The panel record comes with the panels; until then a component of kind
 * IT_PANEL has no record of its own and scrolls nothing. */
ubulong panel_getModoScroll(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert(comp->tipo == IT_PANEL);
    return 0;
}

/* No panel record can be made yet: this names itself when reached. */
Componente_t *panel_getComp(const Panel_t *panel)
{
    error_interno_msg("", "panel_getComp", VST_LUGAR, __LINE__);
}
