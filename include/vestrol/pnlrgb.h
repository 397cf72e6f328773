/* The RGB colour chooser: a panel for an OK/Cancel dialog with the 16 basic
 * colours, 8 greys, the 240 colour-index colours 10 to 249 and a view of the
 * chosen colour on white, black and grey with its nearest colour index, plus
 * a button to the native colour dialog. Colours are 0x00BBGGRR (red in the
 * low byte). The caller's variable receives the chosen colour only when the
 * dialog's data are accepted.
 *
 * The colour index: numbers 1 to 255 with their fixed RGB values (1 to 9 the
 * named colours, 10 to 249 24 hues in steps of 15 degrees with five
 * brightnesses at full and half saturation, 250 to 255 greys). */
#ifndef VESTROL_PNLRGB_H
#define VESTROL_PNLRGB_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

/* The full panel "colores_RGB", starting from *rgb (required). */
VESTROL_API Panel_t *pnlrgb_seleccionaColorRGB(ubulong *rgb);
/* The small panel with the basic colours and the chosen-colour view only. */
VESTROL_API Panel_t *pnlrgb_seleccionaColoresBasicosRGB(ubulong *rgb);
/* The native colour dialog over dialogo: 1 when a colour was chosen (and
 * written into *rgb), 0 otherwise (*rgb untouched). */
VESTROL_API int pnlrgb_lanzaPanelSeleccionaColorRGB_Win(Dialogo_t *dialogo, ubulong *rgb);

/* RGB of colour index 1 to 255 (any other number is an internal error). */
VESTROL_API ubulong idcolor_dame_RGB_de_indice_color_autocad(unsigned char indice);
/* The colour index 1 to 255 nearest to an RGB colour (squared distance of
 * the channels; the lowest index among equals). */
VESTROL_API unsigned char idcolor_color_paleta_autocad(ubulong rgb);

UB_END_C

#endif
