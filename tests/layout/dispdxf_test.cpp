// Drawing-coordinate layout: children pinned to world points by their
// anchors, the extent and the content's origin, world sizes, re-placing after
// the view changed, removal keeping records and children in step, and the
// position records of the distribution companion on their own.
#include "disp_prueba.h"

#include "layout/distcomp.h"

#include <vestrol/areadib.h>
#include <vestrol/dispdxf.h>
#include <vestrol/panel.h>
#include <vestrol/vestrol.h>

#include <companions/arr.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using vsttest::crea_hoja;
using vsttest::Dim;
using vsttest::Rect;

// A plan view: y up in metres, down in pixels.
struct Vista {
    // escala is pixels per metre, and (x0, y0) is the world point shown at pixel (0, 0). The
    // defaults map one metre to one pixel with the origin in the corner.
    double escala = 1., x0 = 0., y0 = 0.;
};

// Inverse of a_pixels without the rounding. The y term is subtracted because pixel rows grow
// downwards while world y grows upwards.
void a_metros(void *v, ublong x, ublong y, double *xm, double *ym)
{
    const Vista *vista = static_cast<const Vista *>(v);
    *xm = vista->x0 + x / vista->escala;
    *ym = vista->y0 - y / vista->escala;
}

// Rounds to the nearest pixel instead of truncating, so points left of or above the view, which
// give negative pixels, round like the others. With escala 2, x0 10 and y0 50, the world point
// (20, 40) becomes (20, 20).
void a_pixels(void *v, double x, double y, ublong *xp, ublong *yp)
{
    const Vista *vista = static_cast<const Vista *>(v);
    *xp = (ublong)std::lround((x - vista->x0) * vista->escala);
    *yp = (ublong)std::lround((vista->y0 - y) * vista->escala);
}

class DispDxfTest : public VstTestToolkit {
protected:
    // The order matters: an open area is closed before it is destroyed, and the deferred work runs
    // while the toolkit of the base class still exists. The null test only guards the reading of
    // creado, since several tests have already destroyed their area.
    void TearDown() override
    {
        if (area_ != nullptr && area_->creado == CIERTO)
            comp_cerrar(area_);
        comp_destruye(&area_);
        headless_ejecuta_diferidos();
        VstTestToolkit::TearDown();
    }

    // Keeps the component in area_ for the generic comp_ calls and returns the drawing area for
    // the areadib_ calls; both stand for the same object. A test that calls this in a loop must
    // destroy area_ first, because the pointer is overwritten.
    AreaDib_t *crea(ubulong ancho = 300, ubulong alto = 200)
    {
        area_ = areadib_creaConDisposicion("area", ancho, alto);
        return areadib_getAreaDibujo(area_);
    }

    // Hands over the address of the Vista, not its values: tests change the fields afterwards and
    // the next placement follows them. Without this call world coordinates are taken as pixels,
    // with y growing downwards.
    void con_vista(Vista *vista)
    {
        areadib_setFuncionPixelsMetros(areadib_getAreaDibujo(area_), vista, a_metros, a_pixels, nullptr, nullptr,
                                       nullptr, nullptr, nullptr);
    }

    // Empties the journal before the pass, so that origen() afterwards can only find an origin set
    // by this pass.
    void dispon()
    {
        headless_diario_limpia();
        comp_setLimites(area_, 0, 0, 500, 400, CIERTO);
    }

    // The "(none)" text makes a pass that set no origin fail the comparison instead of building a
    // string from a null pointer.
    std::string origen() const
    {
        const char *texto = headless_diario_ultima("setOrigen");
        return texto != nullptr ? texto : "(none)";
    }

    Componente_t *area_ = nullptr;
};

} // namespace

