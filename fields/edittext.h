/* What the component core and the field's own sources share of text fields. */
#ifndef VESTROL_FIELDS_EDITTEXT_H
#define VESTROL_FIELDS_EDITTEXT_H

#include <vestrol/edittext.h>

UB_BEGIN_C

/* Validates and stores texto as the accepted text (see edittext.cpp);
 * answers whether it was accepted. */
UBBOOL edittext_nousar_validaYGuardaTexto(EditText_t *edit, const wchar_t *texto, UBBOOL actualizaVentana);
/* Registers the field as drag source and drop target of its text. */
void edittext_nousar_registraDragDrop(EditText_t *edit);

UB_END_C

#endif
