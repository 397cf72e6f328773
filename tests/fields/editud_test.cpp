// Fields with units: values typed and shown through a host's unit table
// (lengths kept in metres, shown in millimetres or metres), refusals with
// the unit's or the generic message, the interval's tolerance and its
// inward rounding, the check when the field is shown, acceptance through a
// running dialog, default values, the edit callbacks, and what the
// unit-item form does differently from the unit-word form.
#include "toolkit/vst_test_toolkit.h"

#include <headless/headless.h>
#include <headless/headless_dialogo.h>
#include <vestrol/dialogo.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/editud.h>
#include <vestrol/editud2.h>
#include <vestrol/edittext.h>
#include <vestrol/evtcomp.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/callback.h>
#include <companions/msidioma.h>
#include <companions/ubenv.h>
#include <companions/ubixstr.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Expected when h_valida refuses a text and leaves no message of its own, as it does for an empty
// text.
const char *const NO_ES_NUMERO = "La cadena introducida no es un número.";

// ---- The host's unit table ------------------------------------------------
// A unit shows internal metres times factor with its decimals and suffix.
struct Unidad {
    // An empty suffix also drops the space before it in h_texto, so the limits read "0.00 y
    // 10.00".
    const wchar_t *sufijo;
    // Shown value = internal value times this; h_valida divides by it, so it must not be zero.
    double factor;
    int decimales;
    // Also the step to which h_porDefecto and h_porExceso round the limits. Those helpers and the
    // rounding in h_valida divide by it, so a unit with precision 0 must keep redondea false.
    double precision; // internal units
    // When false the typed digits reach the interval check untouched, which the tolerance cases
    // need.
    bool redondea;    // typed values are rounded to the precision
    // Held in internal units: h_texto compares it with the value before applying the factor.
    double maximoTexto; // larger values cannot be written (shown as this)
    double minimo, maximo;
};

// Typing 2400.4 gives 2.4004 m, which is 2400.4 steps of 0.001, rounded to 2400 steps: 2.4 m.
Unidad MM = {L"mm", 1000, 0, 0.001, true, 1e12, 0, 100};
Unidad M = {L"m", 1, 3, 0.001, true, 1e12, 0, 100};
// Same as MM except that values over 100 m are written as 100 m. A limit of 150 m therefore
// becomes "100000 mm" and reads back as 100, which is how the tests get a limit that does not
// survive the round trip.
Unidad CORTA = {L"mm", 1000, 0, 0.001, true, 100, 0, 100};

// A null text becomes a visible marker, because building a std::wstring from a null pointer is
// undefined behaviour.
std::wstring w(const wchar_t *t)
{
    return t != nullptr ? std::wstring(t) : std::wstring(L"(null)");
}

// The converted string is copied into r before it is released, so the caller gets a plain
// std::string and has nothing to free.
std::string utf8(const std::wstring &t)
{
    char *s = utunicode_UNICODE_a_UTF8(t.c_str());
    std::string r = s;
    ubixstr_destruye(&s);
    return r;
}

// The cast is unchecked: each item handed to the field must point to a Unidad that outlives it.
const Unidad *u(void *item)
{
    return static_cast<const Unidad *>(item);
}

// Wider than the default minimum of 3 columns, so this is normally the number that sets the
// field's width.
ubulong h_digitos(void *)
{
    return 8;
}

// Writes the capped value times the factor with the unit's decimals, then a space and the suffix.
// Returns a fresh copy, since the local string dies on return.
wchar_t *h_texto(void *item, double valor)
{
    const Unidad *un = u(item);
    // Only the upper side is capped; negative values go through as they are.
    double mostrado = (valor > un->maximoTexto ? un->maximoTexto : valor) * un->factor;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", un->decimales, mostrado);
    // Widening char by char is enough because a formatted number holds only plain ASCII
    // characters.
    std::wstring t(buf, buf + std::strlen(buf));
    // With MM, -0.0004 m is -0.4 mm, which "%.0f" prints as "-0". Nothing but sign, zeros and
    // point is left, so the sign goes. "-1" contains another digit and keeps it.
    if (t[0] == L'-' && t.find_first_not_of(L"-0.") == std::wstring::npos)
        t.erase(0, 1); // no "-0"
    if (un->sufijo[0] != L'\0') {
        t += L" ";
        t += un->sufijo;
    }
    return widestr_copia(t.c_str());
}

// This text stays as the field's range tooltip until an interval is set.
wchar_t *h_tooltip(void *item)
{
    return widestr_copia((std::wstring(L"En ") + u(item)->sufijo).c_str());
}

