/* Drawing-attribute snapshots of a Windows device context: the pen, the
 * brush and the dash pattern in use, captured before drawing is redirected
 * and later re-created and selected exactly. The selection functions keep
 * the handle of the object they created last, so each replaced pen or brush
 * is deleted once. Internal to the library; interface thread only. */
#ifndef VESTROL_GRAPHICS_DGRAFATRIB_H
#define VESTROL_GRAPHICS_DGRAFATRIB_H

#include <companions/arr.h>
#include <companions/ubbase.h>

#include <windows.h>

/* Longest user dash pattern a description holds; the GDI device keeps its
 * patterns below this count. */
#define DGRAFATRIB_MAXIMO_NUMTRAZOS_PATRON_TIPO_LINEA 25

/* An extended pen description laid out as EXTLOGPEN, with room for the
 * longest dash pattern, so GetObject can fill it in place. */
struct UbixPen_t
{
    DWORD elpPenStyle;
    DWORD elpWidth;
    UINT elpBrushStyle;
    COLORREF elpColor;
    ULONG_PTR elpHatch;
    DWORD elpNumEntries;
    DWORD elpStyleEntry[DGRAFATRIB_MAXIMO_NUMTRAZOS_PATRON_TIPO_LINEA];
};

typedef struct DGrafAtrib_t
{
    struct UbixPen_t pluma;
    LOGBRUSH brocha;
    ArrULong *trazos; /* owned; may be NULL */
} DGrafAtrib_t;

/* A snapshot with copies of lp and lb; takes *trazos over and clears it. */
DGrafAtrib_t *dgrafatrib_crea(const struct UbixPen_t *lp, const LOGBRUSH *lb, ArrULong **trazos);

/* Frees the dash array and the snapshot and clears *dgrafatrib. */
void dgrafatrib_destruye(DGrafAtrib_t **dgrafatrib);

/* Describes the brush selected in hdc. */
void dgrafatrib_dame_brocha_actual(HDC hdc, LOGBRUSH *lb);

/* As dgrafatrib_dame_brocha_actual; where hdc reports no current brush (a
 * Windows metafile context), describes propia, the brush the caller selected
 * there itself, or, when NULL, the white brush a fresh context holds. */
void dgrafatrib_dame_brocha_de(HDC hdc, HBRUSH propia, LOGBRUSH *lb);

/* Describes the pen selected in hdc as an extended pen; a plain pen gets
 * tipo_pluma (PS_COSMETIC or PS_GEOMETRIC) added to its style. */
void dgrafatrib_dame_pluma_actual(HDC hdc, ubulong tipo_pluma, struct UbixPen_t *lp);

/* As dgrafatrib_dame_pluma_actual; where hdc reports no current pen (a
 * Windows metafile context), describes propia, the pen the caller selected
 * there itself, or, when NULL, the black pen a fresh context holds. */
void dgrafatrib_dame_pluma_de(HDC hdc, HPEN propia, ubulong tipo_pluma, struct UbixPen_t *lp);

/* A snapshot of the pen and brush selected in hdc and a copy of trazos
 * (which may be NULL). */
DGrafAtrib_t *dgrafatrib_crea_de_hdc(HDC hdc, ubulong tipo_pluma, const ArrULong *trazos);

/* As dgrafatrib_crea_de_hdc, reading the pen and brush as
 * dgrafatrib_dame_pluma_de and dgrafatrib_dame_brocha_de do. */
DGrafAtrib_t *dgrafatrib_crea_de_hdc_con(HDC hdc, HPEN pluma, HBRUSH brocha, ubulong tipo_pluma, const ArrULong *trazos);

/* Re-creates and selects the snapshot's pen and brush through
 * dgrafatrib_selecciona_pluma and dgrafatrib_selecciona_brocha, writes a
 * copy of its dash array (or NULL) to *trazos and destroys the snapshot.
 * Whatever *trazos held before is not released here. */
void dgrafatrib_repon_y_destruye(
        HDC hdc,
        HPEN *hPenActual,
        HBRUSH *hBrushActual,
        ArrULong **trazos,
        DGrafAtrib_t **dgrafatrib);

/* Creates and selects the brush of lb, deletes the brush *hBrushActual held
 * (if any) and stores the new one there. */
void dgrafatrib_selecciona_brocha(HDC hdc, HBRUSH *hBrushActual, const LOGBRUSH *lb);

/* Creates and selects the pen of *lp, deletes the pen *hPenActual held (if
 * any) and stores the new one there. *lp is adjusted in place: its pen type
 * follows from its line style and width. */
void dgrafatrib_selecciona_pluma(HDC hdc, HPEN *hPenActual, struct UbixPen_t *lp);

/* The pen of *lp, adjusted in place as dgrafatrib_selecciona_pluma does;
 * neither selected nor kept anywhere. */
HPEN dgrafatrib_crea_pluma(struct UbixPen_t *lp);

#endif
