// Number texts: rounding to a precision (imperial lengths only when asked),
// the decimals of a precision, numbers written and read with the library's
// separators, and the range, sign and clamping texts of "toolkit.msg".
#include "base/vst_test_base.h"
#include "toolkit/vst_test_toolkit.h"

#include "core/convers.h"
#include "core/toolkit_numeros.h"

#include <headless/headless_dialogo.h>
#include <vestrol/dialogo.h>
#include <vestrol/toolkit_numeros.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/msidioma.h>
#include <companions/ubenv.h>
#include <companions/ubixstr.h>

#include <cmath>
#include <string>

namespace {

// Takes ownership of the text and destroys it, so pass only a string the caller may give away,
// never a literal. A null becomes "<NULL>", because building a wstring from a null pointer is
// undefined; the comparison then fails with a readable value.
std::wstring texto_de(wchar_t *texto)
{
    std::wstring s = texto != nullptr ? texto : L"<NULL>";
    widestr_destruye(&texto);
    return s;
}

// The separators and the language are process-wide: each test starts from the
// initial ones and leaves them so.
class NumerosTest : public VstTestBase {
protected:
    // The current language is saved before it is set to 0, otherwise TearDown would restore the
    // wrong one.
    void SetUp() override
    {
        VstTestBase::SetUp();
        idioma_ = msidioma_idioma_actual();
        msidioma_establece_idioma(0);
        toolkit_setSeparadoresMillaresYDecimales(',', '.');
    }
    // The language goes back to the saved value, but the separators go back to fixed ones: a test
    // that changes them need not restore them itself.
    void TearDown() override
    {
        toolkit_setSeparadoresMillaresYDecimales(',', '.');
        msidioma_establece_idioma(idioma_);
        VstTestBase::TearDown();
    }

private:
    ubulong idioma_ = 0;
};

TEST_F(NumerosTest, RoundingToAPrecisionLeavesImperialLengthsUnlessAsked)
{
    // Results are the nearest multiple of the precision, with halves going up, also below zero:
    // 7.25 / 0.5 = 14.5 gives 15 steps, so 7.5, while -1.25 / 0.5 = -2.5 gives -2 steps, so -1.0
    // and not -1.5. Inches and feet come back untouched unless the environment variable is set.
    struct Caso {
        double valor, precision;
        ubulong unidad;
        bool redondeaImperiales;
        double esperado;
    } casos[] = {
        {1.005, 0.01, CNV_METROS, false, 1.01}, // the quotient is just below 100.5 in doubles
        {1.005, 0.01, CNV_MILIMETROS, true, 1.01},
        {1.005, 0.01, CNV_PULGADAS, false, 1.005},
        {1.005, 0.01, CNV_PIES, false, 1.005},
        {1.005, 0.01, CNV_PULGADAS, true, 1.01},
        {1.005, 0.01, CNV_PIES, true, 1.01},
        {7.2, 0.5, CNV_SIN_UNIDAD, false, 7.0},
        {7.25, 0.5, CNV_SIN_UNIDAD, false, 7.5},
        {-1.25, 0.5, CNV_SIN_UNIDAD, false, -1.0},
        {12.5, 1, CNV_GRADOS, false, 13.0},
        {1234, 10, CNV_SIN_UNIDAD, false, 1230.0},
        {0.3, 0.25, CNV_SIN_UNIDAD, false, 0.25},
        {0.0625, 0.125, CNV_SIN_UNIDAD, false, 0.125},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::to_string(caso.valor) + " to " + std::to_string(caso.precision) + ", unit "
                     + std::to_string(caso.unidad) + (caso.redondeaImperiales ? " with" : " without")
                     + " REDONDEA_UNIDADES_IMPERIALES");
        // Set or removed for each case, so a case with the variable on does not leak into the next
        // one.
        env_establece("REDONDEA_UNIDADES_IMPERIALES", caso.redondeaImperiales ? "1" : nullptr);
        // The comparison allows a few units in the last place, as a multiple such as 101 * 0.01
        // need not be the very double written 1.01.
        EXPECT_DOUBLE_EQ(toolkit_redondeaAPrecision(caso.valor, caso.precision, caso.unidad), caso.esperado);
    }
    // The fixture does not restore the environment. This keeps the variable unset for later tests
    // even if a case that turns it on is added at the end of the table.
    env_establece("REDONDEA_UNIDADES_IMPERIALES", nullptr);
}

