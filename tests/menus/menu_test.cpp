// Menu bars: the items built from a tree, their live link to the nodes, the
// native menu table, the native layer's notifications, titles, the dialog's
// menu bars and hot keys through a shown menu bar.
#include "toolkit/vst_test_toolkit.h"
#include "menus/arbmenu_int.h"
#include "menus/menu_int.h"
#include "dialogs/dialogo_int.h"

#include <headless/headless_inyecta.h>
#include <headless/headless_menu.h>
#include <vestrol/arbmenu.h>
#include <vestrol/dialogo.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtitsel.h>
#include <vestrol/imagen.h>
#include <vestrol/menu.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_textos.h>

#include <companions/teclarap.h>
#include <companions/ubassert.h>
#include <companions/ubcrashdump.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Hechos = std::vector<std::string>;

// Log of fired actions, shared by the receiver and the tests, and emptied by SetUp.
Hechos &hechos()
{
    static Hechos h;
    return h;
}

// Joins the id of the node that fired with the last command kept for the crash dump.
// "accion:abrir:abrir" therefore proves two things: the right option fired, and its id was already
// noted when the receiver ran.
void i_anota_accion(EventoAccion_t *evt, void *)
{
    hechos().push_back(std::string("accion:") + arbmenu_get_id(evtaccion_getArbMenu(evt)) + ":" +
                       ubassert_ubcrashdump_ultimo_comando());
}

// Makes a new receiver on each call, so no two options share one.
ReceptorAccion_t *receptor()
{
    return rcpaccion_creaConDato(i_anota_accion, nullptr);
}

// Turns a failed internal check into the text of its condition, so a test can name the exact check
// that refused the call. "(no error)" means f returned normally; exceptions of other types pass
// through.
std::string expresion_de(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ubassert::ErrorInterno &e) {
        return e.expresion();
    }
    return "(no error)";
}

// A square image at 32 bits a pixel, with every byte set to valor. A side of 16 needs 16 * 16 * 4
// = 1024 bytes.
Imagen_t *imagen(ubulong lado, unsigned char valor)
{
    std::vector<unsigned char> pixels(lado * lado * 4, valor);
    return imagen_crea_imagen_de_Bits(32, lado, lado, pixels.data(), (ubulong)pixels.size(), nullptr, 0, 96);
}

// The id doubles as the caption, which keeps the expected strings short. The key is passed by the
// address of the local pointer, and only when there is one.
ArbolMenu_t *opcion(const char *id, teclarap_t *tecla = nullptr, UBBOOL interruptor = FALSO)
{
    return arbmenu_creaOpcionConVisibilidad(id, id, receptor(), tecla != nullptr ? &tecla : nullptr, nullptr,
                                            nullptr, interruptor, nullptr, nullptr);
}

// The item tree as "id:level[child,child]".
std::string forma(const Menu_t *menu)
{
    std::string s = std::string(comp_idUnico(menu_getComp(menu))) + ":" + std::to_string(menu_getNivel(menu));
    Componente_t *comp = menu_getComp(menu);
    // Brackets depend on the kind of component and not on how many children it has: an empty
    // submenu prints "vacio:0[]", while an option prints "abrir:0".
    if (vestrol_tiene_hijos(comp) == CIERTO) {
        s += "[";
        for (ubulong i = 0; i < comp_getNumHijos(comp); i++) {
            if (i > 0)
                s += ",";
            // Recursion follows the component tree, so the string shows the items that were really
            // built and not the nodes they came from.
            s += forma(menu_getMenu(comp_getHijo(comp, i)));
        }
        s += "]";
    }
    return s;
}

// Keeps what a test makes in three lists, so that TearDown can release it in one fixed order even
// when a test stops early.
class MenuTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        hechos().clear();
    }
    void TearDown() override
    {
        // Items go first, then the dialogs with their menu bars, and the trees last. The
        // references let each destroy call work on the slot itself, and the null checks skip what
        // a test has already released.
        for (Componente_t *&comp : items_)
            if (comp != nullptr)
                comp_destruye(&comp);
        for (Dialogo_t *&d : dialogos_)
            if (d != nullptr)
                dialogo_destruye(&d);
        for (ArbolMenu_t *&arbol : arboles_)
            if (arbol != nullptr)
                arbmenu_destruye(&arbol);
        VstTestToolkit::TearDown();
    }
    // The tree is released at the end of the test, after its views.
    ArbolMenu_t *guarda(ArbolMenu_t *arbol)
    {
        arboles_.push_back(arbol);
        return arbol;
    }
    // An item tree of no dialog, destroyed at the end of the test.
    Menu_t *crea_items(ArbolMenu_t *arbol)
    {
        Menu_t *menu = menu_crea_desde_arbmenu(arbol);
        items_.push_back(menu_getComp(menu));
        return menu;
    }
    // The test does not release the dialog itself. One that must do it early destroys it through
    // its slot in dialogos_, so that TearDown does not destroy it again.
    Dialogo_t *crea_dialogo(const char *id)
    {
        Dialogo_t *d = dialogo_creaModeless_u(id, nullptr, L"");
        dialogos_.push_back(d);
        return d;
    }
    std::vector<Componente_t *> items_;
    std::vector<Dialogo_t *> dialogos_;
    std::vector<ArbolMenu_t *> arboles_;
};

