// Border layout: sizes in both modes with the margin rules, placement
// rectangles, positions and menu indices, and the splitter drag.
#include "disp_prueba.h"

#include <vestrol/dispbord.h>
#include <vestrol/panel.h>
#include <vestrol/pnlmovil.h>
#include <vestrol/pnpaleta.h>
#include <headless/headless_inyecta.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using vsttest::Dim;
using vsttest::Rect;

// Child indices of the positions and bars.
enum { ARRIBA = 0, IZQUIERDA = 1, CENTRO = 2, DERECHA = 3, ABAJO = 4 };

// One child of a border container: the index it is placed at, then the preferred and minimum sizes
// it reports.
struct Hijo {
    ubulong indice;
    ubulong prefAncho, prefAlto, minAncho, minAlto;
};

// Tests either build a bare container in comp_ through contenedor() or a panel in panel_, and the
// teardown releases whichever was left. Both helpers overwrite their pointer, so a loop over cases
// has to destroy the previous one before it builds the next.
class DispBordeTest : public VstTestToolkit {
protected:
    // The components go first and the toolkit fixture last, because destroying them still needs
    // the toolkit.
    void TearDown() override
    {
        comp_destruye(&comp_);
        destruye_panel();
        VstTestToolkit::TearDown();
    }

    // Can be called with no panel, and again after a panel is gone. The panel is destroyed through
    // its component, closed first if it was created. The local pointer is the one handed to
    // comp_destruye, so panel_ must be cleared by hand or the next call would use a dead panel.
    void destruye_panel()
    {
        if (panel_ == nullptr)
            return;
        Componente_t *comp = panel_getComp(panel_);
        if (comp->creado == CIERTO)
            comp_cerrar(comp);
        comp_destruye(&comp);
        panel_ = nullptr;
    }

    // Builds the container and remembers it in comp_ for the teardown. Children are put at their
    // own index and not appended, so a list with only indices 1 and 6 leaves the places between
    // them empty.
    Componente_t *contenedor(const std::vector<Hijo> &hijos, unsigned short margen = 0)
    {
        comp_ = vsttest::crea_contenedor("borde", dispborde_creaDisposicionEnBordes());
        dispborde_setMargenEntreCeldas(comp_, margen);
        for (const Hijo &h : hijos) {
            std::string id = "h" + std::to_string(h.indice);
            comp_setHijo(comp_, vsttest::crea_anidado(id.c_str(), h.prefAncho, h.prefAlto, h.minAncho, h.minAlto),
                         h.indice);
        }
        return comp_;
    }

    Componente_t *comp_ = nullptr;
    Panel_t *panel_ = nullptr;
};

