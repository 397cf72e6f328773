// A list beside the edit panel of its selected row: the factory is called
// once per row change, another cell of the same row neither validates nor
// rebuilds, an invalid value keeps the old row selected (alone), deleting the
// row shows an empty area, OK writes the panel into the item and Cancel
// rebuilds it from the item, both disabled while nothing is selected; a
// component whose function keeps the panel.
#include "lista_items_fixture.h"

#include "lists/lista_int.h"

#include <headless/headless_lista.h>
#include <vestrol/dispcapa.h>
#include <vestrol/edittext.h>
#include <vestrol/listapan.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/vestrol.h>

#include <companions/ubixstr.h>

#include <string>
#include <vector>

namespace {

using namespace vsttest_lista;

// The host's edit panels: one field bound to the item's name; a validator
// that refuses while g_rehusa is set.
struct Anfitrion {
    // Counts the panels i_panel_item makes, so a rebuild shows even when the new panel happens to
    // get the address of the old one.
    int paneles = 0;
    // Counts each call of i_valida, refused or accepted.
    int validaciones = 0;
    bool rehusa = false;
    bool enorme = false; // panels larger than the screen
    // The item each panel was made for, in call order: with two panels made, items[1] belongs to
    // the second. The pointers are compared with the list's own items and own nothing.
    std::vector<const Item *> items;
};

// The validator and the factory are plain functions, so they reach the running test's counters
// through this pointer. SetUp aims it at the fixture's member and TearDown clears it after the
// component tree is gone.
Anfitrion *g_anfitrion = nullptr;

// Counts first and answers second, so a refused change still adds one to validaciones.
UBBOOL i_valida(void *)
{
    g_anfitrion->validaciones++;
    return g_anfitrion->rehusa ? FALSO : CIERTO;
}

// dato is the row's item itself. The field is bound to the address of its nombre, so the edited
// text has a way back into the row, and the recorded pointer can be compared with item(l, i).
Panel_t *i_panel_item(listapan_item_t *dato)
{
    Item *item = static_cast<Item *>(dato);
    g_anfitrion->paneles++;
    g_anfitrion->items.push_back(item);
    Panel_t *panel = panel_crea("edit");
    panel_anade(panel, nousar_edittext_creaConDato_u("nombre", &item->nombre, 12));
    comp_setFuncionSePuedeFinalizar(panel_getComp(panel), i_valida, nullptr);
    // The size is demanded before the panel is returned, so it is already in force when the edit
    // area decides whether scroll bars are needed.
    if (g_anfitrion->enorme)
        comp_setDimMinimaExigida(panel_getComp(panel), 4000, 3000);
    return panel;
}

class ListapanTest : public ListaItemsTest {
protected:
    void SetUp() override
    {
        ListaItemsTest::SetUp();
        g_anfitrion = &anfitrion_;
    }

    // The tree goes first, while g_anfitrion still points at live counters, because the panels in
    // it hold i_valida. Tests that destroy the root themselves do it through the address of raiz_
    // and rely on the null check here.
    void TearDown() override
    {
        if (raiz_ != nullptr) {
            // A test that stops before comp_creaVentanas leaves a root without windows, which is
            // destroyed without being closed.
            if (raiz_->creado == CIERTO)
                comp_cerrar(raiz_);
            comp_destruye(&raiz_);
        }
        g_anfitrion = nullptr;
        ListaItemsTest::TearDown();
    }

