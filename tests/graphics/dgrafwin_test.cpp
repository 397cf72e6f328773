// The GDI device: its visible area, double buffering with nesting, the
// background, the resolution, pixel reads and the drawing-interruption poll.
// Window devices need the stand-in's windows (Linux); devices on memory
// contexts run on both targets.
#include "toolkit/vst_test_toolkit.h"
#include "base/vst_lienzo.h"

#include <vestrol/datgraf.h>
#include <vestrol/dgrafnul.h>
#include <vestrol/dgrafwin.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <windows.h>
#ifndef _WIN32
#include <vstwin32.h>
#endif

#include <cstdint>
#include <vector>

namespace {

using Lienzo = VstLienzo;

// Tests put a device on a memory canvas, a temporary bitmap or a window, draw through it or
// straight on its HDC, and read the result back from pixels, DIB bits or device queries. The
// message queue belongs to the thread, not to a device, so it is emptied around each test;
// otherwise a leftover mouse message could change what the poll answers.
class DGrafWinTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        // The base goes first, so a message posted during its set-up is dropped as well.
        VstTestToolkit::SetUp();
        vacia_cola();
    }
    void TearDown() override
    {
        vacia_cola();
        VstTestToolkit::TearDown();
    }

    static void vacia_cola()
    {
        MSG m;
        // A NULL window takes messages for the thread's windows and those posted to no window.
        // They are dropped without being dispatched, so no window procedure runs.
        while (PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) {
        }
    }

    // Queues the message and returns without waiting for it to be handled. With a NULL hwnd it
    // goes to the calling thread's own queue, which is how the poll test reaches a device that has
    // no window.
    static BOOL publica(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
    {
#ifdef _WIN32
        return PostMessageA(hwnd, msg, wp, lp);
#else
        return vstwin32_publica_mensaje(hwnd, msg, wp, lp);
#endif
    }

    // Fills v with left, top, width and height, in that order. The last two are sizes, not the
    // right and bottom edges.
    static void limites(DatosGraficos_t *graf, ublong v[4])
    {
        datgraf_getLimites(graf, &v[0], &v[1], &v[2], &v[3]);
    }
};

TEST_F(DGrafWinTest, VisibleAreaIsTheClipRectangleOrTheWholeSurface)
{
    Lienzo lienzo(50, 40);
    // The edges become an origin and a size: 25 - 5 = 20 wide and 36 - 6 = 30 high, starting at
    // (5, 6).
    RECT r = {5, 6, 25, 36};
    DatosGraficos_t *con_rect = dgrafwin_creaConDC(NULL, lienzo.dc(), &r);
    ublong v[4];
    limites(con_rect, v);
    EXPECT_EQ(v[0], 5);
    EXPECT_EQ(v[1], 6);
    EXPECT_EQ(v[2], 20);
    EXPECT_EQ(v[3], 30);
    // The same canvas context is wrapped again below, so closing this device has to leave it
    // usable.
    dgrafwin_destruyeConDC(&con_rect);
    EXPECT_EQ(con_rect, nullptr);

    // Without rectangle and without window: HORZRES by VERTRES.
    DatosGraficos_t *sin_rect = dgrafwin_creaConDC(NULL, lienzo.dc(), NULL);
    limites(sin_rect, v);
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[1], 0);
    EXPECT_EQ(v[2], GetDeviceCaps(lienzo.dc(), HORZRES));
    EXPECT_EQ(v[3], GetDeviceCaps(lienzo.dc(), VERTRES));
    // The device works on the very context it was given, not on a compatible copy.
    EXPECT_EQ(dgrafwin_HDC(sin_rect), lienzo.dc());
    datgraf_destruye(&sin_rect);
    EXPECT_EQ(sin_rect, nullptr);
}

