/* Rows of the list view: building, insertion, copies, deletion, moves,
 * replacement, texts, icons, ids and the items handed to callers.
 *
 * Three arrays follow each other, and every operation keeps them in step
 * before it returns or fires any receiver:
 * - the rows in use (filas_activas while the visible-row filter is in force,
 *   filas otherwise) are what every row index counts;
 * - the other array, when a filter exists, holds the same records: a record
 *   inserted or moved in the rows in use lands there right after the record
 *   that precedes it (i_otras_filas);
 * - over originals, datosOriginales holds the items of filas in the same
 *   order, so every write into it uses the row's index among all rows,
 *   never its index among the rows in use.
 * A synchronised partner shows the same rows: insertions, deletions, moves
 * and emptying run on both. When the pair shares the host's array, items
 * are inserted into it once, and only the left list removes, moves or
 * destroys them there, so that neither list ever holds a released item.
 *
 * Several rows inserted or deleted at once (a paste, a deletion of several
 * rows) enter or leave the arrays in one pass each, so the time is linear in
 * the rows; each row then gets, in order, the notices and events a single
 * operation gives it. Receivers served between those rows already see every
 * row of the block in place (rows still to come have no texts or id yet).
 *
 * Selection events may run receivers that destroy the list: after each one
 * the component's liveness is checked before the record is touched again. */
#define VST_LUGAR "lista (VESTROL.DLL)"
#include "lists/lista_int.h"
#include "lists/lista_edicion.h"
#include "core/vstassert.h"
#include "core/vestrol_int.h"

#include <vestrol/vestrol.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <unordered_set>
#include <vector>

