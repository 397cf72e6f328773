/* Figures, regions, paths and world transforms of the Linux Win32 stand-in
 * (included by windows.h). */
#ifndef VSTWIN32_WINGDI_FIGURAS_H
#define VSTWIN32_WINGDI_FIGURAS_H

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif
