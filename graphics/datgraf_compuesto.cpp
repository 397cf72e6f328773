/* Composite drawing on any graphics device: functions that combine several
 * device operations and add logic of their own.
 *
 * Invariants:
 * - Only the device's own operations draw, always through the datgraf_*
 *   forwarders, so the functions work on every device (a null device draws
 *   nothing) and a missing operation is reported as by the forwarders.
 * - Contours are clipped before they reach the device: a region is cut 6
 *   pixels outside the drawable area (the area enlarged by 2, then the 4 of
 *   the polygon clip), a polygon of datgraf_recorta_poligono 4 pixels outside
 *   it. The caller's arrays are never changed, except by
 *   datgraf_recorta_poligono, which replaces them.
 * - A crossing of a clip boundary is computed from the edge's outside end
 *   towards its inside end, so two polygons sharing an edge get the same
 *   crossing and clipped neighbours still meet without a gap. */
#define VST_LUGAR "datgraf_compuesto (VESTROL.DLL)"
#include "graphics/datgraf_int.h"
#include "core/vstassert.h"

#include <vestrol/imagen.h>

#include <companions/arr.h>
#include <companions/idcolor.h>
#include <companions/ubnum.h>

#include <algorithm>
#include <cstdint>

/* ---- Clipping ---- */

