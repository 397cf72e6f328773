// Table layout: children placed in cells and blocks for tables of cases
// (spacing, cell margins, expansion, alignment, narrowing and a window
// smaller than the table), the panel's sizes, margins in tenths, children
// taken out again, and the checks on the panel.
#include "disp_prueba.h"

#include <vestrol/disptabla.h>
#include <vestrol/dispcaja.h>
#include <vestrol/panel.h>
#include "layout/disptabla.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using vsttest::crea_anidado;
using vsttest::crea_hoja;
using vsttest::Dim;
using vsttest::Rect;

// Runs f and returns a thrown ErrorInterno as text: the failed expression, then ": " and the
// message if there is one. A normal return gives "(no error)", so a check that does not fire shows
// up as a plain mismatch. Exceptions of other types pass through.
std::string expresion_de(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ubassert::ErrorInterno &e) {
        return std::string(e.expresion()) + (e.mensaje()[0] != '\0' ? std::string(": ") + e.mensaje() : "");
    }
    return "(no error)";
}

// A child of a case: the block and the sizes (preferred, then minimum).
struct Hijo {
    // First and last cell of the block, both included: {1, 0, 1, 1} covers two columns of row 1,
    // and a single cell repeats its coordinates.
    ubulong f1, c1, f2, c2;
    // Equal pairs make monta build a leaf; when either dimension differs it builds a nested child
    // that can shrink to the minimum.
    ubulong pw, ph, mw, mh;
    ubulong alineacion = DISPTABLA_IZQUIERDA;
    // When false the child keeps its own size: 20 across in a 100-pixel column, centred, starts at
    // (100 - 20) / 2 = 40.
    bool rellena = true;
    long margenX = -1, margenY = -1; // with margins when set
};

// comp_ is the one pointer the fixture destroys through. panel_ and hijos_ point into the same
// tree, so they dangle once comp_ is destroyed.
class DispTablaTest : public VstTestToolkit {
protected:
    void TearDown() override
    {
        // The tree goes before the base class tears down its state. Tests that have already
        // destroyed the panel must leave comp_ null, or it would be released twice here.
        if (comp_ != nullptr)
            comp_destruye(&comp_);
        VstTestToolkit::TearDown();
    }

    // Builds the panel and adds the children but leaves the table open, so that callers can still
    // adjust cells before closing it. It overwrites comp_, so an earlier tree must already have
    // been destroyed.
    Componente_t *monta(DispMgr_t *disp, const std::vector<Hijo> &hijos)
    {
        panel_ = panel_creaConDisposicion("tabla", disp);
        comp_ = panel_getComp(panel_);
        hijos_.clear();
        for (const Hijo &h : hijos) {
            Componente_t *c = h.pw == h.mw && h.ph == h.mh
                                  ? crea_hoja("h", (unsigned short)h.pw, (unsigned short)h.ph)
                                  : crea_anidado("h", h.pw, h.ph, h.mw, h.mh);
            UBBOOL rellena = h.rellena ? CIERTO : FALSO;
            // margenX alone selects the call with margins; margenY must then be set too, because
            // its default of -1 would become a huge unsigned value.
            if (h.margenX >= 0)
                disptabla_setEnBloqueConMargen(panel_, c, h.f1, h.c1, h.f2, h.c2, h.alineacion, (ubulong)h.margenX,
                                               (ubulong)h.margenY, rellena);
            else
                disptabla_setEnBloque(panel_, c, h.f1, h.c1, h.f2, h.c2, h.alineacion, rellena);
            hijos_.push_back(c);
        }
        return comp_;
    }

    // Rectangles come in the order the children were added, not in cell order, and the expected
    // lists must follow it.
    std::vector<Rect> rects() const
    {
        std::vector<Rect> r;
        for (Componente_t *h : hijos_)
            r.push_back(vsttest::rect(h));
        return r;
    }

    Panel_t *panel_ = nullptr;
    Componente_t *comp_ = nullptr;
    std::vector<Componente_t *> hijos_;
};

