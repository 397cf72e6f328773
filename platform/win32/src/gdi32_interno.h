// What USER32's part of the stand-in asks of its GDI32 part: device contexts
// on the stand-in's windows (the desktop window is the screen) and the fill
// behind FillRect.
#pragma once

#include <windows.h>

// A new device context drawing on the window's client surface of
// ancho x alto pixels. The surface is kept per window from one context to
// the next; it is made again, blank, when the size changes.
HDC gdi32_crea_dc_ventana(HWND hwnd, LONG ancho, LONG alto);

// Deletes a context made by gdi32_crea_dc_ventana for hwnd: TRUE when it was one.
BOOL gdi32_libera_dc_ventana(HWND hwnd, HDC hdc);

// The window of a context made by gdi32_crea_dc_ventana, else NULL.
HWND gdi32_ventana_de_dc(HDC hdc);

// The window is gone: its surface and every context on it are deleted.
void gdi32_olvida_ventana(HWND hwnd);

// FillRect: the brush's pattern copied over the logical rectangle.
int gdi32_rellena_rect(HDC hdc, const RECT *rect, HBRUSH brocha);
