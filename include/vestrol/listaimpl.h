/* The list kind's native table and the notifications the native part sends.
 *
 * The native layer makes the table with lista_creaImpl and installs it as the
 * last word of the IT_LISTA kind table. The library calls a slot only while
 * the list's native part exists; change notices are skipped before that (the
 * list record is the single source of truth, read when the native part is
 * made). Row indices count the rows in use, column indices the list's columns
 * in insertion order. */
#ifndef VESTROL_LISTAIMPL_H
#define VESTROL_LISTAIMPL_H

#include <vestrol/lista.h>

UB_BEGIN_C

typedef void (*listaimpl_fila_t)(Lista_t *lista, ubulong fila);
typedef void (*listaimpl_lista_t)(Lista_t *lista);
typedef void (*listaimpl_insertaColumna_t)(Lista_t *lista, Columna_t *columna, ubulong posicion);
typedef void (*listaimpl_setTituloColumna_t)(Lista_t *lista, const wchar_t *titulo, ubulong columna);
typedef void (*listaimpl_columna_t)(Lista_t *lista, ubulong columna);
typedef void (*listaimpl_setIndiceSeleccionado_t)(Lista_t *lista, ubulong fila, ubulong columna, UBBOOL porCodigo);
typedef void (*listaimpl_getPosicionCelda_t)(Lista_t *lista, ubulong fila, ubulong columna, ublong *x, ublong *y);
typedef void (*listaimpl_getPosicionCabecera_t)(Lista_t *lista, ubulong columna, ublong *x, ublong *y);
typedef ubulong (*listaimpl_numeroElementos_t)(Lista_t *lista);
typedef void (*listaimpl_filaColumnaEnPunto_t)(Lista_t *lista, ublong x, ublong y, ubulong *fila, ubulong *columna,
                                               ublong *xRelativa, ublong *yRelativa);
typedef void (*listaimpl_puntoDeCelda_t)(Lista_t *lista, ubulong fila, ubulong columna, ublong xRelativa,
                                         ublong yRelativa, ublong *x, ublong *y);
typedef void (*listaimpl_tamanyoCabacera_t)(Componente_t *comp, ubulong columna, ubulong *izquierda, ubulong *arriba,
                                            ubulong *derecha, ubulong *abajo);
typedef ArrULong *(*listaimpl_filasSeleccionadas_t)(Lista_t *lista);
typedef void (*listaimpl_setColumnaVisible_t)(Lista_t *lista, ubulong columna, UBBOOL visible);
typedef void (*listaimpl_setFormatoCabeceraColumna_t)(Lista_t *lista, ubulong columna, ubulong alineacion,
                                                      UBBOOL ordenada, UBBOOL ascendente);

/* The 24 slots, in this order. */
typedef struct listaimpl {
    listaimpl_fila_t insertaFila;                                            /* 0 */
    listaimpl_fila_t quitaItem;                                              /* 1 */
    listaimpl_lista_t vaciaLista;                                            /* 2 */
    listaimpl_lista_t func_redibuja_lista;                                   /* 3 */
    listaimpl_fila_t func_redibuja_fila;                                     /* 4 */
    listaimpl_lista_t seleccionarTodo;                                       /* 5 */
    listaimpl_insertaColumna_t insertaColumna;                               /* 6 */
    listaimpl_setTituloColumna_t setTituloColumna;                           /* 7 */
    listaimpl_columna_t quitaColumna;                                        /* 8 */
    listaimpl_setIndiceSeleccionado_t setIndiceSeleccionado;                 /* 9 */
    listaimpl_fila_t setIconoItem;                                           /* 10 */
    listaimpl_lista_t organizaColumnas;                                      /* 11 */
    listaimpl_getPosicionCelda_t getPosicionCelda;                           /* 12 */
    listaimpl_getPosicionCabecera_t getPosicionCabecera;                     /* 13 */
    listaimpl_numeroElementos_t numeroElementosQueSeVenEnLista;              /* 14 */
    listaimpl_fila_t ensureVisible;                                          /* 15 */
    listaimpl_filaColumnaEnPunto_t dame_fila_columna_y_posicion_raton_relativa; /* 16 */
    listaimpl_puntoDeCelda_t dame_posicion_raton_de_posicion_relativa_a_celda;  /* 17 */
    listaimpl_tamanyoCabacera_t tamanyoCabacera;                             /* 18 */
    listaimpl_lista_t actualizaTotales;                                      /* 19 */
    listaimpl_filasSeleccionadas_t filasSeleccionadas;                       /* 20 */
    listaimpl_columna_t localizar_texto_en_columna;                          /* 21 */
    listaimpl_setColumnaVisible_t setColumnaVisible;                         /* 22 */
    listaimpl_setFormatoCabeceraColumna_t setFormatoCabeceraColumna;         /* 23 */
} listaimpl;

