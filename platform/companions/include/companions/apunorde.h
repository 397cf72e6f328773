/* Ordered pointer arrays: entries kept in the order of an unsigned 32-bit key,
 * each holding a number and a pointer. The indexed caches (cind.h) are built
 * on them; an array releases the pointers it holds with the destroyer it was
 * made with. */
#ifndef COMPANIONS_APUNORDE_H
#define COMPANIONS_APUNORDE_H

#include <companions/ubbase.h>

typedef struct apunorde_t apunorde_t;

/* Releases one held pointer (never called with NULL). */
typedef void (*apunorde_destruye_elem_t)(void *elem);

UB_BEGIN_C

/* A new empty array; destruye may be NULL (the pointers are not owned). */
UBCOMP_API apunorde_t *apunorde_nousar_crea(apunorde_destruye_elem_t destruye);
/* Removes every entry, releasing what the array owns. */
UBCOMP_API void apunorde_nousar_vacia(apunorde_t *apunorde);
/* Empties and releases *apunorde and clears the pointer. */
UBCOMP_API void apunorde_nousar_destruye(apunorde_t **apunorde);

/* The entry of clave: CIERTO and its number and pointer (each output may be
 * NULL); FALSO when there is none. */
UBCOMP_API UBBOOL apunorde_nousar_busca(const apunorde_t *apunorde, ubulong clave, ubulong *valor, void **elem);
/* Sets the entry of clave, releasing the pointer it replaces; the array takes
 * elem over. */
UBCOMP_API void apunorde_nousar_pon(apunorde_t *apunorde, ubulong clave, ubulong valor, void *elem);

UB_END_C

#endif
