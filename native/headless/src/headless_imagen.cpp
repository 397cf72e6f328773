// The headless layer's image implementation: native images in memory, 32-bit
// pixels (blue, green, red, alpha; alpha not premultiplied) top row first,
// with the file bytes they were built from.
//
// Image files are outside input: a damaged or oversized file gives no image
// (slot 6 answers NULL), never an assertion. Each format's reader (one module
// per format) checks dimensions against HEADLESS_IMAGEN_MAX_LADO and
// HEADLESS_IMAGEN_MAX_PIXELS before any pixel buffer is allocated, so
// width x height x 4 cannot overflow.
//
// Codecs: bitmaps, icons, cursors and PCX are read by hand on every target;
// PNG (HEADLESS_CON_PNG) and JPEG (HEADLESS_CON_JPEG) through libpng and
// libjpeg, or the system's codecs on Windows (HEADLESS_CON_WIC). Enhanced metafiles are drawn at their own size;
// Windows metafiles are not read.
//
// Drawing (slots 17 to 19) goes through plain Win32 calls on the device
// context, the stand-in's or the system's: the box is mapped to device
// pixels, whose visible part is copied into a 32-bit DIB section, blended
// there and copied back. Icon and cursor handles (slots 15 and 16) are made with
// CreateIconIndirect; their owner releases them with DestroyIcon or
// DestroyCursor.
#include "headless_imagen_int.h"

#include <vestrol/dgrafgdiplus.h>

#include <companions/ubixspy.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(HEADLESS_CON_PNG) && !defined(HEADLESS_CON_WIC)
#include <png.h>
#endif

#define HEADLESS_FIRMA_IMAGEN 0x48494d47u

// ---- The record ----

static void i_comprueba(const ImagenNativa_t *nat)
{
    headless_assert(nat != NULL && nat->firma == HEADLESS_FIRMA_IMAGEN);
}

bool headless_imagen_dimensiones_validas(uint64_t ancho, uint64_t alto)
{
    return ancho <= HEADLESS_IMAGEN_MAX_LADO && alto <= HEADLESS_IMAGEN_MAX_LADO
        && ancho * alto <= HEADLESS_IMAGEN_MAX_PIXELS;
}

size_t headless_imagen_bytes_pixels(ubulong ancho, ubulong alto)
{
    return (size_t)ancho * (size_t)alto * 4u;
}

ImagenNativa_t *headless_imagen_crea(ubulong tipo, ubulong ancho, ubulong alto, ubulong resolucionX,
                                     ubulong resolucionY)
{
    headless_assert(headless_imagen_dimensiones_validas(ancho, alto));
    ImagenNativa_t *nat = UBIXSPY_CALLOC(1, ImagenNativa_t);
    nat->firma = HEADLESS_FIRMA_IMAGEN;
    nat->tipo = tipo;
    nat->ancho = ancho;
    nat->alto = alto;
    nat->resolucionX = resolucionX;
    nat->resolucionY = resolucionY;
    nat->calienteX = 0;
    nat->calienteY = 0;
    nat->pixels = (unsigned char *)ubixspy_nousar_calloc(headless_imagen_bytes_pixels(ancho, alto) + 1u, 1);
    nat->fichero = NULL;
    nat->ficheroBajoDemanda = false;
    nat->ficheroDerivado = NULL;
    return nat;
}

void headless_imagen_destruye(ImagenNativa_t **nat)
{
    headless_assert(nat != NULL);
    i_comprueba(*nat);
    spy_free((*nat)->pixels);
    fichmem_destruye(&(*nat)->fichero);
    fichmem_destruye(&(*nat)->ficheroDerivado);
    (*nat)->firma = 0;
    UBIXSPY_FREE(nat, ImagenNativa_t);
}

ubulong headless_imagen_ppm_a_ppp(uint64_t ppm)
{
    if (ppm == 0 || ppm > 0x7FFFFFFFu)
        return HEADLESS_RESOLUCION_POR_DEFECTO;
    return (ubulong)((ppm * 254u + 5000u) / 10000u);
}

// A new image of the same pixels and resolution, of the type.
static ImagenNativa_t *i_duplica_pixels(const ImagenNativa_t *nat, ubulong tipo)
{
    ImagenNativa_t *copia = headless_imagen_crea(tipo, nat->ancho, nat->alto, nat->resolucionX, nat->resolucionY);
    std::memcpy(copia->pixels, nat->pixels, headless_imagen_bytes_pixels(nat->ancho, nat->alto));
    return copia;
}

// ---- PNG ----

#if defined(HEADLESS_CON_PNG) && !defined(HEADLESS_CON_WIC)

