// The component life cycle: opening and closing through the kind tables (as
// the native journal shows them), visibility with its shown and hidden
// events, the enabled state, toggles, close-and-destroy and the native
// requests of an open component.
#include "arbol_prueba.h"
#include "core/vestrol_int.h"

#include <headless/headless_ventanas.h>
#include <vestrol/dispmgr.h>
#include <vestrol/rcpdibujo.h>

#include <companions/ubixspy.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace arbolprueba;
using Lineas = std::vector<std::string>;

// Every component of crea_arbol records these three, so a test that adds more receivers with
// escucha still finds the "cerrado" lines in its record.
const std::initializer_list<TipoEventoComp_t> g_ciclo = {EVTCOMP_ANTES_DE_CREAR, EVTCOMP_ABIERTO, EVTCOMP_CERRADO};

// Keyed by component name and shared by the whole program. The count runs on through a close and
// reopen within one test, so a second initialisation would show as 2; a name never initialised
// reads as 0.
std::map<std::string, int> g_inicializados;

// Expects the item to be the std::string given to comp_crea by con_inicializador; any other item
// type would break the cast.
void inicializa_item(void *item)
{
    g_inicializados[*static_cast<std::string *>(item)]++;
}

// Takes the address of the item pointer so that it can be cleared once the string is released.
void destruye_nombre(void **item)
{
    delete static_cast<std::string *>(*item);
    *item = nullptr;
}

// A component whose one-time initialiser counts its calls by name.
Componente_t *con_inicializador(TipoComponente_t tipo, const char *id, Componente_t *padre, bool contenedor)
{
    // The item is a heap copy of the name: inicializa_item reads it as the key to count under, and
    // destruye_nombre releases it.
    Componente_t *comp = comp_crea(tipo, new std::string(id), L"", id, inicializa_item, destruye_nombre);
    // Only containers get a layout manager. It writes to the layout journal under the component's
    // name, which is how tests see layout calls.
    if (contenedor) {
        comp_nousar_creaHijos(comp);
        comp_setDispMgr(comp, vsttest::crea_disp_diario({.nombre = id}));
    }
    // Without a parent the component is a root, and the test itself must destroy it. Linking
    // appends in call order, which fixes the sibling order the expected records rely on.
    if (padre != nullptr)
        comp_anadeHijo(padre, comp);
    return comp;
}

// Each test builds its tree, closes it and destroys the root, and the children go with it. The
// fixture has no clean-up of its own, so a test that leaves a tree behind leaves its windows and
// records too.
class CicloTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        // The layout journal and the initialiser counts are globals that outlive a test, so both
        // are emptied before each one.
        vsttest::disp_diario_limpia();
        g_inicializados.clear();
    }

    // r [ p [ b1, b2 ], c ]
    void crea_arbol()
    {
        // Parents come first because con_inicializador links each new component into an existing
        // parent. A second call overwrites all five pointers, so the previous tree must already be
        // destroyed, as the table-driven tests do at the end of each case.
        r_ = con_inicializador(IT_PANEL, "r", nullptr, true);
        p_ = con_inicializador(IT_PANEL, "p", r_, true);
        b1_ = con_inicializador(IT_BOTON, "b1", p_, false);
        b2_ = con_inicializador(IT_BOTON, "b2", p_, false);
        c_ = con_inicializador(IT_CHECK, "c", r_, false);
        for (Componente_t *comp : {r_, p_, b1_, b2_, c_})
            escucha(comp, g_ciclo);
    }

    // Plain pointers into the tree. comp_destruye(&r_) is given r_ alone, so the other four keep
    // their old addresses and must not be read afterwards.
    Componente_t *r_ = nullptr, *p_ = nullptr, *b1_ = nullptr, *b2_ = nullptr, *c_ = nullptr;
};

// ---------------------------------------------------------------------------
// Opening and closing

// Each window is created after its component heard it would be, parents
// before children; windows are attached deepest first; the tree is then
// initialised and told it was opened, children first.
TEST_F(CicloTest, OpeningCreatesAttachesThenOpensChildrenFirst)
{
    crea_arbol();
    // The list names the native calls whose lines are mixed with the component events in the
    // record; other native calls are left out.
    registro().limpia({"crea", "anadeHijo", "cierra"});
    comp_abrir(r_);
    // Three passes can be told apart: creation from r downwards, attachment with p's two buttons
    // before p itself joins r, then the opened events with r last. Nothing is announced as opened
    // until the last window is attached.
    EXPECT_EQ(registro().lineas(), Lineas({"antesDeCrear r", "crea:r", "antesDeCrear p", "crea:p", "antesDeCrear b1",
                                           "crea:b1", "antesDeCrear b2", "crea:b2", "antesDeCrear c", "crea:c",
                                           "anadeHijo:p(\"Boton_b1\")", "anadeHijo:p(\"Boton_b2\")",
                                           "anadeHijo:r(\"Panel_p\")", "anadeHijo:r(\"CheckBox_c\")", "abierto b1",
                                           "abierto b2", "abierto p", "abierto c", "abierto r"}));
    for (Componente_t *comp : {r_, p_, b1_, b2_, c_}) {
        EXPECT_EQ(comp->creado, CIERTO);
        EXPECT_EQ(comp->inicializado, CIERTO);
        EXPECT_EQ(g_inicializados[nombre(comp)], 1) << nombre(comp);
    }
    // The native parent must match the component parent: b1 sits in p and p in r.
    headless_ventana_t ventana;
    ASSERT_EQ(headless_ventana_estado(b1_, &ventana), CIERTO);
    EXPECT_EQ(ventana.padre, p_);
    ASSERT_EQ(headless_ventana_estado(p_, &ventana), CIERTO);
    EXPECT_EQ(ventana.padre, r_);

    registro().limpia({"crea", "anadeHijo", "cierra"});
    comp_abrir(r_);
    EXPECT_EQ(registro().lineas(), Lineas{}) << "an open tree is not opened again";
    comp_cerrar(r_);
    comp_destruye(&r_);
}

