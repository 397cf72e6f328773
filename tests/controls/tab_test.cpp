// Tab controls without a window: constructors, strip positions, visibility,
// check marks and their binding, ids, colours, frames and self-managed
// controls.
#include "toolkit/vst_test_toolkit.h"

#include "core/vestrol_int.h"

#include <headless/headless.h>
#include <headless/headless_tab.h>
#include <vestrol/iconos_comun.h>
#include <vestrol/imagen.h>
#include <vestrol/panel.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/tab.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_textos.h>

#include <companions/arr.h>
#include <companions/ubixstr.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A root panel holding a tab control with pages "p0", "p1", ...
class TabTest : public VstTestToolkit {
protected:
    // The components have to be gone before the base class does its own clean-up. This also covers
    // a test that an ASSERT left halfway; after a test that already called limpia it does nothing,
    // because raiz_ is null.
    void TearDown() override
    {
        limpia();
        VstTestToolkit::TearDown();
    }

    // Closes and destroys the root, for the next case of a table.
    void limpia()
    {
        if (raiz_ != nullptr) {
            Componente_t *raiz = panel_getComp(raiz_);
            // Called whatever the state of the window: some tests never open the root, and one has
            // closed it by itself.
            comp_cerrar(raiz);
            comp_destruye(&raiz);
        }
        // Destroying the root took the tab control and its pages along, so both pointers are
        // dropped together. The null raiz_ is what makes a second call harmless.
        raiz_ = nullptr;
        tab_ = nullptr;
    }

    // Without a constructor this makes a plain tab control. A constructor given by the test has to
    // fill the pointer it receives, as the pages are added through tab_ straight away. raiz_ and
    // tab_ are overwritten, so a test that calls this in a loop has to call limpia between rounds.
    void crea(ubulong paginas, const std::function<Componente_t *(Tab_t **)> &constructor = nullptr)
    {
        raiz_ = panel_crea("raiz");
        Componente_t *comp = constructor ? constructor(&tab_) : tab_crea("tab", &tab_);
        panel_anade(raiz_, comp);
        for (ubulong i = 0; i < paginas; i++)
            tab_anadeSolapaATab(tab_, panel_crea(("p" + std::to_string(i)).c_str()));
    }

    // A page's place among the children is its tab index. Hiding a tab does not remove its page,
    // so the index stays valid whatever the visibility; removing a tab does shift the ones after
    // it.
    Componente_t *pagina(ubulong i) const { return comp_getHijo(tab_getComponente(tab_), i); }

    // The pages whose own visible flag is on.
    std::vector<ubulong> paginas_visibles() const
    {
        std::vector<ubulong> visibles;
        for (ubulong i = 0; i < comp_getNumHijos(tab_getComponente(tab_)); i++)
            if (comp_esVisibleCompSinMirarPadres(pagina(i)) == CIERTO)
                visibles.push_back(i);
        return visibles;
    }

    // Takes one flag for each tab, in tab order. The control refuses a list whose length differs
    // from its number of tabs. The list belongs to this helper, which frees it after the call.
    void visibilidad(const std::vector<bool> &visibles)
    {
        ArrBool *arr = arr_CreaBool(0);
        for (bool v : visibles)
            arr_AppendBool(arr, v ? CIERTO : FALSO);
        tab_establece_visibilidad_de_solapas(tab_, arr);
        arr_DestruyeBool(&arr);
    }

    // The owner of the whole tree. A test that builds its own root stores it here to have TearDown
    // destroy it.
    Panel_t *raiz_ = nullptr;
    // Not owned: it lives inside the tree below raiz_ and goes with it.
    Tab_t *tab_ = nullptr;
};

