// GDI32 font functions the library calls: font objects and their
// description, text metrics and widths, the face and outline metrics with
// their size protocols, the enumeration of installed families, the font file
// and the interface font. On Windows the real API answers; the installed fonts
// differ from one system to another, so the measures are checked by their
// relations to one another, not by their values.
#include <base/vst_test_base.h>

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Measures are taken in a memory context compatible with the screen, so nothing is drawn and no
// window is needed. The helpers work on whichever font was selected last.
class Fuentes : public VstTestBase {
protected:
    void SetUp() override
    {
        VstTestBase::SetUp();
        pantalla_ = GetDC(NULL);
        // A failed assertion here ends SetUp and skips the test body, but TearDown still runs;
        // that is why it checks both contexts before letting them go.
        ASSERT_NE(pantalla_, nullptr);
        hdc_ = CreateCompatibleDC(pantalla_);
        ASSERT_NE(hdc_, nullptr);
    }

    void TearDown() override
    {
        for (HFONT f : fuentes_)
            DeleteObject(f);
        if (hdc_ != NULL)
            DeleteDC(hdc_);
        if (pantalla_ != NULL)
            ReleaseDC(NULL, pantalla_);
        VstTestBase::TearDown();
    }

    // A negative height asks for the character height and a positive one for the height of the
    // whole cell. The precision prefers TrueType faces, which the outline and font file tests
    // need.
    static LOGFONTW logfont(LONG alto, LONG peso = FW_NORMAL, const wchar_t *cara = L"Arial")
    {
        LOGFONTW lf;
        // Zeroes the fields not set below and also closes the name: at most LF_FACESIZE - 1
        // characters are copied, so the last one stays zero.
        std::memset(&lf, 0, sizeof(lf));
        lf.lfHeight = alto;
        lf.lfWeight = peso;
        lf.lfCharSet = ANSI_CHARSET;
        lf.lfOutPrecision = OUT_TT_PRECIS;
        lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        std::wcsncpy(lf.lfFaceName, cara, LF_FACESIZE - 1);
        return lf;
    }

    // A new font, deleted at the end, selected into the memory context.
    HFONT selecciona(const LOGFONTW &lf)
    {
        HFONT f = CreateFontIndirectW(&lf);
        EXPECT_NE(f, nullptr);
        fuentes_.push_back(f);
        SelectObject(hdc_, f);
        return f;
    }

    // The size starts at -1, which no measured text gives, so a call that fails can't pass for an
    // empty text.
    LONG ancho(const wchar_t *texto)
    {
        SIZE s = {-1, -1};
        EXPECT_NE(GetTextExtentPoint32W(hdc_, texto, static_cast<int>(std::wcslen(texto)), &s), FALSE);
        return s.cx;
    }

    TEXTMETRICW metricas()
    {
        TEXTMETRICW tm;
        std::memset(&tm, 0, sizeof(tm));
        EXPECT_NE(GetTextMetricsW(hdc_, &tm), FALSE);
        return tm;
    }

    HDC pantalla_ = NULL;
    HDC hdc_ = NULL;
    std::vector<HFONT> fuentes_;
};

TEST_F(Fuentes, AFontObjectKeepsItsDescription)
{
    LOGFONTW lf = logfont(-17, FW_BOLD);
    // Nearly every field gets a value other than zero, so that one lost or moved in the round trip
    // shows up in the comparison.
    lf.lfWidth = 6;
    lf.lfEscapement = 450;
    lf.lfOrientation = 450;
    lf.lfItalic = TRUE;
    lf.lfUnderline = TRUE;
    lf.lfStrikeOut = TRUE;
    lf.lfCharSet = EASTEUROPE_CHARSET;
    lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    HFONT f = CreateFontIndirectW(&lf);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(GetObjectType(f), static_cast<DWORD>(OBJ_FONT));
    // Without a buffer the call answers the size it would need.
    EXPECT_EQ(GetObjectW(f, 0, NULL), static_cast<int>(sizeof(LOGFONTW)));
    LOGFONTW leido;
    // A filling that differs from the expected bytes makes any field the call doesn't write stand
    // out.
    std::memset(&leido, 0x5A, sizeof(leido));
    ASSERT_EQ(GetObjectW(f, sizeof(leido), &leido), static_cast<int>(sizeof(LOGFONTW)));
    // The comparison stops before the face name, because what follows its terminator carries no
    // meaning; the name is compared as a string.
    EXPECT_EQ(std::memcmp(&leido, &lf, offsetof(LOGFONTW, lfFaceName)), 0);
    EXPECT_EQ(std::wstring(leido.lfFaceName), L"Arial");
    EXPECT_NE(DeleteObject(f), FALSE);
    EXPECT_EQ(CreateFontIndirectW(NULL), nullptr);
}

