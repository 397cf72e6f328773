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
#include <companions/callback.h>

#include <stdint.h>
#include <time.h>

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

/* Functions the host gives to calculated and drop-down columns. A calculation
 * fills the cells of its row through the lista_celdaSet* functions; nVisible
 * is the column's visible position, estructura the row's item. */
typedef void (*lista_calcDato_t)(Lista_t *lista, ubulong fila, ubulong nVisible, void *estructura);
typedef void (*lista_calcDatoExtra_t)(Lista_t *lista, ubulong fila, ubulong nVisible, void *estructura,
                                      void *datoExtra);
/* The option texts of one item (a new array the list frees). */
typedef ArrCadenaU *(*lista_dameOpciones_t)(const void *item);
/* Coded columns: the option index of a stored code, and the code to store
 * for an option index. */
typedef ubulong (*lista_decodifica_t)(ubulong codigo, void *dato);
typedef ubulong (*lista_codifica_t)(ubulong indice, void *dato);

/* Callbacks of generic columns. valor is what the column hands them: the
 * address of the field at the offset (COLUMNA_GENERICA, COLUMNA_GENERICA_UNICODE)
 * or the pointer stored there (every other generic kind). Getters of texts
 * return a new text; validators may leave a new message in *mensaje;
 * comparisons answer -1, 0 or 1. */
typedef char *(*lista_genGetDatoCadena_t)(void *valor, void *dato);
typedef wchar_t *(*lista_genGetDatoCadenaU_t)(void *valor, void *dato);
typedef void (*lista_genSetDatoCadena_t)(void *valor, void *dato, const char *texto);
typedef void (*lista_genSetDatoCadenaU_t)(void *valor, void *dato, const wchar_t *texto);
typedef UBBOOL (*lista_genValidaDatoCadena_t)(const char *texto, void *dato, char **mensaje);
typedef UBBOOL (*lista_genValidaDatoCadenaU_t)(const wchar_t *texto, void *dato, wchar_t **mensaje);
typedef UBBOOL (*lista_genEsVisible_t)(void *valor, void *dato);
typedef UBBOOL (*lista_genEsEditable_t)(void *valor, void *dato);
typedef ublong (*lista_genComparaDato_t)(void *valor1, void *valor2, void *dato);
typedef void (*lista_genDestruyeDato_t)(void **dato);

typedef double (*lista_genGetDatoDouble_t)(void *valor, void *dato);
typedef void (*lista_genSetDatoDouble_t)(void *valor, void *dato, double numero);
typedef UBBOOL (*lista_genValidaDatoDouble_t)(double numero, void *dato, wchar_t **mensaje);
typedef ubulong (*lista_genGetDatoULong_t)(void *valor, void *dato);
typedef void (*lista_genSetDatoULong_t)(void *valor, void *dato, ubulong numero);
typedef UBBOOL (*lista_genValidaDatoULong_t)(ubulong numero, void *dato, char **mensaje);
typedef ublong (*lista_genGetDatoLong_t)(void *valor, void *dato);
typedef void (*lista_genSetDatoLong_t)(void *valor, void *dato, ublong numero);
typedef UBBOOL (*lista_genValidaDatoLong_t)(ublong numero, void *dato, char **mensaje);
typedef UBBOOL (*lista_genGetDatoBool_t)(void *valor, void *dato);
typedef void (*lista_genSetDatoBool_t)(void *valor, void *dato, UBBOOL si);
typedef UBBOOL (*lista_genValidaDatoBool_t)(UBBOOL si, void *dato, char **mensaje);
/* Dates: the getter returns a new record (utm_libera_tm_arr) or NULL. */
typedef struct tm *(*lista_genGetDatoTM_t)(void *valor, void *dato);
typedef void (*lista_genSetDatoTM_t)(void *valor, void *dato, const struct tm *fecha);
typedef UBBOOL (*lista_genValidaDatoTM_t)(const struct tm *fecha, void *dato, char **mensaje);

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

