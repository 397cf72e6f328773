/* Line behaviour: the panel that edits a line. The panel belongs to the
 * caller; the two flags tell what its accepted data may change (only the
 * line icons, or everything shown). */
#ifndef VESTROL_LTPANEL_H
#define VESTROL_LTPANEL_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef struct ltpanel_t ltpanel_t;

typedef Panel_t *(*ltpanel_panel_t)(void *dato, UBBOOL modo_insercion, ubulong linea,
                                    UBBOOL *afecta_a_icono, UBBOOL *afecta_a_todo, void *contexto);
typedef Panel_t *(*ltpanel_panel_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                             UBBOOL *afecta_a_icono, UBBOOL *afecta_a_todo, void *contexto);

VESTROL_API ltpanel_t *ltpanel_nousar_crea(ltpanel_panel_t panel_edicion);
VESTROL_API ltpanel_t *ltpanel_nousar_crea_datextra(ltpanel_panel_datextra_t panel_edicion_datextra);
VESTROL_API ltpanel_t *ltpanel_nousar_crea_sin_panel(void);
VESTROL_API void ltpanel_destruye(ltpanel_t **lt_panel);

VESTROL_API Panel_t *ltpanel_panel_edicion(const ltpanel_t *lt_panel, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                           UBBOOL *afecta_a_icono, UBBOOL *afecta_a_todo, void *contexto);

UB_END_C

#endif
