// Spins: the range and value taken from the associated field (truncated
// toward zero, saturated to 32 bits), steps of the user through the
// headless arrows with their clamping and notices, the field's values
// followed back (also when the field offers no number or one outside the
// spin's range), the native table, and either side destroyed first.
#include "toolkit/vst_test_toolkit.h"

#include "core/convers.h"

#include <headless/headless.h>
#include <headless/headless_spin.h>
#include <vestrol/editdoub.h>
#include <vestrol/editud2.h>
#include <vestrol/edittext.h>
#include <vestrol/editulon.h>
#include <vestrol/editusho.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtcomp.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/spin.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/msidioma.h>
#include <companions/ubenv.h>
#include <companions/ubixstr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

namespace {

// A host unit of metres with three decimals, internal unit metres.
ubulong m_digitos(void *) { return 8; }
wchar_t *m_texto(void *, double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f m", v);
    std::wstring t(buf, buf + std::strlen(buf));
    return widestr_copia(t.c_str());
}
wchar_t *m_tooltip(void *) { return nullptr; }
// Accepts a text that starts with a finite number and rounds it to thousandths, so 4.9996 becomes
// 5. What follows the number is ignored, which lets "4.000 m" be read back. Empty text leaves fin
// at the start and is refused; on refusal valor is not written.
UBBOOL m_valida(void *, const wchar_t *, const wchar_t *texto, double *valor, wchar_t **)
{
    wchar_t *fin = nullptr;
    double v = std::wcstod(texto, &fin);
    if (fin == texto || !std::isfinite(v))
        return FALSO;
    *valor = std::round(v * 1000) / 1000;
    return CIERTO;
}
double m_precision(void *) { return 0.001; }
// The 1e-6 keeps a value already on a thousandth from losing one to binary rounding: 1.005 * 1000
// comes out just under 1005, and a bare floor would give 1.004.
double m_porDefecto(void *, double v) { return std::floor(v * 1000 + 1e-6) / 1000; }
// Mirror of the rounding down: the tolerance is subtracted so that a product a hair above a whole
// number of thousandths is not pushed up to the next one.
double m_porExceso(void *, double v) { return std::ceil(v * 1000 - 1e-6) / 1000; }
void m_minMax(void *, double *a, double *b)
{
    *a = 0;
    *b = 100;
}
// Its address serves as the datum of the unit item; the callbacks above ignore that argument, so
// the value is never read.
int g_item = 0;

// Gives both handles of one field: the component, for typing, receivers and destruction, and
// through ud2 the object from which the spin is created. The variable must outlive the field.
Componente_t *creaEnMetros(double *var, editud2_t **ud2)
{
    return editud2_nousar_crea_edit("m", L"Largo", 3, FALSO, 0, nullptr, var, nullptr, nullptr, &g_item, m_digitos,
                                    m_texto, m_tooltip, m_valida, nullptr, m_precision, m_porDefecto, m_porExceso,
                                    m_minMax, ud2);
}

// Plays a whole edit by the user: focus in, new text, focus out. The verdict comes with the loss
// of focus, so the three notices must keep this order; the result starts as FALSO so that
// acceptance has to be stated.
UBBOOL teclea(Componente_t *comp, const wchar_t *tecleado)
{
    EditText_t *edit = edittext_getEdit(comp);
    edittext_notificaGanaFoco(edit);
    edittext_notificaCambio(edit, tecleado);
    UBBOOL aceptado = FALSO;
    edittext_notificaPierdeFoco(edit, FALSO, &aceptado);
    return aceptado;
}

// Log shared by all receivers. The tests compare it whole, so the order of entries counts as well
// as their number, and it must be emptied before the steps being measured.
std::vector<std::string> g_acciones;

// Adds one entry made of the receiver's name and the action code, such as "field 1" or "spin 0".
void anota_accion(EventoAccion_t *evt, void *dato)
{
    g_acciones.push_back(std::string(static_cast<const char *>(dato)) + " " +
                         std::to_string(evtaccion_getCodigo(evt)));
}

// The datum of a receiver is a block of the memory companion.
char *nombreDato(const char *nombre)
{
    return cad_copia_cadena(nombre);
}

// Fixes the language for the run of each test and puts the former one back afterwards, so texts
// and number formats do not depend on what ran before.
class SpinTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        // Must be read before the next line changes it, or TearDown would restore the wrong
        // language.
        idioma_ = msidioma_idioma_actual();
        msidioma_establece_idioma(0);
        env_establece("UBIXTEST", "1");
        g_acciones.clear();
    }

    void TearDown() override
    {
        msidioma_establece_idioma(idioma_);
        VstTestToolkit::TearDown();
    }

    ubulong idioma_ = 0;
};

