// RTF text drawn on a device keeps its formatting: colours, bold, sizes, and
// the resolutions, scale and offsets of the box. The same expectations hold
// on both targets (the system's rich-edit renderer on Windows, the runs laid
// out with the stand-in's fonts on Linux); where fonts differ between them
// the bounds below are stated against the nominal size of the type.
#include "toolkit/vst_test_toolkit.h"

#include "graphics/textortf.h"

#include <vestrol/datgraf.h>
#include <vestrol/dgrafwin.h>
#include <vestrol/imagen.h>

#include <companions/ubixstr.h>

#include <windows.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const LONG i_ANCHO = 600, i_ALTO = 240;

// What a drawing left on a white device: the box around every pixel that
// is not white, and the pixels near each colour.
struct Tinta {
    LONG izq = 1 << 30, arr = 1 << 30, der = -1, aba = -1;
    long pixeles = 0;
    std::vector<COLORREF> todos;
    LONG ancho() const { return der >= izq ? der - izq + 1 : 0; }
    LONG alto() const { return aba >= arr ? aba - arr + 1 : 0; }
    // Pixels whose channels are each within 64 of the colour's: anti-aliased
    // edges blend with the white ground and fall outside.
    long cerca_de(COLORREF color) const
    {
        long n = 0;
        for (COLORREF p : todos)
            if (std::abs((int)GetRValue(p) - (int)GetRValue(color)) <= 64 &&
                std::abs((int)GetGValue(p) - (int)GetGValue(color)) <= 64 &&
                std::abs((int)GetBValue(p) - (int)GetBValue(color)) <= 64)
                n++;
        return n;
    }
};

class TextoRtfTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        graf = dgrafwin_crea_temporal(i_ANCHO, i_ALTO);
        ASSERT_NE(graf, nullptr);
        hdc = (HDC)dgrafwin_HDC(graf);
    }
    void TearDown() override
    {
        if (graf != nullptr)
            datgraf_destruye(&graf);
        VstTestToolkit::TearDown();
    }

    // Draws the document on a white device with black as the present text
    // colour and gives what it left.
    Tinta dibuja(const char *rtf, ubulong valor1 = 0, ubulong valor2 = 0, ubulong resolucion = 96,
                 double escala = 1.0, COLORREF presente = RGB(0, 0, 0))
    {
        RECT todo = {0, 0, i_ANCHO, i_ALTO};
        FillRect(hdc, &todo, (HBRUSH)GetStockObject(WHITE_BRUSH));
        SetTextColor(hdc, presente);
        textortf_dibuja_texto_en_HDC(hdc, rtf, valor1, valor2, 0, 0, i_ANCHO * (LONG)resolucion / 96,
                                     i_ALTO * (LONG)resolucion / 96, resolucion, resolucion, escala);
        Tinta t;
        for (LONG y = 0; y < i_ALTO; y++)
            for (LONG x = 0; x < i_ANCHO; x++) {
                COLORREF p = GetPixel(hdc, x, y) & 0xFFFFFF;
                if (p == RGB(255, 255, 255))
                    continue;
                t.pixeles++;
                t.todos.push_back(p);
                t.izq = x < t.izq ? x : t.izq;
                t.der = x > t.der ? x : t.der;
                t.arr = y < t.arr ? y : t.arr;
                t.aba = y > t.aba ? y : t.aba;
            }
        return t;
    }

    struct Medida {
        ubulong ancho, alto;
    };
    Medida mide(const char *rtf)
    {
        Medida m = {0, 0};
        ublong margen = -1;
        textortf_calcula_texto_para_control(hdc, rtf, 100000, 10000, &m.ancho, &m.alto, FALSO, CIERTO, &margen);
        EXPECT_EQ(margen, 0);
        return m;
    }

    DatosGraficos_t *graf = nullptr;
    HDC hdc = NULL;
};

// The device's dots per inch: the nominal em height of n points on it.
double em_de(HDC hdc, double puntos)
{
    return puntos * GetDeviceCaps(hdc, LOGPIXELSY) / 72.0;
}

} // namespace

