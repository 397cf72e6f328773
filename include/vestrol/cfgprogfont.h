/* Appearance settings kept between runs: dark mode and an own panel-font size. */
#ifndef VESTROL_CFGPROGFONT_H
#define VESTROL_CFGPROGFONT_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

/* Reads "cfgprogfont.cfg" of the configuration directory afresh, under the named
 * mutex shared by running applications; a missing, empty, newer or damaged file
 * gives the defaults (FALSO, FALSO, 9). Each out-pointer may be NULL. */
VESTROL_API void cfgprogfont_get_configuracion(UBBOOL *dark_mode, UBBOOL *tamanyo_propio, ubulong *puntos);

/* Writes the appearance settings (version 1) under the same mutex, creating
 * the folders it needs; a safe write: a failed save leaves the old file as
 * it was and answers FALSO. puntos lies in 1 to 72 (the appearance dialog
 * offers 6 to 16); the values take effect at the next start. For the
 * appearance dialog. */
VESTROL_API UBBOOL cfgprogfont_nousar_graba_configuracion(UBBOOL dark_mode, UBBOOL tamanyo_propio, ubulong puntos);

UB_END_C

#endif
