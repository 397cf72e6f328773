// Converts values between internal and display units, and numbers to and from text. All unit
// questions go through one table, where an unknown id acts as no unit: factor 1 and an empty
// abbreviation. Formatting and reading text do not apply the factor, so a caller showing another
// unit calls cnv_convierte first, and after reading converts back. Both directions pass through
// plain ASCII digits with a point, which keeps the separators the caller asks for apart from the
// numeric work.
#define VST_LUGAR "convers (VESTROL.DLL)"
#include "core/convers.h"
#include "core/vstassert.h"

#include <companions/ubixstr.h>
#include <companions/ubnum.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <charconv>
#include <cmath>
#include <string>

namespace {

struct Unidad {
    ubulong id;
    double factor; /* display value = internal value x factor */
    const wchar_t *abreviatura;
    UBBOOL imperial;
};

// Lengths have the metre as internal unit: 2 becomes 200 in centimetres, and 0.0254 becomes 1 in
// inches. No factor may be 0, since converting back divides by it.
const Unidad i_UNIDADES[] = {
    {CNV_METROS, 1., L"m", FALSO},
    {CNV_CENTIMETROS, 100., L"cm", FALSO},
    {CNV_MILIMETROS, 1000., L"mm", FALSO},
    {CNV_PULGADAS, 1. / 0.0254, L"in", CIERTO},
    {CNV_PIES, 1. / 0.3048, L"ft", CIERTO},
    {CNV_GRADOS, 1., L"\u00B0", FALSO},
    {CNV_PORCENTAJE, 1., L"%", FALSO},
};

const Unidad i_SIN_UNIDAD = {CNV_SIN_UNIDAD, 1., L"", FALSO};

// The reference is to static data, so it stays valid, as does the abbreviation that
// cnv_strextunids returns from it.
const Unidad &i_unidad(ubulong id)
{
    for (const Unidad &u : i_UNIDADES)
        if (u.id == id)
            return u;
    return i_SIN_UNIDAD;
}

/* valor with `decimales` decimals and "." as separator, in ASCII. */
std::string i_fijo(double valor, unsigned short decimales)
{
    char *texto = nousar_formatea("%.*f", (int)decimales, valor);
    std::string s = texto;
    ubixstr_destruye(&texto);
    // Drops the sign of a value that rounds to zero: -0.004 with two decimals comes out as "-0.00"
    // and becomes "0.00", while "-0.01" keeps its sign because of the 1.
    if (!s.empty() && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);
    return s;
}

bool i_es_digito(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

bool i_es_espacio(wchar_t c)
{
    // The no-break space 0x00A0 counts too, so a number joined to its unit with one can be read.
    return c == L' ' || c == L'\t' || c == 0x00A0;
}

} // namespace

double cnv_convierte(ubulong sentido, ubulong unidad, double valor)
{
    const Unidad &u = i_unidad(unidad);
    switch (sentido) {
    case CNV_A_PANTALLA:
        return valor * u.factor;
    case CNV_A_INTERNO:
        return valor / u.factor;
    default:
        vst_default_error();
    }
}

const wchar_t *cnv_strextunids(ubulong unidad)
{
    return i_unidad(unidad).abreviatura;
}

UBBOOL convers_es_longitud_en_sistema_imperial(ubulong unidad)
{
    return i_unidad(unidad).imperial;
}

ubulong convers_divisor_maximo_pulgadas(ubulong unidad)
{
    return 1;
}

ubulong convers_formato_entrada(ubulong unidad)
{
    return 0;
}

wchar_t *convers_double_a_cadena_u(double valor, wchar_t separadorMiles, wchar_t separadorDecimal,
                                   unsigned short decimales, ubulong unidad)
{
    std::string fijo = i_fijo(valor, decimales);
    std::wstring texto;
    size_t inicio = fijo.size() > 0 && (fijo[0] == '-' || fijo[0] == '+') ? 1 : 0;
    size_t punto = fijo.find('.');
    size_t finEntero = punto == std::string::npos ? fijo.size() : punto;
    // Text for infinity or NaN does not start with a digit and must not be split into thousands.
    bool numerico = finEntero > inicio && std::isdigit((unsigned char)fijo[inicio]);
    for (size_t i = 0; i < fijo.size(); i++) {
        char c = fijo[i];
        if (i == punto) {
            texto += separadorDecimal;
            continue;
        }
        // Counts digits left before the point: in "1234567.5" a separator goes before the 2 and
        // the 5, giving 1 234 567 with a space. The i > inicio test prevents one in front of
        // "123456" or just after a minus sign.
        if (numerico && separadorMiles != 0 && i > inicio && i < finEntero && (finEntero - i) % 3 == 0)
            texto += separadorMiles;
        texto += (wchar_t)(unsigned char)c;
    }
    return widestr_copia(texto.c_str());
}

wchar_t *convers_texto_con_unidades_n_decimales(double valor, ubulong unidad, unsigned short decimales)
{
    // A separator of 0 turns grouping off. The number is an intermediate string, freed below once
    // the final text has been made.
    wchar_t *numero = convers_double_a_cadena_u(valor, 0, L'.', decimales, unidad);
    const wchar_t *abreviatura = cnv_strextunids(unidad);
    wchar_t *texto = abreviatura[0] != L'\0' ? copiaforu_nousar_formatea(L"%s %s", numero, abreviatura)
                                             : widestr_copia(numero);
    widestr_destruye(&numero);
    return texto;
}

// Accepts blanks, a sign, digits, decimals and the unit's abbreviation, in that order, and nothing
// else. *valor is written only on success, so after FALSO it keeps its earlier value.
UBBOOL convers_dameNumeroDeCadenaConDecimales_u(const wchar_t *texto, double *valor, wchar_t separadorMiles,
                                                wchar_t separadorDecimal, ubulong unidad)
{
    vst_assert_no_null(texto);
    vst_assert_no_null(valor);
    vst_assert(separadorDecimal != 0);
    // When both separators are the same character it is read as the decimal one, and grouping is
    // off.
    if (separadorMiles == separadorDecimal)
        separadorMiles = 0;
    size_t i = 0, n = widestr_longitud(texto);
    std::string ascii;
    while (i < n && i_es_espacio(texto[i]))
        i++;
    if (i < n && (texto[i] == L'-' || texto[i] == L'+')) {
        // Only the minus is copied: std::from_chars does not accept a leading plus.
        if (texto[i] == L'-')
            ascii += '-';
        i++;
    }
    /* Integer digits; with a thousands separator, a first group of one to
     * three digits and then groups of exactly three. */
    size_t digitos = 0, grupo = 0, grupos = 0;
    while (i < n) {
        if (i_es_digito(texto[i])) {
            ascii += (char)texto[i];
            digitos++;
            grupo++;
            i++;
        } else if (separadorMiles != 0 && texto[i] == separadorMiles) {
            // With '.' for thousands, "1.234.567" passes, "1234.567" fails here because its first
            // group has four digits, and "12.34" fails after the loop because its last group has
            // two.
            if (grupo == 0 || grupo > 3 || (grupos > 0 && grupo != 3))
                return FALSO;
            grupos++;
            grupo = 0;
            i++;
        } else {
            break;
        }
    }
    if (grupos > 0 && grupo != 3)
        return FALSO;
    if (i < n && texto[i] == separadorDecimal) {
        ascii += '.';
        i++;
        while (i < n && i_es_digito(texto[i])) {
            ascii += (char)texto[i];
            digitos++;
            i++;
        }
    }
    // Digits on either side of the separator are enough, so "5," and ",5" are valid with a decimal
    // comma, but a lone sign or separator is not.
    if (digitos == 0)
        return FALSO;
    while (i < n && i_es_espacio(texto[i]))
        i++;
    const wchar_t *abreviatura = cnv_strextunids(unidad);
    size_t largo = widestr_longitud(abreviatura);
    // The unit is optional. Reading metres, "12" and "12 m" pass; "12 mm" matches the first m and
    // is then refused for the one left over.
    if (largo > 0 && n - i >= largo && std::wstring(texto + i, largo) == abreviatura) {
        i += largo;
        while (i < n && i_es_espacio(texto[i]))
            i++;
    }
    if (i != n)
        return FALSO;
    double leido = 0.;
    // std::from_chars ignores the locale, which is why the text was rebuilt with a point. A number
    // out of range for a double is refused through ec.
    std::from_chars_result r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), leido);
    if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size())
        return FALSO;
    *valor = leido;
    return CIERTO;
}

