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

UB_END_C

#endif
