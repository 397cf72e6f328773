// Text on the GDI device: the alignment table, rotated text, justification,
// multi-line breaking, XOR text, the three renderers, measuring (also on the
// null device) and the fonts made by the caller. Glyphs differ between the
// stand-in's fonts and the system's, so pixels are checked by relations to
// the cell measured through the device itself.
#include "toolkit/vst_test_toolkit.h"
#include "base/vst_lienzo.h"

#include "graphics/dgrafgdiplus.h"
#include <vestrol/dgrafwin.h>

#include <vestrol/datgraf.h>
#include <vestrol/dgrafnul.h>

#include <companions/arr.h>
#include <companions/ubixspy.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <vector>

namespace {

const ublong k_TAMANYO = 20;
const wchar_t *const k_FAMILIA = L"Tahoma";

struct Caja {
    LONG izquierda, arriba, derecha, abajo; // inclusive pixel bounds
};

// A memory context over a top-down white 32-bit DIB and a GDI device on it
// drawing black text in k_FAMILIA.
class Lienzo : public VstLienzo {
public:
    Lienzo(LONG ancho, LONG alto) : VstLienzo(ancho, alto)
    {
        graf_ = dgrafwin_creaConDC(NULL, dc(), NULL);
        datgraf_setTintaRGB(graf_, RGB(0, 0, 0));
        datgraf_setNombreFamiliaFuenteTexto(graf_, k_FAMILIA, NULL);
    }
    ~Lienzo() { datgraf_destruye(&graf_); }

    DatosGraficos_t *graf() const { return graf_; }
    void limpia() { rellena(RGB(255, 255, 255)); }

    // The bounding box of the pixels no longer white within rows [desde, hasta).
    bool caja(Caja *k, LONG desde = 0, LONG hasta = -1) const
    {
        if (hasta < 0)
            hasta = alto();
        bool hay = false;
        for (LONG y = std::max<LONG>(0, desde); y < std::min(hasta, alto()); y++)
            for (LONG x = 0; x < ancho(); x++)
                if (pixel(x, y) != 0x00FFFFFF) {
                    if (!hay)
                        *k = { x, y, x, y };
                    hay = true;
                    k->izquierda = std::min(k->izquierda, x);
                    k->derecha = std::max(k->derecha, x);
                    k->arriba = std::min(k->arriba, y);
                    k->abajo = std::max(k->abajo, y);
                }
        return hay;
    }

    // Width and height of a text, and the font's ascent and leading, measured
    // through the device with a font like the text font.
    SIZE extension(const wchar_t *texto) const
    {
        void *font = datgraf_creaFont(graf_, "Tahoma", k_TAMANYO);
        ubulong w = 0, h = 0;
        datgraf_tamanyoTextoConFontW(graf_, font, texto, &w, &h);
        datgraf_destruyeFont(graf_, &font);
        return SIZE{ static_cast<LONG>(w), static_cast<LONG>(h) };
    }
    void metricas(ublong *ascenso, ublong *descenso, ublong *interlineado) const
    {
        void *font = datgraf_creaFont(graf_, "Tahoma", k_TAMANYO);
        datgraf_getDatosFont(graf_, font, ascenso, descenso, interlineado);
        datgraf_destruyeFont(graf_, &font);
    }

private:
    DatosGraficos_t *graf_ = NULL;
};

class DGrafWinTextoTest : public VstTestToolkit {
protected:
    void TearDown() override
    {
        dgrafwin_set_renderizador_textos(DGRAFWIN_RENDERIZADOR_GDI, NULL);
        dgrafwin_set_calidad_silueta_textos_gdiplus(1, NULL);
        VstTestToolkit::TearDown();
    }

    static void dibuja(DatosGraficos_t *graf, const wchar_t *texto, ublong x, ublong y, unsigned char alineacion,
                       ublong angulo = 0, ublong ancho = 0)
    {
        datgraf_dibujaTexto_ex_u(graf, texto, x, y, alineacion, k_TAMANYO, k_TAMANYO, angulo, ancho, NULL);
    }

