/* What the theme asks of the colour settings (see <vestrol/pnlcolor.h>). */
#ifndef VESTROL_DIALOGS_PNLCOLOR_H
#define VESTROL_DIALOGS_PNLCOLOR_H

#include <vestrol/pnlcolor.h>

#endif
