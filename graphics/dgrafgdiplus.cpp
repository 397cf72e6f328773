/* GDI+ renderer of the GDI device, drawn with the device context it is made
 * for. On Windows text is measured, drawn and outlined by GDI+ itself
 * (GdipMeasureString, GdipDrawString, GdipAddPathString flattened) with the
 * DC's font where GDI+ follows the DC's state (below); otherwise, and on
 * Linux, text is measured and drawn with the DC's font (turned text through
 * a copy of that font with the turn as its escapement), and outlines come
 * from the glyph outlines of that font, curves cut into straight pieces.
 * Blended fills read the covered block of the DC into a 32-bit bitmap, mix
 * there and copy it back, so the DC's clip decides what is written. */
#define VST_LUGAR "dgrafgdiplus (VESTROL.DLL)"
#include "graphics/dgrafgdiplus.h"

#include "core/vstassert.h"

#include <companions/ubixspy.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>
#include <cwchar>

#ifdef _WIN32
#include <gdiplus.h>
#endif

// Measures, draws and outlines text and paints ellipses, regions and gradient lines on a device
// context that the record borrows and does not release. Text calls on Windows try GDI+ first and
// go on to the GDI route when it answers false, so both routes must place text alike. The fills
// exist twice under the same names: on Windows they build GDI+ paths, regions and brushes,
// elsewhere they turn contours into edges, edges into spans per row and spans into pixels through
// i_pinta. Colours enter with red in the low byte and are reordered by i_argb or i_mezcla.
struct dgrafgdiplus_t {
    HDC hdc;
};

#ifdef _WIN32

/* ---- Text through GDI+ ----
 *
 * Measured, drawn and outlined by GDI+ with a font made from the DC's
 * selected one, on a graphics object made for the DC for one call. Drawn
 * text is asked not to be anti-aliased (one bit per pixel, fitted to the
 * grid; Wine's GDI+ smooths it all the same) and is laid out typographically
 * (no padding), so its extent and position are those of GDI's text. GDI+ does not follow every state of a DC: a DC in another
 * mapping mode than MM_TEXT, with a world transform, moved origins or a text
 * alignment other than top left, and text on a y-up device, go through GDI
 * as before; so does everything when GDI+ cannot start or the font is no
 * outline font. */

static bool i_gdiplus_iniciado(void);
static Gdiplus::ARGB i_argb(ubulong rgb, ublong alfa);

namespace {

// What one text call holds open in GDI+. The members start as NULL so that i_cierra_texto can
// release a set that was only partly built.
struct i_texto_gdiplus_t {
    Gdiplus::GpGraphics *grafico = NULL;
    Gdiplus::GpFont *fuente = NULL;
    Gdiplus::GpStringFormat *formato = NULL;
};

// Each successful i_abre_texto needs one call of this; after a failed one there is nothing left to
// release. The members go back to NULL, so a second call does nothing.
void i_cierra_texto(i_texto_gdiplus_t *t)
{
    if (t->formato != NULL)
        Gdiplus::DllExports::GdipDeleteStringFormat(t->formato);
    if (t->fuente != NULL)
        Gdiplus::DllExports::GdipDeleteFont(t->fuente);
    if (t->grafico != NULL)
        Gdiplus::DllExports::GdipDeleteGraphics(t->grafico);
    *t = i_texto_gdiplus_t();
}

/* Whether GDI+ draws on the DC as GDI would place the text. */
bool i_dc_sencillo(HDC hdc)
{
    POINT ventana = { 0, 0 }, vista = { 0, 0 };
    if (GetMapMode(hdc) != MM_TEXT || GetWindowOrgEx(hdc, &ventana) == FALSE || GetViewportOrgEx(hdc, &vista) == FALSE
        || ventana.x != 0 || ventana.y != 0 || vista.x != 0 || vista.y != 0)
        return false;
    // Left and top alignment are zero bits, so they pass this test by leaving the masked value at
    // 0.
    if ((GetTextAlign(hdc) & (TA_UPDATECP | TA_RIGHT | TA_CENTER | TA_BOTTOM | TA_BASELINE)) != 0)
        return false;
    // World transforms apply only in the advanced graphics mode. The comparison with the identity
    // is exact: a scale of 1.001 already sends the text through GDI.
    if (GetGraphicsMode(hdc) == GM_ADVANCED) {
        XFORM xf;
        if (GetWorldTransform(hdc, &xf) == FALSE || xf.eM11 != 1.0f || xf.eM12 != 0.0f || xf.eM21 != 0.0f
            || xf.eM22 != 1.0f || xf.eDx != 0.0f || xf.eDy != 0.0f)
            return false;
    }
    return true;
}

bool i_abre_texto(HDC hdc, i_texto_gdiplus_t *t)
{
    namespace gp = Gdiplus::DllExports;
    // i_gdiplus_iniciado has to run before the GDI+ calls below. Nothing is open yet at this
    // return or the next, so neither closes t.
    if (hdc == NULL || i_gdiplus_iniciado() == false || i_dc_sencillo(hdc) == false)
        return false;
    /* The font of the DC's family and style at the em of its LOGFONT: the
     * em that GDI+ works out from the DC's metrics may be a pixel off. */
    LOGFONTW lf;
    TEXTMETRICW tm;
    HGDIOBJ actual = GetCurrentObject(hdc, OBJ_FONT);
    if (actual == NULL || GetObjectW(actual, sizeof(lf), &lf) != (int)sizeof(lf) || GetTextMetricsW(hdc, &tm) == FALSE
        || tm.tmHeight <= 0)
        return false;
    // A negative lfHeight is the em itself, a positive one the cell height, which includes the
    // internal leading, and 0 leaves the size to the system. With a tmHeight of 20 and a leading
    // of 4, lfHeight -16 gives 16, lfHeight 20 gives 20 * 16 / 20 = 16 and lfHeight 0 gives 20 - 4
    // = 16.
    double em = lf.lfHeight < 0   ? -(double)lf.lfHeight
                : lf.lfHeight > 0 ? (double)lf.lfHeight * (tm.tmHeight - tm.tmInternalLeading) / tm.tmHeight
                                  : (double)(tm.tmHeight - tm.tmInternalLeading);
    Gdiplus::GpFont *del_dc = NULL;
    Gdiplus::GpFontFamily *familia = NULL;
    INT estilo = 0;
    // The font made from the DC lends only its family and style; the one kept in t is created anew
    // at em pixels. The chain stops at the first failure, and both helpers are released below
    // either way.
    bool ok = gp::GdipCreateFontFromDC(hdc, &del_dc) == Gdiplus::Ok && gp::GdipGetFamily(del_dc, &familia) == Gdiplus::Ok
              && gp::GdipGetFontStyle(del_dc, &estilo) == Gdiplus::Ok && em > 0.0
              && gp::GdipCreateFont(familia, (Gdiplus::REAL)em, estilo, Gdiplus::UnitPixel, &t->fuente) == Gdiplus::Ok;
    if (familia != NULL)
        gp::GdipDeleteFontFamily(familia);
    if (del_dc != NULL)
        gp::GdipDeleteFont(del_dc);
    // The generic typographic format is shared inside GDI+, so the flags are changed on a clone,
    // and only the clone is stored and later deleted.
    Gdiplus::GpStringFormat *tipografico = NULL;
    if (ok == false || gp::GdipCreateFromHDC(hdc, &t->grafico) != Gdiplus::Ok
        || gp::GdipStringFormatGetGenericTypographic(&tipografico) != Gdiplus::Ok
        || gp::GdipCloneStringFormat(tipografico, &t->formato) != Gdiplus::Ok) {
        i_cierra_texto(t);
        return false;
    }
    // The flags are added to those the clone came with. Trailing spaces have to count because GDI
    // counts them in its extent.
    INT banderas = 0;
    gp::GdipGetStringFormatFlags(t->formato, &banderas);
    gp::GdipSetStringFormatFlags(t->formato, banderas | Gdiplus::StringFormatFlagsMeasureTrailingSpaces
                                                 | Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsNoClip);
    gp::GdipSetPageUnit(t->grafico, Gdiplus::UnitPixel);
    gp::GdipSetTextRenderingHint(t->grafico, Gdiplus::TextRenderingHintSingleBitPerPixelGridFit);
    return true;
}

bool i_mide_gdiplus(HDC hdc, const wchar_t *texto, ubulong n, float *ancho, float *alto)
{
    i_texto_gdiplus_t t;
    // GDI+ takes the length as an INT, so the cast below needs n within INT_MAX. An empty text is
    // refused too and left to the caller's GDI route.
    if (n == 0 || n > (ubulong)INT_MAX || i_abre_texto(hdc, &t) == false)
        return false;
    // A layout rectangle of zero width and height sets no limit, so caja gets the extent of the
    // whole text.
    Gdiplus::RectF disposicion(0.0f, 0.0f, 0.0f, 0.0f), caja;
    bool ok = Gdiplus::DllExports::GdipMeasureString(t.grafico, texto, (INT)n, t.fuente, &disposicion, t.formato, &caja,
                                                     NULL, NULL)
              == Gdiplus::Ok;
    if (ok) {
        *ancho = caja.Width;
        *alto = caja.Height;
    }
    i_cierra_texto(&t);
    return ok;
}

bool i_dibuja_gdiplus(HDC hdc, ublong x, ublong y, float grados, const wchar_t *texto, ubulong n)
{
    namespace gp = Gdiplus::DllExports;
    i_texto_gdiplus_t t;
    if (n == 0 || n > (ubulong)INT_MAX || i_abre_texto(hdc, &t) == false)
        return false;
    Gdiplus::RectF disposicion(0.0f, 0.0f, 0.0f, 0.0f), caja;
    Gdiplus::GpSolidFill *tinta = NULL;
    // Measured before the transforms below, so caja is the box of the unturned text; the
    // background fill relies on that.
    bool ok = gp::GdipMeasureString(t.grafico, texto, (INT)n, t.fuente, &disposicion, t.formato, &caja, NULL, NULL)
                      == Gdiplus::Ok
              && gp::GdipCreateSolidFill(i_argb(GetTextColor(hdc) & 0xFFFFFF, 255), &tinta) == Gdiplus::Ok;
    if (ok) {
        /* Turned counter-clockwise on the screen about the text's top left
         * corner: GDI+ turns clockwise on a y-down device. */
        gp::GdipTranslateWorldTransform(t.grafico, (Gdiplus::REAL)x, (Gdiplus::REAL)y, Gdiplus::MatrixOrderPrepend);
        // Prepending makes the turn act before the shift already set: points turn about (0, 0),
        // the text's own corner, and then move to (x, y). The other order would swing the text
        // about the origin of the DC.
        if (grados != 0.0f)
            gp::GdipRotateWorldTransform(t.grafico, -grados, Gdiplus::MatrixOrderPrepend);
        // GDI paints a background box behind opaque text, GdipDrawString does not. The box is
        // filled first, so that it lies under the glyphs, and under the same transform, so that it
        // turns with them.
        if (GetBkMode(hdc) == OPAQUE) {
            Gdiplus::GpSolidFill *fondo = NULL;
            if (gp::GdipCreateSolidFill(i_argb(GetBkColor(hdc) & 0xFFFFFF, 255), &fondo) == Gdiplus::Ok) {
                gp::GdipFillRectangle(t.grafico, fondo, 0.0f, 0.0f, caja.Width, caja.Height);
                gp::GdipDeleteBrush(fondo);
            }
        }
        ok = gp::GdipDrawString(t.grafico, texto, (INT)n, t.fuente, &disposicion, t.formato, tinta) == Gdiplus::Ok;
    }
    if (tinta != NULL)
        gp::GdipDeleteBrush(tinta);
    i_cierra_texto(&t);
    return ok;
}

/* The outlines as GDI+ lays the text out, its top left corner at (x, y),
 * the curves flattened to within 1 / (4 * piezas) of a pixel; false when
 * GDI+ cannot give them. */
bool i_contornos_gdiplus(HDC hdc, double x, double y, const wchar_t *texto, ubulong piezas,
                         std::vector<std::vector<double>> *xs, std::vector<std::vector<double>> *ys)
{
    namespace gp = Gdiplus::DllExports;
    size_t n = std::wcslen(texto);
    TEXTMETRICW tm;
    i_texto_gdiplus_t t;
    // i_abre_texto is the last condition, so when an earlier one fails there is nothing open to
    // close.
    if (n == 0 || n > (size_t)INT_MAX || GetTextMetricsW(hdc, &tm) == FALSE || i_abre_texto(hdc, &t) == false)
        return false;
    Gdiplus::GpFontFamily *familia = NULL;
    Gdiplus::GpPath *trayecto = NULL;
    INT estilo = 0;
    bool ok = gp::GdipGetFamily(t.fuente, &familia) == Gdiplus::Ok && gp::GdipGetFontStyle(t.fuente, &estilo) == Gdiplus::Ok
              && gp::GdipCreatePath(Gdiplus::FillModeWinding, &trayecto) == Gdiplus::Ok;
    if (ok) {
        Gdiplus::REAL em = 0.0f;
        gp::GdipGetFontSize(t.fuente, &em);
        Gdiplus::RectF disposicion((Gdiplus::REAL)x, (Gdiplus::REAL)y, 0.0f, 0.0f);
        // The text goes in as curves at its final position and the whole path is then cut into
        // straight pieces. The tolerance shrinks with piezas: 0.25 pixel for 1, 0.0625 for 4.
        ok = gp::GdipAddPathString(trayecto, texto, (INT)n, familia, estilo, em, &disposicion, t.formato) == Gdiplus::Ok
             && gp::GdipFlattenPath(trayecto, NULL, (Gdiplus::REAL)(0.25 / (double)piezas)) == Gdiplus::Ok;
    }
    INT cuantos = 0;
    if (ok)
        ok = gp::GdipGetPointCount(trayecto, &cuantos) == Gdiplus::Ok;
    if (ok && cuantos > 0) {
        std::vector<Gdiplus::PointF> puntos((size_t)cuantos);
        std::vector<BYTE> tipos((size_t)cuantos);
        ok = gp::GdipGetPathPoints(trayecto, puntos.data(), cuantos) == Gdiplus::Ok
             && gp::GdipGetPathTypes(trayecto, tipos.data(), cuantos) == Gdiplus::Ok;
        for (INT i = 0; ok && i < cuantos; i++) {
            // A start point opens a new contour and the others extend the last one. The mask drops
            // flag bits, such as the closing mark, that share the byte with the type.
            if ((tipos[(size_t)i] & Gdiplus::PathPointTypePathTypeMask) == Gdiplus::PathPointTypeStart || xs->empty()) {
                xs->emplace_back();
                ys->emplace_back();
            }
            xs->back().push_back(puntos[(size_t)i].X);
            ys->back().push_back(puntos[(size_t)i].Y);
        }
    }
    if (trayecto != NULL)
        gp::GdipDeletePath(trayecto);
    if (familia != NULL)
        gp::GdipDeleteFontFamily(familia);
    i_cierra_texto(&t);
    return ok;
}

} // namespace

#endif

void *dgrafgdiplus_hdc(const dgrafgdiplus_t *contexto)
{
    vst_assert_no_null(contexto);
    return contexto != NULL ? contexto->hdc : NULL;
}

dgrafgdiplus_t *dgrafgdiplus_crea(HDC hdc)
{
    vst_assert_no_null(hdc);
    dgrafgdiplus_t *contexto = UBIXSPY_CALLOC(1, dgrafgdiplus_t);
    contexto->hdc = hdc;
    return contexto;
}

void dgrafgdiplus_destruye(dgrafgdiplus_t **contexto)
{
    vst_assert_no_null(contexto);
    vst_assert_no_null(*contexto);
    UBIXSPY_FREE(contexto, dgrafgdiplus_t);
}

