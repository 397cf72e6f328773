/* Message boxes: three-button OK/Cancel dialogs around an icon and a
 * selectable static text.
 *
 * Rules a reader needs before the code:
 *   - the plain boxes and the simple questions take the show-or-log decision
 *     (dlgavis_decide) on their text before building anything; the timed
 *     boxes, the yes/no/cancel question and the two-buttons-and-Cancel box
 *     are always shown;
 *   - a box that is not shown builds nothing, and destroys the icon and the
 *     panel it was handed, which it owns from the call on;
 *   - an unshown question answers its default button (Yes, or No for the
 *     no-default and danger questions; Cancel for the Accept/Cancel warning)
 *     and logs the answer, as an unshown error box logs its text: no error
 *     and no decision taken for the user is lost;
 *   - every caption and title is a new text owned here until the dialog
 *     builder, which copies them, has returned. */
#define VST_LUGAR "dlgavis (VESTROL.DLL)"
#include "dialogs/dlgavis_int.h"
#include "core/texto_ancho.h"
#include "core/vstassert.h"

#include <vestrol/dialogo.h>
#include <vestrol/dispbord.h>
#include <vestrol/dispcaja.h>
#include <vestrol/dlgavis.h>
#include <vestrol/dlg3bot.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/edittext.h>
#include <vestrol/imagen.h>
#include <vestrol/panel.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/sttext.h>
#include <vestrol/vestrol.h>
#include <vestrol/botones_msg.h>
#include <vestrol/dlgavis_msg.h>
#include <vestrol/iconos_dlgavis.h>

#include <companions/msidioma.h>
#include <companions/ubixstr.h>

#include <string>

// Builds the library's notices, help texts and questions and returns the user's answer. The
// untimed notices and yes/no questions first ask the environment whether to appear; when they may
// not, the text is logged as the rules above require and a fixed answer is returned. Otherwise the
// localized captions are created, the icon and text are laid out in one panel, and that panel
// passes to the three-button dialog builder. Timed boxes take a separate create, show and destroy
// path. No state is kept between calls: the owned texts live in locals that outlast the dialog
// call.
#define i_ID_UN_BOTON "dlgavis_ok"
#define i_ID_DOS_BOTONES "dlgavis_okCan"
#define i_ID_SI_NO_CANCELA "dlgavis_okNoCan"
#define i_ID_TRES_BOTONES "dlgavis_3bot"

// These are positions in the three-button builder, not counts. A yes/no box passes NULL as the
// second caption, so No sits in position 3 and a default of No has to be 3, not 2.
#define i_BOTON_1 1u
#define i_BOTON_3 3u

/* A new wide text freed when it goes out of scope. */
static wchar_t *i_mensaje(void (*mensaje)(msglocal_t *))
{
    return nousar_msglocal_original_u(mensaje);
}

// Button captions come from a different lookup than titles and messages, so use this one for
// captions and i_mensaje for the rest. The result is also a new text, and callers here hand it
// straight to a TextoPropio.
static wchar_t *i_boton(void (*mensaje)(msglocal_t *))
{
    return nousar_original_u(mensaje);
}

/* ---------------------------------------------------------------------------
 * Content: the icon and the selectable text
 * ------------------------------------------------------------------------- */

static ubulong i_anchoDefecto(ubulong tipo)
{
    switch (tipo) {
    case DLGAVIS_INFORMACION:
    case DLGAVIS_AVISO:
    case DLGAVIS_FALLO:
    case DLGAVIS_PREGUNTA:
    case DLGAVIS_AYUDA:
        return 90;
    case DLGAVIS_AYUDA_SIN_ICONO:
        return 100;
    default:
        vst_default_error();
        return 90;
    }
}

/* The kind's icon: NULL without one, or when the image cannot be built. */
static Imagen_t *i_iconoDelTipo(ubulong tipo)
{
    switch (tipo) {
    case DLGAVIS_INFORMACION:
    case DLGAVIS_AVISO:
    case DLGAVIS_FALLO:
    case DLGAVIS_PREGUNTA:
        return imagen_creaPredefinida(tipo, 32, 32);
    case DLGAVIS_AYUDA:
        return imagen_nousar_carga_recurso_con_tamanyo(recurso_dlgavis_ayuda, 32, FALSO, VST_LUGAR, "1");
    case DLGAVIS_AYUDA_SIN_ICONO:
        return NULL;
    default:
        vst_default_error();
        return NULL;
    }
}

