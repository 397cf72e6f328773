/* The tabulated list's record and what its three sources share: the record
 * (listab.cpp), selection and line operations (listab_lineas.cpp) and drag
 * and drop of lines (listab_drag.cpp). */
#ifndef VESTROL_TABLISTS_LISTAB_INT_H
#define VESTROL_TABLISTS_LISTAB_INT_H

#include <vestrol/listab.h>

struct listab {
    Componente_t *comp;
    ubulong ancho_preferido;
    ubulong alto_preferido;
    ubulong filaSeleccionada;
    ubulong numeroMaximoDeLineas;
    char *tipo;
    void *datoTemporal;
    void *datextra;
    UBBOOL modo_insercion;
    UBBOOL editable;
    UBBOOL textoMultilinea;
    UBBOOL tooltipsParaTexto;
    ubulong tipoDeFoco;
    UBBOOL con_dibujo_fondo_union;
    UBBOOL formato_asistente;
    ubulong color_linea_seleccionada;
    Imagen_t *icono_defecto_linea;
    listab_destruye_dato_t destruye_dato;
    listab_copia_dato_t copia_dato;
    ltcompar_t *compara;
    listab_numero_de_lineas_t numero_de_lineas;
    listab_numero_de_lineas_datextra_t numero_de_lineas_datextra;
    struct ltbcache *ltbcache;
    UBBOOL en_regeneracion;
    Imagen_t *imagen_final;
    ubulong separacion_superior;
    ArrULong *niveles_tipo_letra;
    ArrPuntero *tipos_letra;
};

struct listabimpl_t {
    listab_func_comp_t func_redibuja;
    listab_func_comp_t func_actualiza;
    listab_func_marca_destino_drop_t func_marca_destino_drop;
    listab_func_linea_destino_drop_t func_linea_destino_drop;
    listab_func_raton_t func_raton_clic;
    listab_func_raton_t func_raton_pulsado;
    listab_func_ir_a_linea_t func_ir_a_linea;
};

/* The data kind of dragged lines. */
#define LISTAB_TIPO_DRAG "struct listab_datos_drag_drop_t"

/* Asserts the record, its copy of the document and its cache. */
void i_listab_integridad(const listab *listab);
/* The native table while the window exists, else NULL. */
const listabimpl_t *i_listab_getImpl(const listab *listab);
/* Lines of the list's document in its insertion mode (never cached). */
ubulong i_listab_numero_de_lineas(const listab *listab);
/* After a change: clamps the selection (no event) and redraws. */
void i_listab_refresca(listab *listab);

/* Whether the selected line may be left for linea (listab_lineas.cpp). */
UBBOOL i_listab_puede_deseleccionar(listab *listab, ubulong linea, UBBOOL porCodigo, UBBOOL borrando);
/* Makes linea the selected and current line and announces it; *cambios
 * (may be NULL) tells whether marking changed the document. No refresh. */
void i_listab_selecciona(listab *listab, ubulong linea, UBBOOL porCodigo, UBBOOL *cambios);

/* Registers the list as drag source and, when editable, drop target (listab_drag.cpp). */
void i_listab_registra_drag_drop(listab *listab);

#endif
