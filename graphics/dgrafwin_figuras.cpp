/* GDI device. Figures: points, lines, arcs, ellipses, rectangles, polygons,
 * regions and gradients.
 *
 * Every figure draws on hdc_actual with the device's pen (outlines) and brush
 * (fills). While a path is open (dentro_de_path) the figures' GDI calls add
 * to it; the figures that would build a path of their own (points, lines
 * and polygons with an inside-frame pen) then add their plain form instead,
 * so the open path is never thrown away. Points, lines, circles, arcs and ellipses are first tested against
 * the visible area and skipped when they cannot be seen. Filled figures are
 * drawn with the null pen so that a filled polygon never gets an outline.
 *
 * Fills with transparency, gradient lines and gradient regions go through
 * the GDI+ renderer (dgrafgdiplus), with a context made for hdc_actual for
 * the call.
 *
 * Ellipses without rotation go straight to Ellipse; rotated ones and elliptic
 * arcs become polygons of 72 segments a full turn. With unequal scales the
 * points are scaled about the centre, so the centre stays where it was. */
#define VST_LUGAR "dgrafwin_figuras (VESTROL.DLL)"
#include "graphics/datgraf_int.h"
#include "graphics/dgrafwin_int.h"
#include "graphics/dgrafatrib.h"
#include "graphics/dgrafgdiplus.h"
#include "core/vstassert.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

constexpr double k_DOS_PI = 6.283185307179586;
constexpr int k_SEGMENTOS_VUELTA = 72;

DGrafWin_t *i_dgw(void *datos)
{
    vst_assert_no_null(datos);
    return (DGrafWin_t *)datos;
}

std::vector<POINT> i_puntos(const ArrLong *xs, const ArrLong *ys)
{
    ubulong num = arr_NumElemsLong(xs);
    vst_assert(num == arr_NumElemsLong(ys));
    vst_assert(num > 0);
    std::vector<POINT> v(num);
    for (ubulong i = 0; i < num; i++)
        v[i] = POINT{ arr_GetLong(xs, i), arr_GetLong(ys, i) };
    return v;
}

bool i_es_cerrada(const std::vector<POINT> &p)
{
    return p.size() >= 3 && p.front().x == p.back().x && p.front().y == p.back().y;
}

/* ---- Pen width changes that come back ---- */

ubulong i_ancho_pluma_actual(const DGrafWin_t *dgw)
{
    struct UbixPen_t lp;
    dgrafatrib_dame_pluma_de(dgw->hdc_actual, dgw->pluma, dgw->estilo_pluma, &lp);
    return lp.elpWidth;
}

void i_pon_ancho_pluma(DGrafWin_t *dgw, ubulong ancho)
{
    struct UbixPen_t lp;
    dgrafatrib_dame_pluma_de(dgw->hdc_actual, dgw->pluma, dgw->estilo_pluma, &lp);
    lp.elpWidth = ancho;
    dgrafatrib_selecciona_pluma(dgw->hdc_actual, &dgw->pluma, &lp);
    dgw->pluma_interior = (lp.elpPenStyle & PS_STYLE_MASK) == PS_INSIDEFRAME ? CIERTO : FALSO;
}

COLORREF i_color_brocha(const DGrafWin_t *dgw)
{
    LOGBRUSH lb;
    dgrafatrib_dame_brocha_de(dgw->hdc_actual, dgw->brocha, &lb);
    return lb.lbColor;
}

typedef std::vector<std::vector<POINT> > i_contornos_t;

/* The colour of the selected brush as GDI+ takes it. */
void i_rgb_brocha(const DGrafWin_t *dgw, unsigned char *r, unsigned char *g, unsigned char *b)
{
    vst_assert_no_null(r);
    vst_assert_no_null(g);
    vst_assert_no_null(b);
    COLORREF c = i_color_brocha(dgw);
    *r = (unsigned char)(c & 0xFF);
    *g = (unsigned char)((c >> 8) & 0xFF);
    *b = (unsigned char)((c >> 16) & 0xFF);
}

