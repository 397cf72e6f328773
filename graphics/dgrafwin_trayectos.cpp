/* GDI device. Paths, clipping paths, path blocks and world transforms.
 *
 * A path built point by point lives on hdc_actual between pathBegin and one
 * of pathEnd, pathEndClipping or func_getPath; dentro_de_path tells that it
 * is open, and a second pathBegin keeps the open one. A path block is GDI's
 * own representation (points and PT_* types), so drawing it again is one
 * PolyDraw.
 *
 * World transforms: every operation first puts hdc_actual in GM_ADVANCED;
 * each new transform is applied after the present one (MWT_RIGHTMULTIPLY),
 * so setDesplaza(10, 20) then setEscala(2, 2) takes (0, 0) to (20, 40). The
 * stack of saved transforms must be empty when the device is destroyed. */
#define VST_LUGAR "dgrafwin_trayectos (VESTROL.DLL)"
#include "graphics/datgraf_int.h"
#include "graphics/dgrafwin_int.h"
#include "core/vstassert.h"

#include <companions/ubixspy.h>

#include <vector>

namespace {

/* The block handed out by func_getPath; the caller owns it. */
struct i_bloque_t
{
    // puntos and tipos run in parallel, num entries each: tipos[i] says how GDI reached puntos[i].
    // Both arrays are separate heap blocks, freed before the struct itself.
    POINT *puntos;
    BYTE *tipos;
    ubulong num;
};

// The cast is unchecked, so datos must be the DGrafWin_t of this device; only null is caught.
DGrafWin_t *i_dgw(void *datos)
{
    vst_assert_no_null(datos);
    return (DGrafWin_t *)datos;
}

/* Each polygon an open polyline of the path; GDI closes the figures when
 * filling or clipping. */
void i_traza_poligonos(HDC hdc, const ArrPuntero *xs, const ArrPuntero *ys)
{
    vst_assert_no_null(xs);
    vst_assert_no_null(ys);
    ubulong num = arr_NumElemsPuntero(xs);
    vst_assert(num == arr_NumElemsPuntero(ys));
    // BeginPath discards any path the DC already holds, so this comes before the first polygon and
    // just once for all of them.
    BeginPath(hdc);
    for (ubulong i = 0; i < num; i++)
    {
        // xs and ys hold one coordinate array per polygon. With xs[0] = {0, 10, 10} and ys[0] =
        // {0, 0, 10} the first figure is (0,0), (10,0), (10,10).
        const ArrLong *px = (const ArrLong *)arr_GetPuntero(xs, i);
        const ArrLong *py = (const ArrLong *)arr_GetPuntero(ys, i);
        ubulong n = arr_NumElemsLong(px);
        vst_assert(n == arr_NumElemsLong(py));
        vst_assert(n > 0);
        std::vector<POINT> p(n);
        for (ubulong k = 0; k < n; k++)
            p[k] = POINT{ arr_GetLong(px, k), arr_GetLong(py, k) };
        // Polyline neither uses nor moves the current position, so no line joins one polygon to
        // the next.
        Polyline(hdc, p.data(), (int)p.size());
    }
    EndPath(hdc);
}

/* The polygon paths replace whatever path the DC holds: one built point by
 * point must be ended first. */
DGrafWin_t *i_sin_path(void *datos)
{
    DGrafWin_t *dgw = i_dgw(datos);
    vst_assert(dgw->dentro_de_path == FALSO);
    return dgw;
}

// Returns the SaveDC level, which the caller must hand to i_endClippingPath. The state is saved
// before the clip changes, as it is what gets restored. No fill mode is set here: SelectClipPath
// uses the one the DC has.
ubulong i_beginClippingPath(void *datos, const ArrPuntero *xs, const ArrPuntero *ys)
{
    DGrafWin_t *dgw = i_sin_path(datos);
    int idRestore = SaveDC(dgw->hdc_actual);
    vst_assert(idRestore != 0);
    i_traza_poligonos(dgw->hdc_actual, xs, ys);
    SelectClipPath(dgw->hdc_actual, RGN_COPY);
    return (ubulong)idRestore;
}

void i_endClippingPath(void *datos, ubulong id)
{
    DGrafWin_t *dgw = i_dgw(datos);
    SelectClipRgn(dgw->hdc_actual, NULL);
    // RestoreDC brings back the whole DC state, not just the clip: pens, brushes, fill mode and
    // world transform set since the matching begin are undone, and later SaveDC levels are
    // dropped. dgw->matrices is not part of the DC, so pushes and pops in between must balance.
    RestoreDC(dgw->hdc_actual, (int)id);
}

void i_rellenaPath(void *datos, const ArrPuntero *xs, const ArrPuntero *ys)
{
    DGrafWin_t *dgw = i_sin_path(datos);
    i_traza_poligonos(dgw->hdc_actual, xs, ys);
    // Fills with the brush and fill mode now selected in the DC, draws no outline and consumes the
    // path.
    FillPath(dgw->hdc_actual);
}

void i_pathBegin(void *datos)
{
    DGrafWin_t *dgw = i_dgw(datos);
    // Calling BeginPath again would throw away the figures added so far. Begins are not counted:
    // after two of them, the first pathEnd ends the path and another one would fail the check in
    // i_con_path.
    if (dgw->dentro_de_path == CIERTO)
        return;
    BOOL ok = BeginPath(dgw->hdc_actual);
    vst_assert(ok != FALSE);
    dgw->dentro_de_path = CIERTO;
}

// Shared entry check of the operations that add to the open path or end it. i_dibuja_bloque does
// not use it, because it works both inside and outside a path.
DGrafWin_t *i_con_path(void *datos)
{
    DGrafWin_t *dgw = i_dgw(datos);
    vst_assert(dgw->dentro_de_path == CIERTO);
    return dgw;
}

void i_pathMoveTo(void *datos, ublong x, ublong y)
{
    DGrafWin_t *dgw = i_con_path(datos);
    BOOL ok = MoveToEx(dgw->hdc_actual, x, y, NULL);
    vst_assert(ok != FALSE);
}

void i_pathLineTo(void *datos, ublong x, ublong y)
{
    DGrafWin_t *dgw = i_con_path(datos);
    BOOL ok = LineTo(dgw->hdc_actual, x, y);
    vst_assert(ok != FALSE);
}

void i_pathPolyBezierTo(void *datos, const ArrLong *xs, const ArrLong *ys, ubulong numero_puntos_multiplo_tres)
{
    DGrafWin_t *dgw = i_con_path(datos);
    vst_assert(numero_puntos_multiplo_tres >= 3);
    // Each curve takes two control points and an end point, starting at the current position.
    // Integer division exposes a bad count: 7 / 3 * 3 is 6, not 7, while 6 gives two curves, the
    // second starting at p[2].
    vst_assert((numero_puntos_multiplo_tres / 3) * 3 == numero_puntos_multiplo_tres);
    vst_assert(arr_NumElemsLong(xs) >= numero_puntos_multiplo_tres);
    vst_assert(arr_NumElemsLong(ys) >= numero_puntos_multiplo_tres);
    std::vector<POINT> p(numero_puntos_multiplo_tres);
    for (ubulong i = 0; i < numero_puntos_multiplo_tres; i++)
        p[i] = POINT{ arr_GetLong(xs, i), arr_GetLong(ys, i) };
    BOOL ok = PolyBezierTo(dgw->hdc_actual, p.data(), (DWORD)p.size());
    vst_assert(ok != FALSE);
}

void i_pathClose(void *datos)
{
    DGrafWin_t *dgw = i_con_path(datos);
    BOOL ok = CloseFigure(dgw->hdc_actual);
    vst_assert(ok != FALSE);
}

// With two nested squares drawn in the same direction, ALTERNATE leaves the inner one as a hole
// and WINDING fills it too.
void i_pon_modo_relleno(HDC hdc, UBBOOL alterno)
{
    int ok = SetPolyFillMode(hdc, alterno == CIERTO ? ALTERNATE : WINDING);
    vst_assert(ok != FALSE);
}

void i_pathEnd(void *datos, UBBOOL rellena, UBBOOL alterno, UBBOOL traza)
{
    DGrafWin_t *dgw = i_con_path(datos);
    HDC hdc = dgw->hdc_actual;
    dgw->dentro_de_path = FALSO;
    if (rellena == FALSO && traza == FALSO)
    {
        // With neither fill nor outline wanted, the path is dropped unpainted, so it does not
        // linger in the DC.
        BOOL ok = AbortPath(hdc);
        vst_assert(ok != FALSE);
        return;
    }
    EndPath(hdc);
    if (rellena == CIERTO)
        i_pon_modo_relleno(hdc, alterno);
    if (traza == CIERTO)
        dgrafwin_traza_path(dgw, rellena);
    else
        FillPath(hdc);
}

void i_pathEndClipping(void *datos, UBBOOL alterno, UBBOOL interseca)
{
    DGrafWin_t *dgw = i_con_path(datos);
    HDC hdc = dgw->hdc_actual;
    dgw->dentro_de_path = FALSO;
    // SelectClipPath reads the fill mode to decide what is inside, so it must be set before the
    // last call.
    i_pon_modo_relleno(hdc, alterno);
    // CloseFigure only works while the path is still open, hence before EndPath.
    BOOL ok = CloseFigure(hdc);
    vst_assert(ok != FALSE);
    ok = EndPath(hdc);
    vst_assert(ok != FALSE);
    // RGN_AND narrows the present clip to the part shared with the path; RGN_COPY replaces it. The
    // DC is not saved here, so there is no id to undo it with.
    SelectClipPath(hdc, interseca == CIERTO ? RGN_AND : RGN_COPY);
}

void *i_getPath(void *datos, UBBOOL aplanar)
{
    DGrafWin_t *dgw = i_con_path(datos);
    HDC hdc = dgw->hdc_actual;
    dgw->dentro_de_path = FALSO;
    BOOL ok = EndPath(hdc);
    vst_assert(ok != FALSE);
    if (aplanar == CIERTO)
    {
        ok = FlattenPath(hdc);
        vst_assert(ok != FALSE);
    }
    // A size of 0 makes GetPath return just the number of points. It is asked after FlattenPath,
    // which turns curves into line segments and so changes the count. An empty path fails the
    // assert.
    int count = GetPath(hdc, NULL, NULL, 0);
    vst_assert(count > 0);
    i_bloque_t *bloque = UBIXSPY_MALLOC(i_bloque_t);
    bloque->puntos = UBIXSPY_CALLOC((size_t)count, POINT);
    bloque->tipos = UBIXSPY_CALLOC((size_t)count, BYTE);
    int leidos = GetPath(hdc, bloque->puntos, bloque->tipos, count);
    vst_assert(leidos == count);
    bloque->num = (ubulong)count;
    /* The path is consumed: GetPath left it on the DC. */
    AbortPath(hdc);
    return bloque;
}

// Takes the address of the caller's pointer. The two arrays go first, since they are reached
// through the struct.
void i_destruye_bloque(void **bloque)
{
    vst_assert_no_null(bloque);
    vst_assert_no_null(*bloque);
    i_bloque_t *b = (i_bloque_t *)*bloque;
    spy_free(b->puntos);
    spy_free(b->tipos);
    UBIXSPY_FREE(bloque, i_bloque_t);
}

void i_dibuja_bloque(void *datos, const void *bloque)
{
    DGrafWin_t *dgw = i_dgw(datos);
    vst_assert_no_null(bloque);
    const i_bloque_t *b = (const i_bloque_t *)bloque;
    HDC hdc = dgw->hdc_actual;
    if (dgw->dentro_de_path == CIERTO)
    {
        // Inside an open path the block is only added to it; painting is left to whoever ends that
        // path.
        BOOL ok = PolyDraw(hdc, b->puntos, b->tipos, (int)b->num);
        vst_assert(ok != FALSE);
        return;
    }
    // Solid black pen of width 0, which GDI draws one pixel wide whatever the world transform. The
    // interior uses the brush already selected.
    HPEN pluma = CreatePen(PS_SOLID, 0, 0);
    HGDIOBJ anterior = SelectObject(hdc, pluma);
    BOOL ok = BeginPath(hdc);
    vst_assert(ok != FALSE);
    ok = PolyDraw(hdc, b->puntos, b->tipos, (int)b->num);
    vst_assert(ok != FALSE);
    ok = EndPath(hdc);
    vst_assert(ok != FALSE);
    ok = StrokeAndFillPath(hdc);
    vst_assert(ok != FALSE);
    // The former pen goes back first, because GDI does not delete a pen that is still selected.
    SelectObject(hdc, anterior);
    DeleteObject(pluma);
}

// Bounds of the stored points: (10, 5) and (30, -2) give 10, -2, 30, 5. Bezier control points
// count too, so the box of an unflattened block can be larger than its curve. An empty block
// returns FALSO and leaves the outputs untouched; any output may be NULL.
UBBOOL i_limites_bloque(void *datos, const void *bloque, ublong *x1, ublong *y1, ublong *x2, ublong *y2)
{
    vst_assert_no_null(bloque);
    const i_bloque_t *b = (const i_bloque_t *)bloque;
    if (b->num == 0)
        return FALSO;
    vst_assert_no_null(datos);
    ublong xmin = 300000, ymin = 300000, xmax = -300000, ymax = -300000;
    for (ubulong i = 0; i < b->num; i++)
    {
        xmin = b->puntos[i].x < xmin ? b->puntos[i].x : xmin;
        ymin = b->puntos[i].y < ymin ? b->puntos[i].y : ymin;
        xmax = b->puntos[i].x > xmax ? b->puntos[i].x : xmax;
        ymax = b->puntos[i].y > ymax ? b->puntos[i].y : ymax;
    }
    if (x1 != NULL)
        *x1 = xmin;
    if (y1 != NULL)
        *y1 = ymin;
    if (x2 != NULL)
        *x2 = xmax;
    if (y2 != NULL)
        *y2 = ymax;
    return CIERTO;
}

/* ---- World transforms ---- */

void i_modo_avanzado(HDC hdc)
{
    int mode = GetGraphicsMode(hdc);
    vst_assert(mode != 0);
    // World transform calls fail in GM_COMPATIBLE. The mode is not put back afterwards.
    if (mode == GM_COMPATIBLE)
    {
        int prev = SetGraphicsMode(hdc, GM_ADVANCED);
        vst_assert(prev == mode);
    }
}

// Saves a heap copy that dgw->matrices holds until i_popMatriz frees it. The DC transform itself
// stays as it is.
void i_pushMatriz(void *datos)
{
    DGrafWin_t *dgw = i_dgw(datos);
    i_modo_avanzado(dgw->hdc_actual);
    XFORM *x = UBIXSPY_MALLOC(XFORM);
    BOOL ok = GetWorldTransform(dgw->hdc_actual, x);
    vst_assert(ok != FALSE);
    arr_AppendPuntero(dgw->matrices, x);
}

void i_popMatriz(void *datos)
{
    DGrafWin_t *dgw = i_dgw(datos);
    i_modo_avanzado(dgw->hdc_actual);
    ubulong num = arr_NumElemsPuntero(dgw->matrices);
    vst_assert(num > 0);
    XFORM *x = (XFORM *)arr_GetPuntero(dgw->matrices, num - 1);
    arr_BorrarPuntero(dgw->matrices, num - 1);
    // Replaces the present transform instead of composing with it, so everything applied since the
    // matching push is dropped.
    BOOL ok = SetWorldTransform(dgw->hdc_actual, x);
    UBIXSPY_FREE(&x, XFORM);
    vst_assert(ok != FALSE);
}

// A point goes to x' = m11*x + m21*y + dx, y' = m12*x + m22*y + dy. Order matters: setEscala(2, 2)
// then setDesplaza(10, 20) takes (1, 1) to (12, 22).
void i_compone(DGrafWin_t *dgw, double m11, double m12, double m21, double m22, double dx, double dy)
{
    i_modo_avanzado(dgw->hdc_actual);
    XFORM x;
    x.eM11 = (FLOAT)m11;
    x.eM12 = (FLOAT)m12;
    x.eM21 = (FLOAT)m21;
    x.eM22 = (FLOAT)m22;
    x.eDx = (FLOAT)dx;
    x.eDy = (FLOAT)dy;
    BOOL ok = ModifyWorldTransform(dgw->hdc_actual, &x, MWT_RIGHTMULTIPLY);
    vst_assert(ok != FALSE);
}

void i_setEscala(void *datos, double sx, double sy)
{
    i_compone(i_dgw(datos), sx, 0.0, 0.0, sy, 0.0, 0.0);
}

void i_setDesplaza(void *datos, double dx, double dy)
{
    i_compone(i_dgw(datos), 1.0, 0.0, 0.0, 1.0, dx, dy);
}

// dx and dy come first here but last in i_compone; all are double, so a swapped order would
// compile unnoticed. Nothing is pushed on dgw->matrices, so this call needs no pop.
void i_apilaTransformacion(void *datos, double dx, double dy, double m11, double m12, double m21, double m22)
{
    i_compone(i_dgw(datos), m11, m12, m21, m22, dx, dy);
}

} // namespace

// Fills in only the path, block and transform entries of graf; its other entries are left alone.
void dgrafwin_instala_trayectos(DatosGraficos_t *graf)
{
    vst_assert_no_null(graf);
    graf->beginClippingPath = i_beginClippingPath;
    graf->endClippingPath = i_endClippingPath;
    graf->rellenaPath = i_rellenaPath;
    graf->pathBegin = i_pathBegin;
    graf->pathClose = i_pathClose;
    graf->pathEndClipping = i_pathEndClipping;
    graf->pathEnd = i_pathEnd;
    graf->pathMoveTo = i_pathMoveTo;
    graf->pathLineTo = i_pathLineTo;
    graf->pathPolyBezierTo = i_pathPolyBezierTo;
    graf->func_getPath = i_getPath;
    graf->func_destruye_bloque = i_destruye_bloque;
    graf->func_dibuja_bloque = i_dibuja_bloque;
    graf->func_limites_bloque = i_limites_bloque;
    graf->func_pushMatriz = i_pushMatriz;
    graf->func_popMatriz = i_popMatriz;
    graf->func_setEscala = i_setEscala;
    graf->func_setDesplaza = i_setDesplaza;
    graf->func_apilaTransformacion = i_apilaTransformacion;
}
