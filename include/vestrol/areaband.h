/* Band areas (kind IT_AREABANDAS): plain containers to which panels are
 * added as bands, in order. */
#ifndef VESTROL_AREABAND_H
#define VESTROL_AREABAND_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef struct AreaBandas_t AreaBandas_t;

/* The kind record. */
struct AreaBandas_t {
    Componente_t *comp;
};

/* Empty text, no children yet. */
VESTROL_API Componente_t *areaband_crea(const char *id);
/* Appends the panel's component as the last band. */
VESTROL_API void areaband_anadePanel(Componente_t *area, Panel_t *panel);
VESTROL_API Componente_t *areaband_getComponente(const AreaBandas_t *area);

UB_END_C

#endif
