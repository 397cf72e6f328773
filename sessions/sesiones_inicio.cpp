/* The start of a session: the "/demo" argument, the control file
 * "SESION.TXT" and the opening of the session file.
 *
 * Both the argument and the control file are outside input: each is checked
 * in full before anything starts, and a fault gets a line in the notice log
 * while the application goes on without a session. The control file is read
 * only from the private temporary directory, only when it is a regular file of
 * the user's own that nobody else may write, and only up to a bounded length;
 * it drives exactly one run: it is claimed by renaming it to a name of this
 * process before it is read (of two copies started together only one gets
 * it), and its bytes then go to "SESION.BAK". A refused control file is put
 * back under its name for the user to see.
 *
 * Session files are private files (fichpriv): never opened through a link,
 * created readable by their owner only; a recording holds an exclusive lock on
 * its file for the whole session, so a second recorder is refused, and it
 * never truncates a file that is not a session recording. Replay takes
 * regular files only. Every path crosses to the system through the
 * companions' own conversions. */
#define VST_LUGAR "sesiones_inicio (VESTROL.DLL)"
#include "sessions/sesiones_int.h"
#include "sessions/sesdemo_sesion.h"
#include "core/vstassert.h"

#include <companions/escal.h>
#include <companions/fichconf.h>
#include <companions/fichpriv.h>
#include <companions/msgaviso.h>
#include <companions/ubenv.h>
#include <companions/ubixio.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>
#include <companions/utxt.h>

#include <cerrno>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

static wchar_t i_minuscula(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? (wchar_t)(c - L'A' + L'a') : c;
}

static bool i_iguales_sin_caso(const std::wstring &a, const wchar_t *b)
{
    size_t n = std::wcslen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; i++) {
        if (i_minuscula(a[i]) != i_minuscula(b[i]))
            return false;
    }
    return true;
}

static bool i_empieza_sin_caso(const wchar_t *texto, const wchar_t *prefijo)
{
    for (; *prefijo != L'\0'; texto++, prefijo++) {
        if (*texto == L'\0' || i_minuscula(*texto) != i_minuscula(*prefijo))
            return false;
    }
    return true;
}

static void i_motivo(wchar_t **motivo, const std::wstring &texto)
{
    if (motivo != NULL)
        *motivo = widestr_copia(texto.c_str());
}

/* Digits only, no sign, no spaces, within [minimo, maximo]. */
static bool i_numero_estricto(const std::wstring &texto, unsigned long long minimo, unsigned long long maximo,
                              unsigned long long *valor)
{
    if (texto.empty() || texto.size() > 10)
        return false;
    unsigned long long v = 0;
    for (wchar_t c : texto) {
        if (c < L'0' || c > L'9')
            return false;
        v = v * 10 + (unsigned long long)(c - L'0');
    }
    if (v < minimo || v > maximo)
        return false;
    *valor = v;
    return true;
}

static bool i_ip_valida(const std::wstring &ip)
{
    if (ip.empty() || ip.size() > SESIONES_MAX_IP)
        return false;
    for (wchar_t c : ip) {
        bool vale = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9')
                    || c == L'.' || c == L'-' || c == L'_';
        if (!vale)
            return false;
    }
    return true;
}

static std::vector<std::wstring> i_divide(const std::wstring &texto, wchar_t separador)
{
    std::vector<std::wstring> piezas;
    size_t inicio = 0;
    for (;;) {
        size_t pos = texto.find(separador, inicio);
        if (pos == std::wstring::npos) {
            piezas.push_back(texto.substr(inicio));
            return piezas;
        }
        piezas.push_back(texto.substr(inicio, pos - inicio));
        inicio = pos + 1;
    }
}

