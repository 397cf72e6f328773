/* The property editor: a component of kind IT_EDITPROP, a sheet that shows
 * and edits the values of one row through a schema. The row is fixed at
 * creation, or follows the current row of a table editor or the selected row
 * of a list view: on every change the sheet builds a new edit row and hands
 * it to the native layer. Accepting writes the values back into the row's
 * datum. */
#ifndef VESTROL_EDITPROP_H
#define VESTROL_EDITPROP_H

#include <vestrol/vstbase.h>
#include <vestrol/edittabla.h>
#include <companions/dbprov.h>

UB_BEGIN_C

typedef struct EditProp EditProp;
typedef struct editpropimpl_t editpropimpl_t;

/* The native table: show the sheet folded or not; (not called); a new edit
 * row replaced the previous one (NULL when the sheet had none), which the
 * library frees after the call. */
VESTROL_API editpropimpl_t *editprop_creaImplementacion(void (*plegado)(EditProp *ep, ubulong plegado),
                                                        void (*reservado)(EditProp *ep),
                                                        void (*nueva_fila)(EditProp *ep, dbfila_t *anterior));

/* Exactly one of a fixed datoFila, opc_editTabla and opc_Lista. */
VESTROL_API Componente_t *editprop_nousar_creaComponente(const char *id, const char *tipoDatoFila, void *datoFila,
                                                         EditTabla *opc_editTabla, Lista_t *opc_Lista,
                                                         const dbesquema_t *dbesquema, ubulong datoCreacion1,
                                                         ubulong datoCreacion2, UBBOOL editable);
VESTROL_API EditProp *editprop_getEditProp(const Componente_t *comp);
VESTROL_API Componente_t *editprop_getComp(const EditProp *editprop);
/* The edit row shown (built on first need); the sheet keeps it. */
VESTROL_API dbfila_t *editprop_get_dbfila(EditProp *editprop);
VESTROL_API void *editprop_get_datoFila(const EditProp *editprop);
VESTROL_API void editprop_plegado(EditProp *editprop, ubulong plegado);

UB_END_C

#endif
