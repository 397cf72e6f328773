/* Image windows: the look they draw with. */
#ifndef COMPANIONS_BMINFO_H
#define COMPANIONS_BMINFO_H

#include <companions/ubbase.h>

UB_BEGIN_C

/* Image windows draw dark while the switch is on (off at start). */
UBCOMP_API void bminfo_set_dark_mode(UBBOOL dark_mode);
UBCOMP_API UBBOOL bminfo_get_dark_mode(void);

UB_END_C

#endif