namespace {

/* CIERTO only while func_copiaDato makes the copy of a row. */
UBBOOL s_copiando_fila = FALSO;

/* Sets the copying flag for one copy and puts the previous value back
 * however the copy ends. */
class i_MarcaCopia {
public:
    i_MarcaCopia() : anterior_(s_copiando_fila) { s_copiando_fila = CIERTO; }
    ~i_MarcaCopia() { s_copiando_fila = anterior_; }
    i_MarcaCopia(const i_MarcaCopia &) = delete;
    i_MarcaCopia &operator=(const i_MarcaCopia &) = delete;

private:
    UBBOOL anterior_;
};

bool i_vivo(const Componente_t *comp)
{
    return vestrol_esta_vivo(comp) == CIERTO;
}

ubulong i_columna_inicial(const Lista_t *lista)
{
    return lista->num_columnas > 0 ? 0 : LISTA_NINGUNA;
}

/* ---- The block of a row's cell texts ----
 * bloque[0] is the number of cells n, bloque[1 + c] where the text of cell c
 * starts among the code units that follow bloque[n]. */

wchar_t *i_unidades(uint32_t *bloque)
{
    return reinterpret_cast<wchar_t *>(bloque + 1 + bloque[0]);
}

const wchar_t *i_unidades(const uint32_t *bloque)
{
    return reinterpret_cast<const wchar_t *>(bloque + 1 + bloque[0]);
}

/* The code units of a block of n cells (their ends included). */
size_t i_num_unidades(const uint32_t *bloque)
{
    uint32_t n = bloque[0];
    if (n == 0)
        return 0;
    const wchar_t *ultimo = i_unidades(bloque) + bloque[n];
    return bloque[n] + std::wcslen(ultimo) + 1;
}

/* A block of n cells with the given texts (NULL: empty), one allocation. */
uint32_t *i_crea_bloque(const std::vector<const wchar_t *> &textos)
{
    size_t n = textos.size();
    if (n == 0)
        return nullptr;
    size_t unidades = 0;
    for (const wchar_t *t : textos)
        unidades += (t != nullptr ? std::wcslen(t) : 0) + 1;
    vst_assert(unidades <= UINT32_MAX && n <= UINT32_MAX);
    size_t bytes = (1 + n) * sizeof(uint32_t) + unidades * sizeof(wchar_t);
    uint32_t *bloque = static_cast<uint32_t *>(ubixspy_nousar_malloc(bytes));
    bloque[0] = static_cast<uint32_t>(n);
    wchar_t *destino = reinterpret_cast<wchar_t *>(bloque + 1 + n);
    uint32_t inicio = 0;
    for (size_t c = 0; c < n; c++) {
        const wchar_t *t = textos[c] != nullptr ? textos[c] : L"";
        size_t largo = std::wcslen(t);
        bloque[1 + c] = inicio;
        std::memcpy(destino + inicio, t, (largo + 1) * sizeof(wchar_t));
        inicio += static_cast<uint32_t>(largo + 1);
    }
    return bloque;
}

std::vector<const wchar_t *> i_textos_bloque(const uint32_t *bloque)
{
    std::vector<const wchar_t *> textos;
    if (bloque == nullptr)
        return textos;
    textos.resize(bloque[0]);
    for (uint32_t c = 0; c < bloque[0]; c++)
        textos[c] = i_unidades(bloque) + bloque[1 + c];
    return textos;
}

/* The row's block replaced by one of textos; the old one is freed after,
 * as textos may point into it. */
void i_reemplaza_bloque(lista_fila_t *fila, const std::vector<const wchar_t *> &textos)
{
    uint32_t *nuevo = i_crea_bloque(textos);
    uint32_t *viejo = fila->textos;
    fila->textos = nuevo;
    if (viejo != nullptr)
        ubixspy_nousar_free_pp(reinterpret_cast<void **>(&viejo), 0);
}

lista_fila_t *i_crea_fila(lista_item_fila_t *item, ubulong numColumnas)
{
    lista_fila_t *fila = UBIXSPY_MALLOC(lista_fila_t);
    fila->item = item;
    fila->textos = i_crea_bloque(std::vector<const wchar_t *>(numColumnas, nullptr));
    fila->icono = LISTA_NINGUNA;
    fila->visible = CIERTO;
    fila->generacionReferencias = 0;
    return fila;
}

void i_destruyeFila(lista_fila_t **fila)
{
    vst_assert_no_null(fila);
    vst_assert_no_null(*fila);
    if ((*fila)->textos != nullptr)
        ubixspy_nousar_free_pp(reinterpret_cast<void **>(&(*fila)->textos), 0);
    UBIXSPY_FREE(fila, lista_fila_t);
}

/* The array kept in step with the rows in use, NULL when no filter exists. */
ArrPuntero *i_otras_filas(const Lista_t *lista)
{
    ArrPuntero *enUso = i_lista_filas_en_uso(lista);
    return enUso == lista->filas ? lista->filas_activas : lista->filas;
}

/* The index among all rows of the record standing at fila in the rows in use. */
ubulong i_indice_en_todas(const Lista_t *lista, const lista_fila_t *registro, ubulong fila)
{
    if (i_lista_filas_en_uso(lista) == lista->filas)
        return fila;
    ubulong indice = arr_BuscarPuntero(lista->filas, registro);
    vst_assert(indice != LISTA_NINGUNA);
    return indice;
}

/* Whether the list removes and moves items in the host's array: over
 * originals, except the right list of a pair sharing that array. */
bool i_cambia_originales(const Lista_t *lista)
{
    if (lista->trabajamosConOriginales == FALSO)
        return false;
    return !(lista->lista_sincronizada != NULL && lista->comparte_datos_originales == CIERTO &&
             lista->es_lista_izquierda == FALSO);
}

void i_chequea_longitudes(const Lista_t *lista)
{
    if (lista == NULL || i_cambia_originales(lista) == false)
        return;
    vst_assert(arr_NumElemsPuntero(lista->filas) == arr_NumElemsPuntero(lista->datosOriginales));
}

/* The place where a per-item auxiliary value lives. */
unsigned char *i_direccion_aux(const columnaAux *aux, lista_item_fila_t *item)
{
    vst_assert_no_null(item);
    void *base = item;
    if (aux->dameEstructura != NULL) {
        base = aux->dameEstructura(item);
        vst_assert_no_null(base);
    }
    return static_cast<unsigned char *>(base) + aux->offset;
}

/* A per-item auxiliary value: dameIndice when set; ULONG_MAX when only
 * dameImagen is; else the value stored in the item by its kind. */
ubulong i_valor_aux(const columnaAux *aux, lista_item_fila_t *item)
{
    vst_assert_no_null(aux);
    if (aux->dameIndice != NULL)
        return callback_nousar_lanza_ulong_dato(aux->dameIndice, item);
    if (aux->dameImagen != NULL)
        return LISTA_NINGUNA;
    const unsigned char *direccion = i_direccion_aux(aux, item);
    switch (aux->tipo) {
    case COLAUX_USHORT: {
        unsigned short valor;
        memcpy(&valor, direccion, sizeof valor);
        return valor;
    }
    case COLAUX_ULONG: {
        ubulong valor;
        memcpy(&valor, direccion, sizeof valor);
        return valor;
    }
    case COLAUX_BOOL: {
        UBBOOL valor;
        memcpy(&valor, direccion, sizeof valor);
        return valor;
    }
    default:
        vst_default_error();
    }
    return LISTA_NINGUNA;
}

ubulong i_icono_de_registro(const Lista_t *lista, const lista_fila_t *registro)
{
    if (lista->columna1Iconos != NULL)
        return i_valor_aux(lista->columna1Iconos, registro->item);
    return registro->icono;
}

/* ---- Raw operations: one list, no selection, no receivers ---- */

/* A new record for item at index fila of the rows in use (and in step in the
 * other array); a current row at or after fila moves with its row, as the
 * native part's selection does. Answers
 * the new row's index among all rows. */
ubulong i_inserta_bruto(Lista_t *lista, lista_item_fila_t *item, ubulong fila, UBBOOL avisar)
{
    ArrPuntero *enUso = i_lista_filas_en_uso(lista);
    ubulong num = arr_NumElemsPuntero(enUso);
    vst_assert(fila <= num);
    lista_fila_t *registro = i_crea_fila(item, lista->num_columnas);
    arr_InsertaPuntero(enUso, fila, registro);
    i_lista_totales_entra_fila(lista, fila);
    i_lista_referencias_entra_fila(lista, registro);
    lista->ultimaFilaAnadida = registro;
    lista->datosCambiados = CIERTO;
    ubulong enTodas = fila;
    ArrPuntero *otras = i_otras_filas(lista);
    if (otras != NULL) {
        ubulong posicion = LISTA_NINGUNA;
        if (fila > 0) {
            ubulong anterior = arr_BuscarPuntero(otras, arr_GetPuntero(enUso, fila - 1));
            if (anterior != LISTA_NINGUNA)
                posicion = anterior + 1;
        } else if (num + 1 >= 2) {
            posicion = arr_BuscarPuntero(otras, arr_GetPuntero(enUso, 1));
        }
        if (posicion == LISTA_NINGUNA)
            posicion = arr_NumElemsPuntero(otras);
        arr_InsertaPuntero(otras, posicion, registro);
        if (otras == lista->filas)
            enTodas = posicion;
    }
    /* A current row not yet built (the starting cell during creation) names
     * a number, not a row, and stays. */
    if (lista->ind_fila_seleccionada < num && fila <= lista->ind_fila_seleccionada)
        lista->ind_fila_seleccionada++;
    if (avisar == CIERTO)
        i_lista_impl_insertaFila(lista, fila);
    return enTodas;
}

/* destruyeItem false: the item stays alive, for the list of the pair that
 * holds it too destroys it. */
void i_quitaDatosFila(Lista_t *lista, ubulong fila, UBBOOL avisar, bool destruyeItem = true)
{
    ArrPuntero *enUso = i_lista_filas_en_uso(lista);
    vst_assert(fila < arr_NumElemsPuntero(enUso));
    lista_fila_t *registro = arr_GetPunteroST(enUso, fila, lista_fila_t);
    ubulong enTodas = i_indice_en_todas(lista, registro, fila);
    lista_item_fila_t *item = registro->item;
    lista->datosCambiados = CIERTO;
    i_lista_totales_sale_fila(lista, fila);
    i_lista_referencias_sale_fila(lista, registro);
    if (lista->trabajamosConOriginales == FALSO && registro->item != NULL) {
        vst_assert_no_null(lista->func_destruyeDato);
        lista->func_destruyeDato(&registro->item);
    }
    arr_BorrarPuntero(enUso, fila);
    ArrPuntero *otras = i_otras_filas(lista);
    if (otras != NULL) {
        ubulong posicion = arr_BuscarPuntero(otras, registro);
        if (posicion != LISTA_NINGUNA)
            arr_BorrarPuntero(otras, posicion);
    }
    if (lista->ultimaFilaAnadida == registro)
        lista->ultimaFilaAnadida = NULL;
    i_destruyeFila(&registro);
    if (i_cambia_originales(lista)) {
        vst_assert(enTodas < arr_NumElemsPuntero(lista->datosOriginales));
        vst_assert(arr_GetPuntero(lista->datosOriginales, enTodas) == item);
        arr_BorrarPuntero(lista->datosOriginales, enTodas);
        if (destruyeItem && lista->func_destruyeDato != NULL && item != NULL)
            lista->func_destruyeDato(&item);
    }
    if (avisar == CIERTO)
        i_lista_impl_quitaItem(lista, fila);
}

void i_mueve_bruto(Lista_t *lista, ubulong origen, ubulong destino)
{
    ArrPuntero *enUso = i_lista_filas_en_uso(lista);
    lista_fila_t *registro = arr_GetPunteroST(enUso, origen, lista_fila_t);
    ubulong antes = i_indice_en_todas(lista, registro, origen);
    lista->datosCambiados = CIERTO;
    arr_BorrarPuntero(enUso, origen);
    arr_InsertaPuntero(enUso, destino, registro);
    ArrPuntero *otras = i_otras_filas(lista);
    if (otras != NULL) {
        /* A record the other array does not hold (a row the filter hides)
         * stays out of it. */
        ubulong actual = arr_BuscarPuntero(otras, registro);
        if (actual != LISTA_NINGUNA) {
            if (destino > 0) {
                arr_BorrarPuntero(otras, actual);
                ubulong anterior = arr_BuscarPuntero(otras, arr_GetPuntero(enUso, destino - 1));
                arr_InsertaPuntero(otras, anterior != LISTA_NINGUNA ? anterior + 1 : arr_NumElemsPuntero(otras),
                                   registro);
            } else if (actual > 0) {
                arr_BorrarPuntero(otras, actual);
                arr_InsertaPuntero(otras, actual - 1, registro);
            }
        }
    }
    if (i_cambia_originales(lista)) {
        ubulong despues = i_indice_en_todas(lista, registro, destino);
        vst_assert(antes < arr_NumElemsPuntero(lista->datosOriginales));
        void *item = arr_GetPuntero(lista->datosOriginales, antes);
        arr_BorrarPuntero(lista->datosOriginales, antes);
        arr_InsertaPuntero(lista->datosOriginales, despues, item);
    }
}

/* ---- Insertion ---- */

void i_asigna_id(Lista_t *lista, lista_item_fila_t *item)
{
    if (lista->id_nuevo_elemento == NULL)
        return;
    ubulong id = *lista->id_nuevo_elemento;
    vst_assert(id < 1000000000);
    memcpy(static_cast<unsigned char *>(item) + lista->offsetID, &id, sizeof id);
    (*lista->id_nuevo_elemento)++;
    vst_assert(id < *(lista->id_nuevo_elemento));
}

/* Steps of an insertion on one list; the partner gets the same item, which
 * already carries its id. */
void i_inserta_en_lista(Lista_t *lista, lista_item_fila_t *dato, ubulong fila, UBBOOL avisar, bool conId,
                        bool enOriginales)
{
    /* The id is checked and written before the row exists, so that a refused
     * id leaves the rows as they were. */
    if (conId)
        i_asigna_id(lista, dato);
    ubulong enTodas = i_inserta_bruto(lista, dato, fila, avisar);
    lista_filaActualizar(lista, fila);
    i_asignaNuevasReferencias(lista, fila);
    if (enOriginales && lista->trabajamosConOriginales == CIERTO)
        arr_InsertaPuntero(lista->datosOriginales, enTodas, dato);
    if (i_get_num_filas(lista) == 1)
        lista_reorganizaColumnas(lista);
}

void i_inserta_dato(Lista_t *lista, lista_item_fila_t *dato, const char *tipo, ubulong fila, UBBOOL avisar)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(dato);
    vst_assert_no_null(tipo);
    i_chequea_tipo_item_nombre(lista->tipoDatos, tipo);
    vst_assert(fila <= i_get_num_filas(lista));
    i_inserta_en_lista(lista, dato, fila, avisar, true, true);
    Lista_t *pareja = lista->lista_sincronizada;
    if (pareja != NULL) {
        /* Only a partner over the same host array shares the item. One over
         * copies, or over another host array (whose removals destroy its own
         * items), gets a copy of its own, so that no item is destroyed by
         * both lists. Without a copy function a partner over another array
         * holds the same item, destroyed once when the row is removed or
         * the pair emptied. */
        lista_item_fila_t *suyo = dato;
        if (pareja->trabajamosConOriginales == FALSO) {
            vst_assert_no_null(pareja->func_copiaDato);
            suyo = pareja->func_copiaDato(dato);
        } else if (pareja->comparte_datos_originales == FALSO && pareja->func_copiaDato != NULL)
            suyo = pareja->func_copiaDato(dato);
        i_inserta_en_lista(pareja, suyo, fila, avisar, false, pareja->comparte_datos_originales == FALSO);
    }
    i_chequea_longitudes(lista);
    i_chequea_longitudes(pareja);
}

