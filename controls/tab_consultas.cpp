/* Tab controls: queries, strip positions, colours and look, mouse positions
 * and the help manager.
 *
 * A position is a place in the strip, which lists the visible tabs in tab
 * order; a self-managed control shows every tab, so there position and
 * index are the same. */
#define VST_LUGAR "tab (VESTROL.DLL)"
#include <vestrol/tab.h>

#include "controls/tab_int.h"
#include "core/vestrol_int.h"
#include "core/vestrol_textos_int.h"
#include "core/vstassert.h"

#include <vestrol/pnpaleta.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_textos.h>

#include <companions/idcolor.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

/* ---------------------------------------------------------------------------
 * Counts and positions
 * ------------------------------------------------------------------------- */

ubulong tab_numCarpetas(const Tab_t *tab)
{
    vst_assert_no_null(tab);
    return tab->numCarpetas;
}

// Counts the entries set to CIERTO in visibilidad. A self-managed control returns before that
// array is read, so its answer is simply numCarpetas.
ubulong tab_num_solapas_visibles(const Tab_t *tab)
{
    vst_assert_no_null(tab);
    if (tab->autogestionado == CIERTO)
        return tab->numCarpetas;
    ubulong visibles = 0;
    for (ubulong i = 0; i < arr_NumElemsBool(tab->visibilidad); i++)
        if (arr_GetBool(tab->visibilidad, i) == CIERTO)
            visibles++;
    return visibles;
}

// A self-managed control answers CIERTO even with numCarpetas at 0, so a positive answer there
// does not prove that a tab exists.
UBBOOL tab_hay_alguna_solapa_visible(const Tab_t *tab)
{
    vst_assert_no_null(tab);
    if (tab->autogestionado == CIERTO)
        return CIERTO;
    return tab_num_solapas_visibles(tab) > 0 ? CIERTO : FALSO;
}

UBBOOL tab_esSolapaVisible(const Tab_t *tab, ubulong solapa)
{
    vst_assert_no_null(tab);
    if (tab->autogestionado == CIERTO)
        return CIERTO;
    // The index is checked only here, after the self-managed case has returned; in that mode any
    // index gets CIERTO.
    vst_assert(solapa < arr_NumElemsBool(tab->visibilidad));
    return arr_GetBool(tab->visibilidad, solapa);
}

ubulong tab_solapaActiva(const Tab_t *tab)
{
    vst_assert_no_null(tab);
    return tab->solapaActiva;
}

// Returns the same field as tab_solapaActiva, so the value follows the active tab and is not a
// remembered starting one.
ubulong tab_solapaInicial(const Tab_t *tab)
{
    return tab_solapaActiva(tab);
}

ubulong tab_id_solapa_activa(const Tab_t *tab)
{
    vst_assert_no_null(tab);
    // The identifiers are optional, and the active index may lie past their end. Both cases give
    // UB_ULONG_MAX, which callers must treat as "no identifier" and not use as one.
    if (tab->ids_solapas == NULL || tab->solapaActiva >= arr_NumElemsULong(tab->ids_solapas))
        return UB_ULONG_MAX;
    return arr_GetULong(tab->ids_solapas, tab->solapaActiva);
}

// Turns a tab index into its strip position by counting the visible tabs before it. With
// visibility {yes, no, yes, yes}, index 3 gives position 2. A hidden tab gets the position it
// would take if shown: index 1 gives 1, the same as index 2, so check tab_esSolapaVisible first
// when that matters.
ubulong tab_getCarpetaDeIndice(const Tab_t *tab, ubulong solapa)
{
    vst_assert_no_null(tab);
    if (tab->autogestionado == CIERTO)
        return solapa;
    ubulong num_hijos = comp_getNumHijos(tab->comp);
    // visibilidad must hold one entry per child page; code that adds or removes pages has to
    // change both together or this assertion fails.
    vst_assert(num_hijos == arr_NumElemsBool(tab->visibilidad));
    vst_assert(solapa < num_hijos);
    ubulong posicion = 0;
    for (ubulong i = 0; i < solapa; i++)
        if (arr_GetBool(tab->visibilidad, i) == CIERTO)
            posicion++;
    return posicion;
}

