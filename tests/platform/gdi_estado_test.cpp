// State kept by the Win32 graphics calls: the object table and its
// GetObject size protocol, selection, saved states, mapping and device
// capabilities.
#include "gdi_comun.h"

#include <cstddef>
#include <cstring>

namespace {

using vstgdi::Lienzo;
using vstgdi::Objeto;

// Pins down what GDI remembers rather than what it draws: how GetObject reports pens, brushes and
// bitmaps, which object a context holds, what SaveDC keeps, how coordinates map and what a context
// says of the screen. The tests share no state; each makes its own memory context, usually a
// Lienzo, changes it through the API and reads the result back through a getter. Objeto deletes
// handles at scope end, and locals die in reverse order, so a pen or brush declared after its
// Lienzo is deleted while that context still exists. Tests that select one therefore put a stock
// object back or restore the saved state first.
class GdiEstado : public VstTestBase {};

// Room for the fixed part of an extended pen and n dash entries.
int tamanyo_pluma_ext(size_t n)
{
    // EXTLOGPEN declares its dash array with one entry, so sizeof would count a dash that a solid
    // pen lacks. Measuring from the array's offset gives the exact size: 8 dashes add 8 * 4 = 32
    // bytes to the size for none.
    return static_cast<int>(offsetof(EXTLOGPEN, elpStyleEntry) + n * sizeof(DWORD));
}

// A null buffer asks for the size, a buffer that is too small gets 0, and a sufficient one gets
// the size written, whatever its own length.
TEST_F(GdiEstado, PlainPenDescribesItselfAsALogPen)
{
    Objeto<HPEN> p(CreatePen(PS_DOT, 1, RGB(1, 2, 3)));
    ASSERT_NE(nullptr, p.get());
    EXPECT_EQ(static_cast<DWORD>(OBJ_PEN), GetObjectType(p.get()));
    EXPECT_EQ(static_cast<int>(sizeof(LOGPEN)), GetObject(p.get(), 0, NULL));
    LOGPEN lp = {};
    // One byte short is enough for a refusal: a pen is copied whole or not at all, unlike a brush.
    EXPECT_EQ(0, GetObject(p.get(), sizeof(LOGPEN) - 1, &lp));
    EXPECT_EQ(static_cast<int>(sizeof(LOGPEN)), GetObject(p.get(), sizeof(LOGPEN), &lp));
    EXPECT_EQ(static_cast<UINT>(PS_DOT), lp.lopnStyle);
    EXPECT_EQ(1, lp.lopnWidth.x);
    EXPECT_EQ(RGB(1, 2, 3), lp.lopnColor);
    // A larger buffer still gets the plain description.
    EXTLOGPEN elp;
    EXPECT_EQ(static_cast<int>(sizeof(LOGPEN)), GetObject(p.get(), sizeof elp, &elp));
}

// Equal handles prove that no new object was made, which is why nothing here is wrapped in Objeto
// or deleted.
TEST_F(GdiEstado, NullPenIsTheStockOne)
{
    EXPECT_EQ(GetStockObject(NULL_PEN), static_cast<HGDIOBJ>(CreatePen(PS_NULL, 1, 0)));
    LOGBRUSH lb = { BS_SOLID, 0, 0 };
    // The null style wins over the geometric type, the width of 3 and the solid brush.
    EXPECT_EQ(GetStockObject(NULL_PEN), static_cast<HGDIOBJ>(ExtCreatePen(PS_GEOMETRIC | PS_NULL, 3, &lb, 0, NULL)));
    LOGBRUSH nulo = { BS_NULL, 0, 0 };
    // Here the pen style is solid and the brush is null; a geometric pen paints with its brush, so
    // this also collapses to the stock pen.
    EXPECT_EQ(GetStockObject(NULL_PEN), static_cast<HGDIOBJ>(ExtCreatePen(PS_GEOMETRIC | PS_SOLID, 3, &nulo, 0, NULL)));
}

// An extended pen has a variable size, so a caller has to ask for the size first and then read.
// The solid pen covers the fixed part, the user-style pen the dashes behind it.
TEST_F(GdiEstado, ExtendedPenSizeGrowsWithItsDashes)
{
    LOGBRUSH lb = { BS_SOLID, RGB(9, 8, 7), 0 };
    DWORD estilo = PS_GEOMETRIC | PS_JOIN_MITER | PS_ENDCAP_FLAT;
    Objeto<HPEN> solida(ExtCreatePen(estilo | PS_SOLID, 3, &lb, 0, NULL));
    ASSERT_NE(nullptr, solida.get());
    EXPECT_EQ(static_cast<DWORD>(OBJ_EXTPEN), GetObjectType(solida.get()));
    EXPECT_EQ(tamanyo_pluma_ext(0), GetObject(solida.get(), 0, NULL));
    EXTLOGPEN elp = {};
    // A LOGPEN is shorter than the fixed part of EXTLOGPEN, and an extended pen does not fall back
    // to the plain description, so the answer is 0.
    EXPECT_EQ(0, GetObject(solida.get(), sizeof(LOGPEN), &elp));
    // The buffer has room for one dash, yet the answer is the size of the description without
    // dashes, not the size of the buffer.
    EXPECT_EQ(tamanyo_pluma_ext(0), GetObject(solida.get(), sizeof elp, &elp));
    EXPECT_EQ(estilo | PS_SOLID, elp.elpPenStyle);
    EXPECT_EQ(3u, elp.elpWidth);
    EXPECT_EQ(static_cast<UINT>(BS_SOLID), elp.elpBrushStyle);
    EXPECT_EQ(RGB(9, 8, 7), elp.elpColor);
    EXPECT_EQ(0u, elp.elpNumEntries);

    // With more dashes than the buffer holds the read fails; the full size
    // is then asked and the whole description read.
    const DWORD trazos[] = { 12, 6, 3, 6, 3, 6, 3, 6 };
    Objeto<HPEN> usuario(ExtCreatePen(estilo | PS_USERSTYLE, 2, &lb, 8, trazos));
    ASSERT_NE(nullptr, usuario.get());
    EXPECT_EQ(0, GetObject(usuario.get(), sizeof elp, &elp));
    int tamanyo = GetObject(usuario.get(), 0, NULL);
    EXPECT_EQ(tamanyo_pluma_ext(8), tamanyo);
    std::vector<unsigned char> buffer(static_cast<size_t>(tamanyo));
    EXPECT_EQ(tamanyo, GetObject(usuario.get(), tamanyo, buffer.data()));
    EXTLOGPEN leida;
    // The bytes are copied out in two steps because EXTLOGPEN has room for a single dash: first
    // the fixed part, then the 8 entries into their own array. Copying the whole buffer into the
    // structure would overrun it.
    std::memcpy(&leida, buffer.data(), offsetof(EXTLOGPEN, elpStyleEntry));
    EXPECT_EQ(8u, leida.elpNumEntries);
    DWORD entradas[8];
    std::memcpy(entradas, buffer.data() + offsetof(EXTLOGPEN, elpStyleEntry), sizeof entradas);
    EXPECT_EQ(0, std::memcmp(trazos, entradas, sizeof entradas));
}

// Each row gives the arguments of one call and whether a pen must come out. Most refusals sit
// beside an accepted neighbour, such as cosmetic width 1 against 2, or 16 dashes against 17, so
// that the limit itself is tested.
TEST_F(GdiEstado, ExtCreatePenRefusesWhatGdiRefuses)
{
    LOGBRUSH solida = { BS_SOLID, 0, 0 };
    LOGBRUSH rayada = { BS_HATCHED, 0, 0 };
    const DWORD dos[] = { 2, 8 };
    DWORD diecisiete[17];
    // The same array serves the rows with 16 and 17 dashes; only the count passed differs, so the
    // refusal can come from nothing but the count.
    for (DWORD &t : diecisiete)
        t = 3;
    struct caso_t {
        const char *nombre;
        DWORD estilo, ancho;
        const LOGBRUSH *brocha;
        DWORD num;
        const DWORD *trazos;
        bool crea;
    } casos[] = {
        { "cosmetic of width 1", PS_COSMETIC | PS_DOT, 1, &solida, 0, NULL, true },
        { "cosmetic of width 2", PS_COSMETIC | PS_SOLID, 2, &solida, 0, NULL, false },
        { "cosmetic with a hatched brush", PS_COSMETIC | PS_SOLID, 1, &rayada, 0, NULL, false },
        { "dashes without the user style", PS_GEOMETRIC | PS_DASH, 1, &solida, 2, dos, false },
        { "user style without dashes", PS_GEOMETRIC | PS_USERSTYLE, 1, &solida, 0, NULL, false },
        { "user style with 2 dashes", PS_GEOMETRIC | PS_USERSTYLE, 1, &solida, 2, dos, true },
        { "user style with 16 dashes", PS_GEOMETRIC | PS_USERSTYLE, 1, &solida, 16, diecisiete, true },
        { "user style with 17 dashes", PS_GEOMETRIC | PS_USERSTYLE, 1, &solida, 17, diecisiete, false },
        { "geometric inside frame", PS_GEOMETRIC | PS_INSIDEFRAME, 4, &solida, 0, NULL, true },
        { "geometric alternate", PS_GEOMETRIC | PS_ALTERNATE, 1, &solida, 0, NULL, false },
        { "unknown style", PS_GEOMETRIC | 9, 1, &solida, 0, NULL, false },
    };
    for (const caso_t &c : casos)
    {
        HPEN p = ExtCreatePen(c.estilo, c.ancho, c.brocha, c.num, c.trazos);
        // The expectation does not stop the loop, so one run reports every row that fails, each by
        // its name.
        EXPECT_EQ(c.crea, p != NULL) << c.nombre;
        if (p != NULL)
            DeleteObject(p);
    }
}

// A brush differs from a pen here: a short buffer receives the leading bytes that fit, and the
// answer is the number of bytes copied.
TEST_F(GdiEstado, BrushesCopyAsMuchAsFits)
{
    Objeto<HBRUSH> b(CreateSolidBrush(RGB(4, 5, 6)));
    EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), GetObjectType(b.get()));
    EXPECT_EQ(static_cast<int>(sizeof(LOGBRUSH)), GetObject(b.get(), 0, NULL));
    LOGBRUSH lb = {};
    EXPECT_EQ(static_cast<int>(sizeof(LOGBRUSH)), GetObject(b.get(), sizeof lb, &lb));
    EXPECT_EQ(static_cast<UINT>(BS_SOLID), lb.lbStyle);
    EXPECT_EQ(RGB(4, 5, 6), lb.lbColor);
    // The 77 is there to be overwritten: BS_SOLID is 0, so a structure cleared beforehand could
    // not show that the style was written. The colour starts at 0 and the brush's is not 0, so a
    // colour still at 0 shows that the copy stopped after 4 bytes.
    LOGBRUSH parcial = { 77, 0, 0 };
    EXPECT_EQ(4, GetObject(b.get(), 4, &parcial));
    EXPECT_EQ(static_cast<UINT>(BS_SOLID), parcial.lbStyle);
    EXPECT_EQ(0u, parcial.lbColor);
}

