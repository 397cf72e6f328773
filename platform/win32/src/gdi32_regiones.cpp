// GDI32 part of the stand-in: regions (sets of device pixels kept as y-x
// banded rectangles), their combinations, polygon interiors under both fill
// rules, and clipping by regions.
//
// Polygon interiors follow the scan rule of the reference: on row y a
// non-horizontal edge from its top end (xt, yt) to its bottom end covers the
// rows yt <= y < yb and crosses the row at xt + ceil((y - yt) dx / dy); the
// pixels x with x_left <= x < x_right between crossings are inside. So a
// rectangle's polygon is the rectangle's region, left and top edges in,
// right and bottom ones out.
//
// Every public function takes objgdi_mutex() once.
#include "contexto_dc.h"
#include "objetos_gdi.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

using tramos_t = std::vector<std::pair<LONG, LONG>>; // [left, right) runs, sorted, not touching

// One horizontal strip: the rows top <= y < bottom, which all hold the same runs x.
struct banda_t {
    LONG top, bottom;
    tramos_t x;
};

// Regroups the flat rectangle list into bands. It relies on the rectangles being ordered by top
// and then by left: { 0, 0, 5, 10 } followed by { 8, 0, 12, 10 } gives one band 0..10 with the
// runs [0, 5) and [8, 12).
std::vector<banda_t> i_bandas(const region_t &r)
{
    std::vector<banda_t> v;
    for (const RECT &c : r.rects)
    {
        // Only the top is compared and the bottom comes from the first rectangle, so rectangles
        // that share a top must share a bottom too.
        if (v.empty() || v.back().top != c.top)
            v.push_back(banda_t{ c.top, c.bottom, {} });
        v.back().x.emplace_back(c.left, c.right);
    }
    return v;
}

// Bands to rectangles, joining bands that meet with the same runs.
region_t i_de_bandas(std::vector<banda_t> &bandas)
{
    std::vector<banda_t> unidas;
    for (banda_t &b : bandas)
    {
        if (b.x.empty() || b.top >= b.bottom)
            continue;
        // Without this join the same set of pixels could be stored in several ways, and tipo(),
        // which counts rectangles, would call a plain rectangle complex.
        if (!unidas.empty() && unidas.back().bottom == b.top && unidas.back().x == b.x)
            unidas.back().bottom = b.bottom;
        else
            unidas.push_back(std::move(b));
    }
    region_t r;
    for (const banda_t &b : unidas)
        for (auto [l, d] : b.x)
            r.rects.push_back(RECT{ l, b.top, d, b.bottom });
    return r;
}

// The runs of a boolean combination of two run lists.
tramos_t i_combina_tramos(const tramos_t &a, const tramos_t &b, int modo)
{
    // A sweep from left to right: each edge switches one operand on or off, and a run is open
    // while the mode's condition holds. XOR of [0, 10) and [5, 15) opens at 0, closes at 5, opens
    // at 10 and closes at 15.
    std::vector<std::pair<LONG, int>> bordes; // x, +1/-1 for a (1) or b (2)
    for (auto [l, d] : a)
    {
        bordes.emplace_back(l, 1);
        bordes.emplace_back(d, -1);
    }
    for (auto [l, d] : b)
    {
        bordes.emplace_back(l, 2);
        bordes.emplace_back(d, -2);
    }
    std::sort(bordes.begin(), bordes.end());
    tramos_t r;
    bool en_a = false, en_b = false, dentro = false;
    LONG inicio = 0;
    for (size_t i = 0; i < bordes.size();)
    {
        LONG x = bordes[i].first;
        // All edges at one x are applied before the condition is tested. OR of [0, 5) and [5, 9)
        // therefore stays inside at 5 and gives the single run [0, 9), as runs must not touch.
        for (; i < bordes.size() && bordes[i].first == x; i++)
        {
            int k = bordes[i].second;
            if (k == 1 || k == -1)
                en_a = k > 0;
            else
                en_b = k > 0;
        }
        bool ahora = false;
        switch (modo)
        {
        case RGN_AND:
            ahora = en_a && en_b;
            break;
        case RGN_OR:
            ahora = en_a || en_b;
            break;
        case RGN_XOR:
            ahora = en_a != en_b;
            break;
        case RGN_DIFF:
            ahora = en_a && !en_b;
            break;
        default:
            ahora = en_a;
            break;
        }
        // No run is left open after the loop: every run has both its edges in the list, so both
        // flags are off at the last x and each mode then yields false.
        if (ahora && !dentro)
            inicio = x;
        else if (!ahora && dentro && x > inicio)
            r.emplace_back(inicio, x);
        dentro = ahora;
    }
    return r;
}

