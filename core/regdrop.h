/* The process-wide dropped-files registration, as the file-drop handlers use it. */
#ifndef VESTROL_CORE_REGDROP_H
#define VESTROL_CORE_REGDROP_H

#include <vestrol/regdrop.h>

UB_BEGIN_C

typedef struct dropfiles_t dropfiles_t;

/* The handler's own host functions, for the registration. */
UBBOOL dropfiles_sonValidos(const dropfiles_t *dropfiles, const ArrCadenaU *ficheros);
UBBOOL dropfiles_seAcepta(const dropfiles_t *dropfiles, ublong x, ublong y);
void dropfiles_procesa(const dropfiles_t *dropfiles, const ArrCadenaU *ficheros, ublong x, ublong y);

/* Registers compDialogo (the dialog's own component; also required) with the
 * native layer for comp_base and its handler. With a registration present,
 * its dialog must be the same and nothing changes. */
void regdrop_registra(Componente_t *compDialogo, Componente_t *comp_base, dropfiles_t *dropfiles);
/* Whether the registration present is that of this handler. */
UBBOOL regdrop_esDe(const dropfiles_t *dropfiles);
/* Undoes the registration present (nothing when there is none). */
void regdrop_quita(void);

UB_END_C

#endif
