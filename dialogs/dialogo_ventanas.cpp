/* Dialogs over older native windows: two pairs of window receivers.
 *
 * The foreign-window pair makes a dialog modal over a window the library did
 * not create: the window is disabled while the dialog is open and enabled and
 * activated again when it closes. A window that no longer exists is left
 * alone (its handle may even name another window by then: it is only used
 * while IsWindow answers for it).
 *
 * The main-window pair keeps the application's main window on the open modal
 * dialog: opening makes the dialog's window the main one and remembers the
 * one it replaces, closing puts that one back. The remembered window is the
 * one current at opening, not at creation, so nested dialogs created and
 * opened in different orders give the main window back in reverse order of
 * opening. */
#define VST_LUGAR DIALOGO_LUGAR
#include "dialogs/dialogo_int.h"
#include "core/vstassert.h"

#include <vestrol/dialogo.h>
#include <vestrol/evtvent.h>
#include <vestrol/handle.h>
#include <vestrol/rcpvent.h>
#include <companions/ubixspy.h>

#include <windows.h>

typedef void (*i_funcion_t)(UBBOOL abriendo);

struct i_ajena_t {
    HWND ventana;
    i_funcion_t funcion;
};

static i_ajena_t i_lee_ajena(void *dato)
{
    i_ajena_t ajena;
    ubixspy_parametro_lee(dato, 0, &ajena.ventana, sizeof(ajena.ventana));
    ubixspy_parametro_lee(dato, 1, &ajena.funcion, sizeof(ajena.funcion));
    return ajena;
}

static void i_ajena_abierta(EventoVentana_t *evt, void *dato)
{
    i_ajena_t ajena = i_lee_ajena(dato);
    if (ajena.funcion != NULL)
        ajena.funcion(CIERTO);
    if (ajena.ventana == NULL)
        return;
    HWND propia = (HWND)dialogo_obtenerHandleDeVentana(evtvent_getDialogo(evt));
    if (ajena.ventana == propia)
        return;
    if (propia != NULL && IsChild(propia, ajena.ventana))
        return;
    if (IsWindow(ajena.ventana))
        EnableWindow(ajena.ventana, FALSE);
}

static void i_ajena_cerrada(EventoVentana_t *evt, void *dato)
{
    (void)evt;
    i_ajena_t ajena = i_lee_ajena(dato);
    if (ajena.funcion != NULL)
        ajena.funcion(FALSO);
    if (ajena.ventana != NULL && IsWindow(ajena.ventana)) {
        EnableWindow(ajena.ventana, TRUE);
        SetActiveWindow(ajena.ventana);
    }
}

static void *i_dato_ajena(HWND ventana, i_funcion_t funcion)
{
    return ubixspy_parametro(2, sizeof(ventana), &ventana, sizeof(funcion), &funcion);
}

void dlgpanel_creaEnDialogoPanelUnInterfazConDialogosDeAntes(Dialogo_t *dialogo, void *hwndPadre,
                                                            void (*funcion)(UBBOOL abriendo))
{
    vst_assert_no_null(dialogo);
    HWND ventana = hwndPadre != NULL ? (HWND)hwndPadre : GetActiveWindow();
    dialogo_anadeReceptorVentana(
        dialogo, rcpvent_creaConDato(EVTVENT_ABIERTA, i_ajena_abierta, i_dato_ajena(ventana, funcion)));
    dialogo_anadeReceptorVentana(
        dialogo, rcpvent_creaConDato(EVTVENT_CERRADA, i_ajena_cerrada, i_dato_ajena(ventana, funcion)));
}

static void i_principal_abierta(EventoVentana_t *evt, void *dato)
{
    (void)dato;
    Dialogo_t *dialogo = evtvent_getDialogo(evt);
    dialogo->ventanaPrincipalAlAbrir = lastwin_win_GetWinMain();
    lastwin_win_SetWinMain(dialogo_obtenerHandleDeVentana(dialogo));
}

static void i_principal_cerrada(EventoVentana_t *evt, void *dato)
{
    (void)dato;
    Dialogo_t *dialogo = evtvent_getDialogo(evt);
    lastwin_win_SetWinMain(dialogo->ventanaPrincipalAlAbrir);
}

void dlgpanel_gestiona_ventana_principal(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    dialogo->ventanaPrincipalAlAbrir = lastwin_win_GetWinMain();
    dialogo_anadeReceptorVentana(dialogo, rcpvent_creaConDato(EVTVENT_ABIERTA, i_principal_abierta, NULL));
    dialogo_anadeReceptorVentana(dialogo, rcpvent_creaConDato(EVTVENT_CERRADA, i_principal_cerrada, NULL));
}

void *lastwin_win_GetWinMain(void)
{
    return dialogo_dame_ventana_principal();
}

void lastwin_win_SetWinMain(void *ventana)
{
    dialogo_pon_ventana_principal(ventana);
}

/* ---------------------------------------------------------------------------
 * Dummy dialogs: records that stand for a foreign window (or for none), so
 * that library dialogs can have it as parent.
 * ------------------------------------------------------------------------- */

static const handleVentana *i_handle(const Dialogo_t *ficticio)
{
    return ficticio->handlePadre;
}

static Dialogo_t *i_crea_ficticio(handleVentana *handle)
{
    Dialogo_t *dialogo = dialogo_creaRegistro(DIALOGO_TIPO_NORMAL, NULL, NULL, CIERTO, CIERTO, CIERTO, FALSO, CIERTO,
                                              FALSO, NULL, NULL);
    dialogo->handlePadre = handle;
    return dialogo;
}

Dialogo_t *dialogo_creaDialogoFicticio(void *hwnd)
{
    vst_assert_no_null(hwnd);
    return i_crea_ficticio(handle_crea(hwnd, 0));
}

Dialogo_t *dialogo_creaDialogoFicticio_conProp(void *hwnd)
{
    vst_assert_no_null(hwnd);
    return i_crea_ficticio(handle_crea(hwnd, 1));
}

Dialogo_t *dialogo_creaDialogoFicticioPrincipal(void)
{
    return i_crea_ficticio(handle_creaFicticio());
}

void dialogo_destruyeDialogoFicticio(Dialogo_t **dialogo)
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(*dialogo);
    vst_assert((*dialogo)->ficticio == CIERTO);
    vst_assert((*dialogo)->comp == NULL);
    dialogo_destruyeRegistro(dialogo, CIERTO);
}

static void i_destruye_handle(handleVentana **handle)
{
    vst_assert_no_null(handle);
    handle_destruye(handle);
}

static UBBOOL i_posicion_ventana_ajena(const Dialogo_t *ficticio, ublong *x, ublong *y)
{
    vst_assert_no_null(ficticio);
    const handleVentana *h = i_handle(ficticio);
    if (h == NULL || handle_getFlag(h) == 0 || handle_getHwnd(h) == NULL)
        return FALSO;
    return handle_getPosicion(h, x, y);
}

namespace {
const struct i_instala_t {
    i_instala_t()
    {
        dialogo_ganchos_t ganchos = {};
        ganchos.gestiona_ventana_principal = dlgpanel_gestiona_ventana_principal;
        ganchos.destruye_handle = i_destruye_handle;
        ganchos.posicion_ventana_ajena = i_posicion_ventana_ajena;
        dialogo_instala_ganchos(&ganchos);
    }
} i_instala;
} // namespace
