// Text output of the stand-in: glyphs of the selected font filled on the
// context's surface, the spacing a context adds to characters, and glyph
// outlines.
//
// Geometry of one output, in device pixels: the reference point is the
// given one (or the current position with TA_UPDATECP) mapped to device
// units; the text runs along the font's escapement (counter-clockwise on
// the screen) and its cell stands perpendicular to it. The alignment picks
// which point of the cell lies on the reference: left, centre or right end;
// top, base line or bottom. Glyph interiors are filled where a pixel's
// centre lies inside the outline (non-zero winding), in the text colour and
// whatever the context's ROP2 (text ignores it, as in GDI). An OPAQUE
// background first fills the cell, rotated with the text.
//
// Spacing: SetTextCharacterExtra adds its value to every character's
// advance; SetTextJustification shares its extra among the break characters
// (the font's tmBreakChar) as evenly as it can, the first ones taking the
// remainder. Both hold until changed and count in the measures too
// (GetTextExtentPoint32W, GetTextExtentExPointW). They are kept per context
// beside the context model; SaveDC does not keep them.
#include <windows.h>

#include "contexto_dc.h"
#include "objetos_gdi.h"
#include "texto_interno.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

// One context's spacing settings. With the defaults nothing is added to an advance, so a context
// without an entry in the table behaves as one holding these zeros.
struct espaciado_t {
    int extra = 0;
    int justificacion = 0;
    int rupturas = 0;
};

// The table is made on first use and its pointer is never freed, so no destructor runs at exit and
// a late call still finds it whole. It has no lock of its own: the public functions here hold
// objgdi_mutex() while they use it.
std::unordered_map<HDC, espaciado_t> &i_espaciados()
{
    static auto *tabla = new std::unordered_map<HDC, espaciado_t>();
    return *tabla;
}

// Returns a copy and adds no entry, so measuring or drawing text does not grow the table.
espaciado_t i_espaciado(HDC hdc)
{
    auto &tabla = i_espaciados();
    auto it = tabla.find(hdc);
    return it == tabla.end() ? espaciado_t{} : it->second;
}

// The entry of a live context, made on first need; entries of contexts that
// no longer exist are dropped then (handles are never reused).
espaciado_t *i_espaciado_para_cambiar(HDC hdc)
{
    // Checked before the table is touched, so an unknown handle gets null and leaves no entry
    // behind.
    if (dc_busca(hdc) == nullptr)
        return nullptr;
    auto &tabla = i_espaciados();
    // The sweep costs a lookup per entry, so it runs just when a new entry is about to be made.
    // The pointer returned stays good until that entry is erased, since an unordered_map does not
    // move its elements when it grows.
    if (tabla.find(hdc) == tabla.end()) {
        for (auto it = tabla.begin(); it != tabla.end();)
            it = dc_busca(it->first) == nullptr ? tabla.erase(it) : std::next(it);
    }
    return &tabla[hdc];
}

// Fills the contours' pixels (device units) that lie in area.
void i_rellena_contornos(const dc_t *dc, const superficie_t *sup, const RECT &area,
                         const std::vector<contorno_texto_t> &contornos, uint32_t valor)
{
    std::vector<tramo_t> tramos;
    // area.bottom is exclusive while the last row asked for is inclusive, hence the - 1. Columns
    // are not limited here; area goes on to dc_pon_tramos with the spans.
    texto_tramos_contornos(contornos, area.top, area.bottom - 1, &tramos);
    dc_pon_tramos(dc, sup, area, 0, 0, tramos.data(), tramos.size(), valor);
}

