// Conformance of icons and cursors: CreateIconIndirect, GetIconInfo,
// DrawIconEx, DestroyIcon and DestroyCursor on memory contexts, against the
// stand-in on Linux and the system (under Wine) on Windows.
#include "gdi_comun.h"

#include <vector>

namespace {

using vstgdi::Lienzo;

// Builds icons and cursors from small hand-written bitmaps, then checks the sizes and hot spots
// GetIconInfo reports and the pixels DrawIconEx leaves on a grey canvas. bitmap_color and
// bitmap_mascara make the two bitmaps and crea hands them to CreateIconIndirect. The bitmaps stay
// the test's to delete, even before the icon is drawn, and so do the new ones GetIconInfo gives.
// The grey has 0x80 in each channel, so it reads the same as a pixel word and as a COLORREF.
constexpr uint32_t FONDO = 0x00808080;

// A 32-bit DIB section of w x h with the pixel words given row by row.
HBITMAP bitmap_color(LONG ancho, LONG alto, const std::vector<uint32_t> &palabras)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = ancho;
    // A negative height makes the rows run from the top down, so the first word given is the top
    // left pixel.
    bi.bmiHeader.biHeight = -alto;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void *bits = NULL;
    HBITMAP bm = CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
    // Rows of 32-bit pixels need no padding, so word i is the pixel (i % ancho, i / ancho). The
    // caller must give no more than ancho * alto words.
    if (bm != NULL && bits != NULL)
        for (size_t i = 0; i < palabras.size(); i++)
            static_cast<uint32_t *>(bits)[i] = palabras[i];
    return bm;
}

// A monochrome bitmap of w x h whose set bits are the pixels marked true:
// copied from a colour bitmap, white where the source's background colour is.
HBITMAP bitmap_mascara(LONG ancho, LONG alto, const std::vector<bool> &puestos)
{
    std::vector<uint32_t> palabras(puestos.size());
    for (size_t i = 0; i < puestos.size(); i++)
        palabras[i] = puestos[i] ? 0x00FFFFFF : 0;
    HBITMAP color = bitmap_color(ancho, alto, palabras);
    HDC origen = CreateCompatibleDC(NULL);
    HDC destino = CreateCompatibleDC(NULL);
    // A new memory context holds a monochrome bitmap, so a bitmap compatible with it has one bit a
    // pixel.
    HBITMAP mascara = CreateCompatibleBitmap(destino, ancho, alto);
    HGDIOBJ a1 = SelectObject(origen, color);
    HGDIOBJ a2 = SelectObject(destino, mascara);
    // The blit to one bit compares each source pixel with this colour: 0x00FFFFFF matches and
    // gives 1, 0 does not and gives 0.
    SetBkColor(origen, RGB(255, 255, 255));
    BitBlt(destino, 0, 0, ancho, alto, origen, 0, 0, SRCCOPY);
    // A bitmap still selected into a context cannot be deleted or selected into another, so both
    // come out before the contexts go.
    SelectObject(destino, a2);
    SelectObject(origen, a1);
    DeleteDC(destino);
    DeleteDC(origen);
    DeleteObject(color);
    return mascara;
}

// x and y count only for a cursor (icono FALSE); an icon's hot spot is its centre. The result is
// null when the system refuses the bitmaps.
HICON crea(BOOL icono, DWORD x, DWORD y, HBITMAP mascara, HBITMAP color)
{
    ICONINFO ii = {};
    ii.fIcon = icono;
    ii.xHotspot = x;
    ii.yHotspot = y;
    ii.hbmMask = mascara;
    ii.hbmColor = color;
    return CreateIconIndirect(&ii);
}

struct Dimension {
    LONG ancho, alto, bits;
};

// A null handle gives {0, 0, 0}, so the missing colour bitmap of a monochrome icon is compared
// like the others.
Dimension dimension(HBITMAP bm)
{
    BITMAP b = {};
    if (bm == NULL || GetObject(bm, sizeof(b), &b) == 0)
        return {0, 0, 0};
    return {b.bmWidth, b.bmHeight, b.bmBitsPixel};
}

