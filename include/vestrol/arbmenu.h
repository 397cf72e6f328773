/* Menu trees: one model of submenus, options, titles and separators behind
 * every menu-like view (menu bars, context menus, button menus, toolbars).
 *
 * A node is shared by a reference count: an owning parent holds one reference
 * on each child; a container (arbmenu_crea_contenedor) lends its children and
 * holds none. A fresh node has count 0; releasing a root with count 0 frees it
 * with every child nobody else holds. To give up a hold taken with
 * arbmenu_incrementa_numReferencias use arbmenu_decrementa_numReferencias_y_destruye:
 * arbmenu_destruye does nothing while the count is above 0.
 *
 * Every function whose name ends in _u takes wide text; its twin without the
 * suffix takes 8-bit text. Texts are copied; icons, hot keys and hot-key
 * conditions given by address are taken over (the caller's pointer is cleared). */
#ifndef VESTROL_ARBMENU_H
#define VESTROL_ARBMENU_H

#include <vestrol/vstbase.h>
#include <companions/callback.h>
#include <companions/teclarap.h>

UB_BEGIN_C

typedef ubulong ArbMenuTipo_t;
enum {
    ARBMENU_TIPO_OPCION = 0,
    ARBMENU_TIPO_MENU = 1,
    ARBMENU_TIPO_TITULO = 2,
    ARBMENU_TIPO_SEPARADOR = 3,
    ARBMENU_TIPO_SEPARADOR_VIRTUAL = 4,
    ARBMENU_TIPO_ESPACIO_VACIO = 5,
    ARBMENU_TIPO_EXTENSOR = 6,
    ARBMENU_TIPO_PANEL_INTEGRADO_EN_MENU = 7
};

/* Visibility and activity of a node: dato is the host's value given to the
 * refresh; the _con_dato_extra forms also receive the node's extra datum. */
typedef UBBOOL (*arbmenu_func_t)(void *dato);
typedef UBBOOL (*arbmenu_func_con_dato_extra_t)(void *dato, void *dato_extra);
/* Builds the panel shown by an integrated-panel node. */
typedef Panel_t *(*arbmenu_func_panel_integrado_t)(void *datos_obra, void *dato_extra);

/* ---- Creating nodes ---- */
VESTROL_API ArbolMenu_t *arbmenu_creaMenu(const char *id, const char *texto);
VESTROL_API ArbolMenu_t *arbmenu_creaMenu_u(const char *id, const wchar_t *texto);
VESTROL_API ArbolMenu_t *arbmenu_creaMenuEx(const char *id, const char *texto, Imagen_t *icono, const char *tooltip);
VESTROL_API ArbolMenu_t *arbmenu_creaMenuEx_u(const char *id, const wchar_t *texto, Imagen_t *icono,
                                             const wchar_t *tooltip);
VESTROL_API ArbolMenu_t *arbmenu_nousar_creaMenuEx_ConVisibilidad_ConDatoExtra_u(
    const char *id, const wchar_t *texto, Imagen_t *icono, const wchar_t *tooltip, UBBOOL esInterruptor,
    arbmenu_func_con_dato_extra_t func_visible, void *dato_extra);
/* receptor (or NULL) becomes the first action receiver. */
VESTROL_API ArbolMenu_t *arbmenu_creaOpcionConVisibilidad(const char *id, const char *texto, ReceptorAccion_t *receptor,
                                                         teclarap_t **tecla, Imagen_t *icono, const char *tooltip,
                                                         UBBOOL esInterruptor, arbmenu_func_t func_activa,
                                                         arbmenu_func_t func_visible);
/* callback_tecla: UBBOOL f(void *bloque, void *dato) asked (dato NULL) before the hot key fires. */
VESTROL_API ArbolMenu_t *arbmenu_creaOpcionConVisibilidad_u(const char *id, const wchar_t *texto,
                                                           ReceptorAccion_t *receptor, teclarap_t **tecla,
                                                           callback_t **callback_tecla, Imagen_t *icono,
                                                           const wchar_t *tooltip, UBBOOL esInterruptor,
                                                           arbmenu_func_t func_activa, arbmenu_func_t func_visible);
VESTROL_API ArbolMenu_t *arbmenu_nousar_creaOpcionConDatoExtra(
    const char *id, const char *texto, ReceptorAccion_t *receptor, teclarap_t **tecla, Imagen_t *icono,
    const char *tooltip, UBBOOL esInterruptor, arbmenu_func_con_dato_extra_t func_activa,
    arbmenu_func_con_dato_extra_t func_visible, void *dato_extra);
