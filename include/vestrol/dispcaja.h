/* Box and grid layout (DISP_CAJA): children in the cells of a grid of rows
 * and columns, a horizontal box (one row that grows as children are added)
 * or a vertical box (one column that grows).
 *
 * The child at index i sits in cell (i / columns, i % columns). Every row
 * and column carries a separator: the space before and after it and whether
 * it is fixed (takes no share of surplus space). Separations inset leaf
 * children only; a child with a layout manager of its own fills its cell. */
#ifndef VESTROL_DISPCAJA_H
#define VESTROL_DISPCAJA_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

/* Separation kinds: pixels and whether the side takes a share of surplus
 * space. NORMAL is the theme's standard separation (size id 1). */
enum {
    SEPARACION_NINGUNA = 0,           /* 0 px, fixed */
    SEPARACION_NORMAL = 1,            /* standard, fixed */
    SEPARACION_NORMAL_EXTENSIBLE = 2, /* standard, expands (a new separator's kind) */
    SEPARACION_EXTENSIBLE = 3         /* 0 px, expands */
};

/* Constructors (rows and columns must not be ULONG_MAX). */
VESTROL_API DispMgr_t *dispcaja_creaCajaHorizontal(void);
VESTROL_API DispMgr_t *dispcaja_creaCajaVertical(void);
VESTROL_API DispMgr_t *dispcaja_creaGrid(ubulong filas, ubulong columnas);
VESTROL_API DispMgr_t *dispcaja_creaGridColumnasIguales(ubulong filas, ubulong columnas);
VESTROL_API DispMgr_t *dispcaja_creaGridFilasColumnasIguales(ubulong filas, ubulong columnas);

/* Asserts that the component has a box layout. */
VESTROL_API void dispcaja_compruebaTipo(const Componente_t *comp);
/* Number of rows and columns (the kind is not checked). */
VESTROL_API void dispcaja_getNumFilasColumnas(const Componente_t *comp, ubulong *filas, ubulong *columnas);
/* The same after checking the kind. */
VESTROL_API void dispcaja_getFilasColumnasDeHijos(const Componente_t *comp, ubulong *filas, ubulong *columnas);
/* Puts the child in cell (fila, columna); a box grows to the index. */
VESTROL_API void dispcaja_setEnGrid(Componente_t *comp, ubulong fila, ubulong columna, Componente_t *hijo);
/* The two separation kinds of a column's or a row's separator. */
VESTROL_API void dispcaja_setSeparacionColumna(Componente_t *comp, ubulong columna, ublong antes, ublong despues);
VESTROL_API void dispcaja_setSeparacionFila(Componente_t *comp, ubulong fila, ublong antes, ublong despues);
/* Marks as fixed column `indice` (grid, horizontal box) or row `indice`
 * (vertical box); once only. */
VESTROL_API void dispcaja_setSeparacionTamanoFijo(Componente_t *comp, ubulong indice);
/* Enables, shows or hides every child present in a row; the last also sets
 * whether each takes space. */
VESTROL_API void dispcaja_setActivaFila(Componente_t *comp, ubulong fila, UBBOOL activo);
VESTROL_API void dispcaja_setVisibleFila(Componente_t *comp, ubulong fila, UBBOOL visible);
VESTROL_API void dispcaja_setVisibleFilaYRedimensiona(Componente_t *comp, ubulong fila, UBBOOL visible);
/* Margin between non-empty rows and columns (the kind is not checked). */
VESTROL_API void dispcaja_setMargenEntreCeldas(Componente_t *comp, unsigned short margen);

UB_END_C

#endif
