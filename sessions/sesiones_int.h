/* Private declarations of session recording and replay: the session object
 * and the operations that the modules of sessions/ share.
 *
 * Outside input: everything read from a session (the "/demo" argument, the
 * control file, the stream) is checked; a fault ends the session through
 * sesiones_termina_por_error, which writes the reason to the notice log. A
 * reader that met such a fault returns as if the stream had ended ('F' for
 * code readers); callers look at sesiones_EstadoSesion before going on. */
#ifndef VESTROL_SESSIONS_SESIONES_INT_H
#define VESTROL_SESSIONS_SESIONES_INT_H

#include <vestrol/sesiones.h>

#include <companions/progbasi.h>

#include <stdio.h>

/* No code pending, no message-level dialog pending. */
#define SESIONES_SIN_CODIGO ((unsigned char)255)
#define SESIONES_SIN_DIALOGO ((short)-32768)

/* A pause read from a stream never lasts longer than this; it is waited out
 * in slices of SESIONES_PAUSA_TROZO_MS with the message queue pumped. */
#define SESIONES_PAUSA_MAXIMA_MS 5000
#define SESIONES_PAUSA_TROZO_MS 10

/* Idle-guard calls without a record read that end a replay. */
#define SESIONES_MAX_BUCLES_SIN_REGISTRO 5000

/* Longest session file name of the control file, in characters. */
#define SESIONES_MAX_NOMBRE_FICHERO 260

typedef struct Sesiones_t {
    unsigned char version;
    void *insocket;             /* data socket of a remote demonstration, else NULL */
    FILE *FSESION;
    void *sesdemo;              /* remote-demonstration controller, else NULL */
    ubixsave_t *ubixsave;          /* field serialiser */
    ubixsave_t *ubixsave_y_salta;  /* line-ending serialiser */
    unsigned char ultimoCodigo;
    UBBOOL codigoDevuelto;
    ubulong tipoSesion;
    unsigned char codSesion;
    short idDialogoPendiente;
    ubulong relojUltimoRegistro;   /* milliseconds of the monotonic clock (sesiones_reloj_ms) */
    UBBOOL con_delay;
    sesiones_FPtr_DameCaracter ptr_kb_DameCaracter;
    sesiones_FPtr_HayTeclaPulsada ptr_kb_HayTeclaPulsada;
    ArrPuntero *escalas;           /* scale stack, NULL while empty */
    ubulong numRegistrosLeidos;
    ubulong numBuclesSinRegistro;
    ubulong numSesionesDialogosAbiertas;
    sesiones_FPtr_Notificacion funcionNotificacion;
    progbasi_t *progresoEventos;   /* the event-log window "Eventos" (SESLOG set), else NULL */
} Sesiones_t;

UB_BEGIN_C

/* The session object, NULL before sesiones_InicSesiones_u and after the exit
 * hook. */
Sesiones_t *sesiones_objeto(void);

/* Creates the session object (none may exist) with no session running and
 * registers its release at process exit. */
Sesiones_t *sesiones_crea(unsigned char version,
                          sesiones_FPtr_DameCaracter ptr_kb_DameCaracter,
                          sesiones_FPtr_HayTeclaPulsada ptr_kb_HayTeclaPulsada);

/* The invariant: FALSO without an object, CIERTO otherwise (an object in a
 * state it cannot reach is an internal error). */
UBBOOL sesiones_integridad(void);

/* The field and line-ending serialisers of the running session (NULL when no
 * session runs). */
ubixsave_t *sesiones_ubixsave_campos(void);
ubixsave_t *sesiones_ubixsave_y_salta(void);

/* Ends the running session: a recording gets its end record "F" first; the
 * serialisers are released and the file closed. Nothing but the pending codes
 * is reset when no channel is open. */
void sesiones_termina(void);
/* Ends the running session because of a fault of the session itself (a
 * damaged stream, a failed write ...): motivo goes to the notice log, then as
 * sesiones_termina. */
void sesiones_termina_por_error(const wchar_t *motivo);

/* The code reader on any serialiser of the session: the pushed-back code, else
 * the next code byte of the channel. A letter code of a text record also
 * consumes the end of its text field. At the end of the data, or with a
 * letter code not followed by the end of its field, the session ends with the
 * message and 'F' is returned. Replay only (else 'F'). */
unsigned char sesiones_lee_codigo(ubixsave_t *ubixsave);
/* Pushes back the pending code, which must be '9' or MARCA_PANEL (internal
 * error otherwise): the next code read returns it again. */
void sesiones_devuelve_codigo(void);
/* The pending code: codSesion, read first from the field serialiser when none
 * is pending ('F' when the session ended while reading). */
unsigned char sesiones_lee_codigo_pendiente(void);

/* ---- Start ---- */

