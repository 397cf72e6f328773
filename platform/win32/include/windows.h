/* Linux stand-in for the part of the Win32 API that vestrol calls.
 *
 * Only the types, constants and functions the library relies on, with their
 * Win32 names, signatures and values. Integer widths are Windows': LONG, ULONG
 * and DWORD are 32 bits; the message parameters are pointer-sized.
 * On Windows the platform's own header is used instead of this one.
 *
 * Fidelity against the real API (its conformance tests run on both targets;
 * on Windows the real GDI under Wine is the reference, and a difference is a
 * stand-in bug):
 * - Pixel-exact: solid fills (FillRect, an extent that runs backwards
 *   covering from the far end plus one), lines of width 1 (MoveToEx/LineTo:
 *   cosmetic pens leave out the last pixel and break ties per octant as GDI
 *   does; geometric pens of width 1 keep the last pixel of oblique lines),
 *   the dashes of PS_DASH, PS_DOT, PS_DASHDOT and PS_DASHDOTDOT at width 1
 *   with their gaps in the background colour when OPAQUE, wide pens along
 *   the axes with flat or square caps, rectangles, BitBlt with SRCCOPY and
 *   SRCINVERT (colour to colour, alpha byte included, and to and from
 *   monochrome through the text and background colours), the sixteen ROP2
 *   modes (copy and XOR write 0 and keep the alpha byte), GetPixel
 *   (CLR_INVALID only outside the bitmap: the clip does not limit it, as in
 *   the reference), on memory contexts over compatible bitmaps and 32-bit DIB
 *   sections; for integer geometry also polygon interiors under ALTERNATE and
 *   WINDING (Polygon, PolyPolygon, FillPath: left and top edges in, right and
 *   bottom ones out), Rectangle with and without pen or brush, regions built
 *   from rectangles and polygons and their combinations (CombineRgn),
 *   PaintRgn, FillRgn, FrameRgn (the region less its erosion by the frame's
 *   width and height), clipping by regions and paths (SelectClipRgn,
 *   ExtSelectClipRgn, SelectClipPath, which every drawing call honours),
 *   the points and types of paths (GetPath: a figure starts with PT_MOVETO
 *   at its first line, CloseFigure marks its last point), and polygons under
 *   a world transform with integer results.
 * - Exact in state only: mapping modes, extents, origins, DPtoLP/LPtoDP
 *   (rounded to nearest, through the world transform of GM_ADVANCED),
 *   graphics modes and world transforms (SetWorldTransform,
 *   ModifyWorldTransform: MWT_RIGHTMULTIPLY applies the new transform after
 *   the present one), the polygon fill mode, the clip region, SaveDC/RestoreDC levels (the
 *   miter limit is not saved, as in the reference), object selection and
 *   deletion (deferred while selected), stock objects, the GetObject size
 *   protocol of pens, extended pens, brushes and bitmaps, ExtCreatePen's
 *   refusals (at most 16 dash entries), device capabilities (one 1920x1080
 *   screen of 32 bits at 96 dpi, reported by every context), windows, paints
 *   and the message queue (windows and posted messages come from the hooks
 *   of vstwin32.h).
 * - Approximate, checked by relations (pixels well inside set, pixels well
 *   outside untouched, bounding box within a pixel or two): oblique wide
 *   lines and round caps (pixel centres inside the stroke; joins are the
 *   caps of the segments), user-styled dashes, font metrics, Ellipse, Arc
 *   and Pie (pixel centres inside the curve; arcs run counter-clockwise),
 *   flattened Beziers (segments about two pixels long), GradientFill
 *   (colours interpolated at pixel positions over the polygon's pixels).
 * - Not covered: DIB sections other than 32-bit BI_RGB, raster operations of
 *   BitBlt other than SRCCOPY and SRCINVERT, hatched brushes (filled solid),
 *   arc directions other than counter-clockwise, Ellipse, Arc and Pie inside
 *   a path (they draw at once); with wide pens, the overlap of a filled
 *   polygon's outline and interior under a ROP2 that reads the target (the
 *   reference leaves the outline's pixels out of the fill; here both are
 *   written, as the reference does for thin pens). */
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
typedef void *HGDIOBJ;
typedef struct vstwin32_hdc_s *HDC;
typedef struct vstwin32_hpen_s *HPEN;
typedef struct vstwin32_hbrush_s *HBRUSH;
typedef struct vstwin32_hbitmap_s *HBITMAP;
typedef struct vstwin32_hfont_s *HFONT;
typedef DWORD COLORREF;
typedef float FLOAT;
typedef FLOAT *PFLOAT;
typedef void *LPVOID;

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

typedef struct tagSIZE {
    LONG cx;
    LONG cy;
} SIZE, *PSIZE, *LPSIZE;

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

