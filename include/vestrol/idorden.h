/* Id-order paths: an item of a tree (a component, a tree-view item, a menu
 * item) named across runs by the ids of the items from the root down to it,
 * each with its order among the earlier siblings that share its id.
 *
 * The module never touches a tree itself: the caller hands it the callbacks
 * of its kind of tree (the item type is opaque here). A path is a pointer
 * array of idorden_t, root first, owning its steps (destroy it with
 * arr_DestruyeEstructurasConTipo(&ruta, idorden_destruye, idorden_t)). */
#ifndef VESTROL_IDORDEN_H
#define VESTROL_IDORDEN_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>
#include <companions/ubixsave.h>

/* Orders of a step are below this bound. */
#define IDORDEN_ORDEN_MAXIMO 100000u

UB_BEGIN_C

/* One step: the item's id (never empty, owned) and how many earlier siblings
 * in child order carry the same id. */
typedef struct idorden_t {
    char *id;
    ubulong orden;
} idorden_t;

/* The parent, or NULL for the root. */
typedef void *(*idorden_func_get_padre_t)(void *item);
/* The item's id (not owned). */
typedef const char *(*idorden_func_get_id_t)(void *item);
typedef ubulong (*idorden_func_get_num_hijos_t)(void *item);
/* The child at an index, or NULL for an empty place. */
typedef void *(*idorden_func_get_hijo_t)(void *item, ubulong indice);
/* Whether a search may descend into the item. */
typedef UBBOOL (*idorden_func_es_contenedor_t)(void *item);

/* id non-empty, orden below IDORDEN_ORDEN_MAXIMO. */
VESTROL_API idorden_t *idorden_crea(const char *id, ubulong orden);
VESTROL_API idorden_t *idorden_copia(const idorden_t *idorden);
/* Frees the step and clears the pointer. */
VESTROL_API void idorden_destruye(idorden_t **idorden);

/* Stored form: version (one byte, 0), the id (text), the order (ulong). */
VESTROL_API void idorden_graba(const idorden_t *idorden, ubixsave_t *fichero);
/* A stored step comes from outside (recordings): another version, a missing
 * or empty id, an order of IDORDEN_ORDEN_MAXIMO or more, or a failed read
 * gives NULL and leaves nothing allocated. */
VESTROL_API idorden_t *idorden_lee(ubixsave_t *fichero);

/* The path of item into a new array stored in *ruta (ruta required). */
VESTROL_API void idorden_creaRuta(void *item, ArrPuntero **ruta, idorden_func_get_padre_t func_get_padre,
                                  idorden_func_get_id_t func_get_id, idorden_func_get_num_hijos_t func_get_num_hijos,
                                  idorden_func_get_hijo_t func_get_hijo);
/* The item the path designates under raiz: NULL when the first id is not
 * raiz's; when a later step no longer matches, the first item (children
 * before their parent) whose id is the last step's, or NULL. func_es_contenedor
 * may be NULL. An empty path finds nothing. */
VESTROL_API void *idorden_no_usar_obten_hijo(void *raiz, const ArrPuntero *ruta, idorden_func_get_id_t func_get_id,
                                             idorden_func_es_contenedor_t func_es_contenedor,
                                             idorden_func_get_num_hijos_t func_get_num_hijos,
                                             idorden_func_get_hijo_t func_get_hijo);
/* The first item under raiz (raiz included) whose id equals id, children
 * before their parent, earlier children first; the items for which
 * func_es_contenedor (may be NULL) does not answer CIERTO are not looked into. */
VESTROL_API void *idorden_buscaItem(void *raiz, const char *id, idorden_func_es_contenedor_t func_es_contenedor,
                                    idorden_func_get_num_hijos_t func_get_num_hijos, idorden_func_get_id_t func_get_id,
                                    idorden_func_get_hijo_t func_get_hijo);

/* New text: each id of the (non-empty) path followed by a backslash and a space. */
VESTROL_API char *idorden_textoRuta(const ArrPuntero *ruta);
/* Appends the step's id, as wide text, to *texto (NULL counts as empty). */
VESTROL_API void idorden_concatenaTexto(const idorden_t *idorden, wchar_t **texto);
/* A new path from the parallel arrays of older recordings, or NULL when they
 * differ in length, an id is missing or empty or an order is out of range. */
VESTROL_API ArrPuntero *idorden_convierte_antiguos(const ArrCadena *ids, const ArrULong *ordenes);

UB_END_C

#endif
