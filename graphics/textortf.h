/* RTF text companion: the plain text of an RTF document, drawn on a device
 * context and measured for a given width. */
#ifndef VESTROL_GRAPHICS_TEXTORTF_H
#define VESTROL_GRAPHICS_TEXTORTF_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

/* The plain text of the document as a new wide text (free with spy_free):
 * groups of destinations that are not text (font and colour tables, style
 * sheets, pictures, document information, "\*" groups) are left out, "\par"
 * and "\line" end a line, "\tab" is a tab, "\'hh" a Latin-1 character and
 * "\uN" a Unicode one (its fallback characters skipped). The document is
 * outside input: unbalanced braces and cut escapes end the text, never more. */
wchar_t *textortf_texto_plano(const char *rtf);

/* Draws the plain text on hdc (HDC) with its present font and text colour,
 * one line below the other from the top left corner of the box (x1, y1) -
 * (x2, y2), clipped to it, each line broken to the box's width as
 * textortf_calcula_texto_para_control lays it out with word wrap. valor1 and valor2 are kept for the rich-text
 * renderer and not read here; the resolutions and the scale are those of
 * the box's units and do not change the plain drawing. */
void textortf_dibuja_texto_en_HDC(void *hdc, const char *rtf, ubulong valor1, ubulong valor2,
                                              ublong x1, ublong y1, ublong x2, ublong y2, ubulong resolucionX,
                                              ubulong resolucionY, double escala);

/* The size the plain text takes on hdc (HDC) with its present font, laid out
 * at most ancho pixels wide: a line that does not fit is broken after its
 * last blank that fits (within a word longer than the width when none) when
 * ajusta_palabras is CIERTO, and the text is kept to its first line when
 * una_linea is CIERTO. *ancho_texto receives the widest line, *alto_texto the
 * height of the lines (at most alto_maximo), *margen_superior the space above
 * the first line (0: the text starts at the top). */
void textortf_calcula_texto_para_control(void *hdc, const char *rtf, ubulong ancho, ubulong alto_maximo,
                                                     ubulong *ancho_texto, ubulong *alto_texto, UBBOOL una_linea,
                                                     UBBOOL ajusta_palabras, ublong *margen_superior);

UB_END_C

#endif
