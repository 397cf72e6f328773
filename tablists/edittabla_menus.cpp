/* The table editor's header and cell menus: the standard options of the
 * column's kind, the copies through the native grid, the application's part
 * of the cell menu. Each option's receiver owns a block naming the table and
 * what the option does. */
#define VST_LUGAR "edittabla (VESTROL.DLL)"
#include "core/vstassert.h"
#include "tablists/edittabla_int.h"

#include <vestrol/arbmenu.h>
#include <vestrol/opcomun.h>
#include <vestrol/rcpaccion.h>

#include <companions/ubixspy.h>

namespace {

// Selects the branch i_ejecuta takes. A new value needs its own case there, since anything
// unlisted ends in vst_default_error.
enum i_accion_t { i_BUSCAR, i_COPIAR, i_CANCELA_SELECCION };

// What an option needs when it is finally chosen, after the function that built the menu may have
// returned. A search reads only columna, a copy reads tipo, columna and flags, and cancelling the
// selection reads none of them.
struct i_dato_t {
    EditTabla *editTabla;
    ubulong accion;
    ubulong tipo;
    // Index among the visible columns, or UB_ULONG_MAX for copies that concern no single column.
    ubulong columna;
    // Handed unchanged to the native copia: the header menu passes 1 and the cell menu 0.
    ubulong flags;
};

// Runs the chosen option on the native table. The operations are looked up now rather than when
// the menu was built, so an option whose window has gone in the meantime does nothing.
void i_ejecuta(EventoAccion_t *evt, void *bloque)
{
    (void)evt;
    const i_dato_t *dato = static_cast<const i_dato_t *>(bloque);
    vst_assert_no_null(dato);
    EditTabla *et = dato->editTabla;
    const edittabla_funcs_t *f = i_edittabla_impl(et);
    if (f == NULL)
        return;
    switch (dato->accion) {
    case i_BUSCAR:
        vst_assert_no_null(f->busca_en_columna);
        f->busca_en_columna(et, dato->columna);
        break;
    case i_COPIAR:
        // A native table may not leave out an operation that the menus offer: a null entry stops
        // here.
        vst_assert_no_null(f->copia);
        f->copia(et, dato->tipo, dato->columna, dato->flags);
        break;
    case i_CANCELA_SELECCION:
        vst_assert_no_null(f->cancela_seleccion);
        f->cancela_seleccion(et);
        break;
    default:
        vst_default_error();
    }
}

ReceptorAccion_t *i_receptor(EditTabla *et, ubulong accion, ubulong tipo, ubulong columna, ubulong flags)
{
    // Each option gets its own block, so options of the same menu can differ in action, column and
    // flags while sharing i_ejecuta.
    i_dato_t *dato = UBIXSPY_MALLOC(i_dato_t);
    dato->editTabla = et;
    dato->accion = accion;
    dato->tipo = tipo;
    dato->columna = columna;
    dato->flags = flags;
    return rcpaccion_creaConDato(i_ejecuta, dato);
}

void i_copia(ArbolMenu_t *menu, EditTabla *et, const char *id, opcomun_opcion_t opcion, ubulong tipo,
             ubulong columna, ubulong flags)
{
    opcomun_anade_opcion(menu, id, opcion, i_receptor(et, i_COPIAR, tipo, columna, flags), NULL);
}

/* Whether the visible column is alphanumeric or numeric. */
bool i_columna_de_texto(EditTabla *et, ubulong columna)
{
    const ArrPuntero *cols = edittabla_columnas_visibles(et);
    // A position beyond the visible columns counts as not text. With 3 visible columns, columna 3
    // or UB_ULONG_MAX gives false, and the menus leave out their column options.
    if (columna >= arr_NumElemsPuntero(cols))
        return false;
    const dbcolumna_t *col = static_cast<const dbcolumna_t *>(arr_GetPuntero(cols, columna));
    return dbcolumna_es_alfanumerica(col) == CIERTO || dbcolumna_es_numerica(col) == CIERTO;
}

} // namespace

