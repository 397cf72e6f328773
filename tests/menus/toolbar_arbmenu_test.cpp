// Bars of toolbar buttons built from menu trees: which nodes give buttons,
// separators and drop-downs, one bar or one bar per entry, the ribbon-look
// decision, composed tooltips, icons, the links that push node changes and
// fire nodes, and the release of trees and bars in either order.
#include "toolkit/vst_test_toolkit.h"
#include "menus/arbmenu_int.h"

#include <headless/headless_menu.h>
#include <headless/headless_toolbar.h>
#include <vestrol/arbmenu.h>
#include <vestrol/dialogo.h>
#include <vestrol/evtaccion.h>
#include <vestrol/imagen.h>
#include <vestrol/panel.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/tbboton.h>
#include <vestrol/toolbar.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/arr.h>
#include <companions/ubassert.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Lineas = std::vector<std::string>;

// The log shared by receivers and tests: names in firing order. It lives as long as the program,
// so SetUp() has to empty it or a test would compare against events fired by an earlier one.
Lineas &hechos()
{
    static Lineas h;
    return h;
}

// The name is stored inside the struct, so one raw allocation holds the whole of it and no
// destructor has to run when the block is released.
struct DatoReceptor {
    char nombre[32];
};

// Adds the receiver's name and ignores the event. dato is cast without a check, so this function
// may only be paired with the block that receptor() builds.
void i_anota(EventoAccion_t *evt, void *dato)
{
    hechos().push_back(static_cast<DatoReceptor *>(dato)->nombre);
}

ReceptorAccion_t *receptor(const char *nombre)
{
    // A block of its own for this receiver, because the name has to outlive this call and be there
    // when the node fires. Nothing here frees it: the pointer goes along with the receiver.
    DatoReceptor *d = static_cast<DatoReceptor *>(ubixspy_nousar_malloc(sizeof(DatoReceptor)));
    // Keeps at most 31 characters plus the terminator. A longer id would be logged cut short and
    // would no longer match the id a test expects in hechos().
    snprintf(d->nombre, sizeof(d->nombre), "%s", nombre);
    return rcpaccion_creaConDato(i_anota, d);
}

// Turns a failed internal check into a value that a table row can compare: runs f and gives back
// the text of the expression that failed.
std::string expresion_de(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ubassert::ErrorInterno &e) {
        return e.expresion();
    }
    // Returned when f ends normally, so a check that fails to fire shows up as a mismatch with the
    // expected expression instead of passing unnoticed.
    return "(no error)";
}

// The id also names the receiver, so firing the option logs its own id: opcion("abrir", ...)
// leaves "abrir" in hechos().
ArbolMenu_t *opcion(const char *id, const wchar_t *texto, const wchar_t *tooltip = nullptr, Imagen_t *icono = nullptr)
{
    return arbmenu_creaOpcionConVisibilidad_u(id, texto, receptor(id), nullptr, nullptr, icono, tooltip, FALSO,
                                              nullptr, nullptr);
}

// Children are added in list order, which the expected bar descriptions depend on. The id is
// passed for both arguments, so a test that needs a different caption sets it afterwards. Tests
// release just the root, never a child added here.
ArbolMenu_t *menu(const char *id, std::initializer_list<ArbolMenu_t *> hijos)
{
    ArbolMenu_t *m = arbmenu_creaMenu(id, id);
    for (ArbolMenu_t *h : hijos)
        arbmenu_anade(m, h);
    return m;
}

std::string sin_prefijo(const Componente_t *comp)
{
    char *id = vestrol_dame_id_sin_prefijo(comp);
    // Copied before the release below, since the C string is ours to destroy and the result has to
    // outlive it.
    std::string res = id;
    ubixstr_destruye(&id);
    return res;
}