/* The table from the 24 slots in order, unchecked (a memory companion block). */
VESTROL_API listaimpl *lista_creaImpl(
    listaimpl_fila_t insertaFila,
    listaimpl_fila_t quitaItem,
    listaimpl_lista_t vaciaLista,
    listaimpl_lista_t func_redibuja_lista,
    listaimpl_fila_t func_redibuja_fila,
    listaimpl_lista_t seleccionarTodo,
    listaimpl_insertaColumna_t insertaColumna,
    listaimpl_setTituloColumna_t setTituloColumna,
    listaimpl_columna_t quitaColumna,
    listaimpl_setIndiceSeleccionado_t setIndiceSeleccionado,
    listaimpl_fila_t setIconoItem,
    listaimpl_lista_t organizaColumnas,
    listaimpl_getPosicionCelda_t getPosicionCelda,
    listaimpl_getPosicionCabecera_t getPosicionCabecera,
    listaimpl_numeroElementos_t numeroElementosQueSeVenEnLista,
    listaimpl_fila_t ensureVisible,
    listaimpl_filaColumnaEnPunto_t dame_fila_columna_y_posicion_raton_relativa,
    listaimpl_puntoDeCelda_t dame_posicion_raton_de_posicion_relativa_a_celda,
    listaimpl_tamanyoCabacera_t tamanyoCabacera,
    listaimpl_lista_t actualizaTotales,
    listaimpl_filasSeleccionadas_t filasSeleccionadas,
    listaimpl_columna_t localizar_texto_en_columna,
    listaimpl_setColumnaVisible_t setColumnaVisible,
    listaimpl_setFormatoCabeceraColumna_t setFormatoCabeceraColumna);

/* ---- Wrappers over the table ---- */
/* Redraws one row; nothing without the native part. */
VESTROL_API void lista_redibuja_fila(Lista_t *lista, ubulong fila);
/* The cell under a point and the point inside it; nothing without the native part. */
VESTROL_API void lista_dame_fila_columna_y_posicion_raton_relativa(Lista_t *lista, ublong x, ublong y, ubulong *fila,
                                                                    ubulong *columna, ublong *xRelativa,
                                                                    ublong *yRelativa);
VESTROL_API void lista_dame_posicion_raton_de_posicion_relativa_a_celda(Lista_t *lista, ubulong fila, ubulong columna,
                                                                         ublong xRelativa, ublong yRelativa, ublong *x,
                                                                         ublong *y);

/* ---- Notifications from the native part ---- */
/* The user moved the current cell (porCodigo must be FALSO). */
/* For the native layer building windows: the list of a component made by the
 * list's creators, NULL for any other component (also of kind IT_LISTA). */
VESTROL_API Lista_t *lista_getListaDeComponente(Componente_t *comp);
VESTROL_API void lista_notificaCambioSeleccion(Lista_t *lista, ubulong fila, ubulong columna, UBBOOL porCodigo);
/* The user activated the current cell; nothing without a current cell. */
VESTROL_API void lista_notificaAccion(Lista_t *lista);
VESTROL_API void lista_notificaCambiaCheckBox(Lista_t *lista, ubulong fila, ubulong columna);
/* Whether a double-click receiver handled the double click (FALSO below the rows). */
VESTROL_API UBBOOL lista_notificaDobleClick(Lista_t *lista, ubulong fila, ubulong columna, UBBOOL porCodigo);
/* A typed character; the search leaves the rows it selected in *filas_seleccionadas. */
VESTROL_API void lista_notificaTeclaEscrita(Lista_t *lista, unsigned short tecla, ArrULong **filas_seleccionadas);
VESTROL_API void lista_notificaRatonSoltadoSobreLista(Lista_t *lista, ubulong fila, ubulong columna);

/* The go-to-row function the column search is given: scrolls so that three
 * quarters of a page below the row show (never past the last row) and makes
 * (fila, current column) the native selection. Needs the native part. */
VESTROL_API void lista_nousar_irAFila(Lista_t *lista, ubulong fila);

/* ---- State of the event being served ---- */
VESTROL_API UBBOOL lista_es_evento_pulsado_sobre_icono_expansion_celda_ribbon(const Lista_t *lista);
VESTROL_API UBBOOL lista_es_evento_pulsado_sobre_icono_texto_celda_ribbon(const Lista_t *lista);
VESTROL_API void lista_set_en_de_evento_subir_bajar(Lista_t *lista, UBBOOL en_evento, UBBOOL subir);
VESTROL_API UBBOOL lista_es_evento_subir(const Lista_t *lista);

UB_END_C

#endif
