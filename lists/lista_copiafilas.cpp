/* Copy and paste of a list's rows: items through the application clipboard,
 * cell texts through the system clipboard.
 *
 * Cut and paste hold the redraw lock and then the arrangement lock while rows
 * change and release them in the reverse order, so the list is redrawn and
 * arranged once, at the end. A cut puts the copies on the clipboard only when
 * the rows really went (a selection receiver may refuse the deselection that
 * comes first); otherwise the copies are destroyed and the clipboard keeps
 * what it held. */
#define VST_LUGAR "lista_copiafilas (VESTROL.DLL)"
#include "core/vstassert.h"
#include "core/vivos.h"

#include "lists/lista_copiafilas.h"
#include "lists/lista_edicion.h"
#include "lists/listaclip.h"

#include <vestrol/copypaste.h>
#include <vestrol/lista.h>
#include <vestrol/listaimpl.h>
#include <vestrol/vestrol.h>

#include <companions/ubixstr.h>

#include <algorithm>
#include <vector>

static const char *i_tipo_copypaste(const Lista_t *lista)
{
    if (lista->tipo_dato_para_copypaste != NULL)
        return lista->tipo_dato_para_copypaste;
    return lista->tipoDatos;
}

void lista_con_botones_copypaste(Lista_t *lista, UBBOOL copiar, UBBOOL cortar, UBBOOL pegar)
{
    vst_assert_no_null(lista);
    lista->botones_copypaste[0] = copiar;
    lista->botones_copypaste[1] = cortar;
    lista->botones_copypaste[2] = pegar;
}

void lista_copypaste_get_con_botones(const Lista_t *lista, UBBOOL *copiar, UBBOOL *cortar, UBBOOL *pegar)
{
    vst_assert_no_null(lista);
    if (copiar != NULL)
        *copiar = lista->botones_copypaste[0];
    if (cortar != NULL)
        *cortar = lista->botones_copypaste[1];
    if (pegar != NULL)
        *pegar = lista->botones_copypaste[2];
}

void lista_copypaste_set_tipo_dato_real(Lista_t *lista, const char *tipo)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(tipo);
    vst_assert(lista->tipo_dato_para_copypaste == NULL);
    lista->tipo_dato_para_copypaste = cad_copia_cadena(tipo);
}

void lista_copypaste_do_copy(Lista_t *lista)
{
    vst_assert_no_null(lista);
    ArrULong *filas = lista_filasSeleccionadas(lista);
    ubulong num = arr_NumElemsULong(filas);
    ArrPuntero *items = arr_CreaPuntero(0);
    for (ubulong i = 0; i < num; i++)
        arr_AppendPuntero(items, lista_filaObtener2(lista, arr_GetULong(filas, i), lista->tipoDatos));
    arr_DestruyeULong(&filas);
    copypaste_nousar_copy(NULL, i_tipo_copypaste(lista), NULL, NULL, items,
                          reinterpret_cast<copypaste_func_copia_t>(lista->func_copiaDato), NULL,
                          reinterpret_cast<copypaste_func_destruye_t>(lista->func_destruyeDato), NULL, NULL, 0);
    arr_DestruyePuntero(&items);
}

void lista_copypaste_do_cut(Lista_t *lista)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(lista->func_copiaDato);
    ArrULong *filas = lista_filasSeleccionadas(lista);
    std::vector<ubulong> indices;
    for (ubulong i = 0; i < arr_NumElemsULong(filas); i++)
        indices.push_back(arr_GetULong(filas, i));
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());

    ArrPuntero *copias = arr_CreaPuntero(0);
    for (ubulong indice : indices)
        arr_AppendPuntero(copias, lista->func_copiaDato(lista_filaObtener2(lista, indice, lista->tipoDatos)));

    Componente_t *comp = lista->comp;
    lista_func_destruyeDato_t destruye = lista->func_destruyeDato;
    ubulong antes = lista_numFilas(lista);
    lista_bloquea_redibujo(lista, CIERTO);
    lista_bloquea_organiza_columnas(lista, CIERTO);
    if (indices.empty() == false) {
        ArrULong *borrar = arr_CreaULong(0);
        for (ubulong indice : indices)
            arr_AppendULong(borrar, indice);
        lista_filaBorrarMultiples(lista, borrar);
        arr_DestruyeULong(&borrar);
    }
    /* A receiver served meanwhile may have destroyed the list. */
    UBBOOL viva = vivos_contiene(comp);
    UBBOOL borradas = FALSO;
    if (viva == CIERTO) {
        borradas = lista_numFilas(lista) + indices.size() == antes ? CIERTO : FALSO;
        lista_bloquea_organiza_columnas(lista, FALSO);
        lista_bloquea_redibujo(lista, FALSO);
    }
    arr_DestruyeULong(&filas);

    if (viva == FALSO || (borradas == FALSO && indices.empty() == false)) {
        for (ubulong i = 0; i < arr_NumElemsPuntero(copias); i++) {
            void *copia = arr_GetPuntero(copias, i);
            if (destruye != NULL)
                destruye(&copia);
        }
        arr_DestruyePuntero(&copias);
        return;
    }
    copypaste_nousar_cut(NULL, i_tipo_copypaste(lista), NULL, NULL, &copias,
                         reinterpret_cast<copypaste_func_destruye_t>(destruye), NULL, NULL, 0);
    if (copias != NULL)
        arr_DestruyePuntero(&copias);
}