UBBOOL dgrafgdiplus_dimensiones_texto_renderizado_con_gdiplus_con_font_hdc(
        dgrafgdiplus_t *contexto, const wchar_t *texto, ubulong n, float *ancho, float *alto)
{
    vst_assert_no_null(contexto);
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    if (texto == NULL && n > 0)
        return FALSO;
#ifdef _WIN32
    if (i_mide_gdiplus(contexto->hdc, texto, n, ancho, alto))
        return CIERTO;
#endif
    // Reached when GDI+ declined the text. If this fails as well, the outputs stay as the caller
    // left them, since i_mide_gdiplus writes them only on success.
    SIZE extension = { 0, 0 };
    if (GetTextExtentPoint32W(contexto->hdc, texto, (int)n, &extension) == FALSE)
        return FALSO;
    *ancho = (float)extension.cx;
    *alto = (float)extension.cy;
    return CIERTO;
}

UBBOOL dgrafgdiplus_dibuja_texto_renderizado_con_gdiplus_con_font_hdc(
        dgrafgdiplus_t *contexto, ublong x, ublong y, float grados, UBBOOL origen_abajo_izda, const wchar_t *texto,
        ubulong n)
{
    vst_assert_no_null(contexto);
    if (texto == NULL && n > 0)
        return FALSO;
#ifdef _WIN32
    if (origen_abajo_izda == FALSO && i_dibuja_gdiplus(contexto->hdc, x, y, grados, texto, n))
        return CIERTO;
#endif
    HGDIOBJ actual = GetCurrentObject(contexto->hdc, OBJ_FONT);
    LOGFONTW lf;
    if (actual == NULL || GetObjectW(actual, sizeof(lf), &lf) != (int)sizeof(lf))
        return FALSO;
    // GDI takes the angle in tenths of a degree; for a y-up device the code mirrors it. 90 degrees
    // become 900, or 3600 - 900 = 2700 on a y-up device. fmod keeps the sign, so -90 gives -900,
    // which is then raised to 2700.
    double decimas = origen_abajo_izda == CIERTO ? 3600.0 - grados * 10.0 : grados * 10.0;
    long escapamiento = (long)std::lround(std::fmod(decimas, 3600.0));
    if (escapamiento < 0)
        escapamiento += 3600;
    lf.lfEscapement = (LONG)escapamiento;
    lf.lfOrientation = (LONG)escapamiento;
    HFONT girada = CreateFontIndirectW(&lf);
    if (girada == NULL)
        return FALSO;
    // The DC must let go of the temporary font before it is deleted, so the previous one is
    // selected again first, whether TextOutW succeeded or not.
    HGDIOBJ previo = SelectObject(contexto->hdc, girada);
    BOOL ok = TextOutW(contexto->hdc, x, y, texto, (int)n);
    SelectObject(contexto->hdc, previo);
    DeleteObject(girada);
    return ok != FALSE ? CIERTO : FALSO;
}

/* ---- Outlines ---- */

static double i_fijo(FIXED f)
{
    // value is the signed whole part and fract a count of 65536ths added to it: -1 with 32768
    // stands for -0.5.
    return f.value + f.fract / 65536.0;
}

// Collects contours as parallel lists: xs[i][k] and ys[i][k] are one point. The glyph route sets
// x0 and y0 anew for each glyph, while the contours of all glyphs gather in the same lists.
struct i_contornos_t {
    std::vector<std::vector<double>> xs, ys;
    double x0 = 0, y0 = 0; /* glyph origin on the base line, y down */

    // Turns a glyph coordinate, measured upward from the base line, into a y-down one: with y0 =
    // 112, gy = 10 becomes 102. A contour must be open already, because back() needs a non-empty
    // list.
    void punto(double gx, double gy)
    {
        xs.back().push_back(x0 + gx);
        ys.back().push_back(y0 - gy);
    }
};

/* Appends the contours of one native glyph outline. */
static void i_lee_contornos(const unsigned char *datos, DWORD tamanyo, ubulong piezas, i_contornos_t *contornos)
{
    // The buffer is a run of polygons, each a header whose cb counts the whole polygon in bytes,
    // followed by curve records. Structures are copied out with memcpy because their offsets in a
    // byte buffer need not suit their alignment.
    DWORD pos = 0;
    while (pos + sizeof(TTPOLYGONHEADER) <= tamanyo) {
        TTPOLYGONHEADER cabecera;
        std::memcpy(&cabecera, datos + pos, sizeof cabecera);
        // A cb of 0 would never advance pos, and one past the end would read outside the buffer;
        // both end the reading and keep the contours found so far.
        if (cabecera.cb < sizeof cabecera || pos + cabecera.cb > tamanyo)
            break;
        const DWORD fin = pos + cabecera.cb;
        contornos->xs.emplace_back();
        contornos->ys.emplace_back();
        double cx = i_fijo(cabecera.pfxStart.x), cy = i_fijo(cabecera.pfxStart.y);
        contornos->punto(cx, cy);
        DWORD p = pos + sizeof cabecera;
        // Each record is a type, a point count and that many points. (cx, cy) is the current
        // point, carried from one record to the next as the start of its first curve.
        while (p + offsetof(TTPOLYCURVE, apfx) <= fin) {
            WORD tipo_n[2];
            std::memcpy(tipo_n, datos + p, sizeof tipo_n);
            const WORD tipo = tipo_n[0], cuantos = tipo_n[1];
            const DWORD puntos = p + offsetof(TTPOLYCURVE, apfx);
            if (puntos + cuantos * sizeof(POINTFX) > fin)
                break;
            std::vector<double> px(cuantos), py(cuantos);
            for (WORD i = 0; i < cuantos; i++) {
                POINTFX q;
                std::memcpy(&q, datos + puntos + i * sizeof(POINTFX), sizeof q);
                px[i] = i_fijo(q.x);
                py[i] = i_fijo(q.y);
            }
            if (tipo == TT_PRIM_QSPLINE) {
                // The points of a quadratic record are control points, and the curve between two
                // of them ends at their midpoint; only the last point is an end itself. For points
                // A, B, C, a curve with control A ends at (A + B) / 2, then one with control B
                // ends at C.
                for (WORD i = 0; i + 1 < cuantos; i++) {
                    double ex = i + 2 == cuantos ? px[i + 1] : (px[i] + px[i + 1]) / 2;
                    double ey = i + 2 == cuantos ? py[i + 1] : (py[i] + py[i + 1]) / 2;
                    // k starts at 1 because the start of the curve is already in the contour. With
                    // 4 pieces t runs 0.25, 0.5, 0.75, 1, the last being the exact end.
                    for (ubulong k = 1; k <= piezas; k++) {
                        double t = (double)k / piezas, m = 1 - t;
                        contornos->punto(m * m * cx + 2 * m * t * px[i] + t * t * ex,
                                         m * m * cy + 2 * m * t * py[i] + t * t * ey);
                    }
                    cx = ex;
                    cy = ey;
                }
            } else if (tipo == TT_PRIM_CSPLINE) {
                // Cubic curves come in threes: two control points and an end, which becomes the
                // start of the next.
                for (WORD i = 0; i + 2 < cuantos; i += 3) {
                    for (ubulong k = 1; k <= piezas; k++) {
                        double t = (double)k / piezas, m = 1 - t;
                        contornos->punto(
                                m * m * m * cx + 3 * m * m * t * px[i] + 3 * m * t * t * px[i + 1] + t * t * t * px[i + 2],
                                m * m * m * cy + 3 * m * m * t * py[i] + 3 * m * t * t * py[i + 1] + t * t * t * py[i + 2]);
                    }
                    cx = px[i + 2];
                    cy = py[i + 2];
                }
            } else {
                for (WORD i = 0; i < cuantos; i++)
                    contornos->punto(px[i], py[i]);
                if (cuantos > 0) {
                    cx = px[cuantos - 1];
                    cy = py[cuantos - 1];
                }
            }
            p = puntos + cuantos * sizeof(POINTFX);
        }
        pos = fin;
    }
}

