// Button menus: the groups built from a tree's submenus (titles, buttons,
// lines), the mini tab strip and the right click that choose the group
// shown, buttons that follow and fire their nodes, and empty submenus.
#include "toolkit/vst_test_toolkit.h"

#include <headless/headless_inyecta.h>
#include <vestrol/arbmenu.h>
#include <vestrol/dialogo.h>
#include <vestrol/dispbord.h>
#include <vestrol/evtaccion.h>
#include <vestrol/mnubotones.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/tab.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Lineas = std::vector<std::string>;

// The one list the receivers write to and the tests read. It lives for the whole process, so SetUp
// empties it before each test.
Lineas &hechos()
{
    static Lineas h;
    return h;
}

// A fixed array rather than a std::string, because the record sits in a raw malloc block where no
// constructor runs. Names over 31 characters are cut by snprintf.
struct DatoReceptor {
    char nombre[32];
};

void i_anota(EventoAccion_t *, void *dato)
{
    hechos().push_back(static_cast<DatoReceptor *>(dato)->nombre);
}

// Builds an option whose receiver notes the option's own id when fired. The data block is handed
// to the receiver and not freed here. The tooltip is the same for every option, which lets a test
// look for it on the button.
ArbolMenu_t *opcion(const char *id, const wchar_t *texto)
{
    DatoReceptor *d = static_cast<DatoReceptor *>(ubixspy_nousar_malloc(sizeof(DatoReceptor)));
    snprintf(d->nombre, sizeof(d->nombre), "%s", id);
    return arbmenu_creaOpcionConVisibilidad_u(id, texto, rcpaccion_creaConDato(i_anota, d), nullptr, nullptr, nullptr,
                                              L"Consejo", FALSO, nullptr, nullptr);
}

// Adds the children in the order given, which is the order the groups are expected to show them
// in. Calls nest, so a whole tree is written as one expression, and destroying its root is enough
// to release it.
ArbolMenu_t *submenu(const char *id, const wchar_t *texto, std::initializer_list<ArbolMenu_t *> hijos)
{
    ArbolMenu_t *m = arbmenu_creaMenu_u(id, texto);
    for (ArbolMenu_t *h : hijos)
        arbmenu_anade(m, h);
    return m;
}

// Narrows by casting each wide character to one char, so it is meant for ASCII captions such as
// "Abrir". A null pointer gives an empty string.
std::string utf8(const wchar_t *texto)
{
    std::string res;
    for (const wchar_t *c = texto; c != nullptr && *c != L'\0'; c++)
        res += (char)*c;
    return res;
}

// A group as its children: "T:title", "B:caption", "-" a line.
std::string describe_grupo(Componente_t *grupo)
{
    // A type that is neither button nor line falls through to "T:", so an unexpected kind of child
    // shows up as a title in the comparison. A group without children gives "".
    std::string res;
    for (ubulong i = 0; i < comp_getNumHijos(grupo); i++) {
        Componente_t *c = comp_getHijo(grupo, i);
        res += i == 0 ? "" : " ";
        if (c->tipo == IT_BOTON)
            res += "B:" + utf8(comp_getTexto_u(c));
        else if (c->tipo == IT_LINEA_HORIZONTAL)
            res += "-";
        else
            res += "T:" + utf8(comp_getTexto_u(c));
    }
    return res;
}

class MenuBotonesTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        hechos().clear();
    }
    void TearDown() override
    {
        // A test may release the dialog or the tree itself. The destroy calls then leave the
        // pointer null and this step passes over it.
        if (dialogo_ != nullptr)
            dialogo_destruye(&dialogo_);
        if (arbol_ != nullptr)
            arbmenu_destruye(&arbol_);
        VstTestToolkit::TearDown();
    }
    // The panel of groups of a menu: the selector's single child.
    Componente_t *grupos(MenuBotones_t *menu)
    {
        // These are EXPECT checks because ASSERT can only be used in functions returning void. A
        // missing selector is reported, but the function still goes on to use it.
        Componente_t *selector = dispborde_getEnBorde(panel_getComp(menuboton_getPanel(menu)), BORDE_CENTRO);
        EXPECT_NE(selector, nullptr);
        EXPECT_EQ(selector->tipo, (TipoComponente_t)IT_TAB);
        return comp_getHijo(selector, 0);
    }
    // The dialog takes the menu's panel, so destroying the dialog releases the menu. Tests that
    // don't call this must destroy the panel's component themselves.
    void en_dialogo(MenuBotones_t *menu)
    {
        dialogo_ = dialogo_creaModeless_u("dlg", nullptr, L"");
        dialogo_setPanel(dialogo_, menuboton_getPanel(menu));
        dialogo_construir_oculto_sin_redisponer(dialogo_);
    }
    Dialogo_t *dialogo_ = nullptr;
    ArbolMenu_t *arbol_ = nullptr;
};

