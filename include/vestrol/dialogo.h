/* Dialogs: the top-level windows of the library. A dialog owns one component
 * of kind IT_DIALOGO from which its tree hangs, its child dialogs, its window
 * receivers, icons, menus and title bar. The application destroys each dialog
 * it creates with dialogo_destruye. */
#ifndef VESTROL_DIALOGO_H
#define VESTROL_DIALOGO_H

#include <vestrol/vstbase.h>

#include <companions/callback.h>

UB_BEGIN_C

/* Dialog kinds. */
enum {
    DIALOGO_TIPO_NORMAL = 0,
    DIALOGO_TIPO_MDI = 1,
    DIALOGO_TIPO_SUBDIALOGO = 2,
    DIALOGO_TIPO_DESPLEGABLE = 3,
    DIALOGO_TIPO_TOOLTIP = 4
};

/* Called with (dialog, CIERTO) when a modal dialog opens and with (the modal
 * dialog now in front, or NULL, FALSO) when a modal dialog is destroyed. */
typedef void (*dialogo_funcion_monitor_t)(Dialogo_t *dialogo, UBBOOL abriendo);

/* ---- Constructors (titles of functions without _u are 8-bit text) ---- */
/* Modal, title bar, resizable. */
VESTROL_API Dialogo_t *dialogo_crea(const char *id, Dialogo_t *padre, const char *titulo);
VESTROL_API Dialogo_t *dialogo_crea_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, UBBOOL redimensionable);
VESTROL_API Dialogo_t *dialogo_crea_u_ex(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                         UBBOOL redimensionable, UBBOOL mantenerPosicion);
/* Modal; a title bar exactly when resizable; initial position (x, y). */
VESTROL_API Dialogo_t *dialogo_creaEx(const char *id, Dialogo_t *padre, const char *titulo, ublong x, ublong y,
                                      UBBOOL redimensionable);
VESTROL_API Dialogo_t *dialogo_creaEx_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, ublong x, ublong y,
                                        UBBOOL redimensionable);
/* Modeless, title bar, resizable. */
VESTROL_API Dialogo_t *dialogo_creaModeless(const char *id, Dialogo_t *padre, const char *titulo);
VESTROL_API Dialogo_t *dialogo_creaModeless_u(const char *id, Dialogo_t *padre, const wchar_t *titulo);
VESTROL_API Dialogo_t *dialogo_creaModelessEx(const char *id, Dialogo_t *padre, const char *titulo, ublong x,
                                              ublong y, UBBOOL redimensionable);
/* With usarPosicion the position (x, y) is applied, unless preferirGuardada
 * and a saved placement was restored. */
VESTROL_API Dialogo_t *dialogo_creaModelessEx_u(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                                UBBOOL usarPosicion, ublong x, ublong y, UBBOOL preferirGuardada,
                                                UBBOOL conBarraTitulo, UBBOOL redimensionable);
/* Modeless; building it does not raise the wait cursor. */
VESTROL_API Dialogo_t *dialogo_creaParaProgreso(const char *id, Dialogo_t *padre, const char *titulo,
                                                UBBOOL redimensionable);
VESTROL_API Dialogo_t *dialogo_creaParaTooltip(const char *id, Dialogo_t *padre, const char *titulo, ublong x,
                                               ublong y);
VESTROL_API Dialogo_t *dialogo_creaMenuDesplegable(const char *id, Dialogo_t *padre, const char *titulo, ublong x,
                                                   ublong y);
/* The parent is required and is not a dummy dialog. */
VESTROL_API Dialogo_t *dialogo_creaParaDesplegable(const char *id, Dialogo_t *padre);
/* id and a dummy parent are required; not entered in the parent's list. */
VESTROL_API Dialogo_t *dialogo_creaSubdialogo(const char *id, Dialogo_t *padre);
VESTROL_API Dialogo_t *dialogo_creaParaMDI(const char *id, void *dato, const char *titulo, ublong x, ublong y,
                                           ublong ancho, ublong alto, UBBOOL maximizado);

