// Tree views: building the model and mirroring it to the native tree,
// refused roots and moves, selection with veto and on removal, expansion,
// check boxes, locking, context menus, hit testing and the release of data.
#include "toolkit/vst_test_toolkit.h"

#include <headless/headless_menu.h>
#include <headless/headless_tree.h>
#include <vestrol/arbmenu.h>
#include <vestrol/dialogo.h>
#include <vestrol/evtitsel.h>
#include <vestrol/panel.h>
#include <vestrol/evtcomp.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/tree.h>
#include <vestrol/vestrol.h>

#include <companions/ubassert.h>
#include <companions/ubixstr.h>

#include <string>
#include <vector>

namespace {

// The tree's journal entries in order, "slot args".
std::vector<std::string> entradas_tree()
{
    // Calls with other names are left out, so a test can compare the whole list without naming
    // unrelated native calls. A slot missing here stays invisible to every check made through this
    // function.
    static const char *const slots[] = {"appendItem", "insertaItem", "quitaItem", "setIconoItemAbierto",
                                        "setIconoItemCerrado", "setTexto", "seleccionarItem", "expandirItem",
                                        "contraerItem", "setCheckBoxItem", "append_rama_recursivamente",
                                        "append_ramas_hijas_recursivamente"};
    std::vector<std::string> out;
    // The id is read but dropped, as these tests have one tree. An appendItem whose arguments are
    // "d" in quotes becomes the entry appendItem "d", quotes included.
    for (ubulong i = 0; i < headless_diario_num_entradas(); i++) {
        const char *funcion, *id, *args;
        headless_diario_entrada(i, &funcion, &id, &args);
        for (const char *s : slots)
            if (std::string(funcion) == s)
                out.push_back(std::string(funcion) + " " + args);
    }
    return out;
}

// Shared by the receivers, which are plain functions, and the tests that compare it. SetUp and
// abre() empty it, and tests empty it again before each step they want to see alone.
std::vector<std::string> &sucesos()
{
    static std::vector<std::string> s;
    return s;
}

// The answer i_deseleccion gives. SetUp puts it back to its default, so a refusal left on by one
// test can't reach the next.
struct Veto {
    bool refusar = false;
};
Veto s_veto;

// A null item reads as "-", which keeps "no item" visible in the events: "deselect a>-" leaves a
// with no destination.
std::string i_texto(const tree_item_t *item)
{
    if (item == nullptr)
        return "-";
    const char *t = tree_getTextoItem(item);
    return t;
}

// The receivers are registered with a null datum and read the tree from here instead. It is valid
// only between SetUp and TearDown.
tree_t *s_tree = nullptr;

// Writes "from>to" and the flag before it decides, so a refused change still leaves its line and
// only the "select" line is absent. The tests expect flag 0 for an ordinary change and 1 when the
// selected item is being removed.
void i_deseleccion(EventoItSel_t *evt, void *)
{
    sucesos().push_back("deselect " + i_texto(tree_getItemSeleccionado(s_tree)) + ">" +
                        i_texto(tree_getItemEnProcesoDeSeleccionarse(s_tree)) +
                        " flag=" + std::to_string(evtitsel_getFlag(evt)));
    if (s_veto.refusar)
        evtitsel_noContinuarEncadenamiento(evt);
}

void i_seleccion(EventoItSel_t *, void *)
{
    sucesos().push_back("select " + i_texto(tree_getItemSeleccionado(s_tree)));
}

// Registered for both halves of the receiver, so the state of the event is what tells an opening
// from a closing.
void i_apertura(EventoItSel_t *evt, void *)
{
    sucesos().push_back(std::string(evtitsel_getEstado(evt) == ITSEL_SELECCIONADO ? "open " : "close ") +
                        i_texto(tree_getItemExpandido(s_tree)));
}

void i_check(EventoItSel_t *, void *)
{
    sucesos().push_back("check " + i_texto(tree_getItemCheckBox(s_tree)));
}

void i_dobleClick(EventoAccion_t *, void *)
{
    sucesos().push_back("double");
}

// A tree in a panel: root "r" with children "a", "b", "c"; "b" has "b1", "b2".
class TreeTest : public VstTestToolkit {
public:
    // The model is built with no window open; a test that needs the native tree calls abre().
    // Tests that call receptores() do it before opening.
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        sucesos().clear();
        s_veto = Veto();
        panel_ = panel_crea("p");
        // Returns the generic component and hands back the tree itself through the last argument.
        // The 7 and 8 are arbitrary creation data that the first test reads back.
        comp_ = tree_crea("arbol", 7, 8, &tree_);
        s_tree = tree_;
        panel_anade(panel_, comp_);
        construye();
    }
    // Needs a tree without a root, because a second root is refused. The removal test calls it
    // again after tree_vaciaArbol, and the item fields then point to the new items.
    void construye()
    {
        r_ = tree_insertaItem(tree_, nullptr, "r");
        a_ = tree_insertaItem(tree_, r_, "a");
        // One item goes in through the wide-character function so that both ways of inserting are
        // used.
        b_ = tree_insertaItemW(tree_, r_, L"b");
        c_ = tree_insertaItem(tree_, r_, "c");
        b1_ = tree_insertaItem(tree_, b_, "b1");
        b2_ = tree_insertaItem(tree_, b_, "b2");
    }
    // Closes the window first if it was opened, then destroys the panel with the tree inside it.
    // It reads panel_ without a check, so a test that destroys the panel itself must leave a new
    // one there.
    void TearDown() override
    {
        Componente_t *raiz = panel_getComp(panel_);
        if (raiz->creado == CIERTO)
            comp_cerrar(raiz);
        comp_destruye(&raiz);
        s_tree = nullptr;
        VstTestToolkit::TearDown();
    }
    void receptores()
    {
        // The first function hears the deselection and the second the selection. The check box
        // receiver below passes null for the first, as it listens to one kind of event.
        comp_anadeReceptorSeleccion(comp_, rcpitsel_creaConDato(i_deseleccion, i_seleccion, nullptr));
        tree_anadeReceptorApertura(tree_, rcpitsel_creaConDato(i_apertura, i_apertura, nullptr));
        tree_anadeReceptorCheckBox(tree_, rcpitsel_creaConDato(nullptr, i_check, nullptr));
        tree_anadeReceptorDobleClick(tree_, rcpaccion_creaConDato(i_dobleClick, nullptr));
    }
    // Opening expands the root and selects it, which writes to both the journal and the events.
    // Both are emptied here so that a test starts counting from its own first action.
    void abre()
    {
        comp_abrir(panel_getComp(panel_));
        ASSERT_EQ(comp_->creado, CIERTO);
        headless_diario_limpia();
        sucesos().clear();
    }
    // Joins the texts of the direct children in order, as in "a,b,c"; an item without children
    // gives an empty string.
    std::string hijos(const tree_item_t *item)
    {
        std::string s;
        for (ubulong i = 0; i < tree_getNumHijos(item); i++)
            s += (i > 0 ? "," : "") + i_texto(tree_getHijo(item, i));
        return s;
    }
    Panel_t *panel_ = nullptr;
    Componente_t *comp_ = nullptr;
    tree_t *tree_ = nullptr;
    // The tree owns the items. Tests remove them through a local copy, which tree_quitaItem sets
    // to null, so these fields are not updated and must not be used after their item has gone.
    tree_item_t *r_ = nullptr, *a_ = nullptr, *b_ = nullptr, *c_ = nullptr, *b1_ = nullptr, *b2_ = nullptr;
};