TEST_F(NumerosTest, APrecisionShowsTheDecimalsItNeeds)
{
    // The count is the decimals needed to write the step itself: 0.25 needs 2, and 2.5e-9 is
    // 0.0000000025, so 10. A whole part does not hide small decimals: 1000.00000001 needs 8. One
    // third has no finite decimal form and gets 1.
    struct Caso {
        double precision;
        unsigned short decimales;
    } casos[] = {
        {1, 0}, {5, 0}, {10, 0}, {0.1, 1}, {0.5, 1}, {2.5, 1}, {0.01, 2}, {0.05, 2},
        {0.25, 2}, {0.125, 3}, {0.001, 3}, {1.0 / 3.0, 1},
        // Steps below a millionth: each decimal the step has is shown.
        {1e-6, 6}, {1e-7, 7}, {1e-8, 8}, {1e-9, 9}, {2.5e-9, 10}, {6e-10, 10}, {5.5e-10, 11},
        {1000.00000001, 8}, {3.000000005, 9}, {1.5e-8, 9},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.precision);
        EXPECT_EQ(toolkit_decimalesDePrecision(caso.precision), caso.decimales);
    }
}

TEST_F(NumerosTest, APrecisionMustBeAboveZero)
{
    // The check has a tolerance, so 1e-10 counts as zero although it is positive. The smallest
    // step accepted in the test above is 5.5e-10, which places the limit between the two.
    for (double precision : {0.0, -1.0, 1e-10}) {
        SCOPED_TRACE(precision);
        EXPECT_ERROR_INTERNO(toolkit_redondeaAPrecision(1, precision, CNV_SIN_UNIDAD),
                             "ES_MAYOR_CERO_PREC(precision, PRECISION_PANELES)");
        EXPECT_ERROR_INTERNO(toolkit_decimalesDePrecision(precision),
                             "ES_MAYOR_CERO_PREC(precision, PRECISION_PANELES)");
    }
}

TEST_F(NumerosTest, NumbersAreWrittenWithTheSeparatorsAndThePrecisionsDecimals)
{
    // The value is rounded first and written afterwards. That is why 999.996 gains a thousands
    // separator as "1,000.00", 0.3 with step 0.25 is written "0.25", and -0.001 ends as "0.00"
    // without a minus sign. The decimals come from the precision, not from the value: 2 with step
    // 0.125 is "2.000".
    struct Caso {
        char miles, decimales;
        double valor, precision;
        UBBOOL conMiles;
        const wchar_t *texto;
    } casos[] = {
        {',', '.', 1234567.891, 0.01, CIERTO, L"1,234,567.89"},
        {',', '.', 1234567.891, 0.01, FALSO, L"1234567.89"},
        {',', '.', -1234.5, 0.5, CIERTO, L"-1,234.5"},
        {',', '.', 999.996, 0.01, CIERTO, L"1,000.00"},
        {',', '.', 999, 1, CIERTO, L"999"},
        {',', '.', -0.001, 0.01, FALSO, L"0.00"},
        {',', '.', 0.3, 0.25, FALSO, L"0.25"},
        {',', '.', 2, 0.125, FALSO, L"2.000"},
        {'.', ',', 1234567.891, 0.01, CIERTO, L"1.234.567,89"},
        {'.', ',', 1234567.891, 0.01, FALSO, L"1234567,89"},
        {' ', ',', -98765.4, 0.1, CIERTO, L"-98 765,4"},
    };
    for (const Caso &caso : casos) {
        // The expected text is a literal and texto_de destroys what it gets, so it is given a
        // copy.
        SCOPED_TRACE(texto_de(widestr_copia(caso.texto)));
        // The writing function takes no separators; it uses the process-wide pair, which must be
        // set before each call.
        toolkit_setSeparadoresMillaresYDecimales(caso.miles, caso.decimales);
        EXPECT_EQ(texto_de(toolkit_numero_a_cadena_con_precision(caso.valor, caso.precision, caso.conMiles,
                                                                 CNV_SIN_UNIDAD)),
                  caso.texto);
    }
}

