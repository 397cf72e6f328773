// Turns numbers into text and back at a panel's precision, and builds the messages that tell the
// user about allowed ranges. Rounding and the count of decimals both derive from the precision,
// which must exceed 5e-10, and the formatting functions combine the two. The separators are
// module-wide state that later formatting and reading pick up. Limits arrive in the unit's
// internal scale and are converted to the display scale before being written. Texts returned here
// belong to the caller.
#define VST_LUGAR "toolkit (VESTROL.DLL)"
#include "core/toolkit_numeros.h"
#include "core/convers.h"
#include "core/vstassert.h"

#include <vestrol/dlgavis.h>
#include <vestrol/toolkit_msg.h>

#include <companions/msidioma.h>
#include <companions/ubenv.h>
#include <companions/ubixstr.h>
#include <companions/ubnum.h>

#include <cmath>

/* The panel precision tolerance of every comparison below. */
#define PRECISION_PANELES 5e-10
// Strict: a value equal to the tolerance does not count as greater than zero.
#define ES_MAYOR_CERO_PREC_T(a, tol) ((double)(a) > (tol))
#define ES_MENOR_IGUAL_PREC(a, b, tol) ((double)(a) <= (double)(b) + (tol))

#define i_REDONDEA_UNIDADES_IMPERIALES "REDONDEA_UNIDADES_IMPERIALES"
/* Decimals tried for a precision's fraction (a precision just above 5e-10 has
 * its first digit at the tenth decimal and may need two more), and how near
 * an integer the fraction scaled by them must come, beside the rounding error
 * of the precision itself grown by the same scale. */
#define i_MAXIMO_DECIMALES 12
// Absorbs the error left by repeated multiplication by ten, so 0.1 scaled to nearly 1 still counts
// as an integer.
#define i_TOLERANCIA_ESCALADA 1e-6
#define i_ERROR_RELATIVO_DOUBLE 4e-16

// Both separators are shared by every caller and must stay different from each other.
static wchar_t s_separador_miles = L',';
static wchar_t s_separador_decimales = L'.';

// Runs before any division or logarithm that uses the precision, since zero or a negative value
// would make the result meaningless.
static void i_asserta_precision(double precision)
{
    if (!ES_MAYOR_CERO_PREC_T(precision, PRECISION_PANELES))
        error_interno("ES_MAYOR_CERO_PREC(precision, PRECISION_PANELES)", VST_LUGAR, __LINE__, 0);
}

double toolkit_redondeaAPrecision(double valor, double precision, ubulong unidad)
{
    i_asserta_precision(precision);
    // Imperial lengths come back unrounded unless the environment variable is defined. The caller
    // still formats them with the decimals of the precision.
    if (convers_es_longitud_en_sistema_imperial(unidad) == CIERTO
        && env_esta_definido(i_REDONDEA_UNIDADES_IMPERIALES) == FALSO)
        return valor;
    // Halves go towards positive infinity: with precision 1, 2.5 gives 3 and -2.5 gives -2. The
    // small addition keeps a quotient that falls just under a half, through binary error, from
    // rounding down.
    return std::floor(valor / precision + 0.5 + PRECISION_PANELES) * precision;
}

/* The fewest decimals that show the fractional part of the precision exactly
 * (0.25 needs two, 0.125 three, 1e-8 eight); a fraction with no finite decimal
 * form gets the decimals of its order of magnitude. A scaled fraction still
 * below one half is no step yet, however near zero it comes. */
