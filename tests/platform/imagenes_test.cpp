// Conformance of the calls the GDI device's image module makes: a block saved
// into a compatible bitmap and put back, one-pixel segments of a cosmetic pen
// (the point clouds), and the bitmap a memory context holds (the device's
// bitmap as an image). Linux: the stand-in; Windows: the real GDI under Wine.
#include "gdi_comun.h"

#include <gtest/gtest.h>

namespace {

using vstgdi::Lienzo;
using vstgdi::Objeto;

class ImagenesGdiTest : public VstTestBase {};

// A pattern no two neighbours share.
void pinta_patron(Lienzo &l, LONG ancho, LONG alto)
{
    for (LONG y = 0; y < alto; y++)
        for (LONG x = 0; x < ancho; x++)
            l.pon_palabra(x, y, (uint32_t)((x * 37 + y * 101) % 256) << 16 | (uint32_t)(x * 9 % 256) << 8 |
                                     (uint32_t)(y * 13 % 256));
}

// Saving and restoring any block, also one reaching past the surface, leaves
// the surface as it was.
TEST_F(ImagenesGdiTest, BlockSavedInACompatibleBitmapComesBackPixelIdentical)
{
    struct Caso {
        int x, y, ancho, alto;
    } casos[] = {{2, 3, 8, 5}, {0, 0, 20, 15}, {7, 7, 1, 1}, {15, 10, 10, 10}, {-3, -2, 6, 6}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.ancho << "x" << c.alto);
        for (bool abajo_arriba : {false, true}) {
            Lienzo l(20, 15, 0x00FFFFFF, abajo_arriba);
            ASSERT_TRUE(l.valido());
            pinta_patron(l, 20, 15);
            const std::vector<uint32_t> antes = l.copia();
            HDC memoria = CreateCompatibleDC(l.dc());
            HBITMAP bitmap = CreateCompatibleBitmap(l.dc(), c.ancho, c.alto);
            ASSERT_NE(bitmap, nullptr);
            HGDIOBJ anterior = SelectObject(memoria, bitmap);
            EXPECT_TRUE(BitBlt(memoria, 0, 0, c.ancho, c.alto, l.dc(), c.x, c.y, SRCCOPY));
            SelectObject(memoria, anterior);
            DeleteDC(memoria);

            Objeto<HBRUSH> verde(CreateSolidBrush(RGB(0, 255, 0)));
            RECT r = {c.x, c.y, c.x + c.ancho, c.y + c.alto};
            FillRect(l.dc(), &r, verde.get());

            memoria = CreateCompatibleDC(l.dc());
            anterior = SelectObject(memoria, bitmap);
            EXPECT_TRUE(BitBlt(l.dc(), c.x, c.y, c.ancho, c.alto, memoria, 0, 0, SRCCOPY));
            SelectObject(memoria, anterior);
            DeleteDC(memoria);
            DeleteObject(bitmap);
            // The alpha byte aside: a blit writes colour.
            std::vector<uint32_t> despues = l.copia();
            for (size_t i = 0; i < despues.size(); i++)
                EXPECT_EQ(despues[i] & 0x00FFFFFF, antes[i] & 0x00FFFFFF) << i;
        }
    }
}

// MoveToEx(x, y) and LineTo(x, y + 1) with a cosmetic pen set the pixel
// (x, y) alone.
TEST_F(ImagenesGdiTest, OnePixelSegmentOfACosmeticPenSetsOnePixel)
{
    struct Caso {
        int x, y;
    } casos[] = {{0, 0}, {5, 3}, {9, 7}, {0, 7}, {9, 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Lienzo l(10, 8);
        Objeto<HPEN> pluma(CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
        HGDIOBJ anterior = SelectObject(l.dc(), pluma.get());
        MoveToEx(l.dc(), c.x, c.y, NULL);
        LineTo(l.dc(), c.x, c.y + 1);
        SelectObject(l.dc(), anterior);
        EXPECT_EQ(l.distintos(), (std::set<std::pair<LONG, LONG>>{{c.x, c.y}}));
        EXPECT_EQ(l.palabra(c.x, c.y) & 0x00FFFFFF, 0x00FF0000u);
    }
}

TEST_F(ImagenesGdiTest, MemoryContextAnswersItsBitmap)
{
    Lienzo l(4, 4);
    EXPECT_EQ(GetCurrentObject(l.dc(), OBJ_BITMAP), (HGDIOBJ)l.bitmap());
    BITMAP bm = {};
    ASSERT_EQ(GetObjectA(l.bitmap(), sizeof bm, &bm), (int)sizeof bm);
    EXPECT_EQ(bm.bmWidth, 4);
    EXPECT_EQ(bm.bmHeight, 4);
}

} // namespace
