/* OK/Cancel dialogs: a modal (or modeless) dialog around the caller's content
 * panel, with an Accept/Cancel row, that answers whether the user accepted
 * and whether a bound value changed. On acceptance every bound value has
 * already been copied into the caller's variables; on Cancel nothing is.
 *
 * The result travels in dialog flags (dialogo_getFlag):
 *   "dlgokcan_aceptado"     the dialog is being, or was, closed as accepted;
 *   "dlgokcan_hayCambios"   after a successful close: the accepted data
 *                           changed at least one bound value;
 *   "dlgokcan_solo_aceptar" an Accept button and no Cancel button, or closing
 *                           the window counts as Accept;
 *   "dlgokcan_aceptado_1"   the first of two accepting buttons was pressed.
 *
 * Every close request (the buttons, dlgokcan_finalizar, the close box,
 * Escape) goes through one closing step that finishes the dialog with the
 * current "dlgokcan_aceptado": the fields validate, and a refusal keeps the
 * dialog open with "dlgokcan_aceptado" back to "dlgokcan_solo_aceptar".
 *
 * The save-as-default check box writes the caller's grabarOpciones variable
 * whatever the outcome, also on Cancel. Without that variable, an accepting
 * close with at least one changed bound value keeps the values as defaults
 * when the box is marked.
 *
 * Wait cursor: a built dialog holds one raise of the count until it is first
 * shown (dlgokcan_mostrar*) or destroyed unshown (dialogo_destruye), so the
 * count is back where it was after every road. The 8-bit id is never
 * converted; names without _u take an 8-bit title, except those whose
 * prototypes below take a wide one. */
#ifndef VESTROL_DLGOKCAN_H
#define VESTROL_DLGOKCAN_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

/* Layout kinds (the button strip). */
enum {
    DLGOKCAN_TRES_BOTONES = 0,
    DLGOKCAN_ASISTENTE = 1,
    DLGOKCAN_ACEPTAR_CANCELAR = 2,
    DLGOKCAN_CON_LINMSG = 3,
    DLGOKCAN_SIN_BOTONES = 4
};

/* Save kinds (the save-as-default check box). */
enum {
    DLGOKCAN_SIN_GRABAR_OPCIONES = 0,
    DLGOKCAN_GRABAR_OPCIONES_DEFECTO = 1,
    DLGOKCAN_GRABAR_OPCIONES_USUARIO = 2,
    DLGOKCAN_GRABAR_OPCIONES_USUARIO_E_INSTALACION = 3
};

/* Builders: layout kind 2 with Accept unless said otherwise; run with a
 * dlgokcan_mostrar* function, destroy with dialogo_destruye. */
VESTROL_API Dialogo_t *dlgokcan_crea(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel,
                                     UBBOOL conCancelar, UBBOOL redimensionable);
VESTROL_API Dialogo_t *dlgokcan_crea_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel,
                                       UBBOOL conCancelar, UBBOOL redimensionable);
VESTROL_API Dialogo_t *dlgokcan_creaEx(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel,
                                       Panel_t *panelBotonExtra, UBBOOL conCancelar, UBBOOL redimensionable);
VESTROL_API Dialogo_t *dlgokcan_creaEx_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel,
                                         Panel_t *panelBotonExtra, UBBOOL conCancelar, UBBOOL redimensionable);
VESTROL_API Dialogo_t *dlgokcan_creaEx_con_texto_botones_u(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                                           Panel_t *panel, Panel_t *panelBotonExtra,
                                                           UBBOOL conAceptar, const wchar_t *textoAceptar,
                                                           UBBOOL conCancelar, const wchar_t *textoCancelar,
                                                           UBBOOL redimensionable);
VESTROL_API Dialogo_t *dlgokcan_crea_con_titulo_boton_aceptar_u(const char *id, Dialogo_t *padre,
                                                                const wchar_t *titulo, const wchar_t *textoAceptar,
                                                                Panel_t *panel, UBBOOL conCancelar,
                                                                UBBOOL redimensionable);
VESTROL_API Dialogo_t *dlgokcan_creaConScroll_u(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                                Panel_t *panel, Panel_t *panelBotonExtra, UBBOOL conCancelar,
                                                UBBOOL redimensionable);