void lista_copypaste_do_paste(Lista_t *lista)
{
    vst_assert_no_null(lista);
    ArrPuntero *objetos = copypaste_nousar_paste_array(i_tipo_copypaste(lista), NULL);
    if (objetos == NULL)
        return;
    ubulong num = arr_NumElemsPuntero(objetos);
    if (num == 0) {
        arr_DestruyePuntero(&objetos);
        return;
    }
    ubulong actual = lista_getIndiceSeleccionado(lista);
    ubulong filas = lista_numFilas(lista);
    ubulong posicion;
    if (actual == LISTA_NINGUNA)
        posicion = filas;
    else if (filas > 0)
        posicion = actual + 1;
    else
        posicion = 0;
    if (posicion > filas)
        posicion = filas;

    Componente_t *comp = lista->comp;
    lista_bloquea_redibujo(lista, CIERTO);
    lista_bloquea_organiza_columnas(lista, CIERTO);
    i_lista_insertaDatos(lista, objetos, lista->tipoDatos, posicion);
    /* A receiver served meanwhile may have destroyed the list (and with it
     * the objects it took). */
    if (vivos_contiene(comp) == FALSO) {
        arr_DestruyePuntero(&objetos);
        return;
    }
    i_lista_seleccionaPorProgramaEx(lista, posicion, 0, FALSO, CIERTO);
    if (vivos_contiene(comp) == CIERTO) {
        lista_bloquea_organiza_columnas(lista, FALSO);
        lista_bloquea_redibujo(lista, FALSO);
    }
    arr_DestruyePuntero(&objetos);
}

const ArrULong *i_lista_filas_seleccionadas_nativas(Lista_t *lista)
{
    vst_assert_no_null(lista);
    const listaimpl *impl = i_lista_getImpl(lista);
    if (impl == NULL)
        return NULL;
    vst_assert_no_null(impl->filasSeleccionadas);
    return impl->filasSeleccionadas(lista);
}

void lista_copia_seleccion(Lista_t *lista, UBBOOL con_titulos)
{
    vst_assert_no_null(lista);
    if (i_lista_getImpl(lista) == NULL)
        return;
    listaclip_copia_celdas(lista, i_lista_filas_seleccionadas_nativas(lista), FALSO, CIERTO, LISTA_NINGUNA,
                           con_titulos);
}

UBBOOL i_lista_cambiaTextoCeldaSiEsValido(Lista_t *lista, ubulong fila, ubulong columna, const wchar_t *texto)
{
    vst_assert_no_null(lista);
    wchar_t *mensaje = NULL;
    if (i_setTextoCelda(lista, fila, columna, texto, CIERTO, &mensaje) == CIERTO)
        return CIERTO;
    if (mensaje != NULL)
        widestr_destruye(&mensaje);
    /* The cell shows the refused text: the previous one goes back into the
     * cell and the item, so later cells are checked against what the list
     * holds. */
    if (lista->valorTemporal != NULL)
        i_setTextoYDato(lista, fila, columna, lista->valorTemporal);
    return FALSO;
}

void lista_rellena_lista_con_portapapeles_si_tiene_datos(Lista_t *lista)
{
    vst_assert_no_null(lista);
    listaclip_rellena_lista_con_portapapeles(lista, i_lista_filas_seleccionadas_nativas(lista),
                                             i_lista_cambiaTextoCeldaSiEsValido);
}
