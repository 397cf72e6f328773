// Message-level sessions over native windows (real ones on Windows, the
// stand-in's on Linux): what is recorded of a dialog's native messages, and
// how replay finds the controls again (new windows), scales mouse positions,
// keeps the wheel's signed screen coordinates, and drops what it must not post.
#include "sesiones_prueba.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <commctrl.h>
#else
#include <vstwin32.h>
#endif

namespace {

#ifdef _WIN32
// The rows a test control answers to TVM_GETVISIBLECOUNT, kept as a property.
const char *const k_prop_filas = "VstFilasVisibles";

LRESULT CALLBACK i_proc_control(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == TVM_GETVISIBLECOUNT)
        return (LRESULT)(INT_PTR)GetPropA(h, k_prop_filas);
    if (msg == WM_DESTROY)
        RemovePropA(h, k_prop_filas);
    return DefWindowProcA(h, msg, wp, lp);
}

const char *i_clase_control()
{
    static const ATOM clase = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = i_proc_control;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.lpszClassName = "VstPruebaControl";
        return RegisterClassA(&wc);
    }();
    return clase != 0 ? "VstPruebaControl" : "STATIC";
}

// A hidden window at the screen rectangle given: a pop-up without frame, or a
// child control of padre with its id.
HWND i_ventana(LONG x, LONG y, LONG ancho, LONG alto, HWND padre, int id, const char *clase = nullptr,
               DWORD estilo = 0)
{
    if (padre == nullptr)
        return CreateWindowExA(0, i_clase_control(), "", WS_POPUP, x, y, ancho, alto, NULL, NULL,
                               GetModuleHandleA(NULL), NULL);
    POINT p = {x, y};
    ScreenToClient(padre, &p);
    return CreateWindowExA(0, clase != nullptr ? clase : i_clase_control(), "", WS_CHILD | estilo, p.x, p.y, ancho,
                           alto, padre, (HMENU)(INT_PTR)id, GetModuleHandleA(NULL), NULL);
}

void i_destruye(HWND h)
{
    DestroyWindow(h);
}

void i_filas_visibles(HWND h, LRESULT filas)
{
    SetPropA(h, k_prop_filas, (HANDLE)(INT_PTR)filas);
}

// The last pixel of the screen, where the pointer is kept.
LONG i_ultimo_x()
{
    return GetSystemMetrics(SM_CXSCREEN) - 1;
}
LONG i_ultimo_y()
{
    return GetSystemMetrics(SM_CYSCREEN) - 1;
}
#else
HWND i_ventana(LONG x, LONG y, LONG ancho, LONG alto, HWND padre, int id, const char *clase = nullptr,
               DWORD estilo = 0)
{
    RECT r = {x, y, x + ancho, y + alto};
    HWND h = vstwin32_crea_ventana(&r);
    if (padre != nullptr) {
        vstwin32_establece_padre(h, padre);
        SetWindowLongPtrA(h, GWLP_ID, id);
        SetWindowLongPtrA(h, GWL_STYLE, GetWindowLongPtrA(h, GWL_STYLE) | (LONG_PTR)estilo);
    }
    if (clase != nullptr)
        vstwin32_establece_clase(h, clase);
    return h;
}

void i_destruye(HWND h)
{
    vstwin32_destruye_ventana(h);
}

void i_filas_visibles(HWND h, LRESULT filas)
{
    vstwin32_establece_respuesta(h, TVM_GETVISIBLECOUNT, filas);
}

LONG i_ultimo_x()
{
    return 1919;
}
LONG i_ultimo_y()
{
    return 1079;
}
#endif

const short k_dialogo = 7;
const int k_id_control = 101;
const int k_id_panel = 200;
const int k_id_interior = 201;
const int k_id_barra = 300;
const int k_id_clave = 400;

// A dialog at (100, 50) with a control, a panel holding an inner control, a
// scroll bar and a password field; each control has its id, and the control
// may carry an item record.
struct Dialogo {
    HWND dlg = nullptr, control = nullptr, panel = nullptr, interior = nullptr, barra = nullptr, clave = nullptr;
    SesionesItemControl_t item{};

