// The list's cell and header context menus through the headless menu loop:
// their entries and separators, what each entry does, marking all checks of a
// column and the pop-up panel of a check column's title.
#include "toolkit/vst_test_toolkit.h"

#include "dialogs/dialogo_int.h"
#include "lists/lista_int.h"
#include "lists/lista_menus.h"
#include "tests/companions/portapapeles_prueba.h"

#include <vestrol/listarcp.h>
#include <companions/ubixspy.h>
#include <headless/headless_dialogo.h>
#include <headless/headless_inyecta.h>
#include <headless/headless_lista.h>
#include <headless/headless_menu.h>
#include <vestrol/arbmenu.h>
#include <vestrol/boton.h>
#include <vestrol/columna.h>
#include <vestrol/dialogo.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtvent.h>
#include <vestrol/lista.h>
#include <vestrol/lstord.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/arr.h>
#include <companions/callback.h>
#include <companions/portapapeles.h>
#include <companions/ubatexit.h>
#include <companions/ubenv.h>
#include <companions/ubixstr.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// One row of the test list. The columns reach the fields through offsetof on the type name "Rec":
// valor feeds column 0 and marca column 1, so an edit made through the list can be read back here.
struct Rec {
    ubulong valor;
    UBBOOL marca;
};

// Points at the log_ of the running fixture between SetUp and TearDown and is null otherwise. The
// callbacks below are plain functions with no access to the fixture, so they write through it.
std::vector<std::string> *g_log = nullptr;

// The datum must be a C string, because it is turned into a std::string. The "Propia" entries are
// made with a null datum, so a test must not choose them; they are there to be listed.
void i_accion(EventoAccion_t *, void *dato)
{
    g_log->push_back(static_cast<const char *>(dato));
}

ArbolMenu_t *i_menu_aplicacion(Lista_t *, ubulong fila, ubulong columna, lista_item_fila_t *item, void *)
{
    // Logs what the list passed in. A menu asked for at row 2, column 0 gives "app 2,0 12", where
    // 12 is the valor of the third record, so a wrong item shows up as well as a wrong index.
    g_log->push_back("app " + std::to_string(fila) + "," + std::to_string(columna) + " " +
                     std::to_string(static_cast<Rec *>(item)->valor));
    ArbolMenu_t *menu = arbmenu_creaMenu("app", "app");
    arbmenu_anadeOpcionConVisibilidad(menu, "propia", "Propia", rcpaccion_creaConDato(i_accion, nullptr), nullptr,
                                      nullptr, nullptr);
    return menu;
}

ArbolMenu_t *i_menu_cabecera(Lista_t *, ubulong columna, void *)
{
    g_log->push_back("cabecera " + std::to_string(columna));
    ArbolMenu_t *menu = arbmenu_creaMenu("app", "app");
    arbmenu_anadeOpcionConVisibilidad(menu, "propia", "Propia", rcpaccion_creaConDato(i_accion, nullptr), nullptr,
                                      nullptr, nullptr);
    return menu;
}

// The items are the test's.
void i_no_destruye(lista_item_fila_t **dato)
{
    *dato = nullptr;
}

// Makes row 1 the one row that may not be edited. The tests put it in funcFilaEditable and then
// expect that row to keep its check.
UBBOOL i_fila_no_1(Lista_t *, ubulong fila, void *)
{
    return fila != 1 ? CIERTO : FALSO;
}

// The menu entries the native layer was given, in order: "texto|tecla" for
// options, "-" for separators.
std::vector<std::string> entradas_menu()
{
    // Reads the journal from its last cleaning on. crea cleans it as its last step, so a test that
    // raises one menu afterwards gets the entries of that menu alone.
    std::vector<std::string> out;
    for (ubulong i = 0; i < headless_diario_num_entradas(); i++) {
        const char *funcion, *id, *args;
        headless_diario_entrada(i, &funcion, &id, &args);
        std::string f(funcion);
        // Other journal entries, such as the launch of the menu, are skipped. An option is kept as
        // its raw argument text, quotes included, which is the form ESTANDAR is written in.
        if (f == "mnucontex_append_separador")
            out.push_back("-");
        else if (f == "mnucontex_append_boton")
            out.push_back(args);
    }
    return out;
}

// With null nothing is inserted between the opening and the closing. The fixture uses that to
// leave the clipboard without text, which the menus expected to have no paste entry depend on.
void pon_texto_en_portapapeles(const wchar_t *texto)
{
    portapapeles_t *pp = nullptr;
    // A failed ASSERT returns from this helper only; the test that called it goes on with the
    // clipboard as it was.
    ASSERT_EQ(portapapeles_abre(&pp), CIERTO);
    if (texto != nullptr) {
        ArrCadenaU *lineas = arr_CreaCadenaU(0);
        arr_AppendCadenaU(lineas, texto);
        portapapeles_insertar_lineas_texto_unicode(pp, lineas);
        // The lines stay the caller's after the insertion, so the array is released here.
        arr_DestruyeCadenaU(&lineas);
    }
    portapapeles_cierra(&pp);
}

// Returns the clipboard's text as one string per line. The lines are copied into the vector before
// the array that holds them is destroyed.
std::vector<std::wstring> lineas_portapapeles()
{
    std::vector<std::wstring> v;
    ArrCadenaU *lineas = portapapeles_lineas_texto_unicode();
    for (ubulong i = 0; i < arr_NumElemsCadenaU(lineas); i++)
        v.push_back(arr_GetCadenaU(lineas, i));
    arr_DestruyeCadenaU(&lineas);
    return v;
}