// Accepts a number, optional spaces and optionally this unit's own suffix, and stores the internal
// value. On refusal *valor is left unwritten; *mensaje is filled except for an empty text.
UBBOOL h_valida(void *item, const wchar_t *titulo, const wchar_t *texto, double *valor, wchar_t **mensaje)
{
    const Unidad *un = u(item);
    std::wstring t = texto;
    // Leaves before *mensaje is touched, so the field has to fall back on its generic notice.
    if (t.empty())
        return FALSO; // refused without a message
    // wcstod leaves fin at the first character it could not use: for "12 mm" the rest is " mm",
    // for "abc" it is the whole text.
    wchar_t *fin = nullptr;
    double leido = std::wcstod(t.c_str(), &fin);
    std::wstring resto = fin;
    // Only spaces before the suffix are dropped, so "12mm" and "12 mm" both pass, while a space
    // after the suffix makes the comparison fail.
    while (!resto.empty() && resto[0] == L' ')
        resto.erase(0, 1);
    // Three refusals in one: no number at all ("abc"), a rest that is not this unit's suffix ("3
    // m" in millimetres), and a value such as "inf" or "nan" that wcstod does read.
    if (fin == t.c_str() || (!resto.empty() && resto != un->sufijo) || !std::isfinite(leido)) {
        if (mensaje != nullptr)
            *mensaje = widestr_copia((L"'" + std::wstring(titulo) + L"' no es una longitud").c_str());
        return FALSO;
    }
    // Back to metres first, because the precision is in internal units: 12 mm becomes 0.012.
    double interno = leido / un->factor;
    if (un->redondea)
        interno = std::round(interno / un->precision) * un->precision;
    *valor = interno;
    return CIERTO;
}

// The answer is the reverse of h_valida's: CIERTO means the value is turned down, and then
// *mensaje is written without a null check. The value itself is not altered.
UBBOOL h_filtra(void *, const wchar_t *, double *valor, wchar_t **mensaje)
{
    if (*valor >= 0)
        return FALSO;
    *mensaje = widestr_copia(L"Longitud negativa");
    return CIERTO;
}

double h_precision(void *item)
{
    return u(item)->precision;
}

// Rounds down to a whole number of steps, for upper limits: 2.0006 / 0.001 = 2000.6 gives 2.0. The
// 1e-6 of a step keeps a limit already on a step from dropping a whole step when the division
// lands just under the integer.
double h_porDefecto(void *item, double valor)
{
    double p = u(item)->precision;
    return std::floor(valor / p + 1e-6) * p;
}

// Rounds up to a whole step, for lower limits: 0.0004 gives 0.001, and -0.0015 gives -0.001, which
// is also inwards. The 1e-6 is subtracted here so that a quotient just over an integer does not
// climb a step.
double h_porExceso(void *item, double valor)
{
    double p = u(item)->precision;
    return std::ceil(valor / p - 1e-6) * p;
}

// The unit's own extremes; editud_incrementa_limite_inferior takes them as the starting interval
// when the program has set none.
void h_minMax(void *item, double *minimo, double *maximo)
{
    *minimo = u(item)->minimo;
    *maximo = u(item)->maximo;
}

// The unit-word form: each word names one unit of the table.
void palabra_mm(void) {}
// The bodies stay empty because a word is identified by its address alone; de compares the
// pointers.
void palabra_m(void) {}
void palabra_corta(void) {}

// Any word other than the first two ends in CORTA, so a new unit needs its own test here and in
// palabraDe.
void *de(editud_unidad_t palabra)
{
    if (palabra == palabra_mm)
        return &MM;
    if (palabra == palabra_m)
        return &M;
    return &CORTA;
}

// Inverse of de for the three shared units. A table local to a test would silently turn into the
// CORTA word, so cases with their own Unidad must use the item form.
editud_unidad_t palabraDe(Unidad *unidad)
{
    return unidad == &MM ? palabra_mm : unidad == &M ? palabra_m : palabra_corta;
}

// These adapters look the word up and pass on to the h_ functions, so both forms run the same
// arithmetic and a differing result comes from the field's code.
ubulong p_digitos(editud_unidad_t p) { return h_digitos(de(p)); }
wchar_t *p_texto(editud_unidad_t p, double v) { return h_texto(de(p), v); }
wchar_t *p_tooltip(editud_unidad_t p) { return h_tooltip(de(p)); }
UBBOOL p_valida(editud_unidad_t p, const wchar_t *t, const wchar_t *x, double *v, wchar_t **m)
{
    return h_valida(de(p), t, x, v, m);
}
UBBOOL p_filtra(editud_unidad_t p, const wchar_t *t, double *v, wchar_t **m) { return h_filtra(de(p), t, v, m); }
double p_precision(editud_unidad_t p) { return h_precision(de(p)); }
double p_porDefecto(editud_unidad_t p, double v) { return h_porDefecto(de(p), v); }
double p_porExceso(editud_unidad_t p, double v) { return h_porExceso(de(p), v); }
void p_minMax(editud_unidad_t p, double *a, double *b) { h_minMax(de(p), a, b); }

// ---- One field of either form ---------------------------------------------

enum class Forma { Palabra, Item };

// Labels the traces, so that a failure inside a loop over both forms tells which one broke.
const char *nombre(Forma f)
{
    return f == Forma::Palabra ? "unit word" : "unit item";
}

// The defaults describe a millimetre field with a filter and without default values or callbacks;
// a test changes only what it is about.
struct Opciones {
    Unidad *unidad = &MM;
    // When false, crea passes a null filter, which the field takes as having no filter.
    bool conFiltro = true;
    bool conDefecto = false;
    double defecto = 0;
    // Variable that holds the program's default value. The field keeps the pointer, so it must
    // live as long as the field does.
    double *programa = nullptr;
    ubulong minColumnas = 3;
    // The field takes over both handles and nulls the pointers it was given. crea receives its
    // options by value, so its caller's copies are not nulled.
    callback_t *comienza = nullptr;
    callback_t *termina = nullptr;
};

