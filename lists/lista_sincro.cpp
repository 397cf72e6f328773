/* Vertically synchronised pairs of lists and the lock that keeps a list
 * unsortable.
 *
 * A pair is symmetric: each list's lista_sincronizada names the other, and a
 * list is in at most one pair, so that unpairing either list, or destroying
 * it, clears both sides and no list is left naming a released one. Sorting
 * would reorder one list of a pair alone, so both are locked unsortable and
 * the lock is never lifted. */
#define VST_LUGAR "lista (VESTROL.DLL)"
#include "lists/lista_filtro.h"
#include "core/vstassert.h"

namespace {

void i_deshaz(Lista_t *lista)
{
    lista->lista_sincronizada = NULL;
    lista->es_lista_izquierda = FALSO;
    lista->comparte_datos_originales = FALSO;
}

} // namespace

void lista_setNoOrdenableForzado(Lista_t *lista)
{
    vst_assert_no_null(lista);
    lista->forzarMantenerNoOrdenable = CIERTO;
    lista->esOrdenable = FALSO;
}

void lista_sincroniza_verticalmente_2_listas(Lista_t *lista_izq, Lista_t *lista_der, UBBOOL sincronizar)
{
    vst_assert_no_null(lista_izq);
    vst_assert_no_null(lista_der);
    if (lista_izq == lista_der)
        error_interno("lista_izq != lista_der", VST_LUGAR, __LINE__, 0);
    if (arr_NumElemsPuntero(lista_izq->filas) != arr_NumElemsPuntero(lista_der->filas))
        error_interno("arr_NumElemsPuntero(lista_izq->filas) == arr_NumElemsPuntero(lista_der->filas)", VST_LUGAR,
                      __LINE__, 0);
    if (sincronizar == FALSO) {
        for (Lista_t *lista : {lista_izq, lista_der}) {
            if (lista->lista_sincronizada != NULL)
                i_deshaz(lista->lista_sincronizada);
            i_deshaz(lista);
        }
        return;
    }
    /* A list paired with a third one would leave that one naming it. */
    if (!(lista_izq->lista_sincronizada == NULL || lista_izq->lista_sincronizada == lista_der))
        error_interno("lista_izq->lista_sincronizada == NULL", VST_LUGAR, __LINE__, 0);
    if (!(lista_der->lista_sincronizada == NULL || lista_der->lista_sincronizada == lista_izq))
        error_interno("lista_der->lista_sincronizada == NULL", VST_LUGAR, __LINE__, 0);
    UBBOOL comparten = lista_izq->trabajamosConOriginales == CIERTO && lista_der->trabajamosConOriginales == CIERTO &&
                               lista_izq->datosOriginales == lista_der->datosOriginales
                           ? CIERTO
                           : FALSO;
    lista_izq->comparte_datos_originales = comparten;
    lista_der->comparte_datos_originales = comparten;
    lista_izq->lista_sincronizada = lista_der;
    lista_der->lista_sincronizada = lista_izq;
    lista_izq->es_lista_izquierda = CIERTO;
    lista_der->es_lista_izquierda = FALSO;
    lista_setNoOrdenableForzado(lista_izq);
    lista_setNoOrdenableForzado(lista_der);
}

UBBOOL lista_esta_sincronizada_verticalmente_con_otra_lista(const Lista_t *lista, Lista_t **otra)
{
    vst_assert_no_null(lista);
    if (lista->lista_sincronizada == NULL)
        return FALSO;
    if (otra != NULL)
        *otra = lista->lista_sincronizada;
    return CIERTO;
}

void i_lista_sincro_deshaz_al_destruir(Lista_t *lista)
{
    vst_assert_no_null(lista);
    if (lista->lista_sincronizada == NULL)
        return;
    Lista_t *otra = lista->lista_sincronizada;
    if (otra->lista_sincronizada == lista)
        i_deshaz(otra);
    i_deshaz(lista);
}
