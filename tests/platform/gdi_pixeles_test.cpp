// Pixels drawn by the Win32 graphics calls on memory contexts: fills, lines
// of width 1, raster operations, blits and GetPixel.
#include "gdi_comun.h"

#include <string>
#include <tuple>

namespace {

using vstgdi::Lienzo;
using vstgdi::Objeto;
using vstgdi::palabra_de;
using Puntos = std::set<std::pair<LONG, LONG>>;

// Checks which pixels GDI calls touch and with what value. The usual path is to fill a Lienzo with
// one colour, draw on its context, and compare the coordinates returned by distintos with a set
// written by hand or built in a loop. Where the alpha byte or the order of the channels matters,
// palabra reads the stored word instead, while GetPixel goes through the API and answers a
// COLORREF with red in the low byte. Tables of lines, pens and raster operations drive the longer
// tests, and the table of lines serves two kinds of pen.
class GdiPixeles : public VstTestBase {};

TEST_F(GdiPixeles, FillRectCoversLeftAndTopButNotRightAndBottom)
{
    Lienzo l(8, 6);
    ASSERT_TRUE(l.valido());
    Objeto<HBRUSH> rojo(CreateSolidBrush(RGB(255, 0, 0)));
    // The right and bottom edges are exclusive: x runs from 2 to 4 and y from 1 to 3, 9 pixels in
    // all.
    RECT r = { 2, 1, 5, 4 };
    EXPECT_NE(0, FillRect(l.dc(), &r, rojo.get()));

    Puntos esperado;
    for (LONG y = 1; y < 4; y++)
        for (LONG x = 2; x < 5; x++)
            esperado.insert({ x, y });
    EXPECT_EQ(esperado, l.distintos());
    // Blue in the low byte, as a DIB stores it; the alpha byte written as 0.
    EXPECT_EQ(0x00FF0000u, l.palabra(2, 1));
    // (4, 3) is the last pixel inside the corner and (5, 3) the first one past the right edge.
    EXPECT_EQ(RGB(255, 0, 0), GetPixel(l.dc(), 4, 3));
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(l.dc(), 5, 3));
}

TEST_F(GdiPixeles, FillRectWritesAZeroAlphaByte)
{
    // The background has an alpha of 0x80 so that a change to that byte shows. The fill must clear
    // it inside the rectangle and leave it alone outside.
    Lienzo l(4, 4, 0x80FFFFFF);
    Objeto<HBRUSH> verde(CreateSolidBrush(RGB(0, 255, 0)));
    RECT r = { 0, 0, 2, 2 };
    FillRect(l.dc(), &r, verde.get());
    EXPECT_EQ(0x0000FF00u, l.palabra(1, 1));
    EXPECT_EQ(0x80FFFFFFu, l.palabra(2, 2));
}

TEST_F(GdiPixeles, FillRectOfAnInvertedRectangleShiftsByOne)
{
    Lienzo l(6, 6);
    Objeto<HBRUSH> negro(CreateSolidBrush(RGB(0, 0, 0)));
    // Left 4 and right 1 paint x from 2 to 4, and top 4 and bottom 2 paint y 3 and 4. Swapping the
    // edges into order would give x from 1 to 3 and y 2 and 3 instead, so a port must not
    // normalise the rectangle.
    RECT r = { 4, 4, 1, 2 };
    FillRect(l.dc(), &r, negro.get());
    // From the far corner plus one up to the given corner itself.
    Puntos esperado;
    for (LONG y = 3; y < 5; y++)
        for (LONG x = 2; x < 5; x++)
            esperado.insert({ x, y });
    EXPECT_EQ(esperado, l.distintos());
}

TEST_F(GdiPixeles, NullBrushFillsNothing)
{
    Lienzo l(4, 4);
    RECT r = { 0, 0, 4, 4 };
    // Painting nothing still counts as success.
    EXPECT_NE(0, FillRect(l.dc(), &r, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))));
    EXPECT_TRUE(l.distintos().empty());
}

// Coordinates run from the top whatever the layout in memory. For y = 0 palabra looks in row 3 - 1
// - 0 = 2 of the bits, so finding blue there shows that the fill went to the last row in memory.
TEST_F(GdiPixeles, BottomUpDibKeepsTheFirstRowOfBitsAtTheBottom)
{
    Lienzo l(3, 3, 0x00FFFFFF, true);
    Objeto<HBRUSH> azul(CreateSolidBrush(RGB(0, 0, 255)));
    RECT r = { 0, 0, 3, 1 };
    FillRect(l.dc(), &r, azul.get());
    EXPECT_EQ(0x000000FFu, l.palabra(0, 0));
    EXPECT_EQ(RGB(0, 0, 255), GetPixel(l.dc(), 2, 0));
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(l.dc(), 2, 2));
}

