/* Percentage layout (DISP_PORC): the children in a row (lengths are widths)
 * or a column (lengths are heights), each element taking a fraction of the
 * length that the fixed elements leave. Splitter bars between elements let
 * the user move the boundary between two neighbours; the fractions that
 * result are saved under the container's unique id at the end of every drag
 * and applied again by dispporc_setGrabable.
 *
 * Values of a fraction: 0 to 1 a share; DISPPORC_LIBRE shares equally what
 * the others leave; DISPPORC_MINIMO keeps the element's minimum length;
 * DISPPORC_BARRA marks a splitter bar (also kept at its minimum). Shares are
 * capped when they are set, so that they never add up to more than 1. */
#ifndef VESTROL_DISPPORC_H
#define VESTROL_DISPPORC_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

#define DISPPORC_LIBRE (-1.)
#define DISPPORC_MINIMO (-2.)
#define DISPPORC_BARRA (-10.)

/* Side by side, left to right; one above the other, top to bottom. */
VESTROL_API DispMgr_t *dispporc_creaCajaHorizontal(void);
VESTROL_API DispMgr_t *dispporc_creaCajaVertical(void);

/* Appends hijo with a share from 0 to 1. */
VESTROL_API void dispporc_anadeEnProp(Componente_t *comp, Componente_t *hijo, double porcentaje);
/* Appends hijo at its minimum length. */
VESTROL_API void dispporc_anadeEnPropPreferida(Componente_t *comp, Componente_t *hijo);
/* Adds a splitter bar at posicion (ULONG_MAX appends); there must be an
 * element already. barraPropia, estilo (0 to 3) and color as pnlmovil_crea;
 * a bar of style 1 cannot be dragged. */
VESTROL_API void dispporc_anadePanelMovil(Componente_t *comp, Componente_t *barra, UBBOOL barraPropia,
                                          ubulong estilo, ubulong color, ubulong posicion);
/* Sets an element's share (0 to 1); with redisponer the container is laid
 * out again when the value changed. */
VESTROL_API void dispporc_setPorcentajeComprobado(Componente_t *comp, ubulong numElemento, double porcentaje,
                                                  UBBOOL redisponer);
/* The element keeps its minimum length from now on. */
VESTROL_API void dispporc_cambiarValorDisposicion_a_Minimo(Componente_t *comp, ubulong numElemento,
                                                          UBBOOL redisponer);
VESTROL_API double dispporc_getPorcentaje(const Componente_t *comp, ubulong numElemento);
/* Every pass writes the shares it used back into the stored values. */
VESTROL_API UBBOOL dispporc_set_asigna_porcentajes_calculados_en_disposicion_panel(Componente_t *comp);
/* Applies the saved fractions of the container's unique id, when they match
 * its elements. */
VESTROL_API void dispporc_setGrabable(Componente_t *comp);

UB_END_C

#endif
