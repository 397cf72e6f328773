// Three-button and timed dialogs over the headless modal loop: every close
// road with its two result flags, refused finishes, the row's layout and
// default button, the count-down in the default button's caption, and the
// wait cursor after each road.
#include "toolkit/vst_test_toolkit.h"
#include "dialogs/dialogo_int.h"

#include <headless/headless.h>
#include <headless/headless_dialogo.h>
#include <vestrol/boton.h>
#include <vestrol/check.h>
#include <vestrol/dialogo.h>
#include <vestrol/dlg3bot.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/panel.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/msidioma.h>
#include <companions/ubixspy.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using vsttest::busca;

// A null caption becomes an empty string, because building a std::wstring from a null pointer is
// undefined.
std::wstring texto(const Componente_t *comp)
{
    const wchar_t *t = comp_getTexto_u(comp);
    return t != nullptr ? t : L"";
}

// Reads the help text from the component record. No help at all reads as an empty string, which is
// what the Cancel button is compared with.
std::wstring texto_ayuda(const Componente_t *comp)
{
    return comp->ayuda != nullptr ? comp->ayuda : L"";
}

// The host's content: one check box bound to the host's variable, refusing
// to finish while *invalido is set.
struct Contenido {
    // The tests do not destroy this panel once a dialog has been built around it; they do so only
    // when the building fails.
    Panel_t *panel;
    Componente_t *check;
};

// The data is a block holding a pointer to the flag, hence the two dereferences. The flag is read
// afresh at every attempt, so a test can lift the refusal while the dialog is open. With the flag
// at CIERTO the answer is FALSO, and the finish is refused.
UBBOOL valida(void *dato)
{
    return *static_cast<UBBOOL **>(dato)[0] == CIERTO ? FALSO : CIERTO;
}

// Builds the content for one dialog. The check box keeps the address of variable, and the block
// keeps that of invalido, so both have to outlive the dialog. With a null invalido no check is
// installed and the content never refuses.
Contenido crea_contenido(unsigned short *variable, UBBOOL *invalido = nullptr)
{
    Panel_t *panel = panel_crea("host");
    Componente_t *check = nousar_check_crea_u("opcion", L"Opción", variable);
    panel_anade(panel, check);
    if (invalido != nullptr) {
        // The block stores the address of the flag, not its value; a copied value could not be
        // changed later by the test. The block goes to the component along with the function and
        // is not freed in these tests.
        UBBOOL **dato = static_cast<UBBOOL **>(ubixspy_nousar_malloc(sizeof(UBBOOL *)));
        *dato = invalido;
        comp_setFuncionSePuedeFinalizar(check, valida, dato);
    }
    return {panel, check};
}

// Script step that ticks the box as the user would, so that the box and the host's variable differ
// until something accepts the dialog.
void marca(Dialogo_t *, void *check)
{
    comp_setMarcado(static_cast<Componente_t *>(check), CIERTO);
}

class Dlg3BotTest : public VstTestToolkit {};

// ---- Close roads -------------------------------------------------------------

enum class Via { Boton1, Boton2, Cancelar, Aspa, Escape, FinalizarAceptando };

// Queues one close road and returns; nothing happens until a modal loop runs the script. The close
// box and Escape are native actions of the headless layer, while the rest are functions run with
// the open dialog.
void encola_via(Via via)
{
    // The step runs after this function has returned, so the id has to be a string literal. The
    // const_cast only fits it to the void pointer parameter; the step just reads it.
    auto boton = [](const char *id) {
        // The dialog is only known inside the loop: the click is queued from there.
        headless_dialogo_encola_funcion(
            [](Dialogo_t *d, void *dato) { comp_hacerClick(busca(d, static_cast<const char *>(dato)), nullptr, CIERTO); },
            const_cast<char *>(id));
    };
    switch (via) {
    case Via::Boton1:
        boton("okcan_ok");
        break;
    case Via::Boton2:
        boton("okcan_ok2");
        break;
    case Via::Cancelar:
        boton("okcan_can");
        break;
    case Via::Aspa:
        headless_dialogo_encola_aspa();
        break;
    case Via::Escape:
        headless_dialogo_encola_escape();
        break;
    // Finishes without any button being clicked. The table below expects this to count as the
    // first accepting button.
    case Via::FinalizarAceptando:
        headless_dialogo_encola_funcion([](Dialogo_t *d, void *) { dlgokcan_finalizar(d, CIERTO); }, nullptr);
        break;
    }
}

// The first three build, show and destroy in one call. The last two build the dialog first and
// show it in a second call, which lets lanza look at it in between.
enum class Constructor { Ancho, Ansi, AnsiEscNoCancela, AnchoConAyuda, CreaYMuestra };

