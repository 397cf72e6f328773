/* Multiple assignment: the current row's data copied onto the rows the user
 * marks in a modal OK/Cancel dialog.
 *
 * The dialog's list works directly on one record per row in use of the list
 * assigned; the records are this module's and are freed after the dialog,
 * whatever its outcome. Only the host's assigning function changes the items,
 * and only after acceptance. The modal loop runs the host's code, so the list
 * assigned is checked to be alive, and its source row to be still there,
 * before anything is assigned. */
#define VST_LUGAR "lista (VESTROL.DLL)"
#include "lists/lista_asigna.h"
#include "core/vstassert.h"
#include "core/vestrol_int.h"

#include <vestrol/columna.h>
#include <vestrol/dispbord.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/panel.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/vestrol.h>

#include <vestrol/entorno_msg.h>

#include <companions/msidioma.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cstddef>

namespace {

// Checks the callbacks the dialog can't do without: the assigning function and at least one of the
// two reference functions. The configuration panel function is not checked because
// i_crea_contenido treats it as optional. The constructor stores whatever it is given, so this
// runs at launch, before any record is allocated.
void i_chequea_gestor(const lista_gestor_asignacion_multiple_t *gestor)
{
    vst_assert_no_null(gestor);
    if (gestor->func_get_referencia_elemento_asigmult == NULL &&
        gestor->func_get_referencia_elemento_asigmult_1extra == NULL)
        error_interno("(func_get_referencia_elemento_asigmult_1extra) != NULL", VST_LUGAR, __LINE__, 0);
    if (gestor->func_asigna_datos_elemento_asigmult == NULL)
        error_interno("(func_asigna_datos_elemento_asigmult) != NULL", VST_LUGAR, __LINE__, 0);
}

// Has the shape of the list's row destructor and is also used by i_destruye_filas. It frees the
// record alone; the item that its elemento points to is left untouched, since that belongs to the
// list being assigned.
void i_destruye_fila(lista_item_fila_t **dato)
{
    vst_assert_no_null(dato);
    i_datos_fila_seleccion_multiple_t *fila = static_cast<i_datos_fila_seleccion_multiple_t *>(*dato);
    UBIXSPY_FREE(&fila, i_datos_fila_seleccion_multiple_t);
    *dato = NULL;
}

/* The reference column's calculation: the manager names the row's item. */
void i_calcula_referencia(Lista_t *lista, ubulong fila, ubulong nVisible, void *estructura, void *datoExtra)
{
    const i_datos_fila_seleccion_multiple_t *datos = static_cast<const i_datos_fila_seleccion_multiple_t *>(estructura);
    const lista_gestor_asignacion_multiple_t *gestor =
        static_cast<const lista_gestor_asignacion_multiple_t *>(datoExtra);
    vst_assert_no_null(datos);
    vst_assert_no_null(gestor);
    const wchar_t *referencia;
    // The one-argument function wins when both are set. The else branch relies on i_chequea_gestor
    // having made sure that the other one exists.
    if (gestor->func_get_referencia_elemento_asigmult != NULL)
        referencia = gestor->func_get_referencia_elemento_asigmult(datos->elemento);
    else
        referencia = gestor->func_get_referencia_elemento_asigmult_1extra(datos->elemento,
                                                                          gestor->dato_extra_asigmult);
    // An item without a reference shows as an empty cell instead of passing NULL on to the list.
    lista_celdaSetCadenaU(lista, fila, nVisible, referencia != NULL ? referencia : L"");
}

/* Only the source row's check box is locked. */
UBBOOL i_fila_editable(Lista_t *lista, ubulong fila, void *dato)
{
    const i_datos_fila_seleccion_multiple_t *datos = static_cast<const i_datos_fila_seleccion_multiple_t *>(
        lista_filaObtener2(lista, fila, i_ASIGMULT_TIPO_FILA));
    return datos->habilitado;
}

// Builds the dialog's list over the records themselves, in the same order as the rows of the list
// assigned, so row i here stands for item i there and origen can be used as an index in both. The
// component is returned for the panel.
Componente_t *i_crea_lista(ArrPuntero *filas, lista_gestor_asignacion_multiple_t *gestor, ubulong origen)
{
    Lista_t *lista = NULL;
    Componente_t *comp = lista_nousar_crea(i_ASIGMULT_ID_LISTA, filas, NULL, NULL, i_ASIGMULT_TIPO_FILA, 500, 400,
                                           NULL, NULL, i_destruye_fila, NULL, CIERTO, NULL, &lista, CIERTO);
    lista_set_tipo_foco(lista, 1);

    wchar_t *titulo = nousar_msglocal_original_u(entorno_msg_asignar);
    // The check box column is bound to marcado by its offset in the record, so the user's marks
    // are read back from the records once the dialog ends, with no query to this list.
    lista_columnaAnade(lista, lista_nousar_columnaCreaCheckBoxU(titulo, i_ASIGMULT_TIPO_FILA,
                                                                offsetof(i_datos_fila_seleccion_multiple_t, marcado),
                                                                NULL, CIERTO));
    widestr_destruye(&titulo);

    titulo = nousar_msglocal_original_u(entorno_msg_referencia);
    // The manager travels as the column's extra data and comes back as datoExtra in
    // i_calcula_referencia, so it has to stay valid for as long as the dialog can draw.
    Columna_t *referencia = lista_nousar_columnaCreaCalculada2U(titulo, i_ASIGMULT_TIPO_FILA, COLUMNA_CADENA_UNICODE,
                                                                NULL, i_calcula_referencia, gestor,
                                                                "const struct lista_gestor_asignacion_multiple_t");
    widestr_destruye(&titulo);
    lista_columnaAnade(lista, referencia);
    lista_columnaOrganiza(lista, referencia);

    lista->funcFilaEditable = i_fila_editable;
    lista->datoFilaEditable = NULL;
    // Comes after the columns are added: lista_setIndiceSeleccionado selects column 0 only if the
    // list has columns already, and otherwise selects the row with no column.
    lista_setIndiceSeleccionado(lista, origen);
    return comp;
}

Panel_t *i_crea_contenido(ArrPuntero *filas, lista_gestor_asignacion_multiple_t *gestor, ubulong origen)
{
    Panel_t *panel = panel_creaConDisposicion("config_y_list", dispborde_creaDisposicionEnBordes());
    if (gestor->func_crea_panel_configuracion_asigmult != NULL) {
        // The panel function gets the same extra data as the assigning function, which lets
        // settings made in the panel reach the assignment. It may return NULL, and the dialog then
        // shows the list alone.
        Componente_t *configuracion = gestor->func_crea_panel_configuracion_asigmult(gestor->dato_extra_asigmult);
        if (configuracion != NULL)
            panel_anadeEnBorde(panel, configuracion, BORDE_ARRIBA);
    }
    panel_anadeEnBorde(panel, i_crea_lista(filas, gestor, origen), BORDE_CENTRO);
    panel_set_margen_entre_celdas(panel, pnpaleta_tamano(0));
    return panel;
}

/* The list's dialog; none while the list is not inside one. */
Dialogo_t *i_dialogo_padre(const Lista_t *lista)
{
    // The dialog is asked for only when the root component really is one; a list without a root,
    // or inside another kind of window, gives NULL as parent.
    const Componente_t *raiz = comp_getComponenteRaizConst(lista->comp);
    return raiz != NULL && raiz->tipo == IT_DIALOGO ? lista_getDialogo(lista) : NULL;
}

// Frees the records first and the array last, as the array holds the only way to reach them. Empty
// slots are skipped because i_destruye_fila does not accept NULL.
void i_destruye_filas(ArrPuntero **filas)
{
    for (ubulong i = 0; i < arr_NumElemsPuntero(*filas); i++) {
        lista_item_fila_t *fila = arr_GetPuntero(*filas, i);
        if (fila != NULL)
            i_destruye_fila(&fila);
    }
    arr_DestruyePuntero(filas);
}

} // namespace

