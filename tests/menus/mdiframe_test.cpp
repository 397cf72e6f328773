// Multiple-document frames: the window menu and its numbered list, activation
// and its events, close requests, the maximized-child buttons, the menu
// actions through the native table, the switch permission and the menus
// outliving the frame's record.
#include "toolkit/vst_test_toolkit.h"
#include "menus/rbnbarratit.h"

#include <headless/headless_mdiframe.h>
#include <vestrol/arbmenu.h>
#include <vestrol/dialogo.h>
#include <vestrol/imagen.h>
#include <vestrol/mdiframe.h>
#include <vestrol/panel.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/callback.h>
#include <companions/ubenv.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <string>
#include <vector>

namespace {

// Shared log of the action events. A function-local static keeps one list for the free callbacks
// and the fixture, and SetUp and abre empty it so that one test's events never count in the next.
std::vector<std::string> &sucesos()
{
    static std::vector<std::string> s;
    return s;
}

// The action receivers are registered with null data, so they reach the frame through this
// pointer. SetUp fills it before any receiver can run.
MdiFrame_t *s_frame = nullptr;

// Gives "-" for a null dialog, which is how an event sent while no child is active shows in the
// log. The wide title is narrowed character by character, which suits the plain ASCII titles used
// here.
std::string i_titulo(const Dialogo_t *dialogo)
{
    if (dialogo == nullptr)
        return "-";
    std::wstring w = comp_getTexto_u(dialogo_getComponente(dialogo));
    return std::string(w.begin(), w.end());
}

// Logs the child that is active at the moment the event arrives, not the one that was asked for.
// "accion -" therefore means the frame had no active child while it was telling its receivers.
void i_accion_frame(EventoAccion_t *, void *)
{
    sucesos().push_back("accion " + i_titulo(mdiframe_get_ventana_activa(s_frame)));
}

// Depth-first search that tests the node itself before its children and returns the first match.
// Only nodes of the menu kind are descended into, and a node without an id is skipped, not
// compared.
ArbolMenu_t *busca(ArbolMenu_t *menu, const std::string &id)
{
    if (menu == nullptr)
        return nullptr;
    const char *propio = arbmenu_get_id(menu);
    if (propio != nullptr && id == propio)
        return menu;
    if (arbmenu_get_tipo(menu) != ARBMENU_TIPO_MENU)
        return nullptr;
    for (ubulong i = 0; i < arbmenu_numeroHijos(menu); i++)
        if (ArbolMenu_t *n = busca(arbmenu_getHijo(menu, i), id))
            return n;
    return nullptr;
}

// The text from arbmenu_texto belongs to the caller, so it is copied into w before
// widestr_destruye releases it. A null text reads as an empty string.
std::string texto(const ArbolMenu_t *nodo)
{
    wchar_t *t = arbmenu_texto(nodo);
    std::wstring w(t != nullptr ? t : L"");
    widestr_destruye(&t);
    return std::string(w.begin(), w.end());
}

// Lists the direct children without going into submenus, so a nested list counts as one entry. A
// missing id becomes an empty string, which keeps the positions right.
std::vector<std::string> ids(const ArbolMenu_t *menu)
{
    std::vector<std::string> v;
    for (ubulong i = 0; i < arbmenu_numeroHijos(menu); i++) {
        const char *id = arbmenu_get_id(arbmenu_getHijoConst(menu, i));
        v.push_back(id != nullptr ? id : "");
    }
    return v;
}

// Reduces the headless journal to the calls of the native MDI table, in the order they were made.
// Arguments follow the name after a space, so activating the second child reads "activa 1" and a
// call without arguments is just "cascada".
std::vector<std::string> diario_mdi()
{
    static const char *const slots[] = {"cascada", "mosaico_vertical", "mosaico_horizontal", "siguiente",
                                        "anterior", "organiza_iconos", "minimiza", "maximiza", "restaura",
                                        "activa"};
    std::vector<std::string> out;
    for (ubulong i = 0; i < headless_diario_num_entradas(); i++) {
        const char *funcion, *id, *args;
        headless_diario_entrada(i, &funcion, &id, &args);
        for (const char *s : slots)
            if (std::string(funcion) == s)
                out.push_back(std::string(funcion) + (args[0] != '\0' ? std::string(" ") + args : ""));
    }
    return out;
}

// Stands for the view: its address is the data handed to mdiframe_nousar_funcionNotificaVista, and
// the three callbacks below append to it whatever the frame asks for.
struct Vista {
    std::vector<std::string> llamadas;
};
Vista s_vista;

void i_abrir(Dialogo_t *, void *dato) { static_cast<Vista *>(dato)->llamadas.push_back("abrir"); }
void i_renombrar(Dialogo_t *, void *dato) { static_cast<Vista *>(dato)->llamadas.push_back("renombrar"); }

// Records both dialogs the frame passes. Closing child a with the main dialog as parent gives
// "cerrar a en padre".
void i_cerrar(Dialogo_t *padre, Dialogo_t *ventana, void *dato)
{
    static_cast<Vista *>(dato)->llamadas.push_back("cerrar " + i_titulo(ventana) + " en " +
                                                   (padre != nullptr ? "padre" : "-"));
}

class MdiFrameTest : public VstTestToolkit {
protected:
    // The main dialog and the frame must exist before the component that joins them, and the
    // component then goes into the panel, whose root TearDown closes and destroys.
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        sucesos().clear();
        s_vista = Vista();
        principal_ = dialogo_creaModeless_u("principal", nullptr, L"Principal");
        frame_ = mdiframe_crea();
        s_frame = frame_;
        panel_ = panel_crea("p");
        comp_ = mdiframe_crea_componente(frame_, "mdi", principal_);
        panel_anade(panel_, comp_);
    }
    // Closes the component only if a test opened it, and destroys it before the menu, the frame
    // and the main dialog. The null checks cover tests that never made the menu or that destroyed
    // the frame themselves.
    void TearDown() override
    {
        Componente_t *raiz = panel_getComp(panel_);
        if (raiz->creado == CIERTO)
            comp_cerrar(raiz);
        comp_destruye(&raiz);
        if (menu_ != nullptr)
            arbmenu_destruye(&menu_);
        if (frame_ != nullptr)
            mdiframe_destruye(&frame_);
        dialogo_destruye(&principal_);
        s_frame = nullptr;
        VstTestToolkit::TearDown();
    }
    // Children get the ids hijo0, hijo1 and so on, and join the frame in the same order as hijos_.
    // An index in hijos_ is therefore also the number the native layer reports, as in "activa 1".
    Dialogo_t *hijo(const wchar_t *titulo)
    {
        std::wstring w(titulo);
        Dialogo_t *d = dialogo_creaParaMDI(("hijo" + std::to_string(hijos_.size())).c_str(), nullptr,
                                           std::string(w.begin(), w.end()).c_str(), 0, 0, 100, 100, FALSO);
        mdiframe_anade_ventana(frame_, d);
        hijos_.push_back(d);
        return d;
    }
    // Both logs are emptied after opening, so a test sees just what it causes itself. The ASSERT
    // leaves this function but not the calling test.
    void abre()
    {
        comp_abrir(panel_getComp(panel_));
        ASSERT_EQ(comp_->creado, CIERTO);
        headless_diario_limpia();
        sucesos().clear();
    }
    void escucha() { comp_anadeReceptorAccion(comp_, rcpaccion_creaConDato(i_accion_frame, nullptr)); }
    // The menu is made on the first call and kept. A test that needs another look or an
    // environment variable must set it before that first call.
    ArbolMenu_t *menu()
    {
        if (menu_ == nullptr)
            menu_ = mdiframe_crea_menu_de_ventanas(frame_);
        return menu_;
    }
    // The window menu is searched before the maximized-child buttons, so "Cerrar", which is in
    // both, means the menu's entry. The action is processed directly on the node, so an entry that
    // is hidden at that moment can be fired too.
    void pulsa(const std::string &id)
    {
        ArbolMenu_t *n = busca(menu(), id);
        if (n == nullptr)
            n = busca(mdiframe_botones_mdi_maximizado(frame_), id);
        ASSERT_NE(n, nullptr) << id;
        arbmenu_procesa(n, dialogo_getComponente(principal_));
    }
    Dialogo_t *principal_ = nullptr;
    MdiFrame_t *frame_ = nullptr;
    Panel_t *panel_ = nullptr;
    Componente_t *comp_ = nullptr;
    ArbolMenu_t *menu_ = nullptr;
    std::vector<Dialogo_t *> hijos_;
};