wchar_t *sysdata_separador_decimal(void)
{
#ifdef _WIN32
    wchar_t separador[8] = L"";
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separador, 8) > 0)
        return widestr_copia(separador);
    return widestr_copia(L"");
#else
    /* The stand-in system has one convention whatever the C locale says. */
    return widestr_copia(L".");
#endif
}

// Counts the characters needed for the widest value of a range. From -10 to 250 with precision
// 0.25: three digits, a point with two decimals and a sign, so 7.
unsigned short ubixnum_numero_digitos(double minimo, double maximo, double precision, double divisorPulgadas,
                                      ubulong formato)
{
    vst_assert(ES_MAYOR_CERO_PREC(precision));
    double mayor = std::fmax(std::fabs(minimo), std::fabs(maximo));
    unsigned short decimales = 0;
    // Multiplies the fraction by ten until it is whole: 0.25, 2.5, 25 gives two decimals. The
    // limit of 9 ends the loop for fractions that never become whole.
    for (double f = std::fabs(precision - FLOOR(precision)); decimales < 9 && !ES_CERO_PREC(f - std::round(f));
         f *= 10.)
        decimales++;
    std::string entero = i_fijo(mayor, 0);
    // Room for the sign is added whenever the minimum is negative, even if the longest number is
    // the positive maximum.
    size_t caracteres = entero.size() + (decimales > 0 ? 1u + decimales : 0u) + (minimo < 0. ? 1u : 0u);
    return caracteres > UB_USHRT_MAX ? UB_USHRT_MAX : (unsigned short)caracteres;
}