UBBOOL sesiones_lee_parametros_demo(const wchar_t *argumento, sesiones_param_demo_t *param, wchar_t **motivo)
{
    vst_assert_no_null(argumento);
    vst_assert_no_null(param);
    std::memset(param, 0, sizeof(*param));
    std::wstring arg = argumento;
    if (!i_empieza_sin_caso(argumento, L"/demo")) {
        i_motivo(motivo, L"it does not begin with \"/demo\"");
        return FALSO;
    }
    if (arg.size() > 5) {
        if (arg[5] != L':') {
            i_motivo(motivo, L"\"/demo\" must be followed by ':' and its items");
            return FALSO;
        }
        bool vistos[5] = {false, false, false, false, false};
        for (const std::wstring &item : i_divide(arg.substr(6), L':')) {
            std::vector<std::wstring> partes = i_divide(item, L'=');
            if (partes.size() != 2) {
                i_motivo(motivo, L"the item \"" + item + L"\" is not key=value");
                return FALSO;
            }
            static const wchar_t *const claves[5] = {L"ip", L"puerto", L"timeout", L"modo", L"puerto_demo"};
            int clave = -1;
            for (int i = 0; i < 5; i++) {
                if (i_iguales_sin_caso(partes[0], claves[i]))
                    clave = i;
            }
            if (clave < 0) {
                i_motivo(motivo, L"the key \"" + partes[0] + L"\" is unknown");
                return FALSO;
            }
            if (vistos[clave]) {
                i_motivo(motivo, L"the key \"" + partes[0] + L"\" is given twice");
                return FALSO;
            }
            vistos[clave] = true;
            const std::wstring &valor = partes[1];
            unsigned long long numero = 0;
            switch (clave) {
            case 0:
                if (!i_ip_valida(valor)) {
                    i_motivo(motivo, L"the address \"" + valor + L"\" is not a host name or address");
                    return FALSO;
                }
                for (size_t i = 0; i < valor.size(); i++)
                    param->ip[i] = (char)valor[i];
                param->ip[valor.size()] = '\0';
                break;
            case 1:
            case 4:
                if (!i_numero_estricto(valor, 1, 65535, &numero)) {
                    i_motivo(motivo, L"the port \"" + valor + L"\" is not a number from 1 to 65535");
                    return FALSO;
                }
                if (clave == 1)
                    param->puerto = (unsigned short)numero;
                else
                    param->puerto_demo = (unsigned short)numero;
                break;
            case 2:
                if (!i_numero_estricto(valor, 0, 0xFFFFFFFFull, &numero)) {
                    i_motivo(motivo, L"the timeout \"" + valor + L"\" is not a number of milliseconds");
                    return FALSO;
                }
                param->timeout = (ubulong)numero;
                break;
            case 3:
                if (valor.size() != 1) {
                    i_motivo(motivo, L"the mode \"" + valor + L"\" is not one letter");
                    return FALSO;
                }
                param->modo = valor[0];
                break;
            default:
                vst_default_error();
            }
        }
    }
    if (param->puerto == 0)
        param->puerto = SESIONES_PUERTO_DEFECTO;
    if (param->timeout == 0)
        param->timeout = SESIONES_TIMEOUT_DEFECTO;
    if (param->modo == L'\0')
        param->modo = L'G';
    if (param->modo != L'G' && param->modo != L'g' && param->modo != L'R' && param->modo != L'r') {
        i_motivo(motivo, std::wstring(L"the mode \"") + param->modo + L"\" is neither G nor R");
        return FALSO;
    }
    return CIERTO;
}

/* The first argument that begins with "/demo" (either case), taken out of
 * the array; NULL when there is none. */
static wchar_t *i_extrae_argumento_demo(ArrCadenaU *argumentos)
{
    if (argumentos == NULL)
        return NULL;
    ubulong num = arr_NumElemsCadenaU(argumentos);
    for (ubulong i = 0; i < num; i++) {
        const wchar_t *arg = arr_GetCadenaU(argumentos, i);
        if (arg != NULL && i_empieza_sin_caso(arg, L"/demo")) {
            wchar_t *copia = widestr_copia(arg);
            arr_BorrarCadenaU(argumentos, i);
            return copia;
        }
    }
    return NULL;
}

/* ---- The control file ---- */

