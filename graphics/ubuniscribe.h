/* Text-shaping renderer of the GDI device: measures and draws text through
 * the device contexts it is handed, with the font selected into them. A
 * context carries no state of its own beyond its life; one per device, or a
 * temporary one for a single measure. Interface thread only. */
#ifndef VESTROL_GRAPHICS_UBUNISCRIBE_H
#define VESTROL_GRAPHICS_UBUNISCRIBE_H

#include <companions/ubbase.h>

#include <windows.h>

typedef struct ubuniscribe_t ubuniscribe_t;

ubuniscribe_t *ubuniscribe_crea(void);
void ubuniscribe_destruye(ubuniscribe_t **contexto);

/* The extent of the first n characters in the font of hdc. The size (when
 * con_tamanyo) is the character height the font was made for; a text drawn
 * with a font of another height is still measured in the font of hdc. */
UBBOOL ubuniscribe_dimensiones_texto_en_px(
        ubuniscribe_t *contexto, const wchar_t *texto, ubulong n, UBBOOL con_tamanyo, double tamanyo, HDC hdc,
        ublong *ancho, ublong *alto);

/* Draws the first n characters at (x, y) with the alignment, colour,
 * background mode and rotation (the font's escapement) of hdc. */
UBBOOL ubuniscribe_dibuja_texto(
        ubuniscribe_t *contexto, ublong x, ublong y, const wchar_t *texto, ubulong n, UBBOOL con_tamanyo,
        double tamanyo, UBBOOL origen_abajo_izda, HDC hdc);

#endif