// crea fills comp and one of ud and ud2, according to the form, and the methods pick the form by
// testing ud. Nothing is released here: the test destroys comp, or the panel or dialog that holds
// it.
struct Campo {
    Componente_t *comp = nullptr;
    editud_t *ud = nullptr;
    editud2_t *ud2 = nullptr;

    double numero() const { return ud != nullptr ? editud_get_numero(ud) : editud2_get_numero(ud2); }
    void setValor(double v) { ud != nullptr ? editud_set_valor(ud, v) : editud2_set_valor(ud2, v); }
    void setIntervalo(double a, double b)
    {
        ud != nullptr ? editud_set_intervalo(ud, a, b) : editud2_set_intervalo(ud2, a, b);
    }
    void restaura() { ud != nullptr ? editud_restaura_anterior_valor(ud) : editud2_restaura_anterior_valor(ud2); }
    // What the text field shows now, which can differ from numero: it is empty until the field is
    // first shown or focused.
    std::wstring texto() const { return w(comp_getTexto_u(comp)); }
};

// Builds the same field through either form. The field holds on to var and writes it on
// acceptance, so var has to outlive the component.
Campo crea(Forma forma, double *var, Opciones o = Opciones())
{
    Campo c;
    if (forma == Forma::Palabra)
        c.comp = editud_nousar_crea_edit("largo", L"Largo", o.minColumnas, o.conDefecto ? CIERTO : FALSO, o.defecto,
                                         o.programa, var, &o.comienza, &o.termina, palabraDe(o.unidad), p_digitos,
                                         p_texto, p_tooltip, p_valida, o.conFiltro ? p_filtra : nullptr,
                                         p_precision, p_porDefecto, p_porExceso, p_minMax, &c.ud);
    else
        c.comp = editud2_nousar_crea_edit("largo", L"Largo", o.minColumnas, o.conDefecto ? CIERTO : FALSO,
                                          o.defecto, o.programa, var, &o.comienza, &o.termina, o.unidad, h_digitos,
                                          h_texto, h_tooltip, h_valida, o.conFiltro ? h_filtra : nullptr,
                                          h_precision, h_porDefecto, h_porExceso, h_minMax, &c.ud2);
    return c;
}

// The user focuses the field, types and leaves it; answers whether the text
// was accepted.
UBBOOL teclea(Componente_t *comp, const wchar_t *tecleado)
{
    EditText_t *edit = edittext_getEdit(comp);
    // The focus must come first: it puts the current value's text in the field and runs the start
    // callback before the typed text replaces it.
    edittext_notificaGanaFoco(edit);
    edittext_notificaCambio(edit, tecleado);
    UBBOOL aceptado = FALSO;
    // Leaving the field is what validates the text; the answer comes back through the last
    // argument.
    edittext_notificaPierdeFoco(edit, FALSO, &aceptado);
    return aceptado;
}

// Shared by all tests. SetUp clears it, and tests that count actions clear it again just before
// the step they measure.
int g_acciones = 0;

void cuenta_accion(EventoAccion_t *, void *)
{
    g_acciones++;
}

// Boxes are logged instead of shown (test mode), so the cases read what the
// user was told from the notice log.
class EditUdTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        idioma_ = msidioma_idioma_actual();
        // The expected notices are compared word for word in Spanish, so the language is fixed
        // here and the previous one is put back in TearDown.
        msidioma_establece_idioma(0);
        env_establece("UBIXTEST", "1");
        g_acciones = 0;
    }

    void TearDown() override
    {
        msidioma_establece_idioma(idioma_);
        VstTestToolkit::TearDown();
    }

    // Returns only the notices logged since the last call, by rereading the whole log and skipping
    // the lines already counted. Each call consumes what it returns, so a second call in a row
    // gives an empty list. A log that cannot be opened also gives an empty list.
    std::vector<std::string> avisos()
    {
        std::vector<std::string> lineas;
        std::ifstream log(carpeta() / "temp" / "vestrol_avisos.log", std::ios::binary);
        std::string linea;
        size_t n = 0;
        while (std::getline(log, linea)) {
            if (n++ < leidos_)
                continue;
            // Drops the line's prefix up to the first "] " and keeps the message; a line without
            // that mark is kept whole.
            size_t fin = linea.find("] ");
            lineas.push_back(fin == std::string::npos ? linea : linea.substr(fin + 2));
        }
        // n counts the skipped lines too, so it is the total to skip next time.
        leidos_ = n;
        return lineas;
    }

    ubulong idioma_ = 0;
    size_t leidos_ = 0;
};

const Forma FORMAS[] = {Forma::Palabra, Forma::Item};

// ---- Conversion through the host's units ------------------------------------

