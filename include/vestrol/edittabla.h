/* The table editor: a component of kind IT_EDITTABLA that shows and edits
 * the rows of a data provider (companions/dbprov.h) in the columns of its
 * schema, as a flat table, a tree of rows or a two-entity tree. The native
 * layer draws the grid through a table of twenty operations and asks the
 * functions below for rows, counts, children and icons.
 *
 * Rows the application passes are provider rows unless said otherwise; the
 * native layer's notices pass display rows. Without the native part every
 * operation bound to it does nothing (and answers FALSO, 0 or nothing). */
#ifndef VESTROL_EDITTABLA_H
#define VESTROL_EDITTABLA_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>
#include <companions/dbprov.h>

UB_BEGIN_C

typedef struct EditTabla EditTabla;
typedef struct edittablaimpl_t edittablaimpl_t;

enum {
    edittabla_modo_LISTA = 0,
    edittabla_modo_ARBOL = 2,
    edittabla_modo_ARBOL_2E = 3
};

/* Copy kinds of slot 16. */
enum {
    EDITTABLA_COPIA_CELDA = 0,
    EDITTABLA_COPIA_COLUMNA = 1,
    EDITTABLA_COPIA_SELECCION = 2,
    EDITTABLA_COPIA_TABLA = 3
};

/* The application's part of the cell menu: (table, provider row, column, datum). */
typedef ArbolMenu_t *(*edittabla_funcMenuContextual_t)(EditTabla *editTabla, ubulong fila, ubulong columna,
                                                       void *dato);

/* The native table, in slot order; each operation receives the record first. */
typedef struct edittabla_funcs_t {
    void (*actualiza_presentacion)(EditTabla *et);
    ubulong (*num_filas)(EditTabla *et);
    /* filas may be NULL; when given, the native layer may fill *filas with a
     * new array of the selected display rows (the caller frees it). */
    ubulong (*num_filas_seleccionadas)(EditTabla *et, ArrULong **filas);
    void (*anyade_filas_a_seleccion)(EditTabla *et, const ArrULong *filas);
    void (*cancela_seleccion)(EditTabla *et);
    void (*fila_actual_tras_borrar)(EditTabla *et, ubulong *filaActual, ubulong *columnaActual);
    void (*selecciona)(EditTabla *et, ubulong fila, ubulong columna);
    ubulong (*fila_en_proveedor)(EditTabla *et, ubulong fila);
    ubulong (*fila_en_pantalla)(EditTabla *et, ubulong fila);
    dbfila_t *(*dbfila)(EditTabla *et, ubulong fila);
    void (*quita_fila)(EditTabla *et, ubulong fila);
    void (*inserta_fila)(EditTabla *et, ubulong fila, void *dato);
    void (*actualiza_fila)(EditTabla *et, ubulong fila);
    void (*redibuja_columna)(EditTabla *et, ubulong columna);
    void (*actualiza_celda)(EditTabla *et, ubulong fila, ubulong columna);
    void (*busca_en_columna)(EditTabla *et, ubulong columna);
    void (*copia)(EditTabla *et, ubulong tipo, ubulong columna, ubulong flags);
    UBBOOL (*acepta_datos)(EditTabla *et);
    void (*reset_contenido)(EditTabla *et);
    UBBOOL (*esta_ordenada)(EditTabla *et, ubulong *columna, UBBOOL *ascendente);
} edittabla_funcs_t;

VESTROL_API edittablaimpl_t *edittabla_creaImplementacion(const edittabla_funcs_t *funcs);

/* Creation (datoCreacion1 and 2 are kept for the native layer). */
VESTROL_API Componente_t *edittabla_nousar_creaTabla(const char *id, const char *tipoDatoFila, dbprov_t *dbprov,
                                                     ubulong datoCreacion1, ubulong datoCreacion2, UBBOOL editable,
                                                     UBBOOL ultimaColumnaGrafica);
VESTROL_API Componente_t *edittabla_creaTabla_dinamica(const char *id, dbprov_t *dbprov, ubulong datoCreacion1,
                                                       ubulong datoCreacion2, UBBOOL editable);