// Closing goes children first, each component told before its window
// closes; a second close changes nothing. Reopening does not run the
// one-time initialiser again, but tells every component again.
TEST_F(CicloTest, ClosingGoesChildrenFirstAndReopeningDoesNotInitialiseAgain)
{
    crea_arbol();
    comp_abrir(r_);
    registro().limpia({"crea", "anadeHijo", "cierra"});
    comp_cerrar(r_);
    EXPECT_EQ(registro().lineas(), Lineas({"cerrado b1", "cierra:b1", "cerrado b2", "cierra:b2", "cerrado p",
                                           "cierra:p", "cerrado c", "cierra:c", "cerrado r", "cierra:r"}));
    // Counts the native windows still alive, so a window closed in the record but not released
    // would show here.
    EXPECT_EQ(headless_num_ventanas(), 0u);
    // The two flags part here: creado follows the window and goes back to FALSO, while
    // inicializado stays CIERTO and keeps the initialiser from running again.
    for (Componente_t *comp : {r_, p_, b1_, b2_, c_}) {
        EXPECT_EQ(comp->creado, FALSO);
        EXPECT_EQ(comp->inicializado, CIERTO);
    }

    registro().limpia({"crea", "anadeHijo", "cierra"});
    comp_cerrar(r_);
    EXPECT_EQ(registro().lineas(), Lineas{});

    registro().limpia({"crea"});
    comp_abrir(r_);
    // The native journal is not emptied by registro().limpia, so it counts both openings: 5
    // windows the first time and 5 the second make 10.
    EXPECT_EQ(headless_diario_cuenta("crea"), 10u);
    EXPECT_EQ(registro().lineas().back(), "abierto r");
    for (Componente_t *comp : {r_, p_, b1_, b2_, c_})
        EXPECT_EQ(g_inicializados[nombre(comp)], 1) << nombre(comp);
    comp_cerrar(r_);
    comp_destruye(&r_);
}

// Only the subtree's closed part is created; the component takes the given
// bounds, the rest 0, 0, 0, 0; the sizes are forgotten.
TEST_F(CicloTest, CreatingWindowsGivesTheBoundsToTheTopComponentOnly)
{
    crea_arbol();
    // Asking for the minimum size makes the component work it out and store it. Without this the
    // later check for a forgotten size would pass even if nothing had been forgotten.
    comp_setDimMinimaExigida(b1_, 10, 10);
    ubulong ancho, alto;
    comp_getDimMinima(b1_, &ancho, &alto);
    comp_creaVentanasEn(p_, 3, 4, 50, 60);
    // The walk starts at p, so its parent r stays without a window.
    EXPECT_EQ(r_->creado, FALSO);
    EXPECT_EQ(p_->creado, CIERTO);
    EXPECT_EQ(b2_->creado, CIERTO);
    EXPECT_EQ(p_->x, 3);
    EXPECT_EQ(p_->y, 4);
    EXPECT_EQ(p_->ancho, 50u);
    EXPECT_EQ(p_->anchoLimites, 50u);
    EXPECT_EQ(p_->alto, 60u);
    EXPECT_EQ(p_->altoLimites, 60u);
    EXPECT_EQ(b1_->ancho, 0u);
    // Unlike comp_getDimMinima, this reads the stored size without working it out; UB_INT_MAX
    // means that none is stored.
    comp_getDimensionMinima(b1_, &ancho, &alto);
    EXPECT_EQ(ancho, (ubulong)UB_INT_MAX);
    EXPECT_EQ(headless_diario_cuenta("anadeHijo"), 0u) << "attaching is the next step";
    comp_cerrar(p_);
    comp_destruye(&r_);
}

// A layout manager with ajustaHijos opens the children it shows itself:
// here only the first layer. The others stay closed until shown.
void abre_primera_capa(Componente_t *comp)
{
    vsttest::disp_diario_anota("ajustaHijos " + nombre(comp));
    // Creates the windows of child 0 and its subtree and leaves its siblings alone. It needs at
    // least one child.
    comp_creaVentanasEn(comp_getHijo(comp, 0), 0, 0, 0, 0);
}

// Reports a size of 0 by 0. It is passed twice to dispmgr_crea, as this test has no interest in
// sizes.
void nada_disp(Componente_t *, ubulong *ancho, ubulong *alto)
{
    *ancho = 0;
    *alto = 0;
}