TEST_F(NumerosTest, TheEditingTextAlwaysUsesAPointAndNoThousands)
{
    // Both decimal separators are tried, and the text must come out the same.
    for (char decimales : {'.', ','}) {
        // The thousands separator is chosen to differ from the decimal one, since an equal pair is
        // refused.
        toolkit_setSeparadoresMillaresYDecimales(decimales == ',' ? '.' : ',', decimales);
        EXPECT_EQ(texto_de(toolkit_numeroConUnidades(12345.678, 0.01, CNV_MILIMETROS)), L"12345.68");
        // The double nearest to 1.005 lies slightly below it, so writing it with two decimals
        // gives "1.00". Rounding to the precision first would give "1.01", as it does for metric
        // lengths.
        EXPECT_EQ(texto_de(toolkit_numeroConUnidades(1.005, 0.01, CNV_PULGADAS)), L"1.00")
            << "an imperial length is written unrounded";
    }
}

TEST_F(NumerosTest, ReadingANumberTriesTheSystemsDecimalSeparatorSecond)
{
    // The returned string belongs to the caller, so it is copied into a wstring and then
    // destroyed.
    wchar_t *sistema = sysdata_separador_decimal();
    std::wstring punto = sistema;
    widestr_destruye(&sistema);
    // Stops the test here: without a separator the text built below would be "25" and the last two
    // cases would mean something else.
    ASSERT_FALSE(punto.empty());
    // The system's convention as it writes 2.5, whatever it is here.
    std::wstring dosYMedio = L"2" + punto.substr(0, 1) + L"5";

    // A thousands separator is accepted only with conMiles and only before groups of three digits,
    // so "12,34" is refused. A unit may follow with or without a space, but it must be the one
    // asked for: "12 cm" is no number in millimetres. On a system that writes "2.5", the last two
    // cases first fail with ',' as the decimal separator and are then read with the system's own.
    struct Caso {
        char miles, decimales;
        std::wstring texto;
        UBBOOL conMiles;
        ubulong unidad;
        bool leido;
        double valor;
    } casos[] = {
        {',', '.', L"1,234.5", CIERTO, CNV_SIN_UNIDAD, true, 1234.5},
        {',', '.', L"1234.5", FALSO, CNV_SIN_UNIDAD, true, 1234.5},
        {',', '.', L" -2.5 ", FALSO, CNV_SIN_UNIDAD, true, -2.5},
        {',', '.', L"+7", FALSO, CNV_SIN_UNIDAD, true, 7},
        {',', '.', L"12 mm", FALSO, CNV_MILIMETROS, true, 12},
        {',', '.', L"12mm", FALSO, CNV_MILIMETROS, true, 12},
        {',', '.', L".5", FALSO, CNV_SIN_UNIDAD, true, 0.5},
        {',', '.', L"12 cm", FALSO, CNV_MILIMETROS, false, 0},
        {',', '.', L"1,234.5", FALSO, CNV_SIN_UNIDAD, false, 0},
        {',', '.', L"12,34", CIERTO, CNV_SIN_UNIDAD, false, 0},
        {',', '.', L"1.2.3", FALSO, CNV_SIN_UNIDAD, false, 0},
        {',', '.', L"abc", FALSO, CNV_SIN_UNIDAD, false, 0},
        {',', '.', L"", FALSO, CNV_SIN_UNIDAD, false, 0},
        {',', '.', L"-", FALSO, CNV_SIN_UNIDAD, false, 0},
        {',', '.', L".", FALSO, CNV_SIN_UNIDAD, false, 0},
        {'.', ',', L"1.234,5", CIERTO, CNV_SIN_UNIDAD, true, 1234.5},
        {'.', ',', L"1234,5", FALSO, CNV_SIN_UNIDAD, true, 1234.5},
        {'.', ',', dosYMedio, FALSO, CNV_SIN_UNIDAD, true, 2.5},
        {'.', ',', dosYMedio, CIERTO, CNV_SIN_UNIDAD, true, 2.5},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string("separators ") + caso.miles + caso.decimales + ", text \""
                     + std::string(caso.texto.begin(), caso.texto.end()) + "\"");
        toolkit_setSeparadoresMillaresYDecimales(caso.miles, caso.decimales);
        // No case reads as 99, so finding it afterwards proves that a refused text did not write
        // to the output.
        double valor = 99;
        EXPECT_EQ(toolkit_leeNumeroConDecimales(caso.texto.c_str(), &valor, caso.conMiles, caso.unidad),
                  caso.leido ? CIERTO : FALSO);
        EXPECT_DOUBLE_EQ(valor, caso.leido ? caso.valor : 99) << "a text that is no number leaves the value";
    }
}

