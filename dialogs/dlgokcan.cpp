/* OK/Cancel dialogs: one builder, the Accept/Cancel row, the layout step, the
 * button receivers and the closing step on EVTVENT_CERRANDO.
 *
 * Rules a reader needs before the code:
 *   - the buttons and dlgokcan_finalizar only write "dlgokcan_aceptado" and
 *     request the close; the closing step is the one place that finishes
 *     (validates, takes the bound values over, closes). A refused finish
 *     resets the flags and stops the chain of closing receivers, so the
 *     self-destroying receiver of a modeless dialog never runs for it;
 *   - once a showing's finish is under way, or has gone through, every later
 *     finish of that showing (a button, dlgokcan_finalizar, another close
 *     request) changes nothing: "dlgokcan_aceptado" keeps what happened to
 *     the host's values. A refused finish lets the next one run;
 *   - the builder raises the wait cursor once and hangs the pending lowering
 *     on the dialog as a property: the first show drops the property (which
 *     lowers the count), and a dialog destroyed unshown lowers it with its
 *     properties. The count is balanced on every road;
 *   - a self-destroying modeless dialog is never destroyed from inside its own
 *     close dispatch: the destruction is deferred through the toolkit and
 *     tests the dialog's liveness first (its parent may have taken it along). */
#define VST_LUGAR "dlgokcan (VESTROL.DLL)"
#include "dialogs/dlgokcan_int.h"
#include "dialogs/dialogo_int.h"
#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <vestrol/areaimg.h>
#include <vestrol/boton.h>
#include <vestrol/check.h>
#include <vestrol/dialogo.h>
#include <vestrol/dispbord.h>
#include <vestrol/dispcaja.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/evtvent.h>
#include <vestrol/imagen.h>
#include <vestrol/linmsg.h>
#include <vestrol/panel.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpvent.h>
#include <vestrol/sttext.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_textos.h>
#include <vestrol/botones_msg.h>
#include <vestrol/dlgokcan_msg.h>
#include <vestrol/iconos_comun.h>

#include <companions/msidioma.h>
#include <companions/ubenv.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

// The builder, the buttons and the closing step share their state through these named flags on the
// dialog, so nothing has to be passed between them. The aceptado flag is the answer the show
// functions return, solo_aceptar supplies its starting value, finalizando blocks a second finish,
// and hayCambios is written by a finish that went through.
#define i_FLAG_ACEPTADO "dlgokcan_aceptado"
#define i_FLAG_ACEPTADO_1 "dlgokcan_aceptado_1"
#define i_FLAG_HAY_CAMBIOS "dlgokcan_hayCambios"
#define i_FLAG_SOLO_ACEPTAR "dlgokcan_solo_aceptar"
#define i_FLAG_FINALIZANDO "dlgokcan_finalizando"
#define i_PROP_RELOJ "dlgokcan_reloj_pendiente"
#define i_TIPO_DATO_CHECK "UBBOOL *"

/* The accept button's id (the other builders' accept buttons take it too). */
static const char i_ID_ACEPTAR[] = "okcan_ok";

/* The datum of the closing receiver. */
struct i_cierre_t {
    // With a box and no grabarOpciones, the box is handed to the finishing call. With both, its
    // mark is copied into the caller's variable after finishing. With no box, the variable is not
    // written.
    Componente_t *check;    /* the save-as-default box, or NULL */
    UBBOOL *grabarOpciones; /* the caller's variable, or NULL */
};

/* ---------------------------------------------------------------------------
 * Wait cursor held by a built dialog until its first show
 * ------------------------------------------------------------------------- */

static char s_marca_reloj;

// Destructor of the pending-cursor property. It lowers the count only for a non-NULL value and
// then clears it, so running it again on the same slot does nothing.
static void i_bajaReloj(void **valor)
{
    vst_assert_no_null(valor);
    if (*valor != NULL)
        toolkit_setReloj(FALSO);
    *valor = NULL;
}

// The value is just the address of a static byte: a non-NULL mark with nothing to free. Its one
// purpose is to make i_bajaReloj run when the property goes.
static void i_subeReloj(Dialogo_t *dialogo)
{
    toolkit_setReloj(CIERTO);
    dialogo_setProp(dialogo, i_PROP_RELOJ, &s_marca_reloj, i_bajaReloj);
}

// Entry for dialogs put together without i_dlgokcan_crea. Call it once per dialog, because each
// call raises the count; the matching lowering comes with dlgokcan_mostrar or with the dialog's
// destruction.
void dlgokcan_subeReloj(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    i_subeReloj(dialogo);
}

// The property is tested first, so a second or later showing of the same dialog, which has no
// raise of its own pending, leaves the cursor count alone.
static void i_sueltaReloj(Dialogo_t *dialogo)
{
    if (dialogo_getProp(dialogo, i_PROP_RELOJ) != NULL)
        dialogo_setProp(dialogo, i_PROP_RELOJ, NULL, NULL);
}

