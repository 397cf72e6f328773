// Paths of the Win32 graphics calls: building, reading, flattening, filling
// under both rules, stroking and clipping.
#include "gdi_comun.h"

#include <vector>

namespace {

using vstgdi::Lienzo;
using vstgdi::Objeto;
using Puntos = std::set<std::pair<LONG, LONG>>;

// Records figures between BeginPath and EndPath on a small canvas, then checks either the points
// and types GetPath returns or the pixels left once the path is used. The order matters: a path
// can be read, flattened, filled, stroked or made a clip only after EndPath has closed it. Reading
// leaves it in place, while filling, stroking or clipping uses it up, so a test that needs both
// reads first. The fixture adds nothing to its base, and a fresh canvas per test or per case keeps
// paths and clips from leaking between them.
class GdiTrayectos : public VstTestBase {};

std::vector<BYTE> i_tipos(HDC dc)
{
    // A size of zero asks only for the number of points. Both -1 (no closed path) and 0 (an empty
    // one) end as an empty vector.
    int n = GetPath(dc, NULL, NULL, 0);
    if (n <= 0)
        return {};
    std::vector<POINT> p(static_cast<size_t>(n));
    std::vector<BYTE> t(static_cast<size_t>(n));
    EXPECT_EQ(n, GetPath(dc, p.data(), t.data(), n));
    return t;
}

TEST_F(GdiTrayectos, FiguresRecordTheirPointTypes)
{
    Lienzo l(10, 10);
    ASSERT_TRUE(BeginPath(l.dc()));
    MoveToEx(l.dc(), 1, 1, NULL);
    LineTo(l.dc(), 5, 1);
    LineTo(l.dc(), 5, 5);
    // Adds no point: it sets PT_CLOSEFIGURE on the last one, (5, 5), so this figure counts three
    // points, not four.
    EXPECT_TRUE(CloseFigure(l.dc()));
    MoveToEx(l.dc(), 7, 7, NULL);
    // The curve starts at the current position (7, 7), so these three points with the move make
    // four, and the path has 3 + 4 = 7.
    const POINT curva[] = { { 8, 2 }, { 9, 2 }, { 9, 7 } };
    EXPECT_TRUE(PolyBezierTo(l.dc(), curva, 3));
    // Nothing is read while the path is open.
    EXPECT_EQ(-1, GetPath(l.dc(), NULL, NULL, 0));
    EXPECT_TRUE(EndPath(l.dc()));
    const std::vector<BYTE> esperado = { PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE,
                                         PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO };
    EXPECT_EQ(esperado, i_tipos(l.dc()));
    std::vector<POINT> p(7);
    std::vector<BYTE> t(7);
    // Room for six of the seven points is an error, not a partial read.
    EXPECT_EQ(-1, GetPath(l.dc(), p.data(), t.data(), 6));
    ASSERT_EQ(7, GetPath(l.dc(), p.data(), t.data(), 7));
    EXPECT_EQ(5, p[2].x);
    EXPECT_EQ(9, p[6].x);
    EXPECT_EQ(7, p[6].y);

    // Flattened: only lines remain, the curve ending where it did.
    EXPECT_TRUE(FlattenPath(l.dc()));
    std::vector<BYTE> planos = i_tipos(l.dc());
    // The first figure keeps its three points and the second needs a move and at least one line,
    // so five is the least possible.
    ASSERT_GT(planos.size(), 4u);
    // The close flag shares the byte with the type and has to be masked off before comparing.
    for (BYTE b : planos)
        EXPECT_NE(PT_BEZIERTO, b & ~PT_CLOSEFIGURE);
    // Flattening changes the number of points, so the count is asked again before the buffers are
    // resized.
    int n = GetPath(l.dc(), NULL, NULL, 0);
    p.resize(static_cast<size_t>(n));
    t.resize(static_cast<size_t>(n));
    GetPath(l.dc(), p.data(), t.data(), n);
    EXPECT_EQ(9, p.back().x);
    EXPECT_EQ(7, p.back().y);
    EXPECT_TRUE(AbortPath(l.dc()));
    EXPECT_EQ(-1, GetPath(l.dc(), NULL, NULL, 0));
}

// Ellipses, arcs and pies drawn while a path is open add to it (flattened,
// the figure stays inside its box: closed for ellipses and pies, open for
// arcs) and draw nothing yet.
TEST_F(GdiTrayectos, CurvedFiguresAddToAnOpenPath)
{
    struct Caso {
        const char *nombre;
        void (*dibuja)(HDC);
        // Whether the last point carries PT_CLOSEFIGURE. The arc and the pie run counterclockwise,
        // the default direction, from (18, 9) to (2, 9), the upper half of the ellipse; the pie
        // also joins its ends to the centre (10, 9).
        bool cerrada;
    } casos[] = {
        { "ellipse", [](HDC dc) { Ellipse(dc, 2, 3, 18, 15); }, true },
        { "arc", [](HDC dc) { Arc(dc, 2, 3, 18, 15, 18, 9, 2, 9); }, false },
        { "pie", [](HDC dc) { Pie(dc, 2, 3, 18, 15, 18, 9, 2, 9); }, true },
    };
    for (const Caso &c : casos)
    {
        Lienzo l(20, 20);
        SelectObject(l.dc(), GetStockObject(BLACK_PEN));
        ASSERT_TRUE(BeginPath(l.dc()));
        c.dibuja(l.dc());
        ASSERT_TRUE(EndPath(l.dc()));
        EXPECT_TRUE(l.distintos().empty()) << c.nombre;
        ASSERT_TRUE(FlattenPath(l.dc()));
        int n = GetPath(l.dc(), NULL, NULL, 0);
        ASSERT_GT(n, 4) << c.nombre;
        std::vector<POINT> p(static_cast<size_t>(n));
        std::vector<BYTE> t(static_cast<size_t>(n));
        ASSERT_EQ(n, GetPath(l.dc(), p.data(), t.data(), n));
        EXPECT_EQ(PT_MOVETO, t.front());
        EXPECT_EQ(c.cerrada, (t.back() & PT_CLOSEFIGURE) != 0) << c.nombre;
        for (const POINT &q : p)
        {
            EXPECT_TRUE(q.x >= 2 && q.x <= 18 && q.y >= 3 && q.y <= 15) << c.nombre << " " << q.x << " " << q.y;
        }
        StrokePath(l.dc());
        EXPECT_FALSE(l.distintos().empty()) << c.nombre;
    }
}

TEST_F(GdiTrayectos, FillPathFollowsTheFillMode)
{
    // The lines cross, so the middle is wound twice: even, hence outside under ALTERNATE, but
    // nonzero, hence inside under WINDING. The tip at (10, 4) is wound once and filled by both.
    const POINT estrella[] = { { 10, 1 }, { 16, 19 }, { 1, 7 }, { 19, 7 }, { 4, 19 } };
    struct Caso {
        int modo;
        bool centro;
    };
    for (const Caso &c : { Caso{ ALTERNATE, false }, Caso{ WINDING, true } })
    {
        Lienzo l(21, 21);
        Objeto<HBRUSH> rojo(CreateSolidBrush(RGB(255, 0, 0)));
        HGDIOBJ anterior = SelectObject(l.dc(), rojo.get());
        SetPolyFillMode(l.dc(), c.modo);
        BeginPath(l.dc());
        // Leaves the star open; FillPath closes it with a line from (4, 19) back to (10, 1).
        Polyline(l.dc(), estrella, 5);
        EndPath(l.dc());
        EXPECT_TRUE(FillPath(l.dc()));
        // The pixel word holds red in its high colour byte, the reverse of a COLORREF, where
        // RGB(255, 0, 0) is 0x0000FF.
        EXPECT_EQ(c.centro, l.palabra(10, 11) == 0xFF0000u) << c.modo;
        EXPECT_EQ(0xFF0000u, l.palabra(10, 4)) << c.modo;
        EXPECT_EQ(0xFFFFFFu, l.palabra(1, 18)) << c.modo;
        // The path is consumed.
        EXPECT_FALSE(FillPath(l.dc()));
        // A brush must not be deleted while selected, so the earlier one goes back before rojo
        // leaves scope.
        SelectObject(l.dc(), anterior);
    }
}

TEST_F(GdiTrayectos, FillPathOfARectangleIsItsInterior)
{
    Lienzo l(10, 10);
    Objeto<HBRUSH> negro(CreateSolidBrush(RGB(0, 0, 0)));
    HGDIOBJ anterior = SelectObject(l.dc(), negro.get());
    const POINT cuadro[] = { { 2, 2 }, { 7, 2 }, { 7, 6 }, { 2, 6 } };
    BeginPath(l.dc());
    Polygon(l.dc(), cuadro, 4);
    EndPath(l.dc());
    FillPath(l.dc());
    Puntos esperado;
    // The right and bottom edges are left out: x runs from 2 to 6 and y from 2 to 5, 20 pixels.
    for (LONG y = 2; y < 6; y++)
        for (LONG x = 2; x < 7; x++)
            esperado.insert({ x, y });
    EXPECT_EQ(esperado, l.distintos());
    SelectObject(l.dc(), anterior);
}

TEST_F(GdiTrayectos, StrokePathDrawsTheLinesWithThePen)
{
    Lienzo l(10, 10);
    BeginPath(l.dc());
    MoveToEx(l.dc(), 1, 4, NULL);
    LineTo(l.dc(), 8, 4);
    // Inside a path nothing is drawn yet.
    EXPECT_TRUE(l.distintos().empty());
    EndPath(l.dc());
    EXPECT_TRUE(StrokePath(l.dc()));
    // Stops at 7 because a line leaves out its end point (8, 4). The mask drops the top byte,
    // which is no part of the colour.
    for (LONG x = 1; x < 8; x++)
        EXPECT_EQ(0u, l.palabra(x, 4) & 0xFFFFFF) << x;
    EXPECT_EQ(0xFFFFFFu, l.palabra(4, 5) & 0xFFFFFF);
}

TEST_F(GdiTrayectos, StrokeAndFillPathOutlinesOverTheFill)
{
    Lienzo l(12, 12);
    Objeto<HBRUSH> rojo(CreateSolidBrush(RGB(255, 0, 0)));
    HGDIOBJ anterior = SelectObject(l.dc(), rojo.get());
    const POINT cuadro[] = { { 2, 2 }, { 9, 2 }, { 9, 9 }, { 2, 9 } };
    BeginPath(l.dc());
    Polygon(l.dc(), cuadro, 4);
    EndPath(l.dc());
    EXPECT_TRUE(StrokeAndFillPath(l.dc()));
    EXPECT_EQ(0u, l.palabra(5, 2) & 0xFFFFFF);
    EXPECT_EQ(0u, l.palabra(2, 5) & 0xFFFFFF);
    // Column 9 lies outside the fill, so only the pen can have blackened it.
    EXPECT_EQ(0u, l.palabra(9, 5) & 0xFFFFFF);
    EXPECT_EQ(0xFF0000u, l.palabra(5, 5));
    EXPECT_EQ(0xFFFFFFu, l.palabra(10, 5) & 0xFFFFFF);
    SelectObject(l.dc(), anterior);
}

TEST_F(GdiTrayectos, SelectClipPathReplacesOrNarrowsTheClip)
{
    struct Caso {
        int modo;
        Puntos esperado;
    };
    Puntos copia, interseccion;
    for (LONG y = 1; y < 5; y++)
        for (LONG x = 1; x < 5; x++)
            copia.insert({ x, y });
    // The earlier clip starts at x = 3 and the square ends before 5, so columns 3 and 4 remain.
    for (LONG y = 1; y < 5; y++)
        for (LONG x = 3; x < 5; x++)
            interseccion.insert({ x, y });
    for (const Caso &c : { Caso{ RGN_COPY, copia }, Caso{ RGN_AND, interseccion } })
    {
        Lienzo l(8, 8);
        // Set before the path so the modes differ: RGN_COPY discards this clip, RGN_AND keeps it.
        IntersectClipRect(l.dc(), 3, 0, 8, 8);
        const POINT cuadro[] = { { 1, 1 }, { 5, 1 }, { 5, 5 }, { 1, 5 } };
        BeginPath(l.dc());
        Polygon(l.dc(), cuadro, 4);
        EndPath(l.dc());
        EXPECT_TRUE(SelectClipPath(l.dc(), c.modo));
        Objeto<HBRUSH> negro(CreateSolidBrush(RGB(0, 0, 0)));
        RECT todo = { 0, 0, 8, 8 };
        // Paints the whole canvas, so the changed pixels are exactly the clip.
        FillRect(l.dc(), &todo, negro.get());
        EXPECT_EQ(c.esperado, l.distintos()) << c.modo;
    }
}

TEST_F(GdiTrayectos, PolyDrawAddsTypedPointsToAPath)
{
    Lienzo l(10, 10);
    const POINT p[] = { { 1, 1 }, { 6, 1 }, { 6, 6 } };
    const BYTE t[] = { PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE };
    BeginPath(l.dc());
    EXPECT_TRUE(PolyDraw(l.dc(), p, t, 3));
    EndPath(l.dc());
    const std::vector<BYTE> esperado(t, t + 3);
    EXPECT_EQ(esperado, i_tipos(l.dc()));
    // A Bézier needs three points.
    const BYTE malos[] = { PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO };
    // Starts a new path, discarding the one just read.
    BeginPath(l.dc());
    EXPECT_FALSE(PolyDraw(l.dc(), p, malos, 3));
    AbortPath(l.dc());
}

} // namespace
