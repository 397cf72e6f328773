/* Tab controls: record, constructors, pages, check marks and notifications.
 *
 * Pages are the component's children in a layer layout, one per tab, and
 * the per-tab arrays (visibility, check mark, the caller's variable) hold one
 * entry per child in the same order. The record's active tab and the layer
 * layout's active layer are kept together: every change of the active tab
 * goes through i_muestraPagina, which shows that tab's page (or none when no
 * tab is active). A change the selection receivers refuse leaves both as
 * they were.
 *
 * A check mark set off keeps its page disabled (or hidden, with the
 * show-or-hide flag) whatever else happens to the page:
 *   - a hidden page is never shown by the layer layout: after the layout
 *     shows a page, the page's check mark is applied again;
 *   - an enabling walk over the dialog reaches the page after the tab
 *     control, so a checkable page carries a receiver of its own enabling
 *     event that disables it again while its mark is off.
 *
 * Self-managed controls have one child and no page switching: the host
 * changes that child's contents on the selection events. */
#define VST_LUGAR "tab (VESTROL.DLL)"
#include <vestrol/tab.h>

#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <vestrol/dispcapa.h>
#include <vestrol/evtcomp.h>
#include <vestrol/iconos_comun.h>
#include <vestrol/imagen.h>
#include <vestrol/listarcp.h>
#include <vestrol/panel.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_foco.h>
#include <vestrol/vestrol_textos.h>

#include <companions/idcolor.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include "controls/tab_int.h"


/* ---------------------------------------------------------------------------
 * Native table
 * ------------------------------------------------------------------------- */

tab_impl_t *tab_creaImpl(tab_func_setCarpeta_t setCarpeta, tab_func_setNumSolapas_t setNumSolapas,
                         tab_func_setColorRGB_t setColorRGB, tab_func_setTexto_t setTexto,
                         tab_func_setImagen_t setImagen, tab_func_posRelativa_t dame_pos_raton_relativa_a_solapa,
                         tab_func_posDeRelativa_t dame_pos_raton_de_pos_relativa_a_solapa,
                         tab_func_rectangulo_t rectanguloSolapa, tab_func_solapa_t inserta_solapa,
                         tab_func_solapa_t oculta_solapa, tab_func_redibuja_t redibuja)
{
    // The nine functions checked here are required. setTexto and setImagen may be NULL, which is
    // why the code below tests those two before each call; a new optional entry needs the same
    // test.
    vst_assert_no_null(setCarpeta);
    vst_assert_no_null(setNumSolapas);
    vst_assert_no_null(setColorRGB);
    vst_assert_no_null(dame_pos_raton_relativa_a_solapa);
    vst_assert_no_null(dame_pos_raton_de_pos_relativa_a_solapa);
    vst_assert_no_null(rectanguloSolapa);
    vst_assert_no_null(inserta_solapa);
    vst_assert_no_null(oculta_solapa);
    vst_assert_no_null(redibuja);
    tab_impl_t *impl = UBIXSPY_MALLOC(tab_impl_t);
    impl->setCarpeta = setCarpeta;
    impl->setNumSolapas = setNumSolapas;
    impl->setColorRGB = setColorRGB;
    impl->setTexto = setTexto;
    impl->setImagen = setImagen;
    impl->dame_pos_raton_relativa_a_solapa = dame_pos_raton_relativa_a_solapa;
    impl->dame_pos_raton_de_pos_relativa_a_solapa = dame_pos_raton_de_pos_relativa_a_solapa;
    impl->rectanguloSolapa = rectanguloSolapa;
    impl->inserta_solapa = inserta_solapa;
    impl->oculta_solapa = oculta_solapa;
    impl->redibuja = redibuja;
    return impl;
}

tab_impl_t *tab_implVentana(const Tab_t *tab)
{
    vst_assert_no_null(tab);
    vst_assert_no_null(tab->comp);
    // Without a window the callers get NULL and change only the record.
    if (tab->comp->creado != CIERTO)
        return NULL;
    return (tab_impl_t *)comp_getDatosImpl(tab->comp);
}

void tab_rectanguloSolapa(Tab_t *tab, ubulong solapa, tab_rectangulo_t *rectangulo)
{
    vst_assert_no_null(tab);
    vst_assert_no_null(rectangulo);
    // Unlike the setters, this has no answer without the native side, so a missing table is a
    // failed assertion and callers must wait until it exists.
    tab_impl_t *impl = (tab_impl_t *)comp_getDatosImpl(tab->comp);
    vst_assert_no_null(impl);
    impl->rectanguloSolapa(tab, solapa, rectangulo);
}

/* ---------------------------------------------------------------------------
 * Record access
 * ------------------------------------------------------------------------- */

Tab_t *tab_getTab(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert(comp->tipo == IT_TAB);
    Tab_t *tab = (Tab_t *)comp->item;
    vst_assert_no_null(tab);
    return tab;
}

Componente_t *tab_getComponente(const Tab_t *tab)
{
    vst_assert_no_null(tab);
    return tab->comp;
}

