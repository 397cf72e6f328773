/* Table companion: a small table solver. Elements are registered in cells
 * (one row and one column) or blocks (spans of rows and columns); the solver
 * asks each element's size through a callback, works out the column widths
 * and row heights from the preferred and minimum sizes, the cell margins and
 * the expansion flags, and hands every element the rectangle of its cell.
 *
 * Units: margins are tenths of a pixel; sizes and positions are pixels.
 *
 * Margins handed to the callbacks (nousar_tabla_margenes_t): the cell's own
 * four margins and the four shares of the table's spacing that fall on the
 * cell's sides (the spacing lies between neighbouring cells only, half on
 * each side, the odd tenth to the right or below). A size callback reports
 * sizes that include all eight margins, each divided by 10 separately. A
 * placement callback receives x and y already past the spacing share on the
 * left and above, and the width and height of the whole cell: the element
 * goes to (x + izquierdo / 10, y + superior / 10) with the width less the
 * four horizontal margins / 10 and the height less the four vertical ones.
 *
 * Solving (nousar_tabla_calcula_disposicion_de_la_tabla):
 * - a column takes the largest preferred and minimum widths of its cells; a
 *   block spanning several columns that needs more than they hold gives the
 *   deficit to its expanding columns, or to all of them when none expands,
 *   in equal shares (the odd pixels to the last columns); rows likewise;
 * - when the preferred widths fit the available width they are used and, on
 *   request, the expanding columns share what is left up to the widest
 *   width allowed; when they do not fit and narrowing is asked for, every
 *   column gives up part of its slack (preferred less minimum) in proportion
 *   to it; below the sum of the minimum widths the columns keep their
 *   minimum widths and the table runs past the available width (the columns
 *   do not fit); rows the same against the available height;
 * - row heights are asked again with each element's solved width, so an
 *   element's height may depend on the width it was given.
 * The solution is kept in the table until its next change; generating the
 * table (nousar_tabla_genera) places every element from it, even when the
 * table runs past the room it was given, and tells whether it did. No
 * element is ever left out.
 *
 * The table does not assume anything about its elements: it hands each to
 * the release callback when the table is destroyed, and never reads them.
 * Interface thread only. */
#ifndef VESTROL_LAYOUT_NOUSAR_TABLA_H
#define VESTROL_LAYOUT_NOUSAR_TABLA_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef struct nousar_tabla_t nousar_tabla_t;

/* Alignment of an element that does not fill its cell: one horizontal and
 * one vertical code added together (0 to 8). */
enum {
    NOUSAR_TABLA_IZQUIERDA = 0,
    NOUSAR_TABLA_CENTRO_HORIZONTAL = 1,
    NOUSAR_TABLA_DERECHA = 2,
    NOUSAR_TABLA_ARRIBA = 0,
    NOUSAR_TABLA_CENTRO_VERTICAL = 3,
    NOUSAR_TABLA_ABAJO = 6
};

/* Which margins nousar_tabla_set_margenes_celda sets (bits, 1 to 7). */
enum {
    NOUSAR_TABLA_MARGEN_HORIZONTAL = 1, /* left and right from margenX */
    NOUSAR_TABLA_MARGEN_VERTICAL = 2,   /* top and bottom from margenY */
    NOUSAR_TABLA_MARGEN_ESPACIO = 4,    /* the spacing around the cell */
    NOUSAR_TABLA_MARGEN_TODOS = 7
};

/* Expansion of a cell: its column takes a share of the spare width, its row
 * of the spare height. */
enum {
    NOUSAR_TABLA_EXPANDE_NADA = 0,
    NOUSAR_TABLA_EXPANDE_ANCHO = 1,
    NOUSAR_TABLA_EXPANDE_ALTO = 2,
    NOUSAR_TABLA_EXPANDE_AMBOS = 3
};

/* The eight margins of a cell, in tenths of a pixel. */
typedef struct nousar_tabla_margenes_t {
    ubulong izquierdo, derecho, superior, inferior;
    ubulong espacioIzquierdo, espacioDerecho, espacioSuperior, espacioInferior;
} nousar_tabla_margenes_t;

/* Given the address of the table's pointer to an element, when the table is
 * destroyed. */
typedef void (*nousar_tabla_libera_t)(void **elemento);
/* Writes the element's sizes, margins included (all four outputs given). */
typedef void (*nousar_tabla_dimension_t)(void *elemento, void *datos, ubulong anchoDisponible,
                                         const nousar_tabla_margenes_t *margenes, ubulong *altoPreferido,
                                         ubulong *altoMinimo, ubulong *anchoPreferido, ubulong *anchoMinimo,
                                         ubulong nivel, double factor);
/* Places the element in its cell; FALSO stops the generation at once (the
 * table may no longer exist). */
typedef UBBOOL (*nousar_tabla_coloca_t)(void *elemento, void *datos, ubulong ancho, ubulong alto,
                                        const nousar_tabla_margenes_t *margenes, ublong x, ublong y, ubulong nivel);
