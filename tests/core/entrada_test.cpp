// Native entry points, driven through the headless layer's injection helpers:
// mouse bubbling, key routing, paint and dropped files, focus, and the
// queries of who receives mouse and key events.
#include "entrada_prueba.h"

#include <headless/headless_inyecta.h>

#include <vestrol/evtfich.h>
#include <vestrol/evtdibujo.h>
#include <vestrol/inputevt.h>
#include <vestrol/rcpdibujo.h>
#include <vestrol/rcpfich.h>
#include <vestrol/toolkit.h>

#include <companions/arr.h>

#include <ostream>
#include <set>

namespace {

using entrada::EntradaTest;

const ubulong RATON_PULSADO = 1;
const ubulong TECLA_PULSADA = 1;

// A stand-alone address used as the graphics device. The paint test compares the pointer and does
// not read through it, so the type behind it does not matter.
int g_marcador_grafico;
DatosGraficos_t *const GRAFICO = reinterpret_cast<DatosGraficos_t *>(&g_marcador_grafico);

// ---- Mouse ----

// R > P > B; each has a mouse receiver; those listed handle a press (and log
// their name), the others have no press handler. The action hook logs
// "gancho" for every mouse receiver a press reaches, handled or not.
class RatonTest : public EntradaTest {
protected:
    // The hook is global; the base fixture's teardown removes it, so it does not leak into other
    // tests.
    void SetUp() override
    {
        EntradaTest::SetUp();
        vestrol_establece_funcion_notifica_accion(gancho);
    }

    // Kept out of SetUp because one test builds the tree again for each of its cases.
    void arbol()
    {
        crea(IT_PANEL, "R");
        crea(IT_PANEL, "P", "R");
        crea(IT_BOTON, "B", "P");
    }

    // With manejaPulsado false the receiver still exists and has a handler in another slot, but
    // none for a press. That difference lets the tests tell "reached", which logs "gancho", from
    // "handled", which also logs the name.
    void receptor_raton(const std::string &comp, bool manejaPulsado, entrada::Efecto efecto = {})
    {
        rcpraton_manejador_t pulsado = manejaPulsado ? h_raton : nullptr;
        comp_anadeReceptorRaton(c(comp), rcpraton_creaConDato(nullptr, nullptr, pulsado, nullptr, nullptr, nullptr,
                                                              nullptr, nullptr, h_raton, nullptr,
                                                              dato(comp, std::move(efecto))));
    }

