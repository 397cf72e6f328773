// USER32 part of the stand-in: one deterministic monitor of 1920x1080 at
// 96 dpi with Windows' default metrics, a cursor and the process switches;
// windows made through the test hooks (no frame: the client area is the
// whole outer rectangle), their device contexts and paints, and a message
// queue per thread that the hooks fill.
//
// A window starts with its whole client area to be painted; BeginPaint hands
// out that area (rcPaint, and the clip of its context) and clears it.
#include <windows.h>
#include <vstwin32.h>

#include "gdi32_interno.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

// Answers the USER32 calls from records kept in memory. The cursor and the switches stand in one
// process-wide record, the windows in another with its own mutex, and messages in a queue of each
// thread. GetDC and the rectangle queries copy a window's rectangle out through i_rect_ventana, so
// the window mutex is free again before any GDI call. Creating, resizing or invalidating a window
// sets or widens its pending rectangle; BeginPaint takes that rectangle and clips a context to it,
// and EndPaint gives the context back.
static constexpr int i_ANCHO_PANTALLA = 1920;
static constexpr int i_ALTO_PANTALLA = 1080;
static constexpr int i_GROSOR_SCROLL = 17;
static constexpr int i_LADO_ICONO = 32;
static constexpr int i_LADO_ICONO_PEQUENYO = 16;

// The cursor is read on every mouse event: its two coordinates stand in one
// atomic word (x in the high half), so that a read takes no lock and never
// sees half of a move.
struct user32_estado_t
{
    // Guards the two plain flags below; the atomic members need no lock.
    std::mutex mutex;
    std::atomic<uint64_t> cursor{ 0 };
    std::atomic<bool> falla_get_cursor_pos{ false };
    bool dpi_aware = false;
    bool ghosting_deshabilitado = false;
};

// The casts through uint32_t keep a negative y from sign-extending over the x half: (1, -1) packs
// to 0x00000001FFFFFFFF.
static uint64_t i_empaqueta(LONG x, LONG y)
{
    return ((uint64_t)(uint32_t)x << 32) | (uint32_t)y;
}

// Going through int32_t brings the sign back: a half of 0xFFFFFFFF reads as -1, however wide LONG
// is.
static POINT i_desempaqueta(uint64_t punto)
{
    return POINT{ (LONG)(int32_t)(uint32_t)(punto >> 32), (LONG)(int32_t)(uint32_t)punto };
}

static user32_estado_t &i_estado()
{
    // Built on the first call, so it is ready even for a caller that runs during static
    // initialisation.
    static user32_estado_t estado;
    return estado;
}

struct user32_ventana_t
{
    // Screen coordinates; right and bottom are exclusive, so the width is right - left.
    RECT exterior;
    RECT por_pintar; // client coordinates; empty when nothing waits
};

struct user32_ventanas_t
{
    std::mutex mutex;
    std::unordered_map<HWND, user32_ventana_t> ventanas;
    // Next handle value, used under the mutex. It only goes up, by 0x10 (0x100010, 0x100020, ...),
    // and vstwin32_reinicia does not rewind it, so the value of a destroyed window is not handed
    // out again.
    uintptr_t siguiente = 0x100010;
};

static user32_ventanas_t &i_ventanas()
{
    static user32_ventanas_t ventanas;
    return ventanas;
}

// The desktop window stands for the screen: GetDC(NULL) draws on it.
static char i_ESCRITORIO;

// The address of a static object is unique and not NULL. The desktop has no entry in the window
// table, so calls that search the table directly, such as BeginPaint or vstwin32_mueve_ventana,
// refuse it.
static HWND i_escritorio()
{
    return reinterpret_cast<HWND>(&i_ESCRITORIO);
}

// Copies the rectangle out under the lock; false for NULL or a destroyed window, with exterior
// untouched. It takes the window mutex, which is not recursive, so a caller must not already hold
// it.
static bool i_rect_ventana(HWND hwnd, RECT *exterior)
{
    if (hwnd == i_escritorio())
    {
        *exterior = RECT{ 0, 0, i_ANCHO_PANTALLA, i_ALTO_PANTALLA };
        return true;
    }
    user32_ventanas_t &v = i_ventanas();
    std::lock_guard<std::mutex> bloqueo(v.mutex);
    auto it = v.ventanas.find(hwnd);
    if (it == v.ventanas.end())
        return false;
    *exterior = it->second.exterior;
    return true;
}

// One queue for each thread, hence no lock: a message is seen only by the thread that posted it.
static thread_local std::deque<MSG> i_cola;

