// USER32 functions the library calls: screen and scroll-bar metrics, the
// cursor, and the process switches. On Windows the real API answers.
#include <base/vst_test_base.h>

#include <windows.h>
#ifndef _WIN32
#include <vstwin32.h>
#endif

namespace {

// Checks screen metrics, cursor movement and process switches against rules that hold on a real
// desktop, and against exact values where the vstwin32 substitute answers. The cursor belongs to
// the whole session, so the fixture remembers its position before each test and puts it back
// afterwards. Off Windows the substitute is reset around every test, which also clears a forced
// GetCursorPos failure or a switch left on. The last group of tests uses the substitute's own
// hooks and is built only there.
class User32 : public VstTestBase {
    // As a member it exists before SetUp and outlasts TearDown, so the cursor is still covered by
    // it while its position is being restored.
    vsttest::BloqueoCursor bloqueo_;

protected:
    void SetUp() override
    {
        VstTestBase::SetUp();
#ifndef _WIN32
        vstwin32_reinicia();
#endif
        // Follows the reset, so a failure forced earlier cannot spoil this reading. If the
        // position cannot be read, TearDown leaves the cursor where it is.
        cursor_previo_ = GetCursorPos(&cursor_inicial_) != FALSE;
    }

    void TearDown() override
    {
        if (cursor_previo_)
            SetCursorPos(cursor_inicial_.x, cursor_inicial_.y);
#ifndef _WIN32
        vstwin32_reinicia();
#endif
        VstTestBase::TearDown();
    }

    // The virtual screen: left, top, right and bottom edges inclusive.
    static RECT pantalla_virtual()
    {
        int x = GetSystemMetrics(SM_XVIRTUALSCREEN), y = GetSystemMetrics(SM_YVIRTUALSCREEN);
        // A width of 1920 starting at 0 gives a right edge of 1919, unlike the usual RECT, whose
        // right and bottom lie just outside.
        return RECT{ x, y, x + GetSystemMetrics(SM_CXVIRTUALSCREEN) - 1, y + GetSystemMetrics(SM_CYVIRTUALSCREEN) - 1 };
    }

private:
    POINT cursor_inicial_ = { 0, 0 };
    bool cursor_previo_ = false;
};

struct metrica_t {
    int indice;
    const char *nombre;
    // Compared only off Windows; a real desktop may have other sizes, so there the value just has
    // to be positive.
    int valor_linux;
};

const metrica_t k_metricas[] = {
    { SM_CXSCREEN, "SM_CXSCREEN", 1920 },
    { SM_CYSCREEN, "SM_CYSCREEN", 1080 },
    { SM_CXVIRTUALSCREEN, "SM_CXVIRTUALSCREEN", 1920 },
    { SM_CYVIRTUALSCREEN, "SM_CYVIRTUALSCREEN", 1080 },
    { SM_CMONITORS, "SM_CMONITORS", 1 },
    { SM_CXVSCROLL, "SM_CXVSCROLL", 17 },
    { SM_CYHSCROLL, "SM_CYHSCROLL", 17 },
    { SM_CYVSCROLL, "SM_CYVSCROLL", 17 },
    { SM_CXHSCROLL, "SM_CXHSCROLL", 17 },
    { SM_CYVTHUMB, "SM_CYVTHUMB", 17 },
    { SM_CXHTHUMB, "SM_CXHTHUMB", 17 },
    { SM_CXICON, "SM_CXICON", 32 },
    { SM_CYICON, "SM_CYICON", 32 },
    { SM_CXCURSOR, "SM_CXCURSOR", 32 },
    { SM_CYCURSOR, "SM_CYCURSOR", 32 },
    { SM_CXSMICON, "SM_CXSMICON", 16 },
    { SM_CYSMICON, "SM_CYSMICON", 16 },
};

TEST_F(User32, SystemMetricsArePositive)
{
    for (const metrica_t &m : k_metricas) {
        SCOPED_TRACE(m.nombre);
        int valor = GetSystemMetrics(m.indice);
        EXPECT_GT(valor, 0);
#ifndef _WIN32
        EXPECT_EQ(valor, m.valor_linux);
#endif
    }
}

TEST_F(User32, VirtualScreenHoldsThePrimaryScreen)
{
    RECT v = pantalla_virtual();
    // A monitor to the left of or above the primary one gives the virtual screen a negative
    // origin, so only an upper bound holds in general.
    EXPECT_LE(v.left, 0);
    EXPECT_LE(v.top, 0);
    EXPECT_GE(v.right, GetSystemMetrics(SM_CXSCREEN) - 1);
    EXPECT_GE(v.bottom, GetSystemMetrics(SM_CYSCREEN) - 1);
#ifndef _WIN32
    EXPECT_EQ(v.left, 0);
    EXPECT_EQ(v.top, 0);
#endif
}

TEST_F(User32, ScrollBarThicknessIsTheSameAcrossMetrics)
{
    // Vertical bars: width of the bar and of the horizontal bar's arrows and thumb.
    EXPECT_EQ(GetSystemMetrics(SM_CXHSCROLL), GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(GetSystemMetrics(SM_CXHTHUMB), GetSystemMetrics(SM_CXVSCROLL));
    // Horizontal bars: height of the bar and of the vertical bar's arrows and thumb.
    EXPECT_EQ(GetSystemMetrics(SM_CYVSCROLL), GetSystemMetrics(SM_CYHSCROLL));
    EXPECT_EQ(GetSystemMetrics(SM_CYVTHUMB), GetSystemMetrics(SM_CYHSCROLL));
}

TEST_F(User32, UnknownMetricIsZero)
{
    // Zero is also the failure value of GetSystemMetrics, so a caller cannot tell an unknown index
    // from a metric that is really zero.
    for (int indice : { -1, 1000, 0x7FFFFFFF }) {
        SCOPED_TRACE(indice);
        EXPECT_EQ(GetSystemMetrics(indice), 0);
    }
}

TEST_F(User32, CursorReadsBackWhereItWasPut)
{
    ASSERT_TRUE(SetCursorPos(100, 200));
    // Starts at a point that was never set, so a call that succeeds without writing would be
    // noticed.
    POINT p = { -7, -7 };
    ASSERT_TRUE(GetCursorPos(&p));
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 200);
}

TEST_F(User32, CursorStaysOnTheScreen)
{
    RECT v = pantalla_virtual();
    // Each axis is clamped on its own. On a 1920 x 1080 screen at the origin, (-50, 30) becomes
    // (0, 30) and (1920, 1080) becomes (1919, 1079). The last case is already on the corner and
    // must not move.
    struct caso_t {
        LONG x, y;
        LONG esperado_x, esperado_y;
    } casos[] = {
        { v.left - 50, 30, v.left, 30 },
        { 40, v.top - 1, 40, v.top },
        { v.right + 1, v.bottom + 1, v.right, v.bottom },
        { 100000, -100000, v.right, v.top },
        { v.right, v.bottom, v.right, v.bottom },
    };
    for (const caso_t &c : casos) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        ASSERT_TRUE(SetCursorPos(static_cast<int>(c.x), static_cast<int>(c.y)));
        POINT p = { -7, -7 };
        ASSERT_TRUE(GetCursorPos(&p));
        EXPECT_EQ(p.x, c.esperado_x);
        EXPECT_EQ(p.y, c.esperado_y);
    }
}

