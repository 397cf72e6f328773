/* Drawing-attribute snapshots.
 *
 * A pen is always re-created as an extended pen, whatever kind it was read
 * from: a plain pen is described as the extended pen it draws like, with the
 * pen type the caller names. The selection functions select the new object
 * before deleting the one they replace, so the context never holds a deleted
 * object, and they delete only what the caller's handle held (objects the
 * context had before, stock ones included, are left alone). */
#define VST_LUGAR "dgrafatrib (VESTROL.DLL)"
#include "graphics/dgrafatrib.h"

#include "core/vstassert.h"

#include <companions/ubixspy.h>

#include <cstddef>
#include <cstring>

// GetObject fills a description in place: it must start as EXTLOGPEN does.
static_assert(offsetof(struct UbixPen_t, elpNumEntries) == offsetof(EXTLOGPEN, elpNumEntries));
static_assert(offsetof(struct UbixPen_t, elpStyleEntry) == offsetof(EXTLOGPEN, elpStyleEntry));

DGrafAtrib_t *dgrafatrib_crea(const struct UbixPen_t *lp, const LOGBRUSH *lb, ArrULong **trazos)
{
    vst_assert_no_null(lp);
    vst_assert_no_null(lb);
    vst_assert_no_null(trazos);
    DGrafAtrib_t *dgrafatrib = UBIXSPY_MALLOC(DGrafAtrib_t);
    dgrafatrib->pluma = *lp;
    dgrafatrib->brocha = *lb;
    dgrafatrib->trazos = static_cast<ArrULong *>(ubixspy_nousar_asigna_doble_puntero(reinterpret_cast<void **>(trazos)));
    return dgrafatrib;
}

void dgrafatrib_destruye(DGrafAtrib_t **dgrafatrib)
{
    vst_assert_no_null(dgrafatrib);
    vst_assert_no_null(*dgrafatrib);
    if ((*dgrafatrib)->trazos != NULL)
        arr_DestruyeULong(&(*dgrafatrib)->trazos);
    UBIXSPY_FREE(dgrafatrib, DGrafAtrib_t);
}

/* The object of the kind selected in hdc; a context that reports none (a
 * Windows metafile context keeps no current objects) answers the one its
 * owner says it selected, else the stock object a fresh context holds. */
static HGDIOBJ i_objeto_actual(HDC hdc, UINT tipo, HGDIOBJ propio, int stock)
{
    HGDIOBJ actual = GetCurrentObject(hdc, tipo);
    if (actual != NULL)
        return actual;
    if (propio != NULL)
        return propio;
    return GetStockObject(stock);
}

void dgrafatrib_dame_brocha_actual(HDC hdc, LOGBRUSH *lb)
{
    dgrafatrib_dame_brocha_de(hdc, NULL, lb);
}

void dgrafatrib_dame_brocha_de(HDC hdc, HBRUSH propia, LOGBRUSH *lb)
{
    vst_assert_no_null(lb);
    HGDIOBJ hBrush = i_objeto_actual(hdc, OBJ_BRUSH, propia, WHITE_BRUSH);
    vst_assert(hBrush);
    int bytes = GetObject(hBrush, static_cast<int>(sizeof(LOGBRUSH)), lb);
    vst_assert(bytes);
}

void dgrafatrib_dame_pluma_actual(HDC hdc, ubulong tipo_pluma, struct UbixPen_t *lp)
{
    dgrafatrib_dame_pluma_de(hdc, NULL, tipo_pluma, lp);
}

void dgrafatrib_dame_pluma_de(HDC hdc, HPEN propia, ubulong tipo_pluma, struct UbixPen_t *lp)
{
    vst_assert_no_null(lp);
    HGDIOBJ hPen = i_objeto_actual(hdc, OBJ_PEN, propia, BLACK_PEN);
    vst_assert(hPen);
    int bytes = GetObject(hPen, 0, NULL);
    vst_assert(bytes);
    std::memset(lp, 0, sizeof(*lp));
    if (bytes == static_cast<int>(sizeof(LOGPEN)))
    {
        LOGPEN plana;
        bytes = GetObject(hPen, static_cast<int>(sizeof(LOGPEN)), &plana);
        vst_assert(bytes);
        lp->elpPenStyle = plana.lopnStyle | tipo_pluma;
        lp->elpWidth = static_cast<DWORD>(plana.lopnWidth.x);
        lp->elpBrushStyle = BS_SOLID;
        lp->elpColor = plana.lopnColor;
        lp->elpHatch = 0;
        lp->elpNumEntries = 0;
        return;
    }
    bytes = GetObject(hPen, static_cast<int>(sizeof(EXTLOGPEN)), lp);
    if (bytes == 0)
    {
        bytes = GetObject(hPen, 0, NULL);
        vst_assert(bytes <= (int)sizeof(struct UbixPen_t));
        bytes = GetObject(hPen, bytes, lp);
    }
    vst_assert(bytes);
}