TEST_F(NumerosTest, TheSeparatorsAreTwoDifferentCharacters)
{
    // Both start at 0, which is not a valid separator, so the values checked next can only come
    // from the getter.
    wchar_t miles = 0, decimales = 0;
    toolkit_getSeparadoresMillaresYDecimales(&miles, &decimales);
    EXPECT_EQ(miles, L',');
    EXPECT_EQ(decimales, L'.');
    toolkit_setSeparadoresMillaresYDecimales('\'', ',');
    toolkit_getSeparadoresMillaresYDecimales(&miles, &decimales);
    EXPECT_EQ(miles, L'\'');
    EXPECT_EQ(decimales, L',');

    // Equal separators and a zero on either side are refused.
    EXPECT_ERROR_INTERNO(toolkit_setSeparadoresMillaresYDecimales('.', '.'), "separador_miles != separador_decimales");
    EXPECT_ERROR_INTERNO(toolkit_setSeparadoresMillaresYDecimales(0, '.'), "separador_miles != 0");
    EXPECT_ERROR_INTERNO(toolkit_setSeparadoresMillaresYDecimales(',', 0), "separador_decimales != 0");
    EXPECT_ERROR_INTERNO(toolkit_getSeparadoresMillaresYDecimales(nullptr, &decimales), "(miles) != NULL");
    // Read again after the refused calls: the pair set before them must still be in force.
    toolkit_getSeparadoresMillaresYDecimales(&miles, &decimales);
    EXPECT_EQ(miles, L'\'') << "a refused change changes nothing";
}

TEST_F(NumerosTest, TheCharactersOfARangeInTheUnitsDisplay)
{
    // The count must fit the longer of the two limits as written, with sign, point and decimals.
    // From -100 to 100 with step 0.1 it is "-100.0", 6 characters, so the minimum decides. Limits
    // are converted first: -0.5 in centimetres is "-50.00", also 6.
    struct Caso {
        double minimo, maximo, precision;
        ubulong unidad;
        unsigned short caracteres;
    } casos[] = {
        {0, 100, 1, CNV_SIN_UNIDAD, 3},
        {-100, 100, 0.1, CNV_SIN_UNIDAD, 6},
        {0, 10, 0.25, CNV_SIN_UNIDAD, 5},
        {0, 1, 1, CNV_MILIMETROS, 4}, // one metre shows as 1000 mm
        {-0.5, 0.5, 0.01, CNV_CENTIMETROS, 6},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::to_string(caso.minimo) + " to " + std::to_string(caso.maximo));
        EXPECT_EQ(toolkit_numDigitos(caso.minimo, caso.maximo, caso.precision, caso.unidad), caso.caracteres);
    }
    // Only a minimum above the maximum is refused; the condition lets equal limits through.
    EXPECT_ERROR_INTERNO(toolkit_numDigitos(2, 1, 1, CNV_SIN_UNIDAD),
                         "ES_MENOR_IGUAL_PREC(rangoMinimo, rangoMaximo, PRECISION_PANELES)");
}