struct Rango {
    ublong minimo, maximo, valor;
};

// Reads the limits and the value together through the spin's public calls, so a case can be
// compared with one expected triple.
Rango rango(Componente_t *spinComp)
{
    Rango r = {0, 0, 0};
    Spin_t *spin = spin_getSpin(spinComp);
    spin_dameRango(spin, &r.minimo, &r.maximo);
    r.valor = spin_dameValor(spin);
    return r;
}

TEST_F(SpinTest, RangeAndValueComeFromTheFieldTruncatedAndSaturated)
{
    struct Caso {
        const char *nombre;
        std::function<Componente_t *(Componente_t **campo)> crea;
        Rango esperado;
    };
    // Static so that the captureless lambdas below can reach them, and so that they outlive the
    // fields bound to their addresses.
    static double d = 0;
    static ubulong ul = 0;
    static unsigned short us = 0;
    static double m = 0;
    const Caso casos[] = {
        {"double 0.5 to 9.7 at 3.9",
         [](Componente_t **campo) {
             // The limits are truncated like the value: 0.5 gives 0, 9.7 gives 9 and 3.9 gives 3.
             // The spin's minimum may thus lie below the field's own.
             d = 3.9;
             *campo = editdoub_nousar_crea_u("d", &d, 0.5, 9.7, 0.1, CNV_SIN_UNIDAD, L"D", 3);
             return spin_crea_con_edit_doble_asociado("s", editdoub_getEditDouble(*campo));
         },
         {0, 9, 3}},
        {"double -9.7 to -0.5 at -3.9",
         [](Componente_t **campo) {
             // Negative numbers tell truncation from rounding down: -9.7, -0.5 and -3.9 give -9, 0
             // and -3, where a floor would give -10, -1 and -4.
             d = -3.9;
             *campo = editdoub_nousar_crea_u("d", &d, -9.7, -0.5, 0.1, CNV_SIN_UNIDAD, L"D", 3);
             return spin_crea_con_edit_doble_asociado("s", editdoub_getEditDouble(*campo));
         },
         {-9, 0, -3}},
        {"double beyond 32 bits",
         [](Componente_t **campo) {
             // Both limits and the value exceed 32 bits, so each goes to the nearest end; -5e12
             // becomes INT32_MIN.
             d = -5e12;
             *campo = editdoub_nousar_crea_u("d", &d, -1e13, 1e13, 1, CNV_SIN_UNIDAD, L"D", 3);
             return spin_crea_con_edit_doble_asociado("s", editdoub_getEditDouble(*campo));
         },
         {INT32_MIN, INT32_MAX, INT32_MIN}},
        {"unsigned long to its maximum",
         [](Componente_t **campo) {
             // The value fits the field's unsigned type but not the spin's signed one: 4000000000
             // is above 2147483647, so value and maximum both saturate there.
             ul = 4000000000u;
             *campo = nousar_editulon_crea_u("u", &ul, 0, 4294967295u, 1, CNV_SIN_UNIDAD, L"U", 3);
             return spin_crea_con_edit_ulong_asociado("s", editulon_getEditULong(*campo));
         },
         {0, INT32_MAX, INT32_MAX}},
        {"unsigned short",
         [](Componente_t **campo) {
             us = 40;
             *campo = nousar_editusho_crea_u("e", &us, 0, 150, 1, CNV_SIN_UNIDAD, L"Edad", 3);
             return spin_crea_con_edit_ushort_asociado("s", editusho_getEditUShort(*campo));
         },
         {0, 150, 40}},
        {"unit item without interval",
         [](Componente_t **campo) {
             // With no interval set on the field the spin gets the full 32-bit range, not the 0 to
             // 100 that m_minMax reports.
             m = 7.8;
             editud2_t *ud2 = nullptr;
             *campo = creaEnMetros(&m, &ud2);
             return spin_crea_con_editud2_asociado("s", ud2);
         },
         {INT32_MIN, INT32_MAX, 7}},
        {"unit item with interval",
         [](Componente_t **campo) {
             m = 1.5;
             editud2_t *ud2 = nullptr;
             *campo = creaEnMetros(&m, &ud2);
             // Set before the spin is created, so that its range comes from this interval: -2.5
             // gives -2 and 4.9991 gives 4.
             editud2_set_intervalo(ud2, -2.5, 4.9991);
             return spin_crea_con_editud2_asociado("s", ud2);
         },
         {-2, 4, 1}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Componente_t *campo = nullptr;
        Componente_t *spin = c.crea(&campo);
        Rango r = rango(spin);
        EXPECT_EQ(r.minimo, c.esperado.minimo);
        EXPECT_EQ(r.maximo, c.esperado.maximo);
        EXPECT_EQ(r.valor, c.esperado.valor);
        EXPECT_EQ(spin->tipo, (TipoComponente_t)IT_SPIN);
        EXPECT_EQ(spin->tabStop, FALSO) << "never a tab stop";
        // The link is checked from both ends: the spin knows its field's component, and its inner
        // object leads back to the spin's own component.
        EXPECT_EQ(spin_getCompEditAsociado(spin_getSpin(spin)), campo);
        EXPECT_EQ(spin_getComponente(spin_getSpin(spin)), spin);
        // Both sides go before the next case, which may bind a new field to the same static
        // variable.
        comp_destruye(&spin);
        comp_destruye(&campo);
    }
}

// A spin on an open panel beside a double field 0 to 10 (precision 0.5) at 3.
class SpinDobleTest : public SpinTest {
protected:
    void SetUp() override
    {
        SpinTest::SetUp();
        panel_ = panel_crea("p");
        campo_ = editdoub_nousar_crea_u("d", &valor_, 0, 10, 0.5, CNV_SIN_UNIDAD, L"D", 3);
        spin_ = spin_crea_con_edit_doble_asociado("s", editdoub_getEditDouble(campo_));
        panel_anade(panel_, campo_);
        panel_anade(panel_, spin_);
        // The panel holds the field and the spin, so from here on the whole tree is opened, closed
        // and destroyed through its root component.
        raiz_ = panel_getComp(panel_);
        comp_anadeReceptorAccion(campo_, rcpaccion_creaConDato(anota_accion, nombreDato("field")));
        comp_anadeReceptorAccion(spin_, rcpaccion_creaConDato(anota_accion, nombreDato("spin")));
        comp_abrir(raiz_);
        // Opening may write to the headless log; clearing it last leaves each test with what its
        // own steps produce.
        headless_diario_limpia();
    }

    void TearDown() override
    {
        // The tree is closed before it is destroyed, and that one destruction covers the field and
        // the spin added to the panel.
        comp_cerrar(raiz_);
        comp_destruye(&raiz_);
        SpinTest::TearDown();
    }

    double valor_ = 3;
    Panel_t *panel_ = nullptr;
    Componente_t *campo_ = nullptr, *spin_ = nullptr, *raiz_ = nullptr;
};

TEST_F(SpinDobleTest, StepsSetTheFieldWithNoticeAndStopAtTheEnds)
{
    struct Caso {
        ublong pasos;
        ublong valor;
        const wchar_t *texto;
        std::vector<std::string> acciones;
    };
    // The cases form a chain, each starting where the last one stopped: 3+2=5, 5+1=6, 106 clamped
    // to 10, 11 clamped to 10, 10-3=7, -93 clamped to 0. The fourth changes nothing and so expects
    // no action. When the value does move, the field's notice comes before the spin's.
    const Caso casos[] = {
        {2, 5, L"5.0", {"field 1", "spin 0"}},
        {1, 6, L"6.0", {"field 1", "spin 0"}},
        {100, 10, L"10.0", {"field 1", "spin 0"}},
        {1, 10, L"10.0", {}},
        {-3, 7, L"7.0", {"field 1", "spin 0"}},
        {-100, 0, L"0.0", {"field 1", "spin 0"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.pasos) + " steps");
        g_acciones.clear();
        headless_diario_limpia();
        EXPECT_EQ(headless_spin_pulsa(spin_, c.pasos), c.valor);
        EXPECT_EQ(spin_dameValor(spin_getSpin(spin_)), c.valor);
        EXPECT_EQ(std::wstring(comp_getTexto_u(campo_)), c.texto);
        EXPECT_DOUBLE_EQ(editdoub_getNumero(editdoub_getEditDouble(campo_)), (double)c.valor);
        EXPECT_EQ(g_acciones, c.acciones);
        // A step that changes nothing is expected to give no notice, so there is no echo to look
        // for in the freshly cleared log.
        if (!c.acciones.empty()) {
            EXPECT_STREQ(headless_diario_ultima("spin_setValor"), std::to_string(c.valor).c_str())
                << "the field's echo shows the same value";
        }
    }
    // The steps changed the number held by the field, but the variable bound to it still has its
    // first value.
    EXPECT_DOUBLE_EQ(valor_, 3) << "the variable waits for acceptance";
}

TEST_F(SpinDobleTest, TheSpinFollowsTheFieldAndNeverFailsOnItsValues)
{
    EditDouble_t *ed = editdoub_getEditDouble(campo_);
    struct Caso {
        const char *nombre;
        std::function<void()> actua;
        ublong valor;
    };
    // Also a chain, so order matters: a case expecting 2 proves that the spin kept the value left
    // by the 2.5 before it, although the field itself has moved on.
    const Caso casos[] = {
        {"typed", [&] { teclea(campo_, L"7.2"); }, 7},
        {"set with notice", [&] { editdoub_setNumeroConAviso(ed, 2.5); }, 2},
        {"set without notice is not followed", [&] { editdoub_setNumero(ed, 8); }, 2},
        {"an action while the text is no number",
         [&] {
             // The text is changed without leaving the field, then action 1 is raised by hand, the
             // code the field's own notice carries. The spin is told while there is no number to
             // take.
             edittext_notificaCambio(edittext_getEdit(campo_), L"abc");
             comp_procesaAccion(campo_, 1);
         },
         2},
        {"the field's range grew: clamped",
         [&] {
             // The spin keeps the 0 to 10 it took when created. The field's later 60 is valid for
             // the field but lies outside that range, so the spin stops at 10.
             editdoub_setRangoYValor(ed, 0, 100, 50);
             editdoub_setNumeroConAviso(ed, 60);
         },
         10},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        c.actua();
        EXPECT_EQ(spin_dameValor(spin_getSpin(spin_)), c.valor);
    }
}

TEST_F(SpinTest, AFieldThatMayBeEmptyOrRestoresItsDefault)
{
    {
        double d = 4;
        UBBOOL vacio = FALSO;
        Componente_t *campo =
            nousar_editdoub_crea_vacio_y_numero_u("d", &d, &vacio, 0, 10, 1, CNV_SIN_UNIDAD, L"D", 3);
        Componente_t *spin = spin_crea_con_edit_doble_asociado("s", editdoub_getEditDouble(campo));
        EXPECT_EQ(teclea(campo, L""), CIERTO);
        EXPECT_EQ(editdoub_estaVacio(editdoub_getEditDouble(campo)), CIERTO);
        EXPECT_EQ(spin_dameValor(spin_getSpin(spin)), 4) << "an empty field offers no value";
        // The step starts from the 4 the spin kept while the field was empty, and writing 5 ends
        // the empty state.
        headless_spin_pulsa(spin, 1);
        EXPECT_EQ(std::wstring(comp_getTexto_u(campo)), L"5");
        EXPECT_EQ(editdoub_estaVacio(editdoub_getEditDouble(campo)), FALSO);
        comp_destruye(&spin);
        comp_destruye(&campo);
    }
    {
        // The variable starts at 3 and the default is 8, so an 8 in the spin can only come from
        // restoring the default.
        ubulong u = 3, programa = 0;
        Componente_t *campo =
            nousar_editulon_creaConValorDefecto_u("u", &u, 8, 0, 10, 1, CNV_SIN_UNIDAD, L"U", 2, &programa);
        Componente_t *spin = spin_crea_con_edit_ulong_asociado("s", editulon_getEditULong(campo));
        comp_aplicaValoresPorDefecto(campo);
        EXPECT_EQ(spin_dameValor(spin_getSpin(spin)), 8) << "restoring the default moves the spin";
        comp_destruye(&spin);
        comp_destruye(&campo);
    }
}

// Unlike the double field, whose steps log "field 1" and then "spin 0", a step here logs the
// spin's action alone, though the field's text and number do change.
TEST_F(SpinTest, AUnitItemFieldIsSetWithoutNotice)
{
    double m = 1.5;
    editud2_t *ud2 = nullptr;
    Componente_t *campo = creaEnMetros(&m, &ud2);
    Componente_t *spin = spin_crea_con_editud2_asociado("s", ud2);
    comp_anadeReceptorAccion(campo, rcpaccion_creaConDato(anota_accion, nombreDato("field")));
    comp_anadeReceptorAccion(spin, rcpaccion_creaConDato(anota_accion, nombreDato("spin")));
    // The spin starts at 1, truncated from 1.5, so three steps give 4 and the field loses its
    // fraction.
    EXPECT_EQ(headless_spin_pulsa(spin, 3), 4);
    EXPECT_EQ(std::wstring(comp_getTexto_u(campo)), L"4.000 m");
    EXPECT_DOUBLE_EQ(editud2_get_numero(ud2), 4);
    EXPECT_EQ(g_acciones, std::vector<std::string>{"spin 0"});

    // Typed values are followed, saturated to 32 bits without an interval.
    struct Caso {
        const wchar_t *tecleado;
        ublong valor;
    };
    // The last case expects INT32_MIN because the empty text is refused and the spin keeps the
    // value of the case before it.
    const Caso casos[] = {{L"12.9", 12}, {L"-0.9", 0}, {L"3e12", INT32_MAX}, {L"-3e12", INT32_MIN}, {L"", INT32_MIN}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::wstring(c.tecleado).size());
        teclea(campo, c.tecleado);
        EXPECT_EQ(spin_dameValor(spin_getSpin(spin)), c.valor);
    }
    comp_destruye(&spin);
    comp_destruye(&campo);
}

