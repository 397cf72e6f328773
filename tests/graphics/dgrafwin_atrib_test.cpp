// Drawing attributes of the GDI device: the pens it makes (widths in pixels
// and millimetres, line styles, dash patterns, joins and caps), palette and
// RGB inks with the inversion of the background's colour, XOR drawing, the
// erase mode and the two stacks of saved states.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/datgraf.h>
#include <vestrol/dgrafwin.h>

#include <companions/arr.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <windows.h>
#ifndef _WIN32
#include <vstwin32.h>
#endif

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// What the pen selected in a DC says of itself, read with the size protocol.
struct Pluma {
    DWORD estilo = 0;
    DWORD ancho = 0;
    COLORREF color = 0;
    std::vector<DWORD> trazos;
};

Pluma lee_pluma(HDC hdc)
{
    Pluma p;
    HGDIOBJ h = GetCurrentObject(hdc, OBJ_PEN);
    int bytes = GetObject(h, 0, NULL);
    if (bytes == (int)sizeof(LOGPEN)) {
        LOGPEN lp = {};
        GetObject(h, sizeof lp, &lp);
        p.estilo = lp.lopnStyle;
        p.ancho = (DWORD)lp.lopnWidth.x;
        p.color = lp.lopnColor;
        return p;
    }
    std::vector<unsigned char> buf((size_t)bytes);
    EXPECT_EQ(GetObject(h, bytes, buf.data()), bytes);
    const EXTLOGPEN *elp = reinterpret_cast<const EXTLOGPEN *>(buf.data());
    p.estilo = elp->elpPenStyle;
    p.ancho = elp->elpWidth;
    p.color = elp->elpColor;
    for (DWORD i = 0; i < elp->elpNumEntries; i++)
        p.trazos.push_back(elp->elpStyleEntry[i]);
    return p;
}

LOGBRUSH lee_brocha(HDC hdc)
{
    LOGBRUSH lb = {};
    GetObject(GetCurrentObject(hdc, OBJ_BRUSH), sizeof lb, &lb);
    return lb;
}

// A device on a memory 32-bit DIB of 40 x 30, white, with a window handle so
// that the modes apply (on Windows the desktop's: its DC is never used).
class DGrafWinAtribTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = i_ANCHO;
        bi.bmiHeader.biHeight = -i_ALTO;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(NULL);
        void *bits = NULL;
        bitmap_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
        bits_ = static_cast<uint32_t *>(bits);
        anterior_ = SelectObject(dc_, bitmap_);
        for (int i = 0; i < i_ANCHO * i_ALTO; i++)
            bits_[i] = 0x00FFFFFF;
#ifdef _WIN32
        hwnd_ = GetDesktopWindow();
#else
        RECT r = {0, 0, i_ANCHO, i_ALTO};
        hwnd_ = vstwin32_crea_ventana(&r);
#endif
        RECT todo = {0, 0, i_ANCHO, i_ALTO};
        graf_ = dgrafwin_creaConDC(hwnd_, dc_, &todo);
    }
    void TearDown() override
    {
        if (graf_ != nullptr)
            dgrafwin_destruyeConDC(&graf_);
#ifndef _WIN32
        vstwin32_destruye_ventana(hwnd_);
#endif
        SelectObject(dc_, anterior_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
        VstTestToolkit::TearDown();
    }

    HDC hdc() { return (HDC)dgrafwin_HDC(graf_); }
    Pluma pluma() { return lee_pluma(hdc()); }
    std::vector<uint32_t> pixeles() const { return std::vector<uint32_t>(bits_, bits_ + i_ANCHO * i_ALTO); }

    void linea(int x1, int y1, int x2, int y2)
    {
        MoveToEx(hdc(), x1, y1, NULL);
        LineTo(hdc(), x2, y2);
    }

    static ArrULong *trazos(ubulong n)
    {
        ArrULong *arr = arr_CreaULong(0);
        for (ubulong i = 0; i < n; i++)
            arr_AppendULong(arr, 2 + i % 5);
        return arr;
    }

    static constexpr int i_ANCHO = 40;
    static constexpr int i_ALTO = 30;
    HDC dc_ = NULL;
    HBITMAP bitmap_ = NULL;
    HGDIOBJ anterior_ = NULL;
    uint32_t *bits_ = NULL;
    HWND hwnd_ = NULL;
    DatosGraficos_t *graf_ = nullptr;
};