lista_gestor_asignacion_multiple_t *lista_nousar_crea_gestor_asignacion_multiple(
    lista_asigmult_referencia_t func_get_referencia_elemento_asigmult,
    lista_asigmult_referencia_extra_t func_get_referencia_elemento_asigmult_1extra,
    lista_asigmult_crea_panel_t func_crea_panel_configuracion_asigmult,
    lista_asigmult_asigna_t func_asigna_datos_elemento_asigmult, void *dato_extra_asigmult)
{
    lista_gestor_asignacion_multiple_t *gestor = UBIXSPY_MALLOC(lista_gestor_asignacion_multiple_t);
    gestor->func_get_referencia_elemento_asigmult = func_get_referencia_elemento_asigmult;
    gestor->func_get_referencia_elemento_asigmult_1extra = func_get_referencia_elemento_asigmult_1extra;
    gestor->func_crea_panel_configuracion_asigmult = func_crea_panel_configuracion_asigmult;
    gestor->func_asigna_datos_elemento_asigmult = func_asigna_datos_elemento_asigmult;
    gestor->dato_extra_asigmult = dato_extra_asigmult;
    return gestor;
}

// A list takes one manager only; setting a second is an internal error, not a replacement. The
// pointer is kept, not copied.
void lista_set_gestor_asignacion_multiple(Lista_t *lista, lista_gestor_asignacion_multiple_t *gestor)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(gestor);
    if (lista->gestor_asignacion_multiple != NULL)
        error_interno("lista->gestor_asignacion_multiple == NULL", VST_LUGAR, __LINE__, 0);
    lista->gestor_asignacion_multiple = gestor;
}

