// GDI32 part of the stand-in: figures (polygons, polylines, rectangles,
// ellipses, arcs, pies) and gradient fills.
//
// A filled figure paints its interior with the brush first and then its
// outline with the pen, both through the ROP2 and the clip. Polygon
// interiors are the regions of gdi32_regiones.cpp under the context's fill
// mode, hence pixel-exact; ellipses, arcs and pies are pixel sets close to
// the reference (pixel centres inside the curve), not its exact raster.
// While a path is open, Polyline and Polygon add figures to it instead.
//
// Every public function takes objgdi_mutex() once.
#include "contexto_dc.h"
#include "objetos_gdi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr double k_PI = 3.14159265358979323846;

// A context with no pen counts as having a null one, so the outline code can stop here before
// reading any pen field. Ellipse also uses the answer to choose a smaller disc.
bool i_pluma_nula(const dc_t *dc)
{
    const pluma_t *p = dc_pluma(dc);
    return p == nullptr || (p->estilo & PS_STYLE_MASK) == PS_NULL;
}

// The pen's width in device pixels (at least 1).
LONG i_ancho_pluma(const dc_t *dc)
{
    const pluma_t *p = dc_pluma(dc);
    if (p == nullptr)
        return 1;
    double m[6];
    dc_matriz_lp_a_dp(dc->e, m);
    // The square root of the determinant's size is the mean scale of the transform: a pure
    // rotation gives 1, and a scale of 2 by 8 gives sqrt(16) = 4, so a pen of width 3 becomes 12
    // pixels. A width of 0 rounds to 0 and is raised to 1 below.
    double escala = std::sqrt(std::fabs(m[0] * m[3] - m[1] * m[2]));
    return std::max<LONG>(1, static_cast<LONG>(std::lround(p->ancho * escala)));
}

bool i_pluma_interior(const dc_t *dc)
{
    const pluma_t *p = dc_pluma(dc);
    return p != nullptr && (p->estilo & PS_STYLE_MASK) == PS_INSIDEFRAME;
}

// Whether the pen draws one-pixel lines without gaps (as a line of the
// context's own drawing does for it), with no world transform in force.
bool i_pluma_fina_continua(const dc_t *dc, const pluma_t *p)
{
    // A world transform can turn or shear the outline, so the shortcuts in Rectangle that rely on
    // this answer, built from upright one-pixel strips, would not match it.
    if (p == nullptr || dc_con_mundo(dc->e))
        return false;
    DWORD estilo = p->estilo & PS_STYLE_MASK;
    if (estilo != PS_SOLID && estilo != PS_INSIDEFRAME)
        return false;
    double escala = std::fabs(static_cast<double>(dc->e.ext_vista.cx) / dc->e.ext_ventana.cx);
    bool geometrica = p->tipo == OBJ_EXTPEN && (p->estilo & PS_TYPE_MASK) == PS_GEOMETRIC;
    // Width matters only for plain pens and geometric extended ones; a cosmetic extended pen
    // passes whatever its width. With a viewport to window ratio of 3 to 2, width 1 gives 1.5 and
    // still counts as thin, while width 2 gives 3 and does not.
    return !((geometrica || p->tipo == OBJ_PEN) && p->ancho * escala > 1.5);
}

// The rows a fill on the context can reach (its drawable area); a polygon's
// region is made for those rows only.
RECT i_filas_de_relleno(const dc_t *dc)
{
    const superficie_t *sup = dc_superficie(dc);
    return sup != nullptr ? dc_area_dibujo(dc, sup) : RECT{ 0, 0, 0, 0 };
}

// Takes device rectangles with right and bottom excluded. A missing surface, a missing brush or
// BS_NULL paints nothing and reports nothing, so callers go on to the outline as usual.
void i_rellena_rects(const dc_t *dc, const RECT *rects, size_t n)
{
    const superficie_t *sup = dc_superficie(dc);
    const brocha_t *b = dc_brocha(dc);
    if (sup == nullptr || b == nullptr || b->logica.lbStyle == BS_NULL)
        return;
    dc_rellena_rects(dc, sup, rects, n, dc_pixel_de_color(sup, b->logica.lbColor));
}

void i_rellena(const dc_t *dc, const region_t &r)
{
    i_rellena_rects(dc, r.rects.data(), r.rects.size());
}

// All the figures go into one region, so the fill mode acts across them: under ALTERNATE, a figure
// inside another leaves a hole. Filling them one at a time would lose that. The points must
// already be in device units.
void i_rellena_poligonos(const dc_t *dc, const POINT *dp, const INT *cuentas, int num, int modo)
{
    RECT filas = i_filas_de_relleno(dc);
    i_rellena(dc, region_de_poligonos(dp, cuentas, num, modo, &filas));
}

