// Bars of toolbar buttons built from a whole menu tree: one button per
// option, a drop-down button per submenu, a separator button per separator,
// in one toolbar or one toolbar per entry, inside a panel.
//
// Invariants:
// - The bars are built once from the tree as it is; each button is linked to
//   its node, which pushes its later changes, and either side may go first.
// - In the one-bar-per-entry mode a bar is open from the moment it is made
//   until it is wrapped in its panel; a bar still open and empty at the end
//   (a tree with no entry) is destroyed, so nothing outlives the call
//   unowned.
// - Only the root's children get titles: submenus laid out flat pass none to
//   their own children.
#define VST_LUGAR "toolbar (VESTROL.DLL)"
#include "menus/toolbar_int.h"
#include "menus/arbmenu_int.h"

#include "core/vstassert.h"

#include <vestrol/dispcaja.h>
#include <vestrol/imagen.h>
#include <vestrol/panel.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/ubixstr.h>

static const ubulong i_ASPECTO_EXPANDIDO = 17;

/* What every bar of one build is made with. */
struct i_barra_arbmenu_t {
    // Acts after the entries are in: one more separator at the end of the single bar, or in a
    // wrapped bar of its own.
    UBBOOL separador_final;
    UBBOOL con_texto;
    UBBOOL texto_a_la_derecha;
    UBBOOL estilo1;
    UBBOOL estilo2;
    UBBOOL vertical;
    // Picks style 6 over 5 for the bars and gives the wrapping panels their gradient. It starts
    // from the palette, but the transparent variant forces it to FALSO.
    UBBOOL con_gradiente;
    // Borrowed from the caller and read during the build. NULL means no titles; otherwise there is
    // one per child of the root, or exactly one when the root is an option.
    const ArrCadena *titulos;
    // Gates tamano_iconos: while this is FALSO the size is ignored and icons are copied as they
    // are.
    UBBOOL tamano_dado;
    ubulong tamano_iconos;
    UBBOOL expandir_aspecto_17;
    // With CIERTO a submenu gives no drop-down button; its children become entries themselves, at
    // any depth.
    UBBOOL submenus_planos;
};

/* The state of one build. */
struct i_construccion_t {
    const i_barra_arbmenu_t *ajustes;
    // Read from the root after the tree may have been switched to the ribbon look, and needed
    // before the first bar is made.
    UBBOOL ribbon;
    // With true, i_anade_entrada wraps the bar after each entry; with false, one bar collects
    // every entry and sits in the panel from the start.
    bool una_barra_por_entrada;
    Panel_t *panel;
    Componente_t *barra_abierta; /* NULL when none is open */
};

// Gives the button an image of its own, since the button takes over its icon while the node keeps
// the original. The built-in icon is returned at 16 x 16 whatever size was asked for.
static Imagen_t *i_icono(const ArbolMenu_t *nodo, UBBOOL tamano_dado, ubulong tamano_iconos)
{
    if (nodo->icono == NULL)
        return toolbar_icono_defecto();
    // UB_ULONG_MAX stands for "no size", so even with tamano_dado CIERTO it falls through to the
    // plain copy.
    if (tamano_dado == CIERTO && tamano_iconos < UB_ULONG_MAX)
        return imagen_copiaConTamanyo(nodo->icono, tamano_iconos);
    return imagen_copia(nodo->icono);
}

// NULL and the empty text count alike as no text, which spares the callers both tests.
static bool i_tiene_texto(const wchar_t *texto)
{
    return texto != NULL && texto[0] != L'\0';
}