/* Contours and holes through the GDI+ renderer with the given colour. */
void i_region_transparente(DGrafWin_t *dgw, const ArrPuntero *px, const ArrPuntero *py, const ArrPuntero *hx,
                           const ArrPuntero *hy, unsigned char r, unsigned char g, unsigned char b, ublong alfa)
{
    dgrafgdiplus_t *gdiplus = dgrafgdiplus_crea(dgw->hdc_actual);
    dgrafgdiplus_dibuja_region_con_transparencia(gdiplus, px, py, hx, hy, r, g, b, alfa);
    dgrafgdiplus_destruye(&gdiplus);
}

/* One polygon as the one-element pointer arrays GDI+ takes. */
void i_poligono_transparente(DGrafWin_t *dgw, const std::vector<POINT> &p, unsigned char r, unsigned char g,
                             unsigned char b, ublong alfa)
{
    ArrLong *xs = arr_CreaLong(0), *ys = arr_CreaLong(0);
    for (const POINT &q : p)
    {
        arr_AppendLong(xs, q.x);
        arr_AppendLong(ys, q.y);
    }
    ArrPuntero *px = arr_CreaPuntero(0), *py = arr_CreaPuntero(0);
    arr_AppendPuntero(px, xs);
    arr_AppendPuntero(py, ys);
    i_region_transparente(dgw, px, py, NULL, NULL, r, g, b, alfa);
    arr_DestruyePuntero(&px);
    arr_DestruyePuntero(&py);
    arr_DestruyeLong(&xs);
    arr_DestruyeLong(&ys);
}

i_contornos_t i_contornos(const ArrPuntero *xs, const ArrPuntero *ys)
{
    i_contornos_t v;
    if (xs == NULL || ys == NULL)
        return v;
    ubulong num = arr_NumElemsPuntero(xs);
    vst_assert(num == arr_NumElemsPuntero(ys));
    for (ubulong i = 0; i < num; i++)
        v.push_back(i_puntos((const ArrLong *)arr_GetPuntero(xs, i), (const ArrLong *)arr_GetPuntero(ys, i)));
    return v;
}

/* ---- Figures ---- */

void i_dibujaPunto(void *datos, ublong x, ublong y)
{
    DGrafWin_t *dgw = i_dgw(datos);
    if (dgrafwin_es_visible(dgw, x, y, x, y + 1) == FALSO)
        return;
    if (dgw->dentro_de_path == CIERTO)
    {
        /* A path of its own would throw the open one away: the segment joins it. */
        MoveToEx(dgw->hdc_actual, x, y, NULL);
        LineTo(dgw->hdc_actual, x, y + 1);
        return;
    }
    BeginPath(dgw->hdc_actual);
    MoveToEx(dgw->hdc_actual, x, y, NULL);
    LineTo(dgw->hdc_actual, x, y + 1);
    EndPath(dgw->hdc_actual);
    StrokePath(dgw->hdc_actual);
}

/* A line whose inside-frame band lies on one side of its axis: the stroke of
 * twice the width plus one, clipped to the band 2w wide on the side to the
 * left of the direction from the first to the second point. */
void i_linea_interior(DGrafWin_t *dgw, ublong x1, ublong y1, ublong x2, ublong y2)
{
    HDC hdc = dgw->hdc_actual;
    int64_t dx = std::llabs((int64_t)x1 - x2), dy = std::llabs((int64_t)y1 - y2);
    int id = SaveDC(hdc);
    vst_assert(id != 0);
    ubulong w = i_ancho_pluma_actual(dgw);
    if (dx <= (int64_t)w && dy <= (int64_t)w)
    {
        i_pon_ancho_pluma(dgw, 1);
        MoveToEx(hdc, x1, y1, NULL);
        LineTo(hdc, x2, y2);
        i_pon_ancho_pluma(dgw, w);
    }
    else
    {
        double largo = std::hypot((double)x2 - x1, (double)y2 - y1);
        double ux = (x2 - x1) / largo, uy = (y2 - y1) / largo;
        double nx = uy * 2.0 * w, ny = -ux * 2.0 * w;
        POINT banda[4] = { { x1, y1 },
                           { x2, y2 },
                           { (LONG)std::ceil(x2 + nx), (LONG)std::ceil(y2 + ny) },
                           { (LONG)std::ceil(x1 + nx), (LONG)std::ceil(y1 + ny) } };
        HGDIOBJ brocha = SelectObject(hdc, GetStockObject(NULL_BRUSH));
        BeginPath(hdc);
        Polygon(hdc, banda, 4);
        EndPath(hdc);
        SelectClipPath(hdc, RGN_COPY);
        SelectObject(hdc, brocha);
        i_pon_ancho_pluma(dgw, 2 * w + 1);
        MoveToEx(hdc, x1, y1, NULL);
        LineTo(hdc, x2, y2);
        SelectClipRgn(hdc, NULL);
        i_pon_ancho_pluma(dgw, w);
    }
    RestoreDC(hdc, id);
}

