/* Image areas and background images.
 *
 * An image area is a drawing area showing one image: at its own size, scaled
 * into the area, or filling it. A background image fills any component or
 * panel behind its children (scaled, with alignment). Either way the image
 * is the component's icon (taken over from the caller) and is drawn by a
 * paint receiver that replaces the component's own; changing the icon and
 * redrawing changes the picture.
 *
 * Icons, cursors and metafiles, and images with a transparent colour, take
 * away a drawing area's own background so that what lies behind shows
 * through. A size given for a resizable area, or for an area without an
 * image, must be above 2 pixels in both directions; resizable areas have a
 * minimum of 60 x 60. */
#ifndef VESTROL_AREAIMG_H
#define VESTROL_AREAIMG_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

#define AREAIMG_MINIMO_REDIMENSIONABLE 60

/* At the image's size, not scaled. */
VESTROL_API Componente_t *areaimg_crea(const char *id, Imagen_t *imagen);
/* At the given size (any), scaled keeping proportions; imagen may be NULL. */
VESTROL_API Componente_t *areaimg_creaConTamanyo(const char *id, Imagen_t *imagen, ubulong ancho, ubulong alto);
/* Resizable, scaled, keeping proportions when asked. */
VESTROL_API Componente_t *areaimg_creaRedimensionable(const char *id, Imagen_t *imagen, UBBOOL proporciones,
                                                      ubulong ancho, ubulong alto);
/* Holding children at world coordinates; resizable ones are scaled and have
 * the given size, the others the image's; rellenar fills the area. */
VESTROL_API Componente_t *areaimg_creaConDisposicion(const char *id, Imagen_t *imagen, UBBOOL redimensionable,
                                                     ubulong ancho, ubulong alto, UBBOOL rellenar);
/* Without an image and without a background of its own. */
VESTROL_API Componente_t *areaimg_crea_con_borrado_de_fondo(const char *id, UBBOOL redimensionable, ubulong ancho,
                                                            ubulong alto);

/* Background images filling the target behind its children. */
VESTROL_API void areaimg_pon_imagen_de_fondo_a_componente(Componente_t *comp, Imagen_t *imagen);
VESTROL_API void areaimg_pon_imagen_de_fondo_a_panel(Panel_t *panel, Imagen_t *imagen);
VESTROL_API void areaimg_imagen_de_fondo_a_panel_alineada_arriba(Panel_t *panel, Imagen_t *imagen);
VESTROL_API void areaimg_imagen_de_fondo_alineada_arriba_derecha(Panel_t *panel, Imagen_t *imagen);
/* At the image's own size, not filling. */
VESTROL_API void areaimg_pon_imagen_de_fondo_a_panel_sin_escalar(Panel_t *panel, Imagen_t *imagen);

/* The image (taken over) becomes the component's icon; the component is redrawn. */
VESTROL_API void areaimg_cambiaImagen(Componente_t *areaimg, Imagen_t *imagen);

UB_END_C

#endif
