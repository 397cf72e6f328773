// Data binding: columns, schemas, edit rows and providers over the
// application's data.
#include <companions/dbprov.h>

#include <companions/ubassert.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

// Turns application data into rows of text cells and back. A schema owns columns, each with a read
// function and perhaps a write function; a row keeps for each of its cells the text last read and
// the text being edited. Edits stay in the row until dbesquema_acepta_datos_fila hands them to the
// write functions. A provider supplies the data pointers, from a list or through tree functions of
// the application. Rows and providers point into the schema without owning it, so the schema has
// to outlive them.
#define UBCOMP_LUGAR "dbprov.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

struct dbcolumna_t {
    std::string id;
    std::wstring titulo;
    ubulong tipo;
    UBBOOL visible;
    dbcolumna_lee_t lee;
    // NULL makes the column read-only: its edited cells are passed over when a row is accepted.
    dbcolumna_escribe_t escribe;
};

struct dbesquema_t {
    ubulong tipo;
    std::string tipoDatoFila;
    std::string tipoC;
    std::vector<dbcolumna_t *> columnas;   // owned; of a two-entity schema, L then C
    std::vector<dbcolumna_t *> columnasL;  // two-entity schema only
    std::vector<dbcolumna_t *> columnasC;
};

// A cell counts as edited when texto differs from original. Each cell has its own dato because in
// a two-entity row the cells come from two different objects.
struct dbfila_t {
    struct celda_t {
        const dbcolumna_t *columna;
        void *dato;
        std::wstring original;
        std::wstring texto;
    };
    void *dato;
    std::vector<celda_t> celdas;
};

// Plain data made by a zeroing allocation, so whatever a creator does not set stays null. Of
// filas, arbol and arbol2E, only the one that fits the schema's type is filled in.
struct dbprov_t {
    const dbesquema_t *esq;
    ArrPuntero *filas; // flat list, not owned
    dbprov_funcs_arbol_t arbol;
    dbprov_funcs_arbol2E_t arbol2E;
    void *dato;
    ubulong (*id_icono)(const void *fila);
    const void *(*icono)(ubulong indice);
};

namespace {

// The memory comes raw from the spy allocator, so the object is built in place; without that its
// strings and vectors would be unusable. The empty parentheses also zero the plain members.
template <typename T> T *i_nuevo(void)
{
    void *bloque = ubixspy_nousar_malloc(sizeof(T));
    return new (bloque) T();
}

// Counterpart of i_nuevo: the destructor has to run by hand before the block is returned, or the
// memory held by strings and vectors would leak. The size passed is that of T, as at allocation.
template <typename T> void i_libera(T **p)
{
    ubcomp_assert(p != NULL);
    ubcomp_assert(*p != NULL);
    (*p)->~T();
    ubixspy_nousar_free_pp(reinterpret_cast<void **>(p), sizeof(T));
}

// Missing data or a missing reader gives an empty text. The reader hands over a string that is
// copied and then destroyed here, so a read function must return one allocated for the caller, or
// NULL.
std::wstring i_lee(const dbcolumna_t *col, const void *dato)
{
    if (dato == NULL || col->lee == NULL)
        return std::wstring();
    wchar_t *texto = col->lee(dato);
    std::wstring s(texto != NULL ? texto : L"");
    if (texto != NULL)
        widestr_destruye(&texto);
    return s;
}

// Moves ownership of the columns into the vector. Only the array that carried them is destroyed,
// and the caller must not use it afterwards; a null entry asserts.
std::vector<dbcolumna_t *> i_toma(ArrPuntero **columnas)
{
    ubcomp_assert(columnas != NULL);
    ubcomp_assert(*columnas != NULL);
    std::vector<dbcolumna_t *> v;
    for (ubulong i = 0; i < arr_NumElemsPuntero(*columnas); i++) {
        dbcolumna_t *col = static_cast<dbcolumna_t *>(arr_GetPuntero(*columnas, i));
        ubcomp_assert(col != NULL);
        v.push_back(col);
    }
    arr_DestruyePuntero(columnas);
    return v;
}

// The array returned is new and the caller destroys it, but the columns in it still belong to the
// schema. Order is kept.
ArrPuntero *i_visibles(const std::vector<dbcolumna_t *> &columnas)
{
    ArrPuntero *arr = arr_CreaPuntero(0);
    for (dbcolumna_t *col : columnas)
        if (col->visible == CIERTO)
            arr_AppendPuntero(arr, col);
    return arr;
}

// Builds one cell for each entry of cols. With esq2E NULL all cells read from dato; otherwise a
// column found in columnasL reads from a and one not found there reads from b. With L = {c0} and C
// = {c1}, cell 0 shows a and cell 1 shows b. A null source leaves an empty cell that is never
// written back.
dbfila_t *i_fila(const ArrPuntero *cols, void *dato, const dbesquema_t *esq2E, void *a, void *b)
{
    ubcomp_assert(cols != NULL);
    dbfila_t *fila = i_nuevo<dbfila_t>();
    fila->dato = dato;
    for (ubulong i = 0; i < arr_NumElemsPuntero(cols); i++) {
        const dbcolumna_t *col = static_cast<const dbcolumna_t *>(arr_GetPuntero(cols, i));
        ubcomp_assert(col != NULL);
        void *origen = dato;
        if (esq2E != NULL) {
            bool deL = std::find(esq2E->columnasL.begin(), esq2E->columnasL.end(), col) != esq2E->columnasL.end();
            origen = deL ? a : b;
        }
        std::wstring texto = i_lee(col, origen);
        // Both texts start equal, so a fresh row has nothing to accept.
        fila->celdas.push_back({col, origen, texto, texto});
    }
    return fila;
}

} // namespace

