/* The list view's record: creation, opening, destruction, the simple options
 * and the two nesting locks.
 *
 * The record is the single source of truth: everything that changes rows,
 * columns or the current cell changes the record first and then tells the
 * native part, when it exists (lista_impl.cpp). A list whose rows hold
 * copies owns them: it is refused at creation without the copies' destroyer,
 * so destruction never meets a copy it cannot release. */
#define VST_LUGAR "lista (VESTROL.DLL)"
#include "lists/lista_int.h"
#include "lists/lista_edicion.h"
#include "lists/lista_filtro.h"
#include "core/vstassert.h"
#include "core/vestrol_int.h"

#include <vestrol/dialogo.h>
#include <vestrol/evtitsel.h>
#include <vestrol/imagen.h>
#include <vestrol/listarcp.h>
#include <vestrol/lstord.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_foco.h>
#include <vestrol/vestrol_textos.h>
#include <vestrol/sespanel.h>

#include <vestrol/lista_msg.h>

#include <companions/msidioma.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

/* Multi-row editing of lists created from now on. */
static UBBOOL s_conEdicionMultiple = CIERTO;

/* The datum of the may-finish check: a memory companion block the component frees. */
typedef struct i_dato_finalizar_t {
    // Borrowed pointer: the record is the component's item and is released by i_destruye, so
    // freeing this block must leave it alone.
    Lista_t *lista;
} i_dato_finalizar_t;

/* ---------------------------------------------------------------------------
 * Rows in use (the row operations are in lista_filas.cpp, the current cell
 * in lista_seleccion.cpp)
 * ------------------------------------------------------------------------- */

ArrPuntero *i_lista_filas_en_uso(const Lista_t *lista)
{
    // The filtered array is used only while a visible-row filter is set and not suspended. Row
    // indices elsewhere, the current row included, count in whichever array this returns, so an
    // index taken under the filter must not be used on lista->filas.
    vst_assert_no_null(lista);
    if (lista->con_filtro_filas_visibles == CIERTO && lista->filtro_suspendido == FALSO) {
        vst_assert_no_null(lista->filas_activas);
        return lista->filas_activas;
    }
    return lista->filas;
}

// Counts the rows in use, so the result can drop or grow when the filter is suspended or comes
// back, without any row being added or deleted.
ubulong i_get_num_filas(const Lista_t *lista)
{
    return arr_NumElemsPuntero(i_lista_filas_en_uso(lista));
}

// Translates the current row from its position among the rows in use to its position among all
// rows. If the filter shows the records at 2, 5 and 7 and the current index is 1, the record found
// is the one at 5 and the result is 5. Without an active filter both positions are the same.
ubulong i_lista_fila_en_todas(const Lista_t *lista)
{
    vst_assert_no_null(lista);
    if (lista->con_filtro_filas_visibles == FALSO || lista->filtro_suspendido == CIERTO)
        return lista->ind_fila_seleccionada;
    ubulong numActivas = arr_NumElemsPuntero(lista->filas_activas);
    if (lista->ind_fila_seleccionada == LISTA_NINGUNA || lista->ind_fila_seleccionada >= numActivas)
        return numActivas > 0 ? 0 : LISTA_NINGUNA;
    const void *fila = arr_GetPuntero(lista->filas_activas, lista->ind_fila_seleccionada);
    // The search goes by record address, which works because filas_activas points to the same
    // records as filas. A record present only in filas_activas breaks that rule and stops at the
    // assertion.
    ubulong indice = arr_BuscarPuntero(lista->filas, fila);
    vst_assert(indice != LISTA_NINGUNA);
    return indice;
}

// The public count follows the filter too: it gives the rows in use, not all the rows stored.
ubulong lista_numFilas(const Lista_t *lista)
{
    return i_get_num_filas(lista);
}

/* ---------------------------------------------------------------------------
 * Component hooks
 * ------------------------------------------------------------------------- */

/* The one-time initialiser, after the native part exists: the native part
 * and every receiver see a change from no selection to the stored cell. */
