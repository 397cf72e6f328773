/* GDI graphics device: the graphics device (datgraf.h) drawn with Windows GDI
 * on a window, on a device context given by the caller, on a paint request
 * or on a memory bitmap. The native window layer hands these constructors to
 * the toolkit as its device constructors.
 *
 * Window handles (HWND) and device contexts (HDC) are passed as opaque
 * pointers and rectangles as RECT, so this header needs no windows.h.
 * Colours are 0x00BBGGRR.
 *
 * Destruction: datgraf_destruye for every device; dgrafwin_endPaint ends a
 * paint device (exactly once per dgrafwin_beginPaint). dgrafwin_destruyeConDC
 * also destroys any device. */
#ifndef VESTROL_DGRAFWIN_H
#define VESTROL_DGRAFWIN_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

struct tagRECT;

/* A device on the window's own DC (GetDC), released with the device. */
VESTROL_API DatosGraficos_t *dgrafwin_crea(void *hwnd, ubulong color_fondo);

/* A device on the caller's DC (not owned); hwnd may be NULL; a clip
 * rectangle, when given, is copied and limits drawing and the visible area.
 * Background 0xFFFFFF. */
VESTROL_API DatosGraficos_t *dgrafwin_creaConDC(void *hwnd, void *hdc, const struct tagRECT *rect);
VESTROL_API void dgrafwin_destruyeConDC(DatosGraficos_t **graf);

/* A device on the DC of BeginPaint(hwnd); dgrafwin_endPaint ends the paint
 * and destroys the device. */
VESTROL_API DatosGraficos_t *dgrafwin_beginPaint(void *hwnd, ubulong color_fondo);
VESTROL_API void dgrafwin_endPaint(DatosGraficos_t **graf);

/* A device on a memory bitmap of ancho x alto that starts white, owned by
 * the device. The _ex form may mirror the x and y axes and use a 32-bit
 * bitmap whose alpha the device keeps (fully transparent at start). */
VESTROL_API DatosGraficos_t *dgrafwin_crea_temporal(ubulong ancho, ubulong alto);
VESTROL_API DatosGraficos_t *dgrafwin_crea_temporal_ex(
        ubulong ancho, ubulong alto, UBBOOL espejo_x, UBBOOL espejo_y, UBBOOL con_canal_alfa);

/* A device on a 32-bit memory bitmap of the window's outer size, erased in
 * the background colour, for output drawn over the window. */
VESTROL_API DatosGraficos_t *dgrafwin_crea_overlay_opengl(void *hwnd, ubulong color_fondo);

/* The DC every operation of a GDI device draws on (HDC). */
VESTROL_API void *dgrafwin_HDC(DatosGraficos_t *graf);

/* The caller's y axis runs upward. */
VESTROL_API void dgrafwin_setOrgCoordAbajoIzda(DatosGraficos_t *graf, UBBOOL abajo_izda);

UB_END_C

#endif