TEST_F(NumerosTest, RangeAndSignTextsInTheCurrentLanguage)
{
    // The texts are made while each table is being filled, not in the loops that compare them, so
    // the language must be set before the table is declared. Worked values: 0.0123 m is 1.23 cm,
    // written "1.2" with step 0.1, and 0.3048 m is 12 inches, written "12.0" with step 0.5.
    struct Caso {
        std::wstring texto, esperado;
    };
    // The limits are given in the unit's internal scale and written in its
    // display scale, unrounded, with the unit and the precision's decimals.
    const Caso espanyol[] = {
        {texto_de(toolkit_textoRangoParaError(L"Ancho", 0, 0.01, 0.5, CNV_MILIMETROS)),
         L"El valor de 'Ancho' debe estar entre 0.0 mm y 10.0 mm."},
        {texto_de(toolkit_textoRangoParaError(L"Largo", 0, 3, 1, CNV_MILIMETROS)),
         L"El valor de 'Largo' debe estar entre 0 mm y 3000 mm."},
        {texto_de(toolkit_textoRangoParaTooltip(0.0123, 3, 0.1, CNV_CENTIMETROS)),
         L"Debe estar entre 1.2 cm y 300.0 cm."},
        {texto_de(toolkit_textoRangoParaTooltip(-0.0254, 0.3048, 0.5, CNV_PULGADAS)),
         L"Debe estar entre -1.0 in y 12.0 in."},
        {texto_de(toolkit_textoRangoParaTooltip(-1, 1, 0.25, CNV_SIN_UNIDAD)), L"Debe estar entre -1.00 y 1.00."},
        {texto_de(toolkit_TextoDistintoCero_ParaMsgError(L"Escala")), L"El valor de 'Escala' debe ser distinto de 0."},
        {texto_de(toolkit_TextoDistintoCero_ParaTooltipRango()), L"Debe ser distinto de 0."},
        {texto_de(toolkit_TextoMayorIgualQueCero_ParaMsgError(L"Giro")),
         L"El valor de 'Giro' debe ser mayor o igual que 0."},
        {texto_de(toolkit_TextoMayorIgualQueCero_ParaTooltipRango()), L"Debe ser mayor o igual que 0."},
        {texto_de(toolkit_TextoMayorQueCero_ParaMsgError(L"Paso")), L"El valor de 'Paso' debe ser mayor que 0."},
        {texto_de(toolkit_TextoMayorQueCero_ParaTooltipRango()), L"Debe ser mayor que 0."},
    };
    for (const Caso &caso : espanyol)
        EXPECT_EQ(caso.texto, caso.esperado);

    // Has to come before the next table, whose texts are created in the language current at that
    // moment.
    msidioma_establece_idioma(8);
    const Caso ingles[] = {
        {texto_de(toolkit_textoRangoParaError(L"Width", 0, 10, 1, CNV_PORCENTAJE)),
         L"The value 'Width' must be between 0 % and 10 %."},
        {texto_de(toolkit_TextoRango_ParaTooltipRango(L"a", L"b")), L"Must be between a and b."},
        {texto_de(toolkit_TextoMayorQueCero_ParaMsgError(L"Step")), L"The value of 'Step' must be greater than 0."},
        {texto_de(toolkit_TextoDistintoCero_ParaTooltipRango()), L"Must be other than 0."},
    };
    for (const Caso &caso : ingles)
        EXPECT_EQ(caso.texto, caso.esperado);
}