TEST_F(MenuBotonesTest, EachSubmenuOfTheRootIsAGroup)
{
    ArbolMenu_t *archivo = submenu("archivo", L"Archivo", {opcion("abrir", L"Abrir"), arbmenu_creaSeparador(),
                                                           opcion("salir", L"Salir")});
    // The nested submenu has no group of its own: it becomes a title made of its path, "A:B",
    // followed by its options. The virtual separator, the extender and the empty space added below
    // leave no child, so "Pegar" comes right after "Otros".
    ArbolMenu_t *edicion = submenu("edicion", L"A", {submenu("b", L"B", {opcion("copiar", L"Copiar")})});
    arbmenu_anadeTitulo_u(edicion, L"Otros");
    arbmenu_anade(edicion, arbmenu_creaSeparadorVirtual());
    arbmenu_anade(edicion, arbmenu_creaExtensor());
    arbmenu_anade(edicion, arbmenu_creaEspacioVacio());
    arbmenu_anade(edicion, opcion("pegar", L"Pegar"));
    // A submenu with no options still takes its place as the third group, but without even a
    // title.
    ArbolMenu_t *vacio = arbmenu_creaMenu_u("vacio", L"Vacío");
    arbol_ = submenu("raiz", L"Raiz", {archivo, edicion, vacio});

    MenuBotones_t *menu = menuboton_crea(arbol_);
    Componente_t *g = grupos(menu);
    ASSERT_EQ(comp_getNumHijos(g), 3u);
    struct Esperado {
        const char *id;
        const char *contenido;
    } esperados[] = {
        {"archivo", "T:Archivo B:Abrir - B:Salir"},
        {"edicion", "T:A T:A:B B:Copiar T:Otros B:Pegar"},
        {"vacio", ""},
    };
    for (ubulong i = 0; i < 3; i++) {
        Componente_t *grupo = comp_getHijo(g, i);
        // The id comes back as a string the caller owns, hence the release two lines below.
        char *id = vestrol_dame_id_sin_prefijo(grupo);
        EXPECT_EQ(std::string(id), esperados[i].id);
        ubixstr_destruye(&id);
        EXPECT_EQ(describe_grupo(grupo), esperados[i].contenido) << esperados[i].id;
    }
    // No dialog holds this menu, so its panel is destroyed here, while the tree is still alive.
    // TearDown releases the tree afterwards.
    Componente_t *comp = panel_getComp(menuboton_getPanel(menu));
    comp_destruye(&comp);
}

TEST_F(MenuBotonesTest, ButtonsFollowTheirNodesAndFireThem)
{
    ArbolMenu_t *abrir = opcion("abrir", L"Abrir");
    arbol_ = submenu("raiz", L"Raiz", {submenu("archivo", L"Archivo", {abrir})});
    MenuBotones_t *menu = menuboton_crea(arbol_);
    // Child 0 of the group is its title, "Archivo", so the option's button is child 1.
    Componente_t *boton = comp_getHijo(comp_getHijo(grupos(menu), 0), 1);
    ASSERT_EQ(boton->tipo, (TipoComponente_t)IT_BOTON);
    EXPECT_STREQ(boton->tooltip, L"Consejo");
    en_dialogo(menu);

    arbmenu_setVisible(abrir, FALSO);
    EXPECT_EQ(comp_esVisibleCompSinMirarPadres(boton), FALSO);
    arbmenu_setVisible(abrir, CIERTO);
    EXPECT_EQ(comp_esVisibleCompSinMirarPadres(boton), CIERTO);
    comp_procesaAccion(boton, 0);
    EXPECT_EQ(hechos(), (Lineas{"abrir"}));

    // Releasing the tree before the menu leaves the buttons unlinked and sound.
    arbmenu_destruye(&arbol_);
    EXPECT_EQ(arbol_, nullptr);
    // The buttons are destroyed here after their nodes have gone. Both pointers are then null and
    // TearDown has nothing left to do.
    dialogo_destruye(&dialogo_);
}

TEST_F(MenuBotonesTest, TheSelectorAndTheRightClickChooseTheGroupShown)
{
    arbol_ = submenu("raiz", L"Raiz",
                     {submenu("uno", L"Uno", {opcion("a", L"A")}), submenu("dos", L"Dos", {opcion("b", L"B")}),
                      submenu("tres", L"Tres", {opcion("c", L"C")})});
    MenuBotones_t *menu = menuboton_crea(arbol_);
    Componente_t *g = grupos(menu);
    Componente_t *selector = comp_getPadre(g);
    comp_inicializaArbol(panel_getComp(menuboton_getPanel(menu)));
    // Room for one group at a time: each group makes a page of its own.
    for (ubulong i = 0; i < comp_getNumHijos(g); i++)
        comp_setDimMinimaExigida(comp_getHijo(g, i), 100, 30);
    comp_setLimites(g, 0, 0, 200, 30, CIERTO);

    // One digit for each group in order, so "010" means that only the second is visible. It reads
    // each group's own state and leaves its parents out, as no window is shown.
    auto visibles = [&] {
        std::string res;
        for (ubulong i = 0; i < comp_getNumHijos(g); i++)
            res += comp_esVisibleCompSinMirarPadres(comp_getHijo(g, i)) == CIERTO ? "1" : "0";
        return res;
    };
    tab_notificaSeleccion(tab_getTab(selector), 1, FALSO);
    EXPECT_EQ(visibles(), "010") << "the second tab shows the second group";
    // The third argument is the mouse button, 3 for the right and 1 for the left, as the last
    // click below shows. Each click goes to the group visible at that moment: index 1 leads to 2,
    // and 2 wraps round to 0.
    headless_inyecta_raton(comp_getHijo(g, 1), 3, 3, 5, 5, 0, 0, nullptr);
    EXPECT_EQ(visibles(), "001") << "a right click shows the next group";
    headless_inyecta_raton(comp_getHijo(g, 2), 3, 3, 5, 5, 0, 0, nullptr);
    EXPECT_EQ(visibles(), "100") << "after the last, the first";
    headless_inyecta_raton(comp_getHijo(g, 0), 3, 1, 5, 5, 0, 0, nullptr);
    EXPECT_EQ(visibles(), "100") << "a left click changes nothing";
    Componente_t *comp = panel_getComp(menuboton_getPanel(menu));
    comp_destruye(&comp);
}

} // namespace
