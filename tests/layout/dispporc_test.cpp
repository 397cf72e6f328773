// Percentage layout: lengths from the shares, the markers and the minimum
// lengths; stored values and their checks; splitter drags and the saved
// fractions, read back in a second toolkit start.
#include "disp_prueba.h"

#include <vestrol/dispporc.h>
#include <vestrol/panel.h>
#include <vestrol/pnlmovil.h>
#include <vestrol/toolkit.h>
#include <headless/headless_inyecta.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using vsttest::Dim;
using vsttest::Rect;

// How an element is added: a share, free, at its minimum, or a bar.
enum Modo { CUOTA, LIBRE, MINIMO, BARRA };

// valor is read only for CUOTA, so the other modes pass 0. largo runs along the layout's axis, as
// a width or a height.
struct Elem {
    Modo modo;
    double valor;   // the share (CUOTA)
    ubulong largo;  // the child's minimum (and preferred) length on the axis
};

class DispPorcTest : public VstTestToolkit {
protected:
    void TearDown() override
    {
        destruye();
        VstTestToolkit::TearDown();
    }

    // Closes the container only if it was opened, and can be called again after it has run: the
    // loops call it after each case and TearDown calls it once more. panel_ is cleared as well,
    // since its component is gone.
    void destruye()
    {
        if (comp_ != nullptr && comp_->creado == CIERTO)
            comp_cerrar(comp_);
        comp_destruye(&comp_);
        panel_ = nullptr;
    }

    // A panel with a percentage layout and the elements in order; each child
    // is 10 pixels across.
    Componente_t *monta(bool vertical, const std::vector<Elem> &elems, const char *id = "porc")
    {
        // The id matters beyond naming the panel, because dragged fractions are stored under an
        // identifier of the container. Tests that read them back must mount with the same id.
        panel_ = panel_creaConDisposicion(id, vertical ? dispporc_creaCajaVertical() : dispporc_creaCajaHorizontal());
        comp_ = panel_getComp(panel_);
        for (size_t i = 0; i < elems.size(); i++) {
            const Elem &e = elems[i];
            std::string nombre = "e" + std::to_string(i);
            unsigned short w = vertical ? 10 : (unsigned short)e.largo, h = vertical ? (unsigned short)e.largo : 10;
            Componente_t *hijo = vsttest::crea_hoja(nombre.c_str(), w, h);
            // The four modes use different calls. A child added through the plain comp_anadeHijo
            // has no value of its own and so counts as free.
            switch (e.modo) {
            case CUOTA:
                dispporc_anadeEnProp(comp_, hijo, e.valor);
                break;
            case LIBRE:
                comp_anadeHijo(comp_, hijo);
                break;
            case MINIMO:
                dispporc_anadeEnPropPreferida(comp_, hijo);
                break;
            // The layout must already hold an element when a bar is added, so a list of elements
            // cannot begin with BARRA.
            case BARRA:
                dispporc_anadePanelMovil(comp_, hijo, CIERTO, PNLMOVIL_ESTILO_LISO, UB_ULONG_MAX, UB_ULONG_MAX);
                break;
            }
        }
        return comp_;
    }

    // Checks as it collects: each child must start exactly where the lengths before it end, so a
    // gap or overlap is reported even if the lengths themselves are right.
    std::vector<long long> largos(bool vertical)
    {
        std::vector<long long> res;
        long long pos = 0;
        for (ubulong i = 0; i < comp_getNumHijos(comp_); i++) {
            Rect r = vsttest::rect(comp_getHijo(comp_, i));
            // Children follow each other without gaps and fill the other axis.
            EXPECT_EQ(vertical ? r.y : r.x, pos) << "element " << i;
            pos += vertical ? r.alto : r.ancho;
            res.push_back(vertical ? r.alto : r.ancho);
        }
        return res;
    }

    Componente_t *comp_ = nullptr;
    Panel_t *panel_ = nullptr;
};