unsigned short toolkit_decimalesDePrecision(double precision)
{
    i_asserta_precision(precision);
    // Adding the tolerance before the floor makes 0.9999999999 count as 1: the fraction becomes
    // about -1e-10 and no decimals are shown.
    double f = precision - std::floor(precision + PRECISION_PANELES);
    if (std::fabs(f) < PRECISION_PANELES)
        return 0;
    double escalada = f;
    double escala = 1.;
    // For 0.25 the first pass gives 2.5, half a unit from an integer, and the second gives 25, so
    // the answer is 2.
    for (unsigned short decimales = 1; decimales <= i_MAXIMO_DECIMALES; decimales++) {
        escalada *= 10.;
        escala *= 10.;
        double entero = std::round(escalada);
        // The second term matters for a large precision with a tiny fraction: 1000.00000001 scaled
        // by 1e8 can be off by some 6e-6, beyond the fixed 1e-6, while the total here is about
        // 4.1e-5.
        double tolerancia = i_TOLERANCIA_ESCALADA + std::fabs(precision) * escala * i_ERROR_RELATIVO_DOUBLE;
        // Without the test for zero, 1e-8 would stop at the first pass, because 1e-7 is already
        // within tolerance of 0.
        if (entero != 0. && std::fabs(escalada - entero) < tolerancia)
            return decimales;
    }
    // Reached by fractions such as 1/3: log10(3) is about 0.48, so one decimal is used.
    return (unsigned short)std::ceil(std::log10(1. / std::fabs(f)));
}

unsigned short toolkit_numDigitos(double rangoMinimo, double rangoMaximo, double precision, ubulong unidad)
{
    if (!ES_MENOR_IGUAL_PREC(rangoMinimo, rangoMaximo, PRECISION_PANELES))
        error_interno("ES_MENOR_IGUAL_PREC(rangoMinimo, rangoMaximo, PRECISION_PANELES)", VST_LUGAR, __LINE__, 0);
    // Digits are counted on the values the user sees. The precision is passed on unconverted, so
    // it must already be in the display scale.
    double minimo = cnv_convierte(CNV_A_PANTALLA, unidad, rangoMinimo);
    double maximo = cnv_convierte(CNV_A_PANTALLA, unidad, rangoMaximo);
    return ubixnum_numero_digitos(minimo, maximo, precision, (double)convers_divisor_maximo_pulgadas(unidad),
                                  convers_formato_entrada(unidad));
}

wchar_t *toolkit_numero_a_cadena_con_precision(double valor, double precision, UBBOOL conSeparadorMiles,
                                               ubulong unidad)
{
    double redondeado = toolkit_redondeaAPrecision(valor, precision, unidad);
    // A zero separator stands for no grouping of thousands.
    return convers_double_a_cadena_u(redondeado, conSeparadorMiles == CIERTO ? s_separador_miles : 0,
                                     s_separador_decimales, toolkit_decimalesDePrecision(precision), unidad);
}

wchar_t *toolkit_numeroConUnidades(double valor, double precision, ubulong unidad)
{
    double redondeado = toolkit_redondeaAPrecision(valor, precision, unidad);
    // The decimal point is fixed here, so the configured separators do not affect this text.
    return convers_double_a_cadena_u(redondeado, 0, L'.', toolkit_decimalesDePrecision(precision), unidad);
}

UBBOOL toolkit_leeNumeroConDecimales(const wchar_t *texto, double *valor, UBBOOL conSeparadorMiles, ubulong unidad)
{
    vst_assert_no_null(texto);
    vst_assert_no_null(valor);
    wchar_t miles = conSeparadorMiles == CIERTO ? s_separador_miles : 0;
    // The configured separator has priority; the system's is tried only when this reading fails.
    if (convers_dameNumeroDeCadenaConDecimales_u(texto, valor, miles, s_separador_decimales, unidad) == CIERTO)
        return CIERTO;
    wchar_t *sistema = sysdata_separador_decimal();
    UBBOOL leido = FALSO;
    // Just the first character of the system separator is used. With none available the result
    // stays FALSO.
    if (sistema != NULL && sistema[0] != L'\0')
        leido = convers_dameNumeroDeCadenaConDecimales_u(texto, valor, miles, sistema[0], unidad);
    widestr_destruye(&sistema);
    return leido;
}

