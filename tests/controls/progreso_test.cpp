// Progress bars: the caller's limits mapped onto the fixed scale, the native
// layer told only of changed positions, out-of-range values reported and
// clamped.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/panel.h>
#include <vestrol/progreso.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/sttext.h>

#include <companions/ubassert.h>

#include <string>

namespace {

// The fixture adds no state of its own. Each test creates a bar, reaches its record through
// progres_getProgres, reads the fields directly and destroys the component before returning.
class ProgresoTest : public VstTestToolkit {};

// File-wide count of receiver calls, so a test must set it to zero before the call it measures.
int s_acciones = 0;

void i_cuenta_accion(EventoAccion_t *, void *)
{
    ++s_acciones;
}

TEST_F(ProgresoTest, ABarStartsAtZeroOverTheFullScale)
{
    Componente_t *comp = progres_crea("progreso", 130, 28);
    const Progreso_t *p = progres_getProgres(comp);
    EXPECT_EQ(comp->tipo, IT_PROGRESO);
    EXPECT_EQ(progres_getComp(p), comp);
    EXPECT_EQ(p->ancho, 130u);
    EXPECT_EQ(p->alto, 28u);
    EXPECT_EQ(p->valorMinimo, 0);
    EXPECT_EQ(p->valorMaximo, 400);
    EXPECT_EQ(p->minimoBarra, 0);
    EXPECT_EQ(p->maximoBarra, 400);
    EXPECT_EQ(p->posicion, 0);
    EXPECT_EQ(comp->tabStop, FALSO);
    comp_destruye(&comp);
}

// Values within the limits map linearly; values outside are reported (the
// program goes on) and shown at the nearer end.
TEST_F(ProgresoTest, ValuesMapOntoTheScale)
{
    struct Caso {
        ubulong minimo, maximo, valor;
        ublong posicion;
        const char *informe; // the report of an out-of-range value, or ""
    };
    // The position is 400 * (value - minimum) / (maximum - minimum), rounded down: 999 in 0..1000
    // gives 399.6 and so 399, which leaves step 400 to the maximum alone. With limits near
    // 0x7FFFFFFF the product outgrows 32 bits. Equal limits would divide by zero and must give 0,
    // also for the 8 clamped to 7.
    const Caso casos[] = {
        {0, 1000, 999, 399, ""},
        {0, 1000, 1000, 400, ""},
        {10, 20, 15, 200, ""},
        {0, 3, 1, 133, ""},
        {0, 3, 3, 400, ""},
        {7, 7, 7, 0, ""},
        {0, 0x7FFFFFFF, 0x7FFFFFFF, 400, ""},
        {0, 0x7FFFFFFF, 0x40000000, 200, ""},
        {0x7FFFFFFE, 0x7FFFFFFF, 0x7FFFFFFF, 400, ""},
        {10, 20, 5, 0, "conversion_long >= progres->valorMinimo"},
        {10, 20, 25, 400, "conversion_long <= progres->valorMaximo"},
        {7, 7, 8, 0, "conversion_long <= progres->valorMaximo"},
    };
    Componente_t *comp = progres_crea("progreso", 130, 28);
    Progreso_t *p = progres_getProgres(comp);
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.minimo) + ".." + std::to_string(c.maximo) + ": " + std::to_string(c.valor));
        // New limits also put the position back to 0, so no row inherits the position of the row
        // before it.
        progres_setValorLimites(p, c.minimo, c.maximo);
        EXPECT_EQ(p->valorMinimo, (ublong)c.minimo);
        EXPECT_EQ(p->valorMaximo, (ublong)c.maximo);
        EXPECT_EQ(p->posicion, 0);
        // The counter is cumulative, so the rows compare the difference around one call and not
        // its value.
        unsigned long informes = ubassert_num_errores_no_fatales();
        testing::internal::CaptureStderr();
        progres_setValor(p, c.valor);
        const std::string informe = testing::internal::GetCapturedStderr();
        EXPECT_EQ(p->posicion, c.posicion);
        EXPECT_EQ(ubassert_num_errores_no_fatales() - informes, *c.informe == '\0' ? 0u : 1u);
        if (*c.informe == '\0')
            EXPECT_EQ(informe, "");
        else
            EXPECT_NE(informe.find(c.informe), std::string::npos) << informe;
    }
    comp_destruye(&comp);
}

