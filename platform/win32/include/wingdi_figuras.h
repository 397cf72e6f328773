/* Figures, regions, paths and world transforms of the Linux Win32 stand-in
 * (included by windows.h). */
#ifndef VSTWIN32_WINGDI_FIGURAS_H
#define VSTWIN32_WINGDI_FIGURAS_H

#ifdef __cplusplus
extern "C" {
#endif

/* Declares the GDI calls that build shapes and turn them into pixels or clips. A shape is either
   an HRGN, created, combined and then painted or selected as the clip, or a path that a context
   records between BeginPath and EndPath and that is then filled, stroked, read or made the clip.
   Fill mode, graphics mode and world transform are state of the HDC, so they must be set before
   the calls that depend on them. The basic types come from windows.h, which includes this header
   after defining them. */
typedef struct vstwin32_hrgn_s *HRGN;

/* Region objects and their combinations. */
#define OBJ_REGION 8
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
/* Order matters here: the first region less the second. */
#define RGN_DIFF 4
#define RGN_COPY 5

/* Polygon fill modes. */
#define ALTERNATE 1
#define WINDING 2

/* Graphics modes and world transforms. */
#define GM_COMPATIBLE 1
#define GM_ADVANCED 2
#define MWT_IDENTITY 1
#define MWT_LEFTMULTIPLY 2
#define MWT_RIGHTMULTIPLY 3

/* Maps x' = x*eM11 + y*eM21 + eDx and y' = x*eM12 + y*eM22 + eDy; with eM11 = eM22 = 2, eDx = 5
   and the rest 0, (3, 4) becomes (11, 8). */
typedef struct tagXFORM {
    FLOAT eM11;
    FLOAT eM12;
    FLOAT eM21;
    FLOAT eM22;
    FLOAT eDx;
    FLOAT eDy;
} XFORM, *PXFORM, *LPXFORM;

/* Path point types. */
#define PT_CLOSEFIGURE 0x01
#define PT_LINETO 0x02
#define PT_BEZIERTO 0x04
/* Equals PT_LINETO | PT_BEZIERTO, so mask off PT_CLOSEFIGURE and compare for equality: a bit test
   for a line would also match a move. */
#define PT_MOVETO 0x06

/* Gradient fills. */
typedef WORD COLOR16;
/* Channels are 16 bits wide: an 8-bit value goes in the high byte, so 0xFF becomes 0xFF00. */
typedef struct _TRIVERTEX {
    LONG x;
    LONG y;
    COLOR16 Red;
    COLOR16 Green;
    COLOR16 Blue;
    COLOR16 Alpha;
} TRIVERTEX, *PTRIVERTEX;
typedef struct _GRADIENT_TRIANGLE {
    ULONG Vertex1;
    ULONG Vertex2;
    ULONG Vertex3;
} GRADIENT_TRIANGLE, *PGRADIENT_TRIANGLE;
typedef struct _GRADIENT_RECT {
    ULONG UpperLeft;
    ULONG LowerRight;
} GRADIENT_RECT, *PGRADIENT_RECT;
#define GRADIENT_FILL_RECT_H 0x00
#define GRADIENT_FILL_RECT_V 0x01
#define GRADIENT_FILL_TRIANGLE 0x02

/* Regions. */
VSTWIN32_API HRGN WINAPI CreateRectRgn(int x1, int y1, int x2, int y2);
VSTWIN32_API HRGN WINAPI CreatePolygonRgn(const POINT *pptl, int cPoint, int iMode);
/* The polygons' points lie one after another in pptl; pc holds the count of each, so {3, 4} reads
   seven points. */
VSTWIN32_API HRGN WINAPI CreatePolyPolygonRgn(const POINT *pptl, const INT *pc, int cPoly, int iMode);
VSTWIN32_API int WINAPI CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode);
VSTWIN32_API int WINAPI GetRgnBox(HRGN hrgn, LPRECT lprc);
VSTWIN32_API BOOL WINAPI PtInRegion(HRGN hrgn, int x, int y);
VSTWIN32_API BOOL WINAPI PaintRgn(HDC hdc, HRGN hrgn);
VSTWIN32_API BOOL WINAPI FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr);
VSTWIN32_API BOOL WINAPI FrameRgn(HDC hdc, HRGN hrgn, HBRUSH hbr, int w, int h);

