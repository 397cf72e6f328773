/* Data binding: what the data-bound editors read and write of the
 * application's data.
 *
 * A column (dbcolumna) reads one value of a row's datum as text and writes
 * it back; a schema (dbesquema) is a row type with its columns (and, for a
 * two-entity tree, the columns of each entity); a provider (dbprov) serves
 * the rows of one schema: a flat list over an array of data, a tree of rows
 * of one type, or a two-entity tree whose rows are pairs of an L datum and a
 * C datum; an edit row (dbfila) holds the texts of one datum's columns while
 * they are edited, and the schema writes the changed ones back.
 *
 * The application owns the providers, schemas and columns it creates (a
 * schema takes its columns over, a provider does not take its schema); the
 * data stay the application's. Mismatches (a row type that is not the
 * schema's, a missing column) are internal errors. */
#ifndef COMPANIONS_DBPROV_H
#define COMPANIONS_DBPROV_H

#include <companions/arr.h>
#include <companions/ubbase.h>

UB_BEGIN_C

typedef struct dbcolumna_t dbcolumna_t;
typedef struct dbesquema_t dbesquema_t;
typedef struct dbprov_t dbprov_t;
typedef struct dbfila_t dbfila_t;

enum {
    dbesquema_tipo_LISTA = 0,
    dbesquema_tipo_ARBOL = 1,
    dbesquema_tipo_ARBOL_2E = 2
};

enum {
    dbcolumna_ALFANUMERICA = 0,
    dbcolumna_NUMERICA = 1,
    dbcolumna_GRAFICA = 2
};

/* ---- Columns ---- */

/* The value of a datum's column as a new wide text (the caller frees it). */
typedef wchar_t *(*dbcolumna_lee_t)(const void *dato);
/* Writes a text into the datum; FALSO when the text is not a valid value. */
typedef UBBOOL (*dbcolumna_escribe_t)(void *dato, const wchar_t *texto);

/* escribe may be NULL for a read-only column. */
UBCOMP_API dbcolumna_t *dbcolumna_crea(const char *id, const wchar_t *titulo, ubulong tipo, UBBOOL visible,
                                       dbcolumna_lee_t lee, dbcolumna_escribe_t escribe);
UBCOMP_API const char *dbcolumna_id(const dbcolumna_t *col);
UBCOMP_API const wchar_t *dbcolumna_titulo(const dbcolumna_t *col);
UBCOMP_API UBBOOL dbcolumna_es_visible(const dbcolumna_t *col);
UBCOMP_API UBBOOL dbcolumna_es_numerica(const dbcolumna_t *col);
UBCOMP_API UBBOOL dbcolumna_es_alfanumerica(const dbcolumna_t *col);
/* CIERTO and the index (may be NULL) when col is in cols (of dbcolumna_t). */
UBCOMP_API UBBOOL dbcolumna_existe_columna(const ArrPuntero *cols, const dbcolumna_t *col, ubulong *indice);
/* Reads the column's value of dato into cell indice of the edit row. */
UBCOMP_API void dbcolumna_actualiza_celda_en_fila(const dbcolumna_t *col, const void *dato, dbfila_t *fila,
                                                  ubulong indice);

/* ---- Schemas ---- */

/* Each takes the columns over (the array and the columns). */
UBCOMP_API dbesquema_t *dbesquema_crea(const char *tipoDatoFila, ubulong tipo, ArrPuntero **columnas);
UBCOMP_API dbesquema_t *dbesquema_crea_arbol_2E(const char *tipoL, const char *tipoC, ArrPuntero **columnasL,
                                                ArrPuntero **columnasC);
UBCOMP_API void dbesquema_destruye(dbesquema_t **esq);

UBCOMP_API ubulong dbesquema_tipo(const dbesquema_t *esq);
/* The row type; of a two-entity schema, its L type. */
UBCOMP_API const char *dbesquema_tipoDatoFila(const dbesquema_t *esq);
/* Internal errors on a mismatch; CIERTO otherwise. */
UBCOMP_API UBBOOL dbesquema_comprueba_tipo(const dbesquema_t *esq, const char *tipo);
UBCOMP_API UBBOOL dbesquema_comprueba_tipo_arbol_2E(const dbesquema_t *esq, const char *tipo1, const char *tipo2);
UBCOMP_API UBBOOL dbesquema_comprueba_ultima_columna_es_grafica(const dbesquema_t *esq);
/* New arrays of the visible columns (the caller frees the arrays, not the
 * columns); the two-entity form returns the L columns then the C columns and
 * fills each entity's own array too. */
UBCOMP_API ArrPuntero *dbesquema_columnas_visibles(const dbesquema_t *esq);
UBCOMP_API ArrPuntero *dbesquema_columnas_visibles_arbol_2E(const dbesquema_t *esq, ArrPuntero **columnasL,
                                                           ArrPuntero **columnasC);

/* New edit rows, owned by the caller (dbfila_destruye). dato may be NULL:
 * an empty row of empty texts. */
UBCOMP_API dbfila_t *dbesquema_nousar_crea_fila(const dbesquema_t *esq, void *dato);
UBCOMP_API dbfila_t *dbesquema_crea_con_dbprov_fila_columnas_visibles(const dbesquema_t *esq, const dbprov_t *prov,
                                                                      const ArrPuntero *cols, void *dato);
UBCOMP_API dbfila_t *dbesquema_crea_fila_parcial_columnas(const ArrPuntero *cols, void *dato);
/* An edit row over an L and a C datum: the columns of cols that belong to
 * the L entity read a, the others read b. */
