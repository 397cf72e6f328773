// Sliders: a double between fixed limits bound to the caller's variable,
// written on acceptance only and beyond the slider's own tolerance; the
// native table reached only with a window; the user's moves.
#include "toolkit/vst_test_toolkit.h"

#include <headless/headless_slider.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/sttext.h>
#include <vestrol/trackbar.h>
#include <vestrol/vestrol_textos.h>

#include <cmath>
#include <string>

namespace {

// The tests work on a real slider built over a local double, and no step goes through a mouse or a
// screen: the headless layer records native calls in a journal and plays the user's moves. The
// double has to outlive the slider, because acceptance writes through its address. A slider added
// to a panel is destroyed through the panel's root component, while one that stays alone is
// destroyed directly.
class SliderTest : public VstTestToolkit {};

// Shared with the receiver below, which ignores its data pointer. It has to go back to zero before
// a move for the count to belong to that move alone.
int s_acciones = 0;

void i_cuenta_accion(EventoAccion_t *, void *)
{
    ++s_acciones;
}

TEST_F(SliderTest, ASliderStartsFromItsVariable)
{
    struct Caso {
        bool vertical;
        double valor, minimo, maximo, incremento;
    };
    // The third row has limits and value all equal to 3: a range of zero width is accepted as long
    // as the value lies on it.
    const Caso casos[] = {{false, 2.5, 0., 10., 0.5}, {true, -1., -1., 1., 0.25}, {false, 3., 3., 3., 1.}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.valor));
        double variable = c.valor;
        Componente_t *comp = c.vertical ? trackbar_creaVertical("t", &variable, c.minimo, c.maximo, c.incremento)
                                        : trackbar_creaHorizontal("t", &variable, c.minimo, c.maximo, c.incremento);
        TrackBar_t *trackbar = trackbar_getTrackBar(comp);
        EXPECT_EQ(comp->tipo, IT_TRACKBAR);
        EXPECT_EQ(trackbar_getComponente(trackbar), comp);
        EXPECT_STREQ(comp_getTexto_u(comp), L"TrackBar");
        EXPECT_EQ(comp->tabStop, CIERTO);
        EXPECT_EQ(trackbar_esVertical(trackbar), c.vertical ? CIERTO : FALSO);
        EXPECT_EQ(trackbar_getValor(trackbar), c.valor);
        EXPECT_EQ(trackbar_getIncremento(trackbar), c.incremento);
        // 99 is no limit in the table, so a limit that trackbar_getRango left unwritten would fail
        // the comparison.
        double minimo = 99., maximo = 99.;
        trackbar_getRango(trackbar, &minimo, &maximo);
        EXPECT_EQ(minimo, c.minimo);
        EXPECT_EQ(maximo, c.maximo);
        comp_destruye(&comp);
    }
}

// Acceptance writes the value only when it differs by 1e-7 or more.
TEST_F(SliderTest, AcceptanceWritesBeyondTheSlidersTolerance)
{
    struct Caso {
        const char *nombre;
        double variable_despues; // the caller's variable moved behind the slider's back
        double valor;            // the slider's value at acceptance
        bool cambia;
        double esperado;
    };
    // Each slider is created over 5. With the variable moved to 5.00000009 the difference is
    // 0.9e-7, so the variable keeps its value; at 5.00000011 it is 1.1e-7, so the slider's 5 is
    // written back.
    const Caso casos[] = {
        {"untouched", 5., 5., false, 5.},
        {"moved", 5., 7.5, true, 7.5},
        {"below the tolerance", 5. + 0.9e-7, 5., false, 5. + 0.9e-7},
        {"just beyond the tolerance", 5. + 1.1e-7, 5., true, 5.},
        {"far below", 5., 0., true, 0.},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        double variable = 5.;
        Componente_t *comp = trackbar_creaHorizontal("t", &variable, 0., 10., 0.5);
        TrackBar_t *trackbar = trackbar_getTrackBar(comp);
        trackbar_setValor(trackbar, c.valor);
        EXPECT_EQ(variable, 5.) << "written before acceptance";
        // Moved after the slider took its value: acceptance has to compare with what the variable
        // holds now, not with what it held at creation.
        variable = c.variable_despues;
        // The component's data hook is called directly, so neither panel nor window is needed. Its
        // result tells whether the variable was written.
        EXPECT_EQ(comp->gestionDato(comp->datosGestionDato, comp, FALSO), c.cambia ? CIERTO : FALSO);
        EXPECT_EQ(variable, c.esperado);
        comp_destruye(&comp);
    }
}

