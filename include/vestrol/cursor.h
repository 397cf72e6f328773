/* Mouse cursors handed to the native layer: the system cursors by a small id,
 * and cursors read from built-in image resources, made once per process and
 * destroyed at process exit. A cursor is a native cursor handle (HCURSOR). */
#ifndef VESTROL_CURSOR_H
#define VESTROL_CURSOR_H

#include <vestrol/vstbase.h>
#include <vestrol/recursos.h>

/* Ids of the system cursors (also the cursor ids of components). */
#define CURSOR_SISTEMA_FLECHA 0u
#define CURSOR_SISTEMA_ESPERA 1u
#define CURSOR_SISTEMA_CRUZ 2u
#define CURSOR_SISTEMA_FLECHA_ESPERA 3u
#define CURSOR_SISTEMA_TAMANO_OESTE_ESTE 4u
#define CURSOR_SISTEMA_TAMANO_NORTE_SUR 5u
#define CURSOR_SISTEMA_TAMANO_TODO 6u
#define CURSOR_SISTEMA_NO_PERMITIDO 7u
#define CURSOR_SISTEMA_AYUDA 8u

UB_BEGIN_C

/* The shared system cursor of the id (not to be destroyed); any other id is
 * an internal error. */
VESTROL_API void *cursor_sistema(ubulong id);

/* The cursor made from the built-in resource that the function fills: read
 * through the image implementation on the first call with that function and
 * returned on every later one; the library destroys it at process exit. NULL
 * while the resource gives no cursor (it is asked again on the next call). */
VESTROL_API void *nousar_definido(func_recursoImagen_t func_recursoImagen);

UB_END_C

#endif
