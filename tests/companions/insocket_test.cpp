// The socket companion over loopback: connections, bounded reads with time
// limits, a peer that closes or stalls, and the proof of a shared secret;
// the hash behind the proof against published vectors.
#include "base/vst_test_base.h"

#include <companions/insocket.h>
#include <companions/progbasi.h>
#include <companions/sesdemo.h>
#include <companions/ubixstr.h>
#include <companions/ubsha256.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <chrono>
#include <thread>

namespace {

std::string hex(const unsigned char *d, size_t n)
{
    static const char *digitos = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; i++) {
        s += digitos[d[i] >> 4];
        s += digitos[d[i] & 15];
    }
    return s;
}

TEST(Sha256, PublishedVectors)
{
    struct Caso {
        std::string entrada;
        const char *resumen;
    };
    const Caso casos[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    for (const Caso &c : casos) {
        unsigned char r[UBSHA256_BYTES];
        ubsha256(c.entrada.data(), c.entrada.size(), r);
        EXPECT_EQ(hex(r, sizeof r), c.resumen) << c.entrada.size() << " bytes";
    }
    unsigned char r[UBSHA256_BYTES];
    const char *dato = "what do ya want for nothing?";
    ubhmac_sha256("Jefe", 4, dato, std::strlen(dato), r);
    EXPECT_EQ(hex(r, sizeof r), "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    std::string clave(131, '\xaa');
    const char *largo = "Test Using Larger Than Block-Size Key - Hash Key First";
    ubhmac_sha256(clave.data(), clave.size(), largo, std::strlen(largo), r);
    EXPECT_EQ(hex(r, sizeof r), "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

class InSocketTest : public VstTestBase {
protected:
    void SetUp() override
    {
        VstTestBase::SetUp();
        ASSERT_EQ(ubsocwin_comprueba_sockets_con_error(), CIERTO);
        UBBOOL escuchando = FALSO;
        servidor_ = insocket_crea_servidor_en_todas_las_ips_con_conexion_continua(0, 2000, &escuchando);
        ASSERT_EQ(escuchando, CIERTO);
        puerto_ = insocket_puerto_local(servidor_);
        ASSERT_NE(puerto_, 0);
    }
    void TearDown() override
    {
        insocket_destruye(&cliente_);
        insocket_destruye(&aceptado_);
        insocket_destruye(&servidor_);
        VstTestBase::TearDown();
    }
    // A connected pair: cliente_ and aceptado_.
    void conecta(ubulong timeout_ms = 2000)
    {
        UBBOOL conectado = FALSO;
        cliente_ = insocket_crea_cliente_con_conexion_continua(puerto_, "127.0.0.1", timeout_ms, &conectado);
        ASSERT_EQ(conectado, CIERTO);
        aceptado_ = insocket_espera_conexion_de_cliente(servidor_, &conectado);
        ASSERT_EQ(conectado, CIERTO);
        insocket_establece_timeout(aceptado_, timeout_ms);
    }
    insocket_t *servidor_ = nullptr, *cliente_ = nullptr, *aceptado_ = nullptr;
    unsigned short puerto_ = 0;
};

TEST_F(InSocketTest, BytesTravelBothWays)
{
    conecta();
    const char hola[] = "hola";
    ASSERT_EQ(insocket_envia(cliente_, hola, 4), CIERTO);
    char leido[5] = {0};
    ASSERT_EQ(insocket_recibe(aceptado_, leido, 4), CIERTO);
    EXPECT_STREQ(leido, "hola");
    EXPECT_EQ(insocket_hay_datos(cliente_), FALSO);
    ASSERT_EQ(insocket_envia(aceptado_, "x", 1), CIERTO);
    char c = 0;
    EXPECT_EQ(insocket_recibe(cliente_, &c, 1), CIERTO);
    EXPECT_EQ(c, 'x');
}

TEST_F(InSocketTest, AStalledOrClosedPeerEndsTheReadWithinItsLimit)
{
    conecta(150);
    char buf[8];
    EXPECT_EQ(insocket_recibe(aceptado_, buf, 8), FALSO) << "nothing sent: the time limit ends the read";
    ASSERT_EQ(insocket_envia(cliente_, "abc", 3), CIERTO);
    EXPECT_EQ(insocket_recibe(aceptado_, buf, 8), FALSO) << "a partial record is refused";
    insocket_destruye(&cliente_);
    EXPECT_EQ(insocket_recibe(aceptado_, buf, 1), FALSO) << "a closed peer";
}

TEST_F(InSocketTest, NoClientAndNoServerAreReportedNotAsserted)
{
    UBBOOL conectado = CIERTO;
    EXPECT_EQ(insocket_espera_conexion_de_cliente(servidor_, &conectado), nullptr) << "no client within the limit";
    EXPECT_EQ(conectado, FALSO);
    insocket_destruye(&servidor_);
    insocket_t *s = insocket_crea_cliente_con_conexion_continua(puerto_, "127.0.0.1", 200, &conectado);
    EXPECT_EQ(conectado, FALSO) << "nobody listens any more";
    insocket_destruye(&s);
    s = insocket_crea_cliente_con_conexion_continua(puerto_, "not an address", 200, &conectado);
    EXPECT_EQ(conectado, FALSO);
    insocket_destruye(&s);
    EXPECT_EQ(s, nullptr);
}

TEST_F(InSocketTest, BothEndsMustProveTheSameSecret)
{
    struct Caso {
        const char *cliente;
        const char *servidor;
        bool aceptado;
    };
    const Caso casos[] = {{"s3cret", "s3cret", true}, {"s3cret", "other", false}, {"", "", false}};
    for (const Caso &c : casos) {
        conecta();
        UBBOOL del_servidor = FALSO;
        std::thread otro([&] { del_servidor = insocket_autentica(aceptado_, c.servidor, CIERTO); });
        UBBOOL del_cliente = insocket_autentica(cliente_, c.cliente, FALSO);
        otro.join();
        EXPECT_EQ(del_cliente == CIERTO, c.aceptado) << c.cliente << "/" << c.servidor;
        EXPECT_EQ(del_servidor == CIERTO, c.aceptado) << c.cliente << "/" << c.servidor;
        insocket_destruye(&cliente_);
        insocket_destruye(&aceptado_);
    }
}

TEST_F(InSocketTest, APeerThatNeverAnswersFailsTheProof)
{
    conecta(150);
    EXPECT_EQ(insocket_autentica(aceptado_, "s3cret", CIERTO), FALSO);
    char *ip = ubsocwin_dame_primera_ip_maquina();
    EXPECT_NE(std::strlen(ip), 0u);
    ubixstr_destruye(&ip);
}

TEST_F(InSocketTest, TheControllerSwapsOncePerRequestAndSurvivesItsPeerLeaving)
{
    conecta();
    sesdemo_t *sin = sesdemo_crea(nullptr);
    EXPECT_EQ(sesdemo_dame_hay_que_cambiar_el_modo(sin), 0u);
    sesdemo_destruye(&sin);
    sesdemo_t *demo = sesdemo_crea(&aceptado_);
    EXPECT_EQ(aceptado_, nullptr) << "the controller keeps the control socket";
    EXPECT_EQ(sesdemo_dame_hay_que_cambiar_el_modo(demo), 0u);
    ASSERT_EQ(insocket_envia(cliente_, "xT", 2), CIERTO);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(sesdemo_dame_hay_que_cambiar_el_modo(demo), 1u) << "other bytes are dropped";
    EXPECT_EQ(sesdemo_dame_hay_que_cambiar_el_modo(demo), 0u) << "one swap per request";
    insocket_destruye(&cliente_);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(sesdemo_dame_hay_que_cambiar_el_modo(demo), 0u);
    sesdemo_destruye(&demo);
}

int s_abiertas = 0;
void al_abrir() { s_abiertas++; }
void al_cerrar() { s_abiertas--; }

TEST(ProgBasi, TheUserClosesTheWindowWhenTheHostSaysSo)
{
    progbasi_t *p = progbasi_abre_progreso_pequeno(nullptr, nullptr, L"Starting", al_abrir);
    EXPECT_EQ(s_abiertas, 1);
    EXPECT_EQ(progbasi_usuario_cierra_progreso(p), FALSO);
    progbasi_printf_temporal(p, L"Waiting");
    EXPECT_STREQ(progbasi_texto(p), L"Waiting");
    progbasi_simula_cierre_usuario(2);
    EXPECT_EQ(progbasi_usuario_cierra_progreso(p), CIERTO) << "the third question";
    progbasi_simula_cierre_usuario(0);
    progbasi_cierra_progreso(&p, al_cerrar);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(s_abiertas, 0);
}

} // namespace
