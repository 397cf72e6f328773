/* The modifier-key record, shared by inputevt.cpp and the events that keep
 * their modifiers inside their own record (evtraton.cpp) instead of in a
 * block of their own. Every other module reads modifiers through inputevt.h. */
#ifndef VESTROL_CORE_INPUTEVT_INT_H
#define VESTROL_CORE_INPUTEVT_INT_H

#include <vestrol/inputevt.h>

struct InputEvt_t {
    UBBOOL shift;
    UBBOOL control;
    UBBOOL alt;
};

/* Copies a whole record (checked as inputevt_copia checks it) into one the
 * caller owns. */
void inputevt_nousar_copiaEn(InputEvt_t *destino, const InputEvt_t *origen);

#endif
