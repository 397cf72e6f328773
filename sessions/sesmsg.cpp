/* Message-level sessions (version 0): the native messages of dialogs that the
 * native layer runs, recorded as 't' records and replayed by posting them to
 * the same controls.
 *
 * Rules kept here:
 * - A record names its control by the path of control ids from the dialog
 *   window down (at most SESMSG_MAX_NIVELES levels), never by a window value.
 * - Replay posts only messages of the recorded set; the record of any other
 *   message is read and dropped. No parameter read from the stream is used as
 *   a pointer: a scroll message's scroll bar is found again from its path, and
 *   WM_CLOSE and SESIONES_MSG_DIALOGO are posted without parameters. Scroll
 *   messages are written with lParam 1 or 0 (whether they name a scroll bar),
 *   so no address of this process reaches the stream.
 * - Mouse positions are kept in the control's client coordinates (the wheel's
 *   screen position is turned into them when recorded and back when
 *   replayed), read as signed 16-bit values and scaled in 64 bits to the
 *   control's present size; a recorded width or height of 0 leaves that
 *   coordinate as recorded.
 * - Keys typed into password edit controls are not recorded.
 * - A record that cannot be read, or whose control is gone, ends the session
 *   with the message (sesiones_termina_por_error); a message that cannot be
 *   recorded (its control has no id, is too deep or not in the dialog) is left
 *   out. */
#define VST_LUGAR "sesmsg (VESTROL.DLL)"
#include "sessions/sesiones_int.h"
#include "core/vstassert.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#define SESMSG_MAX_NIVELES 9
#ifndef TVM_GETVISIBLECOUNT
#define TVM_GETVISIBLECOUNT 0x1110 /* the tree control's message (commctrl.h) */
#endif

static bool i_es_raton(UINT mensaje)
{
    return mensaje >= WM_MOUSEMOVE && mensaje <= WM_MOUSEWHEEL;
}

static bool i_es_scroll(UINT mensaje)
{
    return mensaje == WM_HSCROLL || mensaje == WM_VSCROLL;
}

static bool i_es_tecla(UINT mensaje)
{
    return mensaje == WM_KEYDOWN || mensaje == WM_KEYUP;
}

/* The recorded set; SESIONES_MSG_DIALOGO only when addressed to the dialog. */
static bool i_se_graba(UINT mensaje, bool al_dialogo)
{
    if (i_es_raton(mensaje) || i_es_tecla(mensaje) || i_es_scroll(mensaje) || mensaje == WM_CLOSE)
        return true;
    return mensaje == SESIONES_MSG_DIALOGO && al_dialogo;
}

static bool i_es_campo_clave(HWND hwnd)
{
    char clase[16];
    int n = GetClassNameA(hwnd, clase, (int)sizeof(clase));
    if (n != 4)
        return false;
    for (int i = 0; i < 4; i++) {
        char c = clase[i] >= 'A' && clase[i] <= 'Z' ? (char)(clase[i] - 'A' + 'a') : clase[i];
        if (c != "edit"[i])
            return false;
    }
    return (GetWindowLongPtrA(hwnd, GWL_STYLE) & ES_PASSWORD) != 0;
}

/* The native layer's item record of a one-level control, when it has one that
 * names the window. */
static const SesionesItemControl_t *i_item(HWND hwnd)
{
    LONG_PTR datos = GetWindowLongPtrA(hwnd, GWLP_USERDATA);
    if (datos == 0)
        return NULL;
    const SesionesItemControl_t *item = (const SesionesItemControl_t *)datos;
    return item->hWControl == (void *)hwnd ? item : NULL;
}

/* The control ids from the dialog's direct child down to hwnd (empty for the
 * dialog itself); false when a window on the way has no id, the path is too
 * deep or hwnd is not in the dialog. */
