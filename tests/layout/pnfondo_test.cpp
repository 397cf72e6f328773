// Panel looks drawn onto a memory device: the frame kinds with their widths
// and pixels, the flat looks with their backgrounds, margins and bands, the
// curved and two-tone borders, the gradient with a frame and the background
// image.
#include "disp_prueba.h"

#include <vestrol/datgraf.h>
#include <vestrol/imagen.h>
#include <vestrol/panel.h>
#include <vestrol/pnfondo.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/vestrol_aspecto.h>
#include <headless/headless_inyecta.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Painted where no look draws.
constexpr ubulong FONDO = 0x123456;

// A position on the device and the colour expected there. Colour values hold red in the low byte,
// so 0x0000FF is red and 0xFF0000 is blue, as the background image test shows.
struct Pixel {
    ublong x, y;
    ubulong color;
};

// Holds one panel at a time in panel_. Tests that go through several cases destroy the panel at
// the end of each round, and the other tests leave theirs to TearDown.
class PnFondoTest : public VstTestToolkit {
protected:
    // Destroys a panel that a test left behind, also when an ASSERT ended the test early. This has
    // to come before the base class's TearDown, because the fixture's memory balance would
    // otherwise still count the panel.
    void TearDown() override
    {
        if (panel_ != nullptr) {
            Componente_t *comp = panel_getComp(panel_);
            comp_destruye(&comp);
        }
        VstTestToolkit::TearDown();
    }

    // Overwrites panel_ without destroying what it held, so a test that needs a second panel must
    // call destruye_panel first or the earlier one leaks.
    Panel_t *nuevo_panel()
    {
        panel_ = panel_crea("p");
        return panel_;
    }

    // comp_destruye gets the address of a local pointer, so panel_ has to be cleared by hand.
    // Otherwise TearDown would destroy the same panel a second time. Needs a panel, as there is no
    // null check here.
    void destruye_panel()
    {
        Componente_t *comp = panel_getComp(panel_);
        comp_destruye(&comp);
        panel_ = nullptr;
    }

    // Gives the component the size and paints it over FONDO; the check
    // reads the device before it is released.
    static void pinta(Componente_t *comp, ubulong ancho, ubulong alto,
                      const std::function<void(DatosGraficos_t *)> &comprueba)
    {
        // The component gets exactly the size of the device, so its outer edges are the device's
        // first and last rows and columns: a width of 10 puts the right edge at x = 9.
        comp_setLimites(comp, 0, 0, ancho, alto, FALSO);
        DatosGraficos_t *graf = datgraf_crea_temporal(ancho, alto);
        // Covers the whole device before the look draws, so a pixel that still reads FONDO proves
        // that the look left it alone.
        datgraf_dibujaRectanguloRelleno(graf, FONDO, 0, 0, (ublong)ancho, (ublong)alto);
        // Runs the component's draw handlers on the device. The panel's background colour is not
        // filled in on this path: framed panels have one, yet their inner pixels are expected to
        // stay FONDO.
        headless_inyecta_dibujo(comp, graf);
        comprueba(graf);
        datgraf_destruye(&graf);
    }

    // Uses EXPECT, not ASSERT, so one run reports every wrong pixel. The coordinates are printed
    // in decimal and the expected colour in hex, because std::hex comes after them in the stream.
    static void comprueba_pixels(DatosGraficos_t *graf, const std::vector<Pixel> &pixels)
    {
        for (const Pixel &p : pixels)
            EXPECT_EQ(datgraf_getPixel(graf, p.x, p.y), p.color) << "at " << p.x << ", " << p.y << std::hex
                                                                  << " expected " << p.color;
    }

    // The order is left, right, top, bottom, and the expected lists must follow it.
    static std::vector<unsigned short> margenes(const Panel_t *panel)
    {
        return {panel->margenIzquierdo, panel->margenDerecho, panel->margenSuperior, panel->margenInferior};
    }

    Panel_t *panel_ = nullptr;
};

using M = std::vector<unsigned short>;

