// Menu tree nodes: kinds, construction, tree building, release by reference
// count, attributes and the views linked to each node.
//
// Invariants of ownership and release:
// - An owning parent holds one reference on each child; a container holds
//   none and instead is listed in the child's `contenedores`, so a child freed
//   elsewhere drops out of every container that lends it (no dangling child).
// - No node is its own ancestor: arbmenu_anade refuses a cycle, so every walk
//   of the tree ends and a released root frees its whole tree.
// - A node being refreshed or fired is held (`retenciones`); a release asked
//   for meanwhile is carried out when the last hold ends, so a receiver that
//   releases the tree never leaves the caller on freed memory.
// - Every receiver the node hangs on a component or root is known to the node
//   and removed by it when the node goes; a component or root that goes first
//   tells the node through its destruction receiver, so neither side ever
//   reaches the other after it was freed.
#define VST_LUGAR "arbmenu (VESTROL.DLL)"
#include "menus/arbmenu_int.h"

#include "core/vestrol_int.h"
#include "core/vestrol_textos_int.h"
#include "core/vstassert.h"

#include <vestrol/dialogo.h>
#include <vestrol/dlgavis.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtcomp.h>
#include <vestrol/imagen.h>
#include <vestrol/listarcp.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/rcptecla.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_textos.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <algorithm>
#include <new>

/* ---------------------------------------------------------------------------
 * Validation
 * ------------------------------------------------------------------------- */

void arbmenu_valida(const ArbolMenu_t *arbolMenu)
{
    vst_assert_no_null(arbolMenu);
    switch (arbolMenu->tipo) {
    case MENU_MENU:
        vst_assert_no_null(arbolMenu->texto);
        if (!arbolMenu->con_subMenu)
            error_interno("(arbolMenu->subMenu) != NULL", VST_LUGAR, __LINE__, 0);
        break;
    case MENU_OPCION:
    case MENU_TITULO:
        if (arbolMenu->con_subMenu)
            error_interno("arbolMenu->subMenu == NULL", VST_LUGAR, __LINE__, 0);
        break;
    case MENU_SEPARADOR:
    case MENU_SEPARADOR_VIRTUAL:
    case MENU_ESPACIO_VACIO:
    case MENU_EXTENSOR:
    case MENU_PANEL_INTEGRADO_EN_MENU:
        vst_assert(arbolMenu->texto == NULL);
        if (arbolMenu->con_subMenu)
            error_interno("arbolMenu->subMenu == NULL", VST_LUGAR, __LINE__, 0);
        break;
    default:
        vst_default_error();
    }
}

/* ---------------------------------------------------------------------------
 * Construction
 * ------------------------------------------------------------------------- */

struct i_crea_t {
    ubulong tipo = MENU_OPCION;
    const char *id = nullptr;
    wchar_t *texto = nullptr;      /* taken over */
    Imagen_t *icono = nullptr;     /* taken over */
    wchar_t *tooltip = nullptr;    /* taken over */
    wchar_t *ayuda = nullptr;      /* taken over */
    teclarap_t **tecla = nullptr;
    callback_t **callback_tecla = nullptr;
    bool con_subMenu = false;
    UBBOOL es_boton_interruptor = FALSO;
    ubulong tipo_funciones = 0;
    arbmenu_func_t func_activa = nullptr;
    arbmenu_func_t func_visible = nullptr;
    arbmenu_func_con_dato_extra_t func_activa_con_dato_extra = nullptr;
    arbmenu_func_con_dato_extra_t func_visible_con_dato_extra = nullptr;
    void *dato_extra = nullptr;
    arbmenu_func_panel_integrado_t func_panel = nullptr;
    void *datos_obra = nullptr;
};

static ArbolMenu_t *i_arbmenu_crea(const i_crea_t &c)
{
    vst_assert_no_null(c.id);
    ArbolMenu_t *arbmenu = new (UBIXSPY_MALLOC(ArbolMenu_t)) ArbolMenu_t();
    arbmenu->tipo = c.tipo;
    arbmenu->id = cad_copia_cadena(c.id);
    arbmenu->icono = c.icono;
    arbmenu->texto = c.texto;
    arbmenu->tooltip = c.tooltip;
    arbmenu->ayuda = c.ayuda;
    if (c.tecla != nullptr) {
        arbmenu->tecla = *c.tecla;
        *c.tecla = nullptr;
    }
    if (c.callback_tecla != nullptr) {
        arbmenu->callback_tecla = *c.callback_tecla;
        *c.callback_tecla = nullptr;
    }
    arbmenu->con_subMenu = c.con_subMenu;
    arbmenu->receptores = nullptr;
    arbmenu->es_boton_interruptor = c.es_boton_interruptor ? CIERTO : FALSO;
    arbmenu->aspecto_boton_ribbon = 12;
    arbmenu->activo = CIERTO;
    arbmenu->visible = CIERTO;
    arbmenu->pulsado = FALSO;
    arbmenu->tipo_funciones = c.tipo_funciones;
    arbmenu->func_activa = c.func_activa;
    arbmenu->func_visible = c.func_visible;
    arbmenu->func_activa_con_dato_extra = c.func_activa_con_dato_extra;
    arbmenu->func_visible_con_dato_extra = c.func_visible_con_dato_extra;
    arbmenu->dato_extra = c.dato_extra;
    arbmenu->func_get_panel_integrado_en_menu_con_dato_extra = c.func_panel;
    arbmenu->ubixdgen_datos_obra_panel_integrado = c.datos_obra;
    arbmenu_valida(arbmenu);
    return arbmenu;
}

static wchar_t *i_copia_u(const wchar_t *texto)
{
    return texto != nullptr ? widestr_copia(texto) : nullptr;
}

static wchar_t *i_convierte(const char *texto)
{
    return texto != nullptr ? unicode_convierte_ANSI_a_UNICODE(texto) : nullptr;
}

static ArbolMenu_t *i_crea_menu(const char *id, wchar_t *texto, Imagen_t *icono, wchar_t *tooltip)
{
    i_crea_t c;
    c.tipo = MENU_MENU;
    c.id = id;
    c.texto = texto;
    c.icono = icono;
    c.tooltip = tooltip;
    c.con_subMenu = true;
    return i_arbmenu_crea(c);
}

