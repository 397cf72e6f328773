// Check boxes: constructors, acceptance into the caller's variable, three
// states and the native table, default values, and followers.
#include "toolkit/vst_test_toolkit.h"

#include "core/vestrol_int.h"

#include <headless/headless.h>
#include <vestrol/check.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <functional>
#include <string>

namespace {

// Adds no state of its own: the tests create and destroy their own components.
class CheckTest : public VstTestToolkit {};

// What a new box must answer. In all the rows below marcado agrees with estado: unmarked goes with
// 0, marked with 1 or 2.
struct Estado {
    UBBOOL marcado;
    UBBOOL estados3;
    // 0 is unmarked, 1 marked and 2 the third state, which only a three-state box takes.
    ublong estado;
    // The mark that restoring will bring back. It equals the starting mark unless the constructor
    // receives a default of its own.
    UBBOOL defecto;
};

// Every constructor: caption, mark, states, default, and the fixed defaults
// (toggle, tab stop, no program value, no wrap width, no bold).
TEST_F(CheckTest, ConstructorsSetTheirDefaults)
{
    // Static so that the lambdas in the table can use them without captures. Nothing is accepted
    // in this test, so the rows can share them without changing each other's start.
    static unsigned short cero = 0, uno = 1, otro = 7;
    static UBBOOL programa = FALSO;
    struct Caso {
        const char *nombre;
        // Wraps constructors with different parameters into one call, so a single loop checks them
        // all.
        std::function<Componente_t *()> crea;
        Estado esperado;
        // Whether the constructor ties the box to a caller's variable, seen as a data function
        // being installed.
        bool ligado;
    };
    // When mark and state disagree in the base constructor, the mark wins: marked with 0 becomes
    // state 1, and unmarked with 2 becomes state 0. A bound variable is only tested for being
    // non-zero, so 7 starts the box at state 1, not 7.
    const Caso casos[] = {
        {"base, wide", [] { return check_creaBase_u("c", L"Casilla", CIERTO, CIERTO, 2); }, {CIERTO, CIERTO, 2, CIERTO}, false},
        {"base, 8-bit", [] { return check_creaBase("c", "Casilla", FALSO, FALSO, 0); }, {FALSO, FALSO, 0, FALSO}, false},
        {"base, three states marked at 0", [] { return check_creaBase_u("c", L"Casilla", CIERTO, CIERTO, 0); },
         {CIERTO, CIERTO, 1, CIERTO}, false},
        {"base, three states unmarked at 2", [] { return check_creaBase_u("c", L"Casilla", FALSO, CIERTO, 2); },
         {FALSO, CIERTO, 0, FALSO}, false},
        {"unbound marked", [] { return check_creaSinDato_u("c", L"Casilla", CIERTO); }, {CIERTO, FALSO, 1, CIERTO}, false},
        {"unbound unmarked, 8-bit", [] { return check_creaSinDato("c", "Casilla", FALSO); }, {FALSO, FALSO, 0, FALSO}, false},
        {"three states 0", [] { return check_crea3Estados_u("c", L"Casilla", 0); }, {FALSO, CIERTO, 0, FALSO}, false},
        {"three states 1", [] { return check_crea3Estados_u("c", L"Casilla", 1); }, {CIERTO, CIERTO, 1, CIERTO}, false},
        {"three states 2, 8-bit", [] { return check_crea3Estados("c", "Casilla", 2); }, {CIERTO, CIERTO, 2, CIERTO}, false},
        {"bound to 0", [] { return nousar_check_crea_u("c", L"Casilla", &cero); }, {FALSO, FALSO, 0, FALSO}, true},
        {"bound to 1, 8-bit", [] { return nousar_check_crea("c", "Casilla", &uno); }, {CIERTO, FALSO, 1, CIERTO}, true},
        {"bound to 7", [] { return nousar_check_crea_u("c", L"Casilla", &otro); }, {CIERTO, FALSO, 1, CIERTO}, true},
        {"bound with default", [] { return nousar_check_creaConValorDefecto_u("c", L"Casilla", &uno, FALSO, &programa); },
         {CIERTO, FALSO, 1, FALSO}, true},
        {"bound with default, 8-bit",
         [] { return nousar_check_creaConValorDefecto("c", "Casilla", &cero, CIERTO, &programa); },
         {FALSO, FALSO, 0, CIERTO}, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Componente_t *comp = c.crea();
        Check_t *check = check_getCheck(comp);
        EXPECT_EQ(comp->tipo, (TipoComponente_t)IT_CHECK);
        EXPECT_EQ(check_getComponente(check), comp);
        // The wide and the 8-bit constructors must store the same caption, so one comparison
        // serves both.
        EXPECT_EQ(std::wstring(comp_getTexto_u(comp)), L"Casilla");
        EXPECT_EQ(comp_estaMarcado(comp), c.esperado.marcado);
        EXPECT_EQ(check_es3Estados(check), c.esperado.estados3);
        EXPECT_EQ(check_dameEstado(check), c.esperado.estado);
        EXPECT_EQ(check->defecto, c.esperado.defecto);
        EXPECT_EQ(comp->interruptor, CIERTO);
        EXPECT_EQ(comp->tabStop, CIERTO);
        EXPECT_EQ(check_anchoMaximoCaracteres(check), UB_ULONG_MAX);
        // Only bound boxes have a data function; the unbound ones leave the pointer null and have
        // nothing to write on acceptance.
        EXPECT_EQ(comp->gestionDato != nullptr, c.ligado);
        EXPECT_EQ(comp->textoNegrita, 0u);
        comp_destruye(&comp);
    }
}

TEST_F(CheckTest, PreconditionsAreInternalErrors)
{
    // One box of each kind, because some calls are refused for the kind of box and others for the
    // value of the state.
    Componente_t *dos = check_creaSinDato_u("dos", L"", FALSO);
    Componente_t *tres = check_crea3Estados_u("tres", L"", 0);
    Panel_t *panel = panel_crea("p");
    Componente_t *compPanel = panel_getComp(panel);
    EXPECT_ERROR_INTERNO(nousar_check_crea_u("c", L"", nullptr), "(resultado) != NULL");
    // Valid states run from 0 to 2, so 3 here and -1 further down try both sides of the range.
    EXPECT_ERROR_INTERNO(check_crea3Estados_u("c", L"", 3), "i_esEstadoValido(estado) == CIERTO");
    EXPECT_ERROR_INTERNO(check_set3Estado(check_getCheck(dos), 1), "check->estados3 == CIERTO");
    EXPECT_ERROR_INTERNO(check_dame3Estado(check_getCheck(dos)), "check->estados3 == CIERTO");
    EXPECT_ERROR_INTERNO(check_set3Estado(check_getCheck(tres), -1), "i_esEstadoValido(estado) == CIERTO");
    EXPECT_ERROR_INTERNO(check_notificaEstado(check_getCheck(tres), 3), "i_esEstadoValido(estado) == CIERTO");
    EXPECT_ERROR_INTERNO(check_getCheck(compPanel), "comp->tipo == IT_CHECK");
    // The panel stands where the box should be. The first argument has its type checked, so the
    // error names the box and not the follower.
    EXPECT_ERROR_INTERNO(check_activaDesactivaComponente(compPanel, dos), "check->tipo == IT_CHECK");
    EXPECT_ERROR_INTERNO(check_muestraOcultaPanel(compPanel, panel), "check->tipo == IT_CHECK");
    // The box was created at 0, so this also shows that the check comes before the state is
    // stored.
    EXPECT_EQ(check_dame3Estado(check_getCheck(tres)), 0) << "a refused state changes nothing";
    comp_destruye(&dos);
    comp_destruye(&tres);
    comp_destruye(&compPanel);
}

// The caller's variable is the one bound: it gives the start and receives
// the mark; an unchanged box reports no change.
TEST_F(CheckTest, AcceptanceWritesTheMarkIntoTheCallersVariable)
{
    unsigned short variable = 0;
    Componente_t *comp = nousar_check_crea_u("c", L"", &variable);
    EXPECT_EQ(comp_estaMarcado(comp), FALSO);
    comp_setMarcado(comp, CIERTO);
    // The answer tells whether the caller's variable changed: it goes from 0 to 1 here, and the
    // same call repeated finds it already in step and answers FALSO.
    EXPECT_EQ(comp_aceptaDatosRecursivo(comp, CIERTO), CIERTO);
    EXPECT_EQ(variable, 1);
    EXPECT_EQ(comp_aceptaDatosRecursivo(comp, CIERTO), FALSO);
    EXPECT_EQ(variable, 1);
    // Back the other way, so that both transitions are seen to write and to report the change.
    comp_setMarcado(comp, FALSO);
    EXPECT_EQ(comp_aceptaDatosRecursivo(comp, CIERTO), CIERTO);
    EXPECT_EQ(variable, 0);
    comp_destruye(&comp);

    unsigned short marcada = 5;
    // The comparison is between marked and unmarked, not between numbers. 5 reads as marked and
    // the box is marked, so nothing is written and the 5 is not turned into a 1.
    comp = nousar_check_crea_u("c", L"", &marcada);
    EXPECT_EQ(comp_aceptaDatosRecursivo(comp, CIERTO), FALSO) << "any non-zero value reads as marked";
    EXPECT_EQ(marcada, 5);
    comp_destruye(&comp);
}

// The third state marks the component, is answered back, and is written as 1.
TEST_F(CheckTest, ThreeStatesKeepTheMarkInStep)
{
    struct Caso {
        const char *nombre;
        // Setting by program and notifying from the native layer have the same signature, so both
        // go through the same checks.
        std::function<void(Check_t *, ublong)> aplica;
    };
    const Caso caminos[] = {
        {"by program", check_set3Estado},
        {"by the native layer", check_notificaEstado},
    };
    for (const Caso &camino : caminos) {
        SCOPED_TRACE(camino.nombre);
        // A new box starting at 0 is made on every pass, so the order of the states does not
        // matter. State 0 is the pass in which nothing changes.
        for (ublong estado : {2, 1, 0, 2}) {
            SCOPED_TRACE(estado);
            unsigned short variable = 0;
            Componente_t *comp = check_crea3Estados_u("c", L"", 0);
            // This constructor leaves the box unbound, so the data function is installed by hand.
            // The box keeps the address of a local variable and has to be destroyed before that
            // variable goes out of scope.
            comp_nousar_setGestionDato(comp, check_gestionDato, &variable);
            Check_t *check = check_getCheck(comp);
            camino.aplica(check, estado);
            EXPECT_EQ(comp_estaMarcado(comp), estado != 0 ? CIERTO : FALSO);
            // Both getters must agree on a three-state box. check_dameEstado also serves two-state
            // boxes, where check_dame3Estado is an internal error.
            EXPECT_EQ(check_dameEstado(check), estado);
            EXPECT_EQ(check_dame3Estado(check), estado);
            comp_aceptaDatosRecursivo(comp, CIERTO);
            // A variable holds only the mark, so states 1 and 2 are both written as 1 and cannot
            // be told apart after acceptance.
            EXPECT_EQ(variable, estado != 0 ? 1 : 0);
            comp_destruye(&comp);
        }
    }

    // The program may unmark the component directly: the state follows.
    Componente_t *comp = check_crea3Estados_u("c", L"", 2);
    // From state 2, unmarking gives 0 and marking again gives 1: a plain mark does not bring the
    // third state back.
    comp_setMarcado(comp, FALSO);
    EXPECT_EQ(check_dameEstado(check_getCheck(comp)), 0);
    comp_setMarcado(comp, CIERTO);
    EXPECT_EQ(check_dameEstado(check_getCheck(comp)), 1);
    comp_destruye(&comp);
}

// The native operation is reached only while the window exists, and not for
// a state the native layer itself reported.
TEST_F(CheckTest, TheWindowIsToldOnlyOfStatesSetByProgram)
{
    Panel_t *panel = panel_crea("p");
    Componente_t *raiz = panel_getComp(panel);
    Componente_t *comp = check_crea3Estados_u("c", L"", 0);
    panel_anade(panel, comp);
    Check_t *check = check_getCheck(comp);

    headless_diario_limpia();
    // With no window, the state is only stored in the box, where it can be read at once.
    check_set3Estado(check, 2);
    EXPECT_EQ(headless_diario_cuenta("estado"), 0u) << "no window yet";
    EXPECT_EQ(check_dameEstado(check), 2);

    comp_abrir(raiz);
    // An assertion that stops the test, since the counts below mean nothing if the box has no
    // window.
    ASSERT_EQ(comp->creado, CIERTO);
    // Opening may record operations of its own, so the log is emptied before the one being
    // counted.
    headless_diario_limpia();
    check_set3Estado(check, 1);
    EXPECT_EQ(headless_diario_cuenta("estado"), 1u);
    EXPECT_STREQ(headless_diario_ultima("estado"), "1");
    EXPECT_STREQ(headless_diario_ultimo_componente("estado"), comp_idUnico(comp));
    // The log is not cleared in between, so the count staying at 1 shows that this call added
    // nothing. The box still takes state 2.
    check_notificaEstado(check, 2);
    EXPECT_EQ(headless_diario_cuenta("estado"), 1u);
    EXPECT_EQ(check_dameEstado(check), 2);
    // The window is closed before the tree is destroyed, and the root takes the box with it.
    comp_cerrar(raiz);
    comp_destruye(&raiz);
}

// Not reset by the fixture; the test sets it to zero after the setup and just before restoring.
int g_acciones = 0;

void i_cuentaAccion(EventoAccion_t *, void *)
{
    g_acciones++;
}

// Restore takes the default and fires the action receivers; keep and compare
// go through the caller's program value.
TEST_F(CheckTest, DefaultAndProgramValues)
{
    for (UBBOOL defecto : {CIERTO, FALSO}) {
        SCOPED_TRACE(defecto);
        // The variable starts opposite to the default, so that restoring has something to change.
        // With a default of CIERTO the variable is 0, the box starts unmarked and the program
        // value, CIERTO, differs from it.
        unsigned short variable = defecto == CIERTO ? 0 : 1;
        UBBOOL programa = defecto;
        Componente_t *comp = nousar_check_creaConValorDefecto_u("c", L"", &variable, defecto, &programa);
        // Shows that restoring goes through the normal change of mark: its enabled state must end
        // equal to the default.
        Componente_t *seguidor = vsttest::crea_componente(IT_STTEXT, "s");
        check_activaDesactivaComponente(comp, seguidor);
        comp_anadeReceptorAccion(comp, rcpaccion_creaConDato(i_cuentaAccion, nullptr));
        EXPECT_EQ(comp_sonValoresPorDefecto(comp), FALSO);
        g_acciones = 0;
        comp_aplicaValoresPorDefecto(comp);
        EXPECT_EQ(comp_estaMarcado(comp), defecto);
        EXPECT_EQ(comp_estaActivo(seguidor), defecto) << "followers hear the restored mark";
        EXPECT_EQ(g_acciones, 1);
        // The program value was started equal to the default, so restoring also brings the box
        // into step with it.
        EXPECT_EQ(comp_sonValoresPorDefecto(comp), CIERTO);

        // The opposite path: the mark leaves the program value behind, and saving copies the mark
        // into programa until both agree again.
        comp_setMarcado(comp, defecto == CIERTO ? FALSO : CIERTO);
        EXPECT_EQ(comp_sonValoresPorDefecto(comp), FALSO);
        comp_guardaValoresPorDefecto(comp);
        EXPECT_EQ(programa, defecto == CIERTO ? FALSO : CIERTO);
        EXPECT_EQ(comp_sonValoresPorDefecto(comp), CIERTO);
        // No panel holds the two components, so each is destroyed on its own.
        comp_destruye(&seguidor);
        comp_destruye(&comp);
    }

    // A three-state box restores to a two-valued state.
    Componente_t *comp = check_crea3Estados_u("c", L"", 2);
    // The three-state constructor takes no default or program value, so the options functions are
    // installed here. Only the restore is called, and it needs no program value.
    comp_nousar_setFuncionesDialogoOpciones(comp, check_restauraDefecto, check_guardaValorPrograma,
                                            check_comparaValorPrograma);
    // A box created at 2 has CIERTO as its default. It is changed to FALSO so that restoring must
    // move the state, from 2 to 0.
    check_getCheck(comp)->defecto = FALSO;
    comp_aplicaValoresPorDefecto(comp);
    EXPECT_EQ(check_dameEstado(check_getCheck(comp)), 0);
    comp_destruye(&comp);
}

// Which property of the follower the box drives: whether it is enabled or whether it is visible.
enum class Regla { ACTIVA, MUESTRA };

// One way of tying a follower to a box, shared by the tests that follow.
struct CasoSeguidor {
    const char *nombre;
    Regla regla;
    bool inversa;
    // The follower is a panel, tied through the functions that take a Panel_t.
    bool panel;
};

// No row is both inverse and a panel. i_sigue ignores inversa for panels, so such a row would be
// tied with the direct rule while the test expected the opposite.
const CasoSeguidor kSeguidores[] = {
    {"enables", Regla::ACTIVA, false, false},
    {"enables, inverse", Regla::ACTIVA, true, false},
    {"enables a panel", Regla::ACTIVA, false, true},
    {"shows", Regla::MUESTRA, false, false},
    {"shows, inverse", Regla::MUESTRA, true, false},
    {"shows a panel", Regla::MUESTRA, false, true},
};

// Adds the follower; answers its component.
Componente_t *i_sigue(const CasoSeguidor &c, Componente_t *check, Componente_t *seguidor)
{
    if (c.panel) {
        // The cast holds only if the follower was created as a panel, so callers must build it
        // according to c.panel.
        Panel_t *panel = (Panel_t *)seguidor->item;
        if (c.regla == Regla::ACTIVA)
            check_activaDesactivaPanel(check, panel);
        else
            check_muestraOcultaPanel(check, panel);
    } else if (c.regla == Regla::ACTIVA) {
        (c.inversa ? check_activaDesactivaComponenteLogicaInversa : check_activaDesactivaComponente)(check, seguidor);
    } else {
        (c.inversa ? check_muestraOcultaComponenteLogicaInversa : check_muestraOcultaComponente)(check, seguidor);
    }
    return seguidor;
}

// Reads the property the rule drives, so the same expectations serve the enabling and the showing
// rows.
UBBOOL i_valorSeguidor(const CasoSeguidor &c, const Componente_t *seguidor)
{
    return c.regla == Regla::ACTIVA ? comp_estaActivo(seguidor) : comp_esVisibleCompSinMirarPadres(seguidor);
}

// The rule applies at once and on every change of the mark.
TEST_F(CheckTest, FollowersTakeTheMark)
{
    for (const CasoSeguidor &c : kSeguidores) {
        // Both starting marks are tried, because tying the follower must already put it in line,
        // before the mark changes.
        for (UBBOOL inicial : {FALSO, CIERTO}) {
            SCOPED_TRACE(std::string(c.nombre) + (inicial ? ", marked" : ", unmarked"));
            Componente_t *check = check_creaSinDato_u("c", L"", inicial);
            Componente_t *seguidor =
                c.panel ? panel_getComp(panel_crea("p")) : vsttest::crea_componente(IT_STTEXT, "s");
            i_sigue(c, check, seguidor);
            // The value the follower should have for a given mark: the same one, or the opposite
            // in the inverse rows, so a marked box gives FALSO there.
            auto esperado = [&](UBBOOL marcado) { return c.inversa ? (marcado ? FALSO : CIERTO) : marcado; };
            EXPECT_EQ(i_valorSeguidor(c, seguidor), esperado(inicial));
            // Goes through both directions whatever the start. From a marked box the first step
            // repeats the mark, and the follower must stay as it was.
            for (UBBOOL marca : {CIERTO, FALSO, CIERTO}) {
                comp_setMarcado(check, marca);
                EXPECT_EQ(i_valorSeguidor(c, seguidor), esperado(marca));
            }
            if (c.panel) {
                // Tying a panel, under either rule, leaves it with a left margin of 16 and a right
                // margin of 0.
                const Panel_t *panel = (const Panel_t *)seguidor->item;
                EXPECT_EQ(panel->margenIzquierdo, 16);
                EXPECT_EQ(panel->margenDerecho, 0);
            }
            comp_destruye(&seguidor);
            comp_destruye(&check);
        }
    }
}

// Enabling a disabled panel that holds the box and its follower leaves the
// follower as the box says, whichever of the two comes first.
TEST_F(CheckTest, EnablingTheSurroundingsKeepsTheRuleInBothOrders)
{
    struct Caso {
        const char *nombre;
        bool seguidorPrimero;
        bool inversa;
        // Chosen so that the follower starts disabled in all four rows: unmarked with the direct
        // rule, marked with the inverse one.
        UBBOOL marcado;
    };
    const Caso casos[] = {
        {"box first", false, false, FALSO},
        {"follower first", true, false, FALSO},
        {"box first, inverse", false, true, CIERTO},
        {"follower first, inverse", true, true, CIERTO},
    };
    for (const Caso &c : casos) {
        // Each row runs twice, with a plain text follower and with a panel that has a child, since
        // enabling a panel also reaches its contents.
        for (bool contenedor : {false, true}) {
            SCOPED_TRACE(std::string(c.nombre) + (contenedor ? ", follower is a panel" : ""));
            Panel_t *panel = panel_crea("p");
            Componente_t *raiz = panel_getComp(panel);
            Componente_t *check = check_creaSinDato_u("c", L"", c.marcado);
            Panel_t *panelSeguidor = panel_crea("ps");
            Componente_t *hijo = vsttest::crea_componente(IT_STTEXT, "h");
            panel_anade(panelSeguidor, hijo);
            Componente_t *seguidor = contenedor ? panel_getComp(panelSeguidor) : vsttest::crea_componente(IT_STTEXT, "s");
            // The follower panel is built in both runs. When it is not used it is destroyed here
            // along with its child, so hijo is set to null to keep the later check from reading
            // it.
            if (!contenedor) {
                Componente_t *sobra = panel_getComp(panelSeguidor);
                comp_destruye(&sobra);
                hijo = nullptr;
            }
            // The order of insertion is what is being tested: the follower may be reached before
            // or after the box when the panel is enabled.
            panel_anade(panel, c.seguidorPrimero ? seguidor : check);
            panel_anade(panel, c.seguidorPrimero ? check : seguidor);
            (c.inversa ? check_activaDesactivaComponenteLogicaInversa : check_activaDesactivaComponente)(check, seguidor);
            ASSERT_EQ(comp_estaActivo(seguidor), FALSO);

            // Enabling the root would by itself enable everything inside. The follower must end
            // disabled because the box still says so, even if the root reached it last.
            comp_setActivo(raiz, FALSO);
            comp_setActivo(raiz, CIERTO);
            EXPECT_EQ(comp_estaActivo(check), CIERTO);
            EXPECT_EQ(comp_estaActivo(seguidor), FALSO);
            if (hijo != nullptr) {
                EXPECT_EQ(comp_estaActivo(hijo), FALSO) << "the follower's contents stay disabled";
            }

            // With the opposite mark the follower becomes enabled, and the same round trip through
            // the root must now leave it enabled.
            comp_setMarcado(check, c.marcado ? FALSO : CIERTO);
            EXPECT_EQ(comp_estaActivo(seguidor), CIERTO);
            comp_setActivo(raiz, FALSO);
            comp_setActivo(raiz, CIERTO);
            EXPECT_EQ(comp_estaActivo(seguidor), CIERTO) << "a follower the box enables is enabled with the rest";
            comp_destruye(&raiz);
        }
    }
}

// A follower destroyed before its box is left alone by the box's receivers,
// and a box destroyed first leaves its follower free.
TEST_F(CheckTest, EitherEndMayBeDestroyedFirst)
{
    for (const CasoSeguidor &c : kSeguidores) {
        // The followers in this test are plain text components, so the panel rows are left out.
        if (c.panel)
            continue;
        SCOPED_TRACE(c.nombre);
        Componente_t *check = check_creaSinDato_u("c", L"", FALSO);
        Componente_t *seguidor = vsttest::crea_componente(IT_STTEXT, "s");
        i_sigue(c, check, seguidor);
        // The box still has the receivers installed for this follower. The changes of mark,
        // enabling and visibility that follow set them off, and the test is that they run without
        // touching the destroyed component; no value is checked.
        comp_destruye(&seguidor);
        comp_setMarcado(check, CIERTO);
        comp_setActivo(check, FALSO);
        comp_setActivo(check, CIERTO);
        comp_setVisible(check, FALSO);
        comp_setVisible(check, CIERTO);
        comp_destruye(&check);

        // The second half destroys the box first. The starting mark makes the rule turn the
        // follower off: unmarked for a direct rule, marked for an inverse one.
        check = check_creaSinDato_u("c", L"", c.inversa ? CIERTO : FALSO);
        seguidor = vsttest::crea_componente(IT_STTEXT, "s");
        i_sigue(c, check, seguidor);
        comp_destruye(&check);
        // With the box gone nothing should put the follower back. In the enabling rows it was
        // disabled by the rule, so staying enabled shows that the tie ended with the box.
        comp_setActivo(seguidor, CIERTO);
        EXPECT_EQ(comp_estaActivo(seguidor), CIERTO);
        comp_destruye(&seguidor);
    }
}

TEST_F(CheckTest, Attributes)
{
    Componente_t *comp = check_creaSinDato_u("c", L"&Casilla", FALSO);
    Check_t *check = check_getCheck(comp);
    // Replaces the starting value, UB_ULONG_MAX, which stands for no limit.
    check_establaceAnchoMaximoParaMultilinea(check, 40);
    EXPECT_EQ(check_anchoMaximoCaracteres(check), 40u);
    check_setNegrita(check, CIERTO);
    EXPECT_EQ(comp->textoNegrita, 1u);
    check_setNegrita(check, FALSO);
    EXPECT_EQ(comp->textoNegrita, 0u);
    // The & in the caption does not turn the shortcut key on by itself; the flag stays FALSO until
    // it is asked for.
    EXPECT_EQ(comp->teclaRapida, FALSO);
    check_setTeclaRapida(check);
    EXPECT_EQ(comp->teclaRapida, CIERTO);
    comp_destruye(&comp);
}

} // namespace