// The clamping notice shows the value and the limit in the unit's display,
// rounded to the precision, each followed by the unit.
TEST_F(NumerosTest, TheClampingNoticeNamesTheValueAndTheLimit)
{
    // porDebajo picks both the wording and the limit that is named; the other limit does not
    // appear. With limits 0.001 and 0.01, a value of 0.00051 is 0.51 mm, shown as 0.5 against 1.0,
    // and 0.01234 is 12.34 mm, shown as 12.3 against 10.0. The name "Grosor" is inserted as given
    // in either language.
    struct Caso {
        double valor;
        UBBOOL porDebajo;
        ubulong idioma;
        const wchar_t *esperado;
    } casos[] = {
        {0.00051, CIERTO, 0,
         L"El valor de Grosor (0.5 mm) es inferior al valor mínimo permitido (1.0 mm), por lo que se establecerá "
         L"como valor el valor mínimo."},
        {0.01234, FALSO, 0,
         L"El valor de Grosor (12.3 mm) es superior al valor máximo permitido (10.0 mm), por lo que se establecerá "
         L"como valor el valor máximo."},
        {0.00051, CIERTO, 8,
         L"The value of Grosor (0.5 mm) is less than the minimum value (1.0 mm), this value will now be stored as the "
         L"minimum value."},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.valor);
        msidioma_establece_idioma(caso.idioma);
        EXPECT_EQ(texto_de(toolkit_nousar_textoValorFueraDeRango(caso.valor, 0.001, 0.01, 0.1, CNV_MILIMETROS,
                                                                caso.porDebajo, L"Grosor")),
                  caso.esperado);
    }
}

// The notice is shown in an error box over the given dialog.
class NumerosCajaTest : public VstTestToolkit {};

// Filled by the queued function while the box is open and read once the notice has returned. The
// texts are copies, so they do not depend on the box still existing.
struct CajaVista {
    Dialogo_t *padre = nullptr;
    std::wstring titulo, texto;
};

using vsttest::busca;

// This fixture sets neither language nor separators, so the Spanish text and the decimal point
// expected here rely on the other tests leaving the initial ones in place.
TEST_F(NumerosCajaTest, TheClampingNoticeIsShownInAnErrorBox)
{
    Dialogo_t *padre = dialogo_crea_u("host", nullptr, L"Host", FALSO);
    // The cast gives both list elements the same type; a bare nullptr next to a Dialogo_t pointer
    // would not let the compiler deduce one.
    for (Dialogo_t *dialogo : {static_cast<Dialogo_t *>(nullptr), padre}) {
        SCOPED_TRACE(dialogo != nullptr ? "over a dialog" : "without a dialog");
        // New in each round, so values seen in the first cannot satisfy the checks of the second.
        CajaVista caja;
        // Queued before the notice is raised, because the call that shows the box returns only
        // after something has closed it. The lambda captures nothing so that it converts to a
        // plain function pointer; the results travel through the void pointer instead.
        headless_dialogo_encola_funcion(
            [](Dialogo_t *d, void *dato) {
                CajaVista *c = static_cast<CajaVista *>(dato);
                Componente_t *comp = dialogo_getComponente(d);
                c->padre = dialogo_dameDialogoPadre(d);
                c->titulo = comp_getTexto_u(comp);
                // A text control that is not found is recorded as "(none)", which fails the
                // comparison below instead of passing a null component on.
                Componente_t *texto = busca(comp, "dlgavis_editTexto");
                c->texto = texto != nullptr ? comp_getTexto_u(texto) : L"(none)";
                // Pressing OK closes the box and lets the notice return to the test.
                comp_hacerClick(busca(comp, "okcan_ok"), nullptr, CIERTO);
            },
            &caja);
        toolkit_avisaValorFueraDeRango(0.00051, 0.001, 0.01, 0.1, CNV_MILIMETROS, CIERTO, L"Grosor", dialogo);
        // In the first round this expects a null parent, in the second the host dialog.
        EXPECT_EQ(caja.padre, dialogo);
        EXPECT_EQ(caja.titulo, L"Error");
        EXPECT_EQ(caja.texto, L"El valor de Grosor (0.5 mm) es inferior al valor mínimo permitido (1.0 mm), por lo que "
                              L"se establecerá como valor el valor mínimo.");
        // Nothing left in the queue means the function was used up by this box and cannot run on a
        // later dialog.
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
    }
    // The host serves as parent in the second round, so it is destroyed only after the loop.
    dialogo_destruye(&padre);
}

} // namespace