/* No Accept, no Cancel: panelBotones (required) stands in the row. */
VESTROL_API Dialogo_t *dlgokcan_botonesPropios(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel,
                                               Panel_t *panelBotones, UBBOOL redimensionable);
VESTROL_API Dialogo_t *dlgokcan_botonesPropios_u(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                                 Panel_t *panel, Panel_t *panelBotones, UBBOOL redimensionable);
VESTROL_API Dialogo_t *dlgokcan_botonesPropios_u_ex(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                                    Panel_t *panel, Panel_t *panelBotones, UBBOOL redimensionable,
                                                    UBBOOL mantenerPosicion);
/* Layout kind 3: a message line with the row at its right; Escape does not cancel. */
VESTROL_API Dialogo_t *dlgokcan_crea_ConLinMsg(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel,
                                               UBBOOL conCancelar, UBBOOL redimensionable);
VESTROL_API Dialogo_t *dlgokcan_crea_ConLinMsg_u(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                                 Panel_t *panel, UBBOOL conCancelar, UBBOOL redimensionable);
/* No buttons: closing the window accepts (AspaAcepta) or cancels (AspaCancela). */
VESTROL_API Dialogo_t *dlgokcan_creaSinBotonesAspaAcepta(const char *id, Dialogo_t *padre, const char *titulo,
                                                         Panel_t *panel, UBBOOL redimensionable);
VESTROL_API Dialogo_t *dlgokcan_creaSinBotonesAspaAcepta_u(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                                           Panel_t *panel, UBBOOL redimensionable);
VESTROL_API Dialogo_t *dlgokcan_creaSinBotonesAspaCancela(const char *id, Dialogo_t *padre, const char *titulo,
                                                          Panel_t *panel, UBBOOL redimensionable);
VESTROL_API Dialogo_t *dlgokcan_creaSinBotonesAspaCancela_u(const char *id, Dialogo_t *padre,
                                                            const wchar_t *titulo, Panel_t *panel,
                                                            UBBOOL redimensionable);

/* Running and results. dlgokcan_mostrar opens the dialog: a modal one
 * returns after it closed, a modeless one at once. */
VESTROL_API void dlgokcan_mostrar(Dialogo_t *dialogo);
VESTROL_API UBBOOL dlgokcan_mostrarAceptado(Dialogo_t *dialogo);
VESTROL_API UBBOOL dlgokcan_mostrarCambios(Dialogo_t *dialogo);
/* Exactly one of cambios and pulsado_aceptar is given; it receives, and the
 * call answers, "dlgokcan_hayCambios" or "dlgokcan_aceptado". */
VESTROL_API UBBOOL dlgokcan_mostrarCambios_o_Aceptado(Dialogo_t *dialogo, UBBOOL *cambios, UBBOOL *pulsado_aceptar);
VESTROL_API UBBOOL dlgokcan_getAceptado(const Dialogo_t *dialogo);
/* Ends an open dialog as if Accept (CIERTO) or Cancel had been pressed; the
 * fields validate as for the buttons. */
VESTROL_API void dlgokcan_finalizar(Dialogo_t *dialogo, UBBOOL aceptar);
/* Closing the window accepts from now on. */
VESTROL_API void dlgokcan_setAspaAceptaEnDialogoTieneSoloBotonAceptar(Dialogo_t *dialogo);

/* Build, run modal and destroy in one call. conBotonAceptar FALSO gives a
 * dialog without buttons whose close counts as Cancel. */
VESTROL_API void dlgokcan_lanza(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel,
                                UBBOOL redimensionable, UBBOOL conBotonAceptar);
VESTROL_API void dlgokcan_lanza_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel,
                                  UBBOOL redimensionable, UBBOOL conBotonAceptar);
VESTROL_API void dlgokcan_lanza_ex_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel,
                                     UBBOOL redimensionable, UBBOOL conBotonAceptar, UBBOOL escapeCancela);
VESTROL_API UBBOOL dlgokcan_lanzaAceptado(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel,
                                          UBBOOL redimensionable, UBBOOL conBotonAceptar);
VESTROL_API UBBOOL dlgokcan_lanzaAceptado_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel,
                                            UBBOOL redimensionable, UBBOOL conBotonAceptar);
/* Accept and Cancel. */
VESTROL_API void dlgokcan_lanzaDialogo(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel,
                                       UBBOOL redimensionable);
