// Strings, the companion's own printf-style formatter, and conversions between
// the narrow encoding, wide text, UTF-8 and UTF-16.
#include <companions/ubixstr.h>
#include <companions/ubassert.h>
#include <companions/ubixspy.h>

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

// Builds new strings from printf-style formats and from texts in other encodings. Conversions
// between Unicode forms pass through a list of char32_t code points, where ill-formed input
// becomes U+FFFD; the narrow encoding is the system code page on Windows and UTF-8 elsewhere. The
// formatter is one template for char and wchar_t: i_formatea parses each specification into an
// i_Espec_t, and helpers take the value from the shared argument list, lay it out and append it.
// The inner steps work on standard strings. Exported functions that return a text copy it into a
// block from ubixspy_nousar_malloc, which the caller must release through the memory companion.
#define UBCOMP_LUGAR "ubixstr (UBCOMP)"
#include "ubcompassert.h"
#include "ubixstr_interno.h"

static const char32_t i_REEMPLAZO = 0xFFFD;

// Wide text is UTF-16 where wchar_t has 16 bits and UTF-32 otherwise.
static constexpr bool i_WCHAR_ES_UTF16 = sizeof(wchar_t) == 2;

// ---- New blocks from the memory companion ----

template <class C>
static C *i_nuevo_texto(const C *texto, size_t num_unidades)
{
    // The extra unit holds the terminator, so an empty text still gives a block of its own.
    C *copia = static_cast<C *>(ubixspy_nousar_malloc((num_unidades + 1) * sizeof(C)));
    if (num_unidades > 0)
        std::memcpy(copia, texto, num_unidades * sizeof(C));
    copia[num_unidades] = 0;
    return copia;
}

// Copies by the string's size, so a NUL inside the text (as %c can write) is kept, although
// readers that look for the terminator stop there.
template <class C>
static C *i_nuevo_texto(const std::basic_string<C> &texto)
{
    return i_nuevo_texto(texto.data(), texto.size());
}

// Counts code units, not characters, and needs a terminated text.
template <class C>
static size_t i_longitud(const C *texto)
{
    size_t n = 0;
    while (texto[n] != 0)
        n++;
    return n;
}

// ---- Code points: UTF-8, UTF-16 and wide text ----

static bool i_es_escalar(char32_t c)
{
    // Surrogates are excluded because they only have meaning as halves of a UTF-16 pair.
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// Broken sequences give one U+FFFD for each maximal ill-formed part.
static std::u32string i_utf8_a_puntos(const unsigned char *s, size_t n)
{
    std::u32string puntos;
    // Each byte gives at most one code point, so n is enough room.
    puntos.reserve(n);
    size_t i = 0;
    while (i < n)
    {
        unsigned char b = s[i];
        if (b < 0x80)
        {
            puntos.push_back(b);
            i++;
            continue;
        }

        int faltan;
        // These limits apply to the second byte alone. They reject overlong forms (E0 80), encoded
        // surrogates (ED A0) and values above U+10FFFF (F4 90), which the lead byte cannot show by
        // itself.
        unsigned char minimo = 0x80, maximo = 0xBF;
        char32_t c;
        if (b >= 0xC2 && b <= 0xDF) { faltan = 1; c = b & 0x1F; }
        else if (b == 0xE0) { faltan = 2; c = b & 0x0F; minimo = 0xA0; }
        else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) { faltan = 2; c = b & 0x0F; }
        else if (b == 0xED) { faltan = 2; c = b & 0x0F; maximo = 0x9F; }
        else if (b == 0xF0) { faltan = 3; c = b & 0x07; minimo = 0x90; }
        else if (b >= 0xF1 && b <= 0xF3) { faltan = 3; c = b & 0x07; }
        else if (b == 0xF4) { faltan = 3; c = b & 0x07; maximo = 0x8F; }
        else
        {
            // A stray continuation byte, or C0, C1 and F5 to FF, can start no sequence and is
            // replaced alone.
            puntos.push_back(i_REEMPLAZO);
            i++;
            continue;
        }

        i++;
        bool completo = true;
        for (int k = 0; k < faltan; k++)
        {
            if (i < n && s[i] >= minimo && s[i] <= maximo)
            {
                // Each continuation byte adds six bits. E2 82 AC starts with 2, then gives 0x82,
                // then 0x20AC.
                c = (c << 6) | (s[i] & 0x3F);
                i++;
                // From the third byte on the full continuation range is valid again.
                minimo = 0x80;
                maximo = 0xBF;
            }
            else
            {
                // The byte that did not fit is not consumed; the outer loop reads it again as a
                // possible lead. E2 82 41 therefore gives U+FFFD and then the letter A.
                completo = false;
                break;
            }
        }
        puntos.push_back(completo ? c : i_REEMPLAZO);
    }
    return puntos;
}

