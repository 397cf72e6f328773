// Range-checked conversions, rounding, tolerances and resolutions.
#include "base/vst_test_base.h"

#include <companions/ubixstr.h>
#include <companions/ubnum.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

namespace {

// Runs the number helpers over tables of inputs and expected results. Many rows sit in pairs on
// the two sides of a limit, the last value accepted and the first one refused. Where a refusal is
// expected, the row says so with a flag in the conversions and with NaN as the expected value in
// the roundings, and the loop then expects an internal error instead of a result. The tests share
// no state, so they can run in any order.
class NumbersTest : public VstTestBase {};

// Wraps functions with different argument and result types in one shape, so a single loop can run
// them. The call sits in a lambda so that it happens inside the macro that expects the error, and
// long long holds each expected result without loss.
struct CasoConversion {
    const char *nombre;
    std::function<long long()> convierte;
    long long esperado; // ignored when the conversion must fail
    bool falla;
};

TEST_F(NumbersTest, ConversionsCheckTheRange)
{
    // The limits are those of 16-bit, 8-bit and 32-bit types. For example 65535 fits an unsigned
    // short and 65536 does not, while 0x80000000 is one more than a signed 32-bit value can hold.
    const CasoConversion casos[] = {
        {"ulong->ushort max", [] { return cambtipo_unsigned_long_a_unsigned_short(65535u); }, 65535, false},
        {"ulong->ushort over", [] { return cambtipo_unsigned_long_a_unsigned_short(65536u); }, 0, true},
        {"long->ushort negative", [] { return cambtipo_long_a_ushort(-1); }, 0, true},
        {"long->ushort zero", [] { return cambtipo_long_a_ushort(0); }, 0, false},
        {"int->ushort over", [] { return cambtipo_int_a_ushort(70000); }, 0, true},
        {"size_t->ushort", [] { return cambtipo_size_t_a_ushort(12); }, 12, false},
        {"ulong->uchar over", [] { return cambtipo_ulong_a_uchar(256u); }, 0, true},
        {"int->uchar max", [] { return cambtipo_int_a_uchar(255); }, 255, false},
        {"int->uchar negative", [] { return cambtipo_int_a_uchar(-3); }, 0, true},
        {"size_t->ulong max", [] { return cambtipo_size_t_a_ulong((size_t)0xFFFFFFFFu); }, 0xFFFFFFFFll, false},
        {"long->ulong negative", [] { return cambtipo_long_a_unsigned_long(-1); }, 0, true},
        {"long->ulong max", [] { return cambtipo_long_a_unsigned_long(UB_LONG_MAX); }, 0x7FFFFFFFll, false},
        {"int->ulong negative", [] { return cambtipo_int_a_unsigned_long(-7); }, 0, true},
        {"ulong->long max", [] { return cambtipo_unsigned_long_a_long(0x7FFFFFFFu); }, 0x7FFFFFFFll, false},
        {"ulong->long over", [] { return cambtipo_unsigned_long_a_long(0x80000000u); }, 0, true},
        {"ulong->long sentinel", [] { return cambtipo_unsigned_long_a_long(UB_ULONG_MAX); }, 0, true},
        {"size_t->long over", [] { return cambtipo_size_t_a_long((size_t)0x80000000u); }, 0, true},
        {"ulong->int max", [] { return cambtipo_ulong_a_int(0x7FFFFFFFu); }, 0x7FFFFFFFll, false},
        {"ulong->int over", [] { return cambtipo_ulong_a_int(0x80000000u); }, 0, true},
        {"size_t->int", [] { return cambtipo_size_t_a_int(5); }, 5, false},
    };
    for (const CasoConversion &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        if (caso.falla) {
            EXPECT_ERROR_INTERNO_CONTIENE(caso.convierte(), "valor");
        } else {
            EXPECT_EQ(caso.convierte(), caso.esperado);
        }
    }
    // With a 32-bit size_t the cast would cut 0x100000000 down to 0, a valid value, and no error
    // would come.
    if (sizeof(size_t) > 4) {
        EXPECT_ERROR_INTERNO_CONTIENE(cambtipo_size_t_a_ulong((size_t)UINT64_C(0x100000000)), "valor");
    }
}

struct CasoRedondeo {
    double valor;
    double esperado; // NaN when the rounding must be an internal error
};

TEST_F(NumbersTest, RoundingGoesHalfAwayFromZero)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 0.49999999999999994 is the largest double below 0.5. Adding 0.5 and taking the floor would
    // give 1, because the sum itself rounds up to 1.0, so this row rejects that shortcut. The
    // values near 4503599627370496 (2^52) are the largest that still have a half.
    const CasoRedondeo casos_round[] = {
        {0.5, 1}, {1.5, 2}, {2.5, 3}, {-0.5, -1}, {-2.5, -3}, {2.4999999, 2}, {0.49999999999999994, 0}, {-7.0, -7}, {1e15 + 0.5, 1e15 + 1},
        {-0.49999999999999994, 0}, {4503599627370495.5, 4503599627370496.0}, {-4503599627370495.5, -4503599627370496.0},
    };
    for (const CasoRedondeo &caso : casos_round)
        EXPECT_EQ(defmath_round(caso.valor), caso.esperado) << caso.valor;

