/* Context menus: a transient native popup menu built from a menu tree when it
 * is shown. The library walks the tree's visible nodes once (as the last
 * refresh left them), hands each entry to the six functions the native layer
 * registered, and lets the native layer run the menu. The menu keeps no link
 * to the tree: an entry chosen fires its node with the dialog's component.
 *
 * Surplus separators are left out: a separator (or extender) right after
 * another one, with only hidden entries and titles in between, gives no line.
 *
 * Ownership: texts handed to the append functions are the library's and are
 * freed right after the call (the native layer copies what it keeps); icons,
 * submenus, callbacks and the menu itself pass to the native layer, which
 * frees them. */
#ifndef VESTROL_MNUCONTEX_H
#define VESTROL_MNUCONTEX_H

#include <vestrol/vstbase.h>
#include <companions/callback.h>

UB_BEGIN_C

/* A new native menu: es_desplegable FALSO for a context menu, CIERTO for a
 * toolbar button's drop-down. */
typedef void *(*mnucontex_crea_t)(UBBOOL es_desplegable, Dialogo_t *dialogo);
/* icono: a copy or NULL, handed over. */
typedef void (*mnucontex_append_titulo_t)(void *menu, Imagen_t *icono, const wchar_t *texto);
/* *submenu is handed over (the native layer clears or keeps it as it likes). */
typedef void (*mnucontex_append_menu_t)(void *menu, Imagen_t *icono, const wchar_t *texto, void **submenu,
                                        UBBOOL activo);
/* tecla: the hot key's text or NULL. *callback is handed over: running it with
 * callback_nousar_lanza_void fires the entry's node with the dialog's
 * component; it does nothing once the menu's launch has returned, nor when
 * the menu has no dialog or its dialog is gone. */
typedef void (*mnucontex_append_boton_t)(void *menu, Imagen_t *icono, const wchar_t *texto, const wchar_t *tecla,
                                         UBBOOL negrita, UBBOOL pulsado, UBBOOL activo, callback_t **callback);
typedef void (*mnucontex_append_separador_t)(void *menu);
/* Runs the menu (handed over) at the screen point and must not return before
 * the menu has closed and the chosen entry has fired. */
typedef void *(*mnucontex_lanza_t)(void **menu, ublong x, ublong y);

/* Stores the six functions, replacing any registered before; called by the
 * native layer at start-up. */
VESTROL_API void mnucontex_registra_funciones(mnucontex_crea_t crea, mnucontex_append_titulo_t append_titulo,
                                              mnucontex_append_menu_t append_menu,
                                              mnucontex_append_boton_t append_boton,
                                              mnucontex_append_separador_t append_separador, mnucontex_lanza_t lanza);

/* Builds the context menu of the tree's visible children for the dialog and
 * runs it at the screen point; returns what the native launch returned. When
 * it returns the menu has run to its end and the chosen entry has fired, so
 * the caller may release the tree. */
VESTROL_API void *mnucontex_lanza_menu_contextual(ArbolMenu_t *arbmenu, ublong x, ublong y, Dialogo_t *dialogo);

UB_END_C

#endif
