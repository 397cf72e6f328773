/* The native dialog table. */
#define VST_LUGAR "dialogo (VESTROL.DLL)"
#include "dialogs/dialogo_int.h"
#include "core/vstassert.h"

#include <companions/ubixspy.h>

// Gathers the native layer's functions into one newly allocated table, which the library uses to
// drive a dialog's window, and returns it. Each slot takes the parameter of the same name. The
// parameters don't follow the order of the slots: setTimer and set_timer_dado come second and
// third here but are slots 4 and 5 of the struct, so a caller must go by this signature. Several
// parameters share a type, such as abrir, cerrar and notificaAyuda, so the compiler accepts them
// swapped. No pointer is checked here.
dialogoimpl_t *dialogoimpl_crea(
    dialogoimpl_setMenu_t setMenu,
    dialogoimpl_setTimer_t setTimer,
    dialogoimpl_set_timer_dado_t set_timer_dado,
    dialogoimpl_op_t abrir,
    dialogoimpl_op_t cerrar,
    dialogoimpl_mover_t mover,
    dialogoimpl_setFlag_t minimiza,
    dialogoimpl_setFlag_t maximiza,
    dialogoimpl_restauraEnCoordenada_t restauraEnCoordenada,
    dialogoimpl_setFlag_t setSiempreEncima,
    dialogoimpl_setTransparencia_t setTransparencia,
    dialogoimpl_setFlag_t activa,
    dialogoimpl_op_t notificaAyuda,
    dialogoimpl_consulta_t procesaMensaje,
    dialogoimpl_consulta_t estaIconizado,
    dialogoimpl_op_t notificaCambioVisibilidad,
    dialogoimpl_getHandleVentana_t getHandleVentana,
    dialogoimpl_dibujaAyudaDialogosAntiguos_t dibujaAyudaDialogosAntiguos,
    dialogoimpl_op_t flash_window)
{
    dialogoimpl_t *impl = UBIXSPY_CALLOC(1, dialogoimpl_t);
    impl->setMenu = setMenu;
    impl->abrir = abrir;
    impl->cerrar = cerrar;
    impl->mover = mover;
    impl->setTimer = setTimer;
    impl->set_timer_dado = set_timer_dado;
    impl->minimiza = minimiza;
    impl->maximiza = maximiza;
    impl->restauraEnCoordenada = restauraEnCoordenada;
    impl->setSiempreEncima = setSiempreEncima;
    impl->setTransparencia = setTransparencia;
    impl->activa = activa;
    impl->notificaAyuda = notificaAyuda;
    impl->procesaMensaje = procesaMensaje;
    impl->estaIconizado = estaIconizado;
    impl->notificaCambioVisibilidad = notificaCambioVisibilidad;
    impl->getHandleVentana = getHandleVentana;
    impl->dibujaAyudaDialogosAntiguos = dibujaAyudaDialogosAntiguos;
    impl->flash_window = flash_window;
    return impl;
}
