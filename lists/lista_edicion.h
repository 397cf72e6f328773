/* Editing of list cells inside the library: validation of typed text, the
 * store road with its change notices, multi-row edits, reference columns and
 * fresh references, and the acceptance of the list's data. */
#ifndef VESTROL_LISTS_LISTA_EDICION_H
#define VESTROL_LISTS_LISTA_EDICION_H

#include "lists/lista_int.h"
#include "lists/lista_filtro.h" /* i_FiltroSuspendido */

UB_BEGIN_C

/* The number check of a typed text against its column: a blank text or one
 * that does not read as a number (the column's separators and units) is
 * refused with message 66164; the number is rounded to the precision and a
 * value beyond the range by more than 5e-10 is refused with the column's
 * range text. On CIERTO the shown and the internal value are stored (each
 * address may be NULL); on FALSO *mensaje (when given) receives a new text. */
UBBOOL i_validaNumero(const wchar_t *texto, const Columna_t *columna, double *mostrado, double *interno,
                                  wchar_t **mensaje);

/* Validation of a text for cell (fila, nColumna) by cell kind and storage
 * kind. CIERTO: *nuevoTexto is the new text to store, *mensaje stays NULL.
 * FALSO: *nuevoTexto stays NULL and *mensaje holds the reason (a host
 * validator refusing without a reason gets message 115712). */
UBBOOL i_validaTextoCelda(const wchar_t *texto, wchar_t **nuevoTexto, Lista_t *lista, ubulong fila,
                                      ubulong nColumna, wchar_t **mensaje);

/* The common store road: normalise, keep the cell's previous text in
 * valorTemporal, validate; accepted, the cell takes the new text, the item
 * is written and the change notices run (CIERTO). Refused (FALSO), *mensaje
 * is a new text for the caller and the cell shows the refused text until
 * the caller restores valorTemporal. */
UBBOOL i_setTextoCelda(Lista_t *lista, ubulong fila, ubulong nColumna, const wchar_t *texto,
                                   UBBOOL porCodigo, wchar_t **mensaje);

/* Puts a copy of texto into the cell and writes it into the item. */
void i_setTextoYDato(Lista_t *lista, ubulong fila, ubulong nColumna, const wchar_t *texto);

/* The change notices of one cell: the column's change receivers (code 1, no
 * data change), the totals row, the list's action with porCodigo. */
void i_notificaCambioCelda(Lista_t *lista, ubulong fila, ubulong nColumna, UBBOOL porCodigo);

/* The several-rows notice for the changed rows filas (indices of the rows in
 * use) of column nColumna: the column's before callback, steps 1 and 2 of
 * the change notices for each editable row with the current cell moved
 * there, the after callback, one action of the list, the current cell put
 * back. forzarCambioDatos (header buttons; porCodigo must be CIERTO) ends
 * with a data change of the list's component. */
void i_notificaCambioVariasFilas(Lista_t *lista, ubulong nColumna, const ArrULong *filas, UBBOOL porCodigo,
                                 UBBOOL forzarCambioDatos);

/* Fresh references for the row just inserted (ultimaFilaAnadida) in every
 * reference column, when the list has more than one row in use. */
void i_asignaNuevasReferencias(Lista_t *lista, ubulong fila);
/* Fresh references of row fila (rows in use) in every reference column, each
 * the first successor of row base's text that no row holds. */
void i_ponReferenciasNuevas(Lista_t *lista, ubulong fila, ubulong base);

/* A check-box click of the user: valorTemporal keeps the cell's text, the
 * cell's truth value is inverted and stored. FALSO (nothing changed) for a
 * cell that is not editable. */
UBBOOL i_lista_conmuta_check(Lista_t *lista, ubulong fila, ubulong nColumna);

/* A value a generic boolean or date column's host validator refused while
 * the cell's text was being stored: the cell shows the item's value again
 * and the user is told (message 115712 with the refused text). */
void i_lista_rechazo_al_guardar(Lista_t *lista, ubulong fila, ubulong nColumna, const wchar_t *texto);

/* The dialog holding the list, NULL while the list is not in one. */
Dialogo_t *i_lista_dialogo(const Lista_t *lista);

/* The reference check of a reference column, with the signature of an
 * action receiver (dato: the column). The change notices run it first, ahead
 * of the column's own change receivers, for the cell being notified (the
 * current cell when no notice is running): a blank text or one another row
 * holds (letter case aside) is refused with its message, the cell and the
 * item get valorTemporal back and the event's chain is stopped. */
void lista_verifica_referencias_columna(EventoAccion_t *evt, void *dato);

/* ---- Acceptance (lista_acepta.cpp) ---- */

/* The may-finish check of the list: an empty list that may not be, drop-down
 * data without an option, the host's item checks; the visible-row filter is
 * suspended meanwhile. */
UBBOOL i_sePuedeFinalizarLista(Lista_t *lista);
/* Takes the list's data over into the host's array (paraCerrar: the dialog is
 * finishing); answers whether the host's data changed. */
UBBOOL i_aceptaDatosLista(Lista_t *lista, Componente_t *comp, UBBOOL paraCerrar);
/* Whether the row at fila (all rows) differs from the item at the same place
 * of datos: a row beyond the items is new. */
UBBOOL i_filaHaCambiado(Lista_t *lista, ubulong fila, const ArrPuntero *datos);
/* Whether all rows, in order, equal the items of datos by that comparison
 * (as many rows as items). */
UBBOOL i_lista_filas_iguales(Lista_t *lista, const ArrPuntero *datos);

UB_END_C

#endif
