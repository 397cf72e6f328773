/* Shared steps of the OK/Cancel dialogs, for the builders of dialogs/. */
#pragma once

#include <vestrol/vstbase.h>

/* "dlgokcan_aceptado" takes "dlgokcan_solo_aceptar"; "dlgokcan_aceptado_1" becomes FALSO. */
void dlgokcan_reiniciaAceptado(Dialogo_t *dialogo);

/* Whether a content of minimum size (ancho, alto) needs the scrolling
 * wrapper on a desktop of (anchoEscritorio, altoEscritorio). */
UBBOOL dlgokcan_necesitaScroll(ubulong ancho, ubulong alto, ubulong numFilas, UBBOOL conScroll,
                               ubulong anchoEscritorio, ubulong altoEscritorio);

/* Lays the dialog out: the top panel "dlgokcan" with the content (wrapped to
 * scroll when it does not fit the desktop) and the button strip of the layout
 * kind (panel_botones NULL for kind 4); the dialog takes both panels over. */
void dlgokcan_disponDialogo(Dialogo_t *dialogo, ubulong tipo, Panel_t *panel, Panel_t *panel_botones,
                            ubulong numFilas, UBBOOL conScroll, UBBOOL escapeCancela);
