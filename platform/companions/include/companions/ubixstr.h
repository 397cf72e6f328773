/* Strings, formatting and text conversion.
 *
 * Every text returned is new, allocated through the memory companion: wide
 * texts are freed with widestr_destruye, 8-bit texts with ubixstr_destruye,
 * arrays of UTF-16 code units with spy_free. 8-bit text is the system's narrow
 * encoding (UTF-8 on Linux, the ANSI code page on Windows). Nothing here
 * depends on the C locale. */
#ifndef COMPANIONS_UBIXSTR_H
#define COMPANIONS_UBIXSTR_H

#include <companions/ubbase.h>
#include <companions/arr.h>

UB_BEGIN_C

/* ---- Wide texts ---- */

/* A new copy of texto (NULL gives NULL); fichero and linea name the caller. */
UBCOMP_API wchar_t *widestr_nousar_copia(const wchar_t *texto, const char *fichero, int linea);
/* Frees *texto when set and clears it. */
UBCOMP_API void widestr_nousar_destruye(wchar_t **texto, const char *fichero, int linea);

#define widestr_copia(texto) widestr_nousar_copia((texto), __FILE__, __LINE__)
/* A new text: texto with every occurrence of buscado (not empty) replaced by
 * reemplazo, scanned left to right without overlaps. */
UBCOMP_API wchar_t *widestr_nousar_reemplaza_texto(const wchar_t *texto, const wchar_t *buscado,
                                                   const wchar_t *reemplazo);
#define widestr_destruye(texto) widestr_nousar_destruye((texto), __FILE__, __LINE__)

UBCOMP_API size_t widestr_longitud(const wchar_t *texto);
/* Same characters; two NULL texts are equal, NULL and a text differ. */
UBCOMP_API UBBOOL widestr_iguales(const wchar_t *texto1, const wchar_t *texto2);

/* ---- 8-bit texts ---- */

/* A new copy of texto (NULL gives NULL). */
UBCOMP_API char *cad_copia_cadena(const char *texto);
/* Frees *texto when set and clears it. */
UBCOMP_API void ubixstr_destruye(char **texto);
/* Same bytes; two NULL texts are equal, NULL and a text differ. */
UBCOMP_API UBBOOL cad_cadenas_iguales(const char *texto1, const char *texto2);
/* Byte order (as unsigned bytes): negative, zero or positive. */
UBCOMP_API int cad_cadenas_compara(const char *texto1, const char *texto2);
/* Whether texto begins with prefijo (an empty prefix always matches). */
UBCOMP_API UBBOOL cad_empieza_por(const char *texto, const char *prefijo);

/* The lines of texto: split at LF, a CR just before the LF dropped; "" gives
 * no line and a final LF adds no empty line. */
UBCOMP_API ArrCadenaU *cad_obten_lista_lineas_u(const wchar_t *texto);

/* Lower-cases ASCII and Latin-1 letters of texto in place. */
UBCOMP_API void cad_minusculas_u(wchar_t *texto);

/* ---- Comparison without letter case ----
 * Every comparison of texts without case in the library folds both texts
 * with the Unicode simple case folding (Unicode 14.0): one character to one
 * character, never depending on the C locale; a character whose folding
 * takes several characters (German sharp s, dotted capital I) keeps its
 * simple lower-case mapping, or itself. Characters are code points: a UTF-16
 * surrogate pair counts as one. NULL texts count as empty. */
/* The folding of one code point (itself when it has none). */
UBCOMP_API ubulong widestr_pliega_caracter(ubulong codigo);
/* Folds texto in place (NULL: nothing); its length never changes, simple
 * folding keeping every character in its plane. Two texts are equal without
 * letter case exactly when their folded forms are equal. */