TEST_F(GdiPixeles, GetPixelOutsideTheBitmapIsInvalid)
{
    Lienzo l(4, 3);
    // One point just past each side of the 4 x 3 bitmap. The valid corner read at the end keeps an
    // implementation that always fails from passing.
    const POINT fuera[] = { { -1, 0 }, { 0, -1 }, { 4, 0 }, { 0, 3 } };
    for (POINT p : fuera)
        EXPECT_EQ(CLR_INVALID, GetPixel(l.dc(), p.x, p.y)) << p.x << "," << p.y;
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(l.dc(), 3, 2));
}

// The set holds the pixels of a cosmetic line, without its end point. In both tie rows the exact
// line passes through (1, 0.5) and (3, 1.5), and both directions take the smaller y, giving (1, 0)
// and (3, 1). Drawn either way, the two differ only in which end is left out.
struct caso_linea_t {
    const char *nombre;
    POINT desde, hasta;
    Puntos pixeles;
};

// Lines of width 1 leave out their last point; ties of the error term go the
// way GDI's octant rule sends them.
const caso_linea_t k_lineas[] = {
    { "horizontal", { 1, 2 }, { 6, 2 }, { { 1, 2 }, { 2, 2 }, { 3, 2 }, { 4, 2 }, { 5, 2 } } },
    { "horizontal backwards", { 6, 2 }, { 1, 2 }, { { 6, 2 }, { 5, 2 }, { 4, 2 }, { 3, 2 }, { 2, 2 } } },
    { "vertical", { 3, 0 }, { 3, 4 }, { { 3, 0 }, { 3, 1 }, { 3, 2 }, { 3, 3 } } },
    { "diagonal", { 0, 0 }, { 4, 4 }, { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 } } },
    { "diagonal up", { 0, 4 }, { 4, 0 }, { { 0, 4 }, { 1, 3 }, { 2, 2 }, { 3, 1 } } },
    { "shallow", { 0, 0 }, { 9, 3 },
      { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 3, 1 }, { 4, 1 }, { 5, 2 }, { 6, 2 }, { 7, 2 }, { 8, 3 } } },
    { "steep", { 0, 0 }, { 3, 9 },
      { { 0, 0 }, { 0, 1 }, { 1, 2 }, { 1, 3 }, { 1, 4 }, { 2, 5 }, { 2, 6 }, { 2, 7 }, { 3, 8 } } },
    { "tie forwards", { 0, 0 }, { 4, 2 }, { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 3, 1 } } },
    { "tie backwards", { 4, 2 }, { 0, 0 }, { { 4, 2 }, { 3, 1 }, { 2, 1 }, { 1, 0 } } },
    { "single point", { 2, 2 }, { 2, 2 }, {} },
    { "clipped by the bitmap", { -3, 1 }, { 2, 1 }, { { 0, 1 }, { 1, 1 } } },
};

