/* Number reading of numeric fields (grammar in editnum_numero.h).
 *
 * The text is checked character by character and rebuilt as plain ASCII
 * ("-1234.5e6"), which std::from_chars then converts; from_chars never looks
 * at the C locale and reports overflow and underflow, which are refused. */
#define VST_LUGAR "editnum (VESTROL.DLL)"
#include "fields/editnum_numero.h"
#include "core/convers.h"
#include "core/vstassert.h"

#include <vestrol/toolkit_numeros.h>

#include <companions/ubixstr.h>

#include <charconv>
#include <cmath>
#include <string>

// Turns the text typed into a numeric field into a double, and adapts internal values to the
// displayed unit. The reader walks the text with one index, and the helpers advance it past digits
// and blanks while an ASCII copy grows beside it. That copy is converted only after the whole text
// has matched, so *valor is written on success alone.
static bool i_es_digito(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

static bool i_es_blanco(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

/* Reads digits at *i into ascii; with a separator, grouped by three. Answers
 * how many digits were read, or -1 for a faulty grouping. */
static long i_lee_digitos(const std::wstring &t, size_t *i, wchar_t separadorMiles, std::string *ascii)
{
    long digitos = 0;
    size_t grupo = 0, grupos = 0;
    while (*i < t.size()) {
        wchar_t c = t[*i];
        if (i_es_digito(c)) {
            // Only '0' to '9' get here, so the cast to char loses nothing.
            ascii->push_back((char)c);
            digitos++;
            grupo++;
            (*i)++;
        } else if (separadorMiles != 0 && c == separadorMiles && *i + 1 < t.size() && i_es_digito(t[*i + 1])) {
            // With "." as separator, "1.234.567" closes groups of 1 and 3 digits and passes, while
            // "1234.567" fails here on a first group of 4.
            if (grupo == 0 || grupo > 3 || (grupos > 0 && grupo != 3))
                return -1;
            grupos++;
            grupo = 0;
            (*i)++;
        } else {
            break;
        }
    }
    // The last group has no separator after it and is checked here: "12.34" ends with 2 digits and
    // is refused.
    if (grupos > 0 && grupo != 3)
        return -1;
    return digitos;
}

UBBOOL convers_nousar_dameNumeroDeCadenaConMiles_u(const wchar_t *texto, double *valor, UBBOOL conSeparadorMiles,
                                                   ubulong magnitud)
{
    vst_assert_no_null(texto);
    vst_assert_no_null(valor);
    size_t n = widestr_longitud(texto);
    if (n > CONVERS_MAX_CARACTERES_NUMERO)
        return FALSO;
    std::wstring t(texto, n);
    wchar_t miles = 0, decimal = 0;
    toolkit_getSeparadoresMillaresYDecimales(&miles, &decimal);
    if (conSeparadorMiles == FALSO)
        miles = 0;
    bool puntoEsDecimal = miles != L'.';

    size_t i = 0;
    std::string ascii;
    while (i < n && i_es_blanco(t[i]))
        i++;
    if (i < n && (t[i] == L'+' || t[i] == L'-')) {
        if (t[i] == L'-')
            ascii.push_back('-');
        // A leading plus is skipped but not copied, because from_chars accepts only a minus sign
        // there.
        i++;
    }
    long enteros = i_lee_digitos(t, &i, miles, &ascii);
    if (enteros < 0)
        return FALSO;
    long decimales = 0;
    // Either spelling becomes "." in the copy, the only decimal point from_chars knows. With "."
    // grouping and "," as decimal, "1.234,5" is rebuilt as "1234.5".
    if (i < n && ((t[i] == L'.' && puntoEsDecimal) || (t[i] == decimal && decimal != miles))) {
        ascii.push_back('.');
        i++;
        decimales = i_lee_digitos(t, &i, 0, &ascii);
    }
    // One side of the decimal point may be empty, but not both: "5." and ".5" pass, a lone "." or
    // "-" does not.
    if (enteros + decimales == 0)
        return FALSO;
    if (i < n && (t[i] == L'e' || t[i] == L'E')) {
        ascii.push_back('e');
        i++;
        if (i < n && (t[i] == L'+' || t[i] == L'-')) {
            ascii.push_back((char)t[i]);
            i++;
        }
        if (i_lee_digitos(t, &i, 0, &ascii) <= 0)
            return FALSO;
    }
    size_t finNumero = i;
    while (i < n && i_es_blanco(t[i]))
        i++;
    const wchar_t *abreviatura = cnv_strextunids(magnitud);
    size_t largo = widestr_longitud(abreviatura);
    if (largo > 0 && i < n && t.compare(i, largo, abreviatura) == 0) {
        i += largo;
        while (i < n && i_es_blanco(t[i]))
            i++;
    } else {
        i = finNumero;
        while (i < n && i_es_blanco(t[i]))
            i++;
    }
    // Leftover characters, such as another unit's abbreviation, refuse the whole text.
    if (i != n)
        return FALSO;

    double leido = 0.;
    std::from_chars_result r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), leido);
    if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size() || !std::isfinite(leido))
        return FALSO;
    *valor = leido;
    return CIERTO;
}

UBBOOL convers_dameNumeroDeCadena_u(const wchar_t *texto, double *valor, ubulong magnitud)
{
    return convers_nousar_dameNumeroDeCadenaConMiles_u(texto, valor, FALSO, magnitud);
}

double convers_valor_adaptado_a_unidades(double x, ubulong magnitud)
{
    // Infinite limits skip the conversions and stay infinite.
    if (!std::isfinite(x))
        return x;
    return cnv_convierte(CNV_A_INTERNO, magnitud, cnv_convierte(CNV_A_PANTALLA, magnitud, x));
}
