// The example's to-do outline: a small document of the host's own, shown as
// a tabulated list. Headings stand at tab level 0, their items at level 1
// with a check box.
#ifndef VESTROL_EXAMPLE_DOCUMENTO_TAREAS_H
#define VESTROL_EXAMPLE_DOCUMENTO_TAREAS_H

#include <vestrol/vstbase.h>

// An editable list over the host's outline. The list edits a copy; when the
// dialog's data are accepted it hands the copy back and the host prints its
// outline, one line per document line with its tab level and text.
Componente_t *tareas_crea_lista(void);
// Queues the user's steps on the list: a line retyped in place, an item
// ticked and a heading dragged with its items above the first heading.
void tareas_encola_guion(void);

#endif
