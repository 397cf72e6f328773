/* The remote demonstration: two copies of an application share one live
 * session over TCP, one recording and sending every record at once, the
 * other replaying them as they arrive, and they swap roles when their local
 * controllers say so.
 *
 * Rules kept here:
 * - The data server listens on loopback unless the host asked for every
 *   interface (insocket_escuchar_en_todas_las_interfaces); the control
 *   connection always goes to loopback. The server's port is bound once for
 *   the whole set-up and never shared: a port already taken ends the set-up
 *   with a notice.
 * - Nothing is read from the peer before both copies proved the same secret
 *   (insocket_autentica), and from then on every record travels sealed under
 *   keys of this connection and role. The server keeps accepting until one
 *   peer proves the secret or the user closes the progress window; a peer
 *   that fails is dropped with a notice. The recording copy makes up a random
 *   secret when the host set none and shows it in the progress window only; a
 *   host secret outside 16 to 256 bytes is refused, and then no
 *   demonstration starts.
 * - Each connection attempt, each proof and each part of a record frame waits
 *   at most the session's timeout; the wait for the next record has no limit
 *   (the recorder's keep-alives and the peer's close tell a live peer from a
 *   dead one). A peer that closes, cuts a frame or sends a frame that fails
 *   to open ends the session through sesiones_termina_por_error and the
 *   application goes on.
 * - The set-up and the player's wait for a hand-over are bounded: the user's
 *   closing of the progress window ends the set-up, and the wait has a limit;
 *   both keep the message queue pumped. */
#define VST_LUGAR "sesdemo_sesion (VESTROL.DLL)"
#include "sessions/sesdemo_sesion.h"
#include "core/vstassert.h"

#include <vestrol/dlgavis.h>
#include <vestrol/sesiones_msg.h>

#include <companions/insocket.h>
#include <companions/msgaviso.h>
#include <companions/msidioma.h>
#include <companions/progbasi.h>
#include <companions/sesdemo.h>
#include <companions/ubcripto.h>
#include <companions/ubixstr.h>

#include <cstring>
#include <string>

/* Bytes of a secret made up by the recording copy (shown in hex). */
#define i_BYTES_SECRETO 16
/* Pause between two failed connection attempts. */
#define i_PAUSA_REINTENTO_MS 50
/* Longest wait of one connection attempt, so that the user's closing of the
 * progress window is seen soon whatever the timeout. */
#define i_MAX_INTENTO_MS 5000

static ubulong i_intento(ubulong timeout)
{
    return timeout > i_MAX_INTENTO_MS ? (ubulong)i_MAX_INTENTO_MS : timeout;
}

static std::string s_secreto;
/* Why the host's last secret was refused ("" when it was not). */
static std::wstring s_secreto_rechazado;

static std::wstring i_mensaje(void (*mensaje)(msglocal_t *))
{
    wchar_t *texto = nousar_msglocal_original_u(mensaje);
    std::wstring copia = texto != NULL ? texto : L"";
    widestr_destruye(&texto);
    return copia;
}

static void i_aviso(const std::wstring &texto)
{
    msg_guarda_aviso_u(texto.c_str());
}

void sesiones_establece_secreto_demo(const char *secreto)
{
    s_secreto.clear();
    s_secreto_rechazado.clear();
    if (secreto == NULL)
        return;
    size_t n = std::strlen(secreto);
    if (n < INSOCKET_MIN_SECRETO || n > INSOCKET_MAX_SECRETO) {
        s_secreto_rechazado = L"the host's secret has " + std::to_wstring(n) + L" bytes, and a secret has "
                              + std::to_wstring(INSOCKET_MIN_SECRETO) + L" to " + std::to_wstring(INSOCKET_MAX_SECRETO)
                              + L" bytes";
        i_aviso(L"Session: the remote demonstration's secret is refused: " + s_secreto_rechazado
                + L"; no demonstration starts until the host sets another");
        return;
    }
    s_secreto.assign(secreto, n);
}

/* The secret set by the host, or a new random one for the recording copy
 * ("" when none can be had). */
static std::string i_secreto(UBBOOL graba_primero, bool *inventado)
{
    *inventado = false;
    if (!s_secreto.empty() || graba_primero == FALSO)
        return s_secreto;
    unsigned char bytes[i_BYTES_SECRETO];
    if (ubcripto_azar(bytes, sizeof(bytes)) == FALSO)
        return std::string();
    static const char hex[] = "0123456789abcdef";
    std::string texto;
    for (unsigned char b : bytes) {
        texto += hex[b >> 4];
        texto += hex[b & 15];
    }
    *inventado = true;
    return texto;
}

/* ---- Connections ---- */

