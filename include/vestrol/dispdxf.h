/* Drawing-coordinate layout (DISP_DXF): pins the children of a drawing area
 * to points of the drawing's world (metres), converted to pixels with the
 * area's conversion, so that controls placed on a drawing follow it when the
 * view is scrolled or zoomed.
 *
 * Each child has a position record (world point, anchor, and a world size
 * or its preferred pixel size), kept in child order. Anchors name the point
 * of the child's pixel rectangle that sits at the converted world point:
 * DISPDXF_ABAJO_IZQUIERDA 0 ... DISPDXF_ARRIBA_DERECHA 8 (bottom, middle,
 * top rows; left, centre, right columns).
 *
 * The layout's extent runs from the smallest to the largest corner of the
 * children's rectangles, starting from (0, 0); children left of or above the
 * pixel origin make the content's origin negative. Both placements (the
 * layout pass and dispdxf_actualizaPosicionHijos) hand that origin to the
 * area (comp_setOrigen) and shift every child by it, so the leftmost and
 * topmost child starts at the content's corner. */
#ifndef VESTROL_DISPDXF_H
#define VESTROL_DISPDXF_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

enum {
    DISPDXF_ABAJO_IZQUIERDA = 0,
    DISPDXF_ABAJO_CENTRO = 1,
    DISPDXF_ABAJO_DERECHA = 2,
    DISPDXF_MEDIO_IZQUIERDA = 3,
    DISPDXF_CENTRO = 4,
    DISPDXF_MEDIO_DERECHA = 5,
    DISPDXF_ARRIBA_IZQUIERDA = 6,
    DISPDXF_ARRIBA_CENTRO = 7,
    DISPDXF_ARRIBA_DERECHA = 8
};

/* A new manager with no records. */
VESTROL_API DispMgr_t *dispdxf_crea(void);

/* area: a drawing area's component holding this layout. */
/* Appends the child anchored at the world point; it is opened when the area is. */
VESTROL_API void dispdxf_anadeHijo(Componente_t *area, Componente_t *hijo, double x, double y, ubulong anclaje);
/* Appends the child with a world size, its top-left corner at the world point. */
VESTROL_API void dispdxf_anadeHijoConTamanyo(Componente_t *area, Componente_t *hijo, double x, double y,
                                             double ancho, double alto);
/* Removes the record, then closes and unlinks the child without accepting
 * its data (its record is released later); clears *hijo. */
VESTROL_API void dispdxf_quitaHijo(Componente_t *area, Componente_t **hijo);
/* Removes the record, then closes, unlinks and destroys the child, accepting
 * its data when aceptar; clears *hijo. */
VESTROL_API void dispdxf_quitaHijoDestruyendoHijos(Componente_t *area, Componente_t **hijo, UBBOOL aceptar);
/* Places every child again from its world position (after the area's
 * mapping changed); nothing when the area has no layout manager. */
VESTROL_API void dispdxf_actualizaPosicionHijos(Componente_t *area);

UB_END_C

#endif
