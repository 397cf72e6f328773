/* Installation settings: whether program updates are downloaded
 * automatically (on by default), kept in "instprog.cfg" of the configuration
 * directory, with the small dialog that changes it and a ready-made menu
 * option that opens the dialog. The library only stores the setting. */
#ifndef VESTROL_CFGINSTPROG_H
#define VESTROL_CFGINSTPROG_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

/* The stored setting; CIERTO when there is no file, when it is of a newer
 * version, or when it cannot be read (a damaged file is reported and left as
 * it is). */
VESTROL_API void cfginstprog_lee_configuracion(UBBOOL *actualizaciones_automaticas);

/* Runs the OK/Cancel dialog over ventana (may be NULL) with one check box
 * bound to the setting; when accepted, saves it. A save never overwrites a
 * file it could not read, and a save that failed leaves the old file as it
 * was; either is told in an error box naming the file. */
VESTROL_API void cfginstprog_lanza_configuracion(Dialogo_t *ventana);

/* A new option node "cfginstprog_actualizaciones_automaticas" (the dialog's
 * title as text, the icon "proceso") that runs the dialog over the dialog
 * holding the option. */
VESTROL_API ArbolMenu_t *cfginstprog_boton_configuracion_actualizaciones_automaticas(void);

UB_END_C

#endif
