/* Line behaviour: deleting and duplicating lines of a tabulated document.
 * Every record is created here, taken over by a list creator and destroyed
 * with ltbordup_destruye. The dispatches assert that the feature is on. */
#ifndef VESTROL_LTBORDUP_H
#define VESTROL_LTBORDUP_H

#include <vestrol/vstbase.h>

/* Puts an application's four callbacks, two that ask whether a line may be deleted or duplicated
   and two that do it, behind one opaque record. The creator chosen fixes whether they receive
   datextra, while the dispatches take it either way, so a list calls both kinds alike. */
UB_BEGIN_C

typedef struct ltbordup_t ltbordup_t;

typedef UBBOOL (*ltbordup_puede_t)(void *dato, UBBOOL modo_insercion, ubulong linea);
typedef UBBOOL (*ltbordup_puede_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
typedef void (*ltbordup_cambia_t)(void *dato, UBBOOL modo_insercion, ubulong linea);
typedef void (*ltbordup_cambia_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);

VESTROL_API ltbordup_t *ltbordup_nousar_crea_borrable_duplicable(
        ltbordup_puede_t puede_borrar, ltbordup_puede_t puede_duplicar,
        ltbordup_cambia_t borra, ltbordup_cambia_t duplica);
VESTROL_API ltbordup_t *ltbordup_nousar_crea_borrable_duplicable_datextra(
        ltbordup_puede_datextra_t puede_borrar_datextra, ltbordup_puede_datextra_t puede_duplicar_datextra,
        ltbordup_cambia_datextra_t borra_datextra, ltbordup_cambia_datextra_t duplica_datextra);
VESTROL_API ltbordup_t *ltbordup_nousar_crea_no_borrable_duplicable(void);
VESTROL_API void ltbordup_destruye(ltbordup_t **borrar_duplicar);

/* To be asked before the four dispatches below: a record from
   ltbordup_nousar_crea_no_borrable_duplicable has the feature off, and they would assert on it. */
VESTROL_API UBBOOL ltbordup_se_puede_borrar_duplicar(const ltbordup_t *borrar_duplicar);
VESTROL_API UBBOOL ltbordup_puede_borrar(const ltbordup_t *borrar_duplicar, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API UBBOOL ltbordup_puede_duplicar(const ltbordup_t *borrar_duplicar, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
/* Deleting a line changes which line an index names, so answers remembered per line go stale;
   ltbcache_borra therefore empties its cache before it forwards the change. */
VESTROL_API void ltbordup_borra(const ltbordup_t *borrar_duplicar, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API void ltbordup_duplica(const ltbordup_t *borrar_duplicar, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);

UB_END_C

#endif