// Runs draw in the colours of the document's table; a run without one, or
// with an index the table lacks, in the present text colour.
TEST_F(TextoRtfTest, RunsDrawInTheirColours)
{
    const char *tabla = "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
    const COLORREF rojo = RGB(255, 0, 0), azul = RGB(0, 0, 255), verde = RGB(0, 128, 0), negro = RGB(0, 0, 0);
    struct Caso {
        const char *nombre;
        std::string cuerpo;
        COLORREF esperado;
    };
    const Caso casos[] = {
        {"the first colour", "\\cf1 MMMM", rojo},
        {"the second colour", "\\cf2 MMMM", azul},
        {"no colour: the present one", "MMMM", verde},
        {"the automatic colour", "\\cf0 MMMM", verde},
        {"an index beyond the table", "\\cf9 MMMM", verde},
        {"a group's colour ends with it", "{\\cf1 }MMMM", verde},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        std::string rtf = std::string("{\\rtf1") + tabla + "\\fs48 " + c.cuerpo + "}";
        Tinta t = dibuja(rtf.c_str(), 0, 0, 96, 1.0, verde);
        ASSERT_GT(t.pixeles, 0);
        EXPECT_GT(t.cerca_de(c.esperado), 50);
        for (COLORREF otro : {rojo, azul, verde, negro}) {
            if (otro != c.esperado) {
                EXPECT_EQ(t.cerca_de(otro), 0) << std::hex << otro;
            }
        }
    }
    // Two runs of one line keep their own colours.
    std::string dos = std::string("{\\rtf1") + tabla + "\\fs48\\cf1 MM\\cf2 MM}";
    Tinta t = dibuja(dos.c_str());
    EXPECT_GT(t.cerca_de(rojo), 50);
    EXPECT_GT(t.cerca_de(azul), 50);
}

// Bold text is wider and darker than the same text plain; a larger size is
// taller and wider in proportion to the points. Line heights lie between 1.0
// and 1.4 times the nominal em and widths between 0.7 and 1.0 em for each
// "M" on both targets: the faces differ between them (the stand-in's DejaVu
// against the system's own), the sizes may not.
TEST_F(TextoRtfTest, BoldAndSizesChangeTheExtent)
{
    Tinta normal = dibuja("{\\rtf1\\fs40 MMMM}");
    Tinta negrita = dibuja("{\\rtf1\\fs40\\b MMMM}");
    Tinta sin_negrita = dibuja("{\\rtf1\\fs40\\b\\b0 MMMM}");
    ASSERT_GT(normal.pixeles, 0);
    EXPECT_GT(negrita.pixeles, normal.pixeles * 11 / 10) << "darker";
    EXPECT_GE(negrita.ancho(), normal.ancho()) << "not narrower";
    EXPECT_EQ(sin_negrita.pixeles, normal.pixeles) << "\\b0 ends the bold";
    EXPECT_GT(mide("{\\rtf1\\fs40\\b MMMM}").ancho, mide("{\\rtf1\\fs40 MMMM}").ancho);

    struct Caso {
        int medios_puntos;
    };
    const Caso casos[] = {{20}, {40}, {80}};
    Medida previa = {0, 0};
    LONG alto_tinta_previo = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.medios_puntos);
        std::string rtf = "{\\rtf1\\fs" + std::to_string(c.medios_puntos) + " MMMM}";
        Medida m = mide(rtf.c_str());
        Tinta t = dibuja(rtf.c_str());
        double em = em_de(hdc, c.medios_puntos / 2.0);
        EXPECT_GE((double)m.alto, em);
        EXPECT_LE((double)m.alto, em * 1.4);
        EXPECT_GE((double)m.ancho, 4 * em * 0.7);
        EXPECT_LE((double)m.ancho, 4 * em * 1.0);
        // The capitals' ink: about 0.7 em tall, within the line.
        EXPECT_GE((double)t.alto(), em * 0.6);
        EXPECT_LE((double)t.alto(), (double)m.alto);
        EXPECT_GT(m.alto, previa.alto);
        EXPECT_GT(m.ancho, previa.ancho);
        EXPECT_GT(t.alto(), alto_tinta_previo);
        previa = m;
        alto_tinta_previo = t.alto();
    }
    // Sizes within one line: the line is as tall as its largest run.
    EXPECT_EQ(mide("{\\rtf1\\fs20 MM{\\fs80 MM}MM}").alto, mide("{\\rtf1\\fs80 MM}").alto);
}

