/* Multiple assignment inside the library: the host's manager and the rows of
 * the assignment dialog's list. */
#ifndef VESTROL_LISTS_LISTA_ASIGNA_H
#define VESTROL_LISTS_LISTA_ASIGNA_H

#include "lists/lista_int.h"

UB_BEGIN_C

struct lista_gestor_asignacion_multiple_t {
    lista_asigmult_referencia_t func_get_referencia_elemento_asigmult;
    lista_asigmult_referencia_extra_t func_get_referencia_elemento_asigmult_1extra;
    lista_asigmult_crea_panel_t func_crea_panel_configuracion_asigmult;
    lista_asigmult_asigna_t func_asigna_datos_elemento_asigmult;
    void *dato_extra_asigmult;
};

/* One row of the assignment list, over one row in use of the list assigned. */
typedef struct i_datos_fila_seleccion_multiple_t {
    UBBOOL habilitado;             /* the check box may change: FALSO only for the source */
    UBBOOL marcado;                /* CIERTO only for the source at the start */
    lista_item_fila_t *elemento;   /* the row's item (not owned) */
} i_datos_fila_seleccion_multiple_t;

/* Ids of the dialog and of its list. */
#define i_ASIGMULT_ID_DIALOGO "listat_asignacion_multiple"
#define i_ASIGMULT_ID_LISTA "asignacion_multiple"
#define i_ASIGMULT_TIPO_FILA "i_datos_fila_seleccion_multiple_t"

UB_END_C

#endif
