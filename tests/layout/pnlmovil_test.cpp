// Movable bars: the pointer position clamped to the drag limits, the set-up
// of each style (look, cursor, drag), the grip painter's pixels and the
// bars that panels make.
#include "disp_prueba.h"

#include <vestrol/datgraf.h>
#include <vestrol/dispbord.h>
#include <vestrol/dispporc.h>
#include <vestrol/evtraton.h>
#include <vestrol/inputevt.h>
#include <vestrol/panel.h>
#include <vestrol/pnlmovil.h>
#include <vestrol/pnpaleta.h>
#include <headless/headless_inyecta.h>

#include <companions/ubixstr.h>

#include <algorithm>
#include <climits>
#include <string>

namespace {

using vsttest::Rect;

// The fixture owns one component tree through comp_. Tests that build a parent or a panel store
// its root there and leave the release to TearDown; tests that work on loose bars destroy each bar
// themselves and leave comp_ null.
class PnlMovilTest : public VstTestToolkit {
protected:
    void TearDown() override
    {
        // The tree must go before the base class takes the toolkit down. The grip and relief tests
        // never set comp_, so this call also runs on a null component.
        comp_destruye(&comp_);
        VstTestToolkit::TearDown();
    }

    Componente_t *comp_ = nullptr;
};

TEST_F(PnlMovilTest, PointerIsTakenInTheParentAndClampedToTheLimits)
{
    comp_ = vsttest::crea_contenedor("padre", dispporc_creaCajaHorizontal());
    Componente_t *barra = vsttest::crea_hoja("barra", 4, 4);
    comp_anadeHijo(comp_, barra);
    // The bar's origin in the parent is 30 on x and 40 on y. The two differ so that adding the
    // wrong one, or none, gives a wrong position on at least one axis.
    comp_setLimites(barra, 30, 40, 4, 100, FALSO);
    pnlmovil_t *pnlmovil = pnlmovil_crea(FALSO, UB_ULONG_MAX, barra, CIERTO, PNLMOVIL_ESTILO_LISO, UB_ULONG_MAX);
    pnlmovil->limiteInferior = 10;
    pnlmovil->limiteSuperior = 200;
    // The limits are 10 and 200, both included: 250 comes back as 200, -5 as 10, and 10 and 200
    // stay as they are. The extreme cases stop 100 short of the ends of int, so that taking away
    // 30 or 40 to build the event cannot overflow.
    struct Caso {
        ublong enPadre;
        ublong esperado;
    } casos[] = {{250, 200}, {-5, 10}, {100, 100}, {10, 10}, {200, 200}, {INT_MIN + 100, 10}, {INT_MAX - 100, 200}};
    InputEvt_t *modificadores = inputevt_crea(FALSO, FALSO, FALSO);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.enPadre);
        // The same parent position on both axes.
        EventoRaton_t *evt = evtraton_crea(barra, 5, 1, caso.enPadre - 30, caso.enPadre - 40, 0, modificadores, FALSO);
        ublong x = 0, y = 0;
        // The event carries coordinates relative to the bar. For 250 it holds 220 and 210; adding
        // the bar's origin gives 250 on both axes, which the upper limit then cuts to 200.
        pnlmovil_calculaPosicion(evt, pnlmovil, barra, &x, &y);
        EXPECT_EQ(x, caso.esperado);
        EXPECT_EQ(y, caso.esperado);
        // The x result is optional. A caller that needs one axis can pass null and still gets the
        // clamped y.
        pnlmovil_calculaPosicion(evt, pnlmovil, barra, nullptr, &y);
        EXPECT_EQ(y, caso.esperado);
        evtraton_destruye(&evt);
    }
    // One set of modifiers serves the events of all the cases, so it is released once, after the
    // last event is gone.
    inputevt_destruye(&modificadores);
}

