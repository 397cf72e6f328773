#define VST_LUGAR "edittext (VESTROL.DLL)"
#include "fields/edittext.h"
#include "core/vstassert.h"

/* No text field can be made yet: each of these names itself when reached. */

EditText_t *edittext_getEdit(Componente_t *comp)
{
    error_interno_msg("", "edittext_getEdit", VST_LUGAR, __LINE__);
}

void edittext_notificaPierdeFoco(EditText_t *edit, UBBOOL validar, UBBOOL *ok)
{
    error_interno_msg("", "edittext_notificaPierdeFoco", VST_LUGAR, __LINE__);
}
