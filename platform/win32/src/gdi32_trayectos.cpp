// GDI32 part of the stand-in: paths and world transforms.
//
// A path lives on its context in device units, as GDI keeps it:
// BeginPath opens it (dropping any other), the figure calls add to it while
// it is open, EndPath closes it, and FillPath, StrokePath, StrokeAndFillPath
// and SelectClipPath consume a closed path; GetPath and FlattenPath read or
// change it in place. A figure starts with PT_MOVETO when its first line is
// added (MoveToEx alone adds nothing); CloseFigure marks its last point.
// Béziers are kept as control points and flattened into short segments only
// where a path is filled, stroked, made a region or flattened.
//
// Every public function takes objgdi_mutex() once.
#include "contexto_dc.h"
#include "objetos_gdi.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Works on its own copy of the point, so the caller's logical coordinates stay as they were.
POINT i_a_dp(const dc_t *dc, POINT p)
{
    dc_lp_a_dp(dc->e, &p);
    return p;
}

// puntos and tipos run in parallel and must keep the same length; points are added through here so
// that each gets its type.
void i_anyade(trayecto_t &t, POINT p, BYTE tipo)
{
    t.puntos.push_back(p);
    t.tipos.push_back(tipo);
}

// Starts a figure at p (device units) unless the open one already ends there.
void i_empieza_figura(trayecto_t &t, POINT p)
{
    // The open figure is continued only if no move or close came in between and its last point is
    // exactly p in device units. Otherwise a new PT_MOVETO is added, so lines that do not touch
    // become separate figures.
    if (!t.nueva_figura && !t.puntos.empty() && (t.tipos.back() & PT_CLOSEFIGURE) == 0 &&
        t.puntos.back().x == p.x && t.puntos.back().y == p.y)
        return;
    t.nueva_figura = false;
    i_anyade(t, p, PT_MOVETO);
}

void i_cierra_figura(trayecto_t &t)
{
    // The mask drops the close bit, leaving the kind of point. A figure that is just a PT_MOVETO
    // has no line to close and is not marked, but the next line starts a new figure in either
    // case.
    if (!t.tipos.empty() && (t.tipos.back() & 0x06) != PT_MOVETO)
        t.tipos.back() |= PT_CLOSEFIGURE;
    t.nueva_figura = true;
}

// The cubic from p0 through c1, c2 to p3 as segments about a pixel long.
void i_aplana_bezier(POINT p0, POINT c1, POINT c2, POINT p3, std::vector<POINT> &salida)
{
    double largo = std::hypot(c1.x - p0.x, c1.y - p0.y) + std::hypot(c2.x - c1.x, c2.y - c1.y) +
                   std::hypot(p3.x - c2.x, p3.y - c2.y);
    // One segment for every two pixels of the control polygon, which is never shorter than the
    // curve: a polygon 100 pixels long gives 50. The lower limit of 1 ensures that even a curve
    // collapsed to a point yields its end.
    int n = std::clamp(static_cast<int>(largo / 2.0), 1, 1024);
    for (int i = 1; i <= n; i++)
    {
        double t = static_cast<double>(i) / n, u = 1 - t;
        double x = u * u * u * p0.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * p3.x;
        double y = u * u * u * p0.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * p3.y;
        // p0 is not output, as the caller already has it, and the last point is exactly p3 because
        // u is 0 there. floor(v + 0.5) rounds halves the same way on both sides of zero.
        salida.push_back(POINT{ static_cast<LONG>(std::floor(x + 0.5)), static_cast<LONG>(std::floor(y + 0.5)) });
    }
}

// The path with its Béziers made line segments.
void i_aplana(trayecto_t &t)
{
    std::vector<POINT> puntos;
    std::vector<BYTE> tipos;
    for (size_t i = 0; i < t.puntos.size(); i++)
    {
        BYTE tipo = t.tipos[i] & 0x06;
        // A curve takes three entries and starts at the last point already written, so it needs an
        // earlier point and two more entries after this one.
        if (tipo == PT_BEZIERTO && i + 2 < t.puntos.size() && !puntos.empty())
        {
            std::vector<POINT> tramo;
            i_aplana_bezier(puntos.back(), t.puntos[i], t.puntos[i + 1], t.puntos[i + 2], tramo);
            for (POINT p : tramo)
            {
                puntos.push_back(p);
                tipos.push_back(PT_LINETO);
            }
            // A closing mark sits on the curve's end point and must pass to its last segment, or
            // the figure would become open. tramo has at least one point, so tipos is not empty
            // here.
            tipos.back() |= t.tipos[i + 2] & PT_CLOSEFIGURE;
            i += 2;
            continue;
        }
        puntos.push_back(t.puntos[i]);
        tipos.push_back(tipo == PT_BEZIERTO ? PT_LINETO : t.tipos[i]);
    }
    // Replaced only at the end, since the loop still reads the old arrays. No PT_BEZIERTO is left,
    // so flattening a second time changes nothing.
    t.puntos = std::move(puntos);
    t.tipos = std::move(tipos);
}