TEST_F(TreeTest, ATreeStartsWithItsDefaultsAndBuildsItsModelBeforeOpening)
{
    EXPECT_EQ(comp_->tipo, IT_TREE);
    EXPECT_EQ(tree_getTree(comp_), tree_);
    EXPECT_EQ(tree_getComponente(tree_), comp_);
    EXPECT_EQ(tree_->datoCreacion1, 7u);
    EXPECT_EQ(tree_->datoCreacion2, 8u);
    EXPECT_EQ(tree_->anchoMinimo, 50u);
    EXPECT_EQ(tree_->datoNativo, 0xFFFFFFFFu);
    EXPECT_EQ(tree_->mostrarIconos, CIERTO);
    EXPECT_EQ(tree_->anchoIconos, 16u);
    EXPECT_EQ(tree_->conExpandirContraerTrasDobleClick, CIERTO);
    EXPECT_EQ(tree_->conBarraScrollHorizontal, CIERTO);
    EXPECT_EQ(comp_->tabStop, CIERTO);
    EXPECT_EQ(tree_getItemRaiz(tree_), r_);
    EXPECT_EQ(hijos(r_), "a,b,c");
    EXPECT_EQ(hijos(b_), "b1,b2");
    EXPECT_EQ(tree_getPadreItem(b1_), b_);
    EXPECT_EQ(tree_getIndiceHijo(c_), 2u);
    EXPECT_EQ(tree_getIdUnico(a_), 0xFFFFFFFFu);
    EXPECT_EQ(a_->checkBoxActivo, CIERTO);
    // The macro takes the call and the text of the assertion it must raise. The root has no
    // parent, so it has no index among siblings.
    EXPECT_ERROR_INTERNO(tree_getIndiceHijo(r_), "(item_padre) != NULL");
    // The component of a bare panel is of another type, which is enough for tree_getTree to reject
    // it.
    Componente_t *otro = panel_getComp(panel_crea("q"));
    EXPECT_ERROR_INTERNO(tree_getTree(otro), "comp->tipo == IT_TREE");
    comp_destruye(&otro);

    // Nothing reached the native layer before the window exists.
    EXPECT_EQ(headless_diario_cuenta("appendItem"), 0u);

    // Opening expands a root with children and selects it.
    receptores();
    // Opened directly and not through abre(), which would wipe the journal entry for the root's
    // selection that is checked below.
    comp_abrir(panel_getComp(panel_));
    EXPECT_EQ(tree_estaExpandidoItem(r_), CIERTO);
    EXPECT_EQ(tree_getItemSeleccionado(tree_), r_);
    EXPECT_STREQ(headless_diario_ultima("seleccionarItem"), "\"r\"");
}

