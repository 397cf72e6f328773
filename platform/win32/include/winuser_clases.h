/* Window classes, cursors and foreign windows of the Linux Win32 stand-in (included by windows.h).
 *
 * System cursors: LoadCursorA with no module answers the shared cursor of a
 * standard id (IDC_*): made once per process at 32 x 32 (the size of
 * SM_CXCURSOR) with the id's hot spot, the same handle on every call, never
 * to be destroyed by the caller. Any other id or a name answers NULL with
 * ERROR_RESOURCE_TYPE_NOT_FOUND (the system has no cursor of that name); the
 * stand-in's modules hold no resources, so a call with a module answers NULL
 * with ERROR_RESOURCE_DATA_NOT_FOUND. */
#ifndef VSTWIN32_WINUSER_CLASES_H
#define VSTWIN32_WINUSER_CLASES_H

#ifdef __cplusplus
extern "C" {
#endif

#define ERROR_RESOURCE_DATA_NOT_FOUND 1812
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813

/* A numeric resource id in place of a name. */
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))

/* Standard cursors. */
#define IDC_ARROW MAKEINTRESOURCEA(32512)
#define IDC_IBEAM MAKEINTRESOURCEA(32513)
#define IDC_WAIT MAKEINTRESOURCEA(32514)
#define IDC_CROSS MAKEINTRESOURCEA(32515)
#define IDC_UPARROW MAKEINTRESOURCEA(32516)
#define IDC_SIZENWSE MAKEINTRESOURCEA(32642)
#define IDC_SIZENESW MAKEINTRESOURCEA(32643)
#define IDC_SIZEWE MAKEINTRESOURCEA(32644)
#define IDC_SIZENS MAKEINTRESOURCEA(32645)
#define IDC_SIZEALL MAKEINTRESOURCEA(32646)
#define IDC_NO MAKEINTRESOURCEA(32648)
#define IDC_HAND MAKEINTRESOURCEA(32649)
#define IDC_APPSTARTING MAKEINTRESOURCEA(32650)
#define IDC_HELP MAKEINTRESOURCEA(32651)

VSTWIN32_API HCURSOR WINAPI LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName);

#ifdef __cplusplus
}
#endif

#endif
