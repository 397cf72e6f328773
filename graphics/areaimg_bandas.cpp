/* Band areas. */
#define VST_LUGAR "areaband (VESTROL.DLL)"
#include <vestrol/areaband.h>
#include "core/vstassert.h"

#include <vestrol/panel.h>
#include <vestrol/vestrol.h>

#include <companions/ubixspy.h>

// Makes band areas: components whose datum is a small record pointing back at them, freed by the
// destroyer given here, and which take panels as children through each panel's own component.
static void i_destruyeBandas(void **item)
{
    vst_assert_no_null(item);
    vst_assert_no_null(*item);
    UBIXSPY_FREE(item, AreaBandas_t);
}

Componente_t *areaband_crea(const char *id)
{
    AreaBandas_t *bandas = UBIXSPY_MALLOC(AreaBandas_t);
    // The record is allocated first because the component takes it as datum; its comp field can
    // only be filled afterwards.
    bandas->comp = comp_crea(IT_AREABANDAS, bandas, L"", id, NULL, i_destruyeBandas);
    comp_nousar_creaHijos(bandas->comp);
    return bandas->comp;
}

void areaband_anadePanel(Componente_t *area, Panel_t *panel)
{
    vst_assert_no_null(area);
    vst_assert(area->tipo == IT_AREABANDAS);
    vst_assert_no_null(panel);
    comp_anadeHijo(area, panel_getComp(panel));
}

Componente_t *areaband_getComponente(const AreaBandas_t *area)
{
    vst_assert_no_null(area);
    return area->comp;
}