TEST_F(PnlMovilTest, EachStyleSetsUpItsLookCursorAndDrag)
{
    // What is expected depends on two inputs. A caller's own bar never gets a painter, whatever
    // its style, while the grip and relief styles paint a bar that is not the caller's. The fixed
    // style is the one that gets neither cursor nor mouse events, because it cannot be dragged.
    struct Caso {
        ubulong estilo;
        UBBOOL propia, orientacion;
        bool pintor, cursor;
    } casos[] = {
        {PNLMOVIL_ESTILO_AGARRE, FALSO, CIERTO, true, true},  {PNLMOVIL_ESTILO_AGARRE, FALSO, FALSO, true, true},
        {PNLMOVIL_ESTILO_FIJO, FALSO, CIERTO, false, false},  {PNLMOVIL_ESTILO_RELIEVE, FALSO, FALSO, true, true},
        {PNLMOVIL_ESTILO_LISO, FALSO, CIERTO, false, true},   {PNLMOVIL_ESTILO_AGARRE, CIERTO, FALSO, false, true},
        {PNLMOVIL_ESTILO_RELIEVE, CIERTO, CIERTO, false, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.estilo << " own " << caso.propia << " vertical " << caso.orientacion);
        Componente_t *barra = vsttest::crea_hoja("barra", 4, 4);
        pnlmovil_t *pnlmovil = pnlmovil_crea(caso.orientacion, 7, barra, caso.propia, caso.estilo, 0x123456);
        EXPECT_EQ(pnlmovil->indiceBarra, 7u);
        EXPECT_EQ(pnlmovil->arrastrando, FALSO);
        EXPECT_EQ(pnlmovil->graf, nullptr);
        ubulong idCursor = caso.orientacion == CIERTO ? PNLMOVIL_CURSOR_VERTICAL : PNLMOVIL_CURSOR_HORIZONTAL;
        EXPECT_EQ(pnlmovil->idCursor, idCursor);
        // The record keeps the cursor of its orientation even for a fixed bar; what changes is
        // whether the component receives it. A fixed bar keeps cursor 0.
        EXPECT_EQ(barra->cursor, caso.cursor ? idCursor : 0u);
        EXPECT_EQ(comp_hayEventosDibujo(barra), caso.pintor ? CIERTO : FALSO);
        EXPECT_EQ(comp_recibeEventosDeRaton(barra), caso.cursor ? CIERTO : FALSO);
        // The colour is set whether or not the bar is the caller's own.
        EXPECT_EQ(barra->colorFondo, 0x123456);
        comp_destruye(&barra);
    }
    Componente_t *barra = vsttest::crea_hoja("barra", 4, 4);
    // Style 4 is not a known style and raises an internal error. The bar still belongs to the test
    // afterwards, which is why it is destroyed on the next line.
    EXPECT_ERROR_INTERNO(pnlmovil_crea(FALSO, 7, barra, FALSO, 4, UB_ULONG_MAX), "");
    comp_destruye(&barra);
}

TEST_F(PnlMovilTest, GripIsFourSquaresInTheMiddle)
{
    // Four squares of 2 pixels, one every 4 pixels, span 14 pixels. Along a length of 100 they
    // start at (100 - 14) / 2 = 43 and end at 56; across a thickness of 5 they start at (5 - 2) /
    // 2 = 1.
    struct Caso {
        UBBOOL orientacion;
        ubulong ancho, alto;
        std::vector<std::pair<ublong, ublong>> esquinas; // top-left pixel of each square
    } casos[] = {
        {CIERTO, 100, 5, {{43, 1}, {47, 1}, {51, 1}, {55, 1}}},
        {FALSO, 5, 100, {{1, 43}, {1, 47}, {1, 51}, {1, 55}}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.orientacion);
        Componente_t *barra = vsttest::crea_hoja("barra", 1, 1);
        pnlmovil_crea(caso.orientacion, 5, barra, FALSO, PNLMOVIL_ESTILO_AGARRE, UB_ULONG_MAX);
        DatosGraficos_t *graf = datgraf_crea_temporal(caso.ancho, caso.alto);
        // The painter is run straight on a graphic of the case's size. The bar itself is created
        // as 1 by 1, so the squares have to be placed from the graphic's size.
        ASSERT_EQ(headless_inyecta_dibujo(barra, graf), CIERTO);
        const ubulong fondo = pnpaleta_color_rgbe_tema_fondo_panel();
        const ubulong tinta = pnpaleta_color_rgbc_tema_lighten(fondo, -0.5);
        // If the theme gave the same colour for both, the pixel checks below could not tell a
        // drawn grip from an empty bar.
        ASSERT_NE(fondo, tinta);
        ubulong tintados = 0;
        for (ublong y = 0; y < (ublong)caso.alto; y++) {
            for (ublong x = 0; x < (ublong)caso.ancho; x++) {
                ubulong pixel = datgraf_getPixel(graf, x, y);
                bool enCuadro = false;
                for (auto [xc, yc] : caso.esquinas)
                    enCuadro = enCuadro || (x >= xc && x <= xc + 1 && y >= yc && y <= yc + 1);
                if (enCuadro) {
                    EXPECT_EQ(pixel, tinta) << x << ", " << y;
                    tintados++;
                } else if (pixel != fondo) {
                    ADD_FAILURE() << "pixel " << x << ", " << y << " is " << std::hex << pixel;
                }
            }
        }
        // Four squares of 2 by 2 make 16 pixels. The count goes up for each visited pixel inside
        // an expected square, so it also proves that no square of the table overlaps another or
        // falls outside the graphic.
        EXPECT_EQ(tintados, 16u);
        datgraf_destruye(&graf);
        comp_destruye(&barra);
    }
}