TEST_F(DispBordeTest, SizesFollowTheCellsAndTheMarginRules)
{
    // Along a row the widths add up with a margin between neighbours, and the tallest child gives
    // the height. Left, centre and right at margin 3 prefer 30 + 100 + 20 + 2 * 3 = 156 by 60. In
    // the minimum only the centre shrinks along that axis, while the sides keep their preferred
    // width: 30 + 60 + 20 + 6 = 116. Without a centre one margin is left: 30 + 20 + 3 = 53.
    struct Caso {
        const char *nombre;
        std::vector<Hijo> hijos;
        unsigned short margen;
        // The column works the same way: 10 + 50 + 15 + 2 * 2 = 79 preferred, 10 + 25 + 15 + 4 =
        // 54 minimum. Bars add only their thickness to the centre: 100 + 4 + 6 = 110 wide and 50 +
        // 4 + 3 = 57 high.
        Dim preferida, minima;
    } casos[] = {
        {"empty", {}, 3, {0, 0}, {0, 0}},
        {"centre only", {{CENTRO, 100, 50, 60, 25}}, 3, {100, 50}, {60, 25}},
        {"left centre right",
         {{IZQUIERDA, 30, 40, 10, 20}, {CENTRO, 100, 50, 60, 25}, {DERECHA, 20, 60, 5, 30}},
         3,
         {156, 60},
         {116, 30}},
        {"left and right without centre", {{IZQUIERDA, 30, 40, 10, 20}, {DERECHA, 20, 60, 5, 30}}, 3, {53, 60}, {53, 30}},
        {"top centre bottom",
         {{ARRIBA, 200, 10, 50, 5}, {CENTRO, 100, 50, 60, 25}, {ABAJO, 80, 15, 40, 8}},
         2,
         {200, 79},
         {60, 54}},
        {"top and bottom without centre", {{ARRIBA, 200, 10, 50, 5}, {ABAJO, 80, 15, 40, 8}}, 2, {200, 27}, {50, 27}},
        // The widths of the bars at 5 and 8 and the heights of those at 6 and 7 do not count.
        {"bars",
         {{CENTRO, 100, 50, 60, 25}, {5, 900, 4, 900, 4}, {6, 4, 900, 4, 900}, {7, 6, 900, 6, 900}, {8, 900, 3, 900, 3}},
         0,
         {110, 57},
         {70, 32}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Componente_t *comp = contenedor(caso.hijos, caso.margen);
        EXPECT_EQ(vsttest::dim_preferida(comp), caso.preferida);
        EXPECT_EQ(vsttest::dim_minima(comp), caso.minima);
        // Destroyed here because the next contenedor() overwrites comp_.
        comp_destruye(&comp_);
    }
}

TEST_F(DispBordeTest, PlacementTakesStripsOffTheFreeRectangleInOrder)
{
    // Listed in the order the strips are cut. In 200 x 100 the top takes 10 and the bottom 15,
    // which leaves 75 in height. The right child then takes 20 at x 180 and the left one 30, so
    // the centre gets 200 - 20 - 30 = 150 by 75.
    const std::vector<Hijo> cinco = {{ARRIBA, 50, 10, 10, 10},
                                     {ABAJO, 50, 15, 10, 15},
                                     {DERECHA, 20, 30, 20, 10},
                                     {IZQUIERDA, 30, 30, 30, 10},
                                     {CENTRO, 40, 30, 10, 10}};
    struct Caso {
        const char *nombre;
        std::vector<Hijo> hijos;
        // The margin is taken from the centre alone, on the sides where it has a neighbour: with 3
        // the centre goes from {30, 10, 150, 75} to {33, 13, 144, 69}, and the strips do not move.
        // A centre without neighbours keeps the whole 90 x 60.
        unsigned short margen;
        ubulong ancho, alto;
        // Compared by position in the list with the child found at that entry's index, so a case
        // must keep both lists in step.
        std::vector<Rect> esperados; // in the order of `hijos`
    } casos[] = {
        {"five", cinco, 0, 200, 100,
         {{0, 0, 200, 10}, {0, 85, 200, 15}, {180, 10, 20, 75}, {0, 10, 30, 75}, {30, 10, 150, 75}}},
        {"five with margin 3", cinco, 3, 200, 100,
         {{0, 0, 200, 10}, {0, 85, 200, 15}, {180, 10, 20, 75}, {0, 10, 30, 75}, {33, 13, 144, 69}}},
        {"centre only with margin", {{CENTRO, 40, 30, 10, 10}}, 3, 90, 60, {{0, 0, 90, 60}}},
        // The top child keeps its full height; the free rectangle is used up,
        // so the others are given an empty rectangle.
        {"top taller than the container",
         {{ARRIBA, 50, 80, 10, 80}, {IZQUIERDA, 30, 30, 30, 10}, {CENTRO, 40, 30, 10, 10}},
         0, 100, 50,
         {{0, 0, 100, 80}, {0, 80, 0, 0}, {0, 80, 0, 0}}},
        {"bar without a centre", {{IZQUIERDA, 30, 30, 30, 10}, {6, 4, 30, 4, 10}}, 0, 100, 50,
         {{0, 0, 30, 50}, {30, 0, 0, 0}}},
        {"no width", cinco, 0, 0, 100,
         {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Componente_t *comp = contenedor(caso.hijos, caso.margen);
        // A first pass at a roomy size: no child may keep its rectangle after a shrink.
        comp_setLimites(comp, 0, 0, 1000, 1000, CIERTO);
        comp_setLimites(comp, 0, 0, caso.ancho, caso.alto, CIERTO);
        for (size_t i = 0; i < caso.hijos.size(); i++) {
            SCOPED_TRACE(caso.hijos[i].indice);
            EXPECT_EQ(vsttest::rect(comp_getHijo(comp, caso.hijos[i].indice)), caso.esperados[i]);
        }
        comp_destruye(&comp_);
    }
}

// The sizes asked for, 60 x 10, are below the minimum. That is 30 for the left child plus 50 for
// the centre, by the larger minimum height, 40. The children are therefore placed in 80 x 40 and
// reach beyond the container.
TEST_F(DispBordeTest, ContainerThatKeepsReLayoutToItselfIsLaidOutAtItsMinimum)
{
    Componente_t *comp = contenedor({{IZQUIERDA, 30, 30, 30, 40}, {CENTRO, 40, 30, 50, 20}});
    comp_setPropagaRedisposicion(comp, FALSO);
    comp_setLimites(comp, 0, 0, 60, 10, CIERTO);
    EXPECT_EQ(vsttest::rect(comp_getHijo(comp, IZQUIERDA)), (Rect{0, 0, 30, 40}));
    EXPECT_EQ(vsttest::rect(comp_getHijo(comp, CENTRO)), (Rect{30, 0, 50, 40}));
}

// The position constants are not the child indices. The table ties the two together, and the loop
// checks both directions: a child set by position is found at the index, and the position finds it
// again.
TEST_F(DispBordeTest, PositionsNameTheirChildIndices)
{
    struct Caso {
        ubulong posicion, indice;
    } casos[] = {{BORDE_CENTRO, 2}, {BORDE_ARRIBA, 0}, {BORDE_ABAJO, 4}, {BORDE_DERECHA, 3}, {BORDE_IZQUIERDA, 1}};
    Componente_t *comp = contenedor({});
    DispMgr_t *mgr = comp->dispMgr;
    // Asked with no children and again once the five places are filled: the answer turns from
    // FALSO to CIERTO.
    EXPECT_EQ(dispmgr_esRedimensionable(mgr, comp), FALSO);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.posicion);
        // An empty place answers null and is no error.
        EXPECT_EQ(dispborde_getEnBorde(comp, caso.posicion), nullptr);
        Componente_t *hijo = vsttest::crea_hoja("h", 10, 10);
        dispborde_setEnBorde(comp, hijo, caso.posicion);
        EXPECT_EQ(comp_getHijo(comp, caso.indice), hijo);
        EXPECT_EQ(dispborde_getEnBorde(comp, caso.posicion), hijo);
    }
    EXPECT_EQ(dispmgr_esRedimensionable(mgr, comp), CIERTO);
    EXPECT_ERROR_INTERNO(dispborde_getEnBorde(comp, 5), "");
    EXPECT_ERROR_INTERNO(dispborde_setEnBorde(comp, nullptr, 5), "");

    // Two different refusals: this panel has no layout manager, while the nested container below
    // has one of another kind.
    Componente_t *sinDisp = vsttest::crea_componente(IT_PANEL, "sin");
    EXPECT_ERROR_INTERNO(dispborde_getEnBorde(sinDisp, BORDE_CENTRO), "comp_padre->dispMgr != NULL");
    comp_destruye(&sinDisp);
    Componente_t *otro = vsttest::crea_anidado("otro", 1, 1, 1, 1);
    EXPECT_ERROR_INTERNO(dispborde_getEnBorde(otro, BORDE_CENTRO), "comp_padre->dispMgr->tipo == DISP_BORDE");
    comp_destruye(&otro);
}

// A menu at index 9 counts neither in the size nor in the placement: the preferred size stays the
// centre's 40 x 30, the centre fills the 100 x 80, and the menu keeps an empty rectangle.
TEST_F(DispBordeTest, MenusStandFromIndexNineAndMoveNothing)
{
    Componente_t *comp = contenedor({{CENTRO, 40, 30, 10, 10}});
    Componente_t *menu = vsttest::crea_componente(IT_MENU, "menu");
    comp_setHijo(comp, menu, 9);
    EXPECT_EQ(vsttest::dim_preferida(comp), (Dim{40, 30}));
    comp_setLimites(comp, 0, 0, 100, 80, CIERTO);
    EXPECT_EQ(vsttest::rect(comp_getHijo(comp, CENTRO)), (Rect{0, 0, 100, 80}));
    EXPECT_EQ(vsttest::rect(menu), (Rect{0, 0, 0, 0}));

    // The index limit works both ways: a menu may not stand below index 9, and an ordinary control
    // may not stand at 9 or beyond.
    EXPECT_ERROR_INTERNO(comp_setHijo(comp, vsttest::crea_componente(IT_MENU, "bajo"), 3),
                         "comp_getIndiceHijo(comp_padre, comp) >= pos_it_menu");
    EXPECT_ERROR_INTERNO(comp_setHijo(comp, vsttest::crea_hoja("alto", 1, 1), 10),
                         "comp_getIndiceHijo(comp_padre, comp) < pos_it_menu");
    Componente_t *barra = vsttest::crea_hoja("b", 1, 1);
    EXPECT_ERROR_INTERNO(dispborde_anadePanelMovil(comp, barra, CIERTO, 0, UB_ULONG_MAX, 5), "");
    // The refused bar was not attached to the container, so the test still owns it and destroys it
    // itself.
    EXPECT_EQ(comp_getPadre(barra), nullptr);
    comp_destruye(&barra);
}

TEST_F(DispBordeTest, BarThicknessComesFromTheLibraryBarsMarginsElseFromItsSize)
{
    // A bar that is not a library-made panel is as thick as the smaller side of its current size.
    Componente_t *comp = contenedor({{CENTRO, 100, 50, 10, 10}});
    Componente_t *barra = vsttest::crea_hoja("barra", 1, 1);
    // The bar is sized before it is added, since its thickness is read from that size: the smaller
    // of 7 and 9 is 7. Once placed it measures 7 x 50, and the smaller side is still 7. The centre
    // is left with 100 - 7 = 93.
    comp_setLimites(barra, 0, 0, 7, 9, FALSO);
    dispborde_anadePanelMovil(comp, barra, CIERTO, PNLMOVIL_ESTILO_LISO, UB_ULONG_MAX, BORDE_LADO_IZQUIERDA);
    comp_setLimites(comp, 0, 0, 100, 50, CIERTO);
    EXPECT_EQ(vsttest::rect(barra), (Rect{0, 0, 7, 50}));
    EXPECT_EQ(vsttest::rect(comp_getHijo(comp, CENTRO)), (Rect{7, 0, 93, 50}));
}

// A panel with a border layout, a left, a centre and a right child, a top
// and a bottom child, and library-made bars on the given sides.
class DispBordeArrastreTest : public DispBordeTest {
protected:
    // Lays the panel out at 300 x 200. The top and bottom strips of 20 leave a row 160 high, and
    // the sides of 50 and 40 leave the centre 210 wide, before the bars are taken off. minCentro
    // is the centre's minimum width, which limits how far a side bar can be dragged. A panel from
    // an earlier call must be destroyed first, because panel_ is overwritten.
    void monta(std::vector<ubulong> lados, ubulong minCentro = 60)
    {
        panel_ = panel_creaConDisposicion("panel", dispborde_creaDisposicionEnBordes());
        Componente_t *comp = panel_getComp(panel_);
        dispborde_setEnBorde(comp, vsttest::crea_anidado("arriba", 50, 20, 10, 10), BORDE_ARRIBA);
        dispborde_setEnBorde(comp, vsttest::crea_anidado("izq", 50, 40, 10, 10), BORDE_IZQUIERDA);
        dispborde_setEnBorde(comp, vsttest::crea_anidado("centro", 100, 40, minCentro, 30), BORDE_CENTRO);
        dispborde_setEnBorde(comp, vsttest::crea_anidado("der", 40, 40, 10, 10), BORDE_DERECHA);
        dispborde_setEnBorde(comp, vsttest::crea_anidado("abajo", 50, 20, 10, 10), BORDE_ABAJO);
        for (ubulong lado : lados)
            panel_anadePanelMovilEnBorde(panel_, lado);
        comp_abrir(comp);
        comp_setLimites(comp, 0, 0, 300, 200, CIERTO);
        grosor_ = pnpaleta_tamano(0);
    }

    // Takes a child index, not a position constant: 0 to 4 for the children and 5 to 8 for the
    // bars.
    Componente_t *hijo(ubulong indice) { return comp_getHijo(panel_getComp(panel_), indice); }

    // Press at the bar's middle, drag and release `delta` pixels further along its moving axis.
    void arrastra(Componente_t *barra, UBBOOL vertical, ublong delta)
    {
        // Pointer positions are relative to the bar, and T / 2 of its thickness enters the
        // expected figures where a drag is stopped by a limit.
        ublong x = (ublong)(barra->ancho / 2), y = (ublong)(barra->alto / 2);
        ublong dx = vertical == CIERTO ? 0 : delta, dy = vertical == CIERTO ? delta : 0;
        headless_inyecta_raton(barra, 1, 1, x, y, 0, 0, nullptr);
        // Two moves, at half the distance and at the whole of it. For a delta of 20 the pointer is
        // at +10 and then at +20, and the outcome must be 20, not the 30 that adding up both
        // offsets would give.
        headless_inyecta_raton(barra, 5, 1, x + dx / 2, y + dy / 2, 0, 0, nullptr);
        headless_inyecta_raton(barra, 5, 1, x + dx, y + dy, 0, 0, nullptr);
        headless_inyecta_raton(barra, 2, 1, x + dx, y + dy, 0, 0, nullptr);
    }

    // Thickness of a library-made bar, valid once monta() has run. It is signed so that expected
    // positions can be subtracted without wrapping.
    long long grosor_ = 0;
};

TEST_F(DispBordeArrastreTest, BarsStandBetweenTheCentreAndItsSides)
{
    monta({BORDE_LADO_ARRIBA, BORDE_LADO_ABAJO, BORDE_LADO_IZQUIERDA, BORDE_LADO_DERECHA});
    const long long T = grosor_;
    // A thickness of zero would give empty bars, and the rectangles below would prove nothing.
    ASSERT_GT(T, 0);
    // Row between the top (20) and the bottom (20) strips: y 20 to 180; left 50, right 40.
    EXPECT_EQ(vsttest::rect(hijo(5)), (Rect{50, 20, 210, T}));
    EXPECT_EQ(vsttest::rect(hijo(8)), (Rect{50, 180 - T, 210, T}));
    // The bars are not shortened where they meet: the side bars run the full 160 and the other two
    // the full 210, so they overlap at the corners. The right bar starts at 50 + 210 - T = 260 -
    // T.
    EXPECT_EQ(vsttest::rect(hijo(6)), (Rect{50, 20, T, 160}));
    EXPECT_EQ(vsttest::rect(hijo(7)), (Rect{260 - T, 20, T, 160}));
    EXPECT_EQ(vsttest::rect(hijo(CENTRO)), (Rect{50 + T, 20 + T, 210 - 2 * T, 160 - 2 * T}));
}

TEST_F(DispBordeArrastreTest, DragMovesSpaceBetweenNeighboursWithinItsLimits)
{
    // A drag moves pixels from one neighbour to the other: 20 to the right makes the left child 50
    // + 20 = 70 and takes 20 from the centre. For the right and bottom bars a negative delta makes
    // the outer child grow, as in 40 + 30 = 70.
    struct Caso {
        const char *nombre;
        ubulong lado, indiceBarra;
        ublong delta;
        // Expected lengths on the moving axis after the drag.
        ubulong vecino, centro;
        ubulong indiceVecino;
    };
    // Read straight from the library because grosor_ is not set until the first monta(), and the
    // table needs it before that.
    const long long T = pnpaleta_tamano(0);
    // Centre: 300 - 50 - 40 = 210 wide (less the bar) and 160 high; its minimum width 60.
    const Caso casos[] = {
        {"left bar right by 20", BORDE_LADO_IZQUIERDA, 6, 20, 70, (ubulong)(210 - T - 20), IZQUIERDA},
        {"left bar left by 20", BORDE_LADO_IZQUIERDA, 6, -20, 30, (ubulong)(210 - T + 20), IZQUIERDA},
        // Stopped where the centre would fall below its minimum width: the
        // pointer stops at left + centre - 60.
        {"left bar far right", BORDE_LADO_IZQUIERDA, 6, 1000, (ubulong)(50 + 210 - T - 60 - T / 2),
         (ubulong)(60 + T / 2), IZQUIERDA},
        {"right bar left by 30", BORDE_LADO_DERECHA, 7, -30, 70, (ubulong)(210 - T - 30), DERECHA},
        {"top bar down by 15", BORDE_LADO_ARRIBA, 5, 15, 35, (ubulong)(160 - T - 15), ARRIBA},
        {"bottom bar up by 10", BORDE_LADO_ABAJO, 8, -10, 30, (ubulong)(160 - T - 10), ABAJO},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // A new panel for each case, so that drags do not add up. The first time round there is
        // nothing to destroy.
        destruye_panel();
        monta({caso.lado});
        Componente_t *barra = hijo(caso.indiceBarra);
        ASSERT_NE(barra, nullptr);
        // The bars at 5 and 8 lie across the panel and move up and down; those at 6 and 7 move
        // sideways.
        UBBOOL vertical = (caso.indiceBarra == 5 || caso.indiceBarra == 8) ? CIERTO : FALSO;
        // Cleared after the panel is built, so that only captures made by the drag are counted.
        headless_diario_limpia();
        arrastra(barra, vertical, caso.delta);
        Rect vecino = vsttest::rect(hijo(caso.indiceVecino)), centro = vsttest::rect(hijo(CENTRO));
        EXPECT_EQ(vertical == CIERTO ? vecino.alto : vecino.ancho, (long long)caso.vecino);
        EXPECT_EQ(vertical == CIERTO ? centro.alto : centro.ancho, (long long)caso.centro);
        // Captured at the press with the bar's cursor, released at the end.
        std::string cursor = vertical == CIERTO ? "5" : "6";
        // One entry for the capture and one for its release, and the release is the last.
        EXPECT_EQ(headless_diario_cuenta("capturaRaton"), 2u);
        EXPECT_EQ(std::string(headless_diario_ultima("capturaRaton")), "0, " + cursor);
    }
}

TEST_F(DispBordeArrastreTest, LimitsThatCrossHoldThePointerAtTheLowerOne)
{
    // The centre is narrower than its minimum: no room to move right; the
    // user's drag is clamped, never refused.
    monta({BORDE_LADO_IZQUIERDA}, 250);
    const long long T = grosor_;
    arrastra(hijo(6), FALSO, 20);
    EXPECT_EQ(vsttest::rect(hijo(IZQUIERDA)).ancho, std::max(0LL, 10 - T / 2));
}

TEST_F(DispBordeArrastreTest, MoveWithAnotherButtonEndsTheDrag)
{
    monta({BORDE_LADO_IZQUIERDA});
    Componente_t *barra = hijo(6);
    // Taken before the press, because an abandoned drag has to leave the left child exactly as it
    // was.
    Rect antes = vsttest::rect(hijo(IZQUIERDA));
    headless_diario_limpia();
    headless_inyecta_raton(barra, 1, 1, 1, 5, 0, 0, nullptr);
    EXPECT_EQ(std::string(headless_diario_ultima("capturaRaton")), "1, 6");
    headless_inyecta_raton(barra, 5, 1, 10, 5, 0, 0, nullptr);
    headless_inyecta_raton(barra, 5, 3, 20, 5, 0, 0, nullptr);
    // The drag is over: capture released; the release that follows moves nothing.
    EXPECT_EQ(std::string(headless_diario_ultima("capturaRaton")), "0, 6");
    headless_inyecta_raton(barra, 2, 1, 20, 5, 0, 0, nullptr);
    EXPECT_EQ(vsttest::rect(hijo(IZQUIERDA)), antes);
    // Still two: the late release must not let go of the capture a second time.
    EXPECT_EQ(headless_diario_cuenta("capturaRaton"), 2u);
}

} // namespace
