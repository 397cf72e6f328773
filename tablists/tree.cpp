/* Tree views.
 *
 * Invariants of the model:
 *   - every item but the root has padre set and stands exactly once in its
 *     parent's hijos; the root stands in itemRaiz and is the only item
 *     without a parent;
 *   - itemSeleccionado, when set, is an item of the tree: a removal moves or
 *     clears it before the item is freed, whatever the receivers answer;
 *   - the native table is reached only through i_getImpl, which yields it
 *     while the window exists and the tree is not locked, so a locked or
 *     unopened tree changes its model only.
 * Re-entry guards: item_en_proceso_para_seleccionarse is set while a
 * selection change runs (native notices during it are answered at once or
 * ignored), seleccionandoEnNativo while the recorded selection is shown and
 * announced, borrando_item_sin_cambiar_a_siguiente while a removal without
 * selection handling runs. */
#define VST_LUGAR "tree (VESTROL.DLL)"
#include <vestrol/tree.h>
#include "core/vstassert.h"
#include "core/vestrol_int.h"

#include <vestrol/arbmenu.h>
#include <vestrol/compimpl.h>
#include <vestrol/dialogo.h>
#include <vestrol/evtitsel.h>
#include <vestrol/listarcp.h>
#include <vestrol/mnucontex.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_foco.h>
#include <vestrol/sespanel.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <string>
#include <vector>

// Keeps a tree of text items as a linked model and mirrors changes of structure, text, icons,
// check boxes and selection into a native control through a table of functions. A selection made
// by code first asks the receivers to let go of the current item, then records the new one, shows
// it natively and announces it. User actions travel the other way: the native side calls the
// tree_notifica functions, which update the model and tell the receivers. To rebuild a branch
// cheaply, lock the tree, fill the model and unlock, which hands the branch over in one native
// call.
#define i_MAX_CARACTERES_TEXTO_8BIT 9998

// One slot per native operation. i_NATIVO reports an internal error on a NULL slot, so a slot may
// stay empty just while nothing uses it. A new slot also needs its parameter and assignment in
// tree_creaImpl.
struct treeimpl_t {
    tree_func_item_t func_appendItem;
    tree_func_inserta_t func_insertaItem;
    tree_func_item_t func_quitaItem;
    tree_func_item_t func_setIconoItemAbierto;
    tree_func_item_t func_setIconoItemCerrado;
    tree_func_item_t func_setTexto;
    tree_func_item_t func_seleccionarItem;
    tree_func_item_t func_expandirItem;
    tree_func_item_t func_contraerItem;
    tree_func_item_t func_setCheckBoxItem;
    tree_func_item_en_punto_t func_dame_item_y_posicion_raton_relativa;
    tree_func_punto_de_item_t func_dame_posicion_raton_de_posicion_relativa_a_item;
    tree_func_item_t func_append_rama_recursivamente;
    tree_func_item_t func_append_ramas_hijas_recursivamente;
};

treeimpl_t *tree_creaImpl(tree_func_item_t func_appendItem, tree_func_inserta_t func_insertaItem,
                          tree_func_item_t func_quitaItem, tree_func_item_t func_setIconoItemAbierto,
                          tree_func_item_t func_setIconoItemCerrado, tree_func_item_t func_setTexto,
                          tree_func_item_t func_seleccionarItem, tree_func_item_t func_expandirItem,
                          tree_func_item_t func_contraerItem, tree_func_item_t func_setCheckBoxItem,
                          tree_func_item_en_punto_t func_dame_item_y_posicion_raton_relativa,
                          tree_func_punto_de_item_t func_dame_posicion_raton_de_posicion_relativa_a_item,
                          tree_func_item_t func_append_rama_recursivamente,
                          tree_func_item_t func_append_ramas_hijas_recursivamente)
{
    // The block is not requested zeroed, so a slot left unassigned here would hold garbage and
    // pass the NULL test of i_NATIVO.
    treeimpl_t *impl = UBIXSPY_MALLOC(treeimpl_t);
    impl->func_appendItem = func_appendItem;
    impl->func_insertaItem = func_insertaItem;
    impl->func_quitaItem = func_quitaItem;
    impl->func_setIconoItemAbierto = func_setIconoItemAbierto;
    impl->func_setIconoItemCerrado = func_setIconoItemCerrado;
    impl->func_setTexto = func_setTexto;
    impl->func_seleccionarItem = func_seleccionarItem;
    impl->func_expandirItem = func_expandirItem;
    impl->func_contraerItem = func_contraerItem;
    impl->func_setCheckBoxItem = func_setCheckBoxItem;
    impl->func_dame_item_y_posicion_raton_relativa = func_dame_item_y_posicion_raton_relativa;
    impl->func_dame_posicion_raton_de_posicion_relativa_a_item = func_dame_posicion_raton_de_posicion_relativa_a_item;
    impl->func_append_rama_recursivamente = func_append_rama_recursivamente;
    impl->func_append_ramas_hijas_recursivamente = func_append_ramas_hijas_recursivamente;
    return impl;
}

/* The native table while the window exists and the tree is not locked. */
static const treeimpl_t *i_getImpl(const tree_t *tree)
{
    const Componente_t *comp = tree->comp;
    if (tree->bloqueado == CIERTO || comp == NULL || comp->creado == FALSO || comp->impl == NULL)
        return NULL;
    return (const treeimpl_t *)compimpl_getDatos(comp->impl);
}