/* ---------------------------------------------------------------------------
 * Flags
 * ------------------------------------------------------------------------- */

void dlgokcan_reiniciaAceptado(Dialogo_t *dialogo)
{
    // The starting answer stands for a close that no button asked for. With Accept as the sole
    // button the flag starts CIERTO, so closing from the window frame accepts; with a Cancel
    // button it starts FALSO and the same close cancels.
    dialogo_setFlag(dialogo, i_FLAG_ACEPTADO, dialogo_getFlag(dialogo, i_FLAG_SOLO_ACEPTAR));
    dialogo_setFlag(dialogo, i_FLAG_ACEPTADO_1, FALSO);
}

UBBOOL dlgokcan_getAceptado(const Dialogo_t *dialogo)
{
    return dialogo_getFlag(dialogo, i_FLAG_ACEPTADO);
}

// For dialogs whose row is not built by i_filaAceptarCancelar, which sets this flag itself. The
// reset must follow the flag, since it copies it into the answer; calling this later overwrites an
// answer already given.
void dlgokcan_setAspaAceptaEnDialogoTieneSoloBotonAceptar(Dialogo_t *dialogo)
{
    dialogo_setFlag(dialogo, i_FLAG_SOLO_ACEPTAR, CIERTO);
    dlgokcan_reiniciaAceptado(dialogo);
}

// CIERTO from the start of a finish until that finish is refused or the dialog is opened again. A
// successful finish leaves it set.
static bool i_finalizando(const Dialogo_t *dialogo)
{
    return dialogo_getFlag(dialogo, i_FLAG_FINALIZANDO) == CIERTO;
}

// Closes from code as the buttons do. The answer has to be written before the close is requested,
// because the closing receiver reads it from the flag. If a receiver calls this with CIERTO while
// a cancelling finish is running, the early return keeps the flag at FALSO.
void dlgokcan_finalizar(Dialogo_t *dialogo, UBBOOL aceptar)
{
    vst_assert_no_null(dialogo);
    if (i_finalizando(dialogo))
        return;
    // Brought to exactly CIERTO or FALSO because the closing step compares the flag with CIERTO; a
    // caller passing 5 would otherwise lose its change report.
    aceptar = aceptar != FALSO ? CIERTO : FALSO;
    dialogo_setFlag(dialogo, i_FLAG_ACEPTADO_1, aceptar);
    dialogo_setFlag(dialogo, i_FLAG_ACEPTADO, aceptar);
    dialogo_procesaCierre(dialogo);
}

/* ---------------------------------------------------------------------------
 * Buttons and the closing step
 * ------------------------------------------------------------------------- */

static void i_aceptar(EventoAccion_t *evt, void *datosQQ)
{
    vst_assert_msg(datosQQ == NULL, "datosQQ==NULL");
    Dialogo_t *dialogo = dialogo_getDialogoAccion(evt);
    vst_assert_no_null(dialogo);
    // Tested before the flags are touched: a second click while the first finish is still running
    // must not alter the recorded answer.
    if (i_finalizando(dialogo))
        return;
    dialogo_setFlag(dialogo, i_FLAG_ACEPTADO_1, CIERTO);
    dialogo_setFlag(dialogo, i_FLAG_ACEPTADO, CIERTO);
    dialogo_procesaCierre(dialogo);
}

static void i_cancelar(EventoAccion_t *evt, void *datosQQ)
{
    vst_assert_msg(datosQQ == NULL, "datosQQ==NULL");
    Dialogo_t *dialogo = dialogo_getDialogoAccion(evt);
    vst_assert_no_null(dialogo);
    if (i_finalizando(dialogo))
        return;
    // FALSO is written explicitly, since an earlier value or the accept-only default could have
    // left the flag at CIERTO.
    dialogo_setFlag(dialogo, i_FLAG_ACEPTADO, FALSO);
    dialogo_procesaCierre(dialogo);
}

// Lets other builders give their own buttons the same behaviour. The datum must stay NULL, which
// i_aceptar asserts; the dialog is found from the event. The closing step has to be installed on
// that dialog too, or the button only sets flags and requests the close.
ReceptorAccion_t *dlgokcan_creaReceptorAceptar(void)
{
    return rcpaccion_creaConDato(i_aceptar, NULL);
}

ReceptorAccion_t *dlgokcan_creaReceptorCancelar(void)
{
    return rcpaccion_creaConDato(i_cancelar, NULL);
}

// Visitor for dlgokcan_botonAceptar: CIERTO goes on with the walk, FALSO ends it once the match
// has been stored in the caller's pointer.
static UBBOOL i_busca_aceptar(Componente_t *comp, void *dato)
{
    if (comp_idUnico_igual(comp, i_ID_ACEPTAR) == FALSO)
        return CIERTO;
    *static_cast<Componente_t **>(dato) = comp;
    return FALSO;
}

