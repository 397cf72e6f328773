/* The headless layer's tabulated-list table and what tests read and inject
 * through it.
 *
 * Every slot is journaled under its slot name ("redibuja", "actualiza",
 * "marca_destino_drop", "linea_destino_drop", "raton_clic", "raton_pulsado",
 * "ir_a_linea") with the list's component as the entry's component and the
 * lines and points as numbers.
 *
 * The line under the pointer during a drag is the one set for the list with
 * headless_listab_establece_linea_bajo_puntero (ULONG_MAX, none, until set;
 * forgotten when the toolkit loads the kind's table again).
 *
 * The scripted actions stand for the user: each calls the library's notices
 * or mouse entry points in the order a native list does. */
#ifndef HEADLESS_HEADLESS_LISTAB_H
#define HEADLESS_HEADLESS_LISTAB_H

#include <headless/headless.h>
#include <vestrol/listab.h>

UB_BEGIN_C

HEADLESS_API void headless_listab_establece_linea_bajo_puntero(const listab *listab, ubulong linea);

/* The user clicks a line: asks leave (listab_notificaDeSeleccion) and, when
 * granted, reports the selection (listab_notificaSeleccion), both not by
 * program. Answers whether the selection moved. */
HEADLESS_API UBBOOL headless_listab_inyecta_seleccion(listab *listab, ubulong linea);
/* The user types a new text for a line in place (listab_setTextoDeLinea). */
HEADLESS_API void headless_listab_inyecta_texto(listab *listab, ubulong linea, const wchar_t *texto);
/* The user drags the selected line of origen with the mouse: a press at
 * (5, 5), a move 20 pixels right (the drag starts when the list allows it), a
 * move over destino with linea under the pointer and, when soltar, the
 * release there. destino may be origen. */
HEADLESS_API void headless_listab_inyecta_drag(listab *origen, listab *destino, ubulong linea, UBBOOL soltar);

UB_END_C

#endif
