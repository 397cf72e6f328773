#define VST_LUGAR "pnlcolor (VESTROL.DLL)"
#include "dialogs/pnlcolor.h"
#include "core/vstassert.h"

/* The colour settings are not read yet: this names itself when reached. */
unsigned char pnlcolor_id_color_fondo_configuracion_gdi(void)
{
    error_interno_msg("", "pnlcolor_id_color_fondo_configuracion_gdi", VST_LUGAR, __LINE__);
}