// Searches the component tree by id, so it also finds accept buttons made elsewhere with the same
// id. The result is NULL when the dialog has none, for instance with DLGOKCAN_SIN_BOTONES, and it
// still belongs to the dialog.
Componente_t *dlgokcan_botonAceptar(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    Componente_t *aceptar = NULL;
    comp_recorre(dialogo_getComponente(dialogo), i_busca_aceptar, &aceptar, CIERTO, NULL, CIERTO);
    return aceptar;
}

// Runs for every close request, whether it came from a button, from dlgokcan_finalizar or from the
// window itself. It takes the answer from the flag, finishes with it, and then either undoes its
// marks and keeps the dialog open or records whether anything changed.
static void i_finalizaAlCerrar(EventoVentana_t *evt, void *dato)
{
    i_cierre_t *cierre = static_cast<i_cierre_t *>(dato);
    vst_assert_no_null(cierre);
    Dialogo_t *dialogo = evtvent_getDialogo(evt);
    vst_assert_no_null(dialogo);
    // Fetched before finishing, because afterwards the dialog pointer may be dead and could not be
    // asked for its component; the liveness test below needs this one.
    Componente_t *comp = dialogo_getComponente(dialogo);
    if (i_finalizando(dialogo))
        return;
    // Set before the finishing call, whose receivers may press a button or request another close.
    // Without it such a nested request would start a second finish inside the first.
    dialogo_setFlag(dialogo, i_FLAG_FINALIZANDO, CIERTO);
    UBBOOL aceptado = dialogo_getFlag(dialogo, i_FLAG_ACEPTADO);
    UBBOOL cambiado = FALSO;
    UBBOOL finalizado;
    // The variant with the box is used only when the caller gave no variable of its own. Otherwise
    // the plain finish runs and the caller learns the choice through *grabarOpciones.
    if (cierre->check != NULL && cierre->grabarOpciones == NULL)
        finalizado = dialogo_finalizarConCheckGrabarOpcionesDefecto(dialogo, aceptado, &cambiado, cierre->check);
    else
        finalizado = dialogo_finalizar(dialogo, aceptado, &cambiado);
    /* Finishing ran the tree's receivers: they may have destroyed the dialog
     * (and this receiver's datum with it). */
    if (vestrol_esta_vivo(comp) == FALSO)
        return;
    if (finalizado == FALSO) {
        // The guard is lifted so the user can correct the data and try again. The answer goes back
        // to its default too: after a refused Accept in a dialog with Cancel, closing from the
        // window frame must count as cancelling, not as the old Accept.
        dialogo_setFlag(dialogo, i_FLAG_FINALIZANDO, FALSO);
        dlgokcan_reiniciaAceptado(dialogo);
        evtvent_noContinuarEncadenamiento(evt);
    } else {
        // Changes are reported only for an accepted close; a cancelled one stores FALSO whatever
        // dialogo_finalizar wrote to cambiado.
        dialogo_setFlag(dialogo, i_FLAG_HAY_CAMBIOS, aceptado == CIERTO ? cambiado : FALSO);
    }
    // The variable follows the box for accepted, cancelled and refused finishes alike, so a caller
    // should look at the answer before using it. The pointer must stay valid for as long as the
    // dialog can be closed.
    if (cierre->check != NULL && cierre->grabarOpciones != NULL)
        *cierre->grabarOpciones = comp_estaMarcado(cierre->check);
}

/* Each showing may be finished once. */
static void i_abierto(EventoVentana_t *evt, void *dato)
{
    vst_assert(dato == NULL);
    Dialogo_t *dialogo = evtvent_getDialogo(evt);
    vst_assert_no_null(dialogo);
    // A successful finish leaves the guard set, so a dialog kept and shown again would ignore its
    // buttons if opening did not clear it.
    dialogo_setFlag(dialogo, i_FLAG_FINALIZANDO, FALSO);
}

// The two receivers belong together: the closing one sets the guard and the opening one clears it
// for the next showing. The datum must be heap memory, since the closing receiver uses it long
// after this call returns.
static void i_instalaCierre(Dialogo_t *dialogo, i_cierre_t *cierre)
{
    dialogo_anadeReceptorVentana(dialogo, rcpvent_creaConDato(EVTVENT_ABIERTA, i_abierto, NULL));
    dialogo_anadeReceptorVentana(dialogo, rcpvent_creaConDato(EVTVENT_CERRANDO, i_finalizaAlCerrar, cierre));
}

void dlgokcan_instalaCierre(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    // The zeroed datum means no box and no caller variable, so the closing step takes the plain
    // dialogo_finalizar road.
    i_instalaCierre(dialogo, UBIXSPY_CALLOC(1, i_cierre_t));
}

/* ---------------------------------------------------------------------------
 * The Accept/Cancel row
 * ------------------------------------------------------------------------- */