/* Closes the dialog and destroys it with its tree and child dialogs; clears the pointer. */
VESTROL_API void dialogo_destruye(Dialogo_t **dialogo);

/* ---- Finding dialogs ---- */
VESTROL_API Componente_t *dialogo_getComponente(const Dialogo_t *dialogo);
/* The record of a component of kind IT_DIALOGO; NULL for a record of that
 * kind not made by a dialog constructor (a host's or a test's own). */
VESTROL_API Dialogo_t *dialogo_getDialogo(Componente_t *comp);
/* The dialog holding comp (a drop-down's root dialog for a drop-down). */
VESTROL_API Dialogo_t *dialogo_getDialogoPadre(Componente_t *comp);
VESTROL_API Dialogo_t *dialogo_getDialogoAccion(const EventoAccion_t *evt);
VESTROL_API Dialogo_t *dialogo_getDialogoComponente(const EventoComp_t *evt);
VESTROL_API Dialogo_t *dialogo_getDialogoFichero(const EventoFichero_t *evt);
VESTROL_API Dialogo_t *dialogo_getDialogoRaton(const EventoRaton_t *evt);
VESTROL_API Dialogo_t *dialogo_getDialogoSeleccion(const EventoItSel_t *evt);
VESTROL_API Dialogo_t *dialogo_getDialogoTecla(const EventoTecla_t *evt);
/* Climbs while modeless with a parent that is not a dummy. */
VESTROL_API Dialogo_t *dialogo_getDialogoRaiz(Dialogo_t *dialogo);
/* Climbs while the parent exists and is not a dummy. */
VESTROL_API Dialogo_t *dialogo_getDialogoPrincipal(Dialogo_t *dialogo);
/* The parent, or NULL when there is none or it is a dummy dialog. */
VESTROL_API Dialogo_t *dialogo_dameDialogoPadre(const Dialogo_t *dialogo);
VESTROL_API Dialogo_t *dialogo_dameDialogoHijo(const Dialogo_t *dialogo, const char *id);
VESTROL_API ubulong dialogo_num_dialogos_hijos_modeless(const Dialogo_t *dialogo);
VESTROL_API UBBOOL dialogo_esModal(const Dialogo_t *dialogo);
VESTROL_API UBBOOL dialogo_esModeless(const Dialogo_t *dialogo);
VESTROL_API UBBOOL dialogo_esRedimensionable(const Dialogo_t *dialogo);
/* DIALOGO_TIPO_* */
VESTROL_API ubulong dialogo_getTipo(const Dialogo_t *dialogo);
VESTROL_API void dialogo_cambia_id_dialogo(Dialogo_t *dialogo, const char *id);
VESTROL_API UBBOOL dialogo_getFlag(const Dialogo_t *dialogo, const char *nombre);
VESTROL_API void dialogo_setFlag(Dialogo_t *dialogo, const char *nombre, UBBOOL valor);
VESTROL_API void *dialogo_getProp(const Dialogo_t *dialogo, const char *nombre);
VESTROL_API void dialogo_setProp(Dialogo_t *dialogo, const char *nombre, void *valor, void (*destruye)(void **));

/* ---- Life cycle ---- */
VESTROL_API void dialogo_construir_oculto_sin_redisponer(Dialogo_t *dialogo);
VESTROL_API void dialogo_construir_oculto_redisponiendo(Dialogo_t *dialogo);
/* Returns once a modal dialog was closed, at once for a modeless one. */
VESTROL_API void dialogo_abrir(Dialogo_t *dialogo);
VESTROL_API void dialogo_setVisible(Dialogo_t *dialogo, UBBOOL visible);
VESTROL_API void dialogo_set_visible_dialogo_e_hijos(Dialogo_t *dialogo, UBBOOL visible);
VESTROL_API UBBOOL dialogo_esVisible(const Dialogo_t *dialogo);
/* Close request (close box, Escape, buttons): a reached EVTVENT_CERRANDO
 * receiver takes charge; otherwise a modal dialog closes and a modeless one hides. */