ArbolMenu_t *arbmenu_creaMenu(const char *id, const char *texto)
{
    vst_assert_no_null(texto);
    return i_crea_menu(id, i_convierte(texto), nullptr, nullptr);
}

ArbolMenu_t *arbmenu_creaMenu_u(const char *id, const wchar_t *texto)
{
    vst_assert_no_null(texto);
    return i_crea_menu(id, i_copia_u(texto), nullptr, nullptr);
}

ArbolMenu_t *arbmenu_creaMenuEx(const char *id, const char *texto, Imagen_t *icono, const char *tooltip)
{
    vst_assert_no_null(texto);
    return i_crea_menu(id, i_convierte(texto), icono, i_convierte(tooltip));
}

ArbolMenu_t *arbmenu_creaMenuEx_u(const char *id, const wchar_t *texto, Imagen_t *icono, const wchar_t *tooltip)
{
    vst_assert_no_null(texto);
    return i_crea_menu(id, i_copia_u(texto), icono, i_copia_u(tooltip));
}

ArbolMenu_t *arbmenu_nousar_creaMenuEx_ConVisibilidad_ConDatoExtra_u(
    const char *id, const wchar_t *texto, Imagen_t *icono, const wchar_t *tooltip, UBBOOL esInterruptor,
    arbmenu_func_con_dato_extra_t func_visible, void *dato_extra)
{
    vst_assert_no_null(texto);
    i_crea_t c;
    c.tipo = MENU_MENU;
    c.id = id;
    c.texto = i_copia_u(texto);
    c.icono = icono;
    c.tooltip = i_copia_u(tooltip);
    c.con_subMenu = true;
    c.es_boton_interruptor = esInterruptor;
    c.tipo_funciones = 1;
    c.func_visible_con_dato_extra = func_visible;
    c.dato_extra = dato_extra;
    return i_arbmenu_crea(c);
}

static ArbolMenu_t *i_crea_opcion(i_crea_t &c, ReceptorAccion_t *receptor)
{
    c.tipo = MENU_OPCION;
    ArbolMenu_t *opcion = i_arbmenu_crea(c);
    if (receptor != nullptr)
        arbmenu_anadeReceptorAccion(opcion, receptor);
    return opcion;
}

ArbolMenu_t *arbmenu_creaOpcionConVisibilidad(const char *id, const char *texto, ReceptorAccion_t *receptor,
                                              teclarap_t **tecla, Imagen_t *icono, const char *tooltip,
                                              UBBOOL esInterruptor, arbmenu_func_t func_activa,
                                              arbmenu_func_t func_visible)
{
    i_crea_t c;
    c.id = id;
    c.texto = i_convierte(texto);
    c.tecla = tecla;
    c.icono = icono;
    c.tooltip = i_convierte(tooltip);
    c.es_boton_interruptor = esInterruptor;
    c.func_activa = func_activa;
    c.func_visible = func_visible;
    return i_crea_opcion(c, receptor);
}

ArbolMenu_t *arbmenu_creaOpcionConVisibilidad_u(const char *id, const wchar_t *texto, ReceptorAccion_t *receptor,
                                                teclarap_t **tecla, callback_t **callback_tecla, Imagen_t *icono,
                                                const wchar_t *tooltip, UBBOOL esInterruptor,
                                                arbmenu_func_t func_activa, arbmenu_func_t func_visible)
{
    i_crea_t c;
    c.id = id;
    c.texto = i_copia_u(texto);
    c.tecla = tecla;
    c.callback_tecla = callback_tecla;
    c.icono = icono;
    c.tooltip = i_copia_u(tooltip);
    c.es_boton_interruptor = esInterruptor;
    c.func_activa = func_activa;
    c.func_visible = func_visible;
    return i_crea_opcion(c, receptor);
}

ArbolMenu_t *arbmenu_nousar_creaOpcionConDatoExtra(const char *id, const char *texto, ReceptorAccion_t *receptor,
                                                   teclarap_t **tecla, Imagen_t *icono, const char *tooltip,
                                                   UBBOOL esInterruptor, arbmenu_func_con_dato_extra_t func_activa,
                                                   arbmenu_func_con_dato_extra_t func_visible, void *dato_extra)
{
    i_crea_t c;
    c.id = id;
    c.texto = i_convierte(texto);
    c.tecla = tecla;
    c.icono = icono;
    c.tooltip = i_convierte(tooltip);
    c.es_boton_interruptor = esInterruptor;
    c.tipo_funciones = 1;
    c.func_activa_con_dato_extra = func_activa;
    c.func_visible_con_dato_extra = func_visible;
    c.dato_extra = dato_extra;
    return i_crea_opcion(c, receptor);
}

ArbolMenu_t *arbmenu_nousar_creaOpcionConDatoExtra_u(const char *id, const wchar_t *texto,
                                                     ReceptorAccion_t *receptor, teclarap_t **tecla,
                                                     callback_t **callback_tecla, Imagen_t *icono,
                                                     const wchar_t *tooltip, UBBOOL esInterruptor,
                                                     arbmenu_func_con_dato_extra_t func_activa,
                                                     arbmenu_func_con_dato_extra_t func_visible, void *dato_extra)
{
    i_crea_t c;
    c.id = id;
    c.texto = i_copia_u(texto);
    c.tecla = tecla;
    c.callback_tecla = callback_tecla;
    c.icono = icono;
    c.tooltip = i_copia_u(tooltip);
    c.es_boton_interruptor = esInterruptor;
    c.tipo_funciones = 1;
    c.func_activa_con_dato_extra = func_activa;
    c.func_visible_con_dato_extra = func_visible;
    c.dato_extra = dato_extra;
    return i_crea_opcion(c, receptor);
}

ArbolMenu_t *arbmenu_creaOpcionFicticia_u(int numero, const wchar_t *texto, const wchar_t *ayuda)
{
    char *id = nousar_formatea("%d", numero);
    i_crea_t c;
    c.id = id;
    c.texto = i_copia_u(texto);
    c.tooltip = i_copia_u(texto);
    c.ayuda = i_copia_u(ayuda);
    ArbolMenu_t *opcion = i_crea_opcion(c, nullptr);
    ubixstr_destruye(&id);
    return opcion;
}

