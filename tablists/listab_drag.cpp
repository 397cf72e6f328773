/* Tabulated lists: drag and drop of lines.
 *
 * Every list is a drag source and every editable list a drop target of the
 * kind LISTAB_TIPO_DRAG with the document type as sub-kind, so lines travel
 * only between lists of one document type. The dragged data name the source
 * list; they are made anew for each hover and for the drop and freed by the
 * target right after.
 *
 * Everything is decided again at each hover and at the drop from the lists
 * as they are then (the selection or the document may have changed since
 * the drag started): a list without a selected line, without its native
 * window or without a line under the pointer takes nothing. */
#define VST_LUGAR "listab (VESTROL.DLL)"
#include "tablists/listab_int.h"
#include "core/vstassert.h"

#include <vestrol/dragdrop.h>
#include <vestrol/vestrol.h>

#include <companions/ubixspy.h>

typedef struct listab_datos_drag_drop_t {
    struct listab *listab;
} listab_datos_drag_drop_t;

#define i_CACHE(lt) (lt)->ltbcache, (lt)->datoTemporal, (lt)->datextra, (lt)->modo_insercion

static listab *i_listab_de_datos(void *datos)
{
    listab *lt = NULL;
    ubixspy_parametro_lee(datos, 0, &lt, sizeof(lt));
    i_listab_integridad(lt);
    return lt;
}

/* The target's block: the dragged data (NULL when none) and the target list. */
static listab *i_destino_de_bloque(void *bloque, listab **listabDrag)
{
    void *dato = NULL, *datos = NULL;
    ubixspy_parametro_lee(bloque, 0, &dato, sizeof(dato));
    ubixspy_parametro_lee(bloque, 1, &datos, sizeof(datos));
    if (listabDrag != NULL) {
        vst_assert_no_null(dato);
        *listabDrag = ((listab_datos_drag_drop_t *)dato)->listab;
        i_listab_integridad(*listabDrag);
    } else {
        vst_assert(dato == NULL);
    }
    return i_listab_de_datos(datos);
}

static UBBOOL i_puede_mover(listab *lt)
{
    return ltbcache_puede_mover_en_documento(i_CACHE(lt), lt->filaSeleccionada);
}

static UBBOOL i_puede_copiar(listab *lt)
{
    return ltbcache_puede_copiar_a_otro_documento(i_CACHE(lt), lt->filaSeleccionada);
}

/* ---- Source ---- */

static UBBOOL i_listab_se_puede_hacer_drag(void *datos)
{
    listab *lt = i_listab_de_datos(datos);
    if (lt->filaSeleccionada == UB_ULONG_MAX)
        return FALSO;
    return i_puede_mover(lt) == CIERTO || i_puede_copiar(lt) == CIERTO ? CIERTO : FALSO;
}

static void *i_listab_datos_drag(void *datos)
{
    listab_datos_drag_drop_t *drag = UBIXSPY_MALLOC(listab_datos_drag_drop_t);
    drag->listab = i_listab_de_datos(datos);
    return drag;
}

static void i_listab_destruye_datos_drag(void **dato)
{
    vst_assert_no_null(dato);
    UBIXSPY_FREE(dato, listab_datos_drag_drop_t);
}

/* ---- Target ---- */

/* Where the dragged lines would land in the target: from linea_ini to
 * linea_fin, with linea_drop the line under the pointer. Within one list the
 * group of the selected line s (g lines) may not land from s to s + g, on
 * itself or right after itself. All three are ULONG_MAX when not possible. */
static UBBOOL i_listab_geometria_drop(listab *listabDrop, listab *listabDrag, ubulong *linea_ini, ubulong *linea_fin,
                                      ubulong *linea_drop)
{
    vst_assert_no_null(listabDrop);
    vst_assert_no_null(listabDrag);
    vst_assert_no_null(linea_ini);
    vst_assert_no_null(linea_fin);
    vst_assert_no_null(linea_drop);
    *linea_ini = *linea_fin = *linea_drop = UB_ULONG_MAX;

    const listabimpl_t *impl = i_listab_getImpl(listabDrop);
    if (impl == NULL || impl->func_linea_destino_drop == NULL)
        return FALSO;
    ubulong destino = impl->func_linea_destino_drop(listabDrop->comp);
    ubulong seleccionada = listabDrag->filaSeleccionada;
    if (destino == UB_ULONG_MAX || seleccionada == UB_ULONG_MAX)
        return FALSO;

    ubulong primera, ultima;
    if (listabDrop != listabDrag) {
        if (i_puede_copiar(listabDrag) == FALSO)
            return FALSO;
        ubulong mas = 0;
        primera = ltbcache_posicion_insercion_en_otro_documento(i_CACHE(listabDrag), seleccionada, i_CACHE(listabDrop),
                                                                destino, &mas);
        ultima = primera + mas;
    } else {
        if (i_puede_mover(listabDrag) == FALSO)
            return FALSO;
        primera = ltbcache_posicion_insercion_en_documento(i_CACHE(listabDrag), seleccionada, destino);
        ultima = primera;
        ubulong grupo = ltbcache_numero_de_lineas_a_seleccionar(i_CACHE(listabDrag), seleccionada);
        if (primera >= seleccionada && primera - seleccionada <= grupo)
            return FALSO;
    }
    *linea_ini = primera;
    *linea_fin = ultima;
    *linea_drop = destino;
    return CIERTO;
}

