// Text output and its measures on memory contexts: alignment of the cell on
// the reference point, rotated text, the OPAQUE background, the current
// position, the character extra and the justification, glyph outlines.
// Glyphs differ between the stand-in's fonts and the system's: their pixels
// are checked by relations to the cell measured on the same context.
#include "gdi_comun.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using vstgdi::Lienzo;
using vstgdi::palabra_de;

struct Caja {
    LONG izquierda, arriba, derecha, abajo; // inclusive pixel bounds
};

// The bounding box of the pixels that are no longer white.
bool caja_tinta(const Lienzo &l, Caja *caja)
{
    auto p = l.distintos();
    if (p.empty())
        return false;
    *caja = { p.begin()->first, p.begin()->second, p.begin()->first, p.begin()->second };
    for (auto [x, y] : p) {
        caja->izquierda = std::min(caja->izquierda, x);
        caja->derecha = std::max(caja->derecha, x);
        caja->arriba = std::min(caja->arriba, y);
        caja->abajo = std::max(caja->abajo, y);
    }
    return true;
}

// A font of 20-pixel characters selected into a context for the scope.
class Fuente {
public:
    Fuente(HDC hdc, LONG escapamiento = 0) : hdc_(hdc)
    {
        font_ = vstgdi::fuente_tahoma(-20, FW_NORMAL, escapamiento);
        anterior_ = SelectObject(hdc_, font_);
        GetTextMetricsW(hdc_, &tm_);
    }
    ~Fuente()
    {
        SelectObject(hdc_, anterior_);
        DeleteObject(font_);
    }
    bool valida() const { return font_ != NULL; }
    const TEXTMETRICW &tm() const { return tm_; }
    SIZE extension(const wchar_t *texto) const
    {
        SIZE s = { 0, 0 };
        GetTextExtentPoint32W(hdc_, texto, static_cast<int>(wcslen(texto)), &s);
        return s;
    }

private:
    HDC hdc_;
    HFONT font_ = NULL;
    HGDIOBJ anterior_ = NULL;
    TEXTMETRICW tm_ = {};
};

class GdiTexto : public VstTestBase {};

// Which corner of the cell lies on the reference point, for every alignment:
// the ink stays inside the cell, its glyphs stand on the base line and start
// at the cell's left end.
TEST_F(GdiTexto, AlignmentPutsTheCellOnTheReferencePoint)
{
    struct Caso {
        UINT alineacion;
        double fraccion_x; // of the width, left of the point
        int vertical;      // 0 top, 1 base line, 2 bottom
    } casos[] = {
        { TA_LEFT | TA_TOP, 0.0, 0 },     { TA_CENTER | TA_TOP, 0.5, 0 },    { TA_RIGHT | TA_TOP, 1.0, 0 },
        { TA_LEFT | TA_BASELINE, 0.0, 1 }, { TA_CENTER | TA_BASELINE, 0.5, 1 }, { TA_RIGHT | TA_BASELINE, 1.0, 1 },
        { TA_LEFT | TA_BOTTOM, 0.0, 2 },  { TA_CENTER | TA_BOTTOM, 0.5, 2 }, { TA_RIGHT | TA_BOTTOM, 1.0, 2 },
    };
    const wchar_t *texto = L"HHHH";
    const LONG x = 100, y = 60;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.alineacion);
        Lienzo l(220, 120);
        Fuente f(l.dc());
        ASSERT_TRUE(f.valida());
        SetTextColor(l.dc(), RGB(0, 0, 0));
        SetBkMode(l.dc(), TRANSPARENT);
        SetTextAlign(l.dc(), c.alineacion);
        ASSERT_NE(FALSE, TextOutW(l.dc(), x, y, texto, 4));

        SIZE s = f.extension(texto);
        LONG izquierda = x - static_cast<LONG>(s.cx * c.fraccion_x + 0.5);
        LONG arriba = c.vertical == 0 ? y : (c.vertical == 1 ? y - f.tm().tmAscent : y - f.tm().tmHeight);
        LONG base = arriba + f.tm().tmAscent;
        Caja k;
        ASSERT_TRUE(caja_tinta(l, &k));
        EXPECT_GE(k.izquierda, izquierda - 1);
        EXPECT_LE(k.izquierda, izquierda + 4);
        EXPECT_LE(k.derecha, izquierda + s.cx);
        EXPECT_GE(k.derecha, izquierda + s.cx - 8);
        EXPECT_GE(k.arriba, arriba);
        EXPECT_GE(k.abajo, base - 2);
        EXPECT_LE(k.abajo, base);
    }
}

