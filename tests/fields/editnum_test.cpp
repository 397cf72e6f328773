// Numeric fields: the number reader, typed texts accepted, rounded or refused
// with their messages, the empty state, values set by the program pulled into
// the range (with the error box once the window exists, and at every showing
// for a value given at creation), range changes, read-only fields, bound
// write-back and its changed answer, default values, the integer families at
// their maxima, and the refusal box over a running dialog.
#include "toolkit/vst_test_toolkit.h"

#include "core/convers.h"
#include "dialogs/dialogo_int.h"
#include "fields/editnum_numero.h"

#include <headless/headless.h>
#include <headless/headless_dialogo.h>
#include <vestrol/dialogo.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/editdoub.h>
#include <vestrol/edittext.h>
#include <vestrol/editulon.h>
#include <vestrol/editusho.h>
#include <vestrol/evtaccion.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/evtcomp.h>
#include <vestrol/toolkit_numeros.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/msidioma.h>
#include <companions/ubenv.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Kept as narrow UTF-8 because it is compared with lines read as bytes from the notice log. The
// running-dialog test spells the same sentence as a wide literal, since there it reads the text of
// the box itself, so a change of wording has to reach both.
const char *const NO_ES_NUMERO = "La cadena introducida no es un número.";

// A null text becomes the visible word (null), so a comparison tells it apart from an empty text.
// Building a std::wstring straight from a null pointer would be undefined behaviour.
std::wstring w(const wchar_t *t)
{
    return t != nullptr ? std::wstring(t) : std::wstring(L"(null)");
}

// Gives narrow text for SCOPED_TRACE, which labels a failing table row with the text it typed.
// Null is turned into an empty text before the conversion.
std::string utf8(const wchar_t *t)
{
    // The converter hands over a buffer that the caller must free. It is copied into r first, and
    // ubixstr_destruye then releases it through the address of the pointer.
    char *s = utunicode_UNICODE_a_UTF8(t != nullptr ? t : L"");
    std::string r = s;
    ubixstr_destruye(&s);
    return r;
}

// Returns an own copy of the text, so a result can be kept while the field changes, and
// comparisons with wide literals go by content instead of by pointer.
std::wstring texto(Componente_t *comp)
{
    return w(comp_getTexto_u(comp));
}

// The text and focus reports of the native layer while the user types texto
// into the field and leaves it; answers whether the text was accepted.
UBBOOL teclea(Componente_t *comp, const wchar_t *tecleado)
{
    EditText_t *edit = edittext_getEdit(comp);
    // The order is the one a user produces: focus in, text changed, focus out. The verdict comes
    // with the loss of focus, so a test that sends just the change report leaves the text pending,
    // which the reading-while-editing cases and the second dialog road rely on.
    edittext_notificaGanaFoco(edit);
    edittext_notificaCambio(edit, tecleado);
    // Starts as FALSO, so an answer that was not written would count as a refusal rather than as a
    // random value.
    UBBOOL aceptado = FALSO;
    edittext_notificaPierdeFoco(edit, FALSO, &aceptado);
    return aceptado;
}

// Shared by the receivers the tests register with cuenta_accion. It is set to zero in SetUp and
// again just before each stretch that is measured, because creating, adding or opening a field
// must not count towards the expected number.
int g_acciones = 0;

void cuenta_accion(EventoAccion_t *, void *)
{
    g_acciones++;
}

// Boxes are logged instead of shown (the test-run rule of the message boxes),
// so a table reads what each case told the user from the notice log.
class EditNumTest : public VstTestToolkit {
protected:
    // Language and separators are process-wide settings, so the values found are saved before they
    // are changed and TearDown puts them back. Without that, the outcome of later tests would
    // depend on the order in which they run.
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        idioma_ = msidioma_idioma_actual();
        // The expected notices and tooltips in the tables are literal Spanish sentences, and they
        // are compared under language 0. Another language left over from an earlier test would
        // make them fail.
        msidioma_establece_idioma(0);
        toolkit_getSeparadoresMillaresYDecimales(&miles_, &decimales_);
        toolkit_setSeparadoresMillaresYDecimales(',', '.');
        // With this variable set, notices land in the log that avisos() reads. Two tests remove it
        // again for themselves, and this line sets it anew before the next test starts.
        env_establece("UBIXTEST", "1");
        g_acciones = 0;
    }

    // Restores what SetUp saved before the base class takes its own set-up apart. The separators
    // are read as wide characters but set as char, hence the casts.
    void TearDown() override
    {
        toolkit_setSeparadoresMillaresYDecimales((char)miles_, (char)decimales_);
        msidioma_establece_idioma(idioma_);
        VstTestToolkit::TearDown();
    }

    // The notices logged since the last call, without their time stamps.
    std::vector<std::string> avisos()
    {
        // Reads the whole log on every call and skips the lines already handed out. With three
        // lines reported earlier and five in the file now, it returns the fourth and the fifth. A
        // log that does not exist yet gives an empty list. Calling it and dropping the result
        // marks a starting point, so that notices from creating or opening a field do not count in
        // the check that follows.
        std::vector<std::string> lineas;
        std::ifstream log(carpeta() / "temp" / "vestrol_avisos.log", std::ios::binary);
        std::string linea;
        size_t n = 0;
        while (std::getline(log, linea)) {
            if (n++ < leidos_)
                continue;
            // The time stamp ends at the first closing bracket followed by a blank, and the
            // message starts two characters further on. A line without that mark is kept whole, so
            // it shows up in the comparison instead of being lost.
            size_t fin = linea.find("] ");
            lineas.push_back(fin == std::string::npos ? linea : linea.substr(fin + 2));
        }
        // n has counted old and new lines alike, so it is the total number of lines and the right
        // number to skip next time.
        leidos_ = n;
        return lineas;
    }

    ubulong idioma_ = 0;
    wchar_t miles_ = L',', decimales_ = L'.';
    // Number of log lines already returned. GoogleTest builds a new fixture object for each test,
    // so the count starts again at zero.
    size_t leidos_ = 0;
};

// ---- The number reader ----------------------------------------------------