UBBOOL tab_es_panel_unico(const Tab_t *tab)
{
    vst_assert_no_null(tab);
    // The texts are created only by tab_creaUnicoPanel, so their presence tells that control from
    // the self-managed one made by tab_creaParaMenuBotones, which leaves them NULL.
    return tab->autogestionado == CIERTO && tab->textos_solapas != NULL ? CIERTO : FALSO;
}

/* The page of a tab outside the self-managed mode. */
static Componente_t *i_pagina(const Tab_t *tab, ubulong solapa)
{
    vst_assert(solapa < tab->numCarpetas);
    // The tab index is used directly as the child index, so this must not be called for a
    // self-managed control, whose single child serves all its tabs.
    Componente_t *pagina = comp_getHijo(tab->comp, solapa);
    vst_assert_no_null(pagina);
    return pagina;
}

/* ---------------------------------------------------------------------------
 * Showing pages
 * ------------------------------------------------------------------------- */

/* With the show-or-hide flag a page whose mark is off stays hidden; without
 * it, disabled. The page is shown again only while it is the layer shown. */
static void i_aplicaMarcaPagina(Tab_t *tab, ubulong solapa)
{
    Componente_t *pagina = i_pagina(tab, solapa);
    UBBOOL marcada = arr_GetBool(tab->activacion, solapa);
    if (tab->muestraOculta == CIERTO) {
        // A page whose mark is on but which is not the active layer is left alone; making it
        // visible would put it on screen together with the page of the active tab. It appears
        // later, when its tab is chosen.
        if (marcada == FALSO)
            comp_setVisible(pagina, FALSO);
        else if (dispcapa_capaActiva(tab->comp) == solapa && comp_esVisibleCompSinMirarPadres(pagina) == FALSO)
            comp_setVisible(pagina, CIERTO);
    } else {
        // Enabling is applied to any page, shown or not, because it does not affect which layer is
        // seen.
        comp_setActivo(pagina, marcada);
    }
}

/* A page the layer layout has just shown stays hidden while its mark is off
 * (show-or-hide flag only: enabling does not depend on the layer shown). */
static void i_ocultaSiDesmarcada(Tab_t *tab, ubulong solapa)
{
    if (tab->muestraOculta == CIERTO && arr_GetBool(tab->activacion, solapa) == FALSO)
        comp_setVisible(i_pagina(tab, solapa), FALSO);
}

/* The layer layout shows the page of the tab (none for UB_ULONG_MAX). */
static void i_muestraPagina(Tab_t *tab, ubulong solapa)
{
    if (tab->autogestionado == CIERTO)
        return;
    // The component is held in a local because the calls below may end with its destruction, which
    // frees tab as well; the local pointer can still be handed to vestrol_esta_vivo.
    Componente_t *comp = tab->comp;
    ubulong capa = dispcapa_capaActiva(comp);
    // An index past the last tab is ignored and the current page stays; UB_ULONG_MAX passes, as it
    // asks for no page.
    if (solapa != UB_ULONG_MAX && solapa >= tab->numCarpetas)
        return;
    // The right layer is already up, so there is no hiding and showing again, only the check mark
    // to apply.
    if (capa == solapa && solapa != UB_ULONG_MAX) {
        i_ocultaSiDesmarcada(tab, solapa);
        return;
    }
    // The old page goes before the new one comes. With layer 0 up and tab 2 asked for, layer 0 is
    // hidden, the component is checked to be alive, and then layer 2 is shown.
    if (capa != UB_ULONG_MAX)
        dispcapa_ocultaCapaActiva(comp);
    if (solapa == UB_ULONG_MAX || vestrol_esta_vivo(comp) == FALSO)
        return;
    dispcapa_estableceCapaActiva(comp, solapa);
    // The liveness test has to come first: it guards the read of numCarpetas from a record that
    // may be gone. The index is tested again in case pages were removed while the layer was being
    // shown.
    if (vestrol_esta_vivo(comp) == CIERTO && solapa < tab->numCarpetas)
        i_ocultaSiDesmarcada(tab, solapa);
}

void tab_muestraSolapa(Tab_t *tab, ubulong solapa)
{
    vst_assert_no_null(tab);
    // The strip is moved first, then the record, then the page. No selection event is sent, so a
    // caller that wants one raises it itself, as i_inicializa does. UB_ULONG_MAX leaves the
    // control with no active tab.
    tab_impl_t *impl = tab_implVentana(tab);
    if (impl != NULL)
        impl->setCarpeta(tab, solapa);
    tab->solapaActiva = solapa;
    i_muestraPagina(tab, solapa);
}

void tab_muestraSolapa_Id(Tab_t *tab, ubulong id)
{
    vst_assert_no_null(tab);
    vst_assert_no_null(tab->ids_solapas);
    // The position of the identifier in ids_solapas is taken as the tab index, which holds only if
    // every page was added with an identifier. An unknown identifier is a failed assertion.
    ubulong solapa = arr_BuscarULong(tab->ids_solapas, id);
    UBBOOL existe_solapa = solapa != UB_ULONG_MAX ? CIERTO : FALSO;
    vst_assert(existe_solapa == CIERTO);
    tab_muestraSolapa(tab, solapa);
}

