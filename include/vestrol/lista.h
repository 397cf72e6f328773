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
/* The row's picture: the list's icon at the row's icon index; at
 * LISTA_NINGUNA, the picture the first-column icon record's dameImagen gives
 * for the row's item when it has one; NULL otherwise and for an index beyond
 * the icons. The picture stays its owner's. */
VESTROL_API Imagen_t *lista_getIcono(const Lista_t *lista, ubulong fila);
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
/* The options of a drop-down cell, as the native drop-down asks for them: a
 * new array the caller frees (the item's options when the column gives them
 * by item; none on a list without rows). With opcionesActivas, it receives
 * the column's booleans (NULL: all offered; the column keeps them), made
 * again first by the column's visibility callback when it has one. */
VESTROL_API ArrCadenaU *lista_getOpcionesPopUp(Lista_t *lista, ubulong fila, ubulong nColumna,
                                              const ArrBool **opcionesActivas);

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

/* ---- Sorting ----
 * A sort reorders the rows, the rows of the visible-row filter and, over
 * originals, the host's array; the selected row stays selected at its new
 * place, the native header marks the sorted column, and the list remembers
 * column and direction to sort again when its data are replaced. Equal
 * values are ordered by the column's secondary column, then by the other
 * columns in column order; rows equal in every compared column come out in
 * no promised order. Comparisons answer comparac_PRIMERO_MENOR (-1),
 * comparac_IGUALES (0) or comparac_PRIMERO_MAYOR (1); a descending sort swaps
 * -1 and 1. A comparison must not start another sort. Synchronised lists are
 * locked unsortable, and stay so after they are unpaired. */
#define comparac_PRIMERO_MENOR (-1)
#define comparac_IGUALES 0
#define comparac_PRIMERO_MAYOR 1

/* The host's comparison of two items of the list. */
typedef int (*lista_funcOrdenar_t)(const lista_item_fila_t *item1, const lista_item_fila_t *item2);

/* Sorts by the column at nColumna (ascendente CIERTO: ascending). With more
 * than one row the column must exist; a column with a sort callback has the
 * callback sort instead (called with the list and the address of the column
 * number). The header mark moves whatever the number of rows. */
VESTROL_API void lista_ordenaColumna(Lista_t *lista, ubulong nColumna, UBBOOL ascendente);
/* The same by a column of the list. */
VESTROL_API void lista_ordenaPorColumna(Lista_t *lista, const Columna_t *columna, UBBOOL ascendente);
VESTROL_API UBBOOL lista_get_ordenaAscendente(const Lista_t *lista);
/* Whether title clicks sort (CIERTO at creation); a list locked unsortable
 * stays unsortable. */
VESTROL_API void lista_setOrdenable(Lista_t *lista, UBBOOL ordenable);
/* A title click asks the user first ("¿Seguro que quiere ordenar esta columna?"). */
VESTROL_API void lista_confirmarAntesDeOrdenar(Lista_t *lista, UBBOOL confirmar);
/* The column of the same list that orders equal values (NULL clears it). */
VESTROL_API void lista_set_columan_secundaria_ordenar_si_igual(Columna_t *columna, Columna_t *secundaria);
/* The host's comparison of the column's items (tipo is ignored; NULL clears
 * it); a column without any way to sort gets the sort on a title click. */
VESTROL_API void lista_nousar_setFuncionDeOrdenarColumna(const char *tipo, Columna_t *columna,
                                                         lista_funcOrdenar_t funcion);
/* A callback that sorts the list in the list's place (once); the column
 * takes it over (*callback is cleared). */
VESTROL_API void lista_set_funcion_callback_ordena_columna(Columna_t *columna, callback_t **callback);
/* A text column (COLUMNA_CADENA or COLUMNA_CADENA_UNICODE) sorts by the
 * case-sensitive order of its texts; the column must already be sortable
 * for clicks to sort it. */
