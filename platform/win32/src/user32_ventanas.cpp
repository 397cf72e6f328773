// USER32 window relations of the stand-in: parents, the enabled state and
// the active window, over the windows of user32.cpp.
//
// A window exists exactly while GetWindowRect answers for it, so nothing here
// keeps a window alive or outlives it observably: every call first checks that
// the windows it names exist, and window values are never reused, so what is
// kept about a destroyed window is never read again.
#include <windows.h>
#include <vstwin32.h>

#include <mutex>
#include <unordered_map>
#include <unordered_set>

struct user32_relaciones_t
{
    std::mutex mutex;
    std::unordered_map<HWND, HWND> padres;
    std::unordered_set<HWND> deshabilitadas;
};

static user32_relaciones_t &i_relaciones()
{
    static user32_relaciones_t relaciones;
    return relaciones;
}

// The active window is the calling thread's, as on Windows.
static thread_local HWND i_activa = NULL;

static bool i_existe(HWND hwnd)
{
    RECT r;
    return hwnd != NULL && GetWindowRect(hwnd, &r) == TRUE;
}

static bool i_existe_o_error(HWND hwnd)
{
    if (i_existe(hwnd))
        return true;
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
}

// The parent of an existing window, or NULL (top-level, or its parent is gone).
static HWND i_padre(user32_relaciones_t &r, HWND hwnd)
{
    auto it = r.padres.find(hwnd);
    if (it == r.padres.end() || !i_existe(it->second))
        return NULL;
    return it->second;
}

static bool i_es_descendiente(user32_relaciones_t &r, HWND ancestro, HWND hwnd)
{
    for (HWND p = i_padre(r, hwnd); p != NULL; p = i_padre(r, p))
        if (p == ancestro)
            return true;
    return false;
}

extern "C" {

BOOL WINAPI IsWindow(HWND hWnd)
{
    return i_existe(hWnd) ? TRUE : FALSE;
}

// As USER32 walks it: the chain of parents runs up through child windows
// (WS_CHILD) only and ends at the first window without that style.
BOOL WINAPI IsChild(HWND hWndParent, HWND hWnd)
{
    if (!i_existe(hWndParent) || !i_existe(hWnd))
        return FALSE;
    user32_relaciones_t &r = i_relaciones();
    for (HWND h = hWnd; (GetWindowLongPtrA(h, GWL_STYLE) & WS_CHILD) != 0;)
    {
        HWND padre;
        {
            std::lock_guard<std::mutex> bloqueo(r.mutex);
            padre = i_padre(r, h);
        }
        if (padre == NULL)
            return FALSE;
        if (padre == hWndParent)
            return TRUE;
        h = padre;
    }
    return FALSE;
}

BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable)
{
    if (!i_existe_o_error(hWnd))
        return FALSE;
    user32_relaciones_t &r = i_relaciones();
    std::lock_guard<std::mutex> bloqueo(r.mutex);
    bool estaba_deshabilitada = r.deshabilitadas.count(hWnd) != 0;
    if (bEnable)
        r.deshabilitadas.erase(hWnd);
    else
        r.deshabilitadas.insert(hWnd);
    return estaba_deshabilitada ? TRUE : FALSE;
}

HWND WINAPI GetParent(HWND hWnd)
{
    if (!i_existe_o_error(hWnd))
        return NULL;
    user32_relaciones_t &r = i_relaciones();
    std::lock_guard<std::mutex> bloqueo(r.mutex);
    return i_padre(r, hWnd);
}

BOOL WINAPI IsWindowEnabled(HWND hWnd)
{
    if (!i_existe_o_error(hWnd))
        return FALSE;
    user32_relaciones_t &r = i_relaciones();
    std::lock_guard<std::mutex> bloqueo(r.mutex);
    return r.deshabilitadas.count(hWnd) != 0 ? FALSE : TRUE;
}

HWND WINAPI GetActiveWindow(void)
{
    if (i_activa != NULL && !i_existe(i_activa))
        i_activa = NULL;
    return i_activa;
}

HWND WINAPI SetActiveWindow(HWND hWnd)
{
    if (!i_existe_o_error(hWnd))
        return NULL;
    HWND anterior = GetActiveWindow();
    i_activa = hWnd;
    return anterior;
}

BOOL vstwin32_establece_padre(HWND hwnd, HWND padre)
{
    if (!i_existe(hwnd) || (padre != NULL && !i_existe(padre)))
        return FALSE;
    user32_relaciones_t &r = i_relaciones();
    {
        std::lock_guard<std::mutex> bloqueo(r.mutex);
        if (padre == NULL)
            r.padres.erase(hwnd);
        else if (padre == hwnd || i_es_descendiente(r, hwnd, padre))
            return FALSE;
        else
            r.padres[hwnd] = padre;
    }
    LONG_PTR estilo = GetWindowLongPtrA(hwnd, GWL_STYLE);
    SetWindowLongPtrA(hwnd, GWL_STYLE, padre != NULL ? (estilo | WS_CHILD) : (estilo & ~(LONG_PTR)WS_CHILD));
    return TRUE;
}

} // extern "C"
