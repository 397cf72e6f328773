/* Mouse events.
 *
 * Kinds (tipo): 1 button pressed, 2 released, 3 click, 4 double click, 5 moved
 * with a button held, 6 moved, 7 the pointer left the component, 8
 * context-menu request, 9 the pointer came over the component, 10 wheel.
 * Buttons (boton): 0 none, 1 the main (left) button, 3 the right button;
 * other values are the native layer's. */
#ifndef VESTROL_EVTRATON_H
#define VESTROL_EVTRATON_H

#include <vestrol/vstbase.h>
#include <companions/ubixsave.h>

UB_BEGIN_C

/* x, y: the pointer in the component's coordinates; x_abs, y_abs are read
 * from the system now (0, 0 when it cannot tell). The event keeps a copy of
 * inputEvt (required): the caller still owns and destroys its record. */
VESTROL_API EventoRaton_t *evtraton_crea(Componente_t *comp, ubulong tipo, ubulong boton, ublong x, ublong y,
                                         ublong incrementoRueda, const InputEvt_t *inputEvt, UBBOOL porCodigo);
VESTROL_API EventoRaton_t *evtraton_copia(const EventoRaton_t *evt);
/* Frees the event with its modifier record. */
VESTROL_API void evtraton_destruye(EventoRaton_t **evt);

VESTROL_API Componente_t *evtraton_getComponente(const EventoRaton_t *evt);
VESTROL_API ubulong evtraton_getTipo(const EventoRaton_t *evt);
VESTROL_API ubulong evtraton_getBoton(const EventoRaton_t *evt);
/* Both outputs are required. */
VESTROL_API void evtraton_getPunto(const EventoRaton_t *evt, ublong *x, ublong *y);
VESTROL_API void evtraton_getPuntoAbs(const EventoRaton_t *evt, ublong *x_abs, ublong *y_abs);
/* Wheel movement as the native layer reported it. */
VESTROL_API ublong evtraton_getIncrementoRueda(const EventoRaton_t *evt);
/* The event's own record, valid while the event lives. */
VESTROL_API const InputEvt_t *evtraton_getModificadores(const EventoRaton_t *evt);
VESTROL_API UBBOOL evtraton_estaConsumido(const EventoRaton_t *evt);
/* Later mouse receivers ignore a consumed event. */
VESTROL_API void evtraton_consume(EventoRaton_t *evt);
/* The porCodigo flag. */
VESTROL_API UBBOOL evtraton_getFlag(const EventoRaton_t *evt);

/* CIERTO when the pointer is over comp itself (not over a child of it, nor
 * outside); the outputs (each may be NULL) then receive the pointer's screen
 * position minus the component's position turned into screen coordinates.
 * FALSO when the system cannot tell where the pointer is. */
VESTROL_API UBBOOL evtraton_raton_esta_sobre_componente(Componente_t *comp, ublong *dx, ublong *dy);

/* Stored form (version 1): x, y, wheel movement, button, kind, modifiers.
 * The screen position is not stored. */
VESTROL_API void evtraton_graba(const EventoRaton_t *evt, ubixsave_t *fichero);
/* A new event of comp (found by the caller): x_abs, y_abs = x, y, porCodigo
 * CIERTO; reads versions 0 and 1 (version 0 has no wheel movement: 0).
 * Stored records come from outside: a newer version, a kind outside 1..10, a
 * wheel movement beyond 100 notches (|delta| > 12000), a bad modifier record
 * or a failed read gives NULL and leaves nothing allocated. */
VESTROL_API EventoRaton_t *evtraton_lee(Componente_t *comp, ubixsave_t *fichero);

UB_END_C

#endif
