/* Key events. Kinds (tipo): 1 key pressed, 2 key released, 3 character. */
#ifndef VESTROL_EVTTECLA_H
#define VESTROL_EVTTECLA_H

#include <vestrol/vstbase.h>
#include <companions/ubixsave.h>

UB_BEGIN_C

/* caracter: the wide character of the key (0 when none); codigo: the Windows
 * virtual-key code (0 when none). The event takes *inputEvt over and clears
 * the caller's pointer. Both the starting and the delivery component are comp. */
VESTROL_API EventoTecla_t *evttecla_crea(Componente_t *comp, ubulong tipo, wchar_t caracter, ubulong codigo,
                                         InputEvt_t **inputEvt);
/* A new event whose starting and delivery components are both the delivery
 * component of evt, with the other fields and a copy of the modifiers. */
VESTROL_API EventoTecla_t *evttecla_copia(const EventoTecla_t *evt);
/* Frees the event with its modifier record. */
VESTROL_API void evttecla_destruye(EventoTecla_t **evt);

/* The component the event is being delivered to. */
VESTROL_API Componente_t *evttecla_getComponente(const EventoTecla_t *evt);
VESTROL_API Componente_t *evttecla_getComponente_donde_se_origino_el_evento(const EventoTecla_t *evt);
VESTROL_API void evttecla_setComponente(EventoTecla_t *evt, Componente_t *comp);
VESTROL_API ubulong evttecla_getTipo(const EventoTecla_t *evt);
VESTROL_API wchar_t evttecla_getChar_u(const EventoTecla_t *evt);
/* The low 8 bits of the wide character (not a conversion). */
VESTROL_API char evttecla_getChar(const EventoTecla_t *evt);
VESTROL_API ubulong evttecla_getCode(const EventoTecla_t *evt);
/* The event's own record, valid while the event lives. */
VESTROL_API const InputEvt_t *evttecla_getModificadores(const EventoTecla_t *evt);
VESTROL_API UBBOOL evttecla_estaConsumido(const EventoTecla_t *evt);
VESTROL_API UBBOOL evttecla_getConsumidoPorControl(const EventoTecla_t *evt);
/* Later key receivers ignore a consumed event. */
VESTROL_API void evttecla_consume(EventoTecla_t *evt);
/* The native control consumed the key: sets both flags, answers CIERTO. */
VESTROL_API UBBOOL evttecla_consumePorControl(EventoTecla_t *evt);
/* The porCodigo flag. */
VESTROL_API UBBOOL evttecla_getFlag(const EventoTecla_t *evt);

/* CIERTO when the key gives a character, or when its code is neither 0 nor
 * Shift (16), Control (17) or Alt (18). */
VESTROL_API UBBOOL evttecla_se_ha_pulsado_TECLA_distinta_de_SHIFT_CTRL_ALT(const EventoTecla_t *evt);

/* Stored form (version 1): character, code, kind, modifiers. */
VESTROL_API void evttecla_graba(const EventoTecla_t *evt, ubixsave_t *fichero);
/* A new event of comp (found by the caller) with porCodigo CIERTO; reads
 * versions 0 (an 8-bit character in the narrow encoding) and 1. Stored records
 * come from outside: a newer version, a kind outside 1..3, a bad modifier
 * record or a failed read gives NULL and leaves nothing allocated. */
VESTROL_API EventoTecla_t *evttecla_lee(Componente_t *comp, ubixsave_t *fichero);

UB_END_C

#endif
