/* Dynamic panels and alignment.
 *
 * A dynamic panel is a panel over a layer layout whose layers are its
 * contents: one between changes, two while the closing of the old content is
 * postponed (always so when hidden layers stay open). A change adds the new
 * content before it closes the old one, so the panel never runs out of
 * layers, and the last layer added is the one shown. Mouse and key events
 * are blocked while the layers are swapped (and unblocked on every way out),
 * so no input reaches a content half shown or half closed.
 *
 * Alignment sets every column (or row) separation of a box/grid panel in one
 * go, from three separator kinds: N between cells, E on the free side and B
 * on the outer edges (N, or none). */
#define VST_LUGAR "pnldinam (VESTROL.DLL)"
#include "layout/panel.h"
#include "core/vstassert.h"

#include <vestrol/dialogo.h>
#include <vestrol/dispbord.h>
#include <vestrol/dispcaja.h>
#include <vestrol/dispcapa.h>
#include <vestrol/dispmgr.h>
#include <vestrol/panel.h>
#include <vestrol/vestrol.h>

/* ---------------------------------------------------------------------------
 * Dynamic panels
 * ------------------------------------------------------------------------- */

static Panel_t *i_crea_dinamico(const char *id, DispMgr_t *capas, UBBOOL redimensionable)
{
    Panel_t *panel = panel_creaConDisposicion(id, capas);
    panel->redimensionable = redimensionable;
    panel_anadePanel(panel, panel_crea_vacio());
    return panel;
}

Panel_t *panel_crea_dinamico(const char *id)
{
    return i_crea_dinamico(id, dispcapa_creaDisposicionEnCapasAceptandoSoloCapaVisible(), FALSO);
}

Panel_t *panel_crea_dinamico_redimensionable(const char *id)
{
    return i_crea_dinamico(id, dispcapa_creaDisposicionEnCapasAceptandoSoloCapaVisible(), CIERTO);
}

Panel_t *panel_crea_dinamico_sin_cerrar_hijos(const char *id)
{
    return i_crea_dinamico(id, dispcapa_creaDisposicionEnCapasSinCerrarHijos(CIERTO), FALSO);
}

/* A content that does not fit the screen goes inside a scrolling wrapper,
 * at its centre: both ways when its width does not fit, vertically when only
 * its height does not. */
static void i_anade_en_scroll(Panel_t *panel, Panel_t *panel_nuevo, UBBOOL cabeAncho)
{
    Panel_t *envoltorio =
        cabeAncho == FALSO
            ? panel_creaConDisposicionConScroll("panel_scroll_dinamic", dispborde_creaDisposicionEnBordes(), 0, 0)
            : panel_creaConDisposicionConScrollVertical("panel_scroll_dinamic", dispborde_creaDisposicionEnBordes(), 0);
    panel_setEnBorde(envoltorio, panel_nuevo, BORDE_CENTRO);
    panel_anadePanel(panel, envoltorio);
    comp_setVisible(panel_nuevo->comp, CIERTO);
    comp_redisponeComponente(comp_getPadre(panel_nuevo->comp));
}

/* Blocks mouse and key events for its lifetime. */
struct i_BloqueoEntrada {
    i_BloqueoEntrada() { dialogo_bloquea_eventos_raton_y_tecla(CIERTO); }
    ~i_BloqueoEntrada() { dialogo_bloquea_eventos_raton_y_tecla(FALSO); }
    i_BloqueoEntrada(const i_BloqueoEntrada &) = delete;
    i_BloqueoEntrada &operator=(const i_BloqueoEntrada &) = delete;
};

static void i_cambia(Panel_t *panel, Panel_t *panel_nuevo, UBBOOL aceptar, UBBOOL posponer)
{
    vst_assert_no_null(panel);
    vst_assert_no_null(panel_nuevo);
    if (aceptar == CIERTO)
        comp_AceptaDatosComponenteHijosSinValidar(panel->comp);

    ubulong num_capas = dispcapa_numeroDeCapas(panel);
    if (dispcapa_cierraHijos(panel) == FALSO)
        posponer = CIERTO;
    if (posponer == CIERTO) {
        vst_assert(num_capas <= 2);
        if (num_capas == 2)
            dispcapa_cerrarSinAceptar(panel, 0);
    } else {
        vst_assert(num_capas <= 1);
    }

    UBBOOL cabeAncho = CIERTO, cabeAlto = CIERTO;
    comp_anadeHijoComprobandoEspacio(panel->comp, panel_nuevo->comp, &cabeAncho, &cabeAlto);
    if (cabeAncho == FALSO || cabeAlto == FALSO)
        i_anade_en_scroll(panel, panel_nuevo, cabeAncho);

    comp_invalida(panel->comp);
    num_capas = dispcapa_numeroDeCapas(panel);
    vst_assert(num_capas >= 1 && num_capas <= 2);

    i_BloqueoEntrada bloqueo;
    dispcapa_muestraCapa(panel, num_capas - 1);
    if (posponer == FALSO) {
        vst_assert(num_capas <= 2);
        dispcapa_cerrarSinAceptar(panel, 0);
    }
}

void panel_cambia_panel_dinamico(Panel_t *panel, Panel_t *panel_nuevo)
{
    i_cambia(panel, panel_nuevo, FALSO, FALSO);
}

void panel_cambia_panel_dinamico_aceptando_datos(Panel_t *panel, Panel_t *panel_nuevo)
{
    i_cambia(panel, panel_nuevo, CIERTO, FALSO);
}

