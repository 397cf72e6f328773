/* Border layout (DISP_BORDE): up to five children around a centre. The top
 * and bottom children run across the full width, the right and left ones
 * stand between them and the centre takes what is left. Splitter bars may
 * stand between the centre and each side (children 5 to 8); children from
 * index 9 on are menus, which the layout leaves alone.
 *
 * Child indices of the positions: top 0, left 1, centre 2, right 3, bottom 4;
 * bars: 5 top, 6 left, 7 right, 8 bottom. */
#ifndef VESTROL_DISPBORD_H
#define VESTROL_DISPBORD_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

/* Positions. */
enum {
    BORDE_CENTRO = 0,
    BORDE_ARRIBA = 1,
    BORDE_ABAJO = 2,
    BORDE_DERECHA = 3,
    BORDE_IZQUIERDA = 4
};

/* Sides of a splitter bar. */
enum {
    BORDE_LADO_ARRIBA = 1,
    BORDE_LADO_ABAJO = 2,
    BORDE_LADO_DERECHA = 3,
    BORDE_LADO_IZQUIERDA = 4
};

/* A new border layout with no margin between cells. */
VESTROL_API DispMgr_t *dispborde_creaDisposicionEnBordes(void);

/* The child at a position of a container laid out in borders, or NULL. */
VESTROL_API Componente_t *dispborde_getEnBorde(Componente_t *comp, ubulong posicion);
/* Puts hijo at a position (comp_setHijo at its child index). */
VESTROL_API void dispborde_setEnBorde(Componente_t *comp, Componente_t *hijo, ubulong posicion);
/* Margin between a side and the centre. */
VESTROL_API void dispborde_setMargenEntreCeldas(Componente_t *comp, unsigned short margen);
/* Puts a splitter bar between the centre and a side (lado 1 to 4). barraPropia:
 * the caller's own bar keeps its look; estilo 0 to 3 (pnlmovil.h); color a
 * background colour or ULONG_MAX. */
VESTROL_API void dispborde_anadePanelMovil(Componente_t *comp, Componente_t *barra, UBBOOL barraPropia,
                                           ubulong estilo, ubulong color, ubulong lado);

UB_END_C

#endif
