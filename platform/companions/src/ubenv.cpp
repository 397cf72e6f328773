// The one helper for environment variables.
#include <companions/ubenv.h>

#include <companions/ubassert.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

// Reads, tests, sets and removes environment variables through the C library, and reads wide
// values through the Windows API there. A char name passes i_comprueba_nombre first, which asserts
// that it is not null, not empty and holds no '='. Reading a variable that is not set gives null,
// while one set to an empty value gives an empty string.
#define UBCOMP_LUGAR "ubenv.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

namespace {

void i_comprueba_nombre(const char *nombre)
{
    ubcomp_assert(nombre != NULL);
    ubcomp_assert(nombre[0] != '\0');
    ubcomp_assert(std::strchr(nombre, '=') == NULL);
}

} // namespace

UBBOOL env_esta_definido(const char *nombre)
{
    i_comprueba_nombre(nombre);
    return std::getenv(nombre) != nullptr ? CIERTO : FALSO;
}

UBBOOL getenv_esta_definido_u(const wchar_t *nombre)
{
    ubcomp_assert(nombre != NULL);
    std::string ascii;
    for (const wchar_t *c = nombre; *c != L'\0'; ++c) {
        // A name outside ASCII counts as not defined. The lower bound matters where wchar_t is
        // signed, since a negative value would pass the upper one.
        if (*c <= 0 || *c > 0x7F)
            return FALSO;
        ascii += static_cast<char>(*c);
    }
    return env_esta_definido(ascii.c_str());
}

char *env_dame_valor(const char *nombre)
{
    i_comprueba_nombre(nombre);
    const char *valor = std::getenv(nombre);
    if (valor == nullptr)
        return nullptr;
    size_t n = std::strlen(valor) + 1;
    char *copia = static_cast<char *>(ubixspy_nousar_malloc(n));
    std::memcpy(copia, valor, n);
    return copia;
}

wchar_t *env_dame_valor_u(const char *nombre)
{
    i_comprueba_nombre(nombre);
#ifdef _WIN32
    std::wstring ancho;
    for (const char *c = nombre; *c != '\0'; ++c)
        ancho += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    std::vector<wchar_t> valor(256);
    for (;;) {
        // A return of 0 means either an empty value or a missing variable; clearing the last error
        // first keeps the two apart.
        SetLastError(ERROR_SUCCESS);
        DWORD n = GetEnvironmentVariableW(ancho.c_str(), valor.data(), static_cast<DWORD>(valor.size()));
        if (n == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND)
            return nullptr;
        // On success n leaves out the terminator; otherwise it is the size needed with it. A value
        // of 300 characters first gives 301, the buffer grows to 302, and the second call returns
        // 300.
        if (n < valor.size())
            return widestr_copia(std::wstring(valor.data(), n).c_str());
        valor.resize(n + 1);
    }
#else
    const char *valor = std::getenv(nombre);
    return valor != nullptr ? utunicode_UTF8_a_UNICODE(valor) : nullptr;
#endif
}

void env_establece(const char *nombre, const char *valor)
{
    i_comprueba_nombre(nombre);
    // Null and empty both mean removal, on either platform.
    bool quita = valor == nullptr || valor[0] == '\0';
#ifdef _WIN32
    // "NAME=" removes the variable from the runtime's and the process's environment.
    int res = quita ? _putenv((std::string(nombre) + "=").c_str()) : _putenv_s(nombre, valor);
#else
    int res = quita ? unsetenv(nombre) : setenv(nombre, valor, 1);
#endif
    ubcomp_assert(res == 0);
}

UBBOOL env_esta_definido_ENPRUEBA(void)
{
    return env_esta_definido("ENPRUEBA");
}