TEST_F(EditUdTest, TypedTextsGoThroughTheHostUnitBothWays)
{
    struct Caso {
        const char *nombre;
        Unidad *unidad;
        const wchar_t *tecleado;
        UBBOOL aceptado;
        const wchar_t *mostrado;
        double valor;
        const char *aviso;
    };
    // The refused rows start from 1.5 m and must return to "1500 mm". The metre row reads 2.4004,
    // rounds to 2400 steps of 0.001 and shows three decimals.
    const Caso casos[] = {
        {"millimetres, rounded by the unit", &MM, L"2400.4", CIERTO, L"2400 mm", 2.4, nullptr},
        {"millimetres with the suffix", &MM, L"12 mm", CIERTO, L"12 mm", 0.012, nullptr},
        {"metres", &M, L"2.4004", CIERTO, L"2.400 m", 2.4, nullptr},
        {"refused with the unit's message", &MM, L"abc", FALSO, L"1500 mm", 1.5, "'Largo' no es una longitud"},
        {"another unit's suffix", &MM, L"3 m", FALSO, L"1500 mm", 1.5, "'Largo' no es una longitud"},
        {"refused without a message", &MM, L"", FALSO, L"1500 mm", 1.5, NO_ES_NUMERO},
    };
    for (Forma forma : FORMAS) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(nombre(forma)) + ": " + c.nombre);
            // Differs from each accepted value, so a variable written too early would show up in
            // the last check.
            double metros = 1.5;
            Opciones o;
            o.unidad = c.unidad;
            Campo campo = crea(forma, &metros, o);
            EXPECT_EQ(campo.texto(), L"") << "nothing shown before the field is shown or focused";
            EXPECT_EQ(teclea(campo.comp, c.tecleado), c.aceptado);
            EXPECT_EQ(campo.texto(), c.mostrado) << "the unit's text of the value after the edit";
            EXPECT_DOUBLE_EQ(campo.numero(), c.valor);
            std::vector<std::string> esperado;
            if (c.aviso != nullptr)
                esperado.push_back(c.aviso);
            EXPECT_EQ(avisos(), esperado);
            EXPECT_DOUBLE_EQ(metros, 1.5) << "the variable waits for acceptance";
            comp_destruye(&campo.comp);
        }
    }
}

// ---- The interval ---------------------------------------------------------