ArbolMenu_t *arbmenu_nousar_creaPanelIntegradoEnMenuConDatoExtra_u(const char *id, void *datos_obra,
                                                                   arbmenu_func_panel_integrado_t func_panel,
                                                                   void *dato_extra)
{
    i_crea_t c;
    c.tipo = MENU_PANEL_INTEGRADO_EN_MENU;
    c.id = id;
    c.tipo_funciones = 1;
    c.datos_obra = datos_obra;
    c.func_panel = func_panel;
    c.dato_extra = dato_extra;
    return i_arbmenu_crea(c);
}

static ArbolMenu_t *i_crea_simple(ubulong tipo)
{
    i_crea_t c;
    c.tipo = tipo;
    c.id = "~";
    return i_arbmenu_crea(c);
}

ArbolMenu_t *arbmenu_creaSeparador(void) { return i_crea_simple(MENU_SEPARADOR); }
ArbolMenu_t *arbmenu_creaSeparadorVirtual(void) { return i_crea_simple(MENU_SEPARADOR_VIRTUAL); }
ArbolMenu_t *arbmenu_creaEspacioVacio(void) { return i_crea_simple(MENU_ESPACIO_VACIO); }
ArbolMenu_t *arbmenu_creaExtensor(void) { return i_crea_simple(MENU_EXTENSOR); }

ArbolMenu_t *arbmenu_crea_contenedor(void)
{
    /* A submenu needs a caption: the container's is empty. */
    ArbolMenu_t *contenedor = i_crea_menu("contenedor", widestr_copia(L""), nullptr, nullptr);
    contenedor->es_menu_contenedor_de_botones_const = CIERTO;
    return contenedor;
}

/* ---------------------------------------------------------------------------
 * Building trees
 * ------------------------------------------------------------------------- */

static void i_valida_padre(const ArbolMenu_t *menu)
{
    vst_assert_no_null(menu);
    vst_assert(menu->tipo == MENU_MENU);
    if (!menu->con_subMenu)
        error_interno("menu->subMenu != NULL", VST_LUGAR, __LINE__, 0);
}

/* CIERTO when buscado is nodo or lies below it. */
static bool i_contiene(const ArbolMenu_t *nodo, const ArbolMenu_t *buscado)
{
    if (nodo == buscado)
        return true;
    for (const ArbolMenu_t *hijo : nodo->subMenu)
        if (hijo != nullptr && i_contiene(hijo, buscado))
            return true;
    return false;
}

void arbmenu_anade(ArbolMenu_t *menu, ArbolMenu_t *node)
{
    i_valida_padre(menu);
    vst_assert_no_null(node);
    if (i_contiene(node, menu))
        error_interno_msg("i_contiene(node, menu) == false", "a node cannot hold itself", VST_LUGAR, __LINE__);
    menu->subMenu.push_back(node);
    if (menu->es_menu_contenedor_de_botones_const == CIERTO)
        node->contenedores.push_back(menu);
    else
        node->numReferencias++;
}

void arbmenu_anade_ribbon(ArbolMenu_t *menu, ArbolMenu_t *node, ubulong aspecto)
{
    vst_assert_no_null(node);
    node->aspecto_boton_ribbon = aspecto;
    arbmenu_anade(menu, node);
}

void arbmenu_anadeSeparador(ArbolMenu_t *menu)
{
    i_valida_padre(menu);
    arbmenu_anade(menu, arbmenu_creaSeparador());
}

static void i_anade_titulo(ArbolMenu_t *menu, wchar_t *texto, arbmenu_func_t func_visible)
{
    i_valida_padre(menu);
    i_crea_t c;
    c.tipo = MENU_TITULO;
    c.id = "~@";
    c.texto = texto;
    c.func_visible = func_visible;
    arbmenu_anade(menu, i_arbmenu_crea(c));
}

void arbmenu_anadeTitulo(ArbolMenu_t *menu, const char *texto)
{
    vst_assert_no_null(texto);
    i_anade_titulo(menu, i_convierte(texto), nullptr);
}

void arbmenu_anadeTitulo_u(ArbolMenu_t *menu, const wchar_t *texto)
{
    vst_assert_no_null(texto);
    i_anade_titulo(menu, i_copia_u(texto), nullptr);
}

void arbmenu_anade_titulo_con_func_visibilidad_u(ArbolMenu_t *menu, const wchar_t *texto,
                                                 arbmenu_func_t func_visible)
{
    vst_assert_no_null(texto);
    i_anade_titulo(menu, i_copia_u(texto), func_visible);
}

void arbmenu_anadeOpcionConVisibilidad(ArbolMenu_t *menu, const char *id, const char *texto,
                                       ReceptorAccion_t *receptor, teclarap_t **tecla, arbmenu_func_t func_activa,
                                       arbmenu_func_t func_visible)
{
    i_valida_padre(menu);
    arbmenu_anade(menu, arbmenu_creaOpcionConVisibilidad(id, texto, receptor, tecla, nullptr, nullptr, FALSO,
                                                         func_activa, func_visible));
}

void arbmenu_anadeOpcionConVisibilidad_u(ArbolMenu_t *menu, const char *id, const wchar_t *texto,
                                         ReceptorAccion_t *receptor, teclarap_t **tecla,
                                         arbmenu_func_t func_activa, arbmenu_func_t func_visible)
{
    i_valida_padre(menu);
    arbmenu_anade(menu, arbmenu_creaOpcionConVisibilidad_u(id, texto, receptor, tecla, nullptr, nullptr, nullptr,
                                                           FALSO, func_activa, func_visible));
}

void arbmenu_anadeOpcionConVisibilidadEx(ArbolMenu_t *menu, const char *id, const char *texto,
                                         ReceptorAccion_t *receptor, teclarap_t **tecla, Imagen_t *icono,
                                         const char *tooltip, UBBOOL esInterruptor, arbmenu_func_t func_activa,
                                         arbmenu_func_t func_visible)
{
    i_valida_padre(menu);
    arbmenu_anade(menu, arbmenu_creaOpcionConVisibilidad(id, texto, receptor, tecla, icono, tooltip, esInterruptor,
                                                         func_activa, func_visible));
}

