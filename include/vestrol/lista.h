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
#include <companions/callback.h>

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

/* ---- Rows ----
 * Insertions take the item's type name (checked against the list's: equal,
 * or either holds "_item_"). Every insertion gives the item a new id when
 * the list has ids, keeps the host's array in step over originals and
 * reaches a synchronised partner. An insertion at or before the current row
 * keeps that row current (its index moves with it). */

/* A new item of func_creaDato at fila; cell (0, 0) becomes current when none
 * is; the row receivers fire. */
VESTROL_API void lista_filaInsertar(Lista_t *lista, ubulong fila);
/* The caller's item at fila (over copies the list takes it over). */
VESTROL_API void lista_nousar_filaInsertarDato(Lista_t *lista, lista_item_fila_t *dato, const char *tipo,
                                               ubulong fila);
/* A copy (func_copiaDato) of row origen inserted at destino, with the same
 * icon; lista_se_esta_copiando_fila__uso_trelvar answers CIERTO while the
 * copy is made. */
VESTROL_API void lista_filaCopiar(Lista_t *lista, ubulong origen, ubulong destino);
/* Copies of the given rows, in ascending order, to the end (filas unchanged). */
VESTROL_API void lista_filaCopiarMultiples(Lista_t *lista, const ArrULong *filas);
VESTROL_API UBBOOL lista_se_esta_copiando_fila__uso_trelvar(void);

/* Deleting at or before the current row (or without one) drops the
 * selection (deletion flag) and makes (fila, 0) current, clamped to the last
 * row; deleting after it leaves the selection alone. Over copies the copy is
 * destroyed; over originals the item leaves the host's array and is
 * destroyed when the list has func_destruyeDato. */
VESTROL_API void lista_filaBorrar(Lista_t *lista, ubulong fila);
/* Sorts filas ascending in place and deletes those rows (indices beyond the
 * rows and repeated indices are skipped); the current row is kept by number,
 * clamped to the last row. An empty array does nothing. */
VESTROL_API void lista_filaBorrarMultiples(Lista_t *lista, ArrULong *filas);
VESTROL_API void lista_filaBorrarTodas(Lista_t *lista);

/* Moves a row; a current row at origen follows it to destino, one at destino
 * goes to origen. */
VESTROL_API void lista_filaMover(Lista_t *lista, ubulong origen, ubulong destino);
/* Moves the rows one place up (subir) or down. Two or more rows move as a
 * block (filas is sorted and updated in place) when the block can move and
 * the list has no synchronised partner; the moved rows become the native
 * selection. */
VESTROL_API void lista_filaMoverMultiples(Lista_t *lista, ArrULong *filas, UBBOOL subir);

/* Replaces the item of a row; cell (fila, 0) becomes current. */
VESTROL_API void lista_nousar_filaCambiarDato(Lista_t *lista, lista_item_fila_t *dato, const char *tipo,
                                              ubulong fila);
/* Replaces all the data; over originals datos becomes the host's array (the
 * old one destroyed with its items when destruir); cell (fila, 0) becomes
 * current when there are rows. */
VESTROL_API void lista_nousar_cambiaDatos(Lista_t *lista, ArrPuntero *datos, const char *tipo, UBBOOL destruir,
                                          ubulong fila);

/* Recomputes the row's texts from its item (and tells the native part of
 * its icon when it has one). */
VESTROL_API void lista_filaActualizar(Lista_t *lista, ubulong fila);
VESTROL_API void lista_filaActualizarYLanzarReceptorDeFila(Lista_t *lista, ubulong fila);
/* Every row in use, then the totals row. */
VESTROL_API void lista_actualizarLista(Lista_t *lista);

/* ---- Items to and from callers (type names checked) ---- */
VESTROL_API lista_item_fila_t *lista_filaObtener2(const Lista_t *lista, ubulong fila, const char *tipo);
/* The address of the row's item pointer, to replace the item in place; then
 * lista_nousar_filaReponerPunteroPP puts the new item into the host's array. */
VESTROL_API lista_item_fila_t **lista_nousar_filaObtenerPunteroPP(Lista_t *lista, ubulong fila, const char *tipo);
VESTROL_API void lista_nousar_filaReponerPunteroPP(Lista_t *lista, ubulong fila, const char *tipo);
/* The row (in use) holding dato; it must be there. */
VESTROL_API ubulong lista_nousar_filaDameIndiceDeFila(const Lista_t *lista, const char *tipo,
                                                      const lista_item_fila_t *dato);
/* A new array of every row's item in row order (the items are not copied). */
VESTROL_API ArrPuntero *lista_nousar_array_de_datos_en_edicion(const Lista_t *lista, const char *tipo);

/* ---- Icons, ids and the last inserted row ---- */
/* The list takes the image over; only before the list is opened. */
VESTROL_API void lista_anadeIcono(Lista_t *lista, Imagen_t *icono);
VESTROL_API void lista_setIconoItem(Lista_t *lista, ubulong fila, ubulong indice_icono);
/* The row's icon index, LISTA_NINGUNA when it has none. */
VESTROL_API ubulong lista_getIconoItem(const Lista_t *lista, ubulong fila);
/* Items carry a 32-bit id at offset; *id_nuevo_elemento is the next id. */
VESTROL_API void lista_idCreaID(Lista_t *lista, uint64_t offset, ubulong *id_nuevo_elemento);
VESTROL_API void lista_reset_UltimaFilaAnadida(Lista_t *lista);
/* Selects the last inserted row, in its first editable column (else 0). */
VESTROL_API void lista_seleccionaUltimaFilaAnadida(Lista_t *lista);