VESTROL_API void lista_setFuncionDeOrdenarColumnaCadena_Alfabeticamente(Columna_t *columna);
/* A ribbon-cell column sorts by the main texts of its cells. */
VESTROL_API void lista_set_columna_celda_ribbon_ordenable(Columna_t *columna);
/* A ribbon-cell column whose check-column menu (on its title) marks, unmarks
 * or inverts through the callback instead of changing cells: the callback
 * (taken over; void (*)(void *bloque, Lista_t *lista, ubulong *nColumna))
 * reads the action from the list (lista->invertir_todos_los_checks,
 * marcar_todos_los_checks). The column becomes editable. Answers CIERTO. */
VESTROL_API UBBOOL lista_set_callback_marcado_checks_columna_lista_celda_ribbon(Columna_t *columna,
                                                                               callback_t **callback);

/* ---- Icon clicks, buttons and per-item colours ---- */
/* Whether a click on the column's icon cells runs its callback: the column
 * has one and is editable. */
VESTROL_API UBBOOL lista_hayCallbackPulsadoColumnaIconos(const Lista_t *lista, ubulong nColumna);
/* Runs it (with the list and the address of the column number), whether the
 * column is editable or not: the caller asks first. */
VESTROL_API void lista_lanzaCallbackPulsadoColumnaIconos(Lista_t *lista, ubulong nColumna);
/* The column's cells become buttons: text and image (each may be NULL) are
 * copied; funcPonerControl (may be NULL) tells which rows offer one. */
VESTROL_API void lista_nousar_columnaEstableceBotones(const char *texto, const Imagen_t *imagen, Columna_t *columna,
                                                      UBBOOL (*funcPonerControl)(Lista_t *lista, ubulong fila,
                                                                                 void *dato),
                                                      void *datoPonerControl);
VESTROL_API void lista_nousar_columnaEstableceBotones_u(const wchar_t *texto, const Imagen_t *imagen,
                                                        Columna_t *columna,
                                                        UBBOOL (*funcPonerControl)(Lista_t *lista, ubulong fila,
                                                                                   void *dato),
                                                        void *datoPonerControl);
/* The button text and image of the column serving a cell (the column keeps
 * them); setting the text changes it for every row of that column. */
VESTROL_API const wchar_t *lista_getTextoBoton(const Lista_t *lista, ubulong fila, ubulong nColumna);
VESTROL_API const Imagen_t *lista_getIconoBoton(const Lista_t *lista, ubulong fila, ubulong nColumna);
VESTROL_API void lista_setTextoBoton(const wchar_t *texto, Lista_t *lista, ubulong fila, ubulong nColumna);
/* The RGB cells of the column are drawn according to the background; CIERTO. */
VESTROL_API UBBOOL lista_columna_con_color_segun_fondo(Columna_t *columna);
/* Whether the list's first column shows the rows' icons. */
VESTROL_API void lista_setIconoEnPrimeraColumna(Lista_t *lista, UBBOOL si);
VESTROL_API UBBOOL lista_getIconoEnPrimeraColumna(const Lista_t *lista);
/* Per-item background colour, text colour and bold text of a column, once
 * each: kind tipo (0: 16-bit, 1: 32-bit, 2: boolean) at the offset, or
 * dameIndice (taken over) with LISTA_COLUMNA_SIN_OFFSET. ULONG_MAX means
 * none for an item. */
VESTROL_API columnaAux *lista_nousar_columnaColorFondo(Columna_t *columna, ubulong tipo, uint64_t offset,
                                                       void *(*dameEstructura)(void *item), callback_t **dameIndice,
                                                       UBBOOL es_color_RGB);
VESTROL_API columnaAux *lista_nousar_columnaColorFuente(Columna_t *columna, ubulong tipo, uint64_t offset,
                                                        void *(*dameEstructura)(void *item), callback_t **dameIndice,
                                                        UBBOOL es_color_RGB);
