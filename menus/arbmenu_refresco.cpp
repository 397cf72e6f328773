// Menu tree refresh, the separator rule, program overrides, firing and hot keys.
//
// A refresh runs three passes over the tree (pre-refresh callbacks, evaluation,
// push to the views), each with a depth guard. The host's functions and the
// receivers of a firing run with the tree (and the fired node) held, so a
// callback that releases the tree only marks it: it is freed when the pass or
// the firing that holds it returns.
#define VST_LUGAR "arbmenu_refresco (VESTROL.DLL)"
#include "menus/arbmenu_int.h"

#include "core/vstassert.h"

#include <vestrol/evtaccion.h>
#include <vestrol/evttecla.h>
#include <vestrol/inputevt.h>
#include <vestrol/listarcp.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/vestrol.h>

#include <companions/ubcrashdump.h>

enum : ubulong { i_PROFUNDIDAD_MAXIMA = 1000, i_PROFUNDIDAD_MAXIMA_RIBBON = 100 };

/* ---------------------------------------------------------------------------
 * Refresh
 * ------------------------------------------------------------------------- */

static void i_previos(ArbolMenu_t *menu, ubulong recursividad)
{
    vst_assert_no_null(menu);
    recursividad++;
    vst_assert(recursividad < i_PROFUNDIDAD_MAXIMA);
    for (callback_t *callback : menu->callbacks_previos_actualizacion)
        callback_nousar_lanza_void(callback);
    if (menu->tipo == MENU_MENU)
        for (ArbolMenu_t *hijo : menu->subMenu)
            i_previos(hijo, recursividad);
}

static UBBOOL i_evalua_visible(ArbolMenu_t *menu, void *dato)
{
    switch (menu->tipo_funciones) {
    case 0:
        if (menu->func_visible != nullptr)
            return menu->func_visible(dato) ? CIERTO : FALSO;
        break;
    case 1:
        if (menu->func_visible_con_dato_extra != nullptr) {
            menu->visible = menu->func_visible_con_dato_extra(dato, menu->dato_extra) ? CIERTO : FALSO;
            return menu->visible;
        }
        break;
    default:
        vst_default_error();
    }
    return menu->visible_por_programa == CIERTO ? menu->valor_visible_por_programa : CIERTO;
}

static UBBOOL i_evalua_activo(ArbolMenu_t *menu, void *dato, bool esSubmenu)
{
    switch (menu->tipo_funciones) {
    case 0:
        if (menu->func_activa != nullptr)
            return menu->func_activa(dato) ? CIERTO : FALSO;
        break;
    case 1:
        if (menu->func_activa_con_dato_extra != nullptr)
            return menu->func_activa_con_dato_extra(dato, menu->dato_extra) ? CIERTO : FALSO;
        break;
    default:
        vst_default_error();
    }
    if (esSubmenu)
        return CIERTO;
    return menu->activo_por_programa == CIERTO ? menu->valor_activo_por_programa : CIERTO;
}

static bool i_es_contado(const ArbolMenu_t *hijo)
{
    return hijo->tipo == MENU_MENU || hijo->tipo == MENU_OPCION || hijo->tipo == MENU_PANEL_INTEGRADO_EN_MENU;
}

static void i_aplica_regla_separadores(ArbolMenu_t *menu, UBBOOL visible)
{
    ArbolMenu_t *previo = nullptr;
    for (ArbolMenu_t *hijo : menu->subMenu) {
        vst_assert_no_null(hijo);
        if (hijo->tipo == MENU_SEPARADOR) {
            if (visible == FALSO)
                hijo->visible = FALSO;
            else if (previo == nullptr || previo->tipo != MENU_SEPARADOR)
                hijo->visible = CIERTO;
            else if (previo->aspecto_separador_ribbon == 0 && hijo->aspecto_separador_ribbon != 0) {
                previo->visible = FALSO;
                hijo->visible = CIERTO;
            } else
                hijo->visible = FALSO;
        }
        if (hijo->visible == CIERTO)
            previo = hijo;
    }
    if (previo != nullptr && previo->tipo == MENU_SEPARADOR && previo->aspecto_separador_ribbon != 2)
        previo->visible = FALSO;
}