// Goes through the frame kinds 1 to 10. Each row is checked for three effects of setting the kind:
// the four margins, the background colour and the pixels drawn.
TEST_F(PnFondoTest, FrameKindsSetTheirWidthAndDrawTheirLines)
{
    // A 10 x 8 panel: x2 = 9, y2 = 7.
    const ubulong b17 = pnpaleta_color_rgbe_tema_borde(17), b4 = pnpaleta_color_rgbe_tema_borde(4),
                  b144 = pnpaleta_color_rgbe_tema_borde(144), b5 = pnpaleta_color_rgbe_tema_borde(5),
                  claro4 = pnpaleta_color_rgbc_tema_lighten(pnpaleta_color_rgbe_tema_fondo_panel(), 0.1),
                  blanco = pnpaleta_color_rgbc_tema_borde(0xF0F0F0), gris = pnpaleta_color_rgbc_tema_borde(0x939393),
                  oscuro = pnpaleta_color_rgbc_tema_lighten(gris, -0.2);
    // ancho is both the thickness of the frame and the margin expected on all four sides, even for
    // kinds 6 to 8, which leave some sides undrawn. The FONDO entries pin down where the frame
    // ends: for width 2, pixel 1, 1 is drawn and 2, 2 is not.
    struct Caso {
        ubulong tipo;
        unsigned short ancho;
        std::vector<Pixel> pixels;
    } casos[] = {
        {1, 1, {{0, 0, b17}, {9, 7, b17}, {5, 0, b17}, {0, 4, b17}, {1, 1, FONDO}, {5, 4, FONDO}}},
        {2, 1, {{0, 0, b4}, {9, 3, b4}, {4, 7, b4}, {8, 6, FONDO}}},
        {3, 2, {{0, 0, b4}, {9, 7, b4}, {1, 1, b144}, {8, 6, b144}, {5, 1, b144}, {2, 2, FONDO}}},
        {4, 2, {{0, 0, b5}, {9, 7, b5}, {1, 1, claro4}, {8, 6, claro4}, {2, 2, FONDO}}},
        // Raised: the top band covers the right one at the top right corner,
        // the left band covers the bottom one at the bottom left corner.
        {5, 1, {{0, 0, blanco}, {5, 0, blanco}, {0, 4, blanco}, {9, 0, blanco}, {0, 7, blanco}, {9, 4, gris},
                {5, 7, gris}, {9, 7, gris}, {1, 1, FONDO}, {8, 6, FONDO}}},
        {6, 1, {{0, 7, gris}, {9, 7, gris}, {0, 0, FONDO}, {9, 0, FONDO}, {0, 6, FONDO}, {9, 6, FONDO}}},
        {7, 1, {{0, 7, gris}, {9, 0, gris}, {9, 7, gris}, {0, 0, FONDO}, {0, 6, FONDO}}},
        {8, 1, {{9, 0, oscuro}, {9, 6, oscuro}, {0, 7, gris}, {9, 7, gris}, {0, 0, FONDO}}},
        {9, 1, {{0, 0, gris}, {5, 0, gris}, {0, 4, gris}, {9, 4, blanco}, {5, 7, blanco}, {9, 7, blanco},
                {1, 1, FONDO}}},
        // Etched: sunken outside, raised one pixel in.
        {10, 2, {{0, 0, gris}, {9, 7, blanco}, {1, 1, blanco}, {5, 1, blanco}, {8, 6, gris}, {8, 3, gris},
                 {2, 2, FONDO}}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.tipo);
        // Each kind needs a fresh panel, because looks add up on the same panel: a second one
        // paints over the first instead of replacing it.
        Panel_t *panel = nuevo_panel();
        Componente_t *comp = panel_getComp(panel);
        pnfondo_set_tipo_marco(panel, caso.tipo);
        // The parentheses matter: M(4, n) is four elements of value n, while M{4, n} would be the
        // two elements 4 and n.
        EXPECT_EQ(margenes(panel), M(4, caso.ancho));
        // A panel without a colour of its own gets the theme's.
        ubulong color = 0;
        EXPECT_EQ(comp_getColorFondo(comp, &color), CIERTO);
        EXPECT_EQ(color, pnpaleta_color_rgbe_tema_fondo_panel());
        pinta(comp, 10, 8, [&](DatosGraficos_t *graf) { comprueba_pixels(graf, caso.pixels); });
        destruye_panel();
    }
}

