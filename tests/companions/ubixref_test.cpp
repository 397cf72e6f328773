// References of the references companion: successor and case-blind equality.
#include "base/vst_test_base.h"

#include <companions/ubixref.h>
#include <companions/ubixstr.h>

#include <string>

namespace {

// Runs two functions over tables of wide texts: one makes the reference that follows a given one,
// the other compares two texts regardless of letter case. The first test also feeds each successor
// to the comparison, so a successor has to differ from its source by more than case.
class UbixrefTest : public VstTestBase {};

TEST_F(UbixrefTest, TheSuccessorIncreasesTheTrailingNumberKeepingItsWidth)
{
    // Only digits at the very end count. A09 becomes A10 in the same width, A99 outgrows its two
    // digits and becomes A100, and B2c, which ends in a letter, gets a 1 appended.
    const struct {
        const wchar_t *referencia, *siguiente;
    } casos[] = {
        {L"A1", L"A2"},   {L"A09", L"A10"}, {L"A99", L"A100"}, {L"P-009", L"P-010"}, {L"7", L"8"},
        {L"9", L"10"},    {L"000", L"001"}, {L"Muro", L"Muro1"}, {L"", L"1"},        {L"B2c", L"B2c1"},
        {L"Z 19", L"Z 20"},
    };
    for (const auto &caso : casos) {
        wchar_t *siguiente = ubixref_nueva_referencia_u(caso.referencia);
        EXPECT_EQ(std::wstring(siguiente), caso.siguiente) << "after " << testing::PrintToString(caso.referencia);
        EXPECT_EQ(ubixref_iguales_may_o_min_u(siguiente, caso.referencia), FALSO);
        widestr_destruye(&siguiente);
    }
}

TEST_F(UbixrefTest, EqualityIgnoresLetterCaseOnly)
{
    // U+00D7 and U+00F7 lie 0x20 apart, like the Latin-1 letter pairs, but are signs and not
    // letters, so folding case by a plain offset would fail here.
    const struct {
        const wchar_t *a, *b;
        UBBOOL iguales;
    } casos[] = {
        {L"abc", L"ABC", CIERTO},          {L"Muro1", L"mURO1", CIERTO}, {L"\u00c1rbol", L"\u00e1RBOL", CIERTO},
        {L"abc", L"abcd", FALSO},          {L"abcd", L"abc", FALSO},     {L"a1", L"a2", FALSO},
        {L"", L"", CIERTO},                {L"\u00d7", L"\u00f7", FALSO}, {L"a b", L"A B", CIERTO},
        /* Beyond Latin-1: Greek, Cyrillic and a letter outside the basic plane. */
        {L"\u0394\u03a9", L"\u03b4\u03c9", CIERTO}, {L"\u0416", L"\u0436", CIERTO},
        {L"\U00010400", L"\U00010428", CIERTO},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(ubixref_iguales_may_o_min_u(caso.a, caso.b), caso.iguales)
            << testing::PrintToString(caso.a) << " / " << testing::PrintToString(caso.b);
}

TEST_F(UbixrefTest, MissingTextsAreInternalErrors)
{
    EXPECT_ERROR_INTERNO(ubixref_nueva_referencia_u(nullptr), "referencia != NULL");
    EXPECT_ERROR_INTERNO(ubixref_iguales_may_o_min_u(nullptr, L""), "texto1 != NULL");
}

} // namespace