// Writes the flag as a number, so the test can tell with which value the layout was asked for.
void dispon_capas(Componente_t *comp, UBBOOL flag)
{
    vsttest::disp_diario_anota("disponHijos " + nombre(comp) + " " + std::to_string(flag));
}

// Nothing was allocated besides the manager itself, so releasing it is all there is to do.
void destruye_disp(DispMgr_t **disp)
{
    dispmgr_destruye(disp);
}

// Opening capas reaches c0 and b0 through abre_primera_capa. The branch of c1 gets its windows
// only when comp_abrirDentroDePadre asks for it, which also lays out the children of capas.
TEST_F(CicloTest, LayerLayoutCreatesOnlyWhatItShows)
{
    Componente_t *capas = hoja(IT_PANEL, "capas");
    comp_nousar_creaHijos(capas);
    comp_setDispMgr(capas, dispmgr_crea(nullptr, nullptr, nada_disp, nada_disp, dispon_capas, abre_primera_capa,
                                        destruye_disp, nullptr, DISP_CAPA));
    Componente_t *capa0 = panel("c0", capas);
    hoja(IT_BOTON, "b0", capa0);
    Componente_t *capa1 = panel("c1", capas);
    Componente_t *b1 = hoja(IT_BOTON, "b1", capa1);
    registro().limpia({"crea"});
    comp_abrir(capas);
    EXPECT_EQ(registro().lineas(), Lineas({"crea:capas", "crea:c0", "crea:b0"}));
    EXPECT_EQ(capa1->creado, FALSO);
    EXPECT_EQ(b1->creado, FALSO);
    // An initialised component may therefore have no window: creado has to be checked before
    // anything native is asked of it.
    EXPECT_EQ(capa1->inicializado, CIERTO) << "initialisation goes over the whole tree";

    registro().limpia({"crea"});
    comp_abrirDentroDePadre(capa1);
    EXPECT_EQ(registro().lineas(), Lineas({"crea:c1", "crea:b1"}));
    EXPECT_EQ(vsttest::disp_diario().back(), "disponHijos capas 0") << "the parent's children were laid out";
    comp_cerrar(capas);
    comp_destruye(&capas);
}

// A kind without a table can carry data but cannot be initialised.
TEST_F(CicloTest, InitialisingAKindWithoutTableIsAnInternalError)
{
    Componente_t *grupo = hoja(IT_BOTONGRUPO, "g");
    // The second argument is the text of the failed condition, so rewording that condition in the
    // library means changing this test. The component can still be destroyed after the error.
    EXPECT_ERROR_INTERNO(comp_inicializaArbol(grupo), "(comp->impl) != NULL");
    comp_destruye(&grupo);
}

// A receiver that destroys its component when told it closed: the walk goes
// on, and no native call reaches the released record.
void destruye_al_cerrar(EventoComp_t *evt, void *)
{
    // The parent has to be fetched before the component is unlinked, because it is needed for the
    // unlinking itself. Unlinking comes before destruction so that the parent's list no longer
    // holds the record when it is released.
    Componente_t *comp = evtcomp_getComponente(evt);
    Componente_t *padre = comp_getPadre(comp);
    Componente_t *hijo = comp_desenlazaHijo(padre, comp);
    comp_destruye(&hijo);
}

TEST_F(CicloTest, ComponentDestroyedByItsClosedEventIsPassedOver)
{
    crea_arbol();
    comp_abrir(r_);
    // Added after the recording receiver from crea_arbol, whose "cerrado b1" line still appears.
    // From comp_cerrar on, b1_ points to a released record and is not read again.
    comp_anadeReceptorComp(b1_, rcpcomp_creaConDato(EVTCOMP_CERRADO, destruye_al_cerrar, nullptr));
    registro().limpia({"cierra"});
    comp_cerrar(r_);
    // There is no "cierra:b1" line, since b1 was gone before its window's turn. Its sibling b2 is
    // still reached although the list of p changed during the walk.
    EXPECT_EQ(registro().lineas(), Lineas({"cerrado b1", "cerrado b2", "cierra:b2", "cerrado p", "cierra:p",
                                           "cerrado c", "cierra:c", "cerrado r", "cierra:r"}));
    EXPECT_EQ(lugares(p_), Lineas({"b2"}));
    comp_destruye(&r_);
}

// ---------------------------------------------------------------------------
// Closing only when the tree lets it, and close-and-destroy

TEST_F(CicloTest, SomeKindsKeepTheTreeOpen)
{
    // The component under test hangs two levels below the root, so a refusal has to travel up
    // through q to r. The drawing receiver matters by kind: it turns a graphic button into a
    // refusal but leaves IT_AREADIB able to close.
    struct Caso {
        TipoComponente_t tipo;
        bool dibujo;
        UBBOOL puede;
    } casos[] = {
        {IT_BOTON, false, CIERTO},       {IT_MDIFRAME, false, FALSO},    {IT_AREABANDAS, false, FALSO},
        {IT_BOTON_GRAFICO, false, CIERTO}, {IT_BOTON_GRAFICO, true, FALSO}, {IT_AREADIB, true, CIERTO},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(vestrol_nombre_tipo_componente(caso.tipo));
        Componente_t *r = panel("r");
        Componente_t *q = panel("q", r);
        Componente_t *h = hoja(caso.tipo, "h", q);
        if (caso.dibujo)
            comp_setReceptorDibujo(h, rcpdibujo_creaConDato(nullptr, nullptr, FALSO));
        comp_abrir(r);
        EXPECT_EQ(comp_sePuedeCerrarArbol(r), caso.puede);
        comp_cerrarSiSePuede(r);
        EXPECT_EQ(r->creado, caso.puede == CIERTO ? FALSO : CIERTO);
        EXPECT_EQ(h->creado, caso.puede == CIERTO ? FALSO : CIERTO);
        // Closes the trees that refused; on a tree already closed this does nothing.
        comp_cerrar(r);
        comp_destruye(&r);
    }
}

