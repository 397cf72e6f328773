// Dates of the date companion: made, copied, released, ordered and written.
#include "base/vst_test_base.h"

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>
#include <companions/utm.h>

#include <string>

namespace {

// Exercises the life of a date: made from calendar numbers, copied, compared, written after a
// model and released. Creation checks the range of its fields, so the tests that need odd values
// change the record afterwards. The comparison works on the calendar fields and serves to check
// copies too. Dates and formatted texts belong to the test, which releases them through the
// address of its pointer.
class UtmTest : public VstTestBase {};

TEST_F(UtmTest, DatesAreMadeWithTheirCalendarFields)
{
    struct tm *fecha = utm_crea_tm(2026, 12, 28, 23, 59, 58);
    // In struct tm the year counts from 1900 and the month from 0, so 2026 is stored as 126 and
    // December as 11.
    EXPECT_EQ(fecha->tm_year, 126);
    EXPECT_EQ(fecha->tm_mon, 11);
    EXPECT_EQ(fecha->tm_mday, 28);
    EXPECT_EQ(fecha->tm_hour, 23);
    EXPECT_EQ(fecha->tm_min, 59);
    EXPECT_EQ(fecha->tm_sec, 58);
    struct tm *copia = utm_copia_tm(fecha);
    EXPECT_NE(copia, fecha);
    EXPECT_EQ(utm_compara_fechas_mayor_menor(copia, fecha), 0);
    utm_libera_tm_arr(&fecha);
    EXPECT_EQ(fecha, nullptr);
    // Releasing sets the pointer to null, and a second release of that null pointer must do
    // nothing.
    utm_libera_tm_arr(&fecha);
    EXPECT_EQ(copia->tm_mday, 28) << "the copy outlives its source";
    utm_libera_tm_arr(&copia);
}

TEST_F(UtmTest, FieldsOutOfRangeAreInternalErrors)
{
    struct Caso {
        int anyo, mes, dia, hora, minuto, segundo;
        const char *error;
    };
    // Each row breaks a single field, so the error text, which is the condition that failed, shows
    // which check caught it.
    const Caso casos[] = {
        {0, 1, 1, 0, 0, 0, "anyo >= 1 && anyo <= 9999"},   {2026, 0, 1, 0, 0, 0, "mes >= 1 && mes <= 12"},
        {2026, 13, 1, 0, 0, 0, "mes >= 1 && mes <= 12"},    {2026, 1, 32, 0, 0, 0, "dia >= 1 && dia <= 31"},
        {2026, 1, 1, 24, 0, 0, "hora >= 0 && hora <= 23"}, {2026, 1, 1, 0, 60, 0, "minuto >= 0 && minuto <= 59"},
        {2026, 1, 1, 0, 0, -1, "segundo >= 0 && segundo <= 59"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.error);
        EXPECT_ERROR_INTERNO(utm_crea_tm(c.anyo, c.mes, c.dia, c.hora, c.minuto, c.segundo), c.error);
    }
    EXPECT_ERROR_INTERNO(utm_copia_tm(NULL), "fecha != NULL");
}

// Each calendar field decides the order when the ones before it are equal;
// the derived fields take no part.
TEST_F(UtmTest, DatesAreOrderedByTheirCalendarFields)
{
    struct Caso {
        int a[6], b[6];
        int orden;
    };
    // In most rows a later field points the other way. 1 February has a lower day than 31 January
    // but still comes after it, so comparing fields in the wrong order would fail.
    const Caso casos[] = {
        {{2026, 1, 1, 0, 0, 0}, {2026, 1, 1, 0, 0, 0}, 0},   {{2025, 12, 31, 23, 59, 59}, {2026, 1, 1, 0, 0, 0}, -1},
        {{2026, 2, 1, 0, 0, 0}, {2026, 1, 31, 0, 0, 0}, 1},  {{2026, 1, 2, 0, 0, 0}, {2026, 1, 1, 23, 0, 0}, 1},
        {{2026, 1, 1, 1, 0, 0}, {2026, 1, 1, 0, 59, 0}, 1},  {{2026, 1, 1, 0, 1, 0}, {2026, 1, 1, 0, 0, 59}, 1},
        {{2026, 1, 1, 0, 0, 1}, {2026, 1, 1, 0, 0, 2}, -1},
    };
    for (const Caso &c : casos) {
        struct tm *a = utm_crea_tm(c.a[0], c.a[1], c.a[2], c.a[3], c.a[4], c.a[5]);
        struct tm *b = utm_crea_tm(c.b[0], c.b[1], c.b[2], c.b[3], c.b[4], c.b[5]);
        // These derived fields now differ from those of a, yet the first row still expects 0, so
        // the comparison must not look at them.
        b->tm_wday = 6;
        b->tm_yday = 300;
        EXPECT_EQ(utm_compara_fechas_mayor_menor(a, b), c.orden);
        // Swapping the arguments has to flip the sign exactly; the results are -1, 0 or 1, not
        // just any negative or positive number.
        EXPECT_EQ(utm_compara_fechas_mayor_menor(b, a), -c.orden);
        utm_libera_tm_arr(&a);
        utm_libera_tm_arr(&b);
    }
}

} // namespace

namespace {

TEST_F(UtmTest, DatesAreWrittenAfterAModel)
{
    struct Caso {
        int anyo, mes, dia, hora, minuto;
        const wchar_t *modelo, *texto;
    };
    // In a model mm is the month and nn the minutes. Fields are padded with zeros to the width of
    // their letters, so year 987 gives 0987, and aa keeps the last two digits, 09 for 2009.
    const Caso casos[] = {
        {2026, 12, 28, 23, 59, L"dd/mm/aaaa", L"28/12/2026"},
        {2026, 1, 5, 7, 3, L"dd/mm/aaaa hh:nn", L"05/01/2026 07:03"},
        {987, 3, 9, 0, 0, L"aaaa-mm-dd", L"0987-03-09"},
        {2009, 3, 9, 0, 0, L"dd.mm.aa", L"09.03.09"},
        {2026, 6, 1, 0, 0, L"a d m", L"a d m"}, // single letters are plain text
        {2026, 6, 1, 0, 0, L"", L""},
    };
    for (const Caso &caso : casos) {
        struct tm *fecha = utm_crea_tm(caso.anyo, caso.mes, caso.dia, caso.hora, caso.minuto, 0);
        wchar_t *texto = utm_formatea_fecha_segun_modelo_u(fecha, caso.modelo);
        EXPECT_EQ(std::wstring(texto), caso.texto) << caso.modelo;
        widestr_destruye(&texto);
        utm_libera_tm_arr(&fecha);
    }
    // A damaged record still gives digits, never a sign or a wrong width.
    struct tm *fecha = utm_crea_tm(2026, 1, 1, 0, 0, 0);
    // The fields are set directly because utm_crea_tm refuses such values. The day -3 comes out as
    // 97, which is -3 modulo 100, and the month 40, counted from 0, as 41.
    fecha->tm_mday = -3;
    fecha->tm_mon = 40;
    wchar_t *texto = utm_formatea_fecha_segun_modelo_u(fecha, L"dd/mm");
    EXPECT_EQ(std::wstring(texto), L"97/41");
    widestr_destruye(&texto);
    utm_libera_tm_arr(&fecha);
}

} // namespace
