// Internal errors and trapped blocks.
#include "base/vst_test_base.h"

#include <companions/ubassert.h>

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>

namespace {

class AssertionsTest : public VstTestBase {};

// One way of raising an error and what the exception must carry. The function pointer accepts
// plain functions and lambdas without captures.
struct CasoError {
    const char *nombre;
    void (*lanza)();
    const char *expresion;
    const char *lugar;
    int linea;
    const char *mensaje;
};

// These helpers pass place and line as literals, so the expected values do not shift when this
// source is edited.
void i_error() { error_interno("(comp) != NULL", "comp.cpp (VESTROL.DLL)", 120, 0); }
void i_inalcanzable() { error_interno("", "lista.cpp (VESTROL.DLL)", 7, 0); }
void i_default() { error_interno_default_error("dispmgr.cpp (VESTROL.DLL)", 33); }
void i_msg() { error_interno_msg("n < 3", "Demasiados elementos", "arr.cpp (UBCOMP.DLL)", 9); }
void i_msg_u() { error_interno_msg_u("x == y", L"A\u00f1o \u20ac", "panel.cpp (VESTROL.DLL)", 44); }

TEST_F(AssertionsTest, TestHandlerThrowsWithExpressionPlaceAndLine)
{
    // The wide message is expected as UTF-8: U+00F1 becomes C3 B1 and U+20AC becomes E2 82 AC. The
    // calls that take no message must yield an empty string, not null, as EXPECT_STREQ tells the
    // two apart.
    const CasoError casos[] = {
        {"error_interno", i_error, "(comp) != NULL", "comp.cpp (VESTROL.DLL)", 120, ""},
        {"unreachable", i_inalcanzable, "", "lista.cpp (VESTROL.DLL)", 7, ""},
        {"default branch", i_default, "", "dispmgr.cpp (VESTROL.DLL)", 33, ""},
        {"with message", i_msg, "n < 3", "arr.cpp (UBCOMP.DLL)", 9, "Demasiados elementos"},
        {"with wide message", i_msg_u, "x == y", "panel.cpp (VESTROL.DLL)", 44, "A\xC3\xB1o \xE2\x82\xAC"},
    };
    for (const CasoError &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        try {
            caso.lanza();
            // Reached only if the call returned; without it a missing throw would pass unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const ubassert::ErrorInterno &e) {
            EXPECT_STREQ(e.what(), caso.expresion);
            EXPECT_STREQ(e.expresion(), caso.expresion);
            EXPECT_STREQ(e.lugar(), caso.lugar);
            EXPECT_EQ(e.linea(), caso.linea);
            EXPECT_STREQ(e.mensaje(), caso.mensaje);
            // No notice was registered beforehand, so the field must be empty.
            EXPECT_STREQ(e.aviso(), "");
        }
    }
}

TEST_F(AssertionsTest, ErrorIsCaughtAsStdException)
{
    try {
        i_error();
        ADD_FAILURE() << "no exception";
    } catch (const std::exception &e) {
        // Code that knows only std::exception still gets the failed expression through what().
        EXPECT_STREQ(e.what(), "(comp) != NULL");
    }
}

TEST_F(AssertionsTest, NoticeIsReportedByTheNextErrorOnly)
{
    // The notice raises nothing by itself. It is held until the next internal error, which carries
    // it and uses it up, so the second error below has none.
    aviso_interno_como_error("(SESIONES) Se actu\xC3\xB3 sobre un item que ya no existe");
    try {
        i_error();
        ADD_FAILURE() << "no exception";
    } catch (const ubassert::ErrorInterno &e) {
        EXPECT_STREQ(e.aviso(), "(SESIONES) Se actu\xC3\xB3 sobre un item que ya no existe");
        EXPECT_STREQ(e.expresion(), "(comp) != NULL");
    }
    try {
        i_error();
        ADD_FAILURE() << "no exception";
    } catch (const ubassert::ErrorInterno &e) {
        EXPECT_STREQ(e.aviso(), "");
    }
}

// A non-fatal report goes to stderr and lets the caller go on, even under
// the test handler that makes the fatal ones throw.
TEST_F(AssertionsTest, NonFatalErrorIsReportedCountedAndReturns)
{
    // The counter may already include reports from earlier tests, so only its increase is checked.
    unsigned long antes = ubassert_num_errores_no_fatales();
    testing::internal::CaptureStderr();
    error_interno_no_fatal("valor <= maximo", "lugar (PRUEBA)", 42);
    std::string salida = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ubassert_num_errores_no_fatales(), antes + 1);
    EXPECT_NE(salida.find("valor <= maximo"), std::string::npos) << salida;
    EXPECT_NE(salida.find("lugar (PRUEBA), linea 42"), std::string::npos) << salida;
}

