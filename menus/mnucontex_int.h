/* Context menus: the launch shared by context menus and drop-downs. */
#ifndef VESTROL_MENUS_MNUCONTEX_INT_H
#define VESTROL_MENUS_MNUCONTEX_INT_H

#include <vestrol/mnucontex.h>

/* Builds the native menu of the tree's visible children for the dialog
 * (es_desplegable CIERTO for a toolbar button's drop-down) and runs it at the
 * screen point; returns what the native launch returned. */
void *mnucontex_lanza(ArbolMenu_t *arbmenu, ublong x, ublong y, UBBOOL es_desplegable, Dialogo_t *dialogo);

#endif
