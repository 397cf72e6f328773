// The example's remote demonstration: a second copy of the example follows a
// small dialog over loopback while the first copy's scripted user fills it,
// and control passes to the second copy and back.
//
// The first copy records: it starts the second one (its own executable with
// "--demo-copy" and the data port), which replays. Each copy is its own
// controller: it listens on loopback at the port of its "/demo" argument and
// sends 'T' on the control connection when it wants the roles to swap. Both
// copies set the same secret, which the first makes up and hands to the
// second in its environment.
//
// The user types a surname in the first copy, which hands control over; in
// the second copy the user marks the check box and hands control back; the
// first copy's user accepts. Each copy notes what it saw; the second writes
// its notes to a file that the first prints.
//
// Everything is bounded: each connection attempt and each record frame waits
// at most the session's timeout (the wait for the next record does not, and
// ends when the other copy closes), the scripted user closes a set-up's
// progress window after a while, and a second copy that does not end in time
// is killed.
#include "demo_remota.h"
#include "menu_barra.h"

#include <headless/headless.h>
#include <headless/headless_dialogo.h>
#include <vestrol/check.h>
#include <vestrol/dialogo.h>
#include <vestrol/dispcaja.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/edittext.h>
#include <vestrol/panel.h>
#include <vestrol/sesiones.h>
#include <vestrol/toolkit.h>

#include <companions/arr.h>
#include <companions/insocket.h>
#include <companions/progbasi.h>
#include <companions/sesdemo.h>
#include <companions/ubatexit.h>
#include <companions/ubcripto.h>
#include <companions/ubenv.h>
#include <companions/ubixstr.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char **environ;
#endif

