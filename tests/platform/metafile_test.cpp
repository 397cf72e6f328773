// Enhanced metafiles: what a recording keeps in its header (bounds, frame,
// description), what it plays back, and how bytes from outside are read.
#include "gdi_comun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using vstgdi::Lienzo;
using vstgdi::Objeto;

// Records drawings into enhanced metafiles, checks their headers and records, and plays them back
// to compare the changed pixels with those of the same drawing made directly. graba turns a
// drawing function into a picture, cabecera and bytes read it, reproduce and directo give the two
// sets of pixels. Other tests take the bytes of a sound picture, change fields at fixed offsets
// and hand them to SetEnhMetaFileBits, to see which damage is refused and which is only skipped.
// Each picture handle must be deleted by the code that obtained it.
const wchar_t k_DESCRIPCION[] = L"UBIX\0\0";

// The helpers are static and share no state. Those that return a value check with EXPECT, because
// gtest's ASSERT macros return without a value and compile only in functions returning void.
class GdiMetafile : public VstTestBase {
protected:
    // A picture of what dibuja records.
    static HENHMETAFILE graba(const std::function<void(HDC)> &dibuja)
    {
        // The null arguments mean the display as reference device, a picture kept in memory, and a
        // frame worked out from the bounds of what is drawn.
        HDC hdc = CreateEnhMetaFileW(NULL, NULL, NULL, k_DESCRIPCION);
        EXPECT_NE(hdc, nullptr);
        if (hdc == NULL)
            return NULL;
        // dibuja must leave none of its own objects selected if it deletes them, and must not
        // close the context: that is done next.
        dibuja(hdc);
        // Closing ends the recording context and gives the picture, which the caller must delete.
        return CloseEnhMetaFile(hdc);
    }

    static ENHMETAHEADER cabecera(HENHMETAFILE h)
    {
        // Zeroed first, so a failed read gives a header of zeros and not stray values.
        ENHMETAHEADER c = {};
        EXPECT_GT(GetEnhMetaFileHeader(h, sizeof c, &c), 0u);
        return c;
    }

    static std::vector<BYTE> bytes(HENHMETAFILE h)
    {
        // With no buffer the call only tells the size needed; the second call fills a buffer of
        // just that size.
        std::vector<BYTE> b(GetEnhMetaFileBits(h, 0, NULL));
        EXPECT_EQ(GetEnhMetaFileBits(h, static_cast<UINT>(b.size()), b.data()), b.size());
        return b;
    }

    // Plays the picture 1:1 (its frame onto its bounds) on a white canvas.
    static std::set<std::pair<LONG, LONG>> reproduce(HENHMETAFILE h, LONG ancho, LONG alto)
    {
        Lienzo lienzo(ancho, alto);
        ENHMETAHEADER c = cabecera(h);
        // The bounds are inclusive and go in as they are, with no 1 added. The frame is measured
        // between the same edges, so bounds 10 to 49 give a frame and a target both 39 pixels
        // wide, a scale of exactly 1. A target of 40 would stretch the picture.
        RECT r = { c.rclBounds.left, c.rclBounds.top, c.rclBounds.right, c.rclBounds.bottom };
        EXPECT_TRUE(PlayEnhMetaFile(lienzo.dc(), h, &r));
        return lienzo.distintos();
    }

    // Plays a picture given as bytes onto the bounds of a header.
    static std::set<std::pair<LONG, LONG>> reproduce_bytes(const std::vector<BYTE> &b, const ENHMETAHEADER &c)
    {
        HENHMETAFILE h = SetEnhMetaFileBits(static_cast<UINT>(b.size()), b.data());
        EXPECT_NE(h, nullptr);
        if (h == NULL)
            return {};
        // The canvas is fixed at 40 x 30, so a set from directo can be compared with this one only
        // if it was made at that size.
        Lienzo lienzo(40, 30);
        RECT r = { c.rclBounds.left, c.rclBounds.top, c.rclBounds.right, c.rclBounds.bottom };
        EXPECT_TRUE(PlayEnhMetaFile(lienzo.dc(), h, &r));
        DeleteEnhMetaFile(h);
        return lienzo.distintos();
    }

    // The reference for playback: the same function draws straight on a canvas. The result holds
    // positions only, so comparing two sets says nothing about colours.
    static std::set<std::pair<LONG, LONG>> directo(const std::function<void(HDC)> &dibuja, LONG ancho, LONG alto)
    {
        Lienzo lienzo(ancho, alto);
        dibuja(lienzo.dc());
        return lienzo.distintos();
    }
};

// limites are the bounds expected in the header, with right and bottom inclusive. Right less than
// left means that nothing was drawn.
struct CasoDibujo {
    const char *nombre;
    std::function<void(HDC)> dibuja;
    RECTL limites;
};

