/* What the component core asks of dialogs: declared with the exported
 * interface of the dialog module. */
#ifndef VESTROL_DIALOGS_DIALOGO_H
#define VESTROL_DIALOGS_DIALOGO_H

#include <vestrol/dialogo.h>

#endif
