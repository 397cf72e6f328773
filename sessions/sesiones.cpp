/* The session object and what every session has: the state query, the end of
 * a session, the exit hook, the dialog count with the host notification, the
 * scale stack, the replay idle guard and Escape during replay.
 *
 * Rules kept here:
 * - Before sesiones_InicSesiones_u and after the exit hook there is no object:
 *   every query answers that no session runs and every hook does nothing.
 * - A channel is open (FSESION) exactly while the state is recording or
 *   replaying, and then both text serialisers exist; sesiones_termina is the
 *   only way back to SIN_SESION and closes everything in one step, so a
 *   recording always ends with "F" unless its channel already failed. */
#define VST_LUGAR "sesiones (VESTROL.DLL)"
#include "sessions/sesiones_int.h"
#include "sessions/sesdemo_sesion.h"
#include "core/vstassert.h"

#include <vestrol/dialogo.h>

#include <companions/escal.h>
#include <companions/msgaviso.h>
#include <companions/ubenv.h>
#include <companions/ubatexit.h>
#include <companions/ubixio.h>
#include <companions/ubixspy.h>

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

static Sesiones_t *s_sesiones = NULL;

Sesiones_t *sesiones_objeto(void)
{
    return s_sesiones;
}

UBBOOL sesiones_integridad(void)
{
    if (s_sesiones == NULL)
        return FALSO;
    switch (s_sesiones->tipoSesion) {
    case SIN_SESION:
        return CIERTO;
    case SESION_GRABANDO:
    case SESION_REPRODUCIENDO:
        vst_assert((s_sesiones->FSESION != NULL) != (s_sesiones->insocket != NULL));
        vst_assert(s_sesiones->FSESION == NULL || s_sesiones->sesdemo == NULL);
        vst_assert_no_null(s_sesiones->ubixsave);
        vst_assert_no_null(s_sesiones->ubixsave_y_salta);
        return CIERTO;
    default:
        vst_default_error();
        return FALSO;
    }
}

ubulong sesiones_EstadoSesion(void)
{
    if (sesiones_integridad() == FALSO)
        return SIN_SESION;
    return s_sesiones->tipoSesion;
}

UBBOOL ses_sesionPaneles(void)
{
    if (sesiones_integridad() == FALSO)
        return FALSO;
    return s_sesiones->version != SESIONES_MENSAJES ? CIERTO : FALSO;
}

ubixsave_t *sesiones_ubixsave_campos(void)
{
    if (sesiones_EstadoSesion() == SIN_SESION)
        return NULL;
    return s_sesiones->ubixsave;
}

ubixsave_t *sesiones_ubixsave_y_salta(void)
{
    if (sesiones_EstadoSesion() == SIN_SESION)
        return NULL;
    return s_sesiones->ubixsave_y_salta;
}

/* ---- End of a session and the exit hook ---- */

void sesiones_termina(void)
{
    if (sesiones_integridad() == FALSO)
        return;
    Sesiones_t *ses = s_sesiones;
    if (ses->FSESION != NULL) {
        if (ses->tipoSesion == SESION_GRABANDO && ubixsave_hay_error(ses->ubixsave) == FALSO) {
            ubixsave_graba_cadena("F", ses->ubixsave);
            if (fflush(ses->FSESION) != 0 || ubixsave_hay_error(ses->ubixsave) == CIERTO)
                msg_guarda_aviso_u(L"Session: the end record of the recording could not be written");
        }
        ubixsave_libera(&ses->ubixsave);
        ubixsave_libera(&ses->ubixsave_y_salta);
        lc_fclose(&ses->FSESION);
        ses->tipoSesion = SIN_SESION;
    }
    if (ses->insocket != NULL) {
        /* A remote demonstration: the end record is one code byte on the
         * socket, then the controller and the socket go. */
        if (ses->tipoSesion == SESION_GRABANDO && ubixsave_hay_error(ses->ubixsave) == FALSO)
            ubixsave_graba_uchar('F', ses->ubixsave);
        ubixsave_libera(&ses->ubixsave);
        ubixsave_libera(&ses->ubixsave_y_salta);
        sesiones_cierra_demo(ses);
        ses->tipoSesion = SIN_SESION;
    }
    ses->codSesion = SESIONES_SIN_CODIGO;
    ses->codigoDevuelto = FALSO;
    ses->idDialogoPendiente = SESIONES_SIN_DIALOGO;
    /* Closed once no session runs: its open, before the start, was not
     * counted among the session dialogs, so its close is not either. */
    sesiones_cierra_progreso_eventos();
}

