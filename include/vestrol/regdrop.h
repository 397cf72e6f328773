/* The one process-wide registration of a dialog as target of files dropped
 * from the system (dropfiles.h). The native layer receives, through the
 * toolkit's registraDestinoDropFicheros, the dialog's component, the
 * registration and these three functions in this order: validity, process,
 * accept; it calls each with the registration it was given. Points are
 * screen coordinates. */
#ifndef VESTROL_REGDROP_H
#define VESTROL_REGDROP_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>

UB_BEGIN_C

typedef struct regdrop_t regdrop_t;

/* Whether the files are valid for the registered component. */
typedef UBBOOL (*regdrop_sonValidos_t)(regdrop_t *regdrop, const ArrCadenaU *ficheros);
/* Hands the files dropped at (x, y) to the registered component's host function. */
typedef void (*regdrop_procesa_t)(regdrop_t *regdrop, const ArrCadenaU *ficheros, ublong x, ublong y);
/* Whether a drop at (x, y) is accepted: only inside the registered component
 * or its descendants, and when the host agrees. */
typedef UBBOOL (*regdrop_acepta_t)(regdrop_t *regdrop, ublong x, ublong y);

VESTROL_API UBBOOL regdrop_hayRegistro(void);

UB_END_C

#endif
