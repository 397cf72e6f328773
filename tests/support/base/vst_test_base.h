// Base fixture of the tests: the throwing internal-error handler, a private
// folder holding the configuration and temporary directories, the environment
// restored at the end and the memory companion's balance checked.
#pragma once

#include <companions/ubassert.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

class VstTestBase : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The test's own folder (fresh, removed at TearDown). VESTROL_CONFIG_DIR is
    // carpeta()/config and VESTROL_TEMP_DIR carpeta()/temp, both created.
    const std::filesystem::path &carpeta() const { return carpeta_; }

private:
    std::filesystem::path carpeta_;
    std::map<std::string, std::string> entorno_;
    size_t bloques_al_inicio_ = 0;
    size_t bytes_al_inicio_ = 0;
};

namespace vsttest {

// The real cursor on Windows belongs to the whole session, shared by the test
// processes that run in parallel: a fixture that moves it holds this lock for
// its lifetime (a named kernel mutex; nothing on Linux, where the stand-in's
// cursor is per process).
class BloqueoCursor {
public:
    BloqueoCursor();
    ~BloqueoCursor();
    BloqueoCursor(const BloqueoCursor &) = delete;
    BloqueoCursor &operator=(const BloqueoCursor &) = delete;

private:
    void *mutex_ = nullptr;
};

// Whether the Windows tests run under Wine (false on Linux): for the few
// places where Wine's system differs from Windows'.
bool en_wine();

// Runs f and checks that it raises an internal error whose expression equals
// (or, with contiene, contains) texto.
::testing::AssertionResult lanza_error_interno(const std::function<void()> &f, const char *texto, bool contiene);

} // namespace vsttest

#define EXPECT_ERROR_INTERNO(stmt, texto) \
    EXPECT_TRUE(::vsttest::lanza_error_interno([&]() { stmt; }, (texto), false))
#define ASSERT_ERROR_INTERNO(stmt, texto) \
    ASSERT_TRUE(::vsttest::lanza_error_interno([&]() { stmt; }, (texto), false))
#define EXPECT_ERROR_INTERNO_CONTIENE(stmt, texto) \
    EXPECT_TRUE(::vsttest::lanza_error_interno([&]() { stmt; }, (texto), true))
#define ASSERT_ERROR_INTERNO_CONTIENE(stmt, texto) \
    ASSERT_TRUE(::vsttest::lanza_error_interno([&]() { stmt; }, (texto), true))
