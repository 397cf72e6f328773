/* The exported families of OK/Cancel dialogs over the one builder: builders
 * (crea), build-run-destroy calls (lanza), self-destroying modeless dialogs
 * and panels run as programs.
 *
 * A self-destroying modeless dialog adds, after its closing step, a second
 * closing receiver that schedules its destruction through the toolkit's
 * deferral; a refused close stops the chain before that receiver. The
 * deferred call holds the dialog's component and tests its liveness before
 * anything else, and one destruction at most is scheduled per dialog. */
#define VST_LUGAR "dlgokcan (VESTROL.DLL)"
#include "core/texto_ancho.h"
#include "dialogs/dlgokcan_int.h"
#include "dialogs/dialogo_int.h"
#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <vestrol/dialogo.h>
#include <vestrol/dispbord.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/evtvent.h>
#include <vestrol/linmsg.h>
#include <vestrol/panel.h>
#include <vestrol/rcpvent.h>
#include <vestrol/toolkit.h>

#include <companions/ubixstr.h>

// Name of the flag kept on the dialog itself. i_autodestruye sets it when it queues the
// destruction and tests it on each later closing event; nothing here clears it, because the dialog
// is about to go away.
#define i_PROP_DESTRUCCION "dlgokcan_destruccion_pendiente"

// Fixes the two save arguments for all dialogs of this file: no save-as-default box and no host
// variable, so either button can be left out without breaking the builder's rule that a check box
// needs both. The last four arguments are UBBOOLs in a row (resizable, keep position, scroll,
// Escape cancels), so swapped values would still compile.
static Dialogo_t *i_crea(const char *id, Dialogo_t *padre, ubulong tipo, const wchar_t *titulo, Panel_t *panel,
                         Panel_t *extra, UBBOOL conAceptar, const wchar_t *textoAceptar, UBBOOL conCancelar,
                         const wchar_t *textoCancelar, UBBOOL redimensionable, UBBOOL mantenerPosicion,
                         UBBOOL conScroll, UBBOOL escapeCancela)
{
    return i_dlgokcan_crea(id, padre, tipo, titulo, panel, extra, conAceptar, textoAceptar, conCancelar,
                           textoCancelar, redimensionable, mantenerPosicion, DLGOKCAN_SIN_GRABAR_OPCIONES, NULL,
                           conScroll, escapeCancela);
}

/* ---------------------------------------------------------------------------
 * Builders
 * ------------------------------------------------------------------------- */

Dialogo_t *dlgokcan_crea_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel,
                           UBBOOL conCancelar, UBBOOL redimensionable)
{
    // The two NULL captions select the builder's default texts. The closing FALSO, FALSO, CIERTO
    // mean that the position is not kept, no scroll is requested and Escape cancels.
    return i_crea(id, padre, DLGOKCAN_ACEPTAR_CANCELAR, titulo, panel, NULL, CIERTO, NULL, conCancelar, NULL,
                  redimensionable, FALSO, FALSO, CIERTO);
}

Dialogo_t *dlgokcan_crea(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel, UBBOOL conCancelar,
                         UBBOOL redimensionable)
{
    // The wide title belongs to the local t, which lives until the return, so the pointer from
    // t.get() holds for the whole build. The other 8-bit variants rely on the same scope.
    TextoAncho t(titulo);
    return dlgokcan_crea_u(id, padre, t.get(), panel, conCancelar, redimensionable);
}

Dialogo_t *dlgokcan_creaEx_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel,
                             Panel_t *panelBotonExtra, UBBOOL conCancelar, UBBOOL redimensionable)
{
    // Differs from dlgokcan_crea_u only in the extra panel, which joins Accept in the button row.
    // Accept is always present here, so a NULL extra panel still leaves the row with a button.
    return i_crea(id, padre, DLGOKCAN_ACEPTAR_CANCELAR, titulo, panel, panelBotonExtra, CIERTO, NULL, conCancelar,
                  NULL, redimensionable, FALSO, FALSO, CIERTO);
}

Dialogo_t *dlgokcan_creaEx(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel,
                           Panel_t *panelBotonExtra, UBBOOL conCancelar, UBBOOL redimensionable)
{
    TextoAncho t(titulo);
    return dlgokcan_creaEx_u(id, padre, t.get(), panel, panelBotonExtra, conCancelar, redimensionable);
}

