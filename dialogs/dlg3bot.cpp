/* Three-button and timed OK/Cancel dialogs, over the layout step and the
 * closing step of the OK/Cancel builder (dlgokcan.cpp).
 *
 * Rules a reader needs before the code:
 *   - the buttons only write "dlgokcan_aceptado" (and "dlgokcan_aceptado_1")
 *     and request the close; the closing step finishes, and a refusal resets
 *     both flags to FALSO (these rows never set "dlgokcan_solo_aceptar");
 *   - the count-down of a timed dialog lives in its own timer receiver's
 *     datum, so no other dialog, timed or not, can touch it. Only ticks of
 *     the main timer count; the count ends once, stopping the timer, and
 *     later ticks are ignored;
 *   - the counting button's plain caption is saved at the first tick, once
 *     the window exists and the access keys have marked the captions, so the
 *     count keeps the button's access key. The copy hangs on the button as
 *     named data and is freed with it; the receiver's datum only points at
 *     it, and both belong to the same dialog. */
#define VST_LUGAR "dlg3bot (VESTROL.DLL)"
#include "dialogs/dlgokcan_int.h"
#include "dialogs/dialogo_int.h"
#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <vestrol/boton.h>
#include <vestrol/dialogo.h>
#include <vestrol/dispcaja.h>
#include <vestrol/dlg3bot.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/evtcomp.h>
#include <vestrol/imagen.h>
#include <vestrol/panel.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_foco.h>
#include <vestrol/vestrol_textos.h>
#include <vestrol/dlgokcan_msg.h>
#include <vestrol/iconos_comun.h>

#include <companions/msidioma.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

// Builds and runs dialogs made of a caller's panel and a row of one to three buttons, with an
// optional count-down that ends by pressing the default button. The public functions only choose
// options: wide texts go through i_creaTresBotones, narrow ones through i_creaTresBotonesAnsi.
// Both check the arguments, create the dialog, install the closing step, build the row and hand it
// to the layout step. The answer travels in two dialog flags, written by the buttons or by the
// count-down and read by dlgokcan_mostrar3Botones after the dialog has been shown. Creators return
// the dialog to the caller, while launchers destroy it once the answer is read.
#define i_FLAG_ACEPTADO "dlgokcan_aceptado"
#define i_FLAG_ACEPTADO_1 "dlgokcan_aceptado_1"
#define i_TIPO_DATO_TEXTO "WCHAR *"
// Must match the id that dialogo_procesaEventoTimer gives to ticks of the main timer; further
// timers use ids from 2 on.
#define i_ID_TIMER_PRINCIPAL 1
// One tick a second, so taking one from segundos at each tick counts real seconds.
#define i_MILISEGUNDOS_CUENTA 1000

/* The datum of a timed dialog's timer receiver. */
struct i_cuenta_t {
    // The value the next tick will show. The tick that finds 0 here presses the button.
    ubulong segundos;     /* left to show */
    Componente_t *boton;  /* the counting button */
    const wchar_t *texto; /* its plain caption, owned by the button; NULL before the first tick */
    // The default button's number as the caller gave it, kept so that i_pulsa can imitate that
    // button.
    ubulong numBoton;     /* 1 to 3 */
    // Once CIERTO it stays so: a count is never started again, even if the dialog stays open.
    UBBOOL terminada;
};

/* The three buttons of a row (NULL where not asked for). */
struct i_botones_t {
    // These pointers only let i_iniciaCuenta find the counting button; the buttons themselves are
    // added to the row's panel.
    Componente_t *boton1, *boton2, *boton3;
};

/* ---------------------------------------------------------------------------
 * Receivers
 * ------------------------------------------------------------------------- */

static void i_aceptar2(EventoAccion_t *evt, void *datosQQ)
{
    vst_assert_msg(datosQQ == NULL, "datosQQ==NULL");
    Dialogo_t *dialogo = dialogo_getDialogoAccion(evt);
    vst_assert_no_null(dialogo);
    // ACEPTADO with CIERTO and ACEPTADO_1 with FALSO is what tells button 2 from button 1. Both
    // flags must be written before the close is requested, because the closing step works on them.
    dialogo_setFlag(dialogo, i_FLAG_ACEPTADO_1, FALSO);
    dialogo_setFlag(dialogo, i_FLAG_ACEPTADO, CIERTO);
    dialogo_procesaCierre(dialogo);
}

