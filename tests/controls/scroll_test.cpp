// Scroll bars: limits and positions in integers or hundredths, bound
// variables written on acceptance only, steps, range changes, the native
// table reached only with a window, and the user's scrolling.
#include "toolkit/vst_test_toolkit.h"

#include <headless/headless_scroll.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/scrollp.h>
#include <vestrol/sttext.h>

#include <cmath>
#include <string>

namespace {

// The fixture adds nothing of its own to the toolkit. It gives these tests a suite name, and each
// test builds and destroys its own bars.
class ScrollTest : public VstTestToolkit {};

// Lives at file level because the receiver is registered with a null data pointer and has nowhere
// else to count. It keeps its value between steps, so a test has to zero it before the action it
// wants to measure.
int s_acciones = 0;

void i_cuenta_accion(EventoAccion_t *, void *)
{
    ++s_acciones;
}

// An untouched value of two decimals is written back as it was; one with
// more decimals comes back as the hundredth the bar shows.
TEST_F(ScrollTest, ABarOfDoublesKeepsHundredthsRoundedToNearest)
{
    // Inputs are in units and the 100-suffixed fields hold the same quantities in hundredths.
    // cambia says whether acceptance must report a change, and escrito is what the variable must
    // hold afterwards.
    struct Caso {
        double minimo, maximo, pagina, valor;
        ublong min100, max100, pagina100, posicion;
        bool cambia;
        double escrito;
    };
    // Rounding shows in 0.29 and 0.57: times 100 they fall just below 29 and 57 in binary, so
    // truncation would give 28 and 56. Limits and page are rounded too: 0.014 becomes 1, 0.996
    // becomes 100 and 0.016 becomes 2. Negative values go to the nearest as well, -55.6 to -56.
    // The last row reaches 2000000000 hundredths, close to the signed 32-bit maximum of
    // 2147483647.
    const Caso casos[] = {
        {0.5, 2.5, 0.25, 1.237, 50, 250, 25, 124, true, 1.24},
        {0.5, 2.5, 0.25, 0.79, 50, 250, 25, 79, false, 0.79},
        {0., 1., 0.1, 0.29, 0, 100, 10, 29, false, 0.29},
        {0., 1., 0.1, 0.57, 0, 100, 10, 57, false, 0.57},
        {-1., 1., 0.5, -0.556, -100, 100, 50, -56, true, -0.56},
        {0.014, 0.996, 0.016, 0.5, 1, 100, 2, 50, false, 0.5},
        {-20000000., 20000000., 1., 19999999.99, -2000000000, 2000000000, 100, 1999999999, false, 19999999.99},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.minimo) + ".." + std::to_string(c.maximo) + " @ " + std::to_string(c.valor));
        double variable = c.valor;
        Scroll_t *scroll = nullptr;
        Componente_t *comp = scrollp_creaDouble("s", c.minimo, c.maximo, c.pagina, &variable, FALSO, FALSO, &scroll);
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scrollp_getScroll(comp), scroll);
        EXPECT_EQ(scroll->tipo_valor, (ubulong)SCROLLP_VALOR_DOUBLE);
        ublong minimo = 0, maximo = 0;
        scrollp_getRango(scroll, &minimo, &maximo);
        EXPECT_EQ(minimo, c.min100);
        EXPECT_EQ(maximo, c.max100);
        EXPECT_EQ(scroll->tamanyo_pagina, (ubulong)c.pagina100);
        EXPECT_EQ(scrollp_getPosicion(scroll), c.posicion);
        // Calls the component's data handler directly to see its result: CIERTO when the variable
        // was rewritten with another value, FALSO when it was left alone.
        EXPECT_EQ(comp->gestionDato(comp->datosGestionDato, comp, FALSO), c.cambia ? CIERTO : FALSO);
        EXPECT_NEAR(variable, c.escrito, 1e-9);
        // The tolerance above would hide a tiny drift from converting to hundredths and back, so
        // an unchanged variable is also compared exactly.
        if (!c.cambia) {
            EXPECT_EQ(variable, c.valor);
        }
        comp_destruye(&comp);
    }
}