// A named object rather than a temporary, so that the choice between it and a band's runs binds a
// reference and copies nothing.
const tramos_t k_NINGUNO;

} // namespace

RECT region_t::caja() const
{
    if (rects.empty())
        return RECT{ 0, 0, 0, 0 };
    // The y order gives top from the first rectangle and bottom from the last; left and right can
    // be extreme in any band, so they need the full pass.
    RECT c = rects.front();
    c.bottom = rects.back().bottom;
    for (const RECT &r : rects)
    {
        c.left = std::min(c.left, r.left);
        c.right = std::max(c.right, r.right);
    }
    return c;
}

bool region_t::contiene(LONG x, LONG y) const
{
    // The first rectangle whose band ends below y, then along its band.
    auto it = std::upper_bound(rects.begin(), rects.end(), y,
                               [](LONG v, const RECT &r) { return v < r.bottom; });
    // The search needs bottoms that never decrease. The walk stops at the next band, whose top is
    // above y in value, or at the first run that starts to the right of x.
    for (; it != rects.end() && it->top <= y; ++it)
    {
        if (x < it->left)
            return false;
        if (x < it->right)
            return true;
    }
    return false;
}

// The answer is the number of stored rectangles, so it holds only while bands with equal runs are
// kept joined.
int region_t::tipo() const
{
    return rects.empty() ? NULLREGION : (rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION);
}

// Corners may come in any order. A rectangle with no width or no height gives the empty region,
// never a degenerate rectangle in the list.
region_t region_de_rect(LONG left, LONG top, LONG right, LONG bottom)
{
    region_t r;
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    if (left < right && top < bottom)
        r.rects.push_back(RECT{ left, top, right, bottom });
    return r;
}

// Cuts the plane at every band edge of either operand, combines the runs slice by slice and lets
// i_de_bandas join equal slices. Rows 0..10 and 5..15 give the slices 0..5, 5..10 and 10..15;
// under OR with the same runs they become one band 0..15.
region_t region_combina(const region_t &a, const region_t &b, int modo)
{
    if (modo == RGN_COPY)
        return a;
    std::vector<banda_t> ba = i_bandas(a), bb = i_bandas(b);
    std::vector<LONG> cortes;
    for (const banda_t &x : ba)
    {
        cortes.push_back(x.top);
        cortes.push_back(x.bottom);
    }
    for (const banda_t &x : bb)
    {
        cortes.push_back(x.top);
        cortes.push_back(x.bottom);
    }
    std::sort(cortes.begin(), cortes.end());
    cortes.erase(std::unique(cortes.begin(), cortes.end()), cortes.end());
    std::vector<banda_t> r;
    size_t ia = 0, ib = 0;
    for (size_t i = 0; i + 1 < cortes.size(); i++)
    {
        LONG y0 = cortes[i], y1 = cortes[i + 1];
        // Both indices only move forward, since bands and cuts are sorted alike.
        while (ia < ba.size() && ba[ia].bottom <= y0)
            ia++;
        while (ib < bb.size() && bb[ib].bottom <= y0)
            ib++;
        // A band that has started by y0 and not ended covers the whole slice, because its bottom
        // is itself a cut. Before its top, or after the last band, the operand counts as empty
        // here.
        const tramos_t &ta = ia < ba.size() && ba[ia].top <= y0 ? ba[ia].x : k_NINGUNO;
        const tramos_t &tb = ib < bb.size() && bb[ib].top <= y0 ? bb[ib].x : k_NINGUNO;
        tramos_t t = i_combina_tramos(ta, tb, modo);
        if (!t.empty())
            r.push_back(banda_t{ y0, y1, std::move(t) });
    }
    return i_de_bandas(r);
}