// The one exported builder here that lets the caller choose both buttons and both captions. If
// conAceptar and conCancelar are both FALSO, panelBotonExtra must be given, since the builder
// needs at least one button or an extra panel for a layout with a row.
Dialogo_t *dlgokcan_creaEx_con_texto_botones_u(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                               Panel_t *panel, Panel_t *panelBotonExtra, UBBOOL conAceptar,
                                               const wchar_t *textoAceptar, UBBOOL conCancelar,
                                               const wchar_t *textoCancelar, UBBOOL redimensionable)
{
    return i_crea(id, padre, DLGOKCAN_ACEPTAR_CANCELAR, titulo, panel, panelBotonExtra, conAceptar, textoAceptar,
                  conCancelar, textoCancelar, redimensionable, FALSO, FALSO, CIERTO);
}

Dialogo_t *dlgokcan_crea_con_titulo_boton_aceptar_u(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                                    const wchar_t *textoAceptar, Panel_t *panel,
                                                    UBBOOL conCancelar, UBBOOL redimensionable)
{
    // Only the Accept caption is the caller's. Cancel, when requested, keeps the default text
    // through its NULL.
    return i_crea(id, padre, DLGOKCAN_ACEPTAR_CANCELAR, titulo, panel, NULL, CIERTO, textoAceptar, conCancelar, NULL,
                  redimensionable, FALSO, FALSO, CIERTO);
}

Dialogo_t *dlgokcan_creaConScroll_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel,
                                    Panel_t *panelBotonExtra, UBBOOL conCancelar, UBBOOL redimensionable)
{
    // The only call in this file that passes CIERTO for conScroll, the third of the four trailing
    // UBBOOLs.
    return i_crea(id, padre, DLGOKCAN_ACEPTAR_CANCELAR, titulo, panel, panelBotonExtra, CIERTO, NULL, conCancelar,
                  NULL, redimensionable, FALSO, CIERTO, CIERTO);
}

// Both standard buttons are off, so the caller's panel takes the extra panel's place and is the
// whole button row. It must not be NULL, because the row would then have neither a button nor a
// panel. This is also the only family here in which the caller decides mantenerPosicion.
Dialogo_t *dlgokcan_botonesPropios_u_ex(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel,
                                        Panel_t *panelBotones, UBBOOL redimensionable, UBBOOL mantenerPosicion)
{
    return i_crea(id, padre, DLGOKCAN_ACEPTAR_CANCELAR, titulo, panel, panelBotones, FALSO, NULL, FALSO, NULL,
                  redimensionable, mantenerPosicion, FALSO, CIERTO);
}

Dialogo_t *dlgokcan_botonesPropios_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel,
                                     Panel_t *panelBotones, UBBOOL redimensionable)
{
    // The plain variant fixes mantenerPosicion to FALSO; callers that need the position kept must
    // use the _ex form.
    return dlgokcan_botonesPropios_u_ex(id, padre, titulo, panel, panelBotones, redimensionable, FALSO);
}

Dialogo_t *dlgokcan_botonesPropios(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel,
                                   Panel_t *panelBotones, UBBOOL redimensionable)
{
    TextoAncho t(titulo);
    return dlgokcan_botonesPropios_u(id, padre, t.get(), panel, panelBotones, redimensionable);
}

Dialogo_t *dlgokcan_crea_ConLinMsg_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel,
                                     UBBOOL conCancelar, UBBOOL redimensionable)
{
    // Same arguments as dlgokcan_crea_u except the layout kind, which asks for the variant with a
    // message line.
    return i_crea(id, padre, DLGOKCAN_CON_LINMSG, titulo, panel, NULL, CIERTO, NULL, conCancelar, NULL,
                  redimensionable, FALSO, FALSO, CIERTO);
}

Dialogo_t *dlgokcan_crea_ConLinMsg(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel,
                                   UBBOOL conCancelar, UBBOOL redimensionable)
{
    TextoAncho t(titulo);
    return dlgokcan_crea_ConLinMsg_u(id, padre, t.get(), panel, conCancelar, redimensionable);
}

Dialogo_t *dlgokcan_creaSinBotonesAspaAcepta_u(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                               Panel_t *panel, UBBOOL redimensionable)
{
    // With both buttons off and no extra panel, the kind has to be DLGOKCAN_SIN_BOTONES: the kinds
    // with a button row would demand at least one of them.
    Dialogo_t *dialogo = i_crea(id, padre, DLGOKCAN_SIN_BOTONES, titulo, panel, NULL, FALSO, NULL, FALSO, NULL,
                                redimensionable, FALSO, FALSO, CIERTO);
    // Applied to the finished dialog, since it needs the handle, and before the caller can show
    // it. This step is all that separates this builder from dlgokcan_creaSinBotonesAspaCancela_u.
    dlgokcan_setAspaAceptaEnDialogoTieneSoloBotonAceptar(dialogo);
    return dialogo;
}