void panel_cambia_panel_dinamico_posponiendo_cierre_panel_viejo(Panel_t *panel, Panel_t *panel_nuevo)
{
    i_cambia(panel, panel_nuevo, FALSO, CIERTO);
}

void panel_cierra_panel_dinamico_pospuesto_cierre_panel_viejo(Panel_t *panel)
{
    ubulong num_capas = dispcapa_numeroDeCapas(panel);
    vst_assert(num_capas <= 2);
    if (num_capas == 2)
        dispcapa_cerrarSinAceptar(panel, 0);
}

UBBOOL panel_anadePanelDinamico(Panel_t *padre, Panel_t **hijo)
{
    vst_assert_no_null(padre);
    vst_assert_no_null(hijo);
    vst_assert_no_null(*hijo);
    Componente_t *comp = (*hijo)->comp;
    *hijo = NULL;
    return comp_anadeHijoSiCabe(padre->comp, &comp);
}

/* ---------------------------------------------------------------------------
 * Alignment
 * ------------------------------------------------------------------------- */

typedef void (*i_setSeparacion_t)(Componente_t *comp, ubulong indice, ublong antes, ublong despues);

static void i_alinea_caja(Panel_t *panel, ubulong modo, ubulong separacionN, ubulong separacionE,
                          UBBOOL sinSeparacionExterior)
{
    ubulong filas = 0, columnas = 0;
    if (panel_obtenerDisposicionFilasColumnasDeHijos(panel, &filas, &columnas) == FALSO || filas == 0 ||
        columnas == 0)
        return;
    ublong N = panel_nousar_separacion_caja(separacionN);
    ublong E = panel_nousar_separacion_caja(separacionE);
    ublong B = sinSeparacionExterior == CIERTO ? (ublong)SEPARACION_NINGUNA : N;

    /* The kinds of the leading and trailing outer sides. */
    ublong inicio, fin;
    UBBOOL porColumnas;
    switch (modo) {
    case ALINEAR_IZQUIERDA:
    case ALINEAR_ARRIBA:
        inicio = B;
        fin = E;
        porColumnas = modo == ALINEAR_IZQUIERDA ? CIERTO : FALSO;
        break;
    case ALINEAR_DERECHA:
    case ALINEAR_ABAJO:
        inicio = E;
        fin = B;
        porColumnas = modo == ALINEAR_DERECHA ? CIERTO : FALSO;
        break;
    case ALINEAR_CENTRO_VERTICAL:
    case ALINEAR_CENTRO_HORIZONTAL:
        inicio = E;
        fin = E;
        porColumnas = modo == ALINEAR_CENTRO_HORIZONTAL ? CIERTO : FALSO;
        break;
    case ALINEAR_FILAS_REPARTIDAS:
    case ALINEAR_COLUMNAS_REPARTIDAS:
        inicio = B;
        fin = B;
        porColumnas = modo == ALINEAR_COLUMNAS_REPARTIDAS ? CIERTO : FALSO;
        break;
    default:
        vst_default_error();
        return;
    }

    i_setSeparacion_t setSeparacion = porColumnas == CIERTO ? dispcaja_setSeparacionColumna : dispcaja_setSeparacionFila;
    ubulong K = porColumnas == CIERTO ? columnas : filas;
    if (K == 1) {
        setSeparacion(panel->comp, 0, inicio, fin);
        return;
    }
    setSeparacion(panel->comp, 0, inicio, N);
    for (ubulong i = 1; i + 1 < K; i++)
        setSeparacion(panel->comp, i, N, N);
    setSeparacion(panel->comp, K - 1, N, fin);
}

static void i_alinea(Panel_t *panel, ubulong modo, ubulong separacionN, ubulong separacionE,
                     UBBOOL sinSeparacionExterior, UBBOOL recursivo)
{
    vst_assert_no_null(panel);
    i_alinea_caja(panel, modo, separacionN, separacionE, sinSeparacionExterior);
    if (recursivo == FALSO || vestrol_tiene_hijos(panel->comp) == FALSO)
        return;
    for (ubulong i = 0; i < comp_getNumHijos(panel->comp); i++) {
        Componente_t *hijo = comp_getHijo(panel->comp, i);
        if (hijo != NULL && hijo->tipo == IT_PANEL && panel_esPanel(hijo) == CIERTO)
            i_alinea(panel_getPanel(hijo), modo, separacionN, separacionE, sinSeparacionExterior, recursivo);
    }
}

void panel_alinear(Panel_t *panel, ubulong modo)
{
    i_alinea(panel, modo, SEPARACION_NORMAL, SEPARACION_NORMAL_EXTENSIBLE, FALSO, FALSO);
}

void panel_alinearPegado(Panel_t *panel, ubulong modo)
{
    i_alinea(panel, modo, SEPARACION_NINGUNA, SEPARACION_EXTENSIBLE, FALSO, FALSO);
}

void panel_alinear_ex(Panel_t *panel, ubulong modo, UBBOOL pegado, UBBOOL sinSeparacionExterior, UBBOOL recursivo)
{
    if (pegado == CIERTO)
        i_alinea(panel, modo, SEPARACION_NINGUNA, SEPARACION_EXTENSIBLE, sinSeparacionExterior, recursivo);
    else
        i_alinea(panel, modo, SEPARACION_NORMAL, SEPARACION_NORMAL_EXTENSIBLE, sinSeparacionExterior, recursivo);
}
