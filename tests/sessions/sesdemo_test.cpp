// The remote demonstration over loopback: two processes sharing one live
// session with a hand-over each way, the proof of the shared secret, and peers
// that close, stall or send garbage, after which the application goes on
// without a session.
#include "sesiones_prueba.h"

#include "../companions/proceso_hijo.h"

#include <companions/insello.h>
#include <companions/insocket.h>
#include <companions/progbasi.h>

#include "dialogs/dialogo_int.h"

#include <headless/headless_dialogo.h>
#include <headless/headless_menu.h>
#include <vestrol/arbmenu.h>
#include <vestrol/menu.h>
#include <vestrol/boton.h>
#include <vestrol/check.h>
#include <vestrol/dialogo.h>
#include <vestrol/dispcaja.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/edittext.h>
#include <vestrol/panel.h>
#include <companions/ubixstr.h>

#include <atomic>
#include <mutex>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

const char k_secreto[] = "demo-secret-42-of-the-tests";

unsigned short puerto_libre()
{
    UBBOOL escucha = FALSO;
    insocket_t *s = insocket_crea_servidor_en_todas_las_ips_con_conexion_continua(0, 100, &escucha);
    unsigned short puerto = escucha == CIERTO ? insocket_puerto_local(s) : 0;
    insocket_destruye(&s);
    return puerto;
}

// The controlling program of one copy: it listens for the copy's control
// connection on loopback and asks a swap with one byte 'T'.
class ControlLocal {
public:
    ControlLocal()
    {
        UBBOOL escucha = FALSO;
        servidor_ = insocket_crea_servidor_en_todas_las_ips_con_conexion_continua(0, 5000, &escucha);
        puerto_ = escucha == CIERTO ? insocket_puerto_local(servidor_) : 0;
    }
    ~ControlLocal()
    {
        insocket_destruye(&conexion_);
        insocket_destruye(&servidor_);
    }
    unsigned short puerto() const { return puerto_; }
    // The copy connected during its set-up; its connection waits in the backlog.
    bool acepta()
    {
        UBBOOL conectado = FALSO;
        conexion_ = insocket_espera_conexion_de_cliente(servidor_, &conectado);
        return conectado == CIERTO;
    }
    bool pide_cambio() { return insocket_envia(conexion_, "T", 1) == CIERTO; }

private:
    insocket_t *servidor_ = nullptr;
    insocket_t *conexion_ = nullptr;
    unsigned short puerto_ = 0;
};

std::wstring argumento(const std::string &texto)
{
    return std::wstring(texto.begin(), texto.end());
}

class SesdemoTest : public SesionesTest {
protected:
    void SetUp() override
    {
        SesionesTest::SetUp();
        ASSERT_EQ(ubsocwin_comprueba_sockets_con_error(), CIERTO);
        // A set-up that finds no peer gives up instead of waiting for ever.
        progbasi_simula_cierre_usuario(40);
    }
    void TearDown() override
    {
        progbasi_simula_cierre_usuario(0);
        sesiones_establece_secreto_demo(nullptr);
        SesionesTest::TearDown();
    }

    static void inicia_demo(const std::string &texto)
    {
        std::wstring arg = argumento(texto);
        inicia({arg.c_str()});
    }

    // Starts the other copy in a second process (the test named copia, told
    // the data port through the environment variable variable) and makes this
    // copy record a demonstration with it, its controller accepted; answers
    // whether this copy records. The caller joins hijo.
    bool graba_con_otra_copia(const char *copia, const char *variable, ControlLocal *control, std::thread *hijo,
                              int *resultado_hijo, const char *timeout = "20000")
    {
        unsigned short puerto = puerto_libre();
        EXPECT_NE(puerto, 0);
        if (puerto == 0)
            return false;
        sesiones_establece_secreto_demo(k_secreto);
        *hijo = std::thread([=] { *resultado_hijo = vsttest::ejecuta_copia(copia, {{variable, std::to_string(puerto)}}); });
        inicia_demo("/demo:puerto=" + std::to_string(puerto) + ":puerto_demo=" + std::to_string(control->puerto())
                    + ":timeout=" + timeout + ":modo=G");
        bool grabando = sesiones_EstadoSesion() == SESION_GRABANDO;
        EXPECT_TRUE(grabando) << avisos();
        if (!grabando)
            return false;
        EXPECT_TRUE(control->acepta());
        return true;
    }

