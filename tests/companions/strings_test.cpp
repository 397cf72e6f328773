// Strings: copies and comparisons, the companion's own formatter, line
// splitting and conversions between the narrow encoding, wide text, UTF-8 and
// UTF-16.
#include "base/vst_test_base.h"

#include <companions/arr.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Takes over a text made by the companion.
std::string i_toma(char *texto)
{
    // The check does not stop the test, so the next line still has to cope with null: building a
    // std::string from a null pointer would be undefined. A null result is reported here and goes
    // on as an empty text.
    EXPECT_NE(texto, nullptr);
    std::string s = texto != nullptr ? texto : "";
    // The text is released through the address of the pointer, which must come back as null. The
    // copy in s is made first because the characters are gone afterwards.
    ubixstr_destruye(&texto);
    EXPECT_EQ(texto, nullptr);
    return s;
}

// Wide counterpart, chosen by the pointer type, so the tests can wrap a result of either width in
// the same call. It releases with the wide destroy function, since each width has its own.
std::wstring i_toma(wchar_t *texto)
{
    EXPECT_NE(texto, nullptr);
    std::wstring s = texto != nullptr ? texto : L"";
    widestr_destruye(&texto);
    EXPECT_EQ(texto, nullptr);
    return s;
}

// Wide text as UTF-16 code units, readable in failure messages.
std::vector<unsigned> i_unidades(const std::wstring &s)
{
    // wchar_t has 16 bits on Windows and 32 on Linux, so the same text can differ in length there.
    // Turning both sides of a comparison into UTF-16 units gives one form for every target, and
    // numbers stay legible where a console could not show the characters.
    std::vector<unsigned> v;
    size_t n = 0;
    unsigned short *u = utunicode_UNICODE_a_UTF16(s.c_str(), &n);
    for (size_t i = 0; i < n; i++)
        v.push_back(u[i]);
    // The UTF-16 buffer is a plain block owned by the caller and goes back through spy_free, not
    // through the text destroy functions.
    spy_free(u);
    return v;
}

// Bytes as numbers from 0 to 255. Without the cast through unsigned char, 0xC3 would be negative
// where char is signed and would turn into a huge unsigned value.
std::vector<unsigned> i_bytes(const std::string &s)
{
    std::vector<unsigned> v;
    for (char c : s)
        v.push_back(static_cast<unsigned char>(c));
    return v;
}

using FormateaTest = VstTestBase;

// One row of the narrow table. The arguments of a variadic call differ in number and type from row
// to row, so a row keeps the whole call instead of its arguments.
struct CasoFormato
{
    const char *esperado;
    // A lambda without captures converts to this plain function pointer. The formatter runs when
    // the test calls it, not when the table is built, and the caller owns the text returned.
    char *(*formatea)();
};