VESTROL_API void dialogo_procesaCierre(Dialogo_t *dialogo);
VESTROL_API void dialogo_procesaCierreInterno(Dialogo_t *dialogo, UBBOOL provocado);
/* Validates, accepts (with aceptar) and closes; FALSO, with nothing written, when refused. */
VESTROL_API UBBOOL dialogo_finalizar(Dialogo_t *dialogo, UBBOOL aceptar, UBBOOL *hayCambios);
VESTROL_API UBBOOL dialogo_finalizarConCheckGrabarOpcionesDefecto(Dialogo_t *dialogo, UBBOOL aceptar,
                                                                  UBBOOL *hayCambios,
                                                                  Componente_t *checkGrabarOpcionesDefecto);
VESTROL_API UBBOOL dialogo_se_esta_cerrando(const Dialogo_t *dialogo);
VESTROL_API void dialogo_set_no_cerrar_con_hijos_modeless(Dialogo_t *dialogo);
/* Entry point of the native layer. */
VESTROL_API void dialogo_procesaEventoVentana(Dialogo_t *dialogo, ubulong tipo, UBBOOL flag);
/* Sends an event already built and destroys it. */
VESTROL_API void dialogo_envia_evento_ventana(Dialogo_t *dialogo, EventoVentana_t **evt);
VESTROL_API void dialogo_anadeReceptorVentana(Dialogo_t *dialogo, ReceptorVentana_t *rcp);
/* Takes the receiver out and hands it back to the caller (not destroyed). */
VESTROL_API void dialogo_quitaReceptorVentana(Dialogo_t *dialogo, ReceptorVentana_t *rcp);
VESTROL_API void dialogo_set_funcion_monitor(dialogo_funcion_monitor_t funcion);
VESTROL_API void dialogo_bloquea_eventos_raton_y_tecla(UBBOOL bloquear);
VESTROL_API UBBOOL dialogo_estan_bloqueados_eventos_raton_y_tecla(void);
VESTROL_API UBBOOL dialogo_bloqueado_scrolls(void);
VESTROL_API void dialogo_guarda_posicion_y_dimensiones(Dialogo_t *dialogo);
VESTROL_API UBBOOL dialogo_se_recupero_posicion_y_dimensiones_iniciales_dialogo_al_crear_dialogo(
    const Dialogo_t *dialogo);
/* The native window (slot getHandleVentana), NULL without one. */
VESTROL_API void *dialogo_obtenerHandleDeVentana(Dialogo_t *dialogo);
/* After a component of the dialog was shown or hidden (nothing for NULL). */
VESTROL_API void dialogo_notifica_cambio_visibilidad(Dialogo_t *dialogo);
/* Clamps a size to the desktop less 12 pixels; a clamped side gives the other
 * room for a scroll bar. */
VESTROL_API void dialogo_ajusta_a_escritorio(ubulong *ancho, ubulong *alto);

/* ---- For the native layer when it builds the window ---- */
/* Whether comp is the own component of a dialog record (another record of
 * kind IT_DIALOGO, a host's or a test's, is not). */
VESTROL_API UBBOOL dialogo_esDialogo(const Componente_t *comp);
/* The main timer's period (0: none). */
VESTROL_API ubulong dialogo_getMilisegundosTimer(const Dialogo_t *dialogo);
/* The further timers set so far (id, period), *num of them; indice below *num. */
VESTROL_API ubulong dialogo_getNumTimersDados(const Dialogo_t *dialogo);
VESTROL_API void dialogo_getTimerDado(const Dialogo_t *dialogo, ubulong indice, ubulong *id, ubulong *milisegundos);

/* Dialog attributes: placement and window state, window styles, live
 * attributes, title, icons, the centre panel, timers, the side help bar and
 * the ribbon title-bar hooks; and dialogs over older native windows.
 *
 * Every function takes a dialog (asserted). A change that needs the native
 * window waits in the record while the window does not exist, and the window
 * takes it when it is built; the styles below can only be set before. */