TEST_F(MdiFrameTest, TheClassicWindowMenuHasItsOptionsInOrder)
{
    ArbolMenu_t *m = menu();
    // A second request returns the same tree; the frame keeps one window menu and does not build
    // another.
    EXPECT_EQ(mdiframe_crea_menu_de_ventanas(frame_), m);
    EXPECT_STREQ(arbmenu_get_id(m), "Menu_Ventana");
    std::vector<std::string> esperado = {"Abrir",  "Renombrar", "Cerrar",         "~",         "Siguiente",
                                         "Anterior", "~",       "Cascada",        "Mosaico H", "Mosaico V",
                                         "Orden_ventanas", "~"};
    // Nine numbered entries exist from the start, whatever the number of windows. With the twelve
    // fixed ones before them and mas_ventanas after them the menu has 22 children.
    for (int n = 1; n <= 9; n++)
        esperado.push_back("id " + std::to_string(n));
    esperado.push_back("mas_ventanas");
    EXPECT_EQ(ids(m), esperado);
    // Until a refresh gives it a title, a numbered entry holds a provisional text and stays
    // hidden.
    EXPECT_EQ(texto(busca(m, "id 3")), "Ventana 3");
    EXPECT_EQ(arbmenu_estaVisible(busca(m, "id 1")), FALSO);
    EXPECT_EQ(arbmenu_estaVisible(busca(m, "mas_ventanas")), FALSO);
    EXPECT_NE(arbmenu_get_icono(busca(m, "Cerrar")), nullptr);
    EXPECT_EQ(arbmenu_get_icono(busca(m, "Abrir")), nullptr);
    wchar_t *tecla = arbmenu_textoTeclaRapida(busca(m, "Siguiente"));
    EXPECT_STREQ(tecla, L"Ctrl+Tab");
    widestr_destruye(&tecla);
}

