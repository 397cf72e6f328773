/* Button-strip layout.
 *
 * Invariants of the kind data:
 * - the groups array holds the first button of each group in increasing
 *   order, starting with 0, as the last regrouping found them; it is empty
 *   before the first regrouping, after a pass of a panel without room
 *   (width and height 0) and while the panel has no buttons;
 * - the current group is ULONG_MAX before any group was shown; otherwise
 *   it was a valid index when it was set, and is checked against the array
 *   before every use, since a pass may have emptied the array since.
 * Asking to show a group while there are none does nothing. A regrouping
 * runs on every layout pass and after every button added or removed, so the
 * groups never name buttons that are gone once a pass has run. Buttons are
 * always given the panel's inner width, even when the widest is wider. */
#define VST_LUGAR "dispmenu (VESTROL.DLL)"
#include <vestrol/dispmenu.h>
#include <vestrol/dispmgr.h>
#include <vestrol/panel.h>
#include <vestrol/tab.h>
#include <vestrol/vestrol.h>
#include "core/vestrol_int.h"
#include "core/vstsatura.h"
#include "core/vstassert.h"

#include <companions/arr.h>
#include <companions/ubixspy.h>

#include <algorithm>
#include <cstdint>

namespace {

struct i_dispmenu_t {
    Tab_t *tab;
    ubulong grupoActual;
    ArrULong *arrGrupos;
};

} // namespace

static i_dispmenu_t *i_datos(Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(comp->dispMgr);
    vst_assert_no_null(comp->dispMgr->datos);
    vst_assert(comp->dispMgr->tipo == DISP_MENU);
    return (i_dispmenu_t *)comp->dispMgr->datos;
}

static void i_dim_interior(Componente_t *comp, ubulong *ancho, ubulong *alto, ubulong *izquierdo, ubulong *superior)
{
    ubulong w, h, derecho, inferior;
    comp_getDimension(comp, &w, &h);
    comp_getDimBordes(comp, izquierdo, &derecho, superior, &inferior);
    uint64_t bordesAncho = (uint64_t)*izquierdo + derecho, bordesAlto = (uint64_t)*superior + inferior;
    *ancho = w > bordesAncho ? (ubulong)(w - bordesAncho) : 0;
    *alto = h > bordesAlto ? (ubulong)(h - bordesAlto) : 0;
}

static void i_preferida(Componente_t *comp, ubulong indice, ubulong *ancho, ubulong *alto)
{
    Componente_t *hijo = comp_getHijo(comp, indice);
    *ancho = 0;
    *alto = 0;
    if (hijo != NULL)
        comp_getDimPreferida(hijo, ancho, alto);
}

/* The last button that fits in `alto` from the first one (at least it). */
static ubulong i_ultimo_que_cabe(Componente_t *comp, ubulong indPrimerVisible, ubulong alto)
{
    ubulong numHijos = comp_getNumHijos(comp);
    vst_assert(indPrimerVisible < numHijos);
    uint64_t queda = alto;
    ubulong ultimo = indPrimerVisible;
    for (ubulong i = indPrimerVisible; i < numHijos; i++) {
        ubulong w, h;
        i_preferida(comp, i, &w, &h);
        if (h > queda)
            break;
        queda -= h;
        ultimo = i;
    }
    return ultimo;
}

/* Shows buttons f to the last that fits, hides the others and places them. */
static void i_dispon_desde(Componente_t *comp, ubulong indHijo, UBBOOL flag)
{
    ubulong numHijos = comp_getNumHijos(comp);
    ubulong ancho, alto, izquierdo, superior;
    i_dim_interior(comp, &ancho, &alto, &izquierdo, &superior);
    if (numHijos == 0 || (ancho == 0 && alto == 0))
        return;
    ubulong indUltimoVisible = i_ultimo_que_cabe(comp, indHijo, alto);
    for (ubulong i = 0; i < numHijos; i++) {
        Componente_t *hijo = comp_getHijo(comp, i);
        if (hijo == NULL)
            continue;
        comp_setVisible(hijo, (i >= indHijo && i <= indUltimoVisible) ? CIERTO : FALSO);
        if (vestrol_esta_vivo(comp) == FALSO)
            return;
        /* A receiver may have changed the children. */
        numHijos = comp_getNumHijos(comp);
    }
    if (indUltimoVisible >= numHijos)
        return;
    uint64_t anchoMax = 0, sumaAltos = 0;
    for (ubulong i = indHijo; i <= indUltimoVisible; i++) {
        ubulong w, h;
        i_preferida(comp, i, &w, &h);
        anchoMax = std::max<uint64_t>(anchoMax, w);
        sumaAltos += h;
    }
    /* Only a single button can be too tall; it then takes its minimum. A
     * group wider than the panel still takes the panel's width. */
    bool usarMinimo = indUltimoVisible == indHijo && (anchoMax > ancho || sumaAltos > alto);
    int64_t y = superior;
    for (ubulong i = indHijo; i <= indUltimoVisible && i < comp_getNumHijos(comp); i++) {
        Componente_t *hijo = comp_getHijo(comp, i);
        if (hijo == NULL)
            continue;
        ubulong w, h;
        if (usarMinimo)
            comp_getDimMinima(hijo, &w, &h);
        else
            comp_getDimPreferida(hijo, &w, &h);
        comp_setLimites(hijo, vst_satura_long(izquierdo), vst_satura_long(y), ancho, h, flag);
        if (vestrol_esta_vivo(comp) == FALSO)
            return;
        y += h;
    }
}

