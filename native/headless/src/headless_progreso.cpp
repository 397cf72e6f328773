// The progress bar's kind table: each notice is journaled with the bar's
// position, so tests see what the native layer was told.
#include "headless_int.h"

#include <vestrol/progreso.h>

namespace {

void i_notificaCambio(Progreso_t *progres)
{
    headless_assert(progres != NULL);
    headless_diario_anota("progres_notificaCambio", progres->comp, headless_arg_num(progres->posicion));
}

} // namespace

void *headless_crea_tabla_progreso(void)
{
    return progres_creaImpl(i_notificaCambio);
}
