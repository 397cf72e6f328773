/* Tree views (kind IT_TREE, "VistaArbol").
 *
 * The library keeps the whole model: items with their texts, icons, check
 * boxes, expanded states, the selection and the application's data of the
 * tree and of every item. The native layer shows it through the kind's table
 * of 14 operations (tree_creaImpl) and reports the user's actions through the
 * tree_notifica* functions.
 *
 * Every model change is mirrored to the native tree at once, item by item,
 * while the component's window exists and the tree is not locked. A locked
 * tree changes only its model; unlocking hands whole branches to the native
 * tree in one call.
 *
 * Selection changes go through the component's selection receivers, which
 * may refuse to leave the current item (evtitsel_noContinuarEncadenamiento
 * on the deselection). The receivers read tree_getItemSeleccionado and
 * tree_getItemEnProcesoDeSeleccionarse. A deselection caused by removing the
 * selected item (flag word 1) cannot be refused: the selection never stays
 * on a removed item.
 *
 * Ownership: items belong to their parent, the root to the tree, the tree to
 * its component. Texts are copied; icons are not owned. Each datum given with
 * a destroy function is handed to that function exactly once, when it is
 * replaced or its item or tree is freed; a datum given without one is left to
 * the application. */
#ifndef VESTROL_TREE_H
#define VESTROL_TREE_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>

UB_BEGIN_C

typedef struct tree_t tree_t;
typedef struct tree_item_t tree_item_t;
typedef struct treeimpl_t treeimpl_t;

typedef void (*tree_destruyeDato_t)(void *dato);
/* Builds the context menu of an item (a new tree, released by the caller) or NULL. */
typedef ArbolMenu_t *(*tree_creaMenuContextual_t)(tree_t *tree, tree_item_t *item, void *dato);
/* Called by the native layer before and after an item's check box changes. */
typedef void (*tree_funcCheckBox_t)(tree_t *tree, tree_item_t *item);
/* Frees the native handle held at *treeWinItem and clears it. */
typedef void (*tree_liberaDatosItem_t)(void **treeWinItem);

struct tree_t {
    Componente_t *comp;
    ubulong datoCreacion1, datoCreacion2;
    ubulong anchoMinimo;
    ubulong datoNativo;
    tree_item_t *itemRaiz;
    tree_item_t *itemSeleccionado;
    tree_item_t *item_en_proceso_para_seleccionarse;
    tree_item_t *itemExpandido;
    tree_item_t *itemCheckBox;
    ListaReceptores_t *receptoresApertura;
    ListaReceptores_t *receptoresCheckBox;
    ListaReceptores_t *receptoresDobleClick;
    tree_destruyeDato_t destruyeDatosArbol;
    void *datosArbol;
    UBBOOL tieneCheckBoxes;
    UBBOOL marcaCheckBoxesRecursivamente;
    UBBOOL mostrarIconos;
    ubulong anchoIconos, altoIconos;
    UBBOOL iconosYaTienenAplicadoDarkMode;
    UBBOOL conExpandirContraerTrasDobleClick;
    UBBOOL conBarraScrollHorizontal;
    UBBOOL borrando_item_sin_cambiar_a_siguiente;
    UBBOOL seleccionandoEnNativo;
    UBBOOL bloqueado;
    tree_creaMenuContextual_t funcion_creaMenuContextual;
    void *datoMenuContextual;
};

struct tree_item_t {
    wchar_t *texto;
    Imagen_t *iconoAbierto;
    Imagen_t *iconoCerrado;
    ArrPuntero *hijos;
    tree_item_t *padre;
    void *treeWinItem;
    UBBOOL conCheckBox;
    UBBOOL checkBoxActivo;
    /* 0 unchecked, 1 checked, 2 a second checked state written by the native layer. */
    ubulong estadoCheckBox;
    UBBOOL expandido;
    ubulong idUnico;
    void *datos_item_usuario;
    tree_destruyeDato_t destruyeDatosItemUsuario;
    tree_funcCheckBox_t funcAntesSeleccionCheckBox, funcTrasSeleccionCheckBox;
};

