/* The application clipboard: the process-wide record g_copypaste, made on
 * first use and destroyed at process exit.
 *
 * Invariants:
 * - the record owns dato, datos and every element of datos, and destroys them
 *   with the stored destroy function whenever the contents are replaced or
 *   emptied; the caller's objects are never kept (a copy stores copies, a cut
 *   takes the objects over and clears the caller's pointers);
 * - the functions needed by what is held are checked before anything is
 *   taken, so an internal error leaves the caller's objects with the caller;
 * - emptying first takes the contents out of the record and marks it empty,
 *   then destroys them: a destroy function of the application that asks the
 *   clipboard anything sees it empty;
 * - path_obra_actual is absent only while the record is being destroyed at
 *   exit, which is how copypaste_ejecutandose_libera_copypaste tells it. */
#define VST_LUGAR "copypaste (VESTROL.DLL)"
#include <vestrol/copypaste.h>

#include "core/vstassert.h"

#include <vestrol/copypaste_msg.h>
#include <vestrol/iconos_copypaste.h>
#include <vestrol/imagen.h>

#include <companions/arr.h>
#include <companions/msidioma.h>
#include <companions/ubatexit.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

namespace {

/* Held by the empty clipboard in modo_cut: never consulted while empty. */
constexpr ubulong i_MODO_CUT_VACIO = 65535;

// dato and datos can both be set, and a paste then prefers dato. The func_ members describe the
// present contents only and are replaced with them. dato_extra is borrowed: nothing here frees it,
// so it must stay valid for as long as contents that use the _1 functions are held.
struct copypaste_t {
    wchar_t *path_obra_actual;
    ubulong tipo_origen;
    wchar_t *descripcion;
    char *tipo;
    char *subtipo;
    void *dato;
    ArrPuntero *datos;
    copypaste_func_copia_t func_copia;
    copypaste_func_copia_1_t func_copia_1;
    copypaste_func_destruye_t func_destruye;
    copypaste_func_destruye_1_t func_destruye_1;
    void *dato_extra;
    ubulong modo_cut;
    wchar_t *path_obra_origen;
};

copypaste_t *g_copypaste = NULL;

/* Destroys one object with the stored destroy function. */
void i_destruye_dato(copypaste_t *copypaste, void **dato)
{
    // func_destruye wins when both kinds are set. Only the _1 form receives dato_extra, and it is
    // required when the plain one is absent.
    if (copypaste->func_destruye != NULL) {
        copypaste->func_destruye(dato);
    } else {
        vst_assert_no_null(copypaste->func_destruye_1);
        copypaste->func_destruye_1(dato, copypaste->dato_extra);
    }
}

/* The contents are destroyed; the functions, dato_extra and modo_cut stay. */
void i_vacia(copypaste_t *copypaste)
{
    // The stored functions are left in the record because i_destruye_dato still needs them below
    // for the contents just taken out.
    void *dato = copypaste->dato;
    ArrPuntero *datos = copypaste->datos;
    copypaste->dato = NULL;
    copypaste->datos = NULL;
    copypaste->tipo_origen = COPYPASTE_VACIO;
    widestr_destruye(&copypaste->descripcion);
    ubixstr_destruye(&copypaste->tipo);
    ubixstr_destruye(&copypaste->subtipo);
    widestr_destruye(&copypaste->path_obra_origen);
    if (dato != NULL)
        i_destruye_dato(copypaste, &dato);
    if (datos != NULL) {
        for (ubulong i = 0; i < arr_NumElemsPuntero(datos); i++) {
            void *elem = arr_GetPuntero(datos, i);
            // NULL elements are legal: i_copia_dato keeps them as NULL, and a cut array is taken
            // as it comes. They are skipped so that the destroy function is never handed an empty
            // object.
            if (elem != NULL)
                i_destruye_dato(copypaste, &elem);
        }
        arr_DestruyePuntero(&datos);
    }
}

void i_copypaste_destruye(void)
{
    if (g_copypaste == NULL)
        return;
    // This must come before i_vacia: the destroy functions run inside it, and while they do,
    // g_copypaste is still set with a NULL path, so copypaste_ejecutandose_libera_copypaste
    // answers CIERTO to them.
    widestr_destruye(&g_copypaste->path_obra_actual);
    i_vacia(g_copypaste);
    copypaste_t *copypaste = g_copypaste;
    g_copypaste = NULL;
    spy_free(copypaste);
}

copypaste_t *copypaste_inicia(void)
{
    if (g_copypaste == NULL) {
        // The zeroed memory matters: every pointer and function not set below starts as NULL, so
        // the i_vacia that opens a first copy or cut finds nothing to destroy.
        copypaste_t *copypaste = static_cast<copypaste_t *>(ubixspy_nousar_calloc(1, sizeof(copypaste_t)));
        copypaste->path_obra_actual = widestr_copia(L"");
        copypaste->tipo_origen = COPYPASTE_VACIO;
        copypaste->modo_cut = i_MODO_CUT_VACIO;
        g_copypaste = copypaste;
        // Registered only when a record is created, so repeated calls of copypaste_inicia do not
        // add the exit function again.
        nousar_atexit_anade(i_copypaste_destruye, __FILE__, __LINE__);
    }
    return g_copypaste;
}

// Reads the functions from g_copypaste, so they must be stored there before the first copy is
// made. Unlike the destroy pair, the two copy functions exclude each other. A NULL object gives
// NULL without calling either.
void *i_copia_dato(const void *dato)
{
    if (dato == NULL)
        return NULL;
    if (g_copypaste->func_copia != NULL) {
        vst_assert(g_copypaste->func_copia_1 == NULL);
        return g_copypaste->func_copia(dato);
    }
    vst_assert_no_null(g_copypaste->func_copia_1);
    return g_copypaste->func_copia_1(dato, g_copypaste->dato_extra);
}

// Copies element by element, keeping order and length: {a, NULL, b} gives {a', NULL, b'}. The
// array and its elements belong to the caller.
ArrPuntero *i_copia_array(const ArrPuntero *datos)
{
    ArrPuntero *copia = arr_CreaPuntero(0);
    for (ubulong i = 0; i < arr_NumElemsPuntero(datos); i++)
        arr_AppendPuntero(copia, i_copia_dato(arr_GetPuntero(datos, i)));
    return copia;
}

// Only the array's length counts, not its elements: an empty array is nothing, while an array
// holding a single NULL is something.
bool i_hay_algo(const void *dato, const ArrPuntero *datos)
{
    return dato != NULL || (datos != NULL && arr_NumElemsPuntero(datos) > 0);
}

// Overwrites the text pointers without freeing them, so the record must have gone through i_vacia
// first. The current path is copied here because copypaste_set_path_obra_actual may change it
// before the paste, and copypaste_pegado_es_copia compares the two.
void i_guarda_descripcion(copypaste_t *copypaste, ubulong tipo_origen, const wchar_t *descripcion, const char *tipo,
                          const char *subtipo, ubulong modo_cut)
{
    copypaste->tipo_origen = tipo_origen;
    copypaste->descripcion = widestr_copia(descripcion);
    copypaste->tipo = cad_copia_cadena(tipo);
    copypaste->subtipo = cad_copia_cadena(subtipo);
    copypaste->modo_cut = modo_cut;
    copypaste->path_obra_origen = widestr_copia(copypaste->path_obra_actual);
}

bool i_mismo_tipo(const copypaste_t *copypaste, const char *tipo)
{
    // The subtype plays no part here, so a paste succeeds on the type alone; a caller that cares
    // about the subtype has to ask copypaste_nousar_hay_dato_compatible first.
    return copypaste->tipo_origen != COPYPASTE_VACIO && cad_cadenas_iguales(copypaste->tipo, tipo) == CIERTO;
}

bool i_tiene_texto(const char *texto)
{
    return texto != NULL && texto[0] != '\0';
}

bool i_iguales_sin_mayusculas(const wchar_t *texto1, const wchar_t *texto2)
{
    return widestr_nousar_cadenas_iguales_may_o_min(texto1, texto2) == CIERTO;
}

/* Whether pasted objects must be treated as new copies. */
UBBOOL copypaste_pegado_es_copia(const copypaste_t *copypaste)
{
    if (copypaste->tipo_origen == COPYPASTE_COPY)
        return CIERTO;
    // Reached for cut contents, including a copy turned into a cut. Mode 1 is a copy wherever it
    // is pasted. Mode 0 depends on the place: cut under path A and pasted under A, in whatever
    // letter case, gives FALSO; pasted under B, CIERTO. An empty clipboard would fall into the
    // error, so callers check i_mismo_tipo first.
    switch (copypaste->modo_cut) {
    case 1:
        return CIERTO;
    case 0:
        return i_iguales_sin_mayusculas(copypaste->path_obra_actual, copypaste->path_obra_origen) ? FALSO : CIERTO;
    default:
        vst_default_error();
    }
}

} // namespace

