// KERNEL32 functions the library calls: the run-time look-up of the USER32
// switches, MulDiv, Sleep and the last error. On Windows the real API answers.
#include <base/vst_test_base.h>

#include <windows.h>
#ifndef _WIN32
#include <vstwin32.h>
#endif

#include <atomic>
#include <climits>
#include <thread>

namespace {

// Pins down how the Win32 calls answer, so that one set of expectations serves both the real API
// and the vstwin32 substitute used off Windows. Each test runs in this fixture, which off Windows
// resets the substitute's state before and after it, so that a switch turned on in one test cannot
// show up in the next. The look-up tests chain GetModuleHandleA into GetProcAddress and then call
// the pointer they get. Failure tests clear the last error first, then check both the result and
// the new error code.
class Kernel32 : public VstTestBase {
protected:
    void SetUp() override
    {
        VstTestBase::SetUp();
#ifndef _WIN32
        vstwin32_reinicia();
#endif
    }

    void TearDown() override
    {
#ifndef _WIN32
        vstwin32_reinicia();
#endif
        VstTestBase::TearDown();
    }
};

typedef VOID(WINAPI *deshabilita_ghosting_t)(void);
typedef BOOL(WINAPI *dpi_aware_t)(void);

template <typename F>
F a_funcion(FARPROC p)
{
    // The detour through void (*)(void) keeps GCC's function-type cast warning quiet; the call is
    // valid only if F matches the real signature and calling convention.
    return reinterpret_cast<F>(reinterpret_cast<void (*)(void)>(p));
}

TEST_F(Kernel32, MulDivRoundsHalvesAwayFromZero)
{
    struct caso_t {
        // 10 * 3 / 4 is 7.5 and gives 8, while 3 * -5 / 2 is -7.5 and gives -8. The value -1 is
        // ambiguous: -2 * 1 / 3 rounds to a genuine -1, but 1073741824 * 2 passes INT_MAX by one
        // and gives -1 as the failure mark.
        int numero, numerador, denominador, esperado;
    } casos[] = {
        // exact and truncating cases
        { 96, 72, 96, 72 },
        { 12, 96, 72, 16 },
        { 0, 5, -7, 0 },
        { 1, 1, 3, 0 },
        { 2, 1, 3, 1 },
        { -2, 1, 3, -1 },
        // halves go away from zero whatever the signs
        { 10, 3, 4, 8 },
        { 5, 1, 2, 3 },
        { 3, 1, 2, 2 },
        { 1, 1, 2, 1 },
        { -1, 1, 2, -1 },
        { -5, 1, 2, -3 },
        { 5, -1, 2, -3 },
        { 5, 1, -2, -3 },
        { -5, -1, -2, -3 },
        { -10, 1, -4, 3 },
        { 3, -5, 2, -8 },
        { 11, 1, -4, -3 },
        { -11, 1, 4, -3 },
        { 1, 1, INT_MIN, 0 },
        // the product is kept in 64 bits
        { INT_MAX, 2, 2, INT_MAX },
        { INT_MAX, INT_MAX, INT_MAX, INT_MAX },
        { INT_MIN, -1, 2, 1073741824 },
        { -INT_MAX, 1, 1, -INT_MAX },
        { INT_MAX, 1, -1, -INT_MAX },
        // results beyond +-INT_MAX and zero divisors give -1
        { INT_MAX, 2, 1, -1 },
        { 1073741824, 2, 1, -1 },
        { -1073741825, 2, 1, -1 },
        { INT_MIN, 1, 1, -1 },
        { 1, 0, 0, -1 },
        { 0, 0, 0, -1 },
        { 5, 3, 0, -1 },
    };
    for (const caso_t &c : casos) {
        SCOPED_TRACE(testing::Message() << "MulDiv(" << c.numero << ", " << c.numerador << ", " << c.denominador << ")");
        EXPECT_EQ(MulDiv(c.numero, c.numerador, c.denominador), c.esperado);
    }
}

TEST_F(Kernel32, User32IsKnownByItsNameInAnyCase)
{
    HMODULE user32 = GetModuleHandleA("User32.dll");
    ASSERT_NE(user32, (HMODULE)NULL);
    // The last name has no extension, so it matches only because ".dll" is added to it.
    for (const char *nombre : { "user32.dll", "USER32.DLL", "uSeR32.dLl", "user32" }) {
        SCOPED_TRACE(nombre);
        EXPECT_EQ(GetModuleHandleA(nombre), user32);
    }
    EXPECT_NE(GetModuleHandleA(NULL), (HMODULE)NULL);
}

TEST_F(Kernel32, UnknownModuleIsNotFound)
{
    // A final '.' means the name has no extension: ".dll" is not added.
    for (const char *nombre : { "user32.", "nosuch.dll", "", "user32.exe" }) {
        SCOPED_TRACE(nombre);
        // Clearing the error first ensures that the code read below comes from this call and not
        // from an earlier one.
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GetModuleHandleA(nombre), (HMODULE)NULL);
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_MOD_NOT_FOUND);
    }
}

