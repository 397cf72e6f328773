// The panel that edits a line.
#define VST_LUGAR "ltpanel (VESTROL.DLL)"
#include "core/vstassert.h"
#include "tablists/ltcompor_int.h"

// Stores a single callback, plain or datextra, that supplies the panel for editing a line, and
// forwards the request to it. A list without a panel gets a record with neither form set.
ltpanel_t *ltpanel_nousar_crea(ltpanel_panel_t panel_edicion)
{
    vst_assert_no_null(panel_edicion);
    ltpanel_t *lt_panel = lt_crea<ltpanel_t>();
    lt_panel->panel_edicion = panel_edicion;
    return lt_panel;
}

ltpanel_t *ltpanel_nousar_crea_datextra(ltpanel_panel_datextra_t panel_edicion_datextra)
{
    vst_assert_no_null(panel_edicion_datextra);
    ltpanel_t *lt_panel = lt_crea<ltpanel_t>();
    lt_panel->panel_edicion_datextra = panel_edicion_datextra;
    return lt_panel;
}

ltpanel_t *ltpanel_nousar_crea_sin_panel(void)
{
    return lt_crea<ltpanel_t>();
}

void ltpanel_destruye(ltpanel_t **lt_panel)
{
    LT_DESTRUYE(lt_panel, ltpanel_t);
}

// There is no flag and no default answer here, so it is for records created with a callback. The
// two output pointers and contexto pass through untouched.
Panel_t *ltpanel_panel_edicion(const ltpanel_t *lt_panel, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                               UBBOOL *afecta_a_icono, UBBOOL *afecta_a_todo, void *contexto)
{
    vst_assert_no_null(lt_panel);
    return LT_LLAMA(lt_panel, panel_edicion, dato, datextra, modo_insercion, linea, afecta_a_icono, afecta_a_todo, contexto);
}