// Base style per device line kind; 5, 7 and 8 are the fixed user patterns.
TEST_F(DGrafWinAtribTest, LineKindsGiveTheirPens)
{
    struct {
        ubulong tipo;
        DWORD estilo;
        std::vector<DWORD> trazos;
    } casos[] = {
        {0, PS_SOLID, {}},
        {1, PS_DASH, {}},
        {2, PS_DOT, {}},
        {3, PS_DASHDOT, {}},
        {4, PS_DASHDOTDOT, {}},
        {5, PS_USERSTYLE, {12, 8}},
        {6, PS_INSIDEFRAME, {}},
        {7, PS_USERSTYLE, {12, 6, 3, 6, 3, 6, 3, 6}},
        {8, PS_USERSTYLE, {2, 8}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        datgraf_setAnchoPluma(graf_, 3, 0.0);
        // The forwarder's codes are translated; the device kind goes here direct.
        datgraf_setEstiloLinea(graf_, 0, nullptr);
        ArrULong *vacio = arr_CreaULong(0);
        static const unsigned char i_CODIGO[] = {0, 2, 3, 1, 5, 4, 8, 9, 10};
        datgraf_setEstiloLinea(graf_, i_CODIGO[c.tipo], vacio);
        arr_DestruyeULong(&vacio);
        Pluma p = pluma();
        EXPECT_EQ(p.estilo & PS_STYLE_MASK, c.estilo);
        EXPECT_EQ(p.estilo & PS_TYPE_MASK, (DWORD)PS_GEOMETRIC);
        EXPECT_EQ(p.estilo & (PS_JOIN_MASK | PS_ENDCAP_MASK), (DWORD)(PS_JOIN_MITER | PS_ENDCAP_FLAT));
        EXPECT_EQ(p.ancho, 3u);
        EXPECT_EQ(p.trazos, c.trazos);
    }
    EXPECT_ERROR_INTERNO(datgraf_setEstiloLinea(graf_, 11, nullptr), "");
}

// Dotted pens of width 1 are cosmetic; solid ones and wide ones geometric.
// Solid again after a dotted style: the nominal width comes back.
TEST_F(DGrafWinAtribTest, CosmeticAndGeometricPens)
{
    datgraf_setAnchoPluma(graf_, 1, 0.0);
    datgraf_setEstiloLinea(graf_, 3, nullptr);
    Pluma p = pluma();
    EXPECT_EQ(p.estilo & PS_STYLE_MASK, (DWORD)PS_DOT);
    EXPECT_EQ(p.estilo & PS_TYPE_MASK, (DWORD)PS_COSMETIC);
    EXPECT_EQ(p.ancho, 1u);

    datgraf_setEstiloLinea(graf_, 0, nullptr);
    p = pluma();
    EXPECT_EQ(p.estilo & PS_STYLE_MASK, (DWORD)PS_SOLID);
    EXPECT_EQ(p.estilo & PS_TYPE_MASK, (DWORD)PS_GEOMETRIC);
    EXPECT_EQ(p.ancho, 1u);

    datgraf_setAnchoPluma(graf_, 4, 0.0);
    datgraf_setEstiloLinea(graf_, 3, nullptr);
    p = pluma();
    EXPECT_EQ(p.estilo & PS_TYPE_MASK, (DWORD)PS_GEOMETRIC);
    EXPECT_EQ(p.ancho, 4u);
    datgraf_setEstiloLinea(graf_, 0, nullptr);
    EXPECT_EQ(pluma().ancho, 4u);
}

// A non-empty dash array wins over the code. The device accepts up to 24
// entries; GDI makes extended pens of at most 16, so from 17 on the device
// selects a solid pen and dashes the outlines itself (see below). 25 or more
// are refused.
TEST_F(DGrafWinAtribTest, UserPatterns)
{
    ArrULong *t = trazos(16);
    datgraf_setEstiloLinea(graf_, 2, t);
    Pluma p = pluma();
    EXPECT_EQ(p.estilo & PS_STYLE_MASK, (DWORD)PS_USERSTYLE);
    ASSERT_EQ(p.trazos.size(), 16u);
    for (ubulong i = 0; i < 16; i++)
        EXPECT_EQ(p.trazos[i], arr_GetULong(t, i));
    arr_DestruyeULong(&t);

    for (ubulong n : {17u, 24u}) {
        t = trazos(n);
        datgraf_setEstiloLinea(graf_, 2, t);
        arr_DestruyeULong(&t);
        EXPECT_EQ(pluma().estilo & PS_STYLE_MASK, (DWORD)PS_SOLID) << n;
    }
    t = trazos(25);
    EXPECT_ERROR_INTERNO(datgraf_setEstiloLinea(graf_, 2, t), "num_trazos < DGRAFATRIB_MAXIMO_NUMTRAZOS_PATRON_TIPO_LINEA");
    arr_DestruyeULong(&t);
}

// Patterns longer than a pen holds are drawn as given, through the device's
// own operations: a line shows runs of ink as long as the dashes (the pattern
// carries on past its end), the same pixels as the pen of a shorter pattern
// it repeats, and the pattern stays through colour changes and saved states.
TEST_F(DGrafWinAtribTest, LongUserPatternsDrawTheirDashes)
{
    auto fija = [&](const std::vector<ubulong> &v) {
        ArrULong *a = arr_CreaULong(0);
        for (ubulong x : v)
            arr_AppendULong(a, x);
        datgraf_setEstiloLinea(graf_, 2, a);
        arr_DestruyeULong(&a);
    };
    // The pixels of row 10 with ink after a line across it.
    auto fila = [&]() {
        for (int i = 0; i < i_ANCHO * i_ALTO; i++)
            bits_[i] = 0x00FFFFFF;
        datgraf_dibujaLinea(graf_, 0, 10, i_ANCHO, 10);
        std::vector<int> tinta;
        for (int x = 0; x < i_ANCHO; x++)
            if ((bits_[10 * i_ANCHO + x] & 0x00FFFFFF) != 0x00FFFFFF)
                tinta.push_back(x);
        return tinta;
    };
    auto repite = [](std::vector<ubulong> v, int veces) {
        std::vector<ubulong> r;
        for (int i = 0; i < veces; i++)
            r.insert(r.end(), v.begin(), v.end());
        return r;
    };

    // 20 lengths: dashes 1, 2, 3, 4, 5, 1, 1, 1, 1, 1 between gaps 1, 1, 1,
    // 1, 1, 2, 3, 4, 5, 2.
    const std::vector<ubulong> veinte = {1, 1, 2, 1, 3, 1, 4, 1, 5, 1, 1, 2, 1, 3, 1, 4, 1, 5, 1, 2};
    const std::vector<int> esperada = {0, 2, 3, 5, 6, 7, 9, 10, 11, 12, 14, 15, 16, 17, 18, 20, 23, 27, 32, 38};
    fija(veinte);
    EXPECT_EQ(fila(), esperada);

    datgraf_setTintaRGB(graf_, RGB(255, 0, 0));
    EXPECT_EQ(fila(), esperada) << "after a colour change";
    EXPECT_EQ(bits_[10 * i_ANCHO] & 0x00FFFFFFu, 0x00FF0000u) << "drawn in the new ink";

    datgraf_guardar_datos_dispositivo(graf_);
    datgraf_setEstiloLinea(graf_, 0, nullptr);
    EXPECT_EQ(fila().size(), (size_t)i_ANCHO) << "solid meanwhile";
    datgraf_reponer_datos_dispositivo(graf_);
    EXPECT_EQ(fila(), esperada) << "after the saved state came back";

    struct Caso {
        const char *nombre;
        std::vector<ubulong> corto;
        int veces;
    } casos[] = {
        {"3, 2 twelve times", {3, 2}, 12},
        {"4, 1, 1, 1 six times", {4, 1, 1, 1}, 6},
        {"2, 3, 1, 2, 5, 1 three times", {2, 3, 1, 2, 5, 1}, 3},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        fija(c.corto);
        std::vector<int> referencia = fila();
        fija(repite(c.corto, c.veces));
        EXPECT_EQ(fila(), referencia);
    }

    // Outlines of other figures are dashed too (three units of every five
    // are ink; steps on a curve ink a little more), and fills stay whole.
    struct Figura {
        const char *nombre;
        void (*dibuja)(DatosGraficos_t *);
    } figuras[] = {
        {"frame", [](DatosGraficos_t *g) { datgraf_dibujaMarcoRectangulo(g, 4, 4, 36, 26); }},
        {"circle", [](DatosGraficos_t *g) { datgraf_dibujaCirculo(g, 20, 15, 12, FALSO); }},
        {"filled rectangle", [](DatosGraficos_t *g) {
             datgraf_dibujaRectanguloRellenoConMarco(g, RGB(0, 0, 0), RGB(0, 255, 0), 4, 4, 36, 26);
         }},
    };
    auto tinta = [&](void (*dibuja)(DatosGraficos_t *), int *verdes) {
        for (int i = 0; i < i_ANCHO * i_ALTO; i++)
            bits_[i] = 0x00FFFFFF;
        dibuja(graf_);
        int n = 0;
        *verdes = 0;
        for (int i = 0; i < i_ANCHO * i_ALTO; i++) {
            uint32_t v = bits_[i] & 0x00FFFFFF;
            n += v != 0x00FFFFFF && v != 0x0000FF00;
            *verdes += v == 0x0000FF00;
        }
        return n;
    };
    for (const Figura &f : figuras) {
        SCOPED_TRACE(f.nombre);
        int verdes_solida = 0, verdes_largo = 0;
        datgraf_setEstiloLinea(graf_, 0, nullptr);
        int solida = tinta(f.dibuja, &verdes_solida);
        fija(repite({3, 2}, 12));
        int largo = tinta(f.dibuja, &verdes_largo);
        EXPECT_LT(largo, solida * 9 / 10);
        EXPECT_GT(largo, solida * 2 / 5);
        EXPECT_GE(verdes_largo, verdes_solida);
    }
}

// A filled rectangle in colours of its own draws its outline and fill in
// them, and the figures after it come back to the device's ink and fill,
// whether or not the pen and brush in force were the requested ones.
TEST_F(DGrafWinAtribTest, RectanglesInTheirOwnColoursLeaveTheDevicesColours)
{
    auto palabra = [&](int x, int y) { return bits_[y * i_ANCHO + x] & 0x00FFFFFFu; };
    for (int vuelta = 0; vuelta < 2; vuelta++) {
        SCOPED_TRACE(vuelta);
        datgraf_setTintaRGB(graf_, RGB(0, 0, 255));
        datgraf_setFondoRGB(graf_, RGB(0, 255, 0));
        if (vuelta == 1)
            datgraf_set_color_rgb_fondo(graf_, RGB(0, 0, 0));
        for (int i = 0; i < 2; i++) {
            datgraf_dibujaRectanguloRellenoConMarco(graf_, RGB(255, 0, 0), RGB(255, 255, 0), 2, 2, 12, 10);
            EXPECT_EQ(palabra(2, 2), 0x00FF0000u);
            EXPECT_EQ(palabra(11, 9), 0x00FF0000u);
            EXPECT_EQ(palabra(6, 5), 0x00FFFF00u);
        }
        datgraf_dibujaLinea(graf_, 0, 20, 30, 20);
        EXPECT_EQ(palabra(5, 20), 0x000000FFu);
        datgraf_dibujaRectanguloRelleno(graf_, RGB(255, 0, 255), 20, 2, 30, 10);
        EXPECT_EQ(palabra(25, 5), 0x00FF00FFu);
        datgraf_dibujaCirculo(graf_, 30, 20, 6, CIERTO);
        EXPECT_EQ(palabra(30, 20), 0x0000FF00u);
        EXPECT_EQ(pluma().color, RGB(0, 0, 255));
        EXPECT_EQ(lee_brocha(hdc()).lbColor, RGB(0, 255, 0));
    }
}

// At 96 dpi in MM_TEXT: MulDiv(round(mm * 100), 96, 2540), at least 1.
TEST_F(DGrafWinAtribTest, MillimetrePensAt96Dpi)
{
    ASSERT_EQ(GetDeviceCaps(hdc(), LOGPIXELSX), 96);
    struct {
        double mm;
        DWORD ancho;
    } casos[] = {{1.0, 4}, {0.1, 1}, {0.0, 1}, {0.5, 2}, {2.54, 10}, {25.4, 96}, {0.26, 1}, {0.27, 1}, {0.4, 2}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mm);
        datgraf_setAnchoPluma(graf_, 6, c.mm);
        EXPECT_EQ(pluma().ancho, c.ancho);
    }
    // A pen's width in pixels by kind, for comparison: kind 7 is 6 pixels.
    datgraf_setAnchoPluma(graf_, 7, 99.0);
    EXPECT_EQ(pluma().ancho, 6u);
}

