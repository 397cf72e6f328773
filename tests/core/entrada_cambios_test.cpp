// Actions, item selection and data changes: which entry notifies a data
// change, how it travels up the line of listening containers, what stops it,
// the change notifiers of records that are not components, and component
// events sent down a tree.
#include "entrada_prueba.h"

#include <headless/headless.h>

#include <vestrol/listarcp.h>

#include <functional>
#include <ostream>

namespace {

using entrada::EntradaTest;

// D > P > F: D and P listen to data changes (logging their names); F has an
// action receiver logging "accion" and the action's code.
class CambiosTest : public EntradaTest {
protected:
    // The parent must exist before its child, because crea looks the parent's name up at once. D
    // is the one root recorded here, so the teardown destroys it and its children go with it. F
    // gets no listener of its own, and the tree stays closed.
    void SetUp() override
    {
        EntradaTest::SetUp();
        crea(IT_PANEL, "D");
        crea(IT_PANEL, "P", "D");
        crea(IT_BOTON, "F", "P");
        // D is registered before P, yet the expected logs read "P D": the order comes from the
        // tree, going up from F, and not from the order of registration.
        escucha_cambios("D");
        escucha_cambios("P");
    }

    // The fixture logs "accion" first and then runs this lambda, which appends the code, so a user
    // action reads "accion 0" and one by the program "accion 1".
    void receptor_accion_codigo(const std::string &comp, entrada::Efecto efecto = {})
    {
        receptor_accion(comp, "accion", [this, efecto](void *evt) {
            anota(evtaccion_getCodigo(static_cast<EventoAccion_t *>(evt)) == CIERTO ? "1" : "0");
            // The effect comes after the digit, so a handler that destroys a component has already
            // written its whole entry.
            if (efecto)
                efecto(evt);
        });
    }
};

// One row of the table below. A null bloqueado leaves the line unblocked; otherwise it names the
// component on which data changes are held back. The name becomes part of the test's name, so it
// must be unique and made of letters, digits or underscores.
struct CasoAccion {
    const char *nombre;
    std::function<void(Componente_t *)> entrada;
    const char *bloqueado;
    const char *esperado;
};

// GoogleTest finds this overload by the argument's type and prints the row's name when a case
// fails, instead of the raw bytes of the struct.
void PrintTo(const CasoAccion &caso, std::ostream *os) { *os << caso.nombre; }

class AccionCambioTest : public CambiosTest, public ::testing::WithParamInterface<CasoAccion> {};

TEST_P(AccionCambioTest, NotifiesTheListenersUpTheLineBottomFirst)
{
    const CasoAccion &caso = GetParam();
    receptor_accion_codigo("F");
    // The block has to be in place before the entry runs, since the notification travels within
    // that call.
    if (caso.bloqueado != nullptr)
        vestrol_no_provoca_cambio_de_datos(c(caso.bloqueado));

    caso.entrada(c("F"));

    EXPECT_EQ(caso.esperado, log_);
}

// The code alone does not decide whether a change is notified: a simulated click carries 1 and
// still gives "P D", while comp_provocaAccionCodigo carries 1 and gives nothing more. A block
// silences the component that has it and those above: on F nobody hears, on P neither P nor D, and
// on D the log still gets P, as "accion 0 P".
INSTANTIATE_TEST_SUITE_P(
    Casos, AccionCambioTest,
    ::testing::Values(
        CasoAccion{"ByTheUser", [](Componente_t *f) { comp_procesaAccion(f, 0); }, nullptr, "accion 0 P D"},
        CasoAccion{"ByTheProgramNotifiesNothing", [](Componente_t *f) { comp_procesaAccion(f, 1); }, nullptr,
                   "accion 1"},
        CasoAccion{"WithoutDataChange", [](Componente_t *f) { comp_procesaAccionSinCambioDatos(f, 0); }, nullptr,
                   "accion 0"},
        CasoAccion{"RaisedByCode", [](Componente_t *f) { comp_provocaAccionCodigo(f); }, nullptr, "accion 1"},
        CasoAccion{"SimulatedClickNotifies", [](Componente_t *f) { comp_provocaClickSimulado(f); }, nullptr,
                   "accion 1 P D"},
        CasoAccion{"ClickNotifying", [](Componente_t *f) { comp_hacerClick(f, nullptr, CIERTO); }, nullptr,
                   "accion 0 P D"},
        CasoAccion{"ClickNotNotifying", [](Componente_t *f) { comp_hacerClick(f, nullptr, FALSO); }, nullptr,
                   "accion 0"},
        CasoAccion{"DataChangeAlone", [](Componente_t *f) { vestrol_procesa_cambio_datos(f); }, nullptr, "P D"},
        CasoAccion{"AnyListNotifying",
                   [](Componente_t *f) { comp_nousar_procesaAccionEnLista(f, f->receptoresAccion, 0, CIERTO); },
                   nullptr, "accion 0 P D"},
        CasoAccion{"AnyListNotNotifying",
                   [](Componente_t *f) { comp_nousar_procesaAccionEnLista(f, f->receptoresAccion, 0, FALSO); },
                   nullptr, "accion 0"},
        CasoAccion{"BlockedByTheComponentItself", [](Componente_t *f) { comp_procesaAccion(f, 0); }, "F",
                   "accion 0"},
        CasoAccion{"BlockedByThePanelNotHeardAbove", [](Componente_t *f) { comp_procesaAccion(f, 0); }, "P",
                   "accion 0"},
        CasoAccion{"BlockedAboveThePanel", [](Componente_t *f) { comp_procesaAccion(f, 0); }, "D",
                   "accion 0 P"}),
    [](const ::testing::TestParamInfo<CasoAccion> &info) { return std::string(info.param.nombre); });

// P2 has a receiver of another kind, with a handler, and one of the right kind without a handler.
// Neither makes it a listener, so the change raised at F2 passes over P2 and is heard by D2 alone.
TEST_F(CambiosTest, OnlyAHandledDataChangeReceiverMakesAListener)
{
    receptor_accion_codigo("F");
    crea(IT_PANEL, "D2");
    crea(IT_PANEL, "P2", "D2");
    crea(IT_BOTON, "F2", "P2");
    escucha_cambios("D2");
    receptor_comp("P2", EVTCOMP_DIMENSION, "dimension");
    comp_anadeReceptorComp(c("P2"), rcpcomp_creaConDato(EVTCOMP_CAMBIO_DATOS, nullptr, nullptr));

    vestrol_procesa_cambio_datos(c("F2"));

    EXPECT_EQ("D2", log_);
}

TEST_F(CambiosTest, ClickTellsWhetherAReceiverHandledIt)
{
    // Starts as CIERTO so that the FALSO expected below must have been written by the call. No
    // action receiver hangs on F yet, and still the data change goes up: notifying does not depend
    // on the action being handled.
    UBBOOL manejado = CIERTO;
    comp_hacerClick(c("F"), &manejado, CIERTO);
    EXPECT_EQ(FALSO, manejado);
    EXPECT_EQ("P D", log_);

    log_.clear();
    receptor_accion_codigo("F");
    // Now F has a receiver, so the answer turns from FALSO to CIERTO, and the FALSO argument keeps
    // the change from P and D.
    comp_hacerClick(c("F"), &manejado, FALSO);
    EXPECT_EQ(CIERTO, manejado);
    EXPECT_EQ("accion 0", log_);
}

// F starts unmarked. The first click marks it, so the log opens with "marcado" before "accion 1 P
// D"; the second unmarks it and gives "desmarcado accion 0", with no listener because
// comp_hacerClick was told not to notify. An action handler therefore finds the new state already
// set.
TEST_F(CambiosTest, ClicksInvertAToggleBeforeTheAction)
{
    comp_setInterruptor(c("F"), CIERTO);
    receptor_comp("F", EVTCOMP_MARCADO, "marcado");
    receptor_comp("F", EVTCOMP_DESMARCADO, "desmarcado");
    receptor_accion_codigo("F");

    comp_provocaClickSimulado(c("F"));
    EXPECT_EQ("marcado accion 1 P D", log_);
    EXPECT_EQ(CIERTO, comp_estaMarcado(c("F")));

    log_.clear();
    comp_hacerClick(c("F"), nullptr, FALSO);
    EXPECT_EQ("desmarcado accion 0", log_);
    EXPECT_EQ(FALSO, comp_estaMarcado(c("F")));
}

// The mark event comes before the action, so its handler can destroy F in the middle of the click.
// The click must then stop: neither "accion" nor "P D" follows "marcado".
TEST_F(CambiosTest, AToggleDestroyedByItsMarkEventGetsNoAction)
{
    comp_setInterruptor(c("F"), CIERTO);
    receptor_comp("F", EVTCOMP_MARCADO, "marcado", [this](void *) { destruye("F"); });
    receptor_accion_codigo("F");

    comp_provocaClickSimulado(c("F"));

    EXPECT_EQ("marcado", log_);
    // The liveness flag belongs to the fixture and outlives the component, so it can be asked
    // after the destruction, when the stored pointer to F must no longer be followed.
    EXPECT_FALSE(vivo("F"));
}

struct CasoCambioVida {
    const char *nombre;
    const char *quien;  // "accion", "P" or "D": whose handler destroys
    const char *victima;
    const char *esperado;
};

void PrintTo(const CasoCambioVida &caso, std::ostream *os) { *os << caso.nombre; }

class CambioVidaTest : public CambiosTest, public ::testing::WithParamInterface<CasoCambioVida> {};

// The listener is found before the action's handlers run; it must still be
// alive to hear of the change, and each step up starts from a live parent.
TEST_P(CambioVidaTest, PropagationMeetsNoDestroyedComponent)
{
    const CasoCambioVida &caso = GetParam();
    // A copy held by the lambda, so the effect does not depend on the row while it runs.
    std::string victima = caso.victima;
    entrada::Efecto destruir = [this, victima](void *) { destruye(victima); };
    // An action case puts the effect on F's own receiver. Otherwise the named container gets a
    // second data change receiver after the one from SetUp, which is why its name is logged before
    // "destruye".
    if (std::string(caso.quien) == "accion") {
        receptor_accion_codigo("F", destruir);
    } else {
        receptor_accion_codigo("F");
        receptor_comp(caso.quien, EVTCOMP_CAMBIO_DATOS, "destruye", destruir);
    }

    comp_procesaAccion(c("F"), 0);

    EXPECT_EQ(caso.esperado, log_);
    EXPECT_FALSE(vivo(caso.victima));
}

// If the action destroys P, the listener already found is dead and D is not tried in its place:
// "accion 0". If it destroys F, P was found beforehand and the change goes on to D. P destroying
// itself does not stop D, but P destroying D leaves nobody above to notify.
INSTANTIATE_TEST_SUITE_P(
    Casos, CambioVidaTest,
    ::testing::Values(CasoCambioVida{"ActionDestroysTheListener", "accion", "P", "accion 0"},
                      CasoCambioVida{"ActionDestroysTheComponent", "accion", "F", "accion 0 P D"},
                      CasoCambioVida{"ListenerDestroysItself", "P", "P", "accion 0 P destruye D"},
                      CasoCambioVida{"ListenerDestroysTheOneAbove", "P", "D", "accion 0 P destruye"}),
    [](const ::testing::TestParamInfo<CasoCambioVida> &info) { return std::string(info.param.nombre); });

// ---- Item selection ----

// The tree of CambiosTest, opened (so initialised); F has a selection
// receiver logging "sel" or "desel" and checking what the event carries.
class SeleccionTest : public CambiosTest {
protected:
    // The containers get their display manager before comp_abrir. Opening matters here because
    // selections on a component that is not initialised reach no receiver.
    void SetUp() override
    {
        CambiosTest::SetUp();
        vsttest::disp_diario_limpia();
        for (const char *n : {"D", "P"})
            comp_setDispMgr(c(n), vsttest::crea_disp_diario());
        comp_abrir(c("D"));
        // Cleared last, so that nothing written while the tree opened can count in the expected
        // logs.
        log_.clear();
    }

