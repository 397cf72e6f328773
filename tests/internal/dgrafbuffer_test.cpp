// Off-screen buffers of a window over a memory target: the bitmap's width
// rule, reuse from one preparation to the next until the window's size or the
// target changes, the copies both ways and the failure to make one.
#include "base/vst_test_base.h"

#include "graphics/dgrafbuffer.h"

#include <windows.h>
#ifndef _WIN32
#include <vstwin32.h>
#endif

#include <cstdint>

namespace {

// Exercises the off-screen buffer functions against a window and a memory target, checking both
// the record's fields and the pixels. The window helpers hide whether the window comes from
// Windows itself or from the vstwin32 substitute, and Destino supplies the context drawn to. The
// fixture holds one window and one buffer pointer; tests pass that pointer's address to
// dgrafbuffer_prepara, which fills, reuses or clears it. TearDown frees what a test leaves behind,
// so a test may stop at a failed assertion.
HWND crea_ventana(LONG ancho, LONG alto)
{
#ifdef _WIN32
    // WS_POPUP without a border: the outer rectangle is the size asked. The
    // buffer reads only that rectangle, so with no desktop to show windows
    // on, a message-only window serves.
    HWND hwnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 10, 20, ancho, alto, NULL, NULL, GetModuleHandleA(NULL), NULL);
    if (hwnd == NULL)
        hwnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 10, 20, ancho, alto, HWND_MESSAGE, NULL,
                               GetModuleHandleA(NULL), NULL);
    return hwnd;
#else
    // The right and bottom edges are exclusive, so a 200 x 30 window at (10, 20) has the rectangle
    // (10, 20, 210, 50).
    RECT r = {10, 20, 10 + ancho, 20 + alto};
    return vstwin32_crea_ventana(&r);
#endif
}

