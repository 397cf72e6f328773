// Drag handles on a modeless dialog over the headless layer (work area
// 1920x1040 at 0, 0; the handle's origin is put at the screen origin so the
// mouse points given are screen points): the start threshold and capture,
// clamping, every snap zone, callbacks that consume or dock, double clicks,
// re-entrant steps, panel drags with their caption box, and destruction of
// the handle in the middle of a drag.
#include "toolkit/vst_test_toolkit.h"

#include <headless/headless.h>
#include <headless/headless_inyecta.h>
#include <headless/headless_ventanas.h>
#include <vestrol/dialogo.h>
#include <vestrol/panel.h>
#include <vestrol/rbnpnmovil.h>
#include <vestrol/vestrol.h>

#include <companions/callback.h>
#include <companions/ubixspy.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The log names a component by its class prefix plus its id, so the dialog that abre creates as
// "d" is found as "Dialogo_d", and the MDI child "m" further down as "Dialogo_m".
const char *const DIALOGO = "Dialogo_d";

enum : ubulong { PULSADO = 1, SOLTADO = 2, DOBLE_CLICK = 4, ARRASTRADO = 5 };

// What the callbacks heard, and what they answer.
struct Registro {
    // Copies of the events, taken after the matching answer below has run, so a field that an
    // answer changed is seen here with its changed value.
    std::vector<rbnpnmovil_evento_t> moviendo, soltado, doble;
    std::function<void(rbnpnmovil_evento_t *)> al_mover, al_soltar, al_doble;
};

// The list and the answer are template arguments because a callback is a plain function pointer
// and cannot capture them; each pair yields a function of its own, and only the Registro travels
// in the block.
template <std::vector<rbnpnmovil_evento_t> Registro::*lista, std::function<void(rbnpnmovil_evento_t *)> Registro::*accion>
void oye(void *bloque, void *dato)
{
    Registro *r = *static_cast<Registro **>(bloque);
    auto *evt = static_cast<rbnpnmovil_evento_t *>(dato);
    // An empty std::function would throw when called, hence the test. The answer runs before the
    // event is stored, so a step nested inside an answer would be recorded ahead of the step that
    // raised it.
    if (r->*accion)
        (r->*accion)(evt);
    (r->*lista).push_back(*evt);
}

template <std::vector<rbnpnmovil_evento_t> Registro::*lista, std::function<void(rbnpnmovil_evento_t *)> Registro::*accion>
callback_t *callback(Registro *r)
{
    // The block holds only a pointer to the Registro and is handed over with the callback; nothing
    // in these tests frees it. The Registro stays with the fixture and has to outlive the handle.
    Registro **bloque = static_cast<Registro **>(ubixspy_nousar_malloc(sizeof(Registro *)));
    *bloque = r;
    // The cast only erases the signature for storage. The function must be called with the two
    // pointers that oye takes, the block first and the event second.
    return callback_nousar_crea(reinterpret_cast<void (*)(void)>(oye<lista, accion>), bloque);
}

std::string ultima(const char *funcion)
{
    // Looks at the last entry of the function for whatever component logged it. A null result
    // becomes "(none)", since building a std::string from a null pointer is undefined.
    const char *t = headless_diario_ultima(funcion);
    return t != nullptr ? t : "(none)";
}

// The arguments of the last entry of funcion for the component, "(none)" when none.
std::string ultima_de(const char *funcion, const char *id)
{
    std::string res = "(none)";
    for (ubulong i = 0; i < headless_diario_num_entradas(); i++) {
        const char *f, *c, *a;
        headless_diario_entrada(i, &f, &c, &a);
        // The walk goes from oldest to newest and overwrites res, so the last match wins. Entries
        // may carry no component, and the null test must come before the string is built from it.
        if (std::string(f) == funcion && c != nullptr && std::string(c) == id)
            res = a;
    }
    return res;
}

ubulong cuenta_de(const char *funcion, const char *id)
{
    // Filtering by component matters because the log also holds the entries of the preview and
    // caption windows, which would distort a plain count per function.
    ubulong n = 0;
    for (ubulong i = 0; i < headless_diario_num_entradas(); i++) {
        const char *f, *c, *a;
        headless_diario_entrada(i, &f, &c, &a);
        if (std::string(f) == funcion && c != nullptr && std::string(c) == id)
            n++;
    }
    return n;
}

