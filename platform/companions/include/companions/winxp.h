/* Windows' appearance. */
#ifndef COMPANIONS_WINXP_H
#define COMPANIONS_WINXP_H

#include <companions/ubbase.h>

UB_BEGIN_C

/* CIERTO when Windows shows visual themes (uxtheme's IsThemeActive); FALSO
 * where there is no such system (the Linux build). */
UBCOMP_API UBBOOL winxp_es_windows_apariencia_XP_con_temas_activos(void);

UB_END_C

#endif