/* Drop-downs over up to nine pairs of text and value (numTextos at least 2;
 * texto1 and texto2 required, later texts may be NULL): option i is the text
 * whose value is i, indices without a text are empty and not offered; range
 * 0 to the largest value of a given text. Values must lie below 65535, the
 * undefined option index. Sortable. */
VESTROL_API Columna_t *lista_nousar_columnaCreaPopup(
    const char *titulo, const char *tipoDatos, uint64_t offset, lista_dameEstructura_t dameEstructura,
    ubulong tipoDato, ubulong numTextos, const char *texto1, ubulong valor1, const char *texto2, ubulong valor2,
    const char *texto3, ubulong valor3, const char *texto4, ubulong valor4, const char *texto5, ubulong valor5,
    const char *texto6, ubulong valor6, const char *texto7, ubulong valor7, const char *texto8, ubulong valor8,
    const char *texto9, ubulong valor9, UBBOOL esEditable);
VESTROL_API Columna_t *lista_nousar_columnaCreaPopup_u(
    const wchar_t *titulo, const char *tipoDatos, uint64_t offset, lista_dameEstructura_t dameEstructura,
    ubulong tipoDato, ubulong numTextos, const wchar_t *texto1, ubulong valor1, const wchar_t *texto2,
    ubulong valor2, const wchar_t *texto3, ubulong valor3, const wchar_t *texto4, ubulong valor4,
    const wchar_t *texto5, ubulong valor5, const wchar_t *texto6, ubulong valor6, const wchar_t *texto7,
    ubulong valor7, const wchar_t *texto8, ubulong valor8, const wchar_t *texto9, ubulong valor9,
    UBBOOL esEditable);
/* A drop-down whose options come from dameOpciones for each item; range 0 to
 * 4294967295. Sortable. */
VESTROL_API Columna_t *lista_nousar_columnaCreaPopupArr_TU(const wchar_t *titulo, const char *tipoDatos,
                                                           uint64_t offset, lista_dameEstructura_t dameEstructura,
                                                           lista_dameOpciones_t dameOpciones, ubulong tipoDato,
                                                           UBBOOL esEditable);
/* A drop-down over an unsigned 32-bit field that stores valores[i] for
 * option i (as many values as texts); with conValorIndefinido a first option
 * textoIndefinido stores ULONG_MAX. A stored value without option shows the
 * undefined option, else the first. Sortable. */
VESTROL_API Columna_t *lista_nousar_columnaCreaPopupNoCorrelativo(const char *titulo, const char *tipoDatos,
                                                                  uint64_t offset, const ArrCadena *textos,
                                                                  const ArrULong *valores, UBBOOL conValorIndefinido,
                                                                  const char *textoIndefinido, UBBOOL esEditable);
VESTROL_API Columna_t *lista_nousar_columnaCreaPopupNoCorrelativo_u(const wchar_t *titulo, const char *tipoDatos,
                                                                    uint64_t offset, const ArrCadenaU *textos,
                                                                    const ArrULong *valores,
                                                                    UBBOOL conValorIndefinido,
                                                                    const wchar_t *textoIndefinido,
                                                                    UBBOOL esEditable);
/* A drop-down over an unsigned 32-bit code: decodifica gives the option
 * index of a stored code, codifica the code to store for an index. Without
 * texts it has no options (range 0 to 4294967295). */
VESTROL_API Columna_t *lista_nousar_columnaCreaCodificada(const char *titulo, const char *tipoDatos, uint64_t offset,
                                                          lista_dameEstructura_t dameEstructura,
                                                          lista_decodifica_t decodifica, lista_codifica_t codifica,
                                                          const ArrCadena *textos, void *dato, UBBOOL esEditable,
                                                          UBBOOL ordenable);

/* ---- Options of a drop-down column (a drop-down only) ----
 * The column keeps copies of what it is given. */