VESTROL_API void dlgokcan_lanzaDialogo_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel,
                                         UBBOOL redimensionable);
VESTROL_API UBBOOL dlgokcan_lanzaDialogoAceptado(const char *id, Dialogo_t *padre, const char *titulo,
                                                 Panel_t *panel, UBBOOL redimensionable);
VESTROL_API UBBOOL dlgokcan_lanzaDialogoAceptado_u(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                                   Panel_t *panel, UBBOOL redimensionable);
VESTROL_API UBBOOL dlgokcan_lanzaDialogoAceptadoEscNoCancela(const char *id, Dialogo_t *padre, const char *titulo,
                                                             Panel_t *panel, UBBOOL redimensionable);
VESTROL_API UBBOOL dlgokcan_lanzaDialogoAceptado_ConLinMsg_u(const char *id, Dialogo_t *padre,
                                                             const wchar_t *titulo, Panel_t *panel,
                                                             UBBOOL redimensionable);
/* cambiado (required) receives "dlgokcan_hayCambios" when accepted, else FALSO. */
VESTROL_API UBBOOL dlgokcan_lanzaDialogoAceptadoCambios(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                                        Panel_t *panel, UBBOOL redimensionable, UBBOOL *cambiado);
VESTROL_API UBBOOL dlgokcan_lanzaDialogoCambios(const char *id, Dialogo_t *padre, const char *titulo,
                                                Panel_t *panel, UBBOOL redimensionable);
VESTROL_API UBBOOL dlgokcan_lanzaDialogoCambios_u(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                                  Panel_t *panel, UBBOOL redimensionable);

/* Modeless dialogs that destroy themselves once a close succeeds. The
 * destruction runs through the toolkit's deferral, after the close dispatch
 * has returned; the returned handle is valid only until then. A refused close
 * leaves the dialog open. _u requires a parent, which refuses to finish while
 * the dialog is open. */
VESTROL_API Dialogo_t *dlgokcan_lanzaDialogoModeless_u(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                                       Panel_t *panel, UBBOOL conCancelar, UBBOOL redimensionable,
                                                       UBBOOL maximizado);
VESTROL_API Dialogo_t *dlgokcan_lanzaDialogoModeless(const char *id, Dialogo_t *padre, const char *titulo,
                                                     Panel_t *panel, UBBOOL conCancelar, UBBOOL redimensionable,
                                                     UBBOOL maximizado);
VESTROL_API void dlgokcan_lanzaDialogoModelessSinBotonesPermitiendoCerrarConHijosAbiertos(
    const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel, UBBOOL redimensionable);

/* A panel run as a program window: modal, no buttons, only the close box
 * ends it (as accepted); Escape does not cancel. icono (may be NULL) becomes
 * the dialog's icon; conLinMsg adds a message line under the panel. */
VESTROL_API void dlgokcan_lanza_panel_como_programa_con_solo_aspa_cerrar_u(const char *id, Dialogo_t *padre,
                                                                         Imagen_t *icono, const wchar_t *titulo,
                                                                         Panel_t *panel, UBBOOL conLinMsg);
VESTROL_API void dlgokcan_lanza_panel_como_programa_con_solo_aspa_cerrar(const char *id, Dialogo_t *padre,
                                                                       Imagen_t *icono, const char *titulo,
                                                                       Panel_t *panel, UBBOOL conLinMsg);

/* Option dialogs: the content's controls carry default-values managers
 * (their ...ConValorDefecto constructors). Layout kind 2 with Accept and
 * Cancel; Escape cancels. The restore buttons change the controls only: a
 * "Valores de instalación" button ("RestauraDefecto") or a "Valores de
 * usuario" one ("RestauraValoresUsuario") gives every control its stored
 * value, and a caller's receiver on it runs afterwards. The box "Grabar como
 * opciones por defecto" (or "... de usuario") keeps the accepted values as
 * the program values of every manager, on an accepting close that changed at
 * least one bound value and left some control away from its stored value.
 * With the caller's grabarOpciones variable the dialog saves nothing itself:
 * the variable receives the box's state on every close, also on Cancel. */
VESTROL_API Dialogo_t *dlgokcan_creaDialogoOpciones(const char *id, Dialogo_t *padre, const char *titulo,
                                                    Panel_t *panel);