/* ---------------------------------------------------------------------------
 * Construction
 * ------------------------------------------------------------------------- */

static void i_destruye(void **item)
{
    vst_assert_no_null(item);
    Tab_t *tab = (Tab_t *)*item;
    vst_assert_no_null(tab);
    // These three arrays exist only in some controls, so they are tested; the ones below are
    // created for every control in i_crea.
    if (tab->textos_solapas != NULL)
        arr_DestruyeCadenaU(&tab->textos_solapas);
    if (tab->textos_tooltips != NULL)
        arr_DestruyeCadenaU(&tab->textos_tooltips);
    if (tab->ids_solapas != NULL)
        arr_DestruyeULong(&tab->ids_solapas);
    arr_DestruyeBool(&tab->visibilidad);
    arr_DestruyeBool(&tab->activacion);
    // The array holds the addresses of the callers' variables, one per tab and NULL where there is
    // none.
    arr_DestruyePuntero(&tab->variablesActivacion);
    // The activation receivers belong to the control and are destroyed with it, each through
    // rcpaccion_destruye.
    listarcp_destruyeListaReceptores(&tab->receptoresActivacion, rcpaccion_destruye, ReceptorAccion_t);
    UBIXSPY_FREE((Tab_t **)item, Tab_t);
}

/* Run once when the window is first opened: the active tab, or the first
 * visible one (a hidden tab is never made active), becomes active, the
 * strip is told so, and a selection event by program follows. */
static void i_inicializa(void *item)
{
    Tab_t *tab = (Tab_t *)item;
    vst_assert_no_null(tab);
    if (tab_hay_alguna_solapa_visible(tab) == FALSO)
        return;
    ubulong solapa = tab->solapaActiva;
    // A tab chosen beforehand is kept if it is visible. With three tabs, the first hidden and
    // active tab 0, index 1 is taken instead. A self-managed control falls back to tab 0.
    if (solapa == UB_ULONG_MAX || tab_esSolapaVisible(tab, solapa) == FALSO)
        solapa = tab->autogestionado == CIERTO ? 0 : tab_getIndiceDeCarpeta(tab, 0);
    // Read before the page is shown, because showing it can destroy the control and then tab can
    // no longer be read.
    ubulong anterior = tab->solapaAnterior;
    Componente_t *comp = tab->comp;
    tab_muestraSolapa(tab, solapa);
    if (vestrol_esta_vivo(comp) == FALSO)
        return;
    comp_procesaSeleccionSinCambioDatos(comp, anterior, anterior, solapa, solapa, 0, CIERTO);
}

static UBBOOL i_gestionDato(void *datos, Componente_t *comp, UBBOOL paraCerrar)
{
    Tab_t *tab = tab_getTab(comp);
    // i_crea registers the record itself as the data, since one control may have to write several
    // variables, one for each checkable tab.
    vst_assert(datos == tab);
    UBBOOL cambiado = FALSO;
    ubulong num = arr_NumElemsPuntero(tab->variablesActivacion);
    for (ubulong i = 0; i < num; i++) {
        UBBOOL *variable = arr_GetPunteroST(tab->variablesActivacion, i, UBBOOL);
        // Tabs added without a check mark have a NULL entry and take no part.
        if (variable == NULL)
            continue;
        UBBOOL marcada = arr_GetBool(tab->activacion, i);
        // The caller's variable is reduced to CIERTO or FALSO before comparing, so any non-zero
        // value counts as set and is not rewritten when the mark is on.
        if ((*variable != FALSO ? CIERTO : FALSO) == marcada)
            continue;
        *variable = marcada;
        cambiado = CIERTO;
    }
    // A single changed variable is enough to report a change for the whole control.
    return cambiado;
}

static Componente_t *i_crea(const char *id, UBBOOL autogestionado, ubulong tipo_solapas, ubulong posicion,
                            UBBOOL multilinea, Tab_t **tabOut, UBBOOL muestraOculta, UBBOOL anchoNoCuenta,
                            UBBOOL noCerrarHijos)
{
    Tab_t *tab = UBIXSPY_MALLOC(Tab_t);
    tab->comp = comp_crea(IT_TAB, tab, L"", id, i_inicializa, i_destruye);
    comp_setGestionAyuda(tab->comp, tab_ayudaZonas, tab_ayudaTexto, tab_hayAyuda);
    tab->autogestionado = autogestionado != FALSO ? CIERTO : FALSO;
    tab->tipo_solapas = tipo_solapas;
    tab->tipoMarcoMini = 2;
    tab->posicionSolapas = posicion;
    tab->multilinea = multilinea != FALSO ? CIERTO : FALSO;
    tab->numCarpetas = 0;
    // No tab is active until the window is opened and i_inicializa chooses one, unless the program
    // selects one before that.
    tab->solapaActiva = UB_ULONG_MAX;
    tab->solapaAnterior = UB_ULONG_MAX;
    tab->colorSolapasRGB = pnpaleta_color_rgbe_tema_fondo_solapa_mini();
    tab->colorPanelesRGB = tab->colorSolapasRGB;
    tab->muestraOculta = muestraOculta != FALSO ? CIERTO : FALSO;
    tab->anchoNoCuenta = anchoNoCuenta != FALSO ? CIERTO : FALSO;
    tab->textos_solapas = NULL;
    tab->textos_tooltips = NULL;
    tab->ids_solapas = NULL;
    // The arrays start empty and grow by one entry with each tab, so an index is valid in all
    // three or in none.
    tab->visibilidad = arr_CreaBool(0);
    tab->activacion = arr_CreaBool(0);
    tab->variablesActivacion = arr_CreaPunteroConTipo(0, UBBOOL);
    tab->receptoresActivacion = NULL;
    comp_setTabStop(tab->comp, FALSO);
    comp_nousar_creaHijos(tab->comp);
    comp_setCursor(tab->comp, 10);
    comp_setDispMgr(tab->comp, noCerrarHijos == CIERTO ? dispcapa_creaDisposicionEnCapasSinCerrarHijos(FALSO)
                                                       : dispcapa_creaDisposicionEnCapas());
    // The marks are returned to the callers' variables through this one handler, not through one
    // for each page.
    comp_nousar_setGestionDato(tab->comp, i_gestionDato, tab);
    if (tabOut != NULL)
        *tabOut = tab;
    return tab->comp;
}