VESTROL_API Componente_t *edittabla_nousar_creaArbol(const char *id, const char *tipoDatoFila, dbprov_t *dbprov,
                                                     ubulong datoCreacion1, ubulong datoCreacion2, UBBOOL editable,
                                                     UBBOOL ultimaColumnaGrafica);
VESTROL_API Componente_t *edittabla_nousar_creaArbol2E(const char *id, const char *tipo1, const char *tipo2,
                                                       dbprov_t *dbprov, ubulong datoCreacion1,
                                                       ubulong datoCreacion2, UBBOOL editable,
                                                       UBBOOL ultimaColumnaGrafica);

/* Access and settings. */
VESTROL_API EditTabla *edittabla_getEditTabla(const Componente_t *comp);
VESTROL_API Componente_t *edittabla_getComp(const EditTabla *editTabla);
VESTROL_API const dbesquema_t *edittabla_dbesquema(const EditTabla *editTabla);
VESTROL_API ubulong edittabla_modo(const EditTabla *editTabla);
VESTROL_API const ArrPuntero *edittabla_columnas_visibles(EditTabla *editTabla);
VESTROL_API void edittabla_mostrar_numeros_de_filas(EditTabla *editTabla, UBBOOL mostrar);
VESTROL_API void edittabla_mostrar_pie_tabla(EditTabla *editTabla, UBBOOL mostrar);
VESTROL_API void edittabla_fijar_columnas_lista(EditTabla *editTabla, ubulong numColumnas);
VESTROL_API void edittabla_cambia_presentacion(EditTabla *editTabla, UBBOOL numerosDeFilas, UBBOOL pieTabla);
VESTROL_API void edittabla_mostrar_lineas_separadoras(EditTabla *editTabla, UBBOOL horizontales, UBBOOL verticales);
VESTROL_API void edittabla_tipo_foco(EditTabla *editTabla, ubulong tipoFoco);
VESTROL_API void edittabla_set_ordenable(EditTabla *editTabla, UBBOOL ordenable);
VESTROL_API void edittabla_permitirSeleccionMultiple(EditTabla *editTabla, UBBOOL permitir);
VESTROL_API void edittabla_nousar_setMenuContextual(EditTabla *editTabla, edittabla_funcMenuContextual_t funcion,
                                                    void *dato);
/* Item-selection receivers of double clicks; action receivers of current-row changes. */
VESTROL_API void edittabla_anadeReceptorDobleClick(EditTabla *editTabla, ReceptorSeleccion_t *receptor);
VESTROL_API void edittabla_anadeReceptorDeFilaSeleccionada(EditTabla *editTabla, ReceptorAccion_t *receptor);

/* Rows and cells. */
VESTROL_API ubulong edittabla_numero_filas(EditTabla *editTabla);
VESTROL_API ubulong edittabla_num_filas_lista(EditTabla *editTabla);
VESTROL_API ubulong edittabla_indice_fila_actual(EditTabla *editTabla);
VESTROL_API void edittabla_get_fila_y_columna_inicial(EditTabla *editTabla, ubulong *ind_fila_inicial,
                                                      ubulong *ind_columna_inicial);
/* fila: a display row. */
VESTROL_API void *edittabla_get_datoFila_lista(EditTabla *editTabla, ubulong fila);
VESTROL_API void *edittabla_nousar_get_dato_fila(EditTabla *editTabla, ubulong fila, const char *tipoDatoFila);
VESTROL_API dbfila_t *edittabla_crea_fila(EditTabla *editTabla, void *dato);
/* Inserts a row before provider row fila (list mode only): through the native
 * layer when it exists, else straight into the provider. Answers whether the
 * row was inserted. */
VESTROL_API UBBOOL edittabla_nousar_inserta_fila(EditTabla *editTabla, ubulong fila, const char *tipoDatoFila,
                                                 void *dato);
/* Removes provider row fila (list mode only) from the provider and, when it
 * exists, from the native grid. Answers whether a row was removed. */
