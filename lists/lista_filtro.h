/* Inside the library: the records a column carries for its filter and its
 * alternative columns, the scan of every row, the totals, and the hooks the
 * list's and the column's destructors call. */
#ifndef VESTROL_LISTS_LISTA_FILTRO_H
#define VESTROL_LISTS_LISTA_FILTRO_H

#include "lists/lista_int.h"

UB_BEGIN_C

struct filtro_columna {
    callback_t *callback; /* owned; run with the list, answers a UBBOOL */
    UBBOOL resultado;     /* the answer of the last run */
};

struct listalt {
    Columna_t *columna;       /* the base column (not owned) */
    ArrPuntero *alternativas; /* of Columna_t, owned by the base column */
    lista_funcEsColumnaAlternativa_t funcEsColumnaAlternativa;
};

/* Destroys the callback and the record; clears *filtro. */
void filtro_columna_destruye(filtro_columna **filtro);
void filtro_columna_lanza(filtro_columna *filtro, Lista_t *lista);
UBBOOL filtro_columna_tiene_filtro(const filtro_columna *filtro, UBBOOL *resultado);

/* The column serving the item: an alternative when the host's function picks
 * one (its index must be set and address an alternative), else the base. */
Columna_t *listalt_dame_columna(const listalt *alternativa, Lista_t *lista, lista_item_fila_t *item);
const ArrPuntero *listalt_dame_columnas_alternativas(const listalt *alternativa);
/* Frees the array (not its columns) and the record; clears *alternativa. */
void listalt_destruye(listalt **alternativa);

/* Run by the column destructor: releases the alternative columns (with the
 * column destructor), their record and the filter. */
void i_columna_destruye_filtro_y_alternativas(Columna_t *columna);

/* The column serving cell (fila, nColumna) when the column in place has
 * alternatives and fila names a row in use; else the column in place. */
Columna_t *i_listalt_columna_de_celda(const Lista_t *lista, ubulong fila, Columna_t *columna);

/* The repeated-text test: whether some row, among all rows whatever the
 * filter, holds in column nColumna a cell text equal to texto ignoring the
 * case of letters. With sinFilaActual, the current row's record is not
 * compared. Exported for the tests of the shared library; not part of the
 * public headers. */
UBBOOL i_lista_hay_texto_repetido(Lista_t *lista, ubulong nColumna, const wchar_t *texto,
                                              UBBOOL sinFilaActual);

/* Run by the list destructor: a synchronised partner is unpaired. */
void i_lista_sincro_deshaz_al_destruir(Lista_t *lista);

UB_END_C

#ifdef __cplusplus
/* Suspends the visible-row filter while it lives, so that the rows in use
 * are all rows, and puts the previous state back however the scope ends. */
class i_FiltroSuspendido {
public:
    explicit i_FiltroSuspendido(Lista_t *lista) : lista_(lista), anterior_(lista->filtro_suspendido)
    {
        lista_->filtro_suspendido = CIERTO;
    }
    ~i_FiltroSuspendido() { lista_->filtro_suspendido = anterior_; }
    i_FiltroSuspendido(const i_FiltroSuspendido &) = delete;
    i_FiltroSuspendido &operator=(const i_FiltroSuspendido &) = delete;

private:
    Lista_t *lista_;
    UBBOOL anterior_;
};
#endif

#endif
