// Identifies a node of a tree by a path of steps, each an id plus an order that tells apart
// siblings sharing that id, and finds the node again from the path. The tree is reached only
// through callbacks, so the code depends on no node type. idorden_creaRuta climbs from the item to
// the root to build the path; idorden_no_usar_obten_hijo descends it and, when a step below the
// root has no match, searches by the last id alone. Steps can also be saved, read back or built
// from parallel arrays.
#define VST_LUGAR "idorden (VESTROL.DLL)"
#include <vestrol/idorden.h>
#include "core/vstassert.h"

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#define i_VERSION_FICHERO 0

static void i_integridad(const idorden_t *idorden)
{
    vst_assert_no_null(idorden);
    vst_assert_no_null(idorden->id);
    vst_assert(idorden->id[0] != '\0');
    vst_assert(idorden->orden < IDORDEN_ORDEN_MAXIMO);
}

// Asks what i_integridad asserts. It serves values that come from a file or from old arrays, where
// a bad one must make the caller return NULL instead of raising an internal error.
static UBBOOL i_es_valido(const char *id, ubulong orden)
{
    return id != NULL && id[0] != '\0' && orden < IDORDEN_ORDEN_MAXIMO ? CIERTO : FALSO;
}

idorden_t *idorden_crea(const char *id, ubulong orden)
{
    vst_assert_no_null(id);
    vst_assert(id[0] != '\0');
    vst_assert(orden < IDORDEN_ORDEN_MAXIMO);
    idorden_t *idorden = UBIXSPY_MALLOC(idorden_t);
    idorden->id = cad_copia_cadena(id);
    idorden->orden = orden;
    return idorden;
}

idorden_t *idorden_copia(const idorden_t *idorden)
{
    i_integridad(idorden);
    return idorden_crea(idorden->id, idorden->orden);
}

void idorden_destruye(idorden_t **idorden)
{
    vst_assert_no_null(idorden);
    i_integridad(*idorden);
    // The id is a block of its own and is released first, while the record can still be reached.
    ubixstr_destruye(&(*idorden)->id);
    UBIXSPY_FREE(idorden, idorden_t);
}

void idorden_graba(const idorden_t *idorden, ubixsave_t *fichero)
{
    i_integridad(idorden);
    vst_assert_no_null(fichero);
    // Version, id, order: idorden_lee depends on this same sequence.
    ubixsave_graba_uchar(i_VERSION_FICHERO, fichero);
    ubixsave_graba_cadena(idorden->id, fichero);
    ubixsave_graba_ulong(idorden->orden, fichero);
}

/* The id read so far, released also when a trapped read failure passes through. */
struct IdLeido {
    char *texto = NULL;
    ~IdLeido() { ubixstr_destruye(&texto); }
};

idorden_t *idorden_lee(ubixsave_t *fichero)
{
    vst_assert_no_null(fichero);
    unsigned char version = ubixsave_lee_uchar(fichero);
    // The version is settled before the rest is read, since the layout that follows depends on it.
    if (ubixsave_hay_error(fichero) == CIERTO || version != i_VERSION_FICHERO)
        return NULL;
    IdLeido id;
    id.texto = ubixsave_lee_cadena(fichero);
    ubulong orden = ubixsave_lee_ulong(fichero);
    if (ubixsave_hay_error(fichero) == CIERTO || i_es_valido(id.texto, orden) == FALSO)
        return NULL;
    // The new record takes its own copy of the text, so the one read is still released on return.
    return idorden_crea(id.texto, orden);
}

/* How many children of padre before nodo (nodo included when found) carry
 * id; *encontrado tells whether nodo is among them. */
static ubulong i_cuenta_iguales_hasta(void *padre, void *nodo, const char *id, idorden_func_get_id_t func_get_id,
                                      idorden_func_get_num_hijos_t func_get_num_hijos,
                                      idorden_func_get_hijo_t func_get_hijo, UBBOOL *encontrado)
{
    ubulong num = func_get_num_hijos(padre), cuenta = 0;
    *encontrado = FALSO;
    for (ubulong i = 0; i < num; i++) {
        void *hijo = func_get_hijo(padre, i);
        // A null child takes up a position but never counts as a match.
        if (hijo == NULL)
            continue;
        // Counted before the identity test so that nodo itself is included: for children a, b, a
        // with nodo the last, the result is 2, which idorden_creaRuta turns into order 1.
        if (cad_cadenas_iguales(func_get_id(hijo), id) == CIERTO)
            cuenta++;
        if (hijo == nodo) {
            *encontrado = CIERTO;
            break;
        }
    }
    return cuenta;
}