// Tests call abre first and then associate the handle, because the association needs asa_ to
// exist. The helpers act on asa_, so a test with a second handle has to inject its events
// directly.
class RbnPnMovilTest : public VstTestToolkit {
protected:
    // A modeless dialog at (100, 100), open, holding the handle "asa".
    void abre(UBBOOL redimensionable = CIERTO)
    {
        asa_ = vsttest::crea_componente(IT_BOTON, "asa");
        Panel_t *panel = panel_crea("p");
        panel_anade(panel, asa_);
        dialogo_ = dialogo_creaModelessEx_u("d", nullptr, L"D", CIERTO, 100, 100, FALSO, CIERTO, redimensionable);
        dialogo_setPanel(dialogo_, panel);
        dialogo_abrir(dialogo_);
        headless_establece_origen_pantalla(asa_, 0, 0);
        // The position is read back from the open dialog instead of assuming 100, 100, and the
        // expected proposals are written relative to it.
        dialogo_getDimensiones(dialogo_, &x0_, &y0_, nullptr, nullptr);
    }
    void asocia_dialogo()
    {
        rbnpnmovil_asocia_comp_dialogo_movil(asa_, callback<&Registro::moviendo, &Registro::al_mover>(&r_),
                                             callback<&Registro::soltado, &Registro::al_soltar>(&r_),
                                             callback<&Registro::doble, &Registro::al_doble>(&r_));
    }
    void TearDown() override
    {
        // One test destroys the dialog itself, so this relies on dialogo_destruye having nulled
        // the pointer it was given. The dialog has to go before the base TearDown, where the
        // balance is checked.
        if (dialogo_ != nullptr)
            dialogo_destruye(&dialogo_);
        VstTestToolkit::TearDown();
    }

    void raton(ubulong tipo, ublong x, ublong y, ubulong boton = 1)
    {
        headless_inyecta_raton(asa_, tipo, boton, x, y, 0, 0, asa_);
    }
    // Press at (500, 500), start the drag at (510, 500), then the steps.
    void arrastra(const std::vector<std::pair<ublong, ublong>> &pasos)
    {
        raton(PULSADO, 500, 500);
        // This move passes the threshold and only starts the drag, without calling the moving
        // callback. Later displacements count from here, not from the press: a step to 530 is a
        // move of 20, not 30.
        raton(ARRASTRADO, 510, 500);
        for (auto [x, y] : pasos)
            raton(ARRASTRADO, x, y);
    }
    void suelta(ublong x, ublong y) { raton(SOLTADO, x, y); }

    Registro r_;
    Componente_t *asa_ = nullptr;
    Dialogo_t *dialogo_ = nullptr;
    ublong x0_ = 0, y0_ = 0;
};

TEST_F(RbnPnMovilTest, ADragStartsBeyondTwoPixelsWithTheMouseCaptured)
{
    abre();
    asocia_dialogo();
    struct Caso {
        ublong dx, dy;
        bool arrastra;
    };
    // The threshold is judged on each axis by itself: 2, 2 is 2.8 pixels away in a straight line
    // and still starts nothing, while 3 on a single axis does, in either direction.
    for (const Caso &c : {Caso{0, 0, false}, Caso{2, 2, false}, Caso{-2, 2, false}, Caso{3, 0, true},
                          Caso{0, -3, true}}) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        r_.moviendo.clear();
        r_.soltado.clear();
        headless_diario_limpia();
        raton(PULSADO, 500, 500);
        raton(ARRASTRADO, 500 + c.dx, 500 + c.dy);
        ubulong valor = 0;
        EXPECT_EQ(headless_ventana_con_captura(&valor) == asa_, c.arrastra);
        if (c.arrastra)
            EXPECT_EQ(valor, RBNPNMOVIL_CURSOR_CAPTURA);
        // Released without a further step, even a started drag ends silently: the capture goes,
        // but no callback is called and no move is logged.
        suelta(500 + c.dx, 500 + c.dy);
        EXPECT_EQ(headless_ventana_con_captura(nullptr), nullptr);
        EXPECT_TRUE(r_.moviendo.empty());
        EXPECT_TRUE(r_.soltado.empty());
        EXPECT_EQ(headless_diario_cuenta("mover"), 0u);
    }
}