const CasoFormato s_casos_estrechos[] = {
    { "4294967295", [] { return nousar_formatea("%lu", UB_ULONG_MAX); } },
    { "-2147483648|-5", [] { return nousar_formatea("%ld|%li", (ublong)(-UB_LONG_MAX - 1), (ublong)-5); } },
    { "ffffffff 7FFFFFFF", [] { return nousar_formatea("%lx %lX", UB_ULONG_MAX, UB_LONG_MAX); } },
    { "-9223372036854775808 18446744073709551615",
      [] { return nousar_formatea("%lld %llu", (long long)INT64_MIN, (unsigned long long)UINT64_MAX); } },
    { "123456789012|-3", [] { return nousar_formatea("%zu|%d", (size_t)123456789012ull, -3); } },
    { "4464|1|-1", [] { return nousar_formatea("%hd|%hhu|%hhd", 70000, 257, 255); } },
    { "   42|42   |00042|+42| 42|-0042", [] { return nousar_formatea("%5d|%-5d|%05d|%+d|% d|%05d", 42, 42, 42, 42, 42, -42); } },
    { "007||     005|3", [] { return nousar_formatea("%.3d|%.0d|%08.3d|%.0d", 7, 0, 5, 3); } },
    { "ff FF 0xff 0XFF 0377 0 0", [] { return nousar_formatea("%x %X %#x %#X %#o %#x %o", 255, 255, 255, 255, 255, 0, 0); } },
    { "    42|7   |", [] { return nousar_formatea("%*d|%-*d|", 6, 42, -4, 7); } },
    { " 3.14|3.14159|1.500000|2|-0.000000", [] { return nousar_formatea("%5.2f|%.5f|%f|%.0f|%f", 3.14159, 3.14159, 1.5, 2.5, -0.0); } },
    { "-00003.142|+2.0|3.|1.00", [] { return nousar_formatea("%010.3f|%+.1f|%#.0f|%.*f", -3.14159, 2.0, 3.0, 2, 1.005); } },
    { "1.234568e+04|1.2E-07|1.e+00", [] { return nousar_formatea("%e|%.1E|%#.0e", 12345.678, 1.23e-7, 1.0); } },
    { "0.0001|1e-05|1.23457e+08|1E-10|100000|1e+06", [] { return nousar_formatea("%g|%g|%g|%G|%g|%g", 0.0001, 1e-5, 123456789.0, 1e-10, 1e5, 1e6); } },
    { "1.00000|0.000100|1.e+02", [] { return nousar_formatea("%#g|%#.3g|%#.1g", 1.0, 0.0001, 100.0); } },
    { "  inf|-inf|INF|nan", [] {
          // Infinity is padded with spaces even under the zero flag: %05f gives two spaces and
          // inf, not 00inf.
          double inf = std::numeric_limits<double>::infinity();
          return nousar_formatea("%05f|%f|%F|%f", inf, -inf, inf, std::numeric_limits<double>::quiet_NaN());
      } },
    { "1e+300|0.125", [] { return nousar_formatea("%g|%.3f", 1e300, 0.125); } },
    { "ab  |  ab|ab|(null)", [] { return nousar_formatea("%-4s|%4s|%.2s|%s", "ab", "ab", "abcdef", (const char *)nullptr); } },
    { "wide|narrow|wi", [] { return nousar_formatea("%ls|%hs|%.2ls", L"wide", "narrow", L"wide"); } },
    { "ok|  x|y  |A", [] { return nousar_formatea("%c%c|%3c|%-3c|%lc", 'o', 'k', 'x', 'y', (wint_t)L'A'); } },
    { "100% done %", [] { return nousar_formatea("100%% done %%"); } },
    { "0x0|0x1234abcd", [] { return nousar_formatea("%p|%p", (void *)nullptr, (void *)(uintptr_t)0x1234abcd); } },
    // Not conversions of the formatter: written as they stand, no argument read.
    { "a%nb|%y|%", [] { return nousar_formatea("a%nb|%y|%"); } },
};

TEST_F(FormateaTest, EightBitFormats)
{
    for (const CasoFormato &caso : s_casos_estrechos)
        EXPECT_EQ(i_toma(caso.formatea()), caso.esperado);
}

struct CasoFormatoU
{
    const wchar_t *esperado;
    wchar_t *(*formatea)();
};

// In a wide format a plain %s takes wide text and %hs narrow text, whereas in the narrow formatter
// %s takes narrow text and %ls wide. Passing the wrong width would read the argument as the wrong
// type.
const CasoFormatoU s_casos_anchos[] = {
    { L"wide|narrow|wide", [] { return copiaforu_nousar_formatea(L"%s|%hs|%ls", L"wide", "narrow", L"wide"); } },
    { L"ab    |  ab|a|(null)", [] { return copiaforu_nousar_formatea(L"%-6s|%4s|%.1s|%s", L"ab", L"ab", L"ab", (const wchar_t *)nullptr); } },
    { L"4294967295|-7|+0x1f", [] { return copiaforu_nousar_formatea(L"%lu|%ld|+%#lx", UB_ULONG_MAX, (ublong)-7, (ubulong)31); } },
    { L" 3.14|2.5e+00|0.5", [] { return copiaforu_nousar_formatea(L"%5.2f|%.1e|%g", 3.14159, 2.5, 0.5); } },
    { L"\u00f1|a|  z|%", [] { return copiaforu_nousar_formatea(L"%c|%hc|%3lc|%%", (wint_t)L'\u00f1', 'a', (wint_t)L'z'); } },
    // Widths and precisions count characters: a character outside the BMP is
    // one character on every target.
    { L"  \U0001F600|\U0001F600|\U0001F600x  ", [] {
          // The emoji counts as one, so %3s adds two spaces and %-4s adds two after emoji and x.
          // With %.1s the whole emoji must remain, which means keeping both surrogates where
          // wchar_t has 16 bits.
          return copiaforu_nousar_formatea(L"%3s|%.1s|%-4s", L"\U0001F600", L"\U0001F600x", L"\U0001F600x");
      } },
    { L"\u00e9t\u00e9 123", [] { return copiaforu_nousar_formatea(L"\u00e9t\u00e9 %d", 123); } },
};