namespace {

/* Margin of the polygon clip beyond its rectangle. */
const ublong i_MARGEN_POLIGONO = 4;
/* Enlargement of the drawable area before regions are clipped. */
const ublong i_MARGEN_AREA = 2;

// Edges are 64-bit so that origin plus extent and the added margins cannot overflow the 32-bit
// range to which i_a_long limits its results. All four edges belong to the rectangle, since
// i_dentro compares with >= and <=.
struct i_rect_t {
    int64_t x1, y1, x2, y2;
};

// Names the boundary being clipped against; the half-plane kept is the one towards the middle of
// the rectangle, so i_IZQUIERDA keeps x >= v and i_DERECHA keeps x <= v.
enum i_lado_t { i_IZQUIERDA, i_ARRIBA, i_DERECHA, i_ABAJO };

// A point exactly on the boundary counts as inside. An edge that needs a crossing therefore has
// one end strictly beyond v, which keeps the divisor in i_cruce from being zero.
bool i_dentro(i_lado_t lado, int64_t v, int64_t x, int64_t y)
{
    switch (lado) {
    case i_IZQUIERDA: return x >= v;
    case i_ARRIBA: return y >= v;
    case i_DERECHA: return x <= v;
    case i_ABAJO: return y <= v;
    }
    return false;
}

// Rounds and then saturates, because converting a double outside the target range to an integer is
// undefined. 3e9 gives 2147483647.
ublong i_a_long(double valor)
{
    double r = defmath_round(valor);
    if (r > 2147483647.)
        return (ublong)2147483647;
    // The lowest value is written as a subtraction because 2147483648 does not fit a 32-bit int
    // literal before the minus sign is applied.
    if (r < -2147483648.)
        return (ublong)(-2147483647 - 1);
    return (ublong)r;
}

/* The crossing of the boundary by the edge from the outside point (xa, ya)
 * towards the inside point (xb, yb). */
void i_cruce(i_lado_t lado, int64_t v, int64_t xa, int64_t ya, int64_t xb, int64_t yb, ublong *x, ublong *y)
{
    // The coordinate on the boundary is v itself and only the other one is interpolated, so
    // rounding cannot move the point off the line. For the left boundary v = 0, an outside point
    // (-10, 0) and an inside point (30, 20) give y = 0 + 10 / 40 * 20 = 5, that is (0, 5).
    if (lado == i_IZQUIERDA || lado == i_DERECHA) {
        *x = i_a_long((double)v);
        *y = i_a_long((double)ya + (double)(v - xa) / (double)(xb - xa) * (double)(yb - ya));
    } else {
        *x = i_a_long((double)xa + (double)(v - ya) / (double)(yb - ya) * (double)(xb - xa));
        *y = i_a_long((double)v);
    }
}

/* Clips the polygon against one half-plane; new arrays replace the old ones. */
void i_recorta_semiplano(ArrLong **xs, ArrLong **ys, i_lado_t lado, int64_t v)
{
    // With unequal lengths only the common part is used. With n == 0 the loop never starts, so the
    // % n below is not evaluated and the result is a pair of empty arrays.
    ubulong n = std::min(arr_NumElemsLong(*xs), arr_NumElemsLong(*ys));
    ArrLong *sx = arr_CreaLong(0), *sy = arr_CreaLong(0);
    // Walks the edges i to i + 1, the last one returning to point 0, and each edge adds only what
    // lies at or before its end. xs and ys always grow together, so they stay equally long.
    for (ubulong i = 0; i < n; i++) {
        int64_t xa = arr_GetLong(*xs, i), ya = arr_GetLong(*ys, i);
        ubulong j = (i + 1) % n;
        int64_t xb = arr_GetLong(*xs, j), yb = arr_GetLong(*ys, j);
        bool dentro_a = i_dentro(lado, v, xa, ya), dentro_b = i_dentro(lado, v, xb, yb);
        ublong cx, cy;
        // The first point has no earlier edge to add it, so it is added here. The last edge adds
        // it again, which closes the result: a triangle wholly inside comes back as 4 points, and
        // as 7 after the four passes of i_recorta_poligono. Do not rely on the point count staying
        // the same.
        if (i == 0 && dentro_a) {
            arr_AppendLong(sx, (ublong)xa);
            arr_AppendLong(sy, (ublong)ya);
        }
        if (dentro_a && dentro_b) {
            arr_AppendLong(sx, (ublong)xb);
            arr_AppendLong(sy, (ublong)yb);
        } else if (dentro_a) {
            // The edge leaves the half-plane, so b is the outside end and the points are passed
            // swapped. Passing them in walking order could round differently from the neighbour
            // that walks the same edge the other way.
            i_cruce(lado, v, xb, yb, xa, ya, &cx, &cy);
            arr_AppendLong(sx, cx);
            arr_AppendLong(sy, cy);
        } else if (dentro_b) {
            // The edge enters the half-plane: first the crossing, then the inside end, in walking
            // order. An edge with both ends outside adds nothing.
            i_cruce(lado, v, xa, ya, xb, yb, &cx, &cy);
            arr_AppendLong(sx, cx);
            arr_AppendLong(sy, cy);
            arr_AppendLong(sx, (ublong)xb);
            arr_AppendLong(sy, (ublong)yb);
        }
    }
    // The old arrays are released only now, after the last read, and the caller's pointers then
    // take over the new ones.
    arr_DestruyeLong(xs);
    arr_DestruyeLong(ys);
    *xs = sx;
    *ys = sy;
}

/* Clips the polygon in place to the rectangle widened by the polygon margin. */
void i_recorta_poligono(ArrLong **xs, ArrLong **ys, const i_rect_t &r)
{
    // Each pass clips the output of the one before, so the result lies in all four half-planes.
    // Once a pass leaves the polygon empty, the remaining ones keep it empty.
    i_recorta_semiplano(xs, ys, i_IZQUIERDA, r.x1 - i_MARGEN_POLIGONO);
    i_recorta_semiplano(xs, ys, i_ARRIBA, r.y1 - i_MARGEN_POLIGONO);
    i_recorta_semiplano(xs, ys, i_DERECHA, r.x2 + i_MARGEN_POLIGONO);
    i_recorta_semiplano(xs, ys, i_ABAJO, r.y2 + i_MARGEN_POLIGONO);
}

/* The drawable area of the device (origin to origin + extent), and whether
 * the device could tell it. */
bool i_area_dibujo(DatosGraficos_t *graf, i_rect_t *r)
{
    // Both failures are reported and return false with *r untouched, so callers must not read the
    // rectangle after a false result.
    if (graf == NULL) {
        error_interno("(graf) != NULL", VST_LUGAR, __LINE__, 0);
        return false;
    }
    if (graf->getLimites == NULL) {
        error_interno("(graf->getLimites) != NULL", VST_LUGAR, __LINE__, 0);
        return false;
    }
    // Starting from zero gives defined values even for an output the device does not write.
    ublong x = 0, y = 0, ancho = 0, alto = 0;
    graf->getLimites(graf->datos, &x, &y, &ancho, &alto);
    *r = i_rect_t{x, y, (int64_t)x + ancho, (int64_t)y + alto};
    return true;
}

// Used where whole contours go to the device, in datgraf_dibujaRegiones and
// datgraf_beginClippingPath. datgraf_recorta_poligono takes the plain area instead, hence its
// narrower margin.
bool i_area_ampliada(DatosGraficos_t *graf, i_rect_t *r)
{
    if (i_area_dibujo(graf, r) == false)
        return false;
    r->x1 -= i_MARGEN_AREA;
    r->y1 -= i_MARGEN_AREA;
    r->x2 += i_MARGEN_AREA;
    r->y2 += i_MARGEN_AREA;
    return true;
}

// Destroys the set together with the contours it holds, so a contour appended to a set must not be
// destroyed separately.
void i_destruye_contornos(ArrPuntero **contornos)
{
    if (*contornos != NULL)
        arr_DestruyeEstructurasConTipo(contornos, arr_DestruyeLong, ArrLong);
}

/* Whether the sets pair up: as many x as y contours, each pair present and
 * of equal lengths. Checked before anything is made, so a failed assertion
 * leaves nothing behind. */
bool i_contornos_validos(const ArrPuntero *cx, const ArrPuntero *cy)
{
    // A null set counts as having no contours, so it pairs with an empty set as well as with
    // another null one.
    ubulong nx = cx != NULL ? arr_NumElemsPuntero(cx) : 0;
    ubulong ny = cy != NULL ? arr_NumElemsPuntero(cy) : 0;
    vst_assert(nx == ny);
    // The condition is tested again after the assertion so that the refusal does not depend on the
    // assertion stopping execution. The checks in the loop follow the same pattern.
    if (nx != ny)
        return false;
    for (ubulong i = 0; i < nx; i++) {
        const ArrLong *xs = arr_GetPunteroST(cx, i, const ArrLong);
        const ArrLong *ys = arr_GetPunteroST(cy, i, const ArrLong);
        vst_assert_no_null(xs);
        vst_assert_no_null(ys);
        if (xs == NULL || ys == NULL)
            return false;
        vst_assert(arr_NumElemsLong(xs) == arr_NumElemsLong(ys));
        if (arr_NumElemsLong(xs) != arr_NumElemsLong(ys))
            return false;
    }
    return true;
}

/* New sets holding the valid contours clipped to the rectangle; the
 * contours that clip to nothing are dropped. An empty input set gives an
 * empty one. */
void i_recorta_contornos(
        const ArrPuntero *cx, const ArrPuntero *cy, const i_rect_t &r, ArrPuntero **rx, ArrPuntero **ry)
{
    *rx = arr_CreaPuntero(0);
    *ry = arr_CreaPuntero(0);
    // Only cx is counted and cy is indexed alongside it, so the sets must have passed
    // i_contornos_validos first.
    ubulong n = cx != NULL ? arr_NumElemsPuntero(cx) : 0;
    for (ubulong i = 0; i < n; i++) {
        // Clipping destroys the arrays it is given, so it works on copies and the caller's
        // contours survive.
        ArrLong *px = arr_CopiaLong(arr_GetPunteroST(cx, i, const ArrLong));
        ArrLong *py = arr_CopiaLong(arr_GetPunteroST(cy, i, const ArrLong));
        i_recorta_poligono(&px, &py, r);
        // Testing px is enough because both arrays have the same length. A pair is kept or dropped
        // as a whole, so index i means the same contour in *rx and *ry; a kept pair now belongs to
        // the sets.
        if (arr_NumElemsLong(px) > 0) {
            arr_AppendPunteroConTipo(*rx, px, ArrLong);
            arr_AppendPunteroConTipo(*ry, py, ArrLong);
        } else {
            arr_DestruyeLong(&px);
            arr_DestruyeLong(&py);
        }
    }
}

} // namespace

