// The data-bound editors' tables in the headless layer: every slot
// journaled; the table's grid keeps a display order, a selection and the
// edit rows it showed, and takes them over on accept as a native grid does.
#include "headless_int.h"

#include <headless/headless_edittabla.h>
#include <vestrol/editficha.h>
#include <vestrol/editprop.h>
#include <vestrol/edittabla.h>

#include <map>
#include <vector>

namespace {

// What the layer remembers of one table's grid. It owns the rows in filas through plain pointers,
// so they must go through i_libera before an entry is dropped.
struct i_rejilla_t {
    std::vector<ubulong> orden;       // display row -> provider row; empty: the provider's order
    std::vector<ubulong> seleccion;   // display rows
    // Row count reported when the table is not in list mode; it is set through
    // headless_edittabla_filas_arbol.
    ubulong filasArbol = 0;
    std::map<ubulong, dbfila_t *> filas; // edit rows by display row
};

std::map<const Componente_t *, i_rejilla_t> &i_rejillas(void)
{
    static std::map<const Componente_t *, i_rejilla_t> rejillas;
    return rejillas;
}

// The map is emptied as well, so that no pointer to a destroyed row remains. Pointers handed out
// earlier by i_dbfila are invalid after this.
void i_libera(i_rejilla_t &r)
{
    for (auto &par : r.filas)
        dbfila_destruye(&par.second);
    r.filas.clear();
}

// Creates an empty grid on first use, even for a slot that only reads. The entry stays until
// headless_edittabla_ventana_cerrada.
i_rejilla_t &i_rejilla(EditTabla *et)
{
    return i_rejillas()[edittabla_getComp(et)];
}

void i_anota(const char *slot, EditTabla *et, const std::string &args = std::string())
{
    headless_diario_anota(slot, edittabla_getComp(et), args);
}

ubulong i_num_filas_lista(EditTabla *et)
{
    return edittabla_modo(et) == edittabla_modo_LISTA ? edittabla_num_filas_lista(et) : 0;
}

void i_actualiza_presentacion(EditTabla *et) { i_anota("actualiza_presentacion", et); }

ubulong i_num_filas(EditTabla *et)
{
    i_anota("num_filas", et);
    return edittabla_modo(et) == edittabla_modo_LISTA ? edittabla_num_filas_lista(et) : i_rejilla(et).filasArbol;
}

// filas may be NULL when only the count is wanted. Otherwise the caller receives a newly created
// array, also when nothing is selected.
ubulong i_num_filas_seleccionadas(EditTabla *et, ArrULong **filas)
{
    i_anota("num_filas_seleccionadas", et);
    const std::vector<ubulong> &sel = i_rejilla(et).seleccion;
    if (filas != NULL) {
        *filas = arr_CreaULong(0);
        for (ubulong f : sel)
            arr_AppendULong(*filas, f);
    }
    return (ubulong)sel.size();
}

void i_anyade(EditTabla *et, const ArrULong *filas)
{
    i_anota("anyade_filas_a_seleccion", et);
    for (ubulong i = 0; i < arr_NumElemsULong(filas); i++)
        i_rejilla(et).seleccion.push_back(arr_GetULong(filas, i));
}

void i_cancela(EditTabla *et)
{
    i_anota("cancela_seleccion", et);
    i_rejilla(et).seleccion.clear();
}

// With 3 rows left, row 3 becomes 2 and row 1 stays. With none left the result is UB_ULONG_MAX,
// which stands for no row and is itself left unchanged on input. The column is not altered.
void i_fila_actual_tras_borrar(EditTabla *et, ubulong *fila, ubulong *columna)
{
    i_anota("fila_actual_tras_borrar", et);
    ubulong n = i_num_filas_lista(et);
    if (*fila != UB_ULONG_MAX && *fila >= n)
        *fila = n > 0 ? n - 1 : UB_ULONG_MAX;
    (void)columna;
}

// Only journaled: the rows reported as selected change through anyade, cancela and
// headless_edittabla_selecciona.
void i_selecciona(EditTabla *et, ubulong fila, ubulong columna)
{
    i_anota("selecciona", et, headless_args({headless_arg_num((long long)fila), headless_arg_num((long long)columna)}));
}

// Display row to provider row. With orden {2, 0, 1}, display row 0 is provider row 2. Rows beyond
// the order, or any row when it is empty, map to themselves.
ubulong i_en_proveedor(EditTabla *et, ubulong fila)
{
    const std::vector<ubulong> &orden = i_rejilla(et).orden;
    return fila < orden.size() ? orden[fila] : fila;
}

// The inverse of i_en_proveedor, found by a linear search: with orden {2, 0, 1}, provider row 2 is
// at display row 0. A row that is not in the order is returned unchanged.
ubulong i_en_pantalla(EditTabla *et, ubulong fila)
{
    const std::vector<ubulong> &orden = i_rejilla(et).orden;
    for (size_t i = 0; i < orden.size(); i++)
        if (orden[i] == fila)
            return (ubulong)i;
    return fila;
}

// Creates the edit row the first time it is asked for and then returns the same one, so texts
// written to it last until the rows are released. The grid keeps ownership. Outside list mode the
// row is created with no data pointer.
dbfila_t *i_dbfila(EditTabla *et, ubulong fila)
{
    i_rejilla_t &r = i_rejilla(et);
    auto it = r.filas.find(fila);
    if (it != r.filas.end())
        return it->second;
    void *dato = edittabla_modo(et) == edittabla_modo_LISTA ? edittabla_get_datoFila_lista(et, fila) : NULL;
    dbfila_t *nueva = edittabla_crea_fila(et, dato);
    r.filas[fila] = nueva;
    return nueva;
}

// Order and edit rows go together: the rows are keyed by display position, which means nothing
// once the order is gone. The selection is not touched.
void i_olvida_orden(EditTabla *et)
{
    i_rejilla_t &r = i_rejilla(et);
    r.orden.clear();
    i_libera(r);
}

void i_quita_fila(EditTabla *et, ubulong fila)
{
    i_anota("quita_fila", et, headless_arg_num((long long)fila));
    i_olvida_orden(et);
}

void i_inserta_fila(EditTabla *et, ubulong fila, void *dato)
{
    i_anota("inserta_fila", et, headless_arg_num((long long)fila));
    // The grid adds the new row to the provider, as the native layer's.
    i_olvida_orden(et);
    (void)dato;
}

void i_actualiza_fila(EditTabla *et, ubulong fila) { i_anota("actualiza_fila", et, headless_arg_num((long long)fila)); }
void i_redibuja_columna(EditTabla *et, ubulong c) { i_anota("redibuja_columna", et, headless_arg_num((long long)c)); }

void i_actualiza_celda(EditTabla *et, ubulong fila, ubulong columna)
{
    i_anota("actualiza_celda", et,
            headless_args({headless_arg_num((long long)fila), headless_arg_num((long long)columna)}));
}

void i_busca(EditTabla *et, ubulong columna) { i_anota("busca_en_columna", et, headless_arg_num((long long)columna)); }

void i_copia(EditTabla *et, ubulong tipo, ubulong columna, ubulong flags)
{
    // UB_ULONG_MAX as the column is written as "-", so the journal does not depend on the width of
    // the type.
    i_anota("copia", et,
            headless_args({headless_arg_num((long long)tipo),
                           columna == UB_ULONG_MAX ? std::string("-") : headless_arg_num((long long)columna),
                           headless_arg_num((long long)flags)}));
}

// Offers each edit row to the schema without stopping at the first change, and answers CIERTO if
// at least one call did. The rows stay cached afterwards.
UBBOOL i_acepta(EditTabla *et)
{
    i_anota("acepta_datos", et);
    UBBOOL cambio = FALSO;
    for (auto &par : i_rejilla(et).filas)
        if (dbesquema_acepta_datos_fila(edittabla_dbesquema(et), par.second, 0) == CIERTO)
            cambio = CIERTO;
    return cambio;
}

// Clears the order and the edit rows; the selection and the tree row count remain.
void i_reset(EditTabla *et)
{
    i_anota("reset_contenido", et);
    i_olvida_orden(et);
}

// The grid keeps only the resulting order and not what produced it, so a sorted table reports
// column 0, ascending. Both outputs are optional and are filled in even when the answer is FALSO.
UBBOOL i_ordenada(EditTabla *et, ubulong *columna, UBBOOL *ascendente)
{
    i_anota("esta_ordenada", et);
    if (columna != NULL)
        *columna = 0;
    if (ascendente != NULL)
        *ascendente = CIERTO;
    return i_rejilla(et).orden.empty() ? FALSO : CIERTO;
}

// ---- Record and property editors ----

void i_ficha_actualiza(EditFicha *ef) { headless_diario_anota("editficha_actualiza", editficha_getComp(ef), ""); }

UBBOOL i_ficha_acepta(EditFicha *ef)
{
    headless_diario_anota("editficha_acepta", editficha_getComp(ef), "");
    return CIERTO;
}

void i_prop_plegado(EditProp *ep, ubulong plegado)
{
    headless_diario_anota("editprop_plegado", editprop_getComp(ep), headless_arg_num((long long)plegado));
}

void i_prop_reservado(EditProp *ep) { headless_diario_anota("editprop_reservado", editprop_getComp(ep), ""); }

// Only the presence of a previous row is journaled, as a word; the row itself is neither read nor
// kept.
void i_prop_nueva_fila(EditProp *ep, dbfila_t *anterior)
{
    headless_diario_anota("editprop_nueva_fila", editprop_getComp(ep), anterior != NULL ? "anterior" : "ninguna");
}

} // namespace

