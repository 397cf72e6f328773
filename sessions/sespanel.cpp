#define VST_LUGAR "sespanel (VESTROL.DLL)"
#include <vestrol/sesiones.h>
#include <vestrol/sespanel.h>
#include "core/vstassert.h"

/* Whether a panel session records or replays now. Panel sessions are not
 * recorded yet, so the hooks below do nothing in any state. */
static UBBOOL i_hay_sesion_de_paneles(void)
{
    switch (sesiones_EstadoSesion()) {
    case SIN_SESION:
        return FALSO;
    case SESION_GRABANDO:
    case SESION_REPRODUCIENDO:
        return CIERTO;
    default:
        vst_default_error();
        return FALSO;
    }
}

void sespanel_instala_receptores_componente(Componente_t *comp)
{
    vst_assert_no_null(comp);
    (void)i_hay_sesion_de_paneles();
}

void sespanel_graba_evento_tecla(const EventoTecla_t *evt)
{
    vst_assert_no_null(evt);
    (void)i_hay_sesion_de_paneles();
}