void i_contorno(const dc_t *dc, const std::vector<POINT> &dp, bool cerrado)
{
    if (i_pluma_nula(dc))
        return;
    // Each segment starts where the one before ended. A single point makes no segment, and the
    // size test below keeps a closed figure from drawing a line from that point to itself.
    for (size_t i = 1; i < dp.size(); i++)
        dc_linea_dp(dc, dp[i - 1], dp[i]);
    if (cerrado && dp.size() > 1)
        dc_linea_dp(dc, dp.back(), dp.front());
}

// Works on a copy because the caller's points are const and may be needed again in logical units.
std::vector<POINT> i_a_dp(const dc_t *dc, const POINT *lp, int n)
{
    std::vector<POINT> v(lp, lp + n);
    for (POINT &p : v)
        dc_lp_a_dp(dc->e, &p);
    return v;
}

// A region built row by row, each row one run (rows that repeat are joined).
void i_anyade_fila(region_t &r, LONG y, LONG x0, LONG x1)
{
    if (x0 >= x1)
        return;
    // Rows must come in increasing y. The last rectangle grows only if it ends right above this
    // row, has the same run and is the sole one of its own row: [2, 9) at y = 5 and again at y = 6
    // becomes one rectangle from 5 to 7.
    if (!r.rects.empty())
    {
        RECT &u = r.rects.back();
        if (u.bottom == y && u.left == x0 && u.right == x1 && (r.rects.size() == 1 || r.rects[r.rects.size() - 2].top != u.top))
        {
            u.bottom = y + 1;
            return;
        }
    }
    r.rects.push_back(RECT{ x0, y, x1, y + 1 });
}

// The pixels whose centres lie in the ellipse of centre (cx, cy) and
// semi-axes (a, b), device units, those within limite only.
region_t i_disco(double cx, double cy, double a, double b, const RECT &limite)
{
    region_t r;
    // Semi-axes of zero or less are a normal case: Ellipse subtracts the pen width from them, and
    // a pen wider than the figure leaves no interior. The empty region then gives every pixel to
    // the outline.
    if (a <= 0 || b <= 0)
        return r;
    // The limits are applied while the values are still doubles, so the loop stays short however
    // large the ellipse is. The bottom of limite is excluded, hence the - 1.0.
    LONG y0 = static_cast<LONG>(std::max<double>(std::ceil(cy - b), limite.top));
    LONG y1 = static_cast<LONG>(std::min<double>(std::floor(cy + b), limite.bottom - 1.0));
    for (LONG y = y0; y <= y1; y++)
    {
        double d = (y - cy) / b;
        // Rounding can put an end row slightly outside the curve, and the square root below would
        // then be taken of a negative number.
        if (d * d > 1.0)
            continue;
        double medio = a * std::sqrt(1.0 - d * d);
        // The small slack keeps centres that lie right on the curve despite rounding. For a box
        // from 0 to 10, the centre is 4.5 and the semi-axis 5: row 0 has a half width of about
        // 2.18 and gives the run [3, 7), while row 4 gives [0, 10).
        double x0 = std::max<double>(std::ceil(cx - medio - 1e-9), limite.left);
        double x1 = std::min<double>(std::floor(cx + medio + 1e-9) + 1, limite.right);
        if (x0 < x1)
            i_anyade_fila(r, y, static_cast<LONG>(x0), static_cast<LONG>(x1));
    }
    return r;
}

// v - 1 held in a coordinate; the ends of the range stay where they are
// (boxes come from pictures from outside too).
LONG i_menos_uno(int v)
{
    return v == INT32_MIN ? INT32_MIN : v - 1;
}

// The middle of a and b - 1, in 64 bits: it always fits a coordinate.
LONG i_centro(int a, int b)
{
    // With a = 0 and b = 10 the sum is 9 and the result 4. The division drops the fraction towards
    // zero, so -10 and 0 give -5.
    return static_cast<LONG>((static_cast<int64_t>(a) + b - 1) / 2);
}