TEST_F(RbnPnMovilTest, StepsProposeThePresentPositionPlusTheMoveAndTheDialogFollows)
{
    abre();
    asocia_dialogo();
    // Measured from the start of the drag at 510, 500, this is +20 across and -10 down, which must
    // show both in the proposal and in the logged move.
    arrastra({{530, 490}});
    ASSERT_EQ(r_.moviendo.size(), 1u);
    EXPECT_EQ(r_.moviendo[0].x, 530);
    EXPECT_EQ(r_.moviendo[0].y, 490);
    EXPECT_EQ(r_.moviendo[0].x_nueva, x0_ + 20);
    EXPECT_EQ(r_.moviendo[0].y_nueva, y0_ - 10);
    EXPECT_EQ(ultima("mover"), std::to_string(x0_ + 20) + ", " + std::to_string(y0_ - 10));
    suelta(530, 490);
    ASSERT_EQ(r_.soltado.size(), 1u);
    EXPECT_EQ(headless_ventana_con_captura(nullptr), nullptr);
}

// Releases at each zone of a resizable dialog: halves and quarters take
// their rectangle, the top maximizes, the centre and the bottom middle leave
// the dialog where the drag put it. Halves meet without sharing a pixel.
TEST_F(RbnPnMovilTest, EachSnapZoneDocksToItsRectangleOnRelease)
{
    abre();
    asocia_dialogo();
    struct Caso {
        const char *zona;
        ublong x, y;
        const char *limites; // "setLimites" arguments, or "" for none
        bool maximiza;
    };
    // Half of the 1920x1040 area is 960x520, so the right half starts at 960, exactly where the
    // left one ends. The band reaches 12 pixels to both sides of an edge: -12 and 10 dock, 13 and
    // -40 do not. A pointer pulled back to 5, 5 would land in the top left zone, so the -40 case
    // shows that the zone is judged from the point as given.
    const Caso casos[] = {
        {"7 top left", 5, 5, "0, 0, 960, 520, 1", false},
        {"8 top", 960, 10, "", true},
        {"9 top right", 1915, 5, "960, 0, 960, 520, 1", false},
        {"4 left", 10, 520, "0, 0, 960, 1040, 1", false},
        {"5 centre", 960, 520, "", false},
        {"6 right", 1910, 520, "960, 0, 960, 1040, 1", false},
        {"1 bottom left", 5, 1035, "0, 520, 960, 520, 1", false},
        {"2 bottom", 960, 1035, "", false},
        {"3 bottom right", 1915, 1035, "960, 520, 960, 520, 1", false},
        {"7 at the band's outer end", -12, -12, "0, 0, 960, 520, 1", false},
        {"none further out than the band", -40, -40, "", false},
        {"4 band beyond the edge", -12, 300, "0, 0, 960, 1040, 1", false},
        {"5 just outside the band", 13, 300, "", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.zona);
        headless_diario_limpia();
        // Counted before the press, so that a difference during the drag is the preview and an
        // equal count after the release proves that it was removed.
        ubulong ventanas = headless_num_ventanas();
        arrastra({{c.x, c.y}});
        // The top zone maximizes and has no rectangle to expect, so an empty limites alone does
        // not mean that nothing docks.
        bool docks = c.maximiza || c.limites[0] != '\0';
        // The preview shows during the drag exactly when the zone docks.
        if (docks)
            EXPECT_GT(headless_num_ventanas(), ventanas);
        else
            EXPECT_EQ(headless_num_ventanas(), ventanas);
        if (docks)
            EXPECT_STREQ(headless_diario_ultimo_componente("abrir"), "Dialogo_rbnpnmovil_dlg_previsualiz_captura");
        // Cleared between the step and the release, because the step may log a move of its own and
        // only what the release does is checked below.
        headless_diario_limpia();
        suelta(c.x, c.y);
        EXPECT_EQ(headless_num_ventanas(), ventanas);
        EXPECT_EQ(headless_diario_cuenta("maximiza"), c.maximiza ? 1u : 0u);
        if (c.limites[0] != '\0')
            EXPECT_EQ(ultima_de("setLimites", DIALOGO), c.limites);
        else
            EXPECT_EQ(cuenta_de("setLimites", DIALOGO), 0u);
        // A release outside the zones places the dialog with one last move; a docking release
        // replaces that move with setLimites or maximiza.
        EXPECT_EQ(cuenta_de("mover", DIALOGO), docks ? 0u : 1u);
    }
}

