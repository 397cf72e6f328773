/* Unsigned-short fields: numeric fields over the caller's 16-bit unsigned
 * value, as the double fields of editdoub.h with these differences: limits,
 * precision and default value are unsigned shorts, the precision is at
 * least 1, values are rounded to the nearest integer when read or written
 * back, and the field is never empty. */
#ifndef VESTROL_EDITUSHO_H
#define VESTROL_EDITUSHO_H

#include <vestrol/vstbase.h>
#include <vestrol/editnum.h>

UB_BEGIN_C

typedef struct EditUShort_t EditUShort_t;

/* Bound to *valor (required). */
VESTROL_API Componente_t *nousar_editusho_crea(const char *id, unsigned short *valor, unsigned short rangoMinimo,
                                               unsigned short rangoMaximo, unsigned short precision,
                                               ubulong magnitud, const char *titulo, unsigned short minColumnas);
VESTROL_API Componente_t *nousar_editusho_crea_u(const char *id, unsigned short *valor, unsigned short rangoMinimo,
                                                 unsigned short rangoMaximo, unsigned short precision,
                                                 ubulong magnitud, const wchar_t *titulo,
                                                 unsigned short minColumnas);
/* With default values; the program value (required) counts as equal when
 * the field's value rounds to it. */
VESTROL_API Componente_t *nousar_editusho_creaConValorDefecto(const char *id, unsigned short *valor,
                                                              unsigned short valorDefecto,
                                                              unsigned short rangoMinimo,
                                                              unsigned short rangoMaximo, unsigned short precision,
                                                              ubulong magnitud, const char *titulo,
                                                              unsigned short minColumnas,
                                                              unsigned short *valorPrograma);
VESTROL_API Componente_t *nousar_editusho_creaConValorDefecto_u(const char *id, unsigned short *valor,
                                                                unsigned short valorDefecto,
                                                                unsigned short rangoMinimo,
                                                                unsigned short rangoMaximo,
                                                                unsigned short precision, ubulong magnitud,
                                                                const wchar_t *titulo, unsigned short minColumnas,
                                                                unsigned short *valorPrograma);

VESTROL_API EditUShort_t *editusho_getEditUShort(Componente_t *comp);
VESTROL_API EditUShort_t *editusho_getEditUShortEvento(const EventoAccion_t *evt);
VESTROL_API EditUShort_t *editusho_getEditUShortEventoComp(const EventoComp_t *evt);
VESTROL_API Componente_t *editusho_getComp(const EditUShort_t *editShort);
VESTROL_API EditNum_t *editusho_getEditNum(const EditUShort_t *editShort);
VESTROL_API void editusho_anadeReceptorCambio(EditUShort_t *editShort, ReceptorAccion_t *receptor);

/* Rounded to the nearest integer. */
VESTROL_API unsigned short editusho_getNumero(const EditUShort_t *editShort);
VESTROL_API unsigned short editusho_getNumeroActualEdicion(const EditUShort_t *editShort);
/* Truncated toward zero. */
VESTROL_API unsigned short editusho_getNumeroPrevio(const EditUShort_t *editShort);
VESTROL_API void editusho_getRangoYValor(const EditUShort_t *editShort, unsigned short *rangoMinimo,
                                         unsigned short *rangoMaximo, unsigned short *valor);

VESTROL_API void editusho_setNumero(EditUShort_t *editShort, unsigned short valor);
VESTROL_API void editusho_setNumeroYAvisa(EditUShort_t *editShort, unsigned short valor);
VESTROL_API void editusho_setRangoYValor(EditUShort_t *editShort, unsigned short rangoMinimo,
                                         unsigned short rangoMaximo, unsigned short valor);
VESTROL_API void editusho_setSoloLectura(EditUShort_t *editShort, UBBOOL soloLectura);

/* Plain conversion of the value handed to the numeric core. */
VESTROL_API double editusho_ushortADouble(unsigned short valor);

UB_END_C

#endif