// A bar as "[a | s> c]": a button by its id, "|" a separator, ">" after a
// drop-down's id.
std::string describe_barra(Componente_t *barra)
{
    // Walks two parallel lists: the component's children give the count and the toolbar gives the
    // button at the same index. The result is right only while both keep the same length and
    // order.
    ToolBar_t *t = toolbar_getToolbar(barra);
    std::string res = "[";
    for (ubulong i = 0; i < comp_getNumHijos(barra); i++) {
        TbBoton_t *b = toolbar_getBoton(t, i);
        res += i == 0 ? "" : " ";
        // The separator test comes first, so a separator prints as "|" and its id is never asked
        // for. For a, a separator and drop-down s the string grows as "[a", "[a |", "[a | s>".
        res += b->separador == CIERTO ? "|" : sin_prefijo(b->comp) + (b->desplegable == CIERTO ? ">" : "");
    }
    return res + "]";
}

// The panel's bars, each wrapped one as "(...)".
std::string describe(Panel_t *panel)
{
    std::string res;
    Componente_t *p = panel_getComp(panel);
    for (ubulong i = 0; i < comp_getNumHijos(p); i++) {
        Componente_t *hijo = comp_getHijo(p, i);
        // A bar may hang directly from the panel or sit inside a wrapper component. The brackets
        // keep the two layouts apart: one bar with two buttons reads "[a b]", two wrapped bars
        // read "([a])([b])".
        if (hijo->tipo == IT_TOOLBAR) {
            res += describe_barra(hijo);
        } else {
            // EXPECT_ rather than ASSERT_, because a fatal check can only be used in a function
            // returning void. A failure is recorded and the description goes on.
            EXPECT_EQ(sin_prefijo(hijo), "toolbar");
            EXPECT_EQ(comp_getNumHijos(hijo), 1u);
            res += "(" + describe_barra(comp_getHijo(hijo, 0)) + ")";
        }
    }
    return res;
}

// Every toolbar of the panel, in order.
std::vector<Componente_t *> barras(Panel_t *panel)
{
    // Looks through the wrapper, so callers get the toolbar in both layouts. The wrapper's id and
    // child count are not checked here; describe() does that.
    std::vector<Componente_t *> res;
    Componente_t *p = panel_getComp(panel);
    for (ubulong i = 0; i < comp_getNumHijos(p); i++) {
        Componente_t *hijo = comp_getHijo(p, i);
        res.push_back(hijo->tipo == IT_TOOLBAR ? hijo : comp_getHijo(hijo, 0));
    }
    return res;
}

// The button component of the bar whose id (without prefix) is id.
Componente_t *boton(Panel_t *panel, const std::string &id)
{
    // Searches bar by bar and returns the first match, so the ids within a test's tree need to be
    // distinct.
    for (Componente_t *barra : barras(panel))
        for (ubulong i = 0; i < comp_getNumHijos(barra); i++)
            if (sin_prefijo(comp_getHijo(barra, i)) == id)
                return comp_getHijo(barra, i);
    // Records a failure but does not end the test, so the caller still receives null and has to
    // stop by itself before using the button.
    ADD_FAILURE() << "no button " << id;
    return nullptr;
}

// Releases a panel through its component. The caller's pointer is not cleared and must not be used
// afterwards. Only for panels that were not given to a dialog: those go with dialogo_destruye().
void destruye(Panel_t *panel)
{
    Componente_t *comp = panel_getComp(panel);
    comp_destruye(&comp);
}

// A tree with every kind of node a bar may meet.
ArbolMenu_t *arbol_completo()
{
    // After a, the separator and submenu s come a title, a virtual separator, an empty space and
    // an extender, none of which shows in the expected bars. Option c is added last to prove that
    // the nodes following the skipped ones are still reached.
    ArbolMenu_t *m = menu("raiz", {opcion("a", L"A"), arbmenu_creaSeparador(), menu("s", {opcion("b", L"B")})});
    arbmenu_anadeTitulo_u(m, L"Titulo");
    arbmenu_anade(m, arbmenu_creaSeparadorVirtual());
    arbmenu_anade(m, arbmenu_creaEspacioVacio());
    arbmenu_anade(m, arbmenu_creaExtensor());
    arbmenu_anade(m, opcion("c", L"C"));
    return m;
}