    static void libera_poligonos(void *p)
    {
        auto *poligonos = static_cast<dgrafgdiplus_poligonos_t *>(p);
        for (ArrPuntero *arrays : { poligonos->xs, poligonos->ys }) {
            for (ubulong i = 0; i < arr_NumElemsPuntero(arrays); i++) {
                ArrDouble *a = static_cast<ArrDouble *>(arr_GetPuntero(arrays, i));
                arr_DestruyeDouble(&a);
            }
            arr_DestruyePuntero(&arrays);
        }
        UBIXSPY_FREE(&poligonos, dgrafgdiplus_poligonos_t);
    }
};

// The fifteen alignment codes: which point of the text box lies on (x, y).
// The ink stays in the box, stands on its base line and starts at its left.
TEST_F(DGrafWinTextoTest, AlignmentCodesPlaceTheTextBox)
{
    Lienzo l(300, 200);
    const wchar_t *texto = L"HHHH";
    SIZE s = l.extension(texto);
    ublong ascenso = 0, descenso = 0, interlineado = 0;
    l.metricas(&ascenso, &descenso, &interlineado);
    const LONG x = 150, y = 100;
    const double verticales[5] = { static_cast<double>(s.cy), s.cy / 2.0, 0.0, static_cast<double>(ascenso),
                                   (ascenso + interlineado) / 2.0 };
    for (unsigned char codigo = 1; codigo <= 15; codigo++) {
        SCOPED_TRACE(static_cast<int>(codigo));
        l.limpia();
        dibuja(l.graf(), texto, x, y, codigo);
        int vertical = (codigo - 1) / 3, horizontal = (codigo - 1) % 3;
        LONG izquierda = x - static_cast<LONG>(std::floor(s.cx * horizontal / 2.0 + 0.5));
        LONG arriba = y - static_cast<LONG>(std::floor(verticales[vertical] + 0.5));
        LONG base = arriba + static_cast<LONG>(ascenso);
        Caja k;
        ASSERT_TRUE(l.caja(&k));
        EXPECT_GE(k.izquierda, izquierda - 1);
        EXPECT_LE(k.izquierda, izquierda + 4);
        EXPECT_LE(k.derecha, izquierda + s.cx);
        EXPECT_GE(k.derecha, izquierda + s.cx - 8);
        EXPECT_GE(k.arriba, arriba);
        EXPECT_GE(k.abajo, base - 2);
        EXPECT_LE(k.abajo, base);
    }
}

// Rotated text keeps the alignment's corner on the point: with 90 degrees
// and code 1 the offsets are (-H, 0), so the box runs up from the point.
TEST_F(DGrafWinTextoTest, RotatedTextKeepsItsReferenceOnThePoint)
{
    Lienzo l(300, 300);
    const wchar_t *texto = L"HHHH";
    SIZE s = l.extension(texto);
    const LONG x = 150, y = 150, w = s.cx, h = s.cy;
    struct Caso {
        ublong angulo;
        unsigned char codigo;
        Caja caja;
    } casos[] = {
        { 900, 1, { x - h, y - w, x, y } },   // bottom-left on the point
        { 900, 7, { x, y - w, x + h, y } },   // top-left
        { 1800, 1, { x - w, y, x, y + h } },  // upside down, bottom-left
        { 2700, 3, { x, y - w, x + h, y } },  // bottom-right
        { 2700, 7, { x - h, y, x, y + w } },  // top-left
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.angulo << " " << static_cast<int>(c.codigo));
        l.limpia();
        dibuja(l.graf(), texto, x, y, c.codigo, c.angulo);
        Caja k;
        ASSERT_TRUE(l.caja(&k));
        EXPECT_GE(k.izquierda, c.caja.izquierda - 2);
        EXPECT_LE(k.derecha, c.caja.derecha + 2);
        EXPECT_GE(k.arriba, c.caja.arriba - 2);
        EXPECT_LE(k.abajo, c.caja.abajo + 2);
        LONG largo = c.angulo == 1800 ? k.derecha - k.izquierda : k.abajo - k.arriba;
        EXPECT_GE(largo, w - 8);
    }
}