TEST_F(DGrafWinTest, TemporaryDeviceCoversItsBitmapInEveryMirroring)
{
    struct {
        UBBOOL x, y;
    } casos[] = {{FALSO, FALSO}, {CIERTO, FALSO}, {FALSO, CIERTO}, {CIERTO, CIERTO}};
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.x << c.y);
        DatosGraficos_t *graf = dgrafwin_crea_temporal_ex(30, 20, c.x, c.y, FALSO);
        ublong v[4];
        limites(graf, v);
        EXPECT_EQ(v[0], 0);
        EXPECT_EQ(v[1], 0);
        EXPECT_EQ(v[2], 30);
        EXPECT_EQ(v[3], 20);
        // Mirroring sends logical x to column width - x and y to row height - y. With both axes
        // mirrored, (1, 1) falls on (29, 19), still inside the bitmap, while logical 0 would fall
        // on column 30, just past its edge.
        EXPECT_EQ(datgraf_getPixel(graf, 1, 1), RGB(255, 255, 255));
        datgraf_destruye(&graf);
    }
}

TEST_F(DGrafWinTest, ResolutionAndPixelRead)
{
    DatosGraficos_t *graf = dgrafwin_crea_temporal(8, 8);
    HDC hdc = (HDC)dgrafwin_HDC(graf);
    // One figure stands for both axes: the integer mean of the horizontal and vertical dots per
    // inch, so 96 and 96 give 96.
    EXPECT_EQ(datgraf_resolucion_ppp(graf),
              (ubulong)((GetDeviceCaps(hdc, LOGPIXELSX) + GetDeviceCaps(hdc, LOGPIXELSY)) / 2));
#ifndef _WIN32
    EXPECT_EQ(datgraf_resolucion_ppp(graf), 96u);
#endif
    HBRUSH b = CreateSolidBrush(RGB(10, 20, 30));
    // FillRect leaves out the right and bottom edges, so this paints columns and rows 2 and 3.
    // That is why (2, 3) reads the brush colour and (4, 3) is still white.
    RECT r = {2, 2, 4, 4};
    FillRect(hdc, &r, b);
    DeleteObject(b);
    EXPECT_EQ(datgraf_getPixel(graf, 2, 3), RGB(10, 20, 30));
    EXPECT_EQ(datgraf_getPixel(graf, 4, 3), RGB(255, 255, 255));
    datgraf_destruye(&graf);
}

// The alpha surface starts white and fully transparent; erasing the
// background paints it in the background colour, fully opaque.
TEST_F(DGrafWinTest, ErasingTheBackgroundOfAnAlphaDeviceMakesItOpaque)
{
    DatosGraficos_t *graf = dgrafwin_crea_temporal_ex(6, 4, FALSO, FALSO, CIERTO);
    HDC hdc = (HDC)dgrafwin_HDC(graf);
    DIBSECTION ds = {};
    // GetObject fills a whole DIBSECTION just for a bitmap made as a DIB section; a plain bitmap
    // returns a smaller size and stops the test here.
    ASSERT_EQ(GetObject(GetCurrentObject(hdc, OBJ_BITMAP), sizeof ds, &ds), (int)sizeof ds);
    // This points into the bitmap's own memory, so the loop after the erase sees the new pixels
    // without asking for the address again. It is valid only while the device's bitmap lives.
    const uint32_t *bits = static_cast<const uint32_t *>(ds.dsBm.bmBits);
    ASSERT_NE(bits, nullptr);
    for (int i = 0; i < 24; i++)
        ASSERT_EQ(bits[i], 0x00FFFFFFu) << i;

    // A COLORREF keeps red in its low byte, but the bitmap's words read as alpha, red, green,
    // blue. The colour therefore shows up as 0x112233 under an alpha byte of 0xFF.
    datgraf_set_color_rgb_fondo(graf, RGB(0x11, 0x22, 0x33));
    datgraf_borraFondoVentana(graf);
    for (int i = 0; i < 24; i++)
        ASSERT_EQ(bits[i], 0xFF112233u) << i;
    datgraf_destruye(&graf);
}

