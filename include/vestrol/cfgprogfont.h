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

/* The appearance option of a host's menu or ribbon: its text and tooltip
 * (new texts, freed with widestr_destruye) and its icon "aspecto" (a new
 * image the caller owns). */
VESTROL_API wchar_t *cfgprogfont_texto(void);
VESTROL_API wchar_t *cfgprogfont_tooltip(void);
VESTROL_API Imagen_t *cfgprogfont_icono(void);

/* Runs the appearance dialog modally over ventana (may be NULL): light or dark
 * theme and an own panel-font size of 6 to 16 points, read from the settings
 * file and written back when the dialog is accepted (also without change).
 * When the accepted values differ from the stored ones the user is told that
 * they apply at the next start; nothing of the running program changes. A
 * save that fails shows an error naming the file instead, and no such notice.
 * Cancelling writes and shows nothing. */
VESTROL_API void cfgprogfont_lanza_dialogo_configuracion(Dialogo_t *ventana);

/* Destroy function of the theme selector's datum (the chosen option): frees
 * *datos when set and clears it. */
VESTROL_API void cfgprogfont_libera_datos_panel_darkmode(void **datos);

UB_END_C

#endif