    // The recorder hands control over once its controller asked.
    static bool cede_control(ControlLocal *control)
    {
        if (!control->pide_cambio())
            return false;
        for (int i = 0; i < 500; i++) {
            if (sesiones_hay_que_cambiar_el_modo() != 0) {
                sesiones_cambia_modo();
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    struct Cursor {
        double x, y;
        signed char estado;
    };

    static Cursor lee_cursor()
    {
        Cursor c{-1, -1, 0};
        signed char antes = 0;
        sesiones_LeeCursorSesion(&c.x, &c.y, &c.estado, &antes);
        return c;
    }
};

// The player's half of the two-process test, run by the recorder as a second
// copy of this executable; skipped when run on its own.
TEST_F(SesdemoTest, PlayerCopy)
{
    const char *puerto = std::getenv("VSTTEST_DEMO_PUERTO");
    if (puerto == nullptr)
        GTEST_SKIP() << "the other half of RecorderAndPlayerSwapBothWays";
    sesiones_establece_secreto_demo(k_secreto);
    ControlLocal control;
    inicia_demo(std::string("/demo:ip=127.0.0.1:puerto=") + puerto + ":puerto_demo="
                + std::to_string(control.puerto()) + ":timeout=20000:modo=R");
    ASSERT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_REPRODUCIENDO) << avisos();
    ASSERT_TRUE(control.acepta());
    const Cursor esperados[] = {{10, 20, 'A'}, {-30, 40, 'B'}};
    for (const Cursor &e : esperados) {
        Cursor c = lee_cursor();
        std::printf("player saw the cursor at (%g, %g) state %c\n", c.x, c.y, (char)c.estado);
        EXPECT_EQ(c.x, e.x);
        EXPECT_EQ(c.y, e.y);
        EXPECT_EQ(c.estado, e.estado);
    }
    // The recorder handed over: this copy waits for its own controller.
    ASSERT_TRUE(control.pide_cambio());
    ASSERT_EQ(sesiones_espera_cambio_de_modo(20000), CIERTO);
    ASSERT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_GRABANDO);
    std::printf("player took control and records\n");
    sesiones_GrabaCursorSesion(50.9, 60, 'C');
    ASSERT_TRUE(cede_control(&control));
    std::printf("player handed control back\n");
    Cursor c = lee_cursor();
    std::printf("player saw the cursor at (%g, %g) state %c\n", c.x, c.y, (char)c.estado);
    EXPECT_EQ(c.x, 70);
    EXPECT_EQ(c.estado, 'D');
    // The recorder's end record ends the session here.
    c = lee_cursor();
    EXPECT_EQ(c.estado, '0');
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION) << avisos();
    EXPECT_EQ(avisos().find("ended"), std::string::npos) << avisos();
}

TEST_F(SesdemoTest, RecorderAndPlayerSwapBothWays)
{
    ControlLocal control;
    std::thread hijo;
    int resultado_hijo = -1;
    if (graba_con_otra_copia("SesdemoTest.PlayerCopy", "VSTTEST_DEMO_PUERTO", &control, &hijo, &resultado_hijo)) {
        sesiones_GrabaCursorSesion(10, 20, 'A');
        sesiones_GrabaCursorSesion(-30.5, 40.2, 'B');
        EXPECT_TRUE(cede_control(&control));
        EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_REPRODUCIENDO);
        std::printf("recorder handed control over\n");
        Cursor c = lee_cursor();
        std::printf("recorder saw the cursor at (%g, %g) state %c\n", c.x, c.y, (char)c.estado);
        EXPECT_EQ(c.x, 50);
        EXPECT_EQ(c.y, 60);
        EXPECT_EQ(c.estado, 'C');
        EXPECT_TRUE(control.pide_cambio());
        EXPECT_EQ(sesiones_espera_cambio_de_modo(20000), CIERTO);
        EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_GRABANDO);
        std::printf("recorder took control back\n");
        sesiones_GrabaCursorSesion(70, 80, 'D');
        termina_proceso();
    }
    if (hijo.joinable())
        hijo.join();
    EXPECT_EQ(resultado_hijo, 0);
}

// The player's half of the pause test: a pause of the recorder's user of
// more than twice the default timeout between two records.
TEST_F(SesdemoTest, PausePlayerCopy)
{
    const char *puerto = std::getenv("VSTTEST_DEMO_PAUSA_PUERTO");
    if (puerto == nullptr)
        GTEST_SKIP() << "the other half of ThePlayerWaitsOutAPauseOfTheRecordersUser";
    sesiones_establece_secreto_demo(k_secreto);
    inicia_demo(std::string("/demo:ip=127.0.0.1:puerto=") + puerto + ":modo=R");
    ASSERT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_REPRODUCIENDO) << avisos();
    for (char estado : {'A', 'B'}) {
        Cursor c = lee_cursor();
        EXPECT_EQ(c.estado, estado) << avisos();
    }
    EXPECT_EQ(lee_cursor().estado, '0') << "the end record";
    EXPECT_EQ(avisos().find("ended"), std::string::npos) << avisos();
}

TEST_F(SesdemoTest, ThePlayerWaitsOutAPauseOfTheRecordersUser)
{
    ControlLocal control;
    std::thread hijo;
    int resultado_hijo = -1;
    if (graba_con_otra_copia("SesdemoTest.PausePlayerCopy", "VSTTEST_DEMO_PAUSA_PUERTO", &control, &hijo,
                             &resultado_hijo, "1000")) {
        sesiones_GrabaCursorSesion(1, 2, 'A');
        std::this_thread::sleep_for(std::chrono::milliseconds(2500)); // the user pauses
        sesiones_GrabaCursorSesion(3, 4, 'B');
        EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_GRABANDO) << avisos();
        termina_proceso();
    }
    if (hijo.joinable())
        hijo.join();
    EXPECT_EQ(resultado_hijo, 0);
    EXPECT_EQ(avisos().find("ended"), std::string::npos) << avisos();
}