void *headless_crea_tabla_edittabla(void)
{
    // The initialisers follow the field order of edittabla_funcs_t. Neighbours such as
    // i_en_proveedor and i_en_pantalla share a signature, so a swap would compile and silently
    // reverse the row mapping.
    edittabla_funcs_t f = {i_actualiza_presentacion, i_num_filas, i_num_filas_seleccionadas, i_anyade, i_cancela,
                           i_fila_actual_tras_borrar, i_selecciona, i_en_proveedor, i_en_pantalla, i_dbfila,
                           i_quita_fila, i_inserta_fila, i_actualiza_fila, i_redibuja_columna, i_actualiza_celda,
                           i_busca, i_copia, i_acepta, i_reset, i_ordenada};
    return edittabla_creaImplementacion(&f);
}

void *headless_crea_tabla_editficha(void)
{
    return editficha_creaImplementacion(i_ficha_actualiza, i_ficha_acepta);
}

void *headless_crea_tabla_editprop(void)
{
    return editprop_creaImplementacion(i_prop_plegado, i_prop_reservado, i_prop_nueva_fila);
}

void headless_edittabla_ventana_cerrada(const Componente_t *comp)
{
    // Uses find and not i_rejilla, which would create an entry for a component that never had one.
    auto it = i_rejillas().find(comp);
    if (it == i_rejillas().end())
        return;
    // Must come before the erase, since removing the entry frees only the pointers and not the
    // rows they point to.
    i_libera(it->second);
    i_rejillas().erase(it);
}

// Sets the display order as a sort by the user would: orden[i] is the provider row shown at
// position i. Edit rows are released first because they are keyed by the old positions, so
// unaccepted texts are lost. With n 0 the table returns to the provider's order.
void headless_edittabla_ordena(EditTabla *et, const ubulong *orden, ubulong n)
{
    i_rejilla_t &r = i_rejilla(et);
    i_libera(r);
    r.orden.assign(orden, orden + n);
}

// Replaces the whole selection with the given display rows and adds nothing to the journal, so the
// call cannot be mistaken for one made by the library.
void headless_edittabla_selecciona(EditTabla *et, const ubulong *filas, ubulong n)
{
    i_rejilla(et).seleccion.assign(filas, filas + n);
}

void headless_edittabla_filas_arbol(EditTabla *et, ubulong n)
{
    i_rejilla(et).filasArbol = n;
}

// Writes to the edit row at a display position, creating it if needed. The text stays in that row
// until i_acepta offers it to the schema; reordering, resetting, or inserting or removing a row
// before then discards it.
void headless_edittabla_escribe(EditTabla *et, ubulong fila, ubulong columna, const wchar_t *texto)
{
    dbfila_set_texto(i_dbfila(et, fila), columna, texto);
}