// The colour is set before the frame, which is the order that matters: the frame fills in the
// theme's colour when it finds none, and here it must find 0x00AA00 and leave it.
TEST_F(PnFondoTest, FrameKeepsAColourOfThePanelsOwn)
{
    Panel_t *panel = nuevo_panel();
    comp_setColorFondo(panel_getComp(panel), 0x00AA00);
    pnfondo_set_tipo_marco(panel, 1);
    ubulong color = 0;
    EXPECT_EQ(comp_getColorFondo(panel_getComp(panel), &color), CIERTO);
    EXPECT_EQ(color, 0x00AA00u);
}

TEST_F(PnFondoTest, NoFrameAndBadFrameKindsChangeNothing)
{
    // Kind 0 is valid and means no frame. 11 is the first value past the last kind, and
    // UB_ULONG_MAX is the far end of the range. Both must raise an internal error.
    struct Caso {
        ubulong tipo;
        bool error;
    } casos[] = {{0, false}, {11, true}, {UB_ULONG_MAX, true}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.tipo);
        Panel_t *panel = nuevo_panel();
        Componente_t *comp = panel_getComp(panel);
        if (caso.error)
            EXPECT_ERROR_INTERNO(pnfondo_set_tipo_marco(panel, caso.tipo), "");
        else
            pnfondo_set_tipo_marco(panel, caso.tipo);
        // Checked after the error too: a refused kind must leave no margins, no draw handler and
        // no background colour behind.
        EXPECT_EQ(margenes(panel), M(4, 0));
        EXPECT_EQ(comp_hayEventosDibujo(comp), FALSO);
        EXPECT_EQ(comp_getColorFondo(comp, nullptr), FALSO);
        destruye_panel();
    }
}

