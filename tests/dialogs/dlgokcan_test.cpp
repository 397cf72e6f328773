// OK/Cancel dialogs over the headless modal loop: the close roads and their
// result flags, refused finishes, the button row, the scrolling wrapper, the
// wait cursor on every road, the save-as-default box and the self-destroying
// modeless dialogs.
#include "toolkit/vst_test_toolkit.h"
#include "dialogs/dialogo_int.h"
#include "dialogs/dlgokcan_int.h"

#include <headless/headless.h>
#include <headless/headless_dialogo.h>
#include <vestrol/check.h>
#include <vestrol/columna.h>
#include <vestrol/dialogo.h>
#include <vestrol/dispcaja.h>
#include <vestrol/dispcapa.h>
#include <vestrol/dlg3bot.h>
#include <vestrol/dlgasist.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/evtitsel.h>
#include <vestrol/imagen.h>
#include <vestrol/lista.h>
#include <vestrol/panel.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>

#include <companions/ubassert.h>
#include <companions/ubenv.h>
#include <companions/ubixspy.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using vsttest::busca;

// The host's content: one check box bound to the host's variable, and a
// validator that refuses while *invalido is set.
struct Contenido {
    // Handed to a dialog builder and then left alone: the tests destroy the dialog, not this
    // panel.
    Panel_t *panel;
    // A borrowed pointer, used while the dialog is alive as the data of queued actions and of
    // direct marking.
    Componente_t *check;
};

// Answers whether the component may be finalised, so the flag is inverted: a flag of CIERTO gives
// FALSO and the finish is refused.
UBBOOL valida(void *dato)
{
    // dato is a cell that holds the flag's address. Reading through both levels at call time lets
    // a test clear the flag between two close roads and have the second one succeed.
    return *static_cast<UBBOOL **>(dato)[0] == CIERTO ? FALSO : CIERTO;
}

// Both pointers refer to variables of the caller, which have to outlive the dialog. With invalido
// left null no validator is installed and the content does not refuse a finish.
Contenido crea_contenido(unsigned short *variable, UBBOOL *invalido = nullptr)
{
    // The tests look the content up by this name to see that it survived any wrapping.
    Panel_t *panel = panel_crea("host");
    Componente_t *check = nousar_check_crea_u("opcion", L"Opción", variable);
    panel_anade(panel, check);
    if (invalido != nullptr) {
        // The cell is on the heap because the validator reads it long after this function has
        // returned. It is handed over together with the validator and the test does not free it.
        UBBOOL **dato = static_cast<UBBOOL **>(ubixspy_nousar_malloc(sizeof(UBBOOL *)));
        *dato = invalido;
        comp_setFuncionSePuedeFinalizar(check, valida, dato);
    }
    return {panel, check};
}

// Has the signature of a queued action, so the component to mark travels as the data. It sets the
// mark instead of toggling it, which makes the result independent of the earlier state.
void marca(Dialogo_t *, void *check)
{
    comp_setMarcado(static_cast<Componente_t *>(check), CIERTO);
}

// Sets *vivo to false when the dialog's record is destroyed.
void observa_vida(Dialogo_t *dialogo, bool *vivo)
{
    *vivo = true;
    // The property's destroy callback is the probe: it receives the address of the stored pointer,
    // clears the flag behind it and empties the property. The flag must therefore outlive the
    // dialog.
    dialogo_setProp(dialogo, "test_vida", vivo, [](void **v) {
        *static_cast<bool *>(*v) = false;
        *v = nullptr;
    });
}

// Appends instead of overwriting, so the length of the vector also tells whether the action ran at
// all.
void anota_en_bucle(Dialogo_t *dialogo, void *dato)
{
    static_cast<std::vector<UBBOOL> *>(dato)->push_back(headless_dialogo_en_bucle(dialogo));
}

// Adds nothing to the toolkit fixture; it gives these tests a suite name of their own.
class DlgOkCanTest : public VstTestToolkit {};

// ---- Close roads ------------------------------------------------------------

enum class Via { BotonAceptar, BotonCancelar, Aspa, Escape, FinalizarAceptando, FinalizarCancelando };

// Queues one close road to be played when the modal loop runs, after whatever was queued earlier.
// Just the two button roads use the dialog; the other four ignore it, so a caller that has no
// dialog yet may pass null for those.
void encola_via(Dialogo_t *dialogo, Via via)
{
    switch (via) {
    case Via::BotonAceptar:
        // The button is looked up now, not when the action runs, so the dialog must already be
        // built and must have that button.
        headless_dialogo_encola_boton(busca(dialogo, "okcan_ok"));
        break;
    case Via::BotonCancelar:
        headless_dialogo_encola_boton(busca(dialogo, "okcan_can"));
        break;
    case Via::Aspa:
        headless_dialogo_encola_aspa();
        break;
    case Via::Escape:
        headless_dialogo_encola_escape();
        break;
    case Via::FinalizarAceptando:
        // The lambda captures nothing, as a plain callback with a data pointer requires; the
        // acceptance is therefore fixed in the body, with one lambda for each answer.
        headless_dialogo_encola_funcion([](Dialogo_t *d, void *) { dlgokcan_finalizar(d, CIERTO); }, nullptr);
        break;
    case Via::FinalizarCancelando:
        headless_dialogo_encola_funcion([](Dialogo_t *d, void *) { dlgokcan_finalizar(d, FALSO); }, nullptr);
        break;
    }
}

// Each row builds a fresh dialog, queues an optional change and then one close road, shows it, and
// reads the outcome from the flags that stay on the dialog record until it is destroyed.
TEST_F(DlgOkCanTest, EveryCloseRoadFinishesWithItsAcceptanceAndWritesTheHostOnlyWhenAccepted)
{
    struct Caso {
        const char *nombre;
        UBBOOL conCancelar;
        UBBOOL escapeCancela;
        Via via;
        // Whether the check box is marked before the road is taken.
        bool cambia;
        bool cierra;
        UBBOOL aceptado;
        // Needs both an acceptance and a real change: the unchanged row is accepted with CIERTO
        // and still expects FALSO here.
        UBBOOL hayCambios;
    };
    // The close box has no fixed meaning: it accepts when Accept stands alone and cancels as soon
    // as there is a Cancel button.
    const Caso casos[] = {
        {"Accept only, Accept", FALSO, CIERTO, Via::BotonAceptar, true, true, CIERTO, CIERTO},
        {"Accept only, close box accepts", FALSO, CIERTO, Via::Aspa, true, true, CIERTO, CIERTO},
        {"Accept only, unchanged", FALSO, CIERTO, Via::BotonAceptar, false, true, CIERTO, FALSO},
        {"Accept+Cancel, Accept", CIERTO, CIERTO, Via::BotonAceptar, true, true, CIERTO, CIERTO},
        {"Accept+Cancel, Cancel", CIERTO, CIERTO, Via::BotonCancelar, true, true, FALSO, FALSO},
        {"Accept+Cancel, close box cancels", CIERTO, CIERTO, Via::Aspa, true, true, FALSO, FALSO},
        {"Accept+Cancel, Escape cancels", CIERTO, CIERTO, Via::Escape, true, true, FALSO, FALSO},
        {"finalizar accepting", CIERTO, CIERTO, Via::FinalizarAceptando, true, true, CIERTO, CIERTO},
        {"finalizar cancelling", CIERTO, CIERTO, Via::FinalizarCancelando, true, true, FALSO, FALSO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        unsigned short variable = FALSO;
        Contenido contenido = crea_contenido(&variable);
        // The full builder is used because it takes the Cancel button and the Escape behaviour as
        // separate arguments; the rest is the same for each row.
        Dialogo_t *dialogo =
            i_dlgokcan_crea("d", nullptr, DLGOKCAN_ACEPTAR_CANCELAR, L"D", contenido.panel, nullptr, CIERTO,
                            nullptr, c.conCancelar, nullptr, FALSO, FALSO, DLGOKCAN_SIN_GRABAR_OPCIONES, nullptr,
                            FALSO, c.escapeCancela);
        // Queued before the road because actions are played in order; behind a road that closes
        // the dialog the change would come too late.
        if (c.cambia)
            headless_dialogo_encola_funcion(marca, contenido.check);
        encola_via(dialogo, c.via);
        std::vector<UBBOOL> enBucle;
        if (!c.cierra) {
            headless_dialogo_encola_funcion(anota_en_bucle, &enBucle);
            headless_dialogo_encola_aspa(); // then the close box cancels
        }
        // Blocks in the headless loop until a road closes the dialog, then returns with the record
        // still intact for the checks below.
        dlgokcan_mostrar(dialogo);
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u) << "the road closed the dialog at once";
        EXPECT_EQ(enBucle, c.cierra ? std::vector<UBBOOL>{} : std::vector<UBBOOL>{CIERTO});
        EXPECT_EQ(dialogo_getFlag(dialogo, "dlgokcan_aceptado"), c.aceptado);
        EXPECT_EQ(dialogo_getFlag(dialogo, "dlgokcan_hayCambios"), c.hayCambios);
        // The bound variable is written on acceptance, not when the box is marked. For
        // "Accept+Cancel, Cancel" the box was marked but the variable stays FALSO.
        EXPECT_EQ(variable, c.aceptado == CIERTO && c.cambia ? CIERTO : FALSO);
        // Building raised the wait cursor and showing has to lower it again, so nothing may be
        // left here even before the dialog is destroyed.
        EXPECT_EQ(toolkit_esReloj(), FALSO);
        dialogo_destruye(&dialogo);
    }
}