VESTROL_API ArbolMenu_t *arbmenu_nousar_creaOpcionConDatoExtra_u(
    const char *id, const wchar_t *texto, ReceptorAccion_t *receptor, teclarap_t **tecla,
    callback_t **callback_tecla, Imagen_t *icono, const wchar_t *tooltip, UBBOOL esInterruptor,
    arbmenu_func_con_dato_extra_t func_activa, arbmenu_func_con_dato_extra_t func_visible, void *dato_extra);
/* A placeholder option: id "%d" of numero, text and tooltip the text, help the help. */
VESTROL_API ArbolMenu_t *arbmenu_creaOpcionFicticia_u(int numero, const wchar_t *texto, const wchar_t *ayuda);
VESTROL_API ArbolMenu_t *arbmenu_nousar_creaPanelIntegradoEnMenuConDatoExtra_u(
    const char *id, void *datos_obra, arbmenu_func_panel_integrado_t func_panel, void *dato_extra);
VESTROL_API ArbolMenu_t *arbmenu_creaSeparador(void);
VESTROL_API ArbolMenu_t *arbmenu_creaSeparadorVirtual(void);
VESTROL_API ArbolMenu_t *arbmenu_creaEspacioVacio(void);
VESTROL_API ArbolMenu_t *arbmenu_creaExtensor(void);
/* A submenu that lends its children: appending takes no reference and
 * releasing the container leaves them alone. */
VESTROL_API ArbolMenu_t *arbmenu_crea_contenedor(void);

/* ---- Building trees (the parent is a submenu) ---- */
/* Appends node as the last child. A node cannot be appended to itself or to
 * one of its descendants (internal error). */
VESTROL_API void arbmenu_anade(ArbolMenu_t *menu, ArbolMenu_t *node);
VESTROL_API void arbmenu_anade_ribbon(ArbolMenu_t *menu, ArbolMenu_t *node, ubulong aspecto);
VESTROL_API void arbmenu_anadeSeparador(ArbolMenu_t *menu);
VESTROL_API void arbmenu_anadeTitulo(ArbolMenu_t *menu, const char *texto);
VESTROL_API void arbmenu_anadeTitulo_u(ArbolMenu_t *menu, const wchar_t *texto);
VESTROL_API void arbmenu_anade_titulo_con_func_visibilidad_u(ArbolMenu_t *menu, const wchar_t *texto,
                                                            arbmenu_func_t func_visible);
VESTROL_API void arbmenu_anadeOpcionConVisibilidad(ArbolMenu_t *menu, const char *id, const char *texto,
                                                  ReceptorAccion_t *receptor, teclarap_t **tecla,
                                                  arbmenu_func_t func_activa, arbmenu_func_t func_visible);
VESTROL_API void arbmenu_anadeOpcionConVisibilidad_u(ArbolMenu_t *menu, const char *id, const wchar_t *texto,
                                                    ReceptorAccion_t *receptor, teclarap_t **tecla,
                                                    arbmenu_func_t func_activa, arbmenu_func_t func_visible);
VESTROL_API void arbmenu_anadeOpcionConVisibilidadEx(ArbolMenu_t *menu, const char *id, const char *texto,
                                                    ReceptorAccion_t *receptor, teclarap_t **tecla,
                                                    Imagen_t *icono, const char *tooltip, UBBOOL esInterruptor,
                                                    arbmenu_func_t func_activa, arbmenu_func_t func_visible);
VESTROL_API void arbmenu_anadeOpcionConVisibilidadEx_u(ArbolMenu_t *menu, const char *id, const wchar_t *texto,
                                                      ReceptorAccion_t *receptor, teclarap_t **tecla,
                                                      Imagen_t *icono, const wchar_t *tooltip,
                                                      UBBOOL esInterruptor, arbmenu_func_t func_activa,
                                                      arbmenu_func_t func_visible);
VESTROL_API void arbmenu_anadeOpcionConVisibilidadExConAyuda_u(
    ArbolMenu_t *menu, const char *id, const wchar_t *texto, const wchar_t *ayuda, ReceptorAccion_t *receptor,
    teclarap_t **tecla, Imagen_t *icono, const wchar_t *tooltip, UBBOOL esInterruptor, arbmenu_func_t func_activa,
    arbmenu_func_t func_visible);