VESTROL_API columnaAux *lista_nousar_columnaFuenteNegrita(Columna_t *columna, ubulong tipo, uint64_t offset,
                                                          void *(*dameEstructura)(void *item),
                                                          callback_t **dameIndice);
/* The list's RGB background and text colour of a row's item, once each; the
 * list takes the callback over (*callback is cleared). */
VESTROL_API void lista_setColorFondo(Lista_t *lista, callback_t **callback);
VESTROL_API void lista_setColorFuente(Lista_t *lista, callback_t **callback);

/* ---- Column properties ----
 * Only the title and the visibility reach the native part at once; the
 * rest is asked when the native part needs it. */
VESTROL_API void lista_columnaSetTitulo_u(Lista_t *lista, ubulong nColumna, const wchar_t *titulo);
VESTROL_API const wchar_t *lista_columnaGetTitulo_u(const Columna_t *columna);
/* The header tooltip (the units text at creation). */
VESTROL_API void lista_columnaSetTooltip(Columna_t *columna, const char *texto);
VESTROL_API void lista_columnaSetTooltip_u(Columna_t *columna, const wchar_t *texto);
VESTROL_API const wchar_t *lista_columnaGetTooltip(const Lista_t *lista, ubulong nColumna);
/* Per-cell tooltips by callback (run with the address of the row number),
 * 8-bit or wide; the wide one wins. The column takes them over. */
VESTROL_API void lista_columnaSetTooltipParaCelda(Columna_t *columna, callback_t **callback);
VESTROL_API void lista_columnaSetTooltipParaCelda_u(Columna_t *columna, callback_t **callback);
/* A new text (the caller's), empty when the cell has no tooltip. */
VESTROL_API wchar_t *lista_columnaGetTooltipParaCelda(Lista_t *lista, ubulong fila, ubulong nColumna);
VESTROL_API UBBOOL lista_tiene_tooltip_defecto(const Lista_t *lista, ubulong nColumna);
VESTROL_API void lista_columnaSetAyuda(Columna_t *columna, const char *texto);
VESTROL_API void lista_columnaSetAyuda_u(Columna_t *columna, const wchar_t *texto);

VESTROL_API void lista_columnaSetVisible(Lista_t *lista, Columna_t *columna, UBBOOL visible);
VESTROL_API UBBOOL lista_columnaEsVisible(const Columna_t *columna);
/* Kept with the column; the list never calls it. */
VESTROL_API void lista_nousar_columnaFuncionCeldaVisible(Columna_t *columna,
                                                         UBBOOL (*funcion)(Lista_t *lista, ubulong fila,
                                                                           void *dato),
                                                         void *dato);
/* Whether a cell shows its value: a generic column's visibility callback
 * decides, every other cell is visible. */
VESTROL_API UBBOOL lista_celdaEsVisible(Lista_t *lista, ubulong fila, ubulong nColumna);
/* Per-cell and per-row editability, called as (list, row, datum); the row's
 * is asked first. */
VESTROL_API void lista_nousar_columnaFuncionCeldaEditable(Columna_t *columna,
                                                          UBBOOL (*funcion)(Lista_t *lista, ubulong fila,
                                                                            void *dato),
                                                          void *dato);
VESTROL_API void lista_nousar_funcionFilaEditable(Lista_t *lista, lista_funcFilaEditable_t funcion, void *dato);
VESTROL_API void lista_columnaSetEditable(Columna_t *columna, UBBOOL editable);
VESTROL_API UBBOOL lista_columnaEsEditable(const Lista_t *lista, ubulong nColumna);
VESTROL_API UBBOOL lista_hay_alguna_columna_editable(const Lista_t *lista);
VESTROL_API UBBOOL lista_columnaEsCalculada(const Lista_t *lista, ubulong fila, ubulong nColumna);