// Steps are inserted at the front while climbing, so the finished path runs from the root down to
// item. The root has no parent to count in and gets order 0. The array and its steps pass to the
// caller through ruta.
void idorden_creaRuta(void *item, ArrPuntero **ruta, idorden_func_get_padre_t func_get_padre,
                      idorden_func_get_id_t func_get_id, idorden_func_get_num_hijos_t func_get_num_hijos,
                      idorden_func_get_hijo_t func_get_hijo)
{
    vst_assert_no_null(item);
    vst_assert_no_null(ruta);
    vst_assert_no_null(func_get_padre);
    vst_assert_no_null(func_get_id);
    vst_assert_no_null(func_get_num_hijos);
    vst_assert_no_null(func_get_hijo);
    ArrPuntero *idordenes = arr_CreaPunteroConTipo(0, idorden_t);
    for (void *nodo = item; nodo != NULL;) {
        void *padre = func_get_padre(nodo);
        const char *id = func_get_id(nodo);
        ubulong orden = 0;
        if (padre != NULL) {
            UBBOOL encontrado;
            orden = i_cuenta_iguales_hasta(padre, nodo, id, func_get_id, func_get_num_hijos, func_get_hijo,
                                           &encontrado);
            // Orders start at 0 while the count includes nodo, hence the decrement. If the parent
            // does not list nodo, the full count stays: with two siblings of that id the order is
            // 2, which matches neither of them.
            if (encontrado == CIERTO) {
                vst_assert(orden > 0);
                orden--;
            }
        }
        arr_InsertaPuntero(idordenes, 0, idorden_crea(id, orden));
        nodo = padre;
    }
    *ruta = idordenes;
}

/* The (orden + 1)-th child of padre whose id is id, or NULL. */
static void *i_hijo_con_id(void *padre, const char *id, ubulong orden, idorden_func_get_id_t func_get_id,
                           idorden_func_get_num_hijos_t func_get_num_hijos, idorden_func_get_hijo_t func_get_hijo)
{
    ubulong num = func_get_num_hijos(padre), vistos = 0;
    for (ubulong i = 0; i < num; i++) {
        void *hijo = func_get_hijo(padre, i);
        if (hijo != NULL && cad_cadenas_iguales(func_get_id(hijo), id) == CIERTO) {
            // Compared before counting, so order 0 returns the first match and order 1 the second.
            if (vistos == orden)
                return hijo;
            vistos++;
        }
    }
    return NULL;
}

// Depth first, with the children tried before the node itself: if a node and its descendant share
// the id, the descendant is returned. A node that func_es_contenedor rejects is still compared,
// but its children are not visited; with no such callback, every node is descended into.
static void *i_busca(void *nodo, const char *id, idorden_func_es_contenedor_t func_es_contenedor,
                     idorden_func_get_num_hijos_t func_get_num_hijos, idorden_func_get_id_t func_get_id,
                     idorden_func_get_hijo_t func_get_hijo)
{
    if (func_es_contenedor == NULL || func_es_contenedor(nodo) == CIERTO) {
        ubulong num = func_get_num_hijos(nodo);
        for (ubulong i = 0; i < num; i++) {
            void *hijo = func_get_hijo(nodo, i);
            if (hijo == NULL)
                continue;
            void *encontrado = i_busca(hijo, id, func_es_contenedor, func_get_num_hijos, func_get_id, func_get_hijo);
            if (encontrado != NULL)
                return encontrado;
        }
    }
    return cad_cadenas_iguales(func_get_id(nodo), id) == CIERTO ? nodo : NULL;
}

// func_es_contenedor is the one callback that may be NULL. The result can be raiz itself, when
// nothing below it matches.
void *idorden_buscaItem(void *raiz, const char *id, idorden_func_es_contenedor_t func_es_contenedor,
                        idorden_func_get_num_hijos_t func_get_num_hijos, idorden_func_get_id_t func_get_id,
                        idorden_func_get_hijo_t func_get_hijo)
{
    vst_assert_no_null(raiz);
    vst_assert_no_null(id);
    vst_assert_no_null(func_get_num_hijos);
    vst_assert_no_null(func_get_id);
    vst_assert_no_null(func_get_hijo);
    return i_busca(raiz, id, func_es_contenedor, func_get_num_hijos, func_get_id, func_get_hijo);
}