TEST_F(EditUdTest, TheIntervalToleranceIsATenthOfThePrecisionCappedAt1e5)
{
    struct Caso {
        double precision;
        int decimales;
        const wchar_t *tecleado;
        bool aceptado;
    };
    // With precision 0.01 a tenth would be 0.001, so the cap of 0.00001 applies: 10.000009 passes
    // and 10.000011 does not. With 1e-6 the tenth is 1e-7, and 10.000009 is now far outside.
    const Caso casos[] = {
        {0.01, 2, L"10", true},
        {0.01, 2, L"0", true},
        {0.01, 2, L"10.000009", true},
        {0.01, 2, L"10.000011", false},
        {0.01, 2, L"-0.000009", true},
        {0.01, 2, L"-0.000011", false},
        {1e-6, 6, L"10.00000009", true},
        {1e-6, 6, L"10.00000011", false},
        {1e-6, 6, L"-0.00000011", false},
        {1e-6, 6, L"10.000009", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(utf8(c.tecleado) + " with precision " + std::to_string(c.precision));
        // No rounding and no suffix. Rounding to 0.01 would turn 10.000011 into 10 before the
        // interval saw it.
        Unidad cruda = {L"", 1, c.decimales, c.precision, false, 1e12, 0, 100};
        double var = 5;
        Opciones o;
        o.unidad = &cruda;
        Campo campo = crea(Forma::Item, &var, o);
        campo.setIntervalo(0, 10);
        EXPECT_EQ(teclea(campo.comp, c.tecleado), c.aceptado ? CIERTO : FALSO);
        std::vector<std::string> log = avisos();
        if (c.aceptado) {
            EXPECT_EQ(log, std::vector<std::string>{});
            // An accepted value just past the limit is kept as typed, not pulled back to 10.
            EXPECT_NEAR(campo.numero(), std::wcstod(c.tecleado, nullptr), 1e-12);
        } else {
            // The limits are written by the unit, so their decimals follow its table.
            std::string limites = c.decimales == 2 ? "0.00 y 10.00." : "0.000000 y 10.000000.";
            EXPECT_EQ(log, std::vector<std::string>{"El valor de 'Largo' debe estar entre " + limites});
            EXPECT_DOUBLE_EQ(campo.numero(), 5) << "a refusal keeps the value";
        }
        comp_destruye(&campo.comp);
    }

    // A unit without a positive precision has no tolerance to test with.
    Unidad sinPrecision = {L"", 1, 2, 0, false, 1e12, 0, 100};
    double var = 1;
    Opciones o;
    o.unidad = &sinPrecision;
    Campo campo = crea(Forma::Item, &var, o);
    // Creating the field with such a unit works; the check comes with the first interval, and the
    // field can still be destroyed afterwards.
    EXPECT_ERROR_INTERNO(campo.setIntervalo(0, 10), "precision > 0.");
    comp_destruye(&campo.comp);
}

TEST_F(EditUdTest, SetIntervaloRoundsTheLimitsInwardsAndTellsThemInTheTooltip)
{
    struct Caso {
        const char *nombre;
        Unidad *unidad;
        double inferior, superior;
        double guardadoInferior, guardadoSuperior;
        const wchar_t *tooltip;
    };
    // Between steps, 0.4 mm goes up to 1 mm and 2000.6 mm goes down to 2000 mm; limits already on
    // a step must not move.
    const Caso casos[] = {
        {"limits between millimetres", &MM, 0.0004, 2.0006, 0.001, 2.0, L"Debe estar entre 1 mm y 2000 mm."},
        {"limits on millimetres", &MM, 0.001, 2.0, 0.001, 2.0, L"Debe estar entre 1 mm y 2000 mm."},
        {"negative limits", &M, -0.0015, 0.0025, -0.001, 0.002, L"Debe estar entre -0.001 m y 0.002 m."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        double var = 1;
        Opciones o;
        o.unidad = c.unidad;
        Campo campo = crea(Forma::Item, &var, o);
        EXPECT_EQ(w(campo.comp->tooltipRango), std::wstring(L"En ") + c.unidad->sufijo) << "the unit's first tooltip";
        double a = 0, b = 0;
        editud2_get_intervalo(campo.ud2, &a, &b);
        // Without an interval the getter answers these two wide limits rather than failing.
        EXPECT_DOUBLE_EQ(a, -1e10) << "no interval yet";
        EXPECT_DOUBLE_EQ(b, 1e10);
        campo.setIntervalo(c.inferior, c.superior);
        editud2_get_intervalo(campo.ud2, &a, &b);
        EXPECT_NEAR(a, c.guardadoInferior, 1e-12);
        EXPECT_NEAR(b, c.guardadoSuperior, 1e-12);
        // Compared without tolerance on purpose of the rule: a rounded limit may not lie outside
        // the requested one by any amount.
        EXPECT_GE(a, c.inferior) << "never outwards";
        EXPECT_LE(b, c.superior);
        EXPECT_EQ(w(campo.comp->tooltipRango), c.tooltip);
        // Either limit can be of interest alone: a null pointer for the lower one is accepted.
        editud2_get_intervalo(campo.ud2, nullptr, &b);
        EXPECT_NEAR(b, c.guardadoSuperior, 1e-12);
        comp_destruye(&campo.comp);
    }

    // A limit the unit cannot write is a mistake of the program.
    for (Forma forma : FORMAS) {
        SCOPED_TRACE(nombre(forma));
        double var = 1;
        Opciones o;
        o.unidad = &CORTA;
        Campo campo = crea(forma, &var, o);
        // 150 m is written as "100000 mm" and reads back as 100 m, 50 m away from the limit and
        // far over the 0.001 precision.
        EXPECT_ERROR_INTERNO(campo.setIntervalo(0, 150), "fabs(valor_temporal - valor_interno) < precision");
        comp_destruye(&campo.comp);
    }

    // From the unit's own extremes (0 to 100 m).
    double var = 1;
    Campo campo = crea(Forma::Palabra, &var);
    // The lower limit moves to 5 m, while the upper one comes from h_minMax.
    editud_incrementa_limite_inferior(campo.ud, 5);
    EXPECT_EQ(w(campo.comp->tooltipRango), L"Debe estar entre 5000 mm y 100000 mm.");
    // The lower limit must stay strictly below the upper one, here 100 m.
    EXPECT_ERROR_INTERNO(editud_incrementa_limite_inferior(campo.ud, 100),
                         "edit_unidades->valor_interno_inferior < edit_unidades->valor_interno_superior");
    EXPECT_EQ(w(campo.comp->tooltipRango), L"Debe estar entre 5000 mm y 100000 mm.") << "nothing changed";
    // 4 m lies inside the unit's extremes but under the raised limit, so this shows that the new
    // interval is applied to typed values.
    EXPECT_EQ(teclea(campo.comp, L"4000"), FALSO);
    EXPECT_EQ(avisos(), std::vector<std::string>{"El valor de 'Largo' debe estar entre 5000 mm y 100000 mm."});
    comp_destruye(&campo.comp);
}

// ---- Showing the field ----------------------------------------------------

TEST_F(EditUdTest, ShowingTheFieldChecksItsValue)
{
    struct Caso {
        const char *nombre;
        Forma forma;
        bool conFiltro;
        double valor;
        bool conIntervalo;
        const char *aviso;
        double valorFinal;
        const wchar_t *mostrado;
    };
    const char *fuera = "El valor de 'Largo' debe estar entre 500 mm y 2000 mm.";
    // A value out of range on either side ends at the lower limit: 5.0 becomes 0.5, not 2.0. The
    // filter goes first, and once it reports, the interval is not reported as well, the value
    // stays at -1 and no text is shown.
    const Caso casos[] = {
        {"inside", Forma::Palabra, true, 1.0, true, nullptr, 1.0, L"1000 mm"},
        {"above the upper limit takes the lower", Forma::Palabra, true, 5.0, true, fuera, 0.5, L"500 mm"},
        {"below the lower limit", Forma::Item, true, 0.1, true, fuera, 0.5, L"500 mm"},
        {"the filter reports, nothing rewritten", Forma::Palabra, true, -1, false, "Longitud negativa", -1, L""},
        {"the filter reports, item", Forma::Item, true, -1, true, "Longitud negativa", -1, L""},
        {"no filter: the interval still checked", Forma::Item, false, -1, true, fuera, 0.5, L"500 mm"},
        {"no filter, no interval: shown", Forma::Item, false, -1, false, nullptr, -1, L"-1000 mm"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        double var = c.valor;
        Opciones o;
        o.conFiltro = c.conFiltro;
        Campo campo = crea(c.forma, &var, o);
        if (c.conIntervalo)
            campo.setIntervalo(0.5, 2.0);
        // Stands for the field being shown, which is the moment its value is checked.
        comp_notificaVisibilidad(campo.comp);
        std::vector<std::string> esperado;
        if (c.aviso != nullptr)
            esperado.push_back(c.aviso);
        EXPECT_EQ(avisos(), esperado) << "one error box at most";
        EXPECT_DOUBLE_EQ(campo.numero(), c.valorFinal);
        EXPECT_EQ(campo.texto(), c.mostrado);
        comp_destruye(&campo.comp);
    }

    // A value set by the program is taken unchanged; the next showing reports it.
    double var = 1;
    Campo campo = crea(Forma::Item, &var);
    campo.setIntervalo(0.5, 2.0);
    // 3 m is over the limit, yet setting it shows the text and logs nothing; the check waits for
    // the next showing.
    campo.setValor(3);
    EXPECT_EQ(campo.texto(), L"3000 mm");
    EXPECT_EQ(avisos(), std::vector<std::string>{});
    comp_notificaVisibilidad(campo.comp);
    EXPECT_EQ(avisos(), std::vector<std::string>{fuera});
    EXPECT_EQ(campo.texto(), L"500 mm");
    comp_destruye(&campo.comp);
}

// ---- Acceptance -----------------------------------------------------------

using vsttest::busca;

// dato points to a std::function on the test's stack, so the dialog must run before that function
// goes out of scope.
void paso(Dialogo_t *dialogo, void *dato)
{
    (*static_cast<std::function<void(Dialogo_t *)> *>(dato))(dialogo);
}

TEST_F(EditUdTest, TheVariableIsWrittenOnAcceptanceOnly)
{
    struct Caso {
        const char *nombre;
        std::function<void(Campo &)> accion;
        bool aceptar;
        UBBOOL resultado; // changes when accepted, else whether accepted
        double variable;
    };
    // The second row moves 1.5 by 0.0000005: the variable takes the new value although the dialog
    // answers that nothing changed.
    const Caso casos[] = {
        {"untouched", [](Campo &) {}, true, FALSO, 1.5},
        {"a change below 1e-6 is written, not reported", [](Campo &c) { c.setValor(1.5 + 5e-7); }, true, FALSO,
         1.5 + 5e-7},
        {"typed", [](Campo &c) { teclea(c.comp, L"2000"); }, true, CIERTO, 2.0},
        {"set, then cancelled", [](Campo &c) { c.setValor(3); }, false, FALSO, 1.5},
        {"typed, then cancelled", [](Campo &c) { teclea(c.comp, L"2000"); }, false, FALSO, 1.5},
    };
    for (Forma forma : FORMAS) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(nombre(forma)) + ": " + c.nombre);
            double metros = 1.5;
            Panel_t *panel = panel_crea("datos");
            Campo campo = crea(forma, &metros);
            // From here the field belongs to the panel and the panel to the dialog, so
            // dialogo_destruye is the only release in this test.
            panel_anade(panel, campo.comp);
            Dialogo_t *dialogo = dlgokcan_crea_u("dlg", nullptr, L"Datos", panel, CIERTO, FALSO);
            Componente_t *ok = busca(dialogo_getComponente(dialogo), "okcan_ok");
            Componente_t *cancelar = busca(dialogo_getComponente(dialogo), "okcan_can");
            std::function<void(Dialogo_t *)> actua = [&](Dialogo_t *) { c.accion(campo); };
            // Cleared for each case so that the count checked after the dialog covers this run
            // alone.
            headless_diario_limpia();
            // Both steps are queued before the dialog is shown, since the call that shows it
            // returns only once it is closed. The edit has to come before the button that closes
            // it.
            headless_dialogo_encola_funcion(paso, &actua);
            headless_dialogo_encola_boton(c.aceptar ? ok : cancelar);
            // Accepted cases ask whether anything changed; cancelled ones ask whether the dialog
            // was accepted, and expect FALSO.
            UBBOOL resultado = c.aceptar ? dlgokcan_mostrarCambios(dialogo) : dlgokcan_mostrarAceptado(dialogo);
            EXPECT_EQ(headless_diario_cuenta("bucleSinAcciones"), 0u) << "every step was served";
            dialogo_destruye(&dialogo);
            EXPECT_EQ(resultado, c.resultado);
            EXPECT_DOUBLE_EQ(metros, c.variable);
            EXPECT_EQ(avisos(), std::vector<std::string>{});
        }
    }
}

