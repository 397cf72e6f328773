/* Border layout: the child at each of five positions. */
#ifndef VESTROL_LAYOUT_DISPBORD_H
#define VESTROL_LAYOUT_DISPBORD_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

enum {
    BORDE_CENTRO = 0,
    BORDE_ARRIBA = 1,
    BORDE_ABAJO = 2,
    BORDE_DERECHA = 3,
    BORDE_IZQUIERDA = 4
};

/* The child at a position of a container laid out in borders, or NULL. */
Componente_t *dispborde_getEnBorde(Componente_t *comp, ubulong posicion);

UB_END_C

#endif
