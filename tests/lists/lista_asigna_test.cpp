// Multiple assignment through the headless modal loop: the dialog lists the
// rows in use with the current row locked as source, marking rows and
// accepting assigns each once, Cancel changes nothing; the requests that do
// nothing and the managers that are refused.
#include "tests/lists/lista_items_fixture.h"

#include "lists/lista_asigna.h"

#include <headless/headless_dialogo.h>
#include <vestrol/dialogo.h>
#include <vestrol/panel.h>

#include <string>
#include <vector>

namespace {

using namespace vsttest_lista;
using vsttest::busca;

// What the host's manager did and what the dialog showed.
struct Asignacion {
    // Script: the rows of the dialog's list to mark, and the button pressed.
    std::vector<ubulong> marcar;
    // Accepting is the default, so a test that wants Cancel clears this flag before the launch.
    bool aceptar = true;
    // Seen.
    bool dialogo = false;
    // Filled in step with marcadas and editables: entry i of the three vectors describes row i of
    // the dialog's list, which under a filter is not row i of the host's.
    std::vector<std::wstring> referencias;
    std::vector<UBBOOL> marcadas;
    // Answers of the dialog list's own row-editable function, so a locked row can be detected
    // without simulating a click on it.
    std::vector<UBBOOL> editables;
    // Stays NINGUNA until i_en_dialogo has run, so a test expecting a real index also fails if the
    // dialog did not open.
    ubulong actual = NINGUNA;
    bool configuracion = false;
    std::vector<std::pair<const Item *, const Item *>> asignadas; // (destination, source)
    // The callbacks that receive a datum append it here. Comparing the entries with the address of
    // the Asignacion shows that the manager passed it on unchanged.
    std::vector<void *> datos;
};

// Copies the amount and leaves the name alone, so after an assignment the amounts alone tell which
// rows received the source's value.
void i_asigna(lista_item_fila_t *destino, const lista_item_fila_t *origen, void *dato)
{
    Asignacion *a = static_cast<Asignacion *>(dato);
    a->asignadas.push_back({static_cast<const Item *>(destino), static_cast<const Item *>(origen)});
    a->datos.push_back(dato);
    static_cast<Item *>(destino)->importe = static_cast<const Item *>(origen)->importe;
}

// This signature has no datum, so a call leaves no trace in datos. Tests that use it can therefore
// expect one datum per assignment.
const wchar_t *i_referencia(const lista_item_fila_t *item)
{
    return static_cast<const Item *>(item)->nombre;
}

const wchar_t *i_referencia_extra(const lista_item_fila_t *item, void *dato)
{
    static_cast<Asignacion *>(dato)->datos.push_back(dato);
    return static_cast<const Item *>(item)->nombre;
}

// The panel's identifier is the one i_en_dialogo searches for, which is how a test learns whether
// the host's panel was placed in the dialog.
Componente_t *i_configuracion(void *dato)
{
    static_cast<Asignacion *>(dato)->datos.push_back(dato);
    return panel_getComp(panel_crea("config_host"));
}

// Run inside the dialog's modal loop: reads the dialog's list, marks the
// script's rows and presses the button.
void i_en_dialogo(Dialogo_t *dialogo, void *dato)
{
    Asignacion *a = static_cast<Asignacion *>(dato);
    // Set before the lookup that can return early, because lanza uses this flag to decide how many
    // queued actions should remain.
    a->dialogo = true;
    a->configuracion = busca(dialogo, "config_host") != nullptr;
    Componente_t *comp = busca(dialogo, i_ASIGMULT_ID_LISTA);
    if (comp == nullptr) {
        ADD_FAILURE() << "no assignment list";
        return;
    }
    Lista_t *lista = lista_getLista(comp);
    for (ubulong i = 0; i < lista_getNumFilas(lista); i++) {
        a->referencias.push_back(lista_getTexto(lista, i, 1));
        // Column 0 carries the mark and column 1 the reference text. Both are read before the
        // script marks anything, so marcadas holds the dialog's initial state.
        a->marcadas.push_back(lista_celdaGetBool(lista, i, 0));
        a->editables.push_back(lista->funcFilaEditable(lista, i, lista->datoFilaEditable));
    }
    a->actual = lista_getIndiceSeleccionado(lista);
    // The marks are written straight into the cells without asking whether a row is editable,
    // which lets a test mark even the locked source row.
    for (ubulong fila : a->marcar)
        lista_celdaSetBool(lista, fila, 0, CIERTO);
    // Queued rather than clicked here, so the button is pressed as a later action of the modal
    // loop, once this function has returned.
    headless_dialogo_encola_boton(busca(dialogo, a->aceptar ? "okcan_ok" : "okcan_can"));
}

class ListaAsignaTest : public ListaItemsTest {
protected:
    // Ana 1, Luis 2, Eva 3 with a manager over asignacion_.
    Lista_t *tres(lista_asigmult_crea_panel_t configuracion = nullptr, bool extra = false)
    {
        datos_ = array({{1., L"Ana"}, {2., L"Luis"}, {3., L"Eva"}});
        Lista_t *lista = crea(datos_);
        // The manager keeps the address of asignacion_, so a test may reset that object by
        // assignment but must not replace it. Just one of the two reference functions is given,
        // chosen by extra.
        lista_set_gestor_asignacion_multiple(
            lista, lista_nousar_crea_gestor_asignacion_multiple(extra ? nullptr : i_referencia,
                                                                extra ? i_referencia_extra : nullptr, configuracion,
                                                                i_asigna, &asignacion_));
        return lista;
    }