/* Window messages and the message queue. */
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_MBUTTONDOWN 0x0207
#define WM_MOUSEWHEEL 0x020A
#define WM_MOUSELAST 0x020E
#define WM_USER 0x0400
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

typedef struct tagMSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
} MSG, *PMSG, *LPMSG;

typedef struct tagPAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
} PAINTSTRUCT, *PPAINTSTRUCT, *LPPAINTSTRUCT;

VSTWIN32_API HDC WINAPI GetDC(HWND hWnd);
VSTWIN32_API int WINAPI ReleaseDC(HWND hWnd, HDC hDC);
VSTWIN32_API HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
VSTWIN32_API BOOL WINAPI EndPaint(HWND hWnd, const PAINTSTRUCT *lpPaint);
VSTWIN32_API HWND WINAPI WindowFromDC(HDC hDC);
VSTWIN32_API BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect);
VSTWIN32_API BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect);
VSTWIN32_API int WINAPI FillRect(HDC hDC, const RECT *lprc, HBRUSH hbr);
VSTWIN32_API BOOL WINAPI IntersectRect(LPRECT lprcDst, const RECT *lprcSrc1, const RECT *lprcSrc2);
VSTWIN32_API BOOL WINAPI PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
/* Appends a message to the calling thread's queue (hWnd NULL: a message of
 * the thread); FALSE for a window that does not exist. */
VSTWIN32_API BOOL WINAPI PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);

/* GDI32: colours. */
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) ((BYTE)(rgb))
#define GetGValue(rgb) ((BYTE)(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)((rgb) >> 16))
#define CLR_INVALID 0xFFFFFFFF

/* GDI32: object kinds (GetObjectType, GetCurrentObject). */
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_MEMDC 10
#define OBJ_EXTPEN 11

/* Stock objects. */
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17

/* Pens. */
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define PS_USERSTYLE 7
#define PS_ALTERNATE 8
#define PS_STYLE_MASK 0x0000000F
#define PS_ENDCAP_ROUND 0x00000000
#define PS_ENDCAP_SQUARE 0x00000100
#define PS_ENDCAP_FLAT 0x00000200
#define PS_ENDCAP_MASK 0x00000F00
#define PS_JOIN_ROUND 0x00000000
#define PS_JOIN_BEVEL 0x00001000
#define PS_JOIN_MITER 0x00002000
#define PS_JOIN_MASK 0x0000F000
#define PS_COSMETIC 0x00000000
#define PS_GEOMETRIC 0x00010000
#define PS_TYPE_MASK 0x000F0000

/* Brushes. */
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2

typedef struct tagLOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
} LOGPEN, *PLOGPEN, *LPLOGPEN;

typedef struct tagEXTLOGPEN {
    DWORD elpPenStyle;
    DWORD elpWidth;
    UINT elpBrushStyle;
    COLORREF elpColor;
    ULONG_PTR elpHatch;
    DWORD elpNumEntries;
    DWORD elpStyleEntry[1];
} EXTLOGPEN, *PEXTLOGPEN, *LPEXTLOGPEN;

typedef struct tagLOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
} LOGBRUSH, *PLOGBRUSH, *LPLOGBRUSH;

/* Bitmaps and DIB sections. */
#define BI_RGB 0
#define DIB_RGB_COLORS 0

typedef struct tagBITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
} BITMAP, *PBITMAP, *LPBITMAP;

typedef struct tagRGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
} RGBQUAD;

typedef struct tagBITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
} BITMAPINFOHEADER, *PBITMAPINFOHEADER, *LPBITMAPINFOHEADER;

typedef struct tagBITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
} BITMAPINFO, *PBITMAPINFO, *LPBITMAPINFO;

typedef struct tagDIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3];
    HANDLE dshSection;
    DWORD dsOffset;
} DIBSECTION, *PDIBSECTION, *LPDIBSECTION;

/* Raster operations. */
#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16
#define SRCCOPY 0x00CC0020
#define SRCINVERT 0x00660046

/* Background modes and text alignment. */
#define TRANSPARENT 1
#define OPAQUE 2
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

/* Mapping modes. */
#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

/* Region kinds answered by the clipping functions. */
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3

/* Device capabilities. */
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define DT_RASDISPLAY 1

/* GDI32: device contexts. */
VSTWIN32_API HDC WINAPI CreateCompatibleDC(HDC hdc);
VSTWIN32_API BOOL WINAPI DeleteDC(HDC hdc);
VSTWIN32_API int WINAPI GetDeviceCaps(HDC hdc, int index);
VSTWIN32_API int WINAPI SaveDC(HDC hdc);
VSTWIN32_API BOOL WINAPI RestoreDC(HDC hdc, int nSavedDC);