/* One node in a bar. */
static void i_toolbar_anade_nodo(Componente_t *barra, ArbolMenu_t *nodo, UBBOOL con_texto, const wchar_t *titulo,
                                 UBBOOL tamano_dado, ubulong tamano_iconos, UBBOOL expandir_aspecto_17)
{
    arbmenu_valida(nodo);
    Componente_t *comp = NULL;
    switch (nodo->tipo) {
    case MENU_MENU: {
        if (expandir_aspecto_17 == CIERTO && nodo->aspecto_boton_ribbon == i_ASPECTO_EXPANDIDO) {
            for (ArbolMenu_t *hijo : nodo->subMenu)
                i_toolbar_anade_nodo(barra, hijo, con_texto, NULL, tamano_dado, tamano_iconos, expandir_aspecto_17);
            return;
        }
        // The texts and the key are still the node's own. Only the icon and the receiver are
        // handed over to the button.
        tbboton_campos_t c = tbboton_campos_vacios(nodo->id);
        c.icono = i_icono(nodo, tamano_dado, tamano_iconos);
        c.texto = nodo->texto;
        c.tooltip = nodo->tooltip;
        c.ayuda = nodo->ayuda;
        c.tecla = nodo->tecla;
        c.ribbon = nodo->con_aspecto_ribbon;
        c.aspecto = arbmenu_aspecto_boton_arbmenu_a_ribbon(nodo->aspecto_boton_ribbon);
        c.desplegable = CIERTO;
        c.receptor = arbmenu_crea_receptor_accion_si_hay_receptores(nodo);
        c.receptor_al_principio = CIERTO;
        c.interruptor = CIERTO; /* a drop-down is a toggle while its menu is open */
        c.arbmenu_a_desplegar = nodo;
        comp = tbboton_crea_con_campos(&c);
        break;
    }
    case MENU_OPCION: {
        // Composed just for this button and freed once the button has been made from it. With
        // title "File", text "Open" and no tooltip, the result outside the ribbon look is "File -
        // Open".
        wchar_t *tooltip = toolbar_tooltip(titulo, nodo->texto, nodo->tooltip, nodo->con_aspecto_ribbon);
        tbboton_campos_t c = tbboton_campos_vacios(nodo->id);
        c.icono = i_icono(nodo, tamano_dado, tamano_iconos);
        c.texto = nodo->texto;
        c.tooltip = tooltip;
        c.ayuda = nodo->ayuda;
        c.tecla = nodo->tecla;
        c.ribbon = nodo->con_aspecto_ribbon;
        c.aspecto = arbmenu_aspecto_boton_arbmenu_a_ribbon(nodo->aspecto_boton_ribbon);
        c.receptor = arbmenu_crea_receptor_accion(nodo);
        c.interruptor = nodo->es_boton_interruptor;
        comp = tbboton_crea_con_campos(&c);
        widestr_destruye(&tooltip);
        break;
    }
    case MENU_SEPARADOR:
        comp = tbboton_creaSeparador();
        break;
    case MENU_SEPARADOR_VIRTUAL:
    case MENU_ESPACIO_VACIO:
    case MENU_EXTENSOR:
    case MENU_TITULO:
    case MENU_PANEL_INTEGRADO_EN_MENU:
        return;
    default:
        vst_default_error();
    }
    // Separators are linked to their node as well, so every component that reaches this point has
    // a node behind it.
    arbmenu_enlaza_componente(nodo, comp);
    toolbar_anadeBoton(barra, comp);
    /* A bar without texts shows the caption as the tooltip of a button that
     * has none (a composed tooltip of an option is kept). */
    if (con_texto == FALSO && !i_tiene_texto(nodo->tooltip) && i_tiene_texto(nodo->texto) &&
        !i_tiene_texto(comp->tooltip))
        comp_setToolTip_u(comp, nodo->texto);
}

