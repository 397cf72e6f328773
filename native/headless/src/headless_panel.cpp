// The panel's own table in the headless layer, and the panel's frame: a
// panel's borders are its four inner margins plus one pixel on each side for
// its line border. Only a component made by the panel constructors is read as
// a panel (panel_esPanel): another record of kind IT_PANEL has no frame.
//
// The scroll state of a panel's window is what reponScroll last put back
// (0, 0 for a new window); it is forgotten with the window.
#include "headless_int.h"

#include <vestrol/panel.h>
#include <vestrol/vestrol.h>

namespace {

struct Scroll {
    ubulong primero = 0, segundo = 0;
};

std::unordered_map<const Componente_t *, Scroll> &i_scrolls(void)
{
    static std::unordered_map<const Componente_t *, Scroll> scrolls;
    return scrolls;
}

Scroll i_scroll(const Componente_t *comp)
{
    auto it = i_scrolls().find(comp);
    if (it == i_scrolls().end())
        return Scroll{};
    if (headless_estado().ventanas.count(comp) == 0) {
        i_scrolls().erase(it);
        return Scroll{};
    }
    return it->second;
}

void i_guardaScroll(Panel_t *panel, int64_t *primero, int64_t *segundo)
{
    headless_assert(panel != NULL);
    headless_diario_anota("guardaScroll", panel->comp, "");
    Scroll scroll = i_scroll(panel->comp);
    if (primero != NULL)
        *primero = scroll.primero;
    if (segundo != NULL)
        *segundo = scroll.segundo;
}

void i_reponScroll(Panel_t *panel, ubulong primero, ubulong segundo)
{
    headless_assert(panel != NULL);
    headless_diario_anota("reponScroll", panel->comp, headless_args({headless_arg_num(primero), headless_arg_num(segundo)}));
    if (headless_estado().ventanas.count(panel->comp) != 0)
        i_scrolls()[panel->comp] = Scroll{primero, segundo};
}

void i_getDimensionVentana(Panel_t *panel, ubulong *ancho, ubulong *alto)
{
    headless_assert(panel != NULL);
    headless_diario_anota("getDimensionVentana", panel->comp, "");
    comp_getDimension(panel->comp, ancho, alto);
}

void i_setPosicionVentana(Panel_t *panel, ublong x, ublong y)
{
    headless_assert(panel != NULL);
    headless_diario_anota("setPosicionVentana", panel->comp, headless_args({headless_arg_num(x), headless_arg_num(y)}));
}

} // namespace

void *headless_crea_tabla_panel(void)
{
    return panel_creaImpl(i_guardaScroll, i_reponScroll, i_getDimensionVentana, i_setPosicionVentana);
}

UBBOOL headless_bordes_panel(const Componente_t *comp, ubulong *izquierdo, ubulong *superior, ubulong *derecho,
                             ubulong *inferior)
{
    if (comp->tipo != IT_PANEL || panel_esPanel(comp) == FALSO)
        return FALSO;
    const Panel_t *panel = panel_getPanel(comp);
    ubulong linea = panel->bordeLinea != FALSO ? HEADLESS_BORDE_LINEA_PANEL : 0;
    *izquierdo = panel->margenIzquierdo + linea;
    *superior = panel->margenSuperior + linea;
    *derecho = panel->margenDerecho + linea;
    *inferior = panel->margenInferior + linea;
    return CIERTO;
}
