// Conformance of CharLowerBuffW: the same answers from the stand-in on Linux
// and from the system (under Wine) on Windows, whatever the C locale.
#include <gtest/gtest.h>

#include <windows.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

// Code units of a text (BMP only, so the same on both targets).
std::vector<WCHAR> unidades(std::initializer_list<unsigned> codigos)
{
    std::vector<WCHAR> res;
    for (unsigned c : codigos)
        res.push_back(static_cast<WCHAR>(c));
    return res;
}

struct CasoMinuscula {
    const char *que;
    std::vector<WCHAR> entrada;
    std::vector<WCHAR> esperado;
};

// Whole buffers, letters and non-letters of each covered script.
TEST(CharLowerBuffW, LowersEachCoveredScript)
{
    const CasoMinuscula casos[] = {
        {"ASCII letters; digits and signs stay", unidades({'A', 'z', 'M', '0', '&', '[', '@', ' '}),
         unidades({'a', 'z', 'm', '0', '&', '[', '@', ' '})},
        {"Latin-1 capitals; the multiplication sign and sharp s stay",
         unidades({0xC0, 0xC9, 0xD1, 0xD6, 0xD7, 0xD8, 0xDE, 0xDF, 0xE9}),
         unidades({0xE0, 0xE9, 0xF1, 0xF6, 0xD7, 0xF8, 0xFE, 0xDF, 0xE9})},
        {"Latin Extended-A pairs", unidades({0x0100, 0x0101, 0x010C, 0x0141, 0x0152, 0x0160, 0x0178, 0x017D}),
         unidades({0x0101, 0x0101, 0x010D, 0x0142, 0x0153, 0x0161, 0x00FF, 0x017E})},
        {"Greek", unidades({0x0386, 0x0388, 0x038C, 0x038F, 0x0391, 0x03A3, 0x03A9, 0x03C9, 0x03A2}),
         unidades({0x03AC, 0x03AD, 0x03CC, 0x03CE, 0x03B1, 0x03C3, 0x03C9, 0x03C9, 0x03A2})},
        {"Cyrillic", unidades({0x0401, 0x0410, 0x042F, 0x0430, 0x0462, 0x04D0}),
         unidades({0x0451, 0x0430, 0x044F, 0x0430, 0x0463, 0x04D1})},
        {"Armenian", unidades({0x0531, 0x0556}), unidades({0x0561, 0x0586})},
        {"Latin Extended Additional", unidades({0x1E00, 0x1EA0, 0x1EF8, 0x1EF9}),
         unidades({0x1E01, 0x1EA1, 0x1EF9, 0x1EF9})},
        {"Roman numerals and circled capitals", unidades({0x2160, 0x216F, 0x24B6, 0x24CF}),
         unidades({0x2170, 0x217F, 0x24D0, 0x24E9})},
        {"capital I with dot above and capital sharp s stay", unidades({0x0130, 0x1E9E}),
         unidades({0x0130, 0x1E9E})},
        {"full-width Latin", unidades({0xFF21, 0xFF3A, 0xFF41}), unidades({0xFF41, 0xFF5A, 0xFF41})},
        {"CJK, kana and symbols stay", unidades({0x4E2D, 0x30A2, 0x20AC, 0x00BF, 0x00A1}),
         unidades({0x4E2D, 0x30A2, 0x20AC, 0x00BF, 0x00A1})},
    };
    for (const CasoMinuscula &caso : casos) {
        std::vector<WCHAR> buffer = caso.entrada;
        DWORD res = CharLowerBuffW(buffer.data(), static_cast<DWORD>(buffer.size()));
        EXPECT_EQ(res, buffer.size()) << caso.que;
        EXPECT_EQ(buffer, caso.esperado) << caso.que;
    }
}

// Only the first cchLength characters change; a NUL among them is passed over.
TEST(CharLowerBuffW, ChangesOnlyTheCountGiven)
{
    struct Caso {
        const char *que;
        DWORD longitud;
        std::vector<WCHAR> esperado;
    } casos[] = {
        {"nothing", 0, unidades({'A', 'B', 0, 'C', 'D'})},
        {"two", 2, unidades({'a', 'b', 0, 'C', 'D'})},
        {"across the NUL", 4, unidades({'a', 'b', 0, 'c', 'D'})},
    };
    for (const Caso &caso : casos) {
        std::vector<WCHAR> buffer = unidades({'A', 'B', 0, 'C', 'D'});
        EXPECT_EQ(CharLowerBuffW(buffer.data(), caso.longitud), caso.longitud) << caso.que;
        EXPECT_EQ(buffer, caso.esperado) << caso.que;
    }
}

// The C locale plays no part (no Turkish-style mapping of I ever appears).
TEST(CharLowerBuffW, IgnoresTheCLocale)
{
    const char *anterior = std::setlocale(LC_ALL, nullptr);
    std::string guardado = anterior != nullptr ? anterior : "C";
    for (const char *locale : {"C", "tr_TR.UTF-8", "de_DE.UTF-8", ""}) {
        std::setlocale(LC_ALL, locale);
        std::vector<WCHAR> buffer = unidades({'I', 0xC4, 0x0130});
        CharLowerBuffW(buffer.data(), static_cast<DWORD>(buffer.size()));
        EXPECT_EQ(buffer, unidades({'i', 0xE4, 0x0130})) << locale;
    }
    std::setlocale(LC_ALL, guardado.c_str());
}

} // namespace
