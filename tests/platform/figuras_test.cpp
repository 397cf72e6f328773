// Figures of the Win32 graphics calls on memory contexts: polygons,
// polylines, rectangles (pixel-exact), ellipses, arcs and pies (by relations),
// and world transforms.
#include "gdi_comun.h"

#include <vector>

namespace {

using vstgdi::Lienzo;
using vstgdi::Objeto;
using Puntos = std::set<std::pair<LONG, LONG>>;

// Written as 0xRRGGBB, the order of a surface word; RGB() puts red in the lowest byte instead, so
// RGB(255, 0, 0) appears on the surface as k_ROJO.
constexpr uint32_t k_NEGRO = 0x000000, k_ROJO = 0xFF0000;

class GdiFiguras : public VstTestBase {
protected:
    // A 1-pixel black pen (or the null pen) and a red brush (or the null brush).
    void prepara(HDC dc, bool con_pluma, bool con_brocha)
    {
        // The previous objects are not kept. Tests that selected brocha_ call this again with a
        // pen and no brush at the end, which leaves only stock objects in the context; a brush
        // must not be deleted while selected.
        SelectObject(dc, con_pluma ? GetStockObject(BLACK_PEN) : GetStockObject(NULL_PEN));
        SelectObject(dc, con_brocha ? brocha_.get() : GetStockObject(NULL_BRUSH));
    }

