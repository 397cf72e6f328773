// The virtual cursor of replay, drawn on the screen's device context: the
// saved rectangle near the screen's edges, the background put back, pixels
// painted over it kept, hiding and showing, and menus moving the real pointer.
#include "sesiones_prueba.h"

#include <vestrol/dialogo.h>

#include <ostream>
#include <vector>

namespace {

// The screen's pixels of a rectangle.
std::vector<COLORREF> pixeles(int x, int y, int ancho, int alto)
{
    HDC hdc = GetDC(NULL);
    std::vector<COLORREF> p;
    // Rows run in the outer loop, so element 0 is the top left pixel. Two readings compare equal
    // as vectors only when they cover the same rectangle in this same order.
    for (int j = y; j < y + alto; j++)
        for (int i = x; i < x + ancho; i++)
            p.push_back(GetPixel(hdc, i, j));
    ReleaseDC(NULL, hdc);
    return p;
}

void pinta(int x, int y, int ancho, int alto, COLORREF color)
{
    HDC hdc = GetDC(NULL);
    HBRUSH brocha = CreateSolidBrush(color);
    // FillRect leaves out the right and bottom edges, so adding the width and height fills exactly
    // that many pixels: x 80 with width 60 paints columns 80 to 139.
    RECT r = {x, y, x + ancho, y + alto};
    FillRect(hdc, &r, brocha);
    DeleteObject(brocha);
    ReleaseDC(NULL, hdc);
}

// Gives each test a fresh cursor on the screen and a panel component to place it over. The fixture
// owns both.
class SescursTest : public SesionesTest {
protected:
    void SetUp() override
    {
        SesionesTest::SetUp();
        comp_ = vsttest::crea_componente(IT_PANEL, "cursor");
        cursor_ = sescurs_crea_en_pantalla();
        // The size is read at run time because the edge cases are given relative to the right and
        // bottom edges.
        ancho_pantalla_ = GetSystemMetrics(SM_CXSCREEN);
        alto_pantalla_ = GetSystemMetrics(SM_CYSCREEN);
    }

    void TearDown() override
    {
        // The cursor goes first, while the component it was moved over still exists, and the base
        // fixture is taken down last.
        if (cursor_ != nullptr)
            sescurs_destruye(&cursor_);
        comp_destruye(&comp_);
        SesionesTest::TearDown();
    }

    // The screen keeps what is drawn on it (not so on a display-less one).
    bool pantalla_retiene()
    {
        // Two colours are written and read back, so a screen that answers one fixed colour for
        // every pixel fails. The check leaves a grey patch at (300, 300), which is why tests call
        // it before they paint and read their own background.
        pinta(300, 300, 2, 2, RGB(1, 2, 3));
        bool retiene = pixeles(300, 300, 1, 1)[0] == RGB(1, 2, 3);
        pinta(300, 300, 2, 2, RGB(200, 200, 200));
        return retiene && pixeles(300, 300, 1, 1)[0] == RGB(200, 200, 200);
    }