// ---------------------------------------------------------------------------
// Building

TEST_F(MenuTest, EachNodeANativeMenuCanShowGetsOneItemInOrder)
{
    struct Caso {
        const char *nombre;
        std::function<ArbolMenu_t *()> arbol;
        const char *forma;
    } casos[] = {
        {"a root option builds a single item", [] { return opcion("abrir"); }, "abrir:0"},
        {"an empty submenu", [] { return arbmenu_creaMenu("vacio", "Vacio"); }, "vacio:0[]"},
        {"kinds without items leave their siblings in order",
         [] {
             // Eight children go in and four items come out. The virtual separator, the empty
             // space, the extender and the integrated panel give none, while the separator shows
             // as "~" and the title as "~@".
             ArbolMenu_t *raiz = arbmenu_creaMenu("raiz", "Raiz");
             arbmenu_anade(raiz, opcion("a"));
             arbmenu_anade(raiz, arbmenu_creaSeparadorVirtual());
             arbmenu_anade(raiz, arbmenu_creaEspacioVacio());
             arbmenu_anadeSeparador(raiz);
             arbmenu_anade(raiz, arbmenu_creaExtensor());
             arbmenu_anade(raiz, arbmenu_nousar_creaPanelIntegradoEnMenuConDatoExtra_u("panel", nullptr, nullptr,
                                                                                     nullptr));
             arbmenu_anadeTitulo(raiz, "Titulo");
             arbmenu_anade(raiz, opcion("b"));
             return raiz;
         },
         "raiz:0[a:1,~:1,~@:1,b:1]"},
        {"nested submenus count their levels",
         [] {
             // The level counts the steps from the root, which is 0: fichero is 1, recientes 2 and
             // r1 3. The empty submenu ver still gets its item.
             ArbolMenu_t *raiz = arbmenu_creaMenu("raiz", "Raiz");
             ArbolMenu_t *fichero = arbmenu_creaMenu("fichero", "&Fichero");
             ArbolMenu_t *recientes = arbmenu_creaMenu("recientes", "Recientes");
             arbmenu_anade(recientes, opcion("r1"));
             arbmenu_anade(fichero, opcion("abrir"));
             arbmenu_anade(fichero, recientes);
             arbmenu_anade(raiz, fichero);
             arbmenu_anade(raiz, arbmenu_creaMenu("ver", "Ver"));
             return raiz;
         },
         "raiz:0[fichero:1[abrir:2,recientes:2[r1:3]],ver:1[]]"},
    };
    for (const Caso &c : casos) {
        // The tree is handed to guarda before the items are built, so it is released even if the
        // comparison fails.
        ArbolMenu_t *arbol = guarda(c.arbol());
        EXPECT_EQ(forma(crea_items(arbol)), c.forma) << c.nombre;
    }
}

TEST_F(MenuTest, ARootThatCannotHeadAMenuIsRefused)
{
    // A title is made inside a submenu: the case holds the submenu and tests its child.
    struct Caso {
        const char *nombre;
        std::function<ArbolMenu_t *()> crea;
        bool primerHijo;
    } casos[] = {
        {"separator", [] { return arbmenu_creaSeparador(); }, false},
        {"virtual separator", [] { return arbmenu_creaSeparadorVirtual(); }, false},
        {"empty space", [] { return arbmenu_creaEspacioVacio(); }, false},
        {"extender", [] { return arbmenu_creaExtensor(); }, false},
        {"integrated panel",
         [] { return arbmenu_nousar_creaPanelIntegradoEnMenuConDatoExtra_u("p", nullptr, nullptr, nullptr); }, false},
        {"title",
         [] {
             ArbolMenu_t *m = arbmenu_creaMenu("m", "M");
             arbmenu_anadeTitulo(m, "T");
             return m;
         },
         true},
    };
    // This is the condition of the check word for word, so a change to the check's wording or
    // order must be repeated here. Its six kinds are the six cases above.
    const std::string refusal =
        "arbmenu->tipo != MENU_SEPARADOR && arbmenu->tipo != MENU_SEPARADOR_VIRTUAL && arbmenu->tipo != "
        "MENU_ESPACIO_VACIO && arbmenu->tipo != MENU_EXTENSOR && arbmenu->tipo != MENU_TITULO && arbmenu->tipo != "
        "MENU_PANEL_INTEGRADO_EN_MENU";
    // Count of live blocks before any case. Each node is made and destroyed inside the loop, so a
    // higher count at the end could only come from something a refused call left behind.
    size_t antes = ubixspy_bloques_vivos();
    for (const Caso &c : casos) {
        ArbolMenu_t *nodo = c.crea();
        // For the title the refused root is the child, while nodo stays the owner, so the whole
        // submenu is destroyed through nodo.
        ArbolMenu_t *raiz = c.primerHijo ? arbmenu_getHijo(nodo, 0) : nodo;
        EXPECT_EQ(expresion_de([&] { menu_crea_desde_arbmenu(raiz); }), refusal) << c.nombre;
        arbmenu_destruye(&nodo);
    }
    EXPECT_EQ(ubixspy_bloques_vivos(), antes) << "a refused root builds nothing";
}