    // An open root holding the list and its edit area.
    Lista_t *abre_con_panel(const std::vector<Datos> &datos, UBBOOL conBotones)
    {
        Lista_t *lista = nullptr;
        Componente_t *comp = lista_nousar_crea("l", array(datos), NULL, NULL, "Item", 300, 200, crea_item, copia_item,
                                               destruye_item, NULL, CIERTO, NULL, &lista, CIERTO);
        // Two columns are needed: column 0 is the name that the panel edits, and column 1 gives
        // the tests another cell in the same row.
        lista_columnaAnade(lista, lista_nousar_columnaCreaU(L"Nombre", "Item", offsetof(Item, nombre), NULL,
                                                            COLUMNA_CADENA_UNICODE, CIERTO, CIERTO));
        lista_columnaAnade(lista, lista_nousar_columnaCreaULong("Codigo", "Item", offsetof(Item, codigo), NULL,
                                                                 CIERTO, 0, 100000, 1, CIERTO, FALSO));
        // The area is tied to the list before the windows exist, so the row that becomes current
        // on opening already gets its panel. With rows in the list, the factory has run once by
        // the time this method returns.
        Panel_t *area = listapan_nousar_crea_para_lista(lista, "Item", i_panel_item, nullptr, conBotones);
        Panel_t *raiz = panel_crea("raiz");
        panel_anade(raiz, comp);
        panel_anadePanel(raiz, area);
        // Stored before the windows are created, so TearDown can release the tree from this point
        // on. The list and the edit area hang from this root and go with it.
        raiz_ = panel_getComp(raiz);
        comp_creaVentanas(raiz_);
        comp_inicializaArbol(raiz_);
        return lista;
    }

    // The component shown in the edit area (its layer 0), or nullptr.
    Componente_t *mostrado() const
    {
        // Found by id from the root on every call, so the answer follows each replacement of the
        // panel. An area with no children gives nullptr.
        Componente_t *capas = vsttest::busca(raiz_, "listapan");
        return capas != nullptr && comp_getNumHijos(capas) > 0 ? comp_getHijo(capas, 0) : nullptr;
    }

    // Turns the shown component into text that a failed expectation can print. An empty string
    // means that nothing is shown, and "?" is a component with an id the tests do not expect.
    std::string id_mostrado() const
    {
        Componente_t *c = mostrado();
        return c == nullptr                                         ? ""
               : comp_idUnico_igual(c, "edit") == CIERTO            ? "edit"
               : comp_idUnico_igual(c, "void") == CIERTO            ? "void"
               : comp_idUnico_igual(c, "listapan_scroll") == CIERTO ? "listapan_scroll"
                                                                    : "?";
    }

    // Only reports the change: the text stays pending in the field until sal_del_campo or a change
    // of row takes it. A failed ASSERT here leaves this helper, not the test that called it.
    void escribe(const wchar_t *texto)
    {
        Componente_t *campo = vsttest::busca(raiz_, "nombre");
        ASSERT_NE(campo, nullptr);
        edittext_notificaCambio(edittext_getEditText(campo), texto);
    }