Dialogo_t *dlgokcan_creaSinBotonesAspaAcepta(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel,
                                             UBBOOL redimensionable)
{
    TextoAncho t(titulo);
    return dlgokcan_creaSinBotonesAspaAcepta_u(id, padre, t.get(), panel, redimensionable);
}

Dialogo_t *dlgokcan_creaSinBotonesAspaCancela_u(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                                Panel_t *panel, UBBOOL redimensionable)
{
    Dialogo_t *dialogo = i_crea(id, padre, DLGOKCAN_SIN_BOTONES, titulo, panel, NULL, FALSO, NULL, FALSO, NULL,
                                redimensionable, FALSO, FALSO, CIERTO);
    // Sets "dlgokcan_aceptado" back to the value of "dlgokcan_solo_aceptar" and
    // "dlgokcan_aceptado_1" to FALSO. It has to follow the build, which creates the dialog that
    // carries these flags.
    dlgokcan_reiniciaAceptado(dialogo);
    return dialogo;
}

Dialogo_t *dlgokcan_creaSinBotonesAspaCancela(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel,
                                              UBBOOL redimensionable)
{
    TextoAncho t(titulo);
    return dlgokcan_creaSinBotonesAspaCancela_u(id, padre, t.get(), panel, redimensionable);
}

/* ---------------------------------------------------------------------------
 * Build, run, destroy
 * ------------------------------------------------------------------------- */

/* Runs a built modal dialog, reads both flags and destroys it. */
static UBBOOL i_ejecuta(Dialogo_t *dialogo, UBBOOL *hayCambios)
{
    // The dialog must still be modal here, so that the call returns only once the user has closed
    // it. With a modeless dialog the flags would be read, and the dialog destroyed, while it was
    // still in use.
    dlgokcan_mostrar(dialogo);
    // The flags live on the dialog, so both are copied to locals before dialogo_destruye; reading
    // them afterwards would touch a destroyed object.
    UBBOOL aceptado = dialogo_getFlag(dialogo, "dlgokcan_aceptado");
    // Callers that need only the acceptance pass NULL. The value is handed over as the closing
    // left it, whether or not the dialog was accepted, so any filtering by acceptance is up to the
    // caller.
    if (hayCambios != NULL)
        *hayCambios = dialogo_getFlag(dialogo, "dlgokcan_hayCambios");
    // Clears at most this function's own copy of the pointer. A caller that kept the dialog in a
    // variable must not use it after i_ejecuta returns.
    dialogo_destruye(&dialogo);
    return aceptado;
}

// Builds the dialogs of the lanza calls that have no Cancel button: a lone Accept, or no button
// row at all. Both forms leave the position, scroll and captions at their defaults.
static Dialogo_t *i_creaLanza(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel,
                              UBBOOL redimensionable, UBBOOL conBotonAceptar, UBBOOL escapeCancela)
{
    // Compares with CIERTO exactly, so any other value takes the path without buttons. The layout
    // kind must change together with the button, because a row kind with no button and no panel
    // breaks the builder's precondition.
    if (conBotonAceptar == CIERTO)
        return i_crea(id, padre, DLGOKCAN_ACEPTAR_CANCELAR, titulo, panel, NULL, CIERTO, NULL, FALSO, NULL,
                      redimensionable, FALSO, FALSO, escapeCancela);
    return i_crea(id, padre, DLGOKCAN_SIN_BOTONES, titulo, panel, NULL, FALSO, NULL, FALSO, NULL, redimensionable,
                  FALSO, FALSO, escapeCancela);
}

// Counterpart of i_creaLanza for dialogs that offer both Accept and Cancel. Only the layout kind
// and the Escape behaviour vary between its callers.
static Dialogo_t *i_creaDialogo(const char *id, Dialogo_t *padre, ubulong tipo, const wchar_t *titulo,
                                Panel_t *panel, UBBOOL redimensionable, UBBOOL escapeCancela)
{
    return i_crea(id, padre, tipo, titulo, panel, NULL, CIERTO, NULL, CIERTO, NULL, redimensionable, FALSO, FALSO,
                  escapeCancela);
}

