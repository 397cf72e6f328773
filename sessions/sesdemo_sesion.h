/* Private declarations of the remote demonstration: the set-up of its two
 * connections, the hand-over between recorder and player, and the shared
 * secret both copies must prove before anything is replayed. */
#ifndef VESTROL_SESSIONS_SESDEMO_SESION_H
#define VESTROL_SESSIONS_SESDEMO_SESION_H

#include "sessions/sesiones_int.h"

UB_BEGIN_C

/* Steps of the player's wait for a hand-over, and the longest wait. */
#define SESDEMO_PASO_ESPERA_MS 200
#define SESDEMO_ESPERA_MAXIMA_CAMBIO_MS 600000

/* Sets up the control connection (to loopback at puerto_demo, none when 0)
 * and the data connection (a client of ip:puerto, or, with ip empty, a
 * server at puerto accepting clients until one proves the shared secret),
 * then the proof of the shared secret. graba_primero: this copy records first (it makes up a secret when
 * the host set none). CIERTO with the socket, the controller and both
 * serialisers stored in ses; FALSO, after the warning, with nothing stored. */
UBBOOL sesiones_inicia_demo(Sesiones_t *ses, Dialogo_t *dlg_main, const char *ip, unsigned short puerto,
                            unsigned short puerto_demo, ubulong timeout, UBBOOL graba_primero);

/* The hand-over functions are public (vestrol/sesiones.h). */

/* CIERTO when a record frame from the remote copy failed to open. */
UBBOOL sesiones_demo_trama_rechazada(const Sesiones_t *ses);

/* Releases the demonstration's controller and data socket (end of session). */
void sesiones_cierra_demo(Sesiones_t *ses);

UB_END_C

#endif