VESTROL_API UBBOOL edittabla_elimina_fila(EditTabla *editTabla, ubulong fila);
/* Sorts filas in place, drops repeated indices and removes from the last down. */
VESTROL_API void edittabla_elimina_filas(EditTabla *editTabla, ArrULong *filas);
VESTROL_API void edittabla_actualiza_fila(EditTabla *editTabla, ubulong fila);
/* fila: a display row. */
VESTROL_API void edittabla_actualiza_celda(EditTabla *editTabla, ubulong fila, const dbcolumna_t *dbcolumna);
VESTROL_API void edittabla_redibuja_columna(EditTabla *editTabla, const dbcolumna_t *dbcolumna);
VESTROL_API void edittabla_reset_contenido(EditTabla *editTabla);

/* Selection. */
VESTROL_API void edittabla_selecciona_fila(EditTabla *editTabla, ubulong fila);
VESTROL_API void edittabla_selecciona_celda(EditTabla *editTabla, ubulong fila, ubulong columna);
VESTROL_API void edittabla_anyade_filas_a_seleccion(EditTabla *editTabla, const ArrULong *filas);
VESTROL_API void edittabla_cancela_seleccion(EditTabla *editTabla);
/* filas may be NULL; when the native layer fills it, its indices come back in
 * provider order; the caller frees the array. */
VESTROL_API UBBOOL edittabla_haySeleccionMultiple(EditTabla *editTabla, ArrULong **filas);
VESTROL_API UBBOOL edittabla_esta_ordenada_por_alguna_columna(EditTabla *editTabla, ubulong *columna,
                                                              UBBOOL *ascendente);

/* Trees. */
VESTROL_API void *edittabla_get_datoFila_raiz_arbol(EditTabla *editTabla);
VESTROL_API ubulong edittabla_num_hijos_datoFila(EditTabla *editTabla, const void *dato);
VESTROL_API void *edittabla_get_datoFila_arbol(EditTabla *editTabla, const void *padre, ubulong indice);
VESTROL_API void edittabla_get_datos_raiz_arbol2E(EditTabla *editTabla, void **datoFilaRaiz_L,
                                                  void **datoFilaRaiz_C);
VESTROL_API void edittabla_get_datos_fila_arbol2E(EditTabla *editTabla, const void *datoFilaPadre_C, ubulong indice,
                                                  void **datoFila_L, void **datoFila_C, void *a, void *b);
VESTROL_API ubulong edittabla_num_hijos_fila_arbol2E(EditTabla *editTabla, const void *datoC);
VESTROL_API UBBOOL edittabla_esta_plegada_fila_arbol2E(EditTabla *editTabla, const void *datoL);
VESTROL_API ubulong edittabla_get_id_C_en_L_arbol2E(EditTabla *editTabla, const void *datoL, void *a, void *b);
VESTROL_API ubulong edittabla_get_id_icono_fila_arbol2E(EditTabla *editTabla, void *a, void *b);
VESTROL_API dbfila_t *edittabla_crea_fila_L_arbol2E(EditTabla *editTabla, void *datoL);
VESTROL_API dbfila_t *edittabla_crea_fila_C_arbol2E(EditTabla *editTabla, void *datoC);
VESTROL_API dbfila_t *edittabla_crea_fila_compuesta_arbol2E(EditTabla *editTabla, void *a, void *b);

/* Icons. */
VESTROL_API UBBOOL edittabla_tiene_icono_fila(EditTabla *editTabla);
VESTROL_API const void *edittabla_get_icono_fila(EditTabla *editTabla, ubulong fila);
VESTROL_API ubulong edittabla_get_id_icono_fila(EditTabla *editTabla, const void *dato);
VESTROL_API ubulong edittabla_get_id_icono_fila_segun_indice_fila(EditTabla *editTabla, ubulong fila);

/* Notices of the native layer (display rows). */
VESTROL_API void edittabla_notificaCambioSeleccion(EditTabla *editTabla, ubulong fila, ubulong columna,
                                                   UBBOOL porCodigo);
VESTROL_API UBBOOL edittabla_notificaDobleClick(EditTabla *editTabla, ubulong fila, ubulong columna,
                                                UBBOOL porCodigo);
VESTROL_API void edittabla_menu_contextual_cabecera(EditTabla *editTabla, ublong x, ublong y, ubulong columna);
VESTROL_API void edittabla_menu_contextual_celda(EditTabla *editTabla, ublong x, ublong y, ubulong fila,
                                                 ubulong columna);

UB_END_C

#endif