// Two finishes from one receiver: the first that goes through decides, a later
// one changes nothing, and the answer tells what happened to the host's value.
TEST_F(DlgOkCanTest, AFinishAfterTheDialogIsFinishingChangesNothing)
{
    // The two answers are given one after the other within a single action; the last two fields
    // say which of them won and whether the host's variable was written.
    struct Caso {
        const char *nombre;
        bool invalido;
        UBBOOL primero, segundo;
        UBBOOL aceptado;
        bool escribe;
    };
    // The last row differs from the others: a refused accept does not put the dialog into its
    // finishing state, so the cancel that follows is the first finish to go through and decides.
    const Caso casos[] = {
        {"accept, then cancel", false, CIERTO, FALSO, CIERTO, true},
        {"cancel, then accept", false, FALSO, CIERTO, FALSO, false},
        {"accept twice", false, CIERTO, CIERTO, CIERTO, true},
        {"a refused accept, then cancel", true, CIERTO, FALSO, FALSO, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        unsigned short variable = FALSO;
        UBBOOL invalido = c.invalido ? CIERTO : FALSO;
        // The validator is installed in each row and reads the row's flag, so the rows differ in
        // data and not in how the content is built.
        Contenido contenido = crea_contenido(&variable, &invalido);
        Dialogo_t *dialogo = dlgokcan_crea_u("d", nullptr, L"D", contenido.panel, CIERTO, FALSO);
        headless_dialogo_encola_funcion(marca, contenido.check);
        // A static local can be read from a lambda without a capture, which keeps the lambda
        // convertible to a plain callback. It has to point to the current row before the dialog is
        // shown.
        static const Caso *s_caso;
        s_caso = &c;
        headless_dialogo_encola_funcion(
            [](Dialogo_t *d, void *) {
                // Both calls sit in the same action, so the second one arrives before the loop
                // gets control back and can end.
                dlgokcan_finalizar(d, s_caso->primero);
                dlgokcan_finalizar(d, s_caso->segundo);
            },
            nullptr);
        // Shows the dialog and answers its acceptance in one call; the record is still there
        // afterwards for the flag check.
        EXPECT_EQ(dlgokcan_mostrarAceptado(dialogo), c.aceptado);
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
        EXPECT_EQ(dialogo_getFlag(dialogo, "dlgokcan_hayCambios"), c.escribe ? CIERTO : FALSO);
        EXPECT_EQ(variable, c.escribe ? CIERTO : FALSO);
        dialogo_destruye(&dialogo);
    }

    // Each showing is finished afresh.
    unsigned short variable = FALSO;
    // One dialog is shown three times here, so a finishing mark or an acceptance left over from an
    // earlier showing would spoil the next one.
    Dialogo_t *dialogo = dlgokcan_crea_u("d", nullptr, L"D", crea_contenido(&variable).panel, CIERTO, FALSO);
    // The order matters: a cancel after an accept, and an accept after a cancel, show that neither
    // answer sticks.
    for (UBBOOL aceptar : {CIERTO, FALSO, CIERTO}) {
        SCOPED_TRACE(aceptar == CIERTO ? "showing accepted" : "showing cancelled");
        // Each showing gets its own close action, since the loop of the previous showing has
        // already used up the one before.
        encola_via(dialogo, aceptar == CIERTO ? Via::FinalizarAceptando : Via::FinalizarCancelando);
        EXPECT_EQ(dlgokcan_mostrarAceptado(dialogo), aceptar);
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
    }
    dialogo_destruye(&dialogo);
}

// Escape cancels unless the builder was told otherwise or the layout has a
// message line (the native window reads the dialog's escapeCancela).
TEST_F(DlgOkCanTest, EscapeCancelsUnlessTurnedOff)
{
    struct Caso {
        const char *nombre;
        // Plain function pointers let the rows use builders with different argument lists behind
        // one signature.
        Dialogo_t *(*crea)(Panel_t *panel);
        UBBOOL escapeCancela;
    };
    const Caso casos[] = {
        {"default", [](Panel_t *p) { return dlgokcan_crea_u("d", nullptr, L"D", p, CIERTO, FALSO); }, CIERTO},
        {"escapeCancela FALSO",
         [](Panel_t *p) {
             // The last argument is the Escape setting; the other arguments describe an ordinary
             // Accept and Cancel dialog, so a difference in the result comes from it.
             return i_dlgokcan_crea("d", nullptr, DLGOKCAN_ACEPTAR_CANCELAR, L"D", p, nullptr, CIERTO, nullptr,
                                    CIERTO, nullptr, FALSO, FALSO, DLGOKCAN_SIN_GRABAR_OPCIONES, nullptr, FALSO,
                                    FALSO);
         },
         FALSO},
        {"message line", [](Panel_t *p) { return dlgokcan_crea_ConLinMsg_u("d", nullptr, L"D", p, CIERTO, FALSO); },
         FALSO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        unsigned short variable = FALSO;
        Dialogo_t *dialogo = c.crea(crea_contenido(&variable).panel);
        // Read straight from the record, which is where the builder has to have put it.
        EXPECT_EQ(dialogo->escapeCancela, c.escapeCancela);
        dialogo_destruye(&dialogo);
    }
}

// Escape reaches the closing step only for a dialog whose Escape cancels;
// otherwise the dialog stays open with the host's variable untouched, and
// the close box then takes its usual road.
TEST_F(DlgOkCanTest, EscapeLeavesADialogOpenWhenItsEscapeDoesNotCancel)
{
    struct Caso {
        const char *nombre;
        // Takes the content, runs a dialog to its end and answers the acceptance.
        UBBOOL (*lanza)(Panel_t *panel);
        // True when Escape itself ends the dialog, in which case nothing more is queued behind it.
        bool cierra;
        UBBOOL aceptado;
    };
    const Caso casos[] = {
        {"Accept+Cancel: Escape cancels",
         [](Panel_t *p) { return dlgokcan_lanzaDialogoAceptado_u("d", nullptr, L"D", p, FALSO); }, true, FALSO},
        {"EscNoCancela: stays open, close box cancels",
         [](Panel_t *p) { return dlgokcan_lanzaDialogoAceptadoEscNoCancela("d", nullptr, "D", p, FALSO); }, false,
         FALSO},
        {"message line: stays open, close box cancels",
         [](Panel_t *p) { return dlgokcan_lanzaDialogoAceptado_ConLinMsg_u("d", nullptr, L"D", p, FALSO); }, false,
         FALSO},
        {"Accept only, escapeCancela FALSO: stays open, close box accepts",
         [](Panel_t *p) {
             // Built, shown and destroyed by hand so that this combination answers in the same
             // form as the launchers of the other rows.
             Dialogo_t *d = i_dlgokcan_crea("d", nullptr, DLGOKCAN_ACEPTAR_CANCELAR, L"D", p, nullptr, CIERTO,
                                            nullptr, FALSO, nullptr, FALSO, FALSO, DLGOKCAN_SIN_GRABAR_OPCIONES,
                                            nullptr, FALSO, FALSO);
             UBBOOL aceptado = dlgokcan_mostrarAceptado(d);
             dialogo_destruye(&d);
             return aceptado;
         },
         false, CIERTO},
        {"Accept only: Escape accepts as the close box does",
         [](Panel_t *p) { return dlgokcan_lanzaAceptado_u("d", nullptr, L"D", p, FALSO, CIERTO); }, true, CIERTO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        unsigned short variable = FALSO;
        Contenido contenido = crea_contenido(&variable);
        // The mark comes first, so an acceptance by any later road shows up as CIERTO in the
        // variable and a cancellation as FALSO.
        headless_dialogo_encola_funcion(marca, contenido.check);
        headless_dialogo_encola_escape();
        // Collects what the middle action sees; it lives in the test because the dialog no longer
        // exists when the launcher returns.
        struct Visto {
            unsigned short *variable;
            std::vector<UBBOOL> enBucle;
            std::vector<unsigned short> variables;
        } visto{&variable, {}, {}};
        // For a row in which Escape closes, a further action would stay in the queue and fail the
        // pending count below.
        if (!c.cierra) {
            headless_dialogo_encola_funcion(
                [](Dialogo_t *d, void *dato) {
                    Visto *v = static_cast<Visto *>(dato);
                    // A single CIERTO in this vector proves both that the action was played after
                    // Escape and that the loop was still running.
                    v->enBucle.push_back(headless_dialogo_en_bucle(d));
                    v->variables.push_back(*v->variable);
                },
                &visto);
            // Ends the loop that Escape left running; it accepts or cancels according to the
            // buttons present.
            headless_dialogo_encola_aspa();
        }
        EXPECT_EQ(c.lanza(contenido.panel), c.aceptado);
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
        EXPECT_EQ(visto.enBucle, c.cierra ? std::vector<UBBOOL>{} : std::vector<UBBOOL>{CIERTO});
        // The box is already marked at that moment, so the FALSO expected here shows that marking
        // alone does not reach the host's variable.
        EXPECT_EQ(visto.variables, c.cierra ? std::vector<unsigned short>{} : std::vector<unsigned short>{FALSO});
        // The box is marked in each row, so the variable must equal the acceptance: 1 for an
        // accepted row and 0 for a cancelled one, in terms of CIERTO and FALSO.
        EXPECT_EQ(variable, c.aceptado);
        EXPECT_EQ(toolkit_esReloj(), FALSO);
    }
}

// An OK/Cancel dialog built without a parent shows the library's own icon in
// its small and large sizes; a plain dialog has none, nor has an OK/Cancel
// child of such a dialog.
TEST_F(DlgOkCanTest, ADialogWithoutParentShowsTheLibrarysOwnIcon)
{
    unsigned short variable = FALSO;
    Dialogo_t *okcan = dlgokcan_crea_u("d", nullptr, L"D", crea_contenido(&variable).panel, CIERTO, FALSO);
    Dialogo_t *simple = dialogo_crea_u_ex("s", nullptr, L"S", FALSO, FALSO);
    // Of the same kind as the first dialog but with a parent that has no icon, so neither a
    // parent's icon nor the library's may appear.
    Dialogo_t *hijo = dlgokcan_crea_u("h", simple, L"H", crea_contenido(&variable).panel, CIERTO, FALSO);
    struct Caso {
        const char *nombre;
        Dialogo_t *dialogo;
        bool icono;
    };
    const Caso casos[] = {{"OK/Cancel without parent", okcan, true},
                          {"plain dialog without parent", simple, false},
                          {"OK/Cancel child of the plain dialog", hijo, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Compares presence as a bool, so one line covers the rows with and without an icon.
        EXPECT_EQ(c.dialogo->icono16 != nullptr, c.icono);
        EXPECT_EQ(c.dialogo->icono32 != nullptr, c.icono);
        // The checks above do not stop the test, so a missing icon has to be ruled out again
        // before its size is asked for.
        if (c.icono && c.dialogo->icono16 != nullptr && c.dialogo->icono32 != nullptr) {
            ubulong ancho = 0, alto = 0;
            imagen_getDimension(c.dialogo->icono16, &ancho, &alto);
            EXPECT_EQ(std::make_pair(ancho, alto), std::make_pair(ubulong{16}, ubulong{16}));
            imagen_getDimension(c.dialogo->icono32, &ancho, &alto);
            EXPECT_EQ(std::make_pair(ancho, alto), std::make_pair(ubulong{32}, ubulong{32}));
        }
    }
    // Children go before their parents, because destroying a parent also destroys its children and
    // would leave hijo dangling.
    dialogo_destruye(&hijo);
    dialogo_destruye(&simple);
    dialogo_destruye(&okcan);
    // None of the three was shown, so their destruction is what has to give back the wait cursor
    // that building raised.
    EXPECT_EQ(toolkit_esReloj(), FALSO);
}

// A refused finish keeps the dialog open and resets the flags; the next road decides.
TEST_F(DlgOkCanTest, ARefusedFinishKeepsTheDialogOpenAndFallsBackToItsStartingAcceptance)
{
    struct Caso {
        const char *nombre;
        UBBOOL conCancelar;
        Via primera;
        Via segunda;
        // The starting value to which a refusal returns: CIERTO when Accept stands alone and FALSO
        // when there is also a Cancel button.
        UBBOOL aceptadoTrasRechazo;
        UBBOOL aceptadoFinal;
        unsigned short variableFinal;
    };
    const Caso casos[] = {
        {"Accept only: close box refused, then accepted", FALSO, Via::Aspa, Via::Aspa, CIERTO, CIERTO, CIERTO},
        {"Accept refused, then Cancel", CIERTO, Via::BotonAceptar, Via::BotonCancelar, FALSO, FALSO, FALSO},
        {"Accept refused, then Accept", CIERTO, Via::BotonAceptar, Via::BotonAceptar, FALSO, CIERTO, CIERTO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        unsigned short variable = FALSO;
        // Starts as refusing; the validator reads this variable itself, so changing it later takes
        // effect at the next finish.
        UBBOOL invalido = CIERTO;
        Contenido contenido = crea_contenido(&variable, &invalido);
        Dialogo_t *dialogo = dlgokcan_crea_u("d", nullptr, L"D", contenido.panel, c.conCancelar, FALSO);
        headless_dialogo_encola_funcion(marca, contenido.check);
        encola_via(dialogo, c.primera);
        // Carries the flag to clear and three separate records, so that a failure tells which part
        // of the state was wrong after the refusal.
        struct Visto {
            UBBOOL *invalido;
            std::vector<UBBOOL> enBucle, aceptado, aceptado1;
        } visto{&invalido, {}, {}, {}};
        // Placed between the two roads: it must record the flags first, before the second road
        // overwrites them, and only then let the content validate.
        headless_dialogo_encola_funcion(
            [](Dialogo_t *d, void *dato) {
                Visto *v = static_cast<Visto *>(dato);
                v->enBucle.push_back(headless_dialogo_en_bucle(d));
                v->aceptado.push_back(dialogo_getFlag(d, "dlgokcan_aceptado"));
                // A second flag that a refusal has to bring back to FALSO whatever the buttons
                // are, unlike the acceptance itself.
                v->aceptado1.push_back(dialogo_getFlag(d, "dlgokcan_aceptado_1"));
                *v->invalido = FALSO;
            },
            &visto);
        // Queued behind the look at the dialog. If the first road had closed the dialog, this one
        // and the look would remain pending.
        encola_via(dialogo, c.segunda);
        dlgokcan_mostrar(dialogo);
        // One entry with CIERTO means that the loop survived the refused road.
        EXPECT_EQ(visto.enBucle, std::vector<UBBOOL>{CIERTO});
        EXPECT_EQ(visto.aceptado, std::vector<UBBOOL>{c.aceptadoTrasRechazo});
        EXPECT_EQ(visto.aceptado1, std::vector<UBBOOL>{FALSO});
        EXPECT_EQ(dialogo_getFlag(dialogo, "dlgokcan_aceptado"), c.aceptadoFinal);
        // The box stays marked through the refusal. In the second row the following Cancel drops
        // that mark, so FALSO is expected; in the other two the accepted finish writes CIERTO.
        EXPECT_EQ(variable, c.variableFinal);
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
        dialogo_destruye(&dialogo);
    }
}

// Goes through convenience calls that answer one value each; the rows without buttons show that
// the meaning of the close box is then chosen by the call used.
TEST_F(DlgOkCanTest, LaunchersAnswerTheirFlagsAndButtonlessDialogsCloseAsTheyWere)
{
    struct Caso {
        const char *nombre;
        UBBOOL (*lanza)(Panel_t *panel);
        // Limited to roads that need no button, because the dialog does not exist when the road is
        // queued.
        Via via;
        UBBOOL esperado;
    };
    // The answer is not the same thing in each row: lanzaDialogoCambios answers whether there were
    // accepted changes, the others whether the dialog was accepted.
    const Caso casos[] = {
        {"lanzaAceptado without button: close box cancels",
         [](Panel_t *p) { return dlgokcan_lanzaAceptado("d", nullptr, "D", p, FALSO, FALSO); }, Via::Aspa, FALSO},
        {"lanzaAceptado with button: close box accepts",
         [](Panel_t *p) { return dlgokcan_lanzaAceptado("d", nullptr, "D", p, FALSO, CIERTO); }, Via::Aspa, CIERTO},
        {"lanzaDialogoAceptado: close box cancels",
         [](Panel_t *p) { return dlgokcan_lanzaDialogoAceptado_u("d", nullptr, L"D", p, FALSO); }, Via::Aspa, FALSO},
        {"lanzaDialogoCambios: accepted change",
         [](Panel_t *p) { return dlgokcan_lanzaDialogoCambios_u("d", nullptr, L"D", p, FALSO); },
         Via::FinalizarAceptando, CIERTO},
        {"lanzaDialogoAceptado_ConLinMsg: finalizar accepts",
         [](Panel_t *p) { return dlgokcan_lanzaDialogoAceptado_ConLinMsg_u("d", nullptr, L"D", p, FALSO); },
         Via::FinalizarAceptando, CIERTO},
        {"creaSinBotonesAspaAcepta",
         [](Panel_t *p) {
             // This builder returns the dialog instead of running it, so showing, reading the
             // acceptance and destroying are done here.
             Dialogo_t *d = dlgokcan_creaSinBotonesAspaAcepta_u("d", nullptr, L"D", p, FALSO);
             UBBOOL aceptado = dlgokcan_mostrarAceptado(d);
             dialogo_destruye(&d);
             return aceptado;
         },
         Via::Aspa, CIERTO},
        {"creaSinBotonesAspaCancela",
         [](Panel_t *p) {
             Dialogo_t *d = dlgokcan_creaSinBotonesAspaCancela_u("d", nullptr, L"D", p, FALSO);
             UBBOOL aceptado = dlgokcan_mostrarAceptado(d);
             dialogo_destruye(&d);
             return aceptado;
         },
         Via::Aspa, FALSO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        unsigned short variable = FALSO;
        Contenido contenido = crea_contenido(&variable);
        // Without this mark the row that asks for changes would answer FALSO even after an
        // acceptance.
        headless_dialogo_encola_funcion(marca, contenido.check);
        // Null is allowed here because the close box and the finalizar roads do not look at the
        // dialog. A button road would try to find its button in it.
        encola_via(nullptr, c.via);
        EXPECT_EQ(c.lanza(contenido.panel), c.esperado);
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
        EXPECT_EQ(toolkit_esReloj(), FALSO);
    }
}

// In test mode a dialog without parent is reported, and still built.
TEST_F(DlgOkCanTest, InTestModeAMissingParentIsReportedWithoutStopping)
{
    // Has to be set before the dialog is built, since the report is made during construction.
    env_establece("ENPRUEBA", "1");
    // The counter keeps growing over the program's run, so the check below compares with this
    // starting point and not with 1.
    unsigned long antes = ubassert_num_errores_no_fatales();
    unsigned short variable = FALSO;
    Dialogo_t *dialogo = dlgokcan_crea_u("d", nullptr, L"D", crea_contenido(&variable).panel, CIERTO, FALSO);
    // Reset straight after the build and before the checks: the fatal check below leaves the test
    // at once and would otherwise carry test mode into later tests.
    env_establece("ENPRUEBA", nullptr);
    EXPECT_EQ(ubassert_num_errores_no_fatales(), antes + 1);
    ASSERT_NE(dialogo, nullptr);
    EXPECT_NE(busca(dialogo, "okcan_ok"), nullptr);
    dialogo_destruye(&dialogo);
}

// ---- Wait cursor ---------------------------------------------------------------

TEST_F(DlgOkCanTest, TheWaitCursorIsBalancedOnEveryRoad)
{
    unsigned short variable = FALSO;
    // Destroyed without being shown, which is the road where no showing can give the cursor back.
    Dialogo_t *unshown = dlgokcan_crea_u("d", nullptr, L"D", crea_contenido(&variable).panel, CIERTO, FALSO);
    EXPECT_EQ(toolkit_esReloj(), CIERTO) << "a built dialog holds the wait cursor";
    EXPECT_EQ(headless_reloj_activo(), CIERTO);
    dialogo_destruye(&unshown);
    EXPECT_EQ(toolkit_esReloj(), FALSO) << "destroyed without being shown";

    Dialogo_t *dos = dlgokcan_crea_u("d", nullptr, L"D", crea_contenido(&variable).panel, CIERTO, FALSO);
    // With the one from building, two raises are now pending. The first showing takes one away; if
    // the second showing or the destruction took another, the count would reach zero and the check
    // after them would fail.
    toolkit_setReloj(CIERTO); // the host's own raise stays
    headless_dialogo_encola_aspa();
    dlgokcan_mostrar(dos);
    // The first showing used up its close action, so the second one needs another or it would have
    // nothing to end it.
    headless_dialogo_encola_aspa();
    dlgokcan_mostrar(dos);
    dialogo_destruye(&dos);
    EXPECT_EQ(toolkit_esReloj(), CIERTO) << "shown twice: one lowering only";
    // Gives back the host's own raise, after which no raise may remain.
    toolkit_setReloj(FALSO);
    EXPECT_EQ(toolkit_esReloj(), FALSO);
    EXPECT_EQ(headless_reloj_activo(), FALSO);
}

// ---- Row layout --------------------------------------------------------------

// Row and left-to-right order of the row's cells after the dialog was laid out.
std::vector<std::string> celdas(Dialogo_t *dialogo, const std::vector<const char *> &ids)
{
    std::vector<std::pair<std::pair<ublong, ublong>, std::string>> vistos;
    for (const char *id : ids) {
        // Names that are not in the dialog are skipped, so the expected lists hold just the cells
        // that should exist.
        Componente_t *c = busca(dialogo, id);
        if (c != nullptr)
            vistos.push_back({{c->y, c->x}, id});
    }
    // Pairs compare by y first, then x, and by name on a tie. With the box in the upper row and
    // the rest below, this gives panel_check, okcan_ok, extra, okcan_can. Cells of one row need
    // exactly the same y for x to decide.
    std::sort(vistos.begin(), vistos.end());
    std::vector<std::string> orden;
    for (auto &v : vistos)
        orden.push_back(v.second);
    return orden;
}

// Builds each combination hidden, so that real positions exist without a modal loop, and compares
// the grid's size, the reading order and the starting flags.
TEST_F(DlgOkCanTest, TheRowPlacesButtonsBoxAndExtraPanelByWhatIsThere)
{
    struct Caso {
        UBBOOL aceptar, cancelar, check, extra;
        // Size of the button grid itself, not of the whole dialog.
        ubulong filas, columnas;
        std::vector<std::string> orden; // top to bottom, left to right
    };
    // The box and the extra panel compete for the middle cell. Each alone gives one row of three;
    // together the extra panel keeps the middle and the box moves to a row above, giving two rows.
    const Caso casos[] = {
        {CIERTO, FALSO, FALSO, FALSO, 1, 1, {"okcan_ok"}},
        {CIERTO, CIERTO, FALSO, FALSO, 1, 2, {"okcan_ok", "okcan_can"}},
        {CIERTO, CIERTO, CIERTO, FALSO, 1, 3, {"okcan_ok", "panel_check", "okcan_can"}},
        {CIERTO, CIERTO, CIERTO, CIERTO, 2, 3, {"panel_check", "okcan_ok", "extra", "okcan_can"}},
        {CIERTO, CIERTO, FALSO, CIERTO, 1, 3, {"okcan_ok", "extra", "okcan_can"}},
        {FALSO, FALSO, FALSO, CIERTO, 1, 1, {"extra"}},
        {FALSO, CIERTO, FALSO, FALSO, 1, 1, {"okcan_can"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "accept " << c.aceptar << " cancel " << c.cancelar << " box " << c.check
                                        << " extra " << c.extra);
        unsigned short variable = FALSO;
        // Stays null when the row has no extra panel, which is how the builder is told that there
        // is none.
        Panel_t *extra = nullptr;
        if (c.extra == CIERTO) {
            extra = panel_crea("extra");
            panel_anade(extra, nousar_check_crea_u("x", L"Extra", &variable));
        }
        Dialogo_t *dialogo = i_dlgokcan_crea(
            "d", nullptr, DLGOKCAN_ACEPTAR_CANCELAR, L"D", crea_contenido(&variable).panel, extra, c.aceptar, nullptr,
            c.cancelar, nullptr, FALSO, FALSO,
            c.check == CIERTO ? DLGOKCAN_GRABAR_OPCIONES_DEFECTO : DLGOKCAN_SIN_GRABAR_OPCIONES, nullptr, FALSO,
            CIERTO);
        // The side help bar (shown on Windows for the box's help text) is not built yet.
        dialogo_set_mostrar_barra_ayudas_lateral(dialogo, 0);
        // Does the layout without showing the dialog; until then the x, y and width values read
        // below are not settled.
        dialogo_construir_oculto_redisponiendo(dialogo);
        Componente_t *grid = nullptr;
        Componente_t *tira = busca(dialogo, "okcan");
        ASSERT_NE(tira, nullptr);
        // The strip and the grid inside it share the name "okcan". Starting at the strip's second
        // child, index 1, keeps the search from answering the strip itself.
        grid = busca(comp_getHijo(tira, 1), "okcan");
        ASSERT_NE(grid, nullptr);
        ubulong filas = 0, columnas = 0;
        dispcaja_getNumFilasColumnas(grid, &filas, &columnas);
        EXPECT_EQ(filas, c.filas);
        EXPECT_EQ(columnas, c.columnas);
        EXPECT_EQ(celdas(dialogo, {"okcan_ok", "okcan_can", "panel_check", "extra"}), c.orden);
        EXPECT_EQ(dialogo_getFlag(dialogo, "dlgokcan_solo_aceptar"),
                  c.aceptar == CIERTO && c.cancelar == FALSO ? CIERTO : FALSO);
        // The dialog was not shown, so the acceptance read here is the starting one. It is CIERTO
        // exactly when Accept is the sole button, which is why its close box accepts.
        EXPECT_EQ(dialogo_getFlag(dialogo, "dlgokcan_aceptado"), dialogo_getFlag(dialogo, "dlgokcan_solo_aceptar"));
        if (c.aceptar == CIERTO && c.cancelar == FALSO) {
            Componente_t *ok = busca(dialogo, "okcan_ok");
            // The space on each side of the button inside the grid, in signed numbers so that the
            // difference below may be negative.
            ublong izquierda = ok->x, derecha = (ublong)grid->ancho - (ok->x + (ublong)ok->ancho);
            // An odd remainder cannot be split evenly: a 50 wide button in a 101 wide grid leaves
            // 51, that is 25 and 26, hence the tolerance of 1.
            EXPECT_LE(std::abs(izquierda - derecha), 1) << "a lone Accept is centred";
        }
        if (c.aceptar == CIERTO && c.cancelar == CIERTO && c.extra == FALSO && c.check == FALSO) {
            Componente_t *ok = busca(dialogo, "okcan_ok");
            Componente_t *can = busca(dialogo, "okcan_can");
            // Tested by quarters and not by exact margins: in a grid 400 wide, Accept must start
            // before 100 and Cancel must end beyond 300.
            EXPECT_LT(ok->x, (ublong)grid->ancho / 4) << "Accept at the left end";
            EXPECT_GT(can->x + (ublong)can->ancho, (ublong)grid->ancho * 3 / 4) << "Cancel at the right end";
        }
        dialogo_destruye(&dialogo);
        EXPECT_EQ(toolkit_esReloj(), FALSO);
    }
}

// ---- Scrolling wrapper ----------------------------------------------------------

TEST_F(DlgOkCanTest, ContentWiderThanTheDesktopWithItsMarginIsWrappedToScroll)
{
    struct Caso {
        // Minimum size demanded by the content; the dimension not under test is kept small so that
        // it cannot cause the wrapping.
        ubulong ancho, alto;
        UBBOOL conScroll;
        // Whether the content is expected inside the scrolling wrapper.
        bool envuelto;
    };
    // The desktop's work area is 1920 x 1040. Without scrolling w + w/20 and
    // h + h/10 must fit (1828 + 91 = 1919, 1829 + 91 = 1920 equal, 1830 + 91 =
    // 1921; 946 + 94 = 1040, 947 + 94 = 1041); with scrolling w + w/10 and
    // h + h/5 (1746 + 174 = 1920, 1747 + 174 = 1921; 867 + 173 = 1040,
    // 868 + 173 = 1041).
    const Caso casos[] = {
        {1828, 50, FALSO, false}, {1829, 50, FALSO, false}, {1830, 50, FALSO, true},
        {1746, 50, CIERTO, false}, {1747, 50, CIERTO, true}, {100, 946, FALSO, false},
        {100, 947, FALSO, true},  {100, 867, CIERTO, false}, {100, 868, CIERTO, true},
    };
    // The added shares are whole-number divisions that drop the fraction: 1830 / 20 is 91.5 and
    // counts as 91, so 1830 gives 1921 and is one too wide, while 1829 gives 1920 and just fits.
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.ancho << "x" << c.alto << " scroll " << c.conScroll);
        Panel_t *panel = panel_crea("host");
        // The outer margin would add to the demanded size and shift the limits, which are tested
        // to the single unit.
        panel_setSinMargenExteriorDialogo(panel);
        comp_setDimMinimaExigida(panel_getComp(panel), (unsigned short)c.ancho, (unsigned short)c.alto);
        ubulong ancho = 0, alto = 0;
        comp_getDimMinima(panel_getComp(panel), &ancho, &alto);
        // Fatal, because with any other minimum size the rows would no longer sit on the limits
        // and their results would mean nothing.
        ASSERT_EQ(ancho, c.ancho);
        ASSERT_EQ(alto, c.alto);
        // The two builders apply different shares, so the same content can be wrapped by one and
        // not by the other: 1800 wide gives 1890 without scrolling and 1980 with it.
        Dialogo_t *dialogo = c.conScroll == CIERTO
                                 ? dlgokcan_creaConScroll_u("d", nullptr, L"D", panel, nullptr, CIERTO, FALSO)
                                 : dlgokcan_crea_u("d", nullptr, L"D", panel, CIERTO, FALSO);
        // The name "contenido" belongs to the wrapper and is absent when the content was placed
        // directly.
        EXPECT_EQ(busca(dialogo, "contenido") != nullptr, c.envuelto);
        // Wrapped or not, the host's own panel must still be reachable by its name.
        EXPECT_NE(busca(dialogo, "host"), nullptr);
        dialogo_destruye(&dialogo);
    }
}

// ---- Background image of the layout step ---------------------------------------------

// The image stands behind the content at its own size: the top panel keeps a
// wide margin away from the image's side, the content turns transparent and
// the button strip gets no colour of its own.
TEST_F(DlgOkCanTest, ABackgroundImageLeavesRoomOnItsSideAndShowsThroughTheContent)
{
    struct Caso {
        const char *nombre;
        bool imagen;
        // Chooses the side of the image and with it the wide margin: CIERTO puts 150 on the right
        // and FALSO puts it on the left.
        UBBOOL ladoImagen;
        // Checked just for the rows with an image; the zeros of the first row are not compared.
        unsigned short izquierdo, derecho;
    };
    const Caso casos[] = {
        {"no image", false, FALSO, 0, 0},
        {"image side CIERTO", true, CIERTO, 10, 150},
        {"image side FALSO", true, FALSO, 150, 10},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        unsigned short variable = FALSO;
        // Kept so that its colour can be read after the dialog has been built around it.
        Panel_t *contenido = crea_contenido(&variable).panel;
        // Passed to the dialog and not destroyed here; null stands for no image.
        Imagen_t *imagen = c.imagen ? imagen_creaPredefinida(1, 300, 200) : nullptr;
        Dialogo_t *dialogo = dlgokcan_crea3Botones_u("d", nullptr, L"D", contenido, L"Uno", L"Dos", L"Cancelar", 1,
                                                     imagen, FALSO, c.ladoImagen);
        Componente_t *superior = busca(dialogo, "dlgokcan");
        ASSERT_NE(superior, nullptr);
        Componente_t *tira = busca(dialogo, "okcan");
        ASSERT_NE(tira, nullptr);
        // The margins are fields of the panel's own record, so the component found by name has to
        // be turned into its panel first.
        Panel_t *panel = panel_getPanel(superior);
        if (c.imagen) {
            EXPECT_EQ(panel->margenIzquierdo, c.izquierdo);
            EXPECT_EQ(panel->margenDerecho, c.derecho);
            EXPECT_EQ(panel->margenSuperior, 5);
            EXPECT_EQ(panel->margenInferior, 0);
            // Compares pointers: the panel must hold this very image and not a copy of it.
            EXPECT_EQ(comp_getIcono(superior), imagen) << "the image is drawn as the panel's background";
            EXPECT_EQ(panel_getComp(contenido)->colorFondo, COMP_FONDO_TRANSPARENTE);
            EXPECT_EQ(tira->colorFondo, COMP_FONDO_SIN_COLOR);
        } else {
            EXPECT_EQ(comp_getIcono(superior), nullptr);
            // The counterpart without an image: if content or strip had these colours anyway, the
            // checks above would prove nothing.
            EXPECT_NE(panel_getComp(contenido)->colorFondo, COMP_FONDO_TRANSPARENTE);
            EXPECT_NE(tira->colorFondo, COMP_FONDO_SIN_COLOR);
        }
        dialogo_destruye(&dialogo);
        EXPECT_EQ(toolkit_esReloj(), FALSO);
    }
}

// With the fit flag (wizards) the top panel takes the image's size.
TEST_F(DlgOkCanTest, ABackgroundImageFitsTheTopPanelToItsSizeWhenAsked)
{
    // Runs the same wizard with and without the flag, so the flag is the one difference between
    // the two measurements.
    for (UBBOOL ajustar : {FALSO, CIERTO}) {
        SCOPED_TRACE(testing::Message() << "fit " << ajustar);
        unsigned short variable = FALSO;
        Dialogo_t *padre = dialogo_crea_u("padre", nullptr, L"P", FALSO);
        // Pages lie on top of each other in a layered layout, as the wizard builder is given them
        // here.
        Panel_t *paginas = panel_creaConDisposicion("paginas", dispcapa_creaDisposicionEnCapas());
        panel_anadePanel(paginas, crea_contenido(&variable).panel);
        Dialogo_t *dialogo = dlgokcan_creaAsistenteCompleto("asis", padre, L"A", paginas, panel_crea("lateral"),
                                                            nullptr, nullptr, FALSO, FALSO, FALSO, nullptr, FALSO,
                                                            CIERTO, imagen_creaPredefinida(1, 300, 200), FALSO,
                                                            ajustar);
        Componente_t *superior = busca(dialogo, "dlgokcan");
        ASSERT_NE(superior, nullptr);
        ubulong ancho = 0, alto = 0;
        // Measures the panel without showing the dialog first.
        panel_dame_dimensiones(panel_getPanel(superior), &ancho, &alto);
        // Compares two bools, so it works in both directions: with the flag the size must be 300 x
        // 200, and without it the size must be something else.
        EXPECT_EQ(std::make_pair(ancho, alto) == std::make_pair(ubulong{300}, ubulong{200}), ajustar == CIERTO);
        dialogo_destruye(&dialogo);
        dialogo_destruye(&padre);
        EXPECT_EQ(toolkit_esReloj(), FALSO);
    }
}

// ---- Save-as-default box with the host's variable ---------------------------------

TEST_F(DlgOkCanTest, TheBoxHandsItsStateToTheHostOnEveryCloseAlsoOnCancel)
{
    struct Caso {
        // Value of the host's variable before the dialog is built, which the box has to show from
        // the start.
        UBBOOL inicial;
        bool pulsa;
        Via via;
        UBBOOL esperado;
    };
    // The third row leaves a box that starts marked untouched and cancels, so CIERTO must survive;
    // the fourth shows that accepting does not mark the box by itself.
    const Caso casos[] = {
        {FALSO, true, Via::BotonCancelar, CIERTO}, {FALSO, true, Via::BotonAceptar, CIERTO},
        {CIERTO, false, Via::BotonCancelar, CIERTO}, {FALSO, false, Via::BotonAceptar, FALSO},
    };
    for (const Caso &c : casos) {
        unsigned short variable = FALSO;
        // Passed by address: it gives the box its first state and takes its last one, so it must
        // live until the dialog has closed.
        UBBOOL grabar = c.inicial;
        Dialogo_t *dialogo = i_dlgokcan_crea("d", nullptr, DLGOKCAN_ACEPTAR_CANCELAR, L"D",
                                             crea_contenido(&variable).panel, nullptr, CIERTO, nullptr, CIERTO,
                                             nullptr, FALSO, FALSO, DLGOKCAN_GRABAR_OPCIONES_USUARIO, &grabar,
                                             FALSO, CIERTO);
        dialogo_set_mostrar_barra_ayudas_lateral(dialogo, 0); // not built yet (see the row test)
        Componente_t *box = busca(dialogo, "dlgokcan_chkGrbOpciones");
        ASSERT_NE(box, nullptr);
        // Looked at before any action runs, so it tests the first state alone.
        EXPECT_EQ(comp_estaMarcado(box), c.inicial);
        if (c.pulsa)
            headless_dialogo_encola_funcion(marca, box);
        encola_via(dialogo, c.via);
        dlgokcan_mostrar(dialogo);
        EXPECT_EQ(grabar, c.esperado);
        // The check box of the content is not touched in this test; a CIERTO here would mean that
        // the save box had been counted as a change of data.
        EXPECT_EQ(dialogo_getFlag(dialogo, "dlgokcan_hayCambios"), FALSO) << "the box is no host data";
        dialogo_destruye(&dialogo);
    }
}

// Without the host's variable the dialog keeps the values as defaults itself:
// on an accepting close with a changed bound value, the box marked, and values
// that differ from the stored defaults.
int g_guardados = 0;
// The component callbacks below take no data pointer and cannot capture, so they share their state
// with the test through these two globals.
UBBOOL g_igualesADefecto = FALSO;

// Acceptance, a change, a marked box and values unlike the stored defaults must all be present.
// The first row has the four of them and saves once; each further row takes one away and expects
// none.
TEST_F(DlgOkCanTest, TheBoxKeepsTheValuesAsDefaultsOnlyAfterAnAcceptedChange)
{
    struct Caso {
        bool marcaBox, cambia;
        Via via;
        // What the content answers when it is asked whether its values equal the stored defaults.
        UBBOOL iguales;
        int guardados;
    };
    const Caso casos[] = {
        {true, true, Via::BotonAceptar, FALSO, 1},  {true, false, Via::BotonAceptar, FALSO, 0},
        {false, true, Via::BotonAceptar, FALSO, 0}, {true, true, Via::BotonCancelar, FALSO, 0},
        {true, true, Via::BotonAceptar, CIERTO, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "box " << c.marcaBox << " change " << c.cambia << " equal " << c.iguales);
        // Globals outlive a row, so both are set anew before the dialog is built.
        g_guardados = 0;
        g_igualesADefecto = c.iguales;
        unsigned short variable = FALSO;
        Contenido contenido = crea_contenido(&variable);
        // Three callbacks in fixed order: the first does nothing here, the second counts a save,
        // and the third answers the row's comparison with the defaults.
        comp_nousar_setFuncionesDialogoOpciones(
            contenido.check, [](Componente_t *) {}, [](Componente_t *) { g_guardados++; },
            [](Componente_t *) { return g_igualesADefecto; });
        // Asks for the box but passes null as the host's variable, which leaves the saving to the
        // dialog.
        Dialogo_t *dialogo = i_dlgokcan_crea("d", nullptr, DLGOKCAN_ACEPTAR_CANCELAR, L"D", contenido.panel,
                                             nullptr, CIERTO, nullptr, CIERTO, nullptr, FALSO, FALSO,
                                             DLGOKCAN_GRABAR_OPCIONES_DEFECTO, nullptr, FALSO, CIERTO);
        dialogo_set_mostrar_barra_ayudas_lateral(dialogo, 0); // not built yet (see the row test)
        // Both marks are queued before the road, so the dialog sees the box and the change when it
        // closes.
        if (c.marcaBox)
            headless_dialogo_encola_funcion(marca, busca(dialogo, "dlgokcan_chkGrbOpciones"));
        if (c.cambia)
            headless_dialogo_encola_funcion(marca, contenido.check);
        encola_via(dialogo, c.via);
        dlgokcan_mostrar(dialogo);
        // An exact count, so saving twice on one close fails as well.
        EXPECT_EQ(g_guardados, c.guardados);
        dialogo_destruye(&dialogo);
    }
}

// ---- Self-destroying modeless dialogs -----------------------------------------------

TEST_F(DlgOkCanTest, AModelessDialogReturnsWhileOpenBlocksItsParentAndDestroysItselfAfterItsClose)
{
    struct Caso {
        const char *nombre;
        Via via;
        UBBOOL aceptado;
    };
    const Caso casos[] = {{"Accept", Via::BotonAceptar, CIERTO}, {"Cancel", Via::BotonCancelar, FALSO}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Separate variables, so that the parent's own acceptance cannot be mistaken for the
        // child's.
        unsigned short variablePadre = FALSO, variable = FALSO;
        Dialogo_t *padre = dlgokcan_crea_u("padre", nullptr, L"P", crea_contenido(&variablePadre).panel, CIERTO,
                                           FALSO);
        // Shared between the test and the action; vivo has to outlive the child because the
        // child's destruction writes to it.
        struct Paso {
            unsigned short *variable;
            Via via;
            bool vivo = false;
            std::vector<std::string> visto;
        } paso{&variable, c.via, false, {}};
        // Queued on the parent, so the child is launched while the parent's loop is running, which
        // is what makes the blocking observable.
        headless_dialogo_encola_funcion(
            [](Dialogo_t *p, void *dato) {
                Paso *s = static_cast<Paso *>(dato);
                Contenido contenido = crea_contenido(s->variable);
                Dialogo_t *hijo =
                    dlgokcan_lanzaDialogoModeless_u("hijo", p, L"H", contenido.panel, CIERTO, FALSO, FALSO);
                // Attached as soon as the launcher returns, before anything can close the child.
                observa_vida(hijo, &s->vivo);
                s->visto.push_back(hijo->abierto == CIERTO ? "open" : "closed");
                comp_setMarcado(contenido.check, CIERTO);
                // An attempt to accept the parent while its child is open; it must be refused and
                // leave the parent's loop running.
                dlgokcan_finalizar(p, CIERTO);
                s->visto.push_back(headless_dialogo_en_bucle(p) == CIERTO ? "parent refused" : "parent closed");
                // Clicked directly and not queued, because the result has to be seen before this
                // same action ends.
                if (s->via == Via::BotonAceptar)
                    comp_hacerClick(busca(hijo, "okcan_ok"), nullptr, CIERTO);
                else
                    comp_hacerClick(busca(hijo, "okcan_can"), nullptr, CIERTO);
                // Closing only schedules the destruction. The record must still be there, or
                // reading the acceptance on the next line would touch a destroyed dialog.
                s->visto.push_back(s->vivo ? "alive after close" : "gone");
                s->visto.push_back(dlgokcan_getAceptado(hijo) == CIERTO ? "accepted" : "cancelled");
                // Plays the scheduled destruction now; from here on hijo is dangling, so the last
                // step looks at the flag and not at the dialog.
                headless_ejecuta_diferidos();
                s->visto.push_back(s->vivo ? "alive" : "destroyed");
            },
            &paso);
        // The same parent that refused a moment ago must now close, because its child has gone.
        headless_dialogo_encola_aspa();
        dlgokcan_mostrar(padre);
        EXPECT_EQ(paso.visto, (std::vector<std::string>{"open", "parent refused", "alive after close",
                                                        c.aceptado == CIERTO ? "accepted" : "cancelled",
                                                        "destroyed"}));
        // The box was marked in both rows: accepting writes CIERTO to the host's variable and
        // cancelling leaves FALSO.
        EXPECT_EQ(variable, c.aceptado);
        EXPECT_EQ(padre->abierto, FALSO) << "the parent closes once the child is gone";
        EXPECT_EQ(toolkit_esReloj(), FALSO);
        dialogo_destruye(&padre);
        // The child's destruction already ran inside the action, so none may be left to run a
        // second time.
        EXPECT_EQ(headless_ejecuta_diferidos(), 0u);
    }
}

// A dialog destroyed with its parent before its deferred destruction ran is not touched again.
TEST_F(DlgOkCanTest, ADeferredDestructionRunsSafelyAfterTheParentWasDestroyed)
{
    unsigned short variable = FALSO;
    Dialogo_t *padre = dlgokcan_crea_u("padre", nullptr, L"P", crea_contenido(&variable).panel, CIERTO, FALSO);
    // The parent is built hidden and not shown, so there is no modal loop and the test controls
    // each step itself.
    dialogo_construir_oculto_redisponiendo(padre);
    Dialogo_t *hijo =
        dlgokcan_lanzaDialogoModeless_u("hijo", padre, L"H", crea_contenido(&variable).panel, CIERTO, CIERTO, CIERTO);
    EXPECT_EQ(hijo->estadoVentana, 1u) << "maximised";
    // The initial size is set to the largest value along with the maximised state.
    EXPECT_EQ(hijo->anchoInicial, (ublong)UB_LONG_MAX);
    EXPECT_EQ(hijo->altoInicial, (ublong)UB_LONG_MAX);
    EXPECT_EQ(dialogo_esModeless(hijo), CIERTO);
    // Closes the child but leaves its record alive, with exactly one destruction waiting.
    dlgokcan_finalizar(hijo, FALSO);
    EXPECT_EQ(headless_num_diferidos(), 1u);
    // Destroys the child too, so hijo must not be used after this line.
    dialogo_destruye(&padre);
    // The entry was not withdrawn: it still runs and is counted, but it has to notice that its
    // dialog is gone.
    EXPECT_EQ(headless_ejecuta_diferidos(), 1u);
    EXPECT_EQ(toolkit_esReloj(), FALSO);
}

// A panel run as a program: only the close box ends it, Escape does not
// cancel, and the message line stands under the panel when asked for.
TEST_F(DlgOkCanTest, APanelRunAsAProgramEndsOnlyByItsCloseBox)
{
    for (UBBOOL conLinMsg : {FALSO, CIERTO}) {
        SCOPED_TRACE(testing::Message() << "message line " << conLinMsg);
        unsigned short variable = FALSO;
        Contenido contenido = crea_contenido(&variable);
        struct Visto {
            // Starts with the opposite of the expected value, so the check fails if the action did
            // not run.
            UBBOOL escapeCancela = CIERTO;
            bool envoltorio = false, host = false;
        } visto;
        headless_dialogo_encola_funcion(marca, contenido.check);
        headless_dialogo_encola_funcion(
            [](Dialogo_t *d, void *dato) {
                Visto *v = static_cast<Visto *>(dato);
                v->escapeCancela = d->escapeCancela;
                // The search begins below the root, so a root that itself carries the name "prog"
                // would not count as the wrapper.
                Componente_t *raiz = dialogo_getComponente(d);
                for (ubulong i = 0; i < comp_getNumHijos(raiz); i++)
                    if (comp_getHijo(raiz, i) != nullptr && busca(comp_getHijo(raiz, i), "prog") != nullptr)
                        v->envoltorio = true;
                v->host = busca(d, "host") != nullptr;
            },
            &visto);
        headless_dialogo_encola_aspa();
        dlgokcan_lanza_panel_como_programa_con_solo_aspa_cerrar("prog", nullptr, nullptr, "Programa",
                                                                contenido.panel, conLinMsg);
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
        EXPECT_EQ(visto.escapeCancela, FALSO);
        EXPECT_TRUE(visto.host);
        // A component named "prog" under the root is expected just when the message line was asked
        // for.
        EXPECT_EQ(visto.envoltorio, conLinMsg == CIERTO);
        EXPECT_EQ(variable, CIERTO) << "the close box accepts";
        EXPECT_EQ(toolkit_esReloj(), FALSO);
    }
}

// ---- A list with a selection receiver ---------------------------------------

struct Fila {
    // Reached by the list through its offset in the struct, not by name.
    ubulong valor;
};

// What the host's selection receiver heard: state and flag word of each event.
using Oidos = std::vector<std::pair<ubulong, ubulong>>;

// dato is a cell holding the address of the vector, as with the validator above, so there is one
// level more than a direct pointer.
void anota_item(EventoItSel_t *evt, void *dato)
{
    Oidos *oidos = *static_cast<Oidos **>(dato);
    // Keeps the order and any repeats, so a failed check can print the full history.
    oidos->push_back({evtitsel_getEstado(evt), evtitsel_getFlag(evt)});
}

// The rows are the test's own.
void no_destruye(lista_item_fila_t **dato)
{
    *dato = nullptr;
}

// Written as a host would: an editable list over its array with a current row
// and a selection receiver of its own, inside an OK/Cancel dialog. Accepting takes
// the selection away and gives it back (flag word 2); every road closes
// cleanly and the current row stays the host's.
TEST_F(DlgOkCanTest, AListWithASelectionReceiverLeavesByEveryRoad)
{
    struct Caso {
        const char *nombre;
        Via via;
        UBBOOL aceptado;
        // Whether the receiver must hear the selection being taken away with flag word 2, which is
        // expected for accepting roads.
        bool oyeAceptacion;
    };
    const Caso casos[] = {
        {"OK button", Via::BotonAceptar, CIERTO, true},
        {"finalizar accepting", Via::FinalizarAceptando, CIERTO, true},
        {"Cancel button", Via::BotonCancelar, FALSO, false},
        {"Escape", Via::Escape, FALSO, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The rows live on the stack and the array holds just their addresses, hence a destroy
        // function that clears the pointer without freeing anything.
        Fila filas[] = {{5}, {7}, {9}};
        ArrPuntero *datos = arr_CreaPuntero(0);
        for (Fila &f : filas)
            arr_AppendPuntero(datos, &f);
        // Passed by address as the current row; taking the selection away during an acceptance
        // must not leave another value in it.
        ubulong actual = 1;
        Lista_t *lista = nullptr;
        // Yields two handles on the same list: the returned component goes into the panel, and the
        // one written to lista is used to add columns.
        Componente_t *comp = lista_nousar_crea("lista", datos, NULL, NULL, "Fila", 200, 100, NULL, NULL,
                                               no_destruye, NULL, CIERTO, &actual, &lista, CIERTO);
        lista_columnaAnade(lista, lista_nousar_columnaCreaULong("Valor", "Fila", offsetof(Fila, valor), NULL, FALSO,
                                                                0, 100, 1, FALSO, FALSO));
        // Must outlive the dialog, because selection events can still arrive while it is closing.
        Oidos oidos;
        Oidos **dato = static_cast<Oidos **>(ubixspy_nousar_malloc(sizeof(Oidos *)));
        *dato = &oidos;
        // The same function serves as both callbacks, so whichever of them is called ends up in
        // the one history.
        comp_anadeReceptorSeleccion(comp, rcpitsel_creaConDato(anota_item, anota_item, dato));
        Panel_t *panel = panel_crea("host");
        panel_anade(panel, comp);
        Dialogo_t *dialogo = dlgokcan_crea_u("d", nullptr, L"D", panel, CIERTO, FALSO);
        encola_via(dialogo, c.via);

        EXPECT_EQ(dlgokcan_mostrarAceptado(dialogo), c.aceptado);
        EXPECT_EQ(actual, 1u);
        // Looks for the pair anywhere in the history, since other selection events may come before
        // or after it.
        const bool oida = std::find(oidos.begin(), oidos.end(),
                                    std::pair<ubulong, ubulong>{ITSEL_DESELECCIONADO, 2}) != oidos.end();
        EXPECT_EQ(oida, c.oyeAceptacion) << testing::PrintToString(oidos);
        // The dialog goes first because its list works over the array that is destroyed next.
        dialogo_destruye(&dialogo);
        arr_DestruyePuntero(&datos);
    }
}

} // namespace