// Rectangles that do not meet give one of zero width or height instead of an inverted one, so
// loops from top to bottom or left to right simply do nothing.
RECT i_interseca(const RECT &a, const RECT &b)
{
    RECT r = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

// The mapping may flip an axis, as when logical y grows upwards, so the mapped corners are put
// back in order. Without this a flipped rectangle would look empty to i_interseca.
RECT i_rect_dispositivo(const estado_dc_t &e, const RECT &r)
{
    POINT a = {r.left, r.top};
    POINT b = {r.right, r.bottom};
    dc_lp_a_dp(e, &a);
    dc_lp_a_dp(e, &b);
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

} // namespace

// Scan lines through pixel centres keep a list of the edges that cross them.
void texto_tramos_contornos(const std::vector<contorno_texto_t> &contornos, LONG fila_min, LONG fila_max,
                            std::vector<tramo_t> *tramos)
{
    // An edge stored from its smaller y to its larger one. pendiente is the change of x per row,
    // and sentido keeps the direction in which the contour ran (1 for growing y, -1 otherwise),
    // which the winding count needs once the ends are swapped.
    struct arista_t {
        double y_desde, y_hasta, x_desde, pendiente;
        int sentido;
    };
    std::vector<arista_t> aristas;
    for (const contorno_texto_t &c : contornos) {
        size_t n = c.size();
        for (size_t i = 0; i < n && n > 1; i++) {
            const punto_texto_t &a = c[i];
            // The modulo joins the last point to the first, so contours count as closed whether or
            // not they repeat their first point.
            const punto_texto_t &b = c[(i + 1) % n];
            // A horizontal edge never crosses a scan line at a single x, and its slope would
            // divide by zero.
            if (a.y == b.y)
                continue;
            const punto_texto_t &bajo = a.y < b.y ? a : b;
            const punto_texto_t &alto = a.y < b.y ? b : a;
            aristas.push_back({bajo.y, alto.y, bajo.x, (alto.x - bajo.x) / (alto.y - bajo.y), b.y > a.y ? 1 : -1});
        }
    }
    if (aristas.empty())
        return;
    // Sorted by upper end so that the row loop can take edges in with one index that only moves
    // forward.
    std::sort(aristas.begin(), aristas.end(), [](const arista_t &p, const arista_t &q) { return p.y_desde < q.y_desde; });
    double y_max = aristas.front().y_hasta;
    for (const arista_t &a : aristas)
        y_max = std::max(y_max, a.y_hasta);
    // Rows are cut to those the outline can touch as well as to the caller's range. Rounding
    // outwards may add a row with no crossings, which yields no spans.
    LONG fila_desde = std::max<LONG>(fila_min, static_cast<LONG>(std::floor(aristas.front().y_desde - 0.5)));
    LONG fila_hasta = std::min<LONG>(fila_max, static_cast<LONG>(std::ceil(y_max)));
    struct corte_t {
        double x;
        int sentido;
    };
    std::vector<corte_t> cortes;
    std::vector<const arista_t *> activas;
    size_t siguiente = 0;
    for (LONG y = fila_desde; y <= fila_hasta; y++) {
        const double yc = y + 0.5;
        // Edges starting above the first row are taken in here too, so a range that begins in the
        // middle of a glyph still sees them; those already finished are dropped just below.
        while (siguiente < aristas.size() && aristas[siguiente].y_desde <= yc)
            activas.push_back(&aristas[siguiente++]);
        cortes.clear();
        size_t quedan = 0;
        for (const arista_t *a : activas) {
            // An edge covers y_desde <= yc < y_hasta. With this half-open rule a vertex lying
            // exactly on a scan line, where one edge ends and the next begins, is counted once and
            // not twice.
            if (a->y_hasta <= yc)
                continue;
            // Compacts the list in place: quedan never passes the element being read, so nothing
            // unread is overwritten.
            activas[quedan++] = a;
            cortes.push_back({a->x_desde + (yc - a->y_desde) * a->pendiente, a->sentido});
        }
        activas.resize(quedan);
        std::sort(cortes.begin(), cortes.end(), [](const corte_t &p, const corte_t &q) { return p.x < q.x; });
        // Running sum of directions from left to right. The stretch after a crossing is inside
        // while the sum is not zero, so a contour of opposite direction cuts a hole and
        // overlapping ones of equal direction stay filled.
        int vueltas = 0;
        for (size_t i = 0; i + 1 < cortes.size(); i++) {
            vueltas += cortes[i].sentido;
            if (vueltas == 0)
                continue;
            // Pixels whose centre x + 0.5 lies in [cortes[i].x, cortes[i + 1].x).
            LONG desde = static_cast<LONG>(std::ceil(cortes[i].x - 0.5));
            // Same rounding at both ends, so neighbouring stretches share no pixel and leave no
            // gap. Crossings at 1.2 and 3.7 give ceil(0.7) = 1 and ceil(3.2) = 4: pixels 1, 2 and
            // 3, whose centres are 1.5, 2.5 and 3.5.
            LONG hasta = static_cast<LONG>(std::ceil(cortes[i + 1].x - 0.5));
            if (desde < hasta)
                tramos->push_back({y, desde, hasta});
        }
    }
}

// Advances with the context's spacing included, used both for measuring and for drawing so that
// the two agree. The result is empty when there is no font data or no text. It takes no lock; the
// callers here already hold it.
std::vector<LONG> texto_avances_dc(HDC hdc, const wchar_t *texto, int n)
{
    std::vector<LONG> avances;
    TEXTMETRICW tm;
    if (!fuente_datos_dc(hdc, &tm, nullptr) || texto == nullptr || n <= 0)
        return avances;
    espaciado_t e = i_espaciado(hdc);
    avances.resize(static_cast<size_t>(n));
    fuente_avances_dc(hdc, texto, n, avances.data());
    int ruptura = 0;
    for (int i = 0; i < n; i++) {
        LONG a = avances[static_cast<size_t>(i)];
        a += e.extra;
        if (e.rupturas > 0 && static_cast<WCHAR>(texto[i]) == tm.tmBreakChar) {
            // The quotient goes to each break and one more unit to the first ones: an extra of 7
            // over 3 breaks adds 3, 2 and 2. The count of breaks starts again at each call, so the
            // remainder goes to the first breaks of every string.
            a += e.justificacion / e.rupturas + (ruptura < e.justificacion % e.rupturas ? 1 : 0);
            ruptura++;
        }
        avances[static_cast<size_t>(i)] = a;
    }
    return avances;
}

extern "C" {

int WINAPI SetTextCharacterExtra(HDC hdc, int extra)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    espaciado_t *e = i_espaciado_para_cambiar(hdc);
    // 0x80000000 marks failure because 0 and small negative values are legitimate spacings.
    if (e == nullptr)
        return static_cast<int>(0x80000000u);
    int anterior = e->extra;
    e->extra = extra;
    return anterior;
}

int WINAPI GetTextCharacterExtra(HDC hdc)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    if (dc_busca(hdc) == nullptr)
        return static_cast<int>(0x80000000u);
    return i_espaciado(hdc).extra;
}

