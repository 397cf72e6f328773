// Context menus: the entries handed to the native layer (their own separator
// rule, texts, states), the choice of an entry firing its node, the holds on
// the tree while a menu runs, callbacks that arrive late, and the component
// core's context menu on a mouse event.
#include "toolkit/vst_test_toolkit.h"
#include "menus/arbmenu_int.h"

#include <headless/headless_inyecta.h>
#include <headless/headless_menu.h>
#include <vestrol/arbmenu.h>
#include <vestrol/dialogo.h>
#include <vestrol/evtaccion.h>
#include <vestrol/mnucontex.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>

#include <companions/teclarap.h>
#include <companions/ubassert.h>
#include <companions/ubcrashdump.h>
#include <companions/ubixspy.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Lineas = std::vector<std::string>;

// The log is a function-local static because the receiver is a plain function with no access to
// the fixture. It outlives each test, so SetUp has to empty it.
Lineas &hechos()
{
    static Lineas h;
    return h;
}

// A receiver that notes the node, the crash log's last command and the
// component it fired with; with liberar, it then releases *liberar.
struct DatoReceptor {
    ArbolMenu_t **liberar;
};

// Builds one "node:last command:component" string per firing. Choosing the node "copiar" gives a
// line that starts "copiar:copiar:", the second part coming from the crash log and not from the
// event.
void i_anota(EventoAccion_t *evt, void *dato)
{
    // The note is taken before any release, because the event's node belongs to the tree that may
    // be destroyed just below.
    hechos().push_back(std::string(arbmenu_get_id(evtaccion_getArbMenu(evt))) + ":" +
                       ubassert_ubcrashdump_ultimo_comando() + ":" + comp_idUnico(evtaccion_getComponente(evt)));
    ArbolMenu_t **liberar = static_cast<DatoReceptor *>(dato)->liberar;
    // Both levels are tested: an ordinary receiver has no pointer to release through, and a tree
    // that has already been released leaves a null behind it.
    if (liberar != nullptr && *liberar != nullptr)
        arbmenu_destruye(liberar);
}

ReceptorAccion_t *receptor(ArbolMenu_t **liberar = nullptr)
{
    // The data lives on the heap because the callback reads it when the option fires, long after
    // this function has returned.
    DatoReceptor *d = static_cast<DatoReceptor *>(ubixspy_nousar_malloc(sizeof(DatoReceptor)));
    d->liberar = liberar;
    return rcpaccion_creaConDato(i_anota, d);
}

// Without a text the id doubles as the label, and without a receiver the option gets one that just
// notes the firing. The tests can therefore recognise an option by its id alone.
ArbolMenu_t *opcion(const char *id, const char *texto = nullptr, UBBOOL interruptor = FALSO,
                    teclarap_t *tecla = nullptr, ReceptorAccion_t *rcp = nullptr)
{
    // The shortcut is passed by address, so its absence has to be turned into a null pointer
    // rather than the address of a null one.
    return arbmenu_creaOpcionConVisibilidad(id, texto != nullptr ? texto : id, rcp != nullptr ? rcp : receptor(),
                                            tecla != nullptr ? &tecla : nullptr, nullptr, nullptr, interruptor,
                                            nullptr, nullptr);
}

// Turns a failed internal check into the text of its expression, so a test can compare which check
// refused the call. Other exception types are not caught and fail the test.
std::string expresion_de(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ubassert::ErrorInterno &e) {
        return e.expresion();
    }
    return "(no error)";
}

// The context-menu entries of the journal, "name args" without the prefix.
Lineas entradas()
{
    Lineas res;
    for (ubulong i = 0; i < headless_diario_num_entradas(); i++) {
        const char *funcion = nullptr, *args = nullptr;
        headless_diario_entrada(i, &funcion, nullptr, &args);
        const char *prefijo = "mnucontex_";
        // The journal also holds calls of other modules, which would upset the exact comparisons.
        if (strncmp(funcion, prefijo, strlen(prefijo)) != 0)
            continue;
        std::string linea = funcion + strlen(prefijo);
        // Empty arguments add no trailing blank, so a separator reads "append_separador" while a
        // creation with argument 0 reads "crea 0".
        if (args != nullptr && args[0] != '\0')
            linea += std::string(" ") + args;
        res.push_back(linea);
    }
    return res;
}

class MnuContexTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        hechos().clear();
        dialogo_ = dialogo_creaModeless_u("dlg", nullptr, L"");
    }
    void TearDown() override
    {
        // The pointer is still null if SetUp stopped before creating the dialog. The dialog goes
        // before the base class tears down what it was created on.
        if (dialogo_ != nullptr)
            dialogo_destruye(&dialogo_);
        VstTestToolkit::TearDown();
    }
    // Launches the tree (released afterwards, as callers do) and answers the entries journaled.
    Lineas lanza(ArbolMenu_t *arbol)
    {
        // Clearing here limits the answer to this launch, whatever building the tree journaled.
        headless_diario_limpia();
        mnucontex_lanza_menu_contextual(arbol, 5, 6, dialogo_);
        // This nulls the local copy of the pointer, not the caller's, so a tree passed to this
        // method must not be used again.
        arbmenu_destruye(&arbol);
        return entradas();
    }
    Dialogo_t *dialogo_ = nullptr;
};

// Adds the children in the order given, which is the order the entries are expected in. The tests
// then release the root alone.
ArbolMenu_t *menu_de(std::initializer_list<ArbolMenu_t *> hijos)
{
    ArbolMenu_t *m = arbmenu_creaMenu("ctx", "Ctx");
    for (ArbolMenu_t *h : hijos)
        arbmenu_anade(m, h);
    return m;
}

// Hands back the same node so that it can be hidden in place inside a menu_de list.
ArbolMenu_t *oculta(ArbolMenu_t *nodo)
{
    arbmenu_setVisibleSoloBoton(nodo, FALSO);
    return nodo;
}

// ---------------------------------------------------------------------------
// Entries and their separator rule

TEST_F(MnuContexTest, SurplusSeparatorsGiveNoLine)
{
    // The three closing numbers are bold, pressed and active, as the test of texts and states
    // shows by changing them one at a time.
    const std::string A = "append_boton \"A\", NULL, 0, 0, 1", B = "append_boton \"B\", NULL, 0, 0, 1";
    const std::string SEP = "append_separador";
    struct Caso {
        const char *nombre;
        // A builder rather than a ready tree: each launch destroys its tree, so each case makes
        // its own when its turn comes.
        std::function<ArbolMenu_t *()> arbol;
        Lineas esperado;
    } casos[] = {
        {"two separators in a row",
         [] { return menu_de({opcion("A"), arbmenu_creaSeparador(), arbmenu_creaSeparador(), opcion("B")}); },
         {A, SEP, B}},
        {"a hidden option between separators",
         [] {
             // The hidden option leaves no entry, so the separators around it become neighbours
             // and count as a run: four visible nodes give three entries.
             return menu_de({opcion("A"), arbmenu_creaSeparador(), oculta(opcion("H")), arbmenu_creaSeparador(),
                             opcion("B")});
         },
         {A, SEP, B}},
        {"an extender counts as a separator",
         [] { return menu_de({opcion("A"), arbmenu_creaExtensor(), arbmenu_creaSeparador(), opcion("B")}); },
         {A, SEP, B}},
        {"leading and trailing separators are kept",
         [] { return menu_de({arbmenu_creaSeparador(), opcion("A"), arbmenu_creaSeparador()}); },
         {SEP, A, SEP}},
        {"virtual separators, empty spaces and panels give nothing",
         [] {
             // None of the three middle nodes leaves an entry, not even a line between A and B.
             return menu_de({opcion("A"), arbmenu_creaSeparadorVirtual(), arbmenu_creaEspacioVacio(),
                             arbmenu_nousar_creaPanelIntegradoEnMenuConDatoExtra_u("p", nullptr, nullptr, nullptr),
                             opcion("B")});
         },
         {A, B}},
        {"a hidden separator gives nothing",
         [] { return menu_de({opcion("A"), oculta(arbmenu_creaSeparador()), opcion("B")}); }, {A, B}},
    };
    for (const Caso &c : casos) {
        // The cases list just their own entries; the creation and the launch that frame them are
        // added here. The first case thus expects five: "crea 0", A, one separator, B and "lanza
        // 5, 6".
        Lineas esperado = {"crea 0"};
        esperado.insert(esperado.end(), c.esperado.begin(), c.esperado.end());
        esperado.push_back("lanza 5, 6");
        EXPECT_EQ(lanza(c.arbol()), esperado) << c.nombre;
    }
}

TEST_F(MnuContexTest, ATitleBetweenSeparatorsDoesNotResetTheRule)
{
    // A separator, a title and another separator give one line. The title is appended but does not
    // count as an entry that would allow a second separator after it. Its "&" mnemonic mark is
    // dropped from the text.
    ArbolMenu_t *m = menu_de({opcion("A"), arbmenu_creaSeparador()});
    arbmenu_anadeTitulo(m, "&Grupo");
    arbmenu_anade(m, arbmenu_creaSeparador());
    arbmenu_anade(m, opcion("B"));
    EXPECT_EQ(lanza(m), (Lineas{"crea 0", "append_boton \"A\", NULL, 0, 0, 1", "append_separador",
                                "append_titulo \"Grupo\"", "append_boton \"B\", NULL, 0, 0, 1", "lanza 5, 6"}));
}

