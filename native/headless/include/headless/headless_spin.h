/* The headless layer's spins: the spin kind's own table (spin_creaImpl),
 * slot 1 journaled as "spin_setValor" (the value), slot 0 as "spin_nativo",
 * with the spin's component as the entry's component; and a scripted step
 * of the user on the arrows. */
#ifndef HEADLESS_HEADLESS_SPIN_H
#define HEADLESS_HEADLESS_SPIN_H

#include <headless/headless.h>

UB_BEGIN_C

/* The user presses the up (pasos > 0) or down arrow |pasos| times: as a
 * native up-down control does, the value moves by pasos and stops at the
 * ends of the spin's range; when it moved the library is told
 * (spin_notificaCambioValor). Journaled as "spin_pulsa" (pasos, the new
 * value). Answers the spin's value afterwards. */
HEADLESS_API ublong headless_spin_pulsa(Componente_t *spin, ublong pasos);

UB_END_C

#endif