void i_inserta_con_seleccion(Lista_t *lista, lista_item_fila_t *dato, const char *tipo, ubulong fila)
{
    Componente_t *comp = lista->comp;
    i_inserta_dato(lista, dato, tipo, fila, CIERTO);
    if (lista->ind_fila_seleccionada == LISTA_NINGUNA) {
        i_lista_seleccionaPorPrograma(lista, 0, i_columna_inicial(lista));
        if (!i_vivo(comp))
            return;
    }
    i_lista_lanza_receptores_fila(lista);
}

/* ---- Several rows at once ---- */

/* Puts elems at posicion of arr, in order, moving the later places once. */
void i_inserta_bloque(ArrPuntero *arr, ubulong posicion, const std::vector<void *> &elems)
{
    ubulong num = arr_NumElemsPuntero(arr);
    vst_assert(posicion <= num);
    ubulong k = static_cast<ubulong>(elems.size());
    arr_RedimensionaPuntero(arr, num + k);
    for (ubulong i = num; i-- > posicion;)
        arr_SetPuntero(arr, i + k, arr_GetPuntero(arr, i));
    for (ubulong j = 0; j < k; j++)
        arr_SetPuntero(arr, posicion + j, elems[j]);
}

/* Closes up arr over the places whose element is in quitar, in one pass. */
void i_cierra_huecos(ArrPuntero *arr, const std::unordered_set<const void *> &quitar)
{
    ubulong num = arr_NumElemsPuntero(arr);
    ubulong quedan = 0;
    for (ubulong i = 0; i < num; i++) {
        void *elem = arr_GetPuntero(arr, i);
        if (quitar.count(elem) == 0)
            arr_SetPuntero(arr, quedan++, elem);
    }
    arr_RedimensionaPuntero(arr, quedan);
}

/* Raw deletion of several rows of a list without a partner (indices
 * ascending, distinct, in range), with the effects of i_quitaDatosFila from
 * the highest index down: the arrays are closed up once each, then for each
 * row from the highest down its item and record are destroyed and the native
 * part is told. */
void i_quita_varias_filas(Lista_t *lista, const std::vector<ubulong> &indices, UBBOOL avisar)
{
    if (indices.empty())
        return;
    ArrPuntero *enUso = i_lista_filas_en_uso(lista);
    std::vector<lista_fila_t *> registros;
    std::unordered_set<const void *> quitar;
    for (ubulong indice : indices) {
        lista_fila_t *registro = i_lista_fila(lista, indice);
        registros.push_back(registro);
        quitar.insert(registro);
        i_lista_referencias_sale_fila(lista, registro);
    }
    lista->datosCambiados = CIERTO;
    i_lista_totales_caducan(lista);
    if (i_cambia_originales(lista)) {
        /* The host's array follows all rows place by place. */
        i_chequea_longitudes(lista);
        ubulong num = arr_NumElemsPuntero(lista->filas);
        ubulong quedan = 0;
        for (ubulong i = 0; i < num; i++) {
            const lista_fila_t *registro = arr_GetPunteroST(lista->filas, i, lista_fila_t);
            void *item = arr_GetPuntero(lista->datosOriginales, i);
            if (quitar.count(registro) == 0)
                arr_SetPuntero(lista->datosOriginales, quedan++, item);
            else
                vst_assert(item == registro->item);
        }
        arr_RedimensionaPuntero(lista->datosOriginales, quedan);
    }
    ArrPuntero *otras = i_otras_filas(lista);
    i_cierra_huecos(enUso, quitar);
    if (otras != NULL)
        i_cierra_huecos(otras, quitar);
    bool originales = i_cambia_originales(lista);
    for (size_t k = registros.size(); k-- > 0;) {
        lista_fila_t *registro = registros[k];
        lista_item_fila_t *item = registro->item;
        if (lista->trabajamosConOriginales == FALSO && item != NULL) {
            vst_assert_no_null(lista->func_destruyeDato);
            lista->func_destruyeDato(&item);
        }
        if (lista->ultimaFilaAnadida == registro)
            lista->ultimaFilaAnadida = NULL;
        i_destruyeFila(&registro);
        if (originales && lista->func_destruyeDato != NULL && item != NULL)
            lista->func_destruyeDato(&item);
        if (avisar == CIERTO)
            i_lista_impl_quitaItem(lista, indices[k]);
    }
    i_chequea_longitudes(lista);
}

/* Insertion with selection of several items at fila, fila + 1, ... for a
 * list without a partner. The records enter the arrays (and the host's
 * array) in one block first; then each row, in order, takes what a single
 * insertion gives it: its id, the native part's notice, its texts, its fresh
 * references, the arrangement of the columns for the first row of an empty
 * list, the first current cell when there is none, the row receivers. A
 * receiver that moves or removes rows meanwhile sends the rows still to do
 * through the single-row reference search at wherever they now stand. */