TEST_F(ScrollTest, SetPositionDoubleRoundsAndAcceptanceWritesHundredths)
{
    double variable = 1.237;
    Scroll_t *scroll = nullptr;
    Componente_t *comp = scrollp_creaDouble("s", 0.5, 2.5, 0.25, &variable, CIERTO, CIERTO, &scroll);
    EXPECT_EQ(scrollp_es_scroll_vertical(scroll), CIERTO);
    EXPECT_EQ(scrollp_es_scroll_continuo(scroll), CIERTO);
    // 123.5 hundredths goes up to 124, while 2.004 below is 200.4 and goes down to 200. The extra
    // decimals are lost at this point, so reading the position back and accepting it both give
    // 2.0.
    scrollp_setPosicionDouble(scroll, 1.235);
    EXPECT_EQ(scrollp_getPosicion(scroll), 124);
    scrollp_setPosicionDouble(scroll, 2.004);
    EXPECT_EQ(scrollp_getPosicion(scroll), 200);
    EXPECT_DOUBLE_EQ(scrollp_getPosicionDouble(scroll), 2.0);
    comp_aceptaDatosComponente(comp);
    EXPECT_DOUBLE_EQ(variable, 2.0);
    // 2.51 is 251 hundredths, one past the maximum of 250. The position is checked again after
    // both errors to show that a refused call leaves it at 200.
    EXPECT_ERROR_INTERNO_CONTIENE(scrollp_setPosicionDouble(scroll, 2.51), "posicion");
    // The value type is fixed by the creating function, and the typed accessors insist on it.
    // scrollp_getPosicion works for both types and returns hundredths for a bar of doubles.
    EXPECT_ERROR_INTERNO(scrollp_getPosicionULong(scroll), "scroll->tipo_valor == i_VALOR_ULONG");
    EXPECT_EQ(scrollp_getPosicion(scroll), 200);
    comp_destruye(&comp);
}