// Makes a bar that no panel holds yet: the caller must add it to one or destroy it. Both
// cons->ajustes and cons->ribbon are read here, so they must be set before the first call.
static Componente_t *i_crea_barra(const char *id, const i_construccion_t *cons)
{
    const i_barra_arbmenu_t *a = cons->ajustes;
    toolbar_campos_t campos = {};
    campos.con_aspecto_ribbon = cons->ribbon;
    campos.estilo = a->con_gradiente == CIERTO ? 6 : 5;
    campos.indicador_tooltip = CIERTO;
    campos.con_texto = a->con_texto;
    campos.estilo1 = a->estilo1;
    campos.estilo2 = a->estilo2;
    campos.texto_a_la_derecha = a->texto_a_la_derecha;
    campos.vertical = a->vertical;
    // Asks the palette itself, not con_gradiente. The result is CIERTO only for a vertical bar
    // outside the ribbon look with a gradient palette; a horizontal bar gets FALSO.
    campos.fondo_degradado =
        (cons->ribbon == FALSO && pnpaleta_con_gradiente() == CIERTO) ? a->vertical : FALSO;
    Componente_t *barra = toolbar_crea_con_campos(id, &campos);
    toolbar_setVertical(barra, a->vertical);
    // Overrides the value passed at creation: a vertical bar with texts has this background turned
    // off even when the palette has gradients.
    if (a->vertical == CIERTO && a->con_texto == CIERTO)
        toolbar_setFondoDegradado(barra, FALSO);
    return barra;
}

/* One bar per entry: the open bar goes into a panel of its own. */
static void i_cierra_barra(i_construccion_t *cons)
{
    // Callers must have an open bar; closing twice in a row stops here, because the first close
    // leaves the field NULL.
    vst_assert_no_null(cons->barra_abierta);
    Panel_t *envoltorio = panel_crea("toolbar");
    panel_anade(envoltorio, cons->barra_abierta);
    panel_setSeparacionColumna(envoltorio, 0, SEPARACION_NINGUNA, SEPARACION_NINGUNA);
    panel_setSeparacionFila(envoltorio, 0, SEPARACION_NINGUNA, SEPARACION_NINGUNA);
    if (cons->ajustes->con_gradiente == CIERTO)
        panel_set_fondo_con_gradiente_de_toolbar_horizontal(envoltorio);
    panel_anadePanel(cons->panel, envoltorio);
    // The wrapper holds the bar now. Were the pointer kept, the next entry would land in this
    // finished bar, and the cleanup at the end of the build would destroy a component its panel
    // still holds.
    cons->barra_abierta = NULL;
}

// Puts one entry into the open bar, making a bar first if the previous one was wrapped. In
// single-bar mode the field stays set throughout, so all entries share that bar.
static void i_anade_entrada(i_construccion_t *cons, const char *id_barra, ArbolMenu_t *nodo, const char *titulo)
{
    if (cons->barra_abierta == NULL)
        cons->barra_abierta = i_crea_barra(id_barra, cons);
    // Titles come as ANSI texts while tooltips are composed from wide ones. The converted copy is
    // needed only while the button is made and is freed below.
    wchar_t *titulo_u = titulo != NULL ? unicode_convierte_ANSI_a_UNICODE(titulo) : NULL;
    const i_barra_arbmenu_t *a = cons->ajustes;
    i_toolbar_anade_nodo(cons->barra_abierta, nodo, a->con_texto, titulo_u, a->tamano_dado, a->tamano_iconos,
                         a->expandir_aspecto_17);
    if (titulo_u != NULL)
        widestr_destruye(&titulo_u);
    // A separator counts as an entry too, so in this mode it ends up in a bar and panel of its
    // own.
    if (cons->una_barra_por_entrada)
        i_cierra_barra(cons);
}

/* The titles, when given, are one per entry of the root. */
static void i_comprueba_titulos(const ArrCadena *titulos_menus_opcional, ubulong num_entradas, bool raiz_opcion)
{
    // The count covers all the root's children, including kinds that give no button. A root with
    // an option, a MENU_TITULO and another option needs three titles, and the last option uses
    // title 2.
    if (titulos_menus_opcional == NULL || arr_NumElemsCadena(titulos_menus_opcional) == num_entradas)
        return;
    if (raiz_opcion)
        error_interno("arr_NumElemsCADENA(titulos_menus_opcional) == 1", VST_LUGAR, __LINE__, 0);
    else
        error_interno("arr_NumElemsCADENA(titulos_menus_opcional) == num_submenus", VST_LUGAR, __LINE__, 0);
}

