/* The column record of list views, inside the library.
 *
 * A column knows where its value lives in each of the host's items: at
 * `offset` bytes from the item's start, or from the structure dameEstructura
 * returns for the item. The items are the host's own records, so nothing
 * about the alignment of that place is known: values are read and written
 * only by memcpy into and out of typed locals (columna_lee_*,
 * columna_escribe_*), never through a cast pointer. */
#ifndef VESTROL_LISTS_COLUMNA_INT_H
#define VESTROL_LISTS_COLUMNA_INT_H

#include <vestrol/columna.h>

#include <companions/arr.h>
#include <companions/callback.h>

/* Tolerance of the range and precision checks of list columns. */
#define i_PRECISION_LISTAS_DOUBLE 5e-10
#define i_SIN_OFFSET LISTA_COLUMNA_SIN_OFFSET

/* Kinds of the per-item auxiliary value. */
enum {
    COLAUX_USHORT = 0,
    COLAUX_ULONG = 1,
    COLAUX_BOOL = 2
};

/* A per-item auxiliary value (background or text colour, bold font, the
 * list's first-column icons): dameIndice when set; else ULONG_MAX when only
 * dameImagen is set; else the 16-bit or 32-bit value at the offset. */
typedef struct columnaAux {
    uint64_t offset;
    void *(*dameEstructura)(void *item);
    ubulong tipo;
    callback_t *dameIndice;
    callback_t *dameImagen;
    UBBOOL es_color_RGB;
} columnaAux;

/* Frees the record and its two callbacks when *aux is set; clears *aux. */
UB_BEGIN_C
void columnaAux_destruye(columnaAux **aux);
UB_END_C

/* Callbacks of the generic kinds; each record belongs to its column. Only the
 * text record may own its datum (destruyeDato set). */
typedef struct columna_generica_cadena_t {
    void *dato;
    lista_genDestruyeDato_t destruyeDato;
    lista_genGetDatoCadena_t genGetDatoCadena;
    lista_genGetDatoCadenaU_t genGetDatoCadena_u;
    lista_genSetDatoCadena_t genSetDatoCadena;
    lista_genSetDatoCadenaU_t genSetDatoCadena_u;
    lista_genValidaDatoCadena_t genValidaDatoCadena;
    lista_genValidaDatoCadenaU_t genValidaDatoCadena_u;
    lista_genEsVisible_t genEsVisible;
    lista_genEsEditable_t genEsEditable;
    lista_genComparaDato_t genComparaDato;
} columna_generica_cadena_t;

#define i_COLUMNA_GENERICA_NUMERO(nombre, Get, Set, Valida) \
    typedef struct nombre {                                 \
        void *dato;                                         \
        Get genGet;                                         \
        Set genSet;                                         \
        Valida genValidaDato;                               \
        lista_genEsVisible_t genEsVisible;                  \
        lista_genEsEditable_t genEsEditable;                \
        lista_genComparaDato_t genComparaDato;              \
    } nombre;
i_COLUMNA_GENERICA_NUMERO(columna_generica_double_t, lista_genGetDatoDouble_t, lista_genSetDatoDouble_t,
                          lista_genValidaDatoDouble_t)
i_COLUMNA_GENERICA_NUMERO(columna_generica_ulong_t, lista_genGetDatoULong_t, lista_genSetDatoULong_t,
                          lista_genValidaDatoULong_t)
i_COLUMNA_GENERICA_NUMERO(columna_generica_long_t, lista_genGetDatoLong_t, lista_genSetDatoLong_t,
                          lista_genValidaDatoLong_t)
i_COLUMNA_GENERICA_NUMERO(columna_generica_bool_t, lista_genGetDatoBool_t, lista_genSetDatoBool_t,
                          lista_genValidaDatoBool_t)
#undef i_COLUMNA_GENERICA_NUMERO

typedef struct columna_generica_tm_t {
    void *dato;
    lista_genGetDatoTM_t genGetDatoTM;
    lista_genSetDatoTM_t genSetDatoTM;
    lista_genValidaDatoTM_t genValidaDato;
    lista_genEsVisible_t genEsVisible;
    lista_genEsEditable_t genEsEditable;
    UBBOOL conHora;
} columna_generica_tm_t;

typedef struct columna_codificada_t {
    lista_decodifica_t decodifica;
    lista_codifica_t codifica;
    void *dato;
} columna_codificada_t;

/* Records of the alternatives and the filter, owned by the column and
 * released by their own modules' destroyers. */
struct listalt;
struct filtro_columna;

typedef UBBOOL (*columna_funcCelda_t)(Lista_t *lista, ubulong fila, void *dato);
typedef lista_dameOpciones_t columna_dameOpciones_t;
typedef lista_calcDato_t columna_calcDato_t;
typedef lista_calcDatoExtra_t columna_calcDatoExtra_t;
/* A column's default comparison of two rows of the list (column number,
 * row records): -1, 0 or 1. The host's own comparison of two items. */
struct lista_fila_t;
typedef int (*columna_compara_t)(const Lista_t *lista, ubulong nColumna, const struct lista_fila_t *fila1,
                                 const struct lista_fila_t *fila2);