VESTROL_API void lista_columnaConTotales(Columna_t *columna);
VESTROL_API void lista_columnaConSeparadorMiles(Columna_t *columna);
VESTROL_API void lista_columnaMostrarValoresCero(Columna_t *columna, UBBOOL mostrar);
/* The precision becomes 1 / 10^decimales (a numeric column with a precision). */
VESTROL_API void lista_columnaCambiaDecimales(Columna_t *columna, unsigned short decimales);
/* The most characters a cell editor of the column takes (0: no limit). */
VESTROL_API ubulong lista_dameNumeroDeCaracteresMaximoColumna(const Lista_t *lista, ubulong fila, ubulong nColumna);

/* The list may not be left without rows (texto NULL keeps the message). */
VESTROL_API void lista_noPuedeQuedarVacia(Lista_t *lista, const char *texto);
VESTROL_API void lista_noPuedeQuedarVacia_u(Lista_t *lista, const wchar_t *texto);
/* The list's own may-finish checks (at least one), for the item type tipo. */
VESTROL_API void lista_nousar_setFuncionSePuedeFinalizar(Lista_t *lista, const char *tipo,
                                                         lista_verificaUnDato_t verificaUnDato,
                                                         lista_verificaDosDatos_t verificaDosDatos, void *dato);
/* Appended to the column's title receivers (once; taken over). */
VESTROL_API void lista_anadeReceptorTituloColumna(Columna_t *columna, ReceptorColumna_t *receptor);
VESTROL_API ubulong lista_getNumColumnas(const Lista_t *lista);
VESTROL_API ubulong lista_tipoColumna(const Lista_t *lista, ubulong nColumna);

/* ---- Column widths ----
 * The native part works the widths out when asked to arrange the columns;
 * the list keeps what it needs. A variable column takes a share of the
 * spare width. */
/* The column becomes the only variable one, and the columns are arranged. */
VESTROL_API void lista_columnaOrganiza(Lista_t *lista, Columna_t *columna);
/* The column becomes variable beside the others, and the columns are arranged. */
VESTROL_API void lista_anyadeColumnaVariable(Lista_t *lista, Columna_t *columna);
VESTROL_API UBBOOL lista_esColumnaVariable(const Lista_t *lista, const Columna_t *columna);
VESTROL_API UBBOOL lista_hay_columnas_visibles_redimensionables(const Lista_t *lista);
VESTROL_API void lista_setColumna_con_max_width_content(Columna_t *columna, UBBOOL valor);
VESTROL_API void lista_modo_calculo_ancho_columna(Columna_t *columna, ubulong modo);
VESTROL_API void lista_modo_calculo_ancho_columnas_lista(Lista_t *lista, ubulong modo);
VESTROL_API void lista_mostrar_scroll_horizontal_si_no_caben_columnas_al_organizar(Lista_t *lista);
VESTROL_API void lista_mantener_ancho_columnas_redimensionadas_por_el_usuario(Lista_t *lista);
VESTROL_API void lista_organizaColumnasProporcionalmente(Lista_t *lista);

/* ---- Column filters and alternative columns ----
 * A column filter is the host's callback (run with the list, answering a
 * UBBOOL) that the column keeps with its last answer; the library never runs
 * it by itself. An alternative column serves, for the items the host's
 * function picks out, the cells of a base column: their text, editing and
 * validation follow the alternative. */
typedef struct filtro_columna filtro_columna;
typedef struct listalt listalt;
/* CIERTO when the alternative at *idColumnaAlternativa (set by the function)
 * serves this item; FALSO for the base column. */
typedef UBBOOL (*lista_funcEsColumnaAlternativa_t)(Lista_t *lista, lista_item_fila_t *item,
                                                   ubulong *idColumnaAlternativa);

/* A new filter owning the callback (*callback is cleared; NULL makes a filter
 * that counts as none); its answer is FALSO until it has run. */