// Everything that can refuse the call is checked before the clipped sets are created, so the early
// returns have nothing to release.
void datgraf_dibujaRegiones(
        DatosGraficos_t *graf,
        const ArrPuntero *contornos_x, const ArrPuntero *contornos_y,
        const ArrPuntero *huecos_x, const ArrPuntero *huecos_y,
        UBBOOL relleno)
{
    i_rect_t r;
    if (i_area_ampliada(graf, &r) == false)
        return;
    if (graf->dibujaRegiones == NULL) {
        error_interno("(graf->dibujaRegiones) != NULL", VST_LUGAR, __LINE__, 0);
        return;
    }
    if (!i_contornos_validos(contornos_x, contornos_y) || !i_contornos_validos(huecos_x, huecos_y))
        return;
    ArrPuntero *cx, *cy, *hx, *hy;
    i_recorta_contornos(contornos_x, contornos_y, r, &cx, &cy);
    i_recorta_contornos(huecos_x, huecos_y, r, &hx, &hy);
    // If no contour survives there is no region left for the holes to cut, and the device is not
    // called. The sets are destroyed right afterwards, so they are valid only during the call.
    if (arr_NumElemsPuntero(cx) > 0)
        graf->dibujaRegiones(graf->datos, cx, cy, hx, hy, relleno);
    i_destruye_contornos(&cx);
    i_destruye_contornos(&cy);
    i_destruye_contornos(&hx);
    i_destruye_contornos(&hy);
}