// Lays out the content shared by the boxes: the icon at the left and the text in the centre, with
// the caller's extra panel stacked under the text when there is one. It takes over both the icon
// and the extra panel, so a caller must not use or destroy them afterwards. Call it only once the
// box is known to be shown, since the panel it returns has to end up in a dialog.
static Panel_t *i_panelTextoIcono(ubulong tipo, Imagen_t *icono, const wchar_t *texto, Panel_t *panel)
{
    vst_assert_no_null(texto);
    ubulong anchoDefecto = i_anchoDefecto(tipo);
    // A caller's icon wins over the kind's own. The result can still be NULL here, for the help
    // kind without an icon or an image that could not be built, and the box is then laid out with
    // text alone.
    if (icono == NULL)
        icono = i_iconoDelTipo(tipo);

    Panel_t *panelIcono = NULL;
    if (icono != NULL) {
        panelIcono = panel_crea("dlgavis_icono");
        panel_anade(panelIcono, sttext_creaIcono(icono));
        panel_setSeparacionFila(panelIcono, 0, SEPARACION_NORMAL, SEPARACION_NORMAL_EXTENSIBLE);
        panel_setMargen(panelIcono, 0, pnpaleta_tamano(10));
    }

    Panel_t *panelTexto = panel_crea("dlgavis_panelTexto");
    // The width depends on the text: 40 characters without a line feed give 42, 120 give 120 / 2 +
    // 2 = 62, and 200 give 90. With a line feed, the kind's default is used whatever the length.
    panel_anade(panelTexto, edittext_creaStaticTextSeleccionable_u("dlgavis_editTexto", texto,
                                                                   dlgavis_anchoTexto(texto, anchoDefecto), FALSO));
    panel_alinear(panelTexto, ALINEAR_IZQUIERDA);
    panel_alinear(panelTexto, ALINEAR_COLUMNAS_REPARTIDAS);
    // With no icon beside it the text would sit against the left edge, so it is centred as a
    // block.
    if (panelIcono == NULL)
        panel_alinear(panelTexto, ALINEAR_CENTRO_HORIZONTAL);

    Panel_t *parteTexto = panelTexto;
    // The extra panel needs a vertical box of its own because the centre of the border layout
    // receives one panel. From here on parteTexto stands for either the text alone or the text
    // with the extra panel below it.
    if (panel != NULL) {
        panel_setMargenVertical(panelTexto, 0, pnpaleta_tamano(10));
        parteTexto = panel_creaConDisposicion("dlgavis_Adicional", dispcaja_creaCajaVertical());
        panel_anadePanel(parteTexto, panelTexto);
        panel_anadePanel(parteTexto, panel);
        panel_alinear(parteTexto, ALINEAR_ARRIBA);
        panel_alinear(parteTexto, ALINEAR_COLUMNAS_REPARTIDAS);
    }

    Panel_t *resultado = panel_creaConDisposicion("dlgavis_panelTextoIcono", dispborde_creaDisposicionEnBordes());
    if (panelIcono != NULL)
        panel_setEnBorde(resultado, panelIcono, BORDE_IZQUIERDA);
    panel_setEnBorde(resultado, parteTexto, BORDE_CENTRO);
    panel_setMarco(resultado, pnpaleta_tamano(10));
    return resultado;
}

// Gives the question content without a dialog around it, for callers that place it in a window of
// their own. No show-or-log decision is taken, and the caller receives the new panel.
Panel_t *dlgavis_panel_pregunta_u(const wchar_t *texto)
{
    return i_panelTextoIcono(DLGAVIS_PREGUNTA, NULL, texto, NULL);
}

/* ---------------------------------------------------------------------------
 * The show-or-log decision and the unshown roads
 * ------------------------------------------------------------------------- */

/* Takes the decision and logs the text when it says so. */
static dlgavis_decision_t i_decide(const wchar_t *texto)
{
    vst_assert_no_null(texto);
    dlgavis_decision_t decision = dlgavis_decide(dlgavis_entorno_actual());
    if (decision.registrar)
        dlgavis_registra_aviso(texto);
    return decision;
}

/* The decision of a question: an unshown one logs, once, its text followed
 * by the caption of the answer taken for the user. */
static bool i_decidePregunta(const wchar_t *texto, const wchar_t *respuestaSinMostrar)
{
    vst_assert_no_null(texto);
    dlgavis_decision_t decision = dlgavis_decide(dlgavis_entorno_actual());
    if (!decision.mostrar) {
        std::wstring aviso = std::wstring(texto) + L" -> " + respuestaSinMostrar;
        dlgavis_registra_aviso(aviso.c_str());
    } else if (decision.registrar) {
        dlgavis_registra_aviso(texto);
    }
    return decision.mostrar;
}