// Gives the text's contours as polygons, with its top left corner at (x, y), or NULL when the font
// cannot be queried. Blank text gives a record with empty lists, not NULL. The caller frees the
// result with dgrafgdiplus_destruye_poligonos.
dgrafgdiplus_poligonos_t *dgrafgdiplus_poligonos_texto_con_font_hdc(
        dgrafgdiplus_t *contexto, double x, double y, const wchar_t *texto, ubulong calidad)
{
    vst_assert_no_null(contexto);
    vst_assert_no_null(texto);
    TEXTMETRICW tm;
    if (GetTextMetricsW(contexto->hdc, &tm) == FALSE)
        return NULL;
    const ubulong piezas = calidad < 1 ? 1 : calidad;
    i_contornos_t contornos;
#ifdef _WIN32
    // On Windows the brace opened here encloses the glyph by glyph route, which runs only when
    // GDI+ gave no outlines; elsewhere that route is all there is.
    if (i_contornos_gdiplus(contexto->hdc, x, y, texto, piezas, &contornos.xs, &contornos.ys) == false) {
        contornos.xs.clear();
        contornos.ys.clear();
#endif
    MAT2 identidad = {};
    identidad.eM11.value = 1;
    identidad.eM22.value = 1;
    double pluma = 0;
    for (const wchar_t *c = texto; *c != L'\0'; c++) {
        GLYPHMETRICS gm;
        // The first call, without a buffer, answers the size needed and fills gm. A space has size
        // 0: no contours are read, yet its cell width still moves pluma on.
        DWORD tamanyo = GetGlyphOutlineW(contexto->hdc, (UINT)*c, GGO_NATIVE, &gm, 0, NULL, &identidad);
        if (tamanyo == GDI_ERROR)
            return NULL;
        if (tamanyo > 0) {
            std::vector<unsigned char> datos(tamanyo);
            if (GetGlyphOutlineW(contexto->hdc, (UINT)*c, GGO_NATIVE, &gm, tamanyo, datos.data(), &identidad) == GDI_ERROR)
                return NULL;
            // Glyph outlines are relative to the base line while y names the top of the text, so
            // the ascent is added: y = 100 with tmAscent 12 puts the base line at 112.
            contornos.x0 = x + pluma;
            contornos.y0 = y + tm.tmAscent;
            i_lee_contornos(datos.data(), tamanyo, piezas, &contornos);
        }
        pluma += gm.gmCellIncX;
    }
#ifdef _WIN32
    }
#endif
    dgrafgdiplus_poligonos_t *poligonos = UBIXSPY_CALLOC(1, dgrafgdiplus_poligonos_t);
    poligonos->xs = arr_CreaPuntero(0);
    poligonos->ys = arr_CreaPuntero(0);
    for (size_t i = 0; i < contornos.xs.size(); i++) {
        // Fewer than three points enclose no area. The skip comes before either array is made, so
        // both result lists keep matching indexes.
        if (contornos.xs[i].size() < 3)
            continue;
        ArrDouble *xs = arr_CreaDouble(0);
        ArrDouble *ys = arr_CreaDouble(0);
        for (size_t k = 0; k < contornos.xs[i].size(); k++) {
            arr_AppendDouble(xs, contornos.xs[i][k]);
            arr_AppendDouble(ys, contornos.ys[i][k]);
        }
        arr_AppendPuntero(poligonos->xs, xs);
        arr_AppendPuntero(poligonos->ys, ys);
    }
    return poligonos;
}

/* A gradient's stops (position, colour), in order of position; as many as
 * both arrays hold. */
static std::vector<std::pair<double, ubulong>> i_paradas(const ArrULong *colores, const ArrDouble *posiciones)
{
    std::vector<std::pair<double, ubulong>> paradas;
    ubulong n = colores != NULL && posiciones != NULL ? std::min(arr_NumElemsULong(colores), arr_NumElemsDouble(posiciones)) : 0;
    for (ubulong i = 0; i < n; i++)
        paradas.push_back({ arr_GetDouble(posiciones, i), arr_GetULong(colores, i) & 0xFFFFFF });
    // A stable sort keeps stops at the same position in the order given, and that order decides
    // which side of a sharp colour change each one colours.
    std::stable_sort(paradas.begin(), paradas.end(),
                     [](const std::pair<double, ubulong> &a, const std::pair<double, ubulong> &b) { return a.first < b.first; });
    return paradas;
}

static void i_destruye_arrays(ArrPuntero **arrays)
{
    // The outer list holds plain pointers, so the inner arrays have to go first. They are freed as
    // ArrDouble, the kind the outline function puts there; lists of ArrLong contours must not come
    // here.
    for (ubulong i = 0; i < arr_NumElemsPuntero(*arrays); i++) {
        ArrDouble *a = (ArrDouble *)arr_GetPuntero(*arrays, i);
        arr_DestruyeDouble(&a);
    }
    arr_DestruyePuntero(arrays);
}

void dgrafgdiplus_destruye_poligonos(dgrafgdiplus_poligonos_t **poligonos)
{
    vst_assert_no_null(poligonos);
    vst_assert_no_null(*poligonos);
    i_destruye_arrays(&(*poligonos)->xs);
    i_destruye_arrays(&(*poligonos)->ys);
    UBIXSPY_FREE(poligonos, dgrafgdiplus_poligonos_t);
}

/* ---- Blended fills ---- */

#ifdef _WIN32

/* Drawn by GDI+ on a graphics object made for the DC for one call (so the
 * DC's clip and transform of the moment hold), without anti-aliasing and
 * with pixel centres at half units: a pixel is covered when its centre lies
 * inside the figure, as elsewhere. GDI+ is started once for the process and
 * kept: it may not be shut down while the library is being unloaded. */

namespace gp = Gdiplus::DllExports;

static bool i_gdiplus_iniciado(void)
{
    // A local static is initialised once, and its answer is kept: after a failed start GDI+ is not
    // tried again in this process.
    static bool iniciado = [] {
        ULONG_PTR ficha = 0;
        Gdiplus::GdiplusStartupInput entrada;
        return Gdiplus::GdiplusStartup(&ficha, &entrada, NULL) == Gdiplus::Ok;
    }();
    return iniciado;
}

// The caller deletes the graphics object. NULL means that GDI+ did not start or refused the DC,
// and the callers then paint nothing.
static Gdiplus::GpGraphics *i_grafico(HDC hdc)
{
    Gdiplus::GpGraphics *grafico = NULL;
    if (i_gdiplus_iniciado() == false || gp::GdipCreateFromHDC(hdc, &grafico) != Gdiplus::Ok)
        return NULL;
    gp::GdipSetSmoothingMode(grafico, Gdiplus::SmoothingModeNone);
    gp::GdipSetPixelOffsetMode(grafico, Gdiplus::PixelOffsetModeHalf);
    gp::GdipSetCompositingMode(grafico, Gdiplus::CompositingModeSourceOver);
    return grafico;
}

// Swaps the red and blue bytes for GDI+ and puts the alpha, clamped to 0 to 255, on top: 0x332211
// with alpha 300 becomes 0xFF112233.
static Gdiplus::ARGB i_argb(ubulong rgb, ublong alfa)
{
    alfa = alfa < 0 ? 0 : alfa > 255 ? 255 : alfa;
    return ((Gdiplus::ARGB)alfa << 24) | ((Gdiplus::ARGB)(rgb & 0xFF) << 16) | (Gdiplus::ARGB)(rgb & 0xFF00)
         | (Gdiplus::ARGB)((rgb >> 16) & 0xFF);
}

static ubulong i_rgb(unsigned char rojo, unsigned char verde, unsigned char azul)
{
    return (ubulong)rojo | ((ubulong)verde << 8) | ((ubulong)azul << 16);
}