Componente_t *tab_crea(const char *id, Tab_t **tab)
{
    return i_crea(id, FALSO, TAB_SOLAPAS_NORMALES, 0, FALSO, tab, FALSO, FALSO, FALSO);
}

Componente_t *tab_creaEx(const char *id, UBBOOL multilinea, ubulong posicion, Tab_t **tab)
{
    return i_crea(id, FALSO, TAB_SOLAPAS_NORMALES, posicion, multilinea, tab, FALSO, FALSO, FALSO);
}

Componente_t *tab_creaSinCerrarHijos(const char *id, ubulong posicion, Tab_t **tab)
{
    return i_crea(id, FALSO, TAB_SOLAPAS_NORMALES, posicion, FALSO, tab, FALSO, FALSO, CIERTO);
}

Componente_t *tab_creaMini(const char *id, ubulong posicion, Tab_t **tab)
{
    return i_crea(id, FALSO, TAB_SOLAPAS_MINI, posicion, FALSO, tab, FALSO, FALSO, FALSO);
}

Componente_t *tab_creaMiniSinCerrarHijos(const char *id, ubulong posicion, Tab_t **tab)
{
    return i_crea(id, FALSO, TAB_SOLAPAS_MINI, posicion, FALSO, tab, FALSO, FALSO, CIERTO);
}

Componente_t *tab_creaConVisibilidad(const char *id, Tab_t **tab)
{
    // Sets muestraOculta: pages whose mark is off are hidden instead of disabled.
    return i_crea(id, FALSO, TAB_SOLAPAS_NORMALES, 0, FALSO, tab, CIERTO, FALSO, FALSO);
}

Componente_t *tab_creaAnchoNoCuenta(const char *id, Tab_t **tab)
{
    return i_crea(id, FALSO, TAB_SOLAPAS_NORMALES, 0, FALSO, tab, FALSO, CIERTO, FALSO);
}

Componente_t *tab_creaParaMenuBotones(const char *id, Tab_t **tab, Panel_t *panel)
{
    vst_assert_no_null(panel);
    // A local is used because the caller may pass NULL for tab, while the record is still needed
    // here.
    Tab_t *nuevo = NULL;
    Componente_t *comp = i_crea(id, CIERTO, TAB_SOLAPAS_MINI, 0, FALSO, &nuevo, FALSO, FALSO, FALSO);
    // The panel is added as a child directly, not through i_anadePagina, so the tab count stays at
    // zero until tab_setNumSolapas gives one.
    comp_anadeHijo(comp, panel_getComp(panel));
    if (tab != NULL)
        *tab = nuevo;
    return comp;
}

Componente_t *tab_creaUnicoPanel(const char *id, const ArrCadena *textos, const ArrCadenaU *textos_tooltips,
                                 Panel_t *panel, ReceptorSeleccion_t **rcpitsel, Tab_t **tab)
{
    vst_assert_no_null(textos);
    vst_assert_no_null(panel);
    vst_assert_no_null(rcpitsel);
    vst_assert_no_null(*rcpitsel);
    ubulong num_solapas = arr_NumElemsCadena(textos);
    // Tooltips are optional, but when given there must be one for each text, since both are read
    // by tab index.
    if (textos_tooltips != NULL)
        vst_assert(num_solapas == arr_NumElemsCadenaU(textos_tooltips));
    Tab_t *nuevo = NULL;
    Componente_t *comp = i_crea(id, CIERTO, TAB_SOLAPAS_NORMALES, 0, FALSO, &nuevo, FALSO, FALSO, FALSO);
    comp_anadeHijo(comp, panel_getComp(panel));
    nuevo->textos_solapas = arr_CreaCadenaU(0);
    for (ubulong i = 0; i < num_solapas; i++) {
        const char *texto = arr_GetCadena(textos, i);
        // A missing text becomes an empty one, so the array keeps one entry for each tab and the
        // indices still match.
        wchar_t *textoU = unicode_convierte_ANSI_a_UNICODE(texto != NULL ? texto : "");
        arr_AppendCadenaU(nuevo->textos_solapas, textoU);
        widestr_destruye(&textoU);
    }
    if (textos_tooltips != NULL)
        nuevo->textos_tooltips = arr_CopiaCadenaU(textos_tooltips);
    nuevo->numCarpetas = num_solapas;
    // The per-tab arrays are filled for all the tabs although there is only one child, so
    // visibility can be asked and changed by tab index here too.
    for (ubulong i = 0; i < num_solapas; i++) {
        arr_AppendBool(nuevo->visibilidad, CIERTO);
        arr_AppendBool(nuevo->activacion, CIERTO);
        arr_AppendPunteroConTipo(nuevo->variablesActivacion, (UBBOOL *)NULL, UBBOOL);
    }
    // The receiver passes to the control and the caller's pointer is cleared, so the caller has
    // nothing left to release.
    comp_anadeReceptorSeleccion(comp, *rcpitsel);
    *rcpitsel = NULL;
    if (tab != NULL)
        *tab = nuevo;
    return comp;
}