    // One brush serves every canvas of a test. As a fixture member it outlives the canvases, which
    // are locals of the test body.
    Objeto<HBRUSH> brocha_{ CreateSolidBrush(RGB(255, 0, 0)) };
};

// Scans the top left ancho x alto pixels and collects those whose low 24 bits equal palabra. The
// top byte is masked off, so its content does not affect the match. The result is a set that can
// be compared directly with i_rect.
Puntos i_con(const Lienzo &l, LONG ancho, LONG alto, uint32_t palabra)
{
    Puntos p;
    for (LONG y = 0; y < alto; y++)
        for (LONG x = 0; x < ancho; x++)
            if ((l.palabra(x, y) & 0x00FFFFFF) == palabra)
                p.insert({ x, y });
    return p;
}

// The right column and the bottom row are excluded, as in a Win32 RECT: i_rect(2, 1, 8, 6) holds 6
// x 5 = 30 points. A box with right <= left or bottom <= top gives an empty set.
Puntos i_rect(LONG left, LONG top, LONG right, LONG bottom)
{
    Puntos p;
    for (LONG y = top; y < bottom; y++)
        for (LONG x = left; x < right; x++)
            p.insert({ x, y });
    return p;
}

// The first set is taken by value, so the caller's set stays intact; points of b that a lacks are
// ignored.
Puntos i_menos(Puntos a, const Puntos &b)
{
    for (auto q : b)
        a.erase(q);
    return a;
}

TEST_F(GdiFiguras, RectangleFramesInsideItsBoxAndFillsWithinTheFrame)
{
    struct Caso {
        const char *nombre;
        bool pluma, brocha;
        Puntos negros, rojos;
    };
    // The 30 points of the box less the 4 x 3 = 12 inside leave a frame of 18, one pixel thick.
    Puntos marco = i_menos(i_rect(2, 1, 8, 6), i_rect(3, 2, 7, 5));
    const Caso casos[] = {
        { "pen and brush", true, true, marco, i_rect(3, 2, 7, 5) },
        { "pen only", true, false, marco, {} },
        // Without a pen the fill leaves out the right column and bottom row.
        { "brush only", false, true, {}, i_rect(2, 1, 7, 5) },
    };
    for (const Caso &c : casos)
    {
        Lienzo l(10, 8);
        prepara(l.dc(), c.pluma, c.brocha);
        EXPECT_TRUE(Rectangle(l.dc(), 2, 1, 8, 6));
        // Each colour is compared as a whole set, so a stray pixel or a fill running over the
        // frame fails as much as a missing one.
        EXPECT_EQ(c.negros, i_con(l, 10, 8, k_NEGRO)) << c.nombre;
        EXPECT_EQ(c.rojos, i_con(l, 10, 8, k_ROJO)) << c.nombre;
        prepara(l.dc(), true, false);
    }
}

TEST_F(GdiFiguras, PolygonInteriorIsItsRegionUnderTheFillMode)
{
    // The points join every second corner of a five-pointed star, so the edges cross and go twice
    // round the centre. Two is even, which ALTERNATE leaves empty, and nonzero, which WINDING
    // fills.
    const POINT estrella[] = { { 10, 1 }, { 16, 19 }, { 1, 7 }, { 19, 7 }, { 4, 19 } };
    struct Caso {
        int modo;
        bool centro_relleno;
    };
    const Caso casos[] = { { ALTERNATE, false }, { WINDING, true } };
    for (const Caso &c : casos)
    {
        Lienzo l(21, 21);
        prepara(l.dc(), false, true);
        // A new context starts with ALTERNATE; this is checked before the mode of the case
        // replaces it.
        EXPECT_EQ(ALTERNATE, GetPolyFillMode(l.dc()));
        SetPolyFillMode(l.dc(), c.modo);
        EXPECT_TRUE(Polygon(l.dc(), estrella, 5));
        // The region built from the same points and mode is the reference. No pen is selected, as
        // an outline would add pixels beyond the region.
        Objeto<HRGN> r(CreatePolygonRgn(estrella, 5, c.modo));
        Puntos region;
        for (LONG y = 0; y < 21; y++)
            for (LONG x = 0; x < 21; x++)
                if (PtInRegion(r.get(), x, y))
                    region.insert({ x, y });
        EXPECT_EQ(region, l.distintos()) << c.modo;
        EXPECT_EQ(c.centro_relleno, l.palabra(10, 11) == k_ROJO) << c.modo;
        prepara(l.dc(), true, false);
    }
}

TEST_F(GdiFiguras, FiguresFarBeyondTheSurfaceFillWhatTheyCover)
{
    struct Caso {
        const char *nombre;
        void (*dibuja)(HDC);
    };
    const Caso casos[] = {
        { "rectangle", [](HDC dc) { Rectangle(dc, -100000, -100000, 100000, 100000); } },
        { "polygon",
          [](HDC dc) {
              // At the surface's rows, close to y = 0, the triangle still reaches about 50000 to
              // each side of x = 0, so it covers all ten columns.
              const POINT p[] = { { -100000, -100000 }, { 100000, -100000 }, { 0, 100000 } };
              Polygon(dc, p, 3);
          } },
        { "ellipse", [](HDC dc) { Ellipse(dc, -3000, -3000, 3000, 3000); } },
    };
    for (const Caso &c : casos)
    {
        Lienzo l(10, 10);
        prepara(l.dc(), true, true);
        c.dibuja(l.dc());
        // The outlines lie far outside the 10 x 10 surface, so even with the black pen selected
        // each pixel must be red.
        EXPECT_EQ(i_rect(0, 0, 10, 10), i_con(l, 10, 10, k_ROJO)) << c.nombre;
        prepara(l.dc(), true, false);
    }
}

TEST_F(GdiFiguras, PolyPolygonFillsTheUnionUnderTheFillMode)
{
    // Two squares of the same orientation overlapping in (4, 4)-(6, 6).
    const POINT p[] = { { 0, 0 }, { 6, 0 }, { 6, 6 }, { 0, 6 }, { 4, 4 }, { 10, 4 }, { 10, 10 }, { 4, 10 } };
    // Splits the eight points into two polygons of four, each closed on its own.
    const INT cuentas[] = { 4, 4 };
    struct Caso {
        int modo;
        bool solape;
    };
    for (const Caso &c : { Caso{ ALTERNATE, false }, Caso{ WINDING, true } })
    {
        Lienzo l(12, 12);
        prepara(l.dc(), false, true);
        SetPolyFillMode(l.dc(), c.modo);
        EXPECT_TRUE(PolyPolygon(l.dc(), p, cuentas, 2));
        // Each square has 36 pixels and shares 4 with the other, so both without the overlap give
        // 32 + 32 = 64. Both run the same way round, so the overlap has winding number 2:
        // ALTERNATE leaves it out and WINDING adds it, for 68.
        Puntos esperado = i_menos(i_rect(0, 0, 6, 6), i_rect(4, 4, 6, 6)), otro = i_menos(i_rect(4, 4, 10, 10), i_rect(4, 4, 6, 6));
        esperado.insert(otro.begin(), otro.end());
        if (c.solape)
        {
            Puntos solape = i_rect(4, 4, 6, 6);
            esperado.insert(solape.begin(), solape.end());
        }
        EXPECT_EQ(esperado, l.distintos()) << c.modo;
        prepara(l.dc(), true, false);
    }
}

// GradientFill lives in msimg32 on Windows, which these tests do not link.
BOOL i_gradient_fill(HDC dc, TRIVERTEX *v, ULONG nv, void *malla, ULONG nm, ULONG modo)
{
#ifdef _WIN32
    using gradient_fill_t = BOOL(WINAPI *)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);
    // Being static, the library is loaded on the first call only and stays loaded; the function is
    // looked up on each call.
    static HMODULE msimg32 = LoadLibraryA("msimg32.dll");
    auto f = reinterpret_cast<gradient_fill_t>(reinterpret_cast<void *>(GetProcAddress(msimg32, "GradientFill")));
    // If the function was not found the result is FALSE, without a call through a null pointer.
    return f != NULL && f(dc, v, nv, malla, nm, modo);
#else
    return GradientFill(dc, v, nv, malla, nm, modo);
#endif
}

