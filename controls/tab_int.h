/* Shared between the tab control's sources. */
#ifndef VESTROL_CONTROLS_TAB_INT_H
#define VESTROL_CONTROLS_TAB_INT_H

#include <vestrol/tab.h>

struct tab_impl_t {
    tab_func_setCarpeta_t setCarpeta;
    tab_func_setNumSolapas_t setNumSolapas;
    tab_func_setColorRGB_t setColorRGB;
    tab_func_setTexto_t setTexto;
    tab_func_setImagen_t setImagen;
    tab_func_posRelativa_t dame_pos_raton_relativa_a_solapa;
    tab_func_posDeRelativa_t dame_pos_raton_de_pos_relativa_a_solapa;
    tab_func_rectangulo_t rectanguloSolapa;
    tab_func_solapa_t inserta_solapa;
    tab_func_solapa_t oculta_solapa;
    tab_func_redibuja_t redibuja;
};

/* The native table while the window exists, else NULL. */
tab_impl_t *tab_implVentana(const Tab_t *tab);

/* The rectangle of a tab through the kind's table, which must exist (with
 * or without a window). */
void tab_rectanguloSolapa(Tab_t *tab, ubulong solapa, tab_rectangulo_t *rectangulo);

/* The three functions of the control's help manager. */
ArrPuntero *tab_ayudaZonas(Componente_t *comp);
wchar_t *tab_ayudaTexto(Componente_t *comp, ublong *x, ublong *y, ubulong *indice);
UBBOOL tab_hayAyuda(Componente_t *comp);

#endif