/* ---------------------------------------------------------------------------
 * Check marks
 * ------------------------------------------------------------------------- */

static Imagen_t *i_imagenMarca(UBBOOL activa)
{
    // An image is loaded for each call, because the page owns its icon and the previous one is
    // destroyed whenever the mark changes.
    if (activa == CIERTO)
        return imagen_nousar_carga_recurso(recurso_checkon, FALSO, VST_LUGAR, "checkon");
    return imagen_nousar_carga_recurso(recurso_checkoff, FALSO, VST_LUGAR, "checkoff");
}

static void i_estableceMarca(Tab_t *tab, ubulong solapa, UBBOOL activa)
{
    vst_assert_no_null(tab);
    // Marks act on the page of one tab, and a self-managed control has no page for each tab.
    vst_assert(tab->autogestionado == FALSO);
    Componente_t *pagina = i_pagina(tab, solapa);
    activa = activa != FALSO ? CIERTO : FALSO;
    // The array is changed first because i_aplicaMarcaPagina, called at the end, reads the mark
    // from there.
    arr_SetBool(tab->activacion, solapa, activa);
    // The page's old icon is released before the field is overwritten, otherwise it would be lost.
    imagen_destruye_opcional(&pagina->icono);
    pagina->icono = i_imagenMarca(activa);
    tab_impl_t *impl = tab_implVentana(tab);
    // A hidden tab has been taken out of the native strip, so its image is not sent; the new icon
    // stays in the page component all the same.
    if (impl != NULL && impl->setImagen != NULL && arr_GetBool(tab->visibilidad, solapa) == CIERTO)
        impl->setImagen(tab, pagina->icono, solapa);
    i_aplicaMarcaPagina(tab, solapa);
}

void tab_setEstadoActivacionSolapa(Tab_t *tab, ubulong solapa, UBBOOL activa)
{
    // A change made by the program does not run the activation receivers; only
    // tab_notifica_activacion_solapa does.
    i_estableceMarca(tab, solapa, activa);
}

UBBOOL tab_getEstadoActivacionSolapa(const Tab_t *tab, ubulong solapa)
{
    vst_assert_no_null(tab);
    vst_assert(solapa < arr_NumElemsBool(tab->activacion));
    return arr_GetBool(tab->activacion, solapa);
}

UBBOOL tab_EsSolapaMarcada(const Tab_t *tab, ubulong solapa)
{
    return tab_getEstadoActivacionSolapa(tab, solapa);
}

UBBOOL tab_hay_solapas_marcables(const Tab_t *tab)
{
    vst_assert_no_null(tab);
    ubulong num = arr_NumElemsPuntero(tab->variablesActivacion);
    // A tab is checkable when a caller's variable was registered for it, whatever the state of its
    // mark.
    for (ubulong i = 0; i < num; i++)
        if (arr_GetPuntero(tab->variablesActivacion, i) != NULL)
            return CIERTO;
    return FALSO;
}

UBBOOL tab_es_solapa_marcable(const Tab_t *tab, ubulong solapa, UBBOOL *activa, ubulong *solapaAnterior)
{
    vst_assert_no_null(tab);
    vst_assert_no_null(activa);
    vst_assert_no_null(solapaAnterior);
    *solapaAnterior = tab->solapaAnterior;
    // A self-managed control answers before the index is checked: its tabs count as active and
    // none is checkable.
    if (tab->autogestionado == CIERTO) {
        *activa = CIERTO;
        return FALSO;
    }
    vst_assert(solapa < tab->numCarpetas);
    *activa = arr_GetBool(tab->activacion, solapa);
    return arr_GetPuntero(tab->variablesActivacion, solapa) != NULL ? CIERTO : FALSO;
}

void tab_anadeReceptorActivacionSolapa(Tab_t *tab, ReceptorAccion_t *receptor)
{
    vst_assert_no_null(tab);
    vst_assert_no_null(receptor);
    // The list is passed by address because it starts as NULL and is created with the first
    // receiver.
    listarcp_anadeReceptor(&tab->receptoresActivacion, receptor, ReceptorAccion_t);
}

