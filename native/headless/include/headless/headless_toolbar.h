/* The headless layer's toolbars: the toolbar kind's own table
 * (toolbar_creaImpl), slot 0 journaled as "toolbar_anadeBoton" (the button's
 * component) with the toolbar's component, slot 1 as
 * "toolbar_getCoordenadasBoton" (the rectangle answered) with the button's
 * component; a toolbar's window, when built, journals "toolbar_creada" with
 * the number of buttons it found. A button's screen rectangle is the one set
 * below, else the toolbar's screen origin (headless_establece_origen_pantalla,
 * else its position) plus the button's position, with the button's size.
 * And a scripted press of a button by the user. */
#ifndef HEADLESS_HEADLESS_TOOLBAR_H
#define HEADLESS_HEADLESS_TOOLBAR_H

#include <headless/headless.h>

UB_BEGIN_C

/* The screen rectangle slot 1 answers for the button, kept until the next
 * call for it; a later component at the same address with another unique id
 * does not see it. */
HEADLESS_API void headless_toolbar_establece_rectangulo(const Componente_t *boton, ublong x, ublong y,
                                                        ubulong ancho, ubulong alto);

/* The user clicks the toolbar button: as the native toolbar does, the
 * library is told (tbboton_hacerClick). Journaled as "toolbar_pulsa". */
HEADLESS_API void headless_toolbar_pulsa(Componente_t *boton);

UB_END_C

#endif