/* The contours (ArrLong pairs) as closed figures of a path with the
 * non-zero rule; the box of their points widens *caja. */
static Gdiplus::GpPath *i_trayecto(const ArrPuntero *xs, const ArrPuntero *ys, double caja[4])
{
    Gdiplus::GpPath *trayecto = NULL;
    if (gp::GdipCreatePath(Gdiplus::FillModeWinding, &trayecto) != Gdiplus::Ok)
        return NULL;
    // Lists of different length are used up to the shorter one. When no contour is usable the path
    // is returned empty rather than NULL, and caja keeps the values it came with.
    ubulong contornos = xs != NULL && ys != NULL ? std::min(arr_NumElemsPuntero(xs), arr_NumElemsPuntero(ys)) : 0;
    for (ubulong c = 0; c < contornos; c++) {
        const ArrLong *cx = (const ArrLong *)arr_GetPuntero(xs, c);
        const ArrLong *cy = (const ArrLong *)arr_GetPuntero(ys, c);
        if (cx == NULL || cy == NULL)
            continue;
        ubulong n = std::min(arr_NumElemsLong(cx), arr_NumElemsLong(cy));
        if (n < 3)
            continue;
        std::vector<Gdiplus::PointF> puntos(n);
        for (ubulong i = 0; i < n; i++) {
            puntos[i].X = (Gdiplus::REAL)arr_GetLong(cx, i);
            puntos[i].Y = (Gdiplus::REAL)arr_GetLong(cy, i);
            if (caja != NULL) {
                caja[0] = std::min(caja[0], (double)puntos[i].X);
                caja[1] = std::min(caja[1], (double)puntos[i].Y);
                caja[2] = std::max(caja[2], (double)puntos[i].X);
                caja[3] = std::max(caja[3], (double)puntos[i].Y);
            }
        }
        gp::GdipAddPathPolygon(trayecto, puntos.data(), (INT)n);
        gp::GdipClosePathFigure(trayecto);
    }
    return trayecto;
}

/* The area of the contours less the holes, filled with the brush. */
static void i_rellena_area(HDC hdc, const ArrPuntero *contornos_x, const ArrPuntero *contornos_y,
                           const ArrPuntero *huecos_x, const ArrPuntero *huecos_y,
                           const std::function<Gdiplus::GpBrush *(const double caja[4])> &brocha)
{
    // Starts inside out, so the first point sets all four limits. If no point arrives, caja[0]
    // stays above caja[2], which the condition below reads as nothing to fill.
    double caja[4] = { 1e300, 1e300, -1e300, -1e300 };
    Gdiplus::GpPath *contornos = i_trayecto(contornos_x, contornos_y, caja);
    Gdiplus::GpPath *huecos = huecos_x != NULL && huecos_y != NULL ? i_trayecto(huecos_x, huecos_y, NULL) : NULL;
    Gdiplus::GpRegion *region = NULL;
    Gdiplus::GpGraphics *grafico = NULL;
    Gdiplus::GpBrush *b = NULL;
    // The order matters: the region needs the path, the holes are cut from the region, and the
    // brush comes after them because a gradient depends on the finished box. A failure skips the
    // fill, and the releases below cope with whatever was reached. The brush that brocha returns
    // is owned and deleted here.
    if (contornos != NULL && caja[0] <= caja[2] && gp::GdipCreateRegionPath(contornos, &region) == Gdiplus::Ok
        && (huecos == NULL || gp::GdipCombineRegionPath(region, huecos, Gdiplus::CombineModeExclude) == Gdiplus::Ok)
        && (b = brocha(caja)) != NULL && (grafico = i_grafico(hdc)) != NULL)
        gp::GdipFillRegion(grafico, b, region);
    if (grafico != NULL)
        gp::GdipDeleteGraphics(grafico);
    if (b != NULL)
        gp::GdipDeleteBrush(b);
    if (region != NULL)
        gp::GdipDeleteRegion(region);
    if (huecos != NULL)
        gp::GdipDeletePath(huecos);
    if (contornos != NULL)
        gp::GdipDeletePath(contornos);
}

/* A linear gradient brush along (xa, ya) - (xb, yb) whose colours at the
 * positions (0 to 1, ascending) hold, the first before the start and the
 * last past the end, over the box given: the brush's line is stretched to
 * cover the box and the positions mapped onto it. */
static Gdiplus::GpBrush *i_brocha_gradiente(double xa, double ya, double xb, double yb,
                                            std::vector<std::pair<double, ubulong>> paradas, const double caja[4])
{
    double dx = xb - xa, dy = yb - ya, l2 = dx * dx + dy * dy;
    // Start and end coincide, so there is no direction to project on and l2 cannot divide; the
    // first stop's colour fills everything. paradas must not be empty, which the callers see to.
    if (l2 <= 0) {
        Gdiplus::GpSolidFill *solida = NULL;
        gp::GdipCreateSolidFill(i_argb(paradas.front().second, 255), &solida);
        return solida;
    }
    // Both start at the gradient's own ends and can only widen, so their difference is at least 1
    // when it divides below.
    double t_min = 0.0, t_max = 1.0;
    // The bits of k pick the four corners of the box, each moved out by one pixel, and t is the
    // corner's projection on the line. For a line from x = 0 to 10 and a box over the same x, the
    // corners at -1 and 11 give t_min = -0.1 and t_max = 1.1.
    for (int k = 0; k < 4; k++) {
        double x = k & 1 ? caja[2] + 1 : caja[0] - 1, y = k & 2 ? caja[3] + 1 : caja[1] - 1;
        double t = ((x - xa) * dx + (y - ya) * dy) / l2;
        t_min = std::min(t_min, t);
        t_max = std::max(t_max, t);
    }
    std::vector<Gdiplus::ARGB> colores;
    std::vector<Gdiplus::REAL> posiciones;
    // The preset blend has to begin at 0 and end at 1, so the first and last colours are repeated
    // there, which also holds them flat outside the gradient.
    colores.push_back(i_argb(paradas.front().second, 255));
    posiciones.push_back(0.0f);
    for (const std::pair<double, ubulong> &p : paradas) {
        // In that example a stop at 0 lands on 0.1 / 1.2 = 0.083 and one at 0.5 stays at 0.6 / 1.2
        // = 0.5.
        double t = (std::min(1.0, std::max(0.0, p.first)) - t_min) / (t_max - t_min);
        colores.push_back(i_argb(p.second, 255));
        posiciones.push_back((Gdiplus::REAL)t);
    }
    colores.push_back(i_argb(paradas.back().second, 255));
    posiciones.push_back(1.0f);
    Gdiplus::PointF inicio((Gdiplus::REAL)(xa + t_min * dx), (Gdiplus::REAL)(ya + t_min * dy));
    Gdiplus::PointF fin((Gdiplus::REAL)(xa + t_max * dx), (Gdiplus::REAL)(ya + t_max * dy));
    Gdiplus::GpLineGradient *gradiente = NULL;
    // The tile mode would repeat the gradient past the ends of its line, but the stretched line
    // spans the projection of the whole box, so no repeat shows inside it.
    if (gp::GdipCreateLineBrush(&inicio, &fin, colores.front(), colores.back(), Gdiplus::WrapModeTile, &gradiente)
        != Gdiplus::Ok)
        return NULL;
    gp::GdipSetLinePresetBlend(gradiente, colores.data(), posiciones.data(), (INT)colores.size());
    return gradiente;
}