    // 4294967295.4 rounds down to the largest 32-bit value, while 4294967295.5 would become
    // 4294967296 and is refused. -0.25 is refused too, although it would round to 0: a negative
    // input is an error whatever its rounded value.
    const CasoRedondeo casos_tul[] = {
        {0.0, 0}, {0.5, 1}, {2.5, 3}, {3.49, 3}, {4294967294.5, 4294967295.0}, {4294967295.4, 4294967295.0},
        {4294967295.5, nan}, {-0.25, nan}, {-1.0, nan}, {nan, nan},
    };
    for (const CasoRedondeo &caso : casos_tul) {
        SCOPED_TRACE(caso.valor);
        // NaN is not equal even to itself, so the mark has to be looked for with isnan.
        if (std::isnan(caso.esperado)) {
            EXPECT_ERROR_INTERNO_CONTIENE(roundtul(caso.valor), "");
        } else {
            EXPECT_EQ(roundtul(caso.valor), (ubulong)caso.esperado);
        }
    }

    // 65534.5 rounds up to 65535, which still fits; 65535.5 would give 65536.
    const CasoRedondeo casos_us[] = {{0.4, 0}, {65534.5, 65535}, {65535.5, nan}, {-3.0, nan}, {nan, nan}};
    for (const CasoRedondeo &caso : casos_us) {
        SCOPED_TRACE(caso.valor);
        if (std::isnan(caso.esperado)) {
            EXPECT_ERROR_INTERNO_CONTIENE(roundus(caso.valor), "");
        } else {
            EXPECT_EQ(roundus(caso.valor), (unsigned short)caso.esperado);
        }
    }

    // Here negative values are valid, so -0.4 gives 0. At the lower end -2147483648.4 still rounds
    // to the minimum, but -2147483648.5 moves away from zero to -2147483649 and is refused.
    const CasoRedondeo casos_tol[] = {
        {-2.5, -3}, {2.5, 3}, {-0.4, 0}, {2147483647.4, 2147483647.0}, {-2147483648.4, -2147483648.0},
        {2147483647.5, nan}, {-2147483648.5, nan}, {nan, nan},
    };
    for (const CasoRedondeo &caso : casos_tol) {
        SCOPED_TRACE(caso.valor);
        if (std::isnan(caso.esperado)) {
            EXPECT_ERROR_INTERNO_CONTIENE(roundtol(caso.valor), "");
        } else {
            EXPECT_EQ(roundtol(caso.valor), (ublong)caso.esperado);
        }
    }
}

TEST_F(NumbersTest, ComparisonsForgiveTheTolerance)
{
    struct Caso {
        double a, b;
        bool iguales, menor, mayor;
    };
    // A difference of 4e-10 lies within the tolerance of 5e-10 and one of 6e-10 beyond it. In the
    // last row 0.1 + 0.2 misses 0.3 only by the error of binary fractions.
    const Caso casos[] = {
        {1.0, 1.0, true, false, false},
        {1.0, 1.0 + 4e-10, true, false, false},
        {1.0, 1.0 + 6e-10, false, true, false},
        {1.0 + 6e-10, 1.0, false, false, true},
        {-3.0, 2.0, false, true, false},
        {0.1 + 0.2, 0.3, true, false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(SON_IGUALES_PREC(c.a, c.b), c.iguales);
        EXPECT_EQ(ES_MENOR_PREC(c.a, c.b), c.menor);
        EXPECT_EQ(ES_MAYOR_PREC(c.a, c.b), c.mayor);
        // Each "or equal" form must be the exact opposite of the strict test in the other
        // direction, so every pair is either less, equal or greater, and never two of them.
        EXPECT_EQ(ES_MENOR_O_IGUAL_PREC(c.a, c.b), !c.mayor);
        EXPECT_EQ(ES_MAYOR_O_IGUAL_PREC(c.a, c.b), !c.menor);
    }

    struct CasoCero {
        double a;
        bool cero, mayor_cero, menor_cero;
    };
    const CasoCero ceros[] = {
        {0.0, true, false, false}, {4e-10, true, false, false}, {-4e-10, true, false, false},
        {6e-10, false, true, false}, {-6e-10, false, false, true}, {1.0, false, true, false},
    };
    for (const CasoCero &c : ceros) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(ES_CERO_PREC(c.a), c.cero);
        EXPECT_EQ(ES_MAYOR_CERO_PREC(c.a), c.mayor_cero);
        EXPECT_EQ(ES_MENOR_CERO_PREC(c.a), c.menor_cero);
    }
    // The rows with 4e-10 and 6e-10 depend on this value: if the tolerance changes, they have to
    // change with it.
    EXPECT_EQ(PRECISION_UB, 5e-10);
}

