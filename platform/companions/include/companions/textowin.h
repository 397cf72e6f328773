/* Texts of the Windows utilities: the face they are written in. */
#ifndef COMPANIONS_TEXTOWIN_H
#define COMPANIONS_TEXTOWIN_H

#include <companions/ubbase.h>

UB_BEGIN_C

/* The default face of the utilities' texts (a copy is kept; empty at start). */
UBCOMP_API void textowin_set_nombre_fuente_por_defecto_u(const wchar_t *nombre);
/* The face kept, valid until the next change. */
UBCOMP_API const wchar_t *textowin_get_nombre_fuente_por_defecto_u(void);

UB_END_C

#endif