// Walks the children in order and turns each into an entry, calling itself for submenus laid out
// flat. Only the root can be an option here, as the recursion is entered for submenus alone.
static void i_toolbar_rellena_barra(i_construccion_t *cons, const char *id_barra, ArbolMenu_t *menu,
                                    const ArrCadena *titulos)
{
    arbmenu_valida(menu);
    switch (menu->tipo) {
    case MENU_MENU: {
        ubulong num_submenus = (ubulong)menu->subMenu.size();
        i_comprueba_titulos(titulos, num_submenus, false);
        for (ubulong i = 0; i < num_submenus; i++) {
            ArbolMenu_t *submenu = menu->subMenu[i];
            vst_assert_no_null(submenu);
            switch (submenu->tipo) {
            case MENU_MENU:
            case MENU_OPCION:
            case MENU_SEPARADOR:
                break;
            default:
                // Continues the for loop, not the switch: the child is passed over, but i still
                // advances, so later titles stay matched to their entries.
                continue;
            }
            // Passing NULL matters beyond the missing titles: the root's titles would be checked
            // against this submenu's own number of children and indexed by its positions.
            if (submenu->tipo == MENU_MENU && cons->ajustes->submenus_planos == CIERTO)
                i_toolbar_rellena_barra(cons, id_barra, submenu, NULL);
            else
                i_anade_entrada(cons, id_barra, submenu, titulos != NULL ? arr_GetCadena(titulos, i) : NULL);
        }
        break;
    }
    case MENU_OPCION:
        i_comprueba_titulos(titulos, 1, true);
        i_anade_entrada(cons, id_barra, menu, titulos != NULL ? arr_GetCadena(titulos, 0) : NULL);
        break;
    default:
        vst_default_error();
    }
}

