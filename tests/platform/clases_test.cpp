// Conformance of the system cursors (LoadCursorA), against the stand-in on
// Linux and the system (under Wine) on Windows.
#include <base/vst_test_base.h>

#include <windows.h>

#include <set>

namespace {

// Loads the standard system cursors by numeric id and checks their identity and shape, then checks
// which requests fail and with which error code. The first test walks CURSORES, loads each id
// twice and measures the cursor through the bitmaps GetIconInfo returns. The second walks its own
// table of requests that must give a null handle. The tests share only constant data, so they can
// run in either order.
struct Cursor {
    const char *nombre;
    WORD id;
};

// The standard cursors; the first nine are those the library hands out.
const Cursor CURSORES[] = {
    {"arrow", 32512},       {"wait", 32514},     {"cross", 32515},   {"app starting", 32650},
    {"size west-east", 32644}, {"size north-south", 32645}, {"size all", 32646}, {"no", 32648},
    {"help", 32651},        {"text beam", 32513}, {"up arrow", 32516}, {"size nwse", 32642},
    {"size nesw", 32643},   {"hand", 32649},
};

TEST(CursoresSistema, EachStandardIdIsOneSharedCursorWithItsHotSpotInside)
{
    // Holds the handles of earlier ids; insert reports false for one already present, so two ids
    // giving the same cursor fail.
    std::set<HCURSOR> vistos;
    for (const Cursor &c : CURSORES) {
        SCOPED_TRACE(c.nombre);
        HCURSOR cursor = LoadCursorA(NULL, MAKEINTRESOURCEA(c.id));
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(LoadCursorA(NULL, MAKEINTRESOURCEA(c.id)), cursor);
        EXPECT_TRUE(vistos.insert(cursor).second) << "shared with another id";

        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(cursor, &info));
        EXPECT_FALSE(info.fIcon);
        BITMAP mascara = {};
        ASSERT_NE(GetObject(info.hbmMask, sizeof(mascara), &mascara), 0);
        EXPECT_EQ(mascara.bmWidth, GetSystemMetrics(SM_CXCURSOR));
        // A colour cursor's mask is one cursor high; a monochrome one would stack two masks and be
        // twice as high.
        EXPECT_EQ(mascara.bmHeight, GetSystemMetrics(SM_CYCURSOR));
        EXPECT_NE(info.hbmColor, nullptr);
        EXPECT_LT(info.xHotspot, (DWORD)mascara.bmWidth);
        EXPECT_LT(info.yHotspot, (DWORD)mascara.bmHeight);
        if (c.id == 32512) {
            EXPECT_EQ(info.xHotspot, 0u);
            EXPECT_EQ(info.yHotspot, 0u);
        }
        // GetIconInfo creates both bitmaps for the caller, who must delete them; the cursor is
        // shared and is left alone.
        DeleteObject(info.hbmMask);
        if (info.hbmColor != nullptr)
            DeleteObject(info.hbmColor);
    }
}

TEST(CursoresSistema, UnknownCursorsAndModulesWithoutResourcesGiveNothing)
{
    struct Caso {
        const char *nombre;
        bool conModulo;
        LPCSTR cursor;
        DWORD error;
    };
    const Caso casos[] = {
        {"id 1", false, MAKEINTRESOURCEA(1), 1813},
        {"id after the cross", false, MAKEINTRESOURCEA(32517), 1813},
        {"a name", false, "NO_SUCH_CURSOR", 1813},
        {"the program's module", true, MAKEINTRESOURCEA(32512), 1812},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Cleared so that a code left by the previous case cannot pass for this one's.
        SetLastError(0);
        EXPECT_EQ(LoadCursorA(c.conModulo ? GetModuleHandleA(NULL) : NULL, c.cursor), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
}

} // namespace
