// The dialog life cycle over the headless dialog table: building hidden,
// opening (the modal loop serving a script of native actions), close
// requests, finishing with acceptance, closing with its events, the monitor,
// the mouse and key block, and the placements restored and saved.
#include "toolkit/vst_test_toolkit.h"
#include "dialogs/dialogo_int.h"

#include <headless/headless_dialogo.h>
#include <vestrol/dialogo.h>
#include <vestrol/evtvent.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpvent.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <companions/ubixspy.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Window events seen, as "<unique id> <kind name>".
std::vector<std::string> g_eventos;

// The name is taken from the component of the event's dialog, not from the dialog's own id, so a
// dialog created as "l" appears as "Dialogo_l". Dialogs share one list, which lets a test check
// the order of events across several of them.
void anota_evento(EventoVentana_t *evt, void *)
{
    g_eventos.push_back(std::string(comp_idUnico(dialogo_getComponente(evtvent_getDialogo(evt)))) + " " +
                        evtvent_nombreTipo(evt));
}

// Adds one receiver per kind. Kinds that were not asked for leave no trace, so an expected list
// speaks just for the kinds passed here. Calling it twice on a dialog adds to the receivers
// already there.
void escucha(Dialogo_t *dialogo, std::initializer_list<ubulong> tipos)
{
    for (ubulong tipo : tipos)
        dialogo_anadeReceptorVentana(dialogo, rcpvent_creaConDato(tipo, anota_evento, nullptr));
}

class DialogoCicloTest : public VstTestToolkit {
protected:
    // The event list lives outside the fixture and would carry entries from one test into the
    // next. This runs once per test, so tests that loop over cases and compare events must clear
    // the list again themselves.
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        g_eventos.clear();
    }

    // These read the component's current coordinates, the ones placement works on, and not the
    // coordenadaXInicial and coordenadaYInicial fields kept in the dialog.
    static ublong x(const Dialogo_t *d) { return d->comp->x; }
    static ublong y(const Dialogo_t *d) { return d->comp->y; }
};

// ---- Opening and the modal loop -------------------------------------------

TEST_F(DialogoCicloTest, AModalDialogRunsItsLoopUntilClosedAndAModelessOneReturnsAtOnce)
{
    Dialogo_t *modeless = dialogo_creaModeless("l", nullptr, "L");
    escucha(modeless, {EVTVENT_ABIERTA, EVTVENT_CERRADA});
    dialogo_abrir(modeless);
    EXPECT_EQ(modeless->abierto, CIERTO);
    EXPECT_EQ(dialogo_esVisible(modeless), CIERTO);
    // The journaled argument "0" belongs to the modeless opening, which has already returned here
    // without any scripted action being queued.
    EXPECT_STREQ(headless_diario_ultima("abrir"), "0");

    Dialogo_t *modal = dialogo_crea("m", nullptr, "M");
    escucha(modal, {EVTVENT_ABIERTA, EVTVENT_CERRADA});
    std::vector<UBBOOL> enBucle;
    // Actions have to be queued before dialogo_abrir, because opening a modal dialog does not
    // return until its loop ends. The lambda captures nothing and reaches the vector through the
    // data pointer.
    headless_dialogo_encola_funcion(
        [](Dialogo_t *d, void *dato) {
            static_cast<std::vector<UBBOOL> *>(dato)->push_back(headless_dialogo_en_bucle(d));
        },
        &enBucle);
    headless_dialogo_encola_aspa();
    dialogo_abrir(modal);
    EXPECT_EQ(enBucle, std::vector<UBBOOL>{CIERTO});
    EXPECT_EQ(modal->abierto, FALSO) << "the close box closed it from inside the loop";
    EXPECT_EQ(headless_dialogo_en_bucle(modal), FALSO);
    EXPECT_EQ(headless_ventana_existe(dialogo_getComponente(modal)), FALSO) << "windows destroyed on close";
    // A count of zero shows that the close box ended the loop, and not a script that ran dry.
    EXPECT_EQ(headless_diario_cuenta("bucleSinAcciones"), 0u);
    // The modeless dialog has an opening event but no closing one, since it is still open at this
    // point and is closed by its destruction below.
    EXPECT_EQ(g_eventos, (std::vector<std::string>{"Dialogo_l EVTVENT_ABIERTA", "Dialogo_m EVTVENT_ABIERTA",
                                                   "Dialogo_m EVTVENT_CERRADA"}));
    dialogo_destruye(&modal);
    dialogo_destruye(&modeless);
}

TEST_F(DialogoCicloTest, ALoopWhoseScriptRunsOutEndsAndSaysSo)
{
    Dialogo_t *modal = dialogo_crea("m", nullptr, "M");
    // With nothing queued the modal loop gives up instead of waiting. dialogo_abrir returns, yet
    // the dialog stays open, so the caller cannot take its return as proof of closing.
    dialogo_abrir(modal);
    EXPECT_EQ(headless_diario_cuenta("bucleSinAcciones"), 1u);
    EXPECT_EQ(modal->abierto, CIERTO);
    dialogo_destruye(&modal);
    EXPECT_EQ(headless_diario_cuenta("cerrar"), 1u) << "destruction closes first";
}

TEST_F(DialogoCicloTest, AnActionMayDestroyTheDialogWhoseLoopRuns)
{
    Dialogo_t *modal = dialogo_crea("m", nullptr, "M");
    // The data is the address of the local pointer, not the dialog, so that dialogo_destruye can
    // set the variable to null. The check on modal after the loop depends on this.
    headless_dialogo_encola_funcion([](Dialogo_t *, void *dato) { dialogo_destruye(static_cast<Dialogo_t **>(dato)); },
                                    &modal);
    headless_dialogo_encola_aspa(); // left for no one
    dialogo_abrir(modal);
    EXPECT_EQ(modal, nullptr);
    // Two actions were queued and the first destroyed the dialog. The close box still waiting
    // proves that the loop did not fetch another action for a dialog that no longer exists.
    EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 1u) << "the loop ended with its dialog";
}