/* A checkable page enabled by a walk over its tree goes back to disabled
 * while its mark is off (the walk reaches it after the tab control). */
static void i_paginaActivada(EventoComp_t *evt, void *dato)
{
    Componente_t *pagina = evtcomp_getComponente(evt);
    Componente_t *padre = pagina != NULL ? pagina->padre : NULL;
    // The tab control is found through the page's parent, since the receiver is created with NULL
    // data. A page without a parent, under another type of component or in a control being
    // destroyed is left alone.
    if (padre == NULL || padre->tipo != IT_TAB || vestrol_esta_vivo(padre) == FALSO)
        return;
    Tab_t *tab = tab_getTab(padre);
    // With the show-or-hide flag an unmarked page is hidden, not disabled, so there is no
    // disabling to restore.
    if (tab->autogestionado == CIERTO || tab->muestraOculta == CIERTO)
        return;
    // The index is looked up at each event instead of being stored with the receiver, because
    // removing a tab moves the later ones down.
    ubulong solapa = comp_getIndiceHijo(padre, pagina);
    // The page is touched only if it is really enabled. The index is checked against the array
    // first, so the mark is never read past its end.
    if (solapa < arr_NumElemsBool(tab->activacion) && arr_GetBool(tab->activacion, solapa) == FALSO &&
        comp_estaActivo(pagina) == CIERTO)
        comp_setActivoSinRedibujar(pagina, FALSO);
}

/* ---------------------------------------------------------------------------
 * Pages
 * ------------------------------------------------------------------------- */

static Componente_t *i_anadePagina(Tab_t *tab, Panel_t *panel, UBBOOL *activa)
{
    vst_assert_no_null(tab);
    vst_assert_no_null(panel);
    // The single-panel control takes its tabs from the texts given at creation, so pages cannot be
    // added to it.
    vst_assert(tab_es_panel_unico(tab) == FALSO);
    Componente_t *pagina = panel_getComp(panel);
    // The count and the three arrays grow before the page becomes a child, so code run by
    // comp_anadeHijo that asks about the new tab already finds its entries.
    tab->numCarpetas++;
    arr_AppendBool(tab->visibilidad, CIERTO);
    // A page without a variable is marked as active, so the check mark rules never hide or disable
    // it.
    arr_AppendBool(tab->activacion, activa != NULL ? (*activa != FALSO ? CIERTO : FALSO) : CIERTO);
    arr_AppendPunteroConTipo(tab->variablesActivacion, activa, UBBOOL);
    comp_anadeHijo(tab->comp, pagina);
    if (tab->tipo_solapas == TAB_SOLAPAS_MINI)
        comp_setColorFondo(pagina, tab->colorPanelesRGB);
    return pagina;
}

void tab_anadeSolapaATab(Tab_t *tab, Panel_t *panel)
{
    i_anadePagina(tab, panel, NULL);
}

void tab_anadeSolapaATabConActivacion(Tab_t *tab, Panel_t *panel, UBBOOL *activa)
{
    vst_assert_no_null(activa);
    Componente_t *pagina = i_anadePagina(tab, panel, activa);
    // Only checkable pages get this receiver; the mark of the others is always on, so nothing
    // would have to be undone.
    comp_anadeReceptorComp(pagina, rcpcomp_creaConDato(EVTCOMP_ACTIVADO, i_paginaActivada, NULL));
    // The new page is always the last one, hence numCarpetas - 1. This loads its icon and applies
    // the starting mark to the page.
    i_estableceMarca(tab, tab->numCarpetas - 1, *activa);
}

void tab_anadeSolapa_conId(Tab_t *tab, Panel_t *panel, ubulong id)
{
    i_anadePagina(tab, panel, NULL);
    // The identifiers are created with the first page that has one. They are appended without an
    // index, so mixing pages with and without identifiers would put them out of step with the
    // tabs.
    if (tab->ids_solapas == NULL)
        tab->ids_solapas = arr_CreaULong(0);
    arr_AppendULong(tab->ids_solapas, id);
}

/* Indices after a removed tab move down by one; the removed one is gone. */
static ubulong i_indiceTrasQuitar(ubulong indice, ubulong quitada)
{
    // When tab 2 is removed, index 1 stays 1, index 4 becomes 3 and index 2 becomes UB_ULONG_MAX.
    if (indice == UB_ULONG_MAX || indice < quitada)
        return indice;
    if (indice == quitada)
        return UB_ULONG_MAX;
    return indice - 1;
}