TEST_F(SpinTest, EitherSideMayBeDestroyedFirst)
{
    {
        double d = 3;
        Componente_t *campo = editdoub_nousar_crea_u("d", &d, 0, 10, 1, CNV_SIN_UNIDAD, L"D", 3);
        Componente_t *spin = spin_crea_con_edit_doble_asociado("s", editdoub_getEditDouble(campo));
        // The spin must drop its reference to the field here, since the step below would otherwise
        // write to a destroyed object.
        comp_destruye(&campo);
        EXPECT_EQ(spin_getCompEditAsociado(spin_getSpin(spin)), nullptr);
        comp_anadeReceptorAccion(spin, rcpaccion_creaConDato(anota_accion, nombreDato("spin")));
        EXPECT_EQ(headless_spin_pulsa(spin, 2), 5) << "the spin still steps";
        EXPECT_EQ(g_acciones, std::vector<std::string>{"spin 0"});
        comp_destruye(&spin);
    }
    {
        double m = 1;
        editud2_t *ud2 = nullptr;
        Componente_t *campo = creaEnMetros(&m, &ud2);
        Componente_t *spin = spin_crea_con_editud2_asociado("s", ud2);
        // The opposite order: the field must forget the spin, because the typed value that follows
        // raises a notice the spin used to receive.
        comp_destruye(&spin);
        EXPECT_EQ(teclea(campo, L"2"), CIERTO) << "the field no longer tells a spin";
        EXPECT_DOUBLE_EQ(editud2_get_numero(ud2), 2);
        comp_destruye(&campo);
    }
}