VESTROL_API void arbmenu_quita_boton_de_contenedor(ArbolMenu_t *contenedor, ArbolMenu_t *node);
/* Empties a submenu whose children it alone holds (internal error otherwise). */
VESTROL_API void arbmenu_vacia(ArbolMenu_t *menu);
/* The child at indice (internal error past the last). */
VESTROL_API ArbolMenu_t *arbmenu_getHijo(const ArbolMenu_t *menu, ubulong indice);
VESTROL_API const ArbolMenu_t *arbmenu_getHijoConst(const ArbolMenu_t *menu, ubulong indice);
VESTROL_API ubulong arbmenu_numeroHijos(const ArbolMenu_t *menu);
VESTROL_API UBBOOL arbmenu_estaVacio(const ArbolMenu_t *node);

/* ---- Reference counting and release ---- */
VESTROL_API ubulong arbmenu_incrementa_numReferencias(ArbolMenu_t *node);
VESTROL_API ubulong arbmenu_get_numReferencias(const ArbolMenu_t *node);
/* Gives up one hold (the count must be above 0), then arbmenu_destruye. */
VESTROL_API void arbmenu_decrementa_numReferencias_y_destruye(ArbolMenu_t **node);
/* Frees the node (and the children nobody else holds) and clears *node when
 * its count is 0; does nothing while the count is above 0. */
VESTROL_API void arbmenu_destruye(ArbolMenu_t **node);

/* ---- Action receivers (the node owns them) ---- */
VESTROL_API void arbmenu_anadeReceptorAccion(ArbolMenu_t *node, ReceptorAccion_t *receptor);
VESTROL_API void arbmenu_anadeReceptorAccionAlPrincipio(ArbolMenu_t *node, ReceptorAccion_t *receptor);
/* A new receiver for a view's component that fires the node, or NULL when the
 * node would not fire (a submenu without receivers, any other kind). */
VESTROL_API ReceptorAccion_t *arbmenu_receptor_accion_procesa_boton(ArbolMenu_t *node);

/* ---- Queries ---- */
VESTROL_API const char *arbmenu_get_id(const ArbolMenu_t *node);
VESTROL_API Imagen_t *arbmenu_get_icono(const ArbolMenu_t *node);
VESTROL_API const wchar_t *arbmenu_get_tooltip(const ArbolMenu_t *node);
VESTROL_API const wchar_t *arbmenu_get_ayuda(const ArbolMenu_t *node);
VESTROL_API UBBOOL arbmenu_estaActivo(const ArbolMenu_t *node);
VESTROL_API UBBOOL arbmenu_estaVisible(const ArbolMenu_t *node);
VESTROL_API UBBOOL arbmenu_estaPulsado(const ArbolMenu_t *node);
VESTROL_API UBBOOL arbmenu_es_boton_interruptor(const ArbolMenu_t *node);
VESTROL_API UBBOOL arbmenu_es_boton_receptor_raton(const ArbolMenu_t *node);
VESTROL_API UBBOOL arbmenu_con_texto_en_negrita(const ArbolMenu_t *node);
VESTROL_API ubulong arbmenu_get_aspecto_boton_ribbon(const ArbolMenu_t *node);
VESTROL_API ubulong arbmenu_get_aspecto_separador_ribbon(const ArbolMenu_t *node);
VESTROL_API ubulong arbmenu_get_modo_menu_ribbon(const ArbolMenu_t *node);
VESTROL_API ubulong arbmenu_get_prioridad_contraer_menu_ribbon(const ArbolMenu_t *node);
VESTROL_API UBBOOL arbmenu_get_con_aspecto_ribbon(const ArbolMenu_t *node);
VESTROL_API void *arbmenu_get_barra_botones_ribbon(const ArbolMenu_t *node);
/* New wide texts the caller frees: the caption (empty when none); the caption
 * without "&" of a submenu, option or title (empty for other kinds). */
VESTROL_API wchar_t *arbmenu_texto(const ArbolMenu_t *node);
VESTROL_API wchar_t *arbmenu_get_texto_sin_ampersand_u(const ArbolMenu_t *node);
/* The hot key's display text as a new wide text, NULL without a hot key. */
VESTROL_API wchar_t *arbmenu_textoTeclaRapida(const ArbolMenu_t *node);
/* The node's own pointers: text is the tooltip when not blank, else the
 * caption; help is the help text or "". Any output may be NULL. */
VESTROL_API void arbmenu_get_datos_menu(const ArbolMenu_t *node, const char **id, const wchar_t **texto,
                                        const wchar_t **ayuda, Imagen_t **icono);
