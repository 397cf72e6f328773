/* The headless layer's menu bars and context menus.
 *
 * Menu bars: the menu item kind's own table (menu_creaImpl); each slot is
 * journaled under its name ("quitaHijo" with the child's component,
 * "despliega", "pliega", "posicionRelativa" and "posicionPantalla" with the
 * point given, "estaSobre" with the point) with the item's component as the
 * entry's component. A position relative to an item is the screen position
 * less the item's screen origin (headless_establece_origen_pantalla, else
 * 0, 0); a point lies on an item inside the rectangle set for it below.
 * Unfolding an item, asked by the library or done by the user
 * (headless_menu_inyecta_despliegue), is menu activity: when the item hangs
 * in a dialog it is handed to the panel session's menu step
 * (sespanel_procesa_evento_menu), as a native menu loop does while it tracks
 * the menu.
 *
 * Context menus: the six functions registered at start-up
 * (mnucontex_registra_funciones), journaled as "mnucontex_crea" (the
 * dialog's component; the drop-down flag), "mnucontex_append_titulo" (text),
 * "mnucontex_append_menu" (text, enabled), "mnucontex_append_boton" (text,
 * hot-key text or NULL, bold, pressed, enabled), "mnucontex_append_separador"
 * and "mnucontex_lanza" (x, y); a submenu's entries are journaled before the
 * entry that holds it. The launch serves the oldest queued choice: the first
 * enabled option with that text, depth first, has its callback run before
 * the launch returns ("mnucontex_elige" with the text), or, when none
 * matches, "mnucontex_sin_eleccion" with the text; with no choice queued the
 * menu closes with nothing chosen. The launch returns a non-NULL value
 * exactly when an option was chosen. Native menus and their callbacks are
 * freed when the launch ends (and by headless_reinicia). */
#ifndef HEADLESS_HEADLESS_MENU_H
#define HEADLESS_HEADLESS_MENU_H

#include <headless/headless.h>

UB_BEGIN_C

typedef struct Menu_t Menu_t;

/* A point (x, y) lies on the item's component when x <= px < x + ancho and
 * y <= py < y + alto. */
HEADLESS_API void headless_menu_establece_rectangulo(const Componente_t *item, ublong x, ublong y, ubulong ancho,
                                                     ubulong alto);

/* The user unfolds the submenu item menu with the pointer at the screen
 * point (x, y): the pointer goes there, the unfolding is reported
 * (menu_notificaMenuDesplegado) and the menu activity handed on. */
HEADLESS_API void headless_menu_inyecta_despliegue(Menu_t *menu, ublong x, ublong y);

/* Queues the choice of the next context menu launched: the option whose text
 * (without "&") is texto. */
HEADLESS_API void headless_menu_contextual_encola_eleccion(const wchar_t *texto);
HEADLESS_API ubulong headless_menu_contextual_num_elecciones_pendientes(void);

/* With CIERTO, the callback of a chosen option is kept instead of run, as a
 * native layer that calls back after its menu has closed;
 * headless_menu_contextual_lanza_retrasada runs it (once) and frees it. */
HEADLESS_API void headless_menu_contextual_retrasa_eleccion(UBBOOL retrasa);
/* Whether a kept callback was there to run. */
HEADLESS_API UBBOOL headless_menu_contextual_lanza_retrasada(void);

UB_END_C

#endif