TEST_F(RbnPnMovilTest, ThePointerThatMovesTheDialogIsClampedFiveInsideTheWorkArea)
{
    // A dialog that cannot be resized does not dock by itself, so points at the edges are plain
    // movement here and show only the clamp.
    abre(FALSO);
    asocia_dialogo();
    struct Caso {
        const char *nombre;
        ublong x, y, px, py; // the pointer given, the pointer the step sees
    };
    // The limits are 0 + 5 and 1920 - 5 = 1915 across, 0 + 5 and 1040 - 5 = 1035 down. Each axis
    // is clamped alone: -300, 500 becomes 5, 500.
    const Caso casos[] = {
        {"left", -300, 500, 5, 500},
        {"top", 510, -300, 510, 5},
        {"right", 4000, 500, 1915, 500},
        {"bottom", 510, 3000, 510, 1035},
        {"inside", 700, 600, 700, 600},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        r_.moviendo.clear();
        arrastra({{c.x, c.y}, {c.x * 2, c.y * 2}});
        ASSERT_FALSE(r_.moviendo.empty());
        EXPECT_EQ(r_.moviendo[0].x, c.px);
        EXPECT_EQ(r_.moviendo[0].y, c.py);
        // The displacement uses the clamped pointer: for the left case 5 - 510 = -505, not -300 -
        // 510 = -810.
        EXPECT_EQ(r_.moviendo[0].x_nueva, x0_ + c.px - 510);
        EXPECT_EQ(r_.moviendo[0].y_nueva, y0_ + c.py - 500);
        suelta(c.x, c.y);
    }
    // Further out along a clamped axis moves the dialog no further.
    r_.moviendo.clear();
    arrastra({{-300, 500}, {-600, 500}});
    ASSERT_EQ(r_.moviendo.size(), 2u);
    // Both steps clamp to 5, so the second one displaces by 0. The value is x0_ and not x0_ - 505
    // because the position read back does not change when the headless layer logs a move.
    EXPECT_EQ(r_.moviendo[1].x_nueva, x0_);
    suelta(-600, 500);
}

// Callbacks steer each step: consuming stops the library, a rectangle docks
// even a dialog that cannot be resized, and without either such a dialog
// never docks.
TEST_F(RbnPnMovilTest, CallbacksConsumeOrDockAndAFixedSizeDialogNeverDocksByItself)
{
    struct Caso {
        const char *nombre;
        std::function<void(rbnpnmovil_evento_t *)> al_mover, al_soltar;
        ublong x, y;
        // Moves of the dialog logged before the release; a step moves the dialog even when its
        // callback asks for docking, and only consuming it gives 0.
        ubulong moverDuranteElPaso;
        std::string limites;
        bool maximiza;
    };
    auto rect = [](rbnpnmovil_evento_t *e) {
        e->con_rectangulo = CIERTO;
        e->x_rect = 200, e->y_rect = 300, e->ancho_rect = 400, e->alto_rect = 250;
    };
    // The rectangle's fields are left alone: with maximizar set, the release must log maximiza and
    // no setLimites.
    auto maxi = [](rbnpnmovil_evento_t *e) {
        e->con_rectangulo = CIERTO;
        e->maximizar = CIERTO;
    };
    auto consume = [](rbnpnmovil_evento_t *e) { e->consumido = CIERTO; };
    // The point 960, 10 would maximize a resizable dialog; here it must only move. The others use
    // 700, 600, which lies in no zone, so that any docking comes from the callback.
    const Caso casos[] = {
        {"top zone, no callback answer", nullptr, nullptr, 960, 10, 1, "(none)", false},
        {"callback rectangle", rect, rect, 700, 600, 1, "200, 300, 400, 250, 1", false},
        {"callback maximize", maxi, maxi, 700, 600, 1, "(none)", true},
        {"consumed moving step", consume, nullptr, 700, 600, 0, "(none)", false},
        {"consumed release", nullptr, consume, 700, 600, 1, "(none)", false},
    };
    abre(FALSO);
    asocia_dialogo();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        r_.al_mover = c.al_mover;
        r_.al_soltar = c.al_soltar;
        headless_diario_limpia();
        arrastra({{c.x, c.y}});
        EXPECT_EQ(cuenta_de("mover", DIALOGO), c.moverDuranteElPaso);
        headless_diario_limpia();
        suelta(c.x, c.y);
        EXPECT_EQ(ultima_de("setLimites", DIALOGO), c.limites);
        EXPECT_EQ(cuenta_de("maximiza", DIALOGO), c.maximiza ? 1u : 0u);
        // True only for the consumed release. In the consumed moving step al_soltar is empty, so
        // that release still makes its final move although the step before it was stopped.
        bool consumido = c.al_soltar != nullptr && c.limites == "(none)" && !c.maximiza;
        bool docks = c.limites != "(none)" || c.maximiza;
        EXPECT_EQ(cuenta_de("mover", DIALOGO), consumido || docks ? 0u : 1u);
    }
}

