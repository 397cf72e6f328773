// Dialog records: what every constructor makes, the argument-to-slot order of
// the native table, the finders, parent and child bookkeeping, destruction
// with the monitor, and dialogs whose parent is a dummy dialog.
#include "toolkit/vst_test_toolkit.h"
#include "dialogs/dialogo_int.h"

#include <vestrol/dialogo.h>
#include <vestrol/dialogoimpl.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtcomp.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/panel.h>
#include <vestrol/vestrol.h>

#include <companions/ubenv.h>
#include <companions/ubixspy.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Unique ids of the components destroyed since the last clear.
std::vector<std::string> g_destruidos;

// The id goes into the list as a std::string, so an entry can still be compared after its
// component is gone.
void anota_destruccion(EventoComp_t *evt, void *)
{
    g_destruidos.push_back(comp_idUnico(evtcomp_getComponente(evt)));
}

// Hooks anota_destruccion to the destruction event of the dialog's component. It has to be called
// while the dialog is alive. Only dialogs passed here show up in g_destruidos, so a test chooses
// exactly whose end it wants to see.
void vigila_destruccion(Dialogo_t *dialogo)
{
    comp_anadeReceptorComp(dialogo_getComponente(dialogo),
                           rcpcomp_creaConDato(EVTCOMP_DESTRUCCION, anota_destruccion, nullptr));
}

// Adds nothing to the toolkit fixture; it only gives these tests a suite name of their own.
class DialogoTest : public VstTestToolkit {};

// What one constructor must leave in the new record. The rows below fill it by position, so the
// order of the fields matters: kind, the six flags, then x and y. Swapping two flags here would
// still compile and silently change what every row expects.
struct Esperado {
    ubulong tipo;
    UBBOOL modal, conBarraTitulo, redimensionable, siempreVisible, permiteCerrarConAspa, esDeProgreso;
    ublong x, y; // initial position (UB_LONG_MAX: none)
};