void i_inserta_bloque_con_seleccion(Lista_t *lista, const std::vector<lista_item_fila_t *> &datos, ubulong fila)
{
    Componente_t *comp = lista->comp;
    ArrPuntero *enUso = i_lista_filas_en_uso(lista);
    ubulong num = arr_NumElemsPuntero(enUso);
    vst_assert(fila <= num);
    ubulong k = static_cast<ubulong>(datos.size());
    std::vector<void *> registros(k);
    for (ubulong j = 0; j < k; j++)
        registros[j] = i_crea_fila(datos[j], lista->num_columnas);
    /* The kept totals are made again once, at their next query. */
    i_lista_totales_caducan(lista);
    /* The rows of the block count for fresh references from their turn on,
     * as they would one by one. */
    i_lista_referencias_prepara(lista);

    ubulong enTodas = fila;
    ArrPuntero *otras = i_otras_filas(lista);
    if (otras != NULL) {
        /* Where a first single insertion would put its record; the others
         * follow it. */
        ubulong posicion = LISTA_NINGUNA;
        if (fila > 0) {
            ubulong anterior = arr_BuscarPuntero(otras, arr_GetPuntero(enUso, fila - 1));
            if (anterior != LISTA_NINGUNA)
                posicion = anterior + 1;
        } else if (num >= 1) {
            posicion = arr_BuscarPuntero(otras, arr_GetPuntero(enUso, 0));
        }
        if (posicion == LISTA_NINGUNA)
            posicion = arr_NumElemsPuntero(otras);
        i_inserta_bloque(otras, posicion, registros);
        if (otras == lista->filas)
            enTodas = posicion;
    }
    i_inserta_bloque(enUso, fila, registros);
    if (lista->trabajamosConOriginales == CIERTO)
        i_inserta_bloque(lista->datosOriginales, enTodas, std::vector<void *>(datos.begin(), datos.end()));
    lista->datosCambiados = CIERTO;
    if (lista->ind_fila_seleccionada < num && fila <= lista->ind_fila_seleccionada)
        lista->ind_fila_seleccionada += k;
    i_chequea_longitudes(lista);

    ubulong numEnUso = i_get_num_filas(lista);
    bool enSuSitio = true;
    for (ubulong j = 0; j < k; j++) {
        lista_fila_t *registro = static_cast<lista_fila_t *>(registros[j]);
        ubulong f = fila + j;
        if (!(f < i_get_num_filas(lista) && i_lista_fila(lista, f) == registro)) {
            enSuSitio = false;
            f = arr_BuscarPuntero(i_lista_filas_en_uso(lista), registro);
            if (f == LISTA_NINGUNA)
                continue;
        }
        i_asigna_id(lista, registro->item);
        lista->ultimaFilaAnadida = registro;
        i_lista_impl_insertaFila(lista, f);
        lista_filaActualizar(lista, f);
        i_lista_referencias_entra_fila(lista, registro);
        if (enSuSitio) {
            /* The base row of a one-by-one insertion among the n rows then
             * in use; the block's later rows stand after f meanwhile. */
            ubulong n = numEnUso - k + j + 1;
            if (n > 1) {
                ubulong base = f == n - 1 ? n - 2 : f == 0 ? 1 : n - 1;
                if (base > f)
                    base += k - j - 1;
                i_ponReferenciasNuevas(lista, f, base);
            }
        } else {
            i_asignaNuevasReferencias(lista, f);
        }
        if (j == 0 && num == 0)
            lista_reorganizaColumnas(lista);
        if (lista->ind_fila_seleccionada == LISTA_NINGUNA) {
            i_lista_seleccionaPorPrograma(lista, 0, i_columna_inicial(lista));
            if (!i_vivo(comp))
                return;
        }
        i_lista_lanza_receptores_fila(lista);
        if (!i_vivo(comp))
            return;
    }
}

/* ---- Deletion ---- */

/* Whether the partner of a pair over two host arrays holds the very item of
 * the list's row (it took it without a copy function): then the list alone
 * destroys it. */
static bool i_pareja_comparte_item(const Lista_t *lista, const Lista_t *pareja, ubulong fila)
{
    if (pareja == NULL || pareja->comparte_datos_originales == CIERTO)
        return false;
    const ArrPuntero *suyas = i_lista_filas_en_uso(pareja);
    if (fila >= arr_NumElemsPuntero(suyas))
        return false;
    return arr_GetPunteroST(suyas, fila, lista_fila_t)->item == i_lista_fila(lista, fila)->item;
}

void i_borra_en_pareja(Lista_t *lista, ubulong fila, UBBOOL avisar)
{
    Lista_t *pareja = lista->lista_sincronizada;
    bool compartido = i_pareja_comparte_item(lista, pareja, fila);
    i_quitaDatosFila(lista, fila, avisar);
    if (pareja != NULL)
        i_quitaDatosFila(pareja, fila, avisar, !compartido);
    i_chequea_longitudes(lista);
    i_chequea_longitudes(pareja);
}

/* Drops the current cell before a deletion; false when a receiver destroyed
 * the list meanwhile. */
bool i_quita_seleccion_borrando(Lista_t *lista)
{
    Componente_t *comp = lista->comp;
    i_lista_seleccionaPorProgramaEx(lista, LISTA_NINGUNA, LISTA_NINGUNA, CIERTO, FALSO);
    return i_vivo(comp);
}

/* After a deletion that dropped the selection: (fila, 0), clamped to the last
 * row, or no cell; then the row receivers. */
void i_selecciona_tras_borrar(Lista_t *lista, ubulong fila)
{
    Componente_t *comp = lista->comp;
    ubulong num = i_get_num_filas(lista);
    if (num > 0) {
        i_lista_seleccionaPorPrograma(lista, fila == LISTA_NINGUNA || fila >= num ? num - 1 : fila,
                                      i_columna_inicial(lista));
        if (!i_vivo(comp))
            return;
    }
    i_lista_lanza_receptores_fila(lista);
}

std::vector<ubulong> i_ordenados(const ArrULong *filas)
{
    std::vector<ubulong> indices(arr_NumElemsULong(filas));
    for (ubulong i = 0; i < indices.size(); i++)
        indices[i] = arr_GetULong(filas, i);
    std::sort(indices.begin(), indices.end());
    return indices;
}

void i_escribe(ArrULong *filas, const std::vector<ubulong> &indices)
{
    for (ubulong i = 0; i < indices.size(); i++)
        arr_SetULong(filas, i, indices[i]);
}

/* ---- Moves ---- */

void i_mueve_con_seleccion(Lista_t *lista, ubulong filaOrigen, ubulong filaDestino)
{
    Componente_t *comp = lista->comp;
    ubulong numElems = i_get_num_filas(lista);
    vst_assert(filaOrigen < numElems && filaDestino < numElems);
    ubulong fila = lista->ind_fila_seleccionada;
    ubulong columna = lista->ind_columna_seleccionada;
    if (fila == filaOrigen || fila == filaDestino) {
        i_lista_seleccionaPorPrograma(lista, LISTA_NINGUNA, columna);
        if (!i_vivo(comp))
            return;
    }
    i_mueve_bruto(lista, filaOrigen, filaDestino);
    if (fila == filaOrigen)
        i_lista_seleccionaPorPrograma(lista, filaDestino, columna);
    else if (fila == filaDestino)
        i_lista_seleccionaPorPrograma(lista, filaOrigen, columna);
    if (!i_vivo(comp))
        return;
    lista_actualizarLista(lista);
    i_lista_lanza_receptores_fila(lista);
}

/* Where the row at posicion stands after the row at origen moved to destino. */
ubulong i_posicion_tras_mover(ubulong posicion, ubulong origen, ubulong destino)
{
    if (posicion == LISTA_NINGUNA)
        return posicion;
    if (posicion == origen)
        return destino;
    if (origen < destino && posicion > origen && posicion <= destino)
        return posicion - 1;
    if (destino < origen && posicion >= destino && posicion < origen)
        return posicion + 1;
    return posicion;
}

/* ---- Appearance ---- */

bool i_color_aux(const columnaAux *aux, lista_item_fila_t *item, ubulong *color, UBBOOL *esRGB, UBBOOL rgb)
{
    ubulong valor = i_valor_aux(aux, item);
    if (valor == LISTA_NINGUNA)
        return false;
    *color = valor;
    *esRGB = rgb;
    return true;
}