// ---- Default values and callbacks -------------------------------------------

TEST_F(EditUdTest, DefaultValuesRestoreKeepAndCompare)
{
    for (Forma forma : FORMAS) {
        SCOPED_TRACE(nombre(forma));
        // The comparison is between the field's value and programa, not defecto: a gap of 1e-10
        // counts as equal and one of 1e-8 does not.
        double var = 1.5, programa = 1.5 + 1e-10;
        Opciones o;
        o.conDefecto = true;
        o.defecto = 0.25;
        o.programa = &programa;
        Campo campo = crea(forma, &var, o);
        EXPECT_EQ(comp_sonValoresPorDefecto(campo.comp), CIERTO) << "equal within the tolerance";
        // Changed after the field was created; the comparison sees it because the field reads
        // through the pointer.
        programa = 1.5 + 1e-8;
        EXPECT_EQ(comp_sonValoresPorDefecto(campo.comp), FALSO);
        comp_anadeReceptorAccion(campo.comp, rcpaccion_creaConDato(cuenta_accion, nullptr));
        g_acciones = 0;
        // Restoring takes the fixed 0.25 given at creation, although programa holds about 1.5.
        comp_aplicaValoresPorDefecto(campo.comp);
        EXPECT_DOUBLE_EQ(campo.numero(), 0.25);
        EXPECT_EQ(campo.texto(), L"250 mm");
        EXPECT_EQ(g_acciones, 1) << "restoring fires an action by program";
        // Saving goes the other way, from the field into programa, and leaves the edited variable
        // alone.
        comp_guardaValoresPorDefecto(campo.comp);
        EXPECT_DOUBLE_EQ(programa, 0.25);
        EXPECT_DOUBLE_EQ(var, 1.5);
        comp_destruye(&campo.comp);
    }
}