TEST_F(FormateaTest, WideFormats)
{
    // Both sides are compared as UTF-16 units. The UTF-8 conversion in the message is evaluated
    // only when the comparison fails.
    for (const CasoFormatoU &caso : s_casos_anchos)
        EXPECT_EQ(i_unidades(i_toma(caso.formatea())), i_unidades(caso.esperado)) << "expected " << i_toma(utunicode_UNICODE_a_UTF8(caso.esperado));
}

TEST_F(FormateaTest, NonAsciiTextsAcrossWidths)
{
    // One non-ASCII character in the narrow encoding (U+00E9 exists in UTF-8
    // and in the usual ANSI code pages).
    std::string e = i_toma(unicode_UNICODE_a_ANSI(L"\u00e9"));
    std::wstring e_u = i_toma(unicode_convierte_ANSI_a_UNICODE(e.c_str()));
    // The paddings expected below are worked out for exactly one character, so the test stops here
    // if the round trip gives anything else.
    ASSERT_EQ(e_u.size(), 1u);

    // Two spaces are expected on either side even where the character takes two bytes in UTF-8:
    // the width counts characters, not bytes.
    EXPECT_EQ(i_toma(nousar_formatea("%-3s|%3s|", e.c_str(), e.c_str())), e + "  |  " + e + "|");
    EXPECT_EQ(i_toma(nousar_formatea("%ls", L"\u00e9")), e);
    EXPECT_EQ(i_toma(copiaforu_nousar_formatea(L"%hs|%-2hs|", e.c_str(), e.c_str())), e_u + L"|" + e_u + L" |");
#ifndef _WIN32
    EXPECT_EQ(e, "\xC3\xA9");
    EXPECT_EQ(e_u, L"\u00e9");
    // A precision of one keeps both bytes of the first character; cutting by bytes would leave a
    // broken sequence.
    EXPECT_EQ(i_toma(nousar_formatea("%.1s|%ls", "\xC3\xA9t\xC3\xA9", L"\U0001F600")), "\xC3\xA9|\xF0\x9F\x98\x80");
#endif
}