TEST_F(DialogoCicloTest, NestedModalLoopsShareTheScript)
{
    Dialogo_t *externo = dialogo_crea("externo", nullptr, "E");
    Dialogo_t *interno = dialogo_crea("interno", externo, "I");
    escucha(externo, {EVTVENT_CERRADA});
    escucha(interno, {EVTVENT_CERRADA});
    // This action opens the inner dialog from inside the outer loop, so the outer loop is
    // suspended until the inner one finishes. Actions are taken from one queue in order: the first
    // close box ends interno, the second ends externo, which gives the order of the events below.
    headless_dialogo_encola_funcion([](Dialogo_t *, void *dato) { dialogo_abrir(static_cast<Dialogo_t *>(dato)); },
                                    interno);
    headless_dialogo_encola_aspa(); // served by the inner loop
    headless_dialogo_encola_aspa(); // then by the outer one
    dialogo_abrir(externo);
    EXPECT_EQ(g_eventos, (std::vector<std::string>{"Dialogo_interno EVTVENT_CERRADA",
                                                   "Dialogo_externo EVTVENT_CERRADA"}));
    // Destroying the parent is enough here, as interno was created as its child.
    dialogo_destruye(&externo);
}

// A button in the dialog finishing it with acceptance from its action.
void finaliza_al_pulsar(EventoAccion_t *evt, void *)
{
    // The dialog is found from the event, so the receiver needs no data and works for whichever
    // dialog holds the button.
    Dialogo_t *d = dialogo_getDialogoAccion(evt);
    UBBOOL cambios = FALSO;
    EXPECT_EQ(dialogo_finalizar(d, CIERTO, &cambios), CIERTO);
}

TEST_F(DialogoCicloTest, ScriptedButtonsKeysAndEscapeReachTheDialog)
{
    struct Caso {
        const char *nombre;
        std::function<void(Componente_t *boton)> encola;
        // The value of cerrado is compared with d->abierto, so FALSO means that the dialog ended
        // up closed. The value of finalizado is compared with dialogo_se_esta_cerrando, which
        // tells finishing apart from a plain close request: escape closes the dialog but leaves
        // that flag FALSO.
        UBBOOL cerrado, finalizado;
    } casos[] = {
        {"button finishing", [](Componente_t *b) { headless_dialogo_encola_boton(b); }, FALSO, CIERTO},
        {"escape: close request", [](Componente_t *) { headless_dialogo_encola_escape(); }, FALSO, FALSO},
        {"key only", [](Componente_t *b) { headless_dialogo_encola_tecla(b, 3, L'a', 0, 0); }, CIERTO, FALSO},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Dialogo_t *d = dialogo_crea("d", nullptr, "D");
        Panel_t *panel = panel_crea("p");
        // The panel is hung from the dialog before the button is added to it, so the button's
        // action can be traced back to this dialog by dialogo_getDialogoAccion.
        comp_anadeHijo(dialogo_getComponente(d), panel_getComp(panel));
        Componente_t *boton = vsttest::crea_componente(IT_BOTON, "b");
        panel_anade(panel, boton);
        comp_anadeReceptorAccion(boton, rcpaccion_creaConDato(finaliza_al_pulsar, nullptr));
        caso.encola(boton);
        // In the key case nothing closes the dialog: the key is served, the script runs out and
        // the loop ends with the dialog still open. The destruction below then closes it.
        dialogo_abrir(d);
        EXPECT_EQ(d->abierto, caso.cerrado);
        EXPECT_EQ(dialogo_se_esta_cerrando(d), caso.finalizado);
        dialogo_destruye(&d);
    }
}

// Each slot of the headless table reached from the library while the window
// exists, journaled under its name with its arguments.
TEST_F(DialogoCicloTest, EverySlotReachesTheHeadlessTableWithItsArguments)
{
    // A modeless dialog is used so that opening returns at once and leaves a window in existence
    // for the calls in the table.
    Dialogo_t *d = dialogo_creaModeless("d", nullptr, "D");
    dialogo_abrir(d);
    // The lambdas work on the same open dialog and run in table order, so state builds up from one
    // to the next. The two timer entries rely on this, as their timers are read back after the
    // loop. An empty argumentos means that the slot is journaled without arguments.
    struct Caso {
        const char *slot;
        std::function<void()> llama;
        const char *argumentos;
    } casos[] = {
        {"mover", [&] { dialogo_setCoordenadas(d, 12, -4); }, "12, -4"},
        {"minimiza", [&] { dialogo_minimizaDialogo(d); }, "1"},
        {"maximiza", [&] { dialogo_maximizaDialogo(d); }, "1"},
        {"restauraEnCoordenada", [&] { dialogo_restaura_en_coordenada_dada(d, 5, 6, CIERTO); }, "5, 6, 1"},
        {"setSiempreEncima", [&] { dialogo_set_allways_on_top(d, CIERTO); }, "1"},
        {"setTransparencia", [&] { dialogo_set_transparencia(d, 128); }, "128"},
        {"activa", [&] { dialogo_activaDialogoEx(d, FALSO); }, "0"},
        {"flash_window", [&] { dialogo_flash_hasta_tomar_foco(d); }, ""},
        {"setTimer", [&] { dialogo_setTimer(d, 300); }, "300"},
        {"set_timer_dado", [&] { dialogo_reanuda_timer_dado(d, 7, 20); }, "7, 20"},
        {"notificaCambioVisibilidad", [&] { dialogo_notifica_cambio_visibilidad(d); }, ""},
        {"getHandleVentana", [&] { EXPECT_EQ(dialogo_obtenerHandleDeVentana(d), dialogo_getComponente(d)); }, ""},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.slot);
        // Clearing before each call makes the count of one refer to this call alone, without the
        // entries left by opening the dialog or by earlier cases.
        headless_diario_limpia();
        caso.llama();
        EXPECT_EQ(headless_diario_cuenta(caso.slot), 1u);
        const char *argumentos = headless_diario_ultima(caso.slot);
        // A slot that was never journaled gives a null pointer. Turning it into "(none)" keeps it
        // distinct from a slot journaled with empty arguments, which is the expected result for
        // several cases.
        EXPECT_STREQ(argumentos != nullptr ? argumentos : "(none)", caso.argumentos);
        EXPECT_STREQ(headless_diario_ultimo_componente(caso.slot), "Dialogo_d");
    }
    // dialogo_setTimer takes no timer id and its interval is found under id 1, while
    // dialogo_reanuda_timer_dado uses the id it is given.
    EXPECT_EQ(headless_dialogo_timer(d, 1), 300u);
    EXPECT_EQ(headless_dialogo_timer(d, 7), 20u);
    dialogo_destruye(&d);
}