void i_dibujaLinea(void *datos, ublong x1, ublong y1, ublong x2, ublong y2)
{
    DGrafWin_t *dgw = i_dgw(datos);
    if (dgrafwin_es_visible(dgw, x1, y1, x2, y2) == FALSO)
        return;
    if (dgw->pluma_interior == CIERTO && dgw->dentro_de_path == FALSO)
    {
        i_linea_interior(dgw, x1, y1, x2, y2);
        return;
    }
    dgrafwin_traza(dgw, FALSO, [&] {
        MoveToEx(dgw->hdc_actual, x1, y1, NULL);
        LineTo(dgw->hdc_actual, x2, y2);
    });
}

/* The context is made for the call: the device's record keeps none, since
 * nothing would release it with the device. */
void i_dibujaLineaConGradiente(void *datos, ublong x1, ublong y1, ubulong rgb1, ublong x2, ublong y2, ubulong rgb2)
{
    DGrafWin_t *dgw = i_dgw(datos);
    if (dgrafwin_es_visible(dgw, x1, y1, x2, y2) == FALSO)
        return;
    dgrafgdiplus_t *gdiplus = dgrafgdiplus_crea(dgw->hdc_actual);
    dgrafgdiplus_dibuja_linea_con_gradiente(gdiplus, x1, y1, rgb1, x2, y2, rgb2, dgw->ancho_pluma);
    dgrafgdiplus_destruye(&gdiplus);
}

void i_poligono(DGrafWin_t *dgw, const std::vector<POINT> &p, UBBOOL relleno);

void i_dibujaPolilinea(void *datos, const ArrLong *xs, const ArrLong *ys)
{
    DGrafWin_t *dgw = i_dgw(datos);
    std::vector<POINT> p = i_puntos(xs, ys);
    if (i_es_cerrada(p))
        i_poligono(dgw, p, FALSO);
    else
        dgrafwin_traza(dgw, FALSO, [&] { Polyline(dgw->hdc_actual, p.data(), (int)p.size()); });
}

void i_con_brocha_nula(DGrafWin_t *dgw, const std::function<void()> &dibuja)
{
    HGDIOBJ anterior = SelectObject(dgw->hdc_actual, GetStockObject(NULL_BRUSH));
    dibuja();
    SelectObject(dgw->hdc_actual, anterior);
}

void i_dibujaCirculo(void *datos, ublong xc, ublong yc, ublong r, UBBOOL relleno)
{
    DGrafWin_t *dgw = i_dgw(datos);
    vst_assert(r >= 0);
    if (dgrafwin_es_visible(dgw, xc - r, yc - r, xc + r, yc + r) == FALSO)
        return;
    if (r == 0)
    {
        i_dibujaPunto(datos, xc, yc);
        return;
    }
    if (relleno == CIERTO && dgw->transparencia_activa == CIERTO)
    {
        unsigned char rojo, verde, azul;
        i_rgb_brocha(dgw, &rojo, &verde, &azul);
        dgrafgdiplus_t *gdiplus = dgrafgdiplus_crea(dgw->hdc_actual);
        dgrafgdiplus_dibuja_elipse_relleno(gdiplus, xc - r, yc - r, 2 * r, 2 * r, rojo, verde, azul, dgw->alfa);
        dgrafgdiplus_destruye(&gdiplus);
        return;
    }
    if (relleno == CIERTO)
        dgrafwin_traza(dgw, CIERTO, [&] { Ellipse(dgw->hdc_actual, xc - r, yc - r, xc + r, yc + r); });
    else
        i_con_brocha_nula(dgw, [&] {
            dgrafwin_traza(dgw, FALSO, [&] { Ellipse(dgw->hdc_actual, xc - r, yc - r, xc + r, yc + r); });
        });
}

