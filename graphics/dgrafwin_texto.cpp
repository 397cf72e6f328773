/* GDI device. Text: the process-wide renderer, alignment, rotation and
 * justification of a piece of text, multi-line text, measuring, and the
 * fonts made by the caller.
 *
 * Invariants:
 * - Every text operation works on a working DC: hdc_actual itself, or, when
 *   hdc_actual draws in XOR (R2_XORPEN), a memory DC compatible with it on
 *   which the text is prepared and then XOR-copied. The text font (height
 *   and angle of the call) is selected into the working DC for the time of
 *   the operation only; at its end the character extra and the justification
 *   of the working DC are back at 0, its previous font is selected again and
 *   the text font deleted. So no text state outlives an operation.
 * - The renderer is only ever 0, 1 or 2: the setter refuses anything else
 *   when it is chosen. With the GDI+ renderer the text font carries no
 *   rotation (GDI+ turns the text itself), with the other two the rotation
 *   is the font's escapement.
 * - A multi-line text advances by at least one character per non-empty line
 *   and never past its end, whatever the line width. */
#define VST_LUGAR "dgrafwin_texto (VESTROL.DLL)"
#include <vestrol/dgrafwin.h>

#include "graphics/datgraf_int.h"
#include "graphics/dgrafgdiplus.h"
#include "graphics/dgrafwin_int.h"
#include "graphics/ubuniscribe.h"
#include "core/vstassert.h"

#include <companions/textowin.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>
#include <companions/ubnum.h>

#include <cmath>
#include <cwchar>

// Shared by all devices of the process and read afresh at each step. A change of renderer between
// making a font and drawing with it would pair a font made for one renderer with the drawing of
// another, since the rotation sits in the font for two of them only.
static ubulong i_renderizador = DGRAFWIN_RENDERIZADOR_GDI;
// Handed unchanged to the outline generator in i_genera_poligonos_texto; drawing and measuring do
// not look at it.
static ubulong i_calidad_silueta_gdiplus = 1;

/* Sizes above this are measured at it and scaled (GDI+ and text shaping). */
static const ublong i_TAMANYO_MAXIMO_MEDIDA = 1000;

static const double i_PI = 3.14159265358979323846;

/* ---- Renderer choice ---- */

ubulong dgrafwin_set_renderizador_textos(ubulong renderizador, ubulong *anterior)
{
    vst_assert(renderizador == DGRAFWIN_RENDERIZADOR_GDI || renderizador == DGRAFWIN_RENDERIZADOR_GDIPLUS
               || renderizador == DGRAFWIN_RENDERIZADOR_UNISCRIBE);
    // The old value goes out before it is overwritten, so a caller can switch for a while and then
    // set it back. The return value is the new renderer, not the old one.
    if (anterior != NULL)
        *anterior = i_renderizador;
    i_renderizador = renderizador;
    return renderizador;
}

ubulong dgrafwin_set_calidad_silueta_textos_gdiplus(ubulong calidad, ubulong *anterior)
{
    if (anterior != NULL)
        *anterior = i_calidad_silueta_gdiplus;
    i_calidad_silueta_gdiplus = calidad;
    return calidad;
}

/* ---- Fonts and measures of the Windows utilities ---- */

static const wchar_t *i_familia_o_defecto(const wchar_t *familia)
{
    // The answer is never NULL, which lets i_crea_font index it without a test. The string is
    // borrowed: nobody here frees it.
    if (familia != NULL)
        return familia;
    const wchar_t *defecto = textowin_get_nombre_fuente_por_defecto_u();
    return defecto != NULL ? defecto : L"";
}

/* A font of character height tamanyo, turned by escapamiento tenths of a
 * degree counter-clockwise on the screen (so also on y-up devices, whose
 * logical counter-clockwise is the screen's). */
static HFONT i_crea_font(const wchar_t *familia, ublong tamanyo, ublong escapamiento, ubulong estilo,
                         UBBOOL origen_abajo_izda)
{
    (void)origen_abajo_izda;
    // Zeroing leaves lfWidth at 0, so GDI picks the width that goes with the height.
    LOGFONTW lf = {};
    // A negative height asks for the height of the characters, a positive one would ask for that
    // of the whole cell, internal leading included. A tamanyo of 20 gives -20.
    lf.lfHeight = -tamanyo;
    // Escapement and orientation get the same angle because GDI's compatible graphics mode has no
    // support for different ones.
    lf.lfEscapement = escapamiento;
    lf.lfOrientation = escapamiento;
    lf.lfWeight = (estilo & DGRAFWIN_ESTILO_TEXTO_NEGRITA) != 0 ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (estilo & DGRAFWIN_ESTILO_TEXTO_CURSIVA) != 0 ? 1 : 0;
    lf.lfUnderline = (estilo & DGRAFWIN_ESTILO_TEXTO_SUBRAYADO) != 0 ? 1 : 0;
    lf.lfStrikeOut = (estilo & DGRAFWIN_ESTILO_TEXTO_TACHADO) != 0 ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    const wchar_t *nombre = i_familia_o_defecto(familia);
    // At most LF_FACESIZE - 1 characters are copied, so a longer family name is cut and there is
    // always room for the terminator.
    size_t i = 0;
    for (; i + 1 < LF_FACESIZE && nombre[i] != L'\0'; i++)
        lf.lfFaceName[i] = (WCHAR)nombre[i];
    lf.lfFaceName[i] = 0;
    HFONT hfont = CreateFontIndirectW(&lf);
    vst_assert_no_null(hfont);
    return hfont;
}

