/* Drawing attributes of the GDI device and its two stacks of saved states.
 *
 * Two layers:
 * - requested, in the record: ink and fill as palette index or RGB, fill
 *   transparency, mode, erase mode and its colour, pen width and style bits,
 *   text style and font family;
 * - applied, in hdc_actual: the device's own pen and brush, the raster
 *   operation and the transparency in force.
 * They agree except while erasing (colour requests are only stored; ending the
 * erase mode brings them into force) and, for colours, after a new background
 * colour until the next colour operation.
 *
 * Pens and brushes are re-created only when a property differs from the
 * selected one. In XOR mode colours are converted so that, XOR-drawn over the
 * background, they show the wanted colour; drawing the same figure twice
 * therefore leaves the surface as it was. The conversion of the 16 palette
 * colours is kept per background colour. */
#define VST_LUGAR "dgrafwin_atrib (VESTROL.DLL)"
#include "graphics/dgrafwin_int.h"
#include "graphics/dgrafatrib.h"
#include "core/vstassert.h"

#include <companions/idcolor.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cmath>
#include <cstring>

/* An entry of pila_datos_guardar: the mode and the requested layer. */
typedef struct i_guardado_t
{
    // Pen width, style bits, dash pattern and text attributes are not part of this record, so
    // dgrafwin_reponer leaves them as they are; pen and brush themselves come back through the
    // other stack, pila_datos_atrib.
    ubulong modo;
    UBBOOL borrar;
    ubulong color_borrar;
    UBBOOL tinta_es_rgb;
    ubulong tinta;
    UBBOOL relleno_es_rgb;
    ubulong relleno;
    UBBOOL con_transparencia;
    ublong transparencia;
} i_guardado_t;

static DGrafWin_t *i_dgw(void *datos)
{
    vst_assert_no_null(datos);
    return (DGrafWin_t *)datos;
}

/* ---- Palette and background ---- */

ubulong dgrafwin_color_xor(HDC hdc, ubulong color, ubulong fondo)
{
    // GDI itself works out the converted colour on a small bitmap compatible with hdc, so the
    // result follows the device's own pixel format. In 24-bit colour, red 0x0000FF over a white
    // background 0xFFFFFF gives 0xFFFF00; XOR-drawing 0xFFFF00 on white then shows 0x0000FF.
    HBITMAP hBitmap = CreateCompatibleBitmap(hdc, 5, 5);
    vst_assert_no_null(hBitmap);
    HDC hdcMem = CreateCompatibleDC(hdc);
    vst_assert_no_null(hdcMem);
    HGDIOBJ bitmap_anterior = SelectObject(hdcMem, hBitmap);

    SetROP2(hdcMem, R2_COPYPEN);
    HPEN pluma_fondo = CreatePen(PS_SOLID, 1, fondo);
    HGDIOBJ pluma_anterior = SelectObject(hdcMem, pluma_fondo);
    BOOL resB = MoveToEx(hdcMem, 1, 1, NULL);
    vst_assert(resB);
    // LineTo leaves out its end point, so the stroke covers (1,1) and (1,2); the pixel read below
    // must be one of these.
    LineTo(hdcMem, 1, 3);

    // The second stroke runs over the same pixels with the wanted colour, which leaves background
    // XOR colour in them.
    SetROP2(hdcMem, R2_XORPEN);
    HPEN pluma_color = CreatePen(PS_SOLID, 1, color);
    SelectObject(hdcMem, pluma_color);
    MoveToEx(hdcMem, 1, 1, NULL);
    LineTo(hdcMem, 1, 3);

    COLORREF resultado = GetPixel(hdcMem, 1, 2);

    // GDI does not delete a pen that is still selected, so the context's first pen goes back
    // before both pens are deleted. For the same reason the bitmap is deselected before it is
    // deleted.
    SelectObject(hdcMem, pluma_anterior);
    DeleteObject(pluma_fondo);
    DeleteObject(pluma_color);
    SelectObject(hdcMem, bitmap_anterior);
    DeleteDC(hdcMem);
    DeleteObject(hBitmap);
    return resultado;
}

// Built on first use in XOR mode, because each entry costs a bitmap and a memory context. The
// table belongs to the device record and holds for the current color_fondo only;
// dgrafwin_set_color_rgb_fondo drops it when the background changes.
static const ubulong *i_paleta_xor(DGrafWin_t *dgw)
{
    if (dgw->paleta_xor == NULL) {
        dgw->paleta_xor = UBIXSPY_CALLOC(DGRAFWIN_NUM_COLORES_PALETA, ubulong);
        for (ubulong i = 0; i < DGRAFWIN_NUM_COLORES_PALETA; i++)
            dgw->paleta_xor[i] = dgrafwin_color_xor(
                    dgw->hdc_actual, idcolor_colorRGBSegunColorFondo(i, dgw->fondo_claro), dgw->color_fondo);
    }
    return dgw->paleta_xor;
}