// puntos holds the polygons one after another, cuentas[p] points each. Of filas_pedidas only top
// and bottom are used, to limit the rows worked on; null asks for all of them.
region_t region_de_poligonos(const POINT *puntos, const INT *cuentas, int num_poligonos, int modo_relleno,
                             const RECT *filas_pedidas)
{
    // Crossings of each row: x and the edge's direction, rows from the top one.
    int64_t total = 0;
    for (int p = 0; p < num_poligonos; p++)
        total += cuentas[p];
    if (total <= 0)
        return region_t{};
    LONG ymin = puntos[0].y, ymax = puntos[0].y;
    for (int64_t i = 1; i < total; i++)
    {
        ymin = std::min(ymin, puntos[i].y);
        ymax = std::max(ymax, puntos[i].y);
    }
    // Rows beyond any surface the stand-in makes are left out.
    constexpr LONG k_LIMITE = 1 << 20;
    // The limits also bound the table of rows below to 2 * k_LIMITE entries, however far apart the
    // points lie.
    LONG desde = std::max(ymin, -k_LIMITE), hasta = std::min(ymax, k_LIMITE);
    if (filas_pedidas != nullptr)
    {
        desde = std::max(desde, filas_pedidas->top);
        hasta = std::min(hasta, filas_pedidas->bottom);
    }
    if (desde >= hasta)
        return region_t{};
    std::vector<std::vector<std::pair<LONG, int>>> filas(static_cast<size_t>(hasta - desde));
    size_t base = 0;
    for (int p = 0; p < num_poligonos; p++)
    {
        int n = cuentas[p];
        for (int i = 0; i < n; i++)
        {
            POINT a = puntos[base + static_cast<size_t>(i)];
            // The modulo closes each polygon from its last point to its first. If the caller
            // repeated the first point at the end, that closing edge is horizontal and is skipped.
            POINT b = puntos[base + static_cast<size_t>((i + 1) % n)];
            // This also keeps dy from being zero in the division below.
            if (a.y == b.y)
                continue;
            // The direction is taken before the swap, which would otherwise make every edge look
            // downward and break the winding count.
            int sentido = a.y < b.y ? 1 : -1;
            if (a.y > b.y)
                std::swap(a, b);
            int64_t dx = static_cast<int64_t>(b.x) - a.x, dy = static_cast<int64_t>(b.y) - a.y;
            // The bottom row is left out so that a vertex where one edge ends and the next goes on
            // downward counts once, not twice.
            for (int64_t y = std::max<int64_t>(a.y, desde); y < std::min<int64_t>(b.y, hasta); y++)
            {
                // Integer division truncates toward zero, so each sign needs its own form. With dy
                // = 2, num = 3 gives (3 + 1) / 2 = 2 and num = -3 gives -(3 / 2) = -1, the
                // ceilings of 1.5 and -1.5.
                int64_t num = (y - a.y) * dx;
                // ceil(num / dy) with dy > 0
                int64_t q = num >= 0 ? (num + dy - 1) / dy : -((-num) / dy);
                int64_t x = std::clamp<int64_t>(a.x + q, INT32_MIN, INT32_MAX);
                filas[static_cast<size_t>(y - desde)].emplace_back(static_cast<LONG>(x), sentido);
            }
        }
        base += static_cast<size_t>(n);
    }
    std::vector<banda_t> bandas;
    for (size_t f = 0; f < filas.size(); f++)
    {
        LONG y = desde + static_cast<LONG>(f);
        auto &cruces = filas[f];
        std::sort(cruces.begin(), cruces.end());
        tramos_t t;
        // Closed polygons cross each row an even number of times with directions that add up to
        // zero, so no run stays open. For crossings 0, 2, 8, 10 with directions 1, 1, -1, -1,
        // WINDING counts 1, 2, 1, 0 and gives [0, 10), while ALTERNATE pairs them into [0, 2) and
        // [8, 10).
        if (modo_relleno == WINDING)
        {
            int vueltas = 0;
            LONG inicio = 0;
            for (auto [x, s] : cruces)
            {
                int antes = vueltas;
                vueltas += s;
                if (antes == 0 && vueltas != 0)
                    inicio = x;
                else if (antes != 0 && vueltas == 0 && x > inicio)
                    t.emplace_back(inicio, x);
            }
        }
        else
            for (size_t i = 0; i + 1 < cruces.size(); i += 2)
                if (cruces[i + 1].first > cruces[i].first)
                    t.emplace_back(cruces[i].first, cruces[i + 1].first);
        // Runs that touch become one.
        tramos_t unidos;
        // Crossings 0, 5, 5, 9 pair into [0, 5) and [5, 9), which must be stored as [0, 9).
        for (auto tr : t)
        {
            if (!unidos.empty() && tr.first <= unidos.back().second)
                unidos.back().second = std::max(unidos.back().second, tr.second);
            else
                unidos.push_back(tr);
        }
        // Each row is a band of its own at first; i_de_bandas then joins equal neighbours, so a 4
        // by 3 rectangle's polygon ends as one rectangle and not three.
        if (!unidos.empty())
            bandas.push_back(banda_t{ y, y + 1, std::move(unidos) });
    }
    return i_de_bandas(bandas);
}

