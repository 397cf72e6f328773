// The list's native table and the notifications of the native part, over the
// headless list table.
#include "toolkit/vst_test_toolkit.h"

#include "lists/lista_int.h"

#include <headless/headless_dialogo.h>
#include <headless/headless_lista.h>
#include <vestrol/columna.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtitsel.h>
#include <vestrol/listarcp.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/gestayud.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/ubixstr.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// The tests put a two-column list over numbered records, inject user events through the headless
// native table, and check what reaches the receivers and what the list asks of the native part.
// Receivers append text lines to the vector behind g_log, so the order of notifications can be
// compared as well as their content, while native calls are counted in the headless journal. A
// test creates the list with crea, registers its receivers and then calls abre, which empties both
// records so that just the later events are seen. The value declared here marks the absence of a
// row or column.
const ubulong NINGUNA = 0xFFFFFFFFu;

// valor is set to the record's own position, so the text of a cell equals its row number in both
// columns.
struct Rec {
    ubulong valor;
};

// Everything the receivers heard, in order.
std::vector<std::string> *g_log = nullptr;

std::string n(ubulong v)
{
    return v == NINGUNA ? std::string("-") : std::to_string(v);
}

// Writes who heard the event, its state, the old cell and the new one. For example, "lista desel
// 0,0>1,0" is a deselection heard by the list, moving from row 0 to row 1 in column 0.
std::string i_texto(const char *quien, EventoItSel_t *evt)
{
    ubulong f0, c0, f, c;
    evtitsel_getSeleccion(evt, &f0, &c0, &f, &c);
    const char *estado = evtitsel_getEstado(evt) == ITSEL_SELECCIONADO ? "sel" : "desel";
    return std::string(quien) + " " + estado + " " + n(f0) + "," + n(c0) + ">" + n(f) + "," + n(c);
}

// Tests register it for both handlers of the selection receiver, so it hears deselection and
// selection alike and tells them apart by the event's state.
void i_comp_sel(EventoItSel_t *evt, void *)
{
    g_log->push_back(i_texto("lista", evt));
}

void i_col0_sel(EventoItSel_t *evt, void *)
{
    g_log->push_back(i_texto("col0", evt));
}

void i_col1_sel(EventoItSel_t *evt, void *)
{
    g_log->push_back(i_texto("col1", evt));
}

// Registered as the second handler alone, with NULL as the first, so it hears the selected state.
void i_doble(EventoItSel_t *evt, void *)
{
    g_log->push_back(i_texto("doble", evt));
}

// The event's code carries the number of the new current row, so moving to row 1 logs "fila actual
// 1".
void i_fila_actual(EventoAccion_t *evt, void *)
{
    g_log->push_back("fila actual " + std::to_string(evtaccion_getCodigo(evt)));
}

void i_col_accion(EventoAccion_t *evt, void *)
{
    g_log->push_back("columna accion " + std::to_string(evtaccion_getCodigo(evt)));
}

void i_comp_accion(EventoAccion_t *evt, void *)
{
    g_log->push_back("lista accion " + std::to_string(evtaccion_getCodigo(evt)));
}

class ListaImplTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        // Receivers are free functions registered with no data, so they find the running test's
        // log through this global. TearDown clears it before the fixture goes away.
        g_log = &log_;
        datos_ = arr_CreaPuntero(0);
    }

    void TearDown() override
    {
        // Looping tests destroy their own list, and comp_ must then be null here. Closing depends
        // on creado because some tests never open the windows.
        if (comp_ != nullptr) {
            if (comp_->creado == CIERTO)
                comp_cerrar(comp_);
            comp_destruye(&comp_);
        }
        // The array goes after the list built over it. Its elements are addresses inside recs_,
        // which the fixture owns, so they need no release of their own.
        arr_DestruyePuntero(&datos_);
        g_log = nullptr;
        VstTestToolkit::TearDown();
    }

    // A list over num items with two columns; the current cell (0, 0) when
    // conCelda, else none.
    Lista_t *crea(ubulong num, bool conCelda = true)
    {
        // All records are sized before their addresses are taken, since growing the vector later
        // could move them and leave dangling pointers in datos_. For the same reason a second crea
        // needs the previous list destroyed and datos_ emptied first; otherwise the new rows would
        // also be appended to the old ones.
        recs_.resize(num);
        for (ubulong i = 0; i < num; i++) {
            recs_[i].valor = i;
            arr_AppendPuntero(datos_, &recs_[i]);
        }
        // The list is given the address of this variable, so the starting row must be in place
        // before the list is created.
        indice_ = conCelda ? 0 : NINGUNA;
        comp_ = lista_nousar_crea("l", datos_, NULL, NULL, "Rec", 200, 100, NULL, NULL, NULL, NULL, CIERTO,
                                  &indice_, &lista_, FALSO);
        for (int i = 0; i < 2; i++)
            lista_columnaAnade(lista_, lista_nousar_columnaCreaULong(i == 0 ? "A" : "B", "Rec", offsetof(Rec, valor),
                                                                     NULL, FALSO, 0, 1000000, 1, FALSO, FALSO));
        return lista_;
    }

    // The pointer is borrowed from the list and is valid until the component is destroyed.
    Columna_t *columna(ubulong i)
    {
        return arr_GetPunteroST(lista_->columnas, i, Columna_t);
    }

    void abre()
    {
        comp_creaVentanas(comp_);
        comp_inicializaArbol(comp_);
        // Cleared last, so that calls and events caused by opening the windows do not count in the
        // checks that follow.
        headless_diario_limpia();
        log_.clear();
    }

    std::vector<Rec> recs_;
    ArrPuntero *datos_ = nullptr;
    ubulong indice_ = 0;
    Componente_t *comp_ = nullptr;
    Lista_t *lista_ = nullptr;
    std::vector<std::string> log_;
};

