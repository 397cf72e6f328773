// The headless syntax highlighter: the native side of the symbol and class
// queries, journaled, asked the way a native highlighter asks them.
#include "headless_int.h"

#include <headless/headless_editsint.h>
#include <vestrol/editsint.h>
#include <vestrol/rtftext.h>
#include <vestrol/vestrol.h>

// Asks about one symbol as the native side would. The query is journaled before the check for
// custom highlighting, so it shows in the journal even when the answer is an early FALSO.
UBBOOL headless_editsint_resalta_simbolo(Componente_t *editor, uintptr_t simbolo, uintptr_t *simbolo_exacto,
                                         ubulong *color, UBBOOL *negrita, UBBOOL *cursiva, UBBOOL *subrayado)
{
    headless_assert(editor != NULL);
    headless_diario_anota("editsint_simbolo", editor, headless_arg_num((long long)simbolo));
    RTFText_t *edit = rtftext_getRTFText(editor);
    // On this path none of the output arguments is written, so callers should read them only after
    // CIERTO.
    if (rtftext_tiene_resaltado_sintaxis_personalizado(edit) == FALSO)
        return FALSO;
    return editsint_es_simbolo_a_resaltar(edit, simbolo, simbolo_exacto, color, negrita, cursiva, subrayado);
}

// Unlike the symbol query, this one goes straight to the library without checking for custom
// highlighting, and returns the colour it answers.
ubulong headless_editsint_color_clase(Componente_t *editor, ubulong color_defecto, int32_t clase, UBBOOL *negrita,
                                      UBBOOL *cursiva, UBBOOL *subrayado)
{
    headless_assert(editor != NULL);
    headless_diario_anota("editsint_color_clase", editor,
                          headless_args({headless_arg_num(color_defecto), headless_arg_num(clase)}));
    return editsint_color_resaltado_sintaxis(rtftext_getRTFText(editor), color_defecto, clase, negrita, cursiva,
                                             subrayado);
}