TEST_F(TreeTest, ItemsAddedWhileOpenReachTheNativeTreeInPlace)
{
    struct Caso {
        const char *nombre;
        ubulong pos;
        const char *hijos;
        const char *nativo;
    };
    // The native call names the sibling that goes before the new item. Position 2 in a,b,c follows
    // "b", and position 0 has nothing before it, hence NULL.
    const Caso casos[] = {
        {"first", 0, "n,a,b,c", "insertaItem \"n\", NULL"},
        {"middle", 2, "a,b,n,c", "insertaItem \"n\", \"b\""},
        {"last", 3, "a,b,c,n", "insertaItem \"n\", \"c\""},
    };
    abre();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        headless_diario_limpia();
        tree_item_t *n = tree_insertaItemEnPosicionW(tree_, r_, c.pos, L"n");
        EXPECT_EQ(hijos(r_), c.hijos);
        EXPECT_EQ(entradas_tree(), std::vector<std::string>{c.nativo});
        headless_diario_limpia();
        // Taking the item out again returns the root to a,b,c, so each position is counted from
        // the same list.
        tree_quitaItem(tree_, &n);
        EXPECT_EQ(n, nullptr);
        EXPECT_EQ(entradas_tree(), std::vector<std::string>{"quitaItem \"n\""});
    }
    headless_diario_limpia();
    // The first child of an item that had none is journalled as appendItem, without a sibling,
    // whereas the positioned insertions above show insertaItem even in the last place.
    tree_item_t *d = tree_insertaItem(tree_, c_, "d");
    tree_setTextoItem(tree_, d, "e");
    EXPECT_EQ(entradas_tree(), (std::vector<std::string>{"appendItem \"d\"", "setTexto \"e\""}));
    // The root has three children again, so 3 is the highest position accepted, meaning after the
    // last, and 4 is one too many. Without a parent only position 0 makes sense.
    EXPECT_ERROR_INTERNO(tree_insertaItemEnPosicionW(tree_, r_, 4, L"x"), "pos <= arr_NumElemsPuntero(padre->hijos)");
    EXPECT_ERROR_INTERNO(tree_insertaItemEnPosicionW(tree_, nullptr, 1, L"x"), "pos == 0");
}

// A second root is refused (reported, nothing changed), never overwriting
// the first one and losing it.
TEST_F(TreeTest, ASecondRootIsRefused)
{
    abre();
    // The count of non-fatal errors runs on from earlier work, so only the difference is
    // meaningful: two refused calls, one through each way of inserting, must add two.
    const unsigned long antes = ubassert_num_errores_no_fatales();
    // The report goes to the standard error stream; capturing it lets the test look for the failed
    // condition and keeps the output quiet.
    testing::internal::CaptureStderr();
    EXPECT_EQ(tree_insertaItem(tree_, nullptr, "otra"), nullptr);
    EXPECT_EQ(tree_insertaItemEnPosicionW(tree_, nullptr, 0, L"otra"), nullptr);
    const std::string informe = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ubassert_num_errores_no_fatales() - antes, 2u);
    EXPECT_NE(informe.find("tree->itemRaiz == NULL"), std::string::npos) << informe;
    EXPECT_EQ(tree_getItemRaiz(tree_), r_);
    EXPECT_EQ(hijos(r_), "a,b,c");
    EXPECT_EQ(entradas_tree(), std::vector<std::string>{});
}

TEST_F(TreeTest, MovesKeepTheTreeAndRefuseCycles)
{
    // The item and its new parent are named by pointers to the fixture's fields. raiz and deB are
    // the children expected under the root and under "b" after the move.
    struct Caso {
        const char *nombre;
        tree_item_t *TreeTest::*item;
        tree_item_t *TreeTest::*padre;
        ubulong pos;
        bool aceptado;
        const char *raiz, *deB;
    };
    // The cases build on one another: each starts from the order the last accepted one left. The
    // position counts the siblings without the moved item: taking "a" out of a,b,c leaves b,c, and
    // position 2 there gives b,c,a. Counted before taking it out, the result would be b,a,c.
    const Caso casos[] = {
        {"into itself", &TreeTest::b_, &TreeTest::b_, 0, false, "a,b,c", "b1,b2"},
        {"into its own child", &TreeTest::b_, &TreeTest::b1_, 0, false, "a,b,c", "b1,b2"},
        {"root below its grandchild", &TreeTest::r_, &TreeTest::b2_, 0, false, "a,b,c", "b1,b2"},
        {"within the same parent", &TreeTest::a_, &TreeTest::r_, 2, true, "b,c,a", "b1,b2"},
        {"to another parent", &TreeTest::c_, &TreeTest::b_, 1, true, "b,a", "b1,c,b2"},
        {"a branch up", &TreeTest::b1_, &TreeTest::r_, 0, true, "b1,b,a", "c,b2"},
    };
    abre();
    // No case moves "b2" itself, though its branch is the target or the source of several moves,
    // so it must stay selected from the first case to the last.
    tree_setItemSeleccionado(tree_, b2_);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        headless_diario_limpia();
        const unsigned long antes = ubassert_num_errores_no_fatales();
        testing::internal::CaptureStderr();
        EXPECT_EQ(tree_mueveItem(tree_, this->*c.item, this->*c.padre, c.pos), c.aceptado ? CIERTO : FALSO);
        // Ends the capture started above. The text is thrown away here because the number of
        // errors is enough to tell a refusal.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(ubassert_num_errores_no_fatales() - antes, c.aceptado ? 0u : 1u);
        EXPECT_EQ(hijos(r_), c.raiz);
        EXPECT_EQ(hijos(b_), c.deB);
        EXPECT_EQ(tree_getItemRaiz(tree_), r_);
        EXPECT_EQ(tree_getItemSeleccionado(tree_), b2_);
        if (c.aceptado) {
            // An accepted move reaches the native tree as a removal, an insertion and a renewed
            // selection, in that order. The insertion is compared only by its beginning, since the
            // sibling named after it differs from case to case.
            const std::vector<std::string> e = entradas_tree();
            ASSERT_EQ(e.size(), 3u);
            EXPECT_EQ(e[0], "quitaItem \"" + i_texto(this->*c.item) + "\"");
            EXPECT_EQ(e[1].rfind("insertaItem \"" + i_texto(this->*c.item) + "\"", 0), 0u) << e[1];
            EXPECT_EQ(e[2], "seleccionarItem \"b2\"");
        } else {
            EXPECT_EQ(entradas_tree(), std::vector<std::string>{});
        }
    }
}