// The palette setters call this before they use the index, since i_color_de_indice reads the XOR
// table with no check of its own.
static void i_comprueba_indice(ubulong indice_color)
{
    if (indice_color >= DGRAFWIN_NUM_COLORES_PALETA)
        error_interno("indice_color < i_NUM_COLORES_PALETA", VST_LUGAR, __LINE__, 0);
}

static ubulong i_color_de_indice(DGrafWin_t *dgw, ubulong indice_color)
{
    // The table already holds converted values, so the result must not go through
    // dgrafwin_color_xor a second time.
    if (dgw->modo == 1)
        return i_paleta_xor(dgw)[indice_color];
    return idcolor_colorRGBSegunColorFondo(indice_color, dgw->fondo_claro);
}

static ubulong i_color_tinta_indice(DGrafWin_t *dgw, ubulong indice_color)
{
    ubulong color = i_color_de_indice(dgw, indice_color);
    // Ink with the background's own index would be invisible, so it is inverted, and the mask
    // keeps the top byte clear. In copy mode white 0xFFFFFF becomes black 0x000000. In XOR mode
    // white on white converts to 0x000000, which inverts to 0xFFFFFF and shows as black on the
    // white surface.
    if (indice_color == dgw->indice_color_fondo)
        color = (~color) & 0xFFFFFF;
    return color;
}

static ubulong i_color_relleno_indice(DGrafWin_t *dgw, ubulong indice_color)
{
    ubulong color = i_color_de_indice(dgw, indice_color);
    // Fills follow the ink rule except on a background of index 15: there a fill of index 15 keeps
    // its colour and blends into the background instead of being inverted.
    if (dgw->indice_color_fondo != 15 && indice_color == dgw->indice_color_fondo)
        color = (~color) & 0xFFFFFF;
    return color;
}

static ubulong i_color_rgb(DGrafWin_t *dgw, ubulong rgb)
{
    // An RGB colour is taken literally: it is never inverted when it equals the background, unlike
    // a palette index. In XOR mode the conversion is made again on each call, as only the palette
    // colours are cached.
    if (dgw->modo == 1)
        return dgrafwin_color_xor(dgw->hdc_actual, rgb, dgw->color_fondo);
    return rgb;
}

/* ---- Applying pens and brushes ---- */

/* The pen in force: the selected one, with the long dash pattern the device
 * keeps itself when there is one. */
static void i_pluma_actual(const DGrafWin_t *dgw, struct UbixPen_t *lp)
{
    dgrafatrib_dame_pluma_de(dgw->hdc_actual, dgw->pluma, dgw->estilo_pluma, lp);
    if (dgw->num_trazos_largos > 0) {
        // Only the style field changes; caps, joins and pen type stay. Without this step a later
        // change of colour or width would read back the solid pen that is really selected and lose
        // the dashes.
        lp->elpPenStyle = (lp->elpPenStyle & ~(DWORD)PS_STYLE_MASK) | PS_USERSTYLE;
        lp->elpNumEntries = dgw->num_trazos_largos;
        for (ubulong i = 0; i < dgw->num_trazos_largos; i++)
            lp->elpStyleEntry[i] = dgw->trazos_largos[i];
    }
}

/* A pattern longer than a pen holds stays in the record and a solid pen of
 * the same width, colour, caps and joins is selected. */
static void i_aplica_pluma(DGrafWin_t *dgw, struct UbixPen_t *lp)
{
    // Clearing first lets a short pattern or a plain style replace a long one. Callers that keep
    // the long pattern have already copied it into lp through i_pluma_actual, so nothing is lost
    // here.
    dgw->num_trazos_largos = 0;
    if ((lp->elpPenStyle & PS_STYLE_MASK) == PS_USERSTYLE && lp->elpNumEntries > DGRAFWIN_MAXIMO_TRAZOS_PLUMA) {
        vst_assert(lp->elpNumEntries <= DGRAFWIN_MAXIMO_TRAZOS_PATRON);
        dgw->num_trazos_largos = lp->elpNumEntries;
        for (ubulong i = 0; i < lp->elpNumEntries; i++)
            dgw->trazos_largos[i] = lp->elpStyleEntry[i];
        struct UbixPen_t solida = *lp;
        // The selected pen holds no trace of the dashes; from here on i_pluma_actual is what puts
        // them back into the description.
        solida.elpPenStyle = (lp->elpPenStyle & ~(DWORD)PS_STYLE_MASK) | PS_SOLID;
        solida.elpNumEntries = 0;
        dgrafatrib_selecciona_pluma(dgw->hdc_actual, &dgw->pluma, &solida);
        dgw->pluma_interior = FALSO;
        return;
    }
    dgrafatrib_selecciona_pluma(dgw->hdc_actual, &dgw->pluma, lp);
    // This flag has to follow the selected pen at each change, because the figures use it to
    // choose between a plain stroke and one clipped to the inside of the outline.
    dgw->pluma_interior = (lp->elpPenStyle & PS_STYLE_MASK) == PS_INSIDEFRAME ? CIERTO : FALSO;
}