// Used for button 3 when it is the default one. The row is built before the dialog is shown, so
// the focus is requested from the shown event and not while building.
static void i_focoAlMostrar(EventoComp_t *evt, void *dato)
{
    vst_assert(dato == NULL);
    comp_setFoco(evtcomp_getComponente(evt));
}

/* Ends the dialog as a press of button numBoton would. */
static void i_pulsa(Dialogo_t *dialogo, ubulong numBoton)
{
    // The pair (ACEPTADO, ACEPTADO_1) becomes (CIERTO, CIERTO) for button 1 and (CIERTO, FALSO)
    // for button 2. These must stay equal to what the real buttons write, or a count-down would
    // give a different answer from a click.
    switch (numBoton) {
    case 1:
        dialogo_setFlag(dialogo, i_FLAG_ACEPTADO_1, CIERTO);
        dialogo_setFlag(dialogo, i_FLAG_ACEPTADO, CIERTO);
        break;
    case 2:
        dialogo_setFlag(dialogo, i_FLAG_ACEPTADO_1, FALSO);
        dialogo_setFlag(dialogo, i_FLAG_ACEPTADO, CIERTO);
        break;
    case 3:
        // ACEPTADO_1 is left alone here. It must already be FALSO, since dlgokcan_mostrar3Botones
        // reports an internal error when it is set without ACEPTADO.
        dialogo_setFlag(dialogo, i_FLAG_ACEPTADO, FALSO);
        break;
    default:
        vst_default_error();
    }
    dialogo_procesaCierre(dialogo);
}

// Adapts widestr_destruye to the void ** signature that comp_destruyeDato expects of a destroyer.
static void i_destruyeTexto(void **texto)
{
    widestr_destruye(reinterpret_cast<wchar_t **>(texto));
}

// Runs at each timer tick of a timed dialog and does one of two things: shows the remaining
// seconds in the button's caption, or, when none remain, ends the count and presses the button.
static void i_cuentaAtras(EventoAccion_t *evt, void *dato)
{
    i_cuenta_t *cuenta = static_cast<i_cuenta_t *>(dato);
    vst_assert_no_null(cuenta);
    Dialogo_t *dialogo = dialogo_getDialogoAccion(evt);
    vst_assert_no_null(dialogo);
    // All timers of a dialog share one receiver list, so this function is also called for the
    // ticks of further timers. Without the id check, such a timer would make the count run too
    // fast.
    if (cuenta->terminada == CIERTO || dialogo_get_id_timer_evento_actual(dialogo) != i_ID_TIMER_PRINCIPAL)
        return;
    // Done once only: from the first tick on, the button's text carries the count, and copying it
    // again would pile one count on another.
    if (cuenta->texto == NULL) {
        const wchar_t *actual = comp_getTexto_u(cuenta->boton);
        // A button without caption gets an empty copy, not NULL, because NULL in cuenta->texto
        // means that nothing has been saved yet.
        wchar_t *texto = widestr_copia(actual != NULL ? actual : L"");
        comp_destruyeDato(cuenta->boton, i_TIPO_DATO_TEXTO, texto, i_destruyeTexto);
        cuenta->texto = texto;
    }
    // Shows first and subtracts afterwards. With segundos at 3, the first three ticks show 3, 2
    // and 1 and leave 2, 1 and 0; the fourth tick finds 0 and presses the button. The press thus
    // comes one tick later than the number given.
    if (cuenta->segundos != 0) {
        wchar_t *unidad = nousar_msglocal_original_u(dlgokcan_msg_segundos);
        // Always composed from the saved plain caption, never from the text on show. A caption
        // "Retry" with 5 left gives "Retry (5 " followed by the unit's text and ")". Both the unit
        // and the composed text are freed here at every tick.
        wchar_t *texto = copiaforu_nousar_formatea(L"%s (%lu %s)", cuenta->texto, cuenta->segundos, unidad);
        comp_setTexto_u(cuenta->boton, texto);
        widestr_destruye(&texto);
        widestr_destruye(&unidad);
        cuenta->segundos--;
        return;
    }
    // Marked before the timer is stopped and the button pressed, so a tick delivered during the
    // close returns at the check above. Stopping is not enough by itself: dialogo_detenTimer keeps
    // the period in the record, so dialogo_reanudaTimer could start the ticks again.
    cuenta->terminada = CIERTO;
    dialogo_detenTimer(dialogo);
    /* A refused press leaves the dialog open: the count is over, and the
     * button shows its own caption again. */
    comp_setTexto_u(cuenta->boton, cuenta->texto);
    // Kept as the last step: the press may close the dialog to which this datum belongs, so cuenta
    // is not used after it.
    i_pulsa(dialogo, cuenta->numBoton);
}