/* ---- Position, size and window state ---- */
/* Initial position; with a window, the window moves there. */
VESTROL_API void dialogo_setCoordenadas(Dialogo_t *dialogo, ublong x, ublong y);
VESTROL_API void dialogo_setDimensionesIniciales(Dialogo_t *dialogo, ublong ancho, ublong alto);
/* The initial position comes from *x and *y, and the final one is written
 * back into them when the dialog closes. */
VESTROL_API void dialogo_setCoordenadasIniciales_ObteniendolasAlFinalizar(Dialogo_t *dialogo, ublong *x, ublong *y);
/* The component's position and last given size; each pointer may be NULL. */
VESTROL_API void dialogo_getDimensiones(const Dialogo_t *dialogo, ublong *x, ublong *y, ubulong *ancho,
                                        ubulong *alto);
/* Opens maximised, unless an initial size was given. */
VESTROL_API void dialogo_abreMaximizado(Dialogo_t *dialogo);
VESTROL_API void dialogo_abreMinimizado(Dialogo_t *dialogo);
/* Records the state the native layer reports. */
VESTROL_API void dialogo_anotaMaximizado(Dialogo_t *dialogo, UBBOOL maximizado);
VESTROL_API UBBOOL dialogo_estaMaximizado(const Dialogo_t *dialogo);
VESTROL_API void dialogo_maximizaDialogo(Dialogo_t *dialogo);
/* A dialog with a real parent must be iconizable. */
VESTROL_API void dialogo_minimizaDialogo(Dialogo_t *dialogo);
VESTROL_API void dialogo_restauraDialogo(Dialogo_t *dialogo);
VESTROL_API void dialogo_restaura_en_coordenada_dada(Dialogo_t *dialogo, ublong x, ublong y, UBBOOL flag);
VESTROL_API void dialogo_setIconizable(Dialogo_t *dialogo, UBBOOL iconizable);
/* FALSO unless iconizable; then the window must exist. */
VESTROL_API UBBOOL dialogo_estaIconizado(Dialogo_t *dialogo);
/* Before the window exists only. CIERTO: normal and tooltip dialogs read the
 * saved placement again; FALSO: the initial size is forgotten. */
VESTROL_API void dialogo_setRedimensionable(Dialogo_t *dialogo, UBBOOL redimensionable);
VESTROL_API void dialogo_setPuedeSobrepasarTamanoMaximo(Dialogo_t *dialogo, UBBOOL valor);
VESTROL_API void dialogo_tamanyoMinimoIncluyeTitulo(Dialogo_t *dialogo, UBBOOL valor);

/* ---- Window styles (record only; the native layer reads them at build) ---- */
/* These three: before the window exists only. */
VESTROL_API void dialogo_setBarraTitulo(Dialogo_t *dialogo, UBBOOL con);
VESTROL_API void dialogo_setBarraTituloFina(Dialogo_t *dialogo);
VESTROL_API void dialogo_setConBordeFino(Dialogo_t *dialogo);
VESTROL_API void dialogo_sinBorde(Dialogo_t *dialogo);
VESTROL_API void dialogo_setSiempreVisible(Dialogo_t *dialogo, UBBOOL valor);
VESTROL_API void dialogo_setEscapeCancela(Dialogo_t *dialogo, UBBOOL valor);
/* Whether the Escape key asks to close the dialog, read by the native layer. */
VESTROL_API UBBOOL dialogo_getEscapeCancela(const Dialogo_t *dialogo);
VESTROL_API void dialogo_setPermiteCerrarConAspa(Dialogo_t *dialogo, UBBOOL valor);