    void lanza(Lista_t *lista)
    {
        // Must be queued before the launch: the modal loop runs inside that call and takes its
        // actions from the queue.
        headless_dialogo_encola_funcion(i_en_dialogo, &asignacion_);
        lista_asigmult_lanza_gestion_asignacion_multiple(lista);
        // If the dialog opened, both the queued function and the button press it added must have
        // been consumed. If it did not, the function is still waiting, hence one pending action.
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), asignacion_.dialogo ? 0u : 1u);
    }

    // Walks the rows of the whole list, hidden ones included: with Ana filtered out, the filter
    // test still gets three amounts, 1, 3 and 3.
    std::vector<double> importes(const Lista_t *lista)
    {
        std::vector<double> v;
        for (ubulong i = 0; i < lista_ffv_get_num_filas_lista(lista); i++)
            v.push_back(static_cast<const Item *>(lista_ffv_nousar_get_dato_fila_lista(lista, i, "Item"))->importe);
        return v;
    }

    ArrPuntero *datos_ = nullptr;
    Asignacion asignacion_;
};

TEST_F(ListaAsignaTest, TheDialogListsTheRowsWithTheCurrentRowLockedAsSource)
{
    Lista_t *lista = tres();
    EXPECT_EQ(lista_asigmult_con_boton_asignacion_multiple(lista), CIERTO);
    lista_setIndiceSeleccionado(lista, 1);
    asignacion_.aceptar = false;
    lanza(lista);
    ASSERT_TRUE(asignacion_.dialogo);
    EXPECT_EQ(asignacion_.referencias, (std::vector<std::wstring>{L"Ana", L"Luis", L"Eva"}));
    // The source row arrives already marked, and the next check shows that the user cannot change
    // it.
    EXPECT_EQ(asignacion_.marcadas, (std::vector<UBBOOL>{FALSO, CIERTO, FALSO}));
    EXPECT_EQ(asignacion_.editables, (std::vector<UBBOOL>{CIERTO, FALSO, CIERTO}));
    EXPECT_EQ(asignacion_.actual, 1u);
    EXPECT_FALSE(asignacion_.configuracion);
}

