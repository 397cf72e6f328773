/* Cell values of list views inside the library: the range clamp of shown
 * numbers with its pending notices, and the number a cell's text holds. */
#ifndef VESTROL_LISTS_LISTA_CELDAS_H
#define VESTROL_LISTS_LISTA_CELDAS_H

#include "lists/lista_int.h"

UB_BEGIN_C

/* The date models of date cells. */
#define i_LISTA_MODELO_FECHA L"dd/mm/aaaa"
#define i_LISTA_MODELO_FECHA_HORA L"dd/mm/aaaa hh:nn"

/* The value a numeric cell of row fila shows for valor (internal units):
 * valor itself, or the nearer limit of the column's range when valor lies
 * beyond it by more than the precision; the clamp then registers the
 * column's range notice for (list, column, row), shown the next time the
 * list is shown. Undefined values, hidden zeros and drop-down cells are
 * never clamped. */
double i_lista_recorta_a_rango(Lista_t *lista, const Columna_t *columna, ubulong fila, double valor);

/* The number a generic number column's getter gives for an item (booleans
 * as 0 or 1). */
double i_lista_lee_generico(Columna_t *columna, void *item);

/* Writes a clamped value into an item: the field at the column's offset, or
 * a generic number column's setter (the value lies within the column's own
 * range); other kinds keep theirs. */
void i_lista_guarda_recortado(Columna_t *columna, void *item, double valor);

/* The number a cell holds (internal units), read from its text by cell kind;
 * a drop-down text that is no option reads as ULONG_MAX. */
double i_lista_valor_de_celda(const Lista_t *lista, ubulong fila, ubulong nColumna);
/* Reads a cell's number as toolkit_leeNumeroConDecimales does, with the same
 * answer and value; the plain shape of the list's own texts (spaces, a sign,
 * digits, the decimal separator and digits, spaces) is read without
 * allocating. Exported for the tests of the shared library. */
VESTROL_API UBBOOL i_lista_lee_numero(const wchar_t *texto, double *valor, UBBOOL conSeparadorMiles, ubulong unidad);
/* The position of a text among options (UB_ULONG_MAX when absent or without options). */
ubulong i_posicion_opcion(const ArrCadenaU *opciones, const wchar_t *texto);

/* Writes the cell's text into the row's item by the column's storage kind
 * (calculated columns keep nothing). A generic column's validator may refuse
 * (the item is then unchanged and its message dropped); a generic text the
 * host accepted is shown again as the host keeps it. A number text of a
 * generic number column is stored only when it reads back within the range.
 * Exported for the tests of the shared library; not part of the public
 * headers. */
void i_actualizaDatoCelda(Lista_t *lista, ubulong fila, ubulong nColumna);

/* A new text for what the user typed into a cell: in a COLUMNA_DOUBLE column
 * a text that reads as a number (the library's separators, the column's
 * units) is printed again at the column's precision; anything else is
 * copied. Exported for the tests of the shared library. */
wchar_t *i_normalizaTexto(const Columna_t *columna, const wchar_t *texto);

UB_END_C

#endif