bool i_color_lista(const callback_t *callback, lista_item_fila_t *item, ubulong *color, UBBOOL *esRGB)
{
    if (callback == NULL)
        return false;
    ubulong valor = callback_nousar_lanza_ulong_dato(callback, item);
    if (valor == LISTA_NINGUNA)
        return false;
    *color = valor;
    *esRGB = CIERTO;
    return true;
}

} // namespace

/* ---------------------------------------------------------------------------
 * Shared inside the list modules
 * ------------------------------------------------------------------------- */

lista_fila_t *i_lista_fila(const Lista_t *lista, ubulong fila)
{
    ArrPuntero *filas = i_lista_filas_en_uso(lista);
    vst_assert(fila < arr_NumElemsPuntero(filas));
    return arr_GetPunteroST(filas, fila, lista_fila_t);
}

void i_lista_lanza_receptores_fila(Lista_t *lista)
{
    Componente_t *comp = lista->comp;
    comp_nousar_procesaAccionEnLista(comp, lista->receptoresFila, 1, FALSO);
    if (i_vivo(comp))
        i_lista_actualizaTotales(lista);
}

void i_lista_construye_filas(Lista_t *lista, const ArrPuntero *datos)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(datos);
    vst_assert(arr_NumElemsPuntero(lista->filas) == 0);
    ubulong num = arr_NumElemsPuntero(datos);
    for (ubulong i = 0; i < num; i++) {
        lista_item_fila_t *item = arr_GetPuntero(datos, i);
        if (lista->trabajamosConOriginales == FALSO) {
            vst_assert_no_null(lista->func_copiaDato);
            item = lista->func_copiaDato(item);
        }
        i_inserta_bruto(lista, item, i_get_num_filas(lista), CIERTO);
    }
    lista_actualizarLista(lista);
    i_lista_lanza_receptores_fila(lista);
}

/* The copies held by all rows (a list over originals holds none). */
static void i_destruyeCopias(Lista_t *lista)
{
    if (lista->trabajamosConOriginales == CIERTO)
        return;
    for (ubulong i = 0; i < arr_NumElemsPuntero(lista->filas); i++) {
        lista_fila_t *fila = arr_GetPunteroST(lista->filas, i, lista_fila_t);
        if (fila->item != NULL) {
            vst_assert_no_null(lista->func_destruyeDato);
            lista->func_destruyeDato(&fila->item);
        }
    }
}

void i_lista_destruye_filas(Lista_t *lista)
{
    i_lista_totales_caducan(lista);
    i_lista_referencias_caducan(lista);
    i_destruyeCopias(lista);
    ubulong num = arr_NumElemsPuntero(lista->filas);
    for (ubulong i = 0; i < num; i++) {
        lista_fila_t *fila = arr_GetPunteroST(lista->filas, i, lista_fila_t);
        i_destruyeFila(&fila);
    }
    arr_RedimensionaPuntero(lista->filas, 0);
    if (lista->filas_activas != NULL)
        arr_RedimensionaPuntero(lista->filas_activas, 0);
    lista->ultimaFilaAnadida = NULL;
}

/* ajenos (may be NULL): items the list leaves alive, for the partner that
 * holds them too destroys them. */
static void i_vacia(Lista_t *lista, UBBOOL vaciarOriginales, const std::unordered_set<const void *> *ajenos)
{
    vst_assert_no_null(lista);
    if (i_quita_seleccion_borrando(lista) == false)
        return;
    i_lista_destruye_filas(lista);
    lista->datosCambiados = CIERTO;
    if (lista->bloqueo_redibujo == 0)
        i_lista_impl_vaciaLista(lista);
    if (vaciarOriginales == CIERTO && i_cambia_originales(lista)) {
        ubulong num = arr_NumElemsPuntero(lista->datosOriginales);
        for (ubulong i = 0; i < num; i++) {
            lista_item_fila_t *item = arr_GetPuntero(lista->datosOriginales, i);
            if (lista->func_destruyeDato != NULL && item != NULL && (ajenos == NULL || ajenos->count(item) == 0))
                lista->func_destruyeDato(&item);
        }
        arr_RedimensionaPuntero(lista->datosOriginales, 0);
        i_chequea_longitudes(lista);
    }
    i_lista_lanza_receptores_fila(lista);
}

void i_lista_vacia(Lista_t *lista, UBBOOL vaciarOriginales)
{
    i_vacia(lista, vaciarOriginales, NULL);
}

/* ---------------------------------------------------------------------------
 * Insertion and copies
 * ------------------------------------------------------------------------- */

void lista_filaInsertar(Lista_t *lista, ubulong fila)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(lista->func_creaDato);
    i_inserta_con_seleccion(lista, lista->func_creaDato(), lista->tipoDatos, fila);
}

void lista_nousar_filaInsertarDato(Lista_t *lista, lista_item_fila_t *dato, const char *tipo, ubulong fila)
{
    vst_assert_no_null(lista);
    i_inserta_con_seleccion(lista, dato, tipo, fila);
}

void i_lista_insertaDatos(Lista_t *lista, const ArrPuntero *datos, const char *tipo, ubulong fila)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(datos);
    vst_assert_no_null(tipo);
    i_chequea_tipo_item_nombre(lista->tipoDatos, tipo);
    vst_assert(fila <= i_get_num_filas(lista));
    ubulong num = arr_NumElemsPuntero(datos);
    if (lista->lista_sincronizada != NULL) {
        /* A pair takes each row on both lists before the next one. */
        Componente_t *comp = lista->comp;
        for (ubulong i = 0; i < num; i++) {
            i_inserta_con_seleccion(lista, arr_GetPuntero(datos, i), tipo, fila + i);
            if (!i_vivo(comp))
                return;
        }
        return;
    }
    std::vector<lista_item_fila_t *> items(num);
    for (ubulong i = 0; i < num; i++) {
        items[i] = arr_GetPuntero(datos, i);
        vst_assert_no_null(items[i]);
    }
    if (num > 0)
        i_inserta_bloque_con_seleccion(lista, items, fila);
}

UBBOOL lista_se_esta_copiando_fila__uso_trelvar(void)
{
    return s_copiando_fila;
}

void lista_filaCopiar(Lista_t *lista, ubulong origen, ubulong destino)
{
    vst_assert_no_null(lista);
    Componente_t *comp = lista->comp;
    if (lista->con_panel_edicion == CIERTO) {
        i_lista_seleccionaPorProgramaEx(lista, lista->ind_fila_seleccionada, lista->ind_columna_seleccionada, FALSO,
                                        CIERTO);
        if (!i_vivo(comp))
            return;
    }
    vst_assert_no_null(lista->func_copiaDato);
    lista_fila_t *fila_copiar = origen < i_get_num_filas(lista) ? i_lista_fila(lista, origen) : NULL;
    vst_assert_no_null(fila_copiar);
    vst_assert(destino <= i_get_num_filas(lista));
    ubulong icono = i_icono_de_registro(lista, fila_copiar);
    lista_item_fila_t *copia;
    {
        i_MarcaCopia marca;
        copia = lista->func_copiaDato(fila_copiar->item);
    }
    i_inserta_con_seleccion(lista, copia, lista->tipoDatos, destino);
    if (icono != LISTA_NINGUNA && i_vivo(comp) && destino < i_get_num_filas(lista))
        lista_setIconoItem(lista, destino, icono);
}

void lista_filaCopiarMultiples(Lista_t *lista, const ArrULong *filas)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(filas);
    Componente_t *comp = lista->comp;
    for (ubulong fila : i_ordenados(filas)) {
        lista_filaCopiar(lista, fila, i_get_num_filas(lista));
        if (!i_vivo(comp))
            return;
    }
}