// ---- A dialog whose control passes to the other copy and back ----

// The same OK/Cancel dialog in both copies: a surname field and a check box
// bound to the host's variables. The recording copy's user types the surname
// and hands control over; the other copy's user marks the box and hands it
// back; the first copy's user accepts. Each copy ends with both values, half
// of them from its own user and half replayed.
struct Ficha {
    wchar_t *apellido = nullptr;
    unsigned short avisar = 0;
    Componente_t *edit = nullptr, *check = nullptr;
    Dialogo_t *dialogo = nullptr;
    ControlLocal *control = nullptr;
};

void i_crea_ficha(Ficha *f, ControlLocal *control)
{
    f->apellido = widestr_copia(L"");
    f->control = control;
    Panel_t *panel = panel_creaConDisposicion("ficha", dispcaja_creaCajaVertical());
    f->edit = nousar_edittext_creaConDato_u("apellido", &f->apellido, 24);
    f->check = nousar_check_crea_u("avisar", L"Plans", &f->avisar);
    panel_anade(panel, f->edit);
    panel_anade(panel, f->check);
    f->dialogo = dlgokcan_crea_ConLinMsg_u("ficha", nullptr, L"Surname", panel, CIERTO, CIERTO);
}

// Runs the dialog and ends the session; CIERTO when it was accepted.
UBBOOL i_muestra_ficha(Ficha *f)
{
    UBBOOL aceptado = dlgokcan_mostrarAceptado(f->dialogo);
    dialogo_destruye(&f->dialogo);
    ubatexit_ejecuta_ahora();
    return aceptado;
}

void i_cede(Ficha *f)
{
    f->control->pide_cambio();
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the byte crosses loopback
}

void i_escribe_y_cede(Dialogo_t *, void *dato)
{
    Ficha *f = static_cast<Ficha *>(dato);
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_GRABANDO);
    EditText_t *edit = edittext_getEdit(f->edit);
    edittext_notificaCambio(edit, L"Lovelace");
    UBBOOL aceptado = FALSO;
    edittext_notificaPierdeFoco(edit, FALSO, &aceptado);
    f->control->pide_cambio(); // and control back as soon as it is offered
    i_cede(f);
}

void i_cede_tras_marcar(Dialogo_t *, void *dato)
{
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_GRABANDO);
    i_cede(static_cast<Ficha *>(dato));
}

void i_graba_de_nuevo(Dialogo_t *, void *)
{
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_GRABANDO) << "control came back";
}

void i_recibe_el_control(Dialogo_t *, void *dato)
{
    Ficha *f = static_cast<Ficha *>(dato);
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_GRABANDO) << "the hand-over reached this copy";
    EXPECT_STREQ(edittext_getTextoActualEdicion_u(f->edit), L"Lovelace") << "replayed before the hand-over";
}

TEST_F(SesdemoTest, DialogPlayerCopy)
{
    const char *puerto = std::getenv("VSTTEST_DEMO_DIALOGO_PUERTO");
    if (puerto == nullptr)
        GTEST_SKIP() << "the other half of ADialogPassesControlToTheOtherCopyAndBack";
    sesiones_establece_secreto_demo(k_secreto);
    ControlLocal control;
    inicia_demo(std::string("/demo:ip=127.0.0.1:puerto=") + puerto + ":puerto_demo="
                + std::to_string(control.puerto()) + ":timeout=20000:modo=R");
    ASSERT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_REPRODUCIENDO) << avisos();
    ASSERT_TRUE(control.acepta());
    ASSERT_TRUE(control.pide_cambio()); // takes control when it is offered
    Ficha f;
    i_crea_ficha(&f, &control);
    // Served only while this copy records.
    headless_dialogo_encola_funcion(i_recibe_el_control, &f);
    headless_dialogo_encola_boton(f.check);
    headless_dialogo_encola_funcion(i_cede_tras_marcar, &f);
    EXPECT_EQ(i_muestra_ficha(&f), CIERTO) << "the other copy's OK replayed";
    EXPECT_STREQ(f.apellido, L"Lovelace");
    EXPECT_EQ(f.avisar, 1);
    EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0UL);
    widestr_destruye(&f.apellido);
    EXPECT_EQ(avisos().find("ended"), std::string::npos) << avisos();
}