std::vector<std::wstring> g_llamadas;
// The callbacks find the field through this pointer, so it must be set after creation and before
// the first focus.
Componente_t *g_campo = nullptr;

// Records the text at the moment of the call, which shows whether the value was already on screen.
void anota_comienza(void *)
{
    g_llamadas.push_back(L"comienza " + w(comp_getTexto_u(g_campo)));
}

void anota_termina(void *)
{
    g_llamadas.push_back(L"termina " + w(comp_getTexto_u(g_campo)));
}

TEST_F(EditUdTest, EditCallbacksRunAfterTheValueIsShown)
{
    for (Forma forma : FORMAS) {
        SCOPED_TRACE(nombre(forma));
        g_llamadas.clear();
        double var = 1.5;
        Opciones o;
        // The handle stores a plain void(void) pointer, hence the cast; the function really takes
        // the data pointer, null here.
        o.comienza = callback_nousar_crea(reinterpret_cast<void (*)(void)>(anota_comienza), nullptr);
        o.termina = callback_nousar_crea(reinterpret_cast<void (*)(void)>(anota_termina), nullptr);
        Campo campo;
        // Called directly because crea works on a copy of the options, where the nulling of the
        // handles would go unseen. The last argument is null: the caller need not ask for the
        // field's handle.
        if (forma == Forma::Palabra)
            campo.comp = editud_nousar_crea_edit("l", L"Largo", 3, FALSO, 0, nullptr, &var, &o.comienza, &o.termina,
                                                 palabra_mm, p_digitos, p_texto, p_tooltip, p_valida, p_filtra,
                                                 p_precision, p_porDefecto, p_porExceso, p_minMax, nullptr);
        else
            campo.comp = editud2_nousar_crea_edit("l", L"Largo", 3, FALSO, 0, nullptr, &var, &o.comienza,
                                                  &o.termina, &MM, h_digitos, h_texto, h_tooltip, h_valida,
                                                  h_filtra, h_precision, h_porDefecto, h_porExceso, h_minMax,
                                                  nullptr);
        EXPECT_EQ(o.comienza, nullptr) << "the handles are taken over";
        EXPECT_EQ(o.termina, nullptr);
        g_campo = campo.comp;
        teclea(campo.comp, L"2000.2");
        // 2000.2 mm is rounded to 2000 before the end callback runs, so it sees the final text and
        // not the typed one.
        EXPECT_EQ(g_llamadas, (std::vector<std::wstring>{L"comienza 1500 mm", L"termina 2000 mm"}));
        comp_destruye(&campo.comp);
    }
}

TEST_F(EditUdTest, TheFieldIsAsWideAsTheUnitOrTheMinimumColumns)
{
    struct Caso {
        ubulong minColumnas;
        ubulong columnas;
    };
    // The width is the larger of the unit's 8 digits and the minimum: 3 gives 8, 12 gives 12.
    const Caso casos[] = {{3, 8}, {8, 8}, {12, 12}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.minColumnas);
        double var = 1;
        Opciones o;
        o.minColumnas = c.minColumnas;
        Campo campo = crea(Forma::Item, &var, o);
        EditText_t *edit = edittext_getEdit(campo.comp);
        EXPECT_EQ(edit->columnas, c.columnas);
        EXPECT_EQ(edit->numCaracteres, c.columnas);
        EXPECT_EQ(edit->tipo, (ubulong)EDIT_DOUBLE);
        EXPECT_EQ(edit->alinearDerecha, CIERTO);
        comp_destruye(&campo.comp);
    }
}

// ---- Restoring the previous value -------------------------------------------