// Starts a test with an empty log and palette type 0 in force, and puts back the global palette
// state afterwards, so that the expected styles and looks do not depend on which test ran before.
class ToolbarArbmenuTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        hechos().clear();
        // The value returned is what pnpaleta_repon_tipo_paleta() needs in TearDown(), so it is
        // kept for the whole test.
        paleta_ = pnpaleta_apila_tipo_paleta(0);
    }
    void TearDown() override
    {
        // Catches a test that stopped at a fatal check after en_dialogo(). A test that reaches its
        // end has already destroyed the dialog, and the pointer is then expected to be null.
        if (dialogo_ != nullptr)
            dialogo_destruye(&dialogo_);
        // A global flag that tests leave set: the last row of the tooltip table ends with it at
        // CIERTO, which would change the look of bars in later tests.
        pnpaleta_set_con_iconos_transparentes(FALSO);
        pnpaleta_repon_tipo_paleta(paleta_);
        VstTestToolkit::TearDown();
    }
    // Hands the panel to a hidden dialog. From here on the panel is released with the dialog, and
    // calling destruye() on it as well would release it twice.
    void en_dialogo(Panel_t *panel)
    {
        dialogo_ = dialogo_creaModeless_u("dlg", nullptr, L"");
        dialogo_setPanel(dialogo_, panel);
        dialogo_construir_oculto_sin_redisponer(dialogo_);
    }
    Dialogo_t *dialogo_ = nullptr;
    ubulong paleta_ = 0;
};

// ---------------------------------------------------------------------------
// Which nodes give buttons, and in how many bars