// Returns the device's own id, or 0 when the device was not called: a failed check, or no contour
// left after clipping. In those cases no clipping path was begun here.
ubulong datgraf_beginClippingPath(DatosGraficos_t *graf, const ArrPuntero *contornos_x, const ArrPuntero *contornos_y)
{
    i_rect_t r;
    if (i_area_ampliada(graf, &r) == false)
        return 0;
    if (graf->beginClippingPath == NULL) {
        error_interno("(graf->beginClippingPath) != NULL", VST_LUGAR, __LINE__, 0);
        return 0;
    }
    if (!i_contornos_validos(contornos_x, contornos_y))
        return 0;
    ArrPuntero *cx, *cy;
    i_recorta_contornos(contornos_x, contornos_y, r, &cx, &cy);
    ubulong id = 0;
    if (arr_NumElemsPuntero(cx) > 0)
        id = graf->beginClippingPath(graf->datos, cx, cy);
    i_destruye_contornos(&cx);
    i_destruye_contornos(&cy);
    return id;
}

// On success the old arrays are destroyed, so any other pointer the caller kept to them becomes
// invalid. If the area cannot be obtained, both arrays stay as they were. The result may be empty.
void datgraf_recorta_poligono(DatosGraficos_t *graf, ArrLong **xs, ArrLong **ys)
{
    vst_assert_no_null(xs);
    vst_assert_no_null(ys);
    if (xs == NULL || ys == NULL || *xs == NULL || *ys == NULL) {
        // Also covers null arrays behind valid pointers, which the two assertions above do not
        // look at.
        vst_assert(xs != NULL && *xs != NULL && ys != NULL && *ys != NULL);
        return;
    }
    vst_assert(arr_NumElemsLong(*xs) == arr_NumElemsLong(*ys));
    i_rect_t r;
    if (i_area_dibujo(graf, &r) == false)
        return;
    i_recorta_poligono(xs, ys, r);
}

/* ---- Gradients ---- */