TEST_F(GdiFiguras, GradientFillRunsBetweenTheVertexColours)
{
    Lienzo l(20, 20);
    // Red on the left to blue on the right over (2, 2)-(18, 8).
    TRIVERTEX v[2] = { { 2, 2, 0xFF00, 0, 0, 0 }, { 18, 8, 0, 0, 0xFF00, 0 } };
    // Indices into v: the upper left vertex, then the lower right one. Vertex channels have 16
    // bits, so 0xFF00 becomes 0xFF in a pixel.
    GRADIENT_RECT r = { 0, 1 };
    EXPECT_TRUE(i_gradient_fill(l.dc(), v, 2, &r, 1, GRADIENT_FILL_RECT_H));
    EXPECT_EQ(i_rect(2, 2, 18, 8), l.distintos());
    EXPECT_GT((l.palabra(2, 4) >> 16) & 0xFF, 0xF0u);
    EXPECT_LT(l.palabra(2, 4) & 0xFF, 0x10u);
    // Column 17 is 15/16 of the way across, so blue should be about 239 (0xEF), not the full 0xFF.
    EXPECT_GT(l.palabra(17, 4) & 0xFF, 0xE0u);
    // Column 10 is halfway, (10 - 2) / 16, so red is about half; the tolerance of 20 levels leaves
    // room for rounding.
    EXPECT_NEAR(0x80, static_cast<int>((l.palabra(10, 4) >> 16) & 0xFF), 0x14);

    // A triangle: each corner near its vertex's colour, nothing outside it.
    Lienzo t(20, 20);
    TRIVERTEX tv[3] = { { 0, 0, 0xFF00, 0, 0, 0 }, { 19, 0, 0, 0xFF00, 0, 0 }, { 0, 19, 0, 0, 0xFF00, 0 } };
    GRADIENT_TRIANGLE tri = { 0, 1, 2 };
    EXPECT_TRUE(i_gradient_fill(t.dc(), tv, 3, &tri, 1, GRADIENT_FILL_TRIANGLE));
    // At (1, 1) the red vertex still weighs 1 - 2/19, giving about 228 against the limit of 208.
    // The other two probes weigh 16/19, about 214 against 192.
    EXPECT_GT((t.palabra(1, 1) >> 16) & 0xFF, 0xD0u);
    EXPECT_GT((t.palabra(16, 1) >> 8) & 0xFF, 0xC0u);
    EXPECT_GT(t.palabra(1, 16) & 0xFF, 0xC0u);
    // The slanted side runs along x + y = 19; this point has a sum of 30, so it must keep the
    // white background.
    EXPECT_EQ(0xFFFFFFu, t.palabra(15, 15) & 0xFFFFFF);
}

TEST_F(GdiFiguras, PolygonClosesItsOutlineAndPolylineLeavesItOpen)
{
    const POINT puntos[] = { { 1, 1 }, { 8, 1 }, { 8, 6 } };
    struct Caso {
        bool poligono;
        bool diagonal;
    };
    for (const Caso &c : { Caso{ true, true }, Caso{ false, false } })
    {
        Lienzo l(10, 8);
        prepara(l.dc(), true, false);
        if (c.poligono)
            EXPECT_TRUE(Polygon(l.dc(), puntos, 3));
        else
            EXPECT_TRUE(Polyline(l.dc(), puntos, 3));
        // These two probes lie on the top and right sides, which both calls draw; only the closing
        // side tells them apart.
        EXPECT_EQ(k_NEGRO, l.palabra(4, 1));
        EXPECT_EQ(k_NEGRO, l.palabra(8, 3));
        // The closing diagonal from (8, 6) back to (1, 1) passes through about (4.5, 3.5).
        bool hay = false;
        // The scan leaves out row 1 and column 8, where the other two sides run, so a black pixel
        // found here can only come from the diagonal.
        for (LONG x = 3; x <= 6; x++)
            for (LONG y = 2; y <= 5; y++)
                hay = hay || ((l.palabra(x, y) & 0xFFFFFF) == k_NEGRO && y > 1 && x < 8);
        EXPECT_EQ(c.diagonal, hay) << c.poligono;
    }
}