// Each test gets four records and builds its list with crea. The dialog holds the panel and the
// panel holds the list, so destroying dialogo_ is how a list is disposed of; the table-driven
// tests do that at the end of each case and call crea again. The records, the pointer array and
// the buttons belong to the fixture and outlive the list.
class ListaMenusTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        // The system clipboard is shared with the other test processes on Windows.
        bloqueo_.emplace();
        g_log = &log_;
        datos_ = arr_CreaPuntero(0);
        // The records are complete before their addresses are taken below. datos_ points into this
        // vector, so adding records later could move them and leave the array dangling.
        recs_ = {{10, CIERTO}, {11, FALSO}, {12, CIERTO}, {13, FALSO}};
        for (Rec &r : recs_)
            arr_AppendPuntero(datos_, &r);
        // Done once the lock is held. Text left over from elsewhere would add a paste entry to the
        // menus under test.
        pon_texto_en_portapapeles(nullptr);
    }

    void TearDown() override
    {
        // The dialog goes first: its list works on datos_ and may hold pointers to the buttons,
        // both of which are released next.
        if (dialogo_ != nullptr)
            dialogo_destruye(&dialogo_);
        for (Componente_t *b : botones_)
            comp_destruye(&b);
        arr_DestruyePuntero(&datos_);
        // The clipboard is emptied while the lock is still held; the reset that follows destroys
        // the lock object and lets other processes in.
        pon_texto_en_portapapeles(nullptr);
        bloqueo_.reset();
        ubatexit_ejecuta_ahora();
        g_log = nullptr;
        VstTestToolkit::TearDown();
    }

    // An open list in a dialog: column 0 numbers (id "v"), column 1 an
    // editable check box (id "m", or none).
    Lista_t *crea(bool con_ids = true)
    {
        // The list is given the address of this member, so it goes back to 0 for each list a test
        // builds.
        indice_ = 0;
        // The list works on the test's own records and is given no functions to create or copy
        // items, and a destroy function that releases nothing. This is why the tests can look for
        // the effect of an edit directly in recs_.
        Componente_t *comp = lista_nousar_crea("l", datos_, NULL, NULL, "Rec", 200, 100, NULL, NULL, i_no_destruye,
                                               NULL, CIERTO, &indice_, &lista_, CIERTO);
        // Read-only, with values from 0 to 1000. The paste test makes the column editable and
        // relies on the upper limit to have 5000 refused.
        Columna_t *c0 = lista_nousar_columnaCreaULong("V", "Rec", offsetof(Rec, valor), NULL, FALSO, 0, 1000, 1,
                                                      FALSO, FALSO);
        Columna_t *c1 = lista_nousar_columnaCreaCheckBox("M", "Rec", offsetof(Rec, marca), NULL, CIERTO);
        // The id is a heap copy that the test does not release. Without con_ids column 1 gets
        // none, which is enough to take the column order entry out of the header menu.
        c0->id = cad_copia_cadena("v");
        if (con_ids)
            c1->id = cad_copia_cadena("m");
        lista_columnaAnade(lista_, c0);
        lista_columnaAnade(lista_, c1);
        Panel_t *panel = panel_crea("p");
        panel_anade(panel, comp);
        dialogo_ = dialogo_creaModeless_u("dlg", nullptr, L"");
        dialogo_setPanel(dialogo_, panel);
        comp_creaVentanas(comp);
        comp_inicializaArbol(comp);
        // Creating the windows fills the journal too; cleaning it last lets the tests count calls
        // from zero.
        headless_diario_limpia();
        return lista_;
    }

    Componente_t *boton(const char *id, const char *texto, const char *tooltip)
    {
        // The receiver owns its datum: a memory companion block.
        char *dato = cad_copia_cadena(id);
        Componente_t *b = boton_crea(id, texto, rcpaccion_creaConDato(i_accion, dato));
        if (tooltip != nullptr)
            comp_setToolTip(b, tooltip);
        // Buttons are kept until TearDown, so those made for an earlier case outlive the list that
        // showed them.
        botones_.push_back(b);
        return b;
    }

    // Sets the selection in the headless native list and keeps the order given: {3, 0} is a
    // selection whose first row is 3, and the copy of the selected rows comes out in that order.
    void selecciona(const std::vector<ubulong> &filas)
    {
        headless_lista_establece_filas_seleccionadas(lista_, filas.data(), static_cast<ubulong>(filas.size()));
    }

    // Reads the records, not the cells, so it shows what really reached the data: "X" for a marked
    // row and "." for an unmarked one.
    std::vector<std::string> marcas() const
    {
        std::vector<std::string> v;
        for (const Rec &r : recs_)
            v.push_back(r.marca == CIERTO ? "X" : ".");
        return v;
    }

    // Must not grow once datos_ holds the addresses of its elements.
    std::vector<Rec> recs_;
    ArrPuntero *datos_ = nullptr;
    ubulong indice_ = 0;
    Lista_t *lista_ = nullptr;
    Dialogo_t *dialogo_ = nullptr;
    std::vector<Componente_t *> botones_;
    std::vector<std::string> log_;
    // Optional so that the lock can be taken in SetUp and given up at a chosen point of TearDown,
    // not when the fixture object is destroyed.
    std::optional<vsttest::BloqueoPortapapeles> bloqueo_;
};

// The entries of the standard block while the clipboard holds no text. The positions matter: the
// paste test inserts its entry at index 4, and the test of the counts looks at indexes 0, 3 and 4.
const std::vector<std::string> ESTANDAR = {
    "\"Copiar celda\", NULL, 0, 0, 1",
    "\"Copiar columna\", NULL, 0, 0, 1",
    "\"Copiar tabla\", NULL, 0, 0, 1",
    "\"Copiar las filas seleccionadas\", \"Ctrl+C\", 0, 0, 1",
    "\"Seleccionar todo\", \"Ctrl+A\", 0, 0, 1",
    "\"Cancelar selección\", NULL, 0, 0, 1",
};

// Joins expected menus from left to right. The first operand is taken by value and serves as the
// accumulator. A one-separator operand has to be written as a full std::vector<std::string>,
// because a bare braced list cannot stand beside an operator.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The three flags turn on the three possible blocks of the cell menu, which appear in this order:
// application, buttons, standard.
struct CasoMenu {
    const char *nombre;
    bool aplicacion;
    bool botones;
    bool estandar;
    std::vector<std::string> entradas; // empty: no menu shown
};

TEST_F(ListaMenusTest, TheCellMenuJoinsItsBlocksWithOneSeparatorEach)
{
    const std::vector<std::string> propia = {"\"Propia\", NULL, 0, 0, 1"};
    // What the four slots of the button array below become: "Uno" gives its text, the null slot a
    // separator, the button without text its tooltip, and the button with neither text nor tooltip
    // no entry at all.
    const std::vector<std::string> de_botones = {"\"Uno\", NULL, 0, 0, 1", "-", "\"Consejo\", NULL, 0, 0, 1"};
    const CasoMenu casos[] = {
        {"nothing at all", false, false, false, {}},
        {"standard only", false, false, true, ESTANDAR},
        {"application and standard", true, false, true, propia + std::vector<std::string>{"-"} + ESTANDAR},
        {"application, buttons and standard", true, true, true,
         propia + std::vector<std::string>{"-"} + de_botones + std::vector<std::string>{"-"} + ESTANDAR},
        {"buttons only", false, true, false, de_botones},
    };
    // Every case builds its own list, since the menu function and the switched-off standard block
    // stay set on a list.
    for (const CasoMenu &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        crea();
        if (caso.aplicacion)
            lista_nousar_setMenuContextual(lista_, i_menu_aplicacion, nullptr);
        // The array is handed over by address and is not destroyed here. The buttons in it stay
        // the test's and are released in TearDown.
        if (caso.botones) {
            ArrPuntero *arr = arr_CreaPuntero(0);
            arr_AppendPuntero(arr, boton("b0", "Uno", nullptr));
            arr_AppendPuntero(arr, nullptr);
            arr_AppendPuntero(arr, boton("b2", "", "Consejo"));
            arr_AppendPuntero(arr, boton("b3", "", nullptr));
            lista_set_comp_botones_para_menu_contextual_propio_de_la_lista(lista_, &arr);
        }
        if (!caso.estandar)
            lista_set_sin_menu_contextual_por_defecto(lista_);
        // The last two arguments are the row and the column, 2 and 0, which is what the
        // application's function logs.
        lista_menu_contextual(lista_, 5, 6, 2, 0);
        EXPECT_EQ(entradas_menu(), caso.entradas);
        // A menu with no entries must not be launched at all, rather than open empty.
        EXPECT_EQ(headless_diario_cuenta("mnucontex_lanza"), caso.entradas.empty() ? 0u : 1u);
        if (caso.aplicacion)
            EXPECT_EQ(log_, (std::vector<std::string>{"app 2,0 12"}));
        // The log belongs to the fixture and lasts through the loop, so what this case wrote must
        // not reach the next one.
        log_.clear();
        // Takes the address of the member: TearDown destroys the dialog again unless the pointer
        // has been cleared.
        dialogo_destruye(&dialogo_);
    }
}