// Each named look is compared with a background from the theme, a margin and a band of the same
// width on all four sides.
TEST_F(PnFondoTest, FlatLooksSetBackgroundMarginsAndBand)
{
    const unsigned short m = pnpaleta_tamano(1);
    // The expected band colour is derived from the background: first its border version in the
    // theme, then darkened by 0.2. ficha is the exception and takes a theme border colour
    // directly.
    auto banda = [](ubulong fondo) {
        return pnpaleta_color_rgbc_tema_lighten(pnpaleta_color_rgbc_tema_borde(fondo), -0.2);
    };
    const ubulong aviso = pnpaleta_color_rgbe_tema_fondo(131), blanco = pnpaleta_color_rgbe_tema_fondo(144),
                  error = pnpaleta_color_rgbe_tema_fondo(130), nota = pnpaleta_color_rgbe_tema_fondo(132),
                  patrocinio = pnpaleta_color_rgbe_tema_fondo(95), ficha = pnpaleta_color_rgbe_tema_fondo(51),
                  progreso = pnpaleta_color_rgbe_tema_fondo(56);
    // A width of 0 in anchoBanda stands for a look without a band. Its colorBanda is then not
    // read.
    struct Caso {
        const char *nombre;
        void (*aplica)(Panel_t *);
        ubulong fondo;
        unsigned short margen; // beside the band
        unsigned short anchoBanda;
        ubulong colorBanda;
    } casos[] = {
        {"aviso", pnfondo_set_apariencia_panel_aviso, aviso, m, 1, banda(aviso)},
        {"blanco", pnfondo_set_apariencia_panel_blanco, blanco, m, 1, banda(blanco)},
        {"error", pnfondo_set_apariencia_panel_error, error, m, 1, banda(error)},
        {"nota", pnfondo_set_apariencia_panel_nota, nota, m, 1, banda(nota)},
        {"tooltip", pnfondo_set_apariencia_panel_tooltip, nota, m, 1, banda(nota)},
        {"patrocinio", pnfondo_set_apariencia_panel_patrocinio, patrocinio, m, 1, banda(patrocinio)},
        {"ficha", pnfondo_set_apariencia_panel_ficha, ficha, pnpaleta_tamano(0), 1,
         pnpaleta_color_rgbe_tema_borde(52)},
        {"info_progreso", pnfondo_set_apariencia_panel_info_progreso, progreso, m, 0, 0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Panel_t *panel = nuevo_panel();
        Componente_t *comp = panel_getComp(panel);
        caso.aplica(panel);
        ubulong color = 0;
        EXPECT_EQ(comp_getColorFondo(comp, &color), CIERTO);
        EXPECT_EQ(color, caso.fondo);
        // The panel's margin is the inner margin plus the band, so that content stays clear of the
        // band: an inner margin of 5 with a band of 1 would give 6.
        EXPECT_EQ(margenes(panel), M(4, (unsigned short)(caso.margen + caso.anchoBanda)));
        // A look without a band must not install a draw handler at all, so there is nothing to
        // paint for it below.
        EXPECT_EQ(comp_hayEventosDibujo(comp), caso.anchoBanda > 0 ? CIERTO : FALSO);
        if (caso.anchoBanda > 0) {
            // At 12 x 9 the last column is 11 and the last row is 8. Pixels 1, 1 and 10, 7 lie
            // just inside the one-pixel band.
            pinta(comp, 12, 9, [&](DatosGraficos_t *graf) {
                comprueba_pixels(graf, {{0, 0, caso.colorBanda},
                                        {11, 8, caso.colorBanda},
                                        {6, 0, caso.colorBanda},
                                        {0, 4, caso.colorBanda},
                                        {1, 1, FONDO},
                                        {10, 7, FONDO}});
            });
        }
        destruye_panel();
    }
}

// Every side has its own colour and width, so the colour in each corner tells which band was drawn
// later.
TEST_F(PnFondoTest, FlatBandsPerSideAreDrawnBottomRightLeftTop)
{
    const ubulong izq = 0x0000FF, der = 0x00FF00, sup = 0xFF0000, inf = 0xFF00FF;
    Panel_t *panel = nuevo_panel();
    Componente_t *comp = panel_getComp(panel);
    // Left 1 px, right 2, top 3, bottom 4; margins 10, 20, 30, 40.
    pnfondo_set_apariencia_panel_plano_ex(panel, UB_ULONG_MAX, 10, 1, izq, 20, 2, der, 30, 3, sup, 40, 4, inf);
    // Without a background colour the panel stays transparent.
    EXPECT_EQ(comp_getColorFondo(comp, nullptr), FALSO);
    // Each margin is its inner margin plus its band: 10 + 1, 20 + 2, 30 + 3 and 40 + 4. The outer
    // parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(margenes(panel), (M{11, 22, 33, 44}));
    // On 20 x 16 the top band covers rows 0 to 2, the bottom band rows 12 to 15, the left band
    // column 0 and the right band columns 18 and 19. So 10, 11 is just above the bottom band, and
    // 1, 12 is bottom colour because the left band ends at column 0.
    pinta(comp, 20, 16, [&](DatosGraficos_t *graf) {
        comprueba_pixels(graf, {
                                   {0, 0, sup},   {19, 0, sup},  {0, 2, sup},   {10, 2, sup},  // top over all
                                   {0, 3, izq},   {0, 15, izq},  {1, 5, FONDO},               // left over bottom
                                   {19, 3, der},  {18, 3, der},  {17, 5, FONDO},              // right 2 px
                                   {19, 15, der}, {18, 12, der}, {10, 15, inf}, {10, 12, inf}, // right over bottom
                                   {10, 11, FONDO}, {1, 12, inf},
                               });
    });
}

// The limit applies to the sum of margin and band: 499 + 1 = 500 is refused and 498 + 1 = 499 is
// accepted.
TEST_F(PnFondoTest, FlatLookRefusesMarginsOfFiveHundred)
{
    Panel_t *panel = nuevo_panel();
    EXPECT_ERROR_INTERNO_CONTIENE(pnfondo_set_apariencia_panel_plano(panel, 499, 1, 0, 0), "PANEL_MARGEN_LIMITE");
    EXPECT_EQ(margenes(panel), M(4, 0));
    EXPECT_EQ(comp_hayEventosDibujo(panel_getComp(panel)), FALSO);
    // Uses the same panel again, which also shows that the refused call did not stop it from
    // taking a valid look.
    pnfondo_set_apariencia_panel_plano(panel, 498, 1, 0xABCDEF, 0);
    EXPECT_EQ(margenes(panel), M(4, 499));
}

// The colours are all derived from the one passed in, except the inner outline, which comes from a
// fixed grey put through the theme.
TEST_F(PnFondoTest, TwoToneBorderSplitsAtTheMiddleRow)
{
    const ubulong color = 0x808080;
    const ubulong claro = pnpaleta_color_rgbc_tema_lighten(color, 0.03),
                  oscuro = pnpaleta_color_rgbc_tema_lighten(color, -0.01),
                  exterior = pnpaleta_color_rgbc_tema_lighten(color, -0.75),
                  interior = pnpaleta_color_rgbc_tema_borde(0xDCDCDC);
    // If both tones came out equal, the checks on either side of the split would pass without
    // proving anything, so the test stops here.
    ASSERT_NE(claro, oscuro);
    Panel_t *panel = nuevo_panel();
    Componente_t *comp = panel_getComp(panel);
    pnfondo_set_borde_dos_tonos_panel(panel, color);
    EXPECT_EQ(comp_getColorFondo(comp, nullptr), FALSO);
    // 12 x 10: y2 = 9, so the split is at row 4.
    pinta(comp, 12, 10, [&](DatosGraficos_t *graf) {
        comprueba_pixels(graf, {
                                   // The fills between the two outlines.
                                   {6, 2, claro}, {6, 3, claro}, {6, 4, oscuro}, {6, 7, oscuro},
                                   {3, 3, claro}, {8, 6, oscuro},
                                   // The outer outline with curved corners.
                                   {6, 0, exterior}, {6, 9, exterior}, {0, 5, exterior}, {11, 5, exterior},
                                   {2, 0, exterior}, {9, 0, exterior}, {0, 2, exterior}, {0, 7, exterior},
                                   {1, 1, exterior}, {10, 1, exterior}, {10, 8, exterior}, {1, 8, exterior},
                                   {0, 0, FONDO}, {1, 0, FONDO}, {0, 1, FONDO}, {11, 9, FONDO}, {10, 9, FONDO},
                                   // The inner outline with three-pixel corners.
                                   {6, 1, interior}, {6, 8, interior}, {1, 5, interior}, {10, 5, interior},
                                   {2, 2, interior}, {9, 2, interior}, {9, 7, interior}, {2, 7, interior},
                               });
    });
}

// The outline has two colours: one for the bottom and right sides, one for the top and left sides.
// The top right and bottom left corner pixels, 28, 1 and 1, 38, belong to the bottom colour.
TEST_F(PnFondoTest, CurvedBorderOutlinesItsGradient)
{
    const ubulong abajo = pnpaleta_color_rgbc_tema_borde(0x5A8FA0), arriba = pnpaleta_color_rgbc_tema_borde(0xD7D7D7);
    Panel_t *panel = nuevo_panel();
    Componente_t *comp = panel_getComp(panel);
    pnfondo_set_borde_redondeado_panel(panel, 0x336699);
    EXPECT_EQ(comp_getColorFondo(comp, nullptr), FALSO);
    // At 30 x 40 the last column is 29 and the last row 39. Unlike the two-tone border, this look
    // leaves no corner pixel at FONDO.
    pinta(comp, 30, 40, [&](DatosGraficos_t *graf) {
        comprueba_pixels(graf, {
                                   {2, 39, abajo}, {27, 39, abajo}, {29, 2, abajo}, {29, 37, abajo},
                                   {28, 38, abajo}, {28, 1, abajo}, {1, 38, abajo},
                                   {2, 0, arriba}, {27, 0, arriba}, {0, 2, arriba}, {0, 37, arriba},
                                   {1, 1, arriba},
                               });
        // Filled everywhere, the corners included.
        for (auto [x, y] : {std::pair<ublong, ublong>{0, 0}, {29, 0}, {0, 39}, {29, 39}, {15, 20}})
            EXPECT_NE(datgraf_getPixel(graf, x, y), FONDO) << x << ", " << y;
        // In the middle rows the gradient leaves the colour itself.
        EXPECT_EQ(datgraf_getPixel(graf, 15, 20), 0x336699u);
    });
}

// The colour is looked up in three steps: the one passed in, then the parent's, then the theme's
// panel colour. UB_ULONG_MAX stands for no colour passed. In the first case the parent has a
// colour too, which proves that the passed one wins.
TEST_F(PnFondoTest, GradientWithFrameTakesTheColourFoundUpTheTree)
{
    struct Caso {
        const char *nombre;
        ubulong color;
        bool padreConColor;
        ubulong esperado;
    } casos[] = {
        {"own colour", 0x0000AA, true, 0x0000AA},
        {"parent's colour", UB_ULONG_MAX, true, 0x204060},
        {"theme's panel colour", UB_ULONG_MAX, false, pnpaleta_color_rgbe_tema_fondo_panel()},
    };
    const ubulong b17 = pnpaleta_color_rgbe_tema_borde(17);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Panel_t *panel = nuevo_panel();
        if (caso.padreConColor)
            comp_setColorFondo(panel_getComp(panel), 0x204060);
        Componente_t *hijo = vsttest::crea_componente(IT_AREADIB, "cilindro");
        // The child is in the panel before the look is set and painted, so the search up the tree
        // can find the parent's colour. It is not destroyed on its own below, because it goes with
        // the panel.
        panel_anade(panel, hijo);
        // No fading bands: the rectangle is the colour itself.
        pnfondo_set_apariencia_cilindro(hijo, caso.color, 0, 0, FALSO, FALSO, 0, 0, 0, FALSO, FALSO, 0, 1);
        // Paints the child, not the panel. The last argument above is the frame kind, so kind 1
        // gives the same one-pixel b17 outline as on a panel, and the fill starts at 1, 1.
        pinta(hijo, 10, 6, [&](DatosGraficos_t *graf) {
            comprueba_pixels(graf, {{0, 0, b17}, {9, 5, b17}, {4, 0, b17}, {1, 1, caso.esperado},
                                    {5, 3, caso.esperado}, {8, 4, caso.esperado}});
        });
        destruye_panel();
    }
    // This component has no parent, so the test has to destroy it itself. Frame kind 11 is refused
    // here as it is for panels, and no draw handler may remain.
    Componente_t *comp = vsttest::crea_componente(IT_AREADIB, "c");
    EXPECT_ERROR_INTERNO(pnfondo_set_apariencia_cilindro(comp, 0, 0, 0, FALSO, FALSO, 0, 0, 0, FALSO, FALSO, 0, 11),
                         "");
    EXPECT_EQ(comp_hayEventosDibujo(comp), FALSO);
    comp_destruye(&comp);
}