TEST_F(MnuContexTest, EntriesShowTextsAndStatesOfTheirNodes)
{
    // Two nodes are pressed but one is a switch: "Regla" shows 0, 1, 1 and "Normal" stays at 0, 0,
    // 1, since the pressed state reaches the entry for switches alone.
    ArbolMenu_t *interruptorPulsado = opcion("tp", "Regla", CIERTO);
    arbmenu_setPulsado(interruptorPulsado, CIERTO);
    ArbolMenu_t *normalPulsado = opcion("np", "Normal");
    arbmenu_setPulsado(normalPulsado, CIERTO);
    ArbolMenu_t *inactiva = opcion("in", "Inactiva");
    arbmenu_setActivo(inactiva, FALSO);
    ArbolMenu_t *negrita = opcion("ne", "Negrita");
    arbmenu_set_con_texto_en_negrita(negrita, CIERTO);
    // A hidden submenu must vanish with its contents: neither a second "crea 0" for it nor its
    // child may appear.
    ArbolMenu_t *subOculto = arbmenu_creaMenu("so", "Oculto");
    arbmenu_anade(subOculto, opcion("dentro"));
    arbmenu_setVisibleSoloBoton(subOculto, FALSO);
    // Only the submenu is made inactive, yet its child "Zoom" is expected with active 0, so the
    // state is inherited. The nested menu is created and filled before "append_menu" hangs it on
    // its parent.
    ArbolMenu_t *subInactivo = arbmenu_creaMenu("si", "&Ver");
    arbmenu_anade(subInactivo, opcion("zoom", "&Zoom"));
    arbmenu_setActivo(subInactivo, FALSO);

    ArbolMenu_t *m = menu_de({opcion("ab", "&Abrir", FALSO, teclarap_crea('O', CIERTO, FALSO, FALSO)),
                              interruptorPulsado, normalPulsado, inactiva, negrita, subOculto, subInactivo});
    EXPECT_EQ(lanza(m), (Lineas{
                            "crea 0",
                            "append_boton \"Abrir\", \"Ctrl+O\", 0, 0, 1",
                            "append_boton \"Regla\", NULL, 0, 1, 1",
                            "append_boton \"Normal\", NULL, 0, 0, 1",
                            "append_boton \"Inactiva\", NULL, 0, 0, 0",
                            "append_boton \"Negrita\", NULL, 1, 0, 1",
                            "crea 0",
                            "append_boton \"Zoom\", NULL, 0, 0, 0",
                            "append_menu \"Ver\", 0",
                            "lanza 5, 6",
                        }));
}

