/* GDI device. Outlines of user dash patterns longer than the system's pens
 * hold.
 *
 * Such a pattern is kept in the device's record while a solid pen of the same
 * width, colour, caps and joins is selected (dgrafwin_atrib.cpp). A figure is
 * then drawn in two steps: its fill alone, with the null pen, and its outline
 * recorded as a path, flattened to lines, read back, and stroked one dash at
 * a time with the solid pen, so every dash gets the pen's caps. The pattern
 * runs in logical units, as a geometric pen's does, starts afresh with each
 * figure of the path and carries on across its corners.
 *
 * While the caller has a path open the figures only add to it; the pattern
 * applies when that path is stroked. A context that keeps no paths (a Windows
 * metafile) is stroked with the solid pen. */
#define VST_LUGAR "dgrafwin_guiones (VESTROL.DLL)"
#include "graphics/dgrafwin_int.h"
#include "core/vstassert.h"

#include <cmath>
#include <vector>

namespace {

struct i_punto_t
{
    double x, y;
};

POINT i_redondea(const i_punto_t &p)
{
    return POINT{ (LONG)std::lround(p.x), (LONG)std::lround(p.y) };
}

/* Dashes along one figure (its points in order, closed when cerrada). */
void i_traza_figura(HDC hdc, const std::vector<i_punto_t> &puntos, bool cerrada, const DWORD *trazos, ubulong num_trazos,
                    double total_patron)
{
    std::vector<i_punto_t> v = puntos;
    if (cerrada && v.size() > 1)
        v.push_back(v.front());
    if (v.size() < 2)
        return;
    ubulong indice = 0;
    double restante = (double)trazos[0];
    bool en_trazo = true;
    std::vector<POINT> trazo;
    auto emite = [&]() {
        if (trazo.size() >= 2)
            Polyline(hdc, trazo.data(), (int)trazo.size());
        trazo.clear();
    };
    auto anyade = [&](const i_punto_t &p) {
        POINT q = i_redondea(p);
        if (trazo.empty() || trazo.back().x != q.x || trazo.back().y != q.y)
            trazo.push_back(q);
    };
    if (total_patron <= 0.0)
        return;
    anyade(v[0]);
    for (size_t i = 1; i < v.size(); i++) {
        i_punto_t a = v[i - 1], b = v[i];
        double largo = std::hypot(b.x - a.x, b.y - a.y);
        double hecho = 0.0;
        while (largo - hecho > restante) {
            hecho += restante;
            i_punto_t p = { a.x + (b.x - a.x) * hecho / largo, a.y + (b.y - a.y) * hecho / largo };
            if (en_trazo) {
                anyade(p);
                emite();
            }
            en_trazo = !en_trazo;
            if (en_trazo)
                anyade(p);
            indice = (indice + 1) % num_trazos;
            restante = (double)trazos[indice];
        }
        restante -= largo - hecho;
        if (en_trazo)
            anyade(b);
    }
    if (en_trazo)
        emite();
}

/* Strokes the ended path of hdc with the pattern and consumes it; false when
 * the context gives no path back (the path is then left as it was). */
bool i_traza_path_con_guiones(DGrafWin_t *dgw)
{
    HDC hdc = dgw->hdc_actual;
    if (FlattenPath(hdc) == FALSE)
        return false;
    int num = GetPath(hdc, NULL, NULL, 0);
    if (num <= 0)
        return false;
    std::vector<POINT> puntos((size_t)num);
    std::vector<BYTE> tipos((size_t)num);
    if (GetPath(hdc, puntos.data(), tipos.data(), num) != num)
        return false;
    AbortPath(hdc);

    double total = 0.0;
    for (ubulong i = 0; i < dgw->num_trazos_largos; i++)
        total += (double)dgw->trazos_largos[i];
    std::vector<i_punto_t> figura;
    bool cerrada = false;
    for (int i = 0; i < num; i++) {
        BYTE tipo = tipos[(size_t)i];
        if ((tipo & ~PT_CLOSEFIGURE) == PT_MOVETO && !figura.empty()) {
            i_traza_figura(hdc, figura, cerrada, dgw->trazos_largos, dgw->num_trazos_largos, total);
            figura.clear();
        }
        cerrada = false;
        figura.push_back(i_punto_t{ (double)puntos[(size_t)i].x, (double)puntos[(size_t)i].y });
        if ((tipo & PT_CLOSEFIGURE) != 0) {
            i_traza_figura(hdc, figura, true, dgw->trazos_largos, dgw->num_trazos_largos, total);
            figura.clear();
        }
    }
    if (!figura.empty())
        i_traza_figura(hdc, figura, false, dgw->trazos_largos, dgw->num_trazos_largos, total);
    return true;
}

} // namespace

void dgrafwin_traza(DGrafWin_t *dgw, UBBOOL rellena, const std::function<void()> &dibuja)
{
    vst_assert_no_null(dgw);
    if (dgw->num_trazos_largos == 0 || dgw->dentro_de_path == CIERTO) {
        dibuja();
        return;
    }
    HDC hdc = dgw->hdc_actual;
    if (rellena == CIERTO) {
        HGDIOBJ anterior = SelectObject(hdc, dgw->pluma_nula);
        dibuja();
        SelectObject(hdc, anterior);
    }
    if (BeginPath(hdc) == FALSE) {
        if (rellena == FALSO)
            dibuja();
        return;
    }
    HGDIOBJ brocha = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    dibuja();
    SelectObject(hdc, brocha);
    if (EndPath(hdc) == FALSE || i_traza_path_con_guiones(dgw) == false)
        StrokePath(hdc);
}

void dgrafwin_traza_path(DGrafWin_t *dgw, UBBOOL rellena)
{
    vst_assert_no_null(dgw);
    HDC hdc = dgw->hdc_actual;
    if (dgw->num_trazos_largos == 0) {
        if (rellena == CIERTO) {
            BOOL ok = StrokeAndFillPath(hdc);
            vst_assert(ok != FALSE);
        } else
            StrokePath(hdc);
        return;
    }
    if (rellena == CIERTO) {
        /* The fill consumes the path: it is drawn again from the outline read
         * before. */
        if (FlattenPath(hdc) == FALSE) {
            StrokeAndFillPath(hdc);
            return;
        }
        int num = GetPath(hdc, NULL, NULL, 0);
        std::vector<POINT> puntos(num > 0 ? (size_t)num : 0u);
        std::vector<BYTE> tipos(puntos.size());
        if (num <= 0 || GetPath(hdc, puntos.data(), tipos.data(), num) != num) {
            StrokeAndFillPath(hdc);
            return;
        }
        FillPath(hdc);
        BeginPath(hdc);
        PolyDraw(hdc, puntos.data(), tipos.data(), num);
        EndPath(hdc);
    }
    if (i_traza_path_con_guiones(dgw) == false)
        StrokePath(hdc);
}