// Frees what a question was handed when no dialog will take it over. Both arguments are addresses
// so the caller's pointers are cleared too, and either may hold NULL. A panel is destroyed through
// its component, which takes whatever was placed in it along.
static void i_descartaTomados(Imagen_t **icono, Panel_t **panel)
{
    imagen_destruye_opcional(icono);
    if (*panel != NULL) {
        Componente_t *comp = panel_getComp(*panel);
        comp_destruye(&comp);
        *panel = NULL;
    }
}

/* ---------------------------------------------------------------------------
 * Plain boxes and questions
 * ------------------------------------------------------------------------- */

static void i_muestra(Dialogo_t *padre, ubulong tipo, const wchar_t *texto, const wchar_t *titulo)
{
    vst_assert_no_null(texto);
    dlgavis_decision_t decision = i_decide(texto);
    if (!decision.mostrar) {
        // When dialogs are switched off by UBIX_NO_MOSTRAR_DIALOGOS, i_decide logs nothing, so an
        // error is logged here. Testing registrar keeps it from being logged twice when i_decide
        // has already done it, as in a service.
        if (tipo == DLGAVIS_FALLO && !decision.registrar)
            dlgavis_registra_aviso(texto);
        return;
    }
    vst_assert_no_null(titulo);
    TextoPropio aceptar(i_boton(botones_msg_aceptar));
    // One button: captions 2 and 3 are NULL. The answer carries no information, because closing
    // the box and pressing OK mean the same to the caller, so it is merely checked to be a valid
    // boolean.
    UBBOOL aceptado = dlgokcan_lanza3Botones_u(i_ID_UN_BOTON, padre, titulo, i_panelTextoIcono(tipo, NULL, texto, NULL),
                                               aceptar.c_str(), NULL, NULL, i_BOTON_1, NULL);
    vst_assert(aceptado == CIERTO || aceptado == FALSO);
}

// The message is passed as a function and resolved here, so the title lives in a local until
// i_muestra has returned. It is created even when the box turns out not to be shown.
static void i_muestraConTitulo(Dialogo_t *padre, ubulong tipo, const wchar_t *texto,
                               void (*mensajeTitulo)(msglocal_t *))
{
    vst_assert_no_null(texto);
    TextoPropio titulo(i_mensaje(mensajeTitulo));
    i_muestra(padre, tipo, texto, titulo.c_str());
}

/* A yes/no question; botonDefecto 1 is Yes, 3 is No. */
static UBBOOL i_pregunta(Dialogo_t *padre, ubulong tipo, Imagen_t *icono, const wchar_t *texto, Panel_t *panel,
                         ubulong botonDefecto)
{
    vst_assert(botonDefecto == i_BOTON_1 || botonDefecto == i_BOTON_3);
    // The text is tested before the assertion so that the icon and panel are already released when
    // the assertion reports the NULL.
    if (texto == NULL)
        i_descartaTomados(&icono, &panel);
    vst_assert_no_null(texto);
    // Both captions are needed before the decision, because an unshown question writes one of them
    // to the log.
    TextoPropio si(dlgavis_texto_si());
    TextoPropio no(dlgavis_texto_no());
    // Button 1 stands for CIERTO and button 3 for FALSO, the same mapping the shown dialog
    // returns, so the caller cannot tell an unshown answer from a pressed one.
    UBBOOL respuesta = botonDefecto == i_BOTON_1 ? CIERTO : FALSO;
    if (!i_decidePregunta(texto, respuesta == CIERTO ? si.c_str() : no.c_str())) {
        i_descartaTomados(&icono, &panel);
        return respuesta;
    }
    TextoPropio titulo(i_mensaje(dlgavis_msg_pregunta));
    return dlgokcan_lanza3Botones_u(i_ID_DOS_BOTONES, padre, titulo.c_str(),
                                    i_panelTextoIcono(tipo, icono, texto, panel), si.c_str(), NULL, no.c_str(),
                                    botonDefecto, NULL);
}