TEST_F(MenuTest, AnItemStartsWithItsNodesState)
{
    struct Caso {
        const char *nombre;
        // Each case changes the bare node through prepara, then the item is built, and comprueba
        // looks at the item. The state must therefore be copied at creation, since no change comes
        // later.
        std::function<void(ArbolMenu_t *)> prepara;
        std::function<void(const Menu_t *, Componente_t *)> comprueba;
    } casos[] = {
        {"hidden", [](ArbolMenu_t *n) { arbmenu_setVisibleSoloBoton(n, FALSO); },
         [](const Menu_t *, Componente_t *c) { EXPECT_EQ(comp_esVisibleCompSinMirarPadres(c), FALSO); }},
        {"disabled", [](ArbolMenu_t *n) { arbmenu_setActivo(n, FALSO); },
         [](const Menu_t *, Componente_t *c) { EXPECT_EQ(comp_estaActivo(c), FALSO); }},
        {"pressed toggle", [](ArbolMenu_t *n) { arbmenu_setPulsado(n, CIERTO); },
         [](const Menu_t *, Componente_t *c) {
             EXPECT_EQ(comp_esInterruptor(c), CIERTO);
             EXPECT_EQ(comp_estaMarcado(c), CIERTO);
         }},
        {"icon and tooltip",
         [](ArbolMenu_t *n) {
             arbmenu_setIcono(n, imagen(16, 0x20));
             arbmenu_setToolTip_u(n, L"Consejo");
         },
         [](const Menu_t *, Componente_t *c) {
             ASSERT_NE(comp_getIcono(c), nullptr);
             EXPECT_EQ(std::wstring(c->tooltip), L"Consejo");
         }},
        {"hot key and caption",
         [](ArbolMenu_t *n) {
             // The key is S with the first modifier flag set, which the item reports as "Ctrl+S".
             // Its address goes to arbmenu_setTecla, and the test does not release it afterwards.
             teclarap_t *t = teclarap_crea('S', CIERTO, FALSO, FALSO);
             arbmenu_setTecla(n, &t);
         },
         [](const Menu_t *m, Componente_t *c) {
             // The text belongs to the caller, who must destroy it. An item without a key gives
             // null, as the end of this test checks.
             char *texto = menu_textoTeclaRapida(m);
             ASSERT_NE(texto, nullptr);
             EXPECT_STREQ(texto, "Ctrl+S");
             ubixstr_destruye(&texto);
             EXPECT_EQ(std::wstring(comp_getTexto_u(c)), L"&Guardar");
             EXPECT_EQ(comp_esInterruptor(c), FALSO);
         }},
    };
    for (const Caso &c : casos) {
        // The node's kind hangs on the name of the case: renaming "pressed toggle" would build a
        // plain option, and that case would fail.
        bool interruptor = std::string(c.nombre) == "pressed toggle";
        ArbolMenu_t *nodo = guarda(arbmenu_creaOpcionConVisibilidad("guardar", "&Guardar", nullptr, nullptr, nullptr,
                                                                    nullptr, interruptor ? CIERTO : FALSO, nullptr,
                                                                    nullptr));
        c.prepara(nodo);
        Menu_t *menu = crea_items(nodo);
        EXPECT_EQ(menu_getTipo(menu), (ubulong)MENU_OPCION) << c.nombre;
        // The item keeps a link to the very node it was made from, which is what lets later
        // changes travel between them.
        EXPECT_EQ(menu_getArbolMenu(menu), nodo) << c.nombre;
        c.comprueba(menu, menu_getComp(menu));
    }
    Menu_t *sinTecla = crea_items(guarda(opcion("x")));
    EXPECT_EQ(menu_textoTeclaRapida(sinTecla), nullptr);
}

// The items are built once, and every later step changes a node and then reads the same component.
TEST_F(MenuTest, ItemsFollowTheirNodesWithoutARebuild)
{
    ArbolMenu_t *raiz = guarda(arbmenu_creaMenu("raiz", "Raiz"));
    ArbolMenu_t *abrir = opcion("abrir", nullptr, CIERTO);
    arbmenu_anade(raiz, abrir);
    Menu_t *menu = crea_items(raiz);
    // The component is fetched once and never looked up again, so an item that had been rebuilt
    // would not pass the checks below.
    Componente_t *item = comp_getHijo(menu_getComp(menu), 0);

    arbmenu_setTexto_u(abrir, L"&Abrir...");
    EXPECT_EQ(std::wstring(comp_getTexto_u(item)), L"&Abrir...");
    arbmenu_setToolTip_u(abrir, L"Abre");
    EXPECT_EQ(std::wstring(item->tooltip), L"Abre");
    arbmenu_setPulsado(abrir, CIERTO);
    EXPECT_EQ(comp_estaMarcado(item), CIERTO);
    arbmenu_setIcono(abrir, imagen(16, 0x30));
    EXPECT_NE(comp_getIcono(item), nullptr);
    // Disabling the root also disables the option's own item; it is not just a matter of the
    // parent being off. Hiding works alike, as the visibility query used below does not look at
    // the parents.
    arbmenu_setActivo(raiz, FALSO);
    EXPECT_EQ(comp_estaActivo(item), FALSO);
    EXPECT_EQ(comp_estaActivo(menu_getComp(menu)), FALSO);
    arbmenu_setVisible(raiz, FALSO);
    EXPECT_EQ(comp_esVisibleCompSinMirarPadres(item), FALSO);

    // A refresh reaches the items too.
    arbmenu_setActivo(raiz, CIERTO);
    // Puts the root back first, so the refresh is what disables it again.
    arbmenu_setVisible(raiz, CIERTO);
    arbmenu_setActivo(abrir, FALSO);
    // The refresh works out a submenu's state from its children. With its single option disabled
    // the root ends up disabled, although it was enabled two steps before.
    arbmenu_actualizaOpcionesActivas(raiz, nullptr);
    EXPECT_EQ(comp_estaActivo(item), FALSO);
    EXPECT_EQ(comp_estaActivo(menu_getComp(menu)), FALSO) << "a submenu without an active child";

    // Firing from the item flips the toggle on every view.
    arbmenu_setActivo(abrir, CIERTO);
    // Both nodes must be active again before the option is fired.
    arbmenu_actualizaOpcionesActivas(raiz, nullptr);
    // The toggle was pressed earlier in the test, so firing it once leaves it unmarked. The
    // receiver runs exactly once.
    menu_notificaAccionMenu(menu_getMenu(item), 0);
    EXPECT_EQ(comp_estaMarcado(item), FALSO);
    EXPECT_EQ(hechos(), (Hechos{"accion:abrir:abrir"}));
}

