// Receivers and receiver lists: the launchers' rules, the queries, the
// ownership of the datum, the list operations and the dispatch, including
// handlers that stop the chain, destroy the served component or the list's
// owner, and add, remove or delete receivers while they are served.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/evtaccion.h>
#include <vestrol/evtcomp.h>
#include <vestrol/evtdibujo.h>
#include <vestrol/evtfich.h>
#include <vestrol/evtitsel.h>
#include <vestrol/evtraton.h>
#include <vestrol/evttecla.h>
#include <vestrol/evtvent.h>
#include <vestrol/inputevt.h>
#include <vestrol/listarcp.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcolum.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/rcpdibujo.h>
#include <vestrol/rcpfich.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/rcpraton.h>
#include <vestrol/rcptecla.h>
#include <vestrol/rcpvent.h>
#include <vestrol/vestrol.h>

#include <companions/ubixspy.h>

#include <string>
#include <vector>

namespace {

// Log shared by the handlers and hooks below. A test compares the whole string, so an unexpected
// extra call fails it just as a missing one does. It has to be cleared between two dispatches that
// are checked apart.
std::string g_registro;

void anota(const std::string &texto)
{
    // The separator goes in only once something is logged, so "a" and then "b" give "a b" with no
    // leading blank, and an exact comparison with the expected text works.
    if (!g_registro.empty())
        g_registro += " ";
    g_registro += texto;
}

// A datum holding a name, packed as receivers' data usually are.
void *dato_con_nombre(const char *nombre)
{
    // The size is that of the pointer, so the datum carries the address of the text and not its
    // characters. The text has to outlive the receiver; the callers here pass string literals.
    return ubixspy_parametro(1, sizeof(nombre), &nombre);
}

const char *nombre_del_dato(const void *dato)
{
    // Reads item 0 with the same size it was packed with. The receivers in these tests that pair a
    // name-reading handler with a null datum are only queried, not launched, so no null datum gets
    // here.
    const char *nombre = nullptr;
    ubixspy_parametro_lee(dato, 0, &nombre, sizeof(nombre));
    return nombre;
}

Componente_t *crea_boton(const char *id)
{
    return vsttest::crea_componente(IT_BOTON, id);
}

// Three distinct addresses stand in for objects these tests do not build. Only their identity
// counts: they are passed along and compared, and nothing may read through them, since just an int
// lies behind each.
int g_marcador_dialogo, g_marcador_grafico, g_marcador_lista;
Dialogo_t *const DIALOGO = reinterpret_cast<Dialogo_t *>(&g_marcador_dialogo);
DatosGraficos_t *const GRAFICO = reinterpret_cast<DatosGraficos_t *>(&g_marcador_grafico);
Lista_t *const LISTA = reinterpret_cast<Lista_t *>(&g_marcador_lista);

// The two hooks log different words so that their order relative to each other and to the handler
// shows in the log, as in "gancho bim accion".
void gancho_accion() { anota("gancho"); }
void gancho_bim() { anota("bim"); }

void accion_anota(EventoAccion_t *, void *dato) { anota(nombre_del_dato(dato)); }
void comp_anota(EventoComp_t *, void *dato) { anota(nombre_del_dato(dato)); }
void vent_anota(EventoVentana_t *, void *dato) { anota(nombre_del_dato(dato)); }
void fich_anota(EventoFichero_t *, void *dato) { anota(nombre_del_dato(dato)); }
// Besides logging, checks that the graphic data given to the event's constructor is what a painter
// gets back from the event.
void dibujo_anota(EventoDibujo_t *evt, void *dato)
{
    EXPECT_EQ(GRAFICO, evtdibujo_getDatosGraficos(evt));
    anota(nombre_del_dato(dato));
}
// Provokes an internal error on purpose: the first call clears the chain flag and the second
// requires it to be still set. The word is logged before that, so the log shows that the handler
// was reached.
void accion_falla(EventoAccion_t *evt, void *)
{
    anota("falla");
    evtaccion_noContinuarEncadenamiento(evt);
    evtaccion_noContinuarEncadenamiento(evt);
}
void seleccion_anota(EventoItSel_t *, void *) { anota("seleccion"); }
void deseleccion_anota(EventoItSel_t *, void *) { anota("deseleccion"); }

// Mouse and key handlers named after the constructor argument they are given as.
const char *const CAMPOS_RATON[] = {"click", "dobleClick", "pulsado", "soltado", "movido",
                                    "arrastrado", "sale", "menuContextual", "entra", "rueda"};
// A handler is not told which constructor argument it was given as, so each position needs a
// function of its own. N is that position: raton_anota<2> logs "pulsado".
template <int N>
void raton_anota(EventoRaton_t *, void *)
{
    anota(CAMPOS_RATON[N]);
}

// Follows the order of the constructor's arguments, which is not the order of the event kinds:
// kind 1 logs "pulsada", kind 2 "soltada" and kind 3 "caracter".
const char *const CAMPOS_TECLA[] = {"caracter", "pulsada", "soltada"};
template <int N>
void tecla_anota(EventoTecla_t *, void *)
{
    anota(CAMPOS_TECLA[N]);
}

// Builds a receiver with all ten handlers, or with one left empty. A negative argument empties
// none; 2 empties `pulsado` and 9 empties `rueda`. The argument must stay below 10, the size of
// the array.
ReceptorRaton_t *receptor_raton(int sinCampo)
{
    rcpraton_manejador_t h[10] = {raton_anota<0>, raton_anota<1>, raton_anota<2>, raton_anota<3>, raton_anota<4>,
                                  raton_anota<5>, raton_anota<6>, raton_anota<7>, raton_anota<8>, raton_anota<9>};
    if (sinCampo >= 0)
        h[sinCampo] = nullptr;
    return rcpraton_creaConDato(h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7], h[8], h[9], nullptr);
}

void columna_anota(Lista_t *lista, ubulong columna)
{
    EXPECT_EQ(LISTA, lista);
    anota("columna " + std::to_string(columna));
}

// Gives each test a fresh component, an empty log and makers of mouse and key events on that
// component. The events are the test's to destroy.
class ReceptoresTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        g_registro.clear();
        comp_ = crea_boton("rcp");
    }
    void TearDown() override
    {
        // The hooks are set for the whole library and not for one receiver, so they are taken off
        // here; otherwise a later test would find "gancho" or "bim" in its log.
        vestrol_establece_funcion_notifica_accion(nullptr);
        vestrol_establece_funcion_notifica_bim(nullptr);
        comp_destruye(&comp_);
        VstTestToolkit::TearDown();
    }

    // The modifiers are destroyed as soon as the event exists, so the event may not depend on them
    // afterwards. The kind is passed on unchecked, which lets tests build events of kinds 0 and
    // 11.
    EventoRaton_t *raton(ubulong tipo)
    {
        InputEvt_t *mods = inputevt_crea(FALSO, FALSO, FALSO);
        EventoRaton_t *evt = evtraton_crea(comp_, tipo, 1, 3, 4, 0, mods, FALSO);
        inputevt_destruye(&mods);
        return evt;
    }

    EventoTecla_t *tecla(ubulong tipo)
    {
        InputEvt_t *mods = inputevt_crea(FALSO, FALSO, FALSO);
        // Unlike in raton, the modifiers are handed over by address and not destroyed here: they
        // are the event's from this call on.
        return evttecla_crea(comp_, tipo, L'x', 88, &mods);
    }

    Componente_t *comp_ = nullptr;
};

// ---- Launchers ----