TEST_F(SesdemoTest, ADialogPassesControlToTheOtherCopyAndBack)
{
    ControlLocal control;
    std::thread hijo;
    int resultado_hijo = -1;
    if (graba_con_otra_copia("SesdemoTest.DialogPlayerCopy", "VSTTEST_DEMO_DIALOGO_PUERTO", &control, &hijo,
                             &resultado_hijo)) {
        Ficha f;
        i_crea_ficha(&f, &control);
        headless_dialogo_encola_funcion(i_escribe_y_cede, &f);
        headless_dialogo_encola_funcion(i_graba_de_nuevo, &f);
        headless_dialogo_encola_boton(vsttest::busca(f.dialogo, "okcan_ok"));
        EXPECT_EQ(i_muestra_ficha(&f), CIERTO);
        EXPECT_STREQ(f.apellido, L"Lovelace");
        EXPECT_EQ(f.avisar, 1) << "the other copy's click replayed";
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0UL);
        widestr_destruye(&f.apellido);
    }
    if (hijo.joinable())
        hijo.join();
    EXPECT_EQ(resultado_hijo, 0);
}

// ---- Peers that are refused or fail ----

enum class Peer { cierra, basura, sin_cabecera };

struct CasoPeer {
    const char *nombre;
    Peer peer;
    const char *aviso;    // part of the notice logged
};

void PrintTo(const CasoPeer &caso, std::ostream *os)
{
    *os << caso.nombre;
}

class SesdemoPeerTest : public SesdemoTest, public ::testing::WithParamInterface<CasoPeer> {};

// A connection to 127.0.0.1:puerto, tried while the copy under test starts.
insocket_t *conecta_a(unsigned short puerto, ubulong timeout_ms = 500)
{
    insocket_t *s = nullptr;
    UBBOOL conectado = FALSO;
    for (int i = 0; i < 200 && conectado == FALSO; i++) {
        insocket_destruye(&s);
        s = insocket_crea_cliente_con_conexion_continua(puerto, "127.0.0.1", timeout_ms, &conectado);
        if (conectado == FALSO) // refused at once until the copy listens
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (conectado == FALSO)
        insocket_destruye(&s);
    return s;
}

// A recording peer on a thread of this process, a client of the replaying
// copy under test: it proves the secret, sends what the case says and closes.
TEST_P(SesdemoPeerTest, SessionEndsWithTheMessageAndTheApplicationGoesOn)
{
    const CasoPeer &caso = GetParam();
    unsigned short puerto = puerto_libre();
    ASSERT_NE(puerto, 0);
    sesiones_establece_secreto_demo(k_secreto);
    std::thread peer([&] {
        insocket_t *s = conecta_a(puerto);
        if (s != nullptr && insocket_autentica(s, k_secreto, CIERTO) == CIERTO) {
            std::string datos;
            if (caso.peer != Peer::sin_cabecera)
                datos = "[2000000000]";
            if (caso.peer == Peer::basura) {
                std::mt19937 azar(29);
                for (int i = 0; i < 4096; i++)
                    datos += (char)(azar() & 0xFF);
            }
            if (caso.peer == Peer::sin_cabecera)
                datos = "[9";
            (void)insocket_envia(s, datos.data(), datos.size());
        }
        insocket_destruye(&s);
    });
    inicia_demo("/demo:puerto=" + std::to_string(puerto) + ":timeout=300:modo=R");
    // The copy replays what arrives until the session ends.
    for (int i = 0; i < 10000 && sesiones_EstadoSesion() == SESION_REPRODUCIENDO; i++) {
        lee_cursor();
        sesiones_SesionCierraMain(nullptr, CIERTO, FALSO);
    }
    peer.join();
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    EXPECT_NE(avisos().find(caso.aviso), std::string::npos) << avisos();
    // The application goes on: another session can be set up and refused.
    inicia_demo("/demo:modo=R");
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
}

INSTANTIATE_TEST_SUITE_P(
    Peers, SesdemoPeerTest,
    ::testing::Values(CasoPeer{"ThatDisconnects", Peer::cierra, "the remote copy closed, stalled past the time limit"},
                      CasoPeer{"ThatSendsGarbage", Peer::basura, "Session replay ended"},
                      CasoPeer{"WithoutAHeader", Peer::sin_cabecera, "did not send a session header"}),
    [](const auto &i) { return std::string(i.param.nombre); });

// The recording copy keeps its port while peers that fail the proof come and
// go (garbage, silence, half a greeting, a greeting and no proof, another
// secret, the same role), each dropped with a notice, and lets in the one
// that proves the secret.
TEST_F(SesdemoTest, FailedPeersAreDroppedAndTheRealOneGetsIn)
{
    unsigned short puerto = puerto_libre();
    ASSERT_NE(puerto, 0);
    sesiones_establece_secreto_demo(k_secreto);
    std::atomic<bool> hecho{false};
    std::atomic<int> fallidos{0};
    UBBOOL real = FALSO;
    std::thread peers([&] {
        const std::string saludo = std::string("VSD1R") + std::string(32, '\x33');
        const std::string malos[] = {"garbage, garbage and more garbage: no greeting at all", "", saludo.substr(0, 9),
                                     saludo};
        for (const std::string &bytes : malos) {
            insocket_t *s = conecta_a(puerto, 5000);
            if (s == nullptr)
                break;
            (void)insocket_envia(s, bytes.data(), bytes.size());
            // Until the copy drops it, after its time limit at most.
            char c;
            while (insocket_recibe(s, &c, 1) == CIERTO) {
            }
            insocket_destruye(&s);
            fallidos++;
        }
        struct {
            const char *secreto;
            UBBOOL graba;
        } const pruebas[] = {{"another secret, not the copy's", FALSO}, {k_secreto, CIERTO}, {k_secreto, FALSO}};
        for (const auto &p : pruebas) {
            insocket_t *s = conecta_a(puerto, 5000);
            if (s == nullptr)
                break;
            insocket_establece_timeout(s, 5000);
            real = insocket_autentica(s, p.secreto, p.graba);
            if (real == FALSO) {
                fallidos++;
                insocket_destruye(&s);
                continue;
            }
            while (!hecho)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            insocket_destruye(&s);
        }
    });
    progbasi_simula_cierre_usuario(0);
    inicia_demo("/demo:puerto=" + std::to_string(puerto) + ":timeout=300:modo=G");
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_GRABANDO) << avisos();
    termina_proceso();
    hecho = true;
    peers.join();
    EXPECT_EQ(real, CIERTO);
    EXPECT_EQ(fallidos, 6);
    std::string log = avisos();
    size_t veces = 0;
    for (size_t pos = log.find("was dropped"); pos != std::string::npos; pos = log.find("was dropped", pos + 1))
        veces++;
    EXPECT_EQ(veces, 6u) << log;
}