// Where the selection goes when the selected item (or a branch holding it)
// is removed.
TEST_F(TreeTest, RemovingTheSelectionMovesItToANeighbour)
{
    // seleccion is the item selected beforehand, quitado the one removed and despues the text of
    // the item selected afterwards, with "-" for none.
    struct Caso {
        const char *nombre;
        tree_item_t *TreeTest::*seleccion;
        tree_item_t *TreeTest::*quitado;
        const char *despues;
    };
    // The previous sibling of the removed item is preferred and the next one is taken when there
    // is none. With "b2" selected, removing "b" gives "a", the sibling before "b"; removing "a"
    // gives "b", as nothing comes before it.
    const Caso casos[] = {
        {"last child: previous sibling", &TreeTest::c_, &TreeTest::c_, "b"},
        {"first of several: next sibling", &TreeTest::a_, &TreeTest::a_, "b"},
        {"branch above the selection", &TreeTest::b2_, &TreeTest::b_, "a"},
        {"first child of a branch", &TreeTest::b1_, &TreeTest::b1_, "b2"},
        {"the root", &TreeTest::b1_, &TreeTest::r_, "-"},
        {"an unselected item", &TreeTest::b1_, &TreeTest::c_, "b1"},
    };
    abre();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Emptying first lets construye() add a root again. The pointers to fields are read only
        // after the rebuild, so they give the new items and not the freed ones.
        tree_vaciaArbol(tree_);
        construye();
        tree_setItemSeleccionado(tree_, this->*c.seleccion);
        tree_item_t *quitado = this->*c.quitado;
        tree_quitaItem(tree_, &quitado);
        EXPECT_EQ(i_texto(tree_getItemSeleccionado(tree_)), c.despues);
    }
}

TEST_F(TreeTest, RemovingTheOnlyChildSelectsItsParent)
{
    abre();
    // With no sibling on either side, the selection can only go up to the parent.
    tree_item_t *solo = tree_insertaItem(tree_, a_, "solo");
    tree_setItemSeleccionado(tree_, solo);
    tree_quitaItem(tree_, &solo);
    EXPECT_EQ(tree_getItemSeleccionado(tree_), a_);
    // Removing the children of an item whose grandchild is selected selects the item.
    tree_setItemSeleccionado(tree_, b2_);
    // The selected "b2" sits two levels below "r", so the whole removed branch has to be searched
    // and not only the direct children.
    tree_quitaHijos(tree_, r_);
    EXPECT_EQ(tree_getItemSeleccionado(tree_), r_);
    EXPECT_EQ(tree_getNumHijos(r_), 0u);
}

// A receiver may refuse to leave the current item, except when the item is
// being removed.
TEST_F(TreeTest, ARefusedDeselectionKeepsTheItemUnlessItIsRemoved)
{
    receptores();
    abre();
    // Done before the refusal is switched on, because leaving the root would otherwise be refused
    // too and "a" would never be selected.
    tree_setItemSeleccionado(tree_, a_);
    sucesos().clear();
    headless_diario_limpia();
    s_veto.refusar = true;

    // The attempt leaves its "deselect" line and no "select" line. The native tree is still told
    // to select "a", which keeps what it shows in step with the model.
    tree_setItemSeleccionado(tree_, c_);
    EXPECT_EQ(tree_getItemSeleccionado(tree_), a_);
    EXPECT_EQ(sucesos(), std::vector<std::string>{"deselect a>c flag=0"});
    EXPECT_EQ(entradas_tree(), std::vector<std::string>{"seleccionarItem \"a\""});

    // The user's click is refused the same way.
    sucesos().clear();
    // A click arrives through the native side, which gets FALSO as its answer when the receiver
    // refuses.
    EXPECT_EQ(headless_tree_inyecta_seleccion(tree_, b_), FALSO);
    EXPECT_EQ(tree_getItemSeleccionado(tree_), a_);

    // Removing the selected item moves the selection whatever the answer.
    sucesos().clear();
    // The refusal is still on, yet the selection must go, as its item is about to be freed. The
    // destination reads "-" because no item is in process at that moment, and flag 1 lets a
    // receiver tell this case from an ordinary change.
    tree_item_t *quitado = a_;
    tree_quitaItem(tree_, &quitado);
    EXPECT_EQ(tree_getItemSeleccionado(tree_), b_);
    EXPECT_EQ(sucesos(), (std::vector<std::string>{"deselect a>- flag=1", "select b"}));

    // Emptying the tree clears the selection whatever the answer.
    tree_vaciaArbol(tree_);
    EXPECT_EQ(tree_getItemSeleccionado(tree_), nullptr);
    EXPECT_EQ(tree_getItemRaiz(tree_), nullptr);
}

