// Menu bars: item records built from a menu tree, the native menu table and
// the native layer's notifications.
//
// Invariants:
// - Each item component is linked to its node (arbmenu_enlaza_componente): the
//   node pushes its later changes to the item, and the item's destruction
//   unlinks it, so neither ever reaches the other after it was freed. The item
//   never owns its node; releasing the tree leaves the items with their last
//   state.
// - An item record lives exactly as long as its component: the component's
//   item destroyer frees it (with its hot-key copy).
// - Only options, submenus, separators and titles get items; the kinds a
//   native menu cannot show (virtual separators, empty spaces, extenders,
//   integrated panels) get none, and their siblings keep their order.
// - The native menu is reached only while the item's component has its window.
#define VST_LUGAR "menu (VESTROL.DLL)"
#include "menus/menu_int.h"
#include "menus/arbmenu_int.h"

#include "core/vestrol_int.h"
#include "core/vestrol_textos_int.h"
#include "core/vstassert.h"

#include <vestrol/compimpl.h>
#include <vestrol/idorden.h>
#include <vestrol/imagen.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_textos.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

struct menuimpl_t {
    menuimpl_func0_t func0;
    menuimpl_quitaHijo_t quitaHijo;
    menuimpl_despliega_t despliega;
    menuimpl_pliega_t pliega;
    menuimpl_posicionRelativa_t posicionRelativa;
    menuimpl_posicionPantalla_t posicionPantalla;
    menuimpl_estaSobre_t estaSobre;
};

menuimpl_t *menu_creaImpl(menuimpl_func0_t func0, menuimpl_quitaHijo_t quitaHijo, menuimpl_despliega_t despliega,
                          menuimpl_pliega_t pliega, menuimpl_posicionRelativa_t posicionRelativa,
                          menuimpl_posicionPantalla_t posicionPantalla, menuimpl_estaSobre_t estaSobre)
{
    vst_assert_no_null(quitaHijo);
    vst_assert_no_null(despliega);
    vst_assert_no_null(pliega);
    vst_assert_no_null(posicionRelativa);
    vst_assert_no_null(posicionPantalla);
    vst_assert_no_null(estaSobre);
    menuimpl_t *impl = UBIXSPY_MALLOC(menuimpl_t);
    impl->func0 = func0;
    impl->quitaHijo = quitaHijo;
    impl->despliega = despliega;
    impl->pliega = pliega;
    impl->posicionRelativa = posicionRelativa;
    impl->posicionPantalla = posicionPantalla;
    impl->estaSobre = estaSobre;
    return impl;
}

void menu_valida(const Menu_t *menu)
{
    vst_assert_no_null(menu);
    vst_assert_no_null(menu->comp);
    vst_assert_no_null(menu->menuitem);
}

/* The table while the item has its window, else none. */
static const menuimpl_t *i_getImpl(const Menu_t *menu)
{
    const Componente_t *comp = menu->comp;
    if (comp->creado == FALSO || comp->impl == NULL)
        return NULL;
    return (const menuimpl_t *)compimpl_getDatos(comp->impl);
}

/* ---------------------------------------------------------------------------
 * Building
 * ------------------------------------------------------------------------- */

static void i_destruyeMenu(void **item)
{
    vst_assert_no_null(item);
    vst_assert_no_null(*item);
    Menu_t *menu = (Menu_t *)*item;
    teclarap_destruye(&menu->tecla);
    UBIXSPY_FREE(item, Menu_t);
}

static Menu_t *i_crea_item(ArbolMenu_t *arbmenu, ubulong nivel, bool esSubmenu, ReceptorAccion_t *receptor)
{
    arbmenu_valida(arbmenu);
    Menu_t *menu = UBIXSPY_CALLOC(1, Menu_t);
    menu->menuitem = arbmenu;
    menu->comp = comp_crea(IT_MENU, menu, arbmenu->texto != NULL ? arbmenu->texto : L"", arbmenu->id, NULL,
                           i_destruyeMenu);
    menu->conOpcion = arbmenu->es_boton_receptor_raton;
    menu->tipo = arbmenu->tipo;
    menu->nivel = nivel;
    menu->tecla = arbmenu->tecla != NULL ? teclarap_copia(arbmenu->tecla) : NULL;

    Componente_t *comp = menu->comp;
    if (arbmenu->icono != NULL)
        comp_setIcono(comp, imagen_copia(arbmenu->icono));
    comp_setToolTip_u(comp, arbmenu->tooltip);
    comp_setVisible(comp, arbmenu->visible);
    comp_setActivo(comp, arbmenu->activo);
    comp_setInterruptor(comp, arbmenu->es_boton_interruptor);
    comp_tieneTamano(comp, FALSO);
    if (arbmenu->es_boton_interruptor == CIERTO)
        comp_setMarcado(comp, arbmenu->pulsado);

    if (esSubmenu)
        comp_nousar_creaHijos(comp);
    else if (receptor != NULL)
        comp_anadeReceptorAccion(comp, receptor);

    arbmenu_enlaza_componente(arbmenu, comp);
    menu_valida(menu);
    return menu;
}