// The first button has neither text nor tooltip and yields no entry, and the second slot is null,
// so "Dos" sits at array position 2 but is not the third option. An id counted over the visible
// options would click the wrong button; the log must show "b2".
TEST_F(ListaMenusTest, ButtonEntriesKeepTheirPositionAsIdAndClickTheButton)
{
    crea();
    lista_set_sin_menu_contextual_por_defecto(lista_);
    ArrPuntero *arr = arr_CreaPuntero(0);
    arr_AppendPuntero(arr, boton("b0", "", nullptr));
    arr_AppendPuntero(arr, nullptr);
    arr_AppendPuntero(arr, boton("b2", "Dos", nullptr));
    lista_set_comp_botones_para_menu_contextual_propio_de_la_lista(lista_, &arr);
    // The choice is queued before the menu is raised, because the menu loop runs to its end inside
    // the call that shows it.
    headless_menu_contextual_encola_eleccion(L"Dos");
    lista_menu_contextual(lista_, 5, 6, 0, 0);
    EXPECT_EQ(log_, (std::vector<std::string>{"b2"}));
    EXPECT_STREQ(headless_diario_ultima("mnucontex_elige"), "\"Dos\"");
}

// Column 0 is read-only here and the entry is still expected: the offer depends on the clipboard
// holding text, not on whether the cell can take it.
TEST_F(ListaMenusTest, PasteIsOfferedOnlyWhileTheClipboardHoldsText)
{
    crea();
    pon_texto_en_portapapeles(L"7");
    lista_menu_contextual(lista_, 5, 6, 0, 0);
    std::vector<std::string> con_pegar = ESTANDAR;
    // Index 4 is the place right after the copy of the selected rows and before the entry that
    // selects everything.
    con_pegar.insert(con_pegar.begin() + 4, "\"Pegar desde el portapapeles\", \"Ctrl+V\", 0, 0, 1");
    EXPECT_EQ(entradas_menu(), con_pegar);
}

// The rows to select, the entry to choose, and the clipboard lines expected afterwards.
struct CasoCopia {
    const char *nombre;
    const wchar_t *opcion;
    std::vector<ubulong> seleccionadas;
    std::vector<std::wstring> lineas;
};

// The menu is always raised at row 0, column 0, so the expected lines show when the selection wins
// over that row: copying the cell with rows 1 and 3 selected gives 11 and 13, not 10. Copying a
// column takes the whole column for a single selected row but just the chosen cells for several.
// Cells are joined by tabs, and a check is written as "X" or a blank.
TEST_F(ListaMenusTest, TheCopyEntriesCopyWhatTheirNamesSay)
{
    const CasoCopia casos[] = {
        {"cell, two rows", L"Copiar celda", {1, 3}, {L"11", L"13"}},
        {"column, one row selected: the whole column", L"Copiar columna", {1}, {L"10", L"11", L"12", L"13"}},
        {"column, three rows selected: those cells", L"Copiar columna", {0, 2, 3}, {L"10", L"12", L"13"}},
        {"table", L"Copiar tabla", {1}, {L"10\tX", L"11\t ", L"12\tX", L"13\t "}},
        {"selected rows", L"Copiar las filas seleccionadas", {3, 0}, {L"13\t ", L"10\tX"}},
    };
    for (const CasoCopia &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        crea();
        selecciona(caso.seleccionadas);
        headless_menu_contextual_encola_eleccion(caso.opcion);
        lista_menu_contextual(lista_, 5, 6, 0, 0);
        EXPECT_EQ(lineas_portapapeles(), caso.lineas);
        dialogo_destruye(&dialogo_);
    }
}

// Both entries are checked by what they ask of the native list, since the journal records each
// request under its function name.
TEST_F(ListaMenusTest, SelectAllAndCancelSelectionAskTheNativeList)
{
    crea();
    // Gives the list a current cell at row 2, column 1. The cancel entry must report that same
    // cell to the native list, hence the 2 and the 1 in the expected arguments.
    lista_setSeleccion(lista_, 2, 1);
    headless_diario_limpia();
    headless_menu_contextual_encola_eleccion(L"Seleccionar todo");
    lista_menu_contextual(lista_, 5, 6, 0, 0);
    EXPECT_EQ(headless_diario_cuenta("seleccionarTodo"), 1u);
    headless_menu_contextual_encola_eleccion(L"Cancelar selección");
    // Cleaned between queueing and showing, so the last setIndiceSeleccionado found can come from
    // the cancel entry alone and not from the steps before.
    headless_diario_limpia();
    lista_menu_contextual(lista_, 5, 6, 0, 0);
    EXPECT_STREQ(headless_diario_ultima("setIndiceSeleccionado"), "2, 1, 1");
}

// With rows 0, 1 and 3 of 4 selected, the copy entry must show (3) and the select-all entry (4),
// while the cell copy keeps its plain text.
TEST_F(ListaMenusTest, CountsShowInTestModeOnly)
{
    crea();
    selecciona({0, 1, 3});
    env_establece("ENPRUEBA", "1");
    lista_menu_contextual(lista_, 5, 6, 0, 0);
    std::vector<std::string> e = entradas_menu();
    // Stops the test if entries are missing, because the checks below index the vector directly.
    ASSERT_EQ(e.size(), ESTANDAR.size());
    EXPECT_EQ(e[3], "\"Copiar las filas seleccionadas (3)\", \"Ctrl+C\", 0, 0, 1");
    EXPECT_EQ(e[4], "\"Seleccionar todo (4)\", \"Ctrl+A\", 0, 0, 1");
    EXPECT_EQ(e[0], ESTANDAR[0]);
}

// con_ids set to false leaves column 1 without an id; columna is the column whose header is
// clicked.
struct CasoCabecera {
    const char *nombre;
    bool aplicacion;
    bool con_ids;
    ubulong columna;
    std::vector<std::string> entradas;
};

// The order entry depends on all the columns: in the third case the clicked column 0 has its id,
// yet the entry is gone because column 1 has none. The search entry depends on the clicked column
// and is left out for checks.
TEST_F(ListaMenusTest, TheHeaderMenuOffersOrderCopiesAndSearch)
{
    const std::string ordenar = "\"Organizar columnas\", NULL, 0, 0, 1";
    const std::string columna = "\"Copiar columna\", NULL, 0, 0, 1";
    const std::string tabla = "\"Copiar tabla\", NULL, 0, 0, 1";
    const std::string buscar = "\"Buscar en columna...\", NULL, 0, 0, 1";
    const CasoCabecera casos[] = {
        {"text column, every column with an id", false, true, 0, {ordenar, columna, tabla, buscar}},
        {"check column: no search", false, true, 1, {ordenar, columna, tabla}},
        {"a column without id: no order entry", false, false, 0, {columna, tabla, buscar}},
        {"after the application's part", true, true, 1,
         {"\"Propia\", NULL, 0, 0, 1", "-", ordenar, columna, tabla}},
    };
    for (const CasoCabecera &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        crea(caso.con_ids);
        if (caso.aplicacion)
            lista_nousar_setMenuCabecera(lista_, i_menu_cabecera, nullptr);
        lista_menu_contextual_cabecera(lista_, 5, 6, caso.columna);
        EXPECT_EQ(entradas_menu(), caso.entradas);
        dialogo_destruye(&dialogo_);
    }
}

