/* The property editor: a sheet over one row, fixed or following the current
 * row of a table editor or the selected row of a list view.
 *
 * The row followed is the one on the screen: a table's current display row
 * is read once (display order), never mapped to the provider and back. The
 * sheet takes its receiver out of the table or list when it is destroyed
 * first, so the receiver never names a freed sheet. */
#define VST_LUGAR "editprop (VESTROL.DLL)"
#include "core/vstassert.h"
#include "core/vestrol_int.h"
#include "lists/lista_int.h"
#include "tablists/edittabla_int.h"

#include <vestrol/editprop.h>
#include <vestrol/lista.h>
#include <vestrol/listarcp.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_foco.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

// Shows one row as a property sheet, either a fixed datum or the current row of a table editor or
// list view. A following sheet puts a receiver in the followed component; on a selection change
// i_sigue_fila fetches the new datum, builds a dbfila from it and shows the old one to the native
// slot before destroying it. If no row has been built yet, editprop_get_dbfila builds it on
// demand. The followed component may go first, so it is tested for life before its rows are read
// or its receiver is removed. Acceptance goes to the schema and not to a native slot.
struct editpropimpl_t {
    void (*plegado)(EditProp *ep, ubulong plegado);
    void (*reservado)(EditProp *ep);
    void (*nueva_fila)(EditProp *ep, dbfila_t *anterior);
};

// comp must stay the first field, because i_editprop_getImpl reads it from the start of the
// record. At most one of opc_editTabla and opc_Lista is set. The sheet owns dbfila and destroys
// it; datoFila is not released here.
struct EditProp {
    Componente_t *comp;
    const dbesquema_t *dbesquema;
    void *datoFila;
    EditTabla *opc_editTabla;
    Lista_t *opc_Lista;
    dbfila_t *dbfila;
    UBBOOL editable;
    ubulong plegado;
    ubulong datoNativo0;
    ubulong datoCreacion1, datoCreacion2;
    ubulong datoNativo1, datoNativo2;
    /* The followed component and the receiver the sheet put in it. */
    Componente_t *compSeguido;
    ReceptorAccion_t *receptor;
};