static void i_marca(listab *listabDrop, ubulong primera, ubulong ultima)
{
    const listabimpl_t *impl = i_listab_getImpl(listabDrop);
    if (impl != NULL && impl->func_marca_destino_drop != NULL)
        impl->func_marca_destino_drop(listabDrop->comp, primera, ultima);
}

static UBBOOL i_listab_mueve_drop(void *bloque)
{
    listab *listabDrag = NULL;
    listab *listabDrop = i_destino_de_bloque(bloque, &listabDrag);
    ubulong primera, ultima, linea;
    UBBOOL posible = i_listab_geometria_drop(listabDrop, listabDrag, &primera, &ultima, &linea);
    i_marca(listabDrop, primera, ultima);
    return posible;
}

static void i_listab_sale_drop(void *bloque)
{
    listab *listabDrop = i_destino_de_bloque(bloque, NULL);
    i_marca(listabDrop, UB_ULONG_MAX, UB_ULONG_MAX);
}

/* Moves the lines within the list or copies them into the target, then
 * selects where they landed. */
static UBBOOL i_listab_drop(listab *listabDrop, listab *listabDrag)
{
    ubulong primera, ultima, lineaDrop;
    if (i_listab_geometria_drop(listabDrop, listabDrag, &primera, &ultima, &lineaDrop) == FALSO)
        return FALSO;
    vst_assert(lineaDrop != UB_ULONG_MAX);
    if (i_listab_puede_deseleccionar(listabDrop, lineaDrop, CIERTO, FALSO) == FALSO)
        return CIERTO;

    /* The receivers may have changed either list: the move or copy must still be allowed. */
    ubulong seleccionada = listabDrag->filaSeleccionada;
    if (seleccionada == UB_ULONG_MAX)
        return CIERTO;
    ubulong aSeleccionar;
    if (listabDrop != listabDrag) {
        if (i_puede_copiar(listabDrag) == FALSO)
            return CIERTO;
        ltbcache_inserta_en_otro_documento(i_CACHE(listabDrag), seleccionada, i_CACHE(listabDrop), lineaDrop);
        aSeleccionar = primera;
    } else {
        if (i_puede_mover(listabDrag) == FALSO)
            return CIERTO;
        ubulong grupo = ltbcache_numero_de_lineas_a_seleccionar(i_CACHE(listabDrag), seleccionada);
        ltbcache_mueve_en_documento(i_CACHE(listabDrag), seleccionada, lineaDrop);
        aSeleccionar = primera < seleccionada ? primera : primera - grupo + 1;
    }
    i_listab_selecciona(listabDrop, aSeleccionar, CIERTO, NULL);
    i_listab_refresca(listabDrop);
    return CIERTO;
}

static void i_listab_accion_drop(void *bloque)
{
    listab *listabDrag = NULL;
    listab *listabDrop = i_destino_de_bloque(bloque, &listabDrag);
    (void)i_listab_drop(listabDrop, listabDrag);
}

void i_listab_registra_drag_drop(listab *listab)
{
    i_listab_integridad(listab);
    dragdrop_nousar_estableceFuenteDeDrag(listab->comp, LISTAB_TIPO_DRAG, listab->tipo, i_listab_datos_drag,
                                          i_listab_se_puede_hacer_drag,
                                          ubixspy_parametro(1, sizeof(listab), &listab));
    if (listab->editable == CIERTO)
        dragdrop_nousar_estableceDestinoDeDrop(listab->comp, LISTAB_TIPO_DRAG, listab->tipo, i_listab_accion_drop,
                                               i_listab_mueve_drop, i_listab_sale_drop,
                                               i_listab_destruye_datos_drag,
                                               ubixspy_parametro(1, sizeof(listab), &listab));
}