/* The characters of texto from its start that make the next line: up to a
 * carriage return or line feed, cut after the last blank that fits (or
 * inside the word when no blank does). At least one for a non-empty line. */
static ubulong i_caracteres_que_caben_en_una_linea(HDC hdc, const wchar_t *texto, ublong ancho_maximo)
{
    ubulong largo = 0;
    while (texto[largo] != L'\0' && texto[largo] != 13 && texto[largo] != 10)
        largo++;
    // A blank line answers 0 with texto standing on its line break; the multi-line loop then gets
    // past it by skipping the break, not by the count.
    if (largo == 0)
        return 0;
    int caben = 0;
    SIZE extension;
    // The fit is measured by GDI with the font selected in hdc, whichever renderer draws. If the
    // measuring fails, the whole line is taken as fitting.
    if (GetTextExtentExPointW(hdc, texto, (int)largo, ancho_maximo, &caben, NULL, &extension) == FALSE)
        caben = (int)largo;
    ubulong n = (ubulong)(caben < 0 ? 0 : caben);
    // The cut falls before the blank, which stays out of the line. With "hello world" and 8
    // characters fitting, position 8 is inside a word, the search goes back to the blank at 5 and
    // the line is "hello". If the character after the fit is itself a blank, the words are whole
    // and nothing is cut back.
    if (n < largo && texto[n] != L' ') {
        ubulong corte = n;
        while (corte > 0 && texto[corte] != L' ')
            corte--;
        // Reaching 0 means that no blank separates words within the fit, so the word is broken
        // where the width ends.
        if (corte > 0)
            n = corte;
    }
    // A width narrower than one character still takes one; with 0 the caller's loop would stay on
    // the same character for ever.
    if (n == 0)
        n = 1;
    return n;
}

/* ---- Renderers ---- */

/* The shaping context of the device, or a temporary one kept in *temporal. */
static ubuniscribe_t *i_uniscribe(void *uniscribe, ubuniscribe_t **temporal)
{
    *temporal = NULL;
    // The device's own context is only lent, and *temporal stays NULL so that the release below
    // leaves it alone. A context created here belongs to the caller, who must hand it to
    // i_libera_uniscribe_temporal.
    if (uniscribe != NULL)
        return (ubuniscribe_t *)uniscribe;
    *temporal = ubuniscribe_crea();
    return *temporal;
}

static void i_libera_uniscribe_temporal(ubuniscribe_t **temporal)
{
    // Does nothing when the device's context was used, so each use of i_uniscribe can be followed
    // by this call without asking which one it got.
    if (*temporal != NULL)
        ubuniscribe_destruye(temporal);
}

// Measures n characters with the font selected in hdc. The size tamanyo matters to the shaping
// renderer alone; GDI and GDI+ take it from the font.
static UBBOOL i_dimensiones_texto(HDC hdc, ublong tamanyo, const wchar_t *texto, ubulong n, void *uniscribe,
                                  SIZE *extension)
{
    vst_assert_no_null(extension);
    switch (i_renderizador) {
    case DGRAFWIN_RENDERIZADOR_GDI:
        return GetTextExtentPoint32W(hdc, texto, (int)n, extension) != FALSE ? CIERTO : FALSO;
    case DGRAFWIN_RENDERIZADOR_GDIPLUS: {
        dgrafgdiplus_t *gdiplus = dgrafgdiplus_crea(hdc);
        float ancho = 0.0f, alto = 0.0f;
        UBBOOL ok = dgrafgdiplus_dimensiones_texto_renderizado_con_gdiplus_con_font_hdc(gdiplus, texto, n, &ancho, &alto);
        // GDI+ measures in fractions, and these are rounded to whole units to fit the SIZE shared
        // by all renderers.
        extension->cx = (LONG)defmath_round(ancho);
        extension->cy = (LONG)defmath_round(alto);
        dgrafgdiplus_destruye(&gdiplus);
        return ok;
    }
    case DGRAFWIN_RENDERIZADOR_UNISCRIBE: {
        ubuniscribe_t *temporal;
        ubuniscribe_t *contexto = i_uniscribe(uniscribe, &temporal);
        ublong ancho = 0, alto = 0;
        // The flag tells whether a size is given. A tamanyo of 0, as i_tamanyo_textoW passes for
        // fonts made by the caller, says that there is none.
        UBBOOL ok = ubuniscribe_dimensiones_texto_en_px(
                contexto, texto, n, tamanyo > 0 ? CIERTO : FALSO, (double)tamanyo, hdc, &ancho, &alto);
        extension->cx = ancho;
        extension->cy = alto;
        i_libera_uniscribe_temporal(&temporal);
        return ok;
    }
    default:
        vst_default_error();
    }
}