// Close-and-destroy closes the subtree, removes it from the parent (layout
// manager and parent told) and destroys it; the parent stays open.
TEST_F(CicloTest, CloseAndDestroyRemovesTheSubtree)
{
    crea_arbol();
    comp_abrir(r_);
    escucha(r_, {EVTCOMP_HIJO_QUITADO});
    escucha(p_, {EVTCOMP_DESTRUCCION});
    escucha(b1_, {EVTCOMP_DESTRUCCION});
    vsttest::disp_diario_limpia();
    registro().limpia({"cierra"});
    // The call clears the pointer it is given, so it gets a copy.
    Componente_t *p = p_;
    comp_cerrarYDestruye(&p);
    EXPECT_EQ(p, nullptr);
    // The parent hears of the removal after the last window has closed and before the first record
    // is destroyed, with b1 destroyed ahead of p.
    EXPECT_EQ(registro().lineas(), Lineas({"cerrado b1", "cierra:b1", "cerrado b2", "cierra:b2", "cerrado p",
                                           "cierra:p", "hijoQuitado r", "destruccion b1", "destruccion p"}));
    EXPECT_EQ(vsttest::disp_diario(), Lineas({"quitaHijo Panel_p 0", "destruye p"}));
    EXPECT_EQ(lugares(r_), Lineas({"c"}));
    EXPECT_EQ(r_->creado, CIERTO);

    // A root has no parent to be taken out of. The check comes before any closing, so r is still
    // open afterwards.
    Componente_t *raiz = r_;
    EXPECT_ERROR_INTERNO(comp_cerrarYDestruye(&raiz), "((*comp)->padre) != NULL");
    EXPECT_EQ(r_->creado, CIERTO);
    comp_cerrar(r_);
    comp_destruye(&r_);
}

// The record taken out by comp_cerrarComponenteYDestruye is hidden and
// unlinked at once, and released from the message loop.
TEST_F(CicloTest, ClosedComponentTakenOutIsReleasedFromTheMessageLoop)
{
    crea_arbol();
    comp_abrir(r_);
    escucha(c_, {EVTCOMP_DESTRUCCION, EVTCOMP_OCULTADO});
    escucha(r_, {EVTCOMP_HIJO_QUITADO});
    // The call clears the copy, while c_ keeps the address. The record lives until the deferred
    // work runs, so c_ can be read up to that point and not after it.
    Componente_t *c = c_;
    registro().limpia({"cierra"});
    EXPECT_EQ(comp_cerrarComponenteYDestruye(&c, FALSO), CIERTO);
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(lugares(r_), Lineas({"p"}));
    EXPECT_EQ(c_->visible, FALSO);
    EXPECT_EQ(comp_getPadre(c_), nullptr);
    // No "ocultado c" line appears although c is listened to: by the time it is hidden its window
    // is closed, and then only the flag changes.
    EXPECT_EQ(registro().lineas(), Lineas({"cerrado c", "cierra:c", "hijoQuitado r"}));

    registro().limpia({});
    // Exactly one piece of deferred work was waiting, the release of c.
    EXPECT_EQ(headless_ejecuta_diferidos(), 1u);
    EXPECT_EQ(registro().lineas(), Lineas({"destruccion c"}));
    comp_cerrar(r_);
    comp_destruye(&r_);
}

// ---------------------------------------------------------------------------
// Visibility

// On a closed component only the flag changes.
TEST_F(CicloTest, VisibilityOfAClosedComponentIsTheFlagOnly)
{
    crea_arbol();
    for (Componente_t *comp : {r_, p_, b1_})
        escucha(comp, {EVTCOMP_MOSTRADO, EVTCOMP_OCULTADO});
    registro().limpia({"setVisible"});
    comp_setVisible(p_, FALSO);
    EXPECT_EQ(comp_esVisibleCompSinMirarPadres(p_), FALSO);
    // comp_esVisible also looks at the parents: b1 keeps its own flag but counts as not visible
    // while p is hidden.
    EXPECT_EQ(comp_esVisible(b1_), FALSO);
    EXPECT_EQ(comp_esVisibleCompSinMirarPadres(b1_), CIERTO);
    comp_setVisible(p_, CIERTO);
    EXPECT_EQ(comp_esVisible(b1_), CIERTO);
    EXPECT_EQ(registro().lineas(), Lineas{});
    // UBBOOL can hold other numbers, but only the two named values are accepted; 2 is refused.
    EXPECT_ERROR_INTERNO(comp_setVisible(p_, 2), "visible==CIERTO || visible==FALSO");
    comp_destruye(&r_);
}