void datgraf_dibujaRectanguloConGradiente(
        DatosGraficos_t *graf, ublong x1, ublong y1, ublong x2, ublong y2,
        ublong x_ini, ublong y_ini, ublong x_fin, ublong y_fin,
        ubulong tipo_gradiente, ubulong rgb1, ubulong rgb2)
{
    // Builds the rectangle as a closed contour of five points, the first repeated at the end, and
    // leaves the drawing to datgraf_dibujaRegionesConGradiente.
    ArrLong *xs = arr_CreaLong(0), *ys = arr_CreaLong(0);
    const ublong px[] = {x1, x2, x2, x1, x1}, py[] = {y1, y1, y2, y2, y1};
    for (int i = 0; i < 5; i++) {
        arr_AppendLong(xs, px[i]);
        arr_AppendLong(ys, py[i]);
    }
    ArrPuntero *cx = arr_CreaPuntero(0), *cy = arr_CreaPuntero(0);
    // From here the sets own xs and ys, which are released through i_destruye_contornos at the
    // end.
    arr_AppendPunteroConTipo(cx, xs, ArrLong);
    arr_AppendPunteroConTipo(cy, ys, ArrLong);
    ArrPuntero *hx = arr_CreaPuntero(0), *hy = arr_CreaPuntero(0);
    ArrULong *colores = arr_CreaULong(0);
    arr_AppendULong(colores, rgb1);
    arr_AppendULong(colores, rgb2);
    // Positions pair with colours by index: 0 with rgb1 and 1 with rgb2.
    ArrDouble *posiciones = arr_CreaDouble(0);
    arr_AppendDouble(posiciones, 0.);
    arr_AppendDouble(posiciones, 1.);

    datgraf_dibujaRegionesConGradiente(graf, cx, cy, hx, hy, tipo_gradiente, x_ini, y_ini, x_fin, y_fin, colores, posiciones);

    arr_DestruyeDouble(&posiciones);
    arr_DestruyeULong(&colores);
    i_destruye_contornos(&hx);
    i_destruye_contornos(&hy);
    i_destruye_contornos(&cx);
    i_destruye_contornos(&cy);
}

namespace {

/* Fewest stripes of a band: more only when the colour changes more often. */
const ubulong i_MIN_FRANJAS = 30;

/* The colour at distance d from the band's outer edge; false after a failed
 * precondition. */
bool i_color_banda(ubulong color, double caida, UBBOOL cuadratico, UBBOOL aclarar, double total, double d,
                   ubulong *resultado)
{
    // The checks are written as negated comparisons so that a NaN fails them too.
    if (!(total > 0.)) {
        error_interno("distancia_total > 0.", VST_LUGAR, __LINE__, 0);
        return false;
    }
    if (!(d <= total)) {
        error_interno("distancia_actual <= distancia_total", VST_LUGAR, __LINE__, 0);
        return false;
    }
    // r falls from 1 at the outer edge towards 0 at the inner one, so the colour change is
    // strongest outside. With caida .5, total 10 and d 5, r is .5 and porc is .25, or .125 when
    // cuadratico.
    double r = (total - d) / total;
    double porc = cuadratico == CIERTO ? caida * r * r : caida * r;
    if (!(porc > -.00001)) {
        error_interno("porc > -.00001", VST_LUGAR, __LINE__, 0);
        return false;
    }
    if (!(porc < 1.00001)) {
        error_interno("porc < 1.00001", VST_LUGAR, __LINE__, 0);
        return false;
    }
    // The checks above tolerate a little rounding error; snapping here keeps the fraction passed
    // on within 0 to 1.
    if (porc < .00001)
        porc = 0.;
    else if (porc > .99999)
        porc = 1.;
    *resultado = idcolor_color_rgba_lighten(color, aclarar == CIERTO ? porc : -porc);
    return true;
}

/* A band from ya to yb fading outwards from its top (arriba) or bottom edge. */
void i_dibuja_banda(DatosGraficos_t *graf, ublong x1, ublong x2, ublong ya, ublong yb, UBBOOL arriba, ubulong color,
                    double caida, UBBOOL cuadratico, UBBOOL aclarar)
{
    // Both ya and yb are rows of the band, so its height is yb - ya + 1.
    if (!(ya < yb)) {
        error_interno("coord_y1 < coord_y2", VST_LUGAR, __LINE__, 0);
        return;
    }
    int64_t alto = (int64_t)yb - ya + 1;
    ubulong cambios = 0, anterior = color, c;
    // A dry run over each row counts the colour changes, starting from the plain colour. It also
    // meets any failed precondition before anything is drawn.
    for (int64_t d = 0; d < alto; d++) {
        if (i_color_banda(color, caida, cuadratico, aclarar, (double)alto, (double)d, &c) == false)
            return;
        if (c != anterior) {
            cambios++;
            anterior = c;
        }
    }
    // Stripe height is the band height divided by the stripes wanted, rounded down but at least
    // one row. A height of 100 with 12 changes gives m = 30 and stripes of 3 rows, 34 in all; a
    // height of 20 gives single rows.
    int64_t m = std::max<int64_t>(cambios, i_MIN_FRANJAS);
    int64_t franja = m > alto ? 1 : alto / m;
    for (int64_t k = 0; k < alto; k += franja) {
        // k runs from the top down, while the distance is measured from the outer edge: the first
        // row for a top band, the last row for a bottom one. The whole stripe takes the colour of
        // its first row.
        int64_t d = arriba == CIERTO ? k : alto - k - 1;
        if (i_color_banda(color, caida, cuadratico, aclarar, (double)alto, (double)d, &c) == false)
            return;
        ublong y = (ublong)(ya + k);
        if (franja == 1) {
            datgraf_setTintaRGB(graf, c);
            datgraf_setFondoRGB(graf, c);
            datgraf_dibujaLinea(graf, x1, y, x2 + 1, y);
        } else {
            // The edge passed lies one beyond the start of the next stripe, which is drawn later
            // over it, so no seam is left. The last stripe is limited to yb + 1.
            ublong y_fin = (ublong)std::min<int64_t>(ya + k + franja, yb) + 1;
            datgraf_dibujaRectanguloRelleno(graf, c, x1, y, x2 + 1, y_fin);
        }
    }
}

// A NaN fails both comparisons and is refused like any value out of range. The text in expresion
// is what gets reported.
bool i_fraccion_valida(double f, const char *expresion)
{
    if (f >= .0 && f <= 1.)
        return true;
    error_interno(expresion, VST_LUGAR, __LINE__, 0);
    return false;
}

} // namespace