VESTROL_API filtro_columna *filtro_columna_crea_con_callback(callback_t **callback);
/* The column takes the filter over; a column has at most one. */
VESTROL_API void lista_establece_filtro_columna(Columna_t *columna, filtro_columna *filtro);
/* Runs the filter of the column at nColumna (which must exist) and keeps its
 * answer; nothing when the column has no filter. */
VESTROL_API void lista_lanza_receptor_filtro_columna(Lista_t *lista, ubulong nColumna);
/* CIERTO when the column has a filter with a callback; *activo (may be NULL)
 * receives its last answer, FALSO without one. */
VESTROL_API UBBOOL lista_tiene_filtro_columna(const Columna_t *columna, UBBOOL *activo);
/* Registers the one alternative of a base column, which takes the
 * alternative over (it must not be added to the list); answers the base column. */
VESTROL_API Columna_t *lista_nousar_registraColumnaAlternativa(Columna_t *columna_base,
                                                               Columna_t *columna_alternativa,
                                                               lista_funcEsColumnaAlternativa_t funcEsColumnaAlternativa);

/* ---- Totals row ----
 * Columns with totals show the sum of their cells over the rows in use,
 * printed as the column prints its values (precision, thousands separator,
 * units, hidden zero). A cell whose text holds no number adds nothing. */
VESTROL_API UBBOOL lista_columna_tiene_total(const Columna_t *columna);
VESTROL_API UBBOOL lista_hay_fila_de_totales(const Lista_t *lista);
/* A new text (the caller's); the column must belong to the list. */
VESTROL_API wchar_t *lista_columna_valor_total(const Lista_t *lista, const Columna_t *columna);

/* ---- Visible-row filter ----
 * The host marks rows of all rows visible or hidden and applies the filter;
 * while it is in force the list works on the visible rows (the rows in use)
 * wherever a row number is used. The lista_ffv_* functions address all rows. */
VESTROL_API void lista_ffv_set_fila_visible(Lista_t *lista, ubulong fila, UBBOOL visible);
VESTROL_API ubulong lista_ffv_get_num_filas_lista(const Lista_t *lista);
VESTROL_API lista_item_fila_t *lista_ffv_nousar_get_dato_fila_lista(const Lista_t *lista, ubulong fila,
                                                                    const char *tipo);
/* The rows in use (the list's array; each element begins with its item pointer). */
VESTROL_API const ArrPuntero *lista_ffv_get_filas_activas_const(const Lista_t *lista);
/* Applies (activar CIERTO) or lifts the filter; the current row stays on its
 * record when that record is still in use, else the first row in use becomes
 * current (none when no row is). */
VESTROL_API void lista_ffv_aplica_filtro_filas_visibles(Lista_t *lista, UBBOOL activar);
/* The number of rows in use. */
VESTROL_API ubulong lista_getNumFilas(const Lista_t *lista);

/* ---- Vertically synchronised lists ----
 * Two lists over the same number of rows, paired: row insertions, deletions
 * and single moves made in one are made in the other. Both become unsortable
 * and stay so after unpairing. Destroying one list of a pair unpairs the
 * other. */
/* Pairs (sincronizar CIERTO) or unpairs two different lists; a list already
 * paired with a third one must be unpaired first. */
VESTROL_API void lista_sincroniza_verticalmente_2_listas(Lista_t *lista_izq, Lista_t *lista_der,
                                                         UBBOOL sincronizar);
/* CIERTO when the list has a partner, given in *otra (may be NULL; untouched
 * without a partner). */
VESTROL_API UBBOOL lista_esta_sincronizada_verticalmente_con_otra_lista(const Lista_t *lista, Lista_t **otra);
/* Locks the list unsortable for good. */
VESTROL_API void lista_setNoOrdenableForzado(Lista_t *lista);

/* ---- Multiple assignment ----
 * The host's manager names items and copies one item's data onto another;
 * the list then offers a modal dialog listing its rows in use with a check
 * box each, the current row being the source; on acceptance every other
 * marked row receives the source's data. */
