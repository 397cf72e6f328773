// Figures of the GDI device on a memory DIB: the point of a circle of radius
// 0, culling of what lies outside the visible area, closed and open
// polylines, filled polygons without outline, regions framed with the pen's
// width, ellipses (mirrored scales, rotation, unequal scales about the
// centre), arcs, transparent and RGBA fills and gradient triangles.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/datgraf.h>
#include <vestrol/dgrafwin.h>

#include <companions/arr.h>

#include <windows.h>
#ifndef _WIN32
#include <vstwin32.h>
#endif

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Puntos = std::set<std::pair<LONG, LONG>>;

// The bitmap is 8 pixels larger each way than the visible area of 40 x 40, so anything drawn past
// that area still lands in readable memory and tocados() finds it.
constexpr int i_LADO = 48;
constexpr uint32_t k_BLANCO = 0xFFFFFF;

// A device on a white 48 x 48 32-bit DIB whose visible area is its top left
// 40 x 40 (a window handle so that the drawing modes apply).
class DGrafWinFigurasTest : public VstTestToolkit {
protected:
    // The bitmap has to be selected into the context and cleared before the device is created on
    // it. Every test then starts from white pixels, black ink and a red fill.
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = i_LADO;
        // A negative height makes the DIB top-down, so row y of the screen is row y in memory and
        // pixel() can index it without flipping.
        bi.bmiHeader.biHeight = -i_LADO;
        bi.bmiHeader.biPlanes = 1;
        // At 32 bits a pixel the rows need no padding, so the stride is exactly i_LADO elements.
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(NULL);
        void *bits = NULL;
        bitmap_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
        bits_ = static_cast<uint32_t *>(bits);
        // The context's first bitmap is kept because TearDown must select it again before it can
        // delete this one.
        anterior_ = SelectObject(dc_, bitmap_);
        borra();
#ifdef _WIN32
        // The desktop window is borrowed, so TearDown destroys the window only in the other
        // branch, where it was created here.
        hwnd_ = GetDesktopWindow();
#else
        RECT r = { 0, 0, i_LADO, i_LADO };
        hwnd_ = vstwin32_crea_ventana(&r);
#endif
        RECT visible = { 0, 0, 40, 40 };
        graf_ = dgrafwin_creaConDC(hwnd_, dc_, &visible);
        datgraf_setTintaRGB(graf_, 0x000000);
        // A COLORREF holds red in its low byte while the DIB holds it in bits 16 to 23. This
        // 0x0000FF is therefore read back as 0xFF0000, the value the tests look for as the fill
        // colour.
        datgraf_setFondoRGB(graf_, 0x0000FF);
    }
    void TearDown() override
    {
        // The device goes first, while the context and bitmap it draws on still exist.
        if (graf_ != nullptr)
            dgrafwin_destruyeConDC(&graf_);
#ifndef _WIN32
        vstwin32_destruye_ventana(hwnd_);
#endif
        // GDI does not delete a bitmap that is still selected into a context, hence this step
        // before DeleteObject.
        SelectObject(dc_, anterior_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
        VstTestToolkit::TearDown();
    }

    // Resets the pixels only. Pen width, line style and colours set on graf_ carry over to the
    // next figure of the same test.
    void borra()
    {
        for (int i = 0; i < i_LADO * i_LADO; i++)
            bits_[i] = k_BLANCO;
    }
    // 0x00RRGGBB as the DIB stores it.
    uint32_t pixel(LONG x, LONG y) const { return bits_[y * i_LADO + x] & 0xFFFFFF; }
    // The match is exact on the three channels, so blended or antialiased pixels do not count as
    // either the ink or the fill.
    Puntos con(uint32_t valor) const
    {
        Puntos p;
        for (LONG y = 0; y < i_LADO; y++)
            for (LONG x = 0; x < i_LADO; x++)
                if (pixel(x, y) == valor)
                    p.insert({ x, y });
        return p;
    }
    // Scans the whole 48 x 48 bitmap, margin included, and takes any colour but white. A figure
    // drawn in white would go unnoticed.
    Puntos tocados() const
    {
        Puntos p;
        for (LONG y = 0; y < i_LADO; y++)
            for (LONG x = 0; x < i_LADO; x++)
                if (pixel(x, y) != k_BLANCO)
                    p.insert({ x, y });
        return p;
    }

    HDC dc_ = NULL;
    HBITMAP bitmap_ = NULL;
    HGDIOBJ anterior_ = NULL;
    // Points into the DIB section's own memory, so it is valid only until bitmap_ is deleted.
    uint32_t *bits_ = NULL;
    HWND hwnd_ = NULL;
    DatosGraficos_t *graf_ = nullptr;
};