TEST_F(TreeTest, AnAcceptedSelectionIsShownAndAnnounced)
{
    receptores();
    abre();
    // The events start with "r" because opening the window selected the root.
    tree_setItemSeleccionado(tree_, b1_);
    EXPECT_EQ(sucesos(), (std::vector<std::string>{"deselect r>b1 flag=0", "select b1"}));
    EXPECT_EQ(entradas_tree(), std::vector<std::string>{"seleccionarItem \"b1\""});
    sucesos().clear();
    EXPECT_EQ(headless_tree_inyecta_seleccion(tree_, c_), CIERTO);
    EXPECT_EQ(tree_getItemSeleccionado(tree_), c_);
    EXPECT_EQ(sucesos(), (std::vector<std::string>{"deselect b1>c flag=0", "select c"}));
    // A refreshed selection asks to leave and announces the same item again, unless refused.
    sucesos().clear();
    // There is no new item to go to, so the destination reads "-" as in a removal, but the flag
    // stays 0 because the item remains in the tree.
    tree_actualizaSeleccion(tree_);
    EXPECT_EQ(sucesos(), (std::vector<std::string>{"deselect c>- flag=0", "select c"}));
    sucesos().clear();
    s_veto.refusar = true;
    tree_actualizaSeleccion(tree_);
    s_veto.refusar = false;
    EXPECT_EQ(sucesos(), std::vector<std::string>{"deselect c>- flag=0"});
    // Setting the field by hand puts the tree in the middle of a selection, where starting another
    // one is a programming error.
    EXPECT_ERROR_INTERNO(
        {
            tree_->item_en_proceso_para_seleccionarse = a_;
            tree_setItemSeleccionado(tree_, b_);
        },
        "tree->item_en_proceso_para_seleccionarse == NULL");
    // The failed call leaves the field as the test set it. It has to be cleared, or the tree would
    // still count as being in the middle of a change when it is closed.
    tree_->item_en_proceso_para_seleccionarse = nullptr;
}

// Who caused each event, as the selection receivers read it, and the data
// changes that reached the panel.
void i_anota_origen(EventoItSel_t *evt, void *)
{
    sucesos().push_back(std::string(evtitsel_getEstado(evt) == ITSEL_SELECCIONADO ? "select" : "deselect") +
                        (evtitsel_getFlag2(evt) == CIERTO ? " by program" : " by user"));
}

void i_cambio_datos(EventoComp_t *, void *)
{
    sucesos().push_back("data changed");
}

