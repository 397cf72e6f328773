// Selection of the list view: the events of a change of the current cell to
// the component, the columns and the current-row receivers, the veto, the
// selected-row set of the native part and the list's receiver lists.
#include "toolkit/vst_test_toolkit.h"

#include "lists/lista_int.h"

#include <headless/headless_lista.h>
#include <vestrol/columna.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtitsel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/vestrol.h>

#include <companions/callback.h>
#include <companions/ubixspy.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Drives one list at a time through selection changes, double clicks, row updates and cell
// actions, and compares what its receivers log with the expected sequence. The fixture's crea
// builds the records, the list and its receivers, abre creates the windows and wipes both logs,
// and cierra undoes it all, so a test can loop over a table of cases. Receivers are plain
// functions, so they reach the running test through globals that SetUp prepares. What the native
// part holds or was told is read back through the headless functions.
const ubulong NINGUNA = 0xFFFFFFFFu;

struct Rec {
    ubulong valor;
};

// Points at the running fixture's log_ from SetUp to TearDown. The receivers write through it
// without a null check, so no list may outlive that span.
std::vector<std::string> *g_log = nullptr;
bool g_vetar = false;
// Holds the address of the fixture's comp_ and not a copy, so that destroying the component also
// nulls the fixture's own pointer.
Componente_t **g_destruir = nullptr; // destroyed by the current-row receiver when set

// The largest 32-bit value, 4294967295, means no row or no column; it is logged as a dash, so
// clearing cell 0,0 reads 0,0>-,-.
std::string n(ubulong v)
{
    return v == NINGUNA ? std::string("-") : std::to_string(v);
}

// Builds one log entry: receiver, state, old cell, new cell, then p when flag 2 is CIERTO and u
// otherwise. A user's move from row 0 to row 1 gives "lista desel 0,0>1,0 u". Events of a column
// carry the column number in both places of a pair, so leaving column 0 for column 1 reads
// 0,0>1,1.
std::string i_texto(const std::string &quien, EventoItSel_t *evt)
{
    ubulong f0, c0, f, c;
    evtitsel_getSeleccion(evt, &f0, &c0, &f, &c);
    const char *estado = evtitsel_getEstado(evt) == ITSEL_SELECCIONADO ? " sel " : " desel ";
    return quien + estado + n(f0) + "," + n(c0) + ">" + n(f) + "," + n(c) +
           (evtitsel_getFlag2(evt) == CIERTO ? " p" : " u");
}

void i_lista_desel(EventoItSel_t *evt, void *)
{
    g_log->push_back(i_texto("lista", evt));
    if (g_vetar)
        evtitsel_noContinuarEncadenamiento(evt);
}

void i_lista_sel(EventoItSel_t *evt, void *)
{
    g_log->push_back(i_texto("lista", evt));
}

void i_col0(EventoItSel_t *evt, void *)
{
    g_log->push_back(i_texto("col0", evt));
}

void i_col1(EventoItSel_t *evt, void *)
{
    g_log->push_back(i_texto("col1", evt));
}

// Logs first, so the entry is there even when the list is then destroyed. The list is closed
// before its destruction, and the second null test covers a component that is already gone.
void i_fila_actual(EventoAccion_t *, void *)
{
    g_log->push_back("fila actual");
    if (g_destruir != nullptr && *g_destruir != nullptr) {
        comp_cerrar(*g_destruir);
        comp_destruye(g_destruir);
    }
}

void i_accion(EventoAccion_t *evt, void *dato)
{
    g_log->push_back(std::string(static_cast<const char *>(dato)) + " " + std::to_string(evtaccion_getCodigo(evt)));
}

void i_doble(EventoItSel_t *evt, void *dato)
{
    g_log->push_back(i_texto(static_cast<const char *>(dato), evt));
}

