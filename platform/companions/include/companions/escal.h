/* View scales: a window in metres shown on a rectangle of pixels.
 *
 * One factor, metres per pixel, serves both axes: the window is grown about
 * its centre along one axis until it has the rectangle's proportions, so the
 * window a scale answers (escal_getRectVentana) may be wider or taller than
 * the one it was given. Pixel x grows with metric x and pixel y with metric y
 * from the rectangle's corner (x, y); a caller that shows y upwards mirrors
 * the rows itself.
 *
 * Sessions: escal_establece_funciones_sesiones hands this library two
 * functions; every scale made afterwards (created, copied or read) is given
 * to the first when it is made and to the second when it is destroyed, the
 * second being the one that was in force when it was made.
 *
 * Stored form (escal_graba, escal_lee): version (uchar 0), the window given
 * (xmin, ymin, xmax, ymax as doubles), the rectangle (x, y as long, width and
 * height as ulong). A stored scale is outside input: escal_lee refuses a
 * window that escal_ventana_valida refuses, or a rectangle escal_rectangulo_valido
 * refuses. */
#ifndef COMPANIONS_ESCAL_H
#define COMPANIONS_ESCAL_H

#include <companions/ubbase.h>
#include <companions/ubixsave.h>

UB_BEGIN_C

typedef struct escal_t escal_t;

/* Bounds of a scale: coordinates in metres within +-ESCAL_MAX_METROS, the
 * rectangle's corner within +-ESCAL_MAX_PIXELS and its sides from 1 to
 * ESCAL_MAX_PIXELS. */
#define ESCAL_MAX_METROS 1e15
#define ESCAL_MAX_PIXELS 1048576

typedef void (*escal_FPtr_sesion)(void *escala);

/* CIERTO for finite coordinates within the bounds with xmin < xmax and
 * ymin < ymax. */
UBCOMP_API UBBOOL escal_ventana_valida(double xmin, double ymin, double xmax, double ymax);
UBCOMP_API UBBOOL escal_rectangulo_valido(ublong x, ublong y, ubulong ancho, ubulong alto);

/* The window (xmin, ymin)-(xmax, ymax) on the rectangle of ancho by alto
 * pixels at (x, y). Both must be valid (internal error otherwise). */
UBCOMP_API escal_t *escal_crea(double xmin, double ymin, double xmax, double ymax, ublong x, ublong y,
                               ubulong ancho, ubulong alto);
UBCOMP_API escal_t *escal_copia(const escal_t *escala);
/* Frees the scale and clears the pointer. */
UBCOMP_API void escal_destruye(escal_t **escala);

/* Shows another window (it must be valid) on the same rectangle. */
UBCOMP_API void escal_cambVent(escal_t *escala, double xmin, double ymin, double xmax, double ymax);

/* The window shown, grown to the rectangle's proportions. */
UBCOMP_API void escal_getRectVentana(const escal_t *escala, double *xmin, double *ymin, double *xmax, double *ymax);
/* The five values of the window shown: its corner xmin and ymin in metres, the
 * rectangle's width and height in pixels, and metres per pixel. */
UBCOMP_API void escal_getDatosVentana(const escal_t *escala, double *xmin, double *ymin, double *ancho_pixels,
                                      double *alto_pixels, double *metros_por_pixel);
/* A distance of that many pixels in metres. */
UBCOMP_API double escal_pixelsAMetros(const escal_t *escala, double pixels);
/* The pixel of a point in metres, rounded to the nearest and saturated to
 * the 32-bit range. */
UBCOMP_API void escal_metrosAPixelsPunto(const escal_t *escala, double x, double y, ublong *xp, ublong *yp);

/* The two functions told of every scale made and destroyed (either NULL:
 * none from now on). */
UBCOMP_API void escal_establece_funciones_sesiones(escal_FPtr_sesion apila, escal_FPtr_sesion desapila);

UBCOMP_API void escal_graba(const escal_t *escala, ubixsave_t *ubixsave);
/* A new scale, or NULL when the stored one is damaged, cut short or out of
 * bounds (nothing is left allocated). */
UBCOMP_API escal_t *escal_lee(ubixsave_t *ubixsave);

UB_END_C

#endif
