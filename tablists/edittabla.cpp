/* The table editor: its record and component, settings, rows and cells,
 * selection, trees, icons and the native layer's notices. The context menus
 * are in edittabla_menus.cpp. */
#define VST_LUGAR "edittabla (VESTROL.DLL)"
#include "core/vstassert.h"
#include "tablists/edittabla_int.h"

#include <vestrol/compimpl.h>
#include <vestrol/dialogo.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtitsel.h>
#include <vestrol/listarcp.h>
#include <vestrol/mnucontex.h>
#include <vestrol/arbmenu.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_foco.h>

#include <companions/ubixspy.h>

#include <algorithm>
#include <vector>

/* ---- Shared by the editors ---- */

const void *i_editprop_getImpl(const void *registro)
{
    vst_assert_no_null(registro);
    // The argument is read as the address of a component pointer, so a record passed here must
    // have its component as first field.
    const Componente_t *comp = *static_cast<Componente_t *const *>(registro);
    // Three stages give NULL: the record is not tied to a component yet, the component is not
    // created, or it has no implementation. Callers take NULL as no native part, and settings made
    // that early simply stay in the record.
    if (comp == NULL || comp->creado == FALSO || comp->impl == NULL)
        return NULL;
    return compimpl_getDatos(comp->impl);
}

const edittabla_funcs_t *i_edittabla_impl(const EditTabla *editTabla)
{
    const edittablaimpl_t *impl = static_cast<const edittablaimpl_t *>(i_editprop_getImpl(editTabla));
    // The result points into the implementation and is valid no longer than it.
    return impl != NULL ? &impl->funcs : NULL;
}

// Registered by the three editors when they are editable; it puts no condition of its own on
// closing.
UBBOOL i_edittabla_se_puede_finalizar(void *datos)
{
    (void)datos;
    return CIERTO;
}

void i_edittabla_lanza_menu_contextual(Componente_t *comp, ArbolMenu_t **menu, ublong x, ublong y)
{
    // The menu is taken over: it has to live until the launch call returns and is destroyed right
    // after. Callers pass the address of their pointer and must not use the menu again.
    vst_assert_no_null(menu);
    vst_assert_no_null(*menu);
    Componente_t *raiz = comp_getComponenteRaiz(comp);
    // The tag is tested before dialogo_getDialogo is called; a root of another kind sends NULL as
    // the dialog.
    Dialogo_t *dialogo = raiz->tipo == IT_DIALOGO ? dialogo_getDialogo(raiz) : NULL;
    mnucontex_lanza_menu_contextual(*menu, x, y, dialogo);
    arbmenu_destruye(menu);
}