// Without a window there is no buffer: drawing goes straight to the DC, and
// the erase asked at the begin does nothing.
TEST_F(DGrafWinTest, BufferingWithoutWindowDrawsStraightAndErasesNothing)
{
    Lienzo lienzo(20, 20, RGB(0, 0, 255));
    RECT r = {0, 0, 20, 20};
    DatosGraficos_t *graf = dgrafwin_creaConDC(NULL, lienzo.dc(), &r);
    datgraf_set_con_doble_buffer(graf, CIERTO);
    // Copied before the begin, so that an erase in a colour other than the canvas's blue would
    // show up as a difference.
    std::vector<uint32_t> antes = lienzo.copia();
    datgraf_begin_doble_buffer(graf, CIERTO);
    EXPECT_EQ(datgraf_hay_doble_buffer(graf), FALSO);
    EXPECT_EQ(dgrafwin_HDC(graf), lienzo.dc());
    EXPECT_EQ(lienzo.copia(), antes);
    // Nesting is counted even with no buffer: the two begins take the depth to 2, the two ends
    // bring it back to 0, and a third end trips the depth check.
    datgraf_begin_doble_buffer(graf, FALSO);
    datgraf_end_doble_buffer(graf, CIERTO);
    datgraf_end_doble_buffer(graf, CIERTO);
    EXPECT_ERROR_INTERNO(datgraf_end_doble_buffer(graf, CIERTO), "dgw->anidacion_doble_buffers > 0");
    datgraf_guarda_triple_buffer(graf);
    EXPECT_EQ(datgraf_hay_triple_buffer(graf), FALSO);
    dgrafwin_destruyeConDC(&graf);
}

// The attributes set inside a paint do not outlive it: the outermost end
// brings back those of the begin.
TEST_F(DGrafWinTest, OutermostEndRestoresTheAttributesOfTheBegin)
{
    Lienzo lienzo(10, 10);
    DatosGraficos_t *graf = dgrafwin_creaConDC(NULL, lienzo.dc(), NULL);
    datgraf_setTintaRGB(graf, RGB(0, 128, 0));
    datgraf_begin_doble_buffer(graf, FALSO);
    datgraf_setTintaRGB(graf, RGB(200, 0, 0));
    // This save has no matching restore. The end must unwind past it to the state of the begin:
    // going back a single level would leave the red ink, not the green.
    datgraf_guardar(graf);
    datgraf_setTintaRGB(graf, RGB(0, 0, 200));
    datgraf_end_doble_buffer(graf, FALSO);
    LOGPEN lp = {};
    EXTLOGPEN elp = {};
    HGDIOBJ pluma = GetCurrentObject(lienzo.dc(), OBJ_PEN);
    // The size returned tells the two kinds of pen apart, since a plain pen gives the shorter
    // LOGPEN. The bound stops before elpStyleEntry because that array varies in length and may be
    // empty.
    if (GetObject(pluma, sizeof elp, &elp) >= (int)offsetof(EXTLOGPEN, elpStyleEntry))
        EXPECT_EQ(elp.elpColor, RGB(0, 128, 0));
    else {
        ASSERT_EQ(GetObject(pluma, sizeof lp, &lp), (int)sizeof lp);
        EXPECT_EQ(lp.lopnColor, RGB(0, 128, 0));
    }
    datgraf_destruye(&graf);
}

TEST_F(DGrafWinTest, GdiAccessorsRefuseOtherDevices)
{
    DatosGraficos_t *nulo = dgrafnul_crea();
    // The accessor knows a GDI device by its destroy function, so a device of another kind is
    // refused even though the pointer is valid.
    EXPECT_ERROR_INTERNO(dgrafwin_HDC(nulo), "graf->destruye == i_destruye");
    EXPECT_ERROR_INTERNO(dgrafwin_setOrgCoordAbajoIzda(nulo, CIERTO), "graf->destruye == i_destruye");
    datgraf_destruye(&nulo);
}