ReceptorAccion_t *i_receptor_accion(const char *nombre)
{
    // The receiver owns its datum: a memory companion block.
    char *dato = static_cast<char *>(ubixspy_nousar_malloc(strlen(nombre) + 1));
    memcpy(dato, nombre, strlen(nombre) + 1);
    return rcpaccion_creaConDato(i_accion, dato);
}

// The deselection slot stays NULL because a double click arrives as an event in the selected
// state, which the second function serves.
ReceptorSeleccion_t *i_receptor_doble(const char *nombre)
{
    char *dato = static_cast<char *>(ubixspy_nousar_malloc(strlen(nombre) + 1));
    memcpy(dato, nombre, strlen(nombre) + 1);
    return rcpitsel_creaConDato(NULL, i_doble, dato);
}

// A null array gives an empty vector, since the loop condition tests the pointer before asking for
// the length. The order is kept, so 3, 1, 4 differs from 1, 3, 4.
std::vector<ubulong> i_vec(const ArrULong *arr)
{
    std::vector<ubulong> v;
    for (ubulong i = 0; arr != nullptr && i < arr_NumElemsULong(arr); i++)
        v.push_back(arr_GetULong(arr, i));
    return v;
}

class ListaSeleccionTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        g_log = &log_;
        g_vetar = false;
        g_destruir = nullptr;
        datos_ = arr_CreaPuntero(0);
    }

    // The list goes first, because cierra still resizes datos_, and a receiver run while the list
    // closes would still find g_log set.
    void TearDown() override
    {
        cierra();
        arr_DestruyePuntero(&datos_);
        g_log = nullptr;
        g_destruir = nullptr;
        VstTestToolkit::TearDown();
    }

    // Copes with a list never opened, one already destroyed by a receiver and none at all: closing
    // needs creado, and destruction needs a non-null comp_. It can therefore end each case and run
    // again in TearDown.
    void cierra()
    {
        if (comp_ != nullptr) {
            if (comp_->creado == CIERTO)
                comp_cerrar(comp_);
            comp_destruye(&comp_);
        }
        // Emptied even when the list is already gone, because crea appends to this array and its
        // resize of recs_ may leave the old pointers dangling.
        arr_RedimensionaPuntero(datos_, 0);
    }

    // A list over num items with two columns, cell (actual, 0) current, and
    // every receiver of the selection listening.
    Lista_t *crea(ubulong num, ubulong actual = 0)
    {
        // Sized before the loop takes addresses; a later resize could move the records away from
        // the pointers in datos_.
        recs_.resize(num);
        for (ubulong i = 0; i < num; i++) {
            recs_[i].valor = i;
            arr_AppendPuntero(datos_, &recs_[i]);
        }
        indice_ = actual;
        comp_ = lista_nousar_crea("l", datos_, NULL, NULL, "Rec", 200, 100, NULL, NULL, NULL, NULL, CIERTO, &indice_,
                                  &lista_, FALSO);
        for (int i = 0; i < 2; i++)
            lista_columnaAnade(lista_, lista_nousar_columnaCreaULong(i == 0 ? "A" : "B", "Rec", offsetof(Rec, valor),
                                                                     NULL, FALSO, 0, 1000000, 1, FALSO, FALSO));
        comp_anadeReceptorSeleccion(comp_, rcpitsel_creaConDato(i_lista_desel, i_lista_sel, NULL));
        lista_anadeReceptorDeSeleccionDeColumna(lista_getColumna(lista_, 0), rcpitsel_creaConDato(i_col0, i_col0, NULL));
        lista_anadeReceptorDeSeleccionDeColumna(lista_getColumna(lista_, 1), rcpitsel_creaConDato(i_col1, i_col1, NULL));
        lista_anadeReceptorDeFilaSeleccionada(lista_, rcpaccion_creaConDato(i_fila_actual, NULL));
        return lista_;
    }

