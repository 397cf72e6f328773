/* The headless layer's radio buttons. Radios have no kind table of their
 * own: their windows take the component form of the operations. When a
 * radio's window is built the layer reads the record as a native layer does
 * and journals it as "radio" (marked flag, first of its group, computed
 * width and height), keeping the size it computed in the record
 * (radio_setDimensionCalculada): the caption's characters plus three for the
 * button, at most the radio's maximum width, by one line.
 *
 * Scripted selection: a click as the user makes it, reported to the library
 * through its entry point (radiogrp_notifica_accion with code 0), at once or
 * as a step of the modal loop (headless_dialogo.h). */
#ifndef HEADLESS_HEADLESS_RADIO_H
#define HEADLESS_HEADLESS_RADIO_H

#include <headless/headless.h>

UB_BEGIN_C

/* The user's click on radio, whose window must exist. */
HEADLESS_API void headless_radio_pulsa(Componente_t *radio);
/* The same click queued for the running modal loop. */
HEADLESS_API void headless_radio_encola_pulsa(Componente_t *radio);

UB_END_C

#endif
