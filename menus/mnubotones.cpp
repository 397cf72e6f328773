// Button menus: each child of a menu tree's root becomes a group of small
// push buttons in a panel with the button-strip layout, chosen with a mini
// tab strip.
//
// Invariants:
// - The record hangs on the panel of groups as named data and goes with it;
//   the panels belong to the component tree they are placed in.
// - Buttons are linked to their option nodes; titles and lines are plain
//   static texts built once.
// - The receivers reach the panel of groups through their own datum; they
//   live on the selector (its child) and on the groups (its children), so
//   they never outlive it.
#define VST_LUGAR "mnubotones (VESTROL.DLL)"
#include <vestrol/mnubotones.h>
#include "menus/arbmenu_int.h"

#include "core/vstassert.h"

#include <vestrol/boton.h>
#include <vestrol/dispbord.h>
#include <vestrol/dispcaja.h>
#include <vestrol/dispmenu.h>
#include <vestrol/evtitsel.h>
#include <vestrol/evtraton.h>
#include <vestrol/panel.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/rcpraton.h>
#include <vestrol/sttext.h>
#include <vestrol/tab.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

struct MenuBotones_t {
    ArbolMenu_t *arbmenu;
    Panel_t *panel;
    Panel_t *panel_botones;
};

struct i_dato_panel_t {
    Panel_t *panel_botones;
};

static void *i_dato_panel(Panel_t *panel_botones)
{
    i_dato_panel_t *dato = UBIXSPY_MALLOC(i_dato_panel_t);
    dato->panel_botones = panel_botones;
    return dato;
}

static void i_destruye(void **dato)
{
    vst_assert_no_null(dato);
    vst_assert_no_null(*dato);
    UBIXSPY_FREE(dato, MenuBotones_t);
}

/* The selector chose a group. */
static void i_selecciona_grupo(EventoItSel_t *evt, void *dato)
{
    dispmenu_muestraGrupo(static_cast<i_dato_panel_t *>(dato)->panel_botones, evtitsel_getIndice(evt));
}

/* A click of button 3 on the groups shows the next one. */
static void i_click(EventoRaton_t *evt, void *dato)
{
    if (evtraton_getBoton(evt) == 3)
        dispmenu_muestraGrupoSiguiente(static_cast<i_dato_panel_t *>(dato)->panel_botones);
}

static ReceptorRaton_t *i_receptor_raton(Panel_t *panel_botones)
{
    return rcpraton_creaConDato(i_click, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                                i_dato_panel(panel_botones));
}

/* One node into a group; prefijo (or NULL) is the path of parent titles. */
static void i_rellena(Panel_t *grupo, ArbolMenu_t *menuitem, const wchar_t *prefijo)
{
    arbmenu_valida(menuitem);
    switch (menuitem->tipo) {
    case MENU_MENU: {
        vst_assert(menuitem->texto != NULL);
        if (menuitem->subMenu.empty())
            return; /* an empty submenu shows nothing */
        wchar_t *titulo = prefijo != NULL ? copiaforu_nousar_formatea(L"%s:%s", prefijo, menuitem->texto)
                                          : widestr_copia(menuitem->texto);
        panel_anade(grupo, sttext_crea_u(titulo, 1));
        for (ArbolMenu_t *hijo : menuitem->subMenu)
            i_rellena(grupo, hijo, titulo);
        widestr_destruye(&titulo);
        break;
    }
    case MENU_OPCION: {
        vst_assert(menuitem->texto != NULL);
        Componente_t *boton = boton_creaPequeno_u(menuitem->id, menuitem->texto, arbmenu_crea_receptor_accion(menuitem));
        comp_setToolTip_u(boton, menuitem->tooltip);
        arbmenu_enlaza_componente(menuitem, boton);
        panel_anade(grupo, boton);
        break;
    }
    case MENU_SEPARADOR:
        panel_anade(grupo, sttext_lineaHorizontal(0));
        break;
    case MENU_TITULO:
        panel_anade(grupo, sttext_crea_u(menuitem->texto != NULL ? menuitem->texto : L"", 1));
        break;
    case MENU_SEPARADOR_VIRTUAL:
    case MENU_ESPACIO_VACIO:
    case MENU_EXTENSOR:
    case MENU_PANEL_INTEGRADO_EN_MENU:
        break;
    default:
        vst_default_error();
    }
}

MenuBotones_t *menuboton_crea(ArbolMenu_t *arbmenu)
{
    arbmenu_valida(arbmenu);
    vst_assert(arbmenu->tipo == MENU_MENU);
    MenuBotones_t *menu = UBIXSPY_CALLOC(1, MenuBotones_t);
    menu->arbmenu = arbmenu;
    menu->panel = panel_creaConDisposicion(arbmenu->id, dispborde_creaDisposicionEnBordes());
    menu->panel_botones = panel_crea(arbmenu->id);

    Tab_t *tab = NULL;
    Componente_t *selector = tab_creaParaMenuBotones(arbmenu->id, &tab, menu->panel_botones);
    dispborde_setEnBorde(panel_getComp(menu->panel), selector, BORDE_CENTRO);
    panel_setDisposicion(menu->panel_botones, dispmenu_crea(tab));
    Componente_t *comp_botones = panel_getComp(menu->panel_botones);
    comp_destruyeDato(comp_botones, "struct MenuBotones_t *", menu, i_destruye);
    comp_anadeReceptorSeleccion(selector, rcpitsel_creaConDato(NULL, i_selecciona_grupo,
                                                               i_dato_panel(menu->panel_botones)));
    comp_anadeReceptorRaton(comp_botones, i_receptor_raton(menu->panel_botones));

    for (ArbolMenu_t *hijo : arbmenu->subMenu) {
        Panel_t *grupo = panel_creaConDisposicion(hijo->id, dispcaja_creaCajaVertical());
        i_rellena(grupo, hijo, NULL);
        if (comp_getNumHijos(panel_getComp(grupo)) > 0)
            panel_setSeparacionColumna(grupo, 0, SEPARACION_NORMAL, SEPARACION_NORMAL);
        comp_anadeReceptorRaton(panel_getComp(grupo), i_receptor_raton(menu->panel_botones));
        panel_alinearPegado(grupo, ALINEAR_ARRIBA);
        panel_anadePanel(menu->panel_botones, grupo);
    }
    return menu;
}

Panel_t *menuboton_getPanel(const MenuBotones_t *menu)
{
    vst_assert_no_null(menu);
    return menu->panel;
}