// The figures of a flattened path: each as its points and whether it is closed.
struct figura_t {
    std::vector<POINT> puntos;
    bool cerrada = false;
};

// Expects a flattened path: control points would be taken for corners. A path that does not begin
// with PT_MOVETO still gets a first figure.
std::vector<figura_t> i_figuras(const trayecto_t &t)
{
    std::vector<figura_t> v;
    for (size_t i = 0; i < t.puntos.size(); i++)
    {
        if ((t.tipos[i] & 0x06) == PT_MOVETO || v.empty())
            v.emplace_back();
        v.back().puntos.push_back(t.puntos[i]);
        if (t.tipos[i] & PT_CLOSEFIGURE)
            v.back().cerrada = true;
    }
    return v;
}

// The path's interior; with filas only those rows are made (a fill needs
// none outside the area it may draw on).
region_t i_region_de(const trayecto_t &t, int modo, const RECT *filas = nullptr)
{
    // Flattens a copy, so the context's path keeps its curves and can still be stroked afterwards.
    trayecto_t plano = t;
    i_aplana(plano);
    std::vector<POINT> puntos;
    std::vector<INT> cuentas;
    // Whether a figure was closed does not matter here: open and closed ones are passed on alike
    // as polygons. Figures of a single point enclose nothing and are dropped.
    for (const figura_t &f : i_figuras(plano))
        if (f.puntos.size() >= 2)
        {
            puntos.insert(puntos.end(), f.puntos.begin(), f.puntos.end());
            cuentas.push_back(static_cast<INT>(f.puntos.size()));
        }
    if (cuentas.empty())
        return region_t{};
    return region_de_poligonos(puntos.data(), cuentas.data(), static_cast<int>(cuentas.size()), modo, filas);
}

// The common gate of the functions that need a finished path: null for an unknown context, for one
// with no path and for one whose path is still open.
dc_t *i_con_trayecto_cerrado(HDC hdc)
{
    dc_t *dc = dc_busca(hdc);
    return dc != nullptr && dc->trayecto.estado == trayecto_t::CERRADO ? dc : nullptr;
}

void i_descarta(dc_t *dc)
{
    dc->trayecto = trayecto_t{};
}

// On a metafile context the consumed path is recorded, flattened, instead
// of drawn.
bool i_graba_trayecto(dc_t *dc, DWORD tipo)
{
    // False means nothing was done and the caller must draw. True means the path has been recorded
    // and already discarded, so the caller just returns.
    grabador_mf_t *g = dc_metafile(dc);
    if (g == nullptr)
        return false;
    trayecto_t plano = dc->trayecto;
    i_aplana(plano);
    g->graba_trayecto(tipo, plano.puntos, plano.tipos);
    i_descarta(dc);
    return true;
}

// Leaves the path in place; discarding it is up to the caller, because StrokeAndFillPath still has
// to trace it.
void i_rellena(dc_t *dc)
{
    const superficie_t *sup = dc_superficie(dc);
    const brocha_t *b = dc_brocha(dc);
    if (sup == nullptr || b == nullptr || b->logica.lbStyle == BS_NULL)
        return;
    // Only the rows of the drawing area are built, so a path reaching far beyond the surface does
    // not cost its full height.
    RECT filas = dc_area_dibujo(dc, sup);
    dc_rellena_region(dc, sup, i_region_de(dc->trayecto, dc->e.modo_relleno, &filas),
                      dc_pixel_de_color(sup, b->logica.lbColor));
}

void i_traza(dc_t *dc)
{
    trayecto_t plano = dc->trayecto;
    i_aplana(plano);
    for (const figura_t &f : i_figuras(plano))
    {
        for (size_t i = 1; i < f.puntos.size(); i++)
            dc_linea_dp(dc, f.puntos[i - 1], f.puntos[i]);
        // The closing line is not stored as a point of its own, so it is drawn from the last point
        // back to the first.
        if (f.cerrada && f.puntos.size() > 1)
            dc_linea_dp(dc, f.puntos.back(), f.puntos.front());
    }
}