void toolkit_setSeparadoresMillaresYDecimales(char separador_miles, char separador_decimales)
{
    vst_assert(separador_miles != 0);
    vst_assert(separador_decimales != 0);
    // With equal separators a text such as 1,234 could not be read unambiguously.
    vst_assert(separador_miles != separador_decimales);
    s_separador_miles = unicode_caracter_ANSI_a_UNICODE(separador_miles);
    s_separador_decimales = unicode_caracter_ANSI_a_UNICODE(separador_decimales);
}

void toolkit_getSeparadoresMillaresYDecimales(wchar_t *miles, wchar_t *decimales)
{
    vst_assert_no_null(miles);
    vst_assert_no_null(decimales);
    *miles = s_separador_miles;
    *decimales = s_separador_decimales;
}

/* ---------------------------------------------------------------------------
 * Range and sign texts
 * ------------------------------------------------------------------------- */

static const wchar_t *i_texto_o_vacio(const wchar_t *texto)
{
    // Lets callers omit texts, or pass a null name, while the formatter still receives five valid
    // strings.
    return texto != NULL ? texto : L"";
}

/* The message in the current language, formatted with up to five texts. */
static wchar_t *i_mensaje(void (*mensaje)(msglocal_t *), const wchar_t *a = NULL, const wchar_t *b = NULL,
                          const wchar_t *c = NULL, const wchar_t *d = NULL, const wchar_t *e = NULL)
{
    wchar_t *formato = nousar_msglocal_original_u(mensaje);
    // All five texts are passed whatever the message uses, so their order must match the
    // placeholders of each message.
    wchar_t *texto = copiaforu_nousar_formatea(formato, i_texto_o_vacio(a), i_texto_o_vacio(b), i_texto_o_vacio(c),
                                               i_texto_o_vacio(d), i_texto_o_vacio(e));
    widestr_destruye(&formato);
    return texto;
}

/* The limits come in the unit's internal scale and are written, unrounded, in
 * its display scale, as the user types them. */
static void i_textos_limites(double minimo, double maximo, double precision, ubulong unidad, wchar_t **textoMinimo,
                             wchar_t **textoMaximo)
{
    // Both limits share the decimals of the precision: at 0.25 each is written with two, even a
    // whole number.
    unsigned short decimales = toolkit_decimalesDePrecision(precision);
    *textoMinimo = convers_texto_con_unidades_n_decimales(cnv_convierte(CNV_A_PANTALLA, unidad, minimo), unidad,
                                                          decimales);
    *textoMaximo = convers_texto_con_unidades_n_decimales(cnv_convierte(CNV_A_PANTALLA, unidad, maximo), unidad,
                                                          decimales);
}

wchar_t *toolkit_textoRangoParaError(const wchar_t *nombre, double minimo, double maximo, double precision,
                                     ubulong unidad)
{
    wchar_t *textoMinimo, *textoMaximo;
    i_textos_limites(minimo, maximo, precision, unidad, &textoMinimo, &textoMaximo);
    wchar_t *texto = toolkit_TextoRango_ParaMsgError(nombre, textoMinimo, textoMaximo);
    // The limits were only needed to build the message, which is a separate string, so they are
    // released here.
    widestr_destruye(&textoMinimo);
    widestr_destruye(&textoMaximo);
    return texto;
}

wchar_t *toolkit_textoRangoParaTooltip(double minimo, double maximo, double precision, ubulong unidad)
{
    wchar_t *textoMinimo, *textoMaximo;
    i_textos_limites(minimo, maximo, precision, unidad, &textoMinimo, &textoMaximo);
    wchar_t *texto = toolkit_TextoRango_ParaTooltipRango(textoMinimo, textoMaximo);
    widestr_destruye(&textoMinimo);
    widestr_destruye(&textoMaximo);
    return texto;
}