TEST_F(ScrollTest, AnIntegerBarIsBoundToItsVariable)
{
    struct Caso {
        const char *nombre;
        ublong inicial;
        ublong posicion; // set before accepting
        bool cambia;
    };
    const Caso casos[] = {
        {"untouched", 7, 7, false},
        {"moved", 7, 3, true},
        {"to the minimum", -5, -10, true},
        {"to the maximum", 0, 20, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ublong variable = c.inicial;
        Scroll_t *scroll = nullptr;
        // Limits travel as unsigned but are kept as signed, so (ubulong)-10 is a minimum of -10
        // and the bar runs from -10 to 20. Two of the rows move it exactly onto those ends, which
        // are valid positions.
        Componente_t *comp = scrollp_creaULong("s", (ubulong)-10, 20, 5, &variable, FALSO, FALSO, &scroll);
        EXPECT_EQ(scroll->tipo_valor, (ubulong)SCROLLP_VALOR_ULONG);
        EXPECT_EQ(scrollp_getPosicion(scroll), c.inicial);
        EXPECT_EQ(comp->tabStop, CIERTO);
        scrollp_setPosicion(scroll, c.posicion);
        EXPECT_EQ(variable, c.inicial) << "written before acceptance";
        // The handler compares the position with the variable: 7 against 7 reports no change, 7
        // against 3 writes 3 and reports one.
        EXPECT_EQ(comp->gestionDato(comp->datosGestionDato, comp, FALSO), c.cambia ? CIERTO : FALSO);
        EXPECT_EQ(variable, c.posicion);
        comp_destruye(&comp);
    }
}

TEST_F(ScrollTest, ABarWithoutVariableStartsAtItsMinimumAndReportsNoData)
{
    Scroll_t *scroll = nullptr;
    Componente_t *comp = scrollp_creaULong("s", 3, 9, 2, NULL, FALSO, FALSO, &scroll);
    EXPECT_EQ(scrollp_getPosicion(scroll), 3);
    EXPECT_EQ(scrollp_getPosicionULong(scroll), 3u);
    // With no variable there is nothing to write on acceptance, so no handler is installed. Code
    // that calls gestionDato directly must check it for null first.
    EXPECT_EQ(comp->gestionDato, nullptr);
    comp_destruye(&comp);
    // The output pointer for the bar is optional. Without it the bar is fetched from its
    // component, and it starts at 0.5, that is 50 hundredths.
    Componente_t *doble = scrollp_creaDouble("d", 0.5, 1., 0.1, NULL, FALSO, FALSO, NULL);
    EXPECT_EQ(scrollp_getPosicion(scrollp_getScroll(doble)), 50);
    EXPECT_EQ(doble->gestionDato, nullptr);
    comp_destruye(&doble);
}

TEST_F(ScrollTest, StepsAreTheLineAndThePageOrTheNumberOfPositions)
{
    struct Caso {
        ubulong minimo, maximo, pagina;
        ubulong linea_esperada, pagina_esperada;
    };
    // The page step is the smaller of the page size and the number of positions, maximo - minimo +
    // 1: 0..9 has 10 positions, so a page of 50 becomes 10 and a page of 3 stays. The last row
    // spans all 2^32 values of a 32-bit integer; that count wraps to 0 in 32 bits, and a page
    // limited by it would be lost.
    const Caso casos[] = {
        {0, 9, 50, 1, 10},
        {0, 9, 10, 1, 10},
        {0, 9, 3, 1, 3},
        {(ubulong)-5, 5, 100, 1, 11},
        {0, 0, 7, 1, 1},
        {0x80000000u, 0x7FFFFFFF, 0xFFFFFFFEu, 1, 0xFFFFFFFEu},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string((ublong)c.minimo) + ".." + std::to_string(c.maximo) + " page " +
                     std::to_string(c.pagina));
        Scroll_t *scroll = nullptr;
        Componente_t *comp = scrollp_creaULong("s", c.minimo, c.maximo, c.pagina, NULL, FALSO, FALSO, &scroll);
        ubulong linea = 0, pagina = 0;
        scrollp_getIncrementos(scroll, &linea, &pagina);
        EXPECT_EQ(linea, c.linea_esperada);
        EXPECT_EQ(pagina, c.pagina_esperada);
        // Both outputs may be null, so a caller can ask for just the step it needs.
        scrollp_getIncrementos(scroll, NULL, NULL);
        comp_destruye(&comp);
    }
}

