// The spin kind's table in the headless layer, and the user's steps on its
// arrows. The value a step reaches is computed in 64 bits and stopped at
// the ends of the spin's range, as the native control stops there.
#include "headless_int.h"

#include <headless/headless_spin.h>
#include <vestrol/spin.h>

#include <cstdint>

void *headless_crea_tabla_spin(void);

namespace {

void i_nativo(Spin_t *spin)
{
    headless_assert(spin != NULL);
    headless_diario_anota("spin_nativo", spin_getComponente(spin), std::string());
}

void i_setValor(Spin_t *spin, ublong valor)
{
    headless_assert(spin != NULL);
    headless_diario_anota("spin_setValor", spin_getComponente(spin), headless_arg_num(valor));
}

} // namespace

void *headless_crea_tabla_spin(void)
{
    return spin_creaImpl(i_nativo, i_setValor);
}

ublong headless_spin_pulsa(Componente_t *comp, ublong pasos)
{
    Spin_t *spin = spin_getSpin(comp);
    ublong minimo = 0, maximo = 0;
    spin_dameRango(spin, &minimo, &maximo);
    int64_t nuevo = (int64_t)spin_dameValor(spin) + (int64_t)pasos;
    if (nuevo < minimo)
        nuevo = minimo;
    if (nuevo > maximo)
        nuevo = maximo;
    headless_diario_anota("spin_pulsa", comp, headless_args({headless_arg_num(pasos), headless_arg_num(nuevo)}));
    if ((ublong)nuevo != spin_dameValor(spin))
        spin_notificaCambioValor(spin, (ublong)nuevo);
    return spin_dameValor(spin);
}
