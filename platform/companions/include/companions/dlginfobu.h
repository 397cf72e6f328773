/* The words Yes and No of the assertion library's own dialogs, in the current
 * language of the messages (msidioma). */
#ifndef COMPANIONS_DLGINFOBU_H
#define COMPANIONS_DLGINFOBU_H

#include <companions/ubbase.h>

UB_BEGIN_C

/* Constant wide texts; a language slot without a word of its own gets the
 * English ones. */
UBCOMP_API const wchar_t *dlginfobu_Si(void);
UBCOMP_API const wchar_t *dlginfobu_No(void);

UB_END_C

#endif