// A justified text fills the width: the extra goes to every character and
// the rest to the blanks. Nothing of it stays for the next text.
TEST_F(DGrafWinTextoTest, JustifiedTextFillsTheWidth)
{
    struct Caso {
        const wchar_t *texto;
        LONG extra;
    } casos[] = { { L"a b c", 7 }, { L"abcde", 12 }, { L"uno dos", 31 }, { L"abc", -5 } };
    Lienzo l(300, 80);
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.extra);
        SIZE s = l.extension(c.texto);
        l.limpia();
        dibuja(l.graf(), c.texto, 20, 10, 7, 0, s.cx + c.extra);
        Caja k;
        ASSERT_TRUE(l.caja(&k));
        LONG ancho = s.cx + std::max<LONG>(0, c.extra);
        EXPECT_LE(k.derecha, 20 + ancho);
        EXPECT_GE(k.derecha, 20 + ancho - 8);
        EXPECT_EQ(s.cx, l.extension(c.texto).cx);

        ubulong longitud = 0;
        unsigned short fin = static_cast<unsigned short>(wcslen(c.texto) - 1);
        datgraf_longitudTrozoTexto_u(l.graf(), c.texto, 0, fin, k_TAMANYO, 0, 0, &longitud);
        EXPECT_EQ(static_cast<ubulong>(s.cx), longitud);
    }
}

// Lines break after the last blank that fits and at carriage return and line
// feed; blanks and one CR LF after a line are skipped; a line always takes at
// least one character and never runs past the end.
TEST_F(DGrafWinTextoTest, MultilineTextBreaksIntoLines)
{
    Lienzo l(300, 300);
    ublong ascenso = 0, descenso = 0;
    l.metricas(&ascenso, &descenso, NULL);
    const LONG alto = static_cast<LONG>(ascenso + descenso);
    struct Caso {
        const wchar_t *texto;
        LONG ancho_linea; // 0: the width of the longest line
        std::vector<const wchar_t *> lineas;
    } casos[] = {
        { L"uno  dos\r\ntres", 0, { L"uno", L"dos", L"tres" } },
        { L"WW", 1, { L"W", L"W" } },
        { L"ab   ", 1, { L"a", L"b" } },
        { L"corto", 1000, { L"corto" } },
        { L"", 100, {} },
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.ancho_linea);
        LONG ancho_linea = c.ancho_linea;
        for (const wchar_t *linea : c.lineas)
            if (c.ancho_linea == 0)
                ancho_linea = std::max(ancho_linea, l.extension(linea).cx);
        l.limpia();
        datgraf_dibuja_texto_multilinea(l.graf(), c.texto, 20, 10, 7, k_TAMANYO, k_TAMANYO, 0, 0, ancho_linea);
        for (size_t i = 0; i < c.lineas.size(); i++) {
            SCOPED_TRACE(i);
            LONG arriba = 10 + static_cast<LONG>(i) * alto;
            Caja k;
            ASSERT_TRUE(l.caja(&k, arriba, arriba + alto));
            EXPECT_LE(k.izquierda, 24);
            EXPECT_LE(k.derecha, 20 + l.extension(c.lineas[i]).cx);
            EXPECT_GE(k.derecha, 20 + l.extension(c.lineas[i]).cx - 8);
        }
        Caja resto;
        EXPECT_FALSE(l.caja(&resto, 10 + static_cast<LONG>(c.lineas.size()) * alto));
    }
}

// Text takes the ink colour; the text state of the DC is left as it was
// found: no character extra, no justification, the device's own font.
TEST_F(DGrafWinTextoTest, TextTakesTheInkAndLeavesNoTextState)
{
    Lienzo l(200, 60);
    HDC hdc = static_cast<HDC>(dgrafwin_HDC(l.graf()));
    HGDIOBJ font = GetCurrentObject(hdc, OBJ_FONT);
    datgraf_setTintaRGB(l.graf(), RGB(255, 0, 0));
    SIZE s = l.extension(L"a b c");
    dibuja(l.graf(), L"a b c", 10, 10, 7, 0, s.cx + 9);
    std::vector<uint32_t> pixeles = l.copia();
    EXPECT_NE(pixeles.end(), std::find(pixeles.begin(), pixeles.end(), 0x00FF0000u));
    EXPECT_EQ(pixeles.end(), std::find(pixeles.begin(), pixeles.end(), 0x00000000u));
    EXPECT_EQ(0, GetTextCharacterExtra(hdc));
    EXPECT_EQ(font, GetCurrentObject(hdc, OBJ_FONT));
    SIZE despues = { 0, 0 };
    GetTextExtentPoint32W(hdc, L"a b c", 5, &despues);
    SIZE sin_justificar = { 0, 0 };
    SetTextJustification(hdc, 0, 0);
    GetTextExtentPoint32W(hdc, L"a b c", 5, &sin_justificar);
    EXPECT_EQ(sin_justificar.cx, despues.cx);
}

