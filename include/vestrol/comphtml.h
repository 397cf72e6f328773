/* Questions of a renderer that shows dialogs as HTML, one positioned layer per
 * component, answered in the library's own terms: where a component's layer
 * goes inside its parent's, where the title of a bordered panel and the
 * content of a tab control sit, which button or radio button is selected,
 * and the ids of components without their kind prefix.
 *
 * The set size of a component is the size its layout last gave it
 * (comp_setLimites); the current size is the size it has. Sizes worked out
 * here never wrap below 0, and positions saturate at the 32-bit range. */
#ifndef VESTROL_COMPHTML_H
#define VESTROL_COMPHTML_H

#include <vestrol/vstbase.h>

/* The title of a bordered panel sits this many pixels in, less the
 * thickness of the border. */
#define COMPHTML_DESPLAZAMIENTO_TITULO 10

UB_BEGIN_C

/* CIERTO for a panel (IT_PANEL) with a border, FALSO for anything else. */
VESTROL_API UBBOOL comphtml_es_panel_con_borde(const Componente_t *componente);

/* The title of a bordered panel: x = 10, y = minus half the top border
 * (rounded towards 0). Both outputs are required. */
VESTROL_API void comphtml_dame_posicion_titulo_panel(Componente_t *comp, ublong *x, ublong *y);

/* The content layer of a tab control: x = 0, y = top border - bottom border,
 * width = set width - 2 x margen, height = set height - top border - margen.
 * All four outputs are required. */
VESTROL_API void comphtml_dame_datos_capa_contenidos_solapas(Componente_t *comp, ubulong margen, ublong *x,
                                                             ublong *y, ubulong *ancho, ubulong *alto);

/* The layer of a component inside its parent's layer, from its position and
 * set size, with d = 10 - grosor: inside a bordered panel it moves up by d;
 * otherwise a text field moves up by 3 and a child of a tab control moves by
 * minus the tab control's left and top borders; a bordered panel itself then
 * moves down by d and loses d + 2 x grosor of height (its height must be at
 * least d) and 2 x grosor of width. The component must have a parent; all
 * four outputs are required. */
VESTROL_API void comphtml_dame_posicion_y_dimensiones_capa_componente(Componente_t *componente, ubulong grosor,
                                                                      ublong *x, ublong *y, ubulong *ancho,
                                                                      ubulong *alto);

/* The current size; both outputs are required. */
VESTROL_API void comphtml_dame_tamanyo_componente(const Componente_t *comp, ubulong *ancho, ubulong *alto);

/* A new text (ubixstr_destruye): the unique id without its kind prefix, cut
 * at its first "#"; resto (may be NULL) receives a new text of what follows
 * the "#", or of the whole id without prefix when there is none. */
VESTROL_API char *comphtml_dame_id_sin_prefijo(const Componente_t *comp, char **resto);

/* New texts as comphtml_dame_id_sin_prefijo without the rest, or NULL when
 * nothing is selected: the pressed button of a button's group, or the
 * button itself without group; the radio button's group; the selected radio
 * button of the group. */
VESTROL_API char *comphtml_dame_id_boton_seleccionado(Componente_t *comp);
VESTROL_API char *comphtml_dame_id_radio_grupo(Componente_t *comp);
VESTROL_API char *comphtml_dame_id_radio_seleccionado(Componente_t *comp);

/* The panel's component after the tree's one-time initialisation, so that a
 * tree never opened natively is complete for rendering. */
VESTROL_API Componente_t *comphtml_inicializa_componente_de_panel(Panel_t *panel);

UB_END_C

#endif
