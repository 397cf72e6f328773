/* Test hooks of the Linux Win32 stand-in: state that the real system keeps
 * outside the process (cursor, process-wide switches) made visible and
 * settable so tests can place it and check it. Linux builds only. */
#ifndef VSTWIN32_VSTWIN32_H
#define VSTWIN32_VSTWIN32_H

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Places the cursor at (x, y) exactly as given, without the clipping to the
 * screen that SetCursorPos applies. */
VSTWIN32_API void vstwin32_establece_cursor(LONG x, LONG y);

/* While set, GetCursorPos fails: it returns FALSE, leaves the point untouched
 * and the last error is ERROR_ACCESS_DENIED (as when the desktop is not the
 * input desktop). */
VSTWIN32_API void vstwin32_falla_GetCursorPos(BOOL falla);

/* TRUE once SetProcessDPIAware has been called. */
VSTWIN32_API BOOL vstwin32_proceso_dpi_aware(void);

/* TRUE once DisableProcessWindowsGhosting has been called. */
VSTWIN32_API BOOL vstwin32_ghosting_deshabilitado(void);

/* Back to the start state: cursor at (0, 0), GetCursorPos working, the process
 * not DPI-aware, ghosting enabled. */
VSTWIN32_API void vstwin32_reinicia(void);

#ifdef __cplusplus
}
#endif

#endif
