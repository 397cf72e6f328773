/* What the radio group's modules share: the radios by index and the
 * companions of associated-panel mode. */
#ifndef VESTROL_CONTROLS_RADIOGRP_INT_H
#define VESTROL_CONTROLS_RADIOGRP_INT_H

#include <vestrol/radiogrp.h>

/* Number of radios, the radio at indice, and the index of a radio
 * (UB_ULONG_MAX when it is not the group's). */
ubulong radiogrp_nousar_numRadios(const RadioGrupo_t *grupo);
Componente_t *radiogrp_nousar_radio(const RadioGrupo_t *grupo, ubulong indice);
ubulong radiogrp_nousar_indiceRadio(const RadioGrupo_t *grupo, const Componente_t *radio);

/* The companion of radio indice, or NULL out of the mode, beyond the
 * companions or when it is no longer alive. */
Componente_t *radiogrp_nousar_compAsociado(const RadioGrupo_t *grupo, ubulong indice);
/* In the mode with enabling: the companion of radio indice takes activo. */
void radiogrp_nousar_activaAsociado(RadioGrupo_t *grupo, ubulong indice, UBBOOL activo);

#endif