static UBBOOL i_dibuja_texto_renderizador(HDC hdc, ublong x, ublong y, ublong angulo, ublong tamanyo,
                                          const wchar_t *texto, ubulong n, UBBOOL origen_abajo_izda,
                                          void *uniscribe)
{
    switch (i_renderizador) {
    case DGRAFWIN_RENDERIZADOR_GDI:
        // No angle is passed: the rotation comes from the escapement of the selected font. The
        // shaping renderer below is likewise not given the angle.
        return TextOutW(hdc, x, y, texto, (int)n) != FALSE ? CIERTO : FALSO;
    case DGRAFWIN_RENDERIZADOR_GDIPLUS: {
        // Tenths of a degree become degrees, and a y-up device gets the complement to a full turn:
        // an angulo of 900 gives 270.0 there and 90.0 on a y-down device.
        float grados = origen_abajo_izda == CIERTO ? (float)(3600 - angulo) / 10.0f : (float)angulo / 10.0f;
        dgrafgdiplus_t *gdiplus = dgrafgdiplus_crea(hdc);
        UBBOOL ok = dgrafgdiplus_dibuja_texto_renderizado_con_gdiplus_con_font_hdc(
                gdiplus, x, y, grados, origen_abajo_izda, texto, n);
        dgrafgdiplus_destruye(&gdiplus);
        return ok;
    }
    case DGRAFWIN_RENDERIZADOR_UNISCRIBE: {
        ubuniscribe_t *temporal;
        ubuniscribe_t *contexto = i_uniscribe(uniscribe, &temporal);
        UBBOOL ok = ubuniscribe_dibuja_texto(
                contexto, x, y, texto, n, tamanyo > 0 ? CIERTO : FALSO, (double)tamanyo, origen_abajo_izda, hdc);
        i_libera_uniscribe_temporal(&temporal);
        return ok;
    }
    default:
        vst_default_error();
    }
}

/* ---- Working DC ---- */

/* hdc draws; hdc_medida measures. A Windows metafile context answers no
 * metrics or extents, so there text is measured on a memory context holding
 * the same font. */
typedef struct i_trabajo_t {
    HDC hdc;
    // When CIERTO, hdc was created for this operation and is deleted at its end; otherwise it is
    // the device's and must survive.
    UBBOOL es_memoria;
    HFONT font;
    HGDIOBJ font_previo;
    // The same handle as hdc except on a Windows metafile. That equality is how the closing code
    // knows that there is no separate context to delete.
    HDC hdc_medida;
    HGDIOBJ font_previo_medida;
} i_trabajo_t;

static HDC i_abre_dc_medida(const DGrafWin_t *dgw, HDC hdc, HGDIOBJ font, HGDIOBJ *font_previo)
{
    *font_previo = NULL;
    // A working DC other than hdc_actual is already a memory DC and can measure, so only direct
    // drawing on a Windows metafile needs a second context.
    if (dgw->es_metafile_windows == FALSO || hdc != dgw->hdc_actual)
        return hdc;
    HDC medida = CreateCompatibleDC(NULL);
    vst_assert_no_null(medida);
    *font_previo = SelectObject(medida, font);
    return medida;
}

static void i_cierra_dc_medida(HDC hdc, HDC medida, HGDIOBJ font_previo)
{
    if (medida == hdc)
        return;
    // The text font must leave this context too before i_termina_trabajo deletes it, as GDI
    // objects are not to be deleted while selected.
    SelectObject(medida, font_previo);
    DeleteDC(medida);
}

/* The escapement of the text font for a text angle. */
static ublong i_escapamiento(ublong angulo)
{
    // An angle of 450 makes a font turned by 45 degrees for GDI and text shaping. For GDI+ the
    // font stays level, or the text would be turned twice.
    switch (i_renderizador) {
    case DGRAFWIN_RENDERIZADOR_GDI:
    case DGRAFWIN_RENDERIZADOR_UNISCRIBE:
        return angulo;
    case DGRAFWIN_RENDERIZADOR_GDIPLUS:
        return 0;
    default:
        vst_default_error();
    }
}

static i_trabajo_t i_inicia_trabajo(const DGrafWin_t *dgw, ublong tamanyo, ublong angulo)
{
    i_trabajo_t trabajo;
    // The drawing mode of a DC acts on pens and brushes but not on text, so XOR text cannot be
    // written directly. It is prepared on a memory DC, which gets its bitmap later, piece by
    // piece, in i_dibuja_trozo.
    if (GetROP2(dgw->hdc_actual) == R2_XORPEN) {
        trabajo.hdc = CreateCompatibleDC(dgw->hdc_actual);
        trabajo.es_memoria = CIERTO;
    } else {
        trabajo.hdc = dgw->hdc_actual;
        trabajo.es_memoria = FALSO;
    }
    vst_assert_no_null(trabajo.hdc);
    trabajo.font = i_crea_font(dgw->nombre_fuente, tamanyo, i_escapamiento(angulo), dgw->estilo_texto,
                               dgw->origen_abajo_izda);
    // The previous font is kept because i_termina_trabajo must select it again before it can
    // delete this one. Every call of this function needs that closing call.
    trabajo.font_previo = SelectObject(trabajo.hdc, trabajo.font);
    trabajo.hdc_medida = i_abre_dc_medida(dgw, trabajo.hdc, trabajo.font, &trabajo.font_previo_medida);
    return trabajo;
}

static void i_termina_trabajo(i_trabajo_t *trabajo)
{
    // The working DC may be the device's own, where spacing left behind would widen whatever text
    // is drawn next.
    SetTextCharacterExtra(trabajo->hdc, 0);
    SetTextJustification(trabajo->hdc, 0, 0);
    SelectObject(trabajo->hdc, trabajo->font_previo);
    // This must come before the working DC is deleted and its handle cleared, since the comparison
    // with hdc decides whether the measuring context is a separate one.
    i_cierra_dc_medida(trabajo->hdc, trabajo->hdc_medida, trabajo->font_previo_medida);
    trabajo->hdc_medida = NULL;
    // Only now is the font out of both contexts, so it can be deleted.
    DeleteObject(trabajo->font);
    if (trabajo->es_memoria == CIERTO)
        DeleteDC(trabajo->hdc);
    trabajo->hdc = NULL;
    trabajo->font = NULL;
}

