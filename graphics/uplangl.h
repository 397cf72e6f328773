/* OpenGL output companion. There is no OpenGL here: this stand-in keeps what
 * each hand-over gives it, so callers and tests can see what reached it.
 * Interface thread only. */
#ifndef VESTROL_GRAPHICS_UPLANGL_H
#define VESTROL_GRAPHICS_UPLANGL_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

/* What one hand-over gave the companion. */
typedef struct UplanglSalida_t
{
    void *vista;      /* the caller's view */
    void *escena;     /* the caller's scene */
    void *hdc;        /* the device context to draw on */
    ubulong color_fondo;
} UplanglSalida_t;

/* Opens output of the scene in the view onto hdc over the background colour.
 * The stand-in records the call and answers CIERTO when hdc is given. */
UBBOOL uplangl_abre_salida_para_dispositivo(void *vista, void *escena, void *hdc, ubulong color_fondo);

/* The hand-overs received so far (oldest first) and forgetting them. */
ubulong uplangl_num_salidas(void);
UBBOOL uplangl_salida(ubulong indice, UplanglSalida_t *salida);
void uplangl_olvida_salidas(void);

UB_END_C

#endif
