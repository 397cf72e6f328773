/* The headless layer's dialog table and the script of native actions its
 * modal loop serves.
 *
 * Every slot of the table is journaled under its slot name ("abrir",
 * "cerrar", "setTimer", ...), with the dialog's component as the entry's
 * component. abrir of a modeless dialog returns at once. abrir of a modal
 * dialog runs a loop that takes the queued actions one at a time, oldest
 * first, and ends as soon as cerrar was called for that dialog; cerrar only
 * ends the loop (the library destroys the windows). A loop whose script runs
 * out before its dialog was closed ends too, journaled as "bucleSinAcciones",
 * so a faulty test stops instead of hanging. Loops nest: a dialog opened by
 * an action runs its own loop over the same queue. While a panel session
 * runs a modal dialog's loop (sespanel_dirige_bucle), abrir returns at once
 * and each procesaMensaje takes one queued action (FALSO when none is
 * left), answering whether the dialog's window still exists.
 *
 * Actions act as the native window does when the user acts: on the dialog of
 * the innermost running loop unless a component is given. Nothing they do is
 * journaled by themselves; what the library asks in answer is.
 *
 * Timers: the main timer (id 1) and the further timers run from the slot
 * that starts them to the one that stops them or the window's closing; a
 * dialog whose timers were set before its window existed has them started
 * when the window is built (journaled "arrancaTimer" with id and period). */
#ifndef HEADLESS_HEADLESS_DIALOGO_H
#define HEADLESS_HEADLESS_DIALOGO_H

#include <headless/headless.h>

UB_BEGIN_C

/* A click on a button: comp_hacerClick as the user's (code 0, data change). */
HEADLESS_API void headless_dialogo_encola_boton(Componente_t *boton);
/* The close box: a close request (dialogo_procesaCierre). */
HEADLESS_API void headless_dialogo_encola_aspa(void);
/* Escape: the key pressed on the dialog's component and, when no control
 * consumed it and the dialog's Escape cancels (dialogo_getEscapeCancela), a
 * close request. */
HEADLESS_API void headless_dialogo_encola_escape(void);
/* A tick of timer id (1 the main timer) of the dialog. */
HEADLESS_API void headless_dialogo_encola_timer(ubulong id);
/* A key event on comp (see headless_inyecta_tecla). */
HEADLESS_API void headless_dialogo_encola_tecla(Componente_t *comp, ubulong tipo, wchar_t caracter, ubulong codigo,
                                                ubulong modificadores);
/* A mouse event on comp (see headless_inyecta_raton; no modifiers, comp as top). */
HEADLESS_API void headless_dialogo_encola_raton(Componente_t *comp, ubulong tipo, ubulong boton, ublong x, ublong y);
/* Any step of the test's own, called with the loop's dialog and dato. */
HEADLESS_API void headless_dialogo_encola_funcion(void (*funcion)(Dialogo_t *dialogo, void *dato), void *dato);
HEADLESS_API ubulong headless_dialogo_num_acciones_pendientes(void);

/* The period of a running timer of the dialog's window, 0 when it does not run. */
HEADLESS_API ubulong headless_dialogo_timer(const Dialogo_t *dialogo, ubulong id);
/* Whether a modal loop of the dialog is running. */
HEADLESS_API UBBOOL headless_dialogo_en_bucle(const Dialogo_t *dialogo);

UB_END_C

#endif
