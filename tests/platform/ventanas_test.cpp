// Windows as the graphics device uses them: their rectangles, device
// contexts and paints, and the message queue read without removing.
#include "gdi_comun.h"

namespace vstgdi {

HWND crea_ventana(LONG x, LONG y, LONG ancho, LONG alto)
{
#ifdef _WIN32
    // WS_POPUP without a border: the client area is the whole window.
    static const ATOM clase = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.lpszClassName = "VstPruebaVentana";
        return RegisterClassA(&wc);
    }();
    HWND hwnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, x, y, ancho, alto, NULL, NULL, GetModuleHandleA(NULL), NULL);
    if (hwnd == NULL && clase != 0)
        hwnd = CreateWindowExA(0, "VstPruebaVentana", "", WS_POPUP, x, y, ancho, alto, NULL, NULL,
                               GetModuleHandleA(NULL), NULL);
    return hwnd;
#else
    RECT r = { x, y, x + ancho, y + alto };
    return vstwin32_crea_ventana(&r);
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

BOOL publica(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    return PostMessageA(hwnd, msg, wp, lp);
}

} // namespace vstgdi

namespace {

using vstgdi::Objeto;

// The thread's queue, emptied before and after each test.
class Cola : public VstTestBase {
protected:
    void SetUp() override
    {
        VstTestBase::SetUp();
        vacia_cola();
    }

    void TearDown() override
    {
        vacia_cola();
        VstTestBase::TearDown();
    }

    static void vacia_cola()
    {
        MSG m;
        while (PeekMessageA(&m, NULL, 0, 0, PM_REMOVE))
        {
        }
    }

    // The first waiting mouse message of hwnd (NULL: of any window or of the
    // thread), left in the queue, as the drawing-interruption poll asks.
    static bool mira_raton(HWND hwnd, MSG *m)
    {
        return PeekMessageA(m, hwnd, WM_MOUSEFIRST, WM_MOUSEWHEEL, PM_NOREMOVE | PM_NOYIELD) != FALSE;
    }
};

TEST_F(Cola, PeekWithoutRemovingLeavesTheQueueAsItWas)
{
    MSG m;
    EXPECT_FALSE(mira_raton(NULL, &m));
    ASSERT_TRUE(vstgdi::publica(NULL, WM_USER + 5, 0, 0));
    ASSERT_TRUE(vstgdi::publica(NULL, WM_MOUSEMOVE, MK_MBUTTON, 0x00100020));
    ASSERT_TRUE(vstgdi::publica(NULL, WM_MOUSEWHEEL, 0, 0));

    // The message outside the range is passed over; the first mouse message
    // comes back, twice, since nothing is removed.
    for (int vez = 0; vez < 2; vez++)
    {
        ASSERT_TRUE(mira_raton(NULL, &m));
        EXPECT_EQ(nullptr, m.hwnd);
        EXPECT_EQ(static_cast<UINT>(WM_MOUSEMOVE), m.message);
        EXPECT_EQ(static_cast<WPARAM>(MK_MBUTTON), m.wParam);
        EXPECT_EQ(static_cast<LPARAM>(0x00100020), m.lParam);
    }

    // Removing takes them in order.
    ASSERT_TRUE(PeekMessageA(&m, NULL, 0, 0, PM_REMOVE));
    EXPECT_EQ(static_cast<UINT>(WM_USER + 5), m.message);
    ASSERT_TRUE(PeekMessageA(&m, NULL, WM_MOUSEFIRST, WM_MOUSEWHEEL, PM_REMOVE));
    EXPECT_EQ(static_cast<UINT>(WM_MOUSEMOVE), m.message);
    ASSERT_TRUE(mira_raton(NULL, &m));
    EXPECT_EQ(static_cast<UINT>(WM_MOUSEWHEEL), m.message);
    ASSERT_TRUE(PeekMessageA(&m, NULL, WM_MOUSEWHEEL, WM_MOUSEWHEEL, PM_REMOVE));
    EXPECT_FALSE(mira_raton(NULL, &m));
}

TEST_F(Cola, PostingToAWindowThatDoesNotExistFails)
{
    HWND hwnd = vstgdi::crea_ventana(10, 10, 20, 20);
    ASSERT_NE(nullptr, hwnd);
    vstgdi::destruye_ventana(hwnd);
    EXPECT_FALSE(PostMessageA(hwnd, WM_USER + 7, 0, 0));
    MSG m;
    EXPECT_FALSE(PeekMessageA(&m, NULL, 0, 0, PM_NOREMOVE));
}

TEST_F(Cola, MessagesOfTheThreadOnly)
{
    ASSERT_TRUE(vstgdi::publica(NULL, WM_MOUSEWHEEL, 0, 0));
    MSG m;
    HWND solo_hilo = reinterpret_cast<HWND>(static_cast<intptr_t>(-1));
    ASSERT_TRUE(PeekMessageA(&m, solo_hilo, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(static_cast<UINT>(WM_MOUSEWHEEL), m.message);
}

TEST(Rectangulos, IntersectRectAnswersTheCommonPart)
{
    struct caso_t {
        RECT a, b;
        BOOL hay;
        RECT r;
    } casos[] = {
        { { 0, 0, 10, 10 }, { 5, 5, 15, 15 }, TRUE, { 5, 5, 10, 10 } },
        { { 0, 0, 10, 10 }, { 10, 0, 20, 10 }, FALSE, { 0, 0, 0, 0 } },
        { { -1, -1, 101, 101 }, { 0, 0, 100, 100 }, TRUE, { 0, 0, 100, 100 } },
        { { 3, 3, 3, 8 }, { 0, 0, 10, 10 }, FALSE, { 0, 0, 0, 0 } },
    };
    for (const caso_t &c : casos)
    {
        RECT r = { 99, 99, 99, 99 };
        EXPECT_EQ(c.hay, IntersectRect(&r, &c.a, &c.b));
        EXPECT_EQ(c.r.left, r.left);
        EXPECT_EQ(c.r.top, r.top);
        EXPECT_EQ(c.r.right, r.right);
        EXPECT_EQ(c.r.bottom, r.bottom);
    }
}

// A window of 200 x 120 at (30, 40). Where the system cannot make one (a
// Wine without a display driver) these tests are skipped.
class Ventanas : public Cola {
protected:
    void SetUp() override
    {
        Cola::SetUp();
        hwnd_ = vstgdi::crea_ventana(30, 40, 200, 120);
        ASSERT_NE(nullptr, hwnd_);
    }

    void TearDown() override
    {
        vacia_cola();
        if (hwnd_ != NULL)
            vstgdi::destruye_ventana(hwnd_);
        Cola::TearDown();
    }

    HWND hwnd_ = NULL;
};

TEST_F(Ventanas, RectanglesOfAWindowWithoutFrame)
{
    RECT r;
    EXPECT_TRUE(GetWindowRect(hwnd_, &r));
    EXPECT_EQ(30, r.left);
    EXPECT_EQ(40, r.top);
    EXPECT_EQ(230, r.right);
    EXPECT_EQ(160, r.bottom);
    EXPECT_TRUE(GetClientRect(hwnd_, &r));
    EXPECT_EQ(0, r.left);
    EXPECT_EQ(0, r.top);
    EXPECT_EQ(200, r.right);
    EXPECT_EQ(120, r.bottom);
#ifndef _WIN32
    // The rectangle is required: USER32 leaves a null one undefined (Wine
    // answers TRUE and writes nothing); the stand-in refuses it.
    EXPECT_FALSE(GetClientRect(hwnd_, NULL));
#endif
}

TEST_F(Ventanas, WindowContextBelongsToItsWindow)
{
    HDC dc = GetDC(hwnd_);
    ASSERT_NE(nullptr, dc);
    EXPECT_EQ(hwnd_, WindowFromDC(dc));
    EXPECT_EQ(static_cast<DWORD>(OBJ_DC), GetObjectType(dc));
    EXPECT_EQ(GetStockObject(BLACK_PEN), GetCurrentObject(dc, OBJ_PEN));
    EXPECT_EQ(96, GetDeviceCaps(dc, LOGPIXELSY));
    // A memory context compatible with it holds no window.
    HDC memoria = CreateCompatibleDC(dc);
    EXPECT_EQ(nullptr, WindowFromDC(memoria));
    HBITMAP bm = CreateCompatibleBitmap(dc, 4, 4);
    BITMAP info = {};
    ASSERT_EQ(static_cast<int>(sizeof info), GetObject(bm, sizeof info, &info));
    EXPECT_GT(info.bmBitsPixel, 1);
    DeleteObject(bm);
    DeleteDC(memoria);
    EXPECT_EQ(1, ReleaseDC(hwnd_, dc));
}

TEST_F(Ventanas, PaintHandsOutAContextOfTheWindow)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    ASSERT_NE(nullptr, dc);
    EXPECT_EQ(dc, ps.hdc);
    EXPECT_EQ(hwnd_, WindowFromDC(dc));
    // What it may paint lies within the client area.
    EXPECT_GE(ps.rcPaint.left, 0);
    EXPECT_GE(ps.rcPaint.top, 0);
    EXPECT_LE(ps.rcPaint.right, 200);
    EXPECT_LE(ps.rcPaint.bottom, 120);
    Objeto<HBRUSH> b(CreateSolidBrush(RGB(0, 0, 0)));
    RECT r = { 0, 0, 10, 10 };
    EXPECT_NE(0, FillRect(dc, &r, b.get()));
    EXPECT_TRUE(EndPaint(hwnd_, &ps));
}

TEST_F(Ventanas, PeekOfOneWindowSkipsTheOthers)
{
    HWND otra = vstgdi::crea_ventana(0, 0, 10, 10);
    ASSERT_NE(nullptr, otra);
    ASSERT_TRUE(vstgdi::publica(otra, WM_MOUSEMOVE, 0, 0));
    MSG m;
    EXPECT_FALSE(mira_raton(hwnd_, &m));
    ASSERT_TRUE(vstgdi::publica(hwnd_, WM_MOUSEWHEEL, 0, 0));
    ASSERT_TRUE(mira_raton(hwnd_, &m));
    EXPECT_EQ(hwnd_, m.hwnd);
    EXPECT_EQ(static_cast<UINT>(WM_MOUSEWHEEL), m.message);
    // Without a window every window of the thread counts.
    ASSERT_TRUE(mira_raton(NULL, &m));
    EXPECT_EQ(otra, m.hwnd);
    vacia_cola();
    vstgdi::destruye_ventana(otra);
}

#ifndef _WIN32
// The stand-in's own windows: what its test hooks promise.
TEST_F(Ventanas, StandInPaintHandsOutWhatWasInvalidated)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    ASSERT_NE(nullptr, dc);
    EXPECT_EQ(200, ps.rcPaint.right);
    EXPECT_EQ(120, ps.rcPaint.bottom);
    EndPaint(hwnd_, &ps);

    // Nothing waits now; then only the invalidated part, which clips the paint.
    dc = BeginPaint(hwnd_, &ps);
    EXPECT_EQ(0, ps.rcPaint.right - ps.rcPaint.left);
    EndPaint(hwnd_, &ps);
    RECT parte = { 10, 20, 30, 40 };
    EXPECT_TRUE(vstwin32_invalida_ventana(hwnd_, &parte));
    dc = BeginPaint(hwnd_, &ps);
    EXPECT_EQ(10, ps.rcPaint.left);
    EXPECT_EQ(40, ps.rcPaint.bottom);
    Objeto<HBRUSH> negro(CreateSolidBrush(RGB(0, 0, 0)));
    RECT todo = { 0, 0, 200, 120 };
    FillRect(dc, &todo, negro.get());
    EndPaint(hwnd_, &ps);

    // The window keeps its pixels from one context to the next.
    HDC otro = GetDC(hwnd_);
    EXPECT_EQ(RGB(0, 0, 0), GetPixel(otro, 10, 20));
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(otro, 9, 20));
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(otro, 30, 39));
    ReleaseDC(hwnd_, otro);
}

