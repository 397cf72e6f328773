/* Base64 (the standard alphabet "A-Z a-z 0-9 + /", with "=" padding).
 *
 * The decoder is strict, since its texts come from stored files: the length
 * must be a multiple of 4, only the alphabet may appear, "=" only as the last
 * one or two characters, and the bits left over after the last byte must be
 * zero (so every byte sequence has exactly one text). Blanks and line ends are
 * refused as well. */
#ifndef COMPANIONS_BASE64_H
#define COMPANIONS_BASE64_H

#include <companions/ubbase.h>

UB_BEGIN_C

/* A new text (ubixstr_destruye) holding the Base64 form of num_bytes bytes;
 * datos may be NULL when num_bytes is 0 (the text is then ""). */
UBCOMP_API char *ubixstrhex_nousar_buffer_a_cadena_Base64(const void *datos, size_t num_bytes);

/* The bytes of a Base64 text as a new block (spy_free) and their count in
 * *num_bytes; "" gives an empty block. NULL (and *num_bytes 0) when the text
 * is not valid Base64. */
UBCOMP_API void *ubixstrhex_nousar_cadena_Base64_a_buffer(const char *texto, size_t *num_bytes);

UB_END_C

#endif
