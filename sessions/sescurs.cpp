/* The virtual cursor of replay: a circle with four ticks around the replayed
 * point and the image of the component's cursor, drawn straight on the
 * screen's device context.
 *
 * Rules kept here:
 * - Coordinates are signed: a point near the screen's left or top edge gives a
 *   saved rectangle that starts off the screen. The saved rectangle is the
 *   cursor image's box grown by SESCURS_RADIO on every side, widened where
 *   needed to hold the whole circle (an image whose hot spot lies near its
 *   right or bottom edge, or no image), and clipped to the screen; drawing
 *   outside it is clipped by the screen itself.
 * - The pixels under the cursor are saved before drawing, and an image of the
 *   rectangle is taken right after. Erasing puts the saved pixels back only
 *   when the rectangle still looks as it did after drawing: when a window has
 *   painted over the cursor in between, its new pixels stay.
 * - Showing draws only a hidden cursor, so the background saved never holds
 *   the cursor itself. */
#define VST_LUGAR "sescurs (VESTROL.DLL)"
#include "sessions/sescurs.h"
#include "sessions/sesiones_int.h"
#include "core/vstassert.h"

#include <vestrol/datgraf.h>
#include <vestrol/dgrafwin.h>
#include <vestrol/imagen.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <companions/msgaviso.h>
#include <companions/ubatexit.h>
#include <companions/ubixspy.h>

#include <windows.h>

#include <algorithm>

#define SESCURS_RADIO 7
#define SESCURS_TICK_INTERIOR 3
/* Points are kept within SESCURS_LIMITE of the origin before they are turned
 * into screen coordinates, and within SESCURS_MARGEN of the screen after. */
#define SESCURS_LIMITE 1000000LL
#define SESCURS_MARGEN 64LL

struct sescurs_t {
    DatosGraficos_t *datos_graficos;
    HDC hdc;
    HBITMAP bitmap_fondo_antes_de_dibujar;
    Imagen_t *imagen_fondo_despues_de_dibujar;
    ublong xFondo, yFondo;
    ubulong anchoFondo, altoFondo;
    ublong x_relativa_a_pantalla, y_relativa_a_pantalla;
    Imagen_t *imagen_cursor;
    ublong x_imagen_cursor, y_imagen_cursor;
    ubulong anchoCursor, altoCursor;
    UBBOOL dibujado;
};

static void i_integridad(const sescurs_t *sescurs)
{
    vst_assert_no_null(sescurs);
    vst_assert_no_null(sescurs->datos_graficos);
    vst_assert_no_null(sescurs->hdc);
}

sescurs_t *sescurs_crea_en_pantalla(void)
{
    HDC hdc = GetDC(NULL);
    vst_assert_no_null(hdc);
    sescurs_t *sescurs = UBIXSPY_CALLOC(1, sescurs_t);
    sescurs->hdc = hdc;
    sescurs->datos_graficos = dgrafwin_creaConDC(NULL, hdc, NULL);
    i_integridad(sescurs);
    return sescurs;
}

void sescurs_destruye(sescurs_t **sescurs)
{
    vst_assert_no_null(sescurs);
    i_integridad(*sescurs);
    sescurs_t *c = *sescurs;
    if (c->bitmap_fondo_antes_de_dibujar != NULL)
        DeleteObject(c->bitmap_fondo_antes_de_dibujar);
    if (c->imagen_fondo_despues_de_dibujar != NULL)
        imagen_destruye(&c->imagen_fondo_despues_de_dibujar);
    if (c->imagen_cursor != NULL)
        imagen_destruye(&c->imagen_cursor);
    dgrafwin_destruyeConDC(&c->datos_graficos);
    ReleaseDC(NULL, c->hdc);
    UBIXSPY_FREE(sescurs, sescurs_t);
}