void sesiones_termina_por_error(const wchar_t *motivo)
{
    vst_assert_no_null(motivo);
    if (sesiones_EstadoSesion() == SIN_SESION)
        return;
    std::wstring texto = s_sesiones->tipoSesion == SESION_GRABANDO ? L"Session recording ended: "
                                                                    : L"Session replay ended: ";
    texto += motivo;
    if (sesiones_demo_trama_rechazada(s_sesiones) == CIERTO)
        texto += L" (a record frame from the remote copy failed its check: it was damaged, forged, replayed, "
                 L"reordered or sealed under another key, and nothing of it was replayed)";
    texto += L"; the application goes on without a session";
    msg_guarda_aviso_u(texto.c_str());
    sesiones_termina();
}

static void i_destruye_escalas(Sesiones_t *ses)
{
    if (ses->escalas != NULL)
        arr_DestruyePuntero(&ses->escalas);
}

/* The exit hook: a running recording is closed with "F", then the object goes. */
static void i_sesiones_destruye(void)
{
    if (sesiones_integridad() == FALSO)
        return;
    sesiones_termina();
    /* Scales made from now on are not told to a session object that is gone. */
    escal_establece_funciones_sesiones(NULL, NULL);
    i_destruye_escalas(s_sesiones);
    UBIXSPY_FREE(&s_sesiones, Sesiones_t);
}

Sesiones_t *sesiones_crea(unsigned char version,
                          sesiones_FPtr_DameCaracter ptr_kb_DameCaracter,
                          sesiones_FPtr_HayTeclaPulsada ptr_kb_HayTeclaPulsada)
{
    vst_assert(s_sesiones == NULL);
    Sesiones_t *ses = UBIXSPY_CALLOC(1, Sesiones_t);
    ses->version = version;
    ses->ptr_kb_DameCaracter = ptr_kb_DameCaracter;
    ses->ptr_kb_HayTeclaPulsada = ptr_kb_HayTeclaPulsada;
    ses->tipoSesion = SIN_SESION;
    ses->codSesion = SESIONES_SIN_CODIGO;
    ses->idDialogoPendiente = SESIONES_SIN_DIALOGO;
    s_sesiones = ses;
    nousar_atexit_anade(i_sesiones_destruye, __FILE__, __LINE__);
    (void)sesiones_integridad();
    return ses;
}

/* ---- Host notification and the dialog count ---- */

void sesiones_instalaFuncionNotificacionSesionDialogo(sesiones_FPtr_Notificacion funcion)
{
    if (sesiones_integridad() == FALSO)
        return;
    s_sesiones->funcionNotificacion = funcion;
}

void sesiones_notifica(int codigo)
{
    if (sesiones_integridad() == FALSO)
        return;
    if (s_sesiones->funcionNotificacion != NULL)
        s_sesiones->funcionNotificacion(codigo);
}

void sesiones_suma_dialogo(void)
{
    if (sesiones_integridad() == FALSO)
        return;
    if (s_sesiones->numSesionesDialogosAbiertas == 0)
        sesiones_notifica(0);
    s_sesiones->numSesionesDialogosAbiertas++;
}

void sesiones_resta_dialogo(void)
{
    if (sesiones_integridad() == FALSO)
        return;
    vst_assert(s_sesiones->numSesionesDialogosAbiertas > 0);
    s_sesiones->numSesionesDialogosAbiertas--;
    if (s_sesiones->numSesionesDialogosAbiertas == 0)
        sesiones_notifica(1);
}

void sesiones_notificaComienzoProgreso(void)
{
    if (sesiones_EstadoSesion() != SIN_SESION)
        sesiones_suma_dialogo();
}

void sesiones_notificaFinProgreso(void)
{
    if (sesiones_EstadoSesion() != SIN_SESION)
        sesiones_resta_dialogo();
}

progbasi_t *sesiones_dame_progreso_eventos(void)
{
    if (sesiones_integridad() == FALSO)
        return NULL;
    return s_sesiones->progresoEventos;
}

void sesiones_abre_progreso_eventos(Dialogo_t *dlg_main)
{
    if (sesiones_integridad() == FALSO || s_sesiones->progresoEventos != NULL)
        return;
    if (env_esta_definido("SESLOG") == FALSO)
        return;
    void *ventana = dlg_main != NULL ? dialogo_obtenerHandleDeVentana(dlg_main) : NULL;
    s_sesiones->progresoEventos = progbasi_abre_progreso(ventana, NULL, L"Eventos", sesiones_notificaComienzoProgreso);
}

void sesiones_cierra_progreso_eventos(void)
{
    if (sesiones_integridad() == FALSO || s_sesiones->progresoEventos == NULL)
        return;
    progbasi_cierra_progreso(&s_sesiones->progresoEventos, sesiones_notificaFinProgreso);
}