TEST_F(ReceptoresTest, ActionLauncherRunsTheHooksThenTheHandlerWhileTheChainGoesOn)
{
    vestrol_establece_funcion_notifica_accion(gancho_accion);
    vestrol_establece_funcion_notifica_bim(gancho_bim);
    ReceptorAccion_t *rcp = rcpaccion_creaConDato(accion_anota, dato_con_nombre("accion"));
    EventoAccion_t *evt = evtaccion_crea(comp_, FALSO);

    EXPECT_EQ(CIERTO, rcpaccion_lanza(rcp, evt));
    EXPECT_EQ("gancho bim accion", g_registro);

    g_registro.clear();
    // Once the chain is stopped the same receiver answers FALSO, and neither the hooks nor the
    // handler run: the log stays empty although both hooks are still set.
    evtaccion_noContinuarEncadenamiento(evt);
    EXPECT_EQ(FALSO, rcpaccion_lanza(rcp, evt));
    EXPECT_EQ("", g_registro);

    evtaccion_destruye(&evt);
    rcpaccion_destruye(&rcp);
    EXPECT_EQ(nullptr, rcp);
}

// Kind and handler are both required. Of the three launches, one has the wrong kind and one has no
// handler, so the log holds a single "mostrado".
TEST_F(ReceptoresTest, ComponentLauncherAnswersOnlyItsKindWithAHandler)
{
    ReceptorComp_t *conManejador = rcpcomp_creaConDato(EVTCOMP_MOSTRADO, comp_anota, dato_con_nombre("mostrado"));
    ReceptorComp_t *sinManejador = rcpcomp_creaConDato(EVTCOMP_MOSTRADO, nullptr, nullptr);
    EventoComp_t *mostrado = evtcomp_crea(comp_, EVTCOMP_MOSTRADO, nullptr);
    EventoComp_t *ocultado = evtcomp_crea(comp_, EVTCOMP_OCULTADO, nullptr);

    EXPECT_EQ(CIERTO, rcpcomp_lanza(conManejador, mostrado));
    EXPECT_EQ(FALSO, rcpcomp_lanza(conManejador, ocultado));
    EXPECT_EQ(FALSO, rcpcomp_lanza(sinManejador, mostrado));
    EXPECT_EQ("mostrado", g_registro);

    evtcomp_destruye(&ocultado);
    evtcomp_destruye(&mostrado);
    rcpcomp_destruye(&sinManejador);
    rcpcomp_destruye(&conManejador);
}

// Each condition is broken alone while the others hold. Stopping the chain comes last because it
// changes the event for good, and the accepted launch before it needs the chain still going.
TEST_F(ReceptoresTest, WindowLauncherNeedsTheChainTheKindAndAHandler)
{
    ReceptorVentana_t *cerrando = rcpvent_creaConDato(EVTVENT_CERRANDO, vent_anota, dato_con_nombre("cerrando"));
    ReceptorVentana_t *sinManejador = rcpvent_creaConDato(EVTVENT_CERRANDO, nullptr, nullptr);
    EventoVentana_t *evtCerrando = evtvent_creaSimple(DIALOGO, EVTVENT_CERRANDO, FALSO, FALSO);
    EventoVentana_t *evtAbierta = evtvent_creaSimple(DIALOGO, EVTVENT_ABIERTA, FALSO, FALSO);

    EXPECT_EQ(FALSO, rcpvent_lanza(cerrando, evtAbierta));
    EXPECT_EQ(FALSO, rcpvent_lanza(sinManejador, evtCerrando));
    EXPECT_EQ(CIERTO, rcpvent_lanza(cerrando, evtCerrando));
    evtvent_noContinuarEncadenamiento(evtCerrando);
    EXPECT_EQ(FALSO, rcpvent_lanza(cerrando, evtCerrando));
    EXPECT_EQ("cerrando", g_registro);

    evtvent_destruye(&evtAbierta);
    evtvent_destruye(&evtCerrando);
    rcpvent_destruye(&sinManejador);
    rcpvent_destruye(&cerrando);
}

// A missing handler does not make this launcher answer FALSO, unlike the component and window
// ones: a selection reaching a receiver with only a deselection handler gives CIERTO and logs
// nothing. The deselection handler is the constructor's first argument.
TEST_F(ReceptoresTest, ItemSelectionLauncherHandlesBothStatesEvenWithoutTheirHandler)
{
    ReceptorSeleccion_t *soloDeseleccion = rcpitsel_creaConDato(deseleccion_anota, nullptr, nullptr);
    ReceptorSeleccion_t *ambos = rcpitsel_creaConDato(deseleccion_anota, seleccion_anota, nullptr);
    EventoItSel_t *sel = evtitsel_crea(comp_, 0, 0, 1, 0, ITSEL_SELECCIONADO, 0, FALSO);
    EventoItSel_t *desel = evtitsel_crea(comp_, 1, 0, 0, 0, ITSEL_DESELECCIONADO, 0, FALSO);

    EXPECT_EQ(CIERTO, rcpitsel_lanza(soloDeseleccion, sel));
    EXPECT_EQ("", g_registro);
    EXPECT_EQ(CIERTO, rcpitsel_lanza(ambos, sel));
    EXPECT_EQ(CIERTO, rcpitsel_lanza(soloDeseleccion, desel));
    EXPECT_EQ("seleccion deseleccion", g_registro);

    evtitsel_noContinuarEncadenamiento(sel);
    EXPECT_EQ(FALSO, rcpitsel_lanza(ambos, sel));
    EXPECT_EQ("seleccion deseleccion", g_registro);

    evtitsel_destruye(&desel);
    evtitsel_destruye(&sel);
    rcpitsel_destruye(&ambos);
    rcpitsel_destruye(&soloDeseleccion);
}

TEST_F(ReceptoresTest, MouseKindsReachTheirHandlers)
{
    // Indexed by kind minus one, while the constructor takes its handlers in another order. Kind 1
    // must reach the third argument, `pulsado`, and kind 3 the first, `click`; a launcher using
    // the kind as a position would fail here.
    const char *esperado[] = {"pulsado", "soltado", "click", "dobleClick", "arrastrado",
                              "movido",  "sale",    "menuContextual", "entra", "rueda"};
    ReceptorRaton_t *rcp = receptor_raton(-1);
    for (ubulong tipo = 1; tipo <= 10; tipo++) {
        g_registro.clear();
        EventoRaton_t *evt = raton(tipo);
        EXPECT_EQ(CIERTO, rcpraton_lanza(rcp, evt)) << tipo;
        EXPECT_EQ(esperado[tipo - 1], g_registro) << tipo;
        evtraton_destruye(&evt);
    }
    rcpraton_destruye(&rcp);
}

