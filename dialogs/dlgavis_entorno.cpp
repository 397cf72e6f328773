/* What the message boxes read of the process: whether it runs as a service,
 * the test-run variables, the notice log and the localized Yes and No, each
 * taken from its companion. */
#define VST_LUGAR "dlgavis (VESTROL.DLL)"
#include "dialogs/dlgavis_int.h"
#include "core/vstassert.h"

#include <companions/dlginfobu.h>
#include <companions/msgaviso.h>
#include <companions/servicio.h>
#include <companions/ubenv.h>
#include <companions/ubixstr.h>

dlgavis_entorno_t dlgavis_entorno_actual(void)
{
    dlgavis_entorno_t entorno;
    entorno.servicio = servicio_esta_como_servicio() == CIERTO;
    entorno.ubixtest = env_esta_definido("UBIXTEST") == CIERTO;
    entorno.parartest = env_esta_definido("PARARTEST") == CIERTO;
    entorno.sesiones = env_esta_definido("SESIONES") == CIERTO;
    entorno.noMostrar = env_esta_definido("UBIX_NO_MOSTRAR_DIALOGOS") == CIERTO;
    return entorno;
}

void dlgavis_registra_aviso(const wchar_t *texto)
{
    vst_assert_no_null(texto);
    msg_guarda_aviso_u(texto);
}

wchar_t *dlgavis_texto_si(void)
{
    return widestr_copia(dlginfobu_Si());
}

wchar_t *dlgavis_texto_no(void)
{
    return widestr_copia(dlginfobu_No());
}
