#define VST_LUGAR "dialogo (VESTROL.DLL)"
#include "dialogs/dialogo.h"
#include "core/vstassert.h"

/* No dialog can be made yet: each of these names itself when reached. */

Dialogo_t *dialogo_getDialogo(Componente_t *comp)
{
    error_interno_msg("", "dialogo_getDialogo", VST_LUGAR, __LINE__);
}

UBBOOL dialogo_esModeless(const Dialogo_t *dialogo)
{
    error_interno_msg("", "dialogo_esModeless", VST_LUGAR, __LINE__);
}

Dialogo_t *dialogo_dameDialogoPadre(const Dialogo_t *dialogo)
{
    error_interno_msg("", "dialogo_dameDialogoPadre", VST_LUGAR, __LINE__);
}

Componente_t *dialogo_getComponente(const Dialogo_t *dialogo)
{
    error_interno_msg("", "dialogo_getComponente", VST_LUGAR, __LINE__);
}

UBBOOL dialogo_esRedimensionable(const Dialogo_t *dialogo)
{
    error_interno_msg("", "dialogo_esRedimensionable", VST_LUGAR, __LINE__);
}

void dialogo_notifica_cambio_visibilidad(Dialogo_t *dialogo)
{
    error_interno_msg("", "dialogo_notifica_cambio_visibilidad", VST_LUGAR, __LINE__);
}

void dialogo_ajusta_a_escritorio(ubulong *ancho, ubulong *alto)
{
    error_interno_msg("", "dialogo_ajusta_a_escritorio", VST_LUGAR, __LINE__);
}
