// Panels: creation values, margins and frame, scroll modes and re-layout
// propagation, the native panel operations, associated data, default values
// and the cancel refusal.
#include "disp_prueba.h"
#include "toolkit/vst_disp_diario.h"
#include "core/vestrol_int.h"

#include <vestrol/dispcaja.h>
#include <vestrol/dispcapa.h>
#include <vestrol/dispmgr.h>
#include <vestrol/panel.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/vestrol.h>

#include <companions/callback.h>
#include <companions/ubenv.h>
#include <companions/ubixspy.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using vsttest::Rect;

class PanelTest : public VstTestToolkit {};

// ---- Creation -------------------------------------------------------------

TEST_F(PanelTest, ConstructorsStoreModeSizesAndLayout)
{
    struct Caso {
        const char *nombre;
        // Creation is deferred to the loop, so a failure is reported under the name of its case.
        std::function<Panel_t *()> crea;
        ubulong modo, tamano1, tamano2;
        bool conHijos;
        ublong tipoDisp; // -1 without a layout
        // Compared only for panels that can have children; in the rows without a layout the value
        // is not read.
        UBBOOL propaga;
    };
    // Scrolling both ways stores mode 7 with both sizes, vertical scrolling mode 4 with the second
    // size alone. Each panel made with a layout and a scroll mode other than 0 stops passing
    // re-layout requests upwards. Without a layout even mode 12 is stored as given.
    const Caso casos[] = {
        {"box", [] { return panel_crea("p"); }, 0, 0, 0, true, DISP_CAJA, CIERTO},
        {"given layout", [] { return panel_creaConDisposicion("p", dispcapa_creaDisposicionEnCapas()); }, 0, 0, 0,
         true, DISP_CAPA, CIERTO},
        {"scroll both ways",
         [] { return panel_creaConDisposicionConScroll("p", dispcapa_creaDisposicionEnCapas(), 30, 40); }, 7, 30,
         40, true, DISP_CAPA, FALSO},
        {"vertical scroll",
         [] { return panel_creaConDisposicionConScrollVertical("p", dispcapa_creaDisposicionEnCapas(), 55); }, 4, 0,
         55, true, DISP_CAPA, FALSO},
        {"mode 9 as given",
         [] { return panel_creaConDisposicionConScroll_ex("p", dispcapa_creaDisposicionEnCapas(), 9, 1, 2); }, 9, 1,
         2, true, DISP_CAPA, FALSO},
        {"mode 3 as given",
         [] { return panel_creaConDisposicionConScroll_ex("p", dispcapa_creaDisposicionEnCapas(), 3, 0, 0); }, 3, 0,
         0, true, DISP_CAPA, FALSO},
        {"no layout: the mode is not tested",
         [] { return panel_creaConDisposicionConScroll_ex("p", nullptr, 12, 0, 0); }, 12, 0, 0, false, -1, CIERTO},
        {"empty", [] { return panel_crea_vacio(); }, 0, 0, 0, false, -1, CIERTO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Panel_t *panel = c.crea();
        Componente_t *comp = panel_getComp(panel);
        EXPECT_EQ(comp->tipo, (ubulong)IT_PANEL);
        EXPECT_EQ(panel_getPanel(comp), panel);
        // panel_esPanel() answers for any component, while panel_getPanel() demands that it be a
        // panel.
        EXPECT_EQ(panel_esPanel(comp), CIERTO);
        EXPECT_EQ(panel->modoScroll, c.modo);
        EXPECT_EQ(panel->tamanoScroll1, c.tamano1);
        EXPECT_EQ(panel->tamanoScroll2, c.tamano2);
        EXPECT_EQ(vestrol_tiene_hijos(comp), c.conHijos ? CIERTO : FALSO);
        EXPECT_EQ(comp->dispMgr != nullptr ? comp->dispMgr->tipo : -1, c.tipoDisp);
        // A panel without a layout has no children array, and there the propagation flag is left
        // out of the comparison.
        if (c.conHijos) {
            EXPECT_EQ(comp->propagaRedisposicion, c.propaga);
        }
        // Creation values.
        EXPECT_EQ(panel->redimensionable, FALSO);
        EXPECT_EQ(panel_getBorde(panel), FALSO);
        EXPECT_EQ(panel_con_margen_exterior_dialogo(panel), CIERTO);
        // Set to 0 first, so that reading back UB_ULONG_MAX proves the call wrote it. That value
        // marks a size nobody has given.
        ubulong ancho = 0, alto = 0;
        panel_dame_dimensiones(panel, &ancho, &alto);
        EXPECT_EQ(ancho, UB_ULONG_MAX);
        EXPECT_EQ(alto, UB_ULONG_MAX);
        EXPECT_EQ(panel->nativo1, UB_ULONG_MAX);
        EXPECT_EQ(panel->nativo4, UB_ULONG_MAX);
        EXPECT_EQ(panel->nativo64, 0);
        EXPECT_EQ(panel->nativo5, UB_ULONG_MAX);
        EXPECT_EQ(panel->tipoGradiente, 0u);
        // The native window comes with comp_abrir(), not with the constructor.
        EXPECT_EQ(panel_esta_creado(panel), FALSO);
        // The panel goes with its component, so destroying the component is all the cleanup a case
        // needs.
        comp_destruye(&comp);
    }
    Panel_t *vacio = panel_crea_vacio();
    // An empty panel gets a fixed identifier, where a named one has its name after the prefix, as
    // in "Panel_p".
    EXPECT_STREQ(comp_idUnico(panel_getComp(vacio)), "Panel_void");
    // Without a layout there are no cells to align.
    EXPECT_EQ(panel_esAlineable(vacio), FALSO);
    Componente_t *comp = panel_getComp(vacio);
    comp_destruye(&comp);
}

TEST_F(PanelTest, ConstructorPreconditions)
{
    EXPECT_ERROR_INTERNO(panel_creaConDisposicion("p", nullptr), "(dispMgr) != NULL");
    EXPECT_ERROR_INTERNO(panel_creaConDisposicionConScroll("p", nullptr, 0, 0), "(dispMgr) != NULL");
    EXPECT_ERROR_INTERNO(panel_creaConDisposicionConScrollVertical("p", nullptr, 0), "(dispMgr) != NULL");
    // Kept in a variable because a refused constructor does not take the layout over, and the test
    // has to destroy it itself.
    DispMgr_t *capas = dispcapa_creaDisposicionEnCapas();
    EXPECT_ERROR_INTERNO_CONTIENE(panel_creaConDisposicionConScroll_ex("p", capas, 10, 0, 0), "");
    capas->destruye(&capas);
    // With a component of another kind, panel_getPanel() raises an internal error and
    // panel_esPanel() just answers FALSO, so code that is not sure of the kind must ask the second
    // one first.
    Componente_t *ajeno = vsttest::crea_componente(IT_BOTON, "b");
    EXPECT_ERROR_INTERNO(panel_getPanel(ajeno), "comp->tipo == IT_PANEL");
    EXPECT_EQ(panel_esPanel(ajeno), FALSO);
    comp_destruye(&ajeno);
    // A component of kind IT_PANEL whose record is not a panel's is not read as one.
    Componente_t *falso = vsttest::crea_componente(IT_PANEL, "f");
    EXPECT_EQ(panel_esPanel(falso), FALSO);
    comp_destruye(&falso);
}

// ---- Margins, frame and stored size ----------------------------------------

TEST_F(PanelTest, OuterDialogMarginNeedsTheFlagAndNoMargins)
{
    // The answer is CIERTO while the flag is on and all margins are 0. It is worked out from the
    // current margins: one pixel on one side is enough to lose it, and going back to 0 restores
    // it.
    struct Caso {
        const char *nombre;
        std::function<void(Panel_t *)> aplica;
        UBBOOL esperado;
    };
    const Caso casos[] = {
        {"new", [](Panel_t *) {}, CIERTO},
        {"frame 0", [](Panel_t *p) { panel_setMarco(p, 0); }, CIERTO},
        {"left margin 1", [](Panel_t *p) { panel_setMargen(p, 1, 0); }, FALSO},
        {"right margin 1", [](Panel_t *p) { panel_setMargen(p, 0, 1); }, FALSO},
        {"bottom margin 1", [](Panel_t *p) { panel_setMargenVertical(p, 0, 1); }, FALSO},
        {"frame then margins back to 0",
         [](Panel_t *p) {
             // A frame sets all four sides to 8, so both the horizontal and the vertical setter
             // are needed to clear it.
             panel_setMarco(p, 8);
             panel_setMargen(p, 0, 0);
             panel_setMargenVertical(p, 0, 0);
         },
         CIERTO},
        {"flag off", [](Panel_t *p) { panel_setSinMargenExteriorDialogo(p); }, FALSO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Panel_t *panel = panel_crea_vacio();
        c.aplica(panel);
        EXPECT_EQ(panel_con_margen_exterior_dialogo(panel), c.esperado);
        Componente_t *comp = panel_getComp(panel);
        comp_destruye(&comp);
    }
}

// The limit is exclusive, 499 being the largest margin. Each setter checks its arguments
// separately, which the expected expressions tell apart by name.
TEST_F(PanelTest, MarginsStayBelow500)
{
    Panel_t *panel = panel_crea_vacio();
    panel_setMarco(panel, 499);
    EXPECT_EQ(panel->margenIzquierdo, 499);
    EXPECT_EQ(panel->margenInferior, 499);
    EXPECT_ERROR_INTERNO(panel_setMarco(panel, 500), "marcoPixels < 500");
    EXPECT_ERROR_INTERNO(panel_setMargen(panel, 500, 0), "izquierda < 500");
    EXPECT_ERROR_INTERNO(panel_setMargen(panel, 0, 500), "derecha < 500");
    EXPECT_ERROR_INTERNO(panel_setMargenVertical(panel, 500, 0), "arriba < 500");
    EXPECT_ERROR_INTERNO(panel_setMargenVertical(panel, 0, 500), "abajo < 500");
    // The setters take left then right and top then bottom. Four different values show up any pair
    // of sides stored the wrong way round.
    panel_setMargen(panel, 1, 2);
    panel_setMargenVertical(panel, 3, 4);
    EXPECT_EQ(panel->margenIzquierdo, 1);
    EXPECT_EQ(panel->margenDerecho, 2);
    EXPECT_EQ(panel->margenSuperior, 3);
    EXPECT_EQ(panel->margenInferior, 4);
    Componente_t *comp = panel_getComp(panel);
    comp_destruye(&comp);
}

// UB_ULONG_MAX as an argument means "leave this one alone". The first call sets just the height
// and the second just the width, so the height of 300 must survive the second.
TEST_F(PanelTest, StoredSizeKeepsAValueGivenAsUlongMax)
{
    Panel_t *panel = panel_crea_vacio();
    panel_estableceDimensiones(panel, UB_ULONG_MAX, 300);
    ubulong ancho = 0, alto = 0;
    panel_dame_dimensiones(panel, &ancho, &alto);
    EXPECT_EQ(ancho, UB_ULONG_MAX);
    EXPECT_EQ(alto, 300u);
    panel_estableceDimensiones(panel, 120, UB_ULONG_MAX);
    panel_dame_dimensiones(panel, &ancho, &alto);
    EXPECT_EQ(ancho, 120u);
    EXPECT_EQ(alto, 300u);
    Componente_t *comp = panel_getComp(panel);
    comp_destruye(&comp);
}

// The headless panel's borders are its margins plus one pixel of line border:
// the panel's size and its children's place include them.
TEST_F(PanelTest, MarginsAndLineBorderFrameTheChildren)
{
    // With margins 5, 7, 3 and 4 the leaf of 80 x 20 makes the panel ask for 80 + 12 by 20 + 7,
    // that is 92 x 27, and a line adds one pixel per side for 94 x 29. In a bound of 200 x 100 the
    // leaf then starts at (6, 4) and keeps 186 x 91.
    struct Caso {
        const char *nombre;
        ubulong izq, der, arr, aba;
        bool linea;
        vsttest::Dim preferida;
        Rect hijo; // after a 200 x 100 bound
    };
    const Caso casos[] = {
        {"none", 0, 0, 0, 0, false, {80, 20}, {0, 0, 200, 100}},
        {"margins", 5, 7, 3, 4, false, {92, 27}, {5, 3, 188, 93}},
        {"margins and line", 5, 7, 3, 4, true, {94, 29}, {6, 4, 186, 91}},
        {"line only", 0, 0, 0, 0, true, {82, 22}, {1, 1, 198, 98}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The layer layout gives its child the whole inside of the panel, so the child's rectangle
        // shows the borders directly.
        Panel_t *panel = panel_creaConDisposicion("p", dispcapa_creaDisposicionEnCapas());
        Componente_t *hoja = vsttest::crea_hoja("h", 80, 20);
        panel_anade(panel, hoja);
        panel_setMargen(panel, c.izq, c.der);
        panel_setMargenVertical(panel, c.arr, c.aba);
        if (c.linea)
            panel_setBordeLinea(panel);
        Componente_t *comp = panel_getComp(panel);
        EXPECT_EQ(vsttest::dim_preferida(comp), c.preferida);
        // The preferred size is read before this, while the leaf's own 80 x 20 still decides it.
        comp_setLimites(comp, 0, 0, 200, 100, CIERTO);
        EXPECT_EQ(vsttest::rect(hoja), c.hijo);
        comp_destruye(&comp);
    }
}

// The line flag and the native border are two separate settings: the line border touches the
// first, the sunken border sets the second, and the plain border sets both.
TEST_F(PanelTest, BorderSettersSetTheLineFlagAndTheNativeBorder)
{
    struct Caso {
        const char *nombre;
        void (*aplica)(Panel_t *);
        UBBOOL linea;
        ubulong nativo; // UB_ULONG_MAX: left as it was
    };
    const Caso casos[] = {
        {"border", panel_setBorde, CIERTO, 0},
        {"line border", panel_setBordeLinea, CIERTO, UB_ULONG_MAX},
        {"sunken border", panel_setBordeHundido, FALSO, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Panel_t *panel = panel_crea_vacio();
        Componente_t *comp = panel_getComp(panel);
        // A value that none of the setters stores, so an untouched native border can be told from
        // one set to 0 or 1.
        comp->tipoBorde = 7;
        c.aplica(panel);
        EXPECT_EQ(panel_getBorde(panel), c.linea);
        EXPECT_EQ(comp->tipoBorde, c.nativo == UB_ULONG_MAX ? 7u : c.nativo);
        comp_destruye(&comp);
    }
}

// The setter looks at the current palette. Under palette 0 tipoGradiente stays at its creation
// value, while under palette 7 the two setters store 1 and 2 and make the background transparent.
TEST_F(PanelTest, ToolbarGradientOnlyWhenThePaletteDrawsGradients)
{
    struct Caso {
        const char *nombre;
        ubulong paleta;
        void (*aplica)(Panel_t *);
        ubulong gradiente;
        ublong fondo;
    };
    const Caso casos[] = {
        {"no gradients", 0, panel_set_fondo_con_gradiente_de_toolbar, 0, -1},
        {"gradients", 7, panel_set_fondo_con_gradiente_de_toolbar, 1, -2},
        {"gradients, horizontal", 7, panel_set_fondo_con_gradiente_de_toolbar_horizontal, 2, -2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The palette has to be in place before the setter runs, as the choice is made at that
        // moment.
        ubulong anterior = pnpaleta_apila_tipo_paleta(c.paleta);
        Panel_t *panel = panel_crea_vacio();
        c.aplica(panel);
        EXPECT_EQ(panel->tipoGradiente, c.gradiente);
        EXPECT_EQ(panel_getComp(panel)->colorFondo, c.fondo) << "-2: transparent";
        // The palette type is shared beyond this panel, so the previous one is put back in every
        // round. The checks above do not leave the loop on failure, and this line is reached.
        pnpaleta_repon_tipo_paleta(anterior);
        Componente_t *comp = panel_getComp(panel);
        comp_destruye(&comp);
    }
}

// A child of a scrolling panel in mode 3, 6 or 9 is moved by offsets kept
// within the scrolled range; the other modes place it where asked.
TEST_F(PanelTest, ScrollModeReachesTheChildrensPlacement)
{
    // With a panel of 100 x 50 and a child of 300 x 200, the child can go as far as 100 - 300 =
    // -200 across and 50 - 200 = -150 down. Mode 3 holds x within that range, mode 6 holds y and
    // mode 9 holds both, so a request for (-500, -500) ends at (-200, -500), (-500, -150) and
    // (-200, -150).
    struct Caso {
        ubulong modo;
        Rect tras; // after moving by (-20, -10), then by (-500, -500)
    };
    const Caso casos[] = {
        {0, {-500, -500, 300, 200}}, {4, {-500, -500, 300, 200}}, {7, {-500, -500, 300, 200}},
        {3, {-200, -500, 300, 200}}, {6, {-500, -150, 300, 200}}, {9, {-200, -150, 300, 200}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modo);
        Panel_t *panel = panel_creaConDisposicionConScroll_ex("p", dispcapa_creaDisposicionEnCapas(), c.modo, 0, 0);
        Componente_t *comp = panel_getComp(panel);
        Componente_t *hoja = vsttest::crea_hoja("h", 10, 10);
        panel_anade(panel, hoja);
        // The panel's size must be known first, because the scrolled range is the child's size
        // less the panel's.
        comp_setLimites(comp, 0, 0, 100, 50, FALSO);
        comp_setLimites(hoja, 0, 0, 300, 200, FALSO);
        // A move inside the range comes before the excessive one, so the last request starts from
        // a child that is already scrolled.
        comp_setLimites(hoja, -20, -10, 300, 200, FALSO);
        comp_setLimites(hoja, -500, -500, 300, 200, FALSO);
        EXPECT_EQ(vsttest::rect(hoja), c.tras);
        comp_destruye(&comp);
    }
}

// ---- Re-layout propagation and size accounting -----------------------------

TEST_F(PanelTest, NotCountedFunctionsStopReLayoutPropagation)
{
    // All three functions stop re-layout requests at the panel. Only the one for the whole size
    // also clears the two flags that make the component's width and height count.
    struct Caso {
        const char *nombre;
        void (*aplica)(Panel_t *);
        UBBOOL propaga, tieneTamano;
    };
    const Caso casos[] = {
        {"width", panel_ancho_panel_no_cuenta, FALSO, CIERTO},
        {"height", panel_alto_panel_no_cuenta, FALSO, CIERTO},
        {"size", panel_tamanyo_panel_no_cuenta, FALSO, FALSO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Panel_t *panel = panel_creaConDisposicion("p", dispcapa_creaDisposicionEnCapas());
        Componente_t *comp = panel_getComp(panel);
        // Without this starting value, finding FALSO after the call would prove nothing.
        ASSERT_EQ(comp->propagaRedisposicion, CIERTO);
        c.aplica(panel);
        EXPECT_EQ(comp->propagaRedisposicion, c.propaga);
        EXPECT_EQ(comp->tieneTamanoAncho, c.tieneTamano);
        EXPECT_EQ(comp->tieneTamanoAlto, c.tieneTamano);
        comp_destruye(&comp);
    }
    // Without children array: the size stops counting, nothing else.
    Panel_t *vacio = panel_crea_vacio();
    // The whole-size function accepts a panel that cannot have children, while the width one
    // requires the children array and raises an internal error.
    panel_tamanyo_panel_no_cuenta(vacio);
    EXPECT_EQ(panel_getComp(vacio)->tieneTamanoAncho, FALSO);
    EXPECT_EQ(vacio->tamanoNoCuenta, CIERTO);
    EXPECT_ERROR_INTERNO(panel_ancho_panel_no_cuenta(vacio), "comp->hijos != NULL");
    Componente_t *comp = panel_getComp(vacio);
    comp_destruye(&comp);
}

// ---- Layout settings ------------------------------------------------------

TEST_F(PanelTest, RowsAndColumnsAnswerOnlyForBoxLayouts)
{
    Panel_t *grid = panel_creaConDisposicion("g", dispcaja_creaGrid(2, 3));
    Panel_t *capas = panel_creaConDisposicion("c", dispcapa_creaDisposicionEnCapas());
    Panel_t *vacio = panel_crea_vacio();
    // 99 is no answer of any layout here, so finding it afterwards shows that the outputs were not
    // touched.
    ubulong filas = 99, columnas = 99;
    // Being alignable and answering rows and columns go together: both need a box layout. A layer
    // layout and a missing layout are answered with FALSO and are not errors.
    EXPECT_EQ(panel_esAlineable(grid), CIERTO);
    EXPECT_EQ(panel_obtenerDisposicionFilasColumnasDeHijos(grid, &filas, &columnas), CIERTO);
    // The grid was created with 2 and 3, which come back as rows and columns in that order.
    EXPECT_EQ(filas, 2u);
    EXPECT_EQ(columnas, 3u);
    filas = columnas = 99;
    EXPECT_EQ(panel_esAlineable(capas), FALSO);
    EXPECT_EQ(panel_obtenerDisposicionFilasColumnasDeHijos(capas, &filas, &columnas), FALSO);
    EXPECT_EQ(panel_obtenerDisposicionFilasColumnasDeHijos(vacio, &filas, &columnas), FALSO);
    EXPECT_EQ(filas, 99u);
    EXPECT_EQ(columnas, 99u);
    EXPECT_ERROR_INTERNO_CONTIENE(panel_setSeparacionColumna(grid, 0, 4, 0), "");
    for (Panel_t *p : {grid, capas, vacio}) {
        Componente_t *comp = panel_getComp(p);
        comp_destruye(&comp);
    }
}

// A layer layout has no cells to put a margin between, so the setter accepts the call and changes
// nothing.
TEST_F(PanelTest, MarginBetweenCellsOnALayerLayoutSetsNothing)
{
    Panel_t *capas = panel_creaConDisposicion("c", dispcapa_creaDisposicionEnCapas());
    panel_set_margen_entre_celdas(capas, 4);
    // The same call now raises an internal error, so the variable is looked at when the setter
    // runs and not when the panel is created.
    env_establece("ENPRUEBA", "1");
    EXPECT_ERROR_INTERNO(panel_set_margen_entre_celdas(capas, 4), "");
    env_establece("ENPRUEBA", "");
    Componente_t *comp = panel_getComp(capas);
    comp_destruye(&comp);
}

// The first measurement fills the size cache. If replacing the layout did not empty it, the second
// measurement would repeat the old answer.
TEST_F(PanelTest, ReplacingTheLayoutForgetsTheCachedSizes)
{
    Panel_t *panel = panel_creaConDisposicion("p", dispcapa_creaDisposicionEnCapas());
    panel_anade(panel, vsttest::crea_hoja("a", 80, 20));
    panel_anade(panel, vsttest::crea_hoja("b", 30, 50));
    Componente_t *comp = panel_getComp(panel);
    // Layers lie on top of each other, so each side is the larger of the two: 80 from a, 50 from
    // b.
    EXPECT_EQ(vsttest::dim_preferida(comp), (vsttest::Dim{80, 50})) << "the largest layer";
    // The log of the test manager is shared between tests, so it is cleared before use and again
    // at the end.
    vsttest::disp_diario_limpia();
    panel_setDisposicion(panel, vsttest::crea_disp_diario({.nombre = "nuevo"}));
    // The new manager answers 20 + 50 = 70 for the height, a number the layers could not have
    // given.
    EXPECT_EQ(vsttest::dim_preferida(comp), (vsttest::Dim{80, 70})) << "asked of the new manager";
    comp_destruye(&comp);
    vsttest::disp_diario_limpia();
}

// ---- Native operations ----------------------------------------------------

TEST_F(PanelTest, NativeOperationsNeedTheWindow)
{
    Panel_t *panel = panel_creaConDisposicion("p", dispcapa_creaDisposicionEnCapas());
    int64_t a = -1, b = -1;
    ublong x, y;
    ubulong ancho, alto;
    EXPECT_ERROR_INTERNO(panel_guardaScroll(panel, &a, &b), "(impl) != NULL");
    EXPECT_ERROR_INTERNO(panel_reponScroll(panel, 1, 2), "(impl) != NULL");
    EXPECT_ERROR_INTERNO(panel_getPosicionVentana(panel, &x, &y, &ancho, &alto), "(impl) != NULL");
    EXPECT_ERROR_INTERNO(panel_setPosicionVentana(panel, 1, 2), "(impl) != NULL");

    Componente_t *comp = panel_getComp(panel);
    comp_abrir(comp);
    comp_setLimites(comp, 10, 20, 300, 200, CIERTO);
    EXPECT_EQ(panel_esta_creado(panel), CIERTO);
    // A new window starts unscrolled; both variables held -1 until here.
    panel_guardaScroll(panel, &a, &b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    panel_reponScroll(panel, 30, 40);
    EXPECT_STREQ(headless_diario_ultima("reponScroll"), "30, 40");
    panel_guardaScroll(panel, &a, &b);
    EXPECT_EQ(a, 30);
    EXPECT_EQ(b, 40);
    // Operations are logged under the component's unique identifier, the given name with the
    // prefix "Panel_".
    EXPECT_STREQ(headless_diario_ultimo_componente("guardaScroll"), "Panel_p");

    panel_getPosicionVentana(panel, &x, &y, &ancho, &alto);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(ancho, 300u);
    EXPECT_EQ(alto, 200u);
    panel_setPosicionVentana(panel, 7, 8);
    EXPECT_STREQ(headless_diario_ultima("setPosicionVentana"), "7, 8");
    // Moving the window also updates the component's own bounds and leaves its size as it was.
    EXPECT_EQ(vsttest::rect(comp), (Rect{7, 8, 300, 200}));

    comp_cerrar(comp);
    EXPECT_ERROR_INTERNO(panel_guardaScroll(panel, &a, &b), "(impl) != NULL");
    comp_destruye(&comp);
}

// ---- Associated data ------------------------------------------------------

int *nuevo_entero(int valor)
{
    int *p = static_cast<int *>(ubixspy_nousar_malloc(sizeof(int)));
    *p = valor;
    return p;
}
// 5 is used by none of the cases as a value of their own, so a working copy holding it must have
// come from here.
void *crea_defecto() { return nuevo_entero(5); }
// The two variants with extra data build the datum from what the caller passes, one value or the
// sum of two.
void *crea_extra(void *extra) { return nuevo_entero(*static_cast<int *>(extra)); }
void *crea_extras(void *a, void *b) { return nuevo_entero(*static_cast<int *>(a) + *static_cast<int *>(b)); }
void *copia(const void *dato) { return nuevo_entero(*static_cast<const int *>(dato)); }
// Counts every release made through borra(), including the tests' own cleanup, so it is set to 0
// right before the step being measured.
int g_borrados = 0;
void borra(void **dato)
{
    ++g_borrados;
    // The size has to be the one that was allocated.
    ubixspy_nousar_free_pp(dato, sizeof(int));
}
UBBOOL compara(const void *a, const void *b)
{
    return *static_cast<const int *>(a) == *static_cast<const int *>(b) ? CIERTO : FALSO;
}

// The panel works on its own copy and acceptance decides whether it replaces the caller's datum.
// An empty variable is filled only if the panel was shown. A held one is replaced unless a compare
// function finds both equal, so without that function even 3 over 3 counts as a change.
TEST_F(PanelTest, AssociatedDataAreWrittenBackAtAcceptance)
{
    struct Caso {
        const char *nombre;
        int original;   // 0: the caller's variable is empty
        bool conCompara;
        int trabajo;    // value put into the working copy
        bool mostrado;
        UBBOOL cambiado;
        int resultado;  // 0: still empty
        bool mismoDato; // the caller's datum kept (not destroyed, same address)
    };
    const Caso casos[] = {
        {"empty, never shown", 0, true, 9, false, FALSO, 0, false},
        {"empty, shown", 0, true, 9, true, CIERTO, 9, false},
        {"held, no compare", 3, false, 3, false, CIERTO, 3, false},
        {"held, equal", 3, true, 3, false, FALSO, 3, true},
        {"held, different", 3, true, 8, false, CIERTO, 8, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Panel_t *panel = panel_creaConDisposicion("p", dispcapa_creaDisposicionEnCapas());
        int *variable = c.original != 0 ? nuevo_entero(c.original) : nullptr;
        // Kept so that the same address can be checked later; an equal value alone would not show
        // that the datum was left in place.
        int *antes = variable;
        // Returns the working copy: a copy of the caller's datum or, if the variable is empty,
        // whatever the default creator makes.
        int *trabajo = static_cast<int *>(nousar_CreaDatoAsociado(panel, reinterpret_cast<void **>(&variable),
                                                                  crea_defecto, copia, borra,
                                                                  c.conCompara ? compara : nullptr));
        EXPECT_EQ(*trabajo, c.original != 0 ? c.original : 5);
        EXPECT_NE(trabajo, variable) << "a copy of its own";
        *trabajo = c.trabajo;
        Componente_t *comp = panel_getComp(panel);
        if (c.mostrado) {
            comp_abrir(comp);
            // A new panel already counts as visible, so it is hidden first to make showing it a
            // real change.
            comp_setVisible(comp, FALSO);
            comp_setVisible(comp, CIERTO);
        }
        g_borrados = 0;
        EXPECT_EQ(comp_aceptaDatosRecursivo(comp, FALSO), c.cambiado);
        if (c.resultado == 0) {
            EXPECT_EQ(variable, nullptr);
        } else {
            ASSERT_NE(variable, nullptr);
            EXPECT_EQ(*variable, c.resultado);
            // Replacing 3 by 8 destroys the old 3 once. An empty variable has nothing to destroy,
            // and an equal datum is left alone.
            EXPECT_EQ(g_borrados, c.original != 0 && !c.mismoDato ? 1 : 0) << "the caller's datum replaced";
            if (c.mismoDato) {
                EXPECT_EQ(variable, antes);
            }
        }
        comp_cerrar(comp);
        comp_destruye(&comp);
        // What is in the variable after acceptance belongs to the caller, even if the panel put it
        // there, so it is released here and not with the panel.
        if (variable != nullptr)
            borra(reinterpret_cast<void **>(&variable));
    }
}

// The first acceptance copies 2 over the caller's 1. At the second the compare function finds 2 on
// both sides and nothing is written.
TEST_F(PanelTest, AssociatedDataSecondAcceptanceChangesNothing)
{
    Panel_t *panel = panel_creaConDisposicion("p", dispcapa_creaDisposicionEnCapas());
    int *variable = nuevo_entero(1);
    int *extra = nuevo_entero(40);
    int *uno = nullptr, *otro = nullptr;
    int *trabajo = static_cast<int *>(nousar_CreaDatoAsociado(panel, reinterpret_cast<void **>(&variable),
                                                              crea_defecto, copia, borra, compara));
    int *conExtra = static_cast<int *>(nousar_CreaDatoAsociadoCon1DatoExtra(
        panel, reinterpret_cast<void **>(&uno), crea_extra, copia, borra, compara, extra));
    int *conExtras = static_cast<int *>(nousar_CreaDatoAsociadoCon2DatosExtra(
        panel, reinterpret_cast<void **>(&otro), crea_extras, copia, borra, compara, extra, extra));
    // The extra datum is 40, so the single variant holds 40 and the double one, given it twice,
    // 80.
    EXPECT_EQ(*conExtra, 40);
    EXPECT_EQ(*conExtras, 80);
    *trabajo = 2;
    Componente_t *comp = panel_getComp(panel);
    EXPECT_EQ(comp_aceptaDatosRecursivo(comp, FALSO), CIERTO);
    EXPECT_EQ(*variable, 2);
    EXPECT_EQ(comp_aceptaDatosRecursivo(comp, FALSO), FALSO);
    // Having default data in the working copy is not enough to fill an empty variable.
    EXPECT_EQ(uno, nullptr) << "never shown";
    comp_destruye(&comp);
    EXPECT_EQ(*variable, 2) << "the caller's variables outlive the panel";
    borra(reinterpret_cast<void **>(&variable));
    // The extra datum was only read by the creators and is still the test's to release.
    borra(reinterpret_cast<void **>(&extra));
}

// The address of the variable is required even though the variable itself may be null, and so is
// the function that makes the default.
TEST_F(PanelTest, AssociatedDatumNeedsItsFunctions)
{
    Panel_t *panel = panel_crea_vacio();
    int *vacio = nullptr;
    EXPECT_ERROR_INTERNO(nousar_CreaDatoAsociado(panel, nullptr, crea_defecto, copia, borra, nullptr),
                         "(datoOriginal) != NULL");
    EXPECT_ERROR_INTERNO(nousar_CreaDatoAsociado(panel, reinterpret_cast<void **>(&vacio), nullptr, copia, borra,
                                                 nullptr),
                         "(creaDatoDefecto) != NULL");
    Componente_t *comp = panel_getComp(panel);
    comp_destruye(&comp);
}

// ---- Default values and cancelling -----------------------------------------

struct Registro {
    // One line per call, in order, which lets a test check both that a function ran and when.
    std::vector<std::string> lineas;
};
// Shared by the plain functions below, which have no other way to reach the test's state.
Registro &registro()
{
    static Registro r;
    return r;
}
// Copies the default over the current value.
void restaura(void *valor, void *defecto)
{
    *static_cast<int *>(valor) = *static_cast<int *>(defecto);
    registro().lineas.push_back("restaura");
}
// Goes the other way round from restaura(): the current value becomes the program's stored one.
void guarda(void *valor, void *programa)
{
    *static_cast<int *>(programa) = *static_cast<int *>(valor);
    registro().lineas.push_back("guarda");
}
// Writes nothing to the log, so asking for a comparison does not disturb the expected lines.
UBBOOL compara_valores(void *valor, void *programa)
{
    return *static_cast<int *>(valor) == *static_cast<int *>(programa) ? CIERTO : FALSO;
}
void restaurado(void *bloque, void *dato)
{
    registro().lineas.push_back("restaurado " + std::to_string(*static_cast<int *>(dato)));
}

// "By default" compares the value with the program's stored one, not with the default. The value
// starts at 3 against 20; restoring makes it 10, which still differs from 20, and saving then
// copies 10 to the program's variable, so the last question is answered with CIERTO.
TEST_F(PanelTest, DefaultValuesRunThroughThePanelsFunctions)
{
    registro().lineas.clear();
    int valor = 3, defecto = 10, programa = 20;
    // The callback type takes a function without arguments, so the cast is needed to pass one that
    // receives the block and the datum.
    callback_t *cb = callback_nousar_crea(reinterpret_cast<void (*)(void)>(restaurado), nullptr);
    Panel_t *panel = panel_nousar_creaConDisposicionConValorDefecto(
        "d", &valor, &defecto, &programa, restaura, cb, guarda, compara_valores, dispcapa_creaDisposicionEnCapas());
    Componente_t *comp = panel_getComp(panel);
    EXPECT_EQ(comp_sonValoresPorDefecto(comp), FALSO);
    comp_aplicaValoresPorDefecto(comp);
    EXPECT_EQ(valor, 10);
    comp_guardaValoresPorDefecto(comp);
    EXPECT_EQ(programa, 10);
    EXPECT_EQ(comp_sonValoresPorDefecto(comp), CIERTO);
    // The callback comes after the value has been restored, and therefore it already reports 10.
    EXPECT_EQ(registro().lineas, (std::vector<std::string>{"restaura", "restaurado 10", "guarda"}));
    comp_destruye(&comp);

    // Restoring needs the callback.
    Panel_t *sinCb = panel_nousar_creaConDisposicionConValorDefecto(
        "s", &valor, &defecto, &programa, restaura, nullptr, guarda, compara_valores,
        dispcapa_creaDisposicionEnCapas());
    comp = panel_getComp(sinCb);
    // A panel may be created without the callback; the lack is noticed when its defaults are
    // restored.
    EXPECT_ERROR_INTERNO(comp_aplicaValoresPorDefecto(comp), "(panel->callback_valor_defecto_restaurado) != NULL");
    comp_destruye(&comp);
}

// A user's cancel on a panel that may not be cancelled is refused, with no
// internal error; accepting still goes ahead.
TEST_F(PanelTest, CancelOfANotCancellablePanelIsRefused)
{
    // The question is put to the root while the refusal belongs to a panel inside it, so the
    // answer has to be gathered from the descendants. FALSO asks about cancelling and CIERTO about
    // accepting.
    Panel_t *raiz = panel_creaConDisposicion("r", dispcapa_creaDisposicionEnCapas());
    Panel_t *panel = panel_creaConDisposicion("p", dispcapa_creaDisposicionEnCapas());
    panel_anadePanel(raiz, panel);
    panel_asignaNoSePuedeCancelar(panel);
    Componente_t *comp = panel_getComp(raiz);
    EXPECT_EQ(comp_sePuedeFinalizar(comp, FALSO), FALSO);
    EXPECT_EQ(comp_sePuedeFinalizar(comp, CIERTO), CIERTO);
    comp_destruye(&comp);
}

TEST_F(PanelTest, ChildrenAndForwarding)
{
    Panel_t *padre = panel_creaConDisposicion("padre", dispcapa_creaDisposicionEnCapas());
    Panel_t *hijo = panel_creaConDisposicion("hijo", dispcapa_creaDisposicionEnCapas());
    // From here the parent owns the child, and destroying the parent at the end takes care of
    // both.
    panel_anadePanel(padre, hijo);
    EXPECT_EQ(panel_getHijo(padre, 0), hijo);
    int dato = 0;
    panel_setProp(hijo, "x", &dato);
    // The property gives back the very pointer that was stored.
    EXPECT_EQ(panel_getProp(hijo, "x"), &dato);
    EXPECT_EQ(panel_esVisible(hijo), CIERTO);
    panel_setVisible(padre, FALSO);
    // Visibility is answered for the whole chain of ancestors; the child itself was not hidden.
    EXPECT_EQ(panel_esVisible(hijo), FALSO) << "an ancestor hidden";
    panel_setActivo(hijo, FALSO);
    EXPECT_EQ(comp_estaActivo(panel_getComp(hijo)), FALSO);
    EXPECT_EQ(panel_esRedimensionable(hijo), FALSO);
    Componente_t *comp = panel_getComp(padre);
    comp_destruye(&comp);
}

} // namespace