// Prepares the count-down on the default button. It needs the row already built, because it takes
// the button from botones, and it keeps only that component's pointer, not the struct.
static void i_iniciaCuenta(Dialogo_t *dialogo, const i_botones_t *botones, ubulong botonDefecto, ubulong segundos)
{
    Componente_t *boton = NULL;
    switch (botonDefecto) {
    case 1:
        boton = botones->boton1;
        break;
    case 2:
        boton = botones->boton2;
        break;
    case 3:
        boton = botones->boton3;
        break;
    default:
        vst_default_error();
    }
    // Catches a default button that is not in the row. i_compruebaBotones has already refused
    // button 2 or 3 without its text, so this fails only if the two get out of step.
    vst_assert_no_null(boton);
    // The datum goes to the timer receiver created below, and each timed dialog gets its own.
    i_cuenta_t *cuenta = UBIXSPY_CALLOC(1, i_cuenta_t);
    cuenta->segundos = segundos;
    cuenta->boton = boton;
    cuenta->texto = NULL;
    cuenta->numBoton = botonDefecto;
    cuenta->terminada = FALSO;
    // The receiver is added before the timer is set, so that the first tick already finds it.
    dialogo_anadeReceptorTimer(dialogo, rcpaccion_creaConDato(i_cuentaAtras, cuenta));
    // While the dialog has no window this only records the period, and the native layer reads it
    // when it builds the window. The count therefore starts with the window and not with the
    // creation of the dialog.
    dialogo_setTimer(dialogo, i_MILISEGUNDOS_CUENTA);
}

/* ---------------------------------------------------------------------------
 * Rows
 * ------------------------------------------------------------------------- */

static void i_compruebaBotones(const void *botonAceptar1, const void *texto2, const void *texto3,
                               ubulong botonDefecto)
{
    // A botonDefecto of 0 is valid and means that no button is the default. The texts come as void
    // pointers so that wide and narrow captions share these checks; only their presence matters.
    vst_assert(botonDefecto <= 3);
    vst_assert_no_null(botonAceptar1);
    // A default button must exist: with texto2 NULL, a botonDefecto of 2 is refused, while 0, 1
    // and 3 pass this check.
    if (texto2 == NULL)
        vst_assert(botonDefecto != 2);
    if (texto3 == NULL)
        vst_assert(botonDefecto != 3);
}

/* The separations (before, after) of a column of the row. */
static void i_separa(Panel_t *fila, ubulong columna, ubulong antes, ubulong despues)
{
    panel_setSeparacionColumna(fila, columna, antes, despues);
}

