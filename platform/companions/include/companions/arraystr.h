/* Texts cut into arrays of pieces. */
#ifndef COMPANIONS_ARRAYSTR_H
#define COMPANIONS_ARRAYSTR_H

#include <companions/ubbase.h>
#include <companions/arr.h>

UB_BEGIN_C

/* A new array (arr_DestruyeCadenaU) of the pieces of texto between the
 * separators, in order: one piece per field, so two adjacent separators give
 * an empty piece between them, and a text with n separators gives n + 1
 * pieces ("" gives one empty piece). NULL gives an empty array. */
UBCOMP_API ArrCadenaU *arraystr_lista_subcadenas_u(const wchar_t *texto, wchar_t separador);

UB_END_C

#endif
