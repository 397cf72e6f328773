/* Window relations and activation of the Linux Win32 stand-in (included by windows.h).
 *
 * Over the stand-in's windows (vstwin32.h): a window exists from
 * vstwin32_crea_ventana to vstwin32_destruye_ventana; it starts enabled, with
 * no parent (vstwin32_establece_padre gives it one) and not active. The
 * active window belongs to the calling thread, as on Windows; a destroyed
 * window stops being active. Every call on a window that does not exist
 * fails with ERROR_INVALID_WINDOW_HANDLE. */
#ifndef VSTWIN32_WINUSER_VENTANAS_H
#define VSTWIN32_WINUSER_VENTANAS_H

#ifdef __cplusplus
extern "C" {
#endif

#define ERROR_INVALID_WINDOW_HANDLE 1400

/* TRUE while hWnd exists (the desktop window too). */
VSTWIN32_API BOOL WINAPI IsWindow(HWND hWnd);
/* TRUE when hWndParent is in the chain of parents of hWnd, which runs up
 * through windows of style WS_CHILD only; a window is not its own child. */
VSTWIN32_API BOOL WINAPI IsChild(HWND hWndParent, HWND hWnd);
/* Enables or disables hWnd; answers TRUE when it was disabled before, FALSE
 * when it was enabled (or does not exist). */
VSTWIN32_API BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable);
/* The calling thread's active window, or NULL. */
VSTWIN32_API HWND WINAPI GetActiveWindow(void);
/* Makes hWnd the active window and answers the one active before (NULL when
 * none was); NULL, with nothing changed, for a window that does not exist.
 * The library activates top-level windows only. */
VSTWIN32_API HWND WINAPI SetActiveWindow(HWND hWnd);

#ifdef __cplusplus
}
#endif

#endif
