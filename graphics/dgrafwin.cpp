/* GDI graphics device: the record, its constructors and destruction, double
 * and triple buffering, the visible area, the background, the resolution,
 * pixel reads and the drawing-interruption poll. The drawing attributes and
 * saved states are in dgrafwin_atrib.cpp.
 *
 * Invariants:
 * - hdc_actual is hdc_comp except between the outermost begin and end of
 *   double buffering with a buffer in use, when it is the buffer's DC. The
 *   outermost begin saves the attributes (guardar_datos_dispositivo) and the
 *   matching end restores them onto hdc_comp, so the window DC gets its pen
 *   and brush back after the buffer DC's ones were deleted.
 * - The device's own pen and brush (pluma, brocha) are selected in
 *   hdc_actual while they exist; every replacement deletes the previous one,
 *   and the stock objects are put back before the last ones are deleted.
 * - Buffers need a window: their size is the window's outer size. On a device
 *   without a window buffering draws straight on hdc_comp, erasing the window
 *   background at the begin of buffering does nothing, and the third buffer
 *   is never made.
 * - The double buffer outlives the pair of calls; it is freed when double
 *   buffering is switched off outside a paint (inside one, at its outermost
 *   end) and with the device.
 * - The poll only looks at the queue: it never removes a message. */
#define VST_LUGAR "dgrafwin (VESTROL.DLL)"
#include <vestrol/dgrafwin.h>

#include "graphics/datgraf_int.h"
#include "graphics/dgrafatrib.h"
#include "graphics/dgrafbuffer.h"
#include "graphics/dgrafwin_int.h"
#include "core/vstassert.h"

#include <companions/idcolor.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

// Implements the graphics device over a GDI device context. The constructors obtain or borrow a
// DC, build the record through dgrafwin_crea_dgw_con_rectangulo and wrap it in the function table
// of dgrafwin_crea_datos_graficos; the table functions then get the record back as datos. Pixels
// are written to hdc_actual, which the begin and end of double buffering switch, while area and
// resolution are asked of hdc_comp. The limits are a cached copy, renewed at creation and at the
// outermost begin and end. A device from dgrafwin_beginPaint has to be ended with
// dgrafwin_endPaint, and saves and matrices must be balanced before destruction.
static const FLOAT i_LIMITE_INGLETE_INICIAL = 1.5f;

/* ---- Record ---- */