// Both limits are inclusive, and minimo must not exceed maximo.
static LONG i_recorta(int valor, int minimo, int maximo)
{
    if (valor < minimo)
        return minimo;
    if (valor > maximo)
        return maximo;
    return valor;
}

extern "C" {

BOOL WINAPI SetProcessDPIAware(void)
{
    user32_estado_t &estado = i_estado();
    std::lock_guard<std::mutex> bloqueo(estado.mutex);
    estado.dpi_aware = true;
    return TRUE;
}

BOOL WINAPI GetCursorPos(LPPOINT lpPoint)
{
    if (lpPoint == NULL)
        return FALSE;

    user32_estado_t &estado = i_estado();
    if (estado.falla_get_cursor_pos.load(std::memory_order_acquire))
    {
        // lpPoint keeps its old contents when the call is made to fail.
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    *lpPoint = i_desempaqueta(estado.cursor.load(std::memory_order_acquire));
    return TRUE;
}

BOOL WINAPI SetCursorPos(int X, int Y)
{
    // The cursor stays on the screen, as on Windows.
    user32_estado_t &estado = i_estado();
    // The last valid pixel is one less than the size: (5000, -5) becomes (1919, 0).
    estado.cursor.store(i_empaqueta(i_recorta(X, 0, i_ANCHO_PANTALLA - 1), i_recorta(Y, 0, i_ALTO_PANTALLA - 1)),
                        std::memory_order_release);
    return TRUE;
}

int WINAPI GetSystemMetrics(int nIndex)
{
    switch (nIndex)
    {
    case SM_CXSCREEN:
    // With a single monitor the virtual screen equals the primary one, with its origin at (0, 0).
    case SM_CXVIRTUALSCREEN:
        return i_ANCHO_PANTALLA;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
        return i_ALTO_PANTALLA;
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN:
        return 0;
    case SM_CMONITORS:
        return 1;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return i_GROSOR_SCROLL;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return i_LADO_ICONO;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return i_LADO_ICONO_PEQUENYO;
    default:
        // Unknown indices answer 0 and leave the last error alone.
        return 0;
    }
}

VOID WINAPI DisableProcessWindowsGhosting(void)
{
    user32_estado_t &estado = i_estado();
    std::lock_guard<std::mutex> bloqueo(estado.mutex);
    estado.ghosting_deshabilitado = true;
}

// Unlike SetCursorPos, stores the point without clamping, so a test can put the cursor off the
// screen or at negative coordinates.
void vstwin32_establece_cursor(LONG x, LONG y)
{
    i_estado().cursor.store(i_empaqueta(x, y), std::memory_order_release);
}

// The failure stays on until it is set to FALSE or vstwin32_reinicia runs.
void vstwin32_falla_GetCursorPos(BOOL falla)
{
    i_estado().falla_get_cursor_pos.store(falla != FALSE, std::memory_order_release);
}

BOOL vstwin32_proceso_dpi_aware(void)
{
    user32_estado_t &estado = i_estado();
    std::lock_guard<std::mutex> bloqueo(estado.mutex);
    return estado.dpi_aware ? TRUE : FALSE;
}

BOOL vstwin32_ghosting_deshabilitado(void)
{
    user32_estado_t &estado = i_estado();
    std::lock_guard<std::mutex> bloqueo(estado.mutex);
    return estado.ghosting_deshabilitado ? TRUE : FALSE;
}

HWND vstwin32_crea_ventana(const RECT *exterior)
{
    // Inverted rectangles are refused, but one of zero width or height is accepted.
    if (exterior == NULL || exterior->right < exterior->left || exterior->bottom < exterior->top)
        return NULL;
    user32_ventanas_t &v = i_ventanas();
    std::lock_guard<std::mutex> bloqueo(v.mutex);
    HWND hwnd = reinterpret_cast<HWND>(v.siguiente);
    v.siguiente += 0x10;
    // The same size moved to the origin: { 100, 50, 300, 200 } gives { 0, 0, 200, 150 }, all of it
    // waiting to be painted.
    RECT cliente = { 0, 0, exterior->right - exterior->left, exterior->bottom - exterior->top };
    v.ventanas.emplace(hwnd, user32_ventana_t{ *exterior, cliente });
    return hwnd;
}

BOOL vstwin32_mueve_ventana(HWND hwnd, const RECT *exterior)
{
    if (exterior == NULL || exterior->right < exterior->left || exterior->bottom < exterior->top)
        return FALSE;
    user32_ventanas_t &v = i_ventanas();
    std::lock_guard<std::mutex> bloqueo(v.mutex);
    auto it = v.ventanas.find(hwnd);
    if (it == v.ventanas.end())
        return FALSE;
    LONG ancho = exterior->right - exterior->left, alto = exterior->bottom - exterior->top;
    bool cambia_tamanyo = ancho != it->second.exterior.right - it->second.exterior.left ||
                          alto != it->second.exterior.bottom - it->second.exterior.top;
    it->second.exterior = *exterior;
    // A plain move keeps the pending area, which is in client coordinates and so still holds. A
    // new size replaces it with the whole new client area; after shrinking, the old one could
    // reach past the edge.
    if (cambia_tamanyo)
        it->second.por_pintar = RECT{ 0, 0, ancho, alto };
    return TRUE;
}

BOOL vstwin32_invalida_ventana(HWND hwnd, const RECT *rect)
{
    user32_ventanas_t &v = i_ventanas();
    std::lock_guard<std::mutex> bloqueo(v.mutex);
    auto it = v.ventanas.find(hwnd);
    if (it == v.ventanas.end())
        return FALSE;
    const RECT &e = it->second.exterior;
    RECT cliente = { 0, 0, e.right - e.left, e.bottom - e.top };
    RECT nuevo = cliente;
    // A NULL rect invalidates the whole client area. A rect wholly outside it adds nothing, yet
    // the call succeeds because the window exists.
    if (rect != NULL && !IntersectRect(&nuevo, rect, &cliente))
        return TRUE;
    RECT &p = it->second.por_pintar;
    // An empty pending area is replaced, not united: joining { 50, 50, 60, 60 } with { 0, 0, 0, 0
    // } would wrongly give { 0, 0, 60, 60 }. Otherwise the bounding box of both is kept, so { 0,
    // 0, 10, 10 } and { 90, 90, 100, 100 } become { 0, 0, 100, 100 }.
    if (p.left >= p.right || p.top >= p.bottom)
        p = nuevo;
    else
        p = RECT{ std::min(p.left, nuevo.left), std::min(p.top, nuevo.top), std::max(p.right, nuevo.right),
                  std::max(p.bottom, nuevo.bottom) };
    return TRUE;
}

BOOL vstwin32_destruye_ventana(HWND hwnd)
{
    {
        user32_ventanas_t &v = i_ventanas();
        std::lock_guard<std::mutex> bloqueo(v.mutex);
        if (v.ventanas.erase(hwnd) == 0)
            return FALSE;
    }
    // Runs with the window mutex already released by the block above, and only for a handle that
    // was in the table; a second destroy returns before this.
    gdi32_olvida_ventana(hwnd);
    // Its messages leave this thread's queue.
    i_cola.erase(std::remove_if(i_cola.begin(), i_cola.end(), [hwnd](const MSG &m) { return m.hwnd == hwnd; }),
                 i_cola.end());
    return TRUE;
}

BOOL vstwin32_publica_mensaje(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    RECT exterior;
    // A NULL window is allowed and makes a message for the thread itself.
    if (hwnd != NULL && !i_rect_ventana(hwnd, &exterior))
        return FALSE;
    MSG m = {};
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    // If the cursor read is made to fail, pt stays (0, 0) from the initialisation above.
    GetCursorPos(&m.pt);
    i_cola.push_back(m);
    return TRUE;
}

void vstwin32_vacia_mensajes(void)
{
    i_cola.clear();
}

void vstwin32_reinicia(void)
{
    // Only the calling thread's queue is emptied; windows and their pending areas stay.
    i_cola.clear();
    user32_estado_t &estado = i_estado();
    std::lock_guard<std::mutex> bloqueo(estado.mutex);
    estado.cursor.store(i_empaqueta(0, 0), std::memory_order_release);
    estado.falla_get_cursor_pos.store(false, std::memory_order_release);
    estado.dpi_aware = false;
    estado.ghosting_deshabilitado = false;
}

HDC WINAPI GetDC(HWND hWnd)
{
    if (hWnd == NULL)
        hWnd = i_escritorio();
    RECT exterior;
    if (!i_rect_ventana(hWnd, &exterior))
        return NULL;
    return gdi32_crea_dc_ventana(hWnd, exterior.right - exterior.left, exterior.bottom - exterior.top);
}

int WINAPI ReleaseDC(HWND hWnd, HDC hDC)
{
    // Same mapping as in GetDC, so a context taken with NULL can be released with NULL.
    if (hWnd == NULL)
        hWnd = i_escritorio();
    return gdi32_libera_dc_ventana(hWnd, hDC) ? 1 : 0;
}

HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint)
{
    if (lpPaint == NULL)
        return NULL;
    RECT por_pintar;
    {
        user32_ventanas_t &v = i_ventanas();
        std::lock_guard<std::mutex> bloqueo(v.mutex);
        auto it = v.ventanas.find(hWnd);
        if (it == v.ventanas.end())
            return NULL;
        // Read and cleared under one lock, so an invalidation from another thread falls either
        // into this paint or into the next and is not lost.
        por_pintar = it->second.por_pintar;
        it->second.por_pintar = RECT{ 0, 0, 0, 0 };
    }
    HDC hdc = GetDC(hWnd);
    if (hdc == NULL)
        return NULL;
    if (por_pintar.left >= por_pintar.right || por_pintar.top >= por_pintar.bottom)
        por_pintar = RECT{ 0, 0, 0, 0 };
    // With nothing pending this intersects with an empty rectangle, which leaves a clip where no
    // drawing shows.
    IntersectClipRect(hdc, por_pintar.left, por_pintar.top, por_pintar.right, por_pintar.bottom);
    *lpPaint = PAINTSTRUCT{};
    lpPaint->hdc = hdc;
    // No class brush erases the background: the painter has to.
    lpPaint->fErase = por_pintar.right > por_pintar.left ? TRUE : FALSE;
    lpPaint->rcPaint = por_pintar;
    return hdc;
}

BOOL WINAPI EndPaint(HWND hWnd, const PAINTSTRUCT *lpPaint)
{
    if (lpPaint == NULL)
        return FALSE;
    // The pending area is not touched here, so what was invalidated since BeginPaint waits for the
    // next paint.
    gdi32_libera_dc_ventana(hWnd, lpPaint->hdc);
    return TRUE;
}

HWND WINAPI WindowFromDC(HDC hDC)
{
    return gdi32_ventana_de_dc(hDC);
}

BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect)
{
    RECT exterior;
    if (lpRect == NULL || !i_rect_ventana(hWnd, &exterior))
        return FALSE;
    *lpRect = RECT{ 0, 0, exterior.right - exterior.left, exterior.bottom - exterior.top };
    return TRUE;
}

BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect)
{
    RECT exterior;
    if (lpRect == NULL || !i_rect_ventana(hWnd, &exterior))
        return FALSE;
    *lpRect = exterior;
    return TRUE;
}

int WINAPI FillRect(HDC hDC, const RECT *lprc, HBRUSH hbr)
{
    return gdi32_rellena_rect(hDC, lprc, hbr);
}

BOOL WINAPI IntersectRect(LPRECT lprcDst, const RECT *lprcSrc1, const RECT *lprcSrc2)
{
    if (lprcDst == NULL || lprcSrc1 == NULL || lprcSrc2 == NULL)
        return FALSE;
    // Worked out in a local first, so lprcDst may be the same rectangle as a source. Rectangles
    // that only share an edge do not intersect: { 0, 0, 10, 10 } and { 10, 0, 20, 10 } give left =
    // right = 10, hence FALSE.
    RECT r = { std::max(lprcSrc1->left, lprcSrc2->left), std::max(lprcSrc1->top, lprcSrc2->top),
               std::min(lprcSrc1->right, lprcSrc2->right), std::min(lprcSrc1->bottom, lprcSrc2->bottom) };
    if (r.left >= r.right || r.top >= r.bottom)
    {
        *lprcDst = RECT{ 0, 0, 0, 0 };
        return FALSE;
    }
    *lprcDst = r;
    return TRUE;
}

