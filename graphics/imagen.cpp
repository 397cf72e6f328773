#define VST_LUGAR "imagen (VESTROL.DLL)"
#include "graphics/imagen.h"
#include "core/vstassert.h"

/* No image can be made yet: nothing holds one to release. */
void imagen_destruye(Imagen_t **imagen)
{
    error_interno_msg("", "imagen_destruye", VST_LUGAR, __LINE__);
}
