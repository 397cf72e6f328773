#define VST_LUGAR "sespanel (VESTROL.DLL)"
#include <vestrol/sesiones.h>
#include <vestrol/sespanel.h>
#include "core/vstassert.h"

void sespanel_instala_receptores_componente(Componente_t *comp)
{
    vst_assert_no_null(comp);
    switch (sesiones_EstadoSesion()) {
    case SIN_SESION:
        return;
    case SESION_GRABANDO:
    case SESION_REPRODUCIENDO:
        /* Panel sessions are not recorded yet. */
        return;
    default:
        vst_default_error();
    }
}

void sespanel_graba_evento_tecla(const EventoTecla_t *evt)
{
    vst_assert_no_null(evt);
    switch (sesiones_EstadoSesion()) {
    case SIN_SESION:
        return;
    case SESION_GRABANDO:
    case SESION_REPRODUCIENDO:
        /* Panel sessions are not recorded yet. */
        return;
    default:
        vst_default_error();
    }
}
