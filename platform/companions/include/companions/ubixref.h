/* References: short texts that name items ("A1", "P-009", "Muro"), with
 * their successor and their comparison without regard to letter case. Case
 * is folded for the ASCII and Latin-1 letters, never through the C locale. */
#ifndef COMPANIONS_UBIXREF_H
#define COMPANIONS_UBIXREF_H

#include <companions/ubbase.h>
#include <wchar.h>

UB_BEGIN_C

/* A new text: the reference that follows referencia (required). A trailing
 * number is increased keeping its width ("A09" -> "A10", "A99" -> "A100");
 * a reference without a trailing number gets "1" appended ("Muro" ->
 * "Muro1", "" -> "1"). The result always differs from referencia, also
 * without regard to case. */
UBCOMP_API wchar_t *ubixref_nueva_referencia_u(const wchar_t *referencia);

/* CIERTO when both texts (required) are equal without regard to case. */
UBCOMP_API UBBOOL ubixref_iguales_may_o_min_u(const wchar_t *texto1, const wchar_t *texto2);

UB_END_C

#endif