TEST_F(SpinTest, WrongUseIsAnInternalError)
{
    double d = 3;
    Componente_t *campo = editdoub_nousar_crea_u("d", &d, 0, 10, 1, CNV_SIN_UNIDAD, L"D", 3);
    Componente_t *spin = spin_crea_con_edit_doble_asociado("s", editdoub_getEditDouble(campo));
    Spin_t *s = spin_getSpin(spin);
    EXPECT_ERROR_INTERNO(spin_getSpin(campo), "comp->tipo == IT_SPIN");
    EXPECT_ERROR_INTERNO(spin_getSpin(nullptr), "(comp) != NULL");
    EXPECT_ERROR_INTERNO(spin_getComponente(nullptr), "(spin) != NULL");
    // The field's range is 0 to 10, so 11 here and -1 below fall just outside either end.
    // Assigning and notifying a value refuse it, whereas steps and values coming from the field
    // are clamped.
    EXPECT_ERROR_INTERNO(spin_asignaValor(s, 11), "valor >= spin->rango_minimo && valor <= spin->rango_maximo");
    EXPECT_ERROR_INTERNO(spin_notificaCambioValor(s, -1),
                         "valor >= spin->rango_minimo && valor <= spin->rango_maximo");
    EXPECT_ERROR_INTERNO(spin_creaImpl(nullptr, nullptr), "(setValor) != NULL");
    // Assigning from the program moves the spin alone: it goes to 9 while the field stays at 3. It
    // also shows that the refused calls left the spin usable.
    spin_asignaValor(s, 9);
    EXPECT_EQ(spin_dameValor(s), 9);
    EXPECT_DOUBLE_EQ(editdoub_getNumero(editdoub_getEditDouble(campo)), 3) << "the field is not told";
    comp_destruye(&spin);
    comp_destruye(&campo);
}

} // namespace