void copypaste_nousar_copy(const wchar_t *descripcion, const char *tipo, const char *subtipo, const void *dato,
                           const ArrPuntero *datos, copypaste_func_copia_t func_copia,
                           copypaste_func_copia_1_t func_copia_1, copypaste_func_destruye_t func_destruye,
                           copypaste_func_destruye_1_t func_destruye_1, void *dato_extra, ubulong modo_cut)
{
    copypaste_t *copypaste = copypaste_inicia();
    // Emptying comes before the test for something to copy, so copying nothing still clears the
    // earlier contents. It also has to precede the new functions, since the old objects must be
    // destroyed with the old ones.
    i_vacia(copypaste);
    if (!i_hay_algo(dato, datos))
        return;
    vst_assert_no_null(tipo);
    // modo_cut is kept for a copy too: it has no effect while the origin is a copy, but decides
    // the result once copypaste_convierte_copy_en_cut has run.
    vst_assert(modo_cut <= 1);
    copypaste->func_copia = func_copia;
    copypaste->func_copia_1 = func_copia_1;
    copypaste->func_destruye = func_destruye;
    copypaste->func_destruye_1 = func_destruye_1;
    copypaste->dato_extra = dato_extra;
    /* The copies must be destroyable and makeable before any is made. */
    if (func_destruye == NULL)
        vst_assert_no_null(copypaste->func_destruye_1);
    if (func_copia != NULL)
        vst_assert(g_copypaste->func_copia_1 == NULL);
    else
        vst_assert_no_null(g_copypaste->func_copia_1);
    i_guarda_descripcion(copypaste, COPYPASTE_COPY, descripcion, tipo, subtipo, modo_cut);
    copypaste->dato = i_copia_dato(dato);
    if (datos != NULL)
        copypaste->datos = i_copia_array(datos);
}

