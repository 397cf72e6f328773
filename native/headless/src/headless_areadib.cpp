// The drawing area's own table: each operation journaled; sizes from the
// component, the bars standing at the area's position.
#include "headless_int.h"

#include <headless/headless_areadib.h>
#include <vestrol/areadib.h>
#include <vestrol/vestrol.h>

// Journals what the library asks of a drawing area and answers its size and position queries from
// the record, with no native window behind it. Six functions go to areadib_creaImpl as one table,
// each checking its pointers before it writes its entry. The first three leave only that entry;
// the other three also fill the caller's outputs.
void *headless_crea_tabla_areadib(void);

namespace {

void i_imprime(AreaDib_t *area)
{
    headless_assert(area != NULL);
    headless_diario_anota("areadib_imprime", area->comp, "");
}

// The offsets are only journaled: posicionX and posicionY stay untouched, so this call alone does
// not change what i_posicionScroll answers.
void i_scrollVentana(AreaDib_t *area, ublong dx, ublong dy)
{
    headless_assert(area != NULL);
    headless_diario_anota("areadib_scrollVentana", area->comp, headless_args({headless_arg_num(dx), headless_arg_num(dy)}));
}

void i_actualizaScroll(AreaDib_t *area, UBBOOL flag)
{
    headless_assert(area != NULL);
    headless_diario_anota("areadib_actualizaScroll", area->comp,
                          headless_args({headless_arg_num(flag), headless_arg_num(area->posicionX),
                                         headless_arg_num(area->posicionY)}));
}

void i_posicionScroll(AreaDib_t *area, ublong *x, ublong *y)
{
    headless_assert(area != NULL && x != NULL && y != NULL);
    headless_diario_anota("areadib_posicionScroll", area->comp, "");
    *x = area->posicionX;
    *y = area->posicionY;
}

void i_tamano(AreaDib_t *area, ubulong *ancho, ubulong *alto)
{
    headless_assert(area != NULL && ancho != NULL && alto != NULL);
    headless_diario_anota("areadib_tamano", area->comp, "");
    comp_getDimension(area->comp, ancho, alto);
}

void i_tamanoSinScroll(AreaDib_t *area, ubulong *ancho, ubulong *alto)
{
    headless_assert(area != NULL && ancho != NULL && alto != NULL);
    headless_diario_anota("areadib_tamanoSinScroll", area->comp, "");
    // The lengths are unsigned, so each is compared before the bar is taken off: a side 5 pixels
    // longer than the bar answers 5, an equal or shorter one 0 instead of wrapping round.
    comp_getDimension(area->comp, ancho, alto);
    *ancho = *ancho > HEADLESS_ANCHO_BARRA_SCROLL ? *ancho - HEADLESS_ANCHO_BARRA_SCROLL : 0;
    *alto = *alto > HEADLESS_ANCHO_BARRA_SCROLL ? *alto - HEADLESS_ANCHO_BARRA_SCROLL : 0;
}

} // namespace

void *headless_crea_tabla_areadib(void)
{
    return areadib_creaImpl(i_imprime, i_scrollVentana, i_actualizaScroll, i_posicionScroll, i_tamano,
                            i_tamanoSinScroll);
}