TEST_F(MdiFrameTest, TheRibbonWindowMenuSwapsNextAndPreviousAndNestsTheWindowList)
{
    // The ribbon look is forced just while the menu is built. The checks after the unlock show
    // that the tree keeps the shape it was built with.
    pnpaleta_bloquea_aspecto_ribbon(CIERTO);
    ArbolMenu_t *m = menu();
    pnpaleta_desbloquea_aspecto_ribbon();
    std::vector<std::string> v = ids(m);
    // Fatal on purpose, since the next lines index positions 4 and 5. In the classic menu those
    // two hold Siguiente and Anterior, here the other way round.
    ASSERT_GE(v.size(), 13u);
    EXPECT_EQ(v[4], "Anterior");
    EXPECT_EQ(v[5], "Siguiente");
    EXPECT_EQ(v.back(), "Menu_Mas_Ventanas");
    ArbolMenu_t *sub = busca(m, "Menu_Mas_Ventanas");
    // The nine numbered entries and mas_ventanas move into the submenu. With no window open
    // mas_ventanas is visible here, while the classic menu hides it.
    EXPECT_EQ(ids(sub).size(), 10u);
    EXPECT_EQ(arbmenu_estaVisible(busca(sub, "mas_ventanas")), CIERTO);
    EXPECT_NE(arbmenu_get_icono(busca(m, "Abrir")), nullptr);
    EXPECT_EQ(arbmenu_get_aspecto_boton_ribbon(busca(m, "Abrir")), 0u);
}

TEST_F(MdiFrameTest, OrganizeExistsOnlyWithItsVariable)
{
    // The variable is set only around the building of the menu. The entry is still there after it
    // is cleared, so the choice is made once, at creation.
    env_establece("MDIFRAME_ORGANIZAR_ICONOS", "1");
    ArbolMenu_t *m = menu();
    env_establece("MDIFRAME_ORGANIZAR_ICONOS", nullptr);
    EXPECT_NE(busca(m, "Organizar"), nullptr);
}