// Escapement turns the text counter-clockwise about the reference point.
TEST_F(GdiTexto, EscapementTurnsTheTextCounterClockwise)
{
    const wchar_t *texto = L"HHHH";
    const LONG x = 100, y = 100;
    struct Caso {
        LONG escapamiento;
    } casos[] = { { 0 }, { 900 }, { 1800 }, { 2700 } };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.escapamiento);
        Lienzo l(200, 200);
        Fuente f(l.dc(), c.escapamiento);
        ASSERT_TRUE(f.valida());
        SetBkMode(l.dc(), TRANSPARENT);
        SetTextAlign(l.dc(), TA_LEFT | TA_TOP);
        ASSERT_NE(FALSE, TextOutW(l.dc(), x, y, texto, 4));
        SIZE s = f.extension(texto);
        const LONG w = s.cx, h = f.tm().tmHeight;
        // The cell: along the text from the point, and below it on the
        // text's own down side.
        Caja celda;
        switch (c.escapamiento) {
        case 0: celda = { x, y, x + w, y + h }; break;
        case 900: celda = { x, y - w, x + h, y }; break;
        case 1800: celda = { x - w, y - h, x, y }; break;
        default: celda = { x - h, y, x, y + w }; break;
        }
        Caja k;
        ASSERT_TRUE(caja_tinta(l, &k));
        EXPECT_GE(k.izquierda, celda.izquierda - 2);
        EXPECT_LE(k.derecha, celda.derecha + 2);
        EXPECT_GE(k.arriba, celda.arriba - 2);
        EXPECT_LE(k.abajo, celda.abajo + 2);
        // The ink runs the text's length along its direction.
        LONG largo = (c.escapamiento == 0 || c.escapamiento == 1800) ? k.derecha - k.izquierda : k.abajo - k.arriba;
        EXPECT_GE(largo, w - 8);
    }
}

// An OPAQUE background fills exactly the cell; the text colour is used
// whatever the ROP2.
TEST_F(GdiTexto, OpaqueBackgroundFillsTheCell)
{
    Lienzo l(200, 80);
    Fuente f(l.dc());
    ASSERT_TRUE(f.valida());
    SetBkMode(l.dc(), OPAQUE);
    SetBkColor(l.dc(), RGB(255, 0, 0));
    SetTextColor(l.dc(), RGB(0, 0, 255));
    SetROP2(l.dc(), R2_NOP);
    SetTextAlign(l.dc(), TA_LEFT | TA_TOP);
    const LONG x = 20, y = 10;
    ASSERT_NE(FALSE, TextOutW(l.dc(), x, y, L"Ab", 2));
    SIZE s = f.extension(L"Ab");
    const uint32_t rojo = palabra_de(RGB(255, 0, 0)), azul = palabra_de(RGB(0, 0, 255));
    bool hay_azul = false;
    for (LONG py = 0; py < 80; py++)
        for (LONG px = 0; px < 200; px++) {
            uint32_t p = l.palabra(px, py) & 0x00FFFFFF;
            bool dentro = px >= x && px < x + s.cx && py >= y && py < y + s.cy;
            if (!dentro) {
                ASSERT_EQ(0x00FFFFFFu, p) << px << "," << py;
            } else if (p != rojo) {
                ASSERT_EQ(azul, p) << px << "," << py;
            }
            hay_azul = hay_azul || p == azul;
        }
    EXPECT_TRUE(hay_azul);
}