// Draws the top band, then the plain middle, then the bottom band. Neighbours share a row, and the
// one drawn later wins it, so the order matters.
void datgraf_dibujaRectanguloGradienteVertical(
        DatosGraficos_t *graf, ublong x1, ublong y1, ublong x2, ublong y2, ubulong rgb,
        double porc_margen_difuminar_sup, double porc_caida_difuminado_sup, UBBOOL cuadratico_sup,
        UBBOOL aclarar_sup, unsigned short maximo_sup,
        double porc_margen_difuminar_inf, double porc_caida_difuminado_inf, UBBOOL cuadratico_inf,
        UBBOOL aclarar_inf, unsigned short maximo_inf)
{
    if (!(y1 <= y2)) {
        error_interno("coord_y1 <= coord_y2", VST_LUGAR, __LINE__, 0);
        return;
    }
    if (!i_fraccion_valida(porc_margen_difuminar_sup,
                           "porc_margen_difuminar_sup >= .0 && porc_margen_difuminar_sup <= 1.") ||
        !i_fraccion_valida(porc_margen_difuminar_inf,
                           "porc_margen_difuminar_inf >= .0 && porc_margen_difuminar_inf <= 1.") ||
        !i_fraccion_valida(porc_caida_difuminado_sup,
                           "porc_caida_difuminado_sup >= .0 && porc_caida_difuminado_sup <= 1.") ||
        !i_fraccion_valida(porc_caida_difuminado_inf,
                           "porc_caida_difuminado_inf >= .0 && porc_caida_difuminado_inf <= 1."))
        return;
    // The small tolerance admits fractions that add up to 1 apart from rounding; a larger sum
    // would make the bands overlap.
    if (!(porc_margen_difuminar_sup + porc_margen_difuminar_inf <= 1.00001)) {
        error_interno("porc_margen_difuminar_sup + porc_margen_difuminar_inf <= 1.00001", VST_LUGAR, __LINE__, 0);
        return;
    }
    int64_t alto = (int64_t)y2 - y1 + 1;
    // Band sizes are truncated and then limited by the maximum: 200 rows with a fraction of .25
    // and a maximum of 40 give 50, then 40.
    ublong sup = (ublong)std::min<int64_t>((int64_t)((double)alto * porc_margen_difuminar_sup), maximo_sup);
    ublong inf = (ublong)std::min<int64_t>((int64_t)((double)alto * porc_margen_difuminar_inf), maximo_inf);
    // A size of 0 must skip the band, as i_dibuja_banda reports an error when its two rows
    // coincide.
    if (sup > 0)
        i_dibuja_banda(graf, x1, x2, y1, y1 + sup, CIERTO, rgb, porc_caida_difuminado_sup, cuadratico_sup, aclarar_sup);
    // The edges passed are alto - sup - inf apart: 100 rows with bands of 40 and 20 leave 40 for
    // the middle.
    datgraf_dibujaRectanguloRelleno(graf, rgb, x1, y1 + sup, x2 + 1, y2 - inf + 1);
    if (inf > 0)
        i_dibuja_banda(graf, x1, x2, y2 - inf, y2, FALSO, rgb, porc_caida_difuminado_inf, cuadratico_inf, aclarar_inf);
}