// Two long arrays released at the end of the scope.
struct Poli {
    // Vertex i is the pair (xs[i], ys[i]), so both arrays must always grow together.
    Poli(std::initializer_list<POINT> p)
    {
        xs = arr_CreaLong(0);
        ys = arr_CreaLong(0);
        for (POINT q : p)
        {
            arr_AppendLong(xs, q.x);
            arr_AppendLong(ys, q.y);
        }
    }
    ~Poli()
    {
        arr_DestruyeLong(&xs);
        arr_DestruyeLong(&ys);
    }
    // A copy would hold the same two arrays and destroy them a second time.
    Poli(const Poli &) = delete;
    Poli &operator=(const Poli &) = delete;
    ArrLong *xs, *ys;
};

// Pointer arrays of polygons (not owning them).
struct Poligonos {
    // Only the array pointers of each Poli are stored, so the Poli objects must outlive this one.
    // The tests declare them first, which makes them be destroyed last.
    Poligonos(std::initializer_list<const Poli *> ps)
    {
        xs = arr_CreaPuntero(0);
        ys = arr_CreaPuntero(0);
        for (const Poli *p : ps)
        {
            arr_AppendPuntero(xs, p->xs);
            arr_AppendPuntero(ys, p->ys);
        }
    }
    ~Poligonos()
    {
        arr_DestruyePuntero(&xs);
        arr_DestruyePuntero(&ys);
    }
    Poligonos(const Poligonos &) = delete;
    Poligonos &operator=(const Poligonos &) = delete;
    ArrPuntero *xs, *ys;
};

// The right and bottom limits are excluded, as in GDI fills: i_rect(4, 4, 20, 16) has x from 4 to
// 19 and y from 4 to 15, 192 pixels.
Puntos i_rect(LONG left, LONG top, LONG right, LONG bottom)
{
    Puntos p;
    for (LONG y = top; y < bottom; y++)
        for (LONG x = left; x < right; x++)
            p.insert({ x, y });
    return p;
}

// The mean of the pixels' positions.
std::pair<double, double> i_centro(const Puntos &p)
{
    double sx = 0, sy = 0;
    for (auto [x, y] : p)
    {
        sx += x;
        sy += y;
    }
    // An empty set would give 0 / 0 here, so callers check the size first.
    return { sx / p.size(), sy / p.size() };
}

TEST_F(DGrafWinFigurasTest, CircleOfRadiusZeroIsThePointAtItsCentre)
{
    datgraf_dibujaPunto(graf_, 20, 15);
    // The point's own pixels serve as the reference, so the test does not fix how many pixels a
    // point covers, only that (20, 15) is one of them.
    Puntos punto = tocados();
    ASSERT_FALSE(punto.empty());
    EXPECT_TRUE(punto.count({ 20, 15 }));
    borra();
    for (UBBOOL relleno : { FALSO, CIERTO })
    {
        datgraf_dibujaCirculo(graf_, 20, 15, 0, relleno);
        EXPECT_EQ(punto, tocados()) << relleno;
        borra();
    }
}