static void i_sin_funciones(const ArbolMenu_t *menu, bool visibilidadPermitida)
{
    if (menu->func_activa != NULL)
        error_interno("menu->func_activa == NULL", VST_LUGAR, __LINE__, 0);
    if (menu->func_activa_con_dato_extra != NULL)
        error_interno("menu->func_activa_con_dato_extra == NULL", VST_LUGAR, __LINE__, 0);
    if (!visibilidadPermitida) {
        if (menu->func_visible != NULL)
            error_interno("menu->func_visible == NULL", VST_LUGAR, __LINE__, 0);
        if (menu->func_visible_con_dato_extra != NULL)
            error_interno("menu->func_visible_con_dato_extra == NULL", VST_LUGAR, __LINE__, 0);
    }
}

static void i_evalua(ArbolMenu_t *menu, UBBOOL padreVisible, UBBOOL padreActivo, void *dato, ubulong recursividad)
{
    vst_assert_no_null(menu);
    recursividad++;
    vst_assert(recursividad < i_PROFUNDIDAD_MAXIMA);
    switch (menu->tipo) {
    case MENU_MENU: {
        if (!menu->con_subMenu)
            error_interno("(menu->subMenu) != NULL", VST_LUGAR, __LINE__, 0);
        UBBOOL visibleAntes = menu->visible;
        menu->visible = padreVisible == CIERTO ? i_evalua_visible(menu, dato) : FALSO;
        menu->activo = (menu->visible == CIERTO && padreActivo == CIERTO) ? i_evalua_activo(menu, dato, true) : FALSO;
        bool cambioHijo = false, hayVisible = false, hayActivo = false;
        for (ArbolMenu_t *hijo : menu->subMenu) {
            vst_assert_no_null(hijo);
            UBBOOL visibleHijo = hijo->visible;
            i_evalua(hijo, menu->visible, menu->activo, dato, recursividad);
            if (!i_es_contado(hijo))
                continue;
            cambioHijo = cambioHijo || hijo->visible != visibleHijo;
            hayVisible = hayVisible || hijo->visible == CIERTO;
            hayActivo = hayActivo || hijo->activo == CIERTO;
        }
        if (!hayVisible)
            menu->visible = FALSO;
        if (!hayActivo)
            menu->activo = FALSO;
        if (menu->visible != visibleAntes || cambioHijo)
            i_aplica_regla_separadores(menu, menu->visible);
        break;
    }
    case MENU_OPCION:
        menu->visible = padreVisible == CIERTO ? i_evalua_visible(menu, dato) : FALSO;
        menu->activo =
            (menu->visible == CIERTO && padreActivo == CIERTO) ? i_evalua_activo(menu, dato, false) : FALSO;
        break;
    case MENU_TITULO:
        i_sin_funciones(menu, true);
        menu->visible = padreVisible == CIERTO ? i_evalua_visible(menu, dato) : FALSO;
        break;
    case MENU_SEPARADOR:
    case MENU_SEPARADOR_VIRTUAL:
    case MENU_ESPACIO_VACIO:
    case MENU_EXTENSOR:
    case MENU_PANEL_INTEGRADO_EN_MENU:
        i_sin_funciones(menu, false);
        break;
    default:
        vst_default_error();
    }
}

static void i_propaga(ArbolMenu_t *menu, ubulong recursividad)
{
    vst_assert_no_null(menu);
    recursividad++;
    vst_assert(recursividad < i_PROFUNDIDAD_MAXIMA);
    switch (menu->tipo) {
    case MENU_MENU:
        arbmenu_propaga_cambio(menu, ARBMENU_CAMBIO_VISIBLE);
        arbmenu_propaga_cambio(menu, ARBMENU_CAMBIO_ACTIVO);
        for (ArbolMenu_t *hijo : menu->subMenu)
            i_propaga(hijo, recursividad);
        break;
    case MENU_OPCION:
    case MENU_SEPARADOR:
    case MENU_TITULO:
        arbmenu_propaga_cambio(menu, ARBMENU_CAMBIO_VISIBLE);
        arbmenu_propaga_cambio(menu, ARBMENU_CAMBIO_ACTIVO);
        break;
    default:
        break;
    }
}

void arbmenu_actualizaOpcionesActivas(ArbolMenu_t *menu, void *dato)
{
    vst_assert_no_null(menu);
    arbmenu_retiene(menu);
    i_previos(menu, 0);
    i_evalua(menu, CIERTO, CIERTO, dato, 0);
    i_propaga(menu, 0);
    arbmenu_libera_retencion(menu);
}

