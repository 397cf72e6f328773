/* Modifier keys held when a mouse or key event happened. */
#ifndef VESTROL_INPUTEVT_H
#define VESTROL_INPUTEVT_H

#include <vestrol/vstbase.h>
#include <companions/ubixsave.h>

UB_BEGIN_C

/* Each flag must be CIERTO or FALSO. The caller owns the new record. */
VESTROL_API InputEvt_t *inputevt_crea(UBBOOL shift, UBBOOL control, UBBOOL alt);
VESTROL_API InputEvt_t *inputevt_copia(const InputEvt_t *evt);
/* Frees *evt and clears the pointer. */
VESTROL_API void inputevt_destruye(InputEvt_t **evt);

VESTROL_API UBBOOL inputevt_estaPulsadoShift(const InputEvt_t *evt);
VESTROL_API UBBOOL inputevt_estaPulsadoControl(const InputEvt_t *evt);
VESTROL_API UBBOOL inputevt_estaPulsadoAlt(const InputEvt_t *evt);

/* Stored form: version (one byte), then the three flags. */
VESTROL_API void inputevt_graba(const InputEvt_t *evt, ubixsave_t *fichero);
/* Stored records come from outside (recordings, sockets): a newer version or
 * a failed read (end of data, a flag other than 0/1) gives NULL and leaves
 * nothing allocated. The handle's error tells the two apart: it is set after
 * a failed read, whatever its cause, and clear after a newer version. */
VESTROL_API InputEvt_t *inputevt_lee(ubixsave_t *fichero);

UB_END_C

#endif