void dgrafgdiplus_dibuja_linea_con_gradiente(
        dgrafgdiplus_t *contexto, ublong x1, ublong y1, ubulong color1, ublong x2, ublong y2, ubulong color2,
        ubulong ancho_pluma)
{
    vst_assert_no_null(contexto);
    /* The line runs through the centres of its end pixels. */
    double ax = x1 + 0.5, ay = y1 + 0.5, bx = x2 + 0.5, by = y2 + 0.5;
    double ancho = ancho_pluma < 1 ? 1.0 : (double)ancho_pluma;
    // The box grows by the full pen width on each side, more than the half width by which the
    // stroke reaches out from the line.
    double caja[4] = { std::min(ax, bx) - ancho, std::min(ay, by) - ancho, std::max(ax, bx) + ancho,
                       std::max(ay, by) + ancho };
    Gdiplus::GpBrush *brocha = i_brocha_gradiente(ax, ay, bx, by, { { 0.0, color1 & 0xFFFFFF }, { 1.0, color2 & 0xFFFFFF } },
                                                  caja);
    Gdiplus::GpPen *pluma = NULL;
    Gdiplus::GpGraphics *grafico = NULL;
    if (brocha != NULL && gp::GdipCreatePen2(brocha, (Gdiplus::REAL)ancho, Gdiplus::UnitPixel, &pluma) == Gdiplus::Ok
        && (grafico = i_grafico(contexto->hdc)) != NULL) {
        if (x1 == x2 && y1 == y2) {
            /* A line of no length is a square of the pen width. */
            Gdiplus::GpSolidFill *solida = NULL;
            if (gp::GdipCreateSolidFill(i_argb(color1 & 0xFFFFFF, 255), &solida) == Gdiplus::Ok) {
                gp::GdipFillRectangle(grafico, solida, (Gdiplus::REAL)(ax - ancho / 2), (Gdiplus::REAL)(ay - ancho / 2),
                                      (Gdiplus::REAL)ancho, (Gdiplus::REAL)ancho);
                gp::GdipDeleteBrush(solida);
            }
        } else {
            gp::GdipDrawLine(grafico, pluma, (Gdiplus::REAL)ax, (Gdiplus::REAL)ay, (Gdiplus::REAL)bx, (Gdiplus::REAL)by);
        }
    }
    if (grafico != NULL)
        gp::GdipDeleteGraphics(grafico);
    if (pluma != NULL)
        gp::GdipDeletePen(pluma);
    if (brocha != NULL)
        gp::GdipDeleteBrush(brocha);
}

void dgrafgdiplus_dibuja_elipse_relleno(
        dgrafgdiplus_t *contexto, ublong x, ublong y, ublong ancho, ublong alto, unsigned char rojo,
        unsigned char verde, unsigned char azul, ublong alfa)
{
    vst_assert_no_null(contexto);
    if (ancho <= 0 || alto <= 0)
        return;
    Gdiplus::GpSolidFill *brocha = NULL;
    Gdiplus::GpGraphics *grafico = NULL;
    if (gp::GdipCreateSolidFill(i_argb(i_rgb(rojo, verde, azul), alfa), &brocha) == Gdiplus::Ok
        && (grafico = i_grafico(contexto->hdc)) != NULL)
        gp::GdipFillEllipse(grafico, brocha, (Gdiplus::REAL)x, (Gdiplus::REAL)y, (Gdiplus::REAL)ancho,
                            (Gdiplus::REAL)alto);
    if (grafico != NULL)
        gp::GdipDeleteGraphics(grafico);
    if (brocha != NULL)
        gp::GdipDeleteBrush(brocha);
}

void dgrafgdiplus_dibuja_region_con_transparencia(
        dgrafgdiplus_t *contexto, const ArrPuntero *contornos_x, const ArrPuntero *contornos_y,
        const ArrPuntero *huecos_x, const ArrPuntero *huecos_y, unsigned char rojo, unsigned char verde,
        unsigned char azul, ublong alfa)
{
    vst_assert_no_null(contexto);
    const Gdiplus::ARGB color = i_argb(i_rgb(rojo, verde, azul), alfa);
    // A plain colour does not depend on the box, so the parameter is ignored. The new brush passes
    // to i_rellena_area, which deletes it.
    i_rellena_area(contexto->hdc, contornos_x, contornos_y, huecos_x, huecos_y, [color](const double *) {
        Gdiplus::GpSolidFill *brocha = NULL;
        return gp::GdipCreateSolidFill(color, &brocha) == Gdiplus::Ok ? (Gdiplus::GpBrush *)brocha : NULL;
    });
}

void dgrafgdiplus_dibuja_region_con_gradiente(
        dgrafgdiplus_t *contexto, const ArrPuntero *contornos_x, const ArrPuntero *contornos_y,
        const ArrPuntero *huecos_x, const ArrPuntero *huecos_y, ubulong tipo_gradiente, ublong x_inicio,
        ublong y_inicio, ublong x_fin, ublong y_fin, const ArrULong *colores, const ArrDouble *posiciones)
{
    (void)tipo_gradiente;
    vst_assert_no_null(contexto);
    std::vector<std::pair<double, ubulong>> paradas = i_paradas(colores, posiciones);
    // i_brocha_gradiente reads the first and last stop without checking, so an empty list has to
    // end here.
    if (paradas.empty())
        return;
    i_rellena_area(contexto->hdc, contornos_x, contornos_y, huecos_x, huecos_y, [&](const double *caja) {
        return i_brocha_gradiente(x_inicio, y_inicio, x_fin, y_fin, paradas, caja);
    });
}

#else


// Stretches of x along one scan line as (start, end) pairs in ascending order; the end is not part
// of the stretch.
typedef std::vector<std::pair<double, double>> i_intervalos_t;

// The direction of an edge counts: i_intervalos_de takes a growing y as +1 and a falling one as
// -1.
struct i_arista_t {
    double x0, y0, x1, y1;
};

/* The edges of a set of contours (ArrLong pairs), closing each one. */
static std::vector<i_arista_t> i_aristas(const ArrPuntero *xs, const ArrPuntero *ys, double *x_min, double *y_min,
                                         double *x_max, double *y_max)
{
    std::vector<i_arista_t> aristas;
    if (xs == NULL || ys == NULL)
        return aristas;
    ubulong contornos = std::min(arr_NumElemsPuntero(xs), arr_NumElemsPuntero(ys));
    for (ubulong c = 0; c < contornos; c++) {
        const ArrLong *cx = (const ArrLong *)arr_GetPuntero(xs, c);
        const ArrLong *cy = (const ArrLong *)arr_GetPuntero(ys, c);
        if (cx == NULL || cy == NULL)
            continue;
        ubulong n = std::min(arr_NumElemsLong(cx), arr_NumElemsLong(cy));
        for (ubulong i = 0; i < n; i++) {
            double ax = arr_GetLong(cx, i), ay = arr_GetLong(cy, i);
            double bx = arr_GetLong(cx, (i + 1) % n), by = arr_GetLong(cy, (i + 1) % n);
            // Holes pass NULL and leave the box alone, since they cannot widen the filled area.
            // x_min stands for all four pointers, which are given together or not at all.
            if (x_min != NULL) {
                *x_min = std::min(*x_min, ax);
                *y_min = std::min(*y_min, ay);
                *x_max = std::max(*x_max, ax);
                *y_max = std::max(*y_max, ay);
            }
            // A horizontal edge gives no cut with a scan line; its points have already widened the
            // box.
            if (ay != by)
                aristas.push_back({ ax, ay, bx, by });
        }
    }
    return aristas;
}

/* Where the scan line yc lies inside the edges (non-zero rule). */
static void i_intervalos_de(const std::vector<i_arista_t> &aristas, double yc, i_intervalos_t *intervalos)
{
    std::vector<std::pair<double, int>> cortes;
    // One end of each edge counts and the other does not, so a contour passing through a vertex is
    // cut once there: at yc = 5 an edge from y 0 to 5 is passed over and the next, from 5 to 10,
    // gives the cut.
    for (const i_arista_t &a : aristas)
        if ((a.y0 <= yc && a.y1 > yc) || (a.y1 <= yc && a.y0 > yc))
            cortes.push_back({ a.x0 + (yc - a.y0) * (a.x1 - a.x0) / (a.y1 - a.y0), a.y1 > a.y0 ? 1 : -1 });
    std::sort(cortes.begin(), cortes.end());
    intervalos->clear();
    int vueltas = 0;
    // vueltas is the winding number to the right of cut i, and the stretch up to the next cut is
    // inside unless it is 0. Cuts at 2 (+1), 4 (+1), 6 (-1) and 8 (-1) give 1, 2, 1, hence 2-4,
    // 4-6 and 6-8: overlapping contours stay filled.
    for (size_t i = 0; i + 1 < cortes.size(); i++) {
        vueltas += cortes[i].second;
        if (vueltas != 0)
            intervalos->push_back({ cortes[i].first, cortes[i + 1].first });
    }
}

