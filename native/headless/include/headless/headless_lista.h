/* The headless layer's list table and what tests read and inject through it.
 *
 * Every slot is journaled under its slot name ("insertaFila", "quitaItem",
 * "setIndiceSeleccionado", ...) with the list's component as the entry's
 * component. While the list's window exists the layer keeps the native
 * selected-row array (slot filasSeleccionadas hands it out live) and the
 * column titles it was given; both are forgotten with the window. When the
 * window is built the list reads its saved column order (lista_abriendo_lista).
 *
 * Fixed metrics: columns 100 pixels wide, rows and the header 20 pixels high;
 * cell (f, c) starts at (100 c, 20 + 20 f), the header of column c at (100 c, 0). */
#ifndef HEADLESS_HEADLESS_LISTA_H
#define HEADLESS_HEADLESS_LISTA_H

#include <headless/headless.h>
#include <vestrol/lista.h>

UB_BEGIN_C

/* Rows shown at once (slot numeroElementosQueSeVenEnLista); 20 until set,
 * and again after headless_reinicia. */
HEADLESS_API void headless_lista_establece_filas_visibles(ubulong filas);
/* The native selected-row array of the list's window, NULL when it has none. */
HEADLESS_API const ArrULong *headless_lista_filas_seleccionadas(const Lista_t *lista);
/* The user selects these rows (num indices) in the list's window, as the
 * native list would with Ctrl or Shift: only the native selected-row array
 * changes, no notification is sent. Nothing without a window. */
HEADLESS_API void headless_lista_establece_filas_seleccionadas(const Lista_t *lista, const ubulong *filas, ubulong num);
/* The title last given for a column, NULL when none was given. */
HEADLESS_API const wchar_t *headless_lista_titulo_columna(const Lista_t *lista, ubulong columna);

/* The user opens the drop-down of cell (fila, columna): the layer asks the
 * list for the cell's options with their booleans (lista_getOpcionesPopUp),
 * journals "abreDesplegable" with the row, the column and the texts it shows,
 * and answers those texts (a new array the caller frees): the options offered
 * (no booleans, or theirs CIERTO) that are not empty, in order. */
HEADLESS_API ArrCadenaU *headless_lista_abre_desplegable(Lista_t *lista, ubulong fila, ubulong columna);

/* The six notifications, as the native list sends them. */
HEADLESS_API void headless_lista_inyecta_cambio_seleccion(Lista_t *lista, ubulong fila, ubulong columna);
HEADLESS_API void headless_lista_inyecta_accion(Lista_t *lista);
HEADLESS_API void headless_lista_inyecta_cambia_check(Lista_t *lista, ubulong fila, ubulong columna);
HEADLESS_API UBBOOL headless_lista_inyecta_doble_click(Lista_t *lista, ubulong fila, ubulong columna);
HEADLESS_API void headless_lista_inyecta_tecla(Lista_t *lista, unsigned short tecla, ArrULong **filas_seleccionadas);
HEADLESS_API void headless_lista_inyecta_raton_soltado(Lista_t *lista, ubulong fila, ubulong columna);

UB_END_C

#endif
