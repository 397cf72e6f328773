/* Where settings files live.
 *
 * Configuration directory: VESTROL_CONFIG_DIR when set; else on Linux
 * $XDG_CONFIG_HOME/vestrol (else ~/.config/vestrol), on Windows "vestrol" in
 * the user's application-data folder.
 * Temporary directory: VESTROL_TEMP_DIR when set (on Linux used as it is only
 * when it is this user's and closed to everyone else; otherwise the folder
 * "vestrol-<uid>" made inside it, provided the given folder belongs to this
 * user or to root and is sticky when others may write it; the "*.cfg" files
 * of a given folder that only this user may write move into the new private
 * folder when it is made; a refused folder is said once on stderr); else on Linux
 * $XDG_RUNTIME_DIR/vestrol, else $TMPDIR/vestrol-<uid>, else
 * /tmp/vestrol-<uid>; on Windows "vestrol" in the user's temporary folder. It
 * is created with mode 0700 and refused on Linux when another user owns it or
 * when it is a symbolic link.
 * On Windows the variables are read as wide text.
 * Product directory: VESTROL_PRODUCT_DIR when set, else the configuration
 * directory.
 * The configuration and temporary directories are created when missing.
 *
 * Each function returns a new wide text (widestr_destruye): the directory
 * joined with nombre. nombre must be a plain file name: an empty name, "." or
 * "..", or one holding a path separator, gives NULL, as does a refused
 * directory. A NULL name is an internal error. */
#ifndef COMPANIONS_FICHCONF_H
#define COMPANIONS_FICHCONF_H

#include <companions/ubbase.h>

UB_BEGIN_C

UBCOMP_API wchar_t *fichconf_ruta_fichero_en_dir_temporal(const wchar_t *nombre);
UBCOMP_API wchar_t *fichconf_dame_ruta_fichero_en_directorio_configuracion(const wchar_t *nombre);
UBCOMP_API wchar_t *fichconf_dame_ruta_fichero_en_directorio_trelvar(const wchar_t *nombre);

UB_END_C

#endif