/* The long dash pattern in force, as a snapshot keeps it; NULL for none. */
static ArrULong *i_copia_trazos_largos(const DGrafWin_t *dgw)
{
    if (dgw->num_trazos_largos == 0)
        return NULL;
    // The caller owns the new array and must destroy it.
    ArrULong *trazos = arr_CreaULong(0);
    for (ubulong i = 0; i < dgw->num_trazos_largos; i++)
        arr_AppendULong(trazos, dgw->trazos_largos[i]);
    return trazos;
}

/* Brings back the long dash pattern a snapshot kept (none when NULL) and
 * frees its copy. */
static void i_repon_trazos_largos(DGrafWin_t *dgw, ArrULong **trazos)
{
    dgw->num_trazos_largos = 0;
    if (*trazos == NULL)
        return;
    ubulong num = arr_NumElemsULong(*trazos);
    // Patterns that fit in a pen are already part of the restored pen, so only longer ones are
    // taken, and only when they fit the record's array. Any other length leaves the device with no
    // long pattern.
    if (num > DGRAFWIN_MAXIMO_TRAZOS_PLUMA && num <= DGRAFWIN_MAXIMO_TRAZOS_PATRON) {
        for (ubulong i = 0; i < num; i++)
            dgw->trazos_largos[i] = (DWORD)arr_GetULong(*trazos, i);
        dgw->num_trazos_largos = num;
    }
    arr_DestruyeULong(trazos);
}

static void i_pon_color_pluma(DGrafWin_t *dgw, ubulong color)
{
    struct UbixPen_t lp;
    // The whole description is read and only its colour replaced, so width, caps, joins and dashes
    // survive the new pen.
    i_pluma_actual(dgw, &lp);
    if (lp.elpColor == color)
        return;
    lp.elpColor = color;
    i_aplica_pluma(dgw, &lp);
}

static void i_pon_color_brocha(DGrafWin_t *dgw, ubulong color)
{
    LOGBRUSH lb;
    dgrafatrib_dame_brocha_de(dgw->hdc_actual, dgw->brocha, &lb);
    // The style is compared as well: a hatched or null brush that happens to carry the same colour
    // still has to become a solid one.
    if (lb.lbStyle == BS_SOLID && lb.lbColor == color)
        return;
    lb.lbStyle = BS_SOLID;
    lb.lbColor = color;
    lb.lbHatch = 0;
    dgrafatrib_selecciona_brocha(dgw->hdc_actual, &dgw->brocha, &lb);
}

static void i_pon_transparencia(DGrafWin_t *dgw, UBBOOL activa, ublong alfa)
{
    // No GDI object is involved: the figures read these two fields when they fill.
    dgw->transparencia_activa = activa;
    dgw->alfa = alfa;
}

/* The requested layer brought into force. */
static void i_reaplica(DGrafWin_t *dgw)
{
    // The colour helpers read dgw->modo, so the mode must be stored before this runs; otherwise
    // the colours would be converted for the previous mode.
    i_pon_color_pluma(dgw, dgw->tinta_es_rgb == CIERTO ? i_color_rgb(dgw, dgw->tinta)
                                                        : i_color_tinta_indice(dgw, dgw->tinta));
    i_pon_color_brocha(dgw, dgw->relleno_es_rgb == CIERTO ? i_color_rgb(dgw, dgw->relleno)
                                                           : i_color_relleno_indice(dgw, dgw->relleno));
    i_pon_transparencia(dgw, dgw->con_transparencia, dgw->transparencia);
}

/* The erase colour brought into force. */
static void i_aplica_borrado(DGrafWin_t *dgw)
{
    ubulong color = i_color_rgb(dgw, dgw->color_borrar);
    // Outline and fill both take the erase colour, while tinta and relleno stay untouched in the
    // record so that i_reaplica can bring them back.
    i_pon_color_pluma(dgw, color);
    i_pon_color_brocha(dgw, color);
    i_pon_transparencia(dgw, dgw->con_transparencia, dgw->transparencia);
}

/* ---- Pen width ---- */

void dgrafwin_setAnchoPluma(void *datos, ublong ancho)
{
    DGrafWin_t *dgw = i_dgw(datos);
    struct UbixPen_t lp;
    i_pluma_actual(dgw, &lp);
    if (lp.elpWidth != (DWORD)ancho) {
        lp.elpWidth = (DWORD)ancho;
        i_aplica_pluma(dgw, &lp);
    }
    // Stored even when the pen already had this width, because returning to a solid line in
    // dgrafwin_setEstiloLinea takes the width from here.
    dgw->ancho_pluma = (ubulong)ancho;
}

