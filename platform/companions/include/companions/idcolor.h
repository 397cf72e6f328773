/* Colours: lightening, the dark-mode counterparts of light colours, the
 * colours of selector levels and the palette of 256 colour ids.
 *
 * A colour is 0xAABBGGRR: red in the low byte, then green and blue; the high
 * byte is the opacity of an RGBA colour (0 for a plain RGB colour) and is kept
 * unchanged by every function here. IDCOLOR_NINGUNO (all ones) is a colour
 * that is not set: every transform returns it unchanged.
 *
 * The formulas are fixed, because the library's tests pin exact values:
 *
 * Rounding: round(x) = floor(x + 0.5); every channel result is clamped to
 * 0..255.
 *
 * idcolor_color_rgba_lighten(c, f): f is clamped to -1..1 (NaN counts as 0);
 *   for f >= 0 each channel becomes round(ch + (255 - ch) * f), for f < 0
 *   round(ch * (1 + f)). f = 0 gives c itself; +1 white, -1 black.
 *
 * Luma Y = (299 R + 587 G + 114 B) / 1000 in integers (0..255).
 * The three dark-mode transforms move every channel by the same amount
 * d = Yd - Y (so the hue is kept), ch' = clamp(ch + d), with
 *   background  Yd = 30 + (255 - Y) * 180 / 255   (white -> 0x1E1E1E)
 *   border      Yd = 70 + (255 - Y) * 150 / 255   (white -> 0x464646)
 *   text        Yd = 221 - Y * 61 / 255           (black -> 0xDDDDDD, white -> 0xA0A0A0)
 * all divisions in integers, rounding toward zero.
 *
 * Selector levels (the branches of a navigator, level 0 the outermost):
 *   background(n) = idcolor_color_rgba_lighten(0x9C7B4A, min(n, 8) * 0.1)
 *   text(n)       = 0xFFFFFF when (R + G + B) / 3 of background(n), in
 *                   integers, is below 125, else 0x000000
 *   (level 0 0x9C7B4A with white text, level 1 0xA6885C with black text).
 *
 * Colour ids 0..255 (idcolor_colorRGB):
 *   0..15    the sixteen basic colours: 0 black 0x000000, 1 maroon 0x000080,
 *            2 green 0x008000, 3 olive 0x008080, 4 navy 0x800000,
 *            5 purple 0x800080, 6 teal 0x808000, 7 silver 0xC0C0C0,
 *            8 grey 0x808080, 9 red 0x0000FF, 10 lime 0x00FF00,
 *            11 yellow 0x00FFFF, 12 blue 0xFF0000, 13 fuchsia 0xFF00FF,
 *            14 aqua 0xFFFF00, 15 white 0xFFFFFF;
 *   16..231  a 6x6x6 cube: id = 16 + 36 r + 6 g + b (r, g, b 0..5), each
 *            channel 51 times its step (0x00, 0x33, ..., 0xFF);
 *   232..255 24 greys, id 232 + i with every channel 8 + 10 i (0x080808 to
 *            0xEEEEEE). */
#ifndef COMPANIONS_IDCOLOR_H
#define COMPANIONS_IDCOLOR_H

#include <companions/ubbase.h>

UB_BEGIN_C

/* A colour that is not set. */
#define IDCOLOR_NINGUNO ((ubulong)0xFFFFFFFFu)

/* The channels of a colour; every pointer may be NULL. */
UBCOMP_API void idcolor_get_rgba(ubulong rgba, unsigned char *r, unsigned char *g, unsigned char *b,
                                 unsigned char *a);

/* Lightens (factor > 0) or darkens (factor < 0) a colour. */
UBCOMP_API ubulong idcolor_color_rgba_lighten(ubulong rgba, double factor);

/* Dark-mode counterparts of a light colour used as a background, a border or
 * a text. */
UBCOMP_API ubulong idcolor_color_dark_mode_fondo(ubulong rgba);
UBCOMP_API ubulong idcolor_color_dark_mode_borde(ubulong rgba);
UBCOMP_API ubulong idcolor_color_dark_mode_texto(ubulong rgba);

/* Background and text colour of a selector level. */
UBCOMP_API ubulong idcolor_color_fondo_selector(ubulong nivel);
UBCOMP_API ubulong idcolor_color_texto_selector(ubulong nivel);

/* RGB value of a colour id. */
UBCOMP_API ubulong idcolor_colorRGB(unsigned char id);

/* Whether a background is light: its luma (299 R + 587 G + 114 B) / 1000, in
 * integers, is at least 128. *indice (may be NULL) receives the basic colour
 * 0..15 of exactly that RGB value, or 16 when there is none. */
UBCOMP_API UBBOOL idcolor_color_fondo_RGB_es_claro(ubulong rgb, ubulong *indice);
/* The RGB value a palette index 0..15 is drawn with over a light or a dark
 * background: the basic colour idcolor_colorRGB(indice) either way. */
UBCOMP_API ubulong idcolor_colorRGBSegunColorFondo(ubulong indice, UBBOOL fondo_claro);

UB_END_C

#endif
