// Blended fills of the GDI+ renderer on a memory context: the covered pixels
// mixed with what was there, holes left alone, gradients along their line,
// the DC's clip respected.
#include "base/vst_test_base.h"
#include "base/vst_lienzo.h"

#include "graphics/dgrafgdiplus.h"

#include <companions/arr.h>

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using Lienzo = VstLienzo;

// A set of contours with one rectangle.
struct Rectangulos {
    ArrPuntero *xs = arr_CreaPuntero(0);
    ArrPuntero *ys = arr_CreaPuntero(0);

    void anade(ublong x1, ublong y1, ublong x2, ublong y2)
    {
        ArrLong *x = arr_CreaLong(0);
        ArrLong *y = arr_CreaLong(0);
        for (ublong v : { x1, x2, x2, x1 })
            arr_AppendLong(x, v);
        for (ublong v : { y1, y1, y2, y2 })
            arr_AppendLong(y, v);
        arr_AppendPuntero(xs, x);
        arr_AppendPuntero(ys, y);
    }
    ~Rectangulos()
    {
        for (ArrPuntero *a : { xs, ys }) {
            for (ubulong i = 0; i < arr_NumElemsPuntero(a); i++) {
                ArrLong *l = static_cast<ArrLong *>(arr_GetPuntero(a, i));
                arr_DestruyeLong(&l);
            }
            arr_DestruyePuntero(&a);
        }
    }
};

bool cerca(uint32_t p, uint32_t esperado, int tolerancia = 2)
{
    for (int canal = 0; canal < 3; canal++) {
        int a = static_cast<int>((p >> (8 * canal)) & 0xFF), b = static_cast<int>((esperado >> (8 * canal)) & 0xFF);
        if (std::abs(a - b) > tolerancia)
            return false;
    }
    return true;
}

class DGrafGdiplusTest : public VstTestBase {};

// Half-transparent red over white; the hole and the outside keep white.
TEST_F(DGrafGdiplusTest, TransparentRegionMixesAndLeavesHoles)
{
    Lienzo l(40, 40);
    Rectangulos area, hueco;
    area.anade(5, 5, 35, 35);
    hueco.anade(15, 15, 25, 25);
    dgrafgdiplus_t *g = dgrafgdiplus_crea(l.dc());
    dgrafgdiplus_dibuja_region_con_transparencia(g, area.xs, area.ys, hueco.xs, hueco.ys, 255, 0, 0, 128);
    dgrafgdiplus_destruye(&g);
    struct Caso {
        LONG x, y;
        uint32_t esperado;
    } casos[] = {
        { 5, 5, 0x00FF7F7F }, { 34, 34, 0x00FF7F7F }, { 14, 20, 0x00FF7F7F },
        { 20, 20, 0x00FFFFFF }, { 15, 15, 0x00FFFFFF }, { 35, 20, 0x00FFFFFF }, { 4, 4, 0x00FFFFFF },
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.esperado, l.pixel(c.x, c.y)) << c.x << "," << c.y;
}

// The ellipse of a box covers its centre and not the box's corners; the
// DC's clip stops it.
TEST_F(DGrafGdiplusTest, FilledEllipseStaysInItsBoxAndClip)
{
    Lienzo l(60, 40);
    IntersectClipRect(l.dc(), 0, 0, 30, 40);
    dgrafgdiplus_t *g = dgrafgdiplus_crea(l.dc());
    dgrafgdiplus_dibuja_elipse_relleno(g, 10, 5, 40, 30, 0, 0, 255, 255);
    dgrafgdiplus_destruye(&g);
    EXPECT_EQ(0x000000FFu, l.pixel(29, 20));
    EXPECT_EQ(0x000000FFu, l.pixel(11, 20));
    EXPECT_EQ(0x00FFFFFFu, l.pixel(30, 20)); // clipped
    EXPECT_EQ(0x00FFFFFFu, l.pixel(10, 5));
    EXPECT_EQ(0x00FFFFFFu, l.pixel(11, 6));
    EXPECT_EQ(0x00FFFFFFu, l.pixel(9, 20));
}

// Gradients run along their line: the first colour at the start, the last
// at the end, blended between.
TEST_F(DGrafGdiplusTest, GradientsRunAlongTheirLine)
{
    Lienzo l(110, 30);
    Rectangulos area;
    area.anade(0, 0, 101, 10);
    ArrULong *colores = arr_CreaULong(0);
    arr_AppendULong(colores, RGB(255, 0, 0));
    arr_AppendULong(colores, RGB(0, 0, 255));
    ArrDouble *posiciones = arr_CreaDouble(0);
    arr_AppendDouble(posiciones, 0.0);
    arr_AppendDouble(posiciones, 1.0);
    dgrafgdiplus_t *g = dgrafgdiplus_crea(l.dc());
    dgrafgdiplus_dibuja_region_con_gradiente(g, area.xs, area.ys, NULL, NULL, 0, 0, 0, 100, 0, colores, posiciones);
    dgrafgdiplus_dibuja_linea_con_gradiente(g, 0, 20, RGB(0, 255, 0), 100, 20, RGB(0, 0, 0), 1);
    dgrafgdiplus_destruye(&g);
    arr_DestruyeULong(&colores);
    arr_DestruyeDouble(&posiciones);
    struct Caso {
        LONG x, y;
        uint32_t esperado;
    } casos[] = {
        { 0, 5, 0x00FD0002 },  { 50, 5, 0x00800080 }, { 100, 5, 0x000000FF }, { 105, 5, 0x00FFFFFF },
        { 0, 20, 0x0000FD00 }, { 50, 20, 0x00008000 }, { 50, 19, 0x00FFFFFF }, { 50, 21, 0x00FFFFFF },
    };
    for (const Caso &c : casos)
        EXPECT_TRUE(cerca(l.pixel(c.x, c.y), c.esperado)) << c.x << "," << c.y << " " << std::hex << l.pixel(c.x, c.y);
}

} // namespace
