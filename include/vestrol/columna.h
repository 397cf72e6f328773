/* Columns of a list view: where in the host's item a column's value lives,
 * its storage kind, its kind of cell, range, precision and units, and its
 * alignment. A column is made alone by one of the constructors below, then
 * added to one list (lista_columnaAnade, lista_columnaInserta), which owns it
 * from then on and destroys it with itself or with lista_columnaBorrar.
 *
 * The value of a column lives at `offset` bytes from the start of each item
 * (or of the structure its dameEstructura function returns for the item);
 * offsetof gives it. LISTA_COLUMNA_SIN_OFFSET marks a calculated column.
 * Unit code 145 (LISTA_COLUMNA_SIN_UNIDADES) means no units. */
#ifndef VESTROL_COLUMNA_H
#define VESTROL_COLUMNA_H

#include <vestrol/vstbase.h>

#include <companions/arr.h>

#include <stdint.h>

typedef struct Columna_t Columna_t;

/* Storage kinds (field tipoDato). */
enum {
    COLUMNA_GENERICA = 0,
    COLUMNA_GENERICA_CADENA = 1,
    COLUMNA_GENERICA_DOUBLE = 2,
    COLUMNA_GENERICA_ULONG = 3,
    COLUMNA_GENERICA_LONG = 4,
    COLUMNA_GENERICA_BOOL = 5,
    COLUMNA_GENERICA_TM = 6,
    COLUMNA_CODIFICADA = 7,
    COLUMNA_USHORT = 8,
    COLUMNA_ULONG = 9,
    COLUMNA_LONG = 10,
    COLUMNA_DOUBLE = 11,
    COLUMNA_BOOL = 12,
    COLUMNA_CADENA = 13,
    COLUMNA_CADENA_UNICODE = 14,
    COLUMNA_GENERICA_CADENA_UNICODE = 15,
    COLUMNA_GENERICA_UNICODE = 16
};

/* Kinds of cell (field tipoItemCelda). */
enum {
    LISTA_COL_TIPO_TEXTO = 0,
    LISTA_COL_TIPO_CHECK = 1,
    LISTA_COL_TIPO_CAJASEL = 2,
    LISTA_COL_TIPO_BOTON = 3,
    LISTA_COL_TIPO_COLORES = 4,
    LISTA_COL_TIPO_ICONO = 5,
    LISTA_COL_TIPO_FECHA = 6,
    LISTA_COL_TIPO_COLORES_RGB = 7,
    LISTA_COL_TIPO_CELDA_RIBBON = 8
};

/* Alignments of cells and titles. */
enum {
    LISTA_ALINEACION_DEFECTO = 0,
    LISTA_ALINEACION_IZQUIERDA = 1,
    LISTA_ALINEACION_DERECHA = 2,
    LISTA_ALINEACION_CENTRO = 3
};

#define LISTA_COLUMNA_SIN_OFFSET ((uint64_t)4294967295u)
#define LISTA_COLUMNA_SIN_UNIDADES ((ubulong)145)

/* The structure inside an item in which a column's offset applies. */
typedef void *(*lista_dameEstructura_t)(void *item, Columna_t *columna);

UB_BEGIN_C

/* General constructors: range 0 to 0, precision 1, no units, no thousands
 * separators. The title is required; tipoDatos names the item type (may be
 * NULL). */
VESTROL_API Columna_t *lista_nousar_columnaCrea(const char *titulo, const char *tipoDatos, uint64_t offset,
                                                lista_dameEstructura_t dameEstructura, ubulong tipoDato,
                                                UBBOOL esEditable, UBBOOL ordenable);
VESTROL_API Columna_t *lista_nousar_columnaCreaU(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                                                 lista_dameEstructura_t dameEstructura, ubulong tipoDato,
                                                 UBBOOL esEditable, UBBOOL ordenable);

/* Numeric columns of any storage kind. A numeric kind needs rangoMinimo not
 * above rangoMaximo and a precision above zero; text kinds take any range.
 * Only the wide-title member takes the units text, used when unidades is 145
 * (otherwise the header tooltip is "(<abbreviation>)"). */