void arbmenu_anadeOpcionConVisibilidadEx_u(ArbolMenu_t *menu, const char *id, const wchar_t *texto,
                                           ReceptorAccion_t *receptor, teclarap_t **tecla, Imagen_t *icono,
                                           const wchar_t *tooltip, UBBOOL esInterruptor,
                                           arbmenu_func_t func_activa, arbmenu_func_t func_visible)
{
    i_valida_padre(menu);
    arbmenu_anade(menu, arbmenu_creaOpcionConVisibilidad_u(id, texto, receptor, tecla, nullptr, icono, tooltip,
                                                           esInterruptor, func_activa, func_visible));
}

void arbmenu_anadeOpcionConVisibilidadExConAyuda_u(ArbolMenu_t *menu, const char *id, const wchar_t *texto,
                                                   const wchar_t *ayuda, ReceptorAccion_t *receptor,
                                                   teclarap_t **tecla, Imagen_t *icono, const wchar_t *tooltip,
                                                   UBBOOL esInterruptor, arbmenu_func_t func_activa,
                                                   arbmenu_func_t func_visible)
{
    i_valida_padre(menu);
    ArbolMenu_t *opcion = arbmenu_creaOpcionConVisibilidad_u(id, texto, receptor, tecla, nullptr, icono, tooltip,
                                                             esInterruptor, func_activa, func_visible);
    arbmenu_setAyuda_u(opcion, ayuda);
    arbmenu_anade(menu, opcion);
}

static void i_quita(std::vector<ArbolMenu_t *> &nodos, const ArbolMenu_t *nodo)
{
    nodos.erase(std::remove(nodos.begin(), nodos.end(), nodo), nodos.end());
}

void arbmenu_quita_boton_de_contenedor(ArbolMenu_t *contenedor, ArbolMenu_t *node)
{
    vst_assert_no_null(contenedor);
    vst_assert(contenedor->es_menu_contenedor_de_botones_const == CIERTO);
    vst_assert_no_null(node);
    auto pos = std::find(contenedor->subMenu.begin(), contenedor->subMenu.end(), node);
    if (pos == contenedor->subMenu.end())
        return;
    contenedor->subMenu.erase(pos);
    if (std::find(contenedor->subMenu.begin(), contenedor->subMenu.end(), node) == contenedor->subMenu.end())
        i_quita(node->contenedores, contenedor);
}

void arbmenu_vacia(ArbolMenu_t *menu)
{
    i_valida_padre(menu);
    for (ArbolMenu_t *hijo : menu->subMenu) {
        vst_assert_no_null(hijo);
        vst_assert(hijo->numReferencias == 1);
    }
    std::vector<ArbolMenu_t *> hijos;
    hijos.swap(menu->subMenu);
    for (ArbolMenu_t *hijo : hijos) {
        hijo->numReferencias = 0;
        arbmenu_destruye(&hijo);
    }
}

ArbolMenu_t *arbmenu_getHijo(const ArbolMenu_t *menu, ubulong indice)
{
    i_valida_padre(menu);
    vst_assert(indice < menu->subMenu.size());
    return menu->subMenu[indice];
}

const ArbolMenu_t *arbmenu_getHijoConst(const ArbolMenu_t *menu, ubulong indice)
{
    return arbmenu_getHijo(menu, indice);
}

ubulong arbmenu_numeroHijos(const ArbolMenu_t *menu)
{
    i_valida_padre(menu);
    return (ubulong)menu->subMenu.size();
}

UBBOOL arbmenu_estaVacio(const ArbolMenu_t *node)
{
    arbmenu_valida(node);
    return (node->tipo == MENU_MENU && node->subMenu.empty()) ? CIERTO : FALSO;
}

/* ---------------------------------------------------------------------------
 * Reference counting and release
 * ------------------------------------------------------------------------- */

ubulong arbmenu_incrementa_numReferencias(ArbolMenu_t *node)
{
    vst_assert_no_null(node);
    return ++node->numReferencias;
}

ubulong arbmenu_get_numReferencias(const ArbolMenu_t *node)
{
    vst_assert_no_null(node);
    return node->numReferencias;
}

void arbmenu_decrementa_numReferencias_y_destruye(ArbolMenu_t **boton)
{
    vst_assert_no_null(boton);
    vst_assert_no_null(*boton);
    vst_assert((*boton)->numReferencias > 0);
    (*boton)->numReferencias--;
    arbmenu_destruye(boton);
}

static void i_desenlaza(ArbolMenu_t *arbmenu, Componente_t *comp, bool compDestruido);
static void i_libera(ArbolMenu_t *arbmenu);

void arbmenu_destruye(ArbolMenu_t **arbmenu)
{
    vst_assert_no_null(arbmenu);
    vst_assert_no_null(*arbmenu);
    ArbolMenu_t *nodo = *arbmenu;
    if (nodo->numReferencias > 0)
        return;
    *arbmenu = nullptr;
    if (nodo->retenciones > 0) {
        nodo->destruccion_pendiente = true;
        return;
    }
    i_libera(nodo);
}

static void i_libera(ArbolMenu_t *nodo)
{
    ubixstr_destruye(&nodo->id);
    widestr_destruye(&nodo->texto);
    widestr_destruye(&nodo->tooltip);
    widestr_destruye(&nodo->ayuda);
    imagen_destruye_opcional(&nodo->icono);
    teclarap_destruye(&nodo->tecla);
    callback_nousar_destruye(&nodo->callback_tecla);
    std::vector<ArbolMenu_t *> hijos;
    hijos.swap(nodo->subMenu);
    if (nodo->es_menu_contenedor_de_botones_const == CIERTO) {
        for (ArbolMenu_t *hijo : hijos)
            i_quita(hijo->contenedores, nodo);
    } else {
        for (ArbolMenu_t *submenu : hijos) {
            vst_assert(submenu->numReferencias > 0);
            submenu->numReferencias--;
            arbmenu_destruye(&submenu);
        }
    }
    for (ArbolMenu_t *contenedor : nodo->contenedores)
        i_quita(contenedor->subMenu, nodo);
    while (!nodo->enlaces.empty())
        i_desenlaza(nodo, nodo->enlaces.back().comp, false);
    listarcp_destruyeListaReceptores(&nodo->receptores, rcpaccion_destruye, ReceptorAccion_t);
    for (callback_t *callback : nodo->callbacks_previos_actualizacion)
        callback_nousar_destruye(&callback);
    nodo->~ArbolMenu_t();
    UBIXSPY_FREE(&nodo, ArbolMenu_t);
}