    // The user leaves the field: its pending text is taken.
    void sal_del_campo()
    {
        Componente_t *campo = vsttest::busca(raiz_, "nombre");
        ASSERT_NE(campo, nullptr);
        UBBOOL aceptado = FALSO;
        edittext_notificaPierdeFoco(edittext_getEditText(campo), FALSO, &aceptado);
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value; a caller that
    // needs the button must check the pointer itself.
    Componente_t *boton(const char *id) const
    {
        Componente_t *c = vsttest::busca(raiz_, id);
        EXPECT_NE(c, nullptr) << id;
        return c;
    }

    Anfitrion anfitrion_;
    // Null before abre_con_panel and after a test has destroyed the tree.
    Componente_t *raiz_ = nullptr;
};

const std::vector<Datos> TRES = {{1., L"uno", 1}, {2., L"dos", 2}, {3., L"tres", 3}};

// Opening builds the first panel and validates nothing, since no panel is left behind. Moving to
// rows 1 and 2 then gives three panels but two validations.
TEST_F(ListapanTest, EachRowChangeBuildsThePanelOfTheNewRowOnce)
{
    Lista_t *l = abre_con_panel(TRES, FALSO);
    ASSERT_EQ(lista_getIndiceSeleccionado(l), 0u) << "opening makes row 0 current";
    EXPECT_EQ(id_mostrado(), "edit");
    EXPECT_EQ(anfitrion_.paneles, 1);
    headless_lista_inyecta_cambio_seleccion(l, 1, 0);
    EXPECT_EQ(anfitrion_.paneles, 2);
    ASSERT_EQ(anfitrion_.items.size(), 2u);
    EXPECT_EQ(anfitrion_.items[1], item(l, 1));
    headless_lista_inyecta_cambio_seleccion(l, 2, 0);
    EXPECT_EQ(anfitrion_.paneles, 3) << "once per row change";
    EXPECT_EQ(anfitrion_.items.back(), item(l, 2));
    EXPECT_EQ(anfitrion_.validaciones, 2) << "the panel left is validated each time";
}

// Selecting row 0 again, already current after opening, must have no effect either: the totals at
// the end are still one panel and no validation.
TEST_F(ListapanTest, AnotherCellOfTheSameRowNeitherValidatesNorRebuilds)
{
    Lista_t *l = abre_con_panel(TRES, FALSO);
    headless_lista_inyecta_cambio_seleccion(l, 0, 0);
    Componente_t *panel = mostrado();
    // From here a validation would refuse the move, so reaching column 1 also proves that none
    // took place.
    anfitrion_.rehusa = true;
    headless_lista_inyecta_cambio_seleccion(l, 0, 1);
    EXPECT_EQ(anfitrion_.validaciones, 0);
    EXPECT_EQ(anfitrion_.paneles, 1);
    EXPECT_EQ(mostrado(), panel);
    ubulong fila, columna;
    lista_getSeleccion(l, &fila, &columna);
    EXPECT_EQ(fila, 0u);
    EXPECT_EQ(columna, 1u);
}

// The second case selects rows 0 and 2 natively before the move to row 1, so the refusal has to
// bring back a single selected row and not just the current index.
TEST_F(ListapanTest, AnInvalidValueKeepsTheOldRowSelectedAndAlone)
{
    const struct {
        const char *nombre;
        std::vector<ubulong> seleccion_nativa;
    } casos[] = {{"one row selected", {}}, {"several rows selected", {0, 2}}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Both cases share one fixture, so the counters start again here. The object is assigned
        // in place, which keeps g_anfitrion valid.
        anfitrion_ = Anfitrion{};
        Lista_t *l = abre_con_panel(TRES, FALSO);
        headless_lista_inyecta_cambio_seleccion(l, 0, 0);
        Componente_t *panel = mostrado();
        escribe(L"cambiado");
        if (!caso.seleccion_nativa.empty())
            headless_lista_establece_filas_seleccionadas(l, caso.seleccion_nativa.data(),
                                                         ubulong(caso.seleccion_nativa.size()));
        anfitrion_.rehusa = true;
        // The typed text is still pending at this point. The refused move must leave it in the
        // field and must not build a panel for row 1.
        headless_lista_inyecta_cambio_seleccion(l, 1, 0);
        EXPECT_EQ(anfitrion_.validaciones, 1);
        EXPECT_EQ(lista_getIndiceSeleccionado(l), 0u);
        EXPECT_EQ(mostrado(), panel) << "the panel stays with the user's input";
        EXPECT_EQ(anfitrion_.paneles, 1);
        EXPECT_EQ(std::wstring(edittext_getTextoActualEdicion_u(vsttest::busca(raiz_, "nombre"))), L"cambiado");
        // The array belongs to the caller and is released below.
        ArrULong *seleccionadas = lista_filasSeleccionadas(l);
        ASSERT_NE(seleccionadas, nullptr);
        EXPECT_EQ(arr_NumElemsULong(seleccionadas), 1u);
        EXPECT_EQ(arr_GetULong(seleccionadas, 0), 0u);
        arr_DestruyeULong(&seleccionadas);

        // The same move is repeated with the validator accepting, which shows that the refusal
        // left nothing blocked. The pending name reaches item 0 without sal_del_campo, as part of
        // leaving the row.
        anfitrion_.rehusa = false;
        headless_lista_inyecta_cambio_seleccion(l, 1, 0);
        EXPECT_EQ(lista_getIndiceSeleccionado(l), 1u);
        EXPECT_EQ(std::wstring(item(l, 0)->nombre), L"cambiado") << "accepted on leaving the row";
        EXPECT_EQ(anfitrion_.paneles, 2);
        // The tree is destroyed inside the loop because the next abre_con_panel overwrites raiz_,
        // and TearDown releases just the tree stored there.
        comp_cerrar(raiz_);
        comp_destruye(&raiz_);
    }
}

// The list has a single row, so after the deletion no other row can become current. The empty area
// is not the factory's work: paneles stays at 1.
TEST_F(ListapanTest, DeletingTheRowShowsAnEmptyArea)
{
    Lista_t *l = abre_con_panel({{1., L"solo", 1}}, FALSO);
    headless_lista_inyecta_cambio_seleccion(l, 0, 0);
    ASSERT_EQ(id_mostrado(), "edit");
    lista_filaBorrar(l, 0);
    EXPECT_EQ(id_mostrado(), "void");
    EXPECT_EQ(anfitrion_.paneles, 1);
    lista_filaInsertar(l, 0);
    // Insertion and selection both concern row 0, yet together they must make exactly one panel,
    // taking the count from 1 to 2.
    headless_lista_inyecta_cambio_seleccion(l, 0, 0);
    EXPECT_EQ(id_mostrado(), "edit") << "a selected row gets its panel";
    EXPECT_EQ(anfitrion_.paneles, 2);
}

TEST_F(ListapanTest, WithoutButtonsAnEditReachesTheRowAtOnce)
{
    Lista_t *l = abre_con_panel(TRES, FALSO);
    headless_lista_inyecta_cambio_seleccion(l, 1, 0);
    // Leaving row 0 has already validated once, so the count is compared with this value and not
    // with zero. The refusal is switched on only after the move, which it would otherwise have
    // blocked.
    int validaciones = anfitrion_.validaciones;
    anfitrion_.rehusa = true;
    escribe(L"DOS");
    sal_del_campo();
    EXPECT_EQ(std::wstring(item(l, 1)->nombre), L"DOS");
    EXPECT_EQ(std::wstring(lista_getTexto(l, 1, 0)), L"DOS");
    EXPECT_EQ(anfitrion_.validaciones, validaciones) << "taken without validation";
}

// The list starts empty to show the buttons disabled. Row 1 is there only as a target for the
// refused move at the end.
TEST_F(ListapanTest, OkWritesThePanelAndCancelRebuildsItFromTheItem)
{
    Lista_t *l = abre_con_panel({}, CIERTO);
    Componente_t *ok = boton("OK"), *cancelar = boton("CAN");
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancelar, nullptr);
    EXPECT_EQ(comp_estaActivo(ok), FALSO) << "nothing selected";
    EXPECT_EQ(comp_estaActivo(cancelar), FALSO);
    lista_filaInsertar(l, 0); // the new row becomes current
    lista_filaInsertar(l, 1);
    ASSERT_EQ(lista_getIndiceSeleccionado(l), 0u);
    EXPECT_EQ(comp_estaActivo(ok), CIERTO);
    EXPECT_EQ(comp_estaActivo(cancelar), CIERTO);
    // Taken after the insertions, so that the test depends only on Cancel adding one panel.
    int paneles = anfitrion_.paneles;