// An empty text draws nothing and still reports the font height.
TEST_F(DGrafWinTextoTest, EmptyTextReportsTheFontHeight)
{
    Lienzo l(50, 50);
    ublong ascenso = 0, descenso = 0;
    l.metricas(&ascenso, &descenso, NULL);
    ublong alto = -1;
    datgraf_dibujaTexto_ex_u(l.graf(), L"", 10, 10, 7, k_TAMANYO, k_TAMANYO, 0, 0, &alto);
    EXPECT_EQ(static_cast<ublong>(ascenso + descenso), alto);
    Caja k;
    EXPECT_FALSE(l.caja(&k));
}

// XOR text is drawn so that drawing it again erases it, rotated or not.
TEST_F(DGrafWinTextoTest, XorTextIsErasedByDrawingItAgain)
{
    struct Caso {
        ublong angulo;
        unsigned char codigo;
    } casos[] = { { 0, 7 }, { 900, 1 }, { 450, 5 } };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.angulo);
        Lienzo l(200, 200);
        std::vector<uint32_t> antes = l.copia();
        // A device without a window keeps its mode: XOR straight on its DC,
        // with a white pen that shows black on the white bitmap.
        datgraf_setTintaRGB(l.graf(), RGB(255, 255, 255));
        SetROP2(static_cast<HDC>(dgrafwin_HDC(l.graf())), R2_XORPEN);
        dibuja(l.graf(), L"Xor", 100, 100, c.codigo, c.angulo);
        EXPECT_NE(antes, l.copia());
        dibuja(l.graf(), L"Xor", 100, 100, c.codigo, c.angulo);
        EXPECT_EQ(antes, l.copia());
    }
}

// The three renderers draw the same text in the same place, rotated or not,
// on y-down and y-up devices: the same pixels, except GDI+ on Windows, whose
// glyph edges are its own (within 1 pixel, 2 turned, in the text's colour).
TEST_F(DGrafWinTextoTest, RenderersAgree)
{
    struct Caso {
        ublong angulo;
        UBBOOL y_arriba;
    } casos[] = { { 0, FALSO }, { 300, FALSO }, { 300, CIERTO }, { 900, CIERTO } };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.angulo << " " << c.y_arriba);
        std::vector<uint32_t> referencia;
        Caja caja_gdi;
        for (ubulong renderizador : { DGRAFWIN_RENDERIZADOR_GDI, DGRAFWIN_RENDERIZADOR_GDIPLUS,
                                      DGRAFWIN_RENDERIZADOR_UNISCRIBE }) {
            SCOPED_TRACE(renderizador);
            dgrafwin_set_renderizador_textos(renderizador, NULL);
            Lienzo l(200, 200);
            dgrafwin_setOrgCoordAbajoIzda(l.graf(), c.y_arriba);
            dibuja(l.graf(), L"Abc", 100, 100, 5, c.angulo);
            if (referencia.empty()) {
                referencia = l.copia();
                ASSERT_TRUE(l.caja(&caja_gdi));
            }
#ifdef _WIN32
            else if (renderizador == DGRAFWIN_RENDERIZADOR_GDIPLUS) {
                // GDI+ itself: its glyphs' edges may differ (Wine's smooths
                // them); the ink's box within 1 pixel (2 for turned text,
                // whose glyphs each rasterise turned), its pixels grey
                // blends of the black text and the white ground.
                const LONG tolerancia = c.angulo == 0 ? 1 : 2;
                Caja k;
                ASSERT_TRUE(l.caja(&k));
                EXPECT_NEAR(k.izquierda, caja_gdi.izquierda, tolerancia);
                EXPECT_NEAR(k.derecha, caja_gdi.derecha, tolerancia);
                EXPECT_NEAR(k.arriba, caja_gdi.arriba, tolerancia);
                EXPECT_NEAR(k.abajo, caja_gdi.abajo, tolerancia);
                for (uint32_t p : l.copia())
                    ASSERT_TRUE((p & 0xFF) == ((p >> 8) & 0xFF) && (p & 0xFF) == ((p >> 16) & 0xFF)) << std::hex << p;
            }
#endif
            else
                EXPECT_EQ(referencia, l.copia());
        }
    }
}