void copypaste_nousar_cut(const wchar_t *descripcion, const char *tipo, const char *subtipo, void **dato,
                          ArrPuntero **datos, copypaste_func_destruye_t func_destruye,
                          copypaste_func_destruye_1_t func_destruye_1, void *dato_extra, ubulong modo_cut)
{
    copypaste_t *copypaste = copypaste_inicia();
    i_vacia(copypaste);
    void *objeto = dato != NULL ? *dato : NULL;
    ArrPuntero *array = datos != NULL ? *datos : NULL;
    // An empty array is still taken from the caller and destroyed, as a cut gives up ownership
    // even when there is nothing to hold.
    if (!i_hay_algo(objeto, array)) {
        if (array != NULL)
            arr_DestruyePuntero(datos);
        return;
    }
    vst_assert_no_null(tipo);
    vst_assert(modo_cut <= 1);
    // Cut objects are handed out themselves, never duplicated, so no copy function is needed.
    copypaste->func_copia = NULL;
    copypaste->func_copia_1 = NULL;
    copypaste->func_destruye = func_destruye;
    copypaste->func_destruye_1 = func_destruye_1;
    copypaste->dato_extra = dato_extra;
    if (func_destruye == NULL)
        vst_assert_no_null(copypaste->func_destruye_1);
    i_guarda_descripcion(copypaste, COPYPASTE_CUT, descripcion, tipo, subtipo, modo_cut);
    if (dato != NULL)
        *dato = NULL;
    if (datos != NULL)
        *datos = NULL;
    copypaste->dato = objeto;
    copypaste->datos = array;
}

