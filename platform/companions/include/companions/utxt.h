/* Text files of settings, one value per line.
 *
 * The text written: numbers in decimal ("0" to "65535"), booleans as "1" and
 * "0", a comment as " // " and its text; every line ends in the platform's
 * line ending ("\r\n" on Windows, "\n" elsewhere). A value is followed by
 * the end of its line (utxt_escr_BOOL) or by a comment that ends it
 * (utxt_escr_ushrt, then utxt_escr_comentario_y_salta).
 *
 * Readers take a file opened in binary mode ("rb") and accept both line
 * endings, spaces and tabs around a value and anything after it on its line
 * that is set apart by a space or a tab. Text that no writer of this
 * companion could have produced is outside input: the reader answers FALSO
 * (leaving the output as it was) and never asserts on it. */
#ifndef COMPANIONS_UTXT_H
#define COMPANIONS_UTXT_H

#include <companions/ubbase.h>

#include <stdio.h>

UB_BEGIN_C

/* Opens a safe write of ruta (a temporary file in the same folder); NULL when
 * it cannot be made. lugar and linea name the caller. */
UBCOMP_API FILE *utxt_abre_escritura_segura_u(const wchar_t *ruta, const char *lugar, int linea);
/* Finishes the safe write: when every write worked, the file is flushed to the
 * disk and renamed over its target and the result is CIERTO; otherwise the
 * temporary file is removed and the old file stays as it was. Clears the
 * caller's pointer. */
UBCOMP_API UBBOOL utxt_cierra_escritura_segura(FILE **fichero);

/* Writers. A failed write is kept in the file's error state, which the close
 * of a safe write checks. */
UBCOMP_API void utxt_escr_ushrt(FILE *fichero, unsigned short valor);
/* The comment (without line endings) and the end of the line. */
UBCOMP_API void utxt_escr_comentario_y_salta(FILE *fichero, const char *comentario);
/* The boolean (CIERTO or FALSO) and the end of the line. */
UBCOMP_API void utxt_escr_BOOL(FILE *fichero, UBBOOL valor);

/* Readers. Each reads one value and skips the rest of its line; the file then
 * stands at the start of the next line. */
UBCOMP_API UBBOOL utxt_lee_ushrt_y_salta(FILE *fichero, unsigned short *valor);
UBCOMP_API UBBOOL utxt_leer_BOOL(FILE *fichero, UBBOOL *valor);

UB_END_C

#endif
