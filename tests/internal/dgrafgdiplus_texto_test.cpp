// Text of the GDI+ renderer against GDI's own text on the same canvas and
// font: GDI+ itself on Windows, the DC's font through GDI elsewhere. The
// glyphs' rasterising and anti-aliased edges may differ (GDI+ fits its
// outlines to the grid on its own, and Wine's smooths its text whatever it
// is asked), their colours, extents and positions may not. Tolerances: the
// ink's box within 1 pixel of GDI's on each side (3 for type under 12
// pixels, which Wine's GDI+ places by its unhinted advances); measured
// extents within 1 pixel; every inked pixel a blend of the text colour and
// the white ground (2 levels per channel) and a tenth of them at least the
// text colour itself; and at most a third of the pixels in the text colour
// in one drawing left white in the other.
#include "base/vst_test_base.h"
#include "base/vst_lienzo.h"

#include "graphics/dgrafgdiplus.h"

#include <companions/arr.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

const uint32_t k_BLANCO = 0xFFFFFF;

struct Caja {
    LONG izq = 1 << 30, arr = 1 << 30, der = -1, aba = -1;
    long pixeles = 0, del_color = 0, fuera_de_mezcla = 0;
};

// Whether p lies between the colour and white: each channel blended by one
// weight, within 2 levels.
bool es_mezcla(uint32_t p, uint32_t color)
{
    double peso = -1;
    for (int c = 0; c < 3; c++) {
        int a = (int)((color >> (8 * c)) & 0xFF), v = (int)((p >> (8 * c)) & 0xFF);
        if (a == 255) {
            if (v < 253)
                return false;
            continue;
        }
        double w = (v - a) / (255.0 - a);
        if (peso >= 0 && std::fabs(w - peso) * (255.0 - a) > 2.0)
            return false;
        peso = w;
    }
    return true;
}

Caja caja_de(const VstLienzo &l, uint32_t color)
{
    Caja k;
    for (LONG y = 0; y < l.alto(); y++)
        for (LONG x = 0; x < l.ancho(); x++) {
            uint32_t p = l.pixel(x, y);
            if (p == k_BLANCO)
                continue;
            k.pixeles++;
            if (p == color)
                k.del_color++;
            else if (es_mezcla(p, color) == false)
                k.fuera_de_mezcla++;
            k.izq = std::min(k.izq, x);
            k.der = std::max(k.der, x);
            k.arr = std::min(k.arr, y);
            k.aba = std::max(k.aba, y);
        }
    return k;
}

// Pixels in the colour in one drawing and white in the other.
long distintos(const VstLienzo &a, const VstLienzo &b, uint32_t color)
{
    long n = 0;
    for (LONG y = 0; y < a.alto(); y++)
        for (LONG x = 0; x < a.ancho(); x++) {
            uint32_t pa = a.pixel(x, y), pb = b.pixel(x, y);
            if ((pa == color && pb == k_BLANCO) || (pb == color && pa == k_BLANCO))
                n++;
        }
    return n;
}

// A canvas with an outline font of the given pixel height selected, red
// transparent text.
struct LienzoTexto : VstLienzo {
    HFONT fuente;
    HGDIOBJ previa;
    LienzoTexto(LONG ancho, LONG alto, LONG alto_fuente, LONG peso) : VstLienzo(ancho, alto)
    {
        LOGFONTW lf = {};
        lf.lfHeight = -alto_fuente;
        lf.lfWeight = peso;
        lf.lfQuality = NONANTIALIASED_QUALITY;
        lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
        std::wcscpy(lf.lfFaceName, L"Tahoma");
        fuente = CreateFontIndirectW(&lf);
        previa = SelectObject(dc(), fuente);
        SetTextColor(dc(), RGB(255, 0, 0));
        SetBkMode(dc(), TRANSPARENT);
    }
    ~LienzoTexto()
    {
        SelectObject(dc(), previa);
        DeleteObject(fuente);
    }
};

const uint32_t k_ROJO = 0xFF0000; // 0x00RRGGBB as the canvas gives it

class DGrafGdiplusTextoTest : public VstTestBase {};

} // namespace