TEST_F(PnlMovilTest, ReliefIsALightAGreyAndADarkLineAlongTheBar)
{
    const ubulong fondo = pnpaleta_color_rgbe_tema_fondo_panel();
    const ubulong claro = pnpaleta_color_rgbc_tema_texto(0xFFFFFF), gris = pnpaleta_color_rgbc_tema_texto(0x808080),
                  oscuro = pnpaleta_color_rgbc_tema_texto(0x000000);
    struct Caso {
        UBBOOL orientacion;
        ubulong ancho, alto;
    } casos[] = {{CIERTO, 20, 6}, {FALSO, 6, 20}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.orientacion);
        Componente_t *barra = vsttest::crea_hoja("barra", 1, 1);
        pnlmovil_crea(caso.orientacion, 5, barra, FALSO, PNLMOVIL_ESTILO_RELIEVE, UB_ULONG_MAX);
        DatosGraficos_t *graf = datgraf_crea_temporal(caso.ancho, caso.alto);
        ASSERT_EQ(headless_inyecta_dibujo(barra, graf), CIERTO);
        // Across the bar: the first line light, the last but one grey, the last dark.
        const ublong largo = (ublong)(caso.orientacion == CIERTO ? caso.ancho : caso.alto);
        for (ublong a = 0; a < largo; a++) {
            for (ublong t = 0; t < 6; t++) {
                // Here a runs along the bar and t across it. A bar with vertical drag lies flat,
                // so a is its x; for the other orientation the two swap.
                ublong x = caso.orientacion == CIERTO ? a : t, y = caso.orientacion == CIERTO ? t : a;
                ubulong esperado = t == 0 ? claro : (t == 4 ? gris : (t == 5 ? oscuro : fondo));
                EXPECT_EQ(datgraf_getPixel(graf, x, y), esperado) << x << ", " << y;
            }
        }
        datgraf_destruye(&graf);
        comp_destruye(&barra);
    }
}