TEST_F(AssertionsTest, CheckMacrosCompareTheExpression)
{
    EXPECT_ERROR_INTERNO(i_error(), "(comp) != NULL");
    EXPECT_ERROR_INTERNO_CONTIENE(i_error(), "!= NULL");
    ASSERT_ERROR_INTERNO(i_default(), "");

    // The last argument selects a substring match when true and an exact one when false. The
    // helper must answer false for another expression, for an absent fragment, when nothing is
    // thrown, and for an exception of another type, even if its text is identical.
    EXPECT_FALSE(vsttest::lanza_error_interno(i_error, "(comp) == NULL", false));
    EXPECT_FALSE(vsttest::lanza_error_interno(i_error, "== NULL", true));
    EXPECT_FALSE(vsttest::lanza_error_interno([] {}, "(comp) != NULL", false));
    EXPECT_FALSE(vsttest::lanza_error_interno([] { throw std::runtime_error("(comp) != NULL"); }, "(comp) != NULL", false));
}

TEST_F(AssertionsTest, DefaultHandlerPrintsAndAborts)
{
    // The threadsafe style re-executes the test binary for each death check. The handler is
    // restored inside that child process, so the throwing handler stays in place for the other
    // tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            ubassert_restaura_manejador();
            error_interno("(comp) != NULL", "comp.cpp (VESTROL.DLL)", 120, 0);
        },
        testing::AllOf(testing::HasSubstr("(comp) != NULL"), testing::HasSubstr("comp.cpp (VESTROL.DLL)"),
                       testing::HasSubstr("120")));
    // A pending notice must also show up in what the default handler prints, next to the
    // expression and the message.
    EXPECT_DEATH(
        {
            ubassert_restaura_manejador();
            aviso_interno_como_error("la grabacion no coincide");
            error_interno_msg("x > 0", "explicacion", "a.cpp (VESTROL.DLL)", 5);
        },
        testing::AllOf(testing::HasSubstr("x > 0"), testing::HasSubstr("explicacion"),
                       testing::HasSubstr("la grabacion no coincide")));
}

// Opens a block around cuerpo the way the library does; returns the code word
// and tells whether the fallback ran.
int i_bloque(void (*cuerpo)(), bool *fallback)
{
    // Starts at -1, which is neither outcome: a block that ends clean leaves 0 and a trapped
    // failure leaves 1.
    int codigo = -1;
    *fallback = false;
    trapable_contexto_t *ctx = trapable_nousar_try_catch_INI(CIERTO, &codigo);
    try {
        cuerpo();
    } catch (...) {
        // Decides whether the exception belongs to this block. If not, it is rethrown with its
        // type intact, and the closing call below is skipped, so the context stays open.
        if (!trapable_nousar_ChequeaExcepcion(ctx))
            throw;
        // Must run before the block is closed, since closing takes the context's address and nulls
        // it.
        trapable_nousar_try_catch_ERROR(ctx);
        *fallback = true;
    }
    trapable_nousar_try_catch_END(&ctx);
    EXPECT_EQ(ctx, nullptr);
    return codigo;
}

TEST_F(AssertionsTest, BlockTrapsFailureAndTakesFallback)
{
    bool fallback;
    // Failure and success run back to back with the same flag, so the second call also shows that
    // i_bloque resets it.
    EXPECT_EQ(i_bloque([] { trapable_nousar_lanza_fallo("fin de datos"); }, &fallback), 1);
    EXPECT_TRUE(fallback);
    EXPECT_EQ(i_bloque([] {}, &fallback), 0);
    EXPECT_FALSE(fallback);
}