TEST_F(DGrafWinAtribTest, JoinsAndCapsStayWithLaterPens)
{
    datgraf_setJoinStyle(graf_, 1);
    datgraf_setEndCapStyle(graf_, 0);
    EXPECT_EQ(pluma().estilo & (PS_JOIN_MASK | PS_ENDCAP_MASK), (DWORD)(PS_JOIN_BEVEL | PS_ENDCAP_ROUND));
    datgraf_setAnchoPlumaPixels(graf_, 5);
    datgraf_setEstiloLinea(graf_, 2, nullptr);
    datgraf_setTintaRGB(graf_, RGB(1, 2, 3));
    Pluma p = pluma();
    EXPECT_EQ(p.estilo & (PS_JOIN_MASK | PS_ENDCAP_MASK), (DWORD)(PS_JOIN_BEVEL | PS_ENDCAP_ROUND));
    EXPECT_EQ(p.estilo & PS_STYLE_MASK, (DWORD)PS_DASH);
    EXPECT_ERROR_INTERNO(datgraf_setJoinStyle(graf_, 3), "");
    EXPECT_ERROR_INTERNO(datgraf_setEndCapStyle(graf_, 3), "");
}

// On a white background (palette index 15) the ink of index 15 is inverted so
// that it stays visible; the fill of index 15 is not.
TEST_F(DGrafWinAtribTest, PaletteInksAndFills)
{
    struct {
        ubulong indice;
        COLORREF tinta, relleno;
    } casos[] = {
        {0, RGB(0, 0, 0), RGB(0, 0, 0)},
        {9, RGB(255, 0, 0), RGB(255, 0, 0)},
        {15, RGB(0, 0, 0), RGB(255, 255, 255)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.indice);
        datgraf_setTintaYFondo(graf_, c.indice);
        EXPECT_EQ(pluma().color, c.tinta);
        LOGBRUSH lb = lee_brocha(hdc());
        EXPECT_EQ(lb.lbStyle, (UINT)BS_SOLID);
        EXPECT_EQ(lb.lbColor, c.relleno);
    }
    // A black background inverts index 0 for ink and fill alike.
    datgraf_set_color_rgb_fondo(graf_, RGB(0, 0, 0));
    datgraf_setTintaYFondo(graf_, 0);
    EXPECT_EQ(pluma().color, RGB(255, 255, 255));
    EXPECT_EQ(lee_brocha(hdc()).lbColor, RGB(255, 255, 255));
}