// Unlike the copies of the cell menu, these begin with the column titles. Row 1 is selected, and
// the column copy still carries the four values after "V".
TEST_F(ListaMenusTest, HeaderCopiesCarryATitleLineAndSearchReachesTheNativeList)
{
    crea();
    selecciona({1});
    headless_menu_contextual_encola_eleccion(L"Copiar columna");
    lista_menu_contextual_cabecera(lista_, 5, 6, 0);
    EXPECT_EQ(lineas_portapapeles(), (std::vector<std::wstring>{L"V", L"10", L"11", L"12", L"13"}));
    headless_menu_contextual_encola_eleccion(L"Copiar tabla");
    lista_menu_contextual_cabecera(lista_, 5, 6, 0);
    EXPECT_EQ(lineas_portapapeles(),
              (std::vector<std::wstring>{L"V\tM", L"10\tX", L"11\t ", L"12\tX", L"13\t "}));
    headless_diario_limpia();
    headless_menu_contextual_encola_eleccion(L"Buscar en columna...");
    lista_menu_contextual_cabecera(lista_, 5, 6, 0);
    // The argument is the number of the column whose header was clicked.
    EXPECT_STREQ(headless_diario_ultima("localizar_texto_en_columna"), "0");
}

// When invertir is set each editable check is flipped and valor plays no part; otherwise valor is
// what the checks are set to.
struct CasoMarcado {
    const char *nombre;
    UBBOOL invertir, valor;
    std::vector<std::string> marcas;
};

// Traced from X . X . with row 1 locked: marking gives X . X X, and inverting flips rows 0, 2 and
// 3 into . . . X. The unmark case cannot show the lock, because row 1 starts unmarked.
TEST_F(ListaMenusTest, MarkingAllChangesOnlyEditableCellsAndReportsOnce)
{
    // Row 1 is not editable; at the start: X . X .
    const CasoMarcado casos[] = {
        {"mark", FALSO, CIERTO, {"X", ".", "X", "X"}},
        {"unmark", FALSO, FALSO, {".", ".", ".", "."}},
        {"invert", CIERTO, FALSO, {".", ".", ".", "X"}},
    };
    for (const CasoMarcado &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Restores the start state that the previous case changed. It keeps to the four records of
        // SetUp, because a longer list could move the vector's storage away from the pointers in
        // datos_.
        recs_ = {{10, CIERTO}, {11, FALSO}, {12, CIERTO}, {13, FALSO}};
        crea();
        lista_->funcFilaEditable = i_fila_no_1;
        i_lista_marca_todos_checks(lista_, 1, caso.invertir, caso.valor);
        EXPECT_EQ(marcas(), caso.marcas);
        // The cells are compared with the records as well, so a change that reached the data but
        // not the list, or the other way round, is noticed.
        for (ubulong i = 0; i < recs_.size(); i++)
            EXPECT_EQ(lista_celdaGetBool(lista_, i, 1), recs_[i].marca) << i;
        dialogo_destruye(&dialogo_);
    }
    // Column 0 holds numbers; marking it must stop with an internal error that names the broken
    // condition, not write checks over its values.
    crea();
    EXPECT_ERROR_INTERNO_CONTIENE(i_lista_marca_todos_checks(lista_, 0, FALSO, CIERTO),
                                  "columna->tipoItemCelda == LISTA_COL_TIPO_CHECK");
}

// The three settings that decide the panel, and the button ids expected in it from first to last.
struct CasoPopup {
    const char *nombre;
    bool ordenable;
    UBBOOL editable;
    UBBOOL marcar_con_cabecera;
    std::vector<const char *> botones; // empty: no panel
};

// Sorting adds "ordenar", an editable column adds the three marking buttons, and with no button
// left there is no panel. Switching off marking by the title removes the whole panel, the sort
// button included, although the column is sortable.
TEST_F(ListaMenusTest, TheCheckTitlePopupShowsTheButtonsThatApply)
{
    const CasoPopup casos[] = {
        {"read-only, unsortable: nothing", false, FALSO, CIERTO, {}},
        {"editable", false, CIERTO, CIERTO, {"marcar", "desmarcar", "invertir"}},
        {"editable and sortable: sort first", true, CIERTO, CIERTO, {"ordenar", "marcar", "desmarcar", "invertir"}},
        {"sortable, read-only", true, FALSO, CIERTO, {"ordenar"}},
        {"marking by the title switched off", true, CIERTO, FALSO, {}},
    };
    for (const CasoPopup &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        crea();
        lista_setOrdenable(lista_, caso.ordenable ? CIERTO : FALSO);
        lista_getColumna(lista_, 1)->esEditable = caso.editable;
        lista_setMarcarTodosCheckBoxConCabecera(lista_, caso.marcar_con_cabecera);
        Panel_t *panel = i_lista_panel_marcar_checks(lista_, 1);
        if (caso.botones.empty()) {
            EXPECT_EQ(panel, nullptr);
        } else {
            ASSERT_NE(panel, nullptr);
            Componente_t *comp = panel_getComp(panel);
            std::vector<std::string> ids;
            for (ubulong i = 0; i < arr_NumElemsPuntero(comp->hijos); i++) {
                // Push buttons carry their kind before the id: "Boton_marcar".
                std::string id = arr_GetPunteroST(comp->hijos, i, Componente_t)->idUnico;
                // Drops everything up to the first underscore: "Boton_marcar" becomes "marcar". An
                // id without an underscore stays whole, because npos + 1 wraps round to 0.
                ids.push_back(id.substr(id.find('_') + 1));
            }
            // Converted to std::string so that the texts are compared; two const char pointers
            // would be compared by address.
            EXPECT_EQ(ids, std::vector<std::string>(caso.botones.begin(), caso.botones.end()));
            // This panel was never put into a dialog, so nothing else releases it.
            comp_destruye(&comp);
        }
        dialogo_destruye(&dialogo_);
    }
}

// Goes through the button instead of the internal function, and expects the same result as the
// invert case above: X . X . becomes . . . X with row 1 locked.
TEST_F(ListaMenusTest, ThePopupsInvertButtonFlipsTheEditableChecks)
{
    crea();
    lista_->funcFilaEditable = i_fila_no_1;
    Panel_t *panel = i_lista_panel_marcar_checks(lista_, 1);
    ASSERT_NE(panel, nullptr);
    Componente_t *comp = panel_getComp(panel);
    // "invertir" is the last button.
    ubulong num = arr_NumElemsPuntero(comp->hijos);
    // Guards the num - 1 below: the count is unsigned, and with no children it would wrap to a
    // huge index.
    ASSERT_GT(num, 0u);
    comp_provocaClickSimulado(arr_GetPunteroST(comp->hijos, num - 1, Componente_t));
    EXPECT_EQ(marcas(), (std::vector<std::string>{".", ".", ".", "X"}));
    comp_destruye(&comp);
}

} // namespace

namespace {

// The text to paste, and what row 1 must hold and show afterwards.
struct CasoPegarTexto {
    const wchar_t *texto;
    ubulong valor; // of row 1 afterwards
    const wchar_t *celda;
};

// 55 lies inside the column's range of 0 to 1000 and is stored. "abc" is no number and 5000 is
// over the limit; in both cases the item and the cell keep 11 and no window may open to complain.
TEST_F(ListaMenusTest, PastedTextGoesThroughTheCellsValidationQuietly)
{
    const CasoPegarTexto casos[] = {
        {L"55", 55, L"55"},
        {L"abc", 11, L"11"},
        {L"5000", 11, L"11"},
    };
    for (const CasoPegarTexto &caso : casos) {
        SCOPED_TRACE(std::string(caso.texto, caso.texto + wcslen(caso.texto)));
        // The first case leaves 55 in the row, so the value is put back before the next list is
        // built on it.
        recs_[1].valor = 11;
        crea();
        // crea makes this column read-only, so it is opened for editing before the paste.
        lista_getColumna(lista_, 0)->esEditable = CIERTO;
        // The list's own current cell and the rows selected in the native list are set separately,
        // and both are pointed at row 1.
        lista_setSeleccion(lista_, 1, 0);
        selecciona({1});
        pon_texto_en_portapapeles(caso.texto);
        // Ensures that the check on "abrir" below counts nothing but windows opened by the paste.
        headless_diario_limpia();
        headless_menu_contextual_encola_eleccion(L"Pegar desde el portapapeles");
        lista_menu_contextual(lista_, 5, 6, 1, 0);
        EXPECT_EQ(recs_[1].valor, caso.valor);
        EXPECT_EQ(std::wstring(lista_getTexto(lista_, 1, 0)), caso.celda);
        // No message reached the user.
        EXPECT_EQ(headless_diario_cuenta("abrir"), 0u);
        dialogo_destruye(&dialogo_);
    }
}

} // namespace