TEST_F(DGrafWinFigurasTest, FiguresWhollyOutsideTheVisibleAreaDrawNothing)
{
    // The visible area is (0, 0)-(40, 40); each figure's box starts two units past it.
    struct Caso {
        const char *nombre;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*dibuja)(DatosGraficos_t *);
    };
    // The circle shows how the boxes are placed: centre x 45 less radius 3 gives 42. The arc has
    // centre y 45 and the same radius, so its top is at 42 too.
    const Caso casos[] = {
        { "point", [](DatosGraficos_t *g) { datgraf_dibujaPunto(g, 42, 10); } },
        { "line", [](DatosGraficos_t *g) { datgraf_dibujaLinea(g, 42, 5, 46, 30); } },
        { "circle", [](DatosGraficos_t *g) { datgraf_dibujaCirculo(g, 45, 20, 3, CIERTO); } },
        { "arc", [](DatosGraficos_t *g) { datgraf_dibujaArco(g, 20, 45, 23, 45, 20, 42); } },
        { "ellipse", [](DatosGraficos_t *g) { datgraf_dibujaElipse(g, 45, 20, 3, 2, 0.0, 1.0, 1.0, CIERTO); } },
        { "rotated ellipse", [](DatosGraficos_t *g) { datgraf_dibujaElipse(g, 20, 45, 3, 2, 0.7, 1.0, 1.0, CIERTO); } },
    };
    for (const Caso &c : casos)
    {
        c.dibuja(graf_);
        EXPECT_TRUE(tocados().empty()) << c.nombre;
        borra();
    }
    // Across the border it is drawn.
    datgraf_dibujaCirculo(graf_, 39, 20, 3, CIERTO);
    // This circle spans x from 36 to 42 and so straddles the limit at 40. Culling must drop only
    // figures that are wholly outside.
    EXPECT_FALSE(tocados().empty());
}

TEST_F(DGrafWinFigurasTest, PolylinesCloseOnlyWhenTheyReturnToTheirStart)
{
    struct Caso {
        const char *nombre;
        std::initializer_list<POINT> puntos;
        bool diagonal;
    };
    // The nested lists stay valid while casos exists, because their backing arrays share the
    // lifetime of the aggregate they initialise. The closed case lists its start again as the last
    // point, while the open one must not gain that segment.
    const Caso casos[] = {
        { "closed", { { 5, 5 }, { 30, 5 }, { 30, 30 }, { 5, 5 } }, true },
        { "open", { { 5, 5 }, { 30, 5 }, { 30, 30 } }, false },
        { "two equal points", { { 5, 5 }, { 5, 5 } }, false },
    };
    for (const Caso &c : casos)
    {
        Poli p(c.puntos);
        datgraf_dibujaPolilinea(graf_, p.xs, p.ys);
        // The diagonal from (30, 30) back to (5, 5) crosses (17, 17).
        bool hay = pixel(17, 17) == 0 || pixel(16, 17) == 0 || pixel(17, 16) == 0;
        // Three neighbouring pixels are probed so that the exact rasterisation of the diagonal
        // does not matter. The two equal points lie at (5, 5), far from the probes, and must
        // produce no diagonal.
        EXPECT_EQ(c.diagonal, hay) << c.nombre;
        borra();
    }
}

TEST_F(DGrafWinFigurasTest, FilledPolygonHasNoOutline)
{
    Poli p({ { 4, 4 }, { 20, 4 }, { 20, 16 }, { 4, 16 } });
    // With a pen this wide, an outline drawn by mistake would leave black pixels that the fill
    // could not hide.
    datgraf_setAnchoPlumaPixels(graf_, 3);
    datgraf_dibujaPoligono(graf_, p.xs, p.ys, CIERTO);
    EXPECT_TRUE(con(0x000000).empty());
    // Equality of the sets also proves that column 20 and row 16, the far edges, stay unpainted.
    EXPECT_EQ(i_rect(4, 4, 20, 16), con(0xFF0000));
    borra();
    datgraf_dibujaPoligono(graf_, p.xs, p.ys, FALSO);
    EXPECT_TRUE(con(0xFF0000).empty());
    EXPECT_EQ(0u, pixel(12, 4));
    // The middle is 6 pixels from the top and bottom edges, out of reach of a 3-pixel pen, so it
    // shows that the interior was left empty.
    EXPECT_EQ(k_BLANCO, pixel(12, 10));
}