static wchar_t *i_texto(const wchar_t *texto, void (*mensaje)(msglocal_t *))
{
    // Both branches give a string that the caller destroys. That is why a given text is copied:
    // the original stays with whoever passed it.
    return texto != NULL ? widestr_copia(texto) : nousar_original_u(mensaje);
}

// Builds the grid left to right as Accept, box, extra panel, Cancel, leaving out what is absent.
// The number of rows goes back through numFilas because the scroll decision allows extra height
// for a second one. It also sets the dialog's accept-only flag and its starting answer.
static Panel_t *i_filaAceptarCancelar(Dialogo_t *dialogo, Panel_t *panelBotonExtra, UBBOOL botonDeAceptar,
                                      const wchar_t *textoAceptar, UBBOOL botonDeCancelar,
                                      const wchar_t *textoCancelar, Componente_t *check, ubulong *numFilas)
{
    vst_assert_msg(botonDeAceptar == CIERTO || botonDeCancelar == CIERTO || panelBotonExtra != NULL,
                   "botonDeAceptar == CIERTO || botonDeCancelar == CIERTO || panelBotonExtra != NULL");
    // The box sits between the two buttons, and the column separations below count on a Cancel
    // button following it.
    if (check != NULL)
        vst_assert_msg(botonDeAceptar == CIERTO && botonDeCancelar == CIERTO,
                       "botonDeAceptar == CIERTO && botonDeCancelar == CIERTO");
    vst_assert_no_null(numFilas);

    Componente_t *aceptar = NULL;
    if (botonDeAceptar == CIERTO) {
        wchar_t *texto = i_texto(textoAceptar, botones_msg_aceptar);
        aceptar = boton_crea_u(i_ID_ACEPTAR, texto, rcpaccion_creaConDato(i_aceptar, NULL));
        widestr_destruye(&texto);
        boton_setBotonDefecto(aceptar);
        boton_setTeclaRapida(boton_getBoton(aceptar));
    }
    Componente_t *cancelar = NULL;
    if (botonDeCancelar == CIERTO) {
        wchar_t *texto = i_texto(textoCancelar, botones_msg_cancelar);
        cancelar = boton_crea_u("okcan_can", texto, rcpaccion_creaConDato(i_cancelar, NULL));
        widestr_destruye(&texto);
        dialogo_setFlag(dialogo, i_FLAG_SOLO_ACEPTAR, FALSO);
    } else {
        // Accept without Cancel makes the dialog accept-only. A row holding just the extra panel
        // passes FALSO here, so closing it does not count as accepting.
        dialogo_setFlag(dialogo, i_FLAG_SOLO_ACEPTAR, botonDeAceptar);
    }

    // Box and extra panel share one column, the box in the row above. With both buttons as well
    // this gives 2 rows and 3 columns: box at (0,1), and Accept, extra panel and Cancel at (1,0),
    // (1,1) and (1,2). Without the extra panel it is 1 row and 3 columns, with the box at (0,1).
    ubulong filas = (check != NULL && panelBotonExtra != NULL) ? 2 : 1;
    ubulong filaBotones = filas - 1;
    ubulong numColumnas = (aceptar != NULL ? 1 : 0) + (check != NULL && panelBotonExtra == NULL ? 1 : 0) +
                          (panelBotonExtra != NULL ? 1 : 0) + (cancelar != NULL ? 1 : 0);
    vst_assert_msg(numColumnas > 0, "numColumnas > 0");

    Panel_t *fila = panel_creaConDisposicion("okcan", dispcaja_creaGrid(filas, numColumnas));
    *numFilas = filas;
    ubulong columna = 0;
    if (aceptar != NULL) {
        panel_anadeEnGrid(fila, filaBotones, columna, aceptar);
        // The box need not be tested here, because the assertion above guarantees a Cancel button
        // whenever there is a box. A lone Accept gets extensible space on both sides.
        UBBOOL sigueAlgo = (panelBotonExtra != NULL || cancelar != NULL) ? CIERTO : FALSO;
        panel_setSeparacionColumna(fila, columna, sigueAlgo == CIERTO ? SEPARACION_NORMAL : SEPARACION_NORMAL_EXTENSIBLE,
                                   SEPARACION_NORMAL_EXTENSIBLE);
        columna++;
    }
    if (check != NULL) {
        Panel_t *panelCheck = panel_crea("panel_check");
        panel_anade(panelCheck, check);
        panel_setEnGrid(fila, 0, columna, panelCheck);
        // The column advances only when the box has it to itself; otherwise the extra panel goes
        // into the same column, one row below.
        if (panelBotonExtra == NULL)
            columna++;
    }
    if (panelBotonExtra != NULL) {
        panel_setEnGrid(fila, filaBotones, columna, panelBotonExtra);
        panel_setSeparacionColumna(fila, columna, aceptar != NULL ? SEPARACION_NORMAL_EXTENSIBLE : SEPARACION_NORMAL,
                                   cancelar != NULL ? SEPARACION_NORMAL_EXTENSIBLE : SEPARACION_NORMAL);
        columna++;
    }
    if (cancelar != NULL) {
        panel_anadeEnGrid(fila, filaBotones, columna, cancelar);
        panel_setSeparacionColumna(fila, columna, SEPARACION_NORMAL_EXTENSIBLE, SEPARACION_NORMAL);
        columna++;
    }
    // Guards the count made beforehand against the cells really filled. Anyone adding an element
    // must change both places.
    vst_assert_msg(columna == numColumnas, "columna == numColumnas");
    // Must come after solo_aceptar has been set above, since the starting answer is copied from
    // it.
    dlgokcan_reiniciaAceptado(dialogo);
    return fila;
}

