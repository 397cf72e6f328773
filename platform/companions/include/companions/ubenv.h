/* The one helper for environment variables. A variable is set when present;
 * assigning NULL or "" removes it on every target. */
#ifndef COMPANIONS_UBENV_H
#define COMPANIONS_UBENV_H

#include <companions/ubbase.h>

UB_BEGIN_C

UBCOMP_API UBBOOL env_esta_definido(const char *nombre);
/* The same for a wide name (a name outside ASCII is never set). */
UBCOMP_API UBBOOL getenv_esta_definido_u(const wchar_t *nombre);
/* A new copy of the value (free it with ubixspy_nousar_free_pp, spy_free or
 * ubixstr_destruye), or NULL when the variable is not set. */
UBCOMP_API char *env_dame_valor(const char *nombre);
/* The value as wide text (widestr_destruye), or NULL when not set: on Windows
 * read from the process's wide environment, so no character is lost to the
 * ANSI code page; on Linux the UTF-8 value converted. */
UBCOMP_API wchar_t *env_dame_valor_u(const char *nombre);
UBCOMP_API void env_establece(const char *nombre, const char *valor);
/* Test mode: ENPRUEBA is set. */
UBCOMP_API UBBOOL env_esta_definido_ENPRUEBA(void);

UB_END_C

#endif