TEST_F(ReceptoresTest, MouseLauncherRules)
{
    vestrol_establece_funcion_notifica_accion(gancho_accion);
    ReceptorRaton_t *completo = receptor_raton(-1);

    // A press reaching a receiver without `pulsado`: the hooks still run.
    ReceptorRaton_t *sinPulsado = receptor_raton(2);
    EventoRaton_t *pulsado = raton(1);
    // The answer speaks of the handler alone: the hook has run, yet with no `pulsado` to call the
    // result is FALSO.
    EXPECT_EQ(FALSO, rcpraton_lanza(sinPulsado, pulsado));
    EXPECT_EQ("gancho", g_registro);

    // Only a press runs the hooks.
    g_registro.clear();
    EventoRaton_t *click = raton(3);
    EXPECT_EQ(CIERTO, rcpraton_lanza(completo, click));
    EXPECT_EQ("click", g_registro);

    // A consumed event reaches no handler; kind 0 neither.
    g_registro.clear();
    // The press is consumed with the hook still set, so the empty log checked below also proves
    // that consuming an event holds back the hooks and not only the handlers.
    evtraton_consume(pulsado);
    evtraton_consume(click);
    EXPECT_EQ(FALSO, rcpraton_lanza(completo, pulsado));
    EXPECT_EQ(FALSO, rcpraton_lanza(completo, click));
    EventoRaton_t *ninguno = raton(0);
    EXPECT_EQ(FALSO, rcpraton_lanza(completo, ninguno));
    EXPECT_EQ("", g_registro);

    // Kind 0 is quietly refused, but one past the last known kind is an internal error.
    EventoRaton_t *desconocido = raton(11);
    EXPECT_ERROR_INTERNO(rcpraton_lanza(completo, desconocido), "");

    EXPECT_EQ(CIERTO, rcpraton_esReceptorDeRuedaRaton(completo));
    ReceptorRaton_t *sinRueda = receptor_raton(9);
    EXPECT_EQ(FALSO, rcpraton_esReceptorDeRuedaRaton(sinRueda));

    for (EventoRaton_t **evt : {&pulsado, &click, &ninguno, &desconocido})
        evtraton_destruye(evt);
    for (ReceptorRaton_t **rcp : {&completo, &sinPulsado, &sinRueda})
        rcpraton_destruye(rcp);
}

// A mouse list is served by the launcher's rules whichever way the launcher
// reaches the dispatch: as the typed macro hands it, as a C host's macro
// hands it (the function itself, cast), or through a launcher of the host's
// own that calls it.
Componente_t *g_servidoRaton = nullptr;

void raton_consume(EventoRaton_t *evt, void *)
{
    anota("consume");
    evtraton_consume(evt);
}

// Destroys the component through the global variable, so that the loop's own comp_destruye on that
// variable later works with what this call left there and not with a stale copy.
void raton_destruye_servido(EventoRaton_t *, void *)
{
    anota("destruye");
    comp_destruye(&g_servidoRaton);
}

// Has the untyped signature the dispatch expects, so it needs no function cast. Its address
// differs from that of rcpraton_lanza, which makes the dispatch go through a launcher it has not
// seen before.
UBBOOL lanza_raton_del_anfitrion(void *rcp, void *evt)
{
    return rcpraton_lanza(static_cast<ReceptorRaton_t *>(rcp), static_cast<EventoRaton_t *>(evt));
}

// Values from 0 to 9 mean the handler left empty, so the special cases lie outside that range.
// COMPLETO can be passed straight to receptor_raton, which empties nothing for a negative number.
enum { COMPLETO = -1, CONSUME = 100, DESTRUYE = 200 };

ReceptorRaton_t *receptor_raton_de_caso(int caso)
{
    if (caso != CONSUME && caso != DESTRUYE)
        return receptor_raton(caso);
    // One handler fills all ten positions, so the receiver consumes or destroys whatever kind the
    // case sends.
    rcpraton_manejador_t h = caso == CONSUME ? raton_consume : raton_destruye_servido;
    return rcpraton_creaConDato(h, h, h, h, h, h, h, h, h, h, nullptr);
}

// Runs nine cases three times each, once for each way of passing the launcher, and expects the
// same log and answer every time.
TEST_F(ReceptoresTest, MouseListIsServedByTheLauncherRules)
{
    vestrol_establece_funcion_notifica_accion(gancho_accion);
    // Take the press over {COMPLETO, 2, COMPLETO}: the hook runs at all three receivers and
    // `pulsado` at the first and last only, which gives "gancho pulsado gancho gancho pulsado".
    // One receiver that handled the event is enough for the answer CIERTO.
    struct Caso {
        const char *nombre;
        ubulong tipo;
        bool consumido;
        std::vector<int> receptores; // COMPLETO, the field left empty, CONSUME or DESTRUYE
        const char *registro;
        UBBOOL atendido;
    } casos[] = {
        {"move", 6, false, {COMPLETO, 4, COMPLETO}, "movido movido", CIERTO},
        {"press runs the hooks at every receiver", 1, false, {COMPLETO, 2, COMPLETO},
         "gancho pulsado gancho gancho pulsado", CIERTO},
        {"no receiver has the field", 10, false, {9, 9}, "", FALSO},
        {"consumed by the second", 3, false, {COMPLETO, CONSUME, COMPLETO}, "click consume", CIERTO},
        {"press consumed by the first", 1, false, {CONSUME, COMPLETO}, "gancho consume", CIERTO},
        {"consumed before the dispatch", 6, true, {COMPLETO, COMPLETO}, "", FALSO},
        {"kind 0", 0, false, {COMPLETO, COMPLETO}, "", FALSO},
        {"served component destroyed by the first", 5, false, {DESTRUYE, COMPLETO}, "destruye", CIERTO},
        {"served component destroyed by the last", 7, false, {COMPLETO, DESTRUYE}, "sale destruye", CIERTO},
    };
    enum class Via { Tipada, DeC, DelAnfitrion };
    for (const Caso &caso : casos) {
        for (Via via : {Via::Tipada, Via::DeC, Via::DelAnfitrion}) {
            SCOPED_TRACE(std::string(caso.nombre) + (via == Via::Tipada ? ", typed macro"
                                                     : via == Via::DeC  ? ", as from C"
                                                                        : ", host's launcher"));
            // Counted before the component, the list and the event exist, and compared after all
            // are destroyed, so a leak is pinned to one case and one way of launching.
            size_t antes = ubixspy_bloques_vivos();
            g_registro.clear();
            g_servidoRaton = crea_boton("servido");
            ListaReceptores_t *lista = nullptr;
            for (int receptor : caso.receptores)
                listarcp_anadeReceptor(&lista, receptor_raton_de_caso(receptor), ReceptorRaton_t);
            // The event is made on comp_, not on the component being served, so it stays usable
            // when a handler destroys the served one.
            EventoRaton_t *evt = raton(caso.tipo);
            if (caso.consumido)
                evtraton_consume(evt);

            // Starts as neither FALSO nor CIERTO, so the check also proves that the dispatch
            // writes an answer when no receiver handles the event.
            UBBOOL atendido = 2;
            if (via == Via::DelAnfitrion)
                listarcp_enviaEvento2(g_servidoRaton, lista, evt, lanza_raton_del_anfitrion, &atendido);
            else if (via == Via::DeC)
                listarcp_enviaEvento2(g_servidoRaton, lista, evt, reinterpret_cast<listarcp_lanza_t>(&rcpraton_lanza),
                                      &atendido);
            else
                listarcp_enviaEvento(g_servidoRaton, lista, evt, rcpraton_lanza, &atendido, ReceptorRaton_t,
                                     EventoRaton_t);
            EXPECT_EQ(caso.registro, g_registro);
            EXPECT_EQ(caso.atendido, atendido);

            evtraton_destruye(&evt);
            listarcp_destruyeListaReceptores(&lista, rcpraton_destruye, ReceptorRaton_t);
            // In the cases with DESTRUYE the handler has already destroyed this component, and the
            // call has to cope with the variable as it was left then.
            comp_destruye(&g_servidoRaton);
            EXPECT_EQ(antes, ubixspy_bloques_vivos());
        }
    }

    // An unknown kind is an internal error through a list too, both by the typed macro and by the
    // host's launcher. The list and the event are still destroyed normally afterwards.
    ListaReceptores_t *lista = nullptr;
    listarcp_anadeReceptor(&lista, receptor_raton(COMPLETO), ReceptorRaton_t);
    EventoRaton_t *desconocido = raton(11);
    EXPECT_ERROR_INTERNO(listarcp_enviaEvento(comp_, lista, desconocido, rcpraton_lanza, nullptr, ReceptorRaton_t,
                                              EventoRaton_t),
                         "");
    EXPECT_ERROR_INTERNO(listarcp_enviaEvento2(comp_, lista, desconocido, lanza_raton_del_anfitrion, nullptr), "");
    evtraton_destruye(&desconocido);
    listarcp_destruyeListaReceptores(&lista, rcpraton_destruye, ReceptorRaton_t);
}

