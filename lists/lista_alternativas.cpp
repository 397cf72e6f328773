/* Alternative columns: a base column serves some rows through another column
 * record, chosen item by item by the host's function. The alternatives
 * belong to the base column (they are never columns of the list) and die
 * with it; every lookup of the column of a cell with a row goes through
 * i_listalt_columna_de_celda. */
#define VST_LUGAR "lista (VESTROL.DLL)"
#include "lists/lista_filtro.h"
#include "core/vstassert.h"

#include <companions/ubixspy.h>

/* The record of a base column's alternatives (taken over) and their chooser. */
static listalt *listalt_crea(Columna_t *columna_base, ArrPuntero *alternativas,
                             lista_funcEsColumnaAlternativa_t funcEsColumnaAlternativa)
{
    listalt *alternativa = UBIXSPY_MALLOC(listalt);
    alternativa->columna = columna_base;
    alternativa->alternativas = alternativas;
    alternativa->funcEsColumnaAlternativa = funcEsColumnaAlternativa;
    return alternativa;
}

Columna_t *lista_nousar_registraColumnaAlternativa(Columna_t *columna_base, Columna_t *columna_alternativa,
                                                   lista_funcEsColumnaAlternativa_t funcEsColumnaAlternativa)
{
    if (columna_base == NULL)
        error_interno("(columna_base) != NULL", VST_LUGAR, __LINE__, 0);
    if (columna_alternativa == NULL)
        error_interno("(columna_alternativa) != NULL", VST_LUGAR, __LINE__, 0);
    if (funcEsColumnaAlternativa == NULL)
        error_interno("(funcEsColumnaAlternativa) != NULL", VST_LUGAR, __LINE__, 0);
    if (columna_base->es_alternativa != FALSO)
        error_interno("columna_base->es_alternativa == FALSO", VST_LUGAR, __LINE__, 0);
    if (columna_base->listalt != NULL)
        error_interno("columna_base->listalt == NULL", VST_LUGAR, __LINE__, 0);
    /* The base column destroys its alternative: the same record twice, or an
     * alternative that has alternatives of its own, would be released twice
     * or never looked up. */
    if (columna_alternativa == columna_base)
        error_interno("columna_alternativa != columna_base", VST_LUGAR, __LINE__, 0);
    if (columna_alternativa->es_alternativa != FALSO)
        error_interno("columna_alternativa->es_alternativa == FALSO", VST_LUGAR, __LINE__, 0);
    /* A column a list or another base already destroys cannot be owned here. */
    if (columna_alternativa->en_lista != FALSO)
        error_interno("columna_alternativa->en_lista == FALSO", VST_LUGAR, __LINE__, 0);
    if (columna_alternativa->es_alternativa_de_base != FALSO)
        error_interno("columna_alternativa->es_alternativa_de_base == FALSO", VST_LUGAR, __LINE__, 0);

    ArrPuntero *alternativas = arr_CreaPuntero(0);
    arr_AppendPunteroConTipo(alternativas, columna_alternativa, Columna_t);
    columna_base->listalt = listalt_crea(columna_base, alternativas, funcEsColumnaAlternativa);
    columna_base->es_alternativa = CIERTO;
    columna_alternativa->es_alternativa_de_base = CIERTO;
    return columna_base;
}

Columna_t *listalt_dame_columna(const listalt *alternativa, Lista_t *lista, lista_item_fila_t *item)
{
    vst_assert_no_null(alternativa);
    vst_assert_no_null(alternativa->funcEsColumnaAlternativa);
    ubulong idColumnaAlternativa = LISTA_NINGUNA;
    if (alternativa->funcEsColumnaAlternativa(lista, item, &idColumnaAlternativa) == FALSO)
        return alternativa->columna;
    if (idColumnaAlternativa == LISTA_NINGUNA)
        error_interno("idColumnaAlternativa != ULONG_MAX", VST_LUGAR, __LINE__, 0);
    if (!(idColumnaAlternativa < arr_NumElemsPuntero(alternativa->alternativas)))
        error_interno("idColumnaAlternativa < arr_NumElemsPuntero(listalt->alternativas)", VST_LUGAR, __LINE__, 0);
    return arr_GetPunteroST(alternativa->alternativas, idColumnaAlternativa, Columna_t);
}

const ArrPuntero *listalt_dame_columnas_alternativas(const listalt *alternativa)
{
    vst_assert_no_null(alternativa);
    return alternativa->alternativas;
}

void listalt_destruye(listalt **alternativa)
{
    vst_assert_no_null(alternativa);
    vst_assert_no_null(*alternativa);
    arr_DestruyePuntero(&(*alternativa)->alternativas);
    UBIXSPY_FREE(alternativa, listalt);
}

void i_columna_destruye_filtro_y_alternativas(Columna_t *columna)
{
    vst_assert_no_null(columna);
    if (columna->listalt != NULL) {
        ArrPuntero *alternativas = columna->listalt->alternativas;
        for (ubulong i = 0; i < arr_NumElemsPuntero(alternativas); i++) {
            Columna_t *alternativa = arr_GetPunteroST(alternativas, i, Columna_t);
            if (alternativa != NULL)
                i_destruye_columna(&alternativa);
        }
        listalt_destruye(&columna->listalt);
        columna->es_alternativa = FALSO;
    }
    if (columna->filtro_columna != NULL)
        filtro_columna_destruye(&columna->filtro_columna);
}

Columna_t *i_listalt_columna_de_celda(const Lista_t *lista, ubulong fila, Columna_t *columna)
{
    vst_assert_no_null(columna);
    if (fila == LISTA_NINGUNA || columna->es_alternativa == FALSO)
        return columna;
    lista_item_fila_t *item = i_lista_fila(lista, fila)->item;
    /* The host's function is given the list it asks about; it may read it
     * through the exported functions. */
    return listalt_dame_columna(columna->listalt, const_cast<Lista_t *>(lista), item);
}