/* ---- Columns ---- */

dbcolumna_t *dbcolumna_crea(const char *id, const wchar_t *titulo, ubulong tipo, UBBOOL visible, dbcolumna_lee_t lee,
                            dbcolumna_escribe_t escribe)
{
    ubcomp_assert(id != NULL);
    ubcomp_assert(lee != NULL);
    // Relies on dbcolumna_GRAFICA being the highest of the column types.
    ubcomp_assert(tipo <= dbcolumna_GRAFICA);
    dbcolumna_t *col = i_nuevo<dbcolumna_t>();
    col->id = id;
    // A null title is stored as an empty one, since a std::wstring cannot be built from NULL.
    col->titulo = titulo != NULL ? titulo : L"";
    col->tipo = tipo;
    col->visible = visible;
    col->lee = lee;
    col->escribe = escribe;
    return col;
}

const char *dbcolumna_id(const dbcolumna_t *col)
{
    ubcomp_assert(col != NULL);
    // The text belongs to the column and is valid only while the column lives.
    return col->id.c_str();
}

const wchar_t *dbcolumna_titulo(const dbcolumna_t *col)
{
    ubcomp_assert(col != NULL);
    return col->titulo.c_str();
}

UBBOOL dbcolumna_es_visible(const dbcolumna_t *col)
{
    ubcomp_assert(col != NULL);
    return col->visible;
}

UBBOOL dbcolumna_es_numerica(const dbcolumna_t *col)
{
    ubcomp_assert(col != NULL);
    return col->tipo == dbcolumna_NUMERICA ? CIERTO : FALSO;
}

UBBOOL dbcolumna_es_alfanumerica(const dbcolumna_t *col)
{
    ubcomp_assert(col != NULL);
    return col->tipo == dbcolumna_ALFANUMERICA ? CIERTO : FALSO;
}

// Columns are compared by address, so another column with the same id does not match. The first
// position found is stored when indice is not NULL; on failure *indice keeps its old value.
UBBOOL dbcolumna_existe_columna(const ArrPuntero *cols, const dbcolumna_t *col, ubulong *indice)
{
    ubcomp_assert(cols != NULL);
    ubcomp_assert(col != NULL);
    for (ubulong i = 0; i < arr_NumElemsPuntero(cols); i++) {
        if (arr_GetPuntero(cols, i) == col) {
            if (indice != NULL)
                *indice = i;
            return CIERTO;
        }
    }
    return FALSO;
}

// Reads the cell again from dato, dropping an edit not yet accepted. The index must be that of a
// cell made for this same column.
void dbcolumna_actualiza_celda_en_fila(const dbcolumna_t *col, const void *dato, dbfila_t *fila, ubulong indice)
{
    ubcomp_assert(col != NULL);
    ubcomp_assert(fila != NULL);
    ubcomp_assert(indice < fila->celdas.size());
    dbfila_t::celda_t &celda = fila->celdas[indice];
    ubcomp_assert(celda.columna == col);
    // Setting both texts leaves the cell unedited, so the new value is not taken for a user's
    // change.
    celda.original = celda.texto = i_lee(col, dato);
}

