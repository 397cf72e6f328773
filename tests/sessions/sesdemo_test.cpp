// The remote demonstration over loopback: two processes sharing one live
// session with a hand-over each way, the proof of the shared secret, and peers
// that close, stall or send garbage, after which the application goes on
// without a session.
#include "sesiones_prueba.h"

#include "../companions/proceso_hijo.h"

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
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

const char k_secreto[] = "demo-secret-42";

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
                              int *resultado_hijo)
    {
        unsigned short puerto = puerto_libre();
        EXPECT_NE(puerto, 0);
        if (puerto == 0)
            return false;
        sesiones_establece_secreto_demo(k_secreto);
        *hijo = std::thread([=] { *resultado_hijo = vsttest::ejecuta_copia(copia, {{variable, std::to_string(puerto)}}); });
        inicia_demo("/demo:puerto=" + std::to_string(puerto) + ":puerto_demo=" + std::to_string(control->puerto())
                    + ":timeout=20000:modo=G");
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

enum class Peer { clave_erronea, cierra, se_calla, basura, sin_cabecera };

struct CasoPeer {
    const char *nombre;
    Peer peer;
    const char *modo;     // of the copy under test, a server
    const char *aviso;    // part of the notice logged
};

void PrintTo(const CasoPeer &caso, std::ostream *os)
{
    *os << caso.nombre;
}

class SesdemoPeerTest : public SesdemoTest, public ::testing::WithParamInterface<CasoPeer> {};

// A peer on a thread of this process, a client of the copy under test: it
// proves a secret and then does what the case says; it stays connected until
// the copy is done with it (at most a few seconds).
TEST_P(SesdemoPeerTest, SessionEndsWithTheMessageAndTheApplicationGoesOn)
{
    const CasoPeer &caso = GetParam();
    unsigned short puerto = puerto_libre();
    ASSERT_NE(puerto, 0);
    sesiones_establece_secreto_demo(k_secreto);
    std::atomic<bool> hecho{false};
    std::thread peer([&] {
        insocket_t *s = nullptr;
        UBBOOL conectado = FALSO;
        for (int i = 0; i < 200 && conectado == FALSO; i++) {
            insocket_destruye(&s);
            s = insocket_crea_cliente_con_conexion_continua(puerto, "127.0.0.1", 500, &conectado);
            if (conectado == FALSO)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const char *secreto = caso.peer == Peer::clave_erronea ? "another-secret" : k_secreto;
        if (conectado == CIERTO && insocket_autentica(s, secreto, FALSO) == CIERTO) {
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
            if (caso.peer != Peer::cierra) {
                for (int i = 0; i < 1000 && !hecho; i++)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        insocket_destruye(&s);
    });
    inicia_demo("/demo:puerto=" + std::to_string(puerto) + ":timeout=300:modo=" + caso.modo);
    // The copy replays what arrives until the session ends.
    for (int i = 0; i < 10000 && sesiones_EstadoSesion() == SESION_REPRODUCIENDO; i++) {
        lee_cursor();
        sesiones_SesionCierraMain(nullptr, CIERTO, FALSO);
    }
    hecho = true;
    peer.join();
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    EXPECT_NE(avisos().find(caso.aviso), std::string::npos) << avisos();
    // The application goes on: another session can be set up and refused.
    inicia_demo("/demo:modo=R");
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
}

INSTANTIATE_TEST_SUITE_P(
    Peers, SesdemoPeerTest,
    ::testing::Values(
        CasoPeer{"WithoutTheSecretIsRefused", Peer::clave_erronea, "G", "did not prove the shared secret"},
        CasoPeer{"ThatDisconnects", Peer::cierra, "R", "the remote copy closed, stalled past the time limit"},
        CasoPeer{"ThatStalls", Peer::se_calla, "R", "the remote copy closed, stalled past the time limit"},
        CasoPeer{"ThatSendsGarbage", Peer::basura, "R", "Session replay ended"},
        CasoPeer{"WithoutAHeader", Peer::sin_cabecera, "R", "did not send a session header"}),
    [](const auto &i) { return std::string(i.param.nombre); });

TEST_F(SesdemoTest, PlayerWithoutASecretDoesNotStart)
{
    inicia_demo("/demo:ip=127.0.0.1:puerto=9:modo=R");
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    EXPECT_NE(avisos().find("the host set no secret"), std::string::npos) << avisos();
}

// Without a secret of the host's the recorder makes one up and shows it; a
// peer given it is let in.
TEST_F(SesdemoTest, RecorderMakesUpASecretAndShowsIt)
{
    unsigned short puerto = puerto_libre();
    ASSERT_NE(puerto, 0);
    std::atomic<bool> hecho{false};
    std::atomic<bool> probado{false};
    std::thread peer([&] {
        const std::string marca = "secret is ";
        std::string secreto;
        for (int i = 0; i < 1000 && secreto.empty(); i++) {
            std::string log = avisos();
            size_t pos = log.find(marca);
            if (pos != std::string::npos && log.size() >= pos + marca.size() + 32)
                secreto = log.substr(pos + marca.size(), 32);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        insocket_t *s = nullptr;
        UBBOOL conectado = FALSO;
        for (int i = 0; i < 200 && conectado == FALSO && !secreto.empty(); i++) {
            insocket_destruye(&s);
            s = insocket_crea_cliente_con_conexion_continua(puerto, "127.0.0.1", 500, &conectado);
            if (conectado == FALSO)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (conectado == CIERTO)
            probado = insocket_autentica(s, secreto.c_str(), FALSO) == CIERTO;
        for (int i = 0; i < 1000 && !hecho; i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        insocket_destruye(&s);
    });
    inicia_demo("/demo:puerto=" + std::to_string(puerto) + ":timeout=2000");
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_GRABANDO) << avisos();
    termina_proceso();
    hecho = true;
    peer.join();
    EXPECT_TRUE(probado);
    std::string log = avisos();
    size_t pos = log.find("secret is ");
    ASSERT_NE(pos, std::string::npos);
    std::string secreto = log.substr(pos + 10, 32);
    EXPECT_EQ(secreto.find_first_not_of("0123456789abcdef"), std::string::npos) << secreto;
}

// A panel dialog recorded in a demonstration: when the controller asks, the
// dialog's loop writes the hand-over record on the dialog and the copy goes on
// replaying; its peer sends nothing more, so the read runs out, the session
// ends and the dialog goes on natively. The peer is a thread that proves the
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
            if (conectado == CIERTO && insocket_autentica(s, k_secreto, FALSO) == CIERTO) {
                char c;
                while (insocket_recibe(s, &c, 1) == CIERTO)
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
