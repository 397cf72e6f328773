/* Fields with units given as a unit item: the field of editud.h whose unit
 * is the caller's unit item (an opaque pointer handed first to every unit
 * function) instead of a unit word. Everything not said here is as in
 * editud.h; func_error_filtra_valor_inicial may be NULL. */
#ifndef VESTROL_EDITUD2_H
#define VESTROL_EDITUD2_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef struct editud2_t editud2_t;
typedef struct callback_t callback_t;

typedef ubulong (*editud2_numDigitosUnidad_t)(void *item_unidad);
typedef wchar_t *(*editud2_textoNumero_t)(void *item_unidad, double valorInterno);
typedef wchar_t *(*editud2_tooltipRango_t)(void *item_unidad);
typedef UBBOOL (*editud2_validaTextoNumero_t)(void *item_unidad, const wchar_t *titulo, const wchar_t *texto,
                                              double *valor, wchar_t **mensaje);
typedef UBBOOL (*editud2_errorFiltraValorInicial_t)(void *item_unidad, const wchar_t *titulo, double *valor,
                                                    wchar_t **mensaje);
typedef double (*editud2_getPrecision_t)(void *item_unidad);
typedef double (*editud2_redondeo_t)(void *item_unidad, double valorInterno);
typedef void (*editud2_valorMinimoMaximo_t)(void *item_unidad, double *minimo, double *maximo);

VESTROL_API Componente_t *editud2_nousar_crea_edit(
    const char *id, const wchar_t *titulo, ubulong minColumnas, UBBOOL hayValorDefecto, double valorDefecto,
    double *valorPrograma, double *valor, callback_t **callbackComienzaAEditar,
    callback_t **callbackTerminaDeEditar, void *item_unidad, editud2_numDigitosUnidad_t func_num_digitos_unidad,
    editud2_textoNumero_t func_texto_numero, editud2_tooltipRango_t func_tooltip_rango,
    editud2_validaTextoNumero_t func_valida_texto_numero,
    editud2_errorFiltraValorInicial_t func_error_filtra_valor_inicial, editud2_getPrecision_t func_get_precision,
    editud2_redondeo_t func_valor_interno_redondeado_por_defecto,
    editud2_redondeo_t func_valor_interno_redondeado_por_exceso,
    editud2_valorMinimoMaximo_t func_valor_minimo_maximo, editud2_t **editud2);

/* The record of a text field of sub-type EDIT_DOUBLE built here. */
VESTROL_API editud2_t *editud2_getEditud2(Componente_t *comp);
VESTROL_API Componente_t *editud2_getComp(const editud2_t *edit_unidades);
VESTROL_API double editud2_get_numero(const editud2_t *edit_unidades);
/* Either address may be NULL. Without an interval: -1e10 and 1e10. */
VESTROL_API void editud2_get_intervalo(const editud2_t *edit_unidades, double *inferior, double *superior);
VESTROL_API const wchar_t *editud2_get_titulo_campo_para_tooltip_rango(const editud2_t *edit_unidades);
VESTROL_API void editud2_set_titulo_campo_para_tooltip_rango(editud2_t *edit_unidades, const wchar_t *titulo);
/* Sets and shows the value without action or data change. */
VESTROL_API void editud2_set_valor(editud2_t *edit_unidades, double valor);
/* As editud2_set_valor, then a data change passed up the tree. */
VESTROL_API void editud2_set_valor_ProvocaCambioDatos(editud2_t *edit_unidades, double valor);
VESTROL_API void editud2_set_intervalo(editud2_t *edit_unidades, double inferior, double superior);
/* The value is read from the previous text first; when it reads, the text
 * comes back; otherwise the current value is kept and shown. */
VESTROL_API void editud2_restaura_anterior_valor(editud2_t *edit_unidades);
VESTROL_API void editud2_set_activo(editud2_t *edit_unidades, UBBOOL activo);
VESTROL_API void editud2_set_solo_lectura(editud2_t *edit_unidades, UBBOOL soloLectura);

UB_END_C

#endif
