// Paths and file contents for the tests of the file families.
#pragma once

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace vsttest {

// The wide form the companions take, of a path built by the test.
inline std::wstring ancho(const std::filesystem::path &ruta)
{
#ifdef _WIN32
    return ruta.wstring();
#else
    wchar_t *texto = utunicode_UTF8_a_UNICODE(ruta.string().c_str());
    std::wstring res = texto != nullptr ? texto : L"";
    widestr_destruye(&texto);
    return res;
#endif
}

// The path of a wide text (UTF-8 on Linux).
inline std::filesystem::path ruta(const wchar_t *texto)
{
#ifdef _WIN32
    return std::filesystem::path(std::wstring(texto));
#else
    char *utf8 = utunicode_UNICODE_a_UTF8(texto);
    std::filesystem::path res(utf8 != nullptr ? std::string(utf8) : std::string());
    ubixstr_destruye(&utf8);
    return res;
#endif
}

inline std::string lee_bytes(const std::filesystem::path &ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void escribe_bytes(const std::filesystem::path &ruta, const std::string &bytes)
{
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), (std::streamsize)bytes.size());
}

// Names of the entries of a folder.
inline std::set<std::string> entradas(const std::filesystem::path &carpeta)
{
    std::set<std::string> res;
    for (const auto &e : std::filesystem::directory_iterator(carpeta))
        res.insert(e.path().filename().string());
    return res;
}

} // namespace vsttest