UBCOMP_API dbfila_t *dbesquema_fila_compuesta_arbol_2E(const dbesquema_t *esq, const ArrPuntero *cols, void *a,
                                                       void *b);
/* Writes every changed text of the row into its datum (through the columns
 * that can write); CIERTO when something changed. x is passed through. */
UBCOMP_API UBBOOL dbesquema_acepta_datos_fila(const dbesquema_t *esq, dbfila_t *fila, ubulong x);

/* ---- Edit rows ---- */

UBCOMP_API void *dbfila_get_datoFila(const dbfila_t *fila);
UBCOMP_API ubulong dbfila_num_celdas(const dbfila_t *fila);
UBCOMP_API const wchar_t *dbfila_texto(const dbfila_t *fila, ubulong indice);
/* What the user typed into a cell. */
UBCOMP_API void dbfila_set_texto(dbfila_t *fila, ubulong indice, const wchar_t *texto);
UBCOMP_API void dbfila_destruye(dbfila_t **fila);

/* ---- Providers ---- */

/* A flat list over the application's array (not owned; rows removed by
 * dbprov_quitaFila leave the array, their data stay the application's). */
UBCOMP_API dbprov_t *dbprov_crea_lista(const dbesquema_t *esq, ArrPuntero *filas);

/* A tree of rows of one type, through the application's functions. */
typedef struct dbprov_funcs_arbol_t {
    void *(*raiz)(void *dato);
    ubulong (*num_hijos)(void *dato, const void *fila);
    void *(*hijo)(void *dato, const void *padre, ubulong indice);
} dbprov_funcs_arbol_t;
UBCOMP_API dbprov_t *dbprov_crea_arbol(const dbesquema_t *esq, const dbprov_funcs_arbol_t *funcs, void *dato);

/* A two-entity tree: hijo with padreC NULL and indice UB_ULONG_MAX gives the
 * root pair, whose L datum is raiz's. a and b are the callers', passed through. */
typedef struct dbprov_funcs_arbol2E_t {
    void *(*raiz)(void *dato);
    void (*hijo)(void *dato, const void *padreC, ubulong indice, void **datoL, void **datoC, void *a, void *b);
    ubulong (*num_hijos)(void *dato, const void *datoC);
    UBBOOL (*plegada)(void *dato, const void *datoL);
    ubulong (*id_C_en_L)(void *dato, const void *datoL, void *a, void *b);
    ubulong (*id_icono)(void *dato, void *a, void *b);
} dbprov_funcs_arbol2E_t;
UBCOMP_API dbprov_t *dbprov_crea_arbol_2E(const dbesquema_t *esq, const dbprov_funcs_arbol2E_t *funcs, void *dato);

/* Row icons: id_icono answers a row's icon id (UB_ULONG_MAX: none); icono the
 * application's image handle of a row index. Either may be NULL. */
UBCOMP_API void dbprov_set_iconos(dbprov_t *prov, ubulong (*id_icono)(const void *fila),
                                  const void *(*icono)(ubulong indice));

UBCOMP_API void dbprov_destruye(dbprov_t **prov);

UBCOMP_API const dbesquema_t *dbprov_get_dbesquema(const dbprov_t *prov);
UBCOMP_API const char *dbprov_tipoDatoFila(const dbprov_t *prov);
UBCOMP_API ubulong dbprov_num_filas(const dbprov_t *prov);
UBCOMP_API void *dbprov_getDatoFila(const dbprov_t *prov, ubulong indice);
UBCOMP_API void dbprov_quitaFila(dbprov_t *prov, ubulong indice);
/* Inserts dato before row indice (indice up to the number of rows). */
UBCOMP_API void dbprov_insertaFila(dbprov_t *prov, ubulong indice, void *dato);

UBCOMP_API UBBOOL dbprov_contiene_icono_fila(const dbprov_t *prov);
UBCOMP_API const void *dbprov_get_icono_fila(const dbprov_t *prov, ubulong indice);
UBCOMP_API ubulong dbprov_get_id_icono_fila(const dbprov_t *prov, const void *dato);
UBCOMP_API ubulong dbprov_get_id_icono_fila_segun_indice_fila(const dbprov_t *prov, ubulong indice);
UBCOMP_API ubulong dbprov_get_id_icono_fila_arbol2E(const dbprov_t *prov, void *a, void *b);

UBCOMP_API void *dbprov_get_raiz_arbol(const dbprov_t *prov);
UBCOMP_API ubulong dbprov_num_hijos_fila_arbol(const dbprov_t *prov, const void *dato);
UBCOMP_API void *dbprov_get_datoFila_arbol(const dbprov_t *prov, const void *padre, ubulong indice);

UBCOMP_API void *dbprov_get_raiz_arbol2E(const dbprov_t *prov);
UBCOMP_API void dbprov_get_datosFila_arbol2E(const dbprov_t *prov, const void *padreC, ubulong indice, void **datoL,
                                             void **datoC, void *a, void *b);
UBCOMP_API ubulong dbprov_num_hijos_fila_arbol2E(const dbprov_t *prov, const void *datoC);
UBCOMP_API UBBOOL dbprov_esta_plegada_fila_arbol2E(const dbprov_t *prov, const void *datoL);
UBCOMP_API ubulong dbprov_get_id_C_en_L_arbol2E(const dbprov_t *prov, const void *datoL, void *a, void *b);

UB_END_C

#endif