UBBOOL copypaste_nousar_hay_dato_compatible(const char *tipo, const char *subtipo)
{
    const copypaste_t *copypaste = copypaste_inicia();
    if (copypaste->tipo_origen == COPYPASTE_VACIO)
        return FALSO;
    bool iguales;
    // With both subtypes given, subtype and type must match. With one missing, the other must be
    // missing or empty too: stored "x" against NULL is refused, whereas stored NULL against an
    // empty text is decided by the type alone.
    if (copypaste->subtipo != NULL && subtipo != NULL)
        iguales = cad_cadenas_iguales(copypaste->subtipo, subtipo) == CIERTO &&
                  cad_cadenas_iguales(copypaste->tipo, tipo) == CIERTO;
    else if (i_tiene_texto(copypaste->subtipo) || i_tiene_texto(subtipo))
        iguales = false;
    else
        iguales = cad_cadenas_iguales(copypaste->tipo, tipo) == CIERTO;
    return iguales ? CIERTO : FALSO;
}

void *copypaste_nousar_paste(const char *tipo, UBBOOL *tratar_como_copia)
{
    copypaste_t *copypaste = copypaste_inicia();
    if (!i_mismo_tipo(copypaste, tipo))
        return NULL;
    // Must be worked out before i_vacia, which clears the origin and its path. On a type mismatch
    // the caller's variable is left untouched.
    if (tratar_como_copia != NULL)
        *tratar_como_copia = copypaste_pegado_es_copia(copypaste);
    if (copypaste->tipo_origen == COPYPASTE_CUT) {
        void *resultado = NULL;
        if (copypaste->dato != NULL) {
            resultado = copypaste->dato;
            copypaste->dato = NULL;
        } else if (copypaste->datos != NULL && arr_NumElemsPuntero(copypaste->datos) > 0) {
            resultado = arr_GetPuntero(copypaste->datos, 0);
            // The element leaves the array before i_vacia runs, or it would be destroyed while
            // being returned. With three objects cut, the first is returned, the other two are
            // destroyed and a second paste gives NULL.
            arr_BorrarPuntero(copypaste->datos, 0);
        }
        i_vacia(copypaste);
        return resultado;
    }
    // A copy stays in the clipboard, so it can be pasted repeatedly, each time as a fresh object
    // for the caller.
    if (copypaste->dato != NULL)
        return i_copia_dato(copypaste->dato);
    if (copypaste->datos != NULL && arr_NumElemsPuntero(copypaste->datos) > 0)
        return i_copia_dato(arr_GetPuntero(copypaste->datos, 0));
    return NULL;
}