TEST_F(TabTest, ConstructorsSetTheirRecord)
{
    // The columns hold only what the constructors can differ in; the defaults they share are
    // checked as constants inside the loop.
    struct Caso {
        const char *nombre;
        std::function<Componente_t *(Tab_t **)> crea;
        ubulong tipo, posicion;
        UBBOOL multilinea, muestraOculta, anchoNoCuenta;
    };
    const Caso casos[] = {
        {"plain", [](Tab_t **t) { return tab_crea("t", t); }, TAB_SOLAPAS_NORMALES, 0, FALSO, FALSO, FALSO},
        {"extended", [](Tab_t **t) { return tab_creaEx("t", CIERTO, 3, t); }, TAB_SOLAPAS_NORMALES, 3, CIERTO, FALSO,
         FALSO},
        {"pages left open", [](Tab_t **t) { return tab_creaSinCerrarHijos("t", 1, t); }, TAB_SOLAPAS_NORMALES, 1,
         FALSO, FALSO, FALSO},
        {"mini", [](Tab_t **t) { return tab_creaMini("t", 2, t); }, TAB_SOLAPAS_MINI, 2, FALSO, FALSO, FALSO},
        {"mini, pages left open", [](Tab_t **t) { return tab_creaMiniSinCerrarHijos("t", 1, t); }, TAB_SOLAPAS_MINI,
         1, FALSO, FALSO, FALSO},
        {"show or hide", [](Tab_t **t) { return tab_creaConVisibilidad("t", t); }, TAB_SOLAPAS_NORMALES, 0, FALSO,
         CIERTO, FALSO},
        {"width does not count", [](Tab_t **t) { return tab_creaAnchoNoCuenta("t", t); }, TAB_SOLAPAS_NORMALES, 0,
         FALSO, FALSO, CIERTO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Starts as null so that the assertion below catches a constructor that does not fill it,
        // before the pointer is used.
        Tab_t *tab = nullptr;
        Componente_t *comp = c.crea(&tab);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab_getTab(comp), tab);
        EXPECT_EQ(tab_getComponente(tab), comp);
        EXPECT_EQ(comp->tipo, (TipoComponente_t)IT_TAB);
        EXPECT_EQ(tab_get_tipo_solapas(tab), c.tipo);
        EXPECT_EQ(tab_solapasPequenyas(tab), c.tipo == TAB_SOLAPAS_MINI ? CIERTO : FALSO);
        EXPECT_EQ(tab_get_posicionSolapas(tab), c.posicion);
        EXPECT_EQ(tab_esMultilinea(tab), c.multilinea);
        EXPECT_EQ(tab_SeMuestraOcultaSolapa(tab), c.muestraOculta);
        EXPECT_EQ(tab_ancho_no_cuenta(tab), c.anchoNoCuenta);
        EXPECT_EQ(tab_panelAutogestionado(tab), FALSO);
        EXPECT_EQ(tab_es_panel_unico(tab), FALSO);
        // UB_ULONG_MAX stands for no tab, both as an index and as an id. A new control has no
        // pages, so none can be active.
        EXPECT_EQ(tab_solapaActiva(tab), UB_ULONG_MAX);
        EXPECT_EQ(tab_numCarpetas(tab), 0u);
        EXPECT_EQ(tab_getTipoMarcoSolapasPequenyas(tab), 2u);
        EXPECT_EQ(tab_dame_color_solapa_rgb(tab), pnpaleta_color_rgbe_tema_fondo_solapa_mini());
        EXPECT_EQ(tab_dame_color_panel_solapa_rgb(tab), pnpaleta_color_rgbe_tema_fondo_solapa_mini());
        EXPECT_EQ(comp->tabStop, FALSO);
        EXPECT_EQ(comp->cursor, 10u);
        EXPECT_EQ(tab_id_solapa_activa(tab), UB_ULONG_MAX) << "no ids given";
        // This control was never added to a panel, so it is destroyed here and not through limpia.
        comp_destruye(&comp);
    }
    // A panel serves as a component of the wrong kind. It is kept in raiz_ so that TearDown
    // destroys it.
    raiz_ = panel_crea("x");
    EXPECT_ERROR_INTERNO(tab_getTab(panel_getComp(raiz_)), "comp->tipo == IT_TAB");
}

