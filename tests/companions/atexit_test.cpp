// Registrations run at process exit, the last registered first.
#include "base/vst_test_base.h"

#include <companions/ubatexit.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Checks that functions registered with nousar_atexit_anade run newest first and only once, both
// when ubatexit_ejecuta_ahora asks for them and when the process exits. Within the process the
// handlers add letters to the shared s_diario, so its text is the order of the calls; the exit
// test has to read a child's stderr instead.
class AtexitTest : public VstTestBase {};

std::string s_diario;

void i_a() { s_diario += 'a'; }
void i_b() { s_diario += 'b'; }
void i_c() { s_diario += 'c'; }
void i_registra_c() { s_diario += 'r'; nousar_atexit_anade(i_c, __FILE__, __LINE__); }

TEST_F(AtexitTest, RunsLastRegisteredFirstAndOnlyOnce)
{
    // Uses up registrations left from before, so that none of them can write into the journal once
    // it is cleared.
    ubatexit_ejecuta_ahora();
    s_diario.clear();
    nousar_atexit_anade(i_a, __FILE__, __LINE__);
    nousar_atexit_anade(i_b, __FILE__, __LINE__);
    nousar_atexit_anade(i_a, __FILE__, __LINE__);
    ubatexit_ejecuta_ahora();
    EXPECT_EQ(s_diario, "aba");
    ubatexit_ejecuta_ahora();
    EXPECT_EQ(s_diario, "aba");
}

TEST_F(AtexitTest, RegistrationDuringTheRunIsRunToo)
{
    ubatexit_ejecuta_ahora();
    s_diario.clear();
    nousar_atexit_anade(i_a, __FILE__, __LINE__);
    nousar_atexit_anade(i_registra_c, __FILE__, __LINE__);
    // i_registra_c is the newest, so it writes r and registers i_c; that one is now newer than i_a
    // and runs before it, giving "rca".
    ubatexit_ejecuta_ahora();
    EXPECT_EQ(s_diario, "rca");
}

void i_escribe_uno() { std::fputs("<uno>", stderr); }
void i_escribe_dos() { std::fputs("<dos>", stderr); }

TEST_F(AtexitTest, ProcessExitRunsRegistrations)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            nousar_atexit_anade(i_escribe_uno, __FILE__, __LINE__);
            nousar_atexit_anade(i_escribe_dos, __FILE__, __LINE__);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "<dos><uno>");
}

TEST_F(AtexitTest, MissingDestroyerIsAnInternalError)
{
    EXPECT_ERROR_INTERNO(nousar_atexit_anade(nullptr, __FILE__, __LINE__), "destruye != NULL");
}

} // namespace