TEST_F(ReceptoresTest, KeyLauncherRules)
{
    ReceptorTecla_t *completo = rcptecla_creaConDato(tecla_anota<0>, tecla_anota<1>, tecla_anota<2>, nullptr);
    ReceptorTecla_t *sinSoltada = rcptecla_creaConDato(tecla_anota<0>, tecla_anota<1>, nullptr, nullptr);
    const char *esperado[] = {"pulsada", "soltada", "caracter"};
    for (ubulong tipo = 1; tipo <= 3; tipo++) {
        g_registro.clear();
        EventoTecla_t *evt = tecla(tipo);
        EXPECT_EQ(CIERTO, rcptecla_lanza(completo, evt));
        EXPECT_EQ(esperado[tipo - 1], g_registro);
        evttecla_destruye(&evt);
    }

    g_registro.clear();
    // One event serves two refusals, and their order matters: the first must come while the event
    // is unconsumed, so that only the missing handler explains it. The second uses the full
    // receiver, so that only the consumption does.
    EventoTecla_t *soltada = tecla(2);
    EXPECT_EQ(FALSO, rcptecla_lanza(sinSoltada, soltada));
    evttecla_consume(soltada);
    EXPECT_EQ(FALSO, rcptecla_lanza(completo, soltada));
    EventoTecla_t *porControl = tecla(1);
    // Being consumed by the control closes the event to receivers just as plain consumption does.
    evttecla_consumePorControl(porControl);
    EXPECT_EQ(FALSO, rcptecla_lanza(completo, porControl));
    EventoTecla_t *ninguna = tecla(0);
    EXPECT_EQ(FALSO, rcptecla_lanza(completo, ninguna));
    EXPECT_EQ("", g_registro);

    EventoTecla_t *desconocida = tecla(4);
    EXPECT_ERROR_INTERNO(rcptecla_lanza(completo, desconocida), "");

    int raiz;
    // The extra pointer starts null and is given back as it was set. Here it points to a local
    // variable and is still set when the receiver is destroyed, so destroying a receiver must not
    // free it.
    EXPECT_EQ(nullptr, rcptecla_getExtra(completo));
    rcptecla_setExtra(completo, &raiz);
    EXPECT_EQ(&raiz, rcptecla_getExtra(completo));

    for (EventoTecla_t **evt : {&soltada, &porControl, &ninguna, &desconocida})
        evttecla_destruye(evt);
    rcptecla_destruye(&sinSoltada);
    rcptecla_destruye(&completo);
}

TEST_F(ReceptoresTest, PaintFileAndColumnLaunchers)
{
    ReceptorDibujo_t *pinta = rcpdibujo_creaConDato(dibujo_anota, dato_con_nombre("pinta"), FALSO);
    EventoDibujo_t *dibujo = evtdibujo_crea(GRAFICO);
    EXPECT_EQ(CIERTO, rcpdibujo_lanza(pinta, dibujo));
    ReceptorDibujo_t *sinPintor = rcpdibujo_creaConDato(nullptr, nullptr, FALSO);
    // A paint receiver can be built without a painter, but launching it is an internal error,
    // where the file launcher below merely answers FALSO.
    EXPECT_ERROR_INTERNO(rcpdibujo_lanza(sinPintor, dibujo), "(rcp->func_dibujar) != NULL");
    rcpdibujo_destruye(&sinPintor);
    evtdibujo_destruye(&dibujo);
    rcpdibujo_destruye(&pinta);

    ArrCadenaU *ficheros = arr_CreaCadenaU(0);
    arr_AppendCadenaU(ficheros, L"a.txt");
    // The array of names is handed over by address and not freed by the test: it goes with the
    // event.
    EventoFichero_t *fich = evtfich_crea(comp_, &ficheros);
    ReceptorFichero_t *conManejador = rcpfich_creaConDato(fich_anota, dato_con_nombre("ficheros"));
    ReceptorFichero_t *sinManejador = rcpfich_creaConDato(nullptr, nullptr);
    EXPECT_EQ(CIERTO, rcpfich_lanza(conManejador, fich));
    EXPECT_EQ(FALSO, rcpfich_lanza(sinManejador, fich));
    rcpfich_destruye(&sinManejador);
    rcpfich_destruye(&conManejador);
    evtfich_destruye(&fich);

    ReceptorColumna_t *columna = rcpcolum_crea(columna_anota);
    // This launcher takes the list and the column directly, with no event in between, and gives no
    // answer to check; the handler's log entry is the evidence. A null handler is refused earlier,
    // by the constructor.
    rcpcolum_lanza(columna, LISTA, 3);
    rcpcolum_destruye(&columna);
    EXPECT_EQ(nullptr, columna);
    EXPECT_ERROR_INTERNO(rcpcolum_crea(nullptr), "alHacerClick != NULL");

    EXPECT_EQ("pinta ficheros columna 3", g_registro);
}

TEST_F(ReceptoresTest, ReceiverQueries)
{
    // Window receivers are stored here under the component receiver's type, and both queries are
    // put to every row. Each query must therefore tell the two families apart by itself, even
    // where a kind of one has the same number as a kind of the other.
    struct CasoComp {
        ReceptorComp_t *rcp;
        UBBOOL cambioDatos;
        UBBOOL ayuda;
    } casos[] = {
        {rcpcomp_creaConDato(EVTCOMP_CAMBIO_DATOS, comp_anota, nullptr), CIERTO, FALSO},
        {rcpcomp_creaConDato(EVTCOMP_CAMBIO_DATOS, nullptr, nullptr), FALSO, FALSO},
        {rcpcomp_creaConDato(EVTCOMP_CAMBIO_TEXTO, comp_anota, nullptr), FALSO, FALSO},
        // Component kind 7 is not the window kind 7.
        {rcpcomp_creaConDato(EVTCOMP_HIJO_COLOCADO, comp_anota, nullptr), FALSO, FALSO},
        {rcpvent_creaConDato(EVTVENT_AYUDA, vent_anota, nullptr), FALSO, CIERTO},
        {rcpvent_creaConDato(EVTVENT_AYUDA, nullptr, nullptr), FALSO, CIERTO},
        {rcpvent_creaConDato(EVTVENT_RESTAURADA, vent_anota, nullptr), FALSO, FALSO},
        // Window kinds are not component kinds.
        {rcpvent_creaConDato(EVTCOMP_CAMBIO_DATOS, vent_anota, nullptr), FALSO, FALSO},
    };
    int i = 0;
    for (CasoComp &caso : casos) {
        // The two queries treat a missing handler differently: a data-change receiver without one
        // does not count, while a help receiver without one still does. Rows 1 and 5 hold that
        // difference.
        EXPECT_EQ(caso.cambioDatos, rcpcomp_esReceptorCambioDatos(caso.rcp)) << i;
        EXPECT_EQ(caso.ayuda, rcpvent_esReceptorAyuda(caso.rcp)) << i;
        // The component destructor is used for the window receivers as well, so the two types have
        // to stay compatible for destruction.
        rcpcomp_destruye(&caso.rcp);
        i++;
    }
}