TEST_F(RbnPnMovilTest, AMaximizedDialogRestoresAtThePointerOnTheFirstStep)
{
    abre();
    asocia_dialogo();
    // Marks the dialog as maximized directly, and the log is cleared afterwards so that only the
    // drag's own entries remain.
    dialogo_anotaMaximizado(dialogo_, CIERTO);
    headless_diario_limpia();
    arrastra({{700, 600}});
    // Only the pointer is compared, the eight characters of "700, 600"; the arguments after it are
    // left unchecked. With no entry, "(none)" is shorter than eight and substr returns it whole,
    // so the test fails without throwing.
    EXPECT_EQ(ultima_de("restauraEnCoordenada", DIALOGO).substr(0, 8), "700, 600");
    suelta(700, 600);
}

TEST_F(RbnPnMovilTest, ADoubleClickMovesTheDialogOnlyToAChangedUnconsumedProposal)
{
    struct Caso {
        const char *nombre;
        std::function<void(rbnpnmovil_evento_t *)> al_doble;
        bool mueve;
    };
    // The consumed case changes x_nueva as well, so it shows that consuming wins over a changed
    // proposal. In the kept case the callback is heard but no move is logged.
    const Caso casos[] = {
        {"proposal changed", [](rbnpnmovil_evento_t *e) { e->x_nueva = 40, e->y_nueva = 30; }, true},
        {"proposal kept", [](rbnpnmovil_evento_t *) {}, false},
        {"consumed", [](rbnpnmovil_evento_t *e) { e->x_nueva = 40, e->consumido = CIERTO; }, false},
    };
    abre();
    asocia_dialogo();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        r_.doble.clear();
        r_.al_doble = c.al_doble;
        headless_diario_limpia();
        raton(DOBLE_CLICK, 50, 60);
        ASSERT_EQ(r_.doble.size(), 1u);
        EXPECT_EQ(r_.doble[0].x, 50);
        EXPECT_EQ(r_.doble[0].y, 60);
        EXPECT_EQ(ultima_de("mover", DIALOGO), c.mueve ? "40, 30" : "(none)");
        // The list was not cleared, so a size still at 1 means that this second double click was
        // not reported.
        raton(DOBLE_CLICK, 50, 60, 3);
        EXPECT_EQ(r_.doble.size(), 1u) << "button 3 is not the handle's";
    }
}

// A step raised from inside a moving callback is dropped, and the step that
// raised it finishes.
TEST_F(RbnPnMovilTest, AStepArrivingWhileOneIsProcessedIsIgnored)
{
    abre(FALSO);
    asocia_dialogo();
    // Limits the nesting to one level: if the inner step were not dropped, the callback would
    // otherwise raise steps without end.
    int anidados = 0;
    r_.al_mover = [&](rbnpnmovil_evento_t *) {
        if (anidados++ == 0)
            raton(ARRASTRADO, 900, 900);
    };
    arrastra({{600, 500}});
    // Had the inner step been processed, there would be two records and the first would be the one
    // at 900, since oye stores an event after its answer returns.
    EXPECT_EQ(r_.moviendo.size(), 1u);
    EXPECT_EQ(r_.moviendo[0].x, 600);
    // The answer refers to the local counter, so it is dropped before the test ends; the next step
    // then runs without nesting.
    r_.al_mover = nullptr;
    raton(ARRASTRADO, 620, 500);
    ASSERT_EQ(r_.moviendo.size(), 2u);
    // 620 - 600 = 20. Had the ignored step at 900 been remembered as the previous point, the
    // proposal would be x0_ - 280.
    EXPECT_EQ(r_.moviendo[1].x_nueva, x0_ + 20) << "the previous point is the outer step's";
    suelta(620, 500);
}