// A selection the program makes reads as the program's and changes no data;
// the user's reads as the user's and, once accepted, changes the data.
TEST_F(TreeTest, ProgramSelectionsAreToldApartFromTheUsers)
{
    comp_anadeReceptorSeleccion(comp_, rcpitsel_creaConDato(i_anota_origen, i_anota_origen, nullptr));
    // This receiver sits on the panel and not on the tree, so "data changed" appears only if the
    // event has travelled up from the child to its container.
    comp_anadeReceptorComp(panel_getComp(panel_), rcpcomp_creaConDato(EVTCOMP_CAMBIO_DATOS, i_cambio_datos, nullptr));
    abre();
    // The functions are kept as plain pointers, so their lambdas can't capture anything and
    // receive the fixture as an argument. The cases run in sequence on one tree: the selection
    // goes from "r" to "b1", to "a", is refreshed there, and ends at "c".
    struct Caso {
        const char *nombre;
        void (*cambia)(TreeTest *t);
        std::vector<std::string> esperado;
    } casos[] = {
        {"tree_setItemSeleccionado", [](TreeTest *t) { tree_setItemSeleccionado(t->tree_, t->b1_); },
         {"deselect by program", "select by program"}},
        {"tree_setItemSeleccionadoEx", [](TreeTest *t) { tree_setItemSeleccionadoEx(t->tree_, t->a_, 0); },
         {"deselect by program", "select by program"}},
        {"tree_actualizaSeleccion", [](TreeTest *t) { tree_actualizaSeleccion(t->tree_); },
         {"deselect by program", "select by program"}},
        {"the user's click", [](TreeTest *t) { EXPECT_EQ(headless_tree_inyecta_seleccion(t->tree_, t->c_), CIERTO); },
         {"deselect by user", "select by user", "data changed"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        sucesos().clear();
        c.cambia(this);
        // Comparing the complete list also proves the absence of "data changed" in the three cases
        // driven by the program.
        EXPECT_EQ(sucesos(), c.esperado);
    }
}

// A native tree that reports back while the library is changing the
// selection: its questions are granted at once and its reports ignored.
void i_deseleccionQueNotifica(EventoItSel_t *, void *)
{
    tree_t *tree = s_tree;
    tree_item_t *otro = tree_getHijo(tree_getItemRaiz(tree), 2);
    sucesos().push_back(std::string("asks ") + (tree_notificaDeSeleccion(tree, otro, FALSO) == CIERTO ? "yes" : "no"));
    tree_notificaSeleccion(tree, otro, FALSO);
}

TEST_F(TreeTest, NativeNoticesDuringAChangeAreAnsweredOrIgnored)
{
    comp_anadeReceptorSeleccion(comp_, rcpitsel_creaConDato(i_deseleccionQueNotifica, i_seleccion, nullptr));
    abre();
    // The question is answered yes and "c" is still not selected: the item the program asked for
    // wins, with one "select" line.
    tree_setItemSeleccionado(tree_, a_);
    EXPECT_EQ(tree_getItemSeleccionado(tree_), a_);
    EXPECT_EQ(sucesos(), (std::vector<std::string>{"asks yes", "select a"}));

    // A removal without selection handling ignores the native report.
    sucesos().clear();
    // The state is set by hand to imitate the moment of the removal and put back at once, so that
    // later selections are handled normally.
    tree_->borrando_item_sin_cambiar_a_siguiente = CIERTO;
    tree_notificaSeleccion(tree_, b_, FALSO);
    tree_->borrando_item_sin_cambiar_a_siguiente = FALSO;
    EXPECT_EQ(tree_getItemSeleccionado(tree_), a_);
    EXPECT_EQ(sucesos(), std::vector<std::string>{});

    // Icons reach the native tree; they are not owned.
    headless_diario_limpia();
    // The test only compares this pointer, so any address that isn't null will do. It belongs to
    // the event list, which is why nothing may release it as an image.
    Imagen_t *icono = reinterpret_cast<Imagen_t *>(&sucesos());
    tree_setIconoItemAbierto(tree_, b_, icono);
    tree_setIconoItemCerrado(tree_, b_, icono);
    EXPECT_EQ(tree_getIconoAbiertoItem(b_), icono);
    EXPECT_EQ(entradas_tree(), (std::vector<std::string>{"setIconoItemAbierto \"b\"", "setIconoItemCerrado \"b\""}));
}

TEST_F(TreeTest, ExpansionIsRecordedAndToldToTheFolderReceivers)
{
    // porPrograma chooses between the library call and the injected user action; suceso is the
    // single event expected from either.
    struct Paso {
        const char *nombre;
        bool porPrograma, expandir;
        tree_item_t *TreeTest::*item;
        const char *suceso;
        const char *nativo; // "" when the native tree is not told
    };
    const Paso pasos[] = {
        {"program expands", true, true, &TreeTest::b_, "open b", "expandirItem \"b\""},
        {"program collapses", true, false, &TreeTest::b_, "close b", "contraerItem \"b\""},
        {"user expands", false, true, &TreeTest::c_, "open c", ""},
        {"user collapses", false, false, &TreeTest::c_, "close c", ""},
    };
    receptores();
    abre();
    for (const Paso &p : pasos) {
        SCOPED_TRACE(p.nombre);
        sucesos().clear();
        headless_diario_limpia();
        tree_item_t *item = this->*p.item;
        if (p.porPrograma)
            p.expandir ? tree_setExpandeItem(tree_, item) : tree_setContraeItem(tree_, item);
        else
            headless_tree_inyecta_expansion(tree_, item, p.expandir ? CIERTO : FALSO);
        EXPECT_EQ(tree_estaExpandidoItem(item), p.expandir ? CIERTO : FALSO);
        // The getter gives the last item that was opened or closed, despite its name: after "c" is
        // collapsed it still answers "c". i_apertura relies on this to name the item in both
        // cases.
        EXPECT_EQ(tree_getItemExpandido(tree_), item);
        EXPECT_EQ(sucesos(), std::vector<std::string>{p.suceso});
        EXPECT_EQ(entradas_tree(), *p.nativo ? std::vector<std::string>{p.nativo} : std::vector<std::string>{});
    }
}

TEST_F(TreeTest, CheckBoxesNeedTheTreeSettingAndReadTheSecondStateAsChecked)
{
    EXPECT_ERROR_INTERNO(tree_setCheckBoxItem(tree_, a_, CIERTO), "tree->tieneCheckBoxes == CIERTO");
    // Has to come before abre(), because the setting is refused once the native tree exists, as
    // the check on impl below shows.
    tree_setTreeConCheckBoxes(tree_, CIERTO);
    receptores();
    abre();
    EXPECT_ERROR_INTERNO(tree_setTreeConCheckBoxes(tree_, FALSO), "impl == NULL");
    // The setting allows check boxes but gives none to the items. Each item gets its own with
    // tree_setCheckBoxItem, and reading it before that is an error.
    EXPECT_ERROR_INTERNO(tree_getCheckBoxItem(tree_, a_), "item->conCheckBox == CIERTO");

    struct Caso {
        ubulong estado;
        UBBOOL marcado;
    };
    const Caso casos[] = {{0, FALSO}, {1, CIERTO}, {2, CIERTO}};
    tree_setCheckBoxItem(tree_, a_, FALSO);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.estado);
        // The state is written straight into the field to reach the value 2, which a setter that
        // takes only true or false doesn't express.
        a_->estadoCheckBox = c.estado;
        EXPECT_EQ(tree_getCheckBoxItem(tree_, a_), c.marcado);
    }
    // Just past the three states that can be read, so the getter must raise an error and not
    // answer with a guess.
    a_->estadoCheckBox = 3;
    EXPECT_ERROR_INTERNO_CONTIENE(tree_getCheckBoxItem(tree_, a_), "");

    headless_diario_limpia();
    tree_setCheckBoxItem(tree_, b_, CIERTO);
    tree_setCheckBoxItemActivo(tree_, b_, FALSO);
    tree_setSinCheckBoxItem(tree_, c_);
    // The three numbers are whether the item has a box, whether it is active and whether it is
    // checked. Deactivating "b" turns 1, 1, 1 into 1, 0, 1 and leaves the check mark alone.
    EXPECT_EQ(entradas_tree(), (std::vector<std::string>{"setCheckBoxItem \"b\", 1, 1, 1",
                                                         "setCheckBoxItem \"b\", 1, 0, 1",
                                                         "setCheckBoxItem \"c\", 0, 1, 0"}));
    EXPECT_EQ(tree_tieneCheckBoxItem(tree_, c_), FALSO);

    // The user's click: the native layer keeps the state, the receivers hear of it.
    sucesos().clear();
    // "c" lost its box above and needs one again before it can be clicked. It starts unchecked, so
    // the click must leave it checked.
    tree_setCheckBoxItem(tree_, c_, FALSO);
    headless_tree_inyecta_check(tree_, c_);
    EXPECT_EQ(tree_getCheckBoxItem(tree_, c_), CIERTO);
    EXPECT_EQ(tree_getItemCheckBox(tree_), c_);
    EXPECT_EQ(sucesos(), std::vector<std::string>{"check c"});
    headless_tree_inyecta_doble_click(tree_, c_);
    EXPECT_EQ(sucesos(), (std::vector<std::string>{"check c", "double"}));
}