BOOL WINAPI PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    return vstwin32_publica_mensaje(hWnd, Msg, wParam, lParam);
}

BOOL WINAPI PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg)
{
    RECT exterior;
    // The window value -1 asks only for messages posted with a NULL window; NULL asks for those of
    // any window and of the thread.
    HWND solo_hilo = reinterpret_cast<HWND>(static_cast<intptr_t>(-1));
    if (lpMsg == NULL || (hWnd != NULL && hWnd != solo_hilo && !i_rect_ventana(hWnd, &exterior)))
        return FALSE;
    // Two zeros mean no filter; otherwise both ends of the range are included.
    bool todos = wMsgFilterMin == 0 && wMsgFilterMax == 0;
    for (auto it = i_cola.begin(); it != i_cola.end(); ++it)
    {
        if (hWnd == solo_hilo ? it->hwnd != NULL : (hWnd != NULL && it->hwnd != hWnd))
            continue;
        if (!todos && (it->message < wMsgFilterMin || it->message > wMsgFilterMax))
            continue;
        *lpMsg = *it;
        // Erasing invalidates the iterator, so the message is copied before and the loop is left
        // right after. Without PM_REMOVE the same message is found again by the next call.
        if (wRemoveMsg & PM_REMOVE)
            i_cola.erase(it);
        return TRUE;
    }
    return FALSE;
}

} // extern "C"