static void i_inicializa(void *item)
{
    Lista_t *lista = (Lista_t *)item;
    vst_assert_no_null(lista);
    // An empty list announces nothing at start, unless the host asked to have the selection
    // receiver run without rows.
    if (i_get_num_filas(lista) == 0 && lista->lanzar_receptor_seleccion_sin_filas == FALSO)
        return;
    // There are rows but no complete stored cell: the first row becomes current, with column 0
    // when there are columns and no column otherwise.
    if ((lista->ind_fila_seleccionada == LISTA_NINGUNA || lista->ind_columna_seleccionada == LISTA_NINGUNA) &&
        lista->lanzar_receptor_seleccion_sin_filas == FALSO) {
        i_lista_seleccionaPorPrograma(lista, 0, lista->num_columnas > 0 ? 0 : LISTA_NINGUNA);
        return;
    }
    // The stored cell is set aside and cleared first, because i_lista_cambiaSeleccion would
    // otherwise be asked to move to the cell that is already current. With row 3, column 0 stored,
    // it sees a change from none to (3, 0).
    ubulong fila = lista->ind_fila_seleccionada;
    ubulong columna = lista->ind_columna_seleccionada;
    lista->ind_fila_seleccionada = LISTA_NINGUNA;
    lista->ind_columna_seleccionada = LISTA_NINGUNA;
    i_lista_cambiaSeleccion(lista, fila, columna, CIERTO, FALSO, FALSO, FALSO);
}

// Accepts a pointer that is NULL, as in a list that never got this block. The two callbacks are
// released before the block that holds them.
static void i_destruye_aux(columnaAux **aux)
{
    if (*aux == NULL)
        return;
    callback_nousar_destruye(&(*aux)->dameIndice);
    callback_nousar_destruye(&(*aux)->dameImagen);
    UBIXSPY_FREE(aux, columnaAux);
}

// Releases what the record owns, contents before containers, and the record itself last. A new
// owned field needs its release here, with a NULL test if it can stay unset, since creation leaves
// unset fields at zero.
static void i_destruye(Lista_t **plista)
{
    vst_assert_no_null(plista);
    vst_assert_no_null(*plista);
    Lista_t *lista = *plista;
    // Runs first, while rows, columns and arrays are all still in place.
    i_lista_sincro_deshaz_al_destruir(lista);
    // The host's own data go while the rows still exist. Without a destroyer the data stay the
    // host's business.
    if (lista->destruyeDatosLista != NULL)
        lista->destruyeDatosLista(&lista->datosLista);
    // The rows go while the record still has its arrays, columns and item functions; the array
    // that held them is destroyed further down.
    i_lista_destruye_filas(lista);
    i_lista_totales_destruye(lista);
    i_lista_referencias_destruye(lista);
    arr_DestruyePuntero(&lista->filas);
    // Only the array is destroyed: its entries are the records of filas, already released with the
    // rows. It is NULL when no filtered array was built.
    if (lista->filas_activas != NULL)
        arr_DestruyePuntero(&lista->filas_activas);
    // The images are released one by one before their array, and an empty slot is passed over.
    for (ubulong i = 0; i < arr_NumElemsPuntero(lista->iconos); i++) {
        Imagen_t *icono = arr_GetPunteroST(lista->iconos, i, Imagen_t);
        if (icono != NULL)
            imagen_destruye(&icono);
    }
    arr_DestruyePuntero(&lista->iconos);
    // Columns go after the rows and the totals, and before the array that lists them.
    for (ubulong i = 0; i < arr_NumElemsPuntero(lista->columnas); i++) {
        Columna_t *columna = arr_GetPunteroST(lista->columnas, i, Columna_t);
        if (columna != NULL)
            i_destruye_columna(&columna);
    }
    arr_DestruyePuntero(&lista->columnas);
    arr_DestruyeULong(&lista->orden_columnas);
    listarcp_destruyeListaReceptores(&lista->receptoresDobleClick, rcpitsel_destruye, ReceptorSeleccion_t);
    listarcp_destruyeListaReceptores(&lista->receptoresFila, rcpaccion_destruye, ReceptorAccion_t);
    listarcp_destruyeListaReceptores(&lista->receptoresFilaSeleccionada, rcpaccion_destruye, ReceptorAccion_t);
    widestr_destruye(&lista->valorTemporal);
    widestr_destruye(&lista->txt_noPuedeEstarVacia);
    i_destruye_aux(&lista->columna1Iconos);
    if (lista->dialogo_popup_cabecera != NULL)
        dialogo_destruye(&lista->dialogo_popup_cabecera);
    // The list owns this array since
    // lista_set_comp_botones_para_menu_contextual_propio_de_la_lista took it from the caller. No
    // button in it is destroyed here.
    if (lista->comp_botones_para_menu_contextual_propio_de_la_lista != NULL)
        arr_DestruyePuntero(&lista->comp_botones_para_menu_contextual_propio_de_la_lista);
    ubixstr_destruye(&lista->tipo_dato_para_copypaste);
    if (lista->gestor_asignacion_multiple != NULL)
        ubixspy_nousar_free_pp((void **)&lista->gestor_asignacion_multiple, 0);
    callback_nousar_destruye(&lista->callback_dameColorRGB_fondo);
    callback_nousar_destruye(&lista->callback_dameColorRGB_fuente);
    ubixstr_destruye(&lista->tipoDatos);
    UBIXSPY_FREE(plista, Lista_t);
}