    // A null compTope sets no upper limit to the bubbling; otherwise it stops below that
    // component.
    void pulsa(const std::string &comp, Componente_t *compTope = nullptr)
    {
        headless_inyecta_raton(c(comp), RATON_PULSADO, 1, 5, 6, 0, 0, compTope);
    }
};

// One press on B. manejan lists who handles it, and the three names after it are optional: null
// means that nobody is disabled, nobody is hidden, or that there is no top.
struct CasoRaton {
    const char *nombre;
    std::set<std::string> manejan;
    const char *desactivado;
    const char *oculto;
    const char *tope;
    const char *esperado;
};

void PrintTo(const CasoRaton &caso, std::ostream *os) { *os << caso.nombre; }

class RatonBurbujaTest : public RatonTest, public ::testing::WithParamInterface<CasoRaton> {};

TEST_P(RatonBurbujaTest, BubblesUpToTheFirstHandlerWhileComponentsCanReceiveInput)
{
    const CasoRaton &caso = GetParam();
    arbol();
    // All three get a receiver even when they do not handle the press, so each level that is
    // reached leaves a "gancho" in the log.
    for (const char *nombre : {"B", "P", "R"})
        receptor_raton(nombre, caso.manejan.count(nombre) != 0);
    if (caso.desactivado != nullptr)
        comp_setActivo_SinAplicarRecursivamente(c(caso.desactivado), FALSO);
    if (caso.oculto != nullptr)
        comp_setVisible(c(caso.oculto), FALSO);

    pulsa("B", caso.tope != nullptr ? c(caso.tope) : nullptr);

    EXPECT_EQ(caso.esperado, log_);
}

// The top itself is excluded: with R as top, B and P are reached and give "gancho gancho", and
// with P as top just B is. A disabled or hidden P does not merely get skipped; it ends the climb,
// so R hears nothing although it could handle the press. A disabled B leaves the log empty.
INSTANTIATE_TEST_SUITE_P(
    Casos, RatonBurbujaTest,
    ::testing::Values(
        CasoRaton{"HandledByTheTarget", {"B", "P", "R"}, nullptr, nullptr, nullptr, "gancho B"},
        CasoRaton{"UnhandledBubblesToTheRoot", {"R"}, nullptr, nullptr, nullptr, "gancho gancho gancho R"},
        CasoRaton{"HandledByNobody", {}, nullptr, nullptr, nullptr, "gancho gancho gancho"},
        CasoRaton{"TopIsNeverServed", {"R"}, nullptr, nullptr, "R", "gancho gancho"},
        CasoRaton{"TopBelowTheRoot", {"R"}, nullptr, nullptr, "P", "gancho"},
        CasoRaton{"DisabledTargetReachesNobody", {"B", "P", "R"}, "B", nullptr, nullptr, ""},
        CasoRaton{"DisabledParentEndsTheBubbling", {"R"}, "P", nullptr, nullptr, "gancho"},
        CasoRaton{"HiddenParentEndsTheBubbling", {"R"}, nullptr, "P", nullptr, "gancho"}),
    [](const ::testing::TestParamInfo<CasoRaton> &info) { return std::string(info.param.nombre); });

// A receiver that destroys the component it is served for ends the bubbling:
// no ancestor is served afterwards, even one that would handle the press. The
// hook runs before the handler is looked at, so it stands for a receiver that
// does not handle the press.
TEST_F(RatonTest, AReceiverThatDestroysItsComponentEndsTheBubbling)
{
    struct Caso {
        const char *destruido;
        std::set<std::string> vivos;
    };
    // B has no press handler, so the press would normally go on to P, which has one. Destroying B,
    // P or R takes B away in all three cases, and the single "gancho" proves that the climb
    // stopped there. What stays alive is whatever is not below the destroyed component.
    for (const Caso &caso : {Caso{"B", {"P", "R"}}, Caso{"P", {"R"}}, Caso{"R", {}}}) {
        SCOPED_TRACE(caso.destruido);
        log_.clear();
        arbol();
        receptor_raton("B", false);
        receptor_raton("P", true);
        receptor_raton("R", true);
        bool hecho = false;
        alGancho_ = [&] {
            // The hook runs again for each receiver reached. The guard keeps it from destroying
            // the same component twice, so a climb that went on would show as a wrong log.
            if (!hecho) {
                hecho = true;
                destruye(caso.destruido);
            }
        };

        pulsa("B");

        EXPECT_EQ("gancho", log_);
        for (const char *nombre : {"B", "P", "R"})
            EXPECT_EQ(caso.vivos.count(nombre) != 0, vivo(nombre)) << nombre;
        // The lambda holds hecho and caso by reference, and both end with this turn of the loop.
        alGancho_ = nullptr;
        // The next turn creates the same names again and overwrites the stored pointers, so a tree
        // still alive has to be destroyed first or it would be lost.
        if (vivo("R"))
            destruye("R");
    }
}

// Unlike the test above, B handles the press, so the bubbling would end there anyway. The point is
// that the entry survives its target's destruction and that B has left P's children: P has no
// child at position 0.
TEST_F(RatonTest, AHandlerThatDestroysItsComponentIsTheLastOneServed)
{
    arbol();
    receptor_raton("B", true, [&](void *) { destruye("B"); });
    receptor_raton("P", true);

    pulsa("B");

    EXPECT_EQ("gancho B", log_);
    EXPECT_FALSE(vivo("B"));
    EXPECT_EQ(nullptr, comp_getHijo(c("P"), 0));
}

TEST_F(RatonTest, TheEventIsTakenOverAndItsPointerCleared)
{
    arbol();
    receptor_raton("B", true, [&](void *evt) {
        EXPECT_EQ(c("B"), evtraton_getComponente(static_cast<EventoRaton_t *>(evt)));
    });
    InputEvt_t *mods = inputevt_crea(FALSO, FALSO, FALSO);
    EventoRaton_t *evt = evtraton_crea(c("B"), RATON_PULSADO, 1, 0, 0, 0, mods, FALSO);
    // The mouse event is given the modifiers by plain pointer and the test still owns them, so it
    // destroys them at once, before the event is processed. The key event further down takes the
    // address of the pointer instead, and its test does not destroy them.
    inputevt_destruye(&mods);

    comp_procesaEventoDeRaton(c("B"), &evt, nullptr);

    EXPECT_EQ(nullptr, evt);
    EXPECT_EQ("gancho B", log_);
}

TEST_F(RatonTest, InjectedMouseAndKeyEventsComeFromTheUserWithTheirModifiers)
{
    arbol();
    // Writes the modifiers as three fixed places, Shift, Control and Alt, with a dash for one not
    // pressed: Shift with Alt gives "S-A".
    auto modificadores = [](const InputEvt_t *mods) {
        return std::string(inputevt_estaPulsadoShift(mods) == CIERTO ? "S" : "-")
               + (inputevt_estaPulsadoControl(mods) == CIERTO ? "C" : "-")
               + (inputevt_estaPulsadoAlt(mods) == CIERTO ? "A" : "-");
    };
    receptor_raton("B", true, [&](void *evt) {
        EventoRaton_t *e = static_cast<EventoRaton_t *>(evt);
        ublong x = 0, y = 0;
        evtraton_getPunto(e, &x, &y);
        anota(modificadores(evtraton_getModificadores(e)) + " " + std::to_string(x) + "," + std::to_string(y)
              + (evtraton_getFlag(e) == CIERTO ? " programa" : " usuario"));
    });
    // This receiver fills the first key slot, which the event of kind 3 injected below reaches;
    // the key tests further down fill the second, reached with TECLA_PULSADA.
    comp_anadeReceptorTecla(c("B"), rcptecla_creaConDato(h_tecla, nullptr, nullptr, dato("tecla", [&](void *evt) {
        EventoTecla_t *e = static_cast<EventoTecla_t *>(evt);
        anota(modificadores(evttecla_getModificadores(e)) + " " + std::to_string(evttecla_getCode(e))
              + (evttecla_getFlag(e) == CIERTO ? " programa" : " usuario"));
    })));

    headless_inyecta_raton(c("B"), RATON_PULSADO, 1, 5, 6, 0, HEADLESS_MOD_SHIFT | HEADLESS_MOD_ALT, nullptr);
    headless_inyecta_tecla(c("B"), 3, L'z', 90, HEADLESS_MOD_CONTROL);

    // "gancho B" comes from the hook and the receiver's name, then the lambda adds "S-A 5,6
    // usuario". The key receiver logs "tecla" and then "-C- 90 usuario", where 90 is the code
    // passed in. No "gancho" comes before "tecla", as keys do not run the action hook.
    EXPECT_EQ("gancho B S-A 5,6 usuario tecla -C- 90 usuario", log_);
}

// ---- Keys ----

// R > { P > { E (text field), A (drawing area) }, Q > { A2 (drawing area) } };
// every component has a key receiver that logs its name for a pressed key.
class TeclaTest : public EntradaTest {
protected:
    void SetUp() override
    {
        EntradaTest::SetUp();
        crea_arbol();
    }

