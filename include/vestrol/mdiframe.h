/* Multiple-document frame: a component of kind IT_MDIFRAME whose children are
 * the components of child dialogs (DIALOGO_TIPO_MDI). The frame keeps which
 * child is active, builds the window menu and the three buttons of a
 * maximized child, and keeps them in step with the children; arranging and
 * activating the real windows is the native layer's, through the frame's
 * table of twelve operations.
 *
 * Calling order: mdiframe_crea, then mdiframe_crea_componente (the
 * component lives in the application's dialog and goes with its tree; the
 * record stays until mdiframe_destruye). mdiframe_crea_menu_de_ventanas must
 * have been called before the window list is refreshed in any way. */
#ifndef VESTROL_MDIFRAME_H
#define VESTROL_MDIFRAME_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>
#include <companions/callback.h>

UB_BEGIN_C

typedef struct MdiFrame_t MdiFrame_t;
typedef struct mdiframeimpl_t mdiframeimpl_t;

/* The native table's operations, in slot order. */
typedef void (*mdiframe_func_t)(MdiFrame_t *mdiFrame);
typedef UBBOOL (*mdiframe_func_pregunta_t)(MdiFrame_t *mdiFrame);
typedef void (*mdiframe_func_activa_indice_t)(MdiFrame_t *mdiFrame, ubulong indice);

/* The view functions the frame calls for the user's requests. */
typedef void (*mdiframe_func_abrir_nueva_t)(Dialogo_t *dialogo, void *dato_vista);
typedef void (*mdiframe_func_cerrar_t)(Dialogo_t *dlg_padre, Dialogo_t *ventana, void *dato_vista);
typedef void (*mdiframe_func_renombrar_t)(Dialogo_t *dialogo, void *dato_vista);
/* orden[i] is the new index of the child that stood at index i; the frame
 * frees the array when the function returns. */
typedef void (*mdiframe_func_nuevo_orden_t)(void *dato_vista, const ArrULong *orden);

VESTROL_API MdiFrame_t *mdiframe_crea(void);
/* Creates the frame's component with the given id in dlg_padre (set once). */
VESTROL_API Componente_t *mdiframe_crea_componente(MdiFrame_t *mdiFrame, const char *id, Dialogo_t *dlg_padre);
/* Releases the record with the buttons menu it owns; the component and the
 * window menu are not touched. Clears the caller's pointer. */
VESTROL_API void mdiframe_destruye(MdiFrame_t **mdiFrame);

VESTROL_API mdiframeimpl_t *mdiframe_creaImpl(mdiframe_func_t cascada, mdiframe_func_t mosaico_vertical,
                                              mdiframe_func_t mosaico_horizontal, mdiframe_func_t siguiente,
                                              mdiframe_func_t anterior, mdiframe_func_t organiza_iconos,
                                              mdiframe_func_pregunta_t esta_maximizada,
                                              mdiframe_func_pregunta_t esta_minimizada,
                                              mdiframe_func_t minimiza, mdiframe_func_t maximiza,
                                              mdiframe_func_t restaura, mdiframe_func_activa_indice_t activa);

VESTROL_API MdiFrame_t *mdiframe_getMdiFrame(const Componente_t *comp);
VESTROL_API Componente_t *mdiframe_getComp(const MdiFrame_t *mdiFrame);
VESTROL_API Dialogo_t *mdiframe_get_dlg_padre(const MdiFrame_t *mdiFrame);
VESTROL_API Dialogo_t *mdiframe_get_ventana_activa(const MdiFrame_t *mdiFrame);

/* Appends the child dialog's component as the frame's last child; the window
 * menu changes only with mdiframe_actualiza_menu_botones_ventanas_abiertas. */
VESTROL_API void mdiframe_anade_ventana(MdiFrame_t *mdiFrame, Dialogo_t *ventana);

/* Reports of the native layer and requests of the application. An
 * activation or deactivation sends an action event with the code to the
 * frame's component; an activation asked from inside such an event is
 * ignored. */
VESTROL_API void mdiframe_activa_ventana(MdiFrame_t *mdiFrame, Dialogo_t *ventana, unsigned short codigo);
VESTROL_API void mdiframe_desactiva_ventana_actual(MdiFrame_t *mdiFrame, unsigned short codigo);
VESTROL_API void mdiframe_selecciona_ventana_activa(MdiFrame_t *mdiFrame, Dialogo_t *ventana);
VESTROL_API void mdiframe_notifica_ventana_cerrada(MdiFrame_t *mdiFrame, Dialogo_t *ventana);
VESTROL_API void mdiframe_notifica_se_quiere_cerrar_ventana(MdiFrame_t *mdiFrame, Dialogo_t *ventana_a_cerrar);
VESTROL_API void mdiframe_notifica_cambio_estado_mdi(MdiFrame_t *mdiFrame);

VESTROL_API void mdiframe_actualiza_menu_botones_ventanas_abiertas(MdiFrame_t *mdiFrame);
/* Built on the first call; the same node afterwards. The window menu belongs
 * to the menu tree it is put in; the buttons menu to the frame. */
VESTROL_API ArbolMenu_t *mdiframe_crea_menu_de_ventanas(MdiFrame_t *mdiFrame);
VESTROL_API ArbolMenu_t *mdiframe_botones_mdi_maximizado(MdiFrame_t *mdiFrame);

/* New images of the minimize, restore and close glyphs. */
VESTROL_API Imagen_t *mdiframe_dame_imagen_minimizar(void);
VESTROL_API Imagen_t *mdiframe_dame_imagen_restaurar(void);
VESTROL_API Imagen_t *mdiframe_dame_imagen_cerrar(void);

VESTROL_API void mdiframe_mosaico_vertical(MdiFrame_t *mdiFrame);
VESTROL_API void mdiframe_ventana_anterior(MdiFrame_t *mdiFrame);
VESTROL_API void mdiframe_ventana_siguiente(MdiFrame_t *mdiFrame);

/* Stores the datum and the four view functions (any may be NULL), replacing earlier ones. */
VESTROL_API void mdiframe_nousar_funcionNotificaVista(MdiFrame_t *mdiFrame, void *dato_vista,
                                                      mdiframe_func_abrir_nueva_t func_abrir_nueva,
                                                      mdiframe_func_cerrar_t func_cerrar,
                                                      mdiframe_func_renombrar_t func_renombrar,
                                                      mdiframe_func_nuevo_orden_t func_nuevo_orden);
/* Takes the callback over (UBBOOL (*)(void *bloque)); it can be set once. */
VESTROL_API void mdiframe_set_callback_se_puede_cambiar_a_otra_ventana(MdiFrame_t *mdiFrame, callback_t **callback);
VESTROL_API UBBOOL mdiframe_se_puede_cambiar_a_otra_ventana(const MdiFrame_t *mdiFrame);

UB_END_C

#endif
