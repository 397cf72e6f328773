// Controls of a dialog as message-level sessions use them: control ids and
// dialog items, parents, the enabled state, window values, client and screen
// coordinates; on Windows against the real system, which is the reference.
#include "gdi_comun.h"

#include <gtest/gtest.h>

#include <cstring>

#ifndef _WIN32
#include <vstwin32.h>
#endif

namespace {

// A frameless dialog of 300 x 200 at (100, 80) with a control (id 11) at
// (10, 20) of 50 x 30 in it, and a control (id 12) inside that one at (5, 5).
class Controles : public ::testing::Test {
protected:
    // The screen positions follow from the nesting: the dialog at (100, 80) plus (10, 20) gives
    // (110, 100), and (5, 5) more gives (115, 105). This works only because the dialog has no
    // frame, so its client area starts at its window corner.
    void SetUp() override
    {
        dlg_ = vstgdi::crea_ventana(100, 80, 300, 200);
        ASSERT_NE(dlg_, nullptr);
        hijo_ = crea_hijo(dlg_, 110, 100, 10, 20, 50, 30, 11);
        nieto_ = crea_hijo(hijo_, 115, 105, 5, 5, 20, 10, 12);
        ASSERT_NE(hijo_, nullptr);
        ASSERT_NE(nieto_, nullptr);
    }
    void TearDown() override
    {
        // Innermost window first, because on Windows destroying a parent also destroys its
        // children and their handles would then be stale. Null handles occur when an assertion in
        // SetUp stops it early, since TearDown still runs.
        for (HWND h : {nieto_, hijo_, dlg_})
            if (h != NULL)
                vstgdi::destruye_ventana(h);
    }

    // x, y: the screen position (stand-in); cx, cy: in the parent's client area.
    static HWND crea_hijo(HWND padre, LONG x, LONG y, LONG cx, LONG cy, LONG ancho, LONG alto, int id)
    {
#ifdef _WIN32
        (void)x;
        (void)y;
        // For a WS_CHILD window the menu argument carries the control id, and the position is
        // relative to the parent's client area.
        return CreateWindowExA(0, "STATIC", "", WS_CHILD, cx, cy, ancho, alto, padre, (HMENU)(INT_PTR)id,
                               GetModuleHandleA(NULL), NULL);
#else
        (void)cx;
        (void)cy;
        RECT r = {x, y, x + ancho, y + alto};
        HWND h = vstwin32_crea_ventana(&r);
        vstwin32_establece_padre(h, padre);
        SetWindowLongPtrA(h, GWLP_ID, id);
        return h;
#endif
    }

    HWND dlg_ = NULL, hijo_ = NULL, nieto_ = NULL;
};

TEST_F(Controles, ControlIdsFindDirectChildrenOnly)
{
    EXPECT_EQ(GetDlgCtrlID(hijo_), 11);
    EXPECT_EQ(GetDlgCtrlID(nieto_), 12);
    EXPECT_EQ(GetDlgItem(dlg_, 11), hijo_);
    EXPECT_EQ(GetDlgItem(hijo_, 12), nieto_);
    // The id 12 exists, but two levels below the dialog, so a recursive search would wrongly find
    // it; 99 belongs to no control.
    EXPECT_EQ(GetDlgItem(dlg_, 12), nullptr);
    EXPECT_EQ(GetDlgItem(dlg_, 99), nullptr);
}

TEST_F(Controles, ParentsAndEnabledState)
{
    EXPECT_EQ(GetParent(nieto_), hijo_);
    EXPECT_EQ(GetParent(hijo_), dlg_);
    EXPECT_EQ(GetParent(dlg_), nullptr);
    EXPECT_TRUE(IsWindowEnabled(hijo_));
    EnableWindow(hijo_, FALSE);
    EXPECT_FALSE(IsWindowEnabled(hijo_));
    EnableWindow(hijo_, TRUE);
    EXPECT_TRUE(IsWindowEnabled(hijo_));
}

TEST_F(Controles, UserDataAndIdAreWindowValues)
{
    static int dato;
    EXPECT_EQ(GetWindowLongPtrA(hijo_, GWLP_USERDATA), 0);
    // The setter returns the previous value: 0 here, and the address of dato when it is reset
    // below.
    EXPECT_EQ(SetWindowLongPtrA(hijo_, GWLP_USERDATA, (LONG_PTR)&dato), 0);
    EXPECT_EQ(GetWindowLongPtrA(hijo_, GWLP_USERDATA), (LONG_PTR)&dato);
    EXPECT_EQ(SetWindowLongPtrA(hijo_, GWLP_USERDATA, 0), (LONG_PTR)&dato);
    EXPECT_EQ(GetWindowLongPtrA(hijo_, GWLP_ID), 11);
}

TEST_F(Controles, ClientAndScreenCoordinates)
{
    // (4, 6) in the inner control is (115 + 4, 105 + 6) = (119, 111) on the screen, and minus
    // (110, 100) it is (9, 11) in the outer one.
    POINT p = {4, 6};
    ASSERT_TRUE(ClientToScreen(nieto_, &p));
    EXPECT_EQ(p.x, 119);
    EXPECT_EQ(p.y, 111);
    ASSERT_TRUE(ScreenToClient(hijo_, &p));
    EXPECT_EQ(p.x, 9);
    EXPECT_EQ(p.y, 11);
    RECT r;
    ASSERT_TRUE(GetWindowRect(hijo_, &r));
    EXPECT_EQ(r.left, 110);
    EXPECT_EQ(r.top, 100);
}

TEST_F(Controles, ClassNameIsTruncatedToTheBuffer)
{
#ifndef _WIN32
    ASSERT_TRUE(vstwin32_establece_clase(hijo_, "Static"));
#endif
    char nombre[16];
    EXPECT_EQ(GetClassNameA(hijo_, nombre, sizeof(nombre)), 6);
    EXPECT_STREQ(nombre, "Static");
    // Four bytes hold three characters and the terminator; the returned length leaves the
    // terminator out.
    EXPECT_EQ(GetClassNameA(hijo_, nombre, 4), 3);
    EXPECT_STREQ(nombre, "Sta");
}

#ifndef _WIN32
TEST_F(Controles, StandInSentMessagesAnswerWhatWasSet)
{
    EXPECT_EQ(SendMessageA(hijo_, TVM_GETVISIBLECOUNT, 0, 0), 0);
    ASSERT_TRUE(vstwin32_establece_respuesta(hijo_, TVM_GETVISIBLECOUNT, 4));
    EXPECT_EQ(SendMessageA(hijo_, TVM_GETVISIBLECOUNT, 0, 0), 4);
    // The answer belongs to one window, so the inner control still gives the default 0.
    EXPECT_EQ(SendMessageA(nieto_, TVM_GETVISIBLECOUNT, 0, 0), 0);
}

TEST_F(Controles, StandInCallsOnAWindowThatIsGoneFail)
{
    HWND h = crea_hijo(dlg_, 0, 0, 0, 0, 5, 5, 13);
    vstgdi::destruye_ventana(h);
    POINT p = {0, 0};
    EXPECT_FALSE(ClientToScreen(h, &p));
    EXPECT_EQ(GetParent(h), nullptr);
    // Read directly after GetParent, before another call can replace the code.
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_EQ(GetDlgItem(dlg_, 13), nullptr);
    EXPECT_FALSE(IsWindowEnabled(h));
    EXPECT_FALSE(vstwin32_establece_respuesta(h, 1, 1));
}
#endif

} // namespace