static void i_muestra(Componente_t *comp, ubulong capa, UBBOOL flag)
{
    i_dispmenu_t *datos = i_datos(comp);
    vst_assert(capa < arr_NumElemsULong(datos->arrGrupos));
    datos->grupoActual = capa;
    Tab_t *tab = datos->tab;
    i_dispon_desde(comp, arr_GetULong(datos->arrGrupos, capa), flag);
    if (vestrol_esta_vivo(comp) == FALSO)
        return;
    if (tab != NULL)
        tab_muestraSolapa(tab, capa);
}

static void i_vacia_grupos(i_dispmenu_t *datos)
{
    arr_DestruyeULong(&datos->arrGrupos);
    datos->arrGrupos = arr_CreaULong(0);
}

static void i_disponHijos(Componente_t *comp, UBBOOL flag)
{
    i_dispmenu_t *datos = i_datos(comp);
    ubulong numHijos = comp_getNumHijos(comp);
    ubulong numGrupos = arr_NumElemsULong(datos->arrGrupos);
    ubulong recordado = 0;
    if (datos->grupoActual < numGrupos)
        recordado = arr_GetULong(datos->arrGrupos, datos->grupoActual);
    i_vacia_grupos(datos);
    if (numHijos == 0)
        return;
    ubulong ancho, alto, izquierdo, superior;
    i_dim_interior(comp, &ancho, &alto, &izquierdo, &superior);
    if (ancho == 0 && alto == 0)
        return;
    ubulong actual = 0;
    for (ubulong primero = 0; primero < numHijos;) {
        ubulong ultimo = i_ultimo_que_cabe(comp, primero, alto);
        if (recordado >= primero && recordado <= ultimo)
            actual = arr_NumElemsULong(datos->arrGrupos);
        arr_AppendULong(datos->arrGrupos, primero);
        primero = ultimo + 1;
    }
    datos->grupoActual = actual;
    if (datos->tab != NULL) {
        tab_setNumSolapas(datos->tab, arr_NumElemsULong(datos->arrGrupos));
        if (vestrol_esta_vivo(comp) == FALSO)
            return;
    }
    i_muestra(comp, actual, flag);
}

/* ---------------------------------------------------------------------------
 * Operations
 * ------------------------------------------------------------------------- */

static void i_anadeHijo(Componente_t *hijo, callback_t **cb)
{
    vst_assert(cb == NULL || *cb == NULL);
    comp_disponerHijos(comp_getPadre(hijo));
}

static void i_quitaHijo(Componente_t *hijo, ubulong indice)
{
    (void)indice;
    vst_assert(comp_esVisibleCompSinMirarPadres(hijo) == FALSO);
    /* The groups name buttons by index: they are worked out again. */
    comp_disponerHijos(comp_getPadre(hijo));
}

static void i_dimDispPreferida(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    uint64_t anchoMax = 0, suma = 0;
    for (ubulong i = 0; i < comp_getNumHijos(comp); i++) {
        ubulong w, h;
        i_preferida(comp, i, &w, &h);
        anchoMax = std::max<uint64_t>(anchoMax, w);
        suma += h;
    }
    *ancho = vst_satura_ulong((int64_t)anchoMax);
    *alto = vst_satura_ulong((int64_t)suma);
}

static void i_dimDispMinima(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    dispmgr_dimMaximaHijos(comp, ancho, alto, CIERTO);
}

static void i_destruye(DispMgr_t **dispMgr)
{
    vst_assert_no_null(dispMgr);
    vst_assert_no_null(*dispMgr);
    vst_assert((*dispMgr)->tipo == DISP_MENU);
    i_dispmenu_t *datos = (i_dispmenu_t *)(*dispMgr)->datos;
    vst_assert_no_null(datos);
    arr_DestruyeULong(&datos->arrGrupos);
    UBIXSPY_FREE(&datos, i_dispmenu_t);
    dispmgr_destruye(dispMgr);
}

DispMgr_t *dispmenu_crea(Tab_t *tab)
{
    i_dispmenu_t *datos = UBIXSPY_MALLOC(i_dispmenu_t);
    datos->tab = tab;
    datos->grupoActual = UB_ULONG_MAX;
    datos->arrGrupos = arr_CreaULong(0);
    return dispmgr_crea(i_anadeHijo, i_quitaHijo, i_dimDispPreferida, i_dimDispMinima, i_disponHijos, NULL,
                        i_destruye, datos, DISP_MENU);
}

/* ---------------------------------------------------------------------------
 * Groups
 * ------------------------------------------------------------------------- */

void dispmenu_muestraGrupo(Panel_t *panel, ubulong grupo)
{
    vst_assert_no_null(panel);
    Componente_t *comp = panel_getComp(panel);
    if (arr_NumElemsULong(i_datos(comp)->arrGrupos) == 0)
        return;
    i_muestra(comp, grupo, FALSO);
}

void dispmenu_muestraGrupoSiguiente(Panel_t *panel)
{
    vst_assert_no_null(panel);
    Componente_t *comp = panel_getComp(panel);
    i_dispmenu_t *datos = i_datos(comp);
    ubulong numGrupos = arr_NumElemsULong(datos->arrGrupos);
    if (numGrupos == 0)
        return;
    ubulong siguiente = datos->grupoActual < numGrupos - 1 ? datos->grupoActual + 1 : 0;
    i_muestra(comp, siguiente, FALSO);
}