TEST_F(ScrollTest, WrongArgumentsAreInternalErrors)
{
    // Each starting value lies just outside the limits used with it below: 21 against a maximum of
    // 20, and 2.6, or 260 hundredths, against 250.
    ublong fuera = 21;
    double fueraDouble = 2.6;
    EXPECT_ERROR_INTERNO(scrollp_creaULong("s", 5, 4, 1, NULL, FALSO, FALSO, NULL), "minimo <= maximo");
    EXPECT_ERROR_INTERNO(scrollp_creaULong("s", 0, 4, 0, NULL, FALSO, FALSO, NULL), "tamanyo_pagina > 0");
    EXPECT_ERROR_INTERNO(scrollp_creaULong("s", 0, 20, 1, &fuera, FALSO, FALSO, NULL),
                         "posicion >= minimo && posicion <= maximo");
    EXPECT_ERROR_INTERNO(scrollp_creaDouble("s", 0.5, 2.5, 0.25, &fueraDouble, FALSO, FALSO, NULL),
                         "posicion >= minimo && posicion <= maximo");
    EXPECT_ERROR_INTERNO(scrollp_creaDouble("s", 0., 1., 0.004, NULL, FALSO, FALSO, NULL), "pagina > 0");
    EXPECT_ERROR_INTERNO_CONTIENE(scrollp_creaDouble("s", 0., 3e7, 1., NULL, FALSO, FALSO, NULL), "centesimas");
    EXPECT_ERROR_INTERNO_CONTIENE(scrollp_creaDouble("s", NAN, 1., 1., NULL, FALSO, FALSO, NULL), "isnan");

    Scroll_t *scroll = nullptr;
    Componente_t *comp = scrollp_creaULong("s", 0, 9, 3, NULL, FALSO, FALSO, &scroll);
    EXPECT_ERROR_INTERNO(scrollp_setPosicionDouble(scroll, 1.), "scroll->tipo_valor == i_VALOR_DOUBLE");
    EXPECT_ERROR_INTERNO(scrollp_getPosicionDouble(scroll), "scroll->tipo_valor == i_VALOR_DOUBLE");
    EXPECT_ERROR_INTERNO_CONTIENE(scrollp_setPosicion(scroll, 10), "posicion");
    EXPECT_ERROR_INTERNO_CONTIENE(scrollp_setPosicionULong(scroll, 0xFFFFFFFFu), "posicion");
    // 0x80000000 is one more than UB_LONG_MAX. Unlike creation, which takes a negative limit cast
    // to unsigned, a range change refuses a maximum or a position above the signed maximum.
    EXPECT_ERROR_INTERNO(scrollp_setRangoULong(scroll, 0, 0x80000000u, 1, 0), "maximo <= (ubulong)UB_LONG_MAX");
    EXPECT_ERROR_INTERNO(scrollp_setRangoULong(scroll, 0, 9, 1, 0x80000000u), "posicion <= (ubulong)UB_LONG_MAX");
    EXPECT_ERROR_INTERNO(scrollp_setRangoULong(scroll, 5, 9, 1, 4),
                         "minimoLong <= posicionLong && posicionLong <= maximoLong");
    EXPECT_ERROR_INTERNO(scrollp_setRangoULong(scroll, 0, 9, 0, 4), "tamanyo_pagina != 0");
    // The refused calls asked for other positions, such as 10 and 4, yet the bar is still at its
    // starting minimum, so none of them was half applied.
    EXPECT_EQ(scrollp_getPosicion(scroll), 0);
    Componente_t *texto = sttext_creaSimple_u(L"t");
    EXPECT_ERROR_INTERNO(scrollp_getScroll(texto), "comp_scroll->tipo == IT_SCROLL");
    comp_destruye(&texto);
    comp_destruye(&comp);
}

// The native layer hears of positions and ranges only while the window
// exists; a page size of 0xFFFFFFFF keeps the stored one and still hands it on.
TEST_F(ScrollTest, TheNativeTableIsReachedOnlyWithAWindow)
{
    Scroll_t *scroll = nullptr;
    Componente_t *comp = scrollp_creaULong("s", 0, 9, 3, NULL, FALSO, FALSO, &scroll);
    Panel_t *panel = panel_crea("p");
    panel_anade(panel, comp);
    Componente_t *raiz = panel_getComp(panel);

    // The bar is already in a panel but the panel is not open. The changes must reach the record,
    // as the page of 6 shows, and leave the native log empty.
    scrollp_setPosicion(scroll, 4);
    scrollp_setRangoULong(scroll, 0, 20, 6, 5);
    EXPECT_EQ(headless_diario_cuenta("scroll_setPosicion"), 0u);
    EXPECT_EQ(headless_diario_cuenta("scroll_setRango"), 0u);
    EXPECT_EQ(scroll->tamanyo_pagina, 6u);

    comp_abrir(raiz);
    ASSERT_EQ(comp->creado, CIERTO);
    struct Paso {
        const char *nombre;
        bool rango;
        ubulong minimo, maximo, pagina, posicion;
        const char *diario;
    };
    // The log lists minimum, maximum, position and page, while scrollp_setRangoULong takes the
    // page before the position. In the second step page 8 and position 9 are therefore logged as
    // "9, 8", and the third step logs the 8 kept from the second.
    const Paso pasos[] = {
        {"position", false, 0, 0, 0, 7, "7"},
        {"range", true, 2, 30, 8, 9, "2, 30, 9, 8"},
        {"range keeping the page", true, 0, 40, 0xFFFFFFFFu, 40, "0, 40, 40, 8"},
    };
    for (const Paso &paso : pasos) {
        SCOPED_TRACE(paso.nombre);
        // Clearing the log first makes the count of one belong to this step alone, without calls
        // left from opening the window or from earlier steps.
        headless_diario_limpia();
        if (paso.rango)
            scrollp_setRangoULong(scroll, paso.minimo, paso.maximo, paso.pagina, paso.posicion);
        else
            scrollp_setPosicion(scroll, (ublong)paso.posicion);
        const char *nombre = paso.rango ? "scroll_setRango" : "scroll_setPosicion";
        EXPECT_EQ(headless_diario_cuenta(nombre), 1u);
        EXPECT_STREQ(headless_diario_ultima(nombre), paso.diario);
        EXPECT_STREQ(headless_diario_ultimo_componente(nombre), comp_idUnico(comp));
        EXPECT_EQ(scrollp_getPosicion(scroll), (ublong)paso.posicion);
    }
    EXPECT_EQ(scroll->tamanyo_pagina, 8u);
    comp_cerrar(raiz);
    comp_destruye(&raiz);
}

