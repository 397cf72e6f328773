// Tab controls with a window: the first active tab, the user's tab changes
// (refused or not) and the page they show, help areas, mouse positions and a
// modal dialog driven by scripted tab choices.
#include "toolkit/vst_test_toolkit.h"

#include <headless/headless.h>
#include <headless/headless_dialogo.h>
#include <headless/headless_tab.h>
#include <vestrol/dialogo.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/evtitsel.h>
#include <vestrol/gestayud.h>
#include <vestrol/panel.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/tab.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/arr.h>
#include <companions/ubixstr.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// What the selection receivers heard, and whether they let a change go.
struct Oyente {
    // One "deja N" for the tab being left and one "entra N" for the tab being entered, in call
    // order, so comparing the whole vector also checks the order.
    std::vector<std::string> eventos;
    bool rechaza = false;
};

// The receivers are created with a null datum and reach the record through this pointer, so it
// must be set for as long as a tab built by crea() is alive.
Oyente *g_oyente = nullptr;

void i_deseleccion(EventoItSel_t *evt, void *)
{
    g_oyente->eventos.push_back("deja " + std::to_string(evtitsel_getIndiceOrigenDeLaSeleccion(evt)));
    // Stopping the chain is the refusal: the destination's receiver is then not called, which is
    // why the refused case expects "deja 0" with no "entra".
    if (g_oyente->rechaza)
        evtitsel_noContinuarEncadenamiento(evt);
}

void i_seleccion(EventoItSel_t *evt, void *)
{
    g_oyente->eventos.push_back("entra " + std::to_string(evtitsel_getIndiceDestinoDeLaSeleccion(evt)));
}

class TabVentanaTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        g_oyente = &oyente_;
    }

    void TearDown() override
    {
        // Comes first, while g_oyente is still set and the toolkit still up, because closing and
        // destroying the tab may call into both.
        limpia();
        g_oyente = nullptr;
        VstTestToolkit::TearDown();
    }

    // Closes and destroys the root, for the next case of a table.
    void limpia()
    {
        // Null when a table case has already cleaned up, or when the test built no root here; a
        // second call then only resets the fields.
        if (raiz_ != nullptr) {
            Componente_t *raiz = panel_getComp(raiz_);
            comp_cerrar(raiz);
            comp_destruye(&raiz);
        }
        raiz_ = nullptr;
        tab_ = nullptr;
        oyente_ = Oyente();
    }

    // Builds the tree but does not open it, so a test can hide tabs, set help or choose a tab
    // before calling abre(). With sinCerrar, pages stay created when another tab hides them.
    void crea(ubulong paginas, bool sinCerrar = false)
    {
        raiz_ = panel_crea("raiz");
        Componente_t *comp = sinCerrar ? tab_creaSinCerrarHijos("tab", 0, &tab_) : tab_crea("tab", &tab_);
        panel_anade(raiz_, comp);
        for (ubulong i = 0; i < paginas; i++)
            tab_anadeSolapaATab(tab_, panel_crea(("p" + std::to_string(i)).c_str()));
        comp_anadeReceptorSeleccion(comp, rcpitsel_creaConDato(i_deseleccion, i_seleccion, nullptr));
    }

    void abre() { comp_abrir(panel_getComp(raiz_)); }

    Componente_t *pagina(ubulong i) const { return comp_getHijo(tab_getComponente(tab_), i); }

    // Reads each page's own flag and not its parents', so it also answers before the root is
    // opened. Returning a list catches two pages shown at once as well as none.
    std::vector<ubulong> paginas_visibles() const
    {
        std::vector<ubulong> visibles;
        for (ubulong i = 0; i < comp_getNumHijos(tab_getComponente(tab_)); i++)
            if (comp_esVisibleCompSinMirarPadres(pagina(i)) == CIERTO)
                visibles.push_back(i);
        return visibles;
    }

    // The toolkit call takes one flag per tab, so the others are passed with their present state.
    // With three visible tabs, oculta(1) sends CIERTO, FALSO, CIERTO.
    void oculta(ubulong solapa)
    {
        ArrBool *arr = arr_CreaBool(0);
        for (ubulong i = 0; i < tab_numCarpetas(tab_); i++)
            arr_AppendBool(arr, i == solapa ? FALSO : tab_esSolapaVisible(tab_, i));
        tab_establece_visibilidad_de_solapas(tab_, arr);
        arr_DestruyeBool(&arr);
    }

    Oyente oyente_;
    Panel_t *raiz_ = nullptr;
    Tab_t *tab_ = nullptr;
};

