/* The native layer's dialog table. The native layer builds it with
 * dialogoimpl_crea and hands it over as the own table of kind IT_DIALOGO (the
 * last word of that kind's compimpl_t, freed with it). The library calls it
 * only while the dialog's component has its window. */
#ifndef VESTROL_DIALOGOIMPL_H
#define VESTROL_DIALOGOIMPL_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef struct dialogoimpl_t dialogoimpl_t;

typedef void (*dialogoimpl_op_t)(Dialogo_t *dialogo);
typedef void (*dialogoimpl_setMenu_t)(Dialogo_t *dialogo, void *menu);
typedef void (*dialogoimpl_mover_t)(Dialogo_t *dialogo, ublong x, ublong y);
/* Main timer: 0 stops it. */
typedef void (*dialogoimpl_setTimer_t)(Dialogo_t *dialogo, ubulong milisegundos);
/* Further timers by id: 0 stops that timer. */
typedef void (*dialogoimpl_set_timer_dado_t)(Dialogo_t *dialogo, ubulong id, ubulong milisegundos);
typedef void (*dialogoimpl_setFlag_t)(Dialogo_t *dialogo, UBBOOL valor);
typedef void (*dialogoimpl_restauraEnCoordenada_t)(Dialogo_t *dialogo, ublong x, ublong y, UBBOOL flag);
typedef void (*dialogoimpl_setTransparencia_t)(Dialogo_t *dialogo, ubulong valor);
typedef UBBOOL (*dialogoimpl_consulta_t)(Dialogo_t *dialogo);
/* The native window; NULL while the window does not exist. */
typedef void *(*dialogoimpl_getHandleVentana_t)(Dialogo_t *dialogo);
typedef void (*dialogoimpl_dibujaAyudaDialogosAntiguos_t)(void *handle, UBBOOL a, UBBOOL b);

/* A new table. The arguments land in the slots in this order: 0 setMenu,
 * 1 setTimer (slot 4), 2 set_timer_dado (slot 5), 3 abrir (slot 1), 4 cerrar
 * (slot 2), 5 mover (slot 3), then slots 6 to 18 in order.
 *
 * Contract of the slots: abrir runs the modal loop of a modal dialog and
 * returns once cerrar was called for it (at once for a modeless one); cerrar
 * ends that loop only (the library destroys the windows); a main timer or a
 * further timer set before the window exists (the record's period and the
 * timers given) is started by the native layer when it builds the window. */
VESTROL_API dialogoimpl_t *dialogoimpl_crea(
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
    dialogoimpl_op_t flash_window);

UB_END_C

#endif
