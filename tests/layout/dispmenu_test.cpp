// Button-strip layout: buttons grouped by what fits the panel's height, one
// group shown and placed at a time, stepping on and wrapping round, the
// group kept across a resize, a panel without room or without buttons, the
// sizes, buttons coming and going, and the owner's tabs.
#include "disp_prueba.h"

#include <vestrol/dispmenu.h>
#include <vestrol/panel.h>
#include <vestrol/tab.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using vsttest::crea_anidado;
using vsttest::crea_hoja;
using vsttest::Dim;
using vsttest::Rect;

// Turns an internal error into text that can be compared: the failed expression, followed by ": "
// and the message when there is one. Other exceptions pass through, and a call that raises nothing
// gives "(no error)".
std::string expresion_de(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ubassert::ErrorInterno &e) {
        return std::string(e.expresion()) + (e.mensaje()[0] != '\0' ? std::string(": ") + e.mensaje() : "");
    }
    return "(no error)";
}

using Grupo = std::vector<ubulong>;

// A button: preferred width and height, and a smaller minimum height when set.
struct Boton {
    // An altoMinimo of 0 means the button has no separate minimum, and anade then builds a plain
    // leaf.
    ubulong ancho, alto, altoMinimo = 0;
};

// comp_ is the component of panel_, so both are replaced together by monta. A test that mounts
// several panels must destroy comp_ between them.
class DispMenuTest : public VstTestToolkit {
protected:
    void TearDown() override
    {
        if (comp_ != nullptr)
            comp_destruye(&comp_);
        VstTestToolkit::TearDown();
    }

    // The layout gets its tab when it is created, so a tab must exist beforehand; null means that
    // there is no owner to tell.
    void monta(const std::vector<Boton> &botones, Tab_t *tab = nullptr)
    {
        panel_ = panel_creaConDisposicion("botones", dispmenu_crea(tab));
        comp_ = panel_getComp(panel_);
        for (const Boton &b : botones)
            anade(b);
    }

    void anade(const Boton &b)
    {
        Componente_t *boton = b.altoMinimo == 0 ? crea_hoja("b", (unsigned short)b.ancho, (unsigned short)b.alto)
                                                : crea_anidado("b", b.ancho, b.alto, b.ancho, b.altoMinimo);
        comp_anadeHijo(comp_, boton);
    }

    // The panels of these tests are never opened, so each button is asked about itself and not
    // about its parents.
    Grupo visibles() const
    {
        Grupo g;
        for (ubulong i = 0; i < comp_getNumHijos(comp_); i++)
            if (comp_esVisibleCompSinMirarPadres(comp_getHijo(comp_, i)) == CIERTO)
                g.push_back(i);
        return g;
    }

    std::vector<Rect> rects(const Grupo &g) const
    {
        std::vector<Rect> r;
        for (ubulong i : g)
            r.push_back(vsttest::rect(comp_getHijo(comp_, i)));
        return r;
    }

    // The groups met stepping on from the one shown, until it comes round again.
    std::vector<Grupo> ronda()
    {
        // The group shown at the start comes first in the list. Every group holds at least one
        // button, so one step per button is enough to come round. On success the panel ends on the
        // group it started from, so callers can go on from there.
        std::vector<Grupo> grupos{visibles()};
        for (ubulong paso = 0; paso <= comp_getNumHijos(comp_); paso++) {
            dispmenu_muestraGrupoSiguiente(panel_);
            if (visibles() == grupos.front())
                return grupos;
            grupos.push_back(visibles());
        }
        ADD_FAILURE() << "stepping on never came back to the first group";
        return grupos;
    }

    Panel_t *panel_ = nullptr;
    Componente_t *comp_ = nullptr;
};

std::vector<Boton> iguales(size_t n, ubulong alto)
{
    return std::vector<Boton>(n, Boton{40, alto});
}