    Dialogo(LONG x_control, LONG y_control, LONG ancho, LONG alto, int tipo_item = 0, LRESULT filas = 0)
    {
        dlg = i_ventana(100, 50, 800, 600, nullptr, 0);
        control = i_ventana(x_control, y_control, ancho, alto, dlg, k_id_control);
        panel = i_ventana(400, 300, 200, 200, dlg, k_id_panel);
        interior = i_ventana(410, 310, 50, 50, panel, k_id_interior);
        barra = i_ventana(700, 60, 17, 400, dlg, k_id_barra);
        clave = i_ventana(110, 500, 100, 20, dlg, k_id_clave, "Edit", ES_PASSWORD);
        for (HWND h : {dlg, control, panel, interior, barra, clave})
            EXPECT_NE(nullptr, h);
        if (tipo_item != 0) {
            item.tipo = (unsigned char)tipo_item;
            item.hWControl = control;
            SetWindowLongPtrA(control, GWLP_USERDATA, (LONG_PTR)&item);
        }
        if (filas != 0)
            i_filas_visibles(control, filas);
    }
    ~Dialogo()
    {
        for (HWND h : {clave, barra, interior, panel, control, dlg})
            i_destruye(h);
    }
    Dialogo(const Dialogo &) = delete;
    Dialogo &operator=(const Dialogo &) = delete;
};

MSG mensaje(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    MSG m = {};
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wp;
    m.lParam = lp;
    return m;
}

LPARAM punto(int x, int y)
{
    return MAKELPARAM((WORD)(short)x, (WORD)(short)y);
}

class SesmsgTest : public SesionesTest {
protected:
    void graba(HWND dlg, short id, const MSG &m) { sesiones_SesionDialogo(dlg, id, &m, FALSO, CIERTO); }

    // Replays as the native loop of dialog id does: one call per turn, until
    // nothing more is posted for a few turns; the messages posted, in order.
    std::vector<MSG> reproduce(HWND dlg, short id, int turnos = 8)
    {
        std::vector<MSG> recibidos;
        for (int i = 0; i < turnos && sesiones_EstadoSesion() == SESION_REPRODUCIENDO; i++) {
            sesiones_SesionDialogo(dlg, id, nullptr, CIERTO, FALSO);
            MSG m;
            while (PeekMessageA(&m, NULL, 0, 0, PM_REMOVE) != FALSE)
                recibidos.push_back(m);
        }
        return recibidos;
    }

    // Replay of the stream bytes given (a version-0 text stream).
    void reproduce_flujo(const std::string &bytes) { reproduce(bytes); ASSERT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_REPRODUCIENDO) << avisos(); }
    using SesionesTest::reproduce;

    std::filesystem::path sesion_;
    void empieza_grabacion() { sesion_ = control("GS"); inicia(); ASSERT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_GRABANDO); }
    void empieza_reproduccion()
    {
        termina_proceso();
        control("RS");
        inicia();
        ASSERT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_REPRODUCIENDO) << avisos();
    }
};

// ---- Mouse positions ----

struct CasoRaton {
    const char *nombre;
    UINT msg;
    int tipo_item;
    LONG ancho0, alto0, filas0;   // the control when recorded
    LONG ancho1, alto1, filas1;   // and when replayed
    int x, y;                     // client position recorded
    int x1, y1;                   // client position replayed
};

void PrintTo(const CasoRaton &caso, std::ostream *os)
{
    *os << caso.nombre;
}

class SesmsgRatonTest : public SesmsgTest, public ::testing::WithParamInterface<CasoRaton> {};