UBBOOL sesiones_interpreta_control(const char *bytes, size_t num_bytes, sesiones_control_t *control, wchar_t **motivo)
{
    vst_assert(bytes != NULL || num_bytes == 0);
    vst_assert_no_null(control);
    std::memset(control, 0, sizeof(*control));
    if (num_bytes < 2) {
        i_motivo(motivo, L"it holds no mode and pause letters");
        return FALSO;
    }
    if (num_bytes > SESIONES_MAX_BYTES_CONTROL) {
        i_motivo(motivo, L"it is too long");
        return FALSO;
    }
    char modo = bytes[0];
    if (modo == 'G' || modo == 'g')
        control->modo = L'G';
    else if (modo == 'R' || modo == 'r')
        control->modo = L'R';
    else {
        i_motivo(motivo, L"its first character is not the mode G or R");
        return FALSO;
    }
    if (bytes[1] == 'C')
        control->con_delay = CIERTO;
    else if (bytes[1] == 'S')
        control->con_delay = FALSO;
    else {
        i_motivo(motivo, L"its second character is neither C (pauses kept) nor S");
        return FALSO;
    }
    size_t inicio = 2;
    if (inicio < num_bytes && bytes[inicio] == '\r')
        inicio++;
    if (inicio < num_bytes && bytes[inicio] == '\n')
        inicio++;
    size_t fin = inicio;
    while (fin < num_bytes && bytes[fin] != '\r' && bytes[fin] != '\n' && bytes[fin] != '\0')
        fin++;
    for (size_t i = fin; i < num_bytes; i++) {
        if (bytes[i] != '\r' && bytes[i] != '\n') {
            i_motivo(motivo, L"it holds more than the mode, the pause letter and one file name");
            return FALSO;
        }
    }
    if (fin == inicio) {
        i_motivo(motivo, L"it names no session file");
        return FALSO;
    }
    std::string nombre(bytes + inicio, fin - inicio);
    wchar_t *ancho = unicode_convierte_ANSI_a_UNICODE(nombre.c_str());
    size_t longitud = ancho != NULL ? widestr_longitud(ancho) : 0;
    UBBOOL valido = ancho != NULL && longitud > 0 && longitud <= SESIONES_MAX_NOMBRE_FICHERO ? CIERTO : FALSO;
    if (valido == CIERTO)
        std::wmemcpy(control->nombre, ancho, longitud + 1);
    else
        i_motivo(motivo, L"its session file name is not a name of at most 260 characters");
    widestr_destruye(&ancho);
    return valido;
}