/* Calls a slot when the native part exists. */
#define i_NATIVO(et, slot, ...)                                                  \
    do {                                                                         \
        const edittabla_funcs_t *f_ = i_edittabla_impl(et);                      \
        if (f_ != NULL) {                                                        \
            if (f_->slot == NULL)                                                \
                error_interno("(impl->" #slot ") != NULL", VST_LUGAR, __LINE__, 0); \
            f_->slot((et), ##__VA_ARGS__);                                       \
        }                                                                        \
    } while (0)

// For functions that must give an answer or do other work when the native part is missing, where
// i_NATIVO would just do nothing.
static const edittabla_funcs_t *i_slot(const EditTabla *et)
{
    return i_edittabla_impl(et);
}

edittablaimpl_t *edittabla_creaImplementacion(const edittabla_funcs_t *funcs)
{
    vst_assert_no_null(funcs);
    edittablaimpl_t *impl = UBIXSPY_MALLOC(edittablaimpl_t);
    // The slots are copied, so the caller's struct may be a local one. Null slots pass here and
    // are caught when they are called.
    impl->funcs = *funcs;
    return impl;
}

/* ---- Creation ---- */

static bool i_es_lista(const EditTabla *et)
{
    // This decides where rows come from: a list is counted and read through the provider, the
    // other modes through native slots.
    return et->modo == edittabla_modo_LISTA || et->modo == 1;
}

static void i_destruye(void **item)
{
    vst_assert_no_null(item);
    EditTabla *et = static_cast<EditTabla *>(*item);
    vst_assert_no_null(et);
    vst_assert_no_null(et->dbesquema);
    // The column arrays stay null until i_edittabla_llena_cache has run, and the L and C arrays
    // are requested just for ARBOL_2E. The provider and the schema are not released here.
    if (et->columnasVisibles != NULL)
        arr_DestruyePuntero(&et->columnasVisibles);
    if (et->columnas_L != NULL)
        arr_DestruyePuntero(&et->columnas_L);
    if (et->columnas_C != NULL)
        arr_DestruyePuntero(&et->columnas_C);
    listarcp_destruyeListaReceptores(&et->receptoresDobleClick, rcpitsel_destruye, ReceptorSeleccion_t);
    // Receivers still in the list go with the table. A property sheet following this table counts
    // on that and leaves its receiver alone when the table is already gone.
    listarcp_destruyeListaReceptores(&et->receptoresFilaSeleccionada, rcpaccion_destruye, ReceptorAccion_t);
    UBIXSPY_FREE(item, EditTabla);
}

static void i_inicializa(void *item)
{
    (void)item;
}

static UBBOOL i_acepta(void *datos, Componente_t *comp, UBBOOL paraCerrar)
{
    (void)paraCerrar;
    EditTabla *et = static_cast<EditTabla *>(datos);
    vst_assert(et == edittabla_getEditTabla(comp));
    const edittabla_funcs_t *f = i_slot(et);
    // A read-only table, or one without a native part, answers FALSO; otherwise the native slot
    // decides.
    if (et->editable == FALSO || f == NULL)
        return FALSO;
    vst_assert_no_null(f->acepta_datos);
    return f->acepta_datos(et);
}

static Componente_t *i_crea(const char *id, ubulong modo, const char *tipoDatoFila, const char *tipo2,
                            dbprov_t *dbprov, ubulong datoCreacion1, ubulong datoCreacion2, UBBOOL editable,
                            UBBOOL ultimaColumnaGrafica)
{
    // The public creators differ in their mode and in the checks they make beforehand, and meet
    // here. The schema is taken from the provider, so the two cannot disagree.
    vst_assert_no_null(dbprov);
    const dbesquema_t *dbesquema = dbprov_get_dbesquema(dbprov);
    vst_assert_no_null(dbesquema);
    switch (modo) {
    case edittabla_modo_LISTA:
    case edittabla_modo_ARBOL:
        dbesquema_comprueba_tipo(dbesquema, tipoDatoFila);
        break;
    case edittabla_modo_ARBOL_2E:
        // This mode has two row types, which edittabla_nousar_creaArbol2E has already checked
        // against the schema, so the single type must be null.
        vst_assert(tipoDatoFila == NULL);
        break;
    default:
        vst_default_error();
    }
    (void)tipo2;
    if (ultimaColumnaGrafica == CIERTO)
        dbesquema_comprueba_ultima_columna_es_grafica(dbesquema);
    // Zeroed memory matters: the column cache and the tree roots are built on demand, and null is
    // the sign that they have not been built.
    EditTabla *et = UBIXSPY_CALLOC(1, EditTabla);
    et->dbprov = dbprov;
    et->dbesquema = dbesquema;
    et->editable = editable;
    et->permitirSeleccionMultiple = CIERTO;
    et->ultimaColumnaGrafica = ultimaColumnaGrafica;
    bool lista = modo == edittabla_modo_LISTA;
    et->presentacionArbol = lista ? FALSO : CIERTO;
    et->lineasSeparadoras[0] = CIERTO;
    et->lineasSeparadoras[1] = CIERTO;
    et->modo = modo;
    et->tipoFoco = editable == CIERTO ? 2 : 0;
    // A list starts with no current row, which the readers below take as row 0 once there are
    // rows; a tree starts on row 0.
    et->filaActual = lista ? UB_ULONG_MAX : 0;
    et->datoCreacion1 = datoCreacion1;
    et->datoCreacion2 = datoCreacion2;
    et->datoNativo1 = UB_ULONG_MAX;
    et->datoNativo2 = 40;
    // Trees start with sorting off, and then i_a_proveedor and i_a_pantalla return an index
    // unchanged.
    et->ordenable = lista ? CIERTO : FALSO;
    // The record now belongs to the component, which is given i_destruye to release it. The
    // pointer kept in et->comp is the one through which the native part is found later.
    et->comp = comp_crea(IT_EDITTABLA, et, L"", id, i_inicializa, i_destruye);
    comp_setTabStop(et->comp, CIERTO);
    // A read-only table registers no acceptance callback, and i_acepta tests editable again for
    // itself.
    if (editable == CIERTO) {
        comp_setFuncionSePuedeFinalizar(et->comp, i_edittabla_se_puede_finalizar, NULL);
        comp_nousar_setGestionDato(et->comp, i_acepta, et);
    }
    return et->comp;
}

Componente_t *edittabla_nousar_creaTabla(const char *id, const char *tipoDatoFila, dbprov_t *dbprov,
                                         ubulong datoCreacion1, ubulong datoCreacion2, UBBOOL editable,
                                         UBBOOL ultimaColumnaGrafica)
{
    return i_crea(id, edittabla_modo_LISTA, tipoDatoFila, NULL, dbprov, datoCreacion1, datoCreacion2, editable,
                  ultimaColumnaGrafica);
}

Componente_t *edittabla_creaTabla_dinamica(const char *id, dbprov_t *dbprov, ubulong datoCreacion1,
                                           ubulong datoCreacion2, UBBOOL editable)
{
    // Needed ahead of i_crea's own check, because dbprov_tipoDatoFila is evaluated first, as an
    // argument.
    vst_assert_no_null(dbprov);
    return i_crea(id, edittabla_modo_LISTA, dbprov_tipoDatoFila(dbprov), NULL, dbprov, datoCreacion1,
                  datoCreacion2, editable, FALSO);
}

Componente_t *edittabla_nousar_creaArbol(const char *id, const char *tipoDatoFila, dbprov_t *dbprov,
                                         ubulong datoCreacion1, ubulong datoCreacion2, UBBOOL editable,
                                         UBBOOL ultimaColumnaGrafica)
{
    vst_assert_no_null(dbprov);
    ubulong tipo_esquema = dbesquema_tipo(dbprov_get_dbesquema(dbprov));
    // i_crea checks the row type but not the kind of schema, so that is done here.
    vst_assert(tipo_esquema == dbesquema_tipo_ARBOL);
    return i_crea(id, edittabla_modo_ARBOL, tipoDatoFila, NULL, dbprov, datoCreacion1, datoCreacion2, editable,
                  ultimaColumnaGrafica);
}

Componente_t *edittabla_nousar_creaArbol2E(const char *id, const char *tipo1, const char *tipo2, dbprov_t *dbprov,
                                           ubulong datoCreacion1, ubulong datoCreacion2, UBBOOL editable,
                                           UBBOOL ultimaColumnaGrafica)
{
    vst_assert_no_null(dbprov);
    const dbesquema_t *dbesquema = dbprov_get_dbesquema(dbprov);
    ubulong tipo_esquema = dbesquema_tipo(dbesquema);
    // The kind of schema is asserted before the two row types, which are checked by a function
    // meant for this kind.
    vst_assert(tipo_esquema == dbesquema_tipo_ARBOL_2E);
    dbesquema_comprueba_tipo_arbol_2E(dbesquema, tipo1, tipo2);
    return i_crea(id, edittabla_modo_ARBOL_2E, NULL, tipo2, dbprov, datoCreacion1, datoCreacion2, editable,
                  ultimaColumnaGrafica);
}

/* ---- Access and settings ---- */

EditTabla *edittabla_getEditTabla(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    // The tag must match before the untyped item is cast to an EditTabla.
    vst_assert(comp->tipo == IT_EDITTABLA);
    return static_cast<EditTabla *>(comp->item);
}

Componente_t *edittabla_getComp(const EditTabla *editTabla)
{
    vst_assert_no_null(editTabla);
    return editTabla->comp;
}

const dbesquema_t *edittabla_dbesquema(const EditTabla *editTabla)
{
    vst_assert_no_null(editTabla);
    return editTabla->dbesquema;
}

ubulong edittabla_modo(const EditTabla *editTabla)
{
    vst_assert_no_null(editTabla);
    return editTabla->modo;
}

void i_edittabla_llena_cache(EditTabla *et)
{
    vst_assert_no_null(et);
    // columnasVisibles alone marks the cache as filled, since the L and C arrays come out of the
    // same call. Functions that read one of the three must pass through here first.
    if (et->columnasVisibles != NULL)
        return;
    if (et->modo == edittabla_modo_ARBOL_2E)
        et->columnasVisibles = dbesquema_columnas_visibles_arbol_2E(et->dbesquema, &et->columnas_L, &et->columnas_C);
    else
        et->columnasVisibles = dbesquema_columnas_visibles(et->dbesquema);
}

const ArrPuntero *edittabla_columnas_visibles(EditTabla *editTabla)
{
    i_edittabla_llena_cache(editTabla);
    // This is the cached array itself, which i_destruye frees, so callers may read it but must not
    // destroy it.
    return editTabla->columnasVisibles;
}

static void i_refresca(EditTabla *et)
{
    // Without a native part nothing is drawn and the new values wait in the record.
    i_NATIVO(et, actualiza_presentacion);
}

static void i_cambia(EditTabla *et, UBBOOL *campo, UBBOOL valor)
{
    vst_assert_no_null(et);
    // An unchanged value causes no redraw. campo points into et, so the store below changes the
    // record that the refresh then shows.
    if (*campo == valor)
        return;
    *campo = valor;
    i_refresca(et);
}

void edittabla_mostrar_numeros_de_filas(EditTabla *editTabla, UBBOOL mostrar)
{
    // Has to come before the call, where the address of a field of the table is formed.
    vst_assert_no_null(editTabla);
    i_cambia(editTabla, &editTabla->mostrarNumerosDeFilas, mostrar);
}

void edittabla_mostrar_pie_tabla(EditTabla *editTabla, UBBOOL mostrar)
{
    vst_assert_no_null(editTabla);
    i_cambia(editTabla, &editTabla->mostrarPieTabla, mostrar);
}

void edittabla_fijar_columnas_lista(EditTabla *editTabla, ubulong numColumnas)
{
    vst_assert_no_null(editTabla);
    // The same rule as in i_cambia, written out because this field is a count and not a UBBOOL.
    if (editTabla->columnasFijas == numColumnas)
        return;
    editTabla->columnasFijas = numColumnas;
    i_refresca(editTabla);
}

void edittabla_cambia_presentacion(EditTabla *editTabla, UBBOOL numerosDeFilas, UBBOOL pieTabla)
{
    vst_assert_no_null(editTabla);
    // Both flags are stored before a single refresh. Setting them through the two functions above
    // could redraw twice, the first time with one flag still old.
    if (editTabla->mostrarNumerosDeFilas == numerosDeFilas && editTabla->mostrarPieTabla == pieTabla)
        return;
    editTabla->mostrarNumerosDeFilas = numerosDeFilas;
    editTabla->mostrarPieTabla = pieTabla;
    i_refresca(editTabla);
}

void edittabla_mostrar_lineas_separadoras(EditTabla *editTabla, UBBOOL horizontales, UBBOOL verticales)
{
    vst_assert_no_null(editTabla);
    // Index 0 holds the horizontal lines and index 1 the vertical ones. The values are stored
    // without a call to the native part.
    editTabla->lineasSeparadoras[0] = horizontales;
    editTabla->lineasSeparadoras[1] = verticales;
}

void edittabla_tipo_foco(EditTabla *editTabla, ubulong tipoFoco)
{
    vst_assert_no_null(editTabla);
    editTabla->tipoFoco = tipoFoco;
}

void edittabla_set_ordenable(EditTabla *editTabla, UBBOOL ordenable)
{
    vst_assert_no_null(editTabla);
    // This also switches the index mapping: with FALSO, display and provider indices count as the
    // same number.
    editTabla->ordenable = ordenable;
}

void edittabla_permitirSeleccionMultiple(EditTabla *editTabla, UBBOOL permitir)
{
    vst_assert_no_null(editTabla);
    editTabla->permitirSeleccionMultiple = permitir;
}

void edittabla_nousar_setMenuContextual(EditTabla *editTabla, edittabla_funcMenuContextual_t funcion, void *dato)
{
    vst_assert_no_null(editTabla);
    editTabla->funcion_creaMenuContextual = funcion;
    editTabla->datoMenuContextual = dato;
}

void edittabla_anadeReceptorDobleClick(EditTabla *editTabla, ReceptorSeleccion_t *receptor)
{
    vst_assert_no_null(editTabla);
    listarcp_anadeReceptor(&editTabla->receptoresDobleClick, receptor, ReceptorSeleccion_t);
}

void edittabla_anadeReceptorDeFilaSeleccionada(EditTabla *editTabla, ReceptorAccion_t *receptor)
{
    vst_assert_no_null(editTabla);
    // The table takes the receiver over and destroys it with the list, unless it is taken out
    // before, as a property sheet does when it goes first.
    listarcp_anadeReceptor(&editTabla->receptoresFilaSeleccionada, receptor, ReceptorAccion_t);
}

/* ---- Index mapping ---- */

static ubulong i_a_proveedor(EditTabla *et, ubulong fila)
{
    const edittabla_funcs_t *f = i_slot(et);
    // Turns a display row into a provider row. The index passes unchanged when sorting is off,
    // when there is no native part or when it lies outside the rows, as UB_ULONG_MAX does. If
    // provider row 5 is shown at the top of 6 rows, 0 becomes 5, while 6 stays 6.
    if (et->ordenable == FALSO || f == NULL || fila >= edittabla_numero_filas(et))
        return fila;
    vst_assert_no_null(f->fila_en_proveedor);
    return f->fila_en_proveedor(et, fila);
}

static ubulong i_a_pantalla(EditTabla *et, ubulong fila)
{
    const edittabla_funcs_t *f = i_slot(et);
    // The opposite direction: provider row 5 shown at the top gives 0. An index equal to the row
    // count passes unchanged, which lets edittabla_nousar_inserta_fila name the place after the
    // last row.
    if (et->ordenable == FALSO || f == NULL || fila >= edittabla_numero_filas(et))
        return fila;
    vst_assert_no_null(f->fila_en_pantalla);
    return f->fila_en_pantalla(et, fila);
}

static void i_lanza_fila_seleccionada(EditTabla *et, UBBOOL porCodigo)
{
    if (listarcp_hayReceptores2(et->receptoresFilaSeleccionada) == FALSO)
        return;
    // The event names no row. Receivers such as i_sigue_fila in the property sheet read filaActual
    // from the table, so callers must update it before they come here.
    EventoAccion_t *evt = evtaccion_crea(et->comp, porCodigo);
    listarcp_enviaEvento(et->comp, et->receptoresFilaSeleccionada, evt, rcpaccion_lanza, NULL, ReceptorAccion_t,
                         EventoAccion_t);
    evtaccion_destruye(&evt);
}

/* ---- Rows and cells ---- */

ubulong edittabla_numero_filas(EditTabla *editTabla)
{
    vst_assert_no_null(editTabla);
    // A list can be counted before the native part exists. The count of a tree comes from the
    // native slot and is 0 until then.
    if (i_es_lista(editTabla))
        return dbprov_num_filas(editTabla->dbprov);
    const edittabla_funcs_t *f = i_slot(editTabla);
    if (f == NULL)
        return 0;
    vst_assert_no_null(f->num_filas);
    return f->num_filas(editTabla);
}

ubulong edittabla_num_filas_lista(EditTabla *editTabla)
{
    vst_assert_no_null(editTabla);
    // A tree mode is an error here, whereas edittabla_numero_filas would ask the native part.
    if (!i_es_lista(editTabla))
        vst_default_error();
    return dbprov_num_filas(editTabla->dbprov);
}

ubulong edittabla_indice_fila_actual(EditTabla *editTabla)
{
    vst_assert_no_null(editTabla);
    ubulong n = edittabla_numero_filas(editTabla);
    // UB_ULONG_MAX is the answer for an empty table.
    if (n == 0)
        return UB_ULONG_MAX;
    // With 4 rows and none chosen, display row 0 is used and then mapped, so the result is the
    // provider index of the top row. filaActual itself is not changed.
    ubulong fila = editTabla->filaActual == UB_ULONG_MAX ? 0 : editTabla->filaActual;
    return i_a_proveedor(editTabla, fila);
}

void edittabla_get_fila_y_columna_inicial(EditTabla *editTabla, ubulong *ind_fila_inicial,
                                          ubulong *ind_columna_inicial)
{
    vst_assert_no_null(editTabla);
    vst_assert_no_null(ind_fila_inicial);
    vst_assert_no_null(ind_columna_inicial);
    // Here the default is written back: a table with rows but no current row gets row 0. An empty
    // list still reports UB_ULONG_MAX. The row given out is a display index.
    if (editTabla->filaActual == UB_ULONG_MAX && edittabla_numero_filas(editTabla) > 0)
        editTabla->filaActual = 0;
    *ind_fila_inicial = editTabla->filaActual;
    *ind_columna_inicial = editTabla->columnaActual;
}

void *edittabla_get_datoFila_lista(EditTabla *editTabla, ubulong fila)
{
    vst_assert_no_null(editTabla);
    if (!i_es_lista(editTabla))
        vst_default_error();
    // fila is a display index and is mapped here, so callers must not map it first.
    return dbprov_getDatoFila(editTabla->dbprov, i_a_proveedor(editTabla, fila));
}

void *edittabla_nousar_get_dato_fila(EditTabla *editTabla, ubulong fila, const char *tipoDatoFila)
{
    vst_assert_no_null(editTabla);
    dbesquema_comprueba_tipo(editTabla->dbesquema, tipoDatoFila);
    // Lists go to the provider and need no native part. Trees take the datum out of the native
    // part's dbfila and give NULL if either is missing.
    if (i_es_lista(editTabla))
        return edittabla_get_datoFila_lista(editTabla, fila);
    const edittabla_funcs_t *f = i_slot(editTabla);
    if (f == NULL)
        return NULL;
    vst_assert_no_null(f->dbfila);
    dbfila_t *dbfila = f->dbfila(editTabla, fila);
    return dbfila != NULL ? dbfila_get_datoFila(dbfila) : NULL;
}

dbfila_t *edittabla_crea_fila(EditTabla *editTabla, void *dato)
{
    // The row is built for the visible columns, and columnasVisibles may still be null before this
    // call.
    i_edittabla_llena_cache(editTabla);
    return dbesquema_crea_con_dbprov_fila_columnas_visibles(editTabla->dbesquema, editTabla->dbprov,
                                                            editTabla->columnasVisibles, dato);
}

UBBOOL edittabla_nousar_inserta_fila(EditTabla *editTabla, ubulong fila, const char *tipoDatoFila, void *dato)
{
    vst_assert_no_null(editTabla);
    dbesquema_comprueba_tipo(editTabla->dbesquema, tipoDatoFila);
    if (editTabla->modo != edittabla_modo_LISTA)
        vst_default_error();
    const edittabla_funcs_t *f = i_slot(editTabla);
    if (f == NULL) {
        // Without a native part the provider is changed directly and the bound is checked here:
        // with 3 rows, 3 appends and 4 is refused. No event is sent in this case.
        if (fila > dbprov_num_filas(editTabla->dbprov))
            return FALSO;
        dbprov_insertaFila(editTabla->dbprov, fila, dato);
        return CIERTO;
    }
    vst_assert_no_null(f->inserta_fila);
    // fila is a provider index, while the slot and filaActual work in display order. The mapping
    // is taken before the row goes in.
    ubulong pantalla = i_a_pantalla(editTabla, fila);
    f->inserta_fila(editTabla, pantalla, dato);
    // The new row becomes the current one before the event is sent, so receivers that read
    // filaActual find it.
    editTabla->filaActual = pantalla;
    i_lanza_fila_seleccionada(editTabla, FALSO);
    return CIERTO;
}

UBBOOL edittabla_elimina_fila(EditTabla *editTabla, ubulong fila)
{
    vst_assert_no_null(editTabla);
    if (editTabla->modo != edittabla_modo_LISTA)
        vst_default_error();
    // fila is a provider index, so it is compared with the provider's own count.
    if (fila >= dbprov_num_filas(editTabla->dbprov))
        return FALSO;
    const edittabla_funcs_t *f = i_slot(editTabla);
    if (f == NULL) {
        dbprov_quitaFila(editTabla->dbprov, fila);
        return CIERTO;
    }
    vst_assert_no_null(f->quita_fila);
    vst_assert_no_null(f->fila_actual_tras_borrar);
    // Mapped while the row is still in the provider. With 3 rows, removing row 2 first would leave
    // a count of 2, and i_a_pantalla would then return 2 unmapped, as out of range.
    ubulong pantalla = i_a_pantalla(editTabla, fila);
    dbprov_quitaFila(editTabla->dbprov, fila);
    f->quita_fila(editTabla, pantalla);
    // The native part chooses the next current row and column and writes them through the two
    // pointers. This must precede the event, whose receivers read them.
    f->fila_actual_tras_borrar(editTabla, &editTabla->filaActual, &editTabla->columnaActual);
    i_lanza_fila_seleccionada(editTabla, FALSO);
    return CIERTO;
}

void edittabla_elimina_filas(EditTabla *editTabla, ArrULong *filas)
{
    vst_assert_no_null(editTabla);
    vst_assert_no_null(filas);
    vst_assert(editTabla->modo == edittabla_modo_LISTA);
    std::vector<ubulong> v;
    for (ubulong i = 0; i < arr_NumElemsULong(filas); i++)
        v.push_back(arr_GetULong(filas, i));
    // Sorted and without repeats, the rows can be removed from the highest down. {5, 2, 5} becomes
    // {2, 5}; a second removal of 5 would hit the row that had moved into that place.
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    // The caller's array is changed too. In the example it holds 2, 5, 5 after this loop and 2, 5
    // once the surplus has been cut from the end.
    for (ubulong i = 0; i < (ubulong)v.size(); i++)
        arr_SetULong(filas, i, v[i]);
    while (arr_NumElemsULong(filas) > (ubulong)v.size())
        arr_BorrarULong(filas, arr_NumElemsULong(filas) - 1);
    // Going backwards, a removal does not shift the rows still to come: 5 goes, then 2. In the
    // other order the old row 5 would have moved to 4. An index past the end is refused by
    // edittabla_elimina_fila and the rest still go.
    for (auto it = v.rbegin(); it != v.rend(); ++it)
        edittabla_elimina_fila(editTabla, *it);
}

void edittabla_actualiza_fila(EditTabla *editTabla, ubulong fila)
{
    vst_assert_no_null(editTabla);
    i_NATIVO(editTabla, actualiza_fila, fila);
}

static ubulong i_indice_visible(EditTabla *et, const dbcolumna_t *dbcolumna)
{
    i_edittabla_llena_cache(et);
    ubulong indice = UB_ULONG_MAX;
    UBBOOL existe_columna = dbcolumna_existe_columna(et->columnasVisibles, dbcolumna, &indice);
    // The index counts visible columns, not those of the schema, so a column that is not visible
    // fails this assertion.
    vst_assert(existe_columna == CIERTO);
    return indice;
}

void edittabla_actualiza_celda(EditTabla *editTabla, ubulong fila, const dbcolumna_t *dbcolumna)
{
    vst_assert_no_null(editTabla);
    vst_assert_no_null(dbcolumna);
    const edittabla_funcs_t *f = i_slot(editTabla);
    if (f == NULL)
        return;
    vst_assert_no_null(f->dbfila);
    vst_assert_no_null(f->actualiza_celda);
    // fila is a display index: the native slots take it as it is and edittabla_get_datoFila_lista
    // maps it for the provider, so both speak of the same row. That getter also limits this
    // function to lists.
    dbfila_t *dbfila = f->dbfila(editTabla, fila);
    void *dato = edittabla_get_datoFila_lista(editTabla, fila);
    ubulong i = i_indice_visible(editTabla, dbcolumna);
    // The cell held in the row is renewed from the datum before the native part is told, so the
    // new content is there when it is notified.
    dbcolumna_actualiza_celda_en_fila(dbcolumna, dato, dbfila, i);
    f->actualiza_celda(editTabla, fila, i);
}

void edittabla_redibuja_columna(EditTabla *editTabla, const dbcolumna_t *dbcolumna)
{
    vst_assert_no_null(editTabla);
    vst_assert_no_null(dbcolumna);
    ubulong i = i_indice_visible(editTabla, dbcolumna);
    // The slot gets the visible index, and no row data is renewed here, unlike in
    // edittabla_actualiza_celda.
    i_NATIVO(editTabla, redibuja_columna, i);
}

void edittabla_reset_contenido(EditTabla *editTabla)
{
    vst_assert_no_null(editTabla);
    const edittabla_funcs_t *f = i_slot(editTabla);
    if (f == NULL)
        return;
    vst_assert_no_null(f->reset_contenido);
    vst_assert_no_null(f->num_filas);
    vst_assert_no_null(f->selecciona);
    // The reset comes before the count, which has to be that of the new content.
    f->reset_contenido(editTabla);
    ubulong n = f->num_filas(editTabla);
    editTabla->columnaActual = 0;
    // With rows present the first cell is selected; with none, filaActual goes back to the no-row
    // value. This function sends no event of its own.
    if (n > 0) {
        editTabla->filaActual = 0;
        f->selecciona(editTabla, 0, 0);
    } else
        editTabla->filaActual = UB_ULONG_MAX;
}

/* ---- Selection ---- */

void edittabla_selecciona_fila(EditTabla *editTabla, ubulong fila)
{
    vst_assert_no_null(editTabla);
    // Callers give a provider index and the slot takes a display one.
    ubulong pantalla = i_a_pantalla(editTabla, fila);
    // UB_ULONG_MAX takes the place of the column, since this call names none.
    i_NATIVO(editTabla, selecciona, pantalla, UB_ULONG_MAX);
}

void edittabla_selecciona_celda(EditTabla *editTabla, ubulong fila, ubulong columna)
{
    vst_assert_no_null(editTabla);
    ubulong pantalla = i_a_pantalla(editTabla, fila);
    i_NATIVO(editTabla, selecciona, pantalla, columna);
}

void edittabla_anyade_filas_a_seleccion(EditTabla *editTabla, const ArrULong *filas)
{
    vst_assert_no_null(editTabla);
    i_NATIVO(editTabla, anyade_filas_a_seleccion, filas);
}

void edittabla_cancela_seleccion(EditTabla *editTabla)
{
    vst_assert_no_null(editTabla);
    i_NATIVO(editTabla, cancela_seleccion);
}

UBBOOL edittabla_haySeleccionMultiple(EditTabla *editTabla, ArrULong **filas)
{
    vst_assert_no_null(editTabla);
    const edittabla_funcs_t *f = i_slot(editTabla);
    if (f == NULL)
        return FALSO;
    vst_assert_no_null(f->num_filas_seleccionadas);
    // The slot both counts the rows and gets the caller's filas, which may be null when just the
    // answer is wanted.
    ubulong n = f->num_filas_seleccionadas(editTabla, filas);
    // The rows come in display order and are mapped in place to provider indices. With sorting off
    // the two orders are the same and the loop is skipped.
    if (filas != NULL && *filas != NULL && editTabla->ordenable == CIERTO) {
        for (ubulong i = 0; i < arr_NumElemsULong(*filas); i++)
            arr_SetULong(*filas, i, i_a_proveedor(editTabla, arr_GetULong(*filas, i)));
    }
    // One selected row is not a multiple selection: 1 gives FALSO, 2 gives CIERTO.
    return n >= 2 ? CIERTO : FALSO;
}

UBBOOL edittabla_esta_ordenada_por_alguna_columna(EditTabla *editTabla, ubulong *columna, UBBOOL *ascendente)
{
    vst_assert_no_null(editTabla);
    const edittabla_funcs_t *f = i_slot(editTabla);
    // The two output arguments are left untouched in this case.
    if (f == NULL)
        return FALSO;
    vst_assert_no_null(f->esta_ordenada);
    return f->esta_ordenada(editTabla, columna, ascendente);
}

/* ---- Trees ---- */

static void i_es_arbol(const EditTabla *et)
{
    vst_assert(et->modo == edittabla_modo_ARBOL || et->modo == edittabla_modo_ARBOL_2E);
}

void *edittabla_get_datoFila_raiz_arbol(EditTabla *editTabla)
{
    vst_assert_no_null(editTabla);
    vst_assert(editTabla->modo == edittabla_modo_ARBOL);
    // Asked of the provider once and then kept; a null answer is asked for again at the next call.
    if (editTabla->datoFilaRaiz == NULL)
        editTabla->datoFilaRaiz = dbprov_get_raiz_arbol(editTabla->dbprov);
    return editTabla->datoFilaRaiz;
}

ubulong edittabla_num_hijos_datoFila(EditTabla *editTabla, const void *dato)
{
    vst_assert_no_null(editTabla);
    vst_assert(editTabla->modo == edittabla_modo_ARBOL);
    // A null datum stands for the root, so the top rows can be counted without knowing the root
    // datum.
    const void *fila = dato != NULL ? dato : edittabla_get_datoFila_raiz_arbol(editTabla);
    return dbprov_num_hijos_fila_arbol(editTabla->dbprov, fila);
}

void *edittabla_get_datoFila_arbol(EditTabla *editTabla, const void *padre, ubulong indice)
{
    vst_assert_no_null(editTabla);
    i_es_arbol(editTabla);
    // A null parent means the root, but that getter asserts ARBOL, so in ARBOL_2E mode the parent
    // must be given.
    const void *fila = padre != NULL ? padre : edittabla_get_datoFila_raiz_arbol(editTabla);
    return dbprov_get_datoFila_arbol(editTabla->dbprov, fila, indice);
}

void edittabla_get_datos_raiz_arbol2E(EditTabla *editTabla, void **datoFilaRaiz_L, void **datoFilaRaiz_C)
{
    vst_assert_no_null(editTabla);
    vst_assert(editTabla->modo == edittabla_modo_ARBOL_2E);
    vst_assert_no_null(datoFilaRaiz_L);
    vst_assert_no_null(datoFilaRaiz_C);
    // The L and C halves of the root are cached separately, and each is fetched when it is still
    // null.
    if (editTabla->datoFilaRaiz == NULL)
        editTabla->datoFilaRaiz = dbprov_get_raiz_arbol2E(editTabla->dbprov);
    if (editTabla->datoFilaRaiz_C == NULL) {
        void *datoFilaRaiz = NULL;
        // The root pair is requested with a null parent and index UB_ULONG_MAX. The L half comes
        // back as well and must be the pointer already cached, or the two halves would belong to
        // different roots.
        dbprov_get_datosFila_arbol2E(editTabla->dbprov, NULL, UB_ULONG_MAX, &datoFilaRaiz,
                                     &editTabla->datoFilaRaiz_C, NULL, NULL);
        vst_assert(datoFilaRaiz == editTabla->datoFilaRaiz);
    }
    *datoFilaRaiz_L = editTabla->datoFilaRaiz;
    *datoFilaRaiz_C = editTabla->datoFilaRaiz_C;
}

void edittabla_get_datos_fila_arbol2E(EditTabla *editTabla, const void *datoFilaPadre_C, ubulong indice,
                                      void **datoFila_L, void **datoFila_C, void *a, void *b)
{
    vst_assert_no_null(editTabla);
    // A null parent is not taken as the root here; callers get the root's C datum from
    // edittabla_get_datos_raiz_arbol2E first.
    vst_assert_no_null(datoFilaPadre_C);
    vst_assert_no_null(datoFila_L);
    vst_assert_no_null(datoFila_C);
    dbprov_get_datosFila_arbol2E(editTabla->dbprov, datoFilaPadre_C, indice, datoFila_L, datoFila_C, a, b);
}

ubulong edittabla_num_hijos_fila_arbol2E(EditTabla *editTabla, const void *datoC)
{
    vst_assert_no_null(editTabla);
    // Null stands for the root, whose C half is used because children hang from the C datum. The
    // root getter also asserts the ARBOL_2E mode.
    if (datoC == NULL) {
        void *l = NULL, *c = NULL;
        edittabla_get_datos_raiz_arbol2E(editTabla, &l, &c);
        datoC = c;
    }
    return dbprov_num_hijos_fila_arbol2E(editTabla->dbprov, datoC);
}

UBBOOL edittabla_esta_plegada_fila_arbol2E(EditTabla *editTabla, const void *datoL)
{
    vst_assert_no_null(editTabla);
    // The provider answers from the L datum, so this works without a native part.
    return dbprov_esta_plegada_fila_arbol2E(editTabla->dbprov, datoL);
}

ubulong edittabla_get_id_C_en_L_arbol2E(EditTabla *editTabla, const void *datoL, void *a, void *b)
{
    vst_assert_no_null(editTabla);
    return dbprov_get_id_C_en_L_arbol2E(editTabla->dbprov, datoL, a, b);
}

ubulong edittabla_get_id_icono_fila_arbol2E(EditTabla *editTabla, void *a, void *b)
{
    vst_assert_no_null(editTabla);
    return dbprov_get_id_icono_fila_arbol2E(editTabla->dbprov, a, b);
}

dbfila_t *edittabla_crea_fila_L_arbol2E(EditTabla *editTabla, void *datoL)
{
    vst_assert_no_null(editTabla);
    vst_assert_no_null(datoL);
    // columnas_L is null until the cache has been filled, so this must come before the row is
    // built.
    i_edittabla_llena_cache(editTabla);
    return dbesquema_crea_fila_parcial_columnas(editTabla->columnas_L, datoL);
}

dbfila_t *edittabla_crea_fila_C_arbol2E(EditTabla *editTabla, void *datoC)
{
    vst_assert_no_null(editTabla);
    vst_assert_no_null(datoC);
    // The same need as for the L row, here for columnas_C.
    i_edittabla_llena_cache(editTabla);
    return dbesquema_crea_fila_parcial_columnas(editTabla->columnas_C, datoC);
}

dbfila_t *edittabla_crea_fila_compuesta_arbol2E(EditTabla *editTabla, void *a, void *b)
{
    vst_assert_no_null(editTabla);
    i_edittabla_llena_cache(editTabla);
    // This row spans the whole visible column set, while the L and C functions above build partial
    // ones.
    return dbesquema_fila_compuesta_arbol_2E(editTabla->dbesquema, editTabla->columnasVisibles, a, b);
}

/* ---- Icons ---- */

UBBOOL edittabla_tiene_icono_fila(EditTabla *editTabla)
{
    vst_assert_no_null(editTabla);
    return dbprov_contiene_icono_fila(editTabla->dbprov);
}

const void *edittabla_get_icono_fila(EditTabla *editTabla, ubulong fila)
{
    vst_assert_no_null(editTabla);
    // fila reaches the provider without passing through i_a_proveedor, so callers must give a
    // provider index.
    return dbprov_get_icono_fila(editTabla->dbprov, fila);
}

ubulong edittabla_get_id_icono_fila(EditTabla *editTabla, const void *dato)
{
    vst_assert_no_null(editTabla);
    return dbprov_get_id_icono_fila(editTabla->dbprov, dato);
}

ubulong edittabla_get_id_icono_fila_segun_indice_fila(EditTabla *editTabla, ubulong fila)
{
    vst_assert_no_null(editTabla);
    return dbprov_get_id_icono_fila_segun_indice_fila(editTabla->dbprov, fila);
}

/* ---- Notices of the native layer ---- */

void edittabla_notificaCambioSeleccion(EditTabla *editTabla, ubulong fila, ubulong columna, UBBOOL porCodigo)
{
    vst_assert_no_null(editTabla);
    // The position is stored before the event goes out, because the event does not carry it. The
    // row is a display index and is kept as such.
    editTabla->filaActual = fila;
    editTabla->columnaActual = columna;
    i_lanza_fila_seleccionada(editTabla, porCodigo);
}

UBBOOL edittabla_notificaDobleClick(EditTabla *editTabla, ubulong fila, ubulong columna, UBBOOL porCodigo)
{
    vst_assert_no_null(editTabla);
    // Stored even when fila is UB_ULONG_MAX, in which case no event follows.
    editTabla->filaActual = fila;
    editTabla->columnaActual = columna;
    if (fila == UB_ULONG_MAX)
        return FALSO;
    if (listarcp_hayReceptores2(editTabla->receptoresDobleClick) == FALSO)
        return FALSO;
    // Receivers get the provider index while filaActual keeps the display one. If provider row 5
    // is shown at the top and clicked, filaActual is 0 and the event carries 5 at both ends.
    ubulong proveedor = i_a_proveedor(editTabla, fila);
    EventoItSel_t *evt = evtitsel_crea(editTabla->comp, proveedor, columna, proveedor, columna, ITSEL_SELECCIONADO, 0,
                                       porCodigo);
    // Stays FALSO unless it is changed through the address given to the send, so with no taker the
    // native layer learns that the click was not handled.
    UBBOOL atendido = FALSO;
    listarcp_enviaEvento(editTabla->comp, editTabla->receptoresDobleClick, evt, rcpitsel_lanza, &atendido,
                         ReceptorSeleccion_t, EventoItSel_t);
    evtitsel_destruye(&evt);
    return atendido;
}