typedef struct lista_gestor_asignacion_multiple_t lista_gestor_asignacion_multiple_t;
/* The reference shown for an item (the host's text, copied by the list). */
typedef const wchar_t *(*lista_asigmult_referencia_t)(const lista_item_fila_t *item);
typedef const wchar_t *(*lista_asigmult_referencia_extra_t)(const lista_item_fila_t *item, void *dato);
/* An optional component shown above the rows in the dialog. */
typedef Componente_t *(*lista_asigmult_crea_panel_t)(void *dato);
typedef void (*lista_asigmult_asigna_t)(lista_item_fila_t *destino, const lista_item_fila_t *origen, void *dato);

/* A new manager. One of the two reference functions and the assigning
 * function are required. */
VESTROL_API lista_gestor_asignacion_multiple_t *lista_nousar_crea_gestor_asignacion_multiple(
    lista_asigmult_referencia_t func_get_referencia_elemento_asigmult,
    lista_asigmult_referencia_extra_t func_get_referencia_elemento_asigmult_1extra,
    lista_asigmult_crea_panel_t func_crea_panel_configuracion_asigmult,
    lista_asigmult_asigna_t func_asigna_datos_elemento_asigmult, void *dato_extra_asigmult);
/* The list takes the manager over (once). */
VESTROL_API void lista_set_gestor_asignacion_multiple(Lista_t *lista, lista_gestor_asignacion_multiple_t *gestor);
VESTROL_API UBBOOL lista_asigmult_con_boton_asignacion_multiple(const Lista_t *lista);
/* Runs the dialog; nothing without a current row or with fewer than two rows in use. */
VESTROL_API void lista_asigmult_lanza_gestion_asignacion_multiple(Lista_t *lista);
/* Makes cell (indice, 0) current by program (nothing when it already is). */
VESTROL_API void lista_setIndiceSeleccionado(Lista_t *lista, ubulong indice);

/* ---- Copy and paste of rows ----
 * Items travel through the application clipboard (vestrol/copypaste.h) under
 * the list's clipboard type: the type set with
 * lista_copypaste_set_tipo_dato_real, else the list's item type. Cell texts
 * travel through the system clipboard (vestrol/listaclip.h). */
/* Three flags the caller keeps with the list for its copy, cut and paste
 * buttons, in the order given; the list never acts on them. Each
 * out-parameter of the getter may be NULL. */
VESTROL_API void lista_con_botones_copypaste(Lista_t *lista, UBBOOL copiar, UBBOOL cortar, UBBOOL pegar);
VESTROL_API void lista_copypaste_get_con_botones(const Lista_t *lista, UBBOOL *copiar, UBBOOL *cortar, UBBOOL *pegar);
/* The clipboard type (once; copied). */
VESTROL_API void lista_copypaste_set_tipo_dato_real(Lista_t *lista, const char *tipo);
/* Copies (func_copiaDato) of the selected rows' items go to the application
 * clipboard; the rows stay. */
VESTROL_API void lista_copypaste_do_copy(Lista_t *lista);
/* Copies of the selected rows' items, in ascending row order, go to the
 * application clipboard and the rows are removed, with one redraw at the
 * end. The list must have func_copiaDato. When the rows could not be removed
 * (a receiver refused the deselection), the copies are dropped and the
 * clipboard keeps what it held. */
VESTROL_API void lista_copypaste_do_cut(Lista_t *lista);
/* The application clipboard's objects of the list's type are inserted after
 * the current row (at the end without one) and the first of them becomes
 * the current row; nothing when it holds none. */
VESTROL_API void lista_copypaste_do_paste(Lista_t *lista);
/* The selected rows, every visible column, to the system clipboard (with a
 * title line when con_titulos); needs the native part. */
