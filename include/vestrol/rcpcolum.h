/* Receivers of clicks on the title of a list column. */
#ifndef VESTROL_RCPCOLUM_H
#define VESTROL_RCPCOLUM_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef void (*rcpcolum_alHacerClick_t)(Lista_t *lista, ubulong columna);

/* The function is required. */
VESTROL_API ReceptorColumna_t *rcpcolum_crea(rcpcolum_alHacerClick_t alHacerClick);
VESTROL_API void rcpcolum_destruye(ReceptorColumna_t **rcp);

/* Calls the function with the list and the column index. */
VESTROL_API void rcpcolum_lanza(ReceptorColumna_t *rcp, Lista_t *lista, ubulong columna);

UB_END_C

#endif