// Hiding tells every component below; showing tells only the components
// visible up to the one shown. The native window hears it first.
TEST_F(CicloTest, ShownAndHiddenEventsFollowTheFlagsBelow)
{
    // r [ p [ q [ b1 ], oculto [ b2 ], b3 ] ]
    Componente_t *r = panel("r");
    Componente_t *p = panel("p", r);
    Componente_t *q = panel("q", p);
    hoja(IT_BOTON, "b1", q);
    Componente_t *oculto = panel("oculto", p);
    hoja(IT_BOTON, "b2", oculto);
    hoja(IT_BOTON, "b3", p);
    comp_abrir(r);
    // Hidden before the receivers are added, so its own hiding is not in any expected record. From
    // here on its flag is FALSO whatever happens to p.
    comp_setVisible(oculto, FALSO);
    comp_recorre(
        p, [](Componente_t *c, void *) { escucha(c, {EVTCOMP_MOSTRADO, EVTCOMP_OCULTADO}); return CIERTO; }, nullptr,
        CIERTO, nullptr, CIERTO);

    // The steps run in order on one tree, each starting from the flags the last one left. Showing
    // p skips oculto and b2, because the flag of oculto is still FALSO; they are announced when
    // oculto itself is shown.
    struct Paso {
        const char *que;
        Componente_t *comp;
        UBBOOL visible;
        Lineas registro;
    } pasos[] = {
        {"hide", p, FALSO,
         {"setVisible:p(0)", "ocultado b1", "ocultado q", "ocultado b2", "ocultado oculto", "ocultado b3",
          "ocultado p"}},
        {"hide again", p, FALSO, {}},
        {"show", p, CIERTO, {"setVisible:p(1)", "mostrado b1", "mostrado q", "mostrado b3", "mostrado p"}},
        {"show the hidden one", oculto, CIERTO, {"setVisible:oculto(1)", "mostrado b2", "mostrado oculto"}},
    };
    for (const Paso &paso : pasos) {
        registro().limpia({"setVisible"});
        comp_setVisible(paso.comp, paso.visible);
        EXPECT_EQ(registro().lineas(), paso.registro) << paso.que;
        headless_ventana_t ventana;
        ASSERT_EQ(headless_ventana_estado(paso.comp, &ventana), CIERTO);
        EXPECT_EQ(ventana.visible, paso.visible) << paso.que;
    }

    registro().limpia({"setVisible"});
    // Announces the present state again without touching the flag or the native window, so no
    // setVisible line appears.
    comp_notificaVisibilidad(q);
    EXPECT_EQ(registro().lineas(), Lineas({"mostrado b1", "mostrado q"}));
    comp_cerrar(r);
    comp_destruye(&r);
}

// Changing the room a component takes forgets the sizes up the line in any
// case; an open tree is then laid out again upward, unless re-layout is
// blocked, which is remembered.
TEST_F(CicloTest, OccupancyChangesForgetSizesAndRelayOutUnlessBlocked)
{
    // The change is made to b1 and the effect looked for at the root r, two levels up. redispone
    // is expected only when the tree is open, not blocked, and the room really changes.
    struct Caso {
        const char *que;
        std::function<void(Componente_t *)> cambio;
        bool abierto, bloqueado;
        bool redispone;
    } casos[] = {
        {"takes no room, closed", [](Componente_t *c) { comp_tieneTamano(c, FALSO); }, false, false, false},
        {"takes no room, open", [](Componente_t *c) { comp_tieneTamano(c, FALSO); }, true, false, true},
        {"takes no room, blocked", [](Componente_t *c) { comp_tieneTamano(c, FALSO); }, true, true, false},
        {"hidden without room, open", [](Componente_t *c) { comp_set_visible_and_resize(c, FALSO); }, true, false,
         true},
        {"hidden without room, closed", [](Componente_t *c) { comp_set_visible_and_resize(c, FALSO); }, false,
         false, false},
        {"width only, blocked", [](Componente_t *c) { comp_set_visible_and_resize_ex(c, CIERTO, FALSO, CIERTO); },
         true, true, false},
        {"same room", [](Componente_t *c) { comp_set_visible_and_resize_ex(c, CIERTO, CIERTO, CIERTO); }, true,
         false, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.que);
        crea_arbol();
        if (caso.abierto)
            comp_abrir(r_);
        ubulong ancho, alto;
        // Stores a size in the root, so that its disappearance after the change can be seen.
        comp_getDimMinima(r_, &ancho, &alto);
        if (caso.bloqueado)
            comp_bloquea_redisponer(CIERTO);
        // Opening and measuring may have written to the layout journal; only what the change
        // causes should be left.
        vsttest::disp_diario_limpia();
        caso.cambio(b1_);
        // The case is recognised by its text, so renaming "same room" would change what is
        // expected of it.
        bool cambia = std::string(caso.que) != "same room";
        comp_getDimensionMinima(r_, &ancho, &alto);
        // After a new layout the sizes may have been worked out again, so the stored value tells
        // something only where none took place.
        if (!caso.redispone) {
            EXPECT_EQ(ancho == (ubulong)UB_INT_MAX, cambia);
        }
        bool dispuso = false;
        // rfind with position 0 matches only at the start of the line, so this is a prefix test.
        for (const std::string &linea : vsttest::disp_diario())
            dispuso = dispuso || linea.rfind("disponHijos", 0) == 0;
        EXPECT_EQ(dispuso, caso.redispone);
        if (caso.bloqueado) {
            // The block takes no component and so holds for all trees; it must be lifted before
            // the next case. The pending request is then reported once, and reading it clears it:
            // CIERTO first, FALSO after.
            comp_bloquea_redisponer(FALSO);
            EXPECT_EQ(comp_hay_que_redisponer_tras_desbloquear(), CIERTO);
            EXPECT_EQ(comp_hay_que_redisponer_tras_desbloquear(), FALSO);
        }
        comp_cerrar(r_);
        comp_destruye(&r_);
    }
}