TEST_F(TreeTest, ALockedTreeChangesOnlyItsModelUntilUnlocked)
{
    abre();
    headless_tree_establece_item_en_punto(b_);
    ublong xr = 0, yr = 0;
    // The headless tree places the item at 10, 20, so the point 15, 27 lies 5, 7 inside it.
    EXPECT_EQ(tree_dame_item_y_posicion_raton_relativa(tree_, 15, 27, &xr, &yr), b_);
    EXPECT_EQ(xr, 5);
    EXPECT_EQ(yr, 7);

    tree_bloquea_y_quitaHijos(tree_, b_);
    EXPECT_EQ(entradas_tree(), (std::vector<std::string>{"quitaItem \"b1\"", "quitaItem \"b2\""}));
    // A lock doesn't nest: locking a tree that is already locked is an error, as is unlocking
    // twice further down.
    EXPECT_ERROR_INTERNO(tree_bloquea_y_vacia(tree_), "tree->bloqueado == FALSO");
    tree_setTreeConCheckBoxes(tree_, CIERTO); // allowed while locked
    EXPECT_EQ(tree_->tieneCheckBoxes, CIERTO);
    headless_diario_limpia();
    // From here to the unlock the changes cover insertion at two levels, text, expansion and
    // selection, and none of them may appear in the journal.
    tree_item_t *x = tree_insertaItem(tree_, b_, "x");
    tree_insertaItem(tree_, x, "y");
    tree_setTextoItem(tree_, c_, "c2");
    tree_setExpandeItem(tree_, b_);
    tree_setItemSeleccionado(tree_, x);
    EXPECT_EQ(entradas_tree(), std::vector<std::string>{});
    // A recorded mouse event while locked carries no item, without asserting.
    EXPECT_EQ(tree_dame_item_y_posicion_raton_relativa(tree_, 15, 27, &xr, &yr), nullptr);
    EXPECT_EQ(xr, 0);
    // One recursive call carries "x" and its child "y" to the native tree, in place of a call for
    // each change made while locked.
    tree_desbloquea_y_rellenaHijos(tree_, b_);
    EXPECT_EQ(entradas_tree(), std::vector<std::string>{"append_ramas_hijas_recursivamente \"b\""});
    EXPECT_ERROR_INTERNO(tree_desbloquea_y_rellena(tree_), "tree->bloqueado == CIERTO");

    headless_diario_limpia();
    // Locking the whole tree also removes the root from the model, so a new root can be inserted
    // before the unlock.
    tree_bloquea_y_vacia(tree_);
    EXPECT_EQ(entradas_tree(), std::vector<std::string>{"quitaItem \"r\""});
    EXPECT_EQ(tree_getItemRaiz(tree_), nullptr);
    tree_item_t *nueva = tree_insertaItem(tree_, nullptr, "nueva");
    tree_insertaItem(tree_, nueva, "hoja");
    tree_desbloquea_y_rellena(tree_);
    // The journal wasn't emptied in between, so the removal made by the lock is still its first
    // entry.
    EXPECT_EQ(entradas_tree(), (std::vector<std::string>{"quitaItem \"r\"", "append_rama_recursivamente \"nueva\""}));
}

TEST_F(TreeTest, HitTestingNeedsTheWindow)
{
    ublong x = 0, y = 0;
    EXPECT_ERROR_INTERNO(tree_dame_item_y_posicion_raton_relativa(tree_, 1, 1, &x, &y), "(impl) != NULL");
    abre();
    // The inverse of the hit test: 3, 4 inside an item placed at 10, 20 gives 13, 24 in the tree.
    tree_dame_posicion_raton_de_posicion_relativa_a_item(tree_, a_, 3, 4, &x, &y);
    EXPECT_EQ(x, 13);
    EXPECT_EQ(y, 24);
}

// Each datum is handed to its destroy function once, whichever way its item
// or tree goes.
TEST_F(TreeTest, EachDatumIsReleasedOnce)
{
    // Static because a lambda without captures, the only kind that converts to a plain function
    // pointer, can still reach it. It is emptied first in case the test runs more than once.
    static std::vector<std::string> liberados;
    liberados.clear();
    struct Dato {
        const char *nombre;
    };
    static Dato datos[] = {{"a"}, {"b1"}, {"b2"}, {"c"}, {"t1"}, {"t2"}};
    auto libera = [](void *d) { liberados.push_back(static_cast<Dato *>(d)->nombre); };
    tree_setDatosItemUsuario(a_, &datos[0], libera);
    tree_setDatosItemUsuario(b1_, &datos[1], libera);
    tree_setDatosItemUsuario(b2_, &datos[2], libera);
    // This datum has no destroy function, so "c" must never appear among those released, not even
    // when the tree is destroyed.
    tree_setDatosItemUsuario(c_, &datos[3], nullptr);
    // An item refuses a second datum while it holds one. The tree's own datum behaves differently
    // below: setting "t2" releases "t1" and takes its place.
    EXPECT_ERROR_INTERNO(tree_setDatosItemUsuario(a_, &datos[0], libera), "item->datos_item_usuario == NULL");
    EXPECT_EQ(tree_getDatosItemUsuario(b1_), &datos[1]);
    tree_setDatosArbol(tree_, &datos[4], libera);
    tree_setDatosArbol(tree_, &datos[5], libera);
    EXPECT_EQ(liberados, std::vector<std::string>{"t1"});
    EXPECT_EQ(tree_getDatosArbol(tree_), &datos[5]);

    tree_quitaHijos(tree_, b_);
    EXPECT_EQ(liberados, (std::vector<std::string>{"t1", "b1", "b2"}));
    tree_item_t *a = a_;
    tree_quitaItemSinCambiarASiguiente(tree_, &a);
    EXPECT_EQ(liberados, (std::vector<std::string>{"t1", "b1", "b2", "a"}));
    // Destroying the panel takes the tree with it, and only "t2" is left to release. Then panel_
    // gets a new panel, because TearDown destroys whatever it finds there.
    Componente_t *raiz = panel_getComp(panel_);
    comp_destruye(&raiz);
    panel_ = panel_crea("p");
    EXPECT_EQ(liberados, (std::vector<std::string>{"t1", "b1", "b2", "a", "t2"}));
}

