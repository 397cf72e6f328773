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

/* Windows. The stand-in's windows have no frame: the client area is the whole
 * outer rectangle, given in screen coordinates. A new window has its whole
 * client area waiting to be painted; its pixels persist from one device
 * context to the next and start white (again after a change of size).
 * vstwin32_crea_ventana answers NULL for a missing or inverted rectangle. */
VSTWIN32_API HWND vstwin32_crea_ventana(const RECT *exterior);
VSTWIN32_API BOOL vstwin32_mueve_ventana(HWND hwnd, const RECT *exterior);
/* Adds rect (client coordinates; NULL: the whole client area) to what the
 * next BeginPaint hands out. */
VSTWIN32_API BOOL vstwin32_invalida_ventana(HWND hwnd, const RECT *rect);
/* The window, its device contexts and its queued messages go. */
VSTWIN32_API BOOL vstwin32_destruye_ventana(HWND hwnd);
/* Makes hwnd a child window of padre (NULL: a top-level window again): the
 * parent and the style WS_CHILD, as CreateWindowEx gives a child control.
 * FALSE when either window does not exist or padre is hwnd or one of its
 * descendants. */
VSTWIN32_API BOOL vstwin32_establece_padre(HWND hwnd, HWND padre);

/* Appends a message to the calling thread's queue, as PostMessageA does
 * (hwnd NULL: a message of the thread); pt is the cursor position. FALSE for
 * a window that does not exist. */
VSTWIN32_API BOOL vstwin32_publica_mensaje(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
/* Empties the calling thread's queue. */
VSTWIN32_API void vstwin32_vacia_mensajes(void);

/* Back to the start state: cursor at (0, 0), GetCursorPos working, the process
 * not DPI-aware, ghosting enabled, the calling thread's queue empty. Windows
 * and GDI objects are left alone. */
VSTWIN32_API void vstwin32_reinicia(void);

#ifdef __cplusplus
}
#endif

#endif
