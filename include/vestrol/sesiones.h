/* Session recording and replay: the state every subsystem asks, the start
 * from the host's arguments or the control file, and the records of the
 * session stream that the host's loop writes and reads.
 *
 * A session is outside input: a malformed "/demo" argument, control file,
 * header, code or record ends the session with a line in the notice log
 * (companions/msgaviso.h) and the application goes on without a session. */
#ifndef VESTROL_SESIONES_H
#define VESTROL_SESIONES_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>
#include <companions/ubixsave.h>

UB_BEGIN_C

enum {
    SIN_SESION = 0,
    SESION_GRABANDO = 1,
    SESION_REPRODUCIENDO = 2
};

/* Stream versions: message-level sessions and panel sessions. */
#define SESIONES_MENSAJES 0
#define SESIONES_PANELES 2

/* Mark of a panel dialog's start in the stream. */
#define MARCA_PANEL 1

/* Posted while replay waits on an empty queue, and to the host's main window
 * when replay reaches the recorded closing of that window. */
#define SESIONES_MSG_SIGUE_REPRODUCCION 2024
#define SESIONES_MSG_CIERRA_MAIN 3024

/* Host keyboard functions: the next character typed; nonzero when a key waits. */
typedef int (*sesiones_FPtr_DameCaracter)(void);
typedef int (*sesiones_FPtr_HayTeclaPulsada)(void);
/* Host notification: 0 first session dialog opens, 1 the last one closes,
 * 2 and 3 start and end of the pause before a replay step of a panel dialog. */
typedef void (*sesiones_FPtr_Notificacion)(int codigo);

/* Creates the session object and starts a session when the first argument
 * beginning with "/demo" or the control file "SESION.TXT" in the temporary
 * directory asks for one. The wide form removes the "/demo" argument from the
 * array; argumentos and dlg_main may be NULL. Meant to be called once; a
 * second call does nothing. */
VESTROL_API void sesiones_InicSesiones_u(
        ArrCadenaU *argumentos,
        Dialogo_t *dlg_main,
        sesiones_FPtr_DameCaracter ptr_kb_DameCaracter,
        sesiones_FPtr_HayTeclaPulsada ptr_kb_HayTeclaPulsada);
/* The same over 8-bit arguments; the caller's array is left as it was. */
VESTROL_API void sesiones_InicSesiones(
        const ArrCadena *argumentos,
        Dialogo_t *dlg_main,
        sesiones_FPtr_DameCaracter ptr_kb_DameCaracter,
        sesiones_FPtr_HayTeclaPulsada ptr_kb_HayTeclaPulsada);

/* SIN_SESION, SESION_GRABANDO or SESION_REPRODUCIENDO. */
VESTROL_API ubulong sesiones_EstadoSesion(void);
/* CIERTO when the session object exists and its version is not 0. */
VESTROL_API UBBOOL ses_sesionPaneles(void);

VESTROL_API void sesiones_instalaFuncionNotificacionSesionDialogo(sesiones_FPtr_Notificacion funcion);
/* Open and close callbacks of the session's progress windows. */
VESTROL_API void sesiones_notificaComienzoProgreso(void);
VESTROL_API void sesiones_notificaFinProgreso(void);

/* Replay idle guard, called by a message loop while it waits (hwnd: the
 * window that receives SESIONES_MSG_SIGUE_REPRODUCCION when the queue is
 * empty). A replay that reads no record during 5000 consecutive calls ends. */
VESTROL_API void sesiones_SesionAceleraBucle(void *hwnd);

VESTROL_API unsigned char sesiones_marca_panel(void);

/* Cursor records: written while recording (x and y truncated toward zero);
 * read while replaying, lastT and antgT receive the state character ('0'
 * when no cursor record comes next). */
VESTROL_API void sesiones_GrabaCursorSesion(double x, double y, signed char estado);
VESTROL_API void sesiones_LeeCursorSesion(double *x, double *y, signed char *lastT, signed char *antgT);
/* Scale records: read while replaying and applied to the scale on top of the
 * session's scale stack; skipped when the stack is empty. */
VESTROL_API void sesiones_LeeSesionEscalas(void);
/* Closing of the main window: recorded while recording when grabar holds;
 * while replaying when reproducir holds, a recorded closing posts
 * SESIONES_MSG_CIERRA_MAIN to hwnd_main. */
VESTROL_API void sesiones_SesionCierraMain(void *hwnd_main, UBBOOL reproducir, UBBOOL grabar);

/* The code reader: the pushed-back code again, else the next code of the
 * stream. While replaying only; a session that ends while reading (end of
 * data, a damaged code) answers 'F'. */
VESTROL_API unsigned char sesiones_lee_uchar(ubixsave_t *ubixsave);
/* A new binary serialiser on the session file for a panel dialog (NULL when
 * no session runs); released with sesiones_libera_ubixsave. */
VESTROL_API ubixsave_t *sesiones_registra_ubixsave_bin(void);
VESTROL_API void sesiones_libera_ubixsave(ubixsave_t **ubixsave);

/* While a session is replayed: take the drawn replay cursor off the screen
 * before a drawing area scrolls its content, and draw it again after. They do
 * nothing otherwise. */
VESTROL_API void sesiones_oculta_cursor_virtual(void);
VESTROL_API void sesiones_muestra_cursor_virtual(void);

/* ---- Virtual cursor ----
 * The cursor that replay draws on the screen where a replayed mouse event
 * happens: a circle of radius 7 with four ticks and the image of the
 * component's cursor. The pixels it covers are saved and put back when it is
 * erased, unless something painted over it in the meantime. */