static bool i_dentro(const i_intervalos_t &intervalos, double xc)
{
    for (const std::pair<double, double> &i : intervalos)
        if (xc >= i.first && xc < i.second)
            return true;
    return false;
}

// The two colours differ in byte order: rgb has red in the low byte, destino and the result have
// blue there. Alpha 255 gives the colour itself and 0 the present pixel, so the gradients pass
// destino 0 and alpha 255 merely to reorder the bytes.
static uint32_t i_mezcla(uint32_t destino, ubulong rgb, ublong alfa)
{
    if (alfa < 0)
        alfa = 0;
    if (alfa > 255)
        alfa = 255;
    uint32_t r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
    uint32_t dr = (destino >> 16) & 0xFF, dg = (destino >> 8) & 0xFF, db = destino & 0xFF;
    uint32_t a = (uint32_t)alfa;
    // The 127 rounds the division to nearest: 200 over 100 at alpha 128 is (25600 + 12700 + 127) /
    // 255 = 150.
    r = (r * a + dr * (255 - a) + 127) / 255;
    g = (g * a + dg * (255 - a) + 127) / 255;
    b = (b * a + db * (255 - a) + 127) / 255;
    return (r << 16) | (g << 8) | b;
}

/* Paints the pixels of the box [x0, x1) x [y0, y1) (within the DC's clip box)
 * whose centres the row function puts inside, with the colour function's
 * answer for each (centre, present pixel 0x00RRGGBB). */