// The device box of a figure given by two logical corners, in order, and
// shrunk by the pen for PS_INSIDEFRAME.
RECT i_caja_dp(const dc_t *dc, int left, int top, int right, int bottom)
{
    // Transforming two opposite corners describes the box only while its sides stay upright.
    // Callers take their polygon route before coming here when a world transform may turn it.
    POINT p[2] = { { left, top }, { right, bottom } };
    dc_lp_a_dp(dc->e, &p[0]);
    dc_lp_a_dp(dc->e, &p[1]);
    // Ordering after the transform covers both corners given backwards and a mapping that flips an
    // axis.
    RECT r = { std::min(p[0].x, p[1].x), std::min(p[0].y, p[1].y), std::max(p[0].x, p[1].x), std::max(p[0].y, p[1].y) };
    if (i_pluma_interior(dc))
    {
        // The two sides together lose w - 1 pixels: a width of 1 changes nothing, 4 takes 2 from
        // the left and 1 from the right, 5 takes 2 from each. A small box can come out inverted,
        // so callers must test its size before using it.
        LONG w = i_ancho_pluma(dc);
        auto a_long = [](int64_t v) { return static_cast<LONG>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
        r.left = a_long(static_cast<int64_t>(r.left) + w / 2);
        r.top = a_long(static_cast<int64_t>(r.top) + w / 2);
        r.right = a_long(static_cast<int64_t>(r.right) - (w - 1) / 2);
        r.bottom = a_long(static_cast<int64_t>(r.bottom) - (w - 1) / 2);
    }
    return r;
}

LONG i_redondea_lp(double v)
{
    // Halves go up, so 2.5 gives 3 and -2.5 gives -2. The negated comparison also catches NaN,
    // which would fail a plain "less than" test and reach a cast with no defined result.
    v = std::floor(v + 0.5);
    return !(v >= static_cast<double>(INT32_MIN)) ? INT32_MIN
           : v > static_cast<double>(INT32_MAX)  ? INT32_MAX
                                                 : static_cast<LONG>(v);
}

// Points of the ellipse inscribed in the logical box from angle a0 to a1
// (radians, counter-clockwise on the screen), in device units through the
// whole transform.
std::vector<POINT> i_puntos_arco(const dc_t *dc, double left, double top, double right, double bottom, double a0,
                                 double a1)
{
    double m[6];
    dc_matriz_lp_a_dp(dc->e, m);
    double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    double ra = std::fabs(right - left) / 2.0, rb = std::fabs(bottom - top) / 2.0;
    // An upper estimate of the arc's length in pixels, taking the longer semi-axis for the whole
    // sweep. Halving it puts a point about every two pixels: a full circle of radius 100 is some
    // 628 pixels long and gets 314 steps.
    double largo = (a1 - a0) * std::max(ra, rb) * std::sqrt(std::fabs(m[0] * m[3] - m[1] * m[2]));
    // Counts and coordinates stay in range whatever the box (pictures from
    // outside may hold any).
    double pasos = largo / 2.0;
    // Eight steps keep tiny arcs from collapsing into a chord, and 4096 bounds the work. The
    // negated test sends NaN to 8 as well.
    int n = !(pasos >= 8.0) ? 8 : pasos > 4096.0 ? 4096 : static_cast<int>(pasos);
    auto a_long = [](double v) {
        v = std::floor(v + 0.5);
        return !(v >= static_cast<double>(INT32_MIN)) ? INT32_MIN
               : v > static_cast<double>(INT32_MAX)  ? INT32_MAX
                                                     : static_cast<LONG>(v);
    };
    std::vector<POINT> v;
    // Both ends are included, so n steps make up to n + 1 points.
    for (int i = 0; i <= n; i++)
    {
        double t = a0 + (a1 - a0) * i / n;
        // The sine is subtracted because y grows downwards, which is what makes rising angles run
        // counter-clockwise.
        double x = cx + ra * std::cos(t), y = cy - rb * std::sin(t);
        POINT p = { a_long(m[0] * x + m[2] * y + m[4]), a_long(m[1] * x + m[3] * y + m[5]) };
        // Neighbouring points that round to the same pixel are dropped, so the outline has no
        // zero-length segments inside it. The first point is always kept, so the result is never
        // empty.
        if (v.empty() || v.back().x != p.x || v.back().y != p.y)
            v.push_back(p);
    }
    return v;
}

// As i_puntos_arco in logical units, for a path open in the context (which
// takes logical points).
std::vector<POINT> i_puntos_arco_lp(double left, double top, double right, double bottom, double a0, double a1)
{
    double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    double ra = std::fabs(right - left) / 2.0, rb = std::fabs(bottom - top) / 2.0;
    // The step count follows the logical size alone, since the transform takes no part here.
    double pasos = (a1 - a0) * std::max(ra, rb) / 2.0;
    int n = !(pasos >= 8.0) ? 8 : pasos > 4096.0 ? 4096 : static_cast<int>(pasos);
    std::vector<POINT> v;
    for (int i = 0; i <= n; i++)
    {
        double t = a0 + (a1 - a0) * i / n;
        POINT p = { i_redondea_lp(cx + ra * std::cos(t)), i_redondea_lp(cy - rb * std::sin(t)) };
        if (v.empty() || v.back().x != p.x || v.back().y != p.y)
            v.push_back(p);
    }
    return v;
}

// The angle of a radial through (x, y) from the centre of the box, counter-clockwise.
double i_angulo(double left, double top, double right, double bottom, int x, int y)
{
    double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    // The floor of 1e-9 keeps a flat box from dividing by zero.
    double ra = std::max(std::fabs(right - left) / 2.0, 1e-9), rb = std::max(std::fabs(bottom - top) / 2.0, 1e-9);
    // Dividing by the semi-axes gives the angle the point generators use, not the one seen on
    // screen. In a box of 200 by 100, the radial to the top right corner gives atan2(1, 1), 45
    // degrees, though it rises only about 27; the ellipse point generated at 45 degrees lies on
    // that same radial.
    return std::atan2(-(y - cy) / rb, (x - cx) / ra);
}

void i_angulos(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2, double *a0, double *a1)
{
    *a0 = i_angulo(left, top, right, bottom, x1, y1);
    *a1 = i_angulo(left, top, right, bottom, x2, y2);
    // The end must lie past the start for the sweep to be positive. From 90 degrees to 0 the end
    // becomes 360, a sweep of 270. Two equal radials give a full turn rather than an empty arc.
    while (*a1 <= *a0)
        *a1 += 2 * k_PI;
}

// Shared by Polygon, PolyPolygon and the general case of Rectangle. It doesn't lock, so the caller
// must already hold the mutex.
BOOL i_poligonos(HDC hdc, const POINT *apt, const INT *asz, int csz)
{
    dc_t *dc = dc_busca(hdc);
    if (dc == nullptr || apt == nullptr || asz == nullptr || csz <= 0)
        return FALSE;
    int total = 0;
    // Every count is checked before anything is painted or added to a path, so a bad one makes the
    // call fail with no partial result.
    for (int i = 0; i < csz; i++)
    {
        if (asz[i] < 2)
            return FALSE;
        total += asz[i];
    }
    // The path receives the logical points unchanged, one closed figure per count, and nothing is
    // painted now.
    if (dc_trayecto_abierto(dc))
    {
        for (int i = 0, base = 0; i < csz; base += asz[i], i++)
            dc_trayecto_figura(dc, apt + base, asz[i], true);
        return TRUE;
    }
    std::vector<POINT> dp = i_a_dp(dc, apt, total);
    // All the interiors are painted before the first outline. In the other order, the fill would
    // cover parts of the lines already drawn.
    i_rellena_poligonos(dc, dp.data(), asz, csz, dc->e.modo_relleno);
    for (int i = 0, base = 0; i < csz; base += asz[i], i++)
        i_contorno(dc, std::vector<POINT>(dp.begin() + base, dp.begin() + base + asz[i]), true);
    return TRUE;
}

} // namespace

