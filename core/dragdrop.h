/* Drag-and-drop registrations of a component: what the core needs beyond the
 * public header. */
#ifndef VESTROL_CORE_DRAGDROP_H
#define VESTROL_CORE_DRAGDROP_H

#include <vestrol/dragdrop.h>

UB_BEGIN_C

/* Destroys a drag-source or drop-target registration with its datum and
 * clears the pointer. */
void dragdrop_destruye(void **registro);

UB_END_C

#endif
