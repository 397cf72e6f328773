/* Drag-and-drop registrations of a component (only what the core needs so far). */
#ifndef VESTROL_CORE_DRAGDROP_H
#define VESTROL_CORE_DRAGDROP_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

/* Destroys a drag-source or drop-target registration and clears the pointer. */
void dragdrop_destruye(void **registro);

UB_END_C

#endif