// FillRect leaves out the right and bottom edges: { 2, 3, 12, 8 } paints columns 2 to 11 and rows
// 3 to 7.
void negro(HDC hdc, const RECT &r)
{
    Objeto<HBRUSH> b(CreateSolidBrush(RGB(0, 0, 0)));
    FillRect(hdc, &r, b.get());
}

// One table feeds both the header test and the playback test. Rectangle to (50, 30) reaches pixel
// (49, 29), so its bounds end there. A line counts its end point, (20, 3), though LineTo does not
// paint it.
std::vector<CasoDibujo> casos_dibujo()
{
    return {
        { "nothing", [](HDC) {}, { 0, 0, -1, -1 } },
        { "rectangle", [](HDC h) { Rectangle(h, 10, 10, 50, 30); }, { 10, 10, 49, 29 } },
        { "line", [](HDC h) { MoveToEx(h, 5, 7, NULL); LineTo(h, 20, 3); }, { 5, 3, 20, 7 } },
        { "ellipse", [](HDC h) { Ellipse(h, 4, 6, 15, 27); }, { 4, 6, 14, 26 } },
        { "fill", [](HDC h) { negro(h, RECT{ 2, 3, 12, 8 }); }, { 2, 3, 11, 7 } },
        { "polyline",
          [](HDC h) {
              // The bounds are the extremes over the three points: x from 1 to 9, y from 1 to 8.
              POINT p[3] = { { 1, 1 }, { 9, 4 }, { 3, 8 } };
              Polyline(h, p, 3);
          },
          { 1, 1, 9, 8 } },
        // Three quarters of a turn from the right through the top and the
        // left to the bottom: the arc reaches every side of its box.
        { "arc", [](HDC h) { Arc(h, 10, 4, 41, 25, 45, 14, 25, 30); }, { 10, 4, 40, 24 } },
        { "pie", [](HDC h) { Pie(h, 10, 4, 41, 25, 45, 14, 25, 30); }, { 10, 4, 40, 24 } },
        { "block from a bitmap",
          [](HDC h) {
              // A 6 x 4 bitmap: black but for a white column and a red pixel.
              HDC memoria = CreateCompatibleDC(h);
              // Made compatible with h and not with memoria, whose initial bitmap is monochrome
              // and would lose the red pixel.
              Objeto<HBITMAP> bm(CreateCompatibleBitmap(h, 6, 4));
              HGDIOBJ previo = SelectObject(memoria, bm.get());
              negro(memoria, RECT{ 0, 0, 6, 4 });
              Objeto<HBRUSH> blanca(CreateSolidBrush(RGB(255, 255, 255)));
              // Column 2 lands on x = 22. On a white canvas it must stay out of the set of changed
              // pixels, so a block filled with plain black would fail the comparison.
              RECT columna = { 2, 0, 3, 4 };
              FillRect(memoria, &columna, blanca.get());
              Objeto<HBRUSH> roja(CreateSolidBrush(RGB(255, 0, 0)));
              // The last pixel of the block, which lands on the corner (25, 13) of the expected
              // bounds.
              RECT punto = { 5, 3, 6, 4 };
              FillRect(memoria, &punto, roja.get());
              BitBlt(h, 20, 10, 6, 4, memoria, 0, 0, SRCCOPY);
              // The bitmap has to be out of the context before its owner deletes it at the end of
              // the function.
              SelectObject(memoria, previo);
              DeleteDC(memoria);
          },
          { 20, 10, 25, 13 } },
        { "filled path",
          [](HDC h) {
              // A context starts with a white brush, whose fill would change nothing on a white
              // canvas.
              SelectObject(h, GetStockObject(BLACK_BRUSH));
              BeginPath(h);
              MoveToEx(h, 5, 5, NULL);
              LineTo(h, 30, 5);
              LineTo(h, 18, 25);
              CloseFigure(h);
              EndPath(h);
              FillPath(h);
          },
          { 5, 5, 30, 25 } },
        { "stroked path",
          [](HDC h) {
              BeginPath(h);
              MoveToEx(h, 5, 5, NULL);
              LineTo(h, 30, 5);
              LineTo(h, 18, 25);
              // No CloseFigure here, so only the two edges drawn are stroked; the side from (18,
              // 25) back to (5, 5) stays open.
              EndPath(h);
              StrokePath(h);
          },
          { 5, 5, 30, 25 } },
        { "polygon and rectangle",
          [](HDC h) {
              POINT p[3] = { { 30, 20 }, { 40, 25 }, { 35, 31 } };
              Polygon(h, p, 3);
              // The bounds join both figures: left 5 and top 6 come from this rectangle, right 40
              // and bottom 31 from the polygon.
              Rectangle(h, 5, 6, 9, 12);
          },
          { 5, 6, 40, 31 } },
    };
}