TEST_F(MdiFrameTest, TheWindowListShowsAtMostNineTitlesAndMoreWindowsBeyond)
{
    struct Caso {
        int hijos;
        int visibles;
        UBBOOL mas;
    };
    // The cases add up on one frame, because the loop can add windows but not take them away; they
    // must stay in rising order. Ten windows show nine entries and turn mas_ventanas on.
    const Caso casos[] = {{0, 0, FALSO}, {3, 3, FALSO}, {9, 9, FALSO}, {10, 9, CIERTO}};
    for (const Caso &c : casos) {
        while ((int)hijos_.size() < c.hijos)
            hijo((L"doc" + std::to_wstring(hijos_.size() + 1)).c_str());
        // Makes sure the menu exists before the refresh, which is what brings the entries up to
        // date; adding a window does not do so by itself.
        menu();
        mdiframe_actualiza_menu_botones_ventanas_abiertas(frame_);
        int visibles = 0;
        for (int n = 1; n <= 9; n++)
            visibles += arbmenu_estaVisible(busca(menu(), "id " + std::to_string(n))) == CIERTO ? 1 : 0;
        EXPECT_EQ(visibles, c.visibles) << c.hijos;
        EXPECT_EQ(arbmenu_estaVisible(busca(menu(), "mas_ventanas")), c.mas) << c.hijos;
    }
    // An entry's text is "&", its number, a space and the window title, so the second window doc2
    // gives "&2 doc2".
    EXPECT_EQ(texto(busca(menu(), "id 2")), "&2 doc2");
}

TEST_F(MdiFrameTest, ActivationSendsOneEventPerChangeAndIgnoresRepeats)
{
    Dialogo_t *a = hijo(L"a");
    Dialogo_t *b = hijo(L"b");
    escucha();
    mdiframe_activa_ventana(frame_, a, 5);
    mdiframe_activa_ventana(frame_, a, 5);
    mdiframe_activa_ventana(frame_, b, 5);
    // The repeated activation of a adds nothing. Going from a to b sends two events, first with no
    // active child and then with b, so receivers must expect a null active window in between.
    EXPECT_EQ(sucesos(), (std::vector<std::string>{"accion a", "accion -", "accion b"}));
    sucesos().clear();
    // Closing a child that is not the active one is silent. Closing b, the active one, clears the
    // active window and sends a single event.
    mdiframe_notifica_ventana_cerrada(frame_, a);
    EXPECT_TRUE(sucesos().empty());
    mdiframe_notifica_ventana_cerrada(frame_, b);
    EXPECT_EQ(sucesos(), (std::vector<std::string>{"accion -"}));
    EXPECT_EQ(mdiframe_get_ventana_activa(frame_), nullptr);
}

// Window that i_reentra asks for from inside the event; null makes the receiver log and nothing
// more.
Dialogo_t *s_reentrada = nullptr;

// Logs before it asks for the nested activation, so an accepted request would leave further
// entries after "accion a".
void i_reentra(EventoAccion_t *, void *)
{
    sucesos().push_back("accion " + i_titulo(mdiframe_get_ventana_activa(s_frame)));
    if (s_reentrada != nullptr)
        mdiframe_activa_ventana(s_frame, s_reentrada, 0);
}

TEST_F(MdiFrameTest, AnActivationAskedFromItsOwnEventIsIgnored)
{
    Dialogo_t *a = hijo(L"a");
    s_reentrada = hijo(L"b");
    comp_anadeReceptorAccion(comp_, rcpaccion_creaConDato(i_reentra, nullptr));
    mdiframe_activa_ventana(frame_, a, 0);
    // Cleared before the checks and the teardown, so that a later event no longer asks for window
    // b.
    s_reentrada = nullptr;
    EXPECT_EQ(sucesos(), (std::vector<std::string>{"accion a"}));
    EXPECT_EQ(mdiframe_get_ventana_activa(frame_), a);
}

TEST_F(MdiFrameTest, CloseRequestsNeedTheViewFunction)
{
    Dialogo_t *a = hijo(L"a");
    menu();
    mdiframe_activa_ventana(frame_, a, 0);
    pulsa("Cerrar");
    // The child was added before the menu was made, yet its entry is still hidden: neither the
    // activation nor a close request without the view function refreshes the list.
    EXPECT_EQ(arbmenu_estaVisible(busca(menu(), "id 1")), FALSO) << "no refresh without the function";
    // From here the same entries reach the view. The close request names the active child a, and
    // the list is refreshed afterwards, which is why "id 1" ends up visible.
    mdiframe_nousar_funcionNotificaVista(frame_, &s_vista, i_abrir, i_cerrar, i_renombrar, nullptr);
    pulsa("Cerrar");
    pulsa("Abrir");
    pulsa("Renombrar");
    EXPECT_EQ(s_vista.llamadas, (std::vector<std::string>{"cerrar a en padre", "abrir", "renombrar"}));
    EXPECT_EQ(arbmenu_estaVisible(busca(menu(), "id 1")), CIERTO);
}

