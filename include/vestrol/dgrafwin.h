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

/* Hands the device (one without a window) to the OpenGL output companion:
 * its DC and background colour with the two values of the caller. Answers
 * what the companion answers. */
VESTROL_API UBBOOL dgrafwin_abre_salida_opengl_para_dispositivo(DatosGraficos_t *graf, void *valor_1, void *valor_2);

/* ---- Metafile devices ----
 * A device that records into an enhanced or a Windows metafile in memory,
 * clipped to (0, 0, ancho, alto) or to the rectangle given; background
 * 0xFFFFFF. NULL when the system cannot make the metafile. Each device is
 * closed exactly once by one of the closers below, which clear *graf (an
 * empty *graf closes to nothing). */
VESTROL_API DatosGraficos_t *dgrafwin_abreEnhMetaFile(ublong ancho, ublong alto);
VESTROL_API DatosGraficos_t *dgrafwin_abreEnhMetaFile_con_rectangulo_cliping(ublong x1, ublong y1, ublong x2, ublong y2);
VESTROL_API DatosGraficos_t *dgrafwin_abreWinMetaFile(ublong ancho, ublong alto);

/* An image of the enhanced recording; the metafile itself is deleted. */
VESTROL_API Imagen_t *dgrafwin_cierraEnhMetaFile(DatosGraficos_t **graf);
/* An image of the Windows recording; the metafile itself is deleted. */
VESTROL_API Imagen_t *dgrafwin_cierraWinMetaFile(DatosGraficos_t **graf);
/* The enhanced metafile (HENHMETAFILE), which the caller deletes. */
VESTROL_API void *dgrafwin_cierraYDameEnhMetaFile(DatosGraficos_t **graf);
/* Discards the recording, of either kind. */
VESTROL_API void dgrafwin_destruyeMetaFile(DatosGraficos_t **graf);

/* The DC every operation of a GDI device draws on (HDC). */
VESTROL_API void *dgrafwin_HDC(DatosGraficos_t *graf);

/* The caller's y axis runs upward. */
VESTROL_API void dgrafwin_setOrgCoordAbajoIzda(DatosGraficos_t *graf, UBBOOL abajo_izda);

/* ---- Text ---- */

/* Renderers of text. */
#define DGRAFWIN_RENDERIZADOR_GDI 0
#define DGRAFWIN_RENDERIZADOR_GDIPLUS 1
#define DGRAFWIN_RENDERIZADOR_UNISCRIBE 2

/* Bits of the text style word (setEstiloTexto) given to the text fonts. */
#define DGRAFWIN_ESTILO_TEXTO_NEGRITA 0x1u
#define DGRAFWIN_ESTILO_TEXTO_CURSIVA 0x2u
#define DGRAFWIN_ESTILO_TEXTO_SUBRAYADO 0x4u
#define DGRAFWIN_ESTILO_TEXTO_TACHADO 0x8u

/* The renderer of every later text operation of any GDI device; the present
 * one is written to *anterior when given. An unknown renderer is an internal
 * error here, and the choice stays as it was. Answers the new renderer. */
VESTROL_API ubulong dgrafwin_set_renderizador_textos(ubulong renderizador, ubulong *anterior);

/* The quality handed to the GDI+ renderer when text is turned into
 * polygons (initially 1); the same protocol. */
VESTROL_API ubulong dgrafwin_set_calidad_silueta_textos_gdiplus(ubulong calidad, ubulong *anterior);

/* The width of the characters inicio to fin (both included) of texto in the
 * family (NULL: the default one) at the character height alto, measured on
 * hdc with the present renderer. valor2 is not read. A piece past the end
 * of the text is cut at its end. */
VESTROL_API void dgrafwin_calcula_longitudTrozoTexto(
        void *hdc, UBBOOL origen_abajo_izda, const wchar_t *texto, unsigned short inicio, unsigned short fin,
        ublong alto, ublong valor2, unsigned short estilo_texto, const wchar_t *familia, ubulong *longitud);

UB_END_C

#endif