unsigned char sesiones_marca_panel(void)
{
    return MARCA_PANEL;
}

/* ---- Scale stack ---- */

void sesiones_apila_escala(void *escala)
{
    vst_assert_no_null(escala);
    if (sesiones_integridad() == FALSO)
        return;
    if (s_sesiones->escalas == NULL)
        s_sesiones->escalas = arr_CreaPuntero(0);
    arr_AppendPuntero(s_sesiones->escalas, escala);
}

void sesiones_desapila_escala(void *escala)
{
    vst_assert_no_null(escala);
    if (sesiones_integridad() == FALSO)
        return;
    UBBOOL escala_encontrada = FALSO;
    ubulong num = s_sesiones->escalas != NULL ? arr_NumElemsPuntero(s_sesiones->escalas) : 0;
    for (ubulong i = num; i > 0 && escala_encontrada == FALSO; i--) {
        if (arr_GetPuntero(s_sesiones->escalas, i - 1) == escala) {
            arr_BorrarPuntero(s_sesiones->escalas, i - 1);
            escala_encontrada = CIERTO;
        }
    }
    vst_assert(escala_encontrada == CIERTO);
    if (arr_NumElemsPuntero(s_sesiones->escalas) == 0)
        i_destruye_escalas(s_sesiones);
}

void *sesiones_cima_escalas(void)
{
    if (sesiones_integridad() == FALSO || s_sesiones->escalas == NULL)
        return NULL;
    ubulong num = arr_NumElemsPuntero(s_sesiones->escalas);
    return num > 0 ? arr_GetPuntero(s_sesiones->escalas, num - 1) : NULL;
}

/* ---- Clock, pauses, idle guard, Escape ---- */

ubulong sesiones_reloj_ms(void)
{
    auto ahora = std::chrono::steady_clock::now().time_since_epoch();
    return (ubulong)std::chrono::duration_cast<std::chrono::milliseconds>(ahora).count();
}

static void i_bombea_mensajes(void)
{
#ifdef _WIN32
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE) != FALSE) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
#endif
    /* The stand-in's windows have no window procedures: nothing to dispatch. */
}

void sesiones_espera_ms(ublong ms)
{
    if (ms <= 0)
        return;
    ubulong espera = ms > SESIONES_PAUSA_MAXIMA_MS ? (ubulong)SESIONES_PAUSA_MAXIMA_MS : (ubulong)ms;
    ubulong inicio = sesiones_reloj_ms();
    for (;;) {
        i_bombea_mensajes();
        ubulong pasado = sesiones_reloj_ms() - inicio;
        if (pasado >= espera)
            break;
        ubulong trozo = espera - pasado;
        if (trozo > SESIONES_PAUSA_TROZO_MS)
            trozo = SESIONES_PAUSA_TROZO_MS;
        std::this_thread::sleep_for(std::chrono::milliseconds(trozo));
    }
}

void sesiones_SesionAceleraBucle(void *hwnd)
{
    static ubulong s_registros_vistos = 0;
    if (sesiones_EstadoSesion() != SESION_REPRODUCIENDO)
        return;
    MSG msg;
    if (PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE) == FALSE) {
        if (PostMessageA((HWND)hwnd, SESIONES_MSG_SIGUE_REPRODUCCION, 0, 0) == FALSE) {
            sesiones_termina_por_error(L"the replay cannot wake its message loop");
            return;
        }
    }
    if (s_sesiones->numRegistrosLeidos != s_registros_vistos) {
        s_registros_vistos = s_sesiones->numRegistrosLeidos;
        s_sesiones->numBuclesSinRegistro = 0;
    } else {
        s_sesiones->numBuclesSinRegistro++;
    }
    if (s_sesiones->numBuclesSinRegistro >= SESIONES_MAX_BUCLES_SIN_REGISTRO) {
        s_sesiones->numBuclesSinRegistro = 0;
        sesiones_termina_por_error(L"Sesi\u00f3n incorrectamente grabada (the recording no longer matches the interface)");
    }
}

void sesiones_comprueba_escape(void)
{
    vst_assert(sesiones_EstadoSesion() == SESION_REPRODUCIENDO);
    /* A host without keyboard functions has no Escape to offer. */
    if (s_sesiones->ptr_kb_DameCaracter == NULL || s_sesiones->ptr_kb_HayTeclaPulsada == NULL)
        return;
    if (s_sesiones->ptr_kb_HayTeclaPulsada() != 0) {
        if (s_sesiones->ptr_kb_DameCaracter() == 27)
            std::exit(27);
    }
}
