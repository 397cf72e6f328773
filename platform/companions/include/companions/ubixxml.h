/* XML: a writer of elements (ubixfxml_*) and a reader of documents
 * (ubixxml_*), over tinyxml2 on Linux and the system's XML reader on
 * Windows. UBCOMP_CON_XML is defined for ubcomp and for everything that
 * links it where these functions exist (both targets).
 *
 * Texts are UTF-8 in the document; element names are ASCII. Memory-file data
 * is the Base64 text of the bytes (companions/base64.h) as an element's
 * content. Documents come from outside: a text that is not XML gives no
 * document, and the value readers answer FALSO or NULL for content of the
 * wrong form, never an internal error. */
#ifndef COMPANIONS_UBIXXML_H
#define COMPANIONS_UBIXXML_H

#include <companions/ubbase.h>
#include <companions/fichmem.h>

#ifdef UBCOMP_CON_XML

typedef struct ubixfxml_t ubixfxml_t;
typedef struct ubixxml_t ubixxml_t;
typedef struct ubixxml_nodo_t ubixxml_nodo_t;

UB_BEGIN_C

/* ---- Writer ---- */

/* A writer into memory. */
UBCOMP_API ubixfxml_t *ubixfxml_crea_en_memoria(void);
/* The text written (ubixstr_destruye); every block must be closed. Releases
 * the writer and clears the pointer. */
UBCOMP_API char *ubixfxml_cierra_en_memoria(ubixfxml_t **fichero);
/* Opens the element nombre; fin_bloque closes it and must name the innermost
 * open one. */
UBCOMP_API void ubixfxml_graba_inicio_bloque(ubixfxml_t *fichero, const char *nombre);
UBCOMP_API void ubixfxml_graba_fin_bloque(ubixfxml_t *fichero, const char *nombre);
/* The bytes as the content of the open element, in Base64. */
UBCOMP_API void ubixfxml_graba_fichmem(ubixfxml_t *fichero, const fichmem_t *fichmem);
/* An element nombre holding the number in decimal. */
UBCOMP_API void ubixfxml_graba_long(ubixfxml_t *fichero, const char *nombre, ublong valor);

/* ---- Reader ---- */

/* The document of a UTF-8 XML text; NULL when the text is not well-formed XML
 * (or nests elements deeper than the parser allows). */
UBCOMP_API ubixxml_t *ubixxml_lee_texto(const char *texto, size_t num_bytes);
UBCOMP_API void ubixxml_destruye(ubixxml_t **documento);
/* The first element named nombre in document order; NULL when there is none.
 * Nodes live as long as the document. */
UBCOMP_API const ubixxml_nodo_t *ubixxml_busca_nodo(const ubixxml_t *documento, const char *nombre);
/* The first child element named nombre; NULL when there is none. */
UBCOMP_API const ubixxml_nodo_t *ubixxml_hijo(const ubixxml_nodo_t *nodo, const char *nombre);
/* CIERTO and the value when the element's content is a decimal number from 0
 * to UB_ULONG_MAX (digits only). */
UBCOMP_API UBBOOL ubixxml_lee_ulong(const ubixxml_nodo_t *nodo, ubulong *valor);
/* The bytes of the element's Base64 content as a new memory file (an empty
 * element gives an empty one); NULL when the content is not Base64. */
UBCOMP_API fichmem_t *ubixxml_lee_fichmem(const ubixxml_nodo_t *nodo);

UB_END_C

#endif

#endif