// A canvas pixel and what GetPixel must answer there: a COLORREF, with red in the low byte, where
// the bitmap words have blue.
struct Punto {
    int x, y;
    COLORREF color;
};

using IconosWin32Test = VstTestBase;

} // namespace

// The centre of a 4 x 2 icon is (4 / 2, 2 / 2) = (2, 1), whatever hot spot was given. Without a
// colour bitmap the mask holds the AND half above the XOR half, so its 4 rows again make an icon 2
// high.
TEST_F(IconosWin32Test, IconInfoGivesNewBitmapsAndTheHotSpot)
{
    HBITMAP color = bitmap_color(4, 2, std::vector<uint32_t>(8, 0x00FF0000));
    HBITMAP mascara = bitmap_mascara(4, 2, std::vector<bool>(8, false));
    HBITMAP doble = bitmap_mascara(4, 4, std::vector<bool>(16, false));
    struct Caso {
        const char *nombre;
        BOOL icono;
        HBITMAP color;
        HBITMAP mascara;
        DWORD x, y;             // given
        DWORD xEsperado, yEsperado;
        Dimension dimColor;     // {0, 0, 0}: no colour bitmap
        Dimension dimMascara;
    } casos[] = {
        {"icon: the hot spot is the centre", TRUE, color, mascara, 1, 1, 2, 1, {4, 2, 32}, {4, 2, 1}},
        {"cursor: the hot spot given", FALSE, color, mascara, 3, 1, 3, 1, {4, 2, 32}, {4, 2, 1}},
        {"monochrome icon: the mask holds both halves", TRUE, NULL, doble, 0, 0, 2, 1, {0, 0, 0}, {4, 4, 1}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        HICON h = crea(c.icono, c.x, c.y, c.mascara, c.color);
        ASSERT_NE(h, nullptr);
        ICONINFO ii = {};
        ASSERT_TRUE(GetIconInfo(h, &ii));
        EXPECT_EQ(ii.fIcon, c.icono);
        EXPECT_EQ(ii.xHotspot, c.xEsperado);
        EXPECT_EQ(ii.yHotspot, c.yEsperado);
        Dimension dc = dimension(ii.hbmColor), dm = dimension(ii.hbmMask);
        EXPECT_EQ(dc.ancho, c.dimColor.ancho);
        EXPECT_EQ(dc.alto, c.dimColor.alto);
        EXPECT_EQ(dm.ancho, c.dimMascara.ancho);
        EXPECT_EQ(dm.alto, c.dimMascara.alto);
        EXPECT_EQ(dm.bits, c.dimMascara.bits);
        // New bitmaps, not the ones given.
        EXPECT_NE(ii.hbmMask, c.mascara);
        if (ii.hbmColor != NULL) {
            EXPECT_NE(ii.hbmColor, c.color);
            DeleteObject(ii.hbmColor);
        }
        DeleteObject(ii.hbmMask);
        EXPECT_TRUE(c.icono ? DestroyIcon(h) : DestroyCursor(h));
    }
    // The icon keeps copies: the bitmaps can go first.
    HICON h = crea(TRUE, 0, 0, mascara, color);
    DeleteObject(color);
    DeleteObject(mascara);
    DeleteObject(doble);
    ASSERT_NE(h, nullptr);
    Lienzo l(4, 2, FONDO);
    // Zero width and height without DI_DEFAULTSIZE mean the icon's own size, 4 x 2.
    ASSERT_TRUE(DrawIconEx(l.dc(), 0, 0, h, 0, 0, 0, NULL, DI_NORMAL));
    // This is the last of the eight pixels, so the whole colour bitmap must have outlived its
    // handle.
    EXPECT_EQ(GetPixel(l.dc(), 3, 1), RGB(255, 0, 0));
    EXPECT_TRUE(DestroyIcon(h));
}

// The mask is required even beside a good colour bitmap. A refusal is a null handle, so there is
// no icon to destroy.
TEST_F(IconosWin32Test, CreateIconIndirectNeedsAMask)
{
    HBITMAP color = bitmap_color(2, 2, std::vector<uint32_t>(4, 0x00FF0000));
    EXPECT_EQ(crea(TRUE, 0, 0, NULL, color), nullptr);
    DeleteObject(color);
}

// Every case uses the same mask. With alpha in the colour bitmap the mask no longer decides: the
// green pixel has mask 1 but alpha 0, and grey is expected there, not the XORed green.
TEST_F(IconosWin32Test, DrawIconExMasksXorsAndBlends)
{
    // 2 x 2 pixels: red (mask 0), green with mask 1 (XORed over the
    // background), black with mask 1 (the background shows), blue (mask 0).
    const std::vector<uint32_t> xor_mascara = {0x00FF0000, 0x0000FF00, 0x00000000, 0x000000FF};
    const std::vector<bool> puestos = {false, true, true, false};
    // The same with alpha: opaque red, transparent green, transparent black, opaque blue.
    const std::vector<uint32_t> con_alfa = {0xFFFF0000, 0x0000FF00, 0x00000000, 0xFF0000FF};
    // 0x80 ^ 0xFF is 0x7F, so green XORed over the grey gives (0x80, 0x7F, 0x80).
    const COLORREF XOR_VERDE = RGB(0x80, 0x80 ^ 0xFF, 0x80), GRIS = RGB(0x80, 0x80, 0x80);
    struct Caso {
        const char *nombre;
        std::vector<uint32_t> color;
        int x, y, w, h;
        RECT clip; // empty: none
        std::vector<Punto> puntos;
    } casos[] = {
        {"AND mask and XOR colour", xor_mascara, 1, 1, 0, 0, {},
         {{1, 1, RGB(255, 0, 0)}, {2, 1, XOR_VERDE}, {1, 2, GRIS}, {2, 2, RGB(0, 0, 255)}, {0, 0, GRIS}, {3, 3, GRIS}}},
        {"alpha", con_alfa, 0, 0, 0, 0, {},
         {{0, 0, RGB(255, 0, 0)}, {1, 0, GRIS}, {0, 1, GRIS}, {1, 1, RGB(0, 0, 255)}}},
        {"stretched to twice its size", xor_mascara, 0, 0, 4, 4, {},
         {{0, 0, RGB(255, 0, 0)}, {1, 1, RGB(255, 0, 0)}, {3, 0, XOR_VERDE}, {0, 3, GRIS}, {3, 3, RGB(0, 0, 255)}}},
        {"clipped", xor_mascara, 0, 0, 0, 0, {0, 0, 1, 4},
         {{0, 0, RGB(255, 0, 0)}, {1, 0, GRIS}, {1, 1, GRIS}, {0, 1, GRIS}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        HBITMAP color = bitmap_color(2, 2, c.color);
        HBITMAP mascara = bitmap_mascara(2, 2, puestos);
        HICON h = crea(TRUE, 0, 0, mascara, color);
        DeleteObject(color);
        DeleteObject(mascara);
        ASSERT_NE(h, nullptr);
        Lienzo l(4, 4, FONDO);
        // A case with {} has right equal to left and is drawn unclipped. The clip {0, 0, 1, 4}
        // leaves column 0 alone, so the blue pixel at (1, 1) must not appear.
        if (c.clip.right > c.clip.left)
            IntersectClipRect(l.dc(), c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
        // With w and h of 4 each source pixel covers 2 x 2: (3, 0) comes from source pixel (1, 0)
        // and (0, 3) from (0, 1).
        ASSERT_TRUE(DrawIconEx(l.dc(), c.x, c.y, h, c.w, c.h, 0, NULL, DI_NORMAL));
        for (const Punto &p : c.puntos)
            EXPECT_EQ(GetPixel(l.dc(), p.x, p.y), p.color) << "(" << p.x << ", " << p.y << ")";
        EXPECT_TRUE(DestroyIcon(h));
    }
}