/* The rectangle around the cursor image, clipped to the screen. */
static void i_calcula_fondo(sescurs_t *c)
{
    long long x0 = (long long)c->x_imagen_cursor - SESCURS_RADIO;
    long long y0 = (long long)c->y_imagen_cursor - SESCURS_RADIO;
    long long x1 = (long long)c->x_imagen_cursor + (long long)c->anchoCursor + SESCURS_RADIO;
    long long y1 = (long long)c->y_imagen_cursor + (long long)c->altoCursor + SESCURS_RADIO;
    long long ancho_pantalla = GetSystemMetrics(SM_CXSCREEN);
    long long alto_pantalla = GetSystemMetrics(SM_CYSCREEN);
    /* The circle too, whatever the image and its hot spot. */
    x0 = std::min(x0, (long long)c->x_relativa_a_pantalla - SESCURS_RADIO);
    y0 = std::min(y0, (long long)c->y_relativa_a_pantalla - SESCURS_RADIO);
    x1 = std::max(x1, (long long)c->x_relativa_a_pantalla + SESCURS_RADIO + 1);
    y1 = std::max(y1, (long long)c->y_relativa_a_pantalla + SESCURS_RADIO + 1);
    x0 = std::max(x0, 0LL);
    y0 = std::max(y0, 0LL);
    x1 = std::min(x1, ancho_pantalla);
    y1 = std::min(y1, alto_pantalla);
    if (x1 <= x0 || y1 <= y0) {
        c->xFondo = c->yFondo = 0;
        c->anchoFondo = c->altoFondo = 0;
        return;
    }
    c->xFondo = (ublong)x0;
    c->yFondo = (ublong)y0;
    c->anchoFondo = (ubulong)(x1 - x0);
    c->altoFondo = (ubulong)(y1 - y0);
}

/* An image of the saved rectangle as the screen shows it now (NULL when the
 * rectangle is empty). */
static Imagen_t *i_captura(sescurs_t *c)
{
    if (c->anchoFondo == 0 || c->altoFondo == 0)
        return NULL;
    void *temporal = NULL;
    datgraf_guardaFondo(c->datos_graficos, &temporal, c->xFondo, c->yFondo, (ublong)c->anchoFondo, (ublong)c->altoFondo);
    if (temporal == NULL)
        return NULL;
    Imagen_t *imagen = imagen_creaImagenDeBitmap(temporal, dgrafwin_HDC(c->datos_graficos), 72);
    DeleteObject((HGDIOBJ)temporal);
    return imagen;
}

static void i_dibuja(sescurs_t *c)
{
    if (c->anchoFondo > 0 && c->altoFondo > 0) {
        void *fondo = c->bitmap_fondo_antes_de_dibujar;
        datgraf_guardaFondo(c->datos_graficos, &fondo, c->xFondo, c->yFondo, (ublong)c->anchoFondo, (ublong)c->altoFondo);
        c->bitmap_fondo_antes_de_dibujar = (HBITMAP)fondo;
    }
    ublong x = c->x_relativa_a_pantalla, y = c->y_relativa_a_pantalla;
    DatosGraficos_t *dg = c->datos_graficos;
    datgraf_dibujaCirculo(dg, x, y, SESCURS_RADIO, FALSO);
    datgraf_dibujaLinea(dg, x - SESCURS_RADIO, y, x - SESCURS_TICK_INTERIOR, y);
    datgraf_dibujaLinea(dg, x + SESCURS_RADIO, y, x + SESCURS_TICK_INTERIOR, y);
    datgraf_dibujaLinea(dg, x, y + SESCURS_RADIO, x, y + SESCURS_TICK_INTERIOR);
    datgraf_dibujaLinea(dg, x, y - SESCURS_RADIO, x, y - SESCURS_TICK_INTERIOR);
    if (c->imagen_cursor != NULL)
        datgraf_dibujaImagenenEnCuadro(dg, c->imagen_cursor, c->x_imagen_cursor, c->y_imagen_cursor,
                                       (ublong)c->anchoCursor, (ublong)c->altoCursor, FALSO, FALSO, 0);
    if (c->imagen_fondo_despues_de_dibujar != NULL)
        imagen_destruye(&c->imagen_fondo_despues_de_dibujar);
    c->imagen_fondo_despues_de_dibujar = i_captura(c);
    c->dibujado = CIERTO;
}

