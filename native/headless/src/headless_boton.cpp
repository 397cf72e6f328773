// The button kind's own table: its one kind-level query, journaled. The
// headless layer draws no selector backgrounds, so the query answers no image.
#include "headless_int.h"

#include <vestrol/boton.h>

static Imagen_t *i_dame_imagen_fondo_boton_selector(ubulong a, UBBOOL b, ubulong c)
{
    headless_diario_anota("dame_imagen_fondo_boton_selector", NULL,
                          headless_args({headless_arg_num(a), headless_arg_num(b), headless_arg_num(c)}));
    return NULL;
}

void *headless_crea_tabla_boton(void)
{
    return boton_creaImpl(i_dame_imagen_fondo_boton_selector);
}
