/* The remote demonstration: two copies of an application share one live
 * session over TCP, one recording and sending every record at once, the
 * other replaying them as they arrive, and they swap roles when their local
 * controllers say so.
 *
 * Rules kept here:
 * - The data server listens on loopback unless the host asked for every
 *   interface (insocket_escuchar_en_todas_las_interfaces); the control
 *   connection always goes to loopback.
 * - Nothing is read from the peer before both copies proved the same secret
 *   (insocket_autentica); a peer that fails the proof is refused and the
 *   refusal is shown. The recording copy makes up a random secret when the
 *   host set none and shows it; a replaying copy without one refuses to start.
 * - Every read from the data socket waits at most the session's timeout; a
 *   peer that closes, stalls or sends a damaged record ends the session
 *   through sesiones_termina_por_error and the application goes on.
 * - The set-up and the player's wait for a hand-over are bounded: the user's
 *   closing of the progress window ends the set-up, and the wait has a limit;
 *   both keep the message queue pumped. */
#ifdef _WIN32
/* rand_s (the system's random generator) is declared only with this set
 * before the first standard header. */
#define _CRT_RAND_S
#endif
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
#include <companions/ubixstr.h>

#include <cstring>
#include <string>

#ifdef _WIN32
#include <stdlib.h>
#else
#include <sys/random.h>
#endif

/* Bytes of a secret made up by the recording copy (shown in hex). */
#define i_BYTES_SECRETO 16
/* Longest secret a host may set. */
#define i_MAX_SECRETO 256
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

void sesiones_establece_secreto_demo(const char *secreto)
{
    if (secreto == NULL) {
        s_secreto.clear();
        return;
    }
    size_t n = std::strlen(secreto);
    s_secreto.assign(secreto, n > i_MAX_SECRETO ? (size_t)i_MAX_SECRETO : n);
}

static bool i_azar(unsigned char *bytes, size_t n)
{
#ifdef _WIN32
    for (size_t i = 0; i < n; i += 4) {
        unsigned int v = 0;
        if (rand_s(&v) != 0)
            return false;
        for (size_t j = 0; j < 4 && i + j < n; j++)
            bytes[i + j] = (unsigned char)(v >> (8 * j));
    }
    return true;
#else
    size_t hecho = 0;
    while (hecho < n) {
        ssize_t r = getrandom(bytes + hecho, n - hecho, 0);
        if (r <= 0)
            return false;
        hecho += (size_t)r;
    }
    return true;
#endif
}

/* The secret set by the host, or a new random one for the recording copy
 * ("" when none can be had). */
static std::string i_secreto(UBBOOL graba_primero, bool *inventado)
{
    *inventado = false;
    if (!s_secreto.empty() || graba_primero == FALSO)
        return s_secreto;
    unsigned char bytes[i_BYTES_SECRETO];
    if (!i_azar(bytes, sizeof(bytes)))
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

/* One client at puerto, the listening socket destroyed after. */
static insocket_t *i_espera_cliente(unsigned short puerto, ubulong timeout, UBBOOL *conectado)
{
    *conectado = FALSO;
    UBBOOL escuchando = FALSO;
    insocket_t *servidor = insocket_crea_servidor_en_todas_las_ips_con_conexion_continua(puerto, timeout, &escuchando);
    insocket_t *cliente = NULL;
    if (escuchando == CIERTO)
        cliente = insocket_espera_conexion_de_cliente(servidor, conectado);
    insocket_destruye(&servidor);
    return cliente;
}

static UBBOOL i_conecta_maquina_remota(progbasi_t *progreso, const char *ip, unsigned short puerto, ubulong timeout,
                                       insocket_t **datos)
{
    *datos = NULL;
    for (;;) {
        UBBOOL conectado = FALSO;
        insocket_t *socket;
        if (ip != NULL && ip[0] != '\0')
            socket = insocket_crea_cliente_con_conexion_continua(puerto, ip, i_intento(timeout), &conectado);
        else
            socket = i_espera_cliente(puerto, i_intento(timeout), &conectado);
        if (conectado == CIERTO) {
            *datos = socket;
            return CIERTO;
        }
        insocket_destruye(&socket);
        if (progbasi_usuario_cierra_progreso(progreso) == CIERTO)
            return FALSO;
        sesiones_espera_ms(i_PAUSA_REINTENTO_MS);
    }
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
            std::wstring clave(secreto.begin(), secreto.end());
            i_aviso(L"Session: the remote demonstration's secret is " + clave
                    + L"; the other copy must be given it before it connects");
            esperando += L"\n" + clave;
        }
        progbasi_printf_temporal(progreso, esperando.c_str());
        hecho = i_conecta_maquina_remota(progreso, ip, puerto, timeout, &datos);
        if (hecho == FALSO)
            motivo = L"no data connection at port " + std::to_wstring(puerto) + L" before the user closed the progress window";
    }
    if (hecho == CIERTO) {
        UBBOOL servidor = ip == NULL || ip[0] == '\0' ? CIERTO : FALSO;
        if (insocket_autentica(datos, secreto.c_str(), servidor) == FALSO) {
            hecho = FALSO;
            motivo = L"the remote copy was refused: it did not prove the shared secret";
        }
    }
    /* Closed by the user or not, the window's record goes now. */
    progbasi_cierra_progreso(&progreso, sesiones_notificaFinProgreso);
    if (hecho == FALSO) {
        insocket_destruye(&control);
        insocket_destruye(&datos);
        i_demo_fallida(dlg_main, motivo);
        return FALSO;
    }
    vst_assert(ses->insocket == NULL && ses->FSESION == NULL);
    vst_assert(ses->ubixsave == NULL && ses->ubixsave_y_salta == NULL && ses->sesdemo == NULL);
    insocket_establece_timeout(datos, timeout);
    ses->insocket = datos;
    ses->sesdemo = sesdemo_crea(&control);
    ses->ubixsave = ubixsave_registra_soc(datos);
    ses->ubixsave_y_salta = ubixsave_registra_soc(datos);
    ses->con_delay = FALSO;
    return CIERTO;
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