    // final: the by-program flag the event is expected to carry.
    void receptor_seleccion(const std::string &comp, UBBOOL final, bool detiene = false)
    {
        // The same handler fills both the selection and the deselection slot, and the state in the
        // event tells them apart. The datum's empty name logs nothing, which leaves just "sel" or
        // "desel".
        auto h = [](EventoItSel_t *evt, void *d) { ejecuta(evt, d); };
        comp_anadeReceptorSeleccion(c(comp), rcpitsel_creaConDato(h, h, dato("", [=, this](void *evt) {
            EventoItSel_t *e = static_cast<EventoItSel_t *>(evt);
            anota(evtitsel_getEstado(e) == ITSEL_SELECCIONADO ? "sel" : "desel");
            ubulong io, so, id, sd;
            // The four positions are 1, 2, 3 and 4, all different, so an entry that swapped two of
            // them would fail here.
            evtitsel_getSeleccion(e, &io, &so, &id, &sd);
            EXPECT_EQ(1u, io);
            EXPECT_EQ(2u, so);
            EXPECT_EQ(3u, id);
            EXPECT_EQ(4u, sd);
            EXPECT_EQ(1u, evtitsel_getFlag(e));
            EXPECT_EQ(final, evtitsel_getFlag2(e));
            // Stopping the chain is what makes a deselection answer FALSO and keeps a selection
            // from notifying its data change.
            if (detiene)
                evtitsel_noContinuarEncadenamiento(e);
        })));
    }
};

// One row: entrada is one of the wrappers below, which give the different entries a single
// signature, and aceptado is the value that wrapper must return. detiene makes the receiver stop
// the chain.
struct CasoSeleccion {
    const char *nombre;
    UBBOOL final;
    bool detiene;
    std::function<UBBOOL(Componente_t *, UBBOOL final)> entrada;
    const char *esperado;
    UBBOOL aceptado;
};

void PrintTo(const CasoSeleccion &caso, std::ostream *os) { *os << caso.nombre; }

class SeleccionCambioTest : public SeleccionTest, public ::testing::WithParamInterface<CasoSeleccion> {};

TEST_P(SeleccionCambioTest, ASelectionByTheUserNotifiesADataChange)
{
    const CasoSeleccion &caso = GetParam();
    receptor_seleccion("F", caso.final, caso.detiene);

    EXPECT_EQ(caso.aceptado, caso.entrada(c("F"), caso.final));

    EXPECT_EQ(caso.esperado, log_);
}

// The CIERTO is constant, so aceptado tells nothing about this entry; the log alone checks it.
UBBOOL selecciona(Componente_t *f, UBBOOL final)
{
    comp_procesaSeleccion(f, 1, 2, 3, 4, 1, final);
    return CIERTO;
}

UBBOOL selecciona_sin_cambio(Componente_t *f, UBBOOL final)
{
    comp_procesaSeleccionSinCambioDatos(f, 1, 2, 3, 4, 1, final);
    return CIERTO;
}

// Here the answer is the call's own: FALSO once a receiver stops the chain, otherwise CIERTO.
UBBOOL deselecciona(Componente_t *f, UBBOOL final)
{
    return comp_procesaDeseleccion(f, 1, 2, 3, 4, 1, final);
}

// In this entry the flag 1 goes before the four positions, while comp_procesaSeleccion takes it
// after them. The result is what the call writes in manejado, which starts as FALSO so that CIERTO
// cannot be left over.
UBBOOL evento_seleccion(Componente_t *f, UBBOOL final)
{
    UBBOOL manejado = FALSO;
    comp_procesaEventoSeleccion(f, f->receptoresSeleccion, ITSEL_SELECCIONADO, 1, 1, 2, 3, 4, &manejado, final);
    return manejado;
}

UBBOOL evento_deseleccion(Componente_t *f, UBBOOL final)
{
    UBBOOL manejado = FALSO;
    comp_procesaEventoSeleccion(f, f->receptoresSeleccion, ITSEL_DESELECCIONADO, 1, 1, 2, 3, 4, &manejado, final);
    return manejado;
}

UBBOOL evento_seleccion_sin_cambio(Componente_t *f, UBBOOL final)
{
    UBBOOL manejado = FALSO;
    comp_procesaEventoSeleccionSinCambioDatos(f, f->receptoresSeleccion, ITSEL_SELECCIONADO, 1, 1, 2, 3, 4,
                                              &manejado, final);
    return manejado;
}

// A data change needs a selection, by the user, that no receiver stopped: "sel P D". With final as
// CIERTO, with the chain stopped, or through an entry without data change, the log ends at "sel".
// The deselections in the table do not notify even when they come from the user.
INSTANTIATE_TEST_SUITE_P(
    Casos, SeleccionCambioTest,
    ::testing::Values(
        CasoSeleccion{"Selection", FALSO, false, selecciona, "sel P D", CIERTO},
        CasoSeleccion{"FinalSelection", CIERTO, false, selecciona, "sel", CIERTO},
        CasoSeleccion{"SelectionWithoutDataChange", FALSO, false, selecciona_sin_cambio, "sel", CIERTO},
        CasoSeleccion{"StoppedSelection", FALSO, true, selecciona, "sel", CIERTO},
        CasoSeleccion{"Deselection", FALSO, false, deselecciona, "desel", CIERTO},
        CasoSeleccion{"StoppedDeselection", FALSO, true, deselecciona, "desel", FALSO},
        CasoSeleccion{"SelectionEventHandled", FALSO, false, evento_seleccion, "sel P D", CIERTO},
        CasoSeleccion{"DeselectionEventHandled", FALSO, false, evento_deseleccion, "desel", CIERTO},
        CasoSeleccion{"SelectionEventWithoutDataChange", FALSO, false, evento_seleccion_sin_cambio, "sel",
                      CIERTO}),
    [](const ::testing::TestParamInfo<CasoSeleccion> &info) { return std::string(info.param.nombre); });

// The tree of CambiosTest is not opened. F listens to changes as well, so a change raised at F
// itself would show too. The deselection still answers CIERTO, as nobody objected, while manejado
// goes from CIERTO to FALSO.
TEST_F(CambiosTest, ASelectionOnAComponentNotYetInitialisedReachesNobodyAndNotifiesNothing)
{
    receptor_comp("F", EVTCOMP_CAMBIO_DATOS, "F");
    comp_anadeReceptorSeleccion(c("F"), rcpitsel_creaConDato([](EventoItSel_t *e, void *d) { ejecuta(e, d); },
                                                             [](EventoItSel_t *e, void *d) { ejecuta(e, d); },
                                                             dato("sel")));
    UBBOOL manejado = CIERTO;

    comp_procesaSeleccion(c("F"), 0, 0, 1, 0, 0, FALSO);
    comp_procesaEventoSeleccion(c("F"), c("F")->receptoresSeleccion, ITSEL_SELECCIONADO, 0, 0, 0, 1, 0, &manejado,
                                FALSO);
    EXPECT_EQ(CIERTO, comp_procesaDeseleccion(c("F"), 0, 0, 1, 0, 0, FALSO));

    EXPECT_EQ(FALSO, manejado);
    EXPECT_EQ("", log_);
}

TEST_F(SeleccionTest, AReadyItemEventReachesTheSelectionReceiversOnly)
{
    receptor_seleccion("F", CIERTO);
    // The event is handed over with its address: the entry takes ownership and sets the pointer to
    // null. D and P listen to data changes, yet "sel" is the whole log.
    EventoItSel_t *evt = evtitsel_crea(c("F"), 1, 2, 3, 4, ITSEL_SELECCIONADO, 1, CIERTO);

    comp_procesaEventoItSel(c("F"), &evt);

    EXPECT_EQ(nullptr, evt);
    EXPECT_EQ("sel", log_);
}

// ---- Change notifiers ----

TEST_F(CambiosTest, ANotifierSendsAnActionOfTheComponentToEachReceiver)
{
    comp_notificadorCambio *notificador = comp_creaOnCambio();
    // With no receivers yet, a change is accepted and does nothing. Later the receivers run in the
    // order they were added, with an action event whose component is F and whose code is FALSO.
    comp_seHaProducidoCambio(notificador, c("F"));
    EXPECT_EQ("", log_);

    for (const char *n : {"uno", "dos"})
        comp_anadeOnCambio(notificador, rcpaccion_creaConDato(h_accion, dato(n, [this](void *evt) {
            EventoAccion_t *e = static_cast<EventoAccion_t *>(evt);
            EXPECT_EQ(c("F"), evtaccion_getComponente(e));
            EXPECT_EQ(FALSO, evtaccion_getCodigo(e));
        })));
    comp_seHaProducidoCambio(notificador, c("F"));
    EXPECT_EQ("uno dos", log_);

    comp_liberaOnCambio(&notificador);
    EXPECT_EQ(nullptr, notificador);
    // The first release set the pointer to null, so a second one is caught by the internal check
    // on the pointer's content and not as a double release.
    EXPECT_ERROR_INTERNO(comp_liberaOnCambio(&notificador), "(*onCambioDatos) != NULL");
    EXPECT_ERROR_INTERNO(comp_anadeOnCambio(nullptr, nullptr), "(onCambioDatos) != NULL");
}

TEST_F(CambiosTest, ANotifierReleasedByItsOwnReceiverStopsSafely)
{
    comp_notificadorCambio *notificador = comp_creaOnCambio();
    // The lambda holds the notifier variable by reference, so the release also clears the test's
    // pointer. It destroys the list while that list is being walked; the walk must notice and
    // leave "dos" out. The handler description stays in the fixture, so the lambda itself
    // survives.
    comp_anadeOnCambio(notificador, rcpaccion_creaConDato(h_accion, dato("uno", [&](void *) {
        comp_liberaOnCambio(&notificador);
    })));
    comp_anadeOnCambio(notificador, rcpaccion_creaConDato(h_accion, dato("dos")));

    comp_seHaProducidoCambio(notificador, c("F"));

    EXPECT_EQ(nullptr, notificador);
    EXPECT_EQ("uno", log_);
}

// ---- First action receiver ----

TEST_F(CambiosTest, TheFirstActionReceiverIsReplaced)
{
    Componente_t *f = c("F");
    // F has no receiver list at all here, so the first of the two checks fails.
    EXPECT_ERROR_INTERNO(vestrol_sustituye_primer_receptor_accion(f, nullptr), "(comp->receptoresAccion) != NULL");

    ReceptorAccion_t *solo = rcpaccion_creaConDato(h_accion, dato("solo"));
    comp_anadeReceptorAccion(f, solo);
    // Taking the receiver out leaves a list that exists but is empty, which reaches the second
    // check. The receiver goes back to the test, which destroys it.
    listarcp_quitaReceptor2(&f->receptoresAccion, solo);
    rcpaccion_destruye(&solo);
    EXPECT_ERROR_INTERNO(vestrol_sustituye_primer_receptor_accion(f, nullptr),
                         "listarcp_hayReceptores(comp->receptoresAccion, ReceptorAccion_t) == CIERTO");

    receptor_accion("F", "a");
    receptor_accion("F", "b");
    // The new receiver takes the place of "a", at the front, so the order is "c b" and not "b c".
    vestrol_sustituye_primer_receptor_accion(f, rcpaccion_creaConDato(h_accion, dato("c")));
    comp_procesaAccionSinCambioDatos(f, 0);
    EXPECT_EQ("c b", log_);
}

// Both hooks run again for each of the two receivers, hence "gancho bim" twice. The data change
// receivers of P and D are not action receivers and get no hook. The fixture's teardown removes
// the hooks, which are global.
TEST_F(CambiosTest, TheHooksRunBeforeEveryActionHandler)
{
    vestrol_establece_funcion_notifica_accion(gancho);
    vestrol_establece_funcion_notifica_bim(bim);
    receptor_accion("F", "a");
    receptor_accion("F", "b");

    comp_procesaAccion(c("F"), 0);

    EXPECT_EQ("gancho bim a gancho bim b P D", log_);
}

// ---- Component events down a tree ----

TEST_F(EntradaTest, AComponentEventGoesDownParentsFirstAndRefreshesOpenTooltips)
{
    crea(IT_PANEL, "R");
    crea(IT_PANEL, "P", "R");
    crea(IT_BOTON, "A", "P");
    crea(IT_BOTON, "B", "P");
    crea(IT_BOTON, "C", "R");
    for (const char *n : {"R", "P"})
        comp_setDispMgr(c(n), vsttest::crea_disp_diario());
    // Each handler logs how many tooltips had been set before it ran. When the tree is open, R
    // sees 0, its tooltip is then set, P sees 1, and so on to C with 4, which makes 5 in the end.
    for (const char *n : {"R", "P", "A", "B", "C"})
        receptor_comp(n, EVTCOMP_ACTUALIZA_TOOLTIP, n, [this](void *) {
            anota(std::to_string(headless_diario_cuenta("setToolTip")));
        });

    // Closed: the events only.
    vestrol_enviaEventoDeComponente_recursivamente_hacia_abajo(c("R"), EVTCOMP_ACTUALIZA_TOOLTIP);
    EXPECT_EQ("R 0 P 0 A 0 B 0 C 0", log_);
    EXPECT_EQ(0u, headless_diario_cuenta("setToolTip"));

    // Open: each tooltip right after its own event; another kind touches none.
    comp_abrir(c("R"));
    // Opening may itself set tooltips, so the journal is emptied to count from 0.
    headless_diario_limpia();
    log_.clear();
    vestrol_enviaEventoDeComponente_recursivamente_hacia_abajo(c("R"), EVTCOMP_ACTUALIZA_TOOLTIP);
    EXPECT_EQ("R 0 P 1 A 2 B 3 C 4", log_);
    EXPECT_EQ(5u, headless_diario_cuenta("setToolTip"));
    vestrol_enviaEventoDeComponente_recursivamente_hacia_abajo(c("R"), EVTCOMP_MOSTRADO);
    EXPECT_EQ(5u, headless_diario_cuenta("setToolTip"));
}

// P's handler destroys P and, with it, A. The walk must not go into the dead subtree but still has
// to reach the sibling C, so the log is "R P C".
TEST_F(EntradaTest, AComponentEventDownATreeSurvivesAHandlerThatDestroysASubtree)
{
    crea(IT_PANEL, "R");
    crea(IT_PANEL, "P", "R");
    crea(IT_BOTON, "A", "P");
    crea(IT_BOTON, "C", "R");
    receptor_comp("R", EVTCOMP_ACTUALIZA_TOOLTIP, "R");
    receptor_comp("P", EVTCOMP_ACTUALIZA_TOOLTIP, "P", [this](void *) { destruye("P"); });
    receptor_comp("A", EVTCOMP_ACTUALIZA_TOOLTIP, "A");
    receptor_comp("C", EVTCOMP_ACTUALIZA_TOOLTIP, "C");

    vestrol_enviaEventoDeComponente_recursivamente_hacia_abajo(c("R"), EVTCOMP_ACTUALIZA_TOOLTIP);

    EXPECT_EQ("R P C", log_);
}

} // namespace
