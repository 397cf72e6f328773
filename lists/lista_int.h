/* The list view's kind record and what the list modules share inside the
 * library. The list's component has kind IT_LISTA and this record as its
 * item. Row indices handed to list operations count the rows in use:
 * filas_activas while the visible-row filter is in force, filas otherwise. */
#ifndef VESTROL_LISTS_LISTA_INT_H
#define VESTROL_LISTS_LISTA_INT_H

#include <vestrol/lista.h>
#include <vestrol/listaimpl.h>
#include "lists/columna_int.h"

#include <companions/arr.h>
#include <companions/callback.h>

#include <stdint.h>

UB_BEGIN_C

/* Opaque records of the list's companions, owned by the list when set. */
typedef struct lista_gestor_asignacion_multiple_t lista_gestor_asignacion_multiple_t;
/* The kept sums of the totals row (lista_totales.cpp). */
typedef struct lista_totales_t lista_totales_t;
typedef struct lista_referencias_t lista_referencias_t;

/* One row: the item first, so that the address of a row is the address of
 * its item pointer. textos is the row's one block of cell texts, one per
 * column in column order (read and written through i_fila_texto and
 * i_fila_pon_texto): the number of cells, where each text starts, then the
 * texts one after another, each ended by L'\0'; NULL for a row of no cells. */
typedef struct lista_fila_t {
    lista_item_fila_t *item;
    uint32_t *textos;
    ubulong icono;
    UBBOOL visible;
    ubulong generacionReferencias; /* the reference index's generation that counts this row; 0: none */
} lista_fila_t;

/* The text of a row's cell (L"" beyond its cells); it lives until the cell's
 * text changes or the row goes. Exported for the tests of the shared
 * library, as are the others below. */
static inline const wchar_t *i_fila_texto(const lista_fila_t *fila, ubulong nColumna)
{
    const uint32_t *bloque = fila->textos;
    if (bloque == NULL || nColumna >= bloque[0])
        return L"";
    return (const wchar_t *)(const void *)(bloque + 1 + bloque[0]) + bloque[1 + nColumna];
}
/* Puts a copy of texto (NULL: empty) into an existing cell of the row. */
VESTROL_API void i_fila_pon_texto(lista_fila_t *fila, ubulong nColumna, const wchar_t *texto);
VESTROL_API ubulong i_fila_num_celdas(const lista_fila_t *fila);
/* An empty cell put at nColumna (at most the number of cells), or the cell
 * at nColumna taken out, the others keeping their texts. */
void i_fila_inserta_celda(lista_fila_t *fila, ubulong nColumna);
void i_fila_quita_celda(lista_fila_t *fila, ubulong nColumna);

