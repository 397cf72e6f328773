#define VST_LUGAR "dispbord (VESTROL.DLL)"
#include "layout/dispbord.h"
#include "core/vstassert.h"

/* The border layout itself comes with the layout kinds; no container can be
 * laid out in borders yet. */
Componente_t *dispborde_getEnBorde(Componente_t *comp, ubulong posicion)
{
    error_interno_msg("", "dispborde_getEnBorde", VST_LUGAR, __LINE__);
    return NULL;
}
