/* Line behaviour: the document's current line. With the feature off the
 * current line is 0 and marking changes nothing. */
#ifndef VESTROL_LTMARCA_H
#define VESTROL_LTMARCA_H

#include <vestrol/vstbase.h>

/* Lets a list read and change the line its document holds as current, which stays in the
   application's data and is reached through two callbacks. Reading returns a line number; marking
   passes one and reports through cambios. */
UB_BEGIN_C

typedef struct ltmarca_t ltmarca_t;

typedef ubulong (*ltmarca_linea_marcada_t)(void *dato, UBBOOL modo_insercion);
typedef ubulong (*ltmarca_linea_marcada_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion);
/* The function returns void, so cambios is the way the callback tells its caller about changes. */
typedef void (*ltmarca_marca_t)(void *dato, UBBOOL modo_insercion, ubulong linea, UBBOOL *cambios);
typedef void (*ltmarca_marca_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea, UBBOOL *cambios);

VESTROL_API ltmarca_t *ltmarca_nousar_crea_marcable(ltmarca_linea_marcada_t linea_marcada, ltmarca_marca_t marca_linea);
VESTROL_API ltmarca_t *ltmarca_nousar_crea_marcable_datextra(ltmarca_linea_marcada_datextra_t linea_marcada_datextra,
                                                             ltmarca_marca_datextra_t marca_linea_datextra);
VESTROL_API ltmarca_t *ltmarca_nousar_crea_no_marcable(void);
VESTROL_API void ltmarca_destruye(ltmarca_t **marca);

VESTROL_API ubulong ltmarca_linea_marcada(const ltmarca_t *marca, void *dato, void *datextra, UBBOOL modo_insercion);
VESTROL_API void ltmarca_marca_linea(const ltmarca_t *marca, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                     UBBOOL *cambios);

UB_END_C

#endif