/* ---- Applied at once when the window exists ---- */
/* Only a change made while the window exists takes effect (and is remembered). */
VESTROL_API void dialogo_set_allways_on_top(Dialogo_t *dialogo, UBBOOL valor);
/* 0: opaque. Opening applies a value set before. */
VESTROL_API void dialogo_set_transparencia(Dialogo_t *dialogo, ubulong valor);
VESTROL_API void dialogo_activaDialogo(Dialogo_t *dialogo);
VESTROL_API void dialogo_activaDialogoEx(Dialogo_t *dialogo, UBBOOL flag);
VESTROL_API void dialogo_flash_hasta_tomar_foco(Dialogo_t *dialogo);
/* Enables or disables the dialog's tree; a dummy dialog ignores it and is always active. */
VESTROL_API void dialogo_setActivo(Dialogo_t *dialogo, UBBOOL activo);
VESTROL_API UBBOOL dialogo_estaActivo(const Dialogo_t *dialogo);
VESTROL_API void dialogo_redibuja(Dialogo_t *dialogo);
/* The native layer's answer; FALSO without a window. */
VESTROL_API UBBOOL dialogo_procesa_mensaje(Dialogo_t *dialogo);
/* Opens a document with its associated program (the path is handed over as
 * one argument, never through a shell); FALSO when that could not start. */
VESTROL_API UBBOOL dialogo_abre_documento_con_programa_asociado_u(Dialogo_t *dialogo, const wchar_t *ruta);
VESTROL_API UBBOOL dialogo_abre_documento_con_programa_asociado(Dialogo_t *dialogo, const char *ruta);
/* Through the native table of IT_DIALOGO, without a dialog. */
VESTROL_API void dialogo_dibuja_ayuda_para_dialogos_antiguos(void *handle, UBBOOL a, UBBOOL b);

/* ---- Title, icons, menu, content ---- */
/* The title loses its access-key markers ("&&" stands for one "&") and gets
 * the country text as "%s  [%s]" when one is set. */
VESTROL_API void dialogo_setTitulo_u(Dialogo_t *dialogo, const wchar_t *titulo);
VESTROL_API void dialogo_setTitulo(Dialogo_t *dialogo, const char *titulo);
/* Process-wide country text of new titles; NULL or empty: none. */
VESTROL_API void dialogo_set_pais_corvel(const char *texto);
/* Takes the image reference over (NULL: no icons, and no application icon either). */
VESTROL_API void dialogo_setIcono(Dialogo_t *dialogo, Imagen_t *imagen);
/* The process-wide default icon (not owned). */
VESTROL_API void dialogo_set_icono_defecto(Imagen_t *imagen);
VESTROL_API Imagen_t *dialogo_get_icono_defecto(void);
VESTROL_API void dialogo_setMenu(Dialogo_t *dialogo, ArbolMenu_t *arbmenu);
VESTROL_API void *dialogo_get_menu_activo(const Dialogo_t *dialogo);
/* The panel fills the centre of the dialog. */
VESTROL_API void dialogo_setPanel(Dialogo_t *dialogo, Panel_t *panel);

/* ---- Timers: the main timer is id 1, further ones take ids from 2 ---- */
VESTROL_API void dialogo_setTimer(Dialogo_t *dialogo, ubulong milisegundos);
VESTROL_API void dialogo_detenTimer(Dialogo_t *dialogo);
VESTROL_API void dialogo_reanudaTimer(Dialogo_t *dialogo);
VESTROL_API ubulong dialogo_id_nuevo_timer(Dialogo_t *dialogo);
VESTROL_API void dialogo_reanuda_timer_dado(Dialogo_t *dialogo, ubulong id, ubulong milisegundos);
VESTROL_API void dialogo_deten_timer_dado(Dialogo_t *dialogo, ubulong id);
/* Entry points of the native layer for a tick. */
VESTROL_API void dialogo_procesaEventoTimer(Dialogo_t *dialogo);
VESTROL_API void dialogo_procesa_evento_timer_dado(Dialogo_t *dialogo, ubulong id);
/* The timer whose tick is being delivered; UB_ULONG_MAX outside a tick. */
VESTROL_API ubulong dialogo_get_id_timer_evento_actual(const Dialogo_t *dialogo);
VESTROL_API void dialogo_anadeReceptorTimer(Dialogo_t *dialogo, ReceptorAccion_t *rcp);
/* Takes the receiver out and hands it back (not destroyed). */
VESTROL_API void dialogo_quitaReceptorTimer(Dialogo_t *dialogo, ReceptorAccion_t *rcp);
VESTROL_API void dialogo_quitaReceptoresTimer(Dialogo_t *dialogo);

