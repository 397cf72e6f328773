/* Theme settings: the look every component asks for. */
#ifndef VESTROL_PNPALETA_H
#define VESTROL_PNPALETA_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

VESTROL_API void pnpaleta_set_dark_mode(UBBOOL valor);
VESTROL_API UBBOOL pnpaleta_get_dark_mode(void);
/* Full owner drawing of controls is on exactly while dark mode is on. */
VESTROL_API UBBOOL pnpaleta_con_full_ownerdraw(void);

UB_END_C

#endif
