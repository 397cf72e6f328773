// Window relations and activation: IsWindow, IsChild, EnableWindow,
// GetActiveWindow and SetActiveWindow. What needs windows of its own runs on
// the stand-in's windows; on Windows no window can be made under the Wine the
// tests run on, so those cases skip there and the rest runs against the real
// API on the desktop window and on handles that name no window.
#include "gdi_comun.h"

#include <vector>

namespace {

HWND escritorio()
{
    // The window of the screen's context is the desktop window, on both targets.
    HDC dc = GetDC(NULL);
    HWND hwnd = WindowFromDC(dc);
    ReleaseDC(NULL, dc);
    return hwnd;
}

// A value that names no window on either target.
HWND inexistente()
{
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7FFF0E10));
}

TEST(VentanasUser32, ExistenceAndDescentWithoutWindowsOfOurOwn)
{
    HWND mesa = escritorio();
    ASSERT_NE(nullptr, mesa);
    struct caso_t {
        const char *que;
        BOOL obtenido;
        BOOL esperado;
    } casos[] = {
        { "IsWindow(desktop)", IsWindow(mesa), TRUE },
        { "IsWindow(NULL)", IsWindow(NULL), FALSE },
        { "IsWindow(no window)", IsWindow(inexistente()), FALSE },
        { "IsChild(desktop, desktop)", IsChild(mesa, mesa), FALSE },
        { "IsChild(NULL, desktop)", IsChild(NULL, mesa), FALSE },
        { "IsChild(desktop, NULL)", IsChild(mesa, NULL), FALSE },
        { "IsChild(desktop, no window)", IsChild(mesa, inexistente()), FALSE },
    };
    for (const caso_t &c : casos)
        EXPECT_EQ(c.esperado, c.obtenido != FALSE ? TRUE : FALSE) << c.que;
}

TEST(VentanasUser32, CallsOnAWindowThatDoesNotExistFail)
{
    for (HWND h : { static_cast<HWND>(NULL), inexistente() })
    {
        SetLastError(0);
        EXPECT_FALSE(EnableWindow(h, FALSE));
        EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE), GetLastError());
    }
    HWND antes = GetActiveWindow();
    SetLastError(0);
    EXPECT_EQ(nullptr, SetActiveWindow(inexistente()));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE), GetLastError());
    EXPECT_EQ(antes, GetActiveWindow());
}

// Windows of our own, destroyed at the end; the active window is put back.
class VentanasPropias : public VstTestBase {
protected:
    void SetUp() override
    {
        VstTestBase::SetUp();
        activa_antes_ = GetActiveWindow();
        for (int i = 0; i < 4; i++)
        {
            HWND h = vstgdi::crea_ventana(10 * i, 10 * i, 100, 80);
            ASSERT_NE(nullptr, h);
            ventanas_.push_back(h);
        }
    }

    void TearDown() override
    {
        for (HWND h : ventanas_)
            if (IsWindow(h))
                vstgdi::destruye_ventana(h);
        if (activa_antes_ != NULL)
            SetActiveWindow(activa_antes_);
        VstTestBase::TearDown();
    }

    // hija becomes a child window of padre, as a control is made.
    static void hija_de(HWND hija, HWND padre)
    {
#ifdef _WIN32
        LONG_PTR estilo = GetWindowLongPtrA(hija, GWL_STYLE);
        SetWindowLongPtrA(hija, GWL_STYLE, (estilo & ~(LONG_PTR)WS_POPUP) | WS_CHILD);
        SetParent(hija, padre);
#else
        ASSERT_TRUE(vstwin32_establece_padre(hija, padre));
#endif
    }

    static void quita_estilo_hija(HWND h)
    {
        SetWindowLongPtrA(h, GWL_STYLE, GetWindowLongPtrA(h, GWL_STYLE) & ~(LONG_PTR)WS_CHILD);
    }

    std::vector<HWND> ventanas_;
    HWND activa_antes_ = NULL;
};