/* The items of a node and its children; NULL for a kind that has no item. */
static Menu_t *i_crea_items_recursivamente(ArbolMenu_t *arbmenu, ubulong nivel)
{
    arbmenu_valida(arbmenu);
    switch (arbmenu->tipo) {
    case MENU_MENU: {
        Menu_t *menu = i_crea_item(arbmenu, nivel, true, NULL);
        for (ArbolMenu_t *hijo : arbmenu->subMenu) {
            Menu_t *item = i_crea_items_recursivamente(hijo, nivel + 1);
            if (item != NULL)
                comp_anadeHijo(menu->comp, item->comp);
        }
        return menu;
    }
    case MENU_OPCION:
    case MENU_SEPARADOR:
    case MENU_TITULO:
        /* Separators and titles cannot fire: their items carry no action receiver. */
        return i_crea_item(arbmenu, nivel, false, arbmenu_receptor_accion_procesa_boton(arbmenu));
    case MENU_SEPARADOR_VIRTUAL:
    case MENU_ESPACIO_VACIO:
    case MENU_EXTENSOR:
    case MENU_PANEL_INTEGRADO_EN_MENU:
        return NULL;
    default:
        vst_default_error();
    }
}

Menu_t *menu_crea_desde_arbmenu(ArbolMenu_t *arbmenu)
{
    vst_assert_no_null(arbmenu);
    vst_assert(arbmenu->tipo != MENU_SEPARADOR && arbmenu->tipo != MENU_SEPARADOR_VIRTUAL &&
               arbmenu->tipo != MENU_ESPACIO_VACIO && arbmenu->tipo != MENU_EXTENSOR &&
               arbmenu->tipo != MENU_TITULO && arbmenu->tipo != MENU_PANEL_INTEGRADO_EN_MENU);
    Menu_t *menu = i_crea_items_recursivamente(arbmenu, 0);
    vst_assert_no_null(menu);
    return menu;
}

void menu_quita_hijo(Menu_t *padre, Menu_t *hijo)
{
    menu_valida(padre);
    menu_valida(hijo);
    Componente_t *compHijo = comp_desenlazaHijo(padre->comp, hijo->comp);
    const menuimpl_t *impl = i_getImpl(padre);
    if (impl != NULL)
        impl->quitaHijo(padre, hijo);
    /* The unlinked item is a root nobody holds: it goes here. */
    if (compHijo->creado == CIERTO)
        comp_cerrar(compHijo);
    comp_destruye(&compHijo);
}

/* ---------------------------------------------------------------------------
 * Queries
 * ------------------------------------------------------------------------- */

Menu_t *menu_getMenu(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert(comp->tipo == IT_MENU);
    vst_assert_no_null(comp->item);
    return (Menu_t *)comp->item;
}

Componente_t *menu_getComp(const Menu_t *menu)
{
    menu_valida(menu);
    return menu->comp;
}

ArbolMenu_t *menu_getArbolMenu(const Menu_t *menu)
{
    menu_valida(menu);
    return menu->menuitem;
}

ubulong menu_getNivel(const Menu_t *menu)
{
    menu_valida(menu);
    return menu->nivel;
}

ubulong menu_getTipo(const Menu_t *menu)
{
    menu_valida(menu);
    return menu->tipo;
}

UBBOOL menu_conOpcion(const Menu_t *menu)
{
    menu_valida(menu);
    return menu->conOpcion;
}

char *menu_textoTeclaRapida(const Menu_t *menu)
{
    menu_valida(menu);
    return menu->tecla != NULL ? teclarap_texto(menu->tecla) : NULL;
}

static UBBOOL i_es_contenedor(void *item)
{
    return vestrol_tiene_hijos((const Componente_t *)item);
}

static ubulong i_num_hijos(void *item)
{
    return comp_getNumHijos((const Componente_t *)item);
}

static const char *i_id(void *item)
{
    return comp_idUnico((const Componente_t *)item);
}

static void *i_hijo(void *item, ubulong indice)
{
    return comp_getHijo((const Componente_t *)item, indice);
}

UBBOOL menu_getMenuItemPorID(const Menu_t *menu, const char *id, Menu_t **encontrado)
{
    menu_valida(menu);
    vst_assert_no_null(id);
    vst_assert_no_null(encontrado);
    Componente_t *comp = (Componente_t *)idorden_buscaItem(menu->comp, id, i_es_contenedor, i_num_hijos, i_id, i_hijo);
    if (comp == NULL || comp->tipo != IT_MENU) {
        *encontrado = NULL;
        return FALSO;
    }
    *encontrado = menu_getMenu(comp);
    return CIERTO;
}