TEST_F(User32, GetCursorPosWithoutAPointFails)
{
    EXPECT_FALSE(GetCursorPos(NULL));
}

TEST_F(User32, SetProcessDPIAwareSucceeds)
{
    EXPECT_TRUE(SetProcessDPIAware());
    // A second call must succeed too, since the switch may already be on.
    EXPECT_TRUE(SetProcessDPIAware());
#ifndef _WIN32
    EXPECT_TRUE(vstwin32_proceso_dpi_aware());
#endif
}

#ifndef _WIN32

TEST_F(User32, HookPlacesTheCursorExactly)
{
    // Unlike SetCursorPos, the hook does not clamp: (-10, 5000) lies off the screen and must read
    // back unchanged.
    for (POINT dado : { POINT{ 0, 0 }, POINT{ 1919, 1079 }, POINT{ -10, 5000 } }) {
        vstwin32_establece_cursor(dado.x, dado.y);
        POINT p = { -7, -7 };
        ASSERT_TRUE(GetCursorPos(&p));
        EXPECT_EQ(p.x, dado.x);
        EXPECT_EQ(p.y, dado.y);
    }
}

TEST_F(User32, FailingGetCursorPosLeavesThePointAlone)
{
    vstwin32_establece_cursor(300, 400);
    vstwin32_falla_GetCursorPos(TRUE);
    SetLastError(ERROR_SUCCESS);
    // Two different values, so that a swap of the coordinates would show as well as a write.
    POINT p = { -7, -8 };
    EXPECT_FALSE(GetCursorPos(&p));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
    EXPECT_EQ(p.x, -7);
    EXPECT_EQ(p.y, -8);

    vstwin32_falla_GetCursorPos(FALSE);
    ASSERT_TRUE(GetCursorPos(&p));
    // The forced failure hid the position without losing it.
    EXPECT_EQ(p.x, 300);
    EXPECT_EQ(p.y, 400);
}

TEST_F(User32, SwitchesAreRecordedAndReset)
{
    EXPECT_FALSE(vstwin32_proceso_dpi_aware());
    EXPECT_FALSE(vstwin32_ghosting_deshabilitado());

    DisableProcessWindowsGhosting();
    EXPECT_TRUE(vstwin32_ghosting_deshabilitado());
    // Each switch is recorded separately: turning ghosting off must not mark the process as DPI
    // aware.
    EXPECT_FALSE(vstwin32_proceso_dpi_aware());

    SetProcessDPIAware();
    vstwin32_establece_cursor(5, 6);
    vstwin32_falla_GetCursorPos(TRUE);
    // Has four things to undo: both switches, the cursor position and the forced failure. The
    // successful read of (0, 0) below proves the last two.
    vstwin32_reinicia();

    EXPECT_FALSE(vstwin32_proceso_dpi_aware());
    EXPECT_FALSE(vstwin32_ghosting_deshabilitado());
    POINT p = { -7, -7 };
    ASSERT_TRUE(GetCursorPos(&p));
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
}

#endif

} // namespace