TEST_F(DGrafWinFigurasTest, InsideFramePenKeepsItsBandOnOneSide)
{
    datgraf_setEstiloLinea(graf_, 8, NULL);
    datgraf_setAnchoPlumaPixels(graf_, 4);
    // A line: the band lies to one side of its axis, about the pen's width.
    datgraf_dibujaLinea(graf_, 5, 20, 35, 20);
    Puntos linea = con(0x000000);
    ASSERT_FALSE(linea.empty());
    // A pen centred on the axis would set both flags and a one-pixel line neither. Requiring them
    // to differ therefore demands a band on exactly one side.
    bool arriba = false, abajo = false;
    for (auto [x, y] : linea)
    {
        arriba = arriba || y < 20;
        abajo = abajo || y > 20;
        // Five is the pen's width of 4 with one pixel of tolerance.
        EXPECT_LE(std::abs(y - 20), 5);
    }
    EXPECT_NE(arriba, abajo);
    borra();
    // A closed outline stays inside the polygon.
    Poli p({ { 8, 8 }, { 32, 8 }, { 32, 32 }, { 8, 32 } });
    datgraf_dibujaPoligono(graf_, p.xs, p.ys, FALSO);
    Puntos marco = con(0x000000);
    ASSERT_FALSE(marco.empty());
    for (auto [x, y] : marco)
    {
        // A centred pen of width 4 would spill about two pixels outside the square, to around 6
        // and 34, and fail here.
        EXPECT_TRUE(x >= 8 && x <= 32 && y >= 8 && y <= 32) << x << "," << y;
    }
    // Row 9 is the second row of the band, so this also rules out an outline just one pixel thick.
    EXPECT_EQ(0u, pixel(20, 9));
    EXPECT_EQ(k_BLANCO, pixel(20, 20));
}

TEST_F(DGrafWinFigurasTest, UnfilledRegionsAreFramedWithThePensWidth)
{
    Poli cuadro({ { 4, 4 }, { 30, 4 }, { 30, 30 }, { 4, 30 } });
    Poli hueco({ { 12, 12 }, { 20, 12 }, { 20, 20 }, { 12, 20 } });
    Poligonos contornos({ &cuadro }), huecos({ &hueco });
    struct Caso {
        ublong ancho;
    };
    for (Caso c : { Caso{ 1 }, Caso{ 3 } })
    {
        datgraf_setAnchoPlumaPixels(graf_, (unsigned short)c.ancho);
        datgraf_dibujaRegiones(graf_, contornos.xs, contornos.ys, NULL, NULL, FALSO);
        // Of the 26 x 26 = 676 pixels in the square, width 1 leaves out the inner 24 x 24 and
        // expects 100. Width 3 leaves out 20 x 20 and expects 276.
        Puntos esperado;
        for (auto q : i_rect(4, 4, 30, 30))
            if (q.first < 4 + c.ancho || q.first >= 30 - c.ancho || q.second < 4 + c.ancho || q.second >= 30 - c.ancho)
                esperado.insert(q);
        // Framed with the fill brush, not the pen.
        EXPECT_EQ(esperado, con(0xFF0000)) << c.ancho;
        EXPECT_TRUE(con(0x000000).empty()) << c.ancho;
        borra();
    }
    datgraf_dibujaRegiones(graf_, contornos.xs, contornos.ys, huecos.xs, huecos.ys, CIERTO);
    // The filled region is 676 pixels less the 8 x 8 hole, which makes 612. The pen is still 3
    // wide from the loop and must add nothing.
    Puntos esperado = i_rect(4, 4, 30, 30);
    for (auto q : i_rect(12, 12, 20, 20))
        esperado.erase(q);
    EXPECT_EQ(esperado, con(0xFF0000));
}

TEST_F(DGrafWinFigurasTest, EllipsesKeepTheirCentre)
{
    struct Caso {
        const char *nombre;
        double rotacion, sx, sy;
    };
    const Caso casos[] = {
        { "plain", 0.0, 1.0, 1.0 },
        { "mirrored x", 0.0, -1.0, 1.0 },
        { "rotated", 0.6, 1.0, 1.0 },
        { "rotated and scaled equally", 0.6, 1.5, 1.5 },
        // Unequal scales act about the centre.
        { "unequal scales", 0.6, 1.5, 0.8 },
    };
    for (const Caso &c : casos)
    {
        // Even at scale 1.5 the longer semi-axis is 15, so the figure stays within x 5 to 35 and y
        // 3 to 33. Nothing is clipped, and clipping would shift the mean.
        datgraf_dibujaElipse(graf_, 20, 18, 10, 6, c.rotacion, c.sx, c.sy, CIERTO);
        Puntos p = tocados();
        // A minimum size makes the mean meaningful and keeps i_centro from dividing by zero.
        ASSERT_GT(p.size(), 50u) << c.nombre;
        auto [cx, cy] = i_centro(p);
        EXPECT_NEAR(20.0, cx, 1.0) << c.nombre;
        EXPECT_NEAR(18.0, cy, 1.0) << c.nombre;
        EXPECT_EQ(0xFF0000u, pixel(20, 18)) << c.nombre;
        borra();
    }
    // A mirrored scale without rotation draws the same ellipse.
    datgraf_dibujaElipse(graf_, 20, 18, 10, 6, 0.0, 1.0, 1.0, FALSO);
    Puntos directa = tocados();
    borra();
    // The angle is tiny but not zero and must count as no rotation, since the outline has to match
    // pixel for pixel. Mirroring x changes nothing because the ellipse is symmetric about its
    // centre.
    datgraf_dibujaElipse(graf_, 20, 18, 10, 6, 0.00005, -1.0, 1.0, FALSO);
    EXPECT_EQ(directa, tocados());
}