/* ---------------------------------------------------------------------------
 * Deletion
 * ------------------------------------------------------------------------- */

void lista_filaBorrar(Lista_t *lista, ubulong fila)
{
    vst_assert_no_null(lista);
    vst_assert(fila < i_get_num_filas(lista));
    ubulong actual = lista->ind_fila_seleccionada;
    bool quitada = actual == LISTA_NINGUNA || fila <= actual;
    if (quitada && i_quita_seleccion_borrando(lista) == false)
        return;
    i_borra_en_pareja(lista, fila, CIERTO);
    if (quitada)
        i_selecciona_tras_borrar(lista, fila);
}

void lista_filaBorrarMultiples(Lista_t *lista, ArrULong *filas)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(filas);
    if (arr_NumElemsULong(filas) == 0)
        return;
    ubulong recordada = lista->ind_fila_seleccionada;
    if (i_quita_seleccion_borrando(lista) == false)
        return;
    std::vector<ubulong> indices = i_ordenados(filas);
    i_escribe(filas, indices);
    if (lista->lista_sincronizada == NULL) {
        /* A repeated index names a row already deleted; an index beyond the
         * rows names none. */
        std::vector<ubulong> validas;
        ubulong num = i_get_num_filas(lista);
        for (size_t k = 0; k < indices.size(); k++)
            if (indices[k] < num && (k == 0 || indices[k] != indices[k - 1]))
                validas.push_back(indices[k]);
        i_quita_varias_filas(lista, validas, CIERTO);
        i_selecciona_tras_borrar(lista, recordada);
        return;
    }
    for (size_t k = indices.size(); k-- > 0;) {
        /* A repeated index names a row already deleted. */
        if (k + 1 < indices.size() && indices[k + 1] == indices[k])
            continue;
        if (indices[k] >= i_get_num_filas(lista))
            continue;
        i_borra_en_pareja(lista, indices[k], CIERTO);
    }
    i_selecciona_tras_borrar(lista, recordada);
}

void lista_filaBorrarTodas(Lista_t *lista)
{
    vst_assert_no_null(lista);
    Componente_t *comp = lista->comp;
    /* The partner shows the same items: it is emptied first, so that it never
     * holds an item the host's array has released. */
    Lista_t *pareja = lista->lista_sincronizada;
    if (pareja != NULL) {
        /* Over two host arrays, items the partner took without a copy are
         * the list's to destroy. */
        std::unordered_set<const void *> delaLista;
        if (pareja->comparte_datos_originales == FALSO)
            for (ubulong i = 0; i < arr_NumElemsPuntero(lista->filas); i++)
                delaLista.insert(arr_GetPunteroST(lista->filas, i, lista_fila_t)->item);
        i_vacia(pareja, CIERTO, &delaLista);
        if (!i_vivo(comp))
            return;
    }
    i_lista_vacia(lista, CIERTO);
}

/* ---------------------------------------------------------------------------
 * Moves
 * ------------------------------------------------------------------------- */

void lista_filaMover(Lista_t *lista, ubulong origen, ubulong destino)
{
    vst_assert_no_null(lista);
    Componente_t *comp = lista->comp;
    Lista_t *pareja = lista->lista_sincronizada;
    i_mueve_con_seleccion(lista, origen, destino);
    if (!i_vivo(comp))
        return;
    if (pareja != NULL)
        i_mueve_con_seleccion(pareja, origen, destino);
    if (!i_vivo(comp))
        return;
    i_chequea_longitudes(lista);
    i_chequea_longitudes(pareja);
}

void lista_filaMoverMultiples(Lista_t *lista, ArrULong *filas, UBBOOL subir)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(filas);
    ubulong numIndices = arr_NumElemsULong(filas);
    vst_assert(numIndices > 0);
    ubulong numFilas = i_get_num_filas(lista);
    if (numIndices < 2) {
        ubulong i = arr_GetULong(filas, 0);
        if (subir == FALSO && i + 1 < numFilas)
            lista_filaMover(lista, i, i + 1);
        else if (subir == CIERTO && i > 0 && i < numFilas)
            lista_filaMover(lista, i, i - 1);
        return;
    }
    std::vector<ubulong> indices = i_ordenados(filas);
    i_escribe(filas, indices);
    vst_assert(indices.back() < numFilas);
    bool puede = subir == CIERTO ? indices.front() > 0 : indices.back() + 1 < numFilas;
    if (!puede || lista->lista_sincronizada != NULL)
        return;
    /* Repeated indices would move one row twice. */
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());

    Componente_t *comp = lista->comp;
    ubulong fila = lista->ind_fila_seleccionada;
    ubulong columna = lista->ind_columna_seleccionada;
    i_lista_seleccionaPorPrograma(lista, LISTA_NINGUNA, columna);
    if (!i_vivo(comp))
        return;
    std::vector<ubulong> movidas;
    if (subir == FALSO) {
        for (size_t k = indices.size(); k-- > 0;) {
            i_mueve_bruto(lista, indices[k], indices[k] + 1);
            fila = i_posicion_tras_mover(fila, indices[k], indices[k] + 1);
            indices[k]++;
        }
    } else {
        for (size_t k = 0; k < indices.size(); k++) {
            i_mueve_bruto(lista, indices[k], indices[k] - 1);
            fila = i_posicion_tras_mover(fila, indices[k], indices[k] - 1);
            indices[k]--;
        }
    }
    i_chequea_longitudes(lista);
    while (arr_NumElemsULong(filas) > 0)
        arr_BorrarULong(filas, arr_NumElemsULong(filas) - 1);
    for (ubulong indice : indices)
        arr_AppendULong(filas, indice);
    i_lista_seleccionaPorPrograma(lista, fila, columna);
    if (!i_vivo(comp))
        return;
    /* The selected-row set exists only while the native part does. */
    if (i_lista_getImpl(lista) != NULL)
        lista_marcaFilasSeleccionadas(lista, filas);
    lista_actualizarLista(lista);
    i_lista_lanza_receptores_fila(lista);
}

/* ---------------------------------------------------------------------------
 * Replacing data
 * ------------------------------------------------------------------------- */

void lista_nousar_filaCambiarDato(Lista_t *lista, lista_item_fila_t *dato, const char *tipo, ubulong fila)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(dato);
    vst_assert_no_null(tipo);
    i_chequea_tipo_item_nombre(lista->tipoDatos, tipo);
    vst_assert(fila < i_get_num_filas(lista));
    vst_assert(i_lista_fila(lista, fila)->item != dato);
    Componente_t *comp = lista->comp;
    if (i_quita_seleccion_borrando(lista) == false)
        return;
    i_borra_en_pareja(lista, fila, FALSO);
    i_inserta_dato(lista, dato, tipo, fila, FALSO);
    i_lista_seleccionaPorPrograma(lista, fila, i_columna_inicial(lista));
    if (i_vivo(comp))
        i_lista_lanza_receptores_fila(lista);
}

void lista_nousar_cambiaDatos(Lista_t *lista, ArrPuntero *datos, const char *tipo, UBBOOL destruir, ubulong fila)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(datos);
    vst_assert_no_null(tipo);
    i_chequea_tipo_item_nombre(lista->tipoDatos, tipo);
    Componente_t *comp = lista->comp;
    i_lista_vacia(lista, FALSO);
    if (!i_vivo(comp))
        return;
    if (lista->trabajamosConOriginales == CIERTO) {
        if (destruir == CIERTO && lista->datosOriginales != datos) {
            ubulong num = arr_NumElemsPuntero(lista->datosOriginales);
            for (ubulong i = 0; i < num; i++) {
                lista_item_fila_t *item = arr_GetPuntero(lista->datosOriginales, i);
                if (item != NULL) {
                    vst_assert_no_null(lista->func_destruyeDato);
                    lista->func_destruyeDato(&item);
                }
            }
            arr_DestruyePuntero(&lista->datosOriginales);
        }
        lista->datosOriginales = datos;
    }
    i_lista_construye_filas(lista, datos);
    if (!i_vivo(comp))
        return;
    lista_reorganizaColumnas(lista);
    if (i_get_num_filas(lista) > 0) {
        i_lista_seleccionaPorPrograma(lista, fila, i_columna_inicial(lista));
        if (!i_vivo(comp))
            return;
    }
    if (lista->ordenando == 0 && lista->columna_ordenada != LISTA_NINGUNA && lista->confirmar_antes_de_ordenar == FALSO)
        lista_ordenaColumna(lista, lista->columna_ordenada, lista->ordenaAscendente);
}