extern "C" {

// Returns the previous mode, or 0 on failure, in which case the mode in force is kept.
int WINAPI SetPolyFillMode(HDC hdc, int mode)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = dc_busca(hdc);
    if (dc == nullptr || (mode != ALTERNATE && mode != WINDING))
        return 0;
    // Recording doesn't replace the change of state below: the mode is stored as well, so
    // GetPolyFillMode answers correctly on a recording context.
    if (grabador_mf_t *g = dc_metafile(dc))
        g->graba(EMR_SETPOLYFILLMODE, { mode });
    int anterior = dc->e.modo_relleno;
    dc->e.modo_relleno = mode;
    return anterior;
}

int WINAPI GetPolyFillMode(HDC hdc)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = dc_busca(hdc);
    return dc == nullptr ? 0 : dc->e.modo_relleno;
}

BOOL WINAPI Polygon(HDC hdc, const POINT *apt, int cpt)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    // The recorder is used only for valid points with no path open. Other calls fall through to
    // i_poligonos, which rejects bad arguments or adds the figure to the path.
    if (dc_t *dc = dc_busca(hdc); dc != nullptr && apt != nullptr && cpt >= 2 && !dc_trayecto_abierto(dc))
        if (grabador_mf_t *g = dc_metafile(dc))
            return g->graba_puntos(EMR_POLYGON, apt, cpt), TRUE;
    // The single count stands in for the array of counts, which makes this a PolyPolygon of one
    // figure.
    return i_poligonos(hdc, apt, &cpt, 1);
}

BOOL WINAPI PolyPolygon(HDC hdc, const POINT *apt, const INT *asz, int csz)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    return i_poligonos(hdc, apt, asz, csz);
}