TEST_F(DGrafWinFigurasTest, RotationRunsCounterClockwiseOnScreen)
{
    // A long thin ellipse turned by 45 degrees leans up to the right.
    datgraf_dibujaElipse(graf_, 20, 20, 14, 2, 0.7853981633974483, 1.0, 1.0, CIERTO);
    // (28, 12) is 8 right and 8 up from the centre, about 11.3 along the long semi-axis of 14. The
    // same distance across the axis far exceeds the short one of 2, so turning the other way would
    // swap the red and white probes.
    EXPECT_EQ(0xFF0000u, pixel(28, 12));
    EXPECT_EQ(0xFF0000u, pixel(12, 28));
    EXPECT_EQ(k_BLANCO, pixel(28, 28));
    EXPECT_EQ(k_BLANCO, pixel(12, 12));
}

TEST_F(DGrafWinFigurasTest, ArcTakesTheLargerDistanceAsRadius)
{
    // From the right radial (distance 10) to the top one (distance 15).
    datgraf_dibujaArco(graf_, 20, 20, 30, 20, 20, 5);
    Puntos p = tocados();
    ASSERT_FALSE(p.empty());
    for (auto [x, y] : p)
    {
        double d = std::hypot(x - 20.0, y - 20.0);
        // Taking the first radial's distance as the radius would put the pixels near 10 and fail.
        // The 1.5 absorbs rasterisation.
        EXPECT_NEAR(15.0, d, 1.5) << x << "," << y;
        // Together with the limit on y this confines the arc to the upper right quarter, with one
        // pixel of slack, so an arc run the other way round would be caught.
        EXPECT_GE(x, 19);
        EXPECT_LE(y, 21);
    }
}

TEST_F(DGrafWinFigurasTest, TransparentFillsBlendInsideTheFigureOnly)
{
    struct Caso {
        const char *nombre;
        void (*dibuja)(DatosGraficos_t *, const Poli &);
        // For red at alpha 128 over white, green and blue become 255 - 128 = 127 = 0x7F while red
        // stays at 0xFF.
        uint32_t mezcla; // 0x00RRGGBB over white
    };
    const Caso casos[] = {
        { "fill transparency",
          [](DatosGraficos_t *g, const Poli &p) {
              datgraf_setFondoRGB(g, 0x0000FF);
              datgraf_setTransparenciaColorRelleno(g, CIERTO, 128);
              datgraf_dibujaPoligono(g, p.xs, p.ys, CIERTO);
              // Transparency is switched off again so that the later cases start opaque and the
              // RGBA case blends only by the alpha 0x80 in its own colour.
              datgraf_setTransparenciaColorRelleno(g, FALSO, 255);
          },
          0xFF7F7F },
        { "circle",
          [](DatosGraficos_t *g, const Poli &) {
              datgraf_setFondoRGB(g, 0x0000FF);
              datgraf_setTransparenciaColorRelleno(g, CIERTO, 128);
              datgraf_dibujaCirculo(g, 16, 13, 6, CIERTO);
              datgraf_setTransparenciaColorRelleno(g, FALSO, 255);
          },
          0xFF7F7F },
        // 0xFF0000 is blue in COLORREF order.
        { "rgba", [](DatosGraficos_t *g, const Poli &p) { datgraf_dibujaPoligonoRGBA(g, 0x80FF0000u, p.xs, p.ys); },
          0x7F7FFF },
    };
    Poli p({ { 6, 6 }, { 26, 6 }, { 26, 20 }, { 6, 20 } });
    for (const Caso &c : casos)
    {
        c.dibuja(graf_, p);
        // Compares blue, green and red in turn, allowing 2 levels for the rounding of the blend.
        for (int k = 0; k < 24; k += 8)
            EXPECT_NEAR((int)((c.mezcla >> k) & 0xFF), (int)((pixel(15, 12) >> k) & 0xFF), 2) << c.nombre << k;
        EXPECT_EQ(k_BLANCO, pixel(5, 12)) << c.nombre;
        EXPECT_EQ(k_BLANCO, pixel(15, 21)) << c.nombre;
        Puntos dentro = tocados();
        if (std::string(c.nombre) == "circle") {
            // The area of a circle of radius 6 is about 113 pixels. The wide limits leave room for
            // how its edge is rasterised.
            EXPECT_TRUE(dentro.size() > 80 && dentro.size() < 150) << dentro.size();
        } else {
            EXPECT_EQ(i_rect(6, 6, 26, 20), dentro) << c.nombre;
        }
        borra();
    }
}