// Builds the row for wide texts and also returns its buttons through botones, which the count-down
// needs. Columns follow the order in which buttons are added, so without texto2 button 3 lands in
// column 1, not 2.
static Panel_t *i_filaTresBotones(const wchar_t *texto1, const wchar_t *ayuda1, const wchar_t *texto2,
                                  const wchar_t *ayuda2, UBBOOL separados, const wchar_t *texto3,
                                  ubulong botonDefecto, i_botones_t *botones)
{
    vst_assert_no_null(botones);
    i_compruebaBotones(texto1, texto2, texto3, botonDefecto);
    Panel_t *fila = panel_creaConDisposicion("okcan", dispcaja_creaCajaHorizontal());
    *botones = i_botones_t{NULL, NULL, NULL};

    // Button 1 is always present; its receiver comes from the OK/Cancel builder, as does button
    // 3's. Only button 2 needs a receiver of this module.
    botones->boton1 = boton_creaEx_u("okcan_ok", texto1, dlgokcan_creaReceptorAceptar(), 70);
    if (ayuda1 != NULL)
        comp_setAyuda_u(botones->boton1, ayuda1);
    boton_setTeclaRapida(boton_getBoton(botones->boton1));
    if (botonDefecto == 1)
        boton_setBotonDefecto(botones->boton1);
    panel_anade(fila, botones->boton1);

    if (texto2 != NULL) {
        botones->boton2 = boton_creaEx_u("okcan_ok2", texto2, rcpaccion_creaConDato(i_aceptar2, NULL), 70);
        if (ayuda2 != NULL)
            comp_setAyuda_u(botones->boton2, ayuda2);
        boton_setTeclaRapida(boton_getBoton(botones->boton2));
        if (botonDefecto == 2)
            boton_setBotonDefecto(botones->boton2);
        panel_anade(fila, botones->boton2);
    }
    // Button 3 takes no help text, so the row has no parameter for one.
    if (texto3 != NULL) {
        botones->boton3 = boton_creaEx_u("okcan_can", texto3, dlgokcan_creaReceptorCancelar(), 70);
        // As the default, button 3 also asks for the focus when shown, which buttons 1 and 2 don't
        // do. The narrow row has no such step.
        if (botonDefecto == 3) {
            boton_setBotonDefecto(botones->boton3);
            comp_anadeReceptorComp(botones->boton3, rcpcomp_creaConDato(EVTCOMP_MOSTRADO, i_focoAlMostrar, NULL));
        }
        panel_anade(fila, botones->boton3);
    }

    // Counts the columns really filled: texto1 and texto3 without texto2 give 2, and the
    // two-button case below then spaces buttons 1 and 3.
    ubulong numBotones = 1 + (texto2 != NULL ? 1 : 0) + (texto3 != NULL ? 1 : 0);
    switch (numBotones) {
    case 1:
        // A lone button gets the same extensible separation on both sides, so neither side is
        // favoured.
        i_separa(fila, 0, SEPARACION_NORMAL_EXTENSIBLE, SEPARACION_NORMAL_EXTENSIBLE);
        break;
    case 2:
        // The extensible separations face each other between the two buttons, which leaves the
        // fixed ones at the row's ends.
        i_separa(fila, 0, SEPARACION_NORMAL, SEPARACION_NORMAL_EXTENSIBLE);
        i_separa(fila, 1, SEPARACION_NORMAL_EXTENSIBLE, SEPARACION_NORMAL);
        break;
    default:
        // Matters only with three buttons. CIERTO keeps buttons 1 and 2 together with normal
        // separations and puts the extensible space between 2 and 3; otherwise both gaps are
        // extensible.
        if (separados == CIERTO) {
            i_separa(fila, 0, SEPARACION_NORMAL, SEPARACION_NORMAL);
            i_separa(fila, 1, SEPARACION_NORMAL, SEPARACION_NORMAL_EXTENSIBLE);
        } else {
            i_separa(fila, 0, SEPARACION_NORMAL, SEPARACION_NORMAL_EXTENSIBLE);
            i_separa(fila, 1, SEPARACION_NORMAL_EXTENSIBLE, SEPARACION_NORMAL_EXTENSIBLE);
        }
        // The last column ends with a normal separation in both variants, so it stays outside the
        // branch.
        i_separa(fila, 2, SEPARACION_NORMAL_EXTENSIBLE, SEPARACION_NORMAL);
        break;
    }
    panel_set_margen_entre_celdas(fila, (unsigned short)pnpaleta_tamano(12));
    return fila;
}

// Counterpart of i_filaTresBotones for narrow texts, with the same component ids and receivers. It
// does not return the buttons, so a dialog built on it can't have a count-down, and it has no
// choice of separations.
static Panel_t *i_filaTresBotonesAnsi(const char *texto1, const char *ayuda1, const char *texto2, const char *ayuda2,
                                      const char *texto3, ubulong botonDefecto)
{
    i_compruebaBotones(texto1, texto2, texto3, botonDefecto);
    Panel_t *fila = panel_creaConDisposicion("okcan", dispcaja_creaCajaHorizontal());
    // Grows with each button added, so numBotones - 1 is the column of the last one whichever
    // texts are missing.
    ubulong numBotones = 0;

    Componente_t *boton1 = boton_creaEx("okcan_ok", texto1, dlgokcan_creaReceptorAceptar(), 70);
    if (ayuda1 != NULL)
        comp_setAyuda(boton1, ayuda1);
    boton_setTeclaRapida(boton_getBoton(boton1));
    if (botonDefecto == 1)
        boton_setBotonDefecto(boton1);
    panel_anade(fila, boton1);
    numBotones++;

    if (texto2 != NULL) {
        Componente_t *boton2 = boton_creaEx("okcan_ok2", texto2, rcpaccion_creaConDato(i_aceptar2, NULL), 70);
        if (ayuda2 != NULL)
            comp_setAyuda(boton2, ayuda2);
        boton_setTeclaRapida(boton_getBoton(boton2));
        if (botonDefecto == 2)
            boton_setBotonDefecto(boton2);
        panel_anade(fila, boton2);
        numBotones++;
    }
    if (texto3 != NULL) {
        Componente_t *boton3 = boton_creaEx("okcan_can", texto3, dlgokcan_creaReceptorCancelar(), 70);
        if (botonDefecto == 3)
            boton_setBotonDefecto(boton3);
        panel_anade(fila, boton3);
        numBotones++;
    }

    // Only the outer columns are set here. With three buttons these are 0 and 2, and column 1
    // keeps the panel's own separations; with two they are 0 and 1. A single button needs its own
    // case because its column is first and last at once, and the second call would overwrite the
    // first.
    if (numBotones == 1) {
        i_separa(fila, 0, SEPARACION_NORMAL_EXTENSIBLE, SEPARACION_NORMAL_EXTENSIBLE);
    } else {
        i_separa(fila, 0, SEPARACION_NORMAL, SEPARACION_NORMAL_EXTENSIBLE);
        i_separa(fila, numBotones - 1, SEPARACION_NORMAL_EXTENSIBLE, SEPARACION_NORMAL);
    }
    return fila;
}