void dlgokcan_lanza_ex_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel,
                         UBBOOL redimensionable, UBBOOL conBotonAceptar, UBBOOL escapeCancela)
{
    // The dialog passes straight from the builder to i_ejecuta, so no handle to the destroyed
    // object is left behind. The acceptance result is dropped.
    i_ejecuta(i_creaLanza(id, padre, titulo, panel, redimensionable, conBotonAceptar, escapeCancela), NULL);
}

void dlgokcan_lanza_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel,
                      UBBOOL redimensionable, UBBOOL conBotonAceptar)
{
    dlgokcan_lanza_ex_u(id, padre, titulo, panel, redimensionable, conBotonAceptar, CIERTO);
}

void dlgokcan_lanza(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel, UBBOOL redimensionable,
                    UBBOOL conBotonAceptar)
{
    TextoAncho t(titulo);
    dlgokcan_lanza_u(id, padre, t.get(), panel, redimensionable, conBotonAceptar);
}

UBBOOL dlgokcan_lanzaAceptado_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel,
                                UBBOOL redimensionable, UBBOOL conBotonAceptar)
{
    // Same dialog as dlgokcan_lanza_u, but the acceptance flag is returned. With conBotonAceptar
    // FALSO there is no button to press, so the result is whatever the close leaves in that flag.
    return i_ejecuta(i_creaLanza(id, padre, titulo, panel, redimensionable, conBotonAceptar, CIERTO), NULL);
}

UBBOOL dlgokcan_lanzaAceptado(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel,
                              UBBOOL redimensionable, UBBOOL conBotonAceptar)
{
    // The dialog runs inside this call, so t and its wide text last through the whole modal
    // session and not just the build.
    TextoAncho t(titulo);
    return dlgokcan_lanzaAceptado_u(id, padre, t.get(), panel, redimensionable, conBotonAceptar);
}

void dlgokcan_lanzaDialogo_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel,
                             UBBOOL redimensionable)
{
    i_ejecuta(i_creaDialogo(id, padre, DLGOKCAN_ACEPTAR_CANCELAR, titulo, panel, redimensionable, CIERTO), NULL);
}

void dlgokcan_lanzaDialogo(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel,
                           UBBOOL redimensionable)
{
    TextoAncho t(titulo);
    dlgokcan_lanzaDialogo_u(id, padre, t.get(), panel, redimensionable);
}

UBBOOL dlgokcan_lanzaDialogoAceptado_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel,
                                       UBBOOL redimensionable)
{
    return i_ejecuta(i_creaDialogo(id, padre, DLGOKCAN_ACEPTAR_CANCELAR, titulo, panel, redimensionable, CIERTO),
                     NULL);
}

UBBOOL dlgokcan_lanzaDialogoAceptado(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel,
                                     UBBOOL redimensionable)
{
    TextoAncho t(titulo);
    return dlgokcan_lanzaDialogoAceptado_u(id, padre, t.get(), panel, redimensionable);
}

UBBOOL dlgokcan_lanzaDialogoAceptadoEscNoCancela(const char *id, Dialogo_t *padre, const char *titulo,
                                                 Panel_t *panel, UBBOOL redimensionable)
{
    TextoAncho t(titulo);
    // The final FALSO is the whole difference from dlgokcan_lanzaDialogoAceptado: Escape does not
    // cancel. There is no wide twin to forward to, so the converted title goes straight to the
    // builder.
    return i_ejecuta(i_creaDialogo(id, padre, DLGOKCAN_ACEPTAR_CANCELAR, t.get(), panel, redimensionable, FALSO),
                     NULL);
}

UBBOOL dlgokcan_lanzaDialogoAceptado_ConLinMsg_u(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                                 Panel_t *panel, UBBOOL redimensionable)
{
    return i_ejecuta(i_creaDialogo(id, padre, DLGOKCAN_CON_LINMSG, titulo, panel, redimensionable, CIERTO), NULL);
}

// Takes a wide title although its name lacks the _u suffix. The change flag goes through a local,
// so *cambiado is written only after the dialog has closed.
UBBOOL dlgokcan_lanzaDialogoAceptadoCambios(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                            Panel_t *panel, UBBOOL redimensionable, UBBOOL *cambiado)
{
    // Checked before the build, so a bad call fails before any window appears and not after the
    // user has filled it in.
    vst_assert_msg(cambiado != NULL, "(cambiado) != NULL");
    UBBOOL hayCambios = FALSO;
    // Changes count only on acceptance. If the user edits a value and then cancels, aceptado is
    // FALSO and *cambiado becomes FALSO even when hayCambios came back CIERTO; after Accept with
    // the same edit, *cambiado takes hayCambios.
    UBBOOL aceptado = i_ejecuta(
        i_creaDialogo(id, padre, DLGOKCAN_ACEPTAR_CANCELAR, titulo, panel, redimensionable, CIERTO), &hayCambios);
    *cambiado = aceptado == CIERTO ? hayCambios : FALSO;
    return aceptado;
}

