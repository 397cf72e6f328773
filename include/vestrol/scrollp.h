/* Scroll bars (kind IT_SCROLL): a position between two limits, moved in
 * line and page steps, optionally bound to the caller's variable.
 *
 * Positions, limits and page sizes are 32-bit signed integers. A bar made
 * with scrollp_creaDouble keeps them in hundredths of the caller's unit,
 * each rounded to the nearest hundredth, so a value written back is the one
 * shown (an untouched 0.29 stays 0.29). Every conversion of a double is
 * checked against the 32-bit range first; a value out of it is an internal
 * error.
 *
 * The library has no notification entry point for scroll bars: the native
 * layer keeps the position current with scrollp_setPosicion while the user
 * scrolls. With a window, changes of position and range go to the kind's
 * table; without one only the record changes. Accepting the dialog's data
 * writes the position into the bound variable when it differs. */
#ifndef VESTROL_SCROLLP_H
#define VESTROL_SCROLLP_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef struct Scroll_t Scroll_t;
typedef struct scrollpimpl_t scrollpimpl_t;

/* Values of tipo_valor. */
#define SCROLLP_VALOR_ULONG 0  /* the numbers are the caller's values */
#define SCROLLP_VALOR_DOUBLE 1 /* the numbers are the caller's values x 100 */

/* The kind record (the component's item); read by the native layer.
 * Invariant: valor_minimo <= posicion <= valor_maximo. */
struct Scroll_t {
    Componente_t *comp;
    ubulong tipo_valor;
    ublong valor_minimo;
    ublong valor_maximo;
    ublong posicion;
    ubulong incremento_linea;
    ubulong tamanyo_pagina;
    UBBOOL vertical;
    UBBOOL continuo;
};

/* The kind table's slots, each receiving the bar first. */
typedef void (*scrollp_setPosicion_t)(Scroll_t *scroll, ublong posicion);
typedef void (*scrollp_setRango_t)(Scroll_t *scroll, ublong minimo, ublong maximo, ublong posicion,
                                   ubulong tamanyo_pagina);

/* The kind table, built by the native layer (slots asserted when called). */
VESTROL_API scrollpimpl_t *scrollp_creaImpl(scrollp_setPosicion_t setPosicion, scrollp_setRango_t setRango);

/* Constructors: minimum <= maximum (signed) and a page size above 0. The
 * position is the variable's value, which must lie within the limits, or
 * the minimum without variable. The record is written into *scroll when
 * scroll is not NULL. A tab stop; line step 1.
 * scrollp_creaULong takes the numbers unchanged (unsigned taken as signed),
 * bound to a 32-bit signed variable. */
VESTROL_API Componente_t *scrollp_creaULong(const char *id, ubulong minimo, ubulong maximo, ubulong tamanyo_pagina,
                                            ublong *variable, UBBOOL vertical, UBBOOL continuo,
                                            Scroll_t **scroll);
/* The numbers in hundredths, bound to a double variable. */
VESTROL_API Componente_t *scrollp_creaDouble(const char *id, double minimo, double maximo, double tamanyo_pagina,
                                             double *variable, UBBOOL vertical, UBBOOL continuo,
                                             Scroll_t **scroll);

VESTROL_API Scroll_t *scrollp_getScroll(const Componente_t *comp_scroll);
VESTROL_API Componente_t *scrollp_getComponente(const Scroll_t *scroll);

/* A position within the limits (asserted), stored and shown while the window exists. */
VESTROL_API void scrollp_setPosicion(Scroll_t *scroll, ublong posicion);
/* The same with an unsigned argument taken as signed. */
VESTROL_API void scrollp_setPosicionULong(Scroll_t *scroll, ubulong posicion);
/* A bar of doubles only: the position becomes valor x 100 rounded to nearest. */
VESTROL_API void scrollp_setPosicionDouble(Scroll_t *scroll, double valor);
VESTROL_API ublong scrollp_getPosicion(const Scroll_t *scroll);
/* An integer bar with a position >= 0. */
VESTROL_API ubulong scrollp_getPosicionULong(const Scroll_t *scroll);
/* A bar of doubles: the position / 100. */
VESTROL_API double scrollp_getPosicionDouble(const Scroll_t *scroll);

/* New limits, page size and position: maximo and posicion up to 0x7FFFFFFF,
 * then as signed minimo <= posicion <= maximo and a page size other than 0;
 * a page size of 0xFFFFFFFF keeps the old one. With a window the stored
 * values go to setRango. */
VESTROL_API void scrollp_setRangoULong(Scroll_t *scroll, ubulong minimo, ubulong maximo, ubulong tamanyo_pagina,
                                       ubulong posicion);
/* The stored limits (hundredths for a bar of doubles); each output may be NULL. */
VESTROL_API void scrollp_getRango(const Scroll_t *scroll, ublong *minimo, ublong *maximo);
/* The line step and the page step (the page size, or the number of
 * positions when that is smaller); each output may be NULL. */
VESTROL_API void scrollp_getIncrementos(const Scroll_t *scroll, ubulong *linea, ubulong *pagina);

VESTROL_API UBBOOL scrollp_es_scroll_vertical(const Scroll_t *scroll);
VESTROL_API UBBOOL scrollp_es_scroll_continuo(const Scroll_t *scroll);
/* The component's own visible flag, whatever its parents. */
VESTROL_API UBBOOL scrollp_esVisible(const Scroll_t *scroll);

UB_END_C

#endif