// Opening makes the active tab, or the first visible one, active, tells the
// strip and the selection receivers, and shows its page.
TEST_F(TabVentanaTest, OpeningShowsTheFirstActiveTab)
{
    // UB_ULONG_MAX in activaAntes or oculta skips that step.
    struct Caso {
        const char *nombre;
        ubulong activaAntes;
        ubulong oculta;
        ubulong activa;
    };
    const Caso casos[] = {
        {"no tab chosen", UB_ULONG_MAX, UB_ULONG_MAX, 0},
        {"the first tab hidden", UB_ULONG_MAX, 0, 1},
        {"a tab chosen before", 2, UB_ULONG_MAX, 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        crea(3);
        if (c.oculta != UB_ULONG_MAX)
            oculta(c.oculta);
        if (c.activaAntes != UB_ULONG_MAX)
            tab_muestraSolapa(tab_, c.activaAntes);
        oyente_.eventos.clear();
        abre();
        EXPECT_EQ(tab_solapaActiva(tab_), c.activa);
        // Answers in tab indices, not places: with tab 0 hidden, tab 1 stands at place 0 and 1 is
        // still expected.
        EXPECT_EQ(headless_tab_solapa_mostrada(tab_), c.activa);
        // One "entra" and no "deja": opening leaves no tab, even when tab 2 was chosen beforehand.
        EXPECT_EQ(oyente_.eventos, std::vector<std::string>({"entra " + std::to_string(c.activa)}));
        EXPECT_EQ(paginas_visibles(), std::vector<ubulong>({c.activa}));
        EXPECT_EQ(pagina(c.activa)->creado, CIERTO);
        limpia();
    }
}

// A change the receivers refuse leaves the active tab, the strip and the
// page as they were; an accepted one shows the new page.
TEST_F(TabVentanaTest, TheUsersTabChanges)
{
    struct Caso {
        const char *nombre;
        bool rechaza;
        bool sinCerrar;
        UBBOOL mostrada;
        ubulong activa, anterior;
        std::vector<std::string> eventos;
    };
    const Caso casos[] = {
        {"refused", true, false, FALSO, 0, 0, {"deja 0"}},
        {"accepted", false, false, CIERTO, 2, 0, {"deja 0", "entra 2"}},
        {"accepted, pages left open", false, true, CIERTO, 2, 0, {"deja 0", "entra 2"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        crea(3, c.sinCerrar);
        // Makes places and tab indices differ: places 0 and 1 now hold tabs 0 and 2, so a choice
        // of place 1 must end at tab 2.
        oculta(1);
        abre();
        oyente_.eventos.clear();
        oyente_.rechaza = c.rechaza;
        headless_diario_limpia();
        EXPECT_EQ(headless_tab_inyecta_eleccion(tab_, 1), c.mostrada) << "place 1 holds tab 2";
        EXPECT_EQ(oyente_.eventos, c.eventos);
        EXPECT_EQ(tab_solapaActiva(tab_), c.activa);
        EXPECT_EQ(headless_tab_solapa_mostrada(tab_), c.activa);
        // 9 is no tab index here, so a call that wrote nothing would fail the check.
        ubulong anterior = 9;
        UBBOOL marca;
        tab_es_solapa_marcable(tab_, 0, &marca, &anterior);
        EXPECT_EQ(anterior, c.anterior);
        EXPECT_EQ(paginas_visibles(), std::vector<ubulong>({c.activa}));
        EXPECT_EQ(pagina(c.activa)->creado, CIERTO);
        if (!c.rechaza) {
            EXPECT_EQ(pagina(0)->creado, c.sinCerrar ? CIERTO : FALSO) << "a hidden page is closed unless kept open";
        }
        // The strip has already moved by the user's choice, so sending setCarpeta back would be an
        // echo; a refusal too must be settled without it.
        EXPECT_EQ(headless_diario_cuenta("setCarpeta"), 0u) << "the strip changed by itself";

        oyente_.eventos.clear();
        // The refused case still has rechaza set here, yet CIERTO is expected: choosing the active
        // tab asks no receiver. tab_getCarpetaDeIndice turns tab 2 back into place 1.
        EXPECT_EQ(headless_tab_inyecta_eleccion(tab_, tab_getCarpetaDeIndice(tab_, c.activa)), CIERTO);
        EXPECT_TRUE(oyente_.eventos.empty()) << "the tab shown again is no change";
        limpia();
    }
}

// Showing a tab by program switches the page at once, before and after the
// window exists, and raises no event.
TEST_F(TabVentanaTest, ShowingATabByProgramSwitchesThePage)
{
    crea(3);
    tab_muestraSolapa(tab_, 2);
    EXPECT_EQ(paginas_visibles(), std::vector<ubulong>({2}));
    abre();
    oyente_.eventos.clear();
    headless_diario_limpia();
    tab_muestraSolapa(tab_, 1);
    EXPECT_STREQ(headless_diario_ultima("setCarpeta"), "1");
    EXPECT_EQ(paginas_visibles(), std::vector<ubulong>({1}));
    EXPECT_EQ(pagina(1)->creado, CIERTO);
    EXPECT_TRUE(oyente_.eventos.empty());
}

// Help areas: visible tabs whose page has help, in tab order, each the tab's
// rectangle in the parent's coordinates shrunk by a pixel.
TEST_F(TabVentanaTest, HelpAreasOfTheTabs)
{
    crea(4);
    comp_setAyuda_u(pagina(1), L"Uno");
    comp_setToolTip_u(pagina(3), L"Tres");
    comp_setAyuda_u(pagina(2), L"Dos");
    // Tab 2 has help but is hidden, and tab 0 is visible without help, so only tabs 1 and 3 may
    // give areas.
    oculta(2);
    Componente_t *comp = tab_getComponente(tab_);
    EXPECT_EQ(gestayud_hayAyudaParticular(comp->gestionAyuda), CIERTO);
    abre();
    comp_setLimites(comp, 10, 30, 400, 200, FALSO);
    headless_establece_origen_pantalla(comp, 1000, 500);

    ArrPuntero *zonas = gestayud_zonasAyuda(comp->gestionAyuda);
    ASSERT_EQ(arr_NumElemsPuntero(zonas), 2u);
    std::vector<std::vector<ublong>> rects;
    for (ubulong i = 0; i < 2; i++) {
        const ZonaAyuda_t *z = arr_GetPunteroST(zonas, i, ZonaAyuda_t);
        rects.push_back({z->izquierda, z->arriba, z->derecha, z->abajo});
    }
    vestrol_destruye_zonas_ayuda(&zonas);
    // The strip's tabs are 80 by 20. Place 1 covers x 90 to 169 and y 30 to 49 in the parent; one
    // pixel off each side gives 91, 31, 168, 48. Place 2 is 80 further right.
    EXPECT_EQ(rects, (std::vector<std::vector<ublong>>{{91, 31, 168, 48}, {171, 31, 248, 48}}))
        << "tab 1 at place 1, tab 3 at place 2";

    // Points are in screen coordinates, with the component's corner at 1000,500. A hit moves the
    // point to the middle of the tab's bottom edge: 1100 lies in place 1, 1080 to 1159, so x
    // becomes 1119 and y 519. indice counts help areas, not tabs, so tab 3 gives 1. A miss leaves
    // the point and the 9 untouched.
    struct Caso {
        ublong x, y;
        const wchar_t *texto;
        ublong xDespues, yDespues;
        ubulong indice;
    };
    const Caso casos[] = {
        {1100, 505, L"Uno", 1119, 519, 0},
        {1160, 519, L"Tres", 1199, 519, 1},
        {1010, 505, nullptr, 1010, 505, 9}, // tab 0 has no help
        {1100, 525, nullptr, 1100, 525, 9}, // below the strip
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        ublong x = c.x, y = c.y;
        ubulong indice = 9;
        wchar_t *texto = gestayud_dameTextoAyuda(comp->gestionAyuda, &x, &y, &indice);
        EXPECT_EQ(widestr_iguales(texto, c.texto), CIERTO);
        EXPECT_EQ(std::vector<ublong>({x, y}), std::vector<ublong>({c.xDespues, c.yDespues}));
        EXPECT_EQ(indice, c.indice);
        widestr_destruye(&texto);
    }
}

// Mouse positions relative to a tab go through the window only.
TEST_F(TabVentanaTest, MousePositionsRelativeToATab)
{
    crea(3);
    oculta(0);
    ubulong solapa = 7;
    ublong xr = 7, yr = 7, x = 7, y = 7;
    tab_damePosRatonRelativaASolapa(tab_, 100, 5, &solapa, &xr, &yr);
    tab_damePosRatonDePosRelativaASolapa(tab_, 2, 3, 4, &x, &y);
    EXPECT_EQ(std::vector<ublong>({(ublong)solapa, xr, yr, x, y}), std::vector<ublong>({7, 7, 7, 7, 7}))
        << "no window: untouched";
    abre();
    tab_damePosRatonRelativaASolapa(tab_, 100, 5, &solapa, &xr, &yr);
    // Place 1 starts at x 80 and holds tab 2 because tab 0 is hidden, so 100 becomes tab 2 with
    // offset 20. The call below adds the 80 back.
    EXPECT_EQ(std::vector<ublong>({(ublong)solapa, xr, yr}), std::vector<ublong>({2, 20, 5}));
    tab_damePosRatonDePosRelativaASolapa(tab_, solapa, xr, yr, &x, &y);
    EXPECT_EQ(std::vector<ublong>({x, y}), std::vector<ublong>({100, 5}));
}

// A tab's text is the page's caption and reaches the strip with a window; an
// image only reaches the strip.
TEST_F(TabVentanaTest, TabTextsAndImages)
{
    crea(2);
    headless_diario_limpia();
    tab_cambiaTextoSolapa(tab_, L"Datos", 1);
    tab_cambiaIconoSolapa(tab_, nullptr, 1);
    EXPECT_EQ(std::wstring(comp_getTexto_u(pagina(1))), L"Datos");
    EXPECT_EQ(headless_diario_cuenta("textoSolapa") + headless_diario_cuenta("imagenSolapa"), 0u) << "no window";
    abre();
    headless_diario_limpia();
    tab_cambiaTextoSolapa(tab_, L"Más", 0);
    EXPECT_STREQ(headless_diario_ultima("textoSolapa"), "0, \"M\xc3\xa1s\"");
    EXPECT_EQ(std::wstring(comp_getTexto_u(pagina(0))), L"Más");
    tab_cambiaIconoSolapa(tab_, nullptr, 1);
    EXPECT_STREQ(headless_diario_ultima("imagenSolapa"), "1, NULL");
    EXPECT_ERROR_INTERNO(tab_cambiaTextoSolapa(tab_, L"x", 2), "solapa < tab->numCarpetas");
}

// The queued functions are lambdas without captures, so they reach the tab of the current round
// through this pointer.
Tab_t *g_tab = nullptr;

// A dialog whose script chooses a tab, clicks its check mark and finishes:
// the variable follows only an accepted dialog.
TEST_F(TabVentanaTest, AModalDialogDrivenByTabChoices)
{
    for (UBBOOL aceptar : {CIERTO, FALSO}) {
        SCOPED_TRACE(aceptar);
        Panel_t *panel = panel_crea("contenido");
        Tab_t *tab = nullptr;
        panel_anade(panel, tab_crea("tab", &tab));
        tab_anadeSolapaATab(tab, panel_crea("general"));
        // Bound to the check mark of tab 1; with FALSO the page starts disabled.
        UBBOOL variable = FALSO;
        tab_anadeSolapaATabConActivacion(tab, panel_crea("extra"), &variable);
        g_tab = tab;
        Dialogo_t *dialogo = dlgokcan_crea("d", nullptr, "D", panel, CIERTO, FALSO);
        // The whole script is queued before the dialog is shown, in the order in which it runs:
        // choice, checks, end. It must end with dlgokcan_finalizar, or nothing here would close
        // the modal dialog.
        headless_tab_encola_eleccion(tab, 1);
        headless_dialogo_encola_funcion(
            [](Dialogo_t *, void *) {
                EXPECT_EQ(tab_solapaActiva(g_tab), 1u);
                EXPECT_EQ(comp_estaActivo(comp_getHijo(tab_getComponente(g_tab), 1)), FALSO);
                headless_tab_inyecta_marca(g_tab, 1, CIERTO);
                EXPECT_EQ(comp_estaActivo(comp_getHijo(tab_getComponente(g_tab), 1)), CIERTO);
            },
            nullptr);
        if (aceptar == CIERTO)
            headless_dialogo_encola_funcion([](Dialogo_t *d, void *) { dlgokcan_finalizar(d, CIERTO); }, nullptr);
        else
            headless_dialogo_encola_funcion([](Dialogo_t *d, void *) { dlgokcan_finalizar(d, FALSO); }, nullptr);
        EXPECT_EQ(dlgokcan_mostrarAceptado(dialogo), aceptar);
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
        // The mark was clicked in both rounds, so a FALSO here proves that cancelling discards it.
        EXPECT_EQ(variable, aceptar);
        dialogo_destruye(&dialogo);
        g_tab = nullptr;
    }
}

} // namespace
