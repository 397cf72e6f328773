/* The list view: a component of kind IT_LISTA (kind name "VistaLista") that
 * shows the host's array of items as rows with typed columns.
 *
 * The host hands the list its array, the name of the item type and the
 * functions that make, copy and destroy an item. Rows hold either the
 * host's items themselves or copies of them; a list over copies must be
 * given the destroyer of the copies. Row numbers count the rows in use (the
 * rows that pass the visible-row filter while it is in force, else all
 * rows); ULONG_MAX (LISTA_NINGUNA) means "no row" or "no column". */
#ifndef VESTROL_LISTA_H
#define VESTROL_LISTA_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>

UB_BEGIN_C

#define LISTA_NINGUNA ((ubulong)0xFFFFFFFFu)

/* The host's item: whatever the host keeps in its array. */
typedef void lista_item_fila_t;

typedef struct Columna_t Columna_t;
typedef struct columnaAux columnaAux;

typedef lista_item_fila_t *(*lista_func_creaDato_t)(void);
typedef lista_item_fila_t *(*lista_func_copiaDato_t)(const lista_item_fila_t *dato);
typedef void (*lista_func_destruyeDato_t)(lista_item_fila_t **dato);
typedef UBBOOL (*lista_func_comparaDatos_t)(const lista_item_fila_t *datoFila, const lista_item_fila_t *otro);
typedef UBBOOL (*lista_funcFilaEditable_t)(Lista_t *lista, ubulong fila, void *dato);
typedef ArbolMenu_t *(*lista_funcMenuCabecera_t)(Lista_t *lista, ubulong columna, void *dato);
typedef ArbolMenu_t *(*lista_funcMenuContextual_t)(Lista_t *lista, ubulong fila, ubulong columna,
                                                   lista_item_fila_t *item, void *dato);
typedef void (*lista_destruyeDatosLista_t)(void **datosLista);
typedef UBBOOL (*lista_verificaUnDato_t)(Lista_t *lista, const lista_item_fila_t *dato);
typedef UBBOOL (*lista_verificaDosDatos_t)(Lista_t *lista, const lista_item_fila_t *dato1,
                                           const lista_item_fila_t *dato2, void *datoVerificacion);

/* ---- Creation and life cycle ---- */

/* Makes a list over datosOriginales (required; not owned). datosDefecto and
 * datosPrograma (the address of the host's variable holding its array) give
 * the list a default-values manager; they need a list over copies.
 * indiceSeleccionado, when given, is the host's current-row variable: a value
 * not below the number of items is set to 0 there, ULONG_MAX leaves the list
 * without a current cell. *lista (may be NULL) receives the record. A list
 * over copies needs func_copiaDato and func_destruyeDato; an editable list
 * needs func_destruyeDato. */
VESTROL_API Componente_t *lista_nousar_crea(const char *id, ArrPuntero *datosOriginales, ArrPuntero *datosDefecto,
                                            ArrPuntero **datosPrograma, const char *tipo, ubulong ancho,
                                            ubulong alto, lista_func_creaDato_t func_creaDato,
                                            lista_func_copiaDato_t func_copiaDato,
                                            lista_func_destruyeDato_t func_destruyeDato,
                                            lista_func_comparaDatos_t func_comparaDatos,
                                            UBBOOL trabajaConDatosOriginales, ubulong *indiceSeleccionado,
                                            Lista_t **lista, UBBOOL esListaEditable);

VESTROL_API Lista_t *lista_getLista(Componente_t *comp);
VESTROL_API Componente_t *lista_getComp(const Lista_t *lista);
VESTROL_API Dialogo_t *lista_getDialogo(const Lista_t *lista);
/* For the native part while the list is being opened. */
VESTROL_API void lista_abriendo_lista(Lista_t *lista);
/* The host's datum hung on the list (once), destroyed with it by destruye (may be NULL). */
VESTROL_API void lista_setDatosLista(Lista_t *lista, void *dato, lista_destruyeDatosLista_t destruye);
VESTROL_API void *lista_getDatosLista(const Lista_t *lista);
VESTROL_API void lista_set_con_panel_edicion(Lista_t *lista);
/* Lists created from now on start without multi-row editing. */
VESTROL_API void lista_unsetEdicionsMultipleParaTodasLasListas(void);

