/* Off-screen buffers.
 *
 * A record that exists always has its memory context and bitmap: a
 * preparation that cannot make them destroys the record, so callers test the
 * pointer (or the context handed back) and draw on the target directly. */
#define VST_LUGAR "dgrafbuffer (VESTROL.DLL)"
#include "graphics/dgrafbuffer.h"

#include "core/vstassert.h"

#include <companions/ubixspy.h>

// The one window width whose bitmap is made a pixel wider.
static const ublong i_ANCHO_AMPLIADO = 1024;

// Keeps a memory context and bitmap for drawing a window off screen and copies blocks between it
// and the target context. dgrafbuffer_prepara comes first: it compares the window's outer size and
// the target with those recorded, and has i_rehaz release and rebuild everything when one differs.
// After that dgrafbuffer_guarda and dgrafbuffer_repon copy one way or the other with the recorded
// sizes. The target context is borrowed and not released here.
static void i_libera_recursos(DGrafBuffer_t *buffer)
{
    if (buffer->hdc_buffer != NULL)
    {
        // GDI does not delete a bitmap while it is selected in a context, so the earlier object
        // goes back first.
        if (buffer->bitmap_anterior != NULL)
            SelectObject(buffer->hdc_buffer, buffer->bitmap_anterior);
        if (buffer->bitmap != NULL)
            DeleteObject(buffer->bitmap);
        DeleteDC(buffer->hdc_buffer);
    }
    buffer->hdc_buffer = NULL;
    buffer->bitmap = NULL;
    buffer->bitmap_anterior = NULL;
    buffer->hdc_destino = NULL;
}

static void i_rehaz(DGrafBuffer_t *buffer, ublong ancho, ublong alto, HDC hdc_destino)
{
    i_libera_recursos(buffer);
    buffer->ancho_ventana = ancho;
    buffer->alto_ventana = alto;
    // A window 1024 wide gets a bitmap 1025 wide. ancho_ventana keeps 1024, the figure compared at
    // the next call, so the extra pixel does not force a rebuild each time.
    buffer->ancho_buffer = ancho == i_ANCHO_AMPLIADO ? ancho + 1 : ancho;
    buffer->alto_buffer = alto;
    buffer->hdc_buffer = CreateCompatibleDC(hdc_destino);
    if (buffer->hdc_buffer != NULL)
    {
        buffer->bitmap = CreateCompatibleBitmap(hdc_destino, buffer->ancho_buffer, buffer->alto_buffer);
        if (buffer->bitmap != NULL)
            buffer->bitmap_anterior = SelectObject(buffer->hdc_buffer, buffer->bitmap);
    }
    buffer->hdc_destino = hdc_destino;
}

void dgrafbuffer_prepara(DGrafBuffer_t **buffer, HWND hwnd, HDC hdc_destino, HDC *hdc_buffer)
{
    vst_assert_no_null(buffer);
    RECT exterior;
    BOOL res = GetWindowRect(hwnd, &exterior);
    vst_assert(res);
    ublong ancho = exterior.right - exterior.left;
    ublong alto = exterior.bottom - exterior.top;

    if (*buffer == NULL)
    {
        *buffer = UBIXSPY_CALLOC(1, DGrafBuffer_t);
        i_rehaz(*buffer, ancho, alto, hdc_destino);
    }
    else if ((*buffer)->hdc_destino != hdc_destino || (*buffer)->ancho_ventana != ancho || (*buffer)->alto_ventana != alto)
        i_rehaz(*buffer, ancho, alto, hdc_destino);

    HDC hdc = NULL;
    // A NULL bitmap covers both failures of i_rehaz, since without a memory context none is
    // created. The record is cleared, so the next call tries again from the start.
    if ((*buffer)->bitmap != NULL)
        hdc = (*buffer)->hdc_buffer;
    else
        dgrafbuffer_destruye(buffer);
    if (hdc_buffer != NULL)
        *hdc_buffer = hdc;
}

void dgrafbuffer_guarda(const DGrafBuffer_t *buffer)
{
    vst_assert_no_null(buffer);
    vst_assert_no_null(buffer->hdc_buffer);
    BitBlt(buffer->hdc_buffer, 0, 0, buffer->ancho_buffer, buffer->alto_buffer, buffer->hdc_destino, 0, 0, SRCCOPY);
}

void dgrafbuffer_repon(const DGrafBuffer_t *buffer)
{
    vst_assert_no_null(buffer);
    vst_assert_no_null(buffer->hdc_buffer);
    BitBlt(buffer->hdc_destino, 0, 0, buffer->ancho_buffer, buffer->alto_buffer, buffer->hdc_buffer, 0, 0, SRCCOPY);
}

UBBOOL dgrafbuffer_hay_buffer(const DGrafBuffer_t *buffer)
{
    vst_assert_no_null(buffer);
    return buffer->hdc_buffer != NULL ? CIERTO : FALSO;
}

void dgrafbuffer_destruye(DGrafBuffer_t **buffer)
{
    vst_assert_no_null(buffer);
    vst_assert_no_null(*buffer);
    i_libera_recursos(*buffer);
    UBIXSPY_FREE(buffer, DGrafBuffer_t);
}