// The poll answers from the first mouse message waiting and removes nothing.
TEST_F(DGrafWinTest, PollSeesPanningAndZoomingAndLeavesTheQueue)
{
    DatosGraficos_t *graf = dgrafwin_crea_temporal(4, 4);
    // The middle button is tested as one bit among the flags, so adding Shift still counts, and a
    // drag with the left button does not. The last row shows that the flag means nothing on a
    // message that is neither a move nor a wheel turn.
    struct {
        UINT mensaje;
        WPARAM wp;
        UBBOOL esperado;
    } casos[] = {
        {WM_MOUSEMOVE, 0, FALSO},
        {WM_MOUSEMOVE, MK_LBUTTON, FALSO},
        {WM_MOUSEMOVE, MK_MBUTTON, CIERTO},
        {WM_MOUSEMOVE, MK_MBUTTON | MK_SHIFT, CIERTO},
        {WM_MOUSEWHEEL, 0, CIERTO},
        {WM_LBUTTONDOWN, MK_MBUTTON, FALSO},
    };
    EXPECT_EQ(datgraf_se_ha_movido_el_raton_y_habra_que_dibujar_otra_vez(graf), FALSO);
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.mensaje << " " << c.wp);
        vacia_cola();
        // A message that is not from the mouse waits in front, so the poll has to look past it to
        // find the one that decides.
        ASSERT_TRUE(publica(NULL, WM_USER + 1, 0, 0));
        ASSERT_TRUE(publica(NULL, c.mensaje, c.wp, 0x00050006));
        // Asked twice because a poll that took the message out would answer FALSO the second time.
        for (int vez = 0; vez < 2; vez++)
            EXPECT_EQ(datgraf_se_ha_movido_el_raton_y_habra_que_dibujar_otra_vez(graf), c.esperado);
        // Both messages are still there, in order.
        MSG m;
        ASSERT_TRUE(PeekMessageA(&m, NULL, 0, 0, PM_REMOVE));
        EXPECT_EQ(m.message, (UINT)(WM_USER + 1));
        ASSERT_TRUE(PeekMessageA(&m, NULL, 0, 0, PM_REMOVE));
        EXPECT_EQ(m.message, c.mensaje);
        EXPECT_EQ(m.wParam, c.wp);
        EXPECT_FALSE(PeekMessageA(&m, NULL, 0, 0, PM_NOREMOVE));
    }
    datgraf_destruye(&graf);
}

// The headless layer's devices for a component: sized as the component, each
// valid while the others made for it live; the overlay's word is the component.
TEST_F(DGrafWinTest, HeadlessDevicesOfAComponent)
{
    Componente_t *comp = vsttest::crea_componente(IT_BOTON, "b");
    // The size has to be set before the devices are made, since their limits are expected to match
    // it.
    comp->ancho = 70;
    comp->alto = 25;
    DatosGraficos_t *uno = tk_creaDatosGraficos(comp);
    DatosGraficos_t *otro = tk_creaDatosGraficos(comp);
    DatosGraficos_t *encima = tk_creaDatosGraficosOverlayGDI(comp);
    for (DatosGraficos_t *graf : {uno, otro, encima}) {
        ASSERT_NE(graf, nullptr);
        ublong v[4];
        limites(graf, v);
        EXPECT_EQ(v[2], 70);
        EXPECT_EQ(v[3], 25);
    }
    HBRUSH b = CreateSolidBrush(RGB(3, 4, 5));
    RECT r = {0, 0, 70, 25};
    FillRect((HDC)dgrafwin_HDC(uno), &r, b);
    DeleteObject(b);
    // (69, 24) is the last pixel of a 70 by 25 surface, so reading it shows that the fill reached
    // the far corner.
    EXPECT_EQ(datgraf_getPixel(uno, 69, 24), RGB(3, 4, 5));
#ifndef _WIN32
    // On Linux both draw on the component's one window.
    EXPECT_EQ(datgraf_getPixel(otro, 69, 24), RGB(3, 4, 5));
#endif
    datgraf_destruye(&uno);
    datgraf_destruye(&otro);
    datgraf_destruye(&encima);
    comp_destruye(&comp);
}

