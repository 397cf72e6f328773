/* The wrapper of a foreign native window: a window of the host that the
 * library did not create, which a dummy dialog stands for (as the parent of
 * real dialogs). The flag is 1 when dialogs whose parent is that dummy dialog
 * keep their placement relative to the window's top-left corner, else 0. */
#ifndef VESTROL_HANDLE_H
#define VESTROL_HANDLE_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef struct handleVentana handleVentana;

/* A wrapper of hwnd (required). */
VESTROL_API handleVentana *handle_crea(void *hwnd, unsigned short flag);
/* A wrapper with no window and flag 0 (the dummy main dialog). */
VESTROL_API handleVentana *handle_creaFicticio(void);
/* Frees the wrapper (the window stays the host's) and clears the pointer;
 * called by the dialog that owns it. */
VESTROL_API void handle_destruye(handleVentana **handleVentana);

VESTROL_API void *handle_getHwnd(const handleVentana *handleVentana);
VESTROL_API unsigned short handle_getFlag(const handleVentana *handleVentana);

/* The screen position of the window's top-left corner; the wrapper must have
 * a window and both outputs are required. The window belongs to the host,
 * which may have destroyed it: then the answer is FALSO and the position 0, 0. */
VESTROL_API UBBOOL handle_getPosicion(const handleVentana *handleVentana, ublong *left, ublong *top);

UB_END_C

#endif