/* Told after the elements of each row were placed, with the y below it. */
typedef void (*nousar_tabla_fila_t)(void *datos, ubulong fila, ublong y);

/* A new empty table: no spacing, or margenX and margenY tenths between
 * neighbouring columns and rows. */
nousar_tabla_t *nousar_tabla_crea(nousar_tabla_libera_t libera);
nousar_tabla_t *nousar_tabla_crea_con_margen(ubulong margenX, ubulong margenY,
                                                         nousar_tabla_libera_t libera);
/* Hands every element to the release callback, frees the table and clears
 * the pointer. */
void nousar_tabla_destruye(nousar_tabla_t **tabla);

/* Registers an element (not empty) in a cell or a block (fila1 <= fila2,
 * columna1 <= columna2, each below NOUSAR_TABLA_LIMITE). rellena: the
 * element takes its whole cell; otherwise it keeps its preferred size and
 * sits where the alignment code (0 to 8) says. */
#define NOUSAR_TABLA_LIMITE 4096u
void nousar_tabla_anade_celda(nousar_tabla_t *tabla, void *elemento, ubulong fila, ubulong columna,
                                          ubulong alineacion, UBBOOL rellena);
void nousar_tabla_anade_bloque(nousar_tabla_t *tabla, void *elemento, ubulong fila1, ubulong columna1,
                                           ubulong fila2, ubulong columna2, ubulong alineacion, UBBOOL rellena);
/* Takes the element out of the table (without releasing it); FALSO when it
 * was not there. */
UBBOOL nousar_tabla_quita_elemento(nousar_tabla_t *tabla, const void *elemento);

/* Sets margins of the elements whose first cell lies in the range; later
 * calls override earlier ones on the margins they set. */
void nousar_tabla_set_margenes_celda(nousar_tabla_t *tabla, ubulong fila1, ubulong columna1,
                                                 ubulong fila2, ubulong columna2, ubulong margenX, ubulong margenY,
                                                 ubulong codigo);
/* The expansion of a cell (NOUSAR_TABLA_EXPANDE_*), replacing its earlier one. */
void nousar_tabla_set_expansion_celda(nousar_tabla_t *tabla, ubulong fila, ubulong columna,
                                                  ubulong expansion);

/* Closes the definition: two elements sharing a cell, or an expansion
 * outside the table, are internal errors; so is an empty cell, except with
 * the second form. */
void nousar_tabla_cerrar(nousar_tabla_t *tabla);
void nousar_tabla_cerrar_sin_comprobar_vacio(nousar_tabla_t *tabla);

/* Solves the table and keeps the solution.
 * altoDisponible: the height to fit the rows in (UB_ULONG_MAX: no limit);
 * nivel: the nesting level handed to the callbacks;
 * anchoDisponible: the width to fit the columns in;
 * anchoMaximo: the widest the expanding columns grow to;
 * margenMaximo: the most a cell's horizontal margins may add up to (tenths);
 *   a cell with more makes the columns not fit;
 * expandir: give the spare width and height to the expanding columns and rows;
 * reducir: narrow columns and rows toward their minimum when short of room;
 * factor: handed to the size callback;
 * conMargenes: FALSO hands every callback zero margins;
 * reservado*: 0.
 * Results (each may be NULL): the solved height, the sum of the rows'
 * minimum heights, the sums of the columns' preferred and minimum widths and
 * whether the columns fit the available width. */
void nousar_tabla_calcula_disposicion_de_la_tabla(
    nousar_tabla_t *tabla, nousar_tabla_dimension_t funcDimension, void *datos, ubulong altoDisponible,
    ubulong nivel, ubulong anchoDisponible, ubulong anchoMaximo, ubulong margenMaximo, UBBOOL expandir,
    UBBOOL reducir, ubulong reservado1, double factor, ubulong reservado2, ubulong reservado3, ubulong reservado4,
    ubulong reservado5, ubulong reservado6, UBBOOL conMargenes, ubulong *alto, ubulong *altoMinimo,
    ubulong *anchoPreferido, ubulong *anchoMinimo, UBBOOL *caben_las_columnas);

/* Places every element by the kept solution (the table must have been
 * solved since its last change), from x and *y; *y becomes the y reached.
 * ancho and yMaximo are the room given: filasDentro (may be NULL) counts the
 * rows that end within yMaximo, noCabeToda tells whether the table ran past
 * ancho or yMaximo. The size callback tells the preferred size of an
 * element that does not fill its cell; funcFila may be NULL. */
void nousar_tabla_genera(nousar_tabla_t *tabla, ublong x, ublong *y, ubulong ancho, ublong yMaximo,
                                     ubulong *filasDentro, UBBOOL *noCabeToda, nousar_tabla_coloca_t funcColoca,
                                     ubulong nivel, nousar_tabla_fila_t funcFila, void *datosFila,
                                     nousar_tabla_dimension_t funcDimension, void *datos, ubulong reservado1,
                                     ubulong reservado2);

UB_END_C

#endif