/* The control connection to loopback at puerto_demo; CIERTO without one. */
static UBBOOL i_conecta_control_demo(progbasi_t *progreso, unsigned short puerto_demo, ubulong timeout,
                                     insocket_t **control)
{
    *control = NULL;
    if (puerto_demo == 0)
        return CIERTO;
    progbasi_printf_temporal(progreso, i_mensaje(sesiones_msg_iniciando_demo).c_str());
    for (;;) {
        UBBOOL conectado = FALSO;
        insocket_t *cliente = insocket_crea_cliente_con_conexion_continua(puerto_demo, "127.0.0.1", i_intento(timeout), &conectado);
        if (conectado == CIERTO) {
            *control = cliente;
            return CIERTO;
        }
        insocket_destruye(&cliente);
        if (progbasi_usuario_cierra_progreso(progreso) == CIERTO)
            return FALSO;
        sesiones_espera_ms(i_PAUSA_REINTENTO_MS);
    }
}

/* The client's data connection, once it connected and proved the secret. */
static UBBOOL i_conecta_a_servidor(progbasi_t *progreso, const char *ip, unsigned short puerto, ubulong timeout,
                                   const std::string &secreto, UBBOOL graba_primero, insocket_t **datos,
                                   std::wstring *motivo)
{
    for (;;) {
        UBBOOL conectado = FALSO;
        insocket_t *socket = insocket_crea_cliente_con_conexion_continua(puerto, ip, i_intento(timeout), &conectado);
        if (conectado == CIERTO) {
            if (insocket_autentica(socket, secreto.c_str(), graba_primero) == CIERTO) {
                *datos = socket;
                return CIERTO;
            }
            insocket_destruye(&socket);
            *motivo = L"the remote copy was refused: it did not prove the shared secret";
            return FALSO;
        }
        insocket_destruye(&socket);
        if (progbasi_usuario_cierra_progreso(progreso) == CIERTO) {
            *motivo = L"no data connection at port " + std::to_wstring(puerto)
                      + L" before the user closed the progress window";
            return FALSO;
        }
        sesiones_espera_ms(i_PAUSA_REINTENTO_MS);
    }
}

/* The server's data connection: peers are accepted at puerto, bound once,
 * until one proves the secret; the others are dropped with a notice. */
static UBBOOL i_espera_cliente(progbasi_t *progreso, unsigned short puerto, ubulong timeout, const std::string &secreto,
                               UBBOOL graba_primero, insocket_t **datos, std::wstring *motivo)
{
    UBBOOL escuchando = FALSO;
    insocket_t *servidor = insocket_crea_servidor_en_todas_las_ips_con_conexion_continua(puerto, i_intento(timeout), &escuchando);
    if (escuchando == FALSO) {
        insocket_destruye(&servidor);
        *motivo = L"the port " + std::to_wstring(puerto)
                  + L" is already taken by another program (or cannot be listened on)";
        return FALSO;
    }
    UBBOOL hecho = FALSO;
    while (hecho == FALSO) {
        UBBOOL conectado = FALSO;
        insocket_t *socket = insocket_espera_conexion_de_cliente(servidor, &conectado);
        if (conectado == CIERTO) {
            insocket_establece_timeout(socket, i_intento(timeout));
            if (insocket_autentica(socket, secreto.c_str(), graba_primero) == CIERTO) {
                *datos = socket;
                hecho = CIERTO;
                break;
            }
            insocket_destruye(&socket);
            i_aviso(L"Session: a connection to the remote demonstration's port " + std::to_wstring(puerto)
                    + L" was dropped: it did not prove the shared secret in time; still waiting for the remote copy");
        }
        insocket_destruye(&socket);
        if (progbasi_usuario_cierra_progreso(progreso) == CIERTO) {
            *motivo = L"no remote copy proved the shared secret at port " + std::to_wstring(puerto)
                      + L" before the user closed the progress window";
            break;
        }
    }
    insocket_destruye(&servidor);
    return hecho;
}

static void i_demo_fallida(Dialogo_t *dlg_main, const std::wstring &motivo)
{
    i_aviso(L"Session: the remote demonstration was not started: " + motivo
            + L"; the application runs without a session");
    dlgavis_aviso_u(dlg_main, i_mensaje(sesiones_msg_demo_fallida).c_str());
}

UBBOOL sesiones_inicia_demo(Sesiones_t *ses, Dialogo_t *dlg_main, const char *ip, unsigned short puerto,
                            unsigned short puerto_demo, ubulong timeout, UBBOOL graba_primero)
{
    vst_assert_no_null(ses);
    vst_assert(puerto > 0);
    if (!s_secreto_rechazado.empty()) {
        i_demo_fallida(dlg_main, s_secreto_rechazado);
        return FALSO;
    }
    bool inventado = false;
    std::string secreto = i_secreto(graba_primero, &inventado);
    if (secreto.empty()) {
        i_demo_fallida(dlg_main, graba_primero == CIERTO
                                         ? L"no secret could be made up for the peer's proof"
                                         : L"the host set no secret (sesiones_establece_secreto_demo) for the peer's proof");
        return FALSO;
    }
    if (ubsocwin_comprueba_sockets_con_error() == FALSO) {
        i_demo_fallida(dlg_main, L"sockets are not available");
        return FALSO;
    }
    std::wstring iniciando = i_mensaje(sesiones_msg_iniciando_demo);
    progbasi_t *progreso = progbasi_abre_progreso_pequeno(NULL, NULL, iniciando.c_str(),
                                                          sesiones_notificaComienzoProgreso);
    insocket_t *control = NULL;
    insocket_t *datos = NULL;
    std::wstring motivo;
    UBBOOL hecho = i_conecta_control_demo(progreso, puerto_demo, timeout, &control);
    if (hecho == FALSO) {
        motivo = L"no control connection to port " + std::to_wstring(puerto_demo);
    } else if (progbasi_usuario_cierra_progreso(progreso) == CIERTO) {
        hecho = FALSO;
        motivo = L"the user closed the progress window";
    } else {
        std::wstring esperando = i_mensaje(sesiones_msg_esperando_remota);
        if (inventado) {
            /* Shown to the user only: the secret goes to no log and no file. */
            i_aviso(L"Session: a secret for the remote demonstration was made up; it is shown in the progress "
                    L"window, and the other copy must be given it before it connects");
            esperando += L"\n" + std::wstring(secreto.begin(), secreto.end());
        }
        progbasi_printf_temporal(progreso, esperando.c_str());
        if (ip != NULL && ip[0] != '\0')
            hecho = i_conecta_a_servidor(progreso, ip, puerto, timeout, secreto, graba_primero, &datos, &motivo);
        else
            hecho = i_espera_cliente(progreso, puerto, timeout, secreto, graba_primero, &datos, &motivo);
    }
    /* Closed by the user or not, the window's record goes now. */
    progbasi_cierra_progreso(&progreso, sesiones_notificaFinProgreso);
    secreto.assign(secreto.size(), '\0');
    if (hecho == FALSO) {
        insocket_destruye(&control);
        insocket_destruye(&datos);
        i_demo_fallida(dlg_main, motivo);
        return FALSO;
    }
    vst_assert(ses->insocket == NULL && ses->FSESION == NULL);
    vst_assert(ses->ubixsave == NULL && ses->ubixsave_y_salta == NULL && ses->sesdemo == NULL);
    insocket_establece_timeout(datos, timeout);
    insocket_establece_espera_sin_limite(datos, CIERTO);
    ses->insocket = datos;
    ses->sesdemo = sesdemo_crea(&control);
    ses->ubixsave = ubixsave_registra_soc(datos);
    ses->ubixsave_y_salta = ubixsave_registra_soc(datos);
    ses->con_delay = FALSO;
    return CIERTO;
}

UBBOOL sesiones_demo_trama_rechazada(const Sesiones_t *ses)
{
    vst_assert_no_null(ses);
    return ses->insocket != NULL && insocket_trama_rechazada((const insocket_t *)ses->insocket) == CIERTO ? CIERTO
                                                                                                         : FALSO;
}

void sesiones_cierra_demo(Sesiones_t *ses)
{
    vst_assert_no_null(ses);
    if (ses->sesdemo != NULL) {
        sesdemo_t *sesdemo = (sesdemo_t *)ses->sesdemo;
        sesdemo_destruye(&sesdemo);
        ses->sesdemo = NULL;
    }
    if (ses->insocket != NULL) {
        insocket_t *socket = (insocket_t *)ses->insocket;
        insocket_destruye(&socket);
        ses->insocket = NULL;
    }
}

/* ---- Hand-over ---- */

ubulong sesiones_hay_que_cambiar_el_modo(void)
{
    if (sesiones_integridad() == FALSO)
        return 0;
    Sesiones_t *ses = sesiones_objeto();
    if (ses->sesdemo == NULL)
        return 0;
    return sesdemo_dame_hay_que_cambiar_el_modo((sesdemo_t *)ses->sesdemo) != 0 ? 1 : 0;
}

void sesiones_cambia_modo(void)
{
    vst_assert(sesiones_integridad() == CIERTO);
    Sesiones_t *ses = sesiones_objeto();
    switch (ses->tipoSesion) {
    case SESION_GRABANDO:
        ses->tipoSesion = SESION_REPRODUCIENDO;
        ses->codSesion = SESIONES_SIN_CODIGO;
        ses->codigoDevuelto = FALSO;
        ses->idDialogoPendiente = SESIONES_SIN_DIALOGO;
        break;
    case SESION_REPRODUCIENDO:
        ses->tipoSesion = SESION_GRABANDO;
        break;
    default:
        vst_default_error();
    }
}

UBBOOL sesiones_espera_cambio_de_modo(ubulong maximo_ms)
{
    if (sesiones_EstadoSesion() != SESION_REPRODUCIENDO)
        return FALSO;
    if (maximo_ms == 0)
        maximo_ms = SESDEMO_ESPERA_MAXIMA_CAMBIO_MS;
    ubulong inicio = sesiones_reloj_ms();
    for (;;) {
        if (sesiones_hay_que_cambiar_el_modo() != 0) {
            sesiones_cambia_modo();
            return CIERTO;
        }
        ubulong pasado = sesiones_reloj_ms() - inicio;
        if (pasado >= maximo_ms) {
            sesiones_termina_por_error(L"the controller did not hand control over in time");
            return FALSO;
        }
        ubulong paso = maximo_ms - pasado < SESDEMO_PASO_ESPERA_MS ? maximo_ms - pasado : SESDEMO_PASO_ESPERA_MS;
        sesiones_espera_ms((ublong)paso);
    }
}