/* ---------------------------------------------------------------------------
 * Builders
 * ------------------------------------------------------------------------- */

/* A dialog without parent stands beside the older native dialogs and shows
 * the library's own icon. */
static void i_sinPadre(Dialogo_t *dialogo)
{
    // With a NULL window the called function takes the window active at this moment, when the
    // dialog is created, not when it opens. That window is disabled while the dialog is open. The
    // second NULL means there is no function to call on opening and closing.
    dlgpanel_creaEnDialogoPanelUnInterfazConDialogosDeAntes(dialogo, NULL, NULL);
    // A failed load is tolerated: the dialog simply gets no icon from here.
    Imagen_t *icono = imagen_nousar_carga_recurso(recurso_ubixico, FALSO, VST_LUGAR, "1");
    if (icono != NULL)
        dialogo_setIcono(dialogo, icono);
}

// Common path of the public functions that take wide texts. A segundos of 0 means no count-down,
// and a NULL imagen means no image was given.
static Dialogo_t *i_creaTresBotones(const char *id, Dialogo_t *padre, ubulong tipo, const wchar_t *titulo,
                                    Panel_t *panel, const wchar_t *texto1, const wchar_t *ayuda1,
                                    const wchar_t *texto2, const wchar_t *ayuda2, UBBOOL separados,
                                    const wchar_t *texto3, ubulong botonDefecto, UBBOOL escapeCancela,
                                    ubulong segundos, Imagen_t *imagen, UBBOOL ladoImagen, UBBOOL ajustarAImagen,
                                    UBBOOL redimensionable)
{
    vst_assert_no_null(panel);
    /* Checked before anything is built, so a faulty call leaves nothing behind. */
    i_compruebaBotones(texto1, texto2, texto3, botonDefecto);
    // A count-down must have a button to press, so segundos at 10 with botonDefecto at 0 is
    // refused although 0 is valid without a count.
    if (segundos > 0 && (botonDefecto < 1 || botonDefecto > 3))
        vst_default_error();

    Dialogo_t *dialogo = dialogo_crea_u(id, padre, titulo, redimensionable);
    if (padre == NULL)
        i_sinPadre(dialogo);
    // The buttons only write flags and request the close, so each dialog needs this step to be
    // finished by them.
    dlgokcan_instalaCierre(dialogo);
    i_botones_t botones;
    Panel_t *fila = i_filaTresBotones(texto1, ayuda1, texto2, ayuda2, separados, texto3, botonDefecto, &botones);
    dlgokcan_disponDialogoConImagen(dialogo, tipo, panel, fila, 1, FALSO, imagen, ladoImagen, ajustarAImagen,
                                    escapeCancela);
    // Comes after the row exists, since botones is filled there. The struct is local, which is
    // enough because the count copies the one pointer it needs.
    if (segundos > 0)
        i_iniciaCuenta(dialogo, &botones, botonDefecto, segundos);
    return dialogo;
}