BOOL WINAPI Polyline(HDC hdc, const POINT *apt, int cpt)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = dc_busca(hdc);
    if (dc == nullptr || apt == nullptr || cpt < 2)
        return FALSE;
    // An open path takes the points ahead of the recorder. In all three branches the figure stays
    // open, and the brush is never used.
    if (dc_trayecto_abierto(dc))
        dc_trayecto_figura(dc, apt, cpt, false);
    else if (grabador_mf_t *g = dc_metafile(dc))
        g->graba_puntos(EMR_POLYLINE, apt, cpt);
    else
        i_contorno(dc, i_a_dp(dc, apt, cpt), false);
    return TRUE;
}

BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = dc_busca(hdc);
    if (dc == nullptr)
        return FALSE;
    if (grabador_mf_t *g = dc_metafile(dc))
    {
        // The record keeps the caller's coordinates, while the accompanying box ends at the last
        // pixel included: a right edge of 10 is passed as 9.
        POINT caja[2] = { { left, top }, { i_menos_uno(right), i_menos_uno(bottom) } };
        return g->graba(EMR_RECTANGLE, { left, top, right, bottom }, caja, 2), TRUE;
    }
    // In advanced mode the corners may turn, so all four are transformed one by one as a polygon.
    // Its right and bottom edges are not pulled in by one, unlike in the route below.
    if (dc->e.modo_grafico == GM_ADVANCED || dc_trayecto_abierto(dc))
    {
        POINT p[4] = { { left, top }, { right, top }, { right, bottom }, { left, bottom } };
        INT cuatro = 4;
        return i_poligonos(hdc, p, &cuatro, 1);
    }
    RECT r = i_caja_dp(dc, left, top, right, bottom);
    // The differences are taken in 64 bits because corners near both ends of the range would
    // overflow a LONG. An empty box counts as success with nothing drawn.
    if (static_cast<int64_t>(r.right) - r.left < 1 || static_cast<int64_t>(r.bottom) - r.top < 1)
        return TRUE;
    // The outline runs along the inner edge of the box: right and bottom are out.
    r.right--;
    r.bottom--;
    // From here on, the right and bottom of r name the last column and row of the outline: a box
    // from 0 to 10 has r.right = 9.
    const pluma_t *p = dc_pluma(dc);
    // The box of the corners given in either order, as region_de_rect makes it.
    auto rellena_caja = [dc](LONG left, LONG top, LONG right, LONG bottom) {
        // The interior of a box one pixel wide arrives reversed: left 0 and right 0 are passed as
        // 1 and 0, and ordering them gives column 0. At two pixels wide both values are 1 and
        // nothing is filled.
        RECT caja = { std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom) };
        if (caja.left < caja.right && caja.top < caja.bottom)
            i_rellena_rects(dc, &caja, 1);
    };
    if (p == nullptr || (p->estilo & PS_STYLE_MASK) == PS_NULL)
    {
        // With no outline, the last column and row stay unpainted: a box from 0 to 10 fills 9 by 9
        // pixels.
        rellena_caja(r.left, r.top, r.right, r.bottom);
        return TRUE;
    }
    const superficie_t *sup = dc_superficie(dc);
    const bool fina = sup != nullptr && i_pluma_fina_continua(dc, p);
    if (fina && r.right > r.left && r.bottom > r.top)
    {
        // The ring and the interior make the box, each pixel once: in one
        // colour, the box is one fill.
        const brocha_t *b = dc_brocha(dc);
        // The colours are compared as pixel values of the surface, after conversion, since that is
        // what would be written.
        const uint32_t tinta = dc_pixel_de_color(sup, p->brocha.lbColor);
        if (b != nullptr && b->logica.lbStyle != BS_NULL && dc_pixel_de_color(sup, b->logica.lbColor) == tinta)
        {
            // Adding 1 turns the last column and row back into the excluded edges that a fill
            // expects.
            RECT caja = { r.left, r.top, r.right + 1, r.bottom + 1 };
            dc_rellena_rects(dc, sup, &caja, 1, tinta);
            return TRUE;
        }
    }
    // The interior leaves out the outline's pixels, so a ROP2 that depends on what is already
    // there acts once on each. For r from 0 to 9 it covers 1 to 8.
    rellena_caja(r.left + 1, r.top + 1, r.right, r.bottom);
    if (fina)
    {
        // The four one-pixel lines of the outline are its ring of the box,
        // each pixel once; a box of one pixel draws none, as the lines do.
        if (r.right == r.left && r.bottom == r.top)
            return TRUE;
        // The corners belong to the top and bottom strips, and the sides fit between them. Ten by
        // ten pixels give strips of 10, 8, 8 and 10, 36 in all; an overlap would apply an
        // inverting ROP2 twice and undo it.
        RECT anillo[4];
        size_t n = 0;
        anillo[n++] = RECT{ r.left, r.top, r.right + 1, r.top + 1 };
        // A box of one or two rows has nothing between top and bottom. The tests below likewise
        // drop the right side of a single column and the bottom of a single row, which would
        // repeat pixels.
        if (r.bottom > r.top + 1)
        {
            anillo[n++] = RECT{ r.left, r.top + 1, r.left + 1, r.bottom };
            if (r.right > r.left)
                anillo[n++] = RECT{ r.right, r.top + 1, r.right + 1, r.bottom };
        }
        if (r.bottom > r.top)
            anillo[n++] = RECT{ r.left, r.bottom, r.right + 1, r.bottom + 1 };
        dc_rellena_rects(dc, sup, anillo, n, dc_pixel_de_color(sup, p->brocha.lbColor));
        return TRUE;
    }
    // Wide or broken pens, and any pen under a world transform, are left to the line drawing,
    // which goes round the four corners and closes.
    i_contorno(dc, { { r.left, r.top }, { r.right, r.top }, { r.right, r.bottom }, { r.left, r.bottom } }, true);
    return TRUE;
}

BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = dc_busca(hdc);
    if (dc == nullptr)
        return FALSE;
    if (grabador_mf_t *g = dc_metafile(dc))
    {
        POINT caja[2] = { { left, top }, { i_menos_uno(right), i_menos_uno(bottom) } };
        return g->graba(EMR_ELLIPSE, { left, top, right, bottom }, caja, 2), TRUE;
    }
    if (dc_trayecto_abierto(dc))
    {
        // The path takes logical points, and the excluded right and bottom edges are pulled in by
        // one logical unit.
        std::vector<POINT> p = i_puntos_arco_lp(left, top, right - 1.0, bottom - 1.0, 0.0, 2 * k_PI);
        dc_trayecto_figura(dc, p.data(), static_cast<int>(p.size()), true);
        return TRUE;
    }
    if (dc_con_mundo(dc->e))
    {
        // Turned or sheared: the outline as a polygon through the transform.
        std::vector<POINT> dp = i_puntos_arco(dc, left, top, right - 1.0, bottom - 1.0, 0.0, 2 * k_PI);
        INT n = static_cast<INT>(dp.size());
        i_rellena_poligonos(dc, dp.data(), &n, 1, ALTERNATE);
        i_contorno(dc, dp, true);
        return TRUE;
    }
    RECT r = i_caja_dp(dc, left, top, right, bottom);
    if (static_cast<int64_t>(r.right) - r.left < 1 || static_cast<int64_t>(r.bottom) - r.top < 1)
        return TRUE;
    const superficie_t *sup = dc_superficie(dc);
    if (sup == nullptr)
        return FALSE;
    // Only what can reach the surface is worked out.
    RECT limite = dc_area_dibujo(dc, sup);
    // Converting to double first avoids overflow in the sums. Pixel centres sit on whole numbers,
    // so a box from 0 to 10 covers 0 to 9 and has its centre at 4.5.
    double cx = (static_cast<double>(r.left) + r.right - 1) / 2.0, cy = (static_cast<double>(r.top) + r.bottom - 1) / 2.0;
    double a = (static_cast<double>(r.right) - r.left) / 2.0, b = (static_cast<double>(r.bottom) - r.top) / 2.0;
    if (i_pluma_nula(dc))
    {
        // Loses the last column and row, as Rectangle does with a null pen: a box from 0 to 10
        // gets centre 4 and semi-axis 4.5, which reaches pixels 0 to 8.
        i_rellena(dc, i_disco(cx - 0.5, cy - 0.5, a - 0.5, b - 0.5, limite));
        return TRUE;
    }
    region_t disco = i_disco(cx, cy, a, b, limite);
    LONG w = i_ancho_pluma(dc);
    // The interior is the same ellipse with both semi-axes shorter by the pen width. The outline
    // is what remains of the outer disc, so the two never share a pixel.
    region_t dentro = i_disco(cx, cy, a - w, b - w, limite);
    i_rellena(dc, dentro);
    const pluma_t *p = dc_pluma(dc);
    if (p != nullptr)
        dc_rellena_region(dc, sup, region_combina(disco, dentro, RGN_DIFF), dc_pixel_de_color(sup, p->brocha.lbColor));
    return TRUE;
}

