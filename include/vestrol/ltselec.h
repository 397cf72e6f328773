/* Line behaviour: check boxes of lines. The dispatches assert that the
 * feature is on. */
#ifndef VESTROL_LTSELEC_H
#define VESTROL_LTSELEC_H

#include <vestrol/vstbase.h>

/* Handles the check boxes of lines with three callbacks: one tells whether a line has a box and
   whether it is checked, the others check and uncheck it. The state lives in the application's
   data, so the record itself is const in every dispatch. Call ltselec_hay_elementos_seleccionables
   before the dispatches for a line, because those assert that the feature is on. */
UB_BEGIN_C

typedef struct ltselec_t ltselec_t;

/* CIERTO when the line has a check box; it then fills *seleccionado. */
typedef UBBOOL (*ltselec_es_seleccionable_t)(void *dato, UBBOOL modo_insercion, ubulong linea, UBBOOL *seleccionado);
typedef UBBOOL (*ltselec_es_seleccionable_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                                      UBBOOL *seleccionado);
/* Used for both checking and unchecking; the new state is implied by which callback runs, not
   passed as an argument. */
typedef void (*ltselec_cambia_t)(void *dato, UBBOOL modo_insercion, ubulong linea);
typedef void (*ltselec_cambia_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);

VESTROL_API ltselec_t *ltselec_nousar_crea_seleccionable(ltselec_es_seleccionable_t es_seleccionable,
                                                         ltselec_cambia_t selecciona, ltselec_cambia_t deselecciona);
VESTROL_API ltselec_t *ltselec_nousar_crea_seleccionable_datextra(ltselec_es_seleccionable_datextra_t es_seleccionable_datextra,
                                                                  ltselec_cambia_datextra_t selecciona_datextra,
                                                                  ltselec_cambia_datextra_t deselecciona_datextra);
/* On a record made here the dispatches for a line must not be called. */
VESTROL_API ltselec_t *ltselec_nousar_crea_no_seleccionable(void);
VESTROL_API void ltselec_destruye(ltselec_t **selec);

VESTROL_API UBBOOL ltselec_hay_elementos_seleccionables(const ltselec_t *selec);
/* The return value and *seleccionado answer different questions: an unchecked box gives CIERTO
   with FALSO in *seleccionado, while a line without a box gives FALSO. */
VESTROL_API UBBOOL ltselec_es_seleccionable(const ltselec_t *selec, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                            UBBOOL *seleccionado);
VESTROL_API void ltselec_selecciona(const ltselec_t *selec, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API void ltselec_deselecciona(const ltselec_t *selec, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);

UB_END_C

#endif