// Choosing a renderer reports the previous one; an unknown one is refused
// when chosen and the choice stays.
TEST_F(DGrafWinTextoTest, UnknownRendererIsRefusedWhenChosen)
{
    ubulong anterior = 99;
    EXPECT_EQ(DGRAFWIN_RENDERIZADOR_UNISCRIBE, dgrafwin_set_renderizador_textos(DGRAFWIN_RENDERIZADOR_UNISCRIBE, &anterior));
    EXPECT_EQ(static_cast<ubulong>(DGRAFWIN_RENDERIZADOR_GDI), anterior);
    EXPECT_ERROR_INTERNO_CONTIENE(dgrafwin_set_renderizador_textos(3, NULL), "renderizador");
    dgrafwin_set_renderizador_textos(DGRAFWIN_RENDERIZADOR_GDI, &anterior);
    EXPECT_EQ(static_cast<ubulong>(DGRAFWIN_RENDERIZADOR_UNISCRIBE), anterior);

    EXPECT_EQ(7u, dgrafwin_set_calidad_silueta_textos_gdiplus(7, &anterior));
    EXPECT_EQ(1u, anterior);
}

// The length of a piece: the characters first to last in every renderer;
// with GDI+ and text shaping a size 0 gives 0 and sizes above 1000 are
// measured at 1000 and scaled; a piece past the end stops at the end.
TEST_F(DGrafWinTextoTest, PieceLengthInEveryRenderer)
{
    Lienzo l(50, 50);
    const wchar_t *texto = L"medida";
    LONG dida = l.extension(L"dida").cx;
    for (ubulong renderizador : { DGRAFWIN_RENDERIZADOR_GDI, DGRAFWIN_RENDERIZADOR_GDIPLUS,
                                  DGRAFWIN_RENDERIZADOR_UNISCRIBE }) {
        SCOPED_TRACE(renderizador);
        dgrafwin_set_renderizador_textos(renderizador, NULL);
        ubulong longitud = 0;
        datgraf_longitudTrozoTexto_u(l.graf(), texto, 2, 5, k_TAMANYO, 0, 0, &longitud);
        EXPECT_EQ(static_cast<ubulong>(dida), longitud);
        datgraf_longitudTrozoTexto_u(l.graf(), texto, 2, 40, k_TAMANYO, 0, 0, &longitud);
        EXPECT_EQ(static_cast<ubulong>(dida), longitud);
        longitud = 5;
        datgraf_longitudTrozoTexto_u(l.graf(), texto, 0, 5, 0, 0, 0, &longitud);
        EXPECT_EQ(0u, longitud);
    }
    dgrafwin_set_renderizador_textos(DGRAFWIN_RENDERIZADOR_GDIPLUS, NULL);
    ubulong mil = 0, dos_mil = 0;
    datgraf_longitudTrozoTexto_u(l.graf(), texto, 0, 0, 1000, 0, 0, &mil);
    datgraf_longitudTrozoTexto_u(l.graf(), texto, 0, 0, 2000, 0, 0, &dos_mil);
    EXPECT_GT(mil, 0u);
    EXPECT_EQ(2 * mil, dos_mil);
    ubulong longitud = 0;
    EXPECT_ERROR_INTERNO(datgraf_longitudTrozoTexto_u(l.graf(), texto, 3, 2, k_TAMANYO, 0, 0, &longitud),
                         "final >= comienzo");
}