TEST_F(DGrafWinFigurasTest, GradientsRunFromTheFirstColourToTheLast)
{
    // A line from (4, 10) in red to (34, 10) in blue (COLORREF order), 3 wide.
    datgraf_setAnchoPlumaPixels(graf_, 3);
    datgraf_dibujaLineaConGradiente(graf_, 4, 10, 0x0000FF, 34, 10, 0xFF0000);
    // One pixel along a 30-pixel line, red should still be about 255 * 29 / 30 = 246, above the
    // 0xE0 = 224 asked for. The blue end mirrors this.
    EXPECT_GT((pixel(5, 10) >> 16) & 0xFF, 0xE0u);
    EXPECT_GT(pixel(33, 10) & 0xFF, 0xE0u);
    EXPECT_EQ(k_BLANCO, pixel(20, 16));

    // A square with a gradient along x: green before the start, blue past the end.
    Poli cuadro({ { 4, 20 }, { 36, 20 }, { 36, 36 }, { 4, 36 } });
    Poligonos contornos({ &cuadro });
    // Colour i belongs to position i, so the two arrays are filled in step, from 0.0 to 1.0.
    ArrULong *colores = arr_CreaULong(0);
    ArrDouble *posiciones = arr_CreaDouble(0);
    arr_AppendULong(colores, 0x00FF00);
    arr_AppendDouble(posiciones, 0.0);
    arr_AppendULong(colores, 0xFF0000);
    arr_AppendDouble(posiciones, 1.0);
    datgraf_dibujaRegionesConGradiente(graf_, contornos.xs, contornos.ys, NULL, NULL, 0, 10, 0, 30, 0, colores, posiciones);
    EXPECT_EQ(0x00FF00u, pixel(6, 28));
    EXPECT_EQ(0x0000FFu, pixel(34, 28));
    // x = 20 is halfway between the gradient's ends at 10 and 30, so green has fallen to about
    // half, 0x80.
    EXPECT_NEAR(0x80, (int)((pixel(20, 28) >> 8) & 0xFF), 0x10);
    EXPECT_EQ(k_BLANCO, pixel(20, 38));
    arr_DestruyeULong(&colores);
    arr_DestruyeDouble(&posiciones);
}

TEST_F(DGrafWinFigurasTest, GradientTriangleTakesEachVertexColour)
{
    datgraf_dibujaTrianguloGradiente(graf_, 0, 0, 0x0000FF, 39, 0, 0x00FF00, 0, 39, 0xFF0000);
    // Red, green and blue near their vertices (the DIB stores 0x00RRGGBB).
    EXPECT_GT((pixel(1, 1) >> 16) & 0xFF, 200u);
    // At (36, 1) the weight of the green vertex is 36 / 39, which gives about 235.
    EXPECT_GT((pixel(36, 1) >> 8) & 0xFF, 200u);
    EXPECT_GT(pixel(1, 36) & 0xFF, 200u);
    // The hypotenuse is x + y = 39, so (30, 30) lies well outside the triangle.
    EXPECT_EQ(k_BLANCO, pixel(30, 30));
}

} // namespace