void tab_quitaSolapa_conId(Tab_t *tab, ubulong id)
{
    vst_assert_no_null(tab);
    vst_assert_no_null(tab->ids_solapas);
    ubulong solapa = arr_BuscarULong(tab->ids_solapas, id);
    UBBOOL existe_solapa = solapa != UB_ULONG_MAX ? CIERTO : FALSO;
    vst_assert(existe_solapa == CIERTO);
    // The page is fetched while the indices still agree, before anything is removed.
    Componente_t *pagina = i_pagina(tab, solapa);
    /* The layer layout does not renumber its active layer when a child goes:
     * the page shown is hidden first and the right one shown afterwards. */
    if (dispcapa_capaActiva(tab->comp) != UB_ULONG_MAX)
        dispcapa_ocultaCapaActiva(tab->comp);
    arr_BorrarULong(tab->ids_solapas, solapa);
    // The page is closed while it is still a child of the control, and only then taken out.
    comp_cerrar(pagina);
    comp_quitaHijo(tab->comp, &pagina);
    // The same position goes from each array, as it went from the identifiers and the children;
    // leaving one out would attach the marks of later tabs to the wrong pages.
    arr_BorrarBool(tab->visibilidad, solapa);
    arr_BorrarBool(tab->activacion, solapa);
    arr_BorrarPuntero(tab->variablesActivacion, solapa);
    tab->numCarpetas--;
    tab->solapaAnterior = i_indiceTrasQuitar(tab->solapaAnterior, solapa);
    ubulong activa = i_indiceTrasQuitar(tab->solapaActiva, solapa);
    // If the removed tab was the active one, the first visible tab takes its place. The test comes
    // after the arrays have shrunk, so the removed tab no longer counts.
    if (activa == UB_ULONG_MAX && tab->solapaActiva != UB_ULONG_MAX && tab_hay_alguna_solapa_visible(tab) == CIERTO)
        activa = tab_getIndiceDeCarpeta(tab, 0);
    // Removing tab 1 while 3 is active gives 2, and the strip has to be told. Removing tab 2 while
    // 0 is active changes no index, so it is enough to show again the page hidden at the start.
    if (activa != tab->solapaActiva)
        tab_muestraSolapa(tab, activa);
    else
        i_muestraPagina(tab, activa);
}

void tab_cambiaTextoSolapa(Tab_t *tab, const wchar_t *texto, ubulong solapa)
{
    vst_assert_no_null(tab);
    vst_assert(tab_es_panel_unico(tab) == FALSO);
    vst_assert(solapa < tab->numCarpetas);
    // The text is kept in the page component, so it is there even if no window exists yet.
    comp_setTexto_u(i_pagina(tab, solapa), texto);
    tab_impl_t *impl = tab_implVentana(tab);
    if (impl != NULL && impl->setTexto != NULL)
        impl->setTexto(tab, texto, solapa);
}

void tab_cambiaIconoSolapa(Tab_t *tab, Imagen_t *imagen, ubulong solapa)
{
    vst_assert_no_null(tab);
    vst_assert(tab_es_panel_unico(tab) == FALSO);
    vst_assert(solapa < tab->numCarpetas);
    tab_impl_t *impl = tab_implVentana(tab);
    if (impl != NULL && impl->setImagen != NULL)
        impl->setImagen(tab, imagen, solapa);
}

void tab_setNumSolapas(Tab_t *tab, ubulong numSolapas)
{
    vst_assert_no_null(tab);
    vst_assert(tab_es_panel_unico(tab) == FALSO);
    // Only the self-managed control without its own texts can change its number of tabs this way;
    // elsewhere the count follows the pages or the texts.
    vst_assert(tab->autogestionado == CIERTO);
    // An equal count ends here and spares the control a new layout.
    if (numSolapas == tab->numCarpetas)
        return;
    tab->numCarpetas = numSolapas;
    tab_impl_t *impl = tab_implVentana(tab);
    if (impl != NULL) {
        impl->setNumSolapas(tab, numSolapas);
        comp_redisponeComponente(tab->comp);
    }
}

/* ---------------------------------------------------------------------------
 * Visibility
 * ------------------------------------------------------------------------- */

UBBOOL tab_establece_visibilidad_de_solapas(Tab_t *tab, const ArrBool *nueva_visibilidad)
{
    vst_assert_no_null(tab);
    vst_assert_no_null(nueva_visibilidad);
    // The new array must cover every tab, since both loops read it by tab index.
    vst_assert(arr_NumElemsBool(tab->visibilidad) == arr_NumElemsBool(nueva_visibilidad));
    ubulong num = arr_NumElemsBool(tab->visibilidad);
    UBBOOL cambiado = FALSO, activaOculta = FALSO;
    /* Hidden from the last to the first and shown from the first to the
     * last, so that each index the native strip is given still names the
     * place it had. */
    for (ubulong i = num; i-- > 0;) {
        // The native strip is called while the entry still says visible, and in the loop below
        // only once it says so again, so both native calls find the tab they are given marked as
        // visible.
        if (arr_GetBool(tab->visibilidad, i) == CIERTO && arr_GetBool(nueva_visibilidad, i) == FALSO) {
            tab_impl_t *impl = tab_implVentana(tab);
            if (impl != NULL)
                impl->oculta_solapa(tab, i);
            arr_SetBool(tab->visibilidad, i, FALSO);
            // Only noted here; the replacement is chosen after both loops, when the final
            // visibility is known.
            if (i == tab->solapaActiva)
                activaOculta = CIERTO;
            cambiado = CIERTO;
        }
    }
    for (ubulong i = 0; i < num; i++) {
        if (arr_GetBool(tab->visibilidad, i) == FALSO && arr_GetBool(nueva_visibilidad, i) != FALSO) {
            arr_SetBool(tab->visibilidad, i, CIERTO);
            tab_impl_t *impl = tab_implVentana(tab);
            if (impl != NULL)
                impl->inserta_solapa(tab, i);
            cambiado = CIERTO;
        }
    }
    if (cambiado == FALSO)
        return FALSO;
    ubulong solapa = tab->solapaActiva;
    // A new tab is also chosen when none was active, as happens when tabs reappear after all of
    // them were hidden. If none is left visible, the control ends with no active tab and no page.
    if (activaOculta == CIERTO || solapa == UB_ULONG_MAX)
        solapa = tab_hay_alguna_solapa_visible(tab) == CIERTO ? tab_getIndiceDeCarpeta(tab, 0) : UB_ULONG_MAX;
    // Called even if the active tab is the same, so the strip is given its selection again after
    // tabs were taken out or put in.
    tab_muestraSolapa(tab, solapa);
    tab_impl_t *impl = tab_implVentana(tab);
    if (impl != NULL && comp_esVisibleCompSinMirarPadres(tab->comp) == CIERTO)
        impl->redibuja(tab);
    return CIERTO;
}