TEST_F(GdiFiguras, EllipseStaysInItsBoxAndFillsItsMiddle)
{
    struct Caso {
        RECT caja;
        bool pluma;
    };
    const Caso casos[] = { { { 2, 3, 22, 13 }, true },
                           { { 5, 1, 11, 15 }, true },
                           { { 3, 3, 19, 19 }, true },
                           { { 2, 3, 22, 13 }, false },
                           { { 3, 3, 19, 19 }, false } };
    for (const Caso &c : casos)
    {
        Lienzo l(24, 24);
        prepara(l.dc(), c.pluma, true);
        EXPECT_TRUE(Ellipse(l.dc(), c.caja.left, c.caja.top, c.caja.right, c.caja.bottom));
        Puntos tocados = l.distintos();
        ASSERT_FALSE(tocados.empty());
        // The limits start inverted, beyond any pixel of the canvas, so the first touched pixel
        // sets all four.
        LONG x0 = 100, y0 = 100, x1 = -100, y1 = -100;
        for (auto [x, y] : tocados)
        {
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            // One is added to make the limit exclusive, so it compares directly with the right
            // edge of the box.
            x1 = std::max(x1, x + 1);
            y1 = std::max(y1, y + 1);
        }
        // Within a pixel of the box, never past it.
        EXPECT_GE(x0, c.caja.left);
        EXPECT_GE(y0, c.caja.top);
        EXPECT_LE(x1, c.caja.right);
        EXPECT_LE(y1, c.caja.bottom);
        // The gaps on the left and right are summed, so the figure may fall short by two pixels in
        // all across its width; the next line does the same for the height.
        EXPECT_LE(c.caja.right - x1 + x0 - c.caja.left, 2);
        EXPECT_LE(c.caja.bottom - y1 + y0 - c.caja.top, 2);
        LONG cx = (c.caja.left + c.caja.right) / 2, cy = (c.caja.top + c.caja.bottom) / 2;
        EXPECT_EQ(k_ROJO, l.palabra(cx, cy) & 0xFFFFFF);
        // The bool counts as 1 or 0. With a pen the row is the top of the box, which must be
        // black; without one it is the row below, which must be red. For the box (2, 3)-(22, 13)
        // these are rows 3 and 4 at column 12.
        EXPECT_EQ(c.pluma ? k_NEGRO : k_ROJO, l.palabra(cx, c.caja.top + 1 - c.pluma) & 0xFFFFFF);
        // The corners of the box are outside the curve.
        EXPECT_EQ(0xFFFFFFu, l.palabra(c.caja.left, c.caja.top) & 0xFFFFFF);
        EXPECT_EQ(0xFFFFFFu, l.palabra(c.caja.right - 1, c.caja.bottom - 1) & 0xFFFFFF);
        prepara(l.dc(), true, false);
    }
}

TEST_F(GdiFiguras, ArcRunsCounterClockwiseFromStartToEnd)
{
    // Box (0, 0)-(21, 21): from the right radial to the top one counter-clockwise
    // is the upper right quarter; the other way round, three quarters.
    struct Caso {
        POINT inicio, fin;
        bool arriba_dcha, abajo_izda;
    };
    const Caso casos[] = { { { 20, 10 }, { 10, 0 }, true, false }, { { 10, 0 }, { 20, 10 }, false, true } };
    for (const Caso &c : casos)
    {
        Lienzo l(22, 22);
        prepara(l.dc(), true, false);
        // The start and end points only give directions from the centre of the box, so they need
        // not lie on the curve: (20, 10) points right and (10, 0) points up.
        EXPECT_TRUE(Arc(l.dc(), 0, 0, 21, 21, c.inicio.x, c.inicio.y, c.fin.x, c.fin.y));
        // Tells whether a box, right and bottom excluded, holds a black pixel, and stops at the
        // first one.
        auto hay_en = [&](LONG x0, LONG y0, LONG x1, LONG y1) {
            for (LONG y = y0; y < y1; y++)
                for (LONG x = x0; x < x1; x++)
                    if ((l.palabra(x, y) & 0xFFFFFF) == k_NEGRO)
                        return true;
            return false;
        };
        // The boxes sit where the curve crosses the diagonals. With a radius of about 10.5 it
        // passes near (18, 3) in the upper right and (3, 18) in the lower left.
        EXPECT_EQ(c.arriba_dcha, hay_en(14, 0, 22, 7));
        EXPECT_EQ(c.abajo_izda, hay_en(0, 14, 7, 22));
        // Nothing near the centre.
        EXPECT_FALSE(hay_en(7, 7, 14, 14));
    }
}