// Inverse of tab_getCarpetaDeIndice for visible tabs: finds the tab that has exactly posicion
// visible tabs before it. With visibility {yes, no, yes, yes}, position 1 gives index 2.
ubulong tab_getIndiceDeCarpeta(const Tab_t *tab, ublong posicion)
{
    vst_assert_no_null(tab);
    if (tab->autogestionado == CIERTO)
        return (ubulong)posicion;
    ubulong num_hijos = comp_getNumHijos(tab->comp);
    vst_assert(num_hijos == arr_NumElemsBool(tab->visibilidad));
    vst_assert(posicion >= 0);
    // This only bounds the position by the number of pages, hidden ones included. A position past
    // the last visible tab gets through and is caught by the assertion after the loop.
    vst_assert((ubulong)posicion < num_hijos);
    ubulong vistas = 0;
    UBBOOL existe_solapa = FALSO;
    ubulong solapa = UB_ULONG_MAX;
    for (ubulong i = 0; i < num_hijos && existe_solapa == FALSO; i++) {
        if (arr_GetBool(tab->visibilidad, i) == FALSO)
            continue;
        // The comparison comes before the increment, so vistas is still the position of tab i. For
        // position 1 in the example above, tab 0 raises vistas to 1, tab 1 is skipped and tab 2
        // matches.
        if (vistas == (ubulong)posicion) {
            solapa = i;
            existe_solapa = CIERTO;
        }
        vistas++;
    }
    vst_assert(existe_solapa == CIERTO);
    return solapa;
}

/* ---------------------------------------------------------------------------
 * Rectangles and mouse positions
 * ------------------------------------------------------------------------- */

void tab_dameDimensionSolapa(Tab_t *tab, ubulong solapa, ublong *x, ublong *y, ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(tab);
    vst_assert_no_null(x);
    vst_assert_no_null(y);
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    tab_rectangulo_t rect = {0, 0, 0, 0};
    tab_rectanguloSolapa(tab, solapa, &rect);
    *x = rect.izquierda;
    *y = rect.arriba;
    /* In 64 bits: a native rectangle may be empty or inverted. */
    int64_t anchoConBordes = (int64_t)rect.derecha - rect.izquierda + 1;
    // Both edges belong to the rectangle, hence the + 1: edges 10 and 59 measure 50. Edges 10 and
    // 9 measure 0, and anything more inverted goes negative and is returned as 0, since the
    // results are unsigned.
    int64_t altoConBordes = (int64_t)rect.abajo - rect.arriba + 1;
    *ancho = anchoConBordes > 0 ? (ubulong)anchoConBordes : 0;
    *alto = altoConBordes > 0 ? (ubulong)altoConBordes : 0;
}

// The outputs are written only through the window's implementation. If there is none they keep
// their previous values, so callers should initialise them.
void tab_damePosRatonRelativaASolapa(Tab_t *tab, ublong x, ublong y, ubulong *solapa, ublong *xRelativa,
                                     ublong *yRelativa)
{
    vst_assert_no_null(tab);
    tab_impl_t *impl = tab_implVentana(tab);
    if (impl != NULL)
        impl->dame_pos_raton_relativa_a_solapa(tab, x, y, solapa, xRelativa, yRelativa);
}

// The opposite conversion to tab_damePosRatonRelativaASolapa, with the same rule: without an
// implementation, x and y are left as they were.
void tab_damePosRatonDePosRelativaASolapa(Tab_t *tab, ubulong solapa, ublong xRelativa, ublong yRelativa, ublong *x,
                                          ublong *y)
{
    vst_assert_no_null(tab);
    tab_impl_t *impl = tab_implVentana(tab);
    if (impl != NULL)
        impl->dame_pos_raton_de_pos_relativa_a_solapa(tab, solapa, xRelativa, yRelativa, x, y);
}

/* ---------------------------------------------------------------------------
 * Colours and look
 * ------------------------------------------------------------------------- */

void tab_setColorSolapasRGB(Tab_t *tab, ubulong rgb)
{
    vst_assert_no_null(tab);
    tab->colorSolapasRGB = rgb;
    // The colour is stored before this point, so the getter reports it even when there is no
    // implementation to pass it to.
    tab_impl_t *impl = tab_implVentana(tab);
    if (impl != NULL)
        impl->setColorRGB(tab, rgb);
}

void tab_setColorSolapas(Tab_t *tab, ubulong idColor)
{
    // The cast below keeps only eight bits; without this check 256 would silently become colour 0.
    vst_assert(idColor <= 255);
    tab_setColorSolapasRGB(tab, pnpaleta_color_rgbc_tema_fondo(idcolor_colorRGB((unsigned char)idColor)));
}

// Callback for comp_recorre; dato points to the colour. Components of other types keep their
// background.
static UBBOOL i_colorAreas(Componente_t *comp, void *dato)
{
    if (comp->tipo == IT_AREADIB)
        comp_setColorFondo(comp, *(const ubulong *)dato);
    return CIERTO;
}