TEST_F(ReceptoresTest, ConstructorPreconditions)
{
    EXPECT_ERROR_INTERNO(rcpaccion_creaConDato(nullptr, nullptr), "(accionRealizada) != NULL");
    // An item selection receiver needs at least one of its two handlers. Either alone is enough,
    // as other tests here build it with just one.
    EXPECT_ERROR_INTERNO(rcpitsel_creaConDato(nullptr, nullptr, nullptr), "seleccion != NULL || deseleccion != NULL");
    ReceptorAccion_t *ninguno = nullptr;
    // Destroying a receiver twice through the same variable is an error, since the first call
    // leaves it null. The two checks have separate messages: one for a null receiver, one for a
    // null address. Destroying a null list, in contrast, is allowed.
    EXPECT_ERROR_INTERNO(rcpaccion_destruye(&ninguno), "(*rcp) != NULL");
    EXPECT_ERROR_INTERNO(rcpaccion_destruye(nullptr), "(rcp) != NULL");
}

TEST_F(ReceptoresTest, DestroyingAReceiverFreesItsDatum)
{
    size_t antes = ubixspy_bloques_vivos();
    ReceptorAccion_t *accion = rcpaccion_creaConDato(accion_anota, dato_con_nombre("a"));
    ReceptorComp_t *comp = rcpcomp_creaConDato(EVTCOMP_FOCO, comp_anota, dato_con_nombre("c"));
    ReceptorVentana_t *vent = rcpvent_creaConDato(EVTVENT_ABIERTA, vent_anota, dato_con_nombre("v"));
    ReceptorDibujo_t *dibujo = rcpdibujo_creaConDato(dibujo_anota, dato_con_nombre("d"), CIERTO);
    ReceptorFichero_t *fich = rcpfich_creaConDato(fich_anota, dato_con_nombre("f"));
    ReceptorSeleccion_t *itsel = rcpitsel_creaConDato(nullptr, seleccion_anota, dato_con_nombre("s"));
    // A mouse or key receiver may have no handlers at all, unlike an action receiver; its datum is
    // still its own to free.
    ReceptorRaton_t *raton = rcpraton_creaConDato(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                  nullptr, nullptr, nullptr, dato_con_nombre("r"));
    ReceptorTecla_t *tecla = rcptecla_creaConDato(nullptr, nullptr, nullptr, dato_con_nombre("t"));
    ReceptorColumna_t *columna = rcpcolum_crea(columna_anota);
    // Makes sure the count rises with the receivers alive; without this, the equality at the end
    // could hold for a counter that does not move.
    EXPECT_LT(antes, ubixspy_bloques_vivos());

    rcpaccion_destruye(&accion);
    rcpcomp_destruye(&comp);
    rcpvent_destruye(&vent);
    rcpdibujo_destruye(&dibujo);
    rcpfich_destruye(&fich);
    rcpitsel_destruye(&itsel);
    rcpraton_destruye(&raton);
    rcptecla_destruye(&tecla);
    rcpcolum_destruye(&columna);
    EXPECT_EQ(antes, ubixspy_bloques_vivos());
}

// ---- List operations ----

class ListaReceptoresTest : public ReceptoresTest {
protected:
    // The list goes first, while the component and the base fixture are still there. It is
    // destroyed as a list of action receivers, so tests with other kinds of receiver keep them in
    // local lists. A test may leave lista_ null.
    void TearDown() override
    {
        listarcp_destruyeListaReceptores(&lista_, rcpaccion_destruye, ReceptorAccion_t);
        ReceptoresTest::TearDown();
    }

    // The list owns the new receiver. The pointer returned is only for referring to it, until
    // listarcp_quitaReceptor gives it back to the caller.
    ReceptorAccion_t *anade(const char *nombre)
    {
        ReceptorAccion_t *rc = rcpaccion_creaConDato(accion_anota, dato_con_nombre(nombre));
        listarcp_anadeReceptor(&lista_, rc, ReceptorAccion_t);
        return rc;
    }

    // The event is made on comp_ whichever component is served, and the answer starts at 2 so that
    // an unwritten one would show.
    UBBOOL envia(Componente_t *servido)
    {
        EventoAccion_t *evt = evtaccion_crea(comp_, FALSO);
        UBBOOL atendido = 2;
        listarcp_enviaEvento(servido, lista_, evt, rcpaccion_lanza, &atendido, ReceptorAccion_t, EventoAccion_t);
        evtaccion_destruye(&evt);
        return atendido;
    }

    ListaReceptores_t *lista_ = nullptr;
};

// Adding a and b, putting primero in front and then adding c leaves primero, a, b, c. Putting one
// in front does not disturb where later additions go.
TEST_F(ListaReceptoresTest, ReceiversAreServedInOrderOfAdditionOrFirstWhenPutInFront)
{
    EXPECT_EQ(FALSO, listarcp_hayReceptores(lista_, ReceptorAccion_t));
    anade("a");
    EXPECT_EQ(CIERTO, listarcp_hayReceptores(lista_, ReceptorAccion_t));
    anade("b");
    ReceptorAccion_t *primero = rcpaccion_creaConDato(accion_anota, dato_con_nombre("primero"));
    listarcp_anadeReceptorAlPrincipio(&lista_, primero, ReceptorAccion_t);
    anade("c");

    EXPECT_EQ(CIERTO, envia(comp_));
    EXPECT_EQ("primero a b c", g_registro);
}

TEST_F(ListaReceptoresTest, AReceiverStandsInAListOnce)
{
    ReceptorAccion_t *a = anade("a");
    EXPECT_ERROR_INTERNO(listarcp_anadeReceptor(&lista_, a, ReceptorAccion_t),
                         "arr_BuscarPunteroConTipo(*lista, rc) == ULONG_MAX");
    EXPECT_ERROR_INTERNO(listarcp_anadeReceptorAlPrincipio(&lista_, a, ReceptorAccion_t),
                         "arr_BuscarPunteroConTipo(*lista, rc) == ULONG_MAX");
    EXPECT_ERROR_INTERNO(listarcp_anadeReceptor2(&lista_, nullptr), "(rc) != NULL");
    EXPECT_ERROR_INTERNO(listarcp_anadeReceptor2(nullptr, a), "(lista) != NULL");
    // The refused additions must leave the list as it was: one dispatch logs "a" once.
    envia(comp_);
    EXPECT_EQ("a", g_registro);
}

TEST_F(ListaReceptoresTest, RemovingHandsTheReceiverBack)
{
    ReceptorAccion_t *ajeno = rcpaccion_creaConDato(accion_anota, dato_con_nombre("ajeno"));
    // Taking a receiver from a list that does not exist does nothing, and in particular does not
    // create the list.
    listarcp_quitaReceptor(&lista_, ajeno, ReceptorAccion_t);
    EXPECT_EQ(nullptr, lista_);

    ReceptorAccion_t *a = anade("a");
    anade("b");
    listarcp_quitaReceptor(&lista_, ajeno, ReceptorAccion_t);
    listarcp_quitaReceptor(&lista_, a, ReceptorAccion_t);
    envia(comp_);
    EXPECT_EQ("b", g_registro);

    // Both are the caller's again: using one still works, and it can go to
    // another list.
    EventoAccion_t *evt = evtaccion_crea(comp_, FALSO);
    EXPECT_EQ(CIERTO, rcpaccion_lanza(a, evt));
    evtaccion_destruye(&evt);
    // From here on the list owns this receiver and TearDown frees it, while the one taken back
    // earlier has to be destroyed by hand.
    listarcp_anadeReceptor(&lista_, ajeno, ReceptorAccion_t);
    rcpaccion_destruye(&a);
    g_registro.clear();
    envia(comp_);
    EXPECT_EQ("b ajeno", g_registro);
}

