/* The headless layer's tree-view table and what tests read and inject
 * through it.
 *
 * Every slot is journaled under its slot name ("appendItem", "insertaItem",
 * "quitaItem", "setTexto", "seleccionarItem", "expandirItem", ...) with the
 * tree's component as the entry's component and the items as their quoted
 * texts (the previous sibling of insertaItem as NULL when there is none).
 *
 * Hit testing answers the item set with headless_tree_establece_item_en_punto
 * (none until set, and again whenever the toolkit loads the kind's table) with the point's offset
 * from (10, 20); the mouse point of a position relative to an item is that
 * position plus (10, 20).
 *
 * The scripted actions stand for the user: each calls the library's notices
 * in the order a native tree does. */
#ifndef HEADLESS_HEADLESS_TREE_H
#define HEADLESS_HEADLESS_TREE_H

#include <headless/headless.h>
#include <vestrol/tree.h>

UB_BEGIN_C

#define HEADLESS_TREE_X_ITEM 10
#define HEADLESS_TREE_Y_ITEM 20

HEADLESS_API void headless_tree_establece_item_en_punto(tree_item_t *item);

/* The user clicks an item: asks leave (tree_notificaDeSeleccion) and, when
 * granted, reports the move (tree_notificaSeleccion), both not by program.
 * Answers whether the selection moved. */
HEADLESS_API UBBOOL headless_tree_inyecta_seleccion(tree_t *tree, tree_item_t *item);
/* The user opens or closes an item's folder. */
HEADLESS_API void headless_tree_inyecta_expansion(tree_t *tree, tree_item_t *item, UBBOOL expandir);
/* The user clicks an item's check box: the state moves between 0 and 1 (with
 * the item's callbacks before and after), then the notice. */
HEADLESS_API void headless_tree_inyecta_check(tree_t *tree, tree_item_t *item);
HEADLESS_API void headless_tree_inyecta_doble_click(tree_t *tree, tree_item_t *item);
/* The user asks for an item's context menu at a screen point. */
HEADLESS_API void headless_tree_inyecta_menu_contextual(tree_t *tree, tree_item_t *item, ublong x, ublong y);

UB_END_C

#endif
