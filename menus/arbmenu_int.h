/* The menu tree's record and the services its modules share (arbmenu.cpp:
 * nodes, building, release, attributes, views; arbmenu_refresco.cpp: refresh,
 * separators, firing, hot keys). */
#ifndef VESTROL_MENUS_ARBMENU_INT_H
#define VESTROL_MENUS_ARBMENU_INT_H

#include <vestrol/arbmenu.h>

#include <vector>

enum i_arbmenu_tipo_t : ubulong {
    MENU_MENU = 0,
    MENU_OPCION = 1,
    MENU_SEPARADOR = 2,
    MENU_SEPARADOR_VIRTUAL = 3,
    MENU_ESPACIO_VACIO = 4,
    MENU_EXTENSOR = 5,
    MENU_TITULO = 6,
    MENU_PANEL_INTEGRADO_EN_MENU = 7
};

/* Push codes of arbmenu_propaga_cambio. */
enum : ubulong {
    ARBMENU_CAMBIO_ACTIVO = 0,
    ARBMENU_CAMBIO_VISIBLE = 1,
    ARBMENU_CAMBIO_PULSADO = 2,
    ARBMENU_CAMBIO_ICONO = 3,
    ARBMENU_CAMBIO_TEXTO = 4,
    ARBMENU_CAMBIO_TOOLTIP = 5,
    ARBMENU_CAMBIO_AYUDA = 6
};

/* The hot-key receiver of one node on one root: shared by every linked
 * component of the node under that root, so a key fires the node once. */
struct i_arbmenu_tecla_raiz_t {
    Componente_t *raiz;                  /* NULL once the root was destroyed */
    ReceptorTecla_t *receptor;           /* on raiz; goes with it */
    ReceptorComp_t *receptor_destruccion; /* on raiz: forgets raiz */
    ubulong usos;
};

struct i_arbmenu_enlace_t {
    Componente_t *comp;
    ReceptorComp_t *receptor_destruccion;
    ReceptorComp_t *receptor_ayuda;
    ReceptorComp_t *receptor_mostrado;   /* NULL without a hot key at linking */
    ReceptorComp_t *receptor_tooltip;    /* NULL without a hot key at linking */
    i_arbmenu_tecla_raiz_t *tecla;       /* NULL until first shown */
};

struct ArbolMenu_t {
    ubulong tipo;
    char *id;
    Imagen_t *icono;
    wchar_t *texto;
    wchar_t *tooltip;
    wchar_t *ayuda;
    teclarap_t *tecla;
    callback_t *callback_tecla;
    UBBOOL con_texto_en_negrita;
    UBBOOL es_menu_contenedor_de_botones_const;
    bool con_subMenu;
    std::vector<ArbolMenu_t *> subMenu;
    ListaReceptores_t *receptores;
    UBBOOL es_boton_interruptor;
    UBBOOL es_boton_receptor_raton;
    UBBOOL con_aspecto_ribbon;
    ubulong aspecto_boton_ribbon;
    ubulong modo_menu_ribbon;
    ubulong prioridad_contraer_menu_ribbon;
    ubulong aspecto_separador_ribbon;
    void *barra_botones_ribbon;
    UBBOOL activo;
    UBBOOL visible;
    UBBOOL pulsado;
    std::vector<i_arbmenu_enlace_t> enlaces;
    std::vector<i_arbmenu_tecla_raiz_t *> teclas_raiz;
    ubulong tipo_funciones;
    std::vector<callback_t *> callbacks_previos_actualizacion;
    arbmenu_func_t func_activa;
    arbmenu_func_t func_visible;
    arbmenu_func_con_dato_extra_t func_activa_con_dato_extra;
    arbmenu_func_con_dato_extra_t func_visible_con_dato_extra;
    UBBOOL activo_por_programa;
    UBBOOL valor_activo_por_programa;
    UBBOOL visible_por_programa;
    UBBOOL valor_visible_por_programa;
    void *dato_extra;
    arbmenu_func_panel_integrado_t func_get_panel_integrado_en_menu_con_dato_extra;
    void *ubixdgen_datos_obra_panel_integrado;
    /* Containers that lend this node: they forget it when it is freed. */
    std::vector<ArbolMenu_t *> contenedores;
    ubulong numReferencias;
    /* Holds of a refresh or firing in progress: a release meanwhile waits for them. */
    ubulong retenciones;
    bool destruccion_pendiente;
};

/* Checks the invariants of the node's kind. */
void arbmenu_valida(const ArbolMenu_t *arbolMenu);
/* A new action receiver that fires the node with the event's component
 * (options), and the same only when the node has action receivers of its own
 * (submenus shown as buttons), NULL otherwise. */
ReceptorAccion_t *arbmenu_crea_receptor_accion(ArbolMenu_t *node);
ReceptorAccion_t *arbmenu_crea_receptor_accion_si_hay_receptores(ArbolMenu_t *node);
/* Pushes one attribute (ARBMENU_CAMBIO_*) to every linked component. */
void arbmenu_propaga_cambio(ArbolMenu_t *arbmenu, ubulong codigo);
/* Holds the node for a callback's duration; the release frees it when a
 * release was asked for meanwhile. */
void arbmenu_retiene(ArbolMenu_t *arbmenu);
void arbmenu_libera_retencion(ArbolMenu_t *arbmenu);
/* Fires an option or submenu for comp (see arbmenu_refresco.cpp). */
void arbmenu_dispara(ArbolMenu_t *menuItem, Componente_t *comp, UBBOOL *atendido);

UB_BEGIN_C
/* Links a view's component to the node: the component takes the node's state
 * and receives every later change; it unlinks itself when destroyed. */
void arbmenu_enlaza_componente(ArbolMenu_t *arbmenu, Componente_t *comp);
/* The components linked to the node, in order of linking. */
ubulong arbmenu_nousar_num_componentes_enlazados(const ArbolMenu_t *arbmenu);
Componente_t *arbmenu_nousar_componente_enlazado(const ArbolMenu_t *arbmenu, ubulong indice);
UB_END_C

#endif