static uint32_t i_lee32be(const unsigned char *p)
{
    return ((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) | (uint32_t)p[3];
}

// The resolution of the pHYs chunk (dots per inch), when it is in metres and
// comes before the image data.
static void i_resolucion_png(const unsigned char *bytes, size_t tamanyo, ubulong *x, ubulong *y)
{
    *x = HEADLESS_RESOLUCION_POR_DEFECTO;
    *y = HEADLESS_RESOLUCION_POR_DEFECTO;
    size_t pos = 8;
    while (tamanyo >= 12 && pos <= tamanyo - 12) {
        uint32_t longitud = i_lee32be(bytes + pos);
        const unsigned char *tipo = bytes + pos + 4;
        if (longitud > tamanyo - 12 - pos)
            return;
        if (std::memcmp(tipo, "IDAT", 4) == 0)
            return;
        if (std::memcmp(tipo, "pHYs", 4) == 0 && longitud == 9) {
            const unsigned char *datos = bytes + pos + 8;
            if (datos[8] == 1) {
                *x = (ubulong)(((uint64_t)i_lee32be(datos) * 254u + 5000u) / 10000u);
                *y = (ubulong)(((uint64_t)i_lee32be(datos + 4) * 254u + 5000u) / 10000u);
            }
            return;
        }
        pos += 12u + longitud;
    }
}

// Whether every chunk up to IEND lies within the bytes present. libpng
// reserves a chunk's claimed length before it reads its data (text chunks
// among them), so a few bytes claiming 2 GiB are refused here instead.
static bool i_trozos_caben(const unsigned char *bytes, size_t tamanyo)
{
    size_t pos = 8;
    while (tamanyo >= 12 && pos <= tamanyo - 12) {
        uint32_t longitud = i_lee32be(bytes + pos);
        if (longitud > tamanyo - 12 - pos)
            return false;
        if (std::memcmp(bytes + pos + 4, "IEND", 4) == 0)
            return true;
        pos += 12u + longitud;
    }
    return false;
}

ImagenNativa_t *headless_png_decodifica(const unsigned char *bytes, size_t tamanyo)
{
    if (bytes == NULL || tamanyo < 8 || i_trozos_caben(bytes, tamanyo) == false)
        return NULL;
    png_image imagen;
    std::memset(&imagen, 0, sizeof(imagen));
    imagen.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&imagen, bytes, tamanyo) == 0)
        return NULL;
    if (imagen.width == 0 || imagen.height == 0
        || headless_imagen_dimensiones_validas(imagen.width, imagen.height) == false) {
        png_image_free(&imagen);
        return NULL;
    }
    imagen.format = PNG_FORMAT_BGRA;
    ubulong resolucionX, resolucionY;
    i_resolucion_png(bytes, tamanyo, &resolucionX, &resolucionY);
    ImagenNativa_t *nat = headless_imagen_crea(IMAGEN_PNG, imagen.width, imagen.height, resolucionX, resolucionY);
    if (png_image_finish_read(&imagen, NULL, nat->pixels, 0, NULL) == 0) {
        png_image_free(&imagen);
        headless_imagen_destruye(&nat);
        return NULL;
    }
    nat->fichero = fichmem_crea_con_datos(bytes, tamanyo);
    return nat;
}

fichmem_t *headless_png_codifica(const ImagenNativa_t *nat)
{
    png_image imagen;
    std::memset(&imagen, 0, sizeof(imagen));
    imagen.version = PNG_IMAGE_VERSION;
    imagen.width = nat->ancho;
    imagen.height = nat->alto;
    imagen.format = PNG_FORMAT_BGRA;
    png_alloc_size_t tamanyo = 0;
    if (png_image_write_to_memory(&imagen, NULL, &tamanyo, 0, nat->pixels, 0, NULL) == 0)
        return NULL;
    unsigned char *bytes = (unsigned char *)ubixspy_nousar_malloc(tamanyo);
    fichmem_t *fichero = NULL;
    if (png_image_write_to_memory(&imagen, bytes, &tamanyo, 0, nat->pixels, 0, NULL) != 0)
        fichero = fichmem_crea_con_datos(bytes, tamanyo);
    spy_free(bytes);
    return fichero;
}

#endif

// The compact file of pixels: PNG where the build writes it.
static fichmem_t *i_codifica_compacto(const ImagenNativa_t *nat, ubulong *tipo)
{
#ifdef HEADLESS_CON_PNG
    *tipo = IMAGEN_PNG;
    return headless_png_codifica(nat);
#else
    (void)nat;
    *tipo = IMAGEN_BMP;
    return NULL;
#endif
}

// ---- Decoding ----

ImagenNativa_t *headless_imagen_decodifica(ubulong tipo, const unsigned char *bytes, size_t tamanyo_bytes,
                                           ubulong tamanyo)
{
    if (bytes == NULL || tamanyo_bytes == 0)
        return NULL;
    ImagenNativa_t *nat = NULL;
    switch (tipo) {
    case IMAGEN_ICO:
    case IMAGEN_CUR:
        nat = headless_ico_decodifica(bytes, tamanyo_bytes, tamanyo, tipo == IMAGEN_CUR);
        break;
    case IMAGEN_BMP:
        nat = headless_bmp_decodifica(bytes, tamanyo_bytes);
        break;
    case IMAGEN_PCX:
        nat = headless_pcx_decodifica(bytes, tamanyo_bytes);
        break;
#ifdef HEADLESS_CON_JPEG
    case IMAGEN_JPG:
        nat = headless_jpeg_decodifica(bytes, tamanyo_bytes);
        break;
#endif
#ifdef HEADLESS_CON_PNG
    case IMAGEN_PNG:
        nat = headless_png_decodifica(bytes, tamanyo_bytes);
        break;
#endif
    default:
        return NULL;
    }
    if (nat != NULL && nat->fichero == NULL)
        nat->fichero = fichmem_crea_con_datos(bytes, tamanyo_bytes);
    return nat;
}

// ---- Drawing onto a device context ----

// Blends a source pixel (alpha not premultiplied) over a destination one.
static void i_mezcla(unsigned char *d, const unsigned char *s)
{
    unsigned a = s[3];
    if (a == 0)
        return;
    if (a == 255) {
        std::memcpy(d, s, 4);
        return;
    }
    for (int i = 0; i < 3; i++)
        d[i] = (unsigned char)((s[i] * a + d[i] * (255u - a) + 127u) / 255u);
    d[3] = (unsigned char)(a + (d[3] * (255u - a) + 127u) / 255u);
}

// What the drawing flags make of a source pixel: transparent (alpha 0) for
// the transparent colour, greyed (lighter grey) in IMAGEN_MODO_GRIS.
static void i_aplica_modo(unsigned char *p, UBBOOL transparente, ubulong colorTransparente, ubulong modo)
{
    if (transparente != FALSO && colorTransparente != IMAGEN_SIN_COLOR_TRANSPARENTE) {
        ubulong rgb = (ubulong)p[2] | ((ubulong)p[1] << 8) | ((ubulong)p[0] << 16);
        if (rgb == (colorTransparente & 0xFFFFFFu)) {
            p[3] = 0;
            return;
        }
    }
    if (modo == IMAGEN_MODO_GRIS) {
        unsigned luz = (p[2] * 299u + p[1] * 587u + p[0] * 114u) / 1000u;
        unsigned char gris = (unsigned char)(128u + luz / 2u);
        p[0] = p[1] = p[2] = gris;
    }
}