UBBOOL dlgokcan_lanzaDialogoCambios_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel,
                                      UBBOOL redimensionable)
{
    UBBOOL hayCambios = FALSO;
    // The acceptance result is dropped and the change flag is returned exactly as the close left
    // it, without the masking done in dlgokcan_lanzaDialogoAceptadoCambios.
    i_ejecuta(i_creaDialogo(id, padre, DLGOKCAN_ACEPTAR_CANCELAR, titulo, panel, redimensionable, CIERTO),
              &hayCambios);
    return hayCambios;
}

UBBOOL dlgokcan_lanzaDialogoCambios(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel,
                                    UBBOOL redimensionable)
{
    TextoAncho t(titulo);
    return dlgokcan_lanzaDialogoCambios_u(id, padre, t.get(), panel, redimensionable);
}

/* ---------------------------------------------------------------------------
 * Self-destroying modeless dialogs
 * ------------------------------------------------------------------------- */

static void i_destruyeDiferido(void *dato)
{
    // The datum is the component, not the Dialogo_t, because the liveness test takes a component.
    // Between the scheduling and this call something else may have destroyed the dialog, so comp
    // must not be passed to any other function before the test.
    Componente_t *comp = static_cast<Componente_t *>(dato);
    if (vestrol_esta_vivo(comp) == FALSO)
        return;
    // The dialog is looked up again from the live component instead of being carried along, so no
    // old Dialogo_t pointer is used. A component with no dialog is left alone.
    Dialogo_t *dialogo = dialogo_getDialogo(comp);
    if (dialogo != NULL)
        dialogo_destruye(&dialogo);
}

// Runs while the dialog's own closing event is still being delivered. Destroying the dialog here
// would pull it from under the code that is calling this receiver, so the work is only queued.
static void i_autodestruye(EventoVentana_t *evt, void *dato)
{
    vst_assert(dato == NULL);
    Dialogo_t *dialogo = evtvent_getDialogo(evt);
    vst_assert_no_null(dialogo);
    // If two closing events arrive before the deferred call runs, the first sets the flag and
    // queues the destruction, and the second finds CIERTO and returns, leaving one queued call.
    if (dialogo_getFlag(dialogo, i_PROP_DESTRUCCION) == CIERTO)
        return;
    // Set before the scheduling call, so that a closing event arriving during that call is already
    // turned away.
    dialogo_setFlag(dialogo, i_PROP_DESTRUCCION, CIERTO);
    toolkit_nousar_diferir_funcion_con_datos(i_destruyeDiferido, dialogo_getComponente(dialogo));
}

// Common end of the modeless launches: it shows a built dialog and arranges for it to destroy
// itself. After this call nobody has to destroy the dialog, and doing so through a pointer kept
// past its close would be a use after free.
static void i_lanzaModeless(Dialogo_t *dialogo)
{
    // Must come before dlgokcan_mostrar, so that the dialog is shown as modeless and the call
    // returns while the window is open.
    dialogo->modal = FALSO;
    // Taken before the show because the dialog may already be gone when the show returns, and then
    // its Dialogo_t could not be asked for its component.
    Componente_t *comp = dialogo_getComponente(dialogo);
    dlgokcan_mostrar(dialogo);
    // The receiver is added last so that it runs behind the closing step; placed earlier, it could
    // queue the destruction of a dialog whose close is then refused. A dialog that did not survive
    // the show gets no receiver. The NULL datum is what i_autodestruye asserts.
    if (vestrol_esta_vivo(comp) == CIERTO)
        dialogo_anadeReceptorVentana(dialogo, rcpvent_creaConDato(EVTVENT_CERRANDO, i_autodestruye, NULL));
}