static bool i_ruta_control(HWND hdlg, HWND hwnd, std::vector<ublong> *ruta)
{
    ruta->clear();
    for (HWND h = hwnd; h != hdlg; h = GetParent(h)) {
        if (h == NULL || ruta->size() >= SESMSG_MAX_NIVELES)
            return false;
        int id = GetDlgCtrlID(h);
        if (id == 0)
            return false;
        ruta->insert(ruta->begin(), (ublong)id);
    }
    return true;
}

static void i_graba_ruta(const std::vector<ublong> &ruta, ubixsave_t *ubixsave)
{
    ubixsave_graba_ulong((ubulong)ruta.size(), ubixsave);
    for (ublong id : ruta)
        ubixsave_graba_long(id, ubixsave);
}

/* The row height of a tree: the window height over its visible rows (0 when
 * it shows none). */
static ublong i_alto_fila(HWND hwnd, ublong alto)
{
    LRESULT filas = SendMessageA(hwnd, TVM_GETVISIBLECOUNT, 0, 0);
    if (filas <= 0 || alto < 0)
        return 0;
    return (ublong)(alto / filas);
}

static void i_graba(HWND hdlg, short idDialogo, const MSG *msg)
{
    bool al_dialogo = msg->hwnd == hdlg;
    if (!i_se_graba(msg->message, al_dialogo))
        return;
    if (!al_dialogo && IsChild(hdlg, msg->hwnd) == FALSE)
        return;
    if (i_es_tecla(msg->message) && i_es_campo_clave(msg->hwnd))
        return;
    RECT r;
    if (GetWindowRect(msg->hwnd, &r) == FALSE)
        return;
    std::vector<ublong> ruta, ruta_scroll;
    if (!i_ruta_control(hdlg, msg->hwnd, &ruta))
        return;
    LPARAM lParam = msg->lParam;
    if (i_es_scroll(msg->message)) {
        if (lParam != 0 && !i_ruta_control(hdlg, (HWND)lParam, &ruta_scroll))
            return;
        lParam = lParam != 0 ? 1 : 0;
    } else if (msg->message == WM_MOUSEWHEEL) {
        POINT p = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
        if (ScreenToClient(msg->hwnd, &p) == FALSE)
            return;
        lParam = MAKELPARAM((WORD)(short)p.x, (WORD)(short)p.y);
    }
    const SesionesItemControl_t *item = ruta.size() == 1 ? i_item(msg->hwnd) : NULL;
    ublong ancho = (ublong)(r.right - r.left);
    ublong alto = (ublong)(r.bottom - r.top);
    if (item != NULL && item->tipo == SESIONES_ITEM_ARBOL)
        alto = i_alto_fila(msg->hwnd, alto);

    Sesiones_t *ses = sesiones_objeto();
    sesiones_graba_pausa();
    ubixsave_graba_uchar('t', ses->ubixsave);
    ubixsave_graba_short(idDialogo, ses->ubixsave);
    i_graba_ruta(ruta, ses->ubixsave);
    ubixsave_graba_ulong((ubulong)msg->message, ses->ubixsave);
    ubixsave_graba_ulong((ubulong)msg->wParam, ses->ubixsave);
    ubixsave_graba_long((ublong)(ubulong)lParam, ses->ubixsave);
    if (i_es_scroll(msg->message) && lParam != 0)
        i_graba_ruta(ruta_scroll, ses->ubixsave);
    ubixsave_graba_long(ancho, ses->ubixsave);
    ubixsave_graba_long(alto, ses->ubixsave_y_salta);
    UBBOOL error = ubixsave_hay_error(ses->ubixsave) == CIERTO || ubixsave_hay_error(ses->ubixsave_y_salta) == CIERTO;
    if (error == FALSO && ses->FSESION != NULL && fflush(ses->FSESION) != 0)
        error = CIERTO;
    if (error == CIERTO)
        sesiones_termina_por_error(L"the session cannot be written");
}

/* ---- Replay ---- */

