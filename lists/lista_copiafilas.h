/* Copy and paste of a list's rows, for the list's menus. */
#ifndef VESTROL_LISTS_LISTA_COPIAFILAS_H
#define VESTROL_LISTS_LISTA_COPIAFILAS_H

#include "lists/lista_int.h"

UB_BEGIN_C

/* The native part's selected rows (not owned), NULL without the native part
 * or when it reports none. */
const ArrULong *i_lista_filas_seleccionadas_nativas(Lista_t *lista);

/* The setter the system-clipboard paste puts each cell text through: the
 * cell's full validation by program; a refused text leaves the cell and the
 * item as they were, without a message. */
UBBOOL i_lista_cambiaTextoCeldaSiEsValido(Lista_t *lista, ubulong fila, ubulong columna, const wchar_t *texto);

UB_END_C

#endif
