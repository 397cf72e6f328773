#include <vestrol/pnpaleta.h>

/* Dark-mode switch of the theme settings; off when the library is loaded. */
static UBBOOL s_dark_mode = FALSO;

void pnpaleta_set_dark_mode(UBBOOL valor)
{
    s_dark_mode = valor;
}

UBBOOL pnpaleta_get_dark_mode(void)
{
    return s_dark_mode;
}

UBBOOL pnpaleta_con_full_ownerdraw(void)
{
    return s_dark_mode;
}