/* ---- Marker points ---- */

void datgraf_dibujaPuntoClave(DatosGraficos_t *graf, ublong x, ublong y, ublong estilo, ublong tamanyo,
                              ubulong rgb1, ubulong rgb2)
{
    // Integer division, so sizes 6 and 7 both reach 3 pixels to each side of the centre.
    ublong medio = tamanyo / 2;
    switch (estilo) {
    case 0:
        datgraf_dibujaRectanguloRellenoConMarco(graf, rgb1, rgb2, x - medio, y - medio, x + medio, y + medio);
        break;
    case 1:
        // The CIERTO circle in rgb2 goes first so that the FALSO one in rgb1 stays on top of it.
        // The colours set here are not restored.
        datgraf_setFondoRGB(graf, rgb2);
        datgraf_dibujaCirculo(graf, x, y, medio, CIERTO);
        datgraf_setTintaRGB(graf, rgb1);
        datgraf_dibujaCirculo(graf, x, y, medio, FALSO);
        break;
    case 2:
        // This style uses neither tamanyo nor rgb1.
        datgraf_setTintaRGB(graf, rgb2);
        datgraf_dibujaPunto(graf, x, y);
        break;
    default:
        vst_default_error();
    }
}

/* ---- Images placed in boxes ---- */

namespace {

// Without escalar the other fields are ignored, and without proporciones the last three are.
// llenar chooses between covering the box and fitting inside it; arriba and derecha replace
// centring on their axis.
struct i_colocacion_t {
    bool escalar, proporciones, llenar, arriba, derecha;
};

ubulong i_modo(UBBOOL estirar) { return estirar != FALSO ? 3 : 1; }

void i_dibuja_en_caja(DatosGraficos_t *graf, Imagen_t *imagen, ublong x, ublong y, ublong ancho_caja,
                      ublong alto_caja, const i_colocacion_t &c, ubulong modo)
{
    ubulong w = 0, h = 0;
    imagen_getDimension(imagen, &w, &h);
    // An image without area is skipped, which also protects the divisions by w and h below.
    if (w == 0 || h == 0)
        return;
    int64_t W = ancho_caja, H = alto_caja, px = x, py = y, ancho, alto;
    if (c.escalar == false) {
        ancho = w;
        alto = h;
        // At natural size the image is centred only if it fits in both directions. Otherwise it
        // starts at the box's corner and extends past it.
        if (W >= (int64_t)w && H >= (int64_t)h) {
            px = x + (W - ancho) / 2;
            py = y + (H - alto) / 2;
        }
    } else if (c.proporciones == false) {
        ancho = W;
        alto = H;
    } else {
        /* Ratios in thousandths, unsigned as the box sizes are taken. */
        uint64_t razon_ancho = (uint64_t)(ubulong)ancho_caja * 1000u / w;
        uint64_t razon_alto = (uint64_t)(ubulong)alto_caja * 1000u / h;
        // Fitting takes the smaller ratio, covering the larger. A 200 x 100 image in a 100 x 100
        // box has ratios 500 and 1000: fitting goes by width and gives 100 x 50, covering goes by
        // height and gives 200 x 100.
        bool por_ancho = c.llenar ? razon_ancho >= razon_alto : razon_ancho <= razon_alto;
        if (por_ancho) {
            ancho = W;
            // Multiplying before dividing, in 64 bits, keeps the precision that the ratios in
            // thousandths have lost; those only choose the side.
            alto = (int64_t)h * W / (int64_t)w;
        } else {
            ancho = (int64_t)w * H / (int64_t)h;
            alto = H;
        }
        // When covering, the difference can be negative and the image starts before the box: in
        // the example above at x - 50 if centred, or at x - 100 with derecha, where the right
        // edges meet. The overhang is not cut here.
        px = c.derecha ? x + (W - ancho) : x + (W - ancho) / 2;
        py = c.arriba ? y : y + (H - alto) / 2;
    }
    datgraf_dibujaImagen(graf, imagen, (ublong)px, (ublong)py, (ublong)ancho, (ublong)alto, modo);
}

} // namespace