/* ---------------------------------------------------------------------------
 * Layout step
 * ------------------------------------------------------------------------- */

UBBOOL dlgokcan_necesitaScroll(ubulong ancho, ubulong alto, ubulong numFilas, UBBOOL conScroll,
                               ubulong anchoEscritorio, ubulong altoEscritorio)
{
    // The content's size is enlarged to allow for what surrounds it, then compared with the
    // desktop; an exact fit needs no scroll. For 1000 x 800 the need is 1050 x 880 with one row,
    // 1050 x 933 with two (800 / 15 = 53), and 1100 x 960 with conScroll. On a 1280 x 900 desktop
    // only the first fits.
    ubulong anchoNecesario, altoNecesario;
    // conScroll does not force a scroll panel; it asks for larger allowances, so the content is
    // wrapped sooner. The number of rows plays no part in this branch.
    if (conScroll == CIERTO) {
        anchoNecesario = ancho + ancho / 10;
        altoNecesario = alto + alto / 5;
    } else {
        anchoNecesario = ancho + ancho / 20;
        altoNecesario = alto + alto / 10;
        if (numFilas > 1)
            altoNecesario += alto / 15;
    }
    return (anchoNecesario <= anchoEscritorio && altoNecesario <= altoEscritorio) ? FALSO : CIERTO;
}

void dlgokcan_disponDialogo(Dialogo_t *dialogo, ubulong tipo, Panel_t *panel, Panel_t *panel_botones,
                            ubulong numFilas, UBBOOL conScroll, UBBOOL escapeCancela)
{
    dlgokcan_disponDialogoConImagen(dialogo, tipo, panel, panel_botones, numFilas, conScroll, NULL, FALSO, FALSO,
                                    escapeCancela);
}

