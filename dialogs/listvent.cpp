/* Window-list dialogs over the children of a frame component.
 *
 * The list is built over the frame's children array itself (not a copy), so
 * moving a row moves a child. The order dialog keeps a copy of the pointers
 * taken before the list exists: accepted, the order result is worked out
 * from the copy and the array after the dialog; cancelled, the copy is put
 * back so that a cancelled dialog leaves the children as it found them. */
#define VST_LUGAR "listvent (VESTROL.DLL)"
#include "core/texto_ancho.h"
#include "core/vstassert.h"

#include <vestrol/dispbord.h>
#include <vestrol/dispcaja.h>
#include <vestrol/columna.h>
#include <vestrol/dialogo.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/iconos_comun.h>
#include <vestrol/imagen.h>
#include <vestrol/lista.h>
#include <vestrol/listvent.h>
#include <vestrol/listvent_msg.h>
#include <vestrol/panel.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/tbboton.h>
#include <vestrol/toolbar.h>
#include <vestrol/vestrol.h>

#include <companions/msidioma.h>
#include <companions/ubixstr.h>
#include <companions/ubixspy.h>

#include <cstddef>

#define i_ID_DIALOGO "listvent_lista_ventanas"
#define i_TIPO_ITEM "Componente_t"
#define i_TIPO_COLUMNA "struct Componente_t"
#define i_COLOR_NUMEROS 61u

static ArrPuntero *i_hijos(Componente_t *frame)
{
    vst_assert_no_null(frame);
    vst_assert_no_null(frame->hijos);
    return frame->hijos;
}

/* Steps 1 to 3 of the list: the list over the children, numbered, one column. */
static Componente_t *i_crea_lista(Componente_t *frame, ubulong *indice, Lista_t **lista)
{
    Componente_t *comp = lista_nousar_crea("hijos", i_hijos(frame), NULL, NULL, i_TIPO_ITEM, 200, 250, NULL, NULL,
                                           NULL, NULL, CIERTO, indice, lista, FALSO);
    vst_assert_no_null(*lista);
    lista_set_con_lineas_numeradas_ex(*lista, CIERTO, pnpaleta_color_rgbe_tema_fondo(i_COLOR_NUMEROS));
    TextoPropio titulo(nousar_msglocal_original_u(listvent_msg_lista_de_ventanas));
    Columna_t *columna = lista_nousar_columnaCreaU(titulo.c_str(), i_TIPO_COLUMNA, offsetof(Componente_t, texto),
                                                   NULL, COLUMNA_CADENA_UNICODE, FALSO, CIERTO);
    lista_columnaAnade(*lista, columna);
    return comp;
}

static Panel_t *i_panel_lista(Componente_t *lista)
{
    Panel_t *panel = panel_creaConDisposicion("lista_ventanas", dispborde_creaDisposicionEnBordes());
    panel_anadeEnBorde(panel, lista, BORDE_CENTRO);
    return panel;
}

static UBBOOL i_lanza(Componente_t *frame, Panel_t *panel)
{
    Dialogo_t *padre = dialogo_getDialogoPadre(frame);
    TextoPropio titulo(listvent_msg_seleccionar_ventana());
    return dlgokcan_lanzaDialogoAceptado_u(i_ID_DIALOGO, padre, titulo.c_str(), panel, CIERTO);
}

UBBOOL listvent_lanza_seleccion_ventana(Componente_t *frame, ubulong *indice)
{
    vst_assert_no_null(indice);
    ubulong numHijos = arr_NumElemsPuntero(i_hijos(frame));
    ubulong inicial = *indice;
    Lista_t *lista = NULL;
    Componente_t *comp = i_crea_lista(frame, indice, &lista);
    UBBOOL aceptado = i_lanza(frame, i_panel_lista(comp));
    /* The list may hand back "no row" (ULONG_MAX): that is no choice, and the
     * caller never sees an index past its children. */
    if (aceptado == CIERTO && *indice >= numHijos) {
        *indice = inicial;
        aceptado = FALSO;
    }
    return aceptado;
}

/* ---- The order dialog ---- */

static Lista_t *i_lista_de(void *dato)
{
    Lista_t *const *lista = static_cast<Lista_t *const *>(dato);
    vst_assert_no_null(lista);
    vst_assert_no_null(*lista);
    return *lista;
}