/* ---------------------------------------------------------------------------
 * Texts of rows
 * ------------------------------------------------------------------------- */

void lista_filaActualizar(Lista_t *lista, ubulong fila)
{
    vst_assert_no_null(lista);
    lista_fila_t *registro = i_lista_fila(lista, fila);
    for (ubulong i = 0; i < lista->num_columnas; i++)
        i_actualizaTextoCelda(lista, registro, fila, i);
    if (registro->icono != LISTA_NINGUNA || lista->columna1Iconos != NULL)
        i_lista_impl_setIconoItem(lista, fila);
}

void lista_filaActualizarYLanzarReceptorDeFila(Lista_t *lista, ubulong fila)
{
    lista_filaActualizar(lista, fila);
    i_lista_lanza_receptores_fila(lista);
}

void lista_actualizarLista(Lista_t *lista)
{
    vst_assert_no_null(lista);
    ubulong num = i_get_num_filas(lista);
    for (ubulong i = 0; i < num; i++)
        lista_filaActualizar(lista, i);
    i_lista_actualizaTotales(lista);
}

/* ---------------------------------------------------------------------------
 * Items to and from callers
 * ------------------------------------------------------------------------- */

lista_item_fila_t *lista_filaObtener2(const Lista_t *lista, ubulong fila, const char *tipo)
{
    vst_assert_no_null(lista);
    i_chequea_tipo_item_nombre(lista->tipoDatos, tipo);
    return i_lista_fila(lista, fila)->item;
}

lista_item_fila_t **lista_nousar_filaObtenerPunteroPP(Lista_t *lista, ubulong fila, const char *tipo)
{
    vst_assert_no_null(lista);
    i_chequea_tipo_item_nombre(lista->tipoDatos, tipo);
    /* The host may put another item in the row. */
    i_lista_totales_caducan(lista);
    return &i_lista_fila(lista, fila)->item;
}

void lista_nousar_filaReponerPunteroPP(Lista_t *lista, ubulong fila, const char *tipo)
{
    vst_assert_no_null(lista);
    i_chequea_tipo_item_nombre(lista->tipoDatos, tipo);
    lista_fila_t *registro = i_lista_fila(lista, fila);
    if (lista->trabajamosConOriginales == FALSO)
        return;
    /* The host's array follows all rows, whatever the filter shows. */
    ubulong enTodas = i_indice_en_todas(lista, registro, fila);
    vst_assert(enTodas < arr_NumElemsPuntero(lista->datosOriginales));
    arr_SetPuntero(lista->datosOriginales, enTodas, registro->item);
}

ubulong lista_nousar_filaDameIndiceDeFila(const Lista_t *lista, const char *tipo, const lista_item_fila_t *dato)
{
    vst_assert_no_null(lista);
    i_chequea_tipo_item_nombre(lista->tipoDatos, tipo);
    const ArrPuntero *filas = i_lista_filas_en_uso(lista);
    ubulong num = arr_NumElemsPuntero(filas);
    ubulong posicion = LISTA_NINGUNA;
    for (ubulong i = 0; i < num && posicion == LISTA_NINGUNA; i++)
        if (arr_GetPunteroST(filas, i, lista_fila_t)->item == dato)
            posicion = i;
    if (posicion == LISTA_NINGUNA)
        error_interno("posicion != ULONG_MAX", VST_LUGAR, __LINE__, 0);
    return posicion;
}

ArrPuntero *lista_nousar_array_de_datos_en_edicion(const Lista_t *lista, const char *tipo)
{
    vst_assert_no_null(lista);
    i_chequea_tipo_item_nombre(lista->tipoDatos, tipo);
    ubulong num = arr_NumElemsPuntero(lista->filas);
    ArrPuntero *items = arr_CreaPuntero(0);
    for (ubulong i = 0; i < num; i++)
        arr_AppendPuntero(items, arr_GetPunteroST(lista->filas, i, lista_fila_t)->item);
    return items;
}

/* ---------------------------------------------------------------------------
 * Icons, ids, the last inserted row
 * ------------------------------------------------------------------------- */

void lista_anadeIcono(Lista_t *lista, Imagen_t *icono)
{
    vst_assert_no_null(lista);
    const listaimpl *impl = i_lista_getImpl(lista);
    vst_assert(impl == NULL);
    vst_assert_no_null(icono);
    arr_AppendPuntero(lista->iconos, icono);
}

void lista_setIconoItem(Lista_t *lista, ubulong nFila, ubulong indice_icono)
{
    vst_assert_no_null(lista);
    vst_assert(nFila < i_get_num_filas(lista));
    if (!(indice_icono < arr_NumElemsPuntero(lista->iconos)))
        error_interno("indice_icono < arr_NumElemsPunteroST(lista->iconos, Imagen_t)", VST_LUGAR, __LINE__, 0);
    lista_fila_t *registro = i_lista_fila(lista, nFila);
    const columnaAux *aux = lista->columna1Iconos;
    if (aux == NULL) {
        registro->icono = indice_icono;
    } else if (aux->dameIndice == NULL && aux->dameImagen == NULL) {
        unsigned char *direccion = i_direccion_aux(aux, registro->item);
        switch (aux->tipo) {
        case COLAUX_USHORT: {
            if (!(indice_icono < UB_USHRT_MAX))
                error_interno("indice_icono < USHRT_MAX", VST_LUGAR, __LINE__, 0);
            unsigned short valor = static_cast<unsigned short>(indice_icono);
            memcpy(direccion, &valor, sizeof valor);
            break;
        }
        case COLAUX_ULONG:
            memcpy(direccion, &indice_icono, sizeof indice_icono);
            break;
        case COLAUX_BOOL: {
            vst_assert(indice_icono==CIERTO || indice_icono==FALSO);
            UBBOOL valor = static_cast<UBBOOL>(indice_icono);
            memcpy(direccion, &valor, sizeof valor);
            break;
        }
        default:
            vst_default_error();
        }
    }
    i_lista_impl_setIconoItem(lista, nFila);
}

ubulong lista_getIconoItem(const Lista_t *lista, ubulong fila)
{
    vst_assert_no_null(lista);
    return i_icono_de_registro(lista, i_lista_fila(lista, fila));
}

void lista_idCreaID(Lista_t *lista, uint64_t offset, ubulong *id_nuevo_elemento)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(id_nuevo_elemento);
    vst_assert(offset != i_SIN_OFFSET);
    lista->offsetID = offset;
    lista->id_nuevo_elemento = id_nuevo_elemento;
}

void lista_reset_UltimaFilaAnadida(Lista_t *lista)
{
    vst_assert_no_null(lista);
    lista->ultimaFilaAnadida = NULL;
}

