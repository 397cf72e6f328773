// Dialogs over older native windows: the foreign window is disabled while a
// dialog made modal over it is open and enabled and activated when it closes;
// the application's main window follows the open modal dialogs. Modal loops
// run the headless layer's script of native actions.
//
// Foreign windows are the Win32 stand-in's windows on Linux and real pop-up
// windows on Windows.
#include "toolkit/vst_test_toolkit.h"

#include "dialogs/dialogo_int.h"

#include <companions/ubixspy.h>
#include <headless/headless_dialogo.h>
#include <vestrol/dialogo.h>
#include <vestrol/toolkit.h>

#include <windows.h>
#ifndef _WIN32
#include <vstwin32.h>
#endif

#include <functional>
#include <string>
#include <vector>

namespace {

// What funcion heard, in order.
std::vector<UBBOOL> g_oido;

void i_oye(UBBOOL abriendo)
{
    g_oido.push_back(abriendo);
}

void i_ejecuta(Dialogo_t *dialogo, void *dato)
{
    (void)dialogo;
    (*static_cast<std::function<void()> *>(dato))();
}

class DialogoVentanas : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        g_oido.clear();
        principal_antes_ = lastwin_win_GetWinMain();
    }

    void TearDown() override
    {
        for (Dialogo_t *&d : dialogos_)
            if (d != nullptr)
                dialogo_destruye(&d);
        for (HWND h : ventanas_)
#ifdef _WIN32
            DestroyWindow(h);
#else
            vstwin32_destruye_ventana(h);
#endif
        lastwin_win_SetWinMain(principal_antes_);
        VstTestToolkit::TearDown();
    }

    // A foreign top-level window, destroyed when the test ends.
    HWND ventana_ajena()
    {
#ifdef _WIN32
        HWND h = CreateWindowExA(0, "STATIC", "", WS_POPUP, 10, 10, 290, 190, NULL, NULL,
                                 GetModuleHandleA(NULL), NULL);
#else
        RECT r = { 10, 10, 300, 200 };
        HWND h = vstwin32_crea_ventana(&r);
#endif
        EXPECT_NE(nullptr, h);
        ventanas_.push_back(h);
        return h;
    }

    Dialogo_t *crea_modal(const char *id)
    {
        Dialogo_t *d = dialogo_crea_u(id, nullptr, L"", CIERTO);
        dialogos_.push_back(d);
        return d;
    }

    // Queues a step of the test's own; the function lives until the test ends.
    void encola(std::function<void()> f)
    {
        pasos_.push_back(std::make_unique<std::function<void()>>(std::move(f)));
        headless_dialogo_encola_funcion(i_ejecuta, pasos_.back().get());
    }

    // Whether the window is disabled (EnableWindow answers the state before; put it back).
    static bool deshabilitada(HWND h)
    {
        BOOL antes = EnableWindow(h, FALSE);
        if (antes == FALSE)
            EnableWindow(h, TRUE);
        return antes != FALSE;
    }

    std::vector<Dialogo_t *> dialogos_;
    std::vector<HWND> ventanas_;
    std::vector<std::unique_ptr<std::function<void()>>> pasos_;
    void *principal_antes_ = nullptr;
};

TEST_F(DialogoVentanas, TheForeignWindowIsDisabledWhileTheDialogIsOpen)
{
    struct caso_t {
        const char *que;
        bool por_ventana_activa; // hwndPadre NULL: the active window is the foreign one
        bool con_funcion;
    } casos[] = {
        { "given window", false, true },
        { "active window", true, true },
        { "without function", false, false },
    };
    int n = 0;
    for (const caso_t &c : casos) {
        g_oido.clear();
        HWND ajena = ventana_ajena();
        HWND otra = ventana_ajena();
        SetActiveWindow(c.por_ventana_activa ? ajena : otra);
        Dialogo_t *d = crea_modal(("ajena" + std::to_string(n++)).c_str());
        dlgpanel_creaEnDialogoPanelUnInterfazConDialogosDeAntes(d, c.por_ventana_activa ? NULL : ajena,
                                                                c.con_funcion ? i_oye : nullptr);
        SetActiveWindow(otra);
        bool durante = false;
        encola([&] { durante = deshabilitada(ajena); });
        headless_dialogo_encola_aspa();
        dialogo_abrir(d);

        EXPECT_TRUE(durante) << c.que;
        EXPECT_FALSE(deshabilitada(ajena)) << c.que;
        EXPECT_EQ(ajena, GetActiveWindow()) << c.que;
        EXPECT_FALSE(deshabilitada(otra)) << c.que;
        EXPECT_EQ(c.con_funcion ? (std::vector<UBBOOL>{ CIERTO, FALSO }) : std::vector<UBBOOL>{}, g_oido) << c.que;
    }
}