/* ---- The kind's native table: every slot is required when it is called ---- */
typedef void (*tree_func_item_t)(tree_t *tree, tree_item_t *item);
typedef void (*tree_func_inserta_t)(tree_t *tree, tree_item_t *item, tree_item_t *anterior);
typedef tree_item_t *(*tree_func_item_en_punto_t)(tree_t *tree, ubulong x, ubulong y, ublong *xRelativa,
                                                  ublong *yRelativa);
typedef void (*tree_func_punto_de_item_t)(tree_t *tree, void *treeWinItem, ublong xRelativa, ublong yRelativa,
                                          ublong *x, ublong *y);

VESTROL_API treeimpl_t *tree_creaImpl(
    tree_func_item_t func_appendItem,
    tree_func_inserta_t func_insertaItem,
    tree_func_item_t func_quitaItem,
    tree_func_item_t func_setIconoItemAbierto,
    tree_func_item_t func_setIconoItemCerrado,
    tree_func_item_t func_setTexto,
    tree_func_item_t func_seleccionarItem,
    tree_func_item_t func_expandirItem,
    tree_func_item_t func_contraerItem,
    tree_func_item_t func_setCheckBoxItem,
    tree_func_item_en_punto_t func_dame_item_y_posicion_raton_relativa,
    tree_func_punto_de_item_t func_dame_posicion_raton_de_posicion_relativa_a_item,
    tree_func_item_t func_append_rama_recursivamente,
    tree_func_item_t func_append_ramas_hijas_recursivamente);

/* ---- Creation ---- */
/* A tab stop with a border; the two values are kept for the native layer. */
VESTROL_API Componente_t *tree_crea(const char *id, ubulong datoCreacion1, ubulong datoCreacion2, tree_t **tree);
VESTROL_API tree_t *tree_getTree(const Componente_t *comp);
VESTROL_API Componente_t *tree_getComponente(const tree_t *tree);

/* ---- Items ----
 * Without a parent the item becomes the root; while the tree has a root that
 * is refused (reported, NULL returned, nothing changed). */
VESTROL_API tree_item_t *tree_insertaItem(tree_t *tree, tree_item_t *padre, const char *texto);
VESTROL_API tree_item_t *tree_insertaItemW(tree_t *tree, tree_item_t *padre, const wchar_t *texto);
/* At index pos of the parent's children (pos up to their number; 0 for a root). */
VESTROL_API tree_item_t *tree_insertaItemEnPosicionW(tree_t *tree, tree_item_t *padre, ubulong pos,
                                                     const wchar_t *texto);
/* Removes and frees the item with its sub-items and clears *item; a selection
 * on or below it moves to the previous sibling, else the next one, else the
 * parent. */
VESTROL_API void tree_quitaItem(tree_t *tree, tree_item_t **item);
/* The same without any selection handling (the selection must not lie in
 * the removed branch). */
VESTROL_API void tree_quitaItemSinCambiarASiguiente(tree_t *tree, tree_item_t **item);
VESTROL_API void tree_quitaHijos(tree_t *tree, tree_item_t *item);
VESTROL_API void tree_vaciaArbol(tree_t *tree);
/* Moves the item with its sub-items to index pos among the new parent's
 * children (counted after it has left its old place). A new parent that is
 * the item itself or lies below it is refused: reported, FALSO, unchanged. */
VESTROL_API UBBOOL tree_mueveItem(tree_t *tree, tree_item_t *item, tree_item_t *nuevoPadre, ubulong pos);

VESTROL_API void tree_setTextoItem(tree_t *tree, tree_item_t *item, const char *texto);
VESTROL_API void tree_setTextoItemW(tree_t *tree, tree_item_t *item, const wchar_t *texto);
VESTROL_API const wchar_t *tree_getTextoItemW(const tree_item_t *item);
/* The text in 8-bit form, cut at 9998 characters, in a buffer of the library
 * that the next call overwrites. */