TEST_F(Ventanas, StandInWindowsMoveAndGo)
{
    RECT nuevo = { 5, 6, 105, 56 };
    EXPECT_TRUE(vstwin32_mueve_ventana(hwnd_, &nuevo));
    RECT r;
    GetWindowRect(hwnd_, &r);
    EXPECT_EQ(5, r.left);
    EXPECT_EQ(56, r.bottom);
    GetClientRect(hwnd_, &r);
    EXPECT_EQ(100, r.right);
    EXPECT_EQ(50, r.bottom);
    HDC dc = GetDC(hwnd_);
    RECT caja;
    GetClipBox(dc, &caja);
    EXPECT_EQ(100, caja.right);
    ASSERT_TRUE(vstwin32_publica_mensaje(hwnd_, WM_MOUSEMOVE, 0, 0));

    // Destroyed: its contexts and messages go with it.
    EXPECT_TRUE(vstwin32_destruye_ventana(hwnd_));
    EXPECT_EQ(0u, GetObjectType(dc));
    MSG m;
    EXPECT_FALSE(PeekMessageA(&m, NULL, 0, 0, PM_NOREMOVE));
    EXPECT_FALSE(GetClientRect(hwnd_, &r));
    EXPECT_EQ(nullptr, GetDC(hwnd_));
    EXPECT_FALSE(vstwin32_publica_mensaje(hwnd_, WM_MOUSEMOVE, 0, 0));
    hwnd_ = NULL;
}
#endif

} // namespace