region_t region_desplazada(const region_t &r, LONG dx, LONG dy)
{
    // Coordinates stop at the 32-bit limits rather than wrap.
    auto mueve = [](LONG v, LONG d) {
        return static_cast<LONG>(std::clamp<int64_t>(static_cast<int64_t>(v) + d, INT32_MIN, INT32_MAX));
    };
    region_t d;
    for (const RECT &c : r.rects)
    {
        RECT m = { mueve(c.left, dx), mueve(c.top, dy), mueve(c.right, dx), mueve(c.bottom, dy) };
        // A rectangle pushed against a limit can lose its width or height there, and is then
        // dropped.
        if (m.left < m.right && m.top < m.bottom)
            d.rects.push_back(m);
    }
    return d;
}

namespace {

region_obj_t *i_region(HRGN h)
{
    return objgdi_busca_como<region_obj_t>(h, OBJ_REGION);
}

HRGN i_nueva(region_t r)
{
    auto *o = new region_obj_t;
    o->r = std::move(r);
    return static_cast<HRGN>(objgdi_registra(o));
}

// A region given in logical units, in device units of the context.
region_t i_a_dispositivo(const dc_t *dc, const region_t &r)
{
    // With these settings the two origins cancel out, so logical and device units are the same and
    // the region is returned unchanged.
    if (!dc_con_mundo(dc->e) && dc->e.modo_mapa == MM_TEXT && dc->e.org_ventana.x == dc->e.org_vista.x &&
        dc->e.org_ventana.y == dc->e.org_vista.y)
        return r;
    region_t d;
    // The mapping may flip an axis, which reverses corners and band order. region_de_rect puts the
    // corners right, and the OR rebuilds the sorted bands that appending alone would not give.
    for (const RECT &c : r.rects)
    {
        POINT p[2] = { { c.left, c.top }, { c.right, c.bottom } };
        dc_lp_a_dp(dc->e, &p[0]);
        dc_lp_a_dp(dc->e, &p[1]);
        d = region_combina(d, region_de_rect(p[0].x, p[0].y, p[1].x, p[1].y), RGN_OR);
    }
    return d;
}

// The clip a combination starts from when the context has none: the surface.
region_t i_clip_o_todo(const dc_t *dc)
{
    if (dc->e.con_clip)
        return dc->e.clip;
    const superficie_t *sup = dc_superficie(dc);
    // Half the 32-bit limits keep the width and height of this rectangle within a LONG.
    if (sup == nullptr)
        return region_de_rect(INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2);
    return region_de_rect(0, 0, sup->ancho, sup->alto);
}

BOOL i_rellena_con_brocha(HDC hdc, const region_t &logica, HBRUSH hbr)
{
    dc_t *dc = dc_busca(hdc);
    auto *b = objgdi_busca_como<brocha_t>(hbr, OBJ_BRUSH);
    if (dc == nullptr || b == nullptr)
        return FALSE;
    const superficie_t *sup = dc_superficie(dc);
    if (sup == nullptr)
        return FALSE;
    // A null brush paints nothing yet counts as success, unlike a missing context, brush or
    // surface.
    if (b->logica.lbStyle == BS_NULL)
        return TRUE;
    // Region fills paint the brush through the ROP2, as figures do.
    dc_rellena_region(dc, sup, i_a_dispositivo(dc, logica), dc_pixel_de_color(sup, b->logica.lbColor));
    return TRUE;
}

} // namespace

extern "C" {

HRGN WINAPI CreateRectRgn(int x1, int y1, int x2, int y2)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    return i_nueva(region_de_rect(x1, y1, x2, y2));
}

HRGN WINAPI CreatePolyPolygonRgn(const POINT *pptl, const INT *pc, int cPoly, int iMode)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    if (pptl == nullptr || pc == nullptr || cPoly <= 0 || (iMode != ALTERNATE && iMode != WINDING))
        return nullptr;
    // The check also guarantees the positive total and the valid indices that region_de_poligonos
    // counts on.
    for (int i = 0; i < cPoly; i++)
        if (pc[i] < 2)
            return nullptr;
    return i_nueva(region_de_poligonos(pptl, pc, cPoly, iMode));
}

HRGN WINAPI CreatePolygonRgn(const POINT *pptl, int cPoint, int iMode)
{
    return CreatePolyPolygonRgn(pptl, &cPoint, 1, iMode);
}

// hrgnDst must already be a region, and its contents are replaced. It may also be a source, since
// the result is built in full before it is assigned. RGN_COPY never looks at hrgnSrc2.
int WINAPI CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    region_obj_t *d = i_region(hrgnDst), *a = i_region(hrgnSrc1);
    if (d == nullptr || a == nullptr || iMode < RGN_AND || iMode > RGN_COPY)
        return ERROR;
    if (iMode == RGN_COPY)
    {
        d->r = a->r;
        return d->r.tipo();
    }
    region_obj_t *b = i_region(hrgnSrc2);
    if (b == nullptr)
        return ERROR;
    d->r = region_combina(a->r, b->r, iMode);
    return d->r.tipo();
}

