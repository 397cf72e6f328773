/* The system clipboard: Unicode and 8-bit text as arrays of lines, and data of
 * registered private formats as memory files.
 *
 * Writing goes through an open handle (portapapeles_abre empties the
 * clipboard and takes it over; portapapeles_cierra gives it back). The
 * queries and readers open and close the clipboard themselves and answer
 * FALSO, NULL or an empty array when it cannot be opened.
 *
 * Clipboard contents come from any program: text lines are split at CR LF,
 * LF or a lone CR, a text ends at its first zero character or at the end of
 * its block, and a text or a private block larger than
 * PORTAPAPELES_MAX_BYTES is refused (read as absent). */
#ifndef COMPANIONS_PORTAPAPELES_H
#define COMPANIONS_PORTAPAPELES_H

#include <companions/ubbase.h>
#include <companions/arr.h>
#include <companions/fichmem.h>

/* Largest block the readers accept: 64 MiB. */
#define PORTAPAPELES_MAX_BYTES ((size_t)64 * 1024 * 1024)

typedef struct portapapeles_t portapapeles_t;

UB_BEGIN_C

/* Makes the private format known to the clipboard (registering it again
 * gives the same format). */
UBCOMP_API void portapapeles_registra_formato(const char *formato);

/* Opens and empties the clipboard for writing: CIERTO and *portapapeles set
 * when it opened, else FALSO and NULL. */
UBCOMP_API UBBOOL portapapeles_abre(portapapeles_t **portapapeles);
/* Closes an open clipboard and clears *portapapeles (nothing when NULL). */
UBCOMP_API void portapapeles_cierra(portapapeles_t **portapapeles);

/* The lines become the clipboard's Unicode text, each ended by CR LF. CIERTO
 * on success. */
UBCOMP_API UBBOOL portapapeles_insertar_lineas_texto_unicode(portapapeles_t *portapapeles, const ArrCadenaU *lineas);
/* The same as 8-bit text of the system's narrow encoding. */
UBCOMP_API UBBOOL portapapeles_insertar_lineas_texto(portapapeles_t *portapapeles, const ArrCadena *lineas);
/* The memory file's bytes go on the clipboard under the format (registered
 * here when it was not). CIERTO on success. */
UBCOMP_API UBBOOL portapapeles_insertar_dato_formato(portapapeles_t *portapapeles, const char *formato,
                                                     const fichmem_t *fichmem);

/* Whether data of the format are present. */
UBCOMP_API UBBOOL portapapeles_contiene_dato_formato(const char *formato);
/* CIERTO and a new memory file (fichmem_destruye) with the format's bytes;
 * FALSO and NULL when absent, unreadable or too large. */
UBCOMP_API UBBOOL portapapeles_get_dato_formato(const char *formato, fichmem_t **fichmem);

/* Whether Unicode (or 8-bit) text is present; the system converts between
 * the two, so either answers for text of both kinds. */
UBCOMP_API UBBOOL portapapeles_contiene_texto_unicode(void);
UBCOMP_API UBBOOL portapapeles_contiene_texto(void);
/* A new array (the caller's) of the text's lines, wide or 8-bit; empty when
 * there is no text. A final line end adds no empty line. */
UBCOMP_API ArrCadenaU *portapapeles_lineas_texto_unicode(void);
UBCOMP_API ArrCadena *portapapeles_lineas_texto(void);

UB_END_C

#endif