// The player goes away: the recorder's next records cannot be sent, and the
// notice says so (not that a session file cannot be written).
TEST_F(SesdemoTest, ARecorderWhosePlayerLeftSaysSo)
{
    unsigned short puerto = puerto_libre();
    ASSERT_NE(puerto, 0);
    sesiones_establece_secreto_demo(k_secreto);
    std::thread peer([&] {
        insocket_t *s = conecta_a(puerto);
        if (s != nullptr)
            (void)insocket_autentica(s, k_secreto, FALSO);
        insocket_destruye(&s);
    });
    inicia_demo("/demo:puerto=" + std::to_string(puerto) + ":timeout=300:modo=G");
    peer.join();
    for (int i = 0; i < 1000 && sesiones_EstadoSesion() == SESION_GRABANDO; i++)
        sesiones_GrabaCursorSesion(i, i, 'A');
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    std::string log = avisos();
    EXPECT_NE(log.find("the remote copy cannot be sent to"), std::string::npos) << log;
    EXPECT_EQ(log.find("session file"), std::string::npos) << log;
}

// Another program holds the data port first (here: it accepted a connection
// on it and let its listener go): the recording copy says so at once instead
// of listening beside it.
TEST_F(SesdemoTest, APortTakenByAnotherProgramIsReported)
{
    if (vsttest::en_wine())
        GTEST_SKIP() << "Wine's sockets let a listener bind beside a connection accepted on its port";
    UBBOOL escucha = FALSO;
    insocket_t *ajeno = insocket_crea_servidor_en_todas_las_ips_con_conexion_continua(0, 2000, &escucha);
    ASSERT_EQ(escucha, CIERTO);
    unsigned short puerto = insocket_puerto_local(ajeno);
    UBBOOL conectado = FALSO;
    insocket_t *victima = insocket_crea_cliente_con_conexion_continua(puerto, "127.0.0.1", 2000, &conectado);
    ASSERT_EQ(conectado, CIERTO);
    insocket_t *aceptado = insocket_espera_conexion_de_cliente(ajeno, &conectado);
    ASSERT_EQ(conectado, CIERTO);
    insocket_destruye(&ajeno);
    sesiones_establece_secreto_demo(k_secreto);
    inicia_demo("/demo:puerto=" + std::to_string(puerto) + ":timeout=300:modo=G");
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    EXPECT_NE(avisos().find("the port " + std::to_string(puerto) + " is already taken"), std::string::npos) << avisos();
    insocket_destruye(&aceptado);
    insocket_destruye(&victima);
}

// ---- A relay between the two copies ----

// A program in the middle: the replaying copy connects to it, it connects to
// the recording peer, and it passes the bytes through, keeping what the
// recorder sent; with a fault it alters the recorder's second record frame.
enum class Relevo { pasa, cambia_un_byte, repite_una_trama, inventa_una_trama, corta_una_trama };

struct CasoRelevo {
    const char *nombre;
    Relevo relevo;
    int cursores;        // cursor records the player replays
    const char *aviso;   // part of the notice logged ("" when none)
};

void PrintTo(const CasoRelevo &caso, std::ostream *os)
{
    *os << caso.nombre;
}

class SesdemoRelevoTest : public SesdemoTest, public ::testing::WithParamInterface<CasoRelevo> {};

// The bytes of a cursor record of a socket session.
std::string registro_cursor(int32_t x, int32_t y, char estado)
{
    std::string r = "R";
    for (int32_t v : {x, y, (int32_t)estado})
        for (int i = 0; i < 4; i++)
            r += (char)((uint32_t)v >> (8 * i));
    return r;
}

