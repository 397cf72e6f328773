// The socket companion over loopback: connections, bounded reads with time
// limits, a peer that closes or stalls, the proof of a shared secret and the
// sealed frames after it; the platform cryptography behind them against
// published vectors.
#include "base/vst_test_base.h"

#include <companions/insello.h>
#include <companions/insocket.h>
#include <companions/progbasi.h>
#include <companions/sesdemo.h>
#include <companions/ubcripto.h>
#include <companions/ubixstr.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// Tests climb from the bottom layer up: published cryptography vectors, plain sockets, the mutual
// proof of a secret, and then sealed frames. The socket fixtures share one listener per test, and
// conecta() adds a client end and an accepted end to it. The sealed-frame fixture gives the
// accepted end two known keys and leaves the client end raw, so a test can write whatever bytes it
// wants the reader to meet. Table-driven socket tests keep the listener, so they destroy both ends
// before connecting again. The last tests drive a controller that takes over a connected socket,
// and a progress window with a simulated user.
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

// Takes two digits per byte, so "0b0c" gives the bytes 0x0b and 0x0c. The i + 1 bound drops an odd
// last digit, an empty text gives an empty string, and std::stoi throws when a pair does not start
// with a hex digit.
std::string bytes(const std::string &h)
{
    std::string s;
    for (size_t i = 0; i + 1 < h.size(); i += 2)
        s += (char)std::stoi(h.substr(i, 2), nullptr, 16);
    return s;
}

// A view, not a copy: the pointer holds only while the string lives and is not changed, so do not
// pass a temporary whose bytes are needed after the full expression.
const unsigned char *u(const std::string &s)
{
    return reinterpret_cast<const unsigned char *>(s.data());
}

