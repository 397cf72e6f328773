/* Sliders (kind IT_TRACKBAR): a double between two fixed limits, moved in
 * steps of an increment, bound to the caller's variable.
 *
 * The library has no notification entry point for sliders: the native
 * layer keeps the value current with trackbar_setValor while the user moves
 * the slider. With a window, value, increment and tooltip go to the kind's
 * table; without one the value and increment change the record only and a
 * tooltip is dropped. Accepting the dialog's data writes the value into the
 * variable when the two differ by 1e-7 or more. */
#ifndef VESTROL_TRACKBAR_H
#define VESTROL_TRACKBAR_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef struct TrackBar_t TrackBar_t;
typedef struct trackbarimpl_t trackbarimpl_t;

/* The kind record (the component's item); read by the native layer.
 * Invariant: valorMinimo <= valor <= valorMaximo; incremento > 0. */
struct TrackBar_t {
    Componente_t *comp;
    double valor;
    double valorMinimo;
    double valorMaximo;
    double incremento;
    UBBOOL vertical;
};

/* The kind table's slots, each receiving the slider first. */
typedef void (*trackbar_setValor_t)(TrackBar_t *trackbar, double valor);
typedef void (*trackbar_setIncremento_t)(TrackBar_t *trackbar, double incremento);
typedef void (*trackbar_setTooltip_t)(TrackBar_t *trackbar, const wchar_t *texto);

/* The kind table, built by the native layer (slots asserted when called). */
VESTROL_API trackbarimpl_t *trackbar_creaImpl(trackbar_setValor_t func_set_valor,
                                              trackbar_setIncremento_t func_set_incremento,
                                              trackbar_setTooltip_t func_set_tooltip);

/* Bound to *valor (required), which must lie within minimo <= maximo; an
 * increment above 0. A tab stop. */
VESTROL_API Componente_t *trackbar_creaHorizontal(const char *id, double *valor, double minimo, double maximo,
                                                  double incremento);
VESTROL_API Componente_t *trackbar_creaVertical(const char *id, double *valor, double minimo, double maximo,
                                                double incremento);

VESTROL_API TrackBar_t *trackbar_getTrackBar(const Componente_t *comp);
VESTROL_API Componente_t *trackbar_getComponente(const TrackBar_t *trackbar);

VESTROL_API double trackbar_getValor(const TrackBar_t *trackbar);
/* A value within the limits (asserted). */
VESTROL_API void trackbar_setValor(TrackBar_t *trackbar, double valor);
VESTROL_API double trackbar_getIncremento(const TrackBar_t *trackbar);
/* An increment above 0 (asserted, as at creation). */
VESTROL_API void trackbar_setIncremento(TrackBar_t *trackbar, double incremento);
/* The limits, fixed at creation; both outputs required. */
VESTROL_API void trackbar_getRango(const TrackBar_t *trackbar, double *minimo, double *maximo);
/* Shown only while the window exists; never stored. */
VESTROL_API void trackbar_setTooltip(TrackBar_t *trackbar, const wchar_t *texto);
VESTROL_API UBBOOL trackbar_esVertical(const TrackBar_t *trackbar);
/* The component's own visible flag, whatever its parents. */
VESTROL_API UBBOOL trackbar_esVisible(const TrackBar_t *trackbar);

UB_END_C

#endif