// Hangs everything in one border panel: the button strip at the bottom, the content in the centre,
// inside a scroll panel if it would not fit the desktop. The panels passed in become part of the
// dialog's tree. An image changes the margins and backgrounds as well.
void dlgokcan_disponDialogoConImagen(Dialogo_t *dialogo, ubulong tipo, Panel_t *panel, Panel_t *panel_botones,
                                     ubulong numFilas, UBBOOL conScroll, Imagen_t *imagen, UBBOOL ladoImagen,
                                     UBBOOL ajustarAImagen, UBBOOL escapeCancela)
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(panel);
    Panel_t *superior = panel_creaConDisposicion("dlgokcan", dispborde_creaDisposicionEnBordes());
    UBBOOL margenExterior = FALSO;
    switch (tipo) {
    case DLGOKCAN_TRES_BOTONES:
    case DLGOKCAN_ASISTENTE:
    case DLGOKCAN_ACEPTAR_CANCELAR: {
        vst_assert_no_null(panel_botones);
        // Flat and ribbon looks replace the drawn line by an empty panel with a small vertical
        // margin, coloured a little darker than the strip's theme background.
        ubulong tipoSeparador =
            (pnpaleta_con_aspecto_plano() == CIERTO || dialogo_con_aspecto_ribbon(dialogo) == CIERTO) ? 2 : 1;
        Panel_t *tira = panel_creaConDisposicion("okcan", dispcaja_creaCajaVertical());
        if (tipoSeparador == 1) {
            panel_anade(tira, sttext_lineaHorizontal(0));
        } else {
            Panel_t *vacio = panel_crea_vacio();
            panel_setMargenVertical(vacio, 1, 0);
            comp_setColorFondo(panel_getComp(vacio),
                               pnpaleta_color_rgbc_tema_lighten(pnpaleta_color_rgbe_tema_fondo(1), -0.1));
            panel_anadePanel(tira, vacio);
        }
        panel_anadePanel(tira, panel_botones);
        // Row 0 holds the separator; with no separation around it, it touches the buttons' panel
        // and the edges of the strip.
        panel_setSeparacionFila(tira, 0, SEPARACION_NINGUNA, SEPARACION_NINGUNA);
        panel_setSeparacionColumna(tira, 0, SEPARACION_NINGUNA, SEPARACION_NINGUNA);
        panel_setMarco(panel_botones, pnpaleta_tamano(tipo == DLGOKCAN_TRES_BOTONES ? 12 : 11));
        // With an image the strip is not given the theme colour, which would paint over the
        // picture behind it.
        if (imagen == NULL)
            comp_setColorFondo(panel_getComp(tira), pnpaleta_color_rgbe_tema_fondo(1));
        panel_setEnBorde(superior, tira, BORDE_ABAJO);
        // The wizard type keeps its content flush with the edges; the other two types of this case
        // may get the outer frame set further down.
        margenExterior = tipo != DLGOKCAN_ASISTENTE ? CIERTO : FALSO;
        break;
    }
    case DLGOKCAN_CON_LINMSG: {
        vst_assert_no_null(panel_botones);
        Panel_t *tira = panel_creaConDisposicion("linmsg_y_botones", dispborde_creaDisposicionEnBordes());
        panel_setEnBorde(tira, linmsg_panel(3), BORDE_CENTRO);
        panel_setEnBorde(tira, panel_botones, BORDE_DERECHA);
        panel_setEnBorde(superior, tira, BORDE_ABAJO);
        break;
    }
    case DLGOKCAN_SIN_BOTONES:
        // Here a row of buttons would never be placed in the tree, so passing one is refused.
        vst_assert_msg(panel_botones == NULL, "panel_botones == NULL");
        break;
    default:
        vst_default_error();
    }

    if (imagen != NULL) {
        /* The image becomes the panel's icon, drawn at its own size behind
         * the content. */
        ubulong anchoImagen = 0, altoImagen = 0;
        imagen_getDimension(imagen, &anchoImagen, &altoImagen);
        // ladoImagen swaps which of the two margins is the wide one, keeping the content clear of
        // the picture's side.
        if (ladoImagen == CIERTO)
            panel_setMargen(superior, 10, 150);
        else
            panel_setMargen(superior, 150, 10);
        panel_setMargenVertical(superior, 5, 0);
        areaimg_pon_imagen_de_fondo_a_panel_sin_escalar(superior, imagen);
        comp_setColorFondoTransparente(panel_getComp(panel));
        if (ajustarAImagen == CIERTO)
            panel_estableceDimensiones(superior, anchoImagen, altoImagen);
    }

    if (margenExterior == CIERTO && panel_con_margen_exterior_dialogo(panel) == CIERTO)
        panel_setMarco(panel, pnpaleta_tamano(9));
    ubulong ancho = 0, alto = 0;
    // Measured after the outer frame has been set and on the content alone. The button strip is
    // not measured; it counts only through the allowances of dlgokcan_necesitaScroll.
    comp_getDimMinima(panel_getComp(panel), &ancho, &alto);
    ublong xEscritorio = 0, yEscritorio = 0;
    ubulong anchoEscritorio = 0, altoEscritorio = 0;
    toolkit_get_coordenadas_escritorio(&xEscritorio, &yEscritorio, &anchoEscritorio, &altoEscritorio);
    Panel_t *contenido = panel;
    if (dlgokcan_necesitaScroll(ancho, alto, numFilas, conScroll, anchoEscritorio, altoEscritorio) == CIERTO) {
        contenido = panel_creaConDisposicionConScroll("contenido", dispborde_creaDisposicionEnBordes(), 0, 0);
        panel_setEnBorde(contenido, panel, BORDE_CENTRO);
    }
    // Only a panel still at -1 gets the theme colour, so a background chosen by the host is kept.
    if (panel_getComp(panel)->colorFondo == -1)
        comp_setColorFondo(panel_getComp(panel), pnpaleta_color_rgbe_tema_fondo(2));
    panel_setEnBorde(superior, contenido, BORDE_CENTRO);
    // CIERTO changes nothing here instead of switching the option on. So the FALSO that the
    // builder sets for DLGOKCAN_CON_LINMSG stands even when escapeCancela is CIERTO.
    if (escapeCancela == FALSO)
        dialogo_setEscapeCancela(dialogo, FALSO);
    dialogo_setPanel(dialogo, superior);
}

/* ---------------------------------------------------------------------------
 * The builder
 * ------------------------------------------------------------------------- */

/* The library's own dialog icon "1" (16, 32 and 48 pixels), for dialogs
 * without a parent; NULL when the native layer cannot build it. */
static Imagen_t *i_iconoDialogo(void)
{
    // The caller has to cope with NULL; the builder then leaves the dialog's icon as it is.
    return imagen_nousar_carga_recurso(recurso_ubixico, FALSO, VST_LUGAR, "1");
}

static void i_destruyeCheckDato(void **dato)
{
    UBIXSPY_FREE(dato, UBBOOL);
}