void dgrafwin_setAnchoPluma_Mm(void *datos, double ancho_mm)
{
    DGrafWin_t *dgw = i_dgw(datos);
    // One inch in device pixels and the origin are both mapped to logical units; taking their
    // difference removes any shift of the origin and leaves only the scale.
    POINT p[2] = {{GetDeviceCaps(dgw->hdc_actual, LOGPIXELSX), GetDeviceCaps(dgw->hdc_actual, LOGPIXELSY)}, {0, 0}};
    DPtoLP(dgw->hdc_actual, p, 2);
    LONG dx = std::labs((long)p[0].x - (long)p[1].x);
    LONG dy = std::labs((long)p[0].y - (long)p[1].y);
    int unidades_por_pulgada = dx < dy ? dx : dy;
    // There are 2540 hundredths of a millimetre in an inch. With 96 units an inch, 0.5 mm gives 50
    // * 96 / 2540 = 1.89, which MulDiv rounds to 2; 0.1 mm gives 0.38, rounded to 0 and then
    // raised to 1.
    int ancho = MulDiv((int)std::lround(ancho_mm * 100.0), unidades_por_pulgada, 2540);
    vst_assert(ancho >= 0);
    if (ancho < 1)
        ancho = 1;

    struct UbixPen_t lp;
    i_pluma_actual(dgw, &lp);
    if (lp.elpWidth != (DWORD)ancho) {
        dgw->ancho_pluma = (ubulong)ancho;
        lp.elpWidth = (DWORD)ancho;
        i_aplica_pluma(dgw, &lp);
    }
}

/* ---- Colours ---- */

void dgrafwin_setTinta(void *datos, ubulong indice)
{
    DGrafWin_t *dgw = i_dgw(datos);
    i_comprueba_indice(indice);
    if (dgw->borrar == FALSO)
        i_pon_color_pluma(dgw, i_color_tinta_indice(dgw, indice));
    dgw->tinta_es_rgb = FALSO;
    dgw->tinta = indice;
}

void dgrafwin_setTintaRGB(void *datos, ubulong rgb)
{
    DGrafWin_t *dgw = i_dgw(datos);
    if (dgw->borrar == FALSO)
        i_pon_color_pluma(dgw, i_color_rgb(dgw, rgb));
    dgw->tinta_es_rgb = CIERTO;
    dgw->tinta = rgb;
}

void dgrafwin_setFondo(void *datos, ubulong indice)
{
    DGrafWin_t *dgw = i_dgw(datos);
    i_comprueba_indice(indice);
    if (dgw->borrar == FALSO)
        i_pon_color_brocha(dgw, i_color_relleno_indice(dgw, indice));
    dgw->relleno_es_rgb = FALSO;
    dgw->relleno = indice;
}

void dgrafwin_setFondoRGB(void *datos, ubulong rgb)
{
    DGrafWin_t *dgw = i_dgw(datos);
    if (dgw->borrar == FALSO)
        i_pon_color_brocha(dgw, i_color_rgb(dgw, rgb));
    dgw->relleno_es_rgb = CIERTO;
    dgw->relleno = rgb;
}

void dgrafwin_setTransparenciaColorRelleno(void *datos, UBBOOL activa, ubulong alfa)
{
    DGrafWin_t *dgw = i_dgw(datos);
    if (dgw->borrar == FALSO)
        i_pon_transparencia(dgw, activa, (ublong)alfa);
    dgw->con_transparencia = activa;
    dgw->transparencia = (ublong)alfa;
}

void dgrafwin_set_color_rgb_fondo(void *datos, ubulong rgb)
{
    DGrafWin_t *dgw = i_dgw(datos);
    dgw->color_fondo = rgb;
    dgw->fondo_claro = idcolor_color_fondo_RGB_es_claro(rgb, &dgw->indice_color_fondo);
    // A new background also becomes the erase colour, so a different one has to be set with
    // dgrafwin_setFondoRGBBorrar after this call, not before. Pens and brushes already selected
    // are not converted here.
    dgw->color_borrar = rgb;
    /* Made again on first need, against the new background. */
    if (dgw->paleta_xor != NULL)
        spy_free_double_puntero((void **)&dgw->paleta_xor);
}

/* ---- Mode and erase mode ---- */

/* The raster operation of the stored mode, on a device with a window. A mode
 * stored while erasing comes into force when erasing ends. */
static void i_pon_rop2_del_modo(DGrafWin_t *dgw)
{
    if (dgw->con_ventana == CIERTO && (dgw->modo == 0 || dgw->modo == 1))
        SetROP2(dgw->hdc_actual, dgw->modo == 1 ? R2_XORPEN : R2_COPYPEN);
}