// XOR mode picks the pen that, drawn over the background, shows the colour
// asked for; drawing the same line again restores every pixel.
TEST_F(DGrafWinAtribTest, XorDrawingTwiceLeavesTheSurfaceUnchanged)
{
    for (int x = 0; x < i_ANCHO; x++)
        bits_[10 * i_ANCHO + x] = 0x00336699; // a stripe under part of the line
    std::vector<uint32_t> antes = pixeles();

    datgraf_setModo(graf_, 1);
    EXPECT_EQ(GetROP2(hdc()), R2_XORPEN);
    datgraf_setTintaRGB(graf_, RGB(255, 0, 0));
    EXPECT_EQ(pluma().color, RGB(0, 255, 255));
    linea(5, 2, 5, 20);
    EXPECT_EQ(GetPixel(hdc(), 5, 5), RGB(255, 0, 0));
    EXPECT_NE(pixeles(), antes);
    linea(5, 2, 5, 20);
    EXPECT_EQ(pixeles(), antes);

    // Palette inks in XOR mode go through the converted palette.
    datgraf_setTintaYFondo(graf_, 12);
    linea(8, 2, 8, 20);
    EXPECT_EQ(GetPixel(hdc(), 8, 5), RGB(0, 0, 255));
    linea(8, 2, 8, 20);
    EXPECT_EQ(pixeles(), antes);

    // Back to copy mode, the ink is the plain colour again.
    datgraf_setModo(graf_, 0);
    EXPECT_EQ(GetROP2(hdc()), R2_COPYPEN);
    EXPECT_EQ(pluma().color, RGB(0, 0, 255));
    EXPECT_ERROR_INTERNO(datgraf_setModo(graf_, 2), "");
}

