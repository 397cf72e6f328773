/* The headless layer's table for multiple-document frames.
 *
 * Every slot is journaled under its name ("cascada", "mosaico_vertical",
 * "mosaico_horizontal", "siguiente", "anterior", "organiza_iconos",
 * "esta_maximizada", "esta_minimizada", "minimiza", "maximiza", "restaura",
 * "activa" with the index) with the frame's component. The frame's windows
 * behave as a native frame's: "activa", "siguiente" and "anterior" make a
 * child active and report it (mdiframe_activa_ventana with code 0);
 * "maximiza", "minimiza" and "restaura" set the active child's state and
 * report the change (mdiframe_notifica_cambio_estado_mdi). The state is one
 * per process, back to normal whenever the toolkit loads the kind's table. */
#ifndef HEADLESS_HEADLESS_MDIFRAME_H
#define HEADLESS_HEADLESS_MDIFRAME_H

#include <headless/headless.h>

UB_BEGIN_C

enum {
    HEADLESS_MDI_NORMAL = 0,
    HEADLESS_MDI_MAXIMIZADA = 1,
    HEADLESS_MDI_MINIMIZADA = 2
};

/* The state of the active child's window. */
HEADLESS_API ubulong headless_mdiframe_estado(void);

UB_END_C

#endif