TEST_F(Fuentes, AContextStartsWithAFontAndGivesItBackWhenAnotherIsSelected)
{
    HGDIOBJ inicial = GetCurrentObject(hdc_, OBJ_FONT);
    ASSERT_NE(inicial, nullptr);
    EXPECT_EQ(GetObjectType(inicial), static_cast<DWORD>(OBJ_FONT));
    LOGFONTW lf = logfont(-12);
    HFONT f = CreateFontIndirectW(&lf);
    // SelectObject answers the font it replaces. That is how the first font is recovered, and it
    // must go back into the context before the new one is deleted.
    EXPECT_EQ(SelectObject(hdc_, f), inicial);
    EXPECT_EQ(GetCurrentObject(hdc_, OBJ_FONT), static_cast<HGDIOBJ>(f));
    EXPECT_EQ(SelectObject(hdc_, inicial), static_cast<HGDIOBJ>(f));
    EXPECT_NE(DeleteObject(f), FALSE);
}

TEST_F(Fuentes, TextMetricsFollowTheRequestedHeight)
{
    for (LONG alto : {-12, -20, -100, 20, 50}) {
        SCOPED_TRACE(alto);
        selecciona(logfont(alto));
        TEXTMETRICW tm = metricas();
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        EXPECT_GT(tm.tmDescent, 0);
        EXPECT_GT(tm.tmAscent, tm.tmDescent);
        EXPECT_GE(tm.tmInternalLeading, 0);
        // Asked for -20, the height without the internal leading must be about 20; asked for 20,
        // the whole height must be. One unit is allowed for rounding.
        if (alto < 0)
            EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, -alto, 1); // the character height
        else
            EXPECT_NEAR(tm.tmHeight, alto, 1); // the cell height
        EXPECT_GT(tm.tmAveCharWidth, 0);
        EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
        EXPECT_NE(tm.tmPitchAndFamily & TMPF_TRUETYPE, 0);
        EXPECT_EQ(tm.tmWeight, FW_NORMAL);
        EXPECT_EQ(tm.tmItalic, 0);
    }
    LOGFONTW lf = logfont(-20, FW_BOLD);
    lf.lfItalic = TRUE;
    lf.lfUnderline = TRUE;
    selecciona(lf);
    TEXTMETRICW tm = metricas();
    // At least bold and not exactly bold, since the weight reported depends on the face the system
    // picks.
    EXPECT_GE(tm.tmWeight, FW_BOLD);
    EXPECT_NE(tm.tmItalic, 0);
    EXPECT_NE(tm.tmUnderlined, 0);
    EXPECT_EQ(tm.tmStruckOut, 0);
}

