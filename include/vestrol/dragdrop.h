/* Drag and drop inside the application: a component registered as a drag
 * source offers data of a named kind (and optional sub-kind), a component
 * registered as a drop target accepts data of named kinds, and the library
 * runs the gesture with the source's mouse events. The data never leave the
 * process.
 *
 * The kinds are texts of the registering modules (not copied: they must
 * outlive the registration); an empty or NULL sub-kind matches only an empty
 * sub-kind. `datos` is the registering module's datum, a block of the memory
 * companion (or NULL) owned by the registration from then on.
 *
 * A source's callbacks receive its `datos`. A target's callbacks receive a
 * packed block of the memory companion made for the call (ubixspy_parametro,
 * read with ubixspy_parametro_lee): value 0 the data being dragged (a
 * void *, NULL in saleDrop), value 1 the target's `datos` (a void *). Both
 * are valid only during the call: a target copies what it keeps. */
#ifndef VESTROL_DRAGDROP_H
#define VESTROL_DRAGDROP_H

#include <vestrol/vstbase.h>

/* Cursors of the gesture (comp_capturaRaton). */
#define DRAGDROP_CURSOR_NO_ACEPTA 12
#define DRAGDROP_CURSOR_ACEPTA 13
#define DRAGDROP_CURSOR_NO_DESTINO 3

UB_BEGIN_C

/* Source: produces the data being dragged. */
typedef void *(*dragdrop_accionDrag_t)(void *datos);
/* Source: whether a drag may start now. */
typedef UBBOOL (*dragdrop_sePuedeHacerDrag_t)(void *datos);
/* Target: the data were dropped. */
typedef void (*dragdrop_accionDrop_t)(void *bloque);
/* Target: whether it would accept the data at the pointer. */
typedef UBBOOL (*dragdrop_mueveDrop_t)(void *bloque);
/* Target: the pointer left it during a drag (also after a drop). */
typedef void (*dragdrop_saleDrop_t)(void *bloque);
/* Target: destroys data made by the source's accionDrag. */
typedef void (*dragdrop_destruyeDato_t)(void **dato);

/* accionDrag required; sePuedeHacerDrag may be NULL. The first source
 * registration of a component also gives it the gesture's mouse receiver. */
VESTROL_API void dragdrop_nousar_estableceFuenteDeDrag(Componente_t *comp, const char *tipo_dato,
                                                       const char *subTipo_dato, dragdrop_accionDrag_t accionDrag,
                                                       dragdrop_sePuedeHacerDrag_t sePuedeHacerDrag, void *datos);
/* accionDrop and destruye required; mueveDrop and saleDrop may be NULL. */
VESTROL_API void dragdrop_nousar_estableceDestinoDeDrop(Componente_t *comp, const char *tipo_dato,
                                                        const char *subTipo_dato, dragdrop_accionDrop_t accionDrop,
                                                        dragdrop_mueveDrop_t mueveDrop, dragdrop_saleDrop_t saleDrop,
                                                        dragdrop_destruyeDato_t destruye, void *datos);
/* From inside a target callback of componenteDestino: the source component
 * of the drag being delivered (kind and sub-kind those of the target's
 * registration). */
VESTROL_API Componente_t *dragdrop_nousar_dameOrigen(Componente_t *componenteDestino, const char *tipo_dato,
                                                     const char *subTipo_dato);

UB_END_C

#endif