// Common path of the public functions that take narrow texts. It offers no image, count-down or
// choice of separations. Its last two flags are redimensionable and then escapeCancela, while the
// wide builder takes escapeCancela first and redimensionable at the very end; the compiler won't
// notice a swap.
static Dialogo_t *i_creaTresBotonesAnsi(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel,
                                        const char *texto1, const char *ayuda1, const char *texto2,
                                        const char *ayuda2, const char *texto3, ubulong botonDefecto,
                                        UBBOOL redimensionable, UBBOOL escapeCancela)
{
    vst_assert_no_null(panel);
    // Checked before the dialog is created, as in the wide builder.
    i_compruebaBotones(texto1, texto2, texto3, botonDefecto);

    Dialogo_t *dialogo = dialogo_crea(id, padre, titulo);
    if (padre == NULL)
        i_sinPadre(dialogo);
    dlgokcan_instalaCierre(dialogo);
    // Set afterwards because dialogo_crea, unlike dialogo_crea_u, is not given this option.
    dialogo_setRedimensionable(dialogo, redimensionable);
    Panel_t *fila = i_filaTresBotonesAnsi(texto1, ayuda1, texto2, ayuda2, texto3, botonDefecto);
    dlgokcan_disponDialogo(dialogo, DLGOKCAN_TRES_BOTONES, panel, fila, 1, FALSO, escapeCancela);
    return dialogo;
}

// Escape cancels in this dialog, and the caller decides only whether it can be resized.
Dialogo_t *dlgokcan_crea3Botones(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel,
                                 const char *texto1, const char *texto2, const char *texto3, ubulong botonDefecto,
                                 UBBOOL redimensionable)
{
    return i_creaTresBotonesAnsi(id, padre, titulo, panel, texto1, NULL, texto2, NULL, texto3, botonDefecto,
                                 redimensionable, CIERTO);
}

// This signature has redimensionable before ladoImagen, whereas the builder takes ladoImagen first
// and redimensionable last, so the two change places in the call.
Dialogo_t *dlgokcan_crea3Botones_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel,
                                   const wchar_t *texto1, const wchar_t *texto2, const wchar_t *texto3,
                                   ubulong botonDefecto, Imagen_t *imagen, UBBOOL redimensionable,
                                   UBBOOL ladoImagen)
{
    return i_creaTresBotones(id, padre, DLGOKCAN_TRES_BOTONES, titulo, panel, texto1, NULL, texto2, NULL, FALSO,
                             texto3, botonDefecto, CIERTO, 0, imagen, ladoImagen, FALSO, redimensionable);
}

// Help texts exist for buttons 1 and 2 only. The dialog is fixed in size, and escape cancels it.
Dialogo_t *dlgokcan_crea3BotonesConAyuda_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel,
                                           const wchar_t *texto1, const wchar_t *ayuda1, const wchar_t *texto2,
                                           const wchar_t *ayuda2, const wchar_t *texto3, ubulong botonDefecto)
{
    return i_creaTresBotones(id, padre, DLGOKCAN_TRES_BOTONES, titulo, panel, texto1, ayuda1, texto2, ayuda2, FALSO,
                             texto3, botonDefecto, CIERTO, 0, NULL, FALSO, FALSO, FALSO);
}

// The one creator that passes a count-down. With segundos at 10 and botonDefecto at 1, button 1 is
// pressed at the eleventh tick unless the dialog closes earlier; with segundos at 0 it behaves as
// an ordinary dialog.
Dialogo_t *dlgokcan_crea3Botones_con_reintentar(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                                Panel_t *panel, const wchar_t *texto1, const wchar_t *texto2,
                                                const wchar_t *texto3, ubulong botonDefecto, ubulong segundos)
{
    return i_creaTresBotones(id, padre, DLGOKCAN_TRES_BOTONES, titulo, panel, texto1, NULL, texto2, NULL, FALSO,
                             texto3, botonDefecto, CIERTO, segundos, NULL, FALSO, FALSO, FALSO);
}

/* ---------------------------------------------------------------------------
 * Running
 * ------------------------------------------------------------------------- */