struct Lista_t {
    Componente_t *comp;
    UBBOOL trabajamosConOriginales;
    ArrPuntero *datosOriginales;
    char *tipoDatos;
    lista_func_creaDato_t func_creaDato;
    lista_func_copiaDato_t func_copiaDato;
    lista_func_destruyeDato_t func_destruyeDato;
    lista_func_comparaDatos_t func_comparaDatos;
    ArrPuntero *datosDefecto;
    ArrPuntero **datosPrograma;
    ArrPuntero *filas;                 /* of lista_fila_t */
    lista_fila_t *ultimaFilaAnadida;
    UBBOOL con_filtro_filas_visibles;
    ArrPuntero *filas_activas;         /* of lista_fila_t, the same records as filas */
    UBBOOL filtro_suspendido;
    ubulong *indiceSeleccionadoPrograma;
    ubulong ind_fila_seleccionada;
    ubulong ind_columna_seleccionada;
    UBBOOL con_panel_edicion;
    ubulong ancho;
    ubulong alto;
    UBBOOL ancho_se_ajusta_a_contenido;
    ubulong ancho_minimo;
    ubulong ancho_maximo;
    ubulong parametro_ajuste_contenido;
    ubulong tipo_margen_fila;
    ubulong num_lineas_cabecera;
    ubulong num_lineas_fila;
    UBBOOL con_alto_fila_pixels;
    ubulong alto_fila_pixels;
    ubulong calcular_anchos_n_primeras_filas;
    UBBOOL con_lineas_numeradas;
    ubulong numero_inicial_numeracion;
    ubulong color_numeracion;
    ubulong num_columnas;
    ArrPuntero *columnas;              /* of Columna_t, in insertion order */
    ArrULong *orden_columnas;          /* column indices in display order */
    UBBOOL icono_en_primera_columna;
    ArrPuntero *iconos;                /* of Imagen_t, owned */
    columnaAux *columna1Iconos;        /* owned */
    UBBOOL en_evento_pulsado_icono_expansion_celda_ribbon;
    UBBOOL en_evento_pulsado_icono_texto_celda_ribbon;
    ListaReceptores_t *receptoresDobleClick;        /* of ReceptorSeleccion_t */
    ListaReceptores_t *receptoresFila;              /* of ReceptorAccion_t */
    ListaReceptores_t *receptoresFilaSeleccionada;  /* of ReceptorAccion_t */
    UBBOOL lanzar_receptor_seleccion_sin_filas;
    lista_funcFilaEditable_t funcFilaEditable;
    void *datoFilaEditable;
    lista_funcMenuCabecera_t funcion_creaMenuCabecera;
    void *datoMenuCabecera;
    lista_funcMenuContextual_t funcion_creaMenuContextual;
    void *datoMenuContextual;
    ArrPuntero *comp_botones_para_menu_contextual_propio_de_la_lista; /* the array is owned, the buttons are not */
    UBBOOL con_menu_contextual_por_defecto;
    void *datosLista;
    lista_destruyeDatosLista_t destruyeDatosLista;
    ubulong modo_calculo_ancho_columnas;
    UBBOOL mostrar_scroll_horizontal;
    UBBOOL mantener_ancho_columnas_usuario;
    ubulong bloqueo_organiza_columnas;
    ubulong bloqueo_redibujo;
    ubulong *id_nuevo_elemento;
    uint64_t offsetID;                 /* i_SIN_OFFSET when the items carry no id */
    lista_verificaUnDato_t verificaUnDato;
    lista_verificaDosDatos_t verificaDosDatos;
    void *datoVerificacion;
    wchar_t *txt_noPuedeEstarVacia;    /* owned */
    UBBOOL puede_quedar_vacia;
    UBBOOL forzarMantenerNoOrdenable;
    UBBOOL esOrdenable;
    UBBOOL confirmar_antes_de_ordenar;
    ubulong ordenando;
    ubulong columna_ordenada;
    UBBOOL ordenaAscendente;
    UBBOOL en_evento_subir_bajar;
    UBBOOL evento_subir;
    UBBOOL marcar_todos_checks_con_cabecera;
    UBBOOL invertir_todos_los_checks;
    UBBOOL marcar_todos_los_checks;
    UBBOOL botones_copypaste[3];
    char *tipo_dato_para_copypaste;    /* owned */
    lista_gestor_asignacion_multiple_t *gestor_asignacion_multiple; /* owned */
    UBBOOL cabecera_visible;
    ubulong tipo_foco;
    UBBOOL seleccion_multiple;
    UBBOOL esListaEditable;
    UBBOOL conEdicionMultiple;
    UBBOOL busqueda_texto_activa;
    UBBOOL quitar_y_poner_seleccion_al_aceptar;
    UBBOOL evento_cambio_datos_al_cambiar_seleccion;
    callback_t *callback_dameColorRGB_fondo;  /* owned */
    callback_t *callback_dameColorRGB_fuente; /* owned */
    UBBOOL dibujo_alterno_color_fondo;
    ubulong color_fondo_alterno_1;
    ubulong color_fondo_alterno_2;
    UBBOOL lineas_separacion[2];
    Lista_t *lista_sincronizada;
    UBBOOL es_lista_izquierda;
    UBBOOL comparte_datos_originales;
    Dialogo_t *dialogo_popup_cabecera; /* owned */
    wchar_t *valorTemporal;            /* owned */
    UBBOOL datosCambiados;             /* an edit, insertion, deletion or move since the last acceptance */
    lista_totales_t *totales;          /* owned, made by the first total asked; NULL before */
    lista_referencias_t *referencias;  /* owned, made by the first fresh reference; NULL before */
};

