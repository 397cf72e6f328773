/* JSON documents (only what the library stores in JSON so far).
 *
 * A document is a tree of nodes owned by its root node; the nodes reached from
 * it are borrowed and live until the root is destroyed (adding attributes
 * keeps them valid). Texts in the document are UTF-8; the 8-bit texts given
 * and returned here are the system's narrow encoding and wide texts are
 * converted as well. Parsing is strict JSON; a text that is not JSON, or one
 * nested deeper than UBJSON2_PROFUNDIDAD_MAXIMA arrays and objects, gives no
 * document, never an internal error. Writing walks at most that depth too. */
#ifndef COMPANIONS_UBJSON2_H
#define COMPANIONS_UBJSON2_H

#include <companions/ubbase.h>

typedef struct ubjson2_nodo_t ubjson2_nodo_t;

/* The deepest nesting of arrays and objects a document may have: "[]" is
 * nested 1 deep, "[[]]" 2, a lone number 0. */
#define UBJSON2_PROFUNDIDAD_MAXIMA 256

UB_BEGIN_C

/* ---- Documents ---- */

/* A new document whose root is an empty object. */
UBCOMP_API ubjson2_nodo_t *ubjson2_crea_objeto(void);
/* The document of a UTF-8 JSON text; NULL when the text is not JSON or is
 * nested too deep. */
UBCOMP_API ubjson2_nodo_t *ubjson2_lee_texto(const char *texto_utf8, size_t num_bytes);
/* The same; when the text gives no document and motivo is given, *motivo
 * receives a new text saying why (ubixstr_destruye), else NULL. */
UBCOMP_API ubjson2_nodo_t *ubjson2_lee_texto_con_motivo(const char *texto_utf8, size_t num_bytes, char **motivo);
/* The compact UTF-8 text of a node (ubixstr_destruye). */
UBCOMP_API char *ubjson2_escribe_texto(const ubjson2_nodo_t *nodo);
/* Releases a document given by its root and clears the pointer (NULL is
 * ignored). */
UBCOMP_API void ubjson2_destruye(ubjson2_nodo_t **raiz);

/* ---- Objects ---- */

/* CIERTO and the attribute's node when the node is an object with an
 * attribute of that name; FALSO and NULL otherwise (also for a node that is
 * not an object). */
UBCOMP_API UBBOOL ubjson2_existe_atributo_con_nombre_en_objeto(
        const ubjson2_nodo_t *objeto,
        const char *nombre,
        const ubjson2_nodo_t **nodo_dato);

/* Appends an attribute to an object; the object must not have one of that
 * name yet. */
UBCOMP_API void ubjson2_anyade_atributo_ulong(ubjson2_nodo_t *objeto, const char *nombre, ubulong valor);
UBCOMP_API void ubjson2_anyade_atributo_cadena(ubjson2_nodo_t *objeto, const char *nombre, const char *valor);
UBCOMP_API void ubjson2_anyade_atributo_cadena_u(ubjson2_nodo_t *objeto, const char *nombre, const wchar_t *valor);

/* ---- Values ---- */

/* CIERTO and the value when the node is an integer number that fits in 64
 * bits (a number with a fraction or an exponent is not an integer). */
UBCOMP_API UBBOOL ubjson2_dame_entero(const ubjson2_nodo_t *nodo, int64_t *valor);
/* A new text (ubixstr_destruye, widestr_destruye) of a text node; NULL for a
 * node of another kind. */
UBCOMP_API char *ubjson2_dame_cadena(const ubjson2_nodo_t *nodo);
UBCOMP_API wchar_t *ubjson2_dame_cadena_u(const ubjson2_nodo_t *nodo);

UB_END_C

#endif
