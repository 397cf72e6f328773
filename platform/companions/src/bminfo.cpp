/*
 * Keeps one dark-mode flag, normalised to CIERTO or FALSO when set.
 */
#include <companions/bminfo.h>

static UBBOOL s_dark_mode = FALSO;

void bminfo_set_dark_mode(UBBOOL dark_mode)
{
    s_dark_mode = dark_mode != FALSO ? CIERTO : FALSO;
}

UBBOOL bminfo_get_dark_mode(void)
{
    return s_dark_mode;
}
