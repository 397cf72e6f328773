// Paths, clipping paths, path blocks and world transforms of the GDI device
// on a memory DIB.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/datgraf.h>
#include <vestrol/dgrafwin.h>

#include <companions/arr.h>

#include <windows.h>
#ifndef _WIN32
#include <vstwin32.h>
#endif

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace {

using Puntos = std::set<std::pair<LONG, LONG>>;

// Side of the square bitmap in pixels. Coordinates read back must stay within 0..47, since pixel()
// checks no bounds.
constexpr int i_LADO = 48;
// Colours as they lie in the bitmap's words, red in the high byte (0xRRGGBB), the reverse of the
// COLORREF order the device setters take.
constexpr uint32_t k_BLANCO = 0xFFFFFF, k_ROJO = 0xFF0000;

// Gives each test a fresh device over a white memory bitmap. Tests draw through graf_, or straight
// on its DC, and check the result by reading the bitmap's memory.
class DGrafWinTrayectosTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = i_LADO;
        // The negative height makes the rows run from the top down, so pixel (3, 2) is word 2 * 48
        // + 3 = 99.
        bi.bmiHeader.biHeight = -i_LADO;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(NULL);
        void *bits = NULL;
        bitmap_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
        bits_ = static_cast<uint32_t *>(bits);
        // The DC's first bitmap is kept because TearDown has to select it back: a bitmap still
        // selected in a DC cannot be deleted.
        anterior_ = SelectObject(dc_, bitmap_);
        borra();
        graf_ = dgrafwin_creaConDC(NULL, dc_, NULL);
        // Ink draws outlines and background fills figures. Both are COLORREFs (0xBBGGRR), so the
        // background 0x0000FF is red and is read back as k_ROJO.
        datgraf_setTintaRGB(graf_, 0x000000);
        datgraf_setFondoRGB(graf_, 0x0000FF);
    }
    void TearDown() override
    {
        // The device goes first, while the DC it draws on still exists.
        if (graf_ != nullptr)
            dgrafwin_destruyeConDC(&graf_);
        SelectObject(dc_, anterior_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
        VstTestToolkit::TearDown();
    }

    // Writes the memory directly, so it whitens the whole bitmap even while a clipping region or
    // transform is in force on the DC.
    void borra()
    {
        for (int i = 0; i < i_LADO * i_LADO; i++)
            bits_[i] = k_BLANCO;
    }
    // The mask drops the unused high byte of a 32-bit pixel, which drawing may leave at any value.
    uint32_t pixel(LONG x, LONG y) const { return bits_[y * i_LADO + x] & 0xFFFFFF; }
    // Collects the exact positions of one colour, so comparing with i_rect() catches both missing
    // and stray pixels.
    Puntos con(uint32_t valor) const
    {
        Puntos p;
        for (LONG y = 0; y < i_LADO; y++)
            for (LONG x = 0; x < i_LADO; x++)
                if (pixel(x, y) == valor)
                    p.insert({ x, y });
        return p;
    }
    HDC hdc() { return (HDC)dgrafwin_HDC(graf_); }

    // Joins every second tip of a five-pointed star, so the edges cross and go round the middle
    // twice. The fifth edge comes from closing the figure.
    void estrella()
    {
        const POINT p[] = { { 20, 2 }, { 32, 38 }, { 2, 14 }, { 38, 14 }, { 8, 38 } };
        datgraf_pathMoveTo(graf_, p[0].x, p[0].y);
        for (int i = 1; i < 5; i++)
            datgraf_pathLineTo(graf_, p[i].x, p[i].y);
        datgraf_pathClose(graf_);
    }
    // Adds a closed square to the open path. Filled without an outline it covers x1..x2-1 and
    // y1..y2-1, the same half-open range as i_rect().
    void cuadro(LONG x1, LONG y1, LONG x2, LONG y2)
    {
        datgraf_pathMoveTo(graf_, x1, y1);
        datgraf_pathLineTo(graf_, x2, y1);
        datgraf_pathLineTo(graf_, x2, y2);
        datgraf_pathLineTo(graf_, x1, y2);
        datgraf_pathClose(graf_);
    }
    // Paints green over the whole bitmap through the DC, so the green pixels afterwards are
    // exactly the current clipping region.
    void rellena_todo()
    {
        HBRUSH b = CreateSolidBrush(RGB(0, 255, 0));
        RECT todo = { 0, 0, i_LADO, i_LADO };
        FillRect(hdc(), &todo, b);
        DeleteObject(b);
    }

    HDC dc_ = NULL;
    HBITMAP bitmap_ = NULL;
    HGDIOBJ anterior_ = NULL;
    uint32_t *bits_ = NULL;
    DatosGraficos_t *graf_ = nullptr;
};