VESTROL_API Dialogo_t *dlgokcan_creaDialogoOpciones_u(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                                      Panel_t *panel, UBBOOL redimensionable);
/* The "Valores de usuario" button and the box "Grabar como opciones de usuario". */
VESTROL_API Dialogo_t *dlgokcan_creaDialogoOpcionesUsuario(const char *id, Dialogo_t *padre, const char *titulo,
                                                           Panel_t *panel);
VESTROL_API Dialogo_t *dlgokcan_creaDialogoOpcionesUsuario_u(const char *id, Dialogo_t *padre,
                                                             const wchar_t *titulo, Panel_t *panel);
/* As above, with a second "Valores de instalación" button that runs only
 * rcpValoresInstalacion (taken over; NULL leaves the button out). */
VESTROL_API Dialogo_t *dlgokcan_creaDialogoOpcionesUsuarioYValoresInstalacion(
    const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel, ReceptorAccion_t *rcpValoresInstalacion);
VESTROL_API Dialogo_t *dlgokcan_creaDialogoOpcionesUsuarioYValoresInstalacion_u(
    const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel,
    ReceptorAccion_t *rcpValoresInstalacion);
/* The restore button without the box. */
VESTROL_API Dialogo_t *dlgokcan_creaDialogoValoresDefecto(const char *id, Dialogo_t *padre, const char *titulo,
                                                          Panel_t *panel);

/* Build, run modal and destroy; the answer is "dlgokcan_hayCambios"
 * (...Opciones, ...CambiosConValoresDefecto) or "dlgokcan_aceptado". The
 * receivers rcp_restaurar_valores (required, taken over) run after the
 * restore of "RestauraDefecto". The last three take a wide title. */
VESTROL_API UBBOOL dlgokcan_lanzaDialogoOpciones(const char *id, Dialogo_t *padre, const char *titulo,
                                                 Panel_t *panel);
VESTROL_API UBBOOL dlgokcan_lanzaDialogoOpciones_u(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                                   Panel_t *panel);
VESTROL_API UBBOOL dlgokcan_lanzaDialogoOpcionesAceptado(const char *id, Dialogo_t *padre, const char *titulo,
                                                         Panel_t *panel);
VESTROL_API UBBOOL dlgokcan_lanzaDialogoOpcionesAceptado_u(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                                           Panel_t *panel, UBBOOL redimensionable);
VESTROL_API UBBOOL dlgokcan_lanzaDialogoAceptadoOpciones_ex_u(const char *id, Dialogo_t *padre,
                                                              const wchar_t *titulo, Panel_t *panel,
                                                              UBBOOL *grabarOpciones);
VESTROL_API UBBOOL dlgokcan_lanzaDialogoAceptadoConGrabarDefectoEx(const char *id, Dialogo_t *padre,
                                                                   const char *titulo, Panel_t *panel,
                                                                   UBBOOL *grabarOpciones,
                                                                   ReceptorAccion_t *rcp_restaurar_valores);
VESTROL_API UBBOOL dlgokcan_lanzaDialogoAceptadoConGrabarDefectoEx_u(const char *id, Dialogo_t *padre,
                                                                     const wchar_t *titulo, Panel_t *panel,
                                                                     UBBOOL *grabarOpciones,
                                                                     ReceptorAccion_t *rcp_restaurar_valores);
/* The restore button with the receiver, no box. */
VESTROL_API UBBOOL dlgokcan_lanzaDialogoAceptadoEx_u(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                                     Panel_t *panel, ReceptorAccion_t *rcp_restaurar_valores);
/* The restore button, no box. */
VESTROL_API UBBOOL dlgokcan_lanzaDialogoCambiosConValoresDefecto(const char *id, Dialogo_t *padre,
                                                                 const wchar_t *titulo, Panel_t *panel);
/* The box without a restore button. */
VESTROL_API UBBOOL dlgokcan_lanzaDlgOpcionesAceptadoSinRestaurarValoresDefecto(const char *id, Dialogo_t *padre,
                                                                               const wchar_t *titulo,
                                                                               Panel_t *panel);
VESTROL_API void dlgokcan_lanzaDlgOpcionesSinRestaurarValoresDefecto(const char *id, Dialogo_t *padre,
                                                                     const wchar_t *titulo, Panel_t *panel);

UB_END_C

#endif