namespace {

const char k_argumento_copia[] = "--demo-copy";
const char k_variable_secreto[] = "VESTROL_EXAMPLE_DEMO_SECRET";
// Each read of the live session and each connection attempt waits this long.
const char k_timeout_ms[] = "10000";
// How long the first copy waits for the second to end before it kills it.
const int k_espera_copia_s = 60;

// ---- The controller of one copy ----

struct controlador_t {
    insocket_t *servidor, *conexion;
    unsigned short puerto;
};

// Listens on a free loopback port; the copy connects when its session starts.
controlador_t i_controlador_abre()
{
    controlador_t c = {NULL, NULL, 0};
    UBBOOL escucha = FALSO;
    c.servidor = insocket_crea_servidor_en_todas_las_ips_con_conexion_continua(0, 5000, &escucha);
    if (escucha == CIERTO)
        c.puerto = insocket_puerto_local(c.servidor);
    return c;
}

bool i_controlador_acepta(controlador_t *c)
{
    UBBOOL conectado = FALSO;
    c->conexion = insocket_espera_conexion_de_cliente(c->servidor, &conectado);
    return conectado == CIERTO;
}

// Asks the copy to swap roles the next time it can.
void i_controlador_pide_cambio(controlador_t *c)
{
    const char byte = SESDEMO_TOMAR_CONTROL;
    if (c->conexion != NULL)
        (void)insocket_envia(c->conexion, &byte, 1);
}

void i_controlador_cierra(controlador_t *c)
{
    insocket_destruye(&c->conexion);
    insocket_destruye(&c->servidor);
}

// ---- The dialog both copies show ----

struct ficha_t {
    wchar_t *apellido;
    unsigned short avisar;
};

struct copia_t {
    const char *nombre;
    controlador_t control;
    Componente_t *apellido, *avisar, *ok;
    std::vector<std::string> visto;
};

copia_t *s_copia = NULL;

const char *i_quien()
{
    switch (sesiones_EstadoSesion()) {
    case SESION_GRABANDO:
        return "records";
    case SESION_REPRODUCIENDO:
        return "replays";
    default:
        return "has no session";
    }
}

void i_anota(const std::string &texto)
{
    s_copia->visto.push_back(std::string(s_copia->nombre) + " copy: " + texto);
}

std::string i_ascii(const wchar_t *texto)
{
    std::string s;
    for (const wchar_t *c = texto; c != NULL && *c != L'\0'; c++)
        s += *c < 128 ? (char)*c : '?'; // the example types ASCII
    return s;
}

// First copy, first step: types the surname and hands control over.
void i_escribe_y_cede(Dialogo_t *, void *)
{
    i_anota(std::string("types \"Lovelace\" into the surname (it ") + i_quien() + ") and hands control over");
    EditText_t *edit = edittext_getEdit(s_copia->apellido);
    edittext_notificaCambio(edit, L"Lovelace");
    UBBOOL aceptado = FALSO;
    edittext_notificaPierdeFoco(edit, FALSO, &aceptado);
    i_controlador_pide_cambio(&s_copia->control);
    // It takes control back as soon as the other copy offers it.
    i_controlador_pide_cambio(&s_copia->control);
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the bytes cross loopback
}

// Second copy, once it records: marks the box (the click follows).
void i_toma_y_marca(Dialogo_t *, void *)
{
    i_anota(std::string("took control (it ") + i_quien() + "), saw the surname \""
            + i_ascii(edittext_getTextoActualEdicion_u(s_copia->apellido))
            + "\" typed in the other copy and marks \"Tell me about new plans\"");
}

void i_devuelve(Dialogo_t *, void *)
{
    i_anota("hands control back");
    i_controlador_pide_cambio(&s_copia->control);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// First copy, once it records again: accepts (the click follows).
void i_retoma_y_acepta(Dialogo_t *, void *)
{
    i_anota(std::string("took control back (it ") + i_quien() + ") and presses OK");
}

// Starts the session of the "/demo" argument, runs the dialog with the
// copy's script and ends the session; the host values as text, or "" when the
// session did not start.
std::string i_ejecuta(copia_t *copia, const std::string &demo, bool graba_primero)
{
    if (copia->control.puerto == 0)
        return ""; // no controller, no hand-over
    std::wstring argumento(demo.begin(), demo.end());
    ArrCadenaU *argumentos = arr_CreaCadenaU(0);
    arr_AppendCadenaU(argumentos, argumento.c_str());
    sesiones_InicSesiones_u(argumentos, NULL, NULL, NULL);
    arr_DestruyeCadenaU(&argumentos);
    if (sesiones_EstadoSesion() == SIN_SESION)
        return "";
    if (!i_controlador_acepta(&copia->control)) {
        ubatexit_ejecuta_ahora();
        return "";
    }
    if (!graba_primero)
        i_controlador_pide_cambio(&copia->control); // takes control when offered

    ficha_t ficha = {widestr_copia(L""), 0};
    Panel_t *panel = panel_creaConDisposicion("ficha", dispcaja_creaCajaVertical());
    copia->apellido = nousar_edittext_creaConDato_u("apellido", &ficha.apellido, 24);
    copia->avisar = nousar_check_crea_u("avisar", L"Tell me about new plans", &ficha.avisar);
    panel_anade(panel, copia->apellido);
    panel_anade(panel, copia->avisar);
    Dialogo_t *dialogo = dlgokcan_crea_ConLinMsg_u("ficha", NULL, L"Surname", panel, CIERTO, CIERTO);
    copia->ok = ejemplo_busca(dialogo_getComponente(dialogo), "okcan_ok");
    s_copia = copia;
    if (graba_primero) {
        headless_dialogo_encola_funcion(i_escribe_y_cede, NULL);
        headless_dialogo_encola_funcion(i_retoma_y_acepta, NULL);
        headless_dialogo_encola_boton(copia->ok);
    } else {
        headless_dialogo_encola_funcion(i_toma_y_marca, NULL);
        headless_dialogo_encola_boton(copia->avisar);
        headless_dialogo_encola_funcion(i_devuelve, NULL);
    }
    UBBOOL aceptado = dlgokcan_mostrarAceptado(dialogo);
    dialogo_destruye(&dialogo);
    ubatexit_ejecuta_ahora(); // the end of the process ends the session
    std::string valores = "surname=\"" + i_ascii(ficha.apellido) + "\" plans=" + (ficha.avisar != 0 ? "yes" : "no")
                          + (aceptado == CIERTO ? " (accepted)" : " (not accepted)");
    widestr_destruye(&ficha.apellido);
    i_anota("host values: " + valores);
    s_copia = NULL;
    return valores;
}

// ---- The second process ----

#ifdef _WIN32
typedef HANDLE proceso_t;
const proceso_t k_sin_proceso = NULL;
#else
typedef pid_t proceso_t;
const proceso_t k_sin_proceso = 0;
#endif

// A copy of this executable with the copy's argument and the data port.
proceso_t i_lanza_copia(unsigned short puerto)
{
    std::string puerto_texto = std::to_string(puerto);
#ifdef _WIN32
    std::vector<wchar_t> exe(32768);
    DWORD n = GetModuleFileNameW(NULL, exe.data(), (DWORD)exe.size());
    if (n == 0 || n >= exe.size())
        return k_sin_proceso;
    std::string resto = std::string(" ") + k_argumento_copia + " " + puerto_texto;
    std::wstring linea = L"\"" + std::wstring(exe.data(), n) + L"\"" + std::wstring(resto.begin(), resto.end());
    std::vector<wchar_t> modificable(linea.begin(), linea.end());
    modificable.push_back(L'\0');
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(NULL, modificable.data(), NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi))
        return k_sin_proceso;
    CloseHandle(pi.hThread);
    return pi.hProcess;
#else
    std::string exe = "/proc/self/exe";
    std::string argumento = k_argumento_copia;
    std::vector<char *> argv = {exe.data(), argumento.data(), puerto_texto.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), NULL, NULL, argv.data(), environ) != 0)
        return k_sin_proceso;
    return pid;