TEST_F(SliderTest, WrongArgumentsAreInternalErrors)
{
    double variable = 5.;
    double fuera = 11.;
    EXPECT_ERROR_INTERNO(trackbar_creaHorizontal("t", NULL, 0., 10., 1.), "(valor) != NULL");
    EXPECT_ERROR_INTERNO(trackbar_creaHorizontal("t", &variable, 10., 0., 1.), "minimo <= maximo");
    EXPECT_ERROR_INTERNO(trackbar_creaVertical("t", &variable, 0., 10., 0.), "incremento > 0.");
    EXPECT_ERROR_INTERNO(trackbar_creaVertical("t", &fuera, 0., 10., 1.), "*valor >= minimo && *valor <= maximo");
    // Any ordered comparison with NaN is false, so a condition that asks for the value to be
    // inside the limits refuses it. One that asked whether it was below or above them would let it
    // through.
    double nan = NAN;
    EXPECT_ERROR_INTERNO(trackbar_creaVertical("t", &nan, 0., 10., 1.), "*valor >= minimo && *valor <= maximo");

    Componente_t *comp = trackbar_creaHorizontal("t", &variable, 0., 10., 1.);
    TrackBar_t *trackbar = trackbar_getTrackBar(comp);
    EXPECT_ERROR_INTERNO(trackbar_setValor(trackbar, 10.5), "i_dentro(trackbar, valor) == CIERTO");
    EXPECT_ERROR_INTERNO(trackbar_setValor(trackbar, -0.1), "i_dentro(trackbar, valor) == CIERTO");
    EXPECT_ERROR_INTERNO(trackbar_setIncremento(trackbar, 0.), "incremento > 0.");
    EXPECT_ERROR_INTERNO(trackbar_setIncremento(trackbar, -2.), "incremento > 0.");
    // The four refused setters must check before they store: value and increment are still those
    // given at creation.
    EXPECT_EQ(trackbar_getValor(trackbar), 5.);
    EXPECT_EQ(trackbar_getIncremento(trackbar), 1.);
    double minimo = 0.;
    EXPECT_ERROR_INTERNO(trackbar_getRango(trackbar, &minimo, NULL), "(maximo) != NULL");
    // A static text is a component of another kind, so asking for its slider record has to fail
    // instead of reading the wrong record.
    Componente_t *texto = sttext_creaSimple_u(L"t");
    EXPECT_ERROR_INTERNO(trackbar_getTrackBar(texto), "comp->tipo == IT_TRACKBAR");
    comp_destruye(&texto);
    comp_destruye(&comp);
}

// Without a window value and increment change the record only and a tooltip
// is dropped; with one, each goes to its slot.
TEST_F(SliderTest, TheNativeTableIsReachedOnlyWithAWindow)
{
    double variable = 1.;
    Componente_t *comp = trackbar_creaHorizontal("t", &variable, 0., 4., 1.);
    TrackBar_t *trackbar = trackbar_getTrackBar(comp);
    Panel_t *panel = panel_crea("p");
    panel_anade(panel, comp);
    Componente_t *raiz = panel_getComp(panel);

    // diario is the argument text expected in the journal. The tooltip row does not use valor, and
    // the other two do not use texto.
    struct Paso {
        const char *operacion;
        double valor;
        const wchar_t *texto;
        const char *diario;
    };
    const Paso pasos[] = {
        {"trackbar_setValor", 2.5, nullptr, "2.5"},
        {"trackbar_setIncremento", 0.25, nullptr, "0.25"},
        {"trackbar_setTooltip", 0., L"Zoom", "\"Zoom\""},
    };
    auto aplica = [&](const Paso &paso) {
        // The operation's name is also its key in the journal, so one string both picks the setter
        // and counts its native calls.
        if (std::string(paso.operacion) == "trackbar_setValor")
            trackbar_setValor(trackbar, paso.valor);
        else if (std::string(paso.operacion) == "trackbar_setIncremento")
            trackbar_setIncremento(trackbar, paso.valor);
        else
            trackbar_setTooltip(trackbar, paso.texto);
    };
    for (const Paso &paso : pasos) {
        SCOPED_TRACE(std::string("without window: ") + paso.operacion);
        headless_diario_limpia();
        aplica(paso);
        EXPECT_EQ(headless_diario_cuenta(paso.operacion), 0u);
    }
    EXPECT_EQ(trackbar_getValor(trackbar), 2.5);
    EXPECT_EQ(trackbar_getIncremento(trackbar), 0.25);

    comp_abrir(raiz);
    ASSERT_EQ(comp->creado, CIERTO);
    // The record already holds 2.5 and 0.25 from the pass without a window. A setter that skipped
    // equal values would count 0 here, so this also checks that a repeated value still reaches the
    // native table.
    for (const Paso &paso : pasos) {
        SCOPED_TRACE(std::string("with window: ") + paso.operacion);
        // Cleared before each step, so that the count of 1 covers this call and nothing recorded
        // while the window was opened.
        headless_diario_limpia();
        aplica(paso);
        EXPECT_EQ(headless_diario_cuenta(paso.operacion), 1u);
        EXPECT_STREQ(headless_diario_ultima(paso.operacion), paso.diario);
        EXPECT_STREQ(headless_diario_ultimo_componente(paso.operacion), comp_idUnico(comp));
    }
    comp_cerrar(raiz);
    comp_destruye(&raiz);
}