ublong i_radio_arco(ublong xc, ublong yc, ublong x1, ublong y1, ublong x2, ublong y2)
{
    double d1 = std::sqrt(((double)x1 - xc) * ((double)x1 - xc) + ((double)y1 - yc) * ((double)y1 - yc));
    double d2 = std::sqrt(((double)x2 - xc) * ((double)x2 - xc) + ((double)y2 - yc) * ((double)y2 - yc));
    return (ublong)std::max(d1, d2);
}

void i_dibujaArco(void *datos, ublong xc, ublong yc, ublong x1, ublong y1, ublong x2, ublong y2)
{
    DGrafWin_t *dgw = i_dgw(datos);
    ublong r = i_radio_arco(xc, yc, x1, y1, x2, y2);
    if (dgrafwin_es_visible(dgw, xc - r, yc - r, xc + r, yc + r) == FALSO)
        return;
    dgrafwin_traza(dgw, FALSO, [&] { Arc(dgw->hdc_actual, xc - r, yc - r, xc + r, yc + r, x1, y1, x2, y2); });
}

void i_dibujaArcoRelleno(void *datos, ublong xc, ublong yc, ublong x1, ublong y1, ublong x2, ublong y2)
{
    DGrafWin_t *dgw = i_dgw(datos);
    ublong r = i_radio_arco(xc, yc, x1, y1, x2, y2);
    if (dgrafwin_es_visible(dgw, xc - r, yc - r, xc + r, yc + r) == FALSO)
        return;
    /* GDI leaves out the right and bottom edges: the box grows by one device
     * unit there so that they fall on the circle's box. */
    POINT caja[2] = { { xc - r, yc - r }, { xc + r, yc + r } };
    BOOL ret = LPtoDP(dgw->hdc_actual, caja, 2);
    vst_assert(ret != 0);
    caja[1].x++;
    caja[1].y++;
    ret = DPtoLP(dgw->hdc_actual, caja, 2);
    vst_assert(ret != 0);
    dgrafwin_traza(dgw, CIERTO, [&] { Pie(dgw->hdc_actual, caja[0].x, caja[0].y, caja[1].x, caja[1].y, x1, y1, x2, y2); });
}

/* The outline of an elliptic arc from ini to fin (radians), as rounded points. */
std::vector<POINT> i_puntos_elipse(
        ublong xc, ublong yc, double a, double b, double ini, double fin, double rotacion, double sx, double sy)
{
    bool iguales = std::fabs(std::fabs(sx) - std::fabs(sy)) < 0.0001;
    double sa = iguales ? std::round(a * std::fabs(sx)) : a;
    double sb = iguales ? std::round(b * std::fabs(sy)) : b;
    double paso = k_DOS_PI / k_SEGMENTOS_VUELTA;
    int n = std::max(1, (int)std::ceil(std::fabs(fin - ini) / paso - 1e-9));
    double cr = std::cos(rotacion), sr = std::sin(rotacion);
    std::vector<POINT> v;
    for (int i = 0; i <= n; i++)
    {
        double t = ini + (fin - ini) * i / n;
        double ex = sa * std::cos(t), ey = sb * std::sin(t);
        double x = ex * cr - ey * sr, y = ex * sr + ey * cr;
        if (!iguales)
        {
            x *= sx;
            y *= sy;
        }
        /* Counter-clockwise on a screen whose y grows downward. */
        v.push_back(POINT{ (LONG)std::lround(xc + x), (LONG)std::lround(yc - y) });
    }
    return v;
}

void i_dibujaElipse(void *datos, ublong xc, ublong yc, ublong a, ublong b, double rotacion, double sx, double sy, UBBOOL relleno)
{
    DGrafWin_t *dgw = i_dgw(datos);
    ublong ex = (ublong)std::floor(a * sx), ey = (ublong)std::floor(b * sy);
    if (dgrafwin_es_visible(dgw, xc - ex, yc - ey, xc + ex, yc + ey) == FALSO)
        return;
    if (std::fabs(rotacion) < 0.0001)
    {
        ublong rx = (ublong)std::lround(a * std::fabs(sx)), ry = (ublong)std::lround(b * std::fabs(sy));
        if (relleno == CIERTO)
            dgrafwin_traza(dgw, CIERTO, [&] { Ellipse(dgw->hdc_actual, xc - rx, yc - ry, xc + rx, yc + ry); });
        else
            i_con_brocha_nula(dgw, [&] {
                dgrafwin_traza(dgw, FALSO, [&] { Ellipse(dgw->hdc_actual, xc - rx, yc - ry, xc + rx, yc + ry); });
            });
        return;
    }
    std::vector<POINT> p = i_puntos_elipse(xc, yc, a, b, 0.0, k_DOS_PI, rotacion, sx, sy);
    if (relleno == CIERTO)
        i_poligono(dgw, p, CIERTO);
    else
        dgrafwin_traza(dgw, FALSO, [&] { Polyline(dgw->hdc_actual, p.data(), (int)p.size()); });
}