// Text drawn again elsewhere, at whole pixels from the first place, is the
// same pixels moved, also when other fonts drew in between and where the
// alignment puts the start between two pixels (centred text of odd width);
// fonts of another size or weight draw other pixels.
TEST_F(GdiTexto, TextMovedByWholePixelsIsTheSamePixelsMoved)
{
    struct Caso {
        LONG alto;
        LONG peso;
        UINT alineacion;
        LONG dx, dy;
    } casos[] = {
        { -20, FW_NORMAL, TA_LEFT | TA_TOP, 7, 3 },       { -20, FW_NORMAL, TA_CENTER | TA_BASELINE, 1, 0 },
        { -13, FW_NORMAL, TA_CENTER | TA_TOP, -5, 11 },   { -13, FW_BOLD, TA_RIGHT | TA_BOTTOM, 13, -4 },
        { -31, FW_BOLD, TA_CENTER | TA_BASELINE, 0, 1 },
    };
    // The ink of texto drawn in a font at (x, y), moved back by (x, y).
    auto tinta = [&](LONG alto, LONG peso, UINT alineacion, const wchar_t *texto, LONG x, LONG y) {
        Lienzo l(300, 120);
        HFONT f = vstgdi::fuente_tahoma(alto, peso);
        HGDIOBJ anterior = SelectObject(l.dc(), f);
        SetTextColor(l.dc(), RGB(0, 0, 0));
        SetBkMode(l.dc(), TRANSPARENT);
        SetTextAlign(l.dc(), alineacion);
        TextOutW(l.dc(), x, y, texto, static_cast<int>(wcslen(texto)));
        SelectObject(l.dc(), anterior);
        DeleteObject(f);
        std::set<std::pair<LONG, LONG>> r;
        for (auto [px, py] : l.distintos())
            r.insert({ px - x, py - y });
        return r;
    };
    for (const wchar_t *texto : { L"Hola, mundo", L"Hola, mundos" })
        for (const Caso &c : casos) {
            SCOPED_TRACE(testing::Message() << c.alto << " " << c.peso << " " << c.alineacion);
            auto primera = tinta(c.alto, c.peso, c.alineacion, texto, 150, 60);
            ASSERT_FALSE(primera.empty());
            auto otra_altura = tinta(c.alto - 3, c.peso, c.alineacion, texto, 150, 60);
            auto otro_peso = tinta(c.alto, c.peso == FW_BOLD ? FW_NORMAL : FW_BOLD, c.alineacion, texto, 150, 60);
            EXPECT_EQ(primera, tinta(c.alto, c.peso, c.alineacion, texto, 150 + c.dx, 60 + c.dy));
            EXPECT_NE(primera, otra_altura);
            EXPECT_NE(primera, otro_peso);
        }
}

// TA_UPDATECP draws at the current position and moves it over the text:
// forwards from the left end, backwards from the right end, not at all
// from the centre.
TEST_F(GdiTexto, UpdateCpMovesTheCurrentPosition)
{
    struct Caso {
        UINT horizontal;
        int sentido;
    } casos[] = { { TA_LEFT, 1 }, { TA_RIGHT, -1 }, { TA_CENTER, 0 } };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.horizontal);
        Lienzo l(200, 60);
        Fuente f(l.dc());
        MoveToEx(l.dc(), 100, 20, NULL);
        SetTextAlign(l.dc(), TA_UPDATECP | TA_TOP | c.horizontal);
        SetBkMode(l.dc(), TRANSPARENT);
        ASSERT_NE(FALSE, TextOutW(l.dc(), 5, 5, L"Hi", 2));
        POINT p;
        ASSERT_NE(FALSE, GetCurrentPositionEx(l.dc(), &p));
        EXPECT_EQ(100 + c.sentido * f.extension(L"Hi").cx, p.x);
        EXPECT_EQ(20, p.y);
        Caja k;
        ASSERT_TRUE(caja_tinta(l, &k));
        EXPECT_GE(k.arriba, 20); // drawn at the current position, not at (5, 5)
    }
}

// The character extra widens every character; the justification shares its
// extra among the break characters. Both count in the measures and in the
// output.
TEST_F(GdiTexto, CharacterExtraAndJustificationWidenTheText)
{
    struct Caso {
        const wchar_t *texto;
        int extra;
        int justificacion;
        int rupturas;
        LONG mas_ancho;
    } casos[] = {
        { L"abcde", 2, 0, 0, 10 },
        { L"a b c", 0, 7, 2, 7 },
        { L"a b c", 1, 2, 2, 7 },
        { L"abc", 0, 5, 1, 0 }, // no break character to take it
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.extra << " " << c.justificacion);
        Lienzo l(300, 60);
        Fuente f(l.dc());
        int n = static_cast<int>(wcslen(c.texto));
        SIZE natural = f.extension(c.texto);
        SetTextCharacterExtra(l.dc(), c.extra);
        SetTextJustification(l.dc(), c.justificacion, c.rupturas);
        EXPECT_EQ(c.extra, GetTextCharacterExtra(l.dc()));
        SIZE ancho = f.extension(c.texto);
        EXPECT_EQ(natural.cx + c.mas_ancho, ancho.cx);
        int caben = 0;
        std::vector<int> fines(static_cast<size_t>(n));
        SIZE ex = { 0, 0 };
        ASSERT_NE(FALSE, GetTextExtentExPointW(l.dc(), c.texto, n, ancho.cx, &caben, fines.data(), &ex));
        EXPECT_EQ(n, caben);
        EXPECT_EQ(ancho.cx, fines.back());

        SetBkMode(l.dc(), TRANSPARENT);
        SetTextAlign(l.dc(), TA_RIGHT | TA_TOP);
        ASSERT_NE(FALSE, TextOutW(l.dc(), 250, 10, c.texto, n));
        Caja k;
        ASSERT_TRUE(caja_tinta(l, &k));
        EXPECT_GE(k.izquierda, 250 - ancho.cx - 1);
        EXPECT_LE(k.izquierda, 250 - ancho.cx + 4);
    }
}

