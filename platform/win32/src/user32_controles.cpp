// USER32 controls of dialogs in the stand-in: window values (control id, user
// data, style), dialog items, client and screen coordinates, class names and
// the answers of sent messages, over the windows of user32.cpp.
//
// As in user32_ventanas.cpp, every call first checks that its window exists
// and window values are never reused, so what is kept about a destroyed
// window is never read again.
#include <windows.h>
#include <vstwin32.h>

#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

// Keeps the control values, class name and canned message answers of each window in a map of its
// own, apart from the window table. An entry appears on the first write, through SetWindowLongPtrA
// or a test hook; reading a window without one gives zeros or an empty text. The functions ask
// whether a window exists while this map's mutex is not held, so that check never nests inside the
// lock.
struct user32_control_t
{
    LONG_PTR id = 0;
    LONG_PTR datos = 0;
    LONG_PTR estilo = 0;
    std::string clase;
    // Answers by message number; the message parameters play no part in the choice.
    std::unordered_map<UINT, LRESULT> respuestas;
};

struct user32_controles_t
{
    std::mutex mutex;
    // Ordered by window value, which grows with each window made.
    std::map<HWND, user32_control_t> controles;
};

static user32_controles_t &i_controles()
{
    static user32_controles_t controles;
    return controles;
}

// Fills r only on success; on failure it sets the last error, so callers just return.
static bool i_existe_o_error(HWND hwnd, RECT *r)
{
    if (hwnd != NULL && GetWindowRect(hwnd, r) == TRUE)
        return true;
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
}

static bool i_existe_o_error(HWND hwnd)
{
    RECT r;
    return i_existe_o_error(hwnd, &r);
}

// Points into c itself, so the result may be used only while c lives and, for an entry of the map,
// while the mutex is held. nullptr means an index that is not kept.
static LONG_PTR *i_valor(user32_control_t &c, int indice)
{
    switch (indice)
    {
    case GWLP_ID:
        return &c.id;
    case GWLP_USERDATA:
        return &c.datos;
    case GWL_STYLE:
        return &c.estilo;
    default:
        return nullptr;
    }
}

extern "C" {

LONG_PTR WINAPI GetWindowLongPtrA(HWND hWnd, int nIndex)
{
    if (!i_existe_o_error(hWnd))
        return 0;
    user32_controles_t &cs = i_controles();
    std::lock_guard<std::mutex> bloqueo(cs.mutex);
    // Read in place of a missing entry, so that a query adds nothing to the map and a bad index is
    // still reported.
    user32_control_t vacio;
    auto it = cs.controles.find(hWnd);
    LONG_PTR *valor = i_valor(it != cs.controles.end() ? it->second : vacio, nIndex);
    if (valor == nullptr)
    {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return *valor;
}

LONG_PTR WINAPI SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong)
{
    if (!i_existe_o_error(hWnd))
        return 0;
    user32_controles_t &cs = i_controles();
    std::lock_guard<std::mutex> bloqueo(cs.mutex);
    // The index is tried on a scratch record first, because cs.controles[hWnd] below creates the
    // entry and a refused call must leave none.
    user32_control_t prueba;
    if (i_valor(prueba, nIndex) == nullptr)
    {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    LONG_PTR *valor = i_valor(cs.controles[hWnd], nIndex);
    LONG_PTR anterior = *valor;
    *valor = dwNewLong;
    // The previous value may well be 0, the same as the failure result; a last error of 0 lets the
    // caller tell them apart.
    SetLastError(0);
    return anterior;
}

int WINAPI GetDlgCtrlID(HWND hWnd)
{
    return (int)GetWindowLongPtrA(hWnd, GWLP_ID);
}

HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem)
{
    if (!i_existe_o_error(hDlg))
        return NULL;
    // Matches are gathered under the lock and tested after it is released, so IsWindow and
    // GetParent run without this mutex.
    std::vector<HWND> candidatas;
    {
        user32_controles_t &cs = i_controles();
        std::lock_guard<std::mutex> bloqueo(cs.mutex);
        for (const auto &[hwnd, c] : cs.controles)
            if (c.id == (LONG_PTR)nIDDlgItem)
                candidatas.push_back(hwnd);
    }
    // Entries outlive their windows, so destroyed ones are dropped here. Of several children with
    // the same id, the one with the lowest window value wins, as the map is ordered.
    for (HWND hwnd : candidatas)
        if (IsWindow(hwnd) && GetParent(hwnd) == hDlg)
            return hwnd;
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return NULL;
}

BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint)
{
    RECT r;
    if (lpPoint == NULL || !i_existe_o_error(hWnd, &r))
        return FALSE;
    // Windows have no frame, so the client origin is the outer corner: with the window at (100,
    // 50), the point (5, 5) becomes (105, 55).
    lpPoint->x += r.left;
    lpPoint->y += r.top;
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint)
{
    RECT r;
    if (lpPoint == NULL || !i_existe_o_error(hWnd, &r))
        return FALSE;
    lpPoint->x -= r.left;
    lpPoint->y -= r.top;
    return TRUE;
}

int WINAPI GetClassNameA(HWND hWnd, LPSTR lpClassName, int nMaxCount)
{
    if (!i_existe_o_error(hWnd) || lpClassName == NULL || nMaxCount <= 0)
        return 0;
    user32_controles_t &cs = i_controles();
    std::lock_guard<std::mutex> bloqueo(cs.mutex);
    auto it = cs.controles.find(hWnd);
    std::string clase = it != cs.controles.end() ? it->second.clase : std::string();
    // nMaxCount includes the final zero: "Button" with nMaxCount 4 is cut to "But" and 3 is
    // returned.
    size_t n = clase.size() < (size_t)(nMaxCount - 1) ? clase.size() : (size_t)(nMaxCount - 1);
    clase.copy(lpClassName, n);
    lpClassName[n] = '\0';
    return (int)n;
}

LRESULT WINAPI SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    (void)lParam;
    if (!i_existe_o_error(hWnd))
        return 0;
    user32_controles_t &cs = i_controles();
    std::lock_guard<std::mutex> bloqueo(cs.mutex);
    auto it = cs.controles.find(hWnd);
    if (it == cs.controles.end())
        return 0;
    // Nothing is queued or dispatched; a message without a set answer gives 0.
    auto r = it->second.respuestas.find(Msg);
    return r != it->second.respuestas.end() ? r->second : 0;
}

BOOL vstwin32_establece_respuesta(HWND hwnd, UINT msg, LRESULT respuesta)
{
    if (!IsWindow(hwnd))
        return FALSE;
    user32_controles_t &cs = i_controles();
    std::lock_guard<std::mutex> bloqueo(cs.mutex);
    // Creates the entry if needed; a second answer for the same message replaces the first.
    cs.controles[hwnd].respuestas[msg] = respuesta;
    return TRUE;
}

BOOL vstwin32_establece_clase(HWND hwnd, const char *clase)
{
    if (!IsWindow(hwnd) || clase == NULL)
        return FALSE;
    user32_controles_t &cs = i_controles();
    std::lock_guard<std::mutex> bloqueo(cs.mutex);
    // The text is copied, so the caller's buffer need not outlive the call.
    cs.controles[hwnd].clase = clase;
    return TRUE;
}

} // extern "C"