BOOL WINAPI SetTextJustification(HDC hdc, int extra, int count)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    espaciado_t *e = i_espaciado_para_cambiar(hdc);
    if (e == nullptr)
        return FALSE;
    // A count of zero or less switches justification off, which also keeps the division in
    // texto_avances_dc away from zero.
    e->justificacion = count > 0 ? extra : 0;
    e->rupturas = count > 0 ? count : 0;
    return TRUE;
}

BOOL WINAPI GetTextExtentExPointW(HDC hdc, LPCWSTR lpszString, int cchString, int nMaxExtent, LPINT lpnFit,
                                  LPINT lpnDx, LPSIZE lpSize)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    TEXTMETRICW tm;
    if (!fuente_datos_dc(hdc, &tm, nullptr) || lpSize == nullptr || cchString < 0
        || (cchString > 0 && lpszString == nullptr))
        return FALSE;
    std::vector<LONG> avances = texto_avances_dc(hdc, lpszString, cchString);
    LONG total = 0;
    int caben = 0;
    for (int i = 0; i < cchString; i++) {
        // Each lpnDx entry is the running width up to and including that character. It is filled
        // for the whole string, not just for the characters that fit, so the array needs cchString
        // entries.
        total += avances[static_cast<size_t>(i)];
        if (lpnFit != nullptr && total <= nMaxExtent)
            caben = i + 1;
        if (lpnDx != nullptr)
            lpnDx[i] = total;
    }
    if (lpnFit != nullptr)
        *lpnFit = caben;
    lpSize->cx = total;
    // An empty string measures 0 by 0, without the font's height.
    lpSize->cy = cchString > 0 ? tm.tmHeight : 0;
    return TRUE;
}