// Common road of the building functions: check the arguments, create the dialog, make the box,
// install the closing step, build the row, lay it all out. The dialog is returned unshown with the
// wait cursor raised, so it must be shown or destroyed. NULL button texts mean the standard ones.
Dialogo_t *i_dlgokcan_crea(const char *id, Dialogo_t *padre, ubulong tipo, const wchar_t *titulo,
                           Panel_t *panel, Panel_t *panelBotonExtra, UBBOOL botonDeAceptar,
                           const wchar_t *textoAceptar, UBBOOL botonDeCancelar, const wchar_t *textoCancelar,
                           UBBOOL redimensionable, UBBOOL mantenerPosicion, ubulong tipoGrabarOpciones,
                           UBBOOL *grabarOpciones, UBBOOL conScroll, UBBOOL escapeCancela)
{
    vst_assert_no_null(panel);
    /* Checked before anything is built, so a faulty call leaves nothing behind. */
    switch (tipoGrabarOpciones) {
    case DLGOKCAN_SIN_GRABAR_OPCIONES:
        break;
    case DLGOKCAN_GRABAR_OPCIONES_DEFECTO:
    case DLGOKCAN_GRABAR_OPCIONES_USUARIO:
    case DLGOKCAN_GRABAR_OPCIONES_USUARIO_E_INSTALACION:
        vst_assert_msg(botonDeAceptar == CIERTO && botonDeCancelar == CIERTO,
                       "botonDeAceptar == CIERTO && botonDeCancelar == CIERTO");
        break;
    default:
        vst_default_error();
    }
    switch (tipo) {
    case DLGOKCAN_TRES_BOTONES:
    case DLGOKCAN_ASISTENTE:
    case DLGOKCAN_ACEPTAR_CANCELAR:
    case DLGOKCAN_CON_LINMSG:
        vst_assert_msg(botonDeAceptar == CIERTO || botonDeCancelar == CIERTO || panelBotonExtra != NULL,
                       "botonDeAceptar == CIERTO || botonDeCancelar == CIERTO || panelBotonExtra != NULL");
        break;
    case DLGOKCAN_SIN_BOTONES:
        break;
    default:
        vst_default_error();
    }

    // Under test a missing parent is reported, but building goes on; the parentless case is
    // handled just below.
    if (env_esta_definido_ENPRUEBA() == CIERTO && padre == NULL)
        error_interno_no_fatal("(dlg_padre) != NULL", VST_LUGAR, __LINE__);
    Dialogo_t *dialogo = dialogo_crea_u_ex(id, padre, titulo, redimensionable, mantenerPosicion);
    i_subeReloj(dialogo);
    if (padre == NULL) {
        dlgpanel_creaEnDialogoPanelUnInterfazConDialogosDeAntes(dialogo, NULL, NULL);
        Imagen_t *icono = i_iconoDialogo();
        if (icono != NULL)
            dialogo_setIcono(dialogo, icono);
    }

    Componente_t *check = NULL;
    if (tipoGrabarOpciones != DLGOKCAN_SIN_GRABAR_OPCIONES) {
        // The box needs a value that outlives this call, so it gets a heap cell, started from the
        // caller's variable or FALSO without one. The cell is tied to the box and freed through
        // i_destruyeCheckDato; the caller's variable is not bound directly.
        UBBOOL *valor = UBIXSPY_MALLOC(UBBOOL);
        *valor = (grabarOpciones != NULL && *grabarOpciones != FALSO) ? CIERTO : FALSO;
        // The two user variants share the same text and help; only the default variant has its
        // own.
        UBBOOL deUsuario = tipoGrabarOpciones != DLGOKCAN_GRABAR_OPCIONES_DEFECTO ? CIERTO : FALSO;
        wchar_t *texto = nousar_msglocal_original_u(deUsuario ? dlgokcan_msg_grabar_usuario : dlgokcan_msg_grabar_defecto);
        wchar_t *ayuda = nousar_msglocal_original_u(deUsuario ? dlgokcan_msg_grabar_usuario_ayuda
                                                              : dlgokcan_msg_grabar_defecto_ayuda);
        check = nousar_check_crea_u("dlgokcan_chkGrbOpciones", texto, valor);
        comp_setAyuda_u(check, ayuda);
        comp_destruyeDato(check, i_TIPO_DATO_CHECK, valor, i_destruyeCheckDato);
        /* The box is read from its mark; left out of acceptance, toggling it
         * is no change of the host's data. */
        comp_set_analizable_al_finalizar(check, FALSO);
        widestr_destruye(&texto);
        widestr_destruye(&ayuda);
    }

    i_cierre_t *cierre = UBIXSPY_CALLOC(1, i_cierre_t);
    cierre->check = check;
    cierre->grabarOpciones = grabarOpciones;
    // Installed before the dialog is returned, so closing receivers added by the host are
    // registered after this one.
    i_instalaCierre(dialogo, cierre);

    Panel_t *fila = NULL;
    ubulong numFilas = 0;
    switch (tipo) {
    case DLGOKCAN_TRES_BOTONES:
    case DLGOKCAN_ASISTENTE:
    case DLGOKCAN_ACEPTAR_CANCELAR:
        fila = i_filaAceptarCancelar(dialogo, panelBotonExtra, botonDeAceptar, textoAceptar, botonDeCancelar,
                                     textoCancelar, check, &numFilas);
        panel_set_margen_entre_celdas(fila, pnpaleta_tamano(12));
        break;
    case DLGOKCAN_CON_LINMSG:
        fila = i_filaAceptarCancelar(dialogo, panelBotonExtra, botonDeAceptar, textoAceptar, botonDeCancelar,
                                     textoCancelar, check, &numFilas);
        panel_alinearPegado(fila, 6);
        panel_alinear(fila, 7);
        // Set directly, whatever escapeCancela says; the layout step can only switch the option
        // off, so it does not undo this.
        dialogo_setEscapeCancela(dialogo, FALSO);
        dialogo_set_mostrar_barra_ayudas_lateral(dialogo, 0);
        break;
    case DLGOKCAN_SIN_BOTONES:
        /* The box and the extra panel only stand in a row: without one they
         * are the dialog's, freed with it. */
        if (check != NULL) {
            Panel_t *panelCheck = panel_crea("panel_check");
            panel_anade(panelCheck, check);
            panel_anadePanel(panel, panelCheck);
        }
        if (panelBotonExtra != NULL)
            panel_anadePanel(panel, panelBotonExtra);
        break;
    default:
        vst_default_error();
    }
    // For DLGOKCAN_SIN_BOTONES fila is still NULL and numFilas 0, which is what the layout step
    // expects of that type.
    dlgokcan_disponDialogo(dialogo, tipo, panel, fila, numFilas, conScroll, escapeCancela);
    return dialogo;
}