void edittabla_menu_contextual_cabecera(EditTabla *editTabla, ublong x, ublong y, ubulong columna)
{
    vst_assert_no_null(editTabla);
    ArbolMenu_t *menu = arbmenu_creaMenu("cabecera", "");
    if (i_columna_de_texto(editTabla, columna)) {
        opcomun_anade_opcion(menu, "buscar_en_columna", OPCOMUN_BUSCAR_EN_COLUMNA,
                             i_receptor(editTabla, i_BUSCAR, 0, columna, 0), NULL);
        i_copia(menu, editTabla, "copia_columna", OPCOMUN_COPIAR_COLUMNA, EDITTABLA_COPIA_COLUMNA, columna, 1);
    }
    i_copia(menu, editTabla, "copia_tabla", OPCOMUN_COPIAR_TABLA, EDITTABLA_COPIA_TABLA, UB_ULONG_MAX, 1);
    i_copia(menu, editTabla, "copiar_seleccion", OPCOMUN_COPIAR_SELECCION, EDITTABLA_COPIA_SELECCION, UB_ULONG_MAX, 1);
    opcomun_anade_opcion_cancelar(menu, CIERTO);
    i_edittabla_lanza_menu_contextual(editTabla->comp, &menu, x, y);
}

void edittabla_menu_contextual_celda(EditTabla *editTabla, ublong x, ublong y, ubulong fila, ubulong columna)
{
    vst_assert_no_null(editTabla);
    ArbolMenu_t *menu = NULL;
    if (editTabla->funcion_creaMenuContextual != NULL) {
        ubulong proveedor = fila;
        const edittabla_funcs_t *f = i_edittabla_impl(editTabla);
        // In a sortable table the displayed row can differ from the provider's row, and the
        // application is given the latter: if displayed row 0 holds provider row 4, it receives 4.
        // A row at or past the row count has no counterpart and is passed as it came.
        if (editTabla->ordenable == CIERTO && f != NULL && fila < edittabla_numero_filas(editTabla)) {
            vst_assert_no_null(f->fila_en_proveedor);
            proveedor = f->fila_en_proveedor(editTabla, fila);
        }
        // The application's menu becomes the base to which the standard options are added, so the
        // function must return one. The separator divides its options from the standard ones.
        menu = editTabla->funcion_creaMenuContextual(editTabla, proveedor, columna, editTabla->datoMenuContextual);
        vst_assert_no_null(menu);
        arbmenu_anadeSeparador(menu);
    } else
        menu = arbmenu_creaMenu("celda", "");
    if (i_columna_de_texto(editTabla, columna)) {
        // The clicked row is not part of the block; the native copia gets only the kind, the
        // column and the flags.
        i_copia(menu, editTabla, "copia_celda", OPCOMUN_COPIAR_CELDA, EDITTABLA_COPIA_CELDA, columna, 0);
        i_copia(menu, editTabla, "copia_columna", OPCOMUN_COPIAR_COLUMNA, EDITTABLA_COPIA_COLUMNA, columna, 0);
    }
    i_copia(menu, editTabla, "copia_tabla", OPCOMUN_COPIAR_TABLA, EDITTABLA_COPIA_TABLA, UB_ULONG_MAX, 0);
    i_copia(menu, editTabla, "copiar_seleccion", OPCOMUN_COPIAR_SELECCION, EDITTABLA_COPIA_SELECCION, UB_ULONG_MAX, 0);
    // Offered only while a multiple selection exists.
    if (edittabla_haySeleccionMultiple(editTabla, NULL) == CIERTO)
        opcomun_anade_opcion(menu, "cancela_seleccion", OPCOMUN_CANCELAR_SELECCION,
                             i_receptor(editTabla, i_CANCELA_SELECCION, 0, 0, 0), NULL);
    opcomun_anade_opcion_cancelar(menu, CIERTO);
    i_edittabla_lanza_menu_contextual(editTabla->comp, &menu, x, y);
}