namespace {

const editpropimpl_t *i_impl(const EditProp *ep)
{
    return static_cast<const editpropimpl_t *>(i_editprop_getImpl(ep));
}

bool i_seguido_vivo(const EditProp *ep)
{
    // The table or list pointer must not be followed before this test passes, since the component
    // behind it may already be gone.
    return ep->compSeguido != NULL && vestrol_esta_vivo(ep->compSeguido) == CIERTO;
}

/* The datum of the followed component's current row, or NULL. */
void *i_dato_actual(EditProp *ep)
{
    if (!i_seguido_vivo(ep))
        return NULL;
    if (ep->opc_Lista != NULL) {
        ubulong indice = lista_getIndiceSeleccionado(ep->opc_Lista);
        // An empty list or an index past the last row gives no datum; with 3 rows, 0 to 2 pass.
        if (lista_getNumFilas(ep->opc_Lista) == 0 || indice >= lista_getNumFilas(ep->opc_Lista))
            return NULL;
        return lista_filaObtener2(ep->opc_Lista, indice, dbesquema_tipoDatoFila(ep->dbesquema));
    }
    if (ep->opc_editTabla != NULL) {
        EditTabla *et = ep->opc_editTabla;
        ubulong n = edittabla_numero_filas(et);
        if (n == 0)
            return NULL;
        // An unset current row is taken as row 0, the same default as in
        // edittabla_indice_fila_actual. With 5 rows, unset gives 0, 4 is the last row and 5 gives
        // NULL.
        ubulong fila = et->filaActual == UB_ULONG_MAX ? 0 : et->filaActual;
        if (fila >= n)
            return NULL;
        // The getter maps display to provider itself, so mapping beforehand would do it twice: if
        // provider row 2 is shown at the top, passing 2 would fetch the row shown third.
        return edittabla_get_datoFila_lista(et, fila);
    }
    return NULL;
}

void i_sigue_fila(EventoAccion_t *evt, void *bloque)
{
    (void)evt;
    EditProp *ep = *static_cast<EditProp **>(bloque);
    vst_assert_no_null(ep);
    const editpropimpl_t *impl = i_impl(ep);
    if (impl == NULL)
        return;
    // The old row must outlive the call to nueva_fila, which receives it while the sheet already
    // holds the new one.
    dbfila_t *anterior = ep->dbfila;
    ep->datoFila = i_dato_actual(ep);
    // Called for a NULL datum too, so a followed component without a current row still leads to a
    // call of the schema and a notice to the slot.
    ep->dbfila = dbesquema_nousar_crea_fila(ep->dbesquema, ep->datoFila);
    ep->plegado = 1;
    vst_assert_no_null(impl->nueva_fila);
    impl->nueva_fila(ep, anterior);
    if (anterior != NULL)
        dbfila_destruye(&anterior);
}

// Gives the address of the list field because the removal works on the list by address. It reads
// the followed record, so i_seguido_vivo has to hold first.
ListaReceptores_t **i_lista_receptores(EditProp *ep)
{
    if (ep->opc_Lista != NULL)
        return &ep->opc_Lista->receptoresFilaSeleccionada;
    vst_assert_no_null(ep->opc_editTabla);
    return &ep->opc_editTabla->receptoresFilaSeleccionada;
}

void i_invariante(const EditProp *ep)
{
    // A sheet that follows nothing must have its row from creation on; a following one may still
    // lack it until it is asked for.
    if (ep->opc_editTabla == NULL && ep->opc_Lista == NULL) {
        vst_assert_no_null(ep->dbesquema);
        vst_assert_no_null(ep->dbfila);
    }
}

void i_inicializa(void *item)
{
    (void)item;
}

void i_destruye(void **item)
{
    vst_assert_no_null(item);
    EditProp *ep = static_cast<EditProp *>(*item);
    vst_assert_no_null(ep);
    i_invariante(ep);
    // Once out of the list the receiver has no other owner, so it is destroyed at once. With the
    // followed component gone, the list can no longer be reached and the receiver is left alone.
    if (ep->receptor != NULL && i_seguido_vivo(ep)) {
        ListaReceptores_t **lista = i_lista_receptores(ep);
        listarcp_quitaReceptor(lista, ep->receptor, ReceptorAccion_t);
        rcpaccion_destruye(&ep->receptor);
    }
    if (ep->dbfila != NULL)
        dbfila_destruye(&ep->dbfila);
    UBIXSPY_FREE(item, EditProp);
}

UBBOOL i_acepta(void *datos, Componente_t *comp, UBBOOL paraCerrar)
{
    (void)paraCerrar;
    EditProp *ep = static_cast<EditProp *>(datos);
    vst_assert_no_null(ep);
    vst_assert(ep == editprop_getEditProp(comp));
    vst_assert_no_null(ep->dbesquema);
    // Taken before editprop_get_dbfila, which creates a missing row; tested afterwards it could
    // not tell the two cases apart. It is 1 when the row is first built for this acceptance.
    ubulong x = ep->dbfila != NULL ? 0 : 1;
    dbfila_t *fila = editprop_get_dbfila(ep);
    return dbesquema_acepta_datos_fila(ep->dbesquema, fila, x);
}

} // namespace

editpropimpl_t *editprop_creaImplementacion(void (*plegado)(EditProp *ep, ubulong plegado),
                                            void (*reservado)(EditProp *ep),
                                            void (*nueva_fila)(EditProp *ep, dbfila_t *anterior))
{
    editpropimpl_t *impl = UBIXSPY_MALLOC(editpropimpl_t);
    impl->plegado = plegado;
    impl->reservado = reservado;
    impl->nueva_fila = nueva_fila;
    return impl;
}

