#define VST_LUGAR "dispcapa (VESTROL.DLL)"
#include "layout/dispcapa.h"
#include "core/vstassert.h"

/* The layer layout comes with the layout kinds; no container can be laid out
 * in layers yet. */
ubulong dispcapa_getCapa(Componente_t *panel)
{
    error_interno_msg("", "dispcapa_getCapa", VST_LUGAR, __LINE__);
}