struct i_registro_t {
    std::vector<ublong> ruta;
    ubulong mensaje;
    ubulong wParam;
    ublong lParam;
    std::vector<ublong> ruta_scroll;
    ublong ancho;
    ublong alto;
};

static bool i_lee_ruta(Sesiones_t *ses, std::vector<ublong> *ruta)
{
    ubulong num = ubixsave_lee_ulong(ses->ubixsave);
    ses->numRegistrosLeidos++;
    if (ubixsave_hay_error(ses->ubixsave) == CIERTO || num > SESMSG_MAX_NIVELES)
        return false;
    for (ubulong i = 0; i < num; i++)
        ruta->push_back(ubixsave_lee_long(ses->ubixsave));
    return ubixsave_hay_error(ses->ubixsave) == FALSO;
}

static bool i_lee_registro(Sesiones_t *ses, i_registro_t *reg)
{
    if (!i_lee_ruta(ses, &reg->ruta))
        return false;
    reg->mensaje = ubixsave_lee_ulong(ses->ubixsave);
    reg->wParam = ubixsave_lee_ulong(ses->ubixsave);
    reg->lParam = ubixsave_lee_long(ses->ubixsave);
    if (ubixsave_hay_error(ses->ubixsave) == CIERTO)
        return false;
    if (i_es_scroll((UINT)reg->mensaje) && reg->lParam != 0 && !i_lee_ruta(ses, &reg->ruta_scroll))
        return false;
    reg->ancho = ubixsave_lee_long(ses->ubixsave);
    reg->alto = ubixsave_lee_long(ses->ubixsave_y_salta);
    return ubixsave_hay_error(ses->ubixsave) == FALSO && ubixsave_hay_error(ses->ubixsave_y_salta) == FALSO;
}

/* The window a path leads to from the dialog; NULL when a control is gone. */
static HWND i_resuelve_ruta(HWND hdlg, const std::vector<ublong> &ruta)
{
    HWND hwnd = hdlg;
    for (ublong id : ruta) {
        hwnd = id != 0 ? GetDlgItem(hwnd, (int)id) : NULL;
        if (hwnd == NULL)
            return NULL;
    }
    return hwnd;
}

static LONG i_escala(LONG valor, ublong presente, ublong grabado)
{
    if (grabado <= 0 || presente < 0)
        return valor;
    long long r = (long long)valor * (long long)presente / (long long)grabado;
    if (r < -32768)
        r = -32768;
    if (r > 32767)
        r = 32767;
    return (LONG)r;
}

static void i_reproduce_registro(HWND hdlg, const i_registro_t &reg)
{
    UINT mensaje = (UINT)reg.mensaje;
    if (reg.mensaje > 0xFFFF || !i_se_graba(mensaje, reg.ruta.empty()))
        return;
    HWND hwnd = i_resuelve_ruta(hdlg, reg.ruta);
    if (hwnd == NULL) {
        sesiones_termina_por_error(L"a recorded control of the dialog is missing");
        return;
    }
    WPARAM wParam = (WPARAM)reg.wParam;
    LPARAM lParam = 0;
    if (i_es_scroll(mensaje)) {
        if (!reg.ruta_scroll.empty() || reg.lParam != 0) {
            HWND barra = i_resuelve_ruta(hdlg, reg.ruta_scroll);
            if (barra == NULL || barra == hdlg) {
                sesiones_termina_por_error(L"the recorded scroll bar of the dialog is missing");
                return;
            }
            lParam = (LPARAM)barra;
        }
    } else if (mensaje == WM_CLOSE || mensaje == SESIONES_MSG_DIALOGO) {
        wParam = 0;
    } else {
        lParam = (LPARAM)(ubulong)reg.lParam;
    }
    if (i_es_raton(mensaje)) {
        const SesionesItemControl_t *item = reg.ruta.size() == 1 ? i_item(hwnd) : NULL;
        RECT r;
        if (GetWindowRect(hwnd, &r) == FALSE) {
            sesiones_termina_por_error(L"a recorded control of the dialog has no rectangle");
            return;
        }
        ublong ancho = (ublong)(r.right - r.left);
        ublong alto = (ublong)(r.bottom - r.top);
        if (item != NULL && item->tipo == SESIONES_ITEM_ARBOL)
            alto = i_alto_fila(hwnd, alto);
        POINT p = {i_escala((short)LOWORD(reg.lParam), ancho, reg.ancho),
                   i_escala((short)HIWORD(reg.lParam), alto, reg.alto)};
        lParam = MAKELPARAM((WORD)(short)p.x, (WORD)(short)p.y);
        if (ClientToScreen(hwnd, &p) == FALSE || SetCursorPos((int)p.x, (int)p.y) == FALSE) {
            sesiones_termina_por_error(L"the pointer cannot be moved to a recorded control");
            return;
        }
        if (mensaje == WM_MOUSEWHEEL)
            lParam = MAKELPARAM((WORD)(short)p.x, (WORD)(short)p.y);
        if (item != NULL && item->tipo == SESIONES_ITEM_SOLO_CURSOR)
            return;
    }
    if (PostMessageA(hwnd, mensaje, wParam, lParam) == FALSE)
        sesiones_termina_por_error(L"a recorded message cannot be posted to its control");
}

