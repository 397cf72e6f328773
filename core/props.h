/* Named properties of a component: name, value and the function that destroys the value. */
#ifndef VESTROL_CORE_PROPS_H
#define VESTROL_CORE_PROPS_H

#include <vestrol/vestrol.h>

UB_BEGIN_C

props_t props_crea(void);
void props_set(props_t *props, const char *nombre, void *valor, comp_destruyeDato_t destruye);
void *props_get(props_t props, const char *nombre);
/* CIERTO when the store has an entry of that name (its value may be NULL). */
UBBOOL props_existe(props_t props, const char *nombre);
void props_setFlag(props_t *props, const char *nombre, UBBOOL flag);
UBBOOL props_getFlag(props_t props, const char *nombre);
ubulong props_numEntradas(props_t props);
void props_destruye(props_t *props);

UB_END_C

#endif