// The user's scrolling stops at the limits, keeps the record current and
// fires the action receivers only when the position moved.
TEST_F(ScrollTest, TheUsersScrollingKeepsTheRecordCurrent)
{
    struct Paso {
        ublong lineas, paginas;
        ublong posicion;
        int acciones;
    };
    // Steps build on each other, with a page of 10 and limits 0..25. One line gives 1, a page
    // gives 11, five pages would give 61 and stop at 25. One more line there moves nothing and
    // fires nothing. Going back, three lines give 22 and nine pages stop at 0. Five pages in one
    // call still count as one action.
    const Paso pasos[] = {
        {1, 0, 1, 1}, {0, 1, 11, 1}, {0, 5, 25, 1}, {1, 0, 25, 0}, {-3, 0, 22, 1}, {0, -9, 0, 1}, {-1, 0, 0, 0},
    };
    ublong variable = 0;
    Scroll_t *scroll = nullptr;
    Componente_t *comp = scrollp_creaULong("s", 0, 25, 10, &variable, FALSO, FALSO, &scroll);
    comp_anadeReceptorAccion(comp, rcpaccion_creaConDato(i_cuenta_accion, nullptr));
    Panel_t *panel = panel_crea("p");
    panel_anade(panel, comp);
    Componente_t *raiz = panel_getComp(panel);
    comp_abrir(raiz);
    for (const Paso &paso : pasos) {
        SCOPED_TRACE(std::to_string(paso.lineas) + " lines, " + std::to_string(paso.paginas) + " pages");
        s_acciones = 0;
        EXPECT_EQ(headless_scroll_desplaza(comp, paso.lineas, paso.paginas), paso.posicion);
        EXPECT_EQ(scrollp_getPosicion(scroll), paso.posicion);
        EXPECT_EQ(s_acciones, paso.acciones);
    }
    EXPECT_EQ(variable, 0);
    // The steps ended at 0, the variable's initial value, so this acceptance has nothing to
    // change. The four lines that follow give the next one a value to write. Accepting on the root
    // reaches the bar through its panel.
    comp_aceptaDatosComponente(raiz);
    EXPECT_EQ(variable, 0);
    headless_scroll_desplaza(comp, 4, 0);
    comp_aceptaDatosComponente(raiz);
    EXPECT_EQ(variable, 4);
    comp_cerrar(raiz);
    comp_destruye(&raiz);
}

TEST_F(ScrollTest, VisibilityIsTheComponentsOwn)
{
    Scroll_t *scroll = nullptr;
    Componente_t *comp = scrollp_creaULong("s", 0, 9, 3, NULL, FALSO, FALSO, &scroll);
    Panel_t *panel = panel_crea("p");
    panel_anade(panel, comp);
    Componente_t *raiz = panel_getComp(panel);
    // Hiding the panel leaves the bar's own flag set, so CIERTO here does not mean that the bar
    // can be seen on screen. Only hiding the bar itself changes the answer.
    comp_setVisible(raiz, FALSO);
    EXPECT_EQ(scrollp_esVisible(scroll), CIERTO);
    comp_setVisible(comp, FALSO);
    EXPECT_EQ(scrollp_esVisible(scroll), FALSO);
    comp_destruye(&raiz);
}

} // namespace
