// Validation, data acceptance and default values: the order in which a tree
// is asked whether it may finish and told that it finishes, the take-over of
// every bound value, acceptance without validation and the environment it
// leaves, the default-values managers, and trees changed by the functions
// they call.
#include "toolkit/vst_test_toolkit.h"

#include "core/vestrol_int.h"

#include <vestrol/evtcomp.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/vestrol.h>

#include <companions/ubenv.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// What the functions and receivers below did, in order.
std::vector<std::string> g_diario;

// Tests compare the whole journal with an expected list, so both the wording and the order of
// entries matter.
void anota(const std::string &texto)
{
    g_diario.push_back(texto);
}

// Copies the identifier into a std::string before releasing the block that the library handed out.
std::string nombre(const Componente_t *comp)
{
    char *sinPrefijo = vestrol_dame_id_sin_prefijo(comp);
    std::string texto = sinPrefijo;
    ubixstr_destruye(&sinPrefijo);
    return texto;
}

// ---- Validators and cancel tests: their datum is a block the component owns ----

struct Respuesta {
    // A plain array, so that crea_respuesta can copy the whole structure byte by byte. A
    // std::string member would not survive that copy.
    char nombre[24];
    UBBOOL respuesta;
};

// Returns a heap copy for a component to own; call it once per registration and do not share the
// result. The zeroed structure and the limit of 23 characters keep the name terminated, and longer
// names are cut.
void *crea_respuesta(const std::string &quien, UBBOOL respuesta)
{
    Respuesta r = {};
    std::strncpy(r.nombre, quien.c_str(), sizeof(r.nombre) - 1);
    r.respuesta = respuesta;
    return ubixspy_nousar_copia_puntero_opcional(&r, sizeof(r));
}

// Run by a validator or a cancel test before it answers (may change the tree).
std::function<void(const std::string &)> g_al_responder;

UBBOOL valida(void *datos)
{
    const Respuesta *r = static_cast<const Respuesta *>(datos);
    anota(std::string("valida ") + r->nombre);
    // The datum goes with the component, which the action may destroy.
    UBBOOL respuesta = r->respuesta;
    // The name is turned into a temporary std::string before the call, so the action can still use
    // it after the datum has been released.
    if (g_al_responder)
        g_al_responder(r->nombre);
    return respuesta;
}

// Writes a different word from valida, so the journal shows which of the two questions a component
// was asked.
UBBOOL cancela(void *datos)
{
    const Respuesta *r = static_cast<const Respuesta *>(datos);
    anota(std::string("sePuedeCancelar ") + r->nombre);
    return r->respuesta;
}

// ---- Data-management functions: the datum stays the caller's ----

struct Gestion {
    std::string nombre;
    UBBOOL cambia = FALSO;
    // Optional. It is run after the journal entry and before the answer, and may unlink or destroy
    // the component it receives.
    std::function<void(Componente_t *)> accion;
};

// The journal entry also records whether the caller passed paraCerrar, which is how a test tells
// the two kinds of acceptance apart.
UBBOOL gestiona(void *datos, Componente_t *comp, UBBOOL paraCerrar)
{
    Gestion *g = static_cast<Gestion *>(datos);
    anota("gestionDato " + g->nombre + (paraCerrar == CIERTO ? " paraCerrar" : ""));
    if (g->accion)
        g->accion(comp);
    // Reading the datum after the action is sound even if the component is gone, because the
    // Gestion belongs to the test. In valida the answer has to be copied beforehand.
    return g->cambia;
}

// ---- Component events ----

std::map<std::string, std::function<void(Componente_t *)>> g_al_evento;

// Receiver for the three acceptance events. The text it builds, such as "ACEPTAR_DATOS a1", is
// both the journal entry and the key under which a test stores an action in g_al_evento.
void anota_evento(EventoComp_t *evt, void *)
{
    // The lookup uses at(), which throws for a type not listed here, so a test that listens to
    // another event must add its name first.
    static const std::map<TipoEventoComp_t, std::string> NOMBRES = {
        {EVTCOMP_ACEPTAR_DATOS, "ACEPTAR_DATOS"},
        {EVTCOMP_FINALIZAR_ACEPTANDO, "FINALIZAR_ACEPTANDO"},
        {EVTCOMP_FINALIZAR_CANCELANDO, "FINALIZAR_CANCELANDO"}};
    Componente_t *comp = evtcomp_getComponente(evt);
    std::string quien = NOMBRES.at(evtcomp_getTipo(evt)) + " " + nombre(comp);
    anota(quien);
    // The name is already built and noted at this point. The action may destroy the component, so
    // nothing may read it afterwards.
    auto it = g_al_evento.find(quien);
    if (it != g_al_evento.end())
        it->second(comp);
}

// ---- Default-values managers ----

std::map<std::string, UBBOOL> g_igual_a_defecto;

void restaura(Componente_t *comp)
{
    anota("restaura " + nombre(comp));
}

void guarda(Componente_t *comp)
{
    anota("guarda " + nombre(comp));
}

// A component with no entry in g_igual_a_defecto counts as equal to its defaults, so a test lists
// just those that differ.
UBBOOL compara(Componente_t *comp)
{
    anota("comparaDefecto " + nombre(comp));
    auto it = g_igual_a_defecto.find(nombre(comp));
    return it != g_igual_a_defecto.end() ? it->second : CIERTO;
}