// The returned pointer is only lent: the dialog destroys itself after a successful close, so the
// caller must neither destroy it after that nor keep using the pointer.
Dialogo_t *dlgokcan_lanzaDialogoModeless_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel,
                                           UBBOOL conCancelar, UBBOOL redimensionable, UBBOOL maximizado)
{
    vst_assert_no_null(padre);
    // Changes the parent, not the new dialog, and nothing here undoes it when the child closes. It
    // is why padre must not be NULL, and
    // dlgokcan_lanzaDialogoModelessSinBotonesPermitiendoCerrarConHijosAbiertos leaves it out.
    dialogo_set_no_cerrar_con_hijos_modeless(padre);
    Dialogo_t *dialogo = i_crea(id, padre, DLGOKCAN_ACEPTAR_CANCELAR, titulo, panel, NULL, CIERTO, NULL, conCancelar,
                                NULL, redimensionable, FALSO, FALSO, CIERTO);
    if (maximizado == CIERTO) {
        // The initial size and window state are written between the build and the show, since they
        // have to be in place when the window opens. Setting them after i_lanzaModeless would be
        // too late for the opening.
        dialogo->anchoInicial = UB_LONG_MAX;
        dialogo->altoInicial = UB_LONG_MAX;
        dialogo->estadoVentana = 1;
    }
    i_lanzaModeless(dialogo);
    return dialogo;
}

Dialogo_t *dlgokcan_lanzaDialogoModeless(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel,
                                         UBBOOL conCancelar, UBBOOL redimensionable, UBBOOL maximizado)
{
    TextoAncho t(titulo);
    return dlgokcan_lanzaDialogoModeless_u(id, padre, t.get(), panel, conCancelar, redimensionable, maximizado);
}

void dlgokcan_lanzaDialogoModelessSinBotonesPermitiendoCerrarConHijosAbiertos(const char *id, Dialogo_t *padre,
                                                                             const wchar_t *titulo, Panel_t *panel,
                                                                             UBBOOL redimensionable)
{
    // Leaves the parent's closing rule untouched and does not require a parent by assertion. No
    // handle is returned, so the dialog's lifetime rests entirely on the self-destruction set up
    // by i_lanzaModeless.
    Dialogo_t *dialogo = i_crea(id, padre, DLGOKCAN_SIN_BOTONES, titulo, panel, NULL, FALSO, NULL, FALSO, NULL,
                                redimensionable, FALSO, FALSO, CIERTO);
    i_lanzaModeless(dialogo);
}

/* ---------------------------------------------------------------------------
 * A panel run as a program
 * ------------------------------------------------------------------------- */

void dlgokcan_lanza_panel_como_programa_con_solo_aspa_cerrar_u(const char *id, Dialogo_t *padre, Imagen_t *icono,
                                                               const wchar_t *titulo, Panel_t *panel,
                                                               UBBOOL conLinMsg)
{
    vst_assert_no_null(panel);
    // Asked of the caller's panel before any wrapping, so the answer reflects the real content and
    // not the border panel created below. It decides both the dialog's resizing and the maximized
    // opening.
    UBBOOL redimensionable = panel_esRedimensionable(panel);
    Panel_t *contenido = panel;
    // The dialog is built without a button row, so the message line goes into the content itself:
    // a border panel with the caller's panel in the centre and the line along the bottom. Without
    // conLinMsg the caller's panel is used directly.
    if (conLinMsg == CIERTO) {
        contenido = panel_creaConDisposicion(id, dispborde_creaDisposicionEnBordes());
        panel_setEnBorde(contenido, panel, BORDE_CENTRO);
        panel_setEnBorde(contenido, linmsg_panel(3), BORDE_ABAJO);
    }
    Dialogo_t *dialogo = dlgokcan_creaSinBotonesAspaAcepta_u(id, padre, titulo, contenido, redimensionable);
    if (icono != NULL)
        dialogo_setIcono(dialogo, icono);
    // Only a resizable panel opens maximized; a fixed one keeps its own size.
    if (redimensionable == CIERTO)
        dialogo_abreMaximizado(dialogo);
    // The builder was called with Escape cancelling, so this has to come after it to turn that
    // off, and before the run so that it applies from the first key press.
    dialogo_setEscapeCancela(dialogo, FALSO);
    // Blocks until the window is closed and then destroys the dialog, together with the panels it
    // took over. The local dialogo must not be used past this point.
    i_ejecuta(dialogo, NULL);
}

void dlgokcan_lanza_panel_como_programa_con_solo_aspa_cerrar(const char *id, Dialogo_t *padre, Imagen_t *icono,
                                                             const char *titulo, Panel_t *panel, UBBOOL conLinMsg)
{
    // The window runs inside the next call, so t keeps the title alive until the program panel is
    // closed.
    TextoAncho t(titulo);
    dlgokcan_lanza_panel_como_programa_con_solo_aspa_cerrar_u(id, padre, icono, t.get(), panel, conLinMsg);
}