TEST_P(SesmsgRatonTest, PositionIsScaledToThePresentSizeOfTheControl)
{
    const CasoRaton &c = GetParam();
    empieza_grabacion();
    {
        Dialogo d(120, 60, c.ancho0, c.alto0, c.tipo_item, c.filas0);
        LPARAM lp = punto(c.x, c.y);
        if (c.msg == WM_MOUSEWHEEL)
            lp = punto(120 + c.x, 60 + c.y);
        graba(d.dlg, k_dialogo, mensaje(d.control, c.msg, MK_LBUTTON, lp));
    }
    empieza_reproduccion();
    // New windows: the control is found again by its id, moved and resized.
    Dialogo d(130, 70, c.ancho1, c.alto1, c.tipo_item, c.filas1);
    std::vector<MSG> r = reproduce(d.dlg, k_dialogo);
    ASSERT_EQ(r.size(), 1u) << avisos();
    EXPECT_EQ(r[0].hwnd, d.control);
    EXPECT_EQ(r[0].message, c.msg);
    EXPECT_EQ(r[0].wParam, (WPARAM)MK_LBUTTON);
    int x = (short)LOWORD(r[0].lParam), y = (short)HIWORD(r[0].lParam);
    if (c.msg == WM_MOUSEWHEEL) {
        // The wheel's position is in signed screen coordinates.
        EXPECT_EQ(x, 130 + c.x1);
        EXPECT_EQ(y, 70 + c.y1);
    } else {
        EXPECT_EQ(x, c.x1);
        EXPECT_EQ(y, c.y1);
    }
    // The pointer moved there (kept on the screen).
    POINT cursor;
    ASSERT_TRUE(GetCursorPos(&cursor));
    EXPECT_EQ(cursor.x, std::clamp<LONG>(130 + c.x1, 0, i_ultimo_x()));
    EXPECT_EQ(cursor.y, std::clamp<LONG>(70 + c.y1, 0, i_ultimo_y()));
}

INSTANTIATE_TEST_SUITE_P(
    Raton, SesmsgRatonTest,
    ::testing::Values(
        CasoRaton{"ClickOnAGrownControl", WM_LBUTTONDOWN, 0, 200, 20, 0, 300, 30, 0, 40, 10, 60, 15},
        CasoRaton{"MoveOnAShrunkControl", WM_MOUSEMOVE, 0, 200, 20, 0, 100, 10, 0, 40, 10, 20, 5},
        CasoRaton{"PositionLeftOfTheControl", WM_MOUSEMOVE, 0, 200, 20, 0, 400, 40, 0, -5, -3, -10, -6},
        CasoRaton{"LargeProductsDoNotOverflow", WM_MOUSEMOVE, 0, 140000, 20, 0, 70000, 20, 0, 32767, 10, 16383, 10},
        CasoRaton{"ScaledPositionIsKeptTo16Bits", WM_MOUSEMOVE, 0, 1, 20, 0, 30000, 20, 0, 2, 10, 32767, 10},
        CasoRaton{"TreeKeepsItsRow", WM_LBUTTONDOWN, SESIONES_ITEM_ARBOL, 100, 64, 4, 100, 80, 4, 10, 40, 10, 50},
        CasoRaton{"TreeWithoutVisibleRowsKeepsY", WM_LBUTTONDOWN, SESIONES_ITEM_ARBOL, 100, 64, 0, 100, 80, 4, 10, 40, 10, 40},
        CasoRaton{"WheelInSignedScreenCoordinates", WM_MOUSEWHEEL, 0, 200, 20, 0, 300, 30, 0, 40, 10, 60, 15}),
    [](const auto &i) { return std::string(i.param.nombre); });

TEST_F(SesmsgTest, CursorOnlyControlGetsThePointerButNoMessage)
{
    empieza_grabacion();
    {
        Dialogo d(120, 60, 200, 20, SESIONES_ITEM_SOLO_CURSOR);
        graba(d.dlg, k_dialogo, mensaje(d.control, WM_LBUTTONDOWN, 0, punto(40, 10)));
    }
    empieza_reproduccion();
    Dialogo d(120, 60, 200, 20, SESIONES_ITEM_SOLO_CURSOR);
    EXPECT_TRUE(reproduce(d.dlg, k_dialogo).empty());
    POINT cursor;
    ASSERT_TRUE(GetCursorPos(&cursor));
    EXPECT_EQ(cursor.x, 160);
    EXPECT_EQ(cursor.y, 70);
}

