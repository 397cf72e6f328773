/* The session stream: the header, the one-byte record codes and the readers
 * and writers of the pause, cursor, scale and main-window records.
 *
 * How the stream is read:
 * - Every serialiser of a session works on the one session file; text records
 *   (a letter code and its fields, each field ended by a tab, a comma or a line
 *   end) and binary panel records (the marks 1, '9' and 0xAF and the event
 *   records) interleave. Codes are therefore read as one byte of the channel
 *   whatever the serialiser, and a letter code also consumes the end of its
 *   text field; marks are not followed by one.
 * - codSesion holds a code that one replay reader read and another will
 *   consume (255: none). A panel mark met by a text reader is pushed back:
 *   the next code read, by any reader, returns it without reading again.
 * - Every fault of the stream ends the session with the message
 *   (sesiones_termina_por_error); a reader then returns as if the stream had
 *   ended, and its outputs keep what they held. */
#define VST_LUGAR "sesiones_flujo (VESTROL.DLL)"
#include "sessions/sesiones_int.h"
#include "core/vstassert.h"

#include <companions/escal.h>
#include <companions/ubixspy.h>

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

/* Codes of text records, whose field end follows the code byte. */
static const char i_CODIGOS_TEXTO[] = "DRCtESFLMTV";

static UBBOOL i_es_codigo_texto(int codigo)
{
    return codigo > 0 && codigo < 128 && std::strchr(i_CODIGOS_TEXTO, codigo) != NULL ? CIERTO : FALSO;
}

static UBBOOL i_esta_en(unsigned char codigo, const char *codigos)
{
    return codigo != 0 && std::strchr(codigos, codigo) != NULL ? CIERTO : FALSO;
}

static UBBOOL i_reproduciendo(void)
{
    return sesiones_EstadoSesion() == SESION_REPRODUCIENDO ? CIERTO : FALSO;
}

static UBBOOL i_grabando(void)
{
    return sesiones_EstadoSesion() == SESION_GRABANDO ? CIERTO : FALSO;
}

static std::wstring i_texto_codigo(unsigned char codigo)
{
    static const wchar_t hex[] = L"0123456789ABCDEF";
    std::wstring texto;
    if (codigo >= 0x20 && codigo < 0x7F) {
        texto = L"'";
        texto += (wchar_t)codigo;
        texto += L"' (";
    }
    texto += L"0x";
    texto += hex[codigo >> 4];
    texto += hex[codigo & 0xF];
    if (codigo >= 0x20 && codigo < 0x7F)
        texto += L")";
    return texto;
}

static void i_codigo_inesperado(unsigned char codigo)
{
    std::wstring motivo = L"unexpected record code " + i_texto_codigo(codigo);
    sesiones_termina_por_error(motivo.c_str());
}

/* A record read failed on one of the serialisers: the session ends. */
static UBBOOL i_lectura_fallida(const wchar_t *que)
{
    Sesiones_t *ses = sesiones_objeto();
    if (ubixsave_hay_error(ses->ubixsave) == FALSO && ubixsave_hay_error(ses->ubixsave_y_salta) == FALSO)
        return FALSO;
    std::wstring motivo = L"a damaged or truncated ";
    motivo += que;
    sesiones_termina_por_error(motivo.c_str());
    return CIERTO;
}

/* A record was written: it reaches the file now, or the recording ends. */
static void i_comprueba_escritura(void)
{
    Sesiones_t *ses = sesiones_objeto();
    UBBOOL error = ubixsave_hay_error(ses->ubixsave) == CIERTO || ubixsave_hay_error(ses->ubixsave_y_salta) == CIERTO;
    if (error == FALSO && ses->FSESION != NULL && fflush(ses->FSESION) != 0)
        error = CIERTO;
    if (error == CIERTO)
        sesiones_termina_por_error(ses->insocket != NULL ? L"the remote copy cannot be sent to (it closed or failed)"
                                                         : L"the session file cannot be written");
}

/* ---- Header ---- */

void sesiones_graba_cabecera(void)
{
    Sesiones_t *ses = sesiones_objeto();
    vst_assert_no_null(ses);
    vst_assert(ses->version <= SESIONES_PANELES);
    char cabecera[16];
    std::snprintf(cabecera, sizeof(cabecera), "[%01ld%09ld]", (long)ses->version, 0L);
    ubixsave_graba_buffer(cabecera, SESIONES_LONGITUD_CABECERA, ses->ubixsave);
}