TEST_F(DialogoTest, EveryConstructorGivesItsKindModalityStylesAndPosition)
{
    // One parent serves all the rows that need one. It outlives each child, because a row destroys
    // its own dialog before the next row runs.
    Dialogo_t *padre = dialogo_crea("padre", nullptr, "Padre");
    // Short name that keeps the rows readable; in the x and y columns it means that the
    // constructor sets no initial position.
    const ublong N = UB_LONG_MAX;
    // The constructor call is kept as a function, so the dialog is made only inside the loop,
    // under the trace that names its row. The lambdas capture by reference, so padre must stay
    // alive until the loop ends.
    struct Caso {
        const char *nombre;
        std::function<Dialogo_t *()> crea;
        Esperado esperado;
    };
    // Read a row as name, call, and expected record. For example, "creaEx fixed" passes 30, 40 and
    // FALSO, and expects a modal dialog with no title bar, not resizable, closable with the close
    // box, at 30, 40. Its resizable sibling creaEx_u does expect the title bar.
    const Caso casos[] = {
        {"crea", [&] { return dialogo_crea("d", padre, "t"); },
         {DIALOGO_TIPO_NORMAL, CIERTO, CIERTO, CIERTO, FALSO, CIERTO, FALSO, N, N}},
        {"crea_u fixed", [&] { return dialogo_crea_u("d", padre, L"t", FALSO); },
         {DIALOGO_TIPO_NORMAL, CIERTO, CIERTO, FALSO, FALSO, CIERTO, FALSO, N, N}},
        {"crea_u_ex", [&] { return dialogo_crea_u_ex("d", padre, L"t", CIERTO, CIERTO); },
         {DIALOGO_TIPO_NORMAL, CIERTO, CIERTO, CIERTO, FALSO, CIERTO, FALSO, N, N}},
        {"creaEx fixed: no title bar", [&] { return dialogo_creaEx("d", padre, "t", 30, 40, FALSO); },
         {DIALOGO_TIPO_NORMAL, CIERTO, FALSO, FALSO, FALSO, CIERTO, FALSO, 30, 40}},
        {"creaEx_u resizable", [&] { return dialogo_creaEx_u("d", padre, L"t", -5, 7, CIERTO); },
         {DIALOGO_TIPO_NORMAL, CIERTO, CIERTO, CIERTO, FALSO, CIERTO, FALSO, -5, 7}},
        {"modeless", [&] { return dialogo_creaModeless("d", padre, "t"); },
         {DIALOGO_TIPO_NORMAL, FALSO, CIERTO, CIERTO, FALSO, CIERTO, FALSO, N, N}},
        {"modeless_u", [&] { return dialogo_creaModeless_u("d", padre, L"t"); },
         {DIALOGO_TIPO_NORMAL, FALSO, CIERTO, CIERTO, FALSO, CIERTO, FALSO, N, N}},
        {"modelessEx fixed", [&] { return dialogo_creaModelessEx("d", padre, "t", 1, 2, FALSO); },
         {DIALOGO_TIPO_NORMAL, FALSO, FALSO, FALSO, FALSO, CIERTO, FALSO, 1, 2}},
        {"modelessEx_u without position",
         [&] { return dialogo_creaModelessEx_u("d", padre, L"t", FALSO, 1, 2, FALSO, CIERTO, FALSO); },
         {DIALOGO_TIPO_NORMAL, FALSO, CIERTO, FALSO, FALSO, CIERTO, FALSO, N, N}},
        {"modelessEx_u with position",
         [&] { return dialogo_creaModelessEx_u("d", padre, L"t", CIERTO, 8, 9, CIERTO, FALSO, CIERTO); },
         {DIALOGO_TIPO_NORMAL, FALSO, FALSO, CIERTO, FALSO, CIERTO, FALSO, 8, 9}},
        {"progress", [&] { return dialogo_creaParaProgreso("d", padre, "t", FALSO); },
         {DIALOGO_TIPO_NORMAL, FALSO, CIERTO, FALSO, FALSO, CIERTO, CIERTO, N, N}},
        {"tooltip", [&] { return dialogo_creaParaTooltip("d", padre, "t", 11, 12); },
         {DIALOGO_TIPO_TOOLTIP, FALSO, FALSO, FALSO, CIERTO, FALSO, FALSO, 11, 12}},
        {"drop-down menu", [&] { return dialogo_creaMenuDesplegable("d", padre, "t", 13, 14); },
         {DIALOGO_TIPO_DESPLEGABLE, FALSO, FALSO, FALSO, CIERTO, FALSO, FALSO, 13, 14}},
        {"drop-down", [&] { return dialogo_creaParaDesplegable("d", padre); },
         {DIALOGO_TIPO_DESPLEGABLE, FALSO, FALSO, FALSO, FALSO, CIERTO, FALSO, N, N}},
        {"MDI", [&] { return dialogo_creaParaMDI("d", nullptr, "t", 15, 16, 200, 100, FALSO); },
         {DIALOGO_TIPO_MDI, FALSO, CIERTO, CIERTO, FALSO, CIERTO, FALSO, 15, 16}},
    };
    // Rows can share the id "d" under the same parent because each dialog is destroyed at the end
    // of its own pass.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Dialogo_t *d = caso.crea();
        const Esperado &e = caso.esperado;
        EXPECT_EQ(d->tipo_dialogo, e.tipo);
        EXPECT_EQ(dialogo_esModal(d), e.modal);
        // The two queries must be exact opposites: a row with modal CIERTO expects FALSO here, and
        // the other way round.
        EXPECT_EQ(dialogo_esModeless(d), e.modal == CIERTO ? FALSO : CIERTO);
        EXPECT_EQ(d->conBarraTitulo, e.conBarraTitulo);
        EXPECT_EQ(dialogo_esRedimensionable(d), e.redimensionable);
        EXPECT_EQ(d->siempreVisible, e.siempreVisible);
        EXPECT_EQ(d->permiteCerrarConAspa, e.permiteCerrarConAspa);
        EXPECT_EQ(d->esDeProgreso, e.esDeProgreso);
        EXPECT_EQ(d->coordenadaXInicial, e.x);
        EXPECT_EQ(d->coordenadaYInicial, e.y);
        Componente_t *comp = dialogo_getComponente(d);
        // A fatal check, because the lines below dereference the component. A failure here leaves
        // the whole test, not just this row.
        ASSERT_NE(comp, nullptr);
        EXPECT_EQ(comp->tipo, (TipoComponente_t)IT_DIALOGO);
        // The way back from the component to the record has to end at the very same dialog, not at
        // an equal one.
        EXPECT_EQ(dialogo_getDialogo(comp), d);
        EXPECT_EQ(dialogo_esDialogo(comp), CIERTO);
        EXPECT_EQ(comp_esVisibleCompSinMirarPadres(comp), FALSO) << "a dialog starts hidden";
        // Testing x is enough, since a row has N in both coordinates or in neither. Negative
        // values such as the -5 of creaEx_u are real positions and are checked too.
        if (e.x != N) {
            ublong x, y;
            comp_getPosicion(comp, &x, &y);
            EXPECT_EQ(x, e.x) << "the position is the component's at once";
            EXPECT_EQ(y, e.y);
        }
        dialogo_destruye(&d);
        // The destructor takes the address of the pointer and must clear it, so the caller is not
        // left holding the old record.
        EXPECT_EQ(d, nullptr);
    }
    dialogo_destruye(&padre);
}