Dialogo_t *i_dlgokcan_creaAnsi(const char *id, Dialogo_t *padre, ubulong tipo, const char *titulo, Panel_t *panel,
                               Panel_t *panelBotonExtra, UBBOOL botonDeAceptar, UBBOOL botonDeCancelar,
                               UBBOOL redimensionable, UBBOOL mantenerPosicion, ubulong tipoGrabarOpciones,
                               UBBOOL *grabarOpciones, UBBOOL conScroll, UBBOOL escapeCancela)
{
    // The wide copy of the title lives only for the build. Both button texts go in as NULL, so
    // this road always shows the standard Accept and Cancel texts.
    wchar_t *tituloU = unicode_convierte_ANSI_a_UNICODE(titulo);
    Dialogo_t *dialogo = i_dlgokcan_crea(id, padre, tipo, tituloU, panel, panelBotonExtra, botonDeAceptar, NULL,
                                         botonDeCancelar, NULL, redimensionable, mantenerPosicion,
                                         tipoGrabarOpciones, grabarOpciones, conScroll, escapeCancela);
    widestr_destruye(&tituloU);
    return dialogo;
}

/* ---------------------------------------------------------------------------
 * Running
 * ------------------------------------------------------------------------- */

void dlgokcan_mostrar(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    // The cursor is lowered before opening: dialogo_abrir may not return until the dialog is
    // closed, and the user would have the wait cursor over it all that time.
    i_sueltaReloj(dialogo);
    dialogo_abrir(dialogo);
}

UBBOOL dlgokcan_mostrarAceptado(Dialogo_t *dialogo)
{
    dlgokcan_mostrar(dialogo);
    // Read once dialogo_abrir has returned, so the dialog must still exist then; this does not
    // suit a dialog that destroys itself on closing.
    return dialogo_getFlag(dialogo, i_FLAG_ACEPTADO);
}

UBBOOL dlgokcan_mostrarCambios(Dialogo_t *dialogo)
{
    dlgokcan_mostrar(dialogo);
    // FALSO does not tell a cancelled dialog from one accepted without changes. A caller that
    // needs the difference wants the accepted answer instead.
    return dialogo_getFlag(dialogo, i_FLAG_HAY_CAMBIOS);
}

// Exactly one of the two pointers must be given, and it picks the question asked: changes or
// acceptance. The value written there is also the one returned.
UBBOOL dlgokcan_mostrarCambios_o_Aceptado(Dialogo_t *dialogo, UBBOOL *cambios, UBBOOL *pulsado_aceptar)
{
    if (cambios != NULL)
        vst_assert_msg(pulsado_aceptar == NULL, "pulsado_aceptar == NULL");
    else
        vst_assert_msg(pulsado_aceptar != NULL, "(pulsado_aceptar) != NULL");
    dlgokcan_mostrar(dialogo);
    if (cambios != NULL) {
        *cambios = dialogo_getFlag(dialogo, i_FLAG_HAY_CAMBIOS);
        return *cambios;
    }
    *pulsado_aceptar = dialogo_getFlag(dialogo, i_FLAG_ACEPTADO);
    return *pulsado_aceptar;
}
