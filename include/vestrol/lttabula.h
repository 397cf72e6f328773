/* Line behaviour: tab levels of lines (0 = outermost). The tab level is
 * always given in one form; the flag governs the other callbacks. */
#ifndef VESTROL_LTTABULA_H
#define VESTROL_LTTABULA_H

#include <vestrol/vstbase.h>

/* Gives the tab level of lines and, where the application permits, moves a line one way or the
   other. The level can be asked of any record; permission and change, for right and left, depend
   on the flag set by the kind of creator. The usual order is lttabula_se_puede_tabular for the
   record, then the permission for the line and direction, then the change. */
UB_BEGIN_C

typedef struct lttabula_t lttabula_t;

typedef ubulong (*lttabula_numero_t)(void *dato, UBBOOL modo_insercion, ubulong linea);
typedef ubulong (*lttabula_numero_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
typedef UBBOOL (*lttabula_puede_t)(void *dato, UBBOOL modo_insercion, ubulong linea);
typedef UBBOOL (*lttabula_puede_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
typedef void (*lttabula_cambia_t)(void *dato, UBBOOL modo_insercion, ubulong linea);
typedef void (*lttabula_cambia_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);

/* The level callback is still required, because lines can be shown indented even if the user
   cannot change it. */
VESTROL_API lttabula_t *lttabula_nousar_crea_no_tabulable(lttabula_numero_t numero_tabuladores);
VESTROL_API lttabula_t *lttabula_nousar_crea_no_tabulable_datextra(lttabula_numero_datextra_t numero_tabuladores_datextra);
/* Right comes before left in both pairs, and each pair shares one type, so a swapped pair compiles
   and would reverse the directions. */
VESTROL_API lttabula_t *lttabula_nousar_crea_tabulable(
        lttabula_numero_t numero_tabuladores, lttabula_puede_t puede_tabular_derecha, lttabula_puede_t puede_tabular_izquierda,
        lttabula_cambia_t tabula_derecha, lttabula_cambia_t tabula_izquierda);
VESTROL_API lttabula_t *lttabula_nousar_crea_tabulable_datextra(
        lttabula_numero_datextra_t numero_tabuladores_datextra, lttabula_puede_datextra_t puede_tabular_derecha_datextra,
        lttabula_puede_datextra_t puede_tabular_izquierda_datextra, lttabula_cambia_datextra_t tabula_derecha_datextra,
        lttabula_cambia_datextra_t tabula_izquierda_datextra);
VESTROL_API void lttabula_destruye(lttabula_t **tabula);

VESTROL_API UBBOOL lttabula_se_puede_tabular(const lttabula_t *tabula);
/* Does not depend on the flag. For a line at the outermost level the result is 0, and the type
   leaves no room for a lower one. */
VESTROL_API ubulong lttabula_numero_tabuladores(const lttabula_t *tabula, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API UBBOOL lttabula_puede_tabular_derecha(const lttabula_t *tabula, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API UBBOOL lttabula_puede_tabular_izquierda(const lttabula_t *tabula, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
/* Returns nothing, so ask lttabula_numero_tabuladores again to learn the level after the change. */
VESTROL_API void lttabula_tabula_derecha(const lttabula_t *tabula, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API void lttabula_tabula_izquierda(const lttabula_t *tabula, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);

UB_END_C

#endif