// How many characters fit in a width, and the extent after each one.
TEST_F(GdiTexto, ExtentExCountsWhatFits)
{
    Lienzo l(10, 10);
    Fuente f(l.dc());
    const wchar_t *texto = L"aaaa bbbb";
    LONG cuatro = f.extension(L"aaaa").cx;
    struct Caso {
        int maximo;
        int caben;
    } casos[] = { { 0, 0 }, { static_cast<int>(cuatro), 4 }, { static_cast<int>(cuatro) - 1, 3 }, { 10000, 9 } };
    for (const Caso &c : casos) {
        int caben = -1;
        SIZE s;
        ASSERT_NE(FALSE, GetTextExtentExPointW(l.dc(), texto, 9, c.maximo, &caben, NULL, &s));
        EXPECT_EQ(c.caben, caben) << c.maximo;
        EXPECT_EQ(f.extension(texto).cx, s.cx);
    }
}

// The native outline of a glyph lies in its black box, measured from the
// glyph origin on the base line with y upwards.
TEST_F(GdiTexto, GlyphOutlineLiesInItsBlackBox)
{
    Lienzo l(10, 10);
    Fuente f(l.dc());
    MAT2 identidad = {};
    identidad.eM11.value = 1;
    identidad.eM22.value = 1;
    GLYPHMETRICS gm;
    DWORD tamanyo = GetGlyphOutlineW(l.dc(), 'H', GGO_NATIVE, &gm, 0, NULL, &identidad);
    ASSERT_NE(GDI_ERROR, tamanyo);
    ASSERT_GT(tamanyo, 0u);
    std::vector<unsigned char> datos(tamanyo);
    ASSERT_EQ(tamanyo, GetGlyphOutlineW(l.dc(), 'H', GGO_NATIVE, &gm, tamanyo, datos.data(), &identidad));
    EXPECT_EQ(f.extension(L"H").cx, gm.gmCellIncX);

    double x_min = 1e9, x_max = -1e9, y_min = 1e9, y_max = -1e9;
    auto suma = [&](POINTFX p) {
        double px = p.x.value + p.x.fract / 65536.0, py = p.y.value + p.y.fract / 65536.0;
        x_min = std::min(x_min, px);
        x_max = std::max(x_max, px);
        y_min = std::min(y_min, py);
        y_max = std::max(y_max, py);
    };
    int contornos = 0;
    for (DWORD pos = 0; pos < tamanyo;) {
        TTPOLYGONHEADER c;
        std::memcpy(&c, datos.data() + pos, sizeof c);
        ASSERT_EQ(static_cast<DWORD>(TT_POLYGON_TYPE), c.dwType);
        suma(c.pfxStart);
        for (DWORD p = pos + sizeof c; p < pos + c.cb;) {
            WORD tipo_n[2];
            std::memcpy(tipo_n, datos.data() + p, sizeof tipo_n);
            for (WORD i = 0; i < tipo_n[1]; i++) {
                POINTFX q;
                std::memcpy(&q, datos.data() + p + 4 + i * sizeof(POINTFX), sizeof q);
                suma(q);
            }
            p += 4 + tipo_n[1] * sizeof(POINTFX);
        }
        pos += c.cb;
        contornos++;
    }
    EXPECT_GE(contornos, 1);
    EXPECT_NEAR(gm.gmptGlyphOrigin.x, x_min, 1.5);
    EXPECT_NEAR(gm.gmptGlyphOrigin.x + static_cast<double>(gm.gmBlackBoxX), x_max, 1.5);
    EXPECT_NEAR(gm.gmptGlyphOrigin.y, y_max, 1.5);
    EXPECT_NEAR(0.0, y_min, 1.0); // an H stands on the base line
    EXPECT_LT(y_max, f.tm().tmAscent + 1.0);
}

} // namespace