VESTROL_API Columna_t *lista_nousar_columnaCreaNum(const char *titulo, const char *tipoDatos, uint64_t offset,
                                                   lista_dameEstructura_t dameEstructura, ubulong tipoDato,
                                                   UBBOOL esEditable, double rangoMinimo, double rangoMaximo,
                                                   double precision, ubulong unidades, UBBOOL ordenable,
                                                   UBBOOL conSeparadorMiles);
VESTROL_API Columna_t *lista_nousar_columnaCreaNum_u(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                                                     lista_dameEstructura_t dameEstructura, ubulong tipoDato,
                                                     UBBOOL esEditable, double rangoMinimo, double rangoMaximo,
                                                     double precision, ubulong unidades,
                                                     const wchar_t *textoUnidades, UBBOOL ordenable,
                                                     UBBOOL conSeparadorMiles);

/* Integer columns over a signed 32-bit, unsigned 32-bit or unsigned 16-bit
 * field. */
VESTROL_API Columna_t *lista_nousar_columnaCreaLong(const char *titulo, const char *tipoDatos, uint64_t offset,
                                                    lista_dameEstructura_t dameEstructura, UBBOOL esEditable,
                                                    ublong rangoMinimo, ublong rangoMaximo, ublong precision,
                                                    UBBOOL ordenable, UBBOOL conSeparadorMiles);
VESTROL_API Columna_t *lista_nousar_columnaCreaLong_u(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                                                      lista_dameEstructura_t dameEstructura, UBBOOL esEditable,
                                                      ublong rangoMinimo, ublong rangoMaximo, ublong precision,
                                                      UBBOOL ordenable, UBBOOL conSeparadorMiles);
VESTROL_API Columna_t *lista_nousar_columnaCreaULong(const char *titulo, const char *tipoDatos, uint64_t offset,
                                                     lista_dameEstructura_t dameEstructura, UBBOOL esEditable,
                                                     ubulong rangoMinimo, ubulong rangoMaximo, ubulong precision,
                                                     UBBOOL ordenable, UBBOOL conSeparadorMiles);
VESTROL_API Columna_t *lista_nousar_columnaCreaULong_u(const wchar_t *titulo, const char *tipoDatos,
                                                       uint64_t offset, lista_dameEstructura_t dameEstructura,
                                                       UBBOOL esEditable, ubulong rangoMinimo, ubulong rangoMaximo,
                                                       ubulong precision, UBBOOL ordenable,
                                                       UBBOOL conSeparadorMiles);
VESTROL_API Columna_t *lista_nousar_columnaCreaUShort(const char *titulo, const char *tipoDatos, uint64_t offset,
                                                      lista_dameEstructura_t dameEstructura, UBBOOL esEditable,
                                                      unsigned short rangoMinimo, unsigned short rangoMaximo,
                                                      unsigned short precision, UBBOOL ordenable,
                                                      UBBOOL conSeparadorMiles);
VESTROL_API Columna_t *lista_nousar_columnaCreaUShort_u(const wchar_t *titulo, const char *tipoDatos,
                                                        uint64_t offset, lista_dameEstructura_t dameEstructura,
                                                        UBBOOL esEditable, unsigned short rangoMinimo,
                                                        unsigned short rangoMaximo, unsigned short precision,
                                                        UBBOOL ordenable, UBBOOL conSeparadorMiles);

/* Check-box column over a 16-bit UBBOOL field. */
VESTROL_API Columna_t *lista_nousar_columnaCreaCheckBox(const char *titulo, const char *tipoDatos, uint64_t offset,
                                                        lista_dameEstructura_t dameEstructura, UBBOOL esEditable);
VESTROL_API Columna_t *lista_nousar_columnaCreaCheckBoxU(const wchar_t *titulo, const char *tipoDatos,
                                                         uint64_t offset, lista_dameEstructura_t dameEstructura,
                                                         UBBOOL esEditable);

/* Sortable reference columns (texts non-blank and unique) over a pointer to
 * an 8-bit text (the first two) or to a wide text (the third). */
VESTROL_API Columna_t *lista_nousar_columnaCreaReferencia2(const char *titulo, const char *tipoDatos, uint64_t offset,
                                                           UBBOOL esEditable);
