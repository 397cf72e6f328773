/* Memory files: a block of bytes with its size, written to and read from disk
 * whole. Records come from the memory companion. */
#ifndef COMPANIONS_FICHMEM_H
#define COMPANIONS_FICHMEM_H

#include <companions/ubbase.h>

typedef struct fichmem_t fichmem_t;

UB_BEGIN_C

/* An empty memory file. */
UBCOMP_API fichmem_t *fichmem_crea(void);
/* A memory file holding a copy of tamanyo bytes (datos may be NULL when
 * tamanyo is 0). */
UBCOMP_API fichmem_t *fichmem_crea_con_datos(const void *datos, size_t tamanyo);
/* A new memory file with the same bytes. */
UBCOMP_API fichmem_t *fichmem_copia(const fichmem_t *fichmem);

/* The bytes (never NULL, valid while the file lives and is not changed). */
UBCOMP_API const unsigned char *fichmem_datos(const fichmem_t *fichmem);
UBCOMP_API size_t fichmem_tamanyo(const fichmem_t *fichmem);

/* Writes the bytes as the file (safe write: a temporary file in the same
 * folder, flushed and renamed over the target). CIERTO on success; on failure
 * the old file stays as it was. */
UBCOMP_API UBBOOL fichmem_graba(const fichmem_t *fichmem, const char *ruta);
UBCOMP_API UBBOOL fichmem_graba_unicode(const fichmem_t *fichmem, const wchar_t *ruta);

/* The whole file as a memory file; NULL when it cannot be read. */
UBCOMP_API fichmem_t *fichmem_lee(const char *ruta);
UBCOMP_API fichmem_t *fichmem_lee_unicode(const wchar_t *ruta);

/* Same size and bytes. Two NULL files are equal; NULL and a file differ. */
UBCOMP_API UBBOOL fichmem_sonIguales(const fichmem_t *fichmem1, const fichmem_t *fichmem2);

/* Releases *fichmem when set and clears it. */
UBCOMP_API void fichmem_destruye(fichmem_t **fichmem);

UB_END_C

#endif