void arbmenu_retiene(ArbolMenu_t *arbmenu)
{
    vst_assert_no_null(arbmenu);
    arbmenu->retenciones++;
}

void arbmenu_libera_retencion(ArbolMenu_t *arbmenu)
{
    vst_assert_no_null(arbmenu);
    vst_assert(arbmenu->retenciones > 0);
    if (--arbmenu->retenciones == 0 && arbmenu->destruccion_pendiente)
        i_libera(arbmenu);
}

/* ---------------------------------------------------------------------------
 * Action receivers
 * ------------------------------------------------------------------------- */

void arbmenu_anadeReceptorAccion(ArbolMenu_t *node, ReceptorAccion_t *receptor)
{
    vst_assert_no_null(node);
    vst_assert_no_null(receptor);
    listarcp_anadeReceptor(&node->receptores, receptor, ReceptorAccion_t);
}

void arbmenu_anadeReceptorAccionAlPrincipio(ArbolMenu_t *node, ReceptorAccion_t *receptor)
{
    vst_assert_no_null(node);
    vst_assert_no_null(receptor);
    listarcp_anadeReceptorAlPrincipio(&node->receptores, receptor, ReceptorAccion_t);
}

struct i_dato_nodo_t {
    ArbolMenu_t *nodo;
};

static void *i_dato_nodo(ArbolMenu_t *nodo)
{
    i_dato_nodo_t *dato = UBIXSPY_MALLOC(i_dato_nodo_t);
    dato->nodo = nodo;
    return dato;
}

static void i_accion_procesa_boton(EventoAccion_t *evt, void *dato)
{
    arbmenu_dispara(static_cast<i_dato_nodo_t *>(dato)->nodo, evtaccion_getComponente(evt), nullptr);
}

ReceptorAccion_t *arbmenu_crea_receptor_accion(ArbolMenu_t *node)
{
    arbmenu_valida(node);
    return rcpaccion_creaConDato(i_accion_procesa_boton, i_dato_nodo(node));
}

ReceptorAccion_t *arbmenu_crea_receptor_accion_si_hay_receptores(ArbolMenu_t *node)
{
    arbmenu_valida(node);
    if (listarcp_hayReceptores(node->receptores, ReceptorAccion_t) == CIERTO)
        return arbmenu_crea_receptor_accion(node);
    return nullptr;
}

ReceptorAccion_t *arbmenu_receptor_accion_procesa_boton(ArbolMenu_t *node)
{
    arbmenu_valida(node);
    switch (node->tipo) {
    case MENU_OPCION:
        return arbmenu_crea_receptor_accion(node);
    case MENU_MENU:
        return arbmenu_crea_receptor_accion_si_hay_receptores(node);
    default:
        return nullptr;
    }
}

/* ---------------------------------------------------------------------------
 * Queries
 * ------------------------------------------------------------------------- */

#define i_GETTER(tipo, nombre, campo) \
    tipo nombre(const ArbolMenu_t *arbmenu) \
    { \
        vst_assert_no_null(arbmenu); \
        return arbmenu->campo; \
    }

i_GETTER(const char *, arbmenu_get_id, id)
i_GETTER(Imagen_t *, arbmenu_get_icono, icono)
i_GETTER(const wchar_t *, arbmenu_get_tooltip, tooltip)
i_GETTER(const wchar_t *, arbmenu_get_ayuda, ayuda)
i_GETTER(UBBOOL, arbmenu_estaActivo, activo)
i_GETTER(UBBOOL, arbmenu_estaVisible, visible)
i_GETTER(UBBOOL, arbmenu_estaPulsado, pulsado)
i_GETTER(UBBOOL, arbmenu_es_boton_interruptor, es_boton_interruptor)
i_GETTER(UBBOOL, arbmenu_es_boton_receptor_raton, es_boton_receptor_raton)
i_GETTER(UBBOOL, arbmenu_con_texto_en_negrita, con_texto_en_negrita)
i_GETTER(ubulong, arbmenu_get_aspecto_boton_ribbon, aspecto_boton_ribbon)
i_GETTER(ubulong, arbmenu_get_aspecto_separador_ribbon, aspecto_separador_ribbon)
i_GETTER(ubulong, arbmenu_get_modo_menu_ribbon, modo_menu_ribbon)
i_GETTER(ubulong, arbmenu_get_prioridad_contraer_menu_ribbon, prioridad_contraer_menu_ribbon)
i_GETTER(UBBOOL, arbmenu_get_con_aspecto_ribbon, con_aspecto_ribbon)
i_GETTER(void *, arbmenu_get_barra_botones_ribbon, barra_botones_ribbon)

wchar_t *arbmenu_texto(const ArbolMenu_t *node)
{
    vst_assert_no_null(node);
    return widestr_copia(node->texto != nullptr ? node->texto : L"");
}

wchar_t *arbmenu_get_texto_sin_ampersand_u(const ArbolMenu_t *node)
{
    arbmenu_valida(node);
    if ((node->tipo == MENU_MENU || node->tipo == MENU_OPCION || node->tipo == MENU_TITULO) &&
        node->texto != nullptr)
        return widestr_nousar_reemplaza_texto(node->texto, L"&", L"");
    return widestr_copia(L"");
}

wchar_t *arbmenu_textoTeclaRapida(const ArbolMenu_t *node)
{
    vst_assert_no_null(node);
    if (node->tecla == nullptr)
        return nullptr;
    char *texto = teclarap_texto(node->tecla);
    wchar_t *res = unicode_convierte_ANSI_a_UNICODE(texto);
    ubixstr_destruye(&texto);
    return res;
}

