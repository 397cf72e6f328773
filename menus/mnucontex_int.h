/* Context menus: the launch shared by context menus and drop-downs. */
#ifndef VESTROL_MENUS_MNUCONTEX_INT_H
#define VESTROL_MENUS_MNUCONTEX_INT_H

#include <vestrol/mnucontex.h>
#include <vestrol/toolbar.h>

/* Builds the native menu of the tree's visible children for the dialog
 * (es_desplegable CIERTO for a toolbar button's drop-down) and runs it at the
 * screen point; returns what the native launch returned. */
void *mnucontex_lanza(ArbolMenu_t *arbmenu, ublong x, ublong y, UBBOOL es_desplegable, Dialogo_t *dialogo);

/* Runs a drop-down button's tree (the button must be a drop-down) as a
 * drop-down menu at the screen point, for the root dialog of the dialog that
 * holds the button (none when the button is in no dialog). */
void *mnucontex_lanza_desplegable_boton(TbBoton_t *boton, ublong x, ublong y);

#endif
