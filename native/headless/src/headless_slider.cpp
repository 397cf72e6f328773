// The slider's table in the headless layer, and the user's moves. A move
// stops at the slider's limits, as the native control stops there.
#include "headless_int.h"

#include <headless/headless_slider.h>
#include <vestrol/trackbar.h>
#include <vestrol/vestrol.h>

#include <cstdio>

// Notes the calls a slider's table receives and moves the slider as a user would, by whole steps
// of its increment. The slots keep no state here; the move reads range, value and increment from
// the record and passes a changed value back through the library before raising the action.
void *headless_crea_tabla_trackbar(void);

namespace {

std::string i_texto_double(double valor)
{
    // At most ten significant digits are written, so 0.1 reads 0.1 and not its longer binary
    // expansion.
    char texto[64];
    snprintf(texto, sizeof(texto), "%.10g", valor);
    return texto;
}

void i_setValor(TrackBar_t *trackbar, double valor)
{
    headless_assert(trackbar != NULL);
    headless_diario_anota("trackbar_setValor", trackbar_getComponente(trackbar), i_texto_double(valor));
}

void i_setIncremento(TrackBar_t *trackbar, double incremento)
{
    headless_assert(trackbar != NULL);
    headless_diario_anota("trackbar_setIncremento", trackbar_getComponente(trackbar), i_texto_double(incremento));
}

void i_setTooltip(TrackBar_t *trackbar, const wchar_t *texto)
{
    headless_assert(trackbar != NULL);
    headless_diario_anota("trackbar_setTooltip", trackbar_getComponente(trackbar), headless_arg_texto(texto));
}

} // namespace

void *headless_crea_tabla_trackbar(void)
{
    return trackbar_creaImpl(i_setValor, i_setIncremento, i_setTooltip);
}

double headless_trackbar_mueve(Componente_t *comp, ublong pasos)
{
    TrackBar_t *trackbar = trackbar_getTrackBar(comp);
    double minimo = 0., maximo = 0.;
    trackbar_getRango(trackbar, &minimo, &maximo);
    double anterior = trackbar_getValor(trackbar);
    // With value 2, increment 0.5 and three steps back this gives 0.5, which a minimum of 1 then
    // raises to 1.
    double nuevo = anterior + (double)pasos * trackbar_getIncremento(trackbar);
    if (nuevo < minimo)
        nuevo = minimo;
    if (nuevo > maximo)
        nuevo = maximo;
    headless_diario_anota("trackbar_mueve", comp, headless_args({headless_arg_num(pasos), i_texto_double(nuevo)}));
    // A move stopped where it began yields the very same double, so an exact comparison is enough
    // to raise no action.
    if (nuevo != anterior) {
        trackbar_setValor(trackbar, nuevo);
        comp_procesaAccion(comp, 0);
    }
    return nuevo;
}
