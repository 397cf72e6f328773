/* The native windows of the headless layer, as the kind tables keep them.
 *
 * A component's window exists from the kind table's crea to its cierra (or
 * destruyeTrasCerrar). While it exists the layer keeps what the library told
 * it: the window it was attached to (anadeHijo), and its visible, enabled and
 * marked states. A new window starts with the component's own visible,
 * enabled and marked flags, as a native window is created with the styles
 * the record asks for, and attached to no parent. The mouse capture belongs
 * to at most one window: capturaRaton with the flag set gives it to that
 * window, with the flag clear ends it; closing the window that holds it ends
 * it too.
 *
 * Every slot is still journaled (headless.h); this is the state those calls
 * leave behind. Everything here is forgotten by headless_reinicia. */
#ifndef HEADLESS_HEADLESS_VENTANAS_H
#define HEADLESS_HEADLESS_VENTANAS_H

#include <headless/headless.h>

UB_BEGIN_C

typedef struct headless_ventana_t {
    /* The component whose window this one was last attached to, or NULL. */
    Componente_t *padre;
    UBBOOL visible;
    UBBOOL activa;
    UBBOOL marcada;
} headless_ventana_t;

/* CIERTO while comp's window exists, with its state copied into *ventana
 * (which may be NULL); FALSO otherwise, *ventana untouched. */
HEADLESS_API UBBOOL headless_ventana_estado(const Componente_t *comp, headless_ventana_t *ventana);

/* The component whose window holds the mouse capture, or NULL; *valor (may be
 * NULL) receives the value given with the capture. */
HEADLESS_API Componente_t *headless_ventana_con_captura(ubulong *valor);

UB_END_C

#endif
