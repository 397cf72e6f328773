/* Serialisation: typed values written to a handle and read back in the same
 * order.
 *
 * Handles (ubixsave_t *), each released with ubixsave_libera (a file stays
 * open; several handles on one file share its position):
 * - binary over a FILE*: ubixsave_registra_bin(file);
 * - binary over a connected socket: ubixsave_registra_soc(socket), whose bytes
 *   go through insocket_envia and insocket_recibe (each read within the
 *   socket's time limit; a peer that closes or stalls fails the read); the
 *   socket stays open;
 * - text over a FILE*: ubixsave_registra_txt(file, CIERTO) ends each value with
 *   a tab (fields of a record), ubixsave_registra_txt(file, FALSO) ends each
 *   value with a line end; either style reads what both write;
 * - memory: ubixsave_fichmem_para_escritura() and
 *   ubixsave_cierra_fichmem_para_escritura(&h), which gives the memory file;
 *   ubixsave_fichmem_para_lectura(fichmem), which reads the memory file in
 *   place (it must outlive the handle), and
 *   ubixsave_cierra_fichmem_para_lectura(&h).
 *
 * Binary and memory handles write little-endian fixed widths:
 * uchar, char, bool 1 byte (bool 0 or 1); short, ushort 2; wchar 2, one UTF-16
 * code unit (a character outside the Basic Multilingual Plane is written as
 * U+FFFD); long, ulong 4; double 8 (IEEE 754 bits); cadena: ulong byte length
 * (UB_ULONG_MAX for NULL) and the bytes; cadena_unicode: ulong count of UTF-16
 * code units (UB_ULONG_MAX for NULL) and the units, little-endian; buffer: the
 * bytes alone; arrays: ulong count and the elements.
 *
 * Text handles write each value as readable text followed by its end (a tab or
 * a line end): numbers in decimal (doubles in their shortest exact form, "inf",
 * "-inf", "nan"), bool as 0 or 1, uchar, char and wchar as the character
 * itself, texts and buffers as their characters. A backslash, control
 * characters and, in single characters, the comma and non-ASCII bytes are
 * escaped (a backslash doubled; a backslash, "x" and two hex digits for a
 * byte; a backslash, "u" and four hex digits for a wchar); a NULL text is a
 * backslash and "N". Wide texts are written in UTF-8. A character or a number
 * also ends at a comma, so a text "D,12" reads back as the character 'D' and
 * the number 12.
 *
 * A failed read (end of data, a bool other than 0 or 1, a malformed value, a
 * length or count beyond the remaining data or above 64 MiB; each element of
 * a pointer array counts as one byte at least) sets the handle's sticky
 * error, after which every read fails; readers then return zero or NULL. While
 * trapped reads are on (ubixio_set_lecturas_trapables) a failed read also
 * raises the trapped failure. A failed write sets the error as well. */
#ifndef COMPANIONS_UBIXSAVE_H
#define COMPANIONS_UBIXSAVE_H

#include <companions/ubbase.h>
#include <companions/arr.h>
#include <companions/fichmem.h>
#include <companions/insocket.h>
#include <stdio.h>

typedef struct ubixsave_t ubixsave_t;

UB_BEGIN_C

/* ---- Handles ---- */

UBCOMP_API ubixsave_t *ubixsave_registra_bin(FILE *fichero);
/* campos CIERTO: each value ends with a tab; FALSO: with a line end. */
UBCOMP_API ubixsave_t *ubixsave_registra_txt(FILE *fichero, UBBOOL campos);
UBCOMP_API ubixsave_t *ubixsave_registra_soc(insocket_t *socket);
UBCOMP_API ubixsave_t *ubixsave_fichmem_para_escritura(void);
UBCOMP_API fichmem_t *ubixsave_cierra_fichmem_para_escritura(ubixsave_t **ubixsave);
UBCOMP_API ubixsave_t *ubixsave_fichmem_para_lectura(const fichmem_t *fichmem);
UBCOMP_API void ubixsave_cierra_fichmem_para_lectura(ubixsave_t **ubixsave);
/* Releases *ubixsave when set (a memory writer with what it holds) and clears
 * it; a file stays open. */
UBCOMP_API void ubixsave_libera(ubixsave_t **ubixsave);

/* The sticky error: a read failed (or a write did). */
UBCOMP_API UBBOOL ubixsave_hay_error(const ubixsave_t *ubixsave);

/* ---- Values ---- */