// An empty region gives a box of zeros and NULLREGION, which is not the ERROR of a bad argument.
int WINAPI GetRgnBox(HRGN hrgn, LPRECT lprc)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    region_obj_t *o = i_region(hrgn);
    if (o == nullptr || lprc == nullptr)
        return ERROR;
    *lprc = o->r.caja();
    return o->r.tipo();
}

BOOL WINAPI PtInRegion(HRGN hrgn, int x, int y)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    region_obj_t *o = i_region(hrgn);
    return o != nullptr && o->r.contiene(x, y) ? TRUE : FALSE;
}

BOOL WINAPI FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    region_obj_t *o = i_region(hrgn);
    if (o == nullptr)
        return FALSE;
    return i_rellena_con_brocha(hdc, o->r, hbr);
}

BOOL WINAPI PaintRgn(HDC hdc, HRGN hrgn)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = dc_busca(hdc);
    if (dc == nullptr)
        return FALSE;
    // FillRgn locks the mutex again on the same thread, which works because it is recursive.
    return FillRgn(hdc, hrgn, static_cast<HBRUSH>(dc->e.brocha));
}

// The frame is what the region loses when eroded by w across and h along:
// the pixels whose neighbours w to the left or right, or h above or below,
// are not all in the region.
BOOL WINAPI FrameRgn(HDC hdc, HRGN hrgn, HBRUSH hbr, int w, int h)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    region_obj_t *o = i_region(hrgn);
    if (o == nullptr || w < 0 || h < 0)
        return FALSE;
    const region_t &r = o->r;
    // The core is the region ANDed with four shifted copies; the copy moved by -w keeps the pixels
    // whose neighbour w to the right is inside. For 0..10 by 0..10 with w = 2 and h = 1 the core
    // is 2..8 by 1..9. With w = 5 it is empty and the whole region is painted. The shifts are in
    // logical units, as the mapping to device units comes later.
    region_t nucleo = r;
    nucleo = region_combina(nucleo, region_desplazada(r, -w, 0), RGN_AND);
    nucleo = region_combina(nucleo, region_desplazada(r, w, 0), RGN_AND);
    nucleo = region_combina(nucleo, region_desplazada(r, 0, -h), RGN_AND);
    nucleo = region_combina(nucleo, region_desplazada(r, 0, h), RGN_AND);
    return i_rellena_con_brocha(hdc, region_combina(r, nucleo, RGN_DIFF), hbr);
}

int WINAPI ExtSelectClipRgn(HDC hdc, HRGN hrgn, int mode)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = dc_busca(hdc);
    if (dc == nullptr || mode < RGN_AND || mode > RGN_COPY)
        return ERROR;
    // A null region with RGN_COPY removes the clip. That differs from an empty clip with con_clip
    // set, which a later combination starts from as it is instead of from the surface.
    if (hrgn == nullptr)
    {
        if (mode != RGN_COPY)
            return ERROR;
        dc->e.con_clip = false;
        dc->e.clip = region_t{};
        return SIMPLEREGION;
    }
    region_obj_t *o = i_region(hrgn);
    if (o == nullptr)
        return ERROR;
    // The region is taken in device units, without i_a_dispositivo. With no clip on a 100 by 50
    // surface, RGN_DIFF with { 0, 0, 10, 50 } leaves { 10, 0, 100, 50 }. con_clip is set only
    // afterwards, because i_clip_o_todo reads its old value.
    if (mode == RGN_COPY)
        dc->e.clip = o->r;
    else
        dc->e.clip = region_combina(i_clip_o_todo(dc), o->r, mode);
    dc->e.con_clip = true;
    return dc->e.clip.tipo();
}

int WINAPI SelectClipRgn(HDC hdc, HRGN hrgn)
{
    return ExtSelectClipRgn(hdc, hrgn, RGN_COPY);
}

// Returns -1 for a bad handle, 0 when the context has no clip, leaving hrgn as it was, and 1 once
// the clip has been copied into hrgn, which must already exist.
int WINAPI GetClipRgn(HDC hdc, HRGN hrgn)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = dc_busca(hdc);
    region_obj_t *o = i_region(hrgn);
    if (dc == nullptr || o == nullptr)
        return -1;
    if (!dc->e.con_clip)
        return 0;
    o->r = dc->e.clip;
    return 1;
}

} // extern "C"