UBBOOL tab_ocultaSolapasVacias(Tab_t *tab)
{
    vst_assert_no_null(tab);
    ubulong num_hijos = comp_getNumHijos(tab->comp);
    // The visibility is worked out by child and applied by tab, so there must be one child for
    // each tab.
    vst_assert(num_hijos == arr_NumElemsBool(tab->visibilidad));
    ArrBool *visibilidad = arr_CreaBool(num_hijos);
    for (ubulong i = 0; i < num_hijos; i++) {
        Componente_t *pagina = comp_getHijo(tab->comp, i);
        arr_SetBool(visibilidad, i,
                    pagina != NULL ? vestrol_tiene_componente_edicion_visible_en_pantalla(pagina) : FALSO);
    }
    // If no page has anything to show, every tab is hidden and the control is left without an
    // active one. The result says whether any tab changed.
    UBBOOL cambiado = tab_establece_visibilidad_de_solapas(tab, visibilidad);
    arr_DestruyeBool(&visibilidad);
    return cambiado;
}

/* ---------------------------------------------------------------------------
 * Native notifications
 * ------------------------------------------------------------------------- */

UBBOOL tab_notificaDeSeleccion(Tab_t *tab, UBBOOL porCodigo)
{
    vst_assert_no_null(tab);
    // Changes made by the program go through tab_muestraSolapa, so a notification marked as made
    // by code is refused.
    vst_assert(porCodigo == FALSO);
    ubulong anterior = tab->solapaActiva;
    // Kept for tab_notificaSeleccion: by then an accepted change has already set solapaActiva to
    // UB_ULONG_MAX, and the tab being left could not be known otherwise.
    tab->solapaAnterior = anterior;
    Componente_t *comp = tab->comp;
    UBBOOL acepta = comp_procesaDeseleccion(comp, anterior, anterior, UB_ULONG_MAX, UB_ULONG_MAX, 0, porCodigo);
    // A receiver may have destroyed the control, and then the record must not be written; only the
    // answer is returned.
    if (vestrol_esta_vivo(comp) == FALSO)
        return acepta;
    /* A refused change keeps the tab the strip still shows. */
    tab->solapaActiva = acepta == CIERTO ? UB_ULONG_MAX : anterior;
    return acepta;
}

void tab_notificaSeleccion(Tab_t *tab, ubulong solapa, UBBOOL porCodigo)
{
    vst_assert_no_null(tab);
    vst_assert(porCodigo == FALSO);
    ubulong anterior = tab->solapaAnterior;
    tab->solapaActiva = solapa;
    Componente_t *comp = tab->comp;
    // i_muestraPagina is used instead of tab_muestraSolapa because the strip has already moved by
    // itself and only the page has to follow. Going from tab 0 to 2, the receivers below get 0 as
    // the previous tab and 2 as the new one.
    i_muestraPagina(tab, solapa);
    // Showing the page can end with the control destroyed. The previous index and the component
    // were copied to locals beforehand, and no event is sent for a dead component.
    if (vestrol_esta_vivo(comp) == FALSO)
        return;
    comp_procesaSeleccionSinCambioDatos(comp, anterior, anterior, solapa, solapa, 0, porCodigo);
}

void tab_notifica_activacion_solapa(Tab_t *tab, ubulong solapa, UBBOOL activa)
{
    vst_assert_no_null(tab);
    // The mark is set and applied to the page before the receivers run, so they read the new state
    // through tab_getEstadoActivacionSolapa.
    i_estableceMarca(tab, solapa, activa);
    // The tab whose mark changes need not be the active one. Receivers that call
    // tab_es_solapa_marcable get the active tab back as the previous one.
    tab->solapaAnterior = tab->solapaActiva;
    comp_nousar_procesaAccionEnLista(tab->comp, tab->receptoresActivacion, 0, CIERTO);
}