TEST_F(DialogoTest, ANewRecordHoldsTheDocumentedDefaults)
{
    // The plainest constructor, with no parent, is used as the reference. The fields are read
    // straight from the internal record, so a change of default in the constructor has to be
    // matched here.
    Dialogo_t *d = dialogo_crea("d", nullptr, "t");
    EXPECT_EQ(d->abierto, FALSO);
    EXPECT_EQ(d->finalizado, FALSO);
    EXPECT_EQ(d->tipoBorde, 2u);
    // The initial size uses the same marker value as a missing initial position.
    EXPECT_EQ(d->anchoInicial, UB_LONG_MAX);
    EXPECT_EQ(d->altoInicial, UB_LONG_MAX);
    EXPECT_EQ(d->estadoVentana, 0u);
    EXPECT_EQ(d->escapeCancela, CIERTO);
    EXPECT_EQ(d->mostrarTituloEnBarraRibbon, CIERTO);
    EXPECT_EQ(d->barraAyudasEnVertical, CIERTO);
    EXPECT_EQ(d->puedeSobrepasarTamanoMaximo, CIERTO);
    EXPECT_EQ(d->tamanyoMinimoIncluyeTitulo, CIERTO);
    EXPECT_EQ(d->usarIconoAplicacion, CIERTO);
    EXPECT_EQ(d->mostrarBarraAyudasLateral, 1u);
    EXPECT_EQ(d->idSiguienteTimer, 2u);
    EXPECT_EQ(d->idTimerEventoActual, UB_ULONG_MAX);
    EXPECT_EQ(d->milisegundosTimer, 0u);
    EXPECT_EQ(d->dialogosHijosNoModales, 0u);
    // Fatal and placed last among the checks: without a layout manager the test stops here.
    ASSERT_NE(d->comp->dispMgr, nullptr) << "a border layout";
    dialogo_destruye(&d);
}