TEST_F(ProgresoTest, WrongLimitsAndValuesAreRefused)
{
    Componente_t *comp = progres_crea("progreso", 130, 28);
    Progreso_t *p = progres_getProgres(comp);
    // A refused call must leave the record untouched, which the 0 and 400 checked below confirm.
    // The value 0x80000000 is one above 0x7FFFFFFF, the highest limit accepted in the table of the
    // previous test.
    EXPECT_ERROR_INTERNO(progres_setValorLimites(p, 20, 10), "minimoLong <= maximoLong");
    EXPECT_ERROR_INTERNO_CONTIENE(progres_setValorLimites(p, 0, 0x80000000u), "valor");
    EXPECT_ERROR_INTERNO_CONTIENE(progres_setValor(p, 0x80000000u), "valor");
    EXPECT_EQ(p->valorMinimo, 0);
    EXPECT_EQ(p->valorMaximo, 400);
    Componente_t *texto = sttext_creaSimple_u(L"t");
    EXPECT_ERROR_INTERNO(progres_getProgres(texto), "comp->tipo == IT_PROGRESO");
    comp_destruye(&texto);
    comp_destruye(&comp);
}

// With a window, the native layer and the action receivers hear of every
// change of position and of every reset of the limits, and of nothing else.
TEST_F(ProgresoTest, TheNativeLayerIsToldOnlyOfChangedPositions)
{
    // With limites set, a and b are the new minimum and maximum; otherwise a is the value and b is
    // ignored.
    struct Paso {
        const char *nombre;
        bool limites;
        ubulong a, b;
        ublong posicion;
        bool avisado;
    };
    // The order matters, as a step starts from the limits and position left by the one before.
    // After the change to 0..1000 a step is worth 2.5 units: the value 2 still maps to 0 and 998
    // to 399 (399.2 rounded down), so neither is announced.
    const Paso pasos[] = {
        {"same position", false, 0, 0, 0, false},
        {"one step", false, 1, 0, 1, true},
        {"same value again", false, 1, 0, 1, false},
        {"new limits", true, 0, 1000, 0, true},
        {"same limits again", true, 0, 1000, 0, true},
        {"value within the first step", false, 2, 0, 0, false},
        {"999 of 1000", false, 999, 0, 399, true},
        {"maps to the same step", false, 998, 0, 399, false},
        {"end", false, 1000, 0, 400, true},
    };
    Panel_t *panel = panel_crea("p");
    Componente_t *comp = progres_crea("progreso", 130, 28);
    Progreso_t *p = progres_getProgres(comp);
    comp_anadeReceptorAccion(comp, rcpaccion_creaConDato(i_cuenta_accion, nullptr));
    panel_anade(panel, comp);
    Componente_t *raiz = panel_getComp(panel);
    comp_abrir(raiz);
    ASSERT_EQ(comp->creado, CIERTO);
    for (const Paso &paso : pasos) {
        SCOPED_TRACE(paso.nombre);
        // Journal and counter are emptied before the call, so that the counts below belong to this
        // step alone.
        headless_diario_limpia();
        s_acciones = 0;
        if (paso.limites)
            progres_setValorLimites(p, paso.a, paso.b);
        else
            progres_setValor(p, paso.a);
        EXPECT_EQ(p->posicion, paso.posicion);
        EXPECT_EQ(headless_diario_cuenta("progres_notificaCambio"), paso.avisado ? 1u : 0u);
        EXPECT_EQ(s_acciones, paso.avisado ? 1 : 0);
        if (paso.avisado) {
            EXPECT_STREQ(headless_diario_ultima("progres_notificaCambio"), std::to_string(paso.posicion).c_str());
            EXPECT_STREQ(headless_diario_ultimo_componente("progres_notificaCambio"), comp_idUnico(comp));
        }
    }

    // Without a window only the record changes.
    comp_cerrar(raiz);
    headless_diario_limpia();
    s_acciones = 0;
    // The limits 0..1000 outlive the window, so 500 maps to 200. The position was 400, a change
    // that would have been announced with the tree open.
    progres_setValor(p, 500);
    EXPECT_EQ(p->posicion, 200);
    EXPECT_EQ(headless_diario_cuenta("progres_notificaCambio"), 0u);
    EXPECT_EQ(s_acciones, 0);
    comp_destruye(&raiz);
}

} // namespace