// Tabs 0 to 3 with tab 1 hidden: positions count the visible tabs only.
TEST_F(TabTest, PositionsInTheStripSkipHiddenTabs)
{
    crea(4);
    visibilidad({true, false, true, true});
    // The visible tabs 0, 2 and 3 take the places 0, 1 and 2. The two functions are checked
    // against each other, since for visible tabs one undoes the other.
    const struct {
        ubulong solapa, posicion;
    } casos[] = {{0, 0}, {2, 1}, {3, 2}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.solapa);
        EXPECT_EQ(tab_getCarpetaDeIndice(tab_, c.solapa), c.posicion);
        EXPECT_EQ(tab_getIndiceDeCarpeta(tab_, (ublong)c.posicion), c.solapa);
    }
    // Only tab 0 is visible before tab 1, so the answer is 1, the same place that tab 2 really
    // has. A position alone therefore does not tell whether the tab is visible.
    EXPECT_EQ(tab_getCarpetaDeIndice(tab_, 1), 1u) << "a hidden tab gives the place it would take";
    EXPECT_EQ(tab_num_solapas_visibles(tab_), 3u);
    EXPECT_EQ(tab_esSolapaVisible(tab_, 1), FALSO);
    // The two limits differ: places end at the number of visible tabs, so 3 is already refused,
    // while tab indices count the hidden tab too and are refused from 4.
    EXPECT_ERROR_INTERNO(tab_getIndiceDeCarpeta(tab_, 3), "existe_solapa == CIERTO");
    EXPECT_ERROR_INTERNO(tab_getIndiceDeCarpeta(tab_, -1), "posicion >= 0");
    EXPECT_ERROR_INTERNO(tab_getCarpetaDeIndice(tab_, 4), "solapa < num_hijos");

    // The headless strip, without a window, lays out the same places.
    ublong x, y;
    ubulong ancho, alto;
    // Two visible tabs come before tab 3, so it starts at twice the width of a headless tab and
    // not at three times.
    tab_dameDimensionSolapa(tab_, 3, &x, &y, &ancho, &alto);
    // Compared as one vector, so a failure prints the whole rectangle; the casts give the four
    // numbers one type.
    EXPECT_EQ(std::vector<ublong>({x, y, (ublong)ancho, (ublong)alto}),
              std::vector<ublong>({2 * HEADLESS_TAB_ANCHO, 0, HEADLESS_TAB_ANCHO, HEADLESS_TAB_ALTO}));
    tab_dameDimensionSolapa(tab_, 1, &x, &y, &ancho, &alto);
    EXPECT_EQ(ancho, 0u) << "a hidden tab has no room";
}