/* ---- Shared inside the list modules (lista.cpp, lista_impl.cpp) ---- */

/* The list's native table while its native part exists, else NULL. */
const listaimpl *i_lista_getImpl(const Lista_t *lista);
/* The rows in use and their number. */
ArrPuntero *i_lista_filas_en_uso(const Lista_t *lista);
ubulong i_get_num_filas(const Lista_t *lista);
/* The current row counted in all rows (the selected-index variable's value). */
ubulong i_lista_fila_en_todas(const Lista_t *lista);

/* Change notices to the native part: nothing without it; a missing slot is an
 * internal error naming the slot. */
void i_lista_impl_insertaFila(Lista_t *lista, ubulong fila);
void i_lista_impl_quitaItem(Lista_t *lista, ubulong fila);
void i_lista_impl_vaciaLista(Lista_t *lista);
void i_lista_impl_redibujaLista(Lista_t *lista);
void i_lista_impl_insertaColumna(Lista_t *lista, Columna_t *columna, ubulong posicion);
void i_lista_impl_setTituloColumna(Lista_t *lista, const wchar_t *titulo, ubulong columna);
void i_lista_impl_quitaColumna(Lista_t *lista, ubulong columna);
void i_lista_impl_setIndiceSeleccionado(Lista_t *lista, ubulong fila, ubulong columna, UBBOOL porCodigo);
void i_lista_impl_setIconoItem(Lista_t *lista, ubulong fila);
void i_lista_impl_setColumnaVisible(Lista_t *lista, ubulong columna, UBBOOL visible);
void i_lista_impl_setFormatoCabeceraColumna(Lista_t *lista, ubulong columna, ubulong alineacion,
                                            UBBOOL ordenada, UBBOOL ascendente);
void i_lista_impl_seleccionarTodo(Lista_t *lista);
void i_lista_impl_localizarTextoEnColumna(Lista_t *lista, ubulong columna);
/* The totals refresh (slot actualizaTotales) when the list has a totals row. */
void i_lista_actualizaTotales(Lista_t *lista);

/* The change of the current cell to (fila, columna): the deselection (which a
 * receiver may veto), the native part, the fields, the current-row receivers
 * and the selection, to the component and to the columns of both cells.
 * borrando and aceptando give the deselection's flag word 1 or 2. */
void i_lista_cambiaSeleccion(Lista_t *lista, ubulong fila, ubulong columna, UBBOOL porCodigo, UBBOOL borrando,
                             UBBOOL aceptando, UBBOOL forzarReceptoresFila);
/* Selecting by program: nothing when (fila, columna) is the current cell. */
void i_lista_seleccionaPorPrograma(Lista_t *lista, ubulong fila, ubulong columna);
/* The same with the deletion mark given; forzar runs the change even when
 * (fila, columna) is the current cell. */
void i_lista_seleccionaPorProgramaEx(Lista_t *lista, ubulong fila, ubulong columna, UBBOOL borrando, UBBOOL forzar);

/* ---- Rows (lista_filas.cpp) ---- */

/* Makes the text of one cell of a row from its item (hidden columns keep
 * theirs); fila is the row's index among the rows in use. */
void i_actualizaTextoCelda(Lista_t *lista, lista_fila_t *datos, ubulong fila, ubulong nColumna);
/* The row at an index of the rows in use (asserted to exist). */
lista_fila_t *i_lista_fila(const Lista_t *lista, ubulong fila);
/* One row per item of datos (the item itself over originals, else a copy),
 * appended and told to the native part; then every row's texts, the totals
 * and the row receivers. The list has no rows. */
void i_lista_construye_filas(Lista_t *lista, const ArrPuntero *datos);
/* Empties the list: selection dropped (deletion mark), copies destroyed,
 * records freed, the native part told unless the redraw lock is held; with
 * vaciarOriginales, the host's array is emptied too (its items destroyed when
 * the list has a destroyer) before the row receivers fire. */
