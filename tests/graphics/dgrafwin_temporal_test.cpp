// Temporary GDI devices: the alpha a 32-bit device keeps, and where drawing
// lands on a mirrored one. Memory devices: both targets.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/datgraf.h>
#include <vestrol/dgrafwin.h>

#include <windows.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace {

using Pixeles = std::set<std::pair<LONG, LONG>>;

class DGrafWinTemporal : public VstTestToolkit {
protected:
    // The device's pixels in device units (the mapping put back to MM_TEXT)
    // whose colour is not white.
    static Pixeles no_blancos(DatosGraficos_t *graf, LONG ancho, LONG alto)
    {
        HDC hdc = (HDC)dgrafwin_HDC(graf);
        SetMapMode(hdc, MM_TEXT);
        SetViewportOrgEx(hdc, 0, 0, NULL);
        SetWindowOrgEx(hdc, 0, 0, NULL);
        Pixeles r;
        for (LONG y = 0; y < alto; y++)
            for (LONG x = 0; x < ancho; x++)
                if (GetPixel(hdc, x, y) != RGB(255, 255, 255))
                    r.insert({x, y});
        return r;
    }

    // The 32-bit words of the device's DIB section.
    static std::vector<uint32_t> palabras(DatosGraficos_t *graf)
    {
        HDC hdc = (HDC)dgrafwin_HDC(graf);
        DIBSECTION ds = {};
        EXPECT_EQ(GetObjectW(GetCurrentObject(hdc, OBJ_BITMAP), sizeof ds, &ds), (int)sizeof ds);
        const uint32_t *bits = static_cast<const uint32_t *>(ds.dsBm.bmBits);
        if (bits == NULL)
            return {};
        return std::vector<uint32_t>(bits, bits + ds.dsBm.bmWidth * ds.dsBm.bmHeight);
    }
};

TEST_F(DGrafWinTemporal, AlphaDeviceStartsTransparentWhiteAndErasingMakesItOpaque)
{
    DatosGraficos_t *graf = dgrafwin_crea_temporal_ex(7, 5, FALSO, FALSO, CIERTO);
    ASSERT_NE(graf, nullptr);
    EXPECT_EQ(palabras(graf), std::vector<uint32_t>(7 * 5, 0x00FFFFFFu));
    datgraf_borraFondoVentana(graf);
    EXPECT_EQ(palabras(graf), std::vector<uint32_t>(7 * 5, 0xFFFFFFFFu));
    dgrafwin_destruyeConDC(&graf);
    EXPECT_EQ(graf, nullptr);
}

TEST_F(DGrafWinTemporal, MirroredDevicesPutLogicalPointsAtTheFarEdge)
{
    const LONG ancho = 30, alto = 20;
    struct {
        const char *nombre;
        UBBOOL espejo_x, espejo_y, alfa;
        ublong x1, y1, x2, y2;
        // The device step from the line's start toward its end.
        LONG dx, dy;
    } casos[] = {
        {"x, a line from (1,0) to (10,0)", CIERTO, FALSO, FALSO, 1, 0, 10, 0, -1, 0},
        {"x with alpha", CIERTO, FALSO, CIERTO, 1, 0, 10, 0, -1, 0},
        {"y, a line from (0,1) to (0,10)", FALSO, CIERTO, FALSO, 0, 1, 0, 10, 0, -1},
        {"x and y", CIERTO, CIERTO, FALSO, 1, 1, 10, 1, -1, 0},
        {"none", FALSO, FALSO, FALSO, 1, 0, 10, 0, 1, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        DatosGraficos_t *graf = dgrafwin_crea_temporal_ex(ancho, alto, c.espejo_x, c.espejo_y, c.alfa);
        ASSERT_NE(graf, nullptr);
        ublong v[4];
        datgraf_getLimites(graf, &v[0], &v[1], &v[2], &v[3]);
        EXPECT_EQ(v[0], 0);
        EXPECT_EQ(v[1], 0);
        EXPECT_EQ(v[2], ancho);
        EXPECT_EQ(v[3], alto);
        datgraf_setTintaRGB(graf, RGB(0, 0, 0));
        datgraf_dibujaLinea(graf, c.x1, c.y1, c.x2, c.y2);
        // Logical x lands on column width - x, logical y on row height - y.
        LONG x0 = c.espejo_x == CIERTO ? ancho - c.x1 : c.x1;
        LONG y0 = c.espejo_y == CIERTO ? alto - c.y1 : c.y1;
        LONG x9 = c.espejo_x == CIERTO ? ancho - c.x2 : c.x2;
        LONG y9 = c.espejo_y == CIERTO ? alto - c.y2 : c.y2;
        Pixeles esperado;
        // The line's pixels between its ends, the end itself left out.
        for (LONG x = x0, y = y0; x != x9 || y != y9; x += c.dx, y += c.dy)
            if (x >= 0 && x < ancho && y >= 0 && y < alto)
                esperado.insert({x, y});
        EXPECT_EQ(no_blancos(graf, ancho, alto), esperado);
        dgrafwin_destruyeConDC(&graf);
    }
}

} // namespace