/* The colour of the device's current pen: the text colour. A context that
 * reports no current pen (Windows metafiles) has the one the device selected. */
static COLORREF i_color_pluma(const DGrafWin_t *dgw)
{
    HGDIOBJ pluma = GetCurrentObject(dgw->hdc_actual, OBJ_PEN);
    if (pluma == NULL)
        pluma = dgw->pluma != NULL ? (HGDIOBJ)dgw->pluma : GetStockObject(BLACK_PEN);
    // Pens made with ExtCreatePen have a description of variable length that ends in the dash
    // lengths, so its size is asked for first. A LOGPEN would not hold it.
    if (pluma != NULL && GetObjectType(pluma) == OBJ_EXTPEN) {
        int tamanyo = GetObjectW(pluma, 0, NULL);
        // EXTLOGPEN declares one dash length, which a pen without dashes may not have, so a
        // description shorter by that DWORD is accepted. The sizes are compared as signed numbers,
        // and a failed query, which answers 0, falls through to black.
        if (tamanyo >= (int)sizeof(EXTLOGPEN) - (int)sizeof(DWORD)) {
            // The extra DWORD keeps the block at least as large as the whole EXTLOGPEN, even for a
            // description without dash lengths.
            void *bloque = ubixspy_nousar_calloc(1, (size_t)tamanyo + sizeof(DWORD));
            COLORREF color = 0;
            if (GetObjectW(pluma, tamanyo, bloque) > 0)
                color = ((const EXTLOGPEN *)bloque)->elpColor;
            spy_free(bloque);
            return color;
        }
        return 0;
    }
    LOGPEN lp;
    if (pluma != NULL && GetObjectW(pluma, sizeof(lp), &lp) == (int)sizeof(lp))
        return lp.lopnColor;
    return 0;
}

/* ---- Layout and drawing of a piece of text ---- */

static ublong i_redondea(double v)
{
    // Halves go upwards on both sides of zero: 2.5 gives 3 and -2.5 gives -2. A plain cast would
    // cut towards zero instead.
    return (ublong)floor(v + 0.5);
}

/* Spacing set for the measured text is set on both contexts. */
static void i_espaciado(HDC hdc, HDC hdc_dibujo, int extra, int justificacion, int rupturas)
{
    // The drawing context needs the same spacing as the measuring one, or the drawn text would not
    // have the width from which its offsets were computed.
    SetTextCharacterExtra(hdc, extra);
    SetTextJustification(hdc, justificacion, rupturas);
    if (hdc_dibujo != hdc) {
        SetTextCharacterExtra(hdc_dibujo, extra);
        SetTextJustification(hdc_dibujo, justificacion, rupturas);
    }
}

// Finds how far to move the start of the text so that the point chosen by alineacion falls on the
// requested position. It also leaves the justification spacing set on both contexts, so the
// drawing must follow it directly.
static void i_desplazamientos(HDC hdc, HDC hdc_dibujo, const wchar_t *texto, ubulong n, ublong tamanyo, ublong ancho_justificado,
                              unsigned char alineacion, ublong angulo, UBBOOL origen_abajo_izda, void *uniscribe,
                              ublong *desplazamiento_x, ublong *desplazamiento_y)
{
    vst_assert_no_null(texto);
    vst_assert_no_null(desplazamiento_x);
    vst_assert_no_null(desplazamiento_y);
    *desplazamiento_x = 0;
    *desplazamiento_y = 0;
    if (n == 0)
        return;
    vst_assert(alineacion >= 1 && alineacion <= 15);

    TEXTMETRICW tm;
    BOOL ok = GetTextMetricsW(hdc, &tm);
    vst_assert(ok != FALSE);

    // Clears the spacing left by the previous line of a multi-line text; the natural width is
    // needed first.
    i_espaciado(hdc, hdc_dibujo, 0, 0, 0);
    SIZE extension = { 0, 0 };
    if (ancho_justificado > 0) {
        i_dimensiones_texto(hdc, tamanyo, texto, n, uniscribe, &extension);
        ubulong rupturas = 0;
        // Blanks are counted by the font's own break character, the one over which
        // SetTextJustification spreads its space.
        for (ubulong i = 0; i < n; i++)
            if ((WCHAR)texto[i] == tm.tmBreakChar)
                rupturas++;
        ublong extra = ancho_justificado - extension.cx;
        // Text already wider than the requested width keeps its natural spacing; it is never
        // squeezed.
        if (extra < 0)
            extra = 0;
        // Every character gets an equal whole share and the break characters divide the rest. With
        // 23 units to spare over 10 characters, each gets 2 and the breaks share the other 3.
        // Without breaks the rest is dropped, so the text may end up to n - 1 units short.
        ublong por_caracter = extra / (ublong)n;
        if (rupturas > 0)
            i_espaciado(hdc, hdc_dibujo, por_caracter, extra - por_caracter * (ublong)n, (int)rupturas);
        else
            i_espaciado(hdc, hdc_dibujo, por_caracter, 0, 0);
    }
    // Measured again because the spacing just set changes the width that GDI reports, and centring
    // and right alignment depend on it.
    i_dimensiones_texto(hdc, tamanyo, texto, n, uniscribe, &extension);

    const double a = angulo * i_PI / 1800.0;
    const double c = cos(a), s = sin(a);
    // The values 1 to 15 form five rows of three: the row is the vertical position and the column
    // the horizontal one. Thus 5 gives vertical 1 and horizontal 1, the middle of the text box,
    // and 12 gives 3 and 2, the right end of the baseline.
    const int vertical = (alineacion - 1) / 3;
    const int horizontal = (alineacion - 1) % 3;
    double h;
    // h is the distance from the top of the text down to the anchor: the bottom, the middle, the
    // top, the baseline, and last a height around half the ascent, for which y-down devices also
    // count the leadings.
    switch (vertical) {
    case 0: h = extension.cy; break;
    case 1: h = extension.cy / 2.0; break;
    case 2: h = 0.0; break;
    case 3: h = tm.tmAscent; break;
    default:
        h = origen_abajo_izda == CIERTO ? tm.tmAscent / 2.0
                                        : (tm.tmAscent + tm.tmInternalLeading + tm.tmExternalLeading) / 2.0;
        break;
    }
    double w = horizontal == 0 ? 0.0 : (horizontal == 1 ? extension.cx / 2.0 : (double)extension.cx);
    // The vector (w, h) from the top left corner to the anchor is turned by the angle and
    // subtracted; only the signs in y differ between the two orientations. For level text of 40 by
    // 20 with alineacion 5, w is 20 and h is 10: the offset is (-20, 10) on a y-up device and
    // (-20, -10) on a y-down one.
    if (origen_abajo_izda == CIERTO) {
        *desplazamiento_x -= i_redondea(s * h);
        *desplazamiento_y += i_redondea(c * h);
        *desplazamiento_x -= i_redondea(c * w);
        *desplazamiento_y -= i_redondea(s * w);
    } else {
        *desplazamiento_x -= i_redondea(s * h);
        *desplazamiento_y -= i_redondea(c * h);
        *desplazamiento_x -= i_redondea(c * w);
        *desplazamiento_y += i_redondea(s * w);
    }
}

