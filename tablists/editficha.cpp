/* The record editor: a form over a data provider, laid out and edited by the
 * native layer. */
#define VST_LUGAR "editficha (VESTROL.DLL)"
#include "core/vstassert.h"
#include "tablists/edittabla_int.h"

#include <vestrol/editficha.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtitsel.h>
#include <vestrol/listarcp.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_foco.h>

#include <companions/ubixspy.h>

// Keeps the record behind a form over a data provider and leaves presentation and acceptance to
// two native slots. Creation checks the row type, fills an EditFicha and ties it to a component;
// the slots are found later through that component, and calls to them are skipped while it has no
// native part. An editable form also registers i_acepta, which passes acceptance on to its slot.
// Double clicks and selection changes arrive through the notifica functions, which build an event,
// send it to the receivers held in the record and then destroy it.
struct editfichaimpl_t {
    void (*actualiza_presentacion)(EditFicha *ef);
    UBBOOL (*acepta_datos)(EditFicha *ef);
};

// comp must stay the first field: i_impl hands the record to i_editprop_getImpl, which reads the
// component pointer from its start. Provider, schema and datoFicha are not released by i_destruye;
// the receiver lists and the record are.
struct EditFicha {
    Componente_t *comp;
    dbprov_t *dbprov;
    const dbesquema_t *dbesquema;
    void *datoFicha;
    UBBOOL editable;
    // The row of the last double-click notice, stored even when it is UB_ULONG_MAX or nobody
    // listens.
    ubulong filaDobleClick;
    ubulong datoCreacion1, datoCreacion2;
    ubulong datoNativo1, datoNativo2;
    ListaReceptores_t *receptoresDobleClick;       /* of ReceptorSeleccion_t */
    ListaReceptores_t *receptoresFilaSeleccionada; /* of ReceptorAccion_t */
    // NULL means the form has no context menu; otherwise the function is called with
    // datoMenuContextual as its last argument.
    editficha_funcMenuContextual_t funcion_creaMenuContextual;
    void *datoMenuContextual;
};

// Gives NULL until the component has been created with an implementation, so callers test the
// result before they use a slot.
static const editfichaimpl_t *i_impl(const EditFicha *ef)
{
    return static_cast<const editfichaimpl_t *>(i_editprop_getImpl(ef));
}

// A null slot is accepted here and asserted where it is called.
editfichaimpl_t *editficha_creaImplementacion(void (*actualiza_presentacion)(EditFicha *ef),
                                              UBBOOL (*acepta_datos)(EditFicha *ef))
{
    editfichaimpl_t *impl = UBIXSPY_MALLOC(editfichaimpl_t);
    impl->actualiza_presentacion = actualiza_presentacion;
    impl->acepta_datos = acepta_datos;
    return impl;
}

static void i_inicializa(void *item)
{
    (void)item;
}

static void i_destruye(void **item)
{
    vst_assert_no_null(item);
    EditFicha *ef = static_cast<EditFicha *>(*item);
    vst_assert_no_null(ef);
    vst_assert_no_null(ef->dbesquema);
    // The lists destroy their receivers, so adding a receiver hands it over to the form.
    listarcp_destruyeListaReceptores(&ef->receptoresDobleClick, rcpitsel_destruye, ReceptorSeleccion_t);
    listarcp_destruyeListaReceptores(&ef->receptoresFilaSeleccionada, rcpaccion_destruye, ReceptorAccion_t);
    UBIXSPY_FREE(item, EditFicha);
}

static UBBOOL i_acepta(void *datos, Componente_t *comp, UBBOOL paraCerrar)
{
    (void)paraCerrar;
    EditFicha *ef = static_cast<EditFicha *>(datos);
    vst_assert(ef == editficha_getEditFicha(comp));
    const editfichaimpl_t *impl = i_impl(ef);
    // A read-only form, or one with no native part, refuses acceptance; otherwise the answer is
    // the one of the native slot.
    if (ef->editable == FALSO || impl == NULL)
        return FALSO;
    vst_assert_no_null(impl->acepta_datos);
    return impl->acepta_datos(ef);
}

Componente_t *editficha_nousar_creaFicha_conProveedor(const char *id, const char *tipoDatoFila, dbprov_t *dbprov,
                                                      void *datoFicha, ubulong datoCreacion1, ubulong datoCreacion2,
                                                      UBBOOL editable)
{
    vst_assert_no_null(dbprov);
    const dbesquema_t *dbesquema = dbprov_get_dbesquema(dbprov);
    dbesquema_comprueba_tipo(dbesquema, tipoDatoFila);
    // Zeroed memory leaves the receiver lists and the menu function null until something is set.
    EditFicha *ef = UBIXSPY_CALLOC(1, EditFicha);
    ef->dbprov = dbprov;
    ef->dbesquema = dbesquema;
    ef->datoFicha = datoFicha;
    ef->editable = editable;
    ef->datoCreacion1 = datoCreacion1;
    ef->datoCreacion2 = datoCreacion2;
    ef->datoNativo1 = UB_ULONG_MAX;
    ef->datoNativo2 = 40;
    // The fields are filled before this call, which is why i_inicializa has nothing to do. From
    // here on the component holds the record as its item and i_destruye releases it.
    ef->comp = comp_crea(IT_EDITFICHA, ef, L"", id, i_inicializa, i_destruye);
    comp_setTabStop(ef->comp, CIERTO);
    if (editable == CIERTO) {
        comp_setFuncionSePuedeFinalizar(ef->comp, i_edittabla_se_puede_finalizar, NULL);
        comp_nousar_setGestionDato(ef->comp, i_acepta, ef);
    }
    return ef->comp;
}