TEST_F(GdiFiguras, PieFillsItsSectorOnly)
{
    Lienzo l(22, 22);
    prepara(l.dc(), true, true);
    EXPECT_TRUE(Pie(l.dc(), 0, 0, 21, 21, 20, 10, 10, 0));
    // One probe in each quadrant, away from the outline and the radii; only the upper right one
    // lies in the sector from right to top.
    EXPECT_EQ(k_ROJO, l.palabra(14, 6) & 0xFFFFFF);
    EXPECT_EQ(0xFFFFFFu, l.palabra(6, 14) & 0xFFFFFF);
    EXPECT_EQ(0xFFFFFFu, l.palabra(14, 14) & 0xFFFFFF);
    EXPECT_EQ(0xFFFFFFu, l.palabra(6, 6) & 0xFFFFFF);
    prepara(l.dc(), true, false);
}

TEST_F(GdiFiguras, WorldTransformsComposeInTheOrderAsked)
{
    struct Caso {
        DWORD modo;
        POINT origen, uno;
    };
    // After a translation by (10, 20), a scale of 2 applied after it (right)
    // or before it (left).
    const Caso casos[] = { { MWT_RIGHTMULTIPLY, { 20, 40 }, { 22, 40 } }, { MWT_LEFTMULTIPLY, { 10, 20 }, { 12, 20 } } };
    for (const Caso &c : casos)
    {
        Lienzo l(4, 4);
        XFORM desplaza = { 1, 0, 0, 1, 10, 20 }, escala = { 2, 0, 0, 2, 0, 0 };
        // A context in the default compatible mode refuses a world transform. SetGraphicsMode
        // returns the previous mode, which confirms that default, and must come before the
        // transform is set.
        EXPECT_FALSE(SetWorldTransform(l.dc(), &desplaza));
        EXPECT_EQ(GM_COMPATIBLE, SetGraphicsMode(l.dc(), GM_ADVANCED));
        EXPECT_TRUE(SetWorldTransform(l.dc(), &desplaza));
        EXPECT_TRUE(ModifyWorldTransform(l.dc(), &escala, c.modo));
        POINT p[2] = { { 0, 0 }, { 1, 0 } };
        EXPECT_TRUE(LPtoDP(l.dc(), p, 2));
        EXPECT_EQ(c.origen.x, p[0].x);
        EXPECT_EQ(c.origen.y, p[0].y);
        EXPECT_EQ(c.uno.x, p[1].x);
        EXPECT_EQ(c.uno.y, p[1].y);
        // Converts the same array back in place, so it recovers 0 and 1 only if the inverse undoes
        // the composed transform.
        EXPECT_TRUE(DPtoLP(l.dc(), p, 2));
        EXPECT_EQ(0, p[0].x);
        EXPECT_EQ(1, p[1].x);
        XFORM leida;
        // MWT_IDENTITY ignores the matrix argument, so it may be null; the scale and the offset
        // must both be gone afterwards.
        EXPECT_TRUE(ModifyWorldTransform(l.dc(), NULL, MWT_IDENTITY));
        EXPECT_TRUE(GetWorldTransform(l.dc(), &leida));
        EXPECT_EQ(1.0f, leida.eM11);
        EXPECT_EQ(0.0f, leida.eDx);
    }
}

TEST_F(GdiFiguras, WorldTransformMovesWhatIsDrawn)
{
    Lienzo l(20, 20);
    prepara(l.dc(), false, true);
    SetGraphicsMode(l.dc(), GM_ADVANCED);
    XFORM x = { 2, 0, 0, 2, 3, 4 };
    SetWorldTransform(l.dc(), &x);
    const POINT cuadro[] = { { 0, 0 }, { 4, 0 }, { 4, 4 }, { 0, 4 } };
    Polygon(l.dc(), cuadro, 4);
    // Each point goes to (2x + 3, 2y + 4), so the 4 x 4 square becomes (3, 4)-(11, 12). The right
    // column and bottom row are left out after the transform, not before it, which gives 8 x 8
    // pixels.
    EXPECT_EQ(i_rect(3, 4, 11, 12), l.distintos());
    prepara(l.dc(), true, false);
}

