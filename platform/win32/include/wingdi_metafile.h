/* Enhanced and Windows metafiles of the Linux Win32 stand-in (included by
 * windows.h).
 *
 * A metafile context records the stand-in's calls instead of drawing:
 * states (pens, brushes, fonts, ROP2, background mode and colour, text
 * alignment and colour, miter limit, clip rectangles, saved states), figures
 * (lines, rectangles, ellipses, polylines, polygons, filled rectangles) and
 * text (ExtTextOutW and TextOutW). Enhanced metafiles are kept as the
 * enhanced format's bytes (a header with bounds, frame and description,
 * records, an end record), so GetEnhMetaFileBits and SetEnhMetaFileBits
 * exchange what the real recorder writes. Bounds are device units of the
 * reference context, inclusive; the frame, when not given, is the bounds in
 * .01 mm units. Bitmaps, blits, transforms, regions and paths are not
 * recorded. */
#ifndef VSTWIN32_WINGDI_METAFILE_H
#define VSTWIN32_WINGDI_METAFILE_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct vstwin32_henhmetafile_s *HENHMETAFILE;
typedef struct vstwin32_hmetafile_s *HMETAFILE;

#define OBJ_METAFILE 9
#define OBJ_METADC 4
#define OBJ_ENHMETADC 12
#define OBJ_ENHMETAFILE 13

#define ENHMETA_SIGNATURE 0x464D4520u
/* Record types. */
#define EMR_HEADER 1
#define EMR_POLYGON 3
#define EMR_POLYLINE 4
#define EMR_EOF 14
#define EMR_SETBKMODE 18
#define EMR_SETPOLYFILLMODE 19
#define EMR_SETROP2 20
#define EMR_SETTEXTALIGN 22
#define EMR_SETTEXTCOLOR 24
#define EMR_SETBKCOLOR 25
#define EMR_MOVETOEX 27
#define EMR_INTERSECTCLIPRECT 30
#define EMR_SAVEDC 33
#define EMR_RESTOREDC 34
#define EMR_SELECTOBJECT 37
#define EMR_CREATEPEN 38
#define EMR_CREATEBRUSHINDIRECT 39
#define EMR_DELETEOBJECT 40
#define EMR_ELLIPSE 42
#define EMR_RECTANGLE 43
#define EMR_ARC 45
#define EMR_PIE 47
#define EMR_LINETO 54
#define EMR_SETMITERLIMIT 58
#define EMR_BEGINPATH 59
#define EMR_ENDPATH 60
#define EMR_CLOSEFIGURE 61
#define EMR_FILLPATH 62
#define EMR_STROKEANDFILLPATH 63
#define EMR_STROKEPATH 64
#define EMR_BITBLT 76
#define EMR_EXTCREATEFONTINDIRECTW 82
#define EMR_EXTTEXTOUTW 84
#define EMR_EXTCREATEPEN 95

typedef struct _RECTL {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECTL, *PRECTL, *LPRECTL;

typedef struct tagSIZEL {
    LONG cx;
    LONG cy;
} SIZEL, *PSIZEL, *LPSIZEL;

typedef struct tagENHMETAHEADER {
    DWORD iType;
    DWORD nSize;
    RECTL rclBounds;
    RECTL rclFrame;
    DWORD dSignature;
    DWORD nVersion;
    DWORD nBytes;
    DWORD nRecords;
    WORD nHandles;
    WORD sReserved;
    DWORD nDescription;
    DWORD offDescription;
    DWORD nPalEntries;
    SIZEL szlDevice;
    SIZEL szlMillimeters;
    DWORD cbPixelFormat;
    DWORD offPixelFormat;
    DWORD bOpenGL;
    SIZEL szlMicrometers;
} ENHMETAHEADER, *PENHMETAHEADER, *LPENHMETAHEADER;

/* Enhanced metafiles. Only in-memory recording (lpFilename NULL); lprc, when
 * given, is the frame in .01 mm. A description is "name\0picture\0\0". */
VSTWIN32_API HDC WINAPI CreateEnhMetaFileW(HDC hdc, LPCWSTR lpFilename, const RECT *lprc, LPCWSTR lpDesc);
VSTWIN32_API HENHMETAFILE WINAPI CloseEnhMetaFile(HDC hdc);
VSTWIN32_API BOOL WINAPI DeleteEnhMetaFile(HENHMETAFILE hmf);
/* Plays the records on hdc with the frame mapped onto lprect (logical units of hdc). */
VSTWIN32_API BOOL WINAPI PlayEnhMetaFile(HDC hdc, HENHMETAFILE hmf, const RECT *lprect);
VSTWIN32_API UINT WINAPI GetEnhMetaFileHeader(HENHMETAFILE hemf, UINT nSize, LPENHMETAHEADER lpEnhMetaHeader);
VSTWIN32_API UINT WINAPI GetEnhMetaFileBits(HENHMETAFILE hEMF, UINT nSize, BYTE *lpData);
/* NULL for bytes that are not a whole, sound enhanced metafile. */
VSTWIN32_API HENHMETAFILE WINAPI SetEnhMetaFileBits(UINT nSize, const BYTE *pb);
/* A copy in memory (lpFileName NULL) or written to the file. */
VSTWIN32_API HENHMETAFILE WINAPI CopyEnhMetaFileW(HENHMETAFILE hEnh, LPCWSTR lpFileName);

/* Windows metafiles: in-memory recording only (pszFile NULL). */
VSTWIN32_API HDC WINAPI CreateMetaFileW(LPCWSTR pszFile);
VSTWIN32_API HMETAFILE WINAPI CloseMetaFile(HDC hdc);
VSTWIN32_API BOOL WINAPI DeleteMetaFile(HMETAFILE hmf);

/* Stand-in only: the metafile handles alive (made and not yet deleted). */
VSTWIN32_API int vstwin32_metafiles_vivos(void);

#ifdef __cplusplus
}
#endif

#endif