Componente_t *editprop_nousar_creaComponente(const char *id, const char *tipoDatoFila, void *datoFila,
                                             EditTabla *opc_editTabla, Lista_t *opc_Lista,
                                             const dbesquema_t *dbesquema, ubulong datoCreacion1,
                                             ubulong datoCreacion2, UBBOOL editable)
{
    vst_assert_no_null(id);
    vst_assert_no_null(dbesquema);
    // A given datum excludes the other two sources. Without one the table is looked at first, and
    // a list is required if there is no table.
    if (datoFila != NULL) {
        vst_assert(opc_editTabla == NULL);
        vst_assert(opc_Lista == NULL);
    } else if (opc_editTabla != NULL) {
        const char *tipoDatoFila_EditTabla = dbesquema_tipoDatoFila(edittabla_dbesquema(opc_editTabla));
        // The row types are compared as text, so the sheet must name the same type as the table it
        // follows.
        vst_assert(cad_cadenas_iguales(tipoDatoFila, tipoDatoFila_EditTabla) == CIERTO);
    } else
        vst_assert_no_null(opc_Lista);
    dbesquema_comprueba_tipo(dbesquema, tipoDatoFila);
    EditProp *ep = UBIXSPY_CALLOC(1, EditProp);
    ep->dbesquema = dbesquema;
    ep->datoFila = datoFila;
    ep->opc_editTabla = datoFila == NULL ? opc_editTabla : NULL;
    // If both a table and a list are given the table wins and the list is dropped. Later code
    // tests opc_Lista first and would otherwise follow the wrong one.
    ep->opc_Lista = datoFila == NULL && opc_editTabla == NULL ? opc_Lista : NULL;
    if (datoFila != NULL)
        ep->dbfila = dbesquema_nousar_crea_fila(dbesquema, datoFila);
    ep->editable = editable;
    ep->plegado = 1;
    ep->datoNativo0 = UB_ULONG_MAX;
    ep->datoCreacion1 = datoCreacion1;
    ep->datoCreacion2 = datoCreacion2;
    ep->datoNativo1 = UB_ULONG_MAX;
    ep->datoNativo2 = 20;
    ep->comp = comp_crea(IT_EDITPROP, ep, L"", id, i_inicializa, i_destruye);
    comp_setTabStop(ep->comp, CIERTO);
    if (editable == CIERTO) {
        comp_setFuncionSePuedeFinalizar(ep->comp, i_edittabla_se_puede_finalizar, NULL);
        comp_nousar_setGestionDato(ep->comp, i_acepta, ep);
    }
    if (ep->opc_editTabla != NULL || ep->opc_Lista != NULL) {
        // The callback gets this cell holding the sheet's address, not the sheet itself;
        // i_sigue_fila undoes the extra level.
        EditProp **bloque = UBIXSPY_MALLOC(EditProp *);
        *bloque = ep;
        ep->receptor = rcpaccion_creaConDato(i_sigue_fila, bloque);
        if (ep->opc_editTabla != NULL) {
            // Stored now because the component pointer can't be read from the table once that has
            // been freed.
            ep->compSeguido = edittabla_getComp(ep->opc_editTabla);
            edittabla_anadeReceptorDeFilaSeleccionada(ep->opc_editTabla, ep->receptor);
        } else {
            ep->compSeguido = ep->opc_Lista->comp;
            lista_anadeReceptorDeFilaSeleccionada(ep->opc_Lista, ep->receptor);
        }
    }
    i_invariante(ep);
    return ep->comp;
}

EditProp *editprop_getEditProp(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert(comp->tipo == IT_EDITPROP);
    return static_cast<EditProp *>(comp->item);
}

Componente_t *editprop_getComp(const EditProp *editprop)
{
    vst_assert_no_null(editprop);
    return editprop->comp;
}

dbfila_t *editprop_get_dbfila(EditProp *editprop)
{
    vst_assert_no_null(editprop);
    // A row already held is returned without asking the followed component again; i_sigue_fila
    // replaces it. It stays the sheet's, so callers must not destroy it.
    if (editprop->dbfila != NULL)
        return editprop->dbfila;
    editprop->datoFila = i_dato_actual(editprop);
    editprop->dbfila = dbesquema_nousar_crea_fila(editprop->dbesquema, editprop->datoFila);
    return editprop->dbfila;
}

void *editprop_get_datoFila(const EditProp *editprop)
{
    vst_assert_no_null(editprop);
    // Fetches nothing, so a following sheet gives NULL here until its row has been built.
    return editprop->datoFila;
}

void editprop_plegado(EditProp *editprop, ubulong plegado)
{
    vst_assert_no_null(editprop);
    // Stored before the native test, so the value is kept when there is no native part yet.
    editprop->plegado = plegado;
    const editpropimpl_t *impl = i_impl(editprop);
    if (impl == NULL)
        return;
    vst_assert_no_null(impl->plegado);
    impl->plegado(editprop, plegado);
}