UBBOOL sesiones_cabecera_valida(const unsigned char *cabecera, size_t num_bytes, unsigned char *version)
{
    vst_assert_no_null(version);
    if (cabecera == NULL || num_bytes != SESIONES_LONGITUD_CABECERA)
        return FALSO;
    if (cabecera[0] != '[' || cabecera[SESIONES_LONGITUD_CABECERA - 1] != ']')
        return FALSO;
    if (cabecera[1] < '0' || cabecera[1] > '0' + SESIONES_PANELES)
        return FALSO;
    for (size_t i = 2; i < SESIONES_LONGITUD_CABECERA - 1; i++) {
        if (cabecera[i] != '0')
            return FALSO;
    }
    *version = (unsigned char)(cabecera[1] - '0');
    return CIERTO;
}

UBBOOL sesiones_lee_cabecera(ubixsave_t *ubixsave, unsigned char *version)
{
    vst_assert_no_null(ubixsave);
    void *datos = ubixsave_lee_buffer(SESIONES_LONGITUD_CABECERA, ubixsave);
    UBBOOL valida = FALSO;
    if (datos != NULL && ubixsave_hay_error(ubixsave) == FALSO)
        valida = sesiones_cabecera_valida((const unsigned char *)datos, SESIONES_LONGITUD_CABECERA, version);
    if (datos != NULL)
        spy_free(datos);
    return valida;
}

/* ---- Codes ---- */

unsigned char sesiones_lee_codigo(ubixsave_t *ubixsave)
{
    vst_assert_no_null(ubixsave);
    if (i_reproduciendo() == FALSO)
        return 'F';
    Sesiones_t *ses = sesiones_objeto();
    if (ses->codigoDevuelto == CIERTO) {
        ses->codigoDevuelto = FALSO;
        ses->numRegistrosLeidos++;
        return ses->ultimoCodigo;
    }
    if (ses->FSESION == NULL) {
        /* A socket session: every field is binary, a code is one byte. */
        unsigned char byte = ubixsave_lee_uchar(ubixsave);
        if (ubixsave_hay_error(ubixsave) == CIERTO) {
            sesiones_termina_por_error(L"the remote copy closed, stalled past the time limit or failed");
            return 'F';
        }
        ses->ultimoCodigo = byte;
        ses->numRegistrosLeidos++;
        return ses->ultimoCodigo;
    }
    int codigo = fgetc(ses->FSESION);
    if (codigo == EOF) {
        sesiones_termina_por_error(L"the stream ends before its end record 'F'");
        return 'F';
    }
    if (i_es_codigo_texto(codigo) == CIERTO) {
        int fin = fgetc(ses->FSESION);
        if (fin == '\r')
            fin = fgetc(ses->FSESION) == '\n' ? '\n' : EOF;
        if (fin != '\t' && fin != ',' && fin != '\n') {
            std::wstring motivo = L"the record code " + i_texto_codigo((unsigned char)codigo) + L" is not followed by the end of its field";
            sesiones_termina_por_error(motivo.c_str());
            return 'F';
        }
    }
    ses->ultimoCodigo = (unsigned char)codigo;
    ses->numRegistrosLeidos++;
    return ses->ultimoCodigo;
}

unsigned char sesiones_lee_uchar(ubixsave_t *ubixsave)
{
    return sesiones_lee_codigo(ubixsave);
}

void sesiones_devuelve_codigo(void)
{
    Sesiones_t *ses = sesiones_objeto();
    vst_assert_no_null(ses);
    vst_assert(ses->codSesion == '9' || ses->codSesion == MARCA_PANEL);
    vst_assert(ses->numRegistrosLeidos > 0);
    ses->numRegistrosLeidos--;
    ses->ultimoCodigo = ses->codSesion;
    ses->codigoDevuelto = CIERTO;
    ses->codSesion = SESIONES_SIN_CODIGO;
}

unsigned char sesiones_lee_codigo_pendiente(void)
{
    if (i_reproduciendo() == FALSO)
        return 'F';
    Sesiones_t *ses = sesiones_objeto();
    if (ses->codSesion == SESIONES_SIN_CODIGO) {
        unsigned char codigo = sesiones_lee_codigo(ses->ubixsave);
        if (i_reproduciendo() == FALSO)
            return 'F';
        if (codigo == SESIONES_SIN_CODIGO) {
            i_codigo_inesperado(codigo);
            return 'F';
        }
        ses->codSesion = codigo;
    }
    return ses->codSesion;
}

/* ---- Serialisers of panel dialogs ---- */

ubixsave_t *sesiones_registra_ubixsave_bin(void)
{
    if (sesiones_EstadoSesion() == SIN_SESION)
        return NULL;
    Sesiones_t *ses = sesiones_objeto();
    if (ses->insocket != NULL) {
        vst_assert(ses->FSESION == NULL);
        return ses->ubixsave;
    }
    vst_assert_no_null(ses->FSESION);
    return ubixsave_registra_bin(ses->FSESION);
}