// ---------------------------------------------------------------------------
// Enabled state

// The subtree takes the flag, children before parents, last to first; each
// component asked hears it even when its flag stays; the native windows
// follow in the same order.
TEST_F(CicloTest, EnablingGoesDownTheSubtreeAndEveryComponentAskedHearsIt)
{
    crea_arbol();
    for (Componente_t *comp : {r_, p_, b1_, b2_, c_})
        escucha(comp, {EVTCOMP_ACTIVADO, EVTCOMP_DESACTIVADO});
    comp_abrir(r_);

    // Each step builds on the last. While r is disabled, b1 and p hear "activado" but stay
    // disabled. Once r is enabled alone, enabling p changes its flag and takes b1 and b2 along;
    // asking p again changes nothing, so only p hears it.
    struct Paso {
        const char *que;
        std::function<void()> paso;
        Lineas registro;
        std::map<std::string, UBBOOL> activos;
    } pasos[] = {
        {"disable the tree", [&] { comp_setActivo(r_, FALSO); },
         {"desactivado c", "desactivado b2", "desactivado b1", "desactivado p", "desactivado r", "setActivo:c(0)",
          "setActivo:b2(0)", "setActivo:b1(0)", "setActivo:p(0)", "setActivo:r(0)"},
         {{"r", FALSO}, {"p", FALSO}, {"b1", FALSO}, {"c", FALSO}}},
        {"enable a child under a disabled parent", [&] { comp_setActivo(b1_, CIERTO); },
         {"activado b1", "setActivo:b1(0)"}, {{"b1", FALSO}}},
        {"enable p alone, not redrawn", [&] { comp_setActivoSinRedibujar(p_, CIERTO); }, {"activado p"},
         {{"p", FALSO}}},
        {"enable r only, then its windows", [&] { comp_setActivo_SinAplicarRecursivamente(r_, CIERTO); },
         {"activado r", "setActivo:c(0)", "setActivo:b2(0)", "setActivo:b1(0)", "setActivo:p(0)", "setActivo:r(1)"},
         {{"r", CIERTO}, {"p", FALSO}, {"b1", FALSO}}},
        {"enable p: its children follow", [&] { comp_setActivoSinRedibujar(p_, CIERTO); },
         {"activado b2", "activado b1", "activado p"}, {{"p", CIERTO}, {"b1", CIERTO}, {"b2", CIERTO}}},
        {"enable p again: nothing goes down", [&] { comp_setActivoSinRedibujar(p_, CIERTO); }, {"activado p"},
         {{"p", CIERTO}}},
    };
    for (const Paso &paso : pasos) {
        registro().limpia({"setActivo"});
        paso.paso();
        EXPECT_EQ(registro().lineas(), paso.registro) << paso.que;
        for (const auto &[id, activo] : paso.activos) {
            // Any name other than the first four stands for c_, so a mistyped name in the table
            // would quietly check c.
            Componente_t *comp = id == "r" ? r_ : id == "p" ? p_ : id == "b1" ? b1_ : id == "b2" ? b2_ : c_;
            EXPECT_EQ(comp_estaActivo(comp), activo) << paso.que << ": " << id;
        }
    }
    // The flag of b1 is CIERTO by now, but its window was last told 0: comp_setActivoSinRedibujar
    // makes no native call, so flag and window may differ.
    headless_ventana_t ventana;
    ASSERT_EQ(headless_ventana_estado(b1_, &ventana), CIERTO);
    EXPECT_EQ(ventana.activa, FALSO) << "not redrawn";
    comp_cerrar(r_);
    comp_destruye(&r_);
}

// The flag does not go below a dialog, and a dialog's children are left to it natively.
TEST_F(CicloTest, EnablingStopsAtADialog)
{
    Componente_t *r = panel("r");
    Componente_t *d = contenedor(IT_DIALOGO, "d", r);
    Componente_t *b = hoja(IT_BOTON, "b", d);
    comp_abrir(r);
    registro().limpia({"setActivo"});
    comp_setActivo(r, FALSO);
    EXPECT_EQ(comp_estaActivo(d), FALSO);
    EXPECT_EQ(comp_estaActivo(b), CIERTO);
    // b is missing from both sides: its flag stays CIERTO and its window gets no call, although
    // its parent d is disabled.
    EXPECT_EQ(registro().lineas(), Lineas({"setActivo:d(0)", "setActivo:r(0)"}));
    comp_cerrar(r);
    comp_destruye(&r);
}