void redimensiona(HWND hwnd, LONG ancho, LONG alto)
{
#ifdef _WIN32
    // SWP_NOMOVE makes the call ignore the two zeros given as position, so only the size changes.
    SetWindowPos(hwnd, NULL, 0, 0, ancho, alto, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
#else
    // Keeps the origin used at creation, so here too only the size changes.
    RECT r = {10, 20, 10 + ancho, 20 + alto};
    vstwin32_mueve_ventana(hwnd, &r);
#endif
}

void destruye_ventana(HWND hwnd)
{
#ifdef _WIN32
    DestroyWindow(hwnd);
#else
    vstwin32_destruye_ventana(hwnd);
#endif
}

// A memory context over a 32-bit DIB section, the buffers' target.
class Destino {
public:
    Destino(LONG ancho, LONG alto)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = ancho;
        // A negative height asks for a top-down bitmap, whose first stored row is the top one.
        bi.bmiHeader.biHeight = -alto;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(NULL);
        void *bits = NULL;
        bitmap_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
        // The bitmap that came with the context is kept, since it has to be selected back before
        // this one can be deleted.
        anterior_ = SelectObject(dc_, bitmap_);
    }
    ~Destino()
    {
        // The order matters: GDI does not delete a bitmap while it is selected into a context.
        SelectObject(dc_, anterior_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    // A copy would hold the same handles and release them a second time.
    Destino(const Destino &) = delete;
    Destino &operator=(const Destino &) = delete;
    HDC dc() const { return dc_; }

private:
    HDC dc_ = NULL;
    HBITMAP bitmap_ = NULL;
    HGDIOBJ anterior_ = NULL;
};

// Fills a 2 x 2 block. FillRect leaves out the right and bottom edges, so a block at (198, 28)
// covers columns 198 and 199 and rows 28 and 29.
void pinta(HDC hdc, LONG x, LONG y, COLORREF color)
{
    RECT r = {x, y, x + 2, y + 2};
    HBRUSH b = CreateSolidBrush(color);
    FillRect(hdc, &r, b);
    DeleteObject(b);
}

BITMAP describe_bitmap(HBITMAP h)
{
    BITMAP bm = {};
    EXPECT_NE(0, GetObject(h, static_cast<int>(sizeof bm), &bm));
    return bm;
}

class DGrafBufferTest : public VstTestBase {
protected:
    void SetUp() override
    {
        VstTestBase::SetUp();
        hwnd_ = crea_ventana(200, 30);
        ASSERT_NE(nullptr, hwnd_);
    }

    void TearDown() override
    {
        // The pointer is tested first because dgrafbuffer_destruye treats a null record as an
        // internal error, and a test may end with no buffer.
        if (buffer_ != NULL)
            dgrafbuffer_destruye(&buffer_);
        if (hwnd_ != NULL)
            destruye_ventana(hwnd_);
        VstTestBase::TearDown();
    }

    HWND hwnd_ = NULL;
    DGrafBuffer_t *buffer_ = NULL;
};

TEST_F(DGrafBufferTest, BitmapIsTheWindowsSizeExceptAWidthOf1024)
{
    // Only 1024 gets an extra column; the widths on either side are kept as they are.
    struct Caso {
        LONG ancho_ventana;
        LONG ancho_buffer;
    } casos[] = {{1023, 1023}, {1024, 1025}, {1025, 1025}};
    Destino destino(64, 64);
    // The same buffer_ passes through the three cases, so the first one creates the record and the
    // later ones resize it.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.ancho_ventana);
        redimensiona(hwnd_, caso.ancho_ventana, 30);
        HDC hdc = NULL;
        dgrafbuffer_prepara(&buffer_, hwnd_, destino.dc(), &hdc);
        ASSERT_NE(nullptr, buffer_);
        ASSERT_NE(nullptr, hdc);
        EXPECT_EQ(buffer_->hdc_buffer, hdc);
        EXPECT_EQ(CIERTO, dgrafbuffer_hay_buffer(buffer_));
        EXPECT_EQ(caso.ancho_ventana, buffer_->ancho_ventana);
        EXPECT_EQ(30, buffer_->alto_ventana);
        EXPECT_EQ(caso.ancho_buffer, buffer_->ancho_buffer);
        EXPECT_EQ(30, buffer_->alto_buffer);
        // The context handed out must have the record's own bitmap selected, or drawing would go
        // elsewhere.
        EXPECT_EQ(static_cast<HGDIOBJ>(buffer_->bitmap), GetCurrentObject(hdc, OBJ_BITMAP));
        BITMAP bm = describe_bitmap(buffer_->bitmap);
        EXPECT_EQ(caso.ancho_buffer, bm.bmWidth);
        EXPECT_EQ(30, bm.bmHeight);
        EXPECT_EQ(32, bm.bmBitsPixel);
    }
}

TEST_F(DGrafBufferTest, BufferIsKeptUntilTheSizeOrTheTargetChanges)
{
    // A pixel of this colour shows whether the bitmap survived a preparation, since a remade one
    // does not carry it.
    const COLORREF marca = RGB(0x12, 0x34, 0x56);
    Destino destino(64, 64), otro(64, 64);
    HDC hdc = NULL;
    dgrafbuffer_prepara(&buffer_, hwnd_, destino.dc(), &hdc);
    ASSERT_NE(nullptr, hdc);
    DGrafBuffer_t *registro = buffer_;
    HBITMAP bitmap = buffer_->bitmap;
    pinta(hdc, 4, 4, marca);
    // Proves that the mark can be read back; otherwise the later checks that it has gone could
    // pass for no reason.
    ASSERT_EQ(marca, GetPixel(hdc, 4, 4));

    HDC otra_vez = NULL;
    dgrafbuffer_prepara(&buffer_, hwnd_, destino.dc(), &otra_vez);
    EXPECT_EQ(registro, buffer_);
    EXPECT_EQ(hdc, otra_vez);
    EXPECT_EQ(bitmap, buffer_->bitmap);
    EXPECT_EQ(marca, GetPixel(otra_vez, 4, 4));
    dgrafbuffer_prepara(&buffer_, hwnd_, destino.dc(), NULL); // the context is optional
    EXPECT_EQ(marca, GetPixel(buffer_->hdc_buffer, 4, 4));

    // A new height remakes the buffer in the same record.
    redimensiona(hwnd_, 200, 40);
    dgrafbuffer_prepara(&buffer_, hwnd_, destino.dc(), &hdc);
    ASSERT_NE(nullptr, hdc);
    EXPECT_EQ(registro, buffer_);
    EXPECT_EQ(40, buffer_->alto_buffer);
    EXPECT_EQ(40, describe_bitmap(buffer_->bitmap).bmHeight);
    // The missing mark is the evidence of a new bitmap. Handles are not compared, because GDI may
    // give a freed handle value out again.
    EXPECT_NE(marca, GetPixel(hdc, 4, 4));

    // So does another target.
    pinta(hdc, 4, 4, marca);
    // The window is still 200 x 40, so the target is the only difference.
    dgrafbuffer_prepara(&buffer_, hwnd_, otro.dc(), &hdc);
    ASSERT_NE(nullptr, hdc);
    EXPECT_EQ(registro, buffer_);
    EXPECT_EQ(otro.dc(), buffer_->hdc_destino);
    EXPECT_NE(marca, GetPixel(hdc, 4, 4));
}

TEST_F(DGrafBufferTest, SavesTheTargetAndPutsItBack)
{
    const COLORREF rojo = RGB(0xFF, 0, 0), azul = RGB(0, 0, 0xFF);
    // Larger than the 200 x 30 window, which leaves room for a pixel outside the buffer.
    Destino destino(256, 64);
    pinta(destino.dc(), 0, 0, rojo);
    pinta(destino.dc(), 198, 28, rojo); // the buffer's far corner
    HDC hdc = NULL;
    dgrafbuffer_prepara(&buffer_, hwnd_, destino.dc(), &hdc);
    ASSERT_NE(nullptr, hdc);

    // Copies target to buffer. The target is then overpainted in blue, so the red found after
    // dgrafbuffer_repon can only have come from the buffer.
    dgrafbuffer_guarda(buffer_);
    EXPECT_EQ(rojo, GetPixel(hdc, 0, 0));
    EXPECT_EQ(rojo, GetPixel(hdc, 199, 29));
    pinta(destino.dc(), 0, 0, azul);
    pinta(destino.dc(), 198, 28, azul);
    pinta(destino.dc(), 200, 30, azul); // outside the buffer: left alone
    dgrafbuffer_repon(buffer_);
    EXPECT_EQ(rojo, GetPixel(destino.dc(), 0, 0));
    EXPECT_EQ(rojo, GetPixel(destino.dc(), 199, 29));
    EXPECT_EQ(azul, GetPixel(destino.dc(), 200, 30));
}

TEST_F(DGrafBufferTest, ABufferThatCannotBeMadeIsDestroyed)
{
    Destino destino(64, 64);
    HDC borrado = CreateCompatibleDC(NULL);
    // With its context deleted, the handle no longer names a valid target, which forces the
    // preparation to fail.
    DeleteDC(borrado);

    // Covers failure with no earlier buffer and failure with one already made, which must be
    // released as well.
    for (bool habia : {false, true}) {
        SCOPED_TRACE(habia);
        HDC hdc = NULL;
        if (habia) {
            dgrafbuffer_prepara(&buffer_, hwnd_, destino.dc(), &hdc);
            ASSERT_NE(nullptr, buffer_);
        }
        // A non-null filler, so that the null found afterwards must have been written by the call.
        hdc = reinterpret_cast<HDC>(static_cast<uintptr_t>(1));
        dgrafbuffer_prepara(&buffer_, hwnd_, borrado, &hdc);
        EXPECT_EQ(nullptr, buffer_);
        EXPECT_EQ(nullptr, hdc);
    }
}

TEST_F(DGrafBufferTest, MissingArgumentsAreInternalErrors)
{
    Destino destino(64, 64);
    // A zeroed record exists but has no context, which is the state the copy functions reject.
    DGrafBuffer_t vacio = {};
    HDC hdc = NULL;
    EXPECT_ERROR_INTERNO(dgrafbuffer_prepara(NULL, hwnd_, destino.dc(), &hdc), "(buffer) != NULL");
    // No test step has prepared buffer_, so the outer pointer is valid and the record it points to
    // is null.
    EXPECT_ERROR_INTERNO(dgrafbuffer_destruye(&buffer_), "(*buffer) != NULL");
    EXPECT_ERROR_INTERNO(dgrafbuffer_guarda(&vacio), "(buffer->hdc_buffer) != NULL");
    EXPECT_ERROR_INTERNO(dgrafbuffer_repon(&vacio), "(buffer->hdc_buffer) != NULL");
    // Asking whether there is a buffer is allowed on an empty record and raises no error.
    EXPECT_EQ(FALSO, dgrafbuffer_hay_buffer(&vacio));
}

} // namespace