namespace {

// The list keeps its current pop-up in dialogo_popup_cabecera. Showing another one replaces it, so
// the first pointer is not used again after the second call.
TEST_F(ListaMenusTest, ThePopupOpensUnderTheTitleReplacesAnEarlierOneAndClosesAfterItsAction)
{
    crea();
    lista_->funcFilaEditable = i_fila_no_1;
    i_lista_muestra_popup_marcar_checks(lista_, 1);
    Dialogo_t *primero = lista_->dialogo_popup_cabecera;
    ASSERT_NE(primero, nullptr);
    EXPECT_EQ(headless_diario_cuenta("abrir"), 1u);
    // The header of column 1 starts at (100, 0).
    ublong x, y;
    dialogo_getDimensiones(primero, &x, &y, nullptr, nullptr);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 0);

    // Restarts the count, so the single "abrir" expected next belongs to the second pop-up.
    headless_diario_limpia();
    i_lista_muestra_popup_marcar_checks(lista_, 1);
    Dialogo_t *segundo = lista_->dialogo_popup_cabecera;
    ASSERT_NE(segundo, nullptr);
    EXPECT_EQ(headless_diario_cuenta("abrir"), 1u);

    Componente_t *invertir = vsttest::busca(segundo, "invertir");
    ASSERT_NE(invertir, nullptr);
    // From here on just the click is journalled: the one "cerrar" shows that the action itself
    // closed the pop-up.
    headless_diario_limpia();
    comp_provocaClickSimulado(invertir);
    EXPECT_EQ(marcas(), (std::vector<std::string>{".", ".", ".", "X"}));
    EXPECT_EQ(headless_diario_cuenta("cerrar"), 1u);
    // The list destroys the last pop-up with itself.
}

// A click on the title of a check-box column opens its popup; a ribbon-cell
// column given a marking callback gets the same popup, and its marking runs
// the callback instead of changing cells.
void i_marca_ribbon(void *bloque, Lista_t *lista, ubulong *columna)
{
    *static_cast<ubulong *>(bloque) = *columna + (lista->invertir_todos_los_checks == CIERTO ? 100 : 0);
}

// Covers both kinds of column: the check column through a real title click, and the ribbon column
// by checking that setting the callback registers a title receiver and makes the column editable,
// and then marking through it.
TEST_F(ListaMenusTest, ATitleClickOnACheckColumnOpensItsPopup)
{
    crea();
    lista_lanzaReceptorTituloColumna(lista_, 1);
    EXPECT_NE(lista_->dialogo_popup_cabecera, nullptr);

    ubulong *visto = UBIXSPY_MALLOC(ubulong); // the callback's block
    *visto = 0;
    // Callbacks are stored under one general function type, hence the cast. Whoever runs this one
    // must call it with the parameters of i_marca_ribbon.
    callback_t *cb = callback_nousar_crea(reinterpret_cast<void (*)(void)>(i_marca_ribbon), visto);
    // Just fills the argument that the ribbon column asks for. Its block is null and
    // i_marca_ribbon writes through its block, so this one must not be run.
    callback_t *rellena = callback_nousar_crea(reinterpret_cast<void (*)(void)>(i_marca_ribbon), nullptr);
    Columna_t *ribbon = lista_nousar_columnaCreaCeldaRibbon(L"R", "Rec", &rellena, nullptr);
    EXPECT_EQ(lista_set_callback_marcado_checks_columna_lista_celda_ribbon(ribbon, &cb), CIERTO);
    // The column took the callback over and cleared the caller's pointer, so the test has nothing
    // to release.
    EXPECT_EQ(cb, nullptr);
    EXPECT_EQ(ribbon->esEditable, CIERTO);
    EXPECT_EQ(listarcp_hayReceptores2(ribbon->receptoresTitulo), CIERTO);
    // A second marking callback is refused with an internal error. It therefore remains the test's
    // and is destroyed here.
    callback_t *otro = callback_nousar_crea(reinterpret_cast<void (*)(void)>(i_marca_ribbon), nullptr);
    EXPECT_ERROR_INTERNO(lista_set_callback_marcado_checks_columna_lista_celda_ribbon(ribbon, &otro),
                         "columna->callback_marcado_checks_columna_lista_por_programa_celda_ribbon == NULL");
    callback_nousar_destruye(&otro);
    lista_columnaAnade(lista_, ribbon);
    // The ribbon column was added last, as number 2. Inverting adds 100 in the callback, so the
    // block must end up holding 102.
    ubulong n = lista_getNumColumnas(lista_) - 1;
    i_lista_marca_todos_checks(lista_, n, CIERTO, FALSO);
    EXPECT_EQ(*visto, n + 100) << "the callback ran with the column and the action";
}

TEST_F(ListaMenusTest, NoPopupWithoutRowsOrButtons)
{
    // The records and the pointer array are emptied together and before the list is built, so the
    // array keeps no pointers to records that are gone. Column 1 is still an editable check, so
    // the missing rows are what keeps the pop-up away.
    recs_.clear();
    arr_RedimensionaPuntero(datos_, 0);
    crea();
    i_lista_muestra_popup_marcar_checks(lista_, 1);
    EXPECT_EQ(lista_->dialogo_popup_cabecera, nullptr);
    EXPECT_EQ(headless_diario_cuenta("abrir"), 0u);
}

} // namespace

