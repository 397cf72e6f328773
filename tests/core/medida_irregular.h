// A native text measure of uneven widths for the tests of two balanced lines:
// characters of their own widths and the pair "ab" narrowing a text by more
// than a character, so that no sum of pieces gives a line's width and a
// longer text can be narrower; every line 13 pixels high.
#pragma once

#include <companions/ubbase.h>

#include <cstddef>

inline void medida_irregular(const wchar_t *texto, ubulong *ancho, ubulong *alto)
{
    long long suma = 0;
    for (const wchar_t *c = texto; *c != L'\0'; c++) {
        suma += 2 + (long long)(*c % 5);
        if (c > texto && c[-1] == L'a' && *c == L'b')
            suma -= 9;
    }
    if (ancho != NULL)
        *ancho = (ubulong)(suma > 0 ? suma : 0);
    if (alto != NULL)
        *alto = 13;
}