static bool i_en_blanco(const wchar_t *texto)
{
    if (texto == nullptr)
        return true;
    for (; *texto != L'\0'; texto++)
        if (*texto != L' ' && *texto != L'\t' && *texto != L'\r' && *texto != L'\n')
            return false;
    return true;
}

void arbmenu_get_datos_menu(const ArbolMenu_t *node, const char **id, const wchar_t **texto,
                            const wchar_t **ayuda, Imagen_t **icono)
{
    vst_assert_no_null(node);
    if (id != nullptr)
        *id = node->id;
    if (texto != nullptr)
        *texto = i_en_blanco(node->tooltip) ? node->texto : node->tooltip;
    if (ayuda != nullptr)
        *ayuda = node->ayuda != nullptr ? node->ayuda : L"";
    if (icono != nullptr)
        *icono = node->icono;
}

ArbMenuTipo_t arbmenu_get_tipo(const ArbolMenu_t *node)
{
    arbmenu_valida(node);
    switch (node->tipo) {
    case MENU_MENU: return ARBMENU_TIPO_MENU;
    case MENU_OPCION: return ARBMENU_TIPO_OPCION;
    case MENU_SEPARADOR: return ARBMENU_TIPO_SEPARADOR;
    case MENU_SEPARADOR_VIRTUAL: return ARBMENU_TIPO_SEPARADOR_VIRTUAL;
    case MENU_ESPACIO_VACIO: return ARBMENU_TIPO_ESPACIO_VACIO;
    case MENU_EXTENSOR: return ARBMENU_TIPO_EXTENSOR;
    case MENU_TITULO: return ARBMENU_TIPO_TITULO;
    case MENU_PANEL_INTEGRADO_EN_MENU: return ARBMENU_TIPO_PANEL_INTEGRADO_EN_MENU;
    default: vst_default_error();
    }
}

Panel_t *arbmenu_get_panel_integrado_en_menu(const ArbolMenu_t *arbmenu)
{
    vst_assert_no_null(arbmenu);
    vst_assert_no_null(arbmenu->ubixdgen_datos_obra_panel_integrado);
    vst_assert_no_null(arbmenu->func_get_panel_integrado_en_menu_con_dato_extra);
    return arbmenu->func_get_panel_integrado_en_menu_con_dato_extra(arbmenu->ubixdgen_datos_obra_panel_integrado,
                                                                    arbmenu->dato_extra);
}

ubulong arbmenu_aspecto_boton_arbmenu_a_ribbon(ubulong aspecto)
{
    static const ubulong ribbon[] = {0, 2, 14, 4, 5, 6, 7, 8, 9, 10, 11, 18, 12, 13, 16, 15, 23, 15, 9, 12, 12, 9, 4};
    if (aspecto >= sizeof(ribbon) / sizeof(ribbon[0]))
        vst_default_error();
    return ribbon[aspecto];
}

/* ---------------------------------------------------------------------------
 * Attributes
 * ------------------------------------------------------------------------- */

void arbmenu_propaga_cambio(ArbolMenu_t *arbmenu, ubulong codigo)
{
    vst_assert_no_null(arbmenu);
    for (const i_arbmenu_enlace_t &enlace : arbmenu->enlaces) {
        Componente_t *comp = enlace.comp;
        switch (codigo) {
        case ARBMENU_CAMBIO_ACTIVO: comp_setActivo(comp, arbmenu->activo); break;
        case ARBMENU_CAMBIO_VISIBLE: comp_setVisible(comp, arbmenu->visible); break;
        case ARBMENU_CAMBIO_PULSADO: comp_setMarcado(comp, arbmenu->pulsado); break;
        case ARBMENU_CAMBIO_ICONO: comp_setIcono(comp, imagen_copia_opcional(arbmenu->icono)); break;
        case ARBMENU_CAMBIO_TEXTO: comp_setTextoNotificando_u(comp, arbmenu->texto, FALSO, FALSO); break;
        case ARBMENU_CAMBIO_TOOLTIP: comp_setToolTip_u(comp, arbmenu->tooltip); break;
        case ARBMENU_CAMBIO_AYUDA: comp_setAyuda_u(comp, arbmenu->ayuda); break;
        default: vst_default_error();
        }
    }
}

void arbmenu_setTexto_u(ArbolMenu_t *arbmenu, const wchar_t *texto)
{
    arbmenu_valida(arbmenu);
    switch (arbmenu->tipo) {
    case MENU_MENU:
    case MENU_OPCION:
    case MENU_TITULO:
        break;
    default:
        vst_default_error();
    }
    vst_assert_no_null(arbmenu->texto);
    vst_assert_no_null(texto);
    wchar_t *nuevo = widestr_copia(texto);
    widestr_destruye(&arbmenu->texto);
    arbmenu->texto = nuevo;
    arbmenu_propaga_cambio(arbmenu, ARBMENU_CAMBIO_TEXTO);
}

void arbmenu_setTexto(ArbolMenu_t *arbmenu, const char *texto)
{
    vst_assert_no_null(texto);
    wchar_t *ancho = unicode_convierte_ANSI_a_UNICODE(texto);
    arbmenu_setTexto_u(arbmenu, ancho);
    widestr_destruye(&ancho);
}

static void i_reemplaza(wchar_t **campo, const wchar_t *texto)
{
    wchar_t *nuevo = i_copia_u(texto);
    if (*campo != nullptr)
        widestr_destruye(campo);
    *campo = nuevo;
}

void arbmenu_setToolTip_u(ArbolMenu_t *arbmenu, const wchar_t *texto)
{
    vst_assert_no_null(arbmenu);
    i_reemplaza(&arbmenu->tooltip, texto);
    arbmenu_propaga_cambio(arbmenu, ARBMENU_CAMBIO_TOOLTIP);
}

void arbmenu_setToolTip(ArbolMenu_t *arbmenu, const char *texto)
{
    wchar_t *ancho = i_convierte(texto);
    arbmenu_setToolTip_u(arbmenu, ancho);
    if (ancho != nullptr)
        widestr_destruye(&ancho);
}

void arbmenu_setAyuda_u(ArbolMenu_t *arbmenu, const wchar_t *texto)
{
    vst_assert_no_null(arbmenu);
    i_reemplaza(&arbmenu->ayuda, texto);
    arbmenu_propaga_cambio(arbmenu, ARBMENU_CAMBIO_AYUDA);
}

