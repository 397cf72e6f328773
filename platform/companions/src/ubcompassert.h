/* Assertions of the companions' own sources (private to this library). Each
 * source defines UBCOMP_LUGAR, its location word, before including this
 * header, for example
 *     #define UBCOMP_LUGAR "ubixsave.cpp (UBCOMP.DLL)"
 * The assertion companion decides what a failed assertion does; no code
 * relies on what follows one. */
#ifndef UBCOMP_SRC_UBCOMPASSERT_H
#define UBCOMP_SRC_UBCOMPASSERT_H

#include <companions/ubassert.h>

#ifndef UBCOMP_LUGAR
#error "define UBCOMP_LUGAR before including ubcompassert.h"
#endif

#define ubcomp_assert(expr) \
    do { if (!(expr)) error_interno(#expr, UBCOMP_LUGAR, __LINE__, 0); } while (0)

/* With the expression text the callers know the check by, where it differs
 * from the code's (NULL for nullptr, the caller's own names). */
#define ubcomp_assert_texto(expr, texto) \
    do { if (!(expr)) error_interno((texto), UBCOMP_LUGAR, __LINE__, 0); } while (0)

#define ubcomp_assert_no_null(p) \
    do { if ((p) == NULL) error_interno("(" #p ") != NULL", UBCOMP_LUGAR, __LINE__, 0); } while (0)

#endif