/* ---- Schemas ---- */

dbesquema_t *dbesquema_crea(const char *tipoDatoFila, ubulong tipo, ArrPuntero **columnas)
{
    ubcomp_assert(tipoDatoFila != NULL);
    // Two-entity trees are turned away because they need the split column lists that
    // dbesquema_crea_arbol_2E fills.
    ubcomp_assert(tipo == dbesquema_tipo_LISTA || tipo == dbesquema_tipo_ARBOL);
    dbesquema_t *esq = i_nuevo<dbesquema_t>();
    esq->tipo = tipo;
    esq->tipoDatoFila = tipoDatoFila;
    esq->columnas = i_toma(columnas);
    return esq;
}

dbesquema_t *dbesquema_crea_arbol_2E(const char *tipoL, const char *tipoC, ArrPuntero **columnasL,
                                     ArrPuntero **columnasC)
{
    ubcomp_assert(tipoL != NULL);
    ubcomp_assert(tipoC != NULL);
    dbesquema_t *esq = i_nuevo<dbesquema_t>();
    esq->tipo = dbesquema_tipo_ARBOL_2E;
    esq->tipoDatoFila = tipoL;
    esq->tipoC = tipoC;
    esq->columnasL = i_toma(columnasL);
    esq->columnasC = i_toma(columnasC);
    // The combined list repeats the pointers of both parts, L first: with 2 L columns and 3 C
    // columns it has 5 entries and the first C column is at index 2.
    esq->columnas = esq->columnasL;
    esq->columnas.insert(esq->columnas.end(), esq->columnasC.begin(), esq->columnasC.end());
    return esq;
}

void dbesquema_destruye(dbesquema_t **esq)
{
    ubcomp_assert(esq != NULL);
    ubcomp_assert(*esq != NULL);
    // Columns are freed through this list alone. columnasL and columnasC hold the same pointers,
    // and going over them too would free each column twice.
    for (dbcolumna_t *col : (*esq)->columnas)
        i_libera(&col);
    i_libera(esq);
}

ubulong dbesquema_tipo(const dbesquema_t *esq)
{
    ubcomp_assert(esq != NULL);
    return esq->tipo;
}

const char *dbesquema_tipoDatoFila(const dbesquema_t *esq)
{
    ubcomp_assert(esq != NULL);
    return esq->tipoDatoFila.c_str();
}

UBBOOL dbesquema_comprueba_tipo(const dbesquema_t *esq, const char *tipo)
{
    ubcomp_assert(esq != NULL);
    ubcomp_assert(tipo != NULL);
    // A mismatch asserts instead of returning FALSO. The comparison is by content, not by address,
    // and in a two-entity schema it covers the L type only.
    ubcomp_assert(esq->tipoDatoFila == tipo);
    return CIERTO;
}

UBBOOL dbesquema_comprueba_tipo_arbol_2E(const dbesquema_t *esq, const char *tipo1, const char *tipo2)
{
    ubcomp_assert(esq != NULL);
    ubcomp_assert(esq->tipo == dbesquema_tipo_ARBOL_2E);
    ubcomp_assert(tipo1 != NULL && tipo2 != NULL);
    ubcomp_assert(esq->tipoDatoFila == tipo1 && esq->tipoC == tipo2);
    return CIERTO;
}

UBBOOL dbesquema_comprueba_ultima_columna_es_grafica(const dbesquema_t *esq)
{
    ubcomp_assert(esq != NULL);
    // Checked first because back() on an empty vector is undefined.
    ubcomp_assert(esq->columnas.empty() == false);
    ubcomp_assert(esq->columnas.back()->tipo == dbcolumna_GRAFICA);
    return CIERTO;
}

ArrPuntero *dbesquema_columnas_visibles(const dbesquema_t *esq)
{
    ubcomp_assert(esq != NULL);
    return i_visibles(esq->columnas);
}