UBBOOL dlgokcan_mostrar3Botones(Dialogo_t *dialogo, UBBOOL *pulsadoBoton1)
{
    // Shows the dialog and turns its flags into the answer. Button 1 gives CIERTO with
    // *pulsadoBoton1 CIERTO, button 2 gives CIERTO with FALSO, and button 3 gives FALSO with
    // FALSO.
    UBBOOL aceptado = dlgokcan_mostrarAceptado(dialogo);
    UBBOOL aceptado1 = dialogo_getFlag(dialogo, i_FLAG_ACEPTADO_1);
    // Button 1 cannot have been pressed in a dialog that was not accepted, so this combination
    // means that some code wrote one flag without the other.
    if (aceptado == FALSO && aceptado1 != FALSO)
        error_interno("dialogo_getFlag(dlg, i_PROP_ACEPTADO_1)==FALSO", VST_LUGAR, __LINE__, 0);
    // A caller that doesn't need to tell button 1 from button 2 may pass NULL.
    if (pulsadoBoton1 != NULL)
        *pulsadoBoton1 = aceptado1;
    return aceptado;
}

// Takes over the dialog it is given: it shows it, collects the answer and destroys it. The flags
// live in the dialog, so they must be read before the destruction.
static UBBOOL i_lanza(Dialogo_t *dialogo, UBBOOL *pulsadoBoton1)
{
    UBBOOL aceptado = dlgokcan_mostrar3Botones(dialogo, pulsadoBoton1);
    dialogo_destruye(&dialogo);
    return aceptado;
}

// Fixed in size and cancelled by escape. The two flags at the end of the builder call are
// redimensionable and escapeCancela, in that order.
UBBOOL dlgokcan_lanza3Botones(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel,
                              const char *texto1, const char *texto2, const char *texto3, ubulong botonDefecto,
                              UBBOOL *pulsadoBoton1)
{
    return i_lanza(i_creaTresBotonesAnsi(id, padre, titulo, panel, texto1, NULL, texto2, NULL, texto3,
                                         botonDefecto, FALSO, CIERTO),
                   pulsadoBoton1);
}

// Differs from dlgokcan_lanza3Botones in both flags: escape doesn't cancel, and the dialog can
// also be resized.
UBBOOL dlgokcan_lanza3BotonesEscNoCancela(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel,
                                          const char *texto1, const char *texto2, const char *texto3,
                                          ubulong botonDefecto, UBBOOL *pulsadoBoton1)
{
    return i_lanza(i_creaTresBotonesAnsi(id, padre, titulo, panel, texto1, NULL, texto2, NULL, texto3,
                                         botonDefecto, CIERTO, FALSO),
                   pulsadoBoton1);
}

// As dlgokcan_lanza3Botones, with help texts for the first two buttons.
UBBOOL dlgokcan_lanza3BotonesConAyuda(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel,
                                      const char *texto1, const char *ayuda1, const char *texto2,
                                      const char *ayuda2, const char *texto3, ubulong botonDefecto,
                                      UBBOOL *pulsadoBoton1)
{
    return i_lanza(i_creaTresBotonesAnsi(id, padre, titulo, panel, texto1, ayuda1, texto2, ayuda2, texto3,
                                         botonDefecto, FALSO, CIERTO),
                   pulsadoBoton1);
}

// Wide-text launcher with the fixed choices: no help, image or count-down, escape cancels, and the
// size is fixed.
UBBOOL dlgokcan_lanza3Botones_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel,
                                const wchar_t *texto1, const wchar_t *texto2, const wchar_t *texto3,
                                ubulong botonDefecto, UBBOOL *pulsadoBoton1)
{
    return i_lanza(i_creaTresBotones(id, padre, DLGOKCAN_TRES_BOTONES, titulo, panel, texto1, NULL, texto2, NULL,
                                     FALSO, texto3, botonDefecto, CIERTO, 0, NULL, FALSO, FALSO, FALSO),
                   pulsadoBoton1);
}

// The launcher that leaves separados, escapeCancela and redimensionable to the caller. The builder
// takes them in separate places, with the count-down and image arguments between the last two.
UBBOOL dlgokcan_lanza3BotonesConAyuda_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel,
                                        const wchar_t *texto1, const wchar_t *ayuda1, const wchar_t *texto2,
                                        const wchar_t *ayuda2, UBBOOL separados, const wchar_t *texto3,
                                        ubulong botonDefecto, UBBOOL escapeCancela, UBBOOL redimensionable,
                                        UBBOOL *pulsadoBoton1)
{
    return i_lanza(i_creaTresBotones(id, padre, DLGOKCAN_TRES_BOTONES, titulo, panel, texto1, ayuda1, texto2,
                                     ayuda2, separados, texto3, botonDefecto, escapeCancela, 0, NULL, FALSO, FALSO,
                                     redimensionable),
                   pulsadoBoton1);
}