TEST_F(AssertionsTest, OtherExceptionsAreNotTrapped)
{
    bool fallback = false;
    // An internal error, a standard exception and a thrown int must all leave the block unchanged,
    // without running the fallback.
    EXPECT_ERROR_INTERNO(i_bloque(i_error, &fallback), "(comp) != NULL");
    EXPECT_FALSE(fallback);
    EXPECT_THROW(i_bloque([] { throw std::runtime_error("otro"); }, &fallback), std::runtime_error);
    EXPECT_THROW(i_bloque([] { throw 42; }, &fallback), int);
    EXPECT_FALSE(fallback);

    // Blocks left by those exceptions do not disturb later ones.
    EXPECT_EQ(i_bloque([] { trapable_nousar_lanza_fallo("x"); }, &fallback), 1);
    EXPECT_TRUE(fallback);
}

TEST_F(AssertionsTest, NestedBlocksTrapTheirOwnFailures)
{
    // Static because the bodies are passed as plain function pointers, and a lambda that captured
    // locals would not convert to one.
    static bool interior_fallback;
    static int interior_codigo;
    bool fallback;
    // The inner failure is trapped inside; the outer block goes on and ends clean.
    int codigo = i_bloque(
        [] { interior_codigo = i_bloque([] { trapable_nousar_lanza_fallo("interior"); }, &interior_fallback); },
        &fallback);
    EXPECT_EQ(interior_codigo, 1);
    EXPECT_TRUE(interior_fallback);
    EXPECT_EQ(codigo, 0);
    EXPECT_FALSE(fallback);

    // A failure after the inner block closed belongs to the outer one.
    codigo = i_bloque(
        [] {
            // The inner block closes clean with 0 before the failure, so the failure must reach
            // the outer block, which returns 1.
            interior_codigo = i_bloque([] {}, &interior_fallback);
            trapable_nousar_lanza_fallo("exterior");
        },
        &fallback);
    EXPECT_EQ(interior_codigo, 0);
    EXPECT_FALSE(interior_fallback);
    EXPECT_EQ(codigo, 1);
    EXPECT_TRUE(fallback);

    // An internal error inside the inner block passes through both.
    EXPECT_ERROR_INTERNO(i_bloque([] { i_bloque(i_error, &interior_fallback); }, &fallback), "(comp) != NULL");
}

TEST_F(AssertionsTest, ErrorReportNamesTheReasonUnlessSilent)
{
    // The first argument silences the report. The loop runs both settings and passes a null code
    // word, which the calls must accept.
    for (UBBOOL silencioso : {FALSO, CIERTO}) {
        testing::internal::CaptureStderr();
        trapable_contexto_t *ctx = trapable_nousar_try_catch_INI(silencioso, nullptr);
        try {
            trapable_nousar_lanza_fallo("etiqueta incorrecta en cfgfont.bin");
        } catch (...) {
            if (!trapable_nousar_ChequeaExcepcion(ctx))
                throw;
            trapable_nousar_try_catch_ERROR(ctx);
        }
        trapable_nousar_try_catch_END(&ctx);
        std::string salida = testing::internal::GetCapturedStderr();
        // Silent means nothing at all on stderr, not merely that the reason is absent.
        if (silencioso) {
            EXPECT_EQ(salida, "");
        } else {
            EXPECT_NE(salida.find("etiqueta incorrecta en cfgfont.bin"), std::string::npos) << salida;
        }
    }
}

TEST_F(AssertionsTest, RunHelperReportsTrappedFailure)
{
    static int llamadas;
    // A static keeps its value if the test is repeated in one process, hence the explicit reset.
    llamadas = 0;
    testing::internal::CaptureStderr();
    // The second argument is handed to the callback, which counts through it. A trapped failure
    // comes back as FALSO, and stderr is captured here just to keep its report out of the test
    // output.
    EXPECT_EQ(trapable_nousar_ejecuta([](void *d) { (*static_cast<int *>(d))++; }, &llamadas), CIERTO);
    EXPECT_EQ(trapable_nousar_ejecuta([](void *) { trapable_nousar_lanza_fallo("lectura"); }, nullptr), FALSO);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(llamadas, 1);
    // Only failures raised by trapable_nousar_lanza_fallo turn into FALSO; internal errors and
    // other exceptions pass through to the caller.
    EXPECT_ERROR_INTERNO(trapable_nousar_ejecuta([](void *) { i_error(); }, nullptr), "(comp) != NULL");
    EXPECT_THROW(trapable_nousar_ejecuta([](void *) { throw std::runtime_error("x"); }, nullptr), std::runtime_error);
}

} // namespace
