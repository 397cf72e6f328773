// KERNEL32 part of the stand-in: module look-up for the run-time switches of
// USER32, integer scaling, pauses and the per-thread last error.
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <sched.h>
#include <unistd.h>

// Addresses that stand for the two modules the stand-in knows.
static char i_MODULO_PROGRAMA;
static char i_MODULO_USER32;

static thread_local DWORD i_ultimo_error = ERROR_SUCCESS;

static HMODULE i_modulo(char *marca)
{
    return reinterpret_cast<HMODULE>(marca);
}

static char i_minuscula_ascii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares a text with a lower-case ASCII text, ignoring ASCII case.
static bool i_iguales_sin_mayusculas(const char *texto, const char *minusculas)
{
    for (; *texto != '\0' && i_minuscula_ascii(*texto) == *minusculas; texto++, minusculas++)
        ;
    return *texto == '\0' && *minusculas == '\0';
}

// A module name without an extension stands for the name with ".dll"; a final
// '.' means a name with no extension at all.
static bool i_es_nombre_user32(const char *nombre)
{
    if (std::strchr(nombre, '.') == NULL)
        return i_iguales_sin_mayusculas(nombre, "user32");
    return i_iguales_sin_mayusculas(nombre, "user32.dll");
}

// Function pointers pass through void (*)(void), the type that converts to
// and from any other without a warning.
template <typename F>
static FARPROC i_funcion(F *funcion)
{
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)(void)>(funcion));
}

extern "C" {

HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName)
{
    if (lpModuleName == NULL)
        return i_modulo(&i_MODULO_PROGRAMA);
    if (i_es_nombre_user32(lpModuleName))
        return i_modulo(&i_MODULO_USER32);
    SetLastError(ERROR_MOD_NOT_FOUND);
    return NULL;
}

FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName)
{
    // NULL stands for the program, which exports nothing here.
    if (hModule != NULL && hModule != i_modulo(&i_MODULO_PROGRAMA) && hModule != i_modulo(&i_MODULO_USER32))
    {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return NULL;
    }

    // Values below 0x10000 are ordinals, never texts; no ordinal is known.
    if (hModule == i_modulo(&i_MODULO_USER32) && reinterpret_cast<uintptr_t>(lpProcName) > 0xFFFF)
    {
        if (std::strcmp(lpProcName, "DisableProcessWindowsGhosting") == 0)
            return i_funcion(DisableProcessWindowsGhosting);
        if (std::strcmp(lpProcName, "SetProcessDPIAware") == 0)
            return i_funcion(SetProcessDPIAware);
    }
    SetLastError(ERROR_PROC_NOT_FOUND);
    return NULL;
}

int WINAPI MulDiv(int nNumber, int nNumerator, int nDenominator)
{
    if (nDenominator == 0)
        return -1;

    // Exact 64-bit product; the quotient is rounded to the nearest integer,
    // halves away from zero. Results beyond +-INT_MAX are overflows.
    int64_t producto = static_cast<int64_t>(nNumber) * nNumerator;
    int64_t divisor = nDenominator;
    bool negativo = (producto < 0) != (divisor < 0);
    uint64_t magnitud = producto < 0 ? 0 - static_cast<uint64_t>(producto) : static_cast<uint64_t>(producto);
    uint64_t magnitud_divisor = divisor < 0 ? static_cast<uint64_t>(-divisor) : static_cast<uint64_t>(divisor);
    uint64_t cociente = (magnitud + magnitud_divisor / 2) / magnitud_divisor;

    if (cociente > 0x7FFFFFFFu)
        return -1;
    return negativo ? -static_cast<int>(cociente) : static_cast<int>(cociente);
}

VOID WINAPI Sleep(DWORD dwMilliseconds)
{
    int errno_llamante = errno;
    if (dwMilliseconds == 0)
    {
        sched_yield();
    }
    else if (dwMilliseconds == 0xFFFFFFFFu)
    {
        // INFINITE: never returns.
        for (;;)
            pause();
    }
    else
    {
        struct timespec resto;
        resto.tv_sec = static_cast<time_t>(dwMilliseconds / 1000);
        resto.tv_nsec = static_cast<decltype(resto.tv_nsec)>(dwMilliseconds % 1000) * 1000000;
        while (nanosleep(&resto, &resto) != 0 && errno == EINTR)
            ;
    }
    errno = errno_llamante;
}

DWORD WINAPI GetLastError(void)
{
    return i_ultimo_error;
}

VOID WINAPI SetLastError(DWORD dwErrCode)
{
    i_ultimo_error = dwErrCode;
}

} // extern "C"