TEST_F(NumbersTest, FloorAndCeilForgiveAlmostIntegers)
{
    struct Caso {
        double valor, floor_, ceil_;
    };
    // 2.9999999999 is 1e-10 away from 3, within the tolerance, so floor and ceiling both give 3.
    // 2.999 is too far away and splits into 2 and 3.
    const Caso casos[] = {
        {2.0, 2, 2}, {2.9999999999, 3, 3}, {2.999, 2, 3}, {3.0000000001, 3, 3}, {3.001, 3, 4},
        {-1.5, -2, -1}, {-2.0000000001, -2, -2}, {0.7 * 3 / 0.7, 3, 3},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(FLOOR(c.valor), c.floor_) << c.valor;
        EXPECT_EQ(CEIL(c.valor), c.ceil_) << c.valor;
    }
}

TEST_F(NumbersTest, PointsAndPixelsAtAResolution)
{
    struct Caso {
        ubulong puntos, resolucion, pixels;
    };
    // Pixels are points x resolution / 72, rounded. 10 points at 96 make 13.33, so 13; 8 make
    // 10.67, so 11; 1 point at 36 makes exactly 0.5 and goes up to 1.
    const Caso casos[] = {
        {72, 96, 96}, {9, 96, 12}, {10, 96, 13}, {8, 96, 11}, {1, 96, 1}, {3, 120, 5},
        {0, 96, 0}, {12, 72, 12}, {7, 144, 14}, {1, 36, 1},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(cnvresol_convierte_puntos_a_pixels(c.puntos, c.resolucion), c.pixels) << c.puntos << " pt at " << c.resolucion;
    }
    // At 72 the number must come back unchanged, although the product before the division does not
    // fit in 32 bits. At 96 the result itself would be 5726623060, which is too large and is an
    // error.
    EXPECT_EQ(cnvresol_convierte_puntos_a_pixels(0xFFFFFFFFu, 72), 0xFFFFFFFFu);
    EXPECT_ERROR_INTERNO_CONTIENE(cnvresol_convierte_puntos_a_pixels(0xFFFFFFFFu, 96), "pixels");

    EXPECT_DOUBLE_EQ(cnvresol_convierte_pixels_a_puntos(96, 96), 72.0);
    // The way back keeps its fraction: 13 x 72 / 96 = 9.75.
    EXPECT_DOUBLE_EQ(cnvresol_convierte_pixels_a_puntos(13, 96), 9.75);
    EXPECT_DOUBLE_EQ(cnvresol_convierte_pixels_a_puntos(0, 120), 0.0);
    EXPECT_ERROR_INTERNO(cnvresol_convierte_pixels_a_puntos(10, 0), "resolucion > 0");
}

} // namespace

TEST_F(NumbersTest, NumberTextsTakeTheirSeparatorsAndDecimals)
{
    struct Caso {
        double valor;
        char punto, separador;
        UBBOOL agrupar;
        ubulong decimales;
        const char *texto;
    };
    // The separator counts only when grouping is on, and 999 is too short to need one. The second
    // row also rounds, .891 with one decimal giving 9. A request for 40 decimals stops at 15.
    const Caso casos[] = {
        {1.5, '.', ',', FALSO, 2, "1.50"},
        {-1234567.891, ',', '.', CIERTO, 1, "-1.234.567,9"},
        {1234567.0, '.', ',', FALSO, 0, "1234567"},
        {999.0, '.', ',', CIERTO, 0, "999"},
        {0.125, '.', ',', FALSO, 40, "0.125000000000000"},
        {std::numeric_limits<double>::infinity(), '.', ',', FALSO, 2, ""},
        {std::nan(""), '.', ',', FALSO, 2, ""},
    };
    for (const Caso &c : casos) {
        char *texto = num_double_a_string(c.valor, c.punto, c.separador, c.agrupar, c.decimales);
        EXPECT_STREQ(texto, c.texto) << c.valor;
        // The returned text belongs to the caller, so each pass frees its own.
        ubixstr_destruye(&texto);
    }
}