void i_lista_vacia(Lista_t *lista, UBBOOL vaciarOriginales);
/* Frees every row record and, over copies, every row's item; no event. */
void i_lista_destruye_filas(Lista_t *lista);
/* The row receivers (action code 1, no data change), then the totals. */
void i_lista_lanza_receptores_fila(Lista_t *lista);
/* Insertion with selection of the items of datos, in order, at fila,
 * fila + 1, ...: each row gets what lista_nousar_filaInsertarDato gives it
 * (id, native notice, texts, fresh references, first current cell, row
 * receivers), in the same order, while the rows enter the arrays in one
 * block, so the time is linear in the rows. The list owns the items. */
void i_lista_insertaDatos(Lista_t *lista, const ArrPuntero *datos, const char *tipo, ubulong fila);

/* ---- Kept totals (lista_totales.cpp) ----
 * A column's total is kept between queries and adjusted as the rows in use
 * and their texts change. Every writer of a cell text of a row in use calls
 * i_lista_totales_antes_celda before and i_lista_totales_tras_celda after
 * the write (registro at index fila of the rows in use); a row entering the rows in use calls i_lista_totales_entra_fila
 * once it is in place, a row leaving calls i_lista_totales_sale_fila while it
 * is still there. A path that changes texts or the rows in use otherwise (a
 * column made again, the filter applied, every row replaced) calls
 * i_lista_totales_caducan: the next query adds every row once. */
void i_lista_totales_caducan(Lista_t *lista);
void i_lista_totales_antes_celda(Lista_t *lista, const lista_fila_t *registro, ubulong fila, ubulong nColumna);
void i_lista_totales_tras_celda(Lista_t *lista, const lista_fila_t *registro, ubulong fila, ubulong nColumna);
void i_lista_totales_entra_fila(Lista_t *lista, ubulong fila);
void i_lista_totales_sale_fila(Lista_t *lista, ubulong fila);
/* Run by the list destructor. */
void i_lista_totales_destruye(Lista_t *lista);

/* ---- Texts of the reference columns (lista_referencias.cpp) ----
 * Counts of the texts every row holds in each reference column, kept between
 * insertions. Writers of a row's cell text call i_lista_referencias_antes_texto
 * and i_lista_referencias_tras_texto around the write; a row joining all rows
 * calls i_lista_referencias_entra_fila once its texts are made, a row leaving
 * calls i_lista_referencias_sale_fila while its texts are still there. Any
 * other change of the rows or of a column's texts calls
 * i_lista_referencias_caducan: the next search counts every row again. */
void i_lista_referencias_caducan(Lista_t *lista);
/* The index is made now when the list has a reference column, so that rows
 * entering from here on count only from their i_lista_referencias_entra_fila. */
void i_lista_referencias_prepara(Lista_t *lista);
void i_lista_referencias_antes_texto(Lista_t *lista, const lista_fila_t *registro, ubulong nColumna);
void i_lista_referencias_tras_texto(Lista_t *lista, const lista_fila_t *registro, ubulong nColumna);
void i_lista_referencias_entra_fila(Lista_t *lista, lista_fila_t *registro);
void i_lista_referencias_sale_fila(Lista_t *lista, lista_fila_t *registro);
/* The first successor of base (ubixref_nueva_referencia_u, again and again)
 * that no counted row holds in column nColumna, letter case aside, as a new
 * text in *libre; FALSO (and NULL) when none is found within as many attempts
 * as rows count or the successors stop changing. */
UBBOOL i_lista_referencias_libre(Lista_t *lista, ubulong nColumna, const wchar_t *base, wchar_t **libre);
/* Whether a row other than propio holds texto in column nColumna, letter
 * case aside, whatever the filter. */
UBBOOL i_lista_referencias_repetida(Lista_t *lista, const lista_fila_t *propio, ubulong nColumna,
                                    const wchar_t *texto);
/* Run by the list destructor. */
void i_lista_referencias_destruye(Lista_t *lista);

UB_END_C

#endif