TEST_F(ToolbarArbmenuTest, NodesBecomeButtonsSeparatorsAndDropDowns)
{
    // A row holds a function instead of a finished panel, so the bar is created inside the loop,
    // from a tree made for that row.
    struct Caso {
        const char *nombre;
        std::function<Panel_t *(ArbolMenu_t *)> crea;
        const char *esperado;
    } casos[] = {
        {"one bar without texts",
         [](ArbolMenu_t *m) { return toolbar_creaBarraBotonesConArbolMenu(m, FALSO, FALSO, FALSO, FALSO, FALSO); },
         "[a | s> c]"},
        {"one bar, final separator",
         [](ArbolMenu_t *m) { return toolbar_creaBarraBotonesConArbolMenu(m, CIERTO, FALSO, FALSO, FALSO, FALSO); },
         "[a | s> c |]"},
        {"texts: one bar per entry",
         [](ArbolMenu_t *m) { return toolbar_creaBarraBotonesConArbolMenu(m, FALSO, CIERTO, FALSO, FALSO, FALSO); },
         "([a])([|])([s>])([c])"},
        {"texts, final separator in a bar of its own",
         [](ArbolMenu_t *m) { return toolbar_creaBarraBotonesConArbolMenu(m, CIERTO, CIERTO, FALSO, FALSO, FALSO); },
         "([a])([|])([s>])([c])([|])"},
        {"vertical with texts: one bar",
         [](ArbolMenu_t *m) {
             return toolbar_creaBarraBotonesVerticalConArbolMenu(m, FALSO, CIERTO, FALSO, FALSO, FALSO);
         },
         "[a | s> c]"},
        {"flat submenus: the submenu's options in bars of their own",
         [](ArbolMenu_t *m) { return toolbar_creaBarraBotonesConArbolMenuConApariencia(m, 0); },
         "([a])([|])([b])([c])"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new tree per row, because creating a bar can leave a mark on its tree: the ribbon look
        // is stored in the root and can be read back from it.
        ArbolMenu_t *m = arbol_completo();
        Panel_t *panel = c.crea(m);
        EXPECT_EQ(sin_prefijo(panel_getComp(panel)), "raiz");
        EXPECT_EQ(describe(panel), c.esperado);
        destruye(panel);
        arbmenu_destruye(&m);
    }
}

// An option as root yields a bar with that single button. The refused calls stop at an internal
// check before returning, so there is no panel to release for them.
TEST_F(ToolbarArbmenuTest, AnOptionRootGivesItsOwnButtonAndOtherRootsAreRefused)
{
    ArbolMenu_t *sola = opcion("sola", L"Sola");
    Panel_t *panel = toolbar_creaBarraBotonesConArbolMenu(sola, FALSO, FALSO, FALSO, FALSO, FALSO);
    EXPECT_EQ(describe(panel), "[sola]");
    destruye(panel);
    arbmenu_destruye(&sola);

    ArbolMenu_t *sep = arbmenu_creaSeparador();
    ArbolMenu_t *m = menu("m", {opcion("x", L"X")});
    // Two titles for a tree with one entry. The tooltip test passes one title for one entry and is
    // accepted, so the count is what trips the check here.
    ArrCadena *dos = arr_CreaCadena(0);
    arr_AppendCadena(dos, "uno");
    arr_AppendCadena(dos, "dos");
    struct Caso {
        const char *nombre;
        std::function<void()> f;
        const char *expresion;
    } casos[] = {
        {"no tree", [] { toolbar_creaBarraBotonesConArbolMenu(nullptr, FALSO, FALSO, FALSO, FALSO, FALSO); },
         "(arbmenu) != NULL"},
        {"a separator root", [&] { toolbar_creaBarraBotonesConArbolMenu(sep, FALSO, FALSO, FALSO, FALSO, FALSO); },
         ""},
        {"apariencia 2", [&] { toolbar_creaBarraBotonesConArbolMenuConApariencia(m, 2); }, ""},
        {"titles of the wrong count",
         [&] { toolbar_creaBarraBotonesConTooltipCompuestoConArbolMenu(m, dos, FALSO, FALSO, FALSO, FALSO, FALSO); },
         "arr_NumElemsCADENA(titulos_menus_opcional) == num_submenus"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(expresion_de(c.f), c.expresion) << c.nombre;
    // Released only after the loop, because the lambdas hold references to these objects and run
    // inside it.
    arr_DestruyeCadena(&dos);
    arbmenu_destruye(&sep);
    arbmenu_destruye(&m);
}

// ---------------------------------------------------------------------------
// The ribbon look

TEST_F(ToolbarArbmenuTest, TheRibbonLookDecision)
{
    // The rows differ by one condition at a time. The ConApariencia form gives the ribbon look
    // even without transparent icons. The other forms need transparent icons, estilo1 set, estilo2
    // unset and no icon size given; dropping any one of these yields FALSO.
    struct Caso {
        const char *nombre;
        UBBOOL transparentes;
        std::function<Panel_t *(ArbolMenu_t *)> crea;
        // When this is FALSO the loop checks nothing but the root's flag, so the 0 given as
        // aspecto in those rows is never compared.
        UBBOOL ribbon;
        ubulong aspecto; // of the option once ribbon-look
    } casos[] = {
        {"flat, 16 px", FALSO, [](ArbolMenu_t *m) { return toolbar_creaBarraBotonesConArbolMenuConApariencia(m, 0); },
         CIERTO, 12},
        {"flat, 24 px: large icons", FALSO,
         [](ArbolMenu_t *m) { return toolbar_creaBarraBotonesConArbolMenuConApariencia(m, 1); }, CIERTO, 15},
        {"transparent icons, estilo1, no estilo2, no size", CIERTO,
         [](ArbolMenu_t *m) { return toolbar_creaBarraBotonesConArbolMenu(m, FALSO, FALSO, CIERTO, FALSO, FALSO); },
         CIERTO, 12},
        {"transparent icons with texts", CIERTO,
         [](ArbolMenu_t *m) { return toolbar_creaBarraBotonesConArbolMenu(m, FALSO, CIERTO, CIERTO, FALSO, FALSO); },
         CIERTO, 7},
        {"transparent icons, estilo2", CIERTO,
         [](ArbolMenu_t *m) { return toolbar_creaBarraBotonesConArbolMenu(m, FALSO, FALSO, CIERTO, FALSO, CIERTO); },
         FALSO, 0},
        {"transparent icons, no estilo1", CIERTO,
         [](ArbolMenu_t *m) { return toolbar_creaBarraBotonesConArbolMenu(m, FALSO, FALSO, FALSO, FALSO, FALSO); },
         FALSO, 0},
        {"transparent icons, a size given", CIERTO,
         [](ArbolMenu_t *m) {
             // The CIERTO just before 24 says that the size counts, and that alone turns the
             // ribbon look off. The next row passes the same 24 with FALSO, the number is ignored
             // and the look stays on.
             return toolbar_creaBarraBotonesConTamanyoIconosConArbolMenu(m, FALSO, FALSO, CIERTO, CIERTO, 24, FALSO,
                                                                         FALSO);
         },
         FALSO, 0},
        {"transparent icons, a size not given", CIERTO,
         [](ArbolMenu_t *m) {
             return toolbar_creaBarraBotonesConTamanyoIconosConArbolMenu(m, FALSO, FALSO, CIERTO, FALSO, 24, FALSO,
                                                                         FALSO);
         },
         CIERTO, 12},
        {"no transparent icons", FALSO,
         [](ArbolMenu_t *m) { return toolbar_creaBarraBotonesConArbolMenu(m, FALSO, FALSO, CIERTO, FALSO, FALSO); },
         FALSO, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Has to precede the creation, which is when the look is decided. It is set in both
        // directions so that a row does not inherit the flag of the previous one.
        pnpaleta_set_con_iconos_transparentes(c.transparentes);
        ArbolMenu_t *a = opcion("a", L"A");
        ArbolMenu_t *m = menu("m", {a, opcion("b", L"B")});
        Panel_t *panel = c.crea(m);
        EXPECT_EQ(arbmenu_get_con_aspecto_ribbon(m), c.ribbon);
        if (c.ribbon == CIERTO) {
            EXPECT_EQ(arbmenu_get_aspecto_boton_ribbon(a), c.aspecto);
            // Without the ribbon look a horizontal bar splits up only when texts are asked for.
            // Here the split also happens in rows that pass FALSO for texts.
            EXPECT_EQ(describe(panel), "([a])([b])") << "a ribbon-look root has one bar per entry";
            for (Componente_t *barra : barras(panel))
                EXPECT_EQ(toolbar_getToolbar(barra)->con_aspecto_ribbon, CIERTO);
        }
        destruye(panel);
        arbmenu_destruye(&m);
    }
}

// The gradient appears only when three things meet: palette type 7, a vertical bar and no texts.
// The other rows remove one of them. The style is 6 under palette 7 and 5 under palette 0, except
// that the transparent form stays at 5 even under 7.
TEST_F(ToolbarArbmenuTest, BarsFromTreesTakeTheirSettings)
{
    struct Caso {
        const char *nombre;
        ubulong paleta;
        std::function<Panel_t *(ArbolMenu_t *)> crea;
        ubulong estilo;
        UBBOOL vertical, degradado;
    } casos[] = {
        {"horizontal, gradients", 7,
         [](ArbolMenu_t *m) { return toolbar_creaBarraBotonesConArbolMenu(m, FALSO, FALSO, FALSO, FALSO, FALSO); }, 6,
         FALSO, FALSO},
        {"vertical, gradients", 7,
         [](ArbolMenu_t *m) {
             return toolbar_creaBarraBotonesVerticalConArbolMenu(m, FALSO, FALSO, FALSO, FALSO, FALSO);
         },
         6, CIERTO, CIERTO},
        {"vertical with texts loses the gradient", 7,
         [](ArbolMenu_t *m) {
             return toolbar_creaBarraBotonesVerticalConArbolMenu(m, FALSO, CIERTO, FALSO, FALSO, FALSO);
         },
         6, CIERTO, FALSO},
        {"vertical, no gradients", 0,
         [](ArbolMenu_t *m) {
             return toolbar_creaBarraBotonesVerticalConArbolMenu(m, FALSO, FALSO, FALSO, FALSO, FALSO);
         },
         5, CIERTO, FALSO},
        {"transparent form: no gradient wish", 7,
         [](ArbolMenu_t *m) { return toolbar_creaBarraBotonesTransparenteConArbolMenu(m, FALSO, FALSO, FALSO); }, 5,
         FALSO, FALSO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Stacked on top of the fixture's palette and in place before the bar is created, since
        // the style and the gradient depend on it. The value returned restores the previous
        // palette at the end of the row.
        ubulong anterior = pnpaleta_apila_tipo_paleta(c.paleta);
        ArbolMenu_t *m = menu("m", {opcion("a", L"A")});
        Panel_t *panel = c.crea(m);
        std::vector<Componente_t *> todas = barras(panel);
        // Fatal because todas[0] is read next. The tree has a single entry, so one bar is expected
        // whatever the settings.
        ASSERT_EQ(todas.size(), 1u);
        ToolBar_t *t = toolbar_getToolbar(todas[0]);
        EXPECT_EQ(t->estilo, c.estilo);
        EXPECT_EQ(t->indicador_tooltip, CIERTO);
        EXPECT_EQ(t->vertical, c.vertical);
        EXPECT_EQ(t->fondo_degradado, c.degradado);
        EXPECT_EQ(sin_prefijo(todas[0]), "m");
        destruye(panel);
        arbmenu_destruye(&m);
        pnpaleta_repon_tipo_paleta(anterior);
    }
}

// ---------------------------------------------------------------------------
// Tooltips and icons

TEST_F(ToolbarArbmenuTest, TooltipsComposeTitlesOutsideTheRibbonLook)
{
    // The expected text follows from title, tooltip and caption. "Archivo" with "Abre un fichero"
    // gives "Archivo - Abre un fichero"; with no tooltip the caption takes its place, "Archivo -
    // Abrir". A title that repeats the tooltip, ignoring case, is dropped so the text is not
    // doubled.
    struct Caso {
        const char *nombre;
        const char *titulo; // nullptr: no titles
        const wchar_t *texto, *tooltip;
        UBBOOL con_texto;
        UBBOOL ribbon; // transparent icons and estilo1 give the ribbon look
        const wchar_t *esperado;
    } casos[] = {
        {"title and tooltip", "Archivo", L"Abrir", L"Abre un fichero", CIERTO, FALSO, L"Archivo - Abre un fichero"},
        {"title equal to the tooltip but for case", "ABRE UN FICHERO", L"Abrir", L"Abre un fichero", CIERTO, FALSO,
         L"Abre un fichero"},
        {"title and no tooltip", "Archivo", L"Abrir", nullptr, CIERTO, FALSO, L"Archivo - Abrir"},
        {"empty title", "", L"Abrir", L"Abre", CIERTO, FALSO, L"Abre"},
        {"no titles, no tooltip, no texts: the caption", nullptr, L"Abrir", nullptr, FALSO, FALSO, L"Abrir"},
        {"no titles, tooltip", nullptr, L"Abrir", L"Abre", FALSO, FALSO, L"Abre"},
        {"ribbon look never composes", "Archivo", L"Abrir", L"Abre", FALSO, CIERTO, L"Abre"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The creation call below is the same for all rows apart from titles and texts, so this
        // flag alone decides between the plain and the ribbon look.
        pnpaleta_set_con_iconos_transparentes(c.ribbon);
        ArbolMenu_t *m = menu("m", {opcion("abrir", c.texto, c.tooltip)});
        ArrCadena *titulos = nullptr;
        // One title for the tree's one entry, as the count check demands. Without a title the
        // array stays null, which the creation call accepts as no titles.
        if (c.titulo != nullptr) {
            titulos = arr_CreaCadena(0);
            arr_AppendCadena(titulos, c.titulo);
        }
        Panel_t *panel = toolbar_creaBarraBotonesConTooltipCompuestoConArbolMenu(m, titulos, FALSO, c.con_texto,
                                                                                 FALSO, CIERTO, FALSO);
        Componente_t *b = boton(panel, "abrir");
        ASSERT_NE(b, nullptr);
        ASSERT_NE(b->tooltip, nullptr);
        EXPECT_STREQ(b->tooltip, c.esperado);
        destruye(panel);
        // The titles still belong to the test after the bar has been created from them.
        if (titulos != nullptr)
            arr_DestruyeCadena(&titulos);
        arbmenu_destruye(&m);
    }
}

TEST_F(ToolbarArbmenuTest, ASubmenuWithoutTooltipInABarWithoutTextsShowsItsCaption)
{
    ArbolMenu_t *m = menu("m", {menu("ver", {opcion("zoom", L"Zoom")})});
    // Gives the submenu a caption that differs from its id, so the check below can tell which of
    // the two the tooltip was taken from.
    arbmenu_setTexto_u(arbmenu_getHijo(m, 0), L"&Ver");
    Panel_t *panel = toolbar_creaBarraBotonesConArbolMenu(m, FALSO, FALSO, FALSO, FALSO, FALSO);
    Componente_t *b = boton(panel, "ver");
    ASSERT_NE(b, nullptr);
    // The caption arrives unchanged, with its mnemonic mark still in it.
    EXPECT_STREQ(b->tooltip, L"&Ver");
    destruye(panel);

    // With texts the bar leaves a submenu without tooltip alone.
    panel = toolbar_creaBarraBotonesConArbolMenu(m, FALSO, CIERTO, FALSO, FALSO, FALSO);
    // Looked up again because the earlier button went away with its panel. The same tree serves
    // both bars, one after the other.
    b = boton(panel, "ver");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->tooltip, nullptr);
    destruye(panel);
    arbmenu_destruye(&m);
}

TEST_F(ToolbarArbmenuTest, ANodeWithoutIconGetsTheBuiltInIcon)
{
    // Handed over to the node of option "con"; the test does not release it.
    Imagen_t *propio = imagen_creaPredefinida(0, 16, 16);
    ArbolMenu_t *m = menu("m", {opcion("sin", L"Sin"), opcion("con", L"Con", nullptr, propio)});
    Panel_t *panel = toolbar_creaBarraBotonesConArbolMenu(m, FALSO, FALSO, FALSO, FALSO, FALSO);
    Componente_t *sin = boton(panel, "sin");
    ASSERT_NE(sin, nullptr);
    ASSERT_NE(sin->icono, nullptr);
    const char *creador = nullptr, *nombre = nullptr;
    // The icon is recognised by its stored name. The creator is fetched by the same call but not
    // compared.
    imagen_get_nombre_ubix_file(sin->icono, &creador, &nombre);
    EXPECT_STREQ(nombre, "1");
    Componente_t *con = boton(panel, "con");
    ASSERT_NE(con->icono, nullptr);
    EXPECT_NE(con->icono, arbmenu_get_icono(arbmenu_getHijo(m, 1))) << "a copy of the node's icon";
    destruye(panel);
    arbmenu_destruye(&m);
}

// ---------------------------------------------------------------------------
// Links and firing

TEST_F(ToolbarArbmenuTest, ButtonsFollowTheirNodesAndFireThem)
{
    ArbolMenu_t *abrir = opcion("abrir", L"Abrir", L"Abre");
    ArbolMenu_t *sub = menu("sub", {opcion("copiar", L"&Copiar")});
    ArbolMenu_t *m = menu("m", {abrir, sub});
    Panel_t *panel = toolbar_creaBarraBotonesConArbolMenu(m, FALSO, FALSO, FALSO, FALSO, FALSO);
    en_dialogo(panel);
    Componente_t *b = boton(panel, "abrir");
    Componente_t *d = boton(panel, "sub");
    ASSERT_NE(b, nullptr);
    ASSERT_NE(d, nullptr);

    // The order matters: enabling undoes disabling and showing undoes hiding, so the button is
    // active and visible again when it is pressed below.
    struct Caso {
        const char *nombre;
        std::function<void()> cambio;
        std::function<bool()> visto;
    } casos[] = {
        {"disabled", [&] { arbmenu_setActivo(abrir, FALSO); }, [&] { return comp_estaActivo(b) == FALSO; }},
        {"enabled", [&] { arbmenu_setActivo(abrir, CIERTO); }, [&] { return comp_estaActivo(b) == CIERTO; }},
        {"hidden", [&] { arbmenu_setVisible(abrir, FALSO); }, [&] { return comp_esVisibleCompSinMirarPadres(b) == FALSO; }},
        {"shown", [&] { arbmenu_setVisible(abrir, CIERTO); }, [&] { return comp_esVisibleCompSinMirarPadres(b) == CIERTO; }},
        {"new tooltip", [&] { arbmenu_setToolTip_u(abrir, L"Otro"); },
         [&] { return b->tooltip != nullptr && wcscmp(b->tooltip, L"Otro") == 0; }},
    };
    for (const Caso &c : casos) {
        // The effect is checked straight after the change, with no event processing in between, so
        // a link has to update its button within the setter call.
        c.cambio();
        EXPECT_TRUE(c.visto()) << c.nombre;
    }

    headless_toolbar_pulsa(b);
    EXPECT_EQ(hechos(), (Lineas{"abrir"}));

    // The submenu's drop-down serves the same nodes as the menu bar.
    headless_menu_contextual_encola_eleccion(L"Copiar");
    // The choice is queued beforehand because the menu opens and is answered during the press
    // itself. It is given as "Copiar", without the mnemonic mark of the caption "&Copiar".
    headless_toolbar_pulsa(d);
    // The log is not cleared between the two presses, so the earlier "abrir" is still expected in
    // front.
    EXPECT_EQ(hechos(), (Lineas{"abrir", "copiar"}));
    // The drop-down button must not stay marked once its menu has closed.
    EXPECT_EQ(comp_estaMarcado(d), FALSO);
    dialogo_destruye(&dialogo_);
    arbmenu_destruye(&m);
}

// Nodes and buttons are linked to each other, so whichever side goes first has to cut the link;
// otherwise the second release would reach into freed memory.
TEST_F(ToolbarArbmenuTest, TreesAndBarsMayBeReleasedInEitherOrder)
{
    struct Caso {
        const char *nombre;
        bool arbol_primero;
    } casos[] = {{"the tree first", true}, {"the bar first", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // An option, a submenu and a separator, so that the release is tried with three kinds of
        // entry in the bar.
        ArbolMenu_t *m = menu("m", {opcion("a", L"A"), menu("s", {opcion("b", L"B")}), arbmenu_creaSeparador()});
        Panel_t *panel = toolbar_creaBarraBotonesConArbolMenu(m, CIERTO, CIERTO, FALSO, FALSO, FALSO);
        if (c.arbol_primero) {
            arbmenu_destruye(&m);
            EXPECT_EQ(m, nullptr);
            destruye(panel);
        } else {
            destruye(panel);
            // Asked while the tree still exists, as the count lives with the node. It is checked
            // for option a, the first child.
            EXPECT_EQ(arbmenu_nousar_num_componentes_enlazados(arbmenu_getHijo(m, 0)), 0u) << "unlinked";
            arbmenu_destruye(&m);
        }
    }
}

} // namespace
