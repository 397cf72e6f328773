/* What the border and percentage layouts share of a movable bar's drag. */
#ifndef VESTROL_LAYOUT_PNLMOVIL_H
#define VESTROL_LAYOUT_PNLMOVIL_H

#include <vestrol/pnlmovil.h>

UB_BEGIN_C

/* Datum of the drag receivers: the bar's record and the bar (a block of the
 * memory companion holding no other block). */
typedef struct pnlmovil_arrastre_t {
    pnlmovil_t *pnlmovil;
    Componente_t *barra;
} pnlmovil_arrastre_t;

typedef void (*pnlmovil_manejador_t)(EventoRaton_t *evt, void *dato);

/* Puts on the bar one receiver whose press handler is pulsado and one whose
 * release handler is soltado, each with its own datum. */
void pnlmovil_anadeReceptoresArrastre(Componente_t *barra, pnlmovil_t *pnlmovil, pnlmovil_manejador_t pulsado,
                                      pnlmovil_manejador_t soltado);

/* Starts a drag whose limits the caller has set: the direction, dragging on,
 * no line drawn yet, the tracking device on the bar's parent (exclusive-or
 * line of 5 pixels), the focus and the mouse capture on the bar. */
void pnlmovil_iniciaArrastre(pnlmovil_t *pnlmovil, Componente_t *barra, UBBOOL direccion);

/* Ends a drag under way: removes the tracking line, destroys the device,
 * clears dragging and releases the capture. Nothing when none is under way. */
void pnlmovil_terminaArrastre(pnlmovil_t *pnlmovil, Componente_t *barra);

/* Child's minimum length on one axis, raised to 2 when the child itself is
 * visible; 0 for an absent child. */
ubulong pnlmovil_longitudMinima(Componente_t *hijo, UBBOOL vertical);

UB_END_C

#endif