/* New options; valores (the stored value of each option) and opcionesActivas
 * (which are offered), when given, hold as many entries as opciones; an
 * absent one leaves the column without it. The range is kept. */
VESTROL_API void lista_columnaPopupCambiaOpciones(Columna_t *columna, const ArrCadenaU *opciones,
                                                  const ArrULong *valores, const ArrBool *opcionesActivas);
/* Which options are offered: one boolean per option. */
VESTROL_API void lista_columnaPopupSetVisibilidad(Columna_t *columna, const ArrBool *opcionesActivas);
/* A callback object (taken over) that gives a new boolean array, one per
 * option, each time the options of a cell are asked for with the booleans;
 * it is called with the list as its datum. Set once. */
VESTROL_API void lista_columnaPopupSetFuncionVisibilidadPorFila(Columna_t *columna, callback_t **dameVisibilidad);
/* Whether a row's cell offers its drop-down at all: funcPonerControl (may be
 * NULL: every row) with its datum. */
VESTROL_API void lista_nousar_setOpcionVisibilidadSobreColumnaPopUp(Columna_t *columna,
                                                                    UBBOOL (*funcPonerControl)(Lista_t *lista,
                                                                                               ubulong fila,
                                                                                               void *dato),
                                                                    void *datoPonerControl);

/* ---- Generic columns: the value is reached only through the callbacks ----
 * The column has no item type; getter and setter are required, and so is the
 * comparison when the column is sortable (always for the number kinds). The
 * text kinds need a datum (dato not NULL). */
VESTROL_API Columna_t *lista_nousar_columnaCreaGenericaConDatoExtra_u(
    const wchar_t *titulo, uint64_t offset, lista_dameEstructura_t dameEstructura,
    lista_genGetDatoCadena_t genGetDatoCadena, lista_genSetDatoCadena_t genSetDatoCadena,
    lista_genValidaDatoCadena_t genValidaDatoCadena, lista_genEsVisible_t genEsVisible,
    lista_genEsEditable_t genEsEditable, lista_genComparaDato_t genComparaDato, UBBOOL esEditable,
    UBBOOL ordenable, void *dato);
VESTROL_API Columna_t *lista_nousar_columnaCreaGenCadena_u(
    const wchar_t *titulo, uint64_t offset, lista_dameEstructura_t dameEstructura,
    lista_genGetDatoCadena_t genGetDatoCadena, lista_genSetDatoCadena_t genSetDatoCadena,
    lista_genValidaDatoCadena_t genValidaDatoCadena, lista_genEsVisible_t genEsVisible,
    lista_genEsEditable_t genEsEditable, lista_genComparaDato_t genComparaDato, UBBOOL esEditable,
    UBBOOL ordenable, void *dato);
VESTROL_API Columna_t *lista_nousar_columnaCreaGenericaUConDatoExtra_u(
    const wchar_t *titulo, uint64_t offset, lista_dameEstructura_t dameEstructura,
    lista_genGetDatoCadenaU_t genGetDatoCadena_u, lista_genSetDatoCadenaU_t genSetDatoCadena_u,
    lista_genValidaDatoCadenaU_t genValidaDatoCadena_u, lista_genEsVisible_t genEsVisible,
    lista_genEsEditable_t genEsEditable, lista_genComparaDato_t genComparaDato, UBBOOL esEditable,
    UBBOOL ordenable, void *dato);
VESTROL_API Columna_t *lista_nousar_columnaCreaGenCadena_U(
    const wchar_t *titulo, uint64_t offset, lista_dameEstructura_t dameEstructura,
    lista_genGetDatoCadenaU_t genGetDatoCadena_u, lista_genSetDatoCadenaU_t genSetDatoCadena_u,
    lista_genValidaDatoCadenaU_t genValidaDatoCadena_u, lista_genEsVisible_t genEsVisible,
    lista_genEsEditable_t genEsEditable, lista_genComparaDato_t genComparaDato, UBBOOL esEditable,
    UBBOOL ordenable, void *dato);
