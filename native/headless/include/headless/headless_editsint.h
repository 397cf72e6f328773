/* The headless layer's syntax highlighter over its rich-text windows: the
 * queries a native highlighter makes while it colours the text, journaled.
 * A window without a custom highlighter (no classifier) never asks about
 * symbols. */
#ifndef HEADLESS_HEADLESS_EDITSINT_H
#define HEADLESS_HEADLESS_EDITSINT_H

#include <headless/headless.h>

#include <stdint.h>

UB_BEGIN_C

/* The highlighter meets a symbol: FALSO without asking when the control has
 * no custom highlighter; otherwise the library's answer
 * (editsint_es_simbolo_a_resaltar). Journaled as "editsint_simbolo". */
HEADLESS_API UBBOOL headless_editsint_resalta_simbolo(Componente_t *editor, uintptr_t simbolo,
                                                      uintptr_t *simbolo_exacto, ubulong *color, UBBOOL *negrita,
                                                      UBBOOL *cursiva, UBBOOL *subrayado);
/* The colour of a fixed class (editsint_color_resaltado_sintaxis).
 * Journaled as "editsint_color_clase". */
HEADLESS_API ubulong headless_editsint_color_clase(Componente_t *editor, ubulong color_defecto, int32_t clase,
                                                   UBBOOL *negrita, UBBOOL *cursiva, UBBOOL *subrayado);

UB_END_C

#endif
