/* The list's menus inside the library: marking all checks of a column and
 * the pop-up panel of a check column's title. */
#ifndef VESTROL_LISTS_LISTA_MENUS_H
#define VESTROL_LISTS_LISTA_MENUS_H

#include "lists/lista_int.h"

UB_BEGIN_C

/* Marks (valor), or inverts (invertir), the check of every editable cell of
 * the column among the rows in use, then reports one header action over
 * those rows and refreshes the list. A column with a ribbon marking callback
 * has the callback run instead (lista_get_en_evento_marcado_chekcs_columna_lista
 * tells it what to do). Any other column must be a check, icon or ribbon-cell
 * column. */
void i_lista_marca_todos_checks(Lista_t *lista, ubulong nColumna, UBBOOL invertir, UBBOOL valor);

/* The panel "menu_ordenar_y_marcar_checks" of a check column's title: the
 * button "ordenar" when the list can sort by the column, then "marcar",
 * "desmarcar" and "invertir" when the column is editable. NULL (nothing to
 * show) when none applies, when marking by the title is off or when the list
 * has no rows in use. Each button runs its action and then closes the list's
 * header pop-up dialog when there is one. */
Panel_t *i_lista_panel_marcar_checks(Lista_t *lista, ubulong nColumna);

/* Shows a panel (taken over) as the list's header pop-up: the earlier
 * pop-up of the list is destroyed, and a modeless dialog with that id and
 * no title is made at the native position of the column's title, over the
 * list's dialog, kept as the list's pop-up, given a close request whenever
 * it is deactivated, and opened. The list must have its native part. */
void i_lista_muestra_popup_cabecera(const char *id, Lista_t *lista, ubulong nColumna, Panel_t *panel);

/* Opens that panel as the list's header pop-up
 * "menu_ordenar_y_marcar_checks". Nothing when there is no panel to show. */
void i_lista_muestra_popup_marcar_checks(Lista_t *lista, ubulong nColumna);
/* The same with the signature of a column-title receiver (rcpcolum_crea). */
void i_lista_receptor_titulo_marcar_checks(Lista_t *lista, ubulong nColumna);

/* Adds that receiver to the column's title receivers (check-box, icon and
 * ribbon-cell columns, when they are made). */
void i_lista_anade_popup_marcar_checks(Columna_t *columna);

/* The title pop-up of an editable colour column while marking by the title
 * is on: the panel "opcion_columna_color" with the button "todos", shown as
 * the pop-up "opciones_para_columna_color". The button asks for one colour
 * (the palette chooser at the column's cell of row 0, or the RGB chooser in
 * an OK/Cancel dialog), puts it into every editable cell of the column,
 * stored into the items, reports one header action over the rows and
 * finishes the pop-up; a cancelled chooser changes nothing. Nothing for
 * other columns. Has the signature of a column-title receiver. */
void i_lista_muestra_popup_color(Lista_t *lista, ubulong nColumna);

/* Adds that receiver to the column's title receivers (editable colour
 * columns, when they are made). */
void i_lista_anade_popup_color(Columna_t *columna);

/* Whether the cell may be edited (column, row and cell conditions). */
UBBOOL lista_celdaEsEditable(Lista_t *lista, ubulong nFila, ubulong nColumna);

UB_END_C

#endif