// Bars and minimum elements take their length first, and the rest is shared out. In the vertical
// case 1000 - 100 = 900 remains, which gives 225 and 675. The shares 0.2 and 0.3 alone are scaled
// by their sum of 0.5 and become 400 and 600.
TEST_F(DispPorcTest, LengthsFollowSharesMarkersAndMinimums)
{
    const double tercio = 1. / 3.;
    struct Caso {
        const char *nombre;
        bool vertical;
        std::vector<Elem> elems;
        ubulong largo;
        // The last resizable element takes what rounding leaves over, so the lengths fill the
        // axis. Thirds of 1000 give 333, 333 and 334, and the 993 pixels before a fixed 7 split
        // into 496 and 497.
        std::vector<long long> esperados;
    } casos[] = {
        {"0.2 0.3 0.5", false, {{CUOTA, .2, 1}, {CUOTA, .3, 1}, {CUOTA, .5, 1}}, 1000, {200, 300, 500}},
        {"thirds", false, {{CUOTA, tercio, 1}, {CUOTA, tercio, 1}, {CUOTA, tercio, 1}}, 1000, {333, 333, 334}},
        {"free takes the rest", false, {{CUOTA, .2, 1}, {CUOTA, .3, 1}, {LIBRE, 0, 1}}, 1000, {200, 300, 500}},
        {"two free share it", false, {{CUOTA, .4, 1}, {LIBRE, 0, 1}, {LIBRE, 0, 1}}, 1000, {400, 300, 300}},
        // Capped when set: the second share is cut to 0.4 before any pass.
        {"0.6 0.6", false, {{CUOTA, .6, 1}, {CUOTA, .6, 1}}, 1000, {600, 400}},
        {"shares below 1 are normalised", false, {{CUOTA, .2, 1}, {CUOTA, .3, 1}}, 1000, {400, 600}},
        {"bar between halves", false, {{CUOTA, .5, 1}, {BARRA, 0, 6}, {CUOTA, .5, 1}}, 1006, {500, 6, 500}},
        {"vertical with a minimum", true, {{CUOTA, .25, 1}, {MINIMO, 0, 100}, {CUOTA, .75, 1}}, 1000,
         {225, 100, 675}},
        {"last resizable before a fixed one", false, {{CUOTA, .5, 1}, {CUOTA, .5, 1}, {MINIMO, 0, 7}}, 1000,
         {496, 497, 7}},
        // Smaller than the minimum lengths: laid out as if it had them.
        {"too small", false, {{CUOTA, .5, 300}, {CUOTA, .5, 300}}, 400, {300, 300}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        monta(caso.vertical, caso.elems);
        if (caso.vertical)
            comp_setLimites(comp_, 0, 0, 50, caso.largo, CIERTO);
        else
            comp_setLimites(comp_, 0, 0, caso.largo, 50, CIERTO);
        EXPECT_EQ(largos(caso.vertical), caso.esperados);
        // A second pass with the same input gives the same geometry.
        comp_setLimites(comp_, 0, 0, comp_->ancho, comp_->alto, CIERTO);
        EXPECT_EQ(largos(caso.vertical), caso.esperados);
        destruye();
    }
}

// The last child prefers 20 by 70 but has a minimum of 1 by 0. Along the axis its 1 is raised to
// 2, as is that of the second child, while across it adds nothing to the 10 of the others.
TEST_F(DispPorcTest, SizesAddAlongTheAxisAndTakeTheLargestAcross)
{
    monta(false, {{CUOTA, .5, 30}, {MINIMO, 0, 1}, {CUOTA, .5, 50}});
    Componente_t *alto = vsttest::crea_anidado("alto", 20, 70, 1, 0);
    comp_anadeHijo(comp_, alto);
    // Minimum lengths are raised to 2 for visible children.
    EXPECT_EQ(vsttest::dim_preferida(comp_), (Dim{30 + 1 + 50 + 20, 70}));
    EXPECT_EQ(vsttest::dim_minima(comp_), (Dim{30 + 2 + 50 + 2, 10}));
}

TEST_F(DispPorcTest, StoredValuesFollowTheChildrenAndAreChecked)
{
    // The shares may not add up to more than 1, so the second 0.6 is stored as 0.4 as soon as it
    // is set.
    monta(false, {{CUOTA, .6, 1}, {CUOTA, .6, 1}, {MINIMO, 0, 1}});
    EXPECT_DOUBLE_EQ(dispporc_getPorcentaje(comp_, 0), .6);
    EXPECT_DOUBLE_EQ(dispporc_getPorcentaje(comp_, 1), .4);
    EXPECT_DOUBLE_EQ(dispporc_getPorcentaje(comp_, 2), DISPPORC_MINIMO);
    // An inserted child is free until its caller sets another value; a removed one takes its value away.
    Componente_t *nuevo = vsttest::crea_hoja("nuevo", 1, 1);
    // The stored values move with the children: 0.4 goes from index 1 to 2 while the new child is
    // there, and back when it leaves.
    comp_insertaHijo(comp_, nuevo, 1);
    EXPECT_DOUBLE_EQ(dispporc_getPorcentaje(comp_, 1), DISPPORC_LIBRE);
    EXPECT_DOUBLE_EQ(dispporc_getPorcentaje(comp_, 2), .4);
    comp_desenlazaHijo(comp_, nuevo);
    comp_destruye(&nuevo);
    EXPECT_DOUBLE_EQ(dispporc_getPorcentaje(comp_, 1), .4);
    dispporc_cambiarValorDisposicion_a_Minimo(comp_, 0, FALSO);
    EXPECT_DOUBLE_EQ(dispporc_getPorcentaje(comp_, 0), DISPPORC_MINIMO);

    // One check covers all three bad values. NaN is refused too, because it satisfies neither
    // comparison.
    const char *rango = "ES_MAYOR_IGUAL(porcentaje, 0.) && ES_MENOR_IGUAL(porcentaje, 1.)";
    for (double fuera : {-0.1, 1.1, std::nan("")}) {
        SCOPED_TRACE(fuera);
        EXPECT_ERROR_INTERNO(dispporc_setPorcentajeComprobado(comp_, 0, fuera, FALSO), rango);
    }
    // There are three elements, so 3 is the first index out of range for both the setter and the
    // getter.
    EXPECT_ERROR_INTERNO(dispporc_setPorcentajeComprobado(comp_, 3, .5, FALSO), "numElemento < datos->numElementos");
    EXPECT_ERROR_INTERNO(dispporc_getPorcentaje(comp_, 3), "numElemento < datos->numElementos");
    // A bar that was refused has not been linked to the container, so the test destroys it itself.
    Componente_t *barra = vsttest::crea_hoja("barra", 1, 1);
    EXPECT_ERROR_INTERNO(dispporc_anadePanelMovil(comp_, barra, CIERTO, 4, UB_ULONG_MAX, UB_ULONG_MAX), "");
    comp_destruye(&barra);

    // A bar needs an element before it, so an empty container refuses one even with a valid style.
    Componente_t *vacio = vsttest::crea_contenedor("vacio", dispporc_creaCajaHorizontal());
    barra = vsttest::crea_hoja("barra", 1, 1);
    EXPECT_ERROR_INTERNO(dispporc_anadePanelMovil(vacio, barra, CIERTO, 0, UB_ULONG_MAX, UB_ULONG_MAX),
                         "datos->numElementos > 0");
    comp_destruye(&barra);
    comp_destruye(&vacio);
    // The layout's kind is checked before its data is read, as another layout keeps other data.
    Componente_t *otro = vsttest::crea_anidado("otro", 1, 1, 1, 1);
    EXPECT_ERROR_INTERNO(dispporc_getPorcentaje(otro, 0), "comp->dispMgr->tipo == DISP_PORC");
    comp_destruye(&otro);
}

TEST_F(DispPorcTest, SettingAValueLaysOutAgainOnlyWhenItChanged)
{
    monta(false, {{CUOTA, .5, 1}, {CUOTA, .5, 1}});
    comp_abrir(comp_);
    comp_setLimites(comp_, 0, 0, 1000, 50, CIERTO);
    Componente_t *primero = comp_getHijo(comp_, 0);
    comp_setLimites(primero, 0, 0, 1, 1, FALSO); // a mark a new pass would overwrite
    // The value is already 0.5, so no pass runs and the mark on the first child survives although
    // a new layout was asked for.
    dispporc_setPorcentajeComprobado(comp_, 0, .5, CIERTO);
    EXPECT_EQ(vsttest::rect(primero), (Rect{0, 0, 1, 1}));
    // 0.3 and 0.5 are shared out in proportion.
    dispporc_setPorcentajeComprobado(comp_, 0, .3, CIERTO);
    // The shares now add up to 0.8, so the lengths are 0.3 / 0.8 and 0.5 / 0.8 of 1000.
    EXPECT_EQ(largos(false), (std::vector<long long>{375, 625}));
}

// The free element gets what the shares leave, 1 - 0.2 - 0.3 = 0.5, and after the pass that number
// replaces its free marker. The bar keeps its marker, since its 4 pixels are not a share.
TEST_F(DispPorcTest, CalculatedSharesAreWrittenBack)
{
    monta(false, {{CUOTA, .2, 1}, {CUOTA, .3, 1}, {LIBRE, 0, 1}, {BARRA, 0, 4}});
    EXPECT_EQ(dispporc_set_asigna_porcentajes_calculados_en_disposicion_panel(comp_), CIERTO);
    comp_setLimites(comp_, 0, 0, 1004, 50, CIERTO);
    EXPECT_DOUBLE_EQ(dispporc_getPorcentaje(comp_, 2), .5);
    EXPECT_DOUBLE_EQ(dispporc_getPorcentaje(comp_, 3), DISPPORC_BARRA);
    EXPECT_EQ(largos(false), (std::vector<long long>{200, 300, 500, 4}));
}

// Elements A 0.2, B 0.3, a draggable bar 4 pixels wide, C 0.3, D 0.2 in
// 1004 pixels: B and C are 300 pixels each and the shared length is 1000.
class DispPorcArrastreTest : public DispPorcTest {
protected:
    // Returns the bar, which is element 2. It stands between B and C, whose minimum of 10 sets the
    // limits of a drag. The container is opened so that the bar can receive the mouse.
    Componente_t *monta_con_barra(const char *id = "split")
    {
        monta(false, {{CUOTA, .2, 1}, {CUOTA, .3, 10}, {BARRA, 0, 4}, {CUOTA, .3, 10}, {CUOTA, .2, 1}}, id);
        comp_abrir(comp_);
        comp_setLimites(comp_, 0, 0, 1004, 50, CIERTO);
        return comp_getHijo(comp_, 2);
    }

    // The first of the three events is at x 2, and the other two are at 2 + delta, so the bar is
    // moved by delta pixels in all; a negative delta moves it left.
    void arrastra(Componente_t *barra, ublong delta)
    {
        headless_inyecta_raton(barra, 1, 1, 2, 5, 0, 0, nullptr);
        headless_inyecta_raton(barra, 5, 1, 2 + delta, 5, 0, 0, nullptr);
        headless_inyecta_raton(barra, 2, 1, 2 + delta, 5, 0, 0, nullptr);
    }

    // Lists every element, so the bar appears too, with its marker instead of a share.
    std::vector<double> porcentajes()
    {
        std::vector<double> res;
        for (ubulong i = 0; i < comp_getNumHijos(comp_); i++)
            res.push_back(dispporc_getPorcentaje(comp_, i));
        return res;
    }
};

// Only the two neighbours change: B and C keep their joint 600 pixels, while A and D stay at 200.
// With C stopped at its minimum of 10, B gets the other 590.
TEST_F(DispPorcArrastreTest, DragMovesShareBetweenTheNeighboursWithinTheirMinimums)
{
    struct Caso {
        const char *nombre;
        ublong delta;
        std::vector<long long> esperados;
    } casos[] = {
        {"50 right", 50, {200, 350, 4, 250, 200}},
        {"50 left", -50, {200, 250, 4, 350, 200}},
        // Stopped where the second neighbour keeps its minimum (10) plus half the bar.
        {"far right", 2000, {200, 590, 4, 10, 200}},
        {"far left", -2000, {200, 10, 4, 590, 200}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each case drags in a fresh container with the same id. The drag saved by the previous
        // case does no harm, because saved fractions are used only by a container that asks for
        // them.
        Componente_t *barra = monta_con_barra();
        // Mounting may write to the journal too, so it is emptied here and the count below covers
        // the drag alone.
        headless_diario_limpia();
        arrastra(barra, caso.delta);
        EXPECT_EQ(largos(false), caso.esperados);
        EXPECT_EQ(headless_diario_cuenta("capturaRaton"), 2u);
        destruye();
    }
}

TEST_F(DispPorcArrastreTest, DragIsSavedAndReadBackInTheNextStart)
{
    Componente_t *barra = monta_con_barra();
    arrastra(barra, 50);
    std::vector<double> tras = porcentajes();
    // Of the 1000 shared pixels, B now has 350 and C 250. The drag changes the stored shares and
    // not only the geometry.
    EXPECT_NEAR(tras[1], .35, 1e-9);
    EXPECT_NEAR(tras[3], .25, 1e-9);
    ArrDouble *guardados = nullptr;
    // Recorded under the container's unique id.
    ASSERT_EQ(toolkit_cfgdispporc_lee(comp_idUnico(comp_), &guardados), CIERTO);
    // One entry per element, with the bar included, so the saved array can be compared index by
    // index with the stored values.
    ASSERT_EQ(arr_NumElemsDouble(guardados), 5u);
    for (ubulong i = 0; i < 5; i++)
        EXPECT_NEAR(arr_GetDouble(guardados, i), tras[i], 1e-9) << i;
    // The array was created by the reading call and belongs to the test.
    arr_DestruyeDouble(&guardados);
    // The container must go before the toolkit it was created in. The values compared after the
    // restart can then only come from what was saved.
    destruye();
    finaliza_toolkit();

    toolkit_ = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    monta_con_barra();
    // Mounting alone does not bring the saved fractions back: the container starts from the shares
    // it was built with.
    EXPECT_EQ(largos(false), (std::vector<long long>{200, 300, 4, 300, 200}));
    // Asking for saving also reads the stored fractions, and the next pass applies them.
    panel_setGrabablePanelMovil(panel_);
    comp_setLimites(comp_, 0, 0, 1004, 50, CIERTO);
    EXPECT_EQ(largos(false), (std::vector<long long>{200, 350, 4, 250, 200}));

    // Saved fractions of another count are ignored.
    destruye();
    // The same id finds the five saved fractions, but this container has two elements and keeps
    // its own shares.
    monta(false, {{CUOTA, .5, 1}, {CUOTA, .5, 1}}, "split");
    dispporc_setGrabable(comp_);
    EXPECT_EQ(porcentajes(), (std::vector<double>{.5, .5}));
}

// A share of 0 gives a length of 0, even though the child has a minimum of 1. The bar then starts
// at 0, and dragging it by 100 gives the first element 100 pixels out of the 1000 shared.
TEST_F(DispPorcArrastreTest, ElementLaidOutAtZeroCanBeDraggedOpen)
{
    monta(false, {{CUOTA, 0., 1}, {BARRA, 0, 4}, {CUOTA, 1., 1}});
    comp_abrir(comp_);
    comp_setLimites(comp_, 0, 0, 1004, 50, CIERTO);
    EXPECT_EQ(largos(false), (std::vector<long long>{0, 4, 1000}));
    arrastra(comp_getHijo(comp_, 1), 100);
    EXPECT_EQ(largos(false), (std::vector<long long>{100, 4, 900}));
}

TEST_F(DispPorcArrastreTest, BarWithoutTwoShownNeighboursDoesNotDrag)
{
    Componente_t *barra = monta_con_barra();
    // Hiding A and B leaves the bar without a shown element before it, so there is nothing to
    // exchange length with C.
    for (ubulong i : {0u, 1u})
        comp_setVisible(comp_getHijo(comp_, i), FALSO);
    comp_setLimites(comp_, 0, 0, 1004, 50, CIERTO);
    std::vector<long long> antes = largos(false);
    headless_diario_limpia();
    arrastra(barra, 50);
    EXPECT_EQ(largos(false), antes);
    // The mouse is not captured either, so the drag is refused at its start instead of being
    // carried out without effect.
    EXPECT_EQ(headless_diario_cuenta("capturaRaton"), 0u);
}

} // namespace
