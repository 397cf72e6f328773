/* GDI+ renderer of the GDI device: a context made for one device context,
 * through which text is measured, drawn rotated and turned into outline
 * polygons with the font selected into that device context, and figures are
 * filled with transparency or gradients. Interface thread only. */
#ifndef VESTROL_GRAPHICS_DGRAFGDIPLUS_H
#define VESTROL_GRAPHICS_DGRAFGDIPLUS_H

#include <companions/arr.h>
#include <companions/ubbase.h>

#include <vestrol/dgrafgdiplus.h>

#include <windows.h>


dgrafgdiplus_t *dgrafgdiplus_crea(HDC hdc);
void dgrafgdiplus_destruye(dgrafgdiplus_t **contexto);

/* The extent of the first n characters in the font of the context's DC. */
UBBOOL dgrafgdiplus_dimensiones_texto_renderizado_con_gdiplus_con_font_hdc(
        dgrafgdiplus_t *contexto, const wchar_t *texto, ubulong n, float *ancho, float *alto);

/* Draws the first n characters with the font of the context's DC turned by
 * grados about (x, y), which is the top-left corner of the unturned text;
 * colour and background mode are the DC's. The turn is counter-clockwise on
 * the screen for a y-down DC; on a y-up DC (origen_abajo_izda) it is
 * clockwise in its logical units, which is counter-clockwise on the screen
 * for 360 - grados. */
UBBOOL dgrafgdiplus_dibuja_texto_renderizado_con_gdiplus_con_font_hdc(
        dgrafgdiplus_t *contexto, ublong x, ublong y, float grados, UBBOOL origen_abajo_izda, const wchar_t *texto,
        ubulong n);

/* The outlines of the text in the font of the context's DC, its top-left
 * corner at (x, y) (y down). calidad (at least 1) is the number of straight
 * pieces each curve of a glyph is cut into; where GDI+ gives the outlines
 * (Windows), the curves are flattened to within 1 / (4 * calidad) of a
 * pixel instead. NULL when the DC has no outlines to give. */
dgrafgdiplus_poligonos_t *dgrafgdiplus_poligonos_texto_con_font_hdc(
        dgrafgdiplus_t *contexto, double x, double y, const wchar_t *texto, ubulong calidad);


/* Fills and lines blended onto the DC's pixels (read back and written with
 * BitBlt, so the DC's clip holds). Coordinates are the DC's logical units,
 * taken as pixels; colours are 0x00BBGGRR; alfa 0 (transparent) to 255. A
 * pixel is covered when its centre lies inside the figure. Areas are the
 * union of the contours (non-zero rule) less the union of the holes; the
 * contours are ArrLong pairs in pointer arrays; holes may be NULL. */

/* A line of the pen width (at least 1) whose colour runs from color1 at
 * (x1, y1) to color2 at (x2, y2). */
void dgrafgdiplus_dibuja_linea_con_gradiente(
        dgrafgdiplus_t *contexto, ublong x1, ublong y1, ubulong color1, ublong x2, ublong y2, ubulong color2,
        ubulong ancho_pluma);

/* The ellipse inscribed in the box of corner (x, y) and size ancho x alto. */
void dgrafgdiplus_dibuja_elipse_relleno(
        dgrafgdiplus_t *contexto, ublong x, ublong y, ublong ancho, ublong alto, unsigned char rojo,
        unsigned char verde, unsigned char azul, ublong alfa);

void dgrafgdiplus_dibuja_region_con_transparencia(
        dgrafgdiplus_t *contexto, const ArrPuntero *contornos_x, const ArrPuntero *contornos_y,
        const ArrPuntero *huecos_x, const ArrPuntero *huecos_y, unsigned char rojo, unsigned char verde,
        unsigned char azul, ublong alfa);

/* A linear gradient along the line from the start to the end point: before
 * the start the first colour, past the end the last; colours (0x00BBGGRR)
 * at their positions (0 to 1, ascending) and blended linearly between. Every
 * kind of gradient is drawn so. */
void dgrafgdiplus_dibuja_region_con_gradiente(
        dgrafgdiplus_t *contexto, const ArrPuntero *contornos_x, const ArrPuntero *contornos_y,
        const ArrPuntero *huecos_x, const ArrPuntero *huecos_y, ubulong tipo_gradiente, ublong x_inicio,
        ublong y_inicio, ublong x_fin, ublong y_fin, const ArrULong *colores, const ArrDouble *posiciones);

#endif