TEST_F(PnlMovilTest, PanelBarsAreAsThickAsTheirStyleAsks)
{
    const long long normal = pnpaleta_tamano(0);
    struct Caso {
        const char *nombre;
        ubulong estilo;
        long long grosor;
    } casos[] = {{"grip", PNLMOVIL_ESTILO_AGARRE, normal},
                 {"relief", PNLMOVIL_ESTILO_RELIEVE, normal},
                 {"plain", PNLMOVIL_ESTILO_LISO, 1}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Panel_t *panel = panel_creaConDisposicion("p", dispporc_creaCajaHorizontal());
        comp_ = panel_getComp(panel);
        dispporc_anadeEnProp(comp_, vsttest::crea_hoja("a", 1, 1), .5);
        Componente_t *barra = nullptr;
        panel_anadePanelMovilEx(panel, caso.estilo, UB_ULONG_MAX, UB_ULONG_MAX, &barra);
        dispporc_anadeEnProp(comp_, vsttest::crea_hoja("b", 1, 1), .5);
        ASSERT_NE(barra, nullptr);
        EXPECT_EQ(comp_getIndiceHijo(comp_, barra), 1u);
        char *id = vestrol_dame_id_sin_prefijo(barra);
        EXPECT_STREQ(id, "m");
        ubixstr_destruye(&id);
        // The bar takes no share of its own: the layout stores this mark in place of a percentage.
        EXPECT_DOUBLE_EQ(panel_getPorcentajePanelMovil(panel, 1), DISPPORC_BARRA);
        const Panel_t *propio = panel_getPanel(barra);
        // The thickness is carried by the left and top margins alone. One of them counts in a
        // horizontal box and the other in a vertical one, so the same bar serves both directions.
        EXPECT_EQ(propio->margenIzquierdo, caso.grosor);
        EXPECT_EQ(propio->margenSuperior, caso.grosor);
        EXPECT_EQ(propio->margenDerecho, 0);
        EXPECT_EQ(propio->margenInferior, 0);
        // In a percentage layout a shown bar keeps its minimum length, at least 2.
        const long long largo = std::max(caso.grosor, 2LL);
        // For the plain bar the thickness is 1 and the length 2, so the parent is 102 wide. The
        // 100 left over is split in halves, which puts the bar at x = 50.
        comp_setLimites(comp_, 0, 0, 100 + largo, 20, CIERTO);
        EXPECT_EQ(vsttest::rect(barra), (Rect{50, 0, largo, 20}));
        // The next case stores a new panel in comp_, so the present one has to go first. TearDown
        // passes the same pointer again after the last case, and relies on this call having
        // cleared it.
        comp_destruye(&comp_);
    }
}

TEST_F(PnlMovilTest, CallersOwnBarKeepsItsLookAndBecomesATabStop)
{
    Panel_t *panel = panel_creaConDisposicion("p", dispporc_creaCajaVertical());
    comp_ = panel_getComp(panel);
    dispporc_anadeEnProp(comp_, vsttest::crea_hoja("a", 1, 1), 1.);
    Panel_t *propia = panel_creaConDisposicion("propia", dispporc_creaCajaVertical());
    Componente_t *barra = panel_getComp(propia);
    panel_anadePanelMovil_externo(panel, propia);
    EXPECT_EQ(comp_getPadre(barra), comp_);
    EXPECT_EQ(barra->tabStop, CIERTO);
    EXPECT_EQ(comp_hayEventosDibujo(barra), FALSO);
    EXPECT_EQ(barra->cursor, PNLMOVIL_CURSOR_VERTICAL);
    EXPECT_ERROR_INTERNO(panel_anadePanelMovil_externo(panel, nullptr), "(panel_movil) != NULL");
    EXPECT_ERROR_INTERNO(panel_anadePanelMovilEx(panel, 4, UB_ULONG_MAX, UB_ULONG_MAX, nullptr), "");
}

TEST_F(PnlMovilTest, BorderPanelsTakeBarsOnASideAndAppendOnly)
{
    Panel_t *panel = panel_creaConDisposicion("p", dispborde_creaDisposicionEnBordes());
    comp_ = panel_getComp(panel);
    dispborde_setEnBorde(comp_, vsttest::crea_hoja("c", 10, 10), BORDE_CENTRO);
    panel_anadePanelMovilEnBorde(panel, BORDE_LADO_ABAJO);
    // In this border layout the bar of the bottom side is child 8. It separates areas above and
    // below, hence the vertical cursor.
    ASSERT_NE(comp_getHijo(comp_, 8), nullptr);
    EXPECT_EQ(comp_getHijo(comp_, 8)->cursor, PNLMOVIL_CURSOR_VERTICAL);
    // Position 3 is refused because a border panel places its children by side; only the ULONG_MAX
    // that means "append" is accepted.
    EXPECT_ERROR_INTERNO(panel_anadePanelMovilEx(panel, PNLMOVIL_ESTILO_AGARRE, UB_ULONG_MAX, 3, nullptr),
                         "pos_insercion_o_ulongmax == ULONG_MAX");
}

} // namespace
