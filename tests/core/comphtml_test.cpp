// Geometry and ids that an HTML rendering of a component tree asks for.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/comphtml.h>
#include <vestrol/compimpl.h>
#include <vestrol/panel.h>
#include <vestrol/radiogrp.h>

#include <companions/ubixstr.h>

#include <string>

namespace {

using CompHtmlTest = VstTestToolkit;

// Borders a tab control reports: left, top, right, bottom.
ubulong g_bordes[4] = {0, 0, 0, 0};

// Reads g_bordes at each call, so a test may change the borders after the table is installed. The
// component is ignored: every Solapas alive reports the same four values.
void bordes_solapas(Componente_t *, ubulong *izquierdo, ubulong *superior, ubulong *derecho, ubulong *inferior)
{
    *izquierdo = g_bordes[0];
    *superior = g_bordes[1];
    *derecho = g_bordes[2];
    *inferior = g_bordes[3];
}

// A tab control whose native table reports g_bordes; the headless table is
// put back before it goes.
class Solapas {
public:
    Solapas()
    {
        comp_ = vsttest::crea_componente(IT_TAB, "solapas");
        comp_nousar_creaHijos(comp_);
        // The table is positional and only its eighteenth slot is filled. If compimpl_crea gains
        // or loses a slot before that one, the callback must move with it. While this table is
        // installed, the component has no other native operation.
        tabla_ = compimpl_crea(NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                               NULL, NULL, NULL, bordes_solapas, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                               NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                               NULL, NULL, NULL, NULL);
        // Must be saved before the next line overwrites it, because the destructor needs it.
        original_ = comp_->impl;
        comp_->impl = tabla_;
    }
    // The order matters. The component gets its full table back before comp_destruye, since tabla_
    // has almost nothing but null slots, and tabla_ is destroyed last, when no component points to
    // it.
    ~Solapas()
    {
        comp_->impl = original_;
        comp_destruye(&comp_);
        compimpl_destruye(&tabla_);
    }
    // Lends the pointer; the object keeps ownership, so it is not valid after the destructor has
    // run.
    Componente_t *comp() const { return comp_; }

private:
    Componente_t *comp_ = nullptr;
    compimpl_t *tabla_ = nullptr;
    // Held only to be put back, and so not destroyed here.
    compimpl_t *original_ = nullptr;
};

// A panel with a line border (one pixel each side) and the given top margin.
Panel_t *panel_con_borde(const char *id, ubulong margenSuperior)
{
    Panel_t *panel = panel_crea(id);
    panel_setBordeLinea(panel);
    // The margin adds to the line: a margin of 6 gives a top border of 7.
    panel_setMargenVertical(panel, margenSuperior, 0);
    return panel;
}

// Destroys the panel through its component. The pointer arrives by value, so the caller's copy is
// not cleared and must not be used afterwards.
void destruye_panel(Panel_t *panel)
{
    Componente_t *comp = panel_getComp(panel);
    comp_destruye(&comp);
}

TEST_F(CompHtmlTest, OnlyPanelsWithABorderAreBorderedPanels)
{
    Panel_t *conBorde = panel_con_borde("a", 0);
    Panel_t *sinBorde = panel_crea("b");
    // Has the panel type but was not made by panel_crea and has no border set, so the type alone
    // must not be enough for a yes.
    Componente_t *ajeno = vsttest::crea_componente(IT_PANEL, "c");
    Componente_t *texto = vsttest::crea_componente(IT_STTEXT, "d");
    EXPECT_EQ(comphtml_es_panel_con_borde(panel_getComp(conBorde)), CIERTO);
    EXPECT_EQ(comphtml_es_panel_con_borde(panel_getComp(sinBorde)), FALSO);
    EXPECT_EQ(comphtml_es_panel_con_borde(ajeno), FALSO);
    EXPECT_EQ(comphtml_es_panel_con_borde(texto), FALSO);
    EXPECT_ERROR_INTERNO(comphtml_es_panel_con_borde(nullptr), "(componente) != NULL");
    destruye_panel(conBorde);
    destruye_panel(sinBorde);
    comp_destruye(&ajeno);
    comp_destruye(&texto);
}

TEST_F(CompHtmlTest, TitleOfABorderedPanelSitsHalfTheTopBorderUp)
{
    struct Caso {
        ubulong margenSuperior; // the top border is this plus the line
        ublong y;
    };
    // y is minus half the top border, rounded towards zero. Margin 0 gives a border of 1 and y 0;
    // margin 6 gives 7 and -3; margin 7 gives 8 and -4. x is 10 in every row.
    const Caso casos[] = {{0, 0}, {1, -1}, {6, -3}, {7, -4}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.margenSuperior);
        Panel_t *panel = panel_con_borde("marco", c.margenSuperior);
        ublong x = 0, y = 0;
        comphtml_dame_posicion_titulo_panel(panel_getComp(panel), &x, &y);
        EXPECT_EQ(x, 10);
        EXPECT_EQ(y, c.y);
        destruye_panel(panel);
    }
}