// Runs one native operation, or nothing if i_getImpl gives NULL. The arguments are then not
// evaluated either, so they must carry no side effects. Being a macro, it reports the slot's name
// and the caller's line.
#define i_NATIVO(tree, slot, ...)                                          \
    do {                                                                   \
        const treeimpl_t *impl_ = i_getImpl(tree);                         \
        if (impl_ != NULL) {                                               \
            if (impl_->slot == NULL)                                       \
                error_interno("(impl->" #slot ") != NULL", VST_LUGAR, __LINE__, 0); \
            impl_->slot((tree), __VA_ARGS__);                              \
        }                                                                  \
    } while (0)

/* ---- Items ---- */

static tree_item_t *i_creaItem(wchar_t **texto)
{
    // Takes over the text and clears the caller's pointer, leaving one owner. Fields start at zero
    // except those set below; idUnico holds UB_ULONG_MAX until tree_setIdUnico gives it a value.
    tree_item_t *item = UBIXSPY_CALLOC(1, tree_item_t);
    item->texto = *texto;
    *texto = NULL;
    item->hijos = arr_CreaPuntero(0);
    item->checkBoxActivo = CIERTO;
    item->idUnico = UB_ULONG_MAX;
    return item;
}

// Both fields are cleared before the destroy function runs, so if that function reaches the owner
// again it finds no datum and a second release does nothing. A datum without a destroy function is
// merely dropped.
static void i_liberaDato(void **dato, tree_destruyeDato_t *destruye)
{
    void *valor = *dato;
    tree_destruyeDato_t funcion = *destruye;
    *dato = NULL;
    *destruye = NULL;
    if (valor != NULL && funcion != NULL)
        funcion(valor);
}

// Frees a single item. hijos goes as a bare array, so the sub-items must be gone already, as the
// order in i_destruyeItem ensures. Icons are left alone, and treeWinItem is released through
// tree_liberaDatosItem, not here.
static void i_destruyeUno(tree_item_t **item)
{
    tree_item_t *it = *item;
    widestr_destruye(&it->texto);
    arr_DestruyePuntero(&it->hijos);
    i_liberaDato(&it->datos_item_usuario, &it->destruyeDatosItemUsuario);
    UBIXSPY_FREE(item, tree_item_t);
}

/* Frees the item and its sub-items, depth first in child order, each datum
 * once. An explicit stack keeps deep trees off the call stack. */
static void i_destruyeItem(tree_item_t **item)
{
    vst_assert_no_null(item);
    vst_assert_no_null(*item);
    struct Marco {
        tree_item_t *item;
        ubulong siguiente;
    };
    std::vector<Marco> pila;
    pila.push_back({*item, 0});
    *item = NULL;
    while (!pila.empty()) {
        // A pass either descends into one more child or, with none left, frees the item on top.
        // For a root R with A (child A1) and B, the order is A1, A, B, R.
        Marco &marco = pila.back();
        if (marco.siguiente < arr_NumElemsPuntero(marco.item->hijos)) {
            tree_item_t *hijo = (tree_item_t *)arr_GetPuntero(marco.item->hijos, marco.siguiente);
            arr_SetPuntero(marco.item->hijos, marco.siguiente, NULL);
            // Advance before the push: push_back may move the vector's storage, and marco is a
            // reference into it that must not be used afterwards.
            marco.siguiente++;
            pila.push_back({hijo, 0});
            continue;
        }
        tree_item_t *hecho = marco.item;
        pila.pop_back();
        i_destruyeUno(&hecho);
    }
}

// Linear search by pointer among the siblings. An item missing from its parent's hijos means a
// broken model, so the assert stops it instead of letting UB_ULONG_MAX be used as an index.
static ubulong i_indiceEnPadre(const tree_item_t *item)
{
    vst_assert_no_null(item->padre);
    ubulong pos = arr_BuscarPuntero(item->padre->hijos, item);
    vst_assert(pos != UB_ULONG_MAX);
    return pos;
}

// Climbs by padre, so the cost is the item's depth and not the size of the branch. An item counts
// as being under itself, and a NULL item gives FALSO.
static UBBOOL i_estaDebajoOEs(const tree_item_t *item, const tree_item_t *ancestro)
{
    for (const tree_item_t *it = item; it != NULL; it = it->padre)
        if (it == ancestro)
            return CIERTO;
    return FALSO;
}

/* Takes the item out of the native tree and of its parent (or of the root). */
static void i_desenganchaItem(tree_t *tree, tree_item_t *item)
{
    // The native removal goes first, while padre and the sibling positions still describe where
    // the item stands. Its sub-items stay linked to it, so tree_mueveItem can hang the whole
    // branch elsewhere.
    i_NATIVO(tree, func_quitaItem, item);
    if (item->padre == NULL) {
        vst_assert(tree->itemRaiz == item);
        tree->itemRaiz = NULL;
    } else {
        arr_BorrarPuntero(item->padre->hijos, i_indiceEnPadre(item));
        item->padre = NULL;
    }
}

static void i_quitaYDestruye(tree_t *tree, tree_item_t **item)
{
    i_desenganchaItem(tree, *item);
    // The item is already unhooked, but its sub-items still reach it through padre, so the test
    // must come before i_destruyeItem. itemSeleccionado is not handled here: callers move or clear
    // it beforehand.
    if (tree->itemExpandido != NULL && i_estaDebajoOEs(tree->itemExpandido, *item) == CIERTO)
        tree->itemExpandido = NULL;
    if (tree->itemCheckBox != NULL && i_estaDebajoOEs(tree->itemCheckBox, *item) == CIERTO)
        tree->itemCheckBox = NULL;
    i_destruyeItem(item);
}

/* Links the item at pos among padre's children (or as the root); FALSO when
 * a root is asked for while one exists. */
static UBBOOL i_enganchaItem(tree_t *tree, tree_item_t *padre, ubulong pos, tree_item_t *item, UBBOOL alFinal)
{
    if (padre == NULL) {
        vst_assert(pos == 0);
        if (tree->itemRaiz != NULL) {
            error_interno_no_fatal("tree->itemRaiz == NULL", VST_LUGAR, __LINE__);
            return FALSO;
        }
        tree->itemRaiz = item;
        item->padre = NULL;
        if (alFinal == CIERTO)
            i_NATIVO(tree, func_appendItem, item);
        else
            i_NATIVO(tree, func_insertaItem, item, (tree_item_t *)NULL);
        return CIERTO;
    }
    ubulong num = arr_NumElemsPuntero(padre->hijos);
    vst_assert(pos <= num);
    item->padre = padre;
    // In both branches the model is linked before the native call, so the native function receives
    // an item that already has its parent and position. Appending does not use pos.
    if (alFinal == CIERTO) {
        arr_AppendPuntero(padre->hijos, item);
        i_NATIVO(tree, func_appendItem, item);
    } else {
        arr_InsertaPuntero(padre->hijos, pos, item);
        // Read after the insertion, which does not disturb pos - 1. Inserting X at 2 among A, B, C
        // gives A, B, X, C, and anterior is B; at 0 the native function gets NULL.
        tree_item_t *anterior = pos > 0 ? (tree_item_t *)arr_GetPuntero(padre->hijos, pos - 1) : NULL;
        i_NATIVO(tree, func_insertaItem, item, anterior);
    }
    return CIERTO;
}

// Common path of the public insertions. The text is taken over even on failure: if the tree
// already has a root, the new item is destroyed with its text and the result is NULL.
static tree_item_t *i_insertaItem(tree_t *tree, tree_item_t *padre, ubulong pos, UBBOOL alFinal, wchar_t **texto)
{
    vst_assert_no_null(tree);
    tree_item_t *item = i_creaItem(texto);
    if (i_enganchaItem(tree, padre, pos, item, alFinal) == FALSO) {
        i_destruyeItem(&item);
        return NULL;
    }
    return item;
}

tree_item_t *tree_insertaItem(tree_t *tree, tree_item_t *padre, const char *texto)
{
    wchar_t *textoW = unicode_convierte_ANSI_a_UNICODE(texto != NULL ? texto : "");
    return i_insertaItem(tree, padre, 0, CIERTO, &textoW);
}

tree_item_t *tree_insertaItemW(tree_t *tree, tree_item_t *padre, const wchar_t *texto)
{
    wchar_t *textoW = widestr_copia(texto != NULL ? texto : L"");
    return i_insertaItem(tree, padre, 0, CIERTO, &textoW);
}

// pos may equal the number of children, which puts the item last: with 3 children, 0 to 3 are
// valid. For a root it must be 0.
tree_item_t *tree_insertaItemEnPosicionW(tree_t *tree, tree_item_t *padre, ubulong pos, const wchar_t *texto)
{
    vst_assert_no_null(tree);
    if (padre == NULL)
        vst_assert(pos == 0);
    else
        vst_assert(pos <= arr_NumElemsPuntero(padre->hijos));
    wchar_t *textoW = widestr_copia(texto != NULL ? texto : L"");
    return i_insertaItem(tree, padre, pos, FALSO, &textoW);
}

/* ---- Selection ---- */

static UBBOOL i_deseleccion(tree_t *tree, ubulong flag, UBBOOL porCodigo)
{
    return comp_procesaDeseleccion(tree->comp, 0, 0, 0, 0, flag, porCodigo);
}

// Records the selection with no native call and no notice. itemExpandido follows along, so
// tree_getItemExpandido then returns the selected item even if another was opened last.
void tree_asignaItemSeleccionado(tree_t *tree, tree_item_t *item)
{
    vst_assert_no_null(tree);
    tree->itemSeleccionado = item;
    tree->itemExpandido = item;
}

static void i_fijaSeleccion(tree_t *tree, tree_item_t *item, UBBOOL porCodigo)
{
    tree_asignaItemSeleccionado(tree, item);
    // A nested call, for example from a receiver that answers a native selection with another one,
    // records its item but neither shows nor announces it, which stops an endless chain. A NULL
    // selection is recorded silently too.
    if (tree->itemSeleccionado == NULL || tree->seleccionandoEnNativo == CIERTO)
        return;
    Componente_t *comp = tree->comp;
    tree->seleccionandoEnNativo = CIERTO;
    i_NATIVO(tree, func_seleccionarItem, tree->itemSeleccionado);
    comp_procesaSeleccion(comp, 0, 0, 0, 0, 0, porCodigo);
    /* A receiver may have destroyed the tree with its component. */
    if (vestrol_esta_vivo(comp) == CIERTO)
        tree->seleccionandoEnNativo = FALSO;
}

/* A refused deselection keeps the current item, unless that item is being
 * deleted (flag 1): then the selection moves anyway. */
static void i_cambiaSeleccion(tree_t *tree, tree_item_t *item, ubulong flag)
{
    // With nothing selected there is no item to let go of, so the change counts as accepted.
    UBBOOL aceptado = CIERTO;
    if (tree->itemSeleccionado != NULL)
        aceptado = i_deseleccion(tree, flag, CIERTO);
    if (aceptado == CIERTO || flag == 1) {
        i_fijaSeleccion(tree, item, CIERTO);
    } else {
        // Refused with a flag other than 1: the model keeps its item and the native table is told
        // to show it once more.
        i_NATIVO(tree, func_seleccionarItem, tree->itemSeleccionado);
    }
}

static void i_seleccionaConFlag(tree_t *tree, tree_item_t *item, ubulong flag)
{
    vst_assert_no_null(tree);
    // A receiver that asks for another selection while an item is being selected stops at this
    // assert. It can instead read the target with tree_getItemEnProcesoDeSeleccionarse, which
    // during the deselection differs from the recorded selection.
    vst_assert(tree->item_en_proceso_para_seleccionarse == NULL);
    tree->item_en_proceso_para_seleccionarse = item;
    i_cambiaSeleccion(tree, item, flag);
    tree->item_en_proceso_para_seleccionarse = NULL;
}

void tree_setItemSeleccionado(tree_t *tree, tree_item_t *item)
{
    i_seleccionaConFlag(tree, item, 0);
}

// A flag of 1 moves the selection even against a refusal, as the removals need;
// tree_setItemSeleccionado passes 0, where a refusal holds.
void tree_setItemSeleccionadoEx(tree_t *tree, tree_item_t *item, ubulong flag)
{
    i_seleccionaConFlag(tree, item, flag);
}

// Repeats the notices for the current item without changing it or touching the native table. If
// the deselection is refused, the selection notice is not sent.
void tree_actualizaSeleccion(tree_t *tree)
{
    vst_assert_no_null(tree);
    if (i_deseleccion(tree, 0, CIERTO) == CIERTO)
        comp_procesaSeleccion(tree->comp, 0, 0, 0, 0, 0, CIERTO);
}

tree_item_t *tree_getItemSeleccionado(const tree_t *tree)
{
    vst_assert_no_null(tree);
    return tree->itemSeleccionado;
}

tree_item_t *tree_getItemEnProcesoDeSeleccionarse(const tree_t *tree)
{
    vst_assert_no_null(tree);
    return tree->item_en_proceso_para_seleccionarse;
}

/* ---- Removal ---- */

static tree_item_t *i_siguienteASeleccionar(const tree_item_t *item)
{
    // Picks the previous sibling, else the next one, else the parent, and nothing for the root.
    // With children A, B, C, removing B selects A and removing A selects B, while an only child
    // gives way to its parent. None of these lies in the removed branch, so the result outlives
    // the removal.
    if (item->padre == NULL)
        return NULL;
    ubulong pos = arr_BuscarPuntero(item->padre->hijos, item);
    vst_assert(pos != UB_ULONG_MAX);
    if (pos > 0)
        return (tree_item_t *)arr_GetPuntero(item->padre->hijos, pos - 1);
    if (arr_NumElemsPuntero(item->padre->hijos) < 2)
        return item->padre;
    return (tree_item_t *)arr_GetPuntero(item->padre->hijos, 1);
}

void tree_quitaItem(tree_t *tree, tree_item_t **item)
{
    vst_assert_no_null(tree);
    vst_assert_no_null(item);
    vst_assert_no_null(*item);
    if (tree->itemSeleccionado != NULL && i_estaDebajoOEs(tree->itemSeleccionado, *item) == CIERTO) {
        // Worked out now because it needs the item's place among its siblings, which is lost once
        // the item is unhooked.
        tree_item_t *siguiente = i_siguienteASeleccionar(*item);
        // The deselection runs while the old item is still alive, so receivers can look at it, but
        // their answer cannot stop the removal. The line after it clears the field again, whatever
        // the receivers did meanwhile.
        tree_setItemSeleccionadoEx(tree, NULL, 1);
        tree->itemSeleccionado = NULL;
        i_quitaYDestruye(tree, item);
        // With no successor, as when the root goes, this records an empty selection and announces
        // nothing.
        tree_setItemSeleccionadoEx(tree, siguiente, 1);
    } else {
        i_quitaYDestruye(tree, item);
    }
}

// Removes without choosing a successor or telling the selection receivers. While the flag is set,
// tree_notificaSeleccion drops the selections that the native control may report because of the
// removal. Calls do not nest.
void tree_quitaItemSinCambiarASiguiente(tree_t *tree, tree_item_t **item)
{
    vst_assert_no_null(tree);
    vst_assert_no_null(item);
    vst_assert_no_null(*item);
    vst_assert(tree->borrando_item_sin_cambiar_a_siguiente == FALSO);
    tree->borrando_item_sin_cambiar_a_siguiente = CIERTO;
    /* The selection never stays on a freed item. */
    if (tree->itemSeleccionado != NULL && i_estaDebajoOEs(tree->itemSeleccionado, *item) == CIERTO)
        tree->itemSeleccionado = NULL;
    i_quitaYDestruye(tree, item);
    tree->borrando_item_sin_cambiar_a_siguiente = FALSO;
}

void tree_quitaHijos(tree_t *tree, tree_item_t *item)
{
    vst_assert_no_null(tree);
    vst_assert_no_null(item);
    if (tree->itemSeleccionado != NULL && tree->itemSeleccionado != item &&
        i_estaDebajoOEs(tree->itemSeleccionado, item) == CIERTO) {
        // A selection inside the branch moves up to the item itself, which survives. The check
        // after it forces that result if a receiver left something else selected, since that could
        // be an item about to be freed.
        tree_setItemSeleccionadoEx(tree, item, 1);
        if (tree->itemSeleccionado != item)
            tree->itemSeleccionado = item;
    }
    /* First child first, as many times as there are children; the array is
     * emptied once at the end so wide items stay linear. */
    ubulong num = arr_NumElemsPuntero(item->hijos);
    for (ubulong i = 0; i < num; i++) {
        tree_item_t *hijo = (tree_item_t *)arr_GetPuntero(item->hijos, i);
        i_NATIVO(tree, func_quitaItem, hijo);
        // i_quitaYDestruye would delete the child from hijos each time, so its clearing of these
        // two fields is repeated here; a new field that points to an item needs the same care in
        // both places.
        if (tree->itemExpandido != NULL && i_estaDebajoOEs(tree->itemExpandido, hijo) == CIERTO)
            tree->itemExpandido = NULL;
        if (tree->itemCheckBox != NULL && i_estaDebajoOEs(tree->itemCheckBox, hijo) == CIERTO)
            tree->itemCheckBox = NULL;
        arr_SetPuntero(item->hijos, i, NULL);
        i_destruyeItem(&hijo);
    }
    arr_RedimensionaPuntero(item->hijos, 0);
}

void tree_vaciaArbol(tree_t *tree)
{
    vst_assert_no_null(tree);
    // The receivers hear of the deselection with the deletion flag and their answer is discarded.
    // No selection notice follows, as no item is left to select.
    if (tree->itemSeleccionado != NULL)
        (void)i_deseleccion(tree, 1, CIERTO);
    tree->itemSeleccionado = NULL;
    if (tree->itemRaiz != NULL) {
        // A local copy is needed: i_desenganchaItem sets itemRaiz to NULL before the freeing, so
        // passing the address of that field would lose the item.
        tree_item_t *raiz = tree->itemRaiz;
        i_quitaYDestruye(tree, &raiz);
    }
    tree->itemExpandido = NULL;
    tree->itemCheckBox = NULL;
}

// Moves a whole branch, keeping its items and their data. Hanging an item under itself would cut a
// closed loop off the tree, and a second root is not allowed; both cases report a non-fatal error
// and return FALSO with the tree unchanged.
UBBOOL tree_mueveItem(tree_t *tree, tree_item_t *item, tree_item_t *nuevoPadre, ubulong pos)
{
    vst_assert_no_null(tree);
    vst_assert_no_null(item);
    if (nuevoPadre != NULL && i_estaDebajoOEs(nuevoPadre, item) == CIERTO) {
        error_interno_no_fatal("i_estaDebajoOEs(nuevoPadre, item) == FALSO", VST_LUGAR, __LINE__);
        return FALSO;
    }
    if (nuevoPadre == NULL && item != tree->itemRaiz && tree->itemRaiz != NULL) {
        error_interno_no_fatal("tree->itemRaiz == NULL", VST_LUGAR, __LINE__);
        return FALSO;
    }
    // pos counts places with the item already taken out. Under the same parent of A, B, C, moving
    // A to 2 is accepted, as 3 - 1 = 2, and gives B, C, A; 3 fails the assert. For a root pos must
    // be 0.
    ubulong num = nuevoPadre == NULL ? 0 : arr_NumElemsPuntero(nuevoPadre->hijos) - (item->padre == nuevoPadre ? 1 : 0);
    vst_assert(pos <= num);
    // The selection is set aside while the item hangs nowhere, then put back and shown natively
    // without a notice to the receivers.
    tree_item_t *seleccionado = tree->itemSeleccionado;
    tree->itemSeleccionado = NULL;
    i_desenganchaItem(tree, item);
    UBBOOL enganchado = i_enganchaItem(tree, nuevoPadre, pos, item, FALSO);
    vst_assert(enganchado == CIERTO);
    tree->itemSeleccionado = seleccionado;
    i_NATIVO(tree, func_seleccionarItem, tree->itemSeleccionado);
    return CIERTO;
}

/* ---- Texts, icons, structure ---- */

void tree_setTextoItem(tree_t *tree, tree_item_t *item, const char *texto)
{
    wchar_t *textoW = unicode_convierte_ANSI_a_UNICODE(texto != NULL ? texto : "");
    tree_setTextoItemW(tree, item, textoW);
    widestr_destruye(&textoW);
}

void tree_setTextoItemW(tree_t *tree, tree_item_t *item, const wchar_t *texto)
{
    vst_assert_no_null(tree);
    vst_assert_no_null(item);
    // Copied before the old text is freed, so a caller may pass the item's own text as obtained
    // from tree_getTextoItemW.
    wchar_t *nuevo = widestr_copia(texto != NULL ? texto : L"");
    widestr_destruye(&item->texto);
    item->texto = nuevo;
    i_NATIVO(tree, func_setTexto, item);
}

const wchar_t *tree_getTextoItemW(const tree_item_t *item)
{
    vst_assert_no_null(item);
    return item->texto;
}

// The result lives in one static string shared by all items: the next call overwrites it, so copy
// it before asking for another text. Long texts are cut before the conversion; one of 10000 wide
// characters loses its last 2.
const char *tree_getTextoItem(const tree_item_t *item)
{
    static std::string s_texto;
    vst_assert_no_null(item);
    std::wstring corto(item->texto);
    if (corto.size() > i_MAX_CARACTERES_TEXTO_8BIT)
        corto.resize(i_MAX_CARACTERES_TEXTO_8BIT);
    char *convertido = unicode_UNICODE_a_ANSI(corto.c_str());
    s_texto.assign(convertido != NULL ? convertido : "");
    ubixstr_destruye(&convertido);
    return s_texto.c_str();
}

// The tree stores the pointer and frees neither the previous icon nor this one, so the image must
// stay alive for as long as the item refers to it.
void tree_setIconoItemAbierto(tree_t *tree, tree_item_t *item, Imagen_t *icono)
{
    vst_assert_no_null(tree);
    vst_assert_no_null(item);
    item->iconoAbierto = icono;
    i_NATIVO(tree, func_setIconoItemAbierto, item);
}

void tree_setIconoItemCerrado(tree_t *tree, tree_item_t *item, Imagen_t *icono)
{
    vst_assert_no_null(tree);
    vst_assert_no_null(item);
    item->iconoCerrado = icono;
    i_NATIVO(tree, func_setIconoItemCerrado, item);
}

Imagen_t *tree_getIconoAbiertoItem(const tree_item_t *item)
{
    vst_assert_no_null(item);
    return item->iconoAbierto;
}

tree_item_t *tree_getItemRaiz(const tree_t *tree)
{
    vst_assert_no_null(tree);
    return tree->itemRaiz;
}

tree_item_t *tree_getPadreItem(const tree_item_t *item)
{
    vst_assert_no_null(item);
    return item->padre;
}

// Gives the item's own array, not a copy. Treat it as read-only: a change made through it would
// bypass padre and the native table. Indices shift with insertions and removals.
ArrPuntero *tree_getHijosItem(const tree_item_t *item)
{
    vst_assert_no_null(item);
    return item->hijos;
}

ubulong tree_getNumHijos(const tree_item_t *item)
{
    vst_assert_no_null(item);
    return arr_NumElemsPuntero(item->hijos);
}

tree_item_t *tree_getHijo(const tree_item_t *item, ubulong indice)
{
    vst_assert_no_null(item);
    vst_assert(indice < arr_NumElemsPuntero(item->hijos));
    return (tree_item_t *)arr_GetPuntero(item->hijos, indice);
}

ubulong tree_getIndiceHijo(const tree_item_t *item)
{
    vst_assert_no_null(item);
    const tree_item_t *item_padre = item->padre;
    vst_assert_no_null(item_padre);
    return i_indiceEnPadre(item);
}

/* ---- Data ---- */

void tree_setDatosItemUsuario(tree_item_t *item, void *datos, tree_destruyeDato_t destruye)
{
    vst_assert_no_null(item);
    vst_assert_no_null(datos);
    // A datum is set once per item; a second call stops here even with the same pointer. If
    // destruye is given, it runs when the item is freed.
    vst_assert(item->datos_item_usuario == NULL);
    item->datos_item_usuario = datos;
    item->destruyeDatosItemUsuario = destruye;
}

void *tree_getDatosItemUsuario(const tree_item_t *item)
{
    vst_assert_no_null(item);
    return item->datos_item_usuario;
}

void tree_setDatosArbol(tree_t *tree, void *datos, tree_destruyeDato_t destruye)
{
    vst_assert_no_null(tree);
    vst_assert(datos != NULL || destruye == NULL);
    // Setting the same datum again just replaces its destroy function. Going on would release the
    // datum and then store the dead pointer.
    if (tree->datosArbol == datos) {
        tree->destruyeDatosArbol = destruye;
        return;
    }
    i_liberaDato(&tree->datosArbol, &tree->destruyeDatosArbol);
    tree->datosArbol = datos;
    tree->destruyeDatosArbol = destruye;
}

void *tree_getDatosArbol(const tree_t *tree)
{
    vst_assert_no_null(tree);
    return tree->datosArbol;
}

void tree_setIdUnico(tree_item_t *item, ubulong id)
{
    vst_assert_no_null(item);
    item->idUnico = id;
}

ubulong tree_getIdUnico(const tree_item_t *item)
{
    vst_assert_no_null(item);
    return item->idUnico;
}

void tree_setDatosItem(tree_item_t *item, void *treeWinItem)
{
    vst_assert_no_null(item);
    vst_assert_no_null(treeWinItem);
    // Links the item to its native counterpart, once. Another can be set after
    // tree_liberaDatosItem, provided that libera left the pointer NULL.
    vst_assert(item->treeWinItem == NULL);
    item->treeWinItem = treeWinItem;
}

void *tree_getDatosItem(const tree_item_t *item)
{
    vst_assert_no_null(item);
    return item->treeWinItem;
}

void tree_liberaDatosItem(tree_item_t *item, tree_liberaDatosItem_t libera)
{
    vst_assert_no_null(item);
    vst_assert_no_null(libera);
    vst_assert_no_null(item->treeWinItem);
    // The field's address is passed so that libera can clear it besides freeing; nothing here
    // clears it afterwards.
    libera(&item->treeWinItem);
}

/* ---- Expansion ---- */

static void i_avisaApertura(tree_t *tree, tree_item_t *item, UBBOOL expandido, UBBOOL porCodigo)
{
    // Stored before the event because the event's arguments do not name the item: receivers ask
    // tree_getItemExpandido, which here gives the item just opened or closed. Both cases share one
    // receiver list and differ in the event type. Nothing touches the tree after the event, so a
    // receiver may destroy it.
    tree->itemExpandido = item;
    item->expandido = expandido;
    comp_procesaEventoSeleccion(tree->comp, tree->receptoresApertura,
                                expandido == CIERTO ? ITSEL_SELECCIONADO : ITSEL_DESELECCIONADO, 0, 0,
                                UB_ULONG_MAX, 0, UB_ULONG_MAX, NULL, porCodigo);
}

void tree_setExpandeItem(tree_t *tree, tree_item_t *item)
{
    vst_assert_no_null(tree);
    vst_assert_no_null(item);
    i_NATIVO(tree, func_expandirItem, item);
    i_avisaApertura(tree, item, CIERTO, CIERTO);
}

void tree_setContraeItem(tree_t *tree, tree_item_t *item)
{
    vst_assert_no_null(tree);
    vst_assert_no_null(item);
    i_NATIVO(tree, func_contraerItem, item);
    i_avisaApertura(tree, item, FALSO, CIERTO);
}

UBBOOL tree_estaExpandidoItem(const tree_item_t *item)
{
    vst_assert_no_null(item);
    return item->expandido;
}

tree_item_t *tree_getItemExpandido(const tree_t *tree)
{
    vst_assert_no_null(tree);
    return tree->itemExpandido;
}

/* ---- Check boxes ---- */

static void i_assertConCheckBoxes(const tree_t *tree)
{
    vst_assert_no_null(tree);
    vst_assert(tree->tieneCheckBoxes == CIERTO);
}

void tree_setTreeConCheckBoxes(tree_t *tree, UBBOOL conCheckBoxes)
{
    vst_assert_no_null(tree);
    const treeimpl_t *impl = i_getImpl(tree);
    // This has to be decided while no native table is reachable, that is, before the window exists
    // or with the tree locked.
    vst_assert(impl == NULL);
    tree->tieneCheckBoxes = conCheckBoxes;
}

void tree_setCheckBoxItem(tree_t *tree, tree_item_t *item, UBBOOL marcado)
{
    i_assertConCheckBoxes(tree);
    vst_assert_no_null(item);
    // Setting a mark also gives the item its check box. A value other than CIERTO counts as
    // unmarked. The receivers are not told; tree_notificaCambioCheckBox does that.
    item->conCheckBox = CIERTO;
    item->estadoCheckBox = marcado == CIERTO ? 1 : 0;
    i_NATIVO(tree, func_setCheckBoxItem, item);
}

void tree_setCheckBoxItemActivo(tree_t *tree, tree_item_t *item, UBBOOL activo)
{
    i_assertConCheckBoxes(tree);
    vst_assert_no_null(item);
    item->conCheckBox = CIERTO;
    item->checkBoxActivo = activo;
    i_NATIVO(tree, func_setCheckBoxItem, item);
}

void tree_setSinCheckBoxItem(tree_t *tree, tree_item_t *item)
{
    i_assertConCheckBoxes(tree);
    vst_assert_no_null(item);
    // The mark and the active state are kept, so a later tree_setCheckBoxItemActivo brings the box
    // back with its old mark.
    item->conCheckBox = FALSO;
    i_NATIVO(tree, func_setCheckBoxItem, item);
}

UBBOOL tree_tieneCheckBoxItem(const tree_t *tree, const tree_item_t *item)
{
    i_assertConCheckBoxes(tree);
    vst_assert_no_null(item);
    return item->conCheckBox;
}

UBBOOL tree_getCheckBoxItem(const tree_t *tree, const tree_item_t *item)
{
    i_assertConCheckBoxes(tree);
    vst_assert_no_null(item);
    vst_assert(item->conCheckBox == CIERTO);
    // tree_setCheckBoxItem stores 0 or 1; the state 2 counts as marked too, and other values are
    // an internal error.
    switch (item->estadoCheckBox) {
    case 0:
        return FALSO;
    case 1:
    case 2:
        return CIERTO;
    default:
        vst_default_error();
    }
}

void tree_setCallbacksAntesYTrasSeleccionCheckbox(tree_t *tree, tree_item_t *item, tree_funcCheckBox_t antes,
                                                  tree_funcCheckBox_t tras)
{
    i_assertConCheckBoxes(tree);
    vst_assert_no_null(item);
    // The item must have its check box before it gets these functions. They are just stored here,
    // and tree_notificaCambioCheckBox does not run them.
    vst_assert(item->conCheckBox == CIERTO);
    item->funcAntesSeleccionCheckBox = antes;
    item->funcTrasSeleccionCheckBox = tras;
}

tree_item_t *tree_getItemCheckBox(const tree_t *tree)
{
    vst_assert_no_null(tree);
    return tree->itemCheckBox;
}

/* ---- Receivers and settings ---- */

void tree_anadeReceptorApertura(tree_t *tree, ReceptorSeleccion_t *receptor)
{
    vst_assert_no_null(tree);
    // The tree takes the receiver over: tree_destruye destroys it along with its list, so the
    // caller must not. The same holds for the other two lists.
    listarcp_anadeReceptor(&tree->receptoresApertura, receptor, ReceptorSeleccion_t);
}

void tree_anadeReceptorCheckBox(tree_t *tree, ReceptorSeleccion_t *receptor)
{
    vst_assert_no_null(tree);
    listarcp_anadeReceptor(&tree->receptoresCheckBox, receptor, ReceptorSeleccion_t);
}

void tree_anadeReceptorDobleClick(tree_t *tree, ReceptorAccion_t *receptor)
{
    vst_assert_no_null(tree);
    listarcp_anadeReceptor(&tree->receptoresDobleClick, receptor, ReceptorAccion_t);
}

// Like the settings after it, this just stores the value and makes no native call, so a native
// control already built is not told.
void tree_setAnchoMinimo(tree_t *tree, ubulong ancho)
{
    vst_assert_no_null(tree);
    tree->anchoMinimo = ancho;
}

void tree_setMostrarIconos(tree_t *tree, UBBOOL mostrar, ubulong ancho, ubulong alto)
{
    vst_assert_no_null(tree);
    tree->mostrarIconos = mostrar;
    tree->anchoIconos = ancho;
    tree->altoIconos = alto;
}

void tree_set_iconos_ya_tienen_aplicado_dark_mode(tree_t *tree, UBBOOL valor)
{
    vst_assert_no_null(tree);
    tree->iconosYaTienenAplicadoDarkMode = valor;
}

void tree_set_con_expandir_contraer_tras_doble_click(tree_t *tree, UBBOOL valor)
{
    vst_assert_no_null(tree);
    tree->conExpandirContraerTrasDobleClick = valor;
}

void tree_setSinBarraScrollHorizontal(tree_t *tree)
{
    vst_assert_no_null(tree);
    tree->conBarraScrollHorizontal = FALSO;
}

void tree_setMarcaCheckBoxesRecursivamente(tree_t *tree, UBBOOL valor)
{
    vst_assert_no_null(tree);
    tree->marcaCheckBoxesRecursivamente = valor;
}

/* ---- Locking ---- */

UBBOOL tree_bloquea_y_vacia(tree_t *tree)
{
    vst_assert_no_null(tree);
    vst_assert(tree->bloqueado == FALSO);
    // Emptied before locking, because the lock would keep the removal from the native table. Until
    // tree_desbloquea_y_rellena, insertions reach the model alone. Locks do not nest.
    tree_vaciaArbol(tree);
    tree->bloqueado = CIERTO;
    return CIERTO;
}

UBBOOL tree_bloquea_y_quitaHijos(tree_t *tree, tree_item_t *item)
{
    vst_assert_no_null(tree);
    vst_assert(tree->bloqueado == FALSO);
    tree_quitaHijos(tree, item);
    tree->bloqueado = CIERTO;
    return CIERTO;
}

void tree_desbloquea_y_rellena(tree_t *tree)
{
    vst_assert_no_null(tree);
    vst_assert(tree->bloqueado == CIERTO);
    // Unlocked first, or i_NATIVO would skip the filling. If 1000 items were inserted during the
    // lock, this makes one call into the table instead of 1000.
    tree->bloqueado = FALSO;
    if (tree->itemRaiz != NULL)
        i_NATIVO(tree, func_append_rama_recursivamente, tree->itemRaiz);
}

void tree_desbloquea_y_rellenaHijos(tree_t *tree, tree_item_t *item)
{
    vst_assert_no_null(tree);
    vst_assert_no_null(item);
    vst_assert(tree->bloqueado == CIERTO);
    tree->bloqueado = FALSO;
    // Hands over just what hangs from this item, so it must be the one given to
    // tree_bloquea_y_quitaHijos, and the changes made under the lock must stay below it.
    i_NATIVO(tree, func_append_ramas_hijas_recursivamente, item);
}

/* ---- Context menu ---- */

void tree_nousar_setMenuContextual(tree_t *tree, tree_creaMenuContextual_t funcion, void *dato)
{
    vst_assert_no_null(tree);
    vst_assert_no_null(funcion);
    tree->funcion_creaMenuContextual = funcion;
    tree->datoMenuContextual = dato;
}

void tree_lanzaMenuContextual(tree_t *tree, tree_item_t *item, ublong x, ublong y)
{
    vst_assert_no_null(tree);
    // Tested before the item, so without a menu function a NULL item is accepted. The function
    // hands its menu over, to be destroyed here after running, so it must build a new one for each
    // call; NULL means no menu this time.
    if (tree->funcion_creaMenuContextual == NULL)
        return;
    vst_assert_no_null(item);
    ArbolMenu_t *menu = tree->funcion_creaMenuContextual(tree, item, tree->datoMenuContextual);
    if (menu != NULL) {
        /* A tree outside any dialog runs the menu without one (its entries then fire nothing). */
        Componente_t *raiz = comp_getComponenteRaiz(tree->comp);
        Dialogo_t *dialogo = raiz->tipo == IT_DIALOGO ? dialogo_getDialogo(raiz) : NULL;
        (void)mnucontex_lanza_menu_contextual(menu, x, y, dialogo);
        arbmenu_destruye(&menu);
    }
}

/* ---- Hit testing ---- */

static const treeimpl_t *i_getImplHit(const tree_t *tree)
{
    vst_assert_no_null(tree);
    const Componente_t *comp = tree->comp;
    // Unlike i_getImpl, this ignores the lock and treats a missing window as an error, not as a
    // silent skip, since a caller asking about positions needs an answer.
    const treeimpl_t *impl = comp->creado == CIERTO && comp->impl != NULL
                                 ? (const treeimpl_t *)compimpl_getDatos(comp->impl)
                                 : NULL;
    vst_assert_no_null(impl);
    return impl;
}

tree_item_t *tree_dame_item_y_posicion_raton_relativa(tree_t *tree, ubulong x, ubulong y, ublong *xRelativa,
                                                      ublong *yRelativa)
{
    const treeimpl_t *impl = i_getImplHit(tree);
    ublong xr = 0, yr = 0;
    tree_item_t *item = NULL;
    // While locked, the native table may lag behind the model, so the answer is that no item lies
    // at the point.
    if (tree->bloqueado == FALSO) {
        vst_assert_no_null(impl->func_dame_item_y_posicion_raton_relativa);
        item = impl->func_dame_item_y_posicion_raton_relativa(tree, x, y, &xr, &yr);
    }
    // Either output may be NULL. Without an item both are 0, even if the native function wrote
    // something.
    if (xRelativa != NULL)
        *xRelativa = item != NULL ? xr : 0;
    if (yRelativa != NULL)
        *yRelativa = item != NULL ? yr : 0;
    return item;
}

void tree_dame_posicion_raton_de_posicion_relativa_a_item(tree_t *tree, tree_item_t *item, ublong xRelativa,
                                                          ublong yRelativa, ublong *x, ublong *y)
{
    const treeimpl_t *impl = i_getImplHit(tree);
    vst_assert_no_null(item);
    // Here the lock is an error, as there is no neutral position to return. The item is passed by
    // its treeWinItem, so it must already have its native counterpart.
    vst_assert(tree->bloqueado == FALSO);
    vst_assert_no_null(impl->func_dame_posicion_raton_de_posicion_relativa_a_item);
    ublong px = 0, py = 0;
    impl->func_dame_posicion_raton_de_posicion_relativa_a_item(tree, item->treeWinItem, xRelativa, yRelativa, &px,
                                                               &py);
    if (x != NULL)
        *x = px;
    if (y != NULL)
        *y = py;
}

/* ---- Notices ---- */

UBBOOL tree_notificaDeSeleccion(tree_t *tree, tree_item_t *item, UBBOOL porCodigo)
{
    vst_assert_no_null(tree);
    if (tree->item_en_proceso_para_seleccionarse != NULL)
        return CIERTO;
    // Lets receivers see which item would come next. The recorded selection is not changed here:
    // the answer goes back to the native side, and the change waits for tree_notificaSeleccion.
    tree->item_en_proceso_para_seleccionarse = item;
    UBBOOL aceptado = i_deseleccion(tree, 0, porCodigo);
    tree->item_en_proceso_para_seleccionarse = NULL;
    return aceptado;
}

void tree_notificaSeleccion(tree_t *tree, tree_item_t *item, UBBOOL porCodigo)
{
    vst_assert_no_null(tree);
    if (tree->item_en_proceso_para_seleccionarse != NULL || tree->borrando_item_sin_cambiar_a_siguiente == CIERTO)
        return;
    // The deselection is not asked here, so the native side must have gone through
    // tree_notificaDeSeleccion and respected a refusal before this call.
    i_fijaSeleccion(tree, item, porCodigo);
}

void tree_notificaAbrirCarpeta(tree_t *tree, tree_item_t *item, UBBOOL porCodigo)
{
    vst_assert_no_null(tree);
    vst_assert_no_null(item);
    i_avisaApertura(tree, item, CIERTO, porCodigo);
}

void tree_notificaCerrarCarpeta(tree_t *tree, tree_item_t *item, UBBOOL porCodigo)
{
    vst_assert_no_null(tree);
    vst_assert_no_null(item);
    i_avisaApertura(tree, item, FALSO, porCodigo);
}

void tree_notificaCambioCheckBox(tree_t *tree, tree_item_t *item, UBBOOL porCodigo)
{
    vst_assert_no_null(tree);
    vst_assert_no_null(item);
    // Recorded before the event so that receivers can fetch the item with tree_getItemCheckBox;
    // estadoCheckBox is not changed here.
    tree->itemCheckBox = item;
    comp_procesaEventoSeleccion(tree->comp, tree->receptoresCheckBox, ITSEL_SELECCIONADO, 0, 0, UB_ULONG_MAX, 0,
                                UB_ULONG_MAX, NULL, porCodigo);
}

void tree_notificaDobleClick(tree_t *tree, tree_item_t *item, UBBOOL porCodigo)
{
    vst_assert_no_null(tree);
    (void)item;
    comp_nousar_procesaAccionEnLista(tree->comp, tree->receptoresDobleClick, (unsigned short)porCodigo, CIERTO);
}

/* ---- Component ---- */

static void tree_inicializa(void *item)
{
    tree_t *tree = (tree_t *)item;
    vst_assert_no_null(tree);
    Componente_t *comp = tree->comp;
    if (tree->itemRaiz != NULL) {
        if (arr_NumElemsPuntero(tree->itemRaiz->hijos) > 0) {
            // A root with children starts out open: expandido is set and the receivers are told,
            // though no native call is made at this point.
            i_avisaApertura(tree, tree->itemRaiz, CIERTO, CIERTO);
            if (vestrol_esta_vivo(comp) == FALSO)
                return;
        }
        // A selection chosen earlier is kept; otherwise the root is taken. If a receiver has
        // emptied the tree, both are NULL and i_fijaSeleccion announces nothing.
        if (tree->itemSeleccionado == NULL)
            tree->itemSeleccionado = tree->itemRaiz;
    }
    i_fijaSeleccion(tree, tree->itemSeleccionado, CIERTO);
}

static void tree_destruye(void **item)
{
    vst_assert_no_null(item);
    tree_t *tree = (tree_t *)*item;
    vst_assert_no_null(tree);
    tree->itemSeleccionado = NULL;
    // Cut off before anything is freed, so a destroy function that calls back into the tree finds
    // no native table. datosArbol is released after the items, so their destroy functions can
    // still use it.
    tree->comp = NULL;
    if (tree->itemRaiz != NULL) {
        tree_item_t *raiz = tree->itemRaiz;
        tree->itemRaiz = NULL;
        i_destruyeItem(&raiz);
    }
    listarcp_destruyeListaReceptores(&tree->receptoresApertura, rcpitsel_destruye, ReceptorSeleccion_t);
    listarcp_destruyeListaReceptores(&tree->receptoresCheckBox, rcpitsel_destruye, ReceptorSeleccion_t);
    listarcp_destruyeListaReceptores(&tree->receptoresDobleClick, rcpaccion_destruye, ReceptorAccion_t);
    i_liberaDato(&tree->datosArbol, &tree->destruyeDatosArbol);
    UBIXSPY_FREE(item, tree_t);
}

Componente_t *tree_crea(const char *id, ubulong datoCreacion1, ubulong datoCreacion2, tree_t **tree)
{
    tree_t *t = UBIXSPY_CALLOC(1, tree_t);
    // The memory comes zeroed, so just the fields that need another default are set; an option
    // that should start active has to be added here.
    t->datoCreacion1 = datoCreacion1;
    t->datoCreacion2 = datoCreacion2;
    t->anchoMinimo = 50;
    t->datoNativo = UB_ULONG_MAX;
    t->mostrarIconos = CIERTO;
    t->anchoIconos = 16;
    t->altoIconos = 16;
    t->conExpandirContraerTrasDobleClick = CIERTO;
    t->conBarraScrollHorizontal = CIERTO;
    // The component receives t as its item and tree_destruye as its destroy function, so the tree
    // is freed by way of its component. comp must be set before the calls below, which work
    // through it.
    t->comp = comp_crea(IT_TREE, t, L"", id, tree_inicializa, tree_destruye);
    comp_setTabStop(t->comp, CIERTO);
    comp_setBorde(t->comp, CIERTO);
    sespanel_instala_receptor_apertura_arbol(t);
    if (tree != NULL)
        *tree = t;
    return t->comp;
}

tree_t *tree_getTree(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert(comp->tipo == IT_TREE);
    vst_assert_no_null(comp->item);
    return (tree_t *)comp->item;
}

Componente_t *tree_getComponente(const tree_t *tree)
{
    vst_assert_no_null(tree);
    return tree->comp;
}