// The null device measures as a screen device in the default face.
TEST_F(DGrafWinTextoTest, NullDeviceMeasuresAsTheScreen)
{
    DatosGraficos_t *nulo = dgrafnul_crea();
    HDC pantalla = GetDC(NULL);
    DatosGraficos_t *graf = dgrafwin_creaConDC(NULL, pantalla, NULL);
    struct Caso {
        const wchar_t *texto;
        unsigned short inicio, fin;
        ublong alto;
    } casos[] = { { L"Texto medido", 0, 11, 12 }, { L"Texto medido", 6, 8, 30 }, { L"i", 0, 0, 9 } };
    for (const Caso &c : casos) {
        ubulong en_nulo = 0, en_pantalla = 1;
        datgraf_longitudTrozoTexto_u(nulo, c.texto, c.inicio, c.fin, c.alto, 0, 0, &en_nulo);
        datgraf_longitudTrozoTexto_u(graf, c.texto, c.inicio, c.fin, c.alto, 0, 0, &en_pantalla);
        EXPECT_GT(en_nulo, 0u);
        EXPECT_EQ(en_pantalla, en_nulo) << c.alto;
    }
    datgraf_destruye(&graf);
    ReleaseDC(NULL, pantalla);
    datgraf_destruye(&nulo);
}

// Fonts made by the caller: metrics, size, text with its top-left on the
// point, and release.
TEST_F(DGrafWinTextoTest, CallerFontsMeasureAndDraw)
{
    Lienzo l(200, 80);
    void *font = datgraf_creaFont(l.graf(), "Tahoma", 24);
    ASSERT_NE(nullptr, font);
    ublong ascenso = 0, descenso = 0, interlineado = -1;
    datgraf_getDatosFont(l.graf(), font, &ascenso, &descenso, &interlineado);
    EXPECT_GT(ascenso, descenso);
    EXPECT_GE(interlineado, 0);
    ubulong ancho = 0, alto = 0;
    datgraf_tamanyoTextoConFontW(l.graf(), font, L"HH", &ancho, &alto);
    EXPECT_EQ(static_cast<ubulong>(ascenso + descenso), alto);
    datgraf_dibujaTextoConFontW(l.graf(), font, 30, 20, L"HH");
    Caja k;
    ASSERT_TRUE(l.caja(&k));
    EXPECT_GE(k.izquierda, 29);
    EXPECT_LE(k.izquierda, 34);
    EXPECT_LE(k.derecha, 30 + static_cast<LONG>(ancho));
    EXPECT_GE(k.abajo, 20 + ascenso - 2);
    EXPECT_LE(k.abajo, 20 + ascenso);
    datgraf_destruyeFont(l.graf(), &font);
    EXPECT_EQ(nullptr, font);
}

// Text turned into polygons covers the same box as the text drawn there.
TEST_F(DGrafWinTextoTest, TextPolygonsOutlineTheDrawnText)
{
    Lienzo l(200, 80);
    dibuja(l.graf(), L"HI", 40, 20, 7);
    Caja k;
    ASSERT_TRUE(l.caja(&k));
    void *p = datgraf_genera_poligonos_texto(l.graf(), 40.0, 20.0, L"HI", k_TAMANYO, 0.0);
    ASSERT_NE(nullptr, p);
    auto *poligonos = static_cast<dgrafgdiplus_poligonos_t *>(p);
    ASSERT_GE(arr_NumElemsPuntero(poligonos->xs), 2u);
    double x_min = 1e9, x_max = -1e9, y_min = 1e9, y_max = -1e9;
    for (ubulong i = 0; i < arr_NumElemsPuntero(poligonos->xs); i++) {
        auto *xs = static_cast<ArrDouble *>(arr_GetPuntero(poligonos->xs, i));
        auto *ys = static_cast<ArrDouble *>(arr_GetPuntero(poligonos->ys, i));
        ASSERT_EQ(arr_NumElemsDouble(xs), arr_NumElemsDouble(ys));
        for (ubulong j = 0; j < arr_NumElemsDouble(xs); j++) {
            x_min = std::min(x_min, arr_GetDouble(xs, j));
            x_max = std::max(x_max, arr_GetDouble(xs, j));
            y_min = std::min(y_min, arr_GetDouble(ys, j));
            y_max = std::max(y_max, arr_GetDouble(ys, j));
        }
    }
    EXPECT_NEAR(k.izquierda, x_min, 1.5);
    EXPECT_NEAR(k.derecha + 1, x_max, 1.5);
    EXPECT_NEAR(k.arriba, y_min, 1.5);
    EXPECT_NEAR(k.abajo + 1, y_max, 1.5);
    libera_poligonos(p);
}

} // namespace
