/* The record editor: a component of kind IT_EDITFICHA, a form over a data
 * provider whose fields the native layer lays out from the provider's
 * schema and edits. The library keeps the record, forwards the refresh and
 * the taking-over of the edited data to the native layer, and shows the
 * application's context menu. */
#ifndef VESTROL_EDITFICHA_H
#define VESTROL_EDITFICHA_H

#include <vestrol/vstbase.h>
#include <companions/dbprov.h>

UB_BEGIN_C

typedef struct EditFicha EditFicha;
typedef struct editfichaimpl_t editfichaimpl_t;

/* The application's context menu: (form, row, datum). */
typedef ArbolMenu_t *(*editficha_funcMenuContextual_t)(EditFicha *editFicha, ubulong fila, void *dato);

/* The native table: refresh the form, and take the edited data over
 * (CIERTO when something changed). */
VESTROL_API editfichaimpl_t *editficha_creaImplementacion(void (*actualiza_presentacion)(EditFicha *ef),
                                                          UBBOOL (*acepta_datos)(EditFicha *ef));

VESTROL_API Componente_t *editficha_nousar_creaFicha_conProveedor(const char *id, const char *tipoDatoFila,
                                                                  dbprov_t *dbprov, void *datoFicha,
                                                                  ubulong datoCreacion1, ubulong datoCreacion2,
                                                                  UBBOOL editable);
VESTROL_API Componente_t *editficha_creaFicha_dinamica(const char *id, dbprov_t *dbprov, void *datoFicha,
                                                       ubulong datoCreacion1, ubulong datoCreacion2,
                                                       UBBOOL editable);

VESTROL_API EditFicha *editficha_getEditFicha(const Componente_t *comp);
VESTROL_API Componente_t *editficha_getComp(const EditFicha *editFicha);
VESTROL_API const dbesquema_t *editficha_dbesquema(const EditFicha *editFicha);
VESTROL_API void *editficha_getDatoFicha(const EditFicha *editFicha);
/* The row of the last double click (0 before the first). */
VESTROL_API ubulong editficha_filaDobleClick(const EditFicha *editFicha);

/* Asks the native layer to refresh; both flags are ignored. */
VESTROL_API void editficha_cambia_presentacion(EditFicha *editFicha, UBBOOL a, UBBOOL b);
VESTROL_API void editficha_nousar_setMenuContextual(EditFicha *editFicha, editficha_funcMenuContextual_t funcion,
                                                    void *dato);
/* Called by the native layer: the application's menu at the screen point. */
VESTROL_API void editficha_menu_contextual_celda(EditFicha *editFicha, ublong x, ublong y, ubulong fila);

/* The form's double clicks and selection changes are served to these
 * receivers (item-selection and action receivers). */
VESTROL_API void editficha_anadeReceptorDobleClick(EditFicha *editFicha, ReceptorSeleccion_t *receptor);
VESTROL_API void editficha_anadeReceptorDeFilaSeleccionada(EditFicha *editFicha, ReceptorAccion_t *receptor);
/* Answers whether a receiver handled the double click. */
VESTROL_API UBBOOL editficha_notificaDobleClick(EditFicha *editFicha, ubulong fila, UBBOOL porCodigo);
VESTROL_API void editficha_notificaCambioSeleccion(EditFicha *editFicha, ubulong fila, UBBOOL porCodigo);

UB_END_C

#endif