// Runs each drawing of the table through the recorder and checks the header against the expected
// bounds, then the description against the raw bytes.
TEST_F(GdiMetafile, HeaderKeepsBoundsFrameAndDescription)
{
    for (const CasoDibujo &caso : casos_dibujo())
    {
        SCOPED_TRACE(caso.nombre);
        HENHMETAFILE h = graba(caso.dibuja);
        ASSERT_NE(h, nullptr);
        ENHMETAHEADER c = cabecera(h);
        EXPECT_EQ(c.iType, static_cast<DWORD>(EMR_HEADER));
        EXPECT_EQ(c.dSignature, ENHMETA_SIGNATURE);
        EXPECT_EQ(c.rclBounds.left, caso.limites.left);
        EXPECT_EQ(c.rclBounds.top, caso.limites.top);
        EXPECT_EQ(c.rclBounds.right, caso.limites.right);
        EXPECT_EQ(c.rclBounds.bottom, caso.limites.bottom);
        // The frame is the bounds in .01 mm of the reference device.
        if (caso.limites.right >= caso.limites.left)
        {
            // Millimetres over pixels, times 100, is the number of .01 mm units in a pixel. A
            // device of 1000 pixels and 250 mm would give 25, and a right bound of 49 a frame edge
            // of 1225. The tolerance of 1 takes up the rounding.
            double mm_px = 100.0 * c.szlMillimeters.cx / c.szlDevice.cx;
            EXPECT_NEAR(c.rclFrame.left, caso.limites.left * mm_px, 1.0);
            EXPECT_NEAR(c.rclFrame.right, caso.limites.right * mm_px, 1.0);
            // The vertical scale is worked out apart, since the device's pixels need not be
            // square.
            mm_px = 100.0 * c.szlMillimeters.cy / c.szlDevice.cy;
            EXPECT_NEAR(c.rclFrame.top, caso.limites.top * mm_px, 1.0);
            EXPECT_NEAR(c.rclFrame.bottom, caso.limites.bottom * mm_px, 1.0);
        }
        std::vector<BYTE> b = bytes(h);
        EXPECT_EQ(c.nBytes, b.size());
        // Four letters, the two nulls written in the literal and the one the compiler adds make 7
        // characters, 14 bytes as UTF-16.
        ASSERT_EQ(c.nDescription, 7u);
        // Stops the test here if the description reaches past the bytes, because the memcmp below
        // would read there.
        ASSERT_LE(c.offDescription + 2 * c.nDescription, b.size());
        // Spelled out byte by byte because wchar_t has 4 bytes on Linux, so k_DESCRIPCION itself
        // is not laid out as the file's UTF-16.
        const char esperado[14] = { 'U', 0, 'B', 0, 'I', 0, 'X', 0, 0, 0, 0, 0, 0, 0 };
        EXPECT_EQ(std::memcmp(b.data() + c.offDescription, esperado, sizeof esperado), 0);
        EXPECT_TRUE(DeleteEnhMetaFile(h));
    }
}

TEST_F(GdiMetafile, PlayingOnItsBoundsDrawsWhatWasRecorded)
{
    for (const CasoDibujo &caso : casos_dibujo())
    {
        // Nothing to play; ellipses, arcs and pies played through the
        // frame's mapping are drawn by the real API as transformed figures,
        // a pixel away.
        const std::string nombre = caso.nombre;
        if (caso.limites.right < caso.limites.left || nombre == "ellipse" || nombre == "arc" || nombre == "pie")
            continue;
        SCOPED_TRACE(caso.nombre);
        HENHMETAFILE h = graba(caso.dibuja);
        ASSERT_NE(h, nullptr);
        // At a scale of 1 the two sets must be equal pixel for pixel. A canvas of 64 x 40 holds
        // every case, the furthest bounds being 49 to the right and 31 down.
        EXPECT_EQ(reproduce(h, 64, 40), directo(caso.dibuja, 64, 40));
        DeleteEnhMetaFile(h);
    }
}