// The user's moves stop at the limits, keep the record current and fire the
// action receivers only when the value moved; acceptance then writes it.
TEST_F(SliderTest, TheUsersMovesKeepTheRecordCurrent)
{
    // pasos is a signed number of increments. acciones counts the receiver calls of one move,
    // which is 1 even when the move spans several increments.
    struct Paso {
        ublong pasos;
        double valor;
        int acciones;
    };
    // Each row starts where the one before ended, in increments of 0.5 from 1. Four steps from 1.5
    // give 3.5, one more reaches the limit 4, and two more stay there without an action. Twenty
    // steps back would give -6 and stop at 0; three steps up from there give 1.5.
    const Paso pasos[] = {{1, 1.5, 1}, {4, 3.5, 1}, {1, 4., 1}, {2, 4., 0}, {-20, 0., 1}, {-1, 0., 0}, {3, 1.5, 1}};
    double variable = 1.;
    Componente_t *comp = trackbar_creaVertical("t", &variable, 0., 4., 0.5);
    comp_anadeReceptorAccion(comp, rcpaccion_creaConDato(i_cuenta_accion, nullptr));
    Panel_t *panel = panel_crea("p");
    panel_anade(panel, comp);
    Componente_t *raiz = panel_getComp(panel);
    comp_abrir(raiz);
    for (const Paso &paso : pasos) {
        SCOPED_TRACE(std::to_string(paso.pasos));
        s_acciones = 0;
        EXPECT_EQ(headless_trackbar_mueve(comp, paso.pasos), paso.valor);
        EXPECT_EQ(trackbar_getValor(trackbar_getTrackBar(comp)), paso.valor);
        EXPECT_EQ(s_acciones, paso.acciones);
    }
    // The moves changed only the slider's record. Acceptance, started at the root, reaches the
    // slider inside the panel and writes the last value, 1.5.
    EXPECT_EQ(variable, 1.);
    comp_aceptaDatosComponente(raiz);
    EXPECT_EQ(variable, 1.5);
    comp_cerrar(raiz);
    comp_destruye(&raiz);
}

TEST_F(SliderTest, VisibilityIsTheComponentsOwn)
{
    double variable = 0.;
    Componente_t *comp = trackbar_creaHorizontal("t", &variable, 0., 1., 0.1);
    Panel_t *panel = panel_crea("p");
    panel_anade(panel, comp);
    Componente_t *raiz = panel_getComp(panel);
    // Hiding the root leaves the slider's own flag on, so trackbar_esVisible does not tell whether
    // the slider can be seen on screen; only hiding the slider itself turns it off.
    comp_setVisible(raiz, FALSO);
    EXPECT_EQ(trackbar_esVisible(trackbar_getTrackBar(comp)), CIERTO);
    comp_setVisible(comp, FALSO);
    EXPECT_EQ(trackbar_esVisible(trackbar_getTrackBar(comp)), FALSO);
    comp_destruye(&raiz);
}

} // namespace