// Appends one to four bytes according to the size of the code point. U+20AC takes the three-byte
// branch and gives E2 82 AC. A value that is no valid character is written as U+FFFD, so the
// output is well-formed whatever comes in.
static void i_anade_utf8(std::string &salida, char32_t c)
{
    if (!i_es_escalar(c))
        c = i_REEMPLAZO;
    if (c < 0x80)
        salida.push_back(static_cast<char>(c));
    else if (c < 0x800)
    {
        salida.push_back(static_cast<char>(0xC0 | (c >> 6)));
        salida.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else if (c < 0x10000)
    {
        salida.push_back(static_cast<char>(0xE0 | (c >> 12)));
        salida.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        salida.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else
    {
        salida.push_back(static_cast<char>(0xF0 | (c >> 18)));
        salida.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        salida.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        salida.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Code points of UTF-16 units given as any unsigned 16-bit values; lone
// surrogates give U+FFFD.
template <class U>
static std::u32string i_utf16_a_puntos(const U *s, size_t n)
{
    std::u32string puntos;
    puntos.reserve(n);
    for (size_t i = 0; i < n; i++)
    {
        // The mask keeps the unit in 16 bits even if its type is wider or signed.
        char32_t u = static_cast<char32_t>(s[i]) & 0xFFFF;
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n)
        {
            char32_t v = static_cast<char32_t>(s[i + 1]) & 0xFFFF;
            if (v >= 0xDC00 && v <= 0xDFFF)
            {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                puntos.push_back(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                // Skips the low surrogate as well, since the loop itself advances by just one
                // unit.
                i++;
                continue;
            }
        }
        // Only the lone surrogate is replaced. The unit after a high surrogate without a partner
        // is examined on the next turn.
        puntos.push_back(u >= 0xD800 && u <= 0xDFFF ? i_REEMPLAZO : u);
    }
    return puntos;
}

template <class U>
static void i_anade_utf16(std::basic_string<U> &salida, char32_t c)
{
    if (!i_es_escalar(c))
        c = i_REEMPLAZO;
    if (c < 0x10000)
        salida.push_back(static_cast<U>(c));
    else
    {
        // Leaves a 20-bit value whose upper and lower ten bits go into the two surrogates. 0x1F600
        // becomes 0xF600 and then D83D DE00.
        c -= 0x10000;
        salida.push_back(static_cast<U>(0xD800 + (c >> 10)));
        salida.push_back(static_cast<U>(0xDC00 + (c & 0x3FF)));
    }
}

static std::u32string i_wide_a_puntos(const wchar_t *s, size_t n)
{
    // Where wchar_t has 16 bits, pairs must be joined first; the unit-by-unit loop below is for
    // 32-bit text.
    if constexpr (i_WCHAR_ES_UTF16)
        return i_utf16_a_puntos(s, n);

    std::u32string puntos;
    puntos.reserve(n);
    for (size_t i = 0; i < n; i++)
    {
        char32_t c = static_cast<char32_t>(s[i]);
        // A 32-bit wchar_t can hold surrogates or values beyond U+10FFFF, so each one is checked.
        puntos.push_back(i_es_escalar(c) ? c : i_REEMPLAZO);
    }
    return puntos;
}

static std::wstring i_puntos_a_wide(const std::u32string &puntos)
{
    std::wstring salida;
    // A first estimate: on 16-bit wide text, characters above U+FFFF take two units and the string
    // may grow.
    salida.reserve(puntos.size());
    for (char32_t c : puntos)
    {
        if constexpr (i_WCHAR_ES_UTF16)
            i_anade_utf16(salida, c);
        else
            salida.push_back(static_cast<wchar_t>(i_es_escalar(c) ? c : i_REEMPLAZO));
    }
    return salida;
}

static std::string i_wide_a_utf8(const wchar_t *s, size_t n)
{
    std::string salida;
    // Exact for ASCII; other characters need more bytes and make the string grow.
    salida.reserve(n);
    for (char32_t c : i_wide_a_puntos(s, n))
        i_anade_utf8(salida, c);
    return salida;
}

static std::wstring i_utf8_a_wide(const char *s, size_t n)
{
    return i_puntos_a_wide(i_utf8_a_puntos(reinterpret_cast<const unsigned char *>(s), n));
}

// ---- The narrow encoding ----

static std::wstring i_narrow_a_wide(const char *s, size_t n)
{
#ifdef _WIN32
    // The system call treats a length of zero as an error, so empty text is answered here.
    if (n == 0)
        return std::wstring();
    // The system call takes an int length, so longer input is cut at 0x7FFFFFFF bytes.
    int origen = n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(n);
    // The first call only measures and the second one fills. The explicit length means no
    // terminator is counted in the result.
    int unidades = MultiByteToWideChar(CP_ACP, 0, s, origen, nullptr, 0);
    if (unidades <= 0)
        return std::wstring();
    std::wstring salida(static_cast<size_t>(unidades), L'\0');
    MultiByteToWideChar(CP_ACP, 0, s, origen, salida.data(), unidades);
    return salida;
#else
    return i_utf8_a_wide(s, n);
#endif
}

static std::string i_wide_a_narrow(const wchar_t *s, size_t n)
{
#ifdef _WIN32
    // As in the opposite direction, empty input must not reach the system call.
    if (n == 0)
        return std::string();
    int origen = n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(n);
    // No best-fit mapping: a character the code page lacks becomes the default
    // character instead of a look-alike (which could be a path separator).
    int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, s, origen, nullptr, 0, nullptr, nullptr);
    // A failed conversion gives an empty string, which callers cannot tell from an empty input.
    if (bytes <= 0)
        return std::string();
    std::string salida(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, s, origen, salida.data(), bytes, nullptr, nullptr);
    return salida;
#else
    return i_wide_a_utf8(s, n);
#endif
}

// ---- Windows text (code page 1252) ----

#ifndef _WIN32
// The characters of bytes 0x80 to 0x9F in code page 1252; the five bytes it
// leaves undefined stand for the control characters of their value, as the
// system's conversion gives them. Bytes 0xA0 to 0xFF are U+00A0 to U+00FF.
static const char16_t i_CP1252_80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Only 0x80 to 0x9F need the table: 0x80 gives U+20AC, while 0xE9 is U+00E9 directly.
static char32_t i_cp1252_a_punto(unsigned char b)
{
    return b >= 0x80 && b < 0xA0 ? static_cast<char32_t>(i_CP1252_80[b - 0x80]) : static_cast<char32_t>(b);
}

// The byte of a character in code page 1252; false when it has none.
static bool i_punto_a_cp1252(char32_t c, unsigned char *b)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        *b = static_cast<unsigned char>(c);
        return true;
    }
    // U+0080 to U+009F also come through here, because only five of them are in the table: U+0081
    // is found, U+0080 is not.
    for (unsigned i = 0; i < 32; i++) {
        if (i_CP1252_80[i] == c) {
            *b = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

// The code points of a text that is well-formed UTF-8; false otherwise.
static bool i_utf8_estricto(const std::string &texto, std::u32string *puntos)
{
    *puntos = i_utf8_a_puntos(reinterpret_cast<const unsigned char *>(texto.data()), texto.size());
    // Encoding the points again shows whether anything was replaced: a broken byte comes back as
    // EF BF BD and no longer matches. A genuine U+FFFD in the input comes back unchanged and
    // passes.
    std::string otra_vez;
    otra_vez.reserve(texto.size());
    for (char32_t c : *puntos)
        i_anade_utf8(otra_vez, c);
    return otra_vez == texto;
}

// Whether code page 1252 holds every character.
static bool i_cabe_en_cp1252(const std::u32string &puntos)
{
    unsigned char b;
    for (char32_t c : puntos)
        if (!i_punto_a_cp1252(c, &b))
            return false;
    return true;
}
#endif

std::string ubixstr_interno_guardado_a_narrow(const std::string &guardado)
{
#ifdef _WIN32
    return guardado;
#else
    // Stored text is code page 1252 unless it is valid UTF-8 with a character that page lacks, the
    // one kind of UTF-8 that ubixstr_interno_narrow_a_guardado leaves as it is. Byte E9 becomes C3
    // A9, and CE A9 (U+03A9) is kept. Stored C3 A9 is read as two characters, since U+00E9 would
    // have been stored as one byte.
    std::u32string puntos;
    if (i_utf8_estricto(guardado, &puntos) && !i_cabe_en_cp1252(puntos))
        return guardado;
    std::string narrow;
    narrow.reserve(guardado.size());
    for (char c : guardado)
        i_anade_utf8(narrow, i_cp1252_a_punto(static_cast<unsigned char>(c)));
    return narrow;
#endif
}

std::string ubixstr_interno_narrow_a_guardado(const std::string &narrow)
{
#ifdef _WIN32
    return narrow;
#else
    // A text that is not UTF-8 (against the narrow encoding) keeps its bytes.
    std::u32string puntos;
    // The order matters: i_utf8_estricto fills puntos, which the second test then examines.
    if (!i_utf8_estricto(narrow, &puntos) || !i_cabe_en_cp1252(puntos))
        return narrow;
    std::string guardado;
    guardado.reserve(puntos.size());
    for (char32_t c : puntos) {
        unsigned char b = 0;
        // The result needs no check because each character was found to fit above.
        i_punto_a_cp1252(c, &b);
        guardado.push_back(static_cast<char>(b));
    }
    return guardado;
#endif
}

// ---- Characters of a text (for widths and precisions) ----

// Units of the first character at s (s[0] != 0): a UTF-8 sequence on Linux, a
// surrogate pair of wide text. Never reads past the character.
static size_t i_unidades_caracter(const char *s)
{
#ifdef _WIN32
    (void)s;
    // Each byte counts as a character here, so in a double-byte code page one character counts as
    // two.
    return 1;
#else
    unsigned char b = static_cast<unsigned char>(s[0]);
    // The lead byte gives the expected length; any byte that cannot lead a sequence counts as one
    // character.
    size_t total = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xC2 && b <= 0xDF ? 2 : 1;
    size_t n = 1;
    // Stops at the first byte that is no continuation. The terminator is one of those, so a
    // sequence cut short at the end of the text does not lead past it.
    while (n < total && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
        n++;
    return n;
#endif
}

static size_t i_unidades_caracter(const wchar_t *s)
{
    if constexpr (i_WCHAR_ES_UTF16)
    {
        unsigned u = static_cast<unsigned>(s[0]) & 0xFFFF;
        if (u >= 0xD800 && u <= 0xDBFF)
        {
            // Reading s[1] stays within the text because s[0] is not the terminator.
            unsigned v = static_cast<unsigned>(s[1]) & 0xFFFF;
            if (v >= 0xDC00 && v <= 0xDFFF)
                return 2;
        }
    }
    return 1;
}

// Units and characters of at most max_caracteres characters of s.
template <class C>
static std::pair<size_t, size_t> i_medida(const C *s, size_t max_caracteres)
{
    size_t unidades = 0, caracteres = 0;
    // The count is tested before the next unit is read, so a text that holds as many complete
    // characters as the precision asks for needs no terminator.
    while (caracteres < max_caracteres && s[unidades] != 0)
    {
        unidades += i_unidades_caracter(s + unidades);
        caracteres++;
    }
    return { unidades, caracteres };
}

// ---- The formatter ----

namespace {

enum i_Longitud_t { i_LON_NINGUNA, i_LON_HH, i_LON_H, i_LON_L, i_LON_LL, i_LON_Z, i_LON_J, i_LON_T, i_LON_LD };

// One parsed specification. The defaults describe a bare conversion such as %d, and i_formatea
// starts a new one at each percent sign so nothing carries over.
struct i_Espec_t
{
    bool izquierda = false;
    bool signo = false;
    bool espacio = false;
    bool ceros = false;
    bool alternativa = false;
    size_t ancho = 0;
    // Kept apart from the value because %.0d and %d differ: zero prints as nothing with the first
    // and as 0 with the second.
    bool hay_precision = false;
    size_t precision = 0;
    i_Longitud_t longitud = i_LON_NINGUNA;
};

// A va_list may be an array type, which would decay to a pointer as a parameter. Wrapped in a
// struct, it can be passed by reference, and what a helper reads moves the list on for the next
// one.
struct i_Argumentos_t
{
    va_list lista;
};

} // namespace

// Integer types as they arrive through "..." after the default promotions.
template <class T>
using i_Promovido = decltype(+std::declval<T>());

// Upper limit for widths and precisions. It keeps the sums and the conversion to int within range.
static const size_t i_MAX_ANCHO = 100000000;

template <class C>
static void i_anade_ascii(std::basic_string<C> &salida, const std::string &texto)
{
    // Widens through unsigned char, so no value turns negative on the way. The number helpers
    // produce only ASCII.
    for (char c : texto)
        salida.push_back(static_cast<C>(static_cast<unsigned char>(c)));
}

template <class C>
static void i_anade_relleno(std::basic_string<C> &salida, size_t cuantos)
{
    salida.append(cuantos, static_cast<C>(' '));
}

// A number already laid out (sign, prefix, digits) placed in its field.
// cuerpo_desde is where zeros go when the field is zero-padded.
template <class C>
static void i_anade_numero(std::basic_string<C> &salida, const i_Espec_t &espec, std::string numero, size_t cuerpo_desde, bool admite_ceros)
{
    // With %06d, the text -42 is three short, and its body starts at 1, so it becomes -00042. Left
    // alignment wins over zeros, since zeros on the right would change the number.
    if (espec.ancho > numero.size())
    {
        size_t falta = espec.ancho - numero.size();
        if (espec.izquierda)
            numero.append(falta, ' ');
        else if (espec.ceros && admite_ceros)
            numero.insert(cuerpo_desde, falta, '0');
        else
            numero.insert(0, falta, ' ');
    }
    i_anade_ascii(salida, numero);
}

// Lays out sign or prefix and digits, without the field width. The value comes as magnitude plus
// sign, so one digit loop serves signed and unsigned types. On return cuerpo_desde points just
// past the sign or prefix, where i_anade_numero may insert zeros.
static void i_formatea_entero(std::string &numero, size_t &cuerpo_desde, const i_Espec_t &espec, char conversion, bool negativo, uint64_t magnitud)
{
    unsigned base = conversion == 'o' ? 8 : (conversion == 'x' || conversion == 'X') ? 16 : 10;
    const char *cifras = conversion == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";

    std::string digitos;
    // Zero produces no digits here; the minimum of one below supplies its 0, and an explicit
    // precision of zero leaves it empty.
    for (uint64_t v = magnitud; v != 0; v /= base)
        digitos.insert(digitos.begin(), cifras[v % base]);

    size_t minimo = espec.hay_precision ? espec.precision : 1;
    if (digitos.size() < minimo)
        digitos.insert(0, minimo - digitos.size(), '0');
    // The octal mark is a leading zero, added only when precision has not already given one. Octal
    // 10 becomes 010, and zero with %#.0o still shows 0.
    if (conversion == 'o' && espec.alternativa && (digitos.empty() || digitos[0] != '0'))
        digitos.insert(digitos.begin(), '0');

    numero.clear();
    // Sign flags count for signed conversions only. The hexadecimal prefix is left out for zero,
    // as in standard printf.
    if (conversion == 'd' || conversion == 'i')
    {
        if (negativo)
            numero = "-";
        else if (espec.signo)
            numero = "+";
        else if (espec.espacio)
            numero = " ";
    }
    else if (espec.alternativa && magnitud != 0 && base == 16)
        numero = conversion == 'X' ? "0X" : "0x";
    // Taken before the digits are added, so that %#06x of 255 gives 0x00ff.
    cuerpo_desde = numero.size();
    numero += digitos;
}

static std::string i_to_chars(double valor, std::chars_format formato, int precision)
{
    // A double has at most 309 digits before the point, so 400 beyond the precision leaves room
    // for them, the point and an exponent. The loop grows the buffer should it still be too small.
    std::vector<char> buffer(static_cast<size_t>(precision) + 400);
    for (;;)
    {
        auto resultado = std::to_chars(buffer.data(), buffer.data() + buffer.size(), valor, formato, precision);
        if (resultado.ec == std::errc())
            return std::string(buffer.data(), resultado.ptr);
        buffer.resize(buffer.size() * 2);
    }
}

static void i_formatea_real(std::string &numero, size_t &cuerpo_desde, bool &finito, const i_Espec_t &espec, char conversion, double valor)
{
    // Setting bit 0x20 turns an ASCII capital into its small letter, so F, E and G share the
    // branches of f, e and g.
    char minuscula = static_cast<char>(conversion | 0x20);
    bool mayusculas = conversion != minuscula;
    // Read from the sign bit, as a comparison with zero would lose the minus of -0.0.
    bool negativo = std::signbit(valor);
    double magnitud = std::fabs(valor);
    finito = std::isfinite(magnitud);

    std::string cifras;
    if (!finito)
        cifras = std::isnan(magnitud) ? "nan" : "inf";
    else
    {
        // The parser has limited the precision to i_MAX_ANCHO, so the cast to int keeps its value.
        int precision = espec.hay_precision ? static_cast<int>(espec.precision) : 6;
        if (minuscula == 'f')
            cifras = i_to_chars(magnitud, std::chars_format::fixed, precision);
        else if (minuscula == 'e')
            cifras = i_to_chars(magnitud, std::chars_format::scientific, precision);
        else if (!espec.alternativa)
            cifras = i_to_chars(magnitud, std::chars_format::general, precision == 0 ? 1 : precision);
        else
        {
            // %#g keeps the trailing zeros: choose the style as %g does, by
            // the decimal exponent of the value rounded to P digits.
            int p = precision == 0 ? 1 : precision;
            // Rounding can raise the exponent, so it is read from the rounded text. With P = 4,
            // 9.9996 becomes 1.000e+01; the exponent is 1, and the fixed style with 4 - 1 - 1 = 2
            // decimals gives 10.00.
            std::string cientifico = i_to_chars(magnitud, std::chars_format::scientific, p - 1);
            int exponente = std::atoi(cientifico.c_str() + cientifico.find('e') + 1);
            if (exponente >= -4 && exponente < p)
                cifras = i_to_chars(magnitud, std::chars_format::fixed, p - 1 - exponente);
            else
                cifras = cientifico;
        }

        if (espec.alternativa && cifras.find('.') == std::string::npos)
        {
            // The point goes before the exponent when there is one: %#.0e of 3 gives 3.e+00, and
            // %#.0f gives 3. with the point at the end.
            size_t e = cifras.find('e');
            cifras.insert(e == std::string::npos ? cifras.size() : e, 1, '.');
        }
    }

    // Also turns the exponent letter, inf and nan into capitals.
    if (mayusculas)
        for (char &c : cifras)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');

    // The minus wins over the plus flag, and the plus over the space.
    numero = negativo ? "-" : espec.signo ? "+" : espec.espacio ? " " : "";
    cuerpo_desde = numero.size();
    numero += cifras;
}

template <class C>
static void i_anade_texto(std::basic_string<C> &salida, const i_Espec_t &espec, const C *texto)
{
    // Widths and precisions count characters, not code units.
    size_t limite = espec.hay_precision ? espec.precision : SIZE_MAX;
    auto [unidades, caracteres] = i_medida(texto, limite);

    // Compared before subtracting, because the unsigned difference would wrap for a text wider
    // than its field.
    size_t relleno = espec.ancho > caracteres ? espec.ancho - caracteres : 0;
    if (!espec.izquierda)
        i_anade_relleno(salida, relleno);
    salida.append(texto, unidades);
    if (espec.izquierda)
        i_anade_relleno(salida, relleno);
}

// Text of the other width, cut to the precision before converting.
template <class C, class D>
static std::basic_string<C> i_texto_convertido(const D *texto, const i_Espec_t &espec)
{
    size_t limite = espec.hay_precision ? espec.precision : SIZE_MAX;
    // Cutting by whole characters first keeps the conversion from seeing half a sequence or half a
    // surrogate pair.
    size_t unidades = i_medida(texto, limite).first;
    if constexpr (std::is_same_v<C, char>)
        return i_wide_a_narrow(texto, unidades);
    else
        return i_narrow_a_wide(texto, unidades);
}

// Writes %s, taking a narrow or a wide argument into either kind of output. Text of the output's
// own width is measured and copied directly; the other kind is converted first.
template <class C>
static void i_formatea_cadena(std::basic_string<C> &salida, const i_Espec_t &espec, bool estrecha, i_Argumentos_t &args)
{
    static const char nulo[] = "(null)";
    static const wchar_t nulo_u[] = L"(null)";

    if (estrecha)
    {
        const char *texto = va_arg(args.lista, const char *);
        // A null argument prints as (null) and obeys width and precision like any text, so %.3s
        // gives (nu.
        if (texto == nullptr)
            texto = nulo;
        if constexpr (std::is_same_v<C, char>)
            i_anade_texto(salida, espec, texto);
        else
        {
            std::wstring convertido = i_texto_convertido<wchar_t>(texto, espec);
            i_Espec_t sin_precision = espec;
            // The precision was already spent on the source text; only the width still applies to
            // the converted one.
            sin_precision.hay_precision = false;
            i_anade_texto(salida, sin_precision, convertido.c_str());
        }
    }
    else
    {
        const wchar_t *texto = va_arg(args.lista, const wchar_t *);
        if (texto == nullptr)
            texto = nulo_u;
        if constexpr (std::is_same_v<C, wchar_t>)
            i_anade_texto(salida, espec, texto);
        else
        {
            std::string convertido = i_texto_convertido<char>(texto, espec);
            i_Espec_t sin_precision = espec;
            sin_precision.hay_precision = false;
            i_anade_texto(salida, sin_precision, convertido.c_str());
        }
    }
}

// Writes %c. A char or wchar_t reaches the list in promoted form, so it is read as such and then
// cast back.
template <class C>
static void i_formatea_caracter(std::basic_string<C> &salida, const i_Espec_t &espec, bool estrecho, i_Argumentos_t &args)
{
    // A string, because one character may need several units in the output. On UTF-8, %3lc with
    // U+20AC gives two spaces and three bytes, since the field counts it as one.
    std::basic_string<C> caracter;
    if (estrecho)
    {
        char c = static_cast<char>(va_arg(args.lista, int));
        if constexpr (std::is_same_v<C, char>)
            caracter.push_back(c);
        else
            caracter.push_back(unicode_caracter_ANSI_a_UNICODE(c));
    }
    else
    {
        wchar_t c = static_cast<wchar_t>(va_arg(args.lista, i_Promovido<wint_t>));
        if constexpr (std::is_same_v<C, wchar_t>)
            caracter.push_back(c);
        else
            caracter = i_wide_a_narrow(&c, 1);
    }

    // A NUL character is written too (its field counts it as one character).
    size_t relleno = espec.ancho > 1 ? espec.ancho - 1 : 0;
    if (!espec.izquierda)
        i_anade_relleno(salida, relleno);
    salida += caracter;
    if (espec.izquierda)
        i_anade_relleno(salida, relleno);
}

// Reads one integer with the type its length modifier names. The type must match what the caller
// passed, or this argument and those after it are misread.
static void i_lee_entero(i_Argumentos_t &args, const i_Espec_t &espec, bool con_signo, bool &negativo, uint64_t &magnitud)
{
    if (con_signo)
    {
        int64_t v;
        switch (espec.longitud)
        {
        // Short types arrive as int and are cut back to their own range: 300 with %hhd prints 44.
        case i_LON_HH: v = static_cast<signed char>(va_arg(args.lista, int)); break;
        case i_LON_H: v = static_cast<short>(va_arg(args.lista, int)); break;
        case i_LON_L: v = va_arg(args.lista, i_Promovido<ublong>); break;
        case i_LON_LL: v = va_arg(args.lista, long long); break;
        case i_LON_Z: v = va_arg(args.lista, std::make_signed_t<size_t>); break;
        case i_LON_J: v = va_arg(args.lista, intmax_t); break;
        case i_LON_T: v = va_arg(args.lista, ptrdiff_t); break;
        default: v = va_arg(args.lista, int); break;
        }
        negativo = v < 0;
        // Negating in unsigned arithmetic also works for the lowest int64_t, whose magnitude of
        // 2^63 does not fit the signed type.
        magnitud = negativo ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    }
    else
    {
        negativo = false;
        switch (espec.longitud)
        {
        case i_LON_HH: magnitud = static_cast<unsigned char>(va_arg(args.lista, unsigned)); break;
        case i_LON_H: magnitud = static_cast<unsigned short>(va_arg(args.lista, unsigned)); break;
        case i_LON_L: magnitud = va_arg(args.lista, i_Promovido<ubulong>); break;
        case i_LON_LL: magnitud = va_arg(args.lista, unsigned long long); break;
        case i_LON_Z: magnitud = va_arg(args.lista, size_t); break;
        case i_LON_J: magnitud = va_arg(args.lista, uintmax_t); break;
        // Read as the signed type the caller passes and only then turned into its unsigned
        // counterpart.
        case i_LON_T: magnitud = static_cast<std::make_unsigned_t<ptrdiff_t>>(va_arg(args.lista, ptrdiff_t)); break;
        default: magnitud = va_arg(args.lista, unsigned); break;
        }
    }
}

template <class C>
static size_t i_lee_numero(const C *&p)
{
    size_t n = 0;
    while (*p >= static_cast<C>('0') && *p <= static_cast<C>('9'))
    {
        // Digits past the limit are consumed but no longer added. The last step starts below
        // 100000000 and so ends below 1000000000, with no overflow.
        if (n < i_MAX_ANCHO)
            n = n * 10 + static_cast<size_t>(*p - static_cast<C>('0'));
        p++;
    }
    // Without any digit the result is 0, which means no width, or a precision of zero after a
    // point.
    return n < i_MAX_ANCHO ? n : i_MAX_ANCHO;
}

// Copies ordinary characters and expands each specification in the order flags, width, precision,
// length, conversion. Arguments are taken in that order too, so a width or precision given by a
// star comes before the value it applies to.
template <class C>
static std::basic_string<C> i_formatea(const C *formato, i_Argumentos_t &args)
{
    constexpr bool es_estrecho = std::is_same_v<C, char>;
    std::basic_string<C> salida;
    const C *p = formato;

    while (*p != 0)
    {
        if (*p != static_cast<C>('%'))
        {
            salida.push_back(*p++);
            continue;
        }

        // Kept so that an unknown specification can be written back from its percent sign.
        const C *inicio = p++;
        i_Espec_t espec;

        // Flags may come in any order and repeat. A 0 here is a flag and not part of the width:
        // %08d means zeros and width 8.
        for (;; p++)
        {
            if (*p == static_cast<C>('-')) espec.izquierda = true;
            else if (*p == static_cast<C>('+')) espec.signo = true;
            else if (*p == static_cast<C>(' ')) espec.espacio = true;
            else if (*p == static_cast<C>('0')) espec.ceros = true;
            else if (*p == static_cast<C>('#')) espec.alternativa = true;
            else break;
        }

        if (*p == static_cast<C>('*'))
        {
            p++;
            int ancho = va_arg(args.lista, int);
            if (ancho < 0)
            {
                // A negative width from an argument means left alignment with its absolute value.
                espec.izquierda = true;
                // INT_MIN has no positive counterpart in int, so it is replaced before negating.
                ancho = ancho == INT_MIN ? INT_MAX : -ancho;
            }
            espec.ancho = static_cast<size_t>(ancho) < i_MAX_ANCHO ? static_cast<size_t>(ancho) : i_MAX_ANCHO;
        }
        else
            espec.ancho = i_lee_numero(p);

        if (*p == static_cast<C>('.'))
        {
            p++;
            // A point with no digits after it counts as a precision of zero.
            espec.hay_precision = true;
            if (*p == static_cast<C>('*'))
            {
                p++;
                int precision = va_arg(args.lista, int);
                // A negative precision from an argument acts as if none had been given.
                if (precision < 0)
                    espec.hay_precision = false;
                else
                    espec.precision = static_cast<size_t>(precision) < i_MAX_ANCHO ? static_cast<size_t>(precision) : i_MAX_ANCHO;
            }
            else
                espec.precision = i_lee_numero(p);
        }

        switch (static_cast<char32_t>(*p))
        {
        case 'h':
            p++;
            espec.longitud = i_LON_H;
            // The second letter is examined only after the first was consumed, which separates h
            // from hh; l and ll work alike.
            if (*p == static_cast<C>('h')) { p++; espec.longitud = i_LON_HH; }
            break;
        case 'l':
            p++;
            espec.longitud = i_LON_L;
            if (*p == static_cast<C>('l')) { p++; espec.longitud = i_LON_LL; }
            break;
        case 'z': p++; espec.longitud = i_LON_Z; break;
        case 'j': p++; espec.longitud = i_LON_J; break;
        case 't': p++; espec.longitud = i_LON_T; break;
        case 'L': p++; espec.longitud = i_LON_LD; break;
        default: break;
        }

        char32_t conversion = static_cast<char32_t>(*p);
        std::string numero;
        size_t cuerpo_desde = 0;

        switch (conversion)
        {
        case '%':
            salida.push_back(static_cast<C>('%'));
            p++;
            break;

        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X':
        {
            bool negativo;
            uint64_t magnitud;
            char c = static_cast<char>(conversion);
            i_lee_entero(args, espec, c == 'd' || c == 'i', negativo, magnitud);
            i_formatea_entero(numero, cuerpo_desde, espec, c, negativo, magnitud);
            // An explicit precision switches zero padding off: %08.3d of 5 gives five spaces and
            // 005.
            i_anade_numero(salida, espec, numero, cuerpo_desde, !espec.hay_precision);
            p++;
            break;
        }

        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        {
            // A long double has to be taken from the list at its own size. It is then formatted
            // with the precision of a double.
            double valor = espec.longitud == i_LON_LD
                ? static_cast<double>(va_arg(args.lista, long double))
                : va_arg(args.lista, double);
            bool finito;
            i_formatea_real(numero, cuerpo_desde, finito, espec, static_cast<char>(conversion), valor);
            // Infinities and NaN are padded with spaces even with the 0 flag.
            i_anade_numero(salida, espec, numero, cuerpo_desde, finito);
            p++;
            break;
        }

        case 'c':
        {
            // Without a modifier the argument has the width of the format: char in narrow formats,
            // wchar_t in wide ones. An l asks for wide in a narrow format and an h for narrow in a
            // wide one.
            bool estrecho = es_estrecho ? espec.longitud != i_LON_L : espec.longitud == i_LON_H;
            i_formatea_caracter(salida, espec, estrecho, args);
            p++;
            break;
        }

        case 's':
        {
            // The same choice as for %c, so a plain %s takes a const char pointer in
            // nousar_formatea and a const wchar_t pointer in copiaforu_nousar_formatea.
            bool estrecha = es_estrecho ? espec.longitud != i_LON_L : espec.longitud == i_LON_H;
            i_formatea_cadena(salida, espec, estrecha, args);
            p++;
            break;
        }

        case 'p':
        {
            uintptr_t valor = reinterpret_cast<uintptr_t>(va_arg(args.lista, void *));
            i_Espec_t hex = espec;
            // The prefix is added by hand below, because the # form leaves it out for zero and a
            // null pointer should still print 0x0.
            hex.alternativa = false;
            hex.hay_precision = false;
            i_formatea_entero(numero, cuerpo_desde, hex, 'x', false, valor);
            numero.insert(0, "0x");
            // The 2 is the length of the prefix, so padding zeros go between 0x and the digits.
            i_anade_numero(salida, espec, numero, 2, true);
            p++;
            break;
        }

        default:
            // Not a conversion of this formatter (%n among them): written as
            // it stands, reading no argument.
            if (*p == 0)
                salida.append(inicio, p);
            else
            {
                // Includes the unknown letter itself, so %5k comes out as %5k. In the branch above
                // p stays on the terminator, which ends the outer loop.
                salida.append(inicio, p + 1);
                p++;
            }
            break;
        }
    }
    return salida;
}

// ---- Exported: wide texts ----

wchar_t *widestr_nousar_copia(const wchar_t *texto, const char *fichero, int linea)
{
    (void)fichero;
    (void)linea;
    // The two position arguments do not affect the copy; null gives null.
    if (texto == nullptr)
        return nullptr;
    return i_nuevo_texto(texto, i_longitud(texto));
}

wchar_t *widestr_nousar_reemplaza_texto(const wchar_t *texto, const wchar_t *buscado, const wchar_t *reemplazo)
{
    if (texto == nullptr)
        return nullptr;
    std::wstring entrada(texto, i_longitud(texto));
    // An empty search text would match at the same place forever, so the input is copied
    // unchanged.
    if (buscado == nullptr || *buscado == L'\0')
        return i_nuevo_texto(entrada.c_str(), entrada.size());
    std::wstring b(buscado, i_longitud(buscado));
    // A null replacement acts as an empty one, which deletes the matches.
    std::wstring r = reemplazo != nullptr ? std::wstring(reemplazo, i_longitud(reemplazo)) : std::wstring();
    std::wstring salida;
    size_t desde = 0;
    // The search resumes after the matched text in the input, so replacements are not searched
    // again and matches do not overlap: aaa with aa replaced by b gives ba.
    for (size_t pos = entrada.find(b); pos != std::wstring::npos; pos = entrada.find(b, desde)) {
        salida.append(entrada, desde, pos - desde);
        salida += r;
        desde = pos + b.size();
    }
    // Adds what follows the last match, or the whole text when there was none.
    salida.append(entrada, desde, std::wstring::npos);
    return i_nuevo_texto(salida.c_str(), salida.size());
}

void widestr_nousar_destruye(wchar_t **texto, const char *fichero, int linea)
{
    (void)fichero;
    (void)linea;
    ubcomp_assert_texto(texto != nullptr, "texto != NULL");
    // spy_free accepts null and the pointer is cleared afterwards, so calling this twice on the
    // same variable releases once.
    spy_free(*texto);
    *texto = nullptr;
}

size_t widestr_longitud(const wchar_t *texto)
{
    ubcomp_assert_texto(texto != nullptr, "texto != NULL");
    return i_longitud(texto);
}

UBBOOL widestr_iguales(const wchar_t *texto1, const wchar_t *texto2)
{
    // Null equals only null; it differs from an empty text.
    if (texto1 == nullptr || texto2 == nullptr)
        return texto1 == texto2 ? CIERTO : FALSO;
    size_t i = 0;
    // Testing one text for its end is enough: if the other ends first, the units differ and the
    // loop stops.
    while (texto1[i] != 0 && texto1[i] == texto2[i])
        i++;
    return texto1[i] == texto2[i] ? CIERTO : FALSO;
}

// ---- Exported: 8-bit texts ----

char *cad_copia_cadena(const char *texto)
{
    if (texto == nullptr)
        return nullptr;
    return i_nuevo_texto(texto, std::strlen(texto));
}

// Releases a text made by this companion and clears the caller's pointer, so that it cannot be
// used by mistake afterwards.
void ubixstr_destruye(char **texto)
{
    ubcomp_assert_texto(texto != nullptr, "texto != NULL");
    spy_free(*texto);
    *texto = nullptr;
}

UBBOOL cad_cadenas_iguales(const char *texto1, const char *texto2)
{
    // As for wide texts, two nulls are equal and null differs from an empty text.
    if (texto1 == nullptr || texto2 == nullptr)
        return texto1 == texto2 ? CIERTO : FALSO;
    return std::strcmp(texto1, texto2) == 0 ? CIERTO : FALSO;
}

int cad_cadenas_compara(const char *texto1, const char *texto2)
{
    ubcomp_assert_texto(texto1 != nullptr, "texto1 != NULL");
    ubcomp_assert_texto(texto2 != nullptr, "texto2 != NULL");
    // strcmp compares as unsigned char, whatever the signedness of char.
    int r = std::strcmp(texto1, texto2);
    // strcmp promises only the sign of its result, so it is reduced to -1, 0 or 1.
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

UBBOOL cad_empieza_por(const char *texto, const char *prefijo)
{
    ubcomp_assert_texto(texto != nullptr, "texto != NULL");
    ubcomp_assert_texto(prefijo != nullptr, "prefijo != NULL");
    // An empty prefix matches any text, and a text shorter than the prefix differs at its
    // terminator.
    return std::strncmp(texto, prefijo, std::strlen(prefijo)) == 0 ? CIERTO : FALSO;
}

// Splits at line feeds and drops a carriage return just before one. The text a, CR LF, LF, b gives
// the lines a, an empty one, and b.
ArrCadenaU *cad_obten_lista_lineas_u(const wchar_t *texto)
{
    ubcomp_assert_texto(texto != nullptr, "texto != NULL");

    ArrCadenaU *lineas = arr_CreaCadenaU(0);
    const wchar_t *inicio = texto;
    for (const wchar_t *p = texto;; p++)
    {
        if (*p == L'\n' || *p == 0)
        {
            // Nothing after the last line feed means no further line, so a final line feed adds no
            // empty entry and an empty text gives an empty list.
            if (*p == 0 && p == inicio)
                break;
            const wchar_t *fin = p;
            // The test on inicio keeps the look back within the current line; at the start of the
            // text it would otherwise read before it.
            if (*p == L'\n' && fin > inicio && fin[-1] == L'\r')
                fin--;
            std::wstring linea(inicio, fin);
            arr_AppendCadenaU(lineas, linea.c_str());
            if (*p == 0)
                break;
            inicio = p + 1;
        }
    }
    return lineas;
}

// Changes the text in place without using the locale. Capitals in ASCII and from U+00C0 to U+00DE
// lie 0x20 below their small letters, so U+00C9 becomes U+00E9. U+00D7 is skipped because it is
// the multiplication sign, and letters beyond that range stay as they are.
void cad_minusculas_u(wchar_t *texto)
{
    ubcomp_assert_texto(texto != nullptr, "texto != NULL");
    for (wchar_t *p = texto; *p != 0; p++)
    {
        if ((*p >= L'A' && *p <= L'Z') || (*p >= 0xC0 && *p <= 0xDE && *p != 0xD7))
            *p = static_cast<wchar_t>(*p + 0x20);
    }
}

// ---- Exported: formatting ----

char *nousar_formatea(const char *formato, ...)
{
    ubcomp_assert_texto(formato != nullptr, "formato != NULL");
    i_Argumentos_t args;
    va_start(args.lista, formato);
    std::string texto = i_formatea(formato, args);
    // The list is closed before the result block is allocated.
    va_end(args.lista);
    return i_nuevo_texto(texto);
}

wchar_t *copiaforu_nousar_formatea(const wchar_t *formato, ...)
{
    ubcomp_assert_texto(formato != nullptr, "formato != NULL");
    i_Argumentos_t args;
    va_start(args.lista, formato);
    // The wide format selects the wchar_t version of the formatter, where plain %s and %c expect
    // wide arguments.
    std::wstring texto = i_formatea(formato, args);
    va_end(args.lista);
    return i_nuevo_texto(texto);
}

// ---- Exported: conversions ----

wchar_t *unicode_convierte_ANSI_a_UNICODE(const char *texto)
{
    // Null passes through, so callers can convert optional texts without a test of their own.
    if (texto == nullptr)
        return nullptr;
    return i_nuevo_texto(i_narrow_a_wide(texto, std::strlen(texto)));
}

// Another name for the same conversion, with the same rules on null and ownership.
wchar_t *utunicode_ANSI_a_UNICODE(const char *texto)
{
    return unicode_convierte_ANSI_a_UNICODE(texto);
}

char *unicode_UNICODE_a_ANSI(const wchar_t *texto)
{
    if (texto == nullptr)
        return nullptr;
    // Can lose characters that the narrow encoding lacks; unicode_cabe_en_ANSI tells beforehand.
    return i_nuevo_texto(i_wide_a_narrow(texto, i_longitud(texto)));
}

// Tells whether a text survives the narrow encoding unchanged. Null and empty texts do.
UBBOOL unicode_cabe_en_ANSI(const wchar_t *texto)
{
    if (texto == nullptr)
        return CIERTO;
    size_t n = i_longitud(texto);
    if (n == 0)
        return CIERTO;
#ifdef _WIN32
    // With UTF-8 as the code page, the system call does not accept the pointer that reports
    // substitutions, so that case uses the round trip below.
    if (GetACP() != CP_UTF8) {
        int origen = n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(n);
        BOOL sustituido = FALSE;
        // Only measures, with no output buffer, while still reporting whether the default
        // character was needed.
        int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, texto, origen, nullptr, 0, nullptr, &sustituido);
        return bytes > 0 && sustituido == FALSE ? CIERTO : FALSO;
    }
#endif
    // UTF-8 can hold every valid character, so the round trip differs only where the text has
    // broken units, such as a lone surrogate that comes back as U+FFFD.
    std::string utf8 = i_wide_a_utf8(texto, n);
    return i_utf8_a_wide(utf8.data(), utf8.size()) == std::wstring(texto, n) ? CIERTO : FALSO;
}

// Converts a single byte with no neighbours to look at. ASCII is the same in both forms; higher
// bytes depend on the platform.
wchar_t unicode_caracter_ANSI_a_UNICODE(char caracter)
{
    unsigned char b = static_cast<unsigned char>(caracter);
    if (b < 0x80)
        return static_cast<wchar_t>(b);
#ifdef _WIN32
    wchar_t w;
    // The strict flag makes a byte that is no full character fail, as with the first half of a
    // double-byte one, and U+FFFD is returned instead.
    if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, &caracter, 1, &w, 1) == 1)
        return w;
    return static_cast<wchar_t>(i_REEMPLAZO);
#else
    // No byte above 0x7F is a UTF-8 character on its own: it is Windows text.
    return static_cast<wchar_t>(i_cp1252_a_punto(b));
#endif
}

char *utunicode_UNICODE_a_UTF8(const wchar_t *texto)
{
    if (texto == nullptr)
        return nullptr;
    // Lone surrogates and other invalid units come out as U+FFFD in UTF-8, so the result is
    // well-formed.
    return i_nuevo_texto(i_wide_a_utf8(texto, i_longitud(texto)));
}

wchar_t *utunicode_UTF8_a_UNICODE(const char *texto)
{
    if (texto == nullptr)
        return nullptr;
    // Broken input does not fail; it shows up as U+FFFD in the result.
    return i_nuevo_texto(i_utf8_a_wide(texto, std::strlen(texto)));
}

wchar_t *utunicode_UTF8_a_UNICODE_n(const char *texto, size_t num_bytes)
{
    if (texto == nullptr)
        return nullptr;
    size_t n = 0;
    // num_bytes is an upper limit and a NUL ends the text earlier, so the input needs no
    // terminator. A sequence cut by the limit gives one U+FFFD.
    while (n < num_bytes && texto[n] != 0)
        n++;
    return i_nuevo_texto(i_utf8_a_wide(texto, n));
}

// Goes through code points even when wide text is already UTF-16, so that lone surrogates are
// replaced there too.
static std::u16string i_wide_a_utf16(const wchar_t *texto)
{
    std::u16string unidades;
    for (char32_t c : i_wide_a_puntos(texto, i_longitud(texto)))
        i_anade_utf16(unidades, c);
    return unidades;
}

// Returns a terminated block. The optional count leaves the terminator out and is set to zero for
// a null text.
unsigned short *utunicode_UNICODE_a_UTF16(const wchar_t *texto, size_t *num_unidades)
{
    if (texto == nullptr)
    {
        if (num_unidades != nullptr)
            *num_unidades = 0;
        return nullptr;
    }
    std::u16string unidades = i_wide_a_utf16(texto);
    unsigned short *bloque = static_cast<unsigned short *>(
            ubixspy_nousar_malloc((unidades.size() + 1) * sizeof(unsigned short)));
    // Copied unit by unit, because char16_t and unsigned short are distinct types.
    for (size_t i = 0; i < unidades.size(); i++)
        bloque[i] = static_cast<unsigned short>(unidades[i]);
    bloque[unidades.size()] = 0;
    if (num_unidades != nullptr)
        *num_unidades = unidades.size();
    return bloque;
}

wchar_t *utunicode_UTF16_a_UNICODE(const unsigned short *unidades, size_t num_unidades)
{
    if (unidades == nullptr)
        return nullptr;
    size_t n = 0;
    // Stops at the limit or at a zero unit, whichever comes first, so a counted buffer without a
    // terminator is accepted.
    while (n < num_unidades && unidades[n] != 0)
        n++;
    return i_nuevo_texto(i_puntos_a_wide(i_utf16_a_puntos(unidades, n)));
}

size_t utunicode_num_unidades_UTF16(const wchar_t *texto)
{
    if (texto == nullptr)
        return 0;
    // Does the full conversion to count, so the result equals the count from
    // utunicode_UNICODE_a_UTF16: U+1F600 adds two, and the terminator is left out.
    return i_wide_a_utf16(texto).size();
}