void sesiones_libera_ubixsave(ubixsave_t **ubixsave)
{
    if (sesiones_integridad() == FALSO)
        return;
    vst_assert_no_null(ubixsave);
    Sesiones_t *ses = sesiones_objeto();
    if (ses->insocket != NULL && *ubixsave == ses->ubixsave)
        *ubixsave = NULL;
    else
        ubixsave_libera(ubixsave);
}

/* ---- Pauses ---- */

void sesiones_graba_pausa(void)
{
    if (i_grabando() == FALSO)
        return;
    Sesiones_t *ses = sesiones_objeto();
    if (ses->con_delay == FALSO)
        return;
    ubulong ahora = sesiones_reloj_ms();
    ubulong pasado = ahora - ses->relojUltimoRegistro;
    if (pasado > (ubulong)UB_LONG_MAX)
        pasado = (ubulong)UB_LONG_MAX;
    char texto[32];
    std::snprintf(texto, sizeof(texto), "D,%ld", (long)pasado);
    ubixsave_graba_cadena(texto, ses->ubixsave);
    ses->relojUltimoRegistro = ahora;
}

void sesiones_lee_pausa(void)
{
    vst_assert(i_reproduciendo() == CIERTO);
    Sesiones_t *ses = sesiones_objeto();
    unsigned char codigo = sesiones_lee_codigo_pendiente();
    if (i_reproduciendo() == FALSO)
        return;
    switch (codigo) {
    case 'D': {
        ublong n = ubixsave_lee_long(ses->ubixsave_y_salta);
        if (i_lectura_fallida(L"pause record") == CIERTO)
            return;
        ses->numRegistrosLeidos++;
        if (ses->con_delay == CIERTO) {
            ubulong pasado = sesiones_reloj_ms() - ses->relojUltimoRegistro;
            if (n > 0 && (ubulong)n > pasado)
                sesiones_espera_ms((ublong)((ubulong)n - pasado));
            ses->relojUltimoRegistro = sesiones_reloj_ms();
        }
        ses->codSesion = SESIONES_SIN_CODIGO;
        break;
    }
    case MARCA_PANEL:
    case '9':
        sesiones_devuelve_codigo();
        break;
    default:
        if (i_esta_en(codigo, "CEFLMRSTVt") == FALSO)
            i_codigo_inesperado(codigo);
        break;
    }
}

/* The common start of the replay entry points: the Escape check where asked,
 * the pause reader, then the pending code. FALSO when the session ended. */
static UBBOOL i_inicia_lectura(UBBOOL con_escape, unsigned char *codigo)
{
    if (con_escape == CIERTO)
        sesiones_comprueba_escape();
    sesiones_lee_pausa();
    if (i_reproduciendo() == FALSO)
        return FALSO;
    *codigo = sesiones_lee_codigo_pendiente();
    return i_reproduciendo();
}

/* A code that the entry point does not handle: pushed back, left pending or
 * refused. */
static void i_codigo_no_manejado(unsigned char codigo, const char *pendientes)
{
    if (codigo == MARCA_PANEL || codigo == '9')
        sesiones_devuelve_codigo();
    else if (i_esta_en(codigo, pendientes) == FALSO)
        i_codigo_inesperado(codigo);
}

/* ---- Cursor records ---- */

static ublong i_a_long(double valor)
{
    if (std::isnan(valor))
        return 0;
    if (valor >= 2147483647.0)
        return UB_LONG_MAX;
    if (valor <= -2147483648.0)
        return -UB_LONG_MAX - 1;
    return (ublong)valor;
}

void sesiones_GrabaCursorSesion(double x, double y, signed char estado)
{
    if (i_grabando() == FALSO)
        return;
    Sesiones_t *ses = sesiones_objeto();
    sesiones_graba_pausa();
    ubixsave_graba_uchar('R', ses->ubixsave);
    ubixsave_graba_long(i_a_long(x), ses->ubixsave);
    ubixsave_graba_long(i_a_long(y), ses->ubixsave);
    ubixsave_graba_long((ublong)estado, ses->ubixsave_y_salta);
    i_comprueba_escritura();
}

