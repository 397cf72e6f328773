/* What the theme asks of the colour settings. The colour settings come later. */
#ifndef VESTROL_DIALOGS_PNLCOLOR_H
#define VESTROL_DIALOGS_PNLCOLOR_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

/* Colour id of the drawing-area (GDI) background in the saved colour
 * settings: 0 (black), 7 (grey) or 15 (white). */
unsigned char pnlcolor_id_color_fondo_configuracion_gdi(void);

UB_END_C

#endif