// Besides destroying the item, the address of this function serves as the mark of a list:
// lista_getLista and lista_getListaDeComponente compare it with the component's destroyer.
static void i_destruye_item(void **item)
{
    i_destruye((Lista_t **)item);
}

/* The selected-index function: the current row, counted in all rows, goes
 * to the host's variable; nothing changed. */
static UBBOOL i_gestion_indice(void *datos, Componente_t *comp, UBBOOL paraCerrar)
{
    Lista_t *lista = (Lista_t *)datos;
    vst_assert_no_null(lista);
    // The function is installed only when the host gave an index variable, so a NULL here means it
    // was installed some other way.
    vst_assert_no_null(lista->indiceSeleccionadoPrograma);
    *lista->indiceSeleccionadoPrograma = i_lista_fila_en_todas(lista);
    return FALSO;
}

/* The data-management function of an editable list (lista_acepta.cpp). */
static UBBOOL i_gestion_aceptacion(void *datos, Componente_t *comp, UBBOOL paraCerrar)
{
    return i_aceptaDatosLista((Lista_t *)datos, comp, paraCerrar);
}

/* The may-finish check (lista_acepta.cpp). */
static UBBOOL i_se_puede_finalizar(void *datos)
{
    // The block only carries the list to i_sePuedeFinalizarLista, which may show a warning or move
    // the current row before it answers.
    const i_dato_finalizar_t *dato = (const i_dato_finalizar_t *)datos;
    vst_assert_no_null(dato);
    return i_sePuedeFinalizarLista(dato->lista);
}

/* ---- Help over the column headers ---- */

/* The header rectangle of a column, from the native part, in the list's
 * coordinates; FALSO without the native part (no header on screen). */
static UBBOOL i_rectangulo_cabecera(const Lista_t *lista, ubulong columna, ubulong rect[4])
{
    // The four values come back as left, top, right and bottom, which is how both help functions
    // read them. On FALSO the array is left unset and must not be read.
    const listaimpl *impl = i_lista_getImpl(lista);
    if (impl == NULL)
        return FALSO;
    vst_assert_no_null(impl->tamanyoCabacera);
    impl->tamanyoCabacera(lista->comp, columna, &rect[0], &rect[1], &rect[2], &rect[3]);
    return CIERTO;
}

// Gives NULL for a missing column, a missing help text and an empty one alike. The zones, the text
// and the has-help test all ask here, so they agree on which columns count.
static const wchar_t *i_ayuda_columna(const Lista_t *lista, ubulong i)
{
    const Columna_t *columna = arr_GetPunteroST(lista->columnas, i, Columna_t);
    return columna != NULL && columna->ayuda != NULL && columna->ayuda[0] != L'\0' ? columna->ayuda : NULL;
}

// Builds one zone for each column that has help and a header rectangle. The result is a new array,
// empty when there is no native part, that passes to the caller with its zones.
static ArrPuntero *i_ayuda_zonas(Componente_t *comp)
{
    const Lista_t *lista = lista_getLista(comp);
    ArrPuntero *zonas = arr_CreaPunteroConTipo(0, ZonaAyuda_t);
    for (ubulong i = 0; i < lista->num_columnas; i++) {
        ubulong rect[4];
        if (i_ayuda_columna(lista, i) == NULL || i_rectangulo_cabecera(lista, i, rect) == FALSO)
            continue;
        ZonaAyuda_t *zona = UBIXSPY_MALLOC(ZonaAyuda_t);
        // Zones are relative to the same origin as comp->x and comp->y, so the list's position is
        // added. Left and top are moved in by 2: with the list at x = 10 and a header starting at
        // 30, the zone starts at 42. The sum is made in 64 bits so that signed and unsigned
        // operands mix without wrapping.
        zona->izquierda = (ublong)((int64_t)comp->x + rect[0] + 2);
        zona->arriba = (ublong)((int64_t)comp->y + rect[1] + 2);
        zona->derecha = (ublong)((int64_t)comp->x + rect[2]);
        zona->abajo = (ublong)((int64_t)comp->y + rect[3]);
        arr_AppendPunteroConTipo(zonas, zona, ZonaAyuda_t);
    }
    return zonas;
}