// Applying a visibility: which tabs the strip is told to hide and insert (in
// order, each with the place it acts on), and which tab and page end active.
TEST_F(TabTest, ApplyingAVisibility)
{
    // activa is the tab shown before the change. Each entry of llamadas is the native function
    // followed by the tab's index and the place it acts on.
    struct Caso {
        const char *nombre;
        std::vector<bool> antes;
        ubulong activa;
        std::vector<bool> despues;
        bool cambia;
        std::vector<std::string> llamadas;
        ubulong activaDespues;
    };
    // Hiding comes first, from the last tab to the first, so that the places still to be used do
    // not shift; inserting follows, from first to last. In the third row the strip holds tabs 0, 1
    // and 3. Tab 3 leaves place 2 and tab 0 leaves place 0, so only tab 1 remains and tab 2 enters
    // at place 1. The active tab 0 is gone, so tab 1, the first visible one, takes over.
    const Caso casos[] = {
        {"hide two, last first", {true, true, true, true}, 0, {true, false, true, false}, true,
         {"oculta_solapa 3, 3", "oculta_solapa 1, 1"}, 0},
        {"show two, first first", {true, false, true, false}, 0, {true, true, true, true}, true,
         {"inserta_solapa 1, 1", "inserta_solapa 3, 3"}, 0},
        {"hide and show; the hidden active tab gives way to the first shown", {true, true, false, true}, 0,
         {false, true, true, false}, true, {"oculta_solapa 3, 2", "oculta_solapa 0, 0", "inserta_solapa 2, 1"}, 1},
        {"the active tab stays when others go", {true, true, true, true}, 2, {false, true, true, true}, true,
         {"oculta_solapa 0, 0"}, 2},
        {"hiding every tab leaves none active", {true, true, true, true}, 1, {false, false, false, false}, true,
         {"oculta_solapa 3, 3", "oculta_solapa 2, 2", "oculta_solapa 1, 1", "oculta_solapa 0, 0"}, UB_ULONG_MAX},
        {"the same visibility changes nothing", {true, false, true, true}, 2, {true, false, true, true}, false, {},
         2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        crea(4);
        visibilidad(c.antes);
        // Visibility and active tab are set before opening, so the window starts in the row's
        // first state.
        tab_muestraSolapa(tab_, c.activa);
        comp_abrir(panel_getComp(raiz_));
        // Without a window no strip call is recorded, and the comparisons below would fail for a
        // reason that has nothing to do with the row.
        ASSERT_EQ(tab_getComponente(tab_)->creado, CIERTO);
        // Cleared after opening, so the journal holds only what the change under test causes.
        headless_diario_limpia();

        ArrBool *nueva = arr_CreaBool(0);
        for (bool v : c.despues)
            arr_AppendBool(nueva, v ? CIERTO : FALSO);
        EXPECT_EQ(tab_establece_visibilidad_de_solapas(tab_, nueva), c.cambia ? CIERTO : FALSO);
        arr_DestruyeBool(&nueva);

        std::vector<std::string> llamadas;
        // The order of the calls matters, so the entries are walked one by one instead of being
        // counted; the other native calls in the journal are left out.
        for (ubulong i = 0; i < headless_diario_num_entradas(); i++) {
            const char *funcion, *args;
            headless_diario_entrada(i, &funcion, nullptr, &args);
            if (std::string(funcion) == "oculta_solapa" || std::string(funcion) == "inserta_solapa")
                llamadas.push_back(std::string(funcion) + " " + args);
        }
        EXPECT_EQ(llamadas, c.llamadas);
        // One redraw covers the whole change, however many tabs it moves, and an unchanged
        // visibility asks for none.
        EXPECT_EQ(headless_diario_cuenta("redibuja"), c.cambia ? 1u : 0u);
        EXPECT_EQ(tab_solapaActiva(tab_), c.activaDespues);

        // The native strip ends up holding exactly the visible tabs.
        std::vector<ubulong> tira, visibles;
        // Read from the native strip and not from the control's record, so a record that has
        // drifted from the strip shows up here.
        for (ubulong p = 0; p < headless_tab_num_en_tira(tab_); p++)
            tira.push_back(headless_tab_solapa_en_tira(tab_, p));
        for (ubulong i = 0; i < 4; i++)
            if (c.despues[i])
                visibles.push_back(i);
        EXPECT_EQ(tira, visibles);
        EXPECT_EQ(headless_tab_solapa_mostrada(tab_), c.activaDespues);
        // With no active tab no page may be visible, so the expected list is empty.
        std::vector<ubulong> paginas = c.activaDespues == UB_ULONG_MAX ? std::vector<ubulong>{}
                                                                      : std::vector<ubulong>{c.activaDespues};
        EXPECT_EQ(paginas_visibles(), paginas) << "the page of the active tab, and only it, is shown";
        // The next round overwrites raiz_, so this round's tree has to go first.
        limpia();
    }
}

// Without a window only the record changes.
TEST_F(TabTest, VisibilityWithoutAWindowKeepsTheRecord)
{
    crea(3);
    headless_diario_limpia();
    visibilidad({false, true, true});
    EXPECT_EQ(headless_diario_cuenta("oculta_solapa"), 0u);
    EXPECT_EQ(headless_diario_cuenta("setCarpeta"), 0u);
    // The test has shown no tab itself: with tab 0 hidden, the first visible one becomes active,
    // and the page's flag follows without a window.
    EXPECT_EQ(tab_solapaActiva(tab_), 1u);
    EXPECT_EQ(paginas_visibles(), std::vector<ubulong>({1}));
    // Two flags for three tabs. The call is refused because of the length, and the list is still
    // the test's to free.
    ArrBool *corta = arr_CreaBool(2);
    EXPECT_ERROR_INTERNO(tab_establece_visibilidad_de_solapas(tab_, corta),
                         "arr_NumElemsBool(tab->visibilidad) == arr_NumElemsBool(nueva_visibilidad)");
    arr_DestruyeBool(&corta);
}

// Only pages with something to edit keep their tab.
TEST_F(TabTest, EmptyPagesLoseTheirTabs)
{
    crea(3);
    // Only page 1 gets an edit field, so tabs 0 and 2 are the ones to go.
    panel_anade(panel_getPanel(pagina(1)), vsttest::crea_componente(IT_EDITTEXT, "e"));
    EXPECT_EQ(tab_ocultaSolapasVacias(tab_), CIERTO);
    EXPECT_EQ(tab_esSolapaVisible(tab_, 0), FALSO);
    EXPECT_EQ(tab_esSolapaVisible(tab_, 1), CIERTO);
    EXPECT_EQ(tab_esSolapaVisible(tab_, 2), FALSO);
    EXPECT_EQ(tab_solapaActiva(tab_), 1u);
    // The result tells whether anything changed, and a second call finds nothing left to hide.
    EXPECT_EQ(tab_ocultaSolapasVacias(tab_), FALSO);
}

// Loads the resource again and compares the contents, since the page's icon is a separate image
// object. The loaded image is destroyed here, and a null icon gives false without being compared.
bool es_imagen(Imagen_t *icono, func_recursoImagen_t recurso)
{
    Imagen_t *esperada = imagen_nousar_carga_recurso(recurso, FALSO, "test", "marca");
    bool iguales = icono != nullptr && imagen_sonIguales(icono, esperada) == CIERTO;
    imagen_destruye(&esperada);
    return iguales;
}

// Counts the calls of the activation receiver; the test sets it to zero in each round before it
// injects a mark.
int g_activaciones = 0;

void i_cuentaActivacion(EventoAccion_t *, void *)
{
    g_activaciones++;
}

// A check mark starts from the caller's variable, shows as the page's icon,
// drives the page, and reaches the variable only on acceptance.
TEST_F(TabTest, CheckMarksFollowTheVariableAndDriveThePage)
{
    for (bool muestraOculta : {false, true}) {
        SCOPED_TRACE(muestraOculta ? "show or hide" : "enable or disable");
        // The constructor decides what the mark does to its page: with tab_creaConVisibilidad it
        // shows or hides it, with tab_crea it enables or disables it.
        crea(1, [&](Tab_t **t) { return muestraOculta ? tab_creaConVisibilidad("t", t) : tab_crea("t", t); });
        EXPECT_EQ(tab_hay_solapas_marcables(tab_), FALSO);
        // Acceptance writes to this variable through its address. It lives for one round only, so
        // limpia has to destroy the control before the round ends.
        UBBOOL variable = FALSO;
        tab_anadeSolapaATabConActivacion(tab_, panel_crea("m"), &variable);
        EXPECT_EQ(tab_hay_solapas_marcables(tab_), CIERTO);
        // Page p0 from crea has no mark, so the checkable page is tab 1.
        Componente_t *marcable = pagina(1);
        EXPECT_TRUE(es_imagen(marcable->icono, recurso_checkoff));
        EXPECT_EQ(tab_getEstadoActivacionSolapa(tab_, 1), FALSO);
        if (muestraOculta) {
            EXPECT_EQ(comp_esVisibleCompSinMirarPadres(marcable), FALSO);
            tab_muestraSolapa(tab_, 1);
            EXPECT_EQ(comp_esVisibleCompSinMirarPadres(marcable), FALSO) << "shown by its tab, hidden by its mark";
        } else {
            EXPECT_EQ(comp_estaActivo(marcable), FALSO);
            tab_muestraSolapa(tab_, 1);
        }
        // Starts as the opposite of the first expected answer, so a missing write would show. The
        // second call turns it back to CIERTO: a tab without a mark is reported as active.
        UBBOOL activa = CIERTO;
        ubulong anterior = 7;
        EXPECT_EQ(tab_es_solapa_marcable(tab_, 1, &activa, &anterior), CIERTO);
        EXPECT_EQ(activa, FALSO);
        EXPECT_EQ(tab_es_solapa_marcable(tab_, 0, &activa, &anterior), FALSO);
        EXPECT_EQ(activa, CIERTO);

        comp_abrir(panel_getComp(raiz_));
        tab_anadeReceptorActivacionSolapa(tab_, rcpaccion_creaConDato(i_cuentaActivacion, nullptr));
        g_activaciones = 0;
        headless_diario_limpia();
        // Plays the user's check through the native layer. This one step has to call the receiver,
        // change the page's icon and apply the mark to the page, yet leave the variable alone.
        headless_tab_inyecta_marca(tab_, 1, CIERTO);
        EXPECT_EQ(g_activaciones, 1);
        EXPECT_TRUE(es_imagen(marcable->icono, recurso_checkon));
        EXPECT_EQ(headless_diario_cuenta("imagenSolapa"), 1u) << "the visible tab shows its new mark";
        EXPECT_EQ(muestraOculta ? comp_esVisibleCompSinMirarPadres(marcable) : comp_estaActivo(marcable), CIERTO);
        EXPECT_EQ(tab_EsSolapaMarcada(tab_, 1), CIERTO);
        EXPECT_EQ(variable, FALSO) << "not before the data are accepted";
        // The first acceptance writes CIERTO over FALSO and reports a change. The second finds
        // both equal and reports none.
        EXPECT_EQ(comp_aceptaDatosRecursivo(tab_getComponente(tab_), FALSO), CIERTO);
        EXPECT_EQ(variable, CIERTO);
        EXPECT_EQ(comp_aceptaDatosRecursivo(tab_getComponente(tab_), FALSO), FALSO) << "nothing changed since";

        limpia();
    }
}

// An enabling walk over the tree leaves a page whose mark is off disabled.
TEST_F(TabTest, AnUncheckedPageStaysDisabledThroughAnEnablingWalk)
{
    // No plain pages, so the two checkable ones are tabs 0 and 1.
    crea(0);
    UBBOOL marcada = CIERTO, desmarcada = FALSO;
    tab_anadeSolapaATabConActivacion(tab_, panel_crea("m"), &marcada);
    tab_anadeSolapaATabConActivacion(tab_, panel_crea("d"), &desmarcada);
    Componente_t *raiz = panel_getComp(raiz_);
    // The whole tree is disabled and then enabled again. Page 0 has its mark on and comes back;
    // page 1 would come back too if the walk did not respect its mark.
    comp_setActivo(raiz, FALSO);
    comp_setActivo(raiz, CIERTO);
    EXPECT_EQ(comp_estaActivo(pagina(0)), CIERTO);
    EXPECT_EQ(comp_estaActivo(pagina(1)), FALSO);
}

// A tab control counts as content to edit only with checkable tabs.
TEST_F(TabTest, CheckableTabsAreContentToEdit)
{
    for (bool conMarca : {false, true}) {
        SCOPED_TRACE(conMarca);
        // The plain page is empty in both rounds, so only the checkable tab can change the answer.
        crea(1);
        UBBOOL variable = CIERTO;
        if (conMarca)
            tab_anadeSolapaATabConActivacion(tab_, panel_crea("m"), &variable);
        EXPECT_EQ(vestrol_tiene_componente_edicion_visible_en_pantalla(panel_getComp(raiz_)),
                  conMarca ? CIERTO : FALSO);
        limpia();
    }
}

TEST_F(TabTest, BorderWidthsOfTheMiniFrames)
{
    crea(0, [](Tab_t **t) { return tab_creaMini("t", 0, t); });
    // The index is the kind of frame: kinds 0 to 2 have a border of 1, kind 3 a border of 2.
    const ubulong grosores[] = {1, 1, 1, 2};
    for (ubulong marco = 0; marco < 4; marco++) {
        SCOPED_TRACE(marco);
        tab_setTipoMarcoMini(tab_, marco);
        EXPECT_EQ(tab_getGrosorBorde(tab_), grosores[marco]);
    }
    // Kind 4 is just past the last known one. The error is expected when the border width is asked
    // for, not when the kind is set.
    tab_setTipoMarcoMini(tab_, 4);
    EXPECT_ERROR_INTERNO(tab_getGrosorBorde(tab_), "");
}

// Ids are tab indices; removing a page renumbers the tabs after it.
TEST_F(TabTest, TabsWithIds)
{
    crea(0);
    // The ids belong to tabs 0, 1 and 2. The page names carry the id, so the test can tell which
    // page remains after a removal.
    for (ubulong id : {10u, 20u, 30u})
        tab_anadeSolapa_conId(tab_, panel_crea(("p" + std::to_string(id)).c_str()), id);
    EXPECT_EQ(tab_id_solapa_activa(tab_), UB_ULONG_MAX) << "no active tab yet";
    tab_muestraSolapa_Id(tab_, 30);
    EXPECT_EQ(tab_solapaActiva(tab_), 2u);
    EXPECT_EQ(tab_id_solapa_activa(tab_), 30u);
    EXPECT_ERROR_INTERNO(tab_muestraSolapa_Id(tab_, 40), "existe_solapa == CIERTO");

    comp_abrir(panel_getComp(raiz_));
    // Tab 1 goes, so the page with id 30 moves from index 2 to index 1. The active index has to
    // follow it: with two tabs left, 2 would point past the end.
    tab_quitaSolapa_conId(tab_, 20);
    EXPECT_EQ(tab_numCarpetas(tab_), 2u);
    EXPECT_EQ(comp_getNumHijos(tab_getComponente(tab_)), 2u);
    EXPECT_EQ(comp_idUnico_igual(pagina(1), "p30"), CIERTO);
    EXPECT_EQ(tab_solapaActiva(tab_), 1u) << "the active tab moved down with its page";
    EXPECT_EQ(tab_id_solapa_activa(tab_), 30u);
    EXPECT_EQ(paginas_visibles(), std::vector<ubulong>({1}));

    // This time the removed tab is the active one, and only the page with id 10 is left to take
    // its place.
    tab_quitaSolapa_conId(tab_, 30);
    EXPECT_EQ(tab_solapaActiva(tab_), 0u) << "the active tab went: the first one shows";
    EXPECT_EQ(paginas_visibles(), std::vector<ubulong>({0}));
    // An id whose tab was removed is refused in the same way as one that was never given.
    EXPECT_ERROR_INTERNO(tab_quitaSolapa_conId(tab_, 30), "existe_solapa == CIERTO");
}

TEST_F(TabTest, ColoursOfTabsAndPages)
{
    crea(0, [](Tab_t **t) { return tab_creaMini("t", 0, t); });
    tab_anadeSolapaATab(tab_, panel_crea("p0"));
    EXPECT_EQ((ubulong)pagina(0)->colorFondo, tab_dame_color_panel_solapa_rgb(tab_)) << "mini pages take the page colour";

    comp_abrir(panel_getComp(raiz_));
    headless_diario_limpia();
    tab_setColorSolapasRGB(tab_, 0x00FF00);
    // The journal writes the colour in decimal: 0x00FF00 is 65280.
    EXPECT_STREQ(headless_diario_ultima("setColorRGB"), "65280");
    EXPECT_EQ(tab_dame_color_solapa_rgb(tab_), 0x00FF00u);
    // tab_setColorSolapasRGB changes the tabs alone; the colour of the pages is still the theme's.
    EXPECT_EQ(tab_dame_color_panel_solapa_rgb(tab_), pnpaleta_color_rgbe_tema_fondo_solapa_mini());
    // Bold titles can be set only while there is no window. That is why the root is closed next
    // and the same call is accepted at the end of the test.
    EXPECT_ERROR_INTERNO(tab_setTitulosNegrita(tab_, CIERTO), "tab->comp->creado == FALSO");
    comp_cerrar(panel_getComp(raiz_));

    // The area hangs from a panel inside the page, not from the page itself, so the colour reaches
    // it only if the whole subtree is walked.
    Panel_t *hondo = panel_crea("hondo");
    panel_anade(panel_getPanel(pagina(0)), panel_getComp(hondo));
    Componente_t *area = vsttest::crea_componente(IT_AREADIB, "area");
    panel_anade(hondo, area);
    tab_setColorSolapasYPanelesRGB(tab_, 0x123456);
    EXPECT_EQ(tab_dame_color_solapa_rgb(tab_), 0x123456u);
    EXPECT_EQ(tab_dame_color_panel_solapa_rgb(tab_), 0x123456u);
    EXPECT_EQ((ubulong)pagina(0)->colorFondo, 0x123456u);
    EXPECT_EQ((ubulong)area->colorFondo, 0x123456u) << "drawing areas below the pages, however deep";
    EXPECT_NE((ubulong)panel_getComp(hondo)->colorFondo, 0x123456u) << "other components keep theirs";
    // Colours given by id end at 255, so 256 is the first one refused.
    EXPECT_ERROR_INTERNO(tab_setColorSolapas(tab_, 256), "idColor <= 255");
    tab_setTitulosNegrita(tab_, CIERTO);
    EXPECT_EQ(tab_getComponente(tab_)->textoNegrita, 1u);
}

// Fills both callbacks of a selection receiver where the control needs one and the test does not
// look at selections.
void i_nada(EventoItSel_t *, void *) {}

// Self-managed controls: every tab is visible and positions are indices.
TEST_F(TabTest, SelfManagedControls)
{
    // The root is built by hand because crea adds its pages with tab_anadeSolapaATab, which a
    // control with a single panel refuses.
    raiz_ = panel_crea("raiz");
    ArrCadena *textos = arr_CreaCadena(0);
    for (const char *t : {"Uno", "Dos", "Tres"})
        arr_AppendCadena(textos, t);
    // Parallel to textos, with one tooltip for each tab; the constructor refuses lists of
    // different lengths.
    ArrCadenaU *tooltips = arr_CreaCadenaU(0);
    for (const wchar_t *t : {L"1", L"2", L"3"})
        arr_AppendCadenaU(tooltips, t);
    ReceptorSeleccion_t *rcp = rcpitsel_creaConDato(i_nada, i_nada, nullptr);
    // Three tabs share the one panel, so the number of tabs comes from the list of texts and not
    // from the number of pages.
    Componente_t *comp = tab_creaUnicoPanel("u", textos, tooltips, panel_crea("unico"), &rcp, &tab_);
    panel_anade(raiz_, comp);
    EXPECT_EQ(rcp, nullptr) << "the control took the receiver over";
    EXPECT_EQ(tab_es_panel_unico(tab_), CIERTO);
    EXPECT_EQ(tab_numCarpetas(tab_), 3u);
    EXPECT_EQ(tab_num_solapas_visibles(tab_), 3u);
    EXPECT_EQ(tab_hay_alguna_solapa_visible(tab_), CIERTO);
    EXPECT_EQ(tab_esSolapaVisible(tab_, 2), CIERTO);
    EXPECT_EQ(tab_getCarpetaDeIndice(tab_, 2), 2u);
    EXPECT_EQ(tab_getIndiceDeCarpeta(tab_, 2), 2u);
    // The texts were given as narrow strings and are read back as wide ones.
    EXPECT_EQ(std::wstring(arr_GetCadenaU(tab_textos_solapas(tab_), 1)), L"Dos");
    EXPECT_EQ(std::wstring(arr_GetCadenaU(tab_textos_tooltips(tab_), 2)), L"3");
    UBBOOL activa = FALSO;
    ubulong anterior = 0;
    EXPECT_EQ(tab_es_solapa_marcable(tab_, 1, &activa, &anterior), FALSO);
    // As with a plain tab elsewhere, a tab without a mark is not checkable but is reported as
    // active.
    EXPECT_EQ(activa, CIERTO);
    EXPECT_ERROR_INTERNO(tab_setNumSolapas(tab_, 5), "tab_es_panel_unico(tab) == FALSO");
    // The panel is checked before the kind of control: with a null panel this same control fails
    // on the pointer, and with a real one on its kind.
    EXPECT_ERROR_INTERNO(tab_anadeSolapaATab(tab_, nullptr), "(panel) != NULL");
    Panel_t *otro = panel_crea("otro");
    EXPECT_ERROR_INTERNO(tab_anadeSolapaATab(tab_, otro), "tab_es_panel_unico(tab) == FALSO");
    // The refused panel never got a parent, so destroying the root would not reach it.
    Componente_t *compOtro = panel_getComp(otro);
    comp_destruye(&compOtro);

    // Leaves two tooltips for three texts.
    arr_BorrarCadenaU(tooltips, 2);
    // A new receiver is needed because the first constructor took the other one and set rcp to
    // null.
    rcp = rcpitsel_creaConDato(i_nada, i_nada, nullptr);
    Panel_t *panel = panel_crea("x");
    EXPECT_ERROR_INTERNO(tab_creaUnicoPanel("v", textos, tooltips, panel, &rcp, nullptr),
                         "num_solapas == arr_NumElemsCadenaU(textos_tooltips)");
    // The constructor refused the lists before taking anything over, so panel and receiver still
    // belong to the test.
    Componente_t *compPanel = panel_getComp(panel);
    comp_destruye(&compPanel);
    rcpitsel_destruye(&rcp);
    arr_DestruyeCadena(&textos);
    arr_DestruyeCadenaU(&tooltips);

    // The strip of a button menu: a count, told to the window once it exists.
    Tab_t *menu = nullptr;
    // A second tab control under the same root, destroyed with it; tab_ still points to the first
    // one.
    panel_anade(raiz_, tab_creaParaMenuBotones("m", &menu, panel_crea("botones")));
    EXPECT_EQ(tab_solapasPequenyas(menu), CIERTO);
    EXPECT_EQ(tab_es_panel_unico(menu), FALSO);
    // Set before there is a window, so the count is only recorded at this point.
    tab_setNumSolapas(menu, 2);
    comp_abrir(panel_getComp(raiz_));
    headless_diario_limpia();
    // Unlike a new count, the one already held is not sent to the window again.
    tab_setNumSolapas(menu, 2);
    EXPECT_EQ(headless_diario_cuenta("setNumSolapas"), 0u) << "the same count";
    tab_setNumSolapas(menu, 4);
    EXPECT_STREQ(headless_diario_ultima("setNumSolapas"), "4");
    // The record and the native strip are both asked, so a count that reached only one of them
    // would be noticed.
    EXPECT_EQ(tab_num_solapas_visibles(menu), 4u);
    EXPECT_EQ(headless_tab_num_en_tira(menu), 4u);
}

} // namespace
