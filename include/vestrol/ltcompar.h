/* Line behaviour: comparison of two documents, either by the application's
 * iguales or by the bytes its graba writes to a memory serialisation output
 * (nothing else of the documents is compared). */
#ifndef VESTROL_LTCOMPAR_H
#define VESTROL_LTCOMPAR_H

#include <vestrol/vstbase.h>
#include <companions/ubixsave.h>
UB_BEGIN_C

typedef struct ltcompar_t ltcompar_t;

typedef void (*ltcompar_graba_t)(const void *dato, ubixsave_t *ubixsave);
typedef UBBOOL (*ltcompar_iguales_t)(const void *dato1, const void *dato2);

VESTROL_API ltcompar_t *ltcompar_nousar_crea_compara_con_ubixsave(ltcompar_graba_t graba);
VESTROL_API ltcompar_t *ltcompar_nousar_crea_compara_con_iguales(ltcompar_iguales_t iguales);
VESTROL_API void ltcompar_destruye(ltcompar_t **compara);

VESTROL_API UBBOOL ltcompar_son_iguales(const ltcompar_t *compara, const void *dato1, const void *dato2);

UB_END_C

#endif