/* Takes the datum over (*dato is cleared); destruyeDato (may be NULL) gets
 * its address when the column is destroyed. */
VESTROL_API Columna_t *lista_nousar_columnaCreaGenericaUnicode(
    const wchar_t *titulo, uint64_t offset, lista_genDestruyeDato_t destruyeDato,
    lista_dameEstructura_t dameEstructura, lista_genGetDatoCadenaU_t genGetDatoCadena_u,
    lista_genSetDatoCadenaU_t genSetDatoCadena_u, lista_genValidaDatoCadenaU_t genValidaDatoCadena_u,
    lista_genEsVisible_t genEsVisible, lista_genEsEditable_t genEsEditable, lista_genComparaDato_t genComparaDato,
    UBBOOL esEditable, UBBOOL ordenable, void **dato);
VESTROL_API Columna_t *lista_nousar_columnaCreaGenDouble(
    const char *titulo, uint64_t offset, lista_dameEstructura_t dameEstructura,
    lista_genGetDatoDouble_t genGetDatoDouble, lista_genSetDatoDouble_t genSetDatoDouble,
    lista_genValidaDatoDouble_t genValidaDato, lista_genEsVisible_t genEsVisible,
    lista_genEsEditable_t genEsEditable, lista_genComparaDato_t genComparaDato, double rangoMinimo,
    double rangoMaximo, double precision, ubulong unidades, UBBOOL esEditable, UBBOOL ordenable, void *dato);
VESTROL_API Columna_t *lista_nousar_columnaCreaGenDouble_u(
    const wchar_t *titulo, uint64_t offset, lista_dameEstructura_t dameEstructura,
    lista_genGetDatoDouble_t genGetDatoDouble, lista_genSetDatoDouble_t genSetDatoDouble,
    lista_genValidaDatoDouble_t genValidaDato, lista_genEsVisible_t genEsVisible,
    lista_genEsEditable_t genEsEditable, lista_genComparaDato_t genComparaDato, double rangoMinimo,
    double rangoMaximo, double precision, ubulong unidades, UBBOOL esEditable, UBBOOL ordenable, void *dato);
VESTROL_API Columna_t *lista_nousar_columnaCreaGenLong_u(
    const wchar_t *titulo, uint64_t offset, lista_dameEstructura_t dameEstructura,
    lista_genGetDatoLong_t genGetDatoLong, lista_genSetDatoLong_t genSetDatoLong,
    lista_genValidaDatoLong_t genValidaDato, lista_genEsVisible_t genEsVisible, lista_genEsEditable_t genEsEditable,
    lista_genComparaDato_t genComparaDato, double rangoMinimo, double rangoMaximo, UBBOOL esEditable,
    UBBOOL ordenable, void *dato);
VESTROL_API Columna_t *lista_nousar_columnaCreaGenULong_u(
    const wchar_t *titulo, uint64_t offset, lista_dameEstructura_t dameEstructura,
    lista_genGetDatoULong_t genGetDatoULong, lista_genSetDatoULong_t genSetDatoULong,
    lista_genValidaDatoULong_t genValidaDato, lista_genEsVisible_t genEsVisible,
    lista_genEsEditable_t genEsEditable, lista_genComparaDato_t genComparaDato, double rangoMinimo,
    double rangoMaximo, UBBOOL esEditable, UBBOOL ordenable, void *dato);
/* Check boxes, range 0 to 1. */
VESTROL_API Columna_t *lista_nousar_columnaCreaGenBool(
    const char *titulo, uint64_t offset, lista_dameEstructura_t dameEstructura,
    lista_genGetDatoBool_t genGetDatoBool, lista_genSetDatoBool_t genSetDatoBool,
    lista_genValidaDatoBool_t genValidaDato, lista_genEsVisible_t genEsVisible, lista_genEsEditable_t genEsEditable,
    lista_genComparaDato_t genComparaDato, UBBOOL esEditable, UBBOOL ordenable, void *dato);