UBBOOL menu_esElemntoBajoTitulo(const Menu_t *menu)
{
    menu_valida(menu);
    /* A root item stands in its dialog, among components that are no items. */
    Componente_t *padre = comp_getPadre(menu->comp);
    if (padre == NULL || padre->tipo != IT_MENU)
        return FALSO;
    UBBOOL resultado = FALSO;
    bool tituloVisto = false;
    ubulong num = comp_getNumHijos(padre);
    for (ubulong i = 0; i < num; i++) {
        Componente_t *hermano = comp_getHijo(padre, i);
        if (hermano == NULL)
            continue;
        if (tituloVisto) {
            resultado = CIERTO;
            tituloVisto = false;
        }
        switch (menu_getMenu(hermano)->tipo) {
        case MENU_OPCION:
        case MENU_MENU:
        case MENU_PANEL_INTEGRADO_EN_MENU:
            break;
        case MENU_SEPARADOR:
        case MENU_SEPARADOR_VIRTUAL:
        case MENU_ESPACIO_VACIO:
        case MENU_EXTENSOR:
            resultado = FALSO;
            break;
        case MENU_TITULO:
            resultado = FALSO;
            tituloVisto = true;
            break;
        default:
            vst_default_error();
        }
        if (hermano == menu->comp)
            break;
    }
    return resultado;
}

/* ---------------------------------------------------------------------------
 * Notifications from the native layer
 * ------------------------------------------------------------------------- */

void menu_notificaAccionMenu(Menu_t *menu, unsigned short codigo)
{
    menu_valida(menu);
    vst_assert(menu->tipo == MENU_OPCION);
    comp_procesaAccion(menu->comp, codigo);
}

void menu_notificaMenuDesplegado(Menu_t *menu, UBBOOL flag)
{
    menu_valida(menu);
    vst_assert(menu->tipo == MENU_MENU);
    comp_procesaSeleccion(menu->comp, 0, 0, 0, 0, 0, flag);
}

void menu_notificaMenuPlegado(Menu_t *menu, UBBOOL flag)
{
    menu_valida(menu);
    vst_assert(menu->tipo == MENU_MENU);
    /* The native menu is already folded: a receiver cannot keep it open. */
    (void)comp_procesaDeseleccion(menu->comp, 0, 0, 0, 0, 0, flag);
}

void menu_notificaMenuMostrado(Menu_t *menu)
{
    menu_valida(menu);
    comp_notificaVisibilidad(menu->comp);
}

void menu_notificaAyuda(Menu_t *menu)
{
    menu_valida(menu);
    switch (menu->tipo) {
    case MENU_OPCION:
    case MENU_MENU:
        comp_notificaAyuda(menu->comp);
        break;
    case MENU_SEPARADOR:
    case MENU_SEPARADOR_VIRTUAL:
    case MENU_ESPACIO_VACIO:
    case MENU_EXTENSOR:
    case MENU_TITULO:
    case MENU_PANEL_INTEGRADO_EN_MENU:
        break;
    default:
        vst_default_error();
    }
}

/* ---------------------------------------------------------------------------
 * Driving the native menu
 * ------------------------------------------------------------------------- */

void menu_despliega(Menu_t *menu)
{
    menu_valida(menu);
    const menuimpl_t *impl = i_getImpl(menu);
    if (impl != NULL)
        impl->despliega(menu);
}

void menu_pliega(Menu_t *menu)
{
    menu_valida(menu);
    const menuimpl_t *impl = i_getImpl(menu);
    if (impl != NULL)
        impl->pliega(menu);
}

void menu_dame_posicion_raton_relativa(Menu_t *menu, ublong x, ublong y, ublong *xRelativa, ublong *yRelativa)
{
    menu_valida(menu);
    const menuimpl_t *impl = i_getImpl(menu);
    if (impl != NULL)
        impl->posicionRelativa(menu, x, y, xRelativa, yRelativa);
}

void menu_posicion_raton_de_posicion_relativa(Menu_t *menu, ublong xRelativa, ublong yRelativa, ublong *x,
                                              ublong *y)
{
    menu_valida(menu);
    const menuimpl_t *impl = i_getImpl(menu);
    if (impl != NULL)
        impl->posicionPantalla(menu, xRelativa, yRelativa, x, y);
}

UBBOOL menu_raton_esta_sobre_menu(Menu_t *menu, ublong x, ublong y)
{
    menu_valida(menu);
    const menuimpl_t *menuimpl = i_getImpl(menu);
    vst_assert(menuimpl != NULL);
    return menuimpl->estaSobre(menu, x, y);
}