TEST_F(GdiMetafile, ClipRectangleHoldsAtPlayback)
{
    auto dibuja = [](HDC h) {
        // Clip edges leave out the right and bottom: columns 10 to 109 and rows 10 to 59 can be
        // painted.
        IntersectClipRect(h, 10, 10, 110, 60);
        Rectangle(h, 0, 0, 5, 5); // before the fill, so the bounds start at 0
        negro(h, RECT{ 0, 0, 200, 100 });
    };
    HENHMETAFILE h = graba(dibuja);
    ASSERT_NE(h, nullptr);
    Lienzo lienzo(200, 100);
    ENHMETAHEADER c = cabecera(h);
    RECT r = RECT{ c.rclBounds.left, c.rclBounds.top, c.rclBounds.right, c.rclBounds.bottom };
    ASSERT_TRUE(PlayEnhMetaFile(lienzo.dc(), h, &r));
    // Two corner pixels and one inside the clip, then the neighbours just beyond each of its four
    // sides, and a pixel of the small rectangle, which lies wholly outside the clip.
    struct {
        LONG x, y;
        bool pintado;
    } puntos[] = { { 10, 10, true }, { 109, 59, true }, { 60, 30, true }, { 9, 30, false },
                   { 110, 30, false }, { 60, 9, false }, { 60, 60, false }, { 2, 2, false } };
    for (auto p : puntos)
    {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        // Painted means black in the three colour bytes; the top byte is masked off.
        EXPECT_EQ((lienzo.palabra(p.x, p.y) & 0xFFFFFF) == 0, p.pintado);
    }
    DeleteEnhMetaFile(h);
}

// A picture that takes back more saved states than it made, or changes the
// context's modes, leaves the context as it found it: playing saves the
// state first and brings it back at the end.
TEST_F(GdiMetafile, PlayingLeavesTheContextsStateAsItWas)
{
    // Both modes differ from a new context's defaults, R2_COPYPEN and ALTERNATE, so a playback
    // that let them leak would show below.
    HENHMETAFILE grabado = graba([](HDC hdc) {
        SetROP2(hdc, R2_XORPEN);
        SetPolyFillMode(hdc, WINDING);
        Rectangle(hdc, 3, 4, 20, 15);
    });
    ASSERT_NE(grabado, nullptr);
    std::vector<BYTE> b = bytes(grabado);
    DeleteEnhMetaFile(grabado);
    // Two restores of states never saved, right after the header.
    auto pon32 = [&](size_t pos, uint32_t v) {
        // Writes the low byte first, the order metafiles use on any machine.
        for (int i = 0; i < 4; i++)
            b[pos + i] = static_cast<BYTE>(v >> (8 * i));
    };
    auto lee32 = [&](size_t pos) {
        return static_cast<uint32_t>(b[pos]) | (static_cast<uint32_t>(b[pos + 1]) << 8)
               | (static_cast<uint32_t>(b[pos + 2]) << 16) | (static_cast<uint32_t>(b[pos + 3]) << 24);
    };
    // Offset 4 of the header holds its own size, description included, so this is where the first
    // record after it starts.
    size_t cabecera_bytes = lee32(4);
    // One record of 12 bytes: its type, its size and the relative state -1, which asks for the
    // last state saved.
    std::vector<BYTE> restaura = { EMR_RESTOREDC, 0, 0, 0, 12, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF };
    b.insert(b.begin() + static_cast<std::ptrdiff_t>(cabecera_bytes), restaura.begin(), restaura.end());
    b.insert(b.begin() + static_cast<std::ptrdiff_t>(cabecera_bytes), restaura.begin(), restaura.end());
    // Offset 48 is the total size and 52 the record count. Both must follow the insertions, 24
    // bytes and 2 records more, or the header would no longer match its contents.
    pon32(48, static_cast<uint32_t>(b.size()));
    pon32(52, lee32(52) + 2);
    HENHMETAFILE h = SetEnhMetaFileBits(static_cast<UINT>(b.size()), b.data());
    ASSERT_NE(h, nullptr);

    Lienzo lienzo(40, 30);
    RECT r = { 0, 0, 40, 30 };
    PlayEnhMetaFile(lienzo.dc(), h, &r);
    EXPECT_EQ(GetROP2(lienzo.dc()), R2_COPYPEN);
    EXPECT_EQ(GetPolyFillMode(lienzo.dc()), ALTERNATE);
    DeleteEnhMetaFile(h);
}

// Three handles, one picture: the recorded one, one read from its bytes and one copied. Equal
// bytes imply equal records, and playing the one read back must also change the same pixels.
TEST_F(GdiMetafile, BytesReadBackAndCopiesAreTheSamePicture)
{
    HENHMETAFILE h = graba([](HDC hdc) { Rectangle(hdc, 3, 4, 20, 15); });
    ASSERT_NE(h, nullptr);
    std::vector<BYTE> b = bytes(h);
    HENHMETAFILE leido = SetEnhMetaFileBits(static_cast<UINT>(b.size()), b.data());
    ASSERT_NE(leido, nullptr);
    EXPECT_EQ(bytes(leido), b);
    // A null file name makes the copy in memory, with a handle of its own to delete.
    HENHMETAFILE copia = CopyEnhMetaFileW(h, NULL);
    ASSERT_NE(copia, nullptr);
    EXPECT_EQ(bytes(copia), b);
    EXPECT_EQ(reproduce(leido, 32, 32), reproduce(h, 32, 32));
    DeleteEnhMetaFile(copia);
    DeleteEnhMetaFile(leido);
    DeleteEnhMetaFile(h);
}