VESTROL_API Columna_t *lista_nousar_columnaCreaGenBoolUnicode(
    const wchar_t *titulo, uint64_t offset, lista_dameEstructura_t dameEstructura,
    lista_genGetDatoBool_t genGetDatoBool, lista_genSetDatoBool_t genSetDatoBool,
    lista_genValidaDatoBool_t genValidaDato, lista_genEsVisible_t genEsVisible, lista_genEsEditable_t genEsEditable,
    lista_genComparaDato_t genComparaDato, UBBOOL esEditable, UBBOOL ordenable, void *dato);
/* Dates (conHora: shown with the time). */
VESTROL_API Columna_t *lista_nousar_columnaCreaGenTM(const char *titulo, uint64_t offset,
                                                     lista_dameEstructura_t dameEstructura,
                                                     lista_genGetDatoTM_t genGetDatoTM,
                                                     lista_genSetDatoTM_t genSetDatoTM,
                                                     lista_genValidaDatoTM_t genValidaDato,
                                                     lista_genEsVisible_t genEsVisible,
                                                     lista_genEsEditable_t genEsEditable, UBBOOL esEditable,
                                                     UBBOOL ordenable, UBBOOL conHora, void *dato);
VESTROL_API Columna_t *lista_nousar_columnaCreaGenTM_u(const wchar_t *titulo, uint64_t offset,
                                                       lista_dameEstructura_t dameEstructura,
                                                       lista_genGetDatoTM_t genGetDatoTM,
                                                       lista_genSetDatoTM_t genSetDatoTM,
                                                       lista_genValidaDatoTM_t genValidaDato,
                                                       lista_genEsVisible_t genEsVisible,
                                                       lista_genEsEditable_t genEsEditable, UBBOOL esEditable,
                                                       UBBOOL ordenable, UBBOOL conHora, void *dato);
/* An unsigned generic column shown as a drop-down over the texts: the
 * callbacks get and set the option index. */
VESTROL_API Columna_t *lista_nousar_columnaCreaGenPopupArr_u(
    const wchar_t *titulo, uint64_t offset, lista_dameEstructura_t dameEstructura, const ArrCadenaU *textos,
    lista_genGetDatoULong_t genGetDatoULong, lista_genSetDatoULong_t genSetDatoULong,
    lista_genValidaDatoULong_t genValidaDato, lista_genEsVisible_t genEsVisible,
    lista_genEsEditable_t genEsEditable, lista_genComparaDato_t genComparaDato, UBBOOL esEditable,
    UBBOOL ordenable, void *dato);

/* ---- Calculated columns: nothing is read from or written to the item ----
 * Exactly one of calcDato and calcDatoExtra is given; with calcDatoExtra the
 * type name of datoExtra is required (and, for the numeric members, the
 * datum itself), without it neither is given. Not editable, sortable. */
VESTROL_API Columna_t *lista_nousar_columnaCreaCalculada2(const char *titulo, const char *tipoDatos,
                                                          ubulong tipoDato, lista_calcDato_t calcDato,
                                                          lista_calcDatoExtra_t calcDatoExtra, void *datoExtra,
                                                          const char *tipoExtra);
VESTROL_API Columna_t *lista_nousar_columnaCreaCalculada2U(const wchar_t *titulo, const char *tipoDatos,
                                                           ubulong tipoDato, lista_calcDato_t calcDato,
                                                           lista_calcDatoExtra_t calcDatoExtra, void *datoExtra,
                                                           const char *tipoExtra);
VESTROL_API Columna_t *lista_nousar_columnaCreaCalculadaNum2(const char *titulo, const char *tipoDatos,
                                                             ubulong tipoDato, double rangoMinimo,
                                                             double rangoMaximo, double precision, ubulong unidades,
                                                             UBBOOL conSeparadorMiles, lista_calcDato_t calcDato,
                                                             lista_calcDatoExtra_t calcDatoExtra, void *datoExtra,
                                                             const char *tipoExtra);
