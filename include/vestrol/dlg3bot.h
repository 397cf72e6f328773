/* Three-button and timed OK/Cancel dialogs: a row of up to three buttons,
 * two that accept ("okcan_ok", "okcan_ok2") and one that cancels
 * ("okcan_can"), one of them the default button (botonDefecto 1, 2 or 3).
 * texto1 is required; texto2 and texto3 may be NULL, but not for the default
 * button. Every close goes through the closing step of the OK/Cancel
 * dialogs (dlgokcan.h): an accepting button validates the content and writes
 * the bound values; a refusal keeps the dialog open.
 *
 * Results: "dlgokcan_aceptado" tells whether an accepting button closed the
 * dialog, "dlgokcan_aceptado_1" whether it was the first one:
 *   first button   (CIERTO, CIERTO)
 *   second button  (CIERTO, FALSO)
 *   Cancel, the close box, Escape  (FALSO, FALSO).
 *
 * A timed dialog (segundos > 0) counts down in its default button's caption,
 * "Caption (N segundos)" once a second from the second tick of its timer on,
 * and presses that button at the tick after the count reached 1 (N + 1
 * seconds after the timer started). The count belongs to the dialog: message
 * boxes or other timed dialogs shown meanwhile leave it alone. A refused
 * validation at that press keeps the dialog open with the timer stopped.
 *
 * Names without _u take an 8-bit title and 8-bit texts, except
 * dlgokcan_crea3Botones_con_reintentar, which is wide. The crea functions
 * return the dialog built, not open; run it with dlgokcan_mostrar3Botones
 * and destroy it with dialogo_destruye. The lanza functions build, run and
 * destroy, and answer as dlgokcan_mostrar3Botones. A background image is
 * taken over. These builders hold no wait cursor. */
#ifndef VESTROL_DLG3BOT_H
#define VESTROL_DLG3BOT_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

/* Escape cancels; no help texts. */
VESTROL_API Dialogo_t *dlgokcan_crea3Botones(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel,
                                             const char *texto1, const char *texto2, const char *texto3,
                                             ubulong botonDefecto, UBBOOL redimensionable);
/* imagen (may be NULL) is the background, on the left with ladoImagen
 * CIERTO, at its own size; the dialog keeps its own size. */
VESTROL_API Dialogo_t *dlgokcan_crea3Botones_u(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                               Panel_t *panel, const wchar_t *texto1, const wchar_t *texto2,
                                               const wchar_t *texto3, ubulong botonDefecto, Imagen_t *imagen,
                                               UBBOOL redimensionable, UBBOOL ladoImagen);
/* Help texts (may be NULL) for the accepting buttons; not resizable. */
VESTROL_API Dialogo_t *dlgokcan_crea3BotonesConAyuda_u(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                                       Panel_t *panel, const wchar_t *texto1,
                                                       const wchar_t *ayuda1, const wchar_t *texto2,
                                                       const wchar_t *ayuda2, const wchar_t *texto3,
                                                       ubulong botonDefecto);
/* Timed when segundos > 0 (see above). */
VESTROL_API Dialogo_t *dlgokcan_crea3Botones_con_reintentar(const char *id, Dialogo_t *padre,
                                                            const wchar_t *titulo, Panel_t *panel,
                                                            const wchar_t *texto1, const wchar_t *texto2,
                                                            const wchar_t *texto3, ubulong botonDefecto,
                                                            ubulong segundos);

/* Runs the dialog; pulsadoBoton1 (may be NULL) receives "dlgokcan_aceptado_1";
 * answers "dlgokcan_aceptado". */
VESTROL_API UBBOOL dlgokcan_mostrar3Botones(Dialogo_t *dialogo, UBBOOL *pulsadoBoton1);

/* Not resizable; Escape cancels. */
VESTROL_API UBBOOL dlgokcan_lanza3Botones(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel,
                                          const char *texto1, const char *texto2, const char *texto3,
                                          ubulong botonDefecto, UBBOOL *pulsadoBoton1);
/* Resizable; Escape does not cancel. */
VESTROL_API UBBOOL dlgokcan_lanza3BotonesEscNoCancela(const char *id, Dialogo_t *padre, const char *titulo,
                                                      Panel_t *panel, const char *texto1, const char *texto2,
                                                      const char *texto3, ubulong botonDefecto,
                                                      UBBOOL *pulsadoBoton1);
VESTROL_API UBBOOL dlgokcan_lanza3BotonesConAyuda(const char *id, Dialogo_t *padre, const char *titulo,
                                                  Panel_t *panel, const char *texto1, const char *ayuda1,
                                                  const char *texto2, const char *ayuda2, const char *texto3,
                                                  ubulong botonDefecto, UBBOOL *pulsadoBoton1);
/* Not resizable; Escape cancels. */
VESTROL_API UBBOOL dlgokcan_lanza3Botones_u(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                            Panel_t *panel, const wchar_t *texto1, const wchar_t *texto2,
                                            const wchar_t *texto3, ubulong botonDefecto, UBBOOL *pulsadoBoton1);
/* separados CIERTO keeps the two accepting buttons together at the left;
 * otherwise the three spread over the row. */
VESTROL_API UBBOOL dlgokcan_lanza3BotonesConAyuda_u(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                                    Panel_t *panel, const wchar_t *texto1, const wchar_t *ayuda1,
                                                    const wchar_t *texto2, const wchar_t *ayuda2,
                                                    UBBOOL separados, const wchar_t *texto3, ubulong botonDefecto,
                                                    UBBOOL escapeCancela, UBBOOL redimensionable,
                                                    UBBOOL *pulsadoBoton1);

UB_END_C

#endif
