/* Ready-made lists over plain arrays of the application: 8-bit texts, wide
 * texts, doubles, unsigned numbers and enumeration values.
 *
 * Each list works on small cells of its own, one per element, made from the
 * application's array (not owned; it must outlive the list's acceptance). On
 * acceptance the rows are compared with the array, all rows even while a
 * visible-row filter is in force: when they equal it (same count; texts
 * exactly, doubles within 5e-10, numbers exactly) nothing is reported and
 * the array is left as it is; otherwise the array is emptied and receives
 * the value of every row in row order, and a change is reported. Every
 * function returns the list's component and, when lista is given, stores the
 * list there. */
#ifndef VESTROL_LISTA_ARRAYS_H
#define VESTROL_LISTA_ARRAYS_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>
#include <companions/punto.h>

UB_BEGIN_C

/* The tolerance of doubles compared on acceptance. */
#define LISTA_ARRAYS_PRECISION_DOUBLE 5e-10

/* ---- Texts ----
 * defecto (or NULL): the texts restored as default values (not owned);
 * guardados (or NULL): the address of the application's variable holding the
 * texts kept as default (the list replaces the array there when values are
 * kept). With either, the list gets a default-values manager.
 * indiceSeleccionado (or NULL): the application's current-row variable. */
VESTROL_API Componente_t *lista_nousar_creaArrCadena(const char *id, const char *titulo, ArrCadena *textos,
                                                     const ArrCadena *defecto, ArrCadena **guardados, ubulong ancho,
                                                     ubulong alto, UBBOOL editable, ubulong *indiceSeleccionado,
                                                     Lista_t **lista);
VESTROL_API Componente_t *lista_nousar_creaArrCadena_u(const char *id, const wchar_t *titulo, ArrCadena *textos,
                                                       const ArrCadena *defecto, ArrCadena **guardados,
                                                       ubulong ancho, ubulong alto, UBBOOL editable,
                                                       ubulong *indiceSeleccionado, Lista_t **lista);
/* Wide texts; opciones (or NULL): texts the column offers in its drop-down. */
VESTROL_API Componente_t *lista_nousar_creaArrCadenau(const char *id, const wchar_t *titulo, ArrCadenaU *textos,
                                                      const ArrCadenaU *defecto, ArrCadenaU **guardados,
                                                      ubulong ancho, ubulong alto, UBBOOL editable,
                                                      ubulong *indiceSeleccionado, Lista_t **lista,
                                                      const ArrCadenaU *opciones);

/* ---- Numbers ---- (sortable, no thousands separator; unidades 145: none) */
VESTROL_API Componente_t *lista_creaArrDouble(const char *id, const char *titulo, ArrDouble *valores,
                                              double rangoMinimo, double rangoMaximo, double precision,
                                              ubulong unidades, ubulong ancho, ubulong alto, UBBOOL editable,
                                              Lista_t **lista);
VESTROL_API Componente_t *lista_creaArrDouble_u(const char *id, const wchar_t *titulo, ArrDouble *valores,
                                                double rangoMinimo, double rangoMaximo, double precision,
                                                ubulong unidades, ubulong ancho, ubulong alto, UBBOOL editable,
                                                Lista_t **lista);
VESTROL_API Componente_t *lista_creaArrULong(const char *id, const char *titulo, ArrULong *valores,
                                             ubulong rangoMinimo, ubulong rangoMaximo, ubulong precision,
                                             ubulong unidades, ubulong ancho, ubulong alto, UBBOOL editable,
                                             Lista_t **lista);
VESTROL_API Componente_t *lista_creaArrULong_u(const char *id, const wchar_t *titulo, ArrULong *valores,
                                               ubulong rangoMinimo, ubulong rangoMaximo, ubulong precision,
                                               ubulong unidades, ubulong ancho, ubulong alto, UBBOOL editable,
                                               Lista_t **lista);

/* ---- Enumerations ----
 * Every value of the array must lie below the number of option texts (an
 * internal error otherwise). The item type name is "enum <nombreEnum>". */