// Gives three new arrays, each to be destroyed by the caller: visible L, visible C, and both
// joined in that order. An index in the joined array minus the number of visible L columns is
// therefore an index in the C array.
ArrPuntero *dbesquema_columnas_visibles_arbol_2E(const dbesquema_t *esq, ArrPuntero **columnasL,
                                                ArrPuntero **columnasC)
{
    ubcomp_assert(esq != NULL);
    ubcomp_assert(esq->tipo == dbesquema_tipo_ARBOL_2E);
    ubcomp_assert(columnasL != NULL && columnasC != NULL);
    *columnasL = i_visibles(esq->columnasL);
    *columnasC = i_visibles(esq->columnasC);
    return i_visibles(esq->columnas);
}

dbfila_t *dbesquema_nousar_crea_fila(const dbesquema_t *esq, void *dato)
{
    ubcomp_assert(esq != NULL);
    ArrPuntero *cols = i_visibles(esq->columnas);
    dbfila_t *fila = i_fila(cols, dato, NULL, NULL, NULL);
    // The temporary array can go at once: the cells point to the schema's columns, not to the
    // array.
    arr_DestruyePuntero(&cols);
    return fila;
}

dbfila_t *dbesquema_crea_con_dbprov_fila_columnas_visibles(const dbesquema_t *esq, const dbprov_t *prov,
                                                           const ArrPuntero *cols, void *dato)
{
    ubcomp_assert(esq != NULL);
    ubcomp_assert(prov != NULL);
    // The provider serves only for this check; the row is built from cols and dato alone.
    ubcomp_assert(prov->esq == esq);
    return i_fila(cols, dato, NULL, NULL, NULL);
}

dbfila_t *dbesquema_crea_fila_parcial_columnas(const ArrPuntero *cols, void *dato)
{
    return i_fila(cols, dato, NULL, NULL, NULL);
}

dbfila_t *dbesquema_fila_compuesta_arbol_2E(const dbesquema_t *esq, const ArrPuntero *cols, void *a, void *b)
{
    ubcomp_assert(esq != NULL);
    ubcomp_assert(esq->tipo == dbesquema_tipo_ARBOL_2E);
    // Passing the schema makes i_fila choose between a and b for each cell, while
    // dbfila_get_datoFila on this row gives a.
    dbfila_t *fila = i_fila(cols, a, esq, a, b);
    return fila;
}

// Writes edited cells back to the data and returns CIERTO when at least one write was accepted. A
// refused cell keeps its edited text and its old original, so it still counts as edited and the
// next call tries it again.
UBBOOL dbesquema_acepta_datos_fila(const dbesquema_t *esq, dbfila_t *fila, ubulong x)
{
    (void)x;
    ubcomp_assert(esq != NULL);
    ubcomp_assert(fila != NULL);
    UBBOOL cambio = FALSO;
    for (dbfila_t::celda_t &celda : fila->celdas) {
        if (celda.texto == celda.original || celda.columna->escribe == NULL || celda.dato == NULL)
            continue;
        if (celda.columna->escribe(celda.dato, celda.texto.c_str()) == CIERTO) {
            // The value is read back after writing, so the cell shows it as the column formats it:
            // if 7 is typed and the reader gives 7.00, both texts become 7.00.
            celda.original = celda.texto = i_lee(celda.columna, celda.dato);
            cambio = CIERTO;
        }
    }
    return cambio;
}

/* ---- Edit rows ---- */

void *dbfila_get_datoFila(const dbfila_t *fila)
{
    ubcomp_assert(fila != NULL);
    return fila->dato;
}

ubulong dbfila_num_celdas(const dbfila_t *fila)
{
    ubcomp_assert(fila != NULL);
    return (ubulong)fila->celdas.size();
}

const wchar_t *dbfila_texto(const dbfila_t *fila, ubulong indice)
{
    ubcomp_assert(fila != NULL);
    ubcomp_assert(indice < fila->celdas.size());
    // The pointer is good until the cell's text changes or the row is destroyed.
    return fila->celdas[indice].texto.c_str();
}

void dbfila_set_texto(dbfila_t *fila, ubulong indice, const wchar_t *texto)
{
    ubcomp_assert(fila != NULL);
    ubcomp_assert(texto != NULL);
    ubcomp_assert(indice < fila->celdas.size());
    // Only the row changes here; the data behind it wait for dbesquema_acepta_datos_fila.
    fila->celdas[indice].texto = texto;
}