TEST_F(Fuentes, TextExtentsAddUpAndGrowWithTextSizeWeightAndWidth)
{
    selecciona(logfont(-20));
    TEXTMETRICW tm = metricas();
    // Starting at -1 proves that the zeros were written by the call and weren't there before.
    SIZE vacio = {-1, -1};
    ASSERT_NE(GetTextExtentPoint32W(hdc_, L"", 0, &vacio), FALSE);
    EXPECT_EQ(vacio.cx, 0);
    EXPECT_EQ(vacio.cy, 0);
    SIZE uno = {-1, -1};
    ASSERT_NE(GetTextExtentPoint32W(hdc_, L"x", 1, &uno), FALSE);
    EXPECT_EQ(uno.cy, tm.tmHeight);
    SIZE parte = {0, 0};
    // The count rules and not the terminator: 5 measures only "texto", although the string goes
    // on.
    ASSERT_NE(GetTextExtentPoint32W(hdc_, L"texto largo", 5, &parte), FALSE);
    EXPECT_EQ(parte.cx, ancho(L"texto"));
    EXPECT_GT(ancho(L"WWWW"), ancho(L"iiii"));
    // No kerning: the extent of a text is the sum of its pieces.
    EXPECT_EQ(ancho(L"AVAV"), ancho(L"AV") * 2);
    EXPECT_EQ(ancho(L"Tahoma"), ancho(L"Tah") + ancho(L"oma"));
    LONG normal = ancho(L"Hello world");

    selecciona(logfont(-40));
    EXPECT_GT(ancho(L"Hello world"), normal);
    selecciona(logfont(-20, FW_BOLD));
    // Bold is only required not to be narrower, while the larger size above must be strictly
    // wider.
    EXPECT_GE(ancho(L"Hello world"), normal);
    LOGFONTW estrecha = logfont(-20), ancha = logfont(-20);
    // lfWidth is the average character width, so 5 and 15 at the same height must give a narrower
    // and a wider text.
    estrecha.lfWidth = 5;
    ancha.lfWidth = 15;
    selecciona(estrecha);
    LONG de_estrecha = ancho(L"Hello world");
    selecciona(ancha);
    EXPECT_GT(ancho(L"Hello world"), de_estrecha);
}

TEST_F(Fuentes, CharacterWidthsAgreeWithTheirThreePartsAndTheExtent)
{
    selecciona(logfont(-30));
    // The range is inclusive at both ends, so 0 to 255 needs 256 places.
    INT anchos[256];
    ABC abc[256];
    ASSERT_NE(GetCharWidth32A(hdc_, 0, 255, anchos), FALSE);
    ASSERT_NE(GetCharABCWidthsA(hdc_, 0, 255, abc), FALSE);
    // Printable ASCII only: there the 8-bit code and the wide character have the same number, so
    // both functions measure the same letter.
    for (UINT c = 32; c < 127; c++) {
        SCOPED_TRACE(static_cast<char>(c));
        // The middle part is unsigned while the outer two may be negative, hence the cast. Parts
        // of -1, 10 and 1 add up to a width of 10.
        EXPECT_EQ(abc[c].abcA + static_cast<int>(abc[c].abcB) + abc[c].abcC, anchos[c]);
        wchar_t texto[2] = {static_cast<wchar_t>(c), 0};
        EXPECT_EQ(anchos[c], ancho(texto));
    }
    EXPECT_GT(anchos['W'], anchos['i']);
    // A sub-range lands at the start of the buffer.
    INT parte[3] = {-1, -1, -1};
    ASSERT_NE(GetCharWidth32A(hdc_, 'a', 'c', parte), FALSE);
    EXPECT_EQ(parte[0], anchos['a']);
    EXPECT_EQ(parte[2], anchos['c']);
}

TEST_F(Fuentes, TheFaceNameGivesItsSizeFirst)
{
    selecciona(logfont(-20));
    // The size includes the terminator, so a face of five letters gives 6 and strlen must then
    // find 5.
    int n = GetTextFaceA(hdc_, 0, NULL);
    ASSERT_GT(n, 1);
    std::vector<char> cara(static_cast<size_t>(n) + 8, 'x');
    EXPECT_GT(GetTextFaceA(hdc_, n, cara.data()), 0);
    EXPECT_EQ(std::strlen(cara.data()), static_cast<size_t>(n - 1));
    // A short buffer gets the start of the face, closed.
    char corta[3] = {'x', 'x', 'x'};
    EXPECT_GT(GetTextFaceA(hdc_, 3, corta), 0);
    EXPECT_EQ(corta[2], '\0');
    EXPECT_EQ(std::string(corta), std::string(cara.data(), 2));
}