// Closed components are passed over natively with their subtrees.
TEST_F(CicloTest, NativeEnablingPassesOverClosedComponents)
{
    crea_arbol();
    comp_abrir(r_);
    Componente_t *nuevo = panel("n");
    hoja(IT_BOTON, "nb", nuevo);
    // Blocked so that linking does not lay out the open tree at once; the request this leaves
    // behind is read below to clear it.
    comp_bloquea_redisponer(CIERTO);
    // Position 2 puts n after p and c. Going last to first, n would head the setActivo lines if
    // closed components were not passed over.
    comp_setHijo_desenlazado_y_no_borrado(r_, nuevo, 2);
    comp_bloquea_redisponer(FALSO);
    comp_hay_que_redisponer_tras_desbloquear();
    ASSERT_EQ(nuevo->creado, CIERTO) << "linked into an open parent";
    // Closes n alone; it stays linked, which gives an open tree with a closed branch.
    comp_cerrar(nuevo);
    registro().limpia({"setActivo"});
    comp_setActivo(r_, FALSO);
    EXPECT_EQ(registro().lineas(), Lineas({"setActivo:c(0)", "setActivo:b2(0)", "setActivo:b1(0)", "setActivo:p(0)",
                                           "setActivo:r(0)"}));
    comp_cerrar(r_);
    comp_destruye(&r_);
}

// ---------------------------------------------------------------------------
// Toggles and native requests

TEST_F(CicloTest, TogglesStoreShowAndAnnounceTheirMark)
{
    Componente_t *c = hoja(IT_CHECK, "c");
    escucha(c, {EVTCOMP_MARCADO, EVTCOMP_DESMARCADO});
    // Asking for the mark of a component that is not a toggle is an internal error, while
    // comp_conmuta on it is simply ignored.
    EXPECT_ERROR_INTERNO(comp_estaMarcado(c), "comp->interruptor");
    registro().limpia({"setMarcado"});
    comp_conmuta(c);
    EXPECT_EQ(c->marcado, FALSO) << "not a toggle";
    comp_setInterruptor(c, CIERTO);
    EXPECT_EQ(comp_esInterruptor(c), CIERTO);

    // The mark is kept by the component, so it can be set and announced while closed, without a
    // native call. Once open, the window is told before the receivers, and setting the mark it
    // already has stays silent.
    struct Paso {
        const char *que;
        std::function<void()> paso;
        UBBOOL marcado;
        Lineas registro;
    } pasos[] = {
        {"mark, closed", [&] { comp_setMarcado(c, CIERTO); }, CIERTO, {"marcado c"}},
        {"same mark", [&] { comp_setMarcado(c, CIERTO); }, CIERTO, {}},
        {"open", [&] { comp_abrir(c); }, CIERTO, {}},
        {"invert, open", [&] { comp_conmuta(c); }, FALSO, {"setMarcado:c(0)", "desmarcado c"}},
        {"mark, open", [&] { comp_setMarcado(c, CIERTO); }, CIERTO, {"setMarcado:c(1)", "marcado c"}},
    };
    for (const Paso &paso : pasos) {
        registro().limpia({"setMarcado"});
        paso.paso();
        EXPECT_EQ(comp_estaMarcado(c), paso.marcado) << paso.que;
        EXPECT_EQ(registro().lineas(), paso.registro) << paso.que;
    }
    headless_ventana_t ventana;
    ASSERT_EQ(headless_ventana_estado(c, &ventana), CIERTO);
    EXPECT_EQ(ventana.marcada, CIERTO);
    comp_cerrar(c);
    comp_destruye(&c);
}

// Redraws and the mouse capture reach the native window of an open component only.
TEST_F(CicloTest, NativeRequestsReachOnlyAnOpenComponent)
{
    Componente_t *a = hoja(IT_AREADIB, "a");
    // The same calls are made first on the closed component and then on the open one, so the
    // window is the only difference between the two passes.
    for (bool abierto : {false, true}) {
        if (abierto)
            comp_abrir(a);
        registro().limpia({"dibuja", "dibujaInmediatamente", "capturaRaton"});
        comp_dibuja(a);
        comp_dibuja_inmediatamente(a);
        comp_capturaRaton(a, 1, 12);
        EXPECT_EQ(registro().lineas(), abierto ? Lineas({"dibuja:a", "dibujaInmediatamente:a", "capturaRaton:a(1, 12)"})
                                               : Lineas{});
        ubulong valor = 0;
        EXPECT_EQ(headless_ventana_con_captura(&valor), abierto ? a : nullptr);
    }
    // A first argument of 0 lets go of the capture, even though the number beside it differs from
    // the 12 used to take it.
    comp_capturaRaton(a, 0, 13);
    EXPECT_EQ(headless_ventana_con_captura(nullptr), nullptr);
    comp_cerrar(a);
    comp_destruye(&a);
}

} // namespace