TEST_F(CompHtmlTest, ContentLayerOfATabControlNeverWraps)
{
    struct Caso {
        const char *nombre;
        ubulong superior, inferior, ancho, alto, margen;
        ublong x, y;
        ubulong anchoCapa, altoCapa;
    };
    // y is the top border less the bottom one, the width loses the margin twice, and the height
    // loses the top border and one margin. In the first row that is 22 - 3 = 19, 200 - 8 = 192 and
    // 150 - 22 - 4 = 124. Sizes stop at 0 instead of wrapping, and y stops at UB_LONG_MAX. The
    // side borders of 1 change nothing.
    const Caso casos[] = {
        {"ordinary", 22, 3, 200, 150, 4, 0, 19, 192, 124},
        {"bottom border larger", 2, 5, 200, 150, 0, 0, -3, 200, 148},
        {"margins wider than the control", 22, 3, 6, 10, 4, 0, 19, 0, 0},
        {"borders of the whole range", 0xFFFFFFFFu, 0, 10, 10, 0xFFFFFFFFu, 0, UB_LONG_MAX, 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Solapas solapas;
        g_bordes[0] = 1;
        g_bordes[1] = c.superior;
        g_bordes[2] = 1;
        g_bordes[3] = c.inferior;
        comp_setLimites(solapas.comp(), 0, 0, c.ancho, c.alto, FALSO);
        // None of the expected results is 5, so an output left unwritten shows up.
        ublong x = 5, y = 5;
        ubulong ancho = 5, alto = 5;
        comphtml_dame_datos_capa_contenidos_solapas(solapas.comp(), c.margen, &x, &y, &ancho, &alto);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(ancho, c.anchoCapa);
        EXPECT_EQ(alto, c.altoCapa);
    }
}

enum class Padre { PanelConBorde, Panel, Solapas };
enum class Hijo { Texto, Campo, PanelConBorde };

TEST_F(CompHtmlTest, LayerOfAComponentInsideItsParentsLayer)
{
    struct Caso {
        const char *nombre;
        Padre padre;
        Hijo hijo;
        ubulong grosor;
        ublong x, y;
        ubulong ancho, alto;
        ublong xCapa, yCapa;
        ubulong anchoCapa, altoCapa;
    };
    // A bordered parent moves y by grosor - 10: 30 becomes 21 with a thickness of 1. A tab control
    // takes off its left and top borders: 10, 40 becomes 6, 18. A text field goes 3 further up,
    // except in a bordered panel.
    const Caso casos[] = {
        {"label in a bordered panel", Padre::PanelConBorde, Hijo::Texto, 1, 5, 30, 100, 20, 5, 21, 100, 20},
        {"text field in a bordered panel", Padre::PanelConBorde, Hijo::Campo, 1, 5, 30, 100, 20, 5, 21, 100, 20},
        {"bordered panel in a bordered panel", Padre::PanelConBorde, Hijo::PanelConBorde, 1, 5, 30, 100, 50, 5,
         30, 98, 39},
        {"label in a plain panel", Padre::Panel, Hijo::Texto, 1, 5, 30, 100, 20, 5, 30, 100, 20},
        {"text field in a plain panel", Padre::Panel, Hijo::Campo, 1, 5, 30, 100, 20, 5, 27, 100, 20},
        {"bordered panel in a plain panel", Padre::Panel, Hijo::PanelConBorde, 2, 0, 0, 100, 12, 0, 8, 96, 0},
        {"label in a tab control", Padre::Solapas, Hijo::Texto, 1, 10, 40, 80, 20, 6, 18, 80, 20},
        {"text field in a tab control", Padre::Solapas, Hijo::Campo, 1, 10, 40, 80, 20, 6, 15, 80, 20},
        {"border thicker than the title offset", Padre::PanelConBorde, Hijo::Texto, 12, 0, 0, 10, 10, 0, 2, 10,
         10},
        {"thick border larger than the panel", Padre::Panel, Hijo::PanelConBorde, 3, 0, 0, 4, 10, 0, 7, 0, 0},
        {"position at the bottom of the range", Padre::PanelConBorde, Hijo::Texto, 0, 0, -UB_LONG_MAX, 1, 1, 0,
         -UB_LONG_MAX - 1, 1, 1},
    };
    for (const Caso &c : casos) {
        // A bordered child moves down by 10 - grosor, loses twice grosor in width and 10 + grosor
        // in height, stopping at 0. With thickness 2, a 100 x 12 panel at y 0 gives y 8 and 96 x
        // 0. Inside a bordered parent the two vertical shifts cancel out, so y stays 30.
        SCOPED_TRACE(c.nombre);
        g_bordes[0] = 4;
        g_bordes[1] = 22;
        g_bordes[2] = 4;
        g_bordes[3] = 4;
        // Exactly one of panelPadre and solapas is set by the switch. Both the choice of padre and
        // the cleanup at the end of the loop rely on it, so a new kind of parent must keep to it.
        Panel_t *panelPadre = nullptr;
        Solapas *solapas = nullptr;
        Componente_t *padre = nullptr;
        switch (c.padre) {
        case Padre::PanelConBorde: panelPadre = panel_con_borde("padre", 0); break;
        case Padre::Panel: panelPadre = panel_crea("padre"); break;
        case Padre::Solapas: solapas = new Solapas(); break;
        }
        padre = panelPadre != nullptr ? panel_getComp(panelPadre) : solapas->comp();

        Componente_t *hijo = nullptr;
        switch (c.hijo) {
        case Hijo::Texto: hijo = vsttest::crea_componente(IT_STTEXT, "etiqueta"); break;
        case Hijo::Campo: hijo = vsttest::crea_componente(IT_EDITTEXT, "campo"); break;
        case Hijo::PanelConBorde: hijo = panel_getComp(panel_con_borde("hijo", 0)); break;
        }
        // From here the child belongs to the parent's tree. It is not destroyed separately, and
        // for a bordered panel only its component pointer was kept.
        comp_anadeHijo(padre, hijo);
        comp_setLimites(hijo, c.x, c.y, c.ancho, c.alto, FALSO);

        ublong x = 5, y = 5;
        ubulong ancho = 5, alto = 5;
        comphtml_dame_posicion_y_dimensiones_capa_componente(hijo, c.grosor, &x, &y, &ancho, &alto);
        EXPECT_EQ(x, c.xCapa);
        EXPECT_EQ(y, c.yCapa);
        EXPECT_EQ(ancho, c.anchoCapa);
        EXPECT_EQ(alto, c.altoCapa);

        if (solapas != nullptr)
            delete solapas;
        else
            destruye_panel(panelPadre);
    }
}

TEST_F(CompHtmlTest, LayersUseTheSetSizeAndTheSizeQueryTheCurrentOne)
{
    Panel_t *padre = panel_crea("padre");
    Componente_t *hijo = vsttest::crea_componente(IT_STTEXT, "etiqueta");
    comp_anadeHijo(panel_getComp(padre), hijo);
    comp_tieneTamano(hijo, FALSO); // takes no room: its current size stays 0 x 0
    comp_setLimites(hijo, 3, 4, 120, 30, FALSO);
    ublong x, y;
    ubulong ancho, alto;
    comphtml_dame_posicion_y_dimensiones_capa_componente(hijo, 1, &x, &y, &ancho, &alto);
    EXPECT_EQ(ancho, 120u);
    EXPECT_EQ(alto, 30u);
    comphtml_dame_tamanyo_componente(hijo, &ancho, &alto);
    EXPECT_EQ(ancho, 0u);
    EXPECT_EQ(alto, 0u);
    comp_tieneTamano(hijo, CIERTO);
    // The height changes from 30 to 31 so that the size read next can only come from this call,
    // made once the component takes room again.
    comp_setLimites(hijo, 3, 4, 120, 31, FALSO);
    comphtml_dame_tamanyo_componente(hijo, &ancho, &alto);
    EXPECT_EQ(ancho, 120u);
    EXPECT_EQ(alto, 31u);
    destruye_panel(padre);
}

TEST_F(CompHtmlTest, ABorderedPanelLowerThanTheTitleOffsetIsAnInternalError)
{
    Panel_t *padre = panel_crea("padre");
    Panel_t *hijo = panel_con_borde("hijo", 0);
    comp_anadeHijo(panel_getComp(padre), panel_getComp(hijo));
    // A height of 8 is below the title offset of 10. A height of exactly 10 is accepted, as the
    // thick border row of the previous table shows.
    comp_setLimites(panel_getComp(hijo), 0, 0, 100, 8, FALSO);
    ublong x, y;
    ubulong ancho, alto;
    EXPECT_ERROR_INTERNO(
        comphtml_dame_posicion_y_dimensiones_capa_componente(panel_getComp(hijo), 1, &x, &y, &ancho, &alto),
        "*alto >= i_DESPLAZAMIENTO_TITULO");
    // Never added to a parent, which is what the next check needs. For the same reason it is
    // destroyed on its own, while hijo goes with padre.
    Componente_t *raiz = vsttest::crea_componente(IT_STTEXT, "raiz");
    EXPECT_ERROR_INTERNO(comphtml_dame_posicion_y_dimensiones_capa_componente(raiz, 1, &x, &y, &ancho, &alto),
                         "(padre) != NULL");
    comp_destruye(&raiz);
    destruye_panel(padre);
}

// Takes ownership: copies the text and destroys the original, so the caller's pointer is dead
// afterwards. A null becomes "(null)", which keeps a missing string distinct from an empty one.
std::string toma(char *texto)
{
    std::string s = texto != nullptr ? texto : "(null)";
    ubixstr_destruye(&texto);
    return s;
}

TEST_F(CompHtmlTest, IdsLoseTheirKindPrefixAndAreCutAtTheFirstHash)
{
    struct Caso {
        const char *id;
        const char *sinPrefijo;
        const char *resto;
    };
    // Without a hash both outputs are the whole id. A hash at either end gives an empty string on
    // that side, and later hashes stay in the rest: "a#b#c" gives "a" and "b#c".
    const Caso casos[] = {
        {"datos#2", "datos", "2"}, {"datos", "datos", "datos"}, {"a#b#c", "a", "b#c"},
        {"#x", "", "x"},           {"datos#", "datos", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.id);
        Panel_t *panel = panel_crea(c.id);
        char *resto = nullptr;
        // The call has to finish before resto is read, so the two checks stay in separate
        // statements.
        EXPECT_EQ(toma(comphtml_dame_id_sin_prefijo(panel_getComp(panel), &resto)), c.sinPrefijo);
        EXPECT_EQ(toma(resto), c.resto);
        // The rest is optional: with a null output only the first part is returned.
        EXPECT_EQ(toma(comphtml_dame_id_sin_prefijo(panel_getComp(panel), nullptr)), c.sinPrefijo);
        destruye_panel(panel);
    }
}

// A radio answers its group's id and the id of the group's selected radio,
// without their prefixes; another kind is refused.
TEST_F(CompHtmlTest, RadioQueriesAnswerTheGroupAndItsSelection)
{
    Panel_t *panel = panel_crea("raiz");
    ubulong seleccion = 1;
    RadioGrupo_t *grupo = nousar_radiogrp_crea("colores#grupo", &seleccion);
    Componente_t *radios[2] = {nullptr, nullptr};
    radiogrp_anadeRadioEx_u(grupo, panel, "rojo#0", L"Rojo", &radios[0]);
    radiogrp_anadeRadioEx_u(grupo, panel, "verde#1", L"Verde", &radios[1]);
    struct Caso {
        const char *nombre;
        ubulong seleccion;
        Componente_t *consultado;
        const char *grupo;
        const char *seleccionado;
    };
    // The selection is an index in the order the radios were added, so 1 is "verde#1" and 0 is
    // "rojo#0". The last two rows ask a radio that is not selected, which shows that the answer
    // comes from the group and not from the radio asked.
    const Caso casos[] = {
        {"asked of the selected radio", 1, radios[1], "colores", "verde"},
        {"asked of the other radio", 1, radios[0], "colores", "verde"},
        {"after the selection moved", 0, radios[1], "colores", "rojo"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Set before both queries in every row, so no row depends on the selection left by the
        // previous one.
        radiogrp_setEstado(grupo, c.seleccion);
        EXPECT_EQ(toma(comphtml_dame_id_radio_grupo(c.consultado)), c.grupo);
        EXPECT_EQ(toma(comphtml_dame_id_radio_seleccionado(c.consultado)), c.seleccionado);
    }
    EXPECT_ERROR_INTERNO(comphtml_dame_id_radio_grupo(panel_getComp(panel)), "comp->tipo == IT_RADIO");
    destruye_panel(panel);
}

TEST_F(CompHtmlTest, PanelsAreInitialisedForRendering)
{
    Panel_t *panel = panel_crea("raiz");
    Componente_t *hijo = vsttest::crea_componente(IT_STTEXT, "etiqueta");
    comp_anadeHijo(panel_getComp(panel), hijo);
    // Checked beforehand so that the later CIERTO can only come from the call below, which has to
    // reach the children as well as the panel.
    EXPECT_EQ(hijo->inicializado, FALSO);
    // Returns the panel's own component, not a new one, so destroying the panel is the only
    // cleanup.
    EXPECT_EQ(comphtml_inicializa_componente_de_panel(panel), panel_getComp(panel));
    EXPECT_EQ(panel_getComp(panel)->inicializado, CIERTO);
    EXPECT_EQ(hijo->inicializado, CIERTO);
    destruye_panel(panel);
}

} // namespace