VESTROL_API const char *tree_getTextoItem(const tree_item_t *item);

VESTROL_API void tree_setIconoItemAbierto(tree_t *tree, tree_item_t *item, Imagen_t *icono);
VESTROL_API void tree_setIconoItemCerrado(tree_t *tree, tree_item_t *item, Imagen_t *icono);
VESTROL_API Imagen_t *tree_getIconoAbiertoItem(const tree_item_t *item);

VESTROL_API tree_item_t *tree_getItemRaiz(const tree_t *tree);
VESTROL_API tree_item_t *tree_getPadreItem(const tree_item_t *item);
VESTROL_API ArrPuntero *tree_getHijosItem(const tree_item_t *item);
VESTROL_API ubulong tree_getNumHijos(const tree_item_t *item);
VESTROL_API tree_item_t *tree_getHijo(const tree_item_t *item, ubulong indice);
VESTROL_API ubulong tree_getIndiceHijo(const tree_item_t *item);

/* Set once per item; datos is required. */
VESTROL_API void tree_setDatosItemUsuario(tree_item_t *item, void *datos, tree_destruyeDato_t destruye);
VESTROL_API void *tree_getDatosItemUsuario(const tree_item_t *item);
/* A datum set before is released first. */
VESTROL_API void tree_setDatosArbol(tree_t *tree, void *datos, tree_destruyeDato_t destruye);
VESTROL_API void *tree_getDatosArbol(const tree_t *tree);
VESTROL_API void tree_setIdUnico(tree_item_t *item, ubulong id);
VESTROL_API ubulong tree_getIdUnico(const tree_item_t *item);

/* The native layer's handle of an item. */
VESTROL_API void tree_setDatosItem(tree_item_t *item, void *treeWinItem);
VESTROL_API void *tree_getDatosItem(const tree_item_t *item);
VESTROL_API void tree_liberaDatosItem(tree_item_t *item, tree_liberaDatosItem_t libera);

/* ---- Selection ---- */
VESTROL_API void tree_setItemSeleccionado(tree_t *tree, tree_item_t *item);
/* flag: the deselection's item-deleted word (1: the current item is being deleted). */
VESTROL_API void tree_setItemSeleccionadoEx(tree_t *tree, tree_item_t *item, ubulong flag);
/* No event, no native call. */
VESTROL_API void tree_asignaItemSeleccionado(tree_t *tree, tree_item_t *item);
VESTROL_API void tree_actualizaSeleccion(tree_t *tree);
VESTROL_API tree_item_t *tree_getItemSeleccionado(const tree_t *tree);
VESTROL_API tree_item_t *tree_getItemEnProcesoDeSeleccionarse(const tree_t *tree);

/* ---- Expansion ---- */
VESTROL_API void tree_setExpandeItem(tree_t *tree, tree_item_t *item);
VESTROL_API void tree_setContraeItem(tree_t *tree, tree_item_t *item);
VESTROL_API UBBOOL tree_estaExpandidoItem(const tree_item_t *item);
VESTROL_API tree_item_t *tree_getItemExpandido(const tree_t *tree);

/* ---- Check boxes (all but the first and last need tieneCheckBoxes) ---- */
/* Only while the native part is not reachable (before opening, or locked). */
VESTROL_API void tree_setTreeConCheckBoxes(tree_t *tree, UBBOOL conCheckBoxes);
VESTROL_API void tree_setCheckBoxItem(tree_t *tree, tree_item_t *item, UBBOOL marcado);
VESTROL_API void tree_setCheckBoxItemActivo(tree_t *tree, tree_item_t *item, UBBOOL activo);
VESTROL_API void tree_setSinCheckBoxItem(tree_t *tree, tree_item_t *item);
VESTROL_API UBBOOL tree_tieneCheckBoxItem(const tree_t *tree, const tree_item_t *item);
/* States 1 and 2 read as checked. */
VESTROL_API UBBOOL tree_getCheckBoxItem(const tree_t *tree, const tree_item_t *item);
VESTROL_API void tree_setCallbacksAntesYTrasSeleccionCheckbox(tree_t *tree, tree_item_t *item,
                                                              tree_funcCheckBox_t antes, tree_funcCheckBox_t tras);