BOOL WINAPI Arc(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = dc_busca(hdc);
    if (dc == nullptr)
        return FALSE;
    if (grabador_mf_t *g = dc_metafile(dc))
    {
        POINT caja[2] = { { x1, y1 }, { i_menos_uno(x2), i_menos_uno(y2) } };
        return g->graba(EMR_ARC, { x1, y1, x2, y2, x3, y3, x4, y4 }, caja, 2), TRUE;
    }
    double a0, a1;
    // The arc runs counter-clockwise from the radial through (x3, y3) to the one through (x4, y4).
    // These points give only directions and needn't lie on the ellipse.
    i_angulos(x1, y1, x2, y2, x3, y3, x4, y4, &a0, &a1);
    if (dc_trayecto_abierto(dc))
    {
        std::vector<POINT> p = i_puntos_arco_lp(x1, y1, x2 - 1.0, y2 - 1.0, a0, a1);
        dc_trayecto_figura(dc, p.data(), static_cast<int>(p.size()), false);
        return TRUE;
    }
    // Neither closed nor filled: the brush has no part in an arc.
    i_contorno(dc, i_puntos_arco(dc, x1, y1, x2 - 1.0, y2 - 1.0, a0, a1), false);
    return TRUE;
}

BOOL WINAPI Pie(HDC hdc, int left, int top, int right, int bottom, int xr1, int yr1, int xr2, int yr2)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = dc_busca(hdc);
    if (dc == nullptr)
        return FALSE;
    if (grabador_mf_t *g = dc_metafile(dc))
    {
        POINT caja[2] = { { left, top }, { i_menos_uno(right), i_menos_uno(bottom) } };
        return g->graba(EMR_PIE, { left, top, right, bottom, xr1, yr1, xr2, yr2 }, caja, 2), TRUE;
    }
    double a0, a1;
    i_angulos(left, top, right, bottom, xr1, yr1, xr2, yr2, &a0, &a1);
    if (dc_trayecto_abierto(dc))
    {
        std::vector<POINT> p = i_puntos_arco_lp(left, top, right - 1.0, bottom - 1.0, a0, a1);
        // With the centre as the last point, closing the figure draws the second radius; the first
        // is the segment from the arc's end to the centre.
        p.push_back(POINT{ i_centro(left, right), i_centro(top, bottom) });
        dc_trayecto_figura(dc, p.data(), static_cast<int>(p.size()), true);
        return TRUE;
    }
    std::vector<POINT> dp = i_puntos_arco(dc, left, top, right - 1.0, bottom - 1.0, a0, a1);
    POINT centro = { i_centro(left, right), i_centro(top, bottom) };
    // The arc's points are already in device units, so the centre, worked out in logical ones,
    // must be transformed before it joins them.
    dc_lp_a_dp(dc->e, &centro);
    dp.push_back(centro);
    INT n = static_cast<INT>(dp.size());
    i_rellena_poligonos(dc, dp.data(), &n, 1, ALTERNATE);
    i_contorno(dc, dp, true);
    return TRUE;
}

