/* Window-list dialogs: two modal OK/Cancel dialogs over the child windows of
 * a frame component. Both show one numbered row per child, in child order,
 * with the child's caption; the list works on the frame's children array
 * itself, so a row moved in the order dialog is a child moved in the frame.
 * Both open over the dialog that contains the frame component. */
#ifndef VESTROL_LISTVENT_H
#define VESTROL_LISTVENT_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>

UB_BEGIN_C

/* Lets the user pick a child. On entry *indice is the row selected first;
 * when accepted it holds the chosen row, which is below the number of
 * children. CIERTO when accepted; a cancelled dialog, or one accepted with no
 * row selected, answers FALSO and leaves *indice as it was. */
VESTROL_API UBBOOL listvent_lanza_seleccion_ventana(Componente_t *frame, ubulong *indice);

/* Lets the user reorder the children with up and down buttons. Accepted:
 * *orden receives a new array (arr_DestruyeULong) with one entry per child:
 * entry i is the index after the dialog of the child that stood at index i
 * before it. Cancelled: the children are put back in the order they had on
 * entry and *orden is set to NULL. CIERTO when accepted. */
VESTROL_API UBBOOL listvent_lanza_orden_ventanas(Componente_t *frame, ArrULong **orden);

/* A new text (widestr_destruye): the dialogs' title in the current language. */
VESTROL_API wchar_t *listvent_msg_seleccionar_ventana(void);

UB_END_C

#endif
