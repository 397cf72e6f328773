// USER32 part of the stand-in: one deterministic monitor of 1920x1080 at
// 96 dpi with Windows' default metrics, a cursor and the process switches.
#include <windows.h>
#include <vstwin32.h>

#include <mutex>

static constexpr int i_ANCHO_PANTALLA = 1920;
static constexpr int i_ALTO_PANTALLA = 1080;
static constexpr int i_GROSOR_SCROLL = 17;
static constexpr int i_LADO_ICONO = 32;
static constexpr int i_LADO_ICONO_PEQUENYO = 16;

struct user32_estado_t
{
    std::mutex mutex;
    POINT cursor = { 0, 0 };
    bool falla_get_cursor_pos = false;
    bool dpi_aware = false;
    bool ghosting_deshabilitado = false;
};

static user32_estado_t &i_estado()
{
    static user32_estado_t estado;
    return estado;
}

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
    std::unique_lock<std::mutex> bloqueo(estado.mutex);
    if (estado.falla_get_cursor_pos)
    {
        bloqueo.unlock();
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    *lpPoint = estado.cursor;
    return TRUE;
}

BOOL WINAPI SetCursorPos(int X, int Y)
{
    // The cursor stays on the screen, as on Windows.
    user32_estado_t &estado = i_estado();
    std::lock_guard<std::mutex> bloqueo(estado.mutex);
    estado.cursor.x = i_recorta(X, 0, i_ANCHO_PANTALLA - 1);
    estado.cursor.y = i_recorta(Y, 0, i_ALTO_PANTALLA - 1);
    return TRUE;
}

int WINAPI GetSystemMetrics(int nIndex)
{
    switch (nIndex)
    {
    case SM_CXSCREEN:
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

void vstwin32_establece_cursor(LONG x, LONG y)
{
    user32_estado_t &estado = i_estado();
    std::lock_guard<std::mutex> bloqueo(estado.mutex);
    estado.cursor.x = x;
    estado.cursor.y = y;
}

void vstwin32_falla_GetCursorPos(BOOL falla)
{
    user32_estado_t &estado = i_estado();
    std::lock_guard<std::mutex> bloqueo(estado.mutex);
    estado.falla_get_cursor_pos = falla != FALSE;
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

void vstwin32_reinicia(void)
{
    user32_estado_t &estado = i_estado();
    std::lock_guard<std::mutex> bloqueo(estado.mutex);
    estado.cursor = POINT{ 0, 0 };
    estado.falla_get_cursor_pos = false;
    estado.dpi_aware = false;
    estado.ghosting_deshabilitado = false;
}

} // extern "C"
