/* Fields with units: a double that the caller keeps in its own internal
 * unit, shown and typed in a unit the caller chooses. The library never
 * converts: every text, reading, precision and rounding goes through the
 * caller's unit functions, each handed the caller's unit word first (the
 * library never calls the word itself).
 *
 * The field is a numeric text field (sub-type EDIT_DOUBLE). Its text is
 * empty until the field is first shown or focused, then always the unit's
 * text of the current value, rewritten whenever an edit begins or ends.
 * Typed text goes through func_valida_texto_numero and, with an interval,
 * the interval test; a refusal is shown in a warning box over the field's
 * dialog and the previous text comes back (a refusal without a message of
 * the unit's gets the generic not-a-number message). The caller's variable
 * is written only when the dialog's data are accepted.
 *
 * Interval test: the value is inside when value + tolerance > lower and
 * upper > value - tolerance, the tolerance being the unit's precision / 10
 * capped at 1e-5 (a precision of 0 or below is an internal error).
 *
 * When the field is shown, a value outside the interval is reported in an
 * error box and the field takes the LOWER limit, also when the value lay
 * above the upper one. */
#ifndef VESTROL_EDITUD_H
#define VESTROL_EDITUD_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef struct editud_t editud_t;
typedef struct callback_t callback_t;

/* The caller's unit word: opaque to the library, never called. */
typedef void (*editud_unidad_t)(void);

/* The unit functions; texts they answer are new wide texts (widestr)
 * that the library frees. */
typedef ubulong (*editud_numDigitosUnidad_t)(editud_unidad_t unidad);
typedef wchar_t *(*editud_textoNumero_t)(editud_unidad_t unidad, double valorInterno);
typedef wchar_t *(*editud_tooltipRango_t)(editud_unidad_t unidad);
/* *valor holds a starting value on entry; on CIERTO it receives the value
 * read. mensaje may be NULL; on refusal a message may be left there. */
typedef UBBOOL (*editud_validaTextoNumero_t)(editud_unidad_t unidad, const wchar_t *titulo, const wchar_t *texto,
                                             double *valor, wchar_t **mensaje);
/* CIERTO when *valor is in error, with a message; *valor may be changed. */
typedef UBBOOL (*editud_errorFiltraValorInicial_t)(editud_unidad_t unidad, const wchar_t *titulo, double *valor,
                                                   wchar_t **mensaje);
typedef double (*editud_getPrecision_t)(editud_unidad_t unidad);
typedef double (*editud_redondeo_t)(editud_unidad_t unidad, double valorInterno);
typedef void (*editud_valorMinimoMaximo_t)(editud_unidad_t unidad, double *minimo, double *maximo);

/* Bound to *valor (required). The two callback handles (each may hold
 * NULL) are taken over and cleared. With hayValorDefecto the default-value
 * functions are registered (restore valorDefecto, keep into *valorPrograma,
 * compare with it). func_tooltip_rango is required and used once here;
 * func_error_filtra_valor_inicial is required. The record is written to
 * *editud when editud is given. Returns the text field's component. */
VESTROL_API Componente_t *editud_nousar_crea_edit(
    const char *id, const wchar_t *titulo, ubulong minColumnas, UBBOOL hayValorDefecto, double valorDefecto,
    double *valorPrograma, double *valor, callback_t **callbackComienzaAEditar,
    callback_t **callbackTerminaDeEditar, editud_unidad_t func_crea_unidad,
    editud_numDigitosUnidad_t func_num_digitos_unidad, editud_textoNumero_t func_texto_numero,
    editud_tooltipRango_t func_tooltip_rango, editud_validaTextoNumero_t func_valida_texto_numero,
    editud_errorFiltraValorInicial_t func_error_filtra_valor_inicial, editud_getPrecision_t func_get_precision,
    editud_redondeo_t func_valor_interno_redondeado_por_defecto,
    editud_redondeo_t func_valor_interno_redondeado_por_exceso,
    editud_valorMinimoMaximo_t func_valor_minimo_maximo, editud_t **editud);

VESTROL_API Componente_t *editud_getComp(const editud_t *edit_unidades);
/* The current value, internal units. */
VESTROL_API double editud_get_numero(const editud_t *edit_unidades);
/* Sets and shows the value: no interval check, no action, no data change. */
VESTROL_API void editud_set_valor(editud_t *edit_unidades, double valor);
/* The limits rounded inwards to showable values (lower by the rounding up,
 * upper by the rounding down); each limit must survive the unit's text
 * round trip. The current value is checked at the next show or edit. */
VESTROL_API void editud_set_intervalo(editud_t *edit_unidades, double inferior, double superior);
/* The interval from the unit's own minimum + incremento to its maximum. */
VESTROL_API void editud_incrementa_limite_inferior(editud_t *edit_unidades, double incremento);
/* The previous text comes back and the value is read from it; when it no
 * longer reads (the empty first text, a changed unit) the current value is
 * kept and shown. */
VESTROL_API void editud_restaura_anterior_valor(editud_t *edit_unidades);
VESTROL_API void editud_set_activo(editud_t *edit_unidades, UBBOOL activo);
VESTROL_API void editud_set_solo_lectura(editud_t *edit_unidades, UBBOOL soloLectura);

UB_END_C

#endif