static void i_pinta(HDC hdc, double x0, double y0, double x1, double y1,
                    const std::function<void(double, i_intervalos_t *)> &fila,
                    const std::function<uint32_t(double, double, uint32_t)> &color)
{
    RECT clip;
    if (GetClipBox(hdc, &clip) == ERROR)
        return;
    // Only the part inside the clip box is read and written, which bounds the bitmap however large
    // the figure is. The far sides get a pixel to spare; the spans decide what is painted.
    LONG izquierda = std::max<LONG>(clip.left, (LONG)std::floor(x0));
    LONG arriba = std::max<LONG>(clip.top, (LONG)std::floor(y0));
    LONG derecha = std::min<LONG>(clip.right, (LONG)std::ceil(x1) + 1);
    LONG abajo = std::min<LONG>(clip.bottom, (LONG)std::ceil(y1) + 1);
    if (derecha <= izquierda || abajo <= arriba)
        return;
    const LONG ancho = derecha - izquierda, alto = abajo - arriba;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = ancho;
    // A negative height makes the first row the top one, so row y of the block starts at y *
    // ancho; rows of 32-bit pixels need no padding.
    bi.bmiHeader.biHeight = -alto;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    HDC memoria = CreateCompatibleDC(hdc);
    void *bits = NULL;
    HBITMAP bitmap = CreateDIBSection(memoria, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
    if (memoria == NULL || bitmap == NULL || bits == NULL) {
        if (bitmap != NULL)
            DeleteObject(bitmap);
        if (memoria != NULL)
            DeleteDC(memoria);
        return;
    }
    HGDIOBJ previo = SelectObject(memoria, bitmap);
    // The present pixels are needed for mixing, and also because the whole block is copied back at
    // the end: what the figure does not cover must return unchanged.
    BitBlt(memoria, 0, 0, ancho, alto, hdc, izquierda, arriba, SRCCOPY);
    uint32_t *pixeles = (uint32_t *)bits;
    i_intervalos_t intervalos;
    for (LONG y = 0; y < alto; y++) {
        double yc = arriba + y + 0.5;
        fila(yc, &intervalos);
        for (const std::pair<double, double> &i : intervalos) {
            // Pixel x is painted when its centre x + 0.5 lies in the stretch, start included and
            // end not. From 2.3 to 5.5, with izquierda 0, that is ceil(1.8) = 2 up to but not
            // including ceil(5.0) = 5: pixels 2, 3 and 4. The limits keep the index inside the
            // row.
            LONG desde = std::max<LONG>(0, (LONG)std::ceil(i.first - 0.5) - izquierda);
            LONG hasta = std::min<LONG>(ancho, (LONG)std::ceil(i.second - 0.5) - izquierda);
            for (LONG x = desde; x < hasta; x++) {
                uint32_t &p = pixeles[(size_t)y * (size_t)ancho + (size_t)x];
                p = color(izquierda + x + 0.5, yc, p & 0x00FFFFFF);
            }
        }
    }
    BitBlt(hdc, izquierda, arriba, ancho, alto, memoria, 0, 0, SRCCOPY);
    // The bitmap has to leave the memory context before it can be deleted.
    SelectObject(memoria, previo);
    DeleteObject(bitmap);
    DeleteDC(memoria);
}

/* The row function of an area: contours less holes. */
static std::function<void(double, i_intervalos_t *)> i_filas_area(const std::vector<i_arista_t> *contornos,
                                                                  const std::vector<i_arista_t> *huecos)
{
    // The returned function keeps the two pointers, not copies, so both edge lists must outlive
    // it; the callers hold them as locals during i_pinta.
    return [contornos, huecos](double yc, i_intervalos_t *intervalos) {
        i_intervalos_de(*contornos, yc, intervalos);
        if (huecos->empty())
            return;
        i_intervalos_t fuera;
        i_intervalos_de(*huecos, yc, &fuera);
        i_intervalos_t resto;
        // Each stretch is cut at the hole borders strictly inside it, and a piece stays when its
        // midpoint is outside the holes. A stretch 0-10 with a hole 3-5 gives cuts 0, 3, 5, 10;
        // the midpoints 1.5 and 7.5 stay, 4 goes, leaving 0-3 and 5-10.
        for (const std::pair<double, double> &i : *intervalos) {
            std::vector<double> cortes = { i.first };
            for (const std::pair<double, double> &h : fuera) {
                if (h.first > i.first && h.first < i.second)
                    cortes.push_back(h.first);
                if (h.second > i.first && h.second < i.second)
                    cortes.push_back(h.second);
            }
            cortes.push_back(i.second);
            std::sort(cortes.begin(), cortes.end());
            for (size_t k = 0; k + 1 < cortes.size(); k++)
                if (!i_dentro(fuera, (cortes[k] + cortes[k + 1]) / 2))
                    resto.push_back({ cortes[k], cortes[k + 1] });
        }
        *intervalos = resto;
    };
}

static ubulong i_rgb(unsigned char rojo, unsigned char verde, unsigned char azul)
{
    return (ubulong)rojo | ((ubulong)verde << 8) | ((ubulong)azul << 16);
}

/* The colour at t of colours at ascending positions. */
static ubulong i_color_en(const std::vector<std::pair<double, ubulong>> &paradas, double t)
{
    // paradas must hold at least one stop, as front() and back() are read unchecked.
    if (t <= paradas.front().first)
        return paradas.front().second;
    for (size_t i = 0; i + 1 < paradas.size(); i++) {
        double a = paradas[i].first, b = paradas[i + 1].first;
        // The first stop at or after t closes the segment. Of two stops at the same position, the
        // earlier gives the colour at that exact point and the later takes over just beyond it.
        if (t <= b) {
            double f = b > a ? (t - a) / (b - a) : 1.0;
            ubulong c1 = paradas[i].second, c2 = paradas[i + 1].second, r = 0;
            // Each byte is mixed on its own: from 0x0000FF to 0xFF0000 at f = 0.25 the low byte is
            // 191.25, rounded to 191, and the high one 63.75, rounded to 64, which makes 0x4000BF.
            for (int canal = 0; canal < 3; canal++) {
                double v1 = (double)((c1 >> (8 * canal)) & 0xFF), v2 = (double)((c2 >> (8 * canal)) & 0xFF);
                r |= ((ubulong)std::lround(v1 + (v2 - v1) * f) & 0xFF) << (8 * canal);
            }
            return r;
        }
    }
    return paradas.back().second;
}

/* Position of a point along the line from (xa, ya) to (xb, yb): 0 at the
 * start, 1 at the end. */
static double i_posicion(double x, double y, double xa, double ya, double xb, double yb)
{
    double dx = xb - xa, dy = yb - ya, l2 = dx * dx + dy * dy;
    // For a line from (0, 0) to (10, 0) the point (5, 7) gives 50 / 100 = 0.5: the distance
    // sideways has no effect. Values below 0 or above 1 are left for i_color_en to hold.
    // Coinciding ends give 0 instead of a division by zero.
    return l2 > 0 ? ((x - xa) * dx + (y - ya) * dy) / l2 : 0.0;
}

void dgrafgdiplus_dibuja_linea_con_gradiente(
        dgrafgdiplus_t *contexto, ublong x1, ublong y1, ubulong color1, ublong x2, ublong y2, ubulong color2,
        ubulong ancho_pluma)
{
    vst_assert_no_null(contexto);
    double medio = (ancho_pluma < 1 ? 1.0 : (double)ancho_pluma) / 2.0;
    double dx = (double)x2 - x1, dy = (double)y2 - y1, largo = std::hypot(dx, dy);
    // A line of no length is given the direction (1, 0), so that the corners below can still be
    // formed.
    double ux = largo > 0 ? dx / largo : 1.0, uy = largo > 0 ? dy / largo : 0.0;
    // Half the pen width at right angles to the line. From (0, 0) to (10, 0) with width 4 it is
    // (0, 2), and the corners are (0.5, 2.5), (10.5, 2.5), (10.5, -1.5) and (0.5, -1.5), four rows
    // of pixel centres high.
    double nx = -uy * medio, ny = ux * medio;
    /* A line of no length is a square of the pen width. */
    double ex = ux * (largo > 0 ? 0.0 : medio), ey = uy * (largo > 0 ? 0.0 : medio);
    /* The line runs through the centres of its end pixels. */
    double px[4] = { x1 + 0.5 + nx - ex, x2 + 0.5 + nx + ex, x2 + 0.5 - nx + ex, x1 + 0.5 - nx - ex };
    double py[4] = { y1 + 0.5 + ny - ey, y2 + 0.5 + ny + ey, y2 + 0.5 - ny + ey, y1 + 0.5 - ny - ey };
    std::vector<i_arista_t> aristas;
    double x_min = px[0], x_max = px[0], y_min = py[0], y_max = py[0];
    for (int i = 0; i < 4; i++) {
        x_min = std::min(x_min, px[i]);
        x_max = std::max(x_max, px[i]);
        y_min = std::min(y_min, py[i]);
        y_max = std::max(y_max, py[i]);
        if (py[i] != py[(i + 1) % 4])
            aristas.push_back({ px[i], py[i], px[(i + 1) % 4], py[(i + 1) % 4] });
    }
    std::vector<std::pair<double, ubulong>> paradas = { { 0.0, color1 }, { 1.0, color2 } };
    i_pinta(contexto->hdc, x_min, y_min, x_max, y_max,
            [&aristas](double yc, i_intervalos_t *intervalos) { i_intervalos_de(aristas, yc, intervalos); },
            [&](double x, double y, uint32_t) {
                // Half a pixel is taken off because x and y are pixel centres while the ends are
                // pixel numbers: the start pixel gets exactly position 0.
                ubulong c = i_color_en(paradas, i_posicion(x - 0.5, y - 0.5, x1, y1, x2, y2));
                return i_mezcla(0, c, 255);
            });
}

void dgrafgdiplus_dibuja_elipse_relleno(
        dgrafgdiplus_t *contexto, ublong x, ublong y, ublong ancho, ublong alto, unsigned char rojo,
        unsigned char verde, unsigned char azul, ublong alfa)
{
    vst_assert_no_null(contexto);
    if (ancho <= 0 || alto <= 0)
        return;
    const double cx = x + ancho / 2.0, cy = y + alto / 2.0, rx = ancho / 2.0, ry = alto / 2.0;
    const ubulong rgb = i_rgb(rojo, verde, azul);
    i_pinta(contexto->hdc, x, y, (double)x + ancho, (double)y + alto,
            [=](double yc, i_intervalos_t *intervalos) {
                intervalos->clear();
                // v is the row's distance from the centre in units of the vertical radius, and
                // half the chord follows from the ellipse equation: v = 0.6 gives 0.8 * rx on
                // either side of cx. Rows at or past the rim stay empty, which keeps the root's
                // argument positive.
                double v = (yc - cy) / ry;
                if (v * v >= 1.0)
                    return;
                double medio = rx * std::sqrt(1.0 - v * v);
                intervalos->push_back({ cx - medio, cx + medio });
            },
            [=](double, double, uint32_t p) { return i_mezcla(p, rgb, alfa); });
}

void dgrafgdiplus_dibuja_region_con_transparencia(
        dgrafgdiplus_t *contexto, const ArrPuntero *contornos_x, const ArrPuntero *contornos_y,
        const ArrPuntero *huecos_x, const ArrPuntero *huecos_y, unsigned char rojo, unsigned char verde,
        unsigned char azul, ublong alfa)
{
    vst_assert_no_null(contexto);
    double x_min = 1e300, y_min = 1e300, x_max = -1e300, y_max = -1e300;
    std::vector<i_arista_t> contornos = i_aristas(contornos_x, contornos_y, &x_min, &y_min, &x_max, &y_max);
    std::vector<i_arista_t> huecos = i_aristas(huecos_x, huecos_y, NULL, NULL, NULL, NULL);
    // Besides having nothing to fill, an area without points would leave the box at its 1e300
    // start values, far outside what i_pinta can convert to LONG.
    if (contornos.empty())
        return;
    const ubulong rgb = i_rgb(rojo, verde, azul);
    i_pinta(contexto->hdc, x_min, y_min, x_max, y_max, i_filas_area(&contornos, &huecos),
            [=](double, double, uint32_t p) { return i_mezcla(p, rgb, alfa); });
}

void dgrafgdiplus_dibuja_region_con_gradiente(
        dgrafgdiplus_t *contexto, const ArrPuntero *contornos_x, const ArrPuntero *contornos_y,
        const ArrPuntero *huecos_x, const ArrPuntero *huecos_y, ubulong tipo_gradiente, ublong x_inicio,
        ublong y_inicio, ublong x_fin, ublong y_fin, const ArrULong *colores, const ArrDouble *posiciones)
{
    (void)tipo_gradiente;
    vst_assert_no_null(contexto);
    std::vector<std::pair<double, ubulong>> paradas = i_paradas(colores, posiciones);
    if (paradas.empty())
        return;
    double x_min = 1e300, y_min = 1e300, x_max = -1e300, y_max = -1e300;
    std::vector<i_arista_t> contornos = i_aristas(contornos_x, contornos_y, &x_min, &y_min, &x_max, &y_max);
    std::vector<i_arista_t> huecos = i_aristas(huecos_x, huecos_y, NULL, NULL, NULL, NULL);
    if (contornos.empty())
        return;
    // The present pixel is ignored, so gradients are painted opaque. The ends are used as given,
    // without the half pixel correction of the gradient line.
    i_pinta(contexto->hdc, x_min, y_min, x_max, y_max, i_filas_area(&contornos, &huecos),
            [&](double x, double y, uint32_t) {
                return i_mezcla(0, i_color_en(paradas, i_posicion(x, y, x_inicio, y_inicio, x_fin, y_fin)), 255);
            });
}

#endif