// Runs one dialog to its end and answers whether it was accepted. All the forms get the same id,
// title and captions, so a difference in the result comes from the constructor. pulsado1 is passed
// on as given and may be null.
UBBOOL lanza(Constructor constructor, Panel_t *panel, ubulong botonDefecto, UBBOOL *pulsado1)
{
    switch (constructor) {
    case Constructor::Ancho:
        return dlgokcan_lanza3Botones_u("d", nullptr, L"D", panel, L"Uno", L"Dos", L"Cancelar", botonDefecto,
                                        pulsado1);
    case Constructor::Ansi:
        return dlgokcan_lanza3Botones("d", nullptr, "D", panel, "Uno", "Dos", "Cancelar", botonDefecto, pulsado1);
    case Constructor::AnsiEscNoCancela:
        return dlgokcan_lanza3BotonesEscNoCancela("d", nullptr, "D", panel, "Uno", "Dos", "Cancelar", botonDefecto,
                                                  pulsado1);
    case Constructor::AnchoConAyuda: {
        Dialogo_t *d = dlgokcan_crea3BotonesConAyuda_u("d", nullptr, L"D", panel, L"Uno", L"Ayuda uno", L"Dos",
                                                       L"Ayuda dos", L"Cancelar", botonDefecto);
        // Checked on the built dialog before it is shown. Cancel has no help argument in this
        // constructor, so its help must read as empty.
        EXPECT_EQ(texto_ayuda(busca(d, "okcan_ok")), L"Ayuda uno");
        EXPECT_EQ(texto_ayuda(busca(d, "okcan_ok2")), L"Ayuda dos");
        EXPECT_EQ(texto_ayuda(busca(d, "okcan_can")), L"");
        // The side help bar (shown on Windows for help texts) is not built yet.
        dialogo_set_mostrar_barra_ayudas_lateral(d, 0);
        // Showing does not destroy the dialog in this form. The answer is kept first, and the
        // caller then destroys it.
        UBBOOL aceptado = dlgokcan_mostrar3Botones(d, pulsado1);
        dialogo_destruye(&d);
        return aceptado;
    }
    case Constructor::CreaYMuestra: {
        Dialogo_t *d = dlgokcan_crea3Botones("d", nullptr, "D", panel, "Uno", "Dos", "Cancelar", botonDefecto, FALSO);
        UBBOOL aceptado = dlgokcan_mostrar3Botones(d, pulsado1);
        dialogo_destruye(&d);
        return aceptado;
    }
    }
    // Every enumerator returns from its case; this line only serves a value outside the
    // enumeration.
    return FALSO;
}