void dbfila_destruye(dbfila_t **fila)
{
    i_libera(fila);
}

/* ---- Providers ---- */

static dbprov_t *i_prov(const dbesquema_t *esq, ubulong tipo)
{
    ubcomp_assert(esq != NULL);
    ubcomp_assert(esq->tipo == tipo);
    dbprov_t *prov = UBIXSPY_CALLOC(1, dbprov_t);
    prov->esq = esq;
    return prov;
}

// The array stays the caller's: insertions and removals through the provider change it directly,
// and dbprov_destruye leaves it alone.
dbprov_t *dbprov_crea_lista(const dbesquema_t *esq, ArrPuntero *filas)
{
    ubcomp_assert(filas != NULL);
    dbprov_t *prov = i_prov(esq, dbesquema_tipo_LISTA);
    prov->filas = filas;
    return prov;
}

dbprov_t *dbprov_crea_arbol(const dbesquema_t *esq, const dbprov_funcs_arbol_t *funcs, void *dato)
{
    ubcomp_assert(funcs != NULL);
    ubcomp_assert(funcs->raiz != NULL && funcs->num_hijos != NULL && funcs->hijo != NULL);
    dbprov_t *prov = i_prov(esq, dbesquema_tipo_ARBOL);
    // The table is copied, so the caller's may be a temporary. The functions get dato as first
    // argument on each call, and it must stay valid as long as the provider is used.
    prov->arbol = *funcs;
    prov->dato = dato;
    return prov;
}

dbprov_t *dbprov_crea_arbol_2E(const dbesquema_t *esq, const dbprov_funcs_arbol2E_t *funcs, void *dato)
{
    ubcomp_assert(funcs != NULL);
    // These three are required. The others used below, id_icono, plegada and id_C_en_L, may be
    // NULL and then have a default answer.
    ubcomp_assert(funcs->raiz != NULL && funcs->hijo != NULL && funcs->num_hijos != NULL);
    dbprov_t *prov = i_prov(esq, dbesquema_tipo_ARBOL_2E);
    prov->arbol2E = *funcs;
    prov->dato = dato;
    return prov;
}

// Either function may be NULL, and each query then gives its own default answer.
void dbprov_set_iconos(dbprov_t *prov, ubulong (*id_icono)(const void *fila), const void *(*icono)(ubulong indice))
{
    ubcomp_assert(prov != NULL);
    prov->id_icono = id_icono;
    prov->icono = icono;
}

void dbprov_destruye(dbprov_t **prov)
{
    ubcomp_assert(prov != NULL);
    ubcomp_assert(*prov != NULL);
    UBIXSPY_FREE(prov, dbprov_t);
}

const dbesquema_t *dbprov_get_dbesquema(const dbprov_t *prov)
{
    ubcomp_assert(prov != NULL);
    return prov->esq;
}

const char *dbprov_tipoDatoFila(const dbprov_t *prov)
{
    return dbesquema_tipoDatoFila(dbprov_get_dbesquema(prov));
}

static const dbprov_t *i_lista(const dbprov_t *prov)
{
    ubcomp_assert(prov != NULL);
    // Only dbprov_crea_lista sets filas, so this also stops a tree provider from being used as a
    // list.
    ubcomp_assert(prov->filas != NULL);
    return prov;
}

ubulong dbprov_num_filas(const dbprov_t *prov)
{
    return arr_NumElemsPuntero(i_lista(prov)->filas);
}

void *dbprov_getDatoFila(const dbprov_t *prov, ubulong indice)
{
    ubcomp_assert(indice < dbprov_num_filas(prov));
    return arr_GetPuntero(prov->filas, indice);
}

void dbprov_quitaFila(dbprov_t *prov, ubulong indice)
{
    ubcomp_assert(indice < dbprov_num_filas(prov));
    arr_BorrarPuntero(prov->filas, indice);
}

void dbprov_insertaFila(dbprov_t *prov, ubulong indice, void *dato)
{
    // One more than in reading is allowed, to append: with 3 rows, index 3 is accepted and 4
    // asserts.
    ubcomp_assert(indice <= dbprov_num_filas(prov));
    arr_InsertaPuntero(prov->filas, indice, dato);
}