    void crea_arbol()
    {
        crea(IT_PANEL, "R");
        crea(IT_PANEL, "P", "R");
        crea(IT_EDITTEXT, "E", "P");
        crea(IT_AREADIB, "A", "P");
        crea(IT_PANEL, "Q", "R");
        crea(IT_AREADIB, "A2", "Q");
    }

    // Gives each of the six components a pressed-key receiver, with an extra effect for those
    // named in efectos. The name and the effect are copied into the lambda because callers pass a
    // temporary map that is gone before the key is pressed.
    void receptores(const std::map<std::string, entrada::Efecto> &efectos = {})
    {
        for (const char *nombre : {"R", "P", "E", "A", "Q", "A2"}) {
            auto it = efectos.find(nombre);
            entrada::Efecto efecto = it != efectos.end() ? it->second : entrada::Efecto();
            std::string n = nombre;
            comp_anadeReceptorTecla(c(nombre), rcptecla_creaConDato(nullptr, h_tecla, nullptr,
                                                                    dato(nombre, [this, n, efecto](void *evt) {
                EventoTecla_t *e = static_cast<EventoTecla_t *>(evt);
                // The event is reused along the route, so its component must be updated before
                // each handler: it names the one being served, not the origin.
                EXPECT_EQ(c(n), evttecla_getComponente(e));
                if (efecto)
                    efecto(evt);
            })));
        }
    }