/* GDI32: objects. */
VSTWIN32_API HGDIOBJ WINAPI GetStockObject(int i);
VSTWIN32_API HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h);
VSTWIN32_API BOOL WINAPI DeleteObject(HGDIOBJ ho);
VSTWIN32_API int WINAPI GetObjectA(HANDLE h, int c, LPVOID pv);
VSTWIN32_API int WINAPI GetObjectW(HANDLE h, int c, LPVOID pv);
#ifndef UNICODE
#define GetObject GetObjectA
#else
#define GetObject GetObjectW
#endif
VSTWIN32_API DWORD WINAPI GetObjectType(HGDIOBJ h);
VSTWIN32_API HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type);
VSTWIN32_API HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color);
VSTWIN32_API HPEN WINAPI ExtCreatePen(DWORD iPenStyle, DWORD cWidth, const LOGBRUSH *plbrush, DWORD cStyle,
                                      const DWORD *pstyle);
VSTWIN32_API HBRUSH WINAPI CreateSolidBrush(COLORREF color);
VSTWIN32_API HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH *plbrush);
VSTWIN32_API HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy);
VSTWIN32_API HBITMAP WINAPI CreateDIBSection(HDC hdc, const BITMAPINFO *pbmi, UINT usage, void **ppvBits,
                                             HANDLE hSection, DWORD offset);

/* GDI32: attributes. */
VSTWIN32_API int WINAPI SetROP2(HDC hdc, int rop2);
VSTWIN32_API int WINAPI GetROP2(HDC hdc);
VSTWIN32_API int WINAPI SetBkMode(HDC hdc, int mode);
VSTWIN32_API int WINAPI GetBkMode(HDC hdc);
VSTWIN32_API COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color);
VSTWIN32_API COLORREF WINAPI GetBkColor(HDC hdc);
VSTWIN32_API COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color);
VSTWIN32_API COLORREF WINAPI GetTextColor(HDC hdc);
VSTWIN32_API UINT WINAPI SetTextAlign(HDC hdc, UINT align);
VSTWIN32_API UINT WINAPI GetTextAlign(HDC hdc);
VSTWIN32_API BOOL WINAPI SetMiterLimit(HDC hdc, FLOAT limit, PFLOAT old);
VSTWIN32_API BOOL WINAPI GetMiterLimit(HDC hdc, PFLOAT plimit);

/* GDI32: mapping. */
VSTWIN32_API int WINAPI SetMapMode(HDC hdc, int iMode);
VSTWIN32_API int WINAPI GetMapMode(HDC hdc);
VSTWIN32_API BOOL WINAPI SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
VSTWIN32_API BOOL WINAPI SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
VSTWIN32_API BOOL WINAPI SetWindowExtEx(HDC hdc, int x, int y, LPSIZE lpsz);
VSTWIN32_API BOOL WINAPI SetViewportExtEx(HDC hdc, int x, int y, LPSIZE lpsz);
VSTWIN32_API BOOL WINAPI GetWindowOrgEx(HDC hdc, LPPOINT lppoint);
VSTWIN32_API BOOL WINAPI GetViewportOrgEx(HDC hdc, LPPOINT lppoint);
VSTWIN32_API BOOL WINAPI GetWindowExtEx(HDC hdc, LPSIZE lpsize);
VSTWIN32_API BOOL WINAPI GetViewportExtEx(HDC hdc, LPSIZE lpsize);
VSTWIN32_API BOOL WINAPI DPtoLP(HDC hdc, LPPOINT lppt, int c);
VSTWIN32_API BOOL WINAPI LPtoDP(HDC hdc, LPPOINT lppt, int c);

/* GDI32: clipping. */
VSTWIN32_API int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
VSTWIN32_API int WINAPI GetClipBox(HDC hdc, LPRECT lprect);

/* GDI32: drawing. */
VSTWIN32_API BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt);
VSTWIN32_API BOOL WINAPI LineTo(HDC hdc, int x, int y);
VSTWIN32_API BOOL WINAPI GetCurrentPositionEx(HDC hdc, LPPOINT lppt);
VSTWIN32_API BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);
VSTWIN32_API COLORREF WINAPI GetPixel(HDC hdc, int x, int y);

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

/* Fonts; figures, regions and paths; image transfer; icons and cursors;
 * text helpers, window classes and window relations of USER32; the
 * clipboard and global memory blocks; controls of dialogs. */
#include "wingdi_fuentes.h"
#include "wingdi_figuras.h"
#include "wingdi_imagenes.h"
#include "winuser_iconos.h"
#include "winuser_texto.h"
#include "winuser_clases.h"
#include "winuser_ventanas.h"
#include "wingdi_metafile.h"
#include "winuser_portapapeles.h"
#include "winuser_controles.h"

#endif
