// Box and grid layout: sizes with separators, equal tracks and margins,
// surplus shared out around expanding sides or into the tracks, shortage
// taken down to the minima, and children coming and going.
#include "disp_prueba.h"

#include <vestrol/dispcaja.h>
#include <vestrol/displine.h>
#include <vestrol/dispvent.h>
#include <vestrol/panel.h>
#include <vestrol/pnpaleta.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using vsttest::crea_anidado;
using vsttest::crea_contenedor;
using vsttest::crea_hoja;
using vsttest::Dim;
using vsttest::Rect;

// Boxes and grids are built from leaves and nested containers, sized or laid out, and compared
// with figures written in terms of s, the standard separation on each side of a leaf. The figures
// hold for any positive separation the toolkit reports. The tests release their own components, so
// there is no teardown here.
class DispCajaTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        s = pnpaleta_tamano(1);
        ASSERT_GT(s, 0); // the standard separation must show in the figures
    }

    // Rectangles of the children in container order. Empty places are skipped, so a position in
    // the result is a child index only when the container has no gaps.
    static std::vector<Rect> rects(Componente_t *comp)
    {
        std::vector<Rect> r;
        for (ubulong i = 0; i < comp_getNumHijos(comp); i++)
            if (comp_getHijo(comp, i) != nullptr)
                r.push_back(vsttest::rect(comp_getHijo(comp, i)));
        return r;
    }

    long long s = 0;
};

// One leaf per column, in the order given. The sizes are narrowed to unsigned short, so they have
// to fit in one.
Componente_t *caja_horizontal(std::initializer_list<Dim> hojas)
{
    Componente_t *caja = crea_contenedor("h", dispcaja_creaCajaHorizontal());
    for (const Dim &d : hojas)
        comp_anadeHijo(caja, crea_hoja("b", (unsigned short)d.first, (unsigned short)d.second));
    return caja;
}

// The same with one leaf per row.
Componente_t *caja_vertical(std::initializer_list<Dim> hojas)
{
    Componente_t *caja = crea_contenedor("v", dispcaja_creaCajaVertical());
    for (const Dim &d : hojas)
        comp_anadeHijo(caja, crea_hoja("b", (unsigned short)d.first, (unsigned short)d.second));
    return caja;
}