/* ---- Help ---- */
/* 0 never, 1 automatic, 2 always. */
VESTROL_API void dialogo_set_mostrar_barra_ayudas_lateral(Dialogo_t *dialogo, ubulong modo);
VESTROL_API void dialogo_set_en_vertical_barra_ayudas_lateral(Dialogo_t *dialogo, UBBOOL vertical);
VESTROL_API UBBOOL dialogo_es_sistema_operativo_debe_poner_barra_ayudas_lateral(void);
/* manual: a window receiver of EVTVENT_AYUDA; elementos: some component of
 * the tree has help of its own. Each may be NULL. */
VESTROL_API void dialogo_hay_ayuda(const Dialogo_t *dialogo, UBBOOL *manual, UBBOOL *elementos);
VESTROL_API void dialogo_notifica_manual(Dialogo_t *dialogo);
/* The window must exist. */
VESTROL_API void dialogo_notifica_ayuda(Dialogo_t *dialogo);
VESTROL_API ArbolMenu_t *dialogo_crea_boton_ayuda_interrogacion(void);
VESTROL_API void dialogo_capturaRaton(Dialogo_t *dialogo, UBBOOL capturaPorAyuda);
VESTROL_API UBBOOL dialogo_capturado(const Dialogo_t *dialogo);

/* ---- Ribbon title bar ---- */
VESTROL_API UBBOOL dialogo_con_aspecto_ribbon(const Dialogo_t *dialogo);
VESTROL_API UBBOOL dialogo_set_con_aspecto_anclable_en_dock(Dialogo_t *dialogo);
VESTROL_API void dialogo_set_no_mostrar_titulo_en_barra_titulo_ribbon(Dialogo_t *dialogo);
VESTROL_API void dialogo_append_panel_ribbon(Dialogo_t *dialogo, void *a, void *b, void *c);
VESTROL_API void dialogo_muestra_capa_ribbon(Dialogo_t *dialogo, ubulong capa);
VESTROL_API void dialogo_set_panel_comun_opcional_arriba_derecha_ribbon(Dialogo_t *dialogo, Panel_t *panel);
VESTROL_API void dialogo_set_panel_header_opcional_ribbon(Dialogo_t *dialogo, Panel_t *panel);
/* Each non-NULL callback is taken over into its empty place. */
VESTROL_API void dialogo_set_callback_gestion_movimiento_barra_titulo(Dialogo_t *dialogo, callback_t *moviendo,
                                                                      callback_t *soltado,
                                                                      callback_t *dobleClick);

/* ---- Dialogs over older native windows ---- */
/* A dummy dialog over the foreign window hwnd (required): modal, no
 * component; library dialogs may have it as parent. With _conProp their
 * placement is kept relative to the window's top-left corner. */
VESTROL_API Dialogo_t *dialogo_creaDialogoFicticio(void *hwnd);
VESTROL_API Dialogo_t *dialogo_creaDialogoFicticio_conProp(void *hwnd);
/* A dummy dialog without a foreign window. */
VESTROL_API Dialogo_t *dialogo_creaDialogoFicticioPrincipal(void);
VESTROL_API void dialogo_destruyeDialogoFicticio(Dialogo_t **dialogo);
/* Makes the dialog modal over a foreign window (hwndPadre, or the active
 * window when NULL): disabled while the dialog is open, enabled and activated
 * when it closes; funcion (may be NULL) hears CIERTO on opening and FALSO on
 * closing. */
VESTROL_API void dlgpanel_creaEnDialogoPanelUnInterfazConDialogosDeAntes(Dialogo_t *dialogo, void *hwndPadre,
                                                                        void (*funcion)(UBBOOL abriendo));
/* The dialog's window is the application's main window while it is open;
 * closing gives it back to the one that was main when the dialog opened. */
VESTROL_API void dlgpanel_gestiona_ventana_principal(Dialogo_t *dialogo);
/* The application's main window (the owner of error reports), NULL at first. */
VESTROL_API void *lastwin_win_GetWinMain(void);
VESTROL_API void lastwin_win_SetWinMain(void *ventana);

UB_END_C

#endif
