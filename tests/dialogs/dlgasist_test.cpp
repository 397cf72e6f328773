// Wizards over the headless modal loop: page moves over enabled pages,
// refusals, what each move takes over into the host's variables, Finish,
// Exit and the closing roads, the page-change callback, titles, the side
// panel and the wait cursor.
#include "toolkit/vst_test_toolkit.h"
#include "dialogs/dialogo_int.h"

#include <headless/headless.h>
#include <headless/headless_dialogo.h>
#include <vestrol/boton.h>
#include <vestrol/check.h>
#include <vestrol/dialogo.h>
#include <vestrol/dispbord.h>
#include <vestrol/dispcapa.h>
#include <vestrol/dlgasist.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/evtaccion.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/callback.h>
#include <companions/ubixspy.h>

#include <string>
#include <vector>

namespace {

using vsttest::busca;

// A missing component and a component without text both come back as an empty string, so a
// comparison with an expected label fails as a test instead of dereferencing null.
std::wstring texto_de(const Componente_t *comp)
{
    const wchar_t *t = comp != nullptr ? comp_getTexto_u(comp) : nullptr;
    return t != nullptr ? t : L"";
}

// The argument is a heap cell holding the address of a page's invalido flag, hence the two levels
// of indirection. The flag is read afresh on each call, so a script step that flips it changes the
// answer while the wizard is running.
UBBOOL valida(void *dato)
{
    return *static_cast<UBBOOL **>(dato)[0] == CIERTO ? FALSO : CIERTO;
}

// Pages "p0", "p1", ... each holding a check box bound to variable[i] that
// refuses to finish while invalido[i] is set.
struct Paginas {
    // Capacity of the arrays below. crea_paginas does not check num against it, so a test may ask
    // for at most 4 pages.
    static const int N = 4;
    Panel_t *paginas = nullptr;
    Panel_t *lateral = nullptr;
    // Slots from num onwards stay null; a step must not name a page that was not created.
    Componente_t *pagina[N] = {};
    Componente_t *check[N] = {};
    // The check boxes and the validation cells keep the addresses of these elements, so a Paginas
    // has to stay in place, uncopied, for as long as its dialog is in use.
    unsigned short variable[N] = {};
    UBBOOL invalido[N] = {};
};

// Builds the page stack and the side panel but no dialog. Page numbers in desactivadas and titulos
// count from zero, like the ids "p0", "p1".
void crea_paginas(Paginas &p, int num, const std::vector<int> &desactivadas = {},
                  const std::vector<const wchar_t *> &titulos = {}, bool lateralEnCapas = false)
{
    // In a layered layout the layer number equals the order of adding, which is why the tests can
    // compare dispcapa_getCapa with a page index.
    p.paginas = panel_creaConDisposicion("paginas", dispcapa_creaDisposicionEnCapas());
    for (int i = 0; i < num; i++) {
        std::string id = "p" + std::to_string(i);
        Panel_t *pagina = panel_crea(id.c_str());
        std::string idCheck = "c" + std::to_string(i);
        p.check[i] = nousar_check_crea_u(idCheck.c_str(), L"Opción", &p.variable[i]);
        // Each page gets its own cell with the address of its own flag; valida undoes this extra
        // level.
        UBBOOL **dato = static_cast<UBBOOL **>(ubixspy_nousar_malloc(sizeof(UBBOOL *)));
        *dato = &p.invalido[i];
        comp_setFuncionSePuedeFinalizar(p.check[i], valida, dato);
        panel_anade(pagina, p.check[i]);
        // titulos may be shorter than num or hold null entries; both leave the page without a
        // caption. A blank string is still set, which the title test relies on.
        if (i < (int)titulos.size() && titulos[i] != nullptr)
            panel_setTexto_u(pagina, titulos[i]);
        panel_anadePanel(p.paginas, pagina);
        p.pagina[i] = panel_getComp(pagina);
    }
    // Pages are disabled before any wizard or button box is built on them, so the first state of
    // the buttons already takes them into account.
    for (int i : desactivadas)
        comp_setActivo(p.pagina[i], FALSO);
    // With layers, the side panel gets one layer per page, so its current layer can be compared
    // with the page index. Otherwise a single plain panel is enough.
    if (lateralEnCapas) {
        p.lateral = panel_creaConDisposicion("lateral", dispcapa_creaDisposicionEnCapas());
        for (int i = 0; i < num; i++)
            panel_anadePanel(p.lateral, panel_crea(("l" + std::to_string(i)).c_str()));
    } else {
        p.lateral = panel_crea("lateral");
    }
}

// What a step of the script saw.
struct Vista {
    ubulong pagina;
    UBBOOL anterior, siguiente, terminar; // 7: no such button
    bool operator==(const Vista &o) const
    {
        return pagina == o.pagina && anterior == o.anterior && siguiente == o.siguiente && terminar == o.terminar;
    }
};

// Lets the test framework print the page and button states when two lists of Vista differ.
std::ostream &operator<<(std::ostream &os, const Vista &v)
{
    return os << "{page " << v.pagina << " prev " << v.anterior << " next " << v.siguiente << " finish "
              << v.terminar << "}";
}

// Sig, Ant, Terminar and Cancelar press buttons, Aspa and Escape take the other closing roads, and
// the last three act on a page's check box or flag. In an Exit-only wizard Cancelar presses the
// Exit button, since both use the id "okcan_can".
enum class Accion { Observa, Sig, Ant, Terminar, Cancelar, Aspa, Escape, Marca, Invalida, Valida };

// The page counts from zero and is used unchecked as an index into check and invalido.
struct Paso {
    Accion accion;
    int pagina = 0; // for Marca, Invalida, Valida
};

// The queue keeps the address of this object for each Observa step, so it must outlive the modal
// loop. Both lists grow by one entry per Observa.
struct Guion {
    Paginas *p;
    std::vector<Vista> vistas;
    std::vector<std::wstring> titulos;
};

// Runs from inside the modal loop, between the queued presses, so it records the state left by the
// steps before it.
void observa(Dialogo_t *d, void *dato)
{
    Guion *g = static_cast<Guion *>(dato);
    // An Exit-only wizard and the lone button box have no Finish button; the null result is turned
    // into 7 below. Previous and Next are looked up without that check because every tested dialog
    // has them.
    Componente_t *terminar = busca(d, "okcan_ok");
    g->vistas.push_back({dispcapa_getCapa(g->p->paginas), comp_estaActivo(busca(d, "Ant")),
                         comp_estaActivo(busca(d, "Sig")),
                         terminar != nullptr ? comp_estaActivo(terminar) : (UBBOOL)7});
    const wchar_t *titulo = comp_getTexto_u(dialogo_getComponente(d));
    g->titulos.push_back(titulo != nullptr ? titulo : L"");
}

// Appends the steps to the headless queue without running them; they run once the dialog is shown.
// Buttons are looked up here, so the dialog must already be built. Several calls may be mixed with
// direct headless calls, and the order of queueing is the order of the script.
void encola(Dialogo_t *dialogo, Guion &guion, const std::vector<Paso> &pasos)
{
    for (const Paso &paso : pasos) {
        switch (paso.accion) {
        case Accion::Observa:
            headless_dialogo_encola_funcion(observa, &guion);
            break;
        case Accion::Sig:
            headless_dialogo_encola_boton(busca(dialogo, "Sig"));
            break;
        case Accion::Ant:
            headless_dialogo_encola_boton(busca(dialogo, "Ant"));
            break;
        case Accion::Terminar:
            headless_dialogo_encola_boton(busca(dialogo, "okcan_ok"));
            break;
        case Accion::Cancelar:
            headless_dialogo_encola_boton(busca(dialogo, "okcan_can"));
            break;
        case Accion::Aspa:
            headless_dialogo_encola_aspa();
            break;
        case Accion::Escape:
            headless_dialogo_encola_escape();
            break;
        case Accion::Marca:
            // Changes the mark on the check box, not the bound variable. The variable follows when
            // a move or a Finish takes the page over, and that difference is what the expected
            // variables measure.
            headless_dialogo_encola_funcion([](Dialogo_t *, void *c) { comp_setMarcado(static_cast<Componente_t *>(c), CIERTO); },
                                            guion.p->check[paso.pagina]);
            break;
        case Accion::Invalida:
            // Sets the flag that valida reads, so the page refuses from the next validation on.
            headless_dialogo_encola_funcion([](Dialogo_t *, void *v) { *static_cast<UBBOOL *>(v) = CIERTO; },
                                            &guion.p->invalido[paso.pagina]);
            break;
        case Accion::Valida:
            headless_dialogo_encola_funcion([](Dialogo_t *, void *v) { *static_cast<UBBOOL *>(v) = FALSO; },
                                            &guion.p->invalido[paso.pagina]);
            break;
        }
    }
}

class DlgAsistTest : public VstTestToolkit {
protected:
    // The toolkit has to be up before the parent dialog can be created; TearDown undoes the two in
    // the opposite order.
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        padre_ = dialogo_crea_u("padre", nullptr, L"Padre", FALSO);
    }
    void TearDown() override
    {
        if (padre_ != nullptr)
            dialogo_destruye(&padre_);
        VstTestToolkit::TearDown();
    }
    Dialogo_t *padre_ = nullptr;
};