struct CasoCambio {
    const char *nombre;
    ubulong fila, columna;
    std::vector<std::string> log;
};

TEST_F(ListaImplTest, UserChangeReachesListColumnsAndCurrentRowReceivers)
{
    // Deselection is announced first, then the new current row if the row changed, then the
    // selection. Column receivers get the column number in both places of each cell: a move heard
    // by the list as 0,0>0,1 reaches them as 0,0>1,1. Moving to no cell produces no selection
    // events and no current-row event.
    const CasoCambio casos[] = {
        {"other row",
         1, 0,
         {"lista desel 0,0>1,0", "col0 desel 0,0>0,0", "fila actual 1", "lista sel 0,0>1,0", "col0 sel 0,0>0,0"}},
        {"same row, other column",
         0, 1,
         {"lista desel 0,0>0,1", "col0 desel 0,0>1,1", "lista sel 0,0>0,1", "col1 sel 0,0>1,1"}},
        {"to no cell", NINGUNA, NINGUNA, {"lista desel 0,0>-,-", "col0 desel 0,0>-,-"}},
    };
    for (const CasoCambio &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        crea(3);
        comp_anadeReceptorSeleccion(comp_, rcpitsel_creaConDato(i_comp_sel, i_comp_sel, NULL));
        listarcp_anadeReceptor(&columna(0)->receptoresSeleccionColumna,
                               rcpitsel_creaConDato(i_col0_sel, i_col0_sel, NULL), ReceptorSeleccion_t);
        listarcp_anadeReceptor(&columna(1)->receptoresSeleccionColumna,
                               rcpitsel_creaConDato(i_col1_sel, i_col1_sel, NULL), ReceptorSeleccion_t);
        listarcp_anadeReceptor(&lista_->receptoresFilaSeleccionada, rcpaccion_creaConDato(i_fila_actual, NULL),
                               ReceptorAccion_t);
        abre();
        lista_notificaCambioSeleccion(lista_, caso.fila, caso.columna, FALSO);
        EXPECT_EQ(log_, caso.log);
        ubulong fila, col;
        lista_getSeleccion(lista_, &fila, &col);
        EXPECT_EQ(fila, caso.fila);
        EXPECT_EQ(col, caso.columna);
        // The native part is told the new cell as plain numbers, so the last case expects
        // 4294967295 for row and column, not the dash written by n.
        EXPECT_STREQ(headless_diario_ultima("setIndiceSeleccionado"),
                     (std::to_string(caso.fila) + ", " + std::to_string(caso.columna) + ", 0").c_str());
        comp_cerrar(comp_);
        comp_destruye(&comp_);
        // Emptied once the list is gone, as the next crea appends its records to this same array.
        arr_RedimensionaPuntero(datos_, 0);
    }
}

TEST_F(ListaImplTest, SelectionNotificationMustComeFromTheUser)
{
    crea(2);
    abre();
    // The last argument says whether the change came from code. This entry point accepts just user
    // changes, so CIERTO is refused.
    EXPECT_ERROR_INTERNO(lista_notificaCambioSeleccion(lista_, 1, 0, CIERTO), "porCodigo == FALSO");
}

struct CasoDoble {
    const char *nombre;
    ubulong fila;
    bool conReceptor;
    UBBOOL resultado;
    std::vector<std::string> log;
};

