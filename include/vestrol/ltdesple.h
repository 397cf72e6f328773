/* Line behaviour: folding lines and their parent lines. */
#ifndef VESTROL_LTDESPLE_H
#define VESTROL_LTDESPLE_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>
/* Lets an application describe how its lines fold by handing over four callbacks, which an opaque
   record keeps for later dispatch. The callbacks come in two forms: the plain one receives dato,
   the datextra one receives datextra as well. The dispatch functions take both pointers whatever
   form the record was built with, so their callers need not know which one is in use. A record is
   made by one of the three creators, passed as const to the queries and actions, and ended with
   ltdesple_destruye. */
UB_BEGIN_C

typedef struct ltdesple_t ltdesple_t;

/* CIERTO when the line folds; it then fills both addresses. */
typedef UBBOOL (*ltdesple_es_plegable_t)(void *dato, UBBOOL modo_insercion, ubulong linea,
                                         UBBOOL *se_puede_desplegar, UBBOOL *se_puede_plegar);
/* Same contract as the plain form, answer and both flags included, with datextra as second
   argument. */
typedef UBBOOL (*ltdesple_es_plegable_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                                  UBBOOL *se_puede_desplegar, UBBOOL *se_puede_plegar);
/* Appends the numbers of the line's parent lines to padres; cero is 0. */
typedef void (*ltdesple_padres_t)(void *dato, ArrULong *padres, ubulong cero, UBBOOL modo_insercion, ubulong linea);
/* The array comes from the caller: the callback adds to it and neither creates nor returns one. */
typedef void (*ltdesple_padres_datextra_t)(void *dato, void *datextra, ArrULong *padres, ubulong cero,
                                           UBBOOL modo_insercion, ubulong linea);
/* One type serves for unfolding and folding, so the compiler cannot notice the two arguments being
   swapped in a creator. */
typedef void (*ltdesple_cambia_t)(void *dato, UBBOOL modo_insercion, ubulong linea);
typedef void (*ltdesple_cambia_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);

VESTROL_API ltdesple_t *ltdesple_nousar_crea_desplegable(ltdesple_es_plegable_t es_plegable_desplegable,
                                                         ltdesple_padres_t anyade_padres_en_arbol,
                                                         ltdesple_cambia_t despliega, ltdesple_cambia_t pliega);
VESTROL_API ltdesple_t *ltdesple_nousar_crea_desplegable_datextra(ltdesple_es_plegable_datextra_t es_plegable_desplegable_datextra,
                                                                  ltdesple_padres_datextra_t anyade_padres_en_arbol_datextra,
                                                                  ltdesple_cambia_datextra_t despliega_datextra,
                                                                  ltdesple_cambia_datextra_t pliega_datextra);
VESTROL_API ltdesple_t *ltdesple_nousar_crea_no_desplegable(void);
VESTROL_API void ltdesple_destruye(ltdesple_t **desple);

/* Takes no line, so the answer is about the record as a whole; ask
   ltdesple_es_plegable_desplegable about a single line. */
VESTROL_API UBBOOL ltdesple_hay_elementos_desplegables(const ltdesple_t *desple);
VESTROL_API UBBOOL ltdesple_es_plegable_desplegable(const ltdesple_t *desple, void *dato, void *datextra, UBBOOL modo_insercion,
                                                    ubulong linea, UBBOOL *se_puede_desplegar, UBBOOL *se_puede_plegar);
/* A new array (arr_DestruyeULong) of the line's parent lines. */
VESTROL_API ArrULong *ltdesple_anyade_padres_en_arbol(const ltdesple_t *desple, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API void ltdesple_despliega(const ltdesple_t *desple, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API void ltdesple_pliega(const ltdesple_t *desple, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);

UB_END_C

#endif