VESTROL_API Columna_t *lista_nousar_columnaCreaCalculadaNum2_U(const wchar_t *titulo, const char *tipoDatos,
                                                               ubulong tipoDato, double rangoMinimo,
                                                               double rangoMaximo, double precision,
                                                               ubulong unidades, UBBOOL conSeparadorMiles,
                                                               lista_calcDato_t calcDato,
                                                               lista_calcDatoExtra_t calcDatoExtra, void *datoExtra,
                                                               const char *tipoExtra);
VESTROL_API Columna_t *lista_nousar_columnaCreaCalculadaLong2(const char *titulo, const char *tipoDatos,
                                                              ublong rangoMinimo, ublong rangoMaximo,
                                                              lista_calcDato_t calcDato,
                                                              lista_calcDatoExtra_t calcDatoExtra, void *datoExtra,
                                                              const char *tipoExtra);
VESTROL_API Columna_t *lista_nousar_columnaCreaCalculadaLong2U(const wchar_t *titulo, const char *tipoDatos,
                                                               ublong rangoMinimo, ublong rangoMaximo,
                                                               lista_calcDato_t calcDato,
                                                               lista_calcDatoExtra_t calcDatoExtra, void *datoExtra,
                                                               const char *tipoExtra);
VESTROL_API Columna_t *lista_nousar_columnaCreaCalculadaULong2(const char *titulo, const char *tipoDatos,
                                                               ubulong rangoMinimo, ubulong rangoMaximo,
                                                               lista_calcDato_t calcDato,
                                                               lista_calcDatoExtra_t calcDatoExtra, void *datoExtra,
                                                               const char *tipoExtra);
VESTROL_API Columna_t *lista_nousar_columnaCreaCalculadaULong2U(const wchar_t *titulo, const char *tipoDatos,
                                                                ubulong rangoMinimo, ubulong rangoMaximo,
                                                                lista_calcDato_t calcDato,
                                                                lista_calcDatoExtra_t calcDatoExtra,
                                                                void *datoExtra, const char *tipoExtra);
/* Calculated check boxes (calcDatoExtra required; tipoExtra required with a
 * datum), not sorted by a title click. */
VESTROL_API Columna_t *lista_nousar_columnaCreaCalculadaCheckBox2(const char *titulo, const char *tipoDatos,
                                                                  lista_calcDatoExtra_t calcDatoExtra,
                                                                  void *datoExtra, const char *tipoExtra);
VESTROL_API Columna_t *lista_nosuar_columnaCreaCalculadaCheckBox2_U(const wchar_t *titulo, const char *tipoDatos,
                                                                    lista_calcDatoExtra_t calcDatoExtra,
                                                                    void *datoExtra, const char *tipoExtra);

/* ---- Icon, button and ribbon-cell columns ----
 * The picture arrays (of Imagen_t) and callback objects are taken over: the
 * caller's pointers are cleared. */
/* The value (COLUMNA_USHORT or COLUMNA_BOOL) is the index of a picture;
 * range 0 to the number of pictures minus 1. */
VESTROL_API Columna_t *lista_nousar_columnaCreaIcono2(const char *titulo, ubulong tipoDato, const char *tipoDatos,
                                                      uint64_t offset, lista_dameEstructura_t dameEstructura,
                                                      ArrPuntero **imagenes, UBBOOL esEditable, UBBOOL ordenable);
VESTROL_API Columna_t *lista_nousar_columnaCreaIcono_u(const wchar_t *titulo, ubulong tipoDato,
                                                       const char *tipoDatos, uint64_t offset,
                                                       lista_dameEstructura_t dameEstructura, ArrPuntero **imagenes,
                                                       UBBOOL esEditable, UBBOOL ordenable);