/* Clipping by regions. */
VSTWIN32_API int WINAPI SelectClipRgn(HDC hdc, HRGN hrgn);
VSTWIN32_API int WINAPI ExtSelectClipRgn(HDC hdc, HRGN hrgn, int mode);
/* Answers 1, 0 for no clip region or -1 on error, not a region kind. */
VSTWIN32_API int WINAPI GetClipRgn(HDC hdc, HRGN hrgn);

/* Figures. */
VSTWIN32_API int WINAPI SetPolyFillMode(HDC hdc, int mode);
VSTWIN32_API int WINAPI GetPolyFillMode(HDC hdc);
VSTWIN32_API BOOL WINAPI Polygon(HDC hdc, const POINT *apt, int cpt);
VSTWIN32_API BOOL WINAPI Polyline(HDC hdc, const POINT *apt, int cpt);
VSTWIN32_API BOOL WINAPI PolyPolygon(HDC hdc, const POINT *apt, const INT *asz, int csz);
VSTWIN32_API BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom);
VSTWIN32_API BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom);
VSTWIN32_API BOOL WINAPI Arc(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
VSTWIN32_API BOOL WINAPI Pie(HDC hdc, int left, int top, int right, int bottom, int xr1, int yr1, int xr2, int yr2);
VSTWIN32_API BOOL WINAPI GradientFill(HDC hdc, PTRIVERTEX pVertex, ULONG nVertex, void *pMesh, ULONG nMesh,
                                      ULONG ulMode);

/* Paths. */
VSTWIN32_API BOOL WINAPI BeginPath(HDC hdc);
VSTWIN32_API BOOL WINAPI EndPath(HDC hdc);
VSTWIN32_API BOOL WINAPI AbortPath(HDC hdc);
VSTWIN32_API BOOL WINAPI CloseFigure(HDC hdc);
VSTWIN32_API BOOL WINAPI FillPath(HDC hdc);
VSTWIN32_API BOOL WINAPI StrokePath(HDC hdc);
VSTWIN32_API BOOL WINAPI StrokeAndFillPath(HDC hdc);
VSTWIN32_API BOOL WINAPI FlattenPath(HDC hdc);
VSTWIN32_API BOOL WINAPI SelectClipPath(HDC hdc, int mode);
VSTWIN32_API int WINAPI GetPath(HDC hdc, LPPOINT apt, BYTE *aj, int cpt);
/* Starts at the current position, so cpt is a multiple of three: two controls and an end per
   curve. */
VSTWIN32_API BOOL WINAPI PolyBezierTo(HDC hdc, const POINT *apt, DWORD cpt);
VSTWIN32_API BOOL WINAPI PolyDraw(HDC hdc, const POINT *apt, const BYTE *aj, int cpt);

/* World transforms. */
VSTWIN32_API int WINAPI SetGraphicsMode(HDC hdc, int iMode);
VSTWIN32_API int WINAPI GetGraphicsMode(HDC hdc);
/* Needs GM_ADVANCED set first. */
VSTWIN32_API BOOL WINAPI SetWorldTransform(HDC hdc, const XFORM *lpxf);
VSTWIN32_API BOOL WINAPI GetWorldTransform(HDC hdc, LPXFORM lpxf);
VSTWIN32_API BOOL WINAPI ModifyWorldTransform(HDC hdc, const XFORM *lpxf, DWORD mode);

#ifdef __cplusplus
}
#endif

#endif