// Covers the box, centred, when proportions are kept; otherwise the image takes the box's exact
// size.
void datgraf_dibujaImagenLlenaCuadro(DatosGraficos_t *graf, Imagen_t *imagen, ublong x, ublong y, ublong ancho,
                                     ublong alto, UBBOOL mantener_proporciones, UBBOOL estirar)
{
    i_colocacion_t c = {true, mantener_proporciones != FALSO, true, false, false};
    i_dibuja_en_caja(graf, imagen, x, y, ancho, alto, c, i_modo(estirar));
}

void datgraf_dibujaImagenLlenaCuadro_conAlineacion(DatosGraficos_t *graf, Imagen_t *imagen, ublong x, ublong y,
                                                   ublong ancho, ublong alto, UBBOOL mantener_proporciones,
                                                   UBBOOL estirar, UBBOOL arriba, UBBOOL derecha)
{
    i_colocacion_t c = {true, mantener_proporciones != FALSO, true, arriba != FALSO, derecha != FALSO};
    i_dibuja_en_caja(graf, imagen, x, y, ancho, alto, c, i_modo(estirar));
}

// Fits inside the box instead of covering it, and passes modo_escalado on as given rather than
// deriving it through i_modo.
void datgraf_dibujaImagenenEnCuadro(DatosGraficos_t *graf, Imagen_t *imagen, ublong x, ublong y, ublong ancho,
                                    ublong alto, UBBOOL escalar, UBBOOL mantener_proporciones, ubulong modo_escalado)
{
    i_colocacion_t c = {escalar != FALSO, mantener_proporciones != FALSO, false, false, false};
    i_dibuja_en_caja(graf, imagen, x, y, ancho, alto, c, modo_escalado);
}

// Always scales in proportion and shows the whole image, centred on the axis where space is left
// over.
void datgraf_dibujaImagenenGeneral(DatosGraficos_t *graf, Imagen_t *imagen, ublong x, ublong y, ublong ancho,
                                   ublong alto, UBBOOL estirar)
{
    i_colocacion_t c = {true, true, false, false, false};
    i_dibuja_en_caja(graf, imagen, x, y, ancho, alto, c, i_modo(estirar));
}

/* ---- Colour ids on the 16 basic colours ---- */

unsigned char datgraf_ajusta_id_color_a_paleta_16_colores(unsigned char id_color)
{
    unsigned id = id_color;
    if (id < 16)
        return (unsigned char)id;
    // The last digit is tested before the ranges, so it decides in every one of them: 29 gives 8
    // and 28 gives 7, although both lie in the 10 to 39 range.
    if (id % 10 == 9)
        return 8;
    if (id % 10 == 8)
        return 7;
    // Within a range, parity picks between two colours 8 apart: 44 gives 6 and 45 gives 14.
    bool par = id % 2 == 0;
    if ((id >= 10 && id <= 39) || (id >= 220 && id <= 249))
        return par ? 4 : 12;
    if (id >= 40 && id <= 69)
        return par ? 6 : 14;
    if (id >= 70 && id <= 129)
        return par ? 2 : 10;
    if (id >= 130 && id <= 159)
        return par ? 3 : 11;
    if (id >= 160 && id <= 199)
        return par ? 1 : 9;
    if (id >= 200 && id <= 219)
        return par ? 5 : 13;
    // Only 250 to 255 get this far.
    return 7;
}
