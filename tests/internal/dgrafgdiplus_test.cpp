// The GDI+ renderer's blended fills, drawn straight onto a canvas: GDI+
// itself on Windows, the renderer's own scan conversion elsewhere. Both must
// give the same picture: the colours and where the figure starts and ends.
// Tolerances: 2 levels per channel for a blended or interpolated colour (the
// rounding of the blend differs), none for an opaque plain colour; the
// first and last covered pixel of a row within 1 of the figure's edge (the
// end pixels of a line fall on either side of the half-pixel rule).
#include "base/vst_test_base.h"
#include "base/vst_lienzo.h"

#include "graphics/dgrafgdiplus.h"

#include <companions/arr.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

const uint32_t k_BLANCO = 0xFFFFFF;

int diferencia(uint32_t a, uint32_t b)
{
    int mayor = 0;
    for (int c = 0; c < 3; c++) {
        int d = std::abs((int)((a >> (8 * c)) & 0xFF) - (int)((b >> (8 * c)) & 0xFF));
        mayor = d > mayor ? d : mayor;
    }
    return mayor;
}

// The first and last pixel of row y that are not white; -1 when none.
void extension_fila(const VstLienzo &l, LONG y, LONG *desde, LONG *hasta)
{
    *desde = *hasta = -1;
    for (LONG x = 0; x < l.ancho(); x++)
        if (l.pixel(x, y) != k_BLANCO) {
            if (*desde < 0)
                *desde = x;
            *hasta = x;
        }
}

// Contours of rectangles as the pointer arrays of ArrLong pairs the renderer takes.
struct Contornos {
    ArrPuntero *xs = arr_CreaPuntero(0), *ys = arr_CreaPuntero(0);
    Contornos(std::initializer_list<RECT> rects)
    {
        for (const RECT &r : rects) {
            ArrLong *x = arr_CreaLong(0), *y = arr_CreaLong(0);
            const ublong px[4] = { r.left, r.right, r.right, r.left }, py[4] = { r.top, r.top, r.bottom, r.bottom };
            for (int i = 0; i < 4; i++) {
                arr_AppendLong(x, px[i]);
                arr_AppendLong(y, py[i]);
            }
            arr_AppendPuntero(xs, x);
            arr_AppendPuntero(ys, y);
        }
    }
    ~Contornos()
    {
        for (ArrPuntero *a : { xs, ys }) {
            for (ubulong i = 0; i < arr_NumElemsPuntero(a); i++) {
                ArrLong *l = (ArrLong *)arr_GetPuntero(a, i);
                arr_DestruyeLong(&l);
            }
            arr_DestruyePuntero(&a);
        }
    }
};

struct Muestra {
    LONG x, y;
    uint32_t color; // 0x00RRGGBB
    int tolerancia;
};

void comprueba(const VstLienzo &l, const std::vector<Muestra> &muestras)
{
    for (const Muestra &m : muestras)
        EXPECT_LE(diferencia(l.pixel(m.x, m.y), m.color), m.tolerancia)
            << "(" << m.x << ", " << m.y << ") is " << std::hex << l.pixel(m.x, m.y) << ", expected " << m.color;
}

using DGrafGdiplusTest = VstTestBase;

} // namespace

TEST_F(DGrafGdiplusTest, TransparentFillsBlendOverWhatIsThere)
{
    VstLienzo l(100, 60);
    dgrafgdiplus_t *g = dgrafgdiplus_crea(l.dc());
    // Half-transparent red ellipse in the box (10, 10) 40 x 20.
    dgrafgdiplus_dibuja_elipse_relleno(g, 10, 10, 40, 20, 255, 0, 0, 128);
    // Opaque blue area: a 30 x 30 square less a 10 x 10 hole.
    Contornos area({ { 60, 10, 90, 40 } }), hueco({ { 70, 20, 80, 30 } });
    dgrafgdiplus_dibuja_region_con_transparencia(g, area.xs, area.ys, hueco.xs, hueco.ys, 0, 0, 255, 255);
    dgrafgdiplus_destruye(&g);
    comprueba(l, { { 30, 20, 0xFF7F7F, 2 }, { 30, 8, k_BLANCO, 0 }, { 5, 20, k_BLANCO, 0 },
                   { 62, 12, 0x0000FF, 0 }, { 88, 38, 0x0000FF, 0 }, { 75, 25, k_BLANCO, 0 },
                   { 92, 25, k_BLANCO, 0 } });
    LONG desde, hasta;
    extension_fila(l, 20, &desde, &hasta);
    EXPECT_NEAR(desde, 10, 1);
    EXPECT_NEAR(hasta, 89, 1);
    for (LONG y : { 10L, 39L }) {
        extension_fila(l, y, &desde, &hasta);
        EXPECT_NEAR(hasta, 89, 1) << y;
    }
}

TEST_F(DGrafGdiplusTest, GradientsRunBetweenTheirColoursAndHoldPastTheEnds)
{
    VstLienzo l(120, 40);
    dgrafgdiplus_t *g = dgrafgdiplus_crea(l.dc());
    // Black to white from x 10 to x 110 across a band from 0 to 120.
    Contornos banda({ { 0, 0, 120, 20 } });
    ArrULong *colores = arr_CreaULong(0);
    arr_AppendULong(colores, 0x000000);
    arr_AppendULong(colores, 0xFFFFFF);
    ArrDouble *posiciones = arr_CreaDouble(0);
    arr_AppendDouble(posiciones, 0.0);
    arr_AppendDouble(posiciones, 1.0);
    dgrafgdiplus_dibuja_region_con_gradiente(g, banda.xs, banda.ys, NULL, NULL, 0, 10, 0, 110, 0, colores, posiciones);
    // A line of width 3 from red to blue along y 30.
    dgrafgdiplus_dibuja_linea_con_gradiente(g, 10, 30, 0x0000FF, 110, 30, 0xFF0000, 3);
    dgrafgdiplus_destruye(&g);
    arr_DestruyeULong(&colores);
    arr_DestruyeDouble(&posiciones);
    comprueba(l, { { 2, 10, 0x000000, 0 }, { 60, 10, 0x808080, 2 }, { 35, 10, 0x404040, 3 },
                   { 117, 10, 0xFFFFFF, 0 }, { 60, 24, k_BLANCO, 0 },
                   { 12, 30, 0xFA0005, 3 }, { 60, 30, 0x800080, 3 }, { 108, 30, 0x0500FA, 3 },
                   { 60, 29, 0x800080, 3 }, { 60, 31, 0x800080, 3 }, { 60, 33, k_BLANCO, 0 } });
    LONG desde, hasta;
    extension_fila(l, 30, &desde, &hasta);
    EXPECT_NEAR(desde, 10, 1);
    EXPECT_NEAR(hasta, 110, 1);
}
