/* Dialog timers. The main timer is id 1; further timers take ids from
 * dialogo_id_nuevo_timer, from 2 on. Each tick reaches the timer receivers as
 * an action event of code 0, with idTimerEventoActual telling them which
 * timer it is.
 *
 * Invariants:
 * - idTimerEventoActual is the id of the innermost tick being delivered and
 *   UB_ULONG_MAX outside any tick: a tick saves the value it finds and puts it
 *   back afterwards, so a tick delivered from inside another (a receiver that
 *   pumps messages) leaves the outer receiver reading its own id.
 * - A receiver may close or destroy the dialog: after the dispatch the record
 *   is touched only while its component is still alive.
 * - The further timers started and not stopped are kept with their periods
 *   (idsTimersDados, msTimersDados, one place each), so that the native layer
 *   starts those set before the window existed when it builds the window. */
#define VST_LUGAR DIALOGO_LUGAR
#include "dialogs/dialogo_int.h"
#include "core/vstassert.h"
#include "core/vestrol_int.h"

#include <vestrol/dialogo.h>
#include <vestrol/listarcp.h>
#include <vestrol/rcpaccion.h>

static Componente_t *i_comp(const Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(dialogo->comp);
    return dialogo->comp;
}

void dialogo_setTimer(Dialogo_t *dialogo, ubulong milisegundos)
{
    vst_assert_no_null(dialogo);
    vst_assert(milisegundos > 0);
    dialogo->milisegundosTimer = milisegundos;
    dialogoimpl_t *impl = dialogo_getImpl(dialogo);
    if (impl != NULL)
        impl->setTimer(dialogo, milisegundos);
}

void dialogo_detenTimer(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    dialogoimpl_t *impl = dialogo_getImpl(dialogo);
    if (impl != NULL)
        impl->setTimer(dialogo, 0);
}

void dialogo_reanudaTimer(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    vst_assert(dialogo->milisegundosTimer > 0);
    dialogoimpl_t *impl = dialogo_getImpl(dialogo);
    if (impl != NULL)
        impl->setTimer(dialogo, dialogo->milisegundosTimer);
}

ubulong dialogo_id_nuevo_timer(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    return dialogo->idSiguienteTimer++;
}

static ubulong i_indice_timer(const Dialogo_t *dialogo, ubulong id)
{
    if (dialogo->idsTimersDados == NULL)
        return UB_ULONG_MAX;
    return arr_BuscarULong(dialogo->idsTimersDados, id);
}

static void i_anota_timer(Dialogo_t *dialogo, ubulong id, ubulong milisegundos)
{
    ubulong indice = i_indice_timer(dialogo, id);
    if (milisegundos == 0) {
        if (indice != UB_ULONG_MAX) {
            arr_BorrarULong(dialogo->idsTimersDados, indice);
            arr_BorrarULong(dialogo->msTimersDados, indice);
        }
        return;
    }
    if (dialogo->idsTimersDados == NULL) {
        dialogo->idsTimersDados = arr_CreaULong(0);
        dialogo->msTimersDados = arr_CreaULong(0);
    }
    if (indice != UB_ULONG_MAX)
        arr_SetULong(dialogo->msTimersDados, indice, milisegundos);
    else {
        arr_AppendULong(dialogo->idsTimersDados, id);
        arr_AppendULong(dialogo->msTimersDados, milisegundos);
    }
}

static void i_timer_dado(Dialogo_t *dialogo, ubulong id_timer, ubulong milisegundos)
{
    vst_assert(id_timer >= 2 && id_timer != UB_ULONG_MAX);
    i_anota_timer(dialogo, id_timer, milisegundos);
    dialogoimpl_t *impl = dialogo_getImpl(dialogo);
    if (impl != NULL) {
        vst_assert_no_null(impl->set_timer_dado);
        impl->set_timer_dado(dialogo, id_timer, milisegundos);
    }
}

void dialogo_reanuda_timer_dado(Dialogo_t *dialogo, ubulong id, ubulong milisegundos)
{
    vst_assert_no_null(dialogo);
    vst_assert(milisegundos > 0);
    i_timer_dado(dialogo, id, milisegundos);
}

void dialogo_deten_timer_dado(Dialogo_t *dialogo, ubulong id)
{
    vst_assert_no_null(dialogo);
    i_timer_dado(dialogo, id, 0);
}

static void i_tick(Dialogo_t *dialogo, ubulong id)
{
    Componente_t *comp = i_comp(dialogo);
    ubulong anterior = dialogo->idTimerEventoActual;
    dialogo->idTimerEventoActual = id;
    comp_nousar_procesaAccionEnLista(comp, dialogo->receptoresTimer, 0, CIERTO);
    if (vestrol_esta_vivo(comp) == CIERTO)
        dialogo->idTimerEventoActual = anterior;
}

void dialogo_procesaEventoTimer(Dialogo_t *dialogo)
{
    i_tick(dialogo, 1);
}

void dialogo_procesa_evento_timer_dado(Dialogo_t *dialogo, ubulong id)
{
    vst_assert(id >= 2 && id != UB_ULONG_MAX);
    i_tick(dialogo, id);
}

ubulong dialogo_get_id_timer_evento_actual(const Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    return dialogo->idTimerEventoActual;
}

void dialogo_anadeReceptorTimer(Dialogo_t *dialogo, ReceptorAccion_t *rcp)
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(rcp);
    listarcp_anadeReceptor(&dialogo->receptoresTimer, rcp, ReceptorAccion_t);
}

void dialogo_quitaReceptorTimer(Dialogo_t *dialogo, ReceptorAccion_t *rcp)
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(rcp);
    listarcp_quitaReceptor(&dialogo->receptoresTimer, rcp, ReceptorAccion_t);
}

void dialogo_quitaReceptoresTimer(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    listarcp_destruyeListaReceptores(&dialogo->receptoresTimer, rcpaccion_destruye, ReceptorAccion_t);
}