// Right and bottom are excluded: i_rect(5, 5, 30, 30) holds columns and rows 5 to 29, 625 pixels.
Puntos i_rect(LONG left, LONG top, LONG right, LONG bottom)
{
    Puntos p;
    for (LONG y = top; y < bottom; y++)
        for (LONG x = left; x < right; x++)
            p.insert({ x, y });
    return p;
}

TEST_F(DGrafWinTrayectosTest, AlternateLeavesTheHoleOfAStarAndWindingFillsIt)
{
    struct Caso {
        UBBOOL alterno;
        bool centro;
    };
    for (Caso c : { Caso{ CIERTO, false }, Caso{ FALSO, true } })
    {
        datgraf_pathBegin(graf_);
        estrella();
        datgraf_pathEnd(graf_, CIERTO, c.alterno, FALSO);
        // A ray going left from (20, 22) crosses two edges, near x = 12 and x = 13, both running
        // upwards. Two crossings are even, so alternate leaves a hole; the winding count is 2, not
        // zero, so winding fills it. From (20, 8) only one edge is crossed, so both modes fill
        // that tip.
        EXPECT_EQ(c.centro, pixel(20, 22) == k_ROJO) << c.alterno;
        EXPECT_EQ(k_ROJO, pixel(20, 8)) << c.alterno;
        EXPECT_EQ(k_BLANCO, pixel(3, 36)) << c.alterno;
        borra();
    }
}

TEST_F(DGrafWinTrayectosTest, PathEndDrawsWhatItIsAskedFor)
{
    struct Caso {
        UBBOOL rellena, traza;
        bool negro, rojo;
    };
    const Caso casos[] = {
        { FALSO, FALSO, false, false },
        { CIERTO, FALSO, false, true },
        { FALSO, CIERTO, true, false },
        { CIERTO, CIERTO, true, true },
    };
    for (const Caso &c : casos)
    {
        datgraf_pathBegin(graf_);
        cuadro(5, 5, 30, 30);
        datgraf_pathEnd(graf_, c.rellena, CIERTO, c.traza);
        // Any black pixel shows that the outline was drawn; the middle of the square, away from
        // the outline, shows the fill.
        EXPECT_EQ(c.negro, !con(0x000000).empty()) << c.rellena << c.traza;
        EXPECT_EQ(c.rojo, pixel(17, 17) == k_ROJO) << c.rellena << c.traza;
        borra();
    }
    // A discarded path leaves nothing on the DC: the next one starts afresh.
    datgraf_pathBegin(graf_);
    cuadro(5, 5, 10, 10);
    datgraf_pathEnd(graf_, FALSO, CIERTO, FALSO);
    datgraf_pathBegin(graf_);
    cuadro(20, 20, 30, 30);
    datgraf_pathEnd(graf_, CIERTO, CIERTO, FALSO);
    // Had the discarded square survived, its pixels from 5 to 9 would be red as well and the sets
    // would differ.
    EXPECT_EQ(i_rect(20, 20, 30, 30), con(k_ROJO));
}

TEST_F(DGrafWinTrayectosTest, SecondPathBeginKeepsTheOpenPath)
{
    datgraf_pathBegin(graf_);
    datgraf_pathMoveTo(graf_, 5, 5);
    datgraf_pathLineTo(graf_, 30, 5);
    // A bare BeginPath in GDI discards the points gathered so far. The full square below comes out
    // only if this call leaves the first edge in place.
    datgraf_pathBegin(graf_);
    datgraf_pathLineTo(graf_, 30, 30);
    datgraf_pathLineTo(graf_, 5, 30);
    datgraf_pathClose(graf_);
    datgraf_pathEnd(graf_, CIERTO, CIERTO, FALSO);
    EXPECT_EQ(i_rect(5, 5, 30, 30), con(k_ROJO));
}