TEST_F(GdiPixeles, LinesOfWidthOneDrawTheirPixels)
{
    for (const caso_linea_t &c : k_lineas)
    {
        SCOPED_TRACE(c.nombre);
        Lienzo l(12, 12);
        Objeto<HPEN> pluma(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
        HGDIOBJ anterior = SelectObject(l.dc(), pluma.get());
        MoveToEx(l.dc(), c.desde.x, c.desde.y, NULL);
        EXPECT_TRUE(LineTo(l.dc(), c.hasta.x, c.hasta.y));
        // Sets are compared, so the order of drawing is free but a pixel too many or too few
        // fails.
        EXPECT_EQ(c.pixeles, l.distintos());
        POINT p;
        // The current position moves to the end point although that pixel is not painted. The next
        // LineTo starts there and paints it, so chained lines have no gaps.
        EXPECT_TRUE(GetCurrentPositionEx(l.dc(), &p));
        EXPECT_EQ(c.hasta.x, p.x);
        EXPECT_EQ(c.hasta.y, p.y);
        SelectObject(l.dc(), anterior);
    }
}

// Clipping must not move the line: restarting the error term or the dash pattern at the edge of
// the bitmap would shift pixels. The large bitmap shows the whole line and serves as the reference
// for the small one.
TEST_F(GdiPixeles, LongLinesClipToTheSamePixels)
{
    // The part of a long line that falls on a small bitmap is the same part
    // of it drawn whole on a large one.
    const POINT desde = { -1000, -10 }, hasta = { 1000, 30 };
    const DWORD estilos[] = { PS_SOLID, PS_DOT, PS_DASHDOT };
    for (DWORD estilo : estilos)
    {
        SCOPED_TRACE(estilo);
        LOGBRUSH lb = { BS_SOLID, RGB(0, 0, 0), 0 };
        Objeto<HPEN> pluma(ExtCreatePen(PS_COSMETIC | estilo, 1, &lb, 0, NULL));
        // The large bitmap spans x from -1000 to 1000 and y from -10 to 30, which makes 2001 x 41
        // with both ends included.
        Lienzo pequenyo(16, 12), grande(2001, 41);
        SetBkMode(pequenyo.dc(), TRANSPARENT);
        SetBkMode(grande.dc(), TRANSPARENT);
        SelectObject(pequenyo.dc(), pluma.get());
        SelectObject(grande.dc(), pluma.get());
        // Moves logical (-1000, -10) to device (0, 0), so the same coordinates can be drawn on
        // both bitmaps.
        SetViewportOrgEx(grande.dc(), 1000, 10, NULL);
        for (Lienzo *l : { &pequenyo, &grande })
        {
            MoveToEx(l->dc(), desde.x, desde.y, NULL);
            LineTo(l->dc(), hasta.x, hasta.y);
        }
        Puntos recorte;
        // Cuts out the 16 x 12 area that matches the small bitmap and takes the origin shift off
        // again: device (1000, 10) becomes (0, 0).
        for (const auto &p : grande.distintos())
            if (p.first >= 1000 && p.first < 1016 && p.second >= 10 && p.second < 22)
                recorte.insert({ p.first - 1000, p.second - 10 });
        // Two empty sets would also be equal, so the line has to cross the area. It does: at x = 0
        // it has fallen 1000 * 40 / 2000 = 20 rows from -10, to y = 10.
        EXPECT_FALSE(recorte.empty());
        EXPECT_EQ(recorte, pequenyo.distintos());
        SelectObject(pequenyo.dc(), GetStockObject(BLACK_PEN));
        SelectObject(grande.dc(), GetStockObject(BLACK_PEN));
    }

    // Coordinates far outside the bitmap cost no more than the bitmap's width.
    Lienzo l(10, 10);
    // The distance between the ends is 4000000000, more than a signed 32-bit integer holds, so the
    // clipping needs wider arithmetic. Just the 10 pixels of row 5 may appear.
    MoveToEx(l.dc(), -2000000000, 5, NULL);
    LineTo(l.dc(), 2000000000, 5);
    EXPECT_EQ(10u, l.distintos().size());
}

TEST_F(GdiPixeles, GeometricPenOfWidthOneKeepsTheLastPixelOfObliqueLines)
{
    // The pen every device creates by default: geometric, mitred, flat caps.
    LOGBRUSH lb = { BS_SOLID, RGB(0, 0, 0), 0 };
    Objeto<HPEN> pluma(ExtCreatePen(PS_GEOMETRIC | PS_JOIN_MITER | PS_ENDCAP_FLAT | PS_SOLID, 1, &lb, 0, NULL));
    ASSERT_NE(nullptr, pluma.get());
    for (const caso_linea_t &c : k_lineas)
    {
        // A line of no length is left out; the rule below speaks only of lines with a direction.
        if (c.desde.x == c.hasta.x && c.desde.y == c.hasta.y)
            continue;
        SCOPED_TRACE(c.nombre);
        Lienzo l(12, 12);
        HGDIOBJ anterior = SelectObject(l.dc(), pluma.get());
        MoveToEx(l.dc(), c.desde.x, c.desde.y, NULL);
        LineTo(l.dc(), c.hasta.x, c.hasta.y);
        Puntos esperado = c.pixeles;
        // Horizontal and vertical lines match the cosmetic ones, while oblique lines gain their
        // end point. The "tie forwards" row, for example, gets (4, 2) added.
        if (c.desde.x != c.hasta.x && c.desde.y != c.hasta.y)
            esperado.insert({ c.hasta.x, c.hasta.y });
        EXPECT_EQ(esperado, l.distintos());
        SelectObject(l.dc(), anterior);
    }
}

TEST_F(GdiPixeles, NullPenMovesWithoutDrawing)
{
    Lienzo l(8, 8);
    SelectObject(l.dc(), GetStockObject(NULL_PEN));
    MoveToEx(l.dc(), 0, 0, NULL);
    // The call succeeds and moves the current position as with any other pen; only the painting is
    // left out.
    EXPECT_TRUE(LineTo(l.dc(), 7, 7));
    EXPECT_TRUE(l.distintos().empty());
    POINT p;
    GetCurrentPositionEx(l.dc(), &p);
    EXPECT_EQ(7, p.x);
}

// Rows of a 16 x 12 picture: '#' where the pen drew.
using Dibujo = std::vector<std::string>;

// Row and column in the drawing are y and x. Rows may be short or absent at the end, since what is
// not written counts as blank, but empty rows above a figure are needed to keep its y. "....###"
// in row 2 gives (4, 2), (5, 2) and (6, 2).
Puntos puntos_de(const Dibujo &d)
{
    Puntos r;
    for (size_t y = 0; y < d.size(); y++)
        for (size_t x = 0; x < d[y].size(); x++)
            if (d[y][x] == '#')
                r.insert({ static_cast<LONG>(x), static_cast<LONG>(y) });
    return r;
}

// Width 3 at y = 5 covers rows 4 to 6, and width 4 covers 3 to 6, the extra row going to the
// smaller y. Flat caps paint x from 2 to 9; square caps add one pixel at each end, 1 to 10.
// Cosmetic dots are 3 pixels on and 3 off, geometric dots of width 1 are 1 on and 1 off. The
// cosmetic dash looks solid because a line of 15 pixels ends within its first dash.
struct caso_pluma_t {
    const char *nombre;
    DWORD estilo, ancho;
    POINT desde, hasta;
    Dibujo dibujo;
};

// Wide pens along the axes and dashed pens of width 1.
const caso_pluma_t k_plumas[] = {
    { "flat, width 3", PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER, 3, { 2, 5 }, { 10, 5 },
      { "", "", "", "", "..########", "..########", "..########" } },
    { "flat, width 4", PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER, 4, { 2, 5 }, { 10, 5 },
      { "", "", "", "..########", "..########", "..########", "..########" } },
    { "square, width 3", PS_GEOMETRIC | PS_ENDCAP_SQUARE | PS_JOIN_MITER, 3, { 2, 5 }, { 10, 5 },
      { "", "", "", "", ".##########", ".##########", ".##########" } },
    { "flat, width 3, vertical", PS_GEOMETRIC | PS_ENDCAP_FLAT, 3, { 5, 2 }, { 5, 10 },
      { "", "", "....###", "....###", "....###", "....###", "....###", "....###", "....###", "....###" } },
    { "cosmetic dots", PS_COSMETIC | PS_DOT, 1, { 0, 3 }, { 15, 3 }, { "", "", "", "###...###...###" } },
    { "cosmetic dashes", PS_COSMETIC | PS_DASH, 1, { 0, 3 }, { 15, 3 }, { "", "", "", "###############" } },
    { "geometric dots", PS_GEOMETRIC | PS_DOT | PS_ENDCAP_FLAT, 1, { 0, 3 }, { 15, 3 },
      { "", "", "", "#.#.#.#.#.#.#.#." } },
};

TEST_F(GdiPixeles, PensDrawTheirWidthAndDashes)
{
    for (const caso_pluma_t &c : k_plumas)
    {
        SCOPED_TRACE(c.nombre);
        Lienzo l(16, 12);
        LOGBRUSH lb = { BS_SOLID, RGB(0, 0, 0), 0 };
        Objeto<HPEN> pluma(ExtCreatePen(c.estilo, c.ancho, &lb, 0, NULL));
        // Without a pen the drawing below would use the default one, so the test stops here.
        ASSERT_NE(nullptr, pluma.get());
        HGDIOBJ anterior = SelectObject(l.dc(), pluma.get());
        SetBkMode(l.dc(), TRANSPARENT);
        MoveToEx(l.dc(), c.desde.x, c.desde.y, NULL);
        LineTo(l.dc(), c.hasta.x, c.hasta.y);
        EXPECT_EQ(puntos_de(c.dibujo), l.distintos());
        SelectObject(l.dc(), anterior);
    }
}

// In opaque mode the gaps of a dashed pen are painted too. The red background colour tells a
// painted gap from the white of untouched pixels.
TEST_F(GdiPixeles, OpaqueDashesFillTheirGapsWithTheBackgroundColour)
{
    Lienzo l(40, 1);
    Objeto<HPEN> pluma(CreatePen(PS_DASH, 1, RGB(0, 0, 0)));
    SelectObject(l.dc(), pluma.get());
    SetBkMode(l.dc(), OPAQUE);
    SetBkColor(l.dc(), RGB(255, 0, 0));
    MoveToEx(l.dc(), 0, 0, NULL);
    LineTo(l.dc(), 40, 0);
    for (LONG x = 0; x < 40; x++)
    {
        // The pattern is 18 pixels of pen and 6 of gap. Black covers 0 to 17, red 18 to 23, and
        // the next dash starts at 24 and is cut at 39 by the end of the line.
        bool trazo = x < 18 || x >= 24;
        EXPECT_EQ(trazo ? RGB(0, 0, 0) : RGB(255, 0, 0), GetPixel(l.dc(), x, 0)) << x;
    }
    SelectObject(l.dc(), GetStockObject(BLACK_PEN));
}

struct caso_rop_t {
    int rop2;
    COLORREF pluma, destino, resultado;
};

// All rows share one pen and one target, so only the operation varies. For the red channel, 0x12
// with 0xF0 gives 0xE2 by XOR, its complement 0x1D by NOTXOR, 0xF2 by OR and 0x10 by AND.
const caso_rop_t k_rops[] = {
    { R2_COPYPEN, RGB(0x12, 0x34, 0x56), RGB(0xF0, 0x0F, 0xAA), RGB(0x12, 0x34, 0x56) },
    { R2_XORPEN, RGB(0x12, 0x34, 0x56), RGB(0xF0, 0x0F, 0xAA), RGB(0xE2, 0x3B, 0xFC) },
    { R2_NOTXORPEN, RGB(0x12, 0x34, 0x56), RGB(0xF0, 0x0F, 0xAA), RGB(0x1D, 0xC4, 0x03) },
    { R2_NOT, RGB(0x12, 0x34, 0x56), RGB(0xF0, 0x0F, 0xAA), RGB(0x0F, 0xF0, 0x55) },
    { R2_NOP, RGB(0x12, 0x34, 0x56), RGB(0xF0, 0x0F, 0xAA), RGB(0xF0, 0x0F, 0xAA) },
    { R2_BLACK, RGB(0x12, 0x34, 0x56), RGB(0xF0, 0x0F, 0xAA), RGB(0, 0, 0) },
    { R2_WHITE, RGB(0x12, 0x34, 0x56), RGB(0xF0, 0x0F, 0xAA), RGB(0xFF, 0xFF, 0xFF) },
    { R2_MERGEPEN, RGB(0x12, 0x34, 0x56), RGB(0xF0, 0x0F, 0xAA), RGB(0xF2, 0x3F, 0xFE) },
    { R2_MASKPEN, RGB(0x12, 0x34, 0x56), RGB(0xF0, 0x0F, 0xAA), RGB(0x10, 0x04, 0x02) },
    { R2_NOTCOPYPEN, RGB(0x12, 0x34, 0x56), RGB(0xF0, 0x0F, 0xAA), RGB(0xED, 0xCB, 0xA9) },
};

TEST_F(GdiPixeles, RasterOperationsCombinePenAndTarget)
{
    for (const caso_rop_t &c : k_rops)
    {
        SCOPED_TRACE(c.rop2);
        // The bitmap stores red in the third byte and a COLORREF has it in the lowest, so the
        // target goes through palabra_de: RGB(0xF0, 0x0F, 0xAA) becomes 0x00F00FAA. Filling with
        // the COLORREF itself would swap red and blue.
        Lienzo l(4, 1, palabra_de(c.destino));
        Objeto<HPEN> pluma(CreatePen(PS_SOLID, 1, c.pluma));
        HGDIOBJ anterior = SelectObject(l.dc(), pluma.get());
        EXPECT_EQ(R2_COPYPEN, SetROP2(l.dc(), c.rop2));
        EXPECT_EQ(c.rop2, GetROP2(l.dc()));
        MoveToEx(l.dc(), 0, 0, NULL);
        LineTo(l.dc(), 1, 0);
        EXPECT_EQ(c.resultado, GetPixel(l.dc(), 0, 0));
        // The line is one pixel long, so its neighbour must still hold the target colour.
        EXPECT_EQ(c.destino, GetPixel(l.dc(), 1, 0));
        SelectObject(l.dc(), anterior);
    }
}

// Row 0 is drawn with the default copy and row 1 with XOR. The pen's word has an alpha of 0:
// copying stores that 0, while XOR with 0 leaves the 0x80 as it was.
TEST_F(GdiPixeles, PenCopyClearsTheAlphaByteAndXorKeepsIt)
{
    Lienzo l(4, 2, 0x80FFFFFF);
    Objeto<HPEN> pluma(CreatePen(PS_SOLID, 1, RGB(0x10, 0x20, 0x30)));
    SelectObject(l.dc(), pluma.get());
    MoveToEx(l.dc(), 0, 0, NULL);
    LineTo(l.dc(), 4, 0);
    SetROP2(l.dc(), R2_XORPEN);
    MoveToEx(l.dc(), 0, 1, NULL);
    LineTo(l.dc(), 4, 1);
    EXPECT_EQ(0x00102030u, l.palabra(1, 0));
    EXPECT_EQ(0x80FFFFFFu ^ 0x00102030u, l.palabra(1, 1));
    SelectObject(l.dc(), GetStockObject(BLACK_PEN));
}

// Restoring by a second XOR holds only if both passes touch the same pixels the same number of
// times. The starting colours come from x * 16 + y, which is different for each pixel, so a
// misplaced pixel would show.
TEST_F(GdiPixeles, XorDrawingTwiceLeavesTheTargetUnchanged)
{
    Lienzo l(16, 16);
    // A target of several colours, alpha bytes included.
    for (LONG y = 0; y < 16; y++)
        for (LONG x = 0; x < 16; x++)
            l.pon_palabra(x, y, static_cast<uint32_t>((x * 16 + y) * 0x010203u) & 0x00FFFFFFu);
    std::vector<uint32_t> antes = l.copia();

    Objeto<HPEN> pluma(CreatePen(PS_SOLID, 1, RGB(0x5A, 0xC3, 0x99)));
    SelectObject(l.dc(), pluma.get());
    SetROP2(l.dc(), R2_XORPEN);
    // The figure closes at (1, 1) and leaves from there again, so one pass paints that pixel twice
    // and cancels it by itself. The comparison with the copy still holds, because the second pass
    // repeats exactly the same strokes.
    const POINT figura[] = { { 1, 1 }, { 14, 3 }, { 9, 14 }, { 1, 1 }, { 15, 15 } };
    for (int vez = 0; vez < 2; vez++)
    {
        MoveToEx(l.dc(), figura[0].x, figura[0].y, NULL);
        for (size_t i = 1; i < sizeof figura / sizeof figura[0]; i++)
            LineTo(l.dc(), figura[i].x, figura[i].y);
        if (vez == 0)
        {
            // After one pass something must have changed; otherwise a pen that draws nothing would
            // pass the final comparison.
            EXPECT_NE(antes, l.copia());
        }
    }
    EXPECT_EQ(antes, l.copia());
    SelectObject(l.dc(), GetStockObject(BLACK_PEN));
}

TEST_F(GdiPixeles, XorShowsTheWantedColourOverTheBackground)
{
    // The measure the graphics device makes of an XOR ink: draw the
    // background with copy, then the ink with XOR, and read the pixel.
    Lienzo l(5, 5);
    Objeto<HPEN> fondo(CreatePen(PS_SOLID, 1, RGB(0x20, 0x40, 0x60)));
    Objeto<HPEN> tinta(CreatePen(PS_SOLID, 1, RGB(0xFF, 0x00, 0x0F)));
    SetROP2(l.dc(), R2_COPYPEN);
    SelectObject(l.dc(), fondo.get());
    MoveToEx(l.dc(), 1, 1, NULL);
    LineTo(l.dc(), 1, 3);
    SetROP2(l.dc(), R2_XORPEN);
    SelectObject(l.dc(), tinta.get());
    MoveToEx(l.dc(), 1, 1, NULL);
    // Retraces the line of the first pen, so both cover y = 1 and 2. Each channel is ink XOR
    // background: 0xFF ^ 0x20 = 0xDF, 0x00 ^ 0x40 = 0x40 and 0x0F ^ 0x60 = 0x6F. The end point (1,
    // 3) stays white, which is why the check reads (1, 2).
    LineTo(l.dc(), 1, 3);
    EXPECT_EQ(RGB(0xDF, 0x40, 0x6F), GetPixel(l.dc(), 1, 2));
    EXPECT_EQ(RGB(0xFF, 0xFF, 0xFF), GetPixel(l.dc(), 1, 3));
    SelectObject(l.dc(), GetStockObject(BLACK_PEN));
}

TEST_F(GdiPixeles, FillRectIgnoresTheRasterOperation)
{
    Lienzo l(4, 4, 0x00123456);
    Objeto<HBRUSH> b(CreateSolidBrush(RGB(0x10, 0x20, 0x30)));
    // The operation set here applies to pens and must not reach FillRect. If it did, red would be
    // 0x10 ^ 0x12 = 0x02 instead of 0x10.
    SetROP2(l.dc(), R2_XORPEN);
    RECT r = { 0, 0, 4, 4 };
    FillRect(l.dc(), &r, b.get());
    EXPECT_EQ(RGB(0x10, 0x20, 0x30), GetPixel(l.dc(), 2, 2));
}

TEST_F(GdiPixeles, BitBltCopiesABlockAlphaIncluded)
{
    Lienzo origen(6, 6, 0x00000000);
    origen.pon_palabra(2, 3, 0x7F112233);
    origen.pon_palabra(4, 4, 0x00445566);
    Lienzo destino(6, 6);
    // The block moves from (2, 2) to (1, 1), so each source pixel lands one to the left and one
    // up: (2, 3) arrives at (1, 2) and (4, 4) at (3, 3). The black source makes every copied pixel
    // stand out from the white target.
    EXPECT_TRUE(BitBlt(destino.dc(), 1, 1, 3, 3, origen.dc(), 2, 2, SRCCOPY));
    Puntos esperado;
    for (LONG y = 1; y < 4; y++)
        for (LONG x = 1; x < 4; x++)
            esperado.insert({ x, y });
    EXPECT_EQ(esperado, destino.distintos());
    // SRCCOPY moves the whole word between 32-bit sections, so the alpha of 0x7F arrives too,
    // while a brush or a copying pen writes 0 there.
    EXPECT_EQ(0x7F112233u, destino.palabra(1, 2));
    EXPECT_EQ(0x00445566u, destino.palabra(3, 3));
}

TEST_F(GdiPixeles, BitBltStaysWithinTheSourceBitmap)
{
    Lienzo origen(4, 4, 0x00000000);
    Lienzo destino(8, 8);
    // From (2, 2) the 4 x 4 source has only 2 x 2 pixels left. The call still succeeds, and the
    // rest of the 8 x 8 target keeps its white.
    EXPECT_TRUE(BitBlt(destino.dc(), 0, 0, 8, 8, origen.dc(), 2, 2, SRCCOPY));
    Puntos esperado;
    for (LONG y = 0; y < 2; y++)
        for (LONG x = 0; x < 2; x++)
            esperado.insert({ x, y });
    EXPECT_EQ(esperado, destino.distintos());
}

TEST_F(GdiPixeles, SrcInvertTwiceLeavesTheTargetUnchanged)
{
    Lienzo origen(5, 5, 0x00A5A5A5);
    origen.pon_palabra(0, 0, 0x00FF00FF);
    Lienzo destino(5, 5, 0x00123456);
    std::vector<uint32_t> antes = destino.copia();
    // The words are checked after the first blit, so a call that did nothing could not pass for a
    // round trip. The odd pixel at (0, 0) shows that the source is read pixel by pixel.
    BitBlt(destino.dc(), 0, 0, 5, 5, origen.dc(), 0, 0, SRCINVERT);
    EXPECT_EQ(0x00123456u ^ 0x00FF00FFu, destino.palabra(0, 0));
    EXPECT_EQ(0x00123456u ^ 0x00A5A5A5u, destino.palabra(4, 4));
    BitBlt(destino.dc(), 0, 0, 5, 5, origen.dc(), 0, 0, SRCINVERT);
    EXPECT_EQ(antes, destino.copia());
}

TEST_F(GdiPixeles, BitBltThroughACompatibleBitmapRoundTrips)
{
    Lienzo origen(5, 4, 0x00102030);
    origen.pon_palabra(1, 1, 0x00C0FFEE);
    HDC memoria = CreateCompatibleDC(origen.dc());
    // The bitmap is made from the source context, which holds 32 bits a pixel. Made from the new
    // memory context it would be monochrome, since that one still has its 1-bit placeholder, and
    // the colours would be lost.
    HBITMAP bm = CreateCompatibleBitmap(origen.dc(), 5, 4);
    ASSERT_NE(nullptr, bm);
    HGDIOBJ anterior = SelectObject(memoria, bm);
    EXPECT_TRUE(BitBlt(memoria, 0, 0, 5, 4, origen.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(RGB(0xC0, 0xFF, 0xEE), GetPixel(memoria, 1, 1));
    Lienzo vuelta(5, 4);
    BitBlt(vuelta.dc(), 0, 0, 5, 4, memoria, 0, 0, SRCCOPY);
    // The top byte is masked off, so the round trip promises the colour and nothing about alpha.
    EXPECT_EQ(0x00C0FFEEu, vuelta.palabra(1, 1) & 0x00FFFFFF);
    EXPECT_EQ(0x00102030u, vuelta.palabra(4, 3) & 0x00FFFFFF);
    // The bitmap has to leave the context before it can be deleted, and the context goes last.
    SelectObject(memoria, anterior);
    DeleteObject(bm);
    DeleteDC(memoria);
}

TEST_F(GdiPixeles, MonochromeBitmapsConvertThroughTheContextColours)
{
    // A bitmap compatible with a fresh memory context is monochrome.
    HDC mono = CreateCompatibleDC(NULL);
    HBITMAP bm = CreateCompatibleBitmap(mono, 4, 1);
    HGDIOBJ anterior = SelectObject(mono, bm);

    // Colour to monochrome: the source's background colour becomes white.
    Lienzo color(4, 1, 0x00FF0000);
    color.pon_palabra(1, 0, 0x0000FF00);
    // The source is red except for a green pixel at x = 1. With green as its background colour,
    // that pixel turns white and the red ones black.
    SetBkColor(color.dc(), RGB(0, 255, 0));
    BitBlt(mono, 0, 0, 4, 1, color.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(RGB(0, 0, 0), GetPixel(mono, 0, 0));
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(mono, 1, 0));

    // Monochrome to colour: black takes the text colour, white the background.
    Lienzo vuelta(4, 1);
    // On the way back the colours are taken from the target context, whereas the first blit used
    // the background colour of the source context.
    SetTextColor(vuelta.dc(), RGB(10, 20, 30));
    SetBkColor(vuelta.dc(), RGB(200, 100, 50));
    BitBlt(vuelta.dc(), 0, 0, 4, 1, mono, 0, 0, SRCCOPY);
    EXPECT_EQ(RGB(10, 20, 30), GetPixel(vuelta.dc(), 0, 0));
    EXPECT_EQ(RGB(200, 100, 50), GetPixel(vuelta.dc(), 1, 0));

    SelectObject(mono, anterior);
    DeleteObject(bm);
    DeleteDC(mono);
}

TEST_F(GdiPixeles, ClipRectangleLimitsDrawingAndReading)
{
    Lienzo l(10, 10);
    // The clip is exclusive on the right and bottom, so x from 2 to 5 and y from 3 to 7 remain: 20
    // pixels of the full fill below.
    EXPECT_EQ(SIMPLEREGION, IntersectClipRect(l.dc(), 2, 3, 6, 8));
    RECT caja;
    EXPECT_EQ(SIMPLEREGION, GetClipBox(l.dc(), &caja));
    EXPECT_EQ(2, caja.left);
    EXPECT_EQ(3, caja.top);
    EXPECT_EQ(6, caja.right);
    EXPECT_EQ(8, caja.bottom);

    Objeto<HBRUSH> negro(CreateSolidBrush(RGB(0, 0, 0)));
    RECT todo = { 0, 0, 10, 10 };
    FillRect(l.dc(), &todo, negro.get());
    Puntos esperado;
    for (LONG y = 3; y < 8; y++)
        for (LONG x = 2; x < 6; x++)
            esperado.insert({ x, y });
    EXPECT_EQ(esperado, l.distintos());
    // Reading is limited by the bitmap only.
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(l.dc(), 0, 0));
    EXPECT_EQ(RGB(0, 0, 0), GetPixel(l.dc(), 2, 3));

    // Intersections only shrink it; a disjoint one empties it.
    EXPECT_EQ(SIMPLEREGION, IntersectClipRect(l.dc(), 4, 0, 10, 10));
    GetClipBox(l.dc(), &caja);
    EXPECT_EQ(4, caja.left);
    EXPECT_EQ(NULLREGION, IntersectClipRect(l.dc(), 0, 0, 1, 1));
}

TEST_F(GdiPixeles, WithoutAClipTheBoxIsTheBitmap)
{
    Lienzo l(7, 5);
    RECT caja;
    // With no clip set, the box is that of the selected bitmap, so callers can use it to learn the
    // size of the surface.
    EXPECT_EQ(SIMPLEREGION, GetClipBox(l.dc(), &caja));
    EXPECT_EQ(0, caja.left);
    EXPECT_EQ(0, caja.top);
    EXPECT_EQ(7, caja.right);
    EXPECT_EQ(5, caja.bottom);
}

TEST_F(GdiPixeles, DrawingFollowsTheMapping)
{
    Lienzo l(20, 20);
    SetMapMode(l.dc(), MM_ANISOTROPIC);
    SetWindowExtEx(l.dc(), 10, 10, NULL);
    SetViewportExtEx(l.dc(), 20, 20, NULL);
    SetViewportOrgEx(l.dc(), 2, 4, NULL);
    Objeto<HBRUSH> negro(CreateSolidBrush(RGB(0, 0, 0)));
    // Both axes double and then shift by (2, 4): x from 1 * 2 + 2 = 4 to 3 * 2 + 2 = 8, and y from
    // 1 * 2 + 4 = 6 to 2 * 2 + 4 = 8, the far edges exclusive as before.
    RECT r = { 1, 1, 3, 2 };
    FillRect(l.dc(), &r, negro.get());
    Puntos esperado;
    for (LONG y = 6; y < 8; y++)
        for (LONG x = 4; x < 8; x++)
            esperado.insert({ x, y });
    EXPECT_EQ(esperado, l.distintos());
    // GetPixel takes logical coordinates too.
    EXPECT_EQ(RGB(0, 0, 0), GetPixel(l.dc(), 1, 1));
}

} // namespace