TEST_F(GdiMetafile, OnlyEnhancedContextsAnswerForTheirCurrentObjects)
{
    struct {
        const char *nombre;
        bool mejorado;
    } casos[] = { { "enhanced", true }, { "Windows", false } };
    for (const auto &caso : casos)
    {
        SCOPED_TRACE(caso.nombre);
        // Both kinds record in memory when no file name is given.
        HDC hdc = caso.mejorado ? CreateEnhMetaFileW(NULL, NULL, NULL, k_DESCRIPCION) : CreateMetaFileW(NULL);
        ASSERT_NE(hdc, nullptr);
        Objeto<HPEN> pluma(CreatePen(PS_SOLID, 1, RGB(0, 0, 255)));
        SelectObject(hdc, pluma.get());
        EXPECT_EQ(GetCurrentObject(hdc, OBJ_PEN), caso.mejorado ? pluma.get() : NULL);
        // No brush was selected, so the enhanced context answers with its default one, while the
        // Windows metafile context has none to give.
        EXPECT_EQ(GetCurrentObject(hdc, OBJ_BRUSH) != NULL, caso.mejorado);
        // Nor is there a font to measure on a Windows metafile context.
        Objeto<HFONT> fuente(vstgdi::fuente_tahoma());
        HGDIOBJ fuente_previa = SelectObject(hdc, fuente.get());
        TEXTMETRICW tm = {};
        EXPECT_EQ(GetTextMetricsW(hdc, &tm) != FALSE, caso.mejorado);
        SelectObject(hdc, fuente_previa);
        // Each kind has its own closing and deleting calls, and a handle of one kind must not go
        // to the other's.
        if (caso.mejorado)
            EXPECT_TRUE(DeleteEnhMetaFile(CloseEnhMetaFile(hdc)));
        else
            EXPECT_TRUE(DeleteMetaFile(CloseMetaFile(hdc)));
    }
}

// Damaged headers: no picture is made.
TEST_F(GdiMetafile, DamagedHeadersGiveNoPicture)
{
    HENHMETAFILE h = graba([](HDC hdc) { Rectangle(hdc, 3, 4, 20, 15); });
    ASSERT_NE(h, nullptr);
    // Each case damages a fresh copy of these sound bytes, so a refusal comes from that one
    // change.
    const std::vector<BYTE> sano = bytes(h);
    DeleteEnhMetaFile(h);
    // Overwrites four bytes in place; the vector must already reach pos + 4.
    auto pon32 = [](std::vector<BYTE> &b, size_t pos, uint32_t v) { std::memcpy(b.data() + pos, &v, 4); };
    struct {
        const char *nombre;
        // Cutting to 40 bytes ends just before the signature, which is at offset 40. Type 2 at
        // offset 0 is another record's, since a header must carry 1.
        std::function<void(std::vector<BYTE> &)> dana;
    } casos[] = {
        { "empty", [](std::vector<BYTE> &b) { b.clear(); } },
        { "shorter than a header", [](std::vector<BYTE> &b) { b.resize(40); } },
        { "not a header record", [&](std::vector<BYTE> &b) { pon32(b, 0, 2); } },
        { "wrong signature", [&](std::vector<BYTE> &b) { pon32(b, 40, 0x12345678); } },
    };
    for (const auto &caso : casos)
    {
        SCOPED_TRACE(caso.nombre);
        std::vector<BYTE> b = sano;
        caso.dana(b);
        // data() of an empty vector may or may not be null, so null is passed outright.
        HENHMETAFILE leido = SetEnhMetaFileBits(static_cast<UINT>(b.size()), b.empty() ? NULL : b.data());
        EXPECT_EQ(leido, nullptr);
        // EXPECT lets the loop go on, so a picture made against expectation is deleted here.
        if (leido != NULL)
            DeleteEnhMetaFile(leido);
    }
}