VESTROL_API Columna_t *lista_nousar_columnaCreaReferencia_u2(const wchar_t *titulo, const char *tipoDatos,
                                                             uint64_t offset, UBBOOL esEditable);
VESTROL_API Columna_t *lista_nousar_columnaCreaReferenciaU2(const wchar_t *titulo, const char *tipoDatos,
                                                            uint64_t offset, UBBOOL esEditable);

/* Colour columns over an unsigned 32-bit field: a palette index 0 to 253, or
 * an RGB value. */
VESTROL_API Columna_t *lista_nousar_columnaCreaColorULong(const char *titulo, const char *tipoDatos, uint64_t offset,
                                                          lista_dameEstructura_t dameEstructura, UBBOOL esEditable);
VESTROL_API Columna_t *lista_nousar_columnaCreaColorULong_u(const wchar_t *titulo, const char *tipoDatos,
                                                            uint64_t offset, lista_dameEstructura_t dameEstructura,
                                                            UBBOOL esEditable);
VESTROL_API Columna_t *lista_nousar_columnaCreaColorRGBULong(const char *titulo, const char *tipoDatos,
                                                             uint64_t offset, UBBOOL esEditable);
VESTROL_API Columna_t *lista_nousar_columnaCreaColorRGBULong_u(const wchar_t *titulo, const char *tipoDatos,
                                                               uint64_t offset, UBBOOL esEditable);

/* Drop-down columns whose value (of the given storage kind) is the index of
 * one of the option texts, which the column copies; range 0 to the number
 * of options minus 1. The first two are sortable. */
VESTROL_API Columna_t *lista_nousar_columnaCreaPopupArr(const char *titulo, const char *tipoDatos, uint64_t offset,
                                                        lista_dameEstructura_t dameEstructura, ubulong tipoDato,
                                                        const ArrCadena *textos, UBBOOL esEditable);
VESTROL_API Columna_t *lista_nousar_columnaCreaPopupArr_u(const wchar_t *titulo, const char *tipoDatos,
                                                          uint64_t offset, lista_dameEstructura_t dameEstructura,
                                                          ubulong tipoDato, const ArrCadenaU *textos,
                                                          UBBOOL esEditable);
VESTROL_API Columna_t *lista_nousar_columnaCreaCadenaPopup(const wchar_t *titulo, const char *tipoDatos,
                                                           uint64_t offset, ubulong tipoDato,
                                                           const ArrCadenaU *textos, UBBOOL esEditable,
                                                           UBBOOL ordenable);

/* Alignment: the first three set cells and title, the next three the title
 * alone. The getters give the effective alignment (never
 * LISTA_ALINEACION_DEFECTO): check boxes centred, numbers shown as text
 * right-aligned, everything else left-aligned, unless one was set. */
VESTROL_API void lista_columnaAlinearIzquierda(Columna_t *columna);
VESTROL_API void lista_columnaAlinearDerecha(Columna_t *columna);
VESTROL_API void lista_columnaAlinearCentro(Columna_t *columna);
VESTROL_API void lista_columnaAlinearIzquierdaTitulo(Columna_t *columna);
VESTROL_API void lista_columnaAlinearDerechaTitulo(Columna_t *columna);
VESTROL_API void lista_columnaAlinearCentroTitulo(Columna_t *columna);
VESTROL_API ubulong lista_getAlinecionColumna(const Columna_t *columna);
VESTROL_API ubulong lista_getAlinecionColumnaTitulo(const Columna_t *columna);
VESTROL_API UBBOOL lista_columnaTieneAlineacionDerecha(const Columna_t *columna);

/* The storage kind as shown: COLUMNA_CADENA for a drop-down cell (its text
 * is shown), COLUMNA_GENERICA for a ribbon cell, else the column's kind. */
VESTROL_API ubulong lista_getTipoMostradoExt(const Columna_t *columna);

/* The column takes that share of the list's spare width. */
VESTROL_API void lista_setColumnaRedimensionableEnProporcion(Columna_t *columna, double proporcion);

/* ---- The columns of a list ----
 * nColumna is a column's index (its place in insertion order); the display
 * position is its place in the header; the visible position counts the
 * visible columns before it in the header. fila counts the rows in use. */