void arbmenu_setAyuda(ArbolMenu_t *arbmenu, const char *texto)
{
    wchar_t *ancho = i_convierte(texto);
    arbmenu_setAyuda_u(arbmenu, ancho);
    if (ancho != nullptr)
        widestr_destruye(&ancho);
}

void arbmenu_setIcono(ArbolMenu_t *arbmenu, Imagen_t *icono)
{
    vst_assert_no_null(arbmenu);
    if (arbmenu->icono != nullptr && icono != nullptr && imagen_sonIguales(arbmenu->icono, icono) == CIERTO) {
        imagen_destruye(&icono);
        return;
    }
    imagen_destruye_opcional(&arbmenu->icono);
    arbmenu->icono = icono;
    arbmenu_propaga_cambio(arbmenu, ARBMENU_CAMBIO_ICONO);
}

void arbmenu_setPulsado(ArbolMenu_t *arbmenu, UBBOOL pulsado)
{
    vst_assert_no_null(arbmenu);
    arbmenu->pulsado = pulsado ? CIERTO : FALSO;
    arbmenu_propaga_cambio(arbmenu, ARBMENU_CAMBIO_PULSADO);
}

void arbmenu_setTecla(ArbolMenu_t *arbmenu, teclarap_t **tecla)
{
    vst_assert_no_null(arbmenu);
    vst_assert_no_null(tecla);
    vst_assert(arbmenu->tecla == NULL);
    arbmenu->tecla = *tecla;
    *tecla = nullptr;
}

void arbmenu_set_es_boton_receptor_raton(ArbolMenu_t *boton)
{
    vst_assert_no_null(boton);
    vst_assert(boton->es_boton_interruptor == FALSO);
    vst_assert(boton->es_boton_receptor_raton == FALSO);
    boton->es_boton_receptor_raton = CIERTO;
}

void arbmenu_set_con_texto_en_negrita(ArbolMenu_t *arbmenu, UBBOOL negrita)
{
    vst_assert_no_null(arbmenu);
    arbmenu->con_texto_en_negrita = negrita ? CIERTO : FALSO;
}

void arbmenu_set_con_aspecto_ribbon(ArbolMenu_t *arbmenu)
{
    vst_assert_no_null(arbmenu);
    arbmenu->con_aspecto_ribbon = CIERTO;
}

#define i_SETTER(tipo, nombre, campo) \
    void nombre(ArbolMenu_t *arbmenu, tipo valor) \
    { \
        vst_assert_no_null(arbmenu); \
        arbmenu->campo = valor; \
    }

i_SETTER(ubulong, arbmenu_set_aspecto_boton_ribbon, aspecto_boton_ribbon)
i_SETTER(ubulong, arbmenu_set_aspecto_separador_ribbon, aspecto_separador_ribbon)
i_SETTER(ubulong, arbmenu_set_modo_menu_ribbon, modo_menu_ribbon)
i_SETTER(ubulong, arbmenu_set_prioridad_contraer_menu_ribbon, prioridad_contraer_menu_ribbon)
i_SETTER(void *, arbmenu_set_barra_botones_ribbon, barra_botones_ribbon)

/* ---------------------------------------------------------------------------
 * Linked views
 * ------------------------------------------------------------------------- */

static size_t i_indice_enlace(const ArbolMenu_t *arbmenu, const Componente_t *comp)
{
    for (size_t i = 0; i < arbmenu->enlaces.size(); i++)
        if (arbmenu->enlaces[i].comp == comp)
            return i;
    return SIZE_MAX;
}

/* Leaves the root's hot-key receiver of one linked component; the last user
 * takes it off the root (unless the root already went, taking it along). */
static void i_suelta_tecla_raiz(ArbolMenu_t *arbmenu, i_arbmenu_tecla_raiz_t *tecla)
{
    vst_assert(tecla->usos > 0);
    if (--tecla->usos > 0)
        return;
    if (tecla->raiz != nullptr && vestrol_esta_vivo(tecla->raiz) == CIERTO) {
        comp_quitaReceptorTecla(tecla->raiz, tecla->receptor);
        rcptecla_destruye(&tecla->receptor);
        comp_quitaReceptorComp(tecla->raiz, tecla->receptor_destruccion);
        rcpcomp_destruye(&tecla->receptor_destruccion);
    }
    arbmenu->teclas_raiz.erase(std::remove(arbmenu->teclas_raiz.begin(), arbmenu->teclas_raiz.end(), tecla),
                               arbmenu->teclas_raiz.end());
    UBIXSPY_FREE(&tecla, i_arbmenu_tecla_raiz_t);
}

static void i_quita_de_comp(Componente_t *comp, ReceptorComp_t **receptor)
{
    if (*receptor == nullptr)
        return;
    comp_quitaReceptorComp(comp, *receptor);
    rcpcomp_destruye(receptor);
}

static void i_desenlaza(ArbolMenu_t *arbmenu, Componente_t *comp, bool compDestruido)
{
    size_t indice = i_indice_enlace(arbmenu, comp);
    if (indice == SIZE_MAX)
        error_interno("indice != ULONG_MAX", VST_LUGAR, __LINE__, 0);
    i_arbmenu_enlace_t enlace = arbmenu->enlaces[indice];
    arbmenu->enlaces.erase(arbmenu->enlaces.begin() + (ptrdiff_t)indice);
    if (!compDestruido) {
        i_quita_de_comp(comp, &enlace.receptor_destruccion);
        i_quita_de_comp(comp, &enlace.receptor_ayuda);
        i_quita_de_comp(comp, &enlace.receptor_mostrado);
        i_quita_de_comp(comp, &enlace.receptor_tooltip);
    }
    if (enlace.tecla != nullptr)
        i_suelta_tecla_raiz(arbmenu, enlace.tecla);
}

static void i_comp_destruido(EventoComp_t *evt, void *dato)
{
    i_desenlaza(static_cast<i_dato_nodo_t *>(dato)->nodo, evtcomp_getComponente(evt), true);
}