TEST_P(SesdemoRelevoTest, LearnsNothingAndCannotMakeThePlayerReplayWhatItForged)
{
    const CasoRelevo &caso = GetParam();
    UBBOOL escucha = FALSO;
    insocket_t *servidor_grabador = insocket_crea_servidor_en_todas_las_ips_con_conexion_continua(0, 5000, &escucha);
    ASSERT_EQ(escucha, CIERTO);
    insocket_t *servidor_relevo = insocket_crea_servidor_en_todas_las_ips_con_conexion_continua(0, 5000, &escucha);
    ASSERT_EQ(escucha, CIERTO);
    unsigned short puerto_relevo = insocket_puerto_local(servidor_relevo);
    sesiones_establece_secreto_demo(k_secreto);
    const std::string registros[] = {std::string("[2000000000]"), registro_cursor(1, 2, 'A'),
                                     registro_cursor(3, 4, 'B'), registro_cursor(5, 6, 'C'), std::string("F")};
    // The recording peer: it proves the secret to whoever connects, sends the
    // header, three cursors and the end, one frame each, and closes.
    std::thread grabador([&] {
        UBBOOL conectado = FALSO;
        insocket_t *s = insocket_espera_conexion_de_cliente(servidor_grabador, &conectado);
        if (conectado == CIERTO && insocket_autentica(s, k_secreto, CIERTO) == CIERTO) {
            for (const std::string &r : registros)
                (void)insocket_envia(s, r.data(), r.size());
        }
        insocket_destruye(&s);
    });
    std::string visto; // what the relay saw of the recorder's bytes
    std::thread relevo([&] {
        UBBOOL conectado = FALSO;
        insocket_t *jugador = insocket_espera_conexion_de_cliente(servidor_relevo, &conectado);
        insocket_t *grab = insocket_crea_cliente_con_conexion_continua(insocket_puerto_local(servidor_grabador),
                                                                     "127.0.0.1", 5000, &conectado);
        if (jugador != nullptr && conectado == CIERTO) {
            insocket_establece_timeout(jugador, 5000);
            size_t previo = 0; // of the greeting and the proof, passed byte by byte
            int trama = 0;
            bool callado = false, sigue = true;
            while (sigue) {
                bool algo = false;
                char c;
                if (insocket_hay_datos(jugador) == CIERTO) {
                    sigue = insocket_recibe(jugador, &c, 1) == CIERTO && insocket_envia(grab, &c, 1) == CIERTO;
                    algo = true;
                }
                if (sigue && !callado && insocket_hay_datos(grab) == CIERTO) {
                    algo = true;
                    std::string t(previo < 37 + 32 ? 1 : INSELLO_CABECERA, '\0');
                    sigue = insocket_recibe(grab, t.data(), t.size()) == CIERTO;
                    if (sigue && previo < 37 + 32) {
                        previo++;
                    } else if (sigue) {
                        size_t largo = (size_t)(unsigned char)t[0] | (size_t)(unsigned char)t[1] << 8;
                        std::string resto(largo + INSELLO_ETIQUETA, '\0');
                        sigue = insocket_recibe(grab, resto.data(), resto.size()) == CIERTO;
                        t += resto;
                        if (trama++ == 2) {
                            switch (caso.relevo) {
                            case Relevo::cambia_un_byte:
                                t[INSELLO_CABECERA] ^= 1;
                                break;
                            case Relevo::repite_una_trama:
                                t = visto.substr(visto.size() - t.size());
                                break;
                            case Relevo::inventa_una_trama:
                                for (size_t i = INSELLO_CABECERA; i < t.size(); i++)
                                    t[i] = (char)(i * 7);
                                break;
                            case Relevo::corta_una_trama:
                                t.resize(t.size() / 2);
                                callado = true; // and says nothing more
                                break;
                            case Relevo::pasa:
                                break;
                            }
                        }
                    }
                    if (sigue) {
                        visto += t;
                        sigue = insocket_envia(jugador, t.data(), t.size()) == CIERTO;
                    }
                }
                if (!algo)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        insocket_destruye(&jugador);
        insocket_destruye(&grab);
    });
    // The relay passes the proofs on byte by byte: on a loaded machine that
    // takes longer than a short bound on the proof.
    inicia_demo("/demo:ip=127.0.0.1:puerto=" + std::to_string(puerto_relevo) + ":timeout=2000:modo=R");
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_REPRODUCIENDO) << avisos();
    int cursores = 0;
    while (sesiones_EstadoSesion() == SESION_REPRODUCIENDO) {
        Cursor c = lee_cursor();
        if (c.estado >= 'A' && c.estado <= 'C')
            cursores++;
    }
    relevo.join();
    grabador.join();
    insocket_destruye(&servidor_relevo);
    insocket_destruye(&servidor_grabador);
    EXPECT_EQ(cursores, caso.cursores);
    for (const std::string &r : registros) {
        if (r.size() >= 12) // the header and the cursors; one byte may turn up by chance
            EXPECT_EQ(visto.find(r), std::string::npos) << "a record crossed the relay in the clear";
    }
    std::string log = avisos();
    if (caso.aviso[0] != '\0')
        EXPECT_NE(log.find(caso.aviso), std::string::npos) << log;
    else
        EXPECT_EQ(log.find("ended"), std::string::npos) << log;
    bool forjado = caso.relevo != Relevo::pasa && caso.relevo != Relevo::corta_una_trama;
    EXPECT_EQ(log.find("failed its check") != std::string::npos, forjado) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Relays, SesdemoRelevoTest,
    ::testing::Values(CasoRelevo{"ThatPassesEverythingThrough", Relevo::pasa, 3, ""},
                      CasoRelevo{"ThatChangesAByte", Relevo::cambia_un_byte, 1, "failed its check"},
                      CasoRelevo{"ThatReplaysAFrame", Relevo::repite_una_trama, 1, "failed its check"},
                      CasoRelevo{"ThatForgesAFrame", Relevo::inventa_una_trama, 1, "failed its check"},
                      CasoRelevo{"ThatCutsAFrameAndStalls", Relevo::corta_una_trama, 1,
                                 "the remote copy closed, stalled past the time limit"}),
    [](const auto &i) { return std::string(i.param.nombre); });

TEST_F(SesdemoTest, PlayerWithoutASecretDoesNotStart)
{
    inicia_demo("/demo:ip=127.0.0.1:puerto=9:modo=R");
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    EXPECT_NE(avisos().find("the host set no secret"), std::string::npos) << avisos();
}

// A host secret of fewer than 16 or more than 256 bytes is refused with a
// notice: no demonstration starts with it, and a recording copy does not make
// one up instead. 16 and 256 bytes pass to the connection set-up.
TEST_F(SesdemoTest, AHostSecretOutsideSixteenTo256BytesIsRefused)
{
    struct Caso {
        size_t bytes;
        const char *modo;
        bool rechazado;
    };
    const Caso casos[] = {{1, "R", true}, {15, "R", true}, {15, "G", true}, {257, "R", true}, {257, "G", true},
                          {16, "R", false}, {256, "R", false}};
    unsigned short nadie = puerto_libre();
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.bytes) + " bytes, mode " + c.modo);
        size_t antes = avisos().size();
        progbasi_simula_cierre_usuario(3);
        sesiones_establece_secreto_demo(std::string(c.bytes, 's').c_str());
        inicia_demo("/demo:ip=127.0.0.1:puerto=" + std::to_string(nadie) + ":timeout=100:modo=" + c.modo);
        EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
        std::string log = avisos().substr(antes);
        EXPECT_EQ(log.find("secret is refused") != std::string::npos, c.rechazado) << log;
        EXPECT_EQ(log.find("was made up") != std::string::npos, false) << log;
        if (!c.rechazado)
            EXPECT_NE(log.find("no data connection"), std::string::npos) << log;
        termina_proceso();
    }
}