TEST_F(DGrafWinTrayectosTest, FiguresDrawnInsideAnOpenPathJoinIt)
{
    datgraf_pathBegin(graf_);
    datgraf_pathMoveTo(graf_, 5, 5);
    datgraf_pathLineTo(graf_, 30, 5);
    datgraf_pathLineTo(graf_, 30, 30);
    datgraf_pathLineTo(graf_, 5, 30);
    datgraf_pathClose(graf_);
    // A point and a single line enclose no area, so joining the path they add nothing to the fill
    // checked at the end.
    datgraf_dibujaPunto(graf_, 40, 40);
    datgraf_dibujaLinea(graf_, 40, 10, 44, 10);
    // Nothing is drawn yet, and the square is still there to be filled.
    EXPECT_TRUE(con(0x000000).empty());
    // Polygon paths would replace it: refused.
    ArrPuntero *vacio_x = arr_CreaPuntero(0), *vacio_y = arr_CreaPuntero(0);
    EXPECT_ERROR_INTERNO(datgraf_rellenaPath(graf_, vacio_x, vacio_y), "dgw->dentro_de_path == FALSO");
    arr_DestruyePuntero(&vacio_x);
    arr_DestruyePuntero(&vacio_y);
    datgraf_pathEnd(graf_, CIERTO, CIERTO, FALSO);
    EXPECT_EQ(i_rect(5, 5, 30, 30), con(k_ROJO));
}

TEST_F(DGrafWinTrayectosTest, ClippingToAPathReplacesOrNarrows)
{
    struct Caso {
        UBBOOL interseca;
        Puntos esperado;
    };
    const Caso casos[] = { { FALSO, i_rect(10, 10, 30, 30) }, { CIERTO, i_rect(20, 10, 30, 30) } };
    for (const Caso &c : casos)
    {
        // Both the device's own data and the DC are saved, then restored in reverse order, so the
        // clip of one case does not reach the next.
        datgraf_guardar_datos_dispositivo(graf_);
        int id = SaveDC(hdc());
        // Leaves only columns from 20 on. Replacing this clip gives the square's columns 10 to 29;
        // intersecting with it gives 20 to 29.
        IntersectClipRect(hdc(), 20, 0, i_LADO, i_LADO);
        datgraf_pathBegin(graf_);
        cuadro(10, 10, 30, 30);
        datgraf_pathEndClipping(graf_, CIERTO, c.interseca);
        rellena_todo();
        EXPECT_EQ(c.esperado, con(0x00FF00)) << c.interseca;
        RestoreDC(hdc(), id);
        datgraf_reponer_datos_dispositivo(graf_);
        borra();
    }
}

TEST_F(DGrafWinTrayectosTest, ClippingPathsNestAndComeBack)
{
    // Each polygon is a pair of parallel x and y arrays, and the pointer arrays list the polygons,
    // here one in each.
    ArrLong *x1 = arr_CreaLong(0), *y1 = arr_CreaLong(0), *x2 = arr_CreaLong(0), *y2 = arr_CreaLong(0);
    for (POINT p : { POINT{ 4, 4 }, POINT{ 36, 4 }, POINT{ 36, 36 }, POINT{ 4, 36 } })
    {
        arr_AppendLong(x1, p.x);
        arr_AppendLong(y1, p.y);
    }
    for (POINT p : { POINT{ 10, 10 }, POINT{ 20, 10 }, POINT{ 20, 20 }, POINT{ 10, 20 } })
    {
        arr_AppendLong(x2, p.x);
        arr_AppendLong(y2, p.y);
    }
    ArrPuntero *px1 = arr_CreaPuntero(0), *py1 = arr_CreaPuntero(0), *px2 = arr_CreaPuntero(0), *py2 = arr_CreaPuntero(0);
    arr_AppendPuntero(px1, x1);
    arr_AppendPuntero(py1, y1);
    arr_AppendPuntero(px2, x2);
    arr_AppendPuntero(py2, y2);

    // Each call returns a value that must be handed back to end that clipping path; the inner one
    // is ended first.
    ubulong fuera = datgraf_beginClippingPath(graf_, px1, py1);
    ubulong dentro = datgraf_beginClippingPath(graf_, px2, py2);
    rellena_todo();
    EXPECT_EQ(i_rect(10, 10, 20, 20), con(0x00FF00));
    datgraf_endClippingPath(graf_, dentro);
    borra();
    rellena_todo();
    // Ending the inner path must bring back the outer clip, not remove clipping altogether.
    EXPECT_EQ(i_rect(4, 4, 36, 36), con(0x00FF00));
    datgraf_endClippingPath(graf_, fuera);
    borra();
    rellena_todo();
    EXPECT_EQ(i_rect(0, 0, i_LADO, i_LADO), con(0x00FF00));
    borra();
    datgraf_rellenaPath(graf_, px2, py2);
    EXPECT_EQ(i_rect(10, 10, 20, 20), con(k_ROJO));

    // The pointer arrays do not own the coordinate arrays, which are still destroyed one by one
    // afterwards.
    arr_DestruyePuntero(&px1);
    arr_DestruyePuntero(&py1);
    arr_DestruyePuntero(&px2);
    arr_DestruyePuntero(&py2);
    arr_DestruyeLong(&x1);
    arr_DestruyeLong(&y1);
    arr_DestruyeLong(&x2);
    arr_DestruyeLong(&y2);
}