DGrafAtrib_t *dgrafatrib_crea_de_hdc(HDC hdc, ubulong tipo_pluma, const ArrULong *trazos)
{
    return dgrafatrib_crea_de_hdc_con(hdc, NULL, NULL, tipo_pluma, trazos);
}

DGrafAtrib_t *dgrafatrib_crea_de_hdc_con(HDC hdc, HPEN pluma, HBRUSH brocha, ubulong tipo_pluma, const ArrULong *trazos)
{
    struct UbixPen_t lp;
    LOGBRUSH lb;
    dgrafatrib_dame_pluma_de(hdc, pluma, tipo_pluma, &lp);
    dgrafatrib_dame_brocha_de(hdc, brocha, &lb);
    ArrULong *copia = trazos != NULL ? arr_CopiaULong(trazos) : NULL;
    return dgrafatrib_crea(&lp, &lb, &copia);
}

void dgrafatrib_repon_y_destruye(
        HDC hdc,
        HPEN *hPenActual,
        HBRUSH *hBrushActual,
        ArrULong **trazos,
        DGrafAtrib_t **dgrafatrib)
{
    vst_assert_no_null(trazos);
    vst_assert_no_null(dgrafatrib);
    vst_assert_no_null(*dgrafatrib);
    dgrafatrib_selecciona_pluma(hdc, hPenActual, &(*dgrafatrib)->pluma);
    dgrafatrib_selecciona_brocha(hdc, hBrushActual, &(*dgrafatrib)->brocha);
    // The snapshot goes now: its dash array passes to the caller as it is.
    *trazos = static_cast<ArrULong *>(ubixspy_nousar_asigna_doble_puntero(reinterpret_cast<void **>(&(*dgrafatrib)->trazos)));
    dgrafatrib_destruye(dgrafatrib);
}

void dgrafatrib_selecciona_brocha(HDC hdc, HBRUSH *hBrushActual, const LOGBRUSH *lb)
{
    vst_assert_no_null(hBrushActual);
    vst_assert_no_null(lb);
    HBRUSH newBrush = CreateBrushIndirect(lb);
    vst_assert(newBrush);
    SelectObject(hdc, newBrush);
    if (*hBrushActual != NULL)
        DeleteObject(*hBrushActual);
    *hBrushActual = newBrush;
}

void dgrafatrib_selecciona_pluma(HDC hdc, HPEN *hPenActual, struct UbixPen_t *lp)
{
    vst_assert_no_null(hPenActual);
    HPEN newPen = dgrafatrib_crea_pluma(lp);
    SelectObject(hdc, newPen);
    if (*hPenActual != NULL)
        DeleteObject(*hPenActual);
    *hPenActual = newPen;
}

HPEN dgrafatrib_crea_pluma(struct UbixPen_t *lp)
{
    vst_assert_no_null(lp);
    LOGBRUSH lb;
    lb.lbStyle = lp->elpBrushStyle;
    lb.lbColor = lp->elpColor;
    lb.lbHatch = lp->elpHatch;

    DWORD estilo = lp->elpPenStyle & PS_STYLE_MASK;
    DWORD sin_tipo = lp->elpPenStyle & ~static_cast<DWORD>(PS_TYPE_MASK);
    if (estilo == PS_SOLID || estilo == PS_INSIDEFRAME || estilo == PS_USERSTYLE || lp->elpWidth > 1)
        lp->elpPenStyle = sin_tipo | PS_GEOMETRIC;
    else
    {
        lp->elpWidth = 1;
        lp->elpPenStyle = sin_tipo | PS_COSMETIC;
    }

    bool con_trazos = (lp->elpPenStyle & 7) == PS_USERSTYLE;
    HPEN newPen = ExtCreatePen(
            lp->elpPenStyle,
            lp->elpWidth,
            &lb,
            con_trazos ? lp->elpNumEntries : 0,
            con_trazos ? lp->elpStyleEntry : NULL);
    vst_assert(newPen);
    return newPen;
}
