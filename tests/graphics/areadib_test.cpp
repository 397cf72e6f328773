// Drawing areas: the mapping between pixels and metres both ways (with and
// without a view), the scale and window callbacks, sizes before and after
// the window exists, scroll steps with their arithmetic and native calls,
// limiting, fractions, the greyed background while disabled, and tooltips.
#include "toolkit/vst_test_toolkit.h"

#include <headless/headless_areadib.h>
#include <vestrol/areadib.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtraton.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A plan view: metres from an origin at a scale, y up in metres and down in pixels.
struct Vista {
    double escala = 2.;        // pixels per metre
    double x0 = 10., y0 = 50.; // world point at pixel (0, 0)
    // Holds the address from the latest pon_escala call. The tests compare it by address and do
    // not read through it, so the type of the scale does not matter here.
    void *ultimaEscala = nullptr;
    int abiertas = 0, cerradas = 0;
    std::vector<std::string> scrolls;
};

// The exact inverse of a_pixels for whole pixels. Dividing by a double keeps the fraction, and y
// is subtracted because pixel rows grow downwards. With scale 2, pixel (100, 100) gives 10 + 50 =
// 60 m across and 50 - 50 = 0 m up.
void a_metros(void *v, ublong x, ublong y, double *xm, double *ym)
{
    const Vista *vista = static_cast<const Vista *>(v);
    *xm = vista->x0 + x / vista->escala;
    *ym = vista->y0 - y / vista->escala;
}

// Rounds to the nearest pixel, halves away from zero, so a world point that falls between pixels
// does not come back unchanged through a_metros. With scale 2, (0, 60) gives (0 - 10) * 2 = -20
// and (50 - 60) * 2 = -20; negative pixels are valid and lie left of or above the window.
void a_pixels(void *v, double x, double y, ublong *xp, ublong *yp)
{
    const Vista *vista = static_cast<const Vista *>(v);
    *xp = (ublong)std::lround((x - vista->x0) * vista->escala);
    *yp = (ublong)std::lround((vista->y0 - y) * vista->escala);
}

void pon_escala(void *v, void *escala)
{
    static_cast<Vista *>(v)->ultimaEscala = escala;
}

void abre(void *v)
{
    static_cast<Vista *>(v)->abiertas++;
}

void cierra(void *v)
{
    static_cast<Vista *>(v)->cerradas++;
}

// Flattens the step and the event into one line of text. The scroll notice test compares that line
// literally, so a change in the wording or in the order of the fields has to be made there as
// well.
void scroll_vertical(void *v, EventoRaton_t *evt, ublong paso)
{
    ublong x, y;
    evtraton_getPunto(evt, &x, &y);
    static_cast<Vista *>(v)->scrolls.push_back("v " + std::to_string(paso) + " kind " +
                                                std::to_string(evtraton_getTipo(evt)) + " button " +
                                                std::to_string(evtraton_getBoton(evt)) + " at " +
                                                std::to_string(x) + "," + std::to_string(y));
}

// The datum is a heap cell that holds the address of the counter, not the counter itself, hence
// the two dereferences. cuenta_acciones builds that cell.
void cuenta_accion(EventoAccion_t *, void *dato)
{
    ++**static_cast<int **>(dato);
}

class AreaDibTest : public VstTestToolkit {
protected:
    // Runs destruye even when the test has already called it at the end of a loop, which is why
    // destruye checks comp_ for null before reading from it. The component has to go before the
    // base class takes the toolkit down.
    void TearDown() override
    {
        destruye();
        VstTestToolkit::TearDown();
    }

    void destruye()
    {
        // A component whose window was opened is closed before it is destroyed; one that was never
        // opened goes straight to comp_destruye.
        if (comp_ != nullptr && comp_->creado == CIERTO)
            comp_cerrar(comp_);
        comp_destruye(&comp_);
    }

    // Leaves the component in comp_ and returns the drawing area inside it. The fixture tracks a
    // single component, so a test that needs a fresh one calls destruye first; otherwise the
    // previous component would be lost.
    AreaDib_t *crea(ubulong ancho = 300, ubulong alto = 200)
    {
        comp_ = areadib_crea("area", ancho, alto);
        return areadib_getAreaDibujo(comp_);
    }