#ifndef _WIN32
// The stand-in reads a picture whole: a header or a record that does not fit
// refuses it, so playback never reads past a record.
TEST_F(GdiMetafile, StandInRefusesPicturesWhoseRecordsDoNotFit)
{
    HENHMETAFILE h = graba([](HDC hdc) { Rectangle(hdc, 3, 4, 20, 15); });
    ASSERT_NE(h, nullptr);
    const std::vector<BYTE> sano = bytes(h);
    ENHMETAHEADER c = cabecera(h);
    DeleteEnhMetaFile(h);
    auto pon32 = [](std::vector<BYTE> &b, size_t pos, uint32_t v) { std::memcpy(b.data() + pos, &v, 4); };
    // Offset of the first record after the header; the size of that record is 4 bytes further on.
    const size_t primero = c.nSize;
    struct {
        const char *nombre;
        // The header fields used are its size at 4, the total size at 48 and the description's
        // length at 60. 0x7FFFFFF0 is a multiple of 4, so it tests reach and not alignment, while
        // 9 holds a type and a size but is not of whole words. A size of zero would never move a
        // reader on to the next record.
        std::function<void(std::vector<BYTE> &)> dana;
    } casos[] = {
        { "header size past the bytes", [&](std::vector<BYTE> &b) { pon32(b, 4, 0x7FFFFFF0); } },
        { "header size not of whole words", [&](std::vector<BYTE> &b) { pon32(b, 4, c.nSize + 2); } },
        { "total size past the bytes", [&](std::vector<BYTE> &b) { pon32(b, 48, static_cast<uint32_t>(b.size() + 4)); } },
        { "description past the header", [&](std::vector<BYTE> &b) { pon32(b, 60, 0x40000000); } },
        { "record of size zero", [&](std::vector<BYTE> &b) { pon32(b, primero + 4, 0); } },
        { "record of odd size", [&](std::vector<BYTE> &b) { pon32(b, primero + 4, 9); } },
        { "record past the end", [&](std::vector<BYTE> &b) { pon32(b, primero + 4, 0x7FFFFFF0); } },
        { "no end record", [&](std::vector<BYTE> &b) {
              // The end record takes 20 bytes. The total size is then corrected, so the missing
              // record is the only thing left to refuse.
              b.resize(b.size() - 20);
              pon32(b, 48, static_cast<uint32_t>(b.size()));
          } },
        { "truncated", [](std::vector<BYTE> &b) { b.resize(b.size() - 1); } },
    };
    for (const auto &caso : casos)
    {
        SCOPED_TRACE(caso.nombre);
        std::vector<BYTE> b = sano;
        caso.dana(b);
        EXPECT_EQ(SetEnhMetaFileBits(static_cast<UINT>(b.size()), b.data()), nullptr);
    }
    // No picture may be left alive: the sound one was deleted above, and a refused one must leave
    // nothing behind.
    EXPECT_EQ(vstwin32_metafiles_vivos(), 0);
}

// A block record whose bitmap does not fit its record, is not of the one
// kind the stand-in writes, or asks for a block too large to make is read
// but draws nothing; the sound record beside it still plays.
TEST_F(GdiMetafile, StandInSkipsDamagedBlockRecords)
{
    auto dibuja = [](HDC hdc) {
        HDC memoria = CreateCompatibleDC(hdc);
        Objeto<HBITMAP> bm(CreateCompatibleBitmap(hdc, 4, 3));
        HGDIOBJ previo = SelectObject(memoria, bm.get());
        negro(memoria, RECT{ 0, 0, 4, 3 });
        BitBlt(hdc, 10, 10, 4, 3, memoria, 0, 0, SRCCOPY);
        SelectObject(memoria, previo);
        DeleteDC(memoria);
    };
    HENHMETAFILE h = graba(dibuja);
    ASSERT_NE(h, nullptr);
    const std::vector<BYTE> sano = bytes(h);
    ENHMETAHEADER c = cabecera(h);
    DeleteEnhMetaFile(h);
    // The undamaged picture must draw first; otherwise the empty sets expected below would prove
    // nothing.
    EXPECT_EQ(reproduce_bytes(sano, c), directo(dibuja, 40, 30));
    // Zero serves as not found, because the header is at that position and no block can be.
    size_t bloque = 0;
    // A record starts with its type and size, 8 bytes, and the size leads to the next record.
    for (size_t pos = c.nSize; pos + 8 <= sano.size();)
    {
        uint32_t tipo, tam;
        std::memcpy(&tipo, sano.data() + pos, 4);
        std::memcpy(&tam, sano.data() + pos + 4, 4);
        if (tipo == EMR_BITBLT)
            bloque = pos;
        pos += tam;
    }
    ASSERT_NE(bloque, 0u);
    // campo counts from the start of the block record, not of the picture.
    auto pon32 = [bloque](std::vector<BYTE> &b, size_t campo, uint32_t v) {
        std::memcpy(b.data() + bloque + campo, &v, 4);
    };
    // After the 8 bytes of type and size come 23 fields of 4 bytes, so field n is at 8 + 4 * n and
    // the bitmap header at 100. Fields 6 and 7 are the target's width and height, 8 the raster
    // operation, 19 the bitmap header's offset, 21 and 22 the offset and size of the bits. Within
    // the bitmap header the width is at 4, planes and bits a pixel share the word at 12, and
    // compression is at 16.
    const size_t bmi = 8 + 23 * 4; // where the recorder puts the header
    struct {
        const char *nombre;
        std::function<void(std::vector<BYTE> &)> dana;
    } casos[] = {
        { "bitmap header past the record", [&](std::vector<BYTE> &b) { pon32(b, 8 + 4 * 19, 0x7FFFFF00); } },
        { "bits past the record", [&](std::vector<BYTE> &b) { pon32(b, 8 + 4 * 22, 0x10000); } },
        { "bits offset past the record", [&](std::vector<BYTE> &b) { pon32(b, 8 + 4 * 21, 0xFFFFFFF0); } },
        { "24 bits a pixel", [&](std::vector<BYTE> &b) { pon32(b, bmi + 12, 1u | (24u << 16)); } },
        { "compressed", [&](std::vector<BYTE> &b) { pon32(b, bmi + 16, 1); } },
        { "width zero", [&](std::vector<BYTE> &b) { pon32(b, bmi + 4, 0); } },
        { "more pixels than bits", [&](std::vector<BYTE> &b) { pon32(b, bmi + 4, 5000); } },
        { "huge target", [&](std::vector<BYTE> &b) {
              // The product of the two sides overflows 32 bits, so the size cannot be judged by
              // multiplying in that width.
              pon32(b, 8 + 4 * 6, 0x7FFFFFFF);
              pon32(b, 8 + 4 * 7, 0x7FFFFFFF);
          } },
        { "negative target", [&](std::vector<BYTE> &b) { pon32(b, 8 + 4 * 6, static_cast<uint32_t>(-4)); } },
        { "raster operation not a copy", [&](std::vector<BYTE> &b) { pon32(b, 8 + 4 * 8, 0x00EE0086); } },
    };
    for (const auto &caso : casos)
    {
        SCOPED_TRACE(caso.nombre);
        std::vector<BYTE> b = sano;
        caso.dana(b);
        // reproduce_bytes also expects the picture to be accepted and played with success, so the
        // damaged block must be passed over and not make playback fail. The header c is the sound
        // one, which keeps the target the same in every case.
        EXPECT_TRUE(reproduce_bytes(b, c).empty());
    }
}
#endif