TEST_F(VentanasPropias, EnableWindowAnswersWhetherTheWindowWasDisabled)
{
    HWND h = ventanas_[0];
    struct paso_t {
        BOOL habilitar;
        BOOL estaba_deshabilitada;
    } pasos[] = {
        { TRUE, FALSE },  // a new window is enabled
        { FALSE, FALSE }, // disabling an enabled one
        { FALSE, TRUE },  // disabling again
        { TRUE, TRUE },   // enabling a disabled one
        { TRUE, FALSE },
    };
    for (const paso_t &p : pasos)
        EXPECT_EQ(p.estaba_deshabilitada, EnableWindow(h, p.habilitar) != FALSE ? TRUE : FALSE)
            << "habilitar " << p.habilitar;
    // Windows are enabled one by one.
    EXPECT_FALSE(EnableWindow(ventanas_[1], TRUE));
}

TEST_F(VentanasPropias, IsChildFollowsTheWholeChainOfParents)
{
    // a <- b <- c; d stands alone.
    HWND a = ventanas_[0], b = ventanas_[1], c = ventanas_[2], d = ventanas_[3];
    hija_de(b, a);
    hija_de(c, b);
    struct caso_t {
        HWND padre, hija;
        BOOL es;
        const char *que;
    } casos[] = {
        { a, b, TRUE, "a b" },  { a, c, TRUE, "a c" },  { b, c, TRUE, "b c" },
        { b, a, FALSE, "b a" }, { c, a, FALSE, "c a" }, { a, a, FALSE, "a a" },
        { d, c, FALSE, "d c" }, { c, d, FALSE, "c d" }, { escritorio(), a, FALSE, "desktop a" },
    };
    for (const caso_t &k : casos)
        EXPECT_EQ(k.es, IsChild(k.padre, k.hija) != FALSE ? TRUE : FALSE) << k.que;

    // The chain stops at the first window that is no child window: b keeps
    // its parent but loses the style.
    quita_estilo_hija(b);
    EXPECT_TRUE(IsChild(b, c));
    EXPECT_FALSE(IsChild(a, c));
    EXPECT_FALSE(IsChild(a, b));
}

#ifndef _WIN32
TEST_F(VentanasPropias, AParentCannotBecomeItsOwnDescendant)
{
    HWND a = ventanas_[0], b = ventanas_[1];
    ASSERT_TRUE(vstwin32_establece_padre(b, a));
    EXPECT_FALSE(vstwin32_establece_padre(a, b));
    EXPECT_FALSE(vstwin32_establece_padre(a, a));
    EXPECT_FALSE(vstwin32_establece_padre(a, inexistente()));
    ASSERT_TRUE(vstwin32_establece_padre(b, NULL));
    EXPECT_FALSE(IsChild(a, b));
}
#endif

TEST_F(VentanasPropias, SetActiveWindowAnswersThePreviousOne)
{
    HWND a = ventanas_[0], b = ventanas_[1];
    HWND antes = GetActiveWindow();
    EXPECT_EQ(antes, SetActiveWindow(a));
    EXPECT_EQ(a, GetActiveWindow());
    EXPECT_EQ(a, SetActiveWindow(b));
    EXPECT_EQ(b, GetActiveWindow());
    EXPECT_EQ(b, SetActiveWindow(b));
}

TEST_F(VentanasPropias, ADestroyedWindowIsGoneForEveryCall)
{
    HWND a = ventanas_[0], b = ventanas_[1];
    hija_de(b, a);
    ASSERT_FALSE(EnableWindow(b, FALSE));
    SetActiveWindow(b);
    vstgdi::destruye_ventana(b);

    EXPECT_FALSE(IsWindow(b));
    EXPECT_FALSE(IsChild(a, b));
    EXPECT_NE(b, GetActiveWindow());
    SetLastError(0);
    EXPECT_FALSE(EnableWindow(b, TRUE));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE), GetLastError());
    EXPECT_EQ(nullptr, SetActiveWindow(b));
    // The other window is untouched.
    EXPECT_TRUE(IsWindow(a));
    EXPECT_FALSE(EnableWindow(a, TRUE));
}

} // namespace