public:
    // Needs crea first. Opening may send events and native calls of its own, so both logs are
    // emptied last and what a test finds there comes from its own action.
    void abre()
    {
        comp_creaVentanas(comp_);
        comp_inicializaArbol(comp_);
        headless_diario_limpia();
        log_.clear();
    }

    // Public because the destruction test reaches lista_ and comp_ through a ListaSeleccionTest
    // reference, which C++ does not allow a derived test class to do with protected members.
    std::vector<Rec> recs_;
    ArrPuntero *datos_ = nullptr;
    ubulong indice_ = 0;
    Componente_t *comp_ = nullptr;
    Lista_t *lista_ = nullptr;
    std::vector<std::string> log_;
};

// One change and all it must cause: the log in order, the cell left current and the last order to
// the native part. That order reads row, column and a number that is 0 in the user's cases and 1
// in the program's.
struct CasoCambio {
    const char *nombre;
    bool lanzarSinFilas;
    std::function<void(Lista_t *)> cambio;
    std::vector<std::string> log;
    ubulong fila, columna;
    const char *nativa; // last setIndiceSeleccionado, NULL when not told
};

// From cell (0, 0) of an open list.
TEST_F(ListaSeleccionTest, EachChangeOfTheCurrentCellSendsItsEventsInOrder)
{
    // Deselection comes first, list before column, then the current-row receiver, then selection
    // in the same order. The current-row receiver hears a user's change of row, but neither the
    // same change by program nor a user's move along row 0. Setting the current cell again sends
    // nothing, whereas lista_actualizaSeleccion repeats the four events. When no column becomes
    // current, none hears a selection.
    const CasoCambio casos[] = {
        {"user, other row", false, [](Lista_t *l) { lista_notificaCambioSeleccion(l, 1, 0, FALSO); },
         {"lista desel 0,0>1,0 u", "col0 desel 0,0>0,0 p", "fila actual", "lista sel 0,0>1,0 u", "col0 sel 0,0>0,0 p"},
         1, 0, "1, 0, 0"},
        {"program, other row", false, [](Lista_t *l) { lista_setSeleccion(l, 1, 0); },
         {"lista desel 0,0>1,0 p", "col0 desel 0,0>0,0 p", "lista sel 0,0>1,0 p", "col0 sel 0,0>0,0 p"}, 1, 0,
         "1, 0, 1"},
        {"user, same row, other column", false, [](Lista_t *l) { lista_notificaCambioSeleccion(l, 0, 1, FALSO); },
         {"lista desel 0,0>0,1 u", "col0 desel 0,0>1,1 p", "lista sel 0,0>0,1 u", "col1 sel 0,0>1,1 p"}, 0, 1,
         "0, 1, 0"},
        {"program, the current cell", false, [](Lista_t *l) { lista_setSeleccion(l, 0, 0); }, {}, 0, 0, nullptr},
        {"program, the current cell again", false, [](Lista_t *l) { lista_actualizaSeleccion(l); },
         {"lista desel 0,0>0,0 p", "col0 desel 0,0>0,0 p", "lista sel 0,0>0,0 p", "col0 sel 0,0>0,0 p"}, 0, 0,
         "0, 0, 1"},
        {"clearing", false, [](Lista_t *l) { lista_setSeleccion(l, NINGUNA, NINGUNA); },
         {"lista desel 0,0>-,- p", "col0 desel 0,0>-,- p"}, NINGUNA, NINGUNA, "4294967295, 4294967295, 1"},
        {"clearing, selection heard without rows", true, [](Lista_t *l) { lista_setSeleccion(l, NINGUNA, NINGUNA); },
         {"lista desel 0,0>-,- p", "col0 desel 0,0>-,- p", "lista sel 0,0>-,- p"}, NINGUNA, NINGUNA,
         "4294967295, 4294967295, 1"},
        {"user, to no cell, selection heard without rows", true,
         [](Lista_t *l) { lista_notificaCambioSeleccion(l, NINGUNA, NINGUNA, FALSO); },
         {"lista desel 0,0>-,- u", "col0 desel 0,0>-,- p", "fila actual", "lista sel 0,0>-,- u"}, NINGUNA, NINGUNA,
         "4294967295, 4294967295, 0"},
    };
    for (const CasoCambio &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        crea(3);
        if (caso.lanzarSinFilas)
            lista_set_lanzar_receptor_seleccion_fila_incluso_cuando_no_hay_filas(lista_);
        abre();
        caso.cambio(lista_);
        EXPECT_EQ(log_, caso.log);
        ubulong fila, columna;
        lista_getSeleccion(lista_, &fila, &columna);
        EXPECT_EQ(fila, caso.fila);
        EXPECT_EQ(columna, caso.columna);
        const char *nativa = headless_diario_ultima("setIndiceSeleccionado");
        // The journal was emptied by abre, so null means that the change sent no such call.
        if (caso.nativa == nullptr) {
            EXPECT_EQ(nativa, nullptr);
        } else {
            EXPECT_STREQ(nativa, caso.nativa);
        }
        cierra();
    }
}