// Edges are inclusive, and the defaults, right less than left, stand for no points at all.
struct Caja {
    LONG left = 0, top = 0, right = -1, bottom = -1;
};

// The set is ordered by x and then y, so the top and bottom need a search: (5, 7) and (6, 3) give
// the box 5, 3, 6, 7.
Caja caja_de(const std::set<std::pair<LONG, LONG>> &puntos)
{
    Caja c;
    bool primero = true;
    for (auto [x, y] : puntos)
    {
        // The first point replaces the empty box, whose zeros would otherwise hold left and top at
        // 0.
        if (primero)
        {
            c = Caja{ x, y, x, y };
            primero = false;
        }
        c.left = std::min(c.left, x);
        c.top = std::min(c.top, y);
        c.right = std::max(c.right, x);
        c.bottom = std::max(c.bottom, y);
    }
    return c;
}

// Text is recorded with its font and colours: the bounds are the text's cell
// placed by the alignment, and playback draws what direct drawing draws (by
// relations: glyphs of another face may stand in for the same name).
TEST_F(GdiMetafile, TextRecordsItsCellAndPlaysAsDrawnDirectly)
{
    const wchar_t texto[] = L"Hola HH";
    const int n = 7;
    struct {
        const char *nombre;
        UINT alineacion;
        bool con_dx;
    } casos[] = {
        { "top left", TA_LEFT | TA_TOP, false },
        { "base line", TA_LEFT | TA_BASELINE, false },
        { "right", TA_RIGHT | TA_TOP, false },
        { "centred, spaced", TA_CENTER | TA_TOP, true },
    };
    const LONG x = 60, y = 30;
    // Seven advances of 14 make the spaced text 98 wide, whatever font is found.
    const int dx[n] = { 14, 14, 14, 14, 14, 14, 14 };
    Objeto<HFONT> fuente(vstgdi::fuente_tahoma());
    for (const auto &caso : casos)
    {
        SCOPED_TRACE(caso.nombre);
        auto dibuja = [&](HDC h) {
            HGDIOBJ anterior = SelectObject(h, fuente.get());
            SetTextAlign(h, caso.alineacion);
            SetTextColor(h, RGB(255, 0, 0));
            SetBkMode(h, TRANSPARENT);
            ExtTextOutW(h, x, y, 0, NULL, texto, n, caso.con_dx ? dx : NULL);
            SelectObject(h, anterior);
        };
        // The cell as the drawing context measures it.
        Lienzo medida(8, 8);
        // The measures depend on the font selected, so it goes in before both calls and comes out
        // after them.
        HGDIOBJ anterior = SelectObject(medida.dc(), fuente.get());
        TEXTMETRICW tm = {};
        SIZE extension = {};
        GetTextMetricsW(medida.dc(), &tm);
        GetTextExtentPoint32W(medida.dc(), texto, n, &extension);
        SelectObject(medida.dc(), anterior);
        LONG ancho = caso.con_dx ? 14 * n : extension.cx;
        // TA_RIGHT is one of the bits of TA_CENTER, so the masked value is compared whole. Centred
        // at x = 60 with a width of 98, the cell starts at 60 - 49 = 11.
        LONG izquierda = x - ((caso.alineacion & TA_CENTER) == TA_CENTER  ? ancho / 2
                              : (caso.alineacion & TA_CENTER) == TA_RIGHT ? ancho
                                                                          : 0);
        // With TA_BASELINE y is the line the letters stand on, and the cell starts one ascent
        // above it.
        LONG arriba = (caso.alineacion & TA_BASELINE) == TA_BASELINE ? y - tm.tmAscent : y;

        HENHMETAFILE h = graba(dibuja);
        ASSERT_NE(h, nullptr);
        ENHMETAHEADER c = cabecera(h);
        EXPECT_NEAR(c.rclBounds.left, izquierda, 2);
        // The bounds are inclusive, hence the 1 added to get a width.
        EXPECT_NEAR(c.rclBounds.right - c.rclBounds.left + 1, ancho, 3);
        // The bounds hold the cell; the real recorder may give a base-line
        // text some rows more.
        EXPECT_LE(c.rclBounds.top, arriba + 2);
        EXPECT_GE(c.rclBounds.bottom, arriba + tm.tmHeight - 3);
        EXPECT_LE(c.rclBounds.bottom - c.rclBounds.top + 1, 2 * tm.tmHeight);

        // The text's own record holds it as UTF-16.
        std::vector<BYTE> b = bytes(h);
        bool hallado = false;
        for (size_t pos = c.nSize; pos + 8 <= b.size();)
        {
            DWORD tipo, tam;
            std::memcpy(&tipo, &b[pos], 4);
            std::memcpy(&tam, &b[pos + 4], 4);
            // A size below 8 cannot hold its own type and size, and zero would keep the loop at
            // the same place for ever.
            if (tam < 8)
                break;
            // 76 bytes is the fixed part of this record, so the fields read below lie inside it.
            if (tipo == EMR_EXTTEXTOUTW && tam >= 76)
            {
                DWORD chars, off;
                // The character count is at 44 and the string's offset at 48, measured from the
                // start of the record.
                std::memcpy(&chars, &b[pos + 44], 4);
                std::memcpy(&off, &b[pos + 48], 4);
                ASSERT_EQ(chars, static_cast<DWORD>(n));
                ASSERT_LE(off + 2 * chars, tam);
                std::wstring leido;
                // Joins two bytes, low one first, into each character, since a wchar_t on Linux is
                // wider than the stored one.
                for (DWORD i = 0; i < chars; i++)
                    leido += static_cast<wchar_t>(b[pos + off + 2 * i] | b[pos + off + 2 * i + 1] << 8);
                EXPECT_EQ(leido, std::wstring(texto));
                hallado = true;
            }
            pos += tam;
        }
        EXPECT_TRUE(hallado);

        Lienzo lienzo(160, 70);
        RECT r = { c.rclBounds.left, c.rclBounds.top, c.rclBounds.right, c.rclBounds.bottom };
        ASSERT_TRUE(PlayEnhMetaFile(lienzo.dc(), h, &r));
        std::set<std::pair<LONG, LONG>> reproducido = lienzo.distintos();
        std::set<std::pair<LONG, LONG>> directos = directo(dibuja, 160, 70);
        // Two empty sets would have equal boxes and counts and pass without any text drawn.
        ASSERT_FALSE(directos.empty());
        Caja a = caja_de(reproducido), d = caja_de(directos);
        EXPECT_NEAR(a.left, d.left, 1);
        EXPECT_NEAR(a.top, d.top, 1);
        EXPECT_NEAR(a.right, d.right, 1);
        EXPECT_NEAR(a.bottom, d.bottom, 1);
        // The counts may differ by a tenth: 300 pixels drawn directly allow 270 to 330 played.
        EXPECT_NEAR(static_cast<double>(reproducido.size()), static_cast<double>(directos.size()),
                    0.1 * static_cast<double>(directos.size()));
        // One pixel of the pure colour is enough, since smoothed glyph edges may be blends with
        // the background.
        bool en_color = false;
        for (auto [px, py] : reproducido)
            en_color = en_color || (lienzo.palabra(px, py) & 0x00FFFFFF) == 0x00FF0000;
        EXPECT_TRUE(en_color) << "no pixel in the text colour";
        DeleteEnhMetaFile(h);
    }
}

} // namespace
