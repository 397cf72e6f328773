/* Collapsible panels: a content panel that the user folds away and unfolds.
 *
 * The visible kind shows and hides the content panel in place, giving its
 * space back to the parent's layout. The floating kind shows the content
 * panel in a small modeless dialog "desplegable" beside an anchor panel: it
 * unfolds when the pointer moves over the anchor (or by program, or through
 * the toggle option; the dialog is made on first need, as a child of the
 * anchor's dialog) and folds when the pointer leaves the dialog or the dialog
 * is deactivated. A floating control made while a session is recorded or
 * replayed puts no receiver on the anchor: the pointer never unfolds it.
 *
 * The control hangs on a panel's component (the anchor for the floating
 * kind, the content panel for the visible kind) and is destroyed with it; a
 * floating control destroys its dialog with the content panel, or the content
 * panel alone when it was never shown. The state is CIERTO when unfolded; it
 * lives in the host's variable when one is given. */
#ifndef VESTROL_PNLDESP_H
#define VESTROL_PNLDESP_H

#include <vestrol/vstbase.h>

#include <companions/callback.h>

UB_BEGIN_C

typedef struct pnldesp_t pnldesp_t;

/* Kinds. */
enum {
    PNLDESP_DIALOGO_FLOTANTE = 0,
    PNLDESP_PANEL_VISIBLE = 1
};

/* Sides of the floating dialog: 0 right edges aligned with the anchor's and
 * the anchor's height, 1 left edges aligned and the anchor's height, 2 just
 * below the anchor, 3 just above it (2 and 3 keep the dialog's own size). */
enum {
    PNLDESP_LADO_DERECHA = 0,
    PNLDESP_LADO_IZQUIERDA = 1,
    PNLDESP_LADO_DEBAJO = 2,
    PNLDESP_LADO_ENCIMA = 3
};

/* A floating control over the anchor (folded); the content panel is taken
 * over. lado is one of PNLDESP_LADO_*. */
VESTROL_API pnldesp_t *pnldespl_asocia_panel_desplegable_como_dialogo_flotante(Panel_t *ancla, Panel_t *contenido,
                                                                            ubulong lado);

/* A visible control over the content panel (lado is not used by this kind).
 * estado is the host's variable holding the state, or NULL for an internal
 * one starting folded; the state is applied at once. The control is returned
 * through control when it is given. */
VESTROL_API void pnldespl_asocia_panel_desplegable_como_panel_visible(Panel_t *contenido, ubulong lado,
                                                                      UBBOOL *estado, pnldesp_t **control);

/* The toggle option "desplegar" (at most once per control): its icon and
 * tooltip follow the state. The control takes the two icons over (either may
 * be NULL), copies the two tooltips (either may be NULL) and takes *callback
 * over when callback is given (run with callback_nousar_lanza_void after every
 * change; the caller's pointer is cleared). The control keeps one hold on the
 * option; a view that holds the option longer finds it doing nothing once the
 * control is gone. */
VESTROL_API ArbolMenu_t *pnldespl_get_boton_desplegar(pnldesp_t *control, Imagen_t *icono_desplegado_on,
                                                      Imagen_t *icono_desplegado_off,
                                                      const wchar_t *tooltip_desplegado_on,
                                                      const wchar_t *tooltip_desplegado_off, callback_t **callback);

/* Applies a state; the state the control already has is applied only once. */
VESTROL_API void pnldespl_set_estado_desplegado(pnldesp_t *control, UBBOOL estado);

UB_END_C

#endif
