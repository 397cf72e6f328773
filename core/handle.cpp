// Pairs an HWND with a flag in a heap record and reads both back, along with the window's position
// on screen. One constructor demands a non-null HWND; the other stores NULL and flag 0, and a
// record made that way can be read and destroyed but must not be asked for its position.
#define VST_LUGAR "handle (VESTROL.DLL)"
#include <vestrol/handle.h>
#include "core/vstassert.h"

#include <companions/ubixspy.h>

#include <windows.h>

struct handleVentana {
    HWND hwnd;
    unsigned short flag;
};

static handleVentana *i_crea(HWND hwnd, unsigned short flag)
{
    handleVentana *handle = UBIXSPY_MALLOC(handleVentana);
    handle->hwnd = hwnd;
    handle->flag = flag;
    return handle;
}

handleVentana *handle_crea(void *hwnd, unsigned short flag)
{
    vst_assert_no_null(hwnd);
    return i_crea((HWND)hwnd, flag);
}

handleVentana *handle_creaFicticio(void)
{
    return i_crea(NULL, 0);
}

void handle_destruye(handleVentana **handleVentana)
{
    vst_assert_no_null(handleVentana);
    vst_assert_no_null(*handleVentana);
    UBIXSPY_FREE(handleVentana, struct handleVentana);
}

void *handle_getHwnd(const handleVentana *handleVentana)
{
    vst_assert_no_null(handleVentana);
    return handleVentana->hwnd;
}

unsigned short handle_getFlag(const handleVentana *handleVentana)
{
    vst_assert_no_null(handleVentana);
    return handleVentana->flag;
}

// On failure both coordinates are set to 0, which is also a possible position, so only the
// returned value tells the two apart.
UBBOOL handle_getPosicion(const handleVentana *handleVentana, ublong *left, ublong *top)
{
    vst_assert_no_null(handleVentana);
    vst_assert_no_null(handleVentana->hwnd);
    vst_assert_no_null(left);
    vst_assert_no_null(top);
    RECT rect;
    if (GetWindowRect(handleVentana->hwnd, &rect) == FALSE) {
        *left = 0;
        *top = 0;
        return FALSO;
    }
    *left = rect.left;
    *top = rect.top;
    return CIERTO;
}