// Columns and rows take their largest child: 40 + 50 by 20 + 15 gives 90 by 35. A spanning block
// 100 wide over two columns of 30 lacks 40, so each gains 20. When narrowing, 110 must fit in 80;
// the columns can give up 40 and 20, and lose 20 and 10 of the missing 30, ending at 40 each.
TEST_F(DispTablaTest, ChildrenArePlacedInTheirCells)
{
    struct Caso {
        std::string nombre;
        // A function rather than a manager, so that each case creates its own; the manager is
        // released with the panel.
        std::function<DispMgr_t *()> crea;
        std::vector<Hijo> hijos;
        std::function<void(Panel_t *)> ajusta; // after the children, before closing
        ubulong ancho, alto;
        Dim preferida, minima;
        std::vector<Rect> esperados;
    } casos[] = {
        {"two by two at the preferred sizes", disptabla_crea,
         {{0, 0, 0, 0, 30, 10, 30, 10}, {0, 1, 0, 1, 50, 20, 50, 20}, {1, 0, 1, 0, 40, 15, 40, 15},
          {1, 1, 1, 1, 20, 5, 20, 5}},
         nullptr, 200, 100, {90, 35}, {90, 35},
         {{0, 0, 40, 20}, {40, 0, 50, 20}, {0, 20, 40, 15}, {40, 20, 50, 15}}},
        {"the expanding cell's column and row take the spare room", disptabla_crea,
         {{0, 0, 0, 0, 30, 10, 30, 10}, {0, 1, 0, 1, 50, 20, 50, 20}, {1, 0, 1, 0, 40, 15, 40, 15},
          {1, 1, 1, 1, 20, 5, 20, 5}},
         [](Panel_t *p) { disptabla_setExpansionEnCelda(p, 1, 1, DISPTABLA_EXPANDE_AMBOS); }, 200, 100, {90, 35},
         {90, 35}, {{0, 0, 40, 20}, {40, 0, 160, 20}, {0, 20, 40, 80}, {40, 20, 160, 80}}},
        {"a table made with a margin leaves it between the cells", [] { return disptabla_crea_con_margen(4, 4); },
         {{0, 0, 0, 0, 30, 10, 30, 10}, {0, 1, 0, 1, 30, 10, 30, 10}, {1, 0, 1, 1, 64, 10, 64, 10}},
         nullptr, 200, 100, {64, 24}, {64, 24}, {{0, 0, 30, 10}, {34, 0, 30, 10}, {0, 14, 64, 10}}},
        {"a cell without margins lies against its neighbour", [] { return disptabla_crea_con_margen(4, 4); },
         {{0, 0, 0, 0, 30, 10, 30, 10}, {0, 1, 0, 1, 30, 10, 30, 10}},
         [](Panel_t *p) { disptabla_setCeldaSinMargenes(p, 0, 1); }, 200, 100, {62, 10}, {62, 10},
         {{0, 0, 30, 10}, {32, 0, 30, 10}}},
        {"a child with margins is inset in its cell", disptabla_crea,
         {{0, 0, 0, 0, 30, 10, 30, 10, DISPTABLA_IZQUIERDA, true, 3, 2}, {0, 1, 0, 1, 30, 20, 30, 20}},
         // The margin is also the spacing on the child's side towards its neighbour: 1.5 pixels, cut to 1.
         nullptr, 200, 100, {67, 20}, {67, 20}, {{3, 2, 30, 16}, {37, 0, 30, 20}}},
        {"a block without margins among cells with them", disptabla_crea,
         {{0, 0, 0, 0, 30, 10, 30, 10, DISPTABLA_IZQUIERDA, true, 5, 5}, {1, 0, 1, 1, 20, 10, 20, 10, DISPTABLA_IZQUIERDA, true, 5, 5},
          {0, 1, 0, 1, 10, 10, 10, 10}},
         [](Panel_t *p) { disptabla_setBloqueSinMargenes(p, 1, 0, 1, 1); }, 200, 100, {52, 32}, {52, 32},
         {{5, 5, 30, 10}, {0, 22, 52, 10}, {42, 0, 10, 22}}},
        {"a child that keeps its size sits by its alignment", disptabla_crea,
         {{0, 0, 0, 0, 100, 30, 100, 30},
          {1, 0, 1, 0, 20, 10, 20, 10, DISPTABLA_CENTRO_HORIZONTAL + DISPTABLA_ABAJO, false}},
         nullptr, 200, 100, {100, 40}, {100, 40}, {{0, 0, 100, 30}, {40, 30, 20, 10}}},
        {"a block spanning two columns shares what it lacks", disptabla_crea,
         {{0, 0, 0, 0, 30, 10, 30, 10}, {0, 1, 0, 1, 30, 10, 30, 10}, {1, 0, 1, 1, 100, 10, 100, 10}},
         nullptr, 200, 100, {100, 20}, {100, 20}, {{0, 0, 50, 10}, {50, 0, 50, 10}, {0, 10, 100, 10}}},
        {"between the minimum and the preferred width the columns narrow", disptabla_crea,
         {{0, 0, 0, 0, 60, 10, 20, 10}, {0, 1, 0, 1, 50, 10, 30, 10}},
         nullptr, 80, 10, {110, 10}, {50, 10}, {{0, 0, 40, 10}, {40, 0, 40, 10}}},
        {"a window smaller than the minimum: the table runs past it", disptabla_crea,
         {{0, 0, 0, 0, 60, 30, 20, 20}, {0, 1, 0, 1, 50, 30, 40, 25}},
         nullptr, 30, 10, {110, 30}, {60, 25}, {{0, 0, 20, 25}, {20, 0, 40, 25}}},
        {"a window of no size still places every child", disptabla_crea,
         {{0, 0, 0, 0, 60, 30, 20, 20}, {1, 0, 1, 0, 50, 30, 40, 25}},
         nullptr, 0, 0, {60, 60}, {40, 45}, {{0, 0, 40, 20}, {0, 20, 40, 25}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        monta(c.crea(), c.hijos);
        if (c.ajusta)
            c.ajusta(panel_);
        // This way of closing still rejects two elements in one cell, as MisuseIsAnInternalError
        // checks, so the blocks of a case must not overlap.
        disptabla_cierra_disposicion_sin_comprobar_vacio(panel_);
        EXPECT_EQ(vsttest::dim_preferida(comp_), c.preferida);
        EXPECT_EQ(vsttest::dim_minima(comp_), c.minima);
        comp_setLimites(comp_, 0, 0, c.ancho, c.alto, CIERTO);
        EXPECT_EQ(rects(), c.esperados);
        // A second pass with the same room gives the same geometry.
        comp_setLimites(comp_, 0, 0, c.ancho, c.alto, CIERTO);
        EXPECT_EQ(rects(), c.esperados);
        // Sets comp_ to null, which lets the next monta reuse it and makes TearDown skip it. The
        // checks above are EXPECT, so a failing case still gets here.
        comp_destruye(&comp_);
    }
}

// Dividing each side first gives 3 + 30 + 3 = 36; adding the tenths first would give 70 / 10 = 7
// and a cell of 37.
TEST_F(DispTablaTest, MarginsInTenthsAreDividedSeparately)
{
    monta(disptabla_crea(), {{0, 0, 0, 0, 30, 10, 30, 10}, {0, 1, 0, 1, 30, 10, 30, 10}});
    // 35 tenths on each side: 3 pixels each way, so the cell is 36 wide.
    nousar_tabla_set_margenes_celda(disptabla_nousar_tabla(comp_), 0, 0, 0, 0, 35, 0, NOUSAR_TABLA_MARGEN_HORIZONTAL);
    // The margins were set on the inner table and not through a panel function, so the component
    // is invalidated by hand before closing.
    comp_invalida(comp_);
    disptabla_cierra_disposicion(panel_);
    comp_setLimites(comp_, 0, 0, 100, 10, CIERTO);
    EXPECT_EQ(rects(), (std::vector<Rect>{{3, 0, 30, 10}, {36, 0, 30, 10}}));
}

TEST_F(DispTablaTest, AChildTakenOutLeavesTheTable)
{
    monta(disptabla_crea(), {{0, 0, 0, 0, 30, 10, 30, 10}, {0, 1, 0, 1, 50, 10, 50, 10}, {0, 2, 0, 2, 20, 10, 20, 10}});
    disptabla_cierra_disposicion(panel_);
    Componente_t *medio = hijos_[1];
    // Once unlinked, the child no longer goes with the panel, so the test destroys it itself.
    comp_desenlazaHijo(comp_, medio);
    comp_destruye(&medio);
    // rects() would otherwise read the destroyed child.
    hijos_.erase(hijos_.begin() + 1);
    EXPECT_EQ(vsttest::dim_preferida(comp_), (Dim{50, 10}));
    comp_setLimites(comp_, 0, 0, 100, 10, CIERTO);
    // The third column keeps its place; the emptied one is 0 wide.
    EXPECT_EQ(rects(), (std::vector<Rect>{{0, 0, 30, 10}, {30, 0, 20, 10}}));
}

TEST_F(DispTablaTest, DestroyingThePanelReleasesTheTableNotThroughTheChildren)
{
    // The fixture checks the memory balance: the children are released once,
    // by the panel, and the table with its manager.
    monta(disptabla_crea_con_margen(2, 2), {{0, 0, 0, 0, 10, 10, 10, 10}, {1, 0, 1, 0, 10, 10, 10, 10}});
    disptabla_cierra_disposicion(panel_);
    comp_setLimites(comp_, 0, 0, 50, 50, CIERTO);
    comp_destruye(&comp_);
    // The fixture relies on this null: TearDown and the loops over cases use it to tell that
    // nothing is left to destroy.
    EXPECT_EQ(comp_, nullptr);
}

// The expected strings hold the literal text of the failed checks, with any message after ": ", so
// rewording a check in the layout means changing it here too.
TEST_F(DispTablaTest, MisuseIsAnInternalError)
{
    struct Caso {
        std::string nombre;
        std::function<void()> hace;
        std::string expresion;
    } casos[] = {
        {"no panel", [] { disptabla_cierra_disposicion(nullptr); }, "(panel) != NULL"},
        {"a panel with another layout",
         [this] {
             Panel_t *caja = panel_creaConDisposicion("caja", dispcaja_creaCajaVertical());
             // Stored before the failing call, so that the panel can still be destroyed after the
             // exception leaves the lambda.
             comp_ = panel_getComp(caja);
             disptabla_setExpansionEnCelda(caja, 0, 0, DISPTABLA_EXPANDE_ANCHO);
         },
         "comp->dispMgr->tipo == DISP_TABLA"},
        {"two children in one cell",
         [this] {
             monta(disptabla_crea(), {{0, 0, 0, 0, 10, 10, 10, 10}, {0, 0, 0, 0, 10, 10, 10, 10}});
             disptabla_cierra_disposicion_sin_comprobar_vacio(panel_);
         },
         "i_se_solapan(e, elementos[j]) == false: two elements share a cell"},
        {"an empty cell when closing",
         [this] {
             // Corners (0, 0) and (1, 1) make a table of 2 by 2: the children cover 2 cells out of
             // 4.
             monta(disptabla_crea(), {{0, 0, 0, 0, 10, 10, 10, 10}, {1, 1, 1, 1, 10, 10, 10, 10}});
             disptabla_cierra_disposicion(panel_);
         },
         "area == (uint64_t)numFilas * numColumnas: the table has empty cells"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(expresion_de(c.hace), c.expresion);
        // The case without a panel leaves comp_ null; the others leave a tree that must go before
        // the next case overwrites the pointer.
        if (comp_ != nullptr)
            comp_destruye(&comp_);
    }
}

} // namespace

namespace {

// Panel that the callback below will destroy; null means disarmed, and placing the child then does
// nothing.
Componente_t *g_panel_a_destruir = nullptr;

// Placement callback of the child's manager. It receives just a component and a flag, so the panel
// has to come through the global.
void dispon_y_destruye(Componente_t *, UBBOOL)
{
    if (g_panel_a_destruir != nullptr) {
        Componente_t *panel = g_panel_a_destruir;
        // Disarmed before destroying, so a nested call cannot destroy the panel a second time.
        g_panel_a_destruir = nullptr;
        comp_destruye(&panel);
    }
}

// Reports 10 by 10 in spite of its name; it serves as both size callbacks of the destroying child.
void dim_nula(Componente_t *, ubulong *ancho, ubulong *alto)
{
    *ancho = 10;
    *alto = 10;
}

TEST_F(DispTablaTest, AChildThatDestroysThePanelWhilePlacedStopsThePass)
{
    // The first child placed destroys the panel with the other child.
    monta(disptabla_crea(), {});
    Componente_t *destructor = vsttest::crea_contenedor(
        "destructor", dispmgr_crea(nullptr, nullptr, dim_nula, dim_nula, dispon_y_destruye, nullptr, dispmgr_destruye,
                                   nullptr, DISP_RESERVADO));
    // The destroying child takes column 0 and the leaf column 1, so the leaf is still to be placed
    // when the panel disappears.
    disptabla_setEnCelda(panel_, destructor, 0, 0, DISPTABLA_IZQUIERDA, CIERTO);
    disptabla_setEnCelda(panel_, crea_hoja("otro", 10, 10), 0, 1, DISPTABLA_IZQUIERDA, CIERTO);
    disptabla_cierra_disposicion(panel_);
    // Armed after closing, so that nothing before the pass under test can trigger the destruction.
    g_panel_a_destruir = comp_;
    Componente_t *comp = comp_;
    // The panel dies inside the next call, so the fixture must let go of it first; TearDown would
    // otherwise destroy it again.
    comp_ = nullptr;
    comp_setLimites(comp, 0, 0, 100, 10, CIERTO);
    // Null proves that the callback ran. Nothing else can be checked here: comp and panel_ now
    // point to released objects.
    EXPECT_EQ(g_panel_a_destruir, nullptr);
}

} // namespace