UBCOMP_API void widestr_pliega_texto(wchar_t *texto);
/* texto equals buscado. */
UBCOMP_API UBBOOL widestr_nousar_cadenas_iguales_may_o_min(const wchar_t *texto, const wchar_t *buscado);
/* texto begins with buscado (an empty buscado always matches). */
UBCOMP_API UBBOOL widestr_nousar_es_subcadena_inicial_may_o_min(const wchar_t *texto, const wchar_t *buscado);
/* texto ends with buscado (an empty buscado always matches). */
UBCOMP_API UBBOOL widestr_nousar_es_subcadena_final_may_o_min(const wchar_t *texto, const wchar_t *buscado);
/* texto contains buscado (an empty buscado always matches). */
UBCOMP_API UBBOOL widestr_nousar_es_subcadena_may_o_min(const wchar_t *texto, const wchar_t *buscado);

/* ---- Formatting (the companion's own, locale-independent) ----
 * Conversions %d %i %u %o %x %X %c %s %f %F %e %E %g %G %p %%, flags - + 0
 * space #, width and precision (also given as *), length modifiers hh h l ll
 * z j t L. The l modifier means the system's 32-bit long (ubulong/ublong), ll
 * 64 bits. In an 8-bit format %s and %hs take 8-bit texts and %ls a wide
 * text; in a wide format %s and %ls take wide texts and %hs an 8-bit text
 * (%c, %hc and %lc likewise). Widths and precisions of texts count
 * characters, not code units. The decimal separator is always ".". A %
 * sequence that is not a conversion (%n among them) is written as it stands. */
UBCOMP_API char *nousar_formatea(const char *formato, ...);
UBCOMP_API wchar_t *copiaforu_nousar_formatea(const wchar_t *formato, ...);

/* ---- Conversion between the narrow encoding and wide text ----
 * NULL gives NULL. Characters the target cannot hold become a replacement
 * character (U+FFFD, or the code page's default character on Windows). */
UBCOMP_API wchar_t *unicode_convierte_ANSI_a_UNICODE(const char *texto);
UBCOMP_API wchar_t *utunicode_ANSI_a_UNICODE(const char *texto); /* the same conversion */
UBCOMP_API char *unicode_UNICODE_a_ANSI(const wchar_t *texto);
/* Whether unicode_UNICODE_a_ANSI keeps every character of texto: the code
 * page holds them all on Windows; on Linux (UTF-8) every valid character. */
UBCOMP_API UBBOOL unicode_cabe_en_ANSI(const wchar_t *texto);
/* The wide character of one byte of 8-bit text: of the ANSI code page on
 * Windows (U+FFFD when the byte is not a character on its own); on Linux,
 * where no byte above 0x7F is a UTF-8 character on its own, of code page 1252,
 * the Windows text that stored records and Windows hosts give. */
UBCOMP_API wchar_t unicode_caracter_ANSI_a_UNICODE(char caracter);

/* ---- UTF-8 and UTF-16 (for stored formats and exchange) ----
 * Invalid input (broken sequences, lone surrogates, values beyond U+10FFFF)
 * gives U+FFFD; NULL gives NULL. */
UBCOMP_API char *utunicode_UNICODE_a_UTF8(const wchar_t *texto);
UBCOMP_API wchar_t *utunicode_UTF8_a_UNICODE(const char *texto);
/* The same over num_bytes bytes (embedded zero bytes end the text). */
UBCOMP_API wchar_t *utunicode_UTF8_a_UNICODE_n(const char *texto, size_t num_bytes);
/* UTF-16 code units of texto (as values; write each as a little-endian
 * unsigned short), closed by a zero unit not counted in *num_unidades. */
UBCOMP_API unsigned short *utunicode_UNICODE_a_UTF16(const wchar_t *texto, size_t *num_unidades);
/* Wide text of num_unidades UTF-16 code units (a zero unit ends the text). */
UBCOMP_API wchar_t *utunicode_UTF16_a_UNICODE(const unsigned short *unidades, size_t num_unidades);
/* Number of UTF-16 code units texto takes (0 for NULL). */
UBCOMP_API size_t utunicode_num_unidades_UTF16(const wchar_t *texto);

UB_END_C

#endif