static void i_estado_defecto_dc(HDC hdc, ubulong modo)
{
    // Run on the DC at creation and again at each outermost begin, since a buffer DC does not
    // share the settings of the window DC.
    SetMiterLimit(hdc, i_LIMITE_INGLETE_INICIAL, NULL);
    // modo 1 combines with XOR, so drawing the same figure twice brings the old pixels back; other
    // values, among them the 0 of a new record, overwrite.
    SetROP2(hdc, modo == 1 ? R2_XORPEN : R2_COPYPEN);
    SetTextAlign(hdc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    SetBkMode(hdc, TRANSPARENT);
}

static DGrafWin_t *dgrafwin_crea_dgw(HWND hwnd, HDC hdc, UBBOOL dc_propio, UBBOOL dc_memoria, ubulong color_fondo)
{
    // The zero fill matters: the NULL buffers, empty save stacks and nesting count of 0 that later
    // code tests for come from it.
    DGrafWin_t *dgw = UBIXSPY_CALLOC(1, DGrafWin_t);
    dgw->hwnd_comp = hwnd;
    dgw->hdc_comp = hdc;
    dgw->dc_propio = dc_propio;
    dgw->dc_memoria = dc_memoria;
    dgw->color_fondo = color_fondo;
    dgw->fondo_claro = idcolor_color_fondo_RGB_es_claro(color_fondo, &dgw->indice_color_fondo);
    dgw->con_ventana = hwnd != NULL ? CIERTO : FALSO;
    dgw->color_borrar = color_fondo;
    dgw->transparencia = -1;
    dgw->alfa = -1;
    // Separate from pluma and kept for the life of the record: i_suelta_pluma_y_brocha does not
    // delete it, i_destruye does.
    dgw->pluma_nula = CreatePen(PS_NULL, 1, 0);
    dgw->ancho_pluma = 1;
    dgw->estilo_pluma = DGRAFWIN_ESTILO_PLUMA_INICIAL;
    dgw->matrices = arr_CreaPuntero(0);
    dgw->hdc_actual = hdc;
    return dgw;
}

static void i_getLimites(void *datos, ublong *x, ublong *y, ublong *ancho, ublong *alto);

// Caches the area as edges, right and bottom exclusive: x 10 and ancho 50 give left 10 and right
// 60. dgrafwin_es_visible tests against this copy, so it must be renewed after a change of window
// size or of mapping.
static void i_setLimites(void *datos)
{
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    ublong x, y, ancho, alto;
    i_getLimites(dgw, &x, &y, &ancho, &alto);
    dgw->limites.left = x;
    dgw->limites.top = y;
    dgw->limites.right = x + ancho;
    dgw->limites.bottom = y + alto;
}

DGrafWin_t *dgrafwin_crea_dgw_con_rectangulo(
        HWND hwnd, HDC hdc, UBBOOL dc_propio, UBBOOL dc_memoria, ubulong color_fondo, const RECT *rect)
{
    vst_assert_no_null(hdc);
    DGrafWin_t *dgw = dgrafwin_crea_dgw(hwnd, hdc, dc_propio, dc_memoria, color_fondo);
    i_estado_defecto_dc(hdc, dgw->modo);
    if (rect != NULL) {
        dgw->rect = UBIXSPY_MALLOC(RECT);
        *dgw->rect = *rect;
        // This can only narrow the clip the DC already has, and it reads rect in logical units.
        IntersectClipRect(hdc, rect->left, rect->top, rect->right, rect->bottom);
    }
    i_setLimites(dgw);
    return dgw;
}

/* ---- Visible area ---- */

static void i_getLimites(void *datos, ublong *x, ublong *y, ublong *ancho, ublong *alto)
{
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    vst_assert(dgw->hdc_comp != NULL);
    RECT r;
    // A given rectangle is answered as it is: it is already in logical units, so it must skip the
    // conversion below.
    if (dgw->rect != NULL) {
        r = *dgw->rect;
    } else {
        // Without a window of its own the device asks which window the DC belongs to; for a memory
        // DC there is none, and the full resolution of the device serves as the area.
        HWND hwnd = dgw->hwnd_comp != NULL ? dgw->hwnd_comp : WindowFromDC(dgw->hdc_comp);
        if (hwnd == NULL || GetClientRect(hwnd, &r) == FALSE) {
            r.left = 0;
            r.top = 0;
            r.right = GetDeviceCaps(dgw->hdc_comp, HORZRES);
            r.bottom = GetDeviceCaps(dgw->hdc_comp, VERTRES);
        }
        POINT p[2] = {{r.left, r.top}, {r.right, r.bottom}};
        DPtoLP(dgw->hdc_comp, p, 2);
        // On a DC with a reversed axis the converted corners change places, so they are sorted
        // again. With y running up from a device origin of 100, device rows 0 and 100 become
        // logical 100 and 0, giving top 0 and bottom 100.
        r.left = p[0].x < p[1].x ? p[0].x : p[1].x;
        r.right = p[0].x < p[1].x ? p[1].x : p[0].x;
        r.top = p[0].y < p[1].y ? p[0].y : p[1].y;
        r.bottom = p[0].y < p[1].y ? p[1].y : p[0].y;
    }
    if (x != NULL)
        *x = r.left;
    if (y != NULL)
        *y = r.top;
    if (ancho != NULL)
        *ancho = r.right - r.left;
    if (alto != NULL)
        *alto = r.bottom - r.top;
}

UBBOOL dgrafwin_es_visible(const DGrafWin_t *dgw, ublong x1, ublong y1, ublong x2, ublong y2)
{
    RECT caja;
    // One unit is added on each side because IntersectRect finds nothing in an empty rectangle: a
    // horizontal line at y 20 would have top and bottom 20, and so becomes 19 to 21.
    caja.left = (x1 < x2 ? x1 : x2) - 1;
    caja.right = (x1 < x2 ? x2 : x1) + 1;
    caja.top = (y1 < y2 ? y1 : y2) - 1;
    caja.bottom = (y1 < y2 ? y2 : y1) + 1;
    RECT comun;
    return IntersectRect(&comun, &caja, &dgw->limites) != FALSE ? CIERTO : FALSO;
}

static ubulong i_getPixel(void *datos, ublong x, ublong y)
{
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    // Read from hdc_actual, so during double buffering the pixel is that of the buffer, not of the
    // window. Outside the clip GetPixel gives CLR_INVALID, which is passed on.
    return GetPixel(dgw->hdc_actual, x, y);
}

static ubulong i_resolucion_ppp(void *datos)
{
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    int ppp_x = GetDeviceCaps(dgw->hdc_comp, LOGPIXELSX);
    int ppp_y = GetDeviceCaps(dgw->hdc_comp, LOGPIXELSY);
    // One value serves both axes; the mean drops the fraction, so 96 and 97 give 96.
    return (ubulong)((ppp_x + ppp_y) / 2);
}

/* ---- Background ---- */

static void i_alfa_opaco(DGrafWin_t *dgw)
{
    // GDI fills do not maintain the alpha byte of a 32-bit bitmap, so an erased background could
    // be left transparent without this pass.
    if (dgw->con_canal_alfa == FALSO)
        return;
    vst_assert_no_null(dgw->bits_hbitmap_canal_alfa);
#ifdef _WIN32
    // GDI may still hold batched drawing; it has to reach the bitmap before its memory is written
    // directly.
    GdiFlush();
#endif
    // The count is in pixels, not components: each has four bytes, blue, green, red and alpha, so
    // the alpha of pixel 2 is byte 11. The whole bitmap is made opaque, not just the filled
    // rectangle.
    for (ubulong i = 0; i < dgw->num_componentes_rgba_hbitmap_con_canal_alfa; i++)
        dgw->bits_hbitmap_canal_alfa[4 * i + 3] = 255;
}

static void i_rellena_fondo(DGrafWin_t *dgw, const RECT *r)
{
    HBRUSH brocha = CreateSolidBrush(dgw->color_fondo);
    FillRect(dgw->hdc_actual, r, brocha);
    DeleteObject(brocha);
    i_alfa_opaco(dgw);
}

static void i_borra_fondo_con_ventana(DGrafWin_t *dgw)
{
    RECT exterior;
    BOOL res = GetWindowRect(dgw->hwnd_comp, &exterior);
    vst_assert(res);
    // Only the size is taken and the corner moved to (0, 0): a window from (100, 50) to (500, 350)
    // gives 400 x 300.
    RECT r = {0, 0, exterior.right - exterior.left, exterior.bottom - exterior.top};
    i_rellena_fondo(dgw, &r);
}

static void i_borraFondoVentana(void *datos)
{
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    // A device without a window is erased only where a rectangle was given; with neither, the call
    // does nothing.
    if (dgw->con_ventana == CIERTO)
        i_borra_fondo_con_ventana(dgw);
    else if (dgw->rect != NULL)
        i_rellena_fondo(dgw, &dgw->limites);
}

/* ---- Double and triple buffering ---- */

static void i_func_set_con_doble_buffer(void *datos, UBBOOL con_doble_buffer)
{
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    dgw->con_doble_buffer = con_doble_buffer;
    // During a paint hdc_actual may be the DC of this buffer, so it must stay until the outermost
    // end, which looks at con_doble_buffer again.
    if (con_doble_buffer == FALSO && dgw->doble_buffer != NULL && dgw->anidacion_doble_buffers == 0)
        dgrafbuffer_destruye(&dgw->doble_buffer);
}

/* Takes the device's own pen and brush out of hdc_actual and deletes them. */
static void i_suelta_pluma_y_brocha(DGrafWin_t *dgw)
{
    // An object still selected in a DC cannot be deleted, so the stock ones take its place first.
    SelectObject(dgw->hdc_actual, GetStockObject(BLACK_PEN));
    SelectObject(dgw->hdc_actual, GetStockObject(BLACK_BRUSH));
    if (dgw->pluma != NULL) {
        DeleteObject(dgw->pluma);
        dgw->pluma = NULL;
    }
    if (dgw->brocha != NULL) {
        DeleteObject(dgw->brocha);
        dgw->brocha = NULL;
    }
}

static void i_func_begin_doble_buffer(void *datos, UBBOOL borrar_fondo)
{
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    dgw->anidacion_doble_buffers++;
    if (dgw->anidacion_doble_buffers == 1) {
        dgw->hdc_actual = dgw->hdc_comp;
        // The matching end unwinds both stacks to the bottom, so an entry from before this point
        // would be lost with them.
        vst_assert(dgw->pila_datos_guardar == NULL);
        vst_assert(dgw->pila_datos_atrib == NULL);
        dgrafwin_guardar_datos_dispositivo(dgw);
        if (dgw->con_doble_buffer == CIERTO && dgw->con_ventana == CIERTO) {
            HDC hdc_buffer = NULL;
            dgrafbuffer_prepara(&dgw->doble_buffer, dgw->hwnd_comp, dgw->hdc_comp, &hdc_buffer);
            // With no buffer DC the paint goes on directly on hdc_comp, and the end recognises
            // that by comparing the two DCs.
            if (hdc_buffer != NULL) {
                /* The same pen and brush move to the buffer DC; the window
                 * DC gets its own back at the outermost end. */
                DGrafAtrib_t *atrib = dgrafatrib_crea_de_hdc(dgw->hdc_comp, dgw->estilo_pluma, NULL);
                // The order matters: the attributes are read from the window DC before its pen is
                // dropped, and the drop has to happen while hdc_actual is still that DC, or the
                // objects would be deleted while selected there.
                i_suelta_pluma_y_brocha(dgw);
                dgw->hdc_actual = hdc_buffer;
                ArrULong *trazos = NULL;
                dgrafatrib_repon_y_destruye(dgw->hdc_actual, &dgw->pluma, &dgw->brocha, &trazos, &atrib);
                if (trazos != NULL)
                    arr_DestruyeULong(&trazos);
            }
        }
        i_estado_defecto_dc(dgw->hdc_actual, dgw->modo);
        // The window may have changed size since the last paint.
        i_setLimites(dgw);
    }
    // Comes after the switch so that the erasing lands on the buffer; nested levels do it as well,
    // wiping what the outer level has drawn.
    if (borrar_fondo == CIERTO && dgw->con_ventana == CIERTO)
        i_borra_fondo_con_ventana(dgw);
}

static void i_func_end_doble_buffer(void *datos, UBBOOL copiar)
{
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    vst_assert(dgw->anidacion_doble_buffers > 0);
    if (dgw->anidacion_doble_buffers == 0)
        return;
    dgw->anidacion_doble_buffers--;
    // A nested end leaves the DC and the attributes as they are. With two begins the count runs 1,
    // 2, then 1 here and 0 at the last end; copiar is looked at only on this path.
    if (dgw->anidacion_doble_buffers > 0) {
        if (copiar == CIERTO && dgw->doble_buffer != NULL && dgw->hdc_actual != dgw->hdc_comp)
            dgrafbuffer_repon(dgw->doble_buffer);
        return;
    }
    if (dgw->doble_buffer != NULL && dgw->hdc_actual != dgw->hdc_comp) {
        dgrafbuffer_repon(dgw->doble_buffer);
        // Dropped while hdc_actual is still the buffer DC, where they are selected.
        i_suelta_pluma_y_brocha(dgw);
        dgw->hdc_actual = dgw->hdc_comp;
    }
    // Carries out a switch-off asked for during the paint, now that hdc_actual is back on
    // hdc_comp.
    if (dgw->con_doble_buffer == FALSO && dgw->doble_buffer != NULL)
        dgrafbuffer_destruye(&dgw->doble_buffer);
    if (dgw->pila_datos_atrib != NULL)
        dgrafwin_reponer_datos_dispositivo(dgw);
    // Saves left open inside the paint are undone here, so the next outermost begin finds the
    // stack empty.
    while (dgw->pila_datos_guardar != NULL)
        dgrafwin_reponer(dgw);
    if (dgw->pila_datos_atrib != NULL)
        arr_DestruyeEstructurasConTipo(&dgw->pila_datos_atrib, dgrafatrib_destruye, DGrafAtrib_t);
    i_setLimites(dgw);
}

static UBBOOL i_func_hay_doble_buffer(void *datos)
{
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    // Switched on is not enough: the buffer is prepared by an outermost begin, and until the first
    // one the answer is FALSO.
    return dgw->con_doble_buffer == CIERTO && dgw->doble_buffer != NULL && dgrafbuffer_hay_buffer(dgw->doble_buffer) == CIERTO
                   ? CIERTO
                   : FALSO;
}

static void i_func_guarda_doble_buffer(void *datos)
{
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    if (dgw->doble_buffer != NULL)
        dgrafbuffer_guarda(dgw->doble_buffer);
}

static void i_func_repon_doble_buffer(void *datos)
{
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    if (dgw->doble_buffer != NULL)
        dgrafbuffer_repon(dgw->doble_buffer);
}

static UBBOOL i_func_hay_triple_buffer(void *datos)
{
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    return dgw->triple_buffer != NULL && dgrafbuffer_hay_buffer(dgw->triple_buffer) == CIERTO ? CIERTO : FALSO;
}

static void i_func_guarda_triple_buffer(void *datos)
{
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    if (dgw->con_ventana == FALSO)
        return;
    HDC hdc_buffer = NULL;
    // Prepared against hdc_actual, not hdc_comp, so inside double buffering it works with the
    // buffer's DC. hdc_buffer is received, but drawing is not redirected to it.
    dgrafbuffer_prepara(&dgw->triple_buffer, dgw->hwnd_comp, dgw->hdc_actual, &hdc_buffer);
    if (dgw->triple_buffer != NULL)
        dgrafbuffer_guarda(dgw->triple_buffer);
}

static void i_func_repon_triple_buffer(void *datos)
{
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    if (dgw->triple_buffer != NULL)
        dgrafbuffer_repon(dgw->triple_buffer);
}

/* ---- Drawing-interruption poll ---- */

static UBBOOL i_func_se_ha_movido_el_raton_y_habra_que_dibujar_otra_vez(void *datos)
{
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    MSG msg;
    // Only the first mouse message in the queue is seen, so a button press waiting ahead of a
    // wheel turn gives FALSO. On a device without a window hwnd_comp is NULL, and messages for any
    // window of the thread count.
    if (PeekMessageA(&msg, dgw->hwnd_comp, WM_MOUSEFIRST, WM_MOUSEWHEEL, PM_NOREMOVE | PM_NOYIELD) == FALSE)
        return FALSO;
    if (msg.message == WM_MOUSEWHEEL)
        return CIERTO;
    // Plain movement does not interrupt the drawing; moving with the middle button held does.
    if (msg.message == WM_MOUSEMOVE && (msg.wParam & MK_MBUTTON) != 0)
        return CIERTO;
    return FALSO;
}

/* ---- Destruction ---- */

static void i_destruye(void **datos)
{
    vst_assert_no_null(datos);
    vst_assert_no_null(*datos);
    DGrafWin_t *dgw = (DGrafWin_t *)*datos;

    // Has to come before the DC goes. It also takes pluma_nula out of the DC if that was selected,
    // so the next line can delete it.
    i_suelta_pluma_y_brocha(dgw);
    DeleteObject(dgw->pluma_nula);

    // A borrowed DC is left to whoever supplied it: the caller of dgrafwin_creaConDC, or EndPaint.
    if (dgw->dc_propio == CIERTO) {
        // A DC from GetDC is released, while a memory DC is deleted with its bitmap. The overlay
        // has both a window and a memory DC, so hwnd_comp alone cannot decide and dc_memoria is
        // asked too.
        if (dgw->hwnd_comp != NULL && dgw->dc_memoria == FALSO) {
            ReleaseDC(dgw->hwnd_comp, dgw->hdc_comp);
        } else {
            // Fetched before the DC goes, because the record keeps no handle to the bitmap, and
            // deleted after it, because a selected bitmap cannot be.
            HGDIOBJ bitmap = GetCurrentObject(dgw->hdc_comp, OBJ_BITMAP);
            DeleteDC(dgw->hdc_comp);
            if (bitmap != NULL)
                DeleteObject(bitmap);
        }
    }
    dgw->hdc_comp = NULL;
    dgw->hdc_actual = NULL;

    if (dgw->doble_buffer != NULL)
        dgrafbuffer_destruye(&dgw->doble_buffer);
    if (dgw->triple_buffer != NULL)
        dgrafbuffer_destruye(&dgw->triple_buffer);

    // A paint device must be ended by dgrafwin_endPaint, which frees ps first.
    vst_assert(dgw->ps == NULL);
    /* A copied clip rectangle goes with the device, whichever destroyer ends it. */
    if (dgw->rect != NULL)
        UBIXSPY_FREE(&dgw->rect, RECT);

    vst_assert(dgw->pila_datos_guardar == NULL);
    vst_assert(dgw->pila_datos_atrib == NULL);
    dgrafwin_libera_atributos(dgw);

    vst_assert(arr_NumElemsPuntero(dgw->matrices) == 0);
    arr_DestruyePuntero(&dgw->matrices);

    UBIXSPY_FREE(&dgw, DGrafWin_t);
    *datos = NULL;
}

/* ---- The device table ---- */

DatosGraficos_t *dgrafwin_crea_datos_graficos(DGrafWin_t *dgw)
{
    vst_assert_no_null(dgw);
    // Slots count from 0, so i_getPixel is 25 and the run of NULLs starts at 26. Arguments match
    // by position; a missing or extra NULL would shift those behind it, i_destruye (89) included.
    DatosGraficos_t *graf = datgraf_crea_con_funciones(
            i_func_set_con_doble_buffer,
            i_func_begin_doble_buffer,
            i_func_end_doble_buffer,
            i_func_hay_doble_buffer,
            i_func_guarda_doble_buffer,
            i_func_repon_doble_buffer,
            i_func_hay_triple_buffer,
            i_func_guarda_triple_buffer,
            i_func_repon_triple_buffer,
            i_func_se_ha_movido_el_raton_y_habra_que_dibujar_otra_vez,
            dgrafwin_setAnchoPluma,
            dgrafwin_setAnchoPluma_Mm,
            dgrafwin_setTinta,
            dgrafwin_setTintaRGB,
            dgrafwin_setFondo,
            dgrafwin_setFondoRGB,
            dgrafwin_setTransparenciaColorRelleno,
            dgrafwin_setModo,
            dgrafwin_setFondoRGBBorrar,
            dgrafwin_setBorrar,
            dgrafwin_setEstiloLinea,
            dgrafwin_setEstiloTexto,
            dgrafwin_setNombreFamiliaFuenteTexto,
            i_getLimites,
            i_setLimites,
            i_getPixel,
            /* Figures, clipping, text, images, paths: not yet. */
            NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, /* 26-40 */
            NULL, NULL, NULL, /* 41-43 */
            NULL, NULL,       /* 44-45 */
            NULL, NULL, NULL, NULL, NULL, /* 46-50 */
            NULL,             /* 51 */
            NULL, NULL, NULL, NULL, NULL, NULL, NULL, /* 52-58 */
            dgrafwin_setMiterLimit,
            dgrafwin_setJoinStyle,
            dgrafwin_setEndCapStyle,
            i_borraFondoVentana,
            dgrafwin_guardar,
            dgrafwin_reponer,
            NULL,             /* 65 longitudTrozoTexto */
            NULL, NULL,       /* 66-67 saved background */
            dgrafwin_set_color_rgb_fondo,
            i_resolucion_ppp,
            NULL,             /* 70 image of the device */
            dgrafwin_guardar_datos_dispositivo,
            dgrafwin_reponer_datos_dispositivo,
            NULL,             /* 73 tool-bar background */
            NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, /* 74-82 path blocks, transforms */
            NULL, NULL, NULL, NULL, NULL, NULL, /* 83-88 fonts */
            i_destruye,
            dgw);
    /* The drawing modules fill the slots they implement. */
    dgrafwin_instala_figuras(graf);
    dgrafwin_instala_trayectos(graf);
    dgrafwin_instala_texto(graf);
    dgrafwin_instala_imagenes(graf);
    return graf;
}

static DGrafWin_t *i_dgw_de(DatosGraficos_t *graf)
{
    vst_assert_no_null(graf);
    if (graf == NULL)
        return NULL;
    // The destroy function serves as a type tag: another device, such as the null one with its
    // NULL datos, carries a different function, and its data must not be read as a DGrafWin_t.
    vst_assert(graf->destruye == i_destruye);
    if (graf->destruye != i_destruye)
        return NULL;
    DGrafWin_t *dgw = (DGrafWin_t *)datgraf_getDatos(graf);
    vst_assert_no_null(dgw);
    return dgw;
}

DGrafWin_t *dgrafwin_dgw_de(DatosGraficos_t *graf)
{
    return i_dgw_de(graf);
}

/* ---- Constructors ---- */

DatosGraficos_t *dgrafwin_crea(void *hwnd, ubulong color_fondo)
{
    HDC hdc = GetDC((HWND)hwnd);
    vst_assert_no_null(hdc);
    // Marked as owned, so i_destruye returns the DC to hwnd.
    DGrafWin_t *dgw = dgrafwin_crea_dgw_con_rectangulo((HWND)hwnd, hdc, CIERTO, FALSO, color_fondo, NULL);
    return dgrafwin_crea_datos_graficos(dgw);
}

DatosGraficos_t *dgrafwin_creaConDC(void *hwnd, void *hdc, const struct tagRECT *rect)
{
    // The background is white, and with rect NULL the area comes from the window or the DC.
    DGrafWin_t *dgw = dgrafwin_crea_dgw_con_rectangulo((HWND)hwnd, (HDC)hdc, FALSO, FALSO, 0xFFFFFF, rect);
    return dgrafwin_crea_datos_graficos(dgw);
}

void dgrafwin_destruyeConDC(DatosGraficos_t **graf)
{
    vst_assert_no_null(graf);
    DGrafWin_t *dgw = i_dgw_de(*graf);
    if (dgw != NULL && dgw->rect != NULL)
        UBIXSPY_FREE(&dgw->rect, RECT);
    datgraf_destruye(graf);
}

DatosGraficos_t *dgrafwin_beginPaint(void *hwnd, ubulong color_fondo)
{
    // On the heap because EndPaint needs the structure that BeginPaint filled, after this function
    // has returned.
    PAINTSTRUCT *ps = UBIXSPY_CALLOC(1, PAINTSTRUCT);
    HDC hdc = BeginPaint((HWND)hwnd, ps);
    vst_assert_no_null(hdc);
    DGrafWin_t *dgw = dgrafwin_crea_dgw_con_rectangulo((HWND)hwnd, hdc, FALSO, FALSO, color_fondo, NULL);
    dgw->ps = ps;
    return dgrafwin_crea_datos_graficos(dgw);
}

void dgrafwin_endPaint(DatosGraficos_t **graf)
{
    vst_assert_no_null(graf);
    DGrafWin_t *dgw = i_dgw_de(*graf);
    if (dgw == NULL)
        return;
    vst_assert_no_null(dgw->ps);
    if (dgw->ps != NULL) {
        EndPaint(dgw->hwnd_comp, dgw->ps);
        UBIXSPY_FREE(&dgw->ps, PAINTSTRUCT);
    }
    datgraf_destruye(graf);
}

static ublong i_a_long(ubulong valor)
{
    // A larger value would turn negative in the conversion and reach the bitmap calls as such.
    vst_assert(valor <= (ubulong)UB_LONG_MAX);
    return (ublong)valor;
}

static DatosGraficos_t *i_crea_temporal(ublong ancho, ublong alto, UBBOOL espejo_x, UBBOOL espejo_y, UBBOOL alfa)
{
    HDC hdc_pantalla = GetDC(NULL);
    HDC hdc = CreateCompatibleDC(hdc_pantalla);
    vst_assert_no_null(hdc);
    HBITMAP hBitmap;
    unsigned char *bits = NULL;
    if (alfa == CIERTO) {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = ancho;
        bi.bmiHeader.biHeight = alto;
        bi.bmiHeader.biPlanes = 1;
        // With 32 bits a row needs no padding, which lets the alpha loops run through ancho * alto
        // pixels in one go.
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        void *pixeles = NULL;
        hBitmap = CreateDIBSection(hdc, &bi, DIB_RGB_COLORS, &pixeles, NULL, 0);
        bits = (unsigned char *)pixeles;
    } else {
        // Made for the screen DC: a new memory DC holds a monochrome bitmap, and one compatible
        // with it would be monochrome too.
        hBitmap = CreateCompatibleBitmap(hdc_pantalla, ancho, alto);
    }
    vst_assert(hBitmap != NULL);
    HGDIOBJ anterior = SelectObject(hdc, hBitmap);
    if (anterior != NULL)
        DeleteObject(anterior);
    ReleaseDC(NULL, hdc_pantalla);

    RECT r = {0, 0, ancho, alto};
    // Done before any mirroring, while logical units are still pixels from the top-left corner.
    FillRect(hdc, &r, (HBRUSH)GetStockObject(WHITE_BRUSH));
    ubulong num_pixeles = (ubulong)ancho * (ubulong)alto;
    if (alfa == CIERTO) {
        vst_assert_no_null(bits);
#ifdef _WIN32
        GdiFlush();
#endif
        for (ubulong i = 0; i < num_pixeles; i++)
            bits[4 * i + 3] = 0;
    }

    // Mirrored by a negative viewport extent with the origin on the far side. With ancho 200 and
    // espejo_x, logical 0 falls on device 200 and logical 150 on 50. MM_ANISOTROPIC must be set
    // first, as the extents are ignored in the default mode.
    if (espejo_x == CIERTO || espejo_y == CIERTO) {
        SetMapMode(hdc, MM_ANISOTROPIC);
        SetWindowExtEx(hdc, ancho, alto, NULL);
        SetWindowOrgEx(hdc, 0, 0, NULL);
        SetViewportExtEx(hdc, espejo_x == CIERTO ? -ancho : ancho, espejo_y == CIERTO ? -alto : alto, NULL);
        SetViewportOrgEx(hdc, espejo_x == CIERTO ? ancho : 0, espejo_y == CIERTO ? alto : 0, NULL);
    }

    // alfa also fills the dc_memoria flag; either value leads i_destruye to delete DC and bitmap,
    // because there is no window.
    DGrafWin_t *dgw = dgrafwin_crea_dgw_con_rectangulo(NULL, hdc, CIERTO, alfa, 0xFFFFFF, &r);
    dgw->con_canal_alfa = alfa;
    dgw->bits_hbitmap_canal_alfa = bits;
    dgw->num_componentes_rgba_hbitmap_con_canal_alfa = num_pixeles;
    return dgrafwin_crea_datos_graficos(dgw);
}

DatosGraficos_t *dgrafwin_crea_temporal(ubulong ancho, ubulong alto)
{
    return i_crea_temporal(i_a_long(ancho), i_a_long(alto), FALSO, FALSO, FALSO);
}

DatosGraficos_t *dgrafwin_crea_temporal_ex(
        ubulong ancho, ubulong alto, UBBOOL espejo_x, UBBOOL espejo_y, UBBOOL con_canal_alfa)
{
    return i_crea_temporal(i_a_long(ancho), i_a_long(alto), espejo_x, espejo_y, con_canal_alfa);
}

DatosGraficos_t *dgrafwin_crea_overlay_opengl(void *hwnd, ubulong color_fondo)
{
    RECT exterior;
    BOOL res = GetWindowRect((HWND)hwnd, &exterior);
    vst_assert(res);
    if (res == FALSE)
        return NULL;
    LONG ancho = exterior.right - exterior.left, alto = exterior.bottom - exterior.top;
    HDC hdc_ventana = GetDC((HWND)hwnd);
    HDC hdc = CreateCompatibleDC(hdc_ventana);
    vst_assert_no_null(hdc);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = ancho;
    bi.bmiHeader.biHeight = alto;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void *pixeles = NULL;
    HBITMAP hBitmap = CreateDIBSection(hdc, &bi, DIB_RGB_COLORS, &pixeles, NULL, 0);
    vst_assert(hBitmap != NULL);
    HGDIOBJ anterior = SelectObject(hdc, hBitmap);
    if (anterior != NULL)
        DeleteObject(anterior);
    ReleaseDC((HWND)hwnd, hdc_ventana);

    // A window and a memory DC at once: area and messages come from hwnd, while drawing goes to
    // the bitmap.
    DGrafWin_t *dgw = dgrafwin_crea_dgw_con_rectangulo((HWND)hwnd, hdc, CIERTO, CIERTO, color_fondo, NULL);
    i_borra_fondo_con_ventana(dgw);
    return dgrafwin_crea_datos_graficos(dgw);
}

/* ---- Accessors ---- */

void *dgrafwin_HDC(DatosGraficos_t *graf)
{
    DGrafWin_t *dgw = i_dgw_de(graf);
    // The answer changes with buffering: inside a buffered paint it is the buffer's DC, so a
    // caller must not keep the handle across the outermost begin or end.
    return dgw != NULL ? (void *)dgw->hdc_actual : NULL;
}

void dgrafwin_setOrgCoordAbajoIzda(DatosGraficos_t *graf, UBBOOL abajo_izda)
{
    DGrafWin_t *dgw = i_dgw_de(graf);
    // Only recorded; the mapping mode of the DC is not touched here.
    if (dgw != NULL)
        dgw->origen_abajo_izda = abajo_izda;
}