void arbmenu_actualiza_visibilidad_separadores(ArbolMenu_t *menu)
{
    vst_assert_no_null(menu);
    vst_assert(menu->tipo == MENU_MENU);
    arbmenu_retiene(menu);
    i_aplica_regla_separadores(menu, menu->visible);
    i_propaga(menu, 0);
    arbmenu_libera_retencion(menu);
}

void arbmenu_anadeReceptorPrevioActualizacionOpcionesActivas(ArbolMenu_t *node, callback_t *callback)
{
    vst_assert_no_null(node);
    vst_assert_no_null(callback);
    node->callbacks_previos_actualizacion.push_back(callback);
}

/* ---------------------------------------------------------------------------
 * Program overrides
 * ------------------------------------------------------------------------- */

void arbmenu_setVisibleSoloBoton(ArbolMenu_t *node, UBBOOL visible)
{
    vst_assert_no_null(node);
    node->visible_por_programa = CIERTO;
    node->valor_visible_por_programa = visible ? CIERTO : FALSO;
    node->visible = node->valor_visible_por_programa;
    arbmenu_propaga_cambio(node, ARBMENU_CAMBIO_VISIBLE);
}

static void i_set_visible(ArbolMenu_t *node, UBBOOL visible, ubulong recursividad)
{
    recursividad++;
    vst_assert(recursividad < i_PROFUNDIDAD_MAXIMA);
    arbmenu_setVisibleSoloBoton(node, visible);
    for (ArbolMenu_t *sub : node->subMenu) {
        vst_assert_no_null(sub);
        if (sub->tipo == MENU_MENU || sub->tipo == MENU_OPCION || sub->tipo == MENU_SEPARADOR ||
            sub->tipo == MENU_TITULO)
            i_set_visible(sub, visible, recursividad);
    }
}

void arbmenu_setVisible(ArbolMenu_t *node, UBBOOL visible)
{
    vst_assert_no_null(node);
    i_set_visible(node, visible, 0);
}