/* ---- Appearance of a row's cells ---- */
VESTROL_API UBBOOL lista_getColorFondo(const Lista_t *lista, ubulong nColumna, ubulong fila, ubulong *color,
                                       UBBOOL *esRGB);
VESTROL_API UBBOOL lista_getColorFuente(const Lista_t *lista, ubulong nColumna, ubulong fila, ubulong *color,
                                        UBBOOL *esRGB);
VESTROL_API UBBOOL lista_getFuenteNegrita(const Lista_t *lista, ubulong nColumna, ubulong fila);
VESTROL_API UBBOOL lista_getPonerControlItem(Lista_t *lista, ubulong fila, ubulong nColumna);

/* ---- Selection and receivers ----
 * The current cell changes by the user (lista_notificaCambioSeleccion) or by
 * program; each change sends the deselection of the old cell (a selection
 * receiver may refuse it by stopping its chain), then the selection of the
 * new one, to the component's selection receivers and to the column-selection
 * receivers of both cells' columns. The current-row receivers hear a user's
 * change of row. */

/* Selects a cell by program; nothing when it is the current cell. */
VESTROL_API void lista_setSeleccion(Lista_t *lista, ubulong fila, ubulong columna);
/* The current cell goes through the change again, every event included. */
VESTROL_API void lista_actualizaSeleccion(Lista_t *lista);
/* A new array (the caller's) of the native part's selected rows; the current
 * row alone when the native part reports none. */
VESTROL_API ArrULong *lista_filasSeleccionadas(const Lista_t *lista);
/* The native selection becomes the given rows, in order; needs the native part. */
VESTROL_API void lista_marcaFilasSeleccionadas(Lista_t *lista, const ArrULong *filas);

/* Receivers, each added once and served in the order of addition; the list
 * or the column takes them over. */
VESTROL_API void lista_anadeReceptorDobleClick(Lista_t *lista, ReceptorSeleccion_t *rc);
VESTROL_API UBBOOL lista_hayReceptorDobleClick(const Lista_t *lista);
VESTROL_API void lista_anadeReceptorDeFila(Lista_t *lista, ReceptorAccion_t *rc);
VESTROL_API void lista_anadeReceptorDeFilaSeleccionada(Lista_t *lista, ReceptorAccion_t *rc);
VESTROL_API void lista_anadeReceptorDeColumna(Columna_t *columna, ReceptorAccion_t *rc);
VESTROL_API void lista_anadeReceptorDeSeleccionDeColumna(Columna_t *columna, ReceptorSeleccion_t *rc);
/* For an icon column: the callback run when an icon cell is clicked (once);
 * the column's cells become editable. The column takes it over. */
VESTROL_API void lista_anadeCallbackPulsadoColumnaIconos(Columna_t *columna, callback_t *callback);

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

/* ---- Cell texts and typed values ----
 * Column numbers are indices in the list's columns (the setters of
 * columna.h take visible positions). Typed values are read back from the
 * cells' texts, numbers in internal units; a getter on a column of another
 * kind is an internal error. */
/* The cell's text as the row keeps it ("" when none). */
VESTROL_API const wchar_t *lista_getTexto(const Lista_t *lista, ubulong fila, ubulong columna);
/* A new text for the cell editor: a double with "." and no thousands
 * separator (empty when the cell is), any other cell its shown text. */
VESTROL_API wchar_t *lista_getTextoAEditar(const Lista_t *lista, ubulong fila, ubulong columna);
/* A new plain text of the cell for search and the clipboard: numbers as
 * shown, booleans "X" or " ", drop-down and text cells as shown. */
VESTROL_API wchar_t *lista_dame_texto_celda(const Lista_t *lista, ubulong fila, ubulong columna);
VESTROL_API UBBOOL lista_celdaGetBool(const Lista_t *lista, ubulong fila, ubulong columna);
VESTROL_API double lista_celdaGetDouble(const Lista_t *lista, ubulong fila, ubulong columna);
/* Integers are the value truncated toward zero. */
VESTROL_API ublong lista_celdaGetLong(const Lista_t *lista, ubulong fila, ubulong columna);
VESTROL_API ubulong lista_celdaGetULong(const Lista_t *lista, ubulong fila, ubulong columna);
/* The RGB colour of a palette or RGB colour cell. */
VESTROL_API ubulong lista_celdaGetColorRGBCelda(const Lista_t *lista, ubulong fila, ubulong columna);
/* The image of an icon cell (the column's), NULL for index 65535 or an
 * index beyond the column's images. */
VESTROL_API Imagen_t *lista_celdaGetIcono(const Lista_t *lista, ubulong fila, ubulong columna);
/* The size of an icon column's first image; FALSO (out-values untouched)
 * when it has none. */
VESTROL_API UBBOOL lista_getTamanoIconoColumna(const Lista_t *lista, ubulong columna, ubulong *ancho, ubulong *alto);
/* The cell's screen position from the native part (which must exist). */
VESTROL_API void lista_celdaGetCoordenadasPantalla(Lista_t *lista, ubulong fila, ubulong columna, ublong *x,
                                                   ublong *y);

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