// The veto stops the change after the deselection events, so cell 2,1 never becomes current. The
// native part is told exactly once to show 0,0, since after a user's click it may already display
// the new cell.
TEST_F(ListaSeleccionTest, ARefusedDeselectionKeepsTheCellAndShowsItAgain)
{
    struct Caso {
        const char *nombre;
        std::function<void(Lista_t *)> cambio;
        const char *nativa;
    };
    const Caso casos[] = {
        {"by the user", [](Lista_t *l) { lista_notificaCambioSeleccion(l, 2, 1, FALSO); }, "0, 0, 0"},
        {"by program", [](Lista_t *l) { lista_setSeleccion(l, 2, 1); }, "0, 0, 1"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        crea(3);
        abre();
        g_vetar = true;
        caso.cambio(lista_);
        g_vetar = false;
        // The old column still hears that the cell was to leave it; nothing is selected.
        EXPECT_EQ(log_.size(), 2u);
        EXPECT_EQ(lista_getIndiceSeleccionado(lista_), 0u);
        EXPECT_STREQ(headless_diario_ultima("setIndiceSeleccionado"), caso.nativa);
        EXPECT_EQ(headless_diario_cuenta("setIndiceSeleccionado"), 1u);
        cierra();
    }
}

// Each call to lista_setSeleccion has one bad coordinate, so the message shows which check refused
// it: row 3 is the first past three rows, column 2 the first past two columns. The largest value
// passes both checks as no cell.
TEST_F(ListaSeleccionTest, CellsOutsideTheListAreRefused)
{
    crea(3);
    EXPECT_ERROR_INTERNO(lista_setSeleccion(lista_, 3, 0), "fila < i_get_num_filas(lista) || fila == ULONG_MAX");
    EXPECT_ERROR_INTERNO(lista_setSeleccion(lista_, 0, 2), "columna < lista->num_columnas || columna == ULONG_MAX");
    ubulong fila = 0;
    EXPECT_ERROR_INTERNO(lista_getSeleccion(lista_, &fila, NULL), "(columna) != NULL");
}

struct CasoSeleccionadas {
    const char *nombre;
    ubulong filas, actual;
    bool abierta;
    std::vector<ubulong> nativas;
    std::vector<ubulong> resultado;
};

// Native rows win when there are some, in their own order. Otherwise the result is the current
// row, or an empty array without one: with an empty native set and row 2 current, it is 2 alone.
// The caller destroys the array it gets.
TEST_F(ListaSeleccionTest, SelectedRowsAreACopyOfTheNativeOnesOrTheCurrentRow)
{
    const CasoSeleccionadas casos[] = {
        {"the native part's rows", 5, 0, true, {3, 1, 4}, {3, 1, 4}},
        {"the native part reports none", 5, 2, true, {}, {2}},
        {"no native part", 5, 2, false, {}, {2}},
        {"no current row", 5, NINGUNA, false, {}, {}},
        {"no rows", 0, NINGUNA, true, {}, {}},
    };
    for (const CasoSeleccionadas &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        crea(caso.filas, caso.actual);
        if (caso.abierta) {
            abre();
            lista_setSeleccion(lista_, caso.actual, caso.actual == NINGUNA ? NINGUNA : 0);
            headless_lista_establece_filas_seleccionadas(lista_, caso.nativas.data(), caso.nativas.size());
        }
        ArrULong *filas = lista_filasSeleccionadas(lista_);
        EXPECT_EQ(i_vec(filas), caso.resultado);
        // The caller's copy: changing it leaves the native array alone.
        arr_AppendULong(filas, 9);
        arr_DestruyeULong(&filas);
        if (caso.abierta) {
            EXPECT_EQ(i_vec(headless_lista_filas_seleccionadas(lista_)), caso.nativas);
        }
        cierra();
    }
}

// Marking needs an open list and rows below the row count. The new set replaces the old one, 0, 2,
// 3 becoming 4, 1 in the order given. With row 5 added, in a list of five rows, the call is
// refused and the set stays 4, 1. The array remains the caller's, to reuse and destroy.
TEST_F(ListaSeleccionTest, MarkingRowsReplacesTheNativeSelection)
{
    crea(5);
    ArrULong *filas = arr_CreaULong(0);
    arr_AppendULong(filas, 4);
    arr_AppendULong(filas, 1);
    EXPECT_ERROR_INTERNO(lista_marcaFilasSeleccionadas(lista_, filas), "(impl) != NULL");
    abre();
    const ubulong antes[] = {0, 2, 3};
    headless_lista_establece_filas_seleccionadas(lista_, antes, 3);
    lista_marcaFilasSeleccionadas(lista_, filas);
    EXPECT_EQ(i_vec(headless_lista_filas_seleccionadas(lista_)), (std::vector<ubulong>{4, 1}));
    arr_AppendULong(filas, 5);
    EXPECT_ERROR_INTERNO(lista_marcaFilasSeleccionadas(lista_, filas), "indice < num_filas");
    EXPECT_EQ(i_vec(headless_lista_filas_seleccionadas(lista_)), (std::vector<ubulong>{4, 1}));
    arr_DestruyeULong(&filas);
    EXPECT_TRUE(log_.empty()); // marking sends no event
}

// The native part keeps its selected rows on the rows they mark while the
// library tells it of rows inserted and removed, in runs (bulk changes) and
// one by one, with reads of the selection in between; checked against a
// plain model of the rows.
TEST_F(ListaSeleccionTest, TheNativeSelectionFollowsInsertedAndRemovedRows)
{
    struct Paso {
        char operacion; // 'i' insert at fila, 'q' remove at fila, 'l' read the selection
        ubulong fila;
    };
    struct Caso {
        const char *nombre;
        std::vector<ubulong> seleccion;
        std::vector<Paso> pasos;
    };
    // An inserted row is unmarked and shifts the rows from its index on by one; a removed row
    // takes its mark along. Inserting three times at 2 turns 0, 2, 3 into 0, 5, 6. Removing three
    // times at 1 turns 0, 1, 2, 4 into 0, 1, because old row 4 ends at 1.
    const Caso casos[] = {
        {"a block appended", {1, 4}, {{'i', 5}, {'i', 6}, {'i', 7}}},
        {"a block inserted in order", {0, 2, 3}, {{'i', 1}, {'i', 2}, {'i', 3}, {'l', 0}, {'i', 0}}},
        {"rows inserted at one place", {0, 2, 3}, {{'i', 2}, {'i', 2}, {'i', 2}}},
        {"rows inserted at the ends of the block", {2}, {{'i', 1}, {'i', 1}, {'i', 3}, {'i', 2}}},
        {"rows inserted apart", {0, 3, 4}, {{'i', 4}, {'i', 1}, {'l', 0}, {'i', 6}, {'i', 0}}},
        {"rows removed at one place", {0, 1, 2, 4}, {{'q', 1}, {'q', 1}, {'q', 1}}},
        {"rows removed backwards", {0, 1, 3, 4}, {{'q', 3}, {'q', 2}, {'q', 1}}},
        {"rows removed apart", {1, 3, 4}, {{'q', 4}, {'q', 0}, {'l', 0}, {'q', 1}}},
        {"insertions then removals", {1, 2, 4}, {{'i', 1}, {'i', 2}, {'q', 0}, {'q', 0}, {'i', 3}, {'q', 4}}},
        {"every selected row removed", {1, 2}, {{'q', 1}, {'q', 1}, {'i', 0}}},
        {"a removal after the block", {0, 1, 2, 3, 4}, {{'q', 0}, {'q', 2}, {'q', 2}, {'q', 1}}},
    };
    crea(5);
    abre();
    // The native table, as the library calls it.
    const listaimpl *impl = static_cast<const listaimpl *>(comp_getDatosImpl(lista_getComp(lista_)));
    ASSERT_NE(impl, nullptr);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        headless_lista_establece_filas_seleccionadas(lista_, caso.seleccion.data(), caso.seleccion.size());
        // The model: one mark per native row.
        std::vector<bool> marcas(8, false);
        for (ubulong f : caso.seleccion)
            marcas[f] = true;
        // Captures marcas by reference, so each call gives the rows marked at that moment, in
        // ascending order; the native rows are sorted to match.
        auto esperadas = [&] {
            std::vector<ubulong> v;
            for (ubulong f = 0; f < marcas.size(); f++)
                if (marcas[f])
                    v.push_back(f);
            return v;
        };
        auto ordenadas = [](const ArrULong *arr) {
            std::vector<ubulong> v = i_vec(arr);
            std::sort(v.begin(), v.end());
            return v;
        };
        for (const Paso &paso : caso.pasos) {
            if (paso.operacion == 'i') {
                impl->insertaFila(lista_, paso.fila);
                marcas.insert(marcas.begin() + (long)paso.fila, false);
            } else if (paso.operacion == 'q') {
                impl->quitaItem(lista_, paso.fila);
                marcas.erase(marcas.begin() + (long)paso.fila);
            } else
                EXPECT_EQ(ordenadas(impl->filasSeleccionadas(lista_)), esperadas());
        }
        EXPECT_EQ(ordenadas(headless_lista_filas_seleccionadas(lista_)), esperadas());
    }
}

// A double click and a row update each reach their own receivers alone. A cell action runs the
// column's receivers first, with code 1, and the component's action receiver last, with code 0.
TEST_F(ListaSeleccionTest, ReceiversAddedToTheListRunInTheOrderOfAddition)
{
    crea(3);
    EXPECT_EQ(lista_hayReceptorDobleClick(lista_), FALSO);
    lista_anadeReceptorDobleClick(lista_, i_receptor_doble("doble1"));
    lista_anadeReceptorDobleClick(lista_, i_receptor_doble("doble2"));
    EXPECT_EQ(lista_hayReceptorDobleClick(lista_), CIERTO);
    lista_anadeReceptorDeFila(lista_, i_receptor_accion("filas1"));
    lista_anadeReceptorDeFila(lista_, i_receptor_accion("filas2"));
    lista_anadeReceptorDeColumna(lista_getColumna(lista_, 1), i_receptor_accion("columna1"));
    lista_anadeReceptorDeColumna(lista_getColumna(lista_, 1), i_receptor_accion("columna2"));
    comp_anadeReceptorAccion(comp_, i_receptor_accion("lista"));
    abre();

    struct Paso {
        const char *nombre;
        std::function<void()> accion;
        std::vector<std::string> log;
    };
    const Paso pasos[] = {
        {"double click", [&] { EXPECT_EQ(headless_lista_inyecta_doble_click(lista_, 2, 1), CIERTO); },
         {"doble1 sel 2,1>2,1 u", "doble2 sel 2,1>2,1 u"}},
        {"row receivers", [&] { lista_filaActualizarYLanzarReceptorDeFila(lista_, 0); }, {"filas1 1", "filas2 1"}},
        {"cell action", [&] { headless_lista_inyecta_accion(lista_); }, {"columna1 1", "columna2 1", "lista 0"}},
    };
    for (const Paso &paso : pasos) {
        SCOPED_TRACE(paso.nombre);
        log_.clear();
        paso.accion();
        EXPECT_EQ(log_, paso.log);
    }
    EXPECT_ERROR_INTERNO(lista_anadeReceptorDeColumna(NULL, NULL), "(columna) != NULL");
    EXPECT_ERROR_INTERNO(lista_anadeReceptorDeSeleccionDeColumna(lista_getColumna(lista_, 0), NULL), "(rc) != NULL");
}

void i_nada(void *) {}

// A refused call leaves the callback with the caller: the first one is offered again once the type
// is right, and the second, refused because one is already set, is destroyed here. The accepted
// one is left to the column.
TEST_F(ListaSeleccionTest, AnIconColumnTakesOneClickCallbackAndBecomesEditable)
{
    crea(1);
    Columna_t *columna = lista_getColumna(lista_, 0);
    callback_t *callback = callback_nousar_crea(reinterpret_cast<void (*)(void)>(i_nada), NULL);
    EXPECT_ERROR_INTERNO(lista_anadeCallbackPulsadoColumnaIconos(columna, callback),
                         "columna->tipoItemCelda == LISTA_COL_TIPO_ICONO");
    columna->tipoItemCelda = LISTA_COL_TIPO_ICONO;
    // Cleared by hand so that the CIERTO expected below has to come from the call.
    columna->esEditable = FALSO;
    lista_anadeCallbackPulsadoColumnaIconos(columna, callback);
    EXPECT_EQ(columna->esEditable, CIERTO);
    callback_t *otro = callback_nousar_crea(reinterpret_cast<void (*)(void)>(i_nada), NULL);
    EXPECT_ERROR_INTERNO(lista_anadeCallbackPulsadoColumnaIconos(columna, otro),
                         "columna->callback_pulsado_columna_iconos == NULL");
    callback_nousar_destruye(&otro);
    columna->tipoItemCelda = LISTA_COL_TIPO_TEXTO;
}