void tab_setColorSolapasYPanelesRGB(Tab_t *tab, ubulong rgb)
{
    vst_assert_no_null(tab);
    tab->colorSolapasRGB = rgb;
    tab->colorPanelesRGB = rgb;
    // Only the pages present now are recoloured; a page added afterwards is not reached by this
    // call.
    for (ubulong i = 0; i < comp_getNumHijos(tab->comp); i++) {
        Componente_t *pagina = comp_getHijo(tab->comp, i);
        if (pagina == NULL)
            continue;
        comp_setColorFondo(pagina, rgb);
        // Passes the address of the local rgb, which is valid only until this function returns, so
        // the callback must read it and not keep it.
        comp_recorre(pagina, i_colorAreas, &rgb, CIERTO, NULL, CIERTO);
    }
    tab_impl_t *impl = tab_implVentana(tab);
    if (impl != NULL)
        impl->setColorRGB(tab, rgb);
}

// Only stores the type, with no call to the implementation. It has to run before
// tab_setTitulosNegrita, which asserts TAB_SOLAPAS_MINI.
void tab_setTipoSolapas(Tab_t *tab, ubulong tipo)
{
    vst_assert_no_null(tab);
    tab->tipo_solapas = tipo;
}

void tab_setTipoMarcoMini(Tab_t *tab, ubulong tipoMarco)
{
    vst_assert_no_null(tab);
    tab->tipoMarcoMini = tipoMarco;
}

void tab_setTitulosNegrita(Tab_t *tab, UBBOOL negrita)
{
    vst_assert_no_null(tab);
    vst_assert(tab->tipo_solapas == TAB_SOLAPAS_MINI);
    // Bold must be chosen before the component is created.
    vst_assert(tab->comp->creado == FALSO);
    tab->comp->textoNegrita = negrita != FALSO ? 1 : 0;
}

void tab_setAnchoNoCuenta(Tab_t *tab)
{
    vst_assert_no_null(tab);
    tab->anchoNoCuenta = CIERTO;
}

ubulong tab_dame_color_solapa_rgb(const Tab_t *tab)
{
    vst_assert_no_null(tab);
    return tab->colorSolapasRGB;
}

ubulong tab_dame_color_panel_solapa_rgb(const Tab_t *tab)
{
    vst_assert_no_null(tab);
    return tab->colorPanelesRGB;
}

ubulong tab_get_tipo_solapas(const Tab_t *tab)
{
    vst_assert_no_null(tab);
    return tab->tipo_solapas;
}

ubulong tab_getTipoMarcoSolapasPequenyas(const Tab_t *tab)
{
    vst_assert_no_null(tab);
    return tab->tipoMarcoMini;
}

ubulong tab_get_posicionSolapas(const Tab_t *tab)
{
    vst_assert_no_null(tab);
    return tab->posicionSolapas;
}

UBBOOL tab_esMultilinea(const Tab_t *tab)
{
    vst_assert_no_null(tab);
    return tab->multilinea;
}

UBBOOL tab_solapasPequenyas(const Tab_t *tab)
{
    vst_assert_no_null(tab);
    return tab->tipo_solapas == TAB_SOLAPAS_MINI ? CIERTO : FALSO;
}

// Frame types 0 to 2 have a border of 1 and type 3 a border of 2. tab_setTipoMarcoMini stores its
// argument unchecked, so an unknown type is first reported here; a new type needs its own case.
ubulong tab_getGrosorBorde(const Tab_t *tab)
{
    vst_assert_no_null(tab);
    switch (tab->tipoMarcoMini) {
    case 0:
    case 1:
    case 2:
        return 1;
    case 3:
        return 2;
    default:
        vst_default_error();
        return 1;
    }
}

UBBOOL tab_panelAutogestionado(const Tab_t *tab)
{
    vst_assert_no_null(tab);
    return tab->autogestionado;
}

UBBOOL tab_SeMuestraOcultaSolapa(const Tab_t *tab)
{
    vst_assert_no_null(tab);
    return tab->muestraOculta;
}

UBBOOL tab_ancho_no_cuenta(const Tab_t *tab)
{
    vst_assert_no_null(tab);
    return tab->anchoNoCuenta;
}

// Returns the tab's own array, not a copy, and requires it to exist, unlike tab_textos_tooltips,
// which may return NULL.
const ArrCadenaU *tab_textos_solapas(const Tab_t *tab)
{
    vst_assert_no_null(tab);
    vst_assert_no_null(tab->textos_solapas);
    return tab->textos_solapas;
}

const ArrCadenaU *tab_textos_tooltips(const Tab_t *tab)
{
    vst_assert_no_null(tab);
    return tab->textos_tooltips;
}

/* ---------------------------------------------------------------------------
 * Help: one area per visible tab whose page has a help or tooltip text
 * ------------------------------------------------------------------------- */