/* Where hdc_actual belongs to a window, its client area in logical units. */
static UBBOOL i_area_cliente(HDC hdc, RECT *area)
{
    HWND hwnd = WindowFromDC(hdc);
    // Memory DCs and metafiles belong to no window, so drawing into a buffer also answers FALSO
    // here.
    if (hwnd == NULL || GetClientRect(hwnd, area) == FALSE)
        return FALSO;
    POINT p[2] = { { area->left, area->top }, { area->right, area->bottom } };
    DPtoLP(hdc, p, 2);
    // The conversion can swap top and bottom when the logical y axis points up, so the corners are
    // sorted again to keep widths and heights positive.
    area->left = p[0].x < p[1].x ? p[0].x : p[1].x;
    area->right = p[0].x < p[1].x ? p[1].x : p[0].x;
    area->top = p[0].y < p[1].y ? p[0].y : p[1].y;
    area->bottom = p[0].y < p[1].y ? p[1].y : p[0].y;
    return CIERTO;
}

static void i_dibuja_trozo(const DGrafWin_t *dgw, HDC hdc_trabajo, HDC hdc_medida, const wchar_t *texto, ubulong n,
                           ublong x, ublong y, unsigned char alineacion, ublong angulo, ublong tamanyo,
                           ublong ancho_justificado, COLORREF color)
{
    // The same test as in i_inicia_trabajo: in XOR mode hdc_trabajo is the memory DC, otherwise it
    // is hdc_actual. The mode must not change between the two.
    int rop2 = GetROP2(dgw->hdc_actual);
    ublong dx, dy;
    i_desplazamientos(hdc_medida, hdc_trabajo, texto, n, tamanyo, ancho_justificado, alineacion, angulo,
                      dgw->origen_abajo_izda, dgw->uniscribe, &dx, &dy);
    vst_assert_no_null(hdc_trabajo);
    if (n == 0)
        return;

    if (rop2 != R2_XORPEN) {
        // The offsets count from the top left corner of the text, so any other alignment in force
        // on the DC would shift it.
        SetTextAlign(hdc_trabajo, TA_LEFT | TA_TOP | TA_NOUPDATECP);
        SetBkMode(hdc_trabajo, TRANSPARENT);
        COLORREF colorPrevio = SetTextColor(hdc_trabajo, color);
        vst_assert(colorPrevio != CLR_INVALID);
        i_dibuja_texto_renderizador(hdc_trabajo, x + dx, y + dy, angulo, tamanyo, texto, n,
                                    dgw->origen_abajo_izda, dgw->uniscribe);
        return;
    }

    SetROP2(hdc_trabajo, R2_COPYPEN);
    SIZE extension = { 0, 0 };
    i_dimensiones_texto(hdc_trabajo, tamanyo, texto, n, dgw->uniscribe, &extension);
    // No corner of the text lies further from its start than width plus height, whatever the
    // angle. A square of twice that, with the start at its centre, therefore holds any rotation: a
    // text of 40 by 20 gives d = 60, a bitmap of 120 by 120 and the start at (60, 60).
    ublong d = extension.cx + extension.cy;
    ublong ancho = 2 * d, alto = 2 * d;
    POINT origen = { d, d };
    RECT cliente;
    if (i_area_cliente(dgw->hdc_actual, &cliente) == CIERTO
        && (cliente.right - cliente.left < ancho || cliente.bottom - cliente.top < alto)) {
        // If the square would be larger than the window, a bitmap of the size of the client area
        // is enough. The text then starts at its real position in it, and the copy below lands at
        // (0, 0).
        ancho = cliente.right - cliente.left;
        alto = cliente.bottom - cliente.top;
        origen.x = x + dx;
        origen.y = y + dy;
    }
    // Made compatible with hdc_actual, not with the memory DC: a new memory DC holds a monochrome
    // bitmap, and one compatible with it would lose the colour.
    HBITMAP bitmap = CreateCompatibleBitmap(dgw->hdc_actual, ancho, alto);
    vst_assert_no_null(bitmap);
    HGDIOBJ bitmap_previo = SelectObject(hdc_trabajo, bitmap);
    RECT todo = { 0, 0, ancho, alto };
    // Black is all zero bits, which XOR leaves without effect, so only the pixels of the
    // characters change the destination.
    FillRect(hdc_trabajo, &todo, (HBRUSH)GetStockObject(BLACK_BRUSH));
    SetTextAlign(hdc_trabajo, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    SetBkMode(hdc_trabajo, TRANSPARENT);
    SetTextColor(hdc_trabajo, color);
    /* The font holds the rotation, except with GDI+, which turns the text
     * itself and so is handed the angle (on the y-down bitmap). */
    ublong angulo_bitmap = i_renderizador == DGRAFWIN_RENDERIZADOR_GDIPLUS ? angulo : 0;
    i_dibuja_texto_renderizador(hdc_trabajo, origen.x, origen.y, angulo_bitmap, tamanyo, texto, n, FALSO,
                                dgw->uniscribe);
    // From here dx and dy lead to the corner of the bitmap instead of the start of the text. With
    // x = 100, dx = -20 and an origin of 60, the bitmap goes to 20 and the text in it starts at
    // 80, which is x plus the former dx.
    dx -= origen.x;
    dy -= origen.y;
    BitBlt(dgw->hdc_actual, x + dx, y + dy, ancho, alto, hdc_trabajo, 0, 0, SRCINVERT);
    // The bitmap has to leave the DC before it can be deleted. The DC itself lives on, since a
    // multi-line text uses it again with a new bitmap for each line.
    SelectObject(hdc_trabajo, bitmap_previo);
    DeleteObject(bitmap);
}

/* ---- Operations of the device table ---- */

static void i_dibujaTexto(void *datos, const wchar_t *texto, ublong x, ublong y, unsigned char alineacion,
                          ublong alto, ublong alto2, ublong rotacion, ublong ancho_justificado, ublong *alto_font)
{
    (void)alto2;
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    vst_assert_no_null(dgw);
    vst_assert_no_null(texto);
    ubulong n = (ubulong)wcslen(texto);
    i_trabajo_t trabajo = i_inicia_trabajo(dgw, alto, rotacion);
    // The answer is the height of the whole cell, ascent plus descent, which includes the internal
    // leading and so can exceed the requested alto.
    if (alto_font != NULL) {
        TEXTMETRICW tm;
        BOOL ok = GetTextMetricsW(trabajo.hdc_medida, &tm);
        vst_assert(ok != FALSE);
        *alto_font = tm.tmHeight;
    }
    i_dibuja_trozo(dgw, trabajo.hdc, trabajo.hdc_medida, texto, n, x, y, alineacion, rotacion, alto, ancho_justificado,
                   i_color_pluma(dgw));
    i_termina_trabajo(&trabajo);
}

static void i_dibujaTextoMultilinea(void *datos, const wchar_t *texto, ublong x, ublong y, unsigned char alineacion,
                                    ublong alto, ublong alto2, ublong rotacion, ublong ancho_justificado,
                                    ublong ancho_linea)
{
    (void)alto2;
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    vst_assert_no_null(dgw);
    vst_assert_no_null(texto);
    // One working DC and one font serve all the lines; only the position and the characters change
    // from one to the next.
    i_trabajo_t trabajo = i_inicia_trabajo(dgw, alto, rotacion);
    COLORREF color = i_color_pluma(dgw);
    TEXTMETRICW tm;
    BOOL ok = GetTextMetricsW(trabajo.hdc_medida, &tm);
    vst_assert(ok != FALSE);
    const wchar_t *actual = texto;
    while (*actual != L'\0') {
        ubulong n = i_caracteres_que_caben_en_una_linea(trabajo.hdc_medida, actual, ancho_linea);
        // A blank line comes with n = 0: nothing is drawn for it, but y still advances by one
        // line.
        i_dibuja_trozo(dgw, trabajo.hdc, trabajo.hdc_medida, actual, n, x, y, alineacion, rotacion, alto, ancho_justificado, color);
        y += tm.tmHeight;
        actual += n;
        // The blanks at a cut are dropped, so a continued line does not start with them.
        while (*actual == L' ')
            actual++;
        // A carriage return, a line feed, or the two in that order count as one break. "a", two
        // such pairs and "b" give three lines, the middle one blank.
        if (*actual == 13)
            actual++;
        if (*actual == 10)
            actual++;
    }
    i_termina_trabajo(&trabajo);
}

void dgrafwin_calcula_longitudTrozoTexto(
        void *hdc_, UBBOOL origen_abajo_izda, const wchar_t *texto, unsigned short inicio, unsigned short fin,
        ublong alto, ublong valor2, unsigned short estilo_texto, const wchar_t *familia, ubulong *longitud)
{
    (void)valor2;
    HDC hdc = (HDC)hdc_;
    vst_assert_no_null(longitud);
    vst_assert_no_null(texto);
    const wchar_t *nombre = i_familia_o_defecto(familia);
    if (i_renderizador != DGRAFWIN_RENDERIZADOR_GDI && i_renderizador != DGRAFWIN_RENDERIZADOR_GDIPLUS
        && i_renderizador != DGRAFWIN_RENDERIZADOR_UNISCRIBE)
        vst_default_error();
    // An inverted range is reported under the GDI+ and shaping renderers, while GDI takes it as an
    // empty one of length 0.
    if (i_renderizador != DGRAFWIN_RENDERIZADOR_GDI && fin < inicio)
        error_interno_msg_u("final >= comienzo", texto, VST_LUGAR, __LINE__);

    size_t largo = wcslen(texto);
    if (fin < inicio || alto == 0 || inicio >= largo) {
        *longitud = 0;
        return;
    }
    // fin is the index of the last character, included: from 2 to 4 there are 3 characters. An end
    // past the text is cut: with 10 characters, 7 to 20 first gives 14 and then 3.
    ubulong n = (ubulong)(fin - inicio + 1);
    if (inicio + n > largo)
        n = (ubulong)(largo - inicio);

    double factor = 1.0;
    ublong tamanyo = alto;
    // For an alto of 2500 the text is measured at 1000 and the width multiplied by 2.5, so 600
    // becomes 1500. GDI measures at the real size.
    if (i_renderizador != DGRAFWIN_RENDERIZADOR_GDI && alto > i_TAMANYO_MAXIMO_MEDIDA) {
        factor = (double)alto / (double)i_TAMANYO_MAXIMO_MEDIDA;
        tamanyo = i_TAMANYO_MAXIMO_MEDIDA;
    }
    // The angle is 0 because only the length along the text is wanted.
    HFONT font = i_crea_font(nombre, tamanyo, 0, estilo_texto, origen_abajo_izda);
    HGDIOBJ previo = SelectObject(hdc, font);
    SIZE extension = { 0, 0 };
    ubuniscribe_t *temporal = NULL;
    if (i_renderizador == DGRAFWIN_RENDERIZADOR_UNISCRIBE)
        temporal = ubuniscribe_crea();
    i_dimensiones_texto(hdc, tamanyo, texto + inicio, n, temporal, &extension);
    SelectObject(hdc, previo);
    DeleteObject(font);
    *longitud = (ubulong)defmath_round(extension.cx * factor);
    i_libera_uniscribe_temporal(&temporal);
}

/* A context to measure with font selected: the device's own, or a memory
 * context where the device is a Windows metafile (which measures nothing). */
typedef struct i_medida_t {
    HDC hdc;
    HGDIOBJ previo;
    UBBOOL propio;
} i_medida_t;

static i_medida_t i_inicia_medida(const DGrafWin_t *dgw, HGDIOBJ font)
{
    i_medida_t medida;
    // Decides both where to measure and whether i_termina_medida deletes the context.
    medida.propio = dgw->es_metafile_windows;
    medida.hdc = medida.propio == CIERTO ? CreateCompatibleDC(NULL) : dgw->hdc_actual;
    vst_assert_no_null(medida.hdc);
    // Without a font nothing is selected; that is for callers whose measuring code selects its
    // own, such as i_longitudTrozoTexto.
    medida.previo = font != NULL ? SelectObject(medida.hdc, font) : NULL;
    return medida;
}

static void i_termina_medida(i_medida_t *medida, HGDIOBJ font)
{
    if (font != NULL) {
        // The font coming out must be the one put in, which checks that nobody selected another in
        // between. The caller must pass the same font, or the same NULL, as at the start.
        HGDIOBJ seleccionado = SelectObject(medida->hdc, medida->previo);
        vst_assert(seleccionado == font);
    }
    if (medida->propio == CIERTO)
        DeleteDC(medida->hdc);
    medida->hdc = NULL;
}

static void i_longitudTrozoTexto(void *datos, const wchar_t *texto, unsigned short inicio, unsigned short fin,
                                 ublong alto, ublong valor2, unsigned short estilo_texto, ubulong *longitud)
{
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    vst_assert_no_null(dgw);
    i_medida_t medida = i_inicia_medida(dgw, NULL);
    dgrafwin_calcula_longitudTrozoTexto(medida.hdc, dgw->origen_abajo_izda, texto, inicio, fin, alto, valor2,
                                        estilo_texto, dgw->nombre_fuente, longitud);
    i_termina_medida(&medida, NULL);
}

/* ---- Fonts made by the caller ---- */

static void *i_creaFont(void *datos, const char *familia, ublong tamano)
{
    (void)datos;
    vst_assert_no_null(familia);
    wchar_t *nombre = unicode_convierte_ANSI_a_UNICODE(familia);
    // Always upright, of normal weight and without rotation. The name is copied into the font's
    // description, so the converted string can be freed at once. The font belongs to the caller
    // until func_destruyeFont.
    HFONT font = i_crea_font(nombre, tamano, 0, 0, CIERTO);
    widestr_destruye(&nombre);
    return font;
}

static void i_destruyeFont(void **font)
{
    vst_assert_no_null(font);
    vst_assert_no_null(*font);
    // The font must not be selected in any DC at this point; the functions here that use a
    // caller's font put the previous one back before they return.
    DeleteObject((HGDIOBJ)*font);
    *font = NULL;
}

static void i_getDatosFont(void *datos, void *font, ublong *ascenso, ublong *descenso, ublong *interlineado)
{
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    vst_assert_no_null(dgw);
    vst_assert_no_null(font);
    i_medida_t medida = i_inicia_medida(dgw, (HGDIOBJ)font);
    TEXTMETRICW tm;
    BOOL ok = GetTextMetricsW(medida.hdc, &tm);
    // The context is given back before the result is checked; the metrics are already in tm.
    i_termina_medida(&medida, (HGDIOBJ)font);
    vst_assert(ok != FALSE);
    if (ascenso != NULL)
        *ascenso = tm.tmAscent;
    if (descenso != NULL)
        *descenso = tm.tmDescent;
    // The internal leading is already part of the ascent, so ascent, descent and this value added
    // together count it twice.
    if (interlineado != NULL)
        *interlineado = tm.tmInternalLeading + tm.tmExternalLeading;
}

static void i_tamanyo_textoW(void *datos, void *font, const wchar_t *texto, ubulong *xSize, ubulong *ySize)
{
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    vst_assert_no_null(dgw);
    vst_assert_no_null(font);
    vst_assert_no_null(xSize);
    vst_assert_no_null(ySize);
    vst_assert_no_null(texto);
    i_medida_t medida = i_inicia_medida(dgw, (HGDIOBJ)font);
    SIZE extension = { 0, 0 };
    UBBOOL ok = i_dimensiones_texto(medida.hdc, 0, texto, (ubulong)wcslen(texto), dgw->uniscribe, &extension);
    vst_assert(ok != FALSE);
    *xSize = extension.cx > 0 ? (ubulong)extension.cx : 0;
    *ySize = extension.cy > 0 ? (ubulong)extension.cy : 0;
    i_termina_medida(&medida, (HGDIOBJ)font);
}

static void i_textoConFontW(void *datos, void *font, ublong x, ublong y, const wchar_t *texto)
{
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    vst_assert_no_null(dgw);
    vst_assert_no_null(font);
    vst_assert_no_null(texto);
    // Draws straight on hdc_actual, without the working DC and its XOR copy, at angle 0 and with
    // the font as the caller made it.
    HGDIOBJ previo = SelectObject(dgw->hdc_actual, (HGDIOBJ)font);
    SetTextAlign(dgw->hdc_actual, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    SetBkMode(dgw->hdc_actual, TRANSPARENT);
    SetTextColor(dgw->hdc_actual, i_color_pluma(dgw));
    // The metrics are read only as a check that the font is usable, and a Windows metafile context
    // answers none.
    if (dgw->es_metafile_windows == FALSO) {
        TEXTMETRICW tm;
        BOOL ok_metricas = GetTextMetricsW(dgw->hdc_actual, &tm);
        vst_assert(ok_metricas != FALSE);
    }
    UBBOOL ok = i_dibuja_texto_renderizador(dgw->hdc_actual, x, y, 0, 0, texto, (ubulong)wcslen(texto),
                                            dgw->origen_abajo_izda, dgw->uniscribe);
    vst_assert(ok != FALSE);
    HGDIOBJ hfntPrev = SelectObject(dgw->hdc_actual, previo);
    vst_assert(hfntPrev == (HGDIOBJ)font);
}

static void *i_genera_poligonos_texto(void *datos, double x, double y, const wchar_t *texto, ublong alto,
                                      double valor2)
{
    (void)valor2;
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    vst_assert_no_null(dgw);
    vst_assert_no_null(texto);
    // The outlines are taken on a memory DC, so nothing is drawn on the device and its selected
    // font is not touched.
    HDC hdc = CreateCompatibleDC(dgw->hdc_actual);
    vst_assert_no_null(hdc);
    HFONT font = i_crea_font(dgw->nombre_fuente, alto, 0, dgw->estilo_texto, dgw->origen_abajo_izda);
    HGDIOBJ previo = SelectObject(hdc, font);
    // GDI+ makes the outlines whichever renderer is chosen for drawing. Its object can go before
    // the polygons are returned; the DC must outlast it.
    dgrafgdiplus_t *gdiplus = dgrafgdiplus_crea(hdc);
    dgrafgdiplus_poligonos_t *poligonos =
            dgrafgdiplus_poligonos_texto_con_font_hdc(gdiplus, x, y, texto, i_calidad_silueta_gdiplus);
    dgrafgdiplus_destruye(&gdiplus);
    SetTextCharacterExtra(hdc, 0);
    SetTextJustification(hdc, 0, 0);
    SelectObject(hdc, previo);
    DeleteObject(font);
    DeleteDC(hdc);
    return poligonos;
}

void dgrafwin_instala_texto(DatosGraficos_t *graf)
{
    // Only the text slots are filled; the others of the table stay as they were. Apart from
    // func_destruyeFont, which takes just the font, these functions expect the device's DGrafWin_t
    // as their datum.
    graf->dibujaTexto = i_dibujaTexto;
    graf->dibujaTextoMultilinea = i_dibujaTextoMultilinea;
    graf->longitudTrozoTexto = i_longitudTrozoTexto;
    graf->func_creaFont = i_creaFont;
    graf->func_destruyeFont = i_destruyeFont;
    graf->func_getDatosFont = i_getDatosFont;
    graf->func_tamanyo_textoW = i_tamanyo_textoW;
    graf->func_textoConFontW = i_textoConFontW;
    graf->func_genera_poligonos_texto = i_genera_poligonos_texto;
}