/* Puts the saved pixels back when nothing painted over the cursor; CIERTO
 * when it did. */
static UBBOOL i_repon(sescurs_t *c)
{
    c->dibujado = FALSO;
    if (c->bitmap_fondo_antes_de_dibujar == NULL)
        return FALSO;
    Imagen_t *ahora = i_captura(c);
    UBBOOL iguales = FALSO;
    if (ahora != NULL && c->imagen_fondo_despues_de_dibujar != NULL)
        iguales = imagen_sonIguales(ahora, c->imagen_fondo_despues_de_dibujar);
    if (iguales == CIERTO) {
        datgraf_reponerFondo(c->datos_graficos, c->bitmap_fondo_antes_de_dibujar, c->xFondo, c->yFondo,
                             (ublong)c->anchoFondo, (ublong)c->altoFondo);
        c->bitmap_fondo_antes_de_dibujar = NULL;
        imagen_destruye(&c->imagen_fondo_despues_de_dibujar);
    }
    if (ahora != NULL)
        imagen_destruye(&ahora);
    return iguales;
}

void sescurs_repon_fondo(sescurs_t *sescurs)
{
    i_integridad(sescurs);
    (void)i_repon(sescurs);
}

static HBITMAP i_copia_bitmap(sescurs_t *c, HBITMAP origen)
{
    int ancho = (int)c->anchoFondo, alto = (int)c->altoFondo;
    HDC dc_origen = CreateCompatibleDC(c->hdc);
    HDC dc_destino = CreateCompatibleDC(c->hdc);
    HBITMAP copia = CreateCompatibleBitmap(c->hdc, ancho, alto);
    if (dc_origen != NULL && dc_destino != NULL && copia != NULL) {
        HGDIOBJ ant_origen = SelectObject(dc_origen, origen);
        HGDIOBJ ant_destino = SelectObject(dc_destino, copia);
        BitBlt(dc_destino, 0, 0, ancho, alto, dc_origen, 0, 0, SRCCOPY);
        SelectObject(dc_origen, ant_origen);
        SelectObject(dc_destino, ant_destino);
    } else if (copia != NULL) {
        DeleteObject(copia);
        copia = NULL;
    }
    if (dc_origen != NULL)
        DeleteDC(dc_origen);
    if (dc_destino != NULL)
        DeleteDC(dc_destino);
    return copia;
}

void sescurs_oculta(sescurs_t *sescurs)
{
    i_integridad(sescurs);
    if (sescurs->dibujado == FALSO || sescurs->bitmap_fondo_antes_de_dibujar == NULL) {
        sescurs->dibujado = FALSO;
        return;
    }
    HBITMAP copia = i_copia_bitmap(sescurs, sescurs->bitmap_fondo_antes_de_dibujar);
    if (i_repon(sescurs) == CIERTO)
        sescurs->bitmap_fondo_antes_de_dibujar = copia;
    else if (copia != NULL)
        DeleteObject(copia);
}

void sescurs_muestra(sescurs_t *sescurs)
{
    i_integridad(sescurs);
    if (sescurs->dibujado == CIERTO)
        return;
    i_dibuja(sescurs);
}

/* Points far off the screen are brought near it: the sums of positions and
 * the ticks' ends never overflow. */
static ublong i_acota(long long valor, long long minimo, long long maximo)
{
    return (ublong)std::min(std::max(valor, minimo), maximo);
}