TEST_F(MenuTest, ReleasingTheTreeLeavesTheItemsWithTheirLastState)
{
    // This tree is not given to guarda, because the test destroys it halfway and TearDown must not
    // do it again.
    ArbolMenu_t *raiz = arbmenu_creaMenu("raiz", "Raiz");
    ArbolMenu_t *abrir = opcion("abrir");
    arbmenu_anade(raiz, abrir);
    Menu_t *menu = crea_items(raiz);
    arbmenu_setTexto_u(abrir, L"Ultimo");
    // The items outlive their nodes: they are unlinked and keep the last text they received. The
    // item is looked up after the destruction, through the component tree alone.
    arbmenu_destruye(&raiz);
    Componente_t *item = comp_getHijo(menu_getComp(menu), 0);
    EXPECT_EQ(std::wstring(comp_getTexto_u(item)), L"Ultimo");
}

// ---------------------------------------------------------------------------
// Queries

TEST_F(MenuTest, WhichItemsStandUnderATitle)
{
    // Each of these seven children gets an item, so the indices in the cases are also positions in
    // the tree.
    ArbolMenu_t *raiz = guarda(arbmenu_creaMenu("raiz", "Raiz"));
    arbmenu_anadeTitulo(raiz, "Titulo");
    arbmenu_anade(raiz, opcion("A"));
    arbmenu_anade(raiz, arbmenu_creaMenu("S", "S"));
    arbmenu_anadeSeparador(raiz);
    arbmenu_anade(raiz, opcion("C"));
    arbmenu_anadeTitulo(raiz, "Otro");
    arbmenu_anade(raiz, opcion("D"));
    Menu_t *menu = crea_items(raiz);
    struct Caso {
        ubulong indice;
        const char *que;
        UBBOOL bajoTitulo;
    } casos[] = {
        {0, "a title itself", FALSO},
        {1, "an option directly after the title", CIERTO},
        {2, "a submenu after an option under the title", CIERTO},
        {3, "the separator", FALSO},
        {4, "an option after the separator", FALSO},
        {5, "the second title", FALSO},
        {6, "an option after the second title", CIERTO},
    };
    // An item counts as under a title when the nearest title before it has no separator in
    // between. C follows the separator and answers no, while D follows the second title and
    // answers yes.
    for (const Caso &c : casos)
        EXPECT_EQ(menu_esElemntoBajoTitulo(menu_getMenu(comp_getHijo(menu_getComp(menu), c.indice))), c.bajoTitulo)
            << c.que;
    EXPECT_EQ(menu_esElemntoBajoTitulo(menu), FALSO) << "the root has no parent";
}

TEST_F(MenuTest, FindingAnItemByItsId)
{
    ArbolMenu_t *raiz = guarda(arbmenu_creaMenu("raiz", "Raiz"));
    ArbolMenu_t *fichero = arbmenu_creaMenu("fichero", "Fichero");
    arbmenu_anade(fichero, opcion("abrir"));
    arbmenu_anade(raiz, fichero);
    Menu_t *menu = crea_items(raiz);

    // The result pointer starts at a wrong but valid item, so the checks prove that the search
    // writes it in both outcomes.
    Menu_t *encontrado = menu;
    EXPECT_EQ(menu_getMenuItemPorID(menu, "abrir", &encontrado), CIERTO);
    ASSERT_NE(encontrado, nullptr);
    EXPECT_EQ(arbmenu_get_id(menu_getArbolMenu(encontrado)), std::string("abrir"));
    // The search goes down through the submenus: raiz is level 0, fichero 1 and abrir 2.
    EXPECT_EQ(menu_getNivel(encontrado), 2u);

    encontrado = menu;
    // An unknown id answers FALSO and nulls the result, so the caller does not keep a stale item.
    EXPECT_EQ(menu_getMenuItemPorID(menu, "nadie", &encontrado), FALSO);
    EXPECT_EQ(encontrado, nullptr);
    // The item the search starts from is a candidate too.
    EXPECT_EQ(menu_getMenuItemPorID(menu, "raiz", &encontrado), CIERTO);
    EXPECT_EQ(encontrado, menu);
}