TEST_F(FormateaTest, DecimalSeparatorIgnoresTheCLocale)
{
    // Locale names differ between systems, so several spellings are tried until one is accepted.
    const char *candidatos[] = { "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "German_Germany.1252", "French_France.1252", "de-DE" };
    const char *elegido = nullptr;
    for (const char *nombre : candidatos)
    {
        // A null result means that the locale is not available. The separator is checked as well,
        // because a locale that loads without a decimal comma would prove nothing.
        if (std::setlocale(LC_NUMERIC, nombre) != nullptr && std::localeconv()->decimal_point[0] == ',')
        {
            elegido = nombre;
            break;
        }
    }
    if (elegido == nullptr)
    {
        // A candidate may have loaded without having a comma, so the locale is put back before
        // skipping as well; it is shared by the whole process.
        std::setlocale(LC_NUMERIC, "C");
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }

    // Both texts are made while the comma locale is active and compared after it has been reset.
    std::string texto = i_toma(nousar_formatea("%.2f|%g|%e", 1.5, 0.25, 2.0));
    std::wstring texto_u = i_toma(copiaforu_nousar_formatea(L"%.2f", 1.5));
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(texto, "1.50|0.25|2.000000e+00") << elegido;
    EXPECT_EQ(texto_u, L"1.50") << elegido;
}

// ---- Conversions ----

using ConversionTest = VstTestBase;

TEST_F(ConversionTest, Utf8RoundTripIncludingCharactersOutsideTheBmp)
{
    // The characters take 1, 2, 3, 4 and 1 bytes in UTF-8, so each sequence length is covered.
    const wchar_t *texto = L"a\u00e9\u20ac\U0001F600z";
    const std::string utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";

    EXPECT_EQ(i_bytes(i_toma(utunicode_UNICODE_a_UTF8(texto))), i_bytes(utf8));
    EXPECT_EQ(i_unidades(i_toma(utunicode_UTF8_a_UNICODE(utf8.c_str()))), i_unidades(texto));
    // The length counts bytes, not characters: 3 covers the a and the two bytes of the second
    // character.
    EXPECT_EQ(i_unidades(i_toma(utunicode_UTF8_a_UNICODE_n(utf8.c_str(), 3))), i_unidades(L"a\u00e9"));
    // An empty text gives an empty text that must still be released, unlike null, which gives
    // null.
    EXPECT_EQ(i_toma(utunicode_UTF8_a_UNICODE(""))  , L"");
    EXPECT_EQ(utunicode_UNICODE_a_UTF8(nullptr), nullptr);
    EXPECT_EQ(utunicode_UTF8_a_UNICODE(nullptr), nullptr);
}

TEST_F(ConversionTest, InvalidUtf8GivesReplacementCharacters)
{
    struct Caso { const char *utf8; const wchar_t *esperado; };
    // A sequence that starts well and breaks off gives one replacement for all its bytes, so E2 82
    // before z becomes a single one. Bytes that cannot begin or continue a valid sequence give one
    // each: after F4 the next byte may not exceed 8F, so F4 90 80 80 gives four.
    const Caso casos[] = {
        { "\xC3", L"\uFFFD" },                              // truncated at the end
        { "a\x80z", L"a\uFFFDz" },                          // stray continuation byte
        { "\xE2\x82z", L"\uFFFDz" },                        // truncated inside
        { "\xF0\x9F\x98", L"\uFFFD" },                      // truncated four-byte sequence
        { "\xC0\xAF", L"\uFFFD\uFFFD" },                    // overlong
        { "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD" },          // encoded surrogate
        { "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD" }, // beyond U+10FFFF
        { "\xFF\xFEx", L"\uFFFD\uFFFDx" },
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(i_unidades(i_toma(utunicode_UTF8_a_UNICODE(caso.utf8))), i_unidades(caso.esperado))
            << "bytes " << ::testing::PrintToString(i_bytes(caso.utf8));
}

TEST_F(ConversionTest, Utf16CodeUnitsWithSurrogatePairs)
{
    // Starts at a value that is not the answer, so a conversion that left the count alone would be
    // noticed.
    size_t n = 99;
    unsigned short *u = utunicode_UNICODE_a_UTF16(L"a\U0001F600\u00e9", &n);
    ASSERT_NE(u, nullptr);
    // The range takes one unit beyond n to show that the buffer ends in a zero that n does not
    // count. U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give D83D and its lower
    // ten, 0x200, give DE00.
    EXPECT_EQ(std::vector<unsigned short>(u, u + n + 1), (std::vector<unsigned short>{ 0x61, 0xD83D, 0xDE00, 0xE9, 0 }));
    EXPECT_EQ(utunicode_num_unidades_UTF16(L"a\U0001F600\u00e9"), 4u);
    EXPECT_EQ(i_unidades(i_toma(utunicode_UTF16_a_UNICODE(u, n))), (std::vector<unsigned>{ 0x61, 0xD83D, 0xDE00, 0xE9 }));
    spy_free(u);

    struct Caso { std::vector<unsigned short> unidades; const wchar_t *esperado; };
    // The length is passed explicitly, but it is only an upper limit, as the last case shows.
    const Caso casos[] = {
        { { 0xD800, 0x41 }, L"\uFFFDA" },           // high surrogate without its pair
        { { 0x41, 0xDC00 }, L"A\uFFFD" },           // low surrogate alone
        { { 0xD83D }, L"\uFFFD" },                  // pair cut by the end
        { { 0xDE00, 0xD83D }, L"\uFFFD\uFFFD" },    // pair in the wrong order
        { { 0x41, 0, 0x42 }, L"A" },                // a zero unit ends the text
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(i_unidades(i_toma(utunicode_UTF16_a_UNICODE(caso.unidades.data(), caso.unidades.size()))), i_unidades(caso.esperado));

    EXPECT_EQ(utunicode_UTF16_a_UNICODE(nullptr, 0), nullptr);
    EXPECT_EQ(utunicode_UNICODE_a_UTF16(nullptr, &n), nullptr);
    // The count still held 4 from the first conversion, so null input must set it to zero as well
    // as return null.
    EXPECT_EQ(n, 0u);
}

TEST_F(ConversionTest, InvalidWideTextGivesReplacementCharacters)
{
    // A lone surrogate is invalid in UTF-16 and in UTF-32 wide text alike.
    const wchar_t roto[] = { static_cast<wchar_t>(0xD800), L'x', 0 };
    // EF BF BD is U+FFFD in UTF-8. The x after it shows that conversion goes on past the invalid
    // unit.
    EXPECT_EQ(i_bytes(i_toma(utunicode_UNICODE_a_UTF8(roto))), i_bytes("\xEF\xBF\xBDx"));
    size_t n = 0;
    unsigned short *u = utunicode_UNICODE_a_UTF16(roto, &n);
    EXPECT_EQ(std::vector<unsigned short>(u, u + n), (std::vector<unsigned short>{ 0xFFFD, 0x78 }));
    spy_free(u);
}

TEST_F(ConversionTest, NarrowEncoding)
{
    EXPECT_EQ(unicode_convierte_ANSI_a_UNICODE(nullptr), nullptr);
    EXPECT_EQ(unicode_UNICODE_a_ANSI(nullptr), nullptr);
    EXPECT_EQ(unicode_caracter_ANSI_a_UNICODE('A'), L'A');

    // Printable ASCII, 0x20 to 0x7E, must survive both directions unchanged whatever the narrow
    // encoding is.
    std::string ascii;
    for (char c = 0x20; c < 0x7F; c++)
        ascii.push_back(c);
    std::wstring ascii_u = i_toma(unicode_convierte_ANSI_a_UNICODE(ascii.c_str()));
    EXPECT_EQ(ascii_u, std::wstring(ascii.begin(), ascii.end()));
    EXPECT_EQ(i_toma(unicode_UNICODE_a_ANSI(ascii_u.c_str())), ascii);

#ifdef _WIN32
    // These bytes stand for these characters in code page 1252; under another one the expectations
    // would not hold, so they are left out.
    if (GetACP() == 1252)
    {
        EXPECT_EQ(i_toma(unicode_convierte_ANSI_a_UNICODE("\xE9\x80")), L"\u00e9\u20ac");
        EXPECT_EQ(i_toma(unicode_UNICODE_a_ANSI(L"\u00e9\u20ac")), "\xE9\x80");
        EXPECT_EQ(unicode_caracter_ANSI_a_UNICODE('\xE9'), L'\u00e9');
    }
    // No look-alike for a character the code page lacks.
    std::string sin_equivalente = i_toma(unicode_UNICODE_a_ANSI(L"\uFF0Fx"));
    // U+FF0F is the fullwidth slash. A best-fit conversion could turn it into a real slash,
    // changing the meaning of a path, for instance. What replaces it is left open.
    EXPECT_EQ(sin_equivalente.find('/'), std::string::npos) << sin_equivalente;
    EXPECT_EQ(sin_equivalente.back(), 'x');
#else
    EXPECT_EQ(i_bytes(i_toma(unicode_UNICODE_a_ANSI(L"\u00e9\U0001F600"))), i_bytes("\xC3\xA9\xF0\x9F\x98\x80"));
    EXPECT_EQ(i_toma(unicode_convierte_ANSI_a_UNICODE("\xC3\xA9\xF0\x9F\x98\x80")), L"\u00e9\U0001F600");
    // A sequence cut by the end of the text gives a replacement character here too.
    EXPECT_EQ(i_toma(unicode_convierte_ANSI_a_UNICODE("a\xC3")), L"a\uFFFD");
    // A byte alone is never UTF-8: it is Windows text (code page 1252).
    EXPECT_EQ(unicode_caracter_ANSI_a_UNICODE('\xC3'), L'\u00C3');
    EXPECT_EQ(unicode_caracter_ANSI_a_UNICODE('\xA0'), L'\u00A0');
    // From 0x80 to 0x9F code page 1252 differs from Latin-1, so 0x80 becomes the euro sign and not
    // U+0080. 0x81 has no character assigned there and keeps its own value.
    EXPECT_EQ(unicode_caracter_ANSI_a_UNICODE('\x80'), L'\u20AC');
    EXPECT_EQ(unicode_caracter_ANSI_a_UNICODE('\x92'), L'\u2019');
    EXPECT_EQ(unicode_caracter_ANSI_a_UNICODE('\x81'), L'\u0081');
#endif
}

// Which texts the narrow encoding holds whole: ASCII always; an emoji only
// where it is UTF-8 (Linux); never a lone surrogate.
TEST_F(ConversionTest, TextsTheNarrowEncodingHolds)
{
    struct Caso {
        const wchar_t *texto;
        UBBOOL cabe;
    };
    const wchar_t sustituto_suelto[] = {L'a', static_cast<wchar_t>(0xD800), L'b', 0};
    // Null and the empty text count as held, since there is nothing in them to lose.
    const Caso casos[] = {
        {nullptr, CIERTO},
        {L"", CIERTO},
        {L"plain text 0123", CIERTO},
#ifdef _WIN32
        {L"a\U0001F600b", FALSO},
#else
        {L"a\U0001F600b", CIERTO},
#endif
        {sustituto_suelto, FALSO},
    };
    // The loop variable must stay a reference: the case number comes from its address within the
    // array, and a copy would make that subtraction meaningless.
    for (const Caso &c : casos)
        EXPECT_EQ(unicode_cabe_en_ANSI(c.texto), c.cabe) << "case " << (&c - casos);
}

TEST_F(ConversionTest, ReplacingTexts)
{
    struct Caso {
        const wchar_t *texto, *buscado, *reemplazo, *esperado;
    };
    const Caso casos[] = {
        {L"&Abrir", L"&", L"", L"Abrir"},
        {L"a&&b&", L"&", L"", L"ab"},
        {L"aaa", L"aa", L"b", L"ba"}, // no overlaps, left to right
        {L"uno dos", L" ", L" y ", L"uno y dos"},
        {L"sin cambio", L"x", L"y", L"sin cambio"},
        {L"nada", L"", L"x", L"nada"}, // an empty pattern replaces nothing
        {L"", L"a", L"b", L""},
    };
    for (const Caso &c : casos) {
        // The result belongs to the caller even when nothing was replaced, so each pass destroys
        // it.
        wchar_t *r = widestr_nousar_reemplaza_texto(c.texto, c.buscado, c.reemplazo);
        EXPECT_EQ(std::wstring(r), std::wstring(c.esperado)) << "case " << (&c - casos);
        widestr_destruye(&r);
    }
    EXPECT_EQ(widestr_nousar_reemplaza_texto(nullptr, L"a", L"b"), nullptr);
}

// ---- Copies, comparisons, lines, case ----

using CadenasTest = VstTestBase;

TEST_F(CadenasTest, CopiesAreIndependentAndDestroyClearsThePointer)
{
    wchar_t origen[] = L"texto";
    wchar_t *copia = widestr_copia(origen);
    // Changing the original after copying shows that the copy has its own characters.
    origen[0] = L'T';
    EXPECT_STREQ(copia, L"texto");
    EXPECT_EQ(widestr_longitud(copia), 5u);
    widestr_destruye(&copia);
    EXPECT_EQ(copia, nullptr);
    // Destroying again through a pointer that is already null must do nothing.
    widestr_destruye(&copia);
    EXPECT_EQ(widestr_copia(nullptr), nullptr);

    char origen8[] = "texto";
    char *copia8 = cad_copia_cadena(origen8);
    origen8[0] = 'T';
    EXPECT_STREQ(copia8, "texto");
    ubixstr_destruye(&copia8);
    EXPECT_EQ(copia8, nullptr);
    EXPECT_EQ(cad_copia_cadena(nullptr), nullptr);

    // Null is a broken precondition for these two, while the copy functions simply pass it on. The
    // second argument is the text of the condition that must fail.
    EXPECT_ERROR_INTERNO(widestr_longitud(nullptr), "texto != NULL");
    EXPECT_ERROR_INTERNO(nousar_formatea(nullptr), "formato != NULL");
}

TEST_F(CadenasTest, Comparisons)
{
    EXPECT_TRUE(widestr_iguales(L"abc", L"abc"));
    EXPECT_FALSE(widestr_iguales(L"abc", L"abcd"));
    // Null equals only null: it differs from a text and, as checked below for the narrow version,
    // even from the empty one.
    EXPECT_FALSE(widestr_iguales(L"abc", nullptr));
    EXPECT_TRUE(widestr_iguales(nullptr, nullptr));

    EXPECT_TRUE(cad_cadenas_iguales("abc", "abc"));
    EXPECT_FALSE(cad_cadenas_iguales("abc", "ab"));
    EXPECT_FALSE(cad_cadenas_iguales(nullptr, ""));
    EXPECT_TRUE(cad_cadenas_iguales(nullptr, nullptr));

    // Byte order, bytes above 0x7F after ASCII whatever the sign of char.
    EXPECT_LT(cad_cadenas_compara("a", "b"), 0);
    EXPECT_GT(cad_cadenas_compara("ab", "a"), 0);
    EXPECT_EQ(cad_cadenas_compara("ab", "ab"), 0);
    // 0xE9 is 233 as an unsigned byte and sorts after z, which is 122. Compared as signed char it
    // would be -23 and sort first.
    EXPECT_GT(cad_cadenas_compara("\xE9", "z"), 0);
    EXPECT_LT(cad_cadenas_compara("Z", "a"), 0);

    EXPECT_TRUE(cad_empieza_por("prefijo_resto", "prefijo"));
    EXPECT_TRUE(cad_empieza_por("abc", ""));
    EXPECT_TRUE(cad_empieza_por("abc", "abc"));
    // A prefix longer than the text cannot match, and the comparison must not run past the end of
    // the shorter text.
    EXPECT_FALSE(cad_empieza_por("ab", "abc"));
    EXPECT_FALSE(cad_empieza_por("Abc", "abc"));
}

TEST_F(CadenasTest, LinesSplitAtLfDroppingCr)
{
    struct Caso { const wchar_t *texto; std::vector<std::wstring> lineas; };
    // LF ends a line instead of separating two, so a final LF adds no empty line: a, LF, LF gives
    // a and one empty line. CR is dropped only right before LF; alone or at the end of the text it
    // stays.
    const Caso casos[] = {
        { L"", {} },
        { L"una", { L"una" } },
        { L"una\n", { L"una" } },
        { L"\n", { L"" } },
        { L"\r\n", { L"" } },
        { L"a\r\nb", { L"a", L"b" } },
        { L"a\n\nb\r\n", { L"a", L"", L"b" } },
        { L"a\rb\r", { L"a\rb\r" } },
        { L"a\n\n", { L"a", L"" } },
    };
    for (const Caso &caso : casos)
    {
        // The caller owns the list. Its lines are copied into strings of the test before the list
        // is destroyed.
        ArrCadenaU *lineas = cad_obten_lista_lineas_u(caso.texto);
        std::vector<std::wstring> obtenidas;
        for (ubulong i = 0; i < arr_NumElemsCadenaU(lineas); i++)
            obtenidas.push_back(arr_GetCadenaU(lineas, i));
        EXPECT_EQ(obtenidas, caso.lineas) << "text " << i_toma(utunicode_UNICODE_a_UTF8(caso.texto));
        arr_DestruyeCadenaU(&lineas);
    }
}

TEST_F(CadenasTest, LowerCaseMapsAsciiAndLatin1Only)
{
    // Latin-1 capitals move up by 0x20, as from C0 to E0. The multiplication sign D7 lies among
    // them but is no letter, and DF is already lower case. U+0178 and the Greek capital have lower
    // case forms outside the mapped range of capitals and must stay as they are.
    wchar_t texto[] = L"ABC xyz \u00c0\u00c9\u00ce\u00d5\u00dc\u00de \u00d7\u00df\u0178\u0391";
    // The text is changed in place, so it has to be a writable array and not a literal.
    cad_minusculas_u(texto);
    EXPECT_EQ(i_unidades(texto), i_unidades(L"abc xyz \u00e0\u00e9\u00ee\u00f5\u00fc\u00fe \u00d7\u00df\u0178\u0391"));
}

} // namespace
