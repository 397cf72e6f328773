/* Drag handles: a component by which the user drags its dialog (kind 0) or,
 * for the application, a panel that the application docks itself (kind 1).
 *
 * The handle follows button 1: a press, then a move of more than 2 pixels
 * along either axis starts the drag and captures the mouse; every further
 * move is a drag step, and the release runs a final step when a step reached
 * the callbacks. Each step hands the callbacks a fresh rbnpnmovil_evento_t
 * (as the datum of callback_nousar_lanza_void_dato); a callback may set its
 * last six fields. A dialog moves with the pointer (kept at least 5 pixels
 * inside the work area) and snaps to halves, quarters or the whole area near
 * the edges (margin 12 pixels); a panel never moves by itself.
 *
 * While a drag runs, two borderless, always-on-top translucent dialogs may
 * show: a caption box beside the pointer (kind 1 with a caption) and a
 * preview of the docking rectangle. Both go when the drag ends, when a step
 * is consumed, and when the handle is destroyed. */
#ifndef VESTROL_RBNPNMOVIL_H
#define VESTROL_RBNPNMOVIL_H

#include <vestrol/vstbase.h>
#include <companions/callback.h>

UB_BEGIN_C

enum {
    RBNPNMOVIL_DIALOGO = 0, /* the handle moves its dialog */
    RBNPNMOVIL_PANEL = 1    /* the handle reports a panel's drag to the application */
};

/* Cursor id handed with the mouse capture. */
#define RBNPNMOVIL_CURSOR_CAPTURA 11u

/* The drag state of one handle, hung on it and freed with it. */
typedef struct rbnpnmovil_t {
    ubulong tipo;
    Componente_t *comp;
    Componente_t *comp_panel; /* kind 1: whose position the steps report */
    wchar_t *texto;           /* kind 1: caption beside the pointer, may be NULL */
    callback_t *callback_moviendo;
    UBBOOL liberar_moviendo;
    callback_t *callback_soltado;
    UBBOOL liberar_soltado;
    callback_t *callback_doble_click;
    UBBOOL liberar_doble_click;
    ubulong cursor_captura;
    UBBOOL pulsado;
    ublong x_pulsado, y_pulsado;
    UBBOOL moviendo;
    UBBOOL movido;
    UBBOOL procesando_movimiento;
    ublong x_origen, y_origen;
    ublong x_ultimo, y_ultimo;
    Dialogo_t *caja;
    UBBOOL previsualizacion_mostrada;
    ublong x_prev, y_prev;
    ubulong ancho_prev, alto_prev;
    Dialogo_t *previsualizacion;
} rbnpnmovil_t;

/* One drag step, screen coordinates. */
typedef struct rbnpnmovil_evento_t {
    ublong x, y;              /* the pointer */
    UBBOOL control;           /* the Control key is held */
    ublong x_nueva, y_nueva;  /* proposed top left of the moved component */
    UBBOOL con_rectangulo;    /* set by a callback: a docking rectangle is given */
    UBBOOL maximizar;         /* set by a callback: docking maximizes (kind 0) */
    ublong x_rect, y_rect;
    ubulong ancho_rect, alto_rect;
    UBBOOL consumido;         /* set by a callback: nothing further for this step */
} rbnpnmovil_evento_t;

/* The handle drags the dialog that holds it. The three callbacks may be NULL
 * and are taken over. A double click runs callback_doble_click with the
 * dialog's present top left proposed; a changed, unconsumed proposal moves
 * the dialog there. */
VESTROL_API void rbnpnmovil_asocia_comp_dialogo_movil(Componente_t *comp, callback_t *callback_moviendo,
                                                      callback_t *callback_soltado,
                                                      callback_t *callback_doble_click);

/* The handle reports the drag of comp_panel: each step proposes the panel's
 * present screen position plus the displacement since the drag started, and
 * the application acts on callback_soltado. texto (may be NULL or empty) is
 * copied. Each callback may be NULL and is freed with the record when its
 * flag is CIERTO. */
VESTROL_API void rbnpnmovil_asocia_comp_panel_movil(Componente_t *comp, Componente_t *comp_panel,
                                                    const wchar_t *texto, callback_t *callback_moviendo,
                                                    UBBOOL liberar_moviendo, callback_t *callback_soltado,
                                                    UBBOOL liberar_soltado, callback_t *callback_doble_click,
                                                    UBBOOL liberar_doble_click);

UB_END_C

#endif