static void i_reproduce(HWND hdlg, short idDialogo)
{
    Sesiones_t *ses = sesiones_objeto();
    sesiones_comprueba_escape();
    sesiones_lee_pausa();
    if (sesiones_EstadoSesion() != SESION_REPRODUCIENDO)
        return;
    unsigned char codigo = sesiones_lee_codigo_pendiente();
    if (sesiones_EstadoSesion() != SESION_REPRODUCIENDO)
        return;
    switch (codigo) {
    case 'F':
        sesiones_termina();
        return;
    case MARCA_PANEL:
    case '9':
        sesiones_devuelve_codigo();
        return;
    case 't':
        break;
    default:
        if (std::strchr("CELMRSTV", codigo) == NULL) {
            std::wstring motivo = L"unexpected record code " + std::to_wstring((unsigned)codigo);
            sesiones_termina_por_error(motivo.c_str());
        }
        return;
    }
    if (IsWindowEnabled(hdlg) == FALSE)
        return;
    if (ses->idDialogoPendiente == SESIONES_SIN_DIALOGO) {
        short id = ubixsave_lee_short(ses->ubixsave);
        if (ubixsave_hay_error(ses->ubixsave) == CIERTO) {
            sesiones_termina_por_error(L"a damaged or truncated dialog message record");
            return;
        }
        ses->numRegistrosLeidos++;
        ses->idDialogoPendiente = id;
    }
    if (ses->idDialogoPendiente != idDialogo)
        return;
    ses->numRegistrosLeidos++;
    i_registro_t reg = {};
    if (!i_lee_registro(ses, &reg)) {
        sesiones_termina_por_error(L"a damaged or truncated dialog message record");
        return;
    }
    ses->codSesion = SESIONES_SIN_CODIGO;
    ses->idDialogoPendiente = SESIONES_SIN_DIALOGO;
    i_reproduce_registro(hdlg, reg);
}

void sesiones_SesionDialogo(void *hdlg, short idDialogo, const struct tagMSG *msg, UBBOOL reproducir, UBBOOL grabar)
{
    ubulong estado = sesiones_EstadoSesion();
    if (estado == SESION_GRABANDO && grabar == CIERTO) {
        vst_assert_no_null(msg);
        if (IsWindowEnabled((HWND)hdlg) != FALSE)
            i_graba((HWND)hdlg, idDialogo, msg);
    } else if (estado == SESION_REPRODUCIENDO && reproducir == CIERTO) {
        i_reproduce((HWND)hdlg, idDialogo);
    }
}
