/* Icons and cursors of the Linux Win32 stand-in (included by windows.h). */
#ifndef VSTWIN32_WINUSER_ICONOS_H
#define VSTWIN32_WINUSER_ICONOS_H

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif
