/* The headless layer's tables for the data-bound editors (table, record and
 * property editors) and what tests read and inject through them.
 *
 * Every slot is journaled under its field name (edittabla_funcs_t's:
 * "actualiza_presentacion", "num_filas", "selecciona", "quita_fila",
 * "inserta_fila", "copia", "acepta_datos", ...; the record editor's
 * "editficha_actualiza", "editficha_acepta"; the property editor's
 * "editprop_plegado", "editprop_nueva_fila") with the editor's component.
 *
 * The table's grid keeps, per table: a display order over the provider's
 * rows (the provider's own until headless_edittabla_ordena), the selected
 * display rows (set by headless_edittabla_selecciona), the row count of the
 * tree modes (headless_edittabla_filas_arbol, 0 at first) and one edit row
 * per display row, built when first asked; accepting writes every edit row
 * back through the schema. The user's edits are scripted with
 * headless_edittabla_escribe. State lives until the table's component is
 * destroyed or headless_reinicia. */
#ifndef HEADLESS_HEADLESS_EDITTABLA_H
#define HEADLESS_HEADLESS_EDITTABLA_H

#include <headless/headless.h>
#include <vestrol/edittabla.h>

UB_BEGIN_C

/* orden[i] is the provider row shown at display row i. */
HEADLESS_API void headless_edittabla_ordena(EditTabla *et, const ubulong *orden, ubulong n);
HEADLESS_API void headless_edittabla_selecciona(EditTabla *et, const ubulong *filas, ubulong n);
HEADLESS_API void headless_edittabla_filas_arbol(EditTabla *et, ubulong n);
/* The user types texto into a cell (display row, visible column). */
HEADLESS_API void headless_edittabla_escribe(EditTabla *et, ubulong fila, ubulong columna, const wchar_t *texto);

UB_END_C

#endif