// The child is 40 by 20 and is pinned at (100, 100). With the bottom centre anchor its left edge
// is 100 - 40 / 2 = 80 and its top is 100 - 20 = 80; the middle anchors take off half the height,
// 10.
TEST_F(DispDxfTest, AnchorsPutTheirPointOfTheChildAtTheWorldPoint)
{
    struct Caso {
        ubulong anclaje;
        Rect esperado;
    } casos[] = {
        {DISPDXF_ABAJO_IZQUIERDA, {100, 80, 40, 20}}, {DISPDXF_ABAJO_CENTRO, {80, 80, 40, 20}},
        {DISPDXF_ABAJO_DERECHA, {60, 80, 40, 20}},    {DISPDXF_MEDIO_IZQUIERDA, {100, 90, 40, 20}},
        {DISPDXF_CENTRO, {80, 90, 40, 20}},           {DISPDXF_MEDIO_DERECHA, {60, 90, 40, 20}},
        {DISPDXF_ARRIBA_IZQUIERDA, {100, 100, 40, 20}}, {DISPDXF_ARRIBA_CENTRO, {80, 100, 40, 20}},
        {DISPDXF_ARRIBA_DERECHA, {60, 100, 40, 20}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE("anchor " + std::to_string(c.anclaje));
        AreaDib_t *area = crea();
        Componente_t *hijo = crea_hoja("h", 40, 20);
        areadib_anadeComponente(area, hijo, 100., 100., c.anclaje);
        dispon();
        EXPECT_EQ(vsttest::rect(hijo), c.esperado);
        // No anchor takes the child to a negative coordinate here, so the content still starts at
        // the world origin.
        EXPECT_EQ(origen(), "0, 0");
        comp_destruye(&area_);
    }
}

// The origin is the smallest left and top of the children, but no greater than 0. The extent runs
// from there to the furthest right and bottom edges and is at least the creation size.
TEST_F(DispDxfTest, ExtentOriginAndPlacementFollowTheChildren)
{
    struct Hijo {
        double x, y;
        ubulong anclaje;
        Rect esperado;
    };
    struct Caso {
        std::string nombre;
        std::vector<Hijo> hijos;
        // In the last case the leftmost edge is -50 and the topmost is -30. The third child ends
        // at (400, 250), so the extent is 400 + 50 = 450 by 250 + 30 = 280, and each child is
        // moved by (50, 30).
        Dim preferida;
        std::string origen;
    } casos[] = {
        {"an empty area reports its creation size", {}, {300, 200}, "0, 0"},
        {"a child centred on the world origin starts the content",
         {{0., 0., DISPDXF_CENTRO, {0, 0, 40, 20}}}, {300, 200}, "-20, -10"},
        {"a child beyond the creation size widens the extent",
         {{290., 190., DISPDXF_ARRIBA_IZQUIERDA, {290, 190, 40, 20}}}, {330, 210}, "0, 0"},
        {"children left of and above the origin shift every child",
         {{-50., 10., DISPDXF_ARRIBA_IZQUIERDA, {0, 40, 40, 20}},
          {100., -30., DISPDXF_ARRIBA_IZQUIERDA, {150, 0, 40, 20}},
          {400., 250., DISPDXF_ABAJO_DERECHA, {410, 260, 40, 20}}},
         {450, 280}, "-50, -30"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        AreaDib_t *area = crea();
        std::vector<Componente_t *> hijos;
        for (const Hijo &h : c.hijos) {
            hijos.push_back(crea_hoja("h", 40, 20));
            areadib_anadeComponente(area, hijos.back(), h.x, h.y, h.anclaje);
        }
        // Asked before the first pass: the preferred size is worked out from the recorded children
        // and does not need them to be placed.
        EXPECT_EQ(vsttest::dim_preferida(area_), c.preferida);
        dispon();
        EXPECT_EQ(origen(), c.origen);
        for (size_t i = 0; i < hijos.size(); i++)
            EXPECT_EQ(vsttest::rect(hijos[i]), c.hijos[i].esperado) << "child " << i;
        comp_destruye(&area_);
    }
}

// Until a minimum is set, the creation size serves as one. Afterwards the larger of the set
// minimum and the children's extent counts: the child at (150, 60) reaches 190 by 80, which
// exceeds 100 by 50. The preferred size keeps the creation size as its floor.
TEST_F(DispDxfTest, MinimumSizeIsTheExtentRaisedToTheAreaMinimum)
{
    AreaDib_t *area = crea(300, 200);
    EXPECT_EQ(vsttest::dim_minima(area_), (Dim{300, 200}));
    areadib_setAnchoMinimo(area, 100, 50);
    EXPECT_EQ(vsttest::dim_minima(area_), (Dim{100, 50}));
    areadib_anadeComponente(area, crea_hoja("h", 40, 20), 150., 60., DISPDXF_ARRIBA_IZQUIERDA);
    EXPECT_EQ(vsttest::dim_minima(area_), (Dim{190, 80}));
    EXPECT_EQ(vsttest::dim_preferida(area_), (Dim{300, 200}));
}

// With scale 2 and pixel (0, 0) at world (10, 50), the point (20, 40) falls on pixel (20, 20) and
// the size 10 by 5 becomes 20 by 10.
TEST_F(DispDxfTest, WorldSizesAreConvertedThroughTheView)
{
    Vista vista;
    vista.escala = 2.;
    vista.x0 = 10.;
    vista.y0 = 50.;
    AreaDib_t *area = crea();
    con_vista(&vista);
    Componente_t *sin = crea_hoja("sin", 10, 10);
    Componente_t *con = crea_hoja("con", 10, 10);
    areadib_anadeComponenteConTamanyo(area, sin, 20., 40., 10., 5.);
    // The height is negative here and positive above, yet both children hang down from their
    // point: only the magnitude of the size counts. The point (60, 0) gives pixel (100, 100) and
    // the size gives 60 by 40.
    areadib_anadeComponenteConTamanyo(area, con, 60., 0., 30., -20.);
    dispon();
    EXPECT_EQ(vsttest::rect(sin), (Rect{20, 20, 20, 10}));
    EXPECT_EQ(vsttest::rect(con), (Rect{100, 100, 60, 40}));
    EXPECT_EQ(vsttest::dim_preferida(area_), (Dim{300, 200}));
}

// The child's own preferred size of 10 by 10 plays no part, as its size was given in world units
// and is converted again at each placement.
TEST_F(DispDxfTest, ChildrenFollowTheViewWhenItChanges)
{
    Vista vista;
    AreaDib_t *area = crea();
    con_vista(&vista);
    Componente_t *hijo = crea_hoja("h", 10, 10);
    areadib_anadeComponenteConTamanyo(area, hijo, 60., -100., 40., -20.);
    dispon();
    EXPECT_EQ(vsttest::rect(hijo), (Rect{60, 100, 40, 20}));
    // Each case sets all three view fields, so none depends on the one before. Scrolled down, y0
    // is -50 and the child at world y -100 lands on row -50 + 100 = 50.
    struct Caso {
        std::string nombre;
        double escala, x0, y0;
        Rect esperado;
    } casos[] = {
        {"zoomed in", 2., 0., 0., {120, 200, 80, 40}},
        {"scrolled right", 1., 30., 0., {30, 100, 40, 20}},
        {"scrolled down", 1., 0., -50., {60, 50, 40, 20}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        vista.escala = c.escala;
        vista.x0 = c.x0;
        vista.y0 = c.y0;
        // Places the children again without a new comp_setLimites, so the area's own bounds stay
        // as they were.
        areadib_actualizaPosicionComponentes(area);
        EXPECT_EQ(vsttest::rect(hijo), c.esperado);
    }
}

// Both placements hand the same origin to the area and shift the children by it.
TEST_F(DispDxfTest, BothPlacementsApplyTheOriginAlike)
{
    // The left child falls on pixel 0 - 10 = -10 and the right one on 60 - 10 = 50. The origin
    // becomes -10, and taking it off moves them to 0 and 60.
    Vista vista;
    vista.x0 = 10.;
    vista.y0 = 50.;
    AreaDib_t *area = crea();
    con_vista(&vista);
    Componente_t *izquierda = crea_hoja("i", 10, 10);
    Componente_t *derecha = crea_hoja("d", 10, 10);
    areadib_anadeComponenteConTamanyo(area, izquierda, 0., 50., 40., -20.);
    areadib_anadeComponenteConTamanyo(area, derecha, 60., 0., 40., -20.);
    dispon();
    const Rect enDisposicion[] = {vsttest::rect(izquierda), vsttest::rect(derecha)};
    EXPECT_EQ(enDisposicion[0], (Rect{0, 0, 40, 20}));
    EXPECT_EQ(enDisposicion[1], (Rect{60, 50, 40, 20}));
    EXPECT_EQ(origen(), "-10, 0");

    // Emptied again so that the origin read below comes from this second placement and not from
    // the layout pass above.
    headless_diario_limpia();
    areadib_actualizaPosicionComponentes(area);
    EXPECT_EQ(vsttest::rect(izquierda), enDisposicion[0]);
    EXPECT_EQ(vsttest::rect(derecha), enDisposicion[1]);
    EXPECT_EQ(origen(), "-10, 0");

    // The rectangles stay the same because the leftmost child is at 0 in both views. Only the
    // origin, now 0 instead of -10, shows that the new view was used.
    vista.x0 = 0.;
    areadib_actualizaPosicionComponentes(area);
    EXPECT_EQ(vsttest::rect(izquierda), (Rect{0, 0, 40, 20}));
    EXPECT_EQ(vsttest::rect(derecha), (Rect{60, 50, 40, 20}));
    EXPECT_EQ(origen(), "0, 0");
}

// The children stand at three different places, so a record left behind or taken from the wrong
// child would put a remaining one at another child's rectangle.
TEST_F(DispDxfTest, RemovingKeepsRecordsAndChildrenInStep)
{
    struct Caso {
        std::string nombre;
        bool destruyendo;
        size_t quitado;
    } casos[] = {
        {"closing and unlinking the first", false, 0},
        {"destroying the middle one", true, 1},
        {"destroying the last one", true, 2},
    };
    // With no view and the top left anchor, the world point is the corner of the rectangle, so
    // these values serve both as input and as expected result.
    const Rect esperados[] = {{10, 10, 40, 20}, {100, 50, 40, 20}, {200, 90, 40, 20}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        AreaDib_t *area = crea();
        std::vector<Componente_t *> hijos;
        for (const Rect &r : esperados) {
            hijos.push_back(crea_hoja("h", 40, 20));
            areadib_anadeComponente(area, hijos.back(), (double)r.x, (double)r.y, DISPDXF_ARRIBA_IZQUIERDA);
        }
        // The area is opened so that the removal acts on children that have windows. What the
        // removal defers is run before the children are counted.
        comp_abrir(area_);
        dispon();
        Componente_t *quitado = hijos[c.quitado];
        if (c.destruyendo)
            areadib_quitaComponenteDestruyendoHijos(area, &quitado, CIERTO);
        else
            areadib_quitaComponente(area, &quitado);
        // Both ways of removing clear the pointer they are given. It is a local copy, so hijos
        // keeps the old value, which the loop below skips by index and must not use.
        EXPECT_EQ(quitado, nullptr);
        headless_ejecuta_diferidos();
        ASSERT_EQ(comp_getNumHijos(area_), 2u);
        dispon();
        // j counts the children left in the area while i walks the original list, so the check
        // also covers that the remaining ones keep their order.
        size_t j = 0;
        for (size_t i = 0; i < hijos.size(); i++) {
            if (i == c.quitado)
                continue;
            EXPECT_EQ(comp_getHijo(area_, (ubulong)j), hijos[i]);
            EXPECT_EQ(vsttest::rect(hijos[i]), esperados[i]) << "child " << i;
            j++;
        }
        comp_cerrar(area_);
        comp_destruye(&area_);
    }
}

// Nothing lays the area out after the additions: each child must get its window and its place from
// the call that adds it.
TEST_F(DispDxfTest, AChildAddedToAnOpenAreaIsOpenedInIt)
{
    AreaDib_t *area = crea();
    comp_abrir(area_);
    comp_setLimites(area_, 0, 0, 500, 400, CIERTO);
    Componente_t *hijo = crea_hoja("h", 40, 20);
    areadib_anadeComponente(area, hijo, 30., 40., DISPDXF_ARRIBA_IZQUIERDA);
    EXPECT_EQ(headless_ventana_existe(hijo), CIERTO);
    EXPECT_EQ(vsttest::rect(hijo), (Rect{30, 40, 40, 20}));
    Componente_t *conTamanyo = crea_hoja("t", 10, 10);
    areadib_anadeComponenteConTamanyo(area, conTamanyo, 100., 100., 60., 30.);
    EXPECT_EQ(headless_ventana_existe(conTamanyo), CIERTO);
    EXPECT_EQ(vsttest::rect(conTamanyo), (Rect{100, 100, 60, 30}));
    Panel_t *panel = panel_crea("p");
    panel_anade(panel, crea_hoja("dentro", 50, 30));
    areadib_anadePanel(area, panel, 200., 200., DISPDXF_ABAJO_DERECHA);
    Componente_t *compPanel = panel_getComp(panel);
    EXPECT_EQ(headless_ventana_existe(compPanel), CIERTO);
    EXPECT_EQ(comp_getHijo(area_, 2), compPanel);
    // The panel's size is asked for rather than written down, and the expected corner is derived
    // from it: anchored bottom right at (200, 200), it starts at 200 minus its size.
    Dim d = vsttest::dim_preferida(compPanel);
    EXPECT_EQ(vsttest::rect(compPanel), (Rect{200 - (long long)d.first, 200 - (long long)d.second,
                                              (long long)d.first, (long long)d.second}));
}

TEST_F(DispDxfTest, BadRequestsAreInternalErrors)
{
    AreaDib_t *area = crea();
    Componente_t *hijo = crea_hoja("h", 40, 20);
    EXPECT_ERROR_INTERNO(areadib_anadeComponente(area, hijo, 0., 0., 9), "");
    EXPECT_EQ(comp_getNumHijos(area_), 0u) << "a bad anchor is not recorded";
    EXPECT_EQ(vsttest::dim_preferida(area_), (Dim{300, 200}));
    // The same child is accepted with a valid anchor, so the refusal left it free to be added. It
    // is the area's one record for the checks below.
    areadib_anadeComponente(area, hijo, 0., 0., DISPDXF_CENTRO);

    // The refused removal leaves this child with the test, which therefore destroys it.
    Componente_t *ajeno = crea_hoja("ajeno", 10, 10);
    EXPECT_ERROR_INTERNO(areadib_quitaComponente(area, &ajeno), "comp_esHijoDe(area, hijo) == CIERTO");
    comp_destruye(&ajeno);

    // An area component without this layout is passed over quietly, whereas a null parent is an
    // error.
    Componente_t *hoja = vsttest::crea_componente(IT_AREADIB, "sinDisposicion");
    EXPECT_NO_THROW(dispdxf_actualizaPosicionHijos(hoja));
    EXPECT_ERROR_INTERNO(dispdxf_actualizaPosicionHijos(nullptr), "(padre) != NULL");
    comp_destruye(&hoja);

    // A child linked behind the layout's back leaves it out of step.
    Componente_t *intruso = crea_hoja("intruso", 10, 10);
    // comp_anadeHijo links the child but adds no position record, so the area now has two children
    // against one record and the next placement stops.
    comp_anadeHijo(area_, intruso);
    EXPECT_ERROR_INTERNO(dispdxf_actualizaPosicionHijos(area_),
                         "numHijos == arr_NumElemsPuntero(datos->posiciones)");
}

// ---- The position records on their own ----

namespace {

struct Elemento {
    double ancho, alto;
};

// Size function in the form the records expect: the element comes back as an untyped pointer and
// must be the Elemento that was recorded with it.
void dimension(void *elemento, double *ancho, double *alto)
{
    const Elemento *e = static_cast<const Elemento *>(elemento);
    *ancho = e->ancho;
    *alto = e->alto;
}

using DistCompTest = VstTestToolkit;

} // namespace

TEST_F(DistCompTest, RecordsGiveBackWhatWasRecorded)
{
    Elemento a{12., 7.}, b{0., 0.}, c{1., 1.};
    // The array holds distcomp_t records and is used here without any area or component. Each
    // record gets a different anchor number, so a mix-up between records would show.
    ArrPuntero *posiciones = arr_CreaPunteroConTipo(0, distcomp_t);
    distcomp_anyade(posiciones, 1.5, -2.5, dimension, &a, 4);
    // A record with its own size never asks the element: b measures 0 by 0, but 3.25 by -4 comes
    // back, sign included.
    distcomp_anyadeConTamanyo(posiciones, -10., 20., 3.25, -4., &b, 6);
    distcomp_anyade(posiciones, 0., 0., dimension, &c, 8);
    struct Caso {
        double x, y, ancho, alto;
        ubulong anclaje;
    } esperados[] = {{1.5, -2.5, 12., 7., 4}, {-10., 20., 3.25, -4., 6}, {0., 0., 1., 1., 8}};
    a.ancho = 30.; // a size function is asked at the time of the question
    esperados[0].ancho = 30.;
    ASSERT_EQ(arr_NumElemsPuntero(posiciones), 3u);
    for (ubulong i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        const distcomp_t *registro = arr_GetPunteroST(posiciones, i, distcomp_t);
        double x, y, ancho, alto;
        ubulong anclaje;
        distcomp_damePosiciones(registro, &x, &y, &anclaje);
        distcomp_getDimPreferida(registro, &ancho, &alto);
        EXPECT_EQ(x, esperados[i].x);
        EXPECT_EQ(y, esperados[i].y);
        EXPECT_EQ(anclaje, esperados[i].anclaje);
        EXPECT_EQ(ancho, esperados[i].ancho);
        EXPECT_EQ(alto, esperados[i].alto);
    }

    // Holds the same values as b but is another object. The records are searched by the element's
    // address, so it is not found.
    Elemento otro{0., 0.};
    EXPECT_EQ(distcomp_quita(posiciones, &otro), FALSO);
    EXPECT_EQ(distcomp_quita(posiciones, &b), CIERTO);
    ASSERT_EQ(arr_NumElemsPuntero(posiciones), 2u);
    double x;
    // Outputs that are not wanted may be null. The x tells the records apart: the removed one had
    // -10 and the one after it has 0.
    distcomp_damePosiciones(arr_GetPunteroST(posiciones, 1, distcomp_t), &x, nullptr, nullptr);
    EXPECT_EQ(x, 0.) << "the later record moved down one place";
    EXPECT_EQ(distcomp_quita(posiciones, &b), FALSO);
    distcomp_destruyeArray(&posiciones);
    EXPECT_EQ(posiciones, nullptr);
}