namespace {

// ---------------------------------------------------------------------------
// Close-and-destroy when the tree may finish

UBBOOL g_aceptaValidador = CIERTO;
// Set for each case before the call; valida and cancela return these two answers as they stand.
UBBOOL g_aceptaCancelar = CIERTO;
// Holds the closing flag of each call to gestiona, in order, so it shows both whether the data
// were taken over and how.
std::vector<UBBOOL> g_gestiones;

UBBOOL valida(void *)
{
    return g_aceptaValidador;
}

UBBOOL cancela(void *)
{
    return g_aceptaCancelar;
}

// Installed as the data handler of b1; it records the flag and reports success.
UBBOOL gestiona(void *, Componente_t *, UBBOOL paraCerrar)
{
    g_gestiones.push_back(paraCerrar);
    return CIERTO;
}

// Both forms ask the tree first: a refusal leaves it open, linked and the
// caller's; otherwise the data are taken over for closing (when accepting)
// before the tree is closed and taken out.
TEST_F(CicloTest, CloseAndDestroyIfItMayAsksTheTreeFirst)
{
    // soloQuita picks the call: comp_cerrarComponenteYDestruye, which leaves the record for the
    // message loop, or comp_cerrarYDestruyeSiSePuede, which destroys it at once.
    struct Caso {
        const char *que;
        bool soloQuita;
        UBBOOL aceptar;
        // In each row the two answers are opposite, so the result shows which one was asked:
        // accepting depends on validador alone, cancelling on cancelar alone.
        UBBOOL validador, cancelar;
        UBBOOL respuesta;
        Lineas registro;
        std::vector<UBBOOL> gestiones;
    } casos[] = {
        {"accept refused", false, CIERTO, FALSO, CIERTO, FALSO, {}, {}},
        {"cancel refused", false, FALSO, CIERTO, FALSO, FALSO, {}, {}},
        {"accepted", false, CIERTO, CIERTO, FALSO, CIERTO,
         {"finalizarAceptando b1", "finalizarAceptando p", "aceptarDatos b1", "aceptarDatos p", "cerrado b1",
          "cierra:b1", "cerrado b2", "cierra:b2", "cerrado p", "cierra:p", "destruccion b1", "destruccion p"},
         {CIERTO}},
        {"cancelled", false, FALSO, FALSO, CIERTO, CIERTO,
         {"finalizarCancelando b1", "finalizarCancelando p", "cerrado b1", "cierra:b1", "cerrado b2", "cierra:b2",
          "cerrado p", "cierra:p", "destruccion b1", "destruccion p"},
         {}},
        {"taken out, accepted", true, CIERTO, CIERTO, FALSO, CIERTO,
         {"finalizarAceptando b1", "finalizarAceptando p", "aceptarDatos b1", "aceptarDatos p", "cerrado b1",
          "cierra:b1", "cerrado b2", "cierra:b2", "cerrado p", "cierra:p"},
         {CIERTO}},
        {"taken out, accept refused", true, CIERTO, FALSO, CIERTO, FALSO, {}, {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.que);
        crea_arbol();
        comp_abrir(r_);
        g_aceptaValidador = caso.validador;
        g_aceptaCancelar = caso.cancelar;
        g_gestiones.clear();
        // Set on b1 while the call is made on p, so the question has to reach the components below
        // the one being closed.
        comp_setFuncionSePuedeFinalizar(b1_, valida, nullptr);
        comp_setFuncionSePuedeCancelar(b1_, cancela, nullptr);
        comp_nousar_setGestionDato(b1_, gestiona, nullptr);
        // Only p and b1 record these events, so b2 shows up just with its closing lines.
        for (Componente_t *comp : {p_, b1_})
            escucha(comp, {EVTCOMP_FINALIZAR_ACEPTANDO, EVTCOMP_FINALIZAR_CANCELANDO, EVTCOMP_ACEPTAR_DATOS,
                           EVTCOMP_DESTRUCCION});
        registro().limpia({"cierra"});

        Componente_t *p = p_;
        UBBOOL respuesta = caso.soloQuita ? comp_cerrarComponenteYDestruye(&p, caso.aceptar)
                                          : comp_cerrarYDestruyeSiSePuede(&p, caso.aceptar);
        EXPECT_EQ(respuesta, caso.respuesta);
        EXPECT_EQ(p, caso.respuesta == CIERTO ? nullptr : p_);
        // The rows that only take out have no "destruccion" lines, because the release waits for
        // the deferred work run further down.
        EXPECT_EQ(registro().lineas(), caso.registro);
        EXPECT_EQ(g_gestiones, caso.gestiones);
        EXPECT_EQ(lugares(r_), caso.respuesta == CIERTO ? Lineas({"c"}) : Lineas({"p", "c"}));
        // p_ may be read only while its record exists: after a refusal, or when it was taken out
        // and its release is still pending. After an accepted close-and-destroy it is already
        // gone.
        if (caso.respuesta == FALSO || caso.soloQuita) {
            EXPECT_EQ(p_->creado, caso.respuesta == FALSO ? CIERTO : FALSO);
        }
        // Releases the record taken out, so it must follow the last read of p_. After a refusal
        // nothing was taken out, and p goes with r below.
        headless_ejecuta_diferidos();
        comp_cerrar(r_);
        comp_destruye(&r_);
    }
}

} // namespace
