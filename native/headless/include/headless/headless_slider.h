/* The headless layer's sliders: the kind's table, journaled as
 * "trackbar_setValor" (the value), "trackbar_setIncremento" (the increment)
 * and "trackbar_setTooltip" (the text), with the slider's component; and a
 * scripted move of the user. */
#ifndef HEADLESS_HEADLESS_SLIDER_H
#define HEADLESS_HEADLESS_SLIDER_H

#include <headless/headless.h>

UB_BEGIN_C

/* The user moves the slider pasos increments (negative: towards the
 * minimum); as a native slider does, it stops at the limits. When the value
 * moved the record is kept current (trackbar_setValor) and the action
 * receivers run with code 0. Journaled as "trackbar_mueve" (pasos, the new
 * value). Answers the value afterwards. */
HEADLESS_API double headless_trackbar_mueve(Componente_t *trackbar, ublong pasos);

UB_END_C

#endif