TEST_F(DGrafWinTrayectosTest, BezierNeedsAMultipleOfThreePoints)
{
    ArrLong *xs = arr_CreaLong(0), *ys = arr_CreaLong(0);
    // Four points: 4 / 3 * 3 is 3 in integer division, not 4, so the call is refused.
    for (int i = 0; i < 4; i++)
    {
        arr_AppendLong(xs, 5 + 5 * i);
        arr_AppendLong(ys, 5 + 3 * i);
    }
    datgraf_pathBegin(graf_);
    datgraf_pathMoveTo(graf_, 2, 2);
    EXPECT_ERROR_INTERNO(datgraf_pathPolyBezierTo(graf_, xs, ys, 4),
                         "(numero_puntos_multiplo_tres / 3) * 3 == numero_puntos_multiplo_tres");
    // The refused call leaves the path open, so it is discarded here.
    datgraf_pathEnd(graf_, FALSO, FALSO, FALSO);
    arr_DestruyeLong(&xs);
    arr_DestruyeLong(&ys);
}

TEST_F(DGrafWinTrayectosTest, FlattenedBlockOfABezierHoldsOnlyLines)
{
    ArrLong *xs = arr_CreaLong(0), *ys = arr_CreaLong(0);
    for (POINT p : { POINT{ 10, 30 }, POINT{ 30, 30 }, POINT{ 35, 5 } })
    {
        arr_AppendLong(xs, p.x);
        arr_AppendLong(ys, p.y);
    }
    struct Caso {
        bool aplanado;
    };
    for (Caso c : { Caso{ false }, Caso{ true } })
    {
        datgraf_pathBegin(graf_);
        datgraf_pathMoveTo(graf_, 5, 5);
        datgraf_pathPolyBezierTo(graf_, xs, ys, 3);
        // Either call takes the path out of the DC into a block the caller must destroy; the
        // flattened one has its curve turned into short lines.
        void *bloque = c.aplanado ? datgraf_getFlattenPath(graf_) : datgraf_getPath(graf_);
        ASSERT_NE(nullptr, bloque);
        // The path is gone from the DC.
        EXPECT_EQ(-1, GetPath(hdc(), NULL, NULL, 0));
        ublong x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        EXPECT_EQ(CIERTO, datgraf_limitesBloque(graf_, bloque, &x1, &y1, &x2, &y2));
        EXPECT_EQ(5, x1);
        EXPECT_EQ(5, y1);
        EXPECT_EQ(35, x2);
        // The control points bound the curve; the flattened curve stays inside them.
        EXPECT_EQ(c.aplanado, y2 < 30);

        // Drawn again inside a path: its types go in as they are.
        datgraf_pathBegin(graf_);
        datgraf_dibujaBloque(graf_, bloque);
        // GetPath reads only a finished path, so the bracket is closed directly on the DC;
        // datgraf_pathEnd would consume the path. The first GetPath call, with size 0, just
        // returns the number of points.
        EndPath(hdc());
        int n = GetPath(hdc(), NULL, NULL, 0);
        ASSERT_GT(n, 0);
        std::vector<POINT> p((size_t)n);
        std::vector<BYTE> t((size_t)n);
        GetPath(hdc(), p.data(), t.data(), n);
        bool hay_bezier = false;
        // The last point of a figure may carry the close flag on top of its type, so it is masked
        // off before comparing.
        for (BYTE b : t)
            hay_bezier = hay_bezier || (b & ~PT_CLOSEFIGURE) == PT_BEZIERTO;
        EXPECT_EQ(!c.aplanado, hay_bezier);
        // The plain path has four points, one move and three for the curve; flattening needs more
        // to follow the bend.
        EXPECT_EQ(c.aplanado, n > 4);
        AbortPath(hdc());
        // The path was ended behind the device's back, so the device is told to end it too before
        // the next case begins one.
        datgraf_pathEnd(graf_, FALSO, FALSO, FALSO);
        datgraf_destruyeBloque(graf_, &bloque);
        EXPECT_EQ(nullptr, bloque);
    }
    arr_DestruyeLong(&xs);
    arr_DestruyeLong(&ys);
}