// The order matters. Doubling first and then moving by 10 gives eM11 = 2 and eDx = 10, so x = 3
// goes to 16; moving first and then doubling gives eDx = 20, so it goes to 26.
XFORM i_compone(const XFORM &a, const XFORM &b)
{
    // a first, then b (row vectors: p a b).
    XFORM r;
    r.eM11 = a.eM11 * b.eM11 + a.eM12 * b.eM21;
    r.eM12 = a.eM11 * b.eM12 + a.eM12 * b.eM22;
    r.eM21 = a.eM21 * b.eM11 + a.eM22 * b.eM21;
    r.eM22 = a.eM21 * b.eM12 + a.eM22 * b.eM22;
    r.eDx = a.eDx * b.eM11 + a.eDy * b.eM21 + b.eDx;
    r.eDy = a.eDx * b.eM12 + a.eDy * b.eM22 + b.eDy;
    return r;
}

// The determinant is not zero, written as a comparison of its two products. A matrix failing this
// flattens the plane to a line or a point and has no way back from device to logical units.
bool i_invertible(const XFORM &x)
{
    return x.eM11 * x.eM22 != x.eM12 * x.eM21;
}

} // namespace

bool dc_trayecto_abierto(const dc_t *dc)
{
    return dc->trayecto.estado == trayecto_t::ABIERTO;
}

// Only a flag is set, so several moves in a row leave no stray points; the figure begins when
// dc_trayecto_linea receives its start.
void dc_trayecto_mueve(dc_t *dc)
{
    dc->trayecto.nueva_figura = true;
}

// Both ends are logical and are mapped now, so a later change of the mapping does not move what
// the path already holds. desde is stored only if it starts a figure.
void dc_trayecto_linea(dc_t *dc, POINT desde, POINT hasta)
{
    i_empieza_figura(dc->trayecto, i_a_dp(dc, desde));
    i_anyade(dc->trayecto, i_a_dp(dc, hasta), PT_LINETO);
}

// Adds a complete figure that does not join the one before it, and leaves the flag set so that a
// following line does not join this one either. A single point gives a lone PT_MOVETO.
void dc_trayecto_figura(dc_t *dc, const POINT *puntos, int n, bool cerrado)
{
    if (n <= 0)
        return;
    trayecto_t &t = dc->trayecto;
    i_anyade(t, i_a_dp(dc, puntos[0]), PT_MOVETO);
    for (int i = 1; i < n; i++)
        i_anyade(t, i_a_dp(dc, puntos[i]), PT_LINETO);
    if (cerrado)
        i_cierra_figura(t);
    t.nueva_figura = true;
}

extern "C" {

BOOL WINAPI BeginPath(HDC hdc)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = dc_busca(hdc);
    if (dc == nullptr)
        return FALSE;
    // Starts from a fresh path whatever the previous state, open or closed, so calling it twice
    // throws away the first one.
    dc->trayecto = trayecto_t{};
    dc->trayecto.estado = trayecto_t::ABIERTO;
    return TRUE;
}

BOOL WINAPI EndPath(HDC hdc)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = dc_busca(hdc);
    if (dc == nullptr || dc->trayecto.estado != trayecto_t::ABIERTO)
        return FALSE;
    dc->trayecto.estado = trayecto_t::CERRADO;
    return TRUE;
}

BOOL WINAPI AbortPath(HDC hdc)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = dc_busca(hdc);
    if (dc == nullptr)
        return FALSE;
    i_descarta(dc);
    return TRUE;
}

BOOL WINAPI CloseFigure(HDC hdc)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = dc_busca(hdc);
    if (dc == nullptr || dc->trayecto.estado != trayecto_t::ABIERTO)
        return FALSE;
    i_cierra_figura(dc->trayecto);
    return TRUE;
}