UBCOMP_API void ubixsave_graba_uchar(unsigned char valor, ubixsave_t *ubixsave);
UBCOMP_API unsigned char ubixsave_lee_uchar(ubixsave_t *ubixsave);
UBCOMP_API void ubixsave_graba_char(char valor, ubixsave_t *ubixsave);
UBCOMP_API char ubixsave_lee_char(ubixsave_t *ubixsave);
UBCOMP_API void ubixsave_graba_wchar(wchar_t valor, ubixsave_t *ubixsave);
UBCOMP_API wchar_t ubixsave_lee_wchar(ubixsave_t *ubixsave);
/* Any value other than FALSO is written as CIERTO. */
UBCOMP_API void ubixsave_graba_bool(UBBOOL valor, ubixsave_t *ubixsave);
UBCOMP_API UBBOOL ubixsave_lee_bool(ubixsave_t *ubixsave);
UBCOMP_API void ubixsave_graba_short(short valor, ubixsave_t *ubixsave);
UBCOMP_API short ubixsave_lee_short(ubixsave_t *ubixsave);
UBCOMP_API void ubixsave_graba_ushort(unsigned short valor, ubixsave_t *ubixsave);
UBCOMP_API unsigned short ubixsave_lee_ushort(ubixsave_t *ubixsave);
UBCOMP_API void ubixsave_graba_long(ublong valor, ubixsave_t *ubixsave);
UBCOMP_API ublong ubixsave_lee_long(ubixsave_t *ubixsave);
UBCOMP_API void ubixsave_graba_ulong(ubulong valor, ubixsave_t *ubixsave);
UBCOMP_API ubulong ubixsave_lee_ulong(ubixsave_t *ubixsave);
UBCOMP_API void ubixsave_graba_double(double valor, ubixsave_t *ubixsave);
UBCOMP_API double ubixsave_lee_double(ubixsave_t *ubixsave);

/* 8-bit text, possibly NULL; the reader returns a new text (ubixstr_destruye).
 * The text given and returned is in the narrow encoding; stored, it is Windows
 * text, so a file reads the same on both targets: the ANSI code page on
 * Windows, code page 1252 on Linux (where a text with a character that code
 * page lacks is stored in UTF-8 as it is, and read back so: well-formed UTF-8
 * holding such a character is read as UTF-8, any other bytes as code page
 * 1252). A single char is stored as its byte. */
UBCOMP_API void ubixsave_graba_cadena(const char *valor, ubixsave_t *ubixsave);
UBCOMP_API char *ubixsave_lee_cadena(ubixsave_t *ubixsave);
/* Wide text, possibly NULL; the reader returns a new text (widestr_destruye). */
UBCOMP_API void ubixsave_graba_cadena_unicode(const wchar_t *valor, ubixsave_t *ubixsave);
UBCOMP_API wchar_t *ubixsave_lee_cadena_unicode(ubixsave_t *ubixsave);

/* num_bytes bytes; the reader returns a new block of num_bytes bytes
 * (spy_free), NULL on failure. */
UBCOMP_API void ubixsave_graba_buffer(const void *datos, size_t num_bytes, ubixsave_t *ubixsave);
UBCOMP_API void *ubixsave_lee_buffer(size_t num_bytes, ubixsave_t *ubixsave);

/* ---- Arrays (the array is required when writing) ---- */

/* Count and each element through graba (which receives the element, possibly
 * NULL). */
UBCOMP_API void ubixsave_graba_arr_punteros(
        const ArrPuntero *arr,
        ubixsave_t *ubixsave,
        void (*graba)(const void *elem, ubixsave_t *ubixsave));
/* A new array of the elements made by lee. NULL when the count cannot be read.
 * When an element read fails the array holds the elements read until then
 * (and whatever lee returned for the failing one), so the caller can release
 * them; the handle's error tells it. While trapped reads are on, the failure
 * propagates and the array itself is released. */
UBCOMP_API ArrPuntero *ubixsave_lee_arr_punteros(ubixsave_t *ubixsave, void *(*lee)(ubixsave_t *ubixsave));

UBCOMP_API void ubixsave_graba_arr_double(const ArrDouble *arr, ubixsave_t *ubixsave);
UBCOMP_API ArrDouble *ubixsave_lee_arr_double(ubixsave_t *ubixsave);
UBCOMP_API void ubixsave_graba_arr_ulong(const ArrULong *arr, ubixsave_t *ubixsave);
UBCOMP_API ArrULong *ubixsave_lee_arr_ulong(ubixsave_t *ubixsave);

/* ---- Binary files with a header (tag and version) ----
 * The header: the 4 bytes "VSTB", the tag (8-bit text), the descriptive tag
 * (wide text, possibly NULL) and the version (ushort), serialised as above. */

/* Opens a safe write of ruta: a temporary file in the same folder, with the
 * header written; the file goes to ubixsave_registra_bin. NULL when the file
 * cannot be made. */
UBCOMP_API FILE *ubixbin_abre_fichero_para_escritura_sin_cabecera_version_programa_u(
        const wchar_t *ruta,
        const char *tag,
        const wchar_t *tag_u,
        unsigned short version);
/* Flushes the file to the disk and renames it over the target; CIERTO on
 * success. When anything failed (a write, the flush, the rename) the
 * temporary file is removed and the old file stays as it was. Clears the
 * caller's pointer. */
UBCOMP_API UBBOOL ubixbin_cierra_fichero_abierto_para_escritura(FILE **fichero);

/* Opens ruta and reads its header: the tag must equal tag; texts of the
 * header longer than max bytes (or code units) mark it damaged. Gives the
 * version and, when texto is given, a new 8-bit copy of the descriptive tag
 * (ubixstr_destruye; NULL when it has none). NULL when the file is missing, or
 * its header is damaged or of another tag; while trapped reads are on the last
 * two raise the trapped failure instead. */
UBCOMP_API FILE *ubixbin_abre_fichero_para_lectura_sin_cabecera_version_programa_u(
        const wchar_t *ruta,
        const char *tag,
        ubulong max,
        unsigned short *version,
        char **texto);
UBCOMP_API void ubixbin_cierra_fichero_abierto_para_lectura_u(FILE **fichero);

UB_END_C

#endif