void *idorden_no_usar_obten_hijo(void *raiz, const ArrPuntero *ruta, idorden_func_get_id_t func_get_id,
                                 idorden_func_es_contenedor_t func_es_contenedor,
                                 idorden_func_get_num_hijos_t func_get_num_hijos,
                                 idorden_func_get_hijo_t func_get_hijo)
{
    vst_assert_no_null(raiz);
    vst_assert_no_null(ruta);
    vst_assert_no_null(func_get_id);
    vst_assert_no_null(func_get_num_hijos);
    vst_assert_no_null(func_get_hijo);
    ubulong num = arr_NumElemsPuntero(ruta);
    if (num == 0)
        return NULL;
    // Every step is checked up front because the descent may stop early and would leave the later
    // ones unexamined.
    for (ubulong i = 0; i < num; i++)
        i_integridad(arr_GetPunteroConTipo(ruta, i, idorden_t));
    const idorden_t *primero = arr_GetPunteroConTipo(ruta, 0, idorden_t);
    // The first step stands for raiz itself, so its order is ignored and the descent begins at
    // step 1. A root with another id ends here, without the search by id.
    if (cad_cadenas_iguales(primero->id, func_get_id(raiz)) == FALSO)
        return NULL;
    void *actual = raiz;
    for (ubulong i = 1; i < num && actual != NULL; i++) {
        const idorden_t *paso = arr_GetPunteroConTipo(ruta, i, idorden_t);
        actual = i_hijo_con_id(actual, paso->id, paso->orden, func_get_id, func_get_num_hijos, func_get_hijo);
    }
    if (actual != NULL)
        return actual;
    // Some step had no match, so the orders and the intermediate steps are dropped. For a path r,
    // x, b whose b now hangs from y, b is still found; if several nodes carry that id, the first
    // in i_busca's order is returned.
    const idorden_t *ultimo = arr_GetPunteroConTipo(ruta, num - 1, idorden_t);
    return i_busca(raiz, ultimo->id, func_es_contenedor, func_get_num_hijos, func_get_id, func_get_hijo);
}

char *idorden_textoRuta(const ArrPuntero *ruta)
{
    vst_assert_no_null(ruta);
    ubulong numElems = arr_NumElemsPuntero(ruta);
    vst_assert(numElems > 0);
    char *texto = cad_copia_cadena("");
    for (ubulong i = 0; i < numElems; i++) {
        const idorden_t *paso = arr_GetPunteroConTipo(ruta, i, idorden_t);
        i_integridad(paso);
        char *nuevo = nousar_formatea("%s%s\\ ", texto, paso->id);
        ubixstr_destruye(&texto);
        texto = nuevo;
    }
    return texto;
}

// *texto is replaced by a new block and the old one released, so no other pointer to the old text
// may be used afterwards. A NULL *texto counts as empty.
void idorden_concatenaTexto(const idorden_t *idorden, wchar_t **texto)
{
    i_integridad(idorden);
    vst_assert_no_null(texto);
    wchar_t *id = unicode_convierte_ANSI_a_UNICODE(idorden->id);
    wchar_t *nuevo = copiaforu_nousar_formatea(L"%s%s", *texto != NULL ? *texto : L"", id);
    widestr_destruye(&id);
    widestr_destruye(texto);
    *texto = nuevo;
}

ArrPuntero *idorden_convierte_antiguos(const ArrCadena *ids, const ArrULong *ordenes)
{
    vst_assert_no_null(ids);
    vst_assert_no_null(ordenes);
    ubulong num_items = arr_NumElemsCadena(ids);
    if (num_items != arr_NumElemsULong(ordenes))
        return NULL;
    // All pairs are checked before anything is built, so a bad one returns NULL with nothing to
    // release. Two empty arrays pass and give an empty path.
    for (ubulong i = 0; i < num_items; i++)
        if (i_es_valido(arr_GetCadena(ids, i), arr_GetULong(ordenes, i)) == FALSO)
            return NULL;
    ArrPuntero *ruta = arr_CreaPunteroConTipo(0, idorden_t);
    for (ubulong i = 0; i < num_items; i++)
        arr_AppendPunteroConTipo(ruta, idorden_crea(arr_GetCadena(ids, i), arr_GetULong(ordenes, i)), idorden_t);
    return ruta;
}