// Without a secret of the host's the recorder makes one up and shows it in
// its progress window, never in the notice log; a peer given it is let in.
std::mutex g_ventana_cerrojo;
std::wstring g_ventana;

TEST_F(SesdemoTest, RecorderMakesUpASecretAndShowsItInTheWindowOnly)
{
    unsigned short puerto = puerto_libre();
    ASSERT_NE(puerto, 0);
    std::atomic<bool> hecho{false};
    std::atomic<bool> probado{false};
    progbasi_simula_usuario_que_lee([](const wchar_t *texto) {
        std::lock_guard<std::mutex> cerrado(g_ventana_cerrojo);
        g_ventana = texto;
    });
    auto secreto_visto = [] {
        std::lock_guard<std::mutex> cerrado(g_ventana_cerrojo);
        size_t fin = g_ventana.size();
        size_t inicio = g_ventana.rfind(L'\n');
        return inicio != std::wstring::npos && fin - inicio == 33 ? std::string(g_ventana.begin() + (long)inicio + 1, g_ventana.end())
                                                                  : std::string();
    };
    std::thread peer([&] {
        std::string secreto;
        for (int i = 0; i < 1000 && secreto.empty(); i++) {
            secreto = secreto_visto();
            if (secreto.empty())
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        insocket_t *s = secreto.empty() ? nullptr : conecta_a(puerto);
        if (s != nullptr)
            probado = insocket_autentica(s, secreto.c_str(), FALSO) == CIERTO;
        for (int i = 0; i < 1000 && !hecho; i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        insocket_destruye(&s);
    });
    inicia_demo("/demo:puerto=" + std::to_string(puerto) + ":timeout=2000");
    progbasi_simula_usuario_que_lee(nullptr);
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_GRABANDO) << avisos();
    termina_proceso();
    hecho = true;
    peer.join();
    EXPECT_TRUE(probado);
    std::string secreto = secreto_visto();
    ASSERT_EQ(secreto.size(), 32u);
    EXPECT_EQ(secreto.find_first_not_of("0123456789abcdef"), std::string::npos) << secreto;
    std::string log = avisos();
    EXPECT_NE(log.find("was made up"), std::string::npos) << log;
    EXPECT_EQ(log.find(secreto), std::string::npos) << "the secret reached the notice log";
}

// A panel dialog recorded in a demonstration: when the controller asks, the
// dialog's loop writes the hand-over record on the dialog and the copy goes on
// replaying; its peer closes once it has the hand-over, so the session ends
// and the dialog goes on natively. The peer is a thread that proves the
// secret and keeps the bytes it receives.
ControlLocal *g_control = nullptr;

void i_pide_cambio(Dialogo_t *, void *)
{
    g_control->pide_cambio();
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the byte crosses loopback
}

// With a menu bar, the request arrives while the user unfolds a submenu:
// the menu step folds the menu and hands over before the loop looks.
void i_pide_cambio_con_menu_abierto(Dialogo_t *dialogo, void *)
{
    g_control->pide_cambio();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Menu_t *sub = nullptr;
    ASSERT_EQ(menu_getMenuItemPorID(dialogo->menuActivo, "recientes", &sub), CIERTO);
    headless_diario_limpia();
    headless_menu_inyecta_despliegue(sub, 110, 105);
}

TEST_F(SesdemoTest, APanelLoopHandsOverWhenItsControllerAsks)
{
    for (bool conMenu : {false, true}) {
        SCOPED_TRACE(conMenu ? "while a submenu is unfolded" : "between messages");
        unsigned short puerto = puerto_libre();
        ASSERT_NE(puerto, 0);
        sesiones_establece_secreto_demo(k_secreto);
        ControlLocal control;
        g_control = &control;
        std::string recibido;
        std::thread par([&] {
            UBBOOL conectado = FALSO;
            insocket_t *s = nullptr;
            for (int i = 0; i < 200 && conectado == FALSO; i++) {
                insocket_destruye(&s);
                s = insocket_crea_cliente_con_conexion_continua(puerto, "127.0.0.1", 100, &conectado);
                if (conectado == FALSO) // refused at once until the copy listens
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            /* The copy may be slow to write under load; it closes the
             * connection when its session ends. */
            if (conectado == CIERTO)
                insocket_establece_timeout(s, 5000);
            const std::string traspaso = std::string("9\x05", 2) + std::string("\x0c\x00", 2);
            if (conectado == CIERTO && insocket_autentica(s, k_secreto, FALSO) == CIERTO) {
                char c;
                while (recibido.find(traspaso) == std::string::npos && insocket_recibe(s, &c, 1) == CIERTO)
                    recibido += c;
            }
            insocket_destruye(&s);
        });
        inicia_demo("/demo:puerto=" + std::to_string(puerto) + ":puerto_demo=" + std::to_string(control.puerto())
                    + ":timeout=2000:modo=G");
        bool grabando = sesiones_EstadoSesion() == SESION_GRABANDO;
        EXPECT_TRUE(grabando) << avisos();
        ArbolMenu_t *barra = nullptr;
        if (grabando) {
            EXPECT_TRUE(control.acepta());
            Dialogo_t *dialogo = dialogo_crea_u("traspaso", nullptr, L"Hand-over", FALSO);
            Panel_t *panel = panel_crea("p");
            Componente_t *boton = boton_crea_u("cerrar", L"Close", nullptr);
            panel_anade(panel, boton);
            dialogo_setPanel(dialogo, panel);
            if (conMenu) {
                barra = arbmenu_creaMenu("barra", "Barra");
                ArbolMenu_t *fichero = arbmenu_creaMenu("fichero", "Fichero");
                ArbolMenu_t *recientes = arbmenu_creaMenu("recientes", "Recientes");
                arbmenu_anade(recientes, arbmenu_creaOpcionConVisibilidad("uno", "Uno", nullptr, nullptr, nullptr,
                                                                          nullptr, FALSO, nullptr, nullptr));
                arbmenu_anade(fichero, recientes);
                arbmenu_anade(barra, fichero);
                dialogo_setMenu(dialogo, barra);
                headless_dialogo_encola_funcion(i_pide_cambio_con_menu_abierto, nullptr);
            } else {
                headless_dialogo_encola_funcion(i_pide_cambio, nullptr);
            }
            headless_dialogo_encola_aspa();
            dialogo_abrir(dialogo);
            EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION) << "the replay found nothing and ended";
            if (conMenu)
                EXPECT_NE(headless_diario_ultima("pliega"), nullptr) << "the menu folded before the hand-over";
            dialogo_destruye(&dialogo);
            if (barra != nullptr)
                arbmenu_destruye(&barra);
        }
        termina_proceso();
        par.join();
        const std::string traspaso = std::string("9\x05", 2) + std::string("\x0c\x00", 2);
        EXPECT_NE(recibido.find(traspaso), std::string::npos) << "a hand-over record (kind 12) after a '9'";
        g_control = nullptr;
    }
}

} // namespace