// The box and the two offsets are in units of the given resolution; the
// device's dots per inch and the scale take them to the device: the text
// starts at offset * dpi / resolution * scale, and the scale makes the text
// itself larger in proportion. Positions are within 3 pixels (the side
// bearing of the first letter), sizes within a tenth.
TEST_F(TextoRtfTest, ResolutionAndScaleMapTheBoxToTheDevice)
{
    const double ppp = GetDeviceCaps(hdc, LOGPIXELSX);
    const Tinta base = dibuja("{\\rtf1\\fs24 MMMM}", 0, 0, (ubulong)ppp, 1.0);
    ASSERT_GT(base.pixeles, 0);
    struct Caso {
        const char *nombre;
        ubulong valor1, valor2;
        double resolucion, escala;
    };
    const Caso casos[] = {
        {"offsets at the device's resolution", 100, 40, ppp, 1.0},
        {"twice the resolution: half the offsets", 100, 40, ppp * 2, 1.0},
        {"half the resolution: twice the offsets", 100, 40, ppp / 2, 1.0},
        {"scale 2: twice the offsets and the text", 100, 20, ppp, 2.0},
        {"scale 1/2 at twice the resolution", 200, 80, ppp * 2, 0.5},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Tinta t = dibuja("{\\rtf1\\fs24 MMMM}", c.valor1, c.valor2, (ubulong)c.resolucion, c.escala);
        ASSERT_GT(t.pixeles, 0);
        const double k = ppp / c.resolucion * c.escala;
        EXPECT_NEAR((double)t.izq, c.valor1 * k + base.izq * c.escala, 3.0);
        EXPECT_NEAR((double)t.arr, c.valor2 * k + base.arr * c.escala, 3.0);
        EXPECT_NEAR((double)t.ancho(), base.ancho() * c.escala, base.ancho() * c.escala / 10 + 1);
        EXPECT_NEAR((double)t.alto(), base.alto() * c.escala, base.alto() * c.escala / 10 + 1);
    }
    // Scales that are no positive number draw nothing.
    for (double escala : {0.0, -1.0})
        EXPECT_EQ(dibuja("{\\rtf1 MMMM}", 0, 0, (ubulong)ppp, escala).pixeles, 0) << escala;
}

// Lines break at the box's width as the device sees it: the same box in
// units of a higher resolution is narrower on the device and takes more
// lines; measuring lays the text out as drawing does.
TEST_F(TextoRtfTest, TheBoxWidthFollowsTheResolution)
{
    const char *rtf = "{\\rtf1\\fs24 uno dos tres cuatro cinco seis siete ocho}";
    const ubulong ppp = (ubulong)GetDeviceCaps(hdc, LOGPIXELSX);
    Medida una = mide(rtf);
    ASSERT_GT(una.ancho, 0u);
    ASSERT_LT(una.ancho, (ubulong)i_ANCHO) << "one line on the device";
    RECT todo = {0, 0, i_ANCHO, i_ALTO};
    auto alto_tinta = [&](ubulong resolucion) {
        FillRect(hdc, &todo, (HBRUSH)GetStockObject(WHITE_BRUSH));
        SetTextColor(hdc, RGB(0, 0, 0));
        // A box as wide as the text's line in units of the resolution.
        textortf_dibuja_texto_en_HDC(hdc, rtf, 0, 0, 0, 0, (ublong)(una.ancho + 4), 10000, resolucion, resolucion,
                                     1.0);
        LONG abajo = -1;
        for (LONG y = 0; y < i_ALTO; y++)
            for (LONG x = 0; x < i_ANCHO; x++)
                if ((GetPixel(hdc, x, y) & 0xFFFFFF) != 0xFFFFFF)
                    abajo = y;
        return abajo;
    };
    LONG en_una = alto_tinta(ppp);
    LONG en_dos = alto_tinta(ppp * 2);
    ASSERT_GT(en_una, 0);
    EXPECT_LT(en_una, (LONG)una.alto) << "one line at the device's resolution";
    EXPECT_GT(en_dos, (LONG)una.alto) << "the half as wide box breaks the line";
    ubulong ancho = 0, alto = 0;
    ublong margen = 0;
    textortf_calcula_texto_para_control(hdc, rtf, (una.ancho + 4) / 2, 10000, &ancho, &alto, FALSO, CIERTO, &margen);
    EXPECT_GT(alto, una.alto);
    EXPECT_LE(ancho, (una.ancho + 4) / 2);
    EXPECT_GE((double)alto, (double)en_dos * 0.9) << "measured as drawn";
}

