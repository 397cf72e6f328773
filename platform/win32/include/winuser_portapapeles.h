/* The clipboard of USER32 and the global memory blocks of KERNEL32 that carry
 * its data, in the Linux Win32 stand-in (included by windows.h).
 *
 * One clipboard per process, in memory. OpenClipboard succeeds when the
 * clipboard is closed or open for the same window (NULL included), and the
 * calling thread then holds it; it fails while it is open for another
 * window. CloseClipboard, EmptyClipboard, SetClipboardData and
 * GetClipboardData need it held by the calling thread (else they fail with
 * ERROR_CLIPBOARD_NOT_OPEN); IsClipboardFormatAvailable does not. A text set
 * without a zero unit gets one in place of its last unit. Data set
 * under a format belong to the clipboard, which frees them when they are
 * replaced or emptied; a handle from GetClipboardData stays the clipboard's.
 * CF_TEXT and CF_UNICODETEXT stand for each other: either is available and
 * readable when the other was set (8-bit text is UTF-8 here), converted when
 * first read and kept until the clipboard changes. Registered formats are
 * numbered from 0xC000, one per name ignoring ASCII case.
 *
 * Global blocks: GlobalAlloc gives a block of the requested size (zeroed
 * with GMEM_ZEROINIT), GlobalSize answers that size, GlobalLock its bytes
 * (counting locks), GlobalUnlock takes one lock away, GlobalFree releases it
 * (NULL on success). */
#ifndef VSTWIN32_WINUSER_PORTAPAPELES_H
#define VSTWIN32_WINUSER_PORTAPAPELES_H

#ifdef __cplusplus
extern "C" {
#endif

typedef size_t SIZE_T;
typedef HANDLE HGLOBAL;

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)

#define CF_TEXT 1
#define CF_UNICODETEXT 13

#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_INVALID_PARAMETER 87
#define ERROR_CLIPBOARD_NOT_OPEN 1418

/* KERNEL32 */
VSTWIN32_API HGLOBAL WINAPI GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
VSTWIN32_API LPVOID WINAPI GlobalLock(HGLOBAL hMem);
VSTWIN32_API BOOL WINAPI GlobalUnlock(HGLOBAL hMem);
VSTWIN32_API SIZE_T WINAPI GlobalSize(HGLOBAL hMem);
VSTWIN32_API HGLOBAL WINAPI GlobalFree(HGLOBAL hMem);

/* USER32 */
VSTWIN32_API BOOL WINAPI OpenClipboard(HWND hWndNewOwner);
VSTWIN32_API BOOL WINAPI CloseClipboard(void);
VSTWIN32_API BOOL WINAPI EmptyClipboard(void);
VSTWIN32_API HANDLE WINAPI SetClipboardData(UINT uFormat, HANDLE hMem);
VSTWIN32_API HANDLE WINAPI GetClipboardData(UINT uFormat);
VSTWIN32_API BOOL WINAPI IsClipboardFormatAvailable(UINT format);
/* 0 for NULL or an empty name. */
VSTWIN32_API UINT WINAPI RegisterClipboardFormatW(LPCWSTR lpszFormat);
VSTWIN32_API UINT WINAPI RegisterClipboardFormatA(LPCSTR lpszFormat);

#ifdef __cplusplus
}
#endif

#endif
