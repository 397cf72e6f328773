/* Unsigned-long fields: numeric fields over the caller's 32-bit unsigned
 * value, as the double fields of editdoub.h with these differences: limits,
 * precision and default value are unsigned longs, the precision is at least
 * 1, values are rounded to the nearest integer when read or written back,
 * and the empty state is offered by the _crea_vacio constructors, whose
 * empty flag comes before the variable. */
#ifndef VESTROL_EDITULON_H
#define VESTROL_EDITULON_H

#include <vestrol/vstbase.h>
#include <vestrol/editnum.h>

UB_BEGIN_C

typedef struct EditULong_t EditULong_t;

/* Bound to *valor (required). */
VESTROL_API Componente_t *nousar_editulon_crea(const char *id, ubulong *valor, ubulong rangoMinimo,
                                               ubulong rangoMaximo, ubulong precision, ubulong magnitud,
                                               const char *titulo, unsigned short minColumnas);
VESTROL_API Componente_t *nousar_editulon_crea_u(const char *id, ubulong *valor, ubulong rangoMinimo,
                                                 ubulong rangoMaximo, ubulong precision, ubulong magnitud,
                                                 const wchar_t *titulo, unsigned short minColumnas);
/* May be empty (see editdoub.h): the empty flag, then the variable. */
VESTROL_API Componente_t *nousar_editulon_crea_vacio(const char *id, UBBOOL *vacio, ubulong *valor,
                                                     ubulong rangoMinimo, ubulong rangoMaximo, ubulong precision,
                                                     ubulong magnitud, const char *titulo,
                                                     unsigned short minColumnas);
VESTROL_API Componente_t *nousar_editulon_crea_vacio_u(const char *id, UBBOOL *vacio, ubulong *valor,
                                                       ubulong rangoMinimo, ubulong rangoMaximo, ubulong precision,
                                                       ubulong magnitud, const wchar_t *titulo,
                                                       unsigned short minColumnas);
/* With default values; the program value (required) counts as equal when
 * the field's value rounds to it. */
VESTROL_API Componente_t *nousar_editulon_creaConValorDefecto(const char *id, ubulong *valor, ubulong valorDefecto,
                                                              ubulong rangoMinimo, ubulong rangoMaximo,
                                                              ubulong precision, ubulong magnitud,
                                                              const char *titulo, unsigned short minColumnas,
                                                              ubulong *valorPrograma);
VESTROL_API Componente_t *nousar_editulon_creaConValorDefecto_u(const char *id, ubulong *valor,
                                                                ubulong valorDefecto, ubulong rangoMinimo,
                                                                ubulong rangoMaximo, ubulong precision,
                                                                ubulong magnitud, const wchar_t *titulo,
                                                                unsigned short minColumnas, ubulong *valorPrograma);

VESTROL_API EditULong_t *editulon_getEditULong(Componente_t *comp);
VESTROL_API EditULong_t *editulon_getEditULongEvento(const EventoAccion_t *evt);
VESTROL_API Componente_t *editulon_getComp(const EditULong_t *editULong);
VESTROL_API EditNum_t *editulon_getEditNum(const EditULong_t *editULong);
VESTROL_API void editulon_anadeReceptorCambio(EditULong_t *editULong, ReceptorAccion_t *receptor);

/* Rounded to the nearest integer. */
VESTROL_API ubulong editulon_getNumero(const EditULong_t *editULong);
VESTROL_API ubulong editulon_getNumeroActualEdicion(const EditULong_t *editULong);
/* Truncated toward zero. */
VESTROL_API ubulong editulon_getNumeroPrevio(const EditULong_t *editULong);
VESTROL_API void editulon_getRangoYValor(const EditULong_t *editULong, ubulong *rangoMinimo, ubulong *rangoMaximo,
                                         ubulong *valor);

VESTROL_API void editulon_setNumero(EditULong_t *editULong, ubulong valor);
VESTROL_API void editulon_setNumeroYAvisa(EditULong_t *editULong, ubulong valor);
/* Without notice, then a data change reported up the tree. */
VESTROL_API void editulon_setNumero_ProvocaCambioDatos(EditULong_t *editULong, ubulong valor);
VESTROL_API void editulon_setRangoYValor(EditULong_t *editULong, ubulong rangoMinimo, ubulong rangoMaximo,
                                         ubulong valor);
VESTROL_API void editulon_setSoloLectura(EditULong_t *editULong, UBBOOL soloLectura);
/* Selects the whole text of an unsigned-long field's component. */
VESTROL_API void editulon_setSeleccionCompleta(Componente_t *comp);

/* Plain conversion of the value handed to the numeric core. */
VESTROL_API double editulon_ulongADouble(ubulong valor);

UB_END_C

#endif
