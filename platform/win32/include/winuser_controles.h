/* Controls of dialogs in the Linux Win32 stand-in (included by windows.h):
 * window values (control id, user data, style), dialog items, client and
 * screen coordinates, the class name and sent messages.
 *
 * The stand-in's windows have no frame (the client area is the outer
 * rectangle) and no window procedure: SendMessageA answers what
 * vstwin32_establece_respuesta set for that window and message (0 otherwise),
 * and a window's class name is the one vstwin32_establece_clase gave it ("" at
 * first). Every call on a window that does not exist fails with
 * ERROR_INVALID_WINDOW_HANDLE. */
#ifndef VSTWIN32_WINUSER_CONTROLES_H
#define VSTWIN32_WINUSER_CONTROLES_H

#ifdef __cplusplus
extern "C" {
#endif

#define WM_CLOSE 0x0010
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205

#define GWL_STYLE (-16)
#define WS_CHILD 0x40000000L
#define GWLP_USERDATA (-21)
#define GWLP_ID (-12)
#define ES_PASSWORD 0x0020L
#define TVM_GETVISIBLECOUNT 0x1110

#define LOWORD(l) ((WORD)(((ULONG_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((ULONG_PTR)(l)) >> 16) & 0xffff))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)((WORD)(l) | ((DWORD)((WORD)(h)) << 16)))

/* GWLP_ID, GWLP_USERDATA and GWL_STYLE, 0 at first; the setter answers the
 * previous value. Any other index fails (ERROR_INVALID_INDEX). */
VSTWIN32_API LONG_PTR WINAPI GetWindowLongPtrA(HWND hWnd, int nIndex);
VSTWIN32_API LONG_PTR WINAPI SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
/* The control id (GWLP_ID). */
VSTWIN32_API int WINAPI GetDlgCtrlID(HWND hWnd);
/* The first-made direct child of hDlg whose control id is nIDDlgItem; NULL
 * (ERROR_CONTROL_ID_NOT_FOUND) when none. */
VSTWIN32_API HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem);
/* The parent window, NULL for a top-level window. */
VSTWIN32_API HWND WINAPI GetParent(HWND hWnd);
/* FALSE when the window is disabled or does not exist. */
VSTWIN32_API BOOL WINAPI IsWindowEnabled(HWND hWnd);
/* Client and screen coordinates. */
VSTWIN32_API BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint);
VSTWIN32_API BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint);
/* Copies the class name (truncated to nMaxCount - 1 characters) and answers
 * its length; 0 for a window without one. */
VSTWIN32_API int WINAPI GetClassNameA(HWND hWnd, LPSTR lpClassName, int nMaxCount);
VSTWIN32_API LRESULT WINAPI SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);

#define ERROR_INVALID_INDEX 1413
#define ERROR_CONTROL_ID_NOT_FOUND 1421

/* Test hooks: what SendMessageA answers for msg sent to hwnd, and the class
 * name of hwnd. FALSE for a window that does not exist. */
VSTWIN32_API BOOL vstwin32_establece_respuesta(HWND hwnd, UINT msg, LRESULT respuesta);
VSTWIN32_API BOOL vstwin32_establece_clase(HWND hwnd, const char *clase);

#ifdef __cplusplus
}
#endif

#endif