VESTROL_API ArbMenuTipo_t arbmenu_get_tipo(const ArbolMenu_t *node);
VESTROL_API Panel_t *arbmenu_get_panel_integrado_en_menu(const ArbolMenu_t *node);
/* A node's button aspect code to the ribbon buttons' aspect code. */
VESTROL_API ubulong arbmenu_aspecto_boton_arbmenu_a_ribbon(ubulong aspecto);

/* ---- Attributes (changes reach every linked view) ---- */
VESTROL_API void arbmenu_setTexto_u(ArbolMenu_t *node, const wchar_t *texto);
VESTROL_API void arbmenu_setTexto(ArbolMenu_t *node, const char *texto);
VESTROL_API void arbmenu_setToolTip_u(ArbolMenu_t *node, const wchar_t *texto);
VESTROL_API void arbmenu_setToolTip(ArbolMenu_t *node, const char *texto);
VESTROL_API void arbmenu_setAyuda_u(ArbolMenu_t *node, const wchar_t *texto);
VESTROL_API void arbmenu_setAyuda(ArbolMenu_t *node, const char *texto);
/* Takes icono over; an icon equal to the current one is destroyed and nothing changes. */
VESTROL_API void arbmenu_setIcono(ArbolMenu_t *node, Imagen_t *icono);
VESTROL_API void arbmenu_setPulsado(ArbolMenu_t *node, UBBOOL pulsado);
/* The node must have no hot key yet. Views linked before keep no hot-key receiver. */
VESTROL_API void arbmenu_setTecla(ArbolMenu_t *node, teclarap_t **tecla);
VESTROL_API void arbmenu_set_es_boton_receptor_raton(ArbolMenu_t *node);
VESTROL_API void arbmenu_set_con_texto_en_negrita(ArbolMenu_t *node, UBBOOL negrita);
VESTROL_API void arbmenu_set_con_aspecto_ribbon(ArbolMenu_t *node);
VESTROL_API void arbmenu_set_aspecto_boton_ribbon(ArbolMenu_t *node, ubulong aspecto);
VESTROL_API void arbmenu_set_aspecto_separador_ribbon(ArbolMenu_t *node, ubulong aspecto);
VESTROL_API void arbmenu_set_modo_menu_ribbon(ArbolMenu_t *node, ubulong modo);
VESTROL_API void arbmenu_set_prioridad_contraer_menu_ribbon(ArbolMenu_t *node, ubulong prioridad);
VESTROL_API void arbmenu_set_barra_botones_ribbon(ArbolMenu_t *node, void *barra);

/* ---- Refresh, program overrides, firing and hot keys ---- */
/* Evaluates every node under menu with dato, derives submenus from their
 * children, hides surplus separators and pushes the result to the views. */
VESTROL_API void arbmenu_actualizaOpcionesActivas(ArbolMenu_t *menu, void *dato);
/* Applies the separator rule to the children of a submenu, then pushes. */
VESTROL_API void arbmenu_actualiza_visibilidad_separadores(ArbolMenu_t *menu);
/* callback (taken over) runs with lanza_void at the start of every refresh reaching the node. */
VESTROL_API void arbmenu_anadeReceptorPrevioActualizacionOpcionesActivas(ArbolMenu_t *node, callback_t *callback);
VESTROL_API void arbmenu_setActivo(ArbolMenu_t *node, UBBOOL activo);
VESTROL_API void arbmenu_setVisibleSoloBoton(ArbolMenu_t *node, UBBOOL visible);
VESTROL_API void arbmenu_setVisible(ArbolMenu_t *node, UBBOOL visible);
/* Fires an option or submenu for comp. */
VESTROL_API void arbmenu_procesa(ArbolMenu_t *node, Componente_t *comp);
/* Serves the node's hot key for a key event; *consumido (when given) tells
 * whether the key was consumed. */
VESTROL_API void arbmenu_procesa_tecla_rapida(ArbolMenu_t *node, EventoTecla_t *evt, UBBOOL forzar,
                                              UBBOOL *consumido);
/* Serves the hot keys of the options of a whole tree. */
VESTROL_API void arbmenu_procesa_tecla_menu(ArbolMenu_t *menu, EventoTecla_t *evt, UBBOOL forzar,
                                            UBBOOL *consumido);
VESTROL_API void arbmenu_set_arbmenu_con_aspecto_ribbon(ArbolMenu_t *node, UBBOOL con_texto,
                                                        UBBOOL texto_a_la_derecha, UBBOOL iconos_grandes);

UB_END_C

#endif
