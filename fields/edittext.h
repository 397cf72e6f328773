/* What the component core asks of text fields. The text fields come later;
 * until then no component of kind IT_EDITTEXT has its record. */
#ifndef VESTROL_FIELDS_EDITTEXT_H
#define VESTROL_FIELDS_EDITTEXT_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef struct EditText_t EditText_t;

/* The text field's kind record; the component must be of kind IT_EDITTEXT. */
EditText_t *edittext_getEdit(Componente_t *comp);
/* Validates the text being edited as when the field loses the focus; *ok
 * tells whether it was valid (an invalid text is refused with the field's
 * own message and the previous text comes back). */
void edittext_notificaPierdeFoco(EditText_t *edit, UBBOOL validar, UBBOOL *ok);

UB_END_C

#endif