    static void consume(void *evt) { evttecla_consume(static_cast<EventoTecla_t *>(evt)); }

    UBBOOL pulsa(const std::string &origen, const char *bajoPuntero)
    {
        // Set on each press, also to null, so that a component from an earlier press is not left
        // under the pointer.
        headless_establece_componente_debajo_de_punto(bajoPuntero != nullptr ? c(bajoPuntero) : nullptr);
        return headless_inyecta_tecla(c(origen), TECLA_PULSADA, L'a', 65, 0);
    }
};

// One key press from origen. bajoPuntero, consume and desactivado may be null, for nothing under
// the pointer, nobody consuming the key and nobody disabled.
struct CasoTecla {
    const char *nombre;
    const char *origen;
    const char *bajoPuntero;
    const char *consume;
    const char *desactivado;
    const char *esperado;
};

void PrintTo(const CasoTecla &caso, std::ostream *os) { *os << caso.nombre; }

class TeclaRutaTest : public TeclaTest, public ::testing::WithParamInterface<CasoTecla> {};

// The whole route is compared as one string, so a component served twice, left out or out of turn
// fails the test.
TEST_P(TeclaRutaTest, ReachesEachComponentOnceInTheRoutingOrder)
{
    const CasoTecla &caso = GetParam();
    std::map<std::string, entrada::Efecto> efectos;
    if (caso.consume != nullptr)
        efectos[caso.consume] = consume;
    receptores(efectos);
    if (caso.desactivado != nullptr)
        comp_setActivo_SinAplicarRecursivamente(c(caso.desactivado), FALSO);

    pulsa(caso.origen, caso.bajoPuntero);

    EXPECT_EQ(caso.esperado, log_);
}

// From E with A2 under the pointer, A2 is served first, then E, P and R going up, and finally A,
// the one area still left: "A2 E P R A". A panel under the pointer, such as P, gets no such
// precedence. A disabled Q hides A2 below it, yet on a press from the root Q itself is still
// served: "E A P Q R".
INSTANTIATE_TEST_SUITE_P(
    Casos, TeclaRutaTest,
    ::testing::Values(
        // From a component with a parent: up to the root, then the drawing
        // areas of the whole tree (children first) not served yet.
        CasoTecla{"WalkUpThenTheDrawingAreas", "E", nullptr, nullptr, nullptr, "E P R A A2"},
        CasoTecla{"AreaUnderThePointerFirstAndOnce", "E", "A", nullptr, nullptr, "A E P R A2"},
        CasoTecla{"AreaOfAnotherBranchUnderThePointer", "E", "A2", nullptr, nullptr, "A2 E P R A"},
        CasoTecla{"NoAreaUnderThePointer", "E", "P", nullptr, nullptr, "E P R A A2"},
        CasoTecla{"FromTheAreaUnderThePointer", "A", "A", nullptr, nullptr, "A P R A2"},
        CasoTecla{"ConsumedByTheAreaGoesNoFurther", "E", "A", "A", nullptr, "A"},
        CasoTecla{"ConsumedOnTheWayUpReachesNoFurtherHandler", "E", "A", "E", nullptr, "A E"},
        CasoTecla{"ConsumedAtTheRootSkipsTheAreas", "E", nullptr, "R", nullptr, "E P R"},
        CasoTecla{"NotBelowAComponentThatCannotReceiveInput", "E", nullptr, nullptr, "Q", "E P R A"},
        // From a root: its whole tree, children first, in order.
        CasoTecla{"FromTheRootTheWholeTree", "R", nullptr, nullptr, nullptr, "E A P A2 Q R"},
        CasoTecla{"FromTheRootAfterTheArea", "R", "A", nullptr, nullptr, "A E P A2 Q R"},
        CasoTecla{"FromTheRootNotBelowADisabledPanel", "R", nullptr, nullptr, "Q", "E A P Q R"},
        CasoTecla{"FromTheRootConsumedOnTheWay", "R", nullptr, "P", nullptr, "E A P"}),
    [](const ::testing::TestParamInfo<CasoTecla> &info) { return std::string(info.param.nombre); });

struct CasoTeclaDestruye {
    const char *nombre;
    const char *bajoPuntero;
    const char *quien;    // whose handler destroys
    const char *victima;  // what it destroys
    const char *esperado;
};

void PrintTo(const CasoTeclaDestruye &caso, std::ostream *os) { *os << caso.nombre; }

class TeclaDestruyeTest : public TeclaTest, public ::testing::WithParamInterface<CasoTeclaDestruye> {};

// The key starts at E in all rows, and one handler destroys one component. The route may go on
// only through components still alive, so a wrong step would read freed memory or change the log.
TEST_P(TeclaDestruyeTest, LivenessIsCheckedAfterEveryHandler)
{
    const CasoTeclaDestruye &caso = GetParam();
    std::string victima = caso.victima;
    receptores({{caso.quien, [this, victima](void *) { destruye(victima); }}});

    pulsa("E", caso.bajoPuntero);

    EXPECT_EQ(caso.esperado, log_);
    EXPECT_FALSE(vivo(caso.victima));
}

// What counts is whether the component being served, or the origin, is still alive. E destroying P
// dies with it and the walk ends at "E". P destroying E, already served, changes nothing: "E P R A
// A2". Once A, under the pointer, destroys E there is no origin to walk from, but when A destroys
// itself the walk from E still runs and ends with A2.
INSTANTIATE_TEST_SUITE_P(
    Casos, TeclaDestruyeTest,
    ::testing::Values(
        CasoTeclaDestruye{"TheServedComponentEndsTheWalk", nullptr, "E", "E", "E"},
        CasoTeclaDestruye{"TheServedSubtreeEndsTheWalk", nullptr, "E", "P", "E"},
        CasoTeclaDestruye{"TheRootFromTheFirstHandler", nullptr, "E", "R", "E"},
        CasoTeclaDestruye{"AServedChildLetsTheWalkGoOn", nullptr, "P", "E", "E P R A A2"},
        CasoTeclaDestruye{"AnAreaNotYetServedIsNotMet", nullptr, "R", "A2", "E P R A"},
        CasoTeclaDestruye{"TheRootDuringTheAreaWalk", nullptr, "A", "R", "E P R A"},
        CasoTeclaDestruye{"TheOriginFromTheAreaUnderThePointer", "A", "A", "E", "A"},
        CasoTeclaDestruye{"TheAreaUnderThePointerItself", "A", "A", "A", "A E P R A2"}),
    [](const ::testing::TestParamInfo<CasoTeclaDestruye> &info) { return std::string(info.param.nombre); });

// The result is CIERTO because E's handler consumed the key on behalf of the control, which also
// stops the route. The second press starts at P and does not pass through E, which is no drawing
// area, so nobody consumes it and the answer is FALSO.
TEST_F(TeclaTest, TheCallerLearnsWhetherTheControlConsumedTheKey)
{
    receptores({{"E", [](void *evt) { evttecla_consumePorControl(static_cast<EventoTecla_t *>(evt)); }}});
    EXPECT_EQ(CIERTO, pulsa("E", nullptr));
    EXPECT_EQ("E", log_);

    log_.clear();
    EXPECT_EQ(FALSO, pulsa("P", nullptr));
    EXPECT_EQ("P R A A2", log_);
}

TEST_F(TeclaTest, TheEventIsTakenOverAndItsOriginKept)
{
    // At R the event's component is already R, as the check in receptores shows, while the origin
    // must still be E.
    receptores({{"R", [this](void *evt) {
        EXPECT_EQ(c("E"), evttecla_getComponente_donde_se_origino_el_evento(static_cast<EventoTecla_t *>(evt)));
    }}});
    InputEvt_t *mods = inputevt_crea(FALSO, FALSO, FALSO);
    // The modifiers are passed by the address of their pointer, so the event takes them over and
    // the test has nothing to destroy.
    EventoTecla_t *evt = evttecla_crea(c("E"), TECLA_PULSADA, L'a', 65, &mods);

    comp_procesaEventoDeTecla(c("E"), &evt, nullptr);

    EXPECT_EQ(nullptr, evt);
    EXPECT_EQ("E P R A A2", log_);
    // A null address for the event is a caller's error and stops at the internal check, unlike a
    // null top, which is allowed.
    EXPECT_ERROR_INTERNO(comp_procesaEventoDeTecla(c("E"), nullptr, nullptr), "(evt) != NULL");
}

// ---- Queries ----

TEST_F(EntradaTest, WhoReceivesMouseAndKeyEvents)
{
    // Each answer is three digits in the order given below. A receiver counts for its own
    // component and for those below it, so keys at P give "110" for B and E but "000" for R. Keys
    // at R give "100", because the second query leaves the root out.
    struct Caso {
        const char *nombre;
        std::vector<std::string> conTecla;
        std::vector<std::string> conRaton;
        // Answers for B (button), E (text field), R (root):
        // key, key except the root, mouse.
        const char *b;
        const char *e;
        const char *r;
    };
    const Caso casos[] = {
        {"Nobody", {}, {}, "000", "000", "000"},
        {"KeysAtTheRoot", {"R"}, {}, "100", "100", "100"},
        {"KeysAtTheParent", {"P"}, {}, "110", "110", "000"},
        {"KeysAtTheTextField", {"E"}, {}, "000", "110", "000"},
        {"MouseAtTheRoot", {}, {"R"}, "001", "001", "001"},
        {"MouseAtTheButton", {}, {"B"}, "001", "000", "000"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        crea(IT_PANEL, "R");
        crea(IT_PANEL, "P", "R");
        crea(IT_BOTON, "B", "P");
        crea(IT_EDITTEXT, "E", "P");
        // The key and mouse receivers carry a null datum. That is enough here, as the queries send
        // no event and no handler reads it.
        for (const std::string &n : caso.conTecla)
            comp_anadeReceptorTecla(c(n), rcptecla_creaConDato(nullptr, h_tecla, nullptr, nullptr));
        for (const std::string &n : caso.conRaton)
            comp_anadeReceptorRaton(c(n), rcpraton_creaConDato(h_raton, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                               nullptr, nullptr, nullptr, nullptr, nullptr));
        auto respuestas = [&](const char *n) {
            std::string r;
            r += comp_recibeEventosDeTecla(c(n)) == CIERTO ? '1' : '0';
            r += comp_recibeEventosDeTeclaExceptoPadre(c(n)) == CIERTO ? '1' : '0';
            r += comp_recibeEventosDeRaton(c(n)) == CIERTO ? '1' : '0';
            return r;
        };
        EXPECT_EQ(caso.b, respuestas("B"));
        EXPECT_EQ(caso.e, respuestas("E"));
        EXPECT_EQ(caso.r, respuestas("R"));
        // Frees the names for the next row, which builds the same tree again.
        destruye("R");
    }
}

// ---- Paint and dropped files ----

TEST_F(EntradaTest, PaintReachesThePaintReceiversWithTheDevice)
{
    crea(IT_AREADIB, "A");
    // Without a paint receiver both the query and the injected paint answer FALSO; once one is
    // set, both turn to CIERTO.
    EXPECT_EQ(FALSO, comp_hayEventosDibujo(c("A")));
    EXPECT_EQ(FALSO, headless_inyecta_dibujo(c("A"), GRAFICO));

    auto pinta = [](EventoDibujo_t *evt, void *d) {
        // The device must arrive as the same pointer that was injected.
        EXPECT_EQ(GRAFICO, evtdibujo_getDatosGraficos(evt));
        ejecuta(evt, d);
    };
    comp_setReceptorDibujo(c("A"), rcpdibujo_creaConDato(pinta, dato("pinta"), FALSO));
    EXPECT_EQ(CIERTO, comp_hayEventosDibujo(c("A")));
    EXPECT_EQ(CIERTO, headless_inyecta_dibujo(c("A"), GRAFICO));
    EXPECT_EQ("pinta", log_);
}

TEST_F(EntradaTest, DroppedFilesReachTheFileReceiversAndTheEventIsAlwaysDestroyed)
{
    crea(IT_PANEL, "P");
    const wchar_t *ficheros[] = {L"uno.txt", L"dos.txt"};

    // Without receivers: destroyed with its names (the fixture checks the
    // memory balance), the caller's pointer cleared.
    headless_inyecta_ficheros(c("P"), ficheros, 2);
    ArrCadenaU *lista = arr_CreaCadenaU(0);
    arr_AppendCadenaU(lista, L"tres.txt");
    // The event takes over the list through its address, so the test does not release it, and
    // processing the event destroys both.
    EventoFichero_t *evt = evtfich_crea(c("P"), &lista);
    comp_procesaEventoFichero(c("P"), &evt);
    EXPECT_EQ(nullptr, evt);
    EXPECT_EQ("", log_);

    auto suelta = [](EventoFichero_t *e, void *d) {
        const ArrCadenaU *nombres = evtfich_getFicheros(e);
        // If the count is wrong the assertion leaves the lambda before the names are read out of
        // range and before anything is logged, so the check on "suelta" fails as well.
        ASSERT_EQ(2u, arr_NumElemsCadenaU(nombres));
        EXPECT_STREQ(L"uno.txt", arr_GetCadenaU(nombres, 0));
        EXPECT_STREQ(L"dos.txt", arr_GetCadenaU(nombres, 1));
        ejecuta(e, d);
    };
    comp_anadeReceptorFichero(c("P"), rcpfich_creaConDato(suelta, dato("suelta")));
    headless_inyecta_ficheros(c("P"), ficheros, 2);
    EXPECT_EQ("suelta", log_);
}

// ---- Focus ----

TEST_F(EntradaTest, FocusGainedThenTheFocusEventLostAloneAndNoDataChange)
{
    crea(IT_PANEL, "R");
    crea(IT_BOTON, "B", "R");
    // Focus travels as an item selection event with final as FALSO, which for a real selection
    // would notify a change. R listens to prove that focus does not: its name is missing from both
    // logs.
    escucha_cambios("R");
    receptor_comp("B", EVTCOMP_FOCO, "EVTCOMP_FOCO");
    // The same function serves gaining and losing the focus; the state tells them apart, logged as
    // "+" or "-". Both positions read here are 0, as there is no item.
    auto foco = [](EventoItSel_t *evt, void *d) {
        EXPECT_EQ(0u, evtitsel_getIndiceOrigenDeLaSeleccion(evt));
        EXPECT_EQ(0u, evtitsel_getIndiceDestinoDeLaSeleccion(evt));
        EXPECT_EQ(FALSO, evtitsel_getFlag2(evt));
        ejecuta(evt, d);
    };
    comp_anadeReceptorFoco(c("B"), rcpitsel_creaConDato(foco, foco, dato("foco", [this](void *evt) {
        anota(evtitsel_getEstado(static_cast<EventoItSel_t *>(evt)) == ITSEL_SELECCIONADO ? "+" : "-");
    })));
    comp_abrir(c("R"));
    // Whatever opening the tree logged is dropped, so the expected text starts at the injected
    // focus.
    log_.clear();

    headless_inyecta_foco(c("B"), CIERTO);
    EXPECT_EQ("foco + EVTCOMP_FOCO", log_);
    EXPECT_EQ(c("B"), toolkit_get_componente_tiene_el_foco());

    log_.clear();
    headless_inyecta_foco(c("B"), FALSO);
    // Losing the focus runs the focus receiver alone, without EVTCOMP_FOCO, and the toolkit then
    // reports no focused component.
    EXPECT_EQ("foco -", log_);
    EXPECT_EQ(nullptr, toolkit_get_componente_tiene_el_foco());
}

} // namespace