const Paso O{Accion::Observa}, SIG{Accion::Sig}, ANT{Accion::Ant}, FIN{Accion::Terminar}, CAN{Accion::Cancelar};
Paso marca(int i) { return {Accion::Marca, i}; }
Paso invalida(int i) { return {Accion::Invalida, i}; }
// The underscore keeps it apart from valida, the callback that reads the flag this step clears.
Paso valida_(int i) { return {Accion::Valida, i}; }

// Each row is a whole session: build, queue the steps, show, then compare what was seen, whether
// it was accepted and what reached the variables. vistas needs one entry per O step and is empty
// when the row has none.
TEST_F(DlgAsistTest, MovesSkipDisabledPagesStopOnRefusalsAndTakeTheDataOverAtEachStep)
{
    struct Caso {
        const char *nombre;
        int num;
        std::vector<int> desactivadas;
        UBBOOL soloSalir, validarAlRetroceder, terminarSoloAlFinal;
        std::vector<Paso> pasos;
        std::vector<Vista> vistas;
        UBBOOL aceptado;
        // Compared as a whole vector, so it needs exactly num entries.
        std::vector<unsigned short> variables;
    };
    const UBBOOL T = CIERTO, F = FALSO, X = 7;
    // In the first row page index 1 is disabled: SIG goes from 0 to 2, where Next turns off, and
    // ANT goes back to 0. In the row "Cancel after a move", SIG takes page 0 over, so variable[0]
    // is 1, while the mark on page 1 is dropped by the cancel, giving {1, 0}. In the Exit-only
    // rows the same CAN step rejects on page 0 and accepts on the last page, and Finish reads 7.
    const Caso casos[] = {
        {"page 2 disabled: Next 1 to 3, Previous 3 to 1", 3, {1}, F, F, F,
         {O, SIG, O, ANT, O, CAN},
         {{0, F, T, T}, {2, T, F, T}, {0, F, T, T}}, F, {0, 0, 0}},
        {"Finish only at the end", 3, {}, F, F, T,
         {O, SIG, O, SIG, O, marca(2), FIN},
         {{0, F, T, F}, {1, T, T, F}, {2, T, F, T}}, T, {0, 0, 1}},
        {"Finish on the first page accepts every page", 3, {}, F, F, F,
         {marca(0), marca(2), FIN}, {}, T, {1, 0, 1}},
        {"Next refused by the shown page, then allowed", 2, {}, F, F, F,
         {invalida(0), SIG, O, valida_(0), SIG, O, CAN},
         {{0, F, T, T}, {1, T, F, T}}, F, {0, 0}},
        {"Previous does not validate by default", 2, {}, F, F, F,
         {SIG, invalida(1), ANT, O, valida_(1), CAN},
         {{0, F, T, T}}, F, {0, 0}},
        {"Previous validates when asked", 2, {}, F, T, F,
         {SIG, invalida(1), ANT, O, valida_(1), ANT, O, CAN},
         {{1, T, F, T}, {0, F, T, T}}, F, {0, 0}},
        {"Cancel after a move keeps what the move took over", 2, {}, F, F, F,
         {marca(0), SIG, marca(1), CAN}, {}, F, {1, 0}},
        {"close box after a move", 2, {}, F, F, F,
         {marca(0), SIG, marca(1), {Accion::Aspa}}, {}, F, {1, 0}},
        {"Escape without finishing", 2, {}, F, F, F, {marca(0), {Accion::Escape}}, {}, F, {0, 0}},
        {"a refused Finish stays on the page", 2, {}, F, F, F,
         {marca(0), invalida(0), FIN, O, valida_(0), FIN},
         {{0, F, T, T}}, T, {1, 0}},
        {"Exit before the last page cancels", 2, {}, T, F, F, {marca(0), O, CAN}, {{0, F, T, X}}, F, {0, 0}},
        {"Exit on the last page finishes", 2, {}, T, F, F, {SIG, marca(1), O, CAN}, {{1, T, F, X}}, T, {0, 1}},
        {"Exit only: Escape does nothing", 2, {}, T, F, F, {{Accion::Escape}, O, CAN}, {{0, F, T, X}}, F, {0, 0}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Paginas p;
        crea_paginas(p, c.num, c.desactivadas);
        Dialogo_t *dialogo = dlgokcan_creaAsistenteCompleto(
            "asis", padre_, L"Asistente", p.paginas, p.lateral, nullptr, nullptr, c.soloSalir, c.validarAlRetroceder,
            c.terminarSoloAlFinal, nullptr, FALSO, CIERTO, nullptr, FALSO, FALSO);
        Guion guion{&p, {}, {}};
        encola(dialogo, guion, c.pasos);
        // Runs the modal loop, which consumes the queue, and returns once the wizard closes.
        EXPECT_EQ(dlgokcan_mostrarAceptado(dialogo), c.aceptado);
        EXPECT_EQ(guion.vistas, c.vistas);
        EXPECT_EQ(std::vector<unsigned short>(p.variable, p.variable + c.num), c.variables);
        // A wizard that closed too early would leave steps in the queue; one that failed to close
        // would run out of them, which the next check catches.
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
        EXPECT_EQ(headless_diario_cuenta("bucleSinAcciones"), 0u) << "the last step closed the wizard";
        // The builder raises the wait cursor, so this shows that the raise has been taken back
        // after showing.
        EXPECT_EQ(toolkit_esReloj(), FALSO);
        dialogo_destruye(&dialogo);
    }
}

// A control whose action enables a later page refreshes the buttons at once.
TEST_F(DlgAsistTest, EnablingALaterPageFromAControlDisablesFinishAtOnce)
{
    Paginas p;
    // With pages 1 and 2 disabled, page 0 is in effect the last one. That is why Finish starts
    // active although the wizard below allows it only at the end.
    crea_paginas(p, 3, {1, 2});
    // The check box of page 1 turns page 3 on and off.
    comp_anadeReceptorAccion(p.check[0], rcpaccion_creaConDato(
                                             [](EventoAccion_t *evt, void *dato) {
                                                 // As with valida, the data is a cell holding the
                                                 // pointer, here the component of the page to switch.
                                                 Componente_t *pagina = *static_cast<Componente_t **>(dato);
                                                 comp_setActivo(pagina, comp_estaMarcado(evtaccion_getComponente(evt)));
                                             },
                                             [&] {
                                                 // The lambda is called on the spot to fill the cell.
                                                 // It copies p.pagina[2], so it has to come after
                                                 // crea_paginas.
                                                 Componente_t **dato = static_cast<Componente_t **>(
                                                     ubixspy_nousar_malloc(sizeof(Componente_t *)));
                                                 *dato = p.pagina[2];
                                                 return dato;
                                             }()));
    Dialogo_t *dialogo = dlgokcan_creaAsistenteCompleto("asis", padre_, L"A", p.paginas, p.lateral, nullptr, nullptr,
                                                        FALSO, FALSO, CIERTO, nullptr, FALSO, CIERTO, nullptr, FALSO,
                                                        FALSO);
    Guion guion{&p, {}, {}};
    encola(dialogo, guion, {O});
    // The check box is pressed like a button so that its action receiver runs and enables page 2.
    headless_dialogo_encola_boton(p.check[0]);
    encola(dialogo, guion, {O, SIG, O});
    headless_dialogo_encola_aspa();
    dlgokcan_mostrarAceptado(dialogo);
    const UBBOOL T = CIERTO, F = FALSO;
    // Before the press Next is off and Finish on; after it they swap without any page move. SIG
    // then skips page 1, still disabled, and lands on 2, where Finish is on again.
    EXPECT_EQ(guion.vistas, (std::vector<Vista>{{0, F, F, T}, {0, F, T, F}, {2, T, F, T}}));
    dialogo_destruye(&dialogo);
}

// ---- The page-change callback ---------------------------------------------------------------

struct Redireccion {
    // The type is signed because one case answers with -1.
    ublong nuevo;
    std::vector<ublong> pedidos;
};

// The block is a cell with the address of the Redireccion; dato points to the target index, which
// is both input and output. The asked value has to be recorded before it is overwritten with the
// answer.
void redirige(void *bloque, void *dato)
{
    Redireccion *r = *static_cast<Redireccion **>(bloque);
    ublong *indice = static_cast<ublong *>(dato);
    r->pedidos.push_back(*indice);
    *indice = r->nuevo;
}

// Page 2 of four is disabled and SIG leaves page 0, so the target asked for is 1 in each case. An
// answer of 3 or 1 is followed; 9, -1 and the disabled 2 fall back to 1.
TEST_F(DlgAsistTest, ThePageChangeCallbackMayRedirectAMoveToAnEnabledPage)
{
    struct Caso {
        const char *nombre;
        ublong nuevo;
        ubulong mostrada;
    };
    const Caso casos[] = {
        {"to the last page", 3, 3},
        {"to the same target", 1, 1},
        {"beyond the pages: the asked target", 9, 1},
        {"negative: the asked target", -1, 1},
        {"to a disabled page: the asked target", 2, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Paginas p;
        crea_paginas(p, 4, {2});
        Redireccion r{c.nuevo, {}};
        Redireccion **bloque = static_cast<Redireccion **>(ubixspy_nousar_malloc(sizeof(Redireccion *)));
        *bloque = &r;
        // The cast to a plain function pointer hides the signature from the compiler, so redirige
        // must keep the two void pointer parameters by hand.
        callback_t *callback = callback_nousar_crea(reinterpret_cast<void (*)(void)>(redirige), bloque);
        Dialogo_t *dialogo = dlgokcan_creaAsistenteCompleto("asis", padre_, L"A", p.paginas, p.lateral, nullptr,
                                                            nullptr, FALSO, FALSO, FALSO, callback, FALSO, CIERTO,
                                                            nullptr, FALSO, FALSO);
        Guion guion{&p, {}, {}};
        encola(dialogo, guion, {SIG, O, CAN});
        dlgokcan_mostrarAceptado(dialogo);
        // Exactly one request: neither the first display nor a rejected answer calls the callback
        // again.
        EXPECT_EQ(r.pedidos, std::vector<ublong>{1});
        // Stops the test here if nothing was observed, since the next line indexes the first
        // entry.
        ASSERT_EQ(guion.vistas.size(), 1u);
        EXPECT_EQ(guion.vistas[0].pagina, c.mostrada);
        dialogo_destruye(&dialogo);
    }
}

// ---- Titles and the side panel -------------------------------------------------------------

TEST_F(DlgAsistTest, APageCaptionTitlesTheWizardAndTheSidePanelFollowsThePages)
{
    Paginas p;
    // The three pages cover a real caption, a blank one and none at all. The last two should both
    // fall back to the wizard's own title.
    crea_paginas(p, 3, {}, {L"Primera", L"  ", nullptr}, true);
    Dialogo_t *dialogo = dlgokcan_creaAsistenteCompleto("asis", padre_, L"Asistente", p.paginas, p.lateral, nullptr,
                                                        nullptr, FALSO, FALSO, FALSO, nullptr, FALSO, CIERTO, nullptr,
                                                        FALSO, FALSO);
    struct Lado {
        Panel_t *lateral;
        std::vector<ubulong> capas;
    } lado{p.lateral, {}};
    // It captures nothing, so it converts to the plain function pointer the queue takes; the
    // record travels through dato.
    auto anota_lado = [](Dialogo_t *, void *dato) {
        Lado *l = static_cast<Lado *>(dato);
        l->capas.push_back(dispcapa_getCapa(l->lateral));
    };
    Guion guion{&p, {}, {}};
    encola(dialogo, guion, {O});
    headless_dialogo_encola_funcion(anota_lado, &lado);
    encola(dialogo, guion, {SIG, O});
    headless_dialogo_encola_funcion(anota_lado, &lado);
    encola(dialogo, guion, {SIG, O});
    headless_dialogo_encola_funcion(anota_lado, &lado);
    // Going back to page 0 checks that its caption returns after the wizard's own title was shown.
    // The side panel is not sampled on this way back.
    encola(dialogo, guion, {ANT, ANT, O, CAN});
    dlgokcan_mostrarAceptado(dialogo);
    // The entries belong to pages 0, 1, 2 and 0 again.
    EXPECT_EQ(guion.titulos, (std::vector<std::wstring>{L"Primera", L"Asistente", L"Asistente", L"Primera"}));
    EXPECT_EQ(lado.capas, (std::vector<ubulong>{0, 1, 2}));
    dialogo_destruye(&dialogo);
}

// ---- Building ------------------------------------------------------------------------------

Panel_t *envuelve(const char *nombre, Panel_t *panel, void *dato)
{
    *static_cast<std::string *>(dato) = nombre;
    // The name received is kept for the test, and the content goes inside a new panel. The
    // returned panel is the one that ends up in the wizard, where the test finds it by this id.
    Panel_t *envoltorio = panel_crea("envoltorio");
    panel_anadePanel(envoltorio, panel);
    return envoltorio;
}

// The wizards of the table are built and destroyed without being shown, so the checks see what the
// builder alone sets up.
TEST_F(DlgAsistTest, TheBuilderMarksTheDefaultButtonWrapsTheContentAndHoldsTheWaitCursorUntilShown)
{
    struct Caso {
        const char *nombre;
        int num;
        UBBOOL soloSalir, escapeCancela;
        const char *defecto;
        // Differs from escapeCancela in the last row: Exit only overrides a request to let Escape
        // cancel.
        UBBOOL escapeEsperado;
    };
    const Caso casos[] = {
        {"Next is the default while a page follows", 2, FALSO, CIERTO, "Sig", CIERTO},
        {"Finish on a lone page", 1, FALSO, FALSO, "okcan_ok", FALSO},
        {"Exit only: Escape does not cancel", 2, CIERTO, CIERTO, "Sig", FALSO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Paginas p;
        crea_paginas(p, c.num);
        std::string nombre;
        Dialogo_t *dialogo =
            dlgokcan_creaAsistenteCompleto("asis", padre_, L"A", p.paginas, p.lateral, &nombre, envuelve, c.soloSalir,
                                           FALSO, FALSO, nullptr, FALSO, c.escapeCancela, nullptr, FALSO, FALSO);
        EXPECT_EQ(toolkit_esReloj(), CIERTO) << "a built wizard holds the wait cursor";
        EXPECT_EQ(nombre, "dlgokcan_panel_asis_y_comun");
        EXPECT_NE(busca(dialogo, "envoltorio"), nullptr);
        EXPECT_EQ(dialogo->escapeCancela, c.escapeEsperado);
        // Both ids are checked, so the button that is not the default must also say so. A lone
        // page shows it: "okcan_ok" is the default and "Sig" is not. An Exit-only wizard has no
        // Finish button, and that absence is checked separately below.
        for (const char *id : {"Sig", "okcan_ok"}) {
            Componente_t *boton = busca(dialogo, id);
            if (boton != nullptr) {
                EXPECT_EQ(boton_esBotonDefecto(boton_getBoton(boton)), std::string(id) == c.defecto ? CIERTO : FALSO)
                    << id;
            }
        }
        EXPECT_EQ(busca(dialogo, "okcan_ok") != nullptr, c.soloSalir == FALSO);
        EXPECT_EQ(texto_de(busca(dialogo, "okcan_can")), c.soloSalir == CIERTO ? L"Salir" : L"Cancelar");
        EXPECT_EQ(texto_de(busca(dialogo, "Ant")), L"< Anterior");
        EXPECT_EQ(texto_de(busca(dialogo, "Sig")), L"Siguiente >");
        dialogo_destruye(&dialogo);
        // Destruction has to lower the cursor too, because showing, the other point where it comes
        // down, did not happen.
        EXPECT_EQ(toolkit_esReloj(), FALSO) << "destroyed unshown";
    }
    // A host's own raise survives a wizard that is shown.
    Paginas p;
    crea_paginas(p, 1);
    toolkit_setReloj(CIERTO);
    // The close box is queued first because the next call both builds and shows the wizard,
    // leaving no moment in between to queue anything.
    headless_dialogo_encola_aspa();
    dlgokcan_lanzaAsistenteCompleto_u("asis", padre_, L"A", p.paginas, p.lateral, nullptr, nullptr, FALSO, FALSO,
                                      FALSO, nullptr, FALSO, CIERTO);
    EXPECT_EQ(toolkit_esReloj(), CIERTO);
    // Takes back the test's own raise, so that the cursor is down when the test ends.
    toolkit_setReloj(FALSO);
}

// Each refusal is recognised by the text of the failed condition. The second call reuses
// p.paginas, which the first refusal left alone.
TEST_F(DlgAsistTest, AWizardNeedsAParentAndASidePanel)
{
    Paginas p;
    crea_paginas(p, 1);
    EXPECT_ERROR_INTERNO(dlgokcan_creaAsistenteCompleto("asis", nullptr, L"A", p.paginas, p.lateral, nullptr,
                                                        nullptr, FALSO, FALSO, FALSO, nullptr, FALSO, CIERTO, nullptr,
                                                        FALSO, FALSO),
                         "(dlg_padre) != NULL");
    EXPECT_ERROR_INTERNO(dlgokcan_creaAsistenteCompleto("asis", padre_, L"A", p.paginas, nullptr, nullptr, nullptr,
                                                        FALSO, FALSO, FALSO, nullptr, FALSO, CIERTO, nullptr, FALSO,
                                                        FALSO),
                         "(panelLateral) != NULL");
    // No wizard took the panels over, so the test destroys them itself. comp_destruye takes the
    // address of a pointer, hence the local copy.
    for (Panel_t *panel : {p.paginas, p.lateral}) {
        Componente_t *comp = panel_getComp(panel);
        comp_destruye(&comp);
    }
    // A refused build must not leave the wait cursor raised.
    EXPECT_EQ(toolkit_esReloj(), FALSO);
}

// The Previous/Next box alone, in a dialog the host builds.
TEST_F(DlgAsistTest, TheBoxAloneMovesThePagesOfTheHostsDialog)
{
    Paginas p;
    crea_paginas(p, 3, {1}, {}, true);
    // The box sets its buttons from the page stack at once, before any dialog exists; the three
    // checks below depend on that. Next is active although page 1 is disabled, because page 2 can
    // still be reached.
    Panel_t *caja = dlgokcan_panel_solo_botones_anterior_siguiente_asistente(p.paginas, p.lateral, FALSO, FALSO,
                                                                             nullptr);
    EXPECT_EQ(comp_estaActivo(busca(panel_getComp(caja), "Ant")), FALSO);
    EXPECT_EQ(comp_estaActivo(busca(panel_getComp(caja), "Sig")), CIERTO);
    EXPECT_EQ(boton_esBotonDefecto(boton_getBoton(busca(panel_getComp(caja), "Sig"))), CIERTO);
    // The host's content: the side panel at the left of the pages.
    Panel_t *contenido = panel_creaConDisposicion("contenido", dispborde_creaDisposicionEnBordes());
    panel_setEnBorde(contenido, p.lateral, BORDE_IZQUIERDA);
    panel_setEnBorde(contenido, p.paginas, BORDE_CENTRO);
    Dialogo_t *dialogo = dlgokcan_botonesPropios_u("propio", nullptr, L"P", contenido, caja, FALSO);
    Guion guion{&p, {}, {}};
    // SIG skips the disabled page 1 and lands on 2, and ANT returns to 0. The close box ends the
    // loop, as this dialog has no Finish or Cancel button of its own here.
    encola(dialogo, guion, {marca(0), SIG, O, ANT, O, {Accion::Aspa}});
    dlgokcan_mostrar(dialogo);
    const UBBOOL F = FALSO, T = CIERTO, X = 7;
    EXPECT_EQ(guion.vistas, (std::vector<Vista>{{2, T, F, X}, {0, F, T, X}}));
    // Read before the dialog is destroyed, since the side panel is part of its content.
    EXPECT_EQ(dispcapa_getCapa(p.lateral), 0u) << "the side panel followed the pages";
    EXPECT_EQ(comp_getTexto_u(dialogo_getComponente(dialogo)), std::wstring(L"P")) << "no title handling";
    EXPECT_EQ(p.variable[0], CIERTO) << "the move took the value over";
    dialogo_destruye(&dialogo);
}

} // namespace