// While the component has no window, selecting just stores the child. mdiframe_activa_ventana in
// the same state does send its event, as the activation test shows.
TEST_F(MdiFrameTest, SelectingBeforeTheWindowExistsSetsTheActiveChildSilently)
{
    Dialogo_t *a = hijo(L"a");
    escucha();
    mdiframe_selecciona_ventana_activa(frame_, a);
    EXPECT_EQ(mdiframe_get_ventana_activa(frame_), a);
    EXPECT_TRUE(sucesos().empty());
}

TEST_F(MdiFrameTest, MenuActionsReachTheNativeFrame)
{
    hijo(L"a");
    hijo(L"b");
    hijo(L"c");
    menu();
    // Opening comes after the children and the menu exist, and it empties the journal, so the
    // expected list starts with the first selection.
    abre();
    escucha();
    mdiframe_selecciona_ventana_activa(frame_, hijos_[1]);
    EXPECT_EQ(mdiframe_get_ventana_activa(frame_), hijos_[1]);
    pulsa("Siguiente");
    EXPECT_EQ(mdiframe_get_ventana_activa(frame_), hijos_[2]);
    pulsa("Anterior");
    pulsa("id 1");
    EXPECT_EQ(mdiframe_get_ventana_activa(frame_), hijos_[0]);
    pulsa("Cascada");
    pulsa("Mosaico H");
    pulsa("Mosaico V");
    // Menu entries count from one and the native layer from zero, so "id 1" arrives as "activa 0".
    // The results of Siguiente and Anterior come from the native layer, with no "activa" call of
    // their own.
    EXPECT_EQ(diario_mdi(), (std::vector<std::string>{"activa 1", "siguiente", "anterior", "activa 0", "cascada",
                                                      "mosaico_horizontal", "mosaico_vertical"}));
}

TEST_F(MdiFrameTest, TheMaximizedChildButtonsFollowTheChildsState)
{
    hijo(L"a");
    abre();
    ArbolMenu_t *botones = mdiframe_botones_mdi_maximizado(frame_);
    // The button tree is made once and returned again, so the nodes held in botones follow every
    // later change.
    EXPECT_EQ(mdiframe_botones_mdi_maximizado(frame_), botones);
    EXPECT_EQ(ids(botones), (std::vector<std::string>{"MinimiarRestaurar", "MaximizarRestaurar", "Cerrar"}));
    mdiframe_activa_ventana(frame_, hijos_[0], 0);
    EXPECT_EQ(arbmenu_estaVisible(busca(botones, "Cerrar")), FALSO);
    // Each button is a toggle. The first press maximizes the child and shows the buttons, the
    // second restores it and hides them; the minimize button goes to minimized and back in the
    // same way.
    pulsa("MaximizarRestaurar");
    EXPECT_EQ(headless_mdiframe_estado(), (ubulong)HEADLESS_MDI_MAXIMIZADA);
    EXPECT_EQ(arbmenu_estaVisible(busca(botones, "MinimiarRestaurar")), CIERTO);
    pulsa("MaximizarRestaurar");
    EXPECT_EQ(headless_mdiframe_estado(), (ubulong)HEADLESS_MDI_NORMAL);
    EXPECT_EQ(arbmenu_estaVisible(busca(botones, "Cerrar")), FALSO);
    pulsa("MinimiarRestaurar");
    EXPECT_EQ(headless_mdiframe_estado(), (ubulong)HEADLESS_MDI_MINIMIZADA);
    pulsa("MinimiarRestaurar");
    EXPECT_EQ(headless_mdiframe_estado(), (ubulong)HEADLESS_MDI_NORMAL);
}