namespace {

// Runs inside the column order dialog. It changes the check in column 1 of the dialog's first row,
// which stands for column 0 of the list under test and so hides that column.
void i_oculta_fila_0(Dialogo_t *dialogo, void *)
{
    Componente_t *comp = vsttest::busca(dialogo, "columnas");
    ASSERT_NE(comp, nullptr);
    headless_lista_inyecta_cambia_check(lista_getLista(comp), 0, 1);
}

// Every journal entry of a slot, in order.
std::vector<std::string> llamadas(const char *slot)
{
    // Unlike entradas_menu it keeps the arguments of a single function, so the result also tells
    // how many times it was called.
    std::vector<std::string> out;
    for (ubulong i = 0; i < headless_diario_num_entradas(); i++) {
        const char *funcion, *id, *args;
        headless_diario_entrada(i, &funcion, &id, &args);
        if (std::string(funcion) == slot)
            out.push_back(args);
    }
    return out;
}

// The dialog's change must reach the list, the native list and the stored file together on
// acceptance, and none of them when it is cancelled.
TEST_F(ListaMenusTest, TheOrderEntryTellsTheNativeListOnlyOnAcceptance)
{
    // The cancelled run has to come first: it expects the order file not to exist, and the
    // accepted run creates it.
    for (bool aceptar : {false, true}) {
        SCOPED_TRACE(aceptar ? "accepted" : "cancelled");
        crea();
        // Queued actions are taken in order: first the change in the dialog, then the way it ends.
        // Closing with the cross counts as acceptance here; the cancelled run finishes the dialog
        // with FALSO.
        headless_dialogo_encola_funcion(i_oculta_fila_0, nullptr);
        if (aceptar)
            headless_dialogo_encola_aspa();
        else
            headless_dialogo_encola_funcion([](Dialogo_t *d, void *) { dlgokcan_finalizar(d, FALSO); }, nullptr);
        headless_menu_contextual_encola_eleccion(L"Organizar columnas");
        lista_menu_contextual_cabecera(lista_, 5, 6, 1);
        // Nothing left in the queue proves that the dialog opened and went through both steps;
        // otherwise the cancelled case could pass without a dialog.
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
        EXPECT_EQ(lista_getColumna(lista_, 0)->esVisible, aceptar ? FALSO : CIERTO);
        // Column 0 was hidden although the menu was raised on the header of column 1: the entry
        // works on the whole list, not on the clicked column.
        EXPECT_EQ(llamadas("setColumnaVisible"), aceptar ? std::vector<std::string>{"0, 0"} : std::vector<std::string>{});
        EXPECT_EQ(llamadas("setTituloColumna").size(), aceptar ? 1u : 0u);
        // The path is derived from the list's unique id. The string is the caller's to release.
        wchar_t *ruta = lstord_ruta_fichero(comp_idUnico(lista_getComp(lista_)));
        EXPECT_EQ(std::filesystem::exists(std::filesystem::path(ruta)), aceptar);
        widestr_destruye(&ruta);
        dialogo_destruye(&dialogo_);
    }
}

} // namespace

namespace {

// Colour columns: their title pop-up with the one button that gives every
// editable cell the same colour, through the palette or the RGB chooser.
struct RecColor {
    // A position in the palette, not a colour value: the tests expect 1 for the second cell of the
    // first grid row and 8 for the first cell of the second row.
    ubulong paleta;
    ubulong rgb;
    ubulong fija; // a read-only palette column
};

// Collects the notices in the order they arrive, since that order is part of what is tested. It is
// set and cleared with the fixture, like g_log.
std::vector<std::string> *g_avisos = nullptr;

void i_anota_aviso(void *bloque)
{
    g_avisos->push_back(static_cast<const char *>(bloque));
}

// Ignores its datum and writes a fixed word, so the list's own action can be told apart from the
// column's before and after callbacks.
void i_anota_accion_lista(EventoAccion_t *, void *)
{
    g_avisos->push_back("lista");
}

// The text is copied to the heap because it becomes the callback's block; a string literal could
// not be released with it.
callback_t *i_aviso(const char *texto)
{
    return callback_nousar_crea(reinterpret_cast<void (*)(void)>(i_anota_aviso), cad_copia_cadena(texto));
}

// The palette chooser's script: press the grid cell (fila, columna), or
// press Cancel when fila is negative.
struct PasoPaleta {
    // visto is set by the script itself, which lets a test tell a chooser that ran from one that
    // never opened.
    long fila, columna;
    bool visto = false;
};

void i_elige_paleta(Dialogo_t *dialogo, void *dato)
{
    PasoPaleta *p = static_cast<PasoPaleta *>(dato);
    p->visto = true;
    if (p->fila < 0) {
        comp_hacerClick(vsttest::busca(dialogo, "CANCELAR"), nullptr, CIERTO);
        return;
    }
    Componente_t *area = vsttest::busca(dialogo, "panelDibujo");
    ASSERT_NE(area, nullptr);
    // Cells lie 28 apart after a margin of 12, and the press falls 5 inside the cell: row 0,
    // column 1 is pressed at x = 12 + 28 + 5 = 45, y = 17.
    headless_inyecta_raton(area, 1, 1, 12 + 28 * p->columna + 5, 12 + 28 * p->fila + 5, 0, 0, area);
}

// The RGB chooser's script: press a basic colour (the second of the first
// row is 0x000080), then OK or Cancel.
struct PasoRGB {
    // The id of the closing button. The title is copied out while the chooser is open, so that the
    // test can check it after the dialog has ended.
    const char *boton;
    bool visto = false;
    std::wstring titulo;
};

// The innermost component of that id (a panel may carry its area's id).
Componente_t *i_busca_hoja(Componente_t *comp, const char *id)
{
    // Children are searched before the component itself, so when a panel and the area inside it
    // share an id the area is returned. The result is null when nothing in the tree matches.
    for (ubulong i = 0; i < comp_getNumHijos(comp); i++) {
        Componente_t *hijo = comp_getHijo(comp, i);
        if (hijo == nullptr)
            continue;
        if (Componente_t *encontrado = i_busca_hoja(hijo, id))
            return encontrado;
    }
    return comp_idUnico_igual(comp, id) == CIERTO ? comp : nullptr;
}

void i_elige_rgb(Dialogo_t *dialogo, void *dato)
{
    PasoRGB *p = static_cast<PasoRGB *>(dato);
    p->visto = true;
    const wchar_t *titulo = comp_getTexto_u(dialogo_getComponente(dialogo));
    p->titulo = titulo != nullptr ? titulo : L"";
    Componente_t *rejilla = i_busca_hoja(dialogo_getComponente(dialogo), "colores_basicos");
    ASSERT_NE(rejilla, nullptr);
    // Second cell of the first row: x = 4 + 20 + 5 = 29, y = 9. The colour is pressed even when
    // Cancel follows, so the cancelled case shows that a choice already made is dropped.
    headless_inyecta_raton(rejilla, 1, 1, 4 + 20 * 1 + 5, 4 + 5, 0, 0, rejilla);
    comp_hacerClick(vsttest::busca(dialogo, p->boton), nullptr, CIERTO);
}

// Locks the middle record, which is why 5 and 0x222222 survive in the expected results.
UBBOOL i_fila_color_no_1(Lista_t *, ubulong fila, void *)
{
    return fila != 1 ? CIERTO : FALSO;
}

// Works like the fixture above, with the records owned by the test and the list destroyed along
// with its dialog, but logs callbacks in avisos_ and needs no clipboard.
class ListaColorPopupTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        g_avisos = &avisos_;
        datos_ = arr_CreaPuntero(0);
        recs_ = {{3, 0x111111, 4}, {5, 0x222222, 6}, {7, 0x333333, 8}};
        for (RecColor &r : recs_)
            arr_AppendPuntero(datos_, &r);
    }

    void TearDown() override
    {
        if (dialogo_ != nullptr)
            dialogo_destruye(&dialogo_);
        arr_DestruyePuntero(&datos_);
        g_avisos = nullptr;
        VstTestToolkit::TearDown();
    }

    // An open list in a dialog: column 0 an editable palette column, 1 an
    // editable RGB column, 2 a read-only palette column. Row 1 is not
    // editable. The before and after callbacks of the header actions and
    // the list's actions are logged.
    void crea()
    {
        // Reset for each list, as its address is handed over just below.
        indice_ = 0;
        Componente_t *comp = lista_nousar_crea("l", datos_, NULL, NULL, "RecColor", 300, 100, NULL, NULL,
                                               i_no_destruye, NULL, CIERTO, &indice_, &lista_, CIERTO);
        Columna_t *paleta = lista_nousar_columnaCreaColorULong("P", "RecColor", offsetof(RecColor, paleta), NULL,
                                                               CIERTO);
        Columna_t *rgb = lista_nousar_columnaCreaColorRGBULong_u(L"R", "RecColor", offsetof(RecColor, rgb), CIERTO);
        Columna_t *fija = lista_nousar_columnaCreaColorULong_u(L"F", "RecColor", offsetof(RecColor, fija), NULL,
                                                               FALSO);
        // Each column gets a pair of its own, because the callbacks are handed over by address and
        // one pair cannot belong to two columns. The read-only column gets none.
        for (Columna_t *c : {paleta, rgb}) {
            callback_t *antes = i_aviso("antes"), *tras = i_aviso("tras");
            lista_set_callbacks_notificacion_inicio_fin_accion_varias_filas_evento_boton_cabecera(c, &antes, &tras);
        }
        lista_columnaAnade(lista_, paleta);
        lista_columnaAnade(lista_, rgb);
        lista_columnaAnade(lista_, fija);
        lista_->funcFilaEditable = i_fila_color_no_1;
        comp_anadeReceptorAccion(comp, rcpaccion_creaConDato(i_anota_accion_lista, nullptr));
        Panel_t *panel = panel_crea("p");
        panel_anade(panel, comp);
        dialogo_ = dialogo_creaModeless_u("dlg", nullptr, L"");
        dialogo_setPanel(dialogo_, panel);
        comp_creaVentanas(comp);
        comp_inicializaArbol(comp);
        headless_diario_limpia();
    }

    // What the items hold and the cells show in a column.
    std::vector<ubulong> items(ubulong RecColor::*campo) const
    {
        // The member pointer picks the field, so one helper reads any of the three columns from
        // the records.
        std::vector<ubulong> v;
        for (const RecColor &r : recs_)
            v.push_back(r.*campo);
        return v;
    }
    std::vector<ubulong> celdas(ubulong columna) const
    {
        std::vector<ubulong> v;
        // Asks the list, not the records. Comparing both with the same expected values shows that
        // cell and item were changed together.
        for (ubulong i = 0; i < recs_.size(); i++)
            v.push_back(lista_celdaGetULong(lista_, i, columna));
        return v;
    }

    // The click runs the colour chooser to its end, so a test must queue the chooser's script
    // before calling this.
    void pulsa_todos()
    {
        ASSERT_NE(lista_->dialogo_popup_cabecera, nullptr);
        Componente_t *todos = vsttest::busca(lista_->dialogo_popup_cabecera, "todos");
        ASSERT_NE(todos, nullptr);
        comp_provocaClickSimulado(todos);
    }

    std::vector<RecColor> recs_;
    ArrPuntero *datos_ = nullptr;
    ubulong indice_ = 0;
    Lista_t *lista_ = nullptr;
    Dialogo_t *dialogo_ = nullptr;
    std::vector<std::string> avisos_;
};