void sescurs_mueve(sescurs_t *sescurs, Componente_t *componente, ublong x, ublong y)
{
    i_integridad(sescurs);
    vst_assert_no_null(componente);
    x = i_acota(x, -SESCURS_LIMITE, SESCURS_LIMITE);
    y = i_acota(y, -SESCURS_LIMITE, SESCURS_LIMITE);
    comp_coordenadasComponenteAPantalla(componente, &x, &y);
    x = i_acota(x, -SESCURS_MARGEN, (long long)GetSystemMetrics(SM_CXSCREEN) + SESCURS_MARGEN);
    y = i_acota(y, -SESCURS_MARGEN, (long long)GetSystemMetrics(SM_CYSCREEN) + SESCURS_MARGEN);
    sescurs->x_relativa_a_pantalla = x;
    sescurs->y_relativa_a_pantalla = y;
    if (sescurs->imagen_cursor != NULL)
        imagen_destruye(&sescurs->imagen_cursor);
    sescurs->imagen_cursor = tk_creaCursorPredefinido(componente->cursor);
    ubulong xc = 0, yc = 0, ancho = 0, alto = 0;
    if (sescurs->imagen_cursor != NULL) {
        imagen_dame_punto_caliente(sescurs->imagen_cursor, &xc, &yc);
        imagen_getDimension(sescurs->imagen_cursor, &ancho, &alto);
    }
    sescurs->x_imagen_cursor = (ublong)((long long)x - (long long)xc);
    sescurs->y_imagen_cursor = (ublong)((long long)y - (long long)yc);
    sescurs->anchoCursor = ancho;
    sescurs->altoCursor = alto;
    i_calcula_fondo(sescurs);
    i_dibuja(sescurs);
}

void sescurs_rectangulo_fondo(const sescurs_t *sescurs, ublong *x, ublong *y, ubulong *ancho, ubulong *alto)
{
    i_integridad(sescurs);
    vst_assert_no_null(x);
    vst_assert_no_null(y);
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    *x = sescurs->xFondo;
    *y = sescurs->yFondo;
    *ancho = sescurs->anchoFondo;
    *alto = sescurs->altoFondo;
}

/* ---- The replay cursor ---- */

static sescurs_t *s_cursor_reproduccion = NULL;

static void i_libera_cursor_reproduccion(void)
{
    if (s_cursor_reproduccion == NULL)
        return;
    sescurs_oculta(s_cursor_reproduccion);
    sescurs_destruye(&s_cursor_reproduccion);
}

void sesevt_mueve_cursor(Componente_t *componente, ublong x, ublong y)
{
    vst_assert_no_null(componente);
    if (componente->tipo == IT_MENU) {
        if (SetCursorPos((int)x, (int)y) == FALSE)
            msg_guarda_aviso_u(L"Session replay: the mouse pointer could not be moved onto the menu");
        return;
    }
    Componente_t *con_ventana = componente;
    x = i_acota(x, -SESCURS_LIMITE, SESCURS_LIMITE);
    y = i_acota(y, -SESCURS_LIMITE, SESCURS_LIMITE);
    while (comp_tieneVentanaPropia(con_ventana) == FALSO) {
        x = i_acota((long long)x + con_ventana->x, -SESCURS_LIMITE, SESCURS_LIMITE);
        y = i_acota((long long)y + con_ventana->y, -SESCURS_LIMITE, SESCURS_LIMITE);
        con_ventana = con_ventana->padre;
        vst_assert_no_null(con_ventana);
    }
    vst_assert(con_ventana->creado == CIERTO);
    if (s_cursor_reproduccion == NULL) {
        s_cursor_reproduccion = sescurs_crea_en_pantalla();
        nousar_atexit_anade(i_libera_cursor_reproduccion, __FILE__, __LINE__);
    } else {
        sescurs_repon_fondo(s_cursor_reproduccion);
    }
    sescurs_mueve(s_cursor_reproduccion, con_ventana, x, y);
}

void sesiones_oculta_cursor_virtual(void)
{
    if (sesiones_EstadoSesion() == SESION_REPRODUCIENDO && s_cursor_reproduccion != NULL)
        sescurs_oculta(s_cursor_reproduccion);
}

void sesiones_muestra_cursor_virtual(void)
{
    if (sesiones_EstadoSesion() == SESION_REPRODUCIENDO && s_cursor_reproduccion != NULL)
        sescurs_muestra(s_cursor_reproduccion);
}