// Draws the source rectangle (xs, ys, ws, hs) of the image onto the
// parallelogram whose corners p1, p2 and p3 (the context's logical units) take
// the rectangle's top left, top right and bottom left corners. The corners are
// turned into device pixels first (mapping mode, world transform), so scaled,
// mirrored and rotated drawing are one case. The context's state is saved and
// its transform set to identity while the visible device pixels of the
// parallelogram are copied into a 32-bit DIB section, blended there and
// copied back; then the state is restored. A device pixel takes the source
// pixel under its centre (on a boundary, the lower one).
static void i_dibuja_paralelogramo(const ImagenNativa_t *nat, HDC dc, POINT p1, POINT p2, POINT p3, int64_t xs,
                                   int64_t ys, int64_t ws, int64_t hs, UBBOOL transparente,
                                   ubulong colorTransparente, ubulong modo)
{
    if (dc == NULL || ws <= 0 || hs <= 0 || nat->ancho == 0 || nat->alto == 0)
        return;
    POINT d[3] = {p1, p2, p3};
    if (LPtoDP(dc, d, 3) == FALSE)
        return;
    double ux = (double)d[1].x - d[0].x, uy = (double)d[1].y - d[0].y;
    double vx = (double)d[2].x - d[0].x, vy = (double)d[2].y - d[0].y;
    double det = ux * vy - uy * vx;
    if (std::fabs(det) < 1e-9)
        return;
    int64_t xsEsq[4] = {d[0].x, d[1].x, d[2].x, (int64_t)d[1].x + d[2].x - d[0].x};
    int64_t ysEsq[4] = {d[0].y, d[1].y, d[2].y, (int64_t)d[1].y + d[2].y - d[0].y};
    RECT caja;
    caja.left = (LONG)std::clamp<int64_t>(*std::min_element(xsEsq, xsEsq + 4), INT32_MIN, INT32_MAX);
    caja.top = (LONG)std::clamp<int64_t>(*std::min_element(ysEsq, ysEsq + 4), INT32_MIN, INT32_MAX);
    caja.right = (LONG)std::clamp<int64_t>(*std::max_element(xsEsq, xsEsq + 4), INT32_MIN, INT32_MAX);
    caja.bottom = (LONG)std::clamp<int64_t>(*std::max_element(ysEsq, ysEsq + 4), INT32_MIN, INT32_MAX);

    int guardado = SaveDC(dc);
    if (guardado == 0)
        return;
    if (GetGraphicsMode(dc) == GM_ADVANCED)
        ModifyWorldTransform(dc, NULL, MWT_IDENTITY);
    SetMapMode(dc, MM_TEXT);
    SetWindowOrgEx(dc, 0, 0, NULL);
    SetViewportOrgEx(dc, 0, 0, NULL);

    RECT clip, r;
    LONG ancho = 0, alto = 0;
    if (GetClipBox(dc, &clip) != ERROR && IntersectRect(&r, &caja, &clip) != FALSE) {
        ancho = r.right - r.left;
        alto = r.bottom - r.top;
    }
    HDC memoria = NULL;
    HBITMAP bitmap = NULL;
    void *bits = NULL;
    if (ancho > 0 && alto > 0 && headless_imagen_dimensiones_validas((uint64_t)ancho, (uint64_t)alto))
        memoria = CreateCompatibleDC(dc);
    if (memoria != NULL) {
        BITMAPINFO info;
        std::memset(&info, 0, sizeof(info));
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = ancho;
        info.bmiHeader.biHeight = -alto;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        bitmap = CreateDIBSection(memoria, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    }
    if (bitmap != NULL && bits != NULL) {
        HGDIOBJ anterior = SelectObject(memoria, bitmap);
        BitBlt(memoria, 0, 0, ancho, alto, dc, r.left, r.top, SRCCOPY);
        unsigned char *destino = (unsigned char *)bits;
        for (LONG y = 0; y < alto; y++)
            for (LONG x = 0; x < ancho; x++, destino += 4) {
                double qx = r.left + x + 0.5 - d[0].x, qy = r.top + y + 0.5 - d[0].y;
                double u = (qx * vy - qy * vx) / det, v = (ux * qy - uy * qx) / det;
                if (u < 0 || v < 0 || u >= 1 || v >= 1)
                    continue;
                int64_t sx = xs + std::max<int64_t>(0, (int64_t)std::ceil(u * ws) - 1);
                int64_t sy = ys + std::max<int64_t>(0, (int64_t)std::ceil(v * hs) - 1);
                if (sx < 0 || sy < 0 || sx >= (int64_t)nat->ancho || sy >= (int64_t)nat->alto)
                    continue;
                unsigned char s[4];
                std::memcpy(s, nat->pixels + ((size_t)sy * nat->ancho + (size_t)sx) * 4u, 4);
                i_aplica_modo(s, transparente, colorTransparente, modo);
                i_mezcla(destino, s);
            }
        BitBlt(dc, r.left, r.top, ancho, alto, memoria, 0, 0, SRCCOPY);
        SelectObject(memoria, anterior);
    }
    if (bitmap != NULL)
        DeleteObject(bitmap);
    if (memoria != NULL)
        DeleteDC(memoria);
    RestoreDC(dc, guardado);
}

static POINT i_punto(int64_t x, int64_t y)
{
    POINT p;
    p.x = (LONG)std::clamp<int64_t>(x, INT32_MIN, INT32_MAX);
    p.y = (LONG)std::clamp<int64_t>(y, INT32_MIN, INT32_MAX);
    return p;
}

// The source rectangle scaled into the box (x, y, w, h); a negative extent
// mirrors the image.
static void i_dibuja_parte(const ImagenNativa_t *nat, HDC dc, int64_t x, int64_t y, int64_t w, int64_t h,
                           int64_t xs, int64_t ys, int64_t ws, int64_t hs, UBBOOL transparente,
                           ubulong colorTransparente, ubulong modo)
{
    if (w == 0 || h == 0)
        return;
    i_dibuja_paralelogramo(nat, dc, i_punto(x, y), i_punto(x + w, y), i_punto(x, y + h), xs, ys, ws, hs,
                           transparente, colorTransparente, modo);
}

static void i_dibuja_escalado(const ImagenNativa_t *nat, void *dc, ublong x, ublong y, ublong ancho, ublong alto,
                              UBBOOL dibujaTransparente, ubulong colorTransparente, UBBOOL noAplicarDarkMode,
                              ubulong modo)
{
    i_comprueba(nat);
    (void)noAplicarDarkMode; // the headless layer draws no dark look
    i_dibuja_parte(nat, (HDC)dc, x, y, ancho, alto, 0, 0, nat->ancho, nat->alto, dibujaTransparente,
                   colorTransparente, modo);
}

// The eight values: the box (x, y, width, height) on the context and the
// rectangle (x, y, width, height) of the image drawn into it.
static void i_dibuja_con_recorte(const ImagenNativa_t *nat, void *dc, ublong x, ublong y, ublong ancho,
                                 ublong alto, ublong xImagen, ublong yImagen, ublong anchoImagen,
                                 ublong altoImagen, UBBOOL dibujaTransparente, ubulong colorTransparente,
                                 ubulong modo)
{
    i_comprueba(nat);
    i_dibuja_parte(nat, (HDC)dc, x, y, ancho, alto, xImagen, yImagen, anchoImagen, altoImagen,
                   dibujaTransparente, colorTransparente, modo);
}

// The context is the GDI+ renderer's, drawn through its device context; the
// corners are where the image's top left, top right and bottom left
// corners go.
static void i_dibuja_rotado(const ImagenNativa_t *nat, void *contexto, ublong x1, ublong y1, ublong x2,
                            ublong y2, ublong x3, ublong y3)
{
    i_comprueba(nat);
    HDC hdc = contexto != NULL ? (HDC)dgrafgdiplus_hdc((const dgrafgdiplus_t *)contexto) : NULL;
    if (hdc == NULL)
        return;
    i_dibuja_paralelogramo(nat, hdc, i_punto(x1, y1), i_punto(x2, y2), i_punto(x3, y3), 0, 0,
                           nat->ancho, nat->alto, FALSO, IMAGEN_SIN_COLOR_TRANSPARENTE, IMAGEN_MODO_NORMAL);
}

// ---- Icon and cursor handles ----

// A new handle of the pixels: an icon, or a cursor with the hot spot. The
// colour bitmap carries the alpha; the mask marks the pixels of alpha 0.
static HICON i_crea_icono(const ImagenNativa_t *nat, BOOL icono, DWORD calienteX, DWORD calienteY)
{
    if (nat->ancho == 0 || nat->alto == 0)
        return NULL;
    HDC memoria = CreateCompatibleDC(NULL);
    if (memoria == NULL)
        return NULL;
    BITMAPINFO info;
    std::memset(&info, 0, sizeof(info));
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = (LONG)nat->ancho;
    info.bmiHeader.biHeight = -(LONG)nat->alto;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bitsColor = NULL, *bitsFormaMascara = NULL;
    HBITMAP color = CreateDIBSection(memoria, &info, DIB_RGB_COLORS, &bitsColor, NULL, 0);
    HBITMAP formaMascara = CreateDIBSection(memoria, &info, DIB_RGB_COLORS, &bitsFormaMascara, NULL, 0);
    HBITMAP mascara = CreateCompatibleBitmap(memoria, (int)nat->ancho, (int)nat->alto);
    HICON resultado = NULL;
    if (color != NULL && formaMascara != NULL && mascara != NULL && bitsColor != NULL && bitsFormaMascara != NULL) {
        size_t n = (size_t)nat->ancho * nat->alto;
        std::memcpy(bitsColor, nat->pixels, n * 4u);
        uint32_t *forma = (uint32_t *)bitsFormaMascara;
        for (size_t i = 0; i < n; i++)
            forma[i] = nat->pixels[i * 4 + 3] == 0 ? 0x00FFFFFFu : 0u;
        // Colour to monochrome: the source's background colour gives 1.
        HDC memoriaMascara = CreateCompatibleDC(NULL);
        HGDIOBJ a1 = SelectObject(memoria, formaMascara);
        HGDIOBJ a2 = SelectObject(memoriaMascara, mascara);
        SetBkColor(memoria, RGB(255, 255, 255));
        BitBlt(memoriaMascara, 0, 0, (int)nat->ancho, (int)nat->alto, memoria, 0, 0, SRCCOPY);
        SelectObject(memoriaMascara, a2);
        SelectObject(memoria, a1);
        DeleteDC(memoriaMascara);
        ICONINFO ii;
        std::memset(&ii, 0, sizeof(ii));
        ii.fIcon = icono;
        ii.xHotspot = calienteX;
        ii.yHotspot = calienteY;
        ii.hbmMask = mascara;
        ii.hbmColor = color;
        resultado = CreateIconIndirect(&ii);
    }
    if (color != NULL)
        DeleteObject(color);
    if (formaMascara != NULL)
        DeleteObject(formaMascara);
    if (mascara != NULL)
        DeleteObject(mascara);
    DeleteDC(memoria);
    return resultado;
}

// ---- The operations ----

static void i_getDimension(const ImagenNativa_t *nat, ubulong *ancho, ubulong *alto)
{
    i_comprueba(nat);
    if (ancho != NULL)
        *ancho = nat->ancho;
    if (alto != NULL)
        *alto = nat->alto;
}

static void i_getResolucionOriginal(const ImagenNativa_t *nat, ubulong *x, ubulong *y)
{
    i_comprueba(nat);
    if (x != NULL)
        *x = nat->resolucionX;
    if (y != NULL)
        *y = nat->resolucionY;
}

// The four values: bits per pixel (32), the image type and the hot spot.
static void i_getInformacion(const ImagenNativa_t *nat, ubulong *bits, ubulong *tipo, ubulong *calienteX,
                             ubulong *calienteY)
{
    i_comprueba(nat);
    if (bits != NULL)
        *bits = 32;
    if (tipo != NULL)
        *tipo = nat->tipo;
    if (calienteX != NULL)
        *calienteX = nat->calienteX;
    if (calienteY != NULL)
        *calienteY = nat->calienteY;
}

static ImagenNativa_t *i_copia(const ImagenNativa_t *nat)
{
    i_comprueba(nat);
    ImagenNativa_t *copia = i_duplica_pixels(nat, nat->tipo);
    copia->calienteX = nat->calienteX;
    copia->calienteY = nat->calienteY;
    copia->ficheroBajoDemanda = nat->ficheroBajoDemanda;
    if (nat->fichero != NULL)
        copia->fichero = fichmem_copia(nat->fichero);
    return copia;
}

static void i_destruye(ImagenNativa_t **nat)
{
    headless_imagen_destruye(nat);
}

// The bitmap file made on demand for slot 21.
static void i_liberaRecursos(ImagenNativa_t *nat)
{
    i_comprueba(nat);
    fichmem_destruye(&nat->ficheroDerivado);
}

static ImagenNativa_t *i_creaDeRecurso(const RecursoImagen_t *recurso, ubulong tamanyo)
{
    headless_assert(recurso != NULL && recurso->datos != NULL);
    const DatosRecurso_t *datos = recurso->datos;
    return headless_imagen_decodifica(recurso->tipoImagen, datos->bytes, datos->tamanyo, tamanyo);
}

// The message-box icons: a disc (blue for information and question, amber for
// a warning, red for an error) with a white mark, on transparent pixels.
static ImagenNativa_t *i_creaPredefinida(ubulong tipo, ubulong ancho, ubulong alto)
{
    static const unsigned char colores[4][3] = {
        {0xD7, 0x78, 0x00}, {0x00, 0xB9, 0xFF}, {0x23, 0x11, 0xE8}, {0xD7, 0x78, 0x00}}; // blue, green, red bytes
    if (tipo > IMAGEN_PREDEFINIDA_PREGUNTA)
        return NULL;
    if (ancho == 0)
        ancho = 32;
    if (alto == 0)
        alto = 32;
    if (headless_imagen_dimensiones_validas(ancho, alto) == false || ancho > 1024 || alto > 1024)
        return NULL;
    ImagenNativa_t *nat = headless_imagen_crea(IMAGEN_BMP, ancho, alto, HEADLESS_RESOLUCION_POR_DEFECTO,
                                               HEADLESS_RESOLUCION_POR_DEFECTO);
    double cx = ancho / 2.0, cy = alto / 2.0, radio = std::min(ancho, alto) / 2.0;
    for (ubulong y = 0; y < alto; y++)
        for (ubulong x = 0; x < ancho; x++) {
            double dx = (x + 0.5 - cx) / radio, dy = (y + 0.5 - cy) / radio;
            unsigned char *p = nat->pixels + ((size_t)y * ancho + x) * 4u;
            if (dx * dx + dy * dy > 1.0)
                continue;
            bool marca = std::fabs(dx) < 0.12 && dy > -0.55 && dy < 0.55 && (dy < 0.25 || dy > 0.38);
            if (marca) {
                p[0] = p[1] = p[2] = 255;
            } else {
                std::memcpy(p, colores[tipo], 3);
            }
            p[3] = 255;
        }
    return nat;
}

static UBBOOL i_sonIguales(const ImagenNativa_t *nat1, const ImagenNativa_t *nat2)
{
    i_comprueba(nat1);
    i_comprueba(nat2);
    if (nat1->ancho != nat2->ancho || nat1->alto != nat2->alto)
        return FALSO;
    return std::memcmp(nat1->pixels, nat2->pixels, headless_imagen_bytes_pixels(nat1->ancho, nat1->alto)) == 0
        ? CIERTO
        : FALSO;
}

static UBBOOL i_esValida(const ImagenNativa_t *nat)
{
    i_comprueba(nat);
    return nat->ancho > 0 && nat->alto > 0 ? CIERTO : FALSO;
}

// The file bytes of a combined image: the compact form where the build writes
// one, otherwise a bitmap file; the image takes the type of its bytes.
static ImagenNativa_t *i_con_fichero(ImagenNativa_t *nat, fichmem_t **fichero)
{
    ubulong tipo;
    fichmem_t *bytes = i_codifica_compacto(nat, &tipo);
    if (bytes == NULL) {
        tipo = IMAGEN_BMP;
        bytes = headless_bmp_codifica(nat);
    }
    if (bytes == NULL) {
        headless_imagen_destruye(&nat);
        return NULL;
    }
    nat->tipo = tipo;
    nat->fichero = fichmem_copia(bytes);
    *fichero = bytes;
    return nat;
}

// The two side by side, top aligned; the uncovered part is transparent.
static ImagenNativa_t *i_concatena(const ImagenNativa_t *izquierda, const ImagenNativa_t *derecha,
                                   fichmem_t **fichero)
{
    i_comprueba(izquierda);
    i_comprueba(derecha);
    headless_assert(fichero != NULL);
    *fichero = NULL;
    uint64_t ancho = (uint64_t)izquierda->ancho + derecha->ancho;
    uint64_t alto = std::max(izquierda->alto, derecha->alto);
    if (ancho == 0 || alto == 0 || headless_imagen_dimensiones_validas(ancho, alto) == false)
        return NULL;
    ImagenNativa_t *nat = headless_imagen_crea(IMAGEN_BMP, (ubulong)ancho, (ubulong)alto, izquierda->resolucionX,
                                               izquierda->resolucionY);
    for (ubulong y = 0; y < alto; y++) {
        unsigned char *fila = nat->pixels + (size_t)y * ancho * 4u;
        if (y < izquierda->alto)
            std::memcpy(fila, izquierda->pixels + (size_t)y * izquierda->ancho * 4u, izquierda->ancho * 4u);
        if (y < derecha->alto)
            std::memcpy(fila + izquierda->ancho * 4u, derecha->pixels + (size_t)y * derecha->ancho * 4u,
                        derecha->ancho * 4u);
    }
    return i_con_fichero(nat, fichero);
}

// The overlay blended over the base at the top left corner, the base's size.
static ImagenNativa_t *i_sobrepone(const ImagenNativa_t *base, const ImagenNativa_t *encima, fichmem_t **fichero)
{
    i_comprueba(base);
    i_comprueba(encima);
    headless_assert(fichero != NULL);
    *fichero = NULL;
    if (base->ancho == 0 || base->alto == 0)
        return NULL;
    ImagenNativa_t *nat = i_duplica_pixels(base, IMAGEN_BMP);
    ubulong ancho = std::min(base->ancho, encima->ancho), alto = std::min(base->alto, encima->alto);
    for (ubulong y = 0; y < alto; y++)
        for (ubulong x = 0; x < ancho; x++)
            i_mezcla(nat->pixels + ((size_t)y * base->ancho + x) * 4u,
                     encima->pixels + ((size_t)y * encima->ancho + x) * 4u);
    return i_con_fichero(nat, fichero);
}

static void i_getBits(ImagenNativa_t *nat, ubulong *bitsPorPixel, ubulong *longitud, unsigned char **pixels,
                      unsigned char **paleta, ubulong *coloresPaleta, ubulong *ancho, ubulong *alto,
                      UBBOOL decodifica)
{
    i_comprueba(nat);
    (void)decodifica; // JPEG images are decoded when read
    if (bitsPorPixel != NULL)
        *bitsPorPixel = 32;
    if (longitud != NULL)
        *longitud = (ubulong)headless_imagen_bytes_pixels(nat->ancho, nat->alto);
    if (pixels != NULL)
        *pixels = nat->pixels;
    if (paleta != NULL)
        *paleta = NULL;
    if (coloresPaleta != NULL)
        *coloresPaleta = 0;
    i_getDimension(nat, ancho, alto);
}

static void i_getPuntoCaliente(const ImagenNativa_t *nat, ubulong *x, ubulong *y)
{
    i_comprueba(nat);
    if (x != NULL)
        *x = nat->calienteX;
    if (y != NULL)
        *y = nat->calienteY;
}

static ubulong i_getTipo(const ImagenNativa_t *nat)
{
    i_comprueba(nat);
    return nat->tipo;
}

// A cursor of the resource's image (the hot spot of a cursor file, else the
// top left corner); NULL for a metafile or damaged bytes.
static void *i_creaHandleDeRecurso(const RecursoImagen_t *recurso, ubulong reservado)
{
    headless_assert(recurso != NULL && recurso->datos != NULL);
    (void)reservado;
    ImagenNativa_t *nat = headless_imagen_decodifica(recurso->tipoImagen, recurso->datos->bytes,
                                                     recurso->datos->tamanyo, 0);
    if (nat == NULL)
        return NULL;
    HICON cursor = i_crea_icono(nat, FALSE, nat->calienteX, nat->calienteY);
    headless_imagen_destruye(&nat);
    return cursor;
}

static void *i_creaIcono(const ImagenNativa_t *nat, ubulong reservado)
{
    i_comprueba(nat);
    (void)reservado;
    return i_crea_icono(nat, TRUE, 0, 0);
}

// The colour of the top left pixel, RGB; white for an empty image.
static ubulong i_getColorFondoRGB(const ImagenNativa_t *nat)
{
    i_comprueba(nat);
    if (nat->ancho == 0 || nat->alto == 0)
        return 0xFFFFFFu;
    return (ubulong)nat->pixels[2] | ((ubulong)nat->pixels[1] << 8) | ((ubulong)nat->pixels[0] << 16);
}

// The bytes the image was built from; for a bitmap taken from a device, a
// bitmap file made on first use and kept. An image made of pixels has none.
static const fichmem_t *i_getFicheroMemoria(const ImagenNativa_t *nat)
{
    i_comprueba(nat);
    if (nat->fichero != NULL)
        return nat->fichero;
    if (nat->ficheroBajoDemanda == false)
        return NULL;
    ImagenNativa_t *propia = const_cast<ImagenNativa_t *>(nat);
    if (propia->ficheroDerivado == NULL)
        propia->ficheroDerivado = headless_bmp_codifica(nat);
    return propia->ficheroDerivado;
}

// RTF documents embed PNG and JPEG pictures: the image's own bytes when it is
// one, otherwise its PNG file where the build writes PNG.
static fichmem_t *i_getFicheroMemoriaParaRTF(const ImagenNativa_t *nat)
{
    i_comprueba(nat);
    if ((nat->tipo == IMAGEN_PNG || nat->tipo == IMAGEN_JPG) && nat->fichero != NULL)
        return fichmem_copia(nat->fichero);
    ubulong tipo;
    return i_codifica_compacto(nat, &tipo);
}

// The PNG form of a bitmap, icon, cursor or PCX image (flags unused); NULL for
// images already compact (PNG, JPEG) and where the build writes no PNG.
static Imagen_t *i_comprime(const ImagenNativa_t *nat, UBBOOL flag1, UBBOOL flag2)
{
    i_comprueba(nat);
    (void)flag1;
    (void)flag2;
    if (nat->tipo == IMAGEN_PNG || nat->tipo == IMAGEN_JPG || nat->ancho == 0 || nat->alto == 0)
        return NULL;
    ubulong tipo;
    fichmem_t *fichero = i_codifica_compacto(nat, &tipo);
    if (fichero == NULL)
        return NULL;
    ImagenNativa_t *compacta = i_duplica_pixels(nat, tipo);
    compacta->fichero = fichmem_copia(fichero);
    return imagen_construye_interna(&compacta, &fichero);
}

// The pixels of a bitmap: copied through a memory context holding it, or
// through the given context when the bitmap is selected there.
static Imagen_t *i_creaDeBitmap(void *bitmap, void *dc, ubulong resolucion)
{
    BITMAP bm;
    std::memset(&bm, 0, sizeof(bm));
    if (bitmap == NULL || GetObject((HBITMAP)bitmap, sizeof(bm), &bm) == 0)
        return NULL;
    if (bm.bmWidth <= 0 || bm.bmHeight == 0)
        return NULL;
    uint64_t ancho = (uint64_t)bm.bmWidth, alto = (uint64_t)(bm.bmHeight < 0 ? -(int64_t)bm.bmHeight : bm.bmHeight);
    if (headless_imagen_dimensiones_validas(ancho, alto) == false)
        return NULL;
    HDC origen = CreateCompatibleDC((HDC)dc);
    if (origen == NULL)
        return NULL;
    HDC lectura = origen;
    HGDIOBJ anterior = SelectObject(origen, (HBITMAP)bitmap);
    if (anterior == NULL) {
        // Selected elsewhere: read it where it is.
        if (dc == NULL || GetCurrentObject((HDC)dc, OBJ_BITMAP) != (HGDIOBJ)bitmap) {
            DeleteDC(origen);
            return NULL;
        }
        lectura = (HDC)dc;
    }
    ImagenNativa_t *nat = headless_imagen_crea(IMAGEN_BMP, (ubulong)ancho, (ubulong)alto, resolucion, resolucion);
    HDC memoria = CreateCompatibleDC((HDC)dc);
    BITMAPINFO info;
    std::memset(&info, 0, sizeof(info));
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = (LONG)ancho;
    info.bmiHeader.biHeight = -(LONG)alto;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = NULL;
    HBITMAP destino = memoria != NULL ? CreateDIBSection(memoria, &info, DIB_RGB_COLORS, &bits, NULL, 0) : NULL;
    bool leido = false;
    if (destino != NULL && bits != NULL) {
        HGDIOBJ a = SelectObject(memoria, destino);
        // The bitmap as it is: read in device pixels, whatever mapping or
        // transform the caller's context draws through (a mirrored one would
        // shift the copy by a pixel).
        int guardado = lectura != origen ? SaveDC(lectura) : 0;
        if (guardado != 0) {
            if (GetGraphicsMode(lectura) == GM_ADVANCED)
                ModifyWorldTransform(lectura, NULL, MWT_IDENTITY);
            SetMapMode(lectura, MM_TEXT);
            SetWindowOrgEx(lectura, 0, 0, NULL);
            SetViewportOrgEx(lectura, 0, 0, NULL);
        }
        if (lectura == origen || guardado != 0)
            leido = BitBlt(memoria, 0, 0, (int)ancho, (int)alto, lectura, 0, 0, SRCCOPY) != FALSE;
        if (guardado != 0)
            RestoreDC(lectura, guardado);
        SelectObject(memoria, a);
        if (leido) {
            std::memcpy(nat->pixels, bits, headless_imagen_bytes_pixels(nat->ancho, nat->alto));
            // What GDI draws leaves the fourth byte 0: the bitmap is opaque.
            for (size_t i = 0; i < (size_t)ancho * alto; i++)
                nat->pixels[i * 4 + 3] = 255;
            nat->ficheroBajoDemanda = true;
        }
    }
    if (destino != NULL)
        DeleteObject(destino);
    if (memoria != NULL)
        DeleteDC(memoria);
    if (anterior != NULL)
        SelectObject(origen, anterior);
    DeleteDC(origen);
    if (leido == false) {
        headless_imagen_destruye(&nat);
        return NULL;
    }
    return imagen_crea_interna(&nat);
}

// An enhanced metafile drawn at its own size (its bounds, device pixels) on
// white; the image keeps the metafile's bytes as its file. NULL for an empty
// or too large picture.
static Imagen_t *i_creaDeEnhMetafile(void *metafile)
{
    ENHMETAHEADER cabecera;
    std::memset(&cabecera, 0, sizeof(cabecera));
    if (metafile == NULL || GetEnhMetaFileHeader((HENHMETAFILE)metafile, sizeof(cabecera), &cabecera) == 0)
        return NULL;
    int64_t ancho = (int64_t)cabecera.rclBounds.right - cabecera.rclBounds.left + 1;
    int64_t alto = (int64_t)cabecera.rclBounds.bottom - cabecera.rclBounds.top + 1;
    if (ancho <= 0 || alto <= 0 || headless_imagen_dimensiones_validas((uint64_t)ancho, (uint64_t)alto) == false)
        return NULL;
    UINT tamanyo = GetEnhMetaFileBits((HENHMETAFILE)metafile, 0, NULL);
    if (tamanyo == 0)
        return NULL;
    std::vector<unsigned char> bytes(tamanyo);
    if (GetEnhMetaFileBits((HENHMETAFILE)metafile, tamanyo, bytes.data()) != tamanyo)
        return NULL;

    BITMAPINFO info;
    std::memset(&info, 0, sizeof(info));
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = (LONG)ancho;
    info.bmiHeader.biHeight = -(LONG)alto;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC memoria = CreateCompatibleDC(NULL);
    void *bits = NULL;
    HBITMAP destino = memoria != NULL ? CreateDIBSection(memoria, &info, DIB_RGB_COLORS, &bits, NULL, 0) : NULL;
    bool dibujado = false;
    ImagenNativa_t *nat = NULL;
    if (destino != NULL && bits != NULL) {
        HGDIOBJ a = SelectObject(memoria, destino);
        RECT todo = {0, 0, (LONG)ancho, (LONG)alto};
        FillRect(memoria, &todo, (HBRUSH)GetStockObject(WHITE_BRUSH));
        // The frame spans the bounds' first to last pixel: played onto the
        // same span, one unit is one pixel.
        RECT destino_1a1 = {0, 0, (LONG)ancho - 1, (LONG)alto - 1};
        dibujado = PlayEnhMetaFile(memoria, (HENHMETAFILE)metafile, &destino_1a1) != FALSE;
        SelectObject(memoria, a);
        if (dibujado) {
            nat = headless_imagen_crea(IMAGEN_EMF, (ubulong)ancho, (ubulong)alto, 96, 96);
            std::memcpy(nat->pixels, bits, headless_imagen_bytes_pixels(nat->ancho, nat->alto));
            for (size_t i = 0; i < (size_t)ancho * (size_t)alto; i++)
                nat->pixels[i * 4 + 3] = 255;
        }
    }
    if (destino != NULL)
        DeleteObject(destino);
    if (memoria != NULL)
        DeleteDC(memoria);
    if (nat == NULL)
        return NULL;
    fichmem_t *fichero = fichmem_crea_con_datos(bytes.data(), bytes.size());
    nat->fichero = fichmem_copia(fichero);
    return imagen_construye_interna(&nat, &fichero);
}

// Windows metafiles are not read by this layer.
static Imagen_t *i_creaDeMetafile(void *metafile)
{
    (void)metafile;
    return NULL;
}

// 32-bit pixels of the given length, or none (a zeroed image of the size).
static Imagen_t *i_creaDeBits(ubulong bitsPorPixel, ubulong ancho, ubulong alto, const unsigned char *pixels,
                              ubulong longitud, const unsigned char *paleta, ubulong coloresPaleta, ubulong resolucion)
{
    (void)paleta;
    (void)coloresPaleta;
    if (bitsPorPixel != 32 || headless_imagen_dimensiones_validas(ancho, alto) == false)
        return NULL;
    if (pixels != NULL && longitud != headless_imagen_bytes_pixels(ancho, alto))
        return NULL;
    ImagenNativa_t *nat = headless_imagen_crea(IMAGEN_BMP, ancho, alto, resolucion, resolucion);
    if (pixels != NULL)
        std::memcpy(nat->pixels, pixels, longitud);
    return imagen_crea_interna(&nat);
}

// A PNG image larger than the maxima shrinks, keeping its proportions (each
// new pixel the average of the ones it covers), and its bytes are written
// again. Other images, and a PNG that fits, are left as they are.
static void i_preparaParaWeb(ImagenNativa_t *nat, ubulong anchoMax, ubulong altoMax)
{
    i_comprueba(nat);
#ifdef HEADLESS_CON_PNG
    if (nat->tipo != IMAGEN_PNG || nat->ancho == 0 || nat->alto == 0)
        return;
    double escala = 1.0;
    if (anchoMax != UB_ULONG_MAX && anchoMax < nat->ancho)
        escala = std::min(escala, (double)anchoMax / nat->ancho);
    if (altoMax != UB_ULONG_MAX && altoMax < nat->alto)
        escala = std::min(escala, (double)altoMax / nat->alto);
    if (escala >= 1.0)
        return;
    ubulong ancho = std::max<ubulong>(1, (ubulong)(nat->ancho * escala));
    ubulong alto = std::max<ubulong>(1, (ubulong)(nat->alto * escala));
    if (anchoMax != UB_ULONG_MAX)
        ancho = std::min(ancho, std::max<ubulong>(anchoMax, 1));
    if (altoMax != UB_ULONG_MAX)
        alto = std::min(alto, std::max<ubulong>(altoMax, 1));
    ImagenNativa_t *nueva = headless_imagen_crea(IMAGEN_PNG, ancho, alto, nat->resolucionX, nat->resolucionY);
    for (ubulong y = 0; y < alto; y++) {
        size_t y0 = (size_t)y * nat->alto / alto, y1 = std::max(y0 + 1, (size_t)(y + 1) * nat->alto / alto);
        for (ubulong x = 0; x < ancho; x++) {
            size_t x0 = (size_t)x * nat->ancho / ancho, x1 = std::max(x0 + 1, (size_t)(x + 1) * nat->ancho / ancho);
            uint64_t suma[4] = {};
            for (size_t sy = y0; sy < y1; sy++)
                for (size_t sx = x0; sx < x1; sx++)
                    for (int c = 0; c < 4; c++)
                        suma[c] += nat->pixels[(sy * nat->ancho + sx) * 4u + c];
            uint64_t n = (uint64_t)(y1 - y0) * (x1 - x0);
            for (int c = 0; c < 4; c++)
                nueva->pixels[((size_t)y * ancho + x) * 4u + c] = (unsigned char)((suma[c] + n / 2) / n);
        }
    }
    fichmem_t *fichero = headless_png_codifica(nueva);
    if (fichero != NULL) {
        std::swap(nat->pixels, nueva->pixels);
        std::swap(nat->ancho, nueva->ancho);
        std::swap(nat->alto, nueva->alto);
        fichmem_destruye(&nat->fichero);
        nat->fichero = fichero;
        fichmem_destruye(&nat->ficheroDerivado);
    }
    headless_imagen_destruye(&nueva);
#else
    (void)anchoMax;
    (void)altoMax;
#endif
}

static Imagen_t *i_convierte_bitmap_a_png(const ImagenNativa_t *nat, UBBOOL esBmp)
{
    i_comprueba(nat);
    (void)esBmp;
#ifdef HEADLESS_CON_PNG
    fichmem_t *fichero = headless_png_codifica(nat);
    if (fichero == NULL)
        return NULL;
    ImagenNativa_t *png = i_duplica_pixels(nat, IMAGEN_PNG);
    png->fichero = fichmem_copia(fichero);
    return imagen_construye_interna(&png, &fichero);
#else
    return NULL;
#endif
}

ImagenImpl_t *headless_crea_implementacion_imagen(void)
{
    return imagen_creaImpl(
        i_getDimension, i_getResolucionOriginal, i_getInformacion, i_copia, i_destruye, i_liberaRecursos,
        i_creaDeRecurso, i_creaPredefinida, i_sonIguales, i_esValida, i_concatena, i_sobrepone, i_getBits,
        i_getPuntoCaliente, i_getTipo, i_creaHandleDeRecurso, i_creaIcono, i_dibuja_escalado, i_dibuja_rotado,
        i_dibuja_con_recorte, i_getColorFondoRGB, i_getFicheroMemoria, i_getFicheroMemoriaParaRTF, i_comprime,
        i_creaDeBitmap, i_creaDeEnhMetafile, i_creaDeMetafile, i_creaDeBits, i_preparaParaWeb,
        i_convierte_bitmap_a_png);
}