BOOL WINAPI ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT *lprect, LPCWSTR lpString, UINT c,
                        const int *lpDx)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = dc_busca(hdc);
    TEXTMETRICW tm;
    LONG escapamiento = 0;
    if (dc == nullptr || !fuente_datos_dc(hdc, &tm, &escapamiento) || (c > 0 && lpString == nullptr))
        return FALSE;
    // A metafile context records the call with its arguments as given and returns here, before any
    // mapping, drawing or change of the current position.
    if (grabador_mf_t *g = dc_metafile(dc))
        return g->graba_texto(x, y, options, lprect, lpString, c, lpDx);
    const superficie_t *sup = dc_superficie(dc);
    const int n = static_cast<int>(c);
    std::vector<LONG> avances = texto_avances_dc(hdc, lpString, n);
    // The caller's advances replace the computed ones entirely, so the context's extra and
    // justification do not count when lpDx is given.
    if (lpDx != nullptr)
        for (int i = 0; i < n; i++)
            avances[static_cast<size_t>(i)] = lpDx[i];
    double ancho = 0;
    for (LONG a : avances)
        ancho += a;

    const UINT alineacion = dc->e.alineacion;
    const bool actualiza = (alineacion & TA_UPDATECP) != 0;
    POINT referencia = actualiza ? dc->e.posicion : POINT{x, y};
    POINT ref_disp = referencia;
    dc_lp_a_dp(dc->e, &ref_disp);

    // The escapement is in tenths of a degree, so 1800 is half a turn. Screen y grows downwards,
    // hence the minus in ay: at 900 the text runs along (0, -1), straight up, and the cell's down
    // direction is (1, 0), to the right.
    const double angulo = escapamiento * M_PI / 1800.0;
    const double ax = std::cos(angulo), ay = -std::sin(angulo); // along the text
    const double bx = std::sin(angulo), by = std::cos(angulo);  // down the cell
    double u0 = 0;
    // The alignment constants share bits: TA_CENTER contains TA_RIGHT, and TA_BASELINE contains
    // TA_BOTTOM. The whole masked value must be compared, since testing a single bit would confuse
    // them.
    if ((alineacion & TA_CENTER) == TA_CENTER)
        u0 = -ancho / 2;
    else if ((alineacion & TA_CENTER) == TA_RIGHT)
        u0 = -ancho;
    // v0 is the distance from the reference to the base line, measured down the cell. With top
    // alignment the base line lies tmAscent below the reference; with bottom alignment it lies
    // tmDescent above it.
    double v0 = tm.tmAscent;
    if ((alineacion & TA_BASELINE) == TA_BASELINE)
        v0 = 0;
    else if ((alineacion & TA_BASELINE) == TA_BOTTOM)
        v0 = -tm.tmDescent;
    // Takes a point relative to the start of the base line (x along the text, y down the cell) to
    // device pixels: first the alignment offset, then the rotation about the reference.
    auto a_dispositivo = [&](punto_texto_t p) {
        double u = u0 + p.x, v = v0 + p.y;
        return punto_texto_t{ref_disp.x + u * ax + v * bx, ref_disp.y + u * ay + v * by};
    };

    if (sup != nullptr) {
        RECT area = dc_area_dibujo(dc, sup);
        if (lprect != nullptr && (options & ETO_CLIPPED) != 0)
            area = i_interseca(area, i_rect_dispositivo(dc->e, *lprect));
        const int rop2 = dc->e.rop2;
        // The drawing helpers take the context, so its ROP2 is set to plain copy for the whole
        // output and put back at the end of the block. An early return added in between would
        // leave the context changed.
        dc->e.rop2 = R2_COPYPEN;
        uint32_t fondo = dc_pixel_de_color(sup, dc->e.color_fondo);
        if (lprect != nullptr && (options & ETO_OPAQUE) != 0) {
            RECT r = i_interseca(i_rect_dispositivo(dc->e, *lprect), dc_area_dibujo(dc, sup));
            for (LONG fy = r.top; fy < r.bottom; fy++)
                dc_pon_tramo(dc, sup, r, fy, r.left, r.right, fondo);
        }
        // Drawn after the ETO_OPAQUE rectangle and before the glyphs, so the ink ends on top. The
        // cell goes through the same contour fill as a glyph, which is what lets it rotate.
        if (dc->e.modo_fondo == OPAQUE && n > 0) {
            std::vector<contorno_texto_t> celda(1);
            for (punto_texto_t p : {punto_texto_t{0, static_cast<double>(-tm.tmAscent)},
                                    punto_texto_t{ancho, static_cast<double>(-tm.tmAscent)},
                                    punto_texto_t{ancho, static_cast<double>(tm.tmDescent)},
                                    punto_texto_t{0, static_cast<double>(tm.tmDescent)}})
                celda[0].push_back(a_dispositivo(p));
            i_rellena_contornos(dc, sup, area, celda, fondo);
        }
        // Glyph by glyph: each fill only walks its own rows and edges. Text
        // along the rows is the glyph's spans, made once for the pen offset
        // within a pixel, moved by whole pixels.
        const uint32_t tinta = dc_pixel_de_color(sup, dc->e.color_texto);
        std::vector<contorno_texto_t> contornos;
        double pluma = 0;
        if (escapamiento == 0 && n > 0) {
            const double base_y = ref_disp.y + v0, oy = std::floor(base_y);
            std::vector<double> ox(static_cast<size_t>(n)), fx(static_cast<size_t>(n));
            for (int i = 0; i < n; i++) {
                const double base_x = ref_disp.x + (u0 + pluma);
                // The pen position is split into a whole pixel and a fraction in [0, 1). With the
                // reference at 100 and a centred text 25 wide, the first glyph starts at 87.5: ox
                // is 87 and fx is 0.5. floor keeps the fraction positive left of zero too.
                ox[static_cast<size_t>(i)] = std::floor(base_x);
                fx[static_cast<size_t>(i)] = base_x - ox[static_cast<size_t>(i)];
                pluma += avances[static_cast<size_t>(i)];
            }
            fuente_tramos_texto_dc(hdc, lpString, n, fx.data(), base_y - oy, [&](int i, const std::vector<tramo_t> &t) {
                dc_pon_tramos(dc, sup, area, static_cast<int64_t>(ox[static_cast<size_t>(i)]), static_cast<int64_t>(oy),
                              t.data(), t.size(), tinta);
            });
        }
        // Rotated text only; pluma is still 0 here because the branch above did not run. The pen
        // offset is handed to the glyph outline before the rotation, so glyphs advance along the
        // slanted base line.
        for (int i = 0; escapamiento != 0 && i < n; i++) {
            contornos.clear();
            fuente_glifo_dc(hdc, static_cast<uint32_t>(lpString[i]), pluma, nullptr, &contornos);
            pluma += avances[static_cast<size_t>(i)];
            for (contorno_texto_t &contorno : contornos)
                for (punto_texto_t &p : contorno)
                    p = a_dispositivo(p);
            i_rellena_contornos(dc, sup, area, contornos, tinta);
        }
        dc->e.rop2 = rop2;
    }

    if (actualiza) {
        // Left-aligned text moves the position to its end and right-aligned text to its start, so
        // a following output carries on from there. Centred text leaves it alone. This happens
        // even without a surface.
        double paso = 0;
        if ((alineacion & TA_CENTER) == TA_LEFT)
            paso = ancho;
        else if ((alineacion & TA_CENTER) == TA_RIGHT)
            paso = -ancho;
        dc->e.posicion.x = referencia.x + static_cast<LONG>(std::lround(paso * ax));
        dc->e.posicion.y = referencia.y + static_cast<LONG>(std::lround(paso * ay));
    }
    return TRUE;
}