// The handle or its whole dialog destroyed while a preview is shown: the
// indicators go, the capture ends and nothing leaks (the fixture's balance).
TEST_F(RbnPnMovilTest, DestroyingTheHandleDuringADragRemovesTheIndicators)
{
    // Both rounds call abre, which overwrites asa_ and dialogo_, so each round has to destroy its
    // dialog before the next one starts.
    for (bool dialogo_entero : {false, true}) {
        SCOPED_TRACE(dialogo_entero ? "whole dialog" : "handle only");
        abre();
        asocia_dialogo();
        ubulong ventanas = headless_num_ventanas();
        arrastra({{960, 10}});
        ASSERT_GT(headless_num_ventanas(), ventanas);
        if (dialogo_entero) {
            dialogo_destruye(&dialogo_);
            EXPECT_EQ(headless_num_ventanas(), 0u);
        } else {
            Componente_t *asa = asa_;
            comp_cerrarYDestruye(&asa);
            // Strictly fewer than before the drag: the preview is gone and so is the handle's own
            // window, while the dialog remains and is destroyed next.
            EXPECT_LT(headless_num_ventanas(), ventanas);
            dialogo_destruye(&dialogo_);
        }
        EXPECT_EQ(headless_ventana_con_captura(nullptr), nullptr);
    }
}

// A panel handle never moves anything: each step proposes the panel's
// screen position plus the displacement since the drag started, a caption
// box follows the pointer, and the application docks on release.
TEST_F(RbnPnMovilTest, APanelDragReportsProposalsShowsItsCaptionAndMovesNothing)
{
    abre();
    Componente_t *objetivo = comp_getPadre(asa_);
    headless_establece_origen_pantalla(objetivo, 300, 200);
    // Only steps beyond 800 ask for a rectangle, so the step at 530 shows the caption box and the
    // one at 900 shows the preview.
    r_.al_mover = [](rbnpnmovil_evento_t *e) {
        if (e->x > 800) {
            e->con_rectangulo = CIERTO;
            e->x_rect = 0, e->y_rect = 0, e->ancho_rect = 3, e->alto_rect = 3;
        }
    };
    rbnpnmovil_asocia_comp_panel_movil(asa_, objetivo, L"Panel", callback<&Registro::moviendo, &Registro::al_mover>(&r_),
                                       CIERTO, callback<&Registro::soltado, &Registro::al_soltar>(&r_), CIERTO,
                                       callback<&Registro::doble, &Registro::al_doble>(&r_), CIERTO);
    ubulong ventanas = headless_num_ventanas();
    headless_diario_limpia();
    arrastra({{530, 520}});
    ASSERT_EQ(r_.moviendo.size(), 1u);
    // The expected origin is the panel's own x and y converted to screen points in place, and the
    // proposals are compared with it.
    ublong px = objetivo->x, py = objetivo->y;
    comp_coordenadasComponenteAPantalla(objetivo, &px, &py);
    EXPECT_EQ(r_.moviendo[0].x_nueva, px + 20);
    EXPECT_EQ(r_.moviendo[0].y_nueva, py + 20);
    EXPECT_STREQ(headless_diario_ultimo_componente("abrir"), "Dialogo_rbnpnmovil_dlg_caja_moviendose");
    ubulong conCaja = headless_num_ventanas();
    EXPECT_GT(conCaja, ventanas);
    // This passes through 510, 500 again, now as an ordinary step of the drag already under way,
    // hence back() below. The proposal is 900 - 510 = 390 from the start, not from the previous
    // point.
    arrastra({{900, 520}});
    EXPECT_STREQ(headless_diario_ultimo_componente("abrir"), "Dialogo_rbnpnmovil_dlg_previsualiz_captura");
    // The second press of arrastra is ignored while pressed, so the origin stays.
    EXPECT_EQ(r_.moviendo.back().x_nueva, px + 390);
    suelta(900, 520);
    EXPECT_EQ(headless_num_ventanas(), ventanas);
    ASSERT_EQ(r_.soltado.size(), 1u);
    EXPECT_EQ(r_.soltado[0].x_nueva, px + 390);
    // Neither the steps nor the release move the dialog that contains the panel, although the
    // release was reported with a proposal.
    EXPECT_EQ(cuenta_de("mover", DIALOGO), 0u);
    r_.doble.clear();
    raton(DOBLE_CLICK, 10, 10);
    EXPECT_TRUE(r_.doble.empty()) << "a panel handle has no double click";
}