// Finds the column header under a screen point. On a hit it returns a copy of the help text and
// overwrites the point with the place for the help; on a miss it returns NULL and leaves all three
// outputs untouched.
static wchar_t *i_ayuda_texto(Componente_t *comp, ublong *x, ublong *y, ubulong *indice)
{
    const Lista_t *lista = lista_getLista(comp);
    vst_assert_no_null(x);
    vst_assert_no_null(y);
    vst_assert_no_null(indice);
    // Counts the columns with help passed so far, to match the order of the zones from
    // i_ayuda_zonas. If only columns 1 and 3 have help, a point over column 3 gives index 1, not
    // 3.
    ubulong conAyuda = 0;
    for (ubulong i = 0; i < lista->num_columnas; i++) {
        const wchar_t *ayuda = i_ayuda_columna(lista, i);
        ubulong rect[4];
        if (ayuda == NULL)
            continue;
        if (i_rectangulo_cabecera(lista, i, rect) == CIERTO) {
            ublong izquierda = (ublong)rect[0], arriba = (ublong)rect[1];
            ublong derecha = (ublong)rect[2], abajo = (ublong)rect[3];
            // The point comes in screen coordinates, so both corners of the header are converted
            // before comparing. The borders count as inside.
            comp_coordenadasComponenteAPantalla(comp, &izquierda, &arriba);
            comp_coordenadasComponenteAPantalla(comp, &derecha, &abajo);
            // The help is placed under the middle of the header: for a header from 100 to 200, x
            // becomes 150 and y its lower edge. The sum is widened to 64 bits before halving so it
            // cannot overflow.
            if (*x >= izquierda && *x <= derecha && *y >= arriba && *y <= abajo) {
                *x = (ublong)(((int64_t)izquierda + derecha) / 2);
                *y = abajo;
                *indice = conAyuda;
                return widestr_copia(ayuda);
            }
        }
        conAyuda++;
    }
    return NULL;
}

// Looks only at the texts, not at the headers on screen, so it can answer CIERTO before the native
// part exists, when i_ayuda_zonas still gives an empty array.
static UBBOOL i_hay_ayuda(Componente_t *comp)
{
    const Lista_t *lista = lista_getLista(comp);
    for (ubulong i = 0; i < lista->num_columnas; i++)
        if (i_ayuda_columna(lista, i) != NULL)
            return CIERTO;
    return FALSO;
}

/* ---- Default values ---- */

static void i_restaura_defecto(Componente_t *comp)
{
    // Replaces all rows with rows built from datosDefecto and makes the first one current. It
    // applies only to a list over copies, as creation also demands, so emptying the list does not
    // touch the host's items.
    Lista_t *lista = lista_getLista(comp);
    vst_assert_no_null(lista->datosDefecto);
    vst_assert(lista->trabajamosConOriginales == FALSO);
    i_lista_vacia(lista, FALSO);
    // Emptying the list can end in the component's destruction, and the record goes with it;
    // nothing of lista may be read before this test. The same holds after the rows are built.
    if (vestrol_esta_vivo(comp) == FALSO)
        return;
    i_lista_construye_filas(lista, lista->datosDefecto);
    if (vestrol_esta_vivo(comp) == CIERTO && i_get_num_filas(lista) > 0)
        i_lista_seleccionaPorPrograma(lista, 0, lista->num_columnas > 0 ? 0 : LISTA_NINGUNA);
}

static void i_guarda_defecto(Componente_t *comp)
{
    // Makes the present rows the new default by putting a fresh array of copies in the host's
    // variable. The rows keep their own items, so later edits do not alter the saved default.
    Lista_t *lista = lista_getLista(comp);
    vst_assert_no_null(lista->datosPrograma);
    ArrPuntero *anterior = *lista->datosPrograma;
    ArrPuntero *nuevo = arr_CreaPuntero(0);
    // Goes over filas rather than the rows in use, so rows hidden by the filter are saved as well.
    for (ubulong i = 0; i < arr_NumElemsPuntero(lista->filas); i++) {
        const lista_fila_t *fila = arr_GetPunteroST(lista->filas, i, lista_fila_t);
        arr_AppendPuntero(nuevo, lista->func_copiaDato(fila->item));
    }
    /* The new array is complete before the old one goes: a failing copy leaves the old default. */
    *lista->datosPrograma = nuevo;
    // The former array and its items are destroyed here, so the host must not keep pointers into
    // it after the default has been saved.
    if (anterior != NULL) {
        for (ubulong i = 0; i < arr_NumElemsPuntero(anterior); i++) {
            lista_item_fila_t *item = arr_GetPuntero(anterior, i);
            if (item != NULL)
                lista->func_destruyeDato(&item);
        }
        arr_DestruyePuntero(&anterior);
    }
}

