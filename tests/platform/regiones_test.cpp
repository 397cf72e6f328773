// Regions of the Win32 graphics calls: polygon interiors under both fill
// rules, combinations, clipping by regions and the region fills.
#include "gdi_comun.h"

#include <vector>

namespace {

using vstgdi::Lienzo;
using vstgdi::Objeto;
using Puntos = std::set<std::pair<LONG, LONG>>;

class GdiRegiones : public VstTestBase {};

// The pixels of a w x h grid that the region holds.
Puntos i_miembros(HRGN r, LONG ancho, LONG alto)
{
    Puntos p;
    // The scan goes one pixel beyond the grid on each side, so a region that spills over an edge
    // yields extra members such as (-1, 0) and fails the comparison with the expected set.
    for (LONG y = -1; y <= alto; y++)
        for (LONG x = -1; x <= ancho; x++)
            if (PtInRegion(r, x, y))
                p.insert({ x, y });
    return p;
}

// Compares the low 24 bits only, so the top byte of a pixel does not matter, but palabra itself
// must have a zero top byte or no pixel can match.
Puntos i_con_palabra(const Lienzo &l, LONG ancho, LONG alto, uint32_t palabra)
{
    Puntos p;
    for (LONG y = 0; y < alto; y++)
        for (LONG x = 0; x < ancho; x++)
            if ((l.palabra(x, y) & 0x00FFFFFF) == palabra)
                p.insert({ x, y });
    return p;
}

// Half-open like a GDI rectangle: (2, 1, 6, 4) gives x from 2 to 5 and y from 1 to 3, 12 pixels.
// It is empty when right <= left or bottom <= top.
Puntos i_rect(LONG left, LONG top, LONG right, LONG bottom)
{
    Puntos p;
    for (LONG y = top; y < bottom; y++)
        for (LONG x = left; x < right; x++)
            p.insert({ x, y });
    return p;
}

// A five-pointed star drawn in one stroke: its pentagon in the middle is
// crossed twice.
const POINT k_ESTRELLA[] = { { 10, 1 }, { 16, 19 }, { 1, 7 }, { 19, 7 }, { 4, 19 } };

TEST_F(GdiRegiones, PolygonInteriorsFollowTheScanRule)
{
    struct Caso {
        const char *nombre;
        std::vector<POINT> puntos;
        int modo;
        Puntos esperado;
    };
    const Caso casos[] = {
        // Left and top edges in, right and bottom ones out: a rectangle's polygon is its region.
        { "rectangle", { { 2, 1 }, { 6, 1 }, { 6, 4 }, { 2, 4 } }, ALTERNATE, i_rect(2, 1, 6, 4) },
        { "rectangle winding", { { 2, 1 }, { 6, 1 }, { 6, 4 }, { 2, 4 } }, WINDING, i_rect(2, 1, 6, 4) },
        // A right triangle: row y holds x from 0 while x < 4 - y.
        { "triangle",
          { { 0, 0 }, { 4, 0 }, { 0, 4 } },
          ALTERNATE,
          { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, { 0, 1 }, { 1, 1 }, { 2, 1 }, { 0, 2 }, { 1, 2 }, { 0, 3 } } },
        { "flat", { { 1, 1 }, { 5, 1 }, { 3, 1 } }, ALTERNATE, {} },
    };
    for (const Caso &c : casos)
    {
        Objeto<HRGN> r(CreatePolygonRgn(c.puntos.data(), static_cast<int>(c.puntos.size()), c.modo));
        // A polygon without area must still give a region, one with no members: the "flat" case
        // expects a handle and an empty set.
        ASSERT_NE(nullptr, r.get()) << c.nombre;
        EXPECT_EQ(c.esperado, i_miembros(r.get(), 8, 8)) << c.nombre;
    }
}

TEST_F(GdiRegiones, AlternateLeavesTheHoleOfAStarAndWindingFillsIt)
{
    Objeto<HRGN> alterna(CreatePolygonRgn(k_ESTRELLA, 5, ALTERNATE));
    Objeto<HRGN> envolvente(CreatePolygonRgn(k_ESTRELLA, 5, WINDING));
    // A ray to the right of (10, 11) meets two edges, at x = 13.3 and x = 14, both running
    // downwards. Two is even, so ALTERNATE leaves the pixel out; the winding number is 2, not
    // zero, so WINDING takes it in.
    EXPECT_FALSE(PtInRegion(alterna.get(), 10, 11));
    EXPECT_TRUE(PtInRegion(envolvente.get(), 10, 11));
    // The points of the star are in under both rules.
    for (HRGN r : { alterna.get(), envolvente.get() })
    {
        // At y = 4 the top point spans x from 9 to 11. The last pixel, (1, 18), is inside the
        // star's bounding box but outside the star, so filling the box would fail.
        EXPECT_TRUE(PtInRegion(r, 10, 4));
        EXPECT_TRUE(PtInRegion(r, 4, 8));
        EXPECT_FALSE(PtInRegion(r, 1, 18));
    }
}

TEST_F(GdiRegiones, CombinationsOfTwoOverlappingRectangles)
{
    struct Caso {
        int modo;
        int tipo;
        Puntos esperado;
    };
    // Each square has 16 pixels and they share 4, so the union has 28, the XOR 24 and the
    // difference 12.
    Puntos a = i_rect(0, 0, 4, 4), b = i_rect(2, 2, 6, 6), comun = i_rect(2, 2, 4, 4);
    Puntos union_ = a, xor_, diff;
    union_.insert(b.begin(), b.end());
    for (auto p : union_)
        if (!comun.count(p))
            xor_.insert(p);
    for (auto p : a)
        if (!comun.count(p))
            diff.insert(p);
    const Caso casos[] = {
        { RGN_AND, SIMPLEREGION, comun },
        { RGN_OR, COMPLEXREGION, union_ },
        { RGN_XOR, COMPLEXREGION, xor_ },
        { RGN_DIFF, COMPLEXREGION, diff },
        { RGN_COPY, SIMPLEREGION, a },
    };
    for (const Caso &c : casos)
    {
        // CombineRgn writes into a region that already exists, so d starts as an empty rectangle.
        // Its return value tells the shape of the result: one rectangle is SIMPLEREGION, the L
        // left by RGN_DIFF is COMPLEXREGION.
        Objeto<HRGN> ra(CreateRectRgn(0, 0, 4, 4)), rb(CreateRectRgn(2, 2, 6, 6)), d(CreateRectRgn(0, 0, 0, 0));
        EXPECT_EQ(c.tipo, CombineRgn(d.get(), ra.get(), rb.get(), c.modo)) << c.modo;
        EXPECT_EQ(c.esperado, i_miembros(d.get(), 8, 8)) << c.modo;
    }
    Objeto<HRGN> ra(CreateRectRgn(0, 0, 4, 4)), rb(CreateRectRgn(5, 5, 6, 6)), d(CreateRectRgn(0, 0, 0, 0));
    // An empty intersection is a success reported as NULLREGION, distinct from ERROR.
    EXPECT_EQ(NULLREGION, CombineRgn(d.get(), ra.get(), rb.get(), RGN_AND));
    RECT caja;
    EXPECT_EQ(NULLREGION, GetRgnBox(d.get(), &caja));
}

TEST_F(GdiRegiones, ClipRegionLimitsFillsToItsPixels)
{
    Lienzo l(10, 10);
    Objeto<HRGN> a(CreateRectRgn(1, 1, 4, 8)), b(CreateRectRgn(1, 5, 9, 8)), ele(CreateRectRgn(0, 0, 0, 0));
    CombineRgn(ele.get(), a.get(), b.get(), RGN_OR);
    Objeto<HRGN> leida(CreateRectRgn(0, 0, 0, 0));
    // GetClipRgn gives 0 while the context has no clip region and 1 once it has copied one into
    // the existing region leida.
    EXPECT_EQ(0, GetClipRgn(l.dc(), leida.get()));
    EXPECT_EQ(COMPLEXREGION, SelectClipRgn(l.dc(), ele.get()));
    EXPECT_EQ(1, GetClipRgn(l.dc(), leida.get()));
    Objeto<HBRUSH> negro(CreateSolidBrush(RGB(0, 0, 0)));
    RECT todo = { 0, 0, 10, 10 };
    FillRect(l.dc(), &todo, negro.get());
    Puntos esperado = i_rect(1, 1, 4, 8), abajo = i_rect(1, 5, 9, 8);
    esperado.insert(abajo.begin(), abajo.end());
    EXPECT_EQ(esperado, l.distintos());
    EXPECT_EQ(esperado, i_miembros(leida.get(), 10, 10));

    // Narrowed by a rectangle, then removed.
    Objeto<HRGN> franja(CreateRectRgn(0, 6, 10, 7));
    // Row 6 crosses only the foot of the L, x from 1 to 8, so the narrowed clip is a single
    // rectangle.
    EXPECT_EQ(SIMPLEREGION, ExtSelectClipRgn(l.dc(), franja.get(), RGN_AND));
    Objeto<HBRUSH> rojo(CreateSolidBrush(RGB(255, 0, 0)));
    FillRect(l.dc(), &todo, rojo.get());
    // The rest of the L is still black from the first fill, so the red pixels are picked by
    // colour. In a pixel word red is the high one of the three bytes, the reverse of a COLORREF.
    EXPECT_EQ(i_rect(1, 6, 9, 7), i_con_palabra(l, 10, 10, 0x00FF0000u));
    SelectClipRgn(l.dc(), NULL);
    EXPECT_EQ(0, GetClipRgn(l.dc(), leida.get()));
}

TEST_F(GdiRegiones, EveryDrawingCallHonoursAClipOfSeveralRectangles)
{
    // Two squares touching at a corner: (1, 1)-(4, 4) and (4, 4)-(8, 8).
    struct Caso {
        const char *nombre;
        // A plain function pointer, so the lambdas cannot capture; the source context comes as an
        // argument and only the blit uses it.
        void (*dibuja)(HDC dc, HDC origen);
    };
    const Caso casos[] = {
        { "lines",
          [](HDC dc, HDC) {
              for (int y = 0; y < 10; y++)
              {
                  // LineTo leaves out its end point, so x = 10 covers pixels 0 to 9.
                  MoveToEx(dc, 0, y, NULL);
                  LineTo(dc, 10, y);
              }
          } },
        { "blit", [](HDC dc, HDC origen) { BitBlt(dc, 0, 0, 10, 10, origen, 0, 0, SRCCOPY); } },
        { "polygon",
          [](HDC dc, HDC) {
              const POINT p[] = { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
              // With the default white brush the interior would stay white and the outline falls
              // outside the clip, so nothing would show.
              SelectObject(dc, GetStockObject(BLACK_BRUSH));
              Polygon(dc, p, 4);
              SelectObject(dc, GetStockObject(WHITE_BRUSH));
          } },
    };
    Lienzo negro(10, 10, 0x000000);
    for (const Caso &c : casos)
    {
        Lienzo l(10, 10);
        Objeto<HRGN> a(CreateRectRgn(1, 1, 4, 4)), b(CreateRectRgn(4, 4, 8, 8));
        CombineRgn(a.get(), a.get(), b.get(), RGN_OR);
        EXPECT_EQ(COMPLEXREGION, SelectClipRgn(l.dc(), a.get()));
        RECT caja;
        // The box is (1, 1)-(8, 8), yet (5, 2) lies in it and in neither square: a call that
        // clipped to the box alone would fail the pixel comparison.
        EXPECT_EQ(COMPLEXREGION, GetClipBox(l.dc(), &caja));
        EXPECT_EQ(1, caja.left);
        EXPECT_EQ(8, caja.bottom);
        c.dibuja(l.dc(), negro.dc());
        Puntos esperado = i_rect(1, 1, 4, 4), otro = i_rect(4, 4, 8, 8);
        esperado.insert(otro.begin(), otro.end());
        EXPECT_EQ(esperado, l.distintos()) << c.nombre;
    }
}

TEST_F(GdiRegiones, FrameRgnPaintsTheBorderOfTheGivenThickness)
{
    struct Caso {
        int w, h;
        Puntos esperado;
    };
    // Expected frame of the 8 x 6 rectangle: w is the thickness of the left and right sides, h
    // that of the top and bottom. With h = 3 the two bands meet, 3 + 3 = 6 rows, and the whole
    // rectangle is painted.
    auto anillo = [](int w, int h) {
        Puntos p;
        for (auto q : i_rect(2, 2, 10, 8))
            if (q.first < 2 + w || q.first >= 10 - w || q.second < 2 + h || q.second >= 8 - h)
                p.insert(q);
        return p;
    };
    const Caso casos[] = { { 1, 1, anillo(1, 1) }, { 2, 1, anillo(2, 1) }, { 1, 3, anillo(1, 3) } };
    for (const Caso &c : casos)
    {
        Lienzo l(12, 10);
        Objeto<HRGN> r(CreateRectRgn(2, 2, 10, 8));
        Objeto<HBRUSH> negro(CreateSolidBrush(RGB(0, 0, 0)));
        EXPECT_TRUE(FrameRgn(l.dc(), r.get(), negro.get(), c.w, c.h));
        EXPECT_EQ(c.esperado, l.distintos()) << c.w << "x" << c.h;
    }
}

TEST_F(GdiRegiones, PaintRgnUsesTheSelectedBrushAndFillRgnTheGivenOne)
{
    Lienzo l(8, 8);
    Objeto<HRGN> r(CreateRectRgn(1, 2, 5, 6));
    Objeto<HBRUSH> azul(CreateSolidBrush(RGB(0, 0, 255))), verde(CreateSolidBrush(RGB(0, 255, 0)));
    HGDIOBJ anterior = SelectObject(l.dc(), azul.get());
    EXPECT_TRUE(PaintRgn(l.dc(), r.get()));
    EXPECT_EQ(i_rect(1, 2, 5, 6), l.distintos());
    EXPECT_EQ(0x000000FFu, l.palabra(1, 2));
    Objeto<HRGN> otra(CreateRectRgn(4, 4, 7, 7));
    EXPECT_TRUE(FillRgn(l.dc(), otra.get(), verde.get()));
    EXPECT_EQ(0x0000FF00u, l.palabra(6, 6));
    // (4, 4) belongs to both regions and turns from blue to green, although the blue brush is
    // still selected; (3, 4) is only in the first and stays blue.
    EXPECT_EQ(0x0000FF00u, l.palabra(4, 4));
    EXPECT_EQ(0x000000FFu, l.palabra(3, 4));
    // Takes azul out of the context before its holder goes out of scope, since a brush must not be
    // deleted while selected.
    SelectObject(l.dc(), anterior);
}

} // namespace