TEST_F(DialogoCicloTest, WithoutAWindowNoSlotIsCalledAndTheHandleIsNone)
{
    Dialogo_t *d = dialogo_creaModeless("d", nullptr, "D");
    // The dialog has been created but neither built nor opened, so it has no window. Clearing the
    // journal here leaves the calls below as the sole source of entries.
    headless_diario_limpia();
    dialogo_setCoordenadas(d, 1, 2);
    dialogo_notifica_cambio_visibilidad(d);
    EXPECT_EQ(dialogo_obtenerHandleDeVentana(d), nullptr);
    EXPECT_EQ(headless_diario_cuenta("mover"), 0u);
    EXPECT_EQ(headless_diario_cuenta("notificaCambioVisibilidad"), 0u);
    dialogo_destruye(&d);
}

// ---- Close requests -------------------------------------------------------

TEST_F(DialogoCicloTest, ACloseRequestClosesAModalOrModelessDialogAndAReceiverTakesCharge)
{
    // The fields abierto and visible describe the dialog immediately after the close request, not
    // after dialogo_abrir returns. With a receiver for EVTVENT_CERRANDO the request is just
    // announced, and closing is left to that receiver.
    struct Caso {
        const char *nombre;
        bool modal, conReceptor;
        UBBOOL abierto, visible;
        std::vector<std::string> eventos;
    } casos[] = {
        {"modal without receivers: closed", true, false, FALSO, FALSO, {"Dialogo_d EVTVENT_CERRADA"}},
        {"modeless without receivers: closed", false, false, FALSO, FALSO, {"Dialogo_d EVTVENT_CERRADA"}},
        {"modal with a receiver: untouched", true, true, CIERTO, CIERTO, {"Dialogo_d EVTVENT_CERRANDO"}},
        {"modeless with a receiver: untouched", false, true, CIERTO, CIERTO, {"Dialogo_d EVTVENT_CERRANDO"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Needed for each case: destroying a dialog that was left open can add a closing event
        // after the previous comparison.
        g_eventos.clear();
        Dialogo_t *d = caso.modal ? dialogo_crea("d", nullptr, "D") : dialogo_creaModeless("d", nullptr, "D");
        if (caso.conReceptor)
            escucha(d, {EVTVENT_CERRANDO});
        escucha(d, {EVTVENT_CERRADA});
        UBBOOL abierto = FALSO, visible = FALSO;
        // The state is copied out inside the check, because for a modal dialog it has to be
        // observed while the loop is still running.
        auto comprueba = [&](Dialogo_t *dd) {
            dialogo_procesaCierre(dd);
            abierto = dd->abierto;
            visible = dialogo_esVisible(dd);
        };
        // A modal dialog can be reached only from its script while it is open, so the check is
        // queued. The wrapper lambda captures nothing, and decltype names the type of comprueba so
        // that the data pointer can be cast back and called. A modeless dialog is checked directly
        // after opening.
        if (caso.modal) {
            using Comprueba = decltype(comprueba);
            headless_dialogo_encola_funcion([](Dialogo_t *dd, void *dato) { (*static_cast<Comprueba *>(dato))(dd); },
                                            &comprueba);
            dialogo_abrir(d);
        } else {
            dialogo_abrir(d);
            comprueba(d);
        }
        EXPECT_EQ(abierto, caso.abierto);
        EXPECT_EQ(visible, caso.visible);
        EXPECT_EQ(g_eventos, caso.eventos);
        dialogo_destruye(&d);
    }
}

// A parent that may not close over open modeless children closes once the
// child was closed by a close request.
TEST_F(DialogoCicloTest, AModelessChildClosedByACloseRequestNoLongerHoldsItsParent)
{
    // The two results start with the opposite of the expected values, so the test fails if the
    // scripted action never runs.
    struct Guion {
        Dialogo_t *hijo;
        UBBOOL conHijoAbierto = CIERTO, trasCerrarlo = FALSO;
    };
    Dialogo_t *padre = dialogo_crea("padre", nullptr, "P");
    dialogo_set_no_cerrar_con_hijos_modeless(padre);
    Guion guion{dialogo_creaModeless("hijo", padre, "H")};
    // The whole sequence happens inside the parent's loop. The first attempt to finish is refused
    // because hijo is open. The close request then closes hijo, and the second attempt succeeds,
    // which also ends the loop without a close box in the script.
    headless_dialogo_encola_funcion(
        [](Dialogo_t *p, void *dato) {
            Guion *g = static_cast<Guion *>(dato);
            dialogo_abrir(g->hijo);
            g->conHijoAbierto = dialogo_finalizar(p, FALSO, nullptr);
            dialogo_procesaCierre(g->hijo);
            g->trasCerrarlo = dialogo_finalizar(p, FALSO, nullptr);
        },
        &guion);
    dialogo_abrir(padre);
    EXPECT_EQ(guion.conHijoAbierto, FALSO);
    EXPECT_EQ(guion.trasCerrarlo, CIERTO);
    EXPECT_EQ(padre->abierto, FALSO);
    dialogo_destruye(&guion.hijo);
    dialogo_destruye(&padre);
}

// Leaves its own mark before stopping the chain, so the test can tell a stopped chain from one in
// which no receiver ran.
void detiene_cadena(EventoVentana_t *evt, void *)
{
    g_eventos.push_back("detiene");
    evtvent_noContinuarEncadenamiento(evt);
}

TEST_F(DialogoCicloTest, AClosingReceiverMayStopTheChain)
{
    Dialogo_t *d = dialogo_creaModeless("d", nullptr, "D");
    // The order of registration matters: this receiver must come before the one added by escucha
    // for the same kind. The second would add "Dialogo_d EVTVENT_CERRANDO", and its absence from
    // the list proves that it was not called.
    dialogo_anadeReceptorVentana(d, rcpvent_creaConDato(EVTVENT_CERRANDO, detiene_cadena, nullptr));
    escucha(d, {EVTVENT_CERRANDO});
    dialogo_abrir(d);
    dialogo_procesaCierre(d);
    EXPECT_EQ(g_eventos, std::vector<std::string>{"detiene"});
    // Stopping the chain does not bring back the default closing. A receiver still took charge, so
    // the dialog stays visible.
    EXPECT_EQ(dialogo_esVisible(d), CIERTO);
    dialogo_destruye(&d);
}

// ---- Finishing --------------------------------------------------------------

struct Dato {
    // The value valor plays the edited content and destino the host variable. They start equal, so
    // a test that wants a change must set valor.
    ubulong valor = 0;
    ubulong destino = 0;
    bool permite = true;
};

// Copies the value and reports whether that changed anything, which is where the changes flag of
// dialogo_finalizar comes from in these tests. With valor 7 and destino 0 it writes 7 and returns
// CIERTO; a second call finds them equal and returns FALSO.
UBBOOL gestiona(void *datos, Componente_t *, UBBOOL)
{
    Dato *dato = static_cast<Dato *>(datos);
    if (dato->destino == dato->valor)
        return FALSO;
    dato->destino = dato->valor;
    return CIERTO;
}

// The argument is a parameter block, not a Dato. Position 0 holds a pointer to the Dato, so the
// pointer is read out first, with the same size that was used when the block was built.
UBBOOL permite(void *datos)
{
    Dato *dato = nullptr;
    ubixspy_parametro_lee(datos, 0, &dato, sizeof dato);
    return dato->permite ? CIERTO : FALSO;
}

TEST_F(DialogoCicloTest, FinishingValidatesAcceptsIntoTheHostVariableAndCloses)
{
    // The result and the changes are separate answers. Cancelling succeeds, with CIERTO, but
    // reports no changes and leaves destino at 0 although valor is 7. A refusal returns FALSO and
    // keeps the dialog open.
    struct Caso {
        const char *nombre;
        bool permite;
        UBBOOL aceptar;
        UBBOOL resultado, cambios;
        ubulong destino;
        UBBOOL abierto;
    } casos[] = {
        {"accepted", true, CIERTO, CIERTO, CIERTO, 7, FALSO},
        {"cancelled: nothing written", true, FALSO, CIERTO, FALSO, 0, FALSO},
        {"refused: nothing written, left open", false, CIERTO, FALSO, FALSO, 0, CIERTO},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Declared before the dialog and in the same scope, because the panel keeps using its
        // address through gestiona and permite until the dialog is destroyed.
        Dato dato;
        dato.valor = 7;
        dato.permite = caso.permite;
        Dialogo_t *d = dialogo_creaModeless("d", nullptr, "D");
        Panel_t *panel = panel_crea("p");
        comp_anadeHijo(dialogo_getComponente(d), panel_getComp(panel));
        comp_nousar_setGestionDato(panel_getComp(panel), gestiona, &dato);
        // The parameter block takes a size and the address of the value. The value here is itself
        // a pointer, so it needs a variable whose address can be given.
        Dato *puntero = &dato;
        comp_setFuncionSePuedeFinalizar(panel_getComp(panel), permite, ubixspy_parametro(1, sizeof puntero, &puntero));
        dialogo_abrir(d);
        // Starts at 2, which matches neither expected value, so the test also fails if
        // dialogo_finalizar leaves the variable untouched, as it might on the cancelled or refused
        // paths.
        UBBOOL cambios = 2;
        EXPECT_EQ(dialogo_finalizar(d, caso.aceptar, &cambios), caso.resultado);
        EXPECT_EQ(cambios, caso.cambios);
        EXPECT_EQ(dato.destino, caso.destino);
        EXPECT_EQ(d->abierto, caso.abierto);
        EXPECT_EQ(dialogo_se_esta_cerrando(d), caso.resultado);
        dialogo_destruye(&d);
    }
}

// Save-as-default: the values become the new defaults only when something
// changed, the box is marked and they differ from the stored defaults.
int g_guardados = 0;
// The answer that compara_defecto will give: true stands for values that already match the stored
// defaults, so that there is nothing to keep.
bool g_igualADefecto = false;

// Does nothing, because these tests never restore defaults; it fills the first of the three
// functions that are registered together.
void restaura_defecto(Componente_t *) {}
void guarda_defecto(Componente_t *)
{
    g_guardados++;
}
UBBOOL compara_defecto(Componente_t *)
{
    return g_igualADefecto ? CIERTO : FALSO;
}

TEST_F(DialogoCicloTest, FinishingKeepsTheDefaultsOnlyWhenTheBoxAsksAndSomethingChanged)
{
    // Three conditions must hold together for one save: the value changed, the box is marked and
    // the values differ from the defaults. Each of the other rows breaks exactly one of them and
    // expects no save.
    struct Caso {
        const char *nombre;
        bool cambia, marcado, igualADefecto;
        int guardados;
    } casos[] = {
        {"changed, marked, differing: kept", true, true, false, 1},
        {"nothing changed: not kept even when marked", false, true, false, 0},
        {"box not marked", true, false, false, 0},
        {"already the defaults", true, true, true, 0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        g_guardados = 0;
        g_igualADefecto = caso.igualADefecto;
        Dato dato;
        // Since destino starts at 0, a valor of 5 makes gestiona report a change, while 0 makes it
        // report none.
        dato.valor = caso.cambia ? 5 : 0;
        Dialogo_t *d = dialogo_creaModeless("d", nullptr, "D");
        Panel_t *panel = panel_crea("p");
        comp_anadeHijo(dialogo_getComponente(d), panel_getComp(panel));
        Componente_t *campo = vsttest::crea_componente(IT_AREADIB, "campo");
        panel_anade(panel, campo);
        comp_nousar_setGestionDato(campo, gestiona, &dato);
        comp_nousar_setFuncionesDialogoOpciones(campo, restaura_defecto, guarda_defecto, compara_defecto);
        Componente_t *check = vsttest::crea_componente(IT_CHECK, "check");
        panel_anade(panel, check);
        comp_setInterruptor(check, CIERTO);
        comp_setMarcado(check, caso.marcado ? CIERTO : FALSO);
        dialogo_abrir(d);
        UBBOOL cambios = FALSO;
        EXPECT_EQ(dialogo_finalizarConCheckGrabarOpcionesDefecto(d, CIERTO, &cambios, check), CIERTO);
        // The changes flag follows the value alone: it is CIERTO for an unmarked box too, even
        // though no defaults are saved.
        EXPECT_EQ(cambios, caso.cambia ? CIERTO : FALSO);
        EXPECT_EQ(g_guardados, caso.guardados);
        dialogo_destruye(&d);
    }
    // The check box is a precondition and not an option: passing null raises an internal error
    // instead of finishing without saving. A null changes pointer is given as well, but the error
    // names the box.
    Dialogo_t *d = dialogo_creaModeless("d", nullptr, "D");
    EXPECT_ERROR_INTERNO(dialogo_finalizarConCheckGrabarOpcionesDefecto(d, CIERTO, nullptr, nullptr),
                         "(checkGrabarOpcionesDefecto) != NULL");
    dialogo_destruye(&d);
}

TEST_F(DialogoCicloTest, AParentKeptOpenWhileAModelessChildIsOpenFinishesAfterItCloses)
{
    Dialogo_t *padre = dialogo_creaModeless("padre", nullptr, "P");
    Dialogo_t *hijo = dialogo_creaModeless("hijo", padre, "H");
    dialogo_set_no_cerrar_con_hijos_modeless(padre);
    dialogo_abrir(padre);
    dialogo_abrir(hijo);
    EXPECT_EQ(padre->dialogosHijosNoModales, 1u);
    // The refusal has no side effects: it neither closes the child nor leaves the parent half
    // finished, as the next two checks show.
    EXPECT_EQ(dialogo_finalizar(padre, CIERTO, nullptr), FALSO);
    EXPECT_EQ(padre->abierto, CIERTO);
    EXPECT_EQ(hijo->abierto, CIERTO);
    EXPECT_EQ(dialogo_finalizar(hijo, FALSO, nullptr), CIERTO);
    // Closing the child lowers the parent's count of open modeless children, and this is what lets
    // the second attempt on the parent succeed.
    EXPECT_EQ(padre->dialogosHijosNoModales, 0u);
    EXPECT_EQ(dialogo_finalizar(padre, CIERTO, nullptr), CIERTO);
    EXPECT_EQ(padre->abierto, FALSO);
    dialogo_destruye(&padre);
}

TEST_F(DialogoCicloTest, ClosingAParentClosesItsChildrenFirst)
{
    Dialogo_t *padre = dialogo_creaModeless("padre", nullptr, "P");
    Dialogo_t *a = dialogo_creaModeless("a", padre, "A");
    Dialogo_t *b = dialogo_creaModeless("b", padre, "B");
    // The grandchild hangs from a, which makes the tree two levels deep and shows that closing
    // goes down through it.
    Dialogo_t *nieto = dialogo_creaModeless("nieto", a, "N");
    for (Dialogo_t *d : {padre, a, b, nieto}) {
        escucha(d, {EVTVENT_CERRADA});
        dialogo_abrir(d);
    }
    // The count covers direct children that are open: a and b make 2 for padre, while nieto is
    // counted in a.
    EXPECT_EQ(padre->dialogosHijosNoModales, 2u);
    // Without dialogo_set_no_cerrar_con_hijos_modeless the open children do not block the parent;
    // they are closed along with it. Each branch closes from the bottom up, so nieto goes before
    // a, then b, and padre comes last.
    EXPECT_EQ(dialogo_finalizar(padre, CIERTO, nullptr), CIERTO);
    EXPECT_EQ(g_eventos, (std::vector<std::string>{"Dialogo_nieto EVTVENT_CERRADA", "Dialogo_a EVTVENT_CERRADA",
                                                   "Dialogo_b EVTVENT_CERRADA", "Dialogo_padre EVTVENT_CERRADA"}));
    EXPECT_EQ(padre->dialogosHijosNoModales, 0u);
    EXPECT_EQ(a->dialogosHijosNoModales, 0u);
    dialogo_destruye(&padre);
}

TEST_F(DialogoCicloTest, ADialogOpensAgainAfterItWasClosed)
{
    Dialogo_t *d = dialogo_creaModeless("d", nullptr, "D");
    dialogo_abrir(d);
    // Closing destroys the window but not the Dialogo_t, which remains valid and can build a new
    // window when it is opened again.
    dialogo_finalizar(d, FALSO, nullptr);
    EXPECT_EQ(headless_ventana_existe(dialogo_getComponente(d)), FALSO);
    dialogo_abrir(d);
    EXPECT_EQ(headless_ventana_existe(dialogo_getComponente(d)), CIERTO);
    EXPECT_EQ(d->abierto, CIERTO);
    dialogo_destruye(&d);
}

// ---- Monitor and blocks ---------------------------------------------------

std::vector<std::pair<Dialogo_t *, UBBOOL>> g_monitor;

void monitor(Dialogo_t *dialogo, UBBOOL abriendo)
{
    g_monitor.push_back({dialogo, abriendo});
}

TEST_F(DialogoCicloTest, TheMonitorLearnsEachModalDialogThatOpens)
{
    g_monitor.clear();
    // The monitor is set for the library as a whole, not for one dialog. It has to be removed at
    // the end of the test, or dialogs in later tests would go on adding to g_monitor.
    dialogo_set_funcion_monitor(monitor);
    Dialogo_t *modeless = dialogo_creaModeless("l", nullptr, "L");
    Dialogo_t *modal = dialogo_crea("m", nullptr, "M");
    dialogo_abrir(modeless);
    headless_dialogo_encola_aspa();
    dialogo_abrir(modal);
    // One entry is expected although the modal dialog has both opened and closed by now, so
    // neither its closing nor the modeless dialog was reported.
    EXPECT_EQ(g_monitor, (std::vector<std::pair<Dialogo_t *, UBBOOL>>{{modal, CIERTO}}));
    dialogo_destruye(&modal);
    dialogo_destruye(&modeless);
    dialogo_set_funcion_monitor(nullptr);
}

TEST_F(DialogoCicloTest, TheMouseAndKeyBlockCountsItsRequests)
{
    EXPECT_EQ(dialogo_estan_bloqueados_eventos_raton_y_tecla(), FALSO);
    // Requests nest: after two blocks and one release the count is 1 and events stay blocked, and
    // the second release brings it back to 0. One more release would take it below zero and raises
    // the internal error checked at the end.
    dialogo_bloquea_eventos_raton_y_tecla(CIERTO);
    dialogo_bloquea_eventos_raton_y_tecla(CIERTO);
    dialogo_bloquea_eventos_raton_y_tecla(FALSO);
    EXPECT_EQ(dialogo_estan_bloqueados_eventos_raton_y_tecla(), CIERTO);
    dialogo_bloquea_eventos_raton_y_tecla(FALSO);
    EXPECT_EQ(dialogo_estan_bloqueados_eventos_raton_y_tecla(), FALSO);
    EXPECT_ERROR_INTERNO(dialogo_bloquea_eventos_raton_y_tecla(FALSO), "s_bloquea_eventos_raton_y_tecla > 0");
}

// ---- Timers set before the window -----------------------------------------

TEST_F(DialogoCicloTest, TimersSetBeforeTheWindowStartWhenItIsBuilt)
{
    Dialogo_t *d = dialogo_creaModeless("d", nullptr, "D");
    dialogo_setTimer(d, 250);
    // The new id must differ from 1, the one used by dialogo_setTimer. Otherwise the two
    // intervals, 250 and 40, could not both be found after the build.
    ubulong id = dialogo_id_nuevo_timer(d);
    dialogo_reanuda_timer_dado(d, id, 40);
    EXPECT_EQ(headless_diario_cuenta("setTimer"), 0u) << "no window: the record keeps them";
    // Building hidden is enough to start the recorded timers; opening is not needed. They are
    // journaled as "arrancaTimer" and not as "setTimer", hence the two different names in the
    // checks.
    dialogo_construir_oculto_sin_redisponer(d);
    EXPECT_EQ(headless_diario_cuenta("arrancaTimer"), 2u);
    EXPECT_EQ(headless_dialogo_timer(d, 1), 250u);
    EXPECT_EQ(headless_dialogo_timer(d, id), 40u);
    dialogo_destruye(&d);
}

// ---- Geometry -------------------------------------------------------------

TEST_F(DialogoCicloTest, AdjustingToTheDesktopLeavesRoomForScrollBars)
{
    ubulong anchoEsc, altoEsc, anchoScroll, altoScroll;
    toolkit_get_coordenadas_escritorio(nullptr, nullptr, &anchoEsc, &altoEsc);
    toolkit_tamanyoScroll(&anchoScroll, &altoScroll);
    // The usable area is the desktop less 12 pixels in each direction. On a desktop of 1920 by
    // 1040 that gives 1908 by 1028.
    const ubulong w = anchoEsc - 12, h = altoEsc - 12;
    // A size cut in one direction needs a scroll bar, which takes room in the other. The addition
    // can itself go past the limit: a height of h - altoScroll / 2 fits alone, but with the bar it
    // reaches about h + altoScroll / 2 and is cut to h. The last row guards against unsigned wrap,
    // as adding a bar to UB_ULONG_MAX would give a small number that seems to fit.
    struct Caso {
        const char *nombre;
        ubulong ancho, alto, anchoEsperado, altoEsperado;
    } casos[] = {
        {"fits", 300, 200, 300, 200},
        {"too wide: taller by a scroll bar", w + 100, 200, w, 200 + altoScroll},
        {"too high: wider by a scroll bar", 300, h + 1, 300 + anchoScroll, h},
        {"both: clamped", w + 1, h + 1, w, h},
        {"the extra height overflows", w + 1, h - altoScroll / 2, w, h},
        {"huge values saturate", UB_ULONG_MAX, UB_ULONG_MAX, w, h},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // dialogo_ajusta_a_escritorio changes its arguments in place, so it works on copies and
        // the case keeps its input.
        ubulong ancho = caso.ancho, alto = caso.alto;
        dialogo_ajusta_a_escritorio(&ancho, &alto);
        EXPECT_EQ(ancho, caso.anchoEsperado);
        EXPECT_EQ(alto, caso.altoEsperado);
    }
}

TEST_F(DialogoCicloTest, AWindowIsKeptOnTheVirtualScreen)
{
    ubulong vw, vh;
    toolkit_tamanyoAreaTrabajo(&vw, &vh);
    ublong x0, y0;
    ubulong anchoEsc, altoEsc;
    toolkit_get_coordenadas_escritorio(&x0, &y0, &anchoEsc, &altoEsc);
    // Places the parent 500 pixels beyond the height of the virtual screen, so that centring on it
    // would put the child out of sight and the vertical limit has to act.
    const ublong bajo = (ublong)vh + 500;
    // Centring gives x = 1000 - 400 / 2 = 800, and std::min covers screens too narrow for that. A
    // window with a title bar may hang below the bottom as long as 45 pixels remain, and keeps 5
    // pixels free on the right. Without a bar its full 300 pixels of height must fit. In the last
    // row both coordinates fall short and are raised to the corner.
    struct Caso {
        const char *nombre;
        bool conBarraTitulo;
        ublong padreX, padreY;
        ublong xEsperado, yEsperado;
    } casos[] = {
        // Centred on a parent at (padreX, padreY) of size 0 x 0; the child's initial size is 400 x 300.
        {"title bar: its top stays 45 pixels above the bottom", true, 1000, bajo,
         std::min<ublong>(1000 - 200, x0 + (ublong)vw - 400 - 5), y0 + (ublong)vh - 45},
        {"no title bar: the whole window stays on", false, 1000, bajo, std::min<ublong>(800, x0 + (ublong)vw - 400),
         y0 + (ublong)vh - 300},
        {"left and above: at x0, y0", true, -3000, -3000, x0, y0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Dialogo_t *padre = dialogo_creaEx("padre", nullptr, "P", caso.padreX, caso.padreY, CIERTO);
        Dialogo_t *d = dialogo_crea_u("d", padre, L"D", FALSO);
        if (!caso.conBarraTitulo)
            dialogo_setBarraTitulo(d, FALSO);
        dialogo_setDimensionesIniciales(d, 400, 300);
        // The position is settled when the window is built, so the test can read it without
        // opening the dialog. The title bar and the initial size must therefore be set before this
        // call.
        dialogo_construir_oculto_sin_redisponer(d);
        EXPECT_EQ(x(d), caso.xEsperado);
        EXPECT_EQ(y(d), caso.yEsperado);
        dialogo_destruye(&padre);
    }
}

// The rule for windows without a title bar would ask for the bottom edge to fit: with a height of
// vh + 300 that means y0 - 300, above the screen. The top left corner takes precedence, so the
// start of the content stays reachable.
TEST_F(DialogoCicloTest, AnOversizeWindowWithoutTitleBarStartsAtTheDesktopCorner)
{
    ubulong vw, vh;
    toolkit_tamanyoAreaTrabajo(&vw, &vh);
    ublong x0, y0;
    toolkit_get_coordenadas_escritorio(&x0, &y0, nullptr, nullptr);
    Dialogo_t *d = dialogo_crea_u("d", nullptr, L"D", FALSO);
    dialogo_setBarraTitulo(d, FALSO);
    dialogo_setDimensionesIniciales(d, (ublong)vw + 300, (ublong)vh + 300);
    dialogo_construir_oculto_sin_redisponer(d);
    EXPECT_EQ(x(d), x0);
    EXPECT_EQ(y(d), y0);
    dialogo_destruye(&d);
}

// ---- Placements -----------------------------------------------------------

struct Guardada {
    // The fields follow the order of the arguments of toolkit_cfgvent_guarda. When relativa is
    // CIERTO, x and y are offsets from the parent's position and not screen coordinates.
    ublong x, y;
    UBBOOL relativa;
    ubulong ancho, alto;
    UBBOOL maximizada;
};

TEST_F(DialogoCicloTest, SavedPlacementsAreRestoredAsTheRulesSay)
{
    // The value found in an initial coordinate or size that nothing has set. Expecting N in a row
    // means that the stored record did not touch that field.
    const ublong N = UB_LONG_MAX;
    // For a relative record, offset 100, 50 on a parent at 300, 200 gives 400, 250. A maximised
    // record of 1000 by 700 at 10, 20 becomes 800 by 560 at 110, 90, which leaves a sensible
    // window to go back to, and estado is 1. The value of recuperada can be CIERTO even when part
    // of the record was unusable, as with a relative position and no parent: the size is taken and
    // the position stays N.
    struct Caso {
        const char *nombre;
        std::function<Dialogo_t *(Dialogo_t *padre)> crea;
        Guardada guardada;
        UBBOOL recuperada;
        ublong x, y, ancho, alto;
        ubulong estado;
    } casos[] = {
        {"resizable modeless relative to its parent",
         [](Dialogo_t *p) { return dialogo_creaModeless("d", p, "D"); }, {100, 50, CIERTO, 300, 200, FALSO}, CIERTO,
         300 + 100, 200 + 50, 300, 200, 0},
        {"maximised: four fifths, shifted by a tenth",
         [](Dialogo_t *p) { return dialogo_crea("d", p, "D"); }, {10, 20, FALSO, 1000, 700, CIERTO}, CIERTO,
         10 + 100, 20 + 70, 800, 560, 1},
        {"fixed modal without keep-placement: not read",
         [](Dialogo_t *p) { return dialogo_crea_u("d", p, L"D", FALSO); }, {10, 20, FALSO, 1000, 700, FALSO}, FALSO,
         N, N, N, N, 0},
        {"fixed modal with keep-placement: position only, maximised flag ignored",
         [](Dialogo_t *p) { return dialogo_crea_u_ex("d", p, L"D", FALSO, CIERTO); },
         {10, 20, FALSO, 1000, 700, CIERTO}, CIERTO, 10, 20, N, N, 0},
        {"relative without a parent: position left as it was",
         [](Dialogo_t *) { return dialogo_creaModeless("d", nullptr, "D"); }, {100, 50, CIERTO, 300, 200, FALSO},
         CIERTO, N, N, 300, 200, 0},
        {"a size larger than the desktop is clamped",
         [](Dialogo_t *p) { return dialogo_crea("d", p, "D"); }, {0, 0, FALSO, 5000, 6000, FALSO}, CIERTO, 0, 0,
         1920, 1040, 0},
        {"an empty size is a damaged record",
         [](Dialogo_t *p) { return dialogo_crea("d", p, "D"); }, {5, 5, FALSO, 0, 200, FALSO}, FALSO, N, N, N, N, 0},
        {"a maximised record near the limits stays in signed range",
         [](Dialogo_t *p) { return dialogo_crea("d", p, "D"); }, {-1000, -1000, FALSO, 1000, 1000, CIERTO}, CIERTO,
         -1000 + 100, -1000 + 100, 800, 800, 1},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const Guardada &g = caso.guardada;
        // Must come before the dialog is created, because creation is the moment when the record
        // is read. Every case writes under the same name, so it replaces the record of the case
        // before.
        toolkit_cfgvent_guarda("Dialogo_d", g.x, g.y, g.relativa, g.ancho, g.alto, g.maximizada, FALSO);
        Dialogo_t *padre = dialogo_creaEx("padre", nullptr, "P", 300, 200, FALSO);
        Dialogo_t *d = caso.crea(padre);
        EXPECT_EQ(dialogo_se_recupero_posicion_y_dimensiones_iniciales_dialogo_al_crear_dialogo(d), caso.recuperada);
        EXPECT_EQ(d->coordenadaXInicial, caso.x);
        EXPECT_EQ(d->coordenadaYInicial, caso.y);
        EXPECT_EQ(d->anchoInicial, caso.ancho);
        EXPECT_EQ(d->altoInicial, caso.alto);
        EXPECT_EQ(d->estadoVentana, caso.estado);
        // A dialog with a parent is left to the parent's destruction below. One without a parent
        // belongs to nobody else and has to be destroyed here.
        if (d->dialogoPadre == nullptr)
            dialogo_destruye(&d);
        dialogo_destruye(&padre);
    }
}

TEST_F(DialogoCicloTest, ClosingSavesThePlacementOfDialogsThatKeepIt)
{
    // The value of relativa matters just in the rows that save, since the other rows have no
    // record to compare.
    struct Caso {
        const char *nombre;
        std::function<Dialogo_t *(Dialogo_t *padre)> crea;
        bool guarda;
        UBBOOL relativa;
    } casos[] = {
        {"modeless child: relative to its parent", [](Dialogo_t *p) { return dialogo_creaModeless("d", p, "D"); },
         true, CIERTO},
        {"resizable modal without parent: absolute", [](Dialogo_t *) { return dialogo_crea("d", nullptr, "D"); },
         true, FALSO},
        {"fixed modal: nothing written", [](Dialogo_t *p) { return dialogo_crea_u("d", p, L"D", FALSO); }, false,
         FALSO},
        {"tooltip: never saved", [](Dialogo_t *p) { return dialogo_creaParaTooltip("d", p, "D", 5, 5); }, false,
         FALSO},
    };
    int n = 0;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each case gets its own name, d0, d1 and so on. With a shared one, a record saved by an
        // earlier case could be found by a case that expects none.
        std::string id = "d" + std::to_string(n++);
        Dialogo_t *padre = dialogo_creaEx("padre", nullptr, "P", 300, 200, FALSO);
        Dialogo_t *d = caso.crea(padre);
        dialogo_cambia_id_dialogo(d, id.c_str());
        // Built before opening so that there is a component to move. The position set next is kept
        // by dialogo_abrir, as the saved coordinates show.
        dialogo_construir_oculto_sin_redisponer(d);
        comp_setPosicion(dialogo_getComponente(d), 420, 330);
        // Without a queued close box the modal loop would end with the dialog still open. With it,
        // the modal dialogs are already closed when dialogo_abrir returns.
        if (dialogo_esModal(d))
            headless_dialogo_encola_aspa();
        dialogo_abrir(d);
        ubulong ancho = d->comp->ancho, alto = d->comp->alto;
        // This request closes the modeless child, which has no receiver to stop it. For the modal
        // dialogs this call and the next meet a dialog that is already closed, and they must not
        // spoil the record.
        dialogo_procesaCierre(d);
        dialogo_finalizar(d, FALSO, nullptr);
        ublong gx = 0, gy = 0;
        // The value 2 is none of the expected ones, so a flag that the read leaves unwritten is
        // noticed.
        UBBOOL relativa = 2, maximizada = 2, menu = 2;
        ubulong gancho = 0, galto = 0;
        UBBOOL hay = toolkit_cfgvent_lee(("Dialogo_" + id).c_str(), &gx, &gy, &relativa, &gancho, &galto,
                                         &maximizada, &menu);
        EXPECT_EQ(hay, caso.guarda ? CIERTO : FALSO);
        if (caso.guarda) {
            EXPECT_EQ(relativa, caso.relativa);
            // With the window at 420, 330 and the parent at 300, 200, a relative record holds 120,
            // 130. An absolute one holds the screen position unchanged.
            EXPECT_EQ(gx, caso.relativa == CIERTO ? 120 : 420);
            EXPECT_EQ(gy, caso.relativa == CIERTO ? 130 : 330);
            EXPECT_EQ(gancho, ancho);
            EXPECT_EQ(galto, alto);
            EXPECT_EQ(maximizada, FALSO);
            EXPECT_EQ(menu, FALSO);
        }
        if (d->dialogoPadre == nullptr)
            dialogo_destruye(&d);
        dialogo_destruye(&padre);
    }
}

// The window store keeps sizes below 10,000 pixels: a dialog whose content
// is taller than that (and than the desktop) is saved at the desktop's height.
TEST_F(DialogoCicloTest, ADialogLargerThanTheDesktopIsSavedAtTheDesktopSize)
{
    ubulong anchoEsc, altoEsc;
    toolkit_get_coordenadas_escritorio(nullptr, nullptr, &anchoEsc, &altoEsc);
    Dialogo_t *d = dialogo_creaModeless("alto", nullptr, "D");
    Panel_t *panel = panel_crea("p");
    comp_anadeHijo(dialogo_getComponente(d), panel_getComp(panel));
    Componente_t *hoja = vsttest::crea_componente(IT_BOTON, "h");
    // The minimum height of the content overrides the initial height of 200 set below, which is
    // how the dialog grows past the desktop.
    comp_setDimMinimaExigida(hoja, 300, 12000);
    panel_anade(panel, hoja);
    dialogo_setDimensionesIniciales(d, 300, 200);
    dialogo_abrir(d);
    // An assertion that stops the test, because with a smaller window the saved height would say
    // nothing about the limit.
    ASSERT_GE(d->comp->alto, 12000u) << "raised to the content's minimum";
    dialogo_finalizar(d, FALSO, nullptr);
    ublong gx, gy;
    UBBOOL relativa, maximizada, menu;
    ubulong gancho = 0, galto = 0;
    // Also stops the test on failure, as the sizes compared below mean nothing unless a record was
    // read.
    ASSERT_EQ(toolkit_cfgvent_lee("Dialogo_alto", &gx, &gy, &relativa, &gancho, &galto, &maximizada, &menu), CIERTO);
    EXPECT_EQ(galto, altoEsc);
    EXPECT_LE(gancho, anchoEsc);
    dialogo_destruye(&d);
}

TEST_F(DialogoCicloTest, TheFinalPositionReachesTheCallersVariables)
{
    Dialogo_t *d = dialogo_creaModeless("d", nullptr, "D");
    ublong fx = 0, fy = 0;
    // The dialog keeps these addresses and writes through them when it finishes, so both variables
    // must live at least until then.
    dialogo_setCoordenadasIniciales_ObteniendolasAlFinalizar(d, &fx, &fy);
    dialogo_abrir(d);
    // Moves the window after it has opened, so 77 and 88 can come only from its position at the
    // finish and not from the initial coordinates.
    comp_setPosicion(dialogo_getComponente(d), 77, 88);
    dialogo_finalizar(d, FALSO, nullptr);
    EXPECT_EQ(fx, 77);
    EXPECT_EQ(fy, 88);
    dialogo_destruye(&d);
}

} // namespace