typedef int (*columna_funcOrdenar_t)(const void *item1, const void *item2);

struct Columna_t {
    char *tipoDatos;
    char *id;
    wchar_t *titulo;
    wchar_t *textoUnidades;
    callback_t *tooltipParaCelda;
    callback_t *tooltipParaCelda_u;
    wchar_t *ayuda;
    UBBOOL esEditable;
    UBBOOL esVisible;
    ubulong alineacionTitulo;
    ubulong alineacion;
    UBBOOL redimensionableEnProporcion;
    double proporcion;
    UBBOOL conAnchoMaximoContenido;
    UBBOOL modoCalculoAncho;
    ubulong valorCalculoAncho;
    columna_funcCelda_t funcCeldaEditable;
    void *datoCeldaEditable;
    columna_funcCelda_t funcCeldaVisible;
    void *datoCeldaVisible;
    ubulong tipoItemCelda;
    columna_funcCelda_t funcPonerControl;
    void *datoPonerControl;
    wchar_t *textoBoton;
    Imagen_t *iconoBoton;
    ArrCadenaU *opciones;
    ArrBool *opcionesActivas;
    columna_dameOpciones_t dameOpciones;
    callback_t *dameVisibilidad;
    uint64_t offset;
    lista_dameEstructura_t dameEstructura;
    ubulong tipoDato;
    double rangoMinimo;
    double rangoMaximo;
    double precision;
    ubulong unidades;
    UBBOOL conSeparadorMiles;
    UBBOOL mostrarValoresCero;
    ListaReceptores_t *receptoresTitulo;
    ListaReceptores_t *receptoresColumna;
    ListaReceptores_t *receptoresSeleccionColumna;
    ArrPuntero *imagenes;
    callback_t *dameIndiceIcono;
    callback_t *callback_pulsado_columna_iconos;
    columna_calcDato_t calcDato;
    columna_calcDatoExtra_t calcDatoExtra;
    void *datoExtra;
    const char *tipoExtra;
    struct columna_generica_cadena_t *datosColumnaGenericaCadena;
    struct columna_generica_double_t *datosColumnaGenericaDouble;
    struct columna_generica_ulong_t *datosColumnaGenericaULong;
    struct columna_generica_long_t *datosColumnaGenericaLong;
    struct columna_generica_bool_t *datosColumnaGenericaBool;
    struct columna_codificada_t *datosColumnaCodificada;
    struct columna_generica_tm_t *datosColumnaGenericaTM;
    callback_t *rellenaCeldaRibbon;
    callback_t *callbackCeldaRibbon;
    callback_t *callback_marcado_checks_columna_lista_por_programa_celda_ribbon;
    columna_compara_t func_compara_datos_para_ordenar_por_defecto;
    columna_funcOrdenar_t funcOrdenar;
    callback_t *callback_ordena_columna_lista_por_programa;
    Columna_t *columnaSecundariaOrdenar;
    ubulong indiceColumnaSecundariaOrdenar;
    columnaAux *colorFondo;
    columnaAux *colorFuente;
    columnaAux *fuenteNegrita;
    UBBOOL esReferencia;
    UBBOOL conTotales;
    UBBOOL colorSegunFondo;
    ArrULong *correspondencia_id_a_ind_popup_no_correlativo;
    UBBOOL conValorIndefinido;
    UBBOOL es_alternativa;
    struct listalt *listalt;
    /* Who destroys the record: the list it was added to, or the base column
     * it is an alternative of; never both. */
    UBBOOL en_lista;
    UBBOOL es_alternativa_de_base;
    struct filtro_columna *filtro_columna;
    callback_t *callback_notifica_antes_procesar_varias_filas_evt_btn_cabecera;
    callback_t *callback_notifica_tras_procesar_varias_filas_evt_btn_cabecera;
};

UB_BEGIN_C

/* Creation core: asserts the title and, for numeric kinds, the range and
 * precision; textoUnidades is used only when unidades is 145. */
Columna_t *i_crea_columna(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                          lista_dameEstructura_t dameEstructura, ubulong tipoDato, UBBOOL esEditable,
                          double rangoMinimo, double rangoMaximo, double precision, ubulong unidades,
                          const wchar_t *textoUnidades, UBBOOL ordenable, UBBOOL conSeparadorMiles,
                          UBBOOL conValorIndefinido);
Columna_t *i_crea_columna_titulo_ansi(const char *titulo, const char *tipoDatos, uint64_t offset,
                                      lista_dameEstructura_t dameEstructura, ubulong tipoDato, UBBOOL esEditable,
                                      double rangoMinimo, double rangoMaximo, double precision, ubulong unidades,
                                      UBBOOL ordenable, UBBOOL conSeparadorMiles, UBBOOL conValorIndefinido);
Columna_t *i_crea_columna_titulo_u(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                                   lista_dameEstructura_t dameEstructura, ubulong tipoDato, UBBOOL esEditable,
                                   double rangoMinimo, double rangoMaximo, double precision, ubulong unidades,
                                   UBBOOL ordenable, UBBOOL conSeparadorMiles, UBBOOL conValorIndefinido);