void restaura_con_dato(Componente_t *comp, void *dato)
{
    anota("restauraConDato " + nombre(comp) + " " + static_cast<const char *>(dato));
}

void guarda_con_dato(Componente_t *comp, void *dato)
{
    anota("guardaConDato " + nombre(comp) + " " + static_cast<const char *>(dato));
}

// Not const, because it is handed over as an untyped pointer, and global, so that it outlives the
// components that refer to it.
char DATO_EX[] = "dato";

using Diario = std::vector<std::string>;

} // namespace

// The tree raiz { a { a1, a2 }, b }: children first it is a1, a2, a, b, raiz.
class ValidacionTest : public VstTestToolkit {
protected:
    // The base is set up before the first component is created and, in TearDown, taken down after
    // the last one is destroyed.
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        arma();
    }

    void TearDown() override
    {
        comp_destruye(&raiz_);
        // Unlinked components are no longer reached by destroying the root, so they are destroyed
        // one by one.
        for (Componente_t *&suelto : sueltos_)
            comp_destruye(&suelto);
        // These globals outlive the fixture, and their actions may have captured a pointer to it.
        // Left set, they would run on a dead object in a later test.
        g_al_responder = nullptr;
        g_al_evento.clear();
        VstTestToolkit::TearDown();
    }

public:
    // A fresh tree (the previous one destroyed) and a fresh journal.
    void arma()
    {
        // On the first call raiz_ is still null, and it can also be null after a test has
        // destroyed the tree itself. The old tree goes before the map is cleared and refilled,
        // because comps_ holds plain pointers into it.
        comp_destruye(&raiz_);
        comps_.clear();
        g_diario.clear();
        g_al_responder = nullptr;
        g_al_evento.clear();
        g_igual_a_defecto.clear();
        raiz_ = panel("raiz");
        Componente_t *a = panel("a");
        comp_anadeHijo(raiz_, a);
        comp_anadeHijo(a, hoja("a1"));
        comp_anadeHijo(a, hoja("a2"));
        comp_anadeHijo(raiz_, hoja("b"));
    }

    // Creates an inner node and files it under its identifier without linking it. The caller must
    // add it to a parent or keep it as the root, since nothing else will destroy it.
    Componente_t *panel(const std::string &id)
    {
        Componente_t *comp = vsttest::crea_componente(IT_PANEL, id.c_str());
        comp_nousar_creaHijos(comp);
        return comps_[id] = comp;
    }

    // Like panel, but for a leaf. The component is not linked yet, so whoever calls this must add
    // it to the tree.
    Componente_t *hoja(const std::string &id, TipoComponente_t tipo = IT_BOTON)
    {
        return comps_[id] = vsttest::crea_componente(tipo, id.c_str());
    }

    // An unknown identifier throws instead of yielding null. The map is not updated when a test
    // destroys a component, so do not ask for that identifier again before the next arma.
    Componente_t *c(const std::string &id) { return comps_.at(id); }

    // Identifiers of the components that arma creates. Components added later by a test are not
    // included, so the helpers that loop over this list do not equip them.
    static const std::vector<std::string> &todos()
    {
        static const std::vector<std::string> TODOS = {"a1", "a2", "a", "b", "raiz"};
        return TODOS;
    }

    // Receivers of the three events of acceptance on every component.
    void escucha_todos()
    {
        // The order of registration here does not produce the order in the journal; that comes
        // from the walk over the tree.
        for (const std::string &id : todos()) {
            for (TipoEventoComp_t tipo :
                 {EVTCOMP_ACEPTAR_DATOS, EVTCOMP_FINALIZAR_ACEPTANDO, EVTCOMP_FINALIZAR_CANCELANDO})
                comp_anadeReceptorComp(c(id), rcpcomp_creaConDato(tipo, anota_evento, nullptr));
        }
    }

    // A validator and a cancel test on every component; `rehusa` refuses both.
    void valida_todos(const std::string &rehusa = "")
    {
        // Every component gets two separate blocks, one for each function. It owns both, so a
        // shared block would be released twice.
        for (const std::string &id : todos()) {
            UBBOOL respuesta = id == rehusa ? FALSO : CIERTO;
            comp_setFuncionSePuedeFinalizar(c(id), valida, crea_respuesta(id, respuesta));
            comp_setFuncionSePuedeCancelar(c(id), cancela, crea_respuesta(id, respuesta));
        }
    }

    // Returns the registered entry so that a test can still give it an action afterwards.
    Gestion &gestiona_en(const std::string &id, UBBOOL cambia = FALSO)
    {
        gestiones_.push_back(Gestion{id, cambia, nullptr});
        // The component keeps the address of the entry. Adding to the end of a deque does not move
        // the existing elements; in a vector, growth would leave earlier components with dangling
        // pointers.
        comp_nousar_setGestionDato(c(id), gestiona, &gestiones_.back());
        return gestiones_.back();
    }

    void gestiona_todos()
    {
        for (const std::string &id : todos())
            gestiona_en(id);
    }

    // A component no longer in the tree, for the fixture to destroy.
    void suelta(Componente_t *comp) { sueltos_.push_back(comp); }

    Componente_t *raiz_ = nullptr;
    // For lookup alone: the tree owns its components and sueltos_ those that were unlinked.
    std::map<std::string, Componente_t *> comps_;
    std::deque<Gestion> gestiones_;
    std::vector<Componente_t *> sueltos_;
};

