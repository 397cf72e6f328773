/* Native input of the headless layer: what a real native layer would turn
 * its window messages into, handed to the library through its exported entry
 * points, for tests and example hosts.
 *
 * Each helper builds the event as the native layer does (by the user: the
 * event's by-program flag is FALSO) and calls the entry point, which owns
 * and destroys the event. Nothing here is journaled: the journal keeps what
 * the library asks of the native layer, not what it is told.
 *
 * Modifier keys held are given as a mask of HEADLESS_MOD_* values.
 * For the key helper the drawing area under the pointer is the component set
 * with headless_establece_componente_debajo_de_punto. The mouse event's
 * screen position is the cursor's present position, as the system reports it. */
#ifndef HEADLESS_HEADLESS_INYECTA_H
#define HEADLESS_HEADLESS_INYECTA_H

#include <headless/headless.h>

#define HEADLESS_MOD_SHIFT 1u
#define HEADLESS_MOD_CONTROL 2u
#define HEADLESS_MOD_ALT 4u

UB_BEGIN_C

/* A mouse event of kind tipo (1 to 10) with button boton at (x, y) in comp's
 * coordinates, through comp_procesaEventoDeRaton(comp, ..., compTope). */
HEADLESS_API void headless_inyecta_raton(Componente_t *comp, ubulong tipo, ubulong boton, ublong x, ublong y,
                                         ublong incrementoRueda, ubulong modificadores, Componente_t *compTope);

/* A key event of kind tipo (1 pressed, 2 released, 3 character) through
 * comp_procesaEventoDeTecla; answers the event's consumed-by-control flag as
 * the entry point reports it. */
HEADLESS_API UBBOOL headless_inyecta_tecla(Componente_t *comp, ubulong tipo, wchar_t caracter, ubulong codigo,
                                           ubulong modificadores);

/* A paint request through comp_procesaEventoDibujo; answers whether a paint
 * receiver handled it. The headless layer has no graphics devices yet: graf
 * may be NULL or any placeholder the receivers under test expect, and is
 * handed through untouched. */
HEADLESS_API UBBOOL headless_inyecta_dibujo(Componente_t *comp, DatosGraficos_t *graf);

/* Files dropped on comp (num names, copied) through comp_procesaEventoFichero. */
HEADLESS_API void headless_inyecta_ficheros(Componente_t *comp, const wchar_t *const *ficheros, ubulong num);

/* Focus gained or lost through vestrol_notifica_foco. The component the
 * layer answers as having the focus follows: comp when gained, none when
 * comp had it and lost it. */
HEADLESS_API void headless_inyecta_foco(Componente_t *comp, UBBOOL ganado);

UB_END_C

#endif
