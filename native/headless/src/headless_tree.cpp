// The tree-view kind's table in the headless layer: every slot journaled,
// hit testing over a settable item, and the user's actions scripted through
// the library's notices.
#include "headless_int.h"

#include <headless/headless_tree.h>
#include <vestrol/tree.h>

namespace {

// The one item that hit testing answers with, shared by every tree that uses this table. A script
// sets it through headless_tree_establece_item_en_punto, and i_itemEnPunto then returns it for
// whatever point the library asks about. Creating the table resets it to NULL, so the item has to
// be set after that call. Library calls arrive through the i_ slots and end in the journal, while
// the inyecta functions go the other way and raise notices on the tree.
tree_item_t *s_itemEnPunto = NULL;

// A NULL item is written as the word NULL, so slots can journal an absent item without a check of
// their own.
std::string i_item(const tree_item_t *item)
{
    return item != NULL ? headless_arg_texto(tree_getTextoItemW(item)) : std::string("NULL");
}

void i_anota(const char *slot, tree_t *tree, const tree_item_t *item)
{
    headless_assert(tree != NULL);
    headless_diario_anota(slot, tree_getComponente(tree), i_item(item));
}

void i_appendItem(tree_t *tree, tree_item_t *item) { i_anota("appendItem", tree, item); }

// Journals two items, so it can't go through i_anota; either may be NULL.
void i_insertaItem(tree_t *tree, tree_item_t *item, tree_item_t *anterior)
{
    headless_assert(tree != NULL);
    headless_diario_anota("insertaItem", tree_getComponente(tree), headless_args({i_item(item), i_item(anterior)}));
}

void i_quitaItem(tree_t *tree, tree_item_t *item) { i_anota("quitaItem", tree, item); }
void i_setIconoAbierto(tree_t *tree, tree_item_t *item) { i_anota("setIconoItemAbierto", tree, item); }
void i_setIconoCerrado(tree_t *tree, tree_item_t *item) { i_anota("setIconoItemCerrado", tree, item); }
void i_setTexto(tree_t *tree, tree_item_t *item) { i_anota("setTexto", tree, item); }
void i_seleccionar(tree_t *tree, tree_item_t *item) { i_anota("seleccionarItem", tree, item); }
void i_expandir(tree_t *tree, tree_item_t *item) { i_anota("expandirItem", tree, item); }
void i_contraer(tree_t *tree, tree_item_t *item) { i_anota("contraerItem", tree, item); }

// Unlike the slots that go through i_anota, this one needs a real item, because it reads the check
// box fields straight from it as they stand at the call.
void i_setCheckBox(tree_t *tree, tree_item_t *item)
{
    headless_assert(tree != NULL && item != NULL);
    headless_diario_anota("setCheckBoxItem", tree_getComponente(tree),
                          headless_args({i_item(item), headless_arg_num(item->conCheckBox),
                                         headless_arg_num(item->checkBoxActivo),
                                         headless_arg_num(item->estadoCheckBox)}));
}

// The point doesn't choose the item: it is journaled and turned into an offset from a fixed
// origin. An x equal to HEADLESS_TREE_X_ITEM gives 0. Both offsets are written even when the
// answer is NULL.
tree_item_t *i_itemEnPunto(tree_t *tree, ubulong x, ubulong y, ublong *xRelativa, ublong *yRelativa)
{
    headless_assert(tree != NULL);
    headless_diario_anota("dame_item_y_posicion_raton_relativa", tree_getComponente(tree),
                          headless_args({headless_arg_num(x), headless_arg_num(y)}));
    *xRelativa = (ublong)x - HEADLESS_TREE_X_ITEM;
    *yRelativa = (ublong)y - HEADLESS_TREE_Y_ITEM;
    return s_itemEnPunto;
}

// Inverse of i_itemEnPunto: adding the same origin back returns the original point. treeWinItem is
// only journaled, so the origin is the same for every item.
void i_puntoDeItem(tree_t *tree, void *treeWinItem, ublong xRelativa, ublong yRelativa, ublong *x, ublong *y)
{
    headless_assert(tree != NULL);
    headless_diario_anota("dame_posicion_raton_de_posicion_relativa_a_item", tree_getComponente(tree),
                          headless_args({headless_arg_ptr(treeWinItem), headless_arg_num(xRelativa),
                                         headless_arg_num(yRelativa)}));
    *x = xRelativa + HEADLESS_TREE_X_ITEM;
    *y = yRelativa + HEADLESS_TREE_Y_ITEM;
}

void i_appendRama(tree_t *tree, tree_item_t *item) { i_anota("append_rama_recursivamente", tree, item); }
void i_appendRamasHijas(tree_t *tree, tree_item_t *item) { i_anota("append_ramas_hijas_recursivamente", tree, item); }

} // namespace

// The slots are matched by position and many share one signature, so two swapped arguments would
// still compile.
void *headless_crea_tabla_tree(void)
{
    s_itemEnPunto = NULL;
    return tree_creaImpl(i_appendItem, i_insertaItem, i_quitaItem, i_setIconoAbierto, i_setIconoCerrado, i_setTexto,
                         i_seleccionar, i_expandir, i_contraer, i_setCheckBox, i_itemEnPunto, i_puntoDeItem,
                         i_appendRama, i_appendRamasHijas);
}

void headless_tree_establece_item_en_punto(tree_item_t *item)
{
    s_itemEnPunto = item;
}

UBBOOL headless_tree_inyecta_seleccion(tree_t *tree, tree_item_t *item)
{
    headless_assert(tree != NULL);
    // The library is asked first; on FALSO the selection notice is never sent and the caller gets
    // the refusal.
    if (tree_notificaDeSeleccion(tree, item, FALSO) == FALSO)
        return FALSO;
    tree_notificaSeleccion(tree, item, FALSO);
    return CIERTO;
}

void headless_tree_inyecta_expansion(tree_t *tree, tree_item_t *item, UBBOOL expandir)
{
    headless_assert(tree != NULL && item != NULL);
    if (expandir != FALSO)
        tree_notificaAbrirCarpeta(tree, item, FALSO);
    else
        tree_notificaCerrarCarpeta(tree, item, FALSO);
}

// The callback before the change sees the old state, the one after it sees the new.
void headless_tree_inyecta_check(tree_t *tree, tree_item_t *item)
{
    headless_assert(tree != NULL && item != NULL);
    if (item->funcAntesSeleccionCheckBox != NULL)
        item->funcAntesSeleccionCheckBox(tree, item);
    // Read after the first callback, so a state changed there is the one flipped: 0 becomes 1, and
    // any other value becomes 0.
    item->estadoCheckBox = item->estadoCheckBox == 0 ? 1 : 0;
    if (item->funcTrasSeleccionCheckBox != NULL)
        item->funcTrasSeleccionCheckBox(tree, item);
    tree_notificaCambioCheckBox(tree, item, FALSO);
}

void headless_tree_inyecta_doble_click(tree_t *tree, tree_item_t *item)
{
    headless_assert(tree != NULL);
    tree_notificaDobleClick(tree, item, FALSO);
}

// x and y are passed on as given, without adding the item origin.
void headless_tree_inyecta_menu_contextual(tree_t *tree, tree_item_t *item, ublong x, ublong y)
{
    headless_assert(tree != NULL);
    tree_lanzaMenuContextual(tree, item, x, y);
}