TEST_F(MdiFrameTest, WindowListDialogsNeedAnActiveWindow)
{
    hijo(L"a");
    menu();
    mdiframe_nousar_funcionNotificaVista(frame_, &s_vista, nullptr, nullptr, nullptr, nullptr);
    pulsa("mas_ventanas");
    pulsa("Orden_ventanas");
    // With neither an active window nor view functions both entries do nothing. The hidden "id 1"
    // is the telling check, since a refresh would have shown the child that was added.
    EXPECT_TRUE(s_vista.llamadas.empty());
    EXPECT_EQ(arbmenu_estaVisible(busca(menu(), "id 1")), FALSO);
}

// Reads the flag through the pointer on each call, so the test can change the answer without
// setting the callback again.
UBBOOL i_permiso(void *bloque) { return *static_cast<bool *>(bloque) ? CIERTO : FALSO; }

TEST_F(MdiFrameTest, TheSwitchPermissionIsTheCallbacksAnswer)
{
    // Without a callback, switching is allowed.
    EXPECT_EQ(mdiframe_se_puede_cambiar_a_otra_ventana(frame_), CIERTO);
    bool *permitido = UBIXSPY_MALLOC(bool); // the callback owns its block
    *permitido = false;
    callback_t *cb = callback_nousar_crea(reinterpret_cast<void (*)(void)>(i_permiso), permitido);
    // The frame takes the callback over and nulls the caller's pointer, so the test must not
    // release it. It may still write through permitido while the frame lives.
    mdiframe_set_callback_se_puede_cambiar_a_otra_ventana(frame_, &cb);
    EXPECT_EQ(cb, nullptr);
    EXPECT_EQ(mdiframe_se_puede_cambiar_a_otra_ventana(frame_), FALSO);
    *permitido = true;
    EXPECT_EQ(mdiframe_se_puede_cambiar_a_otra_ventana(frame_), CIERTO);
}

TEST_F(MdiFrameTest, TheMenusOutliveTheRecordAndThenDoNothing)
{
    hijo(L"a");
    menu();
    // This extra reference keeps the tree alive past the frame's destruction; the last line of the
    // test gives it back.
    arbmenu_incrementa_numReferencias(menu_);
    mdiframe_nousar_funcionNotificaVista(frame_, &s_vista, i_abrir, nullptr, nullptr, nullptr);
    mdiframe_destruye(&frame_);
    EXPECT_EQ(frame_, nullptr);
    // pulsa finds the entry in the kept menu_ and never needs the null frame_. The action still
    // runs, but the view that was registered must not hear of it.
    pulsa("Abrir");
    EXPECT_TRUE(s_vista.llamadas.empty());
    arbmenu_decrementa_numReferencias_y_destruye(&menu_);
}

TEST_F(MdiFrameTest, TheRibbonTitleBarOfAChildReachesTheFrame)
{
    hijo(L"a");
    hijo(L"b");
    abre();
    mdiframe_nousar_funcionNotificaVista(frame_, &s_vista, nullptr, i_cerrar, nullptr, nullptr);
    barratit_ribbon_ganchos_t ganchos;
    // The title bar reaches the frame through this table of hooks, so the test calls them as the
    // bar would, with the frame as first argument.
    barratit_ribbon_ganchos_actuales(&ganchos);
    ASSERT_NE(ganchos.ventana_siguiente, nullptr);
    ganchos.ventana_siguiente(frame_);
    ganchos.ventana_anterior(frame_);
    // The hook names the child to close, and no child was activated through the frame first. The
    // request goes to the view's close function and not to the native table.
    ganchos.cierra_ventana(frame_, hijos_[1]);
    EXPECT_EQ(diario_mdi(), (std::vector<std::string>{"siguiente", "anterior"}));
    EXPECT_EQ(s_vista.llamadas, (std::vector<std::string>{"cerrar b en padre"}));
}

TEST_F(MdiFrameTest, TheGlyphImagesAreNewEachTime)
{
    Imagen_t *a = mdiframe_dame_imagen_cerrar();
    Imagen_t *b = mdiframe_dame_imagen_cerrar();
    // Every call must give its own image, because the caller destroys each one; a shared image
    // would be destroyed twice by the loop below.
    EXPECT_NE(a, b);
    Imagen_t *c = mdiframe_dame_imagen_minimizar();
    Imagen_t *d = mdiframe_dame_imagen_restaurar();
    for (Imagen_t *i : {a, b, c, d}) {
        ASSERT_NE(i, nullptr);
        imagen_destruye(&i);
    }
}

} // namespace