#endif
}

// The copy's exit code, or -1 when it did not end within segundos (it is
// killed then).
int i_espera_copia(proceso_t proceso, int segundos)
{
#ifdef _WIN32
    DWORD codigo = (DWORD)-1;
    bool termino = WaitForSingleObject(proceso, (DWORD)segundos * 1000) == WAIT_OBJECT_0;
    if (termino)
        GetExitCodeProcess(proceso, &codigo);
    else {
        TerminateProcess(proceso, 1);
        WaitForSingleObject(proceso, 5000);
    }
    CloseHandle(proceso);
    return termino ? (int)codigo : -1;
#else
    auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
    int estado = 0;
    for (;;) {
        pid_t r = waitpid(proceso, &estado, WNOHANG);
        if (r == proceso)
            return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
        if (r < 0)
            return -1;
        if (std::chrono::steady_clock::now() > limite) {
            kill(proceso, SIGKILL);
            waitpid(proceso, &estado, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
#endif
}

// 32 hex digits from the system's random generator ("" when it fails).
std::string i_secreto_nuevo()
{
    unsigned char bytes[16];
    if (ubcripto_azar(bytes, sizeof bytes) == FALSO)
        return std::string();
    static const char hex[] = "0123456789abcdef";
    std::string secreto;
    for (unsigned char b : bytes) {
        secreto += hex[b >> 4];
        secreto += hex[b & 15];
    }
    return secreto;
}

unsigned short i_puerto_libre()
{
    UBBOOL escucha = FALSO;
    insocket_t *s = insocket_crea_servidor_en_todas_las_ips_con_conexion_continua(0, 100, &escucha);
    unsigned short puerto = escucha == CIERTO ? insocket_puerto_local(s) : 0;
    insocket_destruye(&s);
    return puerto;
}

std::filesystem::path i_carpeta_copia(const std::filesystem::path &temporal)
{
    return temporal / "copia";
}

} // namespace

bool demo_remota_es_copia(int argc, char **argv)
{
    return argc == 3 && std::strcmp(argv[1], k_argumento_copia) == 0;
}

int demo_remota_copia(int argc, char **argv)
{
    (void)argc;
    // The first copy's folders are inherited; this copy keeps its own below.
    char *temporal = env_dame_valor("VESTROL_TEMP_DIR");
    char *secreto = env_dame_valor(k_variable_secreto);
    std::string puerto = argv[2];
    bool puerto_valido = !puerto.empty() && puerto.size() <= 5
                         && puerto.find_first_not_of("0123456789") == std::string::npos
                         && std::stoul(puerto) >= 1 && std::stoul(puerto) <= 65535;
    if (temporal == NULL || secreto == NULL || !puerto_valido) {
        std::fprintf(stderr, "the replaying copy is started by the example itself, with its data port\n");
        ubixstr_destruye(&temporal);
        ubixstr_destruye(&secreto);
        return 2;
    }
    std::filesystem::path carpeta = i_carpeta_copia(temporal);
    ubixstr_destruye(&temporal);
    std::filesystem::create_directories(carpeta / "config");
    std::filesystem::create_directories(carpeta / "temp");
    env_establece("VESTROL_CONFIG_DIR", (carpeta / "config").string().c_str());
    env_establece("VESTROL_TEMP_DIR", (carpeta / "temp").string().c_str());
    sesiones_establece_secreto_demo(secreto);
    ubixstr_destruye(&secreto);

    toolkit_t *toolkit = toolkit_inicia(headless_carga_toolkit, NULL, NULL);
    tk_inicializa();
    (void)ubsocwin_comprueba_sockets_con_error(); // a failure is logged; the set-up then reports it
    copia_t copia = {"replaying", i_controlador_abre(), NULL, NULL, NULL, {}};
    // Refused connections are retried every few milliseconds: the scripted
    // user gives up after some hundred of them.
    progbasi_simula_cierre_usuario(600);
    std::string valores = i_ejecuta(&copia, "/demo:ip=127.0.0.1:puerto=" + puerto + ":puerto_demo="
                                                + std::to_string(copia.control.puerto) + ":timeout=" + k_timeout_ms
                                                + ":modo=R",
                                    false);
    progbasi_simula_cierre_usuario(0);
    i_controlador_cierra(&copia.control);
    sesiones_establece_secreto_demo(NULL);
    toolkit_finaliza(&toolkit);
    if (valores.empty())
        copia.visto.push_back("replaying copy: the demonstration did not start");
    std::ofstream informe(carpeta / "visto.txt", std::ios::binary | std::ios::trunc);
    for (const std::string &linea : copia.visto)
        informe << linea << "\n";
    return valores.empty() ? 1 : 0;
}

void demo_remota_ejecuta(const std::filesystem::path &temporal)
{
    std::printf("\n== fifth run: a remote demonstration between two copies over loopback ==\n");
    std::fflush(stdout);
    if (ubsocwin_comprueba_sockets_con_error() == FALSO) {
        std::printf("sockets are not available; no demonstration\n");
        return;
    }
    std::string secreto = i_secreto_nuevo();
    sesiones_establece_secreto_demo(secreto.c_str());
    std::filesystem::remove_all(i_carpeta_copia(temporal));
    unsigned short puerto = i_puerto_libre();
    env_establece(k_variable_secreto, secreto.c_str());
    proceso_t proceso = puerto != 0 ? i_lanza_copia(puerto) : k_sin_proceso;
    env_establece(k_variable_secreto, NULL);
    if (proceso == k_sin_proceso) {
        std::printf("the replaying copy could not be started; no demonstration\n");
        sesiones_establece_secreto_demo(NULL);
        return;
    }

    copia_t copia = {"recording", i_controlador_abre(), NULL, NULL, NULL, {}};
    // Each wait for the other copy lasts at most 5 s: the scripted user closes
    // the progress window after a few.
    progbasi_simula_cierre_usuario(8);
    std::string valores = i_ejecuta(&copia, "/demo:puerto=" + std::to_string(puerto) + ":puerto_demo="
                                                + std::to_string(copia.control.puerto) + ":timeout=" + k_timeout_ms
                                                + ":modo=G",
                                    true);
    progbasi_simula_cierre_usuario(0);
    i_controlador_cierra(&copia.control);
    sesiones_establece_secreto_demo(NULL);

    int espera_s = valores.empty() ? 5 : k_espera_copia_s;
    int codigo = i_espera_copia(proceso, espera_s);
    if (valores.empty())
        copia.visto.push_back("recording copy: the demonstration did not start");
    std::ifstream informe(i_carpeta_copia(temporal) / "visto.txt", std::ios::binary);
    std::vector<std::string> vistos_copia;
    for (std::string linea; std::getline(informe, linea);)
        vistos_copia.push_back(linea);
    for (const std::string &linea : copia.visto)
        std::printf("%s\n", linea.c_str());
    for (const std::string &linea : vistos_copia)
        std::printf("%s\n", linea.c_str());
    if (codigo < 0)
        std::printf("the replaying copy did not end within %d s and was stopped\n", espera_s);
    else if (codigo != 0)
        std::printf("the replaying copy ended with code %d\n", codigo);
    std::string esperado = "replaying copy: host values: " + valores;
    bool iguales = !valores.empty() && !vistos_copia.empty() && vistos_copia.back() == esperado;
    std::printf("the two copies ended with %s host values\n", iguales ? "identical" : "DIFFERENT");
}