void dgrafwin_setModo(void *datos, ubulong modo)
{
    DGrafWin_t *dgw = i_dgw(datos);
    // Without a window the request is dropped and dgw->modo keeps its value, so colours go on
    // being computed for the old mode.
    if (dgw->con_ventana == FALSO)
        return;
    if (dgw->borrar == CIERTO) {
        // The raster operation and the colours stay as the erase mode set them;
        // i_pon_rop2_del_modo acts on the stored value later and ignores anything but 0 and 1.
        dgw->modo = modo;
        return;
    }
    int rop2;
    switch (modo) {
    case 0:
        rop2 = R2_COPYPEN;
        break;
    case 1:
        rop2 = R2_XORPEN;
        break;
    default:
        vst_default_error();
        return;
    }
    int anterior = SetROP2(dgw->hdc_actual, rop2);
    // The mode is stored before the colours are applied again, since their conversion depends on
    // it. The same raster operation as before means that the selected colours are still right.
    dgw->modo = modo;
    if (anterior != rop2)
        i_reaplica(dgw);
}

void dgrafwin_setFondoRGBBorrar(void *datos, ubulong rgb)
{
    DGrafWin_t *dgw = i_dgw(datos);
    // Only stored: even while erasing, the new colour reaches the pen and brush at the next
    // dgrafwin_setBorrar with CIERTO.
    dgw->color_borrar = rgb;
}

void dgrafwin_setBorrar(void *datos, UBBOOL borrar)
{
    DGrafWin_t *dgw = i_dgw(datos);
    if (borrar == CIERTO) {
        // Runs even when the erase mode is already on, which is how a changed erase colour takes
        // effect.
        i_aplica_borrado(dgw);
    } else if (dgw->borrar == CIERTO) {
        // A mode may have been stored while erasing, so its raster operation is set before the
        // colours converted for it are selected.
        i_pon_rop2_del_modo(dgw);
        i_reaplica(dgw);
    }
    dgw->borrar = borrar;
}

/* ---- Line style, joins and caps ---- */

static void i_patron_usuario(DGrafWin_t *dgw, ubulong num_trazos, const ubulong *trazos_fijos, const ArrULong *trazos)
{
    // The limit itself is already too many: the count must stay below it. On failure the pen in
    // force does not change.
    if (!(num_trazos < DGRAFATRIB_MAXIMO_NUMTRAZOS_PATRON_TIPO_LINEA)) {
        error_interno("num_trazos < DGRAFATRIB_MAXIMO_NUMTRAZOS_PATRON_TIPO_LINEA", VST_LUGAR, __LINE__, 0);
        return;
    }
    struct UbixPen_t lp;
    i_pluma_actual(dgw, &lp);
    // The style is rebuilt from the bits kept in estilo_pluma, so the new pattern keeps the chosen
    // caps and joins; width and colour come from the pen in force.
    lp.elpPenStyle = PS_USERSTYLE | dgw->estilo_pluma;
    lp.elpNumEntries = num_trazos;
    for (ubulong i = 0; i < num_trazos; i++)
        lp.elpStyleEntry[i] = trazos != NULL ? arr_GetULong(trazos, i) : trazos_fijos[i];
    i_aplica_pluma(dgw, &lp);
}

void dgrafwin_setEstiloLinea(void *datos, ubulong tipo_linea, const ArrULong *guiones)
{
    DGrafWin_t *dgw = i_dgw(datos);
    // A non-empty custom pattern wins, and tipo_linea is then not even checked.
    if (guiones != NULL && arr_NumElemsULong(guiones) > 0) {
        i_patron_usuario(dgw, arr_NumElemsULong(guiones), NULL, guiones);
        return;
    }
    static const ubulong i_RAYA_12_8[] = {12, 8};
    // Lengths alternate between dash and gap: a dash of 12 and three dots of 3, each followed by a
    // gap of 6, repeat every 45 units.
    static const ubulong i_RAYA_Y_PUNTOS[] = {12, 6, 3, 6, 3, 6, 3, 6};
    static const ubulong i_PUNTO_2_8[] = {2, 8};
    DWORD estilo_base;
    switch (tipo_linea) {
    case 0:
        estilo_base = PS_SOLID;
        break;
    case 1:
        estilo_base = PS_DASH;
        break;
    case 2:
        estilo_base = PS_DOT;
        break;
    case 3:
        estilo_base = PS_DASHDOT;
        break;
    case 4:
        estilo_base = PS_DASHDOTDOT;
        break;
    case 6:
        estilo_base = PS_INSIDEFRAME;
        break;
    case 5:
        i_patron_usuario(dgw, 2, i_RAYA_12_8, NULL);
        return;
    case 7:
        i_patron_usuario(dgw, 8, i_RAYA_Y_PUNTOS, NULL);
        return;
    case 8:
        i_patron_usuario(dgw, 2, i_PUNTO_2_8, NULL);
        return;
    default:
        vst_default_error();
        return;
    }
    struct UbixPen_t lp;
    i_pluma_actual(dgw, &lp);
    // Dash entries belong to user styles only, so the count of an earlier pattern must not be
    // carried into this pen.
    lp.elpNumEntries = 0;
    lp.elpPenStyle = estilo_base | dgw->estilo_pluma;
    // Only the solid type goes back to the requested width; the others keep the width of the pen
    // in force.
    if (tipo_linea == 0)
        lp.elpWidth = (DWORD)dgw->ancho_pluma;
    i_aplica_pluma(dgw, &lp);
}

