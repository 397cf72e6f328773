/* Shared steps of the OK/Cancel dialogs, for the builders of dialogs/. */
#pragma once

#include <vestrol/vstbase.h>
#include <vestrol/dlgokcan.h>

/* The builder behind every OK/Cancel dialog (exported for the tests): built, not open. The dialog
 * takes the panels over. NULL captions give "Aceptar" and "Cancelar". A check
 * box (save kinds 1 to 3) needs both buttons; at least one button or an extra
 * panel is needed for the layouts with a row. grabarOpciones, when given,
 * holds the box's initial state and receives its state on every close. */
Dialogo_t *i_dlgokcan_crea(const char *id, Dialogo_t *padre, ubulong tipo, const wchar_t *titulo,
                                       Panel_t *panel, Panel_t *panelBotonExtra, UBBOOL botonDeAceptar,
                                       const wchar_t *textoAceptar, UBBOOL botonDeCancelar, const wchar_t *textoCancelar,
                                       UBBOOL redimensionable, UBBOOL mantenerPosicion, ubulong tipoGrabarOpciones,
                                       UBBOOL *grabarOpciones, UBBOOL conScroll, UBBOOL escapeCancela);
/* The same with an 8-bit title and the default captions. */
Dialogo_t *i_dlgokcan_creaAnsi(const char *id, Dialogo_t *padre, ubulong tipo, const char *titulo,
                                           Panel_t *panel, Panel_t *panelBotonExtra, UBBOOL botonDeAceptar,
                                           UBBOOL botonDeCancelar, UBBOOL redimensionable, UBBOOL mantenerPosicion,
                                           ubulong tipoGrabarOpciones, UBBOOL *grabarOpciones, UBBOOL conScroll,
                                           UBBOOL escapeCancela);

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
/* The same with a background image for "dlgokcan" (NULL for none; taken
 * over): inner margins 10 and 150 pixels, the wide one on the side away from
 * ladoImagen CIERTO's, 5 above; the content turns transparent; with
 * ajustarAImagen the panel takes the image's size. */
void dlgokcan_disponDialogoConImagen(Dialogo_t *dialogo, ubulong tipo, Panel_t *panel, Panel_t *panel_botones,
                                     ubulong numFilas, UBBOOL conScroll, Imagen_t *imagen, UBBOOL ladoImagen,
                                     UBBOOL ajustarAImagen, UBBOOL escapeCancela);

/* Raises the wait cursor and hangs its lowering on the dialog: the first
 * show (dlgokcan_mostrar) or the dialog's destruction lowers it. */
void dlgokcan_subeReloj(Dialogo_t *dialogo);
/* Installs the closing step without a save-as-default box. */
void dlgokcan_instalaCierre(Dialogo_t *dialogo);
/* New action receivers of the Accept and Cancel buttons (no datum). */
ReceptorAccion_t *dlgokcan_creaReceptorAceptar(void);
ReceptorAccion_t *dlgokcan_creaReceptorCancelar(void);
/* The dialog's accept button ("okcan_ok"), or NULL when it has none. */
Componente_t *dlgokcan_botonAceptar(Dialogo_t *dialogo);