/* The current cell (ULONG_MAX each when none). */
VESTROL_API void lista_getSeleccion(const Lista_t *lista, ubulong *fila, ubulong *columna);
VESTROL_API ubulong lista_getIndiceSeleccionado(const Lista_t *lista);
/* The number of rows in use. */
VESTROL_API ubulong lista_numFilas(const Lista_t *lista);

/* ---- Display options (stored for the native part) ---- */
VESTROL_API void lista_activarBusquedaTexto(Lista_t *lista, UBBOOL activa);
VESTROL_API void lista_set_ancho_minimo(Lista_t *lista, ubulong ancho_minimo);
VESTROL_API void lista_ocultar_cabecera(Lista_t *lista);
VESTROL_API void lista_set_tipo_margen_fila(Lista_t *lista, ubulong tipo);
VESTROL_API void lista_numero_de_filas_por_celda(Lista_t *lista, ubulong num_lineas_fila);
VESTROL_API void lista_set_alto_fila_pixels(Lista_t *lista, ubulong alto);
VESTROL_API void lista_set_tipo_foco(Lista_t *lista, ubulong tipo_foco);
VESTROL_API void lista_set_con_dibujo_lineas_separacion(Lista_t *lista, UBBOOL primera, UBBOOL segunda);
VESTROL_API void lista_set_con_dibujo_alterno_color_fondo_lineas(Lista_t *lista);
VESTROL_API void lista_set_con_lineas_numeradas(Lista_t *lista, UBBOOL numeradas);
VESTROL_API void lista_set_con_lineas_numeradas_ex(Lista_t *lista, UBBOOL numeradas, ubulong color);
VESTROL_API void lista_set_numero_inicial_numeracion(Lista_t *lista, ubulong numero);
VESTROL_API void lista_set_sin_menu_contextual_por_defecto(Lista_t *lista);
/* Takes the caller's array of buttons over (the buttons stay the caller's); once. */
VESTROL_API void lista_set_comp_botones_para_menu_contextual_propio_de_la_lista(Lista_t *lista, ArrPuntero **botones);
VESTROL_API UBBOOL lista_tiene_menu_contextual_personalizado(const Lista_t *lista);
VESTROL_API void lista_set_sin_quitar_y_poner_seleccion_al_aceptar_datos(Lista_t *lista);
VESTROL_API void lista_set_sin_evento_cambio_datos_al_cambiar_seleccion(Lista_t *lista);
VESTROL_API void lista_set_lanzar_receptor_seleccion_fila_incluso_cuando_no_hay_filas(Lista_t *lista);
VESTROL_API void lista_setMarcarTodosCheckBoxConCabecera(Lista_t *lista, UBBOOL marcar);
VESTROL_API void lista_quitaSeleccionMultiple(Lista_t *lista);
VESTROL_API void lista_quitaEdicionMultiple(Lista_t *lista);

/* ---- Arrangement and the two nesting locks ---- */
/* Asks the native part to arrange the column widths, unless the arrangement
 * lock is held or the native part does not exist. */
VESTROL_API void lista_reorganizaColumnas(Lista_t *lista);
/* Locking adds one, unlocking (bloquear FALSO) takes one away (the count must
 * be above 0). Leaving the redraw lock at 0 redraws the whole list. */
VESTROL_API void lista_bloquea_organiza_columnas(Lista_t *lista, UBBOOL bloquear);
VESTROL_API void lista_bloquea_redibujo(Lista_t *lista, UBBOOL bloquear);

UB_END_C

#endif