/* Runs a timed box built by the three-button builder and destroys it. */
static UBBOOL i_lanzaTemporizado(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel,
                                 const wchar_t *texto1, const wchar_t *texto2, const wchar_t *texto3,
                                 ubulong botonDefecto, ubulong segundos, UBBOOL *pulsadoBoton1)
{
    Dialogo_t *dialogo = dlgokcan_crea3Botones_con_reintentar(id, padre, titulo, panel, texto1, texto2, texto3,
                                                              botonDefecto, segundos);
    UBBOOL aceptado = dlgokcan_mostrar3Botones(dialogo, pulsadoBoton1);
    dialogo_destruye(&dialogo);
    return aceptado;
}

/* ---------------------------------------------------------------------------
 * Exported boxes
 * ------------------------------------------------------------------------- */

/* The 8-bit twins: the text converted, the twin called, the copy freed. */
static wchar_t *i_ancho(const char *texto)
{
    vst_assert_no_null(texto);
    return utunicode_ANSI_a_UNICODE(texto);
}

void dlgavis_informacion_u(Dialogo_t *padre, const wchar_t *texto)
{
    i_muestraConTitulo(padre, DLGAVIS_INFORMACION, texto, dlgavis_msg_informacion);
}

void dlgavis_informacion(Dialogo_t *padre, const char *texto)
{
    TextoPropio ancho(i_ancho(texto));
    dlgavis_informacion_u(padre, ancho.c_str());
}

// The title is the caller's own text and stays the caller's; it is used as given, without the
// trimming that help titles get.
void dlgavis_informacion_ex_u(Dialogo_t *padre, const wchar_t *texto, const wchar_t *titulo)
{
    vst_assert_no_null(texto);
    vst_assert_no_null(titulo);
    i_muestra(padre, DLGAVIS_INFORMACION, texto, titulo);
}

void dlgavis_aviso_u(Dialogo_t *padre, const wchar_t *texto)
{
    i_muestraConTitulo(padre, DLGAVIS_AVISO, texto, dlgavis_msg_aviso);
}

void dlgavis_aviso(Dialogo_t *padre, const char *texto)
{
    TextoPropio ancho(i_ancho(texto));
    dlgavis_aviso_u(padre, ancho.c_str());
}

void dlgavis_fallo_u(Dialogo_t *padre, const wchar_t *texto)
{
    i_muestraConTitulo(padre, DLGAVIS_FALLO, texto, dlgavis_msg_error);
}

void dlgavis_fallo(Dialogo_t *padre, const char *texto)
{
    TextoPropio ancho(i_ancho(texto));
    dlgavis_fallo_u(padre, ancho.c_str());
}

/* Trailing blanks (spaces and tabs) do not belong to a title. */
static std::wstring i_sinBlancosFinales(const wchar_t *titulo)
{
    std::wstring limpio = titulo;
    size_t fin = limpio.find_last_not_of(L" \t");
    limpio.erase(fin == std::wstring::npos ? 0 : fin + 1);
    return limpio;
}

// A missing help text is not an error: a localized message saying so takes its place, created only
// in that case. limpio and sinAyuda are locals here because i_muestra receives pointers into them.
static void i_ayuda(Dialogo_t *padre, ubulong tipo, const wchar_t *titulo, const wchar_t *texto)
{
    vst_assert_no_null(titulo);
    std::wstring limpio = i_sinBlancosFinales(titulo);
    TextoPropio sinAyuda(texto == NULL ? i_mensaje(dlgavis_msg_sin_ayuda) : NULL);
    i_muestra(padre, tipo, texto != NULL ? texto : sinAyuda.c_str(), limpio.c_str());
}

void dlgavis_ayuda_u(Dialogo_t *padre, const wchar_t *titulo, const wchar_t *texto)
{
    i_ayuda(padre, DLGAVIS_AYUDA, titulo, texto);
}

void dlgavis_ayuda_sin_icono(Dialogo_t *padre, const wchar_t *titulo, const wchar_t *texto)
{
    i_ayuda(padre, DLGAVIS_AYUDA_SIN_ICONO, titulo, texto);
}

// No decision is taken on this road, so the box appears even in a test run or with dialogs
// switched off, and nothing is logged here. The seconds go unchanged to the builder.
void dlgavis_aviso_u_con_tiempo_de_espera(Dialogo_t *padre, const wchar_t *texto, ubulong segundos)
{
    vst_assert_no_null(texto);
    TextoPropio titulo(i_mensaje(dlgavis_msg_aviso));
    TextoPropio aceptar(i_boton(botones_msg_aceptar));
    UBBOOL aceptado = i_lanzaTemporizado(i_ID_DOS_BOTONES, padre, titulo.c_str(),
                                         i_panelTextoIcono(DLGAVIS_AVISO, NULL, texto, NULL), aceptar.c_str(), NULL,
                                         NULL, i_BOTON_1, segundos, NULL);
    vst_assert(aceptado == CIERTO || aceptado == FALSO);
}