// ---------------------------------------------------------------------------
// May finish
// ---------------------------------------------------------------------------

TEST_F(ValidacionTest, MayFinishAsksAndTellsChildrenFirstAndStopsAtTheFirstRefusal)
{
    // Asking and telling alternate per component; there is no first round of questions followed by
    // a round of events. When a refuses a cancellation, a1 and a2 have therefore already been
    // told, whereas a itself, b and raiz have not.
    struct Caso {
        UBBOOL aceptar;
        const char *rehusa;
        UBBOOL puede;
        Diario diario;
    } casos[] = {
        {CIERTO, "", CIERTO,
         {"valida a1", "FINALIZAR_ACEPTANDO a1", "valida a2", "FINALIZAR_ACEPTANDO a2", "valida a",
          "FINALIZAR_ACEPTANDO a", "valida b", "FINALIZAR_ACEPTANDO b", "valida raiz",
          "FINALIZAR_ACEPTANDO raiz"}},
        // A refusal deep in the tree: no later sibling and no parent is asked or told.
        {CIERTO, "a2", FALSO, {"valida a1", "FINALIZAR_ACEPTANDO a1", "valida a2"}},
        {CIERTO, "raiz", FALSO,
         {"valida a1", "FINALIZAR_ACEPTANDO a1", "valida a2", "FINALIZAR_ACEPTANDO a2", "valida a",
          "FINALIZAR_ACEPTANDO a", "valida b", "FINALIZAR_ACEPTANDO b", "valida raiz"}},
        {FALSO, "", CIERTO,
         {"sePuedeCancelar a1", "FINALIZAR_CANCELANDO a1", "sePuedeCancelar a2", "FINALIZAR_CANCELANDO a2",
          "sePuedeCancelar a", "FINALIZAR_CANCELANDO a", "sePuedeCancelar b", "FINALIZAR_CANCELANDO b",
          "sePuedeCancelar raiz", "FINALIZAR_CANCELANDO raiz"}},
        {FALSO, "a", FALSO,
         {"sePuedeCancelar a1", "FINALIZAR_CANCELANDO a1", "sePuedeCancelar a2", "FINALIZAR_CANCELANDO a2",
          "sePuedeCancelar a"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.aceptar == CIERTO ? "accept" : "cancel") + ", refused by '" + caso.rehusa +
                     "'");
        // Receivers and validators live on the components, so they must be registered anew after
        // each rebuild.
        arma();
        escucha_todos();
        valida_todos(caso.rehusa);
        EXPECT_EQ(comp_sePuedeFinalizar(raiz_, caso.aceptar), caso.puede);
        EXPECT_EQ(g_diario, caso.diario);
    }
}

// With no function registered the answer is yes, and the event is still sent. The walk starts at
// a, so b and raiz do not appear in the journal.
TEST_F(ValidacionTest, ComponentsWithoutValidatorsOrCancelTestAgreeAndAreTold)
{
    escucha_todos();
    for (UBBOOL aceptar : {CIERTO, FALSO}) {
        // Asking does not alter this tree, so emptying the journal is enough between the two
        // rounds.
        g_diario.clear();
        EXPECT_EQ(comp_sePuedeFinalizar(c("a"), aceptar), CIERTO);
        std::string evento = aceptar == CIERTO ? "FINALIZAR_ACEPTANDO " : "FINALIZAR_CANCELANDO ";
        EXPECT_EQ(g_diario, (Diario{evento + "a1", evento + "a2", evento + "a"}));
    }
}

// Validators add up on one component, unlike data functions, where the last one registered
// replaces the earlier one. With the answers yes, no, yes, v1 and v2 are asked, v3 is not, and the
// component gets no event.
TEST_F(ValidacionTest, ValidatorsAreAskedInOrderOfRegistrationUntilOneRefuses)
{
    struct Caso {
        std::vector<UBBOOL> respuestas;
        UBBOOL puede;
        Diario diario;
    } casos[] = {
        {{CIERTO, CIERTO, CIERTO}, CIERTO, {"valida v1", "valida v2", "valida v3", "FINALIZAR_ACEPTANDO b"}},
        {{CIERTO, FALSO, CIERTO}, FALSO, {"valida v1", "valida v2"}},
        {{FALSO, CIERTO}, FALSO, {"valida v1"}},
    };
    for (const Caso &caso : casos) {
        arma();
        Componente_t *b = c("b");
        comp_anadeReceptorComp(b, rcpcomp_creaConDato(EVTCOMP_FINALIZAR_ACEPTANDO, anota_evento, nullptr));
        for (size_t i = 0; i < caso.respuestas.size(); i++)
            comp_setFuncionSePuedeFinalizar(b, valida,
                                            crea_respuesta("v" + std::to_string(i + 1), caso.respuestas[i]));
        EXPECT_EQ(comp_sePuedeFinalizar(b, CIERTO), caso.puede);
        EXPECT_EQ(g_diario, caso.diario);
    }
}

