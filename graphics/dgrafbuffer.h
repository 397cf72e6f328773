/* Off-screen buffers of a Windows device context: a memory context with a
 * bitmap of a window's size, remade only when the window's size or the
 * target context changes, so steady repaints allocate nothing. Internal to
 * the library; interface thread only. */
#ifndef VESTROL_GRAPHICS_DGRAFBUFFER_H
#define VESTROL_GRAPHICS_DGRAFBUFFER_H

#include <companions/ubbase.h>

#include <windows.h>

typedef struct DGrafBuffer_t
{
    HDC hdc_buffer;          /* NULL when making the buffer failed */
    HBITMAP bitmap;          /* selected into hdc_buffer */
    HGDIOBJ bitmap_anterior; /* what hdc_buffer held before the bitmap */
    HDC hdc_destino;         /* not owned */
    ublong ancho_ventana, alto_ventana;
    ublong ancho_buffer, alto_buffer;
} DGrafBuffer_t;

/* Makes *buffer for hwnd's outer size over hdc_destino, or remakes it when
 * the size or the target changed; otherwise leaves it as it is. Writes the
 * buffer's memory context to *hdc_buffer (when given), or NULL when making it
 * failed: the buffer is then destroyed and *buffer cleared. */
void dgrafbuffer_prepara(DGrafBuffer_t **buffer, HWND hwnd, HDC hdc_destino, HDC *hdc_buffer);

/* Copies the target into the buffer (the buffer's size, from the origin). */
void dgrafbuffer_guarda(const DGrafBuffer_t *buffer);

/* Copies the buffer onto the target (the buffer's size, from the origin). */
void dgrafbuffer_repon(const DGrafBuffer_t *buffer);

UBBOOL dgrafbuffer_hay_buffer(const DGrafBuffer_t *buffer);

/* Releases the memory context and its bitmap, frees the record and clears
 * *buffer. */
void dgrafbuffer_destruye(DGrafBuffer_t **buffer);

#endif