// Returns CIERTO for Accept and FALSO for Cancel. It has its own unshown branch because the answer
// then is Cancel although button 1, Accept, is the default on screen: an unattended run must not
// accept a warning.
UBBOOL dlgavis_aviso_aceptar_cancelar_u(Dialogo_t *padre, const wchar_t *texto1, const wchar_t *texto2,
                                        const wchar_t *texto3)
{
    vst_assert_no_null(texto1);
    vst_assert_no_null(texto2);
    vst_assert_no_null(texto3);
    TextoPropio aceptar(i_boton(botones_msg_aceptar));
    TextoPropio cancelar(i_boton(botones_msg_cancelar));
    // The line feeds placed between the three parts mean that the box gets the kind's default
    // width of 90, however short the parts are.
    TextoPropio texto(copiaforu_nousar_formatea(L"%ls\n%ls\n%ls", texto1, texto2, texto3));
    dlgavis_decision_t decision = dlgavis_decide(dlgavis_entorno_actual());
    if (!decision.mostrar) {
        std::wstring aviso = std::wstring(texto.c_str()) + L" -> " + cancelar.c_str();
        dlgavis_registra_aviso(aviso.c_str());
        return FALSO;
    }
    if (decision.registrar)
        dlgavis_registra_aviso(texto1);
    TextoPropio titulo(i_mensaje(dlgavis_msg_aviso));
    return dlgokcan_lanza3Botones_u(i_ID_DOS_BOTONES, padre, titulo.c_str(),
                                    i_panelTextoIcono(DLGAVIS_AVISO, NULL, texto.c_str(), NULL), aceptar.c_str(),
                                    NULL, cancelar.c_str(), i_BOTON_1, NULL);
}

UBBOOL dlgavis_preguntar_u(Dialogo_t *padre, const wchar_t *texto)
{
    return i_pregunta(padre, DLGAVIS_PREGUNTA, NULL, texto, NULL, i_BOTON_1);
}

UBBOOL dlgavis_preguntar(Dialogo_t *padre, const char *texto)
{
    TextoPropio ancho(i_ancho(texto));
    return dlgavis_preguntar_u(padre, ancho.c_str());
}

// For questions where a hasty Enter or an unattended run should not go ahead: No is both the
// preselected button and the unshown answer.
UBBOOL dlgavis_preguntar_no_por_defecto_u(Dialogo_t *padre, const wchar_t *texto)
{
    return i_pregunta(padre, DLGAVIS_PREGUNTA, NULL, texto, NULL, i_BOTON_3);
}

UBBOOL dlgavis_preguntar_no_por_defecto(Dialogo_t *padre, const char *texto)
{
    TextoPropio ancho(i_ancho(texto));
    return dlgavis_preguntar_no_por_defecto_u(padre, ancho.c_str());
}

/* Shown, Yes stays the default button; unattended, a question that warns of
 * danger is never answered Yes for the user. */
UBBOOL dlgavis_preguntar_con_icono_peligro_u(Dialogo_t *padre, const wchar_t *texto)
{
    vst_assert_no_null(texto);
    TextoPropio no(dlgavis_texto_no());
    // i_pregunta cannot be used here because it derives the unshown answer from the default
    // button. Here the two differ: No when unshown, Yes preselected on screen. The Yes caption is
    // created only after this point, as the log needs No alone.
    if (!i_decidePregunta(texto, no.c_str()))
        return FALSO;
    TextoPropio si(dlgavis_texto_si());
    TextoPropio titulo(i_mensaje(dlgavis_msg_pregunta));
    return dlgokcan_lanza3Botones_u(i_ID_DOS_BOTONES, padre, titulo.c_str(),
                                    i_panelTextoIcono(DLGAVIS_AVISO, NULL, texto, NULL), si.c_str(), NULL,
                                    no.c_str(), i_BOTON_1, NULL);
}

UBBOOL dlgavis_preguntar_con_icono_peligro(Dialogo_t *padre, const char *texto)
{
    TextoPropio ancho(i_ancho(texto));
    return dlgavis_preguntar_con_icono_peligro_u(padre, ancho.c_str());
}

