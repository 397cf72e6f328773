/* Linux stand-in for the part of the Win32 API that vestrol calls.
 *
 * Only the types, constants and functions the library relies on, with their
 * Win32 names, signatures and values. Integer widths are Windows': LONG, ULONG
 * and DWORD are 32 bits; the message parameters are pointer-sized.
 * On Windows the platform's own header is used instead of this one. */
#ifndef VSTWIN32_WINDOWS_H
#define VSTWIN32_WINDOWS_H

#ifdef _WIN32
#error "the Win32 stand-in is for Linux builds only"
#endif

#include <stddef.h>
#include <stdint.h>
#include <wchar.h>

/* Exported from libvstwin32.so; everything else in it is hidden. */
#define VSTWIN32_API __attribute__((visibility("default")))

/* x86-64 has a single calling convention: WINAPI carries no attribute. */
#define WINAPI
#define VOID void

#ifdef __cplusplus
extern "C" {
#endif

/* Basic types. */
typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef uint32_t DWORD;
typedef unsigned int UINT;
typedef int INT;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;

typedef char CHAR;
typedef wchar_t WCHAR;
typedef const CHAR *LPCSTR;
typedef CHAR *LPSTR;
typedef const WCHAR *LPCWSTR;
typedef WCHAR *LPWSTR;

/* Handles: distinct pointer types so that one kind is not passed for another. */
typedef void *HANDLE;
typedef struct vstwin32_hwnd_s *HWND;
typedef struct vstwin32_hinstance_s *HINSTANCE;
typedef HINSTANCE HMODULE;

typedef INT_PTR (WINAPI *FARPROC)(void);

#define TRUE 1
#define FALSE 0
#define MAX_PATH 260

typedef struct tagPOINT {
    LONG x;
    LONG y;
} POINT, *PPOINT, *LPPOINT;

typedef struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECT, *PRECT, *LPRECT;
typedef const RECT *LPCRECT;

/* Error codes given by GetLastError. */
#define ERROR_SUCCESS 0
#define ERROR_ACCESS_DENIED 5
#define ERROR_MOD_NOT_FOUND 126
#define ERROR_PROC_NOT_FOUND 127

/* System metrics. */
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_CXSMICON 49
#define SM_CYSMICON 50
#define SM_XVIRTUALSCREEN 76
#define SM_YVIRTUALSCREEN 77
#define SM_CXVIRTUALSCREEN 78
#define SM_CYVIRTUALSCREEN 79
#define SM_CMONITORS 80

/* USER32 */
VSTWIN32_API BOOL WINAPI SetProcessDPIAware(void);
VSTWIN32_API BOOL WINAPI GetCursorPos(LPPOINT lpPoint);
VSTWIN32_API BOOL WINAPI SetCursorPos(int X, int Y);
VSTWIN32_API int WINAPI GetSystemMetrics(int nIndex);
VSTWIN32_API VOID WINAPI DisableProcessWindowsGhosting(void);

/* KERNEL32 */
VSTWIN32_API HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName);
VSTWIN32_API FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
VSTWIN32_API int WINAPI MulDiv(int nNumber, int nNumerator, int nDenominator);
VSTWIN32_API VOID WINAPI Sleep(DWORD dwMilliseconds);
VSTWIN32_API DWORD WINAPI GetLastError(void);
VSTWIN32_API VOID WINAPI SetLastError(DWORD dwErrCode);

#ifdef __cplusplus
}
#endif

#endif