    // Opens the area as a window of the given size.
    void abre_ventana(ubulong ancho, ubulong alto)
    {
        comp_abrir(comp_);
        comp_setLimites(comp_, 0, 0, ancho, alto, CIERTO);
        // Opening and sizing may leave entries of their own in the journal. Clearing it last makes
        // the counts and last entries seen by a test belong to the calls made after this helper.
        headless_diario_limpia();
    }

    int *acciones_ = nullptr;
    // Counts the area's action events into *contador.
    void cuenta_acciones(int *contador)
    {
        acciones_ = contador;
        // The cell comes from the ubixspy allocator and is handed over with the receiver; the
        // fixture keeps no pointer to it and does not free it. The counter it points at must stay
        // alive until the component is destroyed.
        int **dato = static_cast<int **>(ubixspy_nousar_malloc(sizeof(int *)));
        *dato = acciones_;
        comp_anadeReceptorAccion(comp_, rcpaccion_creaConDato(cuenta_accion, dato));
    }

    Componente_t *comp_ = nullptr;
};

// Turns a missing journal entry into "(none)", so that tables can state that a native call was not
// made. Building a std::string straight from the null pointer would not be valid.
std::string ultima(const char *funcion)
{
    const char *texto = headless_diario_ultima(funcion);
    return texto != nullptr ? texto : "(none)";
}

} // namespace

// With no view, metres become pixels by rounding to the nearest, halves away from zero: 2.4 gives
// 2, 2.6 gives 3, 0.5 gives 1 and -0.5 gives -1. The way back returns the whole pixel number, not
// the metres it started from, so the second half compares with the pixel columns.
TEST_F(AreaDibTest, WithoutAViewPixelsAndMetresAreTheSameNumbers)
{
    AreaDib_t *area = crea();
    struct Caso {
        double xm, ym;
        ublong xp, yp;
    } casos[] = {
        {0., 0., 0, 0}, {2.4, 2.6, 2, 3}, {-2.4, -2.6, -2, -3}, {1e6, -1e6, 1000000, -1000000}, {0.5, -0.5, 1, -1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.xm) + ", " + std::to_string(c.ym));
        // No case expects 99, so an output that the call leaves unwritten shows up as a failure.
        ublong xp = 99, yp = 99;
        areadib_metrosAPixels(area, c.xm, c.ym, &xp, &yp);
        EXPECT_EQ(xp, c.xp);
        EXPECT_EQ(yp, c.yp);
        double xm = 99., ym = 99.;
        areadib_pixelsAMetros(area, c.xp, c.yp, &xm, &ym);
        EXPECT_EQ(xm, (double)c.xp);
        EXPECT_EQ(ym, (double)c.yp);
    }
    EXPECT_EQ(areadib_tiene_vista_asociada(area), FALSO);
    // Asking for the view when there is none is an internal error rather than a null result;
    // callers check areadib_tiene_vista_asociada first.
    EXPECT_ERROR_INTERNO(areadib_vistaupl(area), "(area->vistaAsociada) != NULL");
}

TEST_F(AreaDibTest, WithAViewBothDirectionsGoThroughIt)
{
    AreaDib_t *area = crea();
    Vista vista;
    // The close callback comes before the open one in this list. Both have the same signature, so
    // swapping them would still compile.
    areadib_setFuncionPixelsMetros(area, &vista, a_metros, a_pixels, pon_escala, cierra, abre, nullptr, nullptr);
    EXPECT_EQ(areadib_tiene_vista_asociada(area), CIERTO);
    EXPECT_EQ(areadib_vistaupl(area), &vista);
    struct Caso {
        double xm, ym;
        ublong xp, yp;
    } casos[] = {
        {10., 50., 0, 0},      // the view's origin is the top-left pixel
        {60., 0., 100, 100},   // y grows upwards in metres and downwards in pixels
        {0., 60., -20, -20},   // left of and above the window
        {10.5, 49.5, 1, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.xm) + ", " + std::to_string(c.ym));
        ublong xp = 99, yp = 99;
        areadib_metrosAPixels(area, c.xm, c.ym, &xp, &yp);
        EXPECT_EQ(xp, c.xp);
        EXPECT_EQ(yp, c.yp);
        double xm = 0., ym = 0.;
        areadib_pixelsAMetros(area, c.xp, c.yp, &xm, &ym);
        EXPECT_DOUBLE_EQ(xm, c.xm);
        EXPECT_DOUBLE_EQ(ym, c.ym);
    }
    // The scale is changed in the view without telling the area. The next conversion must already
    // use it, (60 - 10) * 4 = 200 and (50 - 0) * 4 = 200, which shows that the area asks the view
    // on each conversion instead of keeping results.
    vista.escala = 4.;
    ublong xp, yp;
    areadib_metrosAPixels(area, 60., 0., &xp, &yp);
    EXPECT_EQ(xp, 200);
    EXPECT_EQ(yp, 200);
}