BOOL WINAPI PolyBezierTo(HDC hdc, const POINT *apt, DWORD cpt)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = dc_busca(hdc);
    if (dc == nullptr || apt == nullptr || cpt % 3 != 0)
        return FALSE;
    // Must come before the end of the function, where apt[cpt - 1] would index far outside with an
    // unsigned zero.
    if (cpt == 0)
        return TRUE;
    if (dc_trayecto_abierto(dc))
    {
        // The curves start at the current position, which is not among the points given, so it is
        // added as the figure's start if the figure is not already there.
        i_empieza_figura(dc->trayecto, i_a_dp(dc, dc->e.posicion));
        for (DWORD i = 0; i < cpt; i++)
            i_anyade(dc->trayecto, i_a_dp(dc, apt[i]), PT_BEZIERTO);
    }
    else
    {
        POINT desde = i_a_dp(dc, dc->e.posicion);
        // Every three points make a curve that starts where the one before ended: 6 points are two
        // curves, and the end of the first, apt[2], is the start of the second.
        for (DWORD i = 0; i < cpt; i += 3)
        {
            std::vector<POINT> tramo;
            POINT hasta = i_a_dp(dc, apt[i + 2]);
            i_aplana_bezier(desde, i_a_dp(dc, apt[i]), i_a_dp(dc, apt[i + 1]), hasta, tramo);
            POINT previo = desde;
            for (POINT p : tramo)
            {
                dc_linea_dp(dc, previo, p);
                previo = p;
            }
            desde = hasta;
        }
    }
    // The position is kept in logical units, so the caller's point is stored and not the mapped
    // one.
    dc->e.posicion = apt[cpt - 1];
    return TRUE;
}

BOOL WINAPI PolyDraw(HDC hdc, const POINT *apt, const BYTE *aj, int cpt)
{
    // The functions called below lock again, which works because the mutex is recursive; holding
    // it here keeps the whole sequence in one piece.
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = dc_busca(hdc);
    if (dc == nullptr || cpt < 0 || (cpt > 0 && (apt == nullptr || aj == nullptr)))
        return FALSE;
    // Every type is checked before anything is drawn.
    for (int i = 0; i < cpt; i++)
    {
        BYTE t = aj[i] & static_cast<BYTE>(~PT_CLOSEFIGURE);
        if (t == PT_BEZIERTO)
        {
            // A curve must come as three consecutive Bézier entries. The bound is tested first so
            // that aj is not read past cpt.
            if (i + 2 >= cpt || (aj[i + 1] & ~PT_CLOSEFIGURE) != PT_BEZIERTO ||
                (aj[i + 2] & ~PT_CLOSEFIGURE) != PT_BEZIERTO)
                return FALSE;
            i += 2;
        }
        else if (t != PT_MOVETO && t != PT_LINETO)
            return FALSE;
    }
    // Read once before drawing, since it decides how a figure is closed: in an open path by a
    // mark, otherwise by an actual line back to inicio.
    bool abierto = dc_trayecto_abierto(dc);
    POINT inicio = dc->e.posicion;
    for (int i = 0; i < cpt; i++)
    {
        BYTE t = aj[i] & static_cast<BYTE>(~PT_CLOSEFIGURE);
        if (t == PT_MOVETO)
        {
            MoveToEx(hdc, apt[i].x, apt[i].y, nullptr);
            inicio = apt[i];
        }
        else if (t == PT_LINETO)
            LineTo(hdc, apt[i].x, apt[i].y);
        else
        {
            PolyBezierTo(hdc, &apt[i], 3);
            i += 2;
        }
        // After a curve i already stands on its third entry, so the mark is looked for on the end
        // point and not on the control points.
        if (aj[i] & PT_CLOSEFIGURE)
        {
            if (abierto)
                CloseFigure(hdc);
            else
                LineTo(hdc, inicio.x, inicio.y);
        }
    }
    return TRUE;
}

BOOL WINAPI FlattenPath(HDC hdc)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_con_trayecto_cerrado(hdc);
    if (dc == nullptr)
        return FALSE;
    i_aplana(dc->trayecto);
    return TRUE;
}

int WINAPI GetPath(HDC hdc, LPPOINT apt, BYTE *aj, int cpt)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_con_trayecto_cerrado(hdc);
    if (dc == nullptr)
        return -1;
    const trayecto_t &t = dc->trayecto;
    int n = static_cast<int>(t.puntos.size());
    // A count of 0 asks only for the size, so the buffers may be null. Otherwise room for all the
    // points is required before the first one is written.
    if (cpt == 0)
        return n;
    if (cpt < n || apt == nullptr || aj == nullptr)
        return -1;
    for (int i = 0; i < n; i++)
    {
        apt[i] = t.puntos[static_cast<size_t>(i)];
        // The points are held in device units and go back through the context's present mapping,
        // so changing it since the path was built changes the coordinates returned. The path
        // itself is kept.
        dc_dp_a_lp(dc->e, &apt[i]);
        aj[i] = t.tipos[static_cast<size_t>(i)];
    }
    return n;
}

