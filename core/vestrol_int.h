/* Operations of the component core shared by the library's own modules. */
#ifndef VESTROL_CORE_VESTROL_INT_H
#define VESTROL_CORE_VESTROL_INT_H

#include <vestrol/vestrol.h>

UB_BEGIN_C

/* Liveness: a component is alive while it is in the core's process-wide set of
 * live components. The test never reads the record. */
UBBOOL vestrol_esta_vivo(const Componente_t *comp);

/* Sends a component event of kind `tipo` (EVTCOMP_*) to the component's own
 * component-event receivers. The component must be alive. */
void vestrol_envia_evento_comp(Componente_t *comp, ubulong tipo, void *dato);

/* ---- Tree walks and internal linking ---- */
/* (end of tree) */

/* ---- Geometry, size caches and re-layout ---- */
/* Forget the cached preferred and minimum sizes (INT_MAX, preferidaCalculada
 * FALSO) of the component, or of the component and every ancestor. */
void comp_olvidaTamanos(Componente_t *comp);
void comp_olvidaTamanosHaciaArriba(Componente_t *comp);
/* (end of geometry) */

/* ---- Life cycle ---- */
/* (end of life cycle) */

/* ---- Events ---- */
/* (end of events) */

/* ---- Validation ---- */
/* (end of validation) */

UB_END_C

#endif
