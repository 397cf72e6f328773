// Reading dates typed or shown as text.
#include "base/vst_test_base.h"

#include <companions/ubixstr.h>
#include <companions/utm.h>

namespace {

// Turns wide texts into dates and checks them against dates built from plain numbers, with a table
// of texts that must be read and another that must give null. The order is day, month, year, with
// an optional time after it. A last test writes a date with the formatter and reads it back, tying
// the two directions together. Each date is released through its pointer by the test that got it.
class UtmLecturaTest : public VstTestBase {};

TEST_F(UtmLecturaTest, DatesAndTimesAreRead)
{
    // Day and month may have one digit, outer spaces are ignored, and slash, hyphen or dot may
    // separate the parts. Hours, minutes or seconds left out count as 0.
    const struct {
        const wchar_t *texto;
        int anyo, mes, dia, hora, minuto, segundo;
    } casos[] = {
        {L"28/12/2026", 2026, 12, 28, 0, 0, 0},        {L"1/2/0001", 1, 2, 1, 0, 0, 0},
        {L"  05/06/2020  ", 2020, 6, 5, 0, 0, 0},      {L"29/02/2024", 2024, 2, 29, 0, 0, 0},
        {L"29/02/2000", 2000, 2, 29, 0, 0, 0},         {L"31/12/9999 23:59", 9999, 12, 31, 23, 59, 0},
        {L"01/01/2026 07:05:09", 2026, 1, 1, 7, 5, 9}, {L"3-4-2026", 2026, 4, 3, 0, 0, 0},
        {L"3.4.2026  10:00", 2026, 4, 3, 10, 0, 0},
    };
    for (const auto &caso : casos) {
        struct tm *fecha = utm_convierte_cadena_a_tm_u(caso.texto);
        ASSERT_NE(fecha, nullptr) << testing::PrintToString(caso.texto);
        struct tm *esperada = utm_crea_tm(caso.anyo, caso.mes, caso.dia, caso.hora, caso.minuto, caso.segundo);
        EXPECT_EQ(utm_compara_fechas_mayor_menor(fecha, esperada), 0) << testing::PrintToString(caso.texto);
        utm_libera_tm_arr(&fecha);
        utm_libera_tm_arr(&esperada);
    }
}

TEST_F(UtmLecturaTest, TextsThatAreNoDateGiveNone)
{
    // The year needs exactly four digits, the hour two, and both separators must be the same, so
    // 1-1/2026 fails. 1900 is divisible by 100 but not by 400, hence no 29 February, unlike 2000.
    // U+0661 is an Arabic-Indic digit one: only ASCII digits count.
    const wchar_t *textos[] = {
        L"",           L"   ",          L"28/12",            L"28/12/26",         L"28/12/20260",
        L"32/01/2026", L"00/01/2026",   L"29/02/2026",       L"29/02/1900",       L"31/04/2026",
        L"1/13/2026",  L"1/0/2026",     L"1/1/0000",         L"1-1/2026",         L"1/1/2026x",
        L"1/1/2026 24:00", L"1/1/2026 10:60", L"1/1/2026 10:00:60", L"1/1/2026 1:00", L"1/1/2026 10:",
        L"123/1/2026", L"a/b/cccc",     L"1/1/2026 10:00 x", L"\u0661/1/2026",
    };
    for (const wchar_t *texto : textos) {
        struct tm *fecha = utm_convierte_cadena_a_tm_u(texto);
        EXPECT_EQ(fecha, nullptr) << testing::PrintToString(texto);
        // The pointer is expected to be null here, so the release must accept null.
        utm_libera_tm_arr(&fecha);
    }
    EXPECT_ERROR_INTERNO(utm_convierte_cadena_a_tm_u(nullptr), "texto != NULL");
}

TEST_F(UtmLecturaTest, AShownDateReadsBackToTheSameDate)
{
    // Seconds are 0 because the model writes only hours and minutes; other seconds would be lost
    // in the text and the comparison would fail.
    struct tm *fecha = utm_crea_tm(2026, 3, 7, 14, 30, 0);
    wchar_t *texto = utm_formatea_fecha_segun_modelo_u(fecha, L"dd/mm/aaaa hh:nn");
    struct tm *leida = utm_convierte_cadena_a_tm_u(texto);
    ASSERT_NE(leida, nullptr);
    EXPECT_EQ(utm_compara_fechas_mayor_menor(leida, fecha), 0);
    utm_libera_tm_arr(&leida);
    utm_libera_tm_arr(&fecha);
    widestr_destruye(&texto);
}

} // namespace