// The list is at its default when it has the same number of rows as the host's array and each row
// equals the item at the same position. With no array there is nothing to match and the answer is
// FALSO.
static UBBOOL i_es_defecto(Componente_t *comp)
{
    Lista_t *lista = lista_getLista(comp);
    vst_assert_no_null(lista->datosPrograma);
    const ArrPuntero *programa = *lista->datosPrograma;
    if (programa == NULL)
        return FALSO;
    return i_lista_filas_iguales(lista, programa);
}

/* ---------------------------------------------------------------------------
 * Creation
 * ------------------------------------------------------------------------- */

Componente_t *lista_nousar_crea(const char *id, ArrPuntero *datosOriginales, ArrPuntero *datosDefecto,
                                ArrPuntero **datosPrograma, const char *tipo, ubulong ancho, ubulong alto,
                                lista_func_creaDato_t func_creaDato, lista_func_copiaDato_t func_copiaDato,
                                lista_func_destruyeDato_t func_destruyeDato,
                                lista_func_comparaDatos_t func_comparaDatos, UBBOOL trabajaConDatosOriginales,
                                ubulong *indiceSeleccionado, Lista_t **plista, UBBOOL esListaEditable)
{
    // The preconditions come before anything is allocated. They tie the item functions to the kind
    // of list: copies need the copier and the destroyer, and an editable list needs the destroyer
    // even when it works on the originals.
    vst_assert_no_null(datosOriginales);
    if (trabajaConDatosOriginales == FALSO) {
        vst_assert_no_null(func_copiaDato);
        /* Rows over copies are destroyed with the list: the destroyer is needed
         * whether the list is editable or not. */
        vst_assert_no_null(func_destruyeDato);
    }
    if (esListaEditable == CIERTO)
        vst_assert_no_null(func_destruyeDato);
    // Default values work by copying and destroying whole sets of items, which would hit the
    // host's own items in a list over originals; hence the three demands.
    if (datosDefecto != NULL || datosPrograma != NULL) {
        vst_assert(trabajaConDatosOriginales==FALSO);
        vst_assert_no_null(func_copiaDato);
        vst_assert_no_null(func_destruyeDato);
        if (datosPrograma != NULL)
            vst_assert_no_null(*datosPrograma);
    }

    // The block starts zeroed, and i_destruye counts on it: optional pointers not set below stay
    // NULL. Fields for which 0 is a valid value, such as the current row, need their LISTA_NINGUNA
    // written explicitly.
    Lista_t *lista = UBIXSPY_CALLOC(1, Lista_t);
    lista->comp = comp_crea(IT_LISTA, lista, L"", id, i_inicializa, i_destruye_item);
    comp_setBorde(lista->comp, 1);
    comp_setGestionAyuda(lista->comp, i_ayuda_zonas, i_ayuda_texto, i_hay_ayuda);

    // Flags from the caller are reduced to CIERTO or FALSO because the rest of the code compares
    // them with exactly those two values.
    lista->trabajamosConOriginales = trabajaConDatosOriginales != FALSO ? CIERTO : FALSO;
    // Only the pointer is kept: the host's array must live as long as the list, since acceptance
    // writes to it.
    lista->datosOriginales = datosOriginales;
    lista->tipoDatos = cad_copia_cadena(tipo != NULL ? tipo : "");
    lista->func_creaDato = func_creaDato;
    lista->func_copiaDato = func_copiaDato;
    lista->func_destruyeDato = func_destruyeDato;
    lista->func_comparaDatos = func_comparaDatos;
    lista->datosDefecto = datosDefecto;
    lista->datosPrograma = datosPrograma;
    lista->filas = arr_CreaPuntero(0);
    // While this is CIERTO, i_lista_filas_en_uso gives all the rows and never looks at
    // filas_activas, which does not exist yet.
    lista->filtro_suspendido = CIERTO;
    lista->indiceSeleccionadoPrograma = indiceSeleccionado;
    lista->ind_fila_seleccionada = LISTA_NINGUNA;
    lista->ind_columna_seleccionada = LISTA_NINGUNA;
    lista->ancho = ancho;
    lista->alto = alto;
    lista->ancho_minimo = 50;
    lista->ancho_maximo = LISTA_NINGUNA;
    lista->parametro_ajuste_contenido = 20;
    lista->tipo_margen_fila = 1;
    lista->num_lineas_cabecera = 1;
    lista->num_lineas_fila = 1;
    lista->numero_inicial_numeracion = 1;
    lista->color_numeracion = pnpaleta_color_rgbe_tema_fondo(63);
    lista->columnas = arr_CreaPuntero(0);
    lista->orden_columnas = arr_CreaULong(0);
    lista->iconos = arr_CreaPuntero(0);
    lista->con_menu_contextual_por_defecto = CIERTO;
    lista->mantener_ancho_columnas_usuario = CIERTO;
    lista->offsetID = i_SIN_OFFSET;
    // An own text, released in i_destruye. It is shown when an empty list refuses to finish, which
    // needs puede_quedar_vacia to be FALSO.
    lista->txt_noPuedeEstarVacia = nousar_msglocal_original_u(lista_msg_no_puede_estar_vacia);
    lista->puede_quedar_vacia = CIERTO;
    lista->esOrdenable = CIERTO;
    lista->columna_ordenada = LISTA_NINGUNA;
    lista->ordenaAscendente = CIERTO;
    lista->marcar_todos_checks_con_cabecera = CIERTO;
    lista->cabecera_visible = CIERTO;
    lista->seleccion_multiple = CIERTO;
    lista->esListaEditable = esListaEditable != FALSO ? CIERTO : FALSO;
    // The shared default is copied into each list, so a later change of it does not reach lists
    // that already exist.
    lista->conEdicionMultiple = s_conEdicionMultiple;
    lista->busqueda_texto_activa = CIERTO;
    lista->quitar_y_poner_seleccion_al_aceptar = CIERTO;
    lista->evento_cambio_datos_al_cambiar_seleccion = CIERTO;
    lista->color_fondo_alterno_1 = LISTA_NINGUNA;
    lista->color_fondo_alterno_2 = LISTA_NINGUNA;
    lista->lineas_separacion[0] = CIERTO;
    lista->lineas_separacion[1] = CIERTO;

    if (datosDefecto != NULL || datosPrograma != NULL)
        comp_nousar_setFuncionesDialogoOpciones(lista->comp, i_restaura_defecto, i_guarda_defecto, i_es_defecto);

    // The host's index sets the first current row. One past the end falls back to the first row,
    // and the host's variable is corrected too: with 5 rows, 7 becomes 0. An empty array or
    // LISTA_NINGUNA leaves the list without a current cell.
    if (indiceSeleccionado != NULL && arr_NumElemsPuntero(datosOriginales) > 0 &&
        *indiceSeleccionado != LISTA_NINGUNA) {
        if (*indiceSeleccionado >= arr_NumElemsPuntero(datosOriginales))
            *indiceSeleccionado = 0;
        // Only stored here; i_inicializa announces it once the native part exists.
        lista->ind_fila_seleccionada = *indiceSeleccionado;
        lista->ind_columna_seleccionada = 0;
    }

    comp_setTabStop(lista->comp, CIERTO);
    sespanel_instala_receptor_doble_click(lista);
    // Only one data function is installed. The editable one wins because i_aceptaDatosLista also
    // writes the host's index; a list that is neither editable nor given an index variable gets
    // none.
    if (lista->esListaEditable == CIERTO)
        comp_nousar_setGestionDato(lista->comp, i_gestion_aceptacion, lista);
    else if (indiceSeleccionado != NULL)
        comp_nousar_setGestionDato(lista->comp, i_gestion_indice, lista);

    // Needs the item functions, the empty row array and the flags set above, so it must stay after
    // them. The rows it stores would count as edits, which is why the flag is cleared next.
    i_lista_construye_filas(lista, datosOriginales);
    /* Building the rows is no change of the user's. */
    lista->datosCambiados = FALSO;

    // The caller gets the same record the component holds as its item. The component stays the
    // owner, so the pointer is valid only while the component lives.
    if (plista != NULL)
        *plista = lista;

    // A separate block is needed because the component frees the datum; handing it the list itself
    // would release the record twice.
    i_dato_finalizar_t *dato = UBIXSPY_MALLOC(i_dato_finalizar_t);
    dato->lista = lista;
    comp_setFuncionSePuedeFinalizar(lista->comp, i_se_puede_finalizar, dato);
    return lista->comp;
}