// An MDI child moves inside its frame (screen rectangle 100, 50, 800 x 600):
// the pointer is clamped to the frame, and the zones dock in the frame's
// coordinates.
TEST_F(RbnPnMovilTest, AnMdiChildIsClampedToItsFrameAndDocksInFrameCoordinates)
{
    abre();
    Componente_t *frame = vsttest::crea_componente(IT_MDIFRAME, "frame");
    comp_nousar_creaHijos(frame);
    // The frame hangs from the panel of the outer dialog and the child from the frame, so neither
    // is destroyed by hand: they go with the tree that TearDown destroys.
    comp_anadeHijo(comp_getPadre(asa_), frame);
    comp_setDimension(frame, 800, 600);
    headless_establece_origen_pantalla(frame, 100, 50);
    Dialogo_t *hijo = dialogo_creaParaMDI("m", nullptr, "M", 10, 10, 300, 200, FALSO);
    Componente_t *asa = vsttest::crea_componente(IT_BOTON, "asa_mdi");
    Panel_t *panel = panel_crea("pm");
    panel_anade(panel, asa);
    dialogo_setPanel(hijo, panel);
    comp_anadeHijo(frame, dialogo_getComponente(hijo));
    dialogo_abrir(hijo);
    // Without a created handle the injected events would prove nothing, so the test stops here.
    ASSERT_EQ(asa->creado, CIERTO);
    headless_establece_origen_pantalla(asa, 0, 0);
    headless_establece_origen_pantalla(frame, 100, 50);
    rbnpnmovil_asocia_comp_dialogo_movil(asa, callback<&Registro::moviendo, &Registro::al_mover>(&r_), nullptr,
                                         nullptr);
    struct Caso {
        const char *nombre;
        ublong x, y, px, py;
        const char *limites;
    };
    // The frame spans 100 to 900 and 50 to 650, so 2000, 2000 is clamped to 895, 645. That
    // corner's quarter is 400, 300 in frame coordinates; in screen coordinates it would be 500,
    // 350. Unlike in the work area, a pointer far outside still docks.
    const Caso casos[] = {
        {"left half", 110, 350, 110, 350, "0, 0, 400, 600, 1"},
        {"bottom right quarter", 2000, 2000, 895, 645, "400, 300, 400, 300, 1"},
        {"inside", 400, 300, 400, 300, "(none)"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        r_.moviendo.clear();
        headless_diario_limpia();
        // Injected directly because raton and arrastra are tied to asa_, the handle of the outer
        // dialog. The press is at y 300, inside the frame, and the second event only starts the
        // drag.
        headless_inyecta_raton(asa, PULSADO, 1, 500, 300, 0, 0, asa);
        headless_inyecta_raton(asa, ARRASTRADO, 1, 510, 300, 0, 0, asa);
        headless_inyecta_raton(asa, ARRASTRADO, 1, c.x, c.y, 0, 0, asa);
        ASSERT_EQ(r_.moviendo.size(), 1u);
        EXPECT_EQ(r_.moviendo[0].x, c.px);
        EXPECT_EQ(r_.moviendo[0].y, c.py);
        headless_inyecta_raton(asa, SOLTADO, 1, c.x, c.y, 0, 0, asa);
        EXPECT_EQ(ultima_de("setLimites", "Dialogo_m"), c.limites);
    }
}

} // namespace
