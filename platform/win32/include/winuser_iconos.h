/* Icons and cursors of the Linux Win32 stand-in (included by windows.h).
 *
 * An icon or cursor keeps copies of the colour bitmap and the AND mask it was
 * made from (CreateIconIndirect), at the colour bitmap's size. GetIconInfo
 * gives new bitmaps of both (a 32-bit colour bitmap and a monochrome mask),
 * which the caller deletes. DrawIconEx with DI_NORMAL draws at the icon's
 * size or the one given: a colour bitmap with any alpha byte that is not 0 is
 * blended by its alpha (not premultiplied) and the mask left out; otherwise
 * the target is ANDed with the mask and XORed with the colour, as the system
 * does. The clip of the context limits it. */
#ifndef VSTWIN32_WINUSER_ICONOS_H
#define VSTWIN32_WINUSER_ICONOS_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct vstwin32_hicon_s *HICON;
typedef HICON HCURSOR;

typedef struct _ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;
    HBITMAP hbmColor;
} ICONINFO, *PICONINFO;

/* DrawIconEx flags. */
#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003

VSTWIN32_API HICON WINAPI CreateIconIndirect(PICONINFO piconinfo);
VSTWIN32_API BOOL WINAPI GetIconInfo(HICON hIcon, PICONINFO piconinfo);
VSTWIN32_API BOOL WINAPI DestroyIcon(HICON hIcon);
VSTWIN32_API BOOL WINAPI DestroyCursor(HCURSOR hCursor);
VSTWIN32_API BOOL WINAPI DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth,
                                    UINT istepIfAniCur, HBRUSH hbrFlickerFreeDraw, UINT diFlags);

#ifdef __cplusplus
}
#endif

#endif