/* ---------------------------------------------------------------------------
 * Getters and simple operations
 * ------------------------------------------------------------------------- */

Lista_t *lista_getLista(Componente_t *comp)
{
    // For callers that know the component is a list: anything else stops at an assertion. Use
    // lista_getListaDeComponente when the kind is not known.
    vst_assert_no_null(comp);
    vst_assert(comp->tipo == IT_LISTA);
    vst_assert(comp->destruyeItem == i_destruye_item);
    return (Lista_t *)comp->item;
}

// The asking variant: a component of another kind, or one with another destroyer, gives NULL
// instead of an assertion. A NULL component is still an error.
Lista_t *lista_getListaDeComponente(Componente_t *comp)
{
    vst_assert_no_null(comp);
    if (comp->tipo != IT_LISTA || comp->destruyeItem != i_destruye_item)
        return NULL;
    return (Lista_t *)comp->item;
}

Componente_t *lista_getComp(const Lista_t *lista)
{
    vst_assert_no_null(lista);
    return lista->comp;
}

Dialogo_t *lista_getDialogo(const Lista_t *lista)
{
    vst_assert_no_null(lista);
    return dialogo_getDialogo(comp_getComponenteRaiz(lista->comp));
}

/* The saved order and visibility of the columns, when every column has an id. */
void lista_abriendo_lista(Lista_t *lista)
{
    vst_assert_no_null(lista);
    ubulong num = arr_NumElemsPuntero(lista->columnas);
    // One column without an id is enough to give up, and the present order stays. With ids "a", ""
    // and "c" nothing is read, since a saved entry could not be matched to the second column.
    for (ubulong i = 0; i < num; i++) {
        const Columna_t *columna = arr_GetPunteroST(lista->columnas, i, const Columna_t);
        if (columna->id == NULL || columna->id[0] == '\0')
            return;
    }
    const char *idUnico = comp_idUnico(lista->comp);
    if (idUnico != NULL)
        lstord_lee_orden_columnas(idUnico, lista->columnas, lista->orden_columnas);
}