ArrPuntero *copypaste_nousar_paste_array(const char *tipo, UBBOOL *tratar_como_copia)
{
    copypaste_t *copypaste = copypaste_inicia();
    // Nothing to paste gives an empty array here, not NULL as in copypaste_nousar_paste; the
    // caller must destroy it in either case.
    if (!i_mismo_tipo(copypaste, tipo))
        return arr_CreaPuntero(0);
    if (tratar_como_copia != NULL)
        *tratar_como_copia = copypaste_pegado_es_copia(copypaste);
    if (copypaste->tipo_origen == COPYPASTE_CUT) {
        ArrPuntero *resultado;
        if (copypaste->dato != NULL) {
            resultado = arr_CreaPuntero(0);
            arr_AppendPuntero(resultado, copypaste->dato);
            copypaste->dato = NULL;
        } else if (copypaste->datos != NULL) {
            resultado = copypaste->datos;
            // Clearing the field passes the whole array to the caller; i_vacia then destroys only
            // what remains.
            copypaste->datos = NULL;
        } else {
            resultado = arr_CreaPuntero(0);
        }
        i_vacia(copypaste);
        return resultado;
    }
    if (copypaste->dato != NULL) {
        ArrPuntero *resultado = arr_CreaPuntero(0);
        arr_AppendPuntero(resultado, i_copia_dato(copypaste->dato));
        return resultado;
    }
    if (copypaste->datos != NULL)
        return i_copia_array(copypaste->datos);
    return arr_CreaPuntero(0);
}

void copypaste_vacia(void)
{
    i_vacia(copypaste_inicia());
}

void copypaste_convierte_copy_en_cut(void)
{
    copypaste_t *copypaste = copypaste_inicia();
    // From here on the held copies behave as cut objects: the next paste hands them over without
    // calling the copy function and empties the clipboard. An empty or already cut clipboard does
    // not change.
    if (copypaste->tipo_origen == COPYPASTE_COPY)
        copypaste->tipo_origen = COPYPASTE_CUT;
}

UBBOOL copypaste_es_tipo_origen_copy(void)
{
    // Looks at g_copypaste directly, so that merely asking does not create the record.
    if (g_copypaste == NULL)
        return FALSO;
    return g_copypaste->tipo_origen == COPYPASTE_COPY ? CIERTO : FALSO;
}

void copypaste_set_path_obra_actual(const wchar_t *path)
{
    copypaste_t *copypaste = copypaste_inicia();
    widestr_destruye(&copypaste->path_obra_actual);
    // A NULL path is replaced by a text because a NULL field would be read as the record being
    // destroyed at exit.
    copypaste->path_obra_actual = widestr_copia(path != NULL && path[0] != L'\0' ? path : L"");
}

UBBOOL copypaste_ejecutandose_libera_copypaste(void)
{
    if (g_copypaste == NULL)
        return FALSO;
    return g_copypaste->path_obra_actual == NULL ? CIERTO : FALSO;
}

wchar_t *copypaste_texto_copy(void)
{
    return nousar_msglocal_original_u(copypaste_msg_copiar);
}

wchar_t *copypaste_texto_cut(void)
{
    return nousar_msglocal_original_u(copypaste_msg_cortar);
}

wchar_t *copypaste_texto_paste(void)
{
    return nousar_msglocal_original_u(copypaste_msg_pegar);
}

wchar_t *copypaste_tooltip_paste(void)
{
    wchar_t *pegar = copypaste_texto_paste();
    // The description is gone once the clipboard is emptied, leaving the plain paste text.
    // Otherwise a description "Door" gives the paste text followed by "( Door )". Either way the
    // caller owns the result.
    if (g_copypaste == NULL || g_copypaste->descripcion == NULL)
        return pegar;
    wchar_t *tooltip = copiaforu_nousar_formatea(L"%s ( %s )", pegar, g_copypaste->descripcion);
    widestr_destruye(&pegar);
    return tooltip;
}

Imagen_t *copypaste_icono_copy(void)
{
    return imagen_nousar_carga_recurso(recurso_copypaste_copy, FALSO, VST_LUGAR, "copy");
}

Imagen_t *copypaste_icono_cut(void)
{
    return imagen_nousar_carga_recurso(recurso_copypaste_cut, FALSO, VST_LUGAR, "cut");
}

Imagen_t *copypaste_icono_delete(void)
{
    return imagen_nousar_carga_recurso(recurso_copypaste_del, FALSO, VST_LUGAR, "del");
}

Imagen_t *copypaste_icono_paste(void)
{
    return imagen_nousar_carga_recurso(recurso_copypaste_paste, FALSO, VST_LUGAR, "paste");
}