wchar_t *toolkit_TextoRango_ParaMsgError(const wchar_t *nombre, const wchar_t *textoMinimo, const wchar_t *textoMaximo)
{
    return i_mensaje(toolkit_msg_rango_error, nombre, textoMinimo, textoMaximo);
}

wchar_t *toolkit_TextoRango_ParaTooltipRango(const wchar_t *textoMinimo, const wchar_t *textoMaximo)
{
    return i_mensaje(toolkit_msg_rango_tooltip, textoMinimo, textoMaximo);
}

wchar_t *toolkit_TextoDistintoCero_ParaMsgError(const wchar_t *nombre)
{
    return i_mensaje(toolkit_msg_distinto_cero_error, nombre);
}

wchar_t *toolkit_TextoDistintoCero_ParaTooltipRango(void)
{
    // There is nothing to insert, so the message is returned without formatting; the caller must
    // destroy it.
    return nousar_msglocal_original_u(toolkit_msg_distinto_cero_tooltip);
}

wchar_t *toolkit_TextoMayorIgualQueCero_ParaMsgError(const wchar_t *nombre)
{
    return i_mensaje(toolkit_msg_mayor_igual_que_cero_error, nombre);
}

wchar_t *toolkit_TextoMayorIgualQueCero_ParaTooltipRango(void)
{
    return nousar_msglocal_original_u(toolkit_msg_mayor_igual_que_cero_tooltip);
}

wchar_t *toolkit_TextoMayorQueCero_ParaMsgError(const wchar_t *nombre)
{
    return i_mensaje(toolkit_msg_mayor_que_cero_error, nombre);
}

wchar_t *toolkit_TextoMayorQueCero_ParaTooltipRango(void)
{
    return nousar_msglocal_original_u(toolkit_msg_mayor_que_cero_tooltip);
}

/* ---------------------------------------------------------------------------
 * Clamping notice
 * ------------------------------------------------------------------------- */

wchar_t *toolkit_nousar_textoValorFueraDeRango(double valor, double minimo, double maximo, double precision,
                                               ubulong unidad, UBBOOL porDebajo, const wchar_t *nombre)
{
    double enPantalla = toolkit_redondeaAPrecision(cnv_convierte(CNV_A_PANTALLA, unidad, valor), precision, unidad);
    // The side is taken from porDebajo and not worked out from the value, so the caller must pass
    // the limit actually crossed.
    double limite = porDebajo == CIERTO ? minimo : maximo;
    // The limit goes through the same conversion and rounding as the value, so the two numbers in
    // the notice are comparable.
    limite = toolkit_redondeaAPrecision(cnv_convierte(CNV_A_PANTALLA, unidad, limite), precision, unidad);
    wchar_t *textoValor = toolkit_numero_a_cadena_con_precision(enPantalla, precision, FALSO, unidad);
    wchar_t *textoLimite = toolkit_numero_a_cadena_con_precision(limite, precision, FALSO, unidad);
    const wchar_t *unidades = cnv_strextunids(unidad);
    // The units appear twice, once after each number, and the name comes first.
    wchar_t *texto = i_mensaje(porDebajo == CIERTO ? toolkit_msg_valor_inferior_al_minimo
                                                   : toolkit_msg_valor_superior_al_maximo,
                               nombre, textoValor, unidades, textoLimite, unidades);
    widestr_destruye(&textoValor);
    widestr_destruye(&textoLimite);
    return texto;
}

void toolkit_avisaValorFueraDeRango(double valor, double minimo, double maximo, double precision, ubulong unidad,
                                    UBBOOL porDebajo, const wchar_t *nombre, Dialogo_t *padre)
{
    // The destructor releases the text when the function is left, even if the dialog call exits
    // through an exception.
    struct Texto {
        wchar_t *texto;
        ~Texto() { widestr_destruye(&texto); }
    } aviso = {toolkit_nousar_textoValorFueraDeRango(valor, minimo, maximo, precision, unidad, porDebajo, nombre)};
    dlgavis_fallo_u(padre, aviso.texto);
}