// Accepted once per list: a second datum would leave the first without its release. The destroyer
// may be NULL, and i_destruye then leaves the datum alone.
void lista_setDatosLista(Lista_t *lista, void *dato, lista_destruyeDatosLista_t destruye)
{
    vst_assert_no_null(lista);
    vst_assert(lista->datosLista == NULL);
    lista->datosLista = dato;
    lista->destruyeDatosLista = destruye;
}

void *lista_getDatosLista(const Lista_t *lista)
{
    vst_assert_no_null(lista);
    return lista->datosLista;
}

void lista_set_con_panel_edicion(Lista_t *lista)
{
    vst_assert_no_null(lista);
    lista->con_panel_edicion = CIERTO;
}

// Works for lists created afterwards; for a single existing list there is
// lista_quitaEdicionMultiple.
void lista_unsetEdicionsMultipleParaTodasLasListas(void)
{
    s_conEdicionMultiple = FALSO;
}

/* ---- Display options ---- */

void lista_activarBusquedaTexto(Lista_t *lista, UBBOOL activa)
{
    // Like the other setters of this section, this one changes the record without asking for a
    // redraw or a new arrangement of the columns.
    vst_assert_no_null(lista);
    lista->busqueda_texto_activa = activa;
}

void lista_set_ancho_minimo(Lista_t *lista, ubulong ancho_minimo)
{
    vst_assert_no_null(lista);
    lista->ancho_minimo = ancho_minimo;
}

void lista_ocultar_cabecera(Lista_t *lista)
{
    vst_assert_no_null(lista);
    lista->cabecera_visible = FALSO;
}

void lista_set_tipo_margen_fila(Lista_t *lista, ubulong tipo)
{
    vst_assert_no_null(lista);
    lista->tipo_margen_fila = tipo;
}

void lista_numero_de_filas_por_celda(Lista_t *lista, ubulong num_lineas_fila)
{
    vst_assert_no_null(lista);
    vst_assert(num_lineas_fila >= 1);
    lista->num_lineas_fila = num_lineas_fila;
}

// The flag tells that a height in pixels was chosen, so the height itself needs no reserved value
// for "not set".
void lista_set_alto_fila_pixels(Lista_t *lista, ubulong alto)
{
    vst_assert_no_null(lista);
    lista->con_alto_fila_pixels = CIERTO;
    lista->alto_fila_pixels = alto;
}

void lista_set_tipo_foco(Lista_t *lista, ubulong tipo_foco)
{
    vst_assert_no_null(lista);
    lista->tipo_foco = tipo_foco;
}

void lista_set_con_dibujo_lineas_separacion(Lista_t *lista, UBBOOL primera, UBBOOL segunda)
{
    vst_assert_no_null(lista);
    lista->lineas_separacion[0] = primera;
    lista->lineas_separacion[1] = segunda;
}

// The first alternate colour is also given to the component as its background, besides being kept
// for the rows.
void lista_set_con_dibujo_alterno_color_fondo_lineas(Lista_t *lista)
{
    vst_assert_no_null(lista);
    lista->dibujo_alterno_color_fondo = CIERTO;
    lista->color_fondo_alterno_1 = pnpaleta_color_rgbe_tema_fondo(16);
    lista->color_fondo_alterno_2 = pnpaleta_color_rgbe_tema_fondo(64);
    comp_setColorFondo(lista->comp, lista->color_fondo_alterno_1);
}

void lista_set_con_lineas_numeradas(Lista_t *lista, UBBOOL numeradas)
{
    vst_assert_no_null(lista);
    lista->con_lineas_numeradas = numeradas;
}

