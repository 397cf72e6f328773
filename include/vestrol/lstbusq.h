/* Search in a column by typed characters and through the search dialog
 * "lstbusq".
 *
 * A letter or digit (ASCII) typed in a list jumps to the next row, after the
 * current one and wrapping to row 0, whose cell in the current column begins
 * with it; every row is tried at most once, the current row last, and with no
 * current row the pass starts at row 0. A space, ".", "," or "=" opens the
 * dialog in the mode "starts with", "ends with", "contains" or "equals". The
 * dialog finds every matching row while the user types, shows "n/m" and moves
 * between the matches (Up/Page Up, Down/Page Down, Home, End, F3, Shift+F3);
 * Tab or Enter accepts, Esc cancels. Closing its window accepts too, with the
 * same steps as Enter. Every match ignores letter case by the simple case
 * folding of the strings companion (companions/ubixstr.h). */
#ifndef VESTROL_LSTBUSQ_H
#define VESTROL_LSTBUSQ_H

#include <vestrol/vstbase.h>
#include <vestrol/edittabla.h>
#include <companions/arr.h>
#include <companions/callback.h>

UB_BEGIN_C

/* Search modes. */
#define LSTBUSQ_INICIO 0u     /* the cell text starts with the search text */
#define LSTBUSQ_FIN 1u        /* ends with it */
#define LSTBUSQ_CUALQUIERA 2u /* contains it */
#define LSTBUSQ_COMPLETA 3u   /* equals it */

/* Sources searched. */
#define LSTBUSQ_ORIGEN_LISTA 0u
#define LSTBUSQ_ORIGEN_EDITTABLA 1u
#define LSTBUSQ_ORIGEN_TABLA 2u

/* Moves between the matches. */
#define LSTBUSQ_PRIMERA 0u
#define LSTBUSQ_SIGUIENTE 1u
#define LSTBUSQ_ANTERIOR 2u
#define LSTBUSQ_ULTIMA 3u

/* Shows and selects a row of the list without making it the current row. */
typedef void (*lstbusq_selecciona_fila_t)(Lista_t *lista, ubulong fila);

/* Whether a typed character starts a search. */
VESTROL_API UBBOOL lista_esCaracterAceptadoEnBusqueda(unsigned short caracter);
/* Whether the character is accepted, the mode it starts and, for a letter or
 * digit, the character the jump looks for (0 for none). */
VESTROL_API UBBOOL lstbusq_clasifica_caracter(unsigned short caracter, ubulong *modo, wchar_t *inicial);

/* The list's entry. dialogoPadre: the dialog of the list's root; nombre: the
 * title of the current column; x, y: the screen position of its header. A
 * character that is not accepted changes nothing. *filas_seleccionadas is
 * cleared at entry and receives the matching rows (the caller destroys them)
 * when the dialog accepts with more than one match in a list with multiple
 * selection. The list's current row may change. */
VESTROL_API void lstbusq_localizar_texto_en_lista(Dialogo_t *dialogoPadre, Lista_t *lista, const wchar_t *nombre,
                                                  ublong x, ublong y, unsigned short caracter,
                                                  ArrULong **filas_seleccionadas,
                                                  lstbusq_selecciona_fila_t funcion_selecciona_fila);
/* Searches the rows of a table editor from its current row (mode "starts
 * with"). callback_get_celda: const wchar_t *f(void *bloque, ubulong *fila),
 * the cell text of a row (borrowed; NULL counts as empty). The selection
 * callback, void f(void *bloque, ubulong *fila), is taken over (*callback
 * cleared) and destroyed at the end. filas_seleccionadas is optional: with it
 * the matching rows are handed out when at least one row matches. */
VESTROL_API void lstbusq_localizar_texto_en_EditTabla(Dialogo_t *dialogoPadre, EditTabla *editTabla,
                                                      const callback_t *callback_get_celda,
                                                      const wchar_t *nombre_columna, ublong x, ublong y,
                                                      ArrULong **filas_seleccionadas,
                                                      callback_t **callback_selecciona_fila);
/* Searches an array of cell texts (borrowed) from fila_inicial, under the
 * caller's title; no rows are handed out. The selection callback is taken
 * over as above. */
VESTROL_API void lstbusq_localizar_texto_en_tabla(Dialogo_t *dialogoPadre, const wchar_t *titulo,
                                                  const ArrCadenaU *celdas_columna, ubulong fila_inicial,
                                                  ublong x, ublong y, callback_t **callback_selecciona_fila);

UB_END_C

#endif