TEST_F(MnuContexTest, MisusesAreRefused)
{
    // The root plus 99 nested menus make 100 levels, one more than the launch accepts.
    ArbolMenu_t *profundo = arbmenu_creaMenu("n0", "N");
    ArbolMenu_t *hoja = profundo;
    for (int i = 1; i < 100; i++) {
        ArbolMenu_t *sub = arbmenu_creaMenu("n", "N");
        arbmenu_anade(hoja, sub);
        hoja = sub;
    }
    EXPECT_EQ("recursividad < 100", expresion_de([&] { mnucontex_lanza_menu_contextual(profundo, 0, 0, dialogo_); }));
    // 99 levels are built.
    ArbolMenu_t *penultimo = arbmenu_getHijo(profundo, 0);
    // Starting from the root's child drops one level from the same chain, which pins the limit
    // exactly. It also shows that the refused launch left the tree usable.
    EXPECT_EQ("(no error)", expresion_de([&] { mnucontex_lanza_menu_contextual(penultimo, 0, 0, dialogo_); }));
    arbmenu_destruye(&profundo);

    ArbolMenu_t *m = menu_de({opcion("A")});
    // With no native functions registered, every later launch in this test would be refused, so
    // this step comes after the depth checks.
    mnucontex_registra_funciones(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ("(g_func_wnmnucontex_lanza) != NULL",
              expresion_de([&] { mnucontex_lanza_menu_contextual(m, 0, 0, dialogo_); }));
    arbmenu_destruye(&m);
}

// ---------------------------------------------------------------------------
// Choosing an entry

TEST_F(MnuContexTest, TheChosenOptionFiresWithTheDialogsComponentBeforeTheLaunchReturns)
{
    ArbolMenu_t *sub = arbmenu_creaMenu("sub", "Sub");
    arbmenu_anade(sub, opcion("copiar", "&Copiar"));
    ArbolMenu_t *m = menu_de({opcion("abrir", "&Abrir"), sub});
    // The choice is queued before the launch because the launch consumes it while running. It
    // names the entry by its shown text, without the "&", and here it is found inside a submenu.
    headless_menu_contextual_encola_eleccion(L"Copiar");
    void *resultado = mnucontex_lanza_menu_contextual(m, 1, 2, dialogo_);
    EXPECT_NE(resultado, nullptr);
    // A fatal check, because the lines below index the first element.
    ASSERT_EQ(hechos().size(), 1u);
    EXPECT_EQ(hechos()[0].substr(0, strlen("copiar:copiar:")), "copiar:copiar:");
    EXPECT_NE(hechos()[0].find("dlg"), std::string::npos) << hechos()[0];

    // A choice of nothing enabled fires nothing.
    arbmenu_setActivo(arbmenu_getHijo(m, 0), FALSO);
    headless_menu_contextual_encola_eleccion(L"Abrir");
    EXPECT_EQ(mnucontex_lanza_menu_contextual(m, 1, 2, dialogo_), nullptr);
    // Still one: the count is the firing from the first launch, so the disabled option added
    // nothing.
    EXPECT_EQ(hechos().size(), 1u);
    arbmenu_destruye(&m);
}

TEST_F(MnuContexTest, AReceiverThatReleasesTheTreeLeavesTheLaunchSound)
{
    // The variable exists before the option is built because the receiver keeps its address, and
    // it must stay in scope until the launch has returned.
    ArbolMenu_t *m = arbmenu_creaMenu("ctx", "Ctx");
    ArbolMenu_t *sub = arbmenu_creaMenu("sub", "Sub");
    arbmenu_anade(sub, opcion("borrar", "Borrar", FALSO, nullptr, receptor(&m)));
    arbmenu_anade(m, sub);
    arbmenu_anade(m, opcion("otra"));
    headless_menu_contextual_encola_eleccion(L"Borrar");
    // Counted once the tree is complete and the choice queued, so a lower figure afterwards shows
    // that blocks of the tree were really freed and not just that the pointer was nulled.
    size_t antes = ubixspy_bloques_vivos();
    mnucontex_lanza_menu_contextual(m, 0, 0, dialogo_);
    EXPECT_EQ(m, nullptr) << "the receiver released the tree";
    ASSERT_EQ(hechos().size(), 1u);
    EXPECT_LT(ubixspy_bloques_vivos(), antes) << "the tree went when the launch ended";
}

TEST_F(MnuContexTest, ACallbackThatArrivesLateReachesNothing)
{
    struct Caso {
        const char *nombre;
        bool liberaAntes;
    } casos[] = {{"the tree still alive", false}, {"the tree released", true}};
    for (const Caso &c : casos) {
        ArbolMenu_t *m = menu_de({opcion("A")});
        // Holds the choice back, so the launch returns first and the callback is delivered by hand
        // further down.
        headless_menu_contextual_retrasa_eleccion(CIERTO);
        headless_menu_contextual_encola_eleccion(L"A");
        mnucontex_lanza_menu_contextual(m, 0, 0, dialogo_);
        if (c.liberaAntes)
            arbmenu_destruye(&m);
        // The delivery reports CIERTO in both cases, so the empty log means that the callback ran
        // without reaching the node, not that nothing was delivered.
        EXPECT_EQ(headless_menu_contextual_lanza_retrasada(), CIERTO) << c.nombre;
        EXPECT_TRUE(hechos().empty()) << c.nombre;
        // In the second case the pointer is already null from the early release.
        if (m != nullptr)
            arbmenu_destruye(&m);
    }
}

// ---------------------------------------------------------------------------
// The component core's context menu

TEST_F(MnuContexTest, AComponentsContextMenuRunsOnItsMouseEvent)
{
    ArbolMenu_t *m = menu_de({opcion("pegar", "&Pegar")});
    Componente_t *comp = dialogo_getComponente(dialogo_);
    vestrol_estableceMenuContextual(comp, m);
    dialogo_abrir(dialogo_);
    // Cleared after the dialog opens and before the mouse event, so that the first entry seen
    // belongs to the menu the event raises.
    headless_diario_limpia();
    headless_menu_contextual_encola_eleccion(L"Pegar");
    headless_inyecta_raton(comp, 8, 3, 30, 40, 0, 0, nullptr);
    Lineas vistas = entradas();
    // Fatal, because front() and back() are undefined on an empty vector.
    ASSERT_FALSE(vistas.empty());
    EXPECT_EQ(vistas.front(), "crea 0");
    EXPECT_EQ(vistas.back(), "elige \"Pegar\"");
    ASSERT_EQ(hechos().size(), 1u);
    EXPECT_EQ(hechos()[0].substr(0, strlen("pegar:pegar:")), "pegar:pegar:");
    // The menu is detached first, as the component lives on until TearDown and should not be left
    // referring to a released tree. The test still owns the tree and releases it itself.
    vestrol_estableceMenuContextual(comp, nullptr);
    arbmenu_destruye(&m);
}

} // namespace
