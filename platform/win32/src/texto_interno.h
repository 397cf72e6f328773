// What the stand-in's text output (gdi32_texto.cpp) and its fonts
// (gdi32_fuentes.cpp) share: glyph outlines and advances of the font selected
// into a context, and the spacing a context adds to the characters it
// measures and draws. Used under objgdi_mutex().
#pragma once

#include <windows.h>

#include "contexto_dc.h"

#include <cstdint>
#include <functional>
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

// The font's own advances of the n characters of texto into avances; false
// when hdc has no font.
bool fuente_avances_dc(HDC hdc, const wchar_t *texto, int n, LONG *avances);

// Calls pon(i, spans) for each of the n characters of texto in turn, with
// the filled spans of its glyph (relative to the whole pixel its pen position
// lies in) for the pen position at (fx[i], fy) from that pixel's corner
// (0 <= fx, fy < 1). Spans are made once for each glyph, scale and offset.
// False when hdc has no font.
bool fuente_tramos_texto_dc(HDC hdc, const wchar_t *texto, int n, const double *fx, double fy,
                            const std::function<void(int, const std::vector<tramo_t> &)> &pon);

// The spans that fill, with the non-zero rule, the pixels whose centres lie
// inside the contours, in rows fila_min to fila_max, appended to tramos.
void texto_tramos_contornos(const std::vector<contorno_texto_t> &contornos, LONG fila_min, LONG fila_max,
                            std::vector<tramo_t> *tramos);

// The advances of the n characters of texto as the context places them:
// the font's advance plus the character extra, plus the justification's share
// on every break character. Empty when hdc has no font.
std::vector<LONG> texto_avances_dc(HDC hdc, const wchar_t *texto, int n);
