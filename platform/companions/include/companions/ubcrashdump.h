/* The crash report's record of the last command the user gave: a crash
 * report names the last command that ran before it. */
#ifndef COMPANIONS_UBCRASHDUMP_H
#define COMPANIONS_UBCRASHDUMP_H

#include <companions/ubbase.h>

UB_BEGIN_C

/* Records comando (8-bit, copied; NULL records an empty text) as the last command. */
UBCOMP_API void ubassert_ubcrashdump_append_comando(const char *comando);

/* The last command recorded ("" when none); valid until the next append. */
UBCOMP_API const char *ubassert_ubcrashdump_ultimo_comando(void);

UB_END_C

#endif