TEST_F(Fuentes, OutlineMetricsGiveTheirSizeAndAFontBox)
{
    selecciona(logfont(-100));
    // The size is asked for first because the names are stored after the structure, and their
    // length varies with the font.
    UINT n = GetOutlineTextMetricsW(hdc_, 0, NULL);
    ASSERT_GE(n, sizeof(OUTLINETEXTMETRICW));
    std::vector<unsigned char> bloque(n);
    OUTLINETEXTMETRICW *otm = reinterpret_cast<OUTLINETEXTMETRICW *>(bloque.data());
    ASSERT_NE(GetOutlineTextMetricsW(hdc_, n, otm), 0u);
    EXPECT_EQ(otm->otmSize, n);
    TEXTMETRICW tm = metricas();
    EXPECT_EQ(otm->otmTextMetrics.tmHeight, tm.tmHeight);
    EXPECT_EQ(otm->otmTextMetrics.tmAscent, tm.tmAscent);
    EXPECT_GT(otm->otmEMSquare, 0u);
    EXPECT_GT(otm->otmrcFontBox.right, otm->otmrcFontBox.left);
    // Heights grow upwards from the baseline, so what lies below it, the bottom of the box and the
    // descent, is negative.
    EXPECT_GT(otm->otmrcFontBox.top, 0);
    EXPECT_LT(otm->otmrcFontBox.bottom, 0);
    EXPECT_GT(otm->otmAscent, 0);
    EXPECT_LT(otm->otmDescent, 0);
    // The family name lies after the structure, at the offset given.
    size_t desplazamiento = reinterpret_cast<uintptr_t>(otm->otmpFamilyName);
    ASSERT_GE(desplazamiento, sizeof(OUTLINETEXTMETRICW));
    ASSERT_LT(desplazamiento, n);
    const WCHAR *familia = reinterpret_cast<const WCHAR *>(bloque.data() + desplazamiento);
    EXPECT_GT(std::wcslen(familia), 0u);
}

// Holds copies, because the structures handed to the procedure are only good during the call.
struct Enumerado {
    std::wstring cara;
    std::wstring completo;
    DWORD tipo;
    BYTE precision;
};

int CALLBACK i_anota(const LOGFONTW *lf, const TEXTMETRICW *, DWORD tipo, LPARAM lparam)
{
    // The LOGFONTW is the first member of the larger structure the system passes, so the cast
    // reaches the full name behind it.
    const ENUMLOGFONTEXW *elf = reinterpret_cast<const ENUMLOGFONTEXW *>(lf);
    reinterpret_cast<std::vector<Enumerado> *>(lparam)->push_back(
            {lf->lfFaceName, elf->elfFullName, tipo, lf->lfOutPrecision});
    // Any value other than zero asks for the next font.
    return 1;
}

int CALLBACK i_para(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM lparam)
{
    ++*reinterpret_cast<int *>(lparam);
    return 0;
}