// Stock objects belong to the system: deleting one reports success and leaves it usable. Code that
// deletes whatever SelectObject returned relies on this.
TEST_F(GdiEstado, StockObjectsHaveTheirColoursAndSurviveDeletion)
{
    struct caso_t {
        int indice;
        UINT estilo;
        COLORREF color;
    } brochas[] = {
        { WHITE_BRUSH, BS_SOLID, RGB(255, 255, 255) }, { LTGRAY_BRUSH, BS_SOLID, RGB(192, 192, 192) },
        { GRAY_BRUSH, BS_SOLID, RGB(128, 128, 128) },  { DKGRAY_BRUSH, BS_SOLID, RGB(64, 64, 64) },
        { BLACK_BRUSH, BS_SOLID, RGB(0, 0, 0) },       { NULL_BRUSH, BS_NULL, 0 },
    };
    for (const caso_t &c : brochas)
    {
        HGDIOBJ h = GetStockObject(c.indice);
        EXPECT_EQ(h, GetStockObject(c.indice));
        LOGBRUSH lb = {};
        ASSERT_EQ(static_cast<int>(sizeof lb), GetObject(h, sizeof lb, &lb)) << c.indice;
        EXPECT_EQ(c.estilo, lb.lbStyle) << c.indice;
        // The colour of the null brush carries no meaning, so only solid brushes have theirs
        // compared.
        if (c.estilo == BS_SOLID)
        {
            EXPECT_EQ(c.color, lb.lbColor) << c.indice;
        }
        EXPECT_TRUE(DeleteObject(h));
        // The type is asked after the deletion; a handle that had really died would answer 0, as
        // the deleted pen does in DeletingASelectedPenWaitsForItsRelease.
        EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), GetObjectType(h));
    }
    struct pluma_t {
        int indice;
        UINT estilo;
        COLORREF color;
    } plumas[] = { { WHITE_PEN, PS_SOLID, RGB(255, 255, 255) }, { BLACK_PEN, PS_SOLID, 0 }, { NULL_PEN, PS_NULL, 0 } };
    for (const pluma_t &c : plumas)
    {
        LOGPEN lp = {};
        HGDIOBJ h = GetStockObject(c.indice);
        ASSERT_EQ(static_cast<int>(sizeof lp), GetObject(h, sizeof lp, &lp)) << c.indice;
        EXPECT_EQ(c.estilo, lp.lopnStyle);
        EXPECT_EQ(c.color, lp.lopnColor);
        EXPECT_EQ(static_cast<DWORD>(OBJ_PEN), GetObjectType(h));
    }
}