static void i_pon_bits_pluma(DGrafWin_t *dgw, DWORD bits, DWORD mascara)
{
    struct UbixPen_t lp;
    i_pluma_actual(dgw, &lp);
    if ((lp.elpPenStyle & mascara) != bits) {
        // Clears the whole field before setting the new bits, as joins are values and not separate
        // flags: bevel 0x1000 merely combined with miter 0x2000 would give 0x3000, which is
        // neither.
        lp.elpPenStyle = (lp.elpPenStyle & ~mascara) | bits;
        i_aplica_pluma(dgw, &lp);
    }
    // Kept up to date even when the pen did not change, because dgrafwin_setEstiloLinea builds its
    // styles from these bits and would otherwise lose the caps and joins.
    dgw->estilo_pluma = lp.elpPenStyle & DGRAFWIN_MASCARA_ESTILO_PLUMA;
}

void dgrafwin_setJoinStyle(void *datos, ubulong estilo)
{
    DGrafWin_t *dgw = i_dgw(datos);
    DWORD bits;
    switch (estilo) {
    case 0:
        bits = PS_JOIN_ROUND;
        break;
    case 1:
        bits = PS_JOIN_BEVEL;
        break;
    case 2:
        bits = PS_JOIN_MITER;
        break;
    default:
        vst_default_error();
        return;
    }
    i_pon_bits_pluma(dgw, bits, PS_JOIN_MASK);
}

void dgrafwin_setEndCapStyle(void *datos, ubulong estilo)
{
    DGrafWin_t *dgw = i_dgw(datos);
    DWORD bits;
    switch (estilo) {
    case 0:
        bits = PS_ENDCAP_ROUND;
        break;
    case 1:
        bits = PS_ENDCAP_SQUARE;
        break;
    case 2:
        bits = PS_ENDCAP_FLAT;
        break;
    default:
        vst_default_error();
        return;
    }
    i_pon_bits_pluma(dgw, bits, PS_ENDCAP_MASK);
}

void dgrafwin_setMiterLimit(void *datos, float limite)
{
    DGrafWin_t *dgw = i_dgw(datos);
    // The limit lives in the device context alone: the record keeps no copy, and dgrafwin_guardar
    // does not save it.
    SetMiterLimit(dgw->hdc_actual, limite, NULL);
}

/* ---- Text ---- */

void dgrafwin_setEstiloTexto(void *datos, ubulong estilo)
{
    DGrafWin_t *dgw = i_dgw(datos);
    dgw->estilo_texto = estilo;
}

void dgrafwin_setNombreFamiliaFuenteTexto(void *datos, const wchar_t *familia, wchar_t **familia_anterior)
{
    DGrafWin_t *dgw = i_dgw(datos);
    // The old name is copied out before it is freed; the caller receives its own string and has to
    // destroy it.
    if (familia_anterior != NULL)
        *familia_anterior = widestr_copia(dgw->nombre_fuente);
    widestr_destruye(&dgw->nombre_fuente);
    dgw->nombre_fuente = widestr_copia(familia);
}

/* ---- Saved states ---- */

void dgrafwin_guardar(void *datos)
{
    DGrafWin_t *dgw = i_dgw(datos);
    // The stack exists only while it holds something: it is created by the first save and
    // destroyed by the restore that empties it.
    if (dgw->pila_datos_guardar == NULL)
        dgw->pila_datos_guardar = arr_CreaPunteroConTipo(0, i_guardado_t);
    i_guardado_t *g = UBIXSPY_MALLOC(i_guardado_t);
    g->modo = dgw->modo;
    g->borrar = dgw->borrar;
    g->color_borrar = dgw->color_borrar;
    g->tinta_es_rgb = dgw->tinta_es_rgb;
    g->tinta = dgw->tinta;
    g->relleno_es_rgb = dgw->relleno_es_rgb;
    g->relleno = dgw->relleno;
    g->con_transparencia = dgw->con_transparencia;
    g->transparencia = dgw->transparencia;
    arr_AppendPunteroConTipo(dgw->pila_datos_guardar, g, i_guardado_t);
}

