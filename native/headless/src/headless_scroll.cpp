// The scroll bar's table in the headless layer, and the user's scrolling.
// The position a scroll reaches is computed in 64 bits and stopped at the
// bar's limits, as the native control stops there.
#include "headless_int.h"

#include <headless/headless_scroll.h>
#include <vestrol/scrollp.h>
#include <vestrol/vestrol.h>

#include <cstdint>

// Notes in the diary what the library asks of a scroll bar and plays the user's scrolling on it.
// The two slot functions handed over in the table only write a diary line, while the scrolling
// function reads range, increments and position from the bar's record, works out the new position
// and sends it back through the library.
void *headless_crea_tabla_scroll(void);

namespace {

void i_setPosicion(Scroll_t *scroll, ublong posicion)
{
    headless_assert(scroll != NULL);
    headless_diario_anota("scroll_setPosicion", scrollp_getComponente(scroll), headless_arg_num(posicion));
}

void i_setRango(Scroll_t *scroll, ublong minimo, ublong maximo, ublong posicion, ubulong tamanyo_pagina)
{
    headless_assert(scroll != NULL);
    headless_diario_anota("scroll_setRango", scrollp_getComponente(scroll),
                          headless_args({headless_arg_num(minimo), headless_arg_num(maximo),
                                         headless_arg_num(posicion), headless_arg_num(tamanyo_pagina)}));
}

} // namespace

void *headless_crea_tabla_scroll(void)
{
    return scrollp_creaImpl(i_setPosicion, i_setRango);
}

ublong headless_scroll_desplaza(Componente_t *comp, ublong lineas, ublong paginas)
{
    Scroll_t *scroll = scrollp_getScroll(comp);
    ublong minimo = 0, maximo = 0;
    scrollp_getRango(scroll, &minimo, &maximo);
    ubulong linea = 0, pagina = 0;
    scrollp_getIncrementos(scroll, &linea, &pagina);
    ublong anterior = scrollp_getPosicion(scroll);
    // Each factor is widened before the product. From 50, two lines of 5 and one page of 20 back
    // give 40.
    int64_t nuevo = (int64_t)anterior + (int64_t)lineas * (int64_t)linea + (int64_t)paginas * (int64_t)pagina;
    if (nuevo < minimo)
        nuevo = minimo;
    if (nuevo > maximo)
        nuevo = maximo;
    headless_diario_anota(
        "scroll_desplaza", comp,
        headless_args({headless_arg_num(lineas), headless_arg_num(paginas), headless_arg_num(nuevo)}));
    if ((ublong)nuevo != anterior) {
        // The position is set before the action is raised, so its receivers read the new one.
        // Scrolling further at a limit raises nothing.
        scrollp_setPosicion(scroll, (ublong)nuevo);
        comp_procesaAccion(comp, 0);
    }
    return (ublong)nuevo;
}