#ifndef _WIN32
// Devices on the stand-in's windows.
class DGrafWinVentanaTest : public DGrafWinTest {
protected:
    // Makes a window whose client area is 100 by 60 (130 - 30 by 100 - 40), the size that the
    // limits and corner pixels in the tests below rely on.
    void SetUp() override
    {
        DGrafWinTest::SetUp();
        RECT r = {30, 40, 130, 100};
        hwnd_ = vstwin32_crea_ventana(&r);
        ASSERT_NE(hwnd_, nullptr);
    }
    void TearDown() override
    {
        // The window goes before the base empties the queue, so messages left by its destruction
        // are dropped too. Tests destroy their devices before reaching this point.
        vstwin32_destruye_ventana(hwnd_);
        DGrafWinTest::TearDown();
    }

    // Reads through a context of its own instead of the device's, so it sees what has reached the
    // window and not what is still in a buffer.
    COLORREF pixel_ventana(int x, int y)
    {
        HDC dc = GetDC(hwnd_);
        COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(hwnd_, dc);
        return c;
    }

    // Paints the whole client area on whichever context the device has at that moment: the buffer
    // inside a buffered paint, the window outside one.
    static void rellena(DatosGraficos_t *graf, COLORREF color)
    {
        HBRUSH b = CreateSolidBrush(color);
        RECT r = {0, 0, 100, 60};
        FillRect((HDC)dgrafwin_HDC(graf), &r, b);
        DeleteObject(b);
    }

    HWND hwnd_ = NULL;
};

TEST_F(DGrafWinVentanaTest, WindowDeviceSeesTheClientArea)
{
    DatosGraficos_t *graf = dgrafwin_crea(hwnd_, RGB(255, 255, 255));
    ublong v[4];
    limites(graf, v);
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[1], 0);
    EXPECT_EQ(v[2], 100);
    EXPECT_EQ(v[3], 60);
    datgraf_destruye(&graf);

    DatosGraficos_t *pintura = dgrafwin_beginPaint(hwnd_, RGB(255, 255, 255));
    limites(pintura, v);
    EXPECT_EQ(v[2], 100);
    dgrafwin_endPaint(&pintura);
    EXPECT_EQ(pintura, nullptr);
}

// Only the outermost end copies the buffer, and an inner end when asked.
TEST_F(DGrafWinVentanaTest, NestedDoubleBufferingCopiesAtTheOutermostEnd)
{
    // The blue background differs from the window's white, so the checks can tell an erased buffer
    // from an erased window.
    DatosGraficos_t *graf = dgrafwin_crea(hwnd_, RGB(0, 0, 255));
    datgraf_set_con_doble_buffer(graf, CIERTO);
    // Kept for comparison: the device's context is swapped for the buffer's at the begin and must
    // be this one again after the outermost end.
    HDC ventana = (HDC)dgrafwin_HDC(graf);

    datgraf_begin_doble_buffer(graf, CIERTO);
    EXPECT_EQ(datgraf_hay_doble_buffer(graf), CIERTO);
    EXPECT_NE(dgrafwin_HDC(graf), ventana);
    // The erase went into the buffer.
    EXPECT_EQ(datgraf_getPixel(graf, 50, 30), RGB(0, 0, 255));
    EXPECT_EQ(pixel_ventana(50, 30), RGB(255, 255, 255));

    datgraf_begin_doble_buffer(graf, FALSO);
    rellena(graf, RGB(255, 0, 0));
    datgraf_end_doble_buffer(graf, FALSO);
    EXPECT_EQ(pixel_ventana(50, 30), RGB(255, 255, 255));
    datgraf_begin_doble_buffer(graf, FALSO);
    // CIERTO copies at once although the outer paint is still open, so the red fill from the
    // previous nested paint reaches the window here.
    datgraf_end_doble_buffer(graf, CIERTO);
    EXPECT_EQ(pixel_ventana(50, 30), RGB(255, 0, 0));

    rellena(graf, RGB(0, 255, 0));
    EXPECT_EQ(pixel_ventana(50, 30), RGB(255, 0, 0));
    // Even with FALSO, the end that closes the last level copies the buffer to the window.
    datgraf_end_doble_buffer(graf, FALSO);
    EXPECT_EQ(pixel_ventana(50, 30), RGB(0, 255, 0));
    EXPECT_EQ(dgrafwin_HDC(graf), ventana);

    // The buffer outlives the paint; switched off, the next paint draws on
    // the window straight away.
    EXPECT_EQ(datgraf_hay_doble_buffer(graf), CIERTO);
    datgraf_set_con_doble_buffer(graf, FALSO);
    EXPECT_EQ(datgraf_hay_doble_buffer(graf), FALSO);
    datgraf_begin_doble_buffer(graf, FALSO);
    EXPECT_EQ(dgrafwin_HDC(graf), ventana);
    datgraf_end_doble_buffer(graf, FALSO);
    datgraf_destruye(&graf);
}

