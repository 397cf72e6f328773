/* RTF text companion: the plain text of an RTF document, and the document
 * drawn on a device context with its formatting and measured for a given
 * width. */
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

/* Draws the document on hdc (HDC) with its runs' fonts, sizes, bold, italic,
 * underline and colours, one line below the other from the top left corner
 * of the box (x1, y1) - (x2, y2) moved right by valor1 and down by valor2,
 * clipped to the box, each line broken to the box's width at its blanks. The
 * box and the two values are in units of resolucionX and resolucionY dots
 * per inch (0 or ULONG_MAX: the device's), taken to the device's units by
 * its own dots per inch and by escala, which also scales the type; a scale
 * that is no positive number draws nothing. Runs without a size or font of
 * their own take the present font's, runs without a colour the present text
 * colour. */
void textortf_dibuja_texto_en_HDC(void *hdc, const char *rtf, ubulong valor1, ubulong valor2,
                                              ublong x1, ublong y1, ublong x2, ublong y2, ubulong resolucionX,
                                              ubulong resolucionY, double escala);

/* The size the document takes on hdc (HDC), its runs in their fonts (as
 * drawn at the device's resolution and scale 1), laid out at most ancho
 * pixels wide: a line that does not fit is broken after its last blank that
 * fits (within a word longer than the width when none) when ajusta_palabras
 * is CIERTO, and the text is kept to its first line when una_linea is
 * CIERTO. *ancho_texto receives the widest line (without its trailing
 * blanks), *alto_texto the height of the lines, each as tall as its tallest
 * run (at most alto_maximo), *margen_superior the space above the first
 * line (0: the text starts at the top). */
void textortf_calcula_texto_para_control(void *hdc, const char *rtf, ubulong ancho, ubulong alto_maximo,
                                                     ubulong *ancho_texto, ubulong *alto_texto, UBBOOL una_linea,
                                                     UBBOOL ajusta_palabras, ublong *margen_superior);

UB_END_C

#endif