TEST_F(EditUdTest, RestoringThePreviousValue)
{
    for (Forma forma : FORMAS) {
        SCOPED_TRACE(nombre(forma));
        {
            // The first text is empty and reads as nothing: the value stays
            // and is shown.
            double var = 1.5;
            Campo campo = crea(forma, &var);
            campo.restaura();
            EXPECT_DOUBLE_EQ(campo.numero(), 1.5);
            EXPECT_EQ(campo.texto(), L"1500 mm");
            comp_destruye(&campo.comp);
        }
        {
            // A receiver of the field's action turns a typed value down.
            double var = 1.5;
            // A lambda without captures is needed to serve as a plain function pointer, so the
            // field is reached through a static. It points to a local and is valid only within
            // this block.
            static Campo *s_campo = nullptr;
            Campo campo = crea(forma, &var);
            s_campo = &campo;
            // Typed before the receiver is added, so that 2000 mm stands as the previous value to
            // return to.
            teclea(campo.comp, L"2000");
            comp_anadeReceptorAccion(campo.comp,
                                     rcpaccion_creaConDato([](EventoAccion_t *, void *) { s_campo->restaura(); },
                                                           nullptr));
            // Still CIERTO: the text passed validation, and it is the action fired afterwards that
            // puts the old value back.
            EXPECT_EQ(teclea(campo.comp, L"3000"), CIERTO);
            EXPECT_DOUBLE_EQ(campo.numero(), 2.0);
            EXPECT_EQ(campo.texto(), L"2000 mm");
            comp_destruye(&campo.comp);
        }
    }
}

// ---- What the unit-item form adds -------------------------------------------

TEST_F(EditUdTest, TheUnitItemFormsOwnOperations)
{
    double var = 1.5;
    Campo item = crea(Forma::Item, &var);
    double var2 = 1.5;
    Campo palabra = crea(Forma::Palabra, &var2);
    // A plain text field, used to show that the lookup refuses a component that is not a numeric
    // edit.
    Componente_t *texto = edittext_crea_u("t", L"", 3);

    EXPECT_EQ(editud2_getEditud2(item.comp), item.ud2);
    EXPECT_EQ(editud2_getComp(item.ud2), item.comp);
    EXPECT_EQ(editud_getComp(palabra.ud), palabra.comp);
    EXPECT_ERROR_INTERNO(editud2_getEditud2(texto), "edit->tipo == EDIT_DOUBLE");
    // The word form is also a numeric edit, so it passes the type check and is stopped by a later
    // string comparison.
    EXPECT_ERROR_INTERNO_CONTIENE(editud2_getEditud2(palabra.comp), "strcmp");
    EXPECT_ERROR_INTERNO(editud_get_numero(nullptr), "(edit_unidades) != NULL");
    EXPECT_ERROR_INTERNO(editud2_get_numero(nullptr), "(edit_unidades) != NULL");

    // The title of the range texts.
    EXPECT_EQ(w(editud2_get_titulo_campo_para_tooltip_rango(item.ud2)), L"Largo");
    // Set before the interval; the refusal that follows names the field "Ancho" instead of
    // "Largo".
    editud2_set_titulo_campo_para_tooltip_rango(item.ud2, L"Ancho");
    item.setIntervalo(0, 2);
    EXPECT_EQ(teclea(item.comp, L"9000"), FALSO);
    EXPECT_EQ(avisos(), std::vector<std::string>{"El valor de 'Ancho' debe estar entre 0 mm y 2000 mm."});

    // A value with a data change reaches every listening ancestor.
    Panel_t *panel = panel_crea("p");
    panel_anade(panel, item.comp);
    Componente_t *raiz = panel_getComp(panel);
    // Static so that the receiver below, which cannot capture, is able to count in it.
    static int s_cambios = 0;
    // Listens on the panel, not on the field, so a count of 1 proves that the change travelled up
    // from the child.
    comp_anadeReceptorComp(raiz, rcpcomp_creaConDato(EVTCOMP_CAMBIO_DATOS,
                                                     [](EventoComp_t *, void *) { s_cambios++; }, nullptr));
    comp_anadeReceptorAccion(item.comp, rcpaccion_creaConDato(cuenta_accion, nullptr));
    struct Caso {
        const char *nombre;
        std::function<void()> fija;
        int cambios;
    };
    // Both calls set a new value; only the second may notify a data change, and neither may fire
    // the field's action.
    const Caso casos[] = {
        {"set_valor", [&] { editud2_set_valor(item.ud2, 1.25); }, 0},
        {"set_valor_ProvocaCambioDatos", [&] { editud2_set_valor_ProvocaCambioDatos(item.ud2, 1.75); }, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        s_cambios = 0;
        g_acciones = 0;
        c.fija();
        EXPECT_EQ(s_cambios, c.cambios);
        EXPECT_EQ(g_acciones, 0) << "no action either way";
    }
    EXPECT_EQ(item.texto(), L"1750 mm");

    // Enabled and read-only reach the text field.
    editud2_set_activo(item.ud2, FALSO);
    EXPECT_EQ(comp_estaActivo(item.comp), FALSO);
    editud_set_solo_lectura(palabra.ud, CIERTO);
    EXPECT_EQ(edittext_getEdit(palabra.comp)->soloLectura, CIERTO);
    editud2_set_solo_lectura(item.ud2, CIERTO);
    EXPECT_EQ(edittext_getEdit(item.comp)->soloLectura, CIERTO);
    editud_set_activo(palabra.ud, FALSO);
    EXPECT_EQ(comp_estaActivo(palabra.comp), FALSO);

    // Destroying the root also takes the item field inside the panel; the other two components
    // were never added to it and are released on their own.
    comp_destruye(&raiz);
    comp_destruye(&palabra.comp);
    comp_destruye(&texto);
}

} // namespace