VESTROL_API void lista_copia_seleccion(Lista_t *lista, UBBOOL con_titulos);
/* The system clipboard's text into the list's cells from the current one;
 * each text goes through the cell's full validation and a refused one leaves
 * the cell as it was, without a message. */
VESTROL_API void lista_rellena_lista_con_portapapeles_si_tiene_datos(Lista_t *lista);

/* ---- Context and header menus ----
 * The cell menu holds, in order, the application's part, the list's buttons
 * (entries "btn_<position>"), the standard options and the host's hook; the
 * header menu the application's part, "ordena_columnas" (when every column
 * has an id), the two copy options, "buscar_en_columna" (text and ribbon-cell
 * columns) and the host's hook. */
/* The application's part of each menu (funcion required; replaces an earlier one). */
VESTROL_API void lista_nousar_setMenuContextual(Lista_t *lista, lista_funcMenuContextual_t funcion_creaMenuContextual,
                                                void *dato);
VESTROL_API void lista_nousar_setMenuCabecera(Lista_t *lista, lista_funcMenuCabecera_t funcion_creaMenuCabecera,
                                              void *dato);
/* Builds and shows the menu at the screen point (x, y); the row counts the
 * rows in use. Nothing is shown when the cell menu has no entry. */
VESTROL_API void lista_menu_contextual(Lista_t *lista, ublong x, ublong y, ubulong fila, ubulong columna);
VESTROL_API void lista_menu_contextual_cabecera(Lista_t *lista, ublong x, ublong y, ubulong columna);
/* The callbacks run before and after a title action that changes many rows
 * of the column (once each; both required and taken over). */
VESTROL_API void lista_set_callbacks_notificacion_inicio_fin_accion_varias_filas_evento_boton_cabecera(
    Columna_t *columna, callback_t **antes, callback_t **tras);
/* What the marking served to a ribbon marking callback asks: invert, or set
 * every check to the value. */
VESTROL_API void lista_get_en_evento_marcado_chekcs_columna_lista(const Lista_t *lista,
                                                                  UBBOOL *invertir_todos_los_checks,
                                                                  UBBOOL *marcar_todos_los_checks);


/* ---- Editing of cells ----
 * The native part hands over what the user typed into a cell (session replay
 * the same with porCodigo CIERTO). The text is checked against the cell's
 * kind, the column's range and the host's validators; accepted, it is stored
 * into the cell and the row's item, then the column's change receivers, the
 * totals row and the list's action receivers hear of it (a data change
 * unless porCodigo). Refused, a warning box gives the reason and cell and
 * item keep their previous value; nothing is notified. Typed numbers out of
 * the range are refused, never clamped. In a reference column a blank text
 * or one another row holds (letter case aside) is refused too, and inserted
 * rows get fresh references following their neighbour's. */
VESTROL_API void lista_setTexto(Lista_t *lista, ubulong fila, ubulong columna, const wchar_t *texto,
                                UBBOOL porCodigo);
/* The same text for the selected rows filas, validated once for row fila;
 * only editable cells whose text differs change, and the notices run once
 * for all of them. Without multi-row editing nothing happens. */
VESTROL_API void lista_setTextoMultipleFilas(Lista_t *lista, const ArrULong *filas, ubulong fila, ubulong columna,
                                             const wchar_t *texto, UBBOOL porCodigo);
/* For the receivers of an edit: the text the current cell had before it,
 * put back into the cell and the item, or a new copy of it (the caller's). */
VESTROL_API void lista_celdaRestauraValor(Lista_t *lista);
VESTROL_API wchar_t *lista_celdaValorPrevio(const Lista_t *lista);
/* Whether the user may edit the cell: the column's flag, then the list's
 * row function, the column's cell function, a drop-down's per-row control
 * and a generic column's own callback. */
VESTROL_API UBBOOL lista_celdaEsEditable(Lista_t *lista, ubulong fila, ubulong columna);

UB_END_C

#endif