TEST_F(DispCajaTest, SizesCountSeparatorsEqualTracksAndMargins)
{
    // A leaf adds s on each of its sides. Three buttons side by side are 60 + 80 + 70 = 210 wide
    // plus six separations, and as high as the tallest, 30, plus two. Leaves report the same
    // preferred and minimum size, so the two figures differ only in the case with a nested
    // container.
    struct Caso {
        std::string nombre;
        // A function and not a component, so that a container exists only while its own case runs.
        std::function<Componente_t *()> crea;
        Dim preferida, minima;
    } casos[] = {
        {"three buttons side by side", [] { return caja_horizontal({{60, 20}, {80, 30}, {70, 25}}); },
         {210 + 6 * s, 30 + 2 * s}, {210 + 6 * s, 30 + 2 * s}},
        {"a nested container takes no separations",
         [] {
             // The nested container's 60 competes with the leaf's 50 + 2 * s for the width. The
             // heights add up to 30 + 20, with separations for the leaf only. At the minimum the
             // nested one shrinks to 10 x 5, which leaves the leaf's width and a height of 5 + 20.
             Componente_t *caja = caja_vertical({});
             comp_anadeHijo(caja, crea_anidado("n", 60, 30, 10, 5));
             comp_anadeHijo(caja, crea_hoja("b", 50, 20));
             return caja;
         },
         {std::max(60LL, 50 + 2 * s), 50 + 2 * s}, {50 + 2 * s, 25 + 2 * s}},
        {"grid with an empty cell and a margin",
         [] {
             // The two leaves lie on the diagonal, so both rows and both columns are in use: 30 +
             // 20 wide and 10 + 40 high, four separations each way, and the margin once between
             // two tracks.
             Componente_t *grid = crea_contenedor("g", dispcaja_creaGrid(2, 2));
             dispcaja_setEnGrid(grid, 0, 0, crea_hoja("a", 30, 10));
             dispcaja_setEnGrid(grid, 1, 1, crea_hoja("b", 20, 40));
             dispcaja_setMargenEntreCeldas(grid, 4);
             return grid;
         },
         {50 + 4 * s + 4, 50 + 4 * s + 4}, {50 + 4 * s + 4, 50 + 4 * s + 4}},
        {"grid with equal rows and columns",
         [] {
             // Equal tracks take the largest one: 2 * 30 wide and 2 * 40 high.
             Componente_t *grid = crea_contenedor("g", dispcaja_creaGridFilasColumnasIguales(2, 2));
             dispcaja_setEnGrid(grid, 0, 0, crea_hoja("a", 30, 10));
             dispcaja_setEnGrid(grid, 1, 1, crea_hoja("b", 20, 40));
             return grid;
         },
         {60 + 4 * s, 80 + 4 * s}, {60 + 4 * s, 80 + 4 * s}},
        {"grid with equal columns",
         [] {
             // Only the columns are made equal: 3 * 50 = 150. The single row keeps its tallest
             // leaf, 12.
             Componente_t *grid = crea_contenedor("g", dispcaja_creaGridColumnasIguales(1, 3));
             dispcaja_setEnGrid(grid, 0, 0, crea_hoja("a", 30, 10));
             dispcaja_setEnGrid(grid, 0, 1, crea_hoja("b", 50, 10));
             dispcaja_setEnGrid(grid, 0, 2, crea_hoja("c", 40, 12));
             return grid;
         },
         {150 + 6 * s, 12 + 2 * s}, {150 + 6 * s, 12 + 2 * s}},
        {"a row of zero height gets no margin",
         [] {
             // The middle row loses its height, its separations and its margin. What is left is 10
             // + 10 plus one margin of 5, with the four separations of the two other rows.
             Componente_t *caja = caja_vertical({{40, 10}, {40, 10}, {40, 10}});
             comp_tieneTamano(comp_getHijo(caja, 1), FALSO);
             dispcaja_setMargenEntreCeldas(caja, 5);
             return caja;
         },
         {40 + 2 * s, 25 + 4 * s}, {40 + 2 * s, 25 + 4 * s}},
        {"separations of no pixels",
         [] {
             // Neither SEPARACION_NINGUNA nor SEPARACION_EXTENSIBLE counts pixels in the size, so
             // the leaf's own 40 x 10 is left.
             Componente_t *caja = caja_vertical({{40, 10}});
             dispcaja_setSeparacionColumna(caja, 0, SEPARACION_NINGUNA, SEPARACION_EXTENSIBLE);
             dispcaja_setSeparacionFila(caja, 0, SEPARACION_EXTENSIBLE, SEPARACION_NINGUNA);
             return caja;
         },
         {40, 10}, {40, 10}},
        {"an empty box", [] { return caja_horizontal({}); }, {0, 0}, {0, 0}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Componente_t *caja = caso.crea();
        EXPECT_EQ(vsttest::dim_preferida(caja), caso.preferida);
        EXPECT_EQ(vsttest::dim_minima(caja), caso.minima);
        comp_destruye(&caja);
    }
}

TEST_F(DispCajaTest, SurplusGoesAroundExpandingSidesOrIntoTheTracks)
{
    // Surplus goes first to the sides that expand. For two rows with 30 pixels to spare the four
    // sides get 7 each and 2 are left over: 8 end up above the first leaf, 15 between the two and
    // 7 below the last. Across, the 100 are split 50 and 50.
    struct Caso {
        std::string nombre;
        std::function<Componente_t *()> crea;
        // Pixels added to the preferred size, so a case states the surplus itself and not the
        // final area.
        long long masAncho, masAlto;
        std::vector<Rect> esperado;
    } casos[] = {
        {"three buttons at their preferred size: shorter ones fill the row",
         [] { return caja_horizontal({{60, 20}, {80, 30}, {70, 25}}); }, 0, 0,
         {{s, s, 60, 30}, {60 + 3 * s, s, 80, 30}, {140 + 5 * s, s, 70, 30}}},
        {"wider column: half before, half after; taller: two passes, remainder first",
         [] { return caja_vertical({{80, 20}, {80, 20}}); }, 100, 30,
         {{50 + s, 8 + s, 80, 20}, {50 + s, 43 + 3 * s, 80, 20}}},
        {"column that does not expand across takes the surplus itself",
         [] {
             Componente_t *caja = caja_vertical({{80, 20}, {80, 20}});
             // With no expanding side across, the column widens instead, and its leaves with it:
             // 80 + 100 = 180.
             dispcaja_setSeparacionColumna(caja, 0, SEPARACION_NORMAL, SEPARACION_NORMAL);
             return caja;
         },
         100, 0, {{s, s, 180, 20}, {s, 20 + 3 * s, 180, 20}}},
        {"equal columns share the surplus in their widths",
         [] {
             // The columns start at 50 each. The 10 extra pixels give 3 to each and the one left
             // over to the first: 54, 53 and 53.
             Componente_t *grid = crea_contenedor("g", dispcaja_creaGridColumnasIguales(1, 3));
             dispcaja_setEnGrid(grid, 0, 0, crea_hoja("a", 30, 10));
             dispcaja_setEnGrid(grid, 0, 1, crea_hoja("b", 50, 10));
             dispcaja_setEnGrid(grid, 0, 2, crea_hoja("c", 40, 10));
             return grid;
         },
         10, 0, {{s, s, 54, 10}, {54 + 3 * s, s, 53, 10}, {107 + 5 * s, s, 53, 10}}},
        {"a fixed column takes no share of the sides",
         [] {
             Componente_t *caja = caja_horizontal({{40, 10}, {40, 10}, {40, 10}});
             // The 20 pixels go to the four sides of the first and third columns, 5 each. The
             // leaves start at 5, 5 + 40 + 5 = 50 and 50 + 40 + 5 = 95, plus separations.
             dispcaja_setSeparacionTamanoFijo(caja, 1);
             return caja;
         },
         20, 0, {{5 + s, s, 40, 10}, {50 + 3 * s, s, 40, 10}, {95 + 5 * s, s, 40, 10}}},
        {"a fixed column takes no share of the widths",
         [] {
             Componente_t *caja = caja_horizontal({{40, 10}, {40, 10}, {40, 10}});
             // No side may expand here, so the widths must take the surplus. The fixed middle
             // column stays at 40, and the 21 pixels are shared as 11 and 10.
             for (ubulong c = 0; c < 3; c++)
                 dispcaja_setSeparacionColumna(caja, c, SEPARACION_NORMAL, SEPARACION_NORMAL);
             dispcaja_setSeparacionTamanoFijo(caja, 1);
             return caja;
         },
         21, 0, {{s, s, 51, 10}, {51 + 3 * s, s, 40, 10}, {91 + 5 * s, s, 50, 10}}},
        {"every column fixed: the surplus stays after the content",
         [] {
             Componente_t *caja = caja_horizontal({{40, 10}, {40, 10}});
             // With no track able to take the 30 pixels, they stay to the right of the last leaf.
             dispcaja_setSeparacionTamanoFijo(caja, 0);
             dispcaja_setSeparacionTamanoFijo(caja, 1);
             return caja;
         },
         30, 0, {{s, s, 40, 10}, {40 + 3 * s, s, 40, 10}}},
        {"margins after non-empty rows only",
         [] {
             Componente_t *caja = caja_vertical({{40, 10}, {40, 10}, {40, 10}});
             // The middle row is placed after the first margin, at 10 + 2 * s + 5, with an empty
             // rectangle. No second margin follows it, so the third leaf comes just one separation
             // further down.
             comp_tieneTamano(comp_getHijo(caja, 1), FALSO);
             dispcaja_setMargenEntreCeldas(caja, 5);
             return caja;
         },
         0, 0, {{s, s, 40, 10}, {s, 15 + 2 * s, 0, 0}, {s, 15 + 3 * s, 40, 10}}},
        {"a nested container fills its whole cell, a leaf is inset",
         [] {
             // The row is as high as the larger of 30 and 20 + 2 * s. The nested container takes
             // that whole height from y 0, and the leaf takes it less its two separations.
             Componente_t *caja = caja_horizontal({{50, 20}});
             comp_anadeHijo(caja, crea_anidado("n", 60, 30, 60, 30));
             return caja;
         },
         0, 0, {{s, s, 50, std::max(30LL, 20 + 2 * s) - 2 * s}, {50 + 2 * s, 0, 60, std::max(30LL, 20 + 2 * s)}}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Componente_t *caja = caso.crea();
        // Asked before the limits are set, because the area is this size plus the surplus of the
        // case.
        Dim pref = vsttest::dim_preferida(caja);
        comp_setLimites(caja, 0, 0, (ubulong)(pref.first + caso.masAncho), (ubulong)(pref.second + caso.masAlto),
                        CIERTO);
        EXPECT_EQ(rects(caja), caso.esperado);
        comp_destruye(&caja);
    }
}

TEST_F(DispCajaTest, ShortageShrinksTracksTowardsTheirMinima)
{
    // The missing pixels are taken evenly. Three columns of 100 in 200 give up 33 each, and the
    // last pixel comes from the first: 66, 67 and 67. A margin of 10 in 220 leaves the same 200
    // for the tracks. When one column stops at its minimum of 90, the other gives the rest and
    // ends at 10.
    struct Caso {
        std::string nombre;
        bool vertical;
        std::vector<std::pair<Dim, Dim>> hijos; // preferred, minimum
        unsigned short margen;
        ubulong ancho, alto;
        // When the minima do not fit, they win over the area: three of 40 in a width of 100 put
        // the last child at 80, ending at 120. The axes are independent: a width of 15 narrows the
        // column while the rows, which fit in 200, stay at 100.
        std::vector<Rect> esperado;
    } casos[] = {
        {"evenly, the last pixel from the first",
         false,
         {{{100, 20}, {40, 20}}, {{100, 20}, {40, 20}}, {{100, 20}, {40, 20}}},
         0,
         200,
         20,
         {{0, 0, 66, 20}, {66, 0, 67, 20}, {133, 0, 67, 20}}},
        {"margins are kept out of the target",
         false,
         {{{100, 20}, {40, 20}}, {{100, 20}, {40, 20}}, {{100, 20}, {40, 20}}},
         10,
         220,
         20,
         {{0, 0, 66, 20}, {76, 0, 67, 20}, {153, 0, 67, 20}}},
        {"an entry at its minimum gives no more", false, {{{100, 20}, {90, 20}}, {{100, 20}, {10, 20}}}, 0, 100, 20,
         {{0, 0, 90, 20}, {90, 0, 10, 20}}},
        {"only the tracks above their minimum give",
         false,
         {{{100, 20}, {100, 20}}, {{100, 20}, {0, 20}}, {{100, 20}, {100, 20}}},
         0,
         250,
         20,
         {{0, 0, 100, 20}, {100, 0, 50, 20}, {150, 0, 100, 20}}},
        {"narrower than the minima: the last children overflow",
         false,
         {{{100, 20}, {40, 20}}, {{100, 20}, {40, 20}}, {{100, 20}, {40, 20}}},
         0,
         100,
         20,
         {{0, 0, 40, 20}, {40, 0, 40, 20}, {80, 0, 40, 20}}},
        {"rows shrink the same way", true, {{{20, 100}, {20, 30}}, {{20, 100}, {20, 30}}}, 0, 20, 100,
         {{0, 0, 20, 50}, {0, 50, 20, 50}}},
        {"the axis that fits keeps its sizes", true, {{{20, 100}, {10, 30}}, {{20, 100}, {10, 30}}}, 0, 15, 200,
         {{0, 0, 15, 100}, {0, 100, 15, 100}}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Componente_t *caja =
            crea_contenedor("c", caso.vertical ? dispcaja_creaCajaVertical() : dispcaja_creaCajaHorizontal());
        // Nested containers take no separations, so the figures are free of s, and unlike leaves
        // they can have a minimum below their preferred size.
        for (const auto &[pref, min] : caso.hijos)
            comp_anadeHijo(caja, crea_anidado("n", pref.first, pref.second, min.first, min.second));
        dispcaja_setMargenEntreCeldas(caja, caso.margen);
        comp_setLimites(caja, 0, 0, caso.ancho, caso.alto, CIERTO);
        EXPECT_EQ(rects(caja), caso.esperado);
        comp_destruye(&caja);
    }
}

// In a grid each axis shrinks on its own, every track down to the largest
// minimum of its cells (equal tracks all to the largest one); margins wider
// than the area leave every track at its minimum.
TEST_F(DispCajaTest, ShortageInAGridShrinksEachTrackTowardsItsCellsMinima)
{
    struct Celda {
        ubulong fila, columna;
        Dim preferida, minima;
    };
    // In the first case the columns' minima are 40 and 60, already more than the width of 90, so
    // the second column overflows. The rows can shrink: of the 45 missing pixels the second gives
    // 20 and stops at its minimum of 30, and the first gives 25 and ends at 25.
    struct Caso {
        std::string nombre;
        std::function<DispMgr_t *()> crea;
        std::vector<Celda> celdas;
        unsigned short margen;
        ubulong ancho, alto;
        // Equal columns both stop at the largest minimum, 50, although one could go down to 10.
        // With two margins of 60 in a width of 100 nothing is left for the tracks, so they stay at
        // 40 and start at 0, 100 and 200.
        std::vector<Rect> esperado;
    } casos[] = {
        {"both axes short: columns to 40 and 60, rows 25 and their minimum 30",
         [] { return dispcaja_creaGrid(2, 2); },
         {{0, 0, {100, 50}, {40, 20}}, {0, 1, {100, 50}, {10, 10}}, {1, 0, {100, 50}, {10, 10}},
          {1, 1, {100, 50}, {60, 30}}},
         0,
         90,
         55,
         {{0, 0, 40, 25}, {40, 0, 60, 25}, {0, 25, 40, 30}, {40, 25, 60, 30}}},
        {"equal columns share the largest minimum",
         [] { return dispcaja_creaGridColumnasIguales(1, 2); },
         {{0, 0, {100, 20}, {10, 20}}, {0, 1, {100, 20}, {50, 20}}},
         0,
         80,
         20,
         {{0, 0, 50, 20}, {50, 0, 50, 20}}},
        {"margins wider than the area: every track at its minimum",
         [] { return dispcaja_creaGrid(1, 3); },
         {{0, 0, {100, 20}, {40, 20}}, {0, 1, {100, 20}, {40, 20}}, {0, 2, {100, 20}, {40, 20}}},
         60,
         100,
         20,
         {{0, 0, 40, 20}, {100, 0, 40, 20}, {200, 0, 40, 20}}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Componente_t *grid = crea_contenedor("g", caso.crea());
        for (const Celda &c : caso.celdas)
            dispcaja_setEnGrid(grid, c.fila, c.columna,
                               crea_anidado("n", c.preferida.first, c.preferida.second, c.minima.first,
                                            c.minima.second));
        dispcaja_setMargenEntreCeldas(grid, caso.margen);
        comp_setLimites(grid, 0, 0, caso.ancho, caso.alto, CIERTO);
        EXPECT_EQ(rects(grid), caso.esperado);
        comp_destruye(&grid);
    }
}

TEST_F(DispCajaTest, NothingIsPlacedInAnEmptyArea)
{
    Componente_t *caja = caja_vertical({{40, 10}});
    // A rectangle no layout would give, so that any placement during the two empty layouts would
    // show.
    comp_setLimites(comp_getHijo(caja, 0), 7, 8, 9, 10, CIERTO);
    // Zero on one axis is enough to skip the placement, even if the other has room.
    for (Dim tam : {Dim{0, 50}, Dim{50, 0}}) {
        comp_setLimites(caja, 0, 0, (ubulong)tam.first, (ubulong)tam.second, CIERTO);
        EXPECT_EQ(vsttest::rect(comp_getHijo(caja, 0)), (Rect{7, 8, 9, 10}));
    }
    comp_destruye(&caja);
}

// The panel's margins reach the layouts as the container's borders (left 7,
// right 3, top 5, bottom 2): the box and the window layouts place inside
// them, the line layout ignores them.
TEST_F(DispCajaTest, ContainerBordersMoveTheOriginAndNarrowTheArea)
{
    // The borders take 7 + 3 = 10 from the width and 5 + 2 = 7 from the height. The box is given
    // 20 more than it needs, split around the leaf, so the leaf starts at 7 + 10 + s. The window
    // layout gives its child 290 x 193 out of 300 x 200, at origin 0, 0.
    struct Caso {
        std::string nombre;
        DispMgr_t *(*crea)();
        bool enLinea;
        ubulong ancho, alto;
        Rect esperado;
    } casos[] = {
        {"box: surplus of the client area around the leaf", dispcaja_creaCajaVertical, false,
         (ubulong)(40 + 2 * s + 10 + 20), (ubulong)(10 + 2 * s + 7), {7 + 10 + s, 5 + s, 40, 10}},
        {"window layout: the client area", dispvent_crea, false, 300, 200, {0, 0, 290, 193}},
        {"line layout: borders not counted", displine_creaDisposicion, true, 300, 200, {0, 3, 40, 10}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Panel_t *panel = panel_creaConDisposicion("p", caso.crea());
        panel_setMargen(panel, 7, 3);
        panel_setMargenVertical(panel, 5, 2);
        Componente_t *comp = panel_getComp(panel);
        Componente_t *hoja = crea_hoja("h", 40, 10);
        // The line layout takes its children through its own function, which also needs their
        // place in the lines.
        if (caso.enLinea)
            displine_anadeEnLinea(comp, hoja, 0, 0, 0);
        else
            comp_anadeHijo(comp, hoja);
        comp_setLimites(comp, 0, 0, caso.ancho, caso.alto, CIERTO);
        EXPECT_EQ(vsttest::rect(hoja), caso.esperado);
        // Destroying the panel's component is enough; the panel is not released separately.
        comp_destruye(&comp);
    }
}

// A chain of wide boxes, each the last column of the one above, deep enough
// for the passes in progress to hold more scratch storage than one block:
// every level keeps its own tracks while the levels below are laid out, in
// the first pass and in a second one after the sizes were forgotten.
TEST_F(DispCajaTest, DeepNestingKeepsEachLevelsTracks)
{
    const int niveles = 100, hojas = 30;
    // Widths run from 5 to 11 and differ between neighbouring levels, so a level that picked up
    // another one's tracks would fail the comparison.
    auto ancho_hoja = [](int nivel) { return 5LL + nivel % 7; };
    std::vector<Componente_t *> cajas;
    for (int d = 0; d < niveles; d++) {
        Componente_t *caja = crea_contenedor("h", dispcaja_creaCajaHorizontal());
        for (int j = 0; j < hojas; j++)
            comp_anadeHijo(caja, crea_hoja("b", (unsigned short)ancho_hoja(d), 10));
        // cajas.back() is still the level above at this point, because the new box is pushed
        // afterwards. The box thus becomes the column after the 30 leaves.
        if (d > 0)
            comp_anadeHijo(cajas.back(), caja);
        cajas.push_back(caja);
    }
    // One entry more than there are levels, and it stays zero: the innermost box has nothing
    // nested in it and needs no special case.
    std::vector<long long> anchoCaja(niveles + 1, 0);
    // From the inside out, since a box's width includes the one below it. The innermost has leaves
    // of 5 + 99 % 7 = 6, so it is 30 * (6 + 2 * s) wide.
    for (int d = niveles - 1; d >= 0; d--)
        anchoCaja[d] = anchoCaja[d + 1] + hojas * (ancho_hoja(d) + 2 * s);
    for (int pase = 0; pase < 2; pase++) {
        SCOPED_TRACE(pase == 0 ? "first pass" : "after the sizes were forgotten");
        // Invalidates a leaf of the innermost box, so the second pass has to work out sizes from
        // the bottom of the chain.
        if (pase == 1)
            comp_invalida(comp_getHijo(cajas.back(), 0));
        EXPECT_EQ(vsttest::dim_preferida(cajas[0]), (Dim{(unsigned long long)anchoCaja[0], (unsigned long long)(10 + 2 * s)}));
        comp_setLimites(cajas[0], 0, 0, (ubulong)anchoCaja[0], (ubulong)(10 + 2 * s), CIERTO);
        for (int d = 0; d < niveles; d++) {
            long long w = ancho_hoja(d);
            // A leaf with its two separations takes w + 2 * s, so leaf j starts after j of these
            // plus its own left separation.
            for (int j = 0; j < hojas; j++)
                ASSERT_EQ(vsttest::rect(comp_getHijo(cajas[d], (ubulong)j)), (Rect{j * (w + 2 * s) + s, s, w, 10}))
                    << "level " << d << ", leaf " << j;
            // The nested box begins right after the leaves and fills the full height, with no
            // separations of its own.
            if (d + 1 < niveles)
                ASSERT_EQ(vsttest::rect(cajas[d + 1]), (Rect{hojas * (w + 2 * s), 0, anchoCaja[d + 1], 10 + 2 * s}))
                    << "level " << d + 1;
        }
    }
    // The other boxes are descendants of this one, so only the outermost is destroyed here.
    comp_destruye(&cajas[0]);
}

TEST_F(DispCajaTest, BoxTracksFollowTheChildrenComingAndGoing)
{
    Componente_t *caja = caja_horizontal({{40, 10}, {40, 10}, {40, 10}});
    // Marks the third column: having no separations, it can be recognised in the sizes wherever it
    // moves.
    dispcaja_setSeparacionColumna(caja, 2, SEPARACION_NINGUNA, SEPARACION_NINGUNA);
    ubulong filas, columnas;

    // The removed child takes its column: the third column's separator moves to place 1.
    Componente_t *b = comp_getHijo(caja, 1);
    // Detaching does not destroy the child, so the test does it next.
    comp_desenlazaHijo(caja, b);
    comp_destruye(&b);
    dispcaja_getFilasColumnasDeHijos(caja, &filas, &columnas);
    EXPECT_EQ(Dim(filas, columnas), Dim(1, 2));
    // Two leaves of 40, but separations for just one of them: the unseparated column stayed with
    // its child. Had the last column been dropped instead, this would be 80 + 4 * s.
    EXPECT_EQ(vsttest::dim_preferida(caja), Dim(80 + 2 * s, 10 + 2 * s));

    // A child inserted in front inserts a column; the separators move on with their children.
    comp_insertaHijo(caja, crea_hoja("d", 40, 10), 0);
    dispcaja_getFilasColumnasDeHijos(caja, &filas, &columnas);
    EXPECT_EQ(Dim(filas, columnas), Dim(1, 3));
    // The new column comes with the standard separations, which gives four in all, and the moved
    // one still has none.
    EXPECT_EQ(vsttest::dim_preferida(caja), Dim(120 + 4 * s, 10 + 2 * s));
    comp_destruye(&caja);

    // A vertical box grows to the index; a child put into an empty place only fills it.
    Componente_t *v = caja_vertical({});
    // Row 3 of an empty box creates four rows. Putting a child in row 1 afterwards must not insert
    // a fifth.
    dispcaja_setEnGrid(v, 3, 0, crea_hoja("x", 30, 10));
    dispcaja_setEnGrid(v, 1, 0, crea_hoja("y", 30, 10));
    dispcaja_getFilasColumnasDeHijos(v, &filas, &columnas);
    EXPECT_EQ(Dim(filas, columnas), Dim(4, 1));
    // The empty rows 0 and 2 take neither height nor separations, so room for two leaves is
    // enough, and the leaf in row 3 follows directly after the one in row 1.
    comp_setLimites(v, 0, 0, 30 + 2 * s, 20 + 4 * s, CIERTO);
    EXPECT_EQ(vsttest::rect(comp_getHijo(v, 1)), (Rect{s, s, 30, 10}));
    EXPECT_EQ(vsttest::rect(comp_getHijo(v, 3)), (Rect{s, 10 + 3 * s, 30, 10}));
    comp_destruye(&v);
}

TEST_F(DispCajaTest, GridCellsFollowTheirChildren)
{
    // Cells are numbered row by row, so a, b and c hold indices 0, 1 and 2, and the cell at row 1,
    // column 1 stays empty.
    Componente_t *grid = crea_contenedor("g", dispcaja_creaGrid(2, 2));
    Componente_t *a = crea_hoja("a", 30, 10);
    dispcaja_setEnGrid(grid, 0, 0, a);
    dispcaja_setEnGrid(grid, 0, 1, crea_hoja("b", 30, 10));
    dispcaja_setEnGrid(grid, 1, 0, crea_hoja("c", 30, 10));

    // Removing a child clears its cell; the later children moved one place
    // back in the container and their cells with them.
    comp_desenlazaHijo(grid, a);
    comp_destruye(&a);
    ASSERT_EQ(comp_getNumHijos(grid), 2u);
    // b and c are now at indices 0 and 1, both in the first row. The second row is empty and adds
    // no height.
    EXPECT_EQ(vsttest::dim_preferida(grid), Dim(60 + 4 * s, 10 + 2 * s));
    comp_setLimites(grid, 0, 0, 60 + 4 * s, 10 + 2 * s, CIERTO);
    EXPECT_EQ(rects(grid), (std::vector<Rect>{{s, s, 30, 10}, {30 + 3 * s, s, 30, 10}}));

    // A child inserted in front moves the others one cell on.
    comp_insertaHijo(grid, crea_hoja("d", 30, 10), 0);
    comp_setLimites(grid, 0, 0, 60 + 4 * s, 20 + 4 * s, CIERTO);
    // d takes index 0, b goes back to the second column, and c, now at index 2, returns to the
    // second row.
    EXPECT_EQ(rects(grid), (std::vector<Rect>{{s, s, 30, 10}, {30 + 3 * s, s, 30, 10}, {s, 10 + 3 * s, 30, 10}}));

    // A child beyond the cells is refused.
    Componente_t *fuera = crea_hoja("fuera", 30, 10);
    // A 2 x 2 grid has cells 0 to 3, so index 4 is the first one outside. Unlike a box, a grid
    // does not grow.
    EXPECT_ERROR_INTERNO(comp_setHijo(grid, fuera, 4), "indice < numCeldas");
    comp_destruye(&grid);
}

TEST_F(DispCajaTest, RowFunctionsReachEveryChildOfTheRow)
{
    Componente_t *grid = crea_contenedor("g", dispcaja_creaGrid(2, 2));
    for (ubulong i = 0; i < 4; i++)
        dispcaja_setEnGrid(grid, i / 2, i % 2, crea_hoja("h", 30, 10));
    // A different row for each setting, so that a call reaching the wrong row, or just one child
    // of it, shows in the loop below.
    dispcaja_setActivaFila(grid, 1, FALSO);
    dispcaja_setVisibleFila(grid, 0, FALSO);
    for (ubulong i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(comp_estaActivo(comp_getHijo(grid, i)), i < 2 ? CIERTO : FALSO);
        EXPECT_EQ(comp_esVisibleCompSinMirarPadres(comp_getHijo(grid, i)), i < 2 ? FALSO : CIERTO);
    }
    // Hiding a row does not change the size: both rows still count.
    EXPECT_EQ(vsttest::dim_preferida(grid), Dim(60 + 4 * s, 20 + 4 * s));
    // The row is hidden already, yet this call must still take its size away. One row is left, 10
    // + 2 * s.
    dispcaja_setVisibleFilaYRedimensiona(grid, 0, FALSO);
    EXPECT_EQ(vsttest::dim_preferida(grid), Dim(60 + 4 * s, 10 + 2 * s));
    // Showing it again brings back both the visibility and the height.
    dispcaja_setVisibleFilaYRedimensiona(grid, 0, CIERTO);
    EXPECT_EQ(comp_esVisibleCompSinMirarPadres(comp_getHijo(grid, 0)), CIERTO);
    EXPECT_EQ(vsttest::dim_preferida(grid), Dim(60 + 4 * s, 20 + 4 * s));
    comp_destruye(&grid);
}

TEST_F(DispCajaTest, SettingsChangeTheNextSizeQuery)
{
    Componente_t *caja = caja_vertical({{40, 10}, {40, 10}});
    // The size is asked before the first change and after each one, so a stored size that a
    // setting failed to discard would be returned again and fail.
    EXPECT_EQ(vsttest::dim_preferida(caja), Dim(40 + 2 * s, 20 + 4 * s));
    dispcaja_setMargenEntreCeldas(caja, 6);
    EXPECT_EQ(vsttest::dim_preferida(caja), Dim(40 + 2 * s, 26 + 4 * s));
    dispcaja_setSeparacionFila(caja, 0, SEPARACION_NINGUNA, SEPARACION_NINGUNA);
    // The margin of 6 stays. Only the first row loses its two separations, so two of the four
    // remain in the height.
    EXPECT_EQ(vsttest::dim_preferida(caja), Dim(40 + 2 * s, 26 + 2 * s));
    comp_destruye(&caja);
}

TEST_F(DispCajaTest, MisuseIsAnInternalError)
{
    // The largest value is refused as a number of rows or of columns, before any container is
    // involved.
    EXPECT_ERROR_INTERNO(dispcaja_creaGrid(UB_ULONG_MAX, 1), "filas != ULONG_MAX");
    EXPECT_ERROR_INTERNO(dispcaja_creaGridColumnasIguales(1, UB_ULONG_MAX), "columnas != ULONG_MAX");

    Componente_t *caja = caja_vertical({{40, 10}});
    Componente_t *grid = crea_contenedor("g", dispcaja_creaGrid(1, 1));
    Componente_t *lineas = crea_contenedor("l", displine_creaDisposicion());
    Componente_t *suelto = crea_hoja("suelto", 10, 10);
    // The box has one row and one column and the grid a single cell, so index 1 is already outside
    // in both. The cases run in order on the same components.
    struct Caso {
        std::string nombre;
        std::function<void()> llamada;
        std::string texto;
    } casos[] = {
        {"kind of another layout", [&] { dispcaja_compruebaTipo(lineas); }, "comp->dispMgr->tipo == DISP_CAJA"},
        {"no component", [&] { dispcaja_compruebaTipo(nullptr); }, "(comp) != NULL"},
        {"no layout", [&] { dispcaja_setMargenEntreCeldas(suelto, 1); }, "(comp->dispMgr) != NULL"},
        {"column that does not exist", [&] { dispcaja_setSeparacionColumna(caja, 1, 1, 1); }, "(sep) != NULL"},
        {"row that does not exist", [&] { dispcaja_setSeparacionFila(caja, 1, 1, 1); }, "(sep) != NULL"},
        {"unknown separation kind", [&] { dispcaja_setSeparacionFila(caja, 0, 4, 1); }, ""},
        {"fixed twice",
         [&] {
             // The first call is valid and fixes the column; the second is the one that must fail.
             // The column stays fixed for the cases after it, which do not depend on that.
             dispcaja_setSeparacionTamanoFijo(caja, 0);
             dispcaja_setSeparacionTamanoFijo(caja, 0);
         },
         "sep->tamano_fijo == FALSO"},
        {"grid row outside", [&] { dispcaja_setEnGrid(grid, 1, 0, suelto); }, "fila < numFilas"},
        {"grid column outside", [&] { dispcaja_setEnGrid(grid, 0, 1, suelto); }, "columna < numColumnas"},
        {"vertical box column outside", [&] { dispcaja_setEnGrid(caja, 0, 1, suelto); }, "columna < numColumnas"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EXPECT_ERROR_INTERNO(caso.llamada(), caso.texto.c_str());
    }
    // None of the refused calls may have attached the leaf, so it has no parent and is destroyed
    // on its own.
    EXPECT_EQ(comp_getPadre(suelto), nullptr);
    comp_destruye(&suelto);
    comp_destruye(&lineas);
    comp_destruye(&grid);
    comp_destruye(&caja);
}

} // namespace