TEST_F(Fuentes, EnumerationListsTheFamiliesAndTheStylesOfOne)
{
    LOGFONTW lf;
    std::memset(&lf, 0, sizeof(lf));
    // With this character set and an empty face, the enumeration covers every family; with a face
    // it lists the fonts of that one family.
    lf.lfCharSet = DEFAULT_CHARSET;
    std::vector<Enumerado> familias;
    EXPECT_NE(EnumFontFamiliesExW(pantalla_, &lf, i_anota, reinterpret_cast<LPARAM>(&familias), 0), 0);
    ASSERT_FALSE(familias.empty());
    std::wstring truetype;
    for (const Enumerado &e : familias) {
        if ((e.tipo & TRUETYPE_FONTTYPE) != 0) {
            EXPECT_NE(e.precision, OUT_STRING_PRECIS);
            // Faces that begin with @ are the variants for vertical writing, so an ordinary one is
            // taken for the second part.
            if (truetype.empty() && e.cara[0] != L'@')
                truetype = e.cara;
        }
    }
    ASSERT_FALSE(truetype.empty());

    // A family by its face: each of its fonts carries that face.
    std::memset(&lf, 0, sizeof(lf));
    lf.lfCharSet = DEFAULT_CHARSET;
    std::wcsncpy(lf.lfFaceName, truetype.c_str(), LF_FACESIZE - 1);
    std::vector<Enumerado> estilos;
    EnumFontFamiliesExW(pantalla_, &lf, i_anota, reinterpret_cast<LPARAM>(&estilos), 0);
    ASSERT_FALSE(estilos.empty());
    for (const Enumerado &e : estilos) {
        EXPECT_TRUE(e.cara == truetype);
        EXPECT_FALSE(e.completo.empty());
    }

    // The procedure's zero stops the enumeration, and is the answer.
    int llamadas = 0;
    EXPECT_EQ(EnumFontFamiliesExW(pantalla_, &lf, i_para, reinterpret_cast<LPARAM>(&llamadas), 0), 0);
    EXPECT_EQ(llamadas, 1);

    // A face nobody has enumerates nothing.
    std::wcsncpy(lf.lfFaceName, L"Vestrol No Such Face", LF_FACESIZE - 1);
    llamadas = 0;
    EnumFontFamiliesExW(pantalla_, &lf, i_para, reinterpret_cast<LPARAM>(&llamadas), 0);
    EXPECT_EQ(llamadas, 0);
}

TEST_F(Fuentes, TheFontFileIsTheWholeTrueTypeFile)
{
    selecciona(logfont(-20));
    // Table 0 from offset 0 means the whole file, and without a buffer the call answers its size.
    // Failure is GDI_ERROR, a very large number, so it must be ruled out before the size is used.
    DWORD n = GetFontData(hdc_, 0, 0, NULL, 0);
    ASSERT_NE(n, GDI_ERROR);
    ASSERT_GT(n, 12u);
    std::vector<unsigned char> datos(n);
    ASSERT_EQ(GetFontData(hdc_, 0, 0, datos.data(), n), n);
    std::string firma(reinterpret_cast<const char *>(datos.data()), 4);
    // The length is given because this signature contains zeros, which would otherwise cut the
    // string to nothing.
    EXPECT_TRUE(firma == std::string("\0\1\0\0", 4) || firma == "OTTO" || firma == "true" || firma == "ttcf");
    // From an offset, the rest of it.
    unsigned char cola[4] = {0, 0, 0, 0};
    // The last four bytes, read on their own, must match the end of the complete copy.
    ASSERT_EQ(GetFontData(hdc_, 0, n - 4, cola, 4), 4u);
    EXPECT_EQ(std::memcmp(cola, datos.data() + n - 4, 4), 0);
}

TEST_F(Fuentes, TheInterfaceFontHasAFace)
{
    NONCLIENTMETRICSW m;
    std::memset(&m, 0, sizeof(m));
    // The call reads this size to know which form of the structure it is filling, so it must be
    // set beforehand.
    m.cbSize = sizeof(m);
    ASSERT_NE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(m), &m, 0), FALSE);
    EXPECT_GT(std::wcslen(m.lfMessageFont.lfFaceName), 0u);
    // Only zero is ruled out, as the height may be negative when it means the character height.
    EXPECT_NE(m.lfMessageFont.lfHeight, 0);

    HGDIOBJ gui = GetStockObject(DEFAULT_GUI_FONT);
    ASSERT_NE(gui, nullptr);
    LOGFONTW lf;
    ASSERT_EQ(GetObjectW(gui, sizeof(lf), &lf), static_cast<int>(sizeof(lf)));
    EXPECT_GT(std::wcslen(lf.lfFaceName), 0u);
    // Stock objects survive a delete.
    DeleteObject(gui);
    EXPECT_EQ(GetObjectW(gui, sizeof(lf), &lf), static_cast<int>(sizeof(lf)));
}

} // namespace