TEST_F(ListaReceptoresTest, DeletingByIndexAndDestroyingTheListFreeTheReceivers)
{
    size_t antes = ubixspy_bloques_vivos();
    anade("a");
    anade("b");
    anade("c");
    // Takes the list itself and not its address, for the list stays in place. Index 1 is b, which
    // is freed here; c moves down to index 1 and is still served after a.
    listarcp_borraReceptor(lista_, 1, rcpaccion_destruye, ReceptorAccion_t);
    envia(comp_);
    EXPECT_EQ("a c", g_registro);

    listarcp_destruyeListaReceptores(&lista_, rcpaccion_destruye, ReceptorAccion_t);
    EXPECT_EQ(nullptr, lista_);
    EXPECT_EQ(antes, ubixspy_bloques_vivos());
    // The variable is null by now, and destroying it again is harmless. TearDown relies on that in
    // this test and in those that add nothing.
    listarcp_destruyeListaReceptores(&lista_, rcpaccion_destruye, ReceptorAccion_t);
    EXPECT_EQ(FALSO, listarcp_hayReceptores(lista_, ReceptorAccion_t));
}

TEST_F(ListaReceptoresTest, DispatchToNoListOrAnEmptyOneCallsNothing)
{
    vestrol_establece_funcion_notifica_accion(gancho_accion);
    EXPECT_EQ(FALSO, envia(comp_));
    ReceptorAccion_t *a = anade("a");
    listarcp_quitaReceptor(&lista_, a, ReceptorAccion_t);
    // Taking back the last receiver leaves an empty list, not a null one. The two must behave
    // alike: no receivers, no hook run and the answer FALSO.
    EXPECT_NE(nullptr, lista_);
    EXPECT_EQ(FALSO, listarcp_hayReceptores(lista_, ReceptorAccion_t));
    EXPECT_EQ(FALSO, envia(comp_));
    EXPECT_EQ("", g_registro);
    rcpaccion_destruye(&a);

    EventoAccion_t *evt = evtaccion_crea(comp_, FALSO);
    // The place for the answer is optional: with null the dispatch runs and reports nothing.
    listarcp_enviaEvento(comp_, lista_, evt, rcpaccion_lanza, nullptr, ReceptorAccion_t, EventoAccion_t);
    evtaccion_destruye(&evt);
}

// The error leaves the dispatch halfway, before b is served. Deleting, serving and destroying must
// then work as if no dispatch were under way, and the block count shows that the failed receiver
// was really freed.
TEST_F(ListaReceptoresTest, AnInternalErrorInAHandlerLeavesTheListUsable)
{
    size_t antes = ubixspy_bloques_vivos();
    ReceptorAccion_t *falla = rcpaccion_creaConDato(accion_falla, nullptr);
    listarcp_anadeReceptor(&lista_, falla, ReceptorAccion_t);
    anade("b");
    EventoAccion_t *evt = evtaccion_crea(comp_, FALSO);
    EXPECT_ERROR_INTERNO(listarcp_enviaEvento(comp_, lista_, evt, rcpaccion_lanza, nullptr, ReceptorAccion_t,
                                              EventoAccion_t),
                         "evt->continuarEncadenamiento == CIERTO");
    evtaccion_destruye(&evt);

    listarcp_borraReceptor(lista_, 0, rcpaccion_destruye, ReceptorAccion_t);
    g_registro.clear();
    envia(comp_);
    EXPECT_EQ("b", g_registro);
    listarcp_destruyeListaReceptores(&lista_, rcpaccion_destruye, ReceptorAccion_t);
    EXPECT_EQ(antes, ubixspy_bloques_vivos());
}

TEST_F(ListaReceptoresTest, HandledTellsWhetherAnyLauncherHandledTheEvent)
{
    ListaReceptores_t *receptores = nullptr;
    // The middle receiver differs from its neighbours so that the answer is tested as "some
    // launcher handled it". For EVTCOMP_OCULTADO the launchers answer FALSO, CIERTO, FALSO, and
    // the result must be CIERTO, which neither the first nor the last answer alone would give.
    for (TipoEventoComp_t tipo : {EVTCOMP_MOSTRADO, EVTCOMP_OCULTADO, EVTCOMP_MOSTRADO}) {
        ReceptorComp_t *rc = rcpcomp_creaConDato(tipo, comp_anota, dato_con_nombre(tipo == EVTCOMP_MOSTRADO ? "m" : "o"));
        listarcp_anadeReceptor(&receptores, rc, ReceptorComp_t);
    }
    struct Caso {
        TipoEventoComp_t tipo;
        UBBOOL atendido;
        const char *registro;
    } casos[] = {{EVTCOMP_MOSTRADO, CIERTO, "m m"}, {EVTCOMP_OCULTADO, CIERTO, "o"}, {EVTCOMP_FOCO, FALSO, ""}};
    for (const Caso &caso : casos) {
        g_registro.clear();
        EventoComp_t *evt = evtcomp_crea(comp_, caso.tipo, nullptr);
        UBBOOL atendido = 2;
        listarcp_enviaEvento(comp_, receptores, evt, rcpcomp_lanza, &atendido, ReceptorComp_t, EventoComp_t);
        EXPECT_EQ(caso.atendido, atendido) << caso.tipo;
        EXPECT_EQ(caso.registro, g_registro) << caso.tipo;
        evtcomp_destruye(&evt);
    }

    // The query passed in is put to the receivers until one fits. The three present are of other
    // kinds, so the answer changes only when the data-change receiver is added; a null list simply
    // has none.
    EXPECT_EQ(FALSO, listarcp_hayReceptorTipo(receptores, rcpcomp_esReceptorCambioDatos, ReceptorComp_t));
    ReceptorComp_t *cambio = rcpcomp_creaConDato(EVTCOMP_CAMBIO_DATOS, comp_anota, nullptr);
    listarcp_anadeReceptor(&receptores, cambio, ReceptorComp_t);
    EXPECT_EQ(CIERTO, listarcp_hayReceptorTipo(receptores, rcpcomp_esReceptorCambioDatos, ReceptorComp_t));
    EXPECT_EQ(FALSO, listarcp_hayReceptorTipo(nullptr, rcpcomp_esReceptorCambioDatos, ReceptorComp_t));
    listarcp_destruyeListaReceptores(&receptores, rcpcomp_destruye, ReceptorComp_t);
}

TEST_F(ListaReceptoresTest, PaintListTellsWhetherSomePainterFillsTheBackground)
{
    // The last constructor argument marks a painter that fills the whole background. One such
    // painter among three is enough, even in last place. A null list is an error here, unlike in
    // listarcp_hayReceptores.
    ListaReceptores_t *pintores = nullptr;
    listarcp_anadeReceptor(&pintores, rcpdibujo_creaConDato(dibujo_anota, nullptr, FALSO), ReceptorDibujo_t);
    listarcp_anadeReceptor(&pintores, rcpdibujo_creaConDato(dibujo_anota, nullptr, FALSO), ReceptorDibujo_t);
    EXPECT_EQ(FALSO, rcpdibujo_existe_algun_dibujo_rellena_todo_el_fondo(pintores));
    listarcp_anadeReceptor(&pintores, rcpdibujo_creaConDato(dibujo_anota, nullptr, CIERTO), ReceptorDibujo_t);
    EXPECT_EQ(CIERTO, rcpdibujo_existe_algun_dibujo_rellena_todo_el_fondo(pintores));
    EXPECT_ERROR_INTERNO(rcpdibujo_existe_algun_dibujo_rellena_todo_el_fondo(nullptr), "(lista) != NULL");
    listarcp_destruyeListaReceptores(&pintores, rcpdibujo_destruye, ReceptorDibujo_t);
}