DWORD WINAPI GetGlyphOutlineW(HDC hdc, UINT uChar, UINT fuFormat, LPGLYPHMETRICS lpgm, DWORD cjBuffer,
                               LPVOID pvBuffer, const MAT2 *lpmat2)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    if (lpmat2 == nullptr || lpgm == nullptr || (fuFormat != GGO_METRICS && fuFormat != GGO_NATIVE))
        return GDI_ERROR;
    LONG avance = 0;
    std::vector<contorno_texto_t> contornos;
    if (!fuente_glifo_dc(hdc, uChar, 0.0, &avance, &contornos))
        return GDI_ERROR;
    double x_min = 0, x_max = 0, y_min = 0, y_max = 0;
    // The first point sets all four limits; otherwise the starting zeros would stretch the box to
    // the origin. It stays true for a glyph without points, such as a space, which then reports a
    // 1 by 1 box at the origin.
    bool primero = true;
    for (const contorno_texto_t &c : contornos)
        for (const punto_texto_t &p : c) {
            if (primero || p.x < x_min)
                x_min = p.x;
            if (primero || p.x > x_max)
                x_max = p.x;
            if (primero || p.y < y_min)
                y_min = p.y;
            if (primero || p.y > y_max)
                y_max = p.y;
            primero = false;
        }
    LONG izquierda = static_cast<LONG>(std::floor(x_min)), derecha = static_cast<LONG>(std::ceil(x_max));
    LONG arriba = static_cast<LONG>(std::floor(y_min)), abajo = static_cast<LONG>(std::ceil(y_max));
    *lpgm = GLYPHMETRICS{};
    lpgm->gmBlackBoxX = static_cast<UINT>(primero ? 1 : std::max<LONG>(1, derecha - izquierda));
    lpgm->gmBlackBoxY = static_cast<UINT>(primero ? 1 : std::max<LONG>(1, abajo - arriba));
    lpgm->gmptGlyphOrigin.x = primero ? 0 : izquierda;
    // Outlines have y growing downwards from the base line, while glyph metrics grow upwards,
    // hence the sign. A glyph from -9.3 to 2.1 gives arriba -10 and abajo 3: 13 rows high with its
    // origin at 10.
    lpgm->gmptGlyphOrigin.y = primero ? 0 : -arriba;
    lpgm->gmCellIncX = static_cast<short>(avance);
    lpgm->gmCellIncY = 0;
    if (fuFormat == GGO_METRICS)
        return 0;

    // 16.16 fixed point, with the fraction always counted upwards from value: 1.5 gives 1 and
    // 0x8000, while -0.25 gives -1 and 0xC000, that is -1 + 0.75.
    auto fijo = [](double v) {
        LONG f = static_cast<LONG>(std::lround(v * 65536.0));
        FIXED r;
        r.value = static_cast<short>(f >> 16);
        r.fract = static_cast<WORD>(f & 0xFFFF);
        return r;
    };
    std::vector<unsigned char> datos;
    for (const contorno_texto_t &c : contornos) {
        if (c.size() < 2)
            continue;
        const size_t puntos = c.size() - 1;
        // Each contour is a header, which holds the first point, followed by one line record with
        // the remaining points. With 4 points that is 16 + 4 + 3 * 8 = 44 bytes.
        const size_t cb = sizeof(TTPOLYGONHEADER) + offsetof(TTPOLYCURVE, apfx) + puntos * sizeof(POINTFX);
        size_t inicio = datos.size();
        datos.resize(inicio + cb);
        TTPOLYGONHEADER cabecera = {};
        cabecera.cb = static_cast<DWORD>(cb);
        cabecera.dwType = TT_POLYGON_TYPE;
        cabecera.pfxStart.x = fijo(c[0].x);
        cabecera.pfxStart.y = fijo(-c[0].y);
        // The pieces are copied as bytes because datos is a plain byte buffer. The pointer is
        // taken afresh after each resize, which may move the storage.
        std::memcpy(datos.data() + inicio, &cabecera, sizeof cabecera);
        WORD tipo_n[2] = {TT_PRIM_LINE, static_cast<WORD>(puntos)};
        std::memcpy(datos.data() + inicio + sizeof cabecera, tipo_n, sizeof tipo_n);
        unsigned char *destino = datos.data() + inicio + sizeof cabecera + offsetof(TTPOLYCURVE, apfx);
        for (size_t i = 1; i < c.size(); i++) {
            POINTFX p = {fijo(c[i].x), fijo(-c[i].y)};
            std::memcpy(destino + (i - 1) * sizeof(POINTFX), &p, sizeof p);
        }
    }
    // Without a buffer the size needed is returned, so a caller can ask first and then call again.
    // The metrics are already filled by then, even if the buffer turns out too small.
    if (pvBuffer == nullptr || cjBuffer == 0)
        return static_cast<DWORD>(datos.size());
    if (cjBuffer < datos.size())
        return GDI_ERROR;
    std::memcpy(pvBuffer, datos.data(), datos.size());
    return static_cast<DWORD>(datos.size());
}

BOOL WINAPI TextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int c)
{
    // A negative count would turn into a huge unsigned one in ExtTextOutW.
    if (c < 0)
        return FALSE;
    return ExtTextOutW(hdc, x, y, 0, nullptr, lpString, static_cast<UINT>(c), nullptr);
}

} // extern "C"