TEST_F(DGrafWinAtribTest, ModeIsIgnoredWithoutWindow)
{
    DatosGraficos_t *mem = dgrafwin_crea_temporal(4, 4);
    datgraf_setTintaRGB(mem, RGB(255, 0, 0));
    datgraf_setModo(mem, 1);
    HDC dc = (HDC)dgrafwin_HDC(mem);
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
    EXPECT_EQ(lee_pluma(dc).color, RGB(255, 0, 0));
    datgraf_destruye(&mem);
}

// While erasing, colour requests are only kept; ending the erase mode brings
// the last one into force.
TEST_F(DGrafWinAtribTest, EraseModeHoldsRequestsBack)
{
    datgraf_setTintaRGB(graf_, RGB(0, 0, 0));
    datgraf_setFondoRGBBorrar(graf_, RGB(0, 0, 200));
    EXPECT_EQ(pluma().color, RGB(0, 0, 0));
    datgraf_setBorrar(graf_, CIERTO);
    EXPECT_EQ(pluma().color, RGB(0, 0, 200));
    EXPECT_EQ(lee_brocha(hdc()).lbColor, RGB(0, 0, 200));
    datgraf_setTintaRGB(graf_, RGB(200, 0, 0));
    datgraf_setFondoRGB(graf_, RGB(0, 200, 0));
    EXPECT_EQ(pluma().color, RGB(0, 0, 200));
    datgraf_setBorrar(graf_, FALSO);
    EXPECT_EQ(pluma().color, RGB(200, 0, 0));
    EXPECT_EQ(lee_brocha(hdc()).lbColor, RGB(0, 200, 0));

    // A mode asked for while erasing comes into force with the colours when
    // erasing ends, so the ink shows as asked.
    datgraf_setBorrar(graf_, CIERTO);
    datgraf_setModo(graf_, 1);
    EXPECT_EQ(GetROP2(hdc()), R2_COPYPEN);
    datgraf_setBorrar(graf_, FALSO);
    EXPECT_EQ(GetROP2(hdc()), R2_XORPEN);
    linea(3, 3, 3, 9);
    EXPECT_EQ(GetPixel(hdc(), 3, 5), RGB(200, 0, 0));
}