TEST_F(DialogoVentanas, AForeignWindowDestroyedMeanwhileIsLeftAlone)
{
    HWND ajena = ventana_ajena();
    HWND otra = ventana_ajena();
    Dialogo_t *d = crea_modal("destruida");
    dlgpanel_creaEnDialogoPanelUnInterfazConDialogosDeAntes(d, ajena, i_oye);
    encola([&] {
#ifdef _WIN32
        DestroyWindow(ajena);
#else
        vstwin32_destruye_ventana(ajena);
#endif
        SetActiveWindow(otra);
    });
    headless_dialogo_encola_aspa();
    dialogo_abrir(d);

    EXPECT_EQ(otra, GetActiveWindow());
    EXPECT_FALSE(deshabilitada(otra));
    EXPECT_EQ((std::vector<UBBOOL>{ CIERTO, FALSO }), g_oido);
}

TEST_F(DialogoVentanas, AHandleThatNamesNoWindowOnlyReachesTheFunction)
{
    HWND ninguna = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7FFF0E10));
    HWND activa = GetActiveWindow();
    Dialogo_t *d = crea_modal("ninguna");
    dlgpanel_creaEnDialogoPanelUnInterfazConDialogosDeAntes(d, ninguna, i_oye);
    headless_dialogo_encola_aspa();
    dialogo_abrir(d);
    EXPECT_EQ(activa, GetActiveWindow());
    EXPECT_EQ((std::vector<UBBOOL>{ CIERTO, FALSO }), g_oido);
}

// The main window through nested modal dialogs, A -> D1 -> D2 -> D1 -> A,
// with D2 created before D1 opens (the main window given back is the one
// current when each opened).
TEST_F(DialogoVentanas, TheMainWindowFollowsNestedModalDialogs)
{
    void *a = reinterpret_cast<void *>(static_cast<uintptr_t>(0xA000));
    lastwin_win_SetWinMain(a);
    Dialogo_t *d2 = crea_modal("d2");
    Dialogo_t *d1 = crea_modal("d1");
    std::vector<void *> vistas;
    auto mira = [&] { vistas.push_back(lastwin_win_GetWinMain()); };
    encola([&] {
        mira();
        dialogo_abrir(d2);
        mira();
    });
    encola(mira);
    headless_dialogo_encola_aspa(); // closes d2
    headless_dialogo_encola_aspa(); // closes d1
    dialogo_abrir(d1);
    mira();

    ASSERT_EQ(4u, vistas.size());
    void *v1 = vistas[0], *v2 = vistas[1];
    EXPECT_NE(nullptr, v1);
    EXPECT_NE(nullptr, v2);
    EXPECT_NE(v1, v2);
    EXPECT_NE(a, v1);
    EXPECT_EQ(v1, vistas[2]) << "back to D1 when D2 closes";
    EXPECT_EQ(a, vistas[3]) << "back to A when D1 closes";
    EXPECT_EQ(0u, headless_dialogo_num_acciones_pendientes());
}

TEST_F(DialogoVentanas, AModelessDialogLeavesTheMainWindowAlone)
{
    void *a = reinterpret_cast<void *>(static_cast<uintptr_t>(0xA000));
    lastwin_win_SetWinMain(a);
    Dialogo_t *d = dialogo_creaModeless_u("libre", nullptr, L"");
    dialogos_.push_back(d);
    dialogo_abrir(d);
    EXPECT_EQ(a, lastwin_win_GetWinMain());
    dialogo_procesaCierre(d);
    EXPECT_EQ(a, lastwin_win_GetWinMain());
}