TEST_F(Kernel32, GhostingSwitchIsFoundInUser32AndCallable)
{
    FARPROC p = GetProcAddress(GetModuleHandleA("User32.dll"), "DisableProcessWindowsGhosting");
    ASSERT_NE(p, (FARPROC)NULL);
    // The function returns nothing, so on Windows the test can only show that the call comes back.
    a_funcion<deshabilita_ghosting_t>(p)();
#ifndef _WIN32
    EXPECT_TRUE(vstwin32_ghosting_deshabilitado());
#endif
}

TEST_F(Kernel32, DPIAwareSwitchIsFoundInUser32AndCallable)
{
    FARPROC p = GetProcAddress(GetModuleHandleA("user32.dll"), "SetProcessDPIAware");
    ASSERT_NE(p, (FARPROC)NULL);
    EXPECT_TRUE(a_funcion<dpi_aware_t>(p)());
#ifndef _WIN32
    EXPECT_TRUE(vstwin32_proceso_dpi_aware());
#endif
}

TEST_F(Kernel32, UnknownFunctionIsNotFound)
{
    HMODULE user32 = GetModuleHandleA("User32.dll");
    ASSERT_NE(user32, (HMODULE)NULL);
    struct caso_t {
        const char *nombre;
        HMODULE modulo;
        // A pointer whose value fits in 16 bits is taken as an ordinal and not as a string, which
        // is why 60000 can be passed without being dereferenced.
        LPCSTR funcion;
    } casos[] = {
        { "unknown name", user32, "NoSuchFunction" },
        { "names are case-sensitive", user32, "disableprocesswindowsghosting" },
        { "empty name", user32, "" },
        { "ordinal", user32, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(60000)) },
        { "the program's own module", GetModuleHandleA(NULL), "DisableProcessWindowsGhosting" },
        { "NULL module is the program", NULL, "SetProcessDPIAware" },
    };
    for (const caso_t &c : casos) {
        SCOPED_TRACE(c.nombre);
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GetProcAddress(c.modulo, c.funcion), (FARPROC)NULL);
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_PROC_NOT_FOUND);
    }
}

TEST_F(Kernel32, LastErrorBelongsToItsThread)
{
    // Both threads set their value before either reads it back. They wait on
    // plain atomics: thread creation and joining may change the last error.
    std::atomic<bool> principal_listo{ false }, otro_listo{ false };
    // Needs no atomic: the other thread writes it and this one reads it only after join.
    DWORD en_otro_hilo = 0;
    std::thread hilo([&]() {
        while (!principal_listo.load())
            ;
        // Comes after the main thread has set 111, so a last error shared by both threads would
        // read 222 in the main thread.
        SetLastError(222);
        otro_listo.store(true);
        en_otro_hilo = GetLastError();
    });
    SetLastError(111);
    principal_listo.store(true);
    while (!otro_listo.load())
        ;
    // Read before join, which may itself change this thread's last error.
    DWORD en_principal = GetLastError();
    hilo.join();
    EXPECT_EQ(en_principal, (DWORD)111);
    EXPECT_EQ(en_otro_hilo, (DWORD)222);
}

TEST_F(Kernel32, SleepReturnsLeavingTheLastError)
{
    for (DWORD ms : { (DWORD)0, (DWORD)1, (DWORD)20 }) {
        SCOPED_TRACE(ms);
        // Sleep returns nothing, so a marker value that must survive the call is the only thing to
        // check besides its return.
        SetLastError(4321);
        Sleep(ms);
        EXPECT_EQ(GetLastError(), (DWORD)4321);
    }
}

} // namespace