// These defaults are what the other tests start from, for instance when they expect BLACK_PEN or
// R2_COPYPEN as the previous value.
TEST_F(GdiEstado, MemoryContextStartsWithTheDefaultObjects)
{
    HDC dc = CreateCompatibleDC(NULL);
    ASSERT_NE(nullptr, dc);
    EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), GetObjectType(dc));
    EXPECT_EQ(GetStockObject(BLACK_PEN), GetCurrentObject(dc, OBJ_PEN));
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), GetCurrentObject(dc, OBJ_BRUSH));
    BITMAP bm = {};
    // A new memory context holds a placeholder bitmap of 1 x 1 pixel and 1 bit, so nothing useful
    // can be drawn until another is selected, as the constructor of Lienzo does.
    ASSERT_EQ(static_cast<int>(sizeof bm), GetObject(GetCurrentObject(dc, OBJ_BITMAP), sizeof bm, &bm));
    EXPECT_EQ(1, bm.bmWidth);
    EXPECT_EQ(1, bm.bmHeight);
    EXPECT_EQ(1, bm.bmBitsPixel);
    EXPECT_EQ(R2_COPYPEN, GetROP2(dc));
    EXPECT_EQ(OPAQUE, GetBkMode(dc));
    EXPECT_EQ(RGB(255, 255, 255), GetBkColor(dc));
    EXPECT_EQ(RGB(0, 0, 0), GetTextColor(dc));
    EXPECT_EQ(MM_TEXT, GetMapMode(dc));
    FLOAT limite = 0;
    EXPECT_TRUE(GetMiterLimit(dc, &limite));
    EXPECT_EQ(10.0f, limite);
    EXPECT_TRUE(DeleteDC(dc));
}