/* Calculated columns (no offset): exactly one of calcDato and calcDatoExtra;
 * with calcDatoExtra, tipoExtra is required, and datoExtra too when
 * exigeDatoExtra; without it neither is given. Not editable. */
Columna_t *i_crea_columna_calculada(const char *titulo, const char *tipoDatos, ubulong tipoDato,
                                    double rangoMinimo, double rangoMaximo, double precision, ubulong unidades,
                                    UBBOOL conSeparadorMiles, UBBOOL ordenable, columna_calcDato_t calcDato,
                                    columna_calcDatoExtra_t calcDatoExtra, void *datoExtra, const char *tipoExtra,
                                    UBBOOL exigeDatoExtra);
Columna_t *i_crea_columna_calculada_u(const wchar_t *titulo, const char *tipoDatos, ubulong tipoDato,
                                      double rangoMinimo, double rangoMaximo, double precision, ubulong unidades,
                                      UBBOOL conSeparadorMiles, UBBOOL ordenable, columna_calcDato_t calcDato,
                                      columna_calcDatoExtra_t calcDatoExtra, void *datoExtra,
                                      const char *tipoExtra, UBBOOL exigeDatoExtra);

/* Frees the column and everything it owns; clears *columna. */
void i_destruye_columna(Columna_t **columna);

/* CIERTO for the kinds whose value is a text (no range is checked). */
UBBOOL columna_es_tipo_texto(ubulong tipoDato);

/* Item type names: a column over "struct X" or "const struct X" serves a
 * list over "X"; a name holding "_item_" on either side is not compared.
 * A mismatch is an internal error. */
void i_chequea_tipo_columna(const char *tipoDatosLista, const Columna_t *columna);
void i_chequea_tipo_item_nombre(const char *tipoDatosLista, const char *tipo);
/* A caller's item type name against the list's (same rule). */
void i_chequea_tipo_item(const Lista_t *lista, const char *tipo);

/* A per-item auxiliary value: with an offset no callback may be given, with
 * i_SIN_OFFSET at least one; the callbacks are taken over. */
columnaAux *i_crea_columna_aux(ubulong tipo, uint64_t offset, void *(*dameEstructura)(void *item),
                               callback_t **dameIndice, callback_t **dameImagen, UBBOOL es_color_RGB);

/* The effective alignment of a stored value (never 0). */
ubulong i_alineacion_efectiva(const Columna_t *columna, ubulong alineacion);

/* Number of text lines of the title (parts separated by line feeds). */
ubulong columna_num_lineas_titulo(const Columna_t *columna);

/* The place of the column's value in an item: item plus offset, or the
 * structure dameEstructura gives plus offset. A calculated column has none
 * (internal error). */
unsigned char *columna_direccion_valor(Columna_t *columna, void *item);

/* What a generic column hands its callbacks for an item: the place itself
 * (COLUMNA_GENERICA, COLUMNA_GENERICA_UNICODE) or the pointer stored there. */
void *columna_valor_generico(Columna_t *columna, void *item);
/* The structure a calculation is given for an item. */
void *columna_estructura(Columna_t *columna, void *item);

/* Values at the column's place in an item, copied through typed locals. */
unsigned short columna_lee_ushort(Columna_t *columna, void *item);
ubulong columna_lee_ulong(Columna_t *columna, void *item);
ublong columna_lee_long(Columna_t *columna, void *item);
double columna_lee_double(Columna_t *columna, void *item);
UBBOOL columna_lee_bool(Columna_t *columna, void *item);
void columna_escribe_ushort(Columna_t *columna, void *item, unsigned short valor);
void columna_escribe_ulong(Columna_t *columna, void *item, ubulong valor);
void columna_escribe_long(Columna_t *columna, void *item, ublong valor);
void columna_escribe_double(Columna_t *columna, void *item, double valor);
void columna_escribe_bool(Columna_t *columna, void *item, UBBOOL valor);
/* The text pointer stored at the place (may be NULL; not copied). */
const char *columna_lee_cadena(Columna_t *columna, void *item);
const wchar_t *columna_lee_cadena_u(Columna_t *columna, void *item);
/* Frees the text stored there and stores a new copy (NULL stores NULL). */
void columna_escribe_cadena(Columna_t *columna, void *item, const char *texto);
void columna_escribe_cadena_u(Columna_t *columna, void *item, const wchar_t *texto);

/* The number a shown cell text holds, for a column of one of the two kinds
 * (an internal error otherwise; text columns give 0). An empty text reads as
 * the value the column shows as empty (0: a hidden zero); a text that is no
 * number is refused (FALSO, *valor untouched). */
UBBOOL columna_lee_numero_de_texto(const Columna_t *columna, const wchar_t *texto, ubulong tipoDato1,
                                   ubulong tipoDato2, double *valor);

/* The column serving a cell: the column at nColumna (row ULONG_MAX: no
 * particular row). */
Columna_t *i_columna_de_celda(const Lista_t *lista, ubulong fila, ubulong nColumna);

UB_END_C

#endif