/* The column at that index; the index of a column (ULONG_MAX: not there). */
VESTROL_API Columna_t *lista_getColumna(const Lista_t *lista, ubulong nColumna);
VESTROL_API ubulong lista_busca_columna(const Lista_t *lista, const Columna_t *columna);
/* The storage kind of the column serving that cell. */
VESTROL_API ubulong lista_datoColumna(const Lista_t *lista, ubulong fila, ubulong nColumna);

/* Visible position of a column index; index of the column at a visible
 * position (which must exist); number of visible columns. */
VESTROL_API ubulong lista_getIndiceColumnaVisible(const Lista_t *lista, ubulong nColumna);
VESTROL_API ubulong lista_getNumeroDeColumna(const Lista_t *lista, ubulong nVisible);
VESTROL_API ubulong lista_getNumColumnasVisibles(const Lista_t *lista);

/* The list takes the column over: at display position pos (not ULONG_MAX),
 * or at the end. The column's item type must be the list's. In a list that
 * is not editable the column is not editable. */
VESTROL_API void lista_columnaInserta(Lista_t *lista, Columna_t *columna, ubulong pos);
VESTROL_API void lista_columnaAnade(Lista_t *lista, Columna_t *columna);
/* Removes and destroys the column of an editable list; answers the new
 * number of columns. */
VESTROL_API ubulong lista_columnaBorrar(Lista_t *lista, ubulong nColumna);

/* The number a cell's shown text holds, for a column of the matching kind
 * (text columns give 0; an empty cell gives the value shown as empty). Long
 * and Bool cut towards zero; ULong and UShort keep the low 32 or 16 bits. */
VESTROL_API double lista_getValorExtDouble(const Lista_t *lista, ubulong fila, ubulong nColumna);
VESTROL_API ublong lista_getValorExtLong(const Lista_t *lista, ubulong fila, ubulong nColumna);
VESTROL_API ubulong lista_getValorExtULong(const Lista_t *lista, ubulong fila, ubulong nColumna);
VESTROL_API unsigned short lista_getValorExtUShort(const Lista_t *lista, ubulong fila, ubulong nColumna);
VESTROL_API UBBOOL lista_getValorExtBool(const Lista_t *lista, ubulong fila, ubulong nColumna);
/* New copies of a cell's text (8-bit: ubixstr_destruye; wide:
 * widestr_destruye), and new arrays of a column's texts over the rows in use. */
VESTROL_API char *lista_getCadenaExt(const Lista_t *lista, ubulong fila, ubulong nColumna);
VESTROL_API wchar_t *lista_getCadenaExt_u(const Lista_t *lista, ubulong fila, ubulong nColumna);
VESTROL_API ArrCadena *lista_getCadenasColumna(const Lista_t *lista, ubulong nColumna);
VESTROL_API ArrCadenaU *lista_getCadenasUColumna(const Lista_t *lista, ubulong nColumna);
/* Precision, unit code and thousands separators of a column; the decimals of
 * a double column; whether it has a total. */
VESTROL_API void lista_getDatosDeColumna(const Lista_t *lista, ubulong nColumna, double *precision,
                                         ubulong *unidades, UBBOOL *conSeparadorMiles);
VESTROL_API unsigned short lista_getDecimalesDeColumna(const Lista_t *lista, ubulong nColumna);
VESTROL_API UBBOOL lista_columnaTieneTotales(const Lista_t *lista, ubulong nColumna);
/* Sets a cell by program (nVisible: the column's visible position): its
 * text, and the value in the row's item. The column must hold booleans,
 * respectively unsigned 32-bit values. */
VESTROL_API void lista_celdaSetBool(Lista_t *lista, ubulong fila, ubulong nVisible, UBBOOL valor);
VESTROL_API void lista_celdaSetULong(Lista_t *lista, ubulong fila, ubulong nVisible, ubulong valor);
/* Runs the column's title receivers in order with the list and the index. */
VESTROL_API void lista_lanzaReceptorTituloColumna(Lista_t *lista, ubulong nColumna);

UB_END_C

#endif