void lista_set_con_lineas_numeradas_ex(Lista_t *lista, UBBOOL numeradas, ubulong color)
{
    vst_assert_no_null(lista);
    lista->con_lineas_numeradas = numeradas;
    lista->color_numeracion = color;
}

void lista_set_numero_inicial_numeracion(Lista_t *lista, ubulong numero)
{
    vst_assert_no_null(lista);
    lista->numero_inicial_numeracion = numero;
}

void lista_set_sin_menu_contextual_por_defecto(Lista_t *lista)
{
    vst_assert_no_null(lista);
    lista->con_menu_contextual_por_defecto = FALSO;
}

// Takes the array over and sets the caller's pointer to NULL, so it has a single owner. It can be
// given only once, because a second array would replace the first without releasing it.
void lista_set_comp_botones_para_menu_contextual_propio_de_la_lista(Lista_t *lista, ArrPuntero **botones)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(botones);
    vst_assert(lista->comp_botones_para_menu_contextual_propio_de_la_lista == NULL);
    lista->comp_botones_para_menu_contextual_propio_de_la_lista = *botones;
    *botones = NULL;
}

UBBOOL lista_tiene_menu_contextual_personalizado(const Lista_t *lista)
{
    vst_assert_no_null(lista);
    return lista->funcion_creaMenuContextual != NULL ? CIERTO : FALSO;
}

void lista_set_sin_quitar_y_poner_seleccion_al_aceptar_datos(Lista_t *lista)
{
    vst_assert_no_null(lista);
    lista->quitar_y_poner_seleccion_al_aceptar = FALSO;
}

void lista_set_sin_evento_cambio_datos_al_cambiar_seleccion(Lista_t *lista)
{
    vst_assert_no_null(lista);
    lista->evento_cambio_datos_al_cambiar_seleccion = FALSO;
}

void lista_set_lanzar_receptor_seleccion_fila_incluso_cuando_no_hay_filas(Lista_t *lista)
{
    vst_assert_no_null(lista);
    lista->lanzar_receptor_seleccion_sin_filas = CIERTO;
}

void lista_setMarcarTodosCheckBoxConCabecera(Lista_t *lista, UBBOOL marcar)
{
    vst_assert_no_null(lista);
    lista->marcar_todos_checks_con_cabecera = marcar;
}

void lista_quitaSeleccionMultiple(Lista_t *lista)
{
    vst_assert_no_null(lista);
    lista->seleccion_multiple = FALSO;
}

void lista_quitaEdicionMultiple(Lista_t *lista)
{
    vst_assert_no_null(lista);
    lista->conEdicionMultiple = FALSO;
}

/* ---------------------------------------------------------------------------
 * Arrangement and locks
 * ------------------------------------------------------------------------- */

static void i_bloquea(ubulong *con_atributo_bloqueado, UBBOOL bloquear)
{
    // The locks are counters, so calls nest and each lock needs its own release. Two locks and one
    // release leave the counter at 1, still locked. The assertions stop a release without a lock,
    // which would wrap the unsigned counter.
    if (bloquear == CIERTO) {
        vst_assert((*con_atributo_bloqueado) < LISTA_NINGUNA);
        (*con_atributo_bloqueado)++;
    } else {
        vst_assert((*con_atributo_bloqueado) > 0);
        (*con_atributo_bloqueado)--;
    }
}

void lista_reorganizaColumnas(Lista_t *lista)
{
    vst_assert_no_null(lista);
    // A request made while locked is dropped, not remembered.
    if (lista->bloqueo_organiza_columnas > 0)
        return;
    const listaimpl *impl = i_lista_getImpl(lista);
    if (impl == NULL)
        return;
    vst_assert_no_null(impl->organizaColumnas);
    impl->organizaColumnas(lista);
}

// Releasing the last lock does not arrange the columns by itself: the caller has to call
// lista_reorganizaColumnas afterwards.
void lista_bloquea_organiza_columnas(Lista_t *lista, UBBOOL bloquear)
{
    vst_assert_no_null(lista);
    i_bloquea(&lista->bloqueo_organiza_columnas, bloquear);
}

void lista_bloquea_redibujo(Lista_t *lista, UBBOOL bloquear)
{
    vst_assert_no_null(lista);
    i_bloquea(&lista->bloqueo_redibujo, bloquear);
    // Only the release that brings the counter back to 0 redraws, so a group of changes inside
    // nested locks costs one redraw at the end.
    if (bloquear == FALSO && lista->bloqueo_redibujo == 0)
        i_lista_impl_redibujaLista(lista);
}