// The reader keeps the font table's names and the tables out of the text;
// damaged tables leave the text readable.
TEST_F(TextoRtfTest, TablesAreReadAndLeftOutOfTheText)
{
    struct Caso {
        const char *nombre;
        const char *rtf;
        const wchar_t *plano;
        bool con_tinta;
        bool de_este_lector = false; // the ink only where the runs are read here: on
                                     // Windows the system's reader judges a damaged table
    };
    const Caso casos[] = {
        {"font and colour tables", "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Courier New;}}"
                                   "{\\colortbl;\\red255\\green0\\blue0;}\\f1\\cf1 uno}",
         L"uno", true},
        {"a font entry without its end", "{\\rtf1{\\fonttbl{\\f0 Arial}}dos}", L"dos", true},
        {"a colour table without its last mark", "{\\rtf1{\\colortbl;\\red255}tres}", L"tres", true, true},
        {"colour components out of range", "{\\rtf1{\\colortbl;\\red999\\green-5\\blue2;}\\cf1 x}", L"x", true},
        {"an undefined font", "{\\rtf1\\f7 y}", L"y", true},
        {"a huge size: its letter lies below the device", "{\\rtf1\\fs99999999 z}", L"z", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        wchar_t *plano = textortf_texto_plano(c.rtf);
        EXPECT_EQ(std::wstring(plano), c.plano);
        widestr_destruye(&plano);
        Medida m = mide(c.rtf);
        EXPECT_GT(m.alto, 0u);
        bool tinta = dibuja(c.rtf).pixeles > 0;
#ifdef _WIN32
        if (c.de_este_lector)
            continue;
#endif
        EXPECT_EQ(tinta, c.con_tinta);
    }
}

// An RTF image keeps its formatting: the metafile made of a document holds
// the red of its run when it is drawn, bold text darker than plain.
TEST_F(TextoRtfTest, RtfMetafilesKeepTheFormatting)
{
    auto tinta_de = [&](const char *rtf) {
        Imagen_t *imagen = imagen_construye_metafile_de_texto_rtf(rtf, 0, 0, i_ANCHO, i_ALTO, 1.0);
        EXPECT_NE(imagen, nullptr);
        RECT todo = {0, 0, i_ANCHO, i_ALTO};
        FillRect(hdc, &todo, (HBRUSH)GetStockObject(WHITE_BRUSH));
        if (imagen != nullptr) {
            datgraf_dibujaImagen(graf, imagen, 0, 0, i_ANCHO, i_ALTO, 1);
            imagen_destruye(&imagen);
        }
        Tinta t;
        for (LONG y = 0; y < i_ALTO; y++)
            for (LONG x = 0; x < i_ANCHO; x++) {
                COLORREF p = GetPixel(hdc, x, y) & 0xFFFFFF;
                if (p != RGB(255, 255, 255)) {
                    t.pixeles++;
                    t.todos.push_back(p);
                }
            }
        return t;
    };
    Tinta roja = tinta_de("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\fs48\\cf1 MMMM}");
    EXPECT_GT(roja.cerca_de(RGB(255, 0, 0)), 50);
    EXPECT_EQ(roja.cerca_de(RGB(0, 0, 0)), 0);
    Tinta normal = tinta_de("{\\rtf1\\fs48 MMMM}");
    Tinta negrita = tinta_de("{\\rtf1\\fs48\\b MMMM}");
    EXPECT_GT(normal.pixeles, 0);
    EXPECT_GT(negrita.pixeles, normal.pixeles * 11 / 10);
}