TEST_F(Dlg3BotTest, EveryCloseRoadAnswersWhetherAcceptedAndByWhichButton)
{
    struct Caso {
        const char *nombre;
        Constructor constructor;
        Via via;
        UBBOOL aceptado, aceptado1;
    };
    // The two flags together name the road: CIERTO, CIERTO for the first button, CIERTO, FALSO for
    // the second, and FALSO, FALSO for any way of leaving without accepting. A caller that reads
    // only the second flag could not tell the second button from Cancel.
    const Caso casos[] = {
        {"wide, first button", Constructor::Ancho, Via::Boton1, CIERTO, CIERTO},
        {"wide, second button", Constructor::Ancho, Via::Boton2, CIERTO, FALSO},
        {"wide, Cancel", Constructor::Ancho, Via::Cancelar, FALSO, FALSO},
        {"wide, close box", Constructor::Ancho, Via::Aspa, FALSO, FALSO},
        {"wide, Escape", Constructor::Ancho, Via::Escape, FALSO, FALSO},
        {"wide, finalizar accepting", Constructor::Ancho, Via::FinalizarAceptando, CIERTO, CIERTO},
        {"8-bit, first button", Constructor::Ansi, Via::Boton1, CIERTO, CIERTO},
        {"8-bit, second button", Constructor::Ansi, Via::Boton2, CIERTO, FALSO},
        {"8-bit, close box", Constructor::Ansi, Via::Aspa, FALSO, FALSO},
        {"8-bit Escape not cancelling, second button", Constructor::AnsiEscNoCancela, Via::Boton2, CIERTO, FALSO},
        {"with help, second button", Constructor::AnchoConAyuda, Via::Boton2, CIERTO, FALSO},
        {"with help, Cancel", Constructor::AnchoConAyuda, Via::Cancelar, FALSO, FALSO},
        {"built then shown, first button", Constructor::CreaYMuestra, Via::Boton1, CIERTO, CIERTO},
        {"built then shown, close box", Constructor::CreaYMuestra, Via::Aspa, FALSO, FALSO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Starts at FALSO while the script ticks the box. It ends as CIERTO only if the acceptance
        // carried the state of the box into it.
        unsigned short variable = FALSO;
        Contenido contenido = crea_contenido(&variable);
        // The box has to be ticked first: the road queued after it closes the dialog, and a later
        // step would stay pending.
        headless_dialogo_encola_funcion(marca, contenido.check);
        encola_via(c.via);
        // A value that no row expects, so the check below fails if the dialog leaves the result
        // unwritten.
        UBBOOL pulsado1 = 7;
        EXPECT_EQ(lanza(c.constructor, contenido.panel, 1, &pulsado1), c.aceptado);
        EXPECT_EQ(pulsado1, c.aceptado1);
        EXPECT_EQ(variable, c.aceptado) << "the host's variable is written only on acceptance";
        // Nothing left over means that the dialog did not close before its road was run. The next
        // check covers the other side, a loop that ran out of actions while still open.
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
        EXPECT_EQ(headless_diario_cuenta("bucleSinAcciones"), 0u) << "the road closed the dialog";
        EXPECT_EQ(toolkit_esReloj(), FALSO);
    }
}

// Escape is the native window's: the builders only tell it whether it cancels.
TEST_F(Dlg3BotTest, EscapeCancelsUnlessTheBuilderTurnedItOff)
{
    struct Caso {
        const char *nombre;
        Constructor constructor;
        UBBOOL escapeCancela, redimensionable;
    };
    // The builder with Escape turned off differs in a second point: its dialog can be resized,
    // while the other two are fixed.
    const Caso casos[] = {
        {"lanza3Botones_u", Constructor::Ancho, CIERTO, FALSO},
        {"lanza3Botones", Constructor::Ansi, CIERTO, FALSO},
        {"lanza3BotonesEscNoCancela", Constructor::AnsiEscNoCancela, FALSO, CIERTO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        unsigned short variable = FALSO;
        // The flags start at 7 so that a step that never ran cannot pass for a real answer.
        struct Visto {
            UBBOOL escapeCancela = 7, redimensionable = 7;
            std::vector<UBBOOL> enBucle;
        } visto;
        // The launchers destroy their dialog before returning, so its flags can only be read by a
        // step inside the loop.
        headless_dialogo_encola_funcion(
            [](Dialogo_t *d, void *dato) {
                static_cast<Visto *>(dato)->escapeCancela = d->escapeCancela;
                static_cast<Visto *>(dato)->redimensionable = dialogo_esRedimensionable(d);
            },
            &visto);
        headless_dialogo_encola_escape();
        // Where Escape cancels, the dialog closes there and anything queued after it would stay
        // pending. The further steps are therefore added only for the dialog that stays open.
        if (c.escapeCancela == FALSO) {
            headless_dialogo_encola_funcion(
                [](Dialogo_t *d, void *dato) {
                    static_cast<Visto *>(dato)->enBucle.push_back(headless_dialogo_en_bucle(d));
                },
                &visto);
            headless_dialogo_encola_aspa(); // closes what Escape left open
        }
        // Also shows that a caller not interested in which button was pressed may pass a null
        // pointer.
        EXPECT_EQ(lanza(c.constructor, crea_contenido(&variable).panel, 1, nullptr), FALSO);
        EXPECT_EQ(visto.escapeCancela, c.escapeCancela);
        EXPECT_EQ(visto.redimensionable, c.redimensionable);
        // An empty list means that the step was not queued. One CIERTO means that it ran after
        // Escape and found the loop still running.
        EXPECT_EQ(visto.enBucle, c.escapeCancela == CIERTO ? std::vector<UBBOOL>{} : std::vector<UBBOOL>{CIERTO})
            << "Escape that does not cancel leaves the dialog open";
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
        EXPECT_EQ(headless_diario_cuenta("bucleSinAcciones"), 0u) << "a road closed the dialog";
    }
}

// A refused finish keeps the dialog open with both flags back to FALSO; the next road decides.
TEST_F(Dlg3BotTest, ARefusedAcceptKeepsTheDialogOpenAndTheNextButtonDecides)
{
    struct Caso {
        const char *nombre;
        Via primera, segunda;
        UBBOOL aceptado, aceptado1;
    };
    // Each row mixes two roads so that a trace of the first would show. If the refused first
    // button left its flag set, "first refused, then second" would end as CIERTO, CIERTO instead
    // of CIERTO, FALSO.
    const Caso casos[] = {
        {"first refused, then second", Via::Boton1, Via::Boton2, CIERTO, FALSO},
        {"second refused, then first", Via::Boton2, Via::Boton1, CIERTO, CIERTO},
        {"first refused, then Cancel", Via::Boton1, Via::Cancelar, FALSO, FALSO},
        {"first refused, then close box", Via::Boton1, Via::Aspa, FALSO, FALSO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        unsigned short variable = FALSO;
        UBBOOL invalido = CIERTO;
        Contenido contenido = crea_contenido(&variable, &invalido);
        // The script runs in this order: tick the box, take the first road and be refused, record
        // the state and lift the refusal, then take the second road. Lifting it any earlier would
        // let the first road close the dialog.
        headless_dialogo_encola_funcion(marca, contenido.check);
        encola_via(c.primera);
        // Filled by the step between the two roads. Lists are used rather than single values, so
        // the checks also prove that the step ran exactly once.
        struct Visto {
            UBBOOL *invalido;
            std::vector<UBBOOL> enBucle, aceptado, aceptado1;
        } visto{&invalido, {}, {}, {}};
        headless_dialogo_encola_funcion(
            [](Dialogo_t *d, void *dato) {
                Visto *v = static_cast<Visto *>(dato);
                v->enBucle.push_back(headless_dialogo_en_bucle(d));
                v->aceptado.push_back(dialogo_getFlag(d, "dlgokcan_aceptado"));
                v->aceptado1.push_back(dialogo_getFlag(d, "dlgokcan_aceptado_1"));
                *v->invalido = FALSO;
            },
            &visto);
        encola_via(c.segunda);
        UBBOOL pulsado1 = 7;
        EXPECT_EQ(dlgokcan_lanza3Botones_u("d", nullptr, L"D", contenido.panel, L"Uno", L"Dos", L"Cancelar", 1,
                                           &pulsado1),
                  c.aceptado);
        // Open after the refusal, and below, both flags back at FALSO: the press must leave
        // nothing behind that the next road could inherit.
        EXPECT_EQ(visto.enBucle, std::vector<UBBOOL>{CIERTO});
        EXPECT_EQ(visto.aceptado, std::vector<UBBOOL>{FALSO});
        EXPECT_EQ(visto.aceptado1, std::vector<UBBOOL>{FALSO});
        EXPECT_EQ(pulsado1, c.aceptado1);
        EXPECT_EQ(variable, c.aceptado);
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
    }
}

// ---- The row -----------------------------------------------------------------

// Left edges of the row's buttons in the shown dialog (-1 when absent),
// and which of them is the default button.
struct Fila {
    // The positions start at -1 so that an absent button cannot be taken for one at the left edge.
    // All the buttons write to the same anchoBoton, so it ends up holding the width of the last
    // one present.
    ublong ok = -1, ok2 = -1, can = -1, ancho = 0, anchoBoton = 0;
    std::vector<std::string> defecto;
};

// Runs as a step of the loop, because only there does the dialog exist with its final size. The
// results go to the Fila of the test, which is compared after the dialog has closed.
void mide(Dialogo_t *dialogo, void *dato)
{
    Fila *fila = static_cast<Fila *>(dato);
    // The native window lays the open dialog out at its size.
    Componente_t *raiz = dialogo_getComponente(dialogo);
    comp_setLimites(raiz, raiz->x, raiz->y, (ubulong)raiz->ancho, (ubulong)raiz->alto, CIERTO);
    // Two components answer to the id "okcan". The search from the dialog finds the outer strip,
    // so the box that holds the buttons is looked for under child 1 of that strip. Its width is
    // the one the button positions are compared with.
    Componente_t *tira = busca(dialogo, "okcan");
    Componente_t *caja = busca(comp_getHijo(tira, 1), "okcan");
    fila->ancho = (ublong)caja->ancho;
    const char *ids[] = {"okcan_ok", "okcan_ok2", "okcan_can"};
    // Runs in step with ids, so the position found for ids[i] goes into the matching field.
    ublong *x[] = {&fila->ok, &fila->ok2, &fila->can};
    for (int i = 0; i < 3; i++) {
        Componente_t *boton = busca(dialogo, ids[i]);
        if (boton == nullptr)
            continue;
        *x[i] = boton->x;
        fila->anchoBoton = (ublong)boton->ancho;
        // Collects every button marked as default, so two marks, or a mark on the wrong button,
        // show up in the comparison.
        if (boton_esBotonDefecto(boton_getBoton(boton)) == CIERTO)
            fila->defecto.push_back(ids[i]);
    }
}

TEST_F(Dlg3BotTest, TheRowPlacesItsButtonsByHowManyThereAreAndMarksTheDefault)
{
    struct Caso {
        const char *nombre;
        // dos and tres say whether the second and the Cancel caption are given. The first button
        // is always there, and a missing one is passed as a null caption.
        bool ansi;
        bool dos, tres;
        UBBOOL separados;
        ubulong botonDefecto;
        bool juntos; // the two accepting buttons side by side at the left
    };
    const Caso casos[] = {
        {"wide, three spread", false, true, true, FALSO, 1, false},
        {"wide, three with the accepting pair together", false, true, true, CIERTO, 2, true},
        {"wide, two", false, true, false, FALSO, 2, false},
        {"wide, accept and cancel", false, false, true, FALSO, 3, false},
        {"wide, one", false, false, false, FALSO, 1, false},
        {"8-bit, three", true, true, true, FALSO, 3, false},
        {"8-bit, one without default", true, false, false, FALSO, 0, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        unsigned short variable = FALSO;
        Panel_t *panel = crea_contenido(&variable).panel;
        // A wide content, so that the row has room to spread.
        comp_setDimMinimaExigida(panel_getComp(panel), 600, 50);
        Fila fila;
        // The measuring has to come before the close box, which ends the loop and takes the dialog
        // with it.
        headless_dialogo_encola_funcion(mide, &fila);
        headless_dialogo_encola_aspa();
        // The 8-bit form has no argument to keep the accepting pair together, which is why its
        // rows expect the spread layout.
        if (c.ansi)
            dlgokcan_lanza3BotonesConAyuda("d", nullptr, "D", panel, "Uno", nullptr, c.dos ? "Dos" : nullptr, nullptr,
                                           c.tres ? "Cancelar" : nullptr, c.botonDefecto, nullptr);
        else
            dlgokcan_lanza3BotonesConAyuda_u("d", nullptr, L"D", panel, L"Uno", nullptr, c.dos ? L"Dos" : nullptr,
                                             nullptr, c.separados, c.tres ? L"Cancelar" : nullptr, c.botonDefecto,
                                             CIERTO, FALSO, nullptr);
        // The fractions used below mean something only if the row really is wide. The content asks
        // for 600, so anything up to 500 stops the test.
        ASSERT_GT(fila.ancho, 500);
        // Upper limit for the distance between the left edges of two neighbours. With buttons 80
        // wide it is 110, so a second button starting 90 after the first is beside it, and one
        // starting 250 after it is not.
        const ublong cerca = fila.anchoBoton + 30; // one standard separation between neighbours
        if (!c.dos && !c.tres) {
            // Space to the right of the button, compared with the space to its left. One unit of
            // difference is allowed for an odd remainder: a button of 80 in a row of 601 leaves
            // 521, split as 260 and 261.
            ublong derecha = fila.ancho - (fila.ok + fila.anchoBoton);
            EXPECT_LE(std::abs(fila.ok - derecha), 1) << "a lone button is centred";
        } else {
            EXPECT_LT(fila.ok, fila.ancho / 8) << "the first button at the left end";
        }
        if (c.tres) {
            // It is the left edge that is compared. In a row 600 wide, Cancel has to start beyond
            // 450, while the first button has to start before 75.
            EXPECT_GT(fila.can, fila.ancho * 3 / 4) << "Cancel at the right end";
        }
        if (c.dos && c.tres) {
            if (c.juntos)
                EXPECT_LE(fila.ok2 - fila.ok, cerca) << "the second beside the first";
            else
                EXPECT_GT(fila.ok2 - fila.ok, cerca) << "the second away from the first";
        }
        // Without Cancel the second button takes over the right end, the place that Cancel has in
        // the rows above.
        if (c.dos && !c.tres) {
            EXPECT_GT(fila.ok2, fila.ancho * 3 / 4) << "of two, the second at the right end";
        }
        const char *ids[] = {"okcan_ok", "okcan_ok2", "okcan_can"};
        std::vector<std::string> defecto;
        // botonDefecto counts from 1, and 0 means no default button. So 3 names "okcan_can", and 0
        // leaves the expected list empty.
        if (c.botonDefecto > 0)
            defecto.push_back(ids[c.botonDefecto - 1]);
        EXPECT_EQ(fila.defecto, defecto);
        EXPECT_EQ(toolkit_esReloj(), FALSO);
    }
}

TEST_F(Dlg3BotTest, ACancelButtonThatIsTheDefaultTakesTheFocusWhenShown)
{
    unsigned short variable = FALSO;
    struct Visto {
        std::string foco, cancelar;
    } visto;
    // Asks the journal which component was last given the focus, from a step that runs once the
    // dialog is on show. Both ids are copied into strings, because they are compared after the
    // dialog has been destroyed.
    headless_dialogo_encola_funcion(
        [](Dialogo_t *d, void *dato) {
            Visto *v = static_cast<Visto *>(dato);
            const char *foco = headless_diario_ultimo_componente("setFoco");
            // The journal may have no such entry. The empty string then differs from the id of the
            // Cancel button and fails the comparison, where a null pointer would be undefined.
            v->foco = foco != nullptr ? foco : "";
            v->cancelar = comp_idUnico(busca(d, "okcan_can"));
        },
        &visto);
    headless_dialogo_encola_aspa();
    dlgokcan_lanza3Botones_u("d", nullptr, L"D", crea_contenido(&variable).panel, L"Uno", L"Dos", L"Cancelar", 3,
                             nullptr);
    EXPECT_EQ(visto.foco, visto.cancelar);
}

TEST_F(Dlg3BotTest, AMissingDefaultButtonOrFirstCaptionIsAnInternalError)
{
    struct Caso {
        const wchar_t *texto1, *texto2, *texto3;
        ubulong botonDefecto;
        const char *error;
    };
    // The first two rows choose a default button whose caption is missing, the third a number
    // beyond the three buttons, and the last leaves out the first caption, which is the only
    // compulsory one.
    const Caso casos[] = {
        {L"Uno", nullptr, L"Cancelar", 2, "botonDefecto != 2"},
        {L"Uno", L"Dos", nullptr, 3, "botonDefecto != 3"},
        {L"Uno", L"Dos", L"Cancelar", 4, "botonDefecto <= 3"},
        {nullptr, L"Dos", L"Cancelar", 1, "(botonAceptar1) != NULL"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.error);
        unsigned short variable = FALSO;
        Panel_t *panel = crea_contenido(&variable).panel;
        // Set to null beforehand, so the check after the error proves that the constructor handed
        // nothing back.
        Dialogo_t *dialogo = nullptr;
        EXPECT_ERROR_INTERNO(dialogo = dlgokcan_crea3Botones_u("d", nullptr, L"D", panel, c.texto1, c.texto2,
                                                               c.texto3, c.botonDefecto, nullptr, FALSO, FALSO),
                             c.error);
        EXPECT_EQ(dialogo, nullptr);
        // A constructor that fails has not taken the panel, so it is still the test's to destroy.
        // The destructor wants the address of a component pointer, hence the local variable.
        Componente_t *comp = panel_getComp(panel);
        comp_destruye(&comp);
    }
}

// ---- Timed dialogs -----------------------------------------------------------------

// The counting button's caption and the loop's state after each tick.
struct Cuenta {
    // Each call to anota_cuenta adds one entry to each of the three lists, so equal indices
    // describe the same moment.
    const char *id;
    std::vector<std::wstring> textos;
    std::vector<UBBOOL> enBucle;
    std::vector<ubulong> timer;
};

// Looks at timer 1, the one that drives the count. Its value is 1000 while the count runs and 0
// once it has been stopped.
void anota_cuenta(Dialogo_t *d, void *dato)
{
    Cuenta *c = static_cast<Cuenta *>(dato);
    c->textos.push_back(texto(busca(d, c->id)));
    c->enBucle.push_back(headless_dialogo_en_bucle(d));
    c->timer.push_back(headless_dialogo_timer(d, 1));
}

// Removes the access key marks, so a caption can be compared with the plain text without fixing
// which letter was chosen as its key. It works on its own copy; the caller's string keeps its
// marks.
std::wstring sin_marca(std::wstring texto)
{
    texto.erase(std::remove(texto.begin(), texto.end(), L'&'), texto.end());
    return texto;
}

// The caption shown before the first tick, then after each tick but the last.
std::vector<std::wstring> cuenta_esperada(const std::wstring &inicial, ubulong segundos, const std::wstring &unidad)
{
    // For "Dos", 3 and "segundos" this gives "Dos", "Dos (3 segundos)", "Dos (2 segundos)" and
    // "Dos (1 segundos)", one entry more than there are seconds. The unit is not made singular for
    // 1.
    std::vector<std::wstring> textos{inicial};
    for (ubulong n = segundos; n > 0; n--)
        textos.push_back(inicial + L" (" + std::to_wstring(n) + L" " + unidad + L")");
    return textos;
}

TEST_F(Dlg3BotTest, TheDefaultButtonCountsDownInItsCaptionAndPressesItself)
{
    struct Caso {
        const char *nombre;
        ubulong idioma, segundos, botonDefecto;
        const wchar_t *caption, *unidad;
        UBBOOL aceptado, aceptado1;
    };
    // The button that presses itself decides the result just as a click would: on Cancel, the time
    // running out means a refusal.
    const Caso casos[] = {
        {"3 s on the second button", 0, 3, 2, L"Dos", L"segundos", CIERTO, FALSO},
        {"3 s on Cancel", 0, 3, 3, L"Cancelar", L"segundos", FALSO, FALSO},
        {"1 s on the first button, in English", 8, 1, 1, L"Uno", L"seconds", CIERTO, CIERTO},
    };
    // The language is shared by the whole process, so it is noted here and put back at the end,
    // for the sake of the tests that run later.
    const ubulong idiomaAntes = msidioma_idioma_actual();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        msidioma_establece_idioma(c.idioma);
        unsigned short variable = FALSO;
        Contenido contenido = crea_contenido(&variable);
        const char *ids[] = {"okcan_ok", "okcan_ok2", "okcan_can"};
        Cuenta cuenta{ids[c.botonDefecto - 1], {}, {}, {}};
        headless_dialogo_encola_funcion(marca, contenido.check);
        headless_dialogo_encola_funcion(anota_cuenta, &cuenta);
        // The first tick only shows the full count, so a dialog of n seconds needs n ticks to
        // count and one more for the press. One second takes two ticks: "(1 seconds)" and then the
        // press.
        for (ubulong i = 0; i < c.segundos; i++) {
            headless_dialogo_encola_timer(1);
            headless_dialogo_encola_funcion(anota_cuenta, &cuenta);
        }
        headless_dialogo_encola_timer(1); // the press
        // The script is queued before the dialog exists. That works because nothing is taken from
        // the queue until the dialog is shown, and each step receives the dialog as an argument.
        Dialogo_t *dialogo = dlgokcan_crea3Botones_con_reintentar("d", nullptr, L"D", contenido.panel, L"Uno",
                                                                  L"Dos", L"Cancelar", c.botonDefecto, c.segundos);
        UBBOOL pulsado1 = 7;
        EXPECT_EQ(dlgokcan_mostrar3Botones(dialogo, &pulsado1), c.aceptado);
        EXPECT_EQ(pulsado1, c.aceptado1);
        // Fatal, because the next lines read the first entry. The count also proves that every
        // recording step ran before the dialog closed.
        ASSERT_EQ(cuenta.textos.size(), c.segundos + 1);
        EXPECT_EQ(sin_marca(cuenta.textos[0]), c.caption);
        // The expected captions are built from the one seen at the start, so the access key mark
        // may be on any letter but has to stay in the same place.
        EXPECT_EQ(cuenta.textos, cuenta_esperada(cuenta.textos[0], c.segundos, c.unidad))
            << "the count keeps the caption with its access key";
        EXPECT_EQ(cuenta.enBucle, std::vector<UBBOOL>(c.segundos + 1, CIERTO)) << "open until the last tick";
        EXPECT_EQ(cuenta.timer, std::vector<ubulong>(c.segundos + 1, 1000u)) << "one tick a second";
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
        EXPECT_EQ(variable, c.aceptado);
        EXPECT_EQ(toolkit_esReloj(), FALSO);
        dialogo_destruye(&dialogo);
    }
    msidioma_establece_idioma(idiomaAntes);
}

// The count belongs to its dialog: another timed dialog run meanwhile, or a
// tick of another timer, does not shorten it.
TEST_F(Dlg3BotTest, ACountIsNotShortenedByAnotherTimedDialogOrAnotherTimer)
{
    const ubulong idiomaAntes = msidioma_idioma_actual();
    // Fixed because the expected captions below contain the unit as a word.
    msidioma_establece_idioma(0);
    unsigned short variable = FALSO, otra = FALSO;
    Contenido contenido = crea_contenido(&variable);
    // Carries what the nested step needs from the test: the variable for the second dialog, the
    // record of the first one's count, and the answer of the second.
    struct Paso {
        unsigned short *otra;
        Cuenta cuenta;
        UBBOOL otraAceptada;
    } paso{&otra, {"okcan_ok", {}, {}, {}}, 7};
    headless_dialogo_encola_timer(1);
    headless_dialogo_encola_funcion(anota_cuenta, &paso.cuenta); // "(3 ...)"
    headless_dialogo_encola_funcion(
        [](Dialogo_t *, void *dato) {
            Paso *p = static_cast<Paso *>(dato);
            // A second timed dialog of one second runs to its end inside the first.
            headless_dialogo_encola_timer(1);
            // The second tick presses the inner default button. Both ticks are queued just before
            // the inner dialog is shown, so its loop is the one that uses them.
            headless_dialogo_encola_timer(1);
            Dialogo_t *d = dlgokcan_crea3Botones_con_reintentar("otro", nullptr, L"O", crea_contenido(p->otra).panel,
                                                                L"Sí", nullptr, L"No", 3, 1);
            // Runs a complete modal loop inside a step of the outer one. A count kept in one place
            // for all dialogs would come back from here changed.
            p->otraAceptada = dlgokcan_mostrar3Botones(d, nullptr);
            dialogo_destruye(&d);
            // Back in the first dialog: a tick of a further timer, then its own ticks.
            headless_dialogo_encola_timer(2);
            // The outer script holds nothing beyond this step, so whatever the first dialog still
            // needs is queued here, before the step returns.
            headless_dialogo_encola_funcion(anota_cuenta, &p->cuenta); // still "(3 ...)"
            headless_dialogo_encola_timer(1);
            headless_dialogo_encola_funcion(anota_cuenta, &p->cuenta); // "(2 ...)"
            headless_dialogo_encola_timer(1);
            headless_dialogo_encola_funcion(anota_cuenta, &p->cuenta); // "(1 ...)"
            headless_dialogo_encola_timer(1);                          // the press
        },
        &paso);
    Dialogo_t *dialogo = dlgokcan_crea3Botones_con_reintentar("d", nullptr, L"D", contenido.panel, L"Uno", L"Dos",
                                                              L"Cancelar", 1, 3);
    UBBOOL pulsado1 = 7;
    EXPECT_EQ(dlgokcan_mostrar3Botones(dialogo, &pulsado1), CIERTO);
    EXPECT_EQ(pulsado1, CIERTO);
    EXPECT_EQ(paso.otraAceptada, FALSO) << "the inner dialog ended on its Cancel";
    ASSERT_EQ(paso.cuenta.textos.size(), 4u);
    // Cuts the caption before the count, so "Uno (3 segundos)" leaves "Uno" with its access key
    // mark, from which the expected captions are then rebuilt.
    const std::wstring uno = paso.cuenta.textos[0].substr(0, paso.cuenta.textos[0].find(L" ("));
    EXPECT_EQ(sin_marca(uno), L"Uno");
    // Two entries with 3, before and after the inner dialog and the tick of timer 2, show that
    // neither of them counted. The last two come from the dialog's own ticks.
    EXPECT_EQ(paso.cuenta.textos, (std::vector<std::wstring>{uno + L" (3 segundos)", uno + L" (3 segundos)",
                                                              uno + L" (2 segundos)", uno + L" (1 segundos)"}));
    EXPECT_EQ(paso.cuenta.enBucle, std::vector<UBBOOL>(4, CIERTO));
    EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
    dialogo_destruye(&dialogo);
    msidioma_establece_idioma(idiomaAntes);
}

// A press the content refuses leaves the dialog open, the timer stopped and
// the caption plain; later ticks change nothing, and the user decides.
TEST_F(Dlg3BotTest, ARefusedTimedPressStopsTheCount)
{
    struct Caso {
        const char *nombre;
        ubulong botonDefecto;
        Via despues;
        UBBOOL aceptado, aceptado1;
    };
    // The second row also checks that a timed press on one button, once refused, does not affect a
    // later click on the other.
    const Caso casos[] = {
        {"first button refused, then Cancel", 1, Via::Cancelar, FALSO, FALSO},
        {"second button refused, then the first", 2, Via::Boton1, CIERTO, CIERTO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        unsigned short variable = FALSO;
        UBBOOL invalido = CIERTO;
        Contenido contenido = crea_contenido(&variable, &invalido);
        const char *ids[] = {"okcan_ok", "okcan_ok2", "okcan_can"};
        struct Paso {
            UBBOOL *invalido;
            Cuenta cuenta;
        } paso{&invalido, {ids[c.botonDefecto - 1], {}, {}, {}}};
        // The script with a count of 1: record the plain caption, tick to "(1 segundos)", tick to
        // a refused press, record, two more ticks, record, lift the refusal, and let the user
        // decide.
        headless_dialogo_encola_funcion(anota_cuenta, &paso.cuenta);
        headless_dialogo_encola_timer(1);
        headless_dialogo_encola_timer(1); // refused press
        headless_dialogo_encola_funcion(anota_cuenta, &paso.cuenta);
        // With the count over, these ticks must neither start it again nor press the button a
        // second time. They come while the content still refuses, so the record that follows shows
        // the state they leave.
        headless_dialogo_encola_timer(1);
        headless_dialogo_encola_timer(1);
        headless_dialogo_encola_funcion(anota_cuenta, &paso.cuenta);
        // The refusal is lifted only now, so that no earlier press could have been accepted. The
        // row that ends with the first button needs this in order to close.
        headless_dialogo_encola_funcion([](Dialogo_t *, void *dato) { *static_cast<UBBOOL *>(dato) = FALSO; },
                                        &invalido);
        encola_via(c.despues);
        Dialogo_t *dialogo = dlgokcan_crea3Botones_con_reintentar("d", nullptr, L"D", contenido.panel, L"Uno",
                                                                  L"Dos", L"Cancelar", c.botonDefecto, 1);
        UBBOOL pulsado1 = 7;
        EXPECT_EQ(dlgokcan_mostrar3Botones(dialogo, &pulsado1), c.aceptado);
        EXPECT_EQ(pulsado1, c.aceptado1);
        ASSERT_EQ(paso.cuenta.textos.size(), 3u);
        const std::wstring plano = paso.cuenta.textos[0];
        EXPECT_EQ(sin_marca(plano), c.botonDefecto == 1 ? L"Uno" : L"Dos");
        EXPECT_EQ(paso.cuenta.textos, (std::vector<std::wstring>{plano, plano, plano})) << "the plain caption again";
        EXPECT_EQ(paso.cuenta.enBucle, (std::vector<UBBOOL>{CIERTO, CIERTO, CIERTO}));
        // The timer is already set before the first tick, and reads 0 after the refused press and
        // after the two extra ticks.
        EXPECT_EQ(paso.cuenta.timer, (std::vector<ubulong>{1000, 0, 0})) << "the timer was stopped";
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
        dialogo_destruye(&dialogo);
    }
}

// The three-button dialogs hold no raise of the wait cursor, so running one
// leaves the host's own raise in place.
TEST_F(Dlg3BotTest, RunningAThreeButtonDialogLeavesTheHostsWaitCursorAlone)
{
    unsigned short variable = FALSO;
    // Raised once, as a host might do before opening dialogs. The three dialogs below run to a
    // close box, run to a timed press, and are destroyed without being shown.
    toolkit_setReloj(CIERTO);
    headless_dialogo_encola_aspa();
    dlgokcan_lanza3Botones_u("d", nullptr, L"D", crea_contenido(&variable).panel, L"Uno", nullptr, L"No", 1,
                             nullptr);
    // One tick to show the count and one for the press, so the timed dialog ends by itself on its
    // default button, here the Cancel one.
    headless_dialogo_encola_timer(1);
    headless_dialogo_encola_timer(1);
    Dialogo_t *timed = dlgokcan_crea3Botones_con_reintentar("t", nullptr, L"T", crea_contenido(&variable).panel,
                                                            L"Uno", nullptr, L"No", 3, 1);
    dlgokcan_mostrar3Botones(timed, nullptr);
    dialogo_destruye(&timed);
    Dialogo_t *unshown = dlgokcan_crea3Botones("u", nullptr, "U", crea_contenido(&variable).panel, "Uno", nullptr,
                                               nullptr, 1, FALSO);
    dialogo_destruye(&unshown);
    EXPECT_EQ(toolkit_esReloj(), CIERTO);
    // A single lowering has to be enough. Had one of the dialogs left a raise of its own behind,
    // the wait cursor would still be on after this.
    toolkit_setReloj(FALSO);
    EXPECT_EQ(toolkit_esReloj(), FALSO);
}

} // namespace