    // The field has taken the draft when Cancel is clicked, but the item has not. The new panel
    // therefore shows the item's name, still empty.
    escribe(L"borrador");
    sal_del_campo();
    UBBOOL manejado = FALSO;
    comp_hacerClick(cancelar, &manejado, CIERTO);
    EXPECT_EQ(std::wstring(item(l, 0)->nombre), L"");
    EXPECT_EQ(anfitrion_.paneles, paneles + 1) << "rebuilt from the item";
    EXPECT_EQ(std::wstring(edittext_getTextoActualEdicion_u(vsttest::busca(raiz_, "nombre"))), L"");

    escribe(L"nuevo");
    sal_del_campo();
    EXPECT_EQ(std::wstring(item(l, 0)->nombre), L"") << "with buttons only OK writes";
    comp_hacerClick(ok, &manejado, CIERTO);
    EXPECT_EQ(std::wstring(item(l, 0)->nombre), L"nuevo");
    EXPECT_EQ(std::wstring(lista_getTexto(l, 0, 0)), L"nuevo") << "the row is refreshed";

    // This text is left pending, and OK is not clicked: the move itself must ask the validator, be
    // refused and leave both buttons usable.
    escribe(L"malo");
    anfitrion_.rehusa = true;
    headless_lista_inyecta_cambio_seleccion(l, 1, 0);
    EXPECT_EQ(lista_getIndiceSeleccionado(l), 0u);
    EXPECT_EQ(comp_estaActivo(ok), CIERTO) << "enabled again after a refused change";
    EXPECT_EQ(comp_estaActivo(cancelar), CIERTO);
}

TEST_F(ListapanTest, APanelLargerThanTheScreenIsShownWithScrollBars)
{
    // Set before opening, because the factory already runs for row 0 while the list opens.
    anfitrion_.enorme = true;
    Lista_t *l = abre_con_panel(TRES, FALSO);
    EXPECT_EQ(id_mostrado(), "listapan_scroll");
    EXPECT_EQ(anfitrion_.paneles, 1) << "the factory is not called a second time";
    ASSERT_NE(vsttest::busca(mostrado(), "edit"), nullptr) << "the panel made is the one scrolled";
    headless_lista_inyecta_cambio_seleccion(l, 1, 0);
    EXPECT_EQ(id_mostrado(), "listapan_scroll");
    EXPECT_EQ(anfitrion_.paneles, 2);
    EXPECT_EQ(anfitrion_.validaciones, 1) << "the scrolled panel is validated like any other";
}

// A component whose function answers that the panel stays.
int g_componente_paneles = 0;

// The panel has no field, but it does carry the validator, so a validation count of zero means
// that nobody asked and not that there was nothing to ask.
Panel_t *i_panel_componente(Componente_t *, void *)
{
    g_componente_paneles++;
    Panel_t *panel = panel_crea("edit");
    comp_setFuncionSePuedeFinalizar(panel_getComp(panel), i_valida, nullptr);
    return panel;
}

// Answers for every change that the shown panel stays.
UBBOOL i_no_cambia(Componente_t *, void *)
{
    return FALSO;
}

TEST_F(ListapanTest, AFunctionThatKeepsThePanelSkipsValidation)
{
    // This counter is a global outside the fixture, so the test has to reset it.
    g_componente_paneles = 0;
    Lista_t *lista = nullptr;
    Componente_t *comp = lista_nousar_crea("l", array(TRES), NULL, NULL, "Item", 300, 200, crea_item, copia_item,
                                           destruye_item, NULL, CIERTO, NULL, &lista, CIERTO);
    lista_columnaAnade(lista, lista_nousar_columnaCreaU(L"Nombre", "Item", offsetof(Item, nombre), NULL,
                                                        COLUMNA_CADENA_UNICODE, CIERTO, CIERTO));
    // Filled in by the creation call below. The test owns the callback and destroys it at the end,
    // after the component it rebuilds.
    callback_t *rehacer = nullptr;
    Panel_t *area = listapan_nousar_crea_para_componente_con_1_extra(comp, i_panel_componente, i_no_cambia, nullptr,
                                                                     nullptr, FALSO, FALSO, nullptr, nullptr,
                                                                     nullptr, &rehacer);
    ASSERT_NE(rehacer, nullptr);
    Panel_t *raiz = panel_crea("raiz");
    panel_anade(raiz, comp);
    panel_anadePanel(raiz, area);
    raiz_ = panel_getComp(raiz);
    comp_creaVentanas(raiz_);
    comp_inicializaArbol(raiz_);
    // One panel exists by now although i_no_cambia always answers FALSO, so that answer does not
    // prevent the first one.
    headless_lista_inyecta_cambio_seleccion(lista, 0, 0);
    EXPECT_EQ(g_componente_paneles, 1);
    // With the validator refusing, a validation would hold the list on row 0; arriving at row 2
    // shows that it was skipped.
    anfitrion_.rehusa = true;
    headless_lista_inyecta_cambio_seleccion(lista, 1, 0);
    headless_lista_inyecta_cambio_seleccion(lista, 2, 0);
    EXPECT_EQ(anfitrion_.validaciones, 0);
    EXPECT_EQ(g_componente_paneles, 1);
    EXPECT_EQ(lista_getIndiceSeleccionado(lista), 2u);

    callback_nousar_lanza_void(rehacer);
    EXPECT_EQ(g_componente_paneles, 2) << "the rebuild callback makes the panel again";
    // The root is destroyed before the callback on purpose, to fire the callback once more without
    // its component. TearDown then relies on raiz_ being null.
    comp_cerrar(raiz_);
    comp_destruye(&raiz_);
    callback_nousar_lanza_void(rehacer); // the component is gone: nothing happens
    EXPECT_EQ(g_componente_paneles, 2);
    callback_nousar_destruye(&rehacer);
}

} // namespace
