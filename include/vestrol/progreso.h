/* Progress bars (kind IT_PROGRESO).
 *
 * The bar keeps the caller's limits and its position on a fixed scale of
 * 0 to PROGRES_ESCALA steps; a value maps linearly from the limits onto the
 * scale. The native layer draws the bar from the record and is told, through
 * the kind's table, only when the position changes (and only while the
 * window exists); each change then fires the bar's action receivers by
 * program. */
#ifndef VESTROL_PROGRESO_H
#define VESTROL_PROGRESO_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

#define PROGRES_ESCALA 400

typedef struct Progreso_t Progreso_t;
typedef struct progres_impl_t progres_impl_t;

/* Read by the native layer when it creates and draws the window. */
struct Progreso_t {
    Componente_t *comp;
    ubulong ancho;
    ubulong alto;
    ublong valorMinimo;
    ublong valorMaximo;
    ublong minimoBarra;
    ublong maximoBarra;
    ublong posicion;
};

/* The position in the record has changed: the bar must be redrawn. */
typedef void (*progres_notificaCambio_t)(Progreso_t *progres);

/* The kind's native table (one slot, required). */
VESTROL_API progres_impl_t *progres_creaImpl(progres_notificaCambio_t func_notifica_cambio);

/* A bar of that size, limits 0 and 400, at position 0; not a tab stop. */
VESTROL_API Componente_t *progres_crea(const char *id, ubulong ancho, ubulong alto);
VESTROL_API Progreso_t *progres_getProgres(const Componente_t *comp);
VESTROL_API Componente_t *progres_getComp(const Progreso_t *progres);

/* New limits (minimo not above maximo, both up to 0x7FFFFFFF); the position
 * goes back to 0 and the change is always told. */
VESTROL_API void progres_setValorLimites(Progreso_t *progres, ubulong minimo, ubulong maximo);
/* Moves the bar to the value's place. A value outside the limits is reported
 * (the process goes on) and shown at the nearer end. */
VESTROL_API void progres_setValor(Progreso_t *progres, ubulong valor);

UB_END_C

#endif