TEST_F(DGrafWinAtribTest, SavedInksComeBack)
{
    datgraf_setTintaRGB(graf_, RGB(10, 10, 10));
    datgraf_setFondoRGB(graf_, RGB(20, 20, 20));
    datgraf_guardar(graf_);
    datgraf_setTintaRGB(graf_, RGB(255, 0, 0));
    datgraf_guardar(graf_);
    datgraf_setTintaYFondo(graf_, 4);
    datgraf_setBorrar(graf_, CIERTO);
    datgraf_reponer(graf_);
    EXPECT_EQ(pluma().color, RGB(255, 0, 0));
    EXPECT_EQ(lee_brocha(hdc()).lbColor, RGB(20, 20, 20));
    datgraf_reponer(graf_);
    EXPECT_EQ(pluma().color, RGB(10, 10, 10));
    EXPECT_ERROR_INTERNO(datgraf_reponer(graf_), "num_apilados > 0");

    // The device stack keeps the very pen: its width and dashes too.
    datgraf_setAnchoPluma(graf_, 3, 0.0);
    datgraf_setEstiloLinea(graf_, 10, nullptr);
    datgraf_guardar_datos_dispositivo(graf_);
    datgraf_setAnchoPluma(graf_, 1, 0.0);
    datgraf_setEstiloLinea(graf_, 0, nullptr);
    datgraf_setTintaRGB(graf_, RGB(0, 255, 0));
    datgraf_reponer_datos_dispositivo(graf_);
    Pluma p = pluma();
    EXPECT_EQ(p.color, RGB(10, 10, 10));
    EXPECT_EQ(p.ancho, 3u);
    EXPECT_EQ(p.trazos, (std::vector<DWORD>{2, 8}));
    EXPECT_ERROR_INTERNO(datgraf_reponer_datos_dispositivo(graf_), "num_apilados > 0");
}

TEST_F(DGrafWinAtribTest, FontFamilyHandsBackThePreviousOne)
{
    wchar_t *anterior = (wchar_t *)1;
    datgraf_setNombreFamiliaFuenteTexto(graf_, L"DejaVu Sans", &anterior);
    EXPECT_EQ(anterior, nullptr);
    datgraf_setNombreFamiliaFuenteTexto(graf_, NULL, &anterior);
    ASSERT_NE(anterior, nullptr);
    EXPECT_TRUE(widestr_iguales(anterior, L"DejaVu Sans"));
    widestr_destruye(&anterior);
    datgraf_setNombreFamiliaFuenteTexto(graf_, L"x", NULL);
}

} // namespace