TEST_F(PnFondoTest, BackgroundImageFillsThePanelFromTheTopAndGoesWithIt)
{
    // 2 x 1: red, blue (BGRA bytes).
    const unsigned char pixels[8] = {0, 0, 255, 255, 255, 0, 0, 255};
    Imagen_t *imagen = imagen_crea_imagen_de_Bits(32, 2, 1, pixels, sizeof(pixels), nullptr, 0, 96);
    ASSERT_NE(imagen, nullptr);
    Panel_t *panel = nuevo_panel();
    Componente_t *comp = panel_getComp(panel);
    // From here on the panel owns the image, so the test must not release it.
    pnfondo_set_imagen_de_fondo(panel, imagen);
    EXPECT_EQ(comp_getColorFondo(comp, nullptr), FALSO);
    // A 4 x 4 panel: the picture is scaled to 4 x 2 and kept at the top.
    pinta(comp, 4, 4, [&](DatosGraficos_t *graf) {
        comprueba_pixels(graf, {{0, 0, 0x0000FF}, {1, 1, 0x0000FF}, {2, 0, 0xFF0000}, {3, 1, 0xFF0000}});
    });
    // The panel owns the image: destroying it releases the image (the
    // fixture's memory balance checks it).
    destruye_panel();
}

TEST_F(PnFondoTest, TwoLooksPaintInTheOrderTheyWereInstalled)
{
    Panel_t *panel = nuevo_panel();
    Componente_t *comp = panel_getComp(panel);
    // The order of these two calls is what the test checks. With the border alone, 0, 0 would stay
    // FONDO and 4, 0 would have the outer outline's colour; the frame drawn after it turns both
    // into b17.
    pnfondo_set_borde_dos_tonos_panel(panel, 0x808080);
    pnfondo_set_tipo_marco(panel, 1);
    const ubulong b17 = pnpaleta_color_rgbe_tema_borde(17);
    pinta(comp, 10, 10, [&](DatosGraficos_t *graf) {
        // The frame, installed last, covers the border's curved corners.
        comprueba_pixels(graf, {{0, 0, b17}, {9, 9, b17}, {4, 0, b17}});
    });
}

} // namespace