// The kind of the object passed decides which slot changes, so selecting a brush returns the old
// brush and leaves the pen and the bitmap alone.
TEST_F(GdiEstado, SelectObjectAnswersThePreviousObjectOfTheSameKind)
{
    Lienzo l(2, 2);
    Objeto<HPEN> p(CreatePen(PS_SOLID, 1, RGB(1, 1, 1)));
    Objeto<HBRUSH> b(CreateSolidBrush(RGB(2, 2, 2)));
    EXPECT_EQ(GetStockObject(BLACK_PEN), SelectObject(l.dc(), p.get()));
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), SelectObject(l.dc(), b.get()));
    EXPECT_EQ(static_cast<HGDIOBJ>(p.get()), GetCurrentObject(l.dc(), OBJ_PEN));
    // These two selections check the answer and also release both objects, which are deleted
    // before the context at the end of the scope.
    EXPECT_EQ(static_cast<HGDIOBJ>(b.get()), SelectObject(l.dc(), GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(static_cast<HGDIOBJ>(p.get()), SelectObject(l.dc(), GetStockObject(BLACK_PEN)));
    EXPECT_EQ(static_cast<HGDIOBJ>(l.bitmap()), GetCurrentObject(l.dc(), OBJ_BITMAP));
}

TEST_F(GdiEstado, ABitmapLivesInOneMemoryContextAtATime)
{
    Lienzo l(3, 3);
    HDC otro = CreateCompatibleDC(NULL);
    // The Lienzo already holds this bitmap in its own context, so the second context refuses it
    // with a null answer and keeps its own.
    EXPECT_EQ(nullptr, SelectObject(otro, l.bitmap()));
    HBITMAP bm = CreateCompatibleBitmap(l.dc(), 3, 3);
    HGDIOBJ anterior = SelectObject(otro, bm);
    EXPECT_NE(nullptr, anterior);
    EXPECT_EQ(static_cast<HGDIOBJ>(bm), GetCurrentObject(otro, OBJ_BITMAP));
    // The default bitmap goes back before the deletion, since a bitmap cannot be deleted while a
    // context holds it.
    SelectObject(otro, anterior);
    DeleteObject(bm);
    DeleteDC(otro);
}

// The pen is a bare handle because its deletion is the thing tested. DeleteObject succeeds at
// once, but the pen lives until the context lets go of it.
TEST_F(GdiEstado, DeletingASelectedPenWaitsForItsRelease)
{
    Lienzo l(4, 1);
    HPEN p = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(l.dc(), p);
    EXPECT_TRUE(DeleteObject(p));
    // Still drawing with it while selected.
    MoveToEx(l.dc(), 0, 0, NULL);
    // The end point is left out, so this line paints pixels 0 and 1 and the check below reads the
    // second.
    LineTo(l.dc(), 2, 0);
    EXPECT_EQ(RGB(255, 0, 0), GetPixel(l.dc(), 1, 0));
    SelectObject(l.dc(), GetStockObject(BLACK_PEN));
    // Selecting the stock pen was the release; the handle now names nothing and its type is 0.
    EXPECT_EQ(0u, GetObjectType(p));
}

TEST_F(GdiEstado, DibSectionDescribesItsBits)
{
    Lienzo l(5, 3);
    BITMAP bm = {};
    EXPECT_EQ(static_cast<int>(sizeof(BITMAP)), GetObject(l.bitmap(), 0, NULL));
    ASSERT_EQ(static_cast<int>(sizeof bm), GetObject(l.bitmap(), sizeof bm, &bm));
    EXPECT_EQ(5, bm.bmWidth);
    EXPECT_EQ(3, bm.bmHeight);
    // The stride is 5 pixels * 4 bytes = 20. The height above is reported as 3 although Lienzo
    // asked for a top-down section with a height of -3.
    EXPECT_EQ(20, bm.bmWidthBytes);
    EXPECT_EQ(32, bm.bmBitsPixel);
    EXPECT_NE(nullptr, bm.bmBits);
    DIBSECTION ds = {};
    // The size of the buffer picks the answer: the size of a BITMAP gives the short description,
    // that of a DIBSECTION the one with the header too. Both must point at the same bits.
    ASSERT_EQ(static_cast<int>(sizeof ds), GetObject(l.bitmap(), sizeof ds, &ds));
    EXPECT_EQ(5, ds.dsBmih.biWidth);
    EXPECT_EQ(32, ds.dsBmih.biBitCount);
    EXPECT_EQ(bm.bmBits, ds.dsBm.bmBits);

    // A bitmap compatible with a 32-bit context has 32 bits a pixel.
    HBITMAP ddb = CreateCompatibleBitmap(l.dc(), 5, 3);
    ASSERT_EQ(static_cast<int>(sizeof bm), GetObject(ddb, sizeof bm, &bm));
    EXPECT_EQ(5, bm.bmWidth);
    EXPECT_EQ(32, bm.bmBitsPixel);
    EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), GetObjectType(ddb));
    DeleteObject(ddb);
}