TEST_F(ListaAsignaTest, AcceptingAssignsTheSourceOnceToEachMarkedRowAndCancelChangesNothing)
{
    struct Caso {
        const char *nombre;
        ubulong origen;
        std::vector<ubulong> marcar;
        bool aceptar;
        std::vector<double> importes;
        size_t asignaciones;
    };
    // In the first case the source is Luis with 2, and marking row 0 turns 1, 2, 3 into 2, 2, 3.
    // In the third, row 0 is both source and marked, so row 2 alone receives its 1.
    const Caso casos[] = {
        {"one row marked, accepted", 1, {0}, true, {2., 2., 3.}, 1},
        {"two rows marked, accepted", 2, {0, 1}, true, {3., 3., 3.}, 2},
        {"the source marked again", 0, {0, 2}, true, {1., 2., 1.}, 1},
        {"none marked, accepted", 0, {}, true, {1., 2., 3.}, 0},
        {"marked, cancelled", 1, {0, 2}, false, {1., 2., 3.}, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Clears script and results in place. The address stays the same, so the manager of the
        // next list gets a valid datum.
        asignacion_ = Asignacion{};
        Lista_t *lista = tres();
        lista_setIndiceSeleccionado(lista, c.origen);
        asignacion_.marcar = c.marcar;
        asignacion_.aceptar = c.aceptar;
        lanza(lista);
        EXPECT_TRUE(asignacion_.dialogo);
        EXPECT_EQ(importes(lista), c.importes);
        ASSERT_EQ(asignacion_.asignadas.size(), c.asignaciones);
        // The callback must get the host's own items, not copies: the source pointer is compared
        // with the item of the selected row.
        for (const auto &[destino, origen] : asignacion_.asignadas) {
            EXPECT_EQ(origen, item(lista, c.origen));
            EXPECT_NE(destino, origen);
        }
        // i_referencia records no datum and no panel function is given, so the entries come from
        // i_asigna alone: two marked rows give two entries.
        EXPECT_EQ(asignacion_.datos, std::vector<void *>(c.asignaciones, &asignacion_));
        // The list shows the assigned values.
        for (ubulong i = 0; i < 3; i++)
            EXPECT_EQ(lista_celdaGetDouble(lista, i, COL_IMPORTE), c.importes[i]);
        destruye(lista);
    }
}

// A host array holding one item twice: the row of the source's own item
// receives nothing.
TEST_F(ListaAsignaTest, ARowHoldingTheSourceItemItselfReceivesNothing)
{
    Lista_t *lista = tres();
    // Rows 0 and 3 now hold the same pointer. Marking rows 1 and 3 must therefore yield a single
    // assignment, to Luis, since row 3 would be assigned from itself.
    lista_nousar_filaInsertarDato(lista, item(lista, 0), "Item", 3);
    lista_setIndiceSeleccionado(lista, 0);
    asignacion_.marcar = {1, 3};
    lanza(lista);
    ASSERT_EQ(asignacion_.asignadas.size(), 1u);
    EXPECT_EQ(asignacion_.asignadas[0].first, item(lista, 1));
}

TEST_F(ListaAsignaTest, UnderTheFilterOnlyTheRowsInUseTakePart)
{
    Lista_t *lista = tres();
    // With Ana hidden the positions in use shift: Luis becomes 0 and Eva 1. The selection and the
    // marks below use these shifted positions.
    lista_ffv_set_fila_visible(lista, 0, FALSO);
    lista_ffv_aplica_filtro_filas_visibles(lista, CIERTO);
    lista_setIndiceSeleccionado(lista, 1); // Eva
    asignacion_.marcar = {0};              // Luis
    lanza(lista);
    EXPECT_EQ(asignacion_.referencias, (std::vector<std::wstring>{L"Luis", L"Eva"}));
    EXPECT_EQ(importes(lista), (std::vector<double>{1., 3., 3.}));
}

TEST_F(ListaAsignaTest, TheConfigurationPanelAndTheSecondReferenceFunctionGetTheManagersDatum)
{
    Lista_t *lista = tres(i_configuracion, true);
    lista_setIndiceSeleccionado(lista, 0);
    // Cancelling keeps i_asigna out of the picture, so the recorded data come from the panel and
    // reference callbacks.
    asignacion_.aceptar = false;
    lanza(lista);
    EXPECT_TRUE(asignacion_.configuracion);
    EXPECT_EQ(asignacion_.referencias, (std::vector<std::wstring>{L"Ana", L"Luis", L"Eva"}));
    // Without this check the loop below would pass on an empty vector and prove nothing.
    ASSERT_FALSE(asignacion_.datos.empty());
    for (void *dato : asignacion_.datos)
        EXPECT_EQ(dato, &asignacion_);
}

TEST_F(ListaAsignaTest, WithoutASourceOrASecondRowNoDialogOpens)
{
    struct Caso {
        const char *nombre;
        std::vector<Datos> filas;
        bool filtrarMenosUna;
        ubulong actual;
    };
    // The last case has two items but hides the first, so the surviving row is the source and no
    // row is left to receive anything.
    const Caso casos[] = {
        {"no current row", {{1., L"a"}, {2., L"b"}}, false, NINGUNA},
        {"no rows", {}, false, NINGUNA},
        {"one row", {{1., L"a"}}, false, 0},
        {"one row in use", {{1., L"a"}, {2., L"b"}}, true, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        asignacion_ = Asignacion{};
        Lista_t *lista = crea(array(c.filas));
        lista_set_gestor_asignacion_multiple(
            lista,
            lista_nousar_crea_gestor_asignacion_multiple(i_referencia, nullptr, nullptr, i_asigna, &asignacion_));
        if (c.filtrarMenosUna) {
            lista_ffv_set_fila_visible(lista, 0, FALSO);
            lista_ffv_aplica_filtro_filas_visibles(lista, CIERTO);
        }
        if (c.actual != NINGUNA)
            lista_setIndiceSeleccionado(lista, c.actual);
        EXPECT_EQ(lista_getIndiceSeleccionado(lista), c.actual);
        // Cleared after the list has been built, so the count of openings covers the launch alone.
        headless_diario_limpia();
        lista_asigmult_lanza_gestion_asignacion_multiple(lista);
        EXPECT_EQ(headless_diario_cuenta("abrir"), 0u);
        EXPECT_TRUE(asignacion_.asignadas.empty());
        destruye(lista);
    }
}

TEST_F(ListaAsignaTest, ManagersThatCannotNameOrAssignAreRefused)
{
    Lista_t *lista = crea(array({{1., L"a"}, {2., L"b"}}));
    EXPECT_EQ(lista_asigmult_con_boton_asignacion_multiple(lista), FALSO);
    EXPECT_ERROR_INTERNO(lista_asigmult_lanza_gestion_asignacion_multiple(lista),
                         "(lista->gestor_asignacion_multiple) != NULL");

    struct Caso {
        lista_asigmult_referencia_t referencia;
        lista_asigmult_referencia_extra_t extra;
        lista_asigmult_asigna_t asigna;
        const char *error;
    };
    // The first case lacks both reference functions and the error names the second of them. The
    // other can name its rows but has no assigning function.
    const Caso casos[] = {
        {nullptr, nullptr, i_asigna, "(func_get_referencia_elemento_asigmult_1extra) != NULL"},
        {i_referencia, nullptr, nullptr, "(func_asigna_datos_elemento_asigmult) != NULL"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.error);
        Lista_t *otra = crea(array({{1., L"a"}, {2., L"b"}}), CIERTO, "otra");
        // Creating and attaching an incomplete manager raises nothing; the refusal comes at the
        // launch.
        lista_set_gestor_asignacion_multiple(
            otra, lista_nousar_crea_gestor_asignacion_multiple(c.referencia, c.extra, nullptr, c.asigna, nullptr));
        EXPECT_ERROR_INTERNO(lista_asigmult_lanza_gestion_asignacion_multiple(otra), c.error);
        destruye(otra);
    }

    // One manager per list; the refused one stays the caller's.
    lista_set_gestor_asignacion_multiple(
        lista, lista_nousar_crea_gestor_asignacion_multiple(i_referencia, nullptr, nullptr, i_asigna, nullptr));
    lista_gestor_asignacion_multiple_t *segundo =
        lista_nousar_crea_gestor_asignacion_multiple(i_referencia, nullptr, nullptr, i_asigna, nullptr);
    EXPECT_ERROR_INTERNO(lista_set_gestor_asignacion_multiple(lista, segundo),
                         "lista->gestor_asignacion_multiple == NULL");
    Lista_t *otra = crea(array({{1., L"a"}}), CIERTO, "otra");
    // Attaching the refused manager to another list shows that the failed call left it usable, and
    // gives it an owner.
    lista_set_gestor_asignacion_multiple(otra, segundo);
    EXPECT_EQ(lista_asigmult_con_boton_asignacion_multiple(otra), CIERTO);
}

} // namespace