Componente_t *editficha_creaFicha_dinamica(const char *id, dbprov_t *dbprov, void *datoFicha, ubulong datoCreacion1,
                                           ubulong datoCreacion2, UBBOOL editable)
{
    // Checked here as well, because dbprov_tipoDatoFila uses the provider before the called
    // function can assert it.
    vst_assert_no_null(dbprov);
    return editficha_nousar_creaFicha_conProveedor(id, dbprov_tipoDatoFila(dbprov), dbprov, datoFicha,
                                                   datoCreacion1, datoCreacion2, editable);
}

EditFicha *editficha_getEditFicha(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    // item is an untyped pointer, so the tag has to show that it is an EditFicha before the cast.
    vst_assert(comp->tipo == IT_EDITFICHA);
    return static_cast<EditFicha *>(comp->item);
}

Componente_t *editficha_getComp(const EditFicha *editFicha)
{
    vst_assert_no_null(editFicha);
    return editFicha->comp;
}

const dbesquema_t *editficha_dbesquema(const EditFicha *editFicha)
{
    vst_assert_no_null(editFicha);
    return editFicha->dbesquema;
}

void *editficha_getDatoFicha(const EditFicha *editFicha)
{
    vst_assert_no_null(editFicha);
    return editFicha->datoFicha;
}

ubulong editficha_filaDobleClick(const EditFicha *editFicha)
{
    vst_assert_no_null(editFicha);
    return editFicha->filaDobleClick;
}

void editficha_cambia_presentacion(EditFicha *editFicha, UBBOOL a, UBBOOL b)
{
    (void)a;
    (void)b;
    vst_assert_no_null(editFicha);
    const editfichaimpl_t *impl = i_impl(editFicha);
    // The flags play no part: a call refreshes the native part if there is one and otherwise does
    // nothing.
    if (impl == NULL)
        return;
    vst_assert_no_null(impl->actualiza_presentacion);
    impl->actualiza_presentacion(editFicha);
}

void editficha_nousar_setMenuContextual(EditFicha *editFicha, editficha_funcMenuContextual_t funcion, void *dato)
{
    vst_assert_no_null(editFicha);
    editFicha->funcion_creaMenuContextual = funcion;
    editFicha->datoMenuContextual = dato;
}

void editficha_menu_contextual_celda(EditFicha *editFicha, ublong x, ublong y, ubulong fila)
{
    vst_assert_no_null(editFicha);
    if (editFicha->funcion_creaMenuContextual == NULL)
        return;
    ArbolMenu_t *menu = editFicha->funcion_creaMenuContextual(editFicha, fila, editFicha->datoMenuContextual);
    if (menu == NULL)
        return;
    // The launcher takes the menu over and destroys it, hence the address. A function that returns
    // NULL shows no menu for that row.
    i_edittabla_lanza_menu_contextual(editFicha->comp, &menu, x, y);
}

void editficha_anadeReceptorDobleClick(EditFicha *editFicha, ReceptorSeleccion_t *receptor)
{
    vst_assert_no_null(editFicha);
    listarcp_anadeReceptor(&editFicha->receptoresDobleClick, receptor, ReceptorSeleccion_t);
}

void editficha_anadeReceptorDeFilaSeleccionada(EditFicha *editFicha, ReceptorAccion_t *receptor)
{
    vst_assert_no_null(editFicha);
    listarcp_anadeReceptor(&editFicha->receptoresFilaSeleccionada, receptor, ReceptorAccion_t);
}

UBBOOL editficha_notificaDobleClick(EditFicha *editFicha, ubulong fila, UBBOOL porCodigo)
{
    vst_assert_no_null(editFicha);
    // Stored before the early return and before the event, so a receiver that calls
    // editficha_filaDobleClick finds the row just clicked.
    editFicha->filaDobleClick = fila;
    if (fila == UB_ULONG_MAX || listarcp_hayReceptores2(editFicha->receptoresDobleClick) == FALSO)
        return FALSO;
    // One row serves as both ends, with column 0: row 4 goes out as 4, 0 to 4, 0.
    EventoItSel_t *evt = evtitsel_crea(editFicha->comp, fila, 0, fila, 0, ITSEL_SELECCIONADO, 0, porCodigo);
    // Starts as not handled; the send gets its address and can change the answer given to the
    // caller.
    UBBOOL atendido = FALSO;
    listarcp_enviaEvento(editFicha->comp, editFicha->receptoresDobleClick, evt, rcpitsel_lanza, &atendido,
                         ReceptorSeleccion_t, EventoItSel_t);
    evtitsel_destruye(&evt);
    return atendido;
}

void editficha_notificaCambioSeleccion(EditFicha *editFicha, ubulong fila, UBBOOL porCodigo)
{
    (void)fila;
    vst_assert_no_null(editFicha);
    if (listarcp_hayReceptores2(editFicha->receptoresFilaSeleccionada) == FALSO)
        return;
    // The event carries the component and the origin flag, but not the row.
    EventoAccion_t *evt = evtaccion_crea(editFicha->comp, porCodigo);
    listarcp_enviaEvento(editFicha->comp, editFicha->receptoresFilaSeleccionada, evt, rcpaccion_lanza, NULL,
                         ReceptorAccion_t, EventoAccion_t);
    evtaccion_destruye(&evt);
}