BOOL WINAPI GradientFill(HDC hdc, PTRIVERTEX pVertex, ULONG nVertex, void *pMesh, ULONG nMesh, ULONG ulMode)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = dc_busca(hdc);
    if (dc == nullptr || pVertex == nullptr || pMesh == nullptr)
        return FALSE;
    const superficie_t *sup = dc_superficie(dc);
    if (sup == nullptr)
        return FALSE;
    RECT area = dc_area_dibujo(dc, sup);
    auto pon = [&](LONG x, LONG y, double r, double g, double b, double a) {
        // Pixels are written straight into the surface's rows, so this test is what keeps the
        // writes inside the drawable area and the clip. The ROP2 is not applied.
        if (x < area.left || x >= area.right || y < area.top || y >= area.bottom || !dc_en_clip(dc, x, y))
            return;
        // Vertex channels have 16 bits and pixels 8, so the high byte is kept: 32768 becomes 128.
        // The clamp absorbs small overshoots from the interpolation, which would otherwise wrap
        // round.
        auto canal = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 65535.0)) >> 8; };
        uint32_t valor = dc_pixel_de_color(sup, RGB(canal(r), canal(g), canal(b)));
        // Alpha goes into the top byte of a colour pixel; a monochrome surface keeps the converted
        // value alone.
        if (!sup->monocromo)
            valor |= canal(a) << 24;
        sup->fila(y)[x] = valor;
    };
    if (ulMode == GRADIENT_FILL_TRIANGLE)
    {
        auto *tris = static_cast<const GRADIENT_TRIANGLE *>(pMesh);
        for (ULONG t = 0; t < nMesh; t++)
        {
            ULONG idx[3] = { tris[t].Vertex1, tris[t].Vertex2, tris[t].Vertex3 };
            // Indices are checked as each triangle is reached, so a bad one ends the call with
            // FALSE while the triangles before it stay painted.
            if (idx[0] >= nVertex || idx[1] >= nVertex || idx[2] >= nVertex)
                return FALSE;
            const TRIVERTEX *v[3] = { &pVertex[idx[0]], &pVertex[idx[1]], &pVertex[idx[2]] };
            POINT dp[3];
            for (int i = 0; i < 3; i++)
            {
                dp[i] = POINT{ v[i]->x, v[i]->y };
                dc_lp_a_dp(dc->e, &dp[i]);
            }
            // Twice the signed area of the triangle. It is zero when the corners lie on one line,
            // and such a triangle is skipped because the weights below divide by it.
            double det = static_cast<double>(dp[1].y - dp[2].y) * (dp[0].x - dp[2].x) +
                         static_cast<double>(dp[2].x - dp[1].x) * (dp[0].y - dp[2].y);
            if (det == 0)
                continue;
            INT tres = 3;
            // Coverage comes from the same polygon regions that Polygon fills. The loops are cut
            // to the drawable area first, so a huge triangle costs only its visible pixels.
            for (const RECT &c : region_de_poligonos(dp, &tres, 1, ALTERNATE).rects)
                for (LONG y = std::max(c.top, area.top); y < std::min(c.bottom, area.bottom); y++)
                    for (LONG x = std::max(c.left, area.left); x < std::min(c.right, area.right); x++)
                    {
                        // Each weight is 1 at its own corner and 0 along the opposite side. With
                        // corners (0, 0), (10, 0) and (0, 10), det is 100; at (5, 0) l0 and l1 are
                        // 0.5 and l2 is 0, an even mix of the first two colours.
                        double l0 = ((dp[1].y - dp[2].y) * static_cast<double>(x - dp[2].x) +
                                     (dp[2].x - dp[1].x) * static_cast<double>(y - dp[2].y)) / det;
                        double l1 = ((dp[2].y - dp[0].y) * static_cast<double>(x - dp[2].x) +
                                     (dp[0].x - dp[2].x) * static_cast<double>(y - dp[2].y)) / det;
                        double l2 = 1.0 - l0 - l1;
                        // Taking the channel as a pointer to member lets one formula serve all
                        // four.
                        auto mezcla = [&](COLOR16 TRIVERTEX::*campo) {
                            return l0 * (v[0]->*campo) + l1 * (v[1]->*campo) + l2 * (v[2]->*campo);
                        };
                        pon(x, y, mezcla(&TRIVERTEX::Red), mezcla(&TRIVERTEX::Green), mezcla(&TRIVERTEX::Blue),
                            mezcla(&TRIVERTEX::Alpha));
                    }
        }
        return TRUE;
    }
    if (ulMode == GRADIENT_FILL_RECT_H || ulMode == GRADIENT_FILL_RECT_V)
    {
        auto *rects = static_cast<const GRADIENT_RECT *>(pMesh);
        for (ULONG t = 0; t < nMesh; t++)
        {
            // As with triangles, rectangles before a bad index stay painted.
            if (rects[t].UpperLeft >= nVertex || rects[t].LowerRight >= nVertex)
                return FALSE;
            const TRIVERTEX &a = pVertex[rects[t].UpperLeft], &b = pVertex[rects[t].LowerRight];
            POINT p0 = { a.x, a.y }, p1 = { b.x, b.y };
            dc_lp_a_dp(dc->e, &p0);
            dc_lp_a_dp(dc->e, &p1);
            bool horizontal = ulMode == GRADIENT_FILL_RECT_H;
            // The colours run from the first vertex's side to the second's.
            LONG desde = horizontal ? p0.x : p0.y, hasta = horizontal ? p1.x : p1.y;
            // The painted area is ordered and clipped apart from desde and hasta. Swapping the
            // vertices therefore reverses the colours over the same pixels, and clipping hides
            // part of the gradient without shifting it.
            LONG x0 = std::max(std::min(p0.x, p1.x), area.left), x1 = std::min(std::max(p0.x, p1.x), area.right);
            LONG y0 = std::max(std::min(p0.y, p1.y), area.top), y1 = std::min(std::max(p0.y, p1.y), area.bottom);
            double largo = static_cast<double>(hasta - desde);
            for (LONG y = y0; y < y1; y++)
                for (LONG x = x0; x < x1; x++)
                {
                    // The fraction is measured from the unclipped start, and a negative length
                    // works because both signs cancel. From 0 to 100, x = 25 gives 0.25; a red
                    // going from 0 to 65280 is then 16320, stored as 63.
                    double f = largo == 0 ? 0.0 : ((horizontal ? x : y) - desde) / largo;
                    f = std::clamp(f, 0.0, 1.0);
                    pon(x, y, a.Red + (b.Red - a.Red) * f, a.Green + (b.Green - a.Green) * f,
                        a.Blue + (b.Blue - a.Blue) * f, a.Alpha + (b.Alpha - a.Alpha) * f);
                }
        }
        return TRUE;
    }
    // Any other mode fails with nothing painted.
    return FALSE;
}

} // extern "C"