TEST_F(GdiFiguras, SaveDCKeepsTheWorldTransformAndFillMode)
{
    Lienzo l(4, 4);
    SetGraphicsMode(l.dc(), GM_ADVANCED);
    // Saved after the mode change but before the transform and the fill mode, so the restore must
    // bring back the identity and ALTERNATE.
    int id = SaveDC(l.dc());
    XFORM x = { 1, 0, 0, 1, 5, 5 };
    SetWorldTransform(l.dc(), &x);
    SetPolyFillMode(l.dc(), WINDING);
    RestoreDC(l.dc(), id);
    XFORM leida;
    GetWorldTransform(l.dc(), &leida);
    EXPECT_EQ(0.0f, leida.eDx);
    EXPECT_EQ(ALTERNATE, GetPolyFillMode(l.dc()));
}

// Boxes whose edges lie at the ends of the integer range (as a metafile from
// outside may hold them) are drawn, recorded and played without overflow;
// the stand-in leaves a surface far from them untouched (Wine's own
// arithmetic wraps there and may touch it).
TEST_F(GdiFiguras, FiguresOnBoxesAtTheIntegerLimitsLeaveAFarSurfaceAlone)
{
    constexpr int k_MIN = INT32_MIN, k_MAX = INT32_MAX;
    struct Caja {
        int left, top, right, bottom;
    };
    // The boxes are empty or 8 wide, at either end of the range, and one takes its x from the top
    // end and its y from the bottom. Even a step of one, such as right - 1 at k_MIN, leaves the
    // range of int.
    const Caja cajas[] = {
        { k_MIN, k_MIN, k_MIN, k_MIN },
        { k_MIN, k_MIN, k_MIN + 8, k_MIN + 8 },
        { k_MAX - 8, k_MAX - 8, k_MAX, k_MAX },
        { k_MAX, k_MAX, k_MAX, k_MAX },
        { k_MAX, k_MIN, k_MAX, k_MIN },
    };
    struct Figura {
        const char *nombre;
        void (*dibuja)(HDC, const Caja &);
    };
    // The arc and the pie reuse corners of the box as radial points, upper right to lower left, so
    // the angle calculation meets the extreme values too.
    const Figura figuras[] = {
        { "rectangle", [](HDC dc, const Caja &c) { Rectangle(dc, c.left, c.top, c.right, c.bottom); } },
        { "ellipse", [](HDC dc, const Caja &c) { Ellipse(dc, c.left, c.top, c.right, c.bottom); } },
        { "arc", [](HDC dc, const Caja &c) { Arc(dc, c.left, c.top, c.right, c.bottom, c.right, c.top, c.left, c.bottom); } },
        { "pie", [](HDC dc, const Caja &c) { Pie(dc, c.left, c.top, c.right, c.bottom, c.right, c.top, c.left, c.bottom); } },
    };
    for (const Figura &f : figuras)
        for (const Caja &c : cajas)
        {
            Lienzo directo(10, 10);
            prepara(directo.dc(), true, true);
            f.dibuja(directo.dc(), c);
#ifndef _WIN32
            EXPECT_TRUE(directo.distintos().empty()) << f.nombre << " " << c.left << " " << c.top;
#endif
            prepara(directo.dc(), true, false);

            // With no file name the metafile is kept in memory, and with no rectangle its frame is
            // worked out from what is drawn, here from the extreme boxes.
            HDC grabador = CreateEnhMetaFileW(NULL, NULL, NULL, NULL);
            ASSERT_NE(grabador, (HDC)NULL);
            SelectObject(grabador, GetStockObject(BLACK_PEN));
            SelectObject(grabador, GetStockObject(GRAY_BRUSH));
            f.dibuja(grabador, c);
            // Closing ends the recording context, so grabador must not be used or deleted after
            // this; the returned handle is released separately below.
            HENHMETAFILE mf = CloseEnhMetaFile(grabador);
            ASSERT_NE(mf, (HENHMETAFILE)NULL);
            Lienzo reproducido(10, 10);
            RECT r = { 0, 0, 10, 10 };
            // Scales the recorded frame to the 10 x 10 rectangle, which takes the extreme
            // coordinates through the playback arithmetic as well.
            PlayEnhMetaFile(reproducido.dc(), mf, &r);
            DeleteEnhMetaFile(mf);
        }
}

} // namespace