TEST_F(ListaImplTest, DoubleClickSetsTheCellSilentlyAndAsksItsReceivers)
{
    // A double click below the rows sets the current row to none and returns FALSO without asking
    // the receiver. With a receiver the event carries 1,1 as both old and new cell, because the
    // current cell has already been moved when it is sent.
    const CasoDoble casos[] = {
        {"below the rows", NINGUNA, true, FALSO, {}},
        {"no receiver", 1, false, FALSO, {}},
        {"receiver handles it", 1, true, CIERTO, {"doble sel 1,1>1,1"}},
    };
    for (const CasoDoble &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        crea(3);
        // Registered to prove the silence: it would log a "lista" line if the double click raised
        // an ordinary selection event.
        comp_anadeReceptorSeleccion(comp_, rcpitsel_creaConDato(i_comp_sel, i_comp_sel, NULL));
        if (caso.conReceptor)
            listarcp_anadeReceptor(&lista_->receptoresDobleClick, rcpitsel_creaConDato(NULL, i_doble, NULL),
                                   ReceptorSeleccion_t);
        abre();
        EXPECT_EQ(headless_lista_inyecta_doble_click(lista_, caso.fila, 1), caso.resultado);
        EXPECT_EQ(log_, caso.log); // no selection event
        EXPECT_EQ(headless_diario_cuenta("setIndiceSeleccionado"), 0u); // the native part is not told
        ubulong fila, col;
        lista_getSeleccion(lista_, &fila, &col);
        EXPECT_EQ(fila, caso.fila);
        comp_cerrar(comp_);
        comp_destruye(&comp_);
        arr_RedimensionaPuntero(datos_, 0);
    }
}

TEST_F(ListaImplTest, CellActionGoesToTheColumnThenToTheList)
{
    crea(2);
    listarcp_anadeReceptor(&columna(1)->receptoresColumna, rcpaccion_creaConDato(i_col_accion, NULL),
                           ReceptorAccion_t);
    comp_anadeReceptorAccion(comp_, rcpaccion_creaConDato(i_comp_accion, NULL));
    abre();
    // Gives the action a current cell in column 1, the one with the receiver. The log is then
    // cleared to drop anything the move itself produced.
    lista_notificaCambioSeleccion(lista_, 1, 1, FALSO);
    log_.clear();
    headless_lista_inyecta_accion(lista_);
    EXPECT_EQ(log_, (std::vector<std::string>{"columna accion 1", "lista accion 0"}));

    // Without a current column nothing happens.
    lista_notificaCambioSeleccion(lista_, NINGUNA, NINGUNA, FALSO);
    log_.clear();
    headless_lista_inyecta_accion(lista_);
    EXPECT_TRUE(log_.empty());
}

struct CasoTecla {
    unsigned short tecla;
    bool buscaActiva;
    bool busca;
};

TEST_F(ListaImplTest, OnlySearchCharactersStartTheColumnSearch)
{
    crea(3);
    abre();
    // Letters, digits, space, dot, comma and equals start a search. Control characters, plus,
    // underscore and the accented letter 0xE9 do not, and with the search switched off even 'a' is
    // ignored.
    const CasoTecla casos[] = {
        {'a', true, true},  {'z', true, true},  {'A', true, true},  {'Z', true, true}, {'0', true, true},
        {'9', true, true},  {' ', true, true},  {'.', true, true},  {',', true, true}, {'=', true, true},
        {0x01, true, false}, {'\r', true, false}, {'+', true, false}, {0xE9, true, false}, {'_', true, false},
        {'a', false, false},
    };
    for (const CasoTecla &caso : casos) {
        SCOPED_TRACE(std::to_string(caso.tecla) + (caso.buscaActiva ? "" : " search off"));
        lista_activarBusquedaTexto(lista_, caso.buscaActiva ? CIERTO : FALSO);
        headless_diario_limpia();
        // Reset for each key, because the call may hand back an array of rows that the caller must
        // destroy.
        ArrULong *filas = nullptr;
        // A space, dot, comma or equals sign opens the search dialog; its close box ends it.
        bool dialogo = caso.busca && (caso.tecla == ' ' || caso.tecla == '.' || caso.tecla == ',' || caso.tecla == '=');
        // The closing has to be queued before the key is injected, as the dialog opens during that
        // call and needs something to end it.
        if (dialogo)
            headless_dialogo_encola_aspa();
        headless_lista_inyecta_tecla(lista_, caso.tecla, &filas);
        // Asking the native part where the header is marks the start of a search, so this count
        // separates accepted keys from ignored ones.
        EXPECT_EQ(headless_diario_cuenta("getPosicionCabecera"), caso.busca ? 1u : 0u);
        EXPECT_EQ(headless_diario_cuenta("abrir"), dialogo ? 1u : 0u);
        if (filas != nullptr)
            arr_DestruyeULong(&filas);
    }
    // No current column: nothing.
    lista_activarBusquedaTexto(lista_, CIERTO);
    lista_notificaCambioSeleccion(lista_, NINGUNA, NINGUNA, FALSO);
    headless_diario_limpia();
    ArrULong *filas = nullptr;
    headless_lista_inyecta_tecla(lista_, 'a', &filas);
    // Without a current column the key must be dropped before any native call, even the question
    // about the header position.
    EXPECT_EQ(headless_diario_num_entradas(), 0u);
}

