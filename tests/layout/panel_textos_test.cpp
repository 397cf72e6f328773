// Panels: title, bold title, framed title, tooltip and icon.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/imagen.h>
#include <vestrol/panel.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>

#include <functional>
#include <string>

namespace {

// Adds nothing to the toolkit fixture; it only gives these tests their own suite name.
class PanelTextosTest : public VstTestToolkit {};

// Each title setter: the caption, the bold flag, the line border with the
// native border off and the four margins.
TEST_F(PanelTextosTest, TitleSettersSetCaptionBoldFlagBorderAndMargins)
{
    struct Caso {
        const char *nombre;
        std::function<void(Panel_t *)> aplica;
        ubulong negrita;
        bool marco;
    };
    // The last two columns are the expected bold flag and whether the setter draws a frame. Narrow
    // and wide setters must end in the same wide caption.
    const Caso casos[] = {
        {"title", [](Panel_t *p) { panel_setTexto(p, "Datos"); }, 0, false},
        {"wide title", [](Panel_t *p) { panel_setTexto_u(p, L"Datos"); }, 0, false},
        {"bold title", [](Panel_t *p) { panel_setTextoNegrita(p, "Datos"); }, 1, false},
        {"wide bold title", [](Panel_t *p) { panel_setTextoNegrita_u(p, L"Datos"); }, 1, false},
        {"framed title", [](Panel_t *p) { panel_setTituloMarco(p, "Datos", 6); }, 0, true},
        {"wide framed title", [](Panel_t *p) { panel_setTituloMarco_u(p, L"Datos", 6); }, 0, true},
        {"framed bold title", [](Panel_t *p) { panel_setTituloNegritaMarco(p, "Datos", 6); }, 1, true},
        {"wide framed bold title", [](Panel_t *p) { panel_setTituloNegritaMarco_u(p, L"Datos", 6); }, 1, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Panel_t *panel = panel_crea("p");
        Componente_t *comp = panel_getComp(panel);
        // Turned on before the setter runs, so that the 1 expected without a frame and the 0
        // expected with one tell the two kinds of setter apart.
        comp_setBorde(comp, CIERTO);
        c.aplica(panel);
        EXPECT_EQ(std::wstring(comp->texto), L"Datos");
        EXPECT_EQ(comp->textoNegrita, c.negrita);
        EXPECT_EQ(panel_getBorde(panel), c.marco ? CIERTO : FALSO);
        EXPECT_EQ(comp->tipoBorde, c.marco ? 0u : 1u) << "a frame turns the native border off";
        // The framed setters are given 6 pixels, which must reach the four margins; the others
        // leave them at 0.
        const unsigned short margen = c.marco ? 6 : 0;
        EXPECT_EQ(panel->margenIzquierdo, margen);
        EXPECT_EQ(panel->margenDerecho, margen);
        EXPECT_EQ(panel->margenSuperior, margen);
        EXPECT_EQ(panel->margenInferior, margen);
        // The panel is released through its component, so neither pointer may be used after this.
        comp_destruye(&comp);
    }
}

TEST_F(PanelTextosTest, AFramedTitleKeepsTheMarginLimit)
{
    Panel_t *panel = panel_crea("p");
    // The limit is strict: 500 is the first value refused, and 499 would still meet the condition.
    EXPECT_ERROR_INTERNO(panel_setTituloMarco_u(panel, L"Datos", 500), "marcoPixels < 500");
    Componente_t *comp = panel_getComp(panel);
    comp_destruye(&comp);
}

TEST_F(PanelTextosTest, TooltipAndIconGoToTheComponent)
{
    Panel_t *panel = panel_crea("p");
    Componente_t *comp = panel_getComp(panel);
    panel_setTooltip(panel, "Consejo");
    EXPECT_EQ(std::wstring(comp->tooltip), L"Consejo");
    panel_setTooltip_u(panel, L"Otro");
    EXPECT_EQ(std::wstring(comp->tooltip), L"Otro");
    // A null text removes the tooltip: the field becomes null, not an empty string.
    panel_setTooltip_u(panel, nullptr);
    EXPECT_EQ(comp->tooltip, nullptr);

    // One pixel of 32 bits, hence the 4 passed as the byte count below.
    const unsigned char pixels[4] = {1, 2, 3, 255};
    Imagen_t *icono = imagen_crea_imagen_de_Bits(32, 1, 1, pixels, 4, nullptr, 0, 96);
    panel_setIcono(panel, icono);
    // Compares pointers: the component must hand back this very image and not a copy.
    EXPECT_EQ(comp_getIcono(comp), icono);
    panel_setIcono(panel, nullptr);
    EXPECT_EQ(comp_getIcono(comp), nullptr);
    comp_destruye(&comp);
}

} // namespace