// marcar_con_cabecera is the list's setting for marking by the title; aparece says whether the
// click must open a pop-up.
struct CasoPopupColor {
    const char *nombre;
    ubulong columna;
    UBBOOL marcar_con_cabecera;
    bool aparece;
};

// Two conditions must hold together: the column is editable and marking by the title is on. Column
// 2 fails the first, and the last two cases fail the second on columns that otherwise open.
TEST_F(ListaColorPopupTest, ATitleClickOpensThePopupOnlyOnEditableColourColumnsWhileMarkingByTheTitleIsOn)
{
    const CasoPopupColor casos[] = {
        {"editable palette column", 0, CIERTO, true},
        {"editable RGB column", 1, CIERTO, true},
        {"read-only palette column", 2, CIERTO, false},
        {"palette column, marking by the title off", 0, FALSO, false},
        {"RGB column, marking by the title off", 1, FALSO, false},
    };
    for (const CasoPopupColor &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        crea();
        lista_setMarcarTodosCheckBoxConCabecera(lista_, caso.marcar_con_cabecera);
        lista_lanzaReceptorTituloColumna(lista_, caso.columna);
        if (caso.aparece) {
            ASSERT_NE(lista_->dialogo_popup_cabecera, nullptr);
            EXPECT_EQ(headless_diario_cuenta("abrir"), 1u);
            EXPECT_NE(vsttest::busca(lista_->dialogo_popup_cabecera, "todos"), nullptr);
            // Under the column's title: the headless header of column n starts at 100 n.
            ublong x, y;
            dialogo_getDimensiones(lista_->dialogo_popup_cabecera, &x, &y, nullptr, nullptr);
            // Column 1 must give x = 100 and column 0 must give 0, both at the top edge.
            EXPECT_EQ(x, static_cast<ublong>(100 * caso.columna));
            EXPECT_EQ(y, 0);
        } else {
            EXPECT_EQ(lista_->dialogo_popup_cabecera, nullptr);
            EXPECT_EQ(headless_diario_cuenta("abrir"), 0u);
        }
        dialogo_destruye(&dialogo_);
    }
}

TEST_F(ListaColorPopupTest, TheButtonCarriesTheSameColourText)
{
    crea();
    lista_lanzaReceptorTituloColumna(lista_, 0);
    Componente_t *todos = vsttest::busca(lista_->dialogo_popup_cabecera, "todos");
    ASSERT_NE(todos, nullptr);
    // Checked first because building a std::wstring from a null pointer is undefined.
    ASSERT_NE(comp_getTexto_u(todos), nullptr);
    EXPECT_EQ(std::wstring(comp_getTexto_u(todos)), L"Mismo color en todos");
}

// The grid cell to press, the palette values expected in the three records and the notices in
// their order.
struct CasoPaleta {
    const char *nombre;
    PasoPaleta paso;
    std::vector<ubulong> paleta; // the items afterwards
    std::vector<std::string> avisos;
};

// Pressing row 0, column 1 turns 3, 5, 7 into 1, 5, 1, because the middle row is locked. Two cells
// change but the notices come once: before, after, then the list's action. Cancelling leaves the
// values alone and sends no notice at all.
TEST_F(ListaColorPopupTest, ThePaletteChooserColoursEveryEditableCellOnceOrNothingWhenCancelled)
{
    const CasoPaleta casos[] = {
        {"second colour", {0, 1}, {1, 5, 1}, {"antes", "tras", "lista"}},
        {"second row of the grid", {1, 0}, {8, 5, 8}, {"antes", "tras", "lista"}},
        {"cancelled", {-1, 0}, {3, 5, 7}, {}},
    };
    for (const CasoPaleta &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        recs_ = {{3, 0x111111, 4}, {5, 0x222222, 6}, {7, 0x333333, 8}};
        crea();
        lista_lanzaReceptorTituloColumna(lista_, 0);
        Dialogo_t *popup = lista_->dialogo_popup_cabecera;
        // The table is const and the script marks the step as seen, so it works on a copy.
        PasoPaleta paso = caso.paso;
        headless_dialogo_encola_funcion(i_elige_paleta, &paso);
        avisos_.clear();
        headless_diario_limpia();
        pulsa_todos();
        EXPECT_TRUE(paso.visto) << "the chooser ran";
        EXPECT_EQ(items(&RecColor::paleta), caso.paleta);
        EXPECT_EQ(celdas(0), caso.paleta);
        // The neighbouring colour column must stay untouched.
        EXPECT_EQ(items(&RecColor::rgb), (std::vector<ubulong>{0x111111, 0x222222, 0x333333}));
        EXPECT_EQ(avisos_, caso.avisos);
        // The chooser was placed at the column's cell of row 0.
        EXPECT_EQ(headless_diario_cuenta("getPosicionCelda"), 1u);
        // The pop-up was finished whether or not a colour was chosen.
        EXPECT_EQ(lista_->dialogo_popup_cabecera, popup);
        EXPECT_EQ(popup->abierto, FALSO);
        dialogo_destruye(&dialogo_);
    }
}