// Receivers and cancel tests are registered all the same, because their absence from the journal
// is what proves that this question has no side effects of that kind.
TEST_F(ValidacionTest, CouldFinishAsksTheValidatorsWithoutEventsOrCancelTests)
{
    struct Caso {
        const char *rehusa;
        UBBOOL puede;
        Diario diario;
    } casos[] = {
        {"", CIERTO, {"valida a1", "valida a2", "valida a", "valida b", "valida raiz"}},
        {"a2", FALSO, {"valida a1", "valida a2"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.rehusa);
        arma();
        escucha_todos();
        valida_todos(caso.rehusa);
        EXPECT_EQ(comp_sePodriaFinalizarComponente(raiz_), caso.puede);
        EXPECT_EQ(g_diario, caso.diario);
    }
}

// A text field checks its pending text only when accepting: cancelling, or a
// field left out, never asks it.
TEST_F(ValidacionTest, TextFieldIsNotAskedWhenCancellingOrLeftOut)
{
    // Once added, the field is the third child of a and is destroyed with the tree. It has no
    // journal functions, so just the answers are checked.
    Componente_t *campo = hoja("campo", IT_EDITTEXT);
    comp_anadeHijo(c("a"), campo);
    EXPECT_EQ(comp_sePuedeFinalizar(raiz_, FALSO), CIERTO);
    comp_set_analizable_al_finalizar(campo, FALSO);
    EXPECT_EQ(comp_sePuedeFinalizar(raiz_, CIERTO), CIERTO);
    EXPECT_EQ(comp_sePodriaFinalizarComponente(raiz_), CIERTO);
}

// ---------------------------------------------------------------------------
// Acceptance
// ---------------------------------------------------------------------------

TEST_F(ValidacionTest, AcceptanceRunsEveryDataFunctionThenTellsChildrenFirst)
{
    // The first function returns nothing, so it is wrapped to give the same constant answer and
    // share the table with the other two.
    struct Caso {
        const char *funcion;
        std::function<UBBOOL(Componente_t *)> acepta;
        const char *cierre;
    } casos[] = {
        {"comp_aceptaDatosComponente", [](Componente_t *comp) { comp_aceptaDatosComponente(comp); return CIERTO; },
         ""},
        {"comp_seAceptaDatosComponente", comp_seAceptaDatosComponente, ""},
        {"comp_seAceptaDatosComponenteParaCerrar", comp_seAceptaDatosComponenteParaCerrar, " paraCerrar"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.funcion);
        arma();
        escucha_todos();
        // Two fields changed: the second runs although the first already reported a change.
        gestiona_en("a1", CIERTO);
        gestiona_en("a2", CIERTO);
        // No data function is registered on b, so it appears among both kinds of event but not
        // among the take-overs. The journal has three complete walks: may finish, take over, tell.
        gestiona_en("a");
        gestiona_en("raiz");
        EXPECT_EQ(caso.acepta(raiz_), CIERTO);
        std::string cierre = caso.cierre;
        EXPECT_EQ(g_diario, (Diario{"FINALIZAR_ACEPTANDO a1", "FINALIZAR_ACEPTANDO a2", "FINALIZAR_ACEPTANDO a",
                                    "FINALIZAR_ACEPTANDO b", "FINALIZAR_ACEPTANDO raiz", "gestionDato a1" + cierre,
                                    "gestionDato a2" + cierre, "gestionDato a" + cierre,
                                    "gestionDato raiz" + cierre, "ACEPTAR_DATOS a1", "ACEPTAR_DATOS a2",
                                    "ACEPTAR_DATOS a", "ACEPTAR_DATOS b", "ACEPTAR_DATOS raiz"}));
    }
}

TEST_F(ValidacionTest, TakeOverAnswersWhetherAnyValueChanged)
{
    struct Caso {
        std::vector<std::string> cambian;
        UBBOOL cambio;
    } casos[] = {
        {{}, FALSO},
        {{"a1"}, CIERTO},
        {{"a1", "a2"}, CIERTO},
        {{"raiz"}, CIERTO},
        {{"b"}, CIERTO},
    };
    for (const Caso &caso : casos) {
        arma();
        for (const std::string &id : todos()) {
            // Every component gets a data function, and those listed in cambian report a change.
            // The answer is CIERTO as soon as one does, wherever it is in the tree, yet the
            // journal is the same in each case: a change does not end the walk.
            bool cambia = std::find(caso.cambian.begin(), caso.cambian.end(), id) != caso.cambian.end();
            gestiona_en(id, cambia ? CIERTO : FALSO);
        }
        EXPECT_EQ(comp_aceptaDatosRecursivo(raiz_, FALSO), caso.cambio);
        EXPECT_EQ(g_diario, (Diario{"gestionDato a1", "gestionDato a2", "gestionDato a", "gestionDato b",
                                    "gestionDato raiz"}));
    }
}

// a1 has been told that it finishes before a2 refuses. FINALIZAR_ACEPTANDO is thus no promise that
// the data will be taken over: here no data function runs and no ACEPTAR_DATOS follows.
TEST_F(ValidacionTest, RefusedAcceptanceTakesNothingOver)
{
    escucha_todos();
    valida_todos("a2");
    gestiona_todos();
    EXPECT_EQ(comp_seAceptaDatosComponente(raiz_), FALSO);
    EXPECT_EQ(g_diario, (Diario{"valida a1", "FINALIZAR_ACEPTANDO a1", "valida a2"}));
}

// The first function would report a change and the second does not, so both the answer FALSO and
// the single entry show that the first is no longer called.
TEST_F(ValidacionTest, RegisteringAgainReplacesTheDataFunction)
{
    Gestion primera{"primera", CIERTO, nullptr};
    Gestion segunda{"segunda", FALSO, nullptr};
    comp_nousar_setGestionDato(c("b"), gestiona, &primera);
    comp_nousar_setGestionDato(c("b"), gestiona, &segunda);
    EXPECT_EQ(comp_aceptaDatosRecursivo(c("b"), FALSO), FALSO);
    EXPECT_EQ(g_diario, (Diario{"gestionDato segunda"}));
}

// A subtree whose analizableAlFinalizar is FALSO is neither asked, nor taken
// over, nor told; a root left out may always finish and takes nothing over.
TEST_F(ValidacionTest, SubtreeLeftOutIsNotAskedTakenOverOrTold)
{
    struct Caso {
        const char *fuera;
        Diario diario;
    } casos[] = {
        {"a",
         {"valida b", "FINALIZAR_ACEPTANDO b", "valida raiz", "FINALIZAR_ACEPTANDO raiz", "gestionDato b",
          "gestionDato raiz", "ACEPTAR_DATOS b", "ACEPTAR_DATOS raiz"}},
        {"raiz", {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.fuera);
        arma();
        escucha_todos();
        gestiona_todos();
        // Everything left out would refuse.
        for (const std::string &id : todos()) {
            // The ancestor is the first argument. With a left out, a1 and a2 count as outside but
            // raiz does not; the other way round, raiz would refuse and the acceptance would fail.
            bool fuera = id == caso.fuera || comp_esDescendienteDe(c(caso.fuera), c(id)) == CIERTO;
            comp_setFuncionSePuedeFinalizar(c(id), valida, crea_respuesta(id, fuera ? FALSO : CIERTO));
            comp_setFuncionSePuedeCancelar(c(id), cancela, crea_respuesta(id, fuera ? FALSO : CIERTO));
        }
        comp_set_analizable_al_finalizar(c(caso.fuera), FALSO);
        EXPECT_EQ(comp_seAceptaDatosComponente(raiz_), CIERTO);
        EXPECT_EQ(g_diario, caso.diario);
        g_diario.clear();
        // Cancelling follows the same rule: the cancel tests of the part left out would refuse,
        // but they are not asked.
        EXPECT_EQ(comp_sePuedeFinalizar(raiz_, FALSO), CIERTO);
        EXPECT_EQ(comp_aceptaDatosRecursivo(raiz_, FALSO), FALSO);
    }
}

// The refusing validator on a2 is there to show that it has no effect: the journal has neither
// questions nor FINALIZAR_ACEPTANDO. Accepting the whole tree takes everything over before telling
// anyone, whereas the variant for the children completes a, events included, before it starts on
// b.
TEST_F(ValidacionTest, AcceptanceWithoutValidationAsksNobody)
{
    struct Caso {
        const char *funcion;
        void (*acepta)(Componente_t *);
        Diario diario;
    } casos[] = {
        {"comp_aceptaDatosComponenteSinValidar", comp_aceptaDatosComponenteSinValidar,
         {"gestionDato a1", "gestionDato a2", "gestionDato a", "gestionDato b", "gestionDato raiz",
          "ACEPTAR_DATOS a1", "ACEPTAR_DATOS a2", "ACEPTAR_DATOS a", "ACEPTAR_DATOS b", "ACEPTAR_DATOS raiz"}},
        // Each child in turn, the component itself not.
        {"comp_AceptaDatosComponenteHijosSinValidar", comp_AceptaDatosComponenteHijosSinValidar,
         {"gestionDato a1", "gestionDato a2", "gestionDato a", "ACEPTAR_DATOS a1", "ACEPTAR_DATOS a2",
          "ACEPTAR_DATOS a", "gestionDato b", "ACEPTAR_DATOS b"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.funcion);
        arma();
        escucha_todos();
        valida_todos("a2");
        gestiona_todos();
        caso.acepta(raiz_);
        EXPECT_EQ(g_diario, caso.diario);
    }
}

// What a data-management function sees of UBIX_NO_MOSTRAR_DIALOGOS, and
// what is left of it afterwards.
TEST_F(ValidacionTest, AcceptanceWithoutValidationLeavesTheEnvironmentAsItWas)
{
    const char *NO_MOSTRAR = "UBIX_NO_MOSTRAR_DIALOGOS";
    // Each row gives the two variables before the call and the value a data function sees during
    // it. Without validation, NO_MOSTRAR is "1" during the call if both were absent. A value
    // already present is kept, and with UBIXTEST set the variable is not added.
    struct Caso {
        const char *funcion;
        void (*acepta)(Componente_t *);
        const char *ubixtest;  // nullptr: absent
        const char *noMostrar; // nullptr: absent
        const char *dentro;
    } casos[] = {
        {"sin validar", comp_aceptaDatosComponenteSinValidar, nullptr, nullptr, "1"},
        {"sin validar", comp_aceptaDatosComponenteSinValidar, nullptr, "0", "0"},
        {"sin validar", comp_aceptaDatosComponenteSinValidar, "1", nullptr, nullptr},
        {"sin validar", comp_aceptaDatosComponenteSinValidar, "1", "si", "si"},
        {"hijos sin validar", comp_AceptaDatosComponenteHijosSinValidar, nullptr, nullptr, "1"},
        {"hijos sin validar", comp_AceptaDatosComponenteHijosSinValidar, nullptr, "0", "0"},
        {"hijos sin validar", comp_AceptaDatosComponenteHijosSinValidar, "1", nullptr, nullptr},
        // Acceptance with validation leaves the variable alone.
        {"validando", comp_aceptaDatosComponente, nullptr, nullptr, nullptr},
        {"validando", comp_aceptaDatosComponente, nullptr, "0", "0"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.funcion) + ", UBIXTEST " + (caso.ubixtest ? caso.ubixtest : "absent") +
                     ", " + NO_MOSTRAR + " " + (caso.noMostrar ? caso.noMostrar : "absent"));
        arma();
        // Both are set in every round, with null meaning removed, so that no value from the
        // previous row remains.
        env_establece("UBIXTEST", caso.ubixtest);
        env_establece(NO_MOSTRAR, caso.noMostrar);
        std::vector<std::string> visto;
        // Just a1 has a data function, and it runs in the middle of the acceptance. Comparing the
        // whole list afterwards also checks that it ran exactly once.
        gestiona_en("a1").accion = [&](Componente_t *) {
            char *valor = env_dame_valor(NO_MOSTRAR);
            visto.push_back(valor != nullptr ? valor : "(absent)");
            // The value returned by env_dame_valor belongs to the caller, so each reading is
            // released.
            ubixspy_nousar_free_pp(reinterpret_cast<void **>(&valor), 1);
        };
        caso.acepta(raiz_);
        EXPECT_EQ(visto, Diario{caso.dentro != nullptr ? caso.dentro : "(absent)"});
        char *despues = env_dame_valor(NO_MOSTRAR);
        // One side is a std::string, so the texts are compared and not the addresses of two
        // character arrays.
        EXPECT_EQ(despues != nullptr ? std::string(despues) : "(absent)",
                  caso.noMostrar != nullptr ? caso.noMostrar : "(absent)");
        ubixspy_nousar_free_pp(reinterpret_cast<void **>(&despues), 1);
    }
}

// Restoring must also happen when the error leaves through the data function, not just on a normal
// return.
TEST_F(ValidacionTest, AnInternalErrorDuringAcceptanceWithoutValidationStillRestoresTheEnvironment)
{
    // Both variables must be absent for the acceptance to set the second one. With UBIXTEST
    // present it would not be touched, and the final check would pass without proving anything.
    env_establece("UBIXTEST", nullptr);
    env_establece("UBIX_NO_MOSTRAR_DIALOGOS", nullptr);
    gestiona_en("a1").accion = [](Componente_t *) { error_interno("fallo de prueba", "validacion_test", 1, 0); };
    EXPECT_ERROR_INTERNO(comp_aceptaDatosComponenteSinValidar(raiz_), "fallo de prueba");
    EXPECT_EQ(env_esta_definido("UBIX_NO_MOSTRAR_DIALOGOS"), FALSO);
}

// ---------------------------------------------------------------------------
// Registration
// ---------------------------------------------------------------------------

TEST_F(ValidacionTest, RegistrationPreconditions)
{
    // Each row holds the condition expected in the error and the calls that break it. For the rows
    // with two registrations, the first is valid and the second finds the place taken.
    struct Caso {
        const char *texto;
        std::function<void(Componente_t *)> registra;
    } casos[] = {
        {"(gestionDato) != NULL", [](Componente_t *comp) { comp_nousar_setGestionDato(comp, nullptr, nullptr); }},
        {"(receptor_se_puede_finalizar->sePuedeFinalizar) != NULL",
         [](Componente_t *comp) { comp_setFuncionSePuedeFinalizar(comp, nullptr, nullptr); }},
        {"comp->gestor_valores_por_defecto == NULL",
         [](Componente_t *comp) {
             comp_nousar_setFuncionesDialogoOpciones(comp, restaura, guarda, compara);
             comp_nousar_setFuncionesDialogoOpciones(comp, restaura, guarda, compara);
         }},
        {"comp->gestor_valores_por_defecto == NULL",
         [](Componente_t *comp) {
             // The plain and the Ex form occupy the same field, so a component can have one
             // manager of either kind but not one of each, in whichever order they are registered.
             comp_nousar_setFuncionesDialogoOpciones(comp, restaura, guarda, compara);
             comp_nousar_setFuncionesDialogoOpcionesEx(comp, restaura_con_dato, guarda_con_dato, DATO_EX);
         }},
        {"comp->gestor_valores_por_defecto == NULL",
         [](Componente_t *comp) {
             comp_nousar_setFuncionesDialogoOpcionesEx(comp, restaura_con_dato, guarda_con_dato, DATO_EX);
             comp_nousar_setFuncionesDialogoOpciones(comp, restaura, guarda, compara);
         }},
        // In test mode the cancel test is set once.
        {"comp->sePuedeCancelar == NULL",
         [](Componente_t *comp) {
             env_establece("ENPRUEBA", "1");
             comp_setFuncionSePuedeCancelar(comp, cancela, crea_respuesta("primera", CIERTO));
             // The second registration is refused, so it passes no datum: a block given here would
             // find no owner.
             comp_setFuncionSePuedeCancelar(comp, cancela, nullptr);
         }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.texto);
        arma();
        // Cleared in every round, so that test mode is on just for the row that sets it itself.
        env_establece("ENPRUEBA", nullptr);
        EXPECT_ERROR_INTERNO(caso.registra(c("b")), caso.texto);
    }
}

// Outside test mode a second cancel test replaces the first, whose datum is
// released (the fixture checks that no block is left).
TEST_F(ValidacionTest, SecondCancelTestOutsideTestModeReplacesTheFirst)
{
    env_establece("ENPRUEBA", nullptr);
    comp_setFuncionSePuedeCancelar(c("b"), cancela, crea_respuesta("primera", CIERTO));
    // Counted while the first datum is alive. Creating the second adds one block and replacing the
    // first releases one, so the number must come out the same.
    size_t bloques = ubixspy_bloques_vivos();
    comp_setFuncionSePuedeCancelar(c("b"), cancela, crea_respuesta("segunda", FALSO));
    EXPECT_EQ(ubixspy_bloques_vivos(), bloques);
    EXPECT_EQ(comp_sePuedeFinalizar(c("b"), FALSO), FALSO);
    EXPECT_EQ(g_diario, (Diario{"sePuedeCancelar segunda"}));
    // Set again with its own datum, nothing is released.
    void *datos = c("b")->datosSePuedeCancelar;
    comp_setFuncionSePuedeCancelar(c("b"), cancela, datos);
    g_diario.clear();
    EXPECT_EQ(comp_sePuedeFinalizar(c("b"), FALSO), FALSO);
    EXPECT_EQ(g_diario, (Diario{"sePuedeCancelar segunda"}));
}

// ---------------------------------------------------------------------------
// Default values
// ---------------------------------------------------------------------------

TEST_F(ValidacionTest, DefaultValuesAreRestoredAndKeptChildrenFirstByEitherManager)
{
    // The tree mixes both kinds of manager: a1 and raiz have the plain one and a2 the one with a
    // datum. Component a has no manager at all and, like b, leaves no entry in the journal without
    // stopping the walk.
    struct Caso {
        const char *funcion;
        void (*recorre)(Componente_t *);
        Diario diario;
    } casos[] = {
        {"comp_aplicaValoresPorDefecto", comp_aplicaValoresPorDefecto,
         {"restaura a1", "restauraConDato a2 dato", "restaura raiz"}},
        {"comp_guardaValoresPorDefecto", comp_guardaValoresPorDefecto,
         {"guarda a1", "guardaConDato a2 dato", "guarda raiz"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.funcion);
        arma();
        comp_nousar_setFuncionesDialogoOpciones(c("a1"), restaura, guarda, compara);
        comp_nousar_setFuncionesDialogoOpcionesEx(c("a2"), restaura_con_dato, guarda_con_dato, DATO_EX);
        comp_nousar_setFuncionesDialogoOpciones(c("raiz"), restaura, guarda, compara);
        // A manager without the function is passed over.
        comp_nousar_setFuncionesDialogoOpciones(c("b"), nullptr, nullptr, compara);
        caso.recorre(raiz_);
        EXPECT_EQ(g_diario, caso.diario);
    }
}

TEST_F(ValidacionTest, DefaultValuesAreComparedUntilOneDiffers)
{
    // The kinds of registration a case can ask for: none, a plain manager with or without a
    // compare function, or an Ex manager, which takes no compare function.
    enum Gestor { NINGUNO, COMPARA, SIN_COMPARA, EX };
    // A manager that cannot compare counts as different from the defaults. In the Ex case a1 is
    // compared and equal, then a2 gives FALSO without a journal entry, and raiz is not reached. A
    // component without a manager counts as equal.
    struct Caso {
        const char *nombre;
        std::map<std::string, Gestor> gestores;
        std::map<std::string, UBBOOL> iguales;
        const char *fuera;
        UBBOOL son;
        Diario diario;
    } casos[] = {
        {"no manager", {}, {}, "", CIERTO, {}},
        {"all equal", {{"a1", COMPARA}, {"raiz", COMPARA}}, {}, "", CIERTO,
         {"comparaDefecto a1", "comparaDefecto raiz"}},
        {"first differs", {{"a1", COMPARA}, {"b", COMPARA}, {"raiz", COMPARA}}, {{"a1", FALSO}}, "", FALSO,
         {"comparaDefecto a1"}},
        {"Ex manager", {{"a1", COMPARA}, {"a2", EX}, {"raiz", COMPARA}}, {}, "", FALSO, {"comparaDefecto a1"}},
        {"no compare function", {{"b", SIN_COMPARA}, {"raiz", COMPARA}}, {}, "", FALSO, {}},
        {"subtree left out", {{"a1", EX}, {"a", COMPARA}, {"raiz", COMPARA}}, {}, "a", CIERTO,
         {"comparaDefecto raiz"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        arma();
        for (const auto &[id, gestor] : caso.gestores) {
            if (gestor == COMPARA)
                comp_nousar_setFuncionesDialogoOpciones(c(id), restaura, guarda, compara);
            else if (gestor == SIN_COMPARA)
                comp_nousar_setFuncionesDialogoOpciones(c(id), restaura, guarda, nullptr);
            else if (gestor == EX)
                comp_nousar_setFuncionesDialogoOpcionesEx(c(id), restaura_con_dato, guarda_con_dato, DATO_EX);
        }
        // Must follow arma, which empties this map.
        g_igual_a_defecto = caso.iguales;
        if (caso.fuera[0] != '\0')
            comp_set_analizable_al_finalizar(c(caso.fuera), FALSO);
        EXPECT_EQ(comp_sonValoresPorDefecto(raiz_), caso.son);
        EXPECT_EQ(g_diario, caso.diario);
    }
}

// ---------------------------------------------------------------------------
// Functions that change the tree while it is walked
// ---------------------------------------------------------------------------

TEST_F(ValidacionTest, WalksSurviveFunctionsThatUnlinkOrDestroyComponents)
{
    // Each case registers a function that changes the tree at one point of the acceptance. The
    // answer depends on when the root goes: before the take-over begins it is FALSO, during the
    // take-over it stays CIERTO.
    struct Caso {
        const char *nombre;
        // Works through a ValidacionTest pointer, so the helpers and members it uses have to be
        // public. The class made by TEST_F is derived, and C++ gives it no protected access
        // through a pointer to its base.
        std::function<void(ValidacionTest *)> prepara;
        UBBOOL aceptado;
        Diario diario;
    } casos[] = {
        // a1 leaves the tree while taken over: a2, now in its place, is not passed over.
        {"a data function unlinks its component",
         [](ValidacionTest *t) {
             // Replaces the registration without an action made earlier in the loop. The unlinked
             // component passes to the fixture, which destroys it at the end; being out of the
             // tree, a1 no longer receives ACEPTAR_DATOS.
             t->gestiona_en("a1").accion = [t](Componente_t *comp) {
                 t->suelta(comp_desenlazaHijo(t->c("a"), comp));
             };
         },
         CIERTO,
         {"FINALIZAR_ACEPTANDO a1", "FINALIZAR_ACEPTANDO a2", "FINALIZAR_ACEPTANDO a", "FINALIZAR_ACEPTANDO b",
          "FINALIZAR_ACEPTANDO raiz", "gestionDato a1", "gestionDato a2", "gestionDato a", "gestionDato raiz",
          "ACEPTAR_DATOS a2", "ACEPTAR_DATOS a", "ACEPTAR_DATOS b", "ACEPTAR_DATOS raiz"}},
        {"a receiver destroys a later sibling",
         [](ValidacionTest *t) {
             // Strikes during the first walk, before b has had its turn. b is therefore missing
             // from all the later steps, while the acceptance itself still succeeds.
             g_al_evento["FINALIZAR_ACEPTANDO a1"] = [t](Componente_t *) {
                 Componente_t *b = t->c("b");
                 comp_destruye(&b);
             };
         },
         CIERTO,
         {"FINALIZAR_ACEPTANDO a1", "FINALIZAR_ACEPTANDO a2", "FINALIZAR_ACEPTANDO a", "FINALIZAR_ACEPTANDO raiz",
          "gestionDato a1", "gestionDato a2", "gestionDato a", "gestionDato raiz", "ACEPTAR_DATOS a1",
          "ACEPTAR_DATOS a2", "ACEPTAR_DATOS a", "ACEPTAR_DATOS raiz"}},
        // The tree is gone: nothing more is taken over and nobody is told.
        {"a data function destroys the root",
         [](ValidacionTest *t) {
             // Passes the address of the fixture's own pointer and not of a copy, so that the
             // fixture does not destroy the same tree again in the next arma or in TearDown.
             t->gestiona_en("a2").accion = [t](Componente_t *) { comp_destruye(&t->raiz_); };
         },
         CIERTO,
         {"FINALIZAR_ACEPTANDO a1", "FINALIZAR_ACEPTANDO a2", "FINALIZAR_ACEPTANDO a", "FINALIZAR_ACEPTANDO b",
          "FINALIZAR_ACEPTANDO raiz", "gestionDato a1", "gestionDato a2"}},
        // A tree destroyed during the test is not taken over.
        {"a validator destroys the root",
         [](ValidacionTest *t) {
             // The validator itself answers CIERTO, yet the result is FALSO because there is no
             // tree left to accept. a2 was asked but is not told that it finishes.
             comp_setFuncionSePuedeFinalizar(t->c("a2"), valida, crea_respuesta("a2", CIERTO));
             g_al_responder = [t](const std::string &) { comp_destruye(&t->raiz_); };
         },
         FALSO,
         {"FINALIZAR_ACEPTANDO a1", "valida a2"}},
        {"the root's own receiver destroys it",
         [](ValidacionTest *t) {
             // The last event of the first walk: everybody has agreed and been told, but the root
             // is gone before the take-over starts, so no data function runs.
             g_al_evento["FINALIZAR_ACEPTANDO raiz"] = [t](Componente_t *) { comp_destruye(&t->raiz_); };
         },
         FALSO,
         {"FINALIZAR_ACEPTANDO a1", "FINALIZAR_ACEPTANDO a2", "FINALIZAR_ACEPTANDO a", "FINALIZAR_ACEPTANDO b",
          "FINALIZAR_ACEPTANDO raiz"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        arma();
        escucha_todos();
        for (const char *id : {"a1", "a2", "a", "raiz"})
            gestiona_en(id);
        // Comes after the rebuild and the common registrations, because arma clears the stored
        // actions and prepara needs the new components.
        caso.prepara(this);
        // May dangle once the call below returns, since several cases destroy the root, so it must
        // not be used after that.
        Componente_t *raiz = raiz_;
        EXPECT_EQ(comp_seAceptaDatosComponente(raiz), caso.aceptado);
        EXPECT_EQ(g_diario, caso.diario);
    }
}
