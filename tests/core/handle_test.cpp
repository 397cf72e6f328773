// Wrappers of foreign native windows.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/handle.h>

#include <windows.h>
#include <cstdint>
#ifndef _WIN32
#include <vstwin32.h>
#endif

namespace {

using HandleTest = VstTestToolkit;

// A window of the "host" at a known place: on Linux one of the stand-in at
// (130, 40); Windows under Wine creates no windows here, so the desktop window
// at (0, 0) stands in for it.
struct VentanaAjena {
    HWND hwnd = NULL;
    // The corner that the position test expects handle_getPosicion to report; it stays at (0, 0)
    // for the desktop window and becomes (130, 40) for a created one.
    LONG left = 0, top = 0;
    VentanaAjena()
    {
#ifdef _WIN32
        hwnd = GetDesktopWindow();
#else
        // A RECT lists left, top, right and bottom, so this window is 200 wide and 150 high; left
        // and top below must match its first two values.
        RECT r = {130, 40, 330, 190};
        hwnd = vstwin32_crea_ventana(&r);
        left = 130;
        top = 40;
#endif
    }
    // Only a window created here is destroyed; the desktop window belongs to the system.
    ~VentanaAjena()
    {
#ifndef _WIN32
        if (hwnd != NULL)
            vstwin32_destruye_ventana(hwnd);
#endif
    }
};

TEST_F(HandleTest, WrappersKeepTheirWindowAndFlag)
{
    VentanaAjena ventana;
    ASSERT_NE(ventana.hwnd, nullptr);
    struct Caso {
        const char *nombre;
        handleVentana *handle;
        void *hwnd;
        unsigned short flag;
    };
    // The first two wrappers share one window and differ only in the flag, so a flag of 1 or 0
    // must come back unchanged for the same HWND.
    Caso casos[] = {
        {"relative", handle_crea(ventana.hwnd, 1), ventana.hwnd, 1},
        {"absolute", handle_crea(ventana.hwnd, 0), ventana.hwnd, 0},
        {"dummy", handle_creaFicticio(), nullptr, 0},
    };
    for (Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(handle_getHwnd(c.handle), c.hwnd);
        EXPECT_EQ(handle_getFlag(c.handle), c.flag);
        handle_destruye(&c.handle);
        EXPECT_EQ(c.handle, nullptr);
    }
}

TEST_F(HandleTest, PositionIsTheWindowsTopLeftCorner)
{
    VentanaAjena ventana;
    ASSERT_NE(ventana.hwnd, nullptr);
    handleVentana *handle = handle_crea(ventana.hwnd, 1);
    // Neither expected corner contains -1, so the checks below pass only if the call writes both
    // outputs.
    ublong left = -1, top = -1;
    EXPECT_EQ(handle_getPosicion(handle, &left, &top), CIERTO);
    EXPECT_EQ(left, ventana.left);
    EXPECT_EQ(top, ventana.top);
    EXPECT_ERROR_INTERNO(handle_getPosicion(handle, nullptr, &top), "(left) != NULL");
    EXPECT_ERROR_INTERNO(handle_getPosicion(handle, &left, nullptr), "(top) != NULL");
    handle_destruye(&handle);
}

TEST_F(HandleTest, AWindowTheHostDestroyedHasNoPosition)
{
#ifdef _WIN32
    HWND hwnd = (HWND)(uintptr_t)0x7FFE0013; // no such window
#else
    RECT r = {130, 40, 330, 190};
    HWND hwnd = vstwin32_crea_ventana(&r);
    // Destroying the window leaves the value in hwnd non-null, so handle_crea still accepts it and
    // the failure shows up only when the position is asked for.
    vstwin32_destruye_ventana(hwnd);
#endif
    handleVentana *handle = handle_crea(hwnd, 1);
    // Starting from 7 proves that a failed call sets both outputs to 0 instead of leaving them
    // alone.
    ublong left = 7, top = 7;
    EXPECT_EQ(handle_getPosicion(handle, &left, &top), FALSO);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 0);
    handle_destruye(&handle);
}

TEST_F(HandleTest, MissingWrapperOrWindowIsAnInternalError)
{
    handleVentana *ficticio = handle_creaFicticio();
    ublong left, top;
    // The dummy wrapper itself exists, so the failing check names its inner hwnd; a null wrapper,
    // further down, fails on the wrapper pointer instead.
    EXPECT_ERROR_INTERNO(handle_getPosicion(ficticio, &left, &top), "(handleVentana->hwnd) != NULL");
    EXPECT_ERROR_INTERNO(handle_crea(nullptr, 1), "(hwnd) != NULL");
    EXPECT_ERROR_INTERNO(handle_getHwnd(nullptr), "(handleVentana) != NULL");
    EXPECT_ERROR_INTERNO(handle_getFlag(nullptr), "(handleVentana) != NULL");
    EXPECT_ERROR_INTERNO(handle_getPosicion(nullptr, &left, &top), "(handleVentana) != NULL");
    handle_destruye(&ficticio);
}

} // namespace
