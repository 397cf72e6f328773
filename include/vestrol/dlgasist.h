/* Wizards: a dialog over the pages of a panel laid out in layers
 * (dispcapa.h), with Previous ("Ant") and Next ("Sig") buttons in a box
 * "Ant/Sig", and Cancel ("okcan_can") and Finish ("okcan_ok") or, with
 * soloSalir, one Exit button ("okcan_can").
 *
 * A page is available while its component is enabled (comp_setActivo):
 * Previous and Next go to the nearest enabled page before or after the shown
 * one, and are disabled when there is none. The shown page must be enabled.
 * A data change that reaches the pages panel (such as a control whose action
 * enables or disables a page) refreshes the buttons at once.
 *
 * Each move validates the shown page (backwards only with
 * validarAlRetroceder; a refusal stays on the page), then takes every bound
 * value of the whole dialog over into the host's variables, then moves.
 * Cancel does not roll those values back: Cancel, Exit before the last page,
 * the close box and Escape close the wizard without finishing, as not
 * accepted, with the host's variables as the moves left them. Finish (and
 * Exit on the last page) finishes with acceptance: every field validates, a
 * refusal keeps the wizard on the same page. With terminarSoloAlFinal,
 * Finish is enabled only while no enabled page follows the shown one.
 *
 * callbackCambioPagina (taken over; may be NULL) is a callback object called
 * as void f(void *bloque, ublong *indice) with the target page of each move;
 * it may change the index. An index out of range, or of a disabled page,
 * keeps the target the move chose. A page whose component text is not blank
 * gives the dialog its title while shown; otherwise the wizard's titulo.
 * With a side panel laid out in layers, the side panel shows the layer of
 * the page's index too. */
#ifndef VESTROL_DLGASIST_H
#define VESTROL_DLGASIST_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef struct callback_t callback_t;

/* Wraps the wizard's content (the side panel and the pages): called with the
 * name "dlgokcan_panel_asis_y_comun", the content and the caller's datum;
 * answers the panel that the dialog shows (the content or one holding it). */
typedef Panel_t *(*dlgokcan_funcionPanelAsistente_t)(const char *nombre, Panel_t *panel, void *dato);

/* Built, not open, with the wait cursor raised until it is first shown or
 * destroyed; run with dlgokcan_mostrarAceptado and destroy with
 * dialogo_destruye. dlg_padre and panelLateral are required. funcionPanel is
 * called only when datoPanel is given too. soloSalir makes Escape not cancel.
 * imagen (may be NULL; taken over) is the background, on the left with
 * ladoImagen CIERTO; ajustarAImagen sizes the dialog's top panel to the image. */
VESTROL_API Dialogo_t *dlgokcan_creaAsistenteCompleto(const char *id, Dialogo_t *dlg_padre, const wchar_t *titulo,
                                                      Panel_t *panelPaginas, Panel_t *panelLateral, void *datoPanel,
                                                      dlgokcan_funcionPanelAsistente_t funcionPanel,
                                                      UBBOOL soloSalir, UBBOOL validarAlRetroceder,
                                                      UBBOOL terminarSoloAlFinal, callback_t *callbackCambioPagina,
                                                      UBBOOL redimensionable, UBBOOL escapeCancela, Imagen_t *imagen,
                                                      UBBOOL ladoImagen, UBBOOL ajustarAImagen);
/* Builds without an image, runs modal, destroys; answers "dlgokcan_aceptado". */
VESTROL_API UBBOOL dlgokcan_lanzaAsistenteCompleto_u(const char *id, Dialogo_t *dlg_padre, const wchar_t *titulo,
                                                     Panel_t *panelPaginas, Panel_t *panelLateral,
                                                     void *datoPanel, dlgokcan_funcionPanelAsistente_t funcionPanel,
                                                     UBBOOL soloSalir, UBBOOL validarAlRetroceder,
                                                     UBBOOL terminarSoloAlFinal,
                                                     callback_t *callbackCambioPagina, UBBOOL redimensionable,
                                                     UBBOOL escapeCancela);

/* Only the Previous/Next box, for a wizard whose dialog the caller builds:
 * no Finish button and no titles. The button states hold at once (Next the
 * default button when a next page exists). panelLateral may be NULL. */
VESTROL_API Panel_t *dlgokcan_panel_solo_botones_anterior_siguiente_asistente(Panel_t *panelPaginas,
                                                                              Panel_t *panelLateral,
                                                                              UBBOOL validarAlRetroceder,
                                                                              UBBOOL terminarSoloAlFinal,
                                                                              callback_t *callbackCambioPagina);

UB_END_C

#endif