// The button that ends the chooser, the colours expected in the records and the notices.
struct CasoRGB {
    const char *nombre;
    const char *boton;
    std::vector<ubulong> rgb;
    std::vector<std::string> avisos;
};

// The same rules as for the palette, with a colour value stored instead of a position: acceptance
// writes 0x000080 into rows 0 and 2, while Cancel keeps all three.
TEST_F(ListaColorPopupTest, TheRGBChooserColoursEveryEditableCellOnAcceptanceOnly)
{
    const CasoRGB casos[] = {
        {"accepted", "okcan_ok", {0x000080, 0x222222, 0x000080}, {"antes", "tras", "lista"}},
        {"cancelled", "okcan_can", {0x111111, 0x222222, 0x333333}, {}},
    };
    for (const CasoRGB &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        recs_ = {{3, 0x111111, 4}, {5, 0x222222, 6}, {7, 0x333333, 8}};
        crea();
        lista_lanzaReceptorTituloColumna(lista_, 1);
        Dialogo_t *popup = lista_->dialogo_popup_cabecera;
        PasoRGB paso{caso.boton, false, L""};
        headless_dialogo_encola_funcion(i_elige_rgb, &paso);
        avisos_.clear();
        pulsa_todos();
        EXPECT_TRUE(paso.visto) << "the chooser ran";
        EXPECT_EQ(paso.titulo, L"Selección del color");
        EXPECT_EQ(items(&RecColor::rgb), caso.rgb);
        EXPECT_EQ(celdas(1), caso.rgb);
        EXPECT_EQ(items(&RecColor::paleta), (std::vector<ubulong>{3, 5, 7}));
        EXPECT_EQ(avisos_, caso.avisos);
        EXPECT_EQ(popup->abierto, FALSO);
        dialogo_destruye(&dialogo_);
    }
}

// Releasing the mouse over a colour cell opens its chooser over the cell's
// value; an accepted colour goes into that cell and its item only, followed
// by the cell action (the list's action receivers).
struct CasoSoltarColor {
    // A row of LISTA_NINGUNA stands for a release below the last row.
    const char *nombre;
    ubulong fila, columna;
    long filaRejilla; // palette: grid row pressed (negative: Cancel); RGB: -1 Cancel, else OK
    bool abreElegidor;
    std::vector<ubulong> paleta, rgb; // the items afterwards
    std::vector<std::string> avisos;
};

// A single cell changes here: releasing over row 2 of the palette column gives 3, 5, 1. The log
// holds "lista" alone, since the before and after callbacks belong to the header action on several
// rows.
TEST_F(ListaColorPopupTest, ReleasingTheMouseOverAnEditableColourCellChoosesItsColour)
{
    const std::vector<ubulong> paleta{3, 5, 7}, rgb{0x111111, 0x222222, 0x333333};
    const CasoSoltarColor casos[] = {
        {"palette cell", 2, 0, 0, true, {3, 5, 1}, rgb, {"lista"}},
        {"palette cell cancelled", 0, 0, -1, true, paleta, rgb, {}},
        {"RGB cell", 0, 1, 0, true, paleta, {0x000080, 0x222222, 0x333333}, {"lista"}},
        {"RGB cell cancelled", 2, 1, -1, true, paleta, rgb, {}},
        {"row that may not be edited", 1, 0, 0, false, paleta, rgb, {}},
        {"read-only column", 0, 2, 0, false, paleta, rgb, {}},
        {"below the rows", LISTA_NINGUNA, 0, 0, false, paleta, rgb, {}},
    };
    for (const CasoSoltarColor &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        recs_ = {{3, 0x111111, 4}, {5, 0x222222, 6}, {7, 0x333333, 8}};
        crea();
        // The grid column is fixed at 1, so a press in grid row 0 stores 1. A negative row makes
        // the script press Cancel.
        PasoPaleta pasoPaleta{caso.filaRejilla, 1};
        PasoRGB pasoRGB{caso.filaRejilla < 0 ? "okcan_can" : "okcan_ok", false, L""};
        // The script is queued just for the cases that open a chooser. In the others it would stay
        // in the queue and break the check for pending actions, and it could run in the dialog of
        // a later case.
        if (caso.abreElegidor)
            headless_dialogo_encola_funcion(caso.columna == 1 ? i_elige_rgb : i_elige_paleta,
                                            caso.columna == 1 ? static_cast<void *>(&pasoRGB) : &pasoPaleta);
        avisos_.clear();
        lista_notificaRatonSoltadoSobreLista(lista_, caso.fila, caso.columna);
        // At most one script is queued, so either flag being set means that the chooser opened.
        EXPECT_EQ(pasoPaleta.visto || pasoRGB.visto, caso.abreElegidor);
        if (pasoRGB.visto)
            EXPECT_EQ(pasoRGB.titulo, L"Selección del color");
        EXPECT_EQ(items(&RecColor::paleta), caso.paleta);
        EXPECT_EQ(celdas(0), caso.paleta);
        EXPECT_EQ(items(&RecColor::rgb), caso.rgb);
        EXPECT_EQ(celdas(1), caso.rgb);
        EXPECT_EQ(avisos_, caso.avisos);
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
        dialogo_destruye(&dialogo_);
    }
}

// Here the journal is not cleaned between the steps, so its counts add up: two windows opened and
// one closed once the second pop-up is shown.
TEST_F(ListaColorPopupTest, ASecondPopupReplacesTheFirstAndADeactivatedPopupCloses)
{
    crea();
    headless_diario_limpia();
    lista_lanzaReceptorTituloColumna(lista_, 0);
    Dialogo_t *primero = lista_->dialogo_popup_cabecera;
    ASSERT_NE(primero, nullptr);
    ublong x, y;
    dialogo_getDimensiones(primero, &x, &y, nullptr, nullptr);
    EXPECT_EQ(x, 0); // under the first column's title
    // The id is kept as a string because the first dialog must not be read once the second has
    // replaced it.
    const std::string idPrimero = headless_diario_ultimo_componente("abrir");
    EXPECT_EQ(headless_diario_cuenta("cerrar"), 0u);

    // The second pop-up: the first one's window is closed, a new one opens
    // under the second column's title.
    lista_lanzaReceptorTituloColumna(lista_, 1);
    Dialogo_t *segundo = lista_->dialogo_popup_cabecera;
    ASSERT_NE(segundo, nullptr);
    EXPECT_EQ(headless_diario_cuenta("cerrar"), 1u);
    // Makes sure that the window closed was the first pop-up's and not the new one's.
    EXPECT_EQ(headless_diario_ultimo_componente("cerrar"), idPrimero);
    EXPECT_EQ(headless_diario_cuenta("abrir"), 2u);
    dialogo_getDimensiones(segundo, &x, &y, nullptr, nullptr);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(vsttest::busca(segundo, "todos") != nullptr, true);

    // Visible before the event and hidden after it, so the deactivation is what closed the pop-up.
    EXPECT_EQ(comp_esVisible(dialogo_getComponente(segundo)), CIERTO);
    dialogo_procesaEventoVentana(segundo, EVTVENT_DESACTIVADA, FALSO);
    EXPECT_EQ(comp_esVisible(dialogo_getComponente(segundo)), FALSO) << "a deactivated pop-up is closed";
}

} // namespace