void i_dibujaArcoElipse(void *datos, ublong xc, ublong yc, ublong a, ublong b, double ini, double fin, double rotacion,
                        double sx, double sy, UBBOOL relleno)
{
    DGrafWin_t *dgw = i_dgw(datos);
    ublong ex = (ublong)std::floor(a * sx), ey = (ublong)std::floor(b * sy);
    if (dgrafwin_es_visible(dgw, xc - ex, yc - ey, xc + ex, yc + ey) == FALSO)
        return;
    std::vector<POINT> p = i_puntos_elipse(xc, yc, a, b, ini, fin, rotacion, sx, sy);
    if (relleno == CIERTO)
        i_poligono(dgw, p, CIERTO);
    else if (i_es_cerrada(p))
        i_poligono(dgw, p, FALSO);
    else
        dgrafwin_traza(dgw, FALSO, [&] { Polyline(dgw->hdc_actual, p.data(), (int)p.size()); });
}

void i_dibujaMarcoRectangulo(void *datos, ublong x1, ublong y1, ublong x2, ublong y2)
{
    DGrafWin_t *dgw = i_dgw(datos);
    i_con_brocha_nula(dgw, [&] { dgrafwin_traza(dgw, FALSO, [&] { Rectangle(dgw->hdc_actual, x1, y1, x2, y2); }); });
}

/* In copy mode, not erasing, on a context that keeps its objects, the
 * figure's colours come from pens and brushes the device keeps for them,
 * selected for the figure alone; the end is what restoring the saved
 * requested layer gives. Otherwise the colours are set and restored through
 * the device's saved states. */
void i_dibujaRectanguloRelleno(void *datos, ubulong rgb_marco, ubulong rgb_relleno, ublong x1, ublong y1, ublong x2, ublong y2)
{
    DGrafWin_t *dgw = i_dgw(datos);
    if (dgw->modo == 0 && dgw->borrar == FALSO && dgw->es_metafile == FALSO)
    {
        HDC hdc = dgw->hdc_actual;
        HPEN pluma;
        HBRUSH brocha;
        UBBOOL capa_al_dia;
        dgrafwin_objetos_temporales(dgw, rgb_marco, rgb_relleno, &pluma, &brocha, &capa_al_dia);
        HGDIOBJ pluma_previa = pluma != NULL ? SelectObject(hdc, pluma) : NULL;
        HGDIOBJ brocha_previa = brocha != NULL ? SelectObject(hdc, brocha) : NULL;
        dgrafwin_traza(dgw, CIERTO, [&] { Rectangle(hdc, x1, y1, x2, y2); });
        if (pluma_previa != NULL)
            SelectObject(hdc, pluma_previa);
        if (brocha_previa != NULL)
            SelectObject(hdc, brocha_previa);
        if (capa_al_dia == FALSO || dgw->con_ventana == CIERTO)
            dgrafwin_reaplica(dgw);
        return;
    }
    dgrafwin_guardar(dgw);
    dgrafwin_setTintaRGB(dgw, rgb_marco);
    dgrafwin_setFondoRGB(dgw, rgb_relleno);
    dgrafwin_traza(dgw, CIERTO, [&] { Rectangle(dgw->hdc_actual, x1, y1, x2, y2); });
    dgrafwin_reponer(dgw);
}

void i_poligono_simple(DGrafWin_t *dgw, const std::vector<POINT> &p, UBBOOL relleno)
{
    HDC hdc = dgw->hdc_actual;
    if (relleno == CIERTO)
    {
        HGDIOBJ anterior = SelectObject(hdc, dgw->pluma_nula);
        Polygon(hdc, p.data(), (int)p.size());
        SelectObject(hdc, anterior);
    }
    else
        i_con_brocha_nula(dgw, [&] { dgrafwin_traza(dgw, FALSO, [&] { Polygon(hdc, p.data(), (int)p.size()); }); });
}

