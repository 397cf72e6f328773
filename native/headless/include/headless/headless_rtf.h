/* The headless layer's rich-text controls: the kind's table, journaled under
 * "rtftext_<operation>" with the control's component, over a window state of
 * its own: the plain text shown (read from the document by a small reader of
 * the layer's own), the selection, the first visible line, undo and redo, a
 * clipboard, and the formats last set. The document the window gives back is
 * the one it was shown while nothing changed, and its own writing of the
 * plain text afterwards; in the rewriting mode it always writes its own, with
 * a header of its own, as a native control does. */
#ifndef HEADLESS_HEADLESS_RTF_H
#define HEADLESS_HEADLESS_RTF_H

#include <headless/headless.h>

UB_BEGIN_C

/* The rewriting mode (off at start and after headless_rtf_reinicia). */
HEADLESS_API void headless_rtf_reescribe_cabecera(UBBOOL reescribe);
/* Lines a window shows at once (10 at start). */
HEADLESS_API void headless_rtf_pon_lineas_visibles(ubulong lineas);
/* Both settings back to their start values. */
HEADLESS_API void headless_rtf_reinicia(void);

/* The user types texto over the selection: the text changes (one undo step),
 * the caret follows it and the library is told (rtftext_notifica_info_cambio,
 * then rtftext_notificaCambio). Journaled as "rtftext_teclea". FALSO when the
 * control has no window. */
HEADLESS_API UBBOOL headless_rtf_teclea(Componente_t *rtftext, const char *texto);
/* The user selects characters inicio to fin (clamped); the library is told
 * the lines and columns (rtftext_notifica_nueva_seleccion). */
HEADLESS_API UBBOOL headless_rtf_selecciona(Componente_t *rtftext, ubulong inicio, ubulong fin);
/* The plain text the window shows (valid until it changes), NULL without a
 * window. */
HEADLESS_API const char *headless_rtf_texto(const Componente_t *rtftext);
/* The window's first visible line (0 without a window). */
HEADLESS_API ubulong headless_rtf_primera_linea_visible(const Componente_t *rtftext);

UB_END_C

#endif
