/* Message boxes: small modal dialogs that tell the user something or ask a
 * question, built as three-button OK/Cancel dialogs around an icon and a
 * selectable static text.
 *
 * Unattended runs. The plain boxes (information, warning, error, help) and
 * the simple questions first decide whether they may be shown:
 *   - in a service run the text goes to the notice log and nothing is shown;
 *   - with UBIXTEST set the text goes to the notice log and is shown only when
 *     PARARTEST or SESIONES is set too;
 *   - with UBIX_NO_MOSTRAR_DIALOGOS set nothing is shown; error boxes and
 *     questions are still logged, so no error and no answer taken is lost;
 *   - otherwise the box is shown.
 * A question that is not shown answers with its default button (Yes for the
 * plain question, No for the no-default and danger questions, Cancel for the
 * Accept/Cancel warning) and the answer taken is logged. A question not shown
 * destroys the icon and the panel it was handed.
 * The timed boxes, the yes/no/cancel question and dlgavis_3botones are always
 * shown.
 *
 * Names without _u take 8-bit text when a _u twin exists; the others take
 * wide text. padre is the dialog over which the box stands (may be NULL). */
#ifndef VESTROL_DLGAVIS_H
#define VESTROL_DLGAVIS_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

/* Box kinds: they choose the icon and the default text width. */
enum {
    DLGAVIS_INFORMACION = 0,
    DLGAVIS_AVISO = 1,
    DLGAVIS_FALLO = 2,
    DLGAVIS_PREGUNTA = 3,
    DLGAVIS_AYUDA = 4,
    DLGAVIS_AYUDA_SIN_ICONO = 5
};

/* Plain boxes with one Accept button. */
VESTROL_API void dlgavis_informacion_u(Dialogo_t *padre, const wchar_t *texto);
VESTROL_API void dlgavis_informacion(Dialogo_t *padre, const char *texto);
VESTROL_API void dlgavis_informacion_ex_u(Dialogo_t *padre, const wchar_t *texto, const wchar_t *titulo);
VESTROL_API void dlgavis_aviso_u(Dialogo_t *padre, const wchar_t *texto);
VESTROL_API void dlgavis_aviso(Dialogo_t *padre, const char *texto);
VESTROL_API void dlgavis_fallo_u(Dialogo_t *padre, const wchar_t *texto);
VESTROL_API void dlgavis_fallo(Dialogo_t *padre, const char *texto);

/* Help boxes: the title loses its trailing blanks; a NULL texto shows the
 * "no help for this topic" message. dlgavis_ayuda_sin_icono takes wide text. */
VESTROL_API void dlgavis_ayuda_u(Dialogo_t *padre, const wchar_t *titulo, const wchar_t *texto);
VESTROL_API void dlgavis_ayuda_sin_icono(Dialogo_t *padre, const wchar_t *titulo, const wchar_t *texto);

/* A warning that closes by itself after segundos seconds; always shown. */
VESTROL_API void dlgavis_aviso_u_con_tiempo_de_espera(Dialogo_t *padre, const wchar_t *texto, ubulong segundos);

/* A warning over the three texts, one per line, with Accept and Cancel:
 * CIERTO for Accept. The decision is taken on texto1. */
VESTROL_API UBBOOL dlgavis_aviso_aceptar_cancelar_u(Dialogo_t *padre, const wchar_t *texto1, const wchar_t *texto2,
                                                    const wchar_t *texto3);

/* Yes/No questions: CIERTO for Yes. */
VESTROL_API UBBOOL dlgavis_preguntar_u(Dialogo_t *padre, const wchar_t *texto);
VESTROL_API UBBOOL dlgavis_preguntar(Dialogo_t *padre, const char *texto);
VESTROL_API UBBOOL dlgavis_preguntar_no_por_defecto_u(Dialogo_t *padre, const wchar_t *texto);
VESTROL_API UBBOOL dlgavis_preguntar_no_por_defecto(Dialogo_t *padre, const char *texto);
VESTROL_API UBBOOL dlgavis_preguntar_con_icono_peligro_u(Dialogo_t *padre, const wchar_t *texto);
VESTROL_API UBBOOL dlgavis_preguntar_con_icono_peligro(Dialogo_t *padre, const char *texto);
/* icono (instead of the question icon) and panel (below the text) may be
 * NULL; both are taken over, shown or not. */
VESTROL_API UBBOOL dlgavis_preguntar_con_panel_adicional_u(Dialogo_t *padre, Imagen_t *icono, const wchar_t *texto,
                                                           Panel_t *panel);
/* A timed question (always shown): the default button, Yes when siPorDefecto
 * is CIERTO, else No, presses itself after segundos seconds. */
VESTROL_API UBBOOL dlgavis_preguntar_u_con_tiempo_de_espera(Dialogo_t *padre, const wchar_t *texto, ubulong segundos,
                                                            UBBOOL siPorDefecto);

/* Yes, No and Cancel (always shown): FALSO for Cancel; otherwise CIERTO with
 * *respuesta CIERTO for Yes and FALSO for No. respuesta is required. */
VESTROL_API UBBOOL dlgavis_SiNoCancela_u(Dialogo_t *padre, const wchar_t *texto, UBBOOL *respuesta);
VESTROL_API UBBOOL dlgavis_SiNoCancela(Dialogo_t *padre, const char *texto, UBBOOL *respuesta);

/* Two caller buttons and Cancel (always shown), timed when segundos is not 0:
 * FALSO for Cancel; otherwise CIERTO with *aceptadoBoton1 telling whether
 * the first button was pressed. aceptadoBoton1 is required. */
VESTROL_API UBBOOL dlgavis_3botones(Dialogo_t *padre, const wchar_t *texto, const wchar_t *textoBoton1,
                                    const wchar_t *textoBoton2, UBBOOL *aceptadoBoton1, ubulong segundos);

/* Only the icon-and-text panel of a question, for a dialog of the caller's. */
VESTROL_API Panel_t *dlgavis_panel_pregunta_u(const wchar_t *texto);

UB_END_C

#endif