// ---- Dispatch while handlers change things ----

enum class Hace {
    Nada,
    ParaCadena,      // evtaccion_noContinuarEncadenamiento
    DestruyeComp,    // comp_destruye of the served component
    DestruyeDueno,   // the list's owner destroys its list and goes
    QuitaPrimero,    // takes the first receiver back (before the current one)
    BorraseASiMismo, // deletes its own place, then reads its datum again
    BorraPrimero,    // deletes the first receiver
    AnadeDetras,     // appends a new receiver (once per scene)
    AnadeDelante,    // puts a new receiver in front (once per scene)
    AnadeDetrasYDestruyeComp, // appends a new receiver, then destroys the served component
    AnadeDetrasYDestruyeDueno, // appends a new receiver, then the list's owner destroys its list and goes
    Reenvia,         // dispatches the same event over the same list again (once), then reads its datum again
};

enum class Donde {
    Dueno,        // a list owned by a record that is not a component; no component served
    DuenoConComp, // the same list, serving a component
    Componente,   // the component's own action list, serving the component
};

// A plain record gives the dispatch no component to watch, so it has to notice by the list itself
// that the owner is gone.
struct Dueno {
    ListaReceptores_t *lista = nullptr;
};

// State of one scenario, shared by the test, the scripted handler and the dispatches nested in it.
// Receiver ids start at 1 and follow the order of creation, so receiver 2 carries out guion[1].
struct Escena {
    Donde donde = Donde::Dueno;
    std::vector<Hace> guion;
    Componente_t *comp = nullptr;
    Dueno *dueno = nullptr;
    std::vector<ReceptorAccion_t *> receptores;
    // Receivers taken back from the list are no longer freed with it, so they are kept here for
    // the test to destroy at the end.
    std::vector<ReceptorAccion_t *> quitados;
    EventoAccion_t *evt = nullptr;
    // Belongs to the scene and not to one call, so the nested run of the same receiver sees it and
    // does not dispatch again.
    bool reenviado = false;
    bool anadido = false;
};

// A handler gets only its event and datum, so the scene reaches it through this pointer. It must
// be set before any dispatch, and it points to a local variable of the loop in DispatchScenarios.
Escena *g_escena = nullptr;

void accion_de_guion(EventoAccion_t *evt, void *dato);

// Gives the address of the list's variable, since adding may have to create the list. It reads
// through the component or the owner, so it may not be called once the one holding the list is
// destroyed.
ListaReceptores_t **lista_de_escena()
{
    if (g_escena->donde == Donde::Componente)
        return &g_escena->comp->receptoresAccion;
    return &g_escena->dueno->lista;
}

Componente_t *comp_servido()
{
    return g_escena->donde == Donde::Dueno ? nullptr : g_escena->comp;
}

void *dato_con_id(int id)
{
    // The number itself is packed, not a pointer to the local variable, so the datum stays valid
    // after this returns.
    return ubixspy_parametro(1, sizeof(id), &id);
}

int id_del_dato(const void *dato)
{
    int id = 0;
    ubixspy_parametro_lee(dato, 0, &id, sizeof(id));
    return id;
}

void envia_escena(UBBOOL *atendido)
{
    listarcp_enviaEvento(comp_servido(), *lista_de_escena(), g_escena->evt, rcpaccion_lanza, atendido,
                         ReceptorAccion_t, EventoAccion_t);
}

// Adds receiver 9, which does nothing, once per scene.
void anade_a_escena(UBBOOL alPrincipio)
{
    // Without this limit the second dispatch, which runs the same script, would add another
    // receiver 9, and the next list would no longer be the one expected.
    if (g_escena->anadido)
        return;
    g_escena->anadido = true;
    ReceptorAccion_t *nuevo = rcpaccion_creaConDato(accion_de_guion, dato_con_id(9));
    if (alPrincipio == CIERTO)
        listarcp_anadeReceptorAlPrincipio(lista_de_escena(), nuevo, ReceptorAccion_t);
    else
        listarcp_anadeReceptor(lista_de_escena(), nuevo, ReceptorAccion_t);
}

void destruye_comp_de_escena()
{
    // Destroys through the scene's own variable, so that the test's final comp_destruye finds
    // there what this call left.
    comp_destruye(&g_escena->comp);
}

// Runs while a dispatch over this very list is under way. The list's variable must be null at
// once, even though a receiver of the list is still running. The null owner then tells the final
// cleanup that there is nothing left to free.
void destruye_dueno_de_escena()
{
    listarcp_destruyeListaReceptores(&g_escena->dueno->lista, rcpaccion_destruye, ReceptorAccion_t);
    EXPECT_EQ(nullptr, g_escena->dueno->lista);
    delete g_escena->dueno;
    g_escena->dueno = nullptr;
}

void accion_de_guion(EventoAccion_t *evt, void *dato)
{
    Escena &escena = *g_escena;
    int id = id_del_dato(dato);
    anota(std::to_string(id));
    // Receiver 9 falls outside every script, the longest having three steps, and so does nothing.
    // For id 2 in a script of three, the step is guion[1].
    Hace hace = (id >= 1 && static_cast<size_t>(id) <= escena.guion.size()) ? escena.guion[id - 1] : Hace::Nada;
    switch (hace) {
    case Hace::Nada:
        break;
    case Hace::ParaCadena:
        evtaccion_noContinuarEncadenamiento(evt);
        break;
    case Hace::DestruyeComp:
        destruye_comp_de_escena();
        break;
    case Hace::DestruyeDueno:
        destruye_dueno_de_escena();
        break;
    case Hace::QuitaPrimero:
        listarcp_quitaReceptor(lista_de_escena(), escena.receptores[0], ReceptorAccion_t);
        escena.quitados.push_back(escena.receptores[0]);
        break;
    case Hace::BorraseASiMismo:
        // The place is the id minus one, which holds only while the receivers still stand as they
        // were added. The datum is read again after the deletion: it has to live until the handler
        // returns.
        listarcp_borraReceptor(*lista_de_escena(), static_cast<ubulong>(id - 1), rcpaccion_destruye,
                               ReceptorAccion_t);
        anota("+" + std::to_string(id_del_dato(dato)));
        break;
    case Hace::BorraPrimero:
        listarcp_borraReceptor(*lista_de_escena(), 0, rcpaccion_destruye, ReceptorAccion_t);
        break;
    case Hace::AnadeDetras:
        anade_a_escena(FALSO);
        break;
    case Hace::AnadeDelante:
        anade_a_escena(CIERTO);
        break;
    case Hace::AnadeDetrasYDestruyeComp:
        // Adding comes first because lista_de_escena needs the component or the owner still alive.
        // The new receiver is then in a list about to go, and it must not be served.
        anade_a_escena(FALSO);
        destruye_comp_de_escena();
        break;
    case Hace::AnadeDetrasYDestruyeDueno:
        anade_a_escena(FALSO);
        destruye_dueno_de_escena();
        break;
    case Hace::Reenvia:
        if (!escena.reenviado) {
            // Set before dispatching, for the nested dispatch starts with this same receiver and
            // would otherwise nest without end. With a second receiver that destroys the
            // component, the log reads "1 1 2 +1": the outer run still reads its datum and then
            // serves no one else.
            escena.reenviado = true;
            envia_escena(nullptr);
            anota("+" + std::to_string(id_del_dato(dato)));
        }
        break;
    }
}