// ---- What is recorded ----

TEST_F(SesmsgTest, RecordsTheListedMessagesOnly)
{
    empieza_grabacion();
    {
        Dialogo d(120, 60, 200, 20);
        graba(d.dlg, k_dialogo, mensaje(d.control, 0x0111 /* WM_COMMAND */, 1, 2));
        graba(d.dlg, k_dialogo, mensaje(d.control, SESIONES_MSG_DIALOGO, 0, 0));    // not to the dialog itself
        graba(d.dlg, k_dialogo, mensaje(d.clave, WM_KEYDOWN, 'S', 1));              // a password field
        graba(d.dlg, k_dialogo, mensaje(d.interior, WM_KEYDOWN, 'A', 1));
        graba(d.dlg, k_dialogo, mensaje(d.control, WM_CLOSE, 0, 0));
        graba(d.dlg, k_dialogo, mensaje(d.dlg, SESIONES_MSG_DIALOGO, 0, 0));
        graba(d.dlg, k_dialogo, mensaje(d.control, WM_VSCROLL, 5, (LPARAM)d.barra));
        EnableWindow(d.dlg, FALSE);
        graba(d.dlg, k_dialogo, mensaje(d.control, WM_KEYUP, 'B', 1));              // a disabled dialog
        EnableWindow(d.dlg, TRUE);
        HWND ajena = i_ventana(0, 0, 5, 5, nullptr, 0);
        graba(d.dlg, k_dialogo, mensaje(ajena, WM_KEYUP, 'C', 1));                   // not in the dialog
        i_destruye(ajena);
    }
    empieza_reproduccion();
    Dialogo d(120, 60, 200, 20);
    std::vector<MSG> r = reproduce(d.dlg, k_dialogo);
    ASSERT_EQ(r.size(), 4u) << avisos();
    EXPECT_EQ(r[0].hwnd, d.interior);
    EXPECT_EQ(r[0].message, (UINT)WM_KEYDOWN);
    EXPECT_EQ(r[0].wParam, (WPARAM)'A');
    EXPECT_EQ(r[1].hwnd, d.control);
    EXPECT_EQ(r[1].message, (UINT)WM_CLOSE);
    EXPECT_EQ(r[2].hwnd, d.dlg);
    EXPECT_EQ(r[2].message, (UINT)SESIONES_MSG_DIALOGO);
    // The scroll bar is found again: the new window, not the recorded value.
    EXPECT_EQ(r[3].message, (UINT)WM_VSCROLL);
    EXPECT_EQ(r[3].lParam, (LPARAM)d.barra);
    EXPECT_EQ(r[3].wParam, (WPARAM)5);
}

// ---- Replay of streams written by hand ----

// A text stream: the header of version 0, records, the end.
std::string flujo(const std::string &registros)
{
    return "[0000000000]\t" + registros + "F\t";
}

// One 't' record: dialog, path, message, wParam, lParam, [scroll path], size.
std::string registro_t(int dialogo, const std::string &ruta, unsigned long msg, unsigned long wp, long lp,
                       long ancho, long alto, const std::string &ruta_scroll = "")
{
    return "t\t" + std::to_string(dialogo) + "\t" + ruta + std::to_string(msg) + "\t" + std::to_string(wp) + "\t"
           + std::to_string(lp) + "\t" + ruta_scroll + std::to_string(ancho) + "\t" + std::to_string(alto) + "\n";
}