TEST_F(DGrafGdiplusTextoTest, TextMatchesGdiInColourExtentAndPosition)
{
    struct Caso {
        const char *nombre;
        const wchar_t *texto;
        LONG alto_fuente, peso;
        float grados;
        LONG tolerancia; // pixels of the ink's box
    };
    const Caso casos[] = {
        {"plain", L"Hola, mundo", 20, FW_NORMAL, 0.0f, 1},
        {"bold and large", L"MWg", 40, FW_BOLD, 0.0f, 1},
        {"small", L"abc xyz", 11, FW_NORMAL, 0.0f, 3},
        {"turned a quarter", L"Abc", 24, FW_NORMAL, 90.0f, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const ubulong n = (ubulong)std::wcslen(c.texto);
        LienzoTexto gdi(240, 160, c.alto_fuente, c.peso), gdiplus(240, 160, c.alto_fuente, c.peso);
        const ublong x = 60, y = c.grados == 0.0f ? 40 : 120;

        // GDI's reference: the same turn through the font's escapement.
        LOGFONTW lf;
        GetObjectW(gdi.fuente, sizeof(lf), &lf);
        lf.lfEscapement = lf.lfOrientation = (LONG)std::lround(c.grados * 10.0f);
        HFONT girada = CreateFontIndirectW(&lf);
        HGDIOBJ previa = SelectObject(gdi.dc(), girada);
        TextOutW(gdi.dc(), x, y, c.texto, (int)n);
        SelectObject(gdi.dc(), previa);
        DeleteObject(girada);
        SIZE extension;
        ASSERT_NE(GetTextExtentPoint32W(gdi.dc(), c.texto, (int)n, &extension), FALSE);

        dgrafgdiplus_t *contexto = dgrafgdiplus_crea(gdiplus.dc());
        float ancho = 0, alto = 0;
        ASSERT_EQ(dgrafgdiplus_dimensiones_texto_renderizado_con_gdiplus_con_font_hdc(contexto, c.texto, n, &ancho, &alto),
                  CIERTO);
        EXPECT_NEAR(ancho, (float)extension.cx, 1.0f);
        EXPECT_NEAR(alto, (float)extension.cy, 1.0f);
        ASSERT_EQ(dgrafgdiplus_dibuja_texto_renderizado_con_gdiplus_con_font_hdc(contexto, x, y, c.grados, FALSO, c.texto,
                                                                                 n),
                  CIERTO);
        dgrafgdiplus_destruye(&contexto);

        Caja a = caja_de(gdi, k_ROJO), b = caja_de(gdiplus, k_ROJO);
        ASSERT_GT(a.pixeles, 0);
        ASSERT_GT(b.pixeles, 0);
        EXPECT_NEAR(b.izq, a.izq, c.tolerancia);
        EXPECT_NEAR(b.der, a.der, c.tolerancia);
        EXPECT_NEAR(b.arr, a.arr, c.tolerancia);
        EXPECT_NEAR(b.aba, a.aba, c.tolerancia);
        EXPECT_EQ(b.fuera_de_mezcla, 0) << "colours";
        EXPECT_GE(b.del_color * 10, b.pixeles);
        EXPECT_LE(distintos(gdi, gdiplus, k_ROJO), std::max(a.del_color, b.del_color) / 3);
    }
}

// The outlines enclose the drawn text: their box is the ink's within 1.5
// pixels (the outline runs along the edge the ink covers).
TEST_F(DGrafGdiplusTextoTest, OutlinesEncloseTheDrawnText)
{
    LienzoTexto l(240, 100, 30, FW_NORMAL);
    TextOutW(l.dc(), 30, 20, L"HIO", 3);
    Caja k = caja_de(l, k_ROJO);
    ASSERT_GT(k.pixeles, 0);
    for (ubulong calidad : {1u, 8u}) {
        SCOPED_TRACE(calidad);
        dgrafgdiplus_t *contexto = dgrafgdiplus_crea(l.dc());
        dgrafgdiplus_poligonos_t *p = dgrafgdiplus_poligonos_texto_con_font_hdc(contexto, 30.0, 20.0, L"HIO", calidad);
        dgrafgdiplus_destruye(&contexto);
        ASSERT_NE(p, nullptr);
        EXPECT_GE(arr_NumElemsPuntero(p->xs), 4u) << "H, I and both rings of O";
        double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
        ubulong puntos = 0;
        for (ubulong i = 0; i < arr_NumElemsPuntero(p->xs); i++) {
            auto *xs = (ArrDouble *)arr_GetPuntero(p->xs, i);
            auto *ys = (ArrDouble *)arr_GetPuntero(p->ys, i);
            ASSERT_EQ(arr_NumElemsDouble(xs), arr_NumElemsDouble(ys));
            for (ubulong j = 0; j < arr_NumElemsDouble(xs); j++) {
                x0 = std::min(x0, arr_GetDouble(xs, j));
                x1 = std::max(x1, arr_GetDouble(xs, j));
                y0 = std::min(y0, arr_GetDouble(ys, j));
                y1 = std::max(y1, arr_GetDouble(ys, j));
                puntos++;
            }
        }
        EXPECT_NEAR(x0, k.izq, 1.5);
        EXPECT_NEAR(x1, k.der + 1, 1.5);
        EXPECT_NEAR(y0, k.arr, 1.5);
        EXPECT_NEAR(y1, k.aba + 1, 1.5);
        EXPECT_GT(puntos, 12u);
        dgrafgdiplus_destruye_poligonos(&p);
    }
}
