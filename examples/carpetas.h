// The example's "Folders" tab: a tree of the account's folders beside the
// account's to-do list.
#ifndef VESTROL_EXAMPLE_CARPETAS_H
#define VESTROL_EXAMPLE_CARPETAS_H

#include <vestrol/vstbase.h>

// The tab's panel (titled "Folders").
Panel_t *carpetas_crea_panel(void);
// Queues the user's steps: open the tab, work on the to-do list, open a
// folder and pick a document in it.
void carpetas_encola_guion(void);

#endif