void sesiones_LeeCursorSesion(double *x, double *y, signed char *lastT, signed char *antgT)
{
    if (i_reproduciendo() == FALSO)
        return;
    vst_assert_no_null(x);
    vst_assert_no_null(y);
    vst_assert_no_null(lastT);
    vst_assert_no_null(antgT);
    Sesiones_t *ses = sesiones_objeto();
    *lastT = '0';
    unsigned char codigo = 0;
    if (i_inicia_lectura(FALSO, &codigo) == CIERTO) {
        switch (codigo) {
        case 'F':
            sesiones_termina();
            break;
        case 'R': {
            ses->numRegistrosLeidos++;
            ublong xl = ubixsave_lee_long(ses->ubixsave);
            ublong yl = ubixsave_lee_long(ses->ubixsave);
            ublong estado = ubixsave_lee_long(ses->ubixsave_y_salta);
            if (i_lectura_fallida(L"cursor record") == FALSO) {
                *x = (double)xl;
                *y = (double)yl;
                *lastT = (signed char)(unsigned char)((ubulong)estado & 0xFFu);
                ses->codSesion = SESIONES_SIN_CODIGO;
            }
            break;
        }
        default:
            i_codigo_no_manejado(codigo, "CELMSTVt");
            break;
        }
    }
    *antgT = *lastT;
}

/* ---- Scale records ---- */

void sesiones_LeeSesionEscalas(void)
{
    if (i_reproduciendo() == FALSO)
        return;
    Sesiones_t *ses = sesiones_objeto();
    unsigned char codigo = 0;
    if (i_inicia_lectura(CIERTO, &codigo) == FALSO)
        return;
    switch (codigo) {
    case 'F':
        sesiones_termina();
        break;
    case 'E':
    case 'S': {
        ses->numRegistrosLeidos++;
        double a = ubixsave_lee_double(ses->ubixsave);
        double b = ubixsave_lee_double(ses->ubixsave);
        double c = ubixsave_lee_double(ses->ubixsave);
        double d, e = 1.;
        if (codigo == 'E') {
            d = ubixsave_lee_double(ses->ubixsave_y_salta);
        } else {
            d = ubixsave_lee_double(ses->ubixsave);
            e = ubixsave_lee_double(ses->ubixsave_y_salta);
        }
        if (i_lectura_fallida(L"scale record") == CIERTO)
            return;
        ses->codSesion = SESIONES_SIN_CODIGO;
        if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || !std::isfinite(d) || !std::isfinite(e)) {
            sesiones_termina_por_error(L"a scale record holds a value that is not a finite number");
            return;
        }
        escal_t *escala = (escal_t *)sesiones_cima_escalas();
        if (escala == NULL)
            break;
        if (codigo == 'S') {
            /* The width comes from the live window, divided by the recorded e. */
            double xmin, ymin, ancho_pixels, alto_pixels, metros_por_pixel;
            escal_getDatosVentana(escala, &xmin, &ymin, &ancho_pixels, &alto_pixels, &metros_por_pixel);
            c = e != 0. ? (metros_por_pixel * ancho_pixels) / e : HUGE_VAL;
        }
        if (escal_ventana_valida(a, b, a + c, b + d) == FALSO) {
            sesiones_termina_por_error(L"a scale record gives an empty or unbounded window");
            return;
        }
        escal_cambVent(escala, a, b, a + c, b + d);
        break;
    }
    default:
        i_codigo_no_manejado(codigo, "CLMRTVt");
        break;
    }
}

/* ---- Closing of the main window ---- */

void sesiones_SesionCierraMain(void *hwnd_main, UBBOOL reproducir, UBBOOL grabar)
{
    Sesiones_t *ses = sesiones_objeto();
    if (i_grabando() == CIERTO && grabar == CIERTO) {
        sesiones_graba_pausa();
        ubixsave_graba_uchar('C', ses->ubixsave);
        ubixsave_graba_uchar('C', ses->ubixsave_y_salta);
        i_comprueba_escritura();
        return;
    }
    if (i_reproduciendo() == FALSO || reproducir == FALSO)
        return;
    unsigned char codigo = 0;
    if (i_inicia_lectura(CIERTO, &codigo) == FALSO)
        return;
    switch (codigo) {
    case 'F':
        sesiones_termina();
        break;
    case 'C': {
        unsigned char cAux = ubixsave_lee_uchar(ses->ubixsave_y_salta);
        if (i_lectura_fallida(L"main-window record") == CIERTO)
            return;
        if (cAux != 'C') {
            sesiones_termina_por_error(L"a main-window record without its second 'C'");
            return;
        }
        ses->codSesion = SESIONES_SIN_CODIGO;
        if (PostMessageA((HWND)hwnd_main, SESIONES_MSG_CIERRA_MAIN, 0, 0) == FALSE)
            sesiones_termina_por_error(L"the closing of the main window cannot be posted to it");
        break;
    }
    default:
        i_codigo_no_manejado(codigo, "ELMRSTVt");
        break;
    }
}