TEST_F(DGrafWinVentanaTest, TripleBufferKeepsAndRestoresTheDrawing)
{
    DatosGraficos_t *graf = dgrafwin_crea(hwnd_, RGB(255, 255, 255));
    rellena(graf, RGB(1, 2, 3));
    datgraf_guarda_triple_buffer(graf);
    EXPECT_EQ(datgraf_hay_triple_buffer(graf), CIERTO);
    // Overwrites the saved drawing, so the later read can give (1, 2, 3) only if the saved copy
    // was really put back.
    rellena(graf, RGB(9, 9, 9));
    datgraf_repon_triple_buffer(graf);
    EXPECT_EQ(datgraf_getPixel(graf, 99, 59), RGB(1, 2, 3));
    datgraf_destruye(&graf);
}

// The overlay draws on a bitmap of its own, erased in the background colour:
// the window is left alone.
TEST_F(DGrafWinVentanaTest, OverlayDrawsOnABitmapOfTheWindowsSize)
{
    DatosGraficos_t *graf = dgrafwin_crea_overlay_opengl(hwnd_, RGB(7, 8, 9));
    ublong v[4];
    limites(graf, v);
    EXPECT_EQ(v[2], 100);
    EXPECT_EQ(v[3], 60);
    // Nothing has been drawn or erased by the test yet, so this colour comes from the creation
    // itself.
    EXPECT_EQ(datgraf_getPixel(graf, 99, 59), RGB(7, 8, 9));
    EXPECT_EQ(pixel_ventana(99, 59), RGB(255, 255, 255));
    datgraf_borraFondoVentana(graf);
    datgraf_destruye(&graf);
}

TEST_F(DGrafWinVentanaTest, PollOfAWindowIgnoresOtherWindows)
{
    RECT r = {0, 0, 10, 10};
    HWND otra = vstwin32_crea_ventana(&r);
    DatosGraficos_t *graf = dgrafwin_crea(hwnd_, RGB(255, 255, 255));
    // The other window's message stays at the front of the queue. The second poll must still find
    // the one for its own window behind it.
    ASSERT_TRUE(publica(otra, WM_MOUSEWHEEL, 0, 0));
    EXPECT_EQ(datgraf_se_ha_movido_el_raton_y_habra_que_dibujar_otra_vez(graf), FALSO);
    ASSERT_TRUE(publica(hwnd_, WM_MOUSEWHEEL, 0, 0));
    EXPECT_EQ(datgraf_se_ha_movido_el_raton_y_habra_que_dibujar_otra_vez(graf), CIERTO);
    datgraf_destruye(&graf);
    vstwin32_destruye_ventana(otra);
}
#endif

} // namespace
