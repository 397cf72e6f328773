/* A list (or any component with a selection or actions) beside the edit
 * panel of its selected item.
 *
 * The application's factory makes the edit panel for an item or for the
 * component; it is called once per change of the item shown. On a change of
 * selection the panel shown is first validated and accepted: when refused,
 * the change is vetoed and the old row stays selected (alone, when several
 * were), with the user's input still in the panel. A change to another cell
 * of the same row neither validates nor rebuilds the panel. Deleting the
 * item shows an empty area. With OK/Cancel buttons the edits are applied to
 * the item or dropped explicitly (both disabled while nothing is selected);
 * without them every change in the panel is written into the item at once.
 * A panel too large for the screen is shown inside a scrolling panel. */
#ifndef VESTROL_LISTAPAN_H
#define VESTROL_LISTAPAN_H

#include <vestrol/vstbase.h>
#include <companions/callback.h>

UB_BEGIN_C

#define LISTAPAN_LISTA 0u
#define LISTAPAN_LISTA_CALLBACK 1u
#define LISTAPAN_LISTA_1_EXTRA 2u
#define LISTAPAN_COMPONENTE_1_EXTRA 3u
#define LISTAPAN_COMPONENTE_CALLBACK 4u
#define LISTAPAN_COMPONENTE_SELECCION_CALLBACK 5u

typedef struct listapan_t listapan_t;
typedef void listapan_item_t;

typedef Panel_t *(*listapan_func_panel_t)(listapan_item_t *item);
typedef Panel_t *(*listapan_func_panel_con_1_extra_t)(listapan_item_t *item, void *extra);
typedef Panel_t *(*listapan_func_panel_componente_con_1_extra_t)(Componente_t *componente, void *extra);
/* Whether the panel shown must be replaced on a selection change. */
typedef UBBOOL (*listapan_func_hay_que_cambiar_panel_t)(Componente_t *componente, void *extra);

/* The item of the list's selected row (NULL when none); tipo is checked
 * against the list's item type name. */
VESTROL_API listapan_item_t *listapan_item_seleccionado_en_lista(Componente_t *componente, const char *tipo);

/* Each returns the panel to place beside the component. receptor (or NULL)
 * runs after OK; without buttons it is destroyed at once. The callbacks
 * handed by address make the panel: Panel_t *f(void *bloque, void *item) for
 * the list, Panel_t *f(void *bloque, Componente_t *componente) for a
 * component; they are taken over (*callback_panel cleared). */
VESTROL_API Panel_t *listapan_nousar_crea_para_lista(Lista_t *lista, const char *tipo, listapan_func_panel_t func_panel,
                                                     ReceptorAccion_t *receptor, UBBOOL conBotones);
VESTROL_API Panel_t *listapan_nousar_crea_para_lista_con_callback(Lista_t *lista, const char *tipo,
                                                                  callback_t **callback_panel,
                                                                  ReceptorAccion_t *receptor, UBBOOL conBotones);
VESTROL_API Panel_t *listapan_nousar_crea_para_lista_con_1_extra(Lista_t *lista, const char *tipo,
                                                                 listapan_func_panel_con_1_extra_t func_panel_con_1_extra,
                                                                 void *extra, ReceptorAccion_t *receptor,
                                                                 UBBOOL conBotones);
/* func_hay_que_cambiar_panel (or NULL); panelBotones (or NULL) receives the
 * buttons; the tooltips may be NULL; callbackRehacer (or NULL) receives a new
 * callback of the caller's that rebuilds the edit panel from the item, as
 * Cancel does (it does nothing once the component is gone). */
VESTROL_API Panel_t *listapan_nousar_crea_para_componente_con_1_extra(
        Componente_t *componente, listapan_func_panel_componente_con_1_extra_t func_panel_componente_con_1_extra,
        listapan_func_hay_que_cambiar_panel_t func_hay_que_cambiar_panel, void *extra, ReceptorAccion_t *receptor,
        UBBOOL conBotones, UBBOOL botones_sin_separacion, Panel_t *panelBotones, const wchar_t *tooltipOk,
        const wchar_t *tooltipCancelar, callback_t **callbackRehacer);
/* The panel follows the component's actions (and is first built when the
 * component is first shown). */
VESTROL_API Panel_t *listapan_nousar_crea_para_componente_con_callback(Componente_t *componente,
                                                                       callback_t **callback_panel,
                                                                       UBBOOL conBotones);
/* The panel follows the component's item selection. */
VESTROL_API Panel_t *listapan_nousar_crea_para_componente_seleccion_callback(Componente_t *componente,
                                                                             callback_t **callback_panel,
                                                                             UBBOOL conBotones);

UB_END_C

#endif
