/* Border layout, as the library's own modules reach it. */
#ifndef VESTROL_LAYOUT_DISPBORD_H
#define VESTROL_LAYOUT_DISPBORD_H

#include <vestrol/dispbord.h>

#endif