UBBOOL dbprov_contiene_icono_fila(const dbprov_t *prov)
{
    ubcomp_assert(prov != NULL);
    return prov->id_icono != NULL || prov->icono != NULL ? CIERTO : FALSO;
}

const void *dbprov_get_icono_fila(const dbprov_t *prov, ubulong indice)
{
    ubcomp_assert(prov != NULL);
    return prov->icono != NULL ? prov->icono(indice) : NULL;
}

ubulong dbprov_get_id_icono_fila(const dbprov_t *prov, const void *dato)
{
    ubcomp_assert(prov != NULL);
    // UB_ULONG_MAX stands for no icon, so an id_icono function should not use it as a real id.
    return prov->id_icono != NULL ? prov->id_icono(dato) : UB_ULONG_MAX;
}

// For list providers only, since the row is fetched by position with dbprov_getDatoFila.
ubulong dbprov_get_id_icono_fila_segun_indice_fila(const dbprov_t *prov, ubulong indice)
{
    return dbprov_get_id_icono_fila(prov, dbprov_getDatoFila(prov, indice));
}

static const dbprov_t *i_arbol(const dbprov_t *prov)
{
    ubcomp_assert(prov != NULL);
    ubcomp_assert(prov->esq->tipo == dbesquema_tipo_ARBOL);
    return prov;
}

static const dbprov_t *i_arbol2E(const dbprov_t *prov)
{
    ubcomp_assert(prov != NULL);
    ubcomp_assert(prov->esq->tipo == dbesquema_tipo_ARBOL_2E);
    return prov;
}

ubulong dbprov_get_id_icono_fila_arbol2E(const dbprov_t *prov, void *a, void *b)
{
    i_arbol2E(prov);
    // Uses the function from the creation table, not the one given to dbprov_set_iconos.
    return prov->arbol2E.id_icono != NULL ? prov->arbol2E.id_icono(prov->dato, a, b) : UB_ULONG_MAX;
}

void *dbprov_get_raiz_arbol(const dbprov_t *prov)
{
    return i_arbol(prov)->arbol.raiz(prov->dato);
}

ubulong dbprov_num_hijos_fila_arbol(const dbprov_t *prov, const void *dato)
{
    return i_arbol(prov)->arbol.num_hijos(prov->dato, dato);
}

void *dbprov_get_datoFila_arbol(const dbprov_t *prov, const void *padre, ubulong indice)
{
    // Asks the application for the number of children, which also checks that the provider is a
    // plain tree before the table is used below.
    ubcomp_assert(indice < dbprov_num_hijos_fila_arbol(prov, padre));
    return prov->arbol.hijo(prov->dato, padre, indice);
}

void *dbprov_get_raiz_arbol2E(const dbprov_t *prov)
{
    return i_arbol2E(prov)->arbol2E.raiz(prov->dato);
}

void dbprov_get_datosFila_arbol2E(const dbprov_t *prov, const void *padreC, ubulong indice, void **datoL,
                                  void **datoC, void *a, void *b)
{
    i_arbol2E(prov);
    ubcomp_assert(datoL != NULL && datoC != NULL);
    *datoL = NULL;
    *datoC = NULL;
    // Both results were set to NULL beforehand, so a function that fills in only one of them
    // leaves the other as NULL and not undefined.
    prov->arbol2E.hijo(prov->dato, padreC, indice, datoL, datoC, a, b);
}

ubulong dbprov_num_hijos_fila_arbol2E(const dbprov_t *prov, const void *datoC)
{
    return i_arbol2E(prov)->arbol2E.num_hijos(prov->dato, datoC);
}

UBBOOL dbprov_esta_plegada_fila_arbol2E(const dbprov_t *prov, const void *datoL)
{
    i_arbol2E(prov);
    // Without a plegada function rows count as unfolded.
    return prov->arbol2E.plegada != NULL ? prov->arbol2E.plegada(prov->dato, datoL) : FALSO;
}

ubulong dbprov_get_id_C_en_L_arbol2E(const dbprov_t *prov, const void *datoL, void *a, void *b)
{
    i_arbol2E(prov);
    return prov->arbol2E.id_C_en_L != NULL ? prov->arbol2E.id_C_en_L(prov->dato, datoL, a, b) : UB_ULONG_MAX;
}
