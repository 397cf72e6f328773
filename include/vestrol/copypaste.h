/* The application clipboard: one per process, it carries program objects of a
 * named kind (rows of a list, elements of a drawing, any record of the host)
 * from one place of the running application to another. It never touches the
 * system clipboard.
 *
 * It holds one object or an array of objects, with the functions that copy
 * and destroy them, a description for the paste tooltip and the path of the
 * work the objects came from. It owns what it holds and destroys it whenever
 * its contents are replaced or emptied, and at process exit.
 *
 * States: COPYPASTE_VACIO, COPYPASTE_COPY (the clipboard keeps copies and
 * hands out new copies on every paste) and COPYPASTE_CUT (the objects are
 * handed over by the first paste, which empties the clipboard).
 *
 * Cut contents pasted with modo_cut 0 are the moved objects themselves
 * (tratar_como_copia FALSO) while the current work path equals, ignoring case,
 * the one set when they were cut; elsewhere, and always with modo_cut 1, they
 * count as copies.
 *
 * The functions that read or change the contents or the path create the
 * clipboard when it does not exist yet; copypaste_es_tipo_origen_copy and
 * copypaste_ejecutandose_libera_copypaste answer FALSO before it exists. */
#ifndef VESTROL_COPYPASTE_H
#define VESTROL_COPYPASTE_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>

UB_BEGIN_C

#define COPYPASTE_VACIO ((ubulong)0)
#define COPYPASTE_CUT ((ubulong)1)
#define COPYPASTE_COPY ((ubulong)2)

/* A new copy of one object; the same with the extra datum. */
typedef void *(*copypaste_func_copia_t)(const void *dato);
typedef void *(*copypaste_func_copia_1_t)(const void *dato, void *dato_extra);
/* Destroys *dato and clears it; the same with the extra datum. */
typedef void (*copypaste_func_destruye_t)(void **dato);
typedef void (*copypaste_func_destruye_1_t)(void **dato, void *dato_extra);

/* Empties the clipboard, then stores copies of dato and of every element of
 * datos (either may be NULL; the caller keeps its own objects). Nothing is
 * held when neither an object nor a non-empty array is given. Exactly one copy
 * function and one destroy function must be given when there is something to
 * copy. descripcion, tipo and subtipo are copied (descripcion and subtipo may
 * be NULL). */
VESTROL_API void copypaste_nousar_copy(const wchar_t *descripcion, const char *tipo, const char *subtipo,
                                       const void *dato, const ArrPuntero *datos, copypaste_func_copia_t func_copia,
                                       copypaste_func_copia_1_t func_copia_1, copypaste_func_destruye_t func_destruye,
                                       copypaste_func_destruye_1_t func_destruye_1, void *dato_extra,
                                       ubulong modo_cut);

/* Empties the clipboard, then takes *dato and *datos over (clearing the
 * caller's pointers; either address may be NULL). A given empty array is
 * destroyed and nothing is held. A destroy function must be given when there
 * is something to hold. */
VESTROL_API void copypaste_nousar_cut(const wchar_t *descripcion, const char *tipo, const char *subtipo, void **dato,
                                      ArrPuntero **datos, copypaste_func_destruye_t func_destruye,
                                      copypaste_func_destruye_1_t func_destruye_1, void *dato_extra,
                                      ubulong modo_cut);

/* Whether a paste of this kind and sub-kind would find something. With both
 * sub-kinds given, both the sub-kinds and the kinds must be equal; otherwise a
 * sub-kind with text on either side answers FALSO and the kinds decide. */
VESTROL_API UBBOOL copypaste_nousar_hay_dato_compatible(const char *tipo, const char *subtipo);

/* One object of kind tipo (the caller's from then on), or NULL when the
 * clipboard is empty or holds another kind (then *tratar_como_copia is not
 * written). Cut contents are handed over and the clipboard is emptied: when
 * they are an array, the first object is returned and the others are
 * destroyed. Copied contents give a new copy and stay. tratar_como_copia may
 * be NULL. */
VESTROL_API void *copypaste_nousar_paste(const char *tipo, UBBOOL *tratar_como_copia);
/* A new array (the caller's, possibly empty) of the objects of kind tipo: the
 * held objects themselves for cut contents (the clipboard is emptied), new
 * copies for copied contents. */
VESTROL_API ArrPuntero *copypaste_nousar_paste_array(const char *tipo, UBBOOL *tratar_como_copia);

/* Destroys the contents; the clipboard becomes empty. */
VESTROL_API void copypaste_vacia(void);
/* Copied contents become cut contents; an empty clipboard stays empty. */
VESTROL_API void copypaste_convierte_copy_en_cut(void);
/* CIERTO while the clipboard holds copied contents. */
VESTROL_API UBBOOL copypaste_es_tipo_origen_copy(void);
/* The work now open in the application (NULL or "" for none). */
VESTROL_API void copypaste_set_path_obra_actual(const wchar_t *path);
/* CIERTO while the clipboard is being destroyed at process exit, so that a
 * destroy function can tell that case. */
VESTROL_API UBBOOL copypaste_ejecutandose_libera_copypaste(void);

/* New texts (widestr_destruye) of the current language: "Copiar", "Cortar",
 * "Pegar". */
VESTROL_API wchar_t *copypaste_texto_copy(void);
VESTROL_API wchar_t *copypaste_texto_cut(void);
VESTROL_API wchar_t *copypaste_texto_paste(void);
/* A new text: "Pegar ( <descripcion> )" while the clipboard holds a
 * description (even an empty one), else "Pegar". */
VESTROL_API wchar_t *copypaste_tooltip_paste(void);

/* New 16 by 16 images (imagen_destruye) of the Copy, Cut, Delete and Paste
 * commands. */
VESTROL_API Imagen_t *copypaste_icono_copy(void);
VESTROL_API Imagen_t *copypaste_icono_cut(void);
VESTROL_API Imagen_t *copypaste_icono_delete(void);
VESTROL_API Imagen_t *copypaste_icono_paste(void);

UB_END_C

#endif