void lista_seleccionaUltimaFilaAnadida(Lista_t *lista)
{
    vst_assert_no_null(lista);
    if (lista->ultimaFilaAnadida == NULL)
        return;
    ubulong ultimaFila = arr_BuscarPuntero(i_lista_filas_en_uso(lista), lista->ultimaFilaAnadida);
    if (ultimaFila == LISTA_NINGUNA)
        error_interno("ultimaFila != ULONG_MAX", VST_LUGAR, __LINE__, 0);
    ubulong columna = i_columna_inicial(lista);
    for (ubulong i = 0; i < lista->num_columnas; i++)
        if (arr_GetPunteroST(lista->columnas, i, Columna_t)->esEditable == CIERTO) {
            columna = i;
            break;
        }
    i_lista_seleccionaPorPrograma(lista, ultimaFila, columna);
}

/* ---------------------------------------------------------------------------
 * Appearance of a row's cells
 * ------------------------------------------------------------------------- */

UBBOOL lista_getColorFondo(const Lista_t *lista, ubulong nColumna, ubulong fila, ubulong *color, UBBOOL *esRGB)
{
    vst_assert_no_null(color);
    vst_assert_no_null(esRGB);
    lista_item_fila_t *item = i_lista_fila(lista, fila)->item;
    const Columna_t *columna = i_columna_de_celda(lista, fila, nColumna);
    *esRGB = FALSO;
    if (columna->colorFondo != NULL &&
        i_color_aux(columna->colorFondo, item, color, esRGB, columna->colorFondo->es_color_RGB))
        return CIERTO;
    if (i_color_lista(lista->callback_dameColorRGB_fondo, item, color, esRGB))
        return CIERTO;
    *esRGB = FALSO;
    return FALSO;
}

UBBOOL lista_getColorFuente(const Lista_t *lista, ubulong nColumna, ubulong fila, ubulong *color, UBBOOL *esRGB)
{
    vst_assert_no_null(color);
    vst_assert_no_null(esRGB);
    lista_item_fila_t *item = i_lista_fila(lista, fila)->item;
    const Columna_t *columna = i_columna_de_celda(lista, fila, nColumna);
    *esRGB = FALSO;
    bool hay = columna->colorFuente != NULL
                   ? i_color_aux(columna->colorFuente, item, color, esRGB, columna->colorFuente->es_color_RGB)
                   : i_color_lista(lista->callback_dameColorRGB_fuente, item, color, esRGB);
    if (!hay)
        *esRGB = FALSO;
    return hay ? CIERTO : FALSO;
}

UBBOOL lista_getFuenteNegrita(const Lista_t *lista, ubulong nColumna, ubulong fila)
{
    lista_item_fila_t *item = i_lista_fila(lista, fila)->item;
    const Columna_t *columna = i_columna_de_celda(lista, fila, nColumna);
    if (columna->fuenteNegrita == NULL)
        return FALSO;
    ubulong valor = i_valor_aux(columna->fuenteNegrita, item);
    return valor != 0 && valor != LISTA_NINGUNA ? CIERTO : FALSO;
}

UBBOOL lista_getPonerControlItem(Lista_t *lista, ubulong fila, ubulong nColumna)
{
    const Columna_t *columna = i_columna_de_celda(lista, fila, nColumna);
    if (columna->tipoItemCelda != LISTA_COL_TIPO_BOTON && columna->tipoItemCelda != LISTA_COL_TIPO_CAJASEL)
        return FALSO;
    if (columna->funcPonerControl == NULL)
        return CIERTO;
    return columna->funcPonerControl(lista, fila, columna->datoPonerControl);
}

/* ---------------------------------------------------------------------------
 * The cell texts of a row
 * ------------------------------------------------------------------------- */

ubulong i_fila_num_celdas(const lista_fila_t *fila)
{
    vst_assert_no_null(fila);
    return fila->textos != nullptr ? fila->textos[0] : 0;
}

void i_fila_pon_texto(lista_fila_t *fila, ubulong nColumna, const wchar_t *texto)
{
    vst_assert_no_null(fila);
    vst_assert(nColumna < i_fila_num_celdas(fila));
    if (texto == nullptr)
        texto = L"";
    uint32_t *bloque = fila->textos;
    wchar_t *actual = i_unidades(bloque) + bloque[1 + nColumna];
    size_t largo = std::wcslen(texto);
    /* A text of the same length is written in place (not over itself). */
    if (std::wcslen(actual) == largo) {
        if (actual != texto)
            std::memmove(actual, texto, largo * sizeof(wchar_t));
        return;
    }
    /* Otherwise one new block: the texts before, the new one, the texts
     * after (their starts moved by the change of length). */
    uint32_t n = bloque[0];
    size_t unidades = i_num_unidades(bloque);
    size_t inicio = bloque[1 + nColumna], largoActual = std::wcslen(actual);
    size_t nuevas = unidades - largoActual + largo;
    vst_assert(nuevas <= UINT32_MAX);
    size_t bytes = (1 + n) * sizeof(uint32_t) + nuevas * sizeof(wchar_t);
    uint32_t *nuevo = static_cast<uint32_t *>(ubixspy_nousar_malloc(bytes));
    nuevo[0] = n;
    for (uint32_t c = 0; c < n; c++)
        nuevo[1 + c] = c <= nColumna ? bloque[1 + c]
                                     : static_cast<uint32_t>(bloque[1 + c] - largoActual + largo);
    const wchar_t *origen = i_unidades(bloque);
    wchar_t *destino = i_unidades(nuevo);
    std::memcpy(destino, origen, inicio * sizeof(wchar_t));
    std::memcpy(destino + inicio, texto, largo * sizeof(wchar_t));
    destino[inicio + largo] = L'\0';
    size_t tras = inicio + largoActual + 1;
    std::memcpy(destino + inicio + largo + 1, origen + tras, (unidades - tras) * sizeof(wchar_t));
    fila->textos = nuevo;
    ubixspy_nousar_free_pp(reinterpret_cast<void **>(&bloque), 0);
}

void i_fila_inserta_celda(lista_fila_t *fila, ubulong nColumna)
{
    vst_assert_no_null(fila);
    uint32_t *bloque = fila->textos;
    uint32_t n = bloque != nullptr ? bloque[0] : 0;
    vst_assert(nColumna <= n);
    if (bloque == nullptr) {
        fila->textos = i_crea_bloque(std::vector<const wchar_t *>(1, nullptr));
        return;
    }
    /* One new block: the new cell's end goes where its text starts. */
    size_t unidades = i_num_unidades(bloque);
    size_t inicio = nColumna < n ? bloque[1 + nColumna] : unidades;
    vst_assert(unidades + 1 <= UINT32_MAX);
    size_t bytes = (2 + n) * sizeof(uint32_t) + (unidades + 1) * sizeof(wchar_t);
    uint32_t *nuevo = static_cast<uint32_t *>(ubixspy_nousar_malloc(bytes));
    nuevo[0] = n + 1;
    for (uint32_t c = 0; c < n + 1; c++)
        nuevo[1 + c] = c < nColumna ? bloque[1 + c] : c == nColumna ? static_cast<uint32_t>(inicio) : bloque[c] + 1;
    const wchar_t *origen = i_unidades(bloque);
    wchar_t *destino = i_unidades(nuevo);
    std::memcpy(destino, origen, inicio * sizeof(wchar_t));
    destino[inicio] = L'\0';
    std::memcpy(destino + inicio + 1, origen + inicio, (unidades - inicio) * sizeof(wchar_t));
    fila->textos = nuevo;
    ubixspy_nousar_free_pp(reinterpret_cast<void **>(&bloque), 0);
}

void i_fila_quita_celda(lista_fila_t *fila, ubulong nColumna)
{
    vst_assert_no_null(fila);
    std::vector<const wchar_t *> textos = i_textos_bloque(fila->textos);
    vst_assert(nColumna < textos.size());
    textos.erase(textos.begin() + nColumna);
    i_reemplaza_bloque(fila, textos);
}
