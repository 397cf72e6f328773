/* Double fields: a numeric field over the caller's double, with a range, a
 * precision (the step typed values are rounded to, whose decimals are
 * printed) and a magnitude whose user unit the value is shown in; the value
 * is kept in the magnitude's internal unit.
 *
 * Typed input is validated when the field loses the focus and when its
 * dialog asks whether it may finish: a text that is no number or a value out
 * of range is refused in a warning box and the previous text comes back. A
 * value set by the program out of range is pulled to the nearer limit and,
 * once the field's window exists, reported in an error box; one given at
 * creation is reported whenever the field is shown. Accepting the dialog's
 * data writes the value into the bound variable.
 *
 * Constructors return the field's component; the caller keeps the record
 * (editdoub_getEditDouble) as its handle. titulo names the field in the range
 * messages: 8-bit in the constructors without _u (except where said), wide
 * in the others. minColumnas is the least width in characters; the field is
 * at least as wide as the range's values need. */
#ifndef VESTROL_EDITDOUB_H
#define VESTROL_EDITDOUB_H

#include <vestrol/vstbase.h>
#include <vestrol/editnum.h>

UB_BEGIN_C

typedef struct EditDouble_t EditDouble_t;

/* Bound to *valor (required). */
VESTROL_API Componente_t *nousar_editdoub_crea(const char *id, double *valor, double rangoMinimo,
                                               double rangoMaximo, double precision, ubulong magnitud,
                                               const char *titulo, unsigned short minColumnas);
VESTROL_API Componente_t *editdoub_nousar_crea_u(const char *id, double *valor, double rangoMinimo,
                                                 double rangoMaximo, double precision, ubulong magnitud,
                                                 const wchar_t *titulo, unsigned short minColumnas);
/* Printed with the thousands separator, which typed values may carry too. */
VESTROL_API Componente_t *nousar_editdoub_crea_moneda(const char *id, double *valor, double rangoMinimo,
                                                      double rangoMaximo, double precision, ubulong magnitud,
                                                      const char *titulo, unsigned short minColumnas);
VESTROL_API Componente_t *nousar_editdoub_crea_moneda_u(const char *id, double *valor, double rangoMinimo,
                                                        double rangoMaximo, double precision, ubulong magnitud,
                                                        const wchar_t *titulo, unsigned short minColumnas);
/* May be empty: starts empty when *vacio is CIERTO, becomes empty when an
 * empty text is accepted (keeping its value); acceptance writes the empty
 * state into *vacio and the value into *valor. */
VESTROL_API Componente_t *nousar_editdoub_crea_vacio_y_numero(const char *id, double *valor, UBBOOL *vacio,
                                                              double rangoMinimo, double rangoMaximo,
                                                              double precision, ubulong magnitud,
                                                              const char *titulo, unsigned short minColumnas);
VESTROL_API Componente_t *nousar_editdoub_crea_vacio_y_numero_u(const char *id, double *valor, UBBOOL *vacio,
                                                                double rangoMinimo, double rangoMaximo,
                                                                double precision, ubulong magnitud,
                                                                const wchar_t *titulo, unsigned short minColumnas);
/* With default values for an options dialog: restoring sets valorDefecto,
 * keeping writes the value into *valorPrograma (required), which counts as
 * equal within 1e-6. The _moneda form takes an 8-bit title. */
VESTROL_API Componente_t *nousar_editdoub_creaConValorDefecto(const char *id, double *valor, double valorDefecto,
                                                              double rangoMinimo, double rangoMaximo,
                                                              double precision, ubulong magnitud,
                                                              const char *titulo, unsigned short minColumnas,
                                                              double *valorPrograma);
VESTROL_API Componente_t *nousar_editdoub_creaConValorDefecto_u(const char *id, double *valor, double valorDefecto,
                                                                double rangoMinimo, double rangoMaximo,
                                                                double precision, ubulong magnitud,
                                                                const wchar_t *titulo, unsigned short minColumnas,
                                                                double *valorPrograma);
VESTROL_API Componente_t *nousar_editdoub_creaConValorDefecto_moneda(const char *id, double *valor,
                                                                     double valorDefecto, double rangoMinimo,
                                                                     double rangoMaximo, double precision,
                                                                     ubulong magnitud, const char *titulo,
                                                                     unsigned short minColumnas,
                                                                     double *valorPrograma);
/* Read-only and bound to nothing: shows valor. */
VESTROL_API Componente_t *editdoub_creaSoloLectura(const char *id, double valor, double rangoMinimo,
                                                   double rangoMaximo, double precision, ubulong magnitud,
                                                   const char *titulo, unsigned short minColumnas);
VESTROL_API Componente_t *editdoub_creaSoloLectura_u(const char *id, double valor, double rangoMinimo,
                                                     double rangoMaximo, double precision, ubulong magnitud,
                                                     const wchar_t *titulo, unsigned short minColumnas);

/* The record of a double field's component, or of an action event's. */
VESTROL_API EditDouble_t *editdoub_getEditDouble(Componente_t *comp);
VESTROL_API EditDouble_t *editdoub_getEditDoubleEvento(const EventoAccion_t *evt);
VESTROL_API Componente_t *editdoub_getComp(const EditDouble_t *editDouble);
VESTROL_API EditNum_t *editdoub_getEditNum(const EditDouble_t *editDouble);
/* The receiver (taken over) hears every change of the edited text. */
VESTROL_API void editdoub_anadeReceptorCambio(EditDouble_t *editDouble, ReceptorAccion_t *receptor);

VESTROL_API double editdoub_getNumero(const EditDouble_t *editDouble);
/* The text being edited read as a typed one (0 when it is no number). */
VESTROL_API double editdoub_getNumeroActualEdicion(const EditDouble_t *editDouble);
/* The value before the last accepted typed value. */
VESTROL_API double editdoub_getNumeroPrevio(const EditDouble_t *editDouble);
/* All three addresses required. */
VESTROL_API void editdoub_getRangoYValor(const EditDouble_t *editDouble, double *rangoMinimo, double *rangoMaximo,
                                         double *valor);
VESTROL_API UBBOOL editdoub_estaVacio(const EditDouble_t *editDouble);

/* A value by program, ending an empty state; without notice, or with the
 * field's action event when its text changes. */
VESTROL_API void editdoub_setNumero(EditDouble_t *editDouble, double valor);
VESTROL_API void editdoub_setNumeroConAviso(EditDouble_t *editDouble, double valor);
/* New limits (minimum not above the maximum) and a value within them; the
 * character count follows the range, the width stays. */
VESTROL_API void editdoub_setRangoYValor(EditDouble_t *editDouble, double rangoMinimo, double rangoMaximo,
                                         double valor);
VESTROL_API void editdoub_setSoloLectura(EditDouble_t *editDouble, UBBOOL soloLectura);

UB_END_C

#endif