TEST_F(EditNumTest, NumberReaderAcceptsOnlyWholeFiniteNumbers)
{
    // valor has a meaning just in the rows where numero is true; the refused rows carry a zero
    // that is not compared.
    struct Caso {
        const wchar_t *texto;
        UBBOOL conMiles;
        ubulong unidad;
        bool numero;
        double valor;
    };
    // Groups must be complete when thousands are allowed: 1,234,567 reads, while 1,2,3 and 12,34
    // do not, and a separator inside an exponent is refused too. A unit is accepted when it is the
    // one passed in, so 12 mm reads with CNV_MILIMETROS and 12 cm does not. Values beyond the
    // double range are refused in both directions: 1e999 is not read as infinity and 1e-999 is not
    // read as zero.
    const Caso casos[] = {
        {L"3.74", FALSO, CNV_SIN_UNIDAD, true, 3.74},
        {L" -2.5\t", FALSO, CNV_SIN_UNIDAD, true, -2.5},
        {L"+7", FALSO, CNV_SIN_UNIDAD, true, 7},
        {L".5", FALSO, CNV_SIN_UNIDAD, true, 0.5},
        {L"5.", FALSO, CNV_SIN_UNIDAD, true, 5},
        {L"1e3", FALSO, CNV_SIN_UNIDAD, true, 1000},
        {L"2.5E-2", FALSO, CNV_SIN_UNIDAD, true, 0.025},
        {L"12 mm", FALSO, CNV_MILIMETROS, true, 12},
        {L"1,234.5", CIERTO, CNV_SIN_UNIDAD, true, 1234.5},
        {L"1,234,567", CIERTO, CNV_SIN_UNIDAD, true, 1234567},
        {L"1234.5", CIERTO, CNV_SIN_UNIDAD, true, 1234.5},
        {L"1,234.5", FALSO, CNV_SIN_UNIDAD, false, 0},
        {L"1,2,3", FALSO, CNV_SIN_UNIDAD, false, 0},
        {L"1,2,3", CIERTO, CNV_SIN_UNIDAD, false, 0},
        {L"12,34", CIERTO, CNV_SIN_UNIDAD, false, 0},
        {L"1e5,000", CIERTO, CNV_SIN_UNIDAD, false, 0},
        {L"", FALSO, CNV_SIN_UNIDAD, false, 0},
        {L"  ", FALSO, CNV_SIN_UNIDAD, false, 0},
        {L"abc", FALSO, CNV_SIN_UNIDAD, false, 0},
        {L"-", FALSO, CNV_SIN_UNIDAD, false, 0},
        {L".", FALSO, CNV_SIN_UNIDAD, false, 0},
        {L"1e", FALSO, CNV_SIN_UNIDAD, false, 0},
        {L"1e+", FALSO, CNV_SIN_UNIDAD, false, 0},
        {L"e5", FALSO, CNV_SIN_UNIDAD, false, 0},
        {L"1.2.3", FALSO, CNV_SIN_UNIDAD, false, 0},
        {L"--5", FALSO, CNV_SIN_UNIDAD, false, 0},
        {L"0x10", FALSO, CNV_SIN_UNIDAD, false, 0},
        {L"5x", FALSO, CNV_SIN_UNIDAD, false, 0},
        {L"12 cm", FALSO, CNV_MILIMETROS, false, 0},
        {L"nan", FALSO, CNV_SIN_UNIDAD, false, 0},
        {L"NaN", FALSO, CNV_SIN_UNIDAD, false, 0},
        {L"inf", FALSO, CNV_SIN_UNIDAD, false, 0},
        {L"-infinity", FALSO, CNV_SIN_UNIDAD, false, 0},
        {L"1e999", FALSO, CNV_SIN_UNIDAD, false, 0},
        {L"-1e999", FALSO, CNV_SIN_UNIDAD, false, 0},
        {L"1e-999", FALSO, CNV_SIN_UNIDAD, false, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(utf8(c.texto));
        // No row has -99 as its value, so finding it afterwards proves that the reader did not
        // write to the output. Callers can therefore keep their old value in the variable they
        // pass.
        double valor = -99;
        UBBOOL leido = convers_nousar_dameNumeroDeCadenaConMiles_u(c.texto, &valor, c.conMiles, c.unidad);
        EXPECT_EQ(leido, c.numero ? CIERTO : FALSO);
        EXPECT_DOUBLE_EQ(valor, c.numero ? c.valor : -99) << "a refused text leaves the value alone";
    }

    // Absurdly long texts are no numbers, however they are spelled.
    std::wstring largo(CONVERS_MAX_CARACTERES_NUMERO + 1, L'1');
    // The text holds one digit more than CONVERS_MAX_CARACTERES_NUMERO and is refused for its
    // length alone, since its digits would otherwise form a plain number.
    double valor = 0;
    EXPECT_EQ(convers_nousar_dameNumeroDeCadenaConMiles_u(largo.c_str(), &valor, FALSO, CNV_SIN_UNIDAD), FALSO);
    // Dropping one digit leaves exactly the maximum length, which is still accepted: the limit is
    // inclusive.
    largo.pop_back();
    EXPECT_EQ(convers_nousar_dameNumeroDeCadenaConMiles_u(largo.c_str(), &valor, FALSO, CNV_SIN_UNIDAD), CIERTO);
}

// With "," as the decimal separator and "." for thousands, both decimal
// marks read outside the currency forms; inside them "." only groups.
TEST_F(EditNumTest, NumberReaderFollowsTheConfiguredSeparators)
{
    toolkit_setSeparadoresMillaresYDecimales('.', ',');
    struct Caso {
        const wchar_t *texto;
        UBBOOL conMiles;
        bool numero;
        double valor;
    };
    // The same text changes its meaning with conMiles. 1.5 is one and a half in a plain reading,
    // but with thousands allowed the point can only group, and a single digit after it is no group
    // of three, so it is refused. In the other direction 1.234,5 needs the grouping and fails
    // without it.
    const Caso casos[] = {
        {L"1,5", FALSO, true, 1.5},        {L"1.5", FALSO, true, 1.5},   {L"1.234,5", CIERTO, true, 1234.5},
        {L"1.234", CIERTO, true, 1234},    {L"1.5", CIERTO, false, 0},   {L"1.234,5", FALSO, false, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(utf8(c.texto));
        double valor = -99;
        EXPECT_EQ(convers_nousar_dameNumeroDeCadenaConMiles_u(c.texto, &valor, c.conMiles, CNV_SIN_UNIDAD),
                  c.numero ? CIERTO : FALSO);
        if (c.numero) {
            EXPECT_DOUBLE_EQ(valor, c.valor);
        }
    }
}

// Random texts over the reader's alphabet: every one is refused with the
// "not a number" message and the previous value kept, or accepted as a
// finite value within the range whose display reads back to it within the
// precision.
TEST_F(EditNumTest, AnyTypedTextIsRefusedOrStoredAsAFiniteValueThatPrintsBack)
{
    // The rule that logs notices is lifted here and the variable that keeps dialogs from showing
    // is set in its place. The loop judges each text by the answer and the stored value and does
    // not look at the log.
    env_establece("UBIXTEST", NULL);
    env_establece("UBIX_NO_MOSTRAR_DIALOGOS", "1");
    double var = 1;
    const double precision = 0.01;
    Componente_t *comp = editdoub_nousar_crea_u("n", &var, -1e6, 1e6, precision, CNV_SIN_UNIDAD, L"N", 5);
    EditDouble_t *ed = editdoub_getEditDouble(comp);
    // The blank appears twice, which makes it twice as likely as the other characters. The x
    // guarantees texts with a character that cannot belong to a number.
    const wchar_t alfabeto[] = L"0123456789.,+-eE  \tx";
    // A fixed seed, and plain remainders of the generator's output instead of a standard
    // distribution, give the same texts with every standard library, because the sequence of
    // mt19937 is laid down by the standard while that of the distributions is not. A failing text
    // can thus be reproduced.
    std::mt19937 azar(12345);
    for (int i = 0; i < 3000; i++) {
        std::wstring t;
        // Lengths run from 0 to 13, so the empty text is among the cases.
        size_t largo = azar() % 14;
        for (size_t k = 0; k < largo; k++)
            t.push_back(alfabeto[azar() % (sizeof(alfabeto) / sizeof(wchar_t) - 1)]);
        SCOPED_TRACE(utf8(t.c_str()));
        // Read again in every round, because an accepted text moves the value that the next
        // refusal has to keep.
        double antes = editdoub_getNumero(ed);
        UBBOOL aceptado = teclea(comp, t.c_str());
        double ahora = editdoub_getNumero(ed);
        ASSERT_TRUE(std::isfinite(ahora));
        if (aceptado == FALSO) {
            EXPECT_EQ(ahora, antes);
        } else {
            // The slack reflects that the fields compare their limits with a small tolerance; the
            // program-value test below keeps 10 + 4e-10 in a field whose maximum is 10.
            ASSERT_GE(ahora, -1e6 - 5e-10);
            ASSERT_LE(ahora, 1e6 + 5e-10);
            double releido = 0;
            ASSERT_EQ(convers_nousar_dameNumeroDeCadenaConMiles_u(comp_getTexto_u(comp), &releido, FALSO,
                                                                  CNV_SIN_UNIDAD),
                      CIERTO);
            // The display is rounded to the step, so reading it back may differ from the stored
            // value by up to half a step, 0.005 here, but not by more.
            EXPECT_NEAR(releido, ahora, precision / 2);
        }
    }
    comp_destruye(&comp);
}

// ---- Typed texts ------------------------------------------------------------

// Range 0 to 10, precision 0.5, a unit shown as it is kept: typed texts are
// rounded to the precision before the range is tested.
TEST_F(EditNumTest, TypedTextsAreRoundedAcceptedOrRefusedWithTheirMessage)
{
    struct Caso {
        const wchar_t *tecleado;
        bool aceptado;
        double valor;
        const wchar_t *mostrado;
        const char *aviso;
    };
    const char *fueraDeRango = "El valor de 'Tasa' debe estar entre 0.0 y 10.0.";
    // Rounding goes to the nearest multiple of 0.5 and comes before the range test. 3.74 is 7.48
    // steps and becomes 7 steps, 3.5. 10.2 is 20.4 steps, becomes 10.0 and is inside, while 10.3
    // is 20.6 steps, becomes 10.5 and is refused. Near zero, -0.2 becomes 0 but -0.3 becomes -0.5.
    // Testing the range first would refuse 10.2 and -0.2.
    const Caso casos[] = {
        {L"3.74", true, 3.5, L"3.5", nullptr},
        {L"10.2", true, 10, L"10.0", nullptr},
        {L" 7 ", true, 7, L"7.0", nullptr},
        {L"7e-1", true, 0.5, L"0.5", nullptr},
        {L"-0.2", true, 0, L"0.0", nullptr},
        {L"10.3", false, 2, L"2.0", fueraDeRango},
        {L"-0.3", false, 2, L"2.0", fueraDeRango},
        {L"1e3", false, 2, L"2.0", fueraDeRango},
        {L"abc", false, 2, L"2.0", NO_ES_NUMERO},
        {L"", false, 2, L"2.0", NO_ES_NUMERO},
        {L"1e", false, 2, L"2.0", NO_ES_NUMERO},
        {L"1,2,3", false, 2, L"2.0", NO_ES_NUMERO},
        {L"nan", false, 2, L"2.0", NO_ES_NUMERO},
        {L"inf", false, 2, L"2.0", NO_ES_NUMERO},
        {L"1e999", false, 2, L"2.0", NO_ES_NUMERO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(utf8(c.tecleado));
        // A new field for each row, so that 2 is at once the starting value, the value a refusal
        // must bring back and the previous value after an acceptance.
        double var = 2;
        Componente_t *comp = editdoub_nousar_crea_u("tasa", &var, 0, 10, 0.5, CNV_SIN_UNIDAD, L"Tasa", 3);
        EditDouble_t *ed = editdoub_getEditDouble(comp);
        comp_anadeReceptorAccion(comp, rcpaccion_creaConDato(cuenta_accion, nullptr));
        g_acciones = 0;
        // Drops the notices logged so far, so that the comparison below sees nothing but those of
        // the typed text.
        avisos();
        EXPECT_EQ(teclea(comp, c.tecleado), c.aceptado ? CIERTO : FALSO);
        EXPECT_DOUBLE_EQ(editdoub_getNumero(ed), c.valor);
        EXPECT_DOUBLE_EQ(editdoub_getNumeroPrevio(ed), 2) << "the value before the typed one";
        EXPECT_EQ(texto(comp), c.mostrado);
        EXPECT_EQ(w(edittext_getTextoActualEdicion_u(comp)), c.mostrado);
        EXPECT_EQ(g_acciones, c.aceptado ? 1 : 0) << "a refusal raises no action";
        std::vector<std::string> esperados;
        // The whole list is compared, empty for an accepted text, so a surplus notice fails as
        // surely as a missing one.
        if (c.aviso != nullptr)
            esperados.push_back(c.aviso);
        EXPECT_EQ(avisos(), esperados);
        EXPECT_DOUBLE_EQ(var, 2) << "nothing is written before acceptance";
        comp_destruye(&comp);
    }
}

// The currency forms print and read the thousands separator; the text given
// for editing has none and a point for decimals.
TEST_F(EditNumTest, CurrencyFieldsShowSeparatorsExceptWhileEditing)
{
    struct Caso {
        char miles, decimales;
        const wchar_t *tecleado;
        const wchar_t *edicion, *mostrado;
    };
    // The editing text does not follow the configuration: it is 1234.50 in the four rows, whatever
    // the separators are. What is typed and what is displayed do follow it, as in the third row,
    // where 1.234,5 is typed and 1.234,50 is shown.
    const Caso casos[] = {
        {',', '.', L"1,234.5", L"1234.50", L"1,234.50"},
        {',', '.', L"1234.5", L"1234.50", L"1,234.50"},
        {'.', ',', L"1.234,5", L"1234.50", L"1.234,50"},
        {' ', ',', L"1 234,5", L"1234.50", L"1 234,50"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(utf8(c.tecleado));
        // Set before the field is created, so that creation, typing and display work under the
        // same separators.
        toolkit_setSeparadoresMillaresYDecimales(c.miles, c.decimales);
        double var = 0;
        Componente_t *comp = nousar_editdoub_crea_moneda_u("m", &var, 0, 1e7, 0.01, CNV_SIN_UNIDAD, L"M", 5);
        EXPECT_EQ(teclea(comp, c.tecleado), CIERTO);
        EXPECT_EQ(texto(comp), c.mostrado);
        EditText_t *edit = edittext_getEdit(comp);
        // Focus goes in and out without a change report. This looks at the editing text on its own
        // and shows that an untouched edit leaves the value as it was; the answer is not needed,
        // so null is passed for it.
        edittext_notificaGanaFoco(edit);
        EXPECT_EQ(w(edittext_getTextoActualEdicion_u(comp)), c.edicion);
        edittext_notificaPierdeFoco(edit, FALSO, nullptr);
        EXPECT_EQ(texto(comp), c.mostrado) << "the end of the edit brings the display text back";
        comp_destruye(&comp);
    }
    // The last row leaves a blank and a comma as separators, while the plain field below is typed
    // and checked with a point for decimals.
    toolkit_setSeparadoresMillaresYDecimales(',', '.');
    double var = 0;
    Componente_t *comp = editdoub_nousar_crea_u("d", &var, 0, 1e7, 0.01, CNV_SIN_UNIDAD, L"D", 5);
    EXPECT_EQ(teclea(comp, L"1,234.5"), FALSO) << "plain fields take no thousands separator";
    EXPECT_EQ(avisos(), std::vector<std::string>{NO_ES_NUMERO});
    EXPECT_EQ(teclea(comp, L"1234.5"), CIERTO);
    EXPECT_EQ(texto(comp), L"1234.50");
    comp_destruye(&comp);
}

// ---- The empty state ------------------------------------------------------

TEST_F(EditNumTest, FieldsThatMayBeEmpty)
{
    // vacioInicial and vacioFinal are the owner's flag before and after acceptance. varFinal is
    // the bound variable after it, and cambios is the answer that acceptance gives.
    struct Caso {
        const char *nombre;
        UBBOOL vacioInicial;
        std::function<void(Componente_t *)> actua;
        const wchar_t *mostrado;
        UBBOOL vacioFinal;
        double varFinal;
        UBBOOL cambios;
    };
    // Value and flag are two separate parts of the state, and a change in either counts. Emptying
    // the field keeps 4 in the variable yet answers CIERTO, because the flag turned. In the last
    // row the field is emptied twice and then set to 4: flag and value are both back where they
    // began, so the answer is FALSO.
    const Caso casos[] = {
        {"starts empty, untouched", CIERTO, [](Componente_t *) {}, L"", CIERTO, 4, FALSO},
        {"starts empty, a number typed", CIERTO, [](Componente_t *c) { teclea(c, L"6"); }, L"6.0", FALSO, 6, CIERTO},
        {"emptied: keeps its value", FALSO, [](Componente_t *c) { teclea(c, L"  "); }, L"", CIERTO, 4, CIERTO},
        {"filled, value changed", FALSO, [](Componente_t *c) { teclea(c, L"6"); }, L"6.0", FALSO, 6, CIERTO},
        {"filled, same value", FALSO, [](Componente_t *c) { teclea(c, L"4.00"); }, L"4.0", FALSO, 4, FALSO},
        {"starts empty, set by program", CIERTO,
         [](Componente_t *c) { editdoub_setNumero(editdoub_getEditDouble(c), 3); }, L"3.0", FALSO, 3, CIERTO},
        {"emptied, then set by program", FALSO,
         [](Componente_t *c) {
             teclea(c, L"");
             teclea(c, L"");
             editdoub_setNumero(editdoub_getEditDouble(c), 4);
         },
         L"4.0", FALSO, 4, FALSO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        double var = 4;
        UBBOOL vacio = c.vacioInicial;
        Panel_t *panel = panel_crea("p");
        Componente_t *comp = nousar_editdoub_crea_vacio_y_numero_u("v", &var, &vacio, 0, 10, 0.5, CNV_SIN_UNIDAD,
                                                                   L"V", 3);
        // From here on the panel owns the field, so destroying the panel's component at the end of
        // the row releases both, and comp must not be destroyed by itself.
        panel_anade(panel, comp);
        EditDouble_t *ed = editdoub_getEditDouble(comp);
        EXPECT_EQ(texto(comp), c.vacioInicial == CIERTO ? L"" : L"4.0");
        EXPECT_EQ(editdoub_estaVacio(ed), c.vacioInicial);
        c.actua(comp);
        EXPECT_EQ(texto(comp), c.mostrado);
        EXPECT_EQ(editdoub_estaVacio(ed), c.vacioFinal);
        EXPECT_EQ(avisos(), std::vector<std::string>{});
        EXPECT_EQ(vacio, c.vacioInicial) << "the owner's flag waits for acceptance";
        Componente_t *raiz = panel_getComp(panel);
        EXPECT_EQ(comp->gestionDato(comp->datosGestionDato, comp, FALSO), c.cambios);
        EXPECT_EQ(vacio, c.vacioFinal);
        EXPECT_DOUBLE_EQ(var, c.varFinal);
        comp_destruye(&raiz);
    }
}

// A field without an empty flag refuses an empty text; estaVacio answers
// FALSO for it.
TEST_F(EditNumTest, FieldsThatMayNotBeEmptyRefuseAnEmptyText)
{
    // An unsigned long created without a flag: the empty text gets the same message as a text that
    // is no number, and the display goes back to 5.
    ubulong var = 5;
    Componente_t *comp = nousar_editulon_crea_u("u", &var, 0, 10, 1, CNV_SIN_UNIDAD, L"U", 2);
    EXPECT_EQ(teclea(comp, L""), FALSO);
    EXPECT_EQ(avisos(), std::vector<std::string>{NO_ES_NUMERO});
    EXPECT_EQ(texto(comp), L"5");
    comp_destruye(&comp);
}

// ---- Values set by the program ----------------------------------------------

TEST_F(EditNumTest, ProgramValuesArePulledIntoTheRangeAndReportedOnceTheWindowExists)
{
    // Unlike the refusal of a typed text, this message names the field without quotes and has a
    // blank before each closing parenthesis. The comparison is exact, so the blanks matter.
    const char *porEncima = "El valor de Tasa (12.0 ) es superior al valor máximo permitido (10.0 ), por lo que se "
                            "establecerá como valor el valor máximo.";
    const char *porDebajo = "El valor de Tasa (-3.0 ) es inferior al valor mínimo permitido (0.0 ), por lo que se "
                            "establecerá como valor el valor mínimo.";
    struct Caso {
        const char *nombre;
        double valor;
        bool conVentana;
        double guardado;
        size_t numAvisos;
        const char *aviso;
    };
    // A value set by the program is checked against the range but not rounded to the step: 7.25
    // stays 7.25 in a field with precision 0.5. NaN has no nearest limit and becomes the minimum,
    // and the infinities go to the limit on their side. Rows with a count of one and a null text
    // check that a notice came, not its wording.
    const Caso casos[] = {
        {"above, open", 12, true, 10, 1, porEncima},
        {"below, open", -3, true, 0, 1, porDebajo},
        {"above, not open", 12, false, 10, 0, nullptr},
        {"a limit by the tolerance", 10 + 4e-10, true, 10 + 4e-10, 0, nullptr},
        {"inside", 7.25, true, 7.25, 0, nullptr},
        {"NaN, open", std::nan(""), true, 0, 1, nullptr},
        {"infinite, open", INFINITY, true, 10, 1, nullptr},
        {"infinite, not open", -INFINITY, false, 0, 0, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        double var = 2;
        Panel_t *panel = panel_crea("p");
        Componente_t *comp = editdoub_nousar_crea_u("tasa", &var, 0, 10, 0.5, CNV_SIN_UNIDAD, L"Tasa", 3);
        panel_anade(panel, comp);
        Componente_t *raiz = panel_getComp(panel);
        // Whether the window is open is what decides if the user is told. The value is pulled into
        // the range in both cases, but without a window the notice is left out.
        if (c.conVentana)
            comp_abrir(raiz);
        avisos();
        EditDouble_t *ed = editdoub_getEditDouble(comp);
        // Registered after opening, so that the count covers the one call below. In each row the
        // new value displays as something other than the initial 2.0, which is why exactly one
        // action is expected throughout.
        comp_anadeReceptorAccion(comp, rcpaccion_creaConDato(cuenta_accion, nullptr));
        g_acciones = 0;
        editdoub_setNumeroConAviso(ed, c.valor);
        EXPECT_DOUBLE_EQ(editdoub_getNumero(ed), c.guardado);
        std::vector<std::string> log = avisos();
        EXPECT_EQ(log.size(), c.numAvisos);
        // The size check above does not stop the test when it fails, so the list is tested again
        // before its first element is read.
        if (c.aviso != nullptr && !log.empty()) {
            EXPECT_EQ(log[0], c.aviso);
        }
        EXPECT_EQ(g_acciones, 1) << "with notice: the text changed";
        if (c.conVentana)
            comp_cerrar(raiz);
        comp_destruye(&raiz);
    }
}

// A value given at creation out of range is shown as the limit and reported
// each time the field is shown, unless it is empty by then.
TEST_F(EditNumTest, CreationValueOutOfRangeIsReportedAtEveryShowing)
{
    double var = -5;
    Panel_t *panel = panel_crea("p");
    Componente_t *comp = editdoub_nousar_crea_u("tasa", &var, 0, 10, 0.5, CNV_SIN_UNIDAD, L"Tasa", 3);
    panel_anade(panel, comp);
    Componente_t *raiz = panel_getComp(panel);
    EXPECT_EQ(texto(comp), L"0.0");
    EXPECT_EQ(avisos(), std::vector<std::string>{}) << "nothing before the field is shown";
    comp_abrir(raiz);
    comp_notificaVisibilidad(raiz);
    const std::string aviso = "El valor de Tasa (-5.0 ) es inferior al valor mínimo permitido (0.0 ), por lo que se "
                              "establecerá como valor el valor mínimo.";
    std::vector<std::string> log = avisos();
    // Opening and the visibility report may each cause the notice, so the test asks for at least
    // one and looks at the last. This check has to end the test on failure, because back() on an
    // empty list is undefined.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), aviso);
    // Hiding and showing the field again must add exactly one more notice, which the full
    // comparison below confirms.
    comp_setVisible(comp, FALSO);
    comp_setVisible(comp, CIERTO);
    EXPECT_EQ(avisos(), std::vector<std::string>{aviso}) << "again at the next showing";
    comp_cerrar(raiz);
    // The field has held 0 since its creation while the variable still holds -5, so acceptance
    // reports a change although the user typed nothing.
    EXPECT_EQ(comp->gestionDato(comp->datosGestionDato, comp, FALSO), CIERTO) << "the limit differs from the value";
    EXPECT_DOUBLE_EQ(var, 0);
    comp_destruye(&raiz);

    // The same situation with the empty flag set: 20 lies outside 0 to 10, but the field displays
    // nothing, so the value is neither reported nor replaced.
    double var2 = 20;
    UBBOOL vacio = CIERTO;
    Panel_t *panel2 = panel_crea("p");
    Componente_t *vacia = nousar_editdoub_crea_vacio_y_numero_u("v", &var2, &vacio, 0, 10, 0.5, CNV_SIN_UNIDAD,
                                                                L"V", 3);
    panel_anade(panel2, vacia);
    Componente_t *raiz2 = panel_getComp(panel2);
    comp_abrir(raiz2);
    comp_notificaVisibilidad(raiz2);
    EXPECT_EQ(avisos(), std::vector<std::string>{}) << "an empty field shows no value to report";
    // Entering and leaving the empty field without typing must not wake the hidden value. If it
    // did, the text would become a limit and acceptance would overwrite 20.
    edittext_notificaGanaFoco(edittext_getEdit(vacia));
    edittext_notificaPierdeFoco(edittext_getEdit(vacia), FALSO, nullptr);
    EXPECT_EQ(texto(vacia), L"");
    EXPECT_EQ(vacia->gestionDato(vacia->datosGestionDato, vacia, FALSO), FALSO);
    EXPECT_DOUBLE_EQ(var2, 20) << "the owner's value is not changed behind an empty field";
    comp_cerrar(raiz2);
    comp_destruye(&raiz2);
}

// ---- Range, digits, tooltip, read-only ------------------------------------

TEST_F(EditNumTest, RangeChangesRebuildDigitsAndTooltipButKeepTheWidth)
{
    double var = 5;
    Panel_t *panel = panel_crea("p");
    Componente_t *comp = editdoub_nousar_crea_u("r", &var, 0, 10, 0.5, CNV_SIN_UNIDAD, L"R", 2);
    panel_anade(panel, comp);
    Componente_t *raiz = panel_getComp(panel);
    EditText_t *edit = edittext_getEdit(comp);
    EditDouble_t *ed = editdoub_getEditDouble(comp);
    // The digit count is the length of the longest limit as displayed: 10.0 takes four characters.
    // The width then takes the larger of that and the 2 given at creation.
    EXPECT_EQ(edit->numCaracteres, 4u) << "\"10.0\"";
    EXPECT_EQ(edit->columnas, 4u) << "the larger of the digits and the least width";
    EXPECT_EQ(edit->alinearDerecha, CIERTO);
    EXPECT_EQ(edit->tipo, (ubulong)EDIT_DOUBLE);
    EXPECT_EQ(w(comp_getTituloCampo_ParaTooltipRango(comp)), L"R");
    // The tooltip is a newly made text that the caller must free, which is why each reading in
    // this test is followed by widestr_destruye.
    wchar_t *tooltip = comp_getToolTip_InfoYRango_u(comp);
    EXPECT_EQ(w(tooltip), L"Debe estar entre 0.0 y 10.0.");
    widestr_destruye(&tooltip);

    // The window is opened so that later changes reach the native layer, and the journal is
    // cleared so that the last entry read in the loop comes from a range change and not from the
    // opening.
    comp_abrir(raiz);
    headless_diario_limpia();
    struct Caso {
        double minimo, maximo, valor;
        unsigned short digitos;
        const wchar_t *tooltip, *mostrado;
    };
    // The digits follow the longer limit: -1000.0 has seven characters and 1.0 has three. The
    // width stays at four in every row, for a wider range as well as for a narrower one. The last
    // row shows that a range of a single value is legal.
    const Caso casos[] = {
        {-1000, 1000, 999.5, 7, L"Debe estar entre -1000.0 y 1000.0.", L"999.5"},
        {0, 1, 1, 3, L"Debe estar entre 0.0 y 1.0.", L"1.0"},
        {3, 3, 3, 3, L"Debe estar entre 3.0 y 3.0.", L"3.0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.maximo);
        editdoub_setRangoYValor(ed, c.minimo, c.maximo, c.valor);
        EXPECT_EQ(edit->numCaracteres, c.digitos);
        EXPECT_STREQ(headless_diario_ultima("setNumCaracteres"), std::to_string(c.digitos).c_str());
        EXPECT_EQ(edit->columnas, 4u);
        tooltip = comp_getToolTip_InfoYRango_u(comp);
        EXPECT_EQ(w(tooltip), c.tooltip);
        widestr_destruye(&tooltip);
        EXPECT_EQ(texto(comp), c.mostrado);
        double mn = 0, mx = 0, v = 0;
        editdoub_getRangoYValor(ed, &mn, &mx, &v);
        EXPECT_DOUBLE_EQ(mn, c.minimo);
        EXPECT_DOUBLE_EQ(mx, c.maximo);
        EXPECT_DOUBLE_EQ(v, c.valor);
    }
    EXPECT_EQ(avisos(), std::vector<std::string>{}) << "a value within the new range is no clamping";
    // A reversed range and a value outside the new range are errors of the calling program, not
    // something to be clamped. The expected text is the checked condition itself, so rewording the
    // condition in the source means changing it here too.
    EXPECT_ERROR_INTERNO(editdoub_setRangoYValor(ed, 5, 1, 3),
                         "ES_MENOR_IGUAL_PREC(rangoMinimo, rangoMaximo, PRECISION_PANELES)");
    EXPECT_ERROR_INTERNO(editdoub_setRangoYValor(ed, 0, 1, 2),
                         "ES_MAYOR_IGUAL_PREC(*valor, rangoMinimo, PRECISION_PANELES) && "
                         "ES_MENOR_IGUAL_PREC(*valor, rangoMaximo, PRECISION_PANELES)");

    editdoub_setSoloLectura(ed, CIERTO);
    EXPECT_EQ(edit->soloLectura, CIERTO);
    EXPECT_STREQ(headless_diario_ultima("setSoloLectura"), "1");
    tooltip = comp_getToolTip_InfoYRango_u(comp);
    EXPECT_EQ(w(tooltip), L"") << "a read-only field tells no range";
    widestr_destruye(&tooltip);
    editdoub_setSoloLectura(ed, FALSO);
    tooltip = comp_getToolTip_InfoYRango_u(comp);
    // The range is still 3 to 3, which also shows that the two refused calls above changed
    // nothing.
    EXPECT_EQ(w(tooltip), L"Debe estar entre 3.0 y 3.0.");
    widestr_destruye(&tooltip);
    comp_cerrar(raiz);
    comp_destruye(&raiz);
}

TEST_F(EditNumTest, ReadOnlyDoubleFieldsShowAValueAndWriteNothingBack)
{
    // The value is passed itself and not through a pointer, so there is no variable to write to.
    // The field therefore has no write-back function and is left out of the tab order, and code
    // that walks over components has to test gestionDato for null before calling it.
    Componente_t *comp = editdoub_creaSoloLectura("s", 2.25, 0, 10, 0.25, CNV_SIN_UNIDAD, "Solo", 2);
    EditDouble_t *ed = editdoub_getEditDouble(comp);
    EXPECT_EQ(texto(comp), L"2.25");
    EXPECT_EQ(edittext_getEdit(comp)->soloLectura, CIERTO);
    EXPECT_EQ(comp->tabStop, FALSO);
    EXPECT_EQ(comp->gestionDato, nullptr);
    EXPECT_EQ(w(comp_getTituloCampo_ParaTooltipRango(comp)), L"Solo");
    EXPECT_DOUBLE_EQ(editdoub_getNumero(ed), 2.25);
    comp_destruye(&comp);
}

// ---- Bound values and default values --------------------------------------

// Each family writes its own type back on acceptance and answers whether the
// value changed since creation.
TEST_F(EditNumTest, AcceptanceWritesTheFamilysTypeAndAnswersTheChange)
{
    // Shared by the integer blocks. escrito is a double so that it can hold the result for either
    // type, and it is cast to the type of the variable before the comparison.
    struct Caso {
        const char *nombre;
        const wchar_t *tecleado;
        const wchar_t *mostrado;
        double escrito;
        UBBOOL cambios;
    };
    {
        // The integer fields accept decimals and round them to the step of 1 before testing the
        // range, so 10.4 becomes 10 and passes a maximum of 10. With 7.4 the text is accepted and
        // the display returns to 7, so acceptance reports no change.
        const Caso casos[] = {
            {"unsigned long, 7.6 rounds to 8", L"7.6", L"8", 8, CIERTO},
            {"unsigned long, 7.4 stays 7", L"7.4", L"7", 7, FALSO},
            {"unsigned long, 10.4 rounds onto the limit", L"10.4", L"10", 10, CIERTO},
        };
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nombre);
            ubulong var = 7;
            Componente_t *comp = nousar_editulon_crea("u", &var, 0, 10, 1, CNV_SIN_UNIDAD, "U", 2);
            EXPECT_EQ(teclea(comp, c.tecleado), CIERTO);
            EXPECT_EQ(texto(comp), c.mostrado);
            // The typed value lives in the field until acceptance; the variable must still hold 7
            // here, whatever was typed.
            EXPECT_EQ(var, 7u);
            EXPECT_EQ(comp->gestionDato(comp->datosGestionDato, comp, FALSO), c.cambios);
            EXPECT_EQ(var, (ubulong)c.escrito);
            comp_destruye(&comp);
        }
    }
    {
        // A half goes up, so 149.5 becomes 150 and just fits. The refused 151 leaves the field at
        // 40, and a later acceptance writes 40 back and answers that nothing changed.
        const Caso casos[] = {
            {"unsigned short, 149.5 rounds to 150", L"149.5", L"150", 150, CIERTO},
            {"unsigned short, 151 refused", L"151", L"40", 40, FALSO},
        };
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nombre);
            unsigned short var = 40;
            Componente_t *comp = nousar_editusho_crea_u("s", &var, 0, 150, 1, CNV_SIN_UNIDAD, L"Edad", 3);
            teclea(comp, c.tecleado);
            EXPECT_EQ(texto(comp), c.mostrado);
            EXPECT_EQ(comp->gestionDato(comp->datosGestionDato, comp, FALSO), c.cambios);
            EXPECT_EQ(var, (unsigned short)c.escrito);
            comp_destruye(&comp);
        }
    }
    {
        // 0.1 has no exact binary form, so bringing it to a step of 0.01 could differ in the last
        // bits. An untouched field must not report such a difference as a change.
        double var = 0.1;
        Componente_t *comp = editdoub_nousar_crea_u("d", &var, 0, 1, 0.01, CNV_SIN_UNIDAD, L"D", 3);
        EXPECT_EQ(comp->gestionDato(comp->datosGestionDato, comp, FALSO), FALSO) << "untouched";
        EXPECT_EQ(teclea(comp, L"0.25"), CIERTO);
        EXPECT_EQ(comp->gestionDato(comp->datosGestionDato, comp, FALSO), CIERTO);
        EXPECT_DOUBLE_EQ(var, 0.25);
        comp_destruye(&comp);
    }
}

// A double field shows every decimal of its step, however fine, and writes back
// what it shows: untouched it leaves the host's value, typed it stores the text.
TEST_F(EditNumTest, ADoubleFieldShowsAndWritesBackEveryDecimalOfItsStep)
{
    // The last row needs ten decimals although its step is of the order of 1e-9, because 2.5e-9
    // has two significant digits. Counting decimals from the magnitude of the step alone would cut
    // off the final 5.
    struct Caso {
        double precision;
        double valor;
        const wchar_t *mostrado;
        const wchar_t *tecleado;
        double escrito;
    } casos[] = {
        {0.25, 2.25, L"2.25", L"2.75", 2.75},
        {1e-6, 3.000001, L"3.000001", L"3.000002", 3.000002},
        {1e-8, 3.50000001, L"3.50000001", L"3.50000002", 3.50000002},
        {1e-9, 0.123456789, L"0.123456789", L"0.987654321", 0.987654321},
        {2.5e-9, 1.0000000025, L"1.0000000025", L"1.0000000075", 1.0000000075},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(utf8(c.mostrado));
        double var = c.valor;
        Componente_t *comp = editdoub_nousar_crea_u("d", &var, 0, 10, c.precision, CNV_SIN_UNIDAD, L"D", 12);
        EXPECT_EQ(texto(comp), c.mostrado);
        EXPECT_EQ(comp->gestionDato(comp->datosGestionDato, comp, FALSO), FALSO) << "untouched";
        EXPECT_DOUBLE_EQ(var, c.valor);
        EXPECT_EQ(teclea(comp, c.tecleado), CIERTO);
        EXPECT_EQ(texto(comp), c.tecleado);
        // In the last row the typed value differs from the original by 5e-9 and must still count
        // as a change. The write-back therefore cannot compare with a coarse tolerance such as the
        // 1e-6 that the default values use.
        EXPECT_EQ(comp->gestionDato(comp->datosGestionDato, comp, FALSO), CIERTO);
        // A hundredth of a step separates the typed multiple from its neighbours and is still far
        // wider than the rounding error of a double below 10.
        EXPECT_NEAR(var, c.escrito, c.precision / 100);
        comp_destruye(&comp);
    }
}

// Values kept in another unit: the display and the typed value are in the
// user's unit, the variable in the internal one.
TEST_F(EditNumTest, UnitsConvertBetweenTheUserAndTheVariable)
{
    double metros = 1.5;
    // The limits are given in the variable's unit, 0 to 3 metres, while the precision of 1 counts
    // in the user's unit, millimetres. So 1.5 is shown as 1500, and 2400.4 mm is rounded to 2400
    // and written back as 2.4.
    Componente_t *comp = editdoub_nousar_crea_u("l", &metros, 0, 3, 1, CNV_MILIMETROS, L"L", 3);
    EXPECT_EQ(texto(comp), L"1500");
    EXPECT_EQ(teclea(comp, L"2400.4 mm"), CIERTO);
    EXPECT_EQ(texto(comp), L"2400");
    EXPECT_EQ(comp->gestionDato(comp->datosGestionDato, comp, FALSO), CIERTO);
    EXPECT_DOUBLE_EQ(metros, 2.4);
    // Rounding to whole millimetres comes before the range test here as well: 3000.2 becomes 3000,
    // equal to the limit of 3 metres, and 3001 is past it.
    EXPECT_EQ(teclea(comp, L"3000.2"), CIERTO) << "3000 mm is the limit";
    EXPECT_EQ(teclea(comp, L"3001"), FALSO);
    // The log has not been read before in this test, so this one notice covers the whole of it:
    // the accepted texts left none.
    EXPECT_EQ(avisos().size(), 1u);
    comp_destruye(&comp);
}

TEST_F(EditNumTest, DefaultValuesRestoreKeepAndCompare)
{
    {
        // Three values are in play: the bound variable (3), the default given at creation (1.5)
        // and the program's default behind the last pointer. comp_sonValoresPorDefecto compares
        // the field with the last of these: 3.0000005 is 5e-7 away and counts as equal, 3.000002
        // is 2e-6 away and does not.
        double var = 3, programa = 3.0000005;
        Componente_t *comp =
            nousar_editdoub_creaConValorDefecto_u("d", &var, 1.5, 0, 10, 0.5, CNV_SIN_UNIDAD, L"D", 3, &programa);
        EXPECT_EQ(comp_sonValoresPorDefecto(comp), CIERTO) << "within 1e-6";
        programa = 3.000002;
        EXPECT_EQ(comp_sonValoresPorDefecto(comp), FALSO);
        comp_anadeReceptorAccion(comp, rcpaccion_creaConDato(cuenta_accion, nullptr));
        g_acciones = 0;
        // Puts the creation default into the field. comp_guardaValoresPorDefecto below goes the
        // other way and stores what the field holds in the program's default. Neither touches the
        // bound variable.
        comp_aplicaValoresPorDefecto(comp);
        EXPECT_EQ(texto(comp), L"1.5");
        EXPECT_EQ(g_acciones, 1) << "restoring runs the action receivers once";
        comp_guardaValoresPorDefecto(comp);
        EXPECT_DOUBLE_EQ(programa, 1.5);
        EXPECT_DOUBLE_EQ(var, 3) << "the bound variable waits for acceptance";
        comp_destruye(&comp);
    }
    {
        double var = 1234.5, programa = 0;
        Componente_t *comp = nousar_editdoub_creaConValorDefecto_moneda("m", &var, 2000, 0, 1e6, 0.01, CNV_SIN_UNIDAD,
                                                                        "M", 5, &programa);
        EXPECT_EQ(texto(comp), L"1,234.50");
        comp_aplicaValoresPorDefecto(comp);
        EXPECT_EQ(texto(comp), L"2,000.00");
        comp_destruye(&comp);
    }
    {
        ubulong var = 4, programa = 0;
        Componente_t *comp =
            nousar_editulon_creaConValorDefecto("u", &var, 9, 0, 10, 1, CNV_SIN_UNIDAD, "U", 2, &programa);
        EXPECT_EQ(comp_sonValoresPorDefecto(comp), FALSO);
        comp_aplicaValoresPorDefecto(comp);
        EXPECT_EQ(texto(comp), L"9");
        comp_guardaValoresPorDefecto(comp);
        EXPECT_EQ(programa, 9u);
        EXPECT_EQ(comp_sonValoresPorDefecto(comp), CIERTO);
        comp_destruye(&comp);
    }
    {
        // The answer is CIERTO although the creation default is 2, because the field's 4 equals
        // the program's 4. This shows which of the two defaults the comparison uses.
        unsigned short var = 4, programa = 4;
        Componente_t *comp =
            nousar_editusho_creaConValorDefecto_u("s", &var, 2, 0, 10, 1, CNV_SIN_UNIDAD, L"S", 2, &programa);
        EXPECT_EQ(comp_sonValoresPorDefecto(comp), CIERTO);
        comp_aplicaValoresPorDefecto(comp);
        EXPECT_EQ(editusho_getNumero(editusho_getEditUShort(comp)), 2u);
        comp_guardaValoresPorDefecto(comp);
        EXPECT_EQ(programa, 2u);
        comp_destruye(&comp);
    }
}

// ---- The integer families ---------------------------------------------------

TEST_F(EditNumTest, IntegerFieldsAtTheirMaximaAndTheirReadings)
{
    {
        ubulong var = 4294967295u;
        Componente_t *comp = nousar_editulon_crea_u("u", &var, 0, 4294967295u, 1, CNV_SIN_UNIDAD, L"U", 2);
        EditULong_t *eu = editulon_getEditULong(comp);
        EXPECT_EQ(texto(comp), L"4294967295");
        EXPECT_EQ(editulon_getNumero(eu), 4294967295u);
        // The largest value of the type is an ordinary value here, so it cannot serve as a mark
        // for having no previous value.
        EXPECT_EQ(editulon_getNumeroPrevio(eu), 4294967295u) << "a legal previous value";
        // The text is rounded up onto the maximum and accepted. The next text is one above the
        // maximum and must be refused, not wrapped round to 0.
        EXPECT_EQ(teclea(comp, L"4294967294.6"), CIERTO);
        EXPECT_EQ(editulon_getNumero(eu), 4294967295u);
        EXPECT_EQ(teclea(comp, L"4294967296"), FALSO);
        EXPECT_EQ(editulon_getNumeroPrevio(eu), 4294967295u);
        // The starting values of minimum, maximum and value differ from the expected ones, so an
        // output that was not written would be noticed.
        ubulong mn = 1, mx = 0, v = 0;
        editulon_getRangoYValor(eu, &mn, &mx, &v);
        EXPECT_EQ(mn, 0u);
        EXPECT_EQ(mx, 4294967295u);
        EXPECT_EQ(v, 4294967295u);
        EXPECT_EQ(comp->gestionDato(comp->datosGestionDato, comp, FALSO), FALSO);
        EXPECT_EQ(var, 4294967295u);
        comp_destruye(&comp);
    }
    {
        unsigned short var = 65535;
        Componente_t *comp = nousar_editusho_crea("s", &var, 0, 65535, 1, CNV_SIN_UNIDAD, "S", 2);
        EditUShort_t *es = editusho_getEditUShort(comp);
        EXPECT_EQ(editusho_getNumeroPrevio(es), 65535u);
        EXPECT_EQ(teclea(comp, L"65536"), FALSO);
        EXPECT_EQ(teclea(comp, L"0.4"), CIERTO);
        EXPECT_EQ(editusho_getNumero(es), 0u);
        EXPECT_EQ(editusho_getNumeroPrevio(es), 65535u);
        comp_destruye(&comp);
    }
    {
        // While editing, whatever is typed reads within the type.
        ubulong var = 3;
        Componente_t *comp = nousar_editulon_crea_u("u", &var, 0, 10, 1, CNV_SIN_UNIDAD, L"U", 2);
        EditULong_t *eu = editulon_getEditULong(comp);
        struct Caso {
            const wchar_t *texto;
            ubulong leido;
        };
        // These readings are limited to what the type can hold, not to the field's range of 0 to
        // 10: -4 reads as 0 and 1e20 as the largest unsigned long. A text that is no number reads
        // as 0, so this function alone cannot tell it from a typed zero.
        const Caso casos[] = {{L"7.5", 8}, {L"-4", 0}, {L"1e20", 4294967295u}, {L"abc", 0}};
        for (const Caso &c : casos) {
            SCOPED_TRACE(utf8(c.texto));
            // There is no loss of focus, so nothing is accepted or refused and each text simply
            // replaces the pending one.
            edittext_notificaCambio(edittext_getEdit(comp), c.texto);
            EXPECT_EQ(editulon_getNumeroActualEdicion(eu), c.leido);
        }
        comp_destruye(&comp);
    }
    {
        // Inches are not rounded to the precision, so a value in metres may
        // hold a fraction: the previous value is truncated, the current one
        // rounded.
        ubulong var = 0;
        Componente_t *comp = nousar_editulon_crea_u("u", &var, 0, 10, 1, CNV_PULGADAS, L"U", 2);
        EditULong_t *eu = editulon_getEditULong(comp);
        EXPECT_EQ(teclea(comp, L"100"), CIERTO);
        EXPECT_EQ(teclea(comp, L"200"), CIERTO);
        // Rounding 2.54 would give 3, so this line pins the truncation. The current value does not
        // separate the two methods, since 5.08 gives 5 either way.
        EXPECT_EQ(editulon_getNumeroPrevio(eu), 2u) << "2.54 m";
        EXPECT_EQ(editulon_getNumero(eu), 5u) << "5.08 m";
        comp_destruye(&comp);
    }
}

TEST_F(EditNumTest, TheEmptyFlagComesFirstForUnsignedLongsAndAfterTheVariableForDoubles)
{
    // The two constructors take the flag and the variable in opposite order. Both fields get the
    // same treatment below, and the checks on the four variables confirm that value and flag each
    // reached its own place.
    ubulong u = 5;
    UBBOOL uVacio = CIERTO;
    Componente_t *cu = nousar_editulon_crea_vacio_u("u", &uVacio, &u, 0, 10, 1, CNV_SIN_UNIDAD, L"U", 2);
    double d = 5;
    UBBOOL dVacio = CIERTO;
    Componente_t *cd = nousar_editdoub_crea_vacio_y_numero("d", &d, &dVacio, 0, 10, 1, CNV_SIN_UNIDAD, "D", 2);
    for (Componente_t *comp : {cu, cd}) {
        EXPECT_EQ(texto(comp), L"") << "both start empty from their flags";
        teclea(comp, L"8");
        EXPECT_EQ(comp->gestionDato(comp->datosGestionDato, comp, FALSO), CIERTO);
    }
    EXPECT_EQ(uVacio, FALSO);
    EXPECT_EQ(u, 8u);
    EXPECT_EQ(dVacio, FALSO);
    EXPECT_DOUBLE_EQ(d, 8);
    comp_destruye(&cu);
    comp_destruye(&cd);
}

TEST_F(EditNumTest, RecordsFromComponentsAndEventsAndWrongUse)
{
    unsigned short us = 1;
    Componente_t *s = nousar_editusho_crea_u("s", &us, 0, 10, 1, CNV_SIN_UNIDAD, L"S", 2);
    ubulong ul = 1;
    Componente_t *u = nousar_editulon_crea_u("u", &ul, 0, 10, 1, CNV_SIN_UNIDAD, L"U", 2);
    double db = 1;
    Componente_t *d = editdoub_nousar_crea_u("d", &db, 0, 10, 1, CNV_SIN_UNIDAD, L"D", 2);
    Componente_t *t = edittext_crea_u("t", L"", 3);

    EXPECT_EQ(editusho_getComp(editusho_getEditUShort(s)), s);
    EXPECT_EQ(editulon_getComp(editulon_getEditULong(u)), u);
    EXPECT_EQ(editdoub_getComp(editdoub_getEditDouble(d)), d);
    EXPECT_NE(editdoub_getEditNum(editdoub_getEditDouble(d)), nullptr);
    // The conversion from component to record checks the field's type, so a field of another
    // family or a plain text field raises an internal error instead of giving a record of the
    // wrong type. A new getter should keep the check.
    EXPECT_ERROR_INTERNO(editdoub_getEditDouble(s), "edit->tipo == EDIT_DOUBLE");
    EXPECT_ERROR_INTERNO(editulon_getEditULong(d), "edit->tipo == EDIT_ULONG");
    EXPECT_ERROR_INTERNO(editusho_getEditUShort(u), "edit->tipo == EDIT_USHORT");
    EXPECT_ERROR_INTERNO(editdoub_getEditDouble(t), "edit->tipo == EDIT_DOUBLE");
    EXPECT_ERROR_INTERNO(editulon_setSeleccionCompleta(s), "edit->tipo == EDIT_ULONG");
    EXPECT_ERROR_INTERNO(nousar_editusho_crea_u("x", &us, 0, 10, 0, CNV_SIN_UNIDAD, L"X", 2), "precision>=1");
    EXPECT_ERROR_INTERNO(nousar_editulon_crea_u("x", &ul, 0, 10, 0, CNV_SIN_UNIDAD, L"X", 2), "precision>=1");
    EXPECT_ERROR_INTERNO(editdoub_nousar_crea_u("x", nullptr, 0, 10, 1, CNV_SIN_UNIDAD, L"X", 2), "(valor) != NULL");
    EXPECT_ERROR_INTERNO(editdoub_nousar_crea_u("x", &db, 10, 0, 1, CNV_SIN_UNIDAD, L"X", 2),
                         "ES_MENOR_IGUAL_PREC(rangoMinimo, rangoMaximo, PRECISION_PANELES)");
    EXPECT_ERROR_INTERNO(editdoub_getNumero(nullptr), "(editDouble) != NULL");

    // Change receivers hear the edits; the action event names the record.
    static EditUShort_t *s_visto = nullptr;
    // The receiver is a plain function pointer, and a lambda converts to one only when it captures
    // nothing. That is why the record seen and the data-change counter below are static instead of
    // local.
    auto anota = [](EventoAccion_t *e, void *) { s_visto = editusho_getEditUShortEvento(e); };
    editusho_anadeReceptorCambio(editusho_getEditUShort(s), rcpaccion_creaConDato(anota, nullptr));
    edittext_notificaCambio(edittext_getEdit(s), L"4");
    EXPECT_EQ(s_visto, editusho_getEditUShort(s));

    Panel_t *panel = panel_crea("p");
    panel_anade(panel, u);
    Componente_t *raiz = panel_getComp(panel);
    static int s_cambiosDatos = 0;
    // The initialiser of a static runs once per process, so the counter is set again here in case
    // the test is run more than once.
    s_cambiosDatos = 0;
    comp_anadeReceptorComp(raiz, rcpcomp_creaConDato(EVTCOMP_CAMBIO_DATOS,
                                                     [](EventoComp_t *, void *) { s_cambiosDatos++; }, nullptr));
    comp_anadeReceptorAccion(u, rcpaccion_creaConDato(cuenta_accion, nullptr));
    comp_anadeReceptorAccion(s, rcpaccion_creaConDato(cuenta_accion, nullptr));
    EditULong_t *eu = editulon_getEditULong(u);
    struct Caso {
        const char *nombre;
        std::function<void()> fija;
        const wchar_t *texto;
        int acciones, cambiosDatos;
    };
    // The rows build on one another: the third expects no action because the second left a 3 in
    // the field. A plain set is silent, the set with notice runs the action receivers when the
    // value changes, and the last kind reports a data change to the parent and runs no action
    // receiver.
    const Caso casos[] = {
        {"without notice", [&] { editulon_setNumero(eu, 2); }, L"2", 0, 0},
        {"with notice", [&] { editulon_setNumeroYAvisa(eu, 3); }, L"3", 1, 0},
        {"with notice, same value", [&] { editulon_setNumeroYAvisa(eu, 3); }, L"3", 0, 0},
        {"data change up the tree", [&] { editulon_setNumero_ProvocaCambioDatos(eu, 6); }, L"6", 0, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        g_acciones = 0;
        s_cambiosDatos = 0;
        c.fija();
        EXPECT_EQ(texto(u), c.texto);
        EXPECT_EQ(g_acciones, c.acciones);
        EXPECT_EQ(s_cambiosDatos, c.cambiosDatos);
    }
    g_acciones = 0;
    editusho_setNumeroYAvisa(editusho_getEditUShort(s), 9);
    EXPECT_EQ(g_acciones, 1);
    EXPECT_EQ(texto(s), L"9");

    comp_abrir(raiz);
    headless_diario_limpia();
    editulon_setSeleccionCompleta(u);
    // The selection runs from position 0 to the length of the text, which is 1 because the field
    // shows 6. The window is opened first so that the call reaches the native layer and its
    // journal.
    EXPECT_STREQ(headless_diario_ultima("setSeleccion"), "0, 1");
    comp_cerrar(raiz);
    // The field u was added to the panel and goes with it, while the other three have no parent
    // and are destroyed one by one.
    comp_destruye(&raiz);
    comp_destruye(&s);
    comp_destruye(&d);
    comp_destruye(&t);
}

// ---- Through a running dialog ---------------------------------------------

using vsttest::busca;

// A step of the dialog script: a callable of the test's own.
void paso(Dialogo_t *dialogo, void *dato)
{
    (*static_cast<std::function<void(Dialogo_t *)> *>(dato))(dialogo);
}

// What leeCaja copies from an open box. The box is gone by the time the checks run, so texts are
// kept as copies and the parent as a bare pointer for comparison.
struct Caja {
    Dialogo_t *padre = nullptr;
    std::wstring titulo, texto;
};

enum class Fin { Aceptar, Cancelar };

// Three roads through a running OK/Cancel dialog holding an age (unsigned
// short, 0 to 150) and a rate (double, precision 0.01). Each box that opens
// is read and closed by its close box; the dialog then ends by a button.
TEST_F(EditNumTest, BoxesOverARunningDialogAndWhatAcceptanceWrites)
{
    // The logging rule is lifted so that the boxes really open as dialogs in the headless layer,
    // where the script can read and close them.
    env_establece("UBIXTEST", NULL);
    struct Campos {
        Componente_t *edad, *tasa;
    };
    struct Caso {
        const char *nombre;
        std::function<void(Campos &)> accion;
        bool boxAlAceptar;   // the box opens when Accept is pressed
        bool tecleaValidos;  // after the box, valid values are typed
        Fin fin;
        const wchar_t *titulo, *texto, *textoEdadTrasCaja;
        unsigned short edad;
        double tasa;
        UBBOOL resultado; // changes when accepted, else whether accepted
    };
    // The roads differ in when the box opens. In the first, leaving the field opens it. In the
    // second the text is merely pending, so it opens when Accept is pressed, the dialog stays open
    // and the script cancels it with the variables untouched. In the third, setting 200 from the
    // program opens it at once, with another title, and 150 is what acceptance writes.
    const Caso casos[] = {
        {"typed out of range, then valid values", [](Campos &c) { teclea(c.edad, L"200"); }, false, true,
         Fin::Aceptar, L"Aviso", L"El valor de 'Edad' debe estar entre 0 y 150.", L"40", 41, 0.26, CIERTO},
        {"Accept with a pending text that is no number", [](Campos &c) {
             edittext_notificaCambio(edittext_getEdit(c.edad), L"abc");
         },
         true, false, Fin::Cancelar, L"Aviso", L"La cadena introducida no es un número.", L"40", 40, 0.5, FALSO},
        {"set by program above the maximum", [](Campos &c) {
             editusho_setNumero(editusho_getEditUShort(c.edad), 200);
         },
         false, false, Fin::Aceptar, L"Error",
         L"El valor de Edad (200 ) es superior al valor máximo permitido (150 ), por lo que se establecerá como "
         L"valor el valor máximo.",
         L"150", 150, 0.5, CIERTO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        unsigned short edad = 40;
        double tasa = 0.5;
        Panel_t *panel = panel_crea("datos");
        Campos campos = {nousar_editusho_crea_u("edad", &edad, 0, 150, 1, CNV_SIN_UNIDAD, L"Edad", 3),
                         editdoub_nousar_crea_u("tasa", &tasa, 0, 1, 0.01, CNV_SIN_UNIDAD, L"Tasa", 4)};
        panel_anade(panel, campos.edad);
        panel_anade(panel, campos.tasa);
        Dialogo_t *dialogo = dlgokcan_crea_u("dlg", nullptr, L"Datos", panel, CIERTO, FALSO);
        // A second copy of the pointer, because dialogo is handed over by address to be destroyed
        // before the checks. It is compared and not followed. The id of the age field is copied
        // into a string for the same reason.
        Dialogo_t *esperado = dialogo;
        std::string idEdad = comp_idUnico(campos.edad);
        Componente_t *ok = busca(dialogo_getComponente(dialogo), "okcan_ok");
        Componente_t *cancelar = busca(dialogo_getComponente(dialogo), "okcan_can");

        Caja caja;
        std::wstring textoTrasCaja;
        std::string foco;
        // The queue receives the addresses of these function objects, so they have to stay alive
        // until the dialog has finished. Being locals of this row, they do.
        std::function<void(Dialogo_t *)> actua = [&](Dialogo_t *) { c.accion(campos); };
        // Runs while the box is the dialog in progress, so its argument is the box and not the
        // dialog that holds the fields. A box without the expected text component yields (none),
        // which matches no row.
        std::function<void(Dialogo_t *)> leeCaja = [&](Dialogo_t *d) {
            caja.padre = d->dialogoPadre;
            caja.titulo = w(comp_getTexto_u(dialogo_getComponente(d)));
            Componente_t *t = busca(dialogo_getComponente(d), "dlgavis_editTexto");
            caja.texto = t != nullptr ? w(comp_getTexto_u(t)) : L"(none)";
        };
        // Runs once the box has been closed and the field's dialog is in progress again. The text
        // and the focus are read before valid values are typed, since typing would change both.
        std::function<void(Dialogo_t *)> despues = [&](Dialogo_t *) {
            textoTrasCaja = texto(campos.edad);
            const char *ultimo = headless_diario_ultimo_componente("setFoco");
            foco = ultimo != nullptr ? ultimo : "";
            if (c.tecleaValidos) {
                teclea(campos.edad, L"41");
                teclea(campos.tasa, L"0.255");
            }
        };
        // Clearing the journal keeps the focus entry and the count of idle loops read below to
        // this row alone.
        headless_diario_limpia();
        // The script is queued before the dialog runs, because showing it does not return until it
        // ends. The order is fixed: the action that leads to the box, Accept when that is what
        // opens it, reading the box, closing it, the look at the field, and the final button. A
        // step missing or out of place would be served to the wrong dialog.
        headless_dialogo_encola_funcion(paso, &actua);
        if (c.boxAlAceptar)
            headless_dialogo_encola_boton(ok);
        headless_dialogo_encola_funcion(paso, &leeCaja);
        headless_dialogo_encola_aspa();
        headless_dialogo_encola_funcion(paso, &despues);
        headless_dialogo_encola_boton(c.fin == Fin::Aceptar ? ok : cancelar);
        // The two calls answer different questions: the first tells whether acceptance changed a
        // value, the second whether the dialog was accepted. Hence CIERTO in the accepted rows and
        // FALSO in the cancelled one.
        UBBOOL resultado =
            c.fin == Fin::Aceptar ? dlgokcan_mostrarCambios(dialogo) : dlgokcan_mostrarAceptado(dialogo);
        EXPECT_EQ(headless_diario_cuenta("bucleSinAcciones"), 0u) << "every step was served";
        dialogo_destruye(&dialogo);

        EXPECT_EQ(caja.padre, esperado) << "the box stands over the field's dialog";
        EXPECT_EQ(caja.titulo, c.titulo);
        EXPECT_EQ(caja.texto, c.texto);
        EXPECT_EQ(textoTrasCaja, c.textoEdadTrasCaja);
        // The return of the focus is checked for refused texts. In the third road the program set
        // the value and the user was not editing the field.
        if (c.titulo == std::wstring(L"Aviso")) {
            EXPECT_EQ(foco, idEdad) << "the focus goes back to the field";
        }
        EXPECT_EQ(resultado, c.resultado);
        EXPECT_EQ(edad, c.edad);
        EXPECT_DOUBLE_EQ(tasa, c.tasa) << "0.255 rounds half up";
    }
}

} // namespace

namespace {

// A constructor with an 8-bit title refused by the core's checks leaves
// nothing behind (the fixture checks the memory balance).
TEST_F(EditNumTest, RefusedEightBitConstructorsLeaveNothingBehind)
{
    double d = 0;
    ubulong ul = 0;
    unsigned short us = 0;
    // In the three calls the minimum of 5 lies above the maximum of 1, so creation stops at the
    // range check and no component is returned that the test could destroy. Whatever the
    // constructor had allocated by then it must release itself. The check looks for a fragment of
    // the condition, not its full text.
    EXPECT_ERROR_INTERNO_CONTIENE(nousar_editdoub_crea("d", &d, 5, 1, 0.1, 0, "Tasa", 4), "rangoMinimo, rangoMaximo");
    EXPECT_ERROR_INTERNO_CONTIENE(nousar_editulon_crea("u", &ul, 5, 1, 1, 0, "Cuenta", 4), "rangoMinimo, rangoMaximo");
    EXPECT_ERROR_INTERNO_CONTIENE(nousar_editusho_crea("s", &us, 5, 1, 1, 0, "Edad", 4), "rangoMinimo, rangoMaximo");
}

} // namespace
