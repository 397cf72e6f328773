// The check box's own table in the headless layer: its one operation, which
// shows a state on the window, is journaled as "estado" with the state.
#include "headless_int.h"

#include <vestrol/check.h>

namespace {

void i_estado(Check_t *check, ublong estado)
{
    headless_assert(check != NULL);
    headless_diario_anota("estado", check_getComponente(check), headless_arg_num(estado));
}

} // namespace

void *headless_crea_tabla_check(void)
{
    return check_creaImpl(i_estado);
}