int sesiones_lee_fichero_control(const wchar_t *ruta, char **bytes, size_t *num_bytes, wchar_t **motivo)
{
    vst_assert_no_null(ruta);
    vst_assert_no_null(bytes);
    vst_assert_no_null(num_bytes);
    *bytes = NULL;
    *num_bytes = 0;
    std::vector<char> datos(SESIONES_MAX_BYTES_CONTROL + 1);
    size_t leidos = 0;
#ifdef _WIN32
    DWORD atributos = GetFileAttributesW(ruta);
    if (atributos == INVALID_FILE_ATTRIBUTES)
        return SESIONES_CONTROL_AUSENTE;
    if ((atributos & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
        i_motivo(motivo, L"it is a link or a folder");
        return SESIONES_CONTROL_RECHAZADO;
    }
    FILE *f = f_lc_fopen_u(ruta, "rb", VST_LUGAR, __LINE__);
    if (f == NULL) {
        i_motivo(motivo, L"it cannot be opened");
        return SESIONES_CONTROL_RECHAZADO;
    }
    leidos = fread(datos.data(), 1, datos.size(), f);
    bool error_lectura = ferror(f) != 0;
    lc_fclose(&f);
#else
    char *ruta8 = utunicode_UNICODE_a_UTF8(ruta);
    int fd = open(ruta8, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    int error_apertura = fd < 0 ? errno : 0;
    struct stat st;
    bool existe_entrada = lstat(ruta8, &st) == 0;
    ubixstr_destruye(&ruta8);
    if (fd < 0) {
        if (!existe_entrada)
            return SESIONES_CONTROL_AUSENTE;
        i_motivo(motivo, error_apertura == ELOOP ? L"it is a link" : L"it cannot be opened");
        return SESIONES_CONTROL_RECHAZADO;
    }
    const wchar_t *rechazo = NULL;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        rechazo = L"it is not a regular file";
    else if (st.st_uid != geteuid())
        rechazo = L"it belongs to another user";
    else if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        rechazo = L"other users may write it";
    bool error_lectura = false;
    while (rechazo == NULL && leidos < datos.size()) {
        ssize_t n = read(fd, datos.data() + leidos, datos.size() - leidos);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error_lectura = true;
            break;
        }
        if (n == 0)
            break;
        leidos += (size_t)n;
    }
    close(fd);
    if (rechazo != NULL) {
        i_motivo(motivo, rechazo);
        return SESIONES_CONTROL_RECHAZADO;
    }
#endif
    if (error_lectura) {
        i_motivo(motivo, L"it cannot be read");
        return SESIONES_CONTROL_RECHAZADO;
    }
    if (leidos > SESIONES_MAX_BYTES_CONTROL) {
        i_motivo(motivo, L"it is too long");
        return SESIONES_CONTROL_RECHAZADO;
    }
    char *copia = (char *)ubixspy_nousar_malloc(leidos + 1);
    std::memcpy(copia, datos.data(), leidos);
    copia[leidos] = '\0';
    *bytes = copia;
    *num_bytes = leidos;
    return SESIONES_CONTROL_LEIDO;
}

static void i_aviso(const std::wstring &texto)
{
    msg_guarda_aviso_u(texto.c_str());
}

static bool i_renombra(const wchar_t *origen, const wchar_t *destino)
{
#ifdef _WIN32
    return MoveFileExW(origen, destino, MOVEFILE_REPLACE_EXISTING) != 0;
#else
    char *origen8 = utunicode_UNICODE_a_UTF8(origen);
    char *destino8 = utunicode_UNICODE_a_UTF8(destino);
    bool hecho = origen8 != NULL && destino8 != NULL && rename(origen8, destino8) == 0;
    ubixstr_destruye(&origen8);
    ubixstr_destruye(&destino8);
    return hecho;
#endif
}

static bool i_borra(const wchar_t *ruta)
{
#ifdef _WIN32
    return DeleteFileW(ruta) != 0;
#else
    char *ruta8 = utunicode_UNICODE_a_UTF8(ruta);
    bool hecho = ruta8 != NULL && unlink(ruta8) == 0;
    ubixstr_destruye(&ruta8);
    return hecho;
#endif
}

wchar_t *sesiones_reclama_control(const wchar_t *ruta)
{
    vst_assert_no_null(ruta);
    std::wstring reclamada = ruta;
    size_t barra = reclamada.find_last_of(L"/\\");
    reclamada.resize(barra == std::wstring::npos ? 0 : barra + 1);
#ifdef _WIN32
    unsigned long long proceso = (unsigned long long)GetCurrentProcessId();
#else
    unsigned long long proceso = (unsigned long long)getpid();
#endif
    reclamada += L"SESION." + std::to_wstring(proceso) + L".TXT";
    if (!i_renombra(ruta, reclamada.c_str()))
        return NULL;
    return widestr_copia(reclamada.c_str());
}

/* The control file's bytes go to "SESION.BAK" (a private file) and the
 * claimed file is deleted. */
static void i_retira_control(const wchar_t *reclamada, const char *bytes, size_t num_bytes)
{
    wchar_t *ruta_bak = fichconf_ruta_fichero_en_dir_temporal(L"SESION.BAK");
    if (ruta_bak != NULL) {
        int error = FICHPRIV_ABIERTO;
        FILE *f = fichpriv_abre_u(ruta_bak, FICHPRIV_ESCRITURA, &error);
        bool escrito = f != NULL && fichpriv_vacia(f) == CIERTO
                       && (num_bytes == 0 || fwrite(bytes, 1, num_bytes, f) == num_bytes) && fflush(f) == 0;
        if (f != NULL)
            lc_fclose(&f);
        if (!escrito)
            i_aviso(std::wstring(L"Session: the copy \"SESION.BAK\" of the control file could not be written")
                    + (error != FICHPRIV_ABIERTO ? std::wstring(L": the file ") + fichpriv_motivo(error) : L""));
        widestr_destruye(&ruta_bak);
    }
    if (!i_borra(reclamada))
        i_aviso(L"Session: the claimed control file could not be deleted");
}

/* ---- Opening the session ---- */

static void i_abre_canal(Sesiones_t *ses, FILE *f)
{
    ses->FSESION = f;
    ses->ubixsave = ubixsave_registra_txt(f, CIERTO);
    ses->ubixsave_y_salta = ubixsave_registra_txt(f, FALSO);
}

static void i_comienza_grabacion(Sesiones_t *ses, const wchar_t *nombre)
{
    int error = FICHPRIV_ABIERTO;
    FILE *f = fichpriv_abre_u(nombre, FICHPRIV_ESCRITURA | FICHPRIV_EXCLUSIVO, &error);
    if (f == NULL) {
        if (error == FICHPRIV_ERROR)
            i_aviso(std::wstring(L"Session: the recording file \"") + nombre + L"\" cannot be created");
        else
            i_aviso(std::wstring(L"Session: no recording into \"") + nombre + L"\": the file " + fichpriv_motivo(error));
        return;
    }
    /* What was there is replaced only when it is empty or a recording. */
    unsigned char cabecera[SESIONES_LONGITUD_CABECERA];
    size_t leidos = fread(cabecera, 1, sizeof(cabecera), f);
    unsigned char version = 0;
    const wchar_t *rechazo = NULL;
    if (ferror(f) != 0)
        rechazo = L"it exists and cannot be read";
    else if (leidos > 0 && sesiones_cabecera_valida(cabecera, leidos, &version) == FALSO)
        rechazo = L"it exists and is not a session recording";
    else if (fichpriv_vacia(f) == FALSO)
        rechazo = L"it cannot be emptied";
    if (rechazo != NULL) {
        lc_fclose(&f);
        i_aviso(std::wstring(L"Session: no recording into \"") + nombre + L"\": " + rechazo);
        return;
    }
    i_abre_canal(ses, f);
    ses->tipoSesion = SESION_GRABANDO;
    sesiones_graba_cabecera();
    if (ubixsave_hay_error(ses->ubixsave) == CIERTO || fflush(f) != 0) {
        sesiones_termina_por_error(L"the session file cannot be written");
        return;
    }
    ses->relojUltimoRegistro = sesiones_reloj_ms();
}

static void i_comienza_reproduccion(Sesiones_t *ses, const wchar_t *nombre)
{
    int error = FICHPRIV_ABIERTO;
    FILE *f = fichpriv_abre_u(nombre, FICHPRIV_LECTURA, &error);
    if (f == NULL) {
        if (error == FICHPRIV_NO_EXISTE || error == FICHPRIV_ERROR)
            i_aviso(std::wstring(L"Session: the recording \"") + nombre + L"\" cannot be opened for replay");
        else
            i_aviso(std::wstring(L"Session: the recording \"") + nombre + L"\" is not replayed: the file "
                    + fichpriv_motivo(error));
        return;
    }
    i_abre_canal(ses, f);
    ses->tipoSesion = SESION_REPRODUCIENDO;
    unsigned char version = 0;
    if (sesiones_lee_cabecera(ses->ubixsave, &version) == FALSO) {
        sesiones_termina_por_error(L"the file does not begin with a session header of version 0 to 2");
        return;
    }
    ses->version = version;
    ses->codSesion = SESIONES_SIN_CODIGO;
    ses->codigoDevuelto = FALSO;
    ses->idDialogoPendiente = SESIONES_SIN_DIALOGO;
    ses->relojUltimoRegistro = sesiones_reloj_ms();
}

static void i_demo(Sesiones_t *ses, Dialogo_t *dlg_main, const wchar_t *argumento)
{
    sesiones_param_demo_t param;
    wchar_t *motivo = NULL;
    if (sesiones_lee_parametros_demo(argumento, &param, &motivo) == FALSO) {
        i_aviso(std::wstring(L"Session: the argument \"") + argumento + L"\" is refused: " + motivo
                + L"; the application runs without a session");
        widestr_destruye(&motivo);
        return;
    }
    std::wstring texto = L"Session: setting up a remote demonstration (mode ";
    texto += param.modo;
    texto += param.ip[0] != '\0' ? L", client of " : L", server";
    texto += std::wstring(param.ip, param.ip + std::strlen(param.ip));
    texto += L", port " + std::to_wstring(param.puerto) + L", timeout " + std::to_wstring(param.timeout)
             + L" ms, control port " + std::to_wstring(param.puerto_demo) + L")";
    i_aviso(texto);
    UBBOOL graba = param.modo == L'G' || param.modo == L'g' ? CIERTO : FALSO;
    sesiones_abre_progreso_eventos(dlg_main);
    if (sesiones_inicia_demo(ses, dlg_main, param.ip, param.puerto, param.puerto_demo, param.timeout, graba) == FALSO)
        return;
    ses->codSesion = SESIONES_SIN_CODIGO;
    ses->codigoDevuelto = FALSO;
    ses->idDialogoPendiente = SESIONES_SIN_DIALOGO;
    ses->relojUltimoRegistro = sesiones_reloj_ms();
    if (graba == CIERTO) {
        ses->tipoSesion = SESION_GRABANDO;
        sesiones_graba_cabecera();
        if (ubixsave_hay_error(ses->ubixsave) == CIERTO)
            sesiones_termina_por_error(L"the remote copy cannot be sent to");
        return;
    }
    ses->tipoSesion = SESION_REPRODUCIENDO;
    unsigned char version = 0;
    if (sesiones_lee_cabecera(ses->ubixsave, &version) == FALSO) {
        sesiones_termina_por_error(L"the remote copy did not send a session header of version 0 to 2");
        return;
    }
    ses->version = version;
}

static void i_control(Sesiones_t *ses, Dialogo_t *dlg_main)
{
    wchar_t *ruta = fichconf_ruta_fichero_en_dir_temporal(L"SESION.TXT");
    if (ruta == NULL)
        return;
    wchar_t *reclamada = sesiones_reclama_control(ruta);
    if (reclamada == NULL) {
        widestr_destruye(&ruta);
        return;
    }
    char *bytes = NULL;
    size_t num_bytes = 0;
    wchar_t *motivo = NULL;
    int leido = sesiones_lee_fichero_control(reclamada, &bytes, &num_bytes, &motivo);
    if (leido == SESIONES_CONTROL_RECHAZADO) {
        std::wstring texto = std::wstring(L"Session: the control file \"SESION.TXT\" is refused: ") + motivo
                             + L"; the application runs without a session";
        if (!i_renombra(reclamada, ruta))
            texto += L" (it could not be put back under its name)";
        i_aviso(texto);
    } else if (leido == SESIONES_CONTROL_LEIDO) {
        sesiones_control_t control;
        UBBOOL valido = sesiones_interpreta_control(bytes, num_bytes, &control, &motivo);
        i_retira_control(reclamada, bytes, num_bytes);
        if (valido == FALSO) {
            i_aviso(std::wstring(L"Session: the control file \"SESION.TXT\" is malformed: ") + motivo
                    + L"; the application runs without a session");
        } else {
            ses->con_delay = control.con_delay;
            sesiones_abre_progreso_eventos(dlg_main);
            if (control.modo == L'G')
                i_comienza_grabacion(ses, control.nombre);
            else
                i_comienza_reproduccion(ses, control.nombre);
        }
    }
    if (bytes != NULL)
        spy_free(bytes);
    widestr_destruye(&motivo);
    widestr_destruye(&reclamada);
    widestr_destruye(&ruta);
}

void sesiones_InicSesiones_u(ArrCadenaU *argumentos, Dialogo_t *dlg_main,
                             sesiones_FPtr_DameCaracter ptr_kb_DameCaracter,
                             sesiones_FPtr_HayTeclaPulsada ptr_kb_HayTeclaPulsada)
{
    if (sesiones_objeto() != NULL)
        return;
    unsigned char version = env_esta_definido("SESION_ANTIGUA") == CIERTO ? SESIONES_MENSAJES : SESIONES_PANELES;
    Sesiones_t *ses = sesiones_crea(version, ptr_kb_DameCaracter, ptr_kb_HayTeclaPulsada);
    wchar_t *demo = i_extrae_argumento_demo(argumentos);
    if (demo != NULL) {
        i_demo(ses, dlg_main, demo);
        widestr_destruye(&demo);
    } else {
        i_control(ses, dlg_main);
    }
    /* A session that did not start keeps no event log. */
    if (sesiones_EstadoSesion() == SIN_SESION)
        sesiones_cierra_progreso_eventos();
    escal_establece_funciones_sesiones(sesiones_apila_escala, sesiones_desapila_escala);
}

void sesiones_InicSesiones(const ArrCadena *argumentos, Dialogo_t *dlg_main,
                           sesiones_FPtr_DameCaracter ptr_kb_DameCaracter,
                           sesiones_FPtr_HayTeclaPulsada ptr_kb_HayTeclaPulsada)
{
    ArrCadenaU *anchos = NULL;
    if (argumentos != NULL) {
        ubulong num = arr_NumElemsCadena(argumentos);
        anchos = arr_CreaCadenaU(0);
        for (ubulong i = 0; i < num; i++) {
            const char *arg = arr_GetCadena(argumentos, i);
            wchar_t *ancho = arg != NULL ? unicode_convierte_ANSI_a_UNICODE(arg) : NULL;
            arr_AppendCadenaU(anchos, ancho);
            widestr_destruye(&ancho);
        }
    }
    sesiones_InicSesiones_u(anchos, dlg_main, ptr_kb_DameCaracter, ptr_kb_HayTeclaPulsada);
    if (anchos != NULL)
        arr_DestruyeCadenaU(&anchos);
}