static void i_set_activo(ArbolMenu_t *node, UBBOOL activo, ubulong recursividad)
{
    recursividad++;
    vst_assert(recursividad < i_PROFUNDIDAD_MAXIMA);
    node->activo_por_programa = CIERTO;
    node->valor_activo_por_programa = activo ? CIERTO : FALSO;
    node->activo = node->valor_activo_por_programa;
    arbmenu_propaga_cambio(node, ARBMENU_CAMBIO_ACTIVO);
    for (ArbolMenu_t *sub : node->subMenu) {
        vst_assert_no_null(sub);
        switch (sub->tipo) {
        case MENU_MENU:
        case MENU_OPCION:
            i_set_activo(sub, activo, recursividad);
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
}

void arbmenu_setActivo(ArbolMenu_t *node, UBBOOL activo)
{
    vst_assert_no_null(node);
    i_set_activo(node, activo, 0);
}

/* ---------------------------------------------------------------------------
 * Firing
 * ------------------------------------------------------------------------- */

void arbmenu_dispara(ArbolMenu_t *menuItem, Componente_t *comp, UBBOOL *atendido)
{
    vst_assert_no_null(menuItem);
    vst_assert(menuItem->tipo == MENU_OPCION || menuItem->tipo == MENU_MENU);
    arbmenu_retiene(menuItem);
    ubassert_ubcrashdump_append_comando(menuItem->id);
    if (menuItem->es_boton_interruptor == CIERTO)
        arbmenu_setPulsado(menuItem, menuItem->pulsado == CIERTO ? FALSO : CIERTO);
    EventoAccion_t *evt = evtaccion_creaConMenu(comp, menuItem, FALSO);
    UBBOOL servido = FALSO;
    listarcp_enviaEvento(NULL, menuItem->receptores, evt, rcpaccion_lanza, &servido, ReceptorAccion_t,
                         EventoAccion_t);
    evtaccion_destruye(&evt);
    if (menuItem->es_boton_interruptor == CIERTO)
        servido = CIERTO;
    if (atendido != nullptr)
        *atendido = servido;
    arbmenu_libera_retencion(menuItem);
}

void arbmenu_procesa(ArbolMenu_t *node, Componente_t *comp)
{
    arbmenu_dispara(node, comp, nullptr);
}

/* ---------------------------------------------------------------------------
 * Hot keys
 * ------------------------------------------------------------------------- */

static bool i_puede_disparar(const ArbolMenu_t *node, UBBOOL forzar)
{
    if (node->enlaces.empty())
        return forzar == CIERTO;
    for (const i_arbmenu_enlace_t &enlace : node->enlaces)
        if (comp_estaActivo(enlace.comp) == CIERTO && (forzar == CIERTO || comp_esVisible(enlace.comp) == CIERTO))
            return true;
    return false;
}

void arbmenu_procesa_tecla_rapida(ArbolMenu_t *node, EventoTecla_t *evt, UBBOOL forzar, UBBOOL *consumido)
{
    vst_assert_no_null(node);
    vst_assert_no_null(evt);
    UBBOOL atendido = FALSO;
    if (node->tecla != nullptr) {
        const InputEvt_t *mod = evttecla_getModificadores(evt);
        UBBOOL shift = mod != nullptr ? inputevt_estaPulsadoShift(mod) : FALSO;
        UBBOOL control = mod != nullptr ? inputevt_estaPulsadoControl(mod) : FALSO;
        UBBOOL alt = mod != nullptr ? inputevt_estaPulsadoAlt(mod) : FALSO;
        if (teclarap_esta_pulsada_y_procesable(node->tecla, evttecla_getChar(evt), evttecla_getCode(evt), alt,
                                               control, shift) == CIERTO &&
            i_puede_disparar(node, forzar) &&
            (node->callback_tecla == nullptr ||
             callback_nousar_lanza_ubbool_dato(node->callback_tecla, nullptr) == CIERTO)) {
            arbmenu_dispara(node, evttecla_getComponente(evt), &atendido);
            if (atendido == CIERTO)
                evttecla_consume(evt);
        }
    }
    if (consumido != nullptr)
        *consumido = atendido;
}

static UBBOOL i_tecla_menu(ArbolMenu_t *menu, EventoTecla_t *evt, UBBOOL forzar, ubulong recursividad)
{
    vst_assert_no_null(menu);
    recursividad++;
    vst_assert(recursividad < i_PROFUNDIDAD_MAXIMA);
    switch (menu->tipo) {
    case MENU_MENU:
        for (size_t i = 0; i < menu->subMenu.size(); i++)
            if (i_tecla_menu(menu->subMenu[i], evt, forzar, recursividad) == CIERTO)
                return CIERTO;
        return FALSO;
    case MENU_OPCION: {
        UBBOOL consumido = FALSO;
        arbmenu_procesa_tecla_rapida(menu, evt, forzar, &consumido);
        return consumido;
    }
    case MENU_SEPARADOR:
    case MENU_SEPARADOR_VIRTUAL:
    case MENU_ESPACIO_VACIO:
    case MENU_EXTENSOR:
    case MENU_TITULO:
    case MENU_PANEL_INTEGRADO_EN_MENU:
        return FALSO;
    default:
        vst_default_error();
    }
}

void arbmenu_procesa_tecla_menu(ArbolMenu_t *menu, EventoTecla_t *evt, UBBOOL forzar, UBBOOL *consumido)
{
    vst_assert_no_null(menu);
    arbmenu_retiene(menu);
    UBBOOL res = i_tecla_menu(menu, evt, forzar, 0);
    arbmenu_libera_retencion(menu);
    if (consumido != nullptr)
        *consumido = res;
}

/* ---------------------------------------------------------------------------
 * Ribbon look
 * ------------------------------------------------------------------------- */

static ubulong i_aspecto_ribbon(UBBOOL con_texto, UBBOOL texto_a_la_derecha, UBBOOL iconos_grandes)
{
    if (con_texto == FALSO)
        return iconos_grandes == CIERTO ? 15 : 12;
    if (texto_a_la_derecha == FALSO)
        return 7;
    return iconos_grandes == CIERTO ? 14 : 8;
}

static void i_ribbon(ArbolMenu_t *node, ubulong aspecto, ubulong recursividad)
{
    vst_assert_no_null(node);
    vst_assert(recursividad < i_PROFUNDIDAD_MAXIMA_RIBBON);
    node->con_aspecto_ribbon = CIERTO;
    node->aspecto_boton_ribbon = aspecto;
    switch (node->tipo) {
    case MENU_MENU:
        for (ArbolMenu_t *hijo : node->subMenu)
            i_ribbon(hijo, aspecto, recursividad + 1);
        break;
    case MENU_OPCION:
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

void arbmenu_set_arbmenu_con_aspecto_ribbon(ArbolMenu_t *node, UBBOOL con_texto, UBBOOL texto_a_la_derecha,
                                            UBBOOL iconos_grandes)
{
    i_ribbon(node, i_aspecto_ribbon(con_texto, texto_a_la_derecha, iconos_grandes), 0);
}