VESTROL_API tree_item_t *tree_getItemCheckBox(const tree_t *tree);

/* ---- Receivers (taken over) ---- */
VESTROL_API void tree_anadeReceptorApertura(tree_t *tree, ReceptorSeleccion_t *receptor);
VESTROL_API void tree_anadeReceptorCheckBox(tree_t *tree, ReceptorSeleccion_t *receptor);
VESTROL_API void tree_anadeReceptorDobleClick(tree_t *tree, ReceptorAccion_t *receptor);

/* ---- Settings read by the native layer ---- */
VESTROL_API void tree_setAnchoMinimo(tree_t *tree, ubulong ancho);
VESTROL_API void tree_setMostrarIconos(tree_t *tree, UBBOOL mostrar, ubulong ancho, ubulong alto);
VESTROL_API void tree_set_iconos_ya_tienen_aplicado_dark_mode(tree_t *tree, UBBOOL valor);
VESTROL_API void tree_set_con_expandir_contraer_tras_doble_click(tree_t *tree, UBBOOL valor);
VESTROL_API void tree_setSinBarraScrollHorizontal(tree_t *tree);
VESTROL_API void tree_setMarcaCheckBoxesRecursivamente(tree_t *tree, UBBOOL valor);

/* ---- Locking (locking twice or unlocking an unlocked tree is an internal error) ---- */
VESTROL_API UBBOOL tree_bloquea_y_vacia(tree_t *tree);
VESTROL_API UBBOOL tree_bloquea_y_quitaHijos(tree_t *tree, tree_item_t *item);
VESTROL_API void tree_desbloquea_y_rellena(tree_t *tree);
VESTROL_API void tree_desbloquea_y_rellenaHijos(tree_t *tree, tree_item_t *item);

/* ---- Context menu ---- */
VESTROL_API void tree_nousar_setMenuContextual(tree_t *tree, tree_creaMenuContextual_t funcion, void *dato);
/* Called by the native layer: builds the item's menu and runs it at the screen point. */
VESTROL_API void tree_lanzaMenuContextual(tree_t *tree, tree_item_t *item, ublong x, ublong y);

/* ---- Hit testing (the window must exist) ----
 * While the tree is locked no item is answered (NULL, outputs 0). */
VESTROL_API tree_item_t *tree_dame_item_y_posicion_raton_relativa(tree_t *tree, ubulong x, ubulong y,
                                                                  ublong *xRelativa, ublong *yRelativa);
VESTROL_API void tree_dame_posicion_raton_de_posicion_relativa_a_item(tree_t *tree, tree_item_t *item,
                                                                      ublong xRelativa, ublong yRelativa,
                                                                      ublong *x, ublong *y);

/* ---- Notices from the native layer ---- */
/* Before the native selection moves: CIERTO lets it move. */
VESTROL_API UBBOOL tree_notificaDeSeleccion(tree_t *tree, tree_item_t *item, UBBOOL porCodigo);
/* After the native selection moved. */
VESTROL_API void tree_notificaSeleccion(tree_t *tree, tree_item_t *item, UBBOOL porCodigo);
VESTROL_API void tree_notificaAbrirCarpeta(tree_t *tree, tree_item_t *item, UBBOOL porCodigo);
VESTROL_API void tree_notificaCerrarCarpeta(tree_t *tree, tree_item_t *item, UBBOOL porCodigo);
/* The native layer keeps the item's estadoCheckBox itself. */
VESTROL_API void tree_notificaCambioCheckBox(tree_t *tree, tree_item_t *item, UBBOOL porCodigo);
VESTROL_API void tree_notificaDobleClick(tree_t *tree, tree_item_t *item, UBBOOL porCodigo);

UB_END_C

#endif