void i_poligono(DGrafWin_t *dgw, const std::vector<POINT> &p, UBBOOL relleno)
{
    HDC hdc = dgw->hdc_actual;
    if (relleno == CIERTO && dgw->transparencia_activa == CIERTO)
    {
        unsigned char r, g, b;
        i_rgb_brocha(dgw, &r, &g, &b);
        i_poligono_transparente(dgw, p, r, g, b, dgw->alfa);
        return;
    }
    if (dgw->pluma_interior == CIERTO && dgw->dentro_de_path == FALSO)
    {
        /* The doubled stroke clipped to the polygon: its inner half shows. */
        int id = SaveDC(hdc);
        vst_assert(id != 0);
        ubulong w = i_ancho_pluma_actual(dgw);
        i_pon_ancho_pluma(dgw, 2 * w);
        BeginPath(hdc);
        Polygon(hdc, p.data(), (int)p.size());
        EndPath(hdc);
        SelectClipPath(hdc, RGN_COPY);
        i_poligono_simple(dgw, p, relleno);
        SelectClipRgn(hdc, NULL);
        i_pon_ancho_pluma(dgw, w);
        RestoreDC(hdc, id);
        return;
    }
    i_poligono_simple(dgw, p, relleno);
}

void i_dibujaPoligono(void *datos, const ArrLong *xs, const ArrLong *ys, UBBOOL relleno)
{
    DGrafWin_t *dgw = i_dgw(datos);
    i_poligono(dgw, i_puntos(xs, ys), relleno);
}

void i_dibujaPoligonoRGBA(void *datos, ubulong rgba, const ArrLong *xs, const ArrLong *ys)
{
    DGrafWin_t *dgw = i_dgw(datos);
    std::vector<POINT> p = i_puntos(xs, ys);
    /* A polygon without area has no inside to blend. */
    auto [xmin, xmax] = std::minmax_element(p.begin(), p.end(), [](POINT a, POINT b) { return a.x < b.x; });
    auto [ymin, ymax] = std::minmax_element(p.begin(), p.end(), [](POINT a, POINT b) { return a.y < b.y; });
    if (xmax->x <= xmin->x || ymax->y <= ymin->y)
        return;
    i_poligono_transparente(dgw, p, (unsigned char)(rgba & 0xFF), (unsigned char)((rgba >> 8) & 0xFF),
                            (unsigned char)((rgba >> 16) & 0xFF), (ublong)(rgba >> 24));
}

HRGN i_union(const i_contornos_t &c)
{
    HRGN r = NULL;
    for (const std::vector<POINT> &p : c)
    {
        HRGN uno = CreatePolygonRgn(p.data(), (int)p.size(), WINDING);
        if (uno == NULL)
            continue;
        if (r == NULL)
            r = uno;
        else
        {
            CombineRgn(r, r, uno, RGN_OR);
            DeleteObject(uno);
        }
    }
    return r;
}

void i_dibujaRegiones(void *datos, const ArrPuntero *px, const ArrPuntero *py, const ArrPuntero *hx, const ArrPuntero *hy,
                      UBBOOL relleno)
{
    DGrafWin_t *dgw = i_dgw(datos);
    if (relleno == CIERTO && dgw->transparencia_activa == CIERTO)
    {
        unsigned char r, g, b;
        i_rgb_brocha(dgw, &r, &g, &b);
        i_region_transparente(dgw, px, py, hx, hy, r, g, b, dgw->alfa);
        return;
    }
    i_contornos_t contornos = i_contornos(px, py), huecos = i_contornos(hx, hy);
    vst_assert(contornos.size() > 0);
    HRGN region = i_union(contornos);
    if (region == NULL)
        return;
    if (HRGN h = i_union(huecos))
    {
        CombineRgn(region, region, h, RGN_DIFF);
        DeleteObject(h);
    }
    if (relleno == CIERTO)
        PaintRgn(dgw->hdc_actual, region);
    else
    {
        HBRUSH brocha = dgw->brocha != NULL ? dgw->brocha : (HBRUSH)GetCurrentObject(dgw->hdc_actual, OBJ_BRUSH);
        FrameRgn(dgw->hdc_actual, region, brocha, dgw->ancho_pluma, dgw->ancho_pluma);
    }
    DeleteObject(region);
}