typedef struct sescurs_t sescurs_t;

/* A cursor drawing on the whole screen; nothing drawn yet. */
VESTROL_API sescurs_t *sescurs_crea_en_pantalla(void);
VESTROL_API void sescurs_destruye(sescurs_t **sescurs);
/* Draws the cursor at (x, y) in the component's coordinates. */
VESTROL_API void sescurs_mueve(sescurs_t *sescurs, Componente_t *componente, ublong x, ublong y);
/* Erases the cursor at its place. */
VESTROL_API void sescurs_repon_fondo(sescurs_t *sescurs);
/* Erases the cursor keeping its background, and draws it again. */
VESTROL_API void sescurs_oculta(sescurs_t *sescurs);
VESTROL_API void sescurs_muestra(sescurs_t *sescurs);
/* The screen rectangle whose pixels the cursor saves (clipped to the screen;
 * empty when the cursor lies off it). */
VESTROL_API void sescurs_rectangulo_fondo(const sescurs_t *sescurs, ublong *x, ublong *y, ubulong *ancho, ubulong *alto);

/* Places the replay cursor after a replayed mouse event at (x, y) of the
 * component: on a menu (screen coordinates) the real mouse pointer moves; on
 * any other component the virtual cursor is drawn on the nearest window. */
VESTROL_API void sesevt_mueve_cursor(Componente_t *componente, ublong x, ublong y);

/* ---- Message-level sessions (version 0) ----
 * Dialogs that the native layer runs are recorded as their native messages:
 * mouse messages (WM_MOUSEMOVE to WM_MOUSEWHEEL), WM_KEYDOWN, WM_KEYUP,
 * WM_HSCROLL, WM_VSCROLL, WM_CLOSE, and SESIONES_MSG_DIALOGO addressed to the
 * dialog window itself. Keys typed into password edit controls (class "Edit"
 * with ES_PASSWORD) are never recorded. Replay posts the same message to the
 * control found by its path of control ids, with mouse positions scaled to the
 * control's present size; records of other messages are dropped, and no
 * parameter read from a stream is ever used as a pointer.
 *
 * The item record: for a control one level below the dialog, the native
 * layer may keep in the window's user data (GWLP_USERDATA) a record that
 * begins as below; a tree control's vertical positions are then scaled by its
 * row height (TVM_GETVISIBLECOUNT), and a kind SESIONES_ITEM_SOLO_CURSOR
 * control only gets the pointer moved on replay. A record that does not name
 * its own window is not taken for one. */
#define SESIONES_MSG_DIALOGO 2026
#define SESIONES_ITEM_SOLO_CURSOR 13
#define SESIONES_ITEM_ARBOL 14
typedef struct SesionesItemControl_t {
    unsigned char tipo;
    void *hWControl;
} SesionesItemControl_t;

struct tagMSG;
/* Called by the native layer's message loop for every message of a dialog it
 * runs (hdlg its window, idDialogo its id): records the message while
 * recording when grabar holds, replays the pending record of this dialog
 * while replaying when reproducir holds. Nothing while the dialog window is
 * disabled. */
VESTROL_API void sesiones_SesionDialogo(void *hdlg, short idDialogo, const struct tagMSG *msg, UBBOOL reproducir,
                                        UBBOOL grabar);

/* ---- Remote demonstration ("/demo" argument) ----
 * Two copies of the application share one live session over TCP: what the
 * user does in the recording copy, the keys typed included, is sent to the
 * other copy as it happens (texts of password fields are never sent). The
 * data server listens on loopback unless the host calls
 * insocket_escuchar_en_todas_las_interfaces. Both copies must prove the same
 * secret before anything is replayed, and every record then travels sealed
 * under keys of that connection: the host sets the secret here, 16 to 256
 * bytes (NULL clears it; one outside those lengths is refused with a notice,
 * and no demonstration starts until another is set); a recording copy
 * without one makes up a random one and shows it in its progress window only,
 * and a replaying copy without one does not start. */
VESTROL_API void sesiones_establece_secreto_demo(const char *secreto);

/* Hand-over. Each copy has a local controller: a program of the host's that
 * listens on loopback at the "puerto_demo" of the copy's "/demo" argument,
 * accepts the copy's control connection and sends one byte 'T'
 * (SESDEMO_TOMAR_CONTROL, companions/sesdemo.h) each time the roles are to
 * swap. A panel dialog's loop asks the controller by itself: the recording
 * copy writes the hand-over record and replays, and the replaying copy, on
 * reading that record, waits for its own controller and then records. A
 * host that records or replays through a loop of its own uses these. */

/* 1 when this copy's controller asks the roles to swap now, 0 otherwise, with
 * no session or without a controller; never waits. */
VESTROL_API ubulong sesiones_hay_que_cambiar_el_modo(void);
/* Swaps recording and replay (an internal error without a running session).
 * A recording host writes what the other copy needs to know before it. */
VESTROL_API void sesiones_cambia_modo(void);
/* The replaying copy's wait for its controller, asked every 200 ms with the
 * message queue pumped, at most maximo_ms (0: ten minutes). CIERTO once this
 * copy records; FALSO when no session is replayed or the wait ran out (the
 * session then ends with a notice and the application goes on). */
VESTROL_API UBBOOL sesiones_espera_cambio_de_modo(ubulong maximo_ms);

UB_END_C

#endif
