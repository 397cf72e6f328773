// Case mapping of USER32 in the stand-in: a fixed table of ranges, so the
// answer never depends on the C locale or the environment.
#include <windows.h>

#include <cstdint>

namespace {

// Each range maps the characters [primero, ultimo] by adding delta; with
// alternos only every second one (from primero) is an upper-case letter.
struct rango_t {
    uint32_t primero;
    uint32_t ultimo;
    int32_t delta;
    bool alternos;
};

constexpr rango_t i_RANGOS[] = {
    {0x0041, 0x005A, 0x20, false},   // A-Z
    {0x00C0, 0x00D6, 0x20, false},   // Latin-1 letters before the multiplication sign
    {0x00D8, 0x00DE, 0x20, false},
    {0x0100, 0x012E, 1, true},       // Latin Extended-A pairs
    {0x0132, 0x0136, 1, true},
    {0x0139, 0x0147, 1, true},
    {0x014A, 0x0176, 1, true},
    {0x0178, 0x0178, 0x00FF - 0x0178, false}, // capital Y with diaeresis
    {0x0179, 0x017D, 1, true},
    {0x0386, 0x0386, 0x26, false},   // Greek capitals with tonos
    {0x0388, 0x038A, 0x25, false},
    {0x038C, 0x038C, 0x40, false},
    {0x038E, 0x038F, 0x3F, false},
    {0x0391, 0x03A1, 0x20, false},   // Greek capitals
    {0x03A3, 0x03AB, 0x20, false},
    {0x03D8, 0x03EE, 1, true},
    {0x0400, 0x040F, 0x50, false},   // Cyrillic
    {0x0410, 0x042F, 0x20, false},
    {0x0460, 0x0480, 1, true},
    {0x048A, 0x04BE, 1, true},
    {0x04C0, 0x04C0, 0x0F, false},
    {0x04C1, 0x04CD, 1, true},
    {0x04D0, 0x052E, 1, true},
    {0x0531, 0x0556, 0x30, false},   // Armenian
    {0x1E00, 0x1E94, 1, true},       // Latin Extended Additional
    {0x1EA0, 0x1EFE, 1, true},
    {0x2160, 0x216F, 0x10, false},   // Roman numerals
    {0x24B6, 0x24CF, 0x1A, false},   // circled Latin capitals
    {0xFF21, 0xFF3A, 0x20, false},   // full-width A-Z
};

WCHAR i_minuscula(WCHAR caracter)
{
    uint32_t c = static_cast<uint32_t>(caracter);
    for (const rango_t &rango : i_RANGOS) {
        if (c < rango.primero)
            break;
        if (c > rango.ultimo)
            continue;
        if (rango.alternos && (c - rango.primero) % 2 != 0)
            return caracter;
        return static_cast<WCHAR>(static_cast<int32_t>(c) + rango.delta);
    }
    return caracter;
}

} // namespace

DWORD WINAPI CharLowerBuffW(LPWSTR lpsz, DWORD cchLength)
{
    if (lpsz == NULL)
        return 0;
    for (DWORD i = 0; i < cchLength; i++)
        lpsz[i] = i_minuscula(lpsz[i]);
    return cchLength;
}
