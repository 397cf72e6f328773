/* Help manager of a component: help zones, help text under a point, and whether any part has help. */
#ifndef VESTROL_GESTAYUD_H
#define VESTROL_GESTAYUD_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>

UB_BEGIN_C

/* A new pointer array of rectangles (four ublong: left, top, right, bottom in the
 * component's coordinates), one per part with help; the caller owns it. */
typedef ArrPuntero *(*gestayud_ayudaZonas_t)(Componente_t *comp);
/* The help text (new wide text) of the part under the screen point, or NULL. On a
 * hit x, y move to the part's bottom centre on the screen and indice receives the
 * part's position among the parts with help. */
typedef wchar_t *(*gestayud_ayudaTexto_t)(Componente_t *comp, ublong *x, ublong *y, ubulong *indice);
typedef UBBOOL (*gestayud_hayAyudaParticular_t)(Componente_t *comp);

VESTROL_API gestayud_t *gestayud_crea(Componente_t *comp, gestayud_ayudaZonas_t ayudaZonas,
                                      gestayud_ayudaTexto_t ayudaTexto,
                                      gestayud_hayAyudaParticular_t hayAyudaParticular);
VESTROL_API void gestayud_destruye(gestayud_t **gestayud);
VESTROL_API wchar_t *gestayud_dameTextoAyuda(const gestayud_t *gestayud, ublong *x, ublong *y, ubulong *indice);
VESTROL_API ArrPuntero *gestayud_zonasAyuda(const gestayud_t *gestayud);
VESTROL_API UBBOOL gestayud_hayAyudaParticular(const gestayud_t *gestayud);

UB_END_C

#endif