TEST_F(SesmsgTest, UnknownMessagesArePassedOverAndPointersNeverTakenFromTheStream)
{
    Dialogo d(120, 60, 200, 20);
    reproduce_flujo(flujo(registro_t(7, "1\t101\t", 0x0111, 1, 0x7FFFFFF0, 200, 20)
                          + registro_t(7, "1\t101\t", WM_CLOSE, 77, 0x7FFFFFF0, 200, 20)
                          + registro_t(7, "0\t", 0x8000, 0, 0, 800, 600)
                          + registro_t(7, "1\t101\t", SESIONES_MSG_DIALOGO, 0, 0, 200, 20)
                          + registro_t(7, "1\t101\t", WM_KEYDOWN, 'Q', 1, 200, 20)));
    std::vector<MSG> r = reproduce(d.dlg, k_dialogo, 12);
    ASSERT_EQ(r.size(), 2u) << avisos();
    EXPECT_EQ(r[0].message, (UINT)WM_CLOSE);
    EXPECT_EQ(r[0].wParam, (WPARAM)0);
    EXPECT_EQ(r[0].lParam, (LPARAM)0);
    EXPECT_EQ(r[1].message, (UINT)WM_KEYDOWN);
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
}

TEST_F(SesmsgTest, RecordedSizeOfZeroLeavesThatCoordinate)
{
    Dialogo d(120, 60, 300, 30);
    reproduce_flujo(flujo(registro_t(7, "1\t101\t", WM_LBUTTONDOWN, 0, (long)punto(40, 10), 0, 20)));
    std::vector<MSG> r = reproduce(d.dlg, k_dialogo);
    ASSERT_EQ(r.size(), 1u) << avisos();
    EXPECT_EQ((short)LOWORD(r[0].lParam), 40);
    EXPECT_EQ((short)HIWORD(r[0].lParam), 15);
}

TEST_F(SesmsgTest, RecordOfAnotherDialogWaitsForIt)
{
    Dialogo d(120, 60, 200, 20);
    reproduce_flujo(flujo(registro_t(7, "1\t101\t", WM_KEYDOWN, 'Z', 1, 200, 20)));
    EXPECT_TRUE(reproduce(d.dlg, 3).empty());
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_REPRODUCIENDO);
    EnableWindow(d.dlg, FALSE);
    EXPECT_TRUE(reproduce(d.dlg, k_dialogo).empty());
    EnableWindow(d.dlg, TRUE);
    std::vector<MSG> r = reproduce(d.dlg, k_dialogo);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].wParam, (WPARAM)'Z');
}

struct CasoDanyado {
    const char *nombre;
    std::string registros;
    const char *aviso;
};

void PrintTo(const CasoDanyado &caso, std::ostream *os)
{
    *os << caso.nombre;
}

class SesmsgDanyadoTest : public SesmsgTest, public ::testing::WithParamInterface<CasoDanyado> {};

TEST_P(SesmsgDanyadoTest, SessionEndsWithTheMessageAndTheApplicationGoesOn)
{
    const CasoDanyado &c = GetParam();
    Dialogo d(120, 60, 200, 20);
    reproduce_flujo(flujo(c.registros));
    EXPECT_TRUE(reproduce(d.dlg, k_dialogo).empty());
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    EXPECT_NE(avisos().find(c.aviso), std::string::npos) << avisos();
}

INSTANTIATE_TEST_SUITE_P(
    Danyados, SesmsgDanyadoTest,
    ::testing::Values(
        CasoDanyado{"MissingControl", registro_t(7, "1\t999\t", WM_KEYDOWN, 'A', 1, 200, 20), "control of the dialog is missing"},
        CasoDanyado{"PathTooDeep", registro_t(7, "10\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t", WM_KEYDOWN, 'A', 1, 200, 20),
                    "damaged or truncated dialog message record"},
        CasoDanyado{"ZeroId", registro_t(7, "1\t0\t", WM_KEYDOWN, 'A', 1, 200, 20), "control of the dialog is missing"},
        CasoDanyado{"ScrollBarMissing", registro_t(7, "1\t101\t", WM_HSCROLL, 1, 1, 200, 20, "1\t555\t"),
                    "scroll bar of the dialog is missing"},
        CasoDanyado{"Truncated", "t\t7\t1\t101\t256\t", "damaged or truncated"}),
    [](const auto &i) { return std::string(i.param.nombre); });

} // namespace
