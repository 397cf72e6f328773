#define VST_LUGAR "dragdrop (VESTROL.DLL)"
#include "core/dragdrop.h"
#include "core/vstassert.h"

/* No registration can be made yet: nothing reaches this destroyer. */
void dragdrop_destruye(void **registro)
{
    error_interno_msg("", "dragdrop_destruye", VST_LUGAR, __LINE__);
}