/* What a "/demo" argument asks for. */
#define SESIONES_MAX_IP 253
#define SESIONES_PUERTO_DEFECTO 3500
#define SESIONES_TIMEOUT_DEFECTO 1000
typedef struct sesiones_param_demo_t {
    char ip[SESIONES_MAX_IP + 1];   /* "" when absent: this machine waits as a server */
    unsigned short puerto;
    ubulong timeout;                /* milliseconds */
    wchar_t modo;                   /* 'G', 'g', 'R' or 'r' */
    unsigned short puerto_demo;     /* 0: no control connection */
} sesiones_param_demo_t;

/* Parses a "/demo" argument (a bare "/demo", or "/demo:" and items key=value
 * separated by ':') and applies the defaults. FALSO for a malformed one, with
 * the reason in *motivo (a new text, widestr_destruye). Never asserts on the
 * argument's text. */
UBBOOL sesiones_lee_parametros_demo(const wchar_t *argumento, sesiones_param_demo_t *param, wchar_t **motivo);

/* The control file: its bytes interpreted (mode letter 'G' or 'R' in either
 * case, 'C' keeps pauses or 'S' drops them, then the session file name on the
 * rest of the line, at most SESIONES_MAX_NOMBRE_FICHERO characters). */
#define SESIONES_MAX_BYTES_CONTROL (2 + 2 + 4 * SESIONES_MAX_NOMBRE_FICHERO + 2)
typedef struct sesiones_control_t {
    wchar_t modo;                   /* 'G' or 'R' */
    UBBOOL con_delay;
    wchar_t nombre[SESIONES_MAX_NOMBRE_FICHERO + 1];
} sesiones_control_t;
UBBOOL sesiones_interpreta_control(const char *bytes, size_t num_bytes, sesiones_control_t *control, wchar_t **motivo);

/* Reads the control file at ruta into *bytes (a new block of *num_bytes
 * bytes, spy_free). SESIONES_CONTROL_AUSENTE when there is none; _RECHAZADO
 * (with *motivo) when it is a link, not a regular file, owned by another user,
 * writable by others, or longer than SESIONES_MAX_BYTES_CONTROL. */
enum { SESIONES_CONTROL_AUSENTE, SESIONES_CONTROL_LEIDO, SESIONES_CONTROL_RECHAZADO };
int sesiones_lee_fichero_control(const wchar_t *ruta, char **bytes, size_t *num_bytes, wchar_t **motivo);

/* Claims the control file at ruta in one step: renames it to a name of this
 * process in the same folder ("SESION.<process id>.TXT"), so that of copies
 * started together exactly one gets it. The claimed path (widestr_destruye),
 * or NULL when there was nothing to claim (no file, or another copy took it
 * first). */
wchar_t *sesiones_reclama_control(const wchar_t *ruta);

/* The stream header: '[', the version digit, nine zeros and ']'. */
#define SESIONES_LONGITUD_CABECERA 12
void sesiones_graba_cabecera(void);
/* CIERTO when the bytes are a header of a version up to SESIONES_PANELES,
 * which goes to *version. */
UBBOOL sesiones_cabecera_valida(const unsigned char *cabecera, size_t num_bytes, unsigned char *version);
UBBOOL sesiones_lee_cabecera(ubixsave_t *ubixsave, unsigned char *version);

/* Pause records: the writer (before text records while pauses are kept) and
 * the reader (first step of every replay entry point). */
void sesiones_graba_pausa(void);
void sesiones_lee_pausa(void);

/* Waits ms milliseconds (capped at SESIONES_PAUSA_MAXIMA_MS) on the monotonic
 * clock in slices, pumping the thread's messages between them. */
void sesiones_espera_ms(ublong ms);
/* Milliseconds of a monotonic clock. */
ubulong sesiones_reloj_ms(void);

/* Replay only: a key waiting that is Escape ends the program with code 27. */
void sesiones_comprueba_escape(void);

/* Session dialogs and progress windows open, with the host notifications 0
 * (first opens) and 1 (last closes). */
void sesiones_suma_dialogo(void);
void sesiones_resta_dialogo(void);
/* Calls the host notification function with codigo when one is installed. */
void sesiones_notifica(int codigo);

/* The event-log window (NULL: not opened). */
progbasi_t *sesiones_dame_progreso_eventos(void);
/* Opens the event-log window when SESLOG is set (owner: the main dialog's
 * window, or none); closes it. */
void sesiones_abre_progreso_eventos(Dialogo_t *dlg_main);
void sesiones_cierra_progreso_eventos(void);

/* The scale stack handed to the scale library. */
void sesiones_apila_escala(void *escala);
void sesiones_desapila_escala(void *escala);
void *sesiones_cima_escalas(void);

UB_END_C

#endif
