/* Assertions of the library's own sources. Each source file defines VST_LUGAR,
 * its location word, before including this header, for example
 *     #define VST_LUGAR "toolkit (VESTROL.DLL)"
 * The companion decides what a failed assertion does; no code relies on what
 * follows one. */
#ifndef VESTROL_CORE_VSTASSERT_H
#define VESTROL_CORE_VSTASSERT_H

#include <companions/ubassert.h>

#ifndef VST_LUGAR
#error "define VST_LUGAR before including core/vstassert.h"
#endif

#define vst_assert(expr) \
    do { if (!(expr)) error_interno(#expr, VST_LUGAR, __LINE__, 0); } while (0)

#define vst_assert_no_null(p) \
    do { if ((p) == NULL) error_interno("(" #p ") != NULL", VST_LUGAR, __LINE__, 0); } while (0)

#define vst_assert_msg(expr, msg) \
    do { if (!(expr)) error_interno_msg(#expr, (msg), VST_LUGAR, __LINE__); } while (0)

/* As vst_assert, reporting the system's own text where it differs from the code's. */
#define vst_assert_texto(expr, texto) \
    do { if (!(expr)) error_interno((texto), VST_LUGAR, __LINE__, 0); } while (0)

/* Code that must not be reached. */
#define vst_error() error_interno("", VST_LUGAR, __LINE__, 0)

/* Default branch of a switch over an enumeration. */
#define vst_default_error() error_interno_default_error(VST_LUGAR, __LINE__)

#endif