struct CasoIr {
    ubulong visibles, filas, fila;
    ubulong visible;
};

TEST_F(ListaImplTest, GoToRowShowsThreeQuartersOfAPageBelowTheRow)
{
    // The row made visible is the target plus three quarters of the visible rows, in whole
    // numbers, limited to the last row. For 20 visible rows, 10 + 15 gives 25 and 95 + 15 is cut
    // to 99; for 4 it is 50 + 3 = 53. With 1 or 0 visible rows nothing is added, and in a list of
    // 10 rows the answer stops at 9.
    const CasoIr casos[] = {
        {20, 100, 95, 99}, // 15 below would pass the last row
        {20, 100, 10, 25},
        {20, 100, 99, 99},
        {4, 100, 50, 53},
        {1, 100, 50, 50},
        {0, 100, 5, 5},
        {20, 10, 0, 9},
    };
    for (const CasoIr &caso : casos) {
        SCOPED_TRACE(std::to_string(caso.visibles) + " shown, " + std::to_string(caso.filas) + " rows, row " +
                     std::to_string(caso.fila));
        crea(caso.filas);
        abre();
        headless_lista_establece_filas_visibles(caso.visibles);
        lista_nousar_irAFila(lista_, caso.fila);
        EXPECT_STREQ(headless_diario_ultima("ensureVisible"), std::to_string(caso.visible).c_str());
        // The current row becomes the target itself, not the row scrolled into view, and the
        // column stays at 0. The final 1 contrasts with the 0 sent after a user change.
        EXPECT_STREQ(headless_diario_ultima("setIndiceSeleccionado"),
                     (std::to_string(caso.fila) + ", 0, 1").c_str());
        comp_cerrar(comp_);
        comp_destruye(&comp_);
        arr_RedimensionaPuntero(datos_, 0);
    }
}

TEST_F(ListaImplTest, QuestionsNeedingTheNativePartRefuseWithoutIt)
{
    crea(3);
    // Before abre there is no native part, and scrolling to a row cannot work without one, so the
    // call is refused instead of ignored.
    EXPECT_ERROR_INTERNO(lista_nousar_irAFila(lista_, 1), "(impl) != NULL");
    // Questions asked from outside answer nothing.
    ubulong fila = 7, columna = 7;
    // The outputs keep their 7, so a caller must set them beforehand if it needs to recognise the
    // lack of an answer. Null is accepted for the relative position.
    lista_dame_fila_columna_y_posicion_raton_relativa(lista_, 150, 50, &fila, &columna, NULL, NULL);
    EXPECT_EQ(fila, 7u);
    abre();
    ublong xr = -1, yr = -1;
    lista_dame_fila_columna_y_posicion_raton_relativa(lista_, 150, 50, &fila, &columna, &xr, &yr);
    EXPECT_EQ(fila, 1u);
    EXPECT_EQ(columna, 1u);
    ublong x = 0, y = 0;
    // The reverse conversion: the cell and the relative position obtained above must lead back to
    // the original point, 150, 50.
    lista_dame_posicion_raton_de_posicion_relativa_a_celda(lista_, fila, columna, xr, yr, &x, &y);
    EXPECT_EQ(x, 150);
    EXPECT_EQ(y, 50);
}

TEST_F(ListaImplTest, ClicksOnCellsThatCannotChangeDoNothing)
{
    crea(2);
    abre();
    // A check-box click on a read-only cell, and a mouse release over a cell
    // that is not a colour cell.
    headless_lista_inyecta_cambia_check(lista_, 1, 0);
    headless_lista_inyecta_raton_soltado(lista_, 0, 0);
    // Neither click may cause a native call, not even a redraw. The text and the record of row 1
    // are checked too, in case the value changed silently.
    EXPECT_EQ(headless_diario_num_entradas(), 0u);
    EXPECT_EQ(std::wstring(lista_getTexto(lista_, 1, 0)), L"1");
    EXPECT_EQ(recs_[1].valor, 1u);
}