TEST_F(MenuTest, ASubmenuEntryThatActsAsAnOptionSaysSo)
{
    ArbolMenu_t *sub = guarda(arbmenu_creaMenu("sub", "Sub"));
    // The mark on the node is what makes the submenu's item act as an option; the unmarked submenu
    // in the last line answers no.
    arbmenu_set_es_boton_receptor_raton(sub);
    EXPECT_EQ(menu_conOpcion(crea_items(sub)), CIERTO);
    EXPECT_EQ(menu_conOpcion(crea_items(guarda(arbmenu_creaMenu("otro", "Otro")))), FALSO);
}

TEST_F(MenuTest, MisusesOfItemsAreRefused)
{
    ArbolMenu_t *raiz = guarda(arbmenu_creaMenu("raiz", "Raiz"));
    arbmenu_anade(raiz, opcion("abrir"));
    Menu_t *menu = crea_items(raiz);
    Menu_t *abrir = menu_getMenu(comp_getHijo(menu_getComp(menu), 0));
    // A component of another kind, for the case that asks for the menu behind something that is
    // not a menu. It is in none of the fixture's lists, so the test destroys it.
    Componente_t *otro = vsttest::crea_componente(IT_PANEL, "otro");
    // The expressions are the texts of the checks themselves. Firing needs an option, folding and
    // unfolding need a submenu, and asking whether the mouse is over an item needs its native
    // menu, which does not exist without a window.
    struct Caso {
        const char *expresion;
        std::function<void()> f;
    } casos[] = {
        {"menu->tipo == MENU_OPCION", [&] { menu_notificaAccionMenu(menu, 0); }},
        {"menu->tipo == MENU_MENU", [&] { menu_notificaMenuDesplegado(abrir, FALSO); }},
        {"menu->tipo == MENU_MENU", [&] { menu_notificaMenuPlegado(abrir, FALSO); }},
        {"comp->tipo == IT_MENU", [&] { menu_getMenu(otro); }},
        {"(comp) != NULL", [&] { menu_getMenu(nullptr); }},
        {"(menu) != NULL", [&] { menu_getComp(nullptr); }},
        {"menuimpl != NULL", [&] { menu_raton_esta_sobre_menu(abrir, 1, 1); }},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(expresion_de(c.f), c.expresion);
    comp_destruye(&otro);
}

// ---------------------------------------------------------------------------
// Notifications from the native layer

struct Seleccion {
    // The state's name as text, so a failed comparison can be read directly.
    std::string estado;
    // Second flag of the event: CIERTO when the program caused the change, FALSO when the user
    // did.
    UBBOOL porCodigo;
};

// The fixture does not empty this list, so a test that reads it must clear it first.
std::vector<Seleccion> &selecciones()
{
    static std::vector<Seleccion> s;
    return s;
}

// The data pointer is used as a switch: any value but null makes the receiver stop the chain after
// logging. What it points to is never read.
void i_anota_seleccion(EventoItSel_t *evt, void *dato)
{
    selecciones().push_back({evtitsel_nombreEstado(evt), evtitsel_getFlag2(evt)});
    if (dato != nullptr)
        evtitsel_noContinuarEncadenamiento(evt);
}

TEST_F(MenuTest, HelpOnSeparatorsAndTitlesDoesNothing)
{
    ArbolMenu_t *raiz = guarda(arbmenu_creaMenu("raiz", "Raiz"));
    arbmenu_anadeSeparador(raiz);
    arbmenu_anadeTitulo(raiz, "T");
    Menu_t *menu = crea_items(raiz);
    // Index 0 is the separator and 1 the title. Neither has an action to explain, so the call must
    // return without tripping a check.
    for (ubulong i = 0; i < 2; i++)
        EXPECT_EQ(expresion_de([&] { menu_notificaAyuda(menu_getMenu(comp_getHijo(menu_getComp(menu), i))); }),
                  "(no error)");
}

TEST_F(MenuTest, WithoutAWindowTheNativeMenuIsNotAsked)
{
    Menu_t *menu = crea_items(guarda(arbmenu_creaMenu("raiz", "Raiz")));
    headless_diario_limpia();
    // The two values are markers: were the native layer asked, or the results written at all, they
    // would change. Callers must therefore not count on x and y being set while the menu has no
    // window.
    ublong x = 77, y = 88;
    menu_despliega(menu);
    menu_pliega(menu);
    menu_dame_posicion_raton_relativa(menu, 10, 20, &x, &y);
    menu_posicion_raton_de_posicion_relativa(menu, 10, 20, &x, &y);
    EXPECT_EQ(headless_diario_num_entradas(), 0u);
    EXPECT_EQ(x, 77);
    EXPECT_EQ(y, 88);
}

// ---------------------------------------------------------------------------
// The dialog's menu bars

class MenuDialogoTest : public MenuTest {
protected:
    // A tree File (Open, Save Ctrl+S, separator, Exit) with a toggle option.
    ArbolMenu_t *arbol_fichero(const char *id)
    {
        // Tests reach the nodes by position, so the order matters: the root holds fichero and then
        // regla, and fichero holds abrir, guardar, the separator and salir.
        ArbolMenu_t *raiz = guarda(arbmenu_creaMenu(id, "Barra"));
        ArbolMenu_t *fichero = arbmenu_creaMenu("fichero", "&Fichero");
        arbmenu_anade(fichero, opcion("abrir"));
        arbmenu_anade(fichero, opcion("guardar", teclarap_crea('S', CIERTO, FALSO, FALSO)));
        arbmenu_anadeSeparador(fichero);
        arbmenu_anade(fichero, opcion("salir"));
        arbmenu_anade(raiz, fichero);
        arbmenu_anade(raiz, opcion("regla", nullptr, CIERTO));
        return raiz;
    }
    // Looks in the active menu bar, so the dialog must already have one. A missing id fails the
    // test without stopping it and returns null.
    Menu_t *item(Dialogo_t *d, const char *id)
    {
        Menu_t *encontrado = nullptr;
        EXPECT_EQ(menu_getMenuItemPorID(d->menuActivo, id, &encontrado), CIERTO) << id;
        return encontrado;
    }
};

// A dialog keeps one item tree for each node tree it was given, in menusCreados, and goes back to
// the old one when the same tree returns.
TEST_F(MenuDialogoTest, ATreeSetAgainReusesItsMenuBar)
{
    Dialogo_t *d = crea_dialogo("d");
    ArbolMenu_t *a = arbol_fichero("a");
    ArbolMenu_t *b = guarda(arbmenu_creaMenu("b", "B"));
    Componente_t *comp = dialogo_getComponente(d);
    dialogo_setPanel(d, panel_crea("contenido"));

    dialogo_setMenu(d, a);
    Menu_t *menuA = static_cast<Menu_t *>(dialogo_get_menu_activo(d));
    ASSERT_NE(menuA, nullptr);
    EXPECT_EQ(menu_getArbolMenu(menuA), a);
    // The menu bars come after the nine cells of the layout among the dialog's children, and b's
    // bar stands right after a's. Code that indexes those children relies on this order.
    EXPECT_GE(comp_getIndiceHijo(comp, menu_getComp(menuA)), 9u) << "menus stand after the layout's cells";

    dialogo_setMenu(d, a);
    EXPECT_EQ(dialogo_get_menu_activo(d), menuA);
    dialogo_setMenu(d, b);
    Menu_t *menuB = static_cast<Menu_t *>(dialogo_get_menu_activo(d));
    EXPECT_NE(menuB, menuA);
    EXPECT_EQ(comp_getIndiceHijo(comp, menu_getComp(menuB)), comp_getIndiceHijo(comp, menu_getComp(menuA)) + 1);
    dialogo_setMenu(d, a);
    EXPECT_EQ(dialogo_get_menu_activo(d), menuA);
    EXPECT_EQ(menu_esElemntoBajoTitulo(menuA), FALSO) << "a menu bar stands under no title";
    // Four calls to dialogo_setMenu with two different trees leave two menu bars. One linked
    // component on a confirms that going back to it built nothing new.
    EXPECT_EQ(arr_NumElemsPuntero(d->menusCreados), 2u);
    EXPECT_EQ(arbmenu_nousar_num_componentes_enlazados(a), 1u) << "one item per node, built once";
    EXPECT_EQ("(arbmenu) != NULL", expresion_de([&] { dialogo_setMenu(d, nullptr); }));
}

TEST_F(MenuDialogoTest, WithAWindowTheMenuBarReachesTheNativeLayer)
{
    Dialogo_t *d = crea_dialogo("d");
    ArbolMenu_t *a = arbol_fichero("a");
    ArbolMenu_t *b = guarda(arbmenu_creaMenu("b", "B"));
    dialogo_setMenu(d, a);
    // The window is built without being shown, because without it no call would reach the native
    // layer. The journal is cleared afterwards to drop the calls made while building.
    dialogo_construir_oculto_sin_redisponer(d);
    headless_diario_limpia();
    dialogo_setMenu(d, a);
    EXPECT_EQ(headless_diario_cuenta("setMenu"), 0u) << "the active menu bar is not set again";
    dialogo_setMenu(d, b);
    EXPECT_EQ(headless_diario_cuenta("setMenu"), 1u);
    dialogo_setMenu(d, a);
    // Going back to a reuses its items but still has to tell the native layer, since b was the bar
    // in place. Only setting the bar that is already active is skipped.
    EXPECT_EQ(headless_diario_cuenta("setMenu"), 2u);

    Menu_t *fichero = item(d, "fichero");
    ASSERT_NE(fichero, nullptr);
    headless_diario_limpia();
    menu_despliega(fichero);
    menu_pliega(fichero);
    EXPECT_STREQ(headless_diario_ultimo_componente("despliega"), "fichero");
    EXPECT_EQ(headless_diario_cuenta("pliega"), 1u);

    Componente_t *compFichero = menu_getComp(fichero);
    // Gives the headless item a known origin and a rectangle 40 wide and 20 high, so the
    // conversions below can be worked out by hand.
    headless_establece_origen_pantalla(compFichero, 100, 50);
    headless_menu_establece_rectangulo(compFichero, 100, 50, 40, 20);
    ublong x = 0, y = 0;
    // Screen to item subtracts the origin: 110 - 100 = 10 and 55 - 50 = 5. The opposite call adds
    // it: 3 + 100 = 103 and 4 + 50 = 54.
    menu_dame_posicion_raton_relativa(fichero, 110, 55, &x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 5);
    menu_posicion_raton_de_posicion_relativa(fichero, 3, 4, &x, &y);
    EXPECT_EQ(x, 103);
    EXPECT_EQ(y, 54);
    struct Caso {
        // The left and top edges belong to the item, the right and bottom ones do not. With x from
        // 100 to 139 and y from 50 to 69, the point 139,69 is inside and 140,60 and 120,70 are
        // outside.
        ublong x, y;
        UBBOOL sobre;
    } casos[] = {{100, 50, CIERTO}, {139, 69, CIERTO}, {140, 60, FALSO}, {99, 60, FALSO}, {120, 70, FALSO}};
    for (const Caso &c : casos)
        EXPECT_EQ(menu_raton_esta_sobre_menu(fichero, c.x, c.y), c.sobre) << c.x << "," << c.y;
}

TEST_F(MenuDialogoTest, RemovingAChildItemDestroysItAndTellsTheNativeMenu)
{
    Dialogo_t *d = crea_dialogo("d");
    ArbolMenu_t *a = arbol_fichero("a");
    dialogo_setMenu(d, a);
    dialogo_construir_oculto_sin_redisponer(d);
    Menu_t *fichero = item(d, "fichero");
    Menu_t *salir = item(d, "salir");
    // Taken before the removal, because salir points to a destroyed item afterwards and the node
    // is the one thing left to ask.
    ArbolMenu_t *nodoSalir = menu_getArbolMenu(salir);
    ubulong hijos = comp_getNumHijos(menu_getComp(fichero));
    headless_diario_limpia();

    // One call does three things that must stay together: it takes the child out of the submenu,
    // tells the native menu, and destroys the item, which then unlinks itself from its node.
    menu_quita_hijo(fichero, salir);
    EXPECT_EQ(comp_getNumHijos(menu_getComp(fichero)), hijos - 1);
    EXPECT_STREQ(headless_diario_ultima("quitaHijo"), "\"salir\"");
    EXPECT_EQ(arbmenu_nousar_num_componentes_enlazados(nodoSalir), 0u) << "the destroyed item unlinked itself";
    Menu_t *ninguno = nullptr;
    EXPECT_EQ(menu_getMenuItemPorID(d->menuActivo, "salir", &ninguno), FALSO);
    // The node lives on and changes reach no freed item (ASan watches).
    arbmenu_setTexto_u(nodoSalir, L"Salir");
}

// The same clean-up is expected on two paths, a change of bar and the closing of the dialog, so
// both run through the same checks.
TEST_F(MenuDialogoTest, TheActiveChildItemIsRemovedWhenTheMenuBarChangesOrTheDialogCloses)
{
    struct Caso {
        const char *nombre;
        std::function<void(Dialogo_t *)> f;
    } casos[] = {
        {"another menu bar", [this](Dialogo_t *d) { dialogo_setMenu(d, guarda(arbmenu_creaMenu("b", "B"))); }},
        {"the dialog closes", [](Dialogo_t *d) { dialogo_finalizar(d, FALSO, nullptr); }},
    };
    for (const Caso &c : casos) {
        Dialogo_t *d = crea_dialogo("d");
        ArbolMenu_t *a = arbol_fichero("a");
        dialogo_setMenu(d, a);
        dialogo_abrir(d);
        // Kept because the first case replaces d->menuActivo, and the item has to be looked for in
        // the bar it was removed from.
        Menu_t *barra = d->menuActivo;
        // Set by hand to stand in for an open child item. The dialog must drop this pointer along
        // with the item, or it would point to a destroyed one.
        d->menuHijoActivo = item(d, "regla");
        headless_diario_limpia();
        c.f(d);
        EXPECT_EQ(d->menuHijoActivo, nullptr) << c.nombre;
        EXPECT_STREQ(headless_diario_ultima("quitaHijo"), "\"regla\"") << c.nombre;
        Menu_t *ninguno = nullptr;
        EXPECT_EQ(menu_getMenuItemPorID(barra, "regla", &ninguno), FALSO) << c.nombre;
        // Child 1 of the tree is the regla option. Its node stays in the tree with no item linked
        // to it.
        EXPECT_EQ(arbmenu_nousar_num_componentes_enlazados(arbmenu_getHijo(a, 1)), 0u) << c.nombre;
    }
}

TEST_F(MenuDialogoTest, HotKeysOfAShownMenuBarFireOncePerPress)
{
    Dialogo_t *d = crea_dialogo("d");
    ArbolMenu_t *a = arbol_fichero("a");
    // A second menu bar of the same dialog shows the same option.
    ArbolMenu_t *b = guarda(arbmenu_creaMenu("b", "B"));
    // Child 0 is fichero and its child 1 is guardar, the option with Ctrl+S.
    ArbolMenu_t *guardar = arbmenu_getHijo(arbmenu_getHijo(a, 0), 1);
    arbmenu_anade(b, guardar);
    // b is set first so that it too builds its items, then a becomes the active bar. The option
    // ends up with two items in one dialog.
    dialogo_setMenu(d, b);
    dialogo_setMenu(d, a);
    dialogo_abrir(d);
    // Reports every bar as shown, so both items of the option are in play when the key arrives.
    // This is the case where one press could fire twice.
    for (ubulong i = 0; i < arr_NumElemsPuntero(d->menusCreados); i++)
        menu_notificaMenuMostrado(arr_GetPunteroConTipo(d->menusCreados, i, Menu_t));
    EXPECT_EQ(arbmenu_nousar_num_componentes_enlazados(guardar), 2u);

    Componente_t *comp = dialogo_getComponente(d);
    headless_inyecta_tecla(comp, 1, L'\0', 'S', HEADLESS_MOD_CONTROL);
    // One press gives one entry despite the two linked items, and the second press adds exactly
    // one more.
    EXPECT_EQ(hechos(), (Hechos{"accion:guardar:guardar"}));
    headless_inyecta_tecla(comp, 1, L'\0', 'S', HEADLESS_MOD_CONTROL);
    EXPECT_EQ(hechos().size(), 2u);

    // An option chosen in the native menu fires with its item.
    hechos().clear();
    menu_notificaAccionMenu(item(d, "abrir"), 0);
    EXPECT_EQ(hechos(), (Hechos{"accion:abrir:abrir"}));
}

TEST_F(MenuDialogoTest, TheTreeAndTheDialogMayGoInEitherOrder)
{
    // Tree first: the dialog's items are left unlinked.
    Dialogo_t *d = crea_dialogo("d");
    // Not given to guarda, since the tree is destroyed in the middle of the test while the dialog
    // is still open.
    ArbolMenu_t *a = arbmenu_creaMenu("a", "A");
    arbmenu_anade(a, opcion("abrir", teclarap_crea('O', CIERTO, FALSO, FALSO)));
    dialogo_setMenu(d, a);
    dialogo_abrir(d);
    menu_notificaMenuMostrado(static_cast<Menu_t *>(dialogo_get_menu_activo(d)));
    arbmenu_destruye(&a);
    // The key arrives after its node is gone. Nothing may fire, and the items left in the dialog
    // must not reach for the old node.
    headless_inyecta_tecla(dialogo_getComponente(d), 1, L'\0', 'O', HEADLESS_MOD_CONTROL);
    EXPECT_TRUE(hechos().empty());
    // Destroyed through the slot in the list and not through d, so that TearDown sees the result.
    // The second dialog is added later, so back() means that one further down.
    dialogo_destruye(&dialogos_.back());

    // Dialog first: the tree's nodes forget their items.
    Dialogo_t *e = crea_dialogo("e");
    ArbolMenu_t *b = guarda(arbmenu_creaMenu("b", "B"));
    ArbolMenu_t *opc = opcion("abrir");
    arbmenu_anade(b, opc);
    dialogo_setMenu(e, b);
    dialogo_destruye(&dialogos_.back());
    EXPECT_EQ(arbmenu_nousar_num_componentes_enlazados(opc), 0u);
    // A change on a node without items must work as usual and touch nothing of the destroyed
    // dialog.
    arbmenu_setTexto_u(opc, L"Sin vistas");
}

TEST_F(MenuDialogoTest, UnfoldingAndFoldingReachTheSubmenusSelectionReceivers)
{
    selecciones().clear();
    // Items hear selections once their dialog has initialised them.
    Dialogo_t *d = crea_dialogo("d");
    dialogo_setMenu(d, arbol_fichero("a"));
    dialogo_construir_oculto_sin_redisponer(d);
    Menu_t *menu = item(d, "fichero");
    // The second receiver refuses every deselection: a folded menu stays folded.
    comp_anadeReceptorSeleccion(menu_getComp(menu), rcpitsel_creaConDato(i_anota_seleccion, i_anota_seleccion, nullptr));
    // The one-byte block serves just to be non-null, which is what makes i_anota_seleccion refuse.
    comp_anadeReceptorSeleccion(menu_getComp(menu),
                                rcpitsel_creaConDato(i_anota_seleccion, nullptr, ubixspy_nousar_malloc(1)));
    menu_notificaMenuDesplegado(menu, FALSO);
    menu_notificaMenuPlegado(menu, FALSO);
    menu_notificaMenuDesplegado(menu, CIERTO);
    // Unfolded by the user, folded (the refusal of the second receiver is
    // ignored: no error), unfolded by the program.
    ASSERT_EQ(selecciones().size(), 4u);
    EXPECT_EQ(selecciones()[0].estado, "ITSEL_SELECCIONADO");
    EXPECT_EQ(selecciones()[0].porCodigo, FALSO);
    EXPECT_EQ(selecciones()[1].estado, "ITSEL_DESELECCIONADO");
    EXPECT_EQ(selecciones()[2].estado, "ITSEL_DESELECCIONADO");
    EXPECT_EQ(selecciones()[3].estado, "ITSEL_SELECCIONADO");
    EXPECT_EQ(selecciones()[3].porCodigo, CIERTO);
}

} // namespace