// One zero dimension is enough for the 1 x 1 placeholder. The reference context is 32-bit, so the
// single bit per pixel cannot come from it. A negative width fails instead.
TEST_F(GdiEstado, AnEmptyCompatibleBitmapIsOneMonochromePixel)
{
    Lienzo l(5, 3);
    for (auto [cx, cy] : {std::pair{0, 0}, std::pair{0, 7}, std::pair{7, 0}}) {
        HBITMAP ddb = CreateCompatibleBitmap(l.dc(), cx, cy);
        ASSERT_NE(nullptr, ddb) << cx << " x " << cy;
        BITMAP bm = {};
        ASSERT_EQ(static_cast<int>(sizeof bm), GetObject(ddb, sizeof bm, &bm));
        EXPECT_EQ(1, bm.bmWidth);
        EXPECT_EQ(1, bm.bmHeight);
        EXPECT_EQ(1, bm.bmBitsPixel);
        DeleteObject(ddb);
    }
    EXPECT_EQ(nullptr, CreateCompatibleBitmap(l.dc(), -1, 3));
}

// Level 1 holds the defaults; level 2 the red pen, XOR, the clip and the mapping mode over a white
// background; level 3 adds the background colour. A positive argument names a level, a negative
// one counts back from the top.
TEST_F(GdiEstado, SaveDcLevelsRestoreRelativeAndAbsolute)
{
    Lienzo l(10, 10);
    Objeto<HPEN> roja(CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    EXPECT_EQ(1, SaveDC(l.dc()));
    SelectObject(l.dc(), roja.get());
    SetROP2(l.dc(), R2_XORPEN);
    IntersectClipRect(l.dc(), 0, 0, 5, 5);
    SetMapMode(l.dc(), MM_ANISOTROPIC);
    EXPECT_EQ(2, SaveDC(l.dc()));
    SetBkColor(l.dc(), RGB(1, 2, 3));
    EXPECT_EQ(3, SaveDC(l.dc()));

    // Only levels 1 to 3 exist, and 0 names none. A refused restore must leave the stack intact,
    // because the next calls count on all three levels.
    EXPECT_FALSE(RestoreDC(l.dc(), 4));
    EXPECT_FALSE(RestoreDC(l.dc(), 0));
    EXPECT_TRUE(RestoreDC(l.dc(), -1));
    EXPECT_EQ(RGB(1, 2, 3), GetBkColor(l.dc()));
    // Level 3 was popped just before, and its colour was the current one already. Going to level 2
    // brings back white while XOR stays, since XOR was set before that save.
    EXPECT_TRUE(RestoreDC(l.dc(), 2));
    EXPECT_EQ(RGB(255, 255, 255), GetBkColor(l.dc()));
    EXPECT_EQ(R2_XORPEN, GetROP2(l.dc()));
    // Restoring a level also removes it, so 2 no longer exists. Level 1 remains for the relative
    // restore that follows, after which the stack is empty.
    EXPECT_FALSE(RestoreDC(l.dc(), 2));
    EXPECT_TRUE(RestoreDC(l.dc(), -1));
    EXPECT_FALSE(RestoreDC(l.dc(), -1));

    EXPECT_EQ(GetStockObject(BLACK_PEN), GetCurrentObject(l.dc(), OBJ_PEN));
    EXPECT_EQ(R2_COPYPEN, GetROP2(l.dc()));
    EXPECT_EQ(MM_TEXT, GetMapMode(l.dc()));
    RECT caja;
    GetClipBox(l.dc(), &caja);
    EXPECT_EQ(10, caja.right);
    EXPECT_EQ(10, caja.bottom);
}

// The limit set after SaveDC survives RestoreDC, so code that changes it has to put back the value
// returned in the last argument itself.
TEST_F(GdiEstado, MiterLimitIsNotPartOfTheSavedState)
{
    Lienzo l(2, 2);
    FLOAT anterior = 0;
    SaveDC(l.dc());
    EXPECT_TRUE(SetMiterLimit(l.dc(), 1.5f, &anterior));
    EXPECT_EQ(10.0f, anterior);
    RestoreDC(l.dc(), -1);
    FLOAT limite = 0;
    GetMiterLimit(l.dc(), &limite);
    EXPECT_EQ(1.5f, limite);
}

// The window fields are in logical units and the viewport fields in device units; the last two
// points are the same position before and after the conversion.
struct caso_mapa_t {
    const char *nombre;
    SIZE ext_ventana, ext_vista;
    POINT org_ventana, org_vista;
    POINT logico, dispositivo;
};

const caso_mapa_t k_mapas[] = {
    { "identity", { 1, 1 }, { 1, 1 }, { 0, 0 }, { 0, 0 }, { 7, -3 }, { 7, -3 } },
    { "double", { 1, 1 }, { 2, 2 }, { 0, 0 }, { 0, 0 }, { 7, -3 }, { 14, -6 } },
    { "origins", { 1, 1 }, { 1, 1 }, { 10, 20 }, { 100, 200 }, { 15, 25 }, { 105, 205 } },
    { "y upwards", { 100, 100 }, { 100, -100 }, { 0, 0 }, { 0, 50 }, { 10, 10 }, { 10, 40 } },
    { "tenths", { 254, 254 }, { 96, 96 }, { 0, 0 }, { 0, 0 }, { 254, 127 }, { 96, 48 } },
    { "halves round to nearest", { 4, 4 }, { 1, 1 }, { 0, 0 }, { 0, 0 }, { 6, 10 }, { 2, 3 } },
};

TEST_F(GdiEstado, AnisotropicMappingConvertsBothWays)
{
    for (const caso_mapa_t &c : k_mapas)
    {
        SCOPED_TRACE(c.nombre);
        Lienzo l(2, 2);
        // The mode has to come first: in MM_TEXT the extents set next would be ignored.
        EXPECT_EQ(MM_TEXT, SetMapMode(l.dc(), MM_ANISOTROPIC));
        EXPECT_TRUE(SetWindowExtEx(l.dc(), c.ext_ventana.cx, c.ext_ventana.cy, NULL));
        EXPECT_TRUE(SetViewportExtEx(l.dc(), c.ext_vista.cx, c.ext_vista.cy, NULL));
        EXPECT_TRUE(SetWindowOrgEx(l.dc(), c.org_ventana.x, c.org_ventana.y, NULL));
        EXPECT_TRUE(SetViewportOrgEx(l.dc(), c.org_vista.x, c.org_vista.y, NULL));
        POINT p = c.logico;
        EXPECT_TRUE(LPtoDP(l.dc(), &p, 1));
        EXPECT_EQ(c.dispositivo.x, p.x);
        EXPECT_EQ(c.dispositivo.y, p.y);
        SIZE e;
        GetViewportExtEx(l.dc(), &e);
        EXPECT_EQ(c.ext_vista.cx, e.cx);
        GetWindowExtEx(l.dc(), &e);
        EXPECT_EQ(c.ext_ventana.cy, e.cy);
    }
    // Back from device units.
    Lienzo l(2, 2);
    SetMapMode(l.dc(), MM_ANISOTROPIC);
    SetWindowExtEx(l.dc(), 254, 254, NULL);
    SetViewportExtEx(l.dc(), 96, -96, NULL);
    // The inverse with a flipped axis: 96 * 254 / 96 = 254 and -48 * 254 / -96 = 127.
    POINT p = { 96, -48 };
    EXPECT_TRUE(DPtoLP(l.dc(), &p, 1));
    EXPECT_EQ(254, p.x);
    EXPECT_EQ(127, p.y);
}

TEST_F(GdiEstado, ExtentsAreIgnoredOutsideTheScalableModes)
{
    Lienzo l(2, 2);
    // In MM_TEXT both calls report success and change nothing, so the point stays at 5 instead of
    // becoming 15. Success here does not mean that the extent was taken.
    EXPECT_TRUE(SetWindowExtEx(l.dc(), 10, 10, NULL));
    EXPECT_TRUE(SetViewportExtEx(l.dc(), 30, 30, NULL));
    POINT p = { 5, 5 };
    LPtoDP(l.dc(), &p, 1);
    EXPECT_EQ(5, p.x);
    SetMapMode(l.dc(), MM_ANISOTROPIC);
    // An extent of 0 would be a divisor of 0 in the mapping, so a scalable mode refuses it.
    EXPECT_FALSE(SetWindowExtEx(l.dc(), 0, 10, NULL));
}

TEST_F(GdiEstado, MetricModesTurnTheYAxisUp)
{
    const int modos[] = { MM_LOMETRIC, MM_HIMETRIC, MM_LOENGLISH, MM_HIENGLISH, MM_TWIPS };
    for (int modo : modos)
    {
        SCOPED_TRACE(modo);
        Lienzo l(2, 2);
        SetMapMode(l.dc(), modo);
        EXPECT_EQ(modo, GetMapMode(l.dc()));
        // The second point has a negative y, below the origin when the axis points up, so both of
        // its device coordinates must be positive.
        POINT p[2] = { { 0, 0 }, { 1000, -1000 } };
        LPtoDP(l.dc(), p, 2);
        EXPECT_EQ(0, p[0].x);
        EXPECT_GT(p[1].x, 0);
        EXPECT_GT(p[1].y, 0);
        // Tenths of a millimetre: 1000 units are 10 cm, near 378 pixels at 96 dpi.
        if (modo == MM_LOMETRIC)
        {
            int ppp = GetDeviceCaps(l.dc(), LOGPIXELSX);
            // At 96 dpi this is 96 * 100 / 25.4 = 378, give or take 10%. The margin is needed
            // because metric modes use the size the screen reports in millimetres, which need not
            // agree with its nominal dpi.
            EXPECT_NEAR(ppp * 100 / 25.4, p[1].x, ppp * 100 / 25.4 * 0.1);
        }
        POINT d = { 50, 60 };
        DPtoLP(l.dc(), &d, 1);
        EXPECT_LT(d.y, 0);
    }
}

TEST_F(GdiEstado, IsotropicModeKeepsUnitsSquare)
{
    Lienzo l(2, 2);
    SetMapMode(l.dc(), MM_ISOTROPIC);
    // In isotropic mode the window extent goes first, because setting the viewport extent is what
    // adjusts the scale. The request is 4 pixels a unit across and 2 down, and the smaller wins,
    // leaving 200 x 200.
    SetWindowExtEx(l.dc(), 100, 100, NULL);
    SetViewportExtEx(l.dc(), 400, 200, NULL);
    SIZE e;
    GetViewportExtEx(l.dc(), &e);
    EXPECT_EQ(200, e.cy);
    // The wider axis shrinks to the same scale as the narrower one, within
    // the screen's pixel aspect.
    EXPECT_NEAR(200, e.cx, 4);
}

TEST_F(GdiEstado, ContextsReportTheScreen)
{
    HDC pantalla = GetDC(NULL);
    ASSERT_NE(nullptr, pantalla);
    Lienzo l(3, 3);
    const int indices[] = { HORZRES, VERTRES, LOGPIXELSX, LOGPIXELSY, HORZSIZE, VERTSIZE };
    // A memory context made from NULL is compatible with the screen and answers with the screen's
    // measures, not with those of its 3 x 3 bitmap.
    for (int i : indices)
        EXPECT_EQ(GetDeviceCaps(pantalla, i), GetDeviceCaps(l.dc(), i)) << i;
    EXPECT_EQ(96, GetDeviceCaps(pantalla, LOGPIXELSX));
    EXPECT_EQ(96, GetDeviceCaps(pantalla, LOGPIXELSY));
    EXPECT_GT(GetDeviceCaps(pantalla, HORZRES), 0);
    EXPECT_EQ(DT_RASDISPLAY, GetDeviceCaps(pantalla, TECHNOLOGY));
    // The screen context belongs to the desktop window, as large as the screen.
    HWND escritorio = WindowFromDC(pantalla);
    ASSERT_NE(nullptr, escritorio);
    RECT r;
    EXPECT_TRUE(GetClientRect(escritorio, &r));
    EXPECT_EQ(GetDeviceCaps(pantalla, HORZRES), r.right - r.left);
    EXPECT_EQ(GetDeviceCaps(pantalla, VERTRES), r.bottom - r.top);
    EXPECT_EQ(1, ReleaseDC(NULL, pantalla));
    // A memory context belongs to no window.
    EXPECT_EQ(nullptr, WindowFromDC(l.dc()));
}

} // namespace