// Groups are filled in order, and a button that no longer fits starts the next one. In 70 pixels
// three buttons of 20 take 60 and a fourth would need 80; a sum equal to the height still fits.
TEST_F(DispMenuTest, ButtonsAreGroupedByWhatFitsAndShownOneGroupAtATime)
{
    struct Caso {
        std::string nombre;
        std::vector<Boton> botones;
        ubulong ancho, alto;
        // With heights 30, 50, 10, 10 and 40 in 60 pixels, 30 + 50 is too much, 50 + 10 fits
        // exactly, and 10 + 40 makes the last group. Grouping goes by preferred height: the button
        // of 90 stays alone although its minimum of 30 would fit beside a neighbour.
        std::vector<Grupo> grupos;
        std::vector<Rect> primerGrupo;
    } casos[] = {
        {"ten buttons of 20 in 70", iguales(10, 20), 100, 70,
         {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9}},
         {{0, 0, 100, 20}, {0, 20, 100, 20}, {0, 40, 100, 20}}},
        {"groups that fill the height exactly", iguales(6, 20), 100, 60,
         {{0, 1, 2}, {3, 4, 5}},
         {{0, 0, 100, 20}, {0, 20, 100, 20}, {0, 40, 100, 20}}},
        {"buttons of several heights", {{40, 30}, {40, 50}, {40, 10}, {40, 10}, {40, 40}}, 100, 60,
         {{0}, {1, 2}, {3, 4}},
         {{0, 0, 100, 30}}},
        {"all buttons fit: one group", iguales(3, 20), 100, 200, {{0, 1, 2}},
         {{0, 0, 100, 20}, {0, 20, 100, 20}, {0, 40, 100, 20}}},
        {"a button taller than the panel is a group by itself", {{40, 20, 0}, {40, 90, 30}, {40, 20, 0}}, 100, 70,
         {{0}, {1}, {2}},
         {{0, 0, 100, 20}}},
        {"buttons wider than the panel take its width", {{300, 20}, {250, 20}}, 100, 70, {{0, 1}},
         {{0, 0, 100, 20}, {0, 20, 100, 20}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        monta(c.botones);
        // Setting the limits is what forms the groups and shows the first one, so it must come
        // before any question about them.
        comp_setLimites(comp_, 0, 0, c.ancho, c.alto, CIERTO);
        EXPECT_EQ(rects(visibles()), c.primerGrupo);
        EXPECT_EQ(ronda(), c.grupos);
        comp_destruye(&comp_);
    }
}

// The button prefers 90 in a panel of 70, so it is given its minimum of 30 rather than being cut
// to the panel's height.
TEST_F(DispMenuTest, ATooTallButtonIsLaidOutAtItsMinimumHeight)
{
    monta({{40, 20}, {40, 90, 30}, {40, 20}});
    comp_setLimites(comp_, 0, 0, 100, 70, CIERTO);
    dispmenu_muestraGrupo(panel_, 1);
    EXPECT_EQ(visibles(), (Grupo{1}));
    EXPECT_EQ(vsttest::rect(comp_getHijo(comp_, 1)), (Rect{0, 0, 100, 30}));
}

// The groups are chosen forwards and backwards. Whatever its place among all the buttons, the
// first one shown goes to the top: button 6 stands at 0, not at 120.
TEST_F(DispMenuTest, ChosenGroupsArePlacedFromTheTop)
{
    monta(iguales(10, 20));
    comp_setLimites(comp_, 0, 0, 100, 70, CIERTO);
    struct Caso {
        ubulong grupo;
        Grupo visibles;
    } casos[] = {{2, {6, 7, 8}}, {3, {9}}, {0, {0, 1, 2}}, {1, {3, 4, 5}}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.grupo);
        dispmenu_muestraGrupo(panel_, c.grupo);
        EXPECT_EQ(visibles(), c.visibles);
        EXPECT_EQ(vsttest::rect(comp_getHijo(comp_, c.visibles.front())), (Rect{0, 0, 100, 20}));
    }
    // Ten buttons in groups of three make four groups, numbered 0 to 3, so 4 is the first number
    // refused.
    EXPECT_EQ(expresion_de([this] { dispmenu_muestraGrupo(panel_, 4); }),
              "capa < arr_NumElemsULong(datos->arrGrupos)");
}