static ubulong i_num_apilados(const ArrPuntero *pila)
{
    // A stack that was never created counts as empty. A restore without its save is reported, and
    // the zero makes the caller return with the state unchanged.
    ubulong num_apilados = pila != NULL ? arr_NumElemsPuntero(pila) : 0;
    if (!(num_apilados > 0))
        error_interno("num_apilados > 0", VST_LUGAR, __LINE__, 0);
    return num_apilados;
}

void dgrafwin_reponer(void *datos)
{
    DGrafWin_t *dgw = i_dgw(datos);
    ubulong num_apilados = i_num_apilados(dgw->pila_datos_guardar);
    if (num_apilados == 0)
        return;
    i_guardado_t *g = arr_GetPunteroST(dgw->pila_datos_guardar, num_apilados - 1, i_guardado_t);
    // This takes only the slot off the stack; g is still read below and is freed once its values
    // have been copied.
    arr_BorrarPuntero(dgw->pila_datos_guardar, num_apilados - 1);
    if (num_apilados == 1)
        arr_DestruyePuntero(&dgw->pila_datos_guardar);

    // The erase flag still belongs to the state being left: if that was erasing, this call only
    // stores the mode, and the raster operation is set further down.
    dgrafwin_setModo(dgw, g->modo);
    // The fields are written directly and not through the setters, so no pen or brush is made for
    // a half-restored layer; the whole layer is applied once at the end.
    dgw->borrar = g->borrar;
    dgw->color_borrar = g->color_borrar;
    dgw->tinta_es_rgb = g->tinta_es_rgb;
    dgw->tinta = g->tinta;
    dgw->relleno_es_rgb = g->relleno_es_rgb;
    dgw->relleno = g->relleno;
    dgw->con_transparencia = g->con_transparencia;
    dgw->transparencia = g->transparencia;
    UBIXSPY_FREE(&g, i_guardado_t);

    if (dgw->borrar == CIERTO) {
        i_aplica_borrado(dgw);
    } else {
        i_pon_rop2_del_modo(dgw);
        i_reaplica(dgw);
    }
}

void dgrafwin_guardar_datos_dispositivo(void *datos)
{
    DGrafWin_t *dgw = i_dgw(datos);
    // Each device snapshot also pushes an entry on the other stack, and the matching restore pops
    // both, so the two kinds of save must be nested properly.
    dgrafwin_guardar(dgw);
    if (dgw->pila_datos_atrib == NULL)
        dgw->pila_datos_atrib = arr_CreaPunteroConTipo(0, DGrafAtrib_t);
    // The context would show only the solid pen that stands in for a long pattern, so the dashes
    // are handed over separately.
    ArrULong *trazos = i_copia_trazos_largos(dgw);
    DGrafAtrib_t *atrib = dgrafatrib_crea_de_hdc_con(dgw->hdc_actual, dgw->pluma, dgw->brocha, dgw->estilo_pluma, trazos);
    if (trazos != NULL)
        arr_DestruyeULong(&trazos);
    arr_AppendPunteroConTipo(dgw->pila_datos_atrib, atrib, DGrafAtrib_t);
}

void dgrafwin_reponer_datos_dispositivo(void *datos)
{
    DGrafWin_t *dgw = i_dgw(datos);
    ubulong num_apilados = i_num_apilados(dgw->pila_datos_atrib);
    if (num_apilados == 0)
        return;
    DGrafAtrib_t *atrib = arr_GetPunteroST(dgw->pila_datos_atrib, num_apilados - 1, DGrafAtrib_t);
    arr_BorrarPuntero(dgw->pila_datos_atrib, num_apilados - 1);
    if (num_apilados == 1)
        arr_DestruyePuntero(&dgw->pila_datos_atrib);

    ArrULong *trazos = NULL;
    dgrafatrib_repon_y_destruye(dgw->hdc_actual, &dgw->pluma, &dgw->brocha, &trazos, &atrib);
    // The pattern has to be back before i_pluma_actual is called, which adds it to the description
    // of the restored pen.
    i_repon_trazos_largos(dgw, &trazos);
    struct UbixPen_t lp;
    i_pluma_actual(dgw, &lp);
    // The restored pen was not selected through i_aplica_pluma, so the flag is worked out again
    // here.
    dgw->pluma_interior = (lp.elpPenStyle & PS_STYLE_MASK) == PS_INSIDEFRAME ? CIERTO : FALSO;

    // Comes last so that the requested colours are applied to the restored pen and brush; in the
    // other order the snapshot would overwrite them.
    dgrafwin_reponer(dgw);
}