/* A calculated icon column whose picture index dameIndiceIcono gives for the
 * row's item; its cells have no text. */
VESTROL_API Columna_t *lista_nousar_columnaCreaIconoCalculado_u(const wchar_t *titulo, const char *tipoDatos,
                                                                ArrPuntero **imagenes,
                                                                callback_t **dameIndiceIcono);
/* A calculated boolean shown as picture 0 or 1 (imagenes may be NULL). */
VESTROL_API Columna_t *lista_nousar_columnaCreaCalculadaIconoBool2_U(const wchar_t *titulo, const char *tipoDatos,
                                                                     lista_calcDatoExtra_t calcDatoExtra,
                                                                     void *datoExtra, const char *tipoExtra,
                                                                     ArrPuntero **imagenes);
/* A button in every cell (cells without text); receptor (required) fires
 * when it is used. The column keeps a copy of the image (may be NULL or
 * hold NULL) and releases the caller's. */
VESTROL_API Columna_t *lista_nousar_columnaCreaBoton(const char *titulo, const char *textoBoton, Imagen_t **imagen,
                                                     ReceptorAccion_t *receptor, const char *tipoDatos);
VESTROL_API Columna_t *lista_nousar_columnaCreaBoton_u(const wchar_t *titulo, const wchar_t *textoBoton,
                                                       Imagen_t **imagen, ReceptorAccion_t *receptor,
                                                       const char *tipoDatos);
/* A ribbon list cell per row, filled by rellenaCeldaRibbon (required);
 * callbackCeldaRibbon (may be NULL) is kept for the host. */
VESTROL_API Columna_t *lista_nousar_columnaCreaCeldaRibbon(const wchar_t *titulo, const char *tipoDatos,
                                                           callback_t **rellenaCeldaRibbon,
                                                           callback_t **callbackCeldaRibbon);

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
/* The column's identifier (copied; NULL or "" clears it): a list whose
 * columns all have one keeps their order and visibility between runs. */
VESTROL_API void lista_columnaSetId(Columna_t *columna, const char *id);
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
/* The same for the other kinds: an 8-bit or wide text, a double, a signed
 * 32-bit value. */
VESTROL_API void lista_celdaSetCadena(Lista_t *lista, ubulong fila, ubulong nVisible, const char *valor);
VESTROL_API void lista_celdaSetCadenaU(Lista_t *lista, ubulong fila, ubulong nVisible, const wchar_t *valor);
VESTROL_API void lista_celdaSetDouble(Lista_t *lista, ubulong fila, ubulong nVisible, double valor);
VESTROL_API void lista_celdaSetLong(Lista_t *lista, ubulong fila, ubulong nVisible, ublong valor);
/* Runs the column's title receivers in order with the list and the index. */
VESTROL_API void lista_lanzaReceptorTituloColumna(Lista_t *lista, ubulong nColumna);

/* Row icons of the list's first column from each item: kind tipo (0: 16-bit,
 * 1: 32-bit, 2: boolean value at the offset), or dameIndice / dameImagen
 * (taken over) with LISTA_COLUMNA_SIN_OFFSET. Once per list; tipoDatos must
 * be the list's item type. Answers CIERTO. */
VESTROL_API UBBOOL lista_nousar_columnaIcono(Lista_t *lista, ubulong tipo, const char *tipoDatos, uint64_t offset,
                                             void *(*dameEstructura)(void *item), callback_t **dameIndice,
                                             callback_t **dameImagen);

/* Width options stored for the native part's arrangement: the list's width
 * follows its content up to ancho_maximo (below 10000); the widths are
 * measured over the first n rows. */
VESTROL_API void lista_anchoSeAjustaAContenido(Lista_t *lista, ubulong ancho_maximo, ubulong valor);
VESTROL_API void lista_set_calcular_anchos_columnas_de_las_n_primeras_filas(Lista_t *lista, ubulong n);

UB_END_C

#endif