BOOL WINAPI FillPath(HDC hdc)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_con_trayecto_cerrado(hdc);
    if (dc == nullptr)
        return FALSE;
    if (i_graba_trayecto(dc, EMR_FILLPATH))
        return TRUE;
    // A null brush or a missing surface draws nothing, but the path is consumed all the same.
    i_rellena(dc);
    i_descarta(dc);
    return TRUE;
}

BOOL WINAPI StrokePath(HDC hdc)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_con_trayecto_cerrado(hdc);
    if (dc == nullptr)
        return FALSE;
    if (i_graba_trayecto(dc, EMR_STROKEPATH))
        return TRUE;
    i_traza(dc);
    i_descarta(dc);
    return TRUE;
}

BOOL WINAPI StrokeAndFillPath(HDC hdc)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_con_trayecto_cerrado(hdc);
    if (dc == nullptr)
        return FALSE;
    if (i_graba_trayecto(dc, EMR_STROKEANDFILLPATH))
        return TRUE;
    // The fill goes first so that the outline ends on top of it. Both need the path, so it is
    // discarded only after the second.
    i_rellena(dc);
    i_traza(dc);
    i_descarta(dc);
    return TRUE;
}

BOOL WINAPI SelectClipPath(HDC hdc, int mode)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_con_trayecto_cerrado(hdc);
    if (dc == nullptr || mode < RGN_AND || mode > RGN_COPY)
        return FALSE;
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    if (auto *o = objgdi_busca_como<region_obj_t>(rgn, OBJ_REGION))
        o->r = i_region_de(dc->trayecto, dc->e.modo_relleno);
    int r = ExtSelectClipRgn(hdc, rgn, mode);
    // The region is only a carrier for the call, since selecting a clip region works on a copy,
    // and it has to be deleted here.
    DeleteObject(rgn);
    i_descarta(dc);
    // An empty resulting clip is a success; only ERROR gives FALSE. The path is gone in both
    // cases.
    return r == ERROR ? FALSE : TRUE;
}

int WINAPI SetGraphicsMode(HDC hdc, int iMode)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = dc_busca(hdc);
    // 0 reports failure without ambiguity, as neither of the two modes has that value.
    if (dc == nullptr || (iMode != GM_COMPATIBLE && iMode != GM_ADVANCED))
        return 0;
    int anterior = dc->e.modo_grafico;
    dc->e.modo_grafico = iMode;
    return anterior;
}

int WINAPI GetGraphicsMode(HDC hdc)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = dc_busca(hdc);
    return dc == nullptr ? 0 : dc->e.modo_grafico;
}

BOOL WINAPI SetWorldTransform(HDC hdc, const XFORM *lpxf)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = dc_busca(hdc);
    // A transform is accepted only in GM_ADVANCED and only if it can be undone; on refusal the
    // previous one stays.
    if (dc == nullptr || lpxf == nullptr || dc->e.modo_grafico != GM_ADVANCED || !i_invertible(*lpxf))
        return FALSE;
    dc->e.mundo = *lpxf;
    return TRUE;
}

BOOL WINAPI GetWorldTransform(HDC hdc, LPXFORM lpxf)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = dc_busca(hdc);
    if (dc == nullptr || lpxf == nullptr)
        return FALSE;
    *lpxf = dc->e.mundo;
    return TRUE;
}

BOOL WINAPI ModifyWorldTransform(HDC hdc, const XFORM *lpxf, DWORD mode)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = dc_busca(hdc);
    if (dc == nullptr || dc->e.modo_grafico != GM_ADVANCED)
        return FALSE;
    // Built aside and stored only after the check at the end, so an unknown mode, a missing matrix
    // or a result that cannot be inverted leaves the context's transform as it was.
    XFORM nueva;
    switch (mode)
    {
    case MWT_IDENTITY:
        nueva = XFORM{ 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f };
        break;
    case MWT_LEFTMULTIPLY:
        if (lpxf == nullptr)
            return FALSE;
        // The given matrix acts on the points before the current transform; in the right-hand case
        // it acts after it.
        nueva = i_compone(*lpxf, dc->e.mundo);
        break;
    case MWT_RIGHTMULTIPLY:
        if (lpxf == nullptr)
            return FALSE;
        nueva = i_compone(dc->e.mundo, *lpxf);
        break;
    default:
        return FALSE;
    }
    if (!i_invertible(nueva))
        return FALSE;
    dc->e.mundo = nueva;
    return TRUE;
}

} // extern "C"
