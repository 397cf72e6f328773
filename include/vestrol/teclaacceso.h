/* Access letters: each text of a group (the captions of one tree marked for
 * an access letter) gets a letter marked with "&" in front of it, so that, as
 * far as the letters last, no two texts of the group share one. */
#ifndef VESTROL_TECLAACCESO_H
#define VESTROL_TECLAACCESO_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>

UB_BEGIN_C

/* Marks the texts of cadenas in place (required). Nothing changes in a
 * language without access letters (Simplified Chinese). Texts shorter than
 * 10 characters choose first, then the others, each group in array order; a
 * text that is empty, of one character or already marked is left as it is,
 * and the letter it carries is kept from the others. A letter is preferred at
 * the start of the text, then at the start of a later word of more than 3
 * characters, then anywhere; letters that fold to one already taken (case
 * and accents aside), spaces, "." and "&" are passed over, and with modo
 * CIERTO also the narrow "i", "j" and "l". A text with no letter left is
 * marked at its first character, unless that is a literal ampersand: then
 * it stays as it is. With modo FALSO the letters x, y, z, d and
 * p are taken from the start. A literal ampersand is written "&&". */
VESTROL_API void teclaacceso_prepara_tecla_acceso(ArrCadenaU *cadenas, UBBOOL modo);

UB_END_C

#endif