/* The page's help text for a visible tab outside the self-managed mode, else NULL. */
static const wchar_t *i_ayudaSolapa(const Tab_t *tab, ubulong solapa)
{
    if (tab->autogestionado == CIERTO || arr_GetBool(tab->visibilidad, solapa) == FALSO)
        return NULL;
    const Componente_t *pagina = comp_getHijo(tab->comp, solapa);
    if (pagina == NULL)
        return NULL;
    const wchar_t *ayuda = comp_getAyudaOTooltip(pagina);
    // An empty text counts as no help, so callers need only test for NULL.
    return ayuda != NULL && ayuda[0] != L'\0' ? ayuda : NULL;
}

// Builds the areas in tab order, skipping tabs without help. tab_ayudaTexto numbers its tabs with
// the same filter, so its indice matches the place in this array; change both loops together. A
// self-managed control gives an empty array, not NULL.
ArrPuntero *tab_ayudaZonas(Componente_t *comp)
{
    Tab_t *tab = tab_getTab(comp);
    ArrPuntero *zonas = arr_CreaPunteroConTipo(0, ZonaAyuda_t);
    for (ubulong i = 0; i < tab->numCarpetas && tab->autogestionado == FALSO; i++) {
        if (i_ayudaSolapa(tab, i) == NULL)
            continue;
        tab_rectangulo_t rect = {0, 0, 0, 0};
        tab_rectanguloSolapa(tab, i, &rect);
        ZonaAyuda_t *zona = UBIXSPY_MALLOC(ZonaAyuda_t);
        // Each side is moved by the component's position and drawn in by one: with the component
        // at x 100, edges 10 and 59 become 111 and 158. The sums are made in 64 bits so that they
        // cannot overflow on the way.
        zona->izquierda = (ublong)((int64_t)comp->x + rect.izquierda + 1);
        zona->arriba = (ublong)((int64_t)comp->y + rect.arriba + 1);
        zona->derecha = (ublong)((int64_t)comp->x + rect.derecha - 1);
        zona->abajo = (ublong)((int64_t)comp->y + rect.abajo - 1);
        arr_AppendPunteroConTipo(zonas, zona, ZonaAyuda_t);
    }
    return zonas;
}

// Looks for the tab with help under a screen point. x and y are both input and output: on a hit
// they become the middle of the tab's width and its bottom edge. Without a hit the result is NULL
// and x, y and indice stay unchanged.
wchar_t *tab_ayudaTexto(Componente_t *comp, ublong *x, ublong *y, ubulong *indice)
{
    Tab_t *tab = tab_getTab(comp);
    vst_assert_no_null(x);
    vst_assert_no_null(y);
    vst_assert_no_null(indice);
    ubulong conAyuda = 0;
    for (ubulong i = 0; i < tab->numCarpetas && tab->autogestionado == FALSO; i++) {
        const wchar_t *ayuda = i_ayudaSolapa(tab, i);
        if (ayuda == NULL)
            continue;
        tab_rectangulo_t rect = {0, 0, 0, 0};
        tab_rectanguloSolapa(tab, i, &rect);
        // The conversion to screen coordinates overwrites its arguments, so each corner goes into
        // its own pair of variables.
        ublong izquierda = rect.izquierda, arriba = rect.arriba;
        ublong derecha = rect.derecha, abajo = rect.abajo;
        comp_coordenadasComponenteAPantalla(comp, &izquierda, &arriba);
        comp_coordenadasComponenteAPantalla(comp, &derecha, &abajo);
        // The edges count as inside. For a tab from 110 to 159 on screen, x becomes 134, the
        // integer half of 269.
        if (*x >= izquierda && *x <= derecha && *y >= arriba && *y <= abajo) {
            *x = (ublong)(((int64_t)izquierda + derecha) / 2);
            *y = abajo;
            *indice = conAyuda;
            return widestr_copia(ayuda);
        }
        // Counts only tabs with help: if tabs 0 and 2 have it, a point over tab 2 gives indice 1.
        conAyuda++;
    }
    return NULL;
}

// Looks at the pages alone, without regard to visibility or the self-managed mode. CIERTO
// therefore does not promise that tab_ayudaZonas returns any area, for example when the only page
// with help is hidden.
UBBOOL tab_hayAyuda(Componente_t *comp)
{
    Tab_t *tab = tab_getTab(comp);
    for (ubulong i = 0; i < comp_getNumHijos(tab->comp); i++) {
        const Componente_t *pagina = comp_getHijo(tab->comp, i);
        if (pagina == NULL)
            continue;
        const wchar_t *ayuda = comp_getAyudaOTooltip(pagina);
        if (ayuda != NULL && ayuda[0] != L'\0')
            return CIERTO;
    }
    return FALSO;
}