TEST_F(DialogoTest, MdiAndSubdialogsStartMaximisedAndDropDownsNormal)
{
    // Two parents are needed because the constructors want opposite things: a subdialog takes only
    // a dummy parent, and a drop-down only a real one.
    Dialogo_t *ficticio = dialogo_creaDialogoFicticioPrincipal();
    Dialogo_t *padre = dialogo_crea("padre", nullptr, "Padre");
    struct Caso {
        const char *nombre;
        std::function<Dialogo_t *()> crea;
        // Expected estadoVentana: 1 in the rows that start maximised, 0 in the normal ones. For
        // MDI the last argument of the constructor decides, so the same call appears once with
        // each value.
        ubulong estado;
    } casos[] = {
        {"MDI maximised", [] { return dialogo_creaParaMDI("m", nullptr, "t", 0, 0, 10, 10, CIERTO); }, 1},
        {"MDI normal", [] { return dialogo_creaParaMDI("m", nullptr, "t", 0, 0, 10, 10, FALSO); }, 0},
        {"subdialog", [&] { return dialogo_creaSubdialogo("s", ficticio); }, 1},
        {"drop-down", [&] { return dialogo_creaParaDesplegable("p", padre); }, 0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Dialogo_t *d = caso.crea();
        EXPECT_EQ(d->estadoVentana, caso.estado);
        dialogo_destruye(&d);
    }
    dialogo_destruye(&padre);
    dialogo_destruyeDialogoFicticio(&ficticio);
}

TEST_F(DialogoTest, ConstructorPreconditionsAreInternalErrors)
{
    // A real parent and a dummy one are both at hand, so each constructor can be given the kind it
    // must refuse.
    Dialogo_t *padre = dialogo_crea("padre", nullptr, "Padre");
    Dialogo_t *ficticio = dialogo_creaDialogoFicticioPrincipal();
    // The second argument is the text of the condition that has to fail, spelled as in the checked
    // code. Rewording that condition there means changing it here as well.
    EXPECT_ERROR_INTERNO(dialogo_creaParaDesplegable("d", nullptr), "(dialogoPadre) != NULL");
    EXPECT_ERROR_INTERNO(dialogo_creaParaDesplegable("d", ficticio), "dialogoPadre->ficticio == FALSO");
    EXPECT_ERROR_INTERNO(dialogo_creaSubdialogo(nullptr, ficticio), "(id) != NULL");
    EXPECT_ERROR_INTERNO(dialogo_creaSubdialogo("s", padre), "dialogoPadre->ficticio == CIERTO");
    EXPECT_ERROR_INTERNO(dialogo_getDialogo(nullptr), "(comp) != NULL");
    // A live component of another kind gets past the null check, so the check on the kind is the
    // one that must fail.
    Componente_t *otro = vsttest::crea_componente(IT_PANEL, "p");
    EXPECT_ERROR_INTERNO(dialogo_getDialogo(otro), "comp->tipo == IT_DIALOGO");
    comp_destruye(&otro);
    dialogo_destruyeDialogoFicticio(&ficticio);
    dialogo_destruye(&padre);
}

// The core reaches the dialog of any root of kind IT_DIALOGO: a host's own
// record of that kind is never read as a dialog.
TEST_F(DialogoTest, ARecordOfTheKindMadeElsewhereIsNoDialog)
{
    // The component has the kind of a dialog but was not made by a dialog constructor. The kind
    // check passes, so the finder must answer nullptr rather than raise an internal error.
    Componente_t *raiz = vsttest::crea_componente(IT_DIALOGO, "ajeno");
    comp_nousar_creaHijos(raiz);
    Componente_t *hoja = vsttest::crea_componente(IT_BOTON, "b");
    comp_anadeHijo(raiz, hoja);
    EXPECT_EQ(dialogo_getDialogo(raiz), nullptr);
    EXPECT_EQ(dialogo_esDialogo(raiz), FALSO);
    comp_abrir(raiz);
    comp_setVisible(hoja, FALSO); // tells the root's dialog, which there is none
    // The journal is not cleared first, so this also says that nothing earlier in the test, such
    // as opening the root, logged the notification.
    EXPECT_EQ(headless_diario_cuenta("notificaCambioVisibilidad"), 0u);
    comp_cerrar(raiz);
    comp_destruye(&raiz);

    // The same hiding step on a real dialog. It shows that the count of 0 above comes from the
    // missing dialog, and not from a notification that is never logged.
    Dialogo_t *d = dialogo_creaModeless("d", nullptr, "D");
    Panel_t *panel = panel_crea("p");
    comp_anadeHijo(dialogo_getComponente(d), panel_getComp(panel));
    dialogo_abrir(d);
    // Clearing after opening leaves only the hiding to be counted, whatever the opening itself
    // logged.
    headless_diario_limpia();
    comp_setVisible(panel_getComp(panel), FALSO);
    EXPECT_EQ(headless_diario_cuenta("notificaCambioVisibilidad"), 1u) << "a real dialog is told";
    dialogo_destruye(&d);
}

TEST_F(DialogoTest, WithConparentSetADialogWithoutParentIsAnInternalError)
{
    // Made before CONPADRE is set, because from then on a constructor without a parent is refused,
    // and the last case needs a parent.
    Dialogo_t *padre = dialogo_crea("libre", nullptr, "t");
    env_establece("CONPADRE", "1");
    EXPECT_ERROR_INTERNO(dialogo_crea("d", nullptr, "t"), "(dialogoPadre) != NULL");
    EXPECT_ERROR_INTERNO(dialogo_crea_u("d", nullptr, L"t", FALSO), "(dialogoPadre) != NULL");
    EXPECT_ERROR_INTERNO(dialogo_creaModeless("d", nullptr, "t"), "(dialogoPadre) != NULL");
    EXPECT_ERROR_INTERNO(dialogo_creaParaProgreso("d", nullptr, "t", FALSO), "(dialogoPadre) != NULL");
    // With a parent the same constructor works while the setting is on, even with a null caption,
    // and the child is found under its id.
    Dialogo_t *hijo = dialogo_crea_u("hijo", padre, nullptr, FALSO);
    EXPECT_EQ(dialogo_dameDialogoHijo(padre, "hijo"), hijo);
    env_establece("CONPADRE", "");
    dialogo_destruye(&padre);
}

// ---- Native table ---------------------------------------------------------

template <int N> void op(Dialogo_t *) {}
// As with op, the number makes every instance a separate function, so comparing addresses tells
// which argument reached a slot. Without it, two slots of the same signature could be swapped
// unnoticed. The bodies do nothing, as only the addresses are used.
template <int N> void opMenu(Dialogo_t *, void *) {}
template <int N> void opMover(Dialogo_t *, ublong, ublong) {}
template <int N> void opTimer(Dialogo_t *, ubulong) {}
template <int N> void opTimerDado(Dialogo_t *, ubulong, ubulong) {}
template <int N> void opFlag(Dialogo_t *, UBBOOL) {}
template <int N> void opRestaura(Dialogo_t *, ublong, ublong, UBBOOL) {}
template <int N> UBBOOL opConsulta(Dialogo_t *) { return FALSO; }
template <int N> void *opHandle(Dialogo_t *) { return nullptr; }
template <int N> void opAyuda(void *, UBBOOL, UBBOOL) {}

TEST_F(DialogoTest, TheTableBuilderPutsEachArgumentInItsSlot)
{
    // The number of each function is its position in this call, from 0 to 18. From 6 on, position
    // and slot agree; before that they differ. The first timer function is argument 1 but lands in
    // slot 4, and the opening function is argument 3 but lands in slot 1. Many slots share a
    // signature, so the compiler would accept a wrong order.
    dialogoimpl_t *impl = dialogoimpl_crea(opMenu<0>, opTimer<1>, opTimerDado<2>, op<3>, op<4>, opMover<5>,
                                           opFlag<6>, opFlag<7>, opRestaura<8>, opFlag<9>, opTimer<10>,
                                           opFlag<11>, op<12>, opConsulta<13>, opConsulta<14>, op<15>,
                                           opHandle<16>, opAyuda<17>, op<18>);
    // Slot by slot, the argument that lands there.
    const std::vector<std::pair<const char *, bool>> slots = {
        {"0 setMenu <- 0", impl->setMenu == opMenu<0>},
        {"1 abrir <- 3", impl->abrir == op<3>},
        {"2 cerrar <- 4", impl->cerrar == op<4>},
        {"3 mover <- 5", impl->mover == opMover<5>},
        {"4 setTimer <- 1", impl->setTimer == opTimer<1>},
        {"5 set_timer_dado <- 2", impl->set_timer_dado == opTimerDado<2>},
        {"6 minimiza", impl->minimiza == opFlag<6>},
        {"7 maximiza", impl->maximiza == opFlag<7>},
        {"8 restauraEnCoordenada", impl->restauraEnCoordenada == opRestaura<8>},
        {"9 setSiempreEncima", impl->setSiempreEncima == opFlag<9>},
        {"10 setTransparencia", impl->setTransparencia == opTimer<10>},
        {"11 activa", impl->activa == opFlag<11>},
        {"12 notificaAyuda", impl->notificaAyuda == op<12>},
        {"13 procesaMensaje", impl->procesaMensaje == opConsulta<13>},
        {"14 estaIconizado", impl->estaIconizado == opConsulta<14>},
        {"15 notificaCambioVisibilidad", impl->notificaCambioVisibilidad == op<15>},
        {"16 getHandleVentana", impl->getHandleVentana == opHandle<16>},
        {"17 dibujaAyudaDialogosAntiguos", impl->dibujaAyudaDialogosAntiguos == opAyuda<17>},
        {"18 flash_window", impl->flash_window == op<18>},
    };
    // A non-fatal check, so one run reports every misplaced slot by its label.
    for (const auto &slot : slots)
        EXPECT_TRUE(slot.second) << slot.first;
    // The table was not given to any dialog, so the test itself has to free it.
    spy_free(impl);
}

// ---- Finders and bookkeeping ----------------------------------------------

TEST_F(DialogoTest, FindersClimbAsTheirRulesSay)
{
    // The chain under test, each one the parent of the next: ficticio, principal, modal, modeless,
    // modeless2, desplegable. It mixes dummy, modal, modeless and drop-down dialogs so that each
    // finder has to stop at a different place.
    Dialogo_t *ficticio = dialogo_creaDialogoFicticioPrincipal();
    Dialogo_t *principal = dialogo_crea("principal", ficticio, "P");
    Dialogo_t *modal = dialogo_crea("modal", principal, "M");
    Dialogo_t *modeless = dialogo_creaModeless("modeless", modal, "L");
    Dialogo_t *modeless2 = dialogo_creaModeless("modeless2", modeless, "L2");
    Dialogo_t *desplegable = dialogo_creaParaDesplegable("despl", modeless2);

    EXPECT_EQ(dialogo_getDialogoRaiz(modeless2), modal) << "climbs modeless dialogs to the first modal one";
    EXPECT_EQ(dialogo_getDialogoRaiz(modal), modal);
    // Unlike the root finder, this one also climbs past modal dialogs: from modeless2 through
    // modeless and modal up to principal.
    EXPECT_EQ(dialogo_getDialogoPrincipal(modeless2), principal) << "stops below a dummy parent";
    EXPECT_EQ(dialogo_dameDialogoPadre(principal), nullptr) << "a dummy parent is no parent";
    EXPECT_EQ(dialogo_dameDialogoPadre(modeless), modal);

    // The panel sits in the drop-down, whose parent is modeless2. The finder leaves the drop-down
    // and then applies the root rule, so the answer is modal, not modeless2.
    Panel_t *panel = panel_crea("panel");
    comp_anadeHijo(dialogo_getComponente(desplegable), panel_getComp(panel));
    EXPECT_EQ(dialogo_getDialogoPadre(panel_getComp(panel)), modal)
        << "inside a drop-down: the drop-down's root dialog";
    Panel_t *otro = panel_crea("otro");
    // The counterpart: in an ordinary modeless dialog the finder answers that dialog and does not
    // climb to the modal one.
    comp_anadeHijo(dialogo_getComponente(modeless), panel_getComp(otro));
    EXPECT_EQ(dialogo_getDialogoPadre(panel_getComp(otro)), modeless);
    EventoAccion_t *evt = evtaccion_crea(panel_getComp(otro), CIERTO);
    EXPECT_EQ(dialogo_getDialogoAccion(evt), modeless);
    evtaccion_destruye(&evt);

    EXPECT_EQ(dialogo_dameDialogoHijo(modal, "modeless"), modeless);
    EXPECT_EQ(dialogo_dameDialogoHijo(modal, "modeless2"), nullptr) << "only direct children";
    EXPECT_EQ(dialogo_dameDialogoHijo(modeless2, "despl"), desplegable) << "drop-downs are listed";
    // The only child of modeless2 is the drop-down, which is made non-modal and so counts as
    // modeless. The only child of principal is modal, hence 0.
    EXPECT_EQ(dialogo_num_dialogos_hijos_modeless(modeless2), 1u);
    EXPECT_EQ(dialogo_num_dialogos_hijos_modeless(principal), 0u);

    EXPECT_EQ(dialogo_getFlag(ficticio, "x"), FALSO) << "a dummy dialog has no flags";
    dialogo_setFlag(modal, "x", CIERTO);
    EXPECT_EQ(dialogo_getFlag(modal, "x"), CIERTO);
    dialogo_cambia_id_dialogo(modal, "nuevo");
    // The lookup in the parent must follow the new id at once, since the child is found by its
    // current id and not by the one it was created with.
    EXPECT_EQ(dialogo_dameDialogoHijo(principal, "nuevo"), modal);

    // Destroying principal takes its descendants along, so the dummy goes last with no dialog left
    // under it.
    dialogo_destruye(&principal);
    dialogo_destruyeDialogoFicticio(&ficticio);
}

TEST_F(DialogoTest, AChildIsListedUntilDestroyedAndAParentDestroysTheRest)
{
    Dialogo_t *padre = dialogo_crea("padre", nullptr, "P");
    Dialogo_t *a = dialogo_creaModeless("a", padre, "A");
    Dialogo_t *b = dialogo_crea("b", padre, "B");
    Dialogo_t *nieto = dialogo_crea("nieto", b, "N");
    // Only b and its child are watched. The direct destruction of a is checked through the finder
    // instead.
    vigila_destruccion(b);
    vigila_destruccion(nieto);
    EXPECT_EQ(dialogo_dameDialogoHijo(padre, "a"), a);
    dialogo_destruye(&a);
    EXPECT_EQ(dialogo_dameDialogoHijo(padre, "a"), nullptr);
    EXPECT_EQ(dialogo_dameDialogoHijo(padre, "b"), b);
    // The list is global and may hold entries from earlier; clearing it right here leaves just
    // what the destruction of the parent causes.
    g_destruidos.clear();
    dialogo_destruye(&padre);
    // The order is part of the check: b announces its destruction before its own child does. The
    // ids carry the prefix "Dialogo_", and the parent is missing because nobody watched it.
    EXPECT_EQ(g_destruidos, (std::vector<std::string>{"Dialogo_b", "Dialogo_nieto"}))
        << "the children still listed, each with its own children";
}

// The monitor learns the modal dialog in front when a modal dialog goes.
std::vector<std::pair<Dialogo_t *, UBBOOL>> g_monitor;

// Records every call with its arguments, so a test can check the dialog reported, the flag, and
// that there was no extra call.
void monitor(Dialogo_t *dialogo, UBBOOL abriendo)
{
    g_monitor.push_back({dialogo, abriendo});
}

TEST_F(DialogoTest, DestroyingAModalDialogTellsTheMonitorTheNearestModalAncestor)
{
    Dialogo_t *ficticio = dialogo_creaDialogoFicticioPrincipal();
    // The tree is raiz with two modeless children, l and s, and the modal m under l; f hangs from
    // the dummy instead. Destroying m must therefore look past l to find raiz.
    Dialogo_t *raiz = dialogo_crea("raiz", nullptr, "R");
    Dialogo_t *modeless = dialogo_creaModeless("l", raiz, "L");
    Dialogo_t *modal = dialogo_crea("m", modeless, "M");
    Dialogo_t *sobreFicticio = dialogo_crea("f", ficticio, "F");
    Dialogo_t *sinMonitor = dialogo_creaModeless("s", raiz, "S");
    g_monitor.clear();
    // The monitor is set once for all dialogs, not per dialog, so the test has to take it out
    // again before it ends.
    dialogo_set_funcion_monitor(monitor);
    // The order of the rows matters. The dialogs below raiz go first, and raiz goes last, taking l
    // with it. As l is modeless it adds no call, so that row still expects a single entry.
    struct Caso {
        const char *nombre;
        // Holds the address of the test's own variable, so the destructor clears that variable and
        // not a copy.
        Dialogo_t **dialogo;
        std::vector<std::pair<Dialogo_t *, UBBOOL>> esperado;
    } casos[] = {
        {"modeless: no call", &sinMonitor, {}},
        {"past a modeless parent", &modal, {{raiz, FALSO}}},
        {"a dummy parent: none", &sobreFicticio, {{nullptr, FALSO}}},
        {"no parent: none", &raiz, {{nullptr, FALSO}}},
    };
    for (Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        g_monitor.clear();
        dialogo_destruye(caso.dialogo);
        EXPECT_EQ(g_monitor, caso.esperado);
    }
    dialogo_set_funcion_monitor(nullptr);
    (void)modeless;
    dialogo_destruyeDialogoFicticio(&ficticio);
}

// A dummy parent destroyed while dialogs still refer to it clears their
// parent: they go on, and are destroyed later without reading it.
TEST_F(DialogoTest, ADummyParentDestroyedFirstLeavesNoDanglingParent)
{
    Dialogo_t *ficticio = dialogo_creaDialogoFicticioPrincipal();
    Dialogo_t *modeless = dialogo_creaModeless("l", ficticio, "L");
    Dialogo_t *sub = dialogo_creaSubdialogo("s", ficticio);
    Dialogo_t *modal = dialogo_crea("m", ficticio, "M");
    // Confirms that the parent really is the dummy beforehand; otherwise the null parent checked
    // below would prove nothing.
    EXPECT_EQ(modeless->dialogoPadre, ficticio);
    dialogo_destruyeDialogoFicticio(&ficticio);
    // Modeless, subdialog and modal are all covered, because the dummy has to clear the parent of
    // each kind. With no parent left, each becomes its own main dialog.
    for (Dialogo_t *d : {modeless, sub, modal}) {
        EXPECT_EQ(d->dialogoPadre, nullptr);
        EXPECT_EQ(dialogo_dameDialogoPadre(d), nullptr);
        EXPECT_EQ(dialogo_getDialogoPrincipal(d), d);
    }
    // Opening and closing after the dummy is gone shows that the orphaned dialog still works, and
    // does not merely hold a null pointer.
    dialogo_abrir(modeless);
    dialogo_procesaCierre(modeless);
    dialogo_destruye(&modeless);
    dialogo_destruye(&sub);
    dialogo_destruye(&modal);
}

TEST_F(DialogoTest, DummyReferencesAreDroppedWhenTheChildGoesFirst)
{
    Dialogo_t *ficticio = dialogo_creaDialogoFicticioPrincipal();
    Dialogo_t *a = dialogo_creaModeless("a", ficticio, "A");
    Dialogo_t *b = dialogo_creaSubdialogo("b", ficticio);
    dialogo_destruye(&a);
    dialogo_destruye(&b);
    // The list must still exist once both children have left it, only empty. The check is fatal
    // because the next line reads the list.
    ASSERT_NE(ficticio->dialogosReferidos, nullptr);
    EXPECT_EQ(arr_NumElemsPuntero(ficticio->dialogosReferidos), 0u);
    dialogo_destruyeDialogoFicticio(&ficticio);
}

} // namespace
