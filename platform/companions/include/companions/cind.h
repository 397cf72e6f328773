/* Indexed caches: answers kept per unsigned 32-bit key (a line number) in
 * ordered pointer arrays (apunorde.h), emptied with apunorde_nousar_vacia and
 * destroyed with apunorde_nousar_destruye. Lookups answer CIERTO when the key
 * is stored; inserting a stored key replaces its answer. */
#ifndef COMPANIONS_CIND_H
#define COMPANIONS_CIND_H

#include <companions/ubbase.h>
#include <companions/apunorde.h>
#include <companions/arr.h>

UB_BEGIN_C

/* Unsigned 32-bit values. */
UBCOMP_API apunorde_t *cindulon_crea_vacio(void);
UBCOMP_API UBBOOL cindulon_existe(const apunorde_t *cache, ubulong clave, ubulong *valor);
UBCOMP_API void cindulon_inserta(apunorde_t *cache, ubulong clave, ubulong valor);

/* Booleans. */
UBCOMP_API apunorde_t *cindbool_crea_vacio(void);
UBCOMP_API UBBOOL cindbool_existe(const apunorde_t *cache, ubulong clave, UBBOOL *valor);
UBCOMP_API void cindbool_inserta(apunorde_t *cache, ubulong clave, UBBOOL valor);

/* Wide texts with a 32-bit value: the cache keeps its own copy; a lookup
 * gives a new copy (widestr_destruye) and, when valor is given, the value. */
UBCOMP_API apunorde_t *cindstri_crea_vacio(void);
UBCOMP_API UBBOOL cindstri_existe(const apunorde_t *cache, ubulong clave, wchar_t **texto, ubulong *valor);
UBCOMP_API void cindstri_inserta(apunorde_t *cache, ubulong clave, const wchar_t *texto, ubulong valor);

/* Arrays of 8-bit texts: the cache keeps its own copy; a lookup gives a new
 * copy (arr_DestruyeCadena). */
UBCOMP_API apunorde_t *cindacad_crea_vacio(void);
UBCOMP_API UBBOOL cindacad_existe(const apunorde_t *cache, ubulong clave, ArrCadena **textos);
UBCOMP_API void cindacad_inserta(apunorde_t *cache, ubulong clave, const ArrCadena *textos);

/* References that the cache does not own: the pointer itself is kept and
 * handed back. */
UBCOMP_API apunorde_t *cindcost_crea_vacio(void);
UBCOMP_API UBBOOL cindcost_nousar_existe(const apunorde_t *cache, ubulong clave, const void **referencia);
UBCOMP_API void cindcost_nousar_inserta(apunorde_t *cache, ubulong clave, const void *referencia);

UB_END_C

#endif