TEST_F(DispMenuTest, AfterAResizeTheGroupHoldingTheShownFirstButtonIsShown)
{
    monta(iguales(10, 20));
    comp_setLimites(comp_, 0, 0, 100, 70, CIERTO);
    dispmenu_muestraGrupo(panel_, 2); // buttons 6 to 8
    struct Caso {
        ubulong alto;
        Grupo visibles;
    } casos[] = {
        {90, {4, 5, 6, 7}}, // groups 0, 4, 8: button 6 is in the second
        {50, {4, 5}},       // groups 0, 2, 4, 6, 8: the first button shown was 4
        {200, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    // The cases build on each other, since each pass takes over the first button shown by the one
    // before. Without the pass at 90, a height of 50 would show buttons 6 and 7 instead of 4 and
    // 5.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.alto);
        comp_setLimites(comp_, 0, 0, 100, c.alto, CIERTO);
        EXPECT_EQ(visibles(), c.visibles);
    }
}

// Buttons keep their visibility and places through a pass without room, so the panel still shows
// what it did before.
TEST_F(DispMenuTest, WithoutRoomOrButtonsThereAreNoGroupsAndChoosingDoesNothing)
{
    monta(iguales(4, 20));
    comp_setLimites(comp_, 0, 0, 100, 50, CIERTO);
    dispmenu_muestraGrupo(panel_, 1);
    Grupo antes = visibles();
    ASSERT_EQ(antes, (Grupo{2, 3}));
    // A pass without room ends with no groups; nothing is shown or placed.
    comp_setLimites(comp_, 0, 0, 0, 0, CIERTO);
    EXPECT_EQ(visibles(), antes);
    EXPECT_EQ(vsttest::rect(comp_getHijo(comp_, 2)), (Rect{0, 0, 100, 20}));
    // Without groups even number 0 is out of range, but the call returns quietly instead of
    // raising the error that a wrong number causes when there are groups.
    dispmenu_muestraGrupo(panel_, 0);
    dispmenu_muestraGrupoSiguiente(panel_);
    EXPECT_EQ(visibles(), antes);
    comp_destruye(&comp_);

    monta({});
    comp_setLimites(comp_, 0, 0, 100, 50, CIERTO);
    dispmenu_muestraGrupo(panel_, 0);
    dispmenu_muestraGrupoSiguiente(panel_);
    EXPECT_EQ(comp_getNumHijos(comp_), 0u);
}

// The preferred size stacks the buttons: the widest is 70 and the heights add up to 20 + 30 + 90 =
// 140. The minimum needs room for only one button at a time, so it takes the largest minimum
// height, 30 out of 20, 30 and 25.
TEST_F(DispMenuTest, SizesArePreferredStackAndLargestMinimum)
{
    struct Caso {
        std::string nombre;
        std::vector<Boton> botones;
        Dim preferida, minima;
    } casos[] = {
        {"no buttons", {}, {0, 0}, {0, 0}},
        {"buttons of several sizes", {{40, 20}, {70, 30}, {50, 90, 25}}, {70, 140}, {70, 30}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        monta(c.botones);
        EXPECT_EQ(vsttest::dim_preferida(comp_), c.preferida);
        EXPECT_EQ(vsttest::dim_minima(comp_), c.minima);
        comp_destruye(&comp_);
    }
}

TEST_F(DispMenuTest, ButtonsComingAndGoingRegroup)
{
    monta(iguales(6, 20));
    comp_setLimites(comp_, 0, 0, 100, 70, CIERTO);
    EXPECT_EQ(ronda(), (std::vector<Grupo>{{0, 1, 2}, {3, 4, 5}}));
    // No limits are set again: adding the button is enough to regroup, and the seventh one opens a
    // third group.
    anade({40, 20});
    EXPECT_EQ(ronda(), (std::vector<Grupo>{{0, 1, 2}, {3, 4, 5}, {6}}));

    // Only a hidden button may be removed; the groups follow.
    dispmenu_muestraGrupo(panel_, 0);
    // Button 4 belongs to the second group, which is hidden while group 0 is shown. After it
    // leaves, the later buttons move down one index, so six buttons form two groups again.
    Componente_t *oculto = comp_getHijo(comp_, 4);
    comp_desenlazaHijo(comp_, oculto);
    comp_destruye(&oculto);
    EXPECT_EQ(ronda(), (std::vector<Grupo>{{0, 1, 2}, {3, 4, 5}}));

    Componente_t *visible = comp_getHijo(comp_, 0);
    EXPECT_EQ(expresion_de([&] { comp_desenlazaHijo(comp_, visible); }),
              "comp_esVisibleCompSinMirarPadres(hijo) == FALSO");
    visible->padre = nullptr;
    comp_destruye(&visible);
}

// Two buttons of 20 fit in 50 pixels, so four buttons make two groups. The tab has one folder for
// each group, and its active one follows the group shown, whether chosen by number or by stepping.
TEST_F(DispMenuTest, TheOwnerIsToldTheNumberOfGroupsAndTheGroupShown)
{
    Tab_t *tab = nullptr;
    Componente_t *mini = tab_creaParaMenuBotones("mini", &tab, panel_crea("marco"));
    monta(iguales(4, 20), tab);
    comp_setLimites(comp_, 0, 0, 100, 50, CIERTO);
    EXPECT_EQ(tab_numCarpetas(tab), 2u) << "two groups of two buttons";
    dispmenu_muestraGrupo(panel_, 1);
    EXPECT_EQ(tab_solapaActiva(tab), 1u);
    EXPECT_EQ(visibles(), (Grupo{2, 3}));
    dispmenu_muestraGrupoSiguiente(panel_);
    EXPECT_EQ(tab_solapaActiva(tab), 0u) << "stepping on wraps to the first group";
    // The panel goes before the tab's component because its layout was given the tab.
    comp_destruye(&comp_);
    comp_destruye(&mini);
}

} // namespace
