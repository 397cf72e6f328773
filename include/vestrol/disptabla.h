/* Table layout (DISP_TABLA): a panel's children in the cells and blocks
 * (spans of cells) of a table whose column widths and row heights come from
 * the children's preferred and minimum sizes, the cell margins and the
 * expansion of the cells.
 *
 * A child is registered in its cell and appended to the panel's children in
 * one call; the host closes the definition after the last child. Margins are
 * pixels. A window smaller than the table's minimum gets the columns and rows
 * at their minimum sizes: the table runs past the window's right or bottom
 * edge, like the box layout. */
#ifndef VESTROL_DISPTABLA_H
#define VESTROL_DISPTABLA_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

/* Alignment of a child that does not fill its cell: a horizontal and a
 * vertical code added together (0 to 8). */
enum {
    DISPTABLA_IZQUIERDA = 0,
    DISPTABLA_CENTRO_HORIZONTAL = 1,
    DISPTABLA_DERECHA = 2,
    DISPTABLA_ARRIBA = 0,
    DISPTABLA_CENTRO_VERTICAL = 3,
    DISPTABLA_ABAJO = 6
};

/* Expansion of a cell: its column takes a share of the spare width, its row
 * of the spare height. */
enum {
    DISPTABLA_EXPANDE_NADA = 0,
    DISPTABLA_EXPANDE_ANCHO = 1,
    DISPTABLA_EXPANDE_ALTO = 2,
    DISPTABLA_EXPANDE_AMBOS = 3
};

/* A table without spacing, or with margenX and margenY pixels between
 * neighbouring columns and rows. */
VESTROL_API DispMgr_t *disptabla_crea(void);
VESTROL_API DispMgr_t *disptabla_crea_con_margen(ubulong margenX, ubulong margenY);

/* Registers hijo in a cell or a block (fila1 <= fila2, columna1 <= columna2)
 * and appends it to the panel's children. rellena: the child takes its whole
 * cell; otherwise it keeps its preferred size, placed by the alignment. */
VESTROL_API void disptabla_setEnCelda(Panel_t *panel, Componente_t *hijo, ubulong fila, ubulong columna,
                                      ubulong alineacion, UBBOOL rellena);
VESTROL_API void disptabla_setEnBloque(Panel_t *panel, Componente_t *hijo, ubulong fila1, ubulong columna1,
                                       ubulong fila2, ubulong columna2, ubulong alineacion, UBBOOL rellena);
/* The same, with margenX pixels left and right of the child and margenY
 * above and below it, and that spacing towards the neighbouring cells. */
VESTROL_API void disptabla_setEnCeldaConMargen(Panel_t *panel, Componente_t *hijo, ubulong fila, ubulong columna,
                                               ubulong alineacion, ubulong margenX, ubulong margenY,
                                               UBBOOL rellena);
VESTROL_API void disptabla_setEnBloqueConMargen(Panel_t *panel, Componente_t *hijo, ubulong fila1,
                                                ubulong columna1, ubulong fila2, ubulong columna2,
                                                ubulong alineacion, ubulong margenX, ubulong margenY,
                                                UBBOOL rellena);
/* No margins and no spacing for the child of a cell or block. */
VESTROL_API void disptabla_setCeldaSinMargenes(Panel_t *panel, ubulong fila, ubulong columna);
VESTROL_API void disptabla_setBloqueSinMargenes(Panel_t *panel, ubulong fila1, ubulong columna1, ubulong fila2,
                                                ubulong columna2);
/* The expansion of a cell (DISPTABLA_EXPANDE_*). */
VESTROL_API void disptabla_setExpansionEnCelda(Panel_t *panel, ubulong fila, ubulong columna, ubulong expansion);

/* Closes the definition after the last child: two children in one cell are
 * an internal error, and so is an empty cell with the first form. */
VESTROL_API void disptabla_cierra_disposicion(Panel_t *panel);
VESTROL_API void disptabla_cierra_disposicion_sin_comprobar_vacio(Panel_t *panel);

UB_END_C

#endif