// Finds or makes a pen and a brush of the given colours without selecting them. NULL means that
// the selected object already serves. The device owns what is returned: the caller must not delete
// it and must deselect it after the figure. capa_al_dia tells whether the applied colours and
// transparency already match the requested layer.
void dgrafwin_objetos_temporales(DGrafWin_t *dgw, ubulong rgb_pluma, ubulong rgb_brocha, HPEN *pluma, HBRUSH *brocha,
                                 UBBOOL *capa_al_dia)
{
    struct UbixPen_t lp;
    dgrafatrib_dame_pluma_de(dgw->hdc_actual, dgw->pluma, dgw->estilo_pluma, &lp);
    LOGBRUSH lb;
    dgrafatrib_dame_brocha_de(dgw->hdc_actual, dgw->brocha, &lb);
    // These are the values i_reaplica would select, computed only for the comparison.
    ubulong tinta = dgw->tinta_es_rgb == CIERTO ? i_color_rgb(dgw, dgw->tinta) : i_color_tinta_indice(dgw, dgw->tinta);
    ubulong relleno = dgw->relleno_es_rgb == CIERTO ? i_color_rgb(dgw, dgw->relleno)
                                                     : i_color_relleno_indice(dgw, dgw->relleno);
    *capa_al_dia = (lp.elpColor == (COLORREF)tinta && lb.lbStyle == BS_SOLID && lb.lbColor == (COLORREF)relleno
                    && dgw->transparencia_activa == dgw->con_transparencia && dgw->alfa == dgw->transparencia)
                       ? CIERTO
                       : FALSO;

    *pluma = NULL;
    if (lp.elpColor != (COLORREF)rgb_pluma) {
        lp.elpColor = (COLORREF)rgb_pluma;
        // A kept pen serves only if its whole description matches, so the same colour with another
        // width or style gets a pen of its own.
        for (ubulong i = 0; i < DGRAFWIN_NUM_OBJETOS_TEMPORALES && *pluma == NULL; i++)
            if (dgw->plumas_temporales[i] != NULL
                && std::memcmp(&dgw->descripciones_temporales[i], &lp, sizeof(lp)) == 0)
                *pluma = dgw->plumas_temporales[i];
        if (*pluma == NULL) {
            // Slots are reused in turn, going back to 0 after the last one. The pen replaced must
            // no longer be selected anywhere, as GDI would not delete it.
            ubulong i = dgw->siguiente_pluma_temporal;
            dgw->siguiente_pluma_temporal = (i + 1) % DGRAFWIN_NUM_OBJETOS_TEMPORALES;
            if (dgw->plumas_temporales[i] != NULL)
                DeleteObject(dgw->plumas_temporales[i]);
            dgw->descripciones_temporales[i] = lp;
            dgw->plumas_temporales[i] = dgrafatrib_crea_pluma(&lp);
            *pluma = dgw->plumas_temporales[i];
        }
    }

    *brocha = NULL;
    // A selected brush that is not solid never serves, whatever its colour. Kept brushes are all
    // solid, so the colour alone identifies them.
    if (lb.lbStyle != BS_SOLID || lb.lbColor != (COLORREF)rgb_brocha) {
        for (ubulong i = 0; i < DGRAFWIN_NUM_OBJETOS_TEMPORALES && *brocha == NULL; i++)
            if (dgw->brochas_temporales[i] != NULL && dgw->colores_temporales[i] == (COLORREF)rgb_brocha)
                *brocha = dgw->brochas_temporales[i];
        if (*brocha == NULL) {
            ubulong i = dgw->siguiente_brocha_temporal;
            dgw->siguiente_brocha_temporal = (i + 1) % DGRAFWIN_NUM_OBJETOS_TEMPORALES;
            if (dgw->brochas_temporales[i] != NULL)
                DeleteObject(dgw->brochas_temporales[i]);
            dgw->colores_temporales[i] = (COLORREF)rgb_brocha;
            dgw->brochas_temporales[i] = CreateSolidBrush((COLORREF)rgb_brocha);
            vst_assert_no_null(dgw->brochas_temporales[i]);
            *brocha = dgw->brochas_temporales[i];
        }
    }
}

void dgrafwin_reaplica(DGrafWin_t *dgw)
{
    // Sets the raster operation again if the context lost it. The colours are then applied without
    // regard to the erase flag, so calling this while erasing would replace the erase colour.
    dgrafwin_setModo(dgw, dgw->modo);
    i_reaplica(dgw);
}

void dgrafwin_libera_atributos(DGrafWin_t *dgw)
{
    for (ubulong i = 0; i < DGRAFWIN_NUM_OBJETOS_TEMPORALES; i++) {
        if (dgw->plumas_temporales[i] != NULL)
            DeleteObject(dgw->plumas_temporales[i]);
        if (dgw->brochas_temporales[i] != NULL)
            DeleteObject(dgw->brochas_temporales[i]);
        // Cleared so that a repeated call or a later search does not find a handle that has been
        // deleted.
        dgw->plumas_temporales[i] = NULL;
        dgw->brochas_temporales[i] = NULL;
    }
    if (dgw->paleta_xor != NULL)
        spy_free_double_puntero((void **)&dgw->paleta_xor);
    widestr_destruye(&dgw->nombre_fuente);
}