TEST_F(ListaImplTest, HelpOfAColumnShowsUnderItsHeader)
{
    crea(2);
    // No column has help yet, so the list reports none. Once a column has a text the answer
    // changes at once, without opening the windows.
    EXPECT_EQ(gestayud_hayAyudaParticular(comp_->gestionAyuda), FALSO);
    columna(1)->ayuda = widestr_copia(L"Importe");
    EXPECT_EQ(gestayud_hayAyudaParticular(comp_->gestionAyuda), CIERTO);
    abre();
    // Places the component at 1000, 500 on the screen. The zones below are relative to the
    // component, whereas the text lookup takes screen points.
    headless_establece_origen_pantalla(comp_, 1000, 500);

    ArrPuntero *zonas = gestayud_zonasAyuda(comp_->gestionAyuda);
    ASSERT_EQ(arr_NumElemsPuntero(zonas), 1u);
    const ZonaAyuda_t *zona = arr_GetPunteroST(zonas, 0, ZonaAyuda_t);
    // Left, top, right and bottom of the header of column 1, the one column with help. Column 0
    // contributes no zone.
    EXPECT_EQ((std::vector<ublong>{zona->izquierda, zona->arriba, zona->derecha, zona->abajo}),
              (std::vector<ublong>{102, 2, 200, 20}));
    vestrol_destruye_zonas_ayuda(&zonas);

    struct Caso {
        ublong x, y;
        const wchar_t *texto;
        ublong xDespues, yDespues;
    };
    // Screen point 1150, 510 is 150, 10 inside the component, within the zone. Both points in the
    // header move to 1150, 520, whatever their starting position; the points without help must
    // come back unchanged.
    const Caso casos[] = {
        {1150, 510, L"Importe", 1150, 520}, // the point moves to the middle of the header's bottom edge
        {1199, 501, L"Importe", 1150, 520},
        {1050, 510, nullptr, 1050, 510},    // a column without help
        {1150, 530, nullptr, 1150, 530},    // below the header
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::to_string(caso.x) + "," + std::to_string(caso.y));
        ublong x = caso.x, y = caso.y;
        // The 9 shows whether the index was written: it stays when no help is found. When found,
        // the index is 0 although the help belongs to column 1, as it is the first and only zone.
        ubulong indice = 9;
        wchar_t *texto = gestayud_dameTextoAyuda(comp_->gestionAyuda, &x, &y, &indice);
        // Null is compared with null in the cases without help, and the result must still count as
        // equal.
        EXPECT_EQ(widestr_iguales(texto, caso.texto), CIERTO);
        EXPECT_EQ(x, caso.xDespues);
        EXPECT_EQ(y, caso.yDespues);
        EXPECT_EQ(indice, caso.texto != nullptr ? 0u : 9u);
        widestr_destruye(&texto);
    }
}

struct CasoFiltro {
    const char *nombre;
    std::vector<ubulong> activas; // rows (among all) that pass the filter
    ubulong actual;               // current row, among the active ones
    ubulong variable;
};

// While the visible-row filter is in force the host's variable gets the row
// counted among all rows.
TEST_F(ListaImplTest, SelectedIndexUnderTheRowFilterCountsAllRows)
{
    // With rows 1 and 3 active, current row 1 is the second active one, so the variable gets 3. A
    // missing or out-of-range current row gives 0 while some row is shown, and NINGUNA when none
    // is.
    const CasoFiltro casos[] = {
        {"current active row", {1, 3}, 1, 3},
        {"no current row, rows shown", {1, 3}, NINGUNA, 0},
        {"current row out of range", {2}, 4, 0},
        {"no row shown", {}, NINGUNA, NINGUNA},
    };
    for (const CasoFiltro &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        crea(4);
        // The filter's fields are filled in directly, not by applying a filter, so that the test
        // can also set current rows beyond the active ones. The active array holds the same record
        // pointers as the full one, which allows an active row to be found among all rows.
        lista_->filas_activas = arr_CreaPuntero(0);
        for (ubulong fila : caso.activas)
            arr_AppendPuntero(lista_->filas_activas, arr_GetPuntero(lista_->filas, fila));
        lista_->con_filtro_filas_visibles = CIERTO;
        lista_->filtro_suspendido = FALSO;
        lista_->ind_fila_seleccionada = caso.actual;
        // A value none of the cases expects, so a variable left unwritten would fail the check.
        indice_ = 77;
        comp_aceptaDatosComponenteSinValidar(comp_);
        EXPECT_EQ(indice_, caso.variable);
        // No closing is needed first, because this test never opens the windows.
        comp_destruye(&comp_);
        arr_RedimensionaPuntero(datos_, 0);
    }
}

} // namespace