TEST_F(AreaDibTest, ScaleAndWindowCallbacksReachTheViewOnlyWhenThereIsOne)
{
    AreaDib_t *area = crea();
    int escala = 0;
    // With no view associated these three calls must do nothing and raise no error.
    areadib_setEscala(area, &escala);
    areadib_notificaAbrirVentana(area);
    areadib_notificaCerrarVentana(area);

    Vista vista;
    areadib_setFuncionPixelsMetros(area, &vista, a_metros, a_pixels, pon_escala, cierra, abre, nullptr, nullptr);
    areadib_setEscala(area, &escala);
    EXPECT_EQ(vista.ultimaEscala, &escala);
    // Two openings against one closing give different counts, so callbacks wired the wrong way
    // round would be noticed.
    areadib_notificaAbrirVentana(area);
    areadib_notificaAbrirVentana(area);
    areadib_notificaCerrarVentana(area);
    EXPECT_EQ(vista.abiertas, 2);
    EXPECT_EQ(vista.cerradas, 1);

    // A view without callbacks is accepted when it is set, but the notice that needs a missing one
    // then raises an internal error. Having no view at all is the quiet case; having a view with a
    // null function is not.
    areadib_setFuncionPixelsMetros(area, &vista, a_metros, a_pixels, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_ERROR_INTERNO(areadib_setEscala(area, &escala), "(area->funcionSetEscala) != NULL");
    EXPECT_ERROR_INTERNO(areadib_notificaAbrirVentana(area), "(area->abreVent) != NULL");
}

TEST_F(AreaDibTest, ConversionPreconditions)
{
    AreaDib_t *area = crea();
    Vista vista;
    ublong l;
    double d;
    // The output pointers are checked one by one, so each call passes a single null and expects
    // the message that names that argument. The converted values do not matter here.
    EXPECT_ERROR_INTERNO(areadib_metrosAPixels(area, 0., 0., nullptr, &l), "(xp) != NULL");
    EXPECT_ERROR_INTERNO(areadib_metrosAPixels(area, 0., 0., &l, nullptr), "(yp) != NULL");
    EXPECT_ERROR_INTERNO(areadib_pixelsAMetros(area, 0, 0, &d, nullptr), "(ym) != NULL");
    EXPECT_ERROR_INTERNO(
        areadib_setFuncionPixelsMetros(area, &vista, nullptr, a_pixels, nullptr, nullptr, nullptr, nullptr, nullptr),
        "(pixelsAMetros) != NULL");
    EXPECT_ERROR_INTERNO(areadib_getAreaDibujo(nullptr), "(comp) != NULL");
    // A valid component of another type shows that the type is checked as well as null. The
    // fixture only tracks comp_, so this panel is destroyed here.
    Componente_t *otro = vsttest::crea_componente(IT_PANEL, "p");
    EXPECT_ERROR_INTERNO(areadib_getAreaDibujo(otro), "comp->tipo == IT_AREADIB");
    comp_destruye(&otro);
}

// Before the window exists the size is the one given at creation. Once it is open the size comes
// from the component, and with scroll bars it is asked of the native layer, which the journal
// count tells apart even though the width is the same 400.
TEST_F(AreaDibTest, SizesComeFromTheRecordTheComponentOrTheNativeBars)
{
    AreaDib_t *area = crea(300, 200);
    ubulong w = 0, h = 0;
    areadib_getTamano(area, &w, &h);
    EXPECT_EQ(w, 300u);
    EXPECT_EQ(h, 200u);
    areadib_getTamanoSinScroll(area, &w, &h);
    EXPECT_EQ(w, 300u);
    EXPECT_EQ(h, 200u);
    // The creation size also becomes the minimum size of the area.
    EXPECT_EQ(area->anchoMinimo, 300);
    EXPECT_EQ(area->altoMinimo, 200);
    // Printing needs the window to exist, so the same call succeeds at the end of this test.
    EXPECT_ERROR_INTERNO(areadib_imprimeAreaDibujo(area), "area->comp->creado == CIERTO");

    abre_ventana(400, 250);
    areadib_getTamano(area, &w, &h);
    EXPECT_EQ(w, 400u);
    EXPECT_EQ(h, 250u);
    EXPECT_EQ(headless_diario_cuenta("areadib_tamano"), 0u) << "without bars the component's own size";

    areadib_set_conScroll(area, CIERTO);
    areadib_getTamano(area, &w, &h);
    EXPECT_EQ(headless_diario_cuenta("areadib_tamano"), 1u);
    EXPECT_EQ(w, 400u);
    areadib_getTamanoSinScroll(area, &w, &h);
    // The size without scroll takes the thickness of one bar off both the width and the height.
    EXPECT_EQ(w, 400u - HEADLESS_ANCHO_BARRA_SCROLL);
    EXPECT_EQ(h, 250u - HEADLESS_ANCHO_BARRA_SCROLL);
    areadib_imprimeAreaDibujo(area);
    EXPECT_EQ(headless_diario_cuenta("areadib_imprime"), 1u);
}

// A step moves the position the opposite way, and the limits then stretch just enough to hold the
// view. With a view of 50 by 40 in a world of 0 to 100, a step of -80 puts x at 80, and its far
// edge 80 + 50 = 130 becomes xMax. A step of 10 puts x at -10, which becomes xMin, while the far
// edge at 40 leaves xMax alone.
TEST_F(AreaDibTest, ScrollStepsMoveThePositionAndWidenTheWorld)
{
    struct Caso {
        std::string nombre;
        ublong dx, dy;
        ublong x, y, xMin, xMax, yMin, yMax;
    } casos[] = {
        {"(10, 0) from the origin shows the world's left edge and more", 10, 0, -10, 0, -10, 100, 0, 100},
        {"(-80, 0) passes the right edge", -80, 0, 80, 0, 0, 130, 0, 100},
        {"(0, -70) passes the bottom edge (view 40 high)", 0, -70, 0, 70, 0, 100, 0, 110},
        {"inside the world nothing widens", -20, -10, 20, 10, 0, 100, 0, 100},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        AreaDib_t *area = crea();
        areadib_set_conScroll(area, CIERTO);
        abre_ventana(50, 40);
        areadib_estableceLimitesYPosicion(area, 0, 100, 0, 100, 0, 0, FALSO);
        areadib_haceScrollVentana(area, c.dx, c.dy);
        ublong x, y;
        areadib_getPosicion(area, &x, &y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(area->xMin, c.xMin);
        EXPECT_EQ(area->xMax, c.xMax);
        EXPECT_EQ(area->yMin, c.yMin);
        EXPECT_EQ(area->yMax, c.yMax);
        ublong dx, dy;
        areadib_getIncremento(area, &dx, &dy);
        EXPECT_EQ(dx, c.dx);
        EXPECT_EQ(dy, c.dy);
        // Reading the increment also resets it, so a second reader gets zeros until there is
        // another step.
        areadib_getIncremento(area, &dx, &dy);
        EXPECT_EQ(dx, 0) << "read once";
        EXPECT_EQ(dy, 0);
        destruye();
    }
}

// Separates the three effects of a step: moving the content, updating the bars and sending an
// action event. The last two numbers of the bar entry are the new position, the step with its sign
// changed. Its first number is 1 for the calls that take both axes and 0 for those that take one.
// Only the two native bar notices send an action.
TEST_F(AreaDibTest, EachKindOfStepAsksTheNativeLayerForItsOwnCalls)
{
    struct Caso {
        std::string nombre;
        void (*paso)(AreaDib_t *);
        std::string mover; // journal of the content's scroll, "(none)" when not moved
        std::string barras;
        int acciones;
    } casos[] = {
        {"bars only", [](AreaDib_t *a) { areadib_actualizaBarrasScroll(a, 5, 6); }, "(none)", "1, -5, -6", 0},
        {"content and bars", [](AreaDib_t *a) { areadib_haceScrollVentana(a, 5, 6); }, "5, 6", "1, -5, -6", 0},
        {"vertical", [](AreaDib_t *a) { areadib_haceScrollVertical(a, 6); }, "0, 6", "0, 0, -6", 0},
        {"native horizontal bar without a function", [](AreaDib_t *a) { areadib_notificaScrollHorizontal(a, 7); },
         "7, 0", "0, -7, 0", 1},
        {"native vertical bar without a function", [](AreaDib_t *a) { areadib_notificaScrollVertical(a, 7); },
         "0, 7", "0, 0, -7", 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        AreaDib_t *area = crea();
        areadib_set_conScroll(area, CIERTO);
        // The receiver writes to this local, so destruye has to run before the turn ends and the
        // variable goes away.
        int acciones = 0;
        cuenta_acciones(&acciones);
        abre_ventana(50, 40);
        c.paso(area);
        EXPECT_EQ(ultima("areadib_scrollVentana"), c.mover);
        EXPECT_EQ(ultima("areadib_actualizaScroll"), c.barras);
        EXPECT_EQ(acciones, c.acciones);
        destruye();
    }
}

// When the view supplies a scroll function, the area passes it an event and the step and leaves
// both the position and the content to it. Without one, the same notice moves the area itself, as
// the previous test shows.
TEST_F(AreaDibTest, NativeScrollNoticesGoToTheViewWhenItHasAFunction)
{
    AreaDib_t *area = crea();
    areadib_set_conScroll(area, CIERTO);
    Vista vista;
    areadib_setFuncionPixelsMetros(area, &vista, a_metros, a_pixels, nullptr, nullptr, nullptr, scroll_vertical,
                                   nullptr);
    abre_ventana(50, 40);
    areadib_notificaScrollVertical(area, 12);
    // Has to stop the test on failure, since the next line reads the first element.
    ASSERT_EQ(vista.scrolls.size(), 1u);
    EXPECT_EQ(vista.scrolls[0], "v 12 kind 5 button 1 at 0,0");
    ublong x, y;
    areadib_getPosicion(area, &x, &y);
    EXPECT_EQ(y, 0) << "the view scrolls by itself";
    EXPECT_EQ(headless_diario_cuenta("areadib_scrollVentana"), 0u);
}

TEST_F(AreaDibTest, WithoutAWindowStepsChangeNothing)
{
    AreaDib_t *area = crea();
    areadib_set_conScroll(area, CIERTO);
    // Limits and position are stored even though there is no window yet, but the bars are not
    // updated despite the final CIERTO. The steps that follow then find no window and leave 10 and
    // 20 in place.
    areadib_estableceLimitesYPosicion(area, 0, 100, 0, 100, 10, 20, CIERTO);
    areadib_haceScrollVentana(area, 5, 5);
    ublong x, y;
    areadib_getPosicion(area, &x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(headless_diario_cuenta("areadib_actualizaScroll"), 0u);
    // These steps would leave the world by far. They come back unchanged because limiting also
    // needs a window, even with the restriction switched on.
    ublong dx = 500, dy = -500;
    areadib_noPermitirDesplazarseFueraDeLosLimites(area);
    areadib_limitaScrollVentana(area, &dx, &dy);
    EXPECT_EQ(dx, 500);
    EXPECT_EQ(dy, -500);
}

// The view is 50 by 30 and stands at (40, 50) in a world of 0 to 100. It can go right by 100 - 50
// - 40 = 10, so -30 is cut to -10, and left by 40, so 60 is cut to 40. Downwards it has 100 - 30 -
// 50 = 20, and upwards 50.
TEST_F(AreaDibTest, LimitingKeepsTheViewInsideTheWorld)
{
    struct Caso {
        std::string nombre;
        bool permitirFuera;
        ublong dx, dy, esperadoX, esperadoY;
    } casos[] = {
        {"past the right edge", false, -30, 0, -10, 0},
        {"past the left edge", false, 60, 0, 40, 0},
        {"past the bottom edge (view 30 high at 50)", false, 0, -40, 0, -20},
        {"past the top edge", false, 0, 70, 0, 50},
        {"inside", false, 5, -5, 5, -5},
        {"outside allowed", true, -300, 300, -300, 300},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        AreaDib_t *area = crea();
        areadib_set_conScroll(area, CIERTO);
        // Going outside the limits is allowed by default, and the restriction has to be asked for
        // on each new area.
        if (!c.permitirFuera)
            areadib_noPermitirDesplazarseFueraDeLosLimites(area);
        abre_ventana(50, 30);
        areadib_estableceLimitesYPosicion(area, 0, 100, 0, 100, 40, 50, FALSO);
        // The steps are limited in place, so the call works on copies and the case keeps its own
        // values.
        ublong dx = c.dx, dy = c.dy;
        areadib_limitaScrollVentana(area, &dx, &dy);
        EXPECT_EQ(dx, c.esperadoX);
        EXPECT_EQ(dy, c.esperadoY);
        destruye();
    }
}

// The fraction is (x - xMin) / (xMax - xMin), here (200 - 100) / 400 = 0.25, and it is not
// clamped: -50 in 0 to 100 gives -0.5. An empty range has no quotient, so 0 to 0 answers 0 and 5
// to 5 answers 0.5.
TEST_F(AreaDibTest, PositionsAsFractions)
{
    struct Caso {
        std::string nombre;
        ublong xMin, xMax, x;
        double esperado;
    } casos[] = {
        {"limits 0..0", 0, 0, 0, 0.},
        {"maximum not above the minimum", 5, 5, 5, 0.5},
        {"a quarter", 100, 500, 200, 0.25},
        {"outside the world", 0, 100, -50, -0.5},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        AreaDib_t *area = crea();
        // Written directly into the record because areadib_estableceLimitesYPosicion rejects a
        // position outside the limits, which one of the cases needs.
        area->xMin = c.xMin;
        area->xMax = c.xMax;
        area->posicionX = c.x;
        area->yMin = 0;
        area->yMax = 0;
        double fx = -1., fy = -1.;
        areadib_getPosicionEnPorcentaje(area, &fx, &fy);
        EXPECT_DOUBLE_EQ(fx, c.esperado);
        EXPECT_DOUBLE_EQ(fy, 0.);
        destruye();
    }
}

// The fraction is taken of the world and then held so that the whole view fits. With a view 200
// wide, 0.95 of 1000 is 950 but stops at 1000 - 200 = 800; with a height of 100, 0.9 of 500 is 450
// and stops at 400. Negative fractions stop at the minimum.
TEST_F(AreaDibTest, PositionFromFractionsStaysInsideTheWorld)
{
    struct Caso {
        std::string nombre;
        double fx, fy;
        ublong x, y;
    } casos[] = {
        {"the middle", 0.5, 0.5, 500, 250},
        {"near the end the view's far edge stops at the world's", 0.95, 0.9, 800, 400},
        {"below the start", -0.5, -1., 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        AreaDib_t *area = crea();
        areadib_set_conScroll(area, CIERTO);
        abre_ventana(200, 100);
        areadib_estableceLimitesYPosicionEnPorcentaje(area, 0, 1000, 0, 500, c.fx, c.fy, CIERTO);
        ublong x, y;
        areadib_getPosicion(area, &x, &y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(area->xMax, 1000);
        EXPECT_EQ(headless_diario_cuenta("areadib_actualizaScroll"), 1u);
        destruye();
    }
    AreaDib_t *area = crea();
    areadib_set_conScroll(area, CIERTO);
    // Unlike areadib_estableceLimitesYPosicion, which stores its values without a window, the
    // version with fractions leaves the record as it was.
    areadib_estableceLimitesYPosicionEnPorcentaje(area, 0, 1000, 0, 500, 0.5, 0.5, CIERTO);
    EXPECT_EQ(area->xMax, 0) << "without a window nothing is stored";
    EXPECT_EQ(area->posicionX, 0);
}

// The given y is measured from the bottom of the world to the bottom of the view, so the stored
// one is the maximum less the view height less y. With a window 40 high that is 100 - 40 - 30 =
// 30. Without a window the height counts as 100, which gives -30.
TEST_F(AreaDibTest, InvertedVerticalPositionCountsFromTheBottom)
{
    AreaDib_t *area = crea();
    areadib_set_con_scroll_ficticio(area);
    areadib_estableceLimitesYPosicionYInversa(area, 0, 100, 0, 100, 10, 30, CIERTO);
    EXPECT_EQ(area->posicionX, 10);
    EXPECT_EQ(area->posicionY, -30) << "without a window the view is the world's height";
    abre_ventana(50, 40);
    areadib_estableceLimitesYPosicionYInversa(area, 0, 100, 0, 100, 10, 30, CIERTO);
    EXPECT_EQ(area->posicionY, 30);
    EXPECT_EQ(ultima("areadib_actualizaScroll"), "1, 10, 30");
}

TEST_F(AreaDibTest, ScrollPreconditions)
{
    AreaDib_t *area = crea();
    ublong x, y;
    // A step is accepted with either kind of scrolling, whereas setting the limits and reading the
    // increment need the real one.
    EXPECT_ERROR_INTERNO(areadib_haceScrollVentana(area, 1, 1),
                         "area->conScroll == CIERTO || area->con_scroll_ficticio == CIERTO");
    EXPECT_ERROR_INTERNO(areadib_estableceLimitesYPosicion(area, 0, 10, 0, 10, 0, 0, FALSO),
                         "area->conScroll == CIERTO");
    EXPECT_ERROR_INTERNO(areadib_getIncremento(area, &x, &y), "area->conScroll == CIERTO");
    areadib_set_conScroll(area, CIERTO);
    struct Caso {
        ublong xMin, xMax, yMin, yMax, x, y;
        const char *texto;
    } casos[] = {
        {10, 0, 0, 10, 5, 5, "xMin <= xMax"},
        {0, 10, 10, 0, 5, 5, "yMin <= yMax"},
        {0, 10, 0, 10, 11, 5, "posicionX >= xMin && posicionX <= xMax"},
        {0, 10, 0, 10, 5, -1, "posicionY >= yMin && posicionY <= yMax"},
    };
    // In the inverted ranges the position 5 lies outside as well, yet the message is the one about
    // the range, so the limits are checked before the position.
    for (const Caso &c : casos)
        EXPECT_ERROR_INTERNO(areadib_estableceLimitesYPosicion(area, c.xMin, c.xMax, c.yMin, c.yMax, c.x, c.y, FALSO),
                             c.texto);
    // Depends on the bars having been switched on above: fictitious scrolling cannot be added to
    // an area that already has real bars.
    EXPECT_ERROR_INTERNO(areadib_set_con_scroll_ficticio(area), "area->conScroll == FALSO");
    EXPECT_ERROR_INTERNO(areadib_setProporciones(area, 0.), "ES_CERO(proporcion)==FALSE");
    areadib_setProporciones(area, 1.5);
    EXPECT_EQ(area->proporcion, 1.5);
    // This can be asked for once per area; a second request is an internal error.
    areadib_forzar_redibujo_al_mostrar_ocultar_scrolls(area);
    EXPECT_ERROR_INTERNO(areadib_forzar_redibujo_al_mostrar_ocultar_scrolls(area),
                         "area->forzar_redibujo_al_mostrar_ocultar_scrolls == FALSO");
}

TEST_F(AreaDibTest, FictitiousScrollingKeepsNativeBarsOff)
{
    AreaDib_t *area = crea();
    areadib_set_con_scroll_ficticio(area);
    // In this order the request for real bars is ignored without an error. The opposite order is
    // rejected, as the preconditions test shows.
    areadib_set_conScroll(area, CIERTO);
    EXPECT_EQ(area->conScroll, FALSO);
    EXPECT_EQ(area->con_scroll_ficticio, CIERTO);
    ublong x = 9, y = 9;
    abre_ventana(50, 40);
    areadib_getPosicionSegunScroll(area, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    areadib_haceScrollVentana(area, 3, 4);
    EXPECT_EQ(area->posicionX, -3);
    EXPECT_EQ(area->posicionY, -4);
}

// Disabling puts the colour aside and shows grey. A colour set meanwhile replaces the one put
// aside and appears on enabling. Disabling twice must not put the grey aside, or enabling would
// bring back 0xC0C0C0 instead of 0x123456.
TEST_F(AreaDibTest, DisablingGreysAndEnablingRestoresTheColour)
{
    struct Caso {
        std::string nombre;
        void (*entretanto)(AreaDib_t *); // while disabled
        ublong esperado;
    } casos[] = {
        {"the colour it had", [](AreaDib_t *) {}, 0x123456},
        {"a colour set while disabled", [](AreaDib_t *a) { areadib_colorDeFondoRGB(a, 0x00FF00); }, 0x00FF00},
        {"disabled twice", [](AreaDib_t *a) { comp_setActivo(a->comp, FALSO); }, 0x123456},
        {"the theme's panel colour", [](AreaDib_t *a) { areadib_colorDeFondoPanel(a); }, COMP_FONDO_TEMA},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        AreaDib_t *area = crea();
        areadib_colorDeFondoRGB(area, 0x123456);
        EXPECT_EQ(comp_->colorFondo, 0x123456);
        comp_setActivo(comp_, FALSO);
        EXPECT_EQ(comp_->colorFondo, 0xC0C0C0);
        c.entretanto(area);
        EXPECT_EQ(comp_->colorFondo, 0xC0C0C0) << "stays grey while disabled";
        comp_setActivo(comp_, CIERTO);
        EXPECT_EQ(comp_->colorFondo, c.esperado);
        destruye();
    }
    AreaDib_t *area = crea();
    areadib_sinColorDeFondo(area);
    comp_setActivo(comp_, FALSO);
    EXPECT_EQ(comp_->colorFondo, COMP_FONDO_TRANSPARENTE) << "a transparent area is not greyed";
    areadib_colorDeFondo(area, 1);
    EXPECT_ERROR_INTERNO(areadib_colorDeFondo(area, 256), "indiceColorFondo < 256");
}

namespace {

// Works both ways: the test fills in the text and the answer, and da_tooltip writes down the
// arguments it was given.
struct Tooltip {
    const char *texto = nullptr;
    UBBOOL respuesta = FALSO;
    bool pidioTexto = false;
    ublong x = 0, y = 0;
    ubulong v1 = 0, v2 = 0;
};

// A null texto means that the caller wants no text, so none is written. Otherwise the text is
// written whatever the answer is, which the case with a stale text relies on. It is a new copy on
// each call because the area takes charge of releasing it.
UBBOOL da_tooltip(AreaDib_t *, ublong x, ublong y, char **texto, ubulong v1, ubulong v2, void *datos)
{
    Tooltip *t = static_cast<Tooltip *>(datos);
    t->pidioTexto = texto != nullptr;
    t->x = x;
    t->y = y;
    t->v1 = v1;
    t->v2 = v2;
    if (texto != nullptr && t->texto != nullptr)
        *texto = cad_copia_cadena(t->texto);
    return t->respuesta;
}

} // namespace

TEST_F(AreaDibTest, TooltipsHandBackAWideCopyOnlyWhenAnswered)
{
    AreaDib_t *area = crea();
    EXPECT_ERROR_INTERNO(areadib_tooltip(comp_, 0, 0, nullptr, 0, 0), "(area->funcion_tooltip) != NULL");
    EXPECT_ERROR_INTERNO(areadib_no_usar_establece_callback_tooltip(area, nullptr, nullptr),
                         "(funcion_tooltip) != NULL");
    struct Caso {
        std::string nombre;
        const char *texto;
        UBBOOL respuesta;
        bool pide;
        const wchar_t *esperado;
    } casos[] = {
        {"answered with text", "Wall 3", CIERTO, true, L"Wall 3"},
        {"text written but not answered (freed, not handed)", "stale", FALSO, true, nullptr},
        {"answered without text", nullptr, CIERTO, true, nullptr},
        {"no text asked", "unused", CIERTO, false, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Tooltip t;
        t.texto = c.texto;
        t.respuesta = c.respuesta;
        areadib_no_usar_establece_callback_tooltip(area, da_tooltip, &t);
        // A non-null starting value, so that a null result proves that the call wrote the output.
        wchar_t *texto = reinterpret_cast<wchar_t *>(&t); // must be overwritten
        UBBOOL r = areadib_tooltip(comp_, 12, 34, c.pide ? &texto : nullptr, 5, 6);
        EXPECT_EQ(r, c.respuesta);
        EXPECT_EQ(t.pidioTexto, c.pide);
        EXPECT_EQ(t.x, 12);
        EXPECT_EQ(t.y, 34);
        EXPECT_EQ(t.v1, 5u);
        EXPECT_EQ(t.v2, 6u);
        // When no text was asked for, texto still holds that starting value and must be neither
        // compared nor released.
        if (!c.pide)
            continue;
        if (c.esperado == nullptr) {
            EXPECT_EQ(texto, nullptr);
        } else {
            ASSERT_NE(texto, nullptr);
            EXPECT_EQ(std::wstring(texto), std::wstring(c.esperado));
            // The wide copy belongs to the caller once it is handed back.
            widestr_nousar_destruye(&texto, __FILE__, __LINE__);
        }
    }
}