TEST_F(DGrafWinTrayectosTest, BlockDrawnOnItsOwnIsOutlinedAndFilled)
{
    datgraf_pathBegin(graf_);
    cuadro(5, 5, 25, 25);
    void *bloque = datgraf_getPath(graf_);
    // No path is open now, so the block is drawn at once, with its outline in ink and its inside
    // in the background colour.
    datgraf_dibujaBloque(graf_, bloque);
    EXPECT_EQ(0x000000u, pixel(15, 5));
    EXPECT_EQ(k_ROJO, pixel(15, 15));
    EXPECT_EQ(k_BLANCO, pixel(30, 15));
    datgraf_destruyeBloque(graf_, &bloque);
}

TEST_F(DGrafWinTrayectosTest, EachNewTransformAppliesAfterThePresentOne)
{
    datgraf_pushMatriz(graf_);
    datgraf_setDesplazamiento(graf_, 10, 20);
    datgraf_setEscala(graf_, 2, 2);
    POINT p[2] = { { 0, 0 }, { 1, 0 } };
    LPtoDP(hdc(), p, 2);
    // The scale acts after the shift: (1, 0) moves to (11, 20) and doubles to (22, 40). In the
    // opposite order it would land on (12, 20).
    EXPECT_EQ(20, p[0].x);
    EXPECT_EQ(40, p[0].y);
    EXPECT_EQ(22, p[1].x);
    EXPECT_EQ(40, p[1].y);
    // The line lands there.
    datgraf_dibujaLinea(graf_, 0, 0, 1, 0);
    Puntos negros = con(0x000000);
    ASSERT_FALSE(negros.empty());
    for (auto [x, y] : negros)
    {
        // One pixel of slack on each side of x 20 to 22 and y 40 allows for the width of the
        // scaled pen.
        EXPECT_GE(x, 19);
        EXPECT_LE(x, 23);
        EXPECT_GE(y, 39);
        EXPECT_LE(y, 41);
    }
    datgraf_popMatriz(graf_);
    XFORM x;
    GetWorldTransform(hdc(), &x);
    EXPECT_EQ(1.0f, x.eM11);
    EXPECT_EQ(1.0f, x.eM22);
    EXPECT_EQ(0.0f, x.eDx);
    EXPECT_EQ(0.0f, x.eDy);

    // A general transform: turned a quarter, then moved.
    datgraf_pushMatriz(graf_);
    // The shift comes first, then the matrix by rows: (10, 0) turns into (0, 10) and moves by (30,
    // 5) to (30, 15).
    datgraf_apila_transformacion(graf_, 30, 5, 0, 1, -1, 0);
    POINT q = { 10, 0 };
    LPtoDP(hdc(), &q, 1);
    EXPECT_EQ(30, q.x);
    EXPECT_EQ(15, q.y);
    datgraf_popMatriz(graf_);
}

TEST_F(DGrafWinTrayectosTest, FiguresFollowTheWorldTransform)
{
    datgraf_pushMatriz(graf_);
    datgraf_setEscala(graf_, 2, 2);
    datgraf_dibujaCirculo(graf_, 10, 10, 5, CIERTO);
    datgraf_popMatriz(graf_);
    // Centre (20, 20), radius about 10.
    EXPECT_EQ(k_ROJO, pixel(20, 20));
    EXPECT_EQ(k_ROJO, pixel(27, 20));
    // (32, 20) lies 12 from the centre and (28, 28) about 11.3, both outside the radius of 10.
    // (10, 10) is the centre the circle would have without the scale.
    EXPECT_EQ(k_BLANCO, pixel(32, 20));
    EXPECT_EQ(k_BLANCO, pixel(10, 10));
    EXPECT_EQ(k_BLANCO, pixel(28, 28));
}

TEST_F(DGrafWinTrayectosTest, PopWithoutPushIsRefused)
{
    // A pop needs a matching push; with none stacked the device reports an internal error instead
    // of changing the transform.
    EXPECT_ERROR_INTERNO(datgraf_popMatriz(graf_), "num > 0");
}

} // namespace
