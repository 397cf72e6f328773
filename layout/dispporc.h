/* Percentage layout, as the library's own modules reach it. */
#ifndef VESTROL_LAYOUT_DISPPORC_H
#define VESTROL_LAYOUT_DISPPORC_H

#include <vestrol/dispporc.h>

#endif
