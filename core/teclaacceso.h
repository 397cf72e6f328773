/* Access letters shared by the focus module: reading the letter a caption
 * carries and folding a character's case. */
#ifndef VESTROL_CORE_TECLAACCESO_H
#define VESTROL_CORE_TECLAACCESO_H

#include <vestrol/teclaacceso.h>

#include <stddef.h>

UB_BEGIN_C

/* Index in texto of the character that follows its access mark: the first
 * "&" that is not part of a literal "&&"; (size_t)-1 when there is none or the
 * text ends in that "&". */
size_t teclaacceso_posicion_marca(const wchar_t *texto);

/* The character lower-cased by the system's locale-independent mapping. */
wchar_t teclaacceso_minuscula(wchar_t caracter);

UB_END_C

#endif