    Componente_t *comp_ = nullptr;
    sescurs_t *cursor_ = nullptr;
    int ancho_pantalla_ = 0, alto_pantalla_ = 0;
};

struct CasoBorde {
    const char *nombre;
    int x, y;                        // the point; negative: from the right or bottom edge
    int xf, yf, anchof, altof;       // the rectangle expected; same convention for xf, yf
};

// GoogleTest finds this overload by argument lookup and shows the case's name in failures instead
// of the raw bytes of the struct.
void PrintTo(const CasoBorde &caso, std::ostream *os)
{
    *os << caso.nombre;
}

class SescursBordeTest : public SescursTest, public ::testing::WithParamInterface<CasoBorde> {};

// The saved rectangle holds the circle and the cursor image, clipped to the
// screen (the headless layer gives components no cursor image).
TEST_P(SescursBordeTest, SavedRectangleIsClippedToTheScreen)
{
    const CasoBorde &c = GetParam();
    // Values from -1 to -999 count back from the edge: on a screen 1024 wide, -4 becomes 1020.
    // Anything from -1000 down is passed unchanged, so -5000 stays a point far off the screen.
    int x = c.x < 0 && c.x > -1000 ? ancho_pantalla_ + c.x : c.x;
    int y = c.y < 0 && c.y > -1000 ? alto_pantalla_ + c.y : c.y;
    // No lower bound is needed here: a clipped rectangle never starts left of or above the screen,
    // so a negative expected corner can only mean an offset from the far edge.
    int xf = c.xf < 0 ? ancho_pantalla_ + c.xf : c.xf;
    int yf = c.yf < 0 ? alto_pantalla_ + c.yf : c.yf;
    sescurs_mueve(cursor_, comp_, x, y);
    // Starting values that no case expects, so an output left unwritten fails the comparison.
    ublong rx = -1, ry = -1;
    ubulong ra = 99, rl = 99;
    sescurs_rectangulo_fondo(cursor_, &rx, &ry, &ra, &rl);
    EXPECT_EQ(rx, xf);
    EXPECT_EQ(ry, yf);
    EXPECT_EQ(ra, (ubulong)c.anchof);
    EXPECT_EQ(rl, (ubulong)c.altof);
    sescurs_repon_fondo(cursor_);
}

// The expected numbers come from 7 pixels on each side of the point, 15 in all. At x 100 that is
// 93 to 107; at x 3 the part left of 0 is cut, leaving 0 to 10, 11 wide; at -4 it runs from -11 to
// the last column, also 11. Points whose square misses the screen expect all zeros. The extreme
// case has coordinates where adding or subtracting the margin in int would overflow.
INSTANTIATE_TEST_SUITE_P(
    Bordes, SescursBordeTest,
    ::testing::Values(
        CasoBorde{"Inside", 100, 200, 93, 193, 15, 15},
        CasoBorde{"TopLeftCorner", 0, 0, 0, 0, 8, 8},
        CasoBorde{"NearTopLeft", 3, 2, 0, 0, 11, 10},
        CasoBorde{"BottomRightCorner", -1, -1, -8, -8, 8, 8},
        CasoBorde{"NearBottomRight", -4, -2, -11, -9, 11, 9},
        CasoBorde{"OffTheScreenLeft", -5000, 50, 0, 0, 0, 0},
        CasoBorde{"OffTheScreenTop", 50, -5000, 0, 0, 0, 0},
        CasoBorde{"ExtremeCoordinates", 2147483647, -2147483647 - 1, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<CasoBorde> &i) { return std::string(i.param.nombre); });

TEST_F(SescursTest, MovingDrawsTheCursorAndErasingPutsTheBackgroundBack)
{
    if (!pantalla_retiene())
        GTEST_SKIP() << "this screen keeps no pixels";
    // The patch is wider than the cursor's rectangle at both places used below, (100, 200) and
    // (110, 205), so a stray pixel just outside that rectangle also shows up in the comparison.
    pinta(80, 180, 60, 60, RGB(10, 200, 30));
    std::vector<COLORREF> antes = pixeles(80, 180, 60, 60);
    sescurs_mueve(cursor_, comp_, 100, 200);
    EXPECT_NE(pixeles(80, 180, 60, 60), antes);
    // Column 93 is the leftmost of the saved rectangle, 100 - 7, on the row of the point itself.
    EXPECT_NE(pixeles(93, 200, 1, 1)[0], RGB(10, 200, 30)) << "the left tick";
    sescurs_repon_fondo(cursor_);
    EXPECT_EQ(pixeles(80, 180, 60, 60), antes);

    // Moving twice: the second place is drawn over the restored first.
    sescurs_mueve(cursor_, comp_, 100, 200);
    sescurs_repon_fondo(cursor_);
    sescurs_mueve(cursor_, comp_, 110, 205);
    sescurs_repon_fondo(cursor_);
    EXPECT_EQ(pixeles(80, 180, 60, 60), antes);
}

TEST_F(SescursTest, NearTheEdgesNothingIsLeftBehind)
{
    if (!pantalla_retiene())
        GTEST_SKIP() << "this screen keeps no pixels";
    const int puntos[][2] = {{0, 0}, {2, 3}, {ancho_pantalla_ - 1, alto_pantalla_ - 1}, {ancho_pantalla_ - 3, 5}};
    for (const auto &p : puntos) {
        // The patch is cut to the screen because GetPixel gives CLR_INVALID outside it. Around (0,
        // 0) it covers 0 to 19 on both axes.
        int x0 = std::max(0, p[0] - 20), y0 = std::max(0, p[1] - 20);
        int x1 = std::min(ancho_pantalla_, p[0] + 20), y1 = std::min(alto_pantalla_, p[1] + 20);
        pinta(x0, y0, x1 - x0, y1 - y0, RGB(90, 90, 250));
        std::vector<COLORREF> antes = pixeles(x0, y0, x1 - x0, y1 - y0);
        sescurs_mueve(cursor_, comp_, p[0], p[1]);
        sescurs_repon_fondo(cursor_);
        EXPECT_EQ(pixeles(x0, y0, x1 - x0, y1 - y0), antes) << p[0] << "," << p[1];
    }
}

TEST_F(SescursTest, PixelsPaintedOverTheCursorAreKept)
{
    if (!pantalla_retiene())
        GTEST_SKIP() << "this screen keeps no pixels";
    pinta(80, 180, 60, 60, RGB(10, 200, 30));
    sescurs_mueve(cursor_, comp_, 100, 200);
    // The repaint comes between drawing and erasing, so the saved background is now out of date;
    // putting it back whole would bring the old green over the new red.
    pinta(80, 180, 60, 60, RGB(250, 5, 5)); // a window repaints
    std::vector<COLORREF> repintado = pixeles(80, 180, 60, 60);
    sescurs_repon_fondo(cursor_);
    EXPECT_EQ(pixeles(80, 180, 60, 60), repintado);
    // Hiding after the background was already put back must not write the old pixels a second
    // time.
    sescurs_oculta(cursor_);
    EXPECT_EQ(pixeles(80, 180, 60, 60), repintado);
}

TEST_F(SescursTest, HidingAndShowingTwiceLeavesTheScreenAsBefore)
{
    if (!pantalla_retiene())
        GTEST_SKIP() << "this screen keeps no pixels";
    pinta(80, 180, 60, 60, RGB(10, 200, 30));
    std::vector<COLORREF> fondo = pixeles(80, 180, 60, 60);
    sescurs_mueve(cursor_, comp_, 100, 200);
    std::vector<COLORREF> con_cursor = pixeles(80, 180, 60, 60);
    sescurs_oculta(cursor_);
    EXPECT_EQ(pixeles(80, 180, 60, 60), fondo);
    sescurs_muestra(cursor_);
    sescurs_muestra(cursor_); // already shown: the background stays the one saved
    sescurs_oculta(cursor_);
    sescurs_oculta(cursor_);
    // Hides are not counted: after two of them a single show brings the cursor back.
    sescurs_muestra(cursor_);
    EXPECT_EQ(pixeles(80, 180, 60, 60), con_cursor);
    sescurs_repon_fondo(cursor_);
    EXPECT_EQ(pixeles(80, 180, 60, 60), fondo);
}

TEST_F(SescursTest, ReplayCursorHooksDoNothingWithoutAReplay)
{
    // Called first with no session at all, then again while recording; the recording must still be
    // running afterwards.
    sesiones_oculta_cursor_virtual();
    sesiones_muestra_cursor_virtual();
    control("GS");
    inicia();
    sesiones_oculta_cursor_virtual();
    sesiones_muestra_cursor_virtual();
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_GRABANDO);
}

// The replay cursor on a dialog's window: drawn where the event happened,
// hidden and shown around scrolling while replaying, and taken off the
// screen at the process's exit.
TEST_F(SescursTest, ReplayCursorIsPlacedOnTheNearestWindowAndGoesAtExit)
{
    Dialogo_t *d = dialogo_creaModeless("d", nullptr, "D");
    dialogo_abrir(d);
    Componente_t *comp = dialogo_getComponente(d);
    ASSERT_EQ(comp->creado, CIERTO);
    ublong x = 30, y = 40;
    // Converts x and y in place from the component's coordinates to the screen's, which the pixel
    // readings need. The cursor itself is placed with the component's 30 and 40.
    comp_coordenadasComponenteAPantalla(comp, &x, &y);
    bool retiene = pantalla_retiene();
    pinta(x - 20, y - 20, 40, 40, RGB(10, 200, 30));
    std::vector<COLORREF> antes = pixeles(x - 20, y - 20, 40, 40);

    reproduce(k_cabecera + "F\t");
    sesevt_mueve_cursor(comp, 30, 40);
    std::vector<COLORREF> con_cursor = pixeles(x - 20, y - 20, 40, 40);
    // Only the check for a difference needs a screen that keeps pixels; the equality checks run on
    // either kind.
    if (retiene) {
        EXPECT_NE(con_cursor, antes);
    }
    sesiones_oculta_cursor_virtual();
    EXPECT_EQ(pixeles(x - 20, y - 20, 40, 40), antes);
    sesiones_muestra_cursor_virtual();
    EXPECT_EQ(pixeles(x - 20, y - 20, 40, 40), con_cursor);
    // A second placement erases the first.
    sesevt_mueve_cursor(comp, 30, 40);
    EXPECT_EQ(pixeles(x - 20, y - 20, 40, 40), con_cursor);

    // The dialog is gone before the process's exit is run, so the cursor has to be erased without
    // its window. The last comparison also fails if an earlier placement had been saved as
    // background.
    dialogo_finalizar(d, FALSO, nullptr);
    dialogo_destruye(&d);
    termina_proceso();
    EXPECT_EQ(pixeles(x - 20, y - 20, 40, 40), antes);
}

TEST_F(SescursTest, MouseMoveOnAMenuMovesTheRealPointer)
{
    // Declared first so that it is held until the test returns, while the real pointer is moved
    // and read.
    vsttest::BloqueoCursor bloqueo;
    bool retiene = pantalla_retiene();
    // The patch is centred on (400, 300), where the pointer is sent, so a circle drawn there would
    // change it.
    pinta(380, 280, 40, 40, RGB(10, 200, 30));
    std::vector<COLORREF> antes = pixeles(380, 280, 40, 40);
    Componente_t *menu = vsttest::crea_componente(IT_MENU, "menu");
    sesevt_mueve_cursor(menu, 400, 300);
    POINT p = {0, 0};
    ASSERT_TRUE(GetCursorPos(&p));
    EXPECT_EQ(p.x, 400);
    EXPECT_EQ(p.y, 300);
    if (retiene) {
        EXPECT_EQ(pixeles(380, 280, 40, 40), antes) << "no circle on a menu";
    }
    comp_destruye(&menu);
}

} // namespace