TEST_F(ReceptoresTest, DispatchScenarios)
{
    // The expected logs follow from positions. With 1 2 3, if receiver 2 takes back the first, 3
    // moves to position 1 while the dispatch goes on to position 2, past the end: "1 2". Putting
    // one in front moves the current position along instead, so nobody is served twice and the
    // newcomer waits.
    struct Caso {
        const char *nombre;
        Donde donde;
        // Nested dispatches each keep a position. With 9 put in front by receiver 2 of the inner
        // one, the inner goes on to 3, logs "+1" on return, and the outer, moved from 0 to 1,
        // continues with 2 and 3: "1 1 2 3 +1 2 3".
        std::vector<Hace> guion;
        const char *registro;
        // What a second dispatch over the same list serves, when the list and
        // the component are still there.
        const char *siguiente = nullptr;
    } casos[] = {
        {"every receiver in order", Donde::Dueno, {Hace::Nada, Hace::Nada, Hace::Nada}, "1 2 3"},
        {"chain stopped by the second", Donde::Dueno, {Hace::Nada, Hace::ParaCadena, Hace::Nada}, "1 2"},
        {"component destroyed by the first", Donde::Componente, {Hace::DestruyeComp, Hace::Nada}, "1"},
        {"component destroyed by the first, list of another owner", Donde::DuenoConComp,
         {Hace::DestruyeComp, Hace::Nada}, "1"},
        {"component destroyed by the last", Donde::Componente, {Hace::Nada, Hace::DestruyeComp}, "1 2"},
        {"component destroyed inside a nested dispatch", Donde::Componente,
         {Hace::Reenvia, Hace::DestruyeComp, Hace::Nada}, "1 1 2 +1"},
        {"owner without component destroyed by a handler", Donde::Dueno,
         {Hace::Nada, Hace::DestruyeDueno, Hace::Nada}, "1 2"},
        {"owner destroyed by the last", Donde::Dueno, {Hace::Nada, Hace::DestruyeDueno}, "1 2"},
        {"owner destroyed inside a nested dispatch", Donde::Dueno,
         {Hace::Reenvia, Hace::DestruyeDueno, Hace::Nada}, "1 1 2 +1"},
        {"removal before the current receiver skips the next one", Donde::Dueno,
         {Hace::Nada, Hace::QuitaPrimero, Hace::Nada}, "1 2"},
        {"a receiver deleting itself keeps its datum until it returns", Donde::Dueno,
         {Hace::BorraseASiMismo, Hace::Nada, Hace::Nada}, "1 +1 3"},
        {"a running receiver deleted in a nested dispatch", Donde::Dueno,
         {Hace::Reenvia, Hace::BorraPrimero, Hace::Nada}, "1 1 2 +1 3"},
        {"receiver appended during the dispatch is served", Donde::Dueno, {Hace::AnadeDetras, Hace::Nada},
         "1 2 9", "1 2 9"},
        {"receiver appended by the last is served", Donde::Dueno, {Hace::Nada, Hace::AnadeDetras}, "1 2 9",
         "1 2 9"},
        {"receiver appended by the last is served, serving a component", Donde::DuenoConComp,
         {Hace::Nada, Hace::AnadeDetras}, "1 2 9", "1 2 9"},
        {"receiver appended by the last of the component's own list is served", Donde::Componente,
         {Hace::Nada, Hace::AnadeDetras}, "1 2 9", "1 2 9"},
        {"receiver appended by the last that then destroys the component is not served", Donde::DuenoConComp,
         {Hace::Nada, Hace::AnadeDetrasYDestruyeComp}, "1 2"},
        {"receiver appended to the component's own list by the last that then destroys it", Donde::Componente,
         {Hace::Nada, Hace::AnadeDetrasYDestruyeComp}, "1 2"},
        {"receiver appended by the last that then destroys the list's owner", Donde::Dueno,
         {Hace::Nada, Hace::AnadeDetrasYDestruyeDueno}, "1 2"},
        {"receiver put in front waits for the next dispatch", Donde::Dueno, {Hace::AnadeDelante, Hace::Nada},
         "1 2", "9 1 2"},
        {"receiver put in front by the last waits for the next dispatch", Donde::DuenoConComp,
         {Hace::Nada, Hace::AnadeDelante}, "1 2", "9 1 2"},
        {"receiver put in front by the middle one", Donde::Componente,
         {Hace::Nada, Hace::AnadeDelante, Hace::Nada}, "1 2 3", "9 1 2 3"},
        {"receiver put in front inside a nested dispatch moves both positions", Donde::Dueno,
         {Hace::Reenvia, Hace::AnadeDelante, Hace::Nada}, "1 1 2 3 +1 2 3", "9 1 2 3"},
    };

    for (const Caso &caso : casos) {
        size_t antes = ubixspy_bloques_vivos();
        g_registro.clear();
        Escena escena;
        escena.donde = caso.donde;
        escena.guion = caso.guion;
        escena.comp = crea_boton("servido");
        // Both the component and the owner are made in every case, whichever holds the list, so
        // the cleanup below is the same for all; the one not used just has no receivers of the
        // scene.
        escena.dueno = new Dueno;
        g_escena = &escena;
        for (size_t i = 0; i < caso.guion.size(); i++) {
            ReceptorAccion_t *rc = rcpaccion_creaConDato(accion_de_guion, dato_con_id(static_cast<int>(i) + 1));
            escena.receptores.push_back(rc);
            // The component's own list is filled through its public function, while the record's
            // list is filled directly.
            if (caso.donde == Donde::Componente)
                comp_anadeReceptorAccion(escena.comp, rc);
            else
                listarcp_anadeReceptor(&escena.dueno->lista, rc, ReceptorAccion_t);
        }
        // Made on the fixture's component, which no script destroys, so the event outlives both
        // the served component and the owner.
        escena.evt = evtaccion_crea(comp_, FALSO);

        UBBOOL atendido = 2;
        envia_escena(&atendido);
        EXPECT_EQ(caso.registro, g_registro) << caso.nombre;
        // CIERTO in every case, since the first receiver has always run. The answer must be
        // written even when the component, the list or its owner went during the dispatch.
        EXPECT_EQ(CIERTO, atendido) << caso.nombre;
        if (caso.siguiente != nullptr) {
            g_registro.clear();
            // Shows where an added receiver ended up: "9 1 2" if put in front, "1 2 9" if
            // appended. The script runs again here, but its addition does not.
            envia_escena(&atendido);
            EXPECT_EQ(caso.siguiente, g_registro) << caso.nombre << ", next dispatch";
        }

        evtaccion_destruye(&escena.evt);
        for (ReceptorAccion_t *rc : escena.quitados)
            rcpaccion_destruye(&rc);
        if (escena.dueno != nullptr) {
            listarcp_destruyeListaReceptores(&escena.dueno->lista, rcpaccion_destruye, ReceptorAccion_t);
            delete escena.dueno;
        }
        comp_destruye(&escena.comp);
        g_escena = nullptr;
        // Each scenario must give back all it took, including receivers deleted or destroyed while
        // they were running, whose release may have had to wait.
        EXPECT_EQ(antes, ubixspy_bloques_vivos()) << caso.nombre;
    }
}

} // namespace