void i_dibujaRegionesConGradiente(void *datos, const ArrPuntero *px, const ArrPuntero *py, const ArrPuntero *hx,
                                  const ArrPuntero *hy, ubulong tipo, ublong x_ini, ublong y_ini, ublong x_fin,
                                  ublong y_fin, const ArrULong *colores, const ArrDouble *posiciones)
{
    DGrafWin_t *dgw = i_dgw(datos);
    dgrafgdiplus_t *gdiplus = dgrafgdiplus_crea(dgw->hdc_actual);
    dgrafgdiplus_dibuja_region_con_gradiente(gdiplus, px, py, hx, hy, tipo, x_ini, y_ini, x_fin, y_fin, colores,
                                             posiciones);
    dgrafgdiplus_destruye(&gdiplus);
}

TRIVERTEX i_vertice(ublong x, ublong y, ubulong color)
{
    TRIVERTEX v;
    v.x = x;
    v.y = y;
    v.Red = (COLOR16)((color & 0xFF) << 8);
    v.Green = (COLOR16)(color & 0xFF00);
    v.Blue = (COLOR16)(((color >> 16) & 0xFF) << 8);
    v.Alpha = 0;
    return v;
}

void i_dibujaTrianguloGradiente(void *datos, ublong x1, ublong y1, ubulong rgb1, ublong x2, ublong y2, ubulong rgb2,
                                ublong x3, ublong y3, ubulong rgb3)
{
    DGrafWin_t *dgw = i_dgw(datos);
    TRIVERTEX v[3] = { i_vertice(x1, y1, rgb1), i_vertice(x2, y2, rgb2), i_vertice(x3, y3, rgb3) };
    GRADIENT_TRIANGLE t = { 0, 1, 2 };
    GradientFill(dgw->hdc_actual, v, 3, &t, 1, GRADIENT_FILL_TRIANGLE);
}

/* The tool-bar background: white fading to light grey across the long side. */
void i_dibujaFondoDegradado(void *datos, ublong x, ublong y, ubulong ancho, ubulong alto)
{
    DGrafWin_t *dgw = i_dgw(datos);
    vst_assert(ancho > 0);
    vst_assert(alto > 0);
    if (ancho > 0x7FFFFFFFu || alto > 0x7FFFFFFFu)
        return;
    bool horizontal = ancho >= alto;
    int64_t x2 = (int64_t)x + ancho, y2 = (int64_t)y + alto;
    if (x2 > 0x7FFFFFFF || y2 > 0x7FFFFFFF)
        return;
    /* Horizontal bars fade from top to bottom, vertical ones from left to right. */
    TRIVERTEX v[2] = { i_vertice(x, y, 0xFFFFFF), i_vertice((ublong)x2, (ublong)y2, 0xE0E0E0) };
    GRADIENT_RECT r = { 0, 1 };
    GradientFill(dgw->hdc_actual, v, 2, &r, 1, horizontal ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

} // namespace

void dgrafwin_instala_figuras(DatosGraficos_t *graf)
{
    vst_assert_no_null(graf);
    graf->dibujaPunto = i_dibujaPunto;
    graf->dibujaLinea = i_dibujaLinea;
    graf->dibujaLineaConGradiente = i_dibujaLineaConGradiente;
    graf->dibujaPolilinea = i_dibujaPolilinea;
    graf->dibujaCirculo = i_dibujaCirculo;
    graf->dibujaArco = i_dibujaArco;
    graf->dibujaArcoRelleno = i_dibujaArcoRelleno;
    graf->dibujaElipse = i_dibujaElipse;
    graf->dibujaArcoElipse = i_dibujaArcoElipse;
    graf->dibujaMarcoRectangulo = i_dibujaMarcoRectangulo;
    graf->dibujaRectanguloRelleno = i_dibujaRectanguloRelleno;
    graf->dibujaPoligono = i_dibujaPoligono;
    graf->dibujaPoligonoRGBA = i_dibujaPoligonoRGBA;
    graf->dibujaRegiones = i_dibujaRegiones;
    graf->dibujaRegionesConGradiente = i_dibujaRegionesConGradiente;
    graf->dibujaTrianguloGradiente = i_dibujaTrianguloGradiente;
    graf->dibujaFondoDegradado = i_dibujaFondoDegradado;
}