UBBOOL lista_asigmult_con_boton_asignacion_multiple(const Lista_t *lista)
{
    vst_assert_no_null(lista);
    return lista->gestor_asignacion_multiple != NULL ? CIERTO : FALSO;
}

void lista_setIndiceSeleccionado(Lista_t *lista, ubulong indice)
{
    vst_assert_no_null(lista);
    i_lista_seleccionaPorPrograma(lista, indice, lista->num_columnas > 0 ? 0 : LISTA_NINGUNA);
}

void lista_asigmult_lanza_gestion_asignacion_multiple(Lista_t *lista)
{
    vst_assert_no_null(lista);
    lista_gestor_asignacion_multiple_t *gestor = lista->gestor_asignacion_multiple;
    if (gestor == NULL)
        error_interno("(lista->gestor_asignacion_multiple) != NULL", VST_LUGAR, __LINE__, 0);
    i_chequea_gestor(gestor);

    ubulong origen = lista_getIndiceSeleccionado(lista);
    ubulong num = lista_getNumFilas(lista);
    // Nothing to do without a selected source row or without a second row to receive its data.
    // Leaving here, before the records are created, needs no cleanup.
    if (origen == LISTA_NINGUNA || origen >= num || num < 2)
        return;

    ArrPuntero *filas = arr_CreaPuntero(0);
    for (ubulong i = 0; i < num; i++) {
        i_datos_fila_seleccion_multiple_t *fila = UBIXSPY_MALLOC(i_datos_fila_seleccion_multiple_t);
        // With 4 rows and origen 2, record 2 starts marked and locked, while records 0, 1 and 3
        // start unmarked and editable.
        fila->habilitado = i == origen ? FALSO : CIERTO;
        fila->marcado = i == origen ? CIERTO : FALSO;
        fila->elemento = lista_filaObtener2(lista, i, "lista_item_fila_t");
        arr_AppendPuntero(filas, fila);
    }

    // Kept apart before the modal loop, because lista->comp can't be read afterwards if the list
    // has been destroyed meanwhile.
    Componente_t *comp = lista->comp;
    Panel_t *contenido = i_crea_contenido(filas, gestor, origen);
    UBBOOL redimensionable = panel_esRedimensionable(contenido);
    wchar_t *titulo = nousar_msglocal_original_u(entorno_msg_asignar);
    UBBOOL aceptado = dlgokcan_lanzaDialogoAceptado_u(i_ASIGMULT_ID_DIALOGO, i_dialogo_padre(lista), titulo,
                                                      contenido, redimensionable);
    widestr_destruye(&titulo);

    /* The host's code ran in the modal loop: the list and its source row are
     * asked again before anything is assigned. */
    if (aceptado == CIERTO && vestrol_esta_vivo(comp) == CIERTO && origen < lista_getNumFilas(lista)) {
        const lista_item_fila_t *fuente = lista_filaObtener2(lista, origen, "lista_item_fila_t");
        // Goes through the records, not the list's present rows, so rows added while the dialog
        // was open are not targets.
        for (ubulong i = 0; i < arr_NumElemsPuntero(filas); i++) {
            const i_datos_fila_seleccion_multiple_t *fila = arr_GetPunteroST(filas, i,
                                                                              i_datos_fila_seleccion_multiple_t);
            // The source's record is marked too, so habilitado is what leaves it out. The
            // comparison with fuente covers a row origen that now holds another item: if that one
            // was marked, it would be assigned onto itself. With origen 2 and rows 0 and 3 marked,
            // the function is called twice.
            if (fila->habilitado == CIERTO && fila->marcado == CIERTO && fila->elemento != fuente)
                gestor->func_asigna_datos_elemento_asigmult(fila->elemento, fuente, gestor->dato_extra_asigmult);
        }
        // One refresh after all the assignments, instead of one per row.
        lista_actualizarLista(lista);
    }
    i_destruye_filas(&filas);
}