static void i_subir(EventoAccion_t *evt, void *dato)
{
    (void)evt;
    Lista_t *lista = i_lista_de(dato);
    ubulong fila = lista_getIndiceSeleccionado(lista);
    if (fila != LISTA_NINGUNA && fila > 0 && fila < lista_numFilas(lista))
        lista_filaMover(lista, fila, fila - 1);
}

static void i_bajar(EventoAccion_t *evt, void *dato)
{
    (void)evt;
    Lista_t *lista = i_lista_de(dato);
    ubulong fila = lista_getIndiceSeleccionado(lista);
    if (fila != LISTA_NINGUNA && fila + 1 < lista_numFilas(lista))
        lista_filaMover(lista, fila, fila + 1);
}

static Componente_t *i_boton(const char *id, void (*recurso)(RecursoImagen_t *), const char *nombre,
                             rcpaccion_accionRealizada_t accion, Lista_t *lista)
{
    Imagen_t *icono = imagen_nousar_carga_recurso(recurso, FALSO, VST_LUGAR, nombre);
    Lista_t **dato = static_cast<Lista_t **>(ubixspy_nousar_malloc(sizeof(Lista_t *)));
    *dato = lista;
    return tbboton_creaEx(id, icono, NULL, NULL, rcpaccion_creaConDato(accion, dato), FALSO);
}

static Panel_t *i_panel_botones(Lista_t *lista)
{
    Componente_t *toolbar = toolbar_creaEx("BotonesLista", FALSO, CIERTO, FALSO);
    toolbar_anadeBoton(toolbar, i_boton("subir", recurso_f_arriba, "f_arriba", i_subir, lista));
    toolbar_anadeBoton(toolbar, i_boton("bajar", recurso_f_abajo, "f_abajo", i_bajar, lista));
    Panel_t *panel = panel_creaConDisposicion("BotonesLista", dispcaja_creaCajaHorizontal());
    panel_anade(panel, toolbar);
    panel_alinearPegado(panel, ALINEAR_CENTRO_VERTICAL);
    panel_alinearPegado(panel, ALINEAR_IZQUIERDA);
    return panel;
}

static ArrULong *i_orden(const ArrPuntero *antes, const ArrPuntero *componentes_despues)
{
    ubulong num_ventanas = arr_NumElemsPuntero(antes);
    if (num_ventanas != arr_NumElemsPuntero(componentes_despues))
        error_interno("num_ventanas == arr_NumElemsPunteroST(componentes_despues, Componente_t)", VST_LUGAR,
                      __LINE__, 0);
    ArrULong *orden = arr_CreaULong(num_ventanas);
    for (ubulong i = 0; i < num_ventanas; i++) {
        ubulong pos = arr_BuscarPuntero(componentes_despues, arr_GetPuntero(antes, i));
        if (pos == UB_ULONG_MAX)
            error_interno("pos != ULONG_MAX", VST_LUGAR, __LINE__, 0);
        arr_SetULong(orden, i, pos);
    }
    return orden;
}

/* Puts the children back in the order of the copy, when the dialog left the
 * same children (it only moves rows). */
static void i_restaura(const ArrPuntero *antes, ArrPuntero *hijos)
{
    ubulong num = arr_NumElemsPuntero(antes);
    if (num != arr_NumElemsPuntero(hijos))
        return;
    for (ubulong i = 0; i < num; i++)
        if (arr_BuscarPuntero(hijos, arr_GetPuntero(antes, i)) == UB_ULONG_MAX)
            return;
    for (ubulong i = 0; i < num; i++)
        arr_SetPuntero(hijos, i, arr_GetPuntero(antes, i));
}

UBBOOL listvent_lanza_orden_ventanas(Componente_t *frame, ArrULong **orden)
{
    vst_assert_no_null(orden);
    ArrPuntero *antes = arr_CopiaPuntero(i_hijos(frame));
    Lista_t *lista = NULL;
    Componente_t *comp = i_crea_lista(frame, NULL, &lista);
    Panel_t *panel = i_panel_lista(comp);
    panel_setEnBorde(panel, i_panel_botones(lista), BORDE_ARRIBA);
    UBBOOL aceptado = i_lanza(frame, panel);
    if (aceptado == CIERTO) {
        *orden = i_orden(antes, i_hijos(frame));
    } else {
        *orden = NULL;
        i_restaura(antes, i_hijos(frame));
    }
    arr_DestruyePuntero(&antes);
    return aceptado;
}

wchar_t *listvent_msg_seleccionar_ventana(void)
{
    return nousar_msglocal_original_u(listvent_msg_titulo_seleccionar);
}