// Logs "fila actual" although it is added as a column receiver; that is the entry the second case
// expects.
void i_destruye_lista(EventoAccion_t *evt, void *dato)
{
    i_fila_actual(evt, dato);
}

// A receiver that destroys the list: what would follow it stops there.
TEST_F(ListaSeleccionTest, AReceiverMayDestroyTheListWhileItServesAnEvent)
{
    struct Caso {
        const char *nombre;
        std::function<void(ListaSeleccionTest &)> evento;
        std::vector<std::string> log;
    };
    const Caso casos[] = {
        {"current-row receiver of a change",
         [](ListaSeleccionTest &t) { lista_notificaCambioSeleccion(t.lista_, 1, 0, FALSO); },
         {"lista desel 0,0>1,0 u", "col0 desel 0,0>0,0 p", "fila actual"}},
        {"column receiver of a cell action",
         [](ListaSeleccionTest &t) {
             lista_anadeReceptorDeColumna(lista_getColumna(t.lista_, 0), rcpaccion_creaConDato(i_destruye_lista, NULL));
             comp_anadeReceptorAccion(t.comp_, i_receptor_accion("lista"));
             headless_lista_inyecta_accion(t.lista_);
         },
         {"fila actual"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        crea(3);
        abre();
        // Armed after abre, so that an event during opening cannot destroy the list too early.
        g_destruir = &comp_;
        caso.evento(*this);
        g_destruir = nullptr;
        // Nulled through g_destruir by the receiver, so cierra below finds no component and just
        // empties datos_.
        EXPECT_EQ(comp_, nullptr);
        EXPECT_EQ(log_, caso.log);
        cierra();
    }
}

} // namespace
