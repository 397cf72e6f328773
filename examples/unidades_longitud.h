// The example's own unit of length: lengths are kept in millimetres and
// shown and typed in the unit the host chose (centimetres here), through the
// unit functions a field with units calls.
#ifndef VESTROL_EXAMPLE_UNIDADES_LONGITUD_H
#define VESTROL_EXAMPLE_UNIDADES_LONGITUD_H

#include <vestrol/editud.h>

// A length field in centimetres bound to a value in millimetres.
Componente_t *unidades_crea_campo_longitud(const char *id, const wchar_t *titulo, double *milimetros);

#endif
