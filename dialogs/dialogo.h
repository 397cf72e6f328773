/* What the component core asks of dialogs. The dialogs themselves come later;
 * until then no component can belong to one. */
#ifndef VESTROL_DIALOGS_DIALOGO_H
#define VESTROL_DIALOGS_DIALOGO_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

/* The dialog record of a dialog's own component (kind IT_DIALOGO). */
Dialogo_t *dialogo_getDialogo(Componente_t *comp);
UBBOOL dialogo_esModeless(const Dialogo_t *dialogo);
/* The parent dialog, or NULL when there is none or it is a placeholder. */
Dialogo_t *dialogo_dameDialogoPadre(const Dialogo_t *dialogo);
Componente_t *dialogo_getComponente(const Dialogo_t *dialogo);
UBBOOL dialogo_esRedimensionable(const Dialogo_t *dialogo);
/* Tells the dialog's native window that a component inside it was shown or hidden. */
void dialogo_notifica_cambio_visibilidad(Dialogo_t *dialogo);
/* Clamps a size to the primary monitor's work area less 12 pixels each way;
 * a clamped side gives the other room for a scroll bar. */
void dialogo_ajusta_a_escritorio(ubulong *ancho, ubulong *alto);

UB_END_C

#endif