// Dummy dialogs stand for a foreign window (or for none).
TEST_F(DialogoVentanas, DummyDialogsStandForTheirWindow)
{
    void *hwnd = reinterpret_cast<void *>(static_cast<uintptr_t>(0xB000));
    struct caso_t {
        const char *que;
        std::function<Dialogo_t *()> crea;
        void *ventana;
    } casos[] = {
        { "window", [&] { return dialogo_creaDialogoFicticio(hwnd); }, hwnd },
        { "window, relative placement", [&] { return dialogo_creaDialogoFicticio_conProp(hwnd); }, hwnd },
        { "no window", [] { return dialogo_creaDialogoFicticioPrincipal(); }, nullptr },
    };
    for (const caso_t &c : casos) {
        Dialogo_t *f = c.crea();
        EXPECT_EQ(CIERTO, f->ficticio) << c.que;
        EXPECT_EQ(c.ventana, dialogo_obtenerHandleDeVentana(f)) << c.que;
        EXPECT_EQ(nullptr, dialogo_getComponente(f)) << c.que;
        EXPECT_TRUE(dialogo_esModal(f)) << c.que;
        EXPECT_TRUE(dialogo_estaActivo(f)) << c.que;
        dialogo_setActivo(f, FALSO);
        EXPECT_TRUE(dialogo_estaActivo(f)) << c.que;
        EXPECT_FALSE(dialogo_getFlag(f, "cualquiera")) << c.que;

        // A child dialog stops its parent walks at the dummy.
        Dialogo_t *hijo = dialogo_crea_u("hijo", f, L"", CIERTO);
        EXPECT_EQ(nullptr, dialogo_dameDialogoPadre(hijo)) << c.que;
        EXPECT_EQ(hijo, dialogo_getDialogoPrincipal(hijo)) << c.que;
        dialogo_destruye(&hijo);
        dialogo_destruyeDialogoFicticio(&f);
        EXPECT_EQ(nullptr, f);
    }
    try {
        dialogo_creaDialogoFicticio(nullptr);
        ADD_FAILURE() << "a dummy dialog without window was made";
    } catch (const ubassert::ErrorInterno &e) {
        EXPECT_STREQ("(hwnd) != NULL", e.expresion());
    }
}

// A child of a dummy dialog made with _conProp keeps its placement relative to
// the foreign window's top-left corner; without the flag it is absolute.
TEST_F(DialogoVentanas, PlacementsRelativeToTheForeignWindow)
{
#ifndef _WIN32
    RECT r = { 300, 200, 700, 500 };
    HWND ajena = vstwin32_crea_ventana(&r);
    ventanas_.push_back(ajena);
    struct caso_t {
        const char *que;
        bool con_prop;
        UBBOOL relativa;
        ublong x, y;
    } casos[] = {
        { "relative, with the flag", true, CIERTO, 400, 250 },
        { "absolute, with the flag", true, FALSO, 100, 50 },
        { "relative, without the flag", false, CIERTO, UB_LONG_MAX, UB_LONG_MAX },
    };
    int n = 0;
    for (const caso_t &c : casos) {
        std::string id = "rel" + std::to_string(n++);
        Dialogo_t *ficticio = c.con_prop ? dialogo_creaDialogoFicticio_conProp(ajena) : dialogo_creaDialogoFicticio(ajena);
        toolkit_cfgvent_guarda(("Dialogo_" + id).c_str(), 100, 50, c.relativa, 320, 240, FALSO, FALSO);
        Dialogo_t *hijo = dialogo_creaModeless_u(id.c_str(), ficticio, L"");
        EXPECT_EQ(c.x, hijo->coordenadaXInicial) << c.que;
        EXPECT_EQ(c.y, hijo->coordenadaYInicial) << c.que;
        dialogo_destruye(&hijo);
        dialogo_destruyeDialogoFicticio(&ficticio);
    }
#endif
}

} // namespace