// Order matters here: check the root and titles, settle the ribbon look, make the first bar and
// the panel, fill, add the final separator, then drop a bar left unused. The returned panel holds
// the bars.
static Panel_t *i_toolbar_crea_barra_arbmenu(ArbolMenu_t *arbmenu, const i_barra_arbmenu_t *a)
{
    vst_assert_no_null(arbmenu);
    arbmenu_valida(arbmenu);
    /* Refusals before anything is made. */
    switch (arbmenu->tipo) {
    // Checked here as well as while filling, so that a wrong number of titles is reported before
    // the tree's look is changed or a bar exists.
    case MENU_MENU:
        i_comprueba_titulos(a->titulos, (ubulong)arbmenu->subMenu.size(), false);
        break;
    case MENU_OPCION:
        i_comprueba_titulos(a->titulos, 1, true);
        break;
    default:
        vst_default_error();
    }

    bool sin_tamano = a->tamano_dado == FALSO;
    // Sizes 16 and 24, or no given size, allow the ribbon look for flat submenus; a given size of
    // 32 would not.
    bool tamano_ribbon = sin_tamano || a->tamano_iconos == 16 || a->tamano_iconos == 24;
    // Works on the caller's own tree and must come before cons.ribbon is read below. The last
    // argument is CIERTO just for a given size of 24.
    if ((a->submenus_planos == CIERTO && tamano_ribbon) ||
        (pnpaleta_con_iconos_transparentes() == CIERTO && a->estilo1 == CIERTO && a->estilo2 == FALSO && sin_tamano))
        arbmenu_set_arbmenu_con_aspecto_ribbon(arbmenu, a->con_texto, a->texto_a_la_derecha,
                                               (a->tamano_dado == CIERTO && a->tamano_iconos == 24) ? CIERTO : FALSO);

    i_construccion_t cons = {};
    cons.ajustes = a;
    cons.ribbon = arbmenu->con_aspecto_ribbon;
    cons.barra_abierta = i_crea_barra(arbmenu->id, &cons);
    cons.panel = panel_creaConDisposicion(arbmenu->id, a->vertical == CIERTO ? dispcaja_creaCajaVertical()
                                                                             : dispcaja_creaCajaHorizontal());
    // A vertical bar with texts stays a single bar, whereas a horizontal one with texts is split
    // by entry. The ribbon look, tested afterwards, splits in both directions.
    if (a->vertical == CIERTO)
        cons.una_barra_por_entrada = a->submenus_planos == CIERTO;
    else
        cons.una_barra_por_entrada = a->con_texto == CIERTO || a->submenus_planos == CIERTO;
    if (cons.ribbon == CIERTO)
        cons.una_barra_por_entrada = true;
    Componente_t *unica = NULL;
    if (!cons.una_barra_por_entrada) {
        // In single-bar mode the panel receives the bar while it is still empty. barra_abierta
        // goes on pointing to it so that the entries find it, but it must not be wrapped or
        // destroyed.
        unica = cons.barra_abierta;
        panel_anade(cons.panel, unica);
    }

    i_toolbar_rellena_barra(&cons, arbmenu->id, arbmenu, a->titulos);

    if (a->separador_final == CIERTO) {
        if (cons.una_barra_por_entrada) {
            // After at least one entry the last bar has been wrapped and a new one is needed. With
            // no entries the bar made at the start is still open and takes the separator.
            if (cons.barra_abierta == NULL)
                cons.barra_abierta = i_crea_barra(arbmenu->id, &cons);
            toolbar_anadeSeparador(cons.barra_abierta);
            i_cierra_barra(&cons);
        } else {
            toolbar_anadeSeparador(unica);
        }
    }
    // The mode test protects the single bar, whose pointer is also non-NULL here but which the
    // panel already holds.
    if (cons.una_barra_por_entrada && cons.barra_abierta != NULL)
        comp_destruye(&cons.barra_abierta);

    if (a->vertical == CIERTO) {
        panel_alinearPegado(cons.panel, ALINEAR_ARRIBA);
        panel_alinearPegado(cons.panel, ALINEAR_COLUMNAS_REPARTIDAS);
    } else {
        panel_alinearPegado(cons.panel, ALINEAR_IZQUIERDA);
        panel_alinearPegado(cons.panel, ALINEAR_FILAS_REPARTIDAS);
    }
    // Ribbon bars are one per entry, so this margin falls between the wrapping panels.
    if (arbmenu->con_aspecto_ribbon == CIERTO)
        panel_set_margen_entre_celdas(cons.panel, 1);
    return cons.panel;
}

// Common starting point of the public functions. All five parameters are UBBOOL, so swapped
// arguments compile silently, and the public functions do not all list theirs in this order.
// Fields not set here stay zero: horizontal, no titles, no given size, submenus as drop-downs.
static i_barra_arbmenu_t i_ajustes(UBBOOL separador_final, UBBOOL con_texto, UBBOOL estilo1,
                                   UBBOOL texto_a_la_derecha, UBBOOL estilo2)
{
    i_barra_arbmenu_t a = {};
    a.separador_final = separador_final;
    a.con_texto = con_texto;
    a.estilo1 = estilo1;
    a.texto_a_la_derecha = texto_a_la_derecha;
    a.estilo2 = estilo2;
    a.con_gradiente = pnpaleta_con_gradiente();
    a.tamano_iconos = UB_ULONG_MAX;
    return a;
}

Panel_t *toolbar_creaBarraBotonesConArbolMenu(ArbolMenu_t *arbmenu, UBBOOL separador_final, UBBOOL con_texto,
                                              UBBOOL estilo1, UBBOOL texto_a_la_derecha, UBBOOL estilo2)
{
    i_barra_arbmenu_t a = i_ajustes(separador_final, con_texto, estilo1, texto_a_la_derecha, estilo2);
    return i_toolbar_crea_barra_arbmenu(arbmenu, &a);
}