VESTROL_API Componente_t *lista_nousar_creaArrEnum(const char *id, const char *titulo, ArrULong *valores,
                                                   const ArrCadena *nombres, ubulong ancho, ubulong alto,
                                                   const char *nombreEnum, UBBOOL editable, Lista_t **lista);
VESTROL_API Componente_t *lista_nousar_creaArrEnum_u(const char *id, const wchar_t *titulo, ArrULong *valores,
                                                     const ArrCadenaU *nombres, ubulong ancho, ubulong alto,
                                                     const char *nombreEnum, UBBOOL editable, Lista_t **lista);
/* Option i stores valoresOpciones[i] (as many values as names); editable. */
VESTROL_API Componente_t *lista_nousar_creaArrEnum_no_correlativo(const char *id, const wchar_t *titulo,
                                                                  ArrULong *valores, const ArrULong *valoresOpciones,
                                                                  const ArrCadenaU *nombres, ubulong ancho,
                                                                  ubulong alto, const char *nombreEnum,
                                                                  Lista_t **lista);
/* The text of a value's cell: a new wide text (the list destroys it). */
typedef wchar_t *(*lista_texto_valor_enum_t)(const ubulong *valor);
/* A calculated, read-only column showing the text of each value. */
VESTROL_API Componente_t *lista_nousar_creaArrEnum_texto_calculado(const char *id, const wchar_t *titulo,
                                                                   ArrULong *valores,
                                                                   lista_texto_valor_enum_t texto_valor,
                                                                   ubulong ancho, ubulong alto,
                                                                   const char *nombreEnum, Lista_t **lista);

/* ---- New data (fila becomes current) ----
 * The first forms accept first, writing the rows into the array registered
 * so far; the SinAceptar forms drop the rows edited so far. From now on the
 * list writes into the new array. */
VESTROL_API void lista_cambiaDatosArrCadena(Lista_t *lista, ArrCadena *textos, ubulong fila);
VESTROL_API void lista_cambiaDatosArrCadenaSinAceptar(Lista_t *lista, ArrCadena *textos, ubulong fila);
VESTROL_API void lista_cambiaDatosArrCadena_u(Lista_t *lista, ArrCadenaU *textos, ubulong fila);
VESTROL_API void lista_cambiaDatosArrCadenaSinAceptar_u(Lista_t *lista, ArrCadenaU *textos, ubulong fila);
VESTROL_API void lista_cambiaDatosArrULong(Lista_t *lista, ArrULong *valores, ubulong fila);

/* The values of the rows in use, in row order: a new array of the caller's.
 * The list must be a list of doubles. */
VESTROL_API ArrDouble *lista_datosEdicionArrDouble(const Lista_t *lista);

/* ---- 2D points ----
 * Two columns over the points (x, then y), each with its range, precision
 * and units; the host's array is written back only when a point differs by
 * more than LISTA_ARRAYS_PRECISION_DOUBLE in x or y, or the count or order
 * changed. */
VESTROL_API Componente_t *lista_creaArrPunto2D(const char *id, const char *tituloX, const char *tituloY,
                                               ArrPunto2D *puntos, double rangoMinimoX, double rangoMaximoX,
                                               double precisionX, ubulong unidadesX, double rangoMinimoY,
                                               double rangoMaximoY, double precisionY, ubulong unidadesY,
                                               ubulong ancho, ubulong alto, UBBOOL editable, Lista_t **lista);
VESTROL_API Componente_t *lista_creaArrPunto2D_u(const char *id, const wchar_t *tituloX, const wchar_t *tituloY,
                                                 ArrPunto2D *puntos, double rangoMinimoX, double rangoMaximoX,
                                                 double precisionX, ubulong unidadesX, double rangoMinimoY,
                                                 double rangoMaximoY, double precisionY, ubulong unidadesY,
                                                 ubulong ancho, ubulong alto, UBBOOL editable, Lista_t **lista);
/* Accepts the list first, then shows the new points; fila becomes current. */
VESTROL_API void lista_cambiaDatosArrPunto2D(Lista_t *lista, ArrPunto2D *puntos, ubulong fila);
/* A new array (the caller's) of the points of the rows in use, in row order. */
VESTROL_API ArrPunto2D *lista_datosEdicionPunto2D(const Lista_t *lista);

UB_END_C

#endif