// The icon and panel belong to this call even when the question is not shown. A NULL icon gives
// the usual question icon, and a NULL panel gives the plain question layout.
UBBOOL dlgavis_preguntar_con_panel_adicional_u(Dialogo_t *padre, Imagen_t *icono, const wchar_t *texto,
                                               Panel_t *panel)
{
    return i_pregunta(padre, DLGAVIS_PREGUNTA, icono, texto, panel, i_BOTON_1);
}

UBBOOL dlgavis_preguntar_u_con_tiempo_de_espera(Dialogo_t *padre, const wchar_t *texto, ubulong segundos,
                                                UBBOOL siPorDefecto)
{
    vst_assert_no_null(texto);
    TextoPropio si(dlgavis_texto_si());
    TextoPropio no(dlgavis_texto_no());
    TextoPropio titulo(i_mensaje(dlgavis_msg_pregunta));
    // Only the exact value CIERTO selects Yes; anything else makes No the default button.
    return i_lanzaTemporizado(i_ID_DOS_BOTONES, padre, titulo.c_str(),
                              i_panelTextoIcono(DLGAVIS_PREGUNTA, NULL, texto, NULL), si.c_str(), NULL, no.c_str(),
                              siPorDefecto == CIERTO ? i_BOTON_1 : i_BOTON_3, segundos, NULL);
}

// Two results come back: the return value tells whether the question was answered at all, and
// *respuesta tells Yes from No. Yes gives CIERTO with CIERTO, No gives CIERTO with FALSO, and
// Cancel returns FALSO.
UBBOOL dlgavis_SiNoCancela_u(Dialogo_t *padre, const wchar_t *texto, UBBOOL *respuesta)
{
    vst_assert_no_null(texto);
    vst_assert_no_null(respuesta);
    TextoPropio si(dlgavis_texto_si());
    TextoPropio no(dlgavis_texto_no());
    TextoPropio cancelar(i_boton(botones_msg_cancelar));
    TextoPropio titulo(i_mensaje(dlgavis_msg_pregunta));
    UBBOOL pulsadoSi = FALSO;
    UBBOOL aceptado = dlgokcan_lanza3Botones_u(i_ID_SI_NO_CANCELA, padre, titulo.c_str(),
                                               i_panelTextoIcono(DLGAVIS_PREGUNTA, NULL, texto, NULL), si.c_str(),
                                               no.c_str(), cancelar.c_str(), i_BOTON_1, &pulsadoSi);
    // After Cancel the caller's variable keeps its earlier value, so it must not be read unless
    // CIERTO was returned.
    if (aceptado == CIERTO)
        *respuesta = pulsadoSi;
    return aceptado;
}

UBBOOL dlgavis_SiNoCancela(Dialogo_t *padre, const char *texto, UBBOOL *respuesta)
{
    TextoPropio ancho(i_ancho(texto));
    return dlgavis_SiNoCancela_u(padre, ancho.c_str(), respuesta);
}

// The same two-part answer as the yes/no/cancel question, with the caller's captions on the first
// two buttons and the localized Cancel on the third. Zero seconds means an untimed box.
UBBOOL dlgavis_3botones(Dialogo_t *padre, const wchar_t *texto, const wchar_t *textoBoton1,
                        const wchar_t *textoBoton2, UBBOOL *aceptadoBoton1, ubulong segundos)
{
    vst_assert_no_null(texto);
    vst_assert_no_null(aceptadoBoton1);
    TextoPropio cancelar(i_boton(botones_msg_cancelar));
    TextoPropio titulo(i_mensaje(dlgavis_msg_pregunta));
    Panel_t *panel = i_panelTextoIcono(DLGAVIS_PREGUNTA, NULL, texto, NULL);
    UBBOOL pulsado1 = FALSO;
    UBBOOL aceptado;
    // The content panel is built once, before the choice, and exactly one of the two roads takes
    // it. Both leave the pressed button in the local pulsado1, which reaches the caller only on
    // acceptance.
    if (segundos != 0)
        aceptado = i_lanzaTemporizado(i_ID_TRES_BOTONES, padre, titulo.c_str(), panel, textoBoton1, textoBoton2,
                                      cancelar.c_str(), i_BOTON_1, segundos, &pulsado1);
    else
        aceptado = dlgokcan_lanza3Botones_u(i_ID_TRES_BOTONES, padre, titulo.c_str(), panel, textoBoton1,
                                            textoBoton2, cancelar.c_str(), i_BOTON_1, &pulsado1);
    if (aceptado == CIERTO)
        *aceptadoBoton1 = pulsado1;
    return aceptado;
}