static void i_comp_ayuda(EventoComp_t *evt, void *dato)
{
    ArbolMenu_t *arbmenu = static_cast<i_dato_nodo_t *>(dato)->nodo;
    const wchar_t *titulo = arbmenu->tooltip != nullptr ? arbmenu->tooltip : arbmenu->texto;
    dlgavis_ayuda_u(dialogo_getDialogoComponente(evt), titulo != nullptr ? titulo : L"", arbmenu->ayuda);
}

static void i_tecla_pulsada(EventoTecla_t *evt, void *dato)
{
    arbmenu_procesa_tecla_rapida(static_cast<i_dato_nodo_t *>(dato)->nodo, evt, FALSO, nullptr);
}

struct i_dato_tecla_raiz_t {
    i_arbmenu_tecla_raiz_t *tecla;
};

/* The root goes with its receivers: only forget it. */
static void i_raiz_destruida(EventoComp_t *evt, void *dato)
{
    i_arbmenu_tecla_raiz_t *tecla = static_cast<i_dato_tecla_raiz_t *>(dato)->tecla;
    if (tecla->raiz == evtcomp_getComponente(evt)) {
        tecla->raiz = nullptr;
        tecla->receptor = nullptr;
        tecla->receptor_destruccion = nullptr;
    }
}

/* The node's hot-key receiver on raiz, made when it is not there yet. */
static i_arbmenu_tecla_raiz_t *i_toma_tecla_raiz(ArbolMenu_t *arbmenu, Componente_t *raiz)
{
    for (i_arbmenu_tecla_raiz_t *tecla : arbmenu->teclas_raiz)
        if (tecla->raiz == raiz) {
            tecla->usos++;
            return tecla;
        }
    i_arbmenu_tecla_raiz_t *tecla = UBIXSPY_MALLOC(i_arbmenu_tecla_raiz_t);
    tecla->raiz = raiz;
    tecla->usos = 1;
    tecla->receptor = rcptecla_creaConDato(nullptr, i_tecla_pulsada, nullptr, i_dato_nodo(arbmenu));
    rcptecla_setExtra(tecla->receptor, raiz);
    i_dato_tecla_raiz_t *dato = UBIXSPY_MALLOC(i_dato_tecla_raiz_t);
    dato->tecla = tecla;
    tecla->receptor_destruccion = rcpcomp_creaConDato(EVTCOMP_DESTRUCCION, i_raiz_destruida, dato);
    comp_anadeReceptorTecla(raiz, tecla->receptor);
    comp_anadeReceptorComp(raiz, tecla->receptor_destruccion);
    arbmenu->teclas_raiz.push_back(tecla);
    return tecla;
}

/* Shown (or moved): the component's hot key follows its current root. */
static void i_comp_mostrado(EventoComp_t *evt, void *dato)
{
    ArbolMenu_t *arbmenu = static_cast<i_dato_nodo_t *>(dato)->nodo;
    Componente_t *comp = evtcomp_getComponente(evt);
    size_t indice = i_indice_enlace(arbmenu, comp);
    vst_assert(indice != SIZE_MAX);
    Componente_t *raiz = comp_getComponenteRaiz(comp);
    i_arbmenu_tecla_raiz_t *actual = arbmenu->enlaces[indice].tecla;
    if (actual != nullptr && actual->raiz == raiz)
        return;
    if (actual == nullptr && evtcomp_getTipo(evt) != EVTCOMP_MOSTRADO)
        return;
    i_arbmenu_tecla_raiz_t *nueva = i_toma_tecla_raiz(arbmenu, raiz);
    arbmenu->enlaces[indice].tecla = nueva;
    if (actual != nullptr)
        i_suelta_tecla_raiz(arbmenu, actual);
}

static void i_copia_estado_a_componente(const ArbolMenu_t *arbmenu, Componente_t *comp)
{
    comp_setVisible(comp, arbmenu->visible);
    comp_setActivo(comp, arbmenu->activo);
    if (arbmenu->es_boton_interruptor == CIERTO || arbmenu->es_boton_receptor_raton == CIERTO) {
        comp_setInterruptor(comp, CIERTO);
        comp_setMarcado(comp, arbmenu->pulsado);
    }
}

void arbmenu_enlaza_componente(ArbolMenu_t *arbmenu, Componente_t *comp)
{
    arbmenu_valida(arbmenu);
    vst_assert_no_null(comp);
    vst_assert(i_indice_enlace(arbmenu, comp) == SIZE_MAX);
    i_copia_estado_a_componente(arbmenu, comp);
    i_arbmenu_enlace_t enlace = {};
    enlace.comp = comp;
    enlace.receptor_destruccion = rcpcomp_creaConDato(EVTCOMP_DESTRUCCION, i_comp_destruido, i_dato_nodo(arbmenu));
    enlace.receptor_ayuda = rcpcomp_creaConDato(EVTCOMP_AYUDA, i_comp_ayuda, i_dato_nodo(arbmenu));
    comp_anadeReceptorComp(comp, enlace.receptor_destruccion);
    comp_anadeReceptorComp(comp, enlace.receptor_ayuda);
    if (arbmenu->tecla != nullptr) {
        enlace.receptor_mostrado = rcpcomp_creaConDato(EVTCOMP_MOSTRADO, i_comp_mostrado, i_dato_nodo(arbmenu));
        enlace.receptor_tooltip =
            rcpcomp_creaConDato(EVTCOMP_ACTUALIZA_TOOLTIP, i_comp_mostrado, i_dato_nodo(arbmenu));
        comp_anadeReceptorComp(comp, enlace.receptor_mostrado);
        comp_anadeReceptorComp(comp, enlace.receptor_tooltip);
    }
    arbmenu->enlaces.push_back(enlace);
}

ubulong arbmenu_nousar_num_componentes_enlazados(const ArbolMenu_t *arbmenu)
{
    vst_assert_no_null(arbmenu);
    return (ubulong)arbmenu->enlaces.size();
}

Componente_t *arbmenu_nousar_componente_enlazado(const ArbolMenu_t *arbmenu, ubulong indice)
{
    vst_assert_no_null(arbmenu);
    vst_assert(indice < arbmenu->enlaces.size());
    return arbmenu->enlaces[indice].comp;
}
