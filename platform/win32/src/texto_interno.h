// What the stand-in's text output (gdi32_texto.cpp) and its fonts
// (gdi32_fuentes.cpp) share: glyph outlines and advances of the font selected
// into a context, and the spacing a context adds to the characters it
// measures and draws. Used under objgdi_mutex().
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

struct punto_texto_t {
    double x;
    double y;
};

// A closed contour of a glyph, flattened, in pixels relative to the pen
// position on the base line: x along the text, y downwards.
using contorno_texto_t = std::vector<punto_texto_t>;

// The metrics and escapement (tenths of a degree) of the font selected into
// hdc; false when hdc is not a live context.
bool fuente_datos_dc(HDC hdc, TEXTMETRICW *tm, LONG *escapamiento);

// The advance of a character in whole pixels, and when contornos is given
// its outline appended there (shifted by desplazamiento along the text).
bool fuente_glifo_dc(HDC hdc, uint32_t caracter, double desplazamiento, LONG *avance,
                     std::vector<contorno_texto_t> *contornos);

// The advances of the n characters of texto as the context places them:
// the font's advance plus the character extra, plus the justification's share
// on every break character. Empty when hdc has no font.
std::vector<LONG> texto_avances_dc(HDC hdc, const wchar_t *texto, int n);