// A chain far deeper than any call stack allows is freed item by item.
TEST_F(TreeTest, ADeepChainIsFreedWithoutExhaustingTheStack)
{
    tree_item_t *item = a_;
    // Every new item becomes the parent of the next, which makes a single branch 200000 levels
    // deep. Freeing it with one nested call per level would need as many stack frames.
    for (int i = 0; i < 200000; i++)
        item = tree_insertaItemW(tree_, item, L"n");
    tree_item_t *a = a_;
    tree_quitaItem(tree_, &a);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(hijos(r_), "b,c");
}

TEST_F(TreeTest, TheEightBitTextIsCutAndKeptInTheLibrary)
{
    const std::wstring largo(10000, L'x');
    tree_setTextoItemW(tree_, a_, largo.c_str());
    // Only the 8-bit copy is shortened, from 10000 characters to 9998; the wide text keeps its
    // full length.
    EXPECT_EQ(std::string(tree_getTextoItem(a_)), std::string(9998, 'x'));
    EXPECT_EQ(widestr_longitud(tree_getTextoItemW(a_)), 10000u);
    tree_setTextoItemW(tree_, a_, L"\u00e9t\u00e9");
    EXPECT_EQ(std::wstring(tree_getTextoItemW(a_)), L"\u00e9t\u00e9");
    // Converting the 8-bit text back must give the accented letters again, so nothing was lost on
    // the way. The result belongs to the caller, who frees it below.
    wchar_t *vuelta = unicode_convierte_ANSI_a_UNICODE(tree_getTextoItem(a_));
    EXPECT_EQ(std::wstring(vuelta), L"\u00e9t\u00e9");
    widestr_destruye(&vuelta);
}

// Called each time a menu is requested, with the item and the datum given at registration. The
// root gets no menu, and the option reuses i_dobleClick, so choosing it shows up as "double".
ArbolMenu_t *i_creaMenu(tree_t *, tree_item_t *item, void *dato)
{
    sucesos().push_back("menu " + i_texto(item) + " " + static_cast<const char *>(dato));
    if (item == tree_getItemRaiz(s_tree))
        return nullptr;
    ArbolMenu_t *menu = arbmenu_creaMenu("m", "m");
    arbmenu_anadeOpcionConVisibilidad(menu, "abrir", "Abrir", rcpaccion_creaConDato(i_dobleClick, nullptr), nullptr,
                                      nullptr, nullptr);
    return menu;
}

TEST_F(TreeTest, TheContextMenuIsBuiltForTheItemAndRun)
{
    Dialogo_t *dialogo = dialogo_creaModeless_u("dlg", nullptr, L"");
    dialogo_setPanel(dialogo, panel_);
    // Without a function nothing happens.
    tree_lanzaMenuContextual(tree_, a_, 3, 4);
    EXPECT_EQ(headless_diario_cuenta("mnucontex_lanza"), 0u);
    // A writable array, because the parameter isn't a pointer to const. It is static so that it
    // outlives any use the tree makes of it.
    static char dato[] = "d";
    EXPECT_ERROR_INTERNO(tree_nousar_setMenuContextual(tree_, nullptr, dato), "(funcion) != NULL");
    tree_nousar_setMenuContextual(tree_, i_creaMenu, dato);
    EXPECT_ERROR_INTERNO(tree_lanzaMenuContextual(tree_, nullptr, 3, 4), "(item) != NULL");

    // Queued beforehand because the menu is built, shown and answered inside the injected call;
    // both events are already there when it returns.
    headless_menu_contextual_encola_eleccion(L"Abrir");
    headless_tree_inyecta_menu_contextual(tree_, a_, 3, 4);
    EXPECT_EQ(sucesos(), (std::vector<std::string>{"menu a d", "double"}));
    EXPECT_STREQ(headless_diario_ultima("mnucontex_lanza"), "3, 4");

    // A function that answers no menu shows none.
    headless_diario_limpia();
    tree_lanzaMenuContextual(tree_, r_, 3, 4);
    EXPECT_EQ(headless_diario_cuenta("mnucontex_lanza"), 0u);
    // The dialogue holds the panel, so the field is cleared before destroying it and then given a
    // new panel for TearDown.
    panel_ = nullptr;
    dialogo_destruye(&dialogo);
    panel_ = panel_crea("p");
}

} // namespace
