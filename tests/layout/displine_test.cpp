// Line layout: children at offsets in numbered lines, lines stacked with a
// 3-pixel gap, children centred vertically in their line.
#include "disp_prueba.h"

#include <vestrol/displine.h>

#include <string>
#include <vector>

namespace {

using vsttest::crea_contenedor;
using vsttest::crea_hoja;
using vsttest::Dim;
using vsttest::Rect;

using DispLineTest = VstTestToolkit;

// One child and the arguments it is added with: x is the wished offset in its line, anchoMinimo
// the least width its record reserves, and fila the line number.
struct Elemento {
    unsigned short ancho, alto; // the child's preferred size
    ubulong x, anchoMinimo, fila;
};

TEST_F(DispLineTest, SizesAndPlacesFollowLinesAndOffsets)
{
    struct Caso {
        std::string nombre;
        std::vector<Elemento> elementos; // in order of addition
        Dim tamano;
        // A child lower than its line is centred: 10 high in a line of 20 it stands at 3 + (20 -
        // 10) / 2 = 8. An offset already covered gives way: after a child that ends at 50, offset
        // 10 becomes 50.
        std::vector<Rect> esperado; // per child, in order of addition
    } casos[] = {
        {"two elements on one line", {{40, 20, 0, 0, 0}, {40, 20, 100, 0, 0}}, {140, 26},
         {{0, 3, 40, 20}, {100, 3, 40, 20}}},
        {"the record's width when the child is narrower; the next offset is passed",
         {{30, 20, 0, 50, 0}, {40, 20, 10, 0, 0}}, {90, 26}, {{0, 3, 50, 20}, {50, 3, 40, 20}}},
        {"added out of order, laid out by line and offset",
         {{40, 20, 0, 0, 1}, {40, 20, 50, 0, 0}, {40, 10, 0, 0, 0}}, {90, 49},
         {{0, 26, 40, 20}, {50, 3, 40, 20}, {0, 8, 40, 10}}},
        {"a line without elements still adds its gap", {{40, 20, 0, 0, 0}, {40, 20, 0, 0, 2}}, {40, 52},
         {{0, 3, 40, 20}, {0, 26, 40, 20}}},
        {"a child 14 high in a line 20 high stands 3 below the line's top",
         {{40, 20, 0, 0, 0}, {30, 14, 60, 0, 0}}, {90, 26}, {{0, 3, 40, 20}, {60, 6, 30, 14}}},
        {"equal line and offset keep their order of addition", {{40, 20, 5, 0, 0}, {30, 20, 5, 0, 0}}, {75, 26},
         {{5, 3, 40, 20}, {45, 3, 30, 20}}},
        {"no element", {}, {0, 3}, {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Componente_t *comp = crea_contenedor("l", displine_creaDisposicion());
        std::vector<Componente_t *> hijos;
        for (const Elemento &e : caso.elementos) {
            hijos.push_back(crea_hoja("h", e.ancho, e.alto));
            displine_anadeEnLinea(comp, hijos.back(), e.x, e.anchoMinimo, e.fila);
        }
        EXPECT_EQ(vsttest::dim_preferida(comp), caso.tamano);
        EXPECT_EQ(vsttest::dim_minima(comp), caso.tamano);
        // Far more room than needed: children keep their sizes and places instead of being
        // stretched or spread out.
        comp_setLimites(comp, 0, 0, 500, 500, CIERTO);
        std::vector<Rect> obtenido;
        for (Componente_t *hijo : hijos)
            obtenido.push_back(vsttest::rect(hijo));
        EXPECT_EQ(obtenido, caso.esperado);
        comp_destruye(&comp);
    }
}

// The lines are 20 and 30 high, so both together need 3 + 20 + 3 + 30 + 3 = 59. Without b, the
// second line and its gap go too and 26 remains.
TEST_F(DispLineTest, RemovingAChildRemovesItsRecord)
{
    Componente_t *comp = crea_contenedor("l", displine_creaDisposicion());
    Componente_t *a = crea_hoja("a", 40, 20);
    Componente_t *b = crea_hoja("b", 40, 30);
    displine_anadeEnLinea(comp, a, 0, 0, 0);
    displine_anadeEnLinea(comp, b, 100, 0, 1);
    EXPECT_EQ(vsttest::dim_preferida(comp), Dim(140, 59));
    comp_desenlazaHijo(comp, b);
    comp_destruye(&b);
    EXPECT_EQ(vsttest::dim_preferida(comp), Dim(40, 26));
    comp_setLimites(comp, 0, 0, 100, 100, CIERTO);
    EXPECT_EQ(vsttest::rect(a), (Rect{0, 3, 40, 20}));

    // A child taken out without telling the layout is skipped while it is away.
    comp_desenlazaHijo_sinBorrar(comp, a);
    // The size is asked for only after invalidating, so the answer reflects the change of
    // children. With its one child away, the layout measures like an empty one.
    comp_invalida(comp);
    EXPECT_EQ(vsttest::dim_preferida(comp), Dim(0, 3));
    // The record of a stayed in the layout, so linking the child again brings back its line and
    // offset without another displine_anadeEnLinea.
    comp_setHijo_desenlazado_y_no_borrado(comp, a, 0);
    comp_invalida(comp);
    EXPECT_EQ(vsttest::dim_preferida(comp), Dim(40, 26));
    comp_destruye(&comp);
}

// The kind of layout is checked before the child is linked. The leaf is left without a parent, and
// the test still has to destroy it.
TEST_F(DispLineTest, ReachingTheRecordsChecksTheKind)
{
    Componente_t *otro = vsttest::crea_anidado("x", 1, 1, 1, 1);
    Componente_t *hoja = crea_hoja("h", 10, 10);
    EXPECT_ERROR_INTERNO(displine_anadeEnLinea(otro, hoja, 0, 0, 0), "dispMgr->tipo == DISP_LINE");
    EXPECT_EQ(comp_getPadre(hoja), nullptr);
    comp_destruye(&hoja);
    comp_destruye(&otro);
}

} // namespace