Panel_t *toolbar_creaBarraBotonesVerticalConArbolMenu(ArbolMenu_t *arbmenu, UBBOOL separador_final,
                                                      UBBOOL con_texto, UBBOOL estilo1, UBBOOL texto_a_la_derecha,
                                                      UBBOOL estilo2)
{
    i_barra_arbmenu_t a = i_ajustes(separador_final, con_texto, estilo1, texto_a_la_derecha, estilo2);
    // The one difference from the horizontal variant; it decides the panel's layout and alignment
    // and keeps bars with texts whole outside the ribbon look.
    a.vertical = CIERTO;
    return i_toolbar_crea_barra_arbmenu(arbmenu, &a);
}

Panel_t *toolbar_creaBarraBotonesTransparenteConArbolMenu(ArbolMenu_t *arbmenu, UBBOOL con_texto, UBBOOL estilo1,
                                                          UBBOOL texto_a_la_derecha)
{
    i_barra_arbmenu_t a = i_ajustes(FALSO, con_texto, estilo1, texto_a_la_derecha, FALSO);
    // Overrides the palette: bars get style 5 and their wrapping panels no gradient, even when the
    // palette has one.
    a.con_gradiente = FALSO;
    return i_toolbar_crea_barra_arbmenu(arbmenu, &a);
}

Panel_t *toolbar_creaBarraBotonesConTamanyoIconosConArbolMenu(ArbolMenu_t *arbmenu, UBBOOL separador_final,
                                                              UBBOOL con_texto, UBBOOL estilo1, UBBOOL tamano_dado,
                                                              ubulong tamano_iconos, UBBOOL texto_a_la_derecha,
                                                              UBBOOL estilo2)
{
    i_barra_arbmenu_t a = i_ajustes(separador_final, con_texto, estilo1, texto_a_la_derecha, estilo2);
    // A given size also rules out the switch to the ribbon look that depends on transparent icons,
    // even when the size is UB_ULONG_MAX and the icons are not resized.
    a.tamano_dado = tamano_dado;
    a.tamano_iconos = tamano_iconos;
    return i_toolbar_crea_barra_arbmenu(arbmenu, &a);
}

Panel_t *toolbar_creaBarraBotonesConTooltipCompuestoConArbolMenu(ArbolMenu_t *arbmenu, const ArrCadena *titulos,
                                                                 UBBOOL separador_final, UBBOOL con_texto,
                                                                 UBBOOL texto_a_la_derecha, UBBOOL estilo1,
                                                                 UBBOOL estilo2)
{
    // This function takes texto_a_la_derecha before estilo1, the reverse of i_ajustes, so the
    // arguments change places here.
    i_barra_arbmenu_t a = i_ajustes(separador_final, con_texto, estilo1, texto_a_la_derecha, estilo2);
    a.titulos = titulos;
    return i_toolbar_crea_barra_arbmenu(arbmenu, &a);
}

// Lays out the whole tree flat without texts, as icons of 16 (apariencia 0) or 24 (apariencia 1);
// other values are an error. Both sizes meet the ribbon condition, so the tree is switched to that
// look, and each option or separator gets its own bar.
Panel_t *toolbar_creaBarraBotonesConArbolMenuConApariencia(ArbolMenu_t *arbmenu, ubulong apariencia)
{
    ubulong tamano = 0;
    switch (apariencia) {
    case 0: tamano = 16; break;
    case 1: tamano = 24; break;
    default: vst_default_error();
    }
    i_barra_arbmenu_t a = i_ajustes(FALSO, FALSO, CIERTO, FALSO, FALSO);
    a.tamano_dado = CIERTO;
    a.tamano_iconos = tamano;
    a.submenus_planos = CIERTO;
    a.expandir_aspecto_17 = CIERTO;
    return i_toolbar_crea_barra_arbmenu(arbmenu, &a);
}
