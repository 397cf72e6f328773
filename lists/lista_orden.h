/* Sorting of list views inside the library: the default comparisons that
 * columns are given when they are made, and the sort a title click runs. */
#ifndef VESTROL_LISTS_LISTA_ORDEN_H
#define VESTROL_LISTS_LISTA_ORDEN_H

#include "lists/lista_int.h"

UB_BEGIN_C

/* The default comparison of a column of that storage kind, chosen when a
 * column is made sortable. */
columna_compara_t i_orden_comparacion_por_defecto(ubulong tipoDato);
/* Check boxes: unchecked before checked. */
columna_compara_t i_orden_comparacion_checks(void);

/* The title receiver that sorts the list by the clicked column: nothing
 * unless the list is sortable. */
void i_orden_al_pulsar_titulo(Lista_t *lista, ubulong nColumna);
/* The click sort (title click and the header menu's sort entry): the list
 * must be sortable; asks first when the list confirms sorts; the same
 * column sorted ascending turns descending, anything else sorts ascending. */
void i_lista_ordena_por_clic(Lista_t *lista, ubulong nColumna);

UB_END_C

#endif
