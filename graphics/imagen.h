/* Reference-counted image handle (only what the core needs so far). */
#ifndef VESTROL_GRAPHICS_IMAGEN_H
#define VESTROL_GRAPHICS_IMAGEN_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

/* Drops one holder of the image and clears the caller's pointer. */
void imagen_destruye(Imagen_t **imagen);

UB_END_C

#endif