// HMAC-SHA-256 of RFC 4231 (cases 2 and 6: a short key, and a key longer
// than the block).
TEST(Cripto, HmacSha256PublishedVectors)
{
    unsigned char r[UBCRIPTO_SHA256_BYTES];
    const char *dato = "what do ya want for nothing?";
    ASSERT_EQ(ubcripto_hmac_sha256("Jefe", 4, dato, std::strlen(dato), r), CIERTO);
    EXPECT_EQ(hex(r, sizeof r), "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // 131 bytes exceed the 64-byte block of SHA-256, so HMAC first hashes this key to 32 bytes;
    // the 4-byte key above is padded with zeros instead.
    std::string clave(131, '\xaa');
    const char *largo = "Test Using Larger Than Block-Size Key - Hash Key First";
    ASSERT_EQ(ubcripto_hmac_sha256(clave.data(), clave.size(), largo, std::strlen(largo), r), CIERTO);
    EXPECT_EQ(hex(r, sizeof r), "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

// HKDF-SHA-256 of RFC 5869 (cases 1 and 3: with salt and info, and with
// neither).
TEST(Cripto, HkdfSha256PublishedVectors)
{
    struct Caso {
        const char *sal, *info, *salida;
    };
    const Caso casos[] = {
        {"000102030405060708090a0b0c", "f0f1f2f3f4f5f6f7f8f9",
         "3cb25f25faacd57a90434f64d0362f2a2d2d0a90cf1a5a4c5db02d56ecc4c5bf34007208d5b887185865"},
        {"", "", "8da4e775a563c18f715f802a063c5a31b8a11f5c5ee1879ec3454e5f3c738d2d9d201395faa4b61a96c8"},
    };
    std::string ikm(22, '\x0b');
    for (const Caso &c : casos) {
        std::string sal = bytes(c.sal), info = bytes(c.info);
        // 42 bytes take two rounds of HKDF output, 32 + 10, so the second round and its truncation
        // are checked too.
        unsigned char r[42];
        ASSERT_EQ(ubcripto_hkdf_sha256(ikm.data(), ikm.size(), sal.data(), sal.size(), info.data(), info.size(), r,
                                       sizeof r),
                  CIERTO);
        EXPECT_EQ(hex(r, sizeof r), c.salida) << c.sal;
    }
}

// AES-256-GCM of the published GCM test cases 13, 14 and 16 (no data,
// one block, data with additional data); a changed byte of the tag, the data,
// the additional data or the nonce, or another key, does not open.
TEST(Cripto, AesGcmPublishedVectorsAndTampering)
{
    struct Caso {
        const char *clave, *nonce, *claro, *adicional, *cifrado, *etiqueta;
    };
    const Caso casos[] = {
        {"0000000000000000000000000000000000000000000000000000000000000000", "000000000000000000000000", "", "", "",
         "530f8afbc74536b9a963b4f1c4cb738b"},
        {"0000000000000000000000000000000000000000000000000000000000000000", "000000000000000000000000",
         "00000000000000000000000000000000", "", "cea7403d4d606b6e074ec5d3baf39d18", "d0d1c8a799996bf0265b98b5d48ab919"},
        {"feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308", "cafebabefacedbaddecaf888",
         "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a721c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b39",
         "feedfacedeadbeeffeedfacedeadbeefabaddad2",
         "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0abcc9f662",
         "76fc6ece0f4e1768cddf8853bb2d551b"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.clave + std::string(" ") + c.claro);
        std::string clave = bytes(c.clave), nonce = bytes(c.nonce), claro = bytes(c.claro), ad = bytes(c.adicional);
        // The extra byte keeps data() a real address when claro is empty; an empty vector may
        // return null there.
        std::vector<unsigned char> cifrado(claro.size() + 1), abierto(claro.size() + 1);
        unsigned char etiqueta[UBCRIPTO_GCM_ETIQUETA];
        ASSERT_EQ(ubcripto_gcm_sella(u(clave), u(nonce), ad.data(), ad.size(), claro.data(), claro.size(),
                                     cifrado.data(), etiqueta),
                  CIERTO);
        EXPECT_EQ(hex(cifrado.data(), claro.size()), c.cifrado);
        EXPECT_EQ(hex(etiqueta, sizeof etiqueta), c.etiqueta);
        ASSERT_EQ(ubcripto_gcm_abre(u(clave), u(nonce), ad.data(), ad.size(), cifrado.data(), claro.size(), etiqueta,
                                    abierto.data()),
                  CIERTO);
        EXPECT_EQ(std::string(abierto.begin(), abierto.begin() + (long)claro.size()), claro);
        // The tag is altered in a copy because the checks below need the true one: each must fail
        // for its own change alone.
        unsigned char otra[UBCRIPTO_GCM_ETIQUETA];
        std::memcpy(otra, etiqueta, sizeof otra);
        otra[5] ^= 1;
        EXPECT_EQ(ubcripto_gcm_abre(u(clave), u(nonce), ad.data(), ad.size(), cifrado.data(), claro.size(), otra,
                                    abierto.data()),
                  FALSO) << "tag";
        // The first vector has no data, so it has no byte to change.
        if (!claro.empty()) {
            cifrado[0] ^= 0x80;
            EXPECT_EQ(ubcripto_gcm_abre(u(clave), u(nonce), ad.data(), ad.size(), cifrado.data(), claro.size(),
                                        etiqueta, abierto.data()),
                      FALSO) << "data";
            // Flipping the same bit again restores the ciphertext. Without this, the checks below
            // would fail because of the data and prove nothing about the additional data, nonce or
            // key.
            cifrado[0] ^= 0x80;
        }
        // Appending works for the vectors with no additional data too: there "" becomes "x".
        std::string ad2 = ad + "x";
        EXPECT_EQ(ubcripto_gcm_abre(u(clave), u(nonce), ad2.data(), ad2.size(), cifrado.data(), claro.size(), etiqueta,
                                    abierto.data()),
                  FALSO) << "additional data";
        std::string nonce2 = nonce, clave2 = clave;
        // Index 11 is the last byte of the 12-byte nonce and index 31 the last of the 32-byte key,
        // so a function that ignored the tail of either would be caught.
        nonce2[11] ^= 1;
        clave2[31] ^= 1;
        EXPECT_EQ(ubcripto_gcm_abre(u(clave), u(nonce2), ad.data(), ad.size(), cifrado.data(), claro.size(), etiqueta,
                                    abierto.data()),
                  FALSO) << "nonce";
        EXPECT_EQ(ubcripto_gcm_abre(u(clave2), u(nonce), ad.data(), ad.size(), cifrado.data(), claro.size(), etiqueta,
                                    abierto.data()),
                  FALSO) << "key";
    }
}

TEST(Cripto, RandomBytesDifferEachTime)
{
    // Both buffers start equal, so a generator that reported success without writing would fail
    // the comparison below.
    unsigned char a[32] = {0}, b[32] = {0};
    ASSERT_EQ(ubcripto_azar(a, sizeof a), CIERTO);
    ASSERT_EQ(ubcripto_azar(b, sizeof b), CIERTO);
    EXPECT_NE(hex(a, sizeof a), hex(b, sizeof b));
    EXPECT_EQ(ubcripto_iguales(a, a, sizeof a), CIERTO);
    EXPECT_EQ(ubcripto_iguales(a, b, sizeof a), FALSO);
}

class InSocketTest : public VstTestBase {
protected:
    void SetUp() override
    {
        VstTestBase::SetUp();
        ASSERT_EQ(ubsocwin_comprueba_sockets_con_error(), CIERTO);
        UBBOOL escuchando = FALSO;
        // Port 0 lets the system pick a free port, so parallel runs do not collide; the number
        // chosen is read back below.
        servidor_ = insocket_crea_servidor_en_todas_las_ips_con_conexion_continua(0, 2000, &escuchando);
        ASSERT_EQ(escuchando, CIERTO);
        puerto_ = insocket_puerto_local(servidor_);
        ASSERT_NE(puerto_, 0);
    }
    // Runs after a failed assertion as well, so any of the three may still be null, either because
    // it was never opened or because the test destroyed it.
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
        // The connection completes before anyone accepts it, because the listener's queue holds
        // it. That lets a single thread connect first and accept afterwards.
        cliente_ = insocket_crea_cliente_con_conexion_continua(puerto_, "127.0.0.1", timeout_ms, &conectado);
        ASSERT_EQ(conectado, CIERTO);
        aceptado_ = insocket_espera_conexion_de_cliente(servidor_, &conectado);
        // A fatal assertion leaves only this helper, and the calling test carries on with whatever
        // the pointers then hold.
        ASSERT_EQ(conectado, CIERTO);
        // The client got its limit when it was created; the accepted end needs its own.
        insocket_establece_timeout(aceptado_, timeout_ms);
    }
    // The fixture owns these. A test that destroys one gets a null pointer back, so TearDown does
    // not release it twice.
    insocket_t *servidor_ = nullptr, *cliente_ = nullptr, *aceptado_ = nullptr;
    unsigned short puerto_ = 0;
};

TEST_F(InSocketTest, BytesTravelBothWays)
{
    conecta();
    const char hola[] = "hola";
    ASSERT_EQ(insocket_envia(cliente_, hola, 4), CIERTO);
    // The fifth byte stays zero and ends the string for the comparison after four bytes are read.
    char leido[5] = {0};
    ASSERT_EQ(insocket_recibe(aceptado_, leido, 4), CIERTO);
    EXPECT_STREQ(leido, "hola");
    // What the client sent must not show up as data for the client itself to read.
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
    // Three of the eight bytes are there, so the read waits for the rest until its limit and then
    // fails as a whole.
    EXPECT_EQ(insocket_recibe(aceptado_, buf, 8), FALSO) << "a partial record is refused";
    insocket_destruye(&cliente_);
    // One byte is asked for on purpose: if the failed read had left "abc" for the next one, this
    // would succeed.
    EXPECT_EQ(insocket_recibe(aceptado_, buf, 1), FALSO) << "a closed peer";
}

TEST_F(InSocketTest, NoClientAndNoServerAreReportedNotAsserted)
{
    // Starts as CIERTO so that FALSO below can only come from the call writing it.
    UBBOOL conectado = CIERTO;
    EXPECT_EQ(insocket_espera_conexion_de_cliente(servidor_, &conectado), nullptr) << "no client within the limit";
    EXPECT_EQ(conectado, FALSO);
    insocket_destruye(&servidor_);
    insocket_t *s = insocket_crea_cliente_con_conexion_continua(puerto_, "127.0.0.1", 200, &conectado);
    EXPECT_EQ(conectado, FALSO) << "nobody listens any more";
    // Whatever a failed connection returns is passed to insocket_destruye, which also leaves s
    // null, as the last check shows.
    insocket_destruye(&s);
    s = insocket_crea_cliente_con_conexion_continua(puerto_, "not an address", 200, &conectado);
    EXPECT_EQ(conectado, FALSO);
    insocket_destruye(&s);
    EXPECT_EQ(s, nullptr);
}

// 20 bytes long, inside the range of 16 to 256 that the table below pins.
const char k_secreto[] = "a secret of the test";

TEST_F(InSocketTest, BothEndsMustProveTheSameSecretInOppositeRoles)
{
    struct Caso {
        const char *nombre;
        std::string cliente, servidor;
        UBBOOL cliente_graba, servidor_graba;
        bool aceptado;
    };
    // Acceptance needs equal secrets, one end that records and one that replays, and a length from
    // 16 to 256 bytes; 15 and 257 are refused even though both ends agree.
    const Caso casos[] = {
        {"the same secret", k_secreto, k_secreto, FALSO, CIERTO, true},
        {"the server replays", k_secreto, k_secreto, CIERTO, FALSO, true},
        {"another secret", k_secreto, "another secret of the test", FALSO, CIERTO, false},
        {"both record", k_secreto, k_secreto, CIERTO, CIERTO, false},
        {"both replay", k_secreto, k_secreto, FALSO, FALSO, false},
        {"16 bytes", std::string(16, 'k'), std::string(16, 'k'), FALSO, CIERTO, true},
        {"15 bytes", std::string(15, 'k'), std::string(15, 'k'), FALSO, CIERTO, false},
        {"256 bytes", std::string(256, 'k'), std::string(256, 'k'), FALSO, CIERTO, true},
        {"257 bytes", std::string(257, 'k'), std::string(257, 'k'), FALSO, CIERTO, false},
        {"empty", "", "", FALSO, CIERTO, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The short limit also bounds the cases where one end refuses and the other is left
        // waiting for an answer.
        conecta(500);
        UBBOOL del_servidor = FALSO;
        // The proof is an exchange, so both ends must run at once; called one after the other, the
        // first would wait for a peer that has not started.
        std::thread otro([&] { del_servidor = insocket_autentica(aceptado_, c.servidor.c_str(), c.servidor_graba); });
        UBBOOL del_cliente = insocket_autentica(cliente_, c.cliente.c_str(), c.cliente_graba);
        // The thread writes del_servidor, so it must be joined before the value is read.
        otro.join();
        // Both results are compared with the same expectation: one end must not accept while the
        // other refuses.
        EXPECT_EQ(del_cliente == CIERTO, c.aceptado);
        EXPECT_EQ(del_servidor == CIERTO, c.aceptado);
        if (c.aceptado) {
            // Sealed both ways, with bytes crossing frame boundaries.
            std::string largo(3 * INSELLO_MAX_DATOS / 2, 'x');
            // The text is one and a half times the most a frame carries, so it needs at least two
            // frames; the different last byte shows that the true end arrived.
            largo[largo.size() - 1] = 'y';
            // Sent from a thread because a text this long may fill the socket buffers and block
            // the sender until the other end reads.
            std::thread envio([&] { EXPECT_EQ(insocket_envia(cliente_, largo.data(), largo.size()), CIERTO); });
            std::string leido(largo.size(), '\0');
            EXPECT_EQ(insocket_recibe(aceptado_, leido.data(), leido.size()), CIERTO);
            envio.join();
            EXPECT_EQ(leido, largo);
            ASSERT_EQ(insocket_envia(aceptado_, "ok", 2), CIERTO);
            char ok[3] = {0};
            EXPECT_EQ(insocket_recibe(cliente_, ok, 2), CIERTO);
            EXPECT_STREQ(ok, "ok");
        }
        // conecta() overwrites both pointers, so without this each case would leak the pair before
        // it.
        insocket_destruye(&cliente_);
        insocket_destruye(&aceptado_);
    }
}

// Peers that fail the proof part-way: each leaves the accepting end with a
// refusal within the time limit, never a wait for ever.
TEST_F(InSocketTest, APeerThatFailsThePartWayIsRefusedWithinTheLimit)
{
    // A well-formed greeting is 37 bytes here: five characters and 32 more.
    const std::string saludo = std::string("VSD1R") + std::string(32, '\x11');
    // In order: silence, a wrong greeting, a greeting cut at 20 bytes, a greeting with nothing
    // after it, one with 31 of the next 32 bytes, and one with all 32 but wrong. The last is
    // complete, so it must be refused for its content and not for running out of time.
    const std::string casos[] = {"", "garbage that is no greeting at all, long enough to be read", saludo.substr(0, 20),
                                 saludo, saludo + std::string(31, '\x22'), saludo + std::string(32, '\x22')};
    for (const std::string &enviado : casos) {
        // The length is enough to name a case, since all differ: 0, 58, 20, 37, 68 and 69.
        SCOPED_TRACE(enviado.size());
        conecta(150);
        // The first case sends zero bytes, which must count as a success.
        ASSERT_EQ(insocket_envia(cliente_, enviado.data(), enviado.size()), CIERTO);
        // No second thread is needed: the peer has already sent all it ever will.
        EXPECT_EQ(insocket_autentica(aceptado_, k_secreto, CIERTO), FALSO);
        insocket_destruye(&cliente_);
        insocket_destruye(&aceptado_);
    }
    // The caller owns the returned string and releases it with ubixstr_destruye.
    char *ip = ubsocwin_dame_primera_ip_maquina();
    EXPECT_NE(std::strlen(ip), 0u);
    ubixstr_destruye(&ip);
}

TEST_F(InSocketTest, AServerPortIsNeverShared)
{
    UBBOOL escuchando = CIERTO;
    insocket_t *otro = insocket_crea_servidor_en_todas_las_ips_con_conexion_continua(puerto_, 100, &escuchando);
    EXPECT_EQ(escuchando, FALSO) << "a second listener on the port";
    insocket_destruye(&otro);
    // A connection accepted on the port keeps it taken once the listener goes.
    if (vsttest::en_wine())
        GTEST_SKIP() << "Wine's sockets let a listener bind beside a connection accepted on its port";
    conecta();
    // Only the listener goes. aceptado_ stays open with puerto_ as its local port, which is what
    // must block the new listener.
    insocket_destruye(&servidor_);
    otro = insocket_crea_servidor_en_todas_las_ips_con_conexion_continua(puerto_, 100, &escuchando);
    EXPECT_EQ(escuchando, FALSO) << "beside a connection accepted on the port";
    insocket_destruye(&otro);
}

// ---- Sealed frames as a reader takes them ----

// Frames that a raw peer writes to a socket sealed with known directions.
class InSelloTest : public InSocketTest {
protected:
    // The two keys share no byte value (1 to 32 against 0xA0 to 0xBF), so a frame sealed in one
    // direction cannot open in the other. Both sequences start at zero.
    void SetUp() override
    {
        InSocketTest::SetUp();
        for (int i = 0; i < 32; i++) {
            suyo_.clave[i] = (unsigned char)(i + 1);
            mio_.clave[i] = (unsigned char)(0xA0 + i);
        }
    }
    // The accepted end sealed: it reads the peer's direction suyo_.
    void sella(ubulong timeout_ms)
    {
        conecta(timeout_ms);
        // The direction it writes comes first, then the one it reads. cliente_ is left unsealed,
        // so what tests send through it reaches the reader byte for byte.
        insocket_sella(aceptado_, &mio_, &suyo_);
    }
    // Sealing moves the sequence in sentido on by one, so successive calls with the same object
    // give consecutive frames, and a copy taken earlier starts again from its own number.
    static std::string trama(insello_sentido_t *sentido, const std::string &datos)
    {
        std::string t(INSELLO_TRAMA(datos.size()), '\0');
        EXPECT_EQ(insello_sella(sentido, datos.data(), datos.size(), reinterpret_cast<unsigned char *>(t.data())),
                  CIERTO);
        return t;
    }
    // What the sealed end reads byte by byte until its read fails.
    std::string lee_todo()
    {
        // Single-byte reads keep all that was opened before a bad frame; one long read would fail
        // as a whole and lose it. The loop ends on a refusal or at the time limit, so each call
        // costs up to one limit.
        std::string leido;
        char c;
        while (insocket_recibe(aceptado_, &c, 1) == CIERTO)
            leido += c;
        return leido;
    }
    insello_sentido_t suyo_{}, mio_{};
};

// The layout every target writes and reads: a frame sealed on Linux opens on
// Windows and back.
TEST(InSello, FramesHaveOneLayoutOnEveryTarget)
{
    insello_sentido_t s{};
    for (int i = 0; i < 32; i++)
        s.clave[i] = (unsigned char)i;
    // A value wider than 32 bits shows that the upper half of the sequence is written as well.
    s.secuencia = 0x0102030405ull;
    unsigned char t[INSELLO_TRAMA(3)];
    ASSERT_EQ(insello_sella(&s, "abc", 3, t), CIERTO);
    // The 12 bytes are a 4-byte length, 03 00 00 00, and an 8-byte sequence, 05 04 03 02 01 00 00
    // 00. With 3 bytes of data and a 16-byte tag the frame takes 31.
    EXPECT_EQ(hex(t, INSELLO_CABECERA), "030000000504030201000000") << "length and sequence, little-endian";
    // AES-256-GCM, nonce 00000000 and the sequence, the header as additional data.
    EXPECT_EQ(hex(t + INSELLO_CABECERA, sizeof t - INSELLO_CABECERA), "562c1ad4dcc3bed9691a9cd8e5fdee87705be0");
    EXPECT_EQ(s.secuencia, 0x0102030406ull);
}

TEST_F(InSelloTest, OnlyTheFramesThePeerSealedInTheirOrderReachTheReader)
{
    struct Caso {
        const char *nombre;
        // A plain function pointer, so the lambdas below cannot capture. The directions come by
        // value: a case may advance them freely, and the next one still starts at sequence zero.
        std::string (*flujo)(insello_sentido_t suyo, insello_sentido_t mio);
        const char *leido;
        bool rechazada;
    };
    // Three frames "one", "" (a keep-alive) and "three" in the peer's direction.
    static auto tres = [](insello_sentido_t *s) {
        // The order of sealing fixes the sequences: 0 for "one", 1 for the empty frame and 2 for
        // "three".
        std::vector<std::string> t;
        for (const char *d : {"one", "", "three"})
            t.push_back(trama(s, d));
        return t;
    };
    // The last field separates a frame refused as false from a stream that merely stops, which
    // ends the read without counting as a refusal.
    const Caso casos[] = {
        {"in order, keep-alive skipped",
         [](insello_sentido_t s, insello_sentido_t) { auto t = tres(&s); return t[0] + t[1] + t[2]; }, "onethree",
         false},
        {"a frame replayed",
         [](insello_sentido_t s, insello_sentido_t) { auto t = tres(&s); return t[0] + t[0] + t[2]; }, "one", true},
        {"two frames swapped",
         [](insello_sentido_t s, insello_sentido_t) { auto t = tres(&s); return t[0] + t[2] + t[1]; }, "one", true},
        {"a frame left out",
         [](insello_sentido_t s, insello_sentido_t) { auto t = tres(&s); return t[0] + t[2]; }, "one", true},
        {"a byte of the data changed",
         [](insello_sentido_t s, insello_sentido_t) {
             auto t = tres(&s);
             // The first byte after the header belongs to "three", so this alters its second
             // letter. The two frames before it are intact, hence "one" is still read.
             t[2][INSELLO_CABECERA + 1] ^= 4;
             return t[0] + t[1] + t[2];
         },
         "one", true},
        {"a byte of the tag changed",
         [](insello_sentido_t s, insello_sentido_t) {
             auto t = tres(&s);
             // The tag closes the frame, so its last byte is the last of the string.
             t[0].back() ^= 1;
             return t[0];
         },
         "", true},
        {"the sequence changed",
         [](insello_sentido_t s, insello_sentido_t) {
             auto t = tres(&s);
             // Byte 4 is the lowest of the sequence, right after the 4-byte length: the frame now
             // claims 7 where the reader expects 0.
             t[0][4] = 7;
             return t[0];
         },
         "", true},
        {"the length made shorter",
         [](insello_sentido_t s, insello_sentido_t) {
             auto t = tres(&s);
             // The length drops from 3 to 2, so the reader takes 12 + 2 + 16 = 30 of the 31 bytes
             // and looks for the tag one byte early. The header is authenticated too.
             t[0][0] = 2;
             // Spare bytes follow so that the read cannot end by running short, which would not
             // count as a refusal.
             return t[0] + std::string(64, '\0');
         },
         "", true},
        {"a length past the limit",
         [](insello_sentido_t, insello_sentido_t) {
             // Only a header is sent, so the refusal must come from the length itself; a reader
             // that waited for the data would end at its time limit instead.
             std::string t(INSELLO_CABECERA, '\0');
             t[2] = 2; // 128 KiB
             return t;
         },
         "", true},
        {"sealed under the reader's own key",
         [](insello_sentido_t, insello_sentido_t m) { return trama(&m, "one"); }, "", true},
        {"garbage", [](insello_sentido_t, insello_sentido_t) { return std::string(200, '\x5a'); }, "", true},
        {"a frame cut short",
         [](insello_sentido_t s, insello_sentido_t) {
             auto t = tres(&s);
             // An empty frame takes 12 + 16 = 28 bytes, so 20 hold the header and half of the tag.
             return t[0] + t[1].substr(0, 20);
         },
         "one", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        sella(150);
        std::string flujo = c.flujo(suyo_, mio_);
        ASSERT_EQ(insocket_envia(cliente_, flujo.data(), flujo.size()), CIERTO);
        EXPECT_EQ(lee_todo(), c.leido);
        EXPECT_EQ(insocket_trama_rechazada(aceptado_) == CIERTO, c.rechazada);
        // Broken for good: a valid frame after it is not read either.
        insello_sentido_t despues = suyo_;
        // The result of sending this is ignored, as the connection may already be unusable; what
        // counts is that the read gives nothing.
        std::string siguiente = trama(&despues, "more");
        (void)insocket_envia(cliente_, siguiente.data(), siguiente.size());
        char x;
        EXPECT_EQ(insocket_recibe(aceptado_, &x, 1), FALSO);
        insocket_destruye(&cliente_);
        insocket_destruye(&aceptado_);
    }
}

// Without a limit, a pause of several time limits between frames is waited
// out and a keep-alive in it is skipped, while a frame cut short still ends
// the read within the time limit.
TEST_F(InSelloTest, TheWaitBetweenFramesMayHaveNoLimitButAFrameHasOne)
{
    sella(100);
    insocket_establece_espera_sin_limite(aceptado_, CIERTO);
    insello_sentido_t s = suyo_;
    // All three are sealed beforehand with sequences 0, 1 and 2, so the thread must send them in
    // this order.
    std::string primera = trama(&s, "after a pause");
    std::string latido = trama(&s, "");
    std::string cortada = trama(&s, "never whole");
    // 13 is the length of "after a pause", so the read is satisfied by the first frame alone.
    std::string leido(13, '\0');
    std::thread par([&] {
        // 300 ms is three times the limit of 100 ms set above, so with the limit in force between
        // frames the read would fail.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        (void)insocket_envia(cliente_, primera.data(), primera.size());
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        (void)insocket_envia(cliente_, latido.data(), latido.size());
        (void)insocket_envia(cliente_, cortada.data(), 10);
    });
    EXPECT_EQ(insocket_recibe(aceptado_, leido.data(), leido.size()), CIERTO);
    EXPECT_EQ(leido, "after a pause");
    char x;
    // This read waits out the second pause, passes over the keep-alive and then meets 10 bytes,
    // less than a 12-byte header. From there the time limit applies again.
    EXPECT_EQ(insocket_recibe(aceptado_, &x, 1), FALSO) << "the cut frame";
    // The thread uses cliente_, so it must end before the socket is destroyed.
    par.join();
    EXPECT_EQ(insocket_trama_rechazada(aceptado_), FALSO) << "cut, not forged";
    insocket_destruye(&cliente_);
    insocket_destruye(&aceptado_);
}

// A sealed end whose last use was a send sends keep-alives while idle: the
// peer sees frames of no data in sequence after the data.
TEST_F(InSelloTest, AnIdleSenderSendsKeepAlives)
{
    sella(5000);
    ASSERT_EQ(insocket_envia(aceptado_, "data", 4), CIERTO);
    // A copy that follows the expected sequence from zero, as the peer's reader would.
    insello_sentido_t lector = mio_;
    // One frame of 4 bytes and two empty ones: 32 + 2 * 28 = 88 bytes. cliente_ is not sealed, so
    // they arrive as they were written.
    std::string recibido(INSELLO_TRAMA(4) + 2 * INSELLO_TRAMA(0), '\0');
    // Two keep-alives are awaited; five intervals leave room for a slow machine.
    insocket_establece_timeout(cliente_, 5 * INSOCKET_LATIDO_MS);
    ASSERT_EQ(insocket_recibe(cliente_, recibido.data(), recibido.size()), CIERTO);
    const unsigned char *p = u(recibido);
    size_t n = 0;
    unsigned char claro[4];
    ASSERT_EQ(insello_lee_cabecera(&lector, p, &n), CIERTO);
    ASSERT_EQ(n, 4u);
    ASSERT_EQ(insello_abre(&lector, p, n, claro), CIERTO);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(claro), 4), "data");
    for (int i = 0; i < 2; i++) {
        // n still holds the length of the previous frame, so the steps are 32 bytes and then 28.
        p += INSELLO_TRAMA(n);
        ASSERT_EQ(insello_lee_cabecera(&lector, p, &n), CIERTO) << "keep-alive " << i;
        EXPECT_EQ(n, 0u);
        // With no data to write, the output may be null; the tag is still checked.
        EXPECT_EQ(insello_abre(&lector, p, 0, nullptr), CIERTO);
    }
}

TEST_F(InSocketTest, TheControllerSwapsOncePerRequestAndSurvivesItsPeerLeaving)
{
    conecta();
    // Without a control socket the controller still answers, and never asks for a swap.
    sesdemo_t *sin = sesdemo_crea(nullptr);
    EXPECT_EQ(sesdemo_dame_hay_que_cambiar_el_modo(sin), 0u);
    sesdemo_destruye(&sin);
    sesdemo_t *demo = sesdemo_crea(&aceptado_);
    EXPECT_EQ(aceptado_, nullptr) << "the controller keeps the control socket";
    EXPECT_EQ(sesdemo_dame_hay_que_cambiar_el_modo(demo), 0u);
    ASSERT_EQ(insocket_envia(cliente_, "xT", 2), CIERTO);
    // Gives the two bytes time to cross the loopback before the controller is asked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(sesdemo_dame_hay_que_cambiar_el_modo(demo), 1u) << "other bytes are dropped";
    EXPECT_EQ(sesdemo_dame_hay_que_cambiar_el_modo(demo), 0u) << "one swap per request";
    insocket_destruye(&cliente_);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // A peer that has left reads as no request, not as an error.
    EXPECT_EQ(sesdemo_dame_hay_que_cambiar_el_modo(demo), 0u);
    sesdemo_destruye(&demo);
}

// The callbacks take no arguments, so the count of open windows has to live outside them.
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
    // Static so that the lambda below can write to it without a capture, which a plain function
    // pointer would not allow.
    static std::wstring visto;
    progbasi_simula_usuario_que_lee([](const wchar_t *texto) { visto = texto; });
    EXPECT_EQ(progbasi_usuario_cierra_progreso(p), FALSO);
    progbasi_simula_usuario_que_lee(nullptr);
    EXPECT_EQ(visto, L"Waiting") << "the user read the window";
    // The two questions above already count as the first and second, so the next call is the third
    // and gets CIERTO.
    progbasi_simula_cierre_usuario(3);
    EXPECT_EQ(progbasi_usuario_cierra_progreso(p), CIERTO) << "the third question";
    // The simulation is set without naming a window, so it is shared state; 0 clears it so that
    // later questions are not affected.
    progbasi_simula_cierre_usuario(0);
    progbasi_cierra_progreso(&p, al_cerrar);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(s_abiertas, 0);
}

} // namespace
