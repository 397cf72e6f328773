// Hands out Windows cursors as untyped handles, either predefined system ones chosen by identifier
// or ones read through a resource function. System cursors are looked up afresh on each call.
// Resource cursors are searched in a shared list first, and the first such request creates that
// list and registers its destruction for process exit. The list keeps ownership of the resource
// cursors it returns, so callers must not destroy them.
#define VST_LUGAR "cursor (VESTROL.DLL)"
#include <vestrol/cursor.h>
#include <vestrol/imagen.h>
#include "core/vstassert.h"

#include <companions/arr.h>
#include <companions/ubatexit.h>
#include <companions/ubixspy.h>

#include <windows.h>

/* The cache of cursors read from resources: NULL until first used, then one
 * record per resource function, destroyed at process exit. Interface thread
 * only. A resource that gives no cursor is not kept, so every record holds a
 * cursor to destroy. */
typedef struct i_cursor_recurso_t {
    HCURSOR hcursor;
    func_recursoImagen_t func_recursoImagen;
} i_cursor_recurso_t;

static ArrPuntero *s_cache = NULL;

void *cursor_sistema(ubulong id)
{
    WORD sistema;
    switch (id) {
    case CURSOR_SISTEMA_FLECHA: sistema = 32512; break;
    case CURSOR_SISTEMA_ESPERA: sistema = 32514; break;
    case CURSOR_SISTEMA_CRUZ: sistema = 32515; break;
    case CURSOR_SISTEMA_FLECHA_ESPERA: sistema = 32650; break;
    case CURSOR_SISTEMA_TAMANO_OESTE_ESTE: sistema = 32644; break;
    case CURSOR_SISTEMA_TAMANO_NORTE_SUR: sistema = 32645; break;
    case CURSOR_SISTEMA_TAMANO_TODO: sistema = 32646; break;
    case CURSOR_SISTEMA_NO_PERMITIDO: sistema = 32648; break;
    case CURSOR_SISTEMA_AYUDA: sistema = 32651; break;
    default:
        vst_default_error();
        return NULL;
    }
    // A NULL module makes LoadCursorA look among the predefined cursors; Windows shares these, so
    // they stay out of the cache and are not destroyed.
    return LoadCursorA(NULL, MAKEINTRESOURCEA(sistema));
}

static void i_destruye_cursor(i_cursor_recurso_t **cursor)
{
    vst_assert_no_null(cursor);
    vst_assert_no_null(*cursor);
    vst_assert((*cursor)->hcursor);
    DestroyCursor((*cursor)->hcursor);
    UBIXSPY_FREE(cursor, i_cursor_recurso_t);
}

static void i_destruye_cache(void)
{
    if (s_cache != NULL)
        arr_DestruyeEstructurasConTipo(&s_cache, i_destruye_cursor, i_cursor_recurso_t);
}

void *nousar_definido(func_recursoImagen_t func_recursoImagen)
{
    vst_assert_no_null(func_recursoImagen);
    if (s_cache == NULL) {
        s_cache = arr_CreaPunteroConTipo(0, i_cursor_recurso_t);
        nousar_atexit_anade(i_destruye_cache, __FILE__, __LINE__);
    }
    ubulong num = arr_NumElemsPuntero(s_cache);
    for (ubulong i = 0; i < num; i++) {
        const i_cursor_recurso_t *cursor = arr_GetPunteroConTipo(s_cache, i, i_cursor_recurso_t);
        // The function's address is the key: two functions that give the same image get two
        // records and two cursors.
        if (cursor->func_recursoImagen == func_recursoImagen)
            return cursor->hcursor;
    }
    HCURSOR hcursor = (HCURSOR)imagen_LeeImagen(func_recursoImagen);
    // Nothing is appended on failure, so a later call with the same function tries the read again.
    if (hcursor == NULL)
        return NULL;
    i_cursor_recurso_t *cursor = UBIXSPY_MALLOC(i_cursor_recurso_t);
    cursor->hcursor = hcursor;
    cursor->func_recursoImagen = func_recursoImagen;
    arr_AppendPunteroConTipo(s_cache, cursor, i_cursor_recurso_t);
    return hcursor;
}
